#!/usr/bin/env python3
"""Banc d'essai du jeu : quatre chiffres, chacun à côté de sa limite.

1. Écritures par lecture : les appels write(2) sur la sortie standard, divisés par le nombre de
   réponses lues, sur une séance qui passe par les quinze fins (strace), jouée deux fois : au
   clavier (chaque réponse tapée une fois la question à l'écran) et tapée d'avance. Limite : une
   écriture par lecture, plus au plus une à la fin de chaque processus.
2. Débit : une longue séance de parties enchaînées dans un seul processus (réponse 1 à la
   question finale), en parties par seconde, à côté de `cat` qui recopie la sortie enregistrée
   de la même séance vers le même genre de puits : un tube lu par `cat > /dev/null` (hyperfine).
3. Mémoire : la taille résidente maximale après une partie et après toute la longue séance
   (/usr/bin/time). Les deux doivent rester à quelques pour cent l'une de l'autre.
4. Démarrage : les instructions exécutées jusqu'à la première question, la fin de l'entrée y
   arrêtant le jeu (valgrind --tool=callgrind), à côté d'un petit programme C++ qui écrit une
   ligne et lit un nombre.

Les séances sont fabriquées ici à partir des réponses des parcours tests/parcours/finNN_*.entree
(première ligne : un commentaire ; puis une réponse par ligne). Pour les fins 1 à 10, la
dernière réponse est celle de la question finale : elle devient 1 pour enchaîner les parties.

  bench/banc.py --jeu build/ostrev [--parties 10000] [--essais 20] [--garder DOSSIER]

Le script bench/banc.sh installe les outils qui manquent, construit le jeu, puis lance celui-ci.
"""
import argparse
import fcntl
import glob
import json
import os
import re
import select
import shlex
import shutil
import subprocess
import sys
import tempfile
import termios
import threading
import time

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PARCOURS = os.path.join(RACINE, "tests", "parcours")

# Les fins 1 à 10 posent la question finale ; les fins 11 à 15 terminent le programme.
FINS_QUI_REPOSENT_LA_QUESTION = range(1, 11)
FINS_QUI_TERMINENT = range(11, 16)

# Mémoire : l'écart toléré entre une partie et la longue séance.
ECART_MEMOIRE_TOLERE = 0.05
# Débit : le rapport des durées jeu/cat au-delà duquel le jeu est trop lent.
RAPPORT_TOLERE = 2.0


def echouer(message):
    print("banc : " + message, file=sys.stderr)
    sys.exit(1)


# --- Les séances -----------------------------------------------------------------------------


def reponses_de_la_fin(numero):
    """Les réponses du parcours de la fin `numero`, une par élément, sans le commentaire."""
    chemins = sorted(glob.glob(os.path.join(PARCOURS, "fin%02d_*.entree" % numero)))
    if len(chemins) != 1:
        echouer("il faut un seul parcours fin%02d_*.entree dans %s" % (numero, PARCOURS))
    with open(chemins[0], "rb") as f:
        contenu = f.read()
    if contenu.startswith(b"#"):
        contenu = contenu[contenu.find(b"\n") + 1:] if b"\n" in contenu else b""
    return contenu.split()


def partie_a_enchainer(numero, rejouer):
    """Une partie jusqu'à la fin `numero` (1 à 10), avec `rejouer` pour réponse finale."""
    reponses = reponses_de_la_fin(numero)
    if not reponses or reponses[-1] != b"2":
        echouer("le parcours de la fin %d doit finir par la réponse 2 à la question finale" % numero)
    return reponses[:-1] + [rejouer]


def longue_seance(parties):
    """`parties` parties qui tournent sur les fins 1 à 10 (les deux routes) ; la dernière arrête."""
    fins = list(FINS_QUI_REPOSENT_LA_QUESTION)
    reponses = []
    for i in range(parties):
        reponses += partie_a_enchainer(fins[i % len(fins)], b"1" if i < parties - 1 else b"2")
    return reponses


def seances_par_toutes_les_fins():
    """Les processus d'une séance qui passe par les quinze fins : les fins 1 à 10 enchaînées
    puis la fin 11 dans un premier processus, puis un processus pour chacune des fins 12 à 15."""
    premier = []
    for numero in FINS_QUI_REPOSENT_LA_QUESTION:
        premier += partie_a_enchainer(numero, b"1")
    premier += reponses_de_la_fin(11)
    seances = [("fins 1 a 11", premier)]
    for numero in FINS_QUI_TERMINENT[1:]:
        seances.append(("fin %d" % numero, reponses_de_la_fin(numero)))
    return seances


