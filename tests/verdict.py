"""Ce que les tests en Python partagent : leur dernière ligne, « N passed, N failed », et ce qu'ils
font quand un outil manque.

Un outil qui manque fait sauter le test (code 77, que CTest compte comme sauté) en disant lequel ;
en intégration continue (CI défini, comme le fait .ci/run), le même test échoue en le nommant :
là, un test sauté serait un test qui ne vérifie plus rien sans que personne le voie.
"""
import os

SAUTE = 77

_reussis = 0


def en_integration_continue():
    return os.environ.get("CI", "").strip().lower() not in ("", "0", "false", "no")


def ok(texte):
    """Une vérification réussie, dite et comptée."""
    global _reussis
    _reussis += 1
    print("ok    " + texte)


def conclure(echecs):
    """Dit chaque échec, puis le compte ; rend le code de sortie du test."""
    for e in echecs:
        print("ECHEC " + e)
    print("%d passed, %d failed" % (_reussis, len(echecs)))
    return 1 if echecs else 0


def outil_manquant(message):
    """Rend le code de sortie d'un test dont l'outil manque, après l'avoir dit."""
    if en_integration_continue():
        return conclure(["%s : en integration continue, un test ne se saute pas" % message])
    print("test saute : %s" % message)
    print("%d passed, 0 failed" % _reussis)
    return SAUTE
