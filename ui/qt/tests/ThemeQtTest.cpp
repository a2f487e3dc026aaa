// Themes on Qt: the palette of each style, system colours through it, the label rules over a form's widgets,
// and a light and a dark picture of a small form.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "foundation/KelMessageDlg.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/DialogueQt.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/ThemeQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

QLabel* Libelle(QWidget* parent, const char* nom, TColor couleur) {
  auto* l = new QLabel(QString::fromUtf8(nom), parent);
  l->setObjectName(nom);
  if (couleur != clDefault) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, CouleurQt(couleur));
    l->setPalette(p);
  }
  parent->layout()->addWidget(l);
  return l;
}

QColor CouleurTexteFenetre(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText); }

class ThemeQtTest : public testing::Test {
protected:
  void SetUp() override {
    InstallerFenetresQt();
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    Forme.setObjectName("FormeTheme");
    new QVBoxLayout(&Forme);
    Negatif = Libelle(&Forme, "LabelNegatif", clRed);
    Positif = Libelle(&Forme, "LabelPositif", clNavy);
    Noir = Libelle(&Forme, "LabelNoir", clBlack);
    Vert = Libelle(&Forme, "LabelVert", clGreen);
    Simple = Libelle(&Forme, "LabelSimple", clDefault);
    Edit = new QLineEdit("1 234,56", &Forme);
    Forme.layout()->addWidget(Edit);
    Forme.layout()->addWidget(new QPushButton("&Fermer", &Forme));
    Forme.resize(240, 220);
    Forme.show();
  }
  void TearDown() override {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    TEtatTheme::Reinitialiser();
    DefinirPaletteSysteme(nullptr);
    test::RetirerFenetresQt();
  }
  void Appliquer(bool sombre) {
    TEtatTheme::AppliquerTheme(tasCompta, sombre, false);
    AdapterFormeAuTheme(&Forme);
    QApplication::processEvents();
  }

  std::vector<std::string> Messages;
  QWidget Forme;
  QLabel *Negatif, *Positif, *Noir, *Vert, *Simple;
  QLineEdit* Edit;
};

TEST_F(ThemeQtTest, PaletteDeChaqueStyle) {
  for (const std::string& nom : TEtatTheme::NomsStyles()) {
    SCOPED_TRACE(nom);
    const TCouleursStyle& s = TEtatTheme::CouleursStyle(nom);
    const QPalette p = TMoteurStyleQt::PaletteStyle(nom);
    EXPECT_EQ(p.color(QPalette::Window), CouleurQt(s.FondPanneau));
    EXPECT_EQ(p.color(QPalette::WindowText), CouleurQt(s.TexteFenetre));
    EXPECT_EQ(p.color(QPalette::Base), CouleurQt(s.Edit));
    EXPECT_EQ(p.color(QPalette::Text), CouleurQt(s.CelluleTexte));
    EXPECT_EQ(p.color(QPalette::HighlightedText), CouleurQt(s.CelluleSelectionTexte));
    EXPECT_EQ(KELUtilsStyle::EstCouleurClaire(CouleurDepuisQt(p.color(QPalette::Window))),
              nom.find("_Sombre") == std::string::npos);
    // Disabled text stays apart from the surface it is written on.
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base));
  }
  // Any other name: the light colours.
  EXPECT_EQ(TMoteurStyleQt::PaletteStyle("Inconnu").color(QPalette::Window),
            CouleurQt(TEtatTheme::CouleursStyle("Compta").FondPanneau));
}

