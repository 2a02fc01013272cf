// Le service worker du site : à la première visite, il garde tout le site dans un cache, et le jeu
// se joue ensuite sans réseau. Une nouvelle version du site s'installe dans un cache neuf, attend
// qu'aucune page de l'ancienne ne reste ouverte, puis prend la main et efface l'ancien cache : une
// partie en cours ne change jamais de version sous les yeux du joueur.
// VERSION et FICHIERS sont écrits à la construction (web/service.cmake), d'après les fichiers du site.
"use strict";

const VERSION = "@OSTREV_VERSION@";
// Chaque fichier du site, avec l'empreinte SHA-256 de son contenu dans cette version.
const FICHIERS = {
@OSTREV_FICHIERS@};

// Le cache est nommé d'après le dossier du site : deux copies du site sur une même origine, dans
// deux dossiers, gardent chacune le sien.
const PREFIXE = "ostrev " + self.registration.scope + " ";
const CACHE = PREFIXE + VERSION;

function en_hexadecimal(tampon) {
    return Array.from(new Uint8Array(tampon), (octet) => octet.toString(16).padStart(2, "0")).join("");
}

// Vrai si ces octets sont ceux du fichier dans cette version.
async function verifie(octets, empreinte) {
    return en_hexadecimal(await crypto.subtle.digest("SHA-256", octets)) === empreinte;
}

// La réponse gardée : les octets et leur seul type. Les autres en-têtes du réseau ne disent plus
// vrai du corps décodé (content-encoding d'un hôte qui compresse, content-length de la forme
// compressée).
function garder(octets, reponse, nom) {
    return new Response(octets, {headers: {"content-type": reponse.headers.get("content-type") || type_de(nom)}});
}

// Les adresses où la page a pu être chargée : celles des fenêtres ouvertes sur elle (paramètres
// compris : le cache HTTP les distingue), puis celle du dossier et celle de index.html.
async function adresses_de_la_page() {
    const portee = self.registration.scope;
    const fenetres = await self.clients.matchAll({type: "window", includeUncontrolled: true});
    const ouvertes = fenetres.map((f) => new URL(f.url)).filter((a) => {
        const chemin = a.origin + a.pathname;
        return chemin === portee || chemin === portee + "index.html";
    }).map((a) => a.origin + a.pathname + a.search);
    return [...new Set([...ouvertes, portee, portee + "index.html"])];
}

// Un fichier du site, vérifié. D'abord ce que le navigateur a déjà reçu, dans son cache HTTP et
// sans aller au réseau : la page qui s'installe vient d'être chargée (à l'adresse du dossier ou à
// celle de index.html), et la télécharger encore coûterait sa taille une seconde fois. Sinon, ou
// si ce n'est pas le fichier de cette version, le fichier tel que le serveur le donne maintenant,
// le cache HTTP contourné : pendant qu'un hébergeur reçoit une nouvelle version, fichier par
// fichier, il peut servir un mélange des deux ; un cache ainsi mêlé ferait un jeu cassé.
async function telecharger(nom, empreinte) {
    for (const adresse of nom === "index.html" ? await adresses_de_la_page() : [nom]) {
        try {
            const reponse = await fetch(adresse, {cache: "only-if-cached", mode: "same-origin"});
            const octets = reponse.ok ? await reponse.arrayBuffer() : null;
            if (octets !== null && await verifie(octets, empreinte)) {
                return garder(octets, reponse, nom);
            }
        } catch {
            // Pas dans le cache HTTP : le réseau.
        }
    }
    const reponse = await fetch(nom, {cache: "no-cache"});
    if (!reponse.ok) {
        throw new Error(`${nom} : ${reponse.status}`);
    }
    const octets = await reponse.arrayBuffer();
    if (!await verifie(octets, empreinte)) {
        throw new Error(`${nom} : ce n'est pas le fichier de la version ${VERSION}`);
    }
    return garder(octets, reponse, nom);
}

const TYPES = {html: "text/html", js: "text/javascript", css: "text/css", wasm: "application/wasm", png: "image/png",
               webmanifest: "application/manifest+json"};
function type_de(nom) {
    return TYPES[nom.split(".").pop()] || "application/octet-stream";
}

// Tout ou rien : si un fichier manque, l'installation échoue, le cache commencé est effacé, et la
// version déjà là continue de servir ; le navigateur réessaiera à une prochaine visite.
self.addEventListener("install", (evenement) => {
    evenement.waitUntil((async () => {
        try {
            const reponses = await Promise.all(Object.entries(FICHIERS).map(
                async ([nom, empreinte]) => [nom, await telecharger(nom, empreinte)]));
            const cache = await caches.open(CACHE);
            await Promise.all(reponses.map(([nom, reponse]) => cache.put(nom, reponse)));
        } catch (erreur) {
            await caches.delete(CACHE);
            throw erreur;
        }
    })());
});

// Appelé quand plus aucune page n'est servie par l'ancienne version : ses caches partent.
self.addEventListener("activate", (evenement) => {
    evenement.waitUntil((async () => {
        for (const nom of await caches.keys()) {
            if (nom.startsWith(PREFIXE) && nom !== CACHE) {
                await caches.delete(nom);
            }
        }
    })());
});

// Le site vient du cache de cette version ; la page se trouve aussi à l'adresse du dossier (« ./ »,
// l'adresse de départ de l'application). Ce que le cache n'a pas va au réseau.
self.addEventListener("fetch", (evenement) => {
    const requete = evenement.request;
    const adresse = new URL(requete.url);
    if (requete.method !== "GET" || adresse.origin !== self.location.origin) {
        return;
    }
    let sans_parametres = adresse.origin + adresse.pathname;
    if (sans_parametres === self.registration.scope) {
        sans_parametres += "index.html";
    }
    // Une réponse de ce gestionnaire ne doit jamais échouer : Firefox dit alors « A ServiceWorker
    // intercepted the request and encountered an unexpected error ». Ce qui va au réseau peut
    // échouer (une page rechargée ou fermée pendant son chargement annule ses requêtes, le réseau
    // coupé) : la page reçoit alors l'échec du réseau, comme sans service worker. Le cache est
    // cherché sans être ouvert, ce qui recréerait vide celui d'une version effacée.
    evenement.respondWith((async () => {
        const gardee = await caches.match(sans_parametres, {cacheName: CACHE}).catch(() => undefined);
        if (gardee) {
            return gardee;
        }
        try {
            return await fetch(requete);
        } catch {
            return Response.error();
        }
    })());
});
