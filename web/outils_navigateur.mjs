// Ce que les tests de la page et le banc partagent : le navigateur, le site servi sur 127.0.0.1,
// la taille de la fenêtre, le bilan d'un test.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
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

// Lance le navigateur sans écran : Firefox ESR par défaut, OSTREV_NAVIGATEUR (et
// OSTREV_NAVIGATEUR_GENRE, « firefox » ou « chrome ») pour un autre. Sans navigateur ni
// puppeteer-core, le programme le dit et s'arrête comme sauté. Chrome ne démarre en root que sans
// son bac à sable : on ne le lui retire qu'en root.
export async function lancer_le_navigateur(profil, preferences_firefox = {}) {
    const executable = process.env.OSTREV_NAVIGATEUR || "/usr/bin/firefox-esr";
    const genre = process.env.OSTREV_NAVIGATEUR_GENRE || (/chrom/i.test(path.basename(executable)) ? "chrome" : "firefox");
    if (!fs.existsSync(executable)) {
        console.log(`navigateur introuvable : ${executable} (OSTREV_NAVIGATEUR pour en donner un) ; test sauté`);
        process.exit(SAUTE);
    }
    let puppeteer;
    try {
        puppeteer = (await import("puppeteer-core")).default;
    } catch {
        console.log("puppeteer-core manque : lancer « npm ci --prefix web » ; test sauté");
        process.exit(SAUTE);
    }
    const navigateur = await puppeteer.launch({
        browser: genre,
        executablePath: executable,
        headless: true,
        userDataDir: profil,
        args: genre === "chrome" && process.getuid?.() === 0 ? ["--no-sandbox"] : [],
        extraPrefsFirefox: preferences_firefox,
    });
    return {navigateur, genre};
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
