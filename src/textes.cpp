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
    ecrire_ligne("\nBonjour guerrier, bienvenu dans la contree Ostrev.");
    ecrire_ligne("Vous etes Aymeric, fils du roi Thibault, souverain d'Ostrev.");
    affiche_aventurier();
    ecrire_ligne("Votre pere vous a charge de decouvrir quel mal terrorise depuis quelque temps le peuple de ses vastes terres.");
    ecrire_ligne("Dans les villes et les villages du royaume, des gens disparaissent sans laisser de trace, et nul ne comprend pourquoi.");
    ecrire_ligne("Voila des jours que vous chevauchez pour atteindre les premieres villes de la province.");
    ecrire_ligne("Au sortir d'une foret de plus, vous apercevez enfin les toits d'une cite.\n");
    ecrire_ligne("\t 1. Vous vous presentez aux portes de la ville.\n");
    ecrire_ligne("\t 2. Vous continuez votre chemin.\n");
}

void afficher1() {
    affiche_ville();
    ecrire_ligne("\n\nVous voici enfin dans la ville. Affame, courbatu et a bout de forces, vous ne tardez pas a reperer une taverne sur la place.");
    ecrire_ligne("Vous attachez votre cheval pres de la porte de l'auberge et vous entrez.");
    ecrire_ligne("Un aubergiste a la mine hagarde vous accueille. Vous lui demandez une chambre pour la nuit,");
    ecrire_ligne("mais l'homme semble ne pas vous entendre et continue d'essuyer ses chopes comme si vous n'existiez pas.\n");
    ecrire_ligne("\t1. Vous reiterez votre demande et le gratifiez d'un sourire ravageur. Peut-etre n'avez-vous pas ete suffisamment poli la premier fois!\n");
    ecrire_ligne("\t2. Vous reiterez votre demande en agitant une bourse pleine d'or devant le nez de l'aubergiste.");
}

namespace {

// La rencontre de Caboche, qui clot les deux issues de l'auberge : seule sa premiere amorce
// change d'une issue a l'autre, et chaque scene la donne.
void rencontre_gamin(std::string_view premiere_amorce) {
    ecrire(premiere_amorce);
    ecrire_ligne("- Eh, toi! T'es qui, toi?");
    ecrire("Sans relever les manieres grossieres du gamin, votre seul interlocuteur depuis votre arrivee, vous repondez avec dignite :\n\t");
    ecrire_ligne("- Je suis Aymeric, fils du roi Thibault, souverain d'Ostrev. Et toi, mon garcon, veux-tu bien me dire ton nom a ton tour?");
    ecrire("Le gamin eclate de rire :\n\t");
    ecrire("- Et moi, j'suis la reine des fees! Tu crois que j'vais avaler ca? T'as plutot l'air d'un mendiant,\n\t");
    ecrire_ligne("avec ta barbe de dix jours et ton pantalon crasseux!");
    ecrire_ligne("\nRavalant votre fureur, vous devez bien admettre qu'apres tant de kilometres a cheval,");
    ecrire_ligne("vous avez l'air nettement moins princier que le jour ou vous avez quitte le palais, il y a de cela bien des jours.");
    ecrire("Alors que vous faites faire demi-tour a votre cheval pour repartir, le gamin ajoute :\n\t");
    ecrire("- Allez, sans rancune, m'sieur! J'veux bien te refiler un tuyau si tu me dis ce que t'es venu chercher dans ce trou a rats.\n\t");
    ecrire_ligne("Mais bien sur, tout a un prix...\n");
    ecrire_ligne("Hesitant, vous considerez une nouvelle fois le garcon. Sera-t-il d'une aide acceptable?\n");
}

} // namespace

