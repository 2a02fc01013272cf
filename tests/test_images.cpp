// Les dix dessins : ce que la table des tailles ne voit pas (places, répétitions, détails du sujet).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Graphismes.h"
#include "outils.h"

namespace {

constexpr auto rien = std::string::npos;
constexpr char section = '\xA7';

// Les lignes du dessin seul, sans les lignes vides écrites avant et après.
std::vector<std::string> dessin(Fonction image) {
    const std::string sortie = sortie_de(image);
    const std::size_t debut = sortie.find_first_not_of('\n');
    const std::size_t fin = sortie.find_last_not_of('\n');
    if (debut == rien) {
        return {};
    }
    return lignes_ecran(sortie.substr(debut, fin - debut + 1));
}

// La ligne sans ses blancs de tête ni de queue.
std::string rognee(const std::string& ligne) {
    const std::size_t debut = ligne.find_first_not_of(' ');
    if (debut == rien) {
        return "";
    }
    return ligne.substr(debut, ligne.find_last_not_of(' ') - debut + 1);
}

// Le caractère à une colonne d'écran comptée depuis 1 ; un blanc au-delà de la ligne.
char colonne(const std::string& ligne, std::size_t numero) {
    return numero <= ligne.size() ? ligne[numero - 1] : ' ';
}

std::size_t compte(const std::string& texte, char c) {
    return static_cast<std::size_t>(std::count(texte.begin(), texte.end(), c));
}

bool que_des(const std::string& texte, char c) {
    return !texte.empty() && compte(texte, c) == texte.size();
}

// ---------------------------------------------------------------------------------------------

TEST(Gobelins, TroisTetesIdentiquesDe18ColonnesToutesLes27Colonnes) {
    const auto lignes = dessin(affiche_gobelin);
    ASSERT_EQ(lignes.size(), 11U);
    std::size_t gauche = rien;
    std::size_t droite = 0;
    for (const std::string& ligne : lignes) {
        ASSERT_LE(ligne.size(), 79U);
        const std::string large = ligne + std::string(79 - ligne.size(), ' ');
        // Colonnes 8 à 25, 35 à 52, 62 à 79 ; des blancs autour.
        const std::string tete = large.substr(7, 18);
        EXPECT_EQ(large.substr(34, 18), tete) << ligne;
        EXPECT_EQ(large.substr(61, 18), tete) << ligne;
        EXPECT_TRUE(que_des(large.substr(0, 7), ' ')) << ligne;
        EXPECT_TRUE(que_des(large.substr(25, 9), ' ')) << ligne;
        EXPECT_TRUE(que_des(large.substr(52, 9), ' ')) << ligne;
        if (tete.find_first_not_of(' ') != rien) {
            gauche = std::min(gauche, tete.find_first_not_of(' '));
            droite = std::max(droite, tete.find_last_not_of(' '));
        }
    }
    EXPECT_EQ(gauche, 0U);
    EXPECT_EQ(droite, 17U);
}

TEST(Gobelins, DeuxPointesDesYeuxSousLeFrontEtDeuxCrocs) {
    const auto lignes = dessin(affiche_gobelin);
    ASSERT_EQ(lignes.size(), 11U);
    std::vector<std::string> tete;
    tete.reserve(lignes.size());
    for (const std::string& ligne : lignes) {
        tete.push_back((ligne + std::string(25, ' ')).substr(7, 18));
    }
    EXPECT_EQ(rognee(tete.front()), "^      ^"); // les deux pointes, seules sur la première ligne
    std::size_t ligne_des_yeux = rien;
    std::size_t ligne_des_crocs = rien;
    for (std::size_t i = 0; i < tete.size(); ++i) {
        if (compte(tete[i], 'o') == 2) {
            ligne_des_yeux = i;
        }
        if (tete[i].find("vv") != rien) {
            ligne_des_crocs = i;
        }
    }
    ASSERT_NE(ligne_des_yeux, rien);
    ASSERT_NE(ligne_des_crocs, rien);
    EXPECT_LT(ligne_des_yeux, ligne_des_crocs);
    std::size_t yeux = 0;
    std::size_t crocs = 0;
    for (const std::string& morceau : tete) {
        yeux += compte(morceau, 'o');
        crocs += compte(morceau, 'v');
    }
    EXPECT_EQ(yeux, 2U);
    EXPECT_EQ(crocs, 2U);
}

// ---------------------------------------------------------------------------------------------

TEST(Portrait, LesSignesDeSectionAuxTempesEtDansLaBarbe) {
    const auto lignes = dessin(affiche_aventurier);
    ASSERT_EQ(lignes.size(), 14U);
    const std::vector<std::size_t> par_ligne = {0, 0, 2, 2, 0, 0, 0, 0, 4, 10, 6, 0, 0, 0};
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        EXPECT_EQ(compte(lignes[i], section), par_ligne[i]) << "ligne " << i + 1;
    }
    // Les tempes : un de chaque côté, hors des traits du visage.
    for (std::size_t i : {2U, 3U}) {
        const std::string tempes = rognee(lignes[i]);
        EXPECT_EQ(compte(tempes, '!'), 2U) << tempes;
        EXPECT_EQ(tempes.substr(0, 2), std::string(1, section) + "!") << tempes;
        EXPECT_EQ(tempes.substr(tempes.size() - 2), "!" + std::string(1, section)) << tempes;
    }
    // Le menton : deux de chaque côté, le menton lui-même en soulignés.
    const std::string& menton = lignes[8];
    const std::size_t premier = menton.find(section);
    const std::size_t dernier = menton.rfind(section);
    ASSERT_NE(premier, rien);
    EXPECT_EQ(menton.substr(premier, 2), std::string(2, section));
    EXPECT_EQ(menton.substr(dernier - 1, 2), std::string(2, section));
    EXPECT_TRUE(que_des(menton.substr(premier + 2, dernier - 1 - premier - 2), '_')) << menton;
    // La barbe : une rangée pleine de 10, puis 6 entre deux montants du cou.
    EXPECT_EQ(rognee(lignes[9]), std::string(10, section));
    EXPECT_EQ(rognee(lignes[10]), "I" + std::string(6, section) + "I");
}

