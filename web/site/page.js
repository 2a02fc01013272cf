// La page d'Ostrev : le jeu compilé en WebAssembly, son récit rendu dans la page même, en deux
// vues des mêmes lignes : la console de 160 colonnes là où elle tient à une police lisible, et
// ailleurs la lecture, le texte remis à la largeur de l'écran et chaque image entière.
// Le jeu écrit du Windows-1252 ; la page le décode et encode de même ce que tape le joueur,
// comme le ferait une console réglée sur cette page de codes.

const COLONNES = 160;
const POLICE_MINIMALE_DE_LA_CONSOLE = 12; // px : en dessous, la vue de lecture
const FIN_DE_TRANSMISSION = "\x04"; // Ctrl+D

// Ce que montre chaque image du jeu, pour qui ne la voit pas. Le jeu dit laquelle il dessine.
const IMAGES = {
    ostrev: "le nom du royaume, OSTREV, en grandes lettres",
    mort: "une pierre tombale",
    aventurier: "le portrait du héros",
    mort2: "une tête de mort",
    gobelin: "trois têtes de gobelins",
    korvan: "le mot magique, KORVAN, en grandes lettres",
    ville: "une ville fortifiée",
    prison: "des mains aux barreaux d'une prison",
    temple: "un temple",
    gagne: "le mot GAGNE en grandes lettres",
    chateau: "un château au-dessus de ses douves",
    monstre: "la face d'un démon cornu",
    nuit: "un campement dans la nuit",
};

// Ce que la barre dit au joueur, selon ce que le jeu attend.
const ETATS = {
    nombre: "Choisissez 1 ou 2.",
    pause: "Tapez 1 pour continuer.",
    mot: "Tapez votre réponse, puis Entrée.",
};

const racine = document.documentElement;
const ecran = document.getElementById("ecran");
const journal = document.getElementById("journal");
const formulaire = document.getElementById("reponse");
const saisie = document.getElementById("saisie");
const etat = document.getElementById("etat");
const sonde = document.getElementById("sonde");
const bouton_rejouer = document.getElementById("rejouer");
const bouton_enregistrer = document.getElementById("enregistrer");
const bouton_vue = document.getElementById("vue");
const choix = {
    un: document.getElementById("choix1"),
    deux: document.getElementById("choix2"),
    continuer: document.getElementById("continuer"),
};

// --- Windows-1252 dans les deux sens : le décodeur du navigateur, et sa table retournée -------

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
function tel_que_recu(texte) {
    return decodeur.decode(encoder(texte));
}

// --- Le récit : chaque ligne du jeu un élément .l, chaque image un bloc -----------------------
//
// Une ligne garde son texte exact (tabulations comprises) ; son retrait du début est mis à part
// pour que la vue de lecture le rende en marge, les lignes repliées alignées dessous. Une image
// est un bloc : ses lignes vides d'avant et d'après en lignes ordinaires, son dessin (.art)
// caché aux lecteurs d'écran, qui lisent à la place son nom.

let transcription = ""; // ce que la page a montré, réponses comprises : la partie enregistrée
let ligne = null; // la ligne ouverte : {element, corps}, ou null au début d'une ligne
let image = null; // l'image en cours : {bloc, art}
let image_a_venir = null; // une image qui commence au milieu d'une ligne : au début de la suivante
const images_a_ajuster = new Set();

function nouvel_element(balise, classe, texte) {
    const element = document.createElement(balise);
    element.className = classe;
    if (texte !== undefined) {
        element.textContent = texte;
    }
    return element;
}

function commencer_image(nom) {
    if (ligne !== null) {
        image_a_venir = nom;
        return;
    }
    const bloc = nouvel_element("div", "image");
    bloc.dataset.image = nom;
    const art = nouvel_element("div", "art");
    art.setAttribute("aria-hidden", "true");
    bloc.append(nouvel_element("div", "alt", "Image : " + (IMAGES[nom] || "un dessin")), art);
    journal.append(bloc);
    image = {bloc, art};
}

