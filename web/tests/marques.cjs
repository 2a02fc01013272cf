#!/usr/bin/env node
// Ce que le jeu compilé en WebAssembly dit à la page en plus de ses octets : où commence et finit
// chaque image, et ce qu'attend chaque lecture. Joue chaque parcours réponse par réponse, comme
// la page, et vérifie que chaque paire de marques entoure exactement les octets de l'image
// qu'elle nomme (ceux qu'écrit ostrev_montrer), et que chaque lecture attend ce que demande la
// dernière ligne écrite avant elle.
//   node marques.cjs --module build-web/ostrev.js --montrer build-web/ostrev_montrer-node PARCOURS.entree...
"use strict";

// Chaque instance du module écoute le processus : autant d'écouteurs que de parcours joués.
process.setMaxListeners(0);

const {execFileSync} = require("child_process");
const fs = require("fs");
const path = require("path");
const {parseArgs} = require("util");

const {values: options, positionals: parcours} = parseArgs({
    options: {module: {type: "string"}, montrer: {type: "string"}},
    allowPositionals: true,
});
if (!options.module || !options.montrer || parcours.length === 0) {
    console.error("usage : marques.cjs --module ostrev.js --montrer ostrev_montrer-node PARCOURS.entree...");
    process.exit(2);
}
const module_js = path.resolve(options.module);
const creer = require(module_js);
const wasm = fs.readFileSync(module_js.replace(/\.js$/, ".wasm"));

const images = new Map();
function octets_de_l_image(nom) {
    if (!images.has(nom)) {
        images.set(nom, execFileSync(options.montrer, ["affiche_" + nom]).toString("latin1"));
    }
    return images.get(nom);
}

// Ce que la dernière ligne non vide demande : un mot, n'importe quelle réponse, ou un numéro.
function attente_de(ecrit) {
    const lignes = ecrit.split("\n").map((l) => l.trim()).filter((l) => l.length > 0);
    const derniere = lignes.length > 0 ? lignes[lignes.length - 1] : "";
    if (derniere.startsWith("Tapez 1 pour continuer")) {
        return "pause";
    }
    if (derniere.startsWith("Tapez une direction") || derniere.includes("(en majuscules)")) {
        return "mot";
    }
    return "nombre";
}

async function jouer(fichier) {
    // Les réponses du parcours, sans sa première ligne, qui le décrit ; une par demande, comme la page.
    const reponses = fs.readFileSync(fichier, "latin1").split("\n").slice(1).filter((l) => l.length > 0);
    let ecrit = "";
    const marques = [];
    const ecarts = [];
    const instance = await creer({
        wasmBinary: wasm,
        lireOctets: (attente) => {
            const attendue = attente_de(ecrit);
            if (attente !== attendue) {
                ecarts.push(`lecture ${marques.length} : « ${attente} » au lieu de « ${attendue} »`);
            }
            const reponse = reponses.shift();
            return Promise.resolve(reponse === undefined ? null : Buffer.from(reponse + "\n", "latin1"));
        },
        ecrireOctets: (octets, marques_de_l_envoi) => {
            for (const marque of marques_de_l_envoi) {
                marques.push({...marque, position: ecrit.length + marque.position});
            }
            ecrit += Buffer.from(octets).toString("latin1");
        },
        print: () => {},
        printErr: (texte) => process.stderr.write(texte + "\n"),
    });
    await instance.ccall("main", "number", [], [], {async: true});

    const vues = [];
    for (let i = 0; i < marques.length; i += 2) {
        const [debut, fin] = [marques[i], marques[i + 1]];
        if (!fin || debut.genre !== "debut" || fin.genre !== "fin" || debut.image !== fin.image) {
            ecarts.push(`marques ${i} et ${i + 1} mal appariées : ${JSON.stringify([debut, fin])}`);
            break;
        }
        if (ecrit.slice(debut.position, fin.position) !== octets_de_l_image(debut.image)) {
            ecarts.push(`l'image « ${debut.image} » n'est pas entre ses marques (${debut.position} à ${fin.position})`);
        }
        vues.push(debut.image);
    }
    return {ecarts, vues};
}

(async () => {
    let echecs = 0;
    const toutes = new Set();
    for (const fichier of parcours) {
        const {ecarts, vues} = await jouer(fichier);
        vues.forEach((nom) => toutes.add(nom));
        const nom = path.basename(fichier);
        if (ecarts.length > 0) {
            echecs += 1;
            console.log(`ÉCHEC ${nom}\n  ` + ecarts.join("\n  "));
        } else {
            console.log(`ok ${nom} : ${vues.join(", ")}`);
        }
    }
    console.log(`images vues : ${[...toutes].sort().join(", ")} (${toutes.size})`);
    console.log(`${parcours.length - echecs} passed, ${echecs} failed`);
    process.exitCode = echecs === 0 ? 0 : 1;
})();
