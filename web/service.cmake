# Écrit le service worker du site (SITE/service.js) d'après son modèle (MODELE, web/site/service.js) :
# la liste des fichiers du site avec l'empreinte SHA-256 de chacun, et la version, tirée de ces
# empreintes et de celle du modèle. Un site changé d'un seul octet a donc une autre version.
#   cmake -DSITE=build-web/site -DMODELE=web/site/service.js -P web/service.cmake
if(NOT DEFINED SITE OR NOT DEFINED MODELE)
  message(FATAL_ERROR "usage : cmake -DSITE=DOSSIER -DMODELE=service.js -P service.cmake")
endif()

file(GLOB noms LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM noms service.js)
# Les copies compressées d'avance (.br, .gz) ne sont que d'autres façons d'envoyer un fichier.
list(FILTER noms EXCLUDE REGEX "\\.(br|gz)$")
list(SORT noms)
file(SHA256 ${MODELE} empreinte)
set(tout "service.js ${empreinte}\n")
set(OSTREV_FICHIERS "")
foreach(nom IN LISTS noms)
  file(SHA256 ${SITE}/${nom} empreinte)
  string(APPEND tout "${nom} ${empreinte}\n")
  string(APPEND OSTREV_FICHIERS "    \"${nom}\": \"${empreinte}\",\n")
endforeach()
string(SHA256 version "${tout}")
string(SUBSTRING ${version} 0 16 OSTREV_VERSION)
configure_file(${MODELE} ${SITE}/service.js @ONLY)
