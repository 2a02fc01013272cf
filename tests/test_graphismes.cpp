// Les treize images : nombre de lignes, largeur, marge, blancs autour, caractères permis.
#include <gtest/gtest.h>

#include <string>

#include "Graphismes.h"
#include "outils.h"

namespace {

struct CasImage {
    const char* nom;
    Fonction image;
    // Non-empty lines only: the title banner's 13 leaves out the empty line inside it.
    std::size_t lignes;
    // Columns from the left edge to the last non-blank character, so the margin counts and
    // trailing spaces do not. "mort", 90 wide with a margin of 23, draws over 67 columns.
    std::size_t largeur;
    // The smallest indent found on any non-empty line.
    std::size_t marge;
    std::size_t vides_avant; // lignes vides écrites avant la première ligne du dessin
    std::size_t vides_apres; // lignes vides écrites après la dernière
    // An upper bound: a character outside the set fails, but one listed here and never drawn goes
    // unnoticed.
    std::string caracteres;  // ceux du dessin, en plus du blanc
};

// Le dessin seul, une fois retirés les sauts de ligne d'avant et d'après.
struct Decoupe {
    std::size_t vides_avant = 0;
    std::size_t vides_apres = 0;
    std::vector<std::string> lignes;
};

// Only newlines are trimmed, so the first line keeps its indent. For "\n\n ab\n\n", `debut` is 2
// and `fin` is 4, which gives two empty lines before, one after, and the single line " ab".
Decoupe decouper(const std::string& sortie) {
    Decoupe decoupe;
    std::size_t debut = sortie.find_first_not_of('\n');
    std::size_t fin = sortie.find_last_not_of('\n');
    // With nothing but newlines, or no output, `fin` is `npos` too, so this returns before the
    // arithmetic below.
    if (debut == std::string::npos) {
        decoupe.vides_avant = sortie.size();
        return decoupe;
    }
    decoupe.vides_avant = debut;
    // One of the two turns the index `fin` into a length, the other discounts the newline that
    // ends the drawing's last line.
    decoupe.vides_apres = sortie.size() - fin - 2;
    decoupe.lignes = lignes_ecran(sortie.substr(debut, fin - debut + 1));
    return decoupe;
}

void PrintTo(const CasImage& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Image : public testing::TestWithParam<CasImage> {};

TEST_P(Image, GardeSaTailleSesBlancsEtSesCaracteres) {
    const CasImage& cas = GetParam();
    const std::string sortie = sortie_de(cas.image);
    const Decoupe decoupe = decouper(sortie);
    EXPECT_EQ(decoupe.vides_avant, cas.vides_avant);
    EXPECT_EQ(decoupe.vides_apres, cas.vides_apres);

    std::size_t lignes = 0;
    std::size_t vides_dedans = 0;
    std::size_t plus_large = 0;
    // Starts at the largest value so that the first line replaces it; an image without lines keeps
    // it and fails the comparison.
    std::size_t marge = std::string::npos;
    for (const std::string& ligne : decoupe.lignes) {
        if (ligne.empty()) {
            ++vides_dedans;
            continue;
        }
        ++lignes;
        // Measures the whole line, trailing spaces included, unlike `plus_large`.
        EXPECT_LE(ligne.size(), 159U) << ligne;
        const std::size_t dernier = ligne.find_last_not_of(' ');
        // Stops here because `npos + 1` wraps to 0: an all-blank line would leave width and margin
        // untouched and still count as a drawn line.
        ASSERT_NE(dernier, std::string::npos) << "ligne toute blanche";
        plus_large = std::max(plus_large, dernier + 1);
        marge = std::min(marge, ligne.find_first_not_of(' '));
        for (char c : ligne) {
            // The cast through `unsigned char` prints a high byte as a positive number, 167 for
            // 0xA7.
            EXPECT_TRUE(c == ' ' || cas.caracteres.find(c) != std::string::npos) << "caractere '" << c << "' (" << static_cast<int>(static_cast<unsigned char>(c)) << ") dans : " << ligne;
        }
    }
    EXPECT_EQ(lignes, cas.lignes);
    EXPECT_EQ(plus_large, cas.largeur);
    EXPECT_EQ(marge, cas.marge);
    // Seule la bannière du titre garde une ligne vide, entre ses deux-points et son ornement.
    EXPECT_EQ(vides_dedans, cas.image == affiche_ostrev ? 1U : 0U);
    EXPECT_EQ(sortie.find('\t'), std::string::npos);

    const auto hors_ascii = octets_hors_ascii(sortie);
    if (cas.image == affiche_aventurier) {
        // Exactly one distinct byte is allowed, which also makes `begin()` valid below. The UTF-8
        // form of the sign would add 0xC2 and fail here.
        ASSERT_EQ(hors_ascii.size(), 1U);
        EXPECT_EQ(hors_ascii.count(0xA7), 1U);
        EXPECT_EQ(hors_ascii.begin()->second, 24);
    } else {
        EXPECT_TRUE(hors_ascii.empty());
    }
    // 0x7F is still within ASCII, so it gets its own check.
    EXPECT_EQ(sortie.find('\x7F'), std::string::npos);
    EXPECT_EQ(sortie_de(cas.image), sortie); // deux fois les mêmes octets
}

// A `std::string`, so that `+` can append it to a literal in the table; the escape keeps it a
// single byte whatever the source file's encoding.
const std::string section = "\xA7";

INSTANTIATE_TEST_SUITE_P(Graphismes, Image,
                         testing::Values(CasImage{"ostrev", affiche_ostrev, 13, 159, 0, 0, 2, ":#'.O|=*_<>\\/"}, CasImage{"mort", affiche_mort, 15, 90, 23, 2, 2, "_.-,'`/\\<|~^RIP"},
                                         CasImage{"aventurier", affiche_aventurier, 14, 43, 19, 2, 2, "vI-!_o()" + section}, CasImage{"mort2", affiche_mort2, 13, 27, 10, 2, 2, ".o8'`,;:PYbd"},
                                         CasImage{"gobelin", affiche_gobelin, 11, 79, 7, 0, 3, "^,-().;|_=o'v"}, CasImage{"korvan", affiche_korvan, 7, 120, 44, 2, 2, "`."},
                                         CasImage{"ville", affiche_ville, 13, 72, 20, 0, 0, "_.|;o()[]-:~g=^"}, CasImage{"prison", affiche_prison, 10, 43, 13, 2, 2, "|<(.)>_DC"},
                                         CasImage{"temple", affiche_temple, 21, 79, 0, 0, 1, "^_`='-~.,|I"}, CasImage{"gagne", affiche_gagne, 8, 80, 20, 2, 2, "*/"},
                                         CasImage{"chateau", affiche_chateau, 29, 61, 4, 0, 1, "+O0|_:^=~"}, CasImage{"monstre", affiche_monstre, 21, 64, 21, 2, 2, ".:'`!*HT"},
                                         CasImage{"nuit", affiche_nuit, 11, 71, 21, 2, 1, "()^|,-.`_'/!@="}),
                         [](const testing::TestParamInfo<CasImage>& info) { return std::string(info.param.nom); });

} // namespace
