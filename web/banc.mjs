#!/usr/bin/env node
// Banc d'essai de la page : dans un navigateur sans écran, le temps de la navigation à la première
// question, et d'une réponse envoyée à la question suivante, le site servi sur 127.0.0.1.
// Écrit un objet JSON sur la sortie standard :
//   premier_chargement_ms, chargements_ms : la page chargée dans un profil neuf, puis rechargée
//     (servie par son service worker dès qu'il est installé) ;
//   reponse_ms : de chaque réponse envoyée à la question suivante ;
//   premiere_visite : ce qu'une première visite, dans un profil neuf, demande au serveur avant que
//     la première question s'affiche, fichier par fichier, en octets et compressé par gzip -9 ;
//   premiere_question_ms : de la navigation à la première question peinte, en première visite (un
//     contexte neuf du navigateur à chaque fois : rien en cache) dans la vue console (1366 x 768)
//     et dans la vue lecture (390 x 844), et hors ligne (hors_ligne : le serveur arrêté, le site
//     servi par le service worker de la première visite).
//   bascule_de_vue : le temps de passer d'une vue à l'autre, six fois de suite, après 10 puis après
//     60 parties rejouées dans la visite, et le nombre d'éléments du document à chaque fois.
//   node web/banc.mjs --site build-web/site [--chargements 15] [--reponses "1 1 1 2 1 1 1 2 KORVAN 1 2"] [--moteur webkit]
// --moteur firefox (par défaut), chromium ou webkit, comme pour le test de la page ;
// OSTREV_NAVIGATEUR pour un autre exécutable de Firefox ou de Chromium.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {parseArgs} from "node:util";
import zlib from "node:zlib";

import {attendre_que, effacer_le_dossier, lancer_le_navigateur, moteur_choisi, regler_la_fenetre, servir_le_site} from "./outils_navigateur.mjs";

const {values: options} = parseArgs({
    options: {
        site: {type: "string"},
        chargements: {type: "string", default: "15"},
        reponses: {type: "string", default: "1 1 1 2 1 1 1 2 KORVAN 1 2"},
        moteur: {type: "string"},
    },
});
if (!options.site) {
    console.error("usage : banc.mjs --site DOSSIER [--chargements N] [--reponses \"R1 R2 ...\"]");
    process.exit(2);
}

const {serveur, origine: sans_barre} = await servir_le_site(options.site);
const origine = sans_barre + "/";

const profil = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-banc-"));
const {navigateur, genre} = await lancer_le_navigateur(profil, {moteur: moteur_choisi(options.moteur)});
const version = await navigateur.version();

// Rend le temps de la navigation à la première question peinte, et ce que la page a demandé avant elle,
// vu de la page, sur sa propre horloge (le document, puis chaque ressource commencée avant) ; la
// question comptée peinte, deux images après qu'elle est dans la page.
async function charger_et_dater(page) {
    await page.goto(origine + "?temoin"); // le témoin de la page (temoin.js) allumé
    await attendre_que(page, () => Boolean(window.ostrev && window.ostrev.compte("peinte") > 0), {intervalle: 5});
    // performance.now part du début de la navigation.
    return page.evaluate(() => {
        const premiere = window.ostrev.premier("peinte").t;
        const demandes = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
            .filter((e) => e.startTime <= premiere).map((e) => e.name);
        return {ms: premiere, demandes};
    });
}
async function charger(page) {
    return (await charger_et_dater(page)).ms;
}

// Chaque chargement dans un contexte neuf du navigateur : ni cache ni service worker.
async function premieres_visites(largeur, hauteur) {
    const temps = [];
    for (let i = 0; i < Number(options.chargements); i++) {
        const contexte = await navigateur.createBrowserContext();
        const visite = await contexte.newPage();
        await regler_la_fenetre(visite, largeur, hauteur);
        temps.push(await charger(visite));
        await contexte.close();
    }
    return temps;
}

