"""Débit : une longue séance de parties enchaînées dans un seul processus (réponse 1 à la question
finale), mesurée de trois façons qui ne disent pas la même chose.

1. La vitesse du tube : le jeu, `cat` qui recopie la sortie enregistrée de la même séance, et un
   plancher qui écrit autant d'octets dans les tailles d'écriture du jeu, chacun dans un tube lu
   par `cat > /dev/null`, en temps réel, passages alternés. Un tube plein endort celui qui écrit
   à chaque écriture : ce temps classe le tube plus que le programme (un écrivain sans travail
   qui inonde le tube peut y aller moins vite que le jeu, que son propre travail espace) ; la
   ligne dit aussi combien de fois chacun s'y est endormi. Une comparaison, sans verdict : le jeu
   à côté de `cat` et du plancher, dans le même tube.
2. Le coût du jeu en temps processeur : la même séance, dix fois plus longue pour se tenir
   au-dessus de l'horloge, écrite dans /dev/null où rien n'attend ; le jeu à côté du plancher,
   en temps utilisateur plus système de l'enfant (wait4), passages alternés.
3. Les instructions du jeu et du plancher, comptées une fois par callgrind sur la séance du tube,
   sortie dans /dev/null : elles ne bougent pas d'un passage à l'autre.

Toutes trois sont des comparaisons : le plancher fait le moins qu'un programme puisse faire
pour cette séance (lire ses réponses, écrire ses octets dans les mêmes tailles), le jeu y ajoute
son travail.
"""
import array
import os
import re
import shutil
import subprocess
import time

from commun import (construire_a_cote, decimal, dire, echouer, ecrire_seance, instructions, milliers, serie)

# Le temps processeur : la séance est tant de fois plus longue que celle du tube.
FACTEUR_PROCESSEUR = 10

PROGRAMME_PLANCHER = r"""// Le plancher du débit : lit son entrée jusqu'au bout, puis écrit sur la sortie standard autant
// d'octets que le jeu, en autant d'appels write(2), des mêmes tailles, depuis un seul tampon.
//   plancher TAILLES < REPONSES   (TAILLES : les tailles d'écriture, en entiers de 32 bits)
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    std::vector<std::uint32_t> tailles;
    if (std::FILE* f = std::fopen(argv[1], "rb")) {
        std::uint32_t bloc[4096];
        for (std::size_t n; (n = std::fread(bloc, sizeof bloc[0], 4096, f)) > 0;) {
            tailles.insert(tailles.end(), bloc, bloc + n);
        }
        std::fclose(f);
    }
    std::vector<char> tampon(1 << 16);
    while (read(0, tampon.data(), tampon.size()) > 0) {
    }
    std::size_t plus_grande = 0;
    for (std::uint32_t taille : tailles) {
        plus_grande = taille > plus_grande ? taille : plus_grande;
    }
    tampon.assign(plus_grande > tampon.size() ? plus_grande : tampon.size(), 'x');
    for (std::uint32_t taille : tailles) {
        for (std::size_t ecrit = 0; ecrit < taille;) {
            ssize_t n = write(1, tampon.data(), taille - ecrit);
            if (n <= 0) {
                return 1;
            }
            ecrit += static_cast<std::size_t>(n);
        }
    }
    return 0;
}
"""


def tailles_des_ecritures(jeu, entree, dossier, nom):
    """Les tailles des write(2) du jeu sur la sortie standard pendant la séance (strace),
    écrites en entiers de 32 bits pour le plancher."""
    journal = os.path.join(dossier, "strace-%s.txt" % nom)
    with open(entree, "rb") as e, open(os.devnull, "wb") as s:
        r = subprocess.run(["strace", "-qq", "-s", "0", "-e", "trace=write", "-e", "signal=none", "-o", journal, jeu],
                           stdin=e, stdout=s)
    if r.returncode != 0:
        echouer("la séance %s : code de sortie %d sous strace" % (nom, r.returncode))
    tailles = array.array("I")
    with open(journal, "rb") as f:
        for ligne in f:
            m = re.match(rb"^write\(1,.*\)\s+=\s+(\d+)", ligne)
            if m:
                tailles.append(int(m.group(1)))
    chemin = os.path.join(dossier, "tailles-%s.bin" % nom)
    with open(chemin, "wb") as f:
        tailles.tofile(f)
    return chemin, len(tailles), sum(tailles)


