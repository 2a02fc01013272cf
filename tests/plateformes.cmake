# Les tests propres aux plateformes : le jeu sous wine, dans de vrais terminaux, et une fois installé.

if(WIN32)
  # Le zip à télécharger, défait dans un dossier neuf, et joué par son jouer.bat.
  add_test(NAME installation.zip_windows
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/zip_windows.py --construction ${CMAKE_BINARY_DIR}
                   --cpack ${CMAKE_CPACK_COMMAND} --version ${PROJECT_VERSION}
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
  set_tests_properties(${ostrev_tests_wine} PROPERTIES FIXTURES_REQUIRED wine)
endif()

if(NOT CMAKE_CROSSCOMPILING AND UNIX)
  # La demande de taille, sous un pseudo-terminal et hors d'un terminal.
  add_test(NAME terminal.demande_de_taille
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/terminal_pty.py
                   --jeu $<TARGET_FILE:ostrev> --montrer $<TARGET_FILE:ostrev_montrer>)
  # Dans tmux, à 160 colonnes sur 80 lignes : le jeu seul, puis « jouer » sur un terminal UTF-8.
  add_test(NAME terminal.tmux_160x80
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/terminal_tmux.py
                   --jeu $<TARGET_FILE:ostrev> --montrer $<TARGET_FILE:ostrev_montrer> --locale C)
  add_test(NAME terminal.tmux_utf8
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/terminal_tmux.py
                   --jeu $<TARGET_FILE:ostrev> --montrer $<TARGET_FILE:ostrev_montrer>
                   --commande ${PROJECT_SOURCE_DIR}/jouer --locale C.UTF-8 --utf8)
  set_tests_properties(terminal.demande_de_taille terminal.tmux_160x80 terminal.tmux_utf8
                       PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)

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
  find_program(OSTREV_CLANG_FORMAT clang-format)
  find_program(OSTREV_CLANG_TIDY clang-tidy)
  add_test(NAME entretien.mise_en_forme
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/entretien.py --racine ${PROJECT_SOURCE_DIR}
                   --clang-format $<IF:$<BOOL:${OSTREV_CLANG_FORMAT}>,${OSTREV_CLANG_FORMAT},clang-format>)
  set_tests_properties(entretien.mise_en_forme PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
  if(OSTREV_CLANG_TIDY AND CMAKE_EXPORT_COMPILE_COMMANDS)
    file(GLOB ostrev_sources_tidy CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
    add_test(NAME entretien.clang_tidy
             COMMAND ${OSTREV_CLANG_TIDY} -p ${CMAKE_BINARY_DIR} --quiet --warnings-as-errors=* ${ostrev_sources_tidy})
    set_tests_properties(entretien.clang_tidy PROPERTIES TIMEOUT 300)
  endif()
endif()
