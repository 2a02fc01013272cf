@echo off
rem Lance Ostrev dans cette console, réglée sur la page de codes du jeu.
rem
rem Le jeu écrit ses lettres accentuées en Windows-1252 ; une console de Windows est d'office en
rem page 850 ou 437, où ces octets sont d'autres signes. Ce que répond chcp ne doit jamais se
rem mêler à l'écran du jeu : certaines consoles (celle de wine) refusent la page et le disent.
setlocal
chcp 1252 >nul 2>&1
"%~dp0ostrev.exe" %*
set ostrev_code=%errorlevel%
rem Ouverte par un double clic, la console se fermerait aussitôt sur la dernière image du jeu.
rem L'invite va sur la sortie d'erreur : la sortie standard n'est qu'au jeu.
>&2 echo Fin du jeu. Appuyez sur une touche pour fermer cette console.
pause >nul
exit /b %ostrev_code%
