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

// Un octet au-delà de 0x7F attendu dans une unité de texte (numérotées à partir de 1).
struct Accent {
    int unite;
    unsigned char octet;
    int fois;
};

// Une unité imposée mot pour mot, telle que la scène l'écrit (sans le saut de ligne de fin de ligne).
struct Citation {
    int unite;
    std::string texte;
};

struct CasRoute2 {
    const char* nom;
    Fonction scene;
    const char* plan;      // le plan de la scène, image comprise
    Fonction image;        // l'image appelée par la scène, ou nullptr
    int unites;            // unités de texte du corps
    int lignes;            // lignes d'écran du corps, vides comprises, image exclue
    int vides;             // dont vides
    std::string fermeture; // les lignes de fin, telles qu'écrites
    std::vector<Citation> citations;
    std::vector<Accent> accents;
};

void PrintTo(const CasRoute2& cas, std::ostream* flux) {
    *flux << cas.nom;
}

struct Ligne {
    char genre;
    std::string texte;
};

// Le corps d'une scène, ligne par ligne, l'image réduite à une ligne 'P'.
struct Corps {
    std::vector<Ligne> lignes;
    std::string genres() const {
        std::string resultat;
        for (const Ligne& ligne : lignes) {
            resultat.push_back(ligne.genre);
        }
        return resultat;
    }
    // Chaque unité de ces scènes tient sur une ligne : l'unité n est la n-ième ligne de texte.
    std::vector<std::string> unites() const {
        std::vector<std::string> resultat;
        for (const Ligne& ligne : lignes) {
            if (ligne.genre != '.' && ligne.genre != 'P') {
                resultat.push_back(ligne.texte);
            }
        }
        return resultat;
    }
};

std::vector<Ligne> en_lignes(const std::string& sortie) {
    std::vector<Ligne> resultat;
    for (const std::string& texte : lignes_ecran(sortie)) {
        resultat.push_back({genre(texte), texte});
    }
    return resultat;
}

// Une ébauche d'image qui n'écrit que des sauts de ligne se retrouverait partout dans le texte :
// `marquer_image` la remplacerait au milieu des lignes vides du récit. On ne la cherche alors qu'à
// la place que lui donne le plan, en tête du corps ou juste avant les lignes de fin.
Corps decouper(const std::string& corps, Fonction image, bool image_en_tete) {
    Corps resultat;
    if (image == nullptr) {
        resultat.lignes = en_lignes(corps);
        return resultat;
    }
    const std::string octets = sortie_de(image);
    if (octets.find_first_not_of(" \t\n") != std::string::npos) {
        resultat.lignes = en_lignes(marquer_image(corps, image));
        return resultat;
    }
    if (image_en_tete) {
        EXPECT_EQ(corps.substr(0, octets.size()), octets) << "l'image doit ouvrir la scene";
        resultat.lignes.push_back({'P', ""});
        for (Ligne& ligne : en_lignes(corps.substr(std::min(octets.size(), corps.size())))) {
            resultat.lignes.push_back(std::move(ligne));
        }
    } else {
        const std::size_t debut = corps.size() >= octets.size() ? corps.size() - octets.size() : 0;
        EXPECT_EQ(corps.substr(debut), octets) << "l'image doit fermer le corps";
        resultat.lignes = en_lignes(corps.substr(0, debut));
        resultat.lignes.push_back({'P', ""});
    }
    return resultat;
}

// La sortie d'une scène sans ses lignes de fin, découpée.
Corps corps_de(const CasRoute2& cas) {
    const std::string sortie = sortie_de(cas.scene);
    EXPECT_GE(sortie.size(), cas.fermeture.size());
    EXPECT_EQ(sortie.substr(sortie.size() - std::min(sortie.size(), cas.fermeture.size())), cas.fermeture);
    const std::string corps = sortie.substr(0, sortie.size() - std::min(sortie.size(), cas.fermeture.size()));
    return decouper(corps, cas.image, std::string(cas.plan).rfind("P(", 0) == 0);
}

std::string options(const std::string& un, const std::string& deux) {
    return un + "\n" + deux + "\n";
}

const std::string invite_courte = "Tapez une direction \n";

