#!/usr/bin/env python3
"""Le jeu installé : par « cmake --install », puis par le paquet Debian que fait CPack.

  installation.py --construction build [--cmake CMAKE --cpack CPACK] [--dpkg]

Dans un dossier temporaire : le jeu doit se trouver parmi les jeux (games/ostrev), sa page de
manuel en section 6 (share/man/man6/ostrev.6), et le jeu installé doit jouer les parcours comme
celui de la construction. Le paquet est défait par dpkg-deb, sans rien installer. Avec --dpkg
(il faut être root), le paquet est vraiment installé par « dpkg -i », le jeu installé joue, sa
page s'ouvre par « man 6 ostrev », puis le paquet est retiré.
"""
import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile

ICI = os.path.dirname(os.path.abspath(__file__))
PARCOURS = [os.path.join(ICI, "parcours", nom) for nom in
            ("fin08_victoire_prison.entree", "fin14_victoire_seconde_route.entree")]
SAUTE = 77


def executer(commande, **options):
    r = subprocess.run(commande, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300, **options)
    if r.returncode != 0:
        raise RuntimeError("%s : code %d\n%s%s" % (" ".join(commande), r.returncode,
                                                 r.stdout.decode(errors="replace"), r.stderr.decode(errors="replace")))
    return r


def verifier(racine, quoi, erreurs):
    """Le jeu et sa page sous cette racine ; le jeu joue les parcours."""
    jeu = os.path.join(racine, "games", "ostrev")
    page = os.path.join(racine, "share", "man", "man6", "ostrev.6")
    for chemin in (jeu, page):
        if not os.path.isfile(chemin):
            erreurs.append("%s : %s manque" % (quoi, os.path.relpath(chemin, racine)))
            return
    if not os.access(jeu, os.X_OK):
        erreurs.append("%s : games/ostrev n'est pas executable" % quoi)
        return
    r = subprocess.run([sys.executable, os.path.join(ICI, "parcours.py"), "--jeu", jeu] + PARCOURS,
                       stdout=subprocess.PIPE, timeout=120)
    if r.returncode != 0:
        erreurs.append("%s : le jeu installe ne joue pas les parcours\n%s" % (quoi, r.stdout.decode()))
        return
    # La page se met en forme sans un avertissement (groff -ww) et dit ce qu'elle doit dire.
    if not shutil.which("groff"):
        erreurs.append("%s : groff introuvable, la page de manuel n'est pas verifiee (apt-get install -y man-db)" % quoi)
        return
    r = subprocess.run(["groff", "-k", "-man", "-ww", "-Tutf8", "-P-cbou", page], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=60)
    if r.returncode != 0 or r.stderr:
        erreurs.append("%s : groff se plaint de la page : %s" % (quoi, r.stderr.decode(errors="replace")))
        return
    texte = r.stdout.decode(errors="replace")
    for titre in ("NOM", "SYNOPSIS", "DESCRIPTION", "COMMENT JOUER", "OPTIONS", "FICHIERS"):
        if "\n" + titre + "\n" not in texte:
            erreurs.append("%s : la page n'a pas de rubrique %s" % (quoi, titre))
    print("ok    %s" % quoi)


def paquet(cpack, construction, dossier):
    executer([cpack, "--config", os.path.join(construction, "CPackConfig.cmake"), "-G", "DEB", "-B", dossier])
    paquets = glob.glob(os.path.join(dossier, "ostrev_*.deb"))
    if len(paquets) != 1:
        raise RuntimeError("cpack a fait %d paquets : %s" % (len(paquets), paquets))
    return paquets[0]


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--construction", required=True, help="le dossier de construction")
    arguments.add_argument("--cmake", default="cmake")
    arguments.add_argument("--cpack", default="cpack")
    arguments.add_argument("--dpkg", action="store_true", help="installer vraiment le paquet (root)")
    options = arguments.parse_args()
    erreurs = []
    with tempfile.TemporaryDirectory(prefix="ostrev-installation-") as dossier:
        if options.dpkg:
            if os.geteuid() != 0:
                print("dpkg -i demande d'etre root : test saute")
                return SAUTE
            fichier = paquet(options.cpack, options.construction, os.path.join(dossier, "paquet"))
            executer(["dpkg", "-i", fichier])
            try:
                verifier("/usr", "paquet installe par dpkg -i", erreurs)
                page = executer(["man", "-w", "6", "ostrev"]).stdout.decode().strip()
                if page != "/usr/share/man/man6/ostrev.6":
                    erreurs.append("man 6 ostrev ouvre %r" % page)
            finally:
                executer(["dpkg", "-r", "ostrev"])
            if os.path.exists("/usr/games/ostrev"):
                erreurs.append("dpkg -r a laisse /usr/games/ostrev")
        else:
            prefixe = os.path.join(dossier, "prefixe")
            executer([options.cmake, "--install", options.construction, "--prefix", prefixe])
            verifier(prefixe, "cmake --install", erreurs)
            if shutil.which("dpkg-deb") is None:
                erreurs.append("dpkg-deb introuvable : le paquet Debian n'est pas verifie (une machine Debian ou Ubuntu)")
            else:
                fichier = paquet(options.cpack, options.construction, os.path.join(dossier, "paquet"))
                champs = executer(["dpkg-deb", "-f", fichier, "Package", "Section", "Depends"]).stdout.decode()
                for attendu in ("Package: ostrev", "Section: games", "libc6"):
                    if attendu not in champs:
                        erreurs.append("paquet : %r manque dans %r" % (attendu, champs))
                defait = os.path.join(dossier, "defait")
                executer(["dpkg-deb", "-x", fichier, defait])
                verifier(os.path.join(defait, "usr"), "paquet Debian %s" % os.path.basename(fichier), erreurs)
    for e in erreurs:
        print("ECHEC " + e)
    return 1 if erreurs else 0


if __name__ == "__main__":
    sys.exit(main())
