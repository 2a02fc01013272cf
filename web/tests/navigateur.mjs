#!/usr/bin/env node
// La page d'Ostrev dans un vrai navigateur sans écran, piloté par puppeteer-core (WebDriver BiDi).
//
// Le site est servi par un petit serveur local (127.0.0.1, port au hasard, arrêté à la fin). Ce que
// la page doit montrer vient du jeu lui-même : le module WebAssembly (ostrev.js, à côté de
// ostrev-node) est joué ici sous node avec les mêmes réponses, ce qui donne ses octets, le point où
// il attend chaque réponse et les marques de ses images ; pour un parcours, ses octets sont d'abord
// comparés à la sortie attendue du jeu natif (tests/parcours/NOM.sortie).
//
// Vérifiés : les lignes montrées, dans les deux vues, égales aux octets du jeu et à l'écho des
// réponses ; sur sept tailles d'écran, la vue prise, rien qui déborde en largeur, le texte de la
// lecture à 16 px au moins et replié aux mots, les retraits gardés, chaque image entière dans la
// largeur (réduite juste ce qu'il faut, ou à sa taille), la barre sur une ligne, des cibles de
// 44 px ; une victoire au toucher seul (boutons et champ) et une au clavier seul ; une rotation et
// un passage d'une vue à l'autre en cours de partie sans perdre de ligne, et le choix du joueur
// qui tient ; ce que reçoivent les lecteurs d'écran après chaque réponse, et ce qu'ils parcourent
// (aucune ligne muette, chaque image par son nom) ; Effacement, Ctrl+D, un collage (dans le champ ou
// hors de lui), l'encodage de ce qui est tapé, Rejouer, l'enregistrement de la partie, la console
// qui tient dans la fenêtre, aucune erreur dans la page et aucune requête hors de son origine ; la
// place du lecteur gardée à chaque changement de largeur ; un démarrage manqué puis Rejouer ; une
// image qui commence sur une ligne commencée ; cinq parties de suite, dont le récit ne garde que les
// dernières ; la vue prise avant le premier affichage, et rien qui bouge au chargement (mesuré dans
// Chromium seul). Le détail de la ligne tapée (Entrée, CRLF,
// Effacement, Ctrl+D, collages, paires de substitution) et du codage des 256 octets est vérifié sous
// node (tests/unites_ligne.mjs, tests/unites_codage.mjs) ; ici, leur passage par la page.
// La page est ouverte son témoin allumé (?temoin, site/temoin.js) : le test attend ses évènements.
//
//   node web/tests/navigateur.mjs --site build-web/site --jeu build-web/ostrev-node [--captures DOSSIER]
//        [--seulement GROUPE,...] [--moteur firefox|chromium|webkit]
//
// --captures : les images de la page (page.png à 1366 x 768, page-telephone.png à 390 x 844,
// page-tablette.png à 768 x 1024), celles de docs/.
// --moteur : le moteur du navigateur (Firefox par défaut ; outils_navigateur.mjs dit d'où vient
// chacun) ; OSTREV_NAVIGATEUR : un autre exécutable de Firefox ou de Chromium. Sans navigateur, le
// test le dit et sort avec 77, ou échoue en intégration continue.
// --seulement : quelques groupes de cas (ESSAIS, à la fin), par exemple --seulement place_gardee.
import fs from "node:fs";
import {createRequire} from "node:module";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {parseArgs} from "node:util";

import {attendre_que, effacer_le_dossier, lancer_le_navigateur, moteur_choisi, nouveau_bilan, regler_la_fenetre,
        reponses_du_parcours as reponses_d_un_parcours, servir_le_site} from "../outils_navigateur.mjs";

const ICI = path.dirname(fileURLToPath(import.meta.url));

const {values: options} = parseArgs({
    options: {
        site: {type: "string"},
        jeu: {type: "string"},
        parcours: {type: "string", default: path.join(ICI, "..", "..", "tests", "parcours")},
        captures: {type: "string"},
        moteur: {type: "string"},
        seulement: {type: "string"}, // des groupes de cas, séparés par des virgules (voir ESSAIS)
    },
});
const moteur = moteur_choisi(options.moteur);
if (!options.site || !options.jeu) {
    console.error("usage : navigateur.mjs --site DOSSIER --jeu ostrev-node [--parcours DOSSIER] [--captures DOSSIER]");
    process.exit(2);
}


// --- Ce que le jeu écrit ---------------------------------------------------------------------

// Windows-1252, décodé ici : le TextDecoder de node 20 lit « windows-1252 » comme du latin-1 et
// ferait de 0x9C (œ) un caractère de commande. Les cinq octets que la page de codes n'attribue pas
// restent, comme dans les navigateurs, le caractère de commande du même numéro.
const DE_0x80_A_0x9F = "\u20ac\u0081\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u008d\u017d\u008f" +
                       "\u0090\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u009d\u017e\u0178";
function decoder(octets) {
    let texte = "";
    for (const octet of octets) {
        texte += octet >= 0x80 && octet < 0xa0 ? DE_0x80_A_0x9F[octet - 0x80] : String.fromCharCode(octet);
    }
    return texte;
}

function reponses_du_parcours(nom) {
    return reponses_d_un_parcours(options.parcours, nom);
}

// Le jeu en WebAssembly joué ici, une réponse à chaque demande, comme dans la page : ses octets,
// la position et le genre de chaque lecture, les marques de ses images (positions dans les octets).
process.setMaxListeners(0); // chaque instance du module écoute le processus
const module_js = path.join(path.dirname(path.resolve(options.jeu)), "ostrev.js");
const creerOstrev = createRequire(import.meta.url)(module_js);
const wasm = fs.readFileSync(module_js.replace(/\.js$/, ".wasm"));
async function jouer_sous_node(reponses) {
    const a_donner = reponses.slice();
    const morceaux = [];
    let taille = 0;
    const lectures = [];
    const marques = [];
    const instance = await creerOstrev({
        wasmBinary: wasm,
        lireOctets: (attente) => {
            lectures.push({position: taille, attente});
            // Une réponse {brute} part telle quelle (une ligne envoyée par Ctrl+D), sans fin de ligne.
            const reponse = a_donner.shift();
            const texte = reponse === undefined ? null : typeof reponse === "object" ? reponse.brute : reponse + "\n";
            return Promise.resolve(texte === null ? null : Buffer.from(texte, "latin1"));
        },
        ecrireOctets: (octets, marques_de_l_envoi) => {
            for (const marque of marques_de_l_envoi) {
                marques.push({...marque, position: taille + marque.position});
            }
            morceaux.push(Buffer.from(octets));
            taille += octets.length;
        },
        print: () => {},
        printErr: (texte) => process.stderr.write(texte + "\n"),
    });
    await instance.ccall("main", "number", [], [], {async: true});
    return {sortie: Buffer.concat(morceaux), lectures, marques};
}

// Ce que la page doit montrer quand chaque réponse est donnée à sa question : les octets du jeu,
// l'écho de chaque réponse (`echos`, les réponses elles-mêmes par défaut) là où le jeu l'attendait.
// `jusqu_a` : l'écran quand le jeu attend sa réponse numéro jusqu_a + 1.
function ecran_de(jeu, echos, jusqu_a = Infinity) {
    if (jusqu_a >= jeu.lectures.length) {
        jusqu_a = Infinity;
    }
    let texte = "";
    let deja = 0;
    jeu.lectures.forEach(({position}, k) => {
        if (k <= jusqu_a) {
            texte += decoder(jeu.sortie.subarray(deja, position)) + (k < jusqu_a && k < echos.length ? echos[k] + "\n" : "");
            deja = position;
        }
    });
    return jusqu_a === Infinity ? texte + decoder(jeu.sortie.subarray(deja)) : texte;
}

// Ce qu'en reçoit un lecteur d'écran : chaque image remplacée par son nom, les lignes vides ôtées.
// À une même position, la fin d'une image vient avant la lecture, le début d'une image après.
function pour_le_lecteur(jeu, echos, noms, jusqu_a = Infinity) {
    if (jusqu_a >= jeu.lectures.length) {
        jusqu_a = Infinity;
    }
    let texte = "";
    let deja = 0;
    let dans_image = false;
    const rang = (e) => (e.marque ? (e.marque.genre === "fin" ? 0 : 2) : 1);
    const evenements = [
        ...jeu.lectures.map(({position}, k) => ({position, echo: k})),
        ...jeu.marques.map((m) => ({position: m.position, marque: m})),
    ].sort((a, b) => a.position - b.position || rang(a) - rang(b));
    for (const e of evenements) {
        if (!dans_image) {
            texte += decoder(jeu.sortie.subarray(deja, e.position));
        }
        deja = e.position;
        if (e.marque) {
            dans_image = e.marque.genre === "debut";
            if (dans_image) {
                texte += "\nImage : " + noms[e.marque.image] + "\n";
            }
        } else if (e.echo === jusqu_a) {
            break;
        } else if (e.echo < echos.length) {
            texte += echos[e.echo] + "\n";
        }
    }
    if (jusqu_a === Infinity) {
        texte += decoder(jeu.sortie.subarray(deja));
    }
    return texte.split("\n").map((l) => l.replace(/\s+/g, " ").trim()).filter((l) => l !== "");
}

