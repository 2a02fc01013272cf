// La plateforme POSIX : les descripteurs standard lus et écrits sans rien perdre, la taille du terminal.
#include <cerrno>
#include <csignal>

#include <poll.h>
#include <unistd.h>

#include "plateforme.h"

namespace {

// Vu une fois au démarrage : la demande de taille de fenêtre ne va qu'à un terminal.
bool sortie_terminal = false;

void demarrer() {
    // Une sortie fermée ne doit jamais changer le code de sortie du jeu.
    std::signal(SIGPIPE, SIG_IGN);
    sortie_terminal = isatty(STDOUT_FILENO) != 0;
}

// Les terminaux de la famille xterm acceptent cette demande de taille ; un tube ne reçoit que
// les octets du jeu.
std::string_view regler_la_taille() {
    return sortie_terminal ? "\x1b[8;80;160t" : "";
}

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

bool reponse_deja_la() {
    pollfd attente{STDIN_FILENO, POLLIN, 0};
    return poll(&attente, 1, 0) > 0 && (attente.revents & POLLIN) != 0;
}

// Un signal fait recommencer la lecture ; un descripteur non bloquant qui n'a rien répond
// « rien pour l'instant » ; seule une vraie fin ou une erreur de lecture finit l'entrée.
long lire(char* destination, std::size_t taille, Attente /*attente*/) {
    for (;;) {
        const ssize_t lus = read(STDIN_FILENO, destination, taille);
        if (lus >= 0) {
            return static_cast<long>(lus);
        }
        if (errno == EINTR) {
            continue;
        }
        return errno == EAGAIN || errno == EWOULDBLOCK ? rien_pour_l_instant : 0;
    }
}

bool attendre_l_entree() {
    return attendre(STDIN_FILENO, POLLIN);
}

// Un refus d'écrire qui n'est que passager : un signal, ou un lecteur qui n'a pas encore tout lu.
bool sortie_seulement_occupee() {
    if (errno == EINTR) {
        return true;
    }
    return (errno == EAGAIN || errno == EWOULDBLOCK) && attendre(STDOUT_FILENO, POLLOUT);
}

bool ecrire(const char* octets, std::size_t taille, Marques /*marques*/) {
    while (taille > 0) {
        const ssize_t ecrits = write(STDOUT_FILENO, octets, taille);
        if (ecrits > 0) {
            octets += ecrits;
            taille -= static_cast<std::size_t>(ecrits);
        } else if (ecrits == 0 || !sortie_seulement_occupee()) {
            return false;
        }
    }
    return true;
}

} // namespace

// Un terminal n'a que des caractères : les images n'y sont que leurs lignes, sans marques.
const Plateforme plateforme_du_systeme{demarrer, regler_la_taille, reponse_deja_la, lire, attendre_l_entree, ecrire, false};
