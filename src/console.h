// La console : seul endroit qui lit l'entrée standard et écrit sur la sortie standard.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// Levée par une lecture qui rencontre la fin de l'entrée avant d'avoir une réponse :
// `main` l'attrape et termine le programme avec le code 0, sans rien écrire de plus.
struct FinDeSaisie {};

// Réglages faits une fois au démarrage du programme : sortie en binaire et sans tampon
// du système (la console garde son propre tampon), entrée lue par le tampon de C++,
// SIGPIPE ignoré.
void initialiser_console();

// Au début de chaque partie : une console de 160 colonnes sur 80 lignes.
void preparer_console();

// Les trois façons d'écrire. Le texte est gardé dans le tampon de la console, qui n'est
// envoyé qu'au cours d'une lecture, juste avant d'attendre le joueur (ou, si ses réponses
// sont déjà là, quand le tampon a grossi), et à la fin du programme.
void ecrire_ligne(std::string_view texte);
void ecrire(std::string_view texte);
void saut_de_ligne();

// Envoie à l'écran tout ce qui attend dans le tampon.
void vider_sortie();

// Lecture d'un nombre : blancs sautés, signe facultatif, chiffres. Une réponse illisible
// laisse la variable telle quelle et le reste de sa ligne est jeté.
void lire_nombre(std::int32_t& variable);

// Lecture d'un mot : blancs sautés, puis tout jusqu'au prochain blanc ou la fin de l'entrée.
void lire_mot(std::string& mot);

// Lecture qui suit une invite « Tapez 1 pour continuer » : toute réponse fait continuer.
void lire_pause(std::int32_t& variable);

// Pour les tests : lire et écrire sur d'autres flux que les flux standard.
void rediriger_console(std::istream& entree, std::ostream& sortie);
void retablir_console();
