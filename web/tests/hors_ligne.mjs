#!/usr/bin/env node
// Le site installable et jouable hors ligne, dans un vrai navigateur sans écran piloté par
// puppeteer-core (WebDriver BiDi), comme le test de la page. Chaque groupe a son propre serveur
// local, donc sa propre origine : rien ne passe d'un groupe à l'autre.
//   hors_ligne       après une première visite, la page rechargée le serveur arrêté joue une partie
//                    jusqu'à sa fin, le même texte qu'en ligne ; le site à la racine de l'hôte et
//                    dans un sous-dossier, et servi compressé ; tout son contenu dans le cache, chaque
//                    fichier avec son seul type, rien demandé hors du dossier ;
//   installation_manquee  un hôte qui change un fichier : l'installation échoue, la barre le dit ;
//   versions         une nouvelle version du site s'installe dans un cache neuf pendant qu'une page
//                    de l'ancienne finit sa partie avec l'ancienne, puis la remplace une fois cette
//                    page fermée, et l'ancien cache est effacé ;
//   manifeste        le manifeste de l'application : adresses relatives, icônes à leur taille ;
//   premiere_visite  ce qu'une première visite, dans un contexte neuf du navigateur, demande au
//                    serveur avant que la première question soit peinte : 150 Ko au plus, chaque
//                    fichier compressé par gzip -9, dans la vue console et dans la vue lecture.
// Ne se vérifie pas ici : l'installation de l'application depuis le menu d'un navigateur de
// téléphone, et l'écran d'accueil qui la lance. Firefox ESR ouvre les service workers aux pages
// de http://127.0.0.1 sans réglage : une adresse locale compte comme sûre.
//
//   node web/tests/hors_ligne.mjs --site build-web/site --modele web/site/service.js
//        --generateur web/service.cmake [--cmake cmake] [--seulement GROUPE,...] [--moteur MOTEUR]
//
// --moteur et OSTREV_NAVIGATEUR comme pour le test de la page. Sans navigateur, le test le dit et
// sort avec 77, ou échoue en intégration continue.
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {parseArgs} from "node:util";
import zlib from "node:zlib";

import {attendre_que, effacer_le_dossier, lancer_le_navigateur, moteur_choisi, nouveau_bilan, regler_la_fenetre,
        reponses_du_parcours as reponses_d_un_parcours, servir_le_site} from "../outils_navigateur.mjs";

const ICI = path.dirname(fileURLToPath(import.meta.url));
const GROUPES = ["hors_ligne", "installation_manquee", "versions", "manifeste", "premiere_visite"];
const BUDGET_GZIP = 150000; // octets
const PARCOURS = "fin14_victoire_seconde_route";

const {values: options} = parseArgs({
    options: {
        site: {type: "string"},
        modele: {type: "string"},
        generateur: {type: "string"},
        cmake: {type: "string", default: "cmake"},
        parcours: {type: "string", default: path.join(ICI, "..", "..", "tests", "parcours")},
        seulement: {type: "string", default: GROUPES.join(",")},
        moteur: {type: "string"},
    },
});
const moteur = moteur_choisi(options.moteur);
if (!options.site || !options.modele || !options.generateur) {
    console.error("usage : hors_ligne.mjs --site DOSSIER --modele service.js --generateur service.cmake [--cmake CMAKE] [--seulement GROUPE,...]");
    process.exit(2);
}
const groupes = options.seulement.split(",");
for (const groupe of groupes) {
    if (!GROUPES.includes(groupe)) {
        console.error(`groupe inconnu : ${groupe} (${GROUPES.join(", ")})`);
        process.exit(2);
    }
}

const {verifier, conclure} = nouveau_bilan();
class GroupeInterrompu extends Error {}

const temporaire = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-hors-ligne-"));
const {navigateur, version, limites} = await lancer_le_navigateur(path.join(temporaire, "profil"), {moteur});
console.log(`moteur ${moteur} : ${version}`);

// --- Le site et son serveur ------------------------------------------------------------------

// La version et la liste des fichiers qu'un service.js construit annonce.
function service_du_site(dossier) {
    const texte = fs.readFileSync(path.join(dossier, "service.js"), "utf8");
    const version = /const VERSION = "([^"]*)"/.exec(texte);
    const liste = /const FICHIERS = \{([^}]*)\}/.exec(texte);
    if (!version || !liste) {
        throw new Error(`${dossier}/service.js : ni VERSION ni FICHIERS`);
    }
    return {version: version[1], fichiers: [...liste[1].matchAll(/"([^"]+)":/g)].map((m) => m[1])};
}

