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

// Une marque d'image dans un envoi : sa position, comptée depuis le premier octet de l'envoi.
struct MarqueImage {
    std::size_t position;
    Marque marque;
    const char* image;
};

// Les marques d'un envoi, dans l'ordre de leurs positions : elles partent avec les octets où elles
// sont, et ne valent que pour eux.
struct Marques {
    const MarqueImage* premiere;
    std::size_t nombre;

    const MarqueImage* begin() const {
        return premiere;
    }
    const MarqueImage* end() const {
        return premiere + nombre;
    }
};

// Un envoi ne porte jamais plus de marques que cela : au-delà, la console envoie d'abord ce
// qu'elle tient. Les plus gros envois du jeu, ses 32 Ko de parties tapées d'avance, en portent
// une trentaine.
constexpr std::size_t marques_par_envoi = 64;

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
    // Les marques disent où les images commencent et finissent dans ces octets.
    bool (*ecrire)(const char* octets, std::size_t taille, Marques marques);
    // Vrai si la plateforme montre les images autrement que par leurs lignes (la page) : la
    // console ne tient leurs marques que pour elle, et les passe vides aux autres.
    bool montre_les_images;
};

// La plateforme de la construction : POSIX, Windows ou le navigateur.
extern const Plateforme plateforme_du_systeme;
