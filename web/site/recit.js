// Le récit : ce que le jeu écrit, ses octets et les marques de ses images, mis en éléments dans
// le journal de la page. Chaque ligne du jeu est un élément .l, chaque image un bloc.
//
// Une ligne garde son texte exact (tabulations comprises) ; son retrait du début est mis à part
// pour que la vue de lecture le rende en marge, les lignes repliées alignées dessous. Une image
// est un bloc : ses lignes vides d'avant et d'après en lignes ordinaires, son dessin (.art)
// caché aux lecteurs d'écran, qui lisent à la place son nom. Une image commence et finit dans
// des envois différents : l'état du récit va d'un envoi à l'autre.
import {decoder} from "./codage.js";

// Ce que montre chaque image du jeu, pour qui ne la voit pas. Le jeu dit laquelle il dessine.
export const IMAGES = Object.freeze({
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
});

// Chaque partie commence par l'image du titre. Le récit en garde les dernières à l'écran ; la
// transcription (la partie enregistrée) garde tout.
const IMAGE_DU_TITRE = "ostrev";
export const PARTIES_GARDEES = 3;

export class Recit {
    constructor(journal) {
        this.journal = journal;
        this.document = journal.ownerDocument;
        this.vider();
    }

    vider() {
        this.journal.replaceChildren();
        this.transcription = ""; // ce que la page a montré, réponses comprises : la partie enregistrée
        this.ligne = null; // la ligne ouverte : {element, corps, retrait}, ou null au début d'une ligne
        this.image = null; // l'image en cours : {bloc, art}
        this.suite = false; // la prochaine ligne continue celle que le début d'une image a coupée
        this.images_finies = new Set(); // les dessins finis depuis la dernière mise en page
        this.parties = []; // le premier élément de chaque partie montrée
        this.note = null; // ce qui dit que les premières parties ne sont plus montrées
    }

    // Une partie de trop à l'écran : tout ce qui vient avant la plus ancienne des parties gardées
    // part du document (une mise en page coûte alors autant à la soixantième partie qu'à la
    // troisième) ; une note le dit, qui n'est pas une ligne du jeu.
    oublier_les_anciennes_parties() {
        if (this.parties.length <= PARTIES_GARDEES) {
            return;
        }
        const premiere_gardee = this.parties[this.parties.length - PARTIES_GARDEES];
        this.parties = this.parties.slice(-PARTIES_GARDEES);
        if (this.note === null) {
            this.note = this.element("p", "oubli",
                "Les premières parties ne sont plus affichées ; « Enregistrer la partie » les garde toutes.");
        }
        while (this.journal.firstChild !== null && this.journal.firstChild !== premiere_gardee) {
            this.journal.firstChild.remove();
        }
        this.journal.insertBefore(this.note, premiere_gardee);
    }

    element(balise, classe, texte) {
        const element = this.document.createElement(balise);
        element.className = classe;
        if (texte !== undefined) {
            element.textContent = texte;
        }
        return element;
    }

    // Un envoi du jeu : ses octets, et les marques du début et de la fin de chaque image (leurs
    // positions dans ces octets).
    recevoir(octets, marques) {
        const texte = decoder(octets);
        const rangees = Array.from(marques || []).sort((a, b) => a.position - b.position);
        let fait = 0;
        for (const marque of rangees) {
            const position = Math.min(Math.max(marque.position, fait), texte.length);
            if (position > fait) {
                this.montrer(texte.slice(fait, position));
                fait = position;
            }
            if (marque.genre === "debut") {
                this.commencer_image(marque.image);
            } else {
                this.finir_image();
            }
        }
        if (fait < texte.length) {
            this.montrer(texte.slice(fait));
        }
    }

