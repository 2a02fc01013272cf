#!/usr/bin/env node
// Banc d'essai de la page sur un réseau de téléphone : le site servi par web/servir.py (compressé,
// comme chez un hébergeur), derrière une liaison lente sur 127.0.0.1 (web/liaison_lente.mjs), à
// chaque profil (4G lente, 3G). Chaque visite dans un navigateur neuf, au profil neuf (rien en
// cache, aucune connexion ouverte), à la taille d'un téléphone (390 x 844), les profils alternés.
// Écrit un objet JSON sur la sortie standard :
//   validation : pour chaque profil, la liaison mesurée par elle-même, hors du navigateur : une
//     petite requête sur une connexion neuve (deux allers-retours attendus) puis sur la même
//     (un seul), et 100 000 octets (un aller-retour, puis leur temps au débit du lien) ;
//   profils : pour chaque profil, premiere_question_ms (de la navigation à la première question
//     peinte, en première visite), retour_ms (la visite suivante, le site servi par le service
//     worker), requetes_au_retour (les requêtes reçues par le serveur avant la première question
//     de la visite suivante), pages_demandees (combien de fois la page, « / » ou index.html, a été
//     demandée pendant la première visite et l'installation du service worker), octets_recus
//     (ce que la liaison a fait descendre avant la première question), cascade (la première
//     visite : chaque requête et son instant d'arrivée au serveur).
//   node web/banc_lent.mjs --site build-web/site [--visites 7] [--profils 4g-lent,3g]
//        [--chromium] [--ralenti-cpu 4]
// --ralenti-cpu ralentit le processeur de la page (Chromium seulement, par le protocole de ses
// outils de développement), comme un téléphone de milieu de gamme ; --chromium prend celui du
// paquet npm @sparticuz/chromium. OSTREV_NAVIGATEUR comme pour le test de la page.
import {spawn} from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import {fileURLToPath} from "node:url";
import {parseArgs} from "node:util";

import {PROFILS, ouvrir_la_liaison} from "./liaison_lente.mjs";
import {attendre_que, effacer_le_dossier, lancer_le_navigateur, regler_la_fenetre} from "./outils_navigateur.mjs";

const ICI = path.dirname(fileURLToPath(import.meta.url));
const {values: options} = parseArgs({
    options: {
        site: {type: "string"},
        visites: {type: "string", default: "7"},
        profils: {type: "string", default: "4g-lent,3g"},
        "ralenti-cpu": {type: "string", default: "1"},
        chromium: {type: "boolean", default: false},
    },
});
const profils = options.profils.split(",");
if (!options.site || profils.some((p) => !(p in PROFILS))) {
    console.error(`usage : banc_lent.mjs --site DOSSIER [--visites N] [--profils ${Object.keys(PROFILS).join(",")}] [--ralenti-cpu N]`);
    process.exit(2);
}
const attendre = (ms) => new Promise((fini) => setTimeout(fini, ms));

// --chromium : le Chromium du paquet npm @sparticuz/chromium, que le lanceur des navigateurs
// décompresse une fois dans son cache (outils_navigateur.mjs) ; sans lui, le banc le dit et sort
// comme sauté (77), ou en échec en intégration continue.

// --- L'hébergeur : web/servir.py, son journal lu ligne par ligne -----------------------------

const hote = spawn("python3", [path.join(ICI, "servir.py"), options.site, "--port", "0", "--journal"],
                   {stdio: ["ignore", "pipe", "inherit"]});
// Quoi qu'il arrive au banc, le serveur s'arrête avec lui.
process.on("exit", () => hote.kill());
const journal = [];
const origine_du_serveur = await new Promise((pret, echec) => {
    const lignes = readline.createInterface({input: hote.stdout});
    lignes.once("line", (ligne) => {
        const adresse = /http:\/\/[^/]+/.exec(ligne);
        adresse ? pret(adresse[0]) : echec(new Error("servir.py : " + ligne));
        lignes.on("line", (requete) => {
            const [methode, chemin, statut, codage, octets] = requete.split(" ");
            journal.push({instant: Date.now(), methode, chemin, statut: Number(statut), codage, octets: Number(octets)});
        });
    });
    hote.once("exit", (code) => echec(new Error(`servir.py s'est arrêté (${code})`)));
});
const port_du_serveur = Number(new URL(origine_du_serveur).port);

// --- La liaison validée par elle-même ----------------------------------------------------------

