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

// Un fichier du site, tel que le serveur le donne maintenant, et vérifié : pendant qu'un hébergeur
// reçoit une nouvelle version, fichier par fichier, il peut servir un mélange des deux ; un cache
// ainsi mêlé ferait un jeu cassé. Le cache HTTP du navigateur est contourné pour la même raison.
async function telecharger(nom, empreinte) {
    const reponse = await fetch(nom, {cache: "no-cache"});
    if (!reponse.ok) {
        throw new Error(`${nom} : ${reponse.status}`);
    }
    const octets = await reponse.arrayBuffer();
    if (en_hexadecimal(await crypto.subtle.digest("SHA-256", octets)) !== empreinte) {
        throw new Error(`${nom} : ce n'est pas le fichier de la version ${VERSION}`);
    }
    // Gardé avec son seul type : les autres en-têtes du réseau ne disent plus vrai du corps décodé
    // (content-encoding d'un hôte qui compresse, content-length de la forme compressée).
    return new Response(octets, {headers: {"content-type": reponse.headers.get("content-type") || type_de(nom)}});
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
