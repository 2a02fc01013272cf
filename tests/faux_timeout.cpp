// Un timeout.exe de remplacement pour les tests sous wine, qui n'en a pas : il rend ce que rendrait
// celui de Windows, 0 quand l'entrée est la console, 1 quand c'est un tube ou un fichier
// (FAUX_TIMEOUT_CONSOLE vaut « oui » ou « non »), sans attendre ni rien écrire.
#include <cstdlib>
#include <string_view>

int main() {
    const char* console = std::getenv("FAUX_TIMEOUT_CONSOLE");
    return console != nullptr && std::string_view(console) == "oui" ? 0 : 1;
}