// L'image finie : ses lignes vides du début et de la fin sortent du dessin, et sa marge (les
// blancs que toutes ses lignes ont en tête) est mise à part, que la vue de lecture la centre.
function finir_image() {
    image_a_venir = null;
    if (image === null) {
        return;
    }
    const {bloc, art} = image;
    image = null;
    const lignes = Array.from(art.children);
    const pleines = lignes.filter((l) => l.textContent.trim() !== "");
    for (const l of lignes) {
        if (pleines.length === 0 || l === pleines[0]) {
            break;
        }
        bloc.insertBefore(l, art);
    }
    for (const l of lignes.slice(lignes.indexOf(pleines[pleines.length - 1]) + 1)) {
        bloc.append(l);
    }
    const marge = Math.min(...pleines.map((l) => /^ */.exec(l.textContent)[0].length));
    if (marge > 0 && marge < Infinity) {
        for (const l of pleines) {
            const texte = l.textContent;
            l.replaceChildren(nouvel_element("span", "marge", texte.slice(0, marge)), texte.slice(marge));
        }
    }
    images_a_ajuster.add(art);
}

function ouvrir_la_ligne() {
    if (ligne !== null) {
        return;
    }
    if (image_a_venir !== null) {
        const nom = image_a_venir;
        image_a_venir = null;
        commencer_image(nom);
    }
    const element = nouvel_element("div", "l");
    (image ? image.art : journal).append(element);
    ligne = {element, corps: image !== null, retrait: null};
}

// Le retrait d'une ligne de texte : ses blancs du début, en nombre de crans de tabulation.
function ecrire_dans_la_ligne(morceau, echo) {
    if (echo) {
        ligne.element.append(nouvel_element("span", "echo", morceau));
        ligne.corps = true;
        return;
    }
    if (!ligne.corps) {
        const blancs = /^[\t ]*/.exec(morceau)[0];
        if (blancs.length > 0) {
            if (ligne.retrait === null) {
                ligne.retrait = nouvel_element("span", "retrait", "");
                ligne.element.append(ligne.retrait);
            }
            ligne.retrait.textContent += blancs;
            morceau = morceau.slice(blancs.length);
        }
        if (morceau.length > 0) {
            ligne.corps = true;
            if (ligne.retrait !== null) {
                let colonnes = 0;
                for (const c of ligne.retrait.textContent) {
                    colonnes = c === "\t" ? colonnes + 8 - (colonnes % 8) : colonnes + 1;
                }
                ligne.element.classList.add("r" + Math.min(4, Math.max(1, Math.round(colonnes / 8))));
            }
        }
    }
    if (morceau.length > 0) {
        ligne.element.append(...(image ? [morceau] : avec_les_mots_composes(morceau)));
    }
}

// Un mot composé (Brise-Ecume, peut-etre) se replie entier : le navigateur le couperait au trait
// d'union.
function avec_les_mots_composes(texte) {
    const morceaux = texte.split(/(\S*[^\s-]-[^\s-]\S*)/);
    return morceaux.map((m, i) => (i % 2 === 1 ? nouvel_element("span", "mot", m) : m)).filter((m) => m !== "");
}

function montrer(texte, echo = false) {
    transcription += texte;
    let debut = 0;
    while (debut < texte.length) {
        const fin = texte.indexOf("\n", debut);
        const morceau = texte.slice(debut, fin < 0 ? texte.length : fin);
        ouvrir_la_ligne();
        if (morceau.length > 0) {
            ecrire_dans_la_ligne(morceau, echo);
        }
        if (fin < 0) {
            break;
        }
        ligne = null;
        debut = fin + 1;
    }
}

// Un envoi du jeu : ses octets, et les marques du début et de la fin de chaque image.
function recevoir(octets, marques) {
    const texte = decodeur.decode(octets);
    const rangees = Array.from(marques || []).sort((a, b) => a.position - b.position);
    let fait = 0;
    for (const marque of rangees) {
        const position = Math.min(Math.max(marque.position, fait), texte.length);
        if (position > fait) {
            montrer(texte.slice(fait, position));
            fait = position;
        }
        if (marque.genre === "debut") {
            commencer_image(marque.image);
        } else {
            finir_image();
        }
    }
    if (fait < texte.length) {
        montrer(texte.slice(fait));
    }
    ajuster_les_images();
    if (vue === "console") {
        aller_en_bas();
    }
}

function vider_le_recit() {
    journal.replaceChildren();
    transcription = "";
    ligne = null;
    image = null;
    image_a_venir = null;
    images_a_ajuster.clear();
}

// --- Les deux vues ----------------------------------------------------------------------------

