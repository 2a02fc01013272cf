#!/usr/bin/env python3
"""La demande de taille de la console (ESC [8;80;160t) : au début de chaque partie quand la
sortie est un terminal, jamais sinon.

  terminal_pty.py --jeu build/ostrev --montrer build/tests/ostrev_montrer

Le jeu tourne sous un pseudo-terminal (module pty), sans écho ni traduction des fins de ligne :
ce qu'il écrit arrive tel quel. On le compare à ce qu'il écrit dans un tube avec les mêmes
réponses : la seule différence permise est la demande de taille, juste avant la bannière du titre
de chaque partie.
"""
import argparse
import os
import pty
import subprocess
import sys
import termios
import tempfile

import verdict

DEMANDE = b"\x1b[8;80;160t"
DELAI = 30

# Trois parties : la fuite devant les gobelins, deux fois rejouée, puis on arrête.
REPONSES = b"2\n2\n1\n2\n2\n1\n2\n2\n2\n"
PARTIES = 3


def terminal_brut():
    """Un pseudo-terminal qui rend chaque octet écrit tel quel et n'affiche pas ce qu'on tape."""
    maitre, esclave = pty.openpty()
    attributs = termios.tcgetattr(esclave)
    attributs[1] &= ~termios.OPOST
    attributs[3] &= ~termios.ECHO
    termios.tcsetattr(esclave, termios.TCSANOW, attributs)
    return maitre, esclave


def lire_jusqu_a_la_fin(maitre):
    recu = b""
    while True:
        try:
            morceau = os.read(maitre, 65536)
        except OSError:  # le dernier côté esclave s'est fermé
            return recu
        if not morceau:
            return recu
        recu += morceau


def jouer(jeu, sortie, entree, erreurs):
    """Lance le jeu avec ces trois flux ; "terminal" en donne un pseudo-terminal."""
    maitre, esclave = terminal_brut()
    fichiers = {}
    flux = []
    for genre in (entree, sortie, erreurs):
        if genre == "terminal":
            flux.append(esclave)
        elif genre == "tube":
            flux.append(subprocess.PIPE)
        elif genre == "fichier":
            fichiers[len(flux)] = tempfile.TemporaryFile()
            flux.append(fichiers[len(flux)])
    if entree == "fichier":
        fichiers[0].write(REPONSES)
        fichiers[0].seek(0)
    p = subprocess.Popen([jeu], stdin=flux[0], stdout=flux[1], stderr=flux[2], start_new_session=True)
    os.close(esclave)
    if entree == "terminal":
        os.write(maitre, REPONSES)
    elif entree == "tube":
        p.stdin.write(REPONSES)
        p.stdin.close()
    if sortie == "terminal":
        ecrit = lire_jusqu_a_la_fin(maitre)
    elif sortie == "tube":
        ecrit = p.stdout.read()
    p.wait(timeout=DELAI)
    if sortie == "fichier":
        fichiers[1].seek(0)
        ecrit = fichiers[1].read()
    os.close(maitre)
    return p.returncode, ecrit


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