void afficher1_1() {
    ecrire_ligne("\n\nVotre charme n'a pas le moindre effet.");
    ecrire_ligne("A bout de patience, l'aubergiste fait signe a deux gaillards aux epaules de taureau, qui vous soulevent de terre");
    ecrire_ligne("et vous portent hors de la taverne comme un vulgaire sac de grain.");
    ecrire_ligne("Trop honteux pour protester, vous errez a travers la ville en quete de nouvelles des disparitions,");
    ecrire_ligne("mais aussi d'un lit et d'un repas chaud.");
    ecrire_ligne("Les rares passants que vous croisez refusent de vous parler, et certains semblent meme effrayes a votre vue.");
    ecrire_ligne("Au bord du desespoir, vous arrivez sans vous en rendre compte dans les bas quartiers de la ville.");
    rencontre_gamin("La, un petit gamin aux cheveux bruns vous accoste :\n\t");
    ecrire_ligne("\t1. Vous donnez une chance au gamin et lui montrez une belle piece d'or pour l'inciter a parler.\n");
    ecrire_ligne("\t2. Vous chassez le gamin et decidez de vous debrouiller seul.\n");
}

void afficher1_2() {
    ecrire_ligne("\n\nLe visage de l'aubergiste s'illumine aussitot.");
    ecrire_ligne("Il empoche prestement trois pieces d'or, vous tend la clef d'une chambre et vous installe dans la salle commune.");
    ecrire_ligne("Les prix sont scandaleux! Si le service n'est pas a la hauteur, vous vous promettez bien de faire savoir a votre pere");
    ecrire_ligne("quels abus l'on commet sur ses terres.");
    ecrire_ligne("Une servante vous apporte bientot des pommes de terre au lard fume et une chope de biere mousseuse.");
    ecrire_ligne("Tout en mangeant, vous remarquez qu'aucun autre client n'occupe la salle,");
    ecrire_ligne("et que m\xEA"
                 "me l'aubergiste a disparu de derriere son comptoir.\n");
    ecrire_ligne("Vous dormez quelques heures dans une chambre spartiate, au lit fort heureusement confortable.");
    ecrire_ligne("Au matin, vous vous reveillez frais et dispos, mais la salle commune est deserte et personne ne repond a vos appels.");
    ecrire_ligne("Vous sortez et errez longtemps dans les rues, entre des fa\xE7"
                 "ades aux volets clos.");
    ecrire_ligne("Vous n'avez aper\xE7"
                 "u aucun garde de toute la matinee.");
    ecrire_ligne("Les rares habitants que vous croisez vous devisagent avec effroi,");
    ecrire_ligne("puis s'enfuient a toutes jambes des que vous faites mine de les approcher.");
    ecrire_ligne("Vos pas vous menent toujours plus loin, par des ruelles de plus en plus sordides,");
    ecrire_ligne("et vous finissez par atteindre les taudis de la ville.");
    rencontre_gamin("La, contre toute attente, un petit gamin aux cheveux bruns vous accoste\xA0"
                    ":\n\t");
    ecrire_ligne("\t1. Vous donnez une chance au gamin et lui montrez une belle piece d'or pour l'inciter a parler.\n");
    ecrire_ligne("\t2. Vous chassez le gamin et decidez de vous debrouiller seul.\n");
}

