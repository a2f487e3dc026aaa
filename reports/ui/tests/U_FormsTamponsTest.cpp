#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "data/engines/tests/SQLiteBaseTest.h"
#include "foundation/KelMessageDlg.h"
#include "reports/tests/BaseTamponsTest.h"
#include "reports/ui/U_FormsTampons.h"
#include "data/KELBdd.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// The commons' TAMPON table on a SQLite file of the test, under the alias the windows read.
class FenetresTampons : public ::testing::Test {
protected:
  TRepertoireTemporaire Repertoire;
  std::string Fichier = Repertoire.Chemin() + "/COMMUN.DB";
  TKELDataBase Base;
  std::vector<std::string> Messages;
  void SetUp() override {
    test::OuvrirBaseTamponsTest(Base, Repertoire, Fichier, "BaseTampons", "DB_TAMP_FENETRES");
    EcrireBrut(Fichier, "INSERT INTO TAMPON VALUES ('#COPIE', 'Copie', 45, 'Liberation Sans', 255, 'B', 40, 0,0,0,0,1, 1, 0)");
    EcrireBrut(Fichier, "INSERT INTO TAMPON VALUES ('BROUILLON', 'Brouillon', 0, 'Liberation Serif', 0, '', 20, 1,0,0,0,0, 0, 0)");
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
  void TearDown() override { KelMessageDlg::DefinirRedirectionMessages(nullptr); }
};

TEST(PanneauTampon, DemiTailleEtTexte) {
  EXPECT_EQ(TailleDemiTampon(15), 8);  // 7.5: halves to even
  EXPECT_EQ(TailleDemiTampon(13), 6);  // 6.5
  EXPECT_EQ(TailleDemiTampon(40), 20);
  // An empty label shows "(Vide)"; something is drawn in the middle of the panel, in the watermark's colour.
  QImage image(129, 119, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  TDefinitionTampon t;
  t.Fonte = "Liberation Sans";
  t.Taille = 24;
  t.Couleur = 0x0000FF;  // red
  DessinerPanneauTampon(p, image.rect(), t);
  p.end();
  int rouges = 0;
  for (int y = 40; y < 80; ++y)
    for (int x = 10; x < 119; ++x)
      if (qRed(image.pixel(x, y)) > 150 && qGreen(image.pixel(x, y)) < 100) ++rouges;
  EXPECT_GT(rouges, 20);
  EXPECT_EQ(image.pixel(0, 0), qRgb(192, 192, 192));
}

TEST_F(FenetresTampons, ChoixParDoubleClic) {
  TFormChoixTampon f("DB_TAMP_FENETRES");
  ASSERT_EQ(f.Grille().count(), 2);
  f.Grille().setCurrentRow(1);
  EXPECT_EQ(f.CodeCourant(), "BROUILLON");
  // The modal chooser answers the row double-clicked; cancelled, nothing.
  std::string code = "x";
  test::QuandModal([](QWidget* w) {
    auto* c = dynamic_cast<TFormChoixTampon*>(w);
    ASSERT_NE(c, nullptr);
    c->Grille().setCurrentRow(0);
    emit c->Grille().itemDoubleClicked(c->Grille().item(0));
  });
  EXPECT_TRUE(ChoisirTampon(code, "DB_TAMP_FENETRES"));
  EXPECT_EQ(code, "#COPIE");
  test::QuandModal([](QWidget* w) { w->close(); });
  EXPECT_FALSE(ChoisirTampon(code, "DB_TAMP_FENETRES"));
  EXPECT_EQ(code, "");
}

class CodeFixe : public ISaisieCodeTampon {
public:
  std::string DemanderCode() override { return "urgent"; }
};

TEST_F(FenetresTampons, ParametrageDesLignes) {
  TFormParamTampon f("DB_TAMP_FENETRES");
  EXPECT_EQ(f.Code().text(), "#COPIE");
  EXPECT_EQ(f.Apercu().Angle(), 45);
  EXPECT_TRUE(f.Apercu().Relief());
  // A predefined code cannot be deleted.
  f.Supprimer();
  EXPECT_EQ(Messages, (std::vector<std::string>{"Tampon prédéfini, impossible de le supprimer !"}));
  // A label is mandatory: the row stays as it was.
  f.Libelle().setText("");
  EXPECT_FALSE(f.Enregistrer());
  EXPECT_EQ(Messages.back(), "Le libellé est obligatoire !");
  f.Libelle().setText("Copie conforme");
  f.Angle().setValue(30);
  EXPECT_TRUE(f.Enregistrer());
  EXPECT_EQ(LireBrut(Fichier, "SELECT TAM_LIB, TAM_ANGLE FROM TAMPON WHERE TAM_CODE = '#COPIE'"),
            (std::vector<std::string>{"Copie conforme|30"}));
  // A new code comes in upper case; the search moves to it.
  f.SaisieCode = std::make_shared<CodeFixe>();
  f.Ajouter();
  EXPECT_EQ(f.Code().text(), "URGENT");
  f.Chercher("BROUILLON");
  EXPECT_EQ(f.Code().text(), "BROUILLON");
  EXPECT_THROW(f.Chercher("DISPARU"), Exception);
}

struct PoliceChoisie : IDialoguePoliceTampon {
  bool Confirmer = true;
  std::string Depart;
  bool Choisir(std::string& Fonte, int32_t& Taille, std::string& Style, TColor& Couleur) override {
    Depart = Fonte + "/" + std::to_string(Taille) + "/" + Style + "/" + std::to_string(Couleur);
    if (!Confirmer) return false;
    Fonte = "Liberation Mono";
    Taille = 30;
    Style = "BI";
    Couleur = 0x00FF00;
    return true;
  }
};

TEST_F(FenetresTampons, FonteEtCouleur) {
  TFormParamTampon f("DB_TAMP_FENETRES");
  auto dialogue = std::make_shared<PoliceChoisie>();
  f.DialoguePolice = dialogue;
  EXPECT_EQ(f.LibellePolice().text(), "Liberation Sans (40)");
  // Cancelled: nothing changes, the row stays browsed.
  dialogue->Confirmer = false;
  f.ChoisirPolice();
  EXPECT_EQ(dialogue->Depart, "Liberation Sans/40/B/255");
  EXPECT_EQ(f.Table().State(), dsBrowse);
  // Confirmed: the row takes the font, size, style and colour; the label typed meanwhile is kept.
  f.Libelle().setText("Copie certifiée");
  dialogue->Confirmer = true;
  f.ChoisirPolice();
  EXPECT_NE(f.Table().State(), dsBrowse);
  EXPECT_EQ(f.LibellePolice().text(), "Liberation Mono (30)");
  EXPECT_EQ(f.Apercu().font().family(), "Liberation Mono");
  EXPECT_TRUE(f.Apercu().font().italic());
  EXPECT_EQ(f.Apercu().palette().color(QPalette::WindowText), QColor(0, 255, 0));
  EXPECT_TRUE(f.Enregistrer());
  EXPECT_EQ(LireBrut(Fichier, "SELECT TAM_LIB, TAM_FONTE, TAM_TAILLE, TAM_STYLE, TAM_COULEUR FROM TAMPON WHERE "
                              "TAM_CODE = '#COPIE'"),
            (std::vector<std::string>{"Copie certifiée|Liberation Mono|30|BI|65280"}));
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

QPushButton* Bouton(QWidget& Fenetre, const QString& Texte) {
  for (QPushButton* b : Fenetre.findChildren<QPushButton*>())
    if (b->text() == Texte) return b;
  return nullptr;
}

// The settings form stores only what the user changed, and what he changed whatever the way out: moving
// through the rows or closing untouched leaves NULL flags and every value as stored; a label typed then closed
// by Escape is stored; "A&nnuler" gives it up; the navigator moves; deletion asks the base form's question.
TEST_F(FenetresTampons, ParametrageSansChangementNiPerte) {
  EcrireBrut(Fichier, "INSERT INTO TAMPON VALUES ('VIDE', 'Vide', 10, 'Liberation Sans', 0, 'I', 12, NULL,NULL,NULL,NULL,NULL, NULL, NULL)");
  const std::string tout = "SELECT TAM_CODE, TAM_LIB, TAM_ANGLE, TAM_FONTE, TAM_COULEUR, TAM_STYLE, TAM_TAILLE, "
                           "quote(TAM_HG), quote(TAM_HD), quote(TAM_BG), quote(TAM_BD), quote(TAM_MILIEU), quote(TAM_RELIEF), "
                           "quote(TAM_ARR_PLAN) FROM TAMPON ORDER BY TAM_CODE";
  const std::vector<std::string> avant = LireBrut(Fichier, tout);
  {
    TFormParamTampon f("DB_TAMP_FENETRES");
    f.show();
    for (int k = 0; k < 3; ++k) QTest::keyClick(&f.Libelle(), Qt::Key_F8);
    EXPECT_EQ(f.Code().text(), "VIDE");
    QTest::keyClick(&f.Libelle(), Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(f.Code().text(), "#COPIE");
    QPushButton* dernier = Bouton(f, ">|");
    ASSERT_NE(dernier, nullptr);
    dernier->click();
    EXPECT_EQ(f.Code().text(), "VIDE");
    QTest::keyClick(&f.Libelle(), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
  }
  EXPECT_EQ(LireBrut(Fichier, tout), avant);
  {
    TFormParamTampon f("DB_TAMP_FENETRES");
    f.show();
    f.Libelle().setFocus();
    QTest::keyClicks(&f.Libelle(), " net");
    QPushButton* annuler = Bouton(f, "A&nnuler");
    ASSERT_NE(annuler, nullptr);
    annuler->click();
    EXPECT_EQ(f.Libelle().text(), "Copie");
    QTest::keyClicks(&f.Libelle(), " net");
    QTest::keyClick(&f.Libelle(), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
  }
  EXPECT_EQ(LireBrut(Fichier, "SELECT TAM_LIB, quote(TAM_HG) FROM TAMPON WHERE TAM_CODE = '#COPIE'"),
            (std::vector<std::string>{"Copie net|0"}));
  EXPECT_EQ(LireBrut(Fichier, tout)[2], avant[2]);
  TFormParamTampon f("DB_TAMP_FENETRES");
  f.Chercher("BROUILLON");
  f.Supprimer();
  EXPECT_EQ(Messages.back(), "Etes-vous sûr ?");
}

// "&Ajouter..." asks the code in the base data form's key dialog; a code already there is refused; an empty
// table asks for its first code at once, and the form closes when it is cancelled.
TEST_F(FenetresTampons, CodeDemandeDansLeDialogueDeCle) {
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalQt>());
  struct TRetour {
    ~TRetour() { KELModal::DefinirExecuteur(nullptr); }
  } retour;
  // The dialog answered as soon as it shows.
  auto repondre = [](const QString& Code) {
    test::QuandModalDe<TFormAjoutEnreg>([Code](TFormAjoutEnreg& d) {
      EXPECT_EQ(d.LabelClePrimaire->text(), "Code");
      if (Code.isEmpty()) {
        d.BitBtnCancel->click();
        return;
      }
      d.MaskEditClePrimaire->setText(Code);
      d.BitBtnOK->click();
    });
  };
  {
    TFormParamTampon f("DB_TAMP_FENETRES");
    repondre("Neuf");
    f.Ajouter();
    EXPECT_EQ(f.Code().text(), "NEUF");
    repondre("BROUILLON");
    f.Ajouter();
    EXPECT_EQ(Messages.back(), "Code déjà existant !");
    EXPECT_EQ(f.Code().text(), "BROUILLON");
  }
  EXPECT_EQ(LireBrut(Fichier, "SELECT COUNT(*) FROM TAMPON"), std::vector<std::string>{"3"});
  KELBdd::ExecuterSQL("DB_TAMP_FENETRES", "DELETE FROM TAMPON");
  TFormParamTampon vide("DB_TAMP_FENETRES");
  ASSERT_EQ(vide.Table().RecordCount(), 0);
  repondre("");
  vide.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !vide.isVisible(); }, 20000));
}

}  // namespace
}  // namespace kel