// Une copie du site servie sur 127.0.0.1, dans le dossier `chemin` de l'hôte (« / » ou
// « /jeux/ostrev/ »), et une autre dans chacun des dossiers `autres` ; chaque requête reçue est
// notée, dans l'ordre d'arrivée.
async function heberger(nom, chemin, autres = [], {gzip = false} = {}) {
    const racine = path.join(temporaire, nom);
    const dans = (c) => path.join(racine, ...c.split("/").filter(Boolean));
    const dossier = dans(chemin);
    for (const c of [chemin, ...autres]) {
        fs.cpSync(options.site, dans(c), {recursive: true});
    }
    const {serveur, origine} = await servir_le_site(racine, {gzip});
    const journal = [];
    serveur.on("request", (requete) => journal.push({adresse: requete.url}));
    return {serveur, journal, dossier, adresse: origine + chemin, origine};
}

// Le serveur arrêté pour de bon : ses connexions encore ouvertes aussi, sans quoi le navigateur
// pourrait s'en servir encore. Puis on s'assure que plus rien ne répond.
async function arreter(hote) {
    const arret = new Promise((fini) => hote.serveur.close(fini));
    hote.serveur.closeAllConnections();
    await arret;
    const repond = await fetch(hote.adresse).then(() => true, () => false);
    if (repond) {
        throw new GroupeInterrompu(`le serveur de ${hote.adresse} répond encore après son arrêt`);
    }
}

// --- La page ---------------------------------------------------------------------------------

// Une page neuve, chargée jusqu'à la première question ; ses erreurs et ses requêtes hors de
// l'origine sont notées.
async function ouvrir(adresse, {contexte = navigateur, taille = [1366, 768]} = {}) {
    const page = await contexte.newPage();
    const ecarts = {erreurs: [], hors_origine: []};
    const origine = new URL(adresse).origin;
    page.on("pageerror", (erreur) => ecarts.erreurs.push(String(erreur)));
    page.on("console", (message) => {
        if (message.type() === "error" || message.type() === "warn") {
            ecarts.erreurs.push(message.text());
        }
    });
    page.on("request", (requete) => {
        const vers = requete.url().replace(/^blob:/, "");
        if (!vers.startsWith(origine + "/")) {
            ecarts.hors_origine.push(requete.url());
        }
    });
    await regler_la_fenetre(page, ...taille);
    await charger(page, adresse);
    return {page, ecarts};
}

// La page chargée son témoin allumé (temoin.js) : les attentes viennent de ses évènements.
async function charger(page, adresse) {
    try {
        await page.goto(adresse + "?temoin");
    } catch (erreur) {
        throw new GroupeInterrompu(`${adresse} ne se charge pas : ${String(erreur.message).split("\n")[0]}`);
    }
    await attendre(page, "la première question", () => window.ostrev && window.ostrev.compte("attente") > 0);
}

async function attendre(page, quoi, condition, ...arguments_) {
    try {
        await attendre_que(page, condition, {delai: 20000, intervalle: 20}, ...arguments_);
    } catch (erreur) {
        throw new GroupeInterrompu(`en attendant ${quoi} : ${erreur.message}`);
    }
}

// Une réponse donnée au jeu : tapée là où est le focus, puis Entrée. Le seul endroit à changer pour
// répondre autrement (un champ de texte, des boutons).
async function repondre(page, texte) {
    await page.keyboard.type(texte);
    await page.keyboard.press("Enter");
}

// Ce que la page a montré de la partie, réponses comprises.
async function texte_de_la_partie(page) {
    return page.evaluate(() => window.ostrev.transcription());
}

function reponses_du_parcours(nom) {
    return reponses_d_un_parcours(options.parcours, nom);
}

