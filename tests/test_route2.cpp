// La seconde route : la forme de chaque scène, ses lignes imposées, ses octets accentués, ses largeurs,
// et ce sur quoi repose l'énigme des directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "Graphismes.h"
#include "outils.h"
#include "textes.h"

namespace {

// Le texte de la scène (sans son image ni ses lignes de fin), ses lignes de fin vérifiées.
SceneDecoupee corps_de(const CasDeScene& cas) {
    SceneDecoupee corps = decouper_la_scene(cas);
    EXPECT_EQ(corps.erreur, "") << cas.nom;
    return corps;
}

std::string options(const std::string& un, const std::string& deux) {
    return un + "\n" + deux + "\n";
}

const std::string invite_courte = "Tapez une direction \n";

const std::vector<CasDeScene>& la_seconde_route() {
    static const std::vector<CasDeScene> cas{
        {"afficher2",
         afficher2,
         "2/N, Nx9, N+, P(affiche_gobelin)",
         affiche_gobelin,
         options("\t1. Vous empoignez votre epee pret a en decoudre.\n", "\t2. Vous prenez la fuite.\n"),
         {},
         {{2, 0xE7, 1}, {2, 0xF9, 1}, {3, 0xE7, 1}, {7, 0xE9, 1}},
         0},
        {"afficher2_1", afficher2_1, "2/N, Nx10, N+", nullptr, "Tapez une direction (en majuscules)\n", {}, {}, 0},
        {"afficher2_1_sud", afficher2_1_sud, "2/N, N+", nullptr, invite_courte, {}, {}, 0},
        {"afficher2_1_est", afficher2_1_est, "2/N, N+", nullptr, invite_courte, {}, {}, 0},
        {"afficher2_1_ouest", afficher2_1_ouest, "2/N, N+", nullptr, invite_courte, {}, {}, 0},
        {"afficher2_2", afficher2_2, "2/N, Nx3, E+, N", nullptr, "", {{5, "C'est ainsi que s'acheve votre quete."}}, {}, 0},
        {"afficher2_3",
         afficher2_3,
         "2/N, Nx5, N+",
         nullptr,
         options("\t1. Vous decidez de tenter d'arreter le chariot pour questionner ses occupants.\n", "\t2. Vous decidez d'ignorer le chariot.\n"),
         {},
         {},
         0},
        {"afficher2_4",
         afficher2_4,
         "Nx5, N+, Sx2, S+, N+, S, T+, Nx2, N+, S, Tx2, T+, N, N+, S, N, S, S+, N, S, T, T+, N, N+",
         nullptr,
         options("\t1. Vous ignorez l'avertissement de l'homme a la charrette et decidez de vous rendre immediatement dans Brise-Ecume.\n",
                 "\t2. Vous decidez de prendre en compte l'avertissement du conducteur de la charrette et attendez la nuit.\n"),
         {{27, "\t- Si vous tenez tant que ca a entrer dans la cite, vous devriez faire attention... De nuit, par le rempart Est,"}},
         {{2, 0x9C, 1}, {29, 0xA0, 1}, {30, 0x9C, 1}},
         0},
        {"afficher2_5", afficher2_5, "Nx3, N+, E+", nullptr, "", {{5, "Ainsi s'acheve votre quete."}}, {}, 0},
        {"afficher2_6", afficher2_6, "P(affiche_nuit), Nx11, N+, N+", affiche_nuit, "", {{13, "Vous recevez un violent coup sur la tete et tombez instantanement dans les pommes."}}, {}, 0},
    };
    return cas;
}

class SecondeRoute : public testing::TestWithParam<CasDeScene> {};

TEST_P(SecondeRoute, SuitSonPlanLigneALigne) {
    const CasDeScene& cas = GetParam();
    EXPECT_EQ(corps_de(cas).genres, developper(cas.plan));
}

TEST_P(SecondeRoute, CiteSesLignesImposeesOctetPourOctet) {
    const CasDeScene& cas = GetParam();
    const std::vector<std::string> unites = corps_de(cas).unites;
    for (const Citation& citation : cas.citations) {
        ASSERT_LE(static_cast<std::size_t>(citation.unite), unites.size());
        EXPECT_EQ(unites[static_cast<std::size_t>(citation.unite) - 1], citation.texte) << "unite " << citation.unite;
    }
}

// Les accents tapés sont rares et placés : chaque unité ne porte que ceux qu'on attend d'elle,
// et rien d'autre dans la scène (lignes vides, image, lignes de fin) n'en porte.
TEST_P(SecondeRoute, NePorteQueSesOctetsAccentues) {
    const CasDeScene& cas = GetParam();
    const std::vector<std::string> unites = corps_de(cas).unites;
    std::map<unsigned char, int> total;
    for (std::size_t i = 0; i < unites.size(); ++i) {
        std::map<unsigned char, int> attendus;
        for (const Accent& accent : cas.accents) {
            if (static_cast<std::size_t>(accent.unite) == i + 1) {
                attendus[accent.octet] += accent.fois;
                total[accent.octet] += accent.fois;
            }
        }
        EXPECT_EQ(octets_hors_ascii(unites[i]), attendus) << "unite " << i + 1 << " : " << unites[i];
    }
    EXPECT_EQ(octets_hors_ascii(sortie_de(cas.scene)), total);
}

INSTANTIATE_TEST_SUITE_P(Textes, SecondeRoute, testing::ValuesIn(la_seconde_route()), [](const testing::TestParamInfo<CasDeScene>& info) { return std::string(info.param.nom); });

// Tout tient dans la console de 160 colonnes ; la ligne la plus large de la route est celle des rues
// jonchées de cadavres, dans l'escalade de nuit.
TEST(SecondeRoute, LaLigneLaPlusLargeEstCelleDesRuesDeLaCite) {
    for (const CasDeScene& cas : la_seconde_route()) {
        EXPECT_LE(largeur_max(sortie_de(cas.scene)), 159U) << cas.nom;
        const std::vector<std::string> unites = corps_de(cas).unites;
        for (std::size_t i = 0; i < unites.size(); ++i) {
            const bool la_plus_large = cas.scene == afficher2_6 && i + 1 == 6;
            if (la_plus_large) {
                EXPECT_EQ(largeur(unites[i]), 158U) << unites[i];
            } else {
                EXPECT_LT(largeur(unites[i]), 158U) << cas.nom << ", unite " << i + 1 << " : " << unites[i];
            }
        }
    }
}

bool contient(std::string texte, std::string mot) {
    auto minuscules = [](std::string& s) { std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); }); };
    minuscules(texte);
    minuscules(mot);
    return texte.find(mot) != std::string::npos;
}

