#!/usr/bin/env node
// La page d'Ostrev dans un vrai navigateur sans écran, piloté par puppeteer-core (WebDriver BiDi).
//
// Le site est servi par un petit serveur local (127.0.0.1, port au hasard, arrêté à la fin). Chaque
// parcours de la table est joué au clavier, touche par touche ; le contenu entier du terminal est
// comparé à ce qu'écrit le jeu pour les mêmes réponses, avec l'écho de chaque réponse là où le jeu
// l'attendait. Ce que le jeu écrit est pris à la sortie attendue du parcours (tests/parcours/NOM.sortie,
// la sortie du jeu natif) ; les points où il attend une réponse, au lanceur sous node (--jeu), dont
// les octets sont ceux du jeu natif (les parcours de la construction web le vérifient).
// Vérifiés aussi : la page tient dans la fenêtre à 1366 x 768 et à 1920 x 1080, l'écran du titre y
// est entier, Rejouer, l'enregistrement de la partie, Ctrl+D, l'encodage de ce qui est tapé, aucune
// erreur dans la page et aucune requête hors de son origine.
//
//   node web/tests/navigateur.mjs --site build-web/site --jeu build-web/ostrev-node [--capture FICHIER.png]
//
// OSTREV_NAVIGATEUR : le navigateur (par défaut /usr/bin/firefox-esr) ; OSTREV_NAVIGATEUR_GENRE :
// firefox ou chrome (par défaut, d'après son nom). Sans navigateur, le test le dit et sort avec 77.
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {parseArgs} from "node:util";

import {attendre_que, regler_la_fenetre, servir_le_site} from "../outils_navigateur.mjs";

const ICI = path.dirname(fileURLToPath(import.meta.url));
const SAUTE = 77;

const {values: options} = parseArgs({
    options: {
        site: {type: "string"},
        jeu: {type: "string"},
        parcours: {type: "string", default: path.join(ICI, "..", "..", "tests", "parcours")},
        capture: {type: "string"},
    },
});
if (!options.site || !options.jeu) {
    console.error("usage : navigateur.mjs --site DOSSIER --jeu ostrev-node [--parcours DOSSIER] [--capture FICHIER.png]");
    process.exit(2);
}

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

// --- Ce que le jeu écrit ---------------------------------------------------------------------

// Windows-1252, décodé ici : le TextDecoder de node 20 lit « windows-1252 » comme du latin-1 et
// ferait de 0x9C (œ) un caractère de commande. Les cinq octets que la page de codes n'attribue pas
// restent, comme dans les navigateurs, le caractère de commande du même numéro.
const DE_0x80_A_0x9F = "\u20ac\u0081\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u008d\u017d\u008f" +
                       "\u0090\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u009d\u017e\u0178";
const decodeur = {
    decode(octets) {
        let texte = "";
        for (const octet of octets) {
            texte += octet >= 0x80 && octet < 0xa0 ? DE_0x80_A_0x9F[octet - 0x80] : String.fromCharCode(octet);
        }
        return texte;
    },
};

function reponses_du_parcours(nom) {
    let contenu = fs.readFileSync(path.join(options.parcours, nom + ".entree"));
    if (contenu[0] === 0x23) {
        const fin = contenu.indexOf(0x0a);
        contenu = fin < 0 ? Buffer.alloc(0) : contenu.subarray(fin + 1);
    }
    const texte = contenu.toString("latin1");
    const lignes = texte.split("\n");
    if (lignes[lignes.length - 1] === "") {
        lignes.pop();
    }
    return lignes;
}

// Ce que le jeu a écrit quand il attend sa réponse numéro k + 1 : joué avec les k premières
// réponses, il s'arrête à la lecture suivante, sur la fin de l'entrée, sans rien écrire de plus.
function sortie_apres(lignes) {
    const entree = Buffer.from(lignes.map((l) => l + "\n").join(""), "latin1");
    return execFileSync(options.jeu, [], {input: entree, maxBuffer: 1 << 26});
}