let vue = null; // "console" ou "lecture"
let vue_choisie = null; // celle que le joueur a prise, qui tient jusqu'à la fin de la visite

// La largeur de 160 colonnes à une taille de police donnée, telle que le navigateur la rend.
sonde.textContent = "0".repeat(COLONNES);
function largeur_des_colonnes(taille) {
    sonde.style.fontSize = taille + "px";
    return sonde.getBoundingClientRect().width;
}

function largeur_de_l_ecran() {
    return ecran.clientWidth; // sans la barre de défilement, toujours réservée
}

function choisir_la_vue() {
    const largeur = largeur_de_l_ecran();
    if (largeur <= 0) {
        return vue;
    }
    return vue_choisie || (largeur_des_colonnes(POLICE_MINIMALE_DE_LA_CONSOLE) <= largeur ? "console" : "lecture");
}

// La console : la police choisie pour que les 160 colonnes remplissent la largeur. Les tailles
// sont mesurées telles que le navigateur les rend, qui arrondit par crans : on descend jusqu'à
// ce que tout tienne.
function ajuster_la_console() {
    const largeur = largeur_de_l_ecran();
    let taille = Math.floor((100 * largeur / largeur_des_colonnes(100)) * 100) / 100;
    while (largeur_des_colonnes(taille) > largeur && taille > 1) {
        taille = Math.round((taille - 0.02) * 100) / 100;
    }
    racine.style.setProperty("--police-console", taille + "px");
    racine.style.setProperty("--largeur-console", largeur_des_colonnes(taille) + "px");
}

// Une image plus large que l'écran est réduite, sa police rapetissée jusqu'à ce qu'elle tienne ;
// un navigateur qui refuse les trop petites polices la voit réduite d'une transformation. Une
// image qui tient garde sa taille.
function ajuster_une_image(art, largeur) {
    art.style.fontSize = "";
    art.style.transform = "";
    art.style.marginBottom = "";
    if (vue !== "lecture") {
        return;
    }
    const naturelle = art.getBoundingClientRect().width;
    if (naturelle <= largeur) {
        return;
    }
    let taille = Math.floor(parseFloat(getComputedStyle(art).fontSize) * (largeur / naturelle) * 100) / 100;
    art.style.fontSize = taille + "px";
    for (let essai = 0; essai < 40 && art.getBoundingClientRect().width > largeur; essai++) {
        taille = Math.floor(taille * 98) / 100;
        art.style.fontSize = taille + "px";
    }
    const boite = art.getBoundingClientRect();
    if (boite.width > largeur) {
        const echelle = largeur / boite.width;
        art.style.transform = `scale(${echelle})`;
        art.style.marginBottom = -boite.height * (1 - echelle) + "px";
    }
}

function largeur_du_recit() {
    const style = getComputedStyle(journal);
    return journal.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
}

function ajuster_les_images(toutes = false) {
    const arts = Array.from(toutes ? journal.querySelectorAll(".art") : images_a_ajuster);
    images_a_ajuster.clear();
    if (arts.length === 0) {
        return;
    }
    const largeur = largeur_du_recit();
    for (const art of arts) {
        ajuster_une_image(art, largeur);
    }
}

// La ligne du haut de l'écran, pour la garder en vue quand la mise en page change.
function ligne_du_haut() {
    const haut = ecran.getBoundingClientRect().top;
    for (const l of journal.querySelectorAll(".l")) {
        if (l.getBoundingClientRect().bottom > haut) {
            return l;
        }
    }
    return null;
}

function en_bas() {
    return ecran.scrollTop + ecran.clientHeight >= ecran.scrollHeight - 2;
}

function aller_en_bas() {
    ecran.scrollTop = ecran.scrollHeight;
}

function prendre_la_vue(nouvelle) {
    const changee = nouvelle !== vue;
    const ancre = changee && vue !== null && !en_bas() ? ligne_du_haut() : null;
    const bas = changee && vue !== null && en_bas();
    vue = nouvelle;
    suivi.vue = vue;
    racine.classList.toggle("vue-console", vue === "console");
    racine.classList.toggle("vue-lecture", vue === "lecture");
    bouton_vue.replaceChildren(nouvel_element("span", "long", "Vue "), vue === "console" ? "lecture" : "console");
    if (vue === "console") {
        ajuster_la_console();
    }
    ajuster_les_images(true);
    if (ancre !== null) {
        ecran.scrollTop += ancre.getBoundingClientRect().top - ecran.getBoundingClientRect().top;
    } else if (bas || vue === "console") {
        aller_en_bas();
    }
}

