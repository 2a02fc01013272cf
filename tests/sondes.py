#!/usr/bin/env python3
"""Sondes de pannes : le jeu sous une sortie fermée ou pleine, une entrée fermée, des mots
géants, des octets au hasard, un vrai terminal, des tubes non bloquants.

Chaque sonde vérifie que le jeu s'arrête de lui-même, avec le code 0, sans rien sur la sortie
d'erreur, et qu'il a écrit ce que le modèle du meneur de jeu (modele_du_jeu.py) prédit jusqu'à
la panne.

  sondes.py --jeu build/ostrev --montrer build/tests/ostrev_montrer NOM...   (--liste : les noms)
  sondes.py --jeu build/ostrev --morceaux build/tests/morceaux.json NOM...  (morceaux déjà écrits)
"""
import argparse
import fcntl
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import modele_du_jeu as modele
import parcours

DELAI = 60
DIX_MEGA = 10 * 1024 * 1024

# Une longue suite : les fins 1 à 10 l'une après l'autre, puis la victoire de la seconde route.
TOUTES_LES_FINS = b"".join([
    b"1\n1\n1\n1\n1\n",                          # fin 1
    b"1\n1\n1\n2\n1\n2\n1\n",                    # fin 2
    b"1\n1\n1\n2\n1\n1\n2\n1\n",                 # fin 3
    b"1\n1\n1\n2\n1\n1\n1\n1\n1\n",              # fin 4
    b"1\n1\n1\n2\n1\n1\n1\n2\nKORVAN\n1\n1\n",   # fin 5
    b"1\n1\n1\n2\n1\n1\n1\n2\nkorvan\n1\n",      # fin 6
    b"1\n2\n2\n1\n1\n1\n1\n1\n",                 # fin 7
    b"1\n2\n2\n1\n1\n1\n2\nKORVAN\n1\n1\n",      # fin 8
    b"1\n2\n2\n2\n1\n1\n2\nKORVA\n1\n",          # fin 9
    b"2\n2\n1\n",                                # fin 10
    b"2\n1\nSUD\nEST\nOUEST\nNORD\n1\n2\n1\n1\n1\n2\nKORVAN\n1\n",  # fin 14
])
VERS_LE_MIROIR = b"1\n2\n2\n1\n1\n1\n2\n"  # la prison de la première route, puis le miroir
VERS_L_ENIGME = b"2\n1\n"
# Un mot de 300 Mo sous une limite de 100 Mo d'espace d'adressage : il ne tient pas en mémoire.
TROIS_CENTS_MEGA = 300 * 1024 * 1024
LIMITE_D_ADRESSES = 100000 * 1024
MEGA = 1024 * 1024


def non_bloquant(descripteur):
    drapeaux = fcntl.fcntl(descripteur, fcntl.F_GETFL)
    fcntl.fcntl(descripteur, fcntl.F_SETFL, drapeaux | os.O_NONBLOCK)


def attendre_le_jeu(p):
    """Le code de sortie et la mémoire résidente maximale du jeu (en Ko), ou None s'il ne
    s'arrête pas."""
    limite = time.monotonic() + DELAI
    while time.monotonic() < limite:
        pid, statut, usage = os.wait4(p.pid, os.WNOHANG)
        if pid:
            p.returncode = os.waitstatus_to_exitcode(statut)
            return p.returncode, usage.ru_maxrss
        time.sleep(0.01)
    p.kill()
    p.wait()
    return None


