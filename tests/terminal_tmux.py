#!/usr/bin/env python3
"""Joue plusieurs parties dans un vrai terminal (tmux, 160 colonnes sur 80 lignes) et lit l'écran.

Les réponses sont tapées au clavier (send-keys), une à la fois, quand le jeu attend ; à la fin,
tout l'écran et son historique sont relus (capture-pane), ligne d'écran par ligne d'écran.

  terminal_tmux.py --jeu build/ostrev --montrer build/tests/ostrev_montrer
  terminal_tmux.py --jeu build/ostrev --montrer ... --commande ./jouer --locale C.UTF-8 --utf8
  terminal_tmux.py --jeu ... --montrer ... --commande ./jouer --colonnes 80 --lignes 24 --avis [--d-avance]

« jouer » reçoit le jeu à lancer par OSTREV_JEU.

Ce qui est vérifié :
- l'écran montre exactement la sortie du jeu, lue par un tube avec les mêmes réponses, telle
  qu'un terminal de 160 colonnes la met en lignes (tabulations aux multiples de 8, une ligne plus
  large que 160 colonnes continuant sur la suivante), plus les réponses tapées : aucune ligne
  coupée en deux, aucune colonne décalée ;
- la bannière du titre apparaît, rangée par rangée, entière, au début de chaque partie ;
- chaque image du jeu, que ces parties montrent toutes, garde ses rangées et ses colonnes (une
  image pas encore dessinée est passée) ;
- avec --utf8 (le jeu lancé par « jouer » dans un terminal UTF-8) : chaque lettre hors ASCII
  du jeu s'affiche, autant de fois qu'il l'écrit. Sans --utf8, le terminal n'est pas en UTF-8
  et n'affiche pas ces octets : ils ne comptent pas ;
- avec --avis, dans un terminal plus étroit que 160 colonnes (que tmux ne laisse pas agrandir) :
  « jouer » montre d'abord son avis, dans les lettres que montre ce terminal, et attend Entrée
  sans lancer le jeu ; après Entrée, l'écran est l'avis suivi du jeu tel qu'il s'écrit à cette
  largeur (les images, coupées, ne sont pas vérifiées). Avec --d-avance, Entrée et toutes les
  réponses sont tapées d'un coup pendant l'avis : aucune ne doit se perdre. Sans --avis,
  « jouer » ne montre pas l'avis.
"""
import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

import verdict

COLONNES = 160
LIGNES = 80
DELAI = 30

# Quatre parties d'affilée, dont chaque image du jeu : la prison et la victoire, le combat du
# repaire, le temple et sa victoire, puis la seconde route (gobelins, directions, nuit, crâne),
# dont la fin termine le programme.
PARTIES = [
    ["1", "2", "2", "2", "1", "1", "2", "KORVAN", "1", "1"],
    ["1", "1", "1", "1", "1"],
    ["1", "1", "1", "2", "1", "1", "1", "2", "KORVAN", "1", "1"],
    ["2", "1", "SUD", "EST", "OUEST", "NORD", "1", "2", "1", "1", "1", "1"],
]


def outils_manquants(tmux, utf8):
    """Ce qui manque pour jouer dans tmux (et par luit sur un terminal UTF-8), ou None."""
    if shutil.which(tmux) is None:
        return "%s introuvable : le jeu n'est pas essaye dans un vrai terminal (apt-get install -y tmux)" % tmux
    if utf8:
        if shutil.which("luit") is None:
            return "luit introuvable : jouer ne peut pas montrer les accents (apt-get install -y luit)"
        liste = subprocess.run(["luit", "-list"], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, timeout=DELAI).stdout
        if b"CP1252" not in liste:
            return "ce luit ne connait pas CP1252 (celui de x11-utils ?) : apt-get install -y luit"
    return None


def rangees(octets, garder_hors_ascii, couper=True, colonnes=COLONNES):
    """Les rangées d'écran que donne ce texte dans un terminal de tant de colonnes : une ligne plus
    large continue sur la rangée suivante. Sans couper, une ligne reste une rangée, et une
    rangée trop large ne peut se trouver à l'écran."""
    resultat = []
    for ligne in octets.decode("cp1252").split("\n"):
        if not garder_hors_ascii:
            ligne = "".join(c for c in ligne if ord(c) < 0x80)
        ligne = ligne.expandtabs(8).rstrip(" ")
        if ligne == "" or not couper:
            resultat.append(ligne)
            continue
        for debut in range(0, len(ligne), colonnes):
            resultat.append(ligne[debut:debut + colonnes].rstrip(" "))
    return resultat


