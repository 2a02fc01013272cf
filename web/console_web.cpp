// La console dans le navigateur : l'entrée attend les lignes de la page, la sortie lui passe les octets.
#include <emscripten.h>

#include <iostream>
#include <streambuf>
#include <vector>

#include "console.h"

namespace {

// Ce que l'hôte (la page, ou le lanceur sous node) fournit au module :
//   Module.lireOctets()        une promesse des prochains octets de l'entrée (Uint8Array), ou de
//                              null à la fin de l'entrée ;
//   Module.ecrireOctets(octets) reçoit les octets écrits par le jeu, tels quels.

// Le nombre d'octets que l'hôte tient prêts (une ligne tapée, ou un morceau de l'entrée standard
// sous node), ou -1 à la fin de l'entrée. Le jeu s'arrête ici, par ASYNCIFY, jusqu'à ce que le
// joueur réponde ; les octets restent dans Module.octetsEnAttente.
// clang-format off
EM_ASYNC_JS(int, attendre_des_octets, (), {
    const octets = await Module["lireOctets"]();
    if (octets === null) {
        return -1;
    }
    Module["octetsEnAttente"] = octets;
    return octets.length;
});

// Recopie dans `destination` les octets annoncés par `attendre_des_octets`.
EM_JS(void, prendre_des_octets, (char* destination, int taille), {
    HEAPU8.set(Module["octetsEnAttente"].subarray(0, taille), destination);
    Module["octetsEnAttente"] = null;
});

// Passe à l'hôte les octets écrits, tels quels : c'est lui qui les décode, ou non.
EM_JS(void, envoyer_des_octets, (const char* octets, int taille), {
    Module["ecrireOctets"](HEAPU8.slice(octets, octets + taille));
});
// clang-format on

class EntreeDeLaPage : public std::streambuf {
  protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        // Une fois finie, l'entrée le reste : rien ne sera plus demandé à la page.
        if (finie) {
            return traits_type::eof();
        }
        int taille = 0;
        while (taille == 0) {
            taille = attendre_des_octets();
        }
        if (taille < 0) {
            finie = true;
            return traits_type::eof();
        }
        tampon.resize(static_cast<std::size_t>(taille));
        prendre_des_octets(tampon.data(), taille);
        setg(tampon.data(), tampon.data(), tampon.data() + taille);
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::vector<char> tampon;
    bool finie = false;
};

class SortieVersLaPage : public std::streambuf {
  protected:
    std::streamsize xsputn(const char* octets, std::streamsize taille) override {
        tampon.insert(tampon.end(), octets, octets + taille);
        return taille;
    }

    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            tampon.push_back(traits_type::to_char_type(c));
        }
        return traits_type::not_eof(c);
    }

    // La console vide son tampon d'un seul `write` suivi d'un `flush` : un envoi à la page.
    int sync() override {
        if (!tampon.empty()) {
            envoyer_des_octets(tampon.data(), static_cast<int>(tampon.size()));
            tampon.clear();
        }
        return 0;
    }

  private:
    std::vector<char> tampon;
};

EntreeDeLaPage entree_de_la_page;
SortieVersLaPage sortie_vers_la_page;
std::istream flux_de_la_page(&entree_de_la_page);
std::ostream flux_vers_la_page(&sortie_vers_la_page);

} // namespace

// Appelée à la fin de la mise en place de la console : la page remplace l'entrée et la sortie
// standard, et aucune demande de taille n'est envoyée (la page a toujours 160 colonnes).
void brancher_la_page() {
    rediriger_console(flux_de_la_page, flux_vers_la_page);
}