class Sondeur:
    def __init__(self, jeu, morceaux):
        self.jeu = jeu
        self.morceaux = morceaux
        fins = self.predire(TOUTES_LES_FINS).fins
        if sorted(fins) != list(range(1, 11)) + [14]:
            raise RuntimeError("la longue suite joue les fins %s" % sorted(fins))

    def predire(self, entree, **options):
        return modele.predire(entree, self.morceaux, **options)

    def verifier(self, entree, resultat, prediction=None, sortie_lue=True):
        if resultat is None:
            return ["le jeu ne s'est pas arrete en %d s" % DELAI]
        code, sortie, erreurs = resultat
        ecarts = []
        if code != 0:
            ecarts.append("code de sortie %d au lieu de 0" % code)
        if erreurs:
            ecarts.append("sortie d'erreur non vide : %r" % erreurs[:300])
        if sortie_lue:
            ecarts += modele.comparer(prediction or self.predire(entree), sortie)
        return ecarts

    def jouer(self, entree, sortie=subprocess.PIPE):
        return modele.jouer(self.jeu, entree, DELAI, sortie)

    # Le lecteur de la sortie s'en va après quelques octets, comme « ostrev < reponses | head -c N ».
    def sortie_fermee(self, entree, octets):
        attendu = self.predire(entree).sortie
        p = subprocess.Popen(modele.commande(self.jeu), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
        ecrivain = threading.Thread(target=lambda: (p.stdin.write(entree), p.stdin.close()))
        ecrivain.start()
        debut = b""
        while len(debut) < octets:
            bloc = p.stdout.read1(octets - len(debut))
            if not bloc:
                break
            debut += bloc
        p.stdout.close()
        try:
            code = p.wait(timeout=DELAI)
        except subprocess.TimeoutExpired:
            p.kill()
            return ["le jeu ne s'est pas arrete apres la fermeture de sa sortie"]
        ecrivain.join()
        ecarts = self.verifier(entree, (code, b"", p.stderr.read()), sortie_lue=False)
        if debut != attendu[:octets]:
            i = modele.premiere_difference(attendu, debut)
            ecarts.append("debut de sortie different a l'octet %d : %r" % (i, debut[i:i + 60]))
        return ecarts

    def sortie_fermee_a(self, fraction):
        taille = len(self.predire(TOUTES_LES_FINS).sortie)
        return self.sortie_fermee(TOUTES_LES_FINS, max(1, int(taille * fraction)))

    def sortie_pleine(self):
        with open("/dev/full", "wb") as pleine:
            return self.verifier(TOUTES_LES_FINS, self.jouer(TOUTES_LES_FINS, sortie=pleine),
                                 sortie_lue=False)

    # Une sortie pleine ne refuse qu'une écriture : le jeu la tient ensuite pour perdue, au lieu de
    # lui redonner chacun de ses envois. strace compte les écritures refusées (sous wine aussi, où
    # elles passent par le même appel au système).
    def sortie_pleine_essayee_une_fois(self):
        strace = shutil.which("strace")
        if strace is None:
            return ["strace introuvable : les ecritures refusees ne sont pas comptees (apt-get install -y strace)"]
        with tempfile.TemporaryDirectory(prefix="ostrev-sonde-") as dossier:
            journal = os.path.join(dossier, "strace.txt")
            commande = [strace, "-f", "-qq", "-e", "trace=write,writev,pwrite64", "-e", "status=failed",
                        "-o", journal] + modele.commande(self.jeu)
            # LeakSanitizer ne marche pas sous ptrace : cette sonde seule s'en passe, les autres le gardent.
            env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
            with open("/dev/full", "wb") as pleine:
                try:
                    r = subprocess.run(commande, input=TOUTES_LES_FINS, stdout=pleine, stderr=subprocess.PIPE,
                                       timeout=DELAI, env=env)
                except subprocess.TimeoutExpired:
                    return self.verifier(b"", None)
            ecarts = self.verifier(TOUTES_LES_FINS, (r.returncode, b"", r.stderr), sortie_lue=False)
            with open(journal, errors="replace") as f:
                refus = sum(1 for ligne in f if "ENOSPC" in ligne)
        if refus != 1:
            ecarts.append("%d ecritures refusees par la sortie pleine au lieu d'une seule" % refus)
        return ecarts

    def sans_sortie(self):
        # La sortie standard n'existe même pas : chaque écriture échoue.
        commande = ["/bin/sh", "-c", 'exec "$@" >&-', "sh"] + modele.commande(self.jeu)
        return self._par_le_shell(commande, TOUTES_LES_FINS, sortie_lue=False)

    def entree_fermee(self):
        commande = ["/bin/sh", "-c", 'exec "$@" <&-', "sh"] + modele.commande(self.jeu)
        return self._par_le_shell(commande, None)

    def _par_le_shell(self, commande, entree, sortie_lue=True):
        try:
            r = subprocess.run(commande, input=entree, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               timeout=DELAI)
        except subprocess.TimeoutExpired:
            return self.verifier(b"", None)
        return self.verifier(entree or b"", (r.returncode, r.stdout, r.stderr), sortie_lue=sortie_lue)

    def entree_et_verifier(self, entree):
        return self.verifier(entree, self.jouer(entree))

    # Un tube non bloquant en entrée, hérité d'un programme qui l'a réglé ainsi, et des réponses
    # qui arrivent une à une, en retard : le jeu les attend au lieu d'y voir la fin de l'entrée.
    def entree_non_bloquante(self):
        entree = TOUTES_LES_FINS
        lecture, ecriture = os.pipe()
        non_bloquant(lecture)
        p = subprocess.Popen(modele.commande(self.jeu), stdin=lecture, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
        os.close(lecture)

        def ecrire_en_retard():
            time.sleep(0.2)
            try:
                for i, ligne in enumerate(entree.splitlines(keepends=True)):
                    time.sleep(0.1 if i % 20 == 0 else 0.005)
                    os.write(ecriture, ligne)
            except BrokenPipeError:  # le jeu s'est arrêté avant la fin des réponses
                pass
            os.close(ecriture)

        ecrivain = threading.Thread(target=ecrire_en_retard)
        ecrivain.start()
        sortie, erreurs = p.communicate(timeout=DELAI)
        ecrivain.join()
        return self.verifier(entree, (p.returncode, sortie, erreurs))

    # Un tube non bloquant en sortie, et un lecteur qui tarde puis lit lentement : chaque octet
    # lui parvient, même quand le tube est plein.
    def sortie_non_bloquante(self):
        entree = TOUTES_LES_FINS
        lecture, ecriture = os.pipe()
        non_bloquant(ecriture)
        p = subprocess.Popen(modele.commande(self.jeu), stdin=subprocess.PIPE, stdout=ecriture,
                             stderr=subprocess.PIPE)
        os.close(ecriture)
        ecrivain = threading.Thread(target=lambda: (p.stdin.write(entree), p.stdin.close()))
        ecrivain.start()
        erreurs = []
        lecteur = threading.Thread(target=lambda: erreurs.append(p.stderr.read()))
        lecteur.start()
        time.sleep(0.3)
        sortie = b""
        while True:
            bloc = os.read(lecture, 4096)
            if not bloc:
                break
            sortie += bloc
            time.sleep(0.0005)
        os.close(lecture)
        fin = attendre_le_jeu(p)
        ecrivain.join()
        lecteur.join()
        return self.verifier(entree, None if fin is None else (fin[0], sortie, erreurs[0]))

    # Un mot de 300 Mo au miroir : lu jusqu'au bout sans être gardé entier, il vaut un mauvais mot
    # court. Sous une limite d'espace d'adressage, si le jeu y démarre (une construction sous
    # AddressSanitizer réserve des téraoctets et n'y démarre pas) ; sinon, par sa mémoire
    # résidente, qui ne doit pas grandir avec le mot.
    def mot_geant_sous_limite(self):
        court = VERS_LE_MIROIR + b"KORVANN\n2\n"
        prediction = self.predire(court)
        limite = self._jouer_mot(court, LIMITE_D_ADRESSES)
        if limite is not None and limite[0] == 0 and limite[1] == prediction.sortie:
            ecarts = self._verifier_mot(court, prediction, self._jouer_mot(None, LIMITE_D_ADRESSES))
            if not ecarts:
                print("      sous une limite de %d Ko d'espace d'adressage" % (LIMITE_D_ADRESSES // 1024))
            return ecarts
        reference = self._jouer_mot(court, None)
        geant = self._jouer_mot(None, None)
        ecarts = self._verifier_mot(court, prediction, geant)
        if reference is not None and geant is not None:
            croissance = geant[3] - reference[3]
            if croissance > 32 * 1024:
                ecarts.append("la memoire residente a grandi de %d Ko avec le mot" % croissance)
            elif not ecarts:
                print("      le jeu ne demarre pas sous une limite d'espace d'adressage (sanitizers ?) :"
                      " memoire residente %d Ko avec le mot, %d Ko sans" % (geant[3], reference[3]))
        return ecarts

    def _verifier_mot(self, court, prediction, resultat):
        return self.verifier(court, None if resultat is None else resultat[:3], prediction)

    def _jouer_mot(self, entree, limite):
        """Le jeu sur cette entrée, ou sur le mot géant si elle manque : (code, sortie, erreurs,
        mémoire résidente maximale en Ko), ou None s'il ne s'arrête pas."""
        def limiter():
            if limite is not None:
                resource.setrlimit(resource.RLIMIT_AS, (limite, limite))
        p = subprocess.Popen(modele.commande(self.jeu), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, preexec_fn=limiter)

        def ecrire():
            try:
                if entree is not None:
                    p.stdin.write(entree)
                else:
                    p.stdin.write(VERS_LE_MIROIR + b"KORVAN")
                    bloc = b"N" * MEGA
                    for _ in range(TROIS_CENTS_MEGA // MEGA):
                        p.stdin.write(bloc)
                    p.stdin.write(b"\n2\n")
                p.stdin.close()
            except BrokenPipeError:  # le jeu est tombé : son code de sortie le dira
                pass

        ecrivain = threading.Thread(target=ecrire)
        ecrivain.start()
        recus = {}
        lecteurs = [threading.Thread(target=lambda nom=nom, f=f: recus.__setitem__(nom, f.read()))
                    for nom, f in (("sortie", p.stdout), ("erreurs", p.stderr))]
        for lecteur in lecteurs:
            lecteur.start()
        fin = attendre_le_jeu(p)
        ecrivain.join()
        for lecteur in lecteurs:
            lecteur.join()
        if fin is None:
            return None
        return fin[0], recus["sortie"], recus["erreurs"], fin[1]

    def terminal(self):
        # Sur un vrai terminal, chaque partie commence par la demande de taille de la console.
        entree = b"2\n2\n1\n2\n2\n1\n1\n1\n1\n1\n2\n"
        code, sortie, erreurs = parcours.sous_terminal(modele.commande(self.jeu), entree, DELAI)
        if code is None:
            return ["le jeu ne s'est pas arrete"]
        prediction = self.predire(entree, terminal=True)
        if len(prediction.debuts_de_partie) != 3:
            return ["la sonde devait jouer trois parties"]
        return self.verifier(entree, (code, sortie, erreurs), prediction)


def octets_au_hasard(graine):
    alea = random.Random(graine)
    return bytes(alea.randrange(256) for _ in range(4096))


def texte_au_hasard(graine):
    # Des octets au hasard, mais assez de chiffres et de fins de ligne pour que la partie avance.
    alea = random.Random(graine)
    lettres = b"0123456789121212+- \n\n\r\tSUDESTOUESTKORVANabc\x00\xff"
    return bytes(alea.choice(lettres) for _ in range(4096))


SONDES = {
    "sortie_fermee_au_premier_octet": lambda s: s.sortie_fermee_a(0),
    "sortie_fermee_au_quart": lambda s: s.sortie_fermee_a(0.25),
    "sortie_fermee_au_milieu": lambda s: s.sortie_fermee_a(0.5),
    "sortie_fermee_avant_le_dernier_octet": lambda s: s.sortie_fermee_a(0.9999999),
    "sortie_pleine": Sondeur.sortie_pleine,
    "sortie_pleine_essayee_une_fois": Sondeur.sortie_pleine_essayee_une_fois,
    "sans_sortie": Sondeur.sans_sortie,
    "entree_fermee": Sondeur.entree_fermee,
    "mot_geant_au_miroir": lambda s: s.entree_et_verifier(
        VERS_LE_MIROIR + b"KORVAN" + b"N" * DIX_MEGA + b"\n2\n"),
    "mot_geant_a_l_enigme": lambda s: s.entree_et_verifier(
        VERS_L_ENIGME + b"SUD\nEST\n" + b"SUD" * (DIX_MEGA // 3) + b"\nOUEST\n2\n"),
    "mot_geant_sans_fin_de_ligne": lambda s: s.entree_et_verifier(VERS_LE_MIROIR + b"K" * DIX_MEGA),
    "nombre_geant": lambda s: s.entree_et_verifier(b"1" * DIX_MEGA + b"\n2\n2\n"),
    "lettres_geantes_a_une_question": lambda s: s.entree_et_verifier(b"x" * DIX_MEGA + b" 1\n2\n2\n"),
    "octets_au_hasard": lambda s: sum((s.entree_et_verifier(octets_au_hasard(g)) for g in range(8)), []),
    "texte_au_hasard": lambda s: sum((s.entree_et_verifier(texte_au_hasard(g)) for g in range(8)), []),
    "terminal": Sondeur.terminal,
    "entree_non_bloquante": Sondeur.entree_non_bloquante,
    "sortie_non_bloquante": Sondeur.sortie_non_bloquante,
    "mot_geant_sous_limite": Sondeur.mot_geant_sous_limite,
}


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--jeu")
    arguments.add_argument("--montrer")
    arguments.add_argument("--morceaux", help="les morceaux du modele, ecrits par modele_du_jeu.py --ecrire")
    arguments.add_argument("--liste", action="store_true")
    arguments.add_argument("sondes", nargs="*")
    options = arguments.parse_args()
    if options.liste:
        print("\n".join(SONDES))
        return 0
    inconnues = [n for n in options.sondes if n not in SONDES]
    if inconnues or not options.sondes or not options.jeu or not (options.montrer or options.morceaux):
        arguments.error("sondes inconnues ou absentes : %s" % " ".join(inconnues))
    sondeur = Sondeur(options.jeu, modele.morceaux_des_options(options))
    if any("wine" in os.path.basename(m) for m in modele.commande(options.jeu)[:-1]):
        print("      sous wine : les tubes et /dev/full de Linux derriere les appels de Windows ; ni une"
              " vraie console de Windows, ni un tube nomme, ni un disque plein de Windows")
    return parcours.bilan((nom, SONDES[nom](sondeur)) for nom in options.sondes)


if __name__ == "__main__":
    sys.exit(main())
