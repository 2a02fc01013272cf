// La partie en cours : une instance neuve du jeu compilé en WebAssembly (ostrev.js, creerOstrev),
// les lignes prêtes à partir vers lui, et la réponse qu'il attend. Le module compilé sert à toutes
// les parties de la visite.

// Les octets du jeu, quand la page les porte (le site construit par web/assembler.mjs : un bloc
// de données #ostrev-wasm, chaque octet un caractère, sauf 0, 13 et « < », que le HTML ne rendrait
// pas tels quels, écrits 256 plus loin) ; lus une fois, gardés pour une partie rejouée. Sinon
// null : le jeu vient de ostrev.wasm, à côté de la page (ses sources servies telles quelles).
let octets_de_la_page = null;
function octets_dans_la_page() {
    const bloc = globalThis.document && document.getElementById("ostrev-wasm");
    if (bloc) {
        const texte = bloc.textContent;
        octets_de_la_page = new Uint8Array(texte.length);
        for (let i = 0; i < texte.length; i++) {
            octets_de_la_page[i] = texte.charCodeAt(i) & 0xff;
        }
        bloc.remove();
    }
    return octets_de_la_page;
}

function telecharger() {
    return fetch("ostrev.wasm").then((reponse) => {
        if (!reponse.ok) {
            throw new Error("ostrev.wasm : " + reponse.status);
        }
        return reponse.arrayBuffer();
    });
}

let module_compile = null;
function compiler() {
    if (module_compile === null) {
        const dans_la_page = octets_dans_la_page();
        module_compile = (dans_la_page !== null ? Promise.resolve(dans_la_page) : telecharger())
            .then((octets) => WebAssembly.compile(octets));
        // Un échec n'est pas gardé : Rejouer redemande le fichier, qui peut être revenu.
        module_compile.catch(() => {
            module_compile = null;
        });
    }
    return module_compile;
}

export class Partie {
    // `rappels` : lecture(genre) à chaque lecture du jeu, attente(genre) quand il attend le joueur
    // et n'a rien de prêt, servie() quand une réponse lui part, ecrire(octets, marques) à chaque
    // envoi du jeu.
    constructor(rappels) {
        this.rappels = rappels;
        this.lignes_pretes = [];
        this.fin_tapee = false;
        this.attente = null; // la promesse de réponse que le jeu attend, ou null
        this.finie = false;
    }

    // Le jeu peut-il encore recevoir quelque chose ?
    ouverte() {
        return !this.finie && !this.fin_tapee;
    }

    // Attend-il une réponse, sans rien de prêt ?
    attend_le_joueur() {
        return this.attente !== null && this.lignes_pretes.length === 0;
    }

    servir() {
        if (this.attente === null || (this.lignes_pretes.length === 0 && !this.fin_tapee)) {
            return;
        }
        const reponse = this.attente;
        this.attente = null;
        this.rappels.servie();
        reponse(this.lignes_pretes.length > 0 ? this.lignes_pretes.shift() : null);
    }

    // Des octets pour le jeu, ou (null) la fin de son entrée.
    envoyer(octets) {
        if (!this.ouverte()) {
            return;
        }
        if (octets === null) {
            this.fin_tapee = true;
        } else {
            this.lignes_pretes.push(octets);
        }
        this.servir();
    }

    // Joue la partie jusqu'au bout ; rend le code de sortie du jeu.
    async jouer() {
        const compile = await compiler();
        const instance = await globalThis.creerOstrev({
            instantiateWasm: (imports, recevoir_l_instance) => {
                WebAssembly.instantiate(compile, imports).then((inst) => recevoir_l_instance(inst, compile));
                return {};
            },
            lireOctets: (genre) => new Promise((reponse) => {
                this.rappels.lecture(genre);
                this.attente = reponse;
                if (this.lignes_pretes.length === 0 && !this.fin_tapee) {
                    this.rappels.attente(genre || "mot");
                }
                this.servir();
            }),
            ecrireOctets: (octets, marques) => this.rappels.ecrire(octets, marques),
            print: (texte) => console.log(texte),
            printErr: (texte) => console.error(texte),
        });
        try {
            return await instance.ccall("main", "number", [], [], {async: true});
        } finally {
            this.finie = true;
        }
    }
}
