// La page d'Ostrev : le jeu compilé en WebAssembly, son récit rendu dans la page même, en deux
// vues des mêmes lignes (vues.js). Ce module relie les autres : la saisie du joueur (ligne.js),
// encodée en Windows-1252 (codage.js), va à la partie en cours (partie.js) ; ce que le jeu écrit
// va au récit (recit.js).
import {encoder, tel_que_recu} from "./codage.js";
import {taper} from "./ligne.js";
import {Partie} from "./partie.js";
import {IMAGES, Recit} from "./recit.js";
import {Temoin} from "./temoin.js";
import {Vues} from "./vues.js";

// Ce que la barre dit au joueur, selon ce que le jeu attend.
const ETATS = {
    nombre: "Choisissez 1 ou 2.",
    pause: "Tapez 1 pour continuer.",
    mot: "Tapez votre réponse, puis Entrée.",
};

const formulaire = document.getElementById("reponse");
const saisie = document.getElementById("saisie");
const etat = document.getElementById("etat");
const bouton_rejouer = document.getElementById("rejouer");
const bouton_enregistrer = document.getElementById("enregistrer");
const choix = {
    un: document.getElementById("choix1"),
    deux: document.getElementById("choix2"),
    continuer: document.getElementById("continuer"),
};

const recit = new Recit(document.getElementById("journal"));
// Le témoin des tests et du banc (temoin.js), éteint pour les joueurs.
const temoin = new Temoin(location.href, window, {images: IMAGES, transcription: () => recit.transcription});
const vues = new Vues({
    racine: document.documentElement,
    ecran: document.getElementById("ecran"),
    journal: document.getElementById("journal"),
    sonde: document.getElementById("sonde"),
    bouton_vue: document.getElementById("vue"),
    formulaire,
    saisie,
}, recit, (vue, largeur) => {
    temoin.etat.vue = vue;
    temoin.noter("mise_en_page", {vue, largeur});
});

// --- Enregistrer la partie ---------------------------------------------------------------------

bouton_enregistrer.addEventListener("click", () => {
    const fichier = new Blob([recit.transcription + (partie && !partie.finie ? saisie.value : "")],
                             {type: "text/plain;charset=utf-8"});
    const lien = document.createElement("a");
    lien.href = URL.createObjectURL(fichier);
    lien.download = "ostrev-partie.txt";
    document.body.appendChild(lien);
    lien.click();
    lien.remove();
    setTimeout(() => URL.revokeObjectURL(lien.href), 60000);
});

// --- La saisie -----------------------------------------------------------------------------------

let partie = null;

function ouverte() {
    return partie !== null && partie.ouverte();
}

// Une réponse, telle que le jeu la recevra : ses octets partent, son écho va au récit. null : la
// fin de l'entrée.
function envoyer(texte) {
    if (!ouverte()) {
        return;
    }
    if (texte === null) {
        partie.envoyer(null);
        return;
    }
    const octets = encoder(texte);
    recit.montrer(tel_que_recu(texte), true);
    vues.noter_le_debut_de_scene(recit.dernier_element());
    temoin.noter("envoi", {octets: Array.from(octets)});
    partie.envoyer(octets);
}

// Ce qu'on tape, touche par touche ou d'un collage, avec la ligne déjà tapée ; rend la ligne qui reste.
function saisir(ligne_tapee, texte) {
    const {reste, envois} = taper(ligne_tapee, texte);
    for (const envoi of envois) {
        envoyer(envoi);
    }
    return reste;
}

formulaire.addEventListener("submit", (evenement) => {
    evenement.preventDefault();
    saisie.value = saisir(saisie.value, "\n");
});