def alterner(noms, essais, passage):
    """Une mise en train non comptée, puis `essais` passages de chaque commande, l'ordre tournant
    à chaque passage pour que les variations de la machine pèsent sur toutes à la fois."""
    for nom in noms:
        passage(nom)
    mesures = {nom: [] for nom in noms}
    for i in range(essais):
        for nom in noms[i % len(noms):] + noms[:i % len(noms)]:
            mesures[nom].append(passage(nom))
    return mesures


def rapports(a, b):
    return [x / y for x, y in zip(a, b) if y > 0]


def dans_le_tube(commande, entree):
    """`commande`, son entrée lue dans `entree`, sa sortie dans un tube lu par `cat > /dev/null` :
    le temps réel de son lancement à la fin du lecteur, et combien de fois elle s'est endormie
    d'elle-même (ru_nvcsw : le plus souvent, devant un tube plein)."""
    lecteur = subprocess.Popen(["cat"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    debut = time.perf_counter()
    actions = [(os.POSIX_SPAWN_OPEN, 0, entree, os.O_RDONLY, 0), (os.POSIX_SPAWN_DUP2, lecteur.stdin.fileno(), 1)]
    pid = os.posix_spawn(commande[0], commande, os.environ, file_actions=actions)
    lecteur.stdin.close()
    _, etat, usage = os.wait4(pid, 0)
    lecteur.wait()
    duree = time.perf_counter() - debut
    if os.waitstatus_to_exitcode(etat) != 0 or lecteur.returncode != 0:
        echouer("%s dans le tube : code de sortie %d" % (os.path.basename(commande[0]), os.waitstatus_to_exitcode(etat)))
    return duree, usage.ru_nvcsw


def mesurer_le_tube(banc, plancher, tailles):
    commandes = {
        "jeu": ([banc.jeu], banc.entree_longue),
        "cat": ([shutil.which("cat"), banc.sortie_longue], os.devnull),
        "plancher": ([plancher, tailles], banc.entree_longue),
    }
    passages = alterner(list(commandes), banc.essais, lambda nom: dans_le_tube(*commandes[nom]))
    durees = {nom: [d for d, _ in p] for nom, p in passages.items()}
    return {"secondes": {nom: serie(d) for nom, d in durees.items()},
            "sommeils": {nom: serie([n for _, n in p]) for nom, p in passages.items()},
            "jeu_cat": serie(rapports(durees["jeu"], durees["cat"])),
            "jeu_plancher": serie(rapports(durees["jeu"], durees["plancher"]))}


def temps_processeur(commande, entree):
    """Le temps utilisateur plus système de `commande`, son entrée lue dans `entree`, sa sortie
    jetée dans /dev/null, tel que le noyau le rend à son parent (wait4)."""
    actions = [(os.POSIX_SPAWN_OPEN, 0, entree, os.O_RDONLY, 0),
               (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
    pid = os.posix_spawn(commande[0], commande, os.environ, file_actions=actions)
    _, etat, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(etat) != 0:
        echouer("%s : code de sortie %d" % (os.path.basename(commande[0]), os.waitstatus_to_exitcode(etat)))
    return usage.ru_utime + usage.ru_stime


def mesurer_le_processeur(banc, plancher):
    parties = banc.parties * FACTEUR_PROCESSEUR
    entree = ecrire_seance(os.path.join(banc.dossier, "processeur.entree"), parties)
    tailles, ecritures, octets = tailles_des_ecritures(banc.jeu, entree, banc.dossier, "processeur")
    commandes = {"jeu": [banc.jeu], "plancher": [plancher, tailles]}
    secondes = alterner(list(commandes), banc.essais, lambda nom: temps_processeur(commandes[nom], entree))
    return {"parties": parties, "ecritures": ecritures, "octets": octets,
            "secondes": {nom: serie(s) for nom, s in secondes.items()},
            "jeu_plancher": serie(rapports(secondes["jeu"], secondes["plancher"]))}


def mesurer(banc):
    plancher = construire_a_cote(banc.jeu, banc.dossier, "plancher", PROGRAMME_PLANCHER)
    tailles, ecritures, octets = tailles_des_ecritures(banc.jeu, banc.entree_longue, banc.dossier, "tube")
    if octets != banc.taille_longue:
        echouer("strace a vu %d octets écrits, la sortie enregistrée en a %d" % (octets, banc.taille_longue))
    dire("2. débit, %s parties, %s Mo de sortie en %s écritures" % (milliers(banc.parties), decimal(octets / 1e6, 1),
                                                                    milliers(ecritures)))
    dire(" le tube (%d passages alternés, temps réel)" % banc.essais)
    tube = mesurer_le_tube(banc, plancher, tailles)
    dire(" le temps processeur, %s parties écrites dans /dev/null (%d passages alternés)"
         % (milliers(banc.parties * FACTEUR_PROCESSEUR), banc.essais))
    processeur = mesurer_le_processeur(banc, plancher)
    dire(" les instructions (valgrind --tool=callgrind), %s parties écrites dans /dev/null" % milliers(banc.parties))
    compte = {"jeu": instructions([banc.jeu], banc.dossier, banc.entree_longue),
              "plancher": instructions([plancher, tailles], banc.dossier, banc.entree_longue)}
    return {"ecritures": ecritures, "octets": octets, "tube": tube, "processeur": processeur, "instructions": compte}


def etendue(s, format_, unite=""):
    """« médiane unité (quartiles q1 à q3) »."""
    return "%s%s (quartiles %s à %s)" % (format_(s["mediane"]), unite, format_(s["q1"]), format_(s["q3"]))


def lignes(resultat, banc):
    octets = resultat["octets"]
    tube = resultat["tube"]
    s = tube["secondes"]

    def vitesse(nom):
        t = s[nom]
        return "%s Mo/s (%s s, quartiles %s à %s ; endormi %s fois)" % (
            milliers(octets / 1e6 / t["mediane"]), decimal(t["mediane"], 3), decimal(t["q1"], 3), decimal(t["q3"], 3),
            milliers(tube["sommeils"][nom]["mediane"]))
    yield ("vitesse du tube lu par cat > /dev/null, la sortie de %s parties (%s Mo), temps réel"
           % (milliers(banc.parties), decimal(octets / 1e6, 1)),
           "le jeu : " + vitesse("jeu"),
           "cat : %s ; plancher, %s écritures des tailles du jeu : %s" % (vitesse("cat"), milliers(resultat["ecritures"]),
                                                                           vitesse("plancher")),
           "(comparaison)",
           "durées jeu/cat %s ; jeu/plancher %s" % (etendue(tube["jeu_cat"], decimal),
                                                    etendue(tube["jeu_plancher"], decimal)))

    p = resultat["processeur"]
    ms = p["secondes"]

    def millisecondes(x):
        return decimal(x * 1000, 1)
    yield ("temps processeur (utilisateur + système), %s parties écrites dans /dev/null (%s Mo)"
           % (milliers(p["parties"]), milliers(p["octets"] / 1e6)),
           "%s, soit %s µs par partie" % (etendue(ms["jeu"], millisecondes, " ms"),
                                              decimal(ms["jeu"]["mediane"] * 1e6 / p["parties"], 2)),
           "plancher, %s écritures des tailles du jeu : %s" % (milliers(p["ecritures"]),
                                                               etendue(ms["plancher"], millisecondes, " ms")),
           "(comparaison)",
           "jeu/plancher " + etendue(p["jeu_plancher"], decimal))

    i = resultat["instructions"]
    yield ("instructions (callgrind), %s parties écrites dans /dev/null" % milliers(banc.parties),
           "%s, soit %s par partie" % (milliers(i["jeu"]), milliers(i["jeu"] / banc.parties)),
           "plancher : %s" % milliers(i["plancher"]),
           "(comparaison)",
           "jeu/plancher %s" % decimal(i["jeu"] / i["plancher"], 1))
