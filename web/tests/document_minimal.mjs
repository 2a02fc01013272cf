// Un document réduit à ce que le récit de la page (site/recit.js) en utilise, pour le tester sous
// node : des éléments et du texte, leurs classes et attributs, l'ajout et le déplacement de nœuds.
class Noeud {
    constructor(document) {
        this.ownerDocument = document;
        this.parentNode = null;
    }
    remove() {
        if (this.parentNode) {
            const freres = this.parentNode.childNodes;
            freres.splice(freres.indexOf(this), 1);
            this.parentNode = null;
        }
    }
}

class Texte extends Noeud {
    constructor(document, data) {
        super(document);
        this.nodeType = 3;
        this.data = data;
    }
    get textContent() {
        return this.data;
    }
}

class Element extends Noeud {
    constructor(document, balise) {
        super(document);
        this.nodeType = 1;
        this.tagName = balise.toUpperCase();
        this.childNodes = [];
        this.className = "";
        this.dataset = {};
        this.attributs = new Map();
        const element = this;
        this.classList = {
            add: (c) => {
                element.className = [...new Set([...element.className.split(" ").filter(Boolean), c])].join(" ");
            },
            contains: (c) => element.className.split(" ").includes(c),
        };
    }
    get children() {
        return this.childNodes.filter((n) => n instanceof Element);
    }
    get lastElementChild() {
        const enfants = this.children;
        return enfants.length > 0 ? enfants[enfants.length - 1] : null;
    }
    get firstChild() {
        return this.childNodes[0] || null;
    }
    get textContent() {
        return this.childNodes.map((n) => n.textContent).join("");
    }
    set textContent(texte) {
        this.replaceChildren(...(texte === "" ? [] : [texte]));
    }
    setAttribute(nom, valeur) {
        this.attributs.set(nom, String(valeur));
    }
    getAttribute(nom) {
        return this.attributs.has(nom) ? this.attributs.get(nom) : null;
    }
    removeAttribute(nom) {
        this.attributs.delete(nom);
    }
    adopter(n) {
        const noeud = typeof n === "string" ? new Texte(this.ownerDocument, n) : n;
        noeud.remove();
        noeud.parentNode = this;
        return noeud;
    }
    append(...noeuds) {
        for (const n of noeuds) {
            this.childNodes.push(this.adopter(n));
        }
    }
    insertBefore(noeud, avant) {
        const n = this.adopter(noeud);
        this.childNodes.splice(this.childNodes.indexOf(avant), 0, n);
    }
    replaceChildren(...noeuds) {
        for (const n of this.childNodes.slice()) {
            n.remove();
        }
        this.append(...noeuds);
    }
    querySelectorAll(selecteur) {
        const classe = /^\.([\w-]+)$/.exec(selecteur);
        if (!classe) {
            throw new Error(`sélecteur non pris en charge : ${selecteur}`);
        }
        const trouves = [];
        const parcourir = (e) => {
            for (const enfant of e.children) {
                if (enfant.classList.contains(classe[1])) {
                    trouves.push(enfant);
                }
                parcourir(enfant);
            }
        };
        parcourir(this);
        return trouves;
    }
}

export function nouveau_document() {
    const document = {createElement: (balise) => new Element(document, balise)};
    return document;
}

// Le journal d'un récit : un élément d'un document neuf.
export function nouveau_journal() {
    return nouveau_document().createElement("div");
}

// L'arbre, écrit pour qu'un test le compare : chaque élément en [classes, ...enfants], le texte
// tel quel ; les attributs demandés (`attributs`) en tête, quand ils y sont.
export function arbre(noeud, attributs = ["data-image", "aria-hidden"]) {
    if (noeud.nodeType === 3) {
        return noeud.data;
    }
    const tete = {classe: noeud.className};
    for (const a of attributs) {
        const valeur = a === "data-image" ? noeud.dataset.image : noeud.getAttribute(a);
        if (valeur !== undefined && valeur !== null) {
            tete[a] = valeur;
        }
    }
    // Deux textes qui se suivent (écrits en deux envois) n'en font qu'un, comme à l'écran.
    const enfants = [];
    for (const n of noeud.childNodes.map((n) => arbre(n, attributs))) {
        if (typeof n === "string" && typeof enfants[enfants.length - 1] === "string") {
            enfants[enfants.length - 1] += n;
        } else {
            enfants.push(n);
        }
    }
    return [tete, ...enfants];
}