def en_octets(reponses):
    """Une réponse par ligne, comme un joueur qui tape Entrée après chacune."""
    return b"".join(r + b"\n" for r in reponses)


# --- 1. Écritures par lecture ----------------------------------------------------------------

LIGNE_STRACE = re.compile(rb"^\d+\s+(read|write)\((\d+),.*\)\s+=\s+(-?\d+)")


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


def pseudo_terminal():
    """Un pseudo-terminal en mode canonique, sans écho : chaque read(2) du jeu sur son côté
    esclave rend exactement une ligne, donc une réponse. Le nombre de lectures se mesure ainsi
    sur le jeu lui-même, sans le déduire du script."""
    maitre, esclave = os.openpty()
    reglages = termios.tcgetattr(esclave)
    reglages[3] &= ~termios.ECHO  # rien ne revient vers le maître : on n'a rien à y lire
    termios.tcsetattr(esclave, termios.TCSANOW, reglages)
    return maitre, esclave


def commande_strace(jeu, journal):
    return ["strace", "-f", "-qq", "-s", "0", "-e", "trace=read,write", "-e", "signal=none", "-o", journal, jeu]


def fin_de_strace(p, nom, erreurs):
    if p.returncode != 0:
        with open(erreurs, "rb") as f:
            echouer("%s : code de sortie %d sous strace\n%s" % (nom, p.returncode, f.read().decode(errors="replace")))


def jouer_d_avance(jeu, reponses, journal, erreurs, nom):
    """Toutes les réponses tapées d'avance, puis le caractère de fin de fichier du terminal :
    si le jeu lisait plus loin que la séance, il trouverait la fin de l'entrée."""
    maitre, esclave = pseudo_terminal()
    with open(os.devnull, "wb") as puits, open(erreurs, "wb") as err:
        p = subprocess.Popen(commande_strace(jeu, journal), stdin=esclave, stdout=puits, stderr=err)
    os.close(esclave)
    ecrivain = threading.Thread(target=os.write, args=(maitre, en_octets(reponses) + b"\x04"), daemon=True)
    ecrivain.start()
    p.wait(timeout=300)
    os.close(maitre)
    fin_de_strace(p, nom, erreurs)


# Au clavier : le joueur répond quand le jeu s'est tu depuis ce temps, en secondes.
SILENCE = 0.03
# Au clavier : s'il ne vient rien du tout pendant ce temps, il répond quand même.
PATIENCE = 2.0


def jouer_au_clavier(jeu, reponses, journal, erreurs, nom):
    """Un joueur qui lit avant de répondre : chaque réponse n'est tapée qu'une fois que le jeu
    a écrit sa question et s'est tu. Sa sortie arrive ici par un tube."""
    maitre, esclave = pseudo_terminal()
    with open(erreurs, "wb") as err:
        p = subprocess.Popen(commande_strace(jeu, journal), stdin=esclave, stdout=subprocess.PIPE, stderr=err)
    os.close(esclave)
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
        os.write(maitre, restantes.pop(0) + b"\n" if restantes else b"\x04")
        texte_recu = False
        depuis = time.monotonic()
    p.wait(timeout=60)
    os.close(maitre)
    fin_de_strace(p, nom, erreurs)


def mesurer_ecritures(jeu, dossier, facon):
    """La séance par les quinze fins, jouée `facon` (`jouer_au_clavier` ou `jouer_d_avance`)."""
    lignes = []
    total_ecritures = total_lectures = 0
    dans_la_limite = True
    for nom, reponses in seances_par_toutes_les_fins():
        journal = os.path.join(dossier, "strace-%s.txt" % nom.replace(" ", "_"))
        facon(jeu, reponses, journal, os.path.join(dossier, "erreurs.txt"), nom)
        ecritures, lectures = compter_appels(journal)
        if lectures != len(reponses):
            print("  attention, %s : %d réponses données, %d lues" % (nom, len(reponses), lectures))
        ok = ecritures <= lectures + 1
        dans_la_limite &= ok
        lignes.append("  %-12s %4d lectures  %4d écritures  %s" % (nom, lectures, ecritures, "" if ok else "HORS LIMITE"))
        total_ecritures += ecritures
        total_lectures += lectures
    return {
        "ecritures": total_ecritures,
        "lectures": total_lectures,
        "processus": len(lignes),
        "par_lecture": total_ecritures / max(total_lectures, 1),
        "dans_la_limite": dans_la_limite,
        "detail": lignes,
    }


