// Ce que les tests de la page et le banc partagent : le navigateur, le site servi sur 127.0.0.1,
// la taille de la fenêtre, le bilan d'un test.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import {pipeline} from "node:stream/promises";
import {fileURLToPath} from "node:url";
import zlib from "node:zlib";

const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};

// Sert le dossier du site sur 127.0.0.1, à un port libre ; rend le serveur et son origine
// (sans « / » final). Rien hors du dossier n'est servi. `gzip` : chaque fichier compressé pour le
// navigateur qui l'accepte, comme le fait un hébergeur.
export async function servir_le_site(dossier, {gzip = false} = {}) {
    const racine = path.resolve(dossier);
    const serveur = http.createServer((requete, reponse) => {
        let chemin = decodeURIComponent(new URL(requete.url, "http://127.0.0.1").pathname);
        if (chemin.endsWith("/")) {
            chemin += "index.html";
        }
        const fichier = path.join(racine, path.normalize(chemin));
        if (!fichier.startsWith(racine + path.sep)) {
            reponse.writeHead(403).end();
            return;
        }
        fs.readFile(fichier, (erreur, contenu) => {
            if (erreur) {
                reponse.writeHead(404).end();
                return;
            }
            const type = TYPES[path.extname(fichier)] || "application/octet-stream";
            if (gzip && /\bgzip\b/.test(requete.headers["accept-encoding"] || "")) {
                const compresse = zlib.gzipSync(contenu);
                reponse.writeHead(200, {"content-type": type, "content-encoding": "gzip", "content-length": compresse.length});
                reponse.end(compresse);
                return;
            }
            reponse.writeHead(200, {"content-type": type});
            reponse.end(contenu);
        });
    });
    await new Promise((pret) => serveur.listen(0, "127.0.0.1", pret));
    return {serveur, origine: `http://127.0.0.1:${serveur.address().port}`};
}

// La taille de la fenêtre de la page. puppeteer envoie avec elle une orientation de l'écran que
// Firefox ESR 140 (celui de Debian 12) ne connaît pas encore : la taille est prise quand même, et
// on le vérifie au lieu de s'arrêter sur ce refus.
export async function regler_la_fenetre(page, largeur, hauteur) {
    try {
        await page.setViewport({width: largeur, height: hauteur});
    } catch (erreur) {
        if (!String(erreur).includes("emulation.setScreenOrientationOverride")) {
            throw erreur;
        }
        // Les deux commandes partent ensemble : la taille peut arriver un peu après le refus.
        let taille = [];
        for (let essai = 0; essai < 40; essai++) {
            taille = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
            if (taille[0] === largeur && taille[1] === hauteur) {
                return;
            }
            await new Promise((fini) => setTimeout(fini, 50));
        }
        throw new Error(`fenêtre de ${taille[0]} sur ${taille[1]} au lieu de ${largeur} sur ${hauteur}`);
    }
}

// Attend qu'une fonction rendue dans la page soit vraie, en la reposant toutes les `intervalle`
// ms. Écrit ici plutôt que par waitForFunction de puppeteer, qui échoue d'emblée dans Firefox
// ESR 140.
export async function attendre_que(page, condition, {delai = 20000, intervalle = 20} = {}, ...arguments_) {
    const fin = Date.now() + delai;
    for (;;) {
        if (await page.evaluate(condition, ...arguments_)) {
            return;
        }
        if (Date.now() > fin) {
            throw new Error(`rien au bout de ${delai} ms`);
        }
        await new Promise((fini) => setTimeout(fini, intervalle));
    }
}

// Le code de sortie d'un test sauté, que CTest compte comme tel (SKIP_RETURN_CODE).
export const SAUTE = 77;

// Vrai en intégration continue (CI défini, comme le fait .ci/run).
export function en_integration_continue() {
    return !["", "0", "false", "no"].includes((process.env.CI || "").trim().toLowerCase());
}

