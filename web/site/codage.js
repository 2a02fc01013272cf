// Windows-1252 dans les deux sens, d'après une table écrite ici : le jeu écrit dans cette page de
// codes, et la page encode de même ce que tape le joueur, comme une console réglée sur elle. Le
// décodeur du navigateur n'y sert pas : celui de node lit ce nom comme du latin-1.

// De 0x80 à 0x9F, ce que la page de codes ajoute au latin-1 ; les cinq octets qu'elle n'attribue
// pas (0x81, 0x8D, 0x8F, 0x90, 0x9D) restent, comme dans les navigateurs, le caractère de commande
// du même numéro. Partout ailleurs, l'octet est le caractère du même numéro.
const DE_0x80_A_0x9F = [
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f,
    0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
];

// Le caractère de chaque octet, les 256.
export const CARACTERES = Object.freeze(Array.from({length: 256}, (_, octet) =>
    String.fromCharCode(octet >= 0x80 && octet < 0xa0 ? DE_0x80_A_0x9F[octet - 0x80] : octet)));

const OCTET_DU_CARACTERE = new Map(CARACTERES.map((caractere, octet) => [caractere, octet]));

export const INCONNU = 0x3f; // « ? »

export function decoder(octets) {
    let texte = "";
    for (const octet of octets) {
        texte += CARACTERES[octet];
    }
    return texte;
}

// Le texte composé d'abord (un « é » tapé en e et accent devient l'octet 0xE9) ; un caractère que
// la page de codes n'a pas devient « ? », comme dans une console.
export function encoder(texte) {
    const octets = [];
    for (const caractere of texte.normalize("NFC")) {
        const octet = OCTET_DU_CARACTERE.get(caractere);
        octets.push(octet === undefined ? INCONNU : octet);
    }
    return new Uint8Array(octets);
}

// Le texte tel que le jeu le recevra, et que l'écho le montre.
export function tel_que_recu(texte) {
    return decoder(encoder(texte));
}
