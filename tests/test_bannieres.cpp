// Les trois mots en grandes lettres : leurs bandes de colonnes, leurs lettres, leurs ombres, l'ornement du titre.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Graphismes.h"
#include "outils.h"

namespace {

using Lignes = std::vector<std::string>;

// Les colonnes se comptent à partir de 1, comme à l'écran ; au-delà du texte d'une ligne, c'est du blanc.
char colonne(const std::string& ligne, std::size_t c) {
    return c >= 1 && c <= ligne.size() ? ligne[c - 1] : ' ';
}

// Les lignes non vides d'une image, dans l'ordre.
Lignes dessin(Fonction image) {
    Lignes lignes;
    for (const std::string& ligne : lignes_ecran(sortie_de(image))) {
        if (!ligne.empty()) {
            lignes.push_back(ligne);
        }
    }
    return lignes;
}

// Première et dernière colonne qui ne sont pas du fond, sur toutes les rangées.
std::pair<std::size_t, std::size_t> etendue(const Lignes& rangees, char fond) {
    std::size_t premiere = std::string::npos;
    std::size_t derniere = 0;
    for (const std::string& rangee : rangees) {
        for (std::size_t c = 1; c <= rangee.size(); ++c) {
            if (colonne(rangee, c) != fond) {
                premiere = std::min(premiere, c);
                derniere = std::max(derniere, c);
            }
        }
    }
    return {premiere, derniere};
}

// Les lettres d'un mot : les suites de colonnes où une rangée au moins sort du fond, séparées
// par des colonnes de fond sur toute la hauteur. Chaque lettre est donnée par sa première et sa
// dernière colonne.
std::vector<std::pair<std::size_t, std::size_t>> lettres(const Lignes& rangees, char fond) {
    std::vector<std::pair<std::size_t, std::size_t>> trouvees;
    std::size_t largeur_totale = 0;
    for (const std::string& rangee : rangees) {
        largeur_totale = std::max(largeur_totale, rangee.size());
    }
    for (std::size_t c = 1; c <= largeur_totale; ++c) {
        bool dessine = false;
        for (const std::string& rangee : rangees) {
            dessine = dessine || colonne(rangee, c) != fond;
        }
        if (!dessine) {
            continue;
        }
        if (!trouvees.empty() && trouvees.back().second == c - 1) {
            trouvees.back().second = c;
        } else {
            trouvees.emplace_back(c, c);
        }
    }
    return trouvees;
}

std::set<std::size_t> colonnes_de(const std::string& ligne, char caractere) {
    std::set<std::size_t> trouvees;
    for (std::size_t c = 1; c <= ligne.size(); ++c) {
        if (colonne(ligne, c) == caractere) {
            trouvees.insert(c);
        }
    }
    return trouvees;
}

// ---------------------------------------------------------------------------------------------
// Le titre : deux rangées de deux-points, sept rangées du mot, une rangée de deux-points, une
// ligne vide, les trois lignes de l'ornement.
// ---------------------------------------------------------------------------------------------

class BanniereTitre : public testing::Test {
  protected:
    void SetUp() override {
        ecran = lignes_ecran(sortie_de(affiche_ostrev));
        ASSERT_GE(ecran.size(), 14U);
        mot.assign(ecran.begin() + 2, ecran.begin() + 9);
        ornement.assign(ecran.begin() + 11, ecran.begin() + 14);
    }
    Lignes ecran;
    Lignes mot;
    Lignes ornement;
};

TEST_F(BanniereTitre, SesRangeesPleinesOntCentCinquanteNeufDeuxPoints) {
    const std::string pleine(159, ':');
    EXPECT_EQ(ecran[0], pleine);
    EXPECT_EQ(ecran[1], pleine);
    EXPECT_EQ(ecran[9], pleine);
    // Une seule ligne vide entre la dernière rangée et l'ornement.
    EXPECT_EQ(ecran[10], "");
    EXPECT_NE(ecran[11], "");
}

TEST_F(BanniereTitre, LeMotResteDansLaBandeDesColonnes42A110) {
    for (const std::string& rangee : mot) {
        ASSERT_EQ(rangee.size(), 159U) << rangee;
        for (std::size_t c = 1; c <= 159; ++c) {
            if (c < 42 || c > 110) {
                EXPECT_EQ(colonne(rangee, c), ':') << "colonne " << c << " de : " << rangee;
            }
        }
        EXPECT_EQ(rangee.find_first_not_of(":#'. "), std::string::npos) << rangee;
    }
    EXPECT_EQ(etendue(mot, ':'), std::make_pair(std::size_t{42}, std::size_t{110}));
}

TEST_F(BanniereTitre, LesTraitsSontEclairesParLeHautAGauche) {
    for (std::size_t r = 0; r < 6; ++r) {
        const std::string& rangee = mot[r];
        for (std::size_t c = 42; c <= 110; ++c) {
            const char ici = colonne(rangee, c);
            const char droite = colonne(rangee, c + 1);
            // Un trait a toujours à sa gauche une apostrophe ou un blanc.
            if (ici == '#' && colonne(rangee, c - 1) != '#') {
                EXPECT_TRUE(colonne(rangee, c - 1) == '\'' || colonne(rangee, c - 1) == ' ') << "rangee " << r + 1 << " colonne " << c;
            }
            if (ici == '\'') {
                EXPECT_EQ(droite, '#') << "apostrophe sans trait, rangee " << r + 1 << " colonne " << c;
            }
            // Le blanc longe un montant déjà commencé plus haut.
            if (ici == ' ') {
                EXPECT_EQ(droite, '#') << "rangee " << r + 1 << " colonne " << c;
                ASSERT_GT(r, 0U) << "blanc sur la rangee du haut, colonne " << c;
                EXPECT_EQ(colonne(mot[r - 1], c + 1), '#') << "montant qui commence sans apostrophe, rangee " << r + 1 << " colonne " << c;
            }
        }
    }
}

TEST_F(BanniereTitre, LaSeptiemeRangeeNeTientQueLesPointsSousLePiedDesTraits) {
    EXPECT_EQ(mot[6].find_first_not_of(":."), std::string::npos) << mot[6];
    EXPECT_EQ(colonnes_de(mot[6], '.'), colonnes_de(mot[5], '#'));
}

// Le miroir d'un caractère de l'ornement, vu de l'autre côté de son centre.
char miroir(char c) {
    switch (c) {
    case '<':
        return '>';
    case '>':
        return '<';
    case '/':
        return '\\';
    case '\\':
        return '/';
    default:
        return c;
    }
}

TEST_F(BanniereTitre, LOrnementVaDeLaColonne11ALa144EnMiroir) {
    for (const std::string& ligne : ornement) {
        EXPECT_GE(ligne.find_first_not_of(' ') + 1, 11U) << ligne;
        EXPECT_LE(ligne.find_last_not_of(' ') + 1, 144U) << ligne;
        EXPECT_EQ(ligne.find_first_not_of(" ._<>|=*O\\/"), std::string::npos) << ligne;
        // Les colonnes c et 155 - c se font face autour du centre, entre 77 et 78.
        for (std::size_t c = 11; c <= 144; ++c) {
            EXPECT_EQ(miroir(colonne(ligne, c)), colonne(ligne, 155 - c)) << "colonne " << c << " de : " << ligne;
        }
    }
    EXPECT_EQ(ornement[1].find_first_not_of(' ') + 1, 11U);
    EXPECT_EQ(ornement[1].find_last_not_of(' ') + 1, 144U);
}

struct Piece {
    std::size_t ligne; // 0 en haut, 1 au milieu, 2 en bas
    std::size_t debut; // colonne
    std::string texte;
};

// La moitié gauche suffit : la symétrie vérifie l'autre.
TEST_F(BanniereTitre, LesPiecesDeLOrnementSontASesColonnes) {
    const std::vector<Piece> pieces = {
        // la queue, son blanc, l'étoile, la garde, l'anneau et la barre
        {1, 11, "<" + std::string(16, '_') + "<"},
        {1, 29, " *"},
        {1, 31, "|===|"},
        {1, 36, "O" + std::string(82, '.') + "O"},
        // au-dessus : les soulignés sur la queue, la garde autour de l'étoile, les 80 points sur la barre
        {0, 11, " " + std::string(16, '_') + " "},
        {0, 29, "|\\"},
        {0, 31, std::string(7, ' ') + std::string(80, '.')},
        // au-dessous : la garde seule
        {2, 29, "|/"},
    };
    for (const Piece& piece : pieces) {
        const std::string& ligne = ornement[piece.ligne];
        std::string lu;
        for (std::size_t c = piece.debut; c < piece.debut + piece.texte.size(); ++c) {
            lu += colonne(ligne, c);
        }
        EXPECT_EQ(lu, piece.texte) << "ligne " << piece.ligne << " colonne " << piece.debut;
    }
    EXPECT_EQ(ornement[0].find_first_not_of(' ') + 1, 12U);
    EXPECT_EQ(std::count(ornement[0].begin(), ornement[0].end(), '.'), 80);
    EXPECT_EQ(std::count(ornement[1].begin(), ornement[1].end(), '.'), 82);
    // La ligne du bas ne porte que les deux gardes.
    EXPECT_EQ(std::count_if(ornement[2].begin(), ornement[2].end(), [](char c) { return c != ' '; }), 4);
}

// ---------------------------------------------------------------------------------------------
// Le mot magique : des traits fins faits d'une apostrophe inverse suivie de points.
// ---------------------------------------------------------------------------------------------

TEST(BanniereMotMagique, SeptRangeesDe120ColonnesQuiCommencentPar44Blancs) {
    const Lignes rangees = dessin(affiche_korvan);
    ASSERT_EQ(rangees.size(), 7U);
    for (const std::string& rangee : rangees) {
        EXPECT_EQ(rangee.size(), 120U) << rangee;
        EXPECT_EQ(rangee.compare(0, 44, std::string(44, ' ')), 0) << rangee;
    }
}

TEST(BanniereMotMagique, ChaqueTraitEstUneApostropheInverseSuivieDePoints) {
    for (const std::string& rangee : dessin(affiche_korvan)) {
        for (std::size_t c = 1; c <= rangee.size(); ++c) {
            const char ici = colonne(rangee, c);
            if (ici == '`') {
                EXPECT_EQ(colonne(rangee, c + 1), '.') << "colonne " << c << " de : " << rangee;
            }
            if (ici == '.') {
                EXPECT_TRUE(colonne(rangee, c - 1) == '.' || colonne(rangee, c - 1) == '`') << "colonne " << c << " de : " << rangee;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// La victoire : des étoiles ombrées de barres obliques, et une rangée d'ombre sous le tout.
// ---------------------------------------------------------------------------------------------

TEST(BanniereVictoire, HuitRangeesDEtoilesEtDObliques) {
    const Lignes rangees = dessin(affiche_gagne);
    ASSERT_EQ(rangees.size(), 8U);
    for (const std::string& rangee : rangees) {
        EXPECT_EQ(rangee.find_first_not_of(" */"), std::string::npos) << rangee;
    }
}

TEST(BanniereVictoire, LesTraitsOntDeuxEtoilesEtUneOmbreAGaucheEtDessous) {
    const Lignes rangees = dessin(affiche_gagne);
    ASSERT_EQ(rangees.size(), 8U);
    for (std::size_t r = 0; r < 7; ++r) {
        const std::string& rangee = rangees[r];
        for (std::size_t c = 1; c <= rangee.size(); ++c) {
            const char ici = colonne(rangee, c);
            if (ici == '*' && colonne(rangee, c - 1) != '*') {
                EXPECT_EQ(colonne(rangee, c - 1), '/') << "trait sans ombre a gauche, rangee " << r + 1 << " colonne " << c;
                EXPECT_EQ(colonne(rangee, c + 1), '*') << "trait d'une seule etoile, rangee " << r + 1 << " colonne " << c;
            }
            if (ici == '/') {
                const bool avant_un_trait = colonne(rangee, c + 1) == '*';
                const bool sous_un_trait = r > 0 && colonne(rangees[r - 1], c) == '*';
                EXPECT_TRUE(avant_un_trait || sous_un_trait) << "ombre sans trait, rangee " << r + 1 << " colonne " << c;
            }
        }
    }
}

TEST(BanniereVictoire, LaRangeeDOmbreNeTientQueDesObliquesSousLePiedDesTraits) {
    const Lignes rangees = dessin(affiche_gagne);
    ASSERT_EQ(rangees.size(), 8U);
    EXPECT_EQ(rangees[7].find_first_not_of(" /"), std::string::npos) << rangees[7];
    EXPECT_EQ(colonnes_de(rangees[7], '/'), colonnes_de(rangees[6], '*'));
}

// ---------------------------------------------------------------------------------------------
// Les trois mots, une ligne chacun : la bande de colonnes qu'ils tiennent, le nombre de leurs
// lettres, la largeur de chacune et l'écart entre deux (en colonnes de fond).
// ---------------------------------------------------------------------------------------------

Lignes mot_du_titre() {
    const Lignes ecran = lignes_ecran(sortie_de(affiche_ostrev));
    return ecran.size() >= 9 ? Lignes(ecran.begin() + 2, ecran.begin() + 9) : Lignes{};
}

struct MotEnGrandesLettres {
    const char* nom;
    Lignes rangees;
    char fond;
    std::pair<std::size_t, std::size_t> bande;
    std::size_t lettres;
    std::size_t largeur_min, largeur_max;
    std::size_t ecart_min, ecart_max;
};

TEST(Bannieres, ChaqueMotTientSaBandeEnLettresDeSaLargeurEtDeSonEcart) {
    const std::vector<MotEnGrandesLettres> mots = {
        {"titre", mot_du_titre(), ':', {42, 110}, 6, 9, 11, 1, 2},
        {"mot magique", dessin(affiche_korvan), ' ', {45, 120}, 6, 11, 11, 2, 2},
        {"victoire", dessin(affiche_gagne), ' ', {21, 80}, 5, 9, 12, 1, 1},
    };
    for (const MotEnGrandesLettres& mot : mots) {
        SCOPED_TRACE(mot.nom);
        EXPECT_EQ(etendue(mot.rangees, mot.fond), mot.bande);
        const auto trouvees = lettres(mot.rangees, mot.fond);
        ASSERT_EQ(trouvees.size(), mot.lettres);
        for (std::size_t i = 0; i < trouvees.size(); ++i) {
            const std::size_t large = trouvees[i].second - trouvees[i].first + 1;
            EXPECT_GE(large, mot.largeur_min) << "lettre " << i + 1;
            EXPECT_LE(large, mot.largeur_max) << "lettre " << i + 1;
            if (i > 0) {
                const std::size_t ecart = trouvees[i].first - trouvees[i - 1].second - 1;
                EXPECT_GE(ecart, mot.ecart_min) << "avant la lettre " << i + 1;
                EXPECT_LE(ecart, mot.ecart_max) << "avant la lettre " << i + 1;
            }
        }
    }
}

} // namespace
