// Les treize images : chaque ligne porte sa propre marge, rien n'est centré à l'exécution ; chacune
// dit à la console où elle commence et où elle finit, pour les portes qui les montrent autrement.
#include "Graphismes.h"

#include "console.h"

// ---------------------------------------------------------------------------------------------
// Les trois mots en grandes lettres : le titre, le mot magique, la victoire.
// ---------------------------------------------------------------------------------------------

void affiche_ostrev() {
    // The mark records only the current size of the pending buffer, so it must come before the
    // first character of the picture. Nothing between the two marks may read an answer or call
    // vider_sortie: emptying the buffer would leave the end offset counted from a different start
    // than this one.
    debut_image("ostrev");
    // Le nom du royaume sur un champ de deux-points, puis l'ornement ; la dernière rangée de
    // deux-points finit par un saut de ligne qui laisse une ligne vide avant l'ornement.
    static const char* const lignes[] = {
        ":::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::",
        ":::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::",
        "::::::::::::::::::::::::::::::::::::::::::'#######:::'########::'##########:'########:::'#########:'##:::::'##:::::::::::::::::::::::::::::::::::::::::::::::::",
        ":::::::::::::::::::::::::::::::::::::::::'##....'##:'##.......:::...'##....: ##....'##:: ##.......: ##::::: ##:::::::::::::::::::::::::::::::::::::::::::::::::",
        "::::::::::::::::::::::::::::::::::::::::: ##:::: ##::'#######::::::: ##::::: ##:::: ##:: #######::::'##:::'##.:::::::::::::::::::::::::::::::::::::::::::::::::",
        "::::::::::::::::::::::::::::::::::::::::: ##:::: ##:::.....'##:::::: ##::::: ########.:: ##.....:::::'##:'##.::::::::::::::::::::::::::::::::::::::::::::::::::",
        "::::::::::::::::::::::::::::::::::::::::: ##:::: ##:::::::: ##:::::: ##::::: ##...'##::: ##:::::::::::'####.:::::::::::::::::::::::::::::::::::::::::::::::::::",
        "::::::::::::::::::::::::::::::::::::::::::'#######.:'########.:::::: ##::::: ##::::'##:: #########:::::'##.::::::::::::::::::::::::::::::::::::::::::::::::::::",
        ":::::::::::::::::::::::::::::::::::::::::::.......:::........::::::::..::::::..:::::..:::.........::::::..:::::::::::::::::::::::::::::::::::::::::::::::::::::",
        ":::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::\n",
        R"(           ________________ |\       ................................................................................       /| ________________)",
        "          <________________< *|===|O..................................................................................O|===|* >________________>",
        R"(                            |/                                                                                              \|)",
    };
    // Each entry becomes a string_view whose length is found by looking for the final zero byte,
    // so a row may hold any character except a zero. ecrire_ligne adds the line end itself, which
    // is why the rows carry none unless they want a blank line after them.
    for (const char* ligne : lignes) {
        ecrire_ligne(ligne);
    }
    // ecrire_ligne adds its own line end to the one passed in, so this call writes two. The
    // ornament has already closed its line, which leaves two blank lines below it.
    ecrire_ligne("\n");
    // The closing mark comes after the blank lines, so they belong to the picture. The name must
    // be the same as in debut_image, since the platform receives the two marks in separate calls.
    fin_image("ostrev");
}

// The word is written as two line ends, seven rows, then two line ends. Called at the start of a
// line, it therefore takes 11 lines of the screen: 2 blank, 7 of letters and 2 blank.
void affiche_korvan() {
    debut_image("korvan");
    // Chaque rangée fait ses 120 colonnes : le montant droit du N touche la dernière.
    static const char* const lignes[] = {
        "                                            `..      `.    `......    `.........   `..     `..    `......    `..     `..",
        "                                            `..    `.    `..     `..  `..     `..  `..     `..  `..     `..  `..`.   `..",
        "                                            `..  `.      `..     `..  `..     `..   `.     `.   `..     `..  `.. `.  `..",
        "                                            `..`.        `..     `..  `.........     `.   `.    `..........  `..  `. `..",
        "                                            `..  `.      `..     `..  `..  `.         `. `.     `..     `..  `..   `.`..",
        "                                            `..    `.    `..     `..  `..    `.        `.`.     `..     `..  `..     `..",
        "                                            `..      `.    `......    `..      `.       `.      `..     `..  `..     `..",
    };
    // These two line ends give two blank lines only if the text before has closed its own line.
    // After text left open by ecrire, the first one would merely close that line and a single
    // blank line would remain.
    ecrire_ligne("\n");
    for (const char* ligne : lignes) {
        ecrire_ligne(ligne);
    }
    // Same spacing below as above the word, still inside the marks: text written next starts in
    // column 0 after two blank lines.
    ecrire_ligne("\n");
    fin_image("korvan");
}

