#!/usr/bin/env python3
"""« jouer » devant un terminal trop étroit, devant un terminal assez large, et hors d'un terminal.

  porte_jouer.py --jouer ./jouer --jeu build/ostrev

Sous un pseudo-terminal dont on fixe la taille (sans écho ni traduction des fins de ligne, le
terminal ne change pas de taille quand on le lui demande), et avec la locale C, où jouer lance
le jeu sans luit. Chaque cas compare ce qu'écrit jouer avec ce qu'écrit le jeu lancé seul dans les
mêmes flux et avec les mêmes réponses :
- entrée et sortie sur un terminal de moins de 160 colonnes : jouer demande la taille, écrit son
  avis en ASCII, attend Entrée sans rien lancer ; Entrée et toutes les réponses tapées d'un coup,
  le jeu écrit ensuite exactement ce qu'il écrit seul (aucune réponse avalée) ; les lignes sur
  tmux seulement sous tmux ;
- un terminal de 160 colonnes ou plus, ou qui ne dit pas sa taille : ni demande ni avis ;
- l'entrée ou la sortie dans un tube ou un fichier, même devant un terminal étroit : rien de plus
  que le jeu, et aucune attente (elle prendrait une réponse pour l'Entrée).
"""
import argparse
import os
import sys

import pseudo_terminal
import verdict

DEMANDE = b"\x1b[8;80;160t"
DELAI = 30
# Trois parties : la fuite devant les gobelins, rejouée deux fois, puis on arrête.
REPONSES = b"2\n2\n1\n2\n2\n1\n2\n2\n2\n"
FIN_DE_L_AVIS = b"apres avoir agrandi.\n"


def lancer(commande, entree, sortie, taille, env, avis=False):
    """Lance la commande ; rend (code, octets écrits, octets écrits avant Entrée si avis)."""
    lignes, colonnes = taille
    partie = pseudo_terminal.Partie(commande, entree, sortie, "rien", donnees=REPONSES, lignes=lignes,
                                    colonnes=colonnes, env=env)
    avant = None
    if avis:
        avant = partie.lire(FIN_DE_L_AVIS)
        # L'avis attend : rien ne doit plus arriver tant qu'on n'a pas tapé Entrée.
        avant += partie.lire(delai=0.5)
        partie.taper(b"\n" + REPONSES)
    code, ecrit, _ = partie.jusqu_a_la_fin(DELAI, taper=not avis)
    return code, ecrit, avant


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--jouer", required=True)
    arguments.add_argument("--jeu", required=True)
    options = arguments.parse_args()
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANG", "TMUX")}
    env.update(LC_ALL="C", OSTREV_JEU=os.path.abspath(options.jeu))
    echecs = []

    # (cas, entrée, sortie, lignes et colonnes, avis attendu, TMUX)
    cas = [
        ("terminal de 80 colonnes sur 24", "terminal", "terminal", (24, 80), True, None),
        ("terminal de 80 colonnes sous tmux", "terminal", "terminal", (24, 80), True, "/tmp/tmux-0/default,1,0"),
        ("terminal de 159 colonnes sur 80", "terminal", "terminal", (80, 159), True, None),
        ("terminal de 160 colonnes sur 80", "terminal", "terminal", (80, 160), False, None),
        ("terminal de 200 colonnes sur 24", "terminal", "terminal", (24, 200), False, None),
        ("terminal qui ne dit pas sa taille", "terminal", "terminal", (0, 0), False, None),
        ("entree d'un tube, terminal etroit en sortie", "tube", "terminal", (24, 80), False, None),
        ("entree d'un fichier, terminal etroit en sortie", "fichier", "terminal", (24, 80), False, None),
        ("terminal etroit en entree, sortie dans un tube", "terminal", "tube", (24, 80), False, None),
        ("tubes", "tube", "tube", (24, 80), False, None),
    ]
    for titre, entree, sortie, taille, avis_attendu, tmux in cas:
        env_du_cas = dict(env, **({"TMUX": tmux} if tmux else {}))
        code_seul, seul, _ = lancer([options.jeu], entree, sortie, taille, env_du_cas)
        code, ecrit, avant = lancer([options.jouer], entree, sortie, taille, env_du_cas, avis_attendu)
        erreurs = []
        if code != 0 or code_seul != 0:
            erreurs.append("code de sortie %d (le jeu seul : %d)" % (code, code_seul))
        if avis_attendu:
            lignes, colonnes = taille
            if not avant.startswith(DEMANDE):
                erreurs.append("pas de demande de taille avant l'avis : %r" % avant[:40])
            if not avant.endswith(FIN_DE_L_AVIS):
                erreurs.append("l'avis n'attend pas Entree : le jeu ecrit avant (%r)" % avant[-80:])
            texte = avant[len(DEMANDE):]
            if any(o >= 0x80 for o in texte):
                erreurs.append("l'avis n'est pas en ASCII dans la locale C")
            largeur = max(len(l) for l in texte.split(b"\n"))
            if largeur > 79:
                erreurs.append("une ligne de l'avis fait %d colonnes" % largeur)
            for attendu in [b"160 colonnes et 80 lignes", b"%d colonnes sur %d lignes" % (colonnes, lignes),
                            b"Entree"]:
                if attendu not in texte:
                    erreurs.append("l'avis ne dit pas %r" % attendu)
            if (b"tmux resize-window -x 160 -y 80" in texte) != bool(tmux):
                erreurs.append("l'avis %s tmux" % ("ne nomme pas" if tmux else "nomme"))
        if ecrit != seul:
            erreurs.append("la sortie differe de celle du jeu seul (%d octets au lieu de %d)" % (len(ecrit), len(seul)))
        for e in erreurs:
            echecs.append("%s : %s" % (titre, e))
        if not erreurs:
            verdict.ok("%s : %s" % (titre, "avis, puis le jeu tel quel" if avis_attendu else "le jeu tel quel"))

    return verdict.conclure(echecs)


if __name__ == "__main__":
    sys.exit(main())
