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
import pty
import subprocess
import sys
import threading
import tty

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
import parcours  # noqa: E402

DELAI = 60


def sous_terminal(jeu, entree):
    maitre, esclave = pty.openpty()
    tty.setraw(esclave)  # les octets tels quels, sans retour chariot ajouté
    p = subprocess.Popen([jeu], stdin=subprocess.PIPE, stdout=esclave, stderr=subprocess.PIPE)
    os.close(esclave)
    ecrivain = threading.Thread(target=lambda: (p.stdin.write(entree), p.stdin.close()))
    ecrivain.start()
    sortie = b""
    while True:
        try:
            bloc = os.read(maitre, 65536)
        except OSError:  # le terminal est fermé de l'autre côté
            break
        if not bloc:
            break
        sortie += bloc
    os.close(maitre)
    try:
        code = p.wait(timeout=DELAI)
    except subprocess.TimeoutExpired:
        p.kill()
        return None, sortie, b""
    ecrivain.join()
    return code, sortie, p.stderr.read()


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--jeu", required=True)
    arguments.add_argument("parcours", nargs="+")
    options = arguments.parse_args()
    echecs = 0
    for chemin in options.parcours:
        code, sortie, erreurs = sous_terminal(options.jeu, parcours.reponses(chemin))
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
        nom = os.path.basename(chemin)
        if ecarts:
            echecs += 1
            print("ECHEC %s" % nom)
            for e in ecarts:
                print("  " + e)
        else:
            print("ok    %s" % nom)
    print("%d passed, %d failed" % (len(options.parcours) - echecs, echecs))
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
