// Les treize scènes du temple, de la prison et du miroir : leur forme pas à pas, leurs lignes imposées,
// leurs octets et leurs largeurs ; les deux victoires ; le mot que souffle le prisonnier.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Graphismes.h"
#include "outils.h"
#include "textes.h"
#include "variables.h"

namespace {

// Une étape d'une scène, dans l'ordre où elle s'affiche.
enum class Sorte {
    Lignes,    // des lignes de texte, décrites par leur plan (N, S, T, E, 1/, +, ×n)
    Citation,  // une ligne imposée, écrite comme une ligne : ses octets exacts puis un saut de ligne
    Image,     // les octets de l'image, quels qu'ils soient, exactement à cette place
    Pause,     // l'invite, écrite comme une ligne, avant une lecture
    Saut,      // un saut de ligne écrit seul
    Fermeture, // les lignes de fin : seulement leur forme, leurs octets sont vérifiés ailleurs
};

struct Etape {
    Sorte sorte;
    std::string plan;
    std::string octets; // la citation, l'invite, ou la fin imposée d'un groupe de lignes
    Fonction image = nullptr;
};

Etape lignes(std::string plan, std::string fin_imposee = "") {
    return {Sorte::Lignes, std::move(plan), std::move(fin_imposee)};
}
Etape citation(std::string texte) {
    return {Sorte::Citation, "", std::move(texte)};
}
Etape image(Fonction dessin) {
    return {Sorte::Image, "", "", dessin};
}
Etape pause(std::string invite) {
    return {Sorte::Pause, "", std::move(invite)};
}
Etape saut() {
    return {Sorte::Saut, "", "\n"};
}
Etape fermeture(std::string plan) {
    return {Sorte::Fermeture, std::move(plan), ""};
}

struct CasScene {
    const char* nom;
    Fonction scene;
    std::vector<Etape> etapes;
    int lignes_de_texte; // le corps de la scène, sans les images, les pauses ni les lignes de fin
    int lignes_vides;
};

void PrintTo(const CasScene& cas, std::ostream* flux) {
    *flux << cas.nom;
}

const std::string quete_achevee = "Ainsi s'acheve votre quete.\n";
const std::string indice = "\tVous pourrez mettre fin a ces horreurs en l'utilisant contre eux. Retenez-bien ce mot: KORVAN. Ne le prononcez qu'au bon moment!";
const std::string ouverture_victoire = "Vous souvenant des paroles de votre compagnon de cellule, vous hurlez tandis que votre ennemi fond sur vous a une allure prodigieuse";
const std::string felicitations_1 = "Vous avez accompli votre quete et pouvez retrouver votre pere, au palais d'Ostrev ou votre retour est attendu.\n";
const std::string felicitations_2 = "Vous etes devenu le heros d'Ostrev! Felicitations!\n";
const std::string invite_sans_point = "Tapez 1 pour continuer";
const std::string invite_avec_point = "Tapez 1 pour continuer.";

// Le texte de la victoire, le même dans les deux scènes qui la racontent.
std::vector<Etape> victoire() {
    return {lignes("N\xC3\x97"
                   "11, N+"),
            citation(felicitations_1), citation(felicitations_2)};
}

std::vector<Etape> puis(std::vector<Etape> debut, const std::vector<Etape>& suite) {
    debut.insert(debut.end(), suite.begin(), suite.end());
    return debut;
}

bool finit_par(const std::string& texte, const std::string& fin) {
    return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// La longueur en octets des `nombre` lignes d'écran qui commencent à `debut`, sauts de ligne compris ;
// std::string::npos s'il en manque.
std::size_t longueur_des_lignes(const std::string& sortie, std::size_t debut, std::size_t nombre) {
    std::size_t position = debut;
    for (std::size_t i = 0; i < nombre; ++i) {
        const std::size_t saut = sortie.find('\n', position);
        if (saut == std::string::npos) {
            return std::string::npos;
        }
        position = saut + 1;
    }
    return position - debut;
}

class SceneDeLaFin : public testing::TestWithParam<CasScene> {};

// La sortie est lue d'un bout à l'autre, étape après étape : chaque octet doit appartenir à l'étape
// attendue à cet endroit, et rien ne doit rester à la fin.
TEST_P(SceneDeLaFin, SuitSesEtapesDansLOrdre) {
    const CasScene& cas = GetParam();
    const std::string sortie = sortie_de(cas.scene, "1\n1\n");
    std::string corps;      // les lignes de texte du corps de la scène
    std::string hors_image; // tout ce que la scène écrit elle-même, invites et lignes de fin comprises
    std::size_t position = 0;
    for (std::size_t i = 0; i < cas.etapes.size(); ++i) {
        const Etape& etape = cas.etapes[i];
        SCOPED_TRACE("etape " + std::to_string(i + 1));
        std::string morceau;
        switch (etape.sorte) {
        case Sorte::Lignes:
        case Sorte::Fermeture: {
            const std::string attendu = developper(etape.plan);
            const std::size_t longueur = longueur_des_lignes(sortie, position, attendu.size());
            ASSERT_NE(longueur, std::string::npos) << "la scene s'arrete avant " << etape.plan;
            morceau = sortie.substr(position, longueur);
            EXPECT_EQ(genres(morceau), attendu) << morceau;
            if (!etape.octets.empty()) {
                EXPECT_TRUE(finit_par(morceau, etape.octets)) << morceau;
            }
            break;
        }
        case Sorte::Citation:
        case Sorte::Pause:
            morceau = etape.octets + "\n";
            ASSERT_EQ(sortie.substr(position, morceau.size()), morceau);
            break;
        case Sorte::Saut:
            morceau = etape.octets;
            ASSERT_EQ(sortie.substr(position, morceau.size()), morceau);
            break;
        case Sorte::Image:
            morceau = sortie_de(etape.image);
            ASSERT_EQ(sortie.substr(position, morceau.size()), morceau) << "image attendue ici";
            break;
        }
        position += morceau.size();
        if (etape.sorte == Sorte::Lignes || etape.sorte == Sorte::Citation || etape.sorte == Sorte::Saut) {
            corps += morceau;
        }
        if (etape.sorte != Sorte::Image) {
            hors_image += morceau;
        }
    }
    EXPECT_EQ(sortie.substr(position), "") << "la scene ecrit plus que ses etapes";

    const std::string genres_du_corps = genres(corps);
    const auto vides = std::count(genres_du_corps.begin(), genres_du_corps.end(), '.');
    EXPECT_EQ(static_cast<int>(genres_du_corps.size() - static_cast<std::size_t>(vides)), cas.lignes_de_texte);
    EXPECT_EQ(static_cast<int>(vides), cas.lignes_vides);
    EXPECT_LE(largeur_max(hors_image), 157U);
    EXPECT_TRUE(octets_hors_ascii(hors_image).empty());
}

const std::string deux_options = "T+, T+";

INSTANTIATE_TEST_SUITE_P(
    Finale, SceneDeLaFin,
    testing::Values(CasScene{"afficher1_3_3",
                             afficher1_3_3,
                             {lignes("N\xC3\x97"
                                     "9"),
                              lignes("N++"), image(affiche_temple), saut(), fermeture(deux_options)},
                             10,
                             3},
                    CasScene{"afficher1_3_4",
                             afficher1_3_4,
                             {lignes("N\xC3\x97"
                                     "5, N+"),
                              lignes("N\xC3\x97"
                                     "3, N+"),
                              citation(quete_achevee)},
                             11,
                             3},
                    CasScene{"afficher1_3_5",
                             afficher1_3_5,
                             {lignes("N\xC3\x97"
                                     "11"),
                              lignes("1/N, N\xC3\x97"
                                     "12"),
                              lignes("1/N, N\xC3\x97"
                                     "17, N+"),
                              lignes("1/N, N\xC3\x97"
                                     "2, N+"),
                              fermeture(deux_options)},
                             47,
                             5},
                    CasScene{"afficher1_3_6",
                             afficher1_3_6,
                             {lignes("N\xC3\x97"
                                     "3, N+"),
                              citation(quete_achevee)},
                             5,
                             2},
                    CasScene{"afficher1_3_7",
                             afficher1_3_7,
                             {lignes("N, N+"), lignes("S+"),
                              lignes("N\xC3\x97"
                                     "5, N+"),
                              citation("Ainsi s'acheve votre quete, aux portes de la victoire.\n")},
                             10,
                             4},
                    CasScene{"afficher1_3_8",
                             afficher1_3_8,
                             {lignes("N\xC3\x97"
                                     "3, N+")},
                             4,
                             1},
                    CasScene{"afficher3",
                             afficher3,
                             {image(affiche_prison),
                              lignes("N\xC3\x97"
                                     "2"),
                              lignes("1/N, S"), lignes("1/N, N, S, T"), lignes("1/N, N, S, N, S"), citation(indice), pause(invite_sans_point),
                              lignes("1/N, N\xC3\x97"
                                     "3, N+"),
                              lignes("N\xC3\x97"
                                     "7, N+"),
                              lignes("N\xC3\x97"
                                     "3"),
                              pause(invite_avec_point), image(affiche_monstre),
                              lignes("N+, N\xC3\x97"
                                     "3, N+"),
                              fermeture(deux_options)},
                             35,
                             8},
                    CasScene{"afficher3_1",
                             afficher3_1,
                             {lignes("N\xC3\x97"
                                     "9"),
                              citation("\nAinsi s'acheve votre quete aux portes de la victoire.\n")},
                             10,
                             2},
                    CasScene{"afficher3_2",
                             afficher3_2,
                             {lignes("N\xC3\x97"
                                     "4")},
                             4,
                             0},
                    CasScene{"afficher4",
                             afficher4,
                             {lignes("N\xC3\x97"
                                     "4"),
                              fermeture("1/N+")},
                             4,
                             0},
                    // La ligne de fin porte deux phrases de récit avant la phrase qui clôt la quête.
                    CasScene{"afficher4_2",
                             afficher4_2,
                             {lignes("N\xC3\x97"
                                     "5"),
                              lignes("E+", ". " + quete_achevee + "\n")},
                             6,
                             1},
                    CasScene{"afficher4_1", afficher4_1,
                             puis(puis({citation(ouverture_victoire), image(affiche_korvan)}, victoire()), {pause(invite_sans_point), image(affiche_gagne), image(affiche_chateau)}), 15, 3},
                    CasScene{"afficher4_1_sans_phrase", afficher4_1_sans_phrase,
                             puis(puis({image(affiche_korvan)}, victoire()), {pause(invite_avec_point), image(affiche_gagne), image(affiche_chateau)}), 14, 3}),
    [](const testing::TestParamInfo<CasScene>& info) { return std::string(info.param.nom); });

// Les deux victoires ne diffèrent que par la phrase d'ouverture de la route de la prison et par le point
// final de l'invite de la route du temple.
TEST(Finale, LesDeuxVictoiresNeDifferentQueParLeursDeuxDetails) {
    const std::string prison = sortie_de(afficher4_1, "1\n");
    std::string temple = sortie_de(afficher4_1_sans_phrase, "1\n");
    const std::string avec_point = invite_avec_point + "\n";
    const std::size_t invite = temple.find(avec_point);
    ASSERT_NE(invite, std::string::npos);
    EXPECT_EQ(temple.find(avec_point, invite + 1), std::string::npos);
    temple.replace(invite, avec_point.size(), invite_sans_point + "\n");
    EXPECT_EQ(prison, ouverture_victoire + "\n" + temple);
}

// Le mot que souffle le prisonnier est celui qu'attend le miroir.
TEST(Finale, LIndiceDonneLeMotMagique) {
    const std::string sortie = sortie_de(afficher3, "1\n1\n");
    const std::string avant = "Retenez-bien ce mot: ";
    const std::size_t debut = sortie.find(avant);
    ASSERT_NE(debut, std::string::npos);
    const std::size_t mot = debut + avant.size();
    EXPECT_EQ(sortie.substr(mot, sortie.find('.', mot) - mot), std::string(mot_magique));
}

} // namespace
