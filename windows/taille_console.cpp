// Ce que jouer.bat demande avant la partie : la console prend-elle les 160 colonnes du jeu ?
// Fait la demande de taille du jeu (la même fonction que lui), relit la fenêtre, et le dit par son
// code de sortie, sans rien écrire :
//   0  la fenêtre a au moins 160 colonnes ;
//   1  la demande est restée sans effet : la partie irait mieux dans la console classique ;
//   2  pas de console à qui demander (une sortie redirigée) : rien à rouvrir.
//
// Ce sur quoi il compte. Dans la console classique de Windows, la fenêtre qu'on relit est celle
// que voit le joueur : la relecture fait foi. Une console que Windows 11 confie à Windows Terminal
// tourne sans fenêtre à elle, sous le terminal, qui garde sa propre taille : ce qu'elle rend de sa
// fenêtre est sa mémoire à elle, qui peut dire 160 colonnes que le terminal ne montre pas. La
// relecture ne compte donc que si la fenêtre de la console est celle de la console classique (sa
// classe, « ConsoleWindowClass ») ; sous un terminal, GetConsoleWindow ne rend qu'une fenêtre de
// façade, d'une autre classe, jamais montrée, et la demande est tenue pour refusée. Au pire, une
// autre console qui aurait pris la taille rouvre une fois la partie dans la console classique.
#include <windows.h>

#include <string_view>

#include "plateforme.h"

namespace {

bool fenetre_de_la_console_classique() {
    HWND fenetre = GetConsoleWindow();
    char classe[64] = {};
    return fenetre != nullptr && GetClassNameA(fenetre, classe, sizeof classe) > 0 && std::string_view(classe) == "ConsoleWindowClass";
}

} // namespace

int main() {
    HANDLE sortie = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO etat{};
    if (sortie == INVALID_HANDLE_VALUE || sortie == nullptr || GetConsoleScreenBufferInfo(sortie, &etat) == 0) {
        return 2;
    }
    plateforme_du_systeme.regler_la_taille();
    if (GetConsoleScreenBufferInfo(sortie, &etat) == 0) {
        return 1;
    }
    const int colonnes = etat.srWindow.Right - etat.srWindow.Left + 1;
    return colonnes >= 160 && fenetre_de_la_console_classique() ? 0 : 1;
}