# --- 2. Débit --------------------------------------------------------------------------------


def mesurer_debit(jeu, entree, sortie, parties, essais, dossier):
    """hyperfine, dans le même passage : le jeu qui joue la séance, et `cat` qui recopie sa
    sortie enregistrée ; les deux écrivent dans un tube lu par `cat > /dev/null`."""
    resultat = os.path.join(dossier, "hyperfine.json")
    q = shlex.quote
    commande = ["hyperfine", "--style", "basic", "--warmup", "1", "--runs", str(essais),
                "--export-json", resultat,
                "-n", "jeu", "%s < %s | cat > /dev/null" % (q(jeu), q(entree)),
                "-n", "cat", "cat %s | cat > /dev/null" % q(sortie)]
    r = subprocess.run(commande, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        echouer("hyperfine a échoué :\n" + r.stderr)
    for ligne in r.stderr.splitlines():  # ses avertissements (mesures bruitées, par exemple)
        if ligne.strip():
            print("  hyperfine : " + ligne.strip())
    with open(resultat) as f:
        mesures = {r["command"]: r for r in json.load(f)["results"]}
    t_jeu, t_cat = mesures["jeu"]["mean"], mesures["cat"]["mean"]
    return {
        "secondes_jeu": t_jeu,
        "secondes_cat": t_cat,
        "ecart_jeu": mesures["jeu"]["stddev"] or 0.0,
        "ecart_cat": mesures["cat"]["stddev"] or 0.0,
        "parties_par_seconde_jeu": parties / t_jeu,
        "parties_par_seconde_cat": parties / t_cat,
        "rapport": t_jeu / t_cat,
    }


# --- 3. Mémoire ------------------------------------------------------------------------------


def sans_hasard_des_adresses():
    """`setarch -R`, quand il marche ici. Les bibliothèques placées au hasard font varier la
    taille résidente d'un lancement à l'autre : ce bruit cacherait l'écart qu'on cherche."""
    commande = ["setarch", os.uname().machine, "-R"]
    try:
        ok = subprocess.run(commande + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
    except OSError:
        ok = False
    return commande if ok else []


def memoire_maximale(jeu, entree, dossier, repetitions=9):
    """La taille résidente maximale, en kilo-octets, selon /usr/bin/time ; la plus petite de
    quelques mesures, pour écarter le reste du bruit du système. Le noyau tient ce compte par
    lots de pages par processeur (au moins 32 pages, 128 Ko) : deux
    programmes qui touchent presque autant de pages peuvent différer d'un lot."""
    rapport = os.path.join(dossier, "time.txt")
    prefixe = sans_hasard_des_adresses()
    valeurs = []
    for _ in range(repetitions):
        with open(entree, "rb") as e, open(os.devnull, "wb") as s:
            subprocess.run(prefixe + ["/usr/bin/time", "-f", "%M", "-o", rapport, jeu], stdin=e, stdout=s, check=True)
        with open(rapport) as f:
            valeurs.append(int(f.read().split()[-1]))
    return min(valeurs)


def pic_du_tas(jeu, entree, dossier):
    """Le pic du tas selon valgrind --tool=massif, en octets (blocs et leur entretien compris) :
    compté par le programme lui-même, il ne bouge pas d'un lancement à l'autre."""
    sortie = os.path.join(dossier, "massif.out")
    commande = ["valgrind", "--tool=massif", "--massif-out-file=" + sortie, "--log-file=" + os.path.join(dossier, "massif.log"), jeu]
    with open(entree, "rb") as e, open(os.devnull, "wb") as s:
        subprocess.run(commande, stdin=e, stdout=s, check=True)
    pic = 0
    with open(sortie) as f:
        utile = 0
        for ligne in f:
            if ligne.startswith("mem_heap_B="):
                utile = int(ligne.split("=")[1])
            elif ligne.startswith("mem_heap_extra_B="):
                pic = max(pic, utile + int(ligne.split("=")[1]))
    return pic


def mesurer_memoire(jeu, entree_longue, dossier):
    # Une partie : la plus gourmande des fins 1 à 10, chacune jouée seule.
    une_partie = tas_une_partie = 0
    for numero in FINS_QUI_REPOSENT_LA_QUESTION:
        chemin = os.path.join(dossier, "une-partie-%02d.entree" % numero)
        with open(chemin, "wb") as f:
            f.write(en_octets(partie_a_enchainer(numero, b"2")))
        une_partie = max(une_partie, memoire_maximale(jeu, chemin, dossier))
        tas_une_partie = max(tas_une_partie, pic_du_tas(jeu, chemin, dossier))
    longue = memoire_maximale(jeu, entree_longue, dossier)
    tas_longue = pic_du_tas(jeu, entree_longue, dossier)
    ecart = (longue - une_partie) / une_partie
    return {"une_partie": une_partie, "longue": longue, "ecart": ecart, "dans_la_limite": abs(ecart) <= ECART_MEMOIRE_TOLERE,
            "tas_une_partie": tas_une_partie, "tas_longue": tas_longue}


# --- 4. Démarrage ----------------------------------------------------------------------------

PROGRAMME_MINIMAL = r"""// Le plus petit programme qui fait ce que fait le jeu au démarrage : une ligne, puis un nombre.
#include <iostream>

int main() {
    std::cout << "Bonjour\n";
    int nombre = 0;
    std::cin >> nombre;
    return 0;
}
"""


def compilateur_du_jeu(jeu):
    """Le compilateur et les options de la construction du jeu, pour comparer à armes égales."""
    cache = os.path.join(os.path.dirname(os.path.abspath(jeu)), "CMakeCache.txt")
    compilateur, type_de_construction, options = "c++", "", {}
    if os.path.exists(cache):
        with open(cache) as f:
            for ligne in f:
                m = re.match(r"^(CMAKE_CXX_COMPILER|CMAKE_BUILD_TYPE|CMAKE_CXX_FLAGS\w*):\w+=(.*)$", ligne.strip())
                if m:
                    options[m.group(1)] = m.group(2)
        compilateur = options.get("CMAKE_CXX_COMPILER") or compilateur
        type_de_construction = options.get("CMAKE_BUILD_TYPE", "")
    drapeaux = options.get("CMAKE_CXX_FLAGS", "").split()
    drapeaux += options.get("CMAKE_CXX_FLAGS_" + type_de_construction.upper(), "-O2").split()
    return compilateur, drapeaux


def instructions_jusqu_a_la_premiere_question(programme, dossier):
    """Les instructions comptées par callgrind, l'entrée vide arrêtant le programme à sa
    première lecture."""
    journal = os.path.join(dossier, "callgrind.log")
    commande = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + os.path.join(dossier, "callgrind.out"),
                "--log-file=" + journal, programme]
    with open(os.devnull, "rb") as e, open(os.devnull, "wb") as s:
        subprocess.run(commande, stdin=e, stdout=s, check=True)
    with open(journal) as f:
        m = re.search(r"Collected\s*:\s*(\d+)", f.read())
    if not m:
        echouer("callgrind n'a pas donné de total (voir %s)" % journal)
    return int(m.group(1))


def mesurer_demarrage(jeu, dossier):
    source = os.path.join(dossier, "minimal.cpp")
    programme = os.path.join(dossier, "minimal")
    with open(source, "w") as f:
        f.write(PROGRAMME_MINIMAL)
    compilateur, drapeaux = compilateur_du_jeu(jeu)
    subprocess.run([compilateur, "-std=c++17", *drapeaux, source, "-o", programme], check=True)
    jeu_i = instructions_jusqu_a_la_premiere_question(jeu, dossier)
    minimal_i = instructions_jusqu_a_la_premiere_question(programme, dossier)
    return {"jeu": jeu_i, "minimal": minimal_i, "rapport": jeu_i / minimal_i, "compilateur": " ".join([compilateur, *drapeaux])}


# --- Le tout ---------------------------------------------------------------------------------


def milliers(n):
    return "{:,}".format(n).replace(",", " ")


def main():
    analyse = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    analyse.add_argument("--jeu", default=os.path.join(RACINE, "build", "ostrev"))
    analyse.add_argument("--parties", type=int, default=10000, help="parties de la longue séance")
    analyse.add_argument("--essais", type=int, default=20, help="passages de hyperfine pour chaque commande")
    analyse.add_argument("--garder", help="dossier où laisser les séances, les sorties et les journaux")
    args = analyse.parse_args()

    jeu = os.path.abspath(args.jeu)
    if not os.access(jeu, os.X_OK):
        echouer("pas de jeu exécutable en %s (construire d'abord : bench/banc.sh le fait)" % jeu)
    for outil in ("strace", "hyperfine", "valgrind", "/usr/bin/time"):
        if shutil.which(outil) is None:
            echouer("outil manquant : %s (bench/banc.sh l'installe)" % outil)
    if args.parties < 1:
        echouer("il faut au moins une partie")

    dossier = args.garder or tempfile.mkdtemp(prefix="banc-")
    os.makedirs(dossier, exist_ok=True)
    try:
        print("jeu : %s" % jeu)

        print("1. écritures par lecture (strace, entrée sur un pseudo-terminal)")
        print(" au clavier : chaque réponse tapée une fois la question à l'écran")
        clavier = mesurer_ecritures(jeu, dossier, jouer_au_clavier)
        print("\n".join(clavier["detail"]))
        print(" tapées d'avance : toutes les réponses déjà là au démarrage")
        avance = mesurer_ecritures(jeu, dossier, jouer_d_avance)
        print("\n".join(avance["detail"]))

        entree_longue = os.path.join(dossier, "longue.entree")
        sortie_longue = os.path.join(dossier, "longue.sortie")
        with open(entree_longue, "wb") as f:
            f.write(en_octets(longue_seance(args.parties)))
        with open(entree_longue, "rb") as e, open(sortie_longue, "wb") as s:
            subprocess.run([jeu], stdin=e, stdout=s, check=True)
        taille = os.path.getsize(sortie_longue)
        print("2. débit (hyperfine, %d passages) : %s parties, %.1f Mo de sortie" % (args.essais, milliers(args.parties), taille / 1e6))
        debit = mesurer_debit(jeu, entree_longue, sortie_longue, args.parties, args.essais, dossier)

        print("3. mémoire (/usr/bin/time, et valgrind --tool=massif pour le tas)")
        memoire = mesurer_memoire(jeu, entree_longue, dossier)

        print("4. démarrage (valgrind --tool=callgrind)")
        demarrage = mesurer_demarrage(jeu, dossier)
    finally:
        if not args.garder:
            shutil.rmtree(dossier, ignore_errors=True)

    def verdict(ok):
        return "dans la limite" if ok else "HORS LIMITE"

    print()
    print("| mesure | jeu | référence | limite | verdict |")
    print("|---|---|---|---|---|")
    for titre, ecritures in (("au clavier", clavier), ("tapées d'avance", avance)):
        print("| écritures par lecture, %s | %.3f (%d écritures, %d lectures, %d processus) | 1 écriture par lecture | au plus %d écritures (une par lecture, plus une à la fin de chaque processus) | %s |"
              % (titre, ecritures["par_lecture"], ecritures["ecritures"], ecritures["lectures"], ecritures["processus"],
                 ecritures["lectures"] + ecritures["processus"], verdict(ecritures["dans_la_limite"])))
    print("| débit, %s parties (%.1f Mo) | %s parties/s (%.3f s ± %.3f) | cat : %s parties/s (%.3f s ± %.3f) | rapport jeu/cat près de 1, au plus %g | rapport %.2f, %s |"
          % (milliers(args.parties), taille / 1e6, milliers(round(debit["parties_par_seconde_jeu"])), debit["secondes_jeu"], debit["ecart_jeu"],
             milliers(round(debit["parties_par_seconde_cat"])), debit["secondes_cat"], debit["ecart_cat"], RAPPORT_TOLERE, debit["rapport"],
             verdict(debit["rapport"] <= RAPPORT_TOLERE)))
    print("| mémoire résidente maximale | après %s parties : %s Ko | après une partie : %s Ko | écart au plus %d %% | écart %+.1f %%, %s |"
          % (milliers(args.parties), milliers(memoire["longue"]), milliers(memoire["une_partie"]), round(ECART_MEMOIRE_TOLERE * 100),
             memoire["ecart"] * 100, verdict(memoire["dans_la_limite"])))
    print("| pic du tas (massif) | après %s parties : %s o | après une partie : %s o | le même, compté exactement | écart %s o |"
          % (milliers(args.parties), milliers(memoire["tas_longue"]), milliers(memoire["tas_une_partie"]),
             milliers(memoire["tas_longue"] - memoire["tas_une_partie"])))
    print("| instructions jusqu'à la première question | %s | programme minimal : %s | (comparaison) | rapport %.2f |"
          % (milliers(demarrage["jeu"]), milliers(demarrage["minimal"]), demarrage["rapport"]))
    print()
    print("programme minimal construit avec : %s" % demarrage["compilateur"])
    return 0


if __name__ == "__main__":
    sys.exit(main())
