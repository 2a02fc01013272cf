// Les deux vues des mêmes lignes : la console de 160 colonnes là où elle tient à une police
// lisible, et ailleurs la lecture, le texte remis à la largeur de l'écran et chaque image entière.
// Ce module garde la vue prise, celle que le joueur a choisie, et la place du lecteur dans le récit.

const COLONNES = 160;
const POLICE_MINIMALE_DE_LA_CONSOLE = 12; // px : en dessous, la vue de lecture

// La hauteur de la page que laisse voir le clavier à l'écran d'un téléphone, ou null s'il n'y en a
// pas. `visible` : la fenêtre visible (visualViewport), `hauteur` : celle de la page. Un zoom
// (pincement) rétrécit aussi la fenêtre visible, mais de son échelle exactement : remise à
// l'échelle, elle couvre encore toute la page, et le joueur qui zoome garde un récit entier.
export function hauteur_hors_du_clavier({height, scale = 1}, hauteur) {
    const couverte = height * scale;
    return couverte < hauteur - 1 ? couverte : null;
}

export class Vues {
    // `elements` : racine (<html>), ecran, journal, sonde, bouton_vue, formulaire, saisie ;
    // `recit` : le Recit du journal ; `quand_la_vue_change(vue, largeur)` :
    // appelé après chaque mise en page.
    constructor(elements, recit, quand_la_vue_change = () => {}) {
        Object.assign(this, elements);
        this.recit = recit;
        this.quand_la_vue_change = quand_la_vue_change;
        this.vue = null; // "console" ou "lecture"
        this.vue_choisie = null; // celle que le joueur a prise, qui tient jusqu'à la fin de la visite
        this.debut_de_scene = undefined; // où commence ce que le joueur n'a pas encore lu (null : au début)
        this.mise_en_page_demandee = false;
        this.largeur_vue = 0; // la largeur de l'écran à la dernière mise en page
        this.place = null; // {bas, ligne} : la place du lecteur avant le dernier changement de largeur
        this.ancre_retenue = null; // la ligne gardée en haut juste après une mise en page (retenir)
        this.sonde.textContent = "0".repeat(COLONNES);
    }

    // Branche les changements de taille, les polices, le bouton de la vue ; fait la première mise
    // en page.
    brancher() {
        // Le navigateur ne donne qu'un évènement de défilement par image affichée.
        this.ecran.addEventListener("scroll", () => {
            if (this.ancre_retenue !== null) {
                this.remettre_en_haut(this.ancre_retenue);
            }
            this.noter_la_place();
        }, {passive: true});
        new ResizeObserver(() => {
            // Seule la largeur change la mise en page ; la hauteur (un clavier qui s'ouvre) la laisse.
            if (this.ecran.clientWidth !== this.largeur_vue) {
                this.demander_la_mise_en_page();
            } else if (this.place === null || this.place.bas) {
                // Un clavier qui s'ouvre sous le lecteur qui suit le bas : l'invite reste en vue.
                this.garder_l_invite_en_vue();
            }
        }).observe(this.ecran);
        document.fonts.ready.then(() => this.demander_la_mise_en_page());
        this.bouton_vue.addEventListener("click", () => {
            this.vue_choisie = this.vue === "console" ? "lecture" : "console";
            this.mettre_en_page();
        });
        if (window.visualViewport) {
            const suivre = () => this.suivre_la_fenetre_visible();
            window.visualViewport.addEventListener("resize", suivre);
            window.visualViewport.addEventListener("scroll", suivre);
            suivre();
        }
        // Le clavier à l'écran, qui s'ouvre un moment après, rétrécit l'écran : l'observateur de
        // taille ramène alors l'invite en vue, sans minuterie qui ferait défiler sous le doigt.
        this.saisie.addEventListener("focus", () => this.garder_l_invite_en_vue());
        this.mettre_en_page();
    }

    // La largeur de 160 colonnes à une taille de police donnée, telle que le navigateur la rend.
    largeur_des_colonnes(taille) {
        this.sonde.style.fontSize = taille + "px";
        return this.sonde.getBoundingClientRect().width;
    }

    largeur_de_l_ecran() {
        return this.ecran.clientWidth; // sans la barre de défilement, toujours réservée
    }

    choisir_la_vue() {
        const largeur = this.largeur_de_l_ecran();
        if (largeur <= 0) {
            return this.vue;
        }
        return this.vue_choisie ||
               (this.largeur_des_colonnes(POLICE_MINIMALE_DE_LA_CONSOLE) <= largeur ? "console" : "lecture");
    }

