// La plateforme Windows : la console réglée à 160 colonnes, l'entrée par le tampon de C++, la sortie en binaire.
#include <cstdio>
#include <ios>
#include <iostream>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "plateforme.h"

namespace {

void demarrer() {
    // En binaire, chaque octet part tel quel : pas de retour chariot ajouté devant les sauts de ligne.
    _setmode(_fileno(stdout), _O_BINARY);
    // Le tampon de la console suffit : sans second tampon, un envoi est un seul appel au système.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // L'entrée lue par le tampon de C++, en mode texte, et non caractère par caractère à travers
    // celui du C : c'est lui qui change les fins de ligne CRLF en LF et fait de Ctrl+Z la fin de
    // l'entrée, et il dit si la réponse est déjà là.
    std::ios_base::sync_with_stdio(false);
}

// Le dernier indice d'une fenêtre de `taille` cases, ou de `borne` cases si elle est plus petite
// (une borne nulle, faute de mieux connaître la console, ne borne rien).
SHORT dernier_indice(int taille, int borne) {
    return static_cast<SHORT>((borne > 0 && borne < taille ? borne : taille) - 1);
}

std::string_view regler_la_taille() {
    HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO etat{};
    if (console == INVALID_HANDLE_VALUE || console == nullptr || GetConsoleScreenBufferInfo(console, &etat) == 0) {
        return {}; // une sortie redirigée : pas de console à régler
    }
    constexpr int colonnes = 160;
    constexpr int lignes = 80;
    // La fenêtre doit toujours tenir dans la mémoire d'écran : si elle déborde de la nouvelle
    // mémoire, on la rétrécit d'abord, puis on fixe la mémoire, puis on agrandit la fenêtre.
    SMALL_RECT reduite{0, 0, dernier_indice(colonnes, etat.srWindow.Right - etat.srWindow.Left + 1), dernier_indice(lignes, etat.srWindow.Bottom - etat.srWindow.Top + 1)};
    SetConsoleWindowInfo(console, TRUE, &reduite);
    SetConsoleScreenBufferSize(console, COORD{colonnes, lignes});
    // Sur un écran trop petit, la plus grande fenêtre possible : une fenêtre refusée resterait réduite.
    const COORD plus_grande = GetLargestConsoleWindowSize(console);
    SMALL_RECT fenetre{0, 0, dernier_indice(colonnes, plus_grande.X), dernier_indice(lignes, plus_grande.Y)};
    SetConsoleWindowInfo(console, TRUE, &fenetre);
    return {};
}

bool reponse_deja_la() {
    return std::cin.rdbuf()->in_avail() > 0;
}

// Ce que le tampon de C++ tient déjà ; s'il est vide, on attend qu'il se remplisse. Une entrée
// qu'on ne peut pas lire (fermée, en erreur) vaut la fin de l'entrée.
long lire(char* destination, std::size_t taille, Attente /*attente*/) {
    std::streambuf& entree = *std::cin.rdbuf();
    try {
        if (entree.sgetc() == std::char_traits<char>::eof()) {
            return 0;
        }
        const std::streamsize deja_la = entree.in_avail();
        const std::streamsize a_lire = deja_la < 1 ? 1 : deja_la;
        const auto plafond = static_cast<std::streamsize>(taille);
        return static_cast<long>(entree.sgetn(destination, a_lire < plafond ? a_lire : plafond));
    } catch (const std::ios_base::failure&) {
        return 0;
    }
}

// L'entrée de Windows attend d'elle-même : `lire` ne rend jamais « rien pour l'instant ».
bool attendre_l_entree() {
    return false;
}

// Sans tampon, fwrite passe tout au système d'un coup : s'il en rend moins, la sortie a refusé le
// reste (un tube fermé, un disque plein) et elle est perdue. La console n'a que des caractères :
// les images n'y sont que leurs lignes, et leurs marques ne servent pas.
bool ecrire(const char* octets, std::size_t taille, Marques /*marques*/) {
    return std::fwrite(octets, 1, taille, stdout) == taille;
}

} // namespace

const Plateforme plateforme_du_systeme{demarrer, regler_la_taille, reponse_deja_la, lire, attendre_l_entree, ecrire};
