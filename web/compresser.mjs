#!/usr/bin/env node
// Range à côté de chaque fichier de texte du site ses copies compressées d'avance : FICHIER.br
// (Brotli, au plus fort) et FICHIER.gz (gzip -9). Un hébergeur qui sait les servir (nginx avec
// gzip_static et brotli_static, web/servir.py, bien d'autres) envoie la copie que le navigateur
// accepte, sans rien compresser lui-même ; un autre les ignore. Les images PNG le sont déjà.
//   node web/compresser.mjs build-web/site
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const A_COMPRESSER = new Set([".html", ".js", ".mjs", ".css", ".wasm", ".webmanifest", ".json", ".txt"]);

const [dossier] = process.argv.slice(2);
if (!dossier) {
    console.error("usage : compresser.mjs DOSSIER");
    process.exit(2);
}
for (const nom of fs.readdirSync(dossier)) {
    if (!A_COMPRESSER.has(path.extname(nom))) {
        continue;
    }
    const fichier = path.join(dossier, nom);
    const octets = fs.readFileSync(fichier);
    const copies = {
        ".br": zlib.brotliCompressSync(octets, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                         [zlib.constants.BROTLI_PARAM_SIZE_HINT]: octets.length}}),
        ".gz": zlib.gzipSync(octets, {level: 9}),
    };
    for (const [suffixe, copie] of Object.entries(copies)) {
        // Une copie qui ne gagne rien serait servie pour rien.
        if (copie.length < octets.length) {
            fs.writeFileSync(fichier + suffixe, copie);
        } else {
            fs.rmSync(fichier + suffixe, {force: true});
        }
    }
}
