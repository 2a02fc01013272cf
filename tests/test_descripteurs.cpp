// La console sur ses vrais descripteurs, interrompue sans cesse par un signal dont le gestionnaire revient.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

#include "console.h"

namespace {

std::atomic<int> signaux_recus{0};

extern "C" void compter_le_signal(int /*signal*/) {
    signaux_recus.fetch_add(1, std::memory_order_relaxed);
}

// Un signal toutes les demi-millisecondes, sans SA_RESTART : chaque appel au système qui attend
// alors revient avec EINTR, ou après une partie seulement de son travail.
class SignalRepete {
  public:
    SignalRepete() {
        struct sigaction action {};
        action.sa_handler = compter_le_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(SIGALRM, &action, &avant_);
        const itimerval minuterie{{0, 500}, {0, 500}};
        setitimer(ITIMER_REAL, &minuterie, nullptr);
    }
    ~SignalRepete() {
        const itimerval arret{};
        setitimer(ITIMER_REAL, &arret, nullptr);
        sigaction(SIGALRM, &avant_, nullptr);
    }
    SignalRepete(const SignalRepete&) = delete;
    SignalRepete& operator=(const SignalRepete&) = delete;

  private:
    struct sigaction avant_ {};
};

// Un tube à la place d'un descripteur standard, le temps du test ; non bloquant du côté du jeu
// s'il le faut, comme le laisserait le programme qui l'a lancé.
class TubeALaPlace {
  public:
    TubeALaPlace(int descripteur, bool non_bloquant) : descripteur_(descripteur), ancien_(dup(descripteur)) {
        int bouts[2];
        EXPECT_EQ(pipe(bouts), 0);
        // L'entrée standard lit le bout de lecture ; la sortie standard écrit dans l'autre.
        const int cote_du_jeu = descripteur == STDIN_FILENO ? 0 : 1;
        dup2(bouts[cote_du_jeu], descripteur);
        close(bouts[cote_du_jeu]);
        autre_bout = bouts[1 - cote_du_jeu];
        if (non_bloquant) {
            fcntl(descripteur, F_SETFL, fcntl(descripteur, F_GETFL) | O_NONBLOCK);
        }
    }
    ~TubeALaPlace() {
        retablir();
    }
    TubeALaPlace(const TubeALaPlace&) = delete;
    TubeALaPlace& operator=(const TubeALaPlace&) = delete;

    // Rend le descripteur d'origine : le bout du jeu est alors fermé.
    void retablir() {
        if (ancien_ >= 0) {
            dup2(ancien_, descripteur_);
            close(ancien_);
            ancien_ = -1;
        }
    }

    int autre_bout;

  private:
    int descripteur_;
    int ancien_;
};

// Une séance sur des tubes, interrompue sans cesse par le signal ; rend les écarts constatés, en
// clair, ou rien si tout est arrivé.
std::string seance_sous_les_signaux(bool non_bloquants) {
    constexpr int questions = 40;
    // Une scène sur deux est plus longue que ce que contient un tube : l'écriture attend l'écran ;
    // après les autres, c'est la lecture qui attend le joueur.
    const std::string longue(200 * 1024, 'x');
    const std::string courte = "x";
    initialiser_console();
    TubeALaPlace entree(STDIN_FILENO, non_bloquants);
    TubeALaPlace sortie(STDOUT_FILENO, non_bloquants);
    std::string recu;
    std::vector<std::int32_t> lus;
    bool fin_de_saisie = false;
    // Le joueur et l'écran ne reçoivent pas le signal : il ne tombe que sur le jeu.
    sigset_t alarme;
    sigset_t avant;
    sigemptyset(&alarme);
    sigaddset(&alarme, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarme, &avant);
    std::thread joueur([&entree] {
        for (int i = 0; i < questions; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::string reponse = std::to_string(i) + "\n";
            if (write(entree.autre_bout, reponse.data(), reponse.size()) != static_cast<ssize_t>(reponse.size())) {
                break;
            }
        }
        close(entree.autre_bout);
    });
    std::thread ecran([&sortie, &recu] {
        char bloc[4096];
        for (;;) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            const ssize_t lus_ici = read(sortie.autre_bout, bloc, sizeof bloc);
            if (lus_ici <= 0) {
                break;
            }
            recu.append(bloc, static_cast<std::size_t>(lus_ici));
        }
        close(sortie.autre_bout);
    });
    pthread_sigmask(SIG_SETMASK, &avant, nullptr);
    {
        const SignalRepete signal;
        std::int32_t nombre = -1;
        try {
            for (std::size_t i = 0;; ++i) {
                ecrire_ligne(i % 2 == 0 ? longue : courte);
                lire_nombre(nombre);
                lus.push_back(nombre);
            }
        } catch (const FinDeSaisie&) {
            fin_de_saisie = true;
        }
        vider_sortie();
    }
    sortie.retablir();
    entree.retablir();
    joueur.join();
    ecran.join();

    std::string ecarts;
    if (!fin_de_saisie || signaux_recus.load() == 0) {
        ecarts += "la séance n'a pas rencontré la fin de l'entrée, ou aucun signal n'est venu\n";
    }
    std::vector<std::int32_t> attendus;
    for (int i = 0; i < questions; ++i) {
        attendus.push_back(i);
    }
    if (lus != attendus) {
        ecarts += std::to_string(lus.size()) + " réponses lues sur " + std::to_string(questions) + "\n";
    }
    // Chaque octet, la dernière scène comprise.
    const std::size_t attendu = (questions / 2 + 1) * (longue.size() + 1) + questions / 2 * (courte.size() + 1);
    if (recu.size() != attendu || recu.find_first_not_of("x\n") != std::string::npos) {
        ecarts += std::to_string(recu.size()) + " octets reçus sur " + std::to_string(attendu) + "\n";
    }
    return ecarts;
}

class Descripteurs : public testing::TestWithParam<bool> {};

// Dans un processus à part : la fin de l'entrée standard, une fois vue, le reste pour tout le
// processus.
TEST_P(Descripteurs, UnSignalNInterromptNiLesLecturesNiLesEcritures) {
    EXPECT_EXIT(
        {
            const std::string ecarts = seance_sous_les_signaux(GetParam());
            std::fputs(ecarts.c_str(), stderr);
            std::_Exit(ecarts.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^$");
}

INSTANTIATE_TEST_SUITE_P(Console, Descripteurs, testing::Bool(), [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "non_bloquants" : "bloquants"); });

} // namespace
#endif
