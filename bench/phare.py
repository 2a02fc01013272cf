"""Les notes de Lighthouse pour la page (avec --web build-web) : ce que rend web/phare.mjs, dans le
Chromium des tests, le site servi sur 127.0.0.1, comme sur un téléphone et comme sur un
ordinateur. Un relevé, jamais un verdict : aucune note n'y a de limite, et chaque point perdu est
nommé par son audit, dans les notes sous le tableau.
"""
import json
import os
import subprocess

from commun import RACINE, decimal, dire, echouer

NOTES = (("performance", "performance"), ("accessibilite", "accessibilité"),
         ("bonnes_pratiques", "bonnes pratiques"), ("referencement", "référencement"))
REGLAGES = (("mobile", "téléphone (réseau et processeur ralentis, simulés)"), ("ordinateur", "ordinateur"))


def mesurer(banc):
    site = os.path.join(banc.web, "site")
    dire("6. les notes de Lighthouse pour la page (%s, dans Chromium sans écran)" % site)
    if not os.path.isdir(site):
        echouer("pas de site en %s (construire d'abord la page : cmake --workflow --preset web)" % site)
    r = subprocess.run(["node", os.path.join(RACINE, "web", "phare.mjs"), "--site", site],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=600)
    if r.returncode != 0:
        echouer("web/phare.mjs a échoué :\n" + r.stdout + r.stderr)
    return json.loads(r.stdout)


def texte_des_notes(notes):
    return ", ".join("%s %s" % (nom, "?" if notes.get(cle) is None else notes[cle]) for cle, nom in NOTES)


def lignes(mesures, banc):
    for cle, quoi in REGLAGES:
        r = mesures[cle]
        m = r["mesures"]
        yield ("Lighthouse %s, %s (%s)" % (mesures["lighthouse"], quoi, mesures["navigateur"].replace("/", " ")),
               texte_des_notes(r["notes"]),
               "premier affichage %s ms, plus grand affichage %s ms, blocage %s ms, décalage de mise en page %s"
               % (m["premier_affichage_ms"], m["plus_grand_affichage_ms"], m["blocage_total_ms"],
                  decimal(m["decalage_de_mise_en_page"], 3)),
               "(relevé, sans limite)",
               "(relevé)")


def notes(mesures):
    texte = []
    for cle, quoi in REGLAGES:
        en_defaut = mesures[cle].get("en_defaut", {})
        if en_defaut:
            texte.append("Lighthouse, %s : points perdus sur %s." % (quoi, " ; ".join(
                "%s (%s)" % (titre, ident) for ident, titre in sorted(en_defaut.items()))))
        if mesures[cle].get("erreur"):
            texte.append("Lighthouse, %s : %s" % (quoi, mesures[cle]["erreur"]))
    return texte