// Joue les réponses `de` à `a` (exclu) de la partie en cours, chacune une fois sa question là ; à la
// dernière, attend la fin du jeu et rend son code et le texte de la partie.
async function jouer(page, reponses, de = 0, a = reponses.length) {
    for (let k = de; k < a; k++) {
        await attendre(page, `la question ${k + 1}`, (n) => window.ostrev.compte("attente") >= n, k + 1);
        await repondre(page, reponses[k]);
    }
    if (a < reponses.length) {
        return null;
    }
    await attendre(page, "la fin du jeu", () => window.ostrev.etat.finie);
    return {code: await page.evaluate(() => window.ostrev.etat.code), texte: await texte_de_la_partie(page)};
}

// Attend que le service worker de la page soit actif ; rend son inscription telle que la page la voit.
async function service_actif(page) {
    const present = await page.evaluate(() => "serviceWorker" in navigator);
    if (!present) {
        throw new GroupeInterrompu("navigator.serviceWorker n'existe pas dans ce navigateur");
    }
    await attendre(page, "le service worker actif", async () => {
        const inscription = await navigator.serviceWorker.getRegistration();
        return Boolean(inscription && inscription.active && inscription.active.state === "activated");
    });
    return inscription(page);
}

async function inscription(page) {
    return page.evaluate(async () => {
        const i = await navigator.serviceWorker.getRegistration();
        return {
            portee: i && i.scope,
            active: i && i.active && i.active.state,
            en_attente: i && i.waiting && i.waiting.state,
            controlee: Boolean(navigator.serviceWorker.controller),
        };
    });
}

async function caches_de(page) {
    return page.evaluate(async () => (await caches.keys()).sort());
}

// Ce qu'un cache de la page garde : les adresses, et le texte de l'une d'elles.
async function contenu_du_cache(page, nom, adresse = null) {
    return page.evaluate(async (nom, adresse) => {
        const cache = await caches.open(nom);
        const reponse = adresse && await cache.match(adresse);
        return {adresses: (await cache.keys()).map((r) => r.url).sort(), texte: reponse ? await reponse.text() : null};
    }, nom, adresse);
}

function sans_ecart(nom, ecarts) {
    verifier(ecarts.erreurs.length === 0, `${nom} : erreurs dans la page : ${ecarts.erreurs.join(" | ")}`);
    verifier(ecarts.hors_origine.length === 0, `${nom} : requêtes hors de l'origine : ${ecarts.hors_origine.join(" ")}`);
}

// --- Les groupes -----------------------------------------------------------------------------

const reponses = reponses_du_parcours(PARCOURS);

