// La console des tests : une plateforme sur deux flux de C++, qui garde ce que la console lui dit.
#include "console_de_test.h"

#include <ios>
#include <istream>
#include <ostream>

#include "console_des_tests.h"

namespace {

std::istream* flux_entree = nullptr;
std::ostream* flux_sortie = nullptr;
std::size_t deja_ecrits = 0;
std::size_t envois = 0;
std::vector<MarqueVue> marques;
std::vector<Attente> attentes;

void demarrer() {}

// Un flux n'est pas un terminal : aucune demande de taille.
std::string_view regler_la_taille() {
    return {};
}

bool reponse_deja_la() {
    return flux_entree->rdbuf()->in_avail() > 0;
}

// Un octet à la fois : la console n'en tient jamais plus d'un qu'elle n'a pas pris, et le
// rend au flux à la fin, pour que les tests voient exactement ce que les lectures ont laissé.
// Un flux qu'on ne peut pas lire (fermé, en erreur) vaut la fin de l'entrée : son tampon le
// signale alors par une exception, qui ne doit jamais sortir d'ici.
long lire(char* destination, std::size_t /*taille*/, Attente attente) {
    attentes.push_back(attente);
    try {
        const int c = flux_entree->rdbuf()->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            return 0;
        }
        *destination = std::char_traits<char>::to_char_type(c);
        return 1;
    } catch (const std::ios_base::failure&) {
        return 0;
    }
}

bool attendre_l_entree() {
    return false;
}

// Un flux en erreur (sans tampon, ou qui refuse ses octets) est une sortie perdue.
bool ecrire(const char* octets, std::size_t taille, Marques marques_de_l_envoi) {
    for (const MarqueImage& marque : marques_de_l_envoi) {
        marques.push_back({deja_ecrits + marque.position, marque.marque, marque.image, envois});
    }
    ++envois;
    flux_sortie->write(octets, static_cast<std::streamsize>(taille));
    flux_sortie->flush();
    deja_ecrits += taille;
    return !flux_sortie->fail();
}

const Plateforme plateforme_des_tests{demarrer, regler_la_taille, reponse_deja_la, lire, attendre_l_entree, ecrire, true};

} // namespace

void rediriger_console(std::istream& entree, std::ostream& sortie) {
    changer_de_plateforme(plateforme_des_tests);
    flux_entree = &entree;
    flux_sortie = &sortie;
    deja_ecrits = 0;
    envois = 0;
    marques.clear();
    attentes.clear();
}

void retablir_console() {
    const std::string_view non_lue = entree_non_lue();
    for (auto octet = non_lue.rbegin(); octet != non_lue.rend(); ++octet) {
        flux_entree->rdbuf()->sputbackc(*octet);
    }
    changer_de_plateforme(plateforme_du_systeme);
    flux_entree = nullptr;
    flux_sortie = nullptr;
}

const std::vector<MarqueVue>& marques_vues() {
    return marques;
}

const std::vector<Attente>& attentes_vues() {
    return attentes;
}
