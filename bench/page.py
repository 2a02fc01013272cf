"""La page (avec --web build-web) : la taille du site, brute et compressée (au plus 250 Ko par
gzip), ce que télécharge une première visite (au plus 150 Ko compressés), puis ce que rend
web/banc.mjs, dans un navigateur sans écran, le site servi sur 127.0.0.1 : le temps de la
navigation à la première question (l'objectif : moins de 0,3 s), et d'une réponse à la question
suivante. Quand web/banc.mjs les donne aussi, les octets de la première visite fichier par
fichier, et la première question dans chacune des deux vues, puis hors ligne depuis le cache.
"""
import gzip
import json
import os
import subprocess

from commun import RACINE, decimal, dire, echouer, mediane, milliers, serie, taille_sans_symboles

# Le site entier, compressé : au plus ce nombre d'octets.
SITE_GZIP_TOLERE = 250 * 1000
# Ce que télécharge une première visite avant la première question, compressé fichier par fichier.
PREMIERE_VISITE_GZIP_TOLEREE = 150 * 1000
# De la navigation à la première question, en millisecondes, sur 127.0.0.1 : un objectif.
PREMIERE_QUESTION_TOLEREE_MS = 300

# Les temps de la première question que web/banc.mjs peut rendre, et ce que chacun mesure.
VUES = (("console", "vue console"), ("lecture", "vue lecture"), ("hors_ligne", "hors ligne, depuis le cache"))


def taille_du_site(site):
    """Les octets du site, bruts et compressés fichier par fichier (gzip -9), et ses fichiers."""
    brut = compresse = 0
    noms = sorted(n for n in os.listdir(site) if os.path.isfile(os.path.join(site, n)))
    for nom in noms:
        with open(os.path.join(site, nom), "rb") as f:
            contenu = f.read()
        brut += len(contenu)
        compresse += len(gzip.compress(contenu, 9))
    return {"octets": brut, "gzip": compresse, "fichiers": len(noms)}


def mesurer(banc):
    site = os.path.join(banc.web, "site")
    dire("5. la page (%s, dans un navigateur sans écran)" % site)
    if not os.path.isdir(site):
        echouer("pas de site en %s (construire d'abord la page : cmake --workflow --preset web)" % site)
    r = subprocess.run(["node", os.path.join(RACINE, "web", "banc.mjs"), "--site", site,
                        "--chargements", str(banc.chargements)],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=600)
    if r.returncode != 0:
        echouer("web/banc.mjs a échoué :\n" + r.stderr)
    mesures = json.loads(r.stdout)
    mesures["site"] = taille_du_site(site)
    return mesures


def ko(octets):
    """En kilo-octets : une décimale sous 10 Ko, où l'arrondi mangerait tout."""
    return decimal(octets / 1000, 1) if octets < 10000 else milliers(octets / 1000)


def nom_du_navigateur(texte):
    """« firefox firefox/153.9.0 » devient « firefox 153.9.0 »."""
    dernier = texte.split()[-1] if texte.split() else texte
    return dernier.replace("/", " ")


def temps(valeurs, quoi):
    if not valeurs:
        echouer("web/banc.mjs n'a rendu aucun temps pour %s" % quoi)
    return serie(valeurs)


def ligne_premiere_question(titre, valeurs, reference, banc):
    s = temps(valeurs, titre)
    return (titre,
            "médiane %d ms (quartiles %d à %d, %d chargements)" % (round(s["mediane"]), round(s["q1"]), round(s["q3"]),
                                                                   s["n"]),
            reference,
            "moins de %d ms" % PREMIERE_QUESTION_TOLEREE_MS,
            banc.verdict(s["mediane"] < PREMIERE_QUESTION_TOLEREE_MS))


def lignes(mesures, banc):
    site = mesures["site"]
    yield ("site web (%d fichiers)" % site["fichiers"],
           "%s Ko, %s Ko compressés (gzip -9)" % (ko(site["octets"]), ko(site["gzip"])),
           "jeu natif sans ses symboles (strip) : %s Ko (%s Ko avec ceux de débogage)"
           % (ko(taille_sans_symboles(banc.jeu, banc.dossier)), ko(os.path.getsize(banc.jeu))),
           "au plus %d Ko compressés" % (SITE_GZIP_TOLERE // 1000),
           banc.verdict(site["gzip"] <= SITE_GZIP_TOLERE))

    visite = mesures.get("premiere_visite")
    if visite:
        fichiers = visite.get("fichiers", [])
        yield ("première visite (%d fichiers)" % len(fichiers),
               "%s Ko, %s Ko compressés" % (ko(visite["octets"]), ko(visite["gzip"])),
               "fichier par fichier, brut (compressé) : " + " ; ".join(
                   "%s %s Ko (%s)" % (f["nom"], ko(f["octets"]), ko(f["gzip"])) for f in fichiers),
               "au plus %d Ko compressés" % (PREMIERE_VISITE_GZIP_TOLEREE // 1000),
               banc.verdict(visite["gzip"] <= PREMIERE_VISITE_GZIP_TOLEREE))

    navigateur = nom_du_navigateur(mesures.get("navigateur", "?"))
    premier = "premier chargement du navigateur : %d ms" % round(mesures["premier_chargement_ms"])
    par_vue = mesures.get("premiere_question_ms")
    if par_vue:
        console = par_vue.get("console")
        for cle, quoi in VUES:
            if cle in par_vue:
                reference = premier
                if cle != "console" and console:
                    reference = "vue console : médiane %d ms" % round(mediane(console))
                yield ligne_premiere_question("de la navigation à la première question, %s (%s, 127.0.0.1)"
                                              % (quoi, navigateur), par_vue[cle], reference, banc)
    else:
        yield ligne_premiere_question("de la navigation à la première question (%s, 127.0.0.1)" % navigateur,
                                      mesures["chargements_ms"], premier, banc)

    r = temps(mesures["reponse_ms"], "les réponses")
    yield ("d'une réponse à la question suivante, dans la page",
           "médiane %d ms (quartiles %d à %d, %d réponses)" % (round(r["mediane"]), round(r["q1"]), round(r["q3"]),
                                                               r["n"]),
           "(performance.now, arrondi à la ms par le navigateur)",
           "(comparaison)",
           "au plus %d ms" % round(max(mesures["reponse_ms"])))