// The strokes are built from slashes and stars, and the slashes also form the shadow, down to a
// last row made of them alone. Inside string literals the pairs that would open a comment are
// plain text, but the same rows pasted outside quotes would no longer compile as drawn. Rows stop
// at their last visible character, so their lengths differ.
void affiche_gagne() {
    debut_image("gagne");
    // clang-format off
    static const char* const lignes[] = {
        "                     /*********  /********   /********* /***     /** /**********",
        "                    /**//////** /**//////** /**//////** /****    /** /**////////",
        "                    /**      // /**     /** /**      // /**/**   /** /**",
        "                    /**  /***** /********** /**  /***** /** /**  /** /********",
        "                    /**   ///** /**//////** /**   ///** /**  /** /** /**//////",
        "                    /**     /** /**     /** /**     /** /**   /**/** /**",
        "                     /********/ /**     /**  /********/ /**    /**** /**********",
        "                      ////////   //      //   ////////   //     ////  //////////",
    };
    // clang-format on
    ecrire_ligne("\n");
    // The loop only appends to the console buffer; ecrire_ligne does not send anything, whatever
    // the size reached. The word therefore stays whole in the buffer until a later read or
    // vider_sortie.
    for (const char* ligne : lignes) {
        ecrire_ligne(ligne);
    }
    ecrire_ligne("\n");
    fin_image("gagne");
}

// ---------------------------------------------------------------------------------------------
// Les dix dessins : les deux morts, puis dans l'ordre de l'histoire.
// ---------------------------------------------------------------------------------------------

// La faux plantée à gauche de la stèle ; le sol, tout en « ^ », est la ligne la plus large.
void affiche_mort() {
    // main.cpp stores this function as a Scene in its table of endings and calls it after the text
    // of the chosen ending. It must therefore keep taking no argument and returning nothing. Ten
    // of the fifteen endings use it, for example the first one, combat_repaire.
    debut_image("mort");
    ecrire_ligne("\n");
    // The bar that closes this row begins the long handle, which keeps the same column down to the
    // row above the ground. Whatever is added to the left of it must be taken from the margin.
    ecrire_ligne("                                            __,,..--~~~'''|");
    ecrire_ligne("                                   _,.-~''``              |");
    ecrire_ligne("                              _,-'`        __,,..---~~''''|");
    ecrire_ligne("                           ,-'      _,.-~'`               |         _|_");
    ecrire_ligne("                        ,-'     _,-'`                     |     _.-~~|~~-._");
    // A raw literal is needed because the row ends with a backslash, which in an ordinary literal
    // would escape the closing quote. The parentheses next to the quotes are delimiters and are
    // not drawn.
    ecrire_ligne(R"(                       <__,,-''`                          |    /           \)");
    ecrire_ligne("                                                          |   |             |");
    // The letters and their gaps fill 13 columns (2+1+3+1+3+1+2), the same as the empty rows of
    // the stone. Another inscription must keep that total or the right edge will shift.
    ecrire_ligne("                                                          |   |  R   I   P  |");
    // The small grip sticks out one column to the left, so this margin is one space shorter than
    // its neighbours and the handle does not move.
    ecrire_ligne("                                                         -|   |             |");
    ecrire_ligne("                                                          |   |             |");
    ecrire_ligne("                                                          |   |             |");
    ecrire_ligne("                                                          |   |             |");
    ecrire_ligne("                                                          |   |             |");
    ecrire_ligne("                                                          |  ,|_____________|,");
    ecrire_ligne("                       ^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^");
    // Two blank lines follow the ground. When main then asks whether to play again, its question
    // begins with a line end of its own, so three blank lines separate it from the picture.
    ecrire_ligne("\n");
    fin_image("mort");
}

