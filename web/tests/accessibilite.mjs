#!/usr/bin/env node
// Ce qu'un lecteur d'écran parcourt de la page, lu dans l'arbre d'accessibilité de Chromium (le
// seul des trois moteurs qui le donne ici : puppeteer le lit par son protocole) : une partie jouée
// au clavier sur un téléphone (vue lecture) et sur un ordinateur (vue console), l'arbre relevé
// après la première réponse et à la fin de la partie.
// Vérifiés, dans chaque arbre :
//   - le récit est une zone qui se lit d'elle-même quand elle change (un journal, « live »), nommée
//     en français ;
//   - chaque image montrée y est une seule ligne, « Image : » et son nom, dans l'ordre du récit, et
//     rien de son dessin n'y est lu ;
//   - chaque contrôle (bouton, champ) a un nom, en français ;
//   - aucun arrêt muet quand on passe d'un élément au suivant : ni élément vide, ni élément fait de
//     blancs ou de caractères sans largeur.
// « En français » : chaque mot connu du dictionnaire français de hunspell (hunspell-fr), hors les
// noms propres du jeu.
//
//   node web/tests/accessibilite.mjs --site build-web/site [--parcours DOSSIER]
import {spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {parseArgs} from "node:util";

import {attendre_que, effacer_le_dossier, lancer_le_navigateur, nouveau_bilan, outil_manquant, regler_la_fenetre,
        reponses_du_parcours as reponses_d_un_parcours, servir_le_site} from "../outils_navigateur.mjs";

const ICI = path.dirname(fileURLToPath(import.meta.url));
const PARCOURS = "fin14_victoire_seconde_route";
const NOMS_PROPRES = new Set(["Ostrev", "OSTREV", "KORVAN"]);
// Ce qui ne se voit pas : les blancs, et les caractères sans largeur (U+200B à U+200D, U+2060,
// U+FEFF).
const INVISIBLE = /[\s\u200b-\u200d\u2060\ufeff]/g;
const CONTROLES = ["button", "textbox", "link", "checkbox", "combobox", "searchbox"];

const {values: options} = parseArgs({
    options: {
        site: {type: "string"},
        parcours: {type: "string", default: path.join(ICI, "..", "..", "tests", "parcours")},
    },
});
if (!options.site) {
    console.error("usage : accessibilite.mjs --site DOSSIER [--parcours DOSSIER]");
    process.exit(2);
}

// Les mots que le dictionnaire français ne connaît pas.
function mots_inconnus(textes) {
    const mots = [...new Set(textes.join(" ").match(/[\p{L}'’-]+/gu) || [])].filter((m) => !NOMS_PROPRES.has(m));
    const r = spawnSync("hunspell", ["-d", "fr_FR", "-l"], {input: mots.join("\n"), encoding: "utf8"});
    if (r.error || r.status !== 0) {
        outil_manquant("hunspell et son dictionnaire français manquent (paquets hunspell et hunspell-fr)");
    }
    return r.stdout.split("\n").filter(Boolean);
}

function reponses_du_parcours(nom) {
    return reponses_d_un_parcours(options.parcours, nom);
}

// L'arbre à plat, dans l'ordre où un lecteur d'écran le parcourt : chaque nœud avec ses ancêtres.
function a_plat(noeud, ancetres = [], liste = []) {
    liste.push({...noeud, noeud, ancetres});
    for (const enfant of noeud.children || []) {
        a_plat(enfant, [...ancetres, noeud], liste);
    }
    return liste;
}

const {verifier, conclure} = nouveau_bilan();

// Les vérifications d'un arbre ; `dom` : ce que la page montre (le nom de chaque image et les
// lignes de leurs dessins).
function juger(quand, arbre, dom) {
    const noeuds = a_plat(arbre);
    const recits = noeuds.filter((n) => n.role === "log");
    verifier(recits.length === 1, `${quand} : ${recits.length} journaux au lieu du récit seul`);
    const recit = recits[0];
    if (!recit) {
        return;
    }
    verifier(["polite", "assertive"].includes(recit.live),
             `${quand} : le récit ne se lit pas de lui-même quand il change (live=${recit.live})`);
    verifier(recit.name && recit.name.replace(INVISIBLE, "") !== "", `${quand} : le récit n'a pas de nom`);

    // Les éléments où s'arrête le lecteur qui passe de l'un au suivant : chaque nœud qui porte du
    // texte, ses morceaux de texte lus d'un trait (une ligne du récit, même coupée en morceaux
    // par ses mots insécables et ses retraits, est un seul arrêt).
    const elements = [];
    for (const n of noeuds) {
        const morceaux = (n.children || []).filter((e) => e.role === "StaticText");
        if (morceaux.length > 0 && !CONTROLES.includes(n.role)) {
            elements.push({noeud: n.noeud, ancetres: n.ancetres, texte: morceaux.map((e) => e.name || "").join("")});
        }
    }
    const muets = elements.filter((e) => e.texte.replace(INVISIBLE, "") === "");
    const genres = {};
    for (const e of muets) {
        genres[JSON.stringify(e.texte)] = (genres[JSON.stringify(e.texte)] || 0) + 1;
    }
    verifier(muets.length === 0,
             `${quand} : ${muets.length} arrêts muets sur ${elements.length} éléments (${Object.entries(genres).map(([g, k]) => `${k} × ${g}`).join(", ")})`);

    const dans_le_recit = noeuds.filter((n) => n.ancetres.includes(recit.noeud));
    const images = elements.filter((e) => e.ancetres.includes(recit.noeud) && /^Image : /.test(e.texte))
        .map((e) => e.texte.replace(/\s+/g, " ").trim());
    verifier(JSON.stringify(images) === JSON.stringify(dom.images),
             `${quand} : les images lues ${JSON.stringify(images)} au lieu de ${JSON.stringify(dom.images)}`);
    const dessin_lu = dans_le_recit.filter((n) => n.name && dom.dessins.some((ligne) => n.name.includes(ligne)));
    verifier(dessin_lu.length === 0, `${quand} : un dessin lu : ${dessin_lu.slice(0, 3).map((n) => JSON.stringify(n.name)).join(", ")}`);

    const controles = noeuds.filter((n) => CONTROLES.includes(n.role));
    const sans_nom = controles.filter((n) => !n.name || n.name.replace(INVISIBLE, "") === "");
    verifier(controles.length > 0 && sans_nom.length === 0, `${quand} : contrôles sans nom : ${sans_nom.map((n) => n.role).join(", ")}`);
    const noms = [recit.name, ...images.map((n) => n.replace(/^Image : /, "")), ...controles.map((n) => n.name || "")];
    const inconnus = mots_inconnus(noms);
    verifier(inconnus.length === 0, `${quand} : des noms qui ne sont pas en français : ${inconnus.join(", ")} (dans ${JSON.stringify(noms)})`);
}

const {serveur, origine} = await servir_le_site(options.site);
const profil = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-accessibilite-"));
const {navigateur, version} = await lancer_le_navigateur(profil, {moteur: "chromium"});
console.log(`moteur chromium : ${version}`);
const reponses = reponses_du_parcours(PARCOURS);

for (const [largeur, hauteur] of [[390, 844], [1366, 768]]) {
    const page = await navigateur.newPage();
    await regler_la_fenetre(page, largeur, hauteur);
    await page.goto(origine + "/?temoin");
    const vue = async () => page.evaluate(() => window.ostrev.etat.vue);
    console.log(`${largeur} x ${hauteur} : ${PARCOURS} au clavier`);
    const releve = async (quand) => {
        // L'arbre entier, ses nœuds sans rôle compris : ils groupent les morceaux d'une ligne.
        const arbre = await page.accessibility.snapshot({interestingOnly: false});
        const dom = await page.evaluate(() => ({
            images: Array.from(document.querySelectorAll("#journal .image"), (b) => (b.querySelector(".alt") || {}).textContent || "?")
                .map((t) => t.replace(/\s+/g, " ").trim()),
            dessins: Array.from(document.querySelectorAll("#journal .art .l"), (l) => l.textContent.trim())
                .filter((t) => t.length >= 4),
        }));
        juger(`${largeur} x ${hauteur} (vue ${await vue()}), ${quand}`, arbre, dom);
    };
    for (let k = 0; k < reponses.length; k++) {
        await attendre_que(page, (n) => window.ostrev && window.ostrev.etat.attend !== null && window.ostrev.compte("attente") > n, {}, k);
        if (k === 1) {
            await releve("après la première réponse");
        }
        await page.keyboard.type(reponses[k]);
        await page.keyboard.press("Enter");
    }
    await attendre_que(page, () => window.ostrev.etat.finie);
    await releve("à la fin de la partie");
    await page.close();
}

await navigateur.close();
await new Promise((fini) => serveur.close(fini));
effacer_le_dossier(profil);
console.log("non vérifié : l'arbre de Firefox et celui de WebKit, que leurs pilotes ne donnent pas ici");
conclure();
