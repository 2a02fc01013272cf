// Une liaison lente sur 127.0.0.1 : un relais TCP entre le navigateur et le serveur du site, qui
// fait payer à chaque octet ce qu'il coûterait sur un réseau mobile. Dans chaque sens, les octets
// de toutes les connexions passent l'un après l'autre par un seul lien au débit du profil (une
// file commune, comme le goulet d'un vrai réseau), puis mettent la moitié de l'aller-retour à
// arriver. Une connexion neuve coûte un aller-retour avant son premier octet (la poignée de main
// de TCP). Pour le reste, le relais ne touche à rien : chaque connexion du navigateur a la sienne
// vers le serveur, gardée ouverte autant que le navigateur et le serveur la gardent.
import net from "node:net";

// Les profils : l'aller-retour en ms, les débits en kbit/s (1 kbit = 1000 bits).
export const PROFILS = {
    "4g-lent": {nom: "4G lente", aller_retour_ms: 150, descendant_kbit: 1600, montant_kbit: 750},
    "3g": {nom: "3G", aller_retour_ms: 300, descendant_kbit: 750, montant_kbit: 750},
};

// Les octets passent le lien par tranches de la taille d'un paquet : une réponse arrive peu à peu.
const PAQUET = 1460;

// Un sens de la liaison : le lien, libre à partir de `libre_a`, puis le délai de propagation.
function nouveau_sens(kbit, demi_aller_retour_ms) {
    const file = []; // {instant, socket, octets | null (fin)}, dans l'ordre d'arrivée
    let libre_a = 0;
    let minuterie = null;
    let octets_passes = 0;

    function livrer() {
        minuterie = null;
        const maintenant = performance.now();
        while (file.length > 0 && file[0].instant <= maintenant) {
            const {socket, octets} = file.shift();
            if (socket.destroyed) {
                continue;
            }
            if (octets === null) {
                socket.end();
            } else {
                socket.write(octets);
            }
        }
        if (file.length > 0) {
            minuterie = setTimeout(livrer, Math.max(0, file[0].instant - maintenant));
        }
    }

    function programmer(element) {
        file.push(element);
        if (minuterie === null) {
            minuterie = setTimeout(livrer, Math.max(0, element.instant - performance.now()));
        }
    }

    return {
        // Des octets à faire passer vers `socket`.
        envoyer(socket, octets) {
            for (let debut = 0; debut < octets.length; debut += PAQUET) {
                const tranche = octets.subarray(debut, debut + PAQUET);
                libre_a = Math.max(libre_a, performance.now()) + (tranche.length * 8) / kbit;
                octets_passes += tranche.length;
                programmer({instant: libre_a + demi_aller_retour_ms, socket, octets: tranche});
            }
        },
        // La fin de la connexion, derrière ses derniers octets.
        finir(socket) {
            programmer({instant: Math.max(libre_a, performance.now()) + demi_aller_retour_ms, socket, octets: null});
        },
        get octets() {
            return octets_passes;
        },
        get vide() {
            return file.length === 0;
        },
    };
}

// Ouvre la liaison devant le serveur `port_du_serveur` (sur 127.0.0.1), au profil donné ; rend
// son port, ses compteurs et de quoi la fermer.
export async function ouvrir_la_liaison(port_du_serveur, profil) {
    const demi = profil.aller_retour_ms / 2;
    const montant = nouveau_sens(profil.montant_kbit, demi);
    const descendant = nouveau_sens(profil.descendant_kbit, demi);
    const sockets = new Set();
    let connexions = 0;

    const relais = net.createServer({noDelay: true}, (client) => {
        connexions += 1;
        sockets.add(client);
        const serveur = net.connect({port: port_du_serveur, host: "127.0.0.1", noDelay: true});
        sockets.add(serveur);
        // La poignée de main : le premier octet du navigateur ne part qu'un aller-retour après
        // l'ouverture ; ce qui arrive avant attend.
        const pret_a = performance.now() + profil.aller_retour_ms;
        const en_attente = [];
        let pret = false;
        setTimeout(() => {
            pret = true;
            for (const morceau of en_attente) {
                morceau === null ? montant.finir(serveur) : montant.envoyer(serveur, morceau);
            }
        }, Math.max(0, pret_a - performance.now()));
        client.on("data", (octets) => (pret ? montant.envoyer(serveur, octets) : en_attente.push(octets)));
        client.on("end", () => (pret ? montant.finir(serveur) : en_attente.push(null)));
        serveur.on("data", (octets) => descendant.envoyer(client, octets));
        serveur.on("end", () => descendant.finir(client));
        for (const [socket, autre] of [[client, serveur], [serveur, client]]) {
            socket.on("error", () => autre.destroy());
            socket.on("close", () => {
                sockets.delete(socket);
                if (!autre.destroyed && socket.destroyed && !socket.readableEnded) {
                    autre.destroy();
                }
            });
        }
    });
    await new Promise((pret) => relais.listen(0, "127.0.0.1", pret));
    return {
        port: relais.address().port,
        get connexions() {
            return connexions;
        },
        get octets() {
            return {montant: montant.octets, descendant: descendant.octets};
        },
        // Vraie quand plus rien n'est en route dans un sens ou dans l'autre.
        get au_repos() {
            return montant.vide && descendant.vide;
        },
        async fermer() {
            for (const socket of sockets) {
                socket.destroy();
            }
            await new Promise((fini) => relais.close(fini));
        },
    };
}