void afficher1_3() {
    ecrire_ligne("\n\nRavi de l'affaire, le gamin vous adresse un large sourire edente et s'incline maladroitement.\n");
    ecrire_ligne("\t- Moi, c'est Caboche, pour vous servir! On m'appelle comme ca parce que j'ai la meilleure caboche du quartier.");
    ecrire_ligne("\tY a pas plus malin que moi dans tout le coin, foi de Caboche!");
    ecrire_ligne("Vous lui emboitez le pas a travers un dedale de ruelles, et le gamin, intarissable, vous raconte sa ville.");
    ecrire_ligne("Depuis quelque temps, les habitants desertent la cite par familles entieres, en emportant ce qu'ils peuvent.");
    ecrire_ligne("Les echoppes sont abandonnees, et les marchands evitent desormais les routes de la region.");
    ecrire_ligne("Il faut dire que de nombreux gobelins se sont installes dans les forets et les prairies alentour,");
    ecrire_ligne("ou ils guettent les voyageurs pour les detrousser.");
    ecrire_ligne("Mais le pire, ce sont les enlevements.");
    ecrire_ligne("Depuis des semaines, la ville est frappee par de mysterieuses disparitions,");
    ecrire_ligne("et la garde, impuissante, ne sait plus ou donner de la tete.");
    ecrire_ligne("Les gens ont peur de sortir de chez eux, et plus personne ne se risque dehors une fois la nuit tombee.\n");
    ecrire_ligne("\t- Faut voir comment ca se passe, ajoute Caboche en baissant la voix.");
    ecrire_ligne("\tLes gens voient une ombre, et hop! Ils disparaissent en un claquement de doigts.");
    ecrire_ligne("\tPersonne sait ou ils s'en vont, et personne les revoit jamais.");
    ecrire_ligne("\tMeme le seigneur de la ville peut rien y faire.");
    ecrire_ligne("\nVous serrez les poings. Il vous faut decouvrir ou l'on emmene ces malheureux,");
    ecrire_ligne("et qui se cache derriere cette pretendue ombre.");
    ecrire_ligne("Vous vous jurez de ne pas quitter la region avant d'avoir perce ce mystere.");
    ecrire_ligne("Caboche s'engouffre bientot dans une ruelle etroite ou flotte une odeur pestilentielle.");
    ecrire_ligne("Il s'arrete devant une lourde porte de bois cloutee de fer et y frappe cinq coups.");
    ecrire_ligne("Un judas s'ouvre. Deux petits yeux soupconneux vous detaillent des pieds a la tete,");
    ecrire_ligne("puis une voix bourrue s'eleve derriere le battant.");
    ecrire_ligne("\t- Qui c'est que tu nous amenes la, Caboche?");
    ecrire_ligne("\t- Un ami! lance le gamin, qui se faufile a l'interieur des que la porte s'entrouvre.");
    ecrire_ligne("Vous le suivez dans une vaste salle enfumee, aux trois quarts vide.");
    ecrire("A votre entree, les conversations s'arretent net et ");
    ecrire_ligne("tous les regards se tournent vers vous.");
    ecrire_ligne("Au fond de la salle, accoude a un comptoir, Caboche vous observe fixement, sans plus sourire.");
    ecrire_ligne("Un homme a la stature imposante se leve alors et s'avance vers vous en faisant craquer ses doigts.");
    ecrire_ligne("Il se presente comme le proprietaire des lieux, puis vous toise d'un air goguenard.");
    ecrire_ligne("\t- Alors, l'ami, puisque Caboche dit que t'es un ami, lance-t-il d'une voix forte, de quoi as-tu besoin?");
    ecrire_ligne("La salle entiere eclate de rire. Vous comprenez, un peu tard, que le gamin vous a conduit tout droit dans un repaire de voleurs.");
    ecrire_ligne("Des hommes armes de poignards se sont leves et vous encerclent. Il n'y a aucune issue.");
    ecrire_ligne("La diplomatie semble etre la voie de la sagesse, mais votre honneur vous ordonne de ne rien ceder a ces bandits, et deja votre main se pose sur la garde de votre epee.\n");
    ecrire_ligne("Que decidez vous?\n");
    ecrire_ligne("\t1. Vous decidez d'affronter la bande de lascars.\n");
    ecrire_ligne("\t2. Vous decidez de tenter une approche diplomatique.\n");
}

void afficher1_3_1() {
    ecrire_ligne("Furieux d'etre tombe dans un tel piege, vous degainez votre epee et chargez la bande en poussant un cri de guerre.");
    ecrire_ligne("Votre lame fauche plusieurs hommes. Vous parez, esquivez, frappez encore et encore.");
    ecrire_ligne("Mais les ennemis sont trop nombreux. Une premiere blessure a l'epaule vous fait chanceler,");
    ecrire_ligne("et le cercle des brigands se referme aussitot sur vous.");
    ecrire_ligne("Sans la moindre pitie, les lames vous transpercent de toutes parts.");
    ecrire_ligne("Vos jambes se derobent, votre epee vous echappe des mains,");
    ecrire_ligne("et vous vous effondrez sur le sol crasseux du repaire.\n");
    ecrire_ligne("Ainsi s'acheve votre quete, dans une lutte, certes honorable, qui laisse votre depouille aux mains de ces charognards.");
}

