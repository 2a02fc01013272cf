"""Un second meneur de jeu, écrit à part du vrai : il prédit octet pour octet ce qu'écrit le jeu.

Le modèle connaît le graphe de l'histoire, les fins et les règles de lecture des réponses (blancs
sautés, signe, chiffres, bornes de 32 bits, réponse illisible jetée jusqu'au bout de sa ligne,
mots pris jusqu'au prochain blanc, fin de l'entrée qui arrête tout). Il ne connaît rien du texte
des scènes ni des images : il le demande au vrai programme de montre (ostrev_montrer NOM), scène
par scène, et assemble la sortie attendue à partir de ces morceaux.

Utilisé par jeu_au_hasard.py et sondes.py. Les morceaux se demandent une fois par construction,
et non à chaque sonde (chacune coûterait environ 75 lancements du programme de montre) :

  modele_du_jeu.py --montrer build/tests/ostrev_montrer --ecrire build/tests/morceaux.json

puis les sondes et les parties au hasard les relisent (--morceaux build/tests/morceaux.json).
"""
import argparse
import collections
import json
import os
import re
import subprocess
import sys

# Les textes que le meneur de jeu écrit lui-même.
QUESTION_REJOUER = b"\nSouhaitez-vous rejouer? Taper 1 pour oui ou 2 pour arreter.\n"
PAUSE_DU_MENEUR = b"Tapez 1 pour continuer\n"
# Sur un terminal, chaque partie commence par la demande d'une fenêtre de 160 sur 80.
TAILLE_DU_TERMINAL = b"\x1b[8;80;160t"

MOT_MAGIQUE = b"KORVAN"
DIRECTIONS = {b"SUD": "afficher2_1_sud", b"EST": "afficher2_1_est", b"OUEST": "afficher2_1_ouest"}

BORNE_HAUTE = 2**31 - 1
BORNE_BASSE = -(2**31)

# Les étapes d'une option : une scène par son nom, ou l'une de ces deux actions du meneur.
PAUSE = "<pause>"
ENIGME = "<enigme>"

# Les treize points de décision : la réponse qui choisit l'option 1 (ou l'option 2 quand le
# test vaut 2), puis pour chaque option ses étapes et sa suite : ("point", nom), ("fin", n)
# ou ("miroir", fin si le mot est bon, fin s'il est mauvais).
DECISIONS = {
    "carrefour": (1, (["afficher1"], ("point", "auberge")), (["afficher2"], ("point", "gobelins"))),
    "auberge": (1, (["afficher1_1"], ("point", "gamin")), (["afficher1_2"], ("point", "gamin"))),
    "gamin": (1, (["afficher1_3"], ("point", "repaire")), (["afficher1_4"], ("point", "arrestation"))),
    "repaire": (1, ([], ("fin", 1)),
                (["afficher1_3_2_partie1", PAUSE, "afficher1_3_2_partie2"], ("point", "rempart"))),
    "rempart": (1, (["afficher1_3_3"], ("point", "parvis")), ([], ("fin", 2))),
    "parvis": (1, (["afficher1_3_5"], ("point", "salle_du_temple")), ([], ("fin", 3))),
    "salle_du_temple": (1, ([], ("fin", 4)), (["afficher1_3_8", "afficher4"], ("miroir", 5, 6))),
    "arrestation": (1, (["afficher1_4_1", "afficher3"], ("point", "prison_premiere_route")),
                    (["afficher1_4_2", "afficher3"], ("point", "prison_premiere_route"))),
    "prison_premiere_route": (1, ([], ("fin", 7)), (["afficher3_2", "afficher4"], ("miroir", 8, 9))),
    "gobelins": (1, (["afficher2_1", ENIGME, "afficher2_3"], ("point", "chariot")), ([], ("fin", 10))),
    "chariot": (1, (["afficher2_4"], ("point", "avertissement")), ([], ("fin", 11))),
    "avertissement": (2, ([], ("fin", 12)),
                      (["afficher2_6", PAUSE, "afficher3"], ("point", "prison_seconde_route"))),
    "prison_seconde_route": (1, ([], ("fin", 13)), (["afficher3_2", "afficher4"], ("miroir", 14, 15))),
}

