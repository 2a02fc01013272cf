// La console : le tampon de sortie, les lectures de réponses et la mise en place de la fenêtre.
#include "console.h"

#include <cstdio>
#include <ios>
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

// Quand les réponses sont déjà là, le texte attend dans le tampon jusqu'à cette taille : assez
// pour que les envois soient gros, assez peu pour que la mémoire ne dépende pas de la longueur
// de la séance.
constexpr std::size_t taille_d_envoi = std::size_t{32} * 1024;

#ifndef _WIN32
// Vu une fois au démarrage : la demande de taille de fenêtre ne va qu'à un terminal.
bool sortie_terminal = false;
#endif

std::streambuf& entree() {
    // En deux temps : g++ 12, sous -fsanitize=undefined, croit nul le pointeur choisi par un
    // « ?: » suivi de « -> » et fait échouer chaque lecture.
    std::istream& flux = flux_entree != nullptr ? *flux_entree : std::cin;
    return *flux.rdbuf();
}

constexpr int fin_entree = std::char_traits<char>::eof();

bool est_blanc(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool est_chiffre(int c) {
    return c >= '0' && c <= '9';
}

// Le prochain caractère de l'entrée, sans le prendre. Si rien n'attend d'être lu, le jeu va
// attendre le joueur : tout ce qui est écrit part d'abord à l'écran. Si la réponse est déjà là
// (tapée d'avance, ou une séance enregistrée), personne n'attend : le texte reste dans le
// tampon et part plus tard d'un seul envoi.
// Une entrée qu'on ne peut pas lire (fermée, en erreur) vaut la fin de l'entrée : le tampon de
// la bibliothèque signale alors l'erreur par une exception, qui ne doit jamais sortir d'ici.
int regarder(std::streambuf& flux) {
    try {
        if (flux.in_avail() <= 0 || tampon.size() >= taille_d_envoi) {
            vider_sortie();
        }
        return flux.sgetc();
    } catch (const std::ios_base::failure&) {
        vider_sortie();
        return fin_entree;
    }
}

// Saute les blancs ; la fin de l'entrée avant toute réponse termine le programme.
int premier_caractere_utile() {
    std::streambuf& flux = entree();
    int c = regarder(flux);
    while (est_blanc(c)) {
        flux.sbumpc();
        c = regarder(flux);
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
    int c = regarder(flux);
    while (c != fin_entree) {
        flux.sbumpc();
        if (c == '\n') {
            return;
        }
        c = regarder(flux);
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
    // L'entrée lue par son propre tampon, et non caractère par caractère à travers celui du C :
    // ce tampon dit aussi si la réponse est déjà là (voir `regarder`).
    std::ios_base::sync_with_stdio(false);
    // Toute la place du tampon prise au démarrage : en grandissant par doublements au fil de la
    // séance, il laisserait derrière lui ses anciens blocs et le tas s'étendrait.
    tampon.reserve(2 * taille_d_envoi);
#ifndef _WIN32
    sortie_terminal = isatty(STDOUT_FILENO) != 0;
#endif
#ifdef __EMSCRIPTEN__
    // Dans le navigateur, la page (web/console_web.cpp) tient lieu d'entrée et de sortie standard.
    void brancher_la_page();
    brancher_la_page();
#endif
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
    if (sortie_terminal) {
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
    std::streambuf& flux = entree();
    int c = premier_caractere_utile();
    bool negatif = false;
    if (c == '+' || c == '-') {
        negatif = c == '-';
        flux.sbumpc();
        c = regarder(flux);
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
        c = regarder(flux);
    }
    if (negatif) {
        valeur = valeur > borne ? -borne - 1 : -valeur;
    } else if (valeur > borne) {
        valeur = borne;
    }
    variable = static_cast<std::int32_t>(valeur);
}

void lire_mot(std::string& mot) {
    std::streambuf& flux = entree();
    int c = premier_caractere_utile();
    mot.clear();
    while (c != fin_entree && !est_blanc(c)) {
        mot.push_back(static_cast<char>(c));
        flux.sbumpc();
        c = regarder(flux);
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
