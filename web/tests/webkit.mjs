// WebKitGTK pour les tests de la page et le banc : le moteur de Safari, piloté par le WebDriver de
// Debian (WebKitWebDriver, du paquet webkit2gtk-driver). Il ne parle que le WebDriver classique
// du W3C (ni BiDi, ni donc puppeteer) : un petit client sur fetch, chaque appel borné dans le
// temps, et des pages qui offrent aux tests les quelques opérations de puppeteer dont ils se
// servent (evaluate, keyboard, touchscreen.tap, goto, setViewport, screenshot, on, close...).
//
// Le navigateur est fenetre_webkit.py : des fenêtres GTK qui ne tiennent que la page, sous un Xvfb
// lancé ici sur un écran libre et arrêté par son numéro de processus, comme le WebDriver.
//
// Ce que le WebDriver classique ne donne pas, et ce qui le remplace ici :
//   - les erreurs et la console de la page, ses requêtes, les refus de sa politique : notés dans la
//     page dès le début de chaque document par fenetre_webkit.py, relevés à chaque evaluate ;
//   - evaluateOnNewDocument : fenetre_webkit.py relit avant chaque navigation un fichier de
//     scripts et les pose au début du document ; ils valent pour toutes les pages de la session
//     (puppeteer les garde à la page qui les a demandés : les tests n'y voient pas de différence) ;
//   - le toucher : WebKitGTK n'a pas de vrais évènements tactiles dans son WebDriver ; un pointeur
//     « touch » y arrive comme une souris.
import {spawn} from "node:child_process";
import {EventEmitter} from "node:events";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import {fileURLToPath} from "node:url";

const ICI = path.dirname(fileURLToPath(import.meta.url));
const PYTHON = "/usr/bin/python3";
const FENETRE = path.join(ICI, "fenetre_webkit.py");
// Un appel au WebDriver, au plus (le chargement d'une page et un script ont leurs propres délais,
// plus courts, que le WebDriver fait respecter lui-même).
const DELAI_D_UN_APPEL = 60000;
const DELAI_D_UN_SCRIPT = 30000;
const DELAI_D_UN_CHARGEMENT = 30000;

const TOUCHES = {Enter: "\ue007", Backspace: "\ue003", Tab: "\ue004", Shift: "\ue008", Control: "\ue009", Escape: "\ue00c"};

const pause = (ms) => new Promise((fini) => setTimeout(fini, ms));

function existe(commande) {
    return process.env.PATH.split(":").some((dossier) => fs.existsSync(path.join(dossier, commande)));
}

async function port_libre() {
    const serveur = net.createServer();
    await new Promise((pret) => serveur.listen(0, "127.0.0.1", pret));
    const {port} = serveur.address();
    await new Promise((fini) => serveur.close(fini));
    return port;
}

// Xvfb choisit lui-même un écran libre et en écrit le numéro sur le descripteur 3.
async function demarrer_xvfb() {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "2560x1600x24", "-nolisten", "tcp"],
                       {stdio: ["ignore", "ignore", "pipe", "pipe"]});
    let erreurs = "";
    xvfb.stderr.on("data", (morceau) => { erreurs += morceau; });
    const ecran = await new Promise((trouve, echoue) => {
        let lu = "";
        const minuterie = setTimeout(() => echoue(new Error(`Xvfb ne dit pas son écran en 10 s : ${erreurs}`)), 10000);
        xvfb.stdio[3].on("data", (morceau) => {
            lu += morceau;
            if (lu.includes("\n")) {
                clearTimeout(minuterie);
                trouve(":" + lu.trim());
            }
        });
        xvfb.on("exit", (code) => {
            clearTimeout(minuterie);
            echoue(new Error(`Xvfb s'est arrêté (${code}) : ${erreurs}`));
        });
    });
    return {processus: xvfb, ecran};
}

// --- Le client WebDriver ---------------------------------------------------------------------

class ErreurWebDriver extends Error {}

async function appeler(base, methode, chemin, corps, delai = DELAI_D_UN_APPEL) {
    let reponse;
    try {
        reponse = await fetch(base + chemin, {
            method: methode,
            headers: {"content-type": "application/json; charset=utf-8"},
            body: corps === undefined ? undefined : JSON.stringify(corps),
            signal: AbortSignal.timeout(delai),
        });
    } catch (erreur) {
        throw new ErreurWebDriver(`WebDriver ${methode} ${chemin} : ${erreur.name === "TimeoutError" ? `rien en ${delai} ms` : erreur.message}`);
    }
    const texte = await reponse.text();
    let valeur = null;
    try {
        valeur = JSON.parse(texte).value;
    } catch {
        throw new ErreurWebDriver(`WebDriver ${methode} ${chemin} : réponse ${reponse.status} illisible : ${texte.slice(0, 200)}`);
    }
    if (!reponse.ok || (valeur && valeur.error)) {
        throw new ErreurWebDriver(`WebDriver ${methode} ${chemin} : ${valeur && valeur.error} : ${valeur && valeur.message}`);
    }
    return valeur;
}