function mettre_en_page() {
    prendre_la_vue(choisir_la_vue());
}

let mise_en_page_demandee = false;
function demander_la_mise_en_page() {
    if (!mise_en_page_demandee) {
        mise_en_page_demandee = true;
        requestAnimationFrame(() => {
            mise_en_page_demandee = false;
            mettre_en_page();
            garder_l_invite_en_vue();
        });
    }
}

let largeur_vue = 0;
new ResizeObserver(() => {
    // Seule la largeur change la mise en page ; la hauteur (un clavier qui s'ouvre) la laisse.
    if (ecran.clientWidth !== largeur_vue) {
        largeur_vue = ecran.clientWidth;
        demander_la_mise_en_page();
    } else {
        garder_l_invite_en_vue();
    }
}).observe(ecran);
document.fonts.ready.then(demander_la_mise_en_page);

bouton_vue.addEventListener("click", () => {
    vue_choisie = vue === "console" ? "lecture" : "console";
    mettre_en_page();
});

// Le clavier à l'écran d'un téléphone rétrécit ce qu'on voit de la page : la page suit sa
// hauteur, pour que la dernière ligne et le champ restent visibles au-dessus de lui.
function suivre_la_fenetre_visible() {
    const visible = window.visualViewport;
    if (visible && visible.height < window.innerHeight - 1) {
        racine.style.setProperty("--hauteur", visible.height + "px");
        if (visible.offsetTop > 0) {
            window.scrollTo(0, 0);
        }
    } else {
        racine.style.removeProperty("--hauteur");
    }
}
if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", suivre_la_fenetre_visible);
    window.visualViewport.addEventListener("scroll", suivre_la_fenetre_visible);
    suivre_la_fenetre_visible();
}

function garder_l_invite_en_vue() {
    if (document.activeElement === saisie) {
        const bas_du_formulaire = formulaire.getBoundingClientRect().bottom;
        const bas_de_l_ecran = ecran.getBoundingClientRect().top + ecran.clientHeight;
        if (bas_du_formulaire > bas_de_l_ecran) {
            ecran.scrollTop += bas_du_formulaire - bas_de_l_ecran;
        }
    }
}
saisie.addEventListener("focus", () => {
    garder_l_invite_en_vue();
    // Le clavier à l'écran met un moment à s'ouvrir.
    setTimeout(garder_l_invite_en_vue, 300);
});

// Une scène nouvelle : en console, la fin en bas comme dans un terminal ; en lecture, le haut de
// la scène en haut de l'écran, pour la lire depuis son début, à moins que le joueur n'écrive.
let debut_de_scene = null;
function montrer_la_scene() {
    if (vue === "console" || document.activeElement === saisie || debut_de_scene === null) {
        aller_en_bas();
        garder_l_invite_en_vue();
    } else {
        const haut = debut_de_scene === journal ? 0
            : ecran.scrollTop + debut_de_scene.getBoundingClientRect().top - ecran.getBoundingClientRect().top;
        ecran.scrollTop = Math.min(haut, ecran.scrollHeight - ecran.clientHeight);
    }
    debut_de_scene = null;
}

// --- Enregistrer la partie ---------------------------------------------------------------------

bouton_enregistrer.addEventListener("click", () => {
    const fichier = new Blob([transcription + (partie && !partie.finie ? saisie.value : "")],
                             {type: "text/plain;charset=utf-8"});
    const lien = document.createElement("a");
    lien.href = URL.createObjectURL(fichier);
    lien.download = "ostrev-partie.txt";
    document.body.appendChild(lien);
    lien.click();
    lien.remove();
    setTimeout(() => URL.revokeObjectURL(lien.href), 60000);
});

// --- La partie ----------------------------------------------------------------------------------

// Mesures et témoins pour les tests et le banc d'essai : les instants (performance.now) où le
// jeu se met à attendre une réponse, où une réponse part, celui où la première question est
// peinte (deux images après que son texte est dans la page : la première image la peint, la
// seconde commence après), les octets envoyés, ce que le jeu attend (null quand il n'attend pas
// le joueur), la vue.
const suivi = {
    attentes: [], envois: [], premiere_peinte: null, octets_envoyes: [], genres: [], parties: 0, finie: false,
    code: null, attend: null, vue: null,
};
window.ostrev = {suivi, images: IMAGES, transcription: () => transcription};

