# Les tests propres aux plateformes : le jeu sous wine, dans de vrais terminaux, et une fois installé.

if(WIN32)
  # Ce que wine n'a pas, ou pas comme Windows, pour jouer.bat : un timeout.exe qui dit si l'entrée
  # est la console, un conhost.exe qui lance la ligne qu'on lui donne, un taille_console.exe qui
  # dit ce que la console a fait de la demande de 160 colonnes.
  foreach(faux conhost timeout taille)
    add_executable(ostrev_faux_${faux} faux_${faux}.cpp)
    target_compile_options(ostrev_faux_${faux} PRIVATE ${OSTREV_AVERTISSEMENTS})
    if(MINGW)
      target_link_options(ostrev_faux_${faux} PRIVATE -static)
    endif()
  endforeach()
  # Le zip à télécharger, défait dans un dossier neuf, et joué par son jouer.bat, dans une console
  # qui prend les 160 colonnes puis dans une qui les refuse.
  add_test(NAME installation.zip_windows
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/zip_windows.py --construction ${CMAKE_BINARY_DIR}
                   --cpack ${CMAKE_CPACK_COMMAND} --version ${PROJECT_VERSION}
                   --faux-conhost $<TARGET_FILE:ostrev_faux_conhost> --faux-timeout $<TARGET_FILE:ostrev_faux_timeout>
                   --faux-taille $<TARGET_FILE:ostrev_faux_taille>
                   ${CMAKE_CURRENT_SOURCE_DIR}/parcours/fin08_victoire_prison.entree
                   ${CMAKE_CURRENT_SOURCE_DIR}/parcours/fin14_victoire_seconde_route.entree)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set_property(TEST installation.zip_windows PROPERTY ENVIRONMENT "OSTREV_EMULATEUR=${OSTREV_EMULATEUR}")
  endif()
  set_tests_properties(installation.zip_windows PROPERTIES TIMEOUT 300)
endif()

