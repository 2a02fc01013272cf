// Les 34 scènes du jeu, route par route, chacune lue de haut en bas comme elle s'affiche.
#include "textes.h"

#include "Graphismes.h"
#include "console.h"
#include "variables.h"

namespace {

// Les pauses à l'intérieur d'une scène : la réponse va dans `continuer`, que rien n'examine.
void pause_dans_la_scene(std::string_view invite) {
    ecrire_ligne(invite);
    lire_pause(continuer);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// L'ouverture et la première route : la ville, l'auberge, Caboche, le repaire, le rempart,
// l'arrestation.
// ---------------------------------------------------------------------------------------------

void afficher_intro() {
    affiche_aventurier();
    ecrire_ligne("\t 1. Vous vous presentez aux portes de la ville.\n");
    ecrire_ligne("\t 2. Vous continuez votre chemin.\n");
}

void afficher1() {
    affiche_ville();
    ecrire_ligne("\t1. Vous reiterez votre demande et le gratifiez d'un sourire ravageur. Peut-etre n'avez-vous pas ete suffisamment poli la premier fois!\n");
    ecrire_ligne("\t2. Vous reiterez votre demande en agitant une bourse pleine d'or devant le nez de l'aubergiste.");
}

void afficher1_1() {
    ecrire_ligne("\t1. Vous donnez une chance au gamin et lui montrez une belle piece d'or pour l'inciter a parler.\n");
    ecrire_ligne("\t2. Vous chassez le gamin et decidez de vous debrouiller seul.\n");
}

void afficher1_2() {
    ecrire_ligne("\t1. Vous donnez une chance au gamin et lui montrez une belle piece d'or pour l'inciter a parler.\n");
    ecrire_ligne("\t2. Vous chassez le gamin et decidez de vous debrouiller seul.\n");
}

void afficher1_3() {
    ecrire_ligne("\t1. Vous decidez d'affronter la bande de lascars.\n");
    ecrire_ligne("\t2. Vous decidez de tenter une approche diplomatique.\n");
}

void afficher1_3_1() {}

void afficher1_3_2_partie1() {}

void afficher1_3_2_partie2() {
    ecrire_ligne("\t1. Vous restez en position.\n");
    ecrire_ligne("\t2. Vous passez a l'offensive.\n");
}

void afficher1_4() {
    ecrire_ligne("\t1. Vous decidez de resister a l'arrestation et de chercher le chef par vous-meme.\n");
    ecrire_ligne("\t2. Vous decidez de ne pas resister a l'arrestation et de rencontrer le chef de la nouvelle garde en tant que prisonnier.\n");
}

void afficher1_4_1() {}

void afficher1_4_2() {}

// ---------------------------------------------------------------------------------------------
// La seconde route : les gobelins, l'énigme des directions, le chariot, les archers,
// l'escalade de nuit.
// ---------------------------------------------------------------------------------------------

void afficher2() {
    ecrire_ligne("\n\nVous laissez la ville derriere vous et suivez la grand-route, qui semble filer vers l'ouest a travers une campagne paisible et deserte.");
    ecrire_ligne("Vous allez au pas, en ne for\xE7"
                 "ant pas l'allure de votre cheval epuise. Bientot la nuit tombe, et il vous faut trouver un endroit o\xF9"
                 " dormir en surete.");
    ecrire_ligne("Vous quittez donc la route et vous enfon\xE7"
                 "ez dans la prairie qui la borde, puis, a bonne distance, vous installez votre campement dans un petit bosquet.");
    ecrire_ligne("Vous deballez vos affaires, flattez l'encolure de votre cheval pour le rassurer et lui offrez un bol d'eau qui n'est plus de la premiere fraicheur.");
    ecrire_ligne("Puis vous vous asseyez sur votre natte et avalez les dernieres miettes de vos provisions, en regrettant de ne pas vous etre arrete en ville.");
    ecrire_ligne("Enfin vous vous allongez, pret a passer une bien rude nuit a meme le sol.");
    ecrire_ligne("Le ciel est degage, baign\xE9"
                 " par la lumiere argentee de la pleine lune, et les etoiles scintillent au-dessus des branches.");
    ecrire_ligne("Aucun bruit suspect ne vient troubler votre repos, et vous sombrez bientot dans un profond sommeil.");
    ecrire_ligne("Ce n'est qu'a l'aube que l'impensable se produit: vous avez dormi si lourdement que vous n'avez monte aucune garde.");
    ecrire_ligne("Ce sont les hennissements affoles de votre cheval qui vous tirent brutalement du sommeil.");
    ecrire_ligne("Vous bondissez sur vos pieds... et vous vous retrouvez encercle par trois gobelins, qui vous fixent de leurs petits yeux jaunes et cruels!\n");
    affiche_gobelin();
    ecrire_ligne("\t1. Vous empoignez votre epee pret a en decoudre.\n");
    ecrire_ligne("\t2. Vous prenez la fuite.\n");
}

void afficher2_1() {
    ecrire_ligne("\n\nVous brandissez fierement votre epee, bien decide a en finir avec ces monstres.");
    ecrire_ligne("L'un des gobelins se jette sur vous; vous l'esquivez d'un pas de cote et plongez votre lame dans le dos de l'assaillant, desequilibre par son elan.");
    ecrire_ligne("Les deux autres hesitent, puis leur peur se change en fureur et ils vous chargent en poussant des hurlements que vous prenez pour un cri de guerre.");
    ecrire_ligne("Commence alors un combat sans merci, dont votre vie est l'enjeu.");
    ecrire_ligne("Par chance, vos adversaires ne sont guere agiles, et l'un d'eux manie une epee bien trop lourde pour lui, sans doute volee a quelque malheureux voyageur.");
    ecrire_ligne("Vous prenez donc le dessus sans trop de peine: vous blessez grievement le premier, puis vous fendez le crane du second d'un seul coup.");
    ecrire_ligne("Vous achevez ensuite le blesse, qui tentait de s'eloigner en rampant, et fouillez les corps sans rien y trouver qui puisse vous servir.");
    ecrire_ligne("Abandonnant les cadavres aux charognards, vous rassemblez vos affaires et rejoignez votre cheval, qui s'est refugie a quelques metres de la.");
    ecrire_ligne("Il vous faut a present repartir et gagner la prochaine ville.");
    ecrire_ligne("Mais le combat et ce reveil brutal vous ont quelque peu desoriente, et vous ne savez plus tres bien de quel cote se trouve la route.");
    ecrire_ligne("Vous prenez un moment pour vous reperer et rassembler vos souvenirs de la veille.");
    ecrire_ligne("Quelle direction devez-vous prendre pour retrouver la route?\n");
    ecrire_ligne("Tapez une direction (en majuscules)");
}

void afficher2_1_sud() {
    ecrire_ligne("\n\nVous quittez le petit bosquet qui vous a abrite pour la nuit, mais vous ne trouvez devant vous que la prairie, qui s'etend a perte de vue.");
    ecrire_ligne("Vous comprenez que vous vous etes trompe de direction et rebroussez chemin jusqu'au bosquet.\n");
    ecrire_ligne("Tapez une direction ");
}

void afficher2_1_est() {
    ecrire_ligne("\n\nVous comprenez vite que cette direction vous ramene tout droit vers la ville que vous avez laissee derriere vous la veille.");
    ecrire_ligne("Peu desireux de revenir sur vos pas, vous retournez au bosquet qui vous a abrite pour la nuit et decidez de choisir une autre voie.\n");
    ecrire_ligne("Tapez une direction ");
}

void afficher2_1_ouest() {
    ecrire_ligne("\n\nVous marchez longtemps sans jamais apercevoir la route, et vous ne mesurez votre erreur qu'en arrivant a la lisiere d'une foret.");
    ecrire_ligne("Vous vous resignez a faire demi-tour et regagnez le bosquet qui vous a abrite pour la nuit.\n");
    ecrire_ligne("Tapez une direction ");
}

void afficher2_2() {
    ecrire_ligne("\n\nPris de panique, vous prenez vos jambes a votre cou, abandonnant derriere vous votre cheval et votre paquetage.");
    ecrire_ligne("Les trois gobelins se lancent aussitot a vos trousses, mais vous courez tres vite, et ils ne parviennent pas a vous rattraper.");
    ecrire_ligne("Dans un acces de rage, l'une des creatures ramasse une grosse pierre et vous la lance avec une force prodigieuse.");
    ecrire_ligne("La pierre vous frappe a l'arriere du crane, et vous vous effondrez sans meme comprendre ce qui vient de vous arriver.");
    ecrire_ligne("C'est ainsi que s'acheve votre quete.\n");
    ecrire_ligne("Victime de votre propre lachete, vous perissez sous les coups des gobelins, et jamais vous ne delivrerez votre royaume du sombre destin qui l'accable.");
}

void afficher2_3() {
    ecrire_ligne("\n\nEn quittant le petit bosquet, vous retrouvez la partie de la prairie que vous avez traversee la veille, et un peu plus loin, la route.");
    ecrire_ligne("Vous la rejoignez rapidement, heureux de pouvoir enfin reprendre votre progression.");
    ecrire_ligne("Vous trottez desormais vers la prochaine ville, qui ne peut etre que Brise-Ecume, l'une des cites les plus importantes du royaume.");
    ecrire_ligne("Vous chevauchez ainsi une journee entiere sans croiser le moindre voyageur ni le moindre marchand.");
    ecrire_ligne("Ce n'est qu'aux premieres lueurs du crepuscule que vous apercevez, droit devant vous, un nuage de fumee qui s'eleve dans les airs.");
    ecrire_ligne("Bientot se dessine la silhouette d'un chariot, tire par un attelage de quatre bovins massifs.");
    ecrire_ligne("Le chariot file a bonne allure; a son bord, vous distinguez un homme, une femme et un enfant, qui ont l'air effrayes.\n");
    ecrire_ligne("\t1. Vous decidez de tenter d'arreter le chariot pour questionner ses occupants.\n");
    ecrire_ligne("\t2. Vous decidez d'ignorer le chariot.\n");
}

void afficher2_4() {
    ecrire_ligne("Vous vous plantez au milieu de la route et levez les bras bien haut pour barrer le passage au chariot.");
    ecrire_ligne("Le conducteur tire de toutes ses forces sur les renes, et les b\x9C"
                 "ufs freinent des quatre fers dans un grand nuage de poussiere.");
    ecrire_ligne("Mais l'attelage continue sur sa lancee, et vous ne vous jetez sur le cote qu'au tout dernier moment.");
    ecrire_ligne("Le chariot s'immobilise enfin, a l'endroit meme que vous occupiez un instant plus tot.");
    ecrire_ligne("Vous vous relevez tant bien que mal et vous tournez vers le conducteur, qui gesticule sur son banc, en proie a une vive agitation.");
    ecrire_ligne("Derriere lui, une femme et un enfant vous regardent, encore sous le choc.\n");
    ecrire_ligne("\t- Vous n'etes pas blesse, au moins? vous demande l'homme d'une voix tremblante.");
    ecrire_ligne("\t- Non, je n'ai rien, repondez-vous en reprenant votre souffle.");
    ecrire_ligne("\t- Mais vous avez perdu la raison? On aurait pu vous ecraser comme un vulgaire insecte!\n");
    ecrire_ligne("L'homme s'emporte et vous couvre de reproches; vous attendez patiemment que sa colere retombe.\n");
    ecrire_ligne("\t- Je vous prie de m'excuser, je ne voulais pas vous effrayer. Voila des jours que je n'ai croise aucun voyageur, et j'aimerais avoir");
    ecrire_ligne("\tdes nouvelles de Brise-Ecume. Venez-vous de la-bas?\n");
    ecrire_ligne("A ces mots, les membres de la petite famille se raidissent d'un seul coup.");
    ecrire_ligne("La femme jette un regard inquiet par-dessus son epaule, vers la route qu'ils viennent de parcourir.");
    ecrire_ligne("Apres un long silence, l'homme reprend la parole d'une voix brisee:\n");
    ecrire_ligne("\t- Nous fuyons Brise-Ecume... Peu apres le debut des disparitions, des gens qui se font appeler la nouvelle garde ont envahi la cite.");
    ecrire_ligne("\tDepuis, ils ont emmene nos amis les uns apres les autres, et personne ne les a jamais revus.");
    ecrire_ligne("\tCet apres-midi, ils ont massacre les soldats et tous ceux qui ont tente de leur resister. Nous n'en avons rechappe que de justesse.");
    ecrire_ligne("\tCroyez-moi, faites demi-tour tant qu'il en est encore temps.\n");
    ecrire_ligne("Vous restez un moment silencieux, le temps de mesurer la gravite de ces nouvelles.");
    ecrire_ligne("Puis, resigne, vous secouez la tete.\n");
    ecrire_ligne("\t- Je dois pourtant entrer dans la cite. Cette affaire semble liee a la mission qui m'a ete confiee, et je ne peux m'y soustraire.");
    ecrire_ligne("La femme saisit le bras de son mari et le secoue avec insistance.");
    ecrire_ligne("\t- Partons, je t'en supplie, avant qu'ils ne nous rattrapent!");
    ecrire_ligne("\t- Je suis desole, jeune homme, mais nous devons repartir, dit l'homme en reprenant les renes.\n");
    ecrire_ligne("Il hesite pourtant un instant, puis se penche vers vous et ajoute a voix basse:");
    ecrire_ligne("\t- Si vous tenez tant que ca a entrer dans la cite, vous devriez faire attention... De nuit, par le rempart Est,");
    ecrire_ligne("\tvous pourriez entrer sans vous faire voir: un pan du mur n'a jamais ete restaure, et ses pierres disjointes offrent des prises grossieres");
    ecrire_ligne("\tqu'un homme agile saurait escalader. Adieu, et bonne chance\xA0"
                 "!\n");
    ecrire_ligne("Sans vous laisser le temps de repondre, il relance ses b\x9C"
                 "ufs d'un claquement de fouet.");
    ecrire_ligne("Le chariot s'eloigne rapidement et disparait bientot a l'horizon, dans un nuage de poussiere.\n");
    ecrire_ligne("\t1. Vous ignorez l'avertissement de l'homme a la charrette et decidez de vous rendre immediatement dans Brise-Ecume.\n");
    ecrire_ligne("\t2. Vous decidez de prendre en compte l'avertissement du conducteur de la charrette et attendez la nuit.\n");
}

void afficher2_5() {
    ecrire_ligne("Vous parcourez les derniers metres qui vous separent encore des portes de la ville.");
    ecrire_ligne("Au-dessus de vous, sur les remparts, quatre archers se tiennent en position de tir, aux aguets.");
    ecrire_ligne("Ils ont l'air furieux, le regard rive sur l'horizon, et vous n'avez pas le temps de faire le lien entre ces soldats et le chariot croise plus tot.");
    ecrire_ligne("L'un d'eux vous prend pour cible, aussitot imite par les autres: une volee de fleches s'abat sur vous, et vous tombez, le corps crible de traits mortels.\n");
    ecrire_ligne("Ainsi s'acheve votre quete.\n");
}

void afficher2_6() {
    affiche_nuit();
    ecrire_ligne("A la tombee de la nuit, vous attachez votre cheval a un arbre, a quelque distance de la ville, et partez examiner le rempart Est.");
    ecrire_ligne("Vous trouvez sans peine les prises grossieres dont vous a parle le conducteur du chariot, dans le pan de mur qui n'a jamais ete restaure.");
    ecrire_ligne("C'est de la que vous entamez votre escalade, une prise apres l'autre.");
    ecrire_ligne("Vous atteignez le sommet sans encombre et vous laissez glisser de l'autre cote des remparts.");
    ecrire_ligne("Il etait temps: une patrouille vient tout juste d'apparaitre a l'angle du mur.");
    ecrire_ligne("Sans vous attarder, vous vous engagez dans la premiere rue venue, et decouvrez avec effroi quelques cadavres etendus sur les paves, laisses la sans sepulture.");
    ecrire_ligne("Un silence de mort regne sur la cite, et les rues sont desertes.");
    ecrire_ligne("Dissimule dans l'obscurite, et ne sachant trop quel chemin prendre, vous errez au hasard jusqu'a deboucher sur la place principale.");
    ecrire_ligne("La, vous apercevez quatre hommes vetus d'epaisses robes, le visage cache sous leur capuche, qui marchent en une lente procession vers un temple.");
    ecrire_ligne("Ils escortent un cinquieme personnage a l'allure etrange, tout de noir vetu, qui porte un casque effrayant en forme de creature demoniaque.");
    ecrire_ligne("L'etre semble flotter dans les airs et degage une aura si puissante que vous la ressentez jusqu'ici, malgre la distance.");
    ecrire_ligne("Captive par ce spectacle, vous ne voyez pas l'ombre qui se glisse derriere vous.\n");
    ecrire_ligne("Vous recevez un violent coup sur la tete et tombez instantanement dans les pommes.\n");
}

// ---------------------------------------------------------------------------------------------
// Le temple, la prison et le miroir : les deux chemins vers le miroir, les morts et la victoire.
// ---------------------------------------------------------------------------------------------

void afficher1_3_3() {
    affiche_temple();
    saut_de_ligne();
    ecrire_ligne("\t1. Vous decidez de mettre tous les moyens en oeuvre pour vous insinuer parmi ces etranges hommes et penetrer en douce dans le temple.\n");
    ecrire_ligne("\t2. Vous foncez vers l'entree du temple afin de forcer le passage.\n");
}

void afficher1_3_4() {}

void afficher1_3_5() {
    ecrire_ligne("\t1. Vous decidez d'affronter le demon et ses deux sbires a la force de votre epee.\n");
    ecrire_ligne("\t2. Vous decidez de tenter d'activer le miroir magique.\n");
}

void afficher1_3_6() {}

void afficher1_3_7() {}

void afficher1_3_8() {}

void afficher3() {
    affiche_prison();
    pause_dans_la_scene("Tapez 1 pour continuer");
    pause_dans_la_scene("Tapez 1 pour continuer.");
    affiche_monstre();
    ecrire_ligne("\t1. Vous tentez d'affronter directement le demon et les quatre sbires avec le poignard.\n");
    ecrire_ligne("\t2. Vous tentez votre chance avec le miroir.\n");
}

void afficher3_1() {}

void afficher3_2() {}

void afficher4() {
    ecrire_ligne("\nSi vous connaissez le mot magique pour activer le portail entrez le ici (en majuscules):\t\n");
}

void afficher4_2() {}

void afficher4_1() {
    affiche_korvan();
    pause_dans_la_scene("Tapez 1 pour continuer");
    affiche_gagne();
    affiche_chateau();
}

void afficher4_1_sans_phrase() {
    affiche_korvan();
    pause_dans_la_scene("Tapez 1 pour continuer.");
    affiche_gagne();
    affiche_chateau();
}