    // La console : la police choisie pour que les 160 colonnes remplissent la largeur. Les tailles
    // sont mesurées telles que le navigateur les rend, qui arrondit par crans : on descend jusqu'à
    // ce que tout tienne.
    ajuster_la_console() {
        const largeur = this.largeur_de_l_ecran();
        let taille = Math.floor((100 * largeur / this.largeur_des_colonnes(100)) * 100) / 100;
        while (this.largeur_des_colonnes(taille) > largeur && taille > 1) {
            taille = Math.round((taille - 0.02) * 100) / 100;
        }
        this.racine.style.setProperty("--police-console", taille + "px");
        this.racine.style.setProperty("--largeur-console", this.largeur_des_colonnes(taille) + "px");
    }

    // Une image plus large que l'écran est réduite, sa police rapetissée jusqu'à ce qu'elle tienne ;
    // un navigateur qui refuse les trop petites polices la voit réduite d'une transformation. Une
    // image qui tient garde sa taille. Toutes les images sont traitées ensemble, chaque passe
    // écrivant tous les styles puis mesurant toutes les boîtes : une mise en page par passe, non
    // une par image.
    ajuster_des_images(arts) {
        for (const art of arts) {
            art.style.fontSize = "";
            art.style.transform = "";
            art.style.marginBottom = "";
        }
        if (this.vue !== "lecture") {
            return;
        }
        const largeur = this.largeur_du_recit();
        let a_reduire = arts.map((art) => ({art, naturelle: art.getBoundingClientRect().width}))
            .filter((m) => m.naturelle > largeur);
        for (const m of a_reduire) {
            m.taille = Math.floor(parseFloat(getComputedStyle(m.art).fontSize) * (largeur / m.naturelle) * 100) / 100;
        }
        for (const m of a_reduire) {
            m.art.style.fontSize = m.taille + "px";
        }
        for (let essai = 0; essai < 40 && a_reduire.length > 0; essai++) {
            a_reduire = a_reduire.filter((m) => m.art.getBoundingClientRect().width > largeur);
            for (const m of a_reduire) {
                m.taille = Math.floor(m.taille * 98) / 100;
                m.art.style.fontSize = m.taille + "px";
            }
        }
        const boites = a_reduire.map((m) => [m.art, m.art.getBoundingClientRect()]).filter(([, b]) => b.width > largeur);
        for (const [art, boite] of boites) {
            const echelle = largeur / boite.width;
            art.style.transform = `scale(${echelle})`;
            art.style.marginBottom = -boite.height * (1 - echelle) + "px";
        }
    }

    largeur_du_recit() {
        const style = getComputedStyle(this.journal);
        return this.journal.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    }

    ajuster_les_images(toutes = false) {
        const finies = this.recit.prendre_les_images_finies();
        const arts = (toutes ? Array.from(this.journal.querySelectorAll(".art")) : finies).filter((a) => a.isConnected);
        if (arts.length > 0) {
            this.ajuster_des_images(arts);
        }
    }

    // Après un envoi du jeu : ses images à la largeur, et en console la fin en bas.
    apres_un_envoi() {
        this.ajuster_les_images();
        if (this.vue === "console") {
            this.aller_en_bas();
        }
        this.noter_la_place();
    }

    // La ligne du haut de l'écran, pour la garder en vue quand la mise en page change : la première
    // dont le bas passe le haut de l'écran, cherchée par dichotomie (les lignes vont de haut en bas).
    ligne_du_haut() {
        const haut = this.ecran.getBoundingClientRect().top + 1;
        const lignes = this.journal.querySelectorAll(".l");
        let bas = 0;
        let fin = lignes.length;
        while (bas < fin) {
            const milieu = (bas + fin) >> 1;
            if (lignes[milieu].getBoundingClientRect().bottom > haut) {
                fin = milieu;
            } else {
                bas = milieu + 1;
            }
        }
        return lignes[bas] || null;
    }

    // La place du lecteur, notée à chaque défilement et après chaque mise en page : quand la largeur
    // change, le navigateur a déjà remis le texte en lignes avant que la page l'apprenne, sous un
    // défilement inchangé ; c'est cette place-ci que la mise en page suivante retrouve.
    noter_la_place() {
        if (this.ecran.clientWidth !== this.largeur_vue) {
            return; // une mise en page est en route : la place d'avant tient
        }
        const bas = this.en_bas();
        this.place = {bas, ligne: bas ? null : this.ligne_du_haut()};
    }

    en_bas() {
        return this.ecran.scrollTop + this.ecran.clientHeight >= this.ecran.scrollHeight - 2;
    }

    aller_en_bas() {
        this.ecran.scrollTop = this.ecran.scrollHeight;
    }