def image(montrer, nom, garder_hors_ascii):
    sortie = subprocess.run([montrer, nom], stdout=subprocess.PIPE, check=True, timeout=DELAI).stdout
    return bloc(rangees(sortie, garder_hors_ascii, couper=False))


def bloc(rangs):
    """Les rangées d'une image, de la première à la dernière qui ne soit pas blanche."""
    pleines = [i for i, r in enumerate(rangs) if r]
    return rangs[pleines[0]:pleines[-1] + 1] if pleines else []


def positions(rangs, motif):
    return [i for i in range(len(rangs) - len(motif) + 1) if rangs[i:i + len(motif)] == motif]


def descendants(racine):
    enfants = {}
    for nom in os.listdir("/proc"):
        if nom.isdigit():
            try:
                with open("/proc/%s/stat" % nom) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            enfants.setdefault(parent, []).append(int(nom))
    vus, pile = [], [racine]
    while pile:
        p = pile.pop()
        vus.append(p)
        pile.extend(enfants.get(p, []))
    return vus


class Terminal:
    def __init__(self, tmux, commande, jeu, locale, colonnes=COLONNES, lignes=LIGNES):
        self.dossier = tempfile.mkdtemp(prefix="ostrev-tmux-")
        config = os.path.join(self.dossier, "tmux.conf")
        with open(config, "w") as f:
            f.write("set -g history-limit 100000\nset -g remain-on-exit on\n")
        self.base = [tmux, "-S", os.path.join(self.dossier, "socket"), "-f", config]
        self.env = dict(os.environ, LC_ALL=locale, LANG=locale, OSTREV_JEU=os.path.abspath(jeu))
        self.env.pop("TMUX", None)
        # Le code de sortie passe par un fichier : tmux ne le garde pas toujours pour un panneau mort.
        # Puis le panneau reste en vie : quand tout s'y ferme, tmux peut perdre les derniers octets
        # que le jeu a écrits d'un coup sans les avoir encore lus.
        self.statut = os.path.join(self.dossier, "statut")
        lanceur = "%s; echo $? > %s; exec sleep %d" % (shlex.quote(commande), shlex.quote(self.statut), 10 * DELAI)
        self.tmux("new-session", "-d", "-x", str(colonnes), "-y", str(lignes), lanceur)

    def code_de_sortie(self):
        """Le code de sortie du jeu, ou None tant qu'il tourne."""
        try:
            with open(self.statut) as f:
                texte = f.read()
        except OSError:
            return None
        return texte.strip() if texte.endswith("\n") else None

    def tmux(self, *arguments):
        return subprocess.run(self.base + list(arguments), env=self.env, check=True,
                              stdout=subprocess.PIPE, timeout=DELAI).stdout.decode("utf-8", "replace")

    def valeur(self, format_):
        return self.tmux("display-message", "-p", format_).strip()

    def ecran(self):
        return self.tmux("capture-pane", "-p", "-S", "-", "-E", "-")

    def fermer(self):
        try:
            self.tmux("kill-server")
        except (subprocess.CalledProcessError, subprocess.TimeoutExpired):
            pass
        shutil.rmtree(self.dossier, ignore_errors=True)


def jeu_en_attente(terminal, jeu):
    """Vrai quand le jeu est bloqué à lire son entrée, faux s'il travaille, None s'il est fini
    ou si le système ne le dit pas."""
    cible = os.path.realpath(jeu)
    for pid in descendants(int(terminal.valeur("#{pane_pid}"))):
        try:
            if os.path.realpath("/proc/%d/exe" % pid) != cible:
                continue
            with open("/proc/%d/syscall" % pid) as f:
                appel = f.read().split()
        except OSError:
            return None
        return appel[:2] == ["0", "0x0"]  # read(0, ...)
    return False


def attendre(terminal, jeu):
    """Attend que le jeu lise son entrée (ou soit fini) et que l'écran ne bouge plus."""
    fin = time.time() + DELAI
    precedent = None
    stable = 0
    while time.time() < fin:
        if terminal.code_de_sortie() is not None:
            # Le jeu fini, l'écran finit de se remplir de ce qu'il a écrit.
            ecran = terminal.ecran()
            stable = stable + 1 if ecran == precedent else 0
            precedent = ecran
            if stable >= 5:
                return
            time.sleep(0.05)
            continue
        etat = jeu_en_attente(terminal, jeu)
        ecran = terminal.ecran()
        stable = stable + 1 if ecran == precedent else 0
        precedent = ecran
        # Sans renseignement du système, un écran immobile pendant une demi-seconde suffit.
        if (etat is True and stable >= 2) or (etat is None and stable >= 10):
            return
        time.sleep(0.05)
    raise RuntimeError("le jeu ne s'est pas mis en attente en %d s" % DELAI)


