// Un conhost.exe de remplacement pour les tests sous wine, dont le conhost.exe refuse toute ligne
// de commande : il note celle qu'il reçoit, la lance dans la même console (sans nouvelle fenêtre,
// avec les mêmes flux) et rend son code de sortie. Lancé depuis ce qu'il a lui-même lancé (un
// jouer.bat qui se rouvrirait sans fin), il le note sans rien lancer.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// La ligne de commande sans le nom du programme, comme conhost la passe à ce qu'il lance.
std::string ligne_sans_le_programme() {
    std::string ligne = GetCommandLineA();
    std::size_t i = 0;
    if (!ligne.empty() && ligne[0] == '"') {
        i = ligne.find('"', 1);
        i = i == std::string::npos ? ligne.size() : i + 1;
    } else {
        while (i < ligne.size() && ligne[i] != ' ' && ligne[i] != '\t') {
            ++i;
        }
    }
    while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t')) {
        ++i;
    }
    return ligne.substr(i);
}

} // namespace

int main() {
    std::string commande = ligne_sans_le_programme();
    if (const char* journal = std::getenv("FAUX_CONHOST_JOURNAL")) {
        if (std::FILE* f = std::fopen(journal, "ab")) {
            std::fprintf(f, "%s\n", commande.c_str());
            std::fclose(f);
        }
    }
    if (std::getenv("FAUX_CONHOST_DEJA") != nullptr) {
        return 125;
    }
    SetEnvironmentVariableA("FAUX_CONHOST_DEJA", "1");
    STARTUPINFOA demarrage{};
    demarrage.cb = sizeof demarrage;
    PROCESS_INFORMATION processus{};
    if (CreateProcessA(nullptr, commande.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &demarrage, &processus) == 0) {
        return 127;
    }
    WaitForSingleObject(processus.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(processus.hProcess, &code);
    CloseHandle(processus.hThread);
    CloseHandle(processus.hProcess);
    return static_cast<int>(code);
}
