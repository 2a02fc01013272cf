"""Écritures par lecture : les appels write(2) sur la sortie standard, divisés par le nombre de
réponses lues, sur une séance qui passe par les quinze fins (strace), jouée deux fois : au clavier
(chaque réponse tapée une fois la question à l'écran) et tapée d'avance. Limite : une écriture
par lecture, plus au plus une à la fin de chaque processus.
"""
import fcntl
import os
import re
import select
import sys
import time

from commun import RACINE, en_octets, echouer, dire, decimal, seances_par_toutes_les_fins

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(RACINE, "tests"))
import pseudo_terminal  # noqa: E402

LIGNE_STRACE = re.compile(rb"^\d+\s+(read|write)\((\d+),.*\)\s+=\s+(-?\d+)")

# Au clavier : le joueur répond quand le jeu s'est tu depuis ce temps, en secondes.
SILENCE = 0.03
# Au clavier : s'il ne vient rien du tout pendant ce temps, il répond quand même.
PATIENCE = 2.0


def compter_appels(journal):
    """Dans un journal de strace : les écritures sur la sortie standard et les lectures de
    l'entrée standard qui ont rendu au moins un octet."""
    ecritures = lectures = 0
    with open(journal, "rb") as f:
        for ligne in f:
            m = LIGNE_STRACE.match(ligne)
            if not m:
                continue
            appel, fd, resultat = m.group(1), int(m.group(2)), int(m.group(3))
            if appel == b"write" and fd == 1:
                ecritures += 1
            elif appel == b"read" and fd == 0 and resultat > 0:
                lectures += 1
    return ecritures, lectures


# L'entrée vient d'un pseudo-terminal en mode ligne, sans écho (tests/pseudo_terminal.py) : chaque
# read(2) du jeu y rend exactement une ligne, donc une réponse. Le nombre de lectures se mesure
# ainsi sur le jeu lui-même, sans le déduire du script.


def commande_strace(jeu, journal):
    return ["strace", "-f", "-qq", "-s", "0", "-e", "trace=read,write", "-e", "signal=none", "-o", journal, jeu]


def fin_de_strace(p, nom, erreurs):
    if p.returncode != 0:
        with open(erreurs, "rb") as f:
            echouer("%s : code de sortie %d sous strace\n%s" % (nom, p.returncode, f.read().decode(errors="replace")))


def jouer_d_avance(jeu, reponses, journal, erreurs, nom):
    """Toutes les réponses tapées d'avance, puis le caractère de fin de fichier du terminal :
    si le jeu lisait plus loin que la séance, il trouverait la fin de l'entrée."""
    with open(erreurs, "wb") as err:
        partie = pseudo_terminal.Partie(commande_strace(jeu, journal), "terminal", "rien", err,
                                        donnees=en_octets(reponses) + b"\x04")
    partie.jusqu_a_la_fin(delai=300)
    fin_de_strace(partie.p, nom, erreurs)


def jouer_au_clavier(jeu, reponses, journal, erreurs, nom):
    """Un joueur qui lit avant de répondre : chaque réponse n'est tapée qu'une fois que le jeu
    a écrit sa question et s'est tu. Sa sortie arrive ici par un tube."""
    with open(erreurs, "wb") as err:
        partie = pseudo_terminal.Partie(commande_strace(jeu, journal), "terminal", "tube", err)
    p = partie.p
    sortie = p.stdout.fileno()
    if hasattr(fcntl, "F_SETPIPE_SZ"):
        try:  # un tube assez grand pour qu'un envoi y tienne d'un coup
            fcntl.fcntl(sortie, fcntl.F_SETPIPE_SZ, 1 << 20)
        except OSError:
            pass
    restantes = list(reponses)
    texte_recu = False
    depuis = time.monotonic()
    limite = depuis + 300
    while time.monotonic() < limite:
        pret, _, _ = select.select([sortie], [], [], SILENCE)
        if pret:
            if not os.read(sortie, 1 << 20):
                break  # le jeu s'est arrêté
            texte_recu = True
            continue
        if not texte_recu and time.monotonic() - depuis < PATIENCE:
            continue
        partie.taper(restantes.pop(0) + b"\n" if restantes else b"\x04")
        texte_recu = False
        depuis = time.monotonic()
    p.wait(timeout=60)
    p.stdout.close()
    partie.fermer()
    fin_de_strace(p, nom, erreurs)


def une_facon(jeu, dossier, facon):
    """La séance par les quinze fins, jouée `facon` (`jouer_au_clavier` ou `jouer_d_avance`)."""
    detail = []
    total_ecritures = total_lectures = 0
    dans_la_limite = True
    for nom, reponses in seances_par_toutes_les_fins():
        journal = os.path.join(dossier, "strace-%s.txt" % nom.replace(" ", "_"))
        facon(jeu, reponses, journal, os.path.join(dossier, "erreurs.txt"), nom)
        ecritures, lectures = compter_appels(journal)
        if lectures != len(reponses):
            dire("  attention, %s : %d réponses données, %d lues" % (nom, len(reponses), lectures))
        ok = ecritures <= lectures + 1
        dans_la_limite &= ok
        detail.append("  %-12s %4d lectures  %4d écritures  %s" % (nom, lectures, ecritures, "" if ok else "HORS LIMITE"))
        total_ecritures += ecritures
        total_lectures += lectures
    return {
        "ecritures": total_ecritures,
        "lectures": total_lectures,
        "processus": len(detail),
        "par_lecture": total_ecritures / max(total_lectures, 1),
        "dans_la_limite": dans_la_limite,
        "detail": detail,
    }


def mesurer(banc):
    dire("1. écritures par lecture (strace, entrée sur un pseudo-terminal)")
    resultat = {}
    for cle, titre, facon in (("au clavier", "chaque réponse tapée une fois la question à l'écran", jouer_au_clavier),
                              ("tapées d'avance", "toutes les réponses déjà là au démarrage", jouer_d_avance)):
        dire(" %s : %s" % (cle, titre))
        resultat[cle] = une_facon(banc.jeu, banc.dossier, facon)
        dire("\n".join(resultat[cle]["detail"]))
    return resultat


def lignes(resultat, banc):
    for titre, e in resultat.items():
        yield ("écritures par lecture, %s" % titre,
               "%s (%d écritures, %d lectures, %d processus)" % (decimal(e["par_lecture"], 3), e["ecritures"],
                                                                 e["lectures"], e["processus"]),
               "1 écriture par lecture",
               "au plus %d écritures (une par lecture, plus une à la fin de chaque processus)"
               % (e["lectures"] + e["processus"]),
               banc.verdict(e["dans_la_limite"]))
