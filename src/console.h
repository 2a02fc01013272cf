// La console : seul passage des octets du jeu, par la plateforme de la construction (plateforme.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Levée par une lecture qui rencontre la fin de l'entrée avant d'avoir une réponse :
// `main` l'attrape et termine le programme avec le code 0, sans rien écrire de plus.
struct FinDeSaisie {};

// Réglages faits une fois au démarrage du programme, par la plateforme.
void initialiser_console();

// Au début de chaque partie : une console de 160 colonnes sur 80 lignes.
void preparer_console();

// Les trois façons d'écrire. Le texte est gardé dans le tampon de la console, qui n'est
// envoyé qu'au cours d'une lecture, juste avant d'attendre le joueur (ou, si ses réponses
// sont déjà là, quand le tampon a grossi), et à la fin du programme.
void ecrire_ligne(std::string_view texte);
void ecrire(std::string_view texte);
void saut_de_ligne();

// Envoie à l'écran tout ce qui attend dans le tampon, octet par octet, même à un lecteur lent.
// Une sortie qui a disparu (fermée, pleine) ne reçoit plus rien, et le jeu continue.
void vider_sortie();

// Lecture d'un nombre : blancs sautés, signe facultatif, chiffres. Une réponse illisible
// laisse la variable telle quelle et le reste de sa ligne est jeté.
void lire_nombre(std::int32_t& variable);

// Lecture d'un mot : blancs sautés, puis tout jusqu'au prochain blanc ou la fin de l'entrée.
// Un mot démesuré est lu jusqu'au bout mais n'est gardé que par son début, bien plus long que
// tout mot attendu par le jeu.
void lire_mot(std::string& mot);

// Lecture qui suit une invite « Tapez 1 pour continuer » : toute réponse fait continuer.
// Pour les trois lectures, la fin de l'entrée, une fois rencontrée, le reste : la lecture
// suivante lève aussitôt FinDeSaisie, sans attendre.
void lire_pause(std::int32_t& variable);

// Une image commence, puis finit, à l'endroit où en est l'écriture. Ces marques ne changent aucun
// octet : elles disent seulement à une porte qui montre les images autrement (la page) où
// chacune se trouve et laquelle c'est.
void debut_image(const char* image);
void fin_image(const char* image);
