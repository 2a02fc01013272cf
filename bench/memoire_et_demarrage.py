"""Mémoire et démarrage.

La mémoire : la taille résidente maximale après une partie et après toute la longue séance
(/usr/bin/time), qui doivent rester à quelques pour cent l'une de l'autre, et le pic du tas de
l'une et de l'autre (valgrind --tool=massif).

Le démarrage : les instructions exécutées jusqu'à la première question, la fin de l'entrée y
arrêtant le jeu (valgrind --tool=callgrind), à côté d'un petit programme construit comme lui qui
écrit une ligne et lit une réponse par les mêmes appels au système (write, read) : ce que coûte le
lancement d'un programme de cette machine, sans le travail du jeu ; puis le même, qui charge en
plus la bibliothèque de C++, comme le jeu.
"""
import os
import subprocess

from commun import (FINS_QUI_REPOSENT_LA_QUESTION, compilateur_du_jeu, construire_a_cote, decimal, dire, echouer,
                    en_octets, instructions, milliers, partie_a_enchainer)

# L'écart toléré entre une partie et la longue séance.
ECART_MEMOIRE_TOLERE = 0.05

PROGRAMME_MINIMAL = r"""// Le plus petit programme qui fait ce que fait le jeu au démarrage, par les mêmes appels que lui
// (write et read, sans flux de C++) : une ligne écrite, puis une réponse lue.
#include <unistd.h>

int main() {
    static const char ligne[] = "Bonjour\n";
    if (write(STDOUT_FILENO, ligne, sizeof ligne - 1) < 0) {
        return 1;
    }
    char reponse[64];
    return read(STDIN_FILENO, reponse, sizeof reponse) < 0 ? 1 : 0;
}
"""