void afficher1_3_2_partie1() {
    ecrire_ligne("Vous savez qu'engager le combat serait pure folie.");
    ecrire_ligne("Levant une main en signe de reddition, vous detachez de l'autre la bourse pendue a votre ceinture.\n");
    ecrire_ligne("\t- Je ne cherche pas la bagarre. Prenez cet or, et laissez-moi repartir en paix.");
    ecrire_ligne("Un bandit au crane rase eclate d'un rire gras.");
    ecrire_ligne("\t- Pourquoi se contenter de ta bourse? On aura tout le loisir de se servir sur ton cadavre!");
    ecrire_ligne("Les rires redoublent autour de vous. Vous haussez la voix pour couvrir le vacarme.");
    ecrire_ligne("\t- Dans ce cas, je vous offre bien davantage.");
    ecrire_ligne("Le silence retombe peu a peu. Tous les regards sont suspendus a vos levres.");
    ecrire_ligne("\t- Ma vie contre une partie de ma fortune. Une fortune dont aucun de vous n'oserait meme rever!\n");
    ecrire_ligne("\tElle vaut bien plus que les quelques pieces que vous trouveriez sur mon cadavre.");
    ecrire_ligne("Des murmures sceptiques parcourent l'assemblee. Pour la convaincre, vous tirez de votre pourpoint un parchemin plie avec soin,");
    ecrire_ligne("la lettre de mission que vous a remise votre pere, le roi Thibault, frappee a son pied du sceau royal.");
    ecrire_ligne("Vous la brandissez bien haut afin que chacun puisse la voir.");
    ecrire_ligne("\t- Je suis Aymeric, fils du roi Thibault. Je peux vous donner les moyens d'une vie bien meilleure que celle-ci,");
    ecrire_ligne("\tmais avant tout, je suis ici pour detruire le mal qui ronge le royaume.");
    ecrire_ligne("\tSi vous ne me laissez pas partir, il est fort probable que vous vous condamniez vous-memes.\n");
    ecrire_ligne("Un long debat agite les rangs des brigands, ponctue de grognements et de jurons.");
    ecrire_ligne("Enfin, le proprietaire des lieux, qui n'est autre que le chef de la bande, s'avance.");
    ecrire_ligne("Il empoigne Caboche par le col et le souleve de terre d'une seule main, le visage cramoisi de colere.");
    ecrire_ligne("\t- Pauvre idiot! Tu nous amenes le prince d'Ostrev et tu nous le presentes comme un vulgaire vagabond!");
    ecrire_ligne("Il jette le gamin au sol comme un paquet de chiffons, puis se tourne vers vous.");
    ecrire_ligne("\t- Mon Seigneur, dit-il, il eut ete fort regrettable de vous detrousser.");
    ecrire_ligne("Il s'incline avec un sourire ironique. Vous ne doutez pas un instant que seule la cupidite le guide,");
    ecrire_ligne("mais vous ne pouvez vous empecher de pousser un soupir de soulagement.");
    ecrire_ligne("\t- Installons-nous a l'ecart pour parler affaires, propose-t-il en designant une table au fond de la salle.");
    ecrire_ligne("Une fois assis, il vous fixe droit dans les yeux.");
    ecrire_ligne("\t- Quelles garanties pouvez-vous m'offrir?");
    ecrire_ligne("Vous poussez vers lui la bourse promise.");
    ecrire_ligne("\t- Voici deja un acompte. Faites-moi porter de quoi ecrire, et vous aurez le reste.");
    ecrire_ligne("Sur un signe du chef, l'un de ses hommes va chercher derriere le comptoir une plume, de l'encre et une page vierge.");
    ecrire_ligne("D'une main sure, vous redigez une declaration sur l'honneur par laquelle vous cedez au chef le contenu de votre coffre,");
    ecrire_ligne("une large part de votre fortune personnelle, puis vous y apposez votre propre sceau.");
    ecrire_ligne("\t- Il ne vous reste plus qu'a signer, dites-vous en lui tendant la feuille.");
    ecrire_ligne("\tMais ce papier n'aura de valeur que si je suis ramene vivant au palais.");
    ecrire_ligne("\tSi je meurs, votre fortune disparaitra avec moi.");
}