// Un outil manque (le message le nomme) : le test est sauté en le disant, sauf en intégration
// continue, où il échoue, pour qu'aucun test n'y disparaisse sans qu'on le voie.
export function outil_manquant(message) {
    if (en_integration_continue()) {
        console.log(`  ECHEC ${message} : en intégration continue, un test ne se saute pas`);
        console.log("0 passed, 1 failed");
        process.exit(1);
    }
    console.log(`${message} ; test sauté`);
    console.log("0 passed, 0 failed");
    process.exit(SAUTE);
}

// Les trois moteurs des navigateurs : celui de Firefox, celui de Chrome (et d'Android), celui de
// Safari (et de tous les navigateurs de l'iPhone).
export const MOTEURS = ["firefox", "chromium", "webkit"];

// Le moteur demandé par --moteur, Firefox par défaut ; un nom inconnu arrête le programme.
export function moteur_choisi(valeur) {
    const moteur = valeur || "firefox";
    if (!MOTEURS.includes(moteur)) {
        console.error(`moteur inconnu : ${moteur} (${MOTEURS.join(", ")})`);
        process.exit(2);
    }
    return moteur;
}

async function charger_puppeteer() {
    try {
        return (await import("puppeteer-core")).default;
    } catch {
        outil_manquant("puppeteer-core manque : lancer « npm ci --prefix web »");
    }
}

// Chromium vient du paquet npm @sparticuz/chromium, qui le livre compressé par brotli. Il est
// décompressé une fois par version dans un dossier à lui (OSTREV_CHROMIUM_CACHE, par défaut
// ~/.cache/ostrev-chromium), puis repris tel quel : 217 Mo qu'on n'écrit pas à chaque test. Le
// fichier est écrit à côté puis renommé, pour que deux tests lancés ensemble ne lisent jamais un
// Chromium à moitié écrit.
export async function chromium_du_paquet() {
    let module_;
    try {
        module_ = fileURLToPath(import.meta.resolve("@sparticuz/chromium"));
    } catch {
        outil_manquant("le paquet npm @sparticuz/chromium manque : lancer « npm ci --prefix web »");
    }
    const paquet = path.join(path.dirname(module_), "..");
    const {version} = JSON.parse(fs.readFileSync(path.join(paquet, "package.json"), "utf8"));
    const cache = process.env.OSTREV_CHROMIUM_CACHE ||
                  path.join(process.env.XDG_CACHE_HOME || path.join(os.homedir(), ".cache"), "ostrev-chromium");
    const executable = path.join(cache, version, "chromium");
    if (!fs.existsSync(executable)) {
        fs.mkdirSync(path.dirname(executable), {recursive: true});
        const provisoire = `${executable}.${process.pid}`;
        await pipeline(fs.createReadStream(path.join(paquet, "bin", "chromium.br")), zlib.createBrotliDecompress(),
                       fs.createWriteStream(provisoire, {mode: 0o755}));
        fs.renameSync(provisoire, executable);
    }
    return executable;
}

// Les options de Chromium sans écran : les polices sans crénage forcé sur la grille des pixels
// (sinon la largeur des glyphes est arrondie et les 160 colonnes ne tombent plus juste), rien qui
// parte sur le réseau de lui-même, un profil neuf. Sans son bac à sable seulement en root, où il
// refuse de démarrer avec.
// (puppeteer y ajoute --headless, puisque c'est un Chromium sans écran seulement, et le profil.)
function options_de_chromium() {
    return [
        "--disable-gpu", "--no-first-run", "--font-render-hinting=none",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
    ];
}

