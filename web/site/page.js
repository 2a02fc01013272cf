// La page d'Ostrev : le jeu compilé en WebAssembly, dans un terminal xterm.js de 160 colonnes.
// Le jeu écrit du Windows-1252 ; la page le décode pour l'écran et encode de même ce que le
// joueur tape, comme le ferait une console réglée sur cette page de codes.
import {Terminal} from "./xterm.js";

const COLONNES = 160;
const FIN_DE_TRANSMISSION = "\x04"; // Ctrl+D

const barre = document.getElementById("barre");
const ecran = document.getElementById("ecran");
const etat = document.getElementById("etat");
const bouton_rejouer = document.getElementById("rejouer");
const bouton_enregistrer = document.getElementById("enregistrer");
const case_lecteur = document.getElementById("lecteur");

// Windows-1252 dans les deux sens : le décodeur du navigateur, et sa table retournée.
const decodeur = new TextDecoder("windows-1252");
const octet_du_caractere = new Map();
for (let octet = 0; octet < 256; octet++) {
    octet_du_caractere.set(decodeur.decode(new Uint8Array([octet])), octet);
}
// Un caractère que la page de codes n'a pas devient « ? », comme dans une console.
function encoder(texte) {
    const octets = [];
    for (const caractere of texte) {
        const octet = octet_du_caractere.get(caractere);
        octets.push(octet === undefined ? 0x3f : octet);
    }
    return new Uint8Array(octets);
}

const terminal = new Terminal({
    cols: COLONNES,
    rows: 24,
    fontFamily: '"Ostrev Mono", "DejaVu Sans Mono", "Liberation Mono", Consolas, monospace',
    fontSize: 12,
    convertEol: true, // le jeu n'écrit que des sauts de ligne
    scrollback: 100000,
    cursorBlink: true,
    theme: {background: "#000000", foreground: "#c0c0c0", cursor: "#c0c0c0"},
});
terminal.open(ecran);
// Tab n'est pas une réponse : il sort du terminal vers les boutons, pour jouer au clavier seul.
terminal.attachCustomKeyEventHandler((evenement) => evenement.key !== "Tab");

// La taille : toujours 160 colonnes, la police choisie pour que leur largeur remplisse la
// fenêtre, puis autant de lignes que la hauteur en laisse. Les tailles sont mesurées telles
// que le navigateur les rend : la hauteur d'une ligne varie d'un navigateur à l'autre.
function largeur_rendue() {
    const grille = ecran.querySelector(".xterm-screen");
    return grille ? grille.getBoundingClientRect().width : 0;
}
function hauteur_de_ligne() {
    const grille = ecran.querySelector(".xterm-screen");
    return grille ? grille.getBoundingClientRect().height / terminal.rows : 0;
}
function ajuster() {
    const largeur = ecran.getBoundingClientRect().width;
    const hauteur = window.innerHeight - barre.getBoundingClientRect().height;
    if (largeur <= 0 || hauteur <= 0) {
        return;
    }
    let taille = terminal.options.fontSize;
    for (let essai = 0; essai < 8; essai++) {
        const rendue = largeur_rendue();
        if (rendue <= 0) {
            break;
        }
        const proposee = Math.floor(taille * (largeur / rendue) * 100) / 100;
        if (Math.abs(proposee - taille) < 0.01) {
            break;
        }
        taille = proposee;
        terminal.options.fontSize = taille;
    }
    // Les arrondis du rendu peuvent déborder d'un pixel : on rétrécit jusqu'à ce que tout tienne.
    while (largeur_rendue() > largeur && taille > 4) {
        taille = Math.round((taille - 0.02) * 100) / 100;
        terminal.options.fontSize = taille;
    }
    // Les navigateurs arrondissent la taille de la police : les 160 colonnes vont par crans
    // (de 2 à 3 % de la largeur chez Firefox) et peuvent laisser une marge, partagée entre
    // les deux côtés.
    ecran.style.paddingLeft = Math.max(0, Math.floor((largeur - largeur_rendue()) / 2)) + "px";
    const lignes = Math.max(1, Math.floor(hauteur / hauteur_de_ligne()));
    if (lignes !== terminal.rows) {
        terminal.resize(COLONNES, lignes);
    }
}
window.addEventListener("resize", ajuster);
document.fonts.ready.then(ajuster);
ajuster();

case_lecteur.addEventListener("change", () => {
    terminal.options.screenReaderMode = case_lecteur.checked;
    terminal.focus();
});

// Ce que la page a montré, réponses comprises : la partie enregistrée.
let transcription = "";
function montrer(texte) {
    transcription += texte;
    terminal.write(texte);
}

bouton_enregistrer.addEventListener("click", () => {
    const fichier = new Blob([transcription], {type: "text/plain;charset=utf-8"});
    const lien = document.createElement("a");
    lien.href = URL.createObjectURL(fichier);
    lien.download = "ostrev-partie.txt";
    document.body.appendChild(lien);
    lien.click();
    lien.remove();
    setTimeout(() => URL.revokeObjectURL(lien.href), 60000);
});

// Mesures et témoins pour les tests et le banc d'essai : les instants (performance.now) où le
// jeu se met à attendre une réponse, où une réponse part, et les octets envoyés.
const suivi = {attentes: [], envois: [], octets_envoyes: [], parties: 0, finie: false, code: null};
window.ostrev = {terminal, suivi, transcription: () => transcription};