if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
  # Au premier lancement, wine crée son préfixe et le dit sur la sortie d'erreur. On le crée une
  # fois, avant tout autre test, pour que chaque parcours trouve un wine prêt et silencieux.
  add_test(NAME wine.prefixe COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
  set_tests_properties(wine.prefixe PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
  get_property(ostrev_tests_wine DIRECTORY PROPERTY TESTS)
  list(REMOVE_ITEM ostrev_tests_wine wine.prefixe)
  # Ajouté à ce que chaque test demande déjà (les sondes attendent aussi les morceaux du modèle).
  foreach(test_wine ${ostrev_tests_wine})
    set_property(TEST ${test_wine} APPEND PROPERTY FIXTURES_REQUIRED wine)
  endforeach()
endif()

if(NOT CMAKE_CROSSCOMPILING AND UNIX)
  # La demande de taille, sous un pseudo-terminal et hors d'un terminal.
  add_test(NAME terminal.demande_de_taille
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/terminal_pty.py
                   --jeu $<TARGET_FILE:ostrev> --montrer $<TARGET_FILE:ostrev_montrer>)
  # Une réponse close par Ctrl+D, puis un second Ctrl+D : la scène suivante, puis l'arrêt.
  add_test(NAME terminal.fin_de_saisie
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/terminal_fin_de_saisie.py
                   --jeu $<TARGET_FILE:ostrev>)
  # Dans tmux, à 160 colonnes sur 80 lignes : le jeu seul, puis « jouer » sur un terminal UTF-8.
  add_test(NAME terminal.tmux_160x80
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/terminal_tmux.py
                   --jeu $<TARGET_FILE:ostrev> --montrer $<TARGET_FILE:ostrev_montrer> --locale C)
  add_test(NAME terminal.tmux_utf8
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/terminal_tmux.py
                   --jeu $<TARGET_FILE:ostrev> --montrer $<TARGET_FILE:ostrev_montrer>
                   --commande ${PROJECT_SOURCE_DIR}/jouer --locale C.UTF-8 --utf8)
  # Dans tmux à 80 colonnes sur 24 lignes, où le terminal ne s'agrandit pas : l'avis de « jouer »,
  # puis le jeu tel quel ; une fois en UTF-8 par luit, une fois en ASCII, tout tapé d'avance.
  add_test(NAME terminal.tmux_80x24_avis
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/terminal_tmux.py
                   --jeu $<TARGET_FILE:ostrev> --montrer $<TARGET_FILE:ostrev_montrer>
                   --commande ${PROJECT_SOURCE_DIR}/jouer --locale C.UTF-8 --utf8 --colonnes 80 --lignes 24 --avis)
  add_test(NAME terminal.tmux_80x24_tape_d_avance
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/terminal_tmux.py
                   --jeu $<TARGET_FILE:ostrev> --montrer $<TARGET_FILE:ostrev_montrer>
                   --commande ${PROJECT_SOURCE_DIR}/jouer --locale C --colonnes 80 --lignes 24 --avis --d-avance)
  # « jouer » sous un pseudo-terminal de chaque taille, et hors d'un terminal : l'avis seulement
  # quand il le faut, et sinon les octets du jeu, sans attente.
  add_test(NAME terminal.jouer_avis_et_tubes
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/porte_jouer.py
                   --jouer ${PROJECT_SOURCE_DIR}/jouer --jeu $<TARGET_FILE:ostrev>)
  set_tests_properties(terminal.demande_de_taille terminal.fin_de_saisie terminal.tmux_160x80 terminal.tmux_utf8
                       terminal.tmux_80x24_avis terminal.tmux_80x24_tape_d_avance terminal.jouer_avis_et_tubes
                       PROPERTIES TIMEOUT 120)
  # « jouer » devant un CMake qui dit être 3.22 et refuse les préréglages : le jeu construit quand
  # même, dans une copie des sources, avec les options du préréglage « jeu ».
  add_test(NAME jouer.cmake_ancien
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/jouer_cmake_ancien.py --racine ${PROJECT_SOURCE_DIR}
                   --cmake ${CMAKE_COMMAND} ${CMAKE_CURRENT_SOURCE_DIR}/parcours/fin08_victoire_prison.entree)
  set_tests_properties(jouer.cmake_ancien PROPERTIES TIMEOUT 300)

  # Installé par cmake --install, puis par le paquet Debian (défait sans l'installer).
  add_test(NAME installation.jeu_et_paquet
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/installation.py --construction ${CMAKE_BINARY_DIR}
                   --cmake ${CMAKE_COMMAND} --cpack ${CMAKE_CPACK_COMMAND})
  # lintian sur le paquet Debian : ni erreur ni avertissement. Sans lintian, le test échoue et le dit.
  find_program(OSTREV_LINTIAN lintian)
  add_test(NAME installation.lintian
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/installation.py --construction ${CMAKE_BINARY_DIR}
                   --cpack ${CMAKE_CPACK_COMMAND} --lintian $<IF:$<BOOL:${OSTREV_LINTIAN}>,${OSTREV_LINTIAN},lintian>)
  # Chacun fait son paquet dans son dossier, mais CPack reconstruit d'abord ce qui doit l'être dans
  # ce même dossier de construction : l'un après l'autre.
  set_tests_properties(installation.jeu_et_paquet installation.lintian PROPERTIES TIMEOUT 300
                       RESOURCE_LOCK ostrev_cpack)
endif()

if(NOT CMAKE_CROSSCOMPILING)
  # Les habitudes de la maison : .editorconfig et .clang-format sur tout l'arbre, clang-tidy muet sur src/.
  # Un outil qui manque fait échouer son test en le disant, au lieu de le sauter sans un mot.
  find_program(OSTREV_CLANG_FORMAT clang-format)
  find_program(OSTREV_CLANG_TIDY clang-tidy)
  add_test(NAME entretien.mise_en_forme
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/entretien.py --racine ${PROJECT_SOURCE_DIR}
                   --clang-format $<IF:$<BOOL:${OSTREV_CLANG_FORMAT}>,${OSTREV_CLANG_FORMAT},clang-format>)
  # Le même arbre lu comme sur une machine sans git, puis cette lecture sur un arbre fabriqué.
  add_test(NAME entretien.mise_en_forme_sans_git
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/entretien.py --racine ${PROJECT_SOURCE_DIR}
                   --git pas-de-git
                   --clang-format $<IF:$<BOOL:${OSTREV_CLANG_FORMAT}>,${OSTREV_CLANG_FORMAT},clang-format>)
  add_test(NAME entretien.arbre_sans_git
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/entretien_sans_git.py
                   --entretien ${CMAKE_CURRENT_SOURCE_DIR}/entretien.py)
  set_tests_properties(entretien.mise_en_forme entretien.mise_en_forme_sans_git entretien.arbre_sans_git
                       PROPERTIES TIMEOUT 120)
  if(OSTREV_CLANG_TIDY)
    file(GLOB ostrev_sources_tidy CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
    # Le fichier de Windows n'a ici ni commande de compilation ni les en-têtes de Windows.
    list(FILTER ostrev_sources_tidy EXCLUDE REGEX "plateforme_windows[.]cpp$")
    add_test(NAME entretien.clang_tidy
             COMMAND ${OSTREV_CLANG_TIDY} -p ${CMAKE_BINARY_DIR} --quiet --warnings-as-errors=* ${ostrev_sources_tidy})
  else()
    add_test(NAME entretien.clang_tidy
             COMMAND Python3::Interpreter -c
                     "import sys; sys.exit('clang-tidy introuvable : src/ reste sans verification (apt-get install -y clang-tidy)')")
  endif()
  set_tests_properties(entretien.clang_tidy PROPERTIES TIMEOUT 300)
endif()
