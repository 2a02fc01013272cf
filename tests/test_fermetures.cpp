// Les lignes de fin de chaque scène qui pose une question, octet pour octet, et les pauses des scènes.
#include <gtest/gtest.h>

#include <string>

#include "catalogue.h"
#include "outils.h"
#include "textes.h"
#include "variables.h"

namespace {

// One row of the closing-lines table: the scene to run and the exact bytes its output must end
// with. GoogleTest runs the test once per row and puts `nom` in the test name, so each `nom` must
// be unique and hold just letters, digits and underscores.
struct CasFermeture {
    const char* nom;
    Fonction scene;
    // Compared as a suffix, so whatever comes before it goes unchecked: a shorter string weakens
    // the test, and an empty one would match any output.
    std::string fin; // ce que la scène écrit en dernier
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failing case would be shown as raw bytes instead of the scene's name.
void PrintTo(const CasFermeture& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Fermeture : public testing::TestWithParam<CasFermeture> {};

TEST_P(Fermeture, LaSceneFinitParSesLignesDeFin) {
    const CasFermeture& cas = GetParam();
    // Two answers cover the greediest scene of the table, `afficher3`, which stops at two pauses.
    const std::string sortie = sortie_de(cas.scene, "1\n1\n");
    // This has to be fatal and come before the subtraction: with an output shorter than `fin`, the
    // unsigned difference would wrap round and `substr` would throw.
    ASSERT_GE(sortie.size(), cas.fin.size());
    EXPECT_EQ(sortie.substr(sortie.size() - cas.fin.size()), cas.fin);
}

// A newline is added after each argument, so one that already ends in a newline gives a blank
// line: "a\n" and "b\n" become "a\n\nb\n\n". The second option of `afficher1` has no newline of
// its own, hence no blank line after it.
std::string options(const std::string& un, const std::string& deux) {
    return un + "\n" + deux + "\n";
}

// Scenes with two numbered options go through `options`; those that ask for a word or a direction
// give their last bytes directly, newlines and trailing spaces included.
INSTANTIATE_TEST_SUITE_P(
    Textes, Fermeture,
    testing::Values(CasFermeture{"afficher_intro", afficher_intro, options("\t 1. Vous vous presentez aux portes de la ville.\n", "\t 2. Vous continuez votre chemin.\n")},
                    CasFermeture{"afficher1", afficher1,
                                 options("\t1. Vous reiterez votre demande et le gratifiez d'un sourire ravageur. Peut-etre "
                                         "n'avez-vous pas ete suffisamment poli la premier fois!\n",
                                         "\t2. Vous reiterez votre demande en agitant une bourse pleine d'or devant le nez de "
                                         "l'aubergiste.")},
                    CasFermeture{"afficher1_1", afficher1_1,
                                 options("\t1. Vous donnez une chance au gamin et lui montrez une belle piece d'or pour "
                                         "l'inciter a parler.\n",
                                         "\t2. Vous chassez le gamin et decidez de vous debrouiller seul.\n")},
                    CasFermeture{"afficher1_2", afficher1_2,
                                 options("\t1. Vous donnez une chance au gamin et lui montrez une belle piece d'or pour "
                                         "l'inciter a parler.\n",
                                         "\t2. Vous chassez le gamin et decidez de vous debrouiller seul.\n")},
                    CasFermeture{"afficher1_3", afficher1_3, options("\t1. Vous decidez d'affronter la bande de lascars.\n", "\t2. Vous decidez de tenter une approche diplomatique.\n")},
                    CasFermeture{"afficher1_3_2_partie2", afficher1_3_2_partie2, options("\t1. Vous restez en position.\n", "\t2. Vous passez a l'offensive.\n")},
                    CasFermeture{"afficher1_3_3", afficher1_3_3,
                                 options("\t1. Vous decidez de mettre tous les moyens en oeuvre pour vous insinuer parmi ces "
                                         "etranges hommes et penetrer en douce dans le temple.\n",
                                         "\t2. Vous foncez vers l'entree du temple afin de forcer le passage.\n")},
                    CasFermeture{"afficher1_3_5", afficher1_3_5,
                                 options("\t1. Vous decidez d'affronter le demon et ses deux sbires a la force de votre epee.\n", "\t2. Vous decidez de tenter d'activer le miroir magique.\n")},
                    CasFermeture{"afficher1_4", afficher1_4,
                                 options("\t1. Vous decidez de resister a l'arrestation et de chercher le chef par vous-meme.\n",
                                         "\t2. Vous decidez de ne pas resister a l'arrestation et de rencontrer le chef de la "
                                         "nouvelle garde en tant que prisonnier.\n")},
                    CasFermeture{"afficher2", afficher2, options("\t1. Vous empoignez votre epee pret a en decoudre.\n", "\t2. Vous prenez la fuite.\n")},
                    CasFermeture{"afficher2_1", afficher2_1, "Tapez une direction (en majuscules)\n"}, CasFermeture{"afficher2_1_sud", afficher2_1_sud, "Tapez une direction \n"},
                    CasFermeture{"afficher2_1_est", afficher2_1_est, "Tapez une direction \n"}, CasFermeture{"afficher2_1_ouest", afficher2_1_ouest, "Tapez une direction \n"},
                    CasFermeture{"afficher2_3", afficher2_3,
                                 options("\t1. Vous decidez de tenter d'arreter le chariot pour questionner ses occupants.\n", "\t2. Vous decidez d'ignorer le chariot.\n")},
                    CasFermeture{"afficher2_4", afficher2_4,
                                 options("\t1. Vous ignorez l'avertissement de l'homme a la charrette et decidez de vous rendre "
                                         "immediatement dans Brise-Ecume.\n",
                                         "\t2. Vous decidez de prendre en compte l'avertissement du conducteur de la charrette "
                                         "et attendez la nuit.\n")},
                    CasFermeture{"afficher3", afficher3,
                                 options("\t1. Vous tentez d'affronter directement le demon et les quatre sbires avec le "
                                         "poignard.\n",
                                         "\t2. Vous tentez votre chance avec le miroir.\n")},
                    CasFermeture{"afficher4", afficher4,
                                 "\nSi vous connaissez le mot magique pour activer le portail entrez le ici (en "
                                 "majuscules):\t\n\n"}),
    [](const testing::TestParamInfo<CasFermeture>& info) { return std::string(info.param.nom); });

// Les trois scènes qui s'arrêtent en chemin lisent leurs pauses dans `continuer` ; `choix` ne bouge pas,
// et toute réponse, même illisible, fait continuer la scène jusqu'au bout.
struct CasPause {
    const char* nom;
    Fonction scene;
    // How many answers the test feeds before its "suite" line. If the count is too low the scene
    // eats that line, if too high answers are left over, and either way the check on `reste`
    // fails.
    int pauses;
    std::string invite; // l'invite de la dernière pause
};

void PrintTo(const CasPause& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class PauseDansLaScene : public testing::TestWithParam<CasPause> {};

TEST_P(PauseDansLaScene, TouteReponseFaitContinuer) {
    const CasPause& cas = GetParam();
    const std::string reference = sortie_de(cas.scene, "1\n1\n");
    // The loop variable is a `std::string`, not a `const char*`, so that `+` joins text and `==`
    // compares contents rather than addresses.
    for (const std::string reponse : {"1", "2", "0", "42", "lettres"}) {
        // Both globals outlive a call, so they are set again for each answer. Neither 5 nor -3 is
        // among the answers, so a stray write to `choix`, or a missing one to `continuer`, shows
        // up.
        choix = 5;
        continuer = -3;
        std::string entree;
        for (int i = 0; i < cas.pauses; ++i) {
            entree += reponse + "\n";
        }
        // The extra line shows where reading stopped. With two pauses and "42" the input is
        // "42\n42\nsuite\n": the second read skips the first newline, and "\nsuite\n" remains.
        const Capture capture = capturer(cas.scene, entree + "suite\n");
        EXPECT_EQ(capture.sortie, reference) << reponse;
        // un nombre laisse son saut de ligne ; une réponse illisible est jetée avec le sien
        EXPECT_EQ(capture.reste, reponse == "lettres" ? "suite\n" : "\nsuite\n") << reponse;
        // Guards against a scene that asks for more lines than it was given and is cut short by
        // the end of input.
        EXPECT_FALSE(capture.fin_de_saisie);
        EXPECT_EQ(choix, 5);
        // An unreadable answer must leave the old -3 in place. The condition also keeps
        // `std::stoi` away from "lettres", on which it would throw.
        EXPECT_EQ(continuer, reponse == "lettres" ? -3 : std::stoi(reponse));
    }
    // The added newline makes the match exact at the end: "continuer" followed by a newline is not
    // found in "continuer.\n", so the two spellings of the prompt stay distinct.
    EXPECT_NE(reference.find(cas.invite + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Textes, PauseDansLaScene,
                         testing::Values(CasPause{"afficher3", afficher3, 2, "Tapez 1 pour continuer."}, CasPause{"afficher4_1", afficher4_1, 1, "Tapez 1 pour continuer"},
                                         CasPause{"afficher4_1_sans_phrase", afficher4_1_sans_phrase, 1, "Tapez 1 pour continuer."}),
                         [](const testing::TestParamInfo<CasPause>& info) { return std::string(info.param.nom); });

// Aucune scène ne lit l'entrée hormis les trois qui s'arrêtent, et chacune écrit toujours la même chose.
TEST(Textes, LesScenesSansPauseNeLisentRienEtSeRepetent) {
    // Counts the scenes really checked, since a loop over an empty or shortened catalogue would
    // otherwise pass without testing anything.
    int verifiees = 0;
    for (const Nomme& scene : toutes_les_scenes()) {
        // Scenes are recognised by their function, not by their name, so renaming a catalogue
        // entry does not change what is skipped.
        if (scene.fonction == afficher3 || scene.fonction == afficher4_1 || scene.fonction == afficher4_1_sans_phrase) {
            continue; // les trois qui s'arrêtent en chemin, vues plus haut
        }
        // The "9" is bait: a scene that read anything would take some of it and `reste` would
        // differ. The second run gets the same input, so a difference in output can only come from
        // state kept between calls.
        const Capture premiere = capturer(scene.fonction, "9\n");
        const Capture seconde = capturer(scene.fonction, "9\n");
        EXPECT_EQ(premiere.reste, "9\n") << scene.nom;
        EXPECT_EQ(premiere.sortie, seconde.sortie) << scene.nom;
        ++verifiees;
    }
    // Must be updated whenever a scene without a pause joins or leaves the catalogue. A new scene
    // that pauses belongs in the skip condition above and in the `CasPause` table.
    EXPECT_EQ(verifiees, 31);
}

} // namespace
