# Installé comme un jeu de la console : le programme parmi les jeux, sa page de manuel en
# section 6, et un paquet Debian (cpack -G DEB).
include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/docs/ostrev.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME ostrev)
set(CPACK_PACKAGE_VENDOR "Ostrev")
set(CPACK_PACKAGE_CONTACT "Les auteurs d'Ostrev <ostrev@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "histoire dont vous êtes le héros, en français, pour la console")
set(CPACK_PACKAGE_DESCRIPTION "Vous êtes le fils du roi d'Ostrev, envoyé découvrir ce qui se cache derrière
les disparitions qui frappent le royaume. Chaque scène s'affiche en texte, souvent
avec une image en caractères ; vous répondez en tapant le numéro de votre choix.
Deux routes, une énigme de directions, un mot magique, quinze fins.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS luit)
  find_program(OSTREV_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(OSTREV_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
  endif()
endif()

include(CPack)