// Une partie jouée en ligne, puis la même le serveur arrêté, à l'adresse du dossier (celle où
// l'application démarre) puis à celle de index.html.
async function hors_ligne() {
    for (const {nom, chemin, gzip} of [{nom: "racine", chemin: "/"}, {nom: "sous_dossier", chemin: "/jeux/ostrev/"},
                                       {nom: "compresse", chemin: "/", gzip: true}]) {
        console.log(`hors ligne, le site ${chemin === "/" ? "à la racine de l'hôte" : "dans " + chemin}${gzip ? ", servi compressé" : ""}`);
        const hote = await heberger(nom, chemin, [], {gzip});
        const {version, fichiers} = service_du_site(hote.dossier);
        const {page, ecarts} = await ouvrir(hote.adresse);
        const en_ligne = await jouer(page, reponses);
        verifier(en_ligne.code === 0, `${nom} : en ligne, main a rendu ${en_ligne.code}`);

        const service = await service_actif(page);
        verifier(service.portee === hote.adresse, `${nom} : le service worker couvre ${service.portee} et non ${hote.adresse}`);
        const cache = `ostrev ${hote.adresse} ${version}`;
        const noms = await caches_de(page);
        verifier(JSON.stringify(noms) === JSON.stringify([cache]), `${nom} : caches ${JSON.stringify(noms)} au lieu de « ${cache} »`);
        // Tout le site est gardé, sauf le service worker, que le navigateur garde lui-même, et les
        // copies compressées d'avance, qui ne sont que d'autres façons d'envoyer un fichier.
        const du_site = fs.readdirSync(hote.dossier).filter((f) => f !== "service.js" && !/\.(br|gz)$/.test(f)).sort();
        verifier(JSON.stringify(fichiers.slice().sort()) === JSON.stringify(du_site),
                 `${nom} : service.js annonce ${fichiers.join(" ")} ; le site a ${du_site.join(" ")}`);
        const {adresses} = await contenu_du_cache(page, cache);
        const attendues = du_site.map((f) => hote.adresse + f).sort();
        verifier(JSON.stringify(adresses) === JSON.stringify(attendues),
                 `${nom} : le cache garde ${adresses.join(" ")} au lieu de ${attendues.join(" ")}`);
        // Chaque fichier gardé avec son type seul : ni la compression ni la longueur de ce que le
        // réseau a transmis, qui ne disent pas vrai du corps gardé.
        const en_tetes = await page.evaluate(async (cache, adresses) => Promise.all(adresses.map(async (a) => {
            const reponse = await (await caches.open(cache)).match(a);
            return [a.split("/").pop(), [...reponse.headers.keys()].sort().join(" "), reponse.headers.get("content-type")];
        })), cache, attendues);
        const de_trop = en_tetes.filter(([, cles, type]) => cles !== "content-type" || !type);
        verifier(de_trop.length === 0, `${nom} : en-têtes gardés ${JSON.stringify(de_trop)}`);
        // La page (qui porte le jeu dans le site construit), et le jeu quand il est à part.
        const la_page_gardee = en_tetes.find(([f]) => f === "index.html");
        verifier(la_page_gardee && /^text\/html/.test(la_page_gardee[2]), `${nom} : index.html gardé en ${la_page_gardee && la_page_gardee[2]}`);
        const wasm = en_tetes.find(([f]) => f === "ostrev.wasm");
        verifier(!du_site.includes("ostrev.wasm") || (wasm && wasm[2] === "application/wasm"),
                 `${nom} : ostrev.wasm gardé en ${wasm && wasm[2]}`);
        const dehors = hote.journal.filter((r) => !r.adresse.startsWith(chemin)).map((r) => r.adresse);
        verifier(dehors.length === 0, `${nom} : demandé hors de ${chemin} : ${dehors.join(" ")}`);
        // La page, qui porte tout le jeu, n'est téléchargée qu'une fois : à son installation, le
        // service worker la reprend dans le cache HTTP du navigateur.
        const la_page = hote.journal.map((r) => new URL(r.adresse, hote.origine).pathname)
            .filter((c) => c === chemin || c === chemin + "index.html");
        verifier(la_page.length === 1, `${nom} : la page demandée ${la_page.length} fois (${la_page.join(" ")}) pour une visite`);

        await arreter(hote);
        for (const adresse of [hote.adresse, hote.adresse + "index.html"]) {
            await charger(page, adresse);
            const vu = await inscription(page);
            verifier(vu.controlee, `${nom} : ${adresse} hors ligne n'est pas servie par le service worker`);
            const hors = await jouer(page, reponses);
            verifier(hors.code === 0, `${nom} : hors ligne, main a rendu ${hors.code}`);
            verifier(hors.texte === en_ligne.texte, `${nom} : ${adresse} hors ligne ne montre pas la partie jouée en ligne`);
        }
        sans_ecart(nom, ecarts);
        await page.close();
    }
}

// Un hôte qui change un fichier du site (ici une icône, comme un hôte qui réécrit ce qu'il sert) : l'installation échoue à chaque visite, rien n'est gardé, et la barre dit au joueur que le
// jeu ne se jouera pas sans réseau.
async function installation_manquee() {
    console.log("un hôte qui change un fichier : l'installation hors ligne manquée, dite dans la barre");
    const hote = await heberger("installation_manquee", "/");
    fs.appendFileSync(path.join(hote.dossier, "icone-512.png"), "changé par l'hôte");
    const {page, ecarts} = await ouvrir(hote.adresse);
    await attendre(page, "la note de la barre", () => !document.getElementById("hors-ligne").hidden);
    const note = await page.evaluate(() => {
        const e = document.getElementById("hors-ligne");
        const b = e.getBoundingClientRect();
        return {texte: e.textContent, titre: e.title, role: e.getAttribute("role"), dans_la_barre: e.parentElement.id, hauteur: b.height,
                etat: document.getElementById("etat").textContent, evenement: window.ostrev.dernier("hors_ligne")};
    });
    verifier(/hors ligne/i.test(note.texte) && /sans réseau/.test(note.titre) && note.role === "status" && note.dans_la_barre === "barre" &&
             note.hauteur > 0 && note.evenement && note.evenement.installe === false,
             `installation manquée : ${JSON.stringify(note)}`);
    verifier(note.etat === "Choisissez 1 ou 2.", `installation manquée : l'état de la barre est devenu « ${note.etat} »`);
    const noms = await caches_de(page);
    verifier(noms.length === 0, `installation manquée : caches ${JSON.stringify(noms)}`);
    sans_ecart("installation manquée", ecarts);
    await page.close();
    hote.serveur.close();
    hote.serveur.closeAllConnections();
}

