#!/usr/bin/env bash
# Couverture des lignes et des branches de src/ par toute la suite de tests (gcov et gcovr).
#
#   tools/couverture.sh          construit build-couverture, passe les tests, écrit le bilan
#
# Le bilan détaillé, ligne par ligne, est dans build-couverture/couverture/index.html ; le
# résumé s'affiche à la fin. Les branches que seul le compilateur crée (exceptions lancées par la
# bibliothèque, branches impossibles) ne sont pas comptées : elles ne sont pas du code à nous.
set -euo pipefail
cd "$(dirname "$0")/.."

construction=build-couverture
command -v gcovr >/dev/null || { echo "gcovr manque : apt-get install -y gcovr" >&2; exit 1; }

# Les préréglages ne fixent pas le nombre de tâches : celui de la machine, sauf avis contraire.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
cmake --preset couverture >/dev/null
cmake --build --preset couverture >/dev/null
# Les compteurs d'une mesure précédente s'ajouteraient à ceux-ci.
find "$construction" -name '*.gcda' -delete
# Un test en échec n'empêche pas le bilan : il dit ce que la suite a couvert.
ctest --preset couverture >"$construction/tests.journal" 2>&1 || echo "des tests echouent : voir $construction/tests.journal" >&2

mkdir -p "$construction/couverture"
# Le programme d'essai que CMake compile pour reconnaître le compilateur n'est pas du jeu.
options=(--root . --filter 'src/' --object-directory "$construction"
         --exclude-directories "$construction/CMakeFiles/[0-9.]+"
         --exclude-throw-branches --exclude-unreachable-branches)
gcovr "${options[@]}" --html-details "$construction/couverture/index.html"
gcovr "${options[@]}" --txt --branches --sort-uncovered | tee "$construction/couverture/branches.txt"
gcovr "${options[@]}" --txt --sort-uncovered | tee "$construction/couverture/lignes.txt"