TEST(Portrait, CheveuxBandeauEtEpaules) {
    const auto lignes = dessin(affiche_aventurier);
    ASSERT_EQ(lignes.size(), 14U);
    EXPECT_EQ(rognee(lignes[0]), std::string(12, 'v'));
    const std::string bandeau = rognee(lignes[1]);
    ASSERT_GE(bandeau.size(), 3U);
    EXPECT_EQ(bandeau.front(), 'I');
    EXPECT_EQ(bandeau.back(), 'I');
    EXPECT_TRUE(que_des(bandeau.substr(1, bandeau.size() - 2), '-')) << bandeau;
    // Le buste, le plus large, est bordé par ses deux montants.
    const std::string buste = rognee(lignes.back());
    EXPECT_EQ(buste.front(), 'I');
    EXPECT_EQ(buste.back(), 'I');
    EXPECT_EQ(lignes.back().size(), 43U);
}

// ---------------------------------------------------------------------------------------------

TEST(PierreTombale, LeSolDe67EstLaDerniereLigneEtLaPlusLarge) {
    const auto lignes = dessin(affiche_mort);
    ASSERT_EQ(lignes.size(), 15U);
    EXPECT_EQ(rognee(lignes.back()), std::string(67, '^'));
    EXPECT_EQ(lignes.back().size(), 90U);
    for (std::size_t i = 0; i + 1 < lignes.size(); ++i) {
        EXPECT_LT(lignes[i].size(), 90U) << lignes[i];
        EXPECT_EQ(lignes[i].find('^'), rien) << lignes[i];
    }
}

TEST(PierreTombale, UneSteleDe15ColonnesSousUneCroixEtUneFauxAGauche) {
    const auto lignes = dessin(affiche_mort);
    ASSERT_EQ(lignes.size(), 15U);
    std::size_t ligne_rip = rien;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (lignes[i].find("R   I   P") != rien) {
            EXPECT_EQ(ligne_rip, rien) << "deux lignes RIP";
            ligne_rip = i;
        }
    }
    ASSERT_NE(ligne_rip, rien);
    const std::string& rip = lignes[ligne_rip];
    const std::size_t lettres = rip.find("R   I   P");
    const std::size_t bord_gauche = rip.rfind('|', lettres);
    const std::size_t bord_droit = rip.find('|', lettres);
    ASSERT_NE(bord_gauche, rien);
    ASSERT_NE(bord_droit, rien);
    EXPECT_EQ(bord_droit - bord_gauche + 1, 15U);
    EXPECT_EQ(lettres - bord_gauche, bord_droit - (lettres + 8)); // les lettres au milieu de la pierre

    // La croix au-dessus du milieu de la pierre : une traverse, le montant dessous.
    const std::size_t milieu = (bord_gauche + bord_droit) / 2;
    std::size_t traverse = rien;
    for (std::size_t i = 0; i < ligne_rip; ++i) {
        if (lignes[i].size() > milieu + 1 && lignes[i].substr(milieu - 1, 3) == "_|_") {
            traverse = i;
        }
    }
    ASSERT_NE(traverse, rien);
    EXPECT_EQ(lignes[traverse + 1][milieu], '|');

    // La faux : un long manche droit, de la première ligne au sol, à gauche de la pierre, et
    // la pointe de sa lame encore plus à gauche.
    std::size_t manche = rien;
    for (std::size_t c = 0; c < bord_gauche; ++c) {
        bool droit = true;
        for (std::size_t i = 0; i + 1 < lignes.size(); ++i) {
            droit = droit && colonne(lignes[i], c + 1) == '|';
        }
        if (droit) {
            manche = c;
        }
    }
    ASSERT_NE(manche, rien);
    std::size_t pointe = rien;
    for (const std::string& ligne : lignes) {
        if (ligne.find('<') != rien) {
            pointe = ligne.find('<');
        }
    }
    ASSERT_NE(pointe, rien);
    EXPECT_LT(pointe + 20, manche);
}

