// L'état du jeu et ses valeurs de départ.
#include "variables.h"

std::int32_t rejouer = 1;
std::int32_t choix = 0;
std::int32_t continuer = 0;

const std::string_view direction_sud = "SUD";
const std::string_view direction_est = "EST";
const std::string_view direction_ouest = "OUEST";
std::string direction_entree;

const std::string_view mot_magique = "KORVAN";
std::string mot_magique_entre;
