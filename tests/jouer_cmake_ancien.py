#!/usr/bin/env python3
"""« jouer » devant un CMake trop ancien pour les préréglages du dépôt : il construit quand même le jeu.

  jouer_cmake_ancien.py --racine SOURCES --cmake CMAKE PARCOURS

Un faux « cmake », en tête du PATH, dit la version qu'on lui donne, refuse --workflow et --preset
comme le fait CMake 3.22 (qui ne lit pas un fichier de préréglages de version 6), note chaque
appel, et passe tout le reste au vrai CMake.
- une table de versions : jouer choisit le préréglage à partir de 3.25, la construction à la main
  en dessous, et ne demande rien d'autre que la version avant de construire (le faux cmake
  s'arrête à la première commande de construction) ;
- avec 3.22.1, sur une copie des sources sans build/ : jouer construit le jeu seul dans build/,
  avec les options du préréglage « jeu », sans jamais essayer --workflow ni --preset ; le parcours
  joué par un tube donne la sortie attendue, octet pour octet, et le code 0 ;
- relancé, le jeu construit, jouer ne demande plus rien à cmake.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

import parcours

DELAI = 280

FAUX_CMAKE = r"""#!/bin/sh
# CMake %(version)s, tel que le voit jouer.
printf '%%s\n' "$*" >> '%(journal)s'
if [ "$1" = --version ]; then
    printf 'cmake version %(version)s\n\nCMake suite maintained and supported by Kitware (kitware.com/cmake).\n'
    exit 0
fi
%(arret)s
for argument; do
    case $argument in
    --workflow)
        echo "CMake Error: Unknown argument --workflow" >&2
        echo "CMake Error: Run 'cmake --help' for all supported options." >&2
        exit 1 ;;
    --preset | --preset=*)
        echo "CMake Error: Could not read presets from $PWD:" >&2
        echo "Unrecognized \"version\" field" >&2
        exit 1 ;;
    esac
