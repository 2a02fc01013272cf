#!/usr/bin/env python3
"""Sert le site du jeu comme un hébergeur de fichiers statiques : compressé, aux bons types.

  python3 web/servir.py [build-web/site] [--adresse 127.0.0.1] [--port 8000] [--journal]

Ce qu'un hébergeur doit envoyer, et que ce serveur envoie : ostrev.wasm en application/wasm (sans
quoi le navigateur refuse de le compiler en le recevant), et le texte compressé selon ce que le
navigateur accepte (Accept-Encoding) : la copie Brotli (.br) ou gzip (.gz) rangée à côté du
fichier quand le site en a, sinon gzip fait à la volée, avec « Vary: Accept-Encoding ». Les
réponses gardent une ETag et valent jusqu'à ce que le navigateur les revalide (Cache-Control:
no-cache) : une nouvelle version se voit dès la visite suivante. HTTP/1.1, connexions gardées
ouvertes. Rien hors du dossier n'est servi.

Avec --port 0, un port libre ; la première ligne écrite donne l'adresse. Avec --journal, chaque
requête est écrite sur la sortie standard : « GET /chemin statut codage octets ».
"""
import argparse
import email.utils
import gzip
import hashlib
import http.server
import os
import posixpath
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".txt": "text/plain; charset=utf-8",
}
# Ce qui gagne à être compressé ; une image PNG l'est déjà.
COMPRESSIBLES = {".html", ".js", ".mjs", ".css", ".wasm", ".webmanifest", ".json", ".txt"}
# Les copies compressées d'avance, dans l'ordre de préférence, et leur nom dans Accept-Encoding.
COPIES = ((".br", "br"), (".gz", "gzip"))


def codages_acceptes(entete):
    """Les codages qu'accepte Accept-Encoding (« gzip, deflate, br, zstd »), sans ceux à q=0."""
    acceptes = set()
    for morceau in (entete or "").split(","):
        nom, _, parametres = morceau.strip().partition(";")
        nom = nom.strip().lower()
        q = parametres.strip()
        if nom and not (q.startswith("q=") and float(q[2:] or 0) == 0):
            acceptes.add(nom)
    return acceptes


class Site:
    """Le dossier servi, et le gzip fait à la volée, gardé tant que le fichier ne change pas."""

    def __init__(self, dossier):
        self.racine = os.path.realpath(dossier)
        self.compresses = {}
        self.verrou = threading.Lock()

    def fichier(self, chemin_de_l_adresse):
        """Le fichier du dossier à ce chemin (un dossier donne son index.html), ou None."""
        chemin = posixpath.normpath(urllib.parse.unquote(chemin_de_l_adresse))
        fichier = os.path.realpath(os.path.join(self.racine, chemin.lstrip("/")))
        if fichier != self.racine and not fichier.startswith(self.racine + os.sep):
            return None
        if os.path.isdir(fichier):
            fichier = os.path.join(fichier, "index.html")
        return fichier if os.path.isfile(fichier) else None

    def gzip_a_la_volee(self, fichier, etat):
        cle = (fichier, etat.st_mtime_ns, etat.st_size)
        with self.verrou:
            if cle not in self.compresses:
                with open(fichier, "rb") as f:
                    self.compresses[cle] = gzip.compress(f.read(), 6, mtime=0)
            return self.compresses[cle]

    def reponse(self, fichier, acceptes):
        """(octets, codage ou None, date de modification) de ce fichier pour ce navigateur."""
        extension = os.path.splitext(fichier)[1]
        if extension in COMPRESSIBLES:
            for suffixe, codage in COPIES:
                if codage in acceptes and os.path.isfile(fichier + suffixe):
                    with open(fichier + suffixe, "rb") as f:
                        return f.read(), codage, os.stat(fichier + suffixe).st_mtime
            if "gzip" in acceptes:
                etat = os.stat(fichier)
                return self.gzip_a_la_volee(fichier, etat), "gzip", etat.st_mtime
        with open(fichier, "rb") as f:
            return f.read(), None, os.stat(fichier).st_mtime


def fabrique(site, journal):
    class Requete(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        server_version = "servir.py"
        sys_version = ""

        def log_message(self, *_):
            pass

        def do_HEAD(self):
            self.repondre(corps=False)

        def do_GET(self):
            self.repondre(corps=True)

        def repondre(self, corps):
            chemin = urllib.parse.urlsplit(self.path).path
            fichier = site.fichier(chemin)
            if fichier is None:
                self.envoyer(404, {"Content-Type": "text/plain; charset=utf-8"}, b"introuvable\n", corps, chemin)
                return
            if os.path.isdir(os.path.join(site.racine, chemin.lstrip("/"))) and not chemin.endswith("/"):
                self.envoyer(301, {"Location": chemin + "/"}, b"", corps, chemin)
                return
            octets, codage, modifie = site.reponse(fichier, codages_acceptes(self.headers.get("Accept-Encoding")))
            extension = os.path.splitext(fichier)[1]
            entetes = {
                "Content-Type": TYPES.get(extension, "application/octet-stream"),
                "Cache-Control": "no-cache",
                "Last-Modified": email.utils.formatdate(modifie, usegmt=True),
                "ETag": '"%s"' % hashlib.sha256(octets).hexdigest()[:20],
            }
            if extension in COMPRESSIBLES:
                entetes["Vary"] = "Accept-Encoding"
            if codage:
                entetes["Content-Encoding"] = codage
            if self.headers.get("If-None-Match") == entetes["ETag"]:
                self.envoyer(304, entetes, b"", corps, chemin, codage)
                return
            self.envoyer(200, entetes, octets, corps, chemin, codage)

        def envoyer(self, statut, entetes, octets, corps, chemin, codage=None):
            self.send_response(statut)
            for nom, valeur in entetes.items():
                self.send_header(nom, valeur)
            self.send_header("Content-Length", str(len(octets)) if statut != 304 else "0")
            self.end_headers()
            if corps and statut != 304:
                self.wfile.write(octets)
            if journal:
                print("%s %s %d %s %d" % (self.command, chemin, statut, codage or "-", len(octets)), flush=True)

    return Requete


def main():
    analyse = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    analyse.add_argument("dossier", nargs="?", default=os.path.join("build-web", "site"))
    analyse.add_argument("--adresse", default="127.0.0.1")
    analyse.add_argument("--port", type=int, default=8000)
    analyse.add_argument("--journal", action="store_true", help="écrire chaque requête sur la sortie standard")
    args = analyse.parse_args()
    if not os.path.isfile(os.path.join(args.dossier, "index.html")):
        print("servir.py : pas de site en %s (construire d'abord : cmake --workflow --preset web)" % args.dossier,
              file=sys.stderr)
        return 1
    serveur = http.server.ThreadingHTTPServer((args.adresse, args.port), fabrique(Site(args.dossier), args.journal))
    serveur.daemon_threads = True
    print("Ostrev servi sur http://%s:%d/" % (args.adresse, serveur.server_address[1]), flush=True)
    try:
        serveur.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
