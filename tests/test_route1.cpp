// L'ouverture et la premiere route : la forme de chaque scene a l'ecran, ses lignes imposees,
// ses octets hors ASCII, sa ligne la plus large, et la rencontre de Caboche commune aux deux
// issues de l'auberge.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Graphismes.h"
#include "outils.h"
#include "textes.h"

namespace {

// La rencontre de Caboche, telle que les deux issues de l'auberge la terminent.
const std::string rencontre = "L, S, L, S, L, B, T, 1/N, N, L, B, T+, Q+";

// Les deux options qui suivent le corps, en genres : une ligne vide apres chacune, sauf apres
// la seconde option de l'auberge.
const std::string deux_options = ", T+, T+";

// The bound is inclusive: a line of 159 columns passes and one of 160 counts as too wide.
constexpr std::size_t largeur_console = 159;

// The fixture holds no state. Each TEST_P below runs once for each CasDeScene in the table, so a
// scene added there gets all of these checks at once.
class Scene : public testing::TestWithParam<CasDeScene> {};

// The scene is cut into one genre letter per line and compared with its expanded plan. For
// afficher1, "P(affiche_ville), 2/N, Nx2, N+, T+, T" expands to "P..NNNN.T.T", where each dot is
// an empty line.
TEST_P(Scene, SuitSonPlanLigneALigne) {
    const SceneDecoupee scene = decouper_la_scene(GetParam());
    // A non-fatal check, so a cutting error is reported together with the genres it led to.
    EXPECT_EQ(scene.erreur, "");
    EXPECT_EQ(scene.genres, developper(GetParam().plan));
}

// Quotations are sought in the whole output as plain substrings. The line breaks inside them
// therefore count: "\nQue decidez vous?\n\n" demands a full line followed by an empty one, while
// "Caboche" may stand anywhere.
TEST_P(Scene, PorteSesLignesImposees) {
    const CasDeScene& cas = GetParam();
    const std::string sortie = sortie_de(cas.scene);
    for (const Citation& citation : cas.citations) {
        // PrintToString shows line breaks as escapes, which keeps the failure message readable.
        EXPECT_NE(sortie.find(citation.texte), std::string::npos) << testing::PrintToString(citation.texte);
    }
}

TEST_P(Scene, NAQueSesOctetsHorsAscii) {
    const CasDeScene& cas = GetParam();
    // Counts for the same byte add up. The maps must then match exactly, so a missing byte, an
    // extra one or an unlisted one fails, and a scene with no accents listed must be pure ASCII.
    std::map<unsigned char, int> attendus;
    for (const Accent& accent : cas.accents) {
        attendus[accent.octet] += accent.fois;
    }
    EXPECT_EQ(octets_hors_ascii(decouper_la_scene(cas).texte), attendus);
}

// Collects the width of each line beyond the limit instead of stopping at the first, so a failure
// shows them all.
TEST_P(Scene, TientDansLaConsole) {
    const CasDeScene& cas = GetParam();
    std::vector<std::size_t> trop_larges;
    for (const std::string& ligne : lignes_ecran(decouper_la_scene(cas).texte)) {
        if (largeur(ligne) > largeur_console) {
            trop_larges.push_back(largeur(ligne));
        }
    }
    // Zero means no line may overflow. Otherwise exactly one must, at exactly that width: for
    // afficher1_3 the list has to be {167}, so a second wide line fails, and so does a wide line
    // that shrinks back under the limit.
    const std::vector<std::size_t> permises = cas.ligne_hors_console == 0 ? std::vector<std::size_t>{} : std::vector<std::size_t>{cas.ligne_hors_console};
    EXPECT_EQ(trop_larges, permises);
}

// The input offered must come back untouched, and a second run without that input must print the
// same text. A scene that kept state between calls or depended on the input would fail here.
TEST_P(Scene, NeLitRienEtRepeteLeMemeTexte) {
    const CasDeScene& cas = GetParam();
    const Capture premiere = capturer(cas.scene, "1\n");
    EXPECT_EQ(premiere.reste, "1\n");
    EXPECT_EQ(sortie_de(cas.scene), premiere.sortie);
}

INSTANTIATE_TEST_SUITE_P(
    PremiereRoute, Scene,
    testing::Values(
        CasDeScene{"afficher_intro",
                   afficher_intro,
                   "1/N, N, P(affiche_aventurier), Nx3, N+" + deux_options,
                   affiche_aventurier,
                   "",
                   {{0, "\nBonjour guerrier, bienvenu dans la contree Ostrev.\n"}, {0, "Aymeric"}, {0, "Thibault"}, {0, "Ostrev"}},
                   {},
                   0},
        CasDeScene{"afficher1", afficher1, "P(affiche_ville), 2/N, Nx2, N+, T+, T", affiche_ville, "", {}, {}, 0},
        CasDeScene{"afficher1_1",
                   afficher1_1,
                   "2/N, Nx6, " + rencontre + deux_options,
                   nullptr,
                   "",
                   {{0, "\nHesitant, vous considerez une nouvelle fois le garcon. Sera-t-il d'une aide acceptable?\n\n"}, {0, "Aymeric"}, {0, "Thibault"}},
                   {},
                   0},
        CasDeScene{"afficher1_2",
                   afficher1_2,
                   "2/N, Nx5, N+, Nx8, " + rencontre + deux_options,
                   nullptr,
                   "",
                   {{0, "\nHesitant, vous considerez une nouvelle fois le garcon. Sera-t-il d'une aide acceptable?\n\n"}, {0, "Aymeric"}, {0, "Thibault"}},
                   {{0, 0xE7, 2}, {0, 0xEA, 1}, {0, 0xA0, 1}},
                   0},
        CasDeScene{
            "afficher1_3", afficher1_3, "2/N+, S, T, Nx8, N+, S, Tx3, 1/N, Nx6, Sx2, N, J, Nx4, S, Nx2, N+, Q+" + deux_options, nullptr, "", {{0, "\nQue decidez vous?\n\n"}, {0, "Caboche"}}, {}, 167},
        CasDeScene{"afficher1_3_1",
                   afficher1_3_1,
                   "Nx6, N+, E",
                   nullptr,
                   "",
                   {{0, "\nAinsi s'acheve votre quete, dans une lutte, certes honorable, qui laisse votre depouille aux mains de ces charognards.\n"}},
                   {},
                   0},
        CasDeScene{"afficher1_3_2_partie1",
                   afficher1_3_2_partie1,
                   "N, N+, S, N, S, N, S, N, S+, T, Nx3, S, T, T+, Nx3, S, N, S, Nx2, S, N, S, N, S, Nx3, S, Tx2",
                   nullptr,
                   "",
                   {{0, "Aymeric"}, {0, "Thibault"}, {0, "Mon Seigneur"}},
                   {},
                   0},
        CasDeScene{"afficher1_3_2_partie2",
                   afficher1_3_2_partie2,
                   "2/N, Sx2, Tx2, Sx2, T, S, T, S+, Nx2, S, T+, N+, Sx2, Tx2, Sx2, Tx2, S, N, S, Tx2, N, S, T+, N+, S, T, Nx11, Q+" + deux_options,
                   nullptr,
                   "",
                   {{0, "\nvous faites le point rapidement et envisagez deux choix:\n"}, {0, "Brise-Ecume"}},
                   {},
                   0},
        CasDeScene{"afficher1_4", afficher1_4, "Nx4, N+, Nx13, N+, S, T, T+, Nx4, Q+" + deux_options, nullptr, "", {{0, "\nUn choix s'impose donc a vous.\n\n"}, {0, "Brise-Ecume"}}, {}, 0},
        CasDeScene{"afficher1_4_1", afficher1_4_1, "Nx2, 1/N, S+, Nx3, N+", nullptr, "", {{0, "Vous vous evanouissez.\n\n"}}, {}, 0},
        CasDeScene{"afficher1_4_2", afficher1_4_2, "Nx9, N+", nullptr, "", {{0, "\nVous vous evanouissez.\n\n"}}, {}, 0}),
    [](const testing::TestParamInfo<CasDeScene>& info) { return std::string(info.param.nom); });

// Les 16 lignes d'ecran de la rencontre : celles qui precedent les deux options (4 lignes).
std::vector<std::string> lignes_de_la_rencontre(Fonction scene) {
    // The counts follow from the plans: rencontre expands to "NSNSNST.NNNST.N.", 16 lines, and
    // deux_options to "T.T.", 4 lines. Changing either plan means changing these constants.
    const std::vector<std::string> lignes = lignes_ecran(sortie_de(scene));
    constexpr std::size_t lignes_rencontre = 16;
    constexpr std::size_t lignes_options = 4;
    // Fewer than 20 lines would put the start iterator before begin(). The empty result makes the
    // caller's size assertion fail instead, since a fatal gtest assertion cannot be used in a
    // function that returns a value.
    if (lignes.size() < lignes_rencontre + lignes_options) {
        return {};
    }
    // Counted from the end, because the two scenes have different openings. With 29 lines, this
    // copies indexes 9 to 24.
    return {lignes.end() - lignes_rencontre - lignes_options, lignes.end() - lignes_options};
}

TEST(RencontreDeCaboche, IdentiqueApresLesDeuxIssuesSaufSaPremiereLigne) {
    const std::vector<std::string> apres_le_charme = lignes_de_la_rencontre(afficher1_1);
    const std::vector<std::string> apres_l_or = lignes_de_la_rencontre(afficher1_2);
    // Both sizes are fatal checks: front() needs a line, and the std::equal below takes no end for
    // its second range, so a shorter one would be read past its end.
    ASSERT_EQ(apres_le_charme.size(), 16U);
    ASSERT_EQ(apres_l_or.size(), 16U);
    EXPECT_TRUE(std::equal(apres_le_charme.begin() + 1, apres_le_charme.end(), apres_l_or.begin() + 1));

    // Apres l'or, la premiere ligne ajoute « contre toute attente » apres « La, » et met une
    // espace insecable devant ses deux-points, la ou l'autre issue a une espace simple.
    std::string attendue = apres_le_charme.front();
    // rfind limited to position 0 tests only the start of the line. The insertion at index 4
    // relies on this four-character prefix.
    ASSERT_EQ(attendue.rfind("La, ", 0), 0U) << attendue;
    // size() is unsigned, so size() - 2 would wrap around on a shorter line.
    ASSERT_GE(attendue.size(), 2U);
    ASSERT_EQ(attendue.substr(attendue.size() - 2), " :") << attendue;
    // Replaces only the space and keeps the colon. The result is one raw byte, 0xA0, the same one
    // that the accent table of afficher1_2 expects once.
    attendue.replace(attendue.size() - 2, 1, "\xA0");
    attendue.insert(4, "contre toute attente, ");
    EXPECT_EQ(apres_l_or.front(), attendue);
}

TEST(RepaireDeVoleurs, SaLigneLaPlusLargeEstCelleDeLHonneurAvantLaQuestion) {
    // La seule ligne qui deborde de la console : la derniere du recit, juste avant la ligne vide
    // qui precede la question.
    const std::vector<std::string> lignes = lignes_ecran(sortie_de(afficher1_3));
    // Compares whole lines, so the question must stand alone on its line.
    const auto question = std::find(lignes.begin(), lignes.end(), "Que decidez vous?");
    ASSERT_NE(question, lignes.end());
    // Two lines must precede the question before the iterator can step back by two.
    ASSERT_GE(question - lignes.begin(), 2);
    EXPECT_EQ(*(question - 1), "");
    EXPECT_EQ(largeur(*(question - 2)), 167U);
    // The maximum shows that no other line is wider. That no second line reaches 167 is checked by
    // TientDansLaConsole, through the 167 in this scene's table entry, which has to change along
    // with this one.
    EXPECT_EQ(largeur_max(sortie_de(afficher1_3)), 167U);
}

} // namespace