// Une session : un navigateur fenetre_webkit.py à lui, avec son profil neuf. Ses commandes passent
// une à une, chacune dans la fenêtre de sa page.
class Session {
    constructor(base, id, capacites) {
        this.base = base;
        this.id = id;
        this.capacites = capacites;
        this.file = Promise.resolve();
        this.fenetre = null;
    }

    static async ouvrir(base, profil, telechargements) {
        fs.mkdirSync(profil, {recursive: true});
        const scripts = path.join(profil, "scripts.js");
        const args = [FENETRE, "--automation", "--profil", profil, "--scripts", scripts];
        if (telechargements) {
            args.push("--telechargements", telechargements);
        }
        const valeur = await appeler(base, "POST", "/session", {
            capabilities: {alwaysMatch: {"webkitgtk:browserOptions": {binary: PYTHON, args}}},
        });
        const session = new Session(base, valeur.sessionId, valeur.capabilities);
        session.scripts = scripts;
        session.nouveaux_documents = [];
        await session.appel(null, "POST", "/timeouts", {script: DELAI_D_UN_SCRIPT, pageLoad: DELAI_D_UN_CHARGEMENT, implicit: 0});
        // La première fenêtre reste ouverte jusqu'à la fin de la session, vide : les pages en
        // ouvrent d'autres.
        session.fenetre = session.initiale = await session.appel(null, "GET", "/window");
        return session;
    }

    // Une commande pour la fenêtre `fenetre` (null : celle où l'on est), après les précédentes.
    appel(fenetre, methode, chemin, corps, delai) {
        const suite = this.file.then(async () => {
            if (fenetre !== null && fenetre !== this.fenetre) {
                await appeler(this.base, "POST", `/session/${this.id}/window`, {handle: fenetre});
                this.fenetre = fenetre;
            }
            return appeler(this.base, methode, `/session/${this.id}${chemin}`, corps, delai);
        });
        this.file = suite.catch(() => {});
        return suite;
    }

    async nouvelle_page() {
        const {handle} = await this.appel(this.initiale, "POST", "/window/new", {type: "window"});
        return new PageWebKit(this, handle);
    }

    async fermer() {
        await this.file;
        await appeler(this.base, "DELETE", `/session/${this.id}`, undefined, 20000).catch(() => {});
    }
}

// --- Une page, comme puppeteer en donne ------------------------------------------------------

