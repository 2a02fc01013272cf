// Le témoin des tests de la page (site/temoin.js) : éteint sans le paramètre, borné allumé.
import assert from "node:assert/strict";
import {test} from "node:test";

import {Temoin} from "../site/temoin.js";

test("éteint pour les joueurs : rien d'exposé, rien de gardé", () => {
    for (const adresse of ["http://h/", "http://h/index.html?temoins", "http://h/#temoin"]) {
        const fenetre = {};
        const temoin = new Temoin(adresse, fenetre, {});
        temoin.noter("envoi", {octets: [0x31]});
        assert.equal(fenetre.ostrev, undefined, adresse);
        assert.equal(temoin.anneau.length, 0, adresse);
    }
});

test("allumé : un anneau de taille fixe, des comptes entiers, le premier et le dernier", () => {
    const fenetre = {};
    const temoin = new Temoin("http://h/jeux/?temoin=3", fenetre, {images: {}});
    const o = fenetre.ostrev;
    assert.equal(o.compte("envoi"), 0);
    assert.equal(o.dernier("envoi"), null);
    for (let k = 0; k < 5; k++) {
        temoin.noter("envoi", {octets: [k]});
    }
    temoin.noter("fin", {code: 0});
    assert.deepEqual(o.evenements().map((e) => [e.n, e.quoi]), [[4, "envoi"], [5, "envoi"], [6, "fin"]]);
    assert.deepEqual(o.evenements(5).map((e) => e.n), [6]);
    assert.equal(o.compte("envoi"), 5);
    assert.deepEqual(o.premier("envoi").octets, [0]);
    assert.deepEqual(o.dernier("envoi").octets, [4]);
    assert.ok(Object.hasOwn(o, "images"));
    const defaut = new Temoin("http://h/?temoin", {}, {});
    for (let k = 0; k < 600; k++) {
        defaut.noter("mise_en_page");
    }
    assert.equal(defaut.anneau.length, 512);
});