// ---------------------------------------------------------------------------------------------

TEST(Crane, DessineSurtoutAvecDesHuitEtDesO) {
    std::size_t visibles = 0;
    std::size_t huit_et_o = 0;
    for (const std::string& ligne : dessin(affiche_mort2)) {
        visibles += ligne.size() - compte(ligne, ' ');
        huit_et_o += compte(ligne, '8') + compte(ligne, 'o');
    }
    EXPECT_GT(2 * huit_et_o, visibles);
}

// ---------------------------------------------------------------------------------------------

// Les barreaux occupent les colonnes 14-15, 21-22, 28-29, 35-36 et 42-43.
constexpr std::size_t barreaux[] = {14, 21, 28, 35, 42};

TEST(Prison, CinqBarreauxA7ColonnesDEcart) {
    const auto lignes = dessin(affiche_prison);
    ASSERT_EQ(lignes.size(), 10U);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const std::string& ligne = lignes[i];
        // Le premier, le milieu et le dernier ne sont jamais cachés.
        for (std::size_t b : {barreaux[0], barreaux[2], barreaux[4]}) {
            EXPECT_EQ(colonne(ligne, b), '|') << ligne;
            EXPECT_EQ(colonne(ligne, b + 1), '|') << ligne;
        }
        if (i >= 6) { // les quatre dernières lignes : rien que les barreaux
            EXPECT_EQ(ligne.size(), 43U);
            for (std::size_t c = 1; c <= ligne.size(); ++c) {
                const bool barreau = std::any_of(std::begin(barreaux), std::end(barreaux), [c](std::size_t b) { return c == b || c == b + 1; });
                EXPECT_EQ(colonne(ligne, c), barreau ? '|' : ' ') << "colonne " << c << " : " << ligne;
            }
        }
    }
}

TEST(Prison, DeuxYeuxEntreLesBarreauxEtDeuxMainsQuiLesSerrent) {
    const auto lignes = dessin(affiche_prison);
    ASSERT_EQ(lignes.size(), 10U);
    // Les yeux dans les deux intervalles du milieu, les intervalles extrêmes vides.
    const std::string& haut = lignes[0];
    EXPECT_EQ(haut.substr(barreaux[1] + 1, 5), "<(.)>");
    EXPECT_EQ(haut.substr(barreaux[2] + 1, 5), "<(.)>");
    EXPECT_TRUE(que_des(haut.substr(barreaux[0] + 1, 5), ' '));
    EXPECT_TRUE(que_des(haut.substr(barreaux[3] + 1, 5), ' '));

    // Quatre lignes de doigts sur les deuxième et quatrième barreaux, qu'elles couvrent.
    std::size_t gauche = rien;
    std::size_t droite = rien;
    for (std::size_t i = 2; i < 6; ++i) {
        const std::string& ligne = lignes[i];
        gauche = ligne.find("(__D");
        droite = ligne.find("C__)");
        ASSERT_NE(gauche, rien) << ligne;
        ASSERT_NE(droite, rien) << ligne;
        for (std::size_t c : {barreaux[1], barreaux[1] + 1}) {
            EXPECT_TRUE(c - 1 >= gauche && c - 1 < gauche + 4) << ligne;
        }
        for (std::size_t c : {barreaux[3], barreaux[3] + 1}) {
            EXPECT_TRUE(c - 1 >= droite && c - 1 < droite + 4) << ligne;
        }
    }
    // Un court souligné au-dessus de chaque main, nulle part ailleurs.
    const std::string& dessus = lignes[1];
    EXPECT_EQ(compte(dessus, '_'), 2U) << dessus;
    const std::size_t trait_gauche = dessus.find('_');
    const std::size_t trait_droit = dessus.rfind('_');
    EXPECT_TRUE(trait_gauche >= gauche && trait_gauche < gauche + 4) << dessus;
    EXPECT_TRUE(trait_droit >= droite && trait_droit < droite + 4) << dessus;
}

