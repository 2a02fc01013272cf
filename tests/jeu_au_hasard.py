#!/usr/bin/env python3
"""Joue des centaines de parties au hasard au vrai programme et vérifie ce qui doit tenir.

Chaque partie est une suite de réponses tirée d'un générateur à graine : 1, 2, d'autres nombres,
des signes, des nombres au-delà de 32 bits, des lettres, des mots de toutes casses, les trois
directions et le mot magique, des lignes vides ou blanches, des fins de ligne Windows, plusieurs
réponses sur une ligne ; l'entrée s'arrête n'importe où, avec ou sans saut de ligne final.
Le générateur suit la partie pour proposer surtout des réponses qui ont un sens à la question
posée, et vise à chaque partie une fin tirée au sort, sans quoi les fins lointaines ne seraient
presque jamais atteintes.

Pour chaque suite, le modèle du meneur de jeu (modele_du_jeu.py) prédit la sortie entière, et
le jeu doit : finir avec le code 0, ne rien écrire sur la sortie d'erreur, commencer chaque
partie par la bannière du titre juste après la réponse à la question de rejouer, faire suivre
chaque fin de la question de rejouer (fins 1 à 10) ou de rien (fins 11 à 15), ne plus rien
écrire une fois l'entrée finie, et écrire exactement la sortie prédite.

À la fin, le compte des fins et des scènes atteintes ; chacune doit l'être au moins une fois.
Une suite qui échoue est écrite dans hasard_echec_N.entree (dossier courant), prête à devenir
un parcours.

  jeu_au_hasard.py --jeu build/ostrev --montrer build/tests/ostrev_montrer [--parties 300] [--graine 7]
"""
import argparse
import collections
import random
import sys

import modele_du_jeu as modele

# Les réponses sensées à chaque genre de question.
SENSEES = {
    "decision": [(b"1", 45), (b"2", 45), (b"+1", 3), (b"01", 3), (b"0", 2), (b"3", 2)],
    "pause": [(b"1", 70), (b"2", 10), (b"0", 5), (b"suite", 5), (b"", 10)],
    "enigme": [(b"SUD", 22), (b"EST", 22), (b"OUEST", 22), (b"NORD", 8), (b"sud", 6), (b"S", 4),
               (b"SUDEST", 4), (b"Ouest", 4), (b"1", 8)],
    "miroir": [(b"KORVAN", 60), (b"korvan", 8), (b"Korvan", 6), (b"KORVA", 6), (b"KORVANN", 6),
               (b"KORVAN.", 4), (b"1", 5), (b"SUD", 5)],
    "rejouer": [(b"1", 85), (b"2", 5), (b"0", 3), (b"3", 3), (b"oui", 4)],
}

# Le bruit, à toute question : ce qu'un joueur distrait ou malveillant peut taper.
BRUIT = [
    b"", b"   ", b"\t", b"-1", b"+2", b"-", b"+", b"+-1", b"--2", b"0", b"3", b"12", b"007",
    b"2147483647", b"2147483648", b"-2147483648", b"-2147483649", b"4294967297", b"4294967298",
    b"99999999999999999999999999", b"-99999999999999999999", b"a", b"Z", b"oui", b"NON", b"Tapez",
    b"1abc", b"2SUD", b"1.5", b".", b"?!", b"1,2", b"KORVAN", b"SUD", b"EST", b"OUEST", b"korvan",
    b"\xe9t\xe9", b"\x00", b"\x7f", b"1 2", b"2 1 1", b"SUD EST OUEST",
]

SEPARATEURS = [(b"\n", 55), (b"\r\n", 20), (b" ", 10), (b"\t", 4), (b"\n\n", 5), (b"\n \n", 2),
               (b"\v", 1), (b"\f", 1), (b"", 2)]


def tirer(alea, poids):
    valeurs = [v for v, _ in poids]
    return alea.choices(valeurs, weights=[p for _, p in poids])[0]


def mot_au_hasard(alea):
    lettres = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    mot = "".join(alea.choice(lettres) for _ in range(alea.randint(1, 12)))
    return mot.encode()


def fins_au_bout(suite):
    """Les fins qu'une suite du graphe peut encore atteindre."""
    if suite[0] == "fin":
        return {suite[1]}
    if suite[0] == "miroir":
        return {suite[1], suite[2]}
    _, option1, option2 = modele.DECISIONS[suite[1]]
    return fins_au_bout(option1[1]) | fins_au_bout(option2[1])


def vers_la_cible(attente, cible):
    """La réponse qui mène vers la fin visée, ou None si la question n'y change rien."""
    if attente[0] == "miroir":
        return modele.MOT_MAGIQUE if cible in (5, 8, 14) else b"KORVA"
    if attente[0] != "decision":
        return None
    _, option1, option2 = modele.DECISIONS[attente[1]]
    vers1, vers2 = cible in fins_au_bout(option1[1]), cible in fins_au_bout(option2[1])
    if vers1 == vers2:
        return None
    return b"1" if vers1 else b"2"  # au point où seul 2 choisit l'option 2, 1 choisit l'option 1


def reponse(alea, attente, cible):
    if alea.random() < 0.15:
        return mot_au_hasard(alea) if alea.random() < 0.15 else alea.choice(BRUIT)
    vers = vers_la_cible(attente, cible)
    if vers is not None and alea.random() < 0.9:
        return vers
    return tirer(alea, SENSEES[attente[0]])


