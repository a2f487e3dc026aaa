// The VAT codes window offscreen on a real dossier, its cells typed with keys: a new open row and the second
// one refused, a rate 0 row made "ONI", the renaming of a code, the deletion of a code still carried, the
// accounts of a code, the closing check that keeps the window open, and the 2014 button.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/FormatSettings.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_ParamTVA.h"

namespace kel {
namespace {

class FenetreParamTVA : public TDossierOuvertTest {
protected:
  FenetreParamTVA() {
    Sql("DELETE FROM TVA");
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FenetreParamTVA() override {
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static void Code(const std::string& Code, double Taux, const std::string& Fin, const std::string& Ded = "",
                   const std::string& Col = "") {
    Sql(Format("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_LIB, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) "
               "VALUES (\"%s\", %s, %s, \"Code %s\", \"%s\", \"%s\")",
               Code, KELValSQL::Monnaie(Currency::DepuisDouble(Taux)), Fin.empty() ? std::string("NULL") : Fin, Code, Ded,
               Col));
  }
  static void Compte(const std::string& Code, const std::string& TvaCode = "") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, TVA_CODE) VALUES (\"%s\", \"Compte %s\", \"G\", \"%s\")",
               Code, Code, TvaCode));
  }
  // Types Texte into the cell of the current row and leaves it with Tab.
  static void Taper(TFormParamTVA& F, int Colonne, const char* Texte) {
    const QModelIndex i = F.DBGridTVA->model()->index(F.DBGridTVA->currentIndex().row(), Colonne);
    F.DBGridTVA->setCurrentIndex(i);
    F.DBGridTVA->edit(i);
    // A cell with a pick list edits in a combo box whose line takes the keys.
    QWidget* editeur = QApplication::focusWidget();
    auto* ligne = qobject_cast<QLineEdit*>(editeur);
    if (auto* liste = qobject_cast<QComboBox*>(editeur)) ligne = liste->lineEdit();
    ASSERT_NE(ligne, nullptr) << Colonne;
    ligne->selectAll();
    QTest::keyClicks(editeur, Texte);
    QTest::keyClick(editeur, Qt::Key_Tab);
  }
  static void Montrer(TFormParamTVA& F) {
    F.show();
    QApplication::setActiveWindow(&F);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

// A row typed without end date is the open row; the code is upper-cased and its blank made "_"; a second open
// row is refused and stays in insert; a new row at rate 0 gets "ONI".
TEST_F(FenetreParamTVA, NouvellesLignes) {
  Compte("445660");
  TFormParamTVA f;
  Montrer(f);
  EXPECT_FALSE(f.BitBtnTaux2014->isEnabled());  // an empty table
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  ASSERT_EQ(f.TableTVA().State(), dsInsert);
  Taper(f, 0, "t n");
  Taper(f, 3, "20.5");
  Taper(f, 4, "445660");
  Taper(f, 8, "08");
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_CPT_DEDUCTIBLE, TVA_CA3_COL FROM TVA"),
            std::vector<std::string>{"T_N|20,5||445660|08"});
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_TRUE(f.ModificationsEffectuees());
  EXPECT_TRUE(f.BitBtnTaux2014->isEnabled());

  Taper(f, 0, "T_N");
  Taper(f, 3, "10");
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Création impossible : le code \"T_N\" existe déjà à cette date !");
  EXPECT_EQ(f.TableTVA().State(), dsInsert);
  Taper(f, 0, "EXO");
  Taper(f, 3, "0");
  Taper(f, 4, "445660");
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE FROM TVA WHERE TVA_CODE = \"EXO\""),
            std::vector<std::string>{"ONI|ONI"});
  f.TableTVA().Cancel();
  f.close();
}

// Editing a code asks before renaming it in the whole dossier; its accounts follow it in the list below.
TEST_F(FenetreParamTVA, RenommageEtComptes) {
  Code("A", 19.6, "DATESERIAL(2013, 12, 31)");
  Code("A", 20, "");
  Compte("706000", "A");
  Compte("707000");
  TFormParamTVA f;
  Montrer(f);
  EXPECT_FALSE(f.BitBtnTaux2014->isEnabled());  // a row at 20
  ASSERT_EQ(f.RequeteComptes().RecordCount(), 1);
  Taper(f, 0, "B");
  QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.front(), "Etes-vous sûr de vouloir modifier le code \"A\" en \"B\" ?");
  f.TableTVA().Cancel();
  QTRY_COMPARE(Lignes("SELECT DISTINCT TVA_CODE FROM TVA"), std::vector<std::string>{"B"});
  EXPECT_EQ(Lignes("SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = \"706000\""), std::vector<std::string>{"B"});
  // The grid reads the other rows of the old code again.
  QTRY_VERIFY([&] {
    f.TableTVA().First();
    return f.TableTVA().FieldByName("TVA_CODE").AsString() == "B";
  }());
  EXPECT_EQ(f.RequeteComptes().FieldByName("CPT_CODE").AsString(), "706000");
  QTest::mouseClick(f.BitBtnRetirerCompte, Qt::LeftButton);
  EXPECT_EQ(f.RequeteComptes().RecordCount(), 0);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE WHERE TVA_CODE = \"B\""), std::vector<std::string>{"0"});
  f.close();
}

