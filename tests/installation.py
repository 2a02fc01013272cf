#!/usr/bin/env python3
"""Le jeu installé : par « cmake --install », puis par le paquet Debian que fait CPack.

  installation.py --construction build [--cmake CMAKE --cpack CPACK] [--dpkg | --lintian LINTIAN]

Dans un dossier temporaire : le jeu doit se trouver parmi les jeux (games/ostrev), sa page de
manuel comprimée en section 6 (share/man/man6/ostrev.6.gz), sa licence et son journal des
versions dans share/doc/ostrev, et le jeu installé doit jouer les parcours comme celui de la
construction. Le paquet est défait par dpkg-deb, sans rien installer ; ses dépendances doivent
venir de dpkg-shlibdeps. Avec --dpkg (il faut être root), le paquet est vraiment installé par
« dpkg -i », le jeu installé joue, sa page s'ouvre par « man 6 ostrev », puis le paquet est
retiré. Avec --lintian, lintian ne doit trouver au paquet ni erreur ni avertissement.
"""
import argparse
import glob
import gzip
import os
import shutil
import subprocess
import sys
import tempfile

import verdict

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(ICI)
PARCOURS = [os.path.join(ICI, "parcours", nom) for nom in
            ("fin08_victoire_prison.entree", "fin14_victoire_seconde_route.entree")]


def executer(commande, **options):
    r = subprocess.run(commande, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300, **options)
    if r.returncode != 0:
        raise RuntimeError("%s : code %d\n%s%s" % (" ".join(commande), r.returncode,
                                                 r.stdout.decode(errors="replace"), r.stderr.decode(errors="replace")))
    return r


def comprime_sans_date(chemin):
    """Comprimé par « gzip -n » : ni date ni nom de fichier dans l'en-tête, des octets reproductibles."""
    with open(chemin, "rb") as f:
        entete = f.read(10)
    if entete[:2] != b"\x1f\x8b":
        return "n'est pas comprime par gzip"
    if entete[3] & 0x08:
        return "garde son nom de fichier dans l'en-tete gzip"
    if entete[4:8] != b"\0\0\0\0":
        return "garde une date dans l'en-tete gzip"
    return None


def verifier_documents(racine, quoi, erreurs):
    """La licence au format copyright de Debian et le journal des versions, sous share/doc/ostrev."""
    documents = os.path.join(racine, "share", "doc", "ostrev")
    copyright = os.path.join(documents, "copyright")
    journal = os.path.join(documents, "changelog.gz")
    for chemin in (copyright, journal):
        if not os.path.isfile(chemin):
            erreurs.append("%s : %s manque" % (quoi, os.path.relpath(chemin, racine)))
            return
    with open(os.path.join(RACINE, "LICENSE"), encoding="utf-8") as f:
        licence = f.read().strip().split("\n")
    with open(copyright, encoding="utf-8") as f:
        texte = f.read()
    attendu = "\n".join(" " + ligne if ligne else " ." for ligne in licence)
    if not texte.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"):
        erreurs.append("%s : copyright n'est pas au format de Debian" % quoi)
    if "\nLicense: Expat\n" + attendu + "\n" not in texte:
        erreurs.append("%s : copyright ne reprend pas LICENSE mot pour mot" % quoi)
    for chemin in (journal, os.path.join(racine, "share", "man", "man6", "ostrev.6.gz")):
        faute = comprime_sans_date(chemin)
        if faute:
            erreurs.append("%s : %s %s" % (quoi, os.path.relpath(chemin, racine), faute))


def verifier(racine, quoi, erreurs):
    """Le jeu, sa page et ses documents sous cette racine ; le jeu joue les parcours."""
    jeu = os.path.join(racine, "games", "ostrev")
    page = os.path.join(racine, "share", "man", "man6", "ostrev.6.gz")
    for chemin in (jeu, page):
        if not os.path.isfile(chemin):
            erreurs.append("%s : %s manque" % (quoi, os.path.relpath(chemin, racine)))
            return
    if not os.access(jeu, os.X_OK):
        erreurs.append("%s : games/ostrev n'est pas executable" % quoi)
        return
    verifier_documents(racine, quoi, erreurs)
    r = subprocess.run([sys.executable, os.path.join(ICI, "parcours.py"), "--jeu", jeu] + PARCOURS,
                       stdout=subprocess.PIPE, timeout=120)
    if r.returncode != 0:
        erreurs.append("%s : le jeu installe ne joue pas les parcours\n%s" % (quoi, r.stdout.decode()))
        return
    # La page se met en forme sans un avertissement (groff -ww) et dit ce qu'elle doit dire.
    if shutil.which("groff") is None:
        erreurs.append("%s : groff introuvable, la page n'est pas verifiee (apt-get install -y man-db)" % quoi)
        return
    with gzip.open(page) as f:
        source = f.read()
    r = subprocess.run(["groff", "-k", "-man", "-ww", "-Tutf8", "-P-cbou"], input=source, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=60)
    if r.returncode != 0 or r.stderr:
        erreurs.append("%s : groff se plaint de la page : %s" % (quoi, r.stderr.decode(errors="replace")))
        return
    texte = r.stdout.decode(errors="replace")
    for titre in ("NOM", "SYNOPSIS", "DESCRIPTION", "COMMENT JOUER", "OPTIONS", "FICHIERS"):
        if "\n" + titre + "\n" not in texte:
            erreurs.append("%s : la page n'a pas de rubrique %s" % (quoi, titre))
    verdict.ok("%s" % quoi)


