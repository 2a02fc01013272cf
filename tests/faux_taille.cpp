// Un taille_console.exe de remplacement pour les tests sous wine, dont la console ne se règle pas
// comme celle de Windows : il rend ce que FAUX_TAILLE lui dit de rendre (« prise » 0, « refusee »
// 1, « sans_console » 2) et note chaque appel dans FAUX_TAILLE_JOURNAL, sans rien écrire d'autre.
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main() {
    if (const char* journal = std::getenv("FAUX_TAILLE_JOURNAL")) {
        if (std::FILE* f = std::fopen(journal, "ab")) {
            std::fputs("demande\n", f);
            std::fclose(f);
        }
    }
    const char* reponse = std::getenv("FAUX_TAILLE");
    const std::string_view dite = reponse != nullptr ? reponse : "";
    if (dite == "prise") {
        return 0;
    }
    return dite == "refusee" ? 1 : 2;
}
