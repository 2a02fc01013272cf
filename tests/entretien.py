#!/usr/bin/env python3
"""Les habitudes de la maison, sur tout l'arbre : le C++ mis en forme par .clang-format, et
chaque fichier conforme à .editorconfig (fins de ligne, dernier saut de ligne, blancs en fin de
ligne, indentation par espaces, UTF-8).

  entretien.py --racine . [--clang-format clang-format] [--git git]

Les fichiers sont ceux que suit git ; sans git (ou hors d'un dépôt), ceux qu'il suivrait : tout
l'arbre moins ce qu'écartent ses .gitignore, .git, __pycache__ et node_modules. Sans
clang-format, le test échoue en le disant.
"""
import argparse
import os
import re
import subprocess
import sys

import verdict


def fichiers(racine, git="git"):
    """Les fichiers suivis par git ; sans git, ou hors d'un dépôt, ceux qu'il suivrait."""
    try:
        r = subprocess.run([git, "-C", racine, "ls-files", "-z"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, check=True)
        return [f for f in r.stdout.decode().split("\0") if f and os.path.isfile(os.path.join(racine, f))]
    except (OSError, subprocess.CalledProcessError):
        return fichiers_sans_git(racine)


# Jamais des sources, même sans .gitignore pour le dire : ce que d'autres tests ou outils écrivent
# pendant que celui-ci lit l'arbre.
JAMAIS = (".git", "__pycache__", "node_modules")


def motif_git(glob):
    """Un motif de .gitignore en expression régulière sur le chemin relatif à son dossier."""
    ancre = "/" in glob.rstrip("/")
    glob = glob.strip("/")
    texte = ""
    i = 0
    while i < len(glob):
        if glob.startswith("**/", i):
            texte += "(?:.*/)?"
            i += 3
            continue
        if glob.startswith("**", i):
            texte += ".*"
            i += 2
            continue
        c = glob[i]
        if c == "*":
            texte += "[^/]*"
        elif c == "?":
            texte += "[^/]"
        elif c == "[":
            fin = glob.find("]", i + 1)
            if fin < 0:
                texte += re.escape(c)
            else:
                texte += "[" + glob[i + 1:fin].replace("!", "^", 1) + "]"
                i = fin
        elif c == "\\" and i + 1 < len(glob):
            i += 1
            texte += re.escape(glob[i])
        else:
            texte += re.escape(c)
        i += 1
    # Sans « / » au milieu ni au début, le motif vaut à toutes les profondeurs.
    return re.compile(("" if ancre else "(?:.*/)?") + texte + "$")


def lire_gitignore(racine, dossier):
    """Les règles du .gitignore de ce dossier : (dossier, expression, négation, dossiers seuls)."""
    chemin = os.path.join(racine, dossier, ".gitignore")
    if not os.path.isfile(chemin):
        return []
    resultat = []
    with open(chemin, encoding="utf-8", errors="replace") as f:
        for ligne in f:
            ligne = ligne.rstrip("\n").rstrip("\r")
            if not ligne.endswith("\\ "):
                ligne = ligne.rstrip(" ")
            if not ligne or ligne.startswith("#"):
                continue
            negation = ligne.startswith("!")
            if negation:
                ligne = ligne[1:]
            resultat.append((dossier, motif_git(ligne), negation, ligne.endswith("/")))
    return resultat


def ignore(regles_git, chemin, est_dossier):
    """Vrai si la dernière règle qui touche ce chemin l'ignore."""
    verdict = False
    for dossier, expression, negation, dossiers_seuls in regles_git:
        if dossiers_seuls and not est_dossier:
            continue
        if dossier and not chemin.startswith(dossier + "/"):
            continue
        relatif = chemin[len(dossier) + 1:] if dossier else chemin
        if expression.match(relatif):
            verdict = not negation
    return verdict


def fichiers_sans_git(racine):
    """Tout l'arbre, moins ce que ses .gitignore écartent et ce qui n'est jamais une source."""
    liste = []
    regles_par_dossier = {}
    for dossier, sous, noms in os.walk(racine):
        relatif = os.path.relpath(dossier, racine)
        relatif = "" if relatif == "." else relatif.replace(os.sep, "/")
        parent = relatif.rsplit("/", 1)[0] if "/" in relatif else ""
        regles_git = (regles_par_dossier.get(parent, []) if relatif else []) + lire_gitignore(racine, relatif)
        regles_par_dossier[relatif] = regles_git

        def chemin(nom):
            return relatif + "/" + nom if relatif else nom

        sous[:] = sorted(s for s in sous if s not in JAMAIS and not ignore(regles_git, chemin(s), True))
        liste += [chemin(n) for n in sorted(noms) if n not in JAMAIS and not ignore(regles_git, chemin(n), False)]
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
    arguments.add_argument("--git", default="git", help="un nom introuvable fait lire l'arbre comme sans git")
    options = arguments.parse_args()
    racine = os.path.abspath(options.racine)
    tous = fichiers(racine, options.git)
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
        return verdict.conclure(echecs + ["%s introuvable : la mise en forme du C++ ne peut pas etre verifiee "
                                          "(apt-get install -y clang-format)" % options.clang_format])
    a_refaire = sorted(set(re.findall(r"^([^:\s]+):\d+:\d+: (?:error|warning)", r.stderr.decode(errors="replace"), re.M)))
    if r.returncode != 0:
        echecs.append("a remettre en forme (clang-format -i) : %s" % (" ".join(a_refaire) or r.stderr.decode(errors="replace")))
    print("%d fichiers C++ confrontes a .clang-format" % len(sources))

    return verdict.conclure(echecs)


if __name__ == "__main__":
    sys.exit(main())
