// The document windows' grid marks (see IconeThemeGED.h).
#include "platformlink/qt/IconeThemeGED.h"

#include <QPixmap>

#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/SVGIconImageCollection.h"

namespace kel {

namespace {

const TSVGIconImageCollection& MarquesGED() {
  static const TSVGIconImageCollection marques = [] {
    TSVGIconImageCollection m;
    const QByteArray debut("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>");
    m.Ajouter("Rond vert", debut + "<circle cx='8' cy='8' r='6' fill='#2E8B57'/></svg>");
    m.Ajouter("Ellipse 2", debut + "<circle cx='8' cy='8' r='5.5' fill='none' stroke='#808080' stroke-width='1.5'/></svg>");
    // A page with a plus: the document goes into the annual file.
    m.Ajouter("Inclure_au_dossier_annuel",
              debut + "<path d='M3,1 H9 L12,4 V15 H3 Z' fill='none' stroke='#1F6FB2' stroke-width='1.5'/>"
                      "<rect x='6.75' y='6' width='1.5' height='6' fill='#1F6FB2'/>"
                      "<rect x='4.5' y='8.25' width='6' height='1.5' fill='#1F6FB2'/></svg>");
    // The same page with a minus: the document leaves the annual file.
    m.Ajouter("Retirer_du_dossier_annuel",
              debut + "<path d='M3,1 H9 L12,4 V15 H3 Z' fill='none' stroke='#1F6FB2' stroke-width='1.5'/>"
                      "<rect x='4.5' y='8.25' width='6' height='1.5' fill='#C0392B'/></svg>");
    // The basket's document states: a Factur-X invoice (a page crossed), waiting, in progress or in error at the
    // processing service (a dot of that colour on it), refused or read by the recognition, and the service's
    // states of a read document (left, forbidden, waiting).
    const QByteArray page("<path d='M2,1 H8 L11,4 V15 H2 Z' fill='none' stroke='#1F6FB2' stroke-width='1.5'/>"
                          "<path d='M4,7 L9,12 M9,7 L4,12' stroke='#1F6FB2' stroke-width='1.5'/>");
    const auto pastille = [](const char* Couleur) {
      return QByteArray("<circle cx='12.5' cy='12.5' r='3.5' fill='") + Couleur + "'/>";
    };
    m.Ajouter("IMG_Factur-X", debut + page + "</svg>");
    m.Ajouter("IMG_Factur-X_attente", debut + page + pastille("#E37721") + "</svg>");
    m.Ajouter("IMG_Factur-X_encours", debut + page + pastille("#1F6FB2") + "</svg>");
    m.Ajouter("IMG_Factur-X_erreur", debut + page + pastille("#C0392B") + "</svg>");
    m.Ajouter("IMG_Refuse", debut + "<circle cx='8' cy='8' r='6.5' fill='#C0392B'/>"
                                    "<path d='M5,5 L11,11 M11,5 L5,11' stroke='#FFFFFF' stroke-width='2'/></svg>");
    m.Ajouter("IMG_Valide", debut + "<polyline points='2.5,8.5 6.5,12.5 13.5,3.5' fill='none' stroke='#2E8B57' "
                                    "stroke-width='2.5'/></svg>");
    m.Ajouter("Sortie_salarié", debut + "<path d='M2,8 H12 M9,4.5 L12.5,8 L9,11.5' fill='none' stroke='#606060' "
                                        "stroke-width='2'/><rect x='13' y='2' width='1.5' height='12' fill='#606060'/></svg>");
    m.Ajouter("Utilisateur_interdit", debut + "<circle cx='8' cy='8' r='6' fill='none' stroke='#C0392B' stroke-width='2'/>"
                                              "<path d='M3.8,12.2 L12.2,3.8' stroke='#C0392B' stroke-width='2'/></svg>");
    m.Ajouter("Utilisateur_temps", debut + "<circle cx='8' cy='8' r='6.5' fill='none' stroke='#E37721' stroke-width='1.5'/>"
                                           "<path d='M8,4 V8 H11' fill='none' stroke='#E37721' stroke-width='1.5'/></svg>");
    // The filing button: into the preset node at once (an arrow into a tray), or through the store's chooser.
    m.Ajouter("Importer", debut + "<path d='M2,10 V14 H14 V10' fill='none' stroke='#1F6FB2' stroke-width='1.5'/>"
                                  "<path d='M8,1.5 V10 M4.5,6.5 L8,10 L11.5,6.5' fill='none' stroke='#1F6FB2' "
                                  "stroke-width='1.5'/></svg>");
    m.Ajouter("GED", debut + "<path d='M1.5,3 H6 L7.5,4.5 H14.5 V13.5 H1.5 Z' fill='none' stroke='#E3A21A' "
                             "stroke-width='1.5'/></svg>");
    return m;
  }();
  return marques;
}

}  // namespace

QIcon IconeThemeGED(const std::string& Nom) {
  const TSVGIconImageCollection& theme = DataModuleTheme().SVGIconImageCollection();
  for (const TSVGIconImageCollection* c : {&theme, &MarquesGED()})
    if (const int i = c->IndiceDe(Nom); i >= 0) return QIcon(QPixmap::fromImage(c->Rendre(i, 16, 16)));
  return QIcon();
}

}  // namespace kel
