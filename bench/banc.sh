#!/usr/bin/env bash
# Banc d'essai : installe les outils qui manquent, construit le jeu, puis prend les mesures ; la
# page aussi, quand la construction web est possible ici (emscripten, npm ci, Firefox ESR).
#   bench/banc.sh [--parties N] [--essais N] [--chargements N] [--garder DOSSIER]   (options passées à banc.py)
set -euo pipefail
cd "$(dirname "$0")/.."

manque=()
command -v g++ >/dev/null || manque+=(g++)
command -v cmake >/dev/null || manque+=(cmake)
command -v python3 >/dev/null || manque+=(python3)
command -v strace >/dev/null || manque+=(strace)
command -v valgrind >/dev/null || manque+=(valgrind)
[ -x /usr/bin/time ] || manque+=(time)
if [ ${#manque[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "banc : il manque ${manque[*]} ; lancer en root, ou : sudo apt-get install -y ${manque[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${manque[@]}"
fi

# Le jeu seul, dans build/ comme pour « jouer » ; le parallélisme de la machine, sauf avis contraire.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --preset jeu >/dev/null
cmake --build --preset jeu --target ostrev >/dev/null
web=()
if command -v em++ >/dev/null && [ -e web/node_modules/puppeteer-core ] && [ -x "${OSTREV_NAVIGATEUR:-/usr/bin/firefox-esr}" ]; then
  cmake --preset web >/dev/null
  cmake --build --preset web >/dev/null
  web=(--web build-web)
else
  echo "banc : la page n'est pas mesurée (il faut emscripten, « npm ci --prefix web » et firefox-esr)" >&2
fi
exec python3 bench/banc.py --jeu build/ostrev "${web[@]}" "$@"
