#!/usr/bin/env python3
"""Ce que lit entretien.py quand git manque : les fichiers que git suivrait, et seulement eux.

  entretien_sans_git.py --entretien tests/entretien.py

Un petit arbre fabriqué pour l'occasion, avec ses .gitignore (motifs ancrés ou non, dossiers
seuls, négation, .gitignore d'un sous-dossier) et ce que d'autres tests ou outils y déposent
(__pycache__, une construction, node_modules, le fichier .git d'un worktree) : la liste doit
être exactement celle des sources. Puis entretien.py en entier sur cet arbre, sans git : un
fichier illisible en UTF-8 dans __pycache__ ne compte pas, le même parmi les sources fait
échouer, et un clang-format introuvable fait échouer en le disant.
"""
import argparse
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile

import verdict

sys.dont_write_bytecode = True

GITIGNORE = "/build*/\n/out/\n*.o\n__pycache__/\n# un commentaire\n\n*.journal\n!garde.journal\n"
SOUS_GITIGNORE = "local/\n/propre.txt\n"

# (chemin, contenu, suivi par git)
ARBRE = [
    (".editorconfig", "root = true\n\n[*]\ncharset = utf-8\nend_of_line = lf\ninsert_final_newline = true\n", True),
    (".gitignore", GITIGNORE, True),
    (".git", "gitdir: /ailleurs/.git/worktrees/essai\n", False),
    ("src/jeu.cpp", "int main() { return 0; }\n", True),
    ("src/jeu.o", b"\x00\x80", False),
    ("tests/outil.py", "print(1)\n", True),
    ("tests/__pycache__/outil.cpython-311.pyc", b"\x00\x80", False),
    ("build/CMakeCache.txt", b"\x80", False),
    ("build-asan/tests/x", b"\x80", False),
    ("out/x", b"\x80", False),
    ("docs/build/page.txt", "suivi : build n'est écarté qu'à la racine\n", True),
    ("docs/essai.journal", b"\x80", False),
    ("docs/garde.journal", "gardé par la négation\n", True),
    ("web/.gitignore", SOUS_GITIGNORE, True),
    ("web/page.html", "<p>page</p>\n", True),
    ("web/propre.txt", b"\x80", False),
    ("web/sous/propre.txt", "suivi : /propre.txt est ancré à web/\n", True),
    ("web/local", "un fichier, pas un dossier : suivi\n", True),
    ("web/sous/local/x", b"\x80", False),
    ("web/node_modules/paquet/index.js", b"\x80", False),
]


def charger(chemin):
    emplacement = importlib.util.spec_from_file_location("entretien", chemin)
    module = importlib.util.module_from_spec(emplacement)
    emplacement.loader.exec_module(module)
    return module


def fabriquer(racine, arbre):
    for chemin, contenu, _ in arbre:
        complet = os.path.join(racine, chemin)
        os.makedirs(os.path.dirname(complet), exist_ok=True)
        with open(complet, "wb") as f:
            f.write(contenu.encode("utf-8") if isinstance(contenu, str) else contenu)


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--entretien", required=True)
    options = arguments.parse_args()
    entretien = charger(options.entretien)
    echecs = []

    with tempfile.TemporaryDirectory(prefix="ostrev-entretien-") as racine:
        fabriquer(racine, ARBRE)
        attendus = sorted(c for c, _, suivi in ARBRE if suivi)
        obtenus = sorted(entretien.fichiers(racine, git=os.path.join(racine, "pas-de-git")))
        for c in sorted(set(obtenus) - set(attendus)):
            echecs.append("lu sans etre une source : %s" % c)
        for c in sorted(set(attendus) - set(obtenus)):
            echecs.append("source oubliee : %s" % c)
        if not echecs:
            verdict.ok("sans git : les %d sources, rien d'autre" % len(obtenus))

        def lancer(*suite):
            r = subprocess.run([sys.executable, options.entretien, "--racine", racine, "--git", "pas-de-git"] + list(suite),
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
            return r.returncode, r.stdout.decode(errors="replace")

        # (cas, fichiers récrits, clang-format, code attendu, lignes ECHEC attendues)
        cas = [
            ("arbre propre", [], shutil.which("true"), 0, []),
            ("clang-format introuvable", [], "pas-de-clang-format", 1, ["pas-de-clang-format introuvable"]),
            ("source illisible en UTF-8", [("tests/outil.py", b"\x80\n", True)], shutil.which("true"), 1,
             ["tests/outil.py : pas en UTF-8"]),
        ]
        for titre, retouches, clang_format, code_attendu, attendues in cas:
            fabriquer(racine, retouches)
            code, sortie = lancer("--clang-format", clang_format)
            lignes = [l for l in sortie.splitlines() if l.startswith("ECHEC")]
            if code != code_attendu or len(lignes) != len(attendues) or not all(
                    a in l for a, l in zip(attendues, lignes)):
                echecs.append("%s : code %d, sortie :\n%s" % (titre, code, sortie))
            else:
                verdict.ok("%s : code %d%s" % (titre, code, "".join("\n      " + l for l in lignes)))

    return verdict.conclure(echecs)


if __name__ == "__main__":
    sys.exit(main())
