#!/usr/bin/env node
// Le jeu que porte la page, octet pour octet : web/assembler.mjs l'écrit en texte dans un bloc de
// données, le navigateur le lit en analysant le HTML, et partie.js le décode (chaque caractère un
// octet, 0, 13 et « < » écrits 256 plus loin). Un octet changé en route ne ferait pas toujours
// échouer la compilation : il pourrait changer le texte du jeu sans un mot. Vérifiés ici, par
// l'analyseur HTML d'un vrai navigateur :
//   - un jeu fabriqué qui a les 256 valeurs d'octet, et les suites que le HTML traite à part
//     (CR LF, CR seul, NUL, « </script> », « <!-- »), rendu tel quel ;
//   - la page construite : ses octets sont ceux de ostrev.wasm.
//
//   node web/tests/jeu_dans_la_page.mjs --assembler web/assembler.mjs --sources web/site
//        --site build-web/site --wasm build-web/ostrev.wasm
//
// OSTREV_NAVIGATEUR comme pour le test de la page (un autre Firefox). Sans navigateur, le test le
// dit et sort avec 77, ou échoue en intégration continue.
import {execFileSync} from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {parseArgs} from "node:util";

import {effacer_le_dossier, lancer_le_navigateur, nouveau_bilan} from "../outils_navigateur.mjs";

const {values: options} = parseArgs({
    options: {assembler: {type: "string"}, sources: {type: "string"}, site: {type: "string"}, wasm: {type: "string"}},
});
if (!options.assembler || !options.sources || !options.site || !options.wasm) {
    console.error("usage : jeu_dans_la_page.mjs --assembler assembler.mjs --sources web/site --site DOSSIER --wasm ostrev.wasm");
    process.exit(2);
}
const {verifier, conclure} = nouveau_bilan();
const temporaire = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-jeu-dans-la-page-"));

// Le jeu fabriqué : chaque valeur d'octet, puis ce que l'analyseur HTML pourrait changer.
const texte = (t) => [...Buffer.from(t, "latin1")];
const fabrique = Buffer.from([
    ...Array.from({length: 256}, (_, i) => i), ...texte("\r\n\r\r\n\n"), 0, 0, 0, ...texte("</script><!--<script>"),
    ...Array.from({length: 256}, (_, i) => 255 - i), 0x3c, 0x3c, 0x0d,
]);
fs.writeFileSync(path.join(temporaire, "ostrev.wasm"), fabrique);
fs.writeFileSync(path.join(temporaire, "ostrev.js"), "var creerOstrev = null;\n");
const page_fabriquee = path.join(temporaire, "site", "index.html");
execFileSync(process.execPath, [options.assembler, "--page", path.join(options.sources, "index.html"),
                                "--style", path.join(options.sources, "page.css"),
                                "--script", path.join(options.sources, "page.js"),
                                "--jeu", path.join(temporaire, "ostrev.js"), "--sortie", page_fabriquee],
             {stdio: "inherit"});

const {navigateur} = await lancer_le_navigateur(path.join(temporaire, "profil"));
try {
    const page = await navigateur.newPage();
    // Dans la page, la lecture même de partie.js, après l'analyse du HTML : rend les octets.
    const lire = (html) => page.evaluate((html) => {
        const bloc = new DOMParser().parseFromString(html, "text/html").getElementById("ostrev-wasm");
        return bloc === null ? null : Array.from(bloc.textContent, (c) => c.charCodeAt(0) & 0xff);
    }, html);

    const lus = await lire(fs.readFileSync(page_fabriquee, "utf8"));
    if (verifier(lus !== null, "jeu fabriqué : la page n'a pas de bloc #ostrev-wasm")) {
        const premier_ecart = lus.findIndex((octet, i) => octet !== fabrique[i]);
        verifier(lus.length === fabrique.length && premier_ecart < 0,
                 `jeu fabriqué : ${lus.length} octets lus pour ${fabrique.length}, premier écart à ${premier_ecart}`);
    }

    const construits = await lire(fs.readFileSync(path.join(options.site, "index.html"), "utf8"));
    const empreinte = (octets) => crypto.createHash("sha256").update(Buffer.from(octets)).digest("hex");
    if (verifier(construits !== null, "page construite : pas de bloc #ostrev-wasm")) {
        verifier(empreinte(construits) === empreinte(fs.readFileSync(options.wasm)),
                 `page construite : ${construits.length} octets, qui ne sont pas ceux de ${options.wasm}`);
    }
} finally {
    await navigateur.close();
    effacer_le_dossier(temporaire);
}
conclure();