    // La vue prise, ou reprise après un changement de largeur : le lecteur garde sa place, la ligne
    // du haut de l'écran en haut de l'écran ; celui qui était en bas y reste. Rend vrai si la
    // place a été gardée ailleurs qu'en bas.
    prendre_la_vue(nouvelle) {
        const premiere = this.vue === null;
        const place = this.place || {bas: this.en_bas(), ligne: null};
        const bas = !premiere && place.bas;
        const ancre = !premiere && !bas && place.ligne !== null && place.ligne.isConnected ? place.ligne : null;
        this.vue = nouvelle;
        this.racine.classList.toggle("vue-console", this.vue === "console");
        this.racine.classList.toggle("vue-lecture", this.vue === "lecture");
        const long = document.createElement("span");
        long.className = "long";
        long.textContent = "Vue ";
        this.bouton_vue.replaceChildren(long, this.vue === "console" ? "lecture" : "console");
        if (this.vue === "console") {
            this.ajuster_la_console();
        }
        this.ajuster_les_images(true);
        if (ancre !== null) {
            this.remettre_en_haut(ancre);
            if (document.activeElement === this.saisie) {
                this.retenir(ancre);
            }
        } else if (bas || (premiere && this.vue === "console")) {
            this.aller_en_bas();
        }
        this.largeur_vue = this.ecran.clientWidth;
        this.noter_la_place();
        this.quand_la_vue_change(this.vue, this.ecran.clientWidth);
        return ancre !== null;
    }

    remettre_en_haut(ligne) {
        this.ecran.scrollTop += ligne.getBoundingClientRect().top - this.ecran.getBoundingClientRect().top;
    }

    // WebKit (Safari) ramène en vue le champ qui a le focus juste après un changement de taille de
    // la fenêtre (d'une minuterie à lui, qui suit la mise en page), par-dessus la place que la page
    // vient de rendre au lecteur : le focus dans le champ, la ligne gardée est remise en haut après
    // cette minuterie, puis à tout défilement jusqu'à la deuxième image qui suit.
    retenir(ancre) {
        this.ancre_retenue = ancre;
        setTimeout(() => {
            if (this.ancre_retenue === ancre) {
                this.remettre_en_haut(ancre);
            }
        }, 0);
        requestAnimationFrame(() => requestAnimationFrame(() => {
            this.ancre_retenue = null;
        }));
    }

    mettre_en_page() {
        return this.prendre_la_vue(this.choisir_la_vue());
    }

    demander_la_mise_en_page() {
        if (!this.mise_en_page_demandee) {
            this.mise_en_page_demandee = true;
            requestAnimationFrame(() => {
                this.mise_en_page_demandee = false;
                // L'invite ramenée en vue seulement pour qui n'a pas remonté le récit.
                if (!this.mettre_en_page()) {
                    this.garder_l_invite_en_vue();
                }
            });
        }
    }

    // Le clavier à l'écran d'un téléphone rétrécit ce qu'on voit de la page : la page suit sa
    // hauteur, pour que la dernière ligne et le champ restent visibles au-dessus de lui.
    suivre_la_fenetre_visible() {
        const visible = window.visualViewport;
        const hauteur = visible ? hauteur_hors_du_clavier(visible, window.innerHeight) : null;
        if (hauteur !== null) {
            this.racine.style.setProperty("--hauteur", hauteur + "px");
            if (visible.offsetTop > 0) {
                window.scrollTo(0, 0);
            }
        } else {
            this.racine.style.removeProperty("--hauteur");
        }
    }

    garder_l_invite_en_vue() {
        if (document.activeElement === this.saisie) {
            const bas_du_formulaire = this.formulaire.getBoundingClientRect().bottom;
            const bas_de_l_ecran = this.ecran.getBoundingClientRect().top + this.ecran.clientHeight;
            if (bas_du_formulaire > bas_de_l_ecran) {
                this.ecran.scrollTop += bas_du_formulaire - bas_de_l_ecran;
            }
        }
    }

    // Une réponse partie : la scène suivante commence après elle. `null` : au début du récit.
    noter_le_debut_de_scene(element) {
        this.debut_de_scene = element;
    }

    // Une scène nouvelle : en console, la fin en bas comme dans un terminal ; en lecture, le haut de
    // la scène en haut de l'écran, pour la lire depuis son début, à moins que le joueur n'écrive.
    montrer_la_scene() {
        const debut = this.debut_de_scene;
        if (this.vue === "console" || document.activeElement === this.saisie || debut === undefined) {
            this.aller_en_bas();
            this.garder_l_invite_en_vue();
        } else {
            const haut = debut === null ? 0
                : this.ecran.scrollTop + debut.getBoundingClientRect().top - this.ecran.getBoundingClientRect().top;
            this.ecran.scrollTop = Math.min(haut, this.ecran.scrollHeight - this.ecran.clientHeight);
        }
        this.debut_de_scene = undefined;
        this.noter_la_place();
    }
}
