#!/usr/bin/env python3
"""La demande de taille de la console (ESC [8;80;160t) : au début de chaque partie quand la
sortie est un terminal, jamais sinon.

  terminal_pty.py --jeu build/ostrev --montrer build/tests/ostrev_montrer

Le jeu tourne sous un pseudo-terminal (pseudo_terminal.py), sans écho ni traduction des fins de ligne :
ce qu'il écrit arrive tel quel. On le compare à ce qu'il écrit dans un tube avec les mêmes
réponses : la seule différence permise est la demande de taille, juste avant la bannière du titre
de chaque partie.
"""
import argparse
import subprocess
import sys

import pseudo_terminal
import verdict

DEMANDE = b"\x1b[8;80;160t"
DELAI = 30

# Trois parties : la fuite devant les gobelins, deux fois rejouée, puis on arrête.
REPONSES = b"2\n2\n1\n2\n2\n1\n2\n2\n2\n"
PARTIES = 3


def jouer(jeu, sortie, entree, erreurs):
    """Lance le jeu avec ces trois flux, chacun "terminal", "tube" ou "fichier"."""
    code, ecrit, _ = pseudo_terminal.Partie([jeu], entree, sortie, erreurs, donnees=REPONSES).jusqu_a_la_fin(DELAI)
    return code, ecrit


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--jeu", required=True)
    arguments.add_argument("--montrer", required=True, help="ostrev_montrer, qui écrit une scène ou une image seule")
    options = arguments.parse_args()
    echecs = []

    code, reference = jouer(options.jeu, "tube", "tube", "tube")
    debut = subprocess.run([options.montrer, "affiche_ostrev", "afficher_intro"], stdout=subprocess.PIPE,
                           check=True, timeout=DELAI).stdout
    parties = [i for i in range(len(reference)) if reference.startswith(debut, i)]
    if len(parties) != PARTIES:
        echecs.append("le debut d'une partie se trouve %d fois dans la sortie, pour %d parties" % (len(parties), PARTIES))

    # Sur un terminal : la demande, puis aussitôt la bannière, à chaque partie, et rien d'autre.
    code, ecrit = jouer(options.jeu, "terminal", "terminal", "terminal")
    morceaux = ecrit.split(DEMANDE)
    sans_demande = b"".join(morceaux)
    demandes = []
    position = 0
    for morceau in morceaux[:-1]:
        position += len(morceau)
        demandes.append(position)
    if code != 0:
        echecs.append("terminal : code de sortie %d" % code)
    if sans_demande != reference:
        echecs.append("terminal : la sortie differe de celle d'un tube ailleurs que par la demande de taille")
    if demandes != parties:
        echecs.append("terminal : demande de taille aux octets %s, debut des parties aux octets %s" % (demandes, parties))
    else:
        verdict.ok("terminal : %d demandes de taille, chacune juste avant la banniere du titre" % len(demandes))

    # Ailleurs qu'un terminal, même si l'entrée ou la sortie d'erreur en sont un : jamais.
    for sortie, entree, erreurs in [("tube", "terminal", "terminal"), ("fichier", "fichier", "terminal"),
                                    ("fichier", "tube", "tube")]:
        cas = "sortie %s, entree %s, erreurs %s" % (sortie, entree, erreurs)
        code, ecrit = jouer(options.jeu, sortie, entree, erreurs)
        if b"\x1b" in ecrit:
            echecs.append("%s : %d caractere(s) d'echappement ecrit(s)" % (cas, ecrit.count(b"\x1b")))
        elif ecrit != reference or code != 0:
            echecs.append("%s : sortie ou code de sortie differents" % cas)
        else:
            verdict.ok("%s : aucune demande de taille" % cas)

    return verdict.conclure(echecs)


if __name__ == "__main__":
    sys.exit(main())
