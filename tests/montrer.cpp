// Outil de développement : écrit une scène ou une image du jeu sur la sortie standard.
//   ostrev_montrer affiche_temple        une image
//   ostrev_montrer afficher3 < reponses  une scène (celles qui s'arrêtent lisent l'entrée)
//   ostrev_montrer --liste               tous les noms
#include <iostream>
#include <string_view>

#include "catalogue.h"
#include "console.h"

int main(int argc, char** argv) {
    initialiser_console();
    if (argc == 2 && std::string_view(argv[1]) == "--liste") {
        for (const auto* liste : {&toutes_les_scenes(), &toutes_les_images()}) {
            for (const Nomme& entree : *liste) {
                std::cout << entree.nom << '\n';
            }
        }
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        Fonction fonction = trouver(argv[i]);
        if (fonction == nullptr) {
            std::cerr << "inconnu : " << argv[i] << '\n';
            return 2;
        }
        try {
            fonction();
        } catch (const FinDeSaisie&) {
        }
        vider_sortie();
    }
    return 0;
}
