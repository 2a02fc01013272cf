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
- relancé, le jeu construit : jouer laisse CMake juger ce qui est à refaire (cmake --build, rien
  d'autre), et ne montre rien de sa construction, qui n'a rien fait ;
- après une modification du texte (src/textes.cpp), jouer reconstruit, montre le journal de
  construction sur la sortie d'erreur, et le jeu joue le texte nouveau ;
- OSTREV_JEU désigne un autre programme : jouer ne construit rien, pas même sur des sources sans
  build/.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

import parcours
import verdict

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
    if appel == "--build build --target ostrev":
        return "remettre a jour"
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
                verdict.ok("CMake %s : construction %s" % (version, attendu))
        # Un autre programme que le jeu : rien à construire, quelle que soit la version.
        journal = faux_cmake(os.path.join(dossier, cas[0][0]), cas[0][0], vrai, arret=True)
        r = subprocess.run([os.path.join(copie, "jouer")], input=b"", stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, env=dict(env_avec(os.path.dirname(journal)), OSTREV_JEU="/bin/true"),
                           timeout=DELAI)
        if appels(journal) or r.returncode != 0 or os.path.exists(os.path.join(copie, "build")):
            echecs.append("OSTREV_JEU=/bin/true : code %d, appels de cmake %r, build/ %s"
                          % (r.returncode, appels(journal), "cree" if os.path.exists(os.path.join(copie, "build")) else "absent"))
        else:
            verdict.ok("OSTREV_JEU=/bin/true : ni cmake, ni build/")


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
        marque = b"MODIFIE "
        for tour in ("premier lancement, sans build/", "second lancement, le jeu construit",
                     "apres une modification du texte"):
            deja = len(echecs)
            open(journal, "w").close()
            if tour.startswith("apres"):
                textes = os.path.join(copie, "src", "textes.cpp")
                with open(textes, "rb") as f:
                    source = f.read()
                with open(textes, "wb") as f:
                    f.write(source.replace(b'ecrire_ligne("', b'ecrire_ligne("' + marque, 1))
            r = subprocess.run([os.path.join(copie, "jouer")], input=reponses, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=env_avec(faux), timeout=DELAI)
            vus = appels(journal)
            if r.returncode != 0:
                echecs.append("%s : code %d\n%s" % (tour, r.returncode, r.stderr.decode(errors="replace")[-3000:]))
            if tour.startswith("apres"):
                if marque not in r.stdout or r.stdout.replace(marque, b"", 1) != attendu:
                    echecs.append("%s : le jeu ne joue pas le texte modifie (%r absent)" % (tour, marque))
                if [genre(a) for a in vus] != ["remettre a jour"] or b"ostrev" not in r.stderr:
                    echecs.append("%s : appels de cmake %r, journal de construction %r"
                                  % (tour, vus, r.stderr[-300:]))
            elif r.stdout != attendu:
                echecs.append("%s : la sortie n'est pas celle du parcours (%d octets au lieu de %d)"
                              % (tour, len(r.stdout), len(attendu)))
            if tour.startswith("apres"):
                pass
            elif tour.startswith("second"):
                if [genre(a) for a in vus] != ["remettre a jour"] or r.stderr:
                    echecs.append("%s : appels de cmake %r au lieu de la seule remise a jour, et sur la sortie "
                                  "d'erreur %r" % (tour, vus, r.stderr[-300:]))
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
                verdict.ok("CMake 3.22.1, %s : le parcours joue par jouer" % tour)


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--racine", required=True, help="les sources du jeu, copiées avant d'y construire")
    arguments.add_argument("--cmake", required=True, help="le vrai CMake, auquel le faux passe la main")
    arguments.add_argument("parcours")
    options = arguments.parse_args()
    echecs = []
    table_des_versions(options.racine, options.cmake, echecs)
    construction_avec_3_22(options.racine, options.cmake, options.parcours, echecs)
    return verdict.conclure(echecs)


if __name__ == "__main__":
    sys.exit(main())
