// La console : le tampon de sortie, les lectures de réponses, et ce qu'elle dit à sa plateforme.
#include "console.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "console_des_tests.h"
#include "plateforme.h"

namespace {

const Plateforme* plateforme = &plateforme_du_systeme;

// Tout ce qui est écrit attend ici jusqu'à la prochaine lecture : une scène part à l'écran
// d'un seul envoi, et non ligne par ligne.
std::string tampon;

// Quand les réponses sont déjà là, le texte attend dans le tampon jusqu'à cette taille : assez
// pour que les envois soient gros, assez peu pour que la mémoire ne dépende pas de la longueur
// de la séance.
constexpr std::size_t taille_d_envoi = std::size_t{32} * 1024;

// Où les images commencent et finissent dans le tampon : elles partent avec ses octets, et sont
// effacées avec eux, envoyés ou perdus. Jamais ailleurs : une marque gardée plus longtemps que
// ses octets tomberait sur ceux de l'envoi suivant.
std::array<MarqueImage, marques_par_envoi> marques;
std::size_t nombre_de_marques = 0;

// La sortie a disparu (lecteur parti, descripteur fermé, disque plein) : le jeu n'écrit plus
// rien et joue jusqu'au bout de son entrée.
bool sortie_perdue = false;

// L'entrée, reçue de la plateforme dans ce tampon. Petit : une longue séance tapée d'avance le
// remplit tout entier, et la mémoire du jeu ne doit pas dépendre de sa longueur.
std::array<char, std::size_t{8} * 1024> octets_lus;
std::size_t debut_lu = 0;
std::size_t fin_lu = 0;

// La fin de l'entrée, une fois vue, reste vue : sur un terminal, Ctrl+D ne ferme pas l'entrée
// pour de bon, et la lecture suivante attendrait de nouveau le joueur qui a déjà dit qu'il n'a
// plus rien à taper.
bool fin_de_l_entree = false;

// Ce que la lecture en cours attend, pour la plateforme.
Attente attente = Attente::nombre;

constexpr int fin_entree = -1;

// Un mot n'est gardé que jusqu'à cette longueur : assez pour tout mot qui compte (le mot magique
// et les directions en ont quelques lettres), et un mot de plusieurs centaines de mégaoctets ne
// prend pas plus de place qu'un autre. Un mot coupé reste plus long que tous ceux-là, et ne
// devient donc jamais l'un d'eux.
constexpr std::size_t longueur_gardee = std::size_t{4} * 1024;

bool est_blanc(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool est_chiffre(int c) {
    return c >= '0' && c <= '9';
}

// Remplit le tampon d'entrée vide ; rend faux à la fin de l'entrée. Si la réponse n'est pas déjà
// là, le jeu va attendre le joueur : tout ce qui est écrit part d'abord à l'écran. Si elle est
// là (tapée d'avance, ou une séance enregistrée), personne n'attend : le texte reste dans le
// tampon et part plus tard d'un seul envoi, ou dès qu'il a assez grossi. Une entrée laissée non
// bloquante par le programme qui a lancé le jeu répond « rien pour l'instant » au lieu
// d'attendre : le texte part, puis on attend nous-mêmes, ce n'est pas la fin de l'entrée.
bool remplir_l_entree() {
    if (!tampon.empty() && (tampon.size() >= taille_d_envoi || !plateforme->reponse_deja_la())) {
        vider_sortie();
    }
    for (;;) {
        const long lus = plateforme->lire(octets_lus.data(), octets_lus.size(), attente);
        if (lus > 0) {
            debut_lu = 0;
            fin_lu = static_cast<std::size_t>(lus);
            return true;
        }
        if (lus == rien_pour_l_instant) {
            vider_sortie();
            if (plateforme->attendre_l_entree()) {
                continue;
            }
        }
        vider_sortie();
        return false;
    }
}

// Le prochain caractère de l'entrée, sans le prendre.
int regarder() {
    if (debut_lu == fin_lu) {
        if (fin_de_l_entree || !remplir_l_entree()) {
            fin_de_l_entree = true;
            return fin_entree;
        }
    } else if (tampon.size() >= taille_d_envoi) {
        vider_sortie();
    }
    return static_cast<unsigned char>(octets_lus[debut_lu]);
}

// Prend le caractère que `regarder` vient de rendre.
void prendre() {
    ++debut_lu;
}

// Saute les blancs ; la fin de l'entrée avant toute réponse termine le programme.
int premier_caractere_utile(Attente genre) {
    attente = genre;
    int c = regarder();
    while (est_blanc(c)) {
        prendre();
        c = regarder();
    }
    if (c == fin_entree) {
        throw FinDeSaisie{};
    }
    return c;
}

// Une réponse illisible est jetée jusqu'au bout de sa ligne : la lecture suivante attend
// une nouvelle réponse au lieu de retomber sur les mêmes caractères.
void jeter_fin_de_ligne() {
    int c = regarder();
    while (c != fin_entree) {
        prendre();
        if (c == '\n') {
            return;
        }
        c = regarder();
    }
}

void lire_un_nombre(std::int32_t& variable, Attente genre) {
    int c = premier_caractere_utile(genre);
    bool negatif = false;
    if (c == '+' || c == '-') {
        negatif = c == '-';
        prendre();
        c = regarder();
    }
    if (!est_chiffre(c)) {
        jeter_fin_de_ligne();
        return;
    }
    // Au-delà de 32 bits, la valeur reste à la borne : jamais de tour complet qui ferait
    // d'un très grand nombre un 1 ou un 2.
    constexpr std::int64_t borne = std::numeric_limits<std::int32_t>::max();
    std::int64_t valeur = 0;
    while (est_chiffre(c)) {
        if (valeur <= borne) {
            valeur = valeur * 10 + (c - '0');
        }
        prendre();
        c = regarder();
    }
    if (negatif) {
        valeur = valeur > borne ? -borne - 1 : -valeur;
    } else if (valeur > borne) {
        valeur = borne;
    }
    variable = static_cast<std::int32_t>(valeur);
}

} // namespace

void initialiser_console() {
    plateforme->demarrer();
    // Toute la place du tampon prise au démarrage : en grandissant par doublements au fil de la
    // séance, il laisserait derrière lui ses anciens blocs et le tas s'étendrait.
    tampon.reserve(2 * taille_d_envoi);
}

void preparer_console() {
    tampon.append(plateforme->regler_la_taille());
}

void ecrire_ligne(std::string_view texte) {
    tampon.append(texte);
    tampon.push_back('\n');
}

void ecrire(std::string_view texte) {
    tampon.append(texte);
}

void saut_de_ligne() {
    tampon.push_back('\n');
}

void debut_image(const char* image) {
    if (!plateforme->montre_les_images) {
        return;
    }
    // La place de la fin est gardée avec celle du début : une image ne se coupe pas entre deux envois.
    if (nombre_de_marques + 2 > marques.size()) {
        vider_sortie();
    }
    marques[nombre_de_marques++] = {tampon.size(), Marque::debut, image};
}

void fin_image(const char* image) {
    if (!plateforme->montre_les_images) {
        return;
    }
    if (nombre_de_marques == marques.size()) {
        vider_sortie();
    }
    marques[nombre_de_marques++] = {tampon.size(), Marque::fin, image};
}

void vider_sortie() {
    if (tampon.empty()) {
        return;
    }
    if (!sortie_perdue) {
        sortie_perdue = !plateforme->ecrire(tampon.data(), tampon.size(), Marques{marques.data(), nombre_de_marques});
    }
    tampon.clear();
    nombre_de_marques = 0;
}

void lire_nombre(std::int32_t& variable) {
    lire_un_nombre(variable, Attente::nombre);
}

void lire_mot(std::string& mot) {
    int c = premier_caractere_utile(Attente::mot);
    mot.clear();
    while (c != fin_entree && !est_blanc(c)) {
        if (mot.size() < longueur_gardee) {
            mot.push_back(static_cast<char>(c));
        }
        prendre();
        c = regarder();
    }
}

void lire_pause(std::int32_t& variable) {
    lire_un_nombre(variable, Attente::pause);
}

void changer_de_plateforme(const Plateforme& nouvelle) {
    vider_sortie();
    plateforme = &nouvelle;
    debut_lu = 0;
    fin_lu = 0;
    fin_de_l_entree = false;
    sortie_perdue = false;
}

std::string_view entree_non_lue() {
    return {octets_lus.data() + debut_lu, fin_lu - debut_lu};
}
