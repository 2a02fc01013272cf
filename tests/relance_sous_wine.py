#!/usr/bin/env python3
"""Sous wine, un parcours n'est rejoué que pour un lancement raté par wine lui-même.

  relance_sous_wine.py --jeu build/ostrev PARCOURS

Un faux wine, donné par OSTREV_EMULATEUR comme le vrai, écrit un message sur la sortie d'erreur
et s'arrête en échec pour ses N premiers lancements, puis lance le jeu. Par une table : un raté de
lancement de wine, une ou deux fois, est rejoué et le parcours passe ; trois fois, il échoue ; un
plantage du programme sous wine, ou un message qui n'est pas de wine, échoue sans être rejoué.
"""
import argparse
import os
import subprocess
import sys
import tempfile

import verdict

FAUX_WINE = r"""#!/bin/sh
n=$(cat '%(compte)s')
echo $((n + 1)) > '%(compte)s'
if [ "$n" -lt %(rates)d ]; then
    printf '%%s\n' '%(message)s' >&2
    exit 1
fi
exec "$@"
"""


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--jeu", required=True)
    arguments.add_argument("parcours")
    options = arguments.parse_args()
    ici = os.path.dirname(os.path.abspath(__file__))
    echecs = []
    # (message de l'échec, lancements ratés, code attendu, lancements attendus)
    cas = [
        ("wine: could not load kernel32.dll, status c0000135", 1, 0, 2),
        ("wine: failed to start L\"ostrev.exe\"", 2, 0, 3),
        ("wine client error:0: write: Bad file descriptor", 3, 1, 3),
        ("wine: Unhandled page fault on read access to 00000000", 1, 1, 1),
        ("erreur du jeu", 1, 1, 1),
    ]
    with tempfile.TemporaryDirectory(prefix="ostrev-wine-") as dossier:
        for message, rates, code_attendu, lancements_attendus in cas:
            compte = os.path.join(dossier, "compte")
            with open(compte, "w") as f:
                f.write("0\n")
            faux = os.path.join(dossier, "wine")
            with open(faux, "w") as f:
                f.write(FAUX_WINE % {"compte": compte, "rates": rates, "message": message.replace("'", "'\\''")})
            os.chmod(faux, 0o755)
            env = dict(os.environ, OSTREV_EMULATEUR=faux)
            r = subprocess.run([sys.executable, os.path.join(ici, "parcours.py"), "--jeu", options.jeu, options.parcours],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, timeout=120)
            with open(compte) as f:
                lancements = int(f.read())
            titre = "%r, %d fois" % (message, rates)
            if (r.returncode != 0) != (code_attendu != 0) or lancements != lancements_attendus:
                echecs.append("%s : code %d en %d lancements, attendu %s en %d\n%s"
                              % (titre, r.returncode, lancements, "un echec" if code_attendu else "0",
                                 lancements_attendus, r.stdout.decode(errors="replace")[-600:]))
            else:
                verdict.ok("%s : %s en %d lancement(s)" % (titre, "echec" if code_attendu else "passe", lancements))
    return verdict.conclure(echecs)


if __name__ == "__main__":
    sys.exit(main())