// Le crâne de face : la voûte, les orbites, la cavité du nez, les dents, la mâchoire.
void affiche_mort2() {
    // In main's table this picture serves endings 11 and 13, and both of them leave without asking
    // to play again. No read follows it there, so it is the vider_sortie at the end of main that
    // sends it to the screen.
    debut_image("mort2");
    ecrire_ligne("\n");
    // The margins centre the skull by hand. This row is 11 characters after 13 spaces and the next
    // is 13 after 12: each step of the vault starts one column earlier and is two characters
    // wider, so the middle stays on column 18, counted from 0.
    ecrire_ligne("             .,oo888oo,.");
    ecrire_ligne("            .d888:88888b.");
    ecrire_ligne("           d8888:88888888b");
    ecrire_ligne("          d888888888888888b");
    ecrire_ligne("          888P'   8   `Y888");
    ecrire_ligne("          88'     8     `88");
    ecrire_ligne("          88.    d8b    .88");
    ecrire_ligne("          `8b.  d888b  .d8'");
    ecrire_ligne("           `Y8bo8P Y8od8P'");
    ecrire_ligne("            8;8;8;8;8;8;8");
    ecrire_ligne("            8o8o8o8o8o8o8");
    ecrire_ligne("            `Y888888888P'");
    // The jaw narrows by the same rule: 9 characters after 14 spaces keep the middle on column 18.
    ecrire_ligne("              `Y88888P'");
    ecrire_ligne("\n");
    fin_image("mort2");
}

// Le héros de face. Les « § » (0xA7) dessinent les tempes et la barbe : 24 en tout. Chaque
// ligne reste d'un seul tenant pour que le dessin se lise dans le code.
// clang-format off
void affiche_aventurier() {
    debut_image("aventurier");
    ecrire_ligne("\n");
    ecrire_ligne("                         vvvvvvvvvvvv");
    ecrire_ligne("                        I------------I");
    // Written as an escape, the sign is exactly one byte in the buffer, whatever the encoding of
    // the source; typed directly in a UTF-8 file it would be two. The literals are split because a
    // hexadecimal escape swallows every hexadecimal digit after it: a digit or a letter from a to
    // f placed right behind it would change the byte. The compiler joins the pieces back into one
    // string.
    ecrire_ligne("                       " "\xA7" "!  __    __  !" "\xA7");
    ecrire_ligne("                       " "\xA7" "!   o    o   !" "\xA7");
    ecrire_ligne("                       (!            !)");
    ecrire_ligne("                       (!      -     !)");
    ecrire_ligne("                        !     ___    !");
    ecrire_ligne("                         !          !");
    ecrire_ligne("                          !" "\xA7\xA7" "____" "\xA7\xA7" "!");
    // Ten signs here, after 2, 2 and 4 in the rows above and before 6 in the next, make the total
    // of 24. In the source each takes four characters, so the row looks far wider than its ten
    // printed columns.
    ecrire_ligne("                          " "\xA7\xA7\xA7\xA7\xA7\xA7\xA7\xA7\xA7\xA7");
    ecrire_ligne("                           I" "\xA7\xA7\xA7\xA7\xA7\xA7" "I");
    ecrire_ligne("                    _______I------I_______");
    ecrire_ligne("                   I     -----  -----     I");
    ecrire_ligne("                   I                      I");
    ecrire_ligne("\n");
    fin_image("aventurier");
}
// clang-format on

