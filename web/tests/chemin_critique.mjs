#!/usr/bin/env node
// Le chemin de la première question, vérifié sur sa forme et non sur un temps : avant que la
// première question soit peinte, le navigateur ne demande rien que le HTML de la page ne nomme
// lui-même (sa feuille de style, ses scripts, un préchargement, l'icône, le manifeste). Un fichier
// qu'un script demande en tournant (le jeu par fetch, par exemple) ne se découvre qu'une fois ce
// script arrivé et lancé : sur un réseau mobile, ce sont des allers-retours de plus, l'un après
// l'autre. La politique de sécurité de la page reste stricte : pas de 'unsafe-inline', et chaque
// style et chaque script écrit dans la page y est permis par son empreinte.
//
//   node web/tests/chemin_critique.mjs --site build-web/site
//
// OSTREV_NAVIGATEUR comme pour le test de la page (un autre Firefox). Sans navigateur, le test le
// dit et sort avec 77, ou échoue en intégration continue.
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {parseArgs} from "node:util";

import {attendre_que, effacer_le_dossier, lancer_le_navigateur, nouveau_bilan, regler_la_fenetre, servir_le_site} from "../outils_navigateur.mjs";

const {values: options} = parseArgs({options: {site: {type: "string"}}});
if (!options.site) {
    console.error("usage : chemin_critique.mjs --site DOSSIER");
    process.exit(2);
}
const {verifier, conclure} = nouveau_bilan();
const html = fs.readFileSync(path.join(options.site, "index.html"), "utf8");

// --- Ce que le HTML nomme, et sa politique de sécurité ---------------------------------------

// Les adresses que le navigateur trouve en lisant le HTML, sans lancer de script.
function nommes_par_le_html(texte) {
    const noms = new Set();
    for (const [balise] of texte.matchAll(/<(?:link|script|img)\b[^>]*>/gi)) {
        const adresse = /\b(?:href|src)="([^"]+)"/i.exec(balise);
        if (adresse) {
            noms.add(new URL(adresse[1], "http://site/").pathname);
        }
    }
    return noms;
}

// Les styles et les scripts écrits dans la page (ceux qui s'exécutent : un bloc de données, de type
// application/octet-stream par exemple, n'en est pas un).
function en_ligne(texte) {
    const blocs = [];
    for (const [, attributs, contenu] of texte.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script>/gi)) {
        const type = /\btype="([^"]*)"/i.exec(attributs);
        if (!/\bsrc=/i.test(attributs) && (!type || /^(module|text\/javascript)$/i.test(type[1]))) {
            blocs.push({genre: "script-src", contenu});
        }
    }
    for (const [, contenu] of texte.matchAll(/<style\b[^>]*>([\s\S]*?)<\/style>/gi)) {
        blocs.push({genre: "style-src", contenu});
    }
    return blocs;
}

const politique = /http-equiv="Content-Security-Policy"\s+content="([^"]*)"/i.exec(html);
if (verifier(politique !== null, "la page n'a pas de politique de sécurité")) {
    const directives = Object.fromEntries(politique[1].split(";").map((d) => d.trim().split(/\s+/)).map(([n, ...s]) => [n, s]));
    verifier(!politique[1].includes("'unsafe-inline'") && !politique[1].includes("'unsafe-eval'"),
             `politique trop large : ${politique[1]}`);
    for (const {genre, contenu} of en_ligne(html)) {
        const empreinte = "'sha256-" + crypto.createHash("sha256").update(contenu, "utf8").digest("base64") + "'";
        verifier((directives[genre] || []).includes(empreinte),
                 `un ${genre === "style-src" ? "style" : "script"} en ligne (${contenu.length} caractères) n'est pas permis par son empreinte ${empreinte}`);
    }
}

// --- Ce que le navigateur demande avant la première question ----------------------------------

const {serveur, origine} = await servir_le_site(options.site);
const journal = [];
serveur.on("request", (requete) => journal.push({instant: Date.now(), chemin: new URL(requete.url, origine).pathname}));
const profil = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-chemin-"));
const {navigateur} = await lancer_le_navigateur(profil);
const nommes = nommes_par_le_html(html);
try {
    for (const [vue, largeur, hauteur] of [["lecture", 390, 844], ["console", 1366, 768]]) {
        const contexte = await navigateur.createBrowserContext();
        const page = await contexte.newPage();
        await regler_la_fenetre(page, largeur, hauteur);
        const depuis = journal.length;
        await page.goto(origine + "/?temoin"); // le témoin de la page (temoin.js) allumé
        await attendre_que(page, () => Boolean(window.ostrev && window.ostrev.compte("peinte") > 0), {intervalle: 5});
        const instant = await page.evaluate(() => performance.timeOrigin + window.ostrev.premier("peinte").t);
        const demandes = journal.slice(depuis).filter((r) => r.instant <= instant).map((r) => r.chemin);
        console.log(`vue ${vue} : avant la première question, ${demandes.join(" ")}`);
        const decouverts = demandes.filter((c) => c !== "/" && !nommes.has(c));
        verifier(decouverts.length === 0,
                 `vue ${vue} : demandé avant la première question sans que le HTML le nomme : ${decouverts.join(" ")}`);
        await contexte.close();
    }
} finally {
    await navigateur.close();
    serveur.close();
    serveur.closeAllConnections();
    effacer_le_dossier(profil);
}
conclure();