// Une version B du site : la A, sa page changée d'un commentaire, son service worker
// refait par le générateur de la construction.
function faire_la_version_b(depuis) {
    const dossier = path.join(temporaire, "version_b");
    fs.cpSync(depuis, dossier, {recursive: true});
    fs.appendFileSync(path.join(dossier, "index.html"), "<!-- version B -->\n");
    execFileSync(options.cmake, [`-DSITE=${dossier}`, `-DMODELE=${options.modele}`, "-P", options.generateur], {stdio: "inherit"});
    return dossier;
}

async function versions() {
    console.log("une nouvelle version du site, pendant qu'une page de l'ancienne joue");
    // Une autre copie du site, dans un dossier voisin de la même origine, garde son cache quand
    // celle-ci change de version.
    const hote = await heberger("versions", "/jeux/ostrev/", ["/jeux/autre/"]);
    const a = service_du_site(hote.dossier);
    const cache_a = `ostrev ${hote.adresse} ${a.version}`;
    const cache_voisin = `ostrev ${hote.origine}/jeux/autre/ ${a.version}`;
    // Un onglet à part, hors de l'origine, pour que le navigateur reste ouvert quand les pages du
    // site se ferment.
    const vide = await navigateur.newPage();
    const voisin = await ouvrir(hote.origine + "/jeux/autre/");
    await service_actif(voisin.page);
    await voisin.page.close();

    const premiere = await ouvrir(hote.adresse);
    const reference = await jouer(premiere.page, reponses);
    await service_actif(premiere.page);
    // Une page servie par la version A, une partie commencée.
    const ancienne = await ouvrir(hote.adresse);
    verifier((await inscription(ancienne.page)).controlee, "versions : la seconde visite n'est pas servie par le service worker");
    const moitie = Math.floor(reponses.length / 2);
    await jouer(ancienne.page, reponses, 0, moitie);

    // La version B mise en ligne fichier par fichier, comme chez un hébergeur, et dans le pire
    // ordre : service.js d'abord. Le navigateur la découvre comme à une visite, en relisant
    // service.js ; tant que le reste du site est celui de A, elle ne s'installe pas.
    const dossier_b = faire_la_version_b(hote.dossier);
    const b = service_du_site(dossier_b);
    verifier(b.version !== a.version, `versions : le site changé garde la version ${a.version}`);
    const cache_b = `ostrev ${hote.adresse} ${b.version}`;
    const mettre_a_jour = () => ancienne.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    fs.copyFileSync(path.join(dossier_b, "service.js"), path.join(hote.dossier, "service.js"));
    // L'installation de B à moitié en ligne suivie jusqu'à sa fin : update() peut rendre la main
    // avant qu'elle commence (WebKit), et une mise à jour demandée pendant qu'elle dure trouverait
    // le même service.js que le sien, et ne ferait rien.
    const fin_de_b_a_moitie = await ancienne.page.evaluate(async () => {
        const inscription = await navigator.serviceWorker.getRegistration();
        const trouvee = new Promise((fini) => inscription.addEventListener("updatefound", () => fini(inscription.installing), {once: true}));
        await inscription.update();
        const travailleur = inscription.installing ||
                            await Promise.race([trouvee, new Promise((fini) => setTimeout(() => fini(null), 15000))]);
        if (!travailleur) {
            return "aucune installation";
        }
        await new Promise((fini) => {
            const fin = () => ["installed", "activated", "redundant"].includes(travailleur.state) && fini();
            travailleur.addEventListener("statechange", fin);
            fin();
        });
        return travailleur.state;
    });
    verifier(fin_de_b_a_moitie === "redundant", `versions : l'installation de B à moitié en ligne finit en « ${fin_de_b_a_moitie} »`);
    const a_moitie = await inscription(ancienne.page);
    let noms = await caches_de(ancienne.page);
    verifier(a_moitie.en_attente === null && JSON.stringify(noms) === JSON.stringify([cache_a, cache_voisin].sort()),
             `versions : B installée avec des fichiers de A (${JSON.stringify(a_moitie)}, caches ${JSON.stringify(noms)})`);
    for (const f of fs.readdirSync(dossier_b)) {
        fs.copyFileSync(path.join(dossier_b, f), path.join(hote.dossier, f));
    }
    // Une mise à jour demandée juste après la fin de la précédente peut encore s'y confondre (WebKit
    // finit la tâche de l'installation manquée un peu après l'avoir dite) : redemandée, comme le
    // ferait une autre visite, tant qu'aucune installation ne commence, cinq fois au plus.
    for (let essai = 0; essai < 5; essai++) {
        await mettre_a_jour();
        const commencee = await ancienne.page.evaluate(async () => {
            const inscription = await navigator.serviceWorker.getRegistration();
            for (let attente = 0; attente < 60 && !inscription.installing && !inscription.waiting; attente++) {
                await new Promise((fini) => setTimeout(fini, 50));
            }
            return Boolean(inscription.installing || inscription.waiting);
        });
        if (commencee) {
            break;
        }
        console.log("  (la version B redemandée : la demande précédente n'a rien installé)");
    }
    await attendre(ancienne.page, "la version B installée, qui attend que la page de A se ferme", async () => {
        const inscription = await navigator.serviceWorker.getRegistration();
        return Boolean(inscription.waiting && inscription.waiting.state === "installed");
    });
    noms = await caches_de(ancienne.page);
    verifier(JSON.stringify(noms) === JSON.stringify([cache_a, cache_b, cache_voisin].sort()),
             `versions : pendant l'attente, caches ${JSON.stringify(noms)} au lieu de ceux de A, de B et du dossier voisin`);
    const page_b = await contenu_du_cache(ancienne.page, cache_b, hote.adresse + "index.html");
    verifier(page_b.texte !== null && page_b.texte.includes("version B"), "versions : le cache de B n'a pas la page de B");

    // La page de A reste à A : ses fichiers, et sa partie jusqu'au bout.
    const page_vue = await ancienne.page.evaluate(async () => (await fetch("index.html")).text());
    verifier(!page_vue.includes("version B"), "versions : une page de A reçoit déjà les fichiers de B");
    const finie = await jouer(ancienne.page, reponses, moitie);
    verifier(finie.code === 0 && finie.texte === reference.texte, "versions : la partie de la page de A n'a pas fini comme la même partie jouée avant");
    const pendant = await inscription(ancienne.page);
    verifier(pendant.en_attente === "installed", `versions : la version B n'attend plus (${JSON.stringify(pendant)}) alors qu'une page de A est ouverte`);
    sans_ecart("versions, page de A", ancienne.ecarts);
    sans_ecart("versions, première visite", premiere.ecarts);

    // Les pages de A fermées, B prend la main et efface le cache de A.
    await ancienne.page.close();
    await premiere.page.close();
    const nouvelle = await ouvrir(hote.adresse);
    await attendre(nouvelle.page, "le cache de A effacé", async (cache_a) => !(await caches.keys()).includes(cache_a), cache_a);
    noms = await caches_de(nouvelle.page);
    verifier(JSON.stringify(noms) === JSON.stringify([cache_b, cache_voisin].sort()),
             `versions : après, caches ${JSON.stringify(noms)} au lieu de celui de B et de celui du dossier voisin`);
    await charger(nouvelle.page, hote.adresse);
    const vu = await inscription(nouvelle.page);
    const page_nouvelle = await nouvelle.page.evaluate(async () => (await fetch("index.html")).text());
    verifier(vu.controlee && vu.en_attente === null && page_nouvelle.includes("version B"),
             `versions : la page rouverte n'est pas servie par B (${JSON.stringify(vu)})`);
    sans_ecart("versions, page de B", nouvelle.ecarts);
    await nouvelle.page.close();
    await vide.close();
    hote.serveur.close();
    hote.serveur.closeAllConnections();
}