// Le texte tel qu'une console de 160 colonnes le montre : tabulations aux multiples de 8, blancs de
// fin de ligne et lignes vides de la fin retirés.
function en_lignes(texte) {
    const lignes = texte.split("\n").map((ligne) => {
        let vue = "";
        for (const c of ligne) {
            vue += c === "\t" ? " ".repeat(8 - (vue.length % 8)) : c;
        }
        return vue.replace(/ +$/, "");
    });
    while (lignes.length > 0 && lignes[lignes.length - 1] === "") {
        lignes.pop();
    }
    return lignes;
}

function premiere_difference(attendu, obtenu) {
    for (let i = 0; i < Math.max(attendu.length, obtenu.length); i++) {
        if (attendu[i] !== obtenu[i]) {
            return `ligne ${i + 1}\n    attendu : ${JSON.stringify(attendu[i])}\n    obtenu  : ${JSON.stringify(obtenu[i])}`;
        }
    }
    return null;
}

// Joue un parcours sous node et vérifie ses octets contre ceux du jeu natif.
async function jeu_du_parcours(nom, reponses = reponses_du_parcours(nom)) {
    const jeu = await jouer_sous_node(reponses);
    const natif = fs.readFileSync(path.join(options.parcours, nom + ".sortie"));
    if (!jeu.sortie.equals(natif)) {
        throw new Error(`${nom} : le jeu en WebAssembly et le jeu natif divergent`);
    }
    return jeu;
}

// --- Le serveur local et le navigateur -------------------------------------------------------

const {serveur, origine} = await servir_le_site(options.site);

const telechargements = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-telechargements-"));
const profil = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-profil-"));
const {navigateur, version, limites} = await lancer_le_navigateur(profil, {moteur, telechargements, preferences_firefox: {
    "browser.download.folderList": 2,
    "browser.download.dir": telechargements,
    "browser.download.useDownloadDir": true,
    "browser.download.always_ask_before_handling_new_types": false,
    "browser.download.start_downloads_in_tmp_dir": false,
    "browser.helperApps.neverAsk.saveToDisk": "text/plain",
}});
console.log(`moteur ${moteur} : ${version}`);

const {verifier, conclure} = nouveau_bilan();

async function ouvrir(largeur, hauteur, {site = origine, question = true} = {}) {
    const page = await navigateur.newPage();
    const ecarts = {erreurs: [], hors_origine: []};
    page.on("pageerror", (erreur) => ecarts.erreurs.push(String(erreur)));
    page.on("console", (message) => {
        if (message.type() === "error") {
            ecarts.erreurs.push(message.text());
        }
    });
    page.on("request", (requete) => {
        const adresse = requete.url();
        const sans_blob = adresse.startsWith("blob:") ? adresse.slice(5) : adresse;
        if (!sans_blob.startsWith(origine + "/")) {
            ecarts.hors_origine.push(adresse);
        }
    });
    // Ce que la politique de sécurité du contenu refuse (un style en ligne, un script d'ailleurs)
    // est une erreur de la page.
    await page.evaluateOnNewDocument(() => {
        window.refus_de_la_politique = [];
        document.addEventListener("securitypolicyviolation", (e) => {
            window.refus_de_la_politique.push(`${e.violatedDirective} ${e.blockedURI}`);
        });
    });
    await regler_la_fenetre(page, largeur, hauteur);
    // Le témoin de la page allumé (temoin.js) : ce qu'on y attend vient de ses évènements.
    await page.goto(site + "/?temoin");
    if (!question) {
        return {page, ecarts};
    }
    await attendre_la_question(page, 0);
    await attendre(page, "la première question peinte", () => window.ostrev.compte("peinte") > 0);
    const chargement = await page.evaluate(() => window.ostrev.premier("peinte").t);
    return {page, ecarts, chargement};
}

async function fin_du_cas(nom, ecarts, page) {
    const refus = await page.evaluate(() => window.refus_de_la_politique);
    verifier(Array.isArray(refus) && refus.length === 0, `${nom} : refusé par la politique de sécurité : ${refus}`);
    verifier(ecarts.erreurs.length === 0, `${nom} : erreurs dans la page : ${ecarts.erreurs.join(" | ")}`);
    verifier(ecarts.hors_origine.length === 0, `${nom} : requêtes hors de l'origine : ${ecarts.hors_origine.join(" ")}`);
}

// Attend qu'une condition soit vraie dans la page ; sinon, le cas s'arrête là, en échec, avec
// l'état de la page.
class CasInterrompu extends Error {}
async function attendre(page, quoi, condition, ...arguments_) {
    try {
        await attendre_que(page, condition, {delai: 20000, intervalle: 20}, ...arguments_);
    } catch (erreur) {
        const etat = await page.evaluate(() => JSON.stringify({
            etat: window.ostrev && window.ostrev.etat,
            genres: window.ostrev && window.ostrev.evenements().filter((e) => e.quoi === "attente").map((e) => e.genre),
            focus: document.activeElement && (document.activeElement.id || document.activeElement.tagName),
            etat: document.getElementById("etat").textContent,
        })).catch(() => "?");
        throw new CasInterrompu(`en attendant ${quoi} : ${erreur.message} ; ${etat}`);
    }
}

// Attend que le jeu attende le joueur après n envois (tous pris), ou qu'il ait fini.
async function attendre_la_question(page, n) {
    await attendre(page, `la question ${n + 1}`,
                   (n) => window.ostrev && ((window.ostrev.etat.attend !== null && window.ostrev.compte("envoi") >= n &&
                                             window.ostrev.compte("attente") > n) || window.ostrev.etat.finie), n);
}

// Change la taille de la fenêtre, puis attend la mise en page qui la suit : un évènement du témoin
// venu après le changement, à la largeur nouvelle de l'écran.
async function changer_de_taille(page, largeur, hauteur) {
    const avant = await page.evaluate(() => window.ostrev.compte("mise_en_page"));
    await regler_la_fenetre(page, largeur, hauteur);
    await attendre(page, `la mise en page à ${largeur} x ${hauteur}`, (avant) => {
        const derniere = window.ostrev.dernier("mise_en_page");
        return window.ostrev.compte("mise_en_page") > avant && derniere.largeur === document.getElementById("ecran").clientWidth;
    }, avant);
}

// Les lignes montrées, telles quelles ; et ce que le récit donne aux lecteurs d'écran : tout sauf
// ce qui leur est caché, chaque élément de bloc une ligne.
async function lignes_montrees(page) {
    // Une ligne .suite continue la précédente, que le début d'une image a coupée.
    return page.evaluate(() => Array.from(document.querySelectorAll("#journal .l"),
                                          (l, i) => (i > 0 && !l.classList.contains("suite") ? "\n" : "") + l.textContent).join(""));
}
async function texte_pour_le_lecteur(page) {
    return page.evaluate(() => {
        const lignes = [];
        const parcourir = (noeud) => {
            for (const enfant of noeud.childNodes) {
                if (enfant.nodeType === Node.TEXT_NODE) {
                    lignes[lignes.length - 1] += enfant.data;
                } else if (enfant.nodeType === Node.ELEMENT_NODE && enfant.getAttribute("aria-hidden") !== "true" &&
                           getComputedStyle(enfant).display !== "none") {
                    const bloc = getComputedStyle(enfant).display !== "inline";
                    if (bloc) {
                        lignes.push("");
                    }
                    parcourir(enfant);
                    if (bloc) {
                        lignes.push("");
                    }
                }
            }
        };
        lignes.push("");
        parcourir(document.getElementById("journal"));
        return lignes.map((l) => l.replace(/\s+/g, " ").trim()).filter((l) => l !== "");
    });
}

async function comparer_les_lignes(page, nom, attendu, quand = "") {
    const difference = premiere_difference(en_lignes(attendu), en_lignes(await lignes_montrees(page)));
    verifier(difference === null, `${nom} : les lignes montrées diffèrent du jeu${quand}, ${difference}`);
}

// --- Les gestes du joueur --------------------------------------------------------------------