// The last row of a code an account carries is not deleted; an old row no line uses is, after the question.
TEST_F(FenetreParamTVA, Suppression) {
  Code("T", 19.6, "DATESERIAL(2013, 12, 31)");
  Code("U", 5.5, "");
  Compte("706000", "U");
  TFormParamTVA f;
  Montrer(f);
  ASSERT_EQ(f.TableTVA().FieldByName("TVA_CODE").AsString(), "T");
  f.TableTVA().Next();
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(),
            "Ce code TVA ne peut pas être supprimé car il est déjà utilisé :\r\nplan comptable | saisie des écritures, "
            "saisie des encaissements | déclarations de TVA (saisie HT) !");
  f.TableTVA().First();
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr ?");
  EXPECT_EQ(Lignes("SELECT TVA_CODE FROM TVA"), std::vector<std::string>{"U"});
  f.close();
}

// The closing check: No keeps the window open, Yes lets it close; the 2014 change from its button.
TEST_F(FenetreParamTVA, FermetureEtTaux2014) {
  Code("TN", 19.6, "", "", "445799");
  Sql("UPDATE TVA SET TVA_CA3_COL = \"08\"");
  TFormParamTVA f;
  Montrer(f);
  ASSERT_TRUE(f.BitBtnTaux2014->isEnabled());
  Reponses->Reponses = {mrNo};
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Reponses->Messages.back(),
            "ATTENTION : Veuillez vérifier le paramétrage du/des code(s) TVA : TN,  le compte de TVA que vous avez saisi "
            "pour une des colonnes Déductible/Collectée n'est pas présent dans le plan comptable.\r\n\r\nEtes-vous sûr "
            "de vouloir continuer ?");
  Compte("445799");
  QTest::mouseClick(f.BitBtnTaux2014, Qt::LeftButton);
  EXPECT_FALSE(f.BitBtnTaux2014->isEnabled());
  EXPECT_EQ(Lignes("SELECT TVA_TAUX, TVA_CA3_COL, TVA_CA12_COL FROM TVA ORDER BY TVA_TAUX"),
            (std::vector<std::string>{"19,6|08|", "20|08|5A"}));
  EXPECT_EQ(f.TableTVA().RecordCount(), 2);
  EXPECT_TRUE(f.ModificationsEffectuees());
  f.close();
  EXPECT_FALSE(f.isVisible());
}

// F4 on "Déductible" offers the deductible VAT accounts only and writes the one chosen; on "CA3" collected,
// the lines of its list.
TEST_F(FenetreParamTVA, ChoixDesComptesEtDesLignes) {
  Code("TN", 20, "");
  for (const char* c : {"445660", "445662", "445710"}) Compte(c);
  TFormParamTVA f;
  Montrer(f);
  test::QuandModal([](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(choix, nullptr);
    EXPECT_EQ(choix->DataSetGrille()->RecordCount(), 2);
    choix->DataSetGrille()->Last();
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
  });
  f.DBGridTVA->setCurrentIndex(f.DBGridTVA->model()->index(0, 4));
  QTest::keyClick(f.DBGridTVA, Qt::Key_F4);
  EXPECT_EQ(Lignes("SELECT TVA_CPT_DEDUCTIBLE FROM TVA"), std::vector<std::string>{"445662"});
  test::QuandModal([](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(choix, nullptr);
    EXPECT_EQ(choix->DataSetGrille()->RecordCount(), 23);
    choix->DataSetGrille()->First();
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
  });
  f.DBGridTVA->setCurrentIndex(f.DBGridTVA->model()->index(0, 8));
  QTest::keyClick(f.DBGridTVA, Qt::Key_F4);
  EXPECT_EQ(Lignes("SELECT TVA_CA3_COL FROM TVA"), std::vector<std::string>{"08"});
  f.close();
}

// The account cells: one missing from the chart on red, a known one and "ONI" on the grid's own background;
// the ellipsis chooses an account and the red goes. The line and OG cells edit through their pick lists.
// The end date is typed in its frame: the digits alone give the date, an emptied frame the open row.
TEST_F(FenetreParamTVA, DateFinDansSonCadre) {
  Code("TN", 20, "");
  TFormParamTVA f;
  Montrer(f);
  const QModelIndex i = f.DBGridTVA->model()->index(0, 1);
  f.DBGridTVA->setCurrentIndex(i);
  f.DBGridTVA->edit(i);
  auto* ligne = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(ligne, nullptr);
  EXPECT_EQ(ligne->inputMask(), "00/00/9999;_");
  EXPECT_EQ(ligne->displayText(), "__/__/____");
  QTest::keyClick(ligne, Qt::Key_Tab);
  Taper(f, 1, "31122013");
  EXPECT_EQ(f.TableTVA().FieldByName("TVA_DATE_VALIDITE").AsString(), "31/12/2013");
  f.TableTVA().Post();
  EXPECT_EQ(Lignes("SELECT YEAR(TVA_DATE_VALIDITE), MONTH(TVA_DATE_VALIDITE), DAY(TVA_DATE_VALIDITE) FROM TVA"),
            std::vector<std::string>{"2013|12|31"});
  f.close();
}

