// Le codage Windows-1252 de la page (site/codage.js), contre une table écrite ici à part.
import assert from "node:assert/strict";
import {test} from "node:test";

import {decoder, encoder, tel_que_recu} from "../site/codage.js";

// De 0x80 à 0x9F, ce que dit la norme d'encodage des navigateurs ; ailleurs, l'octet est le
// caractère du même numéro.
const DE_0x80_A_0x9F = "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ";

function attendu(octet) {
    return octet >= 0x80 && octet < 0xa0 ? DE_0x80_A_0x9F[octet - 0x80] : String.fromCharCode(octet);
}

test("chacun des 256 octets : son caractère, et l'aller-retour", () => {
    for (let octet = 0; octet < 256; octet++) {
        const caractere = decoder([octet]);
        assert.equal(caractere, attendu(octet), `octet 0x${octet.toString(16)}`);
        assert.deepEqual(Array.from(encoder(caractere)), [octet], `octet 0x${octet.toString(16)} réencodé`);
    }
    const tous = Uint8Array.from({length: 256}, (_, i) => i);
    assert.deepEqual(encoder(decoder(tous)), tous);
});

test("ce que tape le joueur, en octets", () => {
    const CAS = [
        ["", []],
        ["KORVAN\n", [0x4b, 0x4f, 0x52, 0x56, 0x41, 0x4e, 0x0a]],
        ["é", [0xe9]],
        ["e\u0301", [0xe9]], // un é décomposé, tel qu'en donnent certains claviers
        ["A\u030a", [0xc5]],
        ["€œŸ", [0x80, 0x9c, 0x9f]],
        ["\u0081\u008d\u008f\u0090\u009d", [0x81, 0x8d, 0x8f, 0x90, 0x9d]],
        ["ł", [0x3f]], // hors de la page de codes
        ["日本", [0x3f, 0x3f]],
        ["a😀b", [0x61, 0x3f, 0x62]], // une paire de substitution : un seul « ? »
        ["q\u0307", [0x71, 0x3f]], // un accent qui ne se compose pas
    ];
    for (const [texte, octets] of CAS) {
        assert.deepEqual(Array.from(encoder(texte)), octets, JSON.stringify(texte));
    }
});

test("l'écho : le texte tel que le jeu le reçoit", () => {
    assert.equal(tel_que_recu("KORVA\u00e9\u0142"), "KORVA\u00e9?");
    assert.equal(tel_que_recu("cafe\u0301 😀"), "caf\u00e9 ?");
});
