#!/usr/bin/env python3
"""Le banc d'essai en petit, pour que ses modules ne se gâtent pas sans qu'on le voie : une courte
séance et peu de passages, puis le tableau lu ligne par ligne. Aucun chiffre n'y est jugé (la
vitesse se mesure au banc, jamais dans un test) : chaque mesure doit tourner et donner ses
lignes, chacune de cinq cases remplies.

La page se mesure dans la construction web ; ici, son module met en lignes deux relevés de
web/banc.mjs écrits à la main, l'un avec les seuls champs d'aujourd'hui, l'autre avec la première
visite et la première question dans chaque vue, à côté d'un petit site fabriqué.

  banc_essai_rapide.py --banc bench/banc.py --jeu build/ostrev

Sans strace, valgrind ou /usr/bin/time, le test échoue en nommant l'outil et son paquet.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

# Les lignes que le banc doit donner sans la page, dans l'ordre, chacune reconnue à son début, et
# pour certaines ce à quoi elles se comparent.
LIGNES_DU_BANC = (
    "écritures par lecture, au clavier",
    "écritures par lecture, tapées d'avance",
    ("vitesse du tube lu par cat", "jeu/plancher"),
    "temps processeur (utilisateur + système)",
    "instructions (callgrind)",
    "mémoire résidente maximale",
    "pic du tas (massif)",
    ("instructions jusqu'à la première question", "par write"),
)

RELEVE_D_AUJOURD_HUI = {
    "navigateur": "firefox firefox/153.9.0", "premier_chargement_ms": 428, "chargements_ms": [305, 288, 334],
    "reponse_ms": [0, 1, 2],
}
RELEVE_COMPLET = dict(RELEVE_D_AUJOURD_HUI, premiere_visite={
    "fichiers": [{"nom": "index.html", "octets": 4200, "gzip": 1700},
                 {"nom": "ostrev.wasm", "octets": 150000, "gzip": 49000}],
    "octets": 154200, "gzip": 50700,
}, premiere_question_ms={"console": [300, 310, 320], "lecture": [330, 340], "hors_ligne": [120, 130, 140]})

# Les lignes de la page pour chaque relevé : son début, et ce que la ligne doit contenir.
LIGNES_DE_LA_PAGE = {
    "aujourd'hui": [("site web (2 fichiers)", "Ko compressés"),
                    ("de la navigation à la première question (firefox 153.9.0", "médiane 305 ms"),
                    ("d'une réponse à la question suivante", "médiane 1 ms")],
    "complet": [("site web (2 fichiers)", "Ko compressés"),
                ("première visite (2 fichiers)", "index.html 4,2 Ko (1,7) ; ostrev.wasm 150 Ko (49)"),
                ("de la navigation à la première question, vue console", "médiane 310 ms"),
                ("de la navigation à la première question, vue lecture", "médiane 335 ms"),
                ("de la navigation à la première question, hors ligne", "médiane 130 ms"),
                ("d'une réponse à la question suivante", "médiane 1 ms")],
}


def lire_le_tableau(texte):
    """Les lignes du tableau Markdown de `texte`, chacune en liste de cases, sans l'en-tête."""
    lignes = [ligne for ligne in texte.splitlines() if ligne.startswith("|")]
    if len(lignes) < 2 or not re.match(r"^\|(---\|)+$", lignes[1]):
        return None
    return [[case.strip() for case in ligne.strip("|").split(" | ")] for ligne in lignes[2:]]


def verifier_les_lignes(tableau, attendues, ou):
    """Les débuts attendus, dans l'ordre, sans ligne en plus ; cinq cases remplies à chaque ligne."""
    fautes = []
    if tableau is None:
        return ["%s : pas de tableau" % ou]
    titres = [ligne[0] for ligne in tableau]
    if len(tableau) != len(attendues):
        fautes.append("%s : %d lignes, %d attendues : %s" % (ou, len(tableau), len(attendues), titres))
    for ligne, attendue in zip(tableau, attendues):
        debut, contenu = attendue if isinstance(attendue, tuple) else (attendue, "")
        if not ligne[0].startswith(debut):
            fautes.append("%s : « %s » au lieu de « %s… »" % (ou, ligne[0], debut))
        if len(ligne) != 5 or not all(ligne):
            fautes.append("%s : ligne « %s » sans ses cinq cases : %s" % (ou, ligne[0], ligne))
        elif not re.search(r"\d", ligne[1]):
            fautes.append("%s : ligne « %s » sans chiffre mesuré : %s" % (ou, ligne[0], ligne[1]))
        if contenu and contenu not in " | ".join(ligne):
            fautes.append("%s : ligne « %s » sans « %s » : %s" % (ou, ligne[0], contenu, ligne))
    return fautes


def essai_rapide(banc, jeu):
    with tempfile.TemporaryDirectory(prefix="banc-rapide-") as dossier:
        r = subprocess.run([sys.executable, banc, "--jeu", jeu, "--parties", "20", "--essais", "3",
                            "--chargements", "2", "--garder", dossier],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=240)
    if r.returncode != 0:
        return ["le banc a fini avec le code %d :\n%s%s" % (r.returncode, r.stdout, r.stderr)]
    fautes = verifier_les_lignes(lire_le_tableau(r.stdout), LIGNES_DU_BANC, "banc")
    if fautes:
        fautes.append("sortie du banc :\n" + r.stdout)
    return fautes


def la_page(jeu):
    import banc
    import page
    fautes = []
    with tempfile.TemporaryDirectory(prefix="banc-page-") as construction:
        site = os.path.join(construction, "site")
        os.mkdir(site)
        for nom, contenu in (("index.html", b"<p>Ostrev</p>\n" * 300), ("ostrev.wasm", os.urandom(20000))):
            with open(os.path.join(site, nom), "wb") as f:
                f.write(contenu)
        taille = page.taille_du_site(site)
        if taille["octets"] != 4200 + 20000 or not 20000 < taille["gzip"] < 4200 + 20100:
            fautes.append("taille du site fabriqué : %s" % taille)
        args = banc.analyser(["--jeu", jeu, "--web", construction])
        for nom, releve in (("aujourd'hui", RELEVE_D_AUJOURD_HUI), ("complet", RELEVE_COMPLET)):
            mesures = dict(releve, site=taille)
            texte = banc.tableau(list(page.lignes(mesures, banc.Banc(args, construction))))
            fautes += verifier_les_lignes(lire_le_tableau(texte), LIGNES_DE_LA_PAGE[nom], "page, relevé " + nom)
    return fautes


def main():
    analyse = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    analyse.add_argument("--banc", required=True, help="bench/banc.py")
    analyse.add_argument("--jeu", required=True)
    args = analyse.parse_args()
    dossier_du_banc = os.path.dirname(os.path.abspath(args.banc))
    sys.path.insert(0, dossier_du_banc)
    import commun
    manquants = commun.outils_manquants()
    if manquants:
        for outil, paquet in manquants:
            print("outil manquant : %s (apt-get install -y %s)" % (outil, paquet))
        return 1
    fautes = la_page(args.jeu) + essai_rapide(args.banc, args.jeu)
    for faute in fautes:
        print(faute)
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
