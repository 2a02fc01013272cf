#!/usr/bin/python3
"""Le navigateur WebKitGTK des tests de la page : des fenêtres GTK qui ne tiennent que la page, sans
barre ni marge, pour que la taille de la fenêtre soit celle de la page (le MiniBrowser de WebKit a
sa barre d'outils et ne descend pas sous 447 px de large). WebKitWebDriver le lance avec
--automation et le pilote ; ce programme ne fait que créer une page à chaque demande.

Dans chaque page, un script posé au début de chaque document note ce que WebDriver ne rapporte
pas : les erreurs de la page, les messages d'erreur de sa console, les refus de sa politique de
sécurité et les adresses qu'elle demande. Les tests les relèvent (window.__ostrev_webkit.vider()).
Le fichier --scripts, relu avant chaque navigation, donne les scripts que les tests veulent voir
passer au début de chaque document, avant ceux de la page (ce que WebDriver ne sait pas faire).

  fenetre_webkit.py --automation --profil DOSSIER [--scripts FICHIER] [--telechargements DOSSIER]
"""
import argparse
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

# Posé au début de chaque document, avant tout script de la page.
NOTES = r"""
(() => {
    if (window.__ostrev_webkit) {
        return;
    }
    const notes = [];
    const noter = (genre, texte) => {
        if (notes.length < 500) {
            notes.push({genre, texte: String(texte)});
        }
    };
    // La pile d'une erreur, dans WebKit, n'en a pas le message : les deux.
    const decrire = (erreur) => (erreur instanceof Error ? `${erreur.name}: ${erreur.message}\n${erreur.stack}` : erreur);
    // « ResizeObserver loop completed with undelivered notifications » n'est l'exception d'aucun
    // script : un observateur de taille dont la cible a encore changé, remis à l'image suivante.
    // Chromium et Firefox ne la rapportent pas à leurs pilotes ; ici non plus, comme erreur.
    window.addEventListener("error", (e) => {
        if (!e.error && /^ResizeObserver loop/.test(e.message || "")) {
            noter("console:info", e.message);
        } else {
            noter("pageerror", e.error ? decrire(e.error) : e.message);
        }
    }, true);
    window.addEventListener("unhandledrejection", (e) => noter("pageerror", decrire(e.reason)));
    document.addEventListener("securitypolicyviolation", (e) => {
        noter("console", `refusé par la politique de sécurité : ${e.violatedDirective} ${e.blockedURI}`);
    });
    for (const niveau of ["error", "warn"]) {
        const avant = console[niveau].bind(console);
        console[niveau] = (...morceaux) => {
            noter("console:" + niveau, morceaux.map(String).join(" "));
            avant(...morceaux);
        };
    }
    const vues = new Set();
    const adresses = (entrees) => {
        for (const entree of entrees) {
            if (!vues.has(entree.name)) {
                vues.add(entree.name);
                noter("request", entree.name);
            }
        }
    };
    noter("request", location.href);
    try {
        new PerformanceObserver((liste) => adresses(liste.getEntries())).observe({type: "resource", buffered: true});
    } catch {
    }
    window.__ostrev_webkit = {
        vider() {
            adresses(performance.getEntriesByType("resource"));
            return notes.splice(0);
        },
    };
})();
"""


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("--automation", action="store_true")
    arguments.add_argument("--profil", required=True)
    arguments.add_argument("--scripts")
    arguments.add_argument("--telechargements")
    options, _ = arguments.parse_known_args()

    # Les polices comme sur un bureau ordinaire : lissées, le crénage léger.
    reglages = Gtk.Settings.get_default()
    reglages.set_property("gtk-xft-antialias", 1)
    reglages.set_property("gtk-xft-hinting", 1)
    reglages.set_property("gtk-xft-hintstyle", "hintslight")
    reglages.set_property("gtk-xft-rgba", "none")

    # Un profil neuf à chaque lancement : ni cache, ni service worker d'un test précédent.
    donnees = WebKit2.WebsiteDataManager(base_data_directory=options.profil + "/donnees",
                                         base_cache_directory=options.profil + "/cache")
    contexte = WebKit2.WebContext(website_data_manager=donnees)
    contexte.set_automation_allowed(options.automation)
    fenetres = []

    def poser_les_scripts(contenu):
        contenu.remove_all_scripts()
        scripts = [NOTES]
        if options.scripts:
            try:
                with open(options.scripts, encoding="utf-8") as f:
                    scripts.append(f.read())
            except FileNotFoundError:
                pass
        for script in scripts:
            contenu.add_script(WebKit2.UserScript.new(script, WebKit2.UserContentInjectedFrames.TOP_FRAME,
                                                      WebKit2.UserScriptInjectionTime.START, None, None))

    def nouvelle_page(_session=None):
        contenu = WebKit2.UserContentManager()
        poser_les_scripts(contenu)
        vue = WebKit2.WebView(web_context=contexte, user_content_manager=contenu,
                              is_controlled_by_automation=options.automation)

        # Avant chaque navigation, les scripts du moment : ils passeront au début du document.
        def decision(_vue, decision, genre):
            if genre == WebKit2.PolicyDecisionType.NAVIGATION_ACTION:
                poser_les_scripts(contenu)
            return False

        vue.connect("decide-policy", decision)
        reglages_de_la_vue = vue.get_settings()
        reglages_de_la_vue.set_enable_developer_extras(True)
        fenetre = Gtk.Window()
        fenetre.set_decorated(False)
        fenetre.set_default_size(800, 600)
        fenetre.add(vue)
        fenetre.show_all()
        fenetres.append(fenetre)

        def fermee(_vue):
            fenetre.destroy()
            fenetres.remove(fenetre)
            if not fenetres:
                Gtk.main_quit()

        vue.connect("close", fermee)
        return vue

    def session_ouverte(_contexte, session):
        version = "%d.%d.%d" % (WebKit2.get_major_version(), WebKit2.get_minor_version(),
                                WebKit2.get_micro_version())
        info = WebKit2.ApplicationInfo()
        info.set_name("WebKitGTK")
        info.set_version(WebKit2.get_major_version(), WebKit2.get_minor_version(), WebKit2.get_micro_version())
        session.set_application_info(info)
        session.connect("create-web-view", nouvelle_page)
        print("session WebKitGTK %s" % version, file=sys.stderr)

    contexte.connect("automation-started", session_ouverte)

    def telechargement(_contexte, fichier):
        def destination(fichier, nom):
            if not options.telechargements:
                fichier.cancel()
                return True
            chemin = GLib.build_filenamev([options.telechargements, nom or "telechargement"])
            fichier.set_destination(GLib.filename_to_uri(chemin, None))
            return True

        fichier.connect("decide-destination", destination)

    contexte.connect("download-started", telechargement)

    if not options.automation:
        nouvelle_page().load_uri(sys.argv[-1])
    Gtk.main()


if __name__ == "__main__":
    main()
