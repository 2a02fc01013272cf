"""Ce que les mesures du banc partagent : les séances fabriquées à partir des parcours, les
programmes de comparaison construits comme le jeu, les médianes et les quartiles, les nombres
écrits à la française.

Les séances viennent des réponses des parcours tests/parcours/finNN_*.entree (première ligne : un
commentaire ; puis une réponse par ligne). Pour les fins 1 à 10, la dernière réponse est celle de
la question finale : elle devient 1 pour enchaîner les parties.
"""
import glob
import os
import re
import shutil
import subprocess
import sys

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PARCOURS = os.path.join(RACINE, "tests", "parcours")

# Les fins 1 à 10 posent la question finale ; les fins 11 à 15 terminent le programme.
FINS_QUI_REPOSENT_LA_QUESTION = range(1, 11)
FINS_QUI_TERMINENT = range(11, 16)

# Chaque outil du banc et le paquet Debian qui l'apporte.
OUTILS = (("strace", "strace"), ("valgrind", "valgrind"), ("/usr/bin/time", "time"), ("strip", "binutils"))


class Echec(Exception):
    """Une mesure impossible : le banc s'arrête en disant pourquoi."""


def echouer(message):
    raise Echec(message)


def outils_manquants():
    """Les outils absents, chacun avec son paquet, dans l'ordre de OUTILS."""
    return [(outil, paquet) for outil, paquet in OUTILS if shutil.which(outil) is None]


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


def ecrire_seance(chemin, parties):
    with open(chemin, "wb") as f:
        f.write(en_octets(longue_seance(parties)))
    return chemin


# --- Les programmes de comparaison -----------------------------------------------------------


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


def construire_a_cote(jeu, dossier, nom, texte, options=()):
    """Un petit programme de comparaison, construit avec le compilateur et les drapeaux du jeu
    (et ces options en plus, pour l'édition des liens)."""
    source = os.path.join(dossier, nom + ".cpp")
    programme = os.path.join(dossier, nom)
    with open(source, "w") as f:
        f.write(texte)
    compilateur, drapeaux = compilateur_du_jeu(jeu)
    r = subprocess.run([compilateur, "-std=c++17", *drapeaux, source, "-o", programme, *options],
                       stderr=subprocess.PIPE)
    if r.returncode != 0:
        echouer("%s ne se construit pas avec %s :\n%s" % (nom, compilateur, r.stderr.decode(errors="replace")))
    return programme


def taille_sans_symboles(programme, dossier):
    """Les octets du programme une fois ôtés ses symboles et ses informations de débogage
    (strip), comme dans un paquet : ce que le joueur télécharge et que le système charge."""
    copie = os.path.join(dossier, os.path.basename(programme) + ".sans-symboles")
    r = subprocess.run(["strip", "-o", copie, programme], stderr=subprocess.PIPE)
    if r.returncode != 0:
        echouer("strip %s : %s" % (programme, r.stderr.decode(errors="replace")))
    taille = os.path.getsize(copie)
    os.remove(copie)
    return taille


def instructions(commande, dossier, entree=os.devnull):
    """Les instructions que compte callgrind pour `commande`, l'entrée lue dans `entree` et la
    sortie jetée dans /dev/null."""
    journal = os.path.join(dossier, "callgrind.log")
    valgrind = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + os.path.join(dossier, "callgrind.out"),
                "--log-file=" + journal]
    with open(entree, "rb") as e, open(os.devnull, "wb") as s:
        r = subprocess.run(valgrind + commande, stdin=e, stdout=s)
    if r.returncode != 0:
        echouer("%s : code de sortie %d sous callgrind (voir %s)" % (os.path.basename(commande[0]), r.returncode, journal))
    with open(journal) as f:
        m = re.search(r"Collected\s*:\s*(\d+)", f.read())
    if not m:
        echouer("callgrind n'a pas donné de total (voir %s)" % journal)
    return int(m.group(1))


# --- Les séries de mesures -------------------------------------------------------------------


def mediane(valeurs):
    v = sorted(valeurs)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def quartiles(valeurs):
    """Le premier et le troisième quartile (par interpolation), pour dire l'étalement d'une série."""
    v = sorted(valeurs)

    def rang(q):
        x = q * (len(v) - 1)
        i = int(x)
        return v[i] if i + 1 >= len(v) else v[i] + (v[i + 1] - v[i]) * (x - i)
    return rang(0.25), rang(0.75)


def serie(valeurs):
    """Une série de mesures réduite à sa médiane et ses quartiles."""
    q1, q3 = quartiles(valeurs)
    return {"mediane": mediane(valeurs), "q1": q1, "q3": q3, "n": len(valeurs)}


# --- Les nombres à la française --------------------------------------------------------------


def milliers(n):
    """Un entier, les milliers séparés par une espace : 10 000."""
    return "{:,}".format(int(round(n))).replace(",", " ")


def decimal(x, chiffres=2):
    """Un nombre à virgule : 0,89."""
    return ("%.*f" % (chiffres, x)).replace(".", ",")


def dire(message):
    print(message, flush=True)


def avertir(message):
    print("banc : " + message, file=sys.stderr, flush=True)