// Lance le navigateur d'un moteur, sans écran ; rend le navigateur (puppeteer, ou l'adaptateur de
// WebDriver pour WebKit, qui en offre les mêmes opérations), son genre, sa version, et ce que ce
// moteur ne peut pas montrer ici, que le test dit dans son bilan.
//   firefox  : Firefox ESR de Debian (OSTREV_NAVIGATEUR pour un autre exécutable) ;
//   chromium : le Chromium du paquet npm (OSTREV_NAVIGATEUR pour un autre) ; les téléchargements
//              vont dans `telechargements` ;
//   webkit   : WebKitGTK de Debian, par son WebDriver, sous un Xvfb à lui (tests/webkit.mjs).
// Un moteur qui manque : outil_manquant.
export async function lancer_le_navigateur(profil, {moteur = "firefox", preferences_firefox = {}, telechargements = null} = {}) {
    if (moteur === "webkit") {
        const {lancer_webkit} = await import("./tests/webkit.mjs");
        return lancer_webkit(profil, {outil_manquant, telechargements});
    }
    const puppeteer = await charger_puppeteer();
    if (moteur === "chromium") {
        const executable = process.env.OSTREV_NAVIGATEUR || await chromium_du_paquet();
        if (!fs.existsSync(executable)) {
            outil_manquant(`Chromium introuvable : ${executable}`);
        }
        fs.mkdirSync(profil, {recursive: true});
        const navigateur = await puppeteer.launch({
            browser: "chrome",
            executablePath: executable,
            headless: "shell",
            userDataDir: profil,
            args: options_de_chromium(),
            downloadBehavior: telechargements ? {policy: "allow", downloadPath: telechargements} : undefined,
        });
        return {navigateur, genre: "chrome", version: await navigateur.version(),
                limites: ["l'installation de l'application (Chromium sans écran n'en a pas)"]};
    }
    const executable = process.env.OSTREV_NAVIGATEUR || "/usr/bin/firefox-esr";
    if (!fs.existsSync(executable)) {
        outil_manquant(`Firefox introuvable : ${executable} (paquet firefox-esr, ou OSTREV_NAVIGATEUR pour en donner un)`);
    }
    const navigateur = await puppeteer.launch({
        browser: "firefox",
        executablePath: executable,
        headless: true,
        userDataDir: profil,
        extraPrefsFirefox: preferences_firefox,
    });
    return {navigateur, genre: "firefox", version: await navigateur.version(),
            limites: ["l'installation de l'application (Firefox n'en a pas sur un ordinateur)"]};
}

// Efface un dossier de travail du navigateur (son profil, ses téléchargements). Firefox écrit
// encore dans son profil un moment après s'être fermé : on réessaie, et un dossier qui résiste
// reste dans le dossier temporaire, sans faire échouer ce qui a été vérifié.
export function effacer_le_dossier(dossier) {
    try {
        fs.rmSync(dossier, {recursive: true, force: true, maxRetries: 20, retryDelay: 250});
    } catch (erreur) {
        console.log(`dossier laissé : ${dossier} (${erreur.code})`);
    }
}

// Le bilan d'un test : chaque vérification comptée, chaque échec dit aussitôt ; `conclure` écrit
// la ligne « N passed, N failed » et termine le programme, en échec s'il en a vu un.
export function nouveau_bilan() {
    const echecs = [];
    let verifications = 0;
    function verifier(condition, message) {
        verifications += 1;
        if (!condition) {
            echecs.push(message);
            console.log("  ECHEC " + message);
        }
        return condition;
    }
    function conclure() {
        console.log(`${verifications - echecs.length} passed, ${echecs.length} failed`);
        process.exit(echecs.length === 0 ? 0 : 1);
    }
    return {verifier, conclure};
}

// Les réponses d'un parcours des tests du jeu (DOSSIER/NOM.entree), une par ligne, en latin-1 comme
// les octets du jeu ; la première ligne, qui le décrit quand elle commence par « # », en est ôtée.
export function reponses_du_parcours(dossier, nom) {
    let contenu = fs.readFileSync(path.join(dossier, nom + ".entree"));
    if (contenu[0] === 0x23) {
        const fin = contenu.indexOf(0x0a);
        contenu = fin < 0 ? Buffer.alloc(0) : contenu.subarray(fin + 1);
    }
    const lignes = contenu.toString("latin1").split("\n");
    if (lignes[lignes.length - 1] === "") {
        lignes.pop();
    }
    return lignes;
}
