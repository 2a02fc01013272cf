// Les 34 scènes du jeu, route par route, chacune lue de haut en bas comme elle s'affiche.
#include "textes.h"

#include "Graphismes.h"
#include "console.h"
#include "variables.h"

namespace {

// Les pauses à l'intérieur d'une scène : la réponse va dans `continuer`, que rien n'examine.
void pause_dans_la_scene(std::string_view invite) {
    ecrire_ligne(invite);
    lire_pause(continuer);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// L'ouverture et la première route : la ville, l'auberge, Caboche, le repaire, le rempart,
// l'arrestation.
// ---------------------------------------------------------------------------------------------

void afficher_intro() {
    affiche_aventurier();
    ecrire_ligne("\t 1. Vous vous presentez aux portes de la ville.\n");
    ecrire_ligne("\t 2. Vous continuez votre chemin.\n");
}

void afficher1() {
    affiche_ville();
    ecrire_ligne("\t1. Vous reiterez votre demande et le gratifiez d'un sourire ravageur. Peut-etre n'avez-vous pas ete suffisamment poli la premier fois!\n");
    ecrire_ligne("\t2. Vous reiterez votre demande en agitant une bourse pleine d'or devant le nez de l'aubergiste.");
}

void afficher1_1() {
    ecrire_ligne("\t1. Vous donnez une chance au gamin et lui montrez une belle piece d'or pour l'inciter a parler.\n");
    ecrire_ligne("\t2. Vous chassez le gamin et decidez de vous debrouiller seul.\n");
}

void afficher1_2() {
    ecrire_ligne("\t1. Vous donnez une chance au gamin et lui montrez une belle piece d'or pour l'inciter a parler.\n");
    ecrire_ligne("\t2. Vous chassez le gamin et decidez de vous debrouiller seul.\n");
}

void afficher1_3() {
    ecrire_ligne("\t1. Vous decidez d'affronter la bande de lascars.\n");
    ecrire_ligne("\t2. Vous decidez de tenter une approche diplomatique.\n");
}

void afficher1_3_1() {}

void afficher1_3_2_partie1() {}

void afficher1_3_2_partie2() {
    ecrire_ligne("\t1. Vous restez en position.\n");
    ecrire_ligne("\t2. Vous passez a l'offensive.\n");
}

void afficher1_4() {
    ecrire_ligne("\t1. Vous decidez de resister a l'arrestation et de chercher le chef par vous-meme.\n");
    ecrire_ligne("\t2. Vous decidez de ne pas resister a l'arrestation et de rencontrer le chef de la nouvelle garde en tant que prisonnier.\n");
}

void afficher1_4_1() {}

void afficher1_4_2() {}

// ---------------------------------------------------------------------------------------------
// La seconde route : les gobelins, l'énigme des directions, le chariot, les archers,
// l'escalade de nuit.
// ---------------------------------------------------------------------------------------------

void afficher2() {
    affiche_gobelin();
    ecrire_ligne("\t1. Vous empoignez votre epee pret a en decoudre.\n");
    ecrire_ligne("\t2. Vous prenez la fuite.\n");
}

void afficher2_1() {
    ecrire_ligne("Tapez une direction (en majuscules)");
}

void afficher2_1_sud() {
    ecrire_ligne("Tapez une direction ");
}

void afficher2_1_est() {
    ecrire_ligne("Tapez une direction ");
}

void afficher2_1_ouest() {
    ecrire_ligne("Tapez une direction ");
}

void afficher2_2() {}

void afficher2_3() {
    ecrire_ligne("\t1. Vous decidez de tenter d'arreter le chariot pour questionner ses occupants.\n");
    ecrire_ligne("\t2. Vous decidez d'ignorer le chariot.\n");
}

void afficher2_4() {
    ecrire_ligne("\t1. Vous ignorez l'avertissement de l'homme a la charrette et decidez de vous rendre immediatement dans Brise-Ecume.\n");
    ecrire_ligne("\t2. Vous decidez de prendre en compte l'avertissement du conducteur de la charrette et attendez la nuit.\n");
}

void afficher2_5() {}

void afficher2_6() {
    affiche_nuit();
}

// ---------------------------------------------------------------------------------------------
// Le temple, la prison et le miroir : les deux chemins vers le miroir, les morts et la victoire.
// ---------------------------------------------------------------------------------------------

void afficher1_3_3() {
    affiche_temple();
    saut_de_ligne();
    ecrire_ligne("\t1. Vous decidez de mettre tous les moyens en oeuvre pour vous insinuer parmi ces etranges hommes et penetrer en douce dans le temple.\n");
    ecrire_ligne("\t2. Vous foncez vers l'entree du temple afin de forcer le passage.\n");
}

void afficher1_3_4() {}

void afficher1_3_5() {
    ecrire_ligne("\t1. Vous decidez d'affronter le demon et ses deux sbires a la force de votre epee.\n");
    ecrire_ligne("\t2. Vous decidez de tenter d'activer le miroir magique.\n");
}

void afficher1_3_6() {}

void afficher1_3_7() {}

void afficher1_3_8() {}

void afficher3() {
    affiche_prison();
    pause_dans_la_scene("Tapez 1 pour continuer");
    pause_dans_la_scene("Tapez 1 pour continuer.");
    affiche_monstre();
    ecrire_ligne("\t1. Vous tentez d'affronter directement le demon et les quatre sbires avec le poignard.\n");
    ecrire_ligne("\t2. Vous tentez votre chance avec le miroir.\n");
}

void afficher3_1() {}

void afficher3_2() {}

void afficher4() {
    ecrire_ligne("\nSi vous connaissez le mot magique pour activer le portail entrez le ici (en majuscules):\t\n");
}

void afficher4_2() {}

void afficher4_1() {
    affiche_korvan();
    pause_dans_la_scene("Tapez 1 pour continuer");
    affiche_gagne();
    affiche_chateau();
}

void afficher4_1_sans_phrase() {
    affiche_korvan();
    pause_dans_la_scene("Tapez 1 pour continuer.");
    affiche_gagne();
    affiche_chateau();
}