void afficher1_3_2_partie2() {
    ecrire_ligne("\n\nLe chef parcourt la page d'un regard soupconneux, puis la signe d'un geste large.");
    ecrire_ligne("\t- Marche conclu. Mais n'essayez pas de me doubler, prince ou pas, mes hommes vous retrouveraient ou que vous soyez.");
    ecrire_ligne("\t- Je n'ai qu'une parole, repondez-vous. Venez au palais dans un mois environ, ou envoyez-y un emissaire,");
    ecrire_ligne("\tet vous recevrez ce qui vous est du.");
    ecrire_ligne("\tD'ici la, je vous demande seulement de me laisser aller mon chemin.");
    ecrire_ligne("\t- Mes hommes peuvent vous raccompagner jusqu'au palais, propose le chef. Les routes ne sont pas sures.");
    ecrire_ligne("\t- C'est inutile, mon voyage n'est pas termine.");
    ecrire_ligne("\tJ'ai encore fort a faire avant de rentrer chez moi.");
    ecrire_ligne("\t- Et quel est donc le but de ce voyage?");
    ecrire_ligne("\tUn prince ne court pas les bas quartiers sans une bonne raison.");
    ecrire_ligne("\t- Je dois decouvrir qui se cache derriere les disparitions qui frappent Ostrev.\n");
    ecrire_ligne("Le chef se gratte la barbe un instant, puis se tourne vers Caboche, qui boude dans un coin.");
    ecrire_ligne("Malgre sa bevue, le gamin reste son meilleur informateur.");
    ecrire_ligne("\t- Toi, approche! Tu as une occasion de te racheter, alors ne la gache pas.");
    ecrire_ligne("\tRaconte au prince ce que tu as entendu dans les rues.\n");
    ecrire_ligne("Caboche s'approche en trainant les pieds, l'air maussade, sans oser lever les yeux vers vous.\n");
    ecrire_ligne("\t- Que sais-tu de ces disparitions, Caboche?");
    ecrire_ligne("\t- Parait que tout vient de Brise-Ecume, m'sieur. La-bas, on enleve des gens tous les jours.");
    ecrire_ligne("\tIci aussi, remarquez, y en a une dizaine qui se sont volatilises en un mois.");
    ecrire_ligne("\tMais a Brise-Ecume, c'est bien pire. Tout le monde le dit.");
    ecrire_ligne("\t- Et qui sont les ravisseurs?");
    ecrire_ligne("\t- Des hommes habilles comme des moines, repond le gamin en frissonnant.");
    ecrire_ligne("\tOn dit qu'ils savent se fondre dans les ombres, au point de ne faire plus qu'un avec elles.");
    ecrire_ligne("\tOn les voit pas arriver, on les voit pas repartir.");
    ecrire_ligne("\t- C'est donc a Brise-Ecume que je dois commencer si je veux percer ce mystere, concluez-vous.");
    ecrire_ligne("Le chef hoche la tete d'un air grave et reprend la parole.");
    ecrire_ligne("\t- Si vous allez la-bas, entrez dans la ville a la tombee de la nuit, et le plus discretement possible.");
    ecrire_ligne("\tLes soldats de Brise-Ecume ont ete mis en deroute. Par qui, je l'ignore, mais ceux qui tiennent la ville");
    ecrire_ligne("\ta present ne vous accueilleront pas a bras ouverts. Comptez une bonne journee de cheval pour y arriver.");
    ecrire_ligne("Il jette un regard en coin a ses hommes, qui vous devisagent toujours avec convoitise.");
    ecrire_ligne("\t- Mangez, dormez ici cette nuit, et partez a l'aube. Mes gars meurent d'envie de vous detrousser,");
    ecrire_ligne("\tet je ne pourrai pas les retenir bien longtemps.\n");
    ecrire_ligne("Il se penche vers vous et baisse la voix.\n");
    ecrire_ligne("\t- Et surtout, revenez vivant. Un marche ne vaut que si les deux parties sont la pour l'honorer.");
    ecrire_ligne("\tJe compte sur vous pour tenir parole.");
    ecrire_ligne("Le lendemain, apres une longue chevauchee, vous atteignez Brise-Ecume a la tombee de la nuit.");
    ecrire_ligne("Les portes principales de la ville sont grandes ouvertes, mais vous vous gardez bien de les franchir.");
    ecrire_ligne("Vous laissez votre cheval a l'abri d'un bosquet, loin de la ville, et longez les remparts a pied, dans l'obscurite.");
    ecrire_ligne("Du cote est, le vieux rempart, use par les ans, presente de nombreuses asperites qui feront d'excellentes prises.");
    ecrire_ligne("Vous commencez a grimper, lentement, en eprouvant chaque appui avant d'y confier votre poids.");
    ecrire_ligne("Vous etes presque au sommet lorsqu'une lueur apparait sur votre gauche.");
    ecrire_ligne("Une silhouette munie d'une torche avance sur le chemin de ronde, dans votre direction.");
    ecrire_ligne("A la lueur des flammes, vous distinguez sa tenue. Ce n'est pas l'uniforme habituel des soldats de la ville.");
    ecrire_ligne("Vous jetez un regard vers le bas. Redescendre maintenant serait bien trop dangereux,");
    ecrire_ligne("et la silhouette se rapproche a chaque instant. Le souffle court, cramponne a la pierre,");
    ecrire_ligne("vous faites le point rapidement et envisagez deux choix:");
    ecrire_ligne("rester en position en esperant que la silhouette passe sans vous voir, ou l'attaquer pour ecarter tout risque d'alerte.\n");
    ecrire_ligne("\t1. Vous restez en position.\n");
    ecrire_ligne("\t2. Vous passez a l'offensive.\n");
}

