// Le témoin de la page, pour ses tests et son banc d'essai : ce qui s'y passe, en évènements
// numérotés gardés dans un anneau de taille fixe. Éteint pour les joueurs (rien n'est noté) ; il
// s'allume par le paramètre « temoin » de l'adresse : index.html?temoin, ou ?temoin=TAILLE pour un
// anneau d'une autre taille que 512. Allumé, il est window.ostrev :
//   evenements(depuis = 0)  les évènements gardés de numéro plus grand que `depuis`, dans l'ordre,
//                           chacun {n, quoi, t, ...} (t : performance.now(), depuis la navigation) ;
//   compte(quoi)            combien d'évènements de ce genre depuis le chargement, même sortis de l'anneau ;
//   premier(quoi), dernier(quoi)  le premier et le dernier de ce genre, ou null ;
//   etat                    {attend, vue, parties, finie, code} : ce que le jeu attend (« nombre »,
//                           « pause », « mot », ou null s'il n'attend pas le joueur), la vue, le
//                           nombre de parties commencées, la fin de la dernière et son code ;
//   images                  le nom de chaque image, tel que le lisent les lecteurs d'écran ;
//   transcription()         ce que la page a montré, réponses comprises (la partie enregistrée).
// Les genres : « partie » (une partie commence), « attente » {genre} (le jeu lit une réponse),
// « peinte » (la première question de la visite peinte, deux images après sa première
// « attente »), « envoi » {octets} (une réponse part), « fin » {code}, « mise_en_page » {vue, largeur} (après
// chaque mise en page, la largeur de l'écran en px), « hors_ligne » {installe, erreur}.

const TAILLE = 512;

export class Temoin {
    constructor(adresse, fenetre, exposer) {
        const parametre = new URL(adresse).searchParams.get("temoin");
        this.allume = parametre !== null;
        this.taille = Math.max(1, Number.parseInt(parametre, 10) || TAILLE);
        this.anneau = [];
        this.numero = 0;
        this.comptes = new Map();
        this.premiers = new Map();
        this.derniers = new Map();
        this.etat = {attend: null, vue: null, parties: 0, finie: false, code: null};
        if (this.allume) {
            fenetre.ostrev = {
                evenements: (depuis = 0) => this.anneau.filter((e) => e.n > depuis),
                compte: (quoi) => this.comptes.get(quoi) || 0,
                premier: (quoi) => this.premiers.get(quoi) || null,
                dernier: (quoi) => this.derniers.get(quoi) || null,
                etat: this.etat,
                ...exposer,
            };
        }
    }

    noter(quoi, details = {}) {
        if (!this.allume) {
            return;
        }
        this.numero += 1;
        const evenement = {n: this.numero, quoi, t: performance.now(), ...details};
        this.anneau.push(evenement);
        if (this.anneau.length > this.taille) {
            this.anneau.shift();
        }
        this.comptes.set(quoi, (this.comptes.get(quoi) || 0) + 1);
        if (!this.premiers.has(quoi)) {
            this.premiers.set(quoi, evenement);
        }
        this.derniers.set(quoi, evenement);
    }
}