done
exec '%(vrai)s' "$@"
"""
# Dans la table, le faux cmake ne construit rien : il s'arrête à la première commande.
ARRET = "exit 1"


def faux_cmake(dossier, version, vrai, arret=False):
    """Un dossier à mettre en tête du PATH, et le journal de ses appels."""
    journal = os.path.join(dossier, "journal")
    open(journal, "w").close()
    chemin = os.path.join(dossier, "cmake")
    with open(chemin, "w") as f:
        f.write(FAUX_CMAKE % {"version": version, "journal": journal, "vrai": vrai, "arret": ARRET if arret else ""})
    os.chmod(chemin, 0o755)
    return journal


def appels(journal):
    with open(journal) as f:
        return f.read().splitlines()


def genre(appel):
    if "--workflow" in appel.split() or "--preset" in appel.split():
        return "preregle"
    if appel.startswith("-S "):
        return "a la main"
    if appel.startswith("--build build"):
        return "construire"
    return appel


def env_avec(dossier):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANG", "OSTREV_JEU")}
    env.update(LC_ALL="C", PATH=dossier + os.pathsep + os.environ.get("PATH", ""))
    return env


def copier_les_sources(racine, copie):
    shutil.copytree(racine, copie, symlinks=True,
                    ignore=shutil.ignore_patterns(".git", "build*", "node_modules", "__pycache__"))


def options_du_prereglage(racine):
    """Le dossier et les variables du préréglage « jeu », tels que CMakePresets.json les donne."""
    with open(os.path.join(racine, "CMakePresets.json")) as f:
        prereglages = json.load(f)
    jeu = next(p for p in prereglages["configurePresets"] if p["name"] == "jeu")
    variables = {k: v["value"] if isinstance(v, dict) else v for k, v in jeu.get("cacheVariables", {}).items()}
    return jeu["binaryDir"].replace("${sourceDir}/", ""), variables


def cache(dossier):
    valeurs = {}
    with open(os.path.join(dossier, "CMakeCache.txt"), encoding="utf-8", errors="replace") as f:
        for ligne in f:
            if ligne[:1] not in ("#", "/", "\n") and "=" in ligne:
                nom, valeur = ligne.rstrip("\n").split("=", 1)
                valeurs[nom.split(":")[0]] = valeur
    return valeurs


def table_des_versions(racine, vrai, echecs):
    # (version dite, construction attendue)
    cas = [
        ("3.16.3", "a la main"),
        ("3.22.1", "a la main"),
        ("3.24.4", "a la main"),
        ("3.5.2", "a la main"),
        ("3.25.0", "preregle"),
        ("3.28.3", "preregle"),
        ("3.31.0-rc2", "preregle"),
        ("4.0.3", "preregle"),
    ]
    with tempfile.TemporaryDirectory(prefix="ostrev-jouer-") as dossier:
        copie = os.path.join(dossier, "sources")
        copier_les_sources(racine, copie)
        for version, attendu in cas:
            faux = os.path.join(dossier, version)
            os.mkdir(faux)
            journal = faux_cmake(faux, version, vrai, arret=True)
            subprocess.run([os.path.join(copie, "jouer")], input=b"", stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, env=env_avec(faux), timeout=DELAI)
            vus = appels(journal)
            obtenu = [genre(a) for a in vus]
            if obtenu != ["--version", attendu]:
                echecs.append("CMake %s : jouer appelle %r au lieu de la version puis une construction %s"
                              % (version, vus, attendu))
            else:
                print("ok    CMake %s : construction %s" % (version, attendu))


def construction_avec_3_22(racine, vrai, chemin_du_parcours, echecs):
    with open(chemin_du_parcours[: -len(".entree")] + ".sortie", "rb") as f:
        attendu = f.read()
    reponses = parcours.reponses(chemin_du_parcours)
    dossier_de_construction, variables = options_du_prereglage(racine)
    with tempfile.TemporaryDirectory(prefix="ostrev-jouer-") as dossier:
        copie = os.path.join(dossier, "sources")
        copier_les_sources(racine, copie)
        faux = os.path.join(dossier, "cmake-3.22.1")
        os.mkdir(faux)
        journal = faux_cmake(faux, "3.22.1", vrai)
        for tour in ("premier lancement, sans build/", "second lancement, le jeu construit"):
            deja = len(echecs)
            open(journal, "w").close()
            r = subprocess.run([os.path.join(copie, "jouer")], input=reponses, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=env_avec(faux), timeout=DELAI)
            vus = appels(journal)
            if r.returncode != 0:
                echecs.append("%s : code %d\n%s" % (tour, r.returncode, r.stderr.decode(errors="replace")[-3000:]))
            if r.stdout != attendu:
                echecs.append("%s : la sortie n'est pas celle du parcours (%d octets au lieu de %d)"
                              % (tour, len(r.stdout), len(attendu)))
            if tour.startswith("second"):
                if vus:
                    echecs.append("%s : jouer appelle encore cmake : %r" % (tour, vus))
            else:
                if [genre(a) for a in vus] != ["--version", "a la main", "construire"]:
                    echecs.append("%s : appels de cmake %r" % (tour, vus))
                construction = os.path.join(copie, dossier_de_construction)
                if not os.access(os.path.join(construction, "ostrev"), os.X_OK):
                    echecs.append("%s : pas de jeu dans %s/" % (tour, dossier_de_construction))
                else:
                    valeurs = cache(construction)
                    for nom, valeur in variables.items():
                        if valeurs.get(nom) != valeur:
                            echecs.append("%s : %s vaut %r au lieu de %r comme dans le prereglage jeu"
                                          % (tour, nom, valeurs.get(nom), valeur))
            if len(echecs) == deja:
                print("ok    CMake 3.22.1, %s : le parcours joue par jouer" % tour)


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--racine", required=True, help="les sources du jeu, copiées avant d'y construire")
    arguments.add_argument("--cmake", required=True, help="le vrai CMake, auquel le faux passe la main")
    arguments.add_argument("parcours")
    options = arguments.parse_args()
    echecs = []
    table_des_versions(options.racine, options.cmake, echecs)
    construction_avec_3_22(options.racine, options.cmake, options.parcours, echecs)
    for e in echecs:
        print("ECHEC " + e)
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
