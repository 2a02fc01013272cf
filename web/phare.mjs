#!/usr/bin/env node
// Les notes de Lighthouse pour la page, dans le Chromium des tests, le site servi sur 127.0.0.1 :
// comme sur un téléphone (le réglage par défaut de Lighthouse : petit écran, processeur et réseau
// ralentis par simulation) et comme sur un ordinateur. Un relevé pour le banc, jamais un verdict.
// Écrit un objet JSON sur la sortie standard :
//   lighthouse, navigateur : leurs versions ;
//   mobile, ordinateur : pour chacun, les notes sur 100 (performance, accessibilite,
//     bonnes_pratiques, referencement), quelques mesures (premier_affichage_ms,
//     plus_grand_affichage_ms, blocage_total_ms, decalage_de_mise_en_page) et les audits qui
//     n'ont pas eu la note entière ({id: titre}).
//   node web/phare.mjs --site build-web/site
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {parseArgs} from "node:util";

import {effacer_le_dossier, lancer_le_navigateur, outil_manquant, servir_le_site} from "./outils_navigateur.mjs";

const {values: options} = parseArgs({options: {site: {type: "string"}}});
if (!options.site) {
    console.error("usage : phare.mjs --site DOSSIER");
    process.exit(2);
}

let lighthouse;
let reglage_ordinateur;
let version_de_lighthouse;
try {
    lighthouse = (await import("lighthouse")).default;
    reglage_ordinateur = (await import("lighthouse/core/config/desktop-config.js")).default;
    const paquet = new URL("../package.json", import.meta.resolve("lighthouse"));
    version_de_lighthouse = JSON.parse(fs.readFileSync(paquet, "utf8")).version;
} catch {
    outil_manquant("lighthouse manque : lancer « npm ci --prefix web »");
}

const CATEGORIES = {
    "performance": "performance",
    "accessibility": "accessibilite",
    "best-practices": "bonnes_pratiques",
    "seo": "referencement",
};
const MESURES = {
    "first-contentful-paint": "premier_affichage_ms",
    "largest-contentful-paint": "plus_grand_affichage_ms",
    "total-blocking-time": "blocage_total_ms",
    "cumulative-layout-shift": "decalage_de_mise_en_page",
};

const {serveur, origine} = await servir_le_site(options.site);
const profil = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-phare-"));
const {navigateur, version} = await lancer_le_navigateur(profil, {moteur: "chromium"});
const port = Number(new URL(navigateur.wsEndpoint()).port);

async function noter(reglage) {
    const {lhr} = await lighthouse(origine + "/", {port, output: "json", logLevel: "error"}, reglage);
    const notes = {};
    for (const [id, nom] of Object.entries(CATEGORIES)) {
        const categorie = lhr.categories[id];
        notes[nom] = categorie && categorie.score !== null ? Math.round(categorie.score * 100) : null;
    }
    const mesures = {};
    for (const [id, nom] of Object.entries(MESURES)) {
        const audit = lhr.audits[id];
        mesures[nom] = audit ? (nom.endsWith("_ms") ? Math.round(audit.numericValue) : Number(audit.numericValue.toFixed(3))) : null;
    }
    // Les audits notés qui n'ont pas eu la note entière, pour savoir d'où vient chaque point perdu.
    const en_defaut = {};
    for (const categorie of Object.values(lhr.categories)) {
        for (const {id} of categorie.auditRefs) {
            const audit = lhr.audits[id];
            if (audit && audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== "informative" &&
                audit.scoreDisplayMode !== "manual" && audit.scoreDisplayMode !== "notApplicable") {
                en_defaut[id] = audit.title;
            }
        }
    }
    return {notes, mesures, en_defaut, erreur: lhr.runtimeError ? lhr.runtimeError.message : undefined};
}

const mobile = await noter(undefined);
const ordinateur = await noter(reglage_ordinateur);

await navigateur.close();
await new Promise((fini) => serveur.close(fini));
effacer_le_dossier(profil);
console.log(JSON.stringify({lighthouse: version_de_lighthouse, navigateur: version, mobile, ordinateur}));
