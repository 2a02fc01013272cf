"""Le pseudo-terminal des tests et du banc : un programme lancé avec son entrée, sa sortie et sa
sortie d'erreur chacune sur un terminal, un tube ou un fichier (ou jetée).

Le terminal n'affiche pas ce qu'on tape et rend tel quel ce que le programme écrit (sans retour
chariot ajouté). Il est en mode ligne, où Ctrl+D a son sens, ou brut (`brut=True`) ; on peut lui
fixer une taille, ou le laisser sans taille (0 sur 0).

  partie = Partie([jeu], entree="terminal", sortie="tube", donnees=b"1\\n2\\n")
  code, sortie, erreurs = partie.jusqu_a_la_fin()

ou, pour un dialogue : partie.lire(...), partie.taper(...), puis partie.jusqu_a_la_fin().
"""
import fcntl
import os
import pty
import select
import struct
import subprocess
import tempfile
import termios
import threading
import time
import tty

DELAI = 30
GENRES = ("terminal", "tube", "fichier", "rien")


def ouvrir_terminal(lignes=0, colonnes=0, brut=False):
    """Un pseudo-terminal (maître, esclave) sans écho ni traduction des fins de ligne."""
    maitre, esclave = pty.openpty()
    if brut:
        tty.setraw(esclave)
    else:
        attributs = termios.tcgetattr(esclave)
        attributs[1] &= ~termios.OPOST
        attributs[3] &= ~termios.ECHO
        attributs[3] |= termios.ICANON
        attributs[6][termios.VEOF] = b"\x04"
        termios.tcsetattr(esclave, termios.TCSANOW, attributs)
    fcntl.ioctl(esclave, termios.TIOCSWINSZ, struct.pack("HHHH", lignes, colonnes, 0, 0))
    return maitre, esclave


def lire(descripteur, jusqu_a=None, delai=DELAI, silence=None):
    """Ce qui arrive sur ce descripteur, jusqu'au premier de : le motif `jusqu_a` reçu, la fin (le
    dernier écrivain parti), `delai` secondes écoulées, ou `silence` secondes sans rien."""
    recu = b""
    fin = time.monotonic() + delai
    while jusqu_a is None or jusqu_a not in recu:
        reste = fin - time.monotonic()
        if silence is not None:
            reste = min(reste, silence)
        if reste <= 0 or not select.select([descripteur], [], [], reste)[0]:
            break
        try:
            morceau = os.read(descripteur, 65536)
        except OSError:  # le dernier côté esclave du terminal s'est fermé
            break
        if not morceau:
            break
        recu += morceau
    return recu


class Partie:
    """Un programme lancé, chacun de ses trois flux d'un genre de GENRES ; `donnees` est ce que
    contient le fichier d'entrée (entree="fichier"), ou ce que jusqu_a_la_fin() tape ou verse
    dans le tube de l'entrée. Un flux peut aussi être un fichier déjà ouvert."""

    def __init__(self, commande, entree="tube", sortie="tube", erreurs="tube", donnees=b"", lignes=0, colonnes=0,
                 brut=False, env=None):
        self.donnees = donnees
        self.genres = (entree, sortie, erreurs)
        self.maitre, esclave = ouvrir_terminal(lignes, colonnes, brut)
        self.fichiers = {}
        flux = []
        for i, genre in enumerate(self.genres):
            if genre == "terminal":
                flux.append(esclave)
            elif genre == "tube":
                flux.append(subprocess.PIPE)
            elif genre == "fichier":
                self.fichiers[i] = tempfile.TemporaryFile()
                flux.append(self.fichiers[i])
            elif genre == "rien":
                flux.append(subprocess.DEVNULL)
            else:
                flux.append(genre)
        if entree == "fichier":
            self.fichiers[0].write(donnees)
            self.fichiers[0].seek(0)
        self.p = subprocess.Popen(commande, stdin=flux[0], stdout=flux[1], stderr=flux[2], env=env,
                                  start_new_session=True)
        os.close(esclave)

    def taper(self, octets):
        """Tape ces octets au terminal."""
        os.write(self.maitre, octets)

    def lire(self, jusqu_a=None, delai=DELAI, silence=None):
        """Ce que le programme écrit au terminal (voir lire())."""
        return lire(self.maitre, jusqu_a, delai, silence)

    def _donner_l_entree(self):
        entree = self.genres[0]
        if entree == "terminal" and self.donnees:
            # Par un fil à part : un long texte tapé remplirait le terminal avant d'être lu.
            threading.Thread(target=os.write, args=(self.maitre, self.donnees), daemon=True).start()
        elif entree == "tube":
            def verser():
                try:
                    self.p.stdin.write(self.donnees)
                    self.p.stdin.close()
                except BrokenPipeError:
                    pass
            ecrivain = threading.Thread(target=verser, daemon=True)
            ecrivain.start()
            return ecrivain
        return None

    def jusqu_a_la_fin(self, delai=DELAI, taper=True):
        """Donne l'entrée (si `taper`), lit la sortie jusqu'à la fin et attend le programme :
        (code de sortie, ou None s'il ne s'est pas arrêté dans le délai ; sortie ; erreurs), la
        sortie et les erreurs lues là où elles vont (b"" si elles sont jetées)."""
        ecrivain = self._donner_l_entree() if taper else None
        lus = {}
        lecteurs = []
        for i, genre in ((1, self.genres[1]), (2, self.genres[2])):
            if genre == "tube":
                tube = self.p.stdout if i == 1 else self.p.stderr
                lecteur = threading.Thread(target=lambda i=i, tube=tube: lus.__setitem__(i, tube.read()), daemon=True)
                lecteur.start()
                lecteurs.append(lecteur)
        if "terminal" in self.genres[1:]:
            au_terminal = lire(self.maitre, delai=delai)
            for i in (1, 2):
                if self.genres[i] == "terminal":
                    lus[i] = au_terminal
                    break
        try:
            code = self.p.wait(timeout=delai)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()
            code = None
        for lecteur in lecteurs:
            lecteur.join(timeout=delai)
        if ecrivain is not None:
            ecrivain.join(timeout=delai)
        for i, fichier in self.fichiers.items():
            if i > 0:
                fichier.seek(0)
                lus[i] = fichier.read()
        self.fermer()
        return code, lus.get(1, b""), lus.get(2, b"")

    def fermer(self):
        if self.maitre is not None:
            os.close(self.maitre)
            self.maitre = None
        for fichier in self.fichiers.values():
            fichier.close()
        self.fichiers = {}