    // Du texte au récit, ligne par ligne ; `echo` : la réponse du joueur, telle que le jeu la reçoit.
    montrer(texte, echo = false) {
        this.transcription += texte;
        let debut = 0;
        while (debut < texte.length) {
            const fin = texte.indexOf("\n", debut);
            const morceau = texte.slice(debut, fin < 0 ? texte.length : fin);
            this.ouvrir_la_ligne();
            if (morceau.length > 0) {
                this.ecrire_dans_la_ligne(morceau, echo);
            }
            if (fin < 0) {
                break;
            }
            this.ligne = null;
            debut = fin + 1;
        }
    }

    // Une image qui commence sur une ligne commencée (un écho tapé sans fin de ligne, par Ctrl+D)
    // commence son bloc quand même : la ligne est coupée là, et sa suite, la première ligne du
    // dessin, marquée .suite, le dit (la transcription reste celle du jeu).
    commencer_image(nom) {
        if (this.ligne !== null) {
            this.ligne = null;
            this.suite = true;
        }
        const bloc = this.element("div", "image");
        bloc.dataset.image = nom;
        const art = this.element("div", "art");
        art.setAttribute("aria-hidden", "true");
        bloc.append(this.element("div", "alt", "Image : " + (IMAGES[nom] || "un dessin")), art);
        this.journal.append(bloc);
        this.image = {bloc, art};
        if (nom === IMAGE_DU_TITRE) {
            this.parties.push(bloc);
            this.oublier_les_anciennes_parties();
        }
    }

    // L'image finie : ses lignes vides du début et de la fin sortent du dessin, et sa marge (les
    // blancs que toutes ses lignes ont en tête) est mise à part, que la vue de lecture la centre.
    finir_image() {
        if (this.image === null) {
            return;
        }
        const {bloc, art} = this.image;
        this.image = null;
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
                l.replaceChildren(this.element("span", "marge", texte.slice(0, marge)), texte.slice(marge));
            }
        }
        this.images_finies.add(art);
    }

    ouvrir_la_ligne() {
        if (this.ligne !== null) {
            return;
        }
        const element = this.element("div", this.suite ? "l suite" : "l");
        // Vide jusqu'à ce qu'un texte y vienne : cachée aux lecteurs d'écran, pour qui elle serait
        // un arrêt muet.
        element.setAttribute("aria-hidden", "true");
        this.suite = false;
        (this.image ? this.image.art : this.journal).append(element);
        this.ligne = {element, corps: this.image !== null, retrait: null};
    }

    // Le retrait d'une ligne de texte : ses blancs du début, en nombre de crans de tabulation.
    ecrire_dans_la_ligne(morceau, echo) {
        const ligne = this.ligne;
        if (morceau.trim() !== "") {
            ligne.element.removeAttribute("aria-hidden");
        }
        if (echo) {
            ligne.element.append(this.element("span", "echo", morceau));
            ligne.corps = true;
            return;
        }
        if (!ligne.corps) {
            const blancs = /^[\t ]*/.exec(morceau)[0];
            if (blancs.length > 0) {
                if (ligne.retrait === null) {
                    ligne.retrait = this.element("span", "retrait", "");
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
            ligne.element.append(...(this.image ? [morceau] : this.avec_les_mots_composes(morceau)));
        }
    }

    // Un mot composé (Brise-Ecume, peut-etre) se replie entier : le navigateur le couperait au
    // trait d'union.
    avec_les_mots_composes(texte) {
        const morceaux = texte.split(/(\S*[^\s-]-[^\s-]\S*)/);
        return morceaux.map((m, i) => (i % 2 === 1 ? this.element("span", "mot", m) : m)).filter((m) => m !== "");
    }

    // Les dessins finis depuis le dernier appel, à mettre à la largeur.
    prendre_les_images_finies() {
        const arts = Array.from(this.images_finies);
        this.images_finies.clear();
        return arts;
    }

    // L'élément du récit qui commence la suite : la dernière chose écrite.
    dernier_element() {
        return this.journal.lastElementChild;
    }
}