void afficher1_4() {
    ecrire_ligne("Ce gamin ne vous inspire aucune confiance. D'un geste de la main, vous lui faites signe de decamper.");
    ecrire_ligne("Vexe, le garnement vous decoche un violent coup de pied dans la cuisse");
    ecrire_ligne("et detale en vous abreuvant d'injures.");
    ecrire_ligne("Frottant votre jambe endolorie, vous reprenez vos recherches,");
    ecrire_ligne("mais personne dans cette ville ne semble dispose a vous en apprendre davantage.\n");
    ecrire_ligne("Faute de mieux, vous louez une chambre miteuse, mais bon marche, dans une autre auberge des bas quartiers.");
    ecrire_ligne("La nuit est courte, et vos reves sont peuples d'ombres.");
    ecrire_ligne("Des l'aube, vous sellez votre cheval et prenez la route de l'ouest, a la recherche de Brise-Ecume,");
    ecrire_ligne("l'une des principales cites du royaume.");
    ecrire_ligne("Si quelqu'un sait ce qui se trame en Ostrev, c'est sans doute la-bas que vous le trouverez.");
    ecrire_ligne("Vous chevauchez toute la journee sans croiser le moindre voyageur.");
    ecrire_ligne("A la tombee de la nuit, les murailles de la ville se dessinent enfin a l'horizon, et vous lancez votre monture au galop.");
    ecrire_ligne("En approchant, vous remarquez qu'aucun garde ne veille sur les remparts,");
    ecrire_ligne("chose bien etrange pour une cite connue comme une place forte.");
    ecrire_ligne("Les immenses portes voutees sont ouvertes en grand, et personne ne les surveille.");
    ecrire_ligne("Vous franchissez l'enceinte sans encombre et debouchez sur la place principale,");
    ecrire_ligne("presque deserte a cette heure.");
    ecrire_ligne("Soudain, un groupe d'hommes encapuchonnes surgit de l'ombre et vous encercle.");
    ecrire_ligne("L'un d'eux s'avance et vous ordonne sechement de descendre de cheval.\n");
    ecrire_ligne("\t- Nous sommes la nouvelle garde de cette ville. Plus aucune intrusion n'est toleree entre ses murs.");
    ecrire_ligne("\tVous allez nous suivre sans resister. Demain, vous serez conduit devant le chef de la garde.");
    ecrire_ligne("\tToute rebellion sera matee par la force.\n");
    ecrire_ligne("Vous pesez rapidement le pour et le contre.");
    ecrire_ligne("Ce n'est pas du fond d'une prison que vous apprendrez quoi que ce soit sur cette nouvelle garde.");
    ecrire_ligne("Mais recourir a la violence des votre arrivee est risque. Vous ignorez combien ils sont,");
    ecrire_ligne("et si vous parviendrez jusqu'a leur chef avant d'etre abattu.");
    ecrire_ligne("Un choix s'impose donc a vous.\n");
    ecrire_ligne("\t1. Vous decidez de resister a l'arrestation et de chercher le chef par vous-meme.\n");
    ecrire_ligne("\t2. Vous decidez de ne pas resister a l'arrestation et de rencontrer le chef de la nouvelle garde en tant que prisonnier.\n");
}

