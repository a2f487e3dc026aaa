// The pre-tax accounts window offscreen on a real dossier, typed with keys: the rows it shows and the columns a
// supplier may take, a customer's service revenue account making its VAT due on receipts, an empty type refused,
// F7 copying the previous row, the lines of a class-6 account opened by the reverse charge, the silver cells, the
// "IC" check box and the "HT" and ellipsis cells, and the assignment of a code to a root through its window.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "accounting/qt/F_AutreCompteHT.h"
#include "vat/qt/F_ParamComptesHT.h"

namespace kel {
namespace {

class FenetreParamComptesHT : public TDossierOuvertTest {
protected:
  FenetreParamComptesHT() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"TN\", 20)");
    for (const char* c : {"601000|G|0", "602000|G|0", "706000|G|0", "701000|G|0", "512000|G|0", "411000|G|1", "C001|C|0",
                          "F001|F|0"}) {
      const std::string s = c;
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_TYPE_TVA) VALUES (\"%s\", \"Compte %s\", "
                 "\"%s\", %s, \"D\")",
                 s.substr(0, s.find('|')), s.substr(0, s.find('|')), s.substr(s.find('|') + 1, 1),
                 s.back() == '1' ? "TRUE" : "FALSE"));
    }
  }
  ~FenetreParamComptesHT() override {
    test::RetirerFenetresQt();
    LibererCreerFiches();
  }
  static void Aller(TFormParamComptesHT& F, const std::string& Compte, int Colonne) {
    TKELTable& t = F.TableCompte();
    ASSERT_TRUE(t.Locate("CPT_CODE", {Variant(Compte)}, 0)) << Compte;
    F.DBGridComptes->setCurrentIndex(F.DBGridComptes->model()->index(t.IndexLigneCourante(), Colonne));
  }
  static void Taper(TFormParamComptesHT& F, const char* Texte) {
    const QModelIndex i = F.DBGridComptes->currentIndex();
    F.DBGridComptes->edit(i);
    // A cell with a pick list edits in a combo box whose line takes the keys.
    QWidget* editeur = QApplication::focusWidget();
    auto* ligne = qobject_cast<QLineEdit*>(editeur);
    if (auto* liste = qobject_cast<QComboBox*>(editeur)) ligne = liste->lineEdit();
    ASSERT_NE(ligne, nullptr);
    ligne->selectAll();
    QTest::keyClicks(editeur, Texte);
    QTest::keyClick(editeur, Qt::Key_Tab);
    // Tab opens the next cell's editor: closed untouched.
    QWidget* suivant = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(suivant) || qobject_cast<QComboBox*>(suivant)) QTest::keyClick(suivant, Qt::Key_Escape);
  }
  // The cell's background at its right edge (where no text is drawn).
  static QColor Fond(TFormParamComptesHT& F, const std::string& Compte, int Colonne) {
    TKELTable& t = F.TableCompte();
    EXPECT_TRUE(t.Locate("CPT_CODE", {Variant(Compte)}, 0)) << Compte;
    const int ligne = t.IndexLigneCourante();
    F.DBGridComptes->setCurrentIndex(F.DBGridComptes->model()->index(ligne, 0));
    const QRect r = F.DBGridComptes->visualRect(F.DBGridComptes->model()->index(ligne, Colonne));
    return F.DBGridComptes->viewport()->grab().toImage().pixelColor(r.right() - 2, r.center().y());
  }
  static void Cliquer(TFormParamComptesHT& F, const std::string& Compte, int Colonne, bool Double = false) {
    Aller(F, Compte, Colonne);
    const QPoint p = F.DBGridComptes->visualRect(F.DBGridComptes->currentIndex()).center();
    if (Double) QTest::mouseDClick(F.DBGridComptes->viewport(), Qt::LeftButton, {}, p);
    else QTest::mouseClick(F.DBGridComptes->viewport(), Qt::LeftButton, {}, p);
  }
  static std::string Champ(TFormParamComptesHT& F, const char* Nom) { return F.TableCompte().FieldByName(Nom).AsString(); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FenetreParamComptesHT, ColonnesEtControles) {
  TFormParamComptesHT f;
  f.show();
  QApplication::setActiveWindow(&f);
  EXPECT_EQ(f.TableCompte().RecordCount(), 6);  // neither the bank nor the collective account
  EXPECT_EQ(Champ(f, "CPT_CODE"), "601000");     // the first class-6 general account

  Aller(f, "F001", 2);
  EXPECT_FALSE(f.TableCompte().FieldByName("CPT_COMPTE_REF").ReadOnly());
  EXPECT_TRUE(f.TableCompte().FieldByName("TVA_CODE").ReadOnly());

  Aller(f, "C001", 2);
  Taper(f, "701000");
  f.TableCompte().Post();
  EXPECT_EQ(Champ(f, "CPT_TYPE_TVA"), "D");
  // "Compte HT" takes digits and letters only, upper-cased.
  Aller(f, "C001", 2);
  Taper(f, "70 6-0.00");
  EXPECT_EQ(Champ(f, "CPT_COMPTE_REF"), "706000");
  f.TableCompte().Post();
  EXPECT_EQ(Lignes("SELECT CPT_COMPTE_REF, CPT_TYPE_TVA FROM COMPTE WHERE CPT_CODE = \"C001\""),
            std::vector<std::string>{"706000|E"});

  // "DE" takes "D" and "E" only, in the open list as on the grid: an "E" account keeps its type.
  Sql("UPDATE COMPTE SET CPT_TYPE_TVA = \"E\" WHERE CPT_CODE = \"706000\"");
  KELBdd::RafraichirTables({&f.TableCompte()});
  Aller(f, "706000", 6);
  f.DBGridComptes->edit(f.DBGridComptes->currentIndex());
  auto* liste = qobject_cast<QComboBox*>(QApplication::focusWidget());
  ASSERT_NE(liste, nullptr);
  QTest::keyClicks(liste, "x1");
  EXPECT_EQ(liste->currentText(), "E");
  QTest::keyClick(liste, Qt::Key_Tab);
  if (QWidget* suivant = QApplication::focusWidget(); qobject_cast<QComboBox*>(suivant)) QTest::keyClick(suivant, Qt::Key_Escape);
  EXPECT_EQ(Champ(f, "CPT_TYPE_TVA"), "E");
  Aller(f, "706000", 6);
  QTest::keyClick(f.DBGridComptes, Qt::Key_X);
  EXPECT_FALSE(qobject_cast<QComboBox*>(QApplication::focusWidget()));
  EXPECT_EQ(Champ(f, "CPT_TYPE_TVA"), "E");
  EXPECT_TRUE(Reponses->Messages.empty());
  // An emptied type is refused and the row stays in edit.
  Aller(f, "706000", 6);
  Taper(f, "\b");
  EXPECT_THROW(f.TableCompte().Post(), EAbort);
  EXPECT_EQ(Reponses->Messages.back(), "Vous devez spécifier un type de TVA (D ou E) !");
  EXPECT_EQ(f.TableCompte().State(), dsEdit);
  f.TableCompte().Cancel();

  // F7 on "DE" of the second row copies the first row's value and moves on.
  Sql("UPDATE COMPTE SET CPT_TYPE_TVA = \"E\" WHERE CPT_CODE = \"601000\"");
  KELBdd::RafraichirTables({&f.TableCompte()});
  Aller(f, "602000", 6);
  QTest::keyClick(f.DBGridComptes, Qt::Key_F7);
  EXPECT_EQ(Lignes("SELECT CPT_TYPE_TVA FROM COMPTE WHERE CPT_CODE = \"602000\""), std::vector<std::string>{"E"});
  EXPECT_EQ(Champ(f, "CPT_CODE"), "701000");

  // A class-6 account takes no lines until it is reverse-charge.
  Aller(f, "601000", 7);
  QTest::keyClicks(f.DBGridComptes, "A1");
  EXPECT_EQ(f.TableCompte().State(), dsBrowse);
  Aller(f, "601000", 5);
  QTest::keyClick(f.DBGridComptes, Qt::Key_Space);
  EXPECT_EQ(Lignes("SELECT CPT_INTRA_COMM FROM COMPTE WHERE CPT_CODE = \"601000\""), std::vector<std::string>{"True"});
  Aller(f, "601000", 7);
  Taper(f, "b2");
  f.TableCompte().Post();
  EXPECT_EQ(Lignes("SELECT CPT_CA3 FROM COMPTE WHERE CPT_CODE = \"601000\""), std::vector<std::string>{"B2"});
  EXPECT_TRUE(f.ModificationsEffectuees());
  f.close();
  EXPECT_FALSE(f.isVisible());
}

