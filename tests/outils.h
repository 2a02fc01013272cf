// Outils des tests : capturer ce qu'écrit une scène ou une image, et lire la forme de l'écran.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using Fonction = void (*)();

// Ce qu'une fonction du jeu a écrit, et ce qu'elle a laissé de l'entrée qu'on lui a donnée.
struct Capture {
    std::string sortie;
    std::string reste;
    bool fin_de_saisie = false; // une lecture a rencontré la fin de l'entrée
};

Capture capturer(Fonction fonction, const std::string& entree = "");
std::string sortie_de(Fonction fonction, const std::string& entree = "");

// Les lignes telles qu'à l'écran : le texte coupé à chaque saut de ligne, sans le dernier vide.
std::vector<std::string> lignes_ecran(std::string_view sortie);

// Largeur à l'écran d'une ligne, une tabulation menant au prochain multiple de 8.
std::size_t largeur(std::string_view ligne);
std::size_t largeur_max(std::string_view sortie);

// Le genre d'une ligne d'écran : '.' vide, 'S' réplique (tabulation, tiret, blanc), 'T' suite de
// réplique (tabulation), 'P' une image remplacée par `marquer_image`, 'N' récit.
char genre(std::string_view ligne);
std::string genres(std::string_view sortie);

// Remplace chaque occurrence des octets d'une image (blancs compris) par une ligne « image ».
std::string marquer_image(std::string sortie, Fonction image);

// Traduit un plan de scène en genres de lignes d'écran. Le plan est une liste d'unités séparées
// par des virgules : N récit, S réplique, T suite, L amorce, B réplique coupée, J jonction,
// Q question, E fin de quête, P(nom) image ; préfixes 1/ et 2/ pour les lignes vides au-dessus,
// suffixe + pour une ligne vide au-dessous, ×n (ou xn) pour n unités de suite.
std::string developper(std::string_view plan);

// Compte des octets au-delà de 0x7F.
std::map<unsigned char, int> octets_hors_ascii(std::string_view texte);