// Rien après la dernière ligne : la suite de la scène vient juste dessous.
void affiche_ville() {
    debut_image("ville");
    // No blank line comes first, so the text before must have closed its line; otherwise this row
    // alone would be pushed to the right and the tops of the towers would leave their walls.
    ecrire_ligne("                              ._._._.                 ._._._.");
    ecrire_ligne("                       (())   |     |                 |     |   (())");
    // The window is five characters wide, like the five spaces it replaces between the walls of a
    // tower. The battlement between the towers likewise fills the same 17 columns as the empty
    // rows below it.
    ecrire_ligne("                      (()())  |[-|-]|_._._._._._._._._|[-|-]|  (()())");
    ecrire_ligne("                     (()(())  |     |                 |     | ((())()");
    ecrire_ligne("                     ((())()) |     | ;;;  [-|-]  ::: |     | (()(()))");
    ecrire_ligne("                      (()())  |     |                 |     |  (()())");
    ecrire_ligne("                       (())   |[-|-]|                 |[-|-]|   (())");
    ecrire_ligne("                        ||    |     |     .-----.     |     |    ||");
    ecrire_ligne("                        ||    |     |    |       |    |     |    ||");
    ecrire_ligne("                        ||    |     |    |   o   |    |     |    ||");
    ecrire_ligne("                        ||    |     |    |       |    |     |    ||");
    ecrire_ligne("                        ||    |_____|____|       |____|_____|    ||");
    ecrire_ligne("                    gg^gg~gggg^^ggg~ggg^g|=======|g^gg~gggg^^ggg~ggg^ggg");
    fin_image("ville");
}

// Trois têtes identiques, de 18 colonnes, toutes les 27 colonnes.
void affiche_gobelin() {
    debut_image("gobelin");
    // A change to one head must be repeated in the two others, 27 columns further each time: the
    // left ear stands in columns 12, 39 and 66, counted from 0.
    ecrire_ligne("            ^      ^                   ^      ^                   ^      ^");
    ecrire_ligne("       .   (;,-==-,;)   .         .   (;,-==-,;)   .         .   (;,-==-,;)   .");
    ecrire_ligne("       |'. |'-.  .-'| .'|         |'. |'-.  .-'| .'|         |'. |'-.  .-'| .'|");
    ecrire_ligne("       | '-| o    o |-' |         | '-| o    o |-' |         | '-| o    o |-' |");
    ecrire_ligne("       '-._|   ||   |_.-'         '-._|   ||   |_.-'         '-._|   ||   |_.-'");
    ecrire_ligne("           |   ||   |                 |   ||   |                 |   ||   |");
    ecrire_ligne("           ;  (__)  ;                 ;  (__)  ;                 ;  (__)  ;");
    ecrire_ligne("           | ._vv_. |                 | ._vv_. |                 | ._vv_. |");
    ecrire_ligne("           ;  '--'  ;                 ;  '--'  ;                 ;  '--'  ;");
    ecrire_ligne("            '.    .'                   '.    .'                   '.    .'");
    ecrire_ligne("              '--'                       '--'                       '--'");
    // Three separate line ends give three blank lines, as the last row has already closed its own.
    // ecrire_ligne("\n") adds two at a time and could not give this odd number by itself.
    saut_de_ligne();
    saut_de_ligne();
    saut_de_ligne();
    fin_image("gobelin");
}

// La ligne blanche qui suit vient du texte même de la dernière ligne.
void affiche_nuit() {
    debut_image("nuit");
    ecrire_ligne("\n");
    ecrire_ligne("                     ^^^^^^^^^^^^^^^^^^^^^  ,-.    ^^^^^^^^^^^^^^^^^^^^");
    ecrire_ligne("                     | | | | | | | |  _.-'     `-._    | | | | | | | |");
    ecrire_ligne("                     | | | | | | | |                   | | | | | | | |");
    ecrire_ligne("                     |   |   |   |                     |   |   |   |");
    ecrire_ligne("                         |   ._____________.                   |   (");
    // From this row down, the left slope moves back one column per row, from 28 to 23, while the
    // upright stays in column 29. The gap between them grows from 0 to 5 characters, so a row
    // inserted here would break the slope.
    ecrire_ligne("                            /!`             `                       )");
    ecrire_ligne("                           / ! `             `                     (");
    ecrire_ligne("                          /  !  `     `       `                     )");
    ecrire_ligne("                         /   !   `             `       @===        (");
    ecrire_ligne("                        /    !    `       `     `    @===@===    .-=-.");
    ecrire_ligne("                       /_____!_____`_____________` @===@===@=== (_____)\n");
    fin_image("nuit");
}

