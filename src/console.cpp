// La console : le tampon de sortie, les lectures de réponses et la mise en place de la fenêtre.
#include "console.h"

#include <cstdio>
#include <iostream>
#include <limits>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {

std::istream* flux_entree = nullptr; // nullptr : l'entrée standard
std::ostream* flux_sortie = nullptr; // nullptr : la sortie standard

// Tout ce qui est écrit attend ici jusqu'à la prochaine lecture : une scène part à l'écran
// d'un seul envoi, et non ligne par ligne.
std::string tampon;

std::streambuf& entree() {
    return *(flux_entree != nullptr ? flux_entree : &std::cin)->rdbuf();
}

constexpr int fin_entree = std::char_traits<char>::eof();

bool est_blanc(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool est_chiffre(int c) {
    return c >= '0' && c <= '9';
}

// Saute les blancs ; la fin de l'entrée avant toute réponse termine le programme.
int premier_caractere_utile() {
    std::streambuf& flux = entree();
    int c = flux.sgetc();
    while (est_blanc(c)) {
        flux.sbumpc();
        c = flux.sgetc();
    }
    if (c == fin_entree) {
        throw FinDeSaisie{};
    }
    return c;
}

// Une réponse illisible est jetée jusqu'au bout de sa ligne : la lecture suivante attend
// une nouvelle réponse au lieu de retomber sur les mêmes caractères.
void jeter_fin_de_ligne() {
    std::streambuf& flux = entree();
    int c = flux.sbumpc();
    while (c != fin_entree && c != '\n') {
        c = flux.sbumpc();
    }
}

#ifdef _WIN32
// Le dernier indice d'une fenêtre de `taille` cases, ou de `borne` cases si elle est plus petite
// (une borne nulle, faute de mieux connaître la console, ne borne rien).
SHORT dernier_indice(int taille, int borne) {
    return static_cast<SHORT>((borne > 0 && borne < taille ? borne : taille) - 1);
}
#endif

} // namespace

void initialiser_console() {
#ifdef _WIN32
    // En binaire, chaque octet part tel quel : pas de retour chariot ajouté devant les sauts de ligne.
    _setmode(_fileno(stdout), _O_BINARY);
#else
    // Une sortie fermée ne doit jamais changer le code de sortie du jeu.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // Le tampon de la console suffit : sans second tampon, un envoi est un seul appel au système.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

void preparer_console() {
    if (flux_sortie != nullptr) {
        return;
    }
#ifdef _WIN32
    HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO etat{};
    if (console == INVALID_HANDLE_VALUE || console == nullptr || GetConsoleScreenBufferInfo(console, &etat) == 0) {
        return; // une sortie redirigée : pas de console à régler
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
#else
    // Les terminaux de la famille xterm acceptent cette demande de taille ; un tube ne reçoit
    // que les octets du jeu.
    if (isatty(STDOUT_FILENO) != 0) {
        tampon += "\x1b[8;80;160t";
    }
#endif
}

void ecrire_ligne(std::string_view texte) {
    tampon.append(texte);
    tampon.push_back('\n');
}

void ecrire(std::string_view texte) {
    tampon.append(texte);
}

void saut_de_ligne() {
    tampon.push_back('\n');
}

void vider_sortie() {
    if (tampon.empty()) {
        return;
    }
    if (flux_sortie != nullptr) {
        flux_sortie->write(tampon.data(), static_cast<std::streamsize>(tampon.size()));
        flux_sortie->flush();
    } else {
        std::fwrite(tampon.data(), 1, tampon.size(), stdout);
    }
    tampon.clear();
}

void lire_nombre(std::int32_t& variable) {
    vider_sortie();
    std::streambuf& flux = entree();
    int c = premier_caractere_utile();
    bool negatif = false;
    if (c == '+' || c == '-') {
        negatif = c == '-';
        flux.sbumpc();
        c = flux.sgetc();
    }
    if (!est_chiffre(c)) {
        jeter_fin_de_ligne();
        return;
    }
    // Au-delà de 32 bits, la valeur reste à la borne : jamais de tour complet qui ferait
    // d'un très grand nombre un 1 ou un 2.
    constexpr std::int64_t borne = std::numeric_limits<std::int32_t>::max();
    std::int64_t valeur = 0;
    while (est_chiffre(c)) {
        if (valeur <= borne) {
            valeur = valeur * 10 + (c - '0');
        }
        flux.sbumpc();
        c = flux.sgetc();
    }
    if (negatif) {
        valeur = valeur > borne ? -borne - 1 : -valeur;
    } else if (valeur > borne) {
        valeur = borne;
    }
    variable = static_cast<std::int32_t>(valeur);
}

void lire_mot(std::string& mot) {
    vider_sortie();
    std::streambuf& flux = entree();
    int c = premier_caractere_utile();
    mot.clear();
    while (c != fin_entree && !est_blanc(c)) {
        mot.push_back(static_cast<char>(c));
        flux.sbumpc();
        c = flux.sgetc();
    }
}

void lire_pause(std::int32_t& variable) {
    lire_nombre(variable);
}

void rediriger_console(std::istream& entree_test, std::ostream& sortie_test) {
    vider_sortie();
    flux_entree = &entree_test;
    flux_sortie = &sortie_test;
}

void retablir_console() {
    vider_sortie();
    flux_entree = nullptr;
    flux_sortie = nullptr;
}
