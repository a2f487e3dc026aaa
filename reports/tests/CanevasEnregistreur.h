// A canvas that writes down every call, with a fixed-width metric: each character is half the font's
// pixel height wide (10 units for the default height of 20), every line the height high.
#pragma once

#include <string>
#include <vector>

#include "foundation/Format.h"
#include "foundation/Utf8.h"
#include "reports/ICanevas.h"

namespace kel::test {

// Appends one line of text per drawing call to Appels, in call order, and each line opens with a
// word for the kind of call. Tests compare these lines whole or pick them by prefix, so a change
// of wording or spacing here breaks them. The two measuring methods add nothing to the list.
class CanevasEnregistreur : public ICanevas {
public:
  std::vector<std::string> Appels;
  TPoliceCanevas Police;
  int32_t HauteurParDefaut = 20;

  // The calls whose text starts with a prefix.
  std::vector<std::string> Filtrer(const std::string& Prefixe) const {
    std::vector<std::string> r;
    // With position 0, rfind can only match at the very start of a line; an empty prefix keeps
    // them all.
    for (const std::string& a : Appels)
      if (a.rfind(Prefixe, 0) == 0) r.push_back(a);
    return r;
  }

  void DefinirPolice(const TPoliceCanevas& P) override {
    // Kept as well as logged, because HauteurPolice and MesurerTexte depend on the last font set.
    Police = P;
    Appels.push_back(Format("police %s %d h%d %06x", P.Nom, P.Taille, P.Hauteur, static_cast<unsigned>(P.Couleur)));
  }
  void DefinirCrayon(TColor Couleur, int32_t Largeur, TStyleCrayon Style) override {
    Appels.push_back(Format("crayon %06x %d %d", static_cast<unsigned>(Couleur), Largeur, static_cast<int>(Style)));
  }
  void DefinirBrosse(TColor Couleur, TStyleBrosse Style) override {
    Appels.push_back(Format("brosse %06x %d", static_cast<unsigned>(Couleur), static_cast<int>(Style)));
  }
  // Writes the four edges, not a width and height: a box 30 wide placed at 10 shows 10 and 40.
  static std::string R(const TRectVRE& r) { return Format("%d,%d,%d,%d", r.Left, r.Top, r.Right, r.Bottom); }
  void Rectangle(const TRectVRE& r) override { Appels.push_back("rectangle " + R(r)); }
  void RemplirRectangle(const TRectVRE& r) override { Appels.push_back("remplir " + R(r)); }
  void RectangleArrondi(const TRectVRE& r, int32_t rx, int32_t ry) override {
    Appels.push_back(Format("arrondi %s %d %d", R(r), rx, ry));
  }
  void Ellipse(const TRectVRE& r) override { Appels.push_back("ellipse " + R(r)); }
  void Ligne(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    Appels.push_back(Format("ligne %d,%d %d,%d", x1, y1, x2, y2));
  }
  void Arc(const TRectVRE& r, int32_t d, int32_t e) override { Appels.push_back(Format("arc %s %d %d", R(r), d, e)); }
  void Secteur(const TRectVRE& r, int32_t d, int32_t e) override {
    Appels.push_back(Format("secteur %s %d %d", R(r), d, e));
  }
  void TexteSortie(int32_t X, int32_t Y, const std::string& T, TAlignementTexte A, const TRectVRE* O) override {
    // PagesEnregistrees::Textes cuts this line at its first quote, so nothing before the text may
    // contain one. A null O leaves out the "opaque" suffix.
    Appels.push_back(Format("texte %d,%d a%d '%s'%s", X, Y, static_cast<int>(A), T, O ? " opaque " + R(*O) : std::string()));
  }
  void TexteTourne(int32_t X, int32_t Y, int32_t A, const std::string& T) override {
    Appels.push_back(Format("tourne %d,%d %d '%s'", X, Y, A, T));
  }
  int32_t HauteurPolice() override { return Police.Hauteur ? Police.Hauteur : HauteurParDefaut; }
  TTailleTexte MesurerTexte(const std::string& T) override {
    const int32_t h = HauteurPolice();
    // Multiplying before halving keeps odd heights exact: 3 characters at height 15 give 45 / 2 =
    // 22, not 3 * 7 = 21.
    return {static_cast<int32_t>(utf8::Longueur(T)) * h / 2, h};
  }
  bool Image(const TRectVRE& r, const std::string& F, TModeImage M) override {
    Appels.push_back("image " + R(r) + " " + F + " m" + std::to_string(static_cast<int>(M)));
    // Reports success without opening the file, so a test can name an image that does not exist.
    return true;
  }
  bool ImageDonnees(const TRectVRE& r, const std::string& Octets) override {
    Appels.push_back("image " + R(r) + " " + std::to_string(Octets.size()) + " octets");
    return true;
  }
};

}  // namespace kel::test