// The picture is two roofs on two rows of columns, each row centred by its own margin. It starts
// directly on the current line, without a blank one, and leaves a single blank line after it.
void affiche_temple() {
    debut_image("temple");
    ecrire_ligne("                                       ^^");
    ecrire_ligne("                                  _.~~~~~~~._");
    ecrire_ligne("                              _.-~...........~-._");
    ecrire_ligne("                       __.--~~...................~~--.__");
    ecrire_ligne("             ,='~~~~---.................................---~~~~'=,");
    ecrire_ligne("                ^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^");
    ecrire_ligne("                  |    I      I      I   I      I      I    |");
    ecrire_ligne("                  |    I      I      I   I      I      I    |");
    // The underscores replace the spaces of the two rows above one for one. The gaps remain 4, 6,
    // 6, 3, 6, 6 and 4 characters, so the columns reach the floor without a break.
    ecrire_ligne("                  |____I______I______I___I______I______I____|");
    ecrire_ligne("                _.-~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~-._");
    ecrire_ligne("           _.-~~...............................................~~-._");
    ecrire_ligne("     __.--~.........................................................~--.__");
    // This row starts in column 0 and so fixes the position of the whole temple: the drawing can
    // be moved to the right by widening every margin, but not to the left.
    ecrire_ligne(",='~~~---.............................................................---~~~'=,");
    ecrire_ligne("   ^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^");
    ecrire_ligne("     |    ____    I       I    _________________    I       I    ____    |");
    ecrire_ligne("     |   |    |   I       I   |    |       |    |   I       I   |    |   |");
    ecrire_ligne("     |   |    |   I       I   |    |       |    |   I       I   |    |   |");
    ecrire_ligne("     |   |    |   I       I   |    |       |    |   I       I   |    |   |");
    ecrire_ligne("     |___|____|___I_______I___|____|_______|____|___I_______I___|____|___|");
    ecrire_ligne("   __|___________________________________________________________________|__");
    ecrire_ligne(" _|_________________________________________________________________________|_");
    // saut_de_ligne adds one line end where ecrire_ligne("\n") would add two, hence one blank
    // line.
    saut_de_ligne();
    fin_image("temple");
}

// Cinq barreaux à 7 colonnes d'écart ; les doigts couvrent le barreau qu'ils serrent.
void affiche_prison() {
    debut_image("prison");
    ecrire_ligne("\n");
    // The bars start in columns 13, 20, 27, 34 and 41, counted from 0. Each is 2 wide, which
    // leaves 5 columns between them, exactly the width of an eye.
    ecrire_ligne("             ||     ||<(.)>||<(.)>||     ||");
    ecrire_ligne("             ||    _||     ||     ||_    ||");
    // The left hand takes columns 19 to 22 and so replaces the bar in columns 20 and 21. The four
    // spaces after it lead back to the middle bar in column 27; a wider hand needs fewer spaces.
    ecrire_ligne("             ||    (__D    ||    C__)    ||");
    ecrire_ligne("             ||    (__D    ||    C__)    ||");
    ecrire_ligne("             ||    (__D    ||    C__)    ||");
    ecrire_ligne("             ||    (__D    ||    C__)    ||");
    ecrire_ligne("             ||     ||     ||     ||     ||");
    ecrire_ligne("             ||     ||     ||     ||     ||");
    ecrire_ligne("             ||     ||     ||     ||     ||");
    ecrire_ligne("             ||     ||     ||     ||     ||");
    ecrire_ligne("\n");
    fin_image("prison");
}

// Les deux lignes blanches qui suivent viennent du texte même de la dernière ligne.
void affiche_monstre() {
    debut_image("monstre");
    ecrire_ligne("\n");
    // The tips of the horns are in columns 21 and 63, at equal distance from column 42, the axis
    // of the face. The rows that follow bring both sides towards that axis.
    ecrire_ligne("                     .                                         .");
    ecrire_ligne("                     :.                                       .:");
    ecrire_ligne("                     ::.                                     .::");
    ecrire_ligne("                     `::.                                   .::'");
    ecrire_ligne("                      `:::.                               .:::'");
    ecrire_ligne("                       `::::.                           .::::'");
    ecrire_ligne("                        `:::::.      ..:::::::..      .:::::'");
    // The exclamation mark sits on the axis: 26 spaces, one edge character and 15 colons put it in
    // column 42. The next row reaches the same column with 28, 1 and 13.
    ecrire_ligne("                          `:::::::::::::::!:::::::::::::::'");
    ecrire_ligne("                            `:::::::::::::!:::::::::::::'");
    ecrire_ligne("                             :::::::'''''.!.`````:::::::");
    ecrire_ligne("                            ::::  .HHHHHH. .HHHHHH.  ::::");
    ecrire_ligne("                            ::::` HH*HHHT`:`THHH*HH `::::");
    ecrire_ligne("                            ::::. `TTTTT' : `TTTTT' .::::");
    ecrire_ligne("                             ::::.       .:.       .::::");
    ecrire_ligne("                              :::::.   .:::::.   .:::::");
    ecrire_ligne("                               ::::   `:' : `:'   ::::");
    ecrire_ligne("                               `:::.   .......   .:::'");
    ecrire_ligne("                                `::. :':':':`:`: .::'");
    ecrire_ligne("                                  `:. `:::::::' .:'");
    ecrire_ligne("                                    `::..:::..::'");
    ecrire_ligne("                                         `:'\n\n");
    fin_image("monstre");
}

