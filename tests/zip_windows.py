#!/usr/bin/env python3
"""Le zip pour Windows, tel qu'un joueur le télécharge : fait par CPack, défait, puis joué.

  zip_windows.py --construction build-windows --cpack CPACK --version 1.0.0 PARCOURS...

CPack fait le zip dans un dossier temporaire. Il doit tenir en un seul dossier,
ostrev-VERSION-windows, sans chemin absolu : le jeu, jouer.bat, LISEZMOI.txt et LICENSE.txt, les
trois textes en Windows-1252 avec des fins de ligne CRLF, fidèles à leurs sources. Défait dans un
dossier neuf, chaque parcours y est joué par « cmd /c jouer.bat » : la sortie doit être celle
du jeu, octet pour octet, sans rien de ce que répond chcp, et le code de sortie 0.

OSTREV_EMULATEUR, s'il est défini, précède « cmd » (wine, liste CMake séparée par « ; »).
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile
import zipfile

import parcours

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(ICI)
# Les fichiers du zip et leur source (None : le jeu lui-même).
CONTENU = {
    "ostrev.exe": None,
    "jouer.bat": os.path.join(RACINE, "windows", "jouer.bat"),
    "LISEZMOI.txt": os.path.join(RACINE, "windows", "LISEZMOI.txt"),
    "LICENSE.txt": os.path.join(RACINE, "LICENSE"),
}
# La seule ligne que jouer.bat écrit lui-même, après le jeu, sur la sortie d'erreur.
INVITE_FINALE = b"Fin du jeu. Appuyez sur une touche pour fermer cette console.\r\n"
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


def jouer(dossier_du_jeu, chemin, erreurs):
    """Un parcours joué par jouer.bat, depuis le dossier défait, comme par un double clic."""
    emulateur = [m for m in os.environ.get("OSTREV_EMULATEUR", "").split(";") if m]
    nom = os.path.basename(chemin)
    deja = len(erreurs)
    try:
        r = subprocess.run(emulateur + ["cmd", "/c", "jouer.bat"], cwd=dossier_du_jeu, input=parcours.reponses(chemin),
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=DELAI)
    except subprocess.TimeoutExpired:
        erreurs.append("%s : jouer.bat ne s'est pas arrete en %d s" % (nom, DELAI))
        return
    with open(chemin[: -len(".entree")] + ".sortie", "rb") as f:
        attendu = f.read()
    if r.returncode != 0:
        erreurs.append("%s : code de sortie %d au lieu de 0" % (nom, r.returncode))
    if r.stdout != attendu:
        debut = next((i for i, (a, b) in enumerate(zip(attendu, r.stdout)) if a != b),
                     min(len(attendu), len(r.stdout)))
        erreurs.append("%s : sortie differente a l'octet %d : attendu %r, obtenu %r"
                       % (nom, debut, attendu[debut:debut + 60], r.stdout[debut:debut + 60]))
    if r.stderr != INVITE_FINALE:
        erreurs.append("%s : sur la sortie d'erreur %r au lieu de la seule invite finale" % (nom, r.stderr[:300]))
    if len(erreurs) == deja:
        print("ok    %s joue par jouer.bat" % nom)


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--construction", required=True, help="le dossier de construction pour Windows")
    arguments.add_argument("--cpack", default="cpack")
    arguments.add_argument("--version", required=True)
    arguments.add_argument("parcours", nargs="+")
    options = arguments.parse_args()
    if os.name != "nt" and not os.environ.get("OSTREV_EMULATEUR"):
        print("ECHEC wine introuvable : le zip ne peut pas etre joue (apt-get install -y wine wine64)")
        return 1
    erreurs = []
    with tempfile.TemporaryDirectory(prefix="ostrev-zip-") as dossier:
        fichier = faire_le_zip(options.cpack, options.construction, os.path.join(dossier, "paquet"),
                               options.version)
        dossier_racine = "ostrev-%s-windows" % options.version
        with zipfile.ZipFile(fichier) as archive:
            verifier_contenu(archive, dossier_racine, erreurs)
            defait = os.path.join(dossier, "defait")
            archive.extractall(defait)
        if not erreurs:
            print("ok    %s : %s" % (os.path.basename(fichier), ", ".join(CONTENU)))
            for chemin in options.parcours:
                jouer(os.path.join(defait, dossier_racine), chemin, erreurs)
    for e in erreurs:
        print("ECHEC " + e)
    return 1 if erreurs else 0


if __name__ == "__main__":
    sys.exit(main())
