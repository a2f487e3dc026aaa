// The cell drawing routines on a recording canvas, and the rules of the styled buttons.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "foundation/log/U_KELException.h"
#include "ui/D_Theme.h"
#include "ui/KELDessiner.h"
#include "ui/KELUtilsTheme.h"
#include "ui/XPBoutons.h"

using namespace kel;

namespace {

// Records what is drawn; every character is 7 pixels wide, every text 13 high.
class CanevasTrace : public ICanevasCellule {
public:
  TColor pinceau = clWhite;
  // Matches none of the named colours the cases expect, so a routine that forgets to set or reset
  // the text colour is caught.
  TColor police = 0x123456;
  TAlignementCanevasCellule alignement = tatGauche;
  bool gras = false;
  int remplissages = 0;
  // A snapshot of colour and alignment at the moment of writing. The routines put both back before
  // they return, so reading the canvas afterwards would not show what the text was drawn with.
  struct Ecrit {
    int x, y;
    std::string texte;
    TColor couleur;
    TAlignementCanevasCellule alignement;
    bool decoupe;
  };
  std::vector<Ecrit> ecrits;

  TColor CouleurPinceau() const override { return pinceau; }
  TColor CouleurPolice() const override { return police; }
  void DefinirCouleurPolice(TColor c) override { police = c; }
  void DefinirGras(bool g) override { gras = g; }
  TAlignementCanevasCellule AlignementTexte() const override { return alignement; }
  void DefinirAlignementTexte(TAlignementCanevasCellule a) override { alignement = a; }
  void Remplir(const TRect&) override { ++remplissages; }
  void EcrireTexte(int x, int y, const std::string& t) override { ecrits.push_back({x, y, t, police, alignement, false}); }
  // The clip rectangle is dropped; only the flag tells a clipped write from a plain one.
  void EcrireTexteDecoupe(const TRect&, int x, int y, const std::string& t) override {
    ecrits.push_back({x, y, t, police, alignement, true});
  }
  // Counts bytes, not letters: an accented letter in UTF-8 measures 14. The texts whose centring
  // is checked are plain ASCII, so "abc" gives 21.
  int LargeurTexte(const std::string& t) override { return 7 * static_cast<int>(t.size()); }
  int HauteurTexte(const std::string&) override { return 13; }
};

struct MoteurFactice : IMoteurStyle {
  bool StylesDisponibles() const override { return true; }
  bool ActiverStyle(const std::string&) override { return true; }
};

// Each case starts without a theme and leaves none behind.
class Dessiner : public ::testing::Test {
protected:
  void TearDown() override { TEtatTheme::Reinitialiser(); }
  static void ThemeSombre() {
    TEtatTheme::DefinirMoteur(std::make_shared<MoteurFactice>());
    TEtatTheme::AppliquerTheme(tasCompta, true, false);
  }
  // 100 wide and 20 high. The expected positions derive from it: a margin of 2 gives x = 12 on the
  // left and 108 on the right, a margin of 3 gives 107.
  const TRect cellule{10, 20, 110, 40};
};

}  // namespace

