// Outils des tests : capturer ce qu'écrit une scène ou une image, et lire la forme de l'écran.
#pragma once

#include <cstddef>
#include <iosfwd>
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

// Une scène des deux routes, telle que leurs tests la décrivent.
// Un texte imposé : la n-ième ligne de texte de la scène (à partir de 1, ni vide ni image), mot pour
// mot ; ou, pour l'unité 0, un passage qui se trouve quelque part dans sa sortie, sauts compris.
struct Citation {
    int unite;
    std::string texte;
};
// Un octet au-delà de 0x7F, sur la n-ième ligne de texte, ou quelque part dans le texte pour 0.
struct Accent {
    int unite;
    unsigned char octet;
    int fois;
};
struct CasDeScene {
    const char* nom;
    Fonction scene;
    std::string plan;      // les genres de ses lignes (developper), l'image comptée pour une ligne P
    Fonction image;        // l'image que le plan place, ou nullptr
    std::string fermeture; // des lignes de fin, octet pour octet, après le plan ("" : aucune)
    std::vector<Citation> citations;
    std::vector<Accent> accents;
    std::size_t ligne_hors_console; // largeur de la seule ligne permise au-delà de la console, 0 sinon
};
void PrintTo(const CasDeScene& cas, std::ostream* flux);

// La sortie d'une scène, ses lignes de fin et son image mises à part. L'image doit se trouver,
// octet pour octet, à la ligne où le plan la place ; elle compte alors pour une seule ligne « P »,
// quel que soit son dessin (même fait seulement de lignes vides). `erreur` dit ce qui manque.
struct SceneDecoupee {
    std::string genres;              // les genres des lignes du plan, l'image pour une ligne P
    std::string texte;               // le texte du plan, sans l'image ni les lignes de fin
    std::vector<std::string> unites; // ses lignes de texte, dans l'ordre
    std::string erreur;
};
SceneDecoupee decouper_la_scene(const CasDeScene& cas);