def suite_au_hasard(alea, limite=150):
    """Une suite de réponses, tirée en suivant la partie que le modèle en prédit."""
    cibles = [alea.randint(1, 15) for _ in range(limite)]
    morceaux = []
    while len(morceaux) < limite:
        parcours = modele.predire(b"".join(morceaux))
        if parcours.arret != "entree":
            break
        cible = cibles[sum(parcours.fins.values())]
        morceaux.append(reponse(alea, parcours.attente, cible) + tirer(alea, SEPARATEURS))
    # Parfois des réponses de trop, que le jeu ne doit jamais lire.
    if alea.random() < 0.2:
        morceaux += [reponse(alea, ("pause",), 0) + b"\n" for _ in range(alea.randint(1, 3))]
    entree = b"".join(morceaux)
    tirage = alea.random()
    if tirage < 0.3 and entree:
        entree = entree[: alea.randrange(len(entree))]  # l'entrée s'arrête n'importe où
    elif tirage < 0.55:
        entree = entree.rstrip(b"\r\n")  # sans saut de ligne final
    return entree


def invariants(prediction, banniere, code, sortie, erreurs):
    """Ce qui doit tenir quelles que soient les réponses, dit en clair pour chaque écart."""
    ecarts = []
    if code != 0:
        ecarts.append("code de sortie %d au lieu de 0" % code)
    if erreurs:
        ecarts.append("sortie d'erreur non vide : %r" % erreurs[:200])
    for numero, debut in enumerate(prediction.debuts_de_partie):
        if numero > 0:
            avant = sortie[debut - len(modele.QUESTION_REJOUER):debut]
            if avant != modele.QUESTION_REJOUER:
                ecarts.append("la partie %d ne suit pas la question de rejouer" % (numero + 1))
        if sortie[debut:debut + len(banniere)] != banniere:
            ecarts.append("la partie %d ne commence pas par la banniere du titre" % (numero + 1))
    for position, fin in prediction.apres_les_fins:
        suite = sortie[position:position + len(modele.QUESTION_REJOUER)]
        if fin <= 10 and suite != modele.QUESTION_REJOUER:
            ecarts.append("la fin %d n'est pas suivie de la question de rejouer" % fin)
        if fin > 10 and len(sortie) != position:
            ecarts.append("la fin %d est suivie de %d octets au lieu de rien" % (fin, len(sortie) - position))
    if prediction.arret == "entree" and len(sortie) > prediction.taille:
        ecarts.append("%d octets ecrits apres la fin de l'entree (%s)"
                      % (len(sortie) - prediction.taille, prediction.attente))
    return ecarts


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--jeu", required=True)
    source = arguments.add_mutually_exclusive_group(required=True)
    source.add_argument("--montrer")
    source.add_argument("--morceaux", help="les morceaux du modele, ecrits par modele_du_jeu.py --ecrire")
    arguments.add_argument("--parties", type=int, default=300)
    arguments.add_argument("--graine", type=int, default=20240611)
    options = arguments.parse_args()

    morceaux = modele.morceaux_des_options(options)
    alea = random.Random(options.graine)
    scenes = collections.Counter()
    fins = collections.Counter()
    arrets = collections.Counter()
    echecs = 0
    for numero in range(options.parties):
        entree = suite_au_hasard(alea)
        prediction = modele.predire(entree, morceaux)
        scenes.update(prediction.scenes)
        fins.update(prediction.fins)
        arrets[prediction.arret] += 1
        resultat = modele.jouer(options.jeu, entree)
        if resultat is None:
            ecarts = ["le jeu ne s'est pas arrete"]
        else:
            code, sortie, erreurs = resultat
            ecarts = invariants(prediction, morceaux.images["affiche_ostrev"], code, sortie, erreurs) + modele.comparer(prediction, sortie)
        if ecarts:
            echecs += 1
            nom = "hasard_echec_%d.entree" % numero
            with open(nom, "wb") as f:
                f.write(b"# Partie au hasard %d, graine %d\n" % (numero, options.graine) + entree)
            print("ECHEC partie %d (graine %d), entree dans %s : %r" % (numero, options.graine, nom, entree[:120]))
            for e in ecarts:
                print("  " + e)

    print("Fins atteintes :")
    for fin in range(1, 16):
        print("  fin %2d : %d" % (fin, fins[fin]))
    print("Scenes atteintes :")
    for nom in modele.SCENES:
        print("  %-24s %d" % (nom, scenes[nom]))
    print("Arrets : %s" % ", ".join("%s %d" % a for a in sorted(arrets.items())))
    manquantes = ["fin %d" % f for f in range(1, 16) if fins[f] == 0]
    manquantes += [nom for nom in modele.SCENES if scenes[nom] == 0]
    if manquantes:
        print("ECHEC jamais atteintes : " + ", ".join(manquantes))
    print("%d parties, %d en echec" % (options.parties, echecs))
    # Chaque partie compte, et la couverture des fins et des scènes pour une de plus.
    print("%d passed, %d failed" % (options.parties - echecs + (0 if manquantes else 1), echecs + (1 if manquantes else 0)))
    return 1 if echecs or manquantes else 0


if __name__ == "__main__":
    sys.exit(main())