// Un collage, où que soit le focus : dans le champ, à la place de ce qui y est choisi ; ailleurs, à
// la fin de la ligne tapée.
document.addEventListener("paste", (evenement) => {
    const texte = evenement.clipboardData && evenement.clipboardData.getData("text/plain");
    if (!texte || !ouverte()) {
        return;
    }
    evenement.preventDefault();
    const dans_le_champ = evenement.target === saisie;
    const avant = dans_le_champ ? saisie.value.slice(0, saisie.selectionStart) : saisie.value;
    const apres = dans_le_champ ? saisie.value.slice(saisie.selectionEnd) : "";
    const reste = saisir(avant, texte);
    saisie.value = reste + apres;
    saisie.focus({preventScroll: true});
    saisie.setSelectionRange(reste.length, reste.length);
    vues.garder_l_invite_en_vue();
});

// Au clavier, où que soit le focus : Ctrl+D pris avant le navigateur (qui en ferait un signet) ;
// une touche de caractère ou Effacement va au champ ; Entrée hors d'un bouton envoie la ligne.
document.addEventListener("keydown", (evenement) => {
    if (!ouverte()) {
        return;
    }
    const touche = evenement.key;
    if (evenement.ctrlKey && !evenement.altKey && !evenement.metaKey && (touche === "d" || touche === "D")) {
        evenement.preventDefault();
        saisie.value = saisir(saisie.value, "\x04");
        return;
    }
    if (evenement.target === saisie || evenement.ctrlKey || evenement.altKey || evenement.metaKey) {
        return;
    }
    const sur_un_controle = evenement.target instanceof Element && evenement.target.closest("button, a, input");
    if (touche === "Enter" && !sur_un_controle) {
        evenement.preventDefault();
        saisie.value = saisir(saisie.value, "\n");
    } else if ((touche.length === 1 && !(touche === " " && sur_un_controle)) || touche === "Backspace") {
        saisie.focus({preventScroll: true});
    }
});

// Les réponses d'une touche : exactement ce qu'envoient 1 (ou 2) puis Entrée. Un bouton ne
// répond qu'à la question posée : touché deux fois, il ne répond pas d'avance à la suivante.
function repondre_d_une_touche(texte) {
    if (partie !== null && partie.attend_le_joueur()) {
        envoyer(texte);
    }
}
choix.un.addEventListener("click", () => repondre_d_une_touche("1\n"));
choix.deux.addEventListener("click", () => repondre_d_une_touche("2\n"));
choix.continuer.addEventListener("click", () => repondre_d_une_touche("1\n"));

// Les boutons qui conviennent à ce que le jeu attend ; le focus qui était sur un bouton caché
// (ou sur Rejouer) passe au premier bouton montré, ou au champ.
let focus_a_placer = false;
function montrer_les_choix(genre) {
    const avait_le_focus = focus_a_placer || choix.un.parentElement.contains(document.activeElement);
    focus_a_placer = false;
    choix.un.hidden = genre !== "nombre";
    choix.deux.hidden = genre !== "nombre";
    choix.continuer.hidden = genre !== "pause";
    formulaire.dataset.attente = genre || "";
    temoin.etat.attend = genre;
    if (genre === null) {
        return;
    }
    etat.textContent = ETATS[genre] || ETATS.mot;
    const perdu = document.activeElement === null || document.activeElement === document.body ||
                  document.activeElement.hidden;
    if (avait_le_focus && perdu) {
        const premier = Object.values(choix).find((b) => !b.hidden);
        (premier || saisie).focus({preventScroll: true});
    }
}

// --- La partie ----------------------------------------------------------------------------------

// La partie finie ; `message` : ce que la barre dit alors, si ce n'est « Partie terminée. ».
function terminer(p, code, message = "Partie terminée.") {
    p.finie = true;
    temoin.etat.finie = true;
    temoin.etat.code = code;
    temoin.noter("fin", {code});
    montrer_les_choix(null);
    // Plus rien à répondre : le champ et son bouton s'effacent, Rejouer prend leur place.
    saisie.disabled = true;
    formulaire.hidden = true;
    etat.textContent = message;
    bouton_rejouer.hidden = false;
    vues.montrer_la_scene();
    bouton_rejouer.focus({preventScroll: true});
}