TEST_F(Dessiner, MonnaieCouleursEtPosition) {
  struct Cas {
    const char* nom;
    std::string s;
    bool affZeros;
    TColor pinceau;
    bool sombre;
    int remplissages;
    bool ecrit;
    TColor couleur;
  };
  const TColor rougeClair = KELUtilsStyle::ObtenirCouleurRougeClair();
  const TColor bleuClair = KELUtilsStyle::ObtenirCouleurBleuClair();
  // An empty string and a hidden zero differ: the first leaves the cell alone, the second still
  // fills the background once but writes nothing. A shown zero takes the colour of positive
  // amounts, and on a selected cell white replaces the red of a negative one.
  const Cas cas[] = {
      {"vide: rien, pas meme le fond", "", true, clWhite, false, 0, false, 0},
      {"zero cache", "0", false, clWhite, false, 1, false, 0},
      {"zero montre en positif", "0", true, clWhite, false, 1, true, clBlue},
      {"negatif", "-12,5", false, clWhite, false, 1, true, clRed},
      {"positif", "12,5", false, clWhite, false, 1, true, clBlue},
      {"negatif sur selection", "-12,5", false, clHighlight, false, 1, true, clWhite},
      {"negatif theme sombre", "-3", false, 0x202020, true, 1, true, rougeClair},
      {"positif theme sombre", "3", false, 0x202020, true, 1, true, bleuClair},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // TearDown runs only after the whole loop, so the theme is cleared here to keep a dark case
    // from colouring a later one.
    TEtatTheme::Reinitialiser();
    if (c.sombre) ThemeSombre();
    CanevasTrace canevas;
    canevas.pinceau = c.pinceau;
    // The last argument is the margin. The text is right-aligned, so x is its right end: 110 - 3 =
    // 107, and y is 20 + 3 = 23.
    KELDessiner::Monnaie(canevas, cellule, c.s, c.affZeros, ktcMonnetaire, 3);
    EXPECT_EQ(canevas.remplissages, c.remplissages);
    // Must be an ASSERT: the block below reads the first entry, which does not exist if nothing
    // was written.
    ASSERT_EQ(canevas.ecrits.size(), c.ecrit ? 1u : 0u);
    if (c.ecrit) {
      const auto& e = canevas.ecrits[0];
      EXPECT_EQ(e.couleur, c.couleur);
      EXPECT_EQ(e.alignement, tatDroite);
      EXPECT_EQ(e.x, 107);
      EXPECT_EQ(e.y, 23);
      EXPECT_EQ(e.texte, KELFormater::Chaine(c.s, ktcMonnetaire));
    }
    // The colour and alignment must be put back even for a hidden zero, where nothing was written.
    // The empty string is left out, as no state is promised for it.
    if (!c.s.empty()) {
      // Asked while the theme of the case is still active, so the dark cases expect the grid
      // colour of the dark theme.
      EXPECT_EQ(canevas.police, KELUtilsTheme::ObtenirCouleurTexteGrille(ktcNormal, clDefault));
      EXPECT_EQ(canevas.alignement, tatGauche);
    }
  }
}

TEST_F(Dessiner, MonnaieNonNumeriqueLeveApresRemise) {
  CanevasTrace canevas;
  // Starts on the right on purpose: with the default left alignment, the check after the exception
  // would pass even if nothing had been put back.
  canevas.alignement = tatDroite;
  EXPECT_THROW(KELDessiner::Monnaie(canevas, cellule, "abc", true, ktcMonnetaire, 2), EConvertError);
  EXPECT_EQ(canevas.police, clBlack);
  EXPECT_EQ(canevas.alignement, tatGauche);
  EXPECT_TRUE(canevas.ecrits.empty());
}

TEST_F(Dessiner, TextePositionsEtCouleurs) {
  struct Cas {
    const char* nom;
    std::string texte;
    TAlignementCellule alignement;
    bool centrerV;
    int x, y;
    TAlignementCanevasCellule alignementCanevas;
  };
  // Centring "abc" gives 10 + (100 - 21) / 2 = 49. Twenty characters measure 140, more than the
  // cell's 100, so the text falls back to the left margin instead of starting outside the cell.
  // Vertical centring gives 20 + 7 / 2 = 23 in whole pixels, against 22 with the plain margin.
  const Cas cas[] = {
      {"gauche", "abc", taGauche, false, 12, 22, tatGauche},
      {"droite", "abc", taDroite, false, 108, 22, tatDroite},
      {"centre", "abc", taCentre, false, 10 + (100 - 21) / 2, 22, tatGauche},
      {"centre plus large que la cellule", std::string(20, 'x'), taCentre, false, 12, 22, tatGauche},
      {"centre verticalement", "abc", taGauche, true, 12, 20 + (20 - 13) / 2, tatGauche},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    CanevasTrace canevas;
    canevas.DefinirAlignementTexte(tatDroite);
    KELDessiner::Texte(canevas, cellule, c.texte, true, c.alignement, clDefault, false, c.centrerV);
    ASSERT_EQ(canevas.ecrits.size(), 1u);
    const auto& e = canevas.ecrits[0];
    EXPECT_TRUE(e.decoupe);
    EXPECT_EQ(e.x, c.x);
    EXPECT_EQ(e.y, c.y);
    EXPECT_EQ(e.alignement, c.alignementCanevas);
    EXPECT_EQ(e.couleur, clBlack);
    EXPECT_EQ(canevas.remplissages, 1);
    // Bold stays on after the draw, whereas the alignment returns to the left; a caller that draws
    // again on the same canvas inherits it.
    EXPECT_TRUE(canevas.gras);
    EXPECT_EQ(canevas.alignement, tatGauche);
  }
}

