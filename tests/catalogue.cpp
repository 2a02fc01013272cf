// Le catalogue des scènes et des images.
#include "catalogue.h"

#include "Graphismes.h"
#include "textes.h"

// Pairs each scene and image function of the game with its name as text, so that it can be listed
// or called by name. Two tables are built by hand, one for scenes and one for images, and the
// lookup walks both of them. Each table is a local static, filled on the first call and then
// shared, so the returned references stay valid until the program ends. The compiler doesn't check
// that a name matches the function beside it.
const std::vector<Nomme>& toutes_les_scenes() {
    static const std::vector<Nomme> scenes{
        {"afficher_intro", afficher_intro},
        {"afficher1", afficher1},
        {"afficher1_1", afficher1_1},
        {"afficher1_2", afficher1_2},
        {"afficher1_3", afficher1_3},
        {"afficher1_3_1", afficher1_3_1},
        {"afficher1_3_2_partie1", afficher1_3_2_partie1},
        {"afficher1_3_2_partie2", afficher1_3_2_partie2},
        {"afficher1_4", afficher1_4},
        {"afficher1_4_1", afficher1_4_1},
        {"afficher1_4_2", afficher1_4_2},
        {"afficher2", afficher2},
        {"afficher2_1", afficher2_1},
        {"afficher2_1_sud", afficher2_1_sud},
        {"afficher2_1_est", afficher2_1_est},
        {"afficher2_1_ouest", afficher2_1_ouest},
        {"afficher2_2", afficher2_2},
        {"afficher2_3", afficher2_3},
        {"afficher2_4", afficher2_4},
        {"afficher2_5", afficher2_5},
        {"afficher2_6", afficher2_6},
        {"afficher1_3_3", afficher1_3_3},
        {"afficher1_3_4", afficher1_3_4},
        {"afficher1_3_5", afficher1_3_5},
        {"afficher1_3_6", afficher1_3_6},
        {"afficher1_3_7", afficher1_3_7},
        {"afficher1_3_8", afficher1_3_8},
        {"afficher3", afficher3},
        {"afficher3_1", afficher3_1},
        {"afficher3_2", afficher3_2},
        {"afficher4", afficher4},
        {"afficher4_2", afficher4_2},
        {"afficher4_1", afficher4_1},
        {"afficher4_1_sans_phrase", afficher4_1_sans_phrase},
    };
    return scenes;
}

const std::vector<Nomme>& toutes_les_images() {
    // A new image must be added here by hand, or neither the lookup nor a listing will find it.
    static const std::vector<Nomme> images{
        {"affiche_ostrev", affiche_ostrev},   {"affiche_mort", affiche_mort},     {"affiche_aventurier", affiche_aventurier}, {"affiche_mort2", affiche_mort2},
        {"affiche_gobelin", affiche_gobelin}, {"affiche_korvan", affiche_korvan}, {"affiche_ville", affiche_ville},           {"affiche_prison", affiche_prison},
        {"affiche_temple", affiche_temple},   {"affiche_gagne", affiche_gagne},   {"affiche_chateau", affiche_chateau},       {"affiche_monstre", affiche_monstre},
        {"affiche_nuit", affiche_nuit},
    };
    return images;
}

// Compares whole names, case included, scenes before images; callers must test for nullptr before
// calling the result.
Fonction trouver(std::string_view nom) {
    // Pointers let the loop visit both tables without copying them.
    for (const auto* liste : {&toutes_les_scenes(), &toutes_les_images()}) {
        for (const Nomme& entree : *liste) {
            if (entree.nom == nom) {
                return entree.fonction;
            }
        }
    }
    return nullptr;
}