// Un fichier du site demandé au serveur, avec sa taille et sa taille une fois compressé.
function fichier_demande(adresse) {
    let nom = decodeURIComponent(new URL(adresse, origine).pathname).replace(/^\//, "");
    if (nom === "" || nom.endsWith("/")) {
        nom += "index.html";
    }
    const contenu = fs.readFileSync(path.join(options.site, nom));
    return {nom, octets: contenu.length, gzip: zlib.gzipSync(contenu, {level: 9}).length};
}

// Un premier chargement à part, dans le profil neuf : le navigateur s'y met en route (compilateurs,
// polices), et c'est la première visite dont on compte les fichiers.
const page = await navigateur.newPage();
await regler_la_fenetre(page, 1366, 768);
const premiere = await charger_et_dater(page);
const premier = premiere.ms;
const fichiers = [...new Set(premiere.demandes)].map(fichier_demande);
const premiere_visite = {
    fichiers,
    octets: fichiers.reduce((somme, f) => somme + f.octets, 0),
    gzip: fichiers.reduce((somme, f) => somme + f.gzip, 0),
};
const chargements = [];
for (let i = 0; i < Number(options.chargements); i++) {
    chargements.push(await charger(page));
}

// Une partie au clavier : chaque réponse tapée une fois la question à l'écran.
await charger(page);
const reponses = options.reponses.split(/\s+/).filter(Boolean);
for (let k = 0; k < reponses.length; k++) {
    await attendre_que(page, (n) => window.ostrev.compte("attente") >= n || window.ostrev.etat.finie,
                       {intervalle: 5}, k + 1);
    await page.keyboard.type(reponses[k]);
    await page.keyboard.press("Enter");
}
await attendre_que(page, () => window.ostrev.etat.finie, {intervalle: 5});
const {attentes, envois} = await page.evaluate(() => {
    const instants = (quoi) => window.ostrev.evenements().filter((e) => e.quoi === quoi).map((e) => e.t);
    return {attentes: instants("attente"), envois: instants("envoi")};
});
// De l'envoi de la réponse k à l'attente de la réponse k + 1 (la dernière réponse finit le jeu).
const apres_reponse = envois.slice(0, attentes.length - 1).map((t, k) => attentes[k + 1] - t);

const premiere_question_ms = {console: await premieres_visites(1366, 768), lecture: await premieres_visites(390, 844)};

// La bascule d'une vue à l'autre (le bouton de la barre, la mise en page refaite aussitôt) après 10
// et après 60 parties courtes rejouées dans la même visite, à 1366 x 768 ; et ce que le document
// garde alors (ses éléments).
const PARTIE_COURTE = ["1", "1", "1", "2", "1", "1", "2", "1"];
const bascule_de_vue = {};
{
    const visite = await navigateur.newPage();
    await regler_la_fenetre(visite, 1366, 768);
    await visite.goto(origine + "?temoin");
    let envoyees = 0;
    for (let partie = 1; partie <= 60; partie++) {
        for (const reponse of PARTIE_COURTE) {
            await attendre_que(visite, (n) => window.ostrev.etat.attend !== null && window.ostrev.compte("attente") > n,
                               {intervalle: 5}, envoyees);
            await visite.keyboard.type(reponse);
            await visite.keyboard.press("Enter");
            envoyees += 1;
        }
        if (partie === 10 || partie === 60) {
            await attendre_que(visite, (n) => window.ostrev.etat.attend !== null && window.ostrev.compte("attente") > n,
                               {intervalle: 5}, envoyees);
            bascule_de_vue[`apres_${partie}_parties`] = await visite.evaluate(() => {
                const bouton = document.getElementById("vue");
                const temps = [];
                for (let i = 0; i < 6; i++) {
                    const debut = performance.now();
                    bouton.click();
                    document.body.getBoundingClientRect();
                    temps.push(Math.round((performance.now() - debut) * 10) / 10);
                }
                return {ms: temps, elements: document.getElementsByTagName("*").length};
            });
        }
    }
    await visite.close();
}

// Hors ligne : le service worker installé à la première visite sert le site, le serveur arrêté
// (ses connexions ouvertes fermées aussi, sans quoi le navigateur pourrait encore s'en servir).
await attendre_que(page, async () => {
    const inscription = await navigator.serviceWorker.getRegistration();
    return Boolean(inscription && inscription.active && inscription.active.state === "activated");
});
const arret = new Promise((fini) => serveur.close(fini));
serveur.closeAllConnections();
await arret;
premiere_question_ms.hors_ligne = [];
for (let i = 0; i < Number(options.chargements); i++) {
    premiere_question_ms.hors_ligne.push(await charger(page));
}

await navigateur.close();
effacer_le_dossier(profil);

console.log(JSON.stringify({navigateur: `${genre} ${version}`, premier_chargement_ms: premier, chargements_ms: chargements,
                            reponse_ms: apres_reponse, premiere_visite, premiere_question_ms, bascule_de_vue}));
