// La plateforme du navigateur : les octets passent à la page (ou au lanceur sous node), sans flux de C++.
#include <array>
#include <cstdint>

#include <emscripten.h>

#include "plateforme.h"

namespace {

// Ce que l'hôte (la page, ou le lanceur sous node) fournit au module :
//   Module.lireOctets(attente)          une promesse des prochains octets de l'entrée (Uint8Array),
//                                       ou de null à la fin de l'entrée ; `attente` dit ce que le
//                                       jeu lit : "nombre", "mot" ou "pause" ;
//   Module.ecrireOctets(octets, marques) reçoit les octets écrits par le jeu, tels quels, et où les
//                                       images y commencent et finissent : [{position, genre,
//                                       image}], `genre` valant "debut" ou "fin".

// clang-format off
// Le nombre d'octets que l'hôte tient prêts et que le jeu n'a pas encore pris.
EM_JS(int, octets_prets, (), {
    const prets = Module["octetsEnAttente"];
    return prets ? prets.length : 0;
});

// Attend les prochains octets de l'hôte (une ligne tapée, ou un morceau de l'entrée standard sous
// node) ; rend leur nombre, ou -1 à la fin de l'entrée. Le jeu s'arrête ici, par ASYNCIFY,
// jusqu'à ce que le joueur réponde.
EM_ASYNC_JS(int, attendre_des_octets, (int attente), {
    const octets = await Module["lireOctets"](["nombre", "mot", "pause"][attente]);
    if (octets === null) {
        return -1;
    }
    Module["octetsEnAttente"] = octets;
    return octets.length;
});

// Recopie dans `destination` au plus `taille` octets de ceux que l'hôte tient prêts.
EM_JS(int, prendre_des_octets, (char* destination, int taille), {
    const prets = Module["octetsEnAttente"];
    const pris = prets.subarray(0, taille);
    HEAPU8.set(pris, destination);
    Module["octetsEnAttente"] = pris.length < prets.length ? prets.subarray(pris.length) : null;
    return pris.length;
});

// Passe à l'hôte les octets écrits, tels quels (c'est lui qui les décode, ou non), avec les
// marques des images qu'ils contiennent : `marques` en tient `nombre`, trois entiers chacune (la
// position dans ces octets, 1 pour un début ou 0 pour une fin, l'adresse du nom de l'image).
EM_JS(void, envoyer_des_octets, (const char* octets, int taille, const int* marques, int nombre), {
    const liste = [];
    for (let i = 0; i < nombre; ++i) {
        const [position, debut, image] = HEAP32.subarray((marques >> 2) + 3 * i, (marques >> 2) + 3 * i + 3);
        liste.push({position: position, genre: debut ? "debut" : "fin", image: UTF8ToString(image)});
    }
    Module["ecrireOctets"](HEAPU8.slice(octets, octets + taille), liste);
});
// clang-format on

// Rien à régler au démarrage : l'hôte est déjà là.
void demarrer() {}

// La page montre toujours ses 160 colonnes, ou les lignes du jeu à la largeur de l'écran : aucune
// demande de taille ne lui est envoyée.
std::string_view regler_la_taille() {
    return {};
}

bool reponse_deja_la() {
    return octets_prets() > 0;
}

long lire(char* destination, std::size_t taille, Attente attente) {
    int prets = octets_prets();
    // Un morceau vide n'est pas la fin de l'entrée : on attend le suivant.
    while (prets == 0) {
        prets = attendre_des_octets(static_cast<int>(attente));
    }
    if (prets < 0) {
        return 0;
    }
    const int plafond = taille < static_cast<std::size_t>(prets) ? static_cast<int>(taille) : prets;
    return prendre_des_octets(destination, plafond);
}

// `lire` attend d'elle-même la page : elle ne rend jamais « rien pour l'instant ».
bool attendre_l_entree() {
    return false;
}

// La page reçoit tout ; le lanceur sous node garde pour lui une sortie perdue, comme le jeu natif.
bool ecrire(const char* octets, std::size_t taille, Marques marques) {
    std::array<int, 3 * marques_par_envoi> entiers{};
    std::size_t i = 0;
    for (const MarqueImage& marque : marques) {
        entiers.at(i++) = static_cast<int>(marque.position);
        entiers.at(i++) = marque.marque == Marque::debut ? 1 : 0;
        entiers.at(i++) = static_cast<int>(reinterpret_cast<std::intptr_t>(marque.image));
    }
    envoyer_des_octets(octets, static_cast<int>(taille), entiers.data(), static_cast<int>(marques.nombre));
    return true;
}

} // namespace

const Plateforme plateforme_du_systeme{demarrer, regler_la_taille, reponse_deja_la, lire, attendre_l_entree, ecrire, true};
