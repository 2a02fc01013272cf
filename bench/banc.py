#!/usr/bin/env python3
"""Banc d'essai du jeu : ses chiffres, chacun à côté de sa limite.

1. Écritures par lecture : les appels write(2) sur la sortie standard, divisés par le nombre de
   réponses lues, sur une séance qui passe par les quinze fins (strace), jouée deux fois : au
   clavier (chaque réponse tapée une fois la question à l'écran) et tapée d'avance. Limite : une
   écriture par lecture, plus au plus une à la fin de chaque processus.
2. Débit : une longue séance de parties enchaînées dans un seul processus (réponse 1 à la
   question finale), en parties par seconde, à côté de `cat` qui recopie la sortie enregistrée
   de la même séance vers le même genre de puits, un tube lu par `cat > /dev/null`, et d'un
   plancher qui écrit cette sortie depuis la mémoire dans les tailles d'écriture du jeu. Les trois
   alternent passage par passage ; le rapport jeu/cat de chaque passage donne une médiane et ses
   quartiles.
3. Mémoire : la taille résidente maximale après une partie et après toute la longue séance
   (/usr/bin/time). Les deux doivent rester à quelques pour cent l'une de l'autre.
4. Démarrage : les instructions exécutées jusqu'à la première question, la fin de l'entrée y
   arrêtant le jeu (valgrind --tool=callgrind), à côté d'un petit programme C++ qui écrit une
   ligne et lit un nombre.
5. La page (avec --web build-web) : la taille du site, brute et compressée (au plus 250 Ko par
   gzip), le temps de la navigation à la première question dans un navigateur sans écran (moins
   de 0,5 s, le site servi sur 127.0.0.1), puis d'une réponse à la question suivante.

Les séances sont fabriquées ici à partir des réponses des parcours tests/parcours/finNN_*.entree
(première ligne : un commentaire ; puis une réponse par ligne). Pour les fins 1 à 10, la
dernière réponse est celle de la question finale : elle devient 1 pour enchaîner les parties.

  bench/banc.py --jeu build/ostrev [--parties 10000] [--essais 21] [--garder DOSSIER] [--web build-web]

Le script bench/banc.sh installe les outils qui manquent, construit le jeu, puis lance celui-ci.
"""
import argparse
import fcntl
import glob
import gzip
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

PROGRAMME_PLANCHER = r"""// Le plancher du débit : la sortie enregistrée du jeu, déjà en mémoire, écrite sur la sortie
// standard en autant d'appels write(2) que le jeu, des mêmes tailles. Il dit sur sa sortie
// d'erreur le temps passé à écrire, en nanosecondes : la mise en mémoire n'y compte pas.
//   plancher SORTIE TAILLES   (TAILLES : une taille d'écriture par ligne)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    std::vector<long> tailles;
    if (std::FILE* f = std::fopen(argv[2], "r")) {
        long n = 0;
        while (std::fscanf(f, "%ld", &n) == 1) {
            tailles.push_back(n);
        }
        std::fclose(f);
    }
    int fd = open(argv[1], O_RDONLY);
    struct stat etat {};
    if (fd < 0 || fstat(fd, &etat) != 0) {
        return 1;
    }
    // MAP_POPULATE : les pages sont en mémoire avant la première écriture.
    void* carte = mmap(nullptr, static_cast<size_t>(etat.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (carte == MAP_FAILED) {
        return 1;
    }
    const char* octets = static_cast<const char*>(carte);
    const auto debut = std::chrono::steady_clock::now();
    long fait = 0;
    for (long taille : tailles) {
        for (long ecrit = 0; ecrit < taille;) {
            ssize_t n = write(1, octets + fait + ecrit, static_cast<size_t>(taille - ecrit));
            if (n <= 0) {
                return 1;
            }
            ecrit += n;
        }
        fait += taille;
    }
    const auto duree = std::chrono::steady_clock::now() - debut;
    std::fprintf(stderr, "%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(duree).count()));
    return fait == etat.st_size ? 0 : 3;
}
"""


def tailles_des_ecritures(jeu, entree, dossier):
    """Les tailles des write(2) du jeu sur la sortie standard pendant la séance (strace)."""
    journal = os.path.join(dossier, "strace-longue.txt")
    with open(entree, "rb") as e, open(os.devnull, "wb") as s:
        subprocess.run(["strace", "-qq", "-s", "0", "-e", "trace=write", "-e", "signal=none", "-o", journal, jeu],
                       stdin=e, stdout=s, check=True)
    tailles = []
    with open(journal, "rb") as f:
        for ligne in f:
            m = re.match(rb"^write\(1,.*\)\s+=\s+(\d+)", ligne)
            if m:
                tailles.append(int(m.group(1)))
    return tailles


def construire_a_cote(jeu, dossier, nom, texte):
    """Un petit programme de comparaison, construit avec le compilateur et les drapeaux du jeu."""
    source = os.path.join(dossier, nom + ".cpp")
    programme = os.path.join(dossier, nom)
    with open(source, "w") as f:
        f.write(texte)
    compilateur, drapeaux = compilateur_du_jeu(jeu)
    subprocess.run([compilateur, "-std=c++17", *drapeaux, source, "-o", programme], check=True)
    return programme


