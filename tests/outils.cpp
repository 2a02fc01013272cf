// Outils des tests : capture des sorties et lecture des plans de scènes.
#include "outils.h"

#include <sstream>
#include <stdexcept>

#include "console.h"
#include "console_de_test.h"

// Runs a scene or image function against in-memory streams, then reads the resulting text as
// screen lines. Each line gets one genre letter, and a compact plan expands into the same letters,
// so the two strings can be compared directly. Other captures here go through this function via
// sortie_de, which keeps only the output. The scene splitter combines it all: it captures a scene
// and its image, uses the expanded plan to find where the image must start, and classifies the
// text around it.
Capture capturer(Fonction fonction, const std::string& entree) {
    std::istringstream flux_entree(entree);
    std::ostringstream flux_sortie;
    rediriger_console(flux_entree, flux_sortie);
    Capture capture;
    try {
        fonction();
    } catch (const FinDeSaisie&) {
        capture.fin_de_saisie = true;
    }
    // Must come before the stream is examined: it gives back input the console had received but
    // not consumed, which would otherwise be missing from the remainder.
    retablir_console();
    capture.sortie = flux_sortie.str();
    // At end of file tellg would return -1, which as an unsigned offset makes substr throw, so
    // that case yields an empty remainder directly. With "a\nb\n" and two bytes consumed, the
    // remainder is "b\n".
    capture.reste = flux_entree.eof() ? std::string() : entree.substr(static_cast<std::size_t>(flux_entree.tellg()));
    return capture;
}

std::string sortie_de(Fonction fonction, const std::string& entree) {
    return capturer(fonction, entree).sortie;
}