// The rate column turns a typed "." into the locale's decimal separator, whichever it is.
TEST_F(FenetreParamTVA, TauxAuSeparateurDuPoste) {
  const char separateur = FormatSettings().DecimalSeparator;
  struct TRemettre {
    char S;
    ~TRemettre() { FormatSettings().DecimalSeparator = S; }
  } remettre{separateur};
  TFormParamTVA f;
  Montrer(f);
  for (const char s : {'.', ','}) {
    FormatSettings().DecimalSeparator = s;
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    ASSERT_EQ(f.TableTVA().State(), dsInsert);
    Taper(f, 0, s == '.' ? "TP" : "TV");
    Taper(f, 3, "19.6");
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
  }
  f.TableTVA().Cancel();
  EXPECT_EQ(Lignes("SELECT TVA_CODE, TVA_TAUX FROM TVA ORDER BY TVA_CODE"),
            (std::vector<std::string>{"TP|19,6", "TV|19,6"}));
  f.close();
}

TEST_F(FenetreParamTVA, CellulesDeLaGrille) {
  Code("EX", 0, "", "ONI", "ONI");
  Code("TN", 20, "", "445660", "445799");
  for (const char* c : {"445660", "445710"}) Compte(c);
  TFormParamTVA f;
  Montrer(f);
  f.resize(1400, 620);
  const QColor rouge = CouleurQt(CouleurRouge());
  const auto rougeEn = [&f, rouge](int Ligne, int Colonne) {
    f.DBGridTVA->setCurrentIndex(f.DBGridTVA->model()->index(0, 0));
    const QRect r = f.DBGridTVA->visualRect(f.DBGridTVA->model()->index(Ligne, Colonne));
    return f.DBGridTVA->viewport()->grab().toImage().pixelColor(r.right() - 2, r.center().y()) == rouge;
  };
  ASSERT_EQ(f.TableTVA().RecordCount(), 2);
  EXPECT_TRUE(rougeEn(1, 7));
  for (const auto& [ligne, colonne] : {std::pair{1, 4}, {0, 4}, {0, 7}}) EXPECT_FALSE(rougeEn(ligne, colonne)) << ligne << colonne;

  test::QuandModal([](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(choix, nullptr);
    EXPECT_EQ(choix->DataSetGrille()->RecordCount(), 1);
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
  });
  const QModelIndex collectee = f.DBGridTVA->model()->index(1, 7);
  f.DBGridTVA->setCurrentIndex(collectee);
  f.DBGridTVA->edit(collectee);
  auto* ellipse = f.DBGridTVA->findChild<QToolButton*>("BoutonEllipse");
  ASSERT_NE(ellipse, nullptr);
  QTest::mouseClick(ellipse, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT TVA_CPT_COLLECTEE FROM TVA WHERE TVA_CODE = \"TN\""), std::vector<std::string>{"445710"});
  EXPECT_FALSE(rougeEn(1, 7));

  const auto choisir = [&f](int Colonne, int Element) {
    const QModelIndex i = f.DBGridTVA->model()->index(1, Colonne);
    f.DBGridTVA->setCurrentIndex(i);
    f.DBGridTVA->edit(i);
    QComboBox* liste = nullptr;  // the editor open (one closed is hidden until deleted)
    for (auto* c : f.DBGridTVA->findChildren<QComboBox*>())
      if (c->isVisible()) liste = c;
    if (liste == nullptr) return QStringList();
    QStringList elements;
    for (int e = 0; e < liste->count(); ++e) elements << liste->itemText(e);
    liste->setCurrentIndex(Element);
    QTest::keyClick(liste, Qt::Key_Return);
    QApplication::processEvents();  // Return closes the editor once the combo box had the key
    EXPECT_FALSE(liste->isVisible());
    return elements;
  };
  const QStringList ca3 = choisir(8, 1);
  ASSERT_EQ(ca3.size(), 23);
  EXPECT_EQ(ca3.front().toStdString(), "  08 - Taux normal 20%");
  const QStringList og = choisir(10, 8);
  ASSERT_EQ(og.size(), 9);
  EXPECT_EQ(og.front().toStdString(), "");
  f.TableTVA().Post();
  EXPECT_EQ(Lignes("SELECT TVA_CA3_COL, TVA_COL_OGBIC03 FROM TVA WHERE TVA_CODE = \"TN\""),
            std::vector<std::string>{"09|[8] Exo"});
  f.close();
}

}  // namespace
}  // namespace kel
