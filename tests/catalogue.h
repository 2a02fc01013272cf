// Toutes les scènes et toutes les images du jeu, par leur nom, pour les tests et les outils.
#pragma once

#include <string_view>
#include <vector>

#include "outils.h"

struct Nomme {
    std::string_view nom;
    Fonction fonction;
};

const std::vector<Nomme>& toutes_les_scenes(); // les 34, dans l'ordre de textes.h
const std::vector<Nomme>& toutes_les_images(); // les 13, dans l'ordre de Graphismes.h
Fonction trouver(std::string_view nom);        // nullptr si le nom est inconnu
