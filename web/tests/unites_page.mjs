// La page elle-même (site/index.html) : chaque script écrit dans la page est permis par son
// empreinte dans la politique de sécurité du contenu, et elle seule le permet.
import assert from "node:assert/strict";
import crypto from "node:crypto";
import fs from "node:fs";
import {test} from "node:test";

const page = fs.readFileSync(new URL("../site/index.html", import.meta.url), "utf8");

test("les scripts en ligne et leurs empreintes dans la politique", () => {
    const politique = /http-equiv="Content-Security-Policy"\s+content="([^"]*)"/.exec(page);
    assert.ok(politique, "pas de politique de sécurité du contenu");
    const scripts = /(?:^|;)\s*script-src ([^;]*)/.exec(politique[1])[1].split(/\s+/);
    assert.ok(!scripts.includes("'unsafe-inline'"));
    const en_ligne = [...page.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
    assert.equal(en_ligne.length, 1);
    const empreintes = en_ligne.map((texte) => `'sha256-${crypto.createHash("sha256").update(texte, "utf8").digest("base64")}'`);
    assert.deepEqual(scripts.filter((s) => s.startsWith("'sha256-")), empreintes);
});

test("la description de la page, en français", () => {
    assert.match(page, /<html lang="fr"/);
    const description = /<meta name="description" content="([^"]+)">/.exec(page);
    assert.ok(description, "pas de description");
    assert.ok(description[1].length >= 50 && description[1].length <= 300, description[1]);
    assert.match(description[1], /\b(une|le|et|en)\b/);
});