TEST_F(Dessiner, TexteSurSelection) {
  // Not forced: the selected-cell text colour. Forced: the given colour, made readable on the highlight
  // under a theme (and left as given without one).
  CanevasTrace libre;
  libre.pinceau = clHighlight;
  KELDessiner::Texte(libre, cellule, "a", false, taGauche, clRed, false, false);
  EXPECT_EQ(libre.ecrits.at(0).couleur, clWhite);

  CanevasTrace force;
  force.pinceau = clHighlight;
  KELDessiner::Texte(force, cellule, "a", false, taGauche, clRed, true, false);
  EXPECT_EQ(force.ecrits.at(0).couleur, clRed);

  ThemeSombre();
  CanevasTrace sombre;
  sombre.pinceau = 0x202020;
  KELDessiner::Texte(sombre, cellule, "a", false, taGauche, clRed, true, false);
  EXPECT_EQ(sombre.ecrits.at(0).couleur, KELUtilsTheme::ObtenirCouleurTexteAuto(0x202020, clRed));
  // Pins the actual result. The check above compares with the helper alone and would still pass if
  // that helper returned the red unchanged.
  EXPECT_EQ(sombre.ecrits.at(0).couleur, KELUtilsStyle::ObtenirCouleurRougeClair());
}

TEST_F(Dessiner, TauxNeCoupeJamaisLesDecimales) {
  struct Cas {
    double taux;
    int decimales;
    const char* texte;
    TColor couleur;
  };
  // The number of decimals is a minimum, not a rounding: 20 with 2 is padded to "20,00", while
  // 12.3456 with 2 keeps its four digits. With 0 decimals the separator remains, as in "20,".
  const Cas cas[] = {
      {20, 2, "20,00", clBlue},     {12.3456, 2, "12,3456", clBlue}, {20, 0, "20,", clBlue},
      {-5.5, 3, "-5,500", clRed},   {0, 1, "0,0", clBlue},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    CanevasTrace canevas;
    KELDessiner::Taux(canevas, cellule, c.taux, false, taDroite, c.decimales);
    ASSERT_EQ(canevas.ecrits.size(), 1u);
    EXPECT_EQ(canevas.ecrits[0].texte, c.texte);
    EXPECT_EQ(canevas.ecrits[0].couleur, c.couleur);
    EXPECT_EQ(canevas.ecrits[0].x, 108);
  }
  // A value that has no decimal text shows 0, the separator and the zeros.
  EXPECT_EQ(KELDessiner::TexteTaux(std::numeric_limits<double>::quiet_NaN(), 2), "0,00");
  // One zero follows the separator even with 0 decimals, unlike the finite 20, which gives "20,".
  EXPECT_EQ(KELDessiner::TexteTaux(std::numeric_limits<double>::infinity(), 0), "0,0");
}

TEST_F(Dessiner, DateEnNoirAGauche) {
  CanevasTrace canevas;
  canevas.pinceau = clHighlight;  // the date is never forced: selected text colour
  // Day 45000 of the TDateTime count is 15/03/2023.
  KELDessiner::Date(canevas, cellule, 45000.0, false);
  ASSERT_EQ(canevas.ecrits.size(), 1u);
  EXPECT_EQ(canevas.ecrits[0].texte, KELFormater::Date(45000.0));
  EXPECT_EQ(canevas.ecrits[0].x, 12);
  EXPECT_EQ(canevas.ecrits[0].couleur, clWhite);
}

TEST(ReferentielImage, Cles) {
  // Dots go wherever they stand, not just at the end. Lower case must cover accented capitals, and
  // Ÿ (U+0178) maps far away to U+00FF. The sign × (U+00D7) sits among the accented capitals,
  // where the usual offset of 32 would turn it into ÷, so it must stay as it is.
  const std::pair<const char*, const char*> cas[] = {
      {"&Paramètres...", "paramètres"}, {"&Visu. écr.", "visu écr"}, {"ÉDITION", "édition"},
      {"&Fermer", "fermer"},            {"DÉSÉLECTION", "désélection"}, {"ŒUVRE Ÿ", "œuvre ÿ"},
      {"× ok", "× ok"},
  };
  for (const auto& [libelle, cle] : cas) EXPECT_EQ(CleReferentielImage(libelle), cle) << libelle;

  const auto& contenu = ContenuInitialReferentiel();
  EXPECT_EQ(contenu.size(), 53u);
  std::set<std::string> images, libelles;
  for (const auto& [libelle, image] : contenu) {
    images.insert(image);
    libelles.insert(libelle);
    // The stored labels must already be in key form, or a lookup by a computed key would miss
    // them.
    EXPECT_EQ(CleReferentielImage(libelle), libelle);
  }
  // Fewer images than labels: several labels share one image, whereas the labels themselves are
  // distinct.
  EXPECT_EQ(images.size(), 34u);
  EXPECT_EQ(libelles.size(), 53u);
}