// Unlike the demon, the castle has no blank line before it: the caller must already be at the
// start of a line. The right half is placed by counted spaces, so a character added on the left
// must be taken from the gap beside it.
void affiche_chateau() {
    debut_image("chateau");
    ecrire_ligne("         +   +   +                            +   +   +");
    ecrire_ligne("      +    +   +                                +   +    +");
    ecrire_ligne("         + + O + +                            + + 0 + +");
    ecrire_ligne("           + | +    +                      +    + | +");
    ecrire_ligne("         +   |   +                            +   |   +");
    ecrire_ligne("        +    |                                    |    +");
    ecrire_ligne("             |                                    |");
    ecrire_ligne("             |____                            ____|");
    ecrire_ligne("             |::::|                          |::::|");
    ecrire_ligne("             |____|                          |____|");
    ecrire_ligne("             |                                    |");
    ecrire_ligne("       ^^^ ^^^^ ^^^                          ^^^ ^^^^ ^^^");
    ecrire_ligne("    ~~~|__________|                          |__________|~~~~");
    ecrire_ligne("    ~~~| == == == |                          | == == == |~~~~");
    ecrire_ligne("    ~~~|          |^^ ^^ ^^ ^^ ^^ ^^ ^^ ^^ ^^|          |~~~~");
    ecrire_ligne("    ~~~|   |__|   |__________________________|   |__|   |~~~~");
    ecrire_ligne("    ~~~|          |== == == == == == == == ==|          |~~~~");
    ecrire_ligne("    ~~~|          |                          |          |~~~~");
    ecrire_ligne("    ~~~|   |__|   |   |__|    |__|    |__|   |   |__|   |~~~~");
    ecrire_ligne("    ~~~|          |                          |          |~~~~");
    ecrire_ligne("    ~~~|          |           |::|           |          |~~~~");
    ecrire_ligne("    ~~~|          |           |::|           |          |~~~~");
    ecrire_ligne("    ~~~|______________________|::|______________________|~~~~");
    // The path continues the gate above it, four characters under four. Three rows later it widens
    // to six, with one wave fewer on each side, so the banks keep their width.
    ecrire_ligne("    ~~~~~~~~~~~~~~~~~~~~~~~~~~++++~~~~~~~~~~~~~~~~~~~~~~~~~~~");
    ecrire_ligne("    ~~~~~~~~~~~~~~~~~~~~~~~~~~++++~~~~~~~~~~~~~~~~~~~~~~~~~~~");
    ecrire_ligne("    ~~~~~~~~~~~~~~~~~~~~~~~~~~++++~~~~~~~~~~~~~~~~~~~~~~~~~~~");
    ecrire_ligne("    ~~~~~~~~~~~~~~~~~~~~~~~~~++++++~~~~~~~~~~~~~~~~~~~~~~~~~~");
    ecrire_ligne("    ~~~~~~~~~~~~~~~~~~~~~~~~~++++++~~~~~~~~~~~~~~~~~~~~~~~~~~");
    ecrire_ligne("    ~~~~~~~~~~~~~~~~~~~~~~~~~++++++~~~~~~~~~~~~~~~~~~~~~~~~~~");
    // The last row closes its own line, so this leaves one blank line, inside the marks like the
    // spacing of the other pictures.
    saut_de_ligne();
    fin_image("chateau");
}
