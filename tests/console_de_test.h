// La console des tests : lire et écrire sur d'autres flux que les flux standard, voir ce qu'elle dit à sa plateforme.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "plateforme.h"

// La console lit et écrit sur ces flux, jusqu'à `retablir_console`, qui rend au flux d'entrée
// ce que la console en avait reçu sans le prendre et la remet sur la plateforme du système.
void rediriger_console(std::istream& entree, std::ostream& sortie);
void retablir_console();

// Ce que la console a dit à la plateforme des tests depuis `rediriger_console`.
struct MarqueVue {
    std::size_t position; // depuis le début de tout ce qui a été écrit sur le flux
    Marque marque;
    std::string image;
    std::size_t envoi; // le numéro de l'envoi qui l'a portée, depuis 0
};
const std::vector<MarqueVue>& marques_vues();
const std::vector<Attente>& attentes_vues(); // une par demande d'octets