const GROS = crypto.randomBytes(100000);
async function valider(profil) {
    const essai = http.createServer((requete, reponse) => {
        const corps = requete.url === "/gros" ? GROS : Buffer.from("ok\n");
        reponse.writeHead(200, {"content-type": "application/octet-stream", "content-length": corps.length});
        reponse.end(corps);
    });
    await new Promise((pret) => essai.listen(0, "127.0.0.1", pret));
    const liaison = await ouvrir_la_liaison(essai.address().port, profil);
    const agent = new http.Agent({keepAlive: true, maxSockets: 1});
    const demander = (chemin) => new Promise((fini, echec) => {
        const debut = performance.now();
        http.get({host: "127.0.0.1", port: liaison.port, path: chemin, agent}, (reponse) => {
            let octets = 0;
            reponse.on("data", (morceau) => (octets += morceau.length));
            reponse.on("end", () => fini({ms: performance.now() - debut, octets}));
        }).on("error", echec);
    });
    const neuve = await demander("/petit");
    const meme = await demander("/petit");
    const gros = await demander("/gros");
    agent.destroy();
    await liaison.fermer();
    essai.close();
    const ar = profil.aller_retour_ms;
    return {
        connexion_neuve_ms: neuve.ms, connexion_neuve_attendue_ms: 2 * ar,
        petite_requete_ms: meme.ms, petite_requete_attendue_ms: ar,
        cent_ko_ms: gros.ms, cent_ko_attendus_ms: ar + (gros.octets * 8) / profil.descendant_kbit,
        debit_kbit: (gros.octets * 8) / (gros.ms - ar),
    };
}

const validation = {};
for (const nom of profils) {
    validation[nom] = await valider(PROFILS[nom]);
}

// --- Les visites -------------------------------------------------------------------------------

const liaisons = {};
for (const nom of profils) {
    liaisons[nom] = await ouvrir_la_liaison(port_du_serveur, PROFILS[nom]);
}

const est_la_page = (chemin) => chemin === "/" || chemin === "/index.html";

async function premiere_question(page) {
    await attendre_que(page, () => Boolean(window.ostrev && window.ostrev.compte("peinte") > 0), {delai: 60000, intervalle: 5});
    return page.evaluate(() => ({ms: window.ostrev.premier("peinte").t,
                                 instant: performance.timeOrigin + window.ostrev.premier("peinte").t}));
}

let navigateur_vu = "?";
async function visiter(nom) {
    const liaison = liaisons[nom];
    while (!liaison.au_repos) {
        await attendre(20);
    }
    const profil = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-banc-lent-"));
    const {navigateur, genre} = await lancer_le_navigateur(profil, options.chromium ? {moteur: "chromium"} : {});
    navigateur_vu = `${genre} ${await navigateur.version()}`;
    try {
        const page = await navigateur.newPage();
        await regler_la_fenetre(page, 390, 844);
        if (Number(options["ralenti-cpu"]) > 1) {
            if (genre !== "chrome") {
                throw new Error("--ralenti-cpu : Chromium seulement");
            }
            const session = await page.createCDPSession();
            await session.send("Emulation.setCPUThrottlingRate", {rate: Number(options["ralenti-cpu"])});
        }
        const origine = `http://127.0.0.1:${liaison.port}/?temoin`; // le témoin de la page (temoin.js) allumé
        const depuis = journal.length;
        const octets_avant = liaison.octets.descendant;
        await page.goto(origine, {waitUntil: "domcontentloaded"});
        const premiere = await premiere_question(page);
        const octets_recus = liaison.octets.descendant - octets_avant;
        const depart = premiere.instant - premiere.ms;
        const cascade = journal.slice(depuis).filter((r) => r.instant <= premiere.instant)
            .map((r) => ({chemin: r.chemin, codage: r.codage, octets: r.octets, ms: Math.round(r.instant - depart)}));

        // Le service worker installé (par la liaison lente, lui aussi), puis la visite suivante.
        await attendre_que(page, async () => {
            const inscription = await navigator.serviceWorker.getRegistration();
            return Boolean(inscription && inscription.active && inscription.active.state === "activated");
        }, {delai: 120000, intervalle: 50});
        const pages_demandees = journal.slice(depuis).filter((r) => est_la_page(r.chemin)).length;
        const avant_retour = journal.length;
        await page.goto(origine, {waitUntil: "domcontentloaded"});
        const retour = await premiere_question(page);
        const requetes_au_retour = journal.slice(avant_retour).filter((r) => r.instant <= retour.instant).map((r) => r.chemin);
        return {ms: premiere.ms, retour_ms: retour.ms, requetes_au_retour, pages_demandees, octets_recus, cascade};
    } finally {
        await navigateur.close();
        effacer_le_dossier(profil);
    }
}

const resultats = {};
for (const nom of profils) {
    resultats[nom] = {premiere_question_ms: [], retour_ms: [], requetes_au_retour: [], pages_demandees: [],
                      octets_recus: [], cascade: null};
}
for (let i = 0; i < Number(options.visites); i++) {
    for (const nom of profils) {
        const v = await visiter(nom);
        const r = resultats[nom];
        r.premiere_question_ms.push(v.ms);
        r.retour_ms.push(v.retour_ms);
        r.requetes_au_retour.push(v.requetes_au_retour.length);
        r.pages_demandees.push(v.pages_demandees);
        r.octets_recus.push(v.octets_recus);
        r.cascade = r.cascade || v.cascade;
    }
}

for (const liaison of Object.values(liaisons)) {
    await liaison.fermer();
}
hote.kill();
const profils_decrits = Object.fromEntries(profils.map((nom) => [nom, PROFILS[nom]]));
console.log(JSON.stringify({navigateur: navigateur_vu, ralenti_cpu: Number(options["ralenti-cpu"]), profils_decrits,
                            validation, profils: resultats}));