// Les trois fausses directions ont la même forme, des textes différents, et chacune ramène au bosquet.
TEST(SecondeRoute, LesTroisFaussesDirectionsSeRessemblent) {
    const Fonction directions[] = {afficher2_1_sud, afficher2_1_est, afficher2_1_ouest};
    const std::string forme = genres(sortie_de(afficher2_1_sud));
    EXPECT_EQ(forme, developper("2/N, N+, N"));
    for (Fonction direction : directions) {
        const std::string sortie = sortie_de(direction);
        EXPECT_EQ(genres(sortie), forme);
        const std::vector<std::string> lignes = lignes_ecran(sortie);
        EXPECT_TRUE(contient(lignes[3], "bosquet")) << lignes[3];
    }
    EXPECT_NE(sortie_de(afficher2_1_sud), sortie_de(afficher2_1_est));
    EXPECT_NE(sortie_de(afficher2_1_est), sortie_de(afficher2_1_ouest));
    EXPECT_NE(sortie_de(afficher2_1_sud), sortie_de(afficher2_1_ouest));
}

// L'énigme repose sur le campement : la route semble aller vers l'ouest, le héros la quitte pour la
// prairie et dort dans un petit bosquet. Aucune scène de la route ne souffle la bonne réponse.
TEST(SecondeRoute, LeCampementDonneLesReperesSansLaReponse) {
    const std::string campement = sortie_de(afficher2);
    EXPECT_TRUE(contient(campement, "ouest"));
    EXPECT_TRUE(contient(campement, "prairie"));
    EXPECT_TRUE(contient(campement, "petit bosquet"));
    for (const CasDeScene& cas : la_seconde_route()) {
        EXPECT_FALSE(contient(sortie_de(cas.scene), "nord")) << cas.nom;
    }
}

} // namespace
