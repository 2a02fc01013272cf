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