// L'écran attendu : ce que le jeu écrit pour les réponses du parcours, avec l'écho de chaque
// réponse tapée (`echos`, les réponses elles-mêmes par défaut) là où le jeu l'attendait.
function ecran_attendu(parcours, reponses, echos = reponses) {
    const tout = fs.readFileSync(path.join(options.parcours, parcours + ".sortie"));
    let texte = "";
    let deja = 0;
    reponses.forEach((ligne, k) => {
        const avant = sortie_apres(reponses.slice(0, k));
        if (!tout.subarray(0, avant.length).equals(avant)) {
            throw new Error(`${parcours} : le lanceur et la sortie attendue divergent avant la réponse ${k + 1}`);
        }
        texte += decodeur.decode(tout.subarray(deja, avant.length)) + echos[k] + "\n";
        deja = avant.length;
    });
    return texte + decodeur.decode(tout.subarray(deja));
}

// Le texte tel qu'un terminal de 160 colonnes le garde : tabulations aux multiples de 8, blancs de
// fin de ligne et lignes vides de la fin retirés (les lignes trop longues sont recollées à la lecture).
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

// --- Le serveur local ------------------------------------------------------------------------

const {serveur, origine} = await servir_le_site(options.site);

// --- Le navigateur ---------------------------------------------------------------------------

const telechargements = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-telechargements-"));
const profil = fs.mkdtempSync(path.join(os.tmpdir(), "ostrev-profil-"));
const navigateur = await puppeteer.launch({
    browser: genre,
    executablePath: executable,
    headless: true,
    userDataDir: profil,
    args: genre === "chrome" ? ["--no-sandbox"] : [],
    extraPrefsFirefox: {
        "browser.download.folderList": 2,
        "browser.download.dir": telechargements,
        "browser.download.useDownloadDir": true,
        "browser.download.always_ask_before_handling_new_types": false,
        "browser.download.start_downloads_in_tmp_dir": false,
        "browser.helperApps.neverAsk.saveToDisk": "text/plain",
    },
});

const echecs = [];
let verifications = 0;
function verifier(condition, message) {
    verifications += 1;
    if (!condition) {
        echecs.push(message);
        console.log("  ECHEC " + message);
    }
}

async function ouvrir(largeur, hauteur) {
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
    await regler_la_fenetre(page, largeur, hauteur);
    await page.goto(origine + "/");
    await attendre_la_question(page, 1);
    // Depuis le début de la navigation (l'origine de performance.now) jusqu'à la première attente.
    const chargement = await page.evaluate(() => window.ostrev.suivi.attentes[0]);
    return {page, ecarts, chargement};
}

// Attend qu'une condition soit vraie dans la page ; sinon, le cas s'arrête là, en échec, avec
// l'état de la page.
class CasInterrompu extends Error {}
async function attendre(page, quoi, condition, ...arguments_) {
    try {
        await attendre_que(page, condition, {delai: 20000, intervalle: 20}, ...arguments_);
    } catch (erreur) {
        const etat = await page.evaluate(() => JSON.stringify({
            suivi: window.ostrev && {...window.ostrev.suivi, octets_envoyes: undefined},
            focus: document.activeElement && (document.activeElement.id || document.activeElement.className),
            etat: document.getElementById("etat").textContent,
        })).catch(() => "?");
        throw new CasInterrompu(`en attendant ${quoi} : ${erreur.message} ; ${etat}`);
    }
}

// Attend que le jeu en soit à sa n-ième attente d'une réponse, ou qu'il ait fini.
async function attendre_la_question(page, n) {
    await attendre(page, `la question ${n}`,
                   (n) => window.ostrev && (window.ostrev.suivi.attentes.length >= n || window.ostrev.suivi.finie), n);
}

async function contenu_du_terminal(page) {
    return page.evaluate(() => {
        const tampon = window.ostrev.terminal.buffer.active;
        const lignes = [];
        for (let i = 0; i < tampon.length; i++) {
            const ligne = tampon.getLine(i);
            const texte = ligne.translateToString(true);
            if (ligne.isWrapped && lignes.length > 0) {
                lignes[lignes.length - 1] = lignes[lignes.length - 1].padEnd(window.ostrev.terminal.cols) + texte;
            } else {
                lignes.push(texte);
            }
        }
        return lignes.map((l) => l.replace(/ +$/, ""));
    });
}

