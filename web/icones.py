#!/usr/bin/env python3
"""Les icônes de l'application (web/site/icone-192.png et icone-512.png) : le château du jeu, tel
que le jeu l'écrit, en gris clair sur noir comme dans la page ; et l'icône adaptable
(icone-adaptable-512.png, « maskable » dans le manifeste), que le téléphone découpe à sa forme (un
cercle, un carré arrondi) : le dessin y tient dans le cercle central de 40 % du côté en rayon, la
zone que toute découpe garde, et le fond noir va jusqu'aux bords.

L'image est prise au programme de montre des tests (ostrev_montrer, construit avec le préréglage
« defaut ») : rien de l'image n'est recopié ici. Les PNG sont gardés dans le dépôt, la construction
n'a besoin d'aucun outil d'image ; ce script les refait :
    cmake --preset defaut && cmake --build --preset defaut --target ostrev_montrer
    /usr/bin/python3 web/icones.py [--montrer build/tests/ostrev_montrer] [--image affiche_chateau]
Il faut Pillow (paquet python3-pil de Debian) et la police DejaVu Sans Mono grasse (fonts-dejavu-core) : le gras reste lisible à 192 px.
"""

import argparse
import pathlib
import subprocess
import sys

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    sys.exit("Pillow manque : apt-get install -y python3-pil, puis /usr/bin/python3 web/icones.py")

ICI = pathlib.Path(__file__).resolve().parent
POLICE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
FOND = (0, 0, 0)
ENCRE = (192, 192, 192)  # le gris du texte de la page
TAILLES = (192, 512)
# Le dessin est fait plus grand puis réduit : à 192 px, un caractère n'a que 3 px de large.
SURECHANTILLON = 8
# La hauteur de ligne de la page (page.css : 78 % au-dessus de la ligne de base, 28 % en dessous).
INTERLIGNE = 1.06
MARGE = 0.06  # de chaque côté, en part de la largeur
ZONE_SURE = 0.40  # le rayon du cercle que garde toute découpe d'une icône adaptable, en part du côté
MARGE_DE_LA_ZONE = 0.02  # de l'air entre le dessin et le bord de ce cercle
NIVEAUX = 16


def lignes_de_l_image(montrer, image):
    octets = subprocess.run([montrer, image], check=True, stdout=subprocess.PIPE).stdout
    lignes = [ligne.rstrip() for ligne in octets.decode("cp1252").split("\n")]
    while lignes and not lignes[0]:
        lignes.pop(0)
    while lignes and not lignes[-1]:
        lignes.pop()
    if not lignes:
        sys.exit(f"{montrer} {image} n'écrit rien")
    # La marge commune à gauche n'est pas de l'image.
    retrait = min(len(ligne) - len(ligne.lstrip(" ")) for ligne in lignes if ligne)
    return [ligne[retrait:] for ligne in lignes]


def dessiner(lignes, cote, adaptable=False):
    grand = cote * SURECHANTILLON
    colonnes = max(len(ligne) for ligne in lignes)
    essai = ImageFont.truetype(POLICE, 100)
    chasse = essai.getlength("M") / 100
    if adaptable:
        # La police la plus grande dont le rectangle du dessin tient dans le cercle sûr : sa
        # demi-diagonale au plus le rayon.
        rayon = grand * (ZONE_SURE - MARGE_DE_LA_ZONE)
        taille = int(2 * rayon / ((colonnes * chasse) ** 2 + (len(lignes) * INTERLIGNE) ** 2) ** 0.5)
    else:
        # La police la plus grande qui fait tenir l'image dans le carré, marges comprises.
        utile = grand * (1 - 2 * MARGE)
        taille = int(min(utile / (colonnes * chasse), utile / (len(lignes) * INTERLIGNE)))
    police = ImageFont.truetype(POLICE, taille)
    largeur = police.getlength("M") * colonnes
    hauteur = taille * INTERLIGNE * len(lignes)
    x = (grand - largeur) / 2
    y = (grand - hauteur) / 2
    dessin = Image.new("RGB", (grand, grand), FOND)
    crayon = ImageDraw.Draw(dessin)
    for i, ligne in enumerate(lignes):
        crayon.text((x, y + i * taille * INTERLIGNE), ligne, font=police, fill=ENCRE)
    # Du gris sur du noir : seize niveaux de gris suffisent, et l'icône pèse trois fois moins.
    return dessin.resize((cote, cote), Image.LANCZOS).convert("L").quantize(NIVEAUX)


def main():
    arguments = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    arguments.add_argument("--montrer", default="build/tests/ostrev_montrer", help="le programme de montre des tests")
    arguments.add_argument("--image", default="affiche_chateau", help="l'image du jeu à dessiner")
    arguments.add_argument("--dossier", default=str(ICI / "site"), help="où écrire les icônes")
    options = arguments.parse_args()
    lignes = lignes_de_l_image(options.montrer, options.image)
    for nom, cote, adaptable in [*((f"icone-{cote}.png", cote, False) for cote in TAILLES),
                                 ("icone-adaptable-512.png", 512, True)]:
        chemin = pathlib.Path(options.dossier) / nom
        dessiner(lignes, cote, adaptable).save(chemin, optimize=True, bits=4)
        print(chemin)


if __name__ == "__main__":
    main()
