// Quand la console envoie son texte : juste avant d'attendre le joueur, et pas plus souvent.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console.h"
#include "console_de_test.h"

namespace {

// Une sortie qui compte ses envois (un envoi se termine par un `flush`) et garde leur taille.
class SortieComptee : public std::stringbuf {
  public:
    std::vector<std::size_t> envois;

  protected:
    int sync() override {
        const std::size_t total = str().size();
        envois.push_back(total - deja_compte_);
        deja_compte_ = total;
        return 0;
    }

  private:
    std::size_t deja_compte_ = 0;
};

// Un joueur qui ne tape sa réponse qu'une fois la question posée : l'entrée ne dit jamais
// qu'une réponse attend, et chaque demande de caractères rend une ligne. Elle note combien
// d'envois la sortie avait reçus au moment où on lui demande la ligne.
class JoueurAuClavier : public std::streambuf {
  public:
    JoueurAuClavier(const SortieComptee& sortie, std::vector<std::string> lignes) : sortie_(sortie), lignes_(std::move(lignes)) {}
    std::vector<std::size_t> envois_vus;

  protected:
    int_type underflow() override {
        if (gptr() != egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (suivante_ >= lignes_.size()) {
            return traits_type::eof();
        }
        envois_vus.push_back(sortie_.envois.size());
        ligne_ = lignes_[suivante_++];
        setg(ligne_.data(), ligne_.data(), ligne_.data() + ligne_.size());
        return traits_type::to_int_type(*gptr());
    }

  private:
    const SortieComptee& sortie_;
    std::vector<std::string> lignes_;
    std::size_t suivante_ = 0;
    std::string ligne_;
};

// Au clavier, chaque question part à l'écran d'un seul envoi avant que le jeu attende, y
// compris la dernière, qui rencontre la fin de l'entrée.
TEST(Envoi, UnEnvoiParQuestionQuandLeJoueurAttendLaQuestion) {
    SortieComptee sortie_comptee;
    std::ostream sortie(&sortie_comptee);
    JoueurAuClavier joueur(sortie_comptee, {"1\n", "SUD\n", "abc\n", "2\n"});
    std::istream entree(&joueur);
    rediriger_console(entree, sortie);
    std::int32_t nombre = 0;
    std::string mot;
    ecrire_ligne("question 1");
    lire_nombre(nombre);
    ecrire("question 2 ");
    ecrire_ligne("en deux morceaux");
    lire_mot(mot);
    ecrire_ligne("question 3");
    lire_nombre(nombre); // illisible : la ligne est jetée, la lecture s'arrête là
    ecrire_ligne("question 4");
    lire_pause(nombre);
    ecrire_ligne("question 5");
    EXPECT_THROW(lire_nombre(nombre), FinDeSaisie);
    retablir_console();
    EXPECT_EQ(joueur.envois_vus, (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(sortie_comptee.envois.size(), 5U);
    EXPECT_EQ(sortie_comptee.str(), "question 1\nquestion 2 en deux morceaux\nquestion 3\nquestion 4\nquestion 5\n");
    EXPECT_EQ(nombre, 2);
    EXPECT_EQ(mot, "SUD");
}

// Des réponses tapées d'avance : personne n'attend, le texte reste dans le tampon et part
// d'un seul envoi à la lecture qui va attendre (ici, celle qui trouve la fin de l'entrée).
TEST(Envoi, ReponsesDejaLaLeTexteAttendLaLectureQuiAttend) {
    std::istringstream entree("1\n2\nKORVAN\n");
    SortieComptee sortie_comptee;
    std::ostream sortie(&sortie_comptee);
    rediriger_console(entree, sortie);
    std::int32_t nombre = 0;
    std::string mot;
    ecrire_ligne("question 1");
    lire_nombre(nombre);
    ecrire_ligne("question 2");
    lire_nombre(nombre);
    ecrire_ligne("le miroir");
    lire_mot(mot);
    EXPECT_TRUE(sortie_comptee.envois.empty());
    ecrire_ligne("la fin");
    EXPECT_THROW(lire_nombre(nombre), FinDeSaisie);
    EXPECT_EQ(sortie_comptee.envois.size(), 1U);
    retablir_console();
    EXPECT_EQ(sortie_comptee.str(), "question 1\nquestion 2\nle miroir\nla fin\n");
    EXPECT_EQ(mot, "KORVAN");
}

// Une longue séance tapée d'avance : le tampon part de lui-même avant de grossir sans fin, et
// jamais plus d'une fois par lecture.
TEST(Envoi, LongueSeanceDAvanceLeTamponResteBorne) {
    constexpr int questions = 1000;
    const std::string scene(1000, 'x');
    std::string reponses;
    for (int i = 0; i < questions; ++i) {
        reponses += "1\n";
    }
    std::istringstream entree(reponses);
    SortieComptee sortie_comptee;
    std::ostream sortie(&sortie_comptee);
    rediriger_console(entree, sortie);
    std::int32_t nombre = 0;
    for (int i = 0; i < questions; ++i) {
        ecrire_ligne(scene);
        lire_nombre(nombre);
    }
    retablir_console();
    EXPECT_EQ(sortie_comptee.str().size(), questions * (scene.size() + 1));
    EXPECT_GT(sortie_comptee.envois.size(), 1U);
    EXPECT_LE(sortie_comptee.envois.size(), static_cast<std::size_t>(questions));
    for (std::size_t taille : sortie_comptee.envois) {
        EXPECT_LE(taille, 100U * 1024U); // une petite part de la séance, quelle que soit sa longueur
    }
}

} // namespace
