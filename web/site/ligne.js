// La ligne qu'on tape, comme en mode ligne d'un terminal : Entrée envoie la ligne, Effacement en
// ôte le dernier caractère, Ctrl+D envoie la ligne telle quelle, sans fin de ligne, ou finit
// l'entrée si la ligne est vide ; tout autre caractère de commande est ignoré. Ce module ne fait
// que calculer : la page envoie ce qu'il rend.
import {tel_que_recu} from "./codage.js";

export const FIN_DE_TRANSMISSION = "\x04"; // Ctrl+D

// `reste` : la ligne déjà tapée ; `texte` : ce qui arrive (une touche, un collage de plusieurs
// lignes). Rend la ligne qui reste et les envois, dans l'ordre : une chaîne pour une ligne (finie
// par « \n » pour Entrée, telle quelle pour Ctrl+D), null pour la fin de l'entrée.
export function taper(reste, texte) {
    const envois = [];
    for (const c of texte.normalize("NFC").match(/\r\n|[\s\S]/gu) || []) {
        if (c === "\r" || c === "\n" || c === "\r\n") {
            envois.push(reste + "\n");
            reste = "";
        } else if (c === "\x7f" || c === "\b") {
            reste = Array.from(reste).slice(0, -1).join("");
        } else if (c === FIN_DE_TRANSMISSION) {
            envois.push(reste.length === 0 ? null : reste);
            reste = "";
        } else if (c >= " ") {
            reste += tel_que_recu(c);
        }
    }
    return {reste, envois};
}
