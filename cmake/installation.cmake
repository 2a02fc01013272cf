# Installé comme un jeu de la console : le programme parmi les jeux, sa page de manuel en
# section 6, et un paquet Debian (cpack -G DEB). Pour Windows, un zip prêt à jouer (cpack -G ZIP).
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME ostrev)
set(CPACK_PACKAGE_VENDOR "Ostrev")
set(CPACK_PACKAGE_CONTACT "Les auteurs d'Ostrev <ostrev@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "histoire dont vous êtes le héros, en français, pour la console")
# Des lignes d'au plus 80 colonnes, comme le veut dpkg pour un terminal de 80 sur 25.
set(CPACK_PACKAGE_DESCRIPTION "Vous êtes le fils du roi d'Ostrev, envoyé découvrir ce qui se
cache derrière les disparitions qui frappent le royaume. Chaque scène s'affiche
en texte, souvent avec une image en caractères ; vous répondez en tapant le
numéro de votre choix. Deux routes, une énigme de directions, un mot magique,
quinze fins.")
set(CPACK_STRIP_FILES ON)

set(ostrev_fichiers ${CMAKE_BINARY_DIR}/fichiers_installes)
file(MAKE_DIRECTORY ${ostrev_fichiers})
# Les fichiers fabriqués ci-dessous suivent leurs sources : les changer refait la configuration.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/docs/ostrev.6
             ${PROJECT_SOURCE_DIR}/cmake/debian/changelog ${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in
             ${PROJECT_SOURCE_DIR}/windows/jouer.bat ${PROJECT_SOURCE_DIR}/windows/LISEZMOI.txt)

if(WIN32)
  # Tout dans un seul dossier du zip : le jeu, de quoi le lancer dans une console qui montre ses
  # accents, et deux textes tels que Windows les lit (Windows-1252, fins de ligne CRLF).
  function(ostrev_texte_windows source destination)
    file(READ ${source} texte)
    # Les seules lettres hors de l'ASCII que ces textes emploient, avec leur octet Windows-1252.
    foreach(paire à=224 â=226 ç=231 é=233 è=232 ê=234 ë=235 î=238 ï=239 ô=244 ù=249 û=251 œ=156 À=192 É=201
                  «=171 »=187)
      string(REGEX REPLACE "=.*" "" lettre "${paire}")
      string(REGEX REPLACE ".*=" "" octet "${paire}")
      string(ASCII ${octet} octet)
      string(REPLACE "${lettre}" "${octet}" texte "${texte}")
    endforeach()
    string(REPLACE "\n" "\r\n" texte "${texte}")
    file(WRITE ${destination} "${texte}")
  endfunction()
  ostrev_texte_windows(${PROJECT_SOURCE_DIR}/windows/jouer.bat ${ostrev_fichiers}/jouer.bat)
  ostrev_texte_windows(${PROJECT_SOURCE_DIR}/windows/LISEZMOI.txt ${ostrev_fichiers}/LISEZMOI.txt)
  ostrev_texte_windows(${PROJECT_SOURCE_DIR}/LICENSE ${ostrev_fichiers}/LICENSE.txt)

  install(TARGETS ostrev ostrev_taille_console RUNTIME DESTINATION .)
  install(FILES ${ostrev_fichiers}/jouer.bat ${ostrev_fichiers}/LISEZMOI.txt ${ostrev_fichiers}/LICENSE.txt
          DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ostrev-${PROJECT_VERSION}-windows)
else()
  install(TARGETS ostrev RUNTIME DESTINATION games)

  # La page de manuel et le journal des versions comprimés comme dans un paquet Debian : gzip -9,
  # sans date ni nom dans l'en-tête, pour qu'une même source donne toujours les mêmes octets.
  find_program(OSTREV_GZIP gzip)
  if(NOT OSTREV_GZIP)
    message(FATAL_ERROR "gzip introuvable : il comprime la page de manuel installée")
  endif()
  foreach(source docs/ostrev.6 cmake/debian/changelog)
    get_filename_component(nom ${source} NAME)
    execute_process(COMMAND ${OSTREV_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/${source}
                    OUTPUT_FILE ${ostrev_fichiers}/${nom}.gz RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "gzip n'a pas comprimé ${source} : ${code}")
    endif()
  endforeach()
  install(FILES ${ostrev_fichiers}/ostrev.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

  # La licence au format des fichiers copyright de Debian : chaque ligne en retrait d'un blanc,
  # une ligne vide devenant « . ».
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE OSTREV_LICENCE_DEBIAN)
  string(STRIP "${OSTREV_LICENCE_DEBIAN}" OSTREV_LICENCE_DEBIAN)
  string(REPLACE "\n\n" "\n.\n" OSTREV_LICENCE_DEBIAN "${OSTREV_LICENCE_DEBIAN}")
  string(REPLACE "\n" "\n " OSTREV_LICENCE_DEBIAN " ${OSTREV_LICENCE_DEBIAN}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${ostrev_fichiers}/copyright @ONLY)
  install(FILES ${ostrev_fichiers}/copyright ${ostrev_fichiers}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS luit)
  # Les dépendances calculées par dpkg-shlibdeps (dpkg-dev) d'après les bibliothèques du jeu, que
  # CPack reconnaît par « file » ; à défaut, une liste sans versions, que le test du paquet refuse.
  find_program(OSTREV_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(OSTREV_FILE file)
  if(OSTREV_DPKG_SHLIBDEPS AND OSTREV_FILE)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
  endif()
endif()

include(CPack)
