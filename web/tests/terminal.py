#!/usr/bin/env python3
"""Le jeu en WebAssembly sous un vrai terminal : les octets des parcours, sans demande de taille.

Sous node, isatty répond oui au jeu compilé par emscripten, mais la page a toujours 160 colonnes :
le jeu ne doit envoyer aucune demande de taille de fenêtre, ni sous un pseudo-terminal ni
ailleurs. Chaque parcours est joué avec sa sortie sur un pseudo-terminal brut, puis comparé à sa
sortie attendue.

  terminal.py --jeu build-web/ostrev-node tests/parcours/NOM.entree...
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
import parcours  # noqa: E402

DELAI = 60


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--jeu", required=True)
    arguments.add_argument("parcours", nargs="+")
    options = arguments.parse_args()

    def resultats():
        for chemin in options.parcours:
            code, sortie, erreurs = parcours.sous_terminal([options.jeu], parcours.reponses(chemin), DELAI)
            with open(chemin[: -len(".entree")] + ".sortie", "rb") as f:
                attendu = f.read()
            ecarts = []
            if code != 0:
                ecarts.append("code de sortie %s au lieu de 0" % code)
            if erreurs:
                ecarts.append("sortie d'erreur non vide : %r" % erreurs[:200])
            if b"\x1b" in sortie:
                ecarts.append("une séquence d'échappement envoyée au terminal : %r" % sortie[sortie.index(b"\x1b"):][:20])
            if sortie != attendu:
                ecarts.append("sortie differente, " + parcours.premiere_difference(attendu, sortie))
            yield os.path.basename(chemin), ecarts

    return parcours.bilan(resultats())


if __name__ == "__main__":
    sys.exit(main())
