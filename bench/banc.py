#!/usr/bin/env python3
"""Banc d'essai du jeu : ses chiffres, chacun à côté de sa limite ou de ce à quoi il se compare.

Chaque mesure a son module, qui la prend puis en fait les lignes du tableau ; celui-ci les met
bout à bout dans un seul tableau :

  ecritures.py             1. écritures par lecture (strace), au clavier et tapées d'avance
  debit.py                 2. débit : la vitesse du tube, le temps processeur du jeu à côté d'un
                              plancher, leurs instructions (callgrind)
  memoire_et_demarrage.py  3. mémoire (/usr/bin/time, massif) et 4. démarrage (callgrind)
  page.py                  5. la page (avec --web build-web) : le site, la première question
  phare.py                 6. les notes de Lighthouse pour la page (avec --web build-web)
  commun.py                les séances fabriquées à partir des parcours, les médianes, les nombres

  bench/banc.py --jeu build/ostrev [--parties 10000] [--essais 21] [--chargements 15]
                [--garder DOSSIER] [--web build-web]

Le script bench/banc.sh installe les outils qui manquent, construit le jeu, puis lance celui-ci.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

import commun
import debit
import ecritures
import memoire_et_demarrage
import page
import phare

EN_TETE = ("mesure", "jeu", "référence", "limite", "verdict")


class Banc:
    """Ce que chaque mesure reçoit : le jeu, les options, le dossier de travail, la longue séance."""

    def __init__(self, args, dossier):
        self.jeu = os.path.abspath(args.jeu)
        self.parties = args.parties
        self.essais = args.essais
        self.chargements = args.chargements
        self.web = os.path.abspath(args.web) if args.web else None
        self.dossier = dossier
        self.entree_longue = os.path.join(dossier, "longue.entree")
        self.sortie_longue = os.path.join(dossier, "longue.sortie")
        self.taille_longue = 0

    def preparer_la_longue_seance(self):
        commun.ecrire_seance(self.entree_longue, self.parties)
        with open(self.entree_longue, "rb") as e, open(self.sortie_longue, "wb") as s:
            r = subprocess.run([self.jeu], stdin=e, stdout=s)
        if r.returncode != 0:
            commun.echouer("la longue séance : code de sortie %d" % r.returncode)
        self.taille_longue = os.path.getsize(self.sortie_longue)

    @staticmethod
    def verdict(ok):
        return "dans la limite" if ok else "HORS LIMITE"


def tableau(lignes):
    """Le tableau en Markdown, une ligne par mesure, chacune de cinq cases."""
    texte = ["| " + " | ".join(EN_TETE) + " |", "|" + "---|" * len(EN_TETE)]
    for ligne in lignes:
        if len(ligne) != len(EN_TETE) or any(not case or "|" in case for case in ligne):
            commun.echouer("ligne de tableau mal formée : %r" % (ligne,))
        texte.append("| " + " | ".join(ligne) + " |")
    return "\n".join(texte)


def analyser(arguments):
    analyse = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    analyse.add_argument("--jeu", default=os.path.join(commun.RACINE, "build", "ostrev"))
    analyse.add_argument("--parties", type=int, default=10000, help="parties de la longue séance")
    analyse.add_argument("--essais", type=int, default=21, help="passages de chaque commande, alternés")
    analyse.add_argument("--garder", help="dossier où laisser les séances, les sorties et les journaux")
    analyse.add_argument("--web", metavar="CONSTRUCTION", help="la construction web (build-web) : mesure aussi la page")
    analyse.add_argument("--chargements", type=int, default=15, help="chargements de la page à chronométrer")
    return analyse.parse_args(arguments)


def mesurer_tout(banc):
    """Chaque module mesure, puis dit ses lignes ; les lignes viennent dans l'ordre des modules.
    La longue séance est prête avant le premier : chaque module la trouve, quels que soient ceux
    qui tournent et leur ordre."""
    modules = [ecritures, debit, memoire_et_demarrage] + ([page, phare] if banc.web else [])
    commun.dire("jeu : %s" % banc.jeu)
    banc.preparer_la_longue_seance()
    resultats = []
    for module in modules:
        resultats.append((module, module.mesurer(banc)))
    lignes, notes = [], []
    for module, resultat in resultats:
        lignes += list(module.lignes(resultat, banc))
        notes += module.notes(resultat) if hasattr(module, "notes") else []
    return lignes, notes


def main(arguments=None):
    args = analyser(arguments)
    try:
        if not os.access(args.jeu, os.X_OK):
            commun.echouer("pas de jeu exécutable en %s (construire d'abord : bench/banc.sh le fait)" % args.jeu)
        for outil, paquet in commun.outils_manquants():
            commun.echouer("outil manquant : %s (paquet %s : apt-get install -y %s ; bench/banc.sh l'installe)"
                           % (outil, paquet, paquet))
        if args.parties < 1 or args.essais < 1 or args.chargements < 1:
            commun.echouer("il faut au moins une partie, un essai et un chargement")
        dossier = args.garder or tempfile.mkdtemp(prefix="banc-")
        os.makedirs(dossier, exist_ok=True)
        try:
            lignes, notes = mesurer_tout(Banc(args, dossier))
        finally:
            if not args.garder:
                shutil.rmtree(dossier, ignore_errors=True)
        texte = tableau(lignes)
    except commun.Echec as e:
        commun.avertir(str(e))
        return 1
    print()
    print(texte)
    print()
    for note in notes:
        print(note)
    return 0


if __name__ == "__main__":
    sys.exit(main())
