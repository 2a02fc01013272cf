// Ce qui change d'une plateforme à l'autre sous la console : lire et écrire des octets, la taille.
#pragma once

#include <cstddef>
#include <string_view>

// Ce que la lecture en cours attend du joueur : une réponse numérotée, un mot (la direction, le
// mot magique), ou n'importe quelle réponse après « Tapez 1 pour continuer ». Une porte peut le
// montrer autrement que par le texte ; une console l'ignore.
enum class Attente : unsigned char { nombre, mot, pause };

// Où commence et où finit une image dans ce qui part à l'écran.
enum class Marque : unsigned char { debut, fin };

// Ce que rend `lire` quand rien n'est encore là sur une entrée qui n'attend pas d'elle-même.
constexpr long rien_pour_l_instant = -1;

// Une plateforme : quelques fonctions, choisies par la construction (un fichier par plateforme,
// qui définit `plateforme_du_systeme`) ou par les tests, qui lisent et écrivent ailleurs.
// La console décide seule de quand écrire et de quand attendre ; la plateforme ne fait que
// passer les octets.
struct Plateforme {
    // Une fois, au démarrage du programme.
    void (*demarrer)();
    // Au début de chaque partie : règle la console à 160 colonnes sur 80 lignes, ou rend les
    // octets qui le demandent au terminal, que la console écrit avant le reste.
    std::string_view (*regler_la_taille)();
    // Une réponse est-elle déjà là, de sorte que lire ne fera pas attendre le joueur ?
    bool (*reponse_deja_la)();
    // Lit au plus `taille` octets : rend leur nombre, 0 à la fin de l'entrée (ou si l'entrée ne
    // peut plus être lue), ou `rien_pour_l_instant`.
    long (*lire)(char* destination, std::size_t taille, Attente attente);
    // Attend que l'entrée puisse être lue, après `rien_pour_l_instant` ; faux si l'attente échoue.
    bool (*attendre_l_entree)();
    // Écrit tout, quitte à attendre un lecteur lent ; faux si la sortie a disparu pour de bon.
    bool (*ecrire)(const char* octets, std::size_t taille);
    // Une image commence ou finit à cette position de ce qui n'est pas encore écrit ; les
    // positions comptent depuis le début du prochain envoi.
    void (*marquer)(std::size_t position, Marque marque, const char* image);
};

// La plateforme de la construction : POSIX, Windows ou le navigateur.
extern const Plateforme plateforme_du_systeme;

// La console passe sur une autre plateforme : ce qui attend d'être écrit part d'abord sur
// l'ancienne, puis l'entrée et la sortie repartent de zéro sur la nouvelle.
void changer_de_plateforme(const Plateforme& nouvelle);

// Ce que la console a déjà reçu de l'entrée sans l'avoir encore pris (au plus un tampon).
std::string_view entree_non_lue();
