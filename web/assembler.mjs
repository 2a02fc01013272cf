#!/usr/bin/env node
// Fait la page servie d'après ses sources : une seule réponse porte tout ce que la première
// question demande. Sur un réseau mobile, chaque fichier que la page découvre en lisant son HTML,
// puis chaque fichier que son script demande en tournant, coûte un aller-retour de plus : ici, le
// style, le module du jeu (ostrev.js), le script de la page (page.js et ce qu'il importe, mis en un
// par esbuild, réduits) et le jeu lui-même (ostrev.wasm) entrent dans index.html. La politique de
// sécurité reste stricte : chaque style et chaque script en ligne y est permis par son empreinte
// SHA-256, rien d'autre.
//   node web/assembler.mjs --page web/site/index.html --style web/site/page.css --script web/site/page.js
//        --jeu build-web/ostrev.js --sortie build-web/site/index.html [--wasm dedans|precharge|a-part]
// --wasm dit où va le jeu : dans la page (dedans, ce que fait la construction), à part et annoncé
// dès la tête de la page (precharge), ou à part et demandé par le script (a-part) ; les deux
// derniers copient ostrev.wasm à côté de la page.
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import {parseArgs} from "node:util";

const {values: options} = parseArgs({
    options: {
        page: {type: "string"}, style: {type: "string"}, script: {type: "string"}, jeu: {type: "string"},
        sortie: {type: "string"}, wasm: {type: "string", default: "dedans"},
    },
});
if (!options.page || !options.style || !options.script || !options.jeu || !options.sortie ||
    !["dedans", "precharge", "a-part"].includes(options.wasm)) {
    console.error("usage : assembler.mjs --page index.html --style page.css --script page.js --jeu ostrev.js " +
                  "--sortie DOSSIER/index.html [--wasm dedans|precharge|a-part]");
    process.exit(2);
}

let esbuild;
try {
    esbuild = await import("esbuild");
} catch {
    console.error("assembler.mjs : esbuild manque : lancer « npm ci --prefix web »");
    process.exit(1);
}

function empreinte(texte) {
    return "'sha256-" + crypto.createHash("sha256").update(texte, "utf8").digest("base64") + "'";
}

// Remplace dans le HTML un morceau qui doit y être une fois exactement.
function remplacer(html, ancien, nouveau) {
    const debut = html.indexOf(ancien);
    if (debut < 0 || html.indexOf(ancien, debut + 1) >= 0) {
        throw new Error(`${options.page} : « ${ancien} » doit y être une fois`);
    }
    return html.slice(0, debut) + nouveau + html.slice(debut + ancien.length);
}

// Ajoute des sources à une directive de la politique de sécurité de la page.
function permettre(html, directive, sources) {
    const motif = new RegExp(`(${directive} [^;"]*)`);
    if (!motif.test(html)) {
        throw new Error(`${options.page} : pas de directive ${directive} dans sa politique de sécurité`);
    }
    return html.replace(motif, (d) => `${d} ${sources.join(" ")}`);
}

// Les octets du jeu en texte : chaque octet le caractère de même code, sauf 0 et 13 (que le HTML
// changerait) et « < » (qui pourrait fermer le bloc), écrits 256 plus loin. En UTF-8, le texte
// se compresse presque aussi bien que le binaire, bien mieux que du base64. Lu par page.js.
function octets_en_texte(octets) {
    let texte = "";
    for (const octet of octets) {
        texte += String.fromCharCode(octet === 0 || octet === 13 || octet === 0x3c ? 0x100 + octet : octet);
    }
    return texte;
}

// Ni « </script » ni « <!-- » ni « <script » dans un script en ligne : le HTML y verrait la fin du
// bloc, ou un commentaire qui change la façon de la trouver.
function sans_fin_de_bloc(code, nom) {
    const vu = /<\/script|<!--|<script/i.exec(code);
    if (vu) {
        throw new Error(`${nom} contient « ${vu[0]} » : il ne peut pas entrer dans la page tel quel`);
    }
    return code;
}

const cible = ["firefox115", "chrome111", "safari16"];
const style = (await esbuild.transform(fs.readFileSync(options.style, "utf8"), {loader: "css", minify: true, target: cible})).code.trim();
const module_du_jeu = sans_fin_de_bloc((await esbuild.transform(fs.readFileSync(options.jeu, "utf8"), {
    loader: "js", minify: true, target: cible, charset: "utf8",
})).code.trim(), options.jeu);
const script = sans_fin_de_bloc((await esbuild.build({
    entryPoints: [options.script], bundle: true, minify: true, format: "esm", target: cible, charset: "utf8",
    write: false, logLevel: "warning",
})).outputFiles[0].text.trim(), options.script);

let html = fs.readFileSync(options.page, "utf8");
const wasm = options.jeu.replace(/\.js$/, ".wasm");
// Les modules que les sources préchargent sont maintenant dans le script de la page.
const prechargements = /(?:<!--[^\n]*-->\n)?(?:<link rel="modulepreload" href="[^"]+">\n)+/g;
html = html.replace(prechargements, "");
html = remplacer(html, '<link rel="stylesheet" href="page.css">',
                 `<style>${style}</style>` +
                 (options.wasm === "precharge" ? '\n<link rel="preload" href="ostrev.wasm" as="fetch" crossorigin>' : ""));
const donnees = options.wasm === "dedans"
    ? `<script type="application/octet-stream" id="ostrev-wasm">${octets_en_texte(fs.readFileSync(wasm))}</script>\n`
    : "";
html = remplacer(html, '<script src="ostrev.js"></script>', `${donnees}<script>${module_du_jeu}</script>`);
html = remplacer(html, '<script type="module" src="page.js"></script>', `<script type="module">${script}</script>`);
html = permettre(html, "script-src", [empreinte(module_du_jeu), empreinte(script)]);
html = permettre(html, "style-src", [empreinte(style)]);

fs.mkdirSync(path.dirname(options.sortie), {recursive: true});
fs.writeFileSync(options.sortie, html);
if (options.wasm !== "dedans") {
    fs.copyFileSync(wasm, path.join(path.dirname(options.sortie), "ostrev.wasm"));
}
