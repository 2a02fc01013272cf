# La chaîne d'emscripten, où qu'elle soit installée : celle d'emsdk ($EMSDK), sinon celle que
# donne em-config, sinon celle de Debian. Puis, si l'optimiseur d'emscripten ne trouve pas acorn
# à côté de lui (emscripten de Debian), le dossier de node qui l'a : OSTREV_NODE_PATH.

if(NOT OSTREV_EMSCRIPTEN)
  set(ostrev_racine "")
  if(DEFINED ENV{EMSDK} AND EXISTS "$ENV{EMSDK}/upstream/emscripten/cmake/Modules/Platform/Emscripten.cmake")
    set(ostrev_racine "$ENV{EMSDK}/upstream/emscripten")
  else()
    find_program(ostrev_em_config em-config)
    if(ostrev_em_config)
      execute_process(COMMAND ${ostrev_em_config} EMSCRIPTEN_ROOT OUTPUT_VARIABLE ostrev_racine
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT EXISTS "${ostrev_racine}/cmake/Modules/Platform/Emscripten.cmake")
      set(ostrev_racine /usr/share/emscripten)
    endif()
  endif()
  if(NOT EXISTS "${ostrev_racine}/cmake/Modules/Platform/Emscripten.cmake")
    message(FATAL_ERROR "emscripten introuvable : ni $EMSDK, ni em-config, ni /usr/share/emscripten "
                        "(apt-get install -y emscripten, ou emsdk activé par emsdk_env.sh)")
  endif()
  set(OSTREV_EMSCRIPTEN "${ostrev_racine}" CACHE PATH "La racine d'emscripten")
endif()

if(NOT DEFINED OSTREV_NODE_PATH)
  set(ostrev_node_path "")
  if(NOT EXISTS "${OSTREV_EMSCRIPTEN}/node_modules/acorn")
    string(REPLACE ":" ";" ostrev_dossiers_node "$ENV{NODE_PATH}")
    foreach(dossier ${ostrev_dossiers_node} /usr/share/nodejs /usr/lib/nodejs)
      if(EXISTS "${dossier}/acorn/package.json")
        set(ostrev_node_path "${dossier}")
        break()
      endif()
    endforeach()
  endif()
  set(OSTREV_NODE_PATH "${ostrev_node_path}" CACHE PATH "Où node trouve acorn pour emscripten (vide : à côté d'emscripten)")
endif()
# Pour les essais de compilation de CMake, lancés d'ici même.
if(OSTREV_NODE_PATH)
  set(ENV{NODE_PATH} "${OSTREV_NODE_PATH}")
endif()

include("${OSTREV_EMSCRIPTEN}/cmake/Modules/Platform/Emscripten.cmake")