// La partie en cours : les lignes prêtes à partir, et la promesse d'une réponse que le jeu attend.
let partie = null;

function nouvelle_partie() {
    partie = {lignes_pretes: [], fin_tapee: false, attente: null, genre: null, finie: false};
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
        suivi.attend = null;
        reponse(p.lignes_pretes.shift());
    } else if (p.fin_tapee) {
        const reponse = p.attente;
        p.attente = null;
        suivi.attend = null;
        reponse(null);
    }
}

// Une réponse, telle que le jeu la recevra : ses octets partent, son écho va au récit.
function envoyer(texte) {
    const p = partie;
    if (p === null || p.finie || p.fin_tapee) {
        return;
    }
    const vu = tel_que_recu(texte);
    const octets = encoder(texte);
    montrer(vu, true);
    debut_de_scene = journal.lastElementChild;
    suivi.envois.push(performance.now());
    suivi.octets_envoyes.push(Array.from(octets));
    p.lignes_pretes.push(octets);
    servir(p);
}

// Ce qu'on tape, touche par touche ou d'un collage, comme le mode ligne d'un terminal : Entrée
// envoie la ligne, Effacement la corrige, Ctrl+D finit l'entrée sur une ligne vide ou envoie la
// ligne telle quelle ; tout autre caractère de commande est ignoré. Rend la ligne qui reste.
function taper(ligne_tapee, texte) {
    let reste = ligne_tapee;
    for (const c of texte.match(/\r\n|[\s\S]/gu) || []) {
        if (c === "\r" || c === "\n" || c === "\r\n") {
            envoyer(reste + "\n");
            reste = "";
        } else if (c === "\x7f" || c === "\b") {
            reste = Array.from(reste).slice(0, -1).join("");
        } else if (c === FIN_DE_TRANSMISSION) {
            fin_de_transmission(reste);
            reste = "";
        } else if (c >= " " && c !== "\x7f") {
            reste += tel_que_recu(c);
        }
    }
    return reste;
}

function fin_de_transmission(reste) {
    const p = partie;
    if (p === null || p.finie || p.fin_tapee) {
        return;
    }
    if (reste.length === 0) {
        p.fin_tapee = true;
        servir(p);
    } else {
        envoyer(reste);
    }
}

formulaire.addEventListener("submit", (evenement) => {
    evenement.preventDefault();
    saisie.value = taper(saisie.value, "\n");
});

saisie.addEventListener("paste", (evenement) => {
    const texte = evenement.clipboardData && evenement.clipboardData.getData("text/plain");
    if (!texte) {
        return;
    }
    evenement.preventDefault();
    const avant = saisie.value.slice(0, saisie.selectionStart);
    const apres = saisie.value.slice(saisie.selectionEnd);
    const reste = taper(avant, texte);
    saisie.value = reste + apres;
    saisie.setSelectionRange(reste.length, reste.length);
    garder_l_invite_en_vue();
});

// Au clavier, où que soit le focus : Ctrl+D pris avant le navigateur (qui en ferait un signet) ;
// une touche de caractère ou Effacement va au champ ; Entrée hors d'un bouton envoie la ligne.
document.addEventListener("keydown", (evenement) => {
    if (partie === null || partie.finie || partie.fin_tapee) {
        return;
    }
    const touche = evenement.key;
    if (evenement.ctrlKey && !evenement.altKey && !evenement.metaKey && (touche === "d" || touche === "D")) {
        evenement.preventDefault();
        fin_de_transmission(saisie.value);
        saisie.value = "";
        return;
    }
    if (evenement.target === saisie || evenement.ctrlKey || evenement.altKey || evenement.metaKey) {
        return;
    }
    const sur_un_controle = evenement.target instanceof Element && evenement.target.closest("button, a, input");
    if (touche === "Enter" && !sur_un_controle) {
        evenement.preventDefault();
        saisie.value = taper(saisie.value, "\n");
    } else if ((touche.length === 1 && !(touche === " " && sur_un_controle)) || touche === "Backspace") {
        saisie.focus({preventScroll: true});
    }
});