std::vector<std::string> lignes_ecran(std::string_view sortie) {
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    // Stopping at the end of the text drops the empty piece after a final newline: "a\n\nb\n"
    // gives "a", "", "b", and empty output gives no lines.
    while (debut < sortie.size()) {
        std::size_t fin = sortie.find('\n', debut);
        if (fin == std::string_view::npos) {
            lignes.emplace_back(sortie.substr(debut));
            break;
        }
        lignes.emplace_back(sortie.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return lignes;
}

std::size_t largeur(std::string_view ligne) {
    std::size_t colonnes = 0;
    for (char c : ligne) {
        // A tab goes to the next multiple of 8 even when already on one: column 3 goes to 8,
        // column 8 to 16. Other bytes count for one column each.
        colonnes = c == '\t' ? (colonnes / 8 + 1) * 8 : colonnes + 1;
    }
    return colonnes;
}

std::size_t largeur_max(std::string_view sortie) {
    std::size_t plus_large = 0;
    for (const std::string& ligne : lignes_ecran(sortie)) {
        plus_large = std::max(plus_large, largeur(ligne));
    }
    return plus_large;
}

namespace {
constexpr std::string_view ligne_image = "@image@";
}

char genre(std::string_view ligne) {
    if (ligne.empty()) {
        return '.';
    }
    if (ligne == ligne_image) {
        return 'P';
    }
    // Tested before the lone tab, since a reply also starts with one and would otherwise be
    // classed as a continuation.
    if (ligne.substr(0, 3) == "\t- ") {
        return 'S';
    }
    if (ligne[0] == '\t') {
        return 'T';
    }
    return 'N';
}

std::string genres(std::string_view sortie) {
    std::string resultat;
    for (const std::string& ligne : lignes_ecran(sortie)) {
        resultat.push_back(genre(ligne));
    }
    return resultat;
}

std::string marquer_image(std::string sortie, Fonction image) {
    const std::string octets = sortie_de(image);
    // An empty search string matches everywhere, so without this exit the replacement loop would
    // never end.
    if (octets.empty()) {
        return sortie;
    }
    const std::string marque = std::string(ligne_image) + "\n";
    std::size_t position = sortie.find(octets);
    while (position != std::string::npos) {
        sortie.replace(position, octets.size(), marque);
        // Resumes after the inserted marker, so replaced text is never searched again.
        position = sortie.find(octets, position + marque.size());
    }
    return sortie;
}

// For example "1/N+,Sx2,J,T" becomes ".N.SSN": the T adds no letter because it continues the line
// opened by J.
std::string developper(std::string_view plan) {
    std::string resultat;
    bool jonction = false; // l'unité précédente était une jonction : on reste sur sa ligne
    std::size_t debut = 0;
    while (debut < plan.size()) {
        std::size_t fin = plan.find(',', debut);
        if (fin == std::string_view::npos) {
            fin = plan.size();
        }
        std::string unite(plan.substr(debut, fin - debut));
        debut = fin + 1;
        unite.erase(0, unite.find_first_not_of(' '));
        unite.erase(unite.find_last_not_of(' ') + 1);
        if (unite.empty()) {
            continue;
        }
        int repetitions = 1;
        for (const std::string fois : {"\xC3\x97", "x"}) {
            const std::size_t signe = unite.rfind(fois);
            // Only a sign followed by digits up to the end is a count, so an x inside an image
            // name is left alone. Removing the count first exposes any + before it: "N+x2" gives
            // "N.N.".
            if (signe != std::string::npos && signe + fois.size() < unite.size() && unite.find_first_not_of("0123456789", signe + fois.size()) == std::string::npos) {
                repetitions = std::stoi(unite.substr(signe + fois.size()));
                unite.erase(signe);
                break;
            }
        }
        int au_dessus = 0;
        if (unite.size() > 2 && unite[1] == '/') {
            au_dessus = unite[0] - '0';
            unite.erase(0, 2);
        }
        int au_dessous = 0;
        while (!unite.empty() && unite.back() == '+') {
            ++au_dessous;
            unite.pop_back();
        }
        if (unite.empty()) {
            throw std::invalid_argument("plan illisible");
        }
        char ligne = 0;
        switch (unite[0]) {
        case 'N':
        case 'Q':
        case 'E':
        case 'L':
            ligne = 'N';
            break;
        case 'S':
        case 'B':
            ligne = 'S';
            break;
        case 'T':
            ligne = 'T';
            break;
        case 'J':
            ligne = 'J';
            break;
        case 'P':
            ligne = 'P';
            break;
        default:
            throw std::invalid_argument("unite inconnue dans le plan : " + unite);
        }
        for (int i = 0; i < repetitions; ++i) {
            resultat.append(static_cast<std::size_t>(au_dessus), '.');
            if (ligne == 'J') {
                resultat.push_back('N');
                jonction = true;
                continue;
            }
            // After a junction only the letter is dropped; the unit's blank lines still count, so
            // "J,N+" gives "N.".
            if (!jonction) {
                resultat.push_back(ligne);
            }
            jonction = false;
            resultat.append(static_cast<std::size_t>(au_dessous), '.');
        }
    }
    return resultat;
}

std::map<unsigned char, int> octets_hors_ascii(std::string_view texte) {
    std::map<unsigned char, int> compte;
    for (char c : texte) {
        // Where char is signed, bytes above 0x7F are negative and would fail the comparison
        // without this cast.
        const auto octet = static_cast<unsigned char>(c);
        if (octet > 0x7F) {
            ++compte[octet];
        }
    }
    return compte;
}

void PrintTo(const CasDeScene& cas, std::ostream* flux) {
    *flux << cas.nom;
}

SceneDecoupee decouper_la_scene(const CasDeScene& cas) {
    SceneDecoupee resultat;
    std::string sortie = sortie_de(cas.scene);
    // The size check comes first because the subtraction would wrap around on an output shorter
    // than its closing lines.
    if (sortie.size() < cas.fermeture.size() || sortie.compare(sortie.size() - cas.fermeture.size(), std::string::npos, cas.fermeture) != 0) {
        resultat.erreur = "la scene ne finit pas par ses lignes de fin";
    } else {
        sortie.resize(sortie.size() - cas.fermeture.size());
    }
    resultat.genres = genres(sortie);
    resultat.texte = sortie;
    if (cas.image != nullptr) {
        // Each letter stands for one screen line, so the index of P is the number of newlines to
        // skip before the image.
        const std::size_t lignes_avant = developper(cas.plan).find('P');
        std::size_t position = 0;
        for (std::size_t i = 0; i < lignes_avant && position != std::string::npos; ++i) {
            position = sortie.find('\n', position);
            position = position == std::string::npos ? position : position + 1;
        }
        const std::string dessin = sortie_de(cas.image);
        // Both npos tests must precede compare, which throws when its start lies beyond the text.
        if (lignes_avant == std::string::npos || position == std::string::npos || sortie.compare(position, dessin.size(), dessin) != 0) {
            resultat.erreur = "l'image n'est pas a sa place dans la scene";
        } else {
            const std::string avant = sortie.substr(0, position);
            const std::string apres = sortie.substr(position + dessin.size());
            // Classifying the two sides separately makes the image count as one P, however many
            // lines it draws, blank ones included.
            resultat.genres = genres(avant) + "P" + genres(apres);
            resultat.texte = avant + apres;
        }
    }
    for (const std::string& ligne : lignes_ecran(resultat.texte)) {
        if (!ligne.empty()) {
            resultat.unites.push_back(ligne);
        }
    }
    return resultat;
}
