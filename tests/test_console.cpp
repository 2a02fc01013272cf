// Les lectures de réponses et les trois façons d'écrire, jouées sur des flux de test.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console.h"
#include "console_de_test.h"

namespace {

// Une lecture isolée : ce qu'elle stocke, ce qu'elle laisse, et si elle a vu la fin de l'entrée.
struct Resultat {
    std::int32_t valeur;
    std::string reste;
    bool fin_de_saisie;
};

// What a read left behind is deduced from the stream position, so a read that took one character
// too many shows up as a shorter remainder.
std::string reste_de(std::istringstream& flux, const std::string& entree) {
    // Once the end flag is set, tellg() returns -1, which as an unsigned index would make substr
    // throw; at the end nothing is left anyway.
    if (flux.eof()) {
        return {};
    }
    return entree.substr(static_cast<std::size_t>(flux.tellg()));
}

// Runs one lire_nombre on a fresh stream and packs the three observable effects together, so that
// each row of the table can be compared field by field.
Resultat lire_un_nombre(const std::string& entree, std::int32_t depart) {
    std::istringstream flux(entree);
    std::ostringstream sortie;
    rediriger_console(flux, sortie);
    // The starting value goes into the very variable the read receives: if it comes back intact,
    // nothing was stored.
    Resultat resultat{depart, {}, false};
    try {
        lire_nombre(resultat.valeur);
    } catch (const FinDeSaisie&) {
        resultat.fin_de_saisie = true;
    }
    // The console must let go of these streams before the function returns, since both are locals;
    // the position in flux can still be read afterwards.
    retablir_console();
    resultat.reste = reste_de(flux, entree);
    return resultat;
}

struct CasNombre {
    const char* nom;
    std::string entree;
    std::int32_t attendu; // 7, la valeur de départ, quand la réponse est illisible
    std::string reste;
    bool fin_de_saisie;
};

// GoogleTest finds this overload through the namespace of the type, so it must stay beside
// CasNombre; a failure then shows the name of the case instead of its raw bytes.
void PrintTo(const CasNombre& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class LectureNombre : public testing::TestWithParam<CasNombre> {};

// The starting value 7 is expected back both after an unreadable answer and after the end of
// input; only the flag tells the two apart.
TEST_P(LectureNombre, StockeEtLaisseLeReste) {
    const CasNombre& cas = GetParam();
    const Resultat resultat = lire_un_nombre(cas.entree, 7);
    EXPECT_EQ(resultat.valeur, cas.attendu);
    EXPECT_EQ(resultat.reste, cas.reste);
    EXPECT_EQ(resultat.fin_de_saisie, cas.fin_de_saisie);
}

// Unreadable text drops its whole line: "+ 5\n2\n" keeps 7 and leaves "2\n". Digits followed by
// something else stop there: "1.5\n" gives 1 and leaves ".5\n". Values out of range stick to the
// nearest bound: 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, but 2147483647 is
// expected. The end of input is reported only when nothing but blanks came before it, so "+" and
// "abc" do not report it. The names given by the lambda must stay unique within the suite.
INSTANTIATE_TEST_SUITE_P(Console, LectureNombre,
                         testing::Values(CasNombre{"un", "1\n", 1, "\n", false}, CasNombre{"plus_un", "+1\n", 1, "\n", false}, CasNombre{"zero_un", "01\n", 1, "\n", false},
                                         CasNombre{"blancs_et_lignes_vides_avant", " \t\n\n   1\n", 1, "\n", false}, CasNombre{"moins_un", "-1\n", -1, "\n", false},
                                         CasNombre{"lettres_jetees_jusqu_a_la_ligne", "abc def\n2\n", 7, "2\n", false}, CasNombre{"point_seul", ".\n2\n", 7, "2\n", false},
                                         CasNombre{"signe_seul", "+\n2\n", 7, "2\n", false}, CasNombre{"signe_puis_lettre", "-x\n", 7, "", false},
                                         CasNombre{"signe_puis_blanc", "+ 5\n2\n", 7, "2\n", false}, CasNombre{"signe_puis_fin", "+", 7, "", false},
                                         CasNombre{"lettres_sans_fin_de_ligne", "abc", 7, "", false}, CasNombre{"chiffre_puis_lettres", "1abc\n", 1, "abc\n", false},
                                         CasNombre{"chiffre_puis_point", "1.5\n", 1, ".5\n", false}, CasNombre{"deux_reponses", "2 1\n", 2, " 1\n", false},
                                         CasNombre{"borne_haute", "2147483647\n", 2147483647, "\n", false}, CasNombre{"borne_basse", "-2147483648\n", -2147483647 - 1, "\n", false},
                                         CasNombre{"juste_au_dela", "2147483648\n", 2147483647, "\n", false}, CasNombre{"sans_tour_vers_un", "4294967297\n", 2147483647, "\n", false},
                                         CasNombre{"sans_tour_vers_deux", "4294967298\n", 2147483647, "\n", false}, CasNombre{"tres_negatif", "-99999999999\n", -2147483647 - 1, "\n", false},
                                         CasNombre{"cent_chiffres", std::string(100, '9') + "\n", 2147483647, "\n", false}, CasNombre{"fin_de_ligne_windows", "\r\n\r\n2\r\n", 2, "\r\n", false},
                                         CasNombre{"fin_sans_saut_de_ligne", "2", 2, "", false}, CasNombre{"entree_vide", "", 7, "", true}, CasNombre{"que_des_blancs", " \n\t\r\n\v\f", 7, "", true}),
                         [](const testing::TestParamInfo<CasNombre>& info) { return std::string(info.param.nom); });

struct CasMot {
    const char* nom;
    std::string entree;
    std::string attendu;
    std::string reste;
    bool fin_de_saisie;
};

void PrintTo(const CasMot& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class LectureMot : public testing::TestWithParam<CasMot> {};

// The word starts as "avant", a value that reappears in the table for the inputs where no word is
// found and FinDeSaisie is thrown.
TEST_P(LectureMot, StockeLeMotEtLaisseLeReste) {
    const CasMot& cas = GetParam();
    std::istringstream flux(cas.entree);
    std::ostringstream sortie;
    rediriger_console(flux, sortie);
    std::string mot = "avant";
    bool fin_de_saisie = false;
    try {
        lire_mot(mot);
    } catch (const FinDeSaisie&) {
        fin_de_saisie = true;
    }
    retablir_console();
    EXPECT_EQ(mot, cas.attendu);
    EXPECT_EQ(reste_de(flux, cas.entree), cas.reste);
    EXPECT_EQ(fin_de_saisie, cas.fin_de_saisie);
}

// A word ends at a blank, carriage return included, and that blank stays in the input. At most
// 4096 bytes are kept, yet the word is consumed to its end: of KORVAN followed by 100000 N, 6 +
// 4090 bytes are stored and " SUD\n" remains. Without that, the tail of the word would pass for
// the next answer.
INSTANTIATE_TEST_SUITE_P(Console, LectureMot,
                         testing::Values(CasMot{"blancs_et_lignes_vides_avant", "  \n\n\tSUD\n", "SUD", "\n", false}, CasMot{"deux_mots", "SUD EST\n", "SUD", " EST\n", false},
                                         CasMot{"cinquante_lettres", std::string(50, 'K') + "\n", std::string(50, 'K'), "\n", false}, CasMot{"minuscules_gardees", "korvan\n", "korvan", "\n", false},
                                         CasMot{"fin_sans_saut_de_ligne", "OUEST", "OUEST", "", false}, CasMot{"fin_de_ligne_windows", "KORVAN\r\n", "KORVAN", "\r\n", false},
                                         CasMot{"octets_quelconques", "\x01\xFF\x7F\n", "\x01\xFF\x7F", "\n", false}, CasMot{"entree_vide", "", "avant", "", true},
                                         CasMot{"quatre_kilo_octets_gardes_entiers", std::string(4096, 'K') + "\n", std::string(4096, 'K'), "\n", false},
                                         CasMot{"mot_demesure_lu_jusqu_au_bout_garde_par_son_debut", "KORVAN" + std::string(100000, 'N') + " SUD\n", "KORVAN" + std::string(4090, 'N'), " SUD\n",
                                                false},
                                         CasMot{"que_des_blancs", "\n \t\r\n", "avant", "", true}),
                         [](const testing::TestParamInfo<CasMot>& info) { return std::string(info.param.nom); });

// Plusieurs lectures sur la même entrée : ce qu'une lecture laisse, la suivante le prend.
TEST(Console, LecturesSuccessives) {
    // The first line feeds two reads: 1 is taken, then ".5" is refused and dropped with its line,
    // which lets the third read find 3.
    std::istringstream flux("1.5\n3\n2 1\n1SUD\n");
    std::ostringstream sortie;
    rediriger_console(flux, sortie);
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::string mot;
    lire_nombre(a);
    EXPECT_EQ(a, 1);
    lire_nombre(a); // le point est illisible : la valeur reste et la ligne est jetée
    EXPECT_EQ(a, 1);
    lire_nombre(a);
    EXPECT_EQ(a, 3);
    lire_nombre(a);
    // The second answer of the same line is still waiting, so this read gets 1 without needing a
    // new line.
    lire_nombre(b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    lire_nombre(a);
    // In "1SUD" the number stops at the S without consuming it, so the word is read whole.
    lire_mot(mot);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(mot, "SUD");
    // Only the last line break remains, which is a blank: the read meets the end and must leave b
    // at 1.
    EXPECT_THROW(lire_pause(b), FinDeSaisie);
    EXPECT_EQ(b, 1);
    retablir_console();
}

// Une entrée comme un terminal : chaque morceau arrive à son tour, et un morceau vide est un
// Ctrl+D, qui signale une fois la fin de l'entrée sans la fermer pour de bon.
class EntreeTerminal : public std::streambuf {
  public:
    explicit EntreeTerminal(std::vector<std::string> morceaux) : morceaux_(std::move(morceaux)) {}

  protected:
    // The stream calls this when its current piece is used up. An empty piece is consumed like the
    // others, so the end it signals is passing: asking again yields the next piece.
    int_type underflow() override {
        if (suivant_ >= morceaux_.size()) {
            return traits_type::eof();
        }
        // A reference is needed here: setg keeps pointers into these characters, which must live
        // on in morceaux_ after the return.
        std::string& morceau = morceaux_[suivant_++];
        if (morceau.empty()) {
            return traits_type::eof();
        }
        setg(morceau.data(), morceau.data(), morceau.data() + morceau.size());
        // The conversion keeps a 0xFF byte from being mistaken for the end-of-input value.
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::vector<std::string> morceaux_;
    std::size_t suivant_ = 0;
};

// La fin de l'entrée, une fois vue, le reste : ce qui est tapé après un Ctrl+D n'est plus lu,
// quelle que soit la lecture qui l'a rencontrée.
TEST(Console, LaFinDeLEntreeResteVue) {
    struct Cas {
        const char* nom;
        std::vector<std::string> morceaux;
        bool mot; // la première lecture est une lecture de mot
    };
    // In the first two cases the end marker closes the answer itself; in the third, the answer
    // ends at its line break and the marker is met by the following read.
    for (const Cas& cas : {Cas{"nombre_clos_par_ctrl_d", {"1", "", "2\n"}, false}, Cas{"mot_clos_par_ctrl_d", {"SUD", "", "EST\n"}, true}, Cas{"ctrl_d_apres_la_ligne", {"1\n", "", "2\n"}, false}}) {
        SCOPED_TRACE(cas.nom);
        EntreeTerminal terminal(cas.morceaux);
        std::istream flux(&terminal);
        std::ostringstream sortie;
        rediriger_console(flux, sortie);
        std::int32_t nombre = 0;
        std::string mot;
        if (cas.mot) {
            lire_mot(mot);
            EXPECT_EQ(mot, "SUD");
        } else {
            lire_nombre(nombre);
            EXPECT_EQ(nombre, 1);
        }
        // Another answer is ready behind the marker: a console that asked the stream again would
        // read it instead of throwing. The three kinds of read are tried in turn because they must
        // share the same memory of the end.
        EXPECT_THROW(lire_nombre(nombre), FinDeSaisie);
        EXPECT_THROW(lire_mot(mot), FinDeSaisie);
        EXPECT_THROW(lire_pause(nombre), FinDeSaisie);
        // Reads that throw leave the variable alone: 0 if the first read was a word, 1 if it was a
        // number.
        EXPECT_EQ(nombre, cas.mot ? 0 : 1);
        retablir_console();
    }
}

// Un nouveau flux est une nouvelle entrée : la fin vue sur le précédent ne compte plus.
TEST(Console, UnNouveauFluxSeLitDeNouveau) {
    std::istringstream vide;
    std::istringstream reponse("2\n");
    std::ostringstream sortie;
    std::int32_t nombre = 0;
    rediriger_console(vide, sortie);
    EXPECT_THROW(lire_nombre(nombre), FinDeSaisie);
    // There is no retablir_console in between: the redirection alone must erase the memory of the
    // end.
    rediriger_console(reponse, sortie);
    lire_nombre(nombre);
    retablir_console();
    EXPECT_EQ(nombre, 2);
}

// Une entrée qui note ce que la sortie contenait au moment où on lui demande un caractère.
class EntreeTemoin : public std::streambuf {
  public:
    // The output is held by reference so that its content can be looked at during the read; it
    // must therefore outlive this object, hence its earlier declaration in the test.
    EntreeTemoin(const std::ostringstream& sortie, std::string texte) : sortie_(sortie), texte_(std::move(texte)) {}
    std::string vu_a_la_lecture;

  protected:
    int_type underflow() override {
        // The snapshot is taken at the first request and then kept, provided the output already
        // held some text.
        if (vu_a_la_lecture.empty()) {
            vu_a_la_lecture = sortie_.str();
        }
        if (position_ >= texte_.size()) {
            return traits_type::eof();
        }
        // Characters are handed over one at a time, so no request hides behind a larger block.
        setg(&texte_[position_], &texte_[position_], &texte_[position_] + 1);
        ++position_;
        return traits_type::to_int_type(*gptr());
    }

  private:
    const std::ostringstream& sortie_;
    std::string texte_;
    std::size_t position_ = 0;
};

TEST(Console, ToutEstAfficheAvantQueLaLectureAttende) {
    std::ostringstream sortie;
    EntreeTemoin temoin(sortie, "2\n");
    std::istream flux(&temoin);
    rediriger_console(flux, sortie);
    ecrire("\t1. Oui.\n\t");
    ecrire_ligne("suite");
    EXPECT_EQ(sortie.str(), ""); // rien ne part ligne par ligne
    std::int32_t valeur = 0;
    lire_nombre(valeur);
    retablir_console();
    // The half line left by ecrire counts too: the player must see the whole question before the
    // read starts to wait.
    EXPECT_EQ(temoin.vu_a_la_lecture, "\t1. Oui.\n\tsuite\n");
    EXPECT_EQ(valeur, 2);
}

// The first two calls each give two line breaks, one from the text and one added, hence four in a
// row. The percent signs come out as they are, since the text is not a format string.
TEST(Console, LesTroisFaconsDEcrire) {
    std::istringstream flux;
    std::ostringstream sortie;
    rediriger_console(flux, sortie);
    ecrire_ligne("Une ligne\n"); // suivie d'exactement une ligne vide
    ecrire_ligne("\n");          // deux sauts de ligne
    ecrire("100% sans fin de ligne ");
    ecrire("%s%d");
    saut_de_ligne();
    // Writes are held back until a flush or a read, so the output must be flushed before it is
    // compared.
    vider_sortie();
    retablir_console();
    EXPECT_EQ(sortie.str(), "Une ligne\n\n\n\n100% sans fin de ligne %s%d\n");
}

TEST(Console, OctetsEcritsSansConversion) {
    std::istringstream flux;
    std::ostringstream sortie;
    rediriger_console(flux, sortie);
    // The literal is cut after \xE7 because a hexadecimal escape swallows every hexadecimal digit
    // that follows, and the "a" of "ant" is one.
    ecrire_ligne("for\xE7"
                 "ant\xA0!\x9C\xA7");
    vider_sortie();
    retablir_console();
    EXPECT_EQ(sortie.str(), "for\xE7"
                            "ant\xA0!\x9C\xA7\n");
}

// La console n'écrit au début que ce que sa plateforme lui rend (ici rien : celle des tests n'est
// jamais un terminal). Savoir si la sortie est un terminal revient à la plateforme : sous un vrai
// pseudo-terminal, c'est terminal.demande_de_taille (tests/terminal_pty.py) qui le vérifie.
TEST(Console, PreparerNEcritQueLaDemandeDeLaPlateforme) {
    std::istringstream flux;
    std::ostringstream sortie;
    rediriger_console(flux, sortie);
    preparer_console();
    vider_sortie();
    retablir_console();
    EXPECT_EQ(sortie.str(), "");
}

} // namespace