def verifier_champs(fichier, erreurs):
    """Les champs du paquet : ses dépendances calculées, sa version celle du journal."""
    champs = executer(["dpkg-deb", "-f", fichier, "Package", "Section", "Version", "Depends"]).stdout.decode()
    for attendu in ("Package: ostrev", "Section: games"):
        if attendu not in champs:
            erreurs.append("paquet : %r manque dans %r" % (attendu, champs))
    # dpkg-shlibdeps donne chaque bibliothèque avec sa version la plus ancienne qui convient.
    if "libc6 (>= " not in champs:
        erreurs.append("paquet : dependances sans versions, dpkg-shlibdeps n'a pas servi "
                       "(apt-get install -y dpkg-dev file, puis reconfigurer) : %r" % champs)
    version = [ligne.split(": ", 1)[1] for ligne in champs.splitlines() if ligne.startswith("Version: ")]
    with open(os.path.join(RACINE, "cmake", "debian", "changelog"), encoding="utf-8") as f:
        entete = f.readline()
    if not version or not entete.startswith("ostrev (%s) " % version[0]):
        erreurs.append("paquet : version %r, mais le journal commence par %r" % (version, entete.strip()))


def lintian(commande, fichier, erreurs):
    """lintian sur le paquet : aucune erreur ni aucun avertissement ; les remarques vont au journal."""
    if shutil.which(commande) is None:
        erreurs.append("lintian introuvable : le paquet n'est pas verifie (apt-get install -y lintian)")
        return
    r = subprocess.run([commande, "--fail-on", "error,warning", "--info", "--pedantic", "--display-experimental",
                        "--no-tag-display-limit", fichier], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       timeout=300)
    sortie = r.stdout.decode(errors="replace")
    print(sortie, end="")
    fautes = [ligne for ligne in sortie.splitlines() if ligne.startswith(("E: ", "W: "))]
    if r.returncode != 0 or fautes:
        erreurs.append("lintian : code %d, %d erreurs ou avertissements" % (r.returncode, len(fautes)))
    else:
        verdict.ok("lintian %s" % os.path.basename(fichier))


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
    arguments.add_argument("--lintian", metavar="LINTIAN", help="passer le paquet a lintian")
    options = arguments.parse_args()
    erreurs = []
    with tempfile.TemporaryDirectory(prefix="ostrev-installation-") as dossier:
        if options.lintian:
            lintian(options.lintian, paquet(options.cpack, options.construction, os.path.join(dossier, "paquet")),
                    erreurs)
        elif options.dpkg:
            if os.geteuid() != 0:
                return verdict.outil_manquant("dpkg -i demande d'etre root")
            fichier = paquet(options.cpack, options.construction, os.path.join(dossier, "paquet"))
            executer(["dpkg", "-i", fichier])
            try:
                verifier("/usr", "paquet installe par dpkg -i", erreurs)
                # Toutes les pages trouvées : un jeu déjà installé dans /usr/local passerait devant.
                pages = executer(["man", "-aw", "6", "ostrev"]).stdout.decode().split()
                if "/usr/share/man/man6/ostrev.6.gz" not in pages:
                    erreurs.append("man 6 ostrev ne trouve pas la page du paquet, seulement %r" % pages)
            finally:
                executer(["dpkg", "-r", "ostrev"])
            if os.path.exists("/usr/games/ostrev"):
                erreurs.append("dpkg -r a laisse /usr/games/ostrev")
        else:
            prefixe = os.path.join(dossier, "prefixe")
            executer([options.cmake, "--install", options.construction, "--prefix", prefixe])
            verifier(prefixe, "cmake --install", erreurs)
            if shutil.which("dpkg-deb") is None:
                erreurs.append("dpkg-deb introuvable : le paquet Debian n'est pas verifie (il faut Debian ou Ubuntu)")
            else:
                fichier = paquet(options.cpack, options.construction, os.path.join(dossier, "paquet"))
                verifier_champs(fichier, erreurs)
                defait = os.path.join(dossier, "defait")
                executer(["dpkg-deb", "-x", fichier, defait])
                verifier(os.path.join(defait, "usr"), "paquet Debian %s" % os.path.basename(fichier), erreurs)
    return verdict.conclure(erreurs)


if __name__ == "__main__":
    sys.exit(main())