void afficher1_4_1() {
    ecrire_ligne("Pour toute reponse, vous degainez votre arme.");
    ecrire_ligne("D'une claque sur la croupe, vous eloignez votre cheval afin d'avoir le champ libre.");
    ecrire_ligne("\nL'un des hommes encapuchonnes pointe un doigt vers vous et s'ecrie :");
    ecrire_ligne("\t- Vous venez de signer votre arret de mort!\n");
    ecrire_ligne("Aussitot, des archers surgissent sur les remparts et vous mettent en joue. Il n'y a aucune issue.");
    ecrire_ligne("Votre seul espoir est de deposer les armes. Au lieu de vous cribler de fleches,");
    ecrire_ligne("les hommes encapuchonnes se saisissent de vous sans menagement et vous lient les mains avec une epaisse corde.");
    ecrire_ligne("L'un d'eux vous assene un violent coup sur le crane. Vous vous evanouissez.\n");
}

void afficher1_4_2() {
    ecrire_ligne("Vous debouclez votre ceinturon, deposez votre arme sur le sol et levez les mains.");
    ecrire_ligne("Les hommes vous ligotent aussitot les poignets avec une epaisse corde, puis vous poussent sans menagement a travers les rues.");
    ecrire_ligne("Ils vous conduisent jusqu'a un temple dont les portes sont gardees par deux des leurs, arbalete au poing.");
    ecrire_ligne("Vous traversez un hall sombre, qu'eclairent a peine quelques bougies,");
    ecrire_ligne("puis vous suivez un dedale de couloirs jusqu'a un escalier de pierre qui s'enfonce sous terre.");
    ecrire_ligne("Au bas des marches s'etire un couloir borde de cellules.");
    ecrire_ligne("L'un des hommes ouvre la grille de l'une d'elles.");
    ecrire_ligne("Avant que vous ayez pu reagir, un autre vous frappe violemment a l'arriere du crane");
    ecrire_ligne("et vous jette a l'interieur comme un sac de linge sale.");
    ecrire_ligne("Vous vous evanouissez.\n");
}

// ---------------------------------------------------------------------------------------------
// La seconde route : les gobelins, l'énigme des directions, le chariot, les archers,
// l'escalade de nuit.
// ---------------------------------------------------------------------------------------------

void afficher2() {
    affiche_gobelin();
    ecrire_ligne("\t1. Vous empoignez votre epee pret a en decoudre.\n");
    ecrire_ligne("\t2. Vous prenez la fuite.\n");
}

void afficher2_1() {
    ecrire_ligne("Tapez une direction (en majuscules)");
}

void afficher2_1_sud() {
    ecrire_ligne("Tapez une direction ");
}

void afficher2_1_est() {
    ecrire_ligne("Tapez une direction ");
}

void afficher2_1_ouest() {
    ecrire_ligne("Tapez une direction ");
}

void afficher2_2() {}

void afficher2_3() {
    ecrire_ligne("\t1. Vous decidez de tenter d'arreter le chariot pour questionner ses occupants.\n");
    ecrire_ligne("\t2. Vous decidez d'ignorer le chariot.\n");
}

void afficher2_4() {
    ecrire_ligne("\t1. Vous ignorez l'avertissement de l'homme a la charrette et decidez de vous rendre immediatement dans Brise-Ecume.\n");
    ecrire_ligne("\t2. Vous decidez de prendre en compte l'avertissement du conducteur de la charrette et attendez la nuit.\n");
}

void afficher2_5() {}

void afficher2_6() {
    affiche_nuit();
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
