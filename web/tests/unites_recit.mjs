// Le récit de la page (site/recit.js) : les octets et les marques d'images du jeu, mis en
// éléments, sur un petit document fait ici (document_minimal.mjs).
import assert from "node:assert/strict";
import {test} from "node:test";

import {IMAGES, PARTIES_GARDEES, Recit} from "../site/recit.js";
import {arbre, nouveau_journal} from "./document_minimal.mjs";

// Les octets du jeu, écrits en JavaScript un caractère par octet.
const octets = (texte) => Uint8Array.from(texte, (c) => c.charCodeAt(0));

function recit_de(envois) {
    const recit = new Recit(nouveau_journal());
    for (const [texte, marques = []] of envois) {
        recit.recevoir(octets(texte), marques);
    }
    return recit;
}

const l = (...enfants) => [{classe: "l"}, ...enfants];
// Une ligne vide, cachée aux lecteurs d'écran.
const vide = (...enfants) => [{classe: "l", "aria-hidden": "true"}, ...enfants];

test("les lignes, leurs retraits, les mots composés", () => {
    const CAS = [
        ["Bonjour\n", [l("Bonjour")]],
        ["un\n\ndeux", [l("un"), vide(), l("deux")]],
        ["\tIl dit\n", [[{classe: "l r1"}, [{classe: "retrait"}, "\t"], "Il dit"]]],
        ["\t\t  X\n", [[{classe: "l r2"}, [{classe: "retrait"}, "\t\t  "], "X"]]],
        ["   \n", [vide([{classe: "retrait"}, "   "])]],
        ["le Brise-Ecume part\n", [l("le ", [{classe: "mot"}, "Brise-Ecume"], " part")]],
        ["caf\xe9 \x9c\n", [l("café œ")]],
    ];
    for (const [texte, attendu] of CAS) {
        const recit = recit_de([[texte]]);
        assert.deepEqual(arbre(recit.journal).slice(1), attendu, JSON.stringify(texte));
        assert.equal(recit.transcription, texte.replace("\x9c", "œ"));
    }
});

// Une image : « \n  AB\n   C\n\n » entre ses deux marques, puis du texte.
const IMAGE = "avant\n\n  AB\n   C\n\napr\xe8s\n";
const DEBUT = IMAGE.indexOf("\n") + 1;
const FIN = IMAGE.indexOf("apr");
const MARQUES = [{position: DEBUT, genre: "debut", image: "temple"}, {position: FIN, genre: "fin"}];
const ATTENDU = [
    l("avant"),
    [{classe: "image", "data-image": "temple"},
     [{classe: "alt"}, "Image : " + IMAGES.temple],
     vide(), // la ligne vide d'avant sort du dessin
     [{classe: "art", "aria-hidden": "true"},
      l([{classe: "marge"}, "  "], "AB"),
      l([{classe: "marge"}, "  "], " C")],
     vide()],
    l("après"),
];

test("une image : son nom, son dessin caché, ses lignes vides hors du dessin, sa marge", () => {
    const recit = recit_de([[IMAGE, MARQUES]]);
    assert.deepEqual(arbre(recit.journal).slice(1), ATTENDU);
    assert.equal(recit.prendre_les_images_finies().length, 1);
    assert.equal(recit.prendre_les_images_finies().length, 0);
});

test("une image coupée entre plusieurs envois du jeu, à chaque position", () => {
    for (let a = 0; a <= IMAGE.length; a++) {
        for (const b of [a, Math.floor((a + IMAGE.length) / 2), IMAGE.length]) {
            const envois = [[0, a], [a, b], [b, IMAGE.length]].map(([de, jusqu_a]) => [
                IMAGE.slice(de, jusqu_a),
                // Une marque à la frontière de deux envois peut venir avec l'un ou l'autre.
                MARQUES.filter((m) => m.position >= de && (m.position < jusqu_a || (jusqu_a === IMAGE.length && m.position === jusqu_a)))
                    .map((m) => ({...m, position: m.position - de})),
            ]);
            assert.deepEqual(arbre(recit_de(envois).journal).slice(1), ATTENDU, `coupée à ${a} et ${b}`);
        }
    }
});

test("des marques dans le désordre, ou au-delà du texte", () => {
    const recit = recit_de([[IMAGE, [MARQUES[1], MARQUES[0]]]]);
    assert.deepEqual(arbre(recit.journal).slice(1), ATTENDU);
    const au_dela = recit_de([["\n  AB\n", [{position: 0, genre: "debut", image: "ville"}, {position: 99, genre: "fin"}]]]);
    assert.equal(au_dela.journal.children[0].dataset.image, "ville");
    assert.equal(au_dela.journal.children.length, 1);
});

test("l'écho d'une réponse, et Rejouer qui vide le récit", () => {
    const recit = recit_de([["Votre choix : "]]);
    recit.montrer("1\n", true);
    assert.deepEqual(arbre(recit.journal).slice(1), [l("Votre choix : ", [{classe: "echo"}, "1"])]);
    assert.equal(recit.transcription, "Votre choix : 1\n");
    recit.vider();
    assert.equal(recit.journal.childNodes.length, 0);
    assert.equal(recit.transcription, "");
});

test("une image qui commence sur une ligne commencée commence son propre bloc", () => {
    // À la question de fin, « 1 » puis Ctrl+D : l'écho sans fin de ligne, puis l'écran du titre.
    const recit = recit_de([["Rejouer ? "]]);
    recit.montrer("1", true);
    recit.recevoir(octets("::::\n ::\n\nTexte\n"), [{position: 0, genre: "debut", image: "ostrev"}, {position: 9, genre: "fin"}]);
    assert.deepEqual(arbre(recit.journal).slice(1), [
        l("Rejouer ? ", [{classe: "echo"}, "1"]),
        [{classe: "image", "data-image": "ostrev"},
         [{classe: "alt"}, "Image : " + IMAGES.ostrev],
         [{classe: "art", "aria-hidden": "true"}, [{classe: "l suite"}, "::::"], l(" ::")]],
        vide(),
        l("Texte"),
    ]);
    assert.equal(recit.transcription, "Rejouer ? 1::::\n ::\n\nTexte\n");
});

test("le récit garde à l'écran les dernières parties, la transcription toutes", () => {
    const recit = recit_de([]);
    let tout = "";
    for (let partie = 1; partie <= PARTIES_GARDEES + 2; partie++) {
        const texte = `\n  OSTREV\n\nPartie ${partie}\nRejouer ? `;
        recit.recevoir(octets(texte), [{position: 0, genre: "debut", image: "ostrev"}, {position: 10, genre: "fin"}]);
        recit.montrer("1\n", true);
        tout += texte + "1\n";
    }
    const enfants = recit.journal.children;
    assert.equal(enfants[0].className, "oubli");
    assert.deepEqual(enfants.filter((e) => e.className === "image").map((e) => e.dataset.image), Array(PARTIES_GARDEES).fill("ostrev"));
    assert.equal(enfants[1].className, "image"); // la plus ancienne partie gardée, entière
    assert.deepEqual(recit.journal.querySelectorAll(".l").map((l) => l.textContent).filter((t) => t.startsWith("Partie")),
                     [3, 4, 5].map((n) => `Partie ${n}`));
    assert.equal(recit.transcription, tout);
    recit.vider();
    assert.equal(recit.parties.length, 0);
});