def sans_hasard_des_adresses():
    """`setarch -R`, quand il marche ici. Les bibliothèques placées au hasard font varier la
    taille résidente d'un lancement à l'autre : ce bruit cacherait l'écart qu'on cherche."""
    commande = ["setarch", os.uname().machine, "-R"]
    try:
        ok = subprocess.run(commande + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
    except OSError:
        ok = False
    return commande if ok else []


def memoire_maximale(jeu, entree, dossier, repetitions=9):
    """La taille résidente maximale, en kilo-octets, selon /usr/bin/time ; la plus petite de
    quelques mesures, pour écarter le reste du bruit du système. Le noyau tient ce compte par
    lots de pages par processeur (au moins 32 pages, 128 Ko) : deux programmes qui touchent
    presque autant de pages peuvent différer d'un lot."""
    rapport = os.path.join(dossier, "time.txt")
    prefixe = sans_hasard_des_adresses()
    valeurs = []
    for _ in range(repetitions):
        with open(entree, "rb") as e, open(os.devnull, "wb") as s:
            r = subprocess.run(prefixe + ["/usr/bin/time", "-f", "%M", "-o", rapport, jeu], stdin=e, stdout=s)
        if r.returncode != 0:
            echouer("le jeu sous /usr/bin/time : code de sortie %d" % r.returncode)
        with open(rapport) as f:
            valeurs.append(int(f.read().split()[-1]))
    return min(valeurs)


def pic_du_tas(jeu, entree, dossier):
    """Le pic du tas selon valgrind --tool=massif, en octets (blocs et leur entretien compris) :
    compté par le programme lui-même, il ne bouge pas d'un lancement à l'autre."""
    sortie = os.path.join(dossier, "massif.out")
    commande = ["valgrind", "--tool=massif", "--massif-out-file=" + sortie,
                "--log-file=" + os.path.join(dossier, "massif.log"), jeu]
    with open(entree, "rb") as e, open(os.devnull, "wb") as s:
        r = subprocess.run(commande, stdin=e, stdout=s)
    if r.returncode != 0:
        echouer("le jeu sous massif : code de sortie %d" % r.returncode)
    pic = 0
    with open(sortie) as f:
        utile = 0
        for ligne in f:
            if ligne.startswith("mem_heap_B="):
                utile = int(ligne.split("=")[1])
            elif ligne.startswith("mem_heap_extra_B="):
                pic = max(pic, utile + int(ligne.split("=")[1]))
    return pic


def mesurer_la_memoire(banc):
    # Une partie : la plus gourmande des fins 1 à 10, chacune jouée seule.
    une_partie = tas_une_partie = 0
    for numero in FINS_QUI_REPOSENT_LA_QUESTION:
        chemin = os.path.join(banc.dossier, "une-partie-%02d.entree" % numero)
        with open(chemin, "wb") as f:
            f.write(en_octets(partie_a_enchainer(numero, b"2")))
        une_partie = max(une_partie, memoire_maximale(banc.jeu, chemin, banc.dossier))
        tas_une_partie = max(tas_une_partie, pic_du_tas(banc.jeu, chemin, banc.dossier))
    longue = memoire_maximale(banc.jeu, banc.entree_longue, banc.dossier)
    tas_longue = pic_du_tas(banc.jeu, banc.entree_longue, banc.dossier)
    ecart = (longue - une_partie) / une_partie
    return {"une_partie": une_partie, "longue": longue, "ecart": ecart,
            "dans_la_limite": abs(ecart) <= ECART_MEMOIRE_TOLERE, "tas_une_partie": tas_une_partie,
            "tas_longue": tas_longue}


def mesurer_le_demarrage(banc):
    programme = construire_a_cote(banc.jeu, banc.dossier, "minimal", PROGRAMME_MINIMAL)
    # Le même, chargeant comme le jeu la bibliothèque de C++ dont il ne se sert pas : ce qu'en
    # coûte le chargement, que le jeu paie aussi.
    avec_bibliotheque = construire_a_cote(banc.jeu, banc.dossier, "minimal-libstdc++", PROGRAMME_MINIMAL,
                                          ["-Wl,--no-as-needed", "-lstdc++"])
    compilateur, drapeaux = compilateur_du_jeu(banc.jeu)
    return {"jeu": instructions([banc.jeu], banc.dossier), "minimal": instructions([programme], banc.dossier),
            "minimal_libstdc++": instructions([avec_bibliotheque], banc.dossier),
            "compilateur": " ".join([compilateur, *drapeaux])}


def mesurer(banc):
    dire("3. mémoire (/usr/bin/time, et valgrind --tool=massif pour le tas)")
    memoire = mesurer_la_memoire(banc)
    dire("4. démarrage (valgrind --tool=callgrind)")
    return {"memoire": memoire, "demarrage": mesurer_le_demarrage(banc)}


def lignes(resultat, banc):
    m = resultat["memoire"]
    yield ("mémoire résidente maximale",
           "après %s parties : %s Ko" % (milliers(banc.parties), milliers(m["longue"])),
           "après une partie : %s Ko" % milliers(m["une_partie"]),
           "écart au plus %d %%" % round(ECART_MEMOIRE_TOLERE * 100),
           "écart %s %%, %s" % (("+" if m["ecart"] >= 0 else "") + decimal(m["ecart"] * 100, 1),
                                banc.verdict(m["dans_la_limite"])))
    yield ("pic du tas (massif)",
           "après %s parties : %s o" % (milliers(banc.parties), milliers(m["tas_longue"])),
           "après une partie : %s o" % milliers(m["tas_une_partie"]),
           "(comparaison)",
           "écart %s o" % milliers(m["tas_longue"] - m["tas_une_partie"]))
    d = resultat["demarrage"]
    yield ("instructions jusqu'à la première question (callgrind)",
           milliers(d["jeu"]),
           "programme minimal, une ligne par write et une réponse par read : %s ; le même, la bibliothèque de"
           " C++ chargée comme par le jeu : %s" % (milliers(d["minimal"]), milliers(d["minimal_libstdc++"])),
           "(comparaison)",
           "jeu/minimal %s ; jeu/minimal avec la bibliothèque de C++ %s"
           % (decimal(d["jeu"] / d["minimal"]), decimal(d["jeu"] / d["minimal_libstdc++"])))


def notes(resultat):
    return ["programme minimal construit avec : %s" % resultat["demarrage"]["compilateur"]]
