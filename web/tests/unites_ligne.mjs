// La ligne tapée (site/ligne.js) : Entrée, Effacement, Ctrl+D et les collages, comme en mode
// ligne d'un terminal.
import assert from "node:assert/strict";
import {test} from "node:test";

import {taper} from "../site/ligne.js";

const CTRL_D = "\x04";
const EFFACEMENT = "\x7f";

// [ce qui est déjà tapé, ce qui arrive, les envois, la ligne qui reste]
const CAS = [
    ["", "1\n", ["1\n"], ""],
    ["KORV", "AN\r", ["KORVAN\n"], ""],
    ["", "1\r\n2\r\n", ["1\n", "2\n"], ""], // une fin de ligne de Windows est une seule Entrée
    ["", "1\r\r\n", ["1\n", "\n"], ""],
    ["", "\n", ["\n"], ""],
    ["", "3" + EFFACEMENT + "1\n", ["1\n"], ""],
    ["22", "\b\b1\n", ["1\n"], ""],
    ["", EFFACEMENT + EFFACEMENT, [], ""],
    ["a😀", EFFACEMENT, [], "a"], // Effacement ôte un caractère, pas la moitié d'une paire
    ["", CTRL_D, [null], ""], // au début de la ligne : la fin de l'entrée
    ["2", CTRL_D, ["2"], ""], // au milieu : la ligne part telle quelle
    ["1", CTRL_D + CTRL_D, ["1", null], ""],
    ["", "1\n1\n2\nKORVAN\n1", ["1\n", "1\n", "2\n", "KORVAN\n"], "1"], // un collage de plusieurs lignes
    ["ab", "c\nde", ["abc\n"], "de"],
    ["", "\t1\x1b[A\n", ["1[A\n"], ""], // les autres caractères de commande ignorés
    ["", "𝄞\n", ["?\n"], ""], // une paire de substitution hors de la page de codes
    ["", "e\u0301\n", ["\u00e9\n"], ""], // un é décomposé
    ["", "\u0142", [], "?"],
];

test("la ligne tapée, caractère par caractère", () => {
    for (const [deja, texte, envois, reste] of CAS) {
        assert.deepEqual(taper(deja, texte), {reste, envois}, `${JSON.stringify(deja)} puis ${JSON.stringify(texte)}`);
    }
});

test("un collage donne les mêmes envois que ses touches une à une", () => {
    const colle = "1\r\n2" + EFFACEMENT + "1\n" + CTRL_D + "x\n";
    let reste = "";
    const envois = [];
    for (const c of colle.match(/\r\n|[\s\S]/gu)) {
        const r = taper(reste, c);
        reste = r.reste;
        envois.push(...r.envois);
    }
    assert.deepEqual(taper("", colle), {reste, envois});
});
