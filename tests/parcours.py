#!/usr/bin/env python3
"""Joue un parcours au vrai programme et compare ce qu'il écrit avec la sortie attendue.

Un parcours est un fichier NOM.entree : une première ligne « # ... » qui dit ce qu'il couvre
(retirée avant d'être donnée au jeu), puis les réponses telles qu'un joueur les tape. La sortie
attendue est NOM.sortie, à côté. Le jeu doit finir avec le code 0, sans rien sur la sortie
d'erreur, en moins de 30 secondes.

  parcours.py --jeu build/ostrev tests/parcours/*.entree
  parcours.py --jeu build/ostrev --regenerer tests/parcours/*.entree   (réécrit les .sortie)
  parcours.py --jeu build/ostrev --sortie-fermee 100 PARCOURS          (ferme la sortie après 100 octets)

OSTREV_EMULATEUR, s'il est défini, précède la commande du jeu (liste CMake, séparée par « ; »).
Sous wine, un parcours dont le lancement rate par la faute de wine (l'un des messages de
RATES_DE_WINE sur la sortie d'erreur) est rejoué, deux fois au plus ; tout autre échec compte.
"""
import argparse
import os
import re
import subprocess
import sys

import pseudo_terminal

DELAI = 30
# Ce que wine écrit quand lui-même rate le lancement d'un programme, sans que le programme ait
# tourné : sa bibliothèque de base non chargée, un démarrage refusé, son serveur injoignable.
RATES_DE_WINE = re.compile(rb"^(wine: could not load |wine: failed to start|wine client error:)", re.M)
ESSAIS_SOUS_WINE = 3


def commande(jeu):
    emulateur = [m for m in os.environ.get("OSTREV_EMULATEUR", "").split(";") if m]
    return emulateur + [jeu]


def reponses(chemin):
    with open(chemin, "rb") as f:
        contenu = f.read()
    if contenu.startswith(b"#"):
        fin = contenu.find(b"\n")
        contenu = b"" if fin < 0 else contenu[fin + 1:]
    return contenu


def sous_terminal(commande_du_jeu, entree, delai=DELAI):
    """Le jeu avec sa sortie sur un pseudo-terminal brut (les octets tels quels, sans retour
    chariot ajouté) et ses réponses par un tube : (code de sortie ou None, sortie, erreurs)."""
    partie = pseudo_terminal.Partie(commande_du_jeu, entree="tube", sortie="terminal", erreurs="tube",
                                    donnees=entree, brut=True)
    return partie.jusqu_a_la_fin(delai)


def bilan(resultats):
    """Dit « ok » ou « ECHEC » pour chaque (nom, erreurs), puis le compte ; rend le code de sortie."""
    echecs = 0
    total = 0
    for nom, erreurs in resultats:
        total += 1
        if erreurs:
            echecs += 1
            print("ECHEC %s" % nom)
            for e in erreurs:
                print("  " + e)
        else:
            print("ok    %s" % nom)
    print("%d passed, %d failed" % (total - echecs, echecs))
    return 1 if echecs else 0


def premiere_difference(attendu, obtenu):
    a = attendu.split(b"\n")
    o = obtenu.split(b"\n")
    for i in range(max(len(a), len(o))):
        la = a[i] if i < len(a) else b"<rien>"
        lo = o[i] if i < len(o) else b"<rien>"
        if la != lo:
            return "ligne %d\n  attendu : %r\n  obtenu  : %r" % (i + 1, la, lo)
    return "aucune"


def rate_de_wine(code, erreurs):
    """Vrai si ce lancement a raté par la faute de wine lui-même."""
    return code != 0 and "wine" in os.environ.get("OSTREV_EMULATEUR", "") and RATES_DE_WINE.search(erreurs) is not None


def lancer(jeu, entree):
    """Le jeu, ses réponses par un tube ; rejoué seulement si wine rate son lancement."""
    for essai in range(1, ESSAIS_SOUS_WINE + 1):
        r = subprocess.run(commande(jeu), input=entree, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=DELAI)
        if not rate_de_wine(r.returncode, r.stderr) or essai == ESSAIS_SOUS_WINE:
            return r
        print("wine a rate le lancement (essai %d) : %r" % (essai, RATES_DE_WINE.search(r.stderr).group()))
    return r


def jouer(jeu, chemin, regenerer):
    entree = reponses(chemin)
    try:
        r = lancer(jeu, entree)
    except subprocess.TimeoutExpired:
        return ["le jeu ne s'est pas arrete en %d s" % DELAI]
    erreurs = []
    if r.returncode != 0:
        erreurs.append("code de sortie %d au lieu de 0" % r.returncode)
    if r.stderr:
        erreurs.append("sortie d'erreur non vide : %r" % r.stderr[:200])
    attendu_chemin = chemin[: -len(".entree")] + ".sortie"
    if regenerer:
        with open(attendu_chemin, "wb") as f:
            f.write(r.stdout)
    else:
        with open(attendu_chemin, "rb") as f:
            attendu = f.read()
        if r.stdout != attendu:
            erreurs.append("sortie differente, " + premiere_difference(attendu, r.stdout))
    return erreurs


def sortie_fermee(jeu, chemin, octets):
    """Le lecteur s'en va après quelques octets, comme « ostrev < reponses | head -c N »."""
    for essai in range(1, ESSAIS_SOUS_WINE + 1):
        erreurs, code, sortie_d_erreur = fermer_la_sortie(jeu, chemin, octets)
        if not rate_de_wine(code, sortie_d_erreur) or essai == ESSAIS_SOUS_WINE:
            return erreurs
        print("wine a rate le lancement (essai %d) : %r" % (essai, RATES_DE_WINE.search(sortie_d_erreur).group()))
    return erreurs


def fermer_la_sortie(jeu, chemin, octets):
    entree = reponses(chemin)
    with open(chemin[: -len(".entree")] + ".sortie", "rb") as f:
        attendu = f.read()
    p = subprocess.Popen(commande(jeu), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE)
    p.stdin.write(entree)
    p.stdin.close()
    debut = p.stdout.read(octets)
    p.stdout.close()
    try:
        code = p.wait(timeout=DELAI)
    except subprocess.TimeoutExpired:
        p.kill()
        return ["le jeu ne s'est pas arrete apres la fermeture de sa sortie"], None, b""
    erreurs = []
    if code != 0:
        erreurs.append("code de sortie %d au lieu de 0" % code)
    if debut != attendu[:octets]:
        erreurs.append("debut de sortie different : %r" % debut[:80])
    sortie_d_erreur = p.stderr.read()
    if sortie_d_erreur:
        erreurs.append("sortie d'erreur non vide")
    return erreurs, code, sortie_d_erreur


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--jeu", required=True)
    arguments.add_argument("--regenerer", action="store_true")
    arguments.add_argument("--sortie-fermee", type=int, metavar="OCTETS")
    arguments.add_argument("parcours", nargs="+")
    options = arguments.parse_args()

    def resultats():
        for chemin in options.parcours:
            if options.sortie_fermee is not None:
                erreurs = sortie_fermee(options.jeu, chemin, options.sortie_fermee)
            else:
                erreurs = jouer(options.jeu, chemin, options.regenerer)
            yield os.path.basename(chemin), erreurs

    return bilan(resultats())


if __name__ == "__main__":
    sys.exit(main())