// La taille d'une image PNG, lue dans son en-tête.
function taille_png(fichier) {
    const octets = fs.readFileSync(fichier);
    return `${octets.readUInt32BE(16)}x${octets.readUInt32BE(20)}`;
}

function manifeste() {
    console.log("le manifeste de l'application");
    const texte = fs.readFileSync(path.join(options.site, "ostrev.webmanifest"), "utf8");
    const m = JSON.parse(texte);
    const relative = (adresse) => typeof adresse === "string" && !/^(\/|[a-z]+:)/i.test(adresse);
    verifier(m.name && m.short_name && m.lang === "fr", "manifeste : nom, nom court ou langue");
    verifier(m.display === "standalone", `manifeste : affichage ${m.display}`);
    verifier(relative(m.start_url) && relative(m.scope), `manifeste : adresses ${m.start_url} et ${m.scope}, non relatives`);
    const tailles = new Set();
    for (const icone of m.icons || []) {
        const fichier = path.join(options.site, icone.src);
        if (verifier(relative(icone.src) && fs.existsSync(fichier), `manifeste : icône ${icone.src} absente ou non relative`)) {
            verifier(taille_png(fichier) === icone.sizes, `manifeste : ${icone.src} fait ${taille_png(fichier)}, annoncée ${icone.sizes}`);
            tailles.add(icone.sizes);
        }
    }
    verifier(tailles.has("192x192") && tailles.has("512x512"), `manifeste : icônes ${[...tailles].join(" ")}, il en faut de 192 et 512 px`);
}

