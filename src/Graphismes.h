// Les treize images du jeu : dessins en caractères et mots en grandes lettres.
#pragma once

void affiche_ostrev();     // la bannière du titre
void affiche_mort();       // la pierre tombale
void affiche_aventurier(); // le portrait du héros
void affiche_mort2();      // le crâne
void affiche_gobelin();    // les trois gobelins
void affiche_korvan();     // le mot magique en grandes lettres
void affiche_ville();      // la ville fortifiée
void affiche_prison();     // les barreaux de la prison
void affiche_temple();     // le temple
void affiche_gagne();      // la bannière de la victoire
void affiche_chateau();    // le château
void affiche_monstre();    // le démon
void affiche_nuit();       // le campement de nuit