class PageWebKit extends EventEmitter {
    constructor(session, fenetre) {
        super();
        this.session = session;
        this.fenetre = fenetre;
        const page = this;
        this.keyboard = {
            type: (texte) => page.touches([...texte].flatMap((c) => [{type: "keyDown", value: c}, {type: "keyUp", value: c}])),
            press: (touche) => page.touches([{type: "keyDown", value: TOUCHES[touche] || touche},
                                             {type: "keyUp", value: TOUCHES[touche] || touche}]),
            down: (touche) => page.touches([{type: "keyDown", value: TOUCHES[touche] || touche}]),
            up: (touche) => page.touches([{type: "keyUp", value: TOUCHES[touche] || touche}]),
        };
        // Un pointeur « touch » : WebKitGTK le fait arriver dans la page comme une souris.
        this.touchscreen = {
            tap: (x, y) => page.agir({actions: [{
                type: "pointer", id: "doigt", parameters: {pointerType: "touch"},
                actions: [
                    {type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport", duration: 0},
                    {type: "pointerDown", button: 0},
                    {type: "pointerUp", button: 0},
                ],
            }]}),
        };
    }

    appel(methode, chemin, corps, delai) {
        return this.session.appel(this.fenetre, methode, chemin, corps, delai);
    }

    touches(actions) {
        return this.agir({actions: [{type: "key", id: "clavier", actions}]});
    }

    // Des actions du clavier ou du doigt. Refusées (WebKitWebDriver dit alors « unknown error »
    // sans plus de détail), l'erreur dit aussi où en était la page, et au bout de combien de temps
    // le refus est venu : de quoi comprendre un refus qu'on ne voit qu'une fois.
    async agir(corps) {
        const debut = Date.now();
        try {
            return await this.appel("POST", "/actions", corps);
        } catch (erreur) {
            const apres = Date.now() - debut;
            const script = `return JSON.stringify({adresse: location.href, chargement: document.readyState,
    focus: document.hasFocus(), visible: document.visibilityState,
    actif: document.activeElement && (document.activeElement.id || document.activeElement.tagName),
    temoin: window.ostrev ? window.ostrev.evenements().slice(-3) : null});`;
            const etat = await this.appel("POST", "/execute/sync", {script, args: []}, 5000).catch((e) => `illisible (${e.message})`);
            erreur.message += ` (refus après ${apres} ms ; la page : ${etat})`;
            throw erreur;
        }
    }

    // Ce que la page a noté depuis la dernière fois, rendu aux écouteurs comme puppeteer le ferait.
    rapporter(notes) {
        for (const {genre, texte} of notes || []) {
            if (genre === "pageerror") {
                this.emit("pageerror", new Error(texte.replace(/^Error: /, "")));
            } else if (genre === "request") {
                this.emit("request", {url: () => texte});
            } else {
                const type = {"console:warn": "warn", "console:info": "info"}[genre] || "error";
                this.emit("console", {type: () => type, text: () => texte});
            }
        }
    }

    async evaluate(fonction, ...arguments_) {
        const script = `const fin = arguments[arguments.length - 1];
const vider = () => (window.__ostrev_webkit ? window.__ostrev_webkit.vider() : []);
Promise.resolve().then(() => (${fonction.toString()})(...arguments[0])).then(
    (v) => fin({v: v === undefined ? null : v, notes: vider()}),
    (e) => fin({erreur: String((e && e.stack) || e), notes: vider()}));`;
        const resultat = await this.appel("POST", "/execute/async", {script, args: [arguments_]});
        this.rapporter(resultat.notes);
        if (resultat.erreur !== undefined) {
            throw new Error(`dans la page : ${resultat.erreur}`);
        }
        return resultat.v === null ? undefined : resultat.v;
    }

    // Le script rejoint ceux de la session, écrits d'un coup (un fichier neuf renommé) : la
    // fenêtre ne lit jamais un fichier à moitié écrit.
    async evaluateOnNewDocument(fonction, ...arguments_) {
        const session = this.session;
        const script = `try { (${fonction.toString()})(...${JSON.stringify(arguments_)}); } catch (e) { console.error(String(e)); }`;
        if (session.nouveaux_documents.includes(script)) {
            return; // chaque page du test demande le même : une fois suffit
        }
        session.nouveaux_documents.push(script);
        fs.writeFileSync(session.scripts + ".neuf", session.nouveaux_documents.join("\n"));
        fs.renameSync(session.scripts + ".neuf", session.scripts);
    }

    async goto(adresse) {
        await this.evaluate(() => null).catch(() => {});
        await this.appel("POST", "/url", {url: adresse});
    }

    // La taille de la page : la fenêtre n'a rien d'autre, mais on vérifie, et on corrige l'écart.
    async setViewport({width, height}) {
        let [largeur, hauteur] = [width, height];
        for (let essai = 0; essai < 5; essai++) {
            await this.appel("POST", "/window/rect", {width: largeur, height: hauteur});
            for (let attente = 0; attente < 20; attente++) {
                const [l, h] = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
                if (l === width && h === height) {
                    return;
                }
                if (attente === 19) {
                    largeur += width - l;
                    hauteur += height - h;
                }
                await pause(50);
            }
        }
        throw new Error(`WebKitGTK : fenêtre de ${width} sur ${height} impossible`);
    }

    // L'image de la page, une fois peinte : sans attendre deux images de l'animation, WebKitGTK
    // rend parfois celle d'avant le dernier changement (la page encore en chargement).
    async screenshot({path: chemin}) {
        await this.evaluate(() => new Promise((fini) => {
            requestAnimationFrame(() => requestAnimationFrame(fini));
            setTimeout(fini, 2000);
        }));
        const image = await this.appel("GET", "/screenshot");
        fs.writeFileSync(chemin, Buffer.from(image, "base64"));
    }

    async close() {
        await this.evaluate(() => null).catch(() => {});
        await this.appel("DELETE", "/window");
    }
}

// --- Le navigateur -----------------------------------------------------------------------------

class NavigateurWebKit {
    constructor(session, ouvrir, processus) {
        this.session = session;
        this.ouvrir = ouvrir;
        this.processus = processus;
        this.autres = [];
    }

    newPage() {
        return this.session.nouvelle_page();
    }

