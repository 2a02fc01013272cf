// Le manifeste de l'application (site/ostrev.webmanifest) et son icône adaptable : une icône
// « maskable » dont le dessin tient dans le cercle central que garde toute découpe (40 % du côté en
// rayon), sur un fond qui va jusqu'aux bords. L'image est lue ici même (PNG à palette).
import assert from "node:assert/strict";
import fs from "node:fs";
import {test} from "node:test";
import zlib from "node:zlib";

const SITE = new URL("../site/", import.meta.url);
const manifeste = JSON.parse(fs.readFileSync(new URL("ostrev.webmanifest", SITE), "utf8"));

// Les pixels d'un PNG à palette (type de couleur 3, 1 à 8 bits) : leurs numéros dans la palette.
function lire_png(octets) {
    assert.equal(octets.subarray(1, 4).toString(), "PNG");
    let largeur = 0, hauteur = 0, bits = 0, type = 0, palette = null;
    const donnees = [];
    for (let i = 8; i < octets.length;) {
        const longueur = octets.readUInt32BE(i);
        const genre = octets.subarray(i + 4, i + 8).toString();
        const corps = octets.subarray(i + 8, i + 8 + longueur);
        if (genre === "IHDR") {
            [largeur, hauteur, bits, type] = [corps.readUInt32BE(0), corps.readUInt32BE(4), corps[8], corps[9]];
        } else if (genre === "PLTE") {
            palette = corps;
        } else if (genre === "IDAT") {
            donnees.push(corps);
        }
        i += 12 + longueur;
    }
    assert.equal(type, 3, "une image à palette");
    const brut = zlib.inflateSync(Buffer.concat(donnees));
    const pas = Math.ceil((largeur * bits) / 8);
    const lignes = [];
    let avant = Buffer.alloc(pas);
    for (let y = 0; y < hauteur; y++) {
        const filtre = brut[y * (pas + 1)];
        const ligne = Buffer.from(brut.subarray(y * (pas + 1) + 1, (y + 1) * (pas + 1)));
        for (let x = 0; x < pas; x++) {
            const a = x > 0 ? ligne[x - 1] : 0, b = avant[x], c = x > 0 ? avant[x - 1] : 0;
            const p = a + b - c;
            const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
            ligne[x] = (ligne[x] + [0, a, b, (a + b) >> 1, paeth][filtre]) & 0xff;
        }
        lignes.push(Array.from({length: largeur}, (_, x) => (ligne[(x * bits) >> 3] >> (8 - bits - ((x * bits) & 7))) & ((1 << bits) - 1)));
        avant = ligne;
    }
    const couleur = (n) => Array.from(palette.subarray(3 * n, 3 * n + 3));
    return {largeur, hauteur, lignes, couleur};
}

test("le manifeste : ses icônes à leur taille, dont une adaptable", () => {
    const adaptables = manifeste.icons.filter((i) => (i.purpose || "any").split(" ").includes("maskable"));
    assert.equal(adaptables.length, 1);
    assert.ok(manifeste.icons.some((i) => !i.purpose || i.purpose.includes("any")), "une icône ordinaire aussi");
    for (const icone of manifeste.icons) {
        const image = lire_png(fs.readFileSync(new URL(icone.src, SITE)));
        assert.equal(`${image.largeur}x${image.hauteur}`, icone.sizes, icone.src);
        assert.equal(icone.type, "image/png");
    }
});

test("l'icône adaptable : le dessin dans le cercle sûr, le fond du manifeste jusqu'aux bords", () => {
    const icone = manifeste.icons.find((i) => (i.purpose || "").includes("maskable"));
    const {largeur, hauteur, lignes, couleur} = lire_png(fs.readFileSync(new URL(icone.src, SITE)));
    const fond = lignes[0][0];
    const hexa = "#" + couleur(fond).map((c) => c.toString(16).padStart(2, "0")).join("");
    assert.equal(hexa, manifeste.background_color);
    let dehors = 0, dedans = 0;
    const rayon = 0.4 * largeur;
    lignes.forEach((ligne, y) => ligne.forEach((pixel, x) => {
        const loin = Math.hypot(x + 0.5 - largeur / 2, y + 0.5 - hauteur / 2) > rayon;
        if (pixel !== fond) {
            loin ? dehors++ : dedans++;
        }
    }));
    assert.equal(dehors, 0, "du dessin hors du cercle sûr");
    assert.ok(dedans > 0.02 * largeur * hauteur, `trop peu de dessin (${dedans} pixels)`);
});
