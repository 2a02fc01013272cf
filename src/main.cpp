// Le meneur de jeu : la boucle des parties, le graphe de l'histoire, l'énigme, le miroir et les fins.
#include <array>
#include <cstdint>

#include "Graphismes.h"
#include "console.h"
#include "textes.h"
#include "variables.h"

namespace {

using Scene = void (*)();

// Les treize points de décision, dans l'ordre de l'histoire.
enum Point : std::uint8_t {
    carrefour,             // entrer dans la ville ou passer son chemin
    auberge,               // charmer l'aubergiste ou lui montrer de l'or
    gamin,                 // payer Caboche ou le chasser
    repaire,               // se battre contre les voleurs ou parlementer
    rempart,               // rester immobile sur le mur ou attaquer la silhouette
    parvis,                // se glisser dans le temple ou forcer l'entrée
    salle_du_temple,       // affronter le démon ou tenter le miroir (par le temple)
    arrestation,           // résister ou se rendre
    prison_premiere_route, // affronter le démon ou tenter le miroir (par la prison)
    gobelins,              // se battre ou fuir
    chariot,               // arrêter le chariot ou le laisser passer
    avertissement,         // entrer tout de suite dans la ville ou attendre la nuit
    prison_seconde_route,  // affronter le démon ou tenter le miroir (par la seconde route)
    nombre_de_points
};

// Les quinze fins, numérotées comme dans l'histoire.
enum Fin : std::uint8_t {
    combat_repaire = 1,
    chute_du_rempart,
    charge_du_temple,
    combat_du_temple,
    victoire_du_temple,
    mauvais_mot_du_temple,
    combat_de_la_prison,
    victoire_de_la_prison,
    mauvais_mot_de_la_prison,
    fuite_des_gobelins,
    archers_apres_le_chariot,
    archers_apres_l_avertissement,
    combat_de_la_seconde_route,
    victoire_de_la_seconde_route,
    mauvais_mot_de_la_seconde_route,
};

// Ce qui vient après les scènes d'une option : un autre point de décision, une fin,
// ou le miroir, qui mène à une fin selon le mot tapé.
struct Suite {
    enum Genre : std::uint8_t { point, fin, miroir } genre;
    std::uint8_t valeur;         // le point de décision, la fin, ou la fin de la victoire au miroir
    std::uint8_t fin_si_mauvais; // au miroir : la fin d'un mauvais mot
};

constexpr Suite vers(Point p) {
    return {Suite::point, p, 0};
}
constexpr Suite fin(Fin f) {
    return {Suite::fin, f, 0};
}
constexpr Suite miroir(Fin victoire, Fin defaite) {
    return {Suite::miroir, victoire, defaite};
}

struct Option {
    std::array<Scene, 3> scenes; // appelées dans l'ordre ; les cases vides ne comptent pas
    Suite suite;
};

// Un point de décision suit la scène dont les lignes de fin posent la question : la dernière
// scène de l'option qui y mène.
struct Decision {
    int valeur_test; // la réponse exacte qui choisit l'option de ce numéro ; toute autre choisit l'autre
    Option option1;
    Option option2;
};

// La pause du meneur de jeu : sa réponse va dans `choix`, comme toute autre.
void pause_du_meneur() {
    ecrire_ligne("Tapez 1 pour continuer");
    lire_pause(choix);
}

// L'énigme des directions : chaque mauvaise direction ramène au bosquet et la question revient ;
// tout autre mot rend la route.
void enigme_des_directions() {
    for (;;) {
        lire_mot(direction_entree);
        if (direction_entree == direction_sud) {
            afficher2_1_sud();
        } else if (direction_entree == direction_est) {
            afficher2_1_est();
        } else if (direction_entree == direction_ouest) {
            afficher2_1_ouest();
        } else {
            return;
        }
    }
}

// clang-format off
const std::array<Decision, nombre_de_points> decisions{{
    // carrefour, après afficher_intro
    {1,
        {{afficher1}, vers(auberge)},
        {{afficher2}, vers(gobelins)}},
    // auberge, après afficher1
    {1,
        {{afficher1_1}, vers(gamin)},
        {{afficher1_2}, vers(gamin)}},
    // gamin, après afficher1_1 ou afficher1_2
    {1,
        {{afficher1_3}, vers(repaire)},
        {{afficher1_4}, vers(arrestation)}},
    // repaire, après afficher1_3
    {1,
        {{}, fin(combat_repaire)},
        {{afficher1_3_2_partie1, pause_du_meneur, afficher1_3_2_partie2}, vers(rempart)}},
    // rempart, après afficher1_3_2_partie2
    {1,
        {{afficher1_3_3}, vers(parvis)},
        {{}, fin(chute_du_rempart)}},
    // parvis, après afficher1_3_3
    {1,
        {{afficher1_3_5}, vers(salle_du_temple)},
        {{}, fin(charge_du_temple)}},
    // salle_du_temple, après afficher1_3_5
    {1,
        {{}, fin(combat_du_temple)},
        {{afficher1_3_8, afficher4}, miroir(victoire_du_temple, mauvais_mot_du_temple)}},
    // arrestation, après afficher1_4
    {1,
        {{afficher1_4_1, afficher3}, vers(prison_premiere_route)},
        {{afficher1_4_2, afficher3}, vers(prison_premiere_route)}},
    // prison_premiere_route, après afficher3
    {1,
        {{}, fin(combat_de_la_prison)},
        {{afficher3_2, afficher4}, miroir(victoire_de_la_prison, mauvais_mot_de_la_prison)}},
    // gobelins, après afficher2
    {1,
        {{afficher2_1, enigme_des_directions, afficher2_3}, vers(chariot)},
        {{}, fin(fuite_des_gobelins)}},
    // chariot, après afficher2_3
    {1,
        {{afficher2_4}, vers(avertissement)},
        {{}, fin(archers_apres_le_chariot)}},
    // avertissement, après afficher2_4 : ici seule la réponse 2 choisit l'option 2
    {2,
        {{}, fin(archers_apres_l_avertissement)},
        {{afficher2_6, pause_du_meneur, afficher3}, vers(prison_seconde_route)}},
    // prison_seconde_route, après afficher3
    {1,
        {{}, fin(combat_de_la_seconde_route)},
        {{afficher3_2, afficher4}, miroir(victoire_de_la_seconde_route, mauvais_mot_de_la_seconde_route)}},
}};
// clang-format on

struct Denouement {
    Scene scene;
    Scene image;          // dessinée par le meneur après la scène, ou aucune
    bool question_finale; // demander s'il faut rejouer, ou quitter aussitôt
};

// clang-format off
const std::array<Denouement, 16> denouements{{
    {},                                          // les fins sont numérotées à partir de 1
    {afficher1_3_1,           affiche_mort,  true},  // combat_repaire
    {afficher1_3_4,           affiche_mort,  true},  // chute_du_rempart
    {afficher1_3_6,           affiche_mort,  true},  // charge_du_temple
    {afficher1_3_7,           affiche_mort,  true},  // combat_du_temple
    {afficher4_1_sans_phrase, nullptr,       true},  // victoire_du_temple
    {afficher4_2,             affiche_mort,  true},  // mauvais_mot_du_temple
    {afficher3_1,             affiche_mort,  true},  // combat_de_la_prison
    {afficher4_1,             nullptr,       true},  // victoire_de_la_prison
    {afficher4_2,             affiche_mort,  true},  // mauvais_mot_de_la_prison
    {afficher2_2,             affiche_mort,  true},  // fuite_des_gobelins
    {afficher2_5,             affiche_mort2, false}, // archers_apres_le_chariot
    {afficher2_5,             affiche_mort,  false}, // archers_apres_l_avertissement
    {afficher3_1,             affiche_mort2, false}, // combat_de_la_seconde_route
    {afficher4_1,             nullptr,       false}, // victoire_de_la_seconde_route
    {afficher4_2,             affiche_mort,  false}, // mauvais_mot_de_la_seconde_route
}};
// clang-format on

const Option& option_choisie(const Decision& decision) {
    if (choix == decision.valeur_test) {
        return decision.valeur_test == 1 ? decision.option1 : decision.option2;
    }
    return decision.valeur_test == 1 ? decision.option2 : decision.option1;
}

// Joue une partie jusqu'à sa fin ; rend faux quand cette fin termine le programme.
bool jouer_une_partie() {
    preparer_console();
    affiche_ostrev();
    afficher_intro();
    Suite suite = vers(carrefour);
    while (suite.genre == Suite::point) {
        const Decision& decision = decisions[suite.valeur];
        lire_nombre(choix);
        const Option& option = option_choisie(decision);
        for (Scene scene : option.scenes) {
            if (scene != nullptr) {
                scene();
            }
        }
        suite = option.suite;
        if (suite.genre == Suite::miroir) {
            lire_mot(mot_magique_entre);
            suite = fin(static_cast<Fin>(mot_magique_entre == mot_magique ? suite.valeur : suite.fin_si_mauvais));
        }
    }
    const Denouement& denouement = denouements[suite.valeur];
    denouement.scene();
    if (denouement.image != nullptr) {
        denouement.image();
    }
    if (!denouement.question_finale) {
        return false;
    }
    ecrire_ligne("\nSouhaitez-vous rejouer? Taper 1 pour oui ou 2 pour arreter.");
    lire_nombre(rejouer);
    return true;
}

} // namespace

int main() {
    initialiser_console();
    try {
        while (rejouer == 1 && jouer_une_partie()) {
        }
    } catch (const FinDeSaisie&) {
        // La fin de l'entrée termine le jeu, sans rien écrire de plus.
    }
    vider_sortie();
    return 0;
}
