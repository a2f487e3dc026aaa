// The program's own pictures and the sort arrows (see IconesTheme.h).
#include "ui/qt/IconesTheme.h"

#include <array>
#include <string>

#include "ui/qt/DataModuleTheme.h"

namespace kel {

namespace {

// Builds small SVG pictures as text, gathers them in a light and a dark collection, and holds the
// two rendered sort arrows in a static array. InstallerIconesTheme hands both collections to the
// theme module; RemplirImagesTriDepuisTheme then looks the arrows up by name in the module's
// working set and renders them for ImageTri. The names added in IconesProgramme and those looked
// up there must therefore stay identical. Until the first fill, ImageTri returns null images.
std::array<QImage, 2>& ListeImagesTri() {
  static std::array<QImage, 2> images;
  return images;
}

// The three strings go into the markup unescaped, so they must not contain quotes, ampersands or
// angle brackets. The text is anchored by its middle at x = 32, half of the 64-unit box, so one or
// two initials are both centred.
QByteArray LogoSVG(const char* Fond, const char* Texte, const char* Initiales) {
  return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
                    "<rect x='2' y='2' width='60' height='60' rx='12' ry='12' fill='") +
         Fond + "'/><text x='32' y='42' font-family='sans-serif' font-size='26' font-weight='bold' "
                "text-anchor='middle' fill='" +
         Texte + "'>" + Initiales + "</text></svg>";
}

// A triangle pointing up (ascending) or down, over three bars of decreasing or increasing length.
QByteArray TriSVG(bool Inverse, const char* Couleur) {
  const QByteArray c(Couleur);
  const QByteArray triangle = Inverse ? "<polygon points='2,4 10,4 6,12' fill='" + c + "'/>"
                                      : "<polygon points='2,12 10,12 6,4' fill='" + c + "'/>";
  QByteArray barres;
  for (int i = 0; i < 3; ++i) {
    // Widths by row: 6, 4, 2 for the ascending icon and 2, 4, 6 for the inverse one.
    const int longueur = Inverse ? 2 + 2 * i : 6 - 2 * i;
    // The bars start at y = 4, 7 and 10 and are 2 high, which leaves a one-unit gap between them.
    barres += "<rect x='12' y='" + QByteArray::number(4 + 3 * i) + "' width='" + QByteArray::number(longueur) +
              "' height='2' fill='" + c + "'/>";
  }
  // The view box is 20 units wide because the longest bar ends at x = 12 + 6 = 18; a box of 16
  // would cut it.
  return "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 20 16'>" + triangle + barres +
         "</svg>";
}

}  // namespace

TSVGIconImageCollection IconesProgramme(bool Sombre) {
  struct TLogo {
    const char* Nom;
    const char* Clair;
    const char* Sombre;
    const char* Initiales;
  };
  static const TLogo logos[] = {{"LogoApp\\COMPTA", "#1F6FB2", "#5AA9E6", "C"},
                                {"LogoApp\\PAIE", "#2E8B57", "#6CCB96", "P"},
                                {"LogoApp\\PRAXOVA", "#E37721", "#F2A65A", "PX"},
                                {"LogoApp\\VOLTAWEB", "#6A3FA0", "#A784D6", "VW"},
                                {"LogoApp\\ComptabiliteMenu", "#1F6FB2", "#5AA9E6", "CM"}};
  TSVGIconImageCollection icones;
  for (const TLogo& l : logos)
    icones.Ajouter(l.Nom, LogoSVG(Sombre ? l.Sombre : l.Clair, Sombre ? "#1E1E1E" : "#FFFFFF", l.Initiales));
  const char* couleurTri = Sombre ? "#E0E0E0" : "#404040";
  icones.Ajouter("Commun\\Tri_par_ordre_alphabetique", TriSVG(false, couleurTri));
  icones.Ajouter("Commun\\Tri_par_ordre_alphabetique_inverse", TriSVG(true, couleurTri));
  // The marks of the entry grids: a tick (note, reversal, verified entry) and a page (linked document).
  const char* trait = Sombre ? "#6CCB96" : "#2E8B57";
  icones.Ajouter("Saisie\\Coche", QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' "
                                             "viewBox='0 0 16 16'><polyline points='3,8 7,12 13,4' fill='none' "
                                             "stroke='") + trait + "' stroke-width='2.5'/></svg>");
  const char* page = Sombre ? "#5AA9E6" : "#1F6FB2";
  icones.Ajouter("Saisie\\Document", QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' "
                                                "viewBox='0 0 16 16'><path d='M3,1 H10 L13,4 V15 H3 Z' fill='none' "
                                                "stroke='") + page + "' stroke-width='1.5'/><rect x='5' y='7' width='6' "
                                                "height='1.5' fill='" + page + "'/><rect x='5' y='10' width='6' "
                                                "height='1.5' fill='" + page + "'/></svg>");
  return icones;
}

// Light first, dark second: the order of the arguments is what tells the two variants apart.
void InstallerIconesTheme() { DataModuleTheme().DefinirCollectionsTheme(IconesProgramme(false), IconesProgramme(true)); }

// The reference points into the shared array, so a later refill changes the picture seen through
// it. An index other than 0 or 1 gives a null image.
const QImage& ImageTri(int Index) {
  static const QImage vide;
  if (Index < 0 || Index > 1) return vide;
  return ListeImagesTri()[static_cast<size_t>(Index)];
}

void RemplirImagesTriDepuisTheme() {
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  const char* noms[] = {"Commun\\Tri_par_ordre_alphabetique", "Commun\\Tri_par_ordre_alphabetique_inverse"};
  // The order of noms sets the indices that ImageTri serves: 0 ascending, 1 descending. Both
  // entries are replaced at each call, so no arrow of the previous theme remains.
  for (size_t i = 0; i < 2; ++i) ListeImagesTri()[i] = icones.Rendre(icones.IndiceDe(noms[i]), 16, 16);
}

}  // namespace kel