function sans_lignes_vides_finales(lignes) {
    const copie = lignes.slice();
    while (copie.length > 0 && copie[copie.length - 1] === "") {
        copie.pop();
    }
    return copie;
}

// La page tient dans la fenêtre : 160 colonnes qui la remplissent en largeur, pas de défilement.
async function verifier_la_taille(page, largeur, hauteur) {
    const m = await page.evaluate(() => {
        const grille = document.querySelector(".xterm-screen").getBoundingClientRect();
        const t = window.ostrev.terminal;
        return {
            colonnes: t.cols, lignes: t.rows, gauche: grille.left, droite: grille.right, bas: grille.bottom,
            largeur: innerWidth, hauteur: innerHeight,
            defile_x: document.documentElement.scrollWidth, defile_y: document.documentElement.scrollHeight,
        };
    });
    const cellule = (m.droite - m.gauche) / m.colonnes;
    const nom = `${largeur} x ${hauteur}`;
    verifier(m.colonnes === 160, `${nom} : ${m.colonnes} colonnes au lieu de 160`);
    verifier(m.gauche >= 0 && m.droite <= m.largeur && m.bas <= m.hauteur,
             `${nom} : le terminal déborde de la fenêtre (${JSON.stringify(m)})`);
    // Les tailles de police vont par crans : à un cran près (3 %), et la marge partagée.
    verifier(m.droite - m.gauche >= 0.97 * m.largeur && Math.abs(m.gauche - (m.largeur - m.droite)) <= cellule,
             `${nom} : les 160 colonnes ne remplissent pas la largeur (de ${m.gauche} à ${m.droite} px sur ${m.largeur})`);
    verifier(m.bas >= m.hauteur - 2 * (m.bas / (m.lignes + 2)),
             `${nom} : les lignes ne remplissent pas la hauteur (${m.lignes} lignes, bas à ${m.bas} px sur ${m.hauteur})`);
    verifier(m.defile_x <= m.largeur && m.defile_y <= m.hauteur, `${nom} : la page défile (${JSON.stringify(m)})`);
    return m;
}

async function taper(page, touches) {
    for (const touche of touches) {
        if (touche === "Backspace" || touche === "Enter") {
            await page.keyboard.press(touche);
        } else if (touche === "Ctrl+D") {
            await page.keyboard.down("Control");
            await page.keyboard.press("d");
            await page.keyboard.up("Control");
        } else {
            await page.keyboard.type(touche);
        }
    }
}

// Un collage passe par le terminal comme un vrai (xterm.js en fait un seul bloc de données) :
// l'événement du presse-papiers d'un navigateur sans écran ne se laisse pas fabriquer.
async function coller(page, texte) {
    await page.evaluate((texte) => window.ostrev.terminal.paste(texte), texte);
}

