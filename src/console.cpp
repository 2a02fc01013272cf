// La console : le tampon de sortie, les lectures de réponses et la mise en place de la fenêtre.
#include "console.h"

#include <array>
#include <ios>
#include <istream>
#include <limits>
#include <ostream>

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <poll.h>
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

constexpr int fin_entree = std::char_traits<char>::eof();

// Un mot n'est gardé que jusqu'à cette longueur : assez pour tout mot qui compte (le mot magique
// et les directions en ont quelques lettres), et un mot de plusieurs centaines de mégaoctets ne
// prend pas plus de place qu'un autre. Un mot coupé reste plus long que tous ceux-là, et ne
// devient donc jamais l'un d'eux.
constexpr std::size_t longueur_gardee = std::size_t{4} * 1024;

// La fin de l'entrée, une fois vue, reste vue : sur un terminal, Ctrl+D ne ferme pas l'entrée
// pour de bon, et la lecture suivante attendrait de nouveau le joueur qui a déjà dit qu'il n'a
// plus rien à taper. Une pour l'entrée standard, une pour le flux des tests.
bool fin_de_l_entree_standard = false;
bool fin_du_flux_redirige = false;

bool est_blanc(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool est_chiffre(int c) {
    return c >= '0' && c <= '9';
}

// Le prochain caractère d'un flux, sans le prendre. Si rien n'attend d'être lu, le jeu va
// attendre le joueur : tout ce qui est écrit part d'abord à l'écran. Si la réponse est déjà là
// (tapée d'avance, ou une séance enregistrée), personne n'attend : le texte reste dans le
// tampon et part plus tard d'un seul envoi.
// Un flux qu'on ne peut pas lire (fermé, en erreur) vaut la fin de l'entrée : le tampon de
// la bibliothèque signale alors l'erreur par une exception, qui ne doit jamais sortir d'ici.
int regarder_flux(std::streambuf& flux, bool& fin_vue) {
    if (fin_vue) {
        return fin_entree;
    }
    try {
        if (flux.in_avail() <= 0 || tampon.size() >= taille_d_envoi) {
            vider_sortie();
        }
        const int c = flux.sgetc();
        fin_vue = c == fin_entree;
        return c;
    } catch (const std::ios_base::failure&) {
        vider_sortie();
        fin_vue = true;
        return fin_entree;
    }
}

#ifndef _WIN32
// L'entrée standard, lue par son descripteur dans ce tampon. Petit : une longue séance tapée
// d'avance le remplit tout entier, et la mémoire du jeu ne doit pas dépendre de sa longueur.
std::array<char, std::size_t{8} * 1024> octets_lus;
std::size_t debut_lu = 0;
std::size_t fin_lu = 0;

// La sortie standard a disparu (lecteur parti, descripteur fermé, disque plein) : le jeu
// n'écrit plus rien et joue jusqu'au bout de son entrée.
bool sortie_perdue = false;

// Attend que le descripteur puisse lire ou écrire. Faux si l'attente elle-même échoue.
bool attendre(int descripteur, short evenement) {
    pollfd attente{descripteur, evenement, 0};
    for (;;) {
        if (poll(&attente, 1, -1) >= 0) {
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

// Une réponse attend-elle déjà sur l'entrée ? Alors lire ne fera pas attendre le joueur.
bool reponse_deja_la() {
    pollfd attente{STDIN_FILENO, POLLIN, 0};
    return poll(&attente, 1, 0) > 0 && (attente.revents & POLLIN) != 0;
}

// Remplit le tampon d'entrée vide ; rend faux à la fin de l'entrée ou sur une erreur de lecture.
// Un descripteur laissé non bloquant par le programme qui a lancé le jeu répond « rien pour
// l'instant » au lieu d'attendre : on attend alors nous-mêmes, ce n'est pas la fin de l'entrée.
bool remplir_l_entree() {
    if (!tampon.empty() && (tampon.size() >= taille_d_envoi || !reponse_deja_la())) {
        vider_sortie();
    }
    for (;;) {
        const ssize_t lus = read(STDIN_FILENO, octets_lus.data(), octets_lus.size());
        if (lus > 0) {
            debut_lu = 0;
            fin_lu = static_cast<std::size_t>(lus);
            return true;
        }
        if (lus < 0 && errno == EINTR) {
            continue;
        }
        if (lus < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            vider_sortie();
            if (attendre(STDIN_FILENO, POLLIN)) {
                continue;
            }
        }
        vider_sortie();
        return false;
    }
}

// Un refus d'écrire qui n'est que passager : un signal, ou un lecteur qui n'a pas encore tout lu.
bool sortie_seulement_occupee() {
    if (errno == EINTR) {
        return true;
    }
    return (errno == EAGAIN || errno == EWOULDBLOCK) && attendre(STDOUT_FILENO, POLLOUT);
}

// Envoie tout, quitte à attendre un lecteur lent ; ne renonce que si la sortie a disparu.
void envoyer(const char* octets, std::size_t taille) {
    while (taille > 0 && !sortie_perdue) {
        const ssize_t ecrits = write(STDOUT_FILENO, octets, taille);
        if (ecrits > 0) {
            octets += ecrits;
            taille -= static_cast<std::size_t>(ecrits);
        } else if (ecrits == 0 || !sortie_seulement_occupee()) {
            sortie_perdue = true;
        }
    }
}
#endif

// Le prochain caractère de l'entrée, sans le prendre.
int regarder() {
    if (flux_entree != nullptr) {
        return regarder_flux(*flux_entree->rdbuf(), fin_du_flux_redirige);
    }
#ifdef _WIN32
    return regarder_flux(*std::cin.rdbuf(), fin_de_l_entree_standard);
#else
    if (debut_lu == fin_lu) {
        if (fin_de_l_entree_standard || !remplir_l_entree()) {
            fin_de_l_entree_standard = true;
            return fin_entree;
        }
    } else if (tampon.size() >= taille_d_envoi) {
        vider_sortie();
    }
    return static_cast<unsigned char>(octets_lus[debut_lu]);
#endif
}

// Prend le caractère que `regarder` vient de rendre.
void prendre() {
    if (flux_entree != nullptr) {
        flux_entree->rdbuf()->sbumpc();
        return;
    }
#ifdef _WIN32
    std::cin.rdbuf()->sbumpc();
#else
    ++debut_lu;
#endif
}

// Saute les blancs ; la fin de l'entrée avant toute réponse termine le programme.
int premier_caractere_utile() {
    int c = regarder();
    while (est_blanc(c)) {
        prendre();
        c = regarder();
    }
    if (c == fin_entree) {
        throw FinDeSaisie{};
    }
    return c;
}

// Une réponse illisible est jetée jusqu'au bout de sa ligne : la lecture suivante attend
// une nouvelle réponse au lieu de retomber sur les mêmes caractères.
void jeter_fin_de_ligne() {
    int c = regarder();
    while (c != fin_entree) {
        prendre();
        if (c == '\n') {
            return;
        }
        c = regarder();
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
    // Le tampon de la console suffit : sans second tampon, un envoi est un seul appel au système.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // L'entrée lue par son propre tampon, et non caractère par caractère à travers celui du C :
    // ce tampon dit aussi si la réponse est déjà là (voir `regarder_flux`).
    std::ios_base::sync_with_stdio(false);
#else
    // Une sortie fermée ne doit jamais changer le code de sortie du jeu.
    std::signal(SIGPIPE, SIG_IGN);
    sortie_terminal = isatty(STDOUT_FILENO) != 0;
#endif
    // Toute la place du tampon prise au démarrage : en grandissant par doublements au fil de la
    // séance, il laisserait derrière lui ses anciens blocs et le tas s'étendrait.
    tampon.reserve(2 * taille_d_envoi);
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
#ifdef _WIN32
        std::fwrite(tampon.data(), 1, tampon.size(), stdout);
#else
        envoyer(tampon.data(), tampon.size());
#endif
    }
    tampon.clear();
}

void lire_nombre(std::int32_t& variable) {
    int c = premier_caractere_utile();
    bool negatif = false;
    if (c == '+' || c == '-') {
        negatif = c == '-';
        prendre();
        c = regarder();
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
        prendre();
        c = regarder();
    }
    if (negatif) {
        valeur = valeur > borne ? -borne - 1 : -valeur;
    } else if (valeur > borne) {
        valeur = borne;
    }
    variable = static_cast<std::int32_t>(valeur);
}

void lire_mot(std::string& mot) {
    int c = premier_caractere_utile();
    mot.clear();
    while (c != fin_entree && !est_blanc(c)) {
        if (mot.size() < longueur_gardee) {
            mot.push_back(static_cast<char>(c));
        }
        prendre();
        c = regarder();
    }
}

void lire_pause(std::int32_t& variable) {
    lire_nombre(variable);
}

void rediriger_console(std::istream& entree_test, std::ostream& sortie_test) {
    vider_sortie();
    flux_entree = &entree_test;
    flux_sortie = &sortie_test;
    fin_du_flux_redirige = false;
}

void retablir_console() {
    vider_sortie();
    flux_entree = nullptr;
    flux_sortie = nullptr;
}