def construire_le_plancher(jeu, dossier):
    return construire_a_cote(jeu, dossier, "plancher", PROGRAMME_PLANCHER)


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


def mesurer_debit(jeu, entree, sortie, parties, essais, dossier):
    """Le jeu qui joue la séance, `cat` qui recopie sa sortie enregistrée, et le plancher qui
    l'écrit depuis la mémoire dans les tailles d'écriture du jeu ; tous trois écrivent dans un tube
    lu par `cat > /dev/null`. Les trois commandes alternent passage par passage (l'ordre tourne
    à chaque passage), pour que les variations de la machine pèsent sur toutes à la fois ; chaque
    passage donne un rapport jeu/cat et un rapport jeu/plancher. Le jeu et cat sont chronométrés
    du lancement à la fin du tube ; le plancher, sur ses seules écritures."""
    tailles = os.path.join(dossier, "tailles.txt")
    liste = tailles_des_ecritures(jeu, entree, dossier)
    with open(tailles, "w") as f:
        f.write("\n".join(map(str, liste)) + "\n")
    plancher = construire_le_plancher(jeu, dossier)
    q = shlex.quote
    commandes = {
        "jeu": "%s < %s | cat > /dev/null" % (q(jeu), q(entree)),
        "cat": "cat %s | cat > /dev/null" % q(sortie),
        "plancher": "%s %s %s | cat > /dev/null" % (q(plancher), q(sortie), q(tailles)),
    }
    noms = list(commandes)

    def passage(nom):
        debut = time.perf_counter()
        r = subprocess.run(["/bin/sh", "-c", "set -e; " + commandes[nom]], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        duree = time.perf_counter() - debut
        if r.returncode != 0:
            echouer("%s a échoué : %s" % (nom, r.stderr.decode(errors="replace")))
        if nom == "plancher":  # le temps des seules écritures, compté par le plancher lui-même
            return int(r.stderr.split()[-1]) / 1e9
        return duree

    for nom in noms:  # une mise en train, non comptée
        passage(nom)
    durees = {nom: [] for nom in noms}
    for i in range(essais):
        ordre = noms[i % len(noms):] + noms[:i % len(noms)]
        for nom in ordre:
            durees[nom].append(passage(nom))
    rapports_cat = [j / c for j, c in zip(durees["jeu"], durees["cat"])]
    rapports_plancher = [j / p for j, p in zip(durees["jeu"], durees["plancher"])]
    t = {nom: mediane(d) for nom, d in durees.items()}
    return {
        "secondes": t,
        "quartiles": {nom: quartiles(d) for nom, d in durees.items()},
        "parties_par_seconde": {nom: parties / t[nom] for nom in noms},
        "rapport": mediane(rapports_cat),
        "rapport_quartiles": quartiles(rapports_cat),
        "rapport_plancher": mediane(rapports_plancher),
        "rapport_plancher_quartiles": quartiles(rapports_plancher),
        "ecritures": len(liste),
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
    programme = construire_a_cote(jeu, dossier, "minimal", PROGRAMME_MINIMAL)
    compilateur, drapeaux = compilateur_du_jeu(jeu)
    jeu_i = instructions_jusqu_a_la_premiere_question(jeu, dossier)
    minimal_i = instructions_jusqu_a_la_premiere_question(programme, dossier)
    return {"jeu": jeu_i, "minimal": minimal_i, "rapport": jeu_i / minimal_i, "compilateur": " ".join([compilateur, *drapeaux])}


# --- 5. La page ------------------------------------------------------------------------------

# Le site entier, compressé : au plus ce nombre d'octets.
SITE_GZIP_TOLERE = 250 * 1000
# De la navigation à la première question, en millisecondes.
PREMIERE_QUESTION_TOLEREE_MS = 500


def mesurer_le_web(construction, chargements):
    """La taille du site, brute et compressée, puis les temps de la page dans un navigateur sans
    écran (web/banc.mjs)."""
    site = os.path.join(construction, "site")
    brut = compresse = 0
    noms = sorted(os.listdir(site))
    for nom in noms:
        with open(os.path.join(site, nom), "rb") as f:
            contenu = f.read()
        brut += len(contenu)
        compresse += len(gzip.compress(contenu, 9))
    r = subprocess.run(["node", os.path.join(RACINE, "web", "banc.mjs"), "--site", site, "--chargements", str(chargements)],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=600)
    if r.returncode != 0:
        echouer("web/banc.mjs a échoué :\n" + r.stderr)
    mesures = json.loads(r.stdout)
    mesures["site"] = (brut, compresse, len(noms))
    return mesures


# --- Le tout ---------------------------------------------------------------------------------


def milliers(n):
    return "{:,}".format(n).replace(",", " ")


def main():
    analyse = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    analyse.add_argument("--jeu", default=os.path.join(RACINE, "build", "ostrev"))
    analyse.add_argument("--parties", type=int, default=10000, help="parties de la longue séance")
    analyse.add_argument("--essais", type=int, default=21, help="passages de chaque commande, alternés")
    analyse.add_argument("--garder", help="dossier où laisser les séances, les sorties et les journaux")
    analyse.add_argument("--web", metavar="CONSTRUCTION", help="la construction web (build-web) : mesure aussi la page")
    analyse.add_argument("--chargements", type=int, default=15, help="chargements de la page à chronométrer")
    args = analyse.parse_args()

    jeu = os.path.abspath(args.jeu)
    if not os.access(jeu, os.X_OK):
        echouer("pas de jeu exécutable en %s (construire d'abord : bench/banc.sh le fait)" % jeu)
    for outil in ("strace", "valgrind", "/usr/bin/time"):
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
        print("2. débit (%d passages alternés) : %s parties, %.1f Mo de sortie" % (args.essais, milliers(args.parties), taille / 1e6))
        debit = mesurer_debit(jeu, entree_longue, sortie_longue, args.parties, args.essais, dossier)

        print("3. mémoire (/usr/bin/time, et valgrind --tool=massif pour le tas)")
        memoire = mesurer_memoire(jeu, entree_longue, dossier)

        print("4. démarrage (valgrind --tool=callgrind)")
        demarrage = mesurer_demarrage(jeu, dossier)

        web = None
        if args.web:
            print("5. la page (%s/site, dans un navigateur sans écran)" % args.web)
            web = mesurer_le_web(os.path.abspath(args.web), args.chargements)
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
    t, qt, pps = debit["secondes"], debit["quartiles"], debit["parties_par_seconde"]
    print("| débit, %s parties (%.1f Mo) | %s parties/s (médiane %.3f s, quartiles %.3f à %.3f) | cat : %s parties/s (%.3f s) ; plancher, la même sortie écrite depuis la mémoire en %s écritures comme le jeu : %s parties/s (%.3f s) | rapport jeu/cat près de 1, au plus %g | rapport médian %.2f (quartiles %.2f à %.2f), jeu/plancher %.2f (%.2f à %.2f), %s |"
          % (milliers(args.parties), taille / 1e6, milliers(round(pps["jeu"])), t["jeu"], qt["jeu"][0], qt["jeu"][1],
             milliers(round(pps["cat"])), t["cat"], milliers(debit["ecritures"]), milliers(round(pps["plancher"])), t["plancher"],
             RAPPORT_TOLERE, debit["rapport"], debit["rapport_quartiles"][0], debit["rapport_quartiles"][1],
             debit["rapport_plancher"], debit["rapport_plancher_quartiles"][0], debit["rapport_plancher_quartiles"][1],
             verdict(debit["rapport"] <= RAPPORT_TOLERE)))
    print("| mémoire résidente maximale | après %s parties : %s Ko | après une partie : %s Ko | écart au plus %d %% | écart %+.1f %%, %s |"
          % (milliers(args.parties), milliers(memoire["longue"]), milliers(memoire["une_partie"]), round(ECART_MEMOIRE_TOLERE * 100),
             memoire["ecart"] * 100, verdict(memoire["dans_la_limite"])))
    print("| pic du tas (massif) | après %s parties : %s o | après une partie : %s o | le même, compté exactement | écart %s o |"
          % (milliers(args.parties), milliers(memoire["tas_longue"]), milliers(memoire["tas_une_partie"]),
             milliers(memoire["tas_longue"] - memoire["tas_une_partie"])))
    print("| instructions jusqu'à la première question | %s | programme minimal : %s | (comparaison) | rapport %.2f |"
          % (milliers(demarrage["jeu"]), milliers(demarrage["minimal"]), demarrage["rapport"]))
    if web:
        taille_site, gzip_site, fichiers = web["site"]
        print("| site web (%d fichiers) | %s Ko, %s Ko compressés (gzip -9) | jeu natif : %s Ko | au plus %d Ko compressés | %s |"
              % (fichiers, milliers(round(taille_site / 1000)), milliers(round(gzip_site / 1000)),
                 milliers(round(os.path.getsize(jeu) / 1000)), SITE_GZIP_TOLERE // 1000, verdict(gzip_site <= SITE_GZIP_TOLERE)))
        c = web["chargements_ms"]
        q1, q3 = quartiles(c)
        print("| de la navigation à la première question (%s, 127.0.0.1) | médiane %d ms (quartiles %d à %d, %d chargements) | premier chargement du navigateur : %d ms | moins de %d ms | %s |"
              % (web["navigateur"], round(mediane(c)), round(q1), round(q3), len(c), round(web["premier_chargement_ms"]),
                 PREMIERE_QUESTION_TOLEREE_MS, verdict(mediane(c) < PREMIERE_QUESTION_TOLEREE_MS)))
        r = web["reponse_ms"]
        print("| d'une réponse à la question suivante, dans la page | médiane %d ms (au plus %d ms, %d réponses) | (performance.now, arrondi à la ms par le navigateur) | (comparaison) | |"
              % (round(mediane(r)), round(max(r)), len(r)))
    print()
    print("programme minimal construit avec : %s" % demarrage["compilateur"])
    return 0


if __name__ == "__main__":
    sys.exit(main())
