// Les treize images : chaque ligne porte sa propre marge, rien n'est centré à l'exécution.
#include "Graphismes.h"

#include "console.h"

// ---------------------------------------------------------------------------------------------
// Les trois mots en grandes lettres : le titre, le mot magique, la victoire.
// ---------------------------------------------------------------------------------------------

void affiche_ostrev() {
    ecrire_ligne("\n");
}

void affiche_korvan() {
    ecrire_ligne("\n");
    ecrire_ligne("\n");
}

void affiche_gagne() {
    ecrire_ligne("\n");
    ecrire_ligne("\n");
}

// ---------------------------------------------------------------------------------------------
// Les dix dessins : les deux morts, puis dans l'ordre de l'histoire.
// ---------------------------------------------------------------------------------------------

void affiche_mort() {
    ecrire_ligne("\n");
    ecrire_ligne("\n");
}

void affiche_mort2() {
    ecrire_ligne("\n");
    ecrire_ligne("\n");
}

void affiche_aventurier() {
    ecrire_ligne("\n");
    ecrire_ligne("\n");
}

void affiche_ville() {}

void affiche_gobelin() {
    saut_de_ligne();
    saut_de_ligne();
    saut_de_ligne();
}

void affiche_nuit() {
    ecrire_ligne("\n");
}

void affiche_temple() {
    saut_de_ligne();
}

void affiche_prison() {
    ecrire_ligne("\n");
    ecrire_ligne("\n");
}

void affiche_monstre() {
    ecrire_ligne("\n");
}

void affiche_chateau() {
    saut_de_ligne();
}