TEST(XPBoutons, DispositionGlypheEtLibelle) {
  struct Cas {
    const char* nom;
    TEntreeDisposition e;
    int gx, gy, tx, ty, spacing;
    bool tropEtroit;
  };
  auto entree = [](int cw, int ch, TButtonLayout l, int m, int s, bool image, bool rtl = false, int gw = 16) {
    TEntreeDisposition e;
    e.CW = cw, e.CH = ch, e.TW = 40, e.TH = 13, e.GW = gw, e.GH = gw ? 16 : 0;
    e.Layout = l, e.Margin = m, e.Spacing = s, e.ImageChoisie = image, e.DroiteAGauche = rtl;
    return e;
  };
  // In the first case glyph, gap and text take 16 + 4 + 40 = 60, so the glyph starts at (100 - 60)
  // / 2 = 20 and the text at 40. With margin and spacing both -1, the free 44 pixels are split in
  // three: glyph at 14, text at 14 + 16 + 14 = 44.
  const Cas cas[] = {
      {"gauche centre", entree(100, 30, blGlyphLeft, -1, 4, false), 20, 7, 40, 8, 4, false},
      {"image du referentiel: glyphe a 4", entree(100, 30, blGlyphLeft, -1, 4, true), 4, 7, 38, 8, 4, false},
      {"image, trop etroit: espacement 2", entree(60, 30, blGlyphLeft, -1, 4, true), 4, 7, 19, 8, 2, true},
      {"trop etroit sans image: rien ne change", entree(60, 30, blGlyphLeft, -1, 4, false), 0, 7, 20, 8, 4, false},
      {"droite a gauche: glyphe a droite", entree(100, 30, blGlyphLeft, -1, 4, false, true), 64, 7, 20, 8, 4, false},
      {"haut", entree(80, 60, blGlyphTop, -1, 4, false), 32, 13, 20, 33, 4, false},
      {"bas, marge donnee, espacement calcule", entree(80, 60, blGlyphBottom, 5, -1, false), 32, 39, 20, 13, -1, false},
      {"marge et espacement calcules", entree(100, 30, blGlyphLeft, -1, -1, false), 14, 7, 44, 8, -1, false},
      {"sans glyphe: pas d'espacement", entree(100, 30, blGlyphLeft, -1, 4, false, false, 0), 30, 15, 30, 8, 4, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const TDispositionBouton d = CalculerDispositionBouton(c.e);
    EXPECT_EQ(d.GlyphX, c.gx);
    EXPECT_EQ(d.GlyphY, c.gy);
    EXPECT_EQ(d.TexteLeft, c.tx);
    EXPECT_EQ(d.TexteTop, c.ty);
    EXPECT_EQ(d.TexteRight - d.TexteLeft, 40);
    // Spacing comes back as given, so -1 stays -1 even where a gap was computed; only the narrow
    // button with a chosen image lowers it, from 4 to 2.
    EXPECT_EQ(d.Spacing, c.spacing);
    EXPECT_EQ(d.TropEtroit, c.tropEtroit);
  }
  TEntreeDisposition decale = entree(100, 30, blGlyphLeft, -1, 4, false);
  // The client origin shifts everything: glyph 20 + 2 and 7 + 3, text bottom 8 + 3 + 13 = 24.
  decale.ClientLeft = 2, decale.ClientTop = 3;
  const TDispositionBouton d = CalculerDispositionBouton(decale);
  EXPECT_EQ(d.GlyphX, 22);
  EXPECT_EQ(d.GlyphY, 10);
  EXPECT_EQ(d.TexteLeft, 42);
  EXPECT_EQ(d.TexteBottom, 24);

  // Only a full "..." is removed, and the & stays, unlike in the image key.
  EXPECT_EQ(SansPointsDeSuspension("&Paramètres..."), "&Paramètres");
  EXPECT_EQ(SansPointsDeSuspension(".."), "..");
  // The first flag that is set decides, giving cell 4, 3 or 2. When the glyph has fewer cells than
  // that, cell 1 is used.
  EXPECT_EQ(CelluleGlyphe(4, true, true, true), 4);
  EXPECT_EQ(CelluleGlyphe(4, false, true, true), 3);
  EXPECT_EQ(CelluleGlyphe(4, false, false, true), 2);
  EXPECT_EQ(CelluleGlyphe(2, false, true, false), 1);
  EXPECT_EQ(CelluleGlyphe(1, true, false, false), 1);
}
