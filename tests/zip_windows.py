#!/usr/bin/env python3
"""Le zip pour Windows, tel qu'un joueur le télécharge : fait par CPack, défait, puis joué.

  zip_windows.py --construction build-windows --cpack CPACK --version 1.0.0 \
                 --faux-conhost FAUX_CONHOST --faux-timeout FAUX_TIMEOUT --faux-taille FAUX_TAILLE PARCOURS...

CPack fait le zip dans un dossier temporaire. Il doit tenir en un seul dossier,
ostrev-VERSION-windows, sans chemin absolu : le jeu, taille_console.exe, jouer.bat, LISEZMOI.txt et
LICENSE.txt, les trois textes en Windows-1252 avec des fins de ligne CRLF, fidèles à leurs sources.
Défait dans un dossier neuf dont le chemin a un blanc, chaque parcours y est joué par « cmd /c jouer.bat » : la
sortie doit être celle du jeu, octet pour octet, sans rien de ce que répond chcp, et le code de
sortie 0.

Puis taille_console.exe, le programme que jouer.bat lance pour savoir si la console prend les 160
colonnes du jeu : la sortie dans un tube, il n'a pas de console à régler (code 2, rien d'écrit) ;
sous wine, dans un terminal de 200 colonnes, la console n'a pas la fenêtre de la console classique
et la demande est tenue pour refusée (code 1, rien d'écrit).
Puis un parcours par jouer.bat selon ce qu'il répond. La console de wine ne se règle pas comme
celle de Windows, son conhost.exe refuse toute ligne de commande et wine n'a pas de timeout.exe :
un faux taille_console.exe rend la réponse du cas, un faux conhost (OSTREV_CONHOST) note la ligne
qu'il reçoit et la lance dans les mêmes flux, un faux timeout, en tête du PATH, dit si l'entrée est
la console.
- entrée dans un tube (sans timeout, ou timeout qui le dit), 160 colonnes prises, ou pas de
  console à régler : rien de rouvert, le jeu tel qu'ailleurs, WT_SESSION défini ou non ;
- 160 colonnes refusées, l'entrée à la console : une seule réouverture, par
  « cmd.exe /d /c ""...\\jouer.bat" " », où jouer.bat joue sans se rouvrir ni redemander : la
  sortie du jeu, une seule invite finale, que WT_SESSION soit défini ou non (Windows Terminal ne
  le définit pas pour une console que Windows lui confie) ;
- sans conhost.exe : l'avis en français sur la sortie d'erreur, une touche, puis le jeu.

OSTREV_EMULATEUR, s'il est défini, précède « cmd » (wine, liste CMake séparée par « ; »).
"""
import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

import parcours
import verdict

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(ICI)
# Les fichiers du zip et leur source (None : le jeu lui-même).
CONTENU = {
    "ostrev.exe": None,
    "taille_console.exe": None,
    "jouer.bat": os.path.join(RACINE, "windows", "jouer.bat"),
    "LISEZMOI.txt": os.path.join(RACINE, "windows", "LISEZMOI.txt"),
    "LICENSE.txt": os.path.join(RACINE, "LICENSE"),
}
# La seule ligne que jouer.bat écrit lui-même, après le jeu, sur la sortie d'erreur.
INVITE_FINALE = b"Fin du jeu. Appuyez sur une touche pour fermer cette console.\r\n"
# Ce qu'il dit, avant, quand il rouvre la partie dans la console classique.
REOUVERTURE_DITE = ("Ostrev s'ouvre dans une autre fenêtre, la console classique de Windows, qui lui donne\r\n"
                    "ses 160 colonnes. Cette fenêtre-ci se fermera avec elle.\r\n").encode("cp1252")
DELAI = 60


