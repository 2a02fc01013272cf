#!/usr/bin/env python3
"""L'orthographe de tout ce que le jeu écrit, par le correcteur de l'équipe (orthographe).

  orthographe.py --outil ../shared/tools/orthographe --jeu build/ostrev

Il faut le correcteur, à côté du dépôt, hunspell et son dictionnaire français (hunspell-fr) :
sans eux, le test est sauté en disant ce qui manque, et échoue en intégration continue.
« oeuvre » et « reiterez » viennent de lignes de choix dont le texte est imposé tel quel.
Jusqu'à trois essais, parce que le correcteur abrège parfois ses suggestions quand la machine est
chargée : un mot vraiment inconnu l'est à chaque essai.
"""
import argparse
import os
import shutil
import subprocess
import sys

import verdict

DICTIONNAIRE = "/usr/share/hunspell/fr_FR.dic"
ESSAIS = 3


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--outil", required=True)
    arguments.add_argument("--jeu", required=True)
    options = arguments.parse_args()
    manque = []
    if not os.access(options.outil, os.X_OK):
        manque.append("le correcteur %s (il se trouve a cote du depot, dans shared/tools)" % options.outil)
    if shutil.which("hunspell") is None:
        manque.append("hunspell (apt-get install -y hunspell)")
    if not os.path.exists(DICTIONNAIRE):
        manque.append("le dictionnaire %s (apt-get install -y hunspell-fr)" % DICTIONNAIRE)
    if manque:
        return verdict.outil_manquant("il manque " + " ; ".join(manque))
    for essai in range(1, ESSAIS + 1):
        r = subprocess.run([options.outil, "--allow", "oeuvre,reiterez", options.jeu], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, timeout=280 // ESSAIS)
        sys.stdout.write(r.stdout.decode(errors="replace"))
        if r.returncode == 0:
            verdict.ok("orthographe, essai %d" % essai)
            return verdict.conclure([])
    return verdict.conclure(["le correcteur trouve des fautes a chacun des %d essais" % ESSAIS])


if __name__ == "__main__":
    sys.exit(main())