async function taper(page, touches) {
    for (const touche of touches) {
        if (["Backspace", "Enter", "Tab"].includes(touche)) {
            await page.keyboard.press(touche);
        } else if (touche === "Maj+Tab") {
            await page.keyboard.down("Shift");
            await page.keyboard.press("Tab");
            await page.keyboard.up("Shift");
        } else if (touche === "Ctrl+D") {
            await page.keyboard.down("Control");
            await page.keyboard.press("d");
            await page.keyboard.up("Control");
        } else {
            await page.keyboard.type(touche);
        }
    }
}

// Un toucher au centre de l'élément (de vrais évènements tactiles : Firefox les reçoit, même s'il
// ne se dit pas tactile), l'élément amené d'abord à l'écran comme le ferait le doigt du joueur, et
// touché une fois l'écran repeint : Firefox situe un toucher d'après ce qu'il a affiché, et un
// toucher donné avant que le défilement soit peint tomberait à côté.
async function toucher(page, selecteur) {
    const centre = await page.evaluate(async (selecteur) => {
        const element = document.querySelector(selecteur);
        if (!element || element.hidden || element.getClientRects().length === 0) {
            return null;
        }
        element.scrollIntoView({block: "nearest"});
        await new Promise((peint) => requestAnimationFrame(() => requestAnimationFrame(peint)));
        const boite = element.getBoundingClientRect();
        return [boite.left + boite.width / 2, boite.top + boite.height / 2];
    }, selecteur);
    if (centre === null) {
        throw new CasInterrompu(`${selecteur} n'est pas à l'écran`);
    }
    await tapoter(page, centre[0], centre[1]);
}