// Escape closes the window from any cell, those that take no typing included ("IC", "HT", the lines of a
// class-6 account).
TEST_F(FenetreParamComptesHT, EchapDepuisChaqueColonne) {
  for (const auto& [compte, colonne] : {std::pair<const char*, int>{"601000", 5}, {"C001", 3}, {"601000", 7}, {"601000", 1}}) {
    SCOPED_TRACE(std::string(compte) + " " + std::to_string(colonne));
    TFormParamComptesHT f;
    f.show();
    QApplication::setActiveWindow(&f);
    Aller(f, compte, colonne);
    f.DBGridComptes->setFocus();
    QTest::keyClick(f.DBGridComptes, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
  }
}

// A customer's alternative pre-tax accounts, from a click on its "HT" cell: the mode chosen in their window is
// kept on the account.
TEST_F(FenetreParamComptesHT, ComptesHTMultiples) {
  TFormParamComptesHT f;
  f.show();
  test::QuandModal([](QWidget* w) {
    auto* a = qobject_cast<TFormAutreCompteHT*>(w);
    ASSERT_NE(a, nullptr);
    a->RadioAuto->click();
    QTest::mouseClick(a->BitBtnFermer, Qt::LeftButton);
  });
  Cliquer(f, "C001", 3);
  EXPECT_EQ(Lignes("SELECT CPT_HT_AUTO FROM COMPTE WHERE CPT_CODE = \"C001\""), std::vector<std::string>{"True"});
  // A general account has none.
  Cliquer(f, "706000", 3);
  EXPECT_EQ(Lignes("SELECT CPT_HT_AUTO FROM COMPTE WHERE CPT_CODE = \"706000\""), std::vector<std::string>{""});
  f.close();
}

// What an account may not take is silver: a supplier's "Code TVA", a general account's "HT", a class-6
// account's lines until "IC", a check box toggled by a double click, opens them. The ellipsis of "Code TVA"
// chooses a code.
TEST_F(FenetreParamComptesHT, CellulesDeLaGrille) {
  TFormParamComptesHT f;
  f.resize(1200, 600);
  f.show();
  QApplication::setActiveWindow(&f);
  const QColor argent = CouleurQt(clSilver);
  for (const auto& [compte, colonne, verrou] :
       {std::tuple{"F001", 4, true}, {"F001", 2, false}, {"F001", 3, false}, {"601000", 2, true}, {"601000", 3, true},
        {"601000", 4, false}, {"601000", 7, true}, {"601000", 8, true}, {"601000", 6, false}})
    EXPECT_EQ(Fond(f, compte, colonne) == argent, verrou) << compte << " " << colonne;

  Cliquer(f, "601000", 5, true);
  EXPECT_EQ(Lignes("SELECT CPT_INTRA_COMM FROM COMPTE WHERE CPT_CODE = \"601000\""), std::vector<std::string>{"True"});
  EXPECT_EQ(f.DBGridComptes->findChild<QLineEdit*>(), nullptr);  // no editor opened on "IC"
  EXPECT_NE(Fond(f, "601000", 7), argent);

  test::QuandModal([](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(choix, nullptr);
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
  });
  Aller(f, "601000", 4);
  f.DBGridComptes->edit(f.DBGridComptes->currentIndex());
  auto* ellipse = f.DBGridComptes->findChild<QToolButton*>("BoutonEllipse");
  ASSERT_NE(ellipse, nullptr);
  QTest::mouseClick(ellipse, Qt::LeftButton);
  f.TableCompte().Post();
  EXPECT_EQ(Lignes("SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = \"601000\""), std::vector<std::string>{"TN"});
  f.close();
}

// The assignment window: the root 60 after its question; the window's rows read again.
TEST_F(FenetreParamComptesHT, AffectationParRacine) {
  TFormParamComptesHT f;
  f.show();
  test::QuandModal([](QWidget* w) {
    auto* a = qobject_cast<TFormAffectationTVA*>(w);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ComboCodeTVA->currentText(), "(Aucun)");
    QTest::keyClicks(a->EditRacine, "60");
    a->ComboCodeTVA->setCurrentIndex(1);
    QTest::mouseClick(a->BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.BitBtnAffecter, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(),
            "Vous allez affecter tous les comptes ayant pour racine \"60\" au code TVA \"TN\". Etes-vous sûr ?");
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE TVA_CODE = \"TN\" ORDER BY CPT_CODE"),
            (std::vector<std::string>{"601000", "602000"}));
  ASSERT_TRUE(f.TableCompte().Locate("CPT_CODE", {Variant(std::string("602000"))}, 0));
  EXPECT_EQ(Champ(f, "TVA_CODE"), "TN");
  f.close();
}

}  // namespace
}  // namespace kel