// La partie en cours : la ligne que le joueur tape, et la promesse d'une réponse que le jeu attend.
let partie = null;

function nouvelle_partie() {
    partie = {ligne: "", lignes_pretes: [], fin_tapee: false, attente: null, finie: false};
    suivi.parties += 1;
    suivi.finie = false;
    suivi.code = null;
    return partie;
}

function servir(p) {
    if (p.attente === null) {
        return;
    }
    if (p.lignes_pretes.length > 0) {
        const reponse = p.attente;
        p.attente = null;
        reponse(p.lignes_pretes.shift());
    } else if (p.fin_tapee) {
        const reponse = p.attente;
        p.attente = null;
        reponse(null);
    }
}

function envoyer(p, texte) {
    const octets = encoder(texte);
    suivi.envois.push(performance.now());
    suivi.octets_envoyes.push(Array.from(octets));
    p.lignes_pretes.push(octets);
    servir(p);
}

// Les touches, une à une, comme le mode ligne d'un terminal : écho local, effacement, Entrée.
// Un collage arrive d'un bloc et passe par le même chemin. Les morceaux : une séquence d'une
// touche spéciale (flèches, fonctions), « \r\n » d'un collage venu de Windows, ou un caractère
// entier (le drapeau « u » garde ensemble les deux moitiés des caractères hors du plan de base).
const MORCEAUX = /\x1b(?:\[[0-9;?]*[ -\/]*[@-~]|O.|.)?|\r\n|[\s\S]/gu;
terminal.onData((donnees) => {
    const p = partie;
    if (p === null || p.finie || p.fin_tapee) {
        return;
    }
    for (const [c] of donnees.matchAll(MORCEAUX)) {
        if (c === "\r" || c === "\n" || c === "\r\n") {
            montrer("\n");
            envoyer(p, p.ligne + "\n");
            p.ligne = "";
        } else if (c === "\x7f" || c === "\b") {
            if (p.ligne.length > 0) {
                p.ligne = p.ligne.slice(0, -1);
                transcription = transcription.slice(0, -1);
                terminal.write("\b \b");
            }
        } else if (c === FIN_DE_TRANSMISSION) {
            // Comme dans un terminal : sur une ligne vide, la fin de l'entrée ; sinon la ligne part
            // telle quelle, sans fin de ligne.
            if (p.ligne.length === 0) {
                p.fin_tapee = true;
                servir(p);
                return;
            }
            envoyer(p, p.ligne);
            p.ligne = "";
        } else if (c[0] !== "\x1b" && c >= " ") {
            // L'écho montre ce que recevra le jeu : un caractère hors de la page de codes devient « ? ».
            const vu = decodeur.decode(encoder(c));
            p.ligne += vu;
            montrer(vu);
        }
        // Tout autre caractère de commande, et les touches spéciales, sont ignorés.
    }
});

// Le site gardé par le navigateur pour jouer sans réseau (service.js), une fois la première
// question à l'écran : ce que le service worker télécharge ne retarde pas la première visite.
let site_garde = false;
function garder_le_site() {
    if (!site_garde && "serviceWorker" in navigator) {
        site_garde = true;
        navigator.serviceWorker.register("service.js").catch((erreur) => console.warn("hors ligne :", erreur));
    }
}

// Le module compilé une fois, une instance neuve par partie.
let module_compile = null;
function compiler() {
    if (module_compile === null) {
        module_compile = fetch("ostrev.wasm").then((reponse) => {
            if (!reponse.ok) {
                throw new Error("ostrev.wasm : " + reponse.status);
            }
            return reponse.arrayBuffer();
        }).then((octets) => WebAssembly.compile(octets));
    }
    return module_compile;
}

function terminer(p, code) {
    p.finie = true;
    suivi.finie = true;
    suivi.code = code;
    terminal.options.disableStdin = true;
    terminal.options.cursorBlink = false;
    etat.textContent = "Partie terminée.";
    bouton_rejouer.hidden = false;
    bouton_rejouer.focus();
}

async function jouer() {
    const p = nouvelle_partie();
    terminal.reset();
    transcription = "";
    terminal.options.disableStdin = false;
    terminal.options.cursorBlink = true;
    bouton_rejouer.hidden = true;
    etat.textContent = "Chargement du jeu…";
    try {
        const compile = await compiler();
        const instance = await creerOstrev({
            instantiateWasm: (imports, recevoir) => {
                WebAssembly.instantiate(compile, imports).then((inst) => recevoir(inst, compile));
                return {};
            },
            lireOctets: () => new Promise((reponse) => {
                suivi.attentes.push(performance.now());
                garder_le_site();
                p.attente = reponse;
                servir(p);
            }),
            ecrireOctets: (octets) => montrer(decodeur.decode(octets)),
            print: (texte) => console.log(texte),
            printErr: (texte) => console.error(texte),
        });
        etat.textContent = "Tapez votre réponse, puis Entrée.";
        terminal.focus();
        const code = await instance.ccall("main", "number", [], [], {async: true});
        terminer(p, code);
    } catch (erreur) {
        etat.textContent = "Le jeu n'a pas pu démarrer : " + erreur;
        console.error(erreur);
        terminer(p, null);
    }
}

bouton_rejouer.addEventListener("click", () => {
    jouer();
});

jouer();
