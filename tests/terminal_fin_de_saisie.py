#!/usr/bin/env python3
"""La fin de l'entrée sur un terminal : une réponse close par Ctrl+D, puis un second Ctrl+D.

  terminal_fin_de_saisie.py --jeu build/ostrev

Sur un terminal, Ctrl+D au milieu d'une ligne envoie ce qui est tapé sans fin de ligne ; au
début d'une ligne, il signale la fin de l'entrée, mais le terminal reste ouvert et une lecture
suivante attendrait de nouveau. Le jeu doit prendre la réponse, écrire la scène qui suit, puis
s'arrêter avec le code 0 sans attendre de troisième Ctrl+D : comme à travers un tube qui
n'apporte que cette réponse, la demande de taille de la console en plus.
"""
import argparse
import subprocess
import sys
import time

import pseudo_terminal
import verdict

DEMANDE = b"\x1b[8;80;160t"
DELAI = 30
# Après le second Ctrl+D, le temps que le jeu a pour s'arrêter de lui-même.
ATTENTE = 5


def jouer(jeu, frappes):
    """Le jeu sous un pseudo-terminal en mode ligne (où Ctrl+D a son sens) ; chaque frappe est
    tapée une fois qu'il s'est tu. Rend (ce qu'il a écrit, son code de sortie ou None s'il attend
    encore)."""
    partie = pseudo_terminal.Partie([jeu], "terminal", "terminal", "rien")
    ecrit = partie.lire(silence=0.5)
    for frappe in frappes:
        partie.taper(frappe)
        ecrit += partie.lire(silence=0.2)
    limite = time.monotonic() + ATTENTE
    while partie.p.poll() is None and time.monotonic() < limite:
        ecrit += partie.lire(silence=0.1)
    code = partie.p.poll()
    if code is None:
        partie.p.kill()
        partie.p.wait(timeout=DELAI)
    else:
        ecrit += partie.lire(silence=0.1)
    partie.fermer()
    return ecrit, code


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--jeu", required=True)
    options = arguments.parse_args()
    echecs = []
    # Ce que le même jeu écrit dans un tube qui n'apporte que la réponse 1, sans fin de ligne.
    par_un_tube = subprocess.run([options.jeu], input=b"1", stdout=subprocess.PIPE, timeout=DELAI)
    attendu = DEMANDE + par_un_tube.stdout
    for nom, frappes in [("1 puis deux Ctrl+D", [b"1\x04", b"\x04"]),
                         ("1 et deux Ctrl+D d'un coup", [b"1\x04\x04"])]:
        ecrit, code = jouer(options.jeu, frappes)
        if code is None:
            echecs.append("%s : le jeu attend encore %d s apres le second Ctrl+D" % (nom, ATTENTE))
        elif code != 0:
            echecs.append("%s : code de sortie %d" % (nom, code))
        if ecrit != attendu:
            echecs.append("%s : %d octets ecrits, %d attendus (ceux d'un tube, et la demande de taille)"
                          % (nom, len(ecrit), len(attendu)))
        if code == 0 and ecrit == attendu:
            verdict.ok("%s : la scene suivante, puis l'arret sans autre attente" % nom)
    return verdict.conclure(echecs)


if __name__ == "__main__":
    sys.exit(main())
