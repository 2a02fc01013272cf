// L'état du jeu : quelques variables qui vivent tout le programme et ne sont jamais remises à zéro.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

extern std::int32_t rejouer;   // réponse à la question de fin ; on rejoue tant qu'elle vaut 1
extern std::int32_t choix;     // réponses aux points de décision et aux pauses du meneur de jeu
extern std::int32_t continuer; // réponses aux pauses à l'intérieur des scènes, jamais examinées

extern const std::string_view direction_sud;
extern const std::string_view direction_est;
extern const std::string_view direction_ouest;
extern std::string direction_entree; // dernier mot lu à l'énigme des directions

extern const std::string_view mot_magique; // le mot que souffle le prisonnier et qu'attend le miroir
extern std::string mot_magique_entre;      // dernier mot lu devant le miroir