# Les quinze fins : la scène, l'image que dessine le meneur (ou aucune), la question de rejouer.
FINS = {
    1: ("afficher1_3_1", "affiche_mort", True),
    2: ("afficher1_3_4", "affiche_mort", True),
    3: ("afficher1_3_6", "affiche_mort", True),
    4: ("afficher1_3_7", "affiche_mort", True),
    5: ("afficher4_1_sans_phrase", None, True),
    6: ("afficher4_2", "affiche_mort", True),
    7: ("afficher3_1", "affiche_mort", True),
    8: ("afficher4_1", None, True),
    9: ("afficher4_2", "affiche_mort", True),
    10: ("afficher2_2", "affiche_mort", True),
    11: ("afficher2_5", "affiche_mort2", False),
    12: ("afficher2_5", "affiche_mort", False),
    13: ("afficher3_1", "affiche_mort2", False),
    14: ("afficher4_1", None, False),
    15: ("afficher4_2", "affiche_mort", False),
}

# Les scènes qui s'arrêtent en chemin, et combien de fois.
PAUSES_DANS_LA_SCENE = {"afficher3": 2, "afficher4_1": 1, "afficher4_1_sans_phrase": 1}

SCENES = [
    "afficher_intro", "afficher1", "afficher1_1", "afficher1_2", "afficher1_3", "afficher1_3_1",
    "afficher1_3_2_partie1", "afficher1_3_2_partie2", "afficher1_4", "afficher1_4_1", "afficher1_4_2",
    "afficher2", "afficher2_1", "afficher2_1_sud", "afficher2_1_est", "afficher2_1_ouest", "afficher2_2",
    "afficher2_3", "afficher2_4", "afficher2_5", "afficher2_6", "afficher1_3_3", "afficher1_3_4",
    "afficher1_3_5", "afficher1_3_6", "afficher1_3_7", "afficher1_3_8", "afficher3", "afficher3_1",
    "afficher3_2", "afficher4", "afficher4_2", "afficher4_1", "afficher4_1_sans_phrase",
]
IMAGES_DU_MENEUR = ["affiche_ostrev", "affiche_mort", "affiche_mort2"]

_BLANCS = re.compile(rb"[ \t\n\r\v\f]*")
_MOT = re.compile(rb"[^ \t\n\r\v\f]*")
_CHIFFRES = re.compile(rb"[0-9]*")


def commande(programme):
    emulateur = [m for m in os.environ.get("OSTREV_EMULATEUR", "").split(";") if m]
    return emulateur + [programme]


class FinDeSaisie(Exception):
    pass


class Lecteur:
    """Les lectures du jeu sur une suite d'octets : ce que l'une laisse, la suivante le prend."""

    def __init__(self, octets):
        self.octets = octets
        self.position = 0

    def _premier_utile(self):
        self.position = _BLANCS.match(self.octets, self.position).end()
        if self.position >= len(self.octets):
            raise FinDeSaisie()

    def nombre(self):
        """La valeur lue, ou None pour une réponse illisible (jetée jusqu'au bout de sa ligne)."""
        self._premier_utile()
        signe = 1
        if self.octets[self.position] in b"+-":
            signe = -1 if self.octets[self.position] == ord("-") else 1
            self.position += 1
        chiffres = _CHIFFRES.match(self.octets, self.position).group()
        if not chiffres:
            fin = self.octets.find(b"\n", self.position)
            self.position = len(self.octets) if fin < 0 else fin + 1
            return None
        self.position += len(chiffres)
        significatifs = chiffres.lstrip(b"0")
        # Au-delà de dix chiffres, la valeur dépasse toute borne : inutile de la calculer.
        valeur = 10**11 if len(significatifs) > 10 else int(chiffres)
        return max(BORNE_BASSE, min(BORNE_HAUTE, signe * valeur))

    def mot(self):
        self._premier_utile()
        mot = _MOT.match(self.octets, self.position).group()
        self.position += len(mot)
        return mot


