// Ce que seuls les tests demandent à la console : changer de plateforme, voir ce qu'elle n'a pas lu.
#pragma once

#include <string_view>

#include "plateforme.h"

// La console passe sur une autre plateforme : ce qui attend d'être écrit part d'abord sur
// l'ancienne, puis l'entrée et la sortie repartent de zéro sur la nouvelle.
void changer_de_plateforme(const Plateforme& nouvelle);

// Ce que la console a déjà reçu de l'entrée sans l'avoir encore pris (au plus un tampon).
std::string_view entree_non_lue();
