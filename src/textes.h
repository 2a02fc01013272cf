// Les 34 scènes du jeu : chacune écrit son texte et, si elle pose une question, ses lignes de fin.
#pragma once

// L'ouverture et la première route.
void afficher_intro();
void afficher1();
void afficher1_1();
void afficher1_2();
void afficher1_3();
void afficher1_3_1();
void afficher1_3_2_partie1();
void afficher1_3_2_partie2();
void afficher1_4();
void afficher1_4_1();
void afficher1_4_2();

// La seconde route.
void afficher2();
void afficher2_1();
void afficher2_1_sud();
void afficher2_1_est();
void afficher2_1_ouest();
void afficher2_2();
void afficher2_3();
void afficher2_4();
void afficher2_5();
void afficher2_6();

// Le temple, la prison et le miroir.
void afficher1_3_3();
void afficher1_3_4();
void afficher1_3_5();
void afficher1_3_6();
void afficher1_3_7();
void afficher1_3_8();
void afficher3();
void afficher3_1();
void afficher3_2();
void afficher4();
void afficher4_2();
void afficher4_1();
void afficher4_1_sans_phrase();