TEST_F(ThemeQtTest, StyleSombrePuisClair) {
  Appliquer(true);
  ASSERT_TRUE(TEtatTheme::EstThemeActif());
  EXPECT_EQ(TEtatTheme::StyleEnCours(), "Compta_Sombre");
  // Fusion, under the proxy that carries the style hooks.
  auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->baseStyle()->name().toLower(), "fusion");
  const TCouleursStyle& sombre = TEtatTheme::CouleursStyle("Compta_Sombre");
  // System colours follow the style's palette.
  EXPECT_EQ(ColorToRGB(clBtnFace), sombre.FondPanneau);
  EXPECT_EQ(ColorToRGB(clWindow), sombre.Edit);
  EXPECT_EQ(ColorToRGB(clWindowText), sombre.CelluleTexte);
  EXPECT_FALSE(KELUtilsStyle::EstCouleurClaire(clBtnFace));
  EXPECT_EQ(CouleursEnCours[0], 0x3E3E3E);
  // Widgets: amounts in the light colours of the dark theme, plain text in the style's colour.
  EXPECT_EQ(Forme.palette().color(QPalette::Window), CouleurQt(sombre.FondPanneau));
  EXPECT_EQ(Edit->palette().color(QPalette::Base), CouleurQt(sombre.Edit));
  EXPECT_EQ(CouleurTexteFenetre(Negatif), CouleurQt(KELUtilsStyle::ObtenirCouleurRougeClair()));
  EXPECT_EQ(CouleurTexteFenetre(Positif), CouleurQt(KELUtilsStyle::ObtenirCouleurBleuClair()));
  EXPECT_EQ(CouleurTexteFenetre(Vert), CouleurQt(clGreen));
  EXPECT_EQ(CouleurTexteFenetre(Simple), CouleurQt(sombre.TexteFenetre));
  // A black label is not kept black on a dark surface.
  EXPECT_EQ(CouleurTexteFenetre(Noir), CouleurQt(sombre.TexteFenetre));
  test::SauverImage(Forme, "Theme_Compta_Sombre");

  // Back to light: the same labels return to the plain amount colours.
  Appliquer(false);
  EXPECT_EQ(TEtatTheme::StyleEnCours(), "Compta");
  const TCouleursStyle& clair = TEtatTheme::CouleursStyle("Compta");
  EXPECT_EQ(ColorToRGB(clBtnFace), clair.FondPanneau);
  EXPECT_EQ(CouleursEnCours[0], 0xD7D7D7);
  EXPECT_EQ(Forme.palette().color(QPalette::Window), CouleurQt(clair.FondPanneau));
  EXPECT_EQ(CouleurTexteFenetre(Negatif), CouleurQt(clRed));
  EXPECT_EQ(CouleurTexteFenetre(Positif), CouleurQt(clBlue));
  EXPECT_EQ(CouleurTexteFenetre(Noir), CouleurQt(clair.TexteFenetre));
  EXPECT_EQ(CouleurTexteFenetre(Simple), CouleurQt(clair.TexteFenetre));
  test::SauverImage(Forme, "Theme_Compta");
  EXPECT_TRUE(Messages.empty());
}

TEST_F(ThemeQtTest, StyleInconnuGardeLeStyleEnForce) {
  Appliquer(true);
  const QColor fond = QApplication::palette().color(QPalette::Window);
  TMoteurStyleQt moteur;
  EXPECT_FALSE(moteur.ActiverStyle("Compta_Bleu"));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("Compta_Bleu"), std::string::npos);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), fond);
  // Case is ignored in style names.
  EXPECT_TRUE(moteur.ActiverStyle("paie"));
  EXPECT_EQ(CouleurDepuisQt(QApplication::palette().color(QPalette::Window)),
            TEtatTheme::CouleursStyle("Paie").FondPanneau);
}

TEST_F(ThemeQtTest, SansThemeLaFormeNeChangePas) {
  AdapterFormeAuTheme(&Forme);
  EXPECT_FALSE(TEtatTheme::EstThemeActif());
  EXPECT_EQ(CouleurTexteFenetre(Negatif), CouleurQt(clRed));
  EXPECT_EQ(CouleurTexteFenetre(Noir), CouleurQt(clBlack));
  EXPECT_EQ(CouleurTexteFenetre(Positif), CouleurQt(clNavy));
  // System colours come from the application palette once installed; an index the desktop does not
  // define reads as black.
  EXPECT_EQ(ColorToRGB(clHighlight), CouleurDepuisQt(QApplication::palette().color(QPalette::Highlight)));
  EXPECT_EQ(ColorToRGB(CouleurSysteme(25)), clBlack);
  EXPECT_EQ(ColorToRGB(CouleurSysteme(200)), clBlack);
}

// The amount edit, the amount label and the data-aware text under a theme.
TEST_F(ThemeQtTest, ControlesMontantEtTexteDeDonnees) {
  auto* montant = new TEditMonnaie(&Forme);
  montant->SetMontant(Currency::DepuisEntier(-5));
  auto* etiquette = new TLabelMonnaie(&Forme);
  auto* texte = new TDBText(&Forme);
  QPalette p = texte->palette();
  p.setColor(QPalette::WindowText, CouleurQt(clBlue));
  texte->setPalette(p);
  Appliquer(true);
  EXPECT_EQ(montant->palette().color(QPalette::Active, QPalette::Text),
            CouleurQt(KELUtilsTheme::ObtenirCouleurMontantNegatif()));
  EXPECT_NE(montant->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(etiquette->palette().color(QPalette::Active, QPalette::Window),
            CouleurQt(KELUtilsTheme::ObtenirCouleurFond(clWhite, kfcEdit)));
  EXPECT_EQ(texte->palette().color(QPalette::Active, QPalette::WindowText),
            CouleurQt(KELUtilsTheme::ObtenirCouleurMontantPositif()));
}

}  // namespace
}  // namespace kel
