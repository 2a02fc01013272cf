#!/usr/bin/env python3
"""Les habitudes de la maison, sur tout l'arbre : le C++ mis en forme par .clang-format, et
chaque fichier conforme à .editorconfig (fins de ligne, dernier saut de ligne, blancs en fin de
ligne, indentation par espaces, UTF-8).

  entretien.py --racine . [--clang-format clang-format]
"""
import argparse
import os
import re
import subprocess
import sys

SAUTE = 77


def fichiers(racine):
    """Les fichiers suivis par git, ou à défaut tout l'arbre hors constructions."""
    try:
        r = subprocess.run(["git", "-C", racine, "ls-files", "-z"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, check=True)
        return [f for f in r.stdout.decode().split("\0") if f and os.path.isfile(os.path.join(racine, f))]
    except (OSError, subprocess.CalledProcessError):
        liste = []
        for dossier, sous, noms in os.walk(racine):
            sous[:] = [s for s in sous if not s.startswith((".git", "build", "out"))]
            liste += [os.path.relpath(os.path.join(dossier, n), racine) for n in noms]
        return liste


def motif(glob):
    """Un motif de section .editorconfig en expression régulière sur le chemin relatif."""
    texte = ""
    i = 0
    while i < len(glob):
        c = glob[i]
        if glob.startswith("**", i):
            texte += ".*"
            i += 2
            continue
        if c == "*":
            texte += "[^/]*"
        elif c == "?":
            texte += "[^/]"
        elif c == "{":
            fin = glob.index("}", i)
            texte += "(?:" + "|".join(re.escape(a).replace(r"\*", "[^/]*") for a in glob[i + 1:fin].split(",")) + ")"
            i = fin
        else:
            texte += re.escape(c)
        i += 1
    # Sans « / », le motif vaut dans tous les dossiers.
    return re.compile(("(?:.*/)?" if "/" not in glob else "") + texte.lstrip("/") + "$")


def regles(racine):
    sections = []
    with open(os.path.join(racine, ".editorconfig"), encoding="utf-8") as f:
        for ligne in f:
            ligne = ligne.strip()
            if not ligne or ligne.startswith(("#", ";")):
                continue
            if ligne.startswith("[") and ligne.endswith("]"):
                sections.append((motif(ligne[1:-1]), {}))
            elif "=" in ligne and sections:
                cle, valeur = (x.strip().lower() for x in ligne.split("=", 1))
                sections[-1][1][cle] = valeur
    return sections


def proprietes(sections, chemin):
    resultat = {}
    for expression, valeurs in sections:
        if expression.match(chemin):
            resultat.update(valeurs)
    return {k: v for k, v in resultat.items() if v != "unset"}


def verifier_fichier(racine, chemin, regles_du_fichier):
    with open(os.path.join(racine, chemin), "rb") as f:
        octets = f.read()
    erreurs = []
    if regles_du_fichier.get("charset") == "utf-8":
        try:
            octets.decode("utf-8")
        except UnicodeDecodeError as e:
            erreurs.append("pas en UTF-8 (octet %d)" % e.start)
    if regles_du_fichier.get("end_of_line") == "lf" and b"\r" in octets:
        erreurs.append("retour chariot en fin de ligne")
    if regles_du_fichier.get("insert_final_newline") == "true" and octets and not octets.endswith(b"\n"):
        erreurs.append("pas de saut de ligne final")
    for numero, ligne in enumerate(octets.split(b"\n"), 1):
        if regles_du_fichier.get("trim_trailing_whitespace") == "true" and ligne.rstrip(b"\r") != ligne.rstrip(b"\r").rstrip(b" \t"):
            erreurs.append("ligne %d : blancs en fin de ligne" % numero)
            break
        if regles_du_fichier.get("indent_style") == "space" and ligne.startswith(b"\t"):
            erreurs.append("ligne %d : indentation par tabulation" % numero)
            break
    return erreurs


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--racine", required=True)
    arguments.add_argument("--clang-format", default="clang-format")
    options = arguments.parse_args()
    racine = os.path.abspath(options.racine)
    tous = fichiers(racine)
    echecs = []

    sections = regles(racine)
    for chemin in tous:
        for e in verifier_fichier(racine, chemin, proprietes(sections, chemin)):
            echecs.append("%s : %s" % (chemin, e))
    print("%d fichiers confrontes a .editorconfig" % len(tous))

    sources = [c for c in tous if c.endswith((".cpp", ".h"))]
    try:
        r = subprocess.run([options.clang_format, "--dry-run", "--Werror"] + sources, cwd=racine,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    except OSError:
        print("clang-format introuvable : la mise en forme du C++ n'est pas verifiee")
        return SAUTE if not echecs else 1
    a_refaire = sorted(set(re.findall(r"^([^:\s]+):\d+:\d+: (?:error|warning)", r.stderr.decode(errors="replace"), re.M)))
    if r.returncode != 0:
        echecs.append("a remettre en forme (clang-format -i) : %s" % (" ".join(a_refaire) or r.stderr.decode(errors="replace")))
    print("%d fichiers C++ confrontes a .clang-format" % len(sources))

    for e in echecs:
        print("ECHEC " + e)
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
