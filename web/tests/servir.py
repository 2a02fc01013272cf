#!/usr/bin/env python3
"""web/servir.py, le serveur du README, devant un petit site fabriqué : ce qu'il envoie pour chaque
demande (statut, type, codage, octets), comme un hébergeur doit le faire pour la page.

  python3 web/tests/servir.py --servir web/servir.py
"""
import argparse
import gzip
import http.client
import os
import subprocess
import sys
import tempfile

PAGE = b"<!doctype html><p>Ostrev</p>\n" * 200
JEU = bytes(range(256)) * 40
STYLE = b"body { color: #fff; }\n" * 50
BROTLI = b"pas vraiment du brotli, mais la copie rangee a cote"

# Chaque demande : (chemin, Accept-Encoding, statut attendu, type, codage, octets une fois décodés).
CAS = (
    ("/", "gzip, deflate, br, zstd", 200, "text/html; charset=utf-8", "br", BROTLI),
    ("/index.html", "gzip, deflate", 200, "text/html; charset=utf-8", "gzip", PAGE),
    ("/index.html", "br;q=0, gzip", 200, "text/html; charset=utf-8", "gzip", PAGE),
    ("/index.html", None, 200, "text/html; charset=utf-8", None, PAGE),
    ("/ostrev.wasm", "gzip, br", 200, "application/wasm", "gzip", JEU),
    ("/ostrev.wasm", "identity", 200, "application/wasm", None, JEU),
    ("/page.css?v=2", "gzip", 200, "text/css; charset=utf-8", "gzip", STYLE),
    ("/icone.png", "gzip, br", 200, "image/png", None, b"\x89PNG"),
    ("/jeux", "gzip", 301, None, None, None),
    ("/jeux/", "gzip", 200, "text/html; charset=utf-8", "gzip", PAGE),
    ("/absent.js", "gzip", 404, None, None, None),
    ("/../servir.py", "gzip", 404, None, None, None),
    ("/%2e%2e/servir.py", "gzip", 404, None, None, None),
    ("/lien.txt", "gzip", 404, None, None, None),
)


def fabriquer(dossier):
    fichiers = {"index.html": PAGE, "index.html.br": BROTLI, "ostrev.wasm": JEU, "page.css": STYLE,
                "icone.png": b"\x89PNG", "jeux/index.html": PAGE}
    for nom, octets in fichiers.items():
        os.makedirs(os.path.dirname(os.path.join(dossier, nom)), exist_ok=True)
        with open(os.path.join(dossier, nom), "wb") as f:
            f.write(octets)
    # Hors du site, à côté : rien ne doit le servir, ni directement, ni par un lien du site.
    dehors = os.path.join(os.path.dirname(dossier), "servir.py")
    with open(dehors, "wb") as f:
        f.write(b"secret")
    os.symlink(dehors, os.path.join(dossier, "lien.txt"))


def demander(port, chemin, accepte, entetes=None):
    connexion = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    tous = dict(entetes or {})
    if accepte is not None:
        tous["Accept-Encoding"] = accepte
    connexion.putrequest("GET", chemin, skip_accept_encoding=True)
    for nom, valeur in tous.items():
        connexion.putheader(nom, valeur)
    connexion.endheaders()
    reponse = connexion.getresponse()
    corps = reponse.read()
    connexion.close()
    return reponse, corps


def verifier_le_cas(port, chemin, accepte, statut, genre, codage, attendu, fautes):
    reponse, corps = demander(port, chemin, accepte)
    vu = (reponse.status, reponse.getheader("Content-Type") if statut == 200 else None,
          reponse.getheader("Content-Encoding"))
    if vu != (statut, genre, codage if statut == 200 else None):
        fautes.append("%s (%s) : %s au lieu de %s" % (chemin, accepte, vu, (statut, genre, codage)))
        return
    if statut == 301 and reponse.getheader("Location") != chemin + "/":
        fautes.append("%s : renvoie vers %s" % (chemin, reponse.getheader("Location")))
    if statut != 200:
        return
    if len(corps) != int(reponse.getheader("Content-Length")):
        fautes.append("%s : Content-Length %s pour %d octets" % (chemin, reponse.getheader("Content-Length"),
                                                                len(corps)))
    decode = gzip.decompress(corps) if codage == "gzip" else corps
    if decode != attendu:
        fautes.append("%s (%s) : pas les octets du fichier" % (chemin, accepte))
    if genre != "image/png" and reponse.getheader("Vary") != "Accept-Encoding":
        fautes.append("%s : Vary %s" % (chemin, reponse.getheader("Vary")))


def main():
    analyse = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    analyse.add_argument("--servir", required=True)
    args = analyse.parse_args()
    fautes = []
    verifications = echecs = 0
    with tempfile.TemporaryDirectory(prefix="servir-") as racine:
        site = os.path.join(racine, "site")
        os.mkdir(site)
        fabriquer(site)
        serveur = subprocess.Popen([sys.executable, args.servir, site, "--port", "0"], stdout=subprocess.PIPE, text=True)
        try:
            premiere = serveur.stdout.readline()
            port = int(premiere.strip().rstrip("/").rsplit(":", 1)[1])
            for chemin, accepte, statut, genre, codage, attendu in CAS:
                verifications += 1
                avant = len(fautes)
                verifier_le_cas(port, chemin, accepte, statut, genre, codage, attendu, fautes)
                echecs += len(fautes) > avant
            # Revalidée par son ETag, la page n'est pas renvoyée ; les connexions restent ouvertes.
            verifications += 1
            avant = len(fautes)
            reponse, _ = demander(port, "/index.html", "gzip")
            revalidee, corps = demander(port, "/index.html", "gzip", {"If-None-Match": reponse.getheader("ETag")})
            if revalidee.status != 304 or corps:
                fautes.append("revalidation : %d, %d octets" % (revalidee.status, len(corps)))
            if reponse.getheader("Cache-Control") != "no-cache" or reponse.version != 11:
                fautes.append("en-têtes : Cache-Control %s, HTTP/%s" % (reponse.getheader("Cache-Control"), reponse.version))
            echecs += len(fautes) > avant
        finally:
            serveur.terminate()
            serveur.wait()
    for faute in fautes:
        print("  ECHEC " + faute)
    print("%d passed, %d failed" % (verifications - echecs, echecs))
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