// Ce que le serveur a reçu avant la première question, chaque fichier compressé par gzip -9.
async function premiere_visite() {
    for (const [vue, taille] of [["console", [1366, 768]], ["lecture", [390, 844]]]) {
        const hote = await heberger(`premiere_visite_${vue}`, "/");
        const contexte = await navigateur.createBrowserContext();
        const {page, ecarts} = await ouvrir(hote.adresse, {contexte, taille});
        await attendre(page, "la première question peinte", () => window.ostrev.compte("peinte") > 0);
        // Ce que la page a demandé avant sa première question, sur sa propre horloge (le document,
        // puis chaque ressource commencée avant la première question peinte) : aucune horloge de node
        // n'est comparée à celle de la page. Le serveur doit avoir reçu chacune de ces requêtes
        // (rien ne vient d'un cache) avant celle du service worker, qui ne part qu'à la première
        // question.
        const vues_de_la_page = await page.evaluate(() => {
            const premiere = window.ostrev.premier("peinte").t;
            return [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
                .filter((e) => e.startTime <= premiere).map((e) => e.name);
        });
        const service = hote.journal.findIndex((r) => r.adresse.endsWith("/service.js"));
        const recues = hote.journal.slice(0, service < 0 ? hote.journal.length : service).map((r) => r.adresse);
        const nom_de = (adresse) => decodeURIComponent(new URL(adresse, hote.adresse).pathname).slice(1) || "index.html";
        const noms = [...new Set(vues_de_la_page.map(nom_de))];
        const fichiers = noms.map((nom) => ({nom, gzip: zlib.gzipSync(fs.readFileSync(path.join(hote.dossier, nom)), {level: 9}).length}));
        verifier(vues_de_la_page.length >= 1 && vues_de_la_page.every((a) => recues.some((r) => nom_de(r) === nom_de(a))),
                 `première visite, vue ${vue} : la page a demandé ${vues_de_la_page.join(", ")}, le serveur a reçu ${recues.join(", ")}`);
        const total = fichiers.reduce((somme, f) => somme + f.gzip, 0);
        console.log(`première visite, vue ${vue} : ${total} octets compressés (${fichiers.map((f) => `${f.nom} ${f.gzip}`).join(", ")})`);
        verifier(total <= BUDGET_GZIP, `première visite, vue ${vue} : ${total} octets compressés, plus que ${BUDGET_GZIP}`);
        sans_ecart(`première visite, vue ${vue}`, ecarts);
        await contexte.close();
        hote.serveur.close();
        hote.serveur.closeAllConnections();
    }
}

const TOUS = {hors_ligne, installation_manquee, versions, manifeste, premiere_visite};
for (const groupe of groupes) {
    try {
        await TOUS[groupe]();
    } catch (erreur) {
        if (!(erreur instanceof GroupeInterrompu)) {
            throw erreur;
        }
        verifier(false, `${groupe} : ${erreur.message}`);
    }
}

await navigateur.close();
effacer_le_dossier(temporaire);
for (const limite of limites) {
    console.log(`non vérifié dans ce moteur : ${limite}`);
}
conclure();
