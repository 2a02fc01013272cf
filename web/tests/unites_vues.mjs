// Ce que les vues de la page (site/vues.js) calculent sans navigateur : la hauteur laissée par le
// clavier à l'écran, qu'un zoom ne doit pas imiter.
import assert from "node:assert/strict";
import {test} from "node:test";

import {hauteur_hors_du_clavier} from "../site/vues.js";

test("le clavier à l'écran, et le zoom qui n'en est pas un", () => {
    const CAS = [
        // [fenêtre visible, hauteur de la page, hauteur gardée]
        [{height: 844, scale: 1}, 844, null],
        [{height: 843.5, scale: 1}, 844, null], // un arrondi
        [{height: 500, scale: 1}, 844, 500], // le clavier ouvert
        [{height: 168.8, scale: 5}, 844, null], // un zoom de 5 : la page entière, vue de près
        [{height: 422, scale: 2}, 844, null],
        [{height: 250, scale: 2}, 844, 500], // zoomé, le clavier ouvert
        [{height: 500}, 844, 500], // sans échelle connue
    ];
    for (const [visible, hauteur, attendue] of CAS) {
        assert.equal(hauteur_hors_du_clavier(visible, hauteur), attendue, JSON.stringify(visible));
    }
});
