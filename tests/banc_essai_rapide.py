#!/usr/bin/env python3
"""Le banc d'essai en petit, pour que ses modules ne se gâtent pas sans qu'on le voie : une courte
séance et peu de passages, puis le tableau lu ligne par ligne. Aucun chiffre n'y est jugé (la
vitesse se mesure au banc, jamais dans un test) : chaque mesure doit tourner et donner ses
lignes, chacune de cinq cases remplies.

La page se mesure dans la construction web ; ici, son module met en lignes un relevé de
web/banc.mjs et de web/banc_lent.mjs écrit à la main, à côté d'un petit site fabriqué ; les
verdicts de la liaison lente et de sa limite y sont lus, l'un dans la limite, l'autre hors.

  banc_essai_rapide.py --banc bench/banc.py --jeu build/ostrev

Sans strace, valgrind ou /usr/bin/time, le test échoue en nommant l'outil et son paquet.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

import verdict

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

PROFILS = {"4g-lent": {"nom": "4G lente", "aller_retour_ms": 150, "descendant_kbit": 1600, "montant_kbit": 750},
           "3g": {"nom": "3G", "aller_retour_ms": 300, "descendant_kbit": 750, "montant_kbit": 750}}


def validation(cent_ko_ms, aller_retour):
    return {"connexion_neuve_ms": 2 * aller_retour + 4, "connexion_neuve_attendue_ms": 2 * aller_retour,
            "petite_requete_ms": aller_retour + 3, "petite_requete_attendue_ms": aller_retour,
            "cent_ko_ms": cent_ko_ms, "cent_ko_attendus_ms": 650 if aller_retour == 150 else 1367, "debit_kbit": 1590}


def visites(premieres, retours, pages):
    return {"premiere_question_ms": premieres, "retour_ms": retours, "requetes_au_retour": [0] * len(retours),
            "pages_demandees": pages, "octets_recus": [52000, 53000, 54000],
            "cascade": [{"chemin": "/", "codage": "br", "octets": 46641, "ms": 240},
                        {"chemin": "/icone-192.png", "codage": "-", "octets": 3748, "ms": 560}]}


# Un relevé tel que l'écrivent web/banc.mjs (la page sur 127.0.0.1) et web/banc_lent.mjs (sur une
# liaison lente, rangé sous « lente », puis dans Chromium ralenti, sous « lente_chromium ») ; la
# liaison 3G y mesure 100 Ko 20 % trop lentement.
RELEVE = {
    "navigateur": "firefox firefox/153.9.0", "premier_chargement_ms": 428, "chargements_ms": [305, 288, 334],
    "reponse_ms": [0, 1, 2],
    "premiere_visite": {"fichiers": [{"nom": "index.html", "octets": 4200, "gzip": 1700},
                                     {"nom": "ostrev.wasm", "octets": 150000, "gzip": 49000}],
                        "octets": 154200, "gzip": 50700},
    "premiere_question_ms": {"console": [300, 310, 320], "lecture": [330, 340], "hors_ligne": [120, 130, 140]},
    "lente": {
        "navigateur": "firefox firefox/153.9.0", "ralenti_cpu": 1, "profils_decrits": PROFILS,
        "validation": {"4g-lent": validation(655, 150), "3g": validation(1367 * 1.2, 300)},
        "profils": {"4g-lent": visites([600, 606, 612], [60, 70, 80], [1, 1, 1]),
                    "3g": visites([1500, 1600, 1700], [65, 75, 85], [1, 2, 1])},
    },
    "lente_chromium": {
        "navigateur": "chrome HeadlessChrome/153.0.0.0", "ralenti_cpu": 4,
        "profils_decrits": {"4g-lent": PROFILS["4g-lent"]}, "validation": {"4g-lent": validation(652, 150)},
        "profils": {"4g-lent": visites([700, 720, 740], [110, 120, 130], [1, 1, 1])},
    },
}

# Les lignes de la page pour ce relevé : son début, et ce que la ligne doit contenir.
LIGNES_DE_LA_PAGE = [
    ("site web (2 fichiers)", "Ko compressés"),
    ("première visite (2 fichiers)", "index.html 4,2 Ko (1,7) ; ostrev.wasm 150 Ko (49)"),
    ("de la navigation à la première question peinte, vue console", "médiane 310 ms"),
    ("de la navigation à la première question peinte, vue lecture", "médiane 335 ms"),
    ("de la navigation à la première question peinte, hors ligne", "médiane 130 ms"),
    ("d'une réponse à la question suivante", "médiane 1 ms"),
    ("liaison lente (4G lente : 150 ms, 1,60 Mbit/s), mesurée seule", "attendus : 650 ms, 150 ms (un aller-retour), 300 ms "
     "(deux) | à 10 % près | dans la limite"),
    ("liaison lente (3G : 300 ms, 0,75 Mbit/s), mesurée seule", "HORS LIMITE"),
    ("première question peinte, première visite, 4G lente", "médiane 606 ms (quartiles 603 à 609, 3 visites) : 1,00 fois "
     "la limite | limite : 2 allers-retours + 61,2 Ko au débit du lien = 606 ms ; reçus : 53 Ko | au plus 1,25 fois "
     "la limite (758 ms) | dans la limite"),
    ("première question peinte, première visite, 3G", "1,28 fois la limite | limite : 2 allers-retours + 61,2 Ko au "
     "débit du lien = 1253 ms ; reçus : 53 Ko | au plus 1,25 fois la limite (1566 ms) | HORS LIMITE"),
    ("visite suivante, servie par le service worker (4G lente", "médiane 70 ms"),
    ("visite suivante, servie par le service worker (3G", "médiane 75 ms"),
    ("la page demandée au serveur, première visite et installation", "2 fois (au plus, sur 6 visites)"),
    ("première question peinte, première visite, 4G lente : 150 ms, 1,60 Mbit/s (HeadlessChrome 153.0.0.0, "
     "processeur 4 fois plus lent", "médiane 720 ms"),
    ("visite suivante, servie par le service worker (4G lente : 150 ms, 1,60 Mbit/s, HeadlessChrome 153.0.0.0, "
     "processeur 4 fois plus lent", "médiane 120 ms"),
]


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
        # La copie compressée d'avance ne compte pas dans la taille du site.
        for nom, contenu in (("index.html", b"<p>Ostrev</p>\n" * 300), ("ostrev.wasm", os.urandom(20000)),
                             ("index.html.gz", os.urandom(900))):
            with open(os.path.join(site, nom), "wb") as f:
                f.write(contenu)
        taille = page.taille_du_site(site)
        if taille["octets"] != 4200 + 20000 or not 20000 < taille["gzip"] < 4200 + 20100:
            fautes.append("taille du site fabriqué : %s" % taille)
        args = banc.analyser(["--jeu", jeu, "--web", construction])
        mesures = dict(RELEVE, site=taille)
        texte = banc.tableau(list(page.lignes(mesures, banc.Banc(args, construction))))
        fautes += verifier_les_lignes(lire_le_tableau(texte), LIGNES_DE_LA_PAGE, "page")
        note = "première visite, 4G lente : / (br, 47 Ko), demande reçue à 240 ms ; /icone-192.png (brut, 3,7 Ko), demande reçue à 560 ms"
        if note not in page.notes(RELEVE):
            fautes.append("page, notes : %s au lieu de « %s »" % (page.notes(RELEVE), note))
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
        return verdict.conclure(["outil manquant : %s (apt-get install -y %s)" % m for m in manquants])
    fautes = la_page(args.jeu) + essai_rapide(args.banc, args.jeu)
    return verdict.conclure(fautes)


if __name__ == "__main__":
    sys.exit(main())