// Les réponses d'une touche : exactement ce qu'envoient 1 (ou 2) puis Entrée. Un bouton ne
// répond qu'à la question posée : touché deux fois, il ne répond pas d'avance à la suivante.
function repondre_d_une_touche(texte) {
    if (partie !== null && partie.attente !== null && partie.lignes_pretes.length === 0) {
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
    suivi.attend = genre;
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

// Les octets du jeu, quand la page les porte (le site construit : un bloc de données #ostrev-wasm,
// chaque octet un caractère, sauf 0, 13 et « < », que le HTML ne rendrait pas tels quels, écrits
// 256 plus loin) ; sinon null, et le jeu vient de ostrev.wasm.
function octets_dans_la_page() {
    const bloc = document.getElementById("ostrev-wasm");
    if (bloc === null) {
        return null;
    }
    const texte = bloc.textContent;
    const octets = new Uint8Array(texte.length);
    for (let i = 0; i < texte.length; i++) {
        octets[i] = texte.charCodeAt(i) & 0xff;
    }
    bloc.remove();
    return octets;
}

// Le module compilé une fois, une instance neuve par partie.
let module_compile = null;
function compiler() {
    if (module_compile === null) {
        const dans_la_page = octets_dans_la_page();
        const octets = dans_la_page !== null ? Promise.resolve(dans_la_page) : fetch("ostrev.wasm").then((reponse) => {
            if (!reponse.ok) {
                throw new Error("ostrev.wasm : " + reponse.status);
            }
            return reponse.arrayBuffer();
        });
        module_compile = octets.then((o) => WebAssembly.compile(o));
    }
    return module_compile;
}

function terminer(p, code) {
    p.finie = true;
    suivi.finie = true;
    suivi.code = code;
    montrer_les_choix(null);
    // Plus rien à répondre : le champ et son bouton s'effacent, Rejouer prend leur place.
    saisie.disabled = true;
    formulaire.hidden = true;
    etat.textContent = "Partie terminée.";
    bouton_rejouer.hidden = false;
    montrer_la_scene();
    bouton_rejouer.focus({preventScroll: true});
}

// Le site gardé par le navigateur pour jouer sans réseau (service.js), une fois la première
// question peinte : ce que le service worker télécharge ne retarde pas la première visite.
let site_garde = false;
function garder_le_site() {
    if (!site_garde && "serviceWorker" in navigator) {
        site_garde = true;
        navigator.serviceWorker.register("service.js").catch((erreur) => console.warn("hors ligne :", erreur));
    }
}

async function jouer() {
    const p = nouvelle_partie();
    vider_le_recit();
    debut_de_scene = journal;
    saisie.value = "";
    saisie.disabled = false;
    formulaire.hidden = false;
    bouton_rejouer.hidden = true;
    etat.textContent = "Chargement du jeu…";
    if (vue === "console") {
        saisie.focus({preventScroll: true});
    }
    try {
        const compile = await compiler();
        const instance = await creerOstrev({
            instantiateWasm: (imports, recevoir_l_instance) => {
                WebAssembly.instantiate(compile, imports).then((inst) => recevoir_l_instance(inst, compile));
                return {};
            },
            lireOctets: (genre) => new Promise((reponse) => {
                suivi.attentes.push(performance.now());
                suivi.genres.push(genre);
                p.attente = reponse;
                if (p.lignes_pretes.length === 0 && !p.fin_tapee) {
                    montrer_les_choix(genre || "mot");
                    montrer_la_scene();
                }
                if (suivi.attentes.length === 1) {
                    requestAnimationFrame(() => requestAnimationFrame(() => {
                        suivi.premiere_peinte = performance.now();
                        garder_le_site();
                    }));
                }
                servir(p);
            }),
            ecrireOctets: recevoir,
            print: (texte) => console.log(texte),
            printErr: (texte) => console.error(texte),
        });
        const code = await instance.ccall("main", "number", [], [], {async: true});
        terminer(p, code);
    } catch (erreur) {
        etat.textContent = "Le jeu n'a pas pu démarrer : " + erreur;
        console.error(erreur);
        terminer(p, null);
    }
}

bouton_rejouer.addEventListener("click", () => {
    focus_a_placer = vue === "lecture";
    jouer();
});

mettre_en_page();
largeur_vue = ecran.clientWidth;
jouer();

