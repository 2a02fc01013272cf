@echo off
rem Lance Ostrev dans cette console, réglée sur la page de codes du jeu.
rem
rem Le jeu écrit ses lettres accentuées en Windows-1252 ; une console de Windows est d'office en
rem page 850 ou 437, où ces octets sont d'autres signes. Ce que répond chcp ne doit jamais se
rem mêler à l'écran du jeu : certaines consoles (celle de wine) refusent la page et le disent.
rem La page est réglée avant tout avis : cmd lit ce fichier dans la page de la console.
setlocal
chcp 1252 >nul 2>&1

rem Le jeu demande 160 colonnes à sa console ; Windows Terminal, où Windows 11 ouvre d'office
rem jouer.bat, garde sa taille, et WT_SESSION n'y est pas toujours défini (pas quand Windows lui
rem confie une console ouverte par un double clic). C'est donc la console qui le dit :
rem taille_console.exe fait la demande du jeu et rend 1 quand elle reste sans effet (il ne croit
rem la taille qu'il relit que dans la fenêtre de la console classique : sous Windows Terminal, la
rem console peut dire 160 colonnes que le terminal ne montre pas). La partie se
rem rouvre alors, une seule fois, dans la console classique de Windows (conhost.exe), qui prend
rem les 160 colonnes. Jamais quand l'entrée n'est pas la console (un tube, un fichier) : timeout
rem le refuse, et la partie se joue ici, telle quelle. OSTREV_CONHOST désigne un autre
rem conhost.exe (pour les tests).
if defined OSTREV_ROUVERT goto jouer
rem (if errorlevel plutôt que || : le cmd de wine suit || même après un succès.)
timeout /t 0 >nul 2>&1
if errorlevel 1 goto jouer
rem (Ce que cmd dirait d'un taille_console.exe absent ne se mêle pas à l'écran : il joue ici.)
"%~dp0taille_console.exe" 2>nul
if not errorlevel 1 goto jouer
if errorlevel 2 goto jouer
if not defined OSTREV_CONHOST set "OSTREV_CONHOST=%SystemRoot%\System32\conhost.exe"
if not exist "%OSTREV_CONHOST%" goto avis
>&2 echo Ostrev s'ouvre dans une autre fenêtre, la console classique de Windows, qui lui donne
>&2 echo ses 160 colonnes. Cette fenêtre-ci se fermera avec elle.
rem La console rouverte joue au lieu de se rouvrir encore, même si elle aussi reste plus étroite.
set OSTREV_ROUVERT=1
"%OSTREV_CONHOST%" cmd.exe /d /c ""%~f0" %*"
exit /b %errorlevel%

:avis
rem Les avis vont sur la sortie d'erreur : la sortie standard n'est qu'au jeu.
>&2 echo Ostrev se joue sur 160 colonnes et 80 lignes. Cette console, comme Windows Terminal,
>&2 echo garde sa taille quand le jeu les demande : les bannières et les images y seraient
>&2 echo coupées, et des mots tronqués en fin de ligne.
>&2 echo.
>&2 echo Pour lui donner la place, agrandissez la fenêtre, ou réduisez la taille de la police
>&2 echo (Ctrl et -), jusqu'à 160 colonnes au moins. Ou bien, dans les paramètres de Windows
>&2 echo Terminal, choisissez « Hôte de la console Windows » comme application de terminal par
>&2 echo défaut : jouer.bat s'ouvrira ensuite dans la console classique, à la bonne taille.
>&2 echo Moins de 80 lignes ne gêne pas : il suffit de remonter pour relire.
>&2 echo.
>&2 echo Appuyez sur une touche pour commencer, à cette taille ou après avoir agrandi.
pause >nul

:jouer
"%~dp0ostrev.exe" %*
set ostrev_code=%errorlevel%
rem Ouverte par un double clic, la console se fermerait aussitôt sur la dernière image du jeu.
rem L'invite va sur la sortie d'erreur : la sortie standard n'est qu'au jeu.
>&2 echo Fin du jeu. Appuyez sur une touche pour fermer cette console.
pause >nul
exit /b %ostrev_code%