// ---------------------------------------------------------------------------------------------

TEST(Temple, UnEpiEtDeuxToitsAuxAvantToitsRecourbes) {
    const auto lignes = dessin(affiche_temple);
    ASSERT_EQ(lignes.size(), 21U);
    EXPECT_EQ(rognee(lignes.front()), "^^");
    std::vector<std::size_t> avant_toits;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const std::string toit = rognee(lignes[i]);
        if (toit.size() > 6 && toit.substr(0, 3) == ",='" && toit.substr(toit.size() - 3) == "'=,") {
            avant_toits.push_back(i);
        }
    }
    ASSERT_EQ(avant_toits.size(), 2U);
    const std::string& haut = lignes[avant_toits[0]];
    const std::string& bas = lignes[avant_toits[1]];
    // Le toit du bas est le plus large : il touche les deux bords du dessin.
    EXPECT_EQ(bas.find_first_not_of(' '), 0U);
    EXPECT_EQ(bas.size(), 79U);
    EXPECT_GT(haut.find_first_not_of(' '), 0U);
    EXPECT_LT(haut.size(), 79U);
    for (std::size_t i : avant_toits) {
        // Le toit est garni de points, et une rangée de ^ court sous l'avant-toit.
        EXPECT_GT(compte(lignes[i], '.'), 10U);
        ASSERT_LT(i + 1, lignes.size());
        EXPECT_TRUE(que_des(rognee(lignes[i + 1]), '^')) << lignes[i + 1];
    }
    // L'étage entre les deux toits a ses piliers.
    bool piliers = false;
    for (std::size_t i = avant_toits[0] + 2; i < avant_toits[1]; ++i) {
        piliers = piliers || (compte(lignes[i], 'I') >= 2 && compte(lignes[i], '|') >= 2);
    }
    EXPECT_TRUE(piliers);
}

// ---------------------------------------------------------------------------------------------

TEST(Ville, DeuxToursUnePorteEtDeuxArbres) {
    const auto lignes = dessin(affiche_ville);
    ASSERT_EQ(lignes.size(), 13U);
    std::string tout;
    for (const std::string& ligne : lignes) {
        tout += ligne + '\n';
    }
    EXPECT_NE(lignes.front().find("_._._"), lignes.front().rfind("_._._")); // deux tours crénelées
    for (const char* fenetre : {"[-|-]", ";;;", ":::"}) {
        EXPECT_NE(tout.find(fenetre), rien) << fenetre;
    }
    // Le sol : herbe, touffes, et le seuil de la porte au milieu.
    const std::string& sol = lignes.back();
    const std::size_t seuil = sol.find("|=======|");
    ASSERT_NE(seuil, rien);
    EXPECT_EQ(sol.find("|=======|", seuil + 1), rien);
    const std::size_t herbe_a_gauche = seuil - sol.find_first_not_of(' ');
    const std::size_t herbe_a_droite = sol.size() - (seuil + 9);
    EXPECT_LE(std::max(herbe_a_gauche, herbe_a_droite) - std::min(herbe_a_gauche, herbe_a_droite), 1U);
    for (char c : {'g', '^', '~'}) {
        EXPECT_NE(sol.find(c), rien) << c;
    }
    // Un tronc de chaque côté, au bord du dessin.
    const std::string& pied = lignes[lignes.size() - 2];
    EXPECT_LT(pied.find("||"), lignes.front().find("_._._"));
    EXPECT_GT(pied.rfind("||"), lignes.front().rfind("_._._") + 5);
}

// ---------------------------------------------------------------------------------------------