def comparer(ecran, attendues, reponses):
    """L'écran doit être la suite des rangées attendues, où s'intercalent les réponses tapées."""
    i = 0
    suivantes = list(reponses)
    for numero, rang in enumerate(ecran):
        if i < len(attendues) and rang == attendues[i]:
            i += 1
        elif suivantes and rang == suivantes[0]:
            suivantes.pop(0)
        else:
            attendu = attendues[i] if i < len(attendues) else "<rien>"
            return ["rangee %d de l'ecran :\n  attendu : %r\n  obtenu  : %r" % (numero + 1, attendu, rang)]
    # Les rangées blanches de la fin ne se distinguent pas du bas vide de l'écran.
    reste = [r for r in attendues[i:] if r]
    if reste:
        return ["l'ecran s'arrete avant la rangee attendue %r" % reste[0]]
    if suivantes:
        return ["la reponse %r n'apparait pas a l'ecran" % suivantes[0]]
    return []


def jeu_lance(terminal, jeu):
    cible = os.path.realpath(jeu)
    for pid in descendants(int(terminal.valeur("#{pane_pid}"))):
        try:
            if os.path.realpath("/proc/%d/exe" % pid) == cible:
                return True
        except OSError:
            pass
    return False


def attendre_l_avis(terminal, jeu):
    """Les rangées de l'avis de « jouer », une fois à l'écran et immobile ; le jeu doit attendre
    Entrée sans avoir été lancé."""
    fin = time.time() + DELAI
    precedent = None
    stable = 0
    while time.time() < fin:
        ecran = terminal.ecran()
        stable = stable + 1 if ecran == precedent and "pour commencer" in ecran else 0
        precedent = ecran
        if stable >= 10:
            if jeu_lance(terminal, jeu):
                raise RuntimeError("le jeu est lance avant qu'on ait tape Entree")
            rangs = [r.rstrip(" ") for r in ecran.split("\n")]
            while rangs and rangs[-1] == "":
                rangs.pop()
            return rangs
        if terminal.code_de_sortie() is not None:
            break
        time.sleep(0.05)
    raise RuntimeError("l'avis n'est pas apparu en %d s :\n%s" % (DELAI, precedent))


def verifier_l_avis(avis, options):
    """Ce que dit l'avis, dans les lettres que montre le terminal."""
    erreurs = []
    texte = "\n".join(avis)
    entree = "Entrée" if options.utf8 else "Entree"
    for attendu in ("160 colonnes et 80 lignes", "%d colonnes sur %d lignes" % (options.colonnes, options.lignes),
                    "tmux resize-window -x 160 -y 80", "Moins de 80 lignes", entree):
        if attendu not in texte:
            erreurs.append("l'avis ne dit pas %r :\n%s" % (attendu, texte))
    larges = [r for r in avis if len(r) >= options.colonnes]
    if larges:
        erreurs.append("l'avis a des rangees aussi larges que le terminal : %r" % larges)
    if not options.utf8 and any(ord(c) >= 0x80 or c == "_" for c in texte):
        erreurs.append("l'avis montre des lettres que ce terminal n'affiche pas :\n%s" % texte)
    print("avis de jouer : %d rangees, puis Entree%s" % (len(avis), " et toutes les reponses d'un coup"
                                                        if options.d_avance else ""))
    return erreurs


