// Les 34 scènes du jeu, route par route, chacune lue de haut en bas comme elle s'affiche.
#include "textes.h"

#include <string>
#include <string_view>

#include "Graphismes.h"
#include "console.h"
#include "variables.h"

namespace {

// Les pauses à l'intérieur d'une scène : la réponse va dans `continuer`, que rien n'examine.
void pause_dans_la_scene(std::string_view invite) {
    // The prompt only joins the output buffer here. It reaches the player because the read that
    // follows sends the buffer out before it starts waiting. Writing has to come before reading:
    // the other way round, the game would wait in silence and the prompt would turn up later,
    // glued to the next paragraph.
    ecrire_ligne(invite);
    // One number is taken and what follows it on the line stays for the next read. With "1 2"
    // typed here, 1 ends the pause and 2 answers the next question. A word such as "ok" leaves
    // `continuer` unchanged, loses the rest of its line and still lets the scene go on. At the end
    // of the input, FinDeSaisie leaves from here: the rest of the calling scene is skipped and
    // `main` ends the program.
    lire_pause(continuer);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// L'ouverture et la première route : la ville, l'auberge, Caboche, le repaire, le rempart,
// l'arrestation.
// ---------------------------------------------------------------------------------------------

void afficher_intro() {
    // `jouer_une_partie` has drawn the title banner just before, hence the leading line break. As
    // in the other scenes that ask something, nothing is read here: the scene ends on its
    // question, returns, and the caller reads the answer. Text added after the two choices would
    // come between the question and the player's reply.
    ecrire_ligne("\nBonjour guerrier, bienvenu dans la contree Ostrev.");
    ecrire_ligne("Vous etes Aymeric, fils du roi Thibault, souverain d'Ostrev.");
    affiche_aventurier();
    ecrire_ligne("Votre pere vous a charge de decouvrir quel mal terrorise depuis quelque temps le peuple de ses vastes terres.");
    ecrire_ligne("Dans les villes et les villages du royaume, des gens disparaissent sans laisser de trace, et nul ne comprend pourquoi.");
    ecrire_ligne("Voila des jours que vous chevauchez pour atteindre les premieres villes de la province.");
    // The "\n" in the string adds to the one `ecrire_ligne` appends, so one blank line follows the
    // sentence. The choices of this file are spaced out in the same way.
    ecrire_ligne("Au sortir d'une foret de plus, vous apercevez avec soulagement les toits d'une cite.\n");
    // The answer goes to `choix` and is compared with the `carrefour` entry, which tests 1 alone.
    // "1", "+1" and "001" lead to `afficher1`; 2, 0, 7 or -1 lead to `afficher2`. A huge number
    // such as 99999999999 stops at 2147483647 and so also takes the second road, instead of
    // wrapping round to some small value.
    ecrire_ligne("\t 1. Vous vous presentez aux portes de la ville.\n");
    ecrire_ligne("\t 2. Vous continuez votre chemin.\n");
}

// Reached from the crossroads when `choix` is 1. It ends on the `auberge` question: 1 plays
// `afficher1_1`, another number plays `afficher1_2`. Both lead to the `gamin` decision, so this
// choice changes the text the player reads but not the events that follow. An unreadable answer
// leaves `choix` at the 1 that led here, and therefore plays `afficher1_1`.
void afficher1() {
    affiche_ville();
    ecrire_ligne("\n\nVous voici enfin dans la ville. Affame, courbatu et a bout de forces, vous ne tardez pas a reperer une taverne sur la place.");
    ecrire_ligne("Son enseigne promet aussi des chambres: vous attachez votre cheval pres de la porte de l'auberge et entrez.");
    ecrire_ligne("Un aubergiste a la mine hagarde vous accueille d'un regard vide. Vous lui demandez une chambre pour la nuit,");
    ecrire_ligne("mais l'homme semble ne pas vous entendre et continue d'essuyer ses chopes comme si vous n'existiez pas.\n");
    ecrire_ligne("\t1. Vous reiterez votre demande et le gratifiez d'un sourire ravageur. Peut-etre n'avez-vous pas ete suffisamment poli la premier fois!\n");
    ecrire_ligne("\t2. Vous reiterez votre demande en agitant une bourse pleine d'or devant le nez de l'aubergiste.");
}

namespace {

// La rencontre de Caboche, qui clot les deux issues de l'auberge : seule sa premiere amorce
// change d'une issue a l'autre, et chaque scene la donne.
void rencontre_gamin(std::string_view premiere_amorce) {
    // The lead-in is written without a line break of its own, because the boy's first words follow
    // directly. The caller must therefore end its string with "\n\t", as both do: the line break
    // closes the narration and the tab indents the speech. Without it, "- Eh, toi!" would run on
    // from the narrator's sentence.
    ecrire(premiere_amorce);
    ecrire_ligne("- Eh, toi! T'es qui, toi?");
    // `ecrire` serves where a paragraph announces a speech: the string carries its own "\n\t" and
    // the next call continues on the indented line. With `ecrire_ligne`, the added line break
    // would come after the tab, leaving a line holding only a tab and the speech back at the left
    // margin.
    ecrire("Sans relever ses manieres grossieres, car c'est bien le seul a vous avoir adresse la parole depuis votre arrivee, vous repondez avec dignite:\n\t");
    ecrire_ligne("- Je suis Aymeric, fils du roi Thibault, souverain d'Ostrev. Et toi, mon garcon, veux-tu bien me dire ton nom?");
    ecrire("Le morveux eclate de rire:\n\t");
    // This reply is one speech cut over two screen lines. The string ends with "\n\t" so that its
    // second half, written by the next call, keeps the same indent as the first.
    ecrire("- Et moi, j'suis la reine des fees! Tu crois que j'vais avaler ca? T'as plutot l'air d'un mendiant,\n\t");
    ecrire_ligne("avec ta barbe de dix jours et tes chausses crasseuses!");
    ecrire_ligne("\nRavalant votre fureur, vous devez bien admettre qu'apres tant de lieues a cheval,");
    ecrire_ligne("vous avez l'air nettement moins princier que le matin ou vous avez quitte le palais, il y a plus d'une semaine.");
    ecrire("Alors que vous faites faire demi-tour a votre cheval pour repartir, le gamin ajoute:\n\t");
    ecrire("- Allez, sans rancune, mon prince! J'veux bien te souffler un secret si tu me dis ce que t'es venu chercher dans ce trou a rats.\n\t");
    ecrire_ligne("Mais bien sur, tout a un prix...\n");
    // The function stops before the two choices, which each caller writes itself. They must stay
    // the last thing written by the scene, and both callers must offer the same two in the same
    // order, since a single `gamin` decision reads the answer for both.
    ecrire_ligne("Hesitant, vous considerez une nouvelle fois le garcon. Sera-t-il d'une aide acceptable?\n");
}

} // namespace

// First outcome of the inn, where charm fails. The hero is thrown out and wanders until he reaches
// the poor quarter, the place where `rencontre_gamin` starts. Any change to this text has to bring
// him there, with his horse, because the shared meeting makes him turn the animal round.
void afficher1_1() {
    ecrire_ligne("\n\nVotre charme n'a pas le moindre effet.");
    ecrire_ligne("Perdant patience, l'aubergiste fait signe a deux gaillards aux epaules de taureau, qui vous soulevent de terre");
    ecrire_ligne("et vous portent hors de la taverne comme un sac de grain.");
    ecrire_ligne("Trop honteux pour protester, vous reprenez votre cheval et errez a travers la ville en quete de nouvelles des disparitions,");
    ecrire_ligne("mais aussi d'un lit et d'un repas chaud.");
    ecrire_ligne("Les rares passants que vous croisez refusent de vous parler, et certains semblent meme effrayes a votre vue.");
    ecrire_ligne("Au bord du desespoir, vous arrivez sans vous en rendre compte dans les bas quartiers.");
    // Only the opening words differ from the call in `afficher1_2`. Here the meeting follows a day
    // of refusals; there it follows a morning in empty streets, so the sentence marks the
    // surprise. The final "\n\t" is required by the function, which starts the dialogue without
    // any line break.
    rencontre_gamin("La, un petit gamin aux cheveux bruns vous accoste :\n\t");
    // The `gamin` decision follows: 1 plays `afficher1_3`, anything else plays `afficher1_4`. The
    // player came here with `choix` at 1, so an unreadable reply such as "abc" keeps that 1 and
    // pays the boy. The same reply after `afficher1_2` sends him away, because `choix` then held
    // something other than 1.
    ecrire_ligne("\t1. Vous donnez une chance au gamin et lui montrez une belle piece d'or pour l'inciter a parler.\n");
    ecrire_ligne("\t2. Vous chassez le gamin et decidez de vous debrouiller seul.\n");
}

// Second outcome of the inn, played for every number other than 1. It takes a longer way, with a
// night and a morning in the town, but must end as `afficher1_1` does: in the poor quarter, horse
// in hand, with the meeting and the same two choices.
void afficher1_2() {
    ecrire_ligne("\n\nLe visage de l'aubergiste s'illumine aussitot.");
    ecrire_ligne("Il empoche prestement trois pieces d'or, vous tend la clef d'une chambre et vous installe dans la salle commune.");
    ecrire_ligne("Les prix sont scandaleux! Si le service n'est pas a la hauteur,");
    ecrire_ligne("vous vous promettez bien de faire savoir a votre pere quels abus se commettent sur ses terres.");
    ecrire_ligne("Une servante vous apporte bientot des pommes de terre au lard fume et un pichet de biere mousseuse.");
    ecrire_ligne("Tout en mangeant, vous remarquez que vous etes le seul client,");
    // The accented letter is one byte written as a hexadecimal escape, and the string is cut right
    // after it. The compiler joins the two halves, so the output is unbroken. Such an escape
    // swallows every hexadecimal digit that follows it; here the "m" would stop it anyway, but the
    // same cut is indispensable in the string about the shuttered façades below.
    ecrire_ligne("et que m\xEA"
                 "me l'aubergiste a disparu de derriere son comptoir.\n");
    ecrire_ligne("Vous dormez quelques heures dans une chambre spartiate, au lit fort heureusement confortable.");
    ecrire_ligne("Au matin, vous vous reveillez frais et dispos, mais la salle commune est deserte et personne ne repond a vos appels.");
    // The cut after \xE7 must stay. The next letters, "ade", are all hexadecimal digits: joined in
    // one literal, they would be read as the single escape \xE7ade, too large for a char, instead
    // of one byte followed by three letters.
    ecrire_ligne("Vous retrouvez votre cheval attache devant la porte, puis errez longtemps dans les rues, entre des fa\xE7"
                 "ades aux volets clos.");
    // The console passes this byte on as it stands, without converting it. It is a lone byte above
    // 0x7F and not a UTF-8 sequence, so what the screen shows depends on the character set of the
    // terminal. Saving the literal as a plain accented letter in a UTF-8 source would normally
    // send two bytes instead of one.
    ecrire_ligne("Vous n'avez aper\xE7"
                 "u aucun garde de toute la matinee.");
    ecrire_ligne("Les quelques habitants que vous rencontrez vous devisagent avec effroi,");
    ecrire_ligne("puis s'enfuient a toutes jambes des que vous faites mine de les approcher.");
    ecrire_ligne("Vous vous enfoncez toujours plus loin, par des ruelles de plus en plus sordides,");
    ecrire_ligne("et vous finissez par atteindre les taudis de la ville.");
    // The byte before the colon belongs to the sentence, and the cut after it only follows the
    // habit of the file, since ":" is not a hexadecimal digit. What matters for the layout is the
    // end, "\n\t", on which `rencontre_gamin` relies to place the boy's first line.
    rencontre_gamin("La, contre toute attente, un petit gamin aux cheveux bruns vous accoste\xA0"
                    ":\n\t");
    ecrire_ligne("\t1. Vous donnez une chance au gamin et lui montrez une belle piece d'or pour l'inciter a parler.\n");
    ecrire_ligne("\t2. Vous chassez le gamin et decidez de vous debrouiller seul.\n");
}

// Played when the player pays the boy. It carries what this route needs later: the disappearances,
// the shadow, and the den whose chief appears again in the next two scenes. It ends on the
// `repaire` question: 1 goes straight to an ending with no scene in between, another number opens
// the negotiation in `afficher1_3_2_partie1`.
void afficher1_3() {
    ecrire_ligne("\n\nRavi de l'affaire, le gamin vous adresse un large sourire edente et s'incline maladroitement.\n");
    ecrire_ligne("\t- Moi, c'est Caboche, pour te servir! On m'appelle comme ca parce que j'ai la meilleure caboche du quartier.");
    ecrire_ligne("\tY a pas plus malin que moi dans tout le coin, foi de Caboche!");
    ecrire_ligne("Vous lui emboitez le pas dans un lacis de ruelles, menant votre cheval par la bride, et votre guide, intarissable, vous raconte sa ville.");
    ecrire_ligne("Ces derniers temps, les habitants desertent la cite par familles entieres, en emportant ce qu'ils peuvent.");
    ecrire_ligne("Les echoppes sont abandonnees, et les marchands evitent desormais les routes de la region.");
    ecrire_ligne("Il faut dire que de nombreux gobelins se sont installes dans les forets et les prairies alentour,");
    ecrire_ligne("ou ils guettent les voyageurs pour les devaliser.");
    ecrire_ligne("Mais le pire, ce sont les enlevements.");
    ecrire_ligne("Depuis des semaines, la ville est en proie a de mysterieuses disparitions,");
    ecrire_ligne("et la garde, impuissante, ne sait plus ou donner de la tete.");
    ecrire_ligne("On se terre chez soi, et plus personne ne se risque dehors une fois la nuit tombee.\n");
    ecrire_ligne("\t- Faut voir comment ca se passe, ajoute Caboche en baissant la voix.");
    ecrire_ligne("\tLes gens voient une ombre, et hop! Ils disparaissent en un claquement de doigts.");
    ecrire_ligne("\tPersonne sait ou ils s'en vont, et personne les revoit jamais.");
    ecrire_ligne("\tMeme le seigneur de la ville peut rien y faire.");
    ecrire_ligne("\nVous serrez les poings. Il vous faut decouvrir ou l'on emmene ces malheureux,");
    ecrire_ligne("et qui se cache derriere cette pretendue ombre.");
    ecrire_ligne("Vous vous jurez de ne pas rentrer au palais avant d'avoir perce ce mystere.");
    ecrire_ligne("Caboche s'engouffre bientot dans une ruelle etroite ou flotte une odeur pestilentielle.");
    ecrire_ligne("Il s'arrete devant une lourde porte de bois cloutee de fer et y frappe cinq coups, pendant que vous attachez votre monture a un anneau du mur.");
    ecrire_ligne("Un judas s'ouvre. Deux yeux soupconneux vous detaillent des pieds a la tete,");
    ecrire_ligne("puis une voix bourrue s'eleve derriere le battant.");
    ecrire_ligne("\t- Qui c'est que tu nous amenes la, Caboche?");
    ecrire_ligne("\t- Un ami! repond le gamin, qui se faufile a l'interieur des que la porte s'entrouvre.");
    ecrire_ligne("Vous le suivez dans une vaste salle enfumee, aux trois quarts vide.");
    // The two calls form a single line on the screen: `ecrire` adds no line break, and the
    // following `ecrire_ligne` closes the sentence.
    ecrire("A votre entree, les conversations s'arretent net et ");
    ecrire_ligne("tous les regards se tournent vers vous.");
    ecrire_ligne("Au fond de la salle, accoude a un comptoir, Caboche vous observe fixement, sans plus sourire.");
    ecrire_ligne("Un homme a la stature imposante quitte alors sa table et s'avance vers vous en faisant craquer ses doigts.");
    ecrire_ligne("Il se presente comme le proprietaire des lieux, puis vous toise d'un air goguenard.");
    ecrire_ligne("\t- Alors, l'ami, puisque Caboche dit que t'es un ami, lance-t-il d'une voix forte, de quoi t'as besoin?");
    ecrire_ligne("Un grand rire secoue l'assistance. Vous comprenez, un peu tard, que le gamin vous a conduit tout droit dans un repaire de voleurs.");
    ecrire_ligne("Des hommes armes de poignards se sont leves et vous encerclent. Il n'y a aucune issue.");
    ecrire_ligne("La diplomatie semble etre la voie de la sagesse, mais votre honneur vous ordonne de ne rien ceder a ces bandits, et deja votre main se pose sur la garde de votre epee.\n");
    ecrire_ligne("Que decidez vous?\n");
    // To get here `choix` had to be 1, and no pause has changed it since. An unreadable answer
    // therefore counts as 1 and starts the fight, which ends the game in `afficher1_3_1`. The
    // negotiation needs a readable number other than 1.
    ecrire_ligne("\t1. Vous decidez d'affronter la bande de lascars.\n");
    ecrire_ligne("\t2. Vous decidez de tenter une approche diplomatique.\n");
}

// This is an ending, run from `denouements` rather than from a decision. It therefore offers no
// choice: when it returns, `jouer_une_partie` draws `affiche_mort` and asks whether to play again.
// A question written here would never get an answer of its own, as the next read belongs to the
// replay prompt.
void afficher1_3_1() {
    ecrire_ligne("Furieux d'etre tombe dans un tel piege, vous degainez votre epee et chargez la bande tete baissee.");
    ecrire_ligne("Votre lame fauche plusieurs hommes. Vous parez, esquivez, ripostez encore et encore.");
    ecrire_ligne("Mais les ennemis sont trop nombreux. Une premiere blessure a l'epaule vous fait chanceler,");
    ecrire_ligne("et le cercle des brigands se referme aussitot sur vous.");
    ecrire_ligne("Sans pitie, les lames vous transpercent de toutes parts.");
    ecrire_ligne("Vos jambes se derobent, votre epee vous echappe des mains,");
    ecrire_ligne("et vous vous effondrez sur le sol crasseux du repaire.\n");
    ecrire_ligne("Ainsi s'acheve votre quete, dans une lutte, certes honorable, qui laisse votre depouille aux mains de ces charognards.");
}

// The negotiation is split in two so that a pause can fall between offer and signature. The
// `repaire` option lists this half, `pause_du_meneur` and the second half, which fills its array
// of three scenes: a further scene there would need a larger array. This half writes no prompt,
// because `pause_du_meneur` brings its own.
void afficher1_3_2_partie1() {
    ecrire_ligne("Vous savez qu'engager le combat serait pure folie.");
    ecrire_ligne("Levant une main en signe de reddition, vous detachez de l'autre la bourse pendue a votre ceinture.\n");
    ecrire_ligne("\t- Je ne cherche querelle a personne. Prenez cet or, et laissez-moi repartir en paix.");
    ecrire_ligne("Un bandit au crane rase part d'un rire gras.");
    ecrire_ligne("\t- Pourquoi se contenter de ta bourse? On aura tout le loisir de se servir sur ton cadavre!");
    ecrire_ligne("Les rires redoublent autour de vous. Vous haussez la voix pour couvrir le vacarme.");
    ecrire_ligne("\t- Dans ce cas, je vous offre bien davantage.");
    ecrire_ligne("Le silence retombe peu a peu, et toute la salle est suspendue a vos levres.");
    ecrire_ligne("\t- Ma vie contre une partie de ma fortune. Une fortune dont aucun de vous n'oserait meme rever!\n");
    ecrire_ligne("\tElle vaut bien plus que les quelques pieces que vous trouveriez sur mon cadavre.");
    // The letter is what turns the scene: it proves the hero's name, and the chief's change of
    // tone a few lines below depends on it. The deed that he writes afterwards is a separate
    // paper, sealed with his own seal and not the king's.
    ecrire_ligne("Des murmures sceptiques parcourent l'assemblee. Pour la convaincre, vous tirez de votre pourpoint un parchemin plie avec soin,");
    ecrire_ligne("la lettre de creance que vous a remise votre pere, le roi Thibault. Au bas figure le sceau royal.");
    ecrire_ligne("Vous la brandissez bien haut afin que chacun puisse la voir.");
    ecrire_ligne("\t- Je suis Aymeric, fils du roi Thibault. Je peux vous donner les moyens d'une vie bien meilleure que celle-ci,");
    ecrire_ligne("\tmais avant tout, je suis ici pour detruire le mal qui ronge le royaume.");
    ecrire_ligne("\tSi vous ne me laissez pas partir, vous pourriez bien vous condamner vous-memes.\n");
    ecrire_ligne("Un long debat agite les rangs des brigands, ponctue de grognements et de jurons.");
    ecrire_ligne("Enfin, le proprietaire des lieux, qui n'est autre que le chef de la bande, marche droit sur Caboche.");
    ecrire_ligne("Le visage cramoisi de colere, il l'empoigne par le col et le hisse d'une seule main a hauteur de ses yeux.");
    ecrire_ligne("\t- Pauvre idiot! Tu nous amenes le prince d'Ostrev et tu l'as pris pour un vulgaire vagabond!");
    ecrire_ligne("Il envoie rouler le gamin sur le sol, puis vous fait face.");
    ecrire_ligne("\t- Mon Seigneur, dit-il, il eut ete fort regrettable de vous detrousser.");
    ecrire_ligne("Il s'incline avec un sourire ironique. Vous ne doutez pas un instant que seule la cupidite le guide,");
    ecrire_ligne("mais vous ne pouvez vous empecher de pousser un soupir de soulagement.");
    ecrire_ligne("\t- Installons-nous a l'ecart pour parler affaires, propose-t-il en designant une table isolee.");
    ecrire_ligne("Une fois assis, il vous fixe droit dans les yeux.");
    ecrire_ligne("\t- Quelles garanties pouvez-vous m'offrir?");
    ecrire_ligne("Vous poussez vers lui la bourse promise.");
    ecrire_ligne("\t- Voici deja un acompte. Faites-moi porter de quoi ecrire, et vous aurez le reste.");
    ecrire_ligne("Sur un signe du chef, l'un de ses hommes va chercher derriere le comptoir une plume, de l'encre et une feuille vierge.");
    ecrire_ligne("D'une main sure, vous redigez un acte par lequel, sur votre honneur, vous cedez au chef le contenu de votre coffre,");
    ecrire_ligne("une large part de votre fortune personnelle, puis vous y apposez votre propre sceau.");
    ecrire_ligne("\t- Il ne vous reste plus qu'a signer, dites-vous en lui tendant la feuille.");
    ecrire_ligne("\tMais ce papier n'aura de valeur que si je rentre vivant au palais.");
    // The condition stated here is the reason why the chief lets him go and later tells him to
    // come back alive. The half ends with the sheet held out, and the second half opens on the
    // chief reading it, so the two must be changed together.
    ecrire_ligne("\tSi je meurs, votre part disparaitra avec moi.");
}

// Follows the pause, whose answer went into `choix` and not into `continuer`. That matters for the
// question at the end: if the pause received 1 and the reply to the question is unreadable,
// `choix` is still 1 and the hero stays still on the wall. If the pause received 2, the same reply
// makes him attack.
void afficher1_3_2_partie2() {
    ecrire_ligne("\n\nLe chef parcourt la page avec mefiance, puis la signe d'un geste large.");
    ecrire_ligne("\t- Marche conclu. Mais n'essayez pas de me doubler: prince ou pas, mes hommes vous retrouveraient ou que vous soyez.");
    ecrire_ligne("\t- Je n'ai qu'une parole, repondez-vous. Venez au palais dans un mois environ, ou envoyez-y un emissaire,");
    ecrire_ligne("\tet vous recevrez ce qui vous est du.");
    ecrire_ligne("\tD'ici la, je vous demande seulement de me laisser poursuivre ma route.");
    ecrire_ligne("\t- Je peux vous faire raccompagner jusqu'au palais, propose le chef. Les routes ne sont pas sures.");
    ecrire_ligne("\t- C'est inutile, mon voyage n'est pas termine.");
    ecrire_ligne("\tJ'ai encore fort a faire avant de rentrer chez moi.");
    ecrire_ligne("\t- Le mal qui ronge le royaume, dites-vous... Mais que cherchez-vous au juste?");
    ecrire_ligne("\tUn prince ne court pas les bas quartiers sans une bonne raison.");
    ecrire_ligne("\t- Je dois decouvrir qui est a l'origine des disparitions qui endeuillent Ostrev.\n");
    ecrire_ligne("Le chef se gratte la barbe un instant, puis se tourne vers Caboche, qui boude dans un coin.");
    ecrire_ligne("Malgre sa bevue, le gamin reste son meilleur informateur.");
    ecrire_ligne("\t- Toi, approche! Tu as une occasion de te racheter, alors ne la gache pas.");
    ecrire_ligne("\tRaconte au prince ce que tu as entendu dans les rues.\n");
    ecrire_ligne("Caboche obeit en trainant les pieds, l'air maussade, sans oser lever les yeux vers vous.\n");
    ecrire_ligne("\t- Que sais-tu de ces disparitions, Caboche? demandez-vous.");
    ecrire_ligne("\t- Parait que tout vient de Brise-Ecume, m'sieur. La-bas, on enleve des gens tous les jours.");
    ecrire_ligne("\tIci aussi, remarquez, y en a une dizaine qui se sont volatilises en un mois.");
    ecrire_ligne("\tMais a Brise-Ecume, c'est bien pire. Tout le monde le dit.");
    ecrire_ligne("\t- Et qui sont les ravisseurs?");
    ecrire_ligne("\t- Des hommes habilles comme des moines, repond l'enfant en frissonnant.");
    ecrire_ligne("\tIls se fondent dans les ombres, je vous jure, jusqu'a plus faire qu'un avec elles.");
    ecrire_ligne("\tOn les voit pas arriver, on les voit pas repartir.");
    ecrire_ligne("\t- C'est donc par Brise-Ecume que je dois commencer si je veux eclaircir ce mystere, concluez-vous.");
    ecrire_ligne("Le chef hoche la tete d'un air grave et reprend la parole.");
    // The advice to arrive at nightfall explains the dusk arrival a few lines further on and the
    // climb in the dark. The climb at the `rempart` decision rests on it, torch and silhouette
    // included, so a change of hour here would have to be carried through to both scenes that
    // follow.
    ecrire_ligne("\t- Si vous allez la-bas, entrez dans la ville a la tombee de la nuit, et le plus discretement possible.");
    ecrire_ligne("\tLes soldats de Brise-Ecume ont ete mis en deroute. Par qui, je l'ignore,");
    ecrire_ligne("\tmais ceux qui tiennent la ville a present ne vous accueilleront pas a bras ouverts. Comptez une bonne journee de cheval pour y arriver.");
    ecrire_ligne("Il jette un regard en coin a ses hommes, qui lorgnent toujours vos affaires avec convoitise.");
    ecrire_ligne("\t- Mangez, dormez ici cette nuit, et partez a l'aube. Mes gars meurent d'envie de vous faire les poches;");
    ecrire_ligne("\tje saurai les tenir jusqu'au matin, mais pas une heure de plus.\n");
    ecrire_ligne("Il se rapproche et poursuit, plus bas, pour vous seul.\n");
    ecrire_ligne("\t- Et surtout, revenez vivant. Un marche ne vaut que si les deux parties sont la pour l'honorer.");
    ecrire_ligne("\tJe compte sur vous pour tenir parole.");
    ecrire_ligne("Au point du jour, vous detachez votre cheval et, apres une longue chevauchee, atteignez Brise-Ecume a la nuit tombante, comme le chef vous l'a conseille.");
    ecrire_ligne("Les portes principales de la ville sont grandes ouvertes, mais vous vous gardez bien de les franchir.");
    ecrire_ligne("Vous laissez votre monture a l'abri d'un bosquet, a bonne distance des murs, et longez les remparts a pied, dans l'obscurite.");
    // The same stretch of wall serves the other route, where the cart driver describes it in
    // `afficher2_4` and the hero climbs it in `afficher2_6`. Its name and its rough holds have to
    // agree in the three places.
    ecrire_ligne("Le rempart Est, vieux et use par les ans, presente de nombreuses asperites qui feront d'excellentes prises.");
    ecrire_ligne("Vous commencez a grimper, lentement, en eprouvant chaque appui avant d'y confier votre poids.");
    ecrire_ligne("Vous etes presque au sommet lorsqu'une lueur apparait sur votre gauche.");
    ecrire_ligne("Une silhouette munie d'une torche avance sur le chemin de ronde, dans votre direction.");
    ecrire_ligne("A la clarte de la flamme, vous distinguez sa tenue. Ce n'est pas la livree habituelle des soldats de la ville.");
    ecrire_ligne("Sous vos pieds, le vide. Redescendre maintenant serait bien trop dangereux,");
    ecrire_ligne("et l'inconnu se rapproche a chaque instant. Le souffle court, cramponne a la pierre,");
    ecrire_ligne("vous faites le point rapidement et envisagez deux choix:");
    ecrire_ligne("rester en position en esperant que la silhouette passe sans vous voir, ou l'attaquer pour ecarter tout risque d'alerte.\n");
    // Only 1 keeps the hero in place and leads to `afficher1_3_3`. Every other number, 2 as well
    // as 3 or 0, goes to the `chute_du_rempart` ending, told by `afficher1_3_4`, with no
    // intermediate scene.
    ecrire_ligne("\t1. Vous restez en position.\n");
    ecrire_ligne("\t2. Vous passez a l'offensive.\n");
}

// Played when the boy is sent away. Without his help the hero learns nothing of the danger, which
// is why he rides in through the open gates at dusk and is surrounded. It ends on the
// `arrestation` question, whose two options both go on to `afficher3`.
void afficher1_4() {
    ecrire_ligne("Ce gamin ne vous inspire aucune confiance. D'un geste de la main, vous lui faites signe de decamper.");
    ecrire_ligne("Vexe, le garnement vous decoche un violent coup de pied dans la cuisse");
    ecrire_ligne("et detale en vous abreuvant d'injures.");
    ecrire_ligne("Frottant votre jambe endolorie, vous reprenez vos recherches,");
    ecrire_ligne("mais personne dans cette ville ne consent a vous repondre.\n");
    ecrire_ligne("Vous vous contentez d'une chambre miteuse, mais bon marche, dans une auberge de ces bas quartiers.");
    ecrire_ligne("La nuit est courte, et vos reves sont peuples d'ombres.");
    ecrire_ligne("Des l'aube, vous sellez votre cheval et prenez la route de l'ouest, a la recherche de Brise-Ecume,");
    ecrire_ligne("l'une des principales cites du royaume.");
    ecrire_ligne("Si quelqu'un sait ce qui se trame en Ostrev, c'est la-bas que vous avez le plus de chances de le trouver.");
    ecrire_ligne("Vous chevauchez tout le jour sans croiser ame qui vive.");
    ecrire_ligne("A la tombee de la nuit, les murailles de Brise-Ecume se dessinent enfin a l'horizon, et vous lancez votre monture au galop.");
    ecrire_ligne("En approchant, vous constatez qu'aucune sentinelle ne veille sur les remparts,");
    ecrire_ligne("chose bien etrange pour une cite reputee imprenable.");
    ecrire_ligne("Les immenses portes voutees sont ouvertes en grand, et personne ne les surveille.");
    ecrire_ligne("Vous franchissez l'enceinte sans encombre et debouchez sur la place principale.");
    ecrire_ligne("A cette heure, elle est presque deserte.");
    ecrire_ligne("Soudain, un groupe d'hommes encapuchonnes surgit de l'ombre et vous encercle.");
    ecrire_ligne("L'un d'eux s'avance et vous ordonne sechement de descendre de cheval.\n");
    // "La nouvelle garde" is also the name used by the fleeing family in `afficher2_4`. It ties
    // the two routes to the same enemy, so it should be kept identical in both.
    ecrire_ligne("\t- Nous sommes la nouvelle garde de cette ville. Plus aucune intrusion n'est toleree entre ses murs.");
    ecrire_ligne("\tVous allez nous suivre sans resister. Demain, vous serez conduit devant le chef de la garde.");
    ecrire_ligne("\tToute rebellion sera matee par la force.\n");
    ecrire_ligne("Vous pesez rapidement le pour et le contre.");
    ecrire_ligne("Ce n'est pas du fond d'une prison que vous apprendrez quoi que ce soit sur cette nouvelle garde.");
    ecrire_ligne("Mais recourir a la violence des votre arrivee serait risque. Vous ignorez combien ils sont,");
    ecrire_ligne("et si vous parviendrez jusqu'a leur chef avant d'etre abattu.");
    ecrire_ligne("Un choix s'impose donc a vous.\n");
    // 1 plays `afficher1_4_1`, another number `afficher1_4_2`; each is followed by `afficher3`
    // without a pause. The hero arrives here with `choix` different from 1, so an unreadable
    // answer makes him surrender.
    ecrire_ligne("\t1. Vous decidez de resister a l'arrestation et de chercher le chef par vous-meme.\n");
    ecrire_ligne("\t2. Vous decidez de ne pas resister a l'arrestation et de rencontrer le chef de la nouvelle garde en tant que prisonnier.\n");
}

// Resistance fails here without ending the game. The scene has to finish as `afficher1_4_2` does,
// with the hero disarmed, bound and knocked out, because `afficher3` runs directly afterwards and
// opens on his waking in a cell, hands tied and weapon gone.
void afficher1_4_1() {
    ecrire_ligne("Vous mettez pied a terre, comme on vous l'a ordonne, mais c'est pour tirer d'un geste vif votre arme du fourreau.");
    ecrire_ligne("D'une claque sur la croupe, vous eloignez votre cheval afin d'avoir le champ libre.");
    ecrire_ligne("\nCelui qui vous a interpelle pointe un doigt vers vous et s'ecrie:");
    ecrire_ligne("\t- Vous venez de signer votre arret de mort!\n");
    ecrire_ligne("Aussitot, des archers surgissent sur le rempart, au-dessus de la porte que vous venez de passer, et vous visent, l'arc bande. Toute fuite est impossible.");
    ecrire_ligne("Votre seul espoir est de deposer les armes: vous laissez tomber votre lame sur les paves. Plutot que de vous abattre sur place,");
    ecrire_ligne("les hommes encapuchonnes se saisissent de vous avec brutalite et vous lient les mains avec une epaisse corde.");
    // There is no question and no pause after this line: the next thing written is the prison
    // drawing of `afficher3`. The loss of consciousness covers the jump from the square to the
    // cell, which this branch does not describe, unlike the surrender.
    ecrire_ligne("L'un d'eux vous assene un coup de gourdin sur le crane. Vous vous evanouissez.\n");
}

// The surrender shows the way that the other branch leaves out: the guarded temple, the stairs and
// the corridor of cells. It ends on the same blackout, so that `afficher3` can follow either scene
// unchanged.
void afficher1_4_2() {
    ecrire_ligne("Vous descendez de cheval, debouclez votre ceinturon, deposez votre arme sur le sol et levez les mains.");
    ecrire_ligne("Les hommes vous ligotent aussitot les poignets avec une grosse corde, puis vous font avancer a coups de bourrades a travers les rues.");
    ecrire_ligne("Ils vous conduisent jusqu'a un temple dont les portes sont gardees par deux des leurs, arbalete au poing.");
    ecrire_ligne("Vous traversez un vestibule sombre, ou tremble la flamme de quelques bougies,");
    ecrire_ligne("puis vous parcourez d'interminables passages jusqu'a un escalier de pierre qui s'enfonce sous terre.");
    ecrire_ligne("Au bas des marches s'etire un couloir borde de cellules.");
    ecrire_ligne("L'un des hommes tire le verrou de la plus proche et en ouvre la grille.");
    ecrire_ligne("Au meme instant, un autre vous frappe violemment a l'arriere du crane");
    ecrire_ligne("et vous precipite a l'interieur.");
    ecrire_ligne("Vous vous evanouissez.\n");
}

// ---------------------------------------------------------------------------------------------
// La seconde route : les gobelins, l'énigme des directions, le chariot, les archers,
// l'escalade de nuit.
// ---------------------------------------------------------------------------------------------

void afficher2() {
    // Opens the second route, for every answer to the first question other than 1. It passes over
    // the town, the inn and Caboche, so nothing learnt in those scenes may be taken as known
    // further along this road. News of Brise-Ecume comes only with the cart, in `afficher2_4`.
    ecrire_ligne("\n\nVous laissez la ville derriere vous et suivez la grand-route, qui semble filer vers l'ouest a travers une campagne paisible et deserte.");
    // Both cuts follow an escape, but only the first is needed: the "a" of "ant" is a hexadecimal
    // digit and would be absorbed, giving \xE7a instead of \xE7. After the second escape comes a
    // space, which would end it by itself.
    ecrire_ligne("Vous avancez au pas, ne for\xE7"
                 "ant jamais l'allure de votre cheval epuise. Bientot la nuit tombe, et il vous faut trouver un endroit o\xF9"
                 " dormir en surete.");
    // Here too the cut protects the escape: the next letter, "e", is a hexadecimal digit, and
    // \xE7ez in one piece would be read as \xE7e followed by "z". The prairie lies to the south of
    // the road, and this detail holds the solution of the riddle asked in `afficher2_1`.
    ecrire_ligne("Vous quittez la route et vous enfon\xE7"
                 "ez dans la prairie qui la borde au sud, puis, a bonne distance, vous installez votre campement dans un petit bosquet.");
    ecrire_ligne("Vous deballez vos affaires, flattez l'encolure de votre cheval pour le rassurer et lui donnez a boire une eau qui n'est plus de la premiere fraicheur.");
    ecrire_ligne("Puis vous vous asseyez sur votre natte et avalez les dernieres miettes de vos provisions, en regrettant de ne pas vous etre arrete en ville.");
    ecrire_ligne("Enfin vous vous allongez, pret a passer une bien rude nuit.");
    ecrire_ligne("Le ciel est degage, baign\xE9"
                 " de la lumiere argentee de la pleine lune, et les etoiles scintillent au-dessus des branches.");
    ecrire_ligne("Aucun bruit suspect ne vient troubler votre repos, et vous sombrez vite dans un profond sommeil.");
    ecrire_ligne("Ce n'est qu'a l'aube que l'impensable se produit: sans personne pour monter la garde, vous avez dormi si lourdement que vous n'avez rien entendu approcher.");
    ecrire_ligne("Les hennissements affoles de votre cheval vous reveillent en sursaut.");
    // The count of three is used again in the next scenes: `afficher2_1` kills one goblin and then
    // the other two, and `afficher2_2` has all three in pursuit. The image drawn just after shows
    // three as well.
    ecrire_ligne("Vous bondissez sur vos pieds... et vous vous retrouvez encercle par trois gobelins, qui vous fixent de leurs petits yeux jaunes et cruels!\n");
    affiche_gobelin();
    // 1 plays the fight, then the riddle, then `afficher2_3`. Anything else is a flight, which
    // ends the game with `afficher2_2`. As `choix` was not 1 on arrival, an unreadable answer also
    // means flight.
    ecrire_ligne("\t1. Vous empoignez votre epee pret a en decoudre.\n");
    ecrire_ligne("\t2. Vous prenez la fuite.\n");
}

// The fight is won in the text without any further choice; the real test is the riddle at its end.
// The scene finishes on a request for a word, not for a number, because the next entry in the
// option is `enigme_des_directions`, which reads at once and writes no prompt of its own.
void afficher2_1() {
    ecrire_ligne("\n\nVous brandissez fierement votre epee, bien decide a en finir avec ces monstres.");
    ecrire_ligne("L'un des gobelins se jette sur vous; vous l'esquivez de justesse et plongez votre lame dans le dos de l'assaillant, desequilibre par son attaque manquee.");
    ecrire_ligne("Les deux autres hesitent, puis leur peur se change en fureur et ils vous chargent en poussant des hurlements qui ressemblent fort a des cris de guerre.");
    ecrire_ligne("Commence alors un combat sans merci, dont votre vie est l'enjeu.");
    ecrire_ligne("Par chance, vos adversaires ne sont guere agiles, et l'un d'eux manie une epee bien trop lourde pour lui, sans doute volee a quelque malheureux voyageur.");
    ecrire_ligne("Vous prenez donc assez vite le dessus: vous blessez grievement le plus hardi, puis vous fendez le crane de l'autre d'un seul coup.");
    // The tally closes here: one goblin stabbed in the back, one with a split skull, and the
    // wounded one finished off, which makes the three of `afficher2`. Nothing is found on the
    // bodies, so the hero leaves with no more than he had.
    ecrire_ligne("Vous achevez ensuite le blesse, qui tentait de s'eloigner en rampant, et fouillez les corps sans rien y trouver qui puisse vous servir.");
    ecrire_ligne("Abandonnant les cadavres aux charognards, vous rassemblez vos affaires et rejoignez votre cheval, qui s'est refugie a quelques pas de la.");
    ecrire_ligne("Il vous faut a present reprendre votre voyage.");
    ecrire_ligne("Mais le combat et ce reveil brutal vous ont un peu desoriente, et vous ne savez plus tres bien de quel cote passe la grand-route.");
    // The player is sent back to the evening before, where the text said that the camp lies south
    // of the road. The road is therefore to the north, and the three other directions each have a
    // scene that brings the hero back to the grove.
    ecrire_ligne("Vous vous accordez un moment pour vous reperer et interroger vos souvenirs de la veille.");
    ecrire_ligne("Quelle direction devez-vous prendre pour retrouver la route?\n");
    // The word is compared exactly with the stored directions, hence the request for capitals.
    // `lire_mot` stops at the first blank: after "A B", the loop tests "A", and if that leads back
    // to the grove, "B" is taken as the next attempt without waiting for the player. The reply
    // does not touch `choix`, which stays at 1 from the goblin question.
    ecrire_ligne("Tapez une direction (en majuscules)");
}

// First of the three wrong directions. South leads deeper into the prairie, away from the road.
// The scene must bring the hero back to the grove, since the riddle loop asks again straight after
// it returns.
void afficher2_1_sud() {
    ecrire_ligne("\n\nVous vous eloignez du petit bosquet ou vous avez passe la nuit, mais vous ne trouvez devant vous que la prairie, qui s'etend a perte de vue.");
    ecrire_ligne("Force vous est d'admettre que vous vous etes trompe de direction, et vous rebroussez chemin jusqu'au bosquet.\n");
    // This line is the prompt for the next attempt. The loop in `enigme_des_directions` reads
    // again without writing anything, so each wrong direction has to end with it; without it, the
    // player would be left waiting with no question on the screen.
    ecrire_ligne("Tapez une direction ");
}

// East leads back to the town left in `afficher2`, whose road ran westwards. The hero turns round
// by himself, so this answer never joins the first route: it costs an attempt and nothing else.
void afficher2_1_est() {
    ecrire_ligne("\n\nVous comprenez vite que cette direction vous ramene tout droit vers la ville que vous avez laissee derriere vous la veille.");
    ecrire_ligne("Peu desireux d'y retourner, vous revenez au bosquet qui vous a servi d'abri, resolu a tenter une autre voie.\n");
    ecrire_ligne("Tapez une direction ");
}

// West runs alongside the road without meeting it, as far as a forest. This is the answer that the
// story makes tempting, since the journey itself goes west, but the road has to be found again
// first. There is no limit on the number of attempts.
void afficher2_1_ouest() {
    ecrire_ligne("\n\nVous chevauchez longtemps sans jamais apercevoir la route, et vous ne mesurez votre erreur qu'en arrivant a la lisiere d'une foret.");
    ecrire_ligne("Vous vous resignez a faire demi-tour et regagnez le bosquet de votre campement.\n");
    ecrire_ligne("Tapez une direction ");
}

// Ending of the flight from the goblins, run from `denouements`. The tombstone and the replay
// question come from the caller, so the scene stops on the hero's death and offers nothing to
// choose.
void afficher2_2() {
    ecrire_ligne("\n\nSaisi d'effroi, vous prenez vos jambes a votre cou, abandonnant derriere vous votre cheval et votre paquetage.");
    ecrire_ligne("Les trois gobelins se lancent aussitot a vos trousses, mais vous courez tres vite, et ils ne parviennent pas a vous rattraper.");
    ecrire_ligne("Dans un acces de rage, l'une des creatures ramasse une grosse pierre et vous la lance avec une force insoupconnee.");
    ecrire_ligne("Le projectile vous atteint par-derriere, en plein crane, et vous vous effondrez sans meme comprendre ce qui vient de vous arriver.");
    ecrire_ligne("C'est ainsi que s'acheve votre quete.\n");
    ecrire_ligne("Victime de votre propre lachete, vous perissez a terre sous les coups des gobelins, et jamais vous ne delivrerez le royaume du sombre destin qui l'accable.");
}

// Played as soon as the riddle loop returns, so it starts with the hero leaving the grove in the
// right direction. It ends on the `chariot` question: 1 plays `afficher2_4`, another number goes
// directly to the archers' ending. An unreadable answer keeps the 1 of the goblin fight and stops
// the cart.
void afficher2_3() {
    ecrire_ligne("\n\nEn quittant le petit bosquet, vous retrouvez la partie de la prairie que vous avez traversee la veille, et, un peu plus loin, la route.");
    ecrire_ligne("Vous la rejoignez rapidement, heureux de pouvoir enfin reprendre votre progression.");
    ecrire_ligne("Vous voila parti au trot vers la prochaine ville, qui ne peut etre que Brise-Ecume, l'une des cites les plus importantes du royaume.");
    ecrire_ligne("Une journee entiere s'ecoule ainsi sans que vous rencontriez un seul voyageur, pas meme un marchand.");
    ecrire_ligne("Au declin du jour, un nuage de poussiere s'eleve dans les airs, droit devant vous.");
    ecrire_ligne("Bientot se dessine la silhouette d'un chariot, tire par un attelage de quatre puissantes betes a cornes.");
    // The three passengers named here come back in `afficher2_4`, where the man speaks, the woman
    // urges him to leave and the child stays silent. Their frightened look is also what the hero
    // remembers too late in `afficher2_5`.
    ecrire_ligne("Le chariot file a bonne allure; a son bord, vous distinguez un homme, une femme et un enfant, qui ont l'air effrayes.\n");
    ecrire_ligne("\t1. Vous decidez de tenter d'arreter le chariot pour questionner ses occupants.\n");
    // Ignoring the cart means riding on without the warning: the game goes to
    // `archers_apres_le_chariot`, one of the endings that close the program without offering a new
    // game.
    ecrire_ligne("\t2. Vous decidez d'ignorer le chariot.\n");
}

// The only source, on this route, of the warning about the new guard and of the way in by night.
// Both are used in `afficher2_6`, which is reached from here and nowhere else.
void afficher2_4() {
    ecrire_ligne("Vous sautez a bas de votre cheval et courez vous planter au milieu de la route, les bras leves bien haut, pour barrer le passage au chariot.");
    // One byte stands for the joined vowel, as in the driver's departure further down. The "u"
    // that follows is not a hexadecimal digit, so this cut is for regularity and not out of need.
    ecrire_ligne("Le conducteur hurle un ordre a ses betes, et les b\x9C"
                 "ufs s'arc-boutent en soulevant une gerbe de terre et de cailloux.");
    ecrire_ligne("Mais l'attelage continue sur sa lancee, et vous n'avez que le temps de vous jeter sur le cote.");
    ecrire_ligne("Le chariot finit par s'immobiliser, a l'endroit precis ou vous vous teniez une seconde plus tot.");
    ecrire_ligne("Vous vous relevez tant bien que mal et vous tournez vers le conducteur, qui gesticule sur son banc, hors de lui.");
    ecrire_ligne("Derriere lui, la femme et l'enfant vous regardent, encore sous le choc.\n");
    ecrire_ligne("\t- Vous n'etes pas blesse, au moins? vous demande l'homme d'une voix tremblante.");
    ecrire_ligne("\t- Non, je n'ai rien, repondez-vous en reprenant votre souffle.");
    ecrire_ligne("\t- Mais vous avez perdu la raison? s'ecrie-t-il. Un peu plus, et nous vous passions dessus!\n");
    ecrire_ligne("Le charretier s'emporte et vous couvre de reproches; vous attendez patiemment que sa colere retombe.\n");
    ecrire_ligne("\t- Je vous prie de m'excuser, je ne voulais pas vous effrayer. Je n'ai croise ame qui vive depuis des jours,");
    ecrire_ligne("\tet j'aimerais avoir des nouvelles de Brise-Ecume. Venez-vous de la-bas?\n");
    ecrire_ligne("A ces mots, les membres de la petite famille se raidissent brusquement.");
    ecrire_ligne("La femme jette un regard inquiet par-dessus son epaule, vers la route qu'ils viennent de parcourir.");
    ecrire_ligne("Au bout d'un long silence, l'homme reprend la parole d'une voix brisee:\n");
    ecrire_ligne("\t- Nous fuyons Brise-Ecume... Les disparitions debutaient a peine quand des hommes qui se font appeler la nouvelle garde ont pris pied dans la cite.");
    ecrire_ligne("\tDepuis, ils ont emmene nos amis un par un, et personne ne les a jamais revus.");
    ecrire_ligne("\tCet apres-midi, ils ont massacre les soldats et tous ceux qui ont tente de leur resister. Nous n'en avons rechappe que de justesse.");
    ecrire_ligne("\tCroyez-moi, faites demi-tour tant qu'il en est encore temps.\n");
    ecrire_ligne("Vous restez un moment muet, mesurant la gravite de ces nouvelles.");
    ecrire_ligne("Puis, resigne, vous secouez la tete.\n");
    ecrire_ligne("\t- Je dois pourtant entrer dans la cite. Cette affaire semble liee a la mission qui m'a ete confiee, et je ne peux m'y soustraire.");
    ecrire_ligne("La femme tire son mari par la manche avec insistance.");
    ecrire_ligne("\t- Partons, je t'en supplie, avant qu'ils ne nous rattrapent!");
    ecrire_ligne("\t- Je suis desole, jeune homme, mais nous devons repartir, dit-il en se retournant vers ses betes.\n");
    ecrire_ligne("Il hesite cependant un instant, puis, se penchant vers vous, ajoute a mi-voix:");
    // These two lines prepare the climb: the east rampart, the unrepaired stretch, the rough
    // holds. `afficher2_6` refers back to them in so many words, and a new place or a new hour
    // would have to be changed there too.
    ecrire_ligne("\t- Si vous tenez tant que ca a entrer dans la cite, vous devriez faire attention... De nuit, par le rempart Est,");
    ecrire_ligne("\tvous pourriez passer sans vous faire voir: un pan du mur n'a jamais ete restaure, et un homme agile saurait l'escalader");
    ecrire_ligne("\tgrace aux prises grossieres qu'offrent ses pierres disjointes. Adieu, et bonne chance\xA0"
                 "!\n");
    ecrire_ligne("Sans vous laisser le temps de repondre, il relance ses b\x9C"
                 "ufs d'un claquement de fouet.");
    ecrire_ligne("Le chariot s'eloigne rapidement et se perd a l'horizon dans une trainee de poussiere. Pensif, vous remontez en selle.\n");
    // This decision tests 2, unlike the twelve others, which test 1. Only 2 waits for the night
    // and plays `afficher2_6`; 1, 3 or 0 ride on to the archers. The hero came here with `choix`
    // at 1, so an unreadable answer leaves it at 1, which is not 2, and he dies at the gates.
    ecrire_ligne("\t1. Vous ignorez l'avertissement de l'homme a la charrette et decidez de vous rendre immediatement dans Brise-Ecume.\n");
    ecrire_ligne("\t2. Vous decidez de prendre en compte l'avertissement du conducteur de la charrette et attendez la nuit.\n");
}

// Serves two endings: the cart ignored, and the warning ignored. The text must therefore fit both,
// which is why it recalls the passengers' fright, seen in either case, and not the driver's words,
// heard in only one. The caller draws `affiche_mort2` after the first and `affiche_mort` after the
// second, then the program ends.
void afficher2_5() {
    ecrire_ligne("Peu apres, les murailles de la cite se dressent devant vous, et vous parcourez les dernieres toises qui vous separent de ses portes.");
    ecrire_ligne("Au-dessus de vous, sur les remparts, quatre archers se tiennent en position de tir, aux aguets.");
    ecrire_ligne("Ils ont l'air farouche, le regard rive sur l'horizon, et c'est trop tard que vous revient en memoire la frayeur des occupants du chariot.");
    ecrire_ligne("L'un d'eux vous vise, aussitot imite par les autres: une volee de fleches s'abat sur vous, et vous tombez de cheval, le corps crible de traits mortels.\n");
    ecrire_ligne("Ainsi s'acheve votre quete.\n");
}

// Played only for answer 2 to the warning. Its option then runs `pause_du_meneur` and `afficher3`,
// so this scene writes neither a question nor a prompt. The drawing comes first because it sets
// the night camp before the text moves on to the rampart.
void afficher2_6() {
    affiche_nuit();
    ecrire_ligne("A la tombee de la nuit, vous nouez la bride de votre cheval a un arbre, a l'ecart de la ville, et partez examiner le rempart Est.");
    ecrire_ligne("Vous trouvez sans mal les prises grossieres dont vous a parle le conducteur du chariot, dans ce vieux pan de mur laisse a l'abandon.");
    ecrire_ligne("C'est par la que vous entamez votre escalade, a la seule force des bras.");
    ecrire_ligne("Vous parvenez au sommet sans incident et vous laissez glisser de l'autre cote des remparts.");
    ecrire_ligne("Il etait temps: a cet instant precis, une patrouille surgit a l'angle du mur.");
    ecrire_ligne("Sans vous attarder, vous vous engagez dans la premiere rue venue et decouvrez avec horreur quelques cadavres etendus sur les paves, abandonnes sans sepulture.");
    ecrire_ligne("La cite est plongee dans un silence pesant, et ses rues sont desertes.");
    ecrire_ligne("Dissimule dans l'ombre des maisons et ne sachant trop quel chemin prendre, vous errez au hasard jusqu'a deboucher sur la place principale.");
    ecrire_ligne("La, vous apercevez quatre hommes en robe epaisse, le capuchon sur les yeux, qui avancent torche au poing, en lente procession, vers un temple.");
    // The helmeted figure is the creature that `afficher3` shows in the great hall. It is seen
    // here from afar, and without explanation, because the hero on this route does not yet know
    // what the monks are holding.
    ecrire_ligne("Ils escortent un cinquieme personnage a l'allure etrange, tout de noir vetu, qui porte un casque terrifiant a l'effigie d'une creature demoniaque.");
    ecrire_ligne("L'etre semble flotter dans les airs, et, malgre la distance, vous sentez la puissance redoutable qui rayonne de lui.");
    ecrire_ligne("Captive par ce spectacle, vous ne voyez pas l'ombre qui se glisse derriere vous.\n");
    // The blow on the head joins this route to the prison. `afficher3` is the same scene as after
    // the arrest and opens on the hero waking, so this text must leave him unconscious. Between
    // the two, the pause writes its answer into `choix`, which then stands if the prison question
    // gets an unreadable reply.
    ecrire_ligne("Vous recevez un violent coup sur la tete et tombez instantanement dans les pommes.\n");
}

// ---------------------------------------------------------------------------------------------
// Le temple, la prison et le miroir : les deux chemins vers le miroir, les morts et la victoire.
// ---------------------------------------------------------------------------------------------

void afficher1_3_3() {
    // Follows the choice to stay still on the wall, and begins at the very moment where
    // `afficher1_3_2_partie2` stopped, with the torch drawing near. The guard goes by without
    // raising the alarm, which is what allows the hero to reach the temple unseen.
    ecrire_ligne("Vous vous plaquez contre la muraille et retenez votre respiration. La lueur de la torche glisse au-dessus de votre tete,");
    ecrire_ligne("les pas resonnent tout pres, si pres que vous entendez le cuir des semelles racler la pierre... puis ils s'eloignent et se perdent enfin dans la nuit.");
    ecrire_ligne("Vous attendez encore un long moment avant d'oser bouger. Alors seulement, vous achevez votre ascension, enjambez le parapet et traversez le chemin de ronde,");
    ecrire_ligne("puis un etroit escalier vous mene jusque dans les rues de Brise-Ecume.");
    ecrire_ligne("Un silence de tombeau pese sur la ville. Pas une lumiere, pas un chien qui aboie: seuls quelques corps sans vie gisent ca et la dans la rue deserte.");
    ecrire_ligne("Vous vous coulez d'ombre en ombre le long des facades et prenez la direction du centre de la cite.");
    ecrire_ligne("Aux abords de la place principale, vous vous figez derriere l'angle d'une maison. Un groupe d'hommes vetus de longues robes,");
    ecrire_ligne("le visage enfoui sous de lourdes capuches, traine un prisonnier inanime vers un grand edifice de pierre noire qui a tout l'air d'un temple.");
    ecrire_ligne("Deux gardes armes d'arbaletes en tiennent l'entree sous une torche. Votre instinct vous le souffle: c'est la que vous ferez une decouverte capitale.");
    ecrire_ligne("Mais vous ne voyez pas d'autre acces que cette porte, et vous prenez quelques secondes pour echafauder un plan.\n\n");
    affiche_temple();
    // A bare line break between the drawing and the first choice. The image is drawn after the
    // narration, so that the temple stands right above the question that concerns it.
    saut_de_ligne();
    // The `parvis` decision follows: 1 plays `afficher1_3_5`, another number goes to the
    // `charge_du_temple` ending. `choix` is 1 on arrival, so an unreadable answer chooses the
    // stealthy way in.
    ecrire_ligne("\t1. Vous decidez de mettre tous les moyens en oeuvre pour vous insinuer parmi ces etranges hommes et penetrer en douce dans le temple.\n");
    ecrire_ligne("\t2. Vous foncez vers l'entree du temple afin de forcer le passage.\n");
}

// Ending of the attack on the rampart. It starts again from the hanging position described at the
// end of `afficher1_3_2_partie2`, without an intermediate scene, and stops on the death:
// `affiche_mort` and the replay question follow from the caller.
void afficher1_3_4() {
    ecrire_ligne("Pas question de laisser cet inconnu donner l'alerte. Immobile, suspendu a bout de bras, vous attendez que la silhouette a la torche passe a votre portee,");
    ecrire_ligne("puis vous vous hissez d'un coup de reins et vous jetez sur elle. Vous empoignez l'etranger par sa tunique");
    ecrire_ligne("et, d'une violente poussee, le faites basculer avec sa torche par-dessus le parapet. L'homme va s'ecraser au pied du rempart dans un cri qui dechire la nuit.");
    ecrire_ligne("Mais au moment ou vous reprenez votre equilibre, un morceau de la muraille cede sous votre pied droit.");
    ecrire_ligne("Vos mains griffent la pierre sans trouver de prise, et vous chutez a votre tour de plusieurs toises, pour retomber tout pres de votre victime.");
    ecrire_ligne("Le choc est terrible: vous entendez craquer quelques-unes de vos vertebres, et une douleur fulgurante vous traverse tout le corps.\n");
    ecrire_ligne("A demi conscient, vous gisez sur le dos, les yeux tournes vers le ciel. Attiree par le cri, une seconde silhouette se penche bientot du haut du rempart.");
    ecrire_ligne("Pres de vous, la torche tombee brule encore: vous voudriez rouler dans l'ombre, mais vos membres ne vous obeissent plus.");
    ecrire_ligne("La-haut, une corde d'arc grince sous la tension. Un bref sifflement fend l'air,");
    ecrire_ligne("et la fleche vient se planter au beau milieu de votre front.\n");
    ecrire_ligne("Ainsi s'acheve votre quete.\n");
}

// The longest stretch without a pause on this route: the whole text waits in the buffer and goes
// out when the answer to its final question is read. It gives the hero what he needs at the
// mirror, a dagger taken from a monk, but never the magic word, which is written only in
// `afficher3`.
void afficher1_3_5() {
    ecrire_ligne("Votre plan est simple, mais il demande du sang-froid. A pas de loup, vous contournez le temple par une ruelle laterale, loin des regards.");
    ecrire_ligne("Au premier tournant, vous tombez sur deux hommes en robe qui discutent a voix basse, dans une langue que vous n'avez jamais entendue.");
    ecrire_ligne("Ils ne vous ont pas encore remarque, et vous ne leur en laissez pas le temps: d'un coup sec du pommeau de votre epee, vous assommez le premier,");
    ecrire_ligne("puis, avant que le second ait pu appeler a l'aide, vous lui passez votre lame au travers du corps. Il s'effondre sans un cri.");
    ecrire_ligne("Vous trainez vos deux victimes dans un recoin obscur de la ruelle et otez a l'homme assomme sa robe,");
    ecrire_ligne("que vous enfilez par-dessus vos vetements. Puis, la mort dans l'ame, vous l'achevez: s'il reprenait ses esprits, il donnerait l'alerte et tout serait perdu.");
    // The dagger found here is the counterpart of the one thrown by the dying prisoner in
    // `afficher3`. Each road to the mirror needs its own, since `afficher4` assumes that a blade
    // touches the glass. Here it hangs from the belt, and `afficher1_3_8` draws it from there.
    ecrire_ligne("En ajustant ce deguisement, vous sentez un objet dur au fond de l'une de ses poches. Vous en tirez un poignard etonnamment leger,");
    ecrire_ligne("dont la lame jette un faible eclat rougeatre. Un pressentiment vous pousse a le garder: vous l'accrochez a votre ceinture.");
    ecrire_ligne("Vous rabattez la capuche sur votre visage, baissez humblement la tete et marchez d'un pas tranquille vers l'entree du temple.");
    ecrire_ligne("Le sang vous bat aux tempes lorsque vous passez entre les deux gardes, mais ceux-ci ne vous accordent qu'un regard distrait,");
    ecrire_ligne("sans vous poser la moindre question. Vous voila dans la place.");
    ecrire_ligne("\nLe vestibule baigne dans la penombre. De rares chandelles y tremblotent au pied de hautes colonnes, le long de murs nus noircis par la fumee.");
    ecrire_ligne("Vous avancez prudemment en cherchant par ou l'on a emmene le prisonnier, quand un grincement sourd vous fait sursauter: sur votre droite,");
    ecrire_ligne("un pan entier du mur coulisse lentement et demasque un passage obscur. Deux silhouettes encapuchonnees en sortent et passent devant vous");
    ecrire_ligne("sans meme vous voir. Derriere elles, la pierre commence deja a reprendre sa place.");
    ecrire_ligne("Sans perdre une seconde, vous vous glissez dans l'ouverture, juste avant qu'elle ne se referme dans un long raclement. Plonge dans le noir,");
    ecrire_ligne("vous suivez a tatons un couloir qui serpente dans l'epaisseur de l'edifice. Une faible clarte finit par apparaitre au bout du passage.");
    ecrire_ligne("Il debouche sur une corniche etroite, a une hauteur vertigineuse, qui fait tout le tour d'une salle immense. A quelques pas de vous,");
    ecrire_ligne("un escalier raide s'accroche a la paroi et descend jusqu'aux dalles. Vous vous accroupissez derriere la rambarde et observez la scene en contrebas.");
    // Two men and the creature, and this count commands what follows: the first choice speaks of
    // two henchmen, `afficher1_3_7` kills them with two blows and `afficher1_3_8` with a single
    // one. The prison route has four guards instead, so the scenes of the two routes cannot be
    // exchanged.
    ecrire_ligne("Au centre de la salle, deux hommes en robe se tiennent face a une troisieme silhouette, vetue de noir de pied en cap.");
    ecrire_ligne("Elle porte un casque effrayant, forge a l'image d'une face de demon, aux cornes recourbees et aux crocs de metal.");
    ecrire_ligne("Et ce n'est pas tout: ses pieds ne touchent pas terre. Elle flotte, immobile, a une coudee au-dessus du sol.");
    ecrire_ligne("Une aura glacee emane d'elle, si puissante que, meme du haut de votre corniche, vous la sentez peser sur vos epaules.");
    ecrire_ligne("Vous vous faites aussi petit que possible.");
    ecrire_ligne("\nLes deux acolytes s'inclinent profondement devant leur maitre, puis s'eloignent a pas lents. Vous penchant avec prudence,");
    ecrire_ligne("vous decouvrez enfin d'ou vient la clarte: au fond de la salle, une sphere gigantesque luit d'une lumiere laiteuse et palpitante.");
    ecrire_ligne("A l'interieur, serres les uns contre les autres, des centaines d'hommes, de femmes et d'enfants sont retenus prisonniers.");
    ecrire_ligne("Certains frappent en silence contre la paroi, d'autres restent prostres, le regard vide.");
    ecrire_ligne("L'un des deux hommes tire une dague des plis de son habit et, d'un geste precis, entaille l'enveloppe magique de la sphere,");
    ecrire_ligne("qui s'ouvre comme une etoffe qu'on fend; son compagnon plonge le bras dans la breche et en arrache un malheureux qui se debat en vain.");
    ecrire_ligne("Derriere lui, la dechirure se referme d'elle-meme. Tous deux trainent leur captif jusqu'a la creature");
    ecrire_ligne("et le jettent a ses pieds. Elle se penche sur lui, ouvre sous son casque une gueule demesuree et l'engloutit d'une seule bouchee.");
    ecrire_ligne("Vous etouffez un cri d'horreur. Au meme instant, une chaleur inattendue monte de votre ceinture:");
    ecrire_ligne("le poignard que vous avez derobe brille plus fort que jamais a travers l'etoffe, comme s'il repondait a ce qui vient de se passer sous vos yeux.");
    ecrire_ligne("Tout s'eclaire d'un coup. Les prisonniers de la sphere sont les habitants disparus d'Ostrev, enleves dans les villes et les villages du royaume");
    ecrire_ligne("pour servir de pature a cette creature diabolique. Ses serviteurs lui livrent le peuple de votre pere comme on jette de la viande a un fauve.");
    ecrire_ligne("Combien d'autres finiront ainsi si personne n'arrete ces faux moines?");
    ecrire_ligne("Vous serrez le manche du poignard sous votre robe. Tombee entre vos mains par le plus grand des hasards,");
    ecrire_ligne("cette arme est votre seule chance de delivrer tous ces captifs: son eclat s'accorde a la magie de ce lieu, vous en etes certain.");
    // The mirror stands in the right-hand corner. `afficher1_3_8` runs towards that corner and
    // `afficher3` places it there too, for it is the same hall seen from the same ledge.
    ecrire_ligne("C'est alors que vous apercevez, dans un angle de la salle, sur votre droite, un grand miroir au cadre sombre. Sa surface est des plus etranges:");
    ecrire_ligne("elle ne reflete rien de ce qui l'entoure, ni les murs, ni la sphere, ni l'apparition qui flotte au centre.");
    ecrire_ligne("A la place, elle brille d'une lueur rougeatre, exactement la meme que celle qui court sur la lame volee.");
    ecrire_ligne("Plus vous la regardez, plus cette lueur semble s'agiter, comme une eau trouble que remuerait un courant invisible.\n");
    ecrire_ligne("\nUne idee folle vous traverse l'esprit. Et si ce miroir etait la porte par laquelle ce demon est entre dans le royaume?");
    ecrire_ligne("S'il en etait ainsi, il suffirait peut-etre de l'y repousser pour le renvoyer a jamais dans le monde d'ou il vient.");
    ecrire_ligne("Encore faudrait-il savoir comment activer ce miroir, et rien ne vous dit que cette arme y suffise. Pourtant, il faut faire vite:");
    ecrire_ligne("d'un moment a l'autre, le monstre peut reclamer une nouvelle victime.\n");
    // At `salle_du_temple`, 1 goes straight to the `combat_du_temple` ending. Another number plays
    // `afficher1_3_8` and `afficher4`, then the magic word is read. With an unreadable answer
    // `choix` is still 1, and the hero draws his sword.
    ecrire_ligne("\t1. Vous decidez d'affronter le demon et ses deux sbires a la force de votre epee.\n");
    ecrire_ligne("\t2. Vous decidez de tenter d'activer le miroir magique.\n");
}

// Ending of the frontal charge. It is the mirror image of `afficher1_3_5`: the same two guards and
// their crossbows, but met in the open. The caller adds the tombstone and asks whether to play
// again.
void afficher1_3_6() {
    ecrire_ligne("Vous attendez que le groupe d'hommes en robe ait franchi les portes du temple. Des qu'il ne reste plus dehors que les deux gardes,");
    ecrire_ligne("vous tirez votre epee et vous elancez a decouvert, comptant sur l'effet de surprise pour prendre les sentinelles de vitesse.");
    ecrire_ligne("Vous comprenez votre erreur trop tard. L'un des gardes vous a vu venir de loin; sans la moindre hate, il epaule son arbalete, deja armee,");
    ecrire_ligne("et vous met en joue. Le carreau part dans un claquement sec, se fiche dans votre poitrine, juste a gauche du sternum, et vous perce le coeur.\n");
    ecrire_ligne("Ainsi s'acheve votre quete.\n");
}

// Ending of the fight in the hall, by the temple road only. The hero still has his sword and comes
// down from the ledge, which is why the prison route, where he is bound and already in the hall,
// has a text of its own in `afficher3_1`.
void afficher1_3_7() {
    ecrire_ligne("Poussant un cri de guerre, vous bondissez hors de votre cachette et devalez l'escalier quatre a quatre. Avant que les deux sbires aient rien compris,");
    ecrire_ligne("deux coups d'epee precis les etendent raides morts. La creature, elle, vous observe sans bouger, sans la moindre surprise.\n");
    ecrire_ligne("\t- A ton tour, demon! Retourne dans l'abime d'ou tu es sorti, ou c'est en morceaux que je t'y renverrai!\n");
    ecrire_ligne("Seul un ricanement grincant vous repond, et il vous glace jusqu'aux os. Pique au vif, vous vous ruez sur le monstre");
    ecrire_ligne("et abattez votre epee de toutes vos forces. La lame l'atteint de plein fouet, mais c'est comme si vous aviez frappe un mur:");
    ecrire_ligne("le choc vous remonte jusque dans l'epaule, et votre adversaire n'a meme pas vacille.");
    ecrire_ligne("Jamais vous ne porterez de second coup. Un long bras jaillit des plis de son manteau noir, et une main d'acier se referme sur votre gorge.");
    ecrire_ligne("Elle vous souleve du sol comme une plume; vous avez beau vous debattre, l'etau de ses doigts ne se desserre pas.");
    ecrire_ligne("Puis, dans un rire infernal, la creature vous attire vers sa gueule grande ouverte et vous avale tout entier.\n");
    ecrire_ligne("Ainsi s'acheve votre quete, aux portes de la victoire.\n");
}

// First half of the mirror attempt on the temple road. It has neither question nor pause, because
// `afficher4` is called just after it and completes the action.
void afficher1_3_8() {
    ecrire_ligne("Ce n'est pas le moment d'hesiter. Vous vous jetez dans l'escalier, le devalez d'une traite et, d'un meme elan, fondez sur les deux hommes encapuchonnes:");
    ecrire_ligne("votre epee les embroche tous les deux d'un seul coup, et ils s'effondrent sans savoir d'ou venait l'attaque.");
    ecrire_ligne("Sans attendre de voir ce que fera la creature, vous courez vers le miroir, dans l'angle de droite.");
    // The scene must end with the blade close to the glass: `afficher4` begins at the instant when
    // the steel touches it. `afficher3_2` ends on the same gesture for the prison road, which is
    // what allows both to share the sequel.
    ecrire_ligne("Arrive devant lui, vous tirez le poignard de votre ceinture et approchez sa lame de la surface rougeoyante.\n");
}

// Shared by three paths: resistance, surrender, and the blow received in `afficher2_6`. It holds
// two pauses and ends on the question for the mirror. With "1 1 2" typed in advance, the first two
// numbers end the pauses and 2 reaches `choix`, which selects the mirror.
void afficher3() {
    affiche_prison();
    ecrire_ligne("Vous reprenez connaissance sur le sol glace d'une cellule. Votre tete vous elance atrocement, et il vous faut un long moment pour comprendre ou vous etes.");
    // Two facts for the next scenes: the weapon is gone and the hands are tied. `afficher3_1` and
    // `afficher3_2` both begin by cutting this rope with the dagger that the prisoner is about to
    // throw.
    ecrire_ligne("On vous a pris votre arme, et vos mains sont solidement liees par une corde rugueuse qui vous scie les poignets.");
    ecrire_ligne("\nUne voix faible s'eleve soudain derriere les barreaux de la cellule d'en face.");
    ecrire_ligne("\t- Hep... Vous, la-bas! Approchez, je vous en prie. Je n'en ai plus pour longtemps...");
    ecrire_ligne("\nVous vous trainez jusqu'a la grille de votre cachot. Sous une lampe fumeuse, un homme gravement blesse vous fixe de ses yeux brillants de fievre.");
    ecrire_ligne("Sa tunique n'est plus qu'une loque raidie de sang seche, et chaque mot semble lui couter un effort immense.");
    ecrire_ligne("\t- Ces moines... Ils ont enleve des centaines de gens, ici et dans toutes les villes voisines, et ils les gardent en vie");
    ecrire_ligne("\tpour nourrir une bete qu'ils ont fait venir d'ailleurs, une chose abominable. Je les ai vus faire: voila pourquoi ils m'ont laisse pourrir ici.");
    ecrire_ligne("\nLes mains tremblantes, l'homme tire de sa botte un petit poignard finement ouvrage, dont la lame luit d'un etrange eclat rougeatre.");
    ecrire_ligne("Il le lance entre les barreaux; l'arme glisse sur les dalles, passe sous votre grille et vient s'arreter tout pres de vos genoux.");
    ecrire_ligne("\t- C'est avec ce poignard que les moines ont fait venir la creature. Cette arme est magique, et c'est elle qui commande tout le reste.");
    ecrire_ligne("Il reprend son souffle avec peine, puis ajoute dans un murmure:");
    ecrire_ligne("\t- Cachez-le bien sur vous, ils ne doivent surtout pas le trouver.");
    // The word comes from the constant that `jouer_une_partie` compares with the player's entry,
    // so the word announced and the word expected cannot drift apart. The sentence is built in a
    // temporary string, which lives until the call ends; `ecrire_ligne` copies its bytes into the
    // buffer before that, so no view of it survives.
    ecrire_ligne(std::string("\tVous pourrez mettre fin a ces horreurs en l'utilisant contre eux. Retenez-bien ce mot: ") + std::string(mot_magique) + ". Ne le prononcez qu'au bon moment!");
    // The pause leaves the player time to note the word before the scene goes on. The reply goes
    // into `continuer`, so `choix` keeps the value it had on entering the cell. If the input ends
    // here, the descent to the hall is never written.
    pause_dans_la_scene("Tapez 1 pour continuer");
    ecrire_ligne("\nVous venez tout juste de glisser le poignard dans vos vetements quand des pas approchent dans le couloir, precedes de la lueur d'une torche.");
    // Four guards, two of whom support the wounded man. The first choice at the end of the scene
    // speaks of these four, and the fight in `afficher3_1` counts them down.
    ecrire_ligne("Quatre hommes encapuchonnes ouvrent les deux cellules, vous remettent brutalement debout et vous poussent devant eux, vous et votre compagnon,");
    ecrire_ligne("que deux d'entre eux doivent soutenir tant il est faible. Vous vous laissez faire: mieux vaut ne pas eveiller leurs soupcons.");
    ecrire_ligne("Ils vous entrainent a travers un labyrinthe de couloirs humides, puis s'arretent au fond d'un cul-de-sac, devant un mur nu.");
    ecrire_ligne("L'un d'eux appuie sur une pierre; dans un grondement sourd, un pan du mur pivote sur lui-meme et devoile un passage secret.\n");
    ecrire_ligne("Au bout de ce boyau, vous debouchez sur une etroite corniche qui court, tres haut, tout autour d'une salle aux dimensions vertigineuses.");
    ecrire_ligne("Vos geoliers vous font longer le vide, puis descendre un escalier creuse a meme le roc.");
    ecrire_ligne("A chaque marche, vous decouvrez un peu mieux les lieux, et toute leur horreur. Au fond, une sphere colossale palpite d'une lueur blafarde.");
    ecrire_ligne("Derriere sa paroi, que l'on dirait faite de lumiere, se presse une foule de captifs, hommes, femmes et enfants.");
    ecrire_ligne("Dans un angle, sur votre droite, un grand miroir rougeoie du meme eclat que la lame du poignard que vous cachez sur vous.");
    ecrire_ligne("Et au centre, sans toucher le sol, flotte une silhouette drapee de noir, la tete prise dans un heaume hideux aux traits de demon.");
    ecrire_ligne("Un froid intense s'en degage et vous transit jusqu'a l'ame.");
    ecrire_ligne("Les hommes encapuchonnes eux-memes baissent la tete en approchant d'elle.\n");
    ecrire_ligne("Sans un mot, la creature tend le bras vers votre compagnon et le souleve de terre. Sous le heaume s'ouvre une gueule enorme,");
    ecrire_ligne("qui engouffre le pauvre homme tout entier. Vous vous jetez en avant, mais vos gardiens vous retiennent fermement.");
    ecrire_ligne("Vous le savez desormais: votre tour viendra, et bientot.");
    // The drawing of the demon comes after this pause, so it appears only once the player has read
    // of the companion's death and replied. The prompt is passed in by each caller, which is why
    // this one can end with a full stop where the first does not.
    pause_dans_la_scene("Tapez 1 pour continuer.");
    affiche_monstre();
    ecrire_ligne("Les paroles de votre malheureux compagnon vous reviennent en memoire.\n");
    ecrire_ligne("Ce poignard, serre contre votre flanc, pourrait bien etre le seul moyen de vous debarrasser de cette creature. Et s'il commande tout,");
    ecrire_ligne("comme l'affirmait le mourant, il doit aussi commander ce miroir, qui serait alors une sorte de porte, celle par laquelle le demon est arrive jusqu'ici.");
    ecrire_ligne("Si vous parveniez a l'y repousser, peut-etre quitterait-il le royaume pour toujours.");
    ecrire_ligne("Mais le temps presse, et deja le monstre se tourne vers vous.\n");
    // Two decisions use this question, one for each route to the prison. Both test 1: it leads to
    // the fight, anything else to the mirror. They differ in what comes next, since the endings of
    // the first route offer a new game and those of the second close the program.
    ecrire_ligne("\t1. Vous tentez d'affronter directement le demon et les quatre sbires avec le poignard.\n");
    ecrire_ligne("\t2. Vous tentez votre chance avec le miroir.\n");
}

// Ending of the fight for both prison routes, so the text must not say how the hero was captured.
// After the first route the caller draws `affiche_mort` and asks about a new game; after the
// second it draws `affiche_mort2` and the program ends.
void afficher3_1() {
    ecrire_ligne("D'un brusque coup d'epaule, vous vous degagez des deux hommes qui vous tiennent et tirez le poignard cache dans vos vetements.");
    ecrire_ligne("Vous tranchez en un eclair la corde qui vous lie les mains, puis vous vous retournez contre vos deux gardiens, encore chancelants:");
    ecrire_ligne("ils n'ont pas le temps de se ressaisir, et vous les abattez l'un apres l'autre, en quelques coups rapides.");
    // The count follows from the four guards of `afficher3`: two are killed, two remain, and with
    // the creature that makes three adversaries.
    ecrire_ligne("Il vous reste trois adversaires. Mais, a votre grande surprise, les deux derniers hommes en robe reculent vers le fond de la salle");
    ecrire_ligne("en ricanant sournoisement, comme si la suite du combat ne les regardait plus. C'est la creature qui s'avance vers vous.");
    ecrire_ligne("Vous tentez quelques attaques pour eprouver sa garde, et il ne vous faut pas longtemps pour le comprendre:");
    ecrire_ligne("sa puissance n'a pas de limite, et vos coups ricochent sur elle sans lui faire la moindre egratignure.");
    ecrire_ligne("Tout a coup, elle se rue sur vous avec une rapidite foudroyante. Avant que vous ayez pu esquiver, sa main vous saisit a la gorge");
    ecrire_ligne("et, d'une simple pression, vous brise la nuque comme un fetu de paille.");
    ecrire_ligne("\nAinsi s'acheve votre quete aux portes de la victoire.\n");
}

// Counterpart of `afficher1_3_8` for a hero who is held and bound. The dagger comes from its
// hiding place in his clothes, not from a belt, and the guards are pushed aside rather than
// killed. `afficher4` follows without a pause.
void afficher3_2() {
    ecrire_ligne("Pour atteindre le miroir, il vous faudra compter sur la surprise et la rapidite. Discretement, vous tirez le poignard de sa cachette");
    ecrire_ligne("et tranchez vos liens. D'un bond, vous echappez a la poigne de vos gardiens, bousculez les hommes encapuchonnes qui vous barrent le passage");
    ecrire_ligne("et courez vers le coin ou se dresse la grande glace. Il ne vous reste que quelques secondes pour percer son secret.");
    ecrire_ligne("Faute de mieux, vous approchez votre lame de sa surface.");
}

// Common to the three roads to the mirror, whatever scene comes before. It speaks of the blade,
// the glass and the charging enemy, which are true in each case, and mentions neither cell nor
// companion, since the temple road has had none.
void afficher4() {
    ecrire_ligne("A peine l'acier frole-t-il le miroir que celui-ci reagit: sa teinte rougeatre s'assombrit et vire au rouge sang.");
    ecrire_ligne("Votre ennemi a compris ce que vous tentez. Il se pose sur les dalles et s'elance sur vous a grandes enjambees; la salle entiere semble trembler sous ses pas.");
    ecrire_ligne("Vous sentez que vous touchez au but, et pourtant aucun passage ne s'est ouvert. La peur que votre plan echoue vous serre la gorge,");
    ecrire_ligne("et votre esprit se met a travailler aussi vite qu'il le peut.");
    // After this line `jouer_une_partie` reads a word, not a number, and compares it exactly with
    // `mot_magique`: letter case counts, hence the capitals. Blanks before the word are skipped,
    // and it ends at the next blank. The "Si" is meant literally: a player who came by the temple
    // has not been told the word in this game.
    ecrire_ligne("\nSi vous connaissez le mot magique pour activer le portail entrez le ici (en majuscules):\t\n");
}

// Ending for a wrong word, shared by the three mirror endings that fail. There is no second
// attempt, unlike the riddle of the directions: one word decides. The tombstone follows each time,
// but the replay question only when the hero did not come by the second route.
void afficher4_2() {
    ecrire_ligne("Vous regardez votre ennemi se precipiter sur vous en priant pour que le miroir vous obeisse. Au dernier moment, vous faites un pas de cote,");
    ecrire_ligne("dans l'espoir qu'emporte par son elan, il soit happe par la glace. Mais rien de tel ne se produit:");
    ecrire_ligne("le miroir brille toujours d'un rouge eclatant, sans que le moindre portail s'ouvre a sa surface.");
    ecrire_ligne("Vous restez la, sans bouger, refusant de croire a votre echec, tandis que le rire demoniaque de la creature resonne dans la salle");
    ecrire_ligne("et vous empeche de rassembler vos idees. En un eclair, elle fait volte-face et vous saisit avec une force extraordinaire.");
    ecrire_ligne("Elle vous projette contre le mur comme une poupee de chiffon. Vous retombez sur les dalles, tous les os du corps brises. Ainsi s'acheve votre quete.\n");
}

namespace {

// Le récit de la victoire, le même par les deux chemins qui mènent au miroir.
void recit_de_la_victoire() {
    // The story picks up right after the word, already shouted and drawn by the caller, so the
    // opening "Aussitot" has to come directly after `affiche_korvan`. The text names neither cell
    // nor companion, which lets the temple road use it too.
    ecrire_ligne("Aussitot, la lumiere rouge sang qui emplit le miroir semble se fendre en deux. En son centre s'ouvre un tourbillon, un maelstrom furieux");
    // The dagger is dropped here because it has to vanish with the rest: a few lines below it
    // slides into the vortex after the monks, and its disappearance is what closes the portal.
    ecrire_ligne("qui s'elargit de seconde en seconde, jusqu'a occuper toute la surface de la glace. Saisi, vous reculez d'un pas et lachez votre poignard.");
    ecrire_ligne("Le demon, lui, n'a pas le temps de s'arreter: happe par le gouffre, il est aspire dans un hurlement effroyable.");
    ecrire_ligne("Mais la creature n'est pas la seule a subir ce sort. Comme par enchantement, des hommes encapuchonnes surgissent un a un dans la salle,");
    ecrire_ligne("venus de tous les recoins de l'edifice, et sont entraines a leur tour vers le miroir.");
    ecrire_ligne("Certains, affoles, tentent de se debarrasser de leur dague en la jetant loin d'eux, comme si c'etait l'arme elle-meme qui les attirait.");
    ecrire_ligne("Peine perdue: tous sont engloutis. Le poignard que vous avez lache glisse lui aussi sur les dalles, s'envole et disparait dans le vortex.");
    ecrire_ligne("Avec lui prend fin ce spectacle extraordinaire: le tourbillon se resorbe, la lueur rouge s'eteint, et le miroir n'est plus qu'une plaque de verre sombre.");
    ecrire_ligne("Le calme revient peu a peu. Derriere vous, des voix s'elevent, d'abord timides, puis de plus en plus nombreuses.");
    ecrire_ligne("Vous vous retournez: la sphere qui retenait les habitants prisonniers a fondu comme neige au soleil.");
    ecrire_ligne("Liberes, les captifs se precipitent vers vous, rient, pleurent, vous serrent les mains et vous portent presque en triomphe.");
    ecrire_ligne("Tous crient leur joie et leur reconnaissance a celui qui les a sauves.\n");
    ecrire_ligne("Vous avez accompli votre quete et pouvez retrouver votre pere, au palais d'Ostrev ou votre retour est attendu.\n");
    // The narrative stops here without a pause or a drawing. Both callers add the pause and the
    // two final images themselves, so these stay last on the screen.
    ecrire_ligne("Vous etes devenu le heros d'Ostrev! Felicitations!\n");
}

} // namespace

// Victory by the prison, for both routes that go through it. It draws its own images, after its
// own pause, which is why the entries in `denouements` give it none: an image there would be added
// below the castle.
void afficher4_1() {
    // The sentence has no closing punctuation because the drawing that follows completes it: what
    // the hero shouts is the word in large letters. It also recalls the cell companion, which is
    // the reason why the temple road needs a version without it.
    ecrire_ligne("Vous souvenant des paroles de votre compagnon de cellule, vous hurlez tandis que votre ennemi fond sur vous a une allure prodigieuse");
    affiche_korvan();
    recit_de_la_victoire();
    // The player reads the victory before the banner and the castle push it up the screen. If the
    // input ends here, the exception leaves the scene and neither image is drawn, nor is the
    // replay question asked.
    pause_dans_la_scene("Tapez 1 pour continuer");
    affiche_gagne();
    // After the second route no further read takes place: the program closes without a question,
    // and the two images wait in the buffer until the `vider_sortie` at the end of `main`. After
    // the first route they go out with the replay prompt.
    affiche_chateau();
}

// Victory by the temple, where the hero was never locked up. The opening sentence about the cell
// companion is left out and the scene starts directly with the word; the order after that must
// stay the same as in `afficher4_1`: story, pause, banner, castle. The replay question always
// follows this one.
void afficher4_1_sans_phrase() {
    affiche_korvan();
    recit_de_la_victoire();
    pause_dans_la_scene("Tapez 1 pour continuer.");
    affiche_gagne();
    affiche_chateau();
}
