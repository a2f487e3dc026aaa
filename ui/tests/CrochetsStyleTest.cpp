// Colour rules of the style hooks under a dark style, with a fake style engine.
#include <gtest/gtest.h>

#include "ui/CrochetsStyle.h"
#include "ui/D_Theme.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"

using namespace kel;

namespace {

// Yellow with a blue byte of 0, so the lightness test does not see it as light; its low byte 0xFF
// is not a system colour index either.
constexpr TColor kJaune = 0x00FFFF;

// Accepts whatever style is asked for, so the fixture gets its dark theme without real style
// files.
struct MoteurCrochets : IMoteurStyle {
  bool StylesDisponibles() const override { return true; }
  bool ActiverStyle(const std::string&) override { return true; }
};

class CrochetsStyle : public ::testing::Test {
protected:
  // The order matters: the engine makes themes available, the theme selects the style, and only
  // then can the edit colours of that style be read into s as expected values.
  void SetUp() override {
    TEtatTheme::DefinirMoteur(std::make_shared<MoteurCrochets>());
    TEtatTheme::AppliquerTheme(tasCompta, true, false);
    s = CouleursEditStyle();
  }
  void TearDown() override {
    TEtatTheme::Reinitialiser();
    TGestionCouleur::AffecterCouleur();
  }
  // Describes a control as the hooks see it. The defaults give an active TEdit without a style of
  // its own, so a case spells out only what makes it different.
  static TControleCrochet Controle(TColor couleur, TColor police, bool actif = true, const char* classe = "TEdit",
                                   bool personnalise = false) {
    return {couleur, police, actif, personnalise, classe};
  }
  TCouleursEditStyle s{};
};

}  // namespace

// Only the low byte is compared with the system indexes, so the plain colour 0x000005 passes for
// clWindow, whose index is 5, while 0xF2F2F2 is past the range.
TEST(CrochetsStyleSansTheme, CouleurSystemeParOctetBas) {
  const std::pair<TColor, bool> cas[] = {
      {clWindow, true},  {clBtnFace, true},     {clWindowText, false}, {kJaune, false},
      {0x000005, true},  {0xF2F2F2, false},
      {clBlack, true},  // index 0, the scroll bar colour, is not black
  };
  for (const auto& [couleur, systeme] : cas) EXPECT_EQ(EstCouleurSysteme(couleur), systeme) << std::hex << couleur;
}