def verifier_images(ecran, montrer, utf8):
    """La bannière du titre entière au début de chaque partie, chaque image à ses colonnes."""
    erreurs = []
    banniere = image(montrer, "affiche_ostrev", utf8)
    if banniere:
        larges = [r for r in banniere if len(r) > COLONNES]
        if larges:
            erreurs.append("la banniere du titre a %d rangee(s) plus large(s) que le terminal" % len(larges))
        trouvees = len(positions(ecran, banniere))
        if trouvees != len(PARTIES):
            erreurs.append("la banniere du titre est entiere %d fois a l'ecran, pour %d parties" % (trouvees, len(PARTIES)))
        print("banniere du titre : %d rangees entieres, au debut de %d parties" % (len(banniere), trouvees))
    else:
        print("banniere du titre : pas encore dessinee")

    noms = subprocess.run([montrer, "--liste"], stdout=subprocess.PIPE, check=True).stdout.decode().split()
    for nom in [n for n in noms if n.startswith("affiche_")]:
        dessin = image(montrer, nom, utf8)
        if not dessin:
            print("%-20s pas encore dessinee" % nom)
        elif not positions(ecran, dessin):
            erreurs.append("l'image %s n'apparait pas telle quelle a l'ecran" % nom)
        else:
            print("%-20s %d rangees a leurs colonnes" % (nom, len(dessin)))
    return erreurs


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--jeu", required=True, help="le programme du jeu")
    arguments.add_argument("--montrer", required=True, help="ostrev_montrer, qui écrit une image seule")
    arguments.add_argument("--commande", help="ce que lance le terminal (le jeu par défaut)")
    arguments.add_argument("--locale", default="C")
    arguments.add_argument("--utf8", action="store_true")
    arguments.add_argument("--tmux", default="tmux")
    arguments.add_argument("--colonnes", type=int, default=COLONNES)
    arguments.add_argument("--lignes", type=int, default=LIGNES)
    arguments.add_argument("--avis", action="store_true",
                           help="« jouer » doit d'abord montrer l'avis du terminal étroit et attendre Entrée")
    arguments.add_argument("--d-avance", action="store_true",
                           help="Entrée et toutes les réponses tapées d'un coup, pendant l'avis")
    options = arguments.parse_args()
    etroit = options.colonnes < COLONNES

    reponses = [r for partie in PARTIES for r in partie]
    tube = subprocess.run([options.jeu], input=("\n".join(reponses) + "\n").encode(),
                          stdout=subprocess.PIPE, timeout=DELAI).stdout
    attendues = rangees(tube, options.utf8, colonnes=options.colonnes)

    manque = outils_manquants(options.tmux, options.utf8)
    if manque:
        return verdict.conclure([manque])
    terminal = Terminal(options.tmux, options.commande or options.jeu, options.jeu, options.locale,
                        options.colonnes, options.lignes)
    erreurs = []
    avis = []
    try:
        taille = terminal.valeur("#{pane_width}x#{pane_height}")
        if taille != "%dx%d" % (options.colonnes, options.lignes):
            erreurs.append("le terminal fait %s" % taille)
        a_taper = reponses
        if options.avis:
            avis = attendre_l_avis(terminal, options.jeu)
            erreurs += verifier_l_avis(avis, options)
            if options.d_avance:
                # D'une seule commande, donc d'un seul coup : le terminal les affiche toutes avant
                # que le jeu n'écrive, au lieu de les mêler à ses lignes.
                terminal.tmux("send-keys", "Enter", *[touche for r in reponses for touche in (r, "Enter")])
                a_taper = []
            else:
                terminal.tmux("send-keys", "Enter")
        for numero, reponse in enumerate(a_taper):
            attendre(terminal, options.jeu)
            if terminal.code_de_sortie() is not None:
                raise RuntimeError("le jeu s'est termine avant la reponse %d, %r" % (numero + 1, reponse))
            terminal.tmux("send-keys", "-l", reponse)
            terminal.tmux("send-keys", "Enter")
        attendre(terminal, options.jeu)
        statut = terminal.code_de_sortie()
        ecran = terminal.ecran().split("\n")

    finally:
        terminal.fermer()
    if statut is None:
        erreurs.append("le jeu ne s'est pas termine apres la derniere reponse")
    elif statut != "0":
        erreurs.append("code de sortie %s au lieu de 0" % statut)
    # tmux ajoute une rangée « Pane is dead » sous ce qu'a écrit le programme.
    ecran = [r.rstrip(" ") for r in ecran if not r.startswith("Pane is dead")]
    while ecran and ecran[-1] == "":
        ecran.pop()

    if options.commande and not options.avis and any("pour commencer" in r for r in ecran):
        erreurs.append("jouer montre l'avis du terminal etroit dans un terminal de %d colonnes" % options.colonnes)
    if options.avis:
        # L'avis, puis la rangée où le curseur attendait Entrée, puis le jeu.
        if ecran[:len(avis) + 1] != avis + [""]:
            erreurs.append("l'ecran ne commence pas par l'avis tel qu'il attendait Entree")
        ecran = ecran[len(avis) + 1:]
    erreurs += comparer(ecran, attendues, reponses)
    if etroit:
        print("terminal de %d colonnes : bannieres et images coupees, non verifiees" % options.colonnes)
    else:
        erreurs += verifier_images(ecran, options.montrer, options.utf8)

    if options.utf8:
        texte = tube.decode("cp1252")
        for lettre in sorted({c for c in texte if ord(c) >= 0x80}):
            attendu, obtenu = texte.count(lettre), "\n".join(ecran).count(lettre)
            print("%r : %d a l'ecran" % (lettre, obtenu))
            if obtenu != attendu:
                erreurs.append("%r s'affiche %d fois au lieu de %d" % (lettre, obtenu, attendu))

    if not erreurs:
        verdict.ok("%d rangees d'ecran lues" % len(ecran))
    return verdict.conclure(erreurs)


if __name__ == "__main__":
    sys.exit(main())
