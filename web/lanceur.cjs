#!/usr/bin/env node
// Le lanceur sous node : un programme du jeu compilé en WebAssembly (MODULE.js et MODULE.wasm à
// côté), joué sur l'entrée et la sortie standard, octet pour octet, avec son code de sortie.
//   node lanceur.cjs build-web/ostrev.js [arguments du programme...]
"use strict";

const fs = require("fs");
const path = require("path");

const [, , module_js, ...arguments_du_programme] = process.argv;
if (!module_js) {
    process.stderr.write("usage : node lanceur.cjs MODULE.js [arguments...]\n");
    process.exit(2);
}
const chemin = path.resolve(module_js);
const creer = require(chemin);

// L'entrée standard, morceau par morceau, telle qu'elle arrive ; null à sa fin.
const morceaux = [];
let entree_finie = false;
let en_attente = null;
function servir() {
    if (en_attente === null) {
        return;
    }
    if (morceaux.length > 0) {
        const reponse = en_attente;
        en_attente = null;
        reponse(morceaux.shift());
    } else if (entree_finie) {
        const reponse = en_attente;
        en_attente = null;
        reponse(null);
    }
}
process.stdin.on("data", (morceau) => {
    morceaux.push(new Uint8Array(morceau.buffer, morceau.byteOffset, morceau.length));
    servir();
});
process.stdin.on("end", () => {
    entree_finie = true;
    servir();
});
// Une entrée fermée ou illisible vaut la fin de l'entrée, comme pour le jeu natif.
process.stdin.on("error", () => {
    entree_finie = true;
    servir();
});

function lireOctets() {
    return new Promise((reponse) => {
        en_attente = reponse;
        servir();
    });
}

// La sortie écrite directement sur le descripteur 1 : la sortie d'emscripten décoderait l'UTF-8
// et abîmerait le Windows-1252. Une sortie fermée ou pleine ne change rien au jeu, qui continue
// sans écrire, comme le jeu natif.
let sortie_perdue = false;
function ecrireOctets(octets) {
    let fait = 0;
    while (!sortie_perdue && fait < octets.length) {
        try {
            fait += fs.writeSync(1, octets, fait, octets.length - fait);
        } catch (erreur) {
            if (erreur.code !== "EAGAIN") {
                sortie_perdue = true;
            }
        }
    }
}

async function jouer() {
    const instance = await creer({
        // Le fichier .wasm lu ici : la lecture par fetch d'un chemin de fichier échoue sous node 20.
        wasmBinary: fs.readFileSync(chemin.replace(/\.js$/, ".wasm")),
        lireOctets,
        ecrireOctets,
        print: (texte) => ecrireOctets(Buffer.from(texte + "\n", "latin1")),
        printErr: (texte) => process.stderr.write(texte + "\n"),
    });
    // Les arguments de main, dans la mémoire du module.
    const argv = [path.basename(chemin, ".js"), ...arguments_du_programme].map((a) => {
        const octets = Buffer.from(a + "\0", "utf8");
        const adresse = instance._malloc(octets.length);
        instance.HEAPU8.set(octets, adresse);
        return adresse;
    });
    const tableau = instance._malloc(4 * (argv.length + 1));
    argv.forEach((adresse, i) => instance.HEAP32.set([adresse], tableau / 4 + i));
    instance.HEAP32[tableau / 4 + argv.length] = 0;
    const code = await instance.ccall("main", "number", ["number", "number"], [argv.length, tableau], {async: true});
    process.stdin.destroy();
    process.exitCode = code;
}

jouer().catch((erreur) => {
    process.stderr.write("lanceur : " + (erreur && erreur.stack ? erreur.stack : erreur) + "\n");
    process.exit(1);
});