def faire_le_zip(cpack, construction, dossier, version):
    r = subprocess.run([cpack, "--config", os.path.join(construction, "CPackConfig.cmake"), "-G", "ZIP",
                        "-B", dossier], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
    if r.returncode != 0:
        raise RuntimeError("cpack : code %d\n%s" % (r.returncode, r.stdout.decode(errors="replace")))
    zips = glob.glob(os.path.join(dossier, "*.zip"))
    attendu = os.path.join(dossier, "ostrev-%s-windows.zip" % version)
    if zips != [attendu]:
        raise RuntimeError("cpack a fait %s au lieu de %s" % ([os.path.basename(z) for z in zips],
                                                              os.path.basename(attendu)))
    return attendu


def texte_windows(source):
    """Ce que doit devenir un texte de la maison (UTF-8, fins de ligne LF) une fois dans le zip."""
    with open(source, encoding="utf-8") as f:
        return f.read().replace("\n", "\r\n").encode("cp1252")


def verifier_contenu(archive, dossier_racine, erreurs):
    noms = archive.namelist()
    for nom in noms:
        if nom.startswith("/") or "\\" in nom or ".." in nom.split("/") or ":" in nom:
            erreurs.append("chemin %r dans le zip" % nom)
    fichiers = sorted(n for n in noms if not n.endswith("/"))
    attendus = sorted(dossier_racine + "/" + n for n in CONTENU)
    if fichiers != attendus:
        erreurs.append("le zip contient %s au lieu de %s" % (fichiers, attendus))
        return
    for nom, source in CONTENU.items():
        octets = archive.read(dossier_racine + "/" + nom)
        if source is None:
            if not octets.startswith(b"MZ"):
                erreurs.append("%s n'est pas un programme de Windows" % nom)
            continue
        if octets.replace(b"\r\n", b"").count(b"\n") or octets.replace(b"\r\n", b"").count(b"\r"):
            erreurs.append("%s : une fin de ligne qui n'est pas CRLF" % nom)
        if octets != texte_windows(source):
            erreurs.append("%s n'est pas %s en Windows-1252 et CRLF" % (nom, os.path.relpath(source, RACINE)))
    lisezmoi = archive.read(dossier_racine + "/LISEZMOI.txt")
    # Les accents en vrais octets Windows-1252, et l'essentiel du mode d'emploi.
    if not any(o > 0x7F for o in lisezmoi):
        erreurs.append("LISEZMOI.txt n'a aucune lettre accentuee")
    for mot in (b"jouer.bat", b"160 colonnes sur 80 lignes", b"Ctrl+Z"):
        if mot not in lisezmoi:
            erreurs.append("LISEZMOI.txt ne parle pas de %r" % mot.decode())


def meme_texte(obtenu, attendu):
    """Les mêmes octets, à ceux près qui ne sont pas de l'ASCII dans l'attendu : le cmd de wine
    écrit ce que dit echo dans sa propre page de codes, où « ê » devient un autre signe."""
    return len(obtenu) == len(attendu) and all(o == a or a > 0x7F for o, a in zip(obtenu, attendu))


def emulateur():
    return [m for m in os.environ.get("OSTREV_EMULATEUR", "").split(";") if m]


def chemin_windows(chemin):
    """Un chemin tel que le voit un programme de Windows : sous wine, Z: est la racine d'Unix."""
    chemin = os.path.abspath(chemin)
    return chemin if os.name == "nt" else "Z:" + chemin.replace("/", "\\")


def lancer_jouer_bat(dossier_du_jeu, entree, env_en_plus=None):
    """jouer.bat lancé depuis le dossier défait, comme par un double clic, hors de Windows Terminal
    sauf si env_en_plus le dit : le résultat, ou None s'il ne s'arrête pas."""
    env = {k: v for k, v in os.environ.items() if k not in ("WT_SESSION", "OSTREV_CONHOST")}
    env.update(env_en_plus or {})
    # Rejoué seulement quand wine lui-même a raté le lancement (parcours.RATES_DE_WINE).
    for essai in range(1, parcours.ESSAIS_SOUS_WINE + 1):
        try:
            r = subprocess.run(emulateur() + ["cmd", "/c", "jouer.bat"], cwd=dossier_du_jeu, input=entree,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, timeout=DELAI)
        except subprocess.TimeoutExpired:
            return None
        if not parcours.rate_de_wine(r.returncode, r.stderr) or essai == parcours.ESSAIS_SOUS_WINE:
            return r
        print("wine a rate le lancement (essai %d) : %r" % (essai, parcours.RATES_DE_WINE.search(r.stderr).group()))
    return r


def verifier_le_jeu(titre, r, chemin, erreurs):
    """Le code 0 et, sur la sortie standard, les octets du jeu et rien d'autre."""
    with open(chemin[: -len(".entree")] + ".sortie", "rb") as f:
        attendu = f.read()
    if r.returncode != 0:
        erreurs.append("%s : code de sortie %d au lieu de 0" % (titre, r.returncode))
    if r.stdout != attendu:
        debut = next((i for i, (a, b) in enumerate(zip(attendu, r.stdout)) if a != b),
                     min(len(attendu), len(r.stdout)))
        erreurs.append("%s : sortie differente a l'octet %d : attendu %r, obtenu %r"
                       % (titre, debut, attendu[debut:debut + 60], r.stdout[debut:debut + 60]))


def jouer(dossier_du_jeu, chemin, erreurs):
    """Un parcours joué par jouer.bat, hors de Windows Terminal."""
    nom = os.path.basename(chemin)
    deja = len(erreurs)
    r = lancer_jouer_bat(dossier_du_jeu, parcours.reponses(chemin))
    if r is None:
        erreurs.append("%s : jouer.bat ne s'est pas arrete en %d s" % (nom, DELAI))
        return
    verifier_le_jeu(nom, r, chemin, erreurs)
    if r.stderr != INVITE_FINALE:
        erreurs.append("%s : sur la sortie d'erreur %r au lieu de la seule invite finale" % (nom, r.stderr[:300]))
    if len(erreurs) == deja:
        verdict.ok("%s joue par jouer.bat" % nom)


def taille_console_sans_console(dossier_du_jeu, erreurs):
    """Le vrai taille_console.exe du zip, la sortie dans un tube : pas de console à qui demander,
    le code 2, et rien d'écrit. (Ce qu'il relit d'une vraie console, wine ne le montre pas comme
    Windows : c'est là que le remplace un faux.)"""
    try:
        r = subprocess.run(emulateur() + [os.path.join(dossier_du_jeu, "taille_console.exe")], input=b"",
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=DELAI)
    except subprocess.TimeoutExpired:
        erreurs.append("taille_console.exe ne s'est pas arrete en %d s" % DELAI)
        return
    if (r.returncode, r.stdout, r.stderr) != (2, b"", b""):
        erreurs.append("taille_console.exe, sortie dans un tube : code %d, %r, %r au lieu du code 2 sans rien ecrire"
                       % (r.returncode, r.stdout[:200], r.stderr[:200]))
    else:
        print("ok    taille_console.exe, sortie dans un tube : code 2, rien d'ecrit")


def taille_console_dans_un_terminal(dossier_du_jeu, erreurs):
    """Le vrai taille_console.exe sous wine, dans un pseudo-terminal de 200 colonnes : wine y fait
    sa console du terminal, qui peut bien rendre 200 colonnes, mais sans la fenêtre de la console
    classique ; c'est le cas d'une console confiée à un terminal, où la relecture ne fait pas foi :
    le code 1, et rien d'écrit."""
    if not emulateur():
        return
    import fcntl
    import pty
    import select
    import struct
    import termios
    import time
    maitre, esclave = pty.openpty()
    fcntl.ioctl(esclave, termios.TIOCSWINSZ, struct.pack("HHHH", 80, 200, 0, 0))
    p = subprocess.Popen(emulateur() + [os.path.join(dossier_du_jeu, "taille_console.exe")], stdin=esclave,
                         stdout=esclave, stderr=esclave)
    os.close(esclave)
    ecrit = b""
    limite = time.monotonic() + DELAI
    while p.poll() is None and time.monotonic() < limite:
        if select.select([maitre], [], [], 0.1)[0]:
            try:
                ecrit += os.read(maitre, 4096)
            except OSError:
                break
    if p.poll() is None:
        p.kill()
        erreurs.append("taille_console.exe dans un terminal ne s'est pas arrete en %d s" % DELAI)
    elif (p.returncode, ecrit) != (1, b""):
        erreurs.append("taille_console.exe dans un terminal de 200 colonnes : code %d, %r au lieu du code 1 sans"
                       " rien ecrire" % (p.returncode, ecrit[:200]))
    else:
        print("ok    taille_console.exe dans un terminal de 200 colonnes, sans fenetre de console classique :"
              " code 1 (la relecture ne fait pas foi)")
    os.close(maitre)


def devant_la_console(dossier_du_jeu, chemin, faux_conhost, faux_timeout, faux_taille, erreurs):
    """Le même parcours par jouer.bat, selon ce que dit la console de la demande de 160 colonnes
    (un faux taille_console.exe), dans Windows Terminal ou non, l'entrée dite console ou non."""
    with tempfile.TemporaryDirectory(prefix="ostrev-wt-") as dossier:
        faux = os.path.join(dossier, "faux")
        os.mkdir(faux)
        shutil.copy(faux_timeout, os.path.join(faux, "timeout.exe"))
        shutil.copy(faux_taille, os.path.join(dossier_du_jeu, "taille_console.exe"))
        journal = os.path.join(dossier, "conhost.journal")
        journal_taille = os.path.join(dossier, "taille.journal")
        bat = chemin_windows(os.path.join(dossier_du_jeu, "jouer.bat"))
        reouverture = 'cmd.exe /d /c ""%s" "' % bat
        absent = os.path.join(dossier, "absent", "conhost.exe")
        # (cas, WT_SESSION défini, l'entrée pour timeout : None sans timeout, ce que dit la console
        # de la demande, conhost, issue). WT_SESSION ne décide de rien : Windows Terminal ne le
        # définit pas pour une console que Windows lui confie, et une console peut le laisser
        # derrière elle sans être Windows Terminal.
        cas = [
            ("entree dans un tube, sans timeout", True, None, "refusee", faux_conhost, "ici"),
            ("entree dans un tube", True, "non", "refusee", faux_conhost, "ici"),
            ("console classique, 160 colonnes prises", False, "oui", "prise", faux_conhost, "ici"),
            ("WT_SESSION defini, 160 colonnes prises", True, "oui", "prise", faux_conhost, "ici"),
            ("sortie redirigee, pas de console a regler", False, "oui", "sans_console", faux_conhost, "ici"),
            ("console confiee a Windows Terminal, sans WT_SESSION, 160 colonnes refusees", False, "oui", "refusee",
             faux_conhost, "rouvert"),
            ("Windows Terminal, 160 colonnes refusees", True, "oui", "refusee", faux_conhost, "rouvert"),
            ("160 colonnes refusees, sans conhost.exe", False, "oui", "refusee", absent, "avis"),
            ("sans taille_console.exe", False, "oui", None, faux_conhost, "ici"),
        ]
        for titre, windows_terminal, console, taille, conhost, issue in cas:
            deja = len(erreurs)
            open(journal, "w").close()
            open(journal_taille, "w").close()
            env = {"FAUX_CONHOST_JOURNAL": chemin_windows(journal), "OSTREV_CONHOST": chemin_windows(conhost),
                   "FAUX_TAILLE": taille or "", "FAUX_TAILLE_JOURNAL": chemin_windows(journal_taille)}
            aide = os.path.join(dossier_du_jeu, "taille_console.exe")
            if taille is None:
                # Un zip dont on l'aurait ôté : rien à demander, la partie se joue ici, sans un mot de cmd.
                os.rename(aide, aide + ".ote")
            if windows_terminal:
                env["WT_SESSION"] = "2b8a8c7e-0c2d-4f57-9d3e-5a1f3c0e7b41"
            if console is not None:
                env["FAUX_TIMEOUT_CONSOLE"] = console
                # Devant le System32 du PATH, pour wine comme pour Windows.
                if emulateur():
                    env["WINEPATH"] = chemin_windows(faux)
                else:
                    env["PATH"] = faux + os.pathsep + os.environ.get("PATH", "")
            entree = parcours.reponses(chemin)
            if issue == "avis":
                # La touche que l'avis attend : un seul octet, que pause prend.
                entree = b"x" + entree
            r = lancer_jouer_bat(dossier_du_jeu, entree, env)
            if taille is None:
                os.rename(aide + ".ote", aide)
            if r is None:
                erreurs.append("%s : jouer.bat ne s'est pas arrete en %d s" % (titre, DELAI))
                continue
            verifier_le_jeu(titre, r, chemin, erreurs)
            with open(journal, encoding="utf-8", errors="replace") as f:
                lignes = f.read().splitlines()
            if issue == "rouvert":
                if [l.lower() for l in lignes] != [reouverture.lower()]:
                    erreurs.append("%s : conhost lance %r au lieu de %r" % (titre, lignes, reouverture))
            elif lignes:
                erreurs.append("%s : conhost lance %r, alors que rien ne doit se rouvrir" % (titre, lignes))
            with open(journal_taille) as f:
                demandes = len(f.read().splitlines())
            # Une fois quand l'entrée est la console, jamais de nouveau dans la console rouverte.
            if demandes != (0 if console != "oui" or taille is None else 1):
                erreurs.append("%s : la console interrogee %d fois" % (titre, demandes))
            if r.stderr.count(INVITE_FINALE) != 1 or not r.stderr.endswith(INVITE_FINALE):
                erreurs.append("%s : l'invite finale n'est pas une fois, a la fin : %r" % (titre, r.stderr[-300:]))
            avant = r.stderr[: -len(INVITE_FINALE)]
            if issue == "ici" and avant:
                erreurs.append("%s : %r sur la sortie d'erreur avant le jeu" % (titre, avant[:300]))
            if issue == "rouvert" and not meme_texte(avant, REOUVERTURE_DITE):
                erreurs.append("%s : jouer.bat ne dit pas seulement qu'il rouvre le jeu : %r" % (titre, avant[:300]))
            if issue == "avis":
                for attendu in (b"160 colonnes et 80 lignes", b"Windows Terminal", b"(Ctrl et -)",
                                b"application de terminal par", b"Appuyez sur une touche pour commencer"):
                    if attendu not in avant:
                        erreurs.append("%s : l'avis ne dit pas %r : %r" % (titre, attendu.decode(), avant[:600]))
            if len(erreurs) == deja:
                verdict.ok("%s : %s" % (titre, {"ici": "le jeu tel quel", "rouvert": "rouvert dans conhost",
                                                 "avis": "l'avis, puis le jeu"}[issue]))


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--construction", required=True, help="le dossier de construction pour Windows")
    arguments.add_argument("--cpack", default="cpack")
    arguments.add_argument("--version", required=True)
    arguments.add_argument("--faux-conhost", required=True, help="le conhost.exe qui lance sa ligne sur place")
    arguments.add_argument("--faux-timeout", required=True, help="le timeout.exe qui dit si l'entree est la console")
    arguments.add_argument("--faux-taille", required=True,
                           help="le taille_console.exe qui dit ce que la console fait de la demande")
    arguments.add_argument("parcours", nargs="+")
    options = arguments.parse_args()
    if os.name != "nt" and not os.environ.get("OSTREV_EMULATEUR"):
        return verdict.conclure(["wine introuvable : le zip ne peut pas etre joue (apt-get install -y wine wine64)"])
    erreurs = []
    with tempfile.TemporaryDirectory(prefix="ostrev-zip-") as dossier:
        fichier = faire_le_zip(options.cpack, options.construction, os.path.join(dossier, "paquet"),
                               options.version)
        dossier_racine = "ostrev-%s-windows" % options.version
        with zipfile.ZipFile(fichier) as archive:
            verifier_contenu(archive, dossier_racine, erreurs)
            # Un blanc dans le chemin, comme dans bien des dossiers de Windows : jouer.bat doit le citer.
            defait = os.path.join(dossier, "Mes jeux")
            archive.extractall(defait)
        if not erreurs:
            verdict.ok("%s : %s" % (os.path.basename(fichier), ", ".join(CONTENU)))
            for chemin in options.parcours:
                jouer(os.path.join(defait, dossier_racine), chemin, erreurs)
            taille_console_sans_console(os.path.join(defait, dossier_racine), erreurs)
            taille_console_dans_un_terminal(os.path.join(defait, dossier_racine), erreurs)
            devant_la_console(os.path.join(defait, dossier_racine), options.parcours[0], options.faux_conhost,
                              options.faux_timeout, options.faux_taille, erreurs)
    if emulateur():
        print("      sous wine, ni la fenetre rouverte, ni sa taille, ni ce que taille_console.exe relit de la"
              " console classique (son code 0) ou de Windows Terminal, ni la memoire de la console gardee, ni le"
              " refus de timeout devant un tube : seul un vrai Windows les montre")
    return verdict.conclure(erreurs)


if __name__ == "__main__":
    sys.exit(main())