// Le doigt posé puis levé, d'un seul envoi au navigateur. Le tap de puppeteer fait de chacun une
// commande, et Firefox ne tient pour un toucher qu'un doigt levé dans les 300 ms environ (au-delà,
// un appui long : ni mousedown, ni clic) ; sur une machine chargée, l'aller-retour entre les deux
// commandes les dépasse, et le toucher se perd. Chromium fait un clic d'un toucher de toute durée ;
// pour WebKitGTK, webkit.mjs envoie déjà le geste d'un coup.
async function tapoter(page, x, y) {
    if (moteur !== "firefox") {
        await page.touchscreen.tap(x, y);
        return;
    }
    await page.mainFrame().browsingContext.performActions([{
        type: "pointer", id: "doigt", parameters: {pointerType: "touch"},
        actions: [
            {type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport"},
            {type: "pointerDown", button: 0},
            {type: "pointerUp", button: 0},
        ],
    }]);
}

// Répond au toucher : un bouton pour 1 ou 2 à une question numérotée, Continuer à une pause, et
// sinon le champ touché, le mot tapé au clavier de l'écran, puis Envoyer.
async function repondre_au_toucher(page, reponse) {
    const attente = await page.evaluate(() => window.ostrev.etat.attend);
    if (attente === "nombre" && (reponse === "1" || reponse === "2")) {
        await toucher(page, `#choix${reponse}`);
    } else if (attente === "pause" && reponse === "1") {
        await toucher(page, "#continuer");
    } else {
        await toucher(page, "#saisie");
        await page.keyboard.type(reponse);
        await toucher(page, "#envoyer");
    }
}

// Un vrai collage, par Ctrl+C puis Ctrl+V : le texte mis au presse-papiers tel quel (fins de ligne
// de Windows comprises) par une zone de texte passagère, puis collé dans `cible` (le champ, un
// bouton), ou la page elle-même (null : le focus nulle part).
async function coller(page, texte, cible = "#saisie") {
    await page.evaluate((texte) => {
        const zone = document.createElement("textarea");
        zone.id = "presse-papiers";
        zone.value = "?";
        document.body.append(zone);
        zone.addEventListener("copy", (evenement) => {
            evenement.clipboardData.setData("text/plain", texte);
            evenement.preventDefault();
        });
        zone.focus();
        zone.select();
    }, texte);
    await page.keyboard.down("Control");
    await page.keyboard.press("c");
    await page.keyboard.up("Control");
    await page.evaluate((cible) => {
        document.getElementById("presse-papiers").remove();
        if (cible) {
            document.querySelector(cible).focus();
        } else {
            document.activeElement.blur();
        }
    }, cible);
    await page.keyboard.down("Control");
    await page.keyboard.press("v");
    await page.keyboard.up("Control");
}

async function attendre_le_fichier(dossier, delai) {
    const limite = Date.now() + delai;
    while (Date.now() < limite) {
        const noms = fs.readdirSync(dossier).filter((n) => !n.endsWith(".part") && !n.endsWith(".crdownload"));
        if (noms.length > 0) {
            const chemin = path.join(dossier, noms[0]);
            const taille = fs.statSync(chemin).size;
            await new Promise((r) => setTimeout(r, 200));
            if (fs.statSync(chemin).size === taille && taille > 0) {
                return chemin;
            }
        }
        await new Promise((r) => setTimeout(r, 100));
    }
    return null;
}

// --- La mise en page, mesurée --------------------------------------------------------------

// Tout ce que la table vérifie d'une mise en page, mesuré dans la page.
async function mesurer(page) {
    return page.evaluate(() => {
        const ecran = document.getElementById("ecran");
        const boite = ecran.getBoundingClientRect();
        const gauche = boite.left;
        const droite = boite.left + ecran.clientWidth;
        const visible = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
        const m = {
            vue: window.ostrev.etat.vue,
            largeur: innerWidth,
            hauteur: innerHeight,
            defile_page: document.documentElement.scrollWidth - innerWidth,
            defile_ecran: ecran.scrollWidth - ecran.clientWidth,
            ecran_bas: boite.bottom,
            defauts: [],
        };
        const defaut = (texte) => {
            if (m.defauts.length < 8) {
                m.defauts.push(texte);
            }
        };

        // La barre : tous ses éléments sur une même ligne.
        const dans_la_barre = Array.from(document.getElementById("barre").children).filter(visible)
            .map((e) => e.getBoundingClientRect());
        const barre = document.getElementById("barre").getBoundingClientRect();
        m.barre_une_ligne = Math.max(...dans_la_barre.map((b) => b.top)) < Math.min(...dans_la_barre.map((b) => b.bottom)) &&
                            dans_la_barre.every((b) => b.left >= barre.left && b.right <= barre.right + 0.5);
        m.barre_hauteur = document.getElementById("barre").getBoundingClientRect().height;

        // Les cibles du doigt : boutons et champ montrés.
        m.cibles = Array.from(document.querySelectorAll("button, input")).filter(visible).map((e) => {
            const b = e.getBoundingClientRect();
            return {id: e.id, largeur: Math.round(b.width), hauteur: Math.round(b.height)};
        });

        // Le texte : sa taille, ses mots entiers, ses retraits et ses lignes vides.
        const lignes = Array.from(document.querySelectorAll("#journal .l")).filter((l) => !l.closest(".art"));
        m.police_min = Math.min(...lignes.map((l) => parseFloat(getComputedStyle(l).fontSize)));
        const intervalle = document.createRange();
        let hauteur_de_ligne = 0;
        for (const l of lignes) {
            const style = getComputedStyle(l);
            hauteur_de_ligne = parseFloat(style.lineHeight) || 1.2 * parseFloat(style.fontSize);
            const b = l.getBoundingClientRect();
            if (l.textContent.trim() === "") {
                if (b.height < 0.8 * hauteur_de_ligne) {
                    defaut(`ligne vide de ${b.height} px`);
                }
                continue;
            }
            if (b.left < gauche - 0.5 || b.right > droite + 0.5 || l.scrollWidth > l.clientWidth + 1) {
                defaut(`ligne hors de la largeur : ${JSON.stringify(l.textContent.slice(0, 40))}`);
            }
            // Le texte de la ligne, hors retrait : chacun de ses mots sur une seule ligne de l'écran,
            // et toutes ses lignes de l'écran commencées au même bord.
            const noeuds = Array.from(l.childNodes).filter((n) => !(n.nodeType === Node.ELEMENT_NODE && n.classList.contains("retrait")));
            for (const noeud of noeuds) {
                const texte = noeud.nodeType === Node.TEXT_NODE ? noeud : noeud.firstChild;
                if (!texte || texte.nodeType !== Node.TEXT_NODE) {
                    continue;
                }
                for (const mot of texte.data.matchAll(/\S+/g)) {
                    intervalle.setStart(texte, mot.index);
                    intervalle.setEnd(texte, mot.index + mot[0].length);
                    const morceaux = Array.from(intervalle.getClientRects()).filter((r) => r.width > 0);
                    if (morceaux.length > 1 && m.vue === "lecture") {
                        defaut(`mot coupé : ${mot[0]}`);
                    }
                }
            }
            if (l.querySelector(".retrait") && m.vue === "lecture") {
                intervalle.selectNodeContents(l);
                const debuts = new Map();
                for (const r of intervalle.getClientRects()) {
                    if (r.width > 0 && !debuts.has(Math.round(r.top))) {
                        debuts.set(Math.round(r.top), r.left);
                    }
                }
                const bords_des_lignes = [...debuts.values()];
                if (Math.min(...bords_des_lignes) <= b.left + 4 || Math.max(...bords_des_lignes) - Math.min(...bords_des_lignes) > 1) {
                    defaut(`retrait perdu : ${JSON.stringify(l.textContent.slice(0, 40))} (${bords_des_lignes.join(", ")} pour ${b.left})`);
                }
            }
        }

        // Les images : entières dans la largeur, jamais repliées, réduites juste ce qu'il faut.
        m.images = Array.from(document.querySelectorAll("#journal .image")).map((bloc) => {
            const art = bloc.querySelector(".art");
            const b = art.getBoundingClientRect();
            const lignes_art = Array.from(art.children);
            const repliee = lignes_art.some((l) => l.getClientRects().length !== 1 ||
                                           l.getBoundingClientRect().height > 1.5 * parseFloat(getComputedStyle(art).fontSize) * 1.2);
            const coupee = lignes_art.some((l) => l.scrollWidth > l.clientWidth + 1);
            return {
                nom: bloc.dataset.image, gauche: b.left - gauche, droite: droite - b.right, largeur: b.width,
                place: document.getElementById("journal").clientWidth, police: parseFloat(getComputedStyle(art).fontSize),
                transformee: getComputedStyle(art).transform !== "none",
                repliee, coupee,
                cachee: art.getAttribute("aria-hidden") === "true",
                alt: (bloc.querySelector(".alt") || {}).textContent || "",
            };
        });
        if (m.vue === "console") {
            const journal = document.getElementById("journal").getBoundingClientRect();
            Object.assign(m, {
                police_console: parseFloat(getComputedStyle(ecran).fontSize),
                console_gauche: journal.left, console_droite: journal.right,
                titre_entier: ecran.scrollHeight <= ecran.clientHeight,
            });
        }
        return m;
    });
}

// Les règles de la table sur une mesure.
function juger(nom, m, {premiere_question}) {
    verifier(m.defile_page <= 0 && m.defile_ecran <= 0,
             `${nom} : la page défile en largeur (page de ${m.defile_page} px, récit de ${m.defile_ecran} px de trop)`);
    verifier(m.barre_une_ligne && m.barre_hauteur <= 60, `${nom} : la barre ne tient pas sur une ligne, ou en sort (${m.barre_hauteur} px)`);
    verifier(Math.abs(m.ecran_bas - m.hauteur) <= 1, `${nom} : le récit ne descend pas au bas de la fenêtre (${m.ecran_bas} px)`);
    verifier(m.defauts.length === 0, `${nom} : ${m.defauts.join(" ; ")}`);
    for (const image of m.images) {
        const dit = `${nom} : l'image « ${image.nom} »`;
        verifier(image.gauche >= -0.5 && image.droite >= -0.5, `${dit} sort de la largeur (${JSON.stringify(image)})`);
        verifier(!image.repliee && !image.coupee, `${dit} est repliée ou coupée`);
        verifier(image.cachee && /^Image : \S/.test(image.alt), `${dit} n'a pas son nom pour les lecteurs d'écran, ou son dessin n'est pas caché`);
        if (m.vue === "lecture") {
            // Réduite, elle remplit la place ; sinon elle garde sa taille de 16 px, sans grossir.
            verifier(image.police === 16 ? !image.transformee : image.police < 16 && image.largeur >= 0.9 * image.place,
                     `${dit} n'est pas à sa taille, ou réduite plus qu'il ne faut (${JSON.stringify(image)})`);
        }
    }
    if (m.vue === "lecture") {
        verifier(m.police_min >= 16, `${nom} : texte de ${m.police_min} px dans la vue de lecture`);
        const petites = m.cibles.filter((c) => c.largeur < 44 || c.hauteur < 44);
        verifier(petites.length === 0, `${nom} : cibles de moins de 44 px : ${JSON.stringify(petites)}`);
    } else {
        const cellule = (m.console_droite - m.console_gauche) / 160;
        verifier(m.police_console >= 12, `${nom} : console à ${m.police_console} px`);
        // Les tailles de police vont par crans : à un cran près (3 %), et la marge partagée.
        verifier(m.console_droite - m.console_gauche >= 0.97 * m.largeur && m.console_droite <= m.largeur &&
                 Math.abs(m.console_gauche - (m.largeur - m.console_droite)) <= cellule + 16,
                 `${nom} : les 160 colonnes ne remplissent pas la largeur (de ${m.console_gauche} à ${m.console_droite} px sur ${m.largeur})`);
        if (premiere_question) {
            verifier(m.titre_entier, `${nom} : l'écran du titre ne tient pas entier dans la fenêtre`);
        }
    }
}

// --- La table des tailles d'écran --------------------------------------------------------------

// Une séance qui montre les treize images : la charge au temple et sa mort, Rejouer ; la victoire
// par la prison, Rejouer ; la seconde route, ses mauvaises directions et la mort aux archers.
const SEANCE = [
    ...reponses_du_parcours("fin03_charge_temple").slice(0, -1), "1",
    ...reponses_du_parcours("fin08_victoire_prison").slice(0, -1), "1",
    ...reponses_du_parcours("fin11_chariot_ignore"),
];
const jeu_de_la_seance = await jouer_sous_node(SEANCE);
const noms_vus = new Set(jeu_de_la_seance.marques.map((m) => m.image));

const TAILLES = [
    {taille: [360, 640], vue: "lecture", geste: "toucher"},
    {taille: [390, 844], vue: "lecture", geste: "toucher", capture: "page-telephone.png", capture_en_bas: true},
    {taille: [844, 390], vue: "lecture", geste: "toucher"},
    {taille: [768, 1024], vue: "lecture", geste: "toucher", capture: "page-tablette.png"},
    {taille: [1024, 768], vue: "lecture", geste: "clavier"},
    {taille: [1366, 768], vue: "console", geste: "clavier"},
    {taille: [1920, 1080], vue: "console", geste: "clavier"},
];

async function jouer_une_taille(cas) {
    const [largeur, hauteur] = cas.taille;
    const nom = `${largeur} x ${hauteur}`;
    console.log(`${nom} : la séance aux treize images, ${cas.geste === "toucher" ? "au toucher" : "au clavier"}`);
    const {page, ecarts} = await ouvrir(largeur, hauteur);
    const m = await mesurer(page);
    verifier(m.vue === cas.vue, `${nom} : vue ${m.vue} au lieu de ${cas.vue}`);
    juger(`${nom}, à la première question`, m, {premiere_question: true});
    if (cas.capture && options.captures) {
        // Sur le téléphone, le bas de l'écran du titre : la fin du récit, les options, les boutons.
        if (cas.capture_en_bas) {
            await page.evaluate(() => {
                const ecran = document.getElementById("ecran");
                ecran.scrollTop = ecran.scrollHeight;
            });
        }
        await page.screenshot({path: path.join(options.captures, cas.capture)});
    }
    for (let k = 0; k < SEANCE.length; k++) {
        await attendre_la_question(page, k);
        if (cas.geste === "toucher") {
            await repondre_au_toucher(page, SEANCE[k]);
        } else {
            await taper(page, [SEANCE[k], "Enter"]);
        }
    }
    await attendre(page, "la fin du jeu", () => window.ostrev.etat.finie);
    await comparer_les_lignes(page, nom, ecran_de(jeu_de_la_seance, SEANCE));
    const a_la_fin = await mesurer(page);
    juger(`${nom}, à la fin`, a_la_fin, {premiere_question: false});
    await verifier_ce_qu_entendent_les_lecteurs(page, `${nom}, à la fin`);
    const vues = new Set(a_la_fin.images.map((i) => i.nom));
    verifier([...noms_vus].every((n) => vues.has(n)), `${nom} : images montrées ${[...vues].join(", ")} sur ${[...noms_vus].join(", ")}`);
    await fin_du_cas(nom, ecarts, page);
    await page.close();
}

// --- Les parties jouées d'un bout à l'autre ------------------------------------------------------

// La victoire de la seconde route au toucher seul, sur un téléphone : après chaque réponse, ce que
// reçoit un lecteur d'écran est le récit entier jusque-là, chaque image par son nom.
async function victoire_au_toucher() {
    const parcours = "fin14_victoire_seconde_route";
    console.log(`${parcours} : une victoire au toucher seul à 390 x 844, et ce qu'entend un lecteur d'écran`);
    const reponses = reponses_du_parcours(parcours);
    const jeu = await jeu_du_parcours(parcours);
    const {page, ecarts} = await ouvrir(390, 844);
    const noms = await page.evaluate(() => window.ostrev.images);
    verifier([...noms_vus].every((n) => typeof noms[n] === "string" && noms[n].length > 0) &&
             new Set(Object.values(noms)).size === Object.keys(noms).length,
             `${parcours} : les images du jeu n'ont pas chacune leur nom (${JSON.stringify(noms)})`);
    const attentes = [];
    for (let k = 0; k <= reponses.length; k++) {
        await attendre_la_question(page, k);
        const attendu = pour_le_lecteur(jeu, reponses, noms, k);
        const obtenu = await texte_pour_le_lecteur(page);
        const difference = premiere_difference(attendu, obtenu.slice(0, attendu.length));
        verifier(difference === null && obtenu.length === attendu.length,
                 `${parcours} : après la réponse ${k}, le lecteur d'écran ne reçoit pas le récit, ${difference || obtenu.slice(attendu.length)}`);
        if (k < reponses.length) {
            attentes.push(await page.evaluate(() => window.ostrev.etat.attend));
            await repondre_au_toucher(page, reponses[k]);
        }
    }
    await attendre(page, "la fin du jeu", () => window.ostrev.etat.finie);
    verifier(JSON.stringify(attentes) === JSON.stringify(jeu.lectures.slice(0, reponses.length).map((l) => l.attente)),
             `${parcours} : la page n'attend pas ce que le jeu lit (${attentes.join(" ")})`);
    const role = await page.evaluate(() => document.getElementById("journal").getAttribute("role"));
    verifier(role === "log", `${parcours} : le récit n'est pas un journal (role=${role})`);
    await comparer_les_lignes(page, parcours, ecran_de(jeu, reponses));
    await verifier_ce_qu_entendent_les_lecteurs(page, parcours);
    await verifier_les_noms(page, parcours);
    const {code, focus} = await page.evaluate(() => ({code: window.ostrev.etat.code, focus: document.activeElement.id}));
    verifier(code === 0 && focus === "rejouer", `${parcours} : fin du jeu avec ${code}, le focus sur ${focus}`);
    await fin_du_cas(parcours, ecarts, page);
    await page.close();
}

// Ce que parcourt un lecteur d'écran, vérifié sur le document (l'arbre d'accessibilité lui-même
// n'est pas montré par Firefox) : le récit, une région vivante nommée en français ; aucune ligne
// vide ni faite d'un blanc invisible qui ne leur soit cachée, aucun texte ajouté par la feuille de
// style ; chaque image par son nom, son dessin caché.
async function verifier_ce_qu_entendent_les_lecteurs(page, nom) {
    const r = await page.evaluate(() => {
        const journal = document.getElementById("journal");
        const cachee = (e) => e.closest("[aria-hidden='true']") !== null;
        const blanc = (texte) => texte.replace(/[\s\u200b\u00a0]/g, "") === "";
        const genere = (e, ou) => !["none", "normal"].includes(getComputedStyle(e, ou).content);
        const lignes = Array.from(journal.querySelectorAll(".l")).filter((l) => !cachee(l));
        return {
            role: journal.getAttribute("role"),
            etiquette: journal.getAttribute("aria-label"),
            lignes: lignes.length,
            muettes: lignes.filter((l) => blanc(l.textContent)).length,
            generees: Array.from(journal.querySelectorAll("*")).filter((e) => !cachee(e) && (genere(e, "::before") || genere(e, "::after"))).length,
            images: Array.from(journal.querySelectorAll(".image"), (b) => ({
                alt: (b.querySelector(":scope > .alt") || {}).textContent || "",
                art_cache: b.querySelector(":scope > .art").getAttribute("aria-hidden") === "true",
            })),
        };
    });
    verifier(r.role === "log" && /^[A-ZÀ-Ÿ][a-zà-ÿ ]+[a-zà-ÿ]$/i.test(r.etiquette || "") && /récit/.test(r.etiquette),
             `${nom} : le récit n'est pas une région vivante nommée en français (role=${r.role}, aria-label=${r.etiquette})`);
    verifier(r.lignes > 0 && r.muettes === 0 && r.generees === 0,
             `${nom} : sur ${r.lignes} lignes lues, ${r.muettes} muettes, ${r.generees} textes ajoutés par la feuille de style`);
    const mal = r.images.filter((i) => !/^Image : \S/.test(i.alt) || !i.art_cache);
    verifier(mal.length === 0, `${nom} : images sans nom ou au dessin lu : ${JSON.stringify(mal)}`);
}

// Chaque contrôle a son nom en français, lu comme le lirait un lecteur d'écran.
async function verifier_les_noms(page, nom) {
    const sans_nom = await page.evaluate(() => Array.from(document.querySelectorAll("button, input")).filter((e) => {
        const etiquette = e.getAttribute("aria-label") || (e.labels && e.labels[0] && e.labels[0].textContent) || e.textContent;
        return !/[a-zà-ÿ]{3}/i.test(etiquette || "");
    }).map((e) => e.id));
    verifier(sans_nom.length === 0, `${nom} : contrôles sans nom : ${sans_nom.join(", ")}`);
}

// Les parcours joués au clavier, touche par touche : la façon de taper chaque réponse (par défaut,
// la réponse puis Entrée), ce qui termine la partie, et ce qui est vérifié en plus.
const CAS = [
    {
        parcours: "fin14_victoire_seconde_route",
        dit: "une victoire au clavier seul à 1366 x 768, puis Rejouer",
        taille: [1366, 768],
        capture: "page.png",
        rejouer: true,
    },
    {
        parcours: "fin01_combat_repaire",
        dit: "une faute de frappe corrigée par Effacement, puis la partie enregistrée",
        taille: [1920, 1080],
        frappes: {0: ["3", "Backspace", "1", "Enter"], 2: ["22", "Backspace", "Backspace", "1", "Enter"]},
        enregistrer: true,
    },
    {
        parcours: "fin06_mauvais_mot_temple",
        dit: "Maj+Tab et Tab entre la barre et le champ ; un é tapé au miroir part comme l'octet 0xE9, un ł comme « ? »",
        taille: [1366, 768],
        tabulations: true,
        remplace: {8: "KORVA\u00e9\u0142"},
        echos: {8: "KORVA\u00e9?"},
        octets: {8: [0x4b, 0x4f, 0x52, 0x56, 0x41, 0xe9, 0x3f, 0x0a]},
    },
    {
        parcours: "fin_entree_a_l_enigme",
        dit: "Ctrl+D sur une ligne tapée l'envoie sans fin de ligne, puis sur une ligne vide finit l'entrée",
        taille: [1024, 768],
        frappes: {0: ["2", "Ctrl+D", "Enter"]},
        octets: {0: [0x32], 1: [0x0a]},
        ctrl_d: true,
    },
    {
        parcours: "fin10_fuite_gobelins",
        dit: "les réponses collées d'un bloc, fins de ligne de Windows comprises",
        taille: [390, 844],
        colle: true,
    },
];

async function jouer_le_cas(cas) {
    console.log(`${cas.parcours} : ${cas.dit}`);
    const lignes = reponses_du_parcours(cas.parcours);
    const envoyees = lignes.map((l, k) => (cas.remplace && k in cas.remplace ? cas.remplace[k] : l));
    const echos = envoyees.map((l, k) => (cas.echos && k in cas.echos ? cas.echos[k] : l));
    const jeu = await jeu_du_parcours(cas.parcours);
    // Collées d'un bloc dès la première question, les réponses s'y montrent toutes ensemble, et
    // le jeu écrit ensuite tout le reste sans attendre, comme dans un terminal.
    const attendu = cas.colle
        ? decoder(jeu.sortie.subarray(0, jeu.lectures[0].position)) + lignes.map((l) => l + "\n").join("") +
          decoder(jeu.sortie.subarray(jeu.lectures[0].position))
        : ecran_de(jeu, echos);

    const [largeur, hauteur] = cas.taille;
    const {page, ecarts} = await ouvrir(largeur, hauteur);
    await verifier_les_noms(page, cas.parcours);
    if (cas.capture && options.captures) {
        await page.screenshot({path: path.join(options.captures, cas.capture)});
    }
    // Ctrl+D pris par la page avant le navigateur, qui en ferait un signet.
    await page.evaluate(() => {
        window.ctrl_d_empeche = [];
        window.addEventListener("keydown", (e) => {
            if (e.ctrlKey && e.key === "d") {
                window.ctrl_d_empeche.push(e.defaultPrevented);
            }
        });
    });

    if (cas.tabulations) {
        // Du champ, Maj+Tab remonte à la barre (« Vue lecture », puis « Enregistrer la partie ») ;
        // Tab y revient, et ce qu'on tape va au champ, où qu'on soit.
        await taper(page, ["Maj+Tab"]);
        const avant = await page.evaluate(() => document.activeElement.id);
        await taper(page, ["Maj+Tab"]);
        const avant_avant = await page.evaluate(() => document.activeElement.id);
        verifier(avant === "vue" && avant_avant === "enregistrer",
                 `${cas.parcours} : Maj+Tab mène à ${avant} puis ${avant_avant}, et non à la barre`);
        await taper(page, ["Tab", "Tab"]);
        const retour = await page.evaluate(() => document.activeElement.id);
        verifier(retour === "saisie", `${cas.parcours} : Tab ne ramène pas au champ, mais à ${retour}`);
        await taper(page, ["Maj+Tab"]);
    }

    if (cas.colle) {
        await coller(page, envoyees.join("\r\n") + "\r\n");
    } else {
        // Une réponse peut partir en deux envois (Ctrl+D, puis Entrée) : on attend le jeu après tous.
        let envois = 0;
        for (let k = 0; k < envoyees.length; k++) {
            await attendre_la_question(page, envois);
            await taper(page, (cas.frappes && cas.frappes[k]) || [envoyees[k], "Enter"]);
            envois = await page.evaluate(() => window.ostrev.compte("envoi"));
        }
        if (cas.ctrl_d) {
            await attendre_la_question(page, envois);
            await taper(page, ["Ctrl+D"]);
        }
    }
    await attendre(page, "la fin du jeu", () => window.ostrev.etat.finie);
    await comparer_les_lignes(page, cas.parcours, attendu);

    const suivi = await page.evaluate(() => ({
        code: window.ostrev.etat.code,
        octets: window.ostrev.evenements().filter((e) => e.quoi === "envoi").map((e) => e.octets),
        focus: document.activeElement && document.activeElement.id,
        rejouer_visible: !document.getElementById("rejouer").hidden,
        saisie_coupee: document.getElementById("saisie").disabled,
        ctrl_d_empeche: window.ctrl_d_empeche,
    }));
    verifier(suivi.code === 0, `${cas.parcours} : main a rendu ${suivi.code} au lieu de 0`);
    verifier(suivi.rejouer_visible && suivi.focus === "rejouer", `${cas.parcours} : le bouton Rejouer n'est pas là, ou n'a pas le focus`);
    verifier(suivi.saisie_coupee, `${cas.parcours} : la saisie reste ouverte après la fin du jeu`);
    verifier(suivi.ctrl_d_empeche.every((e) => e), `${cas.parcours} : un Ctrl+D laissé au navigateur`);
    for (const [k, octets] of Object.entries(cas.octets || {})) {
        verifier(JSON.stringify(suivi.octets[k]) === JSON.stringify(octets),
                 `${cas.parcours} : envoi ${Number(k) + 1} en ${JSON.stringify(suivi.octets[k])} au lieu de ${JSON.stringify(octets)}`);
    }
    if (cas.colle) {
        verifier(suivi.octets.length === lignes.length, `${cas.parcours} : ${suivi.octets.length} réponses collées au lieu de ${lignes.length}`);
    }

    if (cas.enregistrer) {
        await taper(page, ["Tab", "Enter"]); // de Rejouer à « Enregistrer la partie »
        const fichier = await attendre_le_fichier(telechargements, 10000);
        verifier(fichier !== null, `${cas.parcours} : aucun fichier téléchargé`);
        if (fichier) {
            const difference = premiere_difference(en_lignes(attendu), en_lignes(fs.readFileSync(fichier, "utf8")));
            verifier(difference === null, `${cas.parcours} : la partie enregistrée diffère de l'écran, ${difference}`);
            verifier(path.basename(fichier).endsWith(".txt"), `${cas.parcours} : fichier ${path.basename(fichier)}`);
        }
    }

    if (cas.rejouer) {
        await page.keyboard.press("Enter"); // sur le bouton Rejouer, qui a le focus
        await attendre(page, "la partie rejouée", () => window.ostrev.etat.parties === 2 && !window.ostrev.etat.finie &&
                                                     window.ostrev.etat.attend !== null && document.getElementById("rejouer").hidden);
        const titre = await jouer_sous_node([]);
        await comparer_les_lignes(page, cas.parcours, ecran_de(titre, []), " après Rejouer");
        // La nouvelle partie répond au clavier.
        const deja = await page.evaluate(() => window.ostrev.compte("envoi"));
        await taper(page, ["1", "Enter"]);
        await attendre_la_question(page, deja + 1);
        await comparer_les_lignes(page, cas.parcours, ecran_de(await jouer_sous_node(["1"]), ["1"], 1), " dans la partie rejouée");
    }

    await fin_du_cas(cas.parcours, ecarts, page);
    await page.close();
}

// --- Les changements de taille en cours de partie --------------------------------------------

// Une rotation du téléphone, puis un passage de la console à la lecture : aucune ligne perdue,
// la partie continue ; le choix du joueur tient aux changements de taille qui suivent.
async function changements_de_taille() {
    const parcours = "fin08_victoire_prison";
    console.log(`${parcours} : rotation de 390 x 844 à 844 x 390, console de 1366 à 1024 de large, le choix du joueur`);
    const reponses = reponses_du_parcours(parcours);
    const jeu = await jeu_du_parcours(parcours);
    const moitie = 5;

    const {page, ecarts} = await ouvrir(390, 844);
    for (let k = 0; k < moitie; k++) {
        await attendre_la_question(page, k);
        await repondre_au_toucher(page, reponses[k]);
    }
    await attendre_la_question(page, moitie);
    await changer_de_taille(page, 844, 390);
    await comparer_les_lignes(page, parcours, ecran_de(jeu, reponses, moitie), " après la rotation");
    juger(`${parcours}, tourné à 844 x 390`, await mesurer(page), {premiere_question: false});
    for (let k = moitie; k < reponses.length; k++) {
        await attendre_la_question(page, k);
        await repondre_au_toucher(page, reponses[k]);
    }
    await attendre(page, "la fin du jeu", () => window.ostrev.etat.finie);
    await comparer_les_lignes(page, parcours, ecran_de(jeu, reponses), " à la fin, après la rotation");
    await fin_du_cas(`${parcours}, tourné`, ecarts, page);
    await page.close();

    const {page: bureau, ecarts: ecarts_bureau} = await ouvrir(1366, 768);
    for (let k = 0; k < moitie; k++) {
        await attendre_la_question(bureau, k);
        await taper(bureau, [reponses[k], "Enter"]);
    }
    await attendre_la_question(bureau, moitie);
    await changer_de_taille(bureau, 1024, 768);
    verifier(await bureau.evaluate(() => window.ostrev.etat.vue === "lecture"), `${parcours} : pas de vue de lecture à 1024 x 768`);
    await comparer_les_lignes(bureau, parcours, ecran_de(jeu, reponses, moitie), " après le passage en lecture");
    juger(`${parcours}, passé à 1024 x 768`, await mesurer(bureau), {premiere_question: false});
    // La console choisie par le joueur tient à 1024, puis à 844 ; revenu à la lecture, il y reste
    // même en grand.
    await toucher(bureau, "#vue");
    const choisie = await bureau.evaluate(() => window.ostrev.etat.vue);
    await changer_de_taille(bureau, 844, 390);
    const tenue = await bureau.evaluate(() => window.ostrev.etat.vue);
    await toucher(bureau, "#vue");
    await changer_de_taille(bureau, 1920, 1080);
    const revenue = await bureau.evaluate(() => window.ostrev.etat.vue);
    verifier(choisie === "console" && tenue === "console" && revenue === "lecture",
             `${parcours} : le choix du joueur ne tient pas (${choisie}, ${tenue}, ${revenue})`);
    for (let k = moitie; k < reponses.length; k++) {
        await attendre_la_question(bureau, k);
        await taper(bureau, [reponses[k], "Enter"]);
    }
    await attendre(bureau, "la fin du jeu", () => window.ostrev.etat.finie);
    await comparer_les_lignes(bureau, parcours, ecran_de(jeu, reponses), " à la fin, après les changements de vue");
    await fin_du_cas(`${parcours}, d'une vue à l'autre`, ecarts_bureau, bureau);
    await bureau.close();
}

// --- Ce qu'un joueur a vu de travers, et qui ne doit pas revenir ------------------------------

const octets_envoyes = (page) => page.evaluate(() => window.ostrev.evenements().filter((e) => e.quoi === "envoi").map((e) => e.octets));

// Un collage pris où que soit le focus : sur la page, sur un bouton de la barre.
async function collage_hors_du_champ() {
    console.log("un collage de deux réponses, le focus hors du champ (sur la page, puis sur un bouton)");
    const {page, ecarts} = await ouvrir(1366, 768);
    await coller(page, "1\n1\n", null);
    await attendre_la_question(page, 2);
    await coller(page, "2\r\n", "#enregistrer");
    await attendre_la_question(page, 3);
    const envois = await octets_envoyes(page);
    verifier(JSON.stringify(envois) === JSON.stringify([[0x31, 0x0a], [0x31, 0x0a], [0x32, 0x0a]]),
             `collage hors du champ : envoyé ${JSON.stringify(envois)}`);
    // Collées d'un bloc à la première question, les deux réponses s'y montrent ensemble.
    const jeu = await jouer_sous_node(["1", "1", "2"]);
    const [p0, , p2, p3] = jeu.lectures.map((l) => l.position);
    const attendu = decoder(jeu.sortie.subarray(0, p0)) + "1\n1\n" + decoder(jeu.sortie.subarray(p0, p2)) + "2\n" +
                    decoder(jeu.sortie.subarray(p2, p3));
    await comparer_les_lignes(page, "collage hors du champ", attendu);
    await fin_du_cas("collage hors du champ", ecarts, page);
    await page.close();
}

// Le jeu qui ne démarre pas (son fichier manque) : la barre le dit et le garde ; revenu, Rejouer
// le démarre sans recharger la page. Le site construit porte le jeu dans sa page : on l'en retire,
// et la page le demande alors à côté d'elle (ostrev.wasm), comme ses sources servies telles quelles.
async function demarrage_manque() {
    console.log("ostrev.wasm manquant : le message gardé, puis Rejouer une fois le fichier revenu");
    const dossier = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-site-"));
    fs.cpSync(options.site, dossier, {recursive: true});
    fs.rmSync(path.join(dossier, "ostrev.wasm"), {force: true});
    const la_page = path.join(dossier, "index.html");
    fs.writeFileSync(la_page, fs.readFileSync(la_page, "utf8").replace(/<script type="application\/octet-stream" id="ostrev-wasm">[^<]*<\/script>\n?/, ""));
    for (const copie of ["index.html.br", "index.html.gz"]) {
        fs.rmSync(path.join(dossier, copie), {force: true});
    }
    const hote = await servir_le_site(dossier);
    const {page, ecarts} = await ouvrir(1366, 768, {site: hote.origine, question: false});
    await attendre(page, "l'échec du démarrage", () => window.ostrev && window.ostrev.etat.finie);
    const message = await page.evaluate(() => document.getElementById("etat").textContent);
    verifier(message.startsWith("Le jeu n'a pas pu démarrer : ") && message.includes("404"),
             `démarrage manqué : la barre dit « ${message} »`);
    // L'échec est dit aussi dans la console de la page, et la requête vient de l'autre serveur.
    ecarts.erreurs = [];
    ecarts.hors_origine = ecarts.hors_origine.filter((a) => !a.startsWith(hote.origine + "/"));
    fs.writeFileSync(path.join(dossier, "ostrev.wasm"), wasm);
    await toucher(page, "#rejouer");
    await attendre(page, "la partie rejouée", () => window.ostrev.etat.parties === 2 && window.ostrev.etat.attend !== null);
    await comparer_les_lignes(page, "démarrage manqué", ecran_de(await jouer_sous_node([]), []), " après Rejouer");
    // La première question peinte, la page inscrit son service worker, sur l'autre serveur lui aussi
    // (son installation y échoue : la page de ce site n'est plus celle qu'il annonce).
    await attendre(page, "la fin de l'installation du service worker", () => window.ostrev.compte("hors_ligne") > 0);
    ecarts.hors_origine = ecarts.hors_origine.filter((a) => !a.startsWith(hote.origine + "/"));
    await fin_du_cas("démarrage manqué", ecarts, page);
    await page.close();
    // Le serveur arrêté avec ses connexions : le navigateur, qui reste ouvert, en garde parfois une
    // (ouverte d'avance, ou celle du service worker), que close() attendrait sans fin.
    const arret = new Promise((fini) => hote.serveur.close(fini));
    hote.serveur.closeAllConnections();
    await arret;
    effacer_le_dossier(dossier);
}

// À la question de fin, 1 puis Ctrl+D (« 1 » part sans fin de ligne), puis Ctrl+D : l'écran du titre
// qui suit commence son bloc d'image, que la vue de lecture réduit à la largeur.
async function image_sur_une_ligne_commencee() {
    console.log("1 puis Ctrl+D à la question de fin, à 390 x 844 : l'image du titre dans son bloc");
    const jeu = await jouer_sous_node(["2", "2", {brute: "1"}]);
    const {page, ecarts} = await ouvrir(390, 844);
    for (let k = 0; k < 2; k++) {
        await attendre_la_question(page, k);
        await taper(page, ["2", "Enter"]);
    }
    await attendre_la_question(page, 2);
    await taper(page, ["1", "Ctrl+D"]);
    await attendre_la_question(page, 3);
    await taper(page, ["Ctrl+D"]);
    await attendre(page, "la fin du jeu", () => window.ostrev.etat.finie);
    const [p0, p1, p2] = jeu.lectures.map((l) => l.position);
    const texte = (de, a) => decoder(jeu.sortie.subarray(de, a));
    await comparer_les_lignes(page, "1 puis Ctrl+D", texte(0, p0) + "2\n" + texte(p0, p1) + "2\n" + texte(p1, p2) + "1" + texte(p2));
    const m = await mesurer(page);
    verifier(m.images.filter((i) => i.nom === "ostrev").length === 2, `1 puis Ctrl+D : ${m.images.map((i) => i.nom).join(", ")}`);
    juger("1 puis Ctrl+D, à la fin", m, {premiere_question: false});
    await fin_du_cas("1 puis Ctrl+D", ecarts, page);
    await page.close();
}

// La place du lecteur à chaque changement de largeur, que la vue change ou non : la ligne du haut
// de l'écran reste en haut ; qui était en bas reste en bas, et seulement lui.
const CHANGEMENTS_DE_LARGEUR = [
    {de: [390, 844], a: [844, 390], dit: "une rotation du téléphone, en lecture"},
    {de: [1600, 900], a: [1500, 900], dit: "une console moins large"},
    {de: [1366, 768], a: [1024, 768], dit: "de la console à la lecture"},
];

async function place_du_lecteur(page) {
    return page.evaluate(() => {
        const ecran = document.getElementById("ecran");
        const haut = ecran.getBoundingClientRect().top;
        const lignes = Array.from(document.querySelectorAll("#journal .l"));
        const premiere = lignes.findIndex((l) => l.getClientRects().length > 0 && l.getBoundingClientRect().bottom > haut + 1);
        return {ligne: premiere, texte: lignes[premiere] && lignes[premiere].textContent.slice(0, 50),
                en_bas: ecran.scrollTop + ecran.clientHeight >= ecran.scrollHeight - 2,
                defilement: `${Math.round(ecran.scrollTop)} sur ${ecran.scrollHeight}`};
    });
}

async function place_gardee() {
    const parcours = "fin08_victoire_prison";
    const reponses = reponses_du_parcours(parcours).slice(0, 8);
    for (const cas of CHANGEMENTS_DE_LARGEUR) {
        const nom = `${cas.de.join(" x ")} à ${cas.a.join(" x ")}`;
        console.log(`${nom} : ${cas.dit}, la place du lecteur gardée`);
        const {page, ecarts} = await ouvrir(...cas.de);
        for (let k = 0; k < reponses.length; k++) {
            await attendre_la_question(page, k);
            await taper(page, [reponses[k], "Enter"]);
        }
        await attendre_la_question(page, reponses.length);
        // Remonté au tiers du récit (le défilement arrive à la page à l'image suivante), puis en bas.
        // Le défilement est refait tant que le navigateur le déplace encore (il ramène parfois le
        // curseur du champ en vue, une image après que la réponse est partie).
        const defiler = (ou) => page.evaluate(async (ou) => {
            const ecran = document.getElementById("ecran");
            const image = () => new Promise((fait) => requestAnimationFrame(() => requestAnimationFrame(fait)));
            for (let essai = 0; essai < 5; essai++) {
                const voulu = ou === "bas" ? ecran.scrollHeight - ecran.clientHeight
                    : Math.round((ecran.scrollHeight - ecran.clientHeight) / 3);
                ecran.scrollTop = voulu;
                await image();
                if (Math.abs(ecran.scrollTop - voulu) < 2) {
                    return;
                }
            }
        }, ou);
        await defiler("tiers");
        const avant = await place_du_lecteur(page);
        await changer_de_taille(page, ...cas.a);
        const apres = await place_du_lecteur(page);
        verifier(avant.ligne === apres.ligne && !apres.en_bas,
                 `${nom} : la ligne du haut était ${avant.ligne} (${JSON.stringify(avant.texte)}, ${avant.defilement}), ` +
                 `elle est ${apres.ligne} (${JSON.stringify(apres.texte)}, ${apres.defilement})${apres.en_bas ? ", l'écran est allé en bas" : ""}`);
        await defiler("bas");
        await changer_de_taille(page, ...cas.de);
        verifier((await place_du_lecteur(page)).en_bas, `${nom} : revenu à ${cas.de.join(" x ")}, le bas du récit n'est plus suivi`);
        await fin_du_cas(nom, ecarts, page);
        await page.close();
    }
}

// Une partie courte, du titre à la mort au temple, puis 1 pour rejouer.
const PARTIE_COURTE = ["1", "1", "1", "2", "1", "1", "2", "1"];

// Des parties rejouées à la suite dans une visite : le récit n'en montre que les dernières, des
// parties entières (ses lignes sont la fin de ce que le jeu a écrit, à partir d'un écran du titre),
// et la transcription les garde toutes. Les autres cas de ce test jouent au plus trois parties, que
// le récit montre entières : leurs lignes restent comparées au jeu du premier octet au dernier.
async function parties_nombreuses() {
    const parties = 5;
    console.log(`${parties} parties de suite à 390 x 844 : les dernières à l'écran, toutes dans la transcription`);
    const reponses = Array(parties).fill(PARTIE_COURTE).flat();
    const jeu = await jouer_sous_node(reponses);
    const {page, ecarts} = await ouvrir(390, 844);
    for (let k = 0; k < reponses.length; k++) {
        await attendre_la_question(page, k);
        await taper(page, [reponses[k], "Enter"]);
    }
    await attendre_la_question(page, reponses.length);
    const attendu = ecran_de(jeu, reponses, reponses.length);
    const montrees = en_lignes(await lignes_montrees(page));
    const toutes = en_lignes(attendu);
    const titres = await page.evaluate(() => ({
        images: document.querySelectorAll("#journal > .image[data-image='ostrev']").length,
        premiere: (document.querySelector("#journal > :not(.oubli)") || {}).dataset?.image,
        note: (document.querySelector("#journal > .oubli") || {}).textContent || "",
    }));
    verifier(titres.images === 3 && titres.premiere === "ostrev" && /Enregistrer la partie/.test(titres.note),
             `${parties} parties : ${titres.images} écrans du titre montrés, le récit commence par ${titres.premiere}, note « ${titres.note} »`);
    const difference = premiere_difference(toutes.slice(toutes.length - montrees.length), montrees);
    verifier(montrees.length < toutes.length && difference === null,
             `${parties} parties : les lignes montrées ne sont pas la fin du jeu (${montrees.length} sur ${toutes.length}), ${difference}`);
    const transcription = await page.evaluate(() => window.ostrev.transcription());
    verifier(transcription === attendu, `${parties} parties : la transcription n'est pas la visite entière`);
    juger(`${parties} parties`, await mesurer(page), {premiere_question: false});
    await verifier_ce_qu_entendent_les_lecteurs(page, `${parties} parties`);
    await fin_du_cas(`${parties} parties`, ecarts, page);
    await page.close();
}

// La vue prise avant le premier affichage : la classe de <html> quand <body> arrive dans le
// document est déjà celle de la mise en page finale, et ne change plus ensuite (sans quoi la page se
// peindrait dans une vue puis sauterait dans l'autre). Et rien ne bouge pendant le chargement : la
// somme des décalages de la mise en page (« layout-shift », hors de ceux qui suivent une action du
// joueur) est nulle jusqu'à la première question peinte et deux images après. Seul Chromium les
// mesure ; ailleurs, le test le dit.
let decalages_mesures = false;
async function vue_des_le_premier_affichage() {
    for (const [largeur, hauteur] of [[1366, 768], [1920, 1080], [390, 844], [1024, 768], [768, 1024]]) {
        const nom = `${largeur} x ${hauteur}, au premier affichage`;
        console.log(`${nom} : la vue prise avant que la page se peigne, rien qui bouge`);
        const page = await navigateur.newPage();
        await page.evaluateOnNewDocument(() => {
            window.decalages = null;
            if (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes.includes("layout-shift")) {
                window.decalages = [];
                window.observateur_des_decalages = new PerformanceObserver((liste) => window.decalages.push(...liste.getEntries()));
                window.observateur_des_decalages.observe({type: "layout-shift", buffered: true});
            }
            window.classes_au_chargement = [];
            const noter = () => window.classes_au_chargement.push(document.documentElement.className);
            new MutationObserver((changements, observateur) => {
                if (document.body) {
                    noter();
                    observateur.disconnect();
                    new MutationObserver(noter).observe(document.documentElement, {attributes: true, attributeFilter: ["class"]});
                }
            }).observe(document, {childList: true, subtree: true});
        });
        await regler_la_fenetre(page, largeur, hauteur);
        await page.goto(origine + "/?temoin");
        await attendre_la_question(page, 0);
        const {classes, vue} = await page.evaluate(() => ({classes: window.classes_au_chargement, vue: window.ostrev.etat.vue}));
        verifier(classes.length > 0 && classes.every((c) => c === `vue-${vue}`),
                 `${nom} : classes de <html> ${JSON.stringify(classes)} pour la vue ${vue}`);
        await attendre(page, "la première question peinte", () => window.ostrev.compte("peinte") > 0);
        // La réponse, gardée invisible jusque-là, se montre avec la question ; en console, le champ a
        // le focus.
        const reponse = await page.evaluate(() => ({
            visible: getComputedStyle(document.getElementById("saisie")).visibility === "visible",
            focus: document.activeElement && document.activeElement.id,
        }));
        verifier(reponse.visible, `${nom} : la réponse reste invisible à la première question`);
        verifier(vue !== "console" || reponse.focus === "saisie", `${nom} : en console, le focus est sur ${reponse.focus}, non sur le champ`);
        const {decalages} = await page.evaluate(async () => {
            if (!Array.isArray(window.decalages)) {
                return {decalages: false};
            }
            await new Promise((fini) => requestAnimationFrame(() => requestAnimationFrame(fini)));
            window.decalages.push(...window.observateur_des_decalages.takeRecords());
            const sources = (e) => e.sources.map((s) => `${s.node ? s.node.id || s.node.nodeName : "?"} de ${s.previousRect.y} à ${s.currentRect.y}`);
            return {decalages: window.decalages.filter((e) => !e.hadRecentInput).map((e) => ({valeur: e.value, sources: sources(e)}))};
        });
        if (decalages !== false) {
            decalages_mesures = true;
            const somme = decalages.reduce((s, e) => s + e.valeur, 0);
            verifier(somme === 0, `${nom} : la page bouge au chargement (décalage ${somme.toFixed(4)} : ${JSON.stringify(decalages)})`);
        }
        await page.close();
    }
    if (!decalages_mesures) {
        limites.push("les décalages de la mise en page au chargement (ce moteur ne les mesure pas)");
    }
}

let premiere_question_ms = null;
// Les groupes de cas, dans l'ordre ; --seulement en choisit.
const ESSAIS = {
    tailles: TAILLES.map((cas) => () => jouer_une_taille(cas)),
    victoire_au_toucher: [victoire_au_toucher],
    parties: CAS.map((cas) => () => jouer_le_cas(cas)),
    changements_de_taille: [changements_de_taille],
    collage_hors_du_champ: [collage_hors_du_champ],
    demarrage_manque: [demarrage_manque],
    image_sur_une_ligne_commencee: [image_sur_une_ligne_commencee],
    place_gardee: [place_gardee],
    parties_nombreuses: [parties_nombreuses],
    vue_des_le_premier_affichage: [vue_des_le_premier_affichage],
};
const choisis = options.seulement ? options.seulement.split(",") : Object.keys(ESSAIS);
for (const nom of choisis) {
    if (!(nom in ESSAIS)) {
        console.error(`groupe inconnu : ${nom} (${Object.keys(ESSAIS).join(", ")})`);
        process.exit(2);
    }
}
for (const essai of choisis.flatMap((nom) => ESSAIS[nom])) {
    try {
        await essai();
    } catch (erreur) {
        if (!(erreur instanceof CasInterrompu)) {
            throw erreur;
        }
        verifier(false, erreur.message);
    }
}
{
    const {page, chargement} = await ouvrir(1366, 768);
    premiere_question_ms = chargement;
    await page.close();
}

await navigateur.close();
await new Promise((fini) => serveur.close(fini));
effacer_le_dossier(telechargements);
effacer_le_dossier(profil);

console.log(`première question peinte ${Math.round(premiere_question_ms)} ms après la navigation (${moteur} : ${version})`);
for (const limite of limites) {
    console.log(`non vérifié dans ce moteur : ${limite}`);
}
conclure();
