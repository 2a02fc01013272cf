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
    // La mémoire d'écran : 160 colonnes, et au moins 80 lignes, mais jamais moins que celles de la
    // console (d'office quelque 9 000) : le joueur y remonte pour relire une scène.
    const SHORT hauteur = etat.dwSize.Y > lignes ? etat.dwSize.Y : SHORT{lignes};
    // La fenêtre doit toujours tenir dans la mémoire d'écran : on la rétrécit d'abord à 160 colonnes
    // au plus, puis on fixe la mémoire, puis on agrandit la fenêtre, là où elle était dans la
    // mémoire (le curseur y reste), remontée s'il le faut pour ne pas en dépasser le bas.
    SMALL_RECT reduite{0, etat.srWindow.Top, dernier_indice(colonnes, etat.srWindow.Right - etat.srWindow.Left + 1), etat.srWindow.Bottom};
    SetConsoleWindowInfo(console, TRUE, &reduite);
    SetConsoleScreenBufferSize(console, COORD{colonnes, hauteur});
    // Sur un écran trop petit, la plus grande fenêtre possible : une fenêtre refusée resterait réduite.
    const COORD plus_grande = GetLargestConsoleWindowSize(console);
    const SHORT dernier_rang = dernier_indice(lignes, plus_grande.Y); // compté depuis le haut de la fenêtre
    const SHORT haut = etat.srWindow.Top + dernier_rang < hauteur ? etat.srWindow.Top : static_cast<SHORT>(hauteur - 1 - dernier_rang);
    SMALL_RECT fenetre{0, haut, dernier_indice(colonnes, plus_grande.X), static_cast<SHORT>(haut + dernier_rang)};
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
// reste (un tube fermé, un disque plein) et elle est perdue.
bool ecrire(const char* octets, std::size_t taille, Marques /*marques*/) {
    return std::fwrite(octets, 1, taille, stdout) == taille;
}

} // namespace

// La console n'a que des caractères : les images n'y sont que leurs lignes, sans marques.
const Plateforme plateforme_du_systeme{demarrer, regler_la_taille, reponse_deja_la, lire, attendre_l_entree, ecrire, false};