const std::vector<CasRoute2>& la_seconde_route() {
    static const std::vector<CasRoute2> cas{
        {"afficher2",
         afficher2,
         "2/N, Nx9, N+, P(affiche_gobelin)",
         affiche_gobelin,
         11,
         14,
         3,
         options("\t1. Vous empoignez votre epee pret a en decoudre.\n", "\t2. Vous prenez la fuite.\n"),
         {},
         {{2, 0xE7, 1}, {2, 0xF9, 1}, {3, 0xE7, 1}, {7, 0xE9, 1}}},
        {"afficher2_1", afficher2_1, "2/N, Nx10, N+", nullptr, 12, 15, 3, "Tapez une direction (en majuscules)\n", {}, {}},
        {"afficher2_1_sud", afficher2_1_sud, "2/N, N+", nullptr, 2, 5, 3, invite_courte, {}, {}},
        {"afficher2_1_est", afficher2_1_est, "2/N, N+", nullptr, 2, 5, 3, invite_courte, {}, {}},
        {"afficher2_1_ouest", afficher2_1_ouest, "2/N, N+", nullptr, 2, 5, 3, invite_courte, {}, {}},
        {"afficher2_2", afficher2_2, "2/N, Nx3, E+, N", nullptr, 6, 9, 3, "", {{5, "C'est ainsi que s'acheve votre quete."}}, {}},
        {"afficher2_3",
         afficher2_3,
         "2/N, Nx5, N+",
         nullptr,
         7,
         10,
         3,
         options("\t1. Vous decidez de tenter d'arreter le chariot pour questionner ses occupants.\n", "\t2. Vous decidez d'ignorer le chariot.\n"),
         {},
         {}},
        {"afficher2_4",
         afficher2_4,
         "Nx5, N+, Sx2, S+, N+, S, T+, Nx2, N+, S, Tx2, T+, N, N+, S, N, S, S+, N, S, T, T+, N, N+",
         nullptr,
         31,
         41,
         10,
         options("\t1. Vous ignorez l'avertissement de l'homme a la charrette et decidez de vous rendre immediatement dans Brise-Ecume.\n",
                 "\t2. Vous decidez de prendre en compte l'avertissement du conducteur de la charrette et attendez la nuit.\n"),
         {{27, "\t- Si vous tenez tant que ca a entrer dans la cite, vous devriez faire attention... De nuit, par le rempart Est,"}},
         {{2, 0x9C, 1}, {29, 0xA0, 1}, {30, 0x9C, 1}}},
        {"afficher2_5", afficher2_5, "Nx3, N+, E+", nullptr, 5, 7, 2, "", {{5, "Ainsi s'acheve votre quete."}}, {}},
        {"afficher2_6", afficher2_6, "P(affiche_nuit), Nx11, N+, N+", affiche_nuit, 13, 15, 2, "", {{13, "Vous recevez un violent coup sur la tete et tombez instantanement dans les pommes."}}, {}},
    };
    return cas;
}

class SecondeRoute : public testing::TestWithParam<CasRoute2> {};

TEST_P(SecondeRoute, SuitSonPlanLigneALigne) {
    const CasRoute2& cas = GetParam();
    const Corps corps = corps_de(cas);
    const std::string genres = corps.genres();
    EXPECT_EQ(genres, developper(cas.plan));

    const std::string sans_image = [&] {
        std::string texte = genres;
        texte.erase(std::remove(texte.begin(), texte.end(), 'P'), texte.end());
        return texte;
    }();
    EXPECT_EQ(static_cast<int>(corps.unites().size()), cas.unites);
    EXPECT_EQ(static_cast<int>(sans_image.size()), cas.lignes);
    EXPECT_EQ(static_cast<int>(std::count(sans_image.begin(), sans_image.end(), '.')), cas.vides);
}

TEST_P(SecondeRoute, CiteSesLignesImposeesOctetPourOctet) {
    const CasRoute2& cas = GetParam();
    const std::vector<std::string> unites = corps_de(cas).unites();
    for (const Citation& citation : cas.citations) {
        ASSERT_LE(static_cast<std::size_t>(citation.unite), unites.size());
        EXPECT_EQ(unites[static_cast<std::size_t>(citation.unite) - 1], citation.texte) << "unite " << citation.unite;
    }
}

// Les accents tapés sont rares et placés : chaque unité ne porte que ceux qu'on attend d'elle,
// et rien d'autre dans la scène (lignes vides, image, lignes de fin) n'en porte.
TEST_P(SecondeRoute, NePorteQueSesOctetsAccentues) {
    const CasRoute2& cas = GetParam();
    const std::vector<std::string> unites = corps_de(cas).unites();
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

INSTANTIATE_TEST_SUITE_P(Textes, SecondeRoute, testing::ValuesIn(la_seconde_route()), [](const testing::TestParamInfo<CasRoute2>& info) { return std::string(info.param.nom); });

// Tout tient dans la console de 160 colonnes ; la ligne la plus large de la route est celle des rues
// jonchées de cadavres, dans l'escalade de nuit.
TEST(SecondeRoute, LaLigneLaPlusLargeEstCelleDesRuesDeLaCite) {
    for (const CasRoute2& cas : la_seconde_route()) {
        EXPECT_LE(largeur_max(sortie_de(cas.scene)), 159U) << cas.nom;
        const std::vector<std::string> unites = corps_de(cas).unites();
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
    for (const CasRoute2& cas : la_seconde_route()) {
        EXPECT_FALSE(contient(sortie_de(cas.scene), "nord")) << cas.nom;
    }
}

} // namespace
