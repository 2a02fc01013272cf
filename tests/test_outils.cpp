// Les outils des tests eux-mêmes : la lecture d'un plan de scène et le genre des lignes.
#include <gtest/gtest.h>

#include "outils.h"

namespace {

TEST(Outils, DevelopperUnPlan) {
    // L'amorce et la réplique coupée finissent par une tabulation : la ligne suivante est une réplique
    // ou sa suite ; 1/ ouvre une ligne vide au-dessus, + en laisse une au-dessous.
    EXPECT_EQ(developper("L, S, L, S, L, B, T, 1/N, N, L, B, T+, Q+"), "NSNSNST.NNNST.N.");
    EXPECT_EQ(developper("2/N+, S, T, N\xC3\x97"
                         "3, Q+"),
              "..N.STNNNN.");
    EXPECT_EQ(developper("N, J, N\xC3\x97"
                         "2"),
              "NNN"); // la jonction et l'unité suivante font une ligne
    EXPECT_EQ(developper("P(affiche_ville), 2/N, Nx2, N+"), "P..NNNN.");
    EXPECT_EQ(developper("N++"), "N..");
    EXPECT_THROW(developper("Z"), std::invalid_argument);
}

TEST(Outils, GenreEtLargeurDesLignes) {
    EXPECT_EQ(genres("Recit\n\t- Replique\n\tsuite\n\n@image@\n"), "NST.P");
    EXPECT_EQ(largeur("\tab"), 10U);
    EXPECT_EQ(largeur("1234567\tx"), 9U);
    EXPECT_EQ(largeur("12345678\tx"), 17U);
}

} // namespace
