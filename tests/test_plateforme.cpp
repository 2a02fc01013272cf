// Ce que la console dit à sa plateforme sans changer un octet : où sont les images, ce qu'attend chaque lecture.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "console.h"
#include "console_de_test.h"
#include "outils.h"

namespace {

// Le nom qu'une image donne à ses marques : celui de sa fonction, sans « affiche_ ».
std::string nom_de_l_image(std::string_view fonction) {
    return std::string(fonction.substr(fonction.find('_') + 1));
}

TEST(Marques, ChaqueImageSeMarqueDeSonPremierASonDernierOctet) {
    for (const Nomme& image : toutes_les_images()) {
        SCOPED_TRACE(std::string(image.nom));
        const std::string sortie = sortie_de(image.fonction);
        const std::vector<MarqueVue>& marques = marques_vues();
        ASSERT_EQ(marques.size(), 2U);
        EXPECT_EQ(marques[0].marque, Marque::debut);
        EXPECT_EQ(marques[0].position, 0U);
        EXPECT_EQ(marques[0].image, nom_de_l_image(image.nom));
        EXPECT_EQ(marques[1].marque, Marque::fin);
        EXPECT_EQ(marques[1].position, sortie.size());
        EXPECT_EQ(marques[1].image, nom_de_l_image(image.nom));
    }
}

// Dans chaque scène, les marques vont par paires, et chaque paire entoure exactement les octets
// de l'image qu'elle nomme, même quand la scène s'arrête au milieu pour une pause.
TEST(Marques, DansLesScenesChaquePaireEntoureSonImage) {
    int images_vues = 0;
    for (const Nomme& scene : toutes_les_scenes()) {
        SCOPED_TRACE(std::string(scene.nom));
        const std::string sortie = sortie_de(scene.fonction, "1\n1\n1\n");
        const std::vector<MarqueVue> marques = marques_vues();
        ASSERT_EQ(marques.size() % 2, 0U);
        for (std::size_t i = 0; i < marques.size(); i += 2) {
            const MarqueVue& debut = marques[i];
            const MarqueVue& fin = marques[i + 1];
            EXPECT_EQ(debut.marque, Marque::debut);
            EXPECT_EQ(fin.marque, Marque::fin);
            ASSERT_EQ(debut.image, fin.image);
            const Fonction image = trouver("affiche_" + debut.image);
            ASSERT_NE(image, nullptr) << debut.image;
            ASSERT_LE(fin.position, sortie.size());
            EXPECT_EQ(sortie.substr(debut.position, fin.position - debut.position), sortie_de(image));
            ++images_vues;
        }
    }
    EXPECT_GT(images_vues, 0);
}

// Les marques partent avec leurs octets : une sortie perdue efface les unes avec les autres, et
// la plateforme suivante ne reçoit que les marques de ce qu'elle écrit.
TEST(Marques, UneSortiePerdueLesEmporteAvecSesOctets) {
    std::istringstream entree;
    std::ostream perdue(nullptr); // sans tampon : chaque écriture échoue
    rediriger_console(entree, perdue);
    for (int envoi = 0; envoi < 3; ++envoi) {
        debut_image("perdue");
        ecrire("octets perdus\n");
        fin_image("perdue");
        vider_sortie();
    }
    std::ostringstream sortie;
    rediriger_console(entree, sortie);
    ecrire("avant ");
    debut_image("gardee");
    ecrire("image");
    fin_image("gardee");
    vider_sortie();
    const std::vector<MarqueVue> marques = marques_vues();
    retablir_console();
    EXPECT_EQ(sortie.str(), "avant image");
    ASSERT_EQ(marques.size(), 2U);
    EXPECT_EQ(marques[0].image, "gardee");
    EXPECT_EQ(marques[0].position, 6U);
    EXPECT_EQ(marques[1].position, 11U);
}

// Des images écrites sans lecture, plus qu'un envoi ne porte de marques : la console envoie plus
// tôt, jamais entre le début et la fin d'une image, et chaque marque reste sur ses octets.
TEST(Marques, UnEnvoiPleinNeCoupePasUneImage) {
    const Nomme& image = toutes_les_images().front();
    const std::string octets = sortie_de(image.fonction);
    std::istringstream entree;
    std::ostringstream flux;
    rediriger_console(entree, flux);
    const std::size_t nombre = marques_par_envoi * 3 / 2 + 1;
    for (std::size_t i = 0; i < nombre; ++i) {
        ecrire("-");
        image.fonction();
    }
    retablir_console();
    const std::string sortie = flux.str();
    const std::vector<MarqueVue>& marques = marques_vues();
    ASSERT_EQ(marques.size(), 2 * nombre);
    EXPECT_GT(marques.back().envoi, 0U);
    for (std::size_t i = 0; i < marques.size(); i += 2) {
        SCOPED_TRACE(i);
        EXPECT_EQ(marques[i].marque, Marque::debut);
        EXPECT_EQ(marques[i + 1].marque, Marque::fin);
        EXPECT_EQ(marques[i].envoi, marques[i + 1].envoi);
        EXPECT_EQ(marques[i].position, i / 2 * (octets.size() + 1) + 1);
        EXPECT_EQ(sortie.substr(marques[i].position, marques[i + 1].position - marques[i].position), octets);
    }
}

// Chaque demande d'octets dit ce que la lecture attend, y compris celles qui, au milieu d'une
// réponse, attendent sa suite.
TEST(Attentes, ChaqueLectureDitCeQuElleAttend) {
    struct Cas {
        const char* nom;
        void (*lecture)();
        std::string entree;
        Attente attendue;
    };
    static std::int32_t nombre = 0;
    static std::string mot;
    const std::vector<Cas> cas_de_lecture{
        {"nombre", [] { lire_nombre(nombre); }, "\n\n12\n", Attente::nombre},
        {"nombre_illisible", [] { lire_nombre(nombre); }, "abc\n", Attente::nombre},
        {"mot", [] { lire_mot(mot); }, "  SUD\n", Attente::mot},
        {"pause", [] { lire_pause(nombre); }, "x\n", Attente::pause},
    };
    for (const Cas& cas : cas_de_lecture) {
        SCOPED_TRACE(cas.nom);
        std::istringstream entree(cas.entree);
        std::ostringstream sortie;
        rediriger_console(entree, sortie);
        cas.lecture();
        const std::vector<Attente> attentes = attentes_vues();
        retablir_console();
        ASSERT_FALSE(attentes.empty());
        for (Attente attente : attentes) {
            EXPECT_EQ(attente, cas.attendue);
        }
    }
}

} // namespace
