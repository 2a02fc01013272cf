"""La page (avec --web build-web) : la taille du site, brute et compressée (au plus 250 Ko par
gzip), ce que télécharge une première visite (au plus 150 Ko compressés), puis ce que rend
web/banc.mjs, dans un navigateur sans écran, le site servi sur 127.0.0.1 : le temps de la
navigation à la première question peinte, dans chacune des deux vues puis hors ligne depuis le
cache (l'objectif : moins de 0,3 s), et d'une réponse à la question suivante.

Puis ce que rend web/banc_lent.mjs, le site servi par web/servir.py derrière une liaison lente sur
127.0.0.1 (web/liaison_lente.mjs) : la liaison d'abord mesurée par elle-même, puis à chaque
profil (4G lente, 3G) la première question peinte d'une première visite, à côté de sa limite :
deux allers-retours (la connexion, puis la page), puis les octets que la première question
demandait quand cette mesure est née, au débit du lien ; enfin la visite suivante, servie par le
service worker, et combien de fois la page a été demandée à la première visite.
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
# La limite sur une liaison lente : deux allers-retours, puis ces octets au débit du lien. Ce sont
# ceux que demandait la première question quand la mesure est née (la page, son style, ses deux
# scripts et le jeu : 59,7 Ko par gzip -9, plus les en-têtes des cinq réponses), gardés tels quels
# pour qu'envoyer plus d'octets ne rapproche jamais de la limite. À baisser si le contenu même
# (le jeu, le texte de la page) se réduit.
OCTETS_DE_LA_LIMITE = 61200
# La première question sur une liaison lente : au plus ce multiple de la limite (médiane).
RAPPORT_TOLERE = 1.25
# La visite suivante, servie par le service worker : au plus ce temps (médiane).
RETOUR_TOLERE_MS = 150
# La liaison mesurée par elle-même : chaque temps à ce rapport près de ce qu'il doit être.
ECART_TOLERE_DE_LA_LIAISON = 0.10
# Les visites sur chaque profil de liaison lente, chacune dans un navigateur neuf.
VISITES_LENTES = 9
# Le processeur de Chromium ralenti ce nombre de fois, comme celui d'un téléphone de milieu de gamme.
RALENTI_CPU = 4

# Les temps de la première question que web/banc.mjs peut rendre, et ce que chacun mesure.
VUES = (("console", "vue console"), ("lecture", "vue lecture"), ("hors_ligne", "hors ligne, depuis le cache"))


def taille_du_site(site):
    """Les octets du site, bruts et compressés fichier par fichier (gzip -9), et ses fichiers ; les
    copies compressées d'avance (.br, .gz) n'en sont que d'autres façons d'envoyer un fichier."""
    brut = compresse = 0
    noms = sorted(n for n in os.listdir(site) if os.path.isfile(os.path.join(site, n))
                  and not n.endswith((".br", ".gz")))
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
    dire("   puis sur une liaison lente (%d visites par profil, chacune dans un navigateur neuf)" % VISITES_LENTES)
    r = subprocess.run(["node", os.path.join(RACINE, "web", "banc_lent.mjs"), "--site", site,
                        "--visites", str(VISITES_LENTES)],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=1800)
    if r.returncode != 0:
        echouer("web/banc_lent.mjs a échoué :\n" + r.stderr)
    mesures["lente"] = json.loads(r.stdout)
    # Puis Chromium, le processeur ralenti comme celui d'un téléphone de milieu de gamme, sur la
    # 4G lente : la ligne que donnerait un audit de vitesse.
    r = subprocess.run(["node", os.path.join(RACINE, "web", "banc_lent.mjs"), "--site", site, "--chromium",
                        "--ralenti-cpu", str(RALENTI_CPU), "--profils", "4g-lent", "--visites", str(VISITES_LENTES)],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=1800)
    if r.returncode == 77:
        dire("   Chromium non mesuré : " + r.stderr.strip())
        mesures["lente_chromium"] = None
    elif r.returncode != 0:
        echouer("web/banc_lent.mjs --chromium a échoué :\n" + r.stderr)
    else:
        mesures["lente_chromium"] = json.loads(r.stdout)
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

    visite = mesures["premiere_visite"]
    yield ("première visite (%d fichiers)" % len(visite["fichiers"]),
           "%s Ko, %s Ko compressés" % (ko(visite["octets"]), ko(visite["gzip"])),
           "fichier par fichier, brut (compressé) : " + " ; ".join(
               "%s %s Ko (%s)" % (f["nom"], ko(f["octets"]), ko(f["gzip"])) for f in visite["fichiers"]),
           "au plus %d Ko compressés" % (PREMIERE_VISITE_GZIP_TOLEREE // 1000),
           banc.verdict(visite["gzip"] <= PREMIERE_VISITE_GZIP_TOLEREE))

    navigateur = nom_du_navigateur(mesures["navigateur"])
    par_vue = mesures["premiere_question_ms"]
    for cle, quoi in VUES:
        reference = "premier chargement du navigateur : %d ms" % round(mesures["premier_chargement_ms"])
        if cle != "console":
            reference = "vue console : médiane %d ms" % round(mediane(par_vue["console"]))
        yield ligne_premiere_question("de la navigation à la première question peinte, %s (%s, 127.0.0.1)"
                                      % (quoi, navigateur), par_vue[cle], reference, banc)

    r = temps(mesures["reponse_ms"], "les réponses")
    yield ("d'une réponse à la question suivante, dans la page",
           "médiane %d ms (quartiles %d à %d, %d réponses)" % (round(r["mediane"]), round(r["q1"]), round(r["q3"]),
                                                               r["n"]),
           "(performance.now, arrondi à la ms par le navigateur)",
           "(comparaison)",
           "au plus %d ms" % round(max(mesures["reponse_ms"])))

    yield from lignes_de_la_liaison_lente(mesures["lente"], banc)
    if mesures.get("lente_chromium"):
        yield from lignes_de_la_liaison_lente(mesures["lente_chromium"], banc, validation=False)


def limite_ms(profil):
    """Deux allers-retours, puis les octets de la limite au débit descendant du profil."""
    return 2 * profil["aller_retour_ms"] + OCTETS_DE_LA_LIMITE * 8 / profil["descendant_kbit"]


def decrire_profil(profil):
    return "%s : %d ms, %s Mbit/s" % (profil["nom"], profil["aller_retour_ms"], decimal(profil["descendant_kbit"] / 1000, 2))


def lignes_de_la_liaison_lente(lente, banc, validation=True):
    """Les lignes d'un passage de web/banc_lent.mjs ; sans `validation`, ni la liaison mesurée
    seule ni le compte des demandes de la page, déjà dites par le premier passage."""
    navigateur = nom_du_navigateur(lente["navigateur"])
    if lente["ralenti_cpu"] > 1:
        navigateur += ", processeur %d fois plus lent" % lente["ralenti_cpu"]
    for cle, profil in (lente["profils_decrits"].items() if validation else ()):
        v = lente["validation"][cle]
        paires = ((v["cent_ko_ms"], v["cent_ko_attendus_ms"]), (v["petite_requete_ms"], v["petite_requete_attendue_ms"]),
                  (v["connexion_neuve_ms"], v["connexion_neuve_attendue_ms"]))
        yield ("liaison lente (%s), mesurée seule" % decrire_profil(profil),
               "100 Ko en %d ms (%s kbit/s), une petite requête en %d ms, sur une connexion neuve en %d ms"
               % (round(v["cent_ko_ms"]), milliers(v["debit_kbit"]), round(v["petite_requete_ms"]),
                  round(v["connexion_neuve_ms"])),
               "attendus : %d ms, %d ms (un aller-retour), %d ms (deux)" % tuple(round(a) for _, a in paires),
               "à %d %% près" % round(ECART_TOLERE_DE_LA_LIAISON * 100),
               banc.verdict(all(abs(m - a) <= ECART_TOLERE_DE_LA_LIAISON * a for m, a in paires)))

    for cle, profil in lente["profils_decrits"].items():
        r = lente["profils"][cle]
        s = temps(r["premiere_question_ms"], "la liaison lente")
        limite = limite_ms(profil)
        yield ("première question peinte, première visite, %s (%s, 390 x 844, web/servir.py)"
               % (decrire_profil(profil), navigateur),
               "médiane %d ms (quartiles %d à %d, %d visites) : %s fois la limite"
               % (round(s["mediane"]), round(s["q1"]), round(s["q3"]), s["n"], decimal(s["mediane"] / limite, 2)),
               "limite : 2 allers-retours + %s Ko au débit du lien = %d ms ; reçus : %s Ko"
               % (decimal(OCTETS_DE_LA_LIMITE / 1000, 1), round(limite), ko(mediane(r["octets_recus"]))),
               "au plus %s fois la limite (%d ms)" % (decimal(RAPPORT_TOLERE, 2), round(RAPPORT_TOLERE * limite)),
               banc.verdict(s["mediane"] <= RAPPORT_TOLERE * limite))

    for cle, profil in lente["profils_decrits"].items():
        r = lente["profils"][cle]
        s = temps(r["retour_ms"], "la visite suivante")
        requetes = max(r["requetes_au_retour"])
        yield ("visite suivante, servie par le service worker (%s, %s)" % (decrire_profil(profil), navigateur),
               "médiane %d ms (quartiles %d à %d, %d visites), %d requête%s avant la première question"
               % (round(s["mediane"]), round(s["q1"]), round(s["q3"]), s["n"], requetes, "s" if requetes > 1 else ""),
               "première visite : médiane %d ms" % round(mediane(r["premiere_question_ms"])),
               "au plus %d ms, sans requête" % RETOUR_TOLERE_MS,
               banc.verdict(s["mediane"] <= RETOUR_TOLERE_MS and requetes == 0))

    if not validation:
        return
    pages = [n for r in lente["profils"].values() for n in r["pages_demandees"]]
    yield ("la page demandée au serveur, première visite et installation du service worker (%s)" % navigateur,
           "%d fois (au plus, sur %d visites)" % (max(pages), len(pages)),
           "web/servir.py : Cache-Control: no-cache, ETag",
           "une fois",
           banc.verdict(max(pages) == 1))


def notes(mesures):
    """Sous le tableau : ce qu'a demandé la première visite de chaque profil avant sa première
    question, chaque réponse avec l'instant où le serveur a reçu sa demande."""
    textes = []
    for cle, profil in mesures["lente"]["profils_decrits"].items():
        cascade = mesures["lente"]["profils"][cle]["cascade"]
        if cascade:
            textes.append("première visite, %s : " % profil["nom"] + " ; ".join(
                "%s (%s, %s Ko), demande reçue à %d ms" % (r["chemin"], r["codage"] if r["codage"] != "-" else "brut",
                                                    ko(r["octets"]), r["ms"]) for r in cascade))
    return textes