TEST(Chateau, DeuxBoulesSurLesMatsEtUnCheminQuiTraverseLEau) {
    const auto lignes = dessin(affiche_chateau);
    ASSERT_EQ(lignes.size(), 29U);
    std::size_t ligne_o = rien;
    std::size_t ligne_zero = rien;
    std::size_t o = 0;
    std::size_t zero = 0;
    std::size_t boules = 0;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        boules += compte(lignes[i], 'O') + compte(lignes[i], '0');
        if (lignes[i].find('O') != rien) {
            ligne_o = i;
            o = lignes[i].find('O');
        }
        if (lignes[i].find('0') != rien) {
            ligne_zero = i;
            zero = lignes[i].find('0');
        }
    }
    ASSERT_EQ(boules, 2U);
    ASSERT_NE(ligne_o, rien);
    EXPECT_EQ(ligne_o, ligne_zero);
    EXPECT_LT(o, zero); // la lettre à gauche, le chiffre à droite
    // Des étincelles de part et d'autre de chaque boule, et un mât sous chacune.
    const std::string& boule = lignes[ligne_o];
    EXPECT_NE(boule.rfind('+', o), rien);
    EXPECT_LT(boule.find('+', o), zero);
    EXPECT_NE(boule.find('+', zero), rien);
    EXPECT_EQ(colonne(lignes[ligne_o + 1], o + 1), '|');
    EXPECT_EQ(colonne(lignes[ligne_o + 1], zero + 1), '|');

    // La porte, puis le chemin : quatre de large sous la porte, puis six, dans l'eau.
    std::size_t porte = rien;
    std::size_t ligne_porte = 0;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (lignes[i].find("|::|") != rien) {
            porte = lignes[i].find("|::|");
            ligne_porte = i;
        }
    }
    ASSERT_NE(porte, rien);
    std::vector<std::size_t> largeurs;
    for (std::size_t i = ligne_porte + 1; i < lignes.size(); ++i) {
        const std::string& eau = lignes[i];
        const std::size_t debut = eau.find('+');
        ASSERT_NE(debut, rien) << eau;
        const std::size_t fin = eau.find_last_of('+');
        EXPECT_TRUE(que_des(eau.substr(debut, fin - debut + 1), '+')) << eau;
        EXPECT_EQ(compte(eau, '~') + fin - debut + 1, eau.size() - eau.find_first_not_of(' ')) << eau;
        EXPECT_LE(debut, porte);
        EXPECT_GE(fin, porte + 3);
        largeurs.push_back(fin - debut + 1);
    }
    ASSERT_FALSE(largeurs.empty());
    EXPECT_EQ(largeurs.front(), 4U);
    EXPECT_EQ(largeurs.back(), 6U);
    EXPECT_TRUE(std::is_sorted(largeurs.begin(), largeurs.end()));
}

// ---------------------------------------------------------------------------------------------

TEST(Demon, UneAreteAuMilieuDuFrontEtDeuxYeuxEclaires) {
    const auto lignes = dessin(affiche_monstre);
    ASSERT_EQ(lignes.size(), 21U);
    // Les cornes montent jusqu'aux deux coins du haut.
    EXPECT_EQ(lignes.front().find_first_not_of(' '), 21U);
    EXPECT_EQ(lignes.front().size(), 64U);
    std::size_t reflets = 0;
    std::size_t arete = rien;
    for (const std::string& ligne : lignes) {
        reflets += compte(ligne, '*');
        if (ligne.find('!') != rien) {
            EXPECT_EQ(compte(ligne, '!'), 1U) << ligne;
            if (arete != rien) {
                EXPECT_EQ(ligne.find('!'), arete) << "l'arête n'est pas droite";
            }
            arete = ligne.find('!');
        }
    }
    EXPECT_EQ(reflets, 2U);
    EXPECT_EQ(arete, (21 + 63) / 2U); // au milieu, entre les pointes des cornes
}

TEST(Nuit, LaTenteAGaucheLesBuchesEtLaMarmiteADroite) {
    const auto lignes = dessin(affiche_nuit);
    ASSERT_EQ(lignes.size(), 11U);
    EXPECT_TRUE(que_des(rognee(lignes.front()).substr(0, 10), '^'));
    std::size_t buches = 0;
    for (const std::string& ligne : lignes) {
        for (std::size_t c = 0; c < ligne.size(); ++c) {
            if (ligne[c] == '@') {
                ++buches;
                EXPECT_GT(c, 46U) << ligne; // les bouts des bûches, à droite
            }
            if (ligne[c] == '!') {
                EXPECT_LT(c, 46U) << ligne; // le mât de la tente, à gauche
            }
        }
    }
    EXPECT_GE(buches, 3U);
    // La marmite au bout du sol, et la fumée qui monte au-dessus d'elle.
    const std::string& sol = lignes.back();
    const std::size_t marmite = sol.find('(', sol.rfind('@'));
    ASSERT_NE(marmite, rien) << sol;
    EXPECT_EQ(sol.back(), ')');
    std::size_t fumee = 0;
    for (std::size_t i = 0; i + 2 < lignes.size(); ++i) {
        const std::string& ligne = lignes[i];
        fumee += ligne.size() > marmite && ligne.find_first_of("()", marmite) != rien ? 1 : 0;
    }
    EXPECT_GE(fumee, 3U);
}

} // namespace
