# Les tests propres aux plateformes : le jeu sous wine, dans de vrais terminaux, et une fois installé.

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
  set_tests_properties(terminal.demande_de_taille terminal.fin_de_saisie terminal.tmux_160x80 terminal.tmux_utf8
                       PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)

  # Installé par cmake --install, puis par le paquet Debian (défait sans l'installer).
  add_test(NAME installation.jeu_et_paquet
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/installation.py --construction ${CMAKE_BINARY_DIR}
                   --cmake ${CMAKE_COMMAND} --cpack ${CMAKE_CPACK_COMMAND})
  set_tests_properties(installation.jeu_et_paquet PROPERTIES TIMEOUT 300)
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