// Le site gardé par le navigateur pour jouer sans réseau (service.js), une fois la première
// question peinte : ce que le service worker télécharge ne retarde pas la première visite. Une
// installation qui échoue sans qu'aucune version ne soit déjà là (un hôte qui change les fichiers,
// une première visite coupée) est dite dans la barre : le jeu ne se jouera pas sans réseau.
let site_garde = false;
function garder_le_site() {
    if (site_garde || !("serviceWorker" in navigator)) {
        return;
    }
    site_garde = true;
    const manque = (raison) => {
        const note = document.getElementById("hors-ligne");
        note.title = "Le jeu ne pourra pas se jouer sans réseau : " + raison;
        note.hidden = false;
        temoin.noter("hors_ligne", {installe: false, erreur: String(raison)});
    };
    navigator.serviceWorker.register("service.js").then((inscription) => {
        const suivre = (service) => {
            service?.addEventListener("statechange", () => {
                if (service.state === "redundant" && !inscription.active) {
                    manque("son installation a échoué");
                } else if (service.state === "activated") {
                    temoin.noter("hors_ligne", {installe: true});
                }
            });
        };
        suivre(inscription.installing);
        inscription.addEventListener("updatefound", () => suivre(inscription.installing));
    }, (erreur) => {
        console.warn("hors ligne :", erreur);
        manque(erreur);
    });
}

// La première question de la visite peinte : deux images après que son texte est dans la page (la
// première image la peint, la seconde commence après). Le témoin le note (« peinte ») ; le banc
// compte la première question jusque-là.
let premiere_question = false;
function apres_la_premiere_question() {
    if (premiere_question) {
        return;
    }
    premiere_question = true;
    requestAnimationFrame(() => requestAnimationFrame(() => {
        temoin.noter("peinte");
        garder_le_site();
    }));
}

// La réponse montrée quand la première question de la visite est là (elle gardait sa place,
// invisible : page.css) ; en console, le champ prend alors le focus, qu'il ne pouvait pas prendre
// avant.
function montrer_la_reponse() {
    if (!formulaire.classList.contains("avant-la-question")) {
        return;
    }
    formulaire.classList.remove("avant-la-question");
    if (vues.vue === "console") {
        saisie.focus({preventScroll: true});
    }
}

async function jouer() {
    const p = new Partie({
        lecture: (genre) => {
            montrer_la_reponse();
            temoin.noter("attente", {genre});
            apres_la_premiere_question();
        },
        servie: () => {
            temoin.etat.attend = null;
        },
        attente: (genre) => {
            montrer_les_choix(genre);
            vues.montrer_la_scene();
        },
        ecrire: (octets, marques) => {
            recit.recevoir(octets, marques);
            vues.apres_un_envoi();
        },
    });
    partie = p;
    temoin.etat.parties += 1;
    temoin.etat.finie = false;
    temoin.etat.code = null;
    temoin.noter("partie");
    recit.vider();
    vues.noter_le_debut_de_scene(null);
    saisie.value = "";
    saisie.disabled = false;
    formulaire.hidden = false;
    bouton_rejouer.hidden = true;
    etat.textContent = "Chargement du jeu…";
    // (À la première partie, le champ invisible attend la première question pour le prendre.)
    if (vues.vue === "console" && !formulaire.classList.contains("avant-la-question")) {
        saisie.focus({preventScroll: true});
    }
    try {
        terminer(p, await p.jouer());
    } catch (erreur) {
        console.error(erreur);
        terminer(p, null, "Le jeu n'a pas pu démarrer : " + erreur);
    }
}

bouton_rejouer.addEventListener("click", () => {
    focus_a_placer = vues.vue === "lecture";
    jouer();
});

vues.brancher();
jouer();