// The same control is passed to both hooks because they differ in two ways. The edit hook
// translates a named light grey to its dark value and gives the amount classes special treatment;
// the memo hook does neither.
TEST_F(CrochetsStyle, EditsEtMemos) {
  struct Cas {
    const char* nom;
    TControleCrochet c;
    TCouleursCrochet edit, memo;
  };
  // An amount edit without its own style keeps both of its colours. With one, it takes the style's
  // background but keeps its text colour, which carries the sign of the amount, even when
  // inactive.
  const Cas cas[] = {
      {"clWindow actif", Controle(clWindow, clWindowText), {s.Edit, s.TexteEdit}, {s.Edit, s.TexteEdit}},
      {"clWindow inactif", Controle(clWindow, clWindowText, false), {s.EditDesactive, s.TexteEditDesactive},
       {s.EditDesactive, s.TexteEditDesactive}},
      {"jaune garde", Controle(kJaune, clBlack), {kJaune, clBlack}, {kJaune, clBlack}},
      {"clWindowText garde", Controle(clWindowText, clRed), {clWindowText, clRed}, {clWindowText, clRed}},
      {"gris clair nomme: valeur sombre pour l'edit seulement", Controle(0xF2F2F2, clBlack), {0x535353, clBlack},
       {0xF2F2F2, clBlack}},
      {"montant sans style propre", Controle(clWindow, clRed, true, "TDBEditMonnaie"), {clWindow, clRed},
       {s.Edit, s.TexteEdit}},
      {"montant avec style propre", Controle(clWindow, clRed, true, "TDBEditMonnaieCalc", true), {s.Edit, clRed},
       {s.Edit, s.TexteEdit}},
      {"montant inactif avec style propre", Controle(clWindow, clBlue, false, "TDBEditMonnaie", true),
       {s.EditDesactive, clBlue}, {s.EditDesactive, s.TexteEditDesactive}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const TCouleursCrochet e = CouleursCrochetEdit(c.c);
    // The edit's expected background goes through the theme adaptation, while the memo's is
    // compared as written.
    EXPECT_EQ(e.Fond, TGestionCouleur::AdapterCouleurTheme(c.edit.Fond));
    EXPECT_EQ(e.Texte, c.edit.Texte);
    const TCouleursCrochet m = CouleursCrochetMemo(c.c);
    EXPECT_EQ(m.Fond, c.memo.Fond);
    EXPECT_EQ(m.Texte, c.memo.Texte);
  }
  // Compares with the literal dark value, so this case does not rest on the adaptation used to
  // build the expectation above.
  EXPECT_EQ(CouleursCrochetEdit(Controle(0xF2F2F2, clBlack)).Fond, 0x535353);
}

TEST_F(CrochetsStyle, ListesEtTextesStatiques) {
  const TCouleursCrochet inactive = CouleursCrochetListe(Controle(clWindow, clBlack, false));
  EXPECT_EQ(inactive.Fond, s.EditDesactive);
  EXPECT_EQ(inactive.Texte, s.TexteEditDesactive);
  // Black text on the dark edit colour is unreadable: it becomes the negative.
  const TCouleursCrochet active = CouleursCrochetListe(Controle(clWindow, clBlack));
  EXPECT_EQ(active.Fond, s.Edit);
  EXPECT_EQ(active.Texte, clWhite);
  // Own colour kept; light text on it stays (the test reads yellow, blue byte 0, as not light).
  EXPECT_EQ(CouleursCrochetListe(Controle(kJaune, clWhite)).Fond, kJaune);
  EXPECT_EQ(CouleursCrochetListe(Controle(kJaune, clWhite)).Texte, clWhite);

  // With the first flag set, the window background replaces even a colour of the control's own.
  EXPECT_EQ(CouleursCrochetTexteStatique(Controle(kJaune, clBlack), true, true).Fond, s.Fenetre);
  EXPECT_EQ(CouleursCrochetTexteStatique(Controle(0xF2F2F2, clBlack), false, true).Fond, 0x535353);
  // With the last flag set, navy and maroon are read as positive and negative amounts and take the
  // theme's colours for them. Without it, the text colour is left alone, as the last check shows.
  EXPECT_EQ(CouleursCrochetTexteStatique(Controle(0xF2F2F2, clNavy), false, true).Texte,
            KELUtilsTheme::ObtenirCouleurMontantPositif());
  EXPECT_EQ(CouleursCrochetTexteStatique(Controle(0xF2F2F2, clMaroon), false, true).Texte,
            KELUtilsTheme::ObtenirCouleurMontantNegatif());
  EXPECT_EQ(CouleursCrochetTexteStatique(Controle(0x202020, clBlack), false, true).Texte, clWhite);
  EXPECT_EQ(CouleursCrochetTexteStatique(Controle(0x202020, clNavy), false, false).Texte, clNavy);
}

TEST(CrochetsStyleSansTheme, LegendeDeGroupe) {
  // The caption sits 9 pixels from one edge. Aligned right, it runs from 200 - 50 - 9 = 141 to 200
  // - 9 = 191; aligned left, from 9 to 9 + 50 = 59.
  EXPECT_EQ(RectLegendeGroupe(200, 50, 15, true), (TRectLegende{141, 0, 191, 15}));
  EXPECT_EQ(RectLegendeGroupe(200, 50, 15, false), (TRectLegende{9, 0, 59, 15}));
}
