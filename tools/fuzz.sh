#!/usr/bin/env bash
# Fait jouer AFL++ au vrai programme par son entrée standard, puis dit ce qu'il a trouvé.
#
#   tools/fuzz.sh [SECONDES] [DOSSIER] [INSTANCES]
#       par défaut 1800 secondes, dossier build-afl/trouvailles, une instance ; au-delà d'une,
#       une instance principale et des secondaires qui partagent leurs trouvailles
#   tools/fuzz.sh --bilan [DOSSIER]       relit le bilan d'une campagne en cours ou finie
#
# Le jeu est construit dans build-afl avec l'instrumentation d'AFL++ et les sanitizers d'adresse
# et de comportement indéfini : une écriture hors bornes devient un plantage que le fuzzer garde.
# Les graines sont les parcours de tests/parcours, sans leur ligne de commentaire.
# Chaque plantage ou blocage trouvé est dans DOSSIER/*/crashes ou DOSSIER/*/hangs :
# le rejouer avec « build/ostrev < fichier », le réparer, puis en faire un parcours.
set -euo pipefail
cd "$(dirname "$0")/.."

construction=build-afl

bilan() {
  local stats=("$1"/*/fuzzer_stats)
  if [ ! -f "${stats[0]}" ]; then
    echo "pas de bilan dans $1" >&2
    return 1
  fi
  # fuzzer_stats : une ligne « cle : valeur » par mesure, un fichier par instance. Les chemins
  # gardés sont ceux de l'instance la plus riche (les instances s'échangent leurs trouvailles).
  awk -F' *: *' '
    $1 == "run_time"      { if ($2 > duree) duree = $2 }
    $1 == "execs_done"    { executions += $2 }
    $1 == "execs_per_sec" { vitesse += $2 }
    $1 == "corpus_count"  { if ($2 > chemins) chemins = $2 }
    $1 == "bitmap_cvg"    { if ($2 + 0 > carte + 0) carte = $2 }
    $1 == "saved_crashes" { plantages += $2 }
    $1 == "saved_hangs"   { blocages += $2 }
    END {
      printf "instances      : %d\n", ARGC - 1
      printf "duree          : %d s\n", duree
      printf "executions     : %d\n", executions
      printf "par seconde    : %.0f\n", vitesse
      printf "chemins gardes : %d\n", chemins
      printf "carte couverte : %s\n", carte
      printf "plantages      : %d\n", plantages
      printf "blocages       : %d\n", blocages
    }
  ' "${stats[@]}"
}

if [ "${1:-}" = "--bilan" ]; then
  bilan "${2:-$construction/trouvailles}"
  exit
fi

duree="${1:-1800}"
sorties="${2:-$construction/trouvailles}"
instances="${3:-1}"

# Le jeu instrumenté, sans les tests : seul le programme est joué.
export AFL_USE_ASAN=1 AFL_USE_UBSAN=1
cmake -S . -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=afl-clang-fast++ -DOSTREV_TESTS=OFF >/dev/null
cmake --build "$construction" --target ostrev >/dev/null
unset AFL_USE_ASAN AFL_USE_UBSAN

# Les graines : les réponses de chaque parcours, telles qu'un joueur les tape.
graines="$construction/graines"
rm -rf "$graines"
mkdir -p "$graines"
for parcours in tests/parcours/*.entree; do
  nom=$(basename "$parcours" .entree)
  tail -n +2 "$parcours" >"$graines/$nom"
done

# Les mots que le jeu reconnaît et les formes de réponses qui comptent, pour aller plus vite.
dictionnaire="$construction/ostrev.dict"
cat >"$dictionnaire" <<'FIN'
un="1"
deux="2"
plus="+"
moins="-"
trop_grand="2147483648"
trop_petit="-2147483649"
sud="SUD"
est="EST"
ouest="OUEST"
mot_magique="KORVAN"
retour="\x0d\x0a"
FIN

# Un dossier de sortie déjà rempli serait repris au lieu d'être écrasé : on repart de zéro.
rm -rf "$sorties"

# Sans interface (journal lisible), sans exiger le réglage du processeur ni le motif des
# fichiers core de la machine ; -m none car les sanitizers réservent beaucoup de mémoire virtuelle.
export AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_UI=1
lancer() {
  afl-fuzz -i "$graines" -o "$sorties" -x "$dictionnaire" -V "$duree" -m none -t 2000 "$@" \
    -- "$construction/ostrev"
}
if [ "$instances" -le 1 ]; then
  lancer
else
  mkdir -p "$sorties"
  secondaires=()
  for ((i = 2; i <= instances; i++)); do
    lancer -S "secondaire$i" >"$sorties/secondaire$i.journal" 2>&1 &
    secondaires+=($!)
  done
  lancer -M principale
  wait "${secondaires[@]}"
fi

bilan "$sorties"
