#!/usr/bin/env node
// Banc d'essai de la page : dans un navigateur sans écran, le temps de la navigation à la première
// question, et d'une réponse envoyée à la question suivante, le site servi sur 127.0.0.1.
// Écrit un objet JSON sur la sortie standard.
//   node web/banc.mjs --site build-web/site [--chargements 15] [--reponses "1 1 1 2 1 1 1 2 KORVAN 1 2"]
// OSTREV_NAVIGATEUR et OSTREV_NAVIGATEUR_GENRE comme pour le test de la page.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {parseArgs} from "node:util";

import puppeteer from "puppeteer-core";

import {attendre_que, regler_la_fenetre, servir_le_site} from "./outils_navigateur.mjs";

const {values: options} = parseArgs({
    options: {
        site: {type: "string"},
        chargements: {type: "string", default: "15"},
        reponses: {type: "string", default: "1 1 1 2 1 1 1 2 KORVAN 1 2"},
    },
});
if (!options.site) {
    console.error("usage : banc.mjs --site DOSSIER [--chargements N] [--reponses \"R1 R2 ...\"]");
    process.exit(2);
}

const {serveur, origine: sans_barre} = await servir_le_site(options.site);
const origine = sans_barre + "/";

const executable = process.env.OSTREV_NAVIGATEUR || "/usr/bin/firefox-esr";
const genre = process.env.OSTREV_NAVIGATEUR_GENRE || (/chrom/i.test(path.basename(executable)) ? "chrome" : "firefox");
const profil = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-banc-"));
const navigateur = await puppeteer.launch({
    browser: genre, executablePath: executable, headless: true, userDataDir: profil,
    args: genre === "chrome" ? ["--no-sandbox"] : [],
});
const version = await navigateur.version();

async function charger(page) {
    await page.goto(origine);
    await attendre_que(page, () => window.ostrev && window.ostrev.suivi.attentes.length > 0, {intervalle: 5});
    // performance.now part du début de la navigation.
    return page.evaluate(() => window.ostrev.suivi.attentes[0]);
}

// Un premier chargement à part : le navigateur s'y met en route (compilateurs, polices).
const page = await navigateur.newPage();
await regler_la_fenetre(page, 1366, 768);
const premier = await charger(page);
const chargements = [];
for (let i = 0; i < Number(options.chargements); i++) {
    chargements.push(await charger(page));
}

// Une partie au clavier : chaque réponse tapée une fois la question à l'écran.
await charger(page);
const reponses = options.reponses.split(/\s+/).filter(Boolean);
for (let k = 0; k < reponses.length; k++) {
    await attendre_que(page, (n) => window.ostrev.suivi.attentes.length >= n || window.ostrev.suivi.finie,
                       {intervalle: 5}, k + 1);
    await page.keyboard.type(reponses[k]);
    await page.keyboard.press("Enter");
}
await attendre_que(page, () => window.ostrev.suivi.finie, {intervalle: 5});
const {attentes, envois} = await page.evaluate(() => window.ostrev.suivi);
// De l'envoi de la réponse k à l'attente de la réponse k + 1 (la dernière réponse finit le jeu).
const apres_reponse = envois.slice(0, attentes.length - 1).map((t, k) => attentes[k + 1] - t);

await navigateur.close();
await new Promise((fini) => serveur.close(fini));
fs.rmSync(profil, {recursive: true, force: true});

console.log(JSON.stringify({navigateur: `${genre} ${version}`, premier_chargement_ms: premier, chargements_ms: chargements,
                            reponse_ms: apres_reponse}));