    // Un contexte neuf (ni cache, ni service worker) : une autre session, un autre navigateur.
    async createBrowserContext() {
        const session = await this.ouvrir(`contexte-${this.autres.length + 1}`, null);
        this.autres.push(session);
        return {newPage: () => session.nouvelle_page(), close: () => session.fermer()};
    }

    async version() {
        return `WebKitGTK/${this.session.capacites.browserVersion}`;
    }

    async close() {
        for (const session of [...this.autres, this.session]) {
            await session.fermer();
        }
        arreter(this.processus);
    }
}

// Un test qui s'arrête en route (même sur une exception que rien ne rattrape, où node ne passe pas
// par son évènement « exit ») arrête aussi ce qu'il a lancé : un gardien, un petit shell à part,
// attend la fin de ce processus et arrête alors Xvfb et les pilotes, par leurs numéros.
let gardien = null;
function garder(processus) {
    if (gardien) {
        gardien.kill("SIGTERM");
    }
    const numeros = processus.map((p) => p.pid).join(" ");
    gardien = spawn("sh", ["-c", `while kill -0 ${process.pid} 2>/dev/null; do sleep 1; done; kill ${numeros} 2>/dev/null`],
                    {detached: true, stdio: "ignore"});
    gardien.unref();
}

function arreter(processus) {
    if (gardien) {
        gardien.kill("SIGTERM");
        gardien = null;
    }
    for (const p of processus) {
        if (p.exitCode === null && p.signalCode === null) {
            p.kill("SIGTERM");
        }
    }
}

// WebKitWebDriver, sur un port libre, sur l'écran de Xvfb. Il ne tient qu'une session à la fois :
// un pilote par contexte.
async function demarrer_le_pilote(ecran) {
    const port = await port_libre();
    const processus = spawn("WebKitWebDriver", [`--port=${port}`], {
        env: {...process.env, DISPLAY: ecran, GDK_BACKEND: "x11"},
        stdio: ["ignore", "ignore", "inherit"],
    });
    const base = `http://127.0.0.1:${port}`;
    const fin = Date.now() + 10000;
    for (;;) {
        const pret = await appeler(base, "GET", "/status", undefined, 1000).then((v) => v && v.ready, () => false);
        if (pret) {
            return {processus, base};
        }
        if (Date.now() > fin || processus.exitCode !== null) {
            arreter([processus]);
            throw new Error("WebKitWebDriver ne répond pas en 10 s");
        }
        await pause(100);
    }
}

// Lance WebKitGTK : Xvfb, WebKitWebDriver, puis une session. `outil_manquant` dit ce qui manque.
export async function lancer_webkit(profil, {outil_manquant, telechargements = null}) {
    for (const [commande, paquet] of [["Xvfb", "xvfb"], ["WebKitWebDriver", "webkit2gtk-driver"]]) {
        if (!existe(commande)) {
            outil_manquant(`${commande} introuvable (paquet ${paquet})`);
        }
    }
    if (!fs.existsSync(PYTHON)) {
        outil_manquant(`${PYTHON} introuvable (paquet python3)`);
    }
    const verification = spawn(PYTHON, ["-c", "import gi; gi.require_version('WebKit2', '4.1'); gi.require_version('Gtk', '3.0')"],
                               {stdio: "ignore"});
    const code = await new Promise((fini) => verification.on("exit", fini));
    if (code !== 0) {
        outil_manquant("WebKit2 4.1 introuvable pour Python (paquets python3-gi et gir1.2-webkit2-4.1)");
    }

    const xvfb = await demarrer_xvfb();
    const processus = [xvfb.processus];
    const ouvrir = async (nom, telechargements_du_contexte) => {
        const pilote = await demarrer_le_pilote(xvfb.ecran);
        processus.unshift(pilote.processus);
        garder(processus);
        return Session.ouvrir(pilote.base, path.join(profil, nom), telechargements_du_contexte);
    };
    const navigateur = new NavigateurWebKit(await ouvrir("contexte-0", telechargements), ouvrir, processus);
    return {
        navigateur,
        genre: "webkit",
        version: await navigateur.version(),
        limites: [
            "de vrais évènements tactiles (le WebDriver de WebKitGTK n'en a pas : un toucher y arrive comme un clic de souris)",
            "l'installation de l'application (WebKitGTK n'en a pas)",
            "les messages que WebKit écrit lui-même dans la console (le WebDriver classique ne les rend pas ; seuls les erreurs des scripts, la console des scripts et les refus de la politique sont relevés)",
        ],
    };
}