async function attendre_le_fichier(dossier, delai) {
    const limite = Date.now() + delai;
    while (Date.now() < limite) {
        const noms = fs.readdirSync(dossier).filter((n) => !n.endsWith(".part"));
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

// --- Les parcours ----------------------------------------------------------------------------

// Pour chaque parcours : la façon de taper chaque réponse (par défaut, la réponse puis Entrée), ce
// qui termine la partie (le jeu lui-même, ou Ctrl+D), et ce qui est vérifié en plus.
const CAS = [
    {
        parcours: "fin14_victoire_seconde_route",
        dit: "une victoire, au clavier seul, puis Rejouer",
        taille: [1366, 768],
        capture: true,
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
        dit: "le lecteur d'écran pris au clavier, et un é tapé au miroir part comme l'octet 0xE9",
        lecteur: true,
        taille: [1366, 768],
        remplace: {8: "KORVA\u00e9"},
        octets: {8: [0x4b, 0x4f, 0x52, 0x56, 0x41, 0xe9, 0x0a]},
    },
    {
        parcours: "fin_entree_a_l_enigme",
        dit: "Ctrl+D sur une ligne vide finit l'entrée",
        taille: [1366, 768],
        ctrl_d: true,
    },
    {
        parcours: "fin10_fuite_gobelins",
        dit: "les réponses collées d'un bloc, fins de ligne de Windows comprises",
        taille: [1366, 768],
        colle: true,
    },
];

let premiere_question_ms = null;
for (const cas of CAS) {
    try {
        await jouer_le_cas(cas);
    } catch (erreur) {
        if (!(erreur instanceof CasInterrompu)) {
            throw erreur;
        }
        verifier(false, `${cas.parcours} : ${erreur.message}`);
    }
}

async function jouer_le_cas(cas) {
    console.log(`${cas.parcours} : ${cas.dit}`);
    const lignes = reponses_du_parcours(cas.parcours);
    cas.envoyees = lignes.map((l, k) => (cas.remplace && k in cas.remplace ? cas.remplace[k] : l));
    // Un mot remplacé ne change pas la suite du jeu : seul son écho diffère.
    // Collées d'un bloc dès la première question, les réponses s'y affichent toutes ensemble, et
    // le jeu écrit ensuite tout le reste sans attendre, comme dans un terminal.
    const attendu_a_l_ecran = en_lignes(cas.colle
        ? decodeur.decode(sortie_apres([])) + lignes.map((l) => l + "\n").join("") +
          decodeur.decode(fs.readFileSync(path.join(options.parcours, cas.parcours + ".sortie")).subarray(sortie_apres([]).length))
        : ecran_attendu(cas.parcours, lignes, cas.envoyees));

    const [largeur, hauteur] = cas.taille;
    const {page, ecarts, chargement} = await ouvrir(largeur, hauteur);
    premiere_question_ms = premiere_question_ms ?? chargement;
    await verifier_la_taille(page, largeur, hauteur);

    if (cas.capture) {
        const haut = await page.evaluate(() => window.ostrev.terminal.buffer.active.baseY);
        verifier(haut === 0, `${largeur} x ${hauteur} : l'écran du titre ne tient pas entier (${haut} lignes sorties par le haut)`);
        if (options.capture) {
            await page.screenshot({path: options.capture});
        }
    }

    if (cas.lecteur) {
        // Au clavier : Maj+Tab sort du terminal vers la case « Lecteur d'écran », Espace la coche
        // et rend la main au terminal.
        await page.keyboard.down("Shift");
        await page.keyboard.press("Tab");
        await page.keyboard.up("Shift");
        const case_cochee = await page.evaluate(() => document.activeElement.id);
        verifier(case_cochee === "lecteur", `${cas.parcours} : Maj+Tab mène à ${case_cochee}, et non à la case du lecteur d'écran`);
        await page.keyboard.press(" ");
        const apres = await page.evaluate(() => ({
            mode: window.ostrev.terminal.options.screenReaderMode,
            focus: document.activeElement.className,
        }));
        verifier(apres.mode === true, `${cas.parcours} : le mode lecteur d'écran n'est pas pris`);
        verifier(/xterm-helper-textarea/.test(apres.focus), `${cas.parcours} : le terminal n'a pas repris la main (${apres.focus})`);
    }

    if (cas.colle) {
        await coller(page, cas.envoyees.join("\r\n") + "\r\n");
    } else {
        for (let k = 0; k < cas.envoyees.length; k++) {
            await attendre_la_question(page, k + 1);
            const frappes = (cas.frappes && cas.frappes[k]) || [cas.envoyees[k], "Enter"];
            await taper(page, frappes);
        }
        if (cas.ctrl_d) {
            await attendre_la_question(page, cas.envoyees.length + 1);
            await taper(page, ["Ctrl+D"]);
        }
    }
    await attendre(page, "la fin du jeu", () => window.ostrev.suivi.finie);

    const obtenu = sans_lignes_vides_finales(await contenu_du_terminal(page));
    const difference = premiere_difference(attendu_a_l_ecran, obtenu);
    verifier(difference === null, `${cas.parcours} : le terminal diffère du jeu, ${difference}`);

    const suivi = await page.evaluate(() => ({
        code: window.ostrev.suivi.code,
        octets: window.ostrev.suivi.octets_envoyes,
        focus: document.activeElement && document.activeElement.id,
        rejouer_visible: !document.getElementById("rejouer").hidden,
        saisie_coupee: window.ostrev.terminal.options.disableStdin,
    }));
    verifier(suivi.code === 0, `${cas.parcours} : main a rendu ${suivi.code} au lieu de 0`);
    verifier(suivi.rejouer_visible && suivi.focus === "rejouer", `${cas.parcours} : le bouton Rejouer n'est pas là, ou n'a pas le focus`);
    verifier(suivi.saisie_coupee, `${cas.parcours} : la saisie reste ouverte après la fin du jeu`);
    for (const [k, octets] of Object.entries(cas.octets || {})) {
        verifier(JSON.stringify(suivi.octets[k]) === JSON.stringify(octets),
                 `${cas.parcours} : réponse ${Number(k) + 1} envoyée en ${JSON.stringify(suivi.octets[k])} au lieu de ${JSON.stringify(octets)}`);
    }

    if (cas.enregistrer) {
        await page.keyboard.press("Tab"); // de Rejouer à « Enregistrer la partie »
        await page.keyboard.press("Enter");
        const fichier = await attendre_le_fichier(telechargements, 10000);
        verifier(fichier !== null, `${cas.parcours} : aucun fichier téléchargé`);
        if (fichier) {
            const texte = fs.readFileSync(fichier, "utf8");
            const difference = premiere_difference(attendu_a_l_ecran, en_lignes(texte));
            verifier(difference === null, `${cas.parcours} : la partie enregistrée diffère de l'écran, ${difference}`);
            verifier(path.basename(fichier).endsWith(".txt"), `${cas.parcours} : fichier ${path.basename(fichier)}`);
        }
    }

    if (cas.rejouer) {
        const deja = await page.evaluate(() => window.ostrev.suivi.attentes.length);
        await page.keyboard.press("Enter"); // sur le bouton Rejouer, qui a le focus
        await attendre(page, "la partie rejouée", (n) => window.ostrev.suivi.parties === 2 && !window.ostrev.suivi.finie &&
                                                     window.ostrev.suivi.attentes.length >= n && document.getElementById("rejouer").hidden,
                       deja + 1);
        const titre = sans_lignes_vides_finales(await contenu_du_terminal(page));
        const attendu_titre = en_lignes(decodeur.decode(sortie_apres([])));
        const difference = premiere_difference(attendu_titre, titre);
        verifier(difference === null, `${cas.parcours} : après Rejouer, l'écran n'est pas celui d'une partie neuve, ${difference}`);
        // La nouvelle partie répond au clavier.
        await taper(page, ["1", "Enter"]);
        await attendre_la_question(page, deja + 2);
        const suite = sans_lignes_vides_finales(await contenu_du_terminal(page));
        const attendu_suite = en_lignes(decodeur.decode(sortie_apres([])) + "1\n" +
                                        decodeur.decode(sortie_apres(["1"]).subarray(sortie_apres([]).length)));
        const ecart = premiere_difference(attendu_suite, suite);
        verifier(ecart === null, `${cas.parcours} : la partie rejouée ne répond pas, ${ecart}`);
    }

    verifier(ecarts.erreurs.length === 0, `${cas.parcours} : erreurs dans la page : ${ecarts.erreurs.join(" | ")}`);
    verifier(ecarts.hors_origine.length === 0, `${cas.parcours} : requêtes hors de l'origine : ${ecarts.hors_origine.join(" ")}`);
    await page.close();
}

await navigateur.close();
await new Promise((fini) => serveur.close(fini));
fs.rmSync(telechargements, {recursive: true, force: true});
fs.rmSync(profil, {recursive: true, force: true});

console.log(`première question affichée ${Math.round(premiere_question_ms)} ms après la navigation (${genre})`);
console.log(`${verifications - echecs.length} passed, ${echecs.length} failed`);
process.exit(echecs.length === 0 ? 0 : 1);
