# Construction croisée pour Windows 64 bits avec mingw-w64 ; les tests passent sous wine.
#   cmake --workflow --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OSTREV_CIBLE x86_64-w64-mingw32)
# Le modèle de fils « posix » quand il existe : c'est celui que les paquets Debian installent d'office.
find_program(CMAKE_CXX_COMPILER NAMES ${OSTREV_CIBLE}-g++-posix ${OSTREV_CIBLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${OSTREV_CIBLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${OSTREV_CIBLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# wine lance les .exe. Chaque construction a son propre préfixe wine, à côté de ses fichiers,
# pour ne jamais dépendre du compte qui lance les tests ; aucun message de wine sur la sortie
# d'erreur, et pas d'installation de Mono ni de Gecko.
find_program(OSTREV_WINE NAMES wine wine64 wine-stable)
if(OSTREV_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEPREFIX=${CMAKE_BINARY_DIR}/wine ${OSTREV_WINE})
endif()
