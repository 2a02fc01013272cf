#!/bin/sh
# Refait docs/titre.png : l'écran du titre tel que le jeu l'écrit (la bannière, l'ouverture et la
# première question) dans une console de 160 colonnes, en gris clair sur fond noir.
#   docs/titre.sh [JEU]        JEU : build/ostrev par défaut
# Il faut ImageMagick (convert), la police DejaVu Sans Mono, iconv, expand et fold.
set -eu
ici=$(cd "$(dirname "$0")" && pwd)
jeu=${1:-$ici/../build/ostrev}
texte=$(mktemp)
trap 'rm -f "$texte"' EXIT
insecable=$(printf '\302\240')

# Sans réponse, le jeu écrit l'écran du titre et s'arrête à la première lecture. Un octet est une
# colonne : les tabulations vont aux multiples de 8, une ligne plus large que la console continue
# sur la suivante, et chaque ligne est complétée jusqu'à 160 colonnes, sans les lignes blanches du
# début. Puis Windows-1252 passe en UTF-8, et les blancs en espaces insécables, qu'ImageMagick ne
# retire pas en tête d'étiquette.
"$jeu" </dev/null | LC_ALL=C expand -t 8 | LC_ALL=C fold -w 160 | LC_ALL=C sed -e 's/ *$//' -e '/./,$!d' |
    LC_ALL=C awk '{ printf "%-160s\n", $0 }' | iconv -f CP1252 -t UTF-8 | sed -e "s/ /$insecable/g" >"$texte"

# Une étiquette par ligne, empilées : ImageMagick borne la largeur qu'il prévoit pour une seule
# étiquette de tout le texte. label: lit « \ » et « % » comme des échappements : on les double.
set --
while IFS= read -r ligne; do
    set -- "$@" "label:$(printf '%s' "$ligne" | sed -e 's/\\/\\\\/g' -e 's/%/%%/g')"
done <"$texte"

convert -background black -fill '#c0c0c0' -font DejaVu-Sans-Mono -pointsize 13 "$@" \
    -append +repage -bordercolor black -border 16 -strip -define png:exclude-chunks=date,time \
    "$ici/titre.png"
echo "$ici/titre.png"