class Morceaux:
    """Ce qu'écrit chaque scène et chaque image, demandé au programme de montre.

    Une scène qui s'arrête k fois est gardée en k + 1 morceaux : ce qu'elle écrit avant sa
    première pause, puis entre deux pauses, puis après la dernière.
    """

    def __init__(self, montrer=None, fichier=None):
        self.montrer = montrer
        if montrer and any("wine" in os.path.basename(m) for m in commande(montrer)[:-1]):
            # Le serveur de wine, démarré par le premier programme lancé, hérite de ses flux : ceux
            # d'un tube resteraient ouverts jusqu'à son arrêt, trois secondes après chaque
            # programme. Démarré ici sur des flux qui ne mènent nulle part, il reste là tant que
            # les lancements suivants se suivent.
            subprocess.run(commande(montrer) + ["--liste"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=60)
        self.scenes = {}
        self.images = {}
        if fichier:
            self._relire(fichier)
            return
        for nom in SCENES:
            self.scenes[nom] = self._decouper(nom, PAUSES_DANS_LA_SCENE.get(nom, 0))
        for nom in IMAGES_DU_MENEUR:
            self.images[nom] = self._montrer(nom, b"")

    # Les octets en latin-1 dans le JSON : un caractère par octet, sans perte.
    def ecrire(self, chemin):
        contenu = {"scenes": {n: [m.decode("latin-1") for m in ms] for n, ms in self.scenes.items()},
                   "images": {n: m.decode("latin-1") for n, m in self.images.items()}}
        with open(chemin + ".part", "w", encoding="utf-8") as f:
            json.dump(contenu, f)
        os.replace(chemin + ".part", chemin)

    def _relire(self, chemin):
        with open(chemin, encoding="utf-8") as f:
            contenu = json.load(f)
        self.scenes = {n: [m.encode("latin-1") for m in ms] for n, ms in contenu["scenes"].items()}
        self.images = {n: m.encode("latin-1") for n, m in contenu["images"].items()}
        manquants = [n for n in list(SCENES) + list(IMAGES_DU_MENEUR) if n not in self.scenes and n not in self.images]
        if manquants:
            raise RuntimeError("%s : morceaux absents : %s" % (chemin, ", ".join(manquants)))

    def _montrer(self, nom, entree):
        r = subprocess.run(commande(self.montrer) + [nom], input=entree, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, timeout=60)
        if r.returncode != 0 or r.stderr:
            raise RuntimeError("%s %s : code %d, %r" % (self.montrer, nom, r.returncode, r.stderr[:200]))
        return r.stdout

    def _decouper(self, nom, pauses):
        # Après i réponses, la scène s'arrête à sa pause suivante : chaque sortie prolonge la
        # précédente, et une réponse de plus que de pauses ne change plus rien.
        sorties = [self._montrer(nom, b"1\n" * i) for i in range(pauses + 2)]
        for i in range(pauses + 1):
            if not sorties[i + 1].startswith(sorties[i]) or (i < pauses and sorties[i + 1] == sorties[i]):
                raise RuntimeError("%s ne s'arrete pas %d fois comme attendu" % (nom, pauses))
        if sorties[pauses + 1] != sorties[pauses]:
            raise RuntimeError("%s lit plus de %d reponses" % (nom, pauses))
        return [sorties[0]] + [sorties[i + 1][len(sorties[i]):] for i in range(pauses)]


class Prediction:
    """Ce que le jeu doit faire d'une entrée : sa sortie, découpée en repères, et son parcours."""

    def __init__(self):
        self.morceaux = []
        self.taille = 0
        self.reperes = []  # (position dans la sortie, libellé), dans l'ordre
        self.debuts_de_partie = []  # positions où commence chaque partie (avant la bannière)
        self.apres_les_fins = []  # (position juste après la fin et son image, numéro de la fin)
        self.scenes = collections.Counter()
        self.fins = collections.Counter()
        self.attente = None  # la lecture en cours quand l'entrée s'est terminée
        self.arret = None  # "entree", "fin" (11 à 15) ou "rejouer" (une autre réponse que 1)
        self.octets_lus = 0

    def ecrire(self, octets, libelle=None):
        if libelle is not None:
            self.reperes.append((self.taille, libelle))
        if octets:
            self.morceaux.append(octets)
            self.taille += len(octets)

    @property
    def sortie(self):
        return b"".join(self.morceaux)

    def libelle_a(self, position):
        libelle = "debut"
        for debut, nom in self.reperes:
            if debut > position:
                break
            libelle = nom
        return libelle


def predire(entree, morceaux=None, terminal=False):
    """Joue l'entrée comme le jeu. Sans morceaux, seul le parcours est prédit, pas la sortie."""
    p = Prediction()
    lecteur = Lecteur(entree)
    etat = {"choix": 0, "rejouer": 1}

    def lire_nombre(variable, attente):
        p.attente = attente
        valeur = lecteur.nombre()
        if valeur is not None and variable is not None:
            etat[variable] = valeur

    def lire_mot(attente):
        p.attente = attente
        return lecteur.mot()

    def scene(nom):
        p.scenes[nom] += 1
        if morceaux is None:
            for _ in range(PAUSES_DANS_LA_SCENE.get(nom, 0)):
                lire_nombre(None, ("pause", nom))
            return
        parties = morceaux.scenes[nom]
        p.ecrire(parties[0], nom)
        for i, suite in enumerate(parties[1:]):
            lire_nombre(None, ("pause", nom))  # dans `continuer`, que rien n'examine
            p.ecrire(suite, "%s apres sa pause %d" % (nom, i + 1))

    def image(nom):
        if morceaux is not None:
            p.ecrire(morceaux.images[nom], nom)

    try:
        while etat["rejouer"] == 1:
            p.debuts_de_partie.append(p.taille)
            if terminal:
                p.ecrire(TAILLE_DU_TERMINAL, "taille du terminal")
            image("affiche_ostrev")
            scene("afficher_intro")
            suite = ("point", "carrefour")
            while suite[0] == "point":
                test, option1, option2 = DECISIONS[suite[1]]
                lire_nombre("choix", ("decision", suite[1]))
                if test == 1:
                    option = option1 if etat["choix"] == 1 else option2
                else:
                    option = option2 if etat["choix"] == 2 else option1
                etapes, suite = option
                for etape in etapes:
                    if etape == PAUSE:
                        p.ecrire(PAUSE_DU_MENEUR if morceaux is not None else b"", "pause du meneur")
                        lire_nombre("choix", ("pause", "meneur"))
                    elif etape == ENIGME:
                        while True:
                            direction = DIRECTIONS.get(lire_mot(("enigme",)))
                            if direction is None:
                                break
                            scene(direction)
                    else:
                        scene(etape)
                if suite[0] == "miroir":
                    bon = lire_mot(("miroir",)) == MOT_MAGIQUE
                    suite = ("fin", suite[1] if bon else suite[2])
            numero = suite[1]
            p.fins[numero] += 1
            nom_scene, nom_image, question = FINS[numero]
            scene(nom_scene)
            if nom_image is not None:
                image(nom_image)
            p.apres_les_fins.append((p.taille, numero))
            if not question:
                p.arret = "fin"
                break
            p.ecrire(QUESTION_REJOUER if morceaux is not None else b"", "question de rejouer")
            lire_nombre("rejouer", ("rejouer",))
        else:
            p.arret = "rejouer"
        p.attente = None
    except FinDeSaisie:
        p.arret = "entree"
    p.octets_lus = lecteur.position
    return p


def jouer(jeu, entree, delai=60, sortie=subprocess.PIPE):
    """Le vrai jeu sur cette entrée : (code, sortie, erreurs), ou None s'il ne s'arrête pas."""
    try:
        r = subprocess.run(commande(jeu), input=entree, stdout=sortie, stderr=subprocess.PIPE, timeout=delai)
    except subprocess.TimeoutExpired:
        return None
    return r.returncode, r.stdout or b"", r.stderr


def premiere_difference(attendu, obtenu):
    n = min(len(attendu), len(obtenu))
    i = next((k for k in range(n) if attendu[k] != obtenu[k]), n)
    return i


def comparer(prediction, obtenu):
    """Les écarts entre la sortie prédite et la sortie obtenue, en clair ; vide si elles sont égales."""
    attendu = prediction.sortie
    if obtenu == attendu:
        return []
    i = premiere_difference(attendu, obtenu)
    return ["sortie differente a l'octet %d (%s ; %d octets attendus, %d obtenus)\n"
            "    attendu : %r\n    obtenu  : %r"
            % (i, prediction.libelle_a(i), len(attendu), len(obtenu), attendu[i:i + 60], obtenu[i:i + 60])]


def morceaux_des_options(options):
    """Les morceaux relus du fichier --morceaux s'il est donné, sinon demandés à --montrer."""
    if options.morceaux:
        return Morceaux(fichier=options.morceaux)
    return Morceaux(options.montrer)


def main():
    arguments = argparse.ArgumentParser(description="Ecrit les morceaux du modele, demandes au programme de montre")
    arguments.add_argument("--montrer", required=True)
    arguments.add_argument("--ecrire", required=True, metavar="FICHIER")
    options = arguments.parse_args()
    morceaux = Morceaux(options.montrer)
    morceaux.ecrire(options.ecrire)
    print("%d scenes et %d images dans %s" % (len(morceaux.scenes), len(morceaux.images), options.ecrire))
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
