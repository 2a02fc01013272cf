// La partie en cours (site/partie.js), le jeu remplacé par un double qui lit et écrit comme lui, et
// le fichier du jeu par un fetch du test : les réponses prêtes avant la question, la fin de l'entrée,
// et un démarrage manqué qui ne reste pas manqué.
import assert from "node:assert/strict";
import {test} from "node:test";

import {Partie} from "../site/partie.js";

// Le double du jeu : il lit `lectures` fois (le genre donné), écrit ce qu'il a reçu, rend 0.
function double_du_jeu(lectures) {
    return async (module) => ({
        ccall: async () => {
            for (const genre of lectures) {
                const octets = await module.lireOctets(genre);
                module.ecrireOctets(octets === null ? new Uint8Array() : octets, []);
                if (octets === null) {
                    return 3;
                }
            }
            return 0;
        },
    });
}

function rappels(journal) {
    return {
        lecture: (genre) => journal.push(["lecture", genre]),
        attente: (genre) => journal.push(["attente", genre]),
        servie: () => journal.push(["servie"]),
        ecrire: (octets) => journal.push(["ecrire", Array.from(octets)]),
    };
}

function avec_le_jeu(reponses_du_fichier, lectures, corps) {
    const fetch_avant = globalThis.fetch;
    const compile_avant = WebAssembly.compile;
    const fichier = reponses_du_fichier.slice();
    globalThis.fetch = async () => {
        const statut = fichier.length > 1 ? fichier.shift() : fichier[0];
        return {ok: statut === 200, status: statut, arrayBuffer: async () => new ArrayBuffer(8)};
    };
    WebAssembly.compile = async () => ({});
    globalThis.creerOstrev = double_du_jeu(lectures);
    return corps().finally(() => {
        globalThis.fetch = fetch_avant;
        WebAssembly.compile = compile_avant;
        delete globalThis.creerOstrev;
    });
}

// Le premier : le module compilé est gardé pour toute la visite (ici, pour tout ce fichier).
test("un démarrage manqué (le fichier du jeu absent) n'est pas gardé : la partie suivante le redemande", () =>
    avec_le_jeu([404, 200], ["nombre"], async () => {
        await assert.rejects(new Partie(rappels([])).jouer(), /ostrev\.wasm : 404/);
        const partie = new Partie(rappels([]));
        const fin = partie.jouer();
        await new Promise((r) => setTimeout(r, 0));
        partie.envoyer(Uint8Array.of(0x31, 0x0a));
        assert.equal(await fin, 0);
    }));

test("une réponse prête avant la question part sans que la page attende le joueur", () =>
    avec_le_jeu([200], ["nombre", "mot"], async () => {
        const journal = [];
        const partie = new Partie(rappels(journal));
        partie.envoyer(Uint8Array.of(0x31, 0x0a)); // collée avant que le jeu ne lise
        const fin = partie.jouer();
        await new Promise((r) => setTimeout(r, 0));
        assert.ok(partie.attend_le_joueur());
        partie.envoyer(Uint8Array.of(0x4b, 0x0a));
        assert.equal(await fin, 0);
        assert.deepEqual(journal, [
            ["lecture", "nombre"], ["servie"], ["ecrire", [0x31, 0x0a]],
            ["lecture", "mot"], ["attente", "mot"], ["servie"], ["ecrire", [0x4b, 0x0a]],
        ]);
        assert.ok(partie.finie && !partie.ouverte());
        partie.envoyer(Uint8Array.of(0x32)); // après la fin : rien ne part
        assert.equal(partie.lignes_pretes.length, 0);
    }));

test("la fin de l'entrée : le jeu la lit, et plus rien ne part ensuite", () =>
    avec_le_jeu([200], ["nombre", "nombre"], async () => {
        const journal = [];
        const partie = new Partie(rappels(journal));
        const fin = partie.jouer();
        await new Promise((r) => setTimeout(r, 0));
        partie.envoyer(null);
        partie.envoyer(Uint8Array.of(0x31, 0x0a));
        assert.equal(await fin, 3);
        assert.deepEqual(journal.filter(([quoi]) => quoi === "ecrire"), [["ecrire", []]]);
    }));
