// The customers' amounts due of a return's month, typed with QTest keys in the real grid of a SQLite dossier: a
// row stored as it is posted with its VAT and the totals, a duplicate refused and the same pair at another rate
// date (the version chosen with F4) accepted, the refused row keeping the window open, and an earlier return
// shown read-only; the characters each column takes as they are typed.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/tests/SaisieGrilleTVATest.h"
#include "vat/qt/F_GestionDUSTVAMoisEnCours.h"

namespace kel {
namespace {

class FenetreDUSTVA : public TDossierOuvertTest {
protected:
  FenetreDUSTVA() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE) VALUES (\"V\", 19.6, DATESERIAL(2013, 12, 31))");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"V\", 20)");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableTVA()});
    Sql("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, 1, FALSE, FALSE, 0)");
    FCtCode = std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0));
  }
  ~FenetreDUSTVA() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    test::RetirerFenetresQt();
  }
  static void Taper(TDBGrid* Grille, int Ligne, int Colonne, const char* Texte) {
    test::TaperCelluleTVA(Grille, Ligne, Colonne, Texte);
  }
  void Ouvrir(TFormGestionDUSTVAMoisEnCours& F, bool Nouvel) {
    F.MoisD = 1, F.AnneeD = 2024, F.CtCodeD = FCtCode, F.NouvelD = Nouvel;
    F.RegTVADecl = TTypeTVA::ttvaCA3;
    F.show();
  }
  int FCtCode = 0;
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
};

TEST_F(FenetreDUSTVA, SaisieDesDusDuMois) {
  TFormGestionDUSTVAMoisEnCours f;
  Ouvrir(f, true);
  EXPECT_EQ(f.windowTitle().toStdString(), "Gestion des DUS clients TTC de la déclaration de Janvier 2024");
  f.Ajouter1->trigger();
  Taper(f.DBGridDUS, 0, 0, "a1");
  Taper(f.DBGridDUS, 0, 1, "n");
  Taper(f.DBGridDUS, 0, 2, "1200");
  Taper(f.DBGridDUS, 0, 7, "200");
  EXPECT_EQ(Lignes("SELECT DUT_OPERATION & \"|\" & TVA_CODE & \"|\" & DUT_CREANCE & \"|\" & DUT_AVANCE_CLT & \"|\" & "
                   "DUT_REPORT_EX FROM DUS_TVA"),
            std::vector<std::string>{"A1|N|1200.0|200.0|0"});
  EXPECT_EQ(f.LabelTotalGeneral->text().toStdString(), "1 000,00");
  EXPECT_EQ(f.LabelTotTVA->text().toStdString(), "166,67");
  EXPECT_EQ(f.DBGridDUS->model()->index(0, 0).data().toString().toStdString(), "A1 - Ventes, prestations de services");

  // The same designation and code again: refused, nothing stored, the window stays open on the row.
  f.Ajouter1->trigger();
  Taper(f.DBGridDUS, 1, 0, "A1");
  Taper(f.DBGridDUS, 1, 1, "N");
  Messages.clear();
  Taper(f.DBGridDUS, 1, 2, "50");
  EXPECT_EQ(Messages, std::vector<std::string>{"Il existe déjà une désignation avec le même code TVA !"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DUS_TVA"), std::vector<std::string>{"1"});
  Messages.clear();
  f.close();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Messages, std::vector<std::string>{"Il existe déjà une désignation avec le même code TVA !"});

  // Another code, its 2013 version chosen with F4: its own rate date, accepted.
  f.DBGridDUS->setCurrentIndex(f.DBGridDUS->model()->index(1, 1));
  test::QuandModal([](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(choix, nullptr);
    // The dated version of "V".
    TMemTable& t = *choix->DataSetGrille();
    for (t.First(); !t.Eof() && t.FieldByName("TVA_DATE_VALIDITE").IsNull(); t.Next()) {
    }
    ASSERT_FALSE(t.Eof());
    choix->CliquerOK();
  });
  QTest::keyClick(f.DBGridDUS, Qt::Key_F4);
  Taper(f.DBGridDUS, 1, 2, "1196");
  EXPECT_EQ(Lignes("SELECT TVA_CODE & \"|\" & YEAR(DUT_DATE_TAUX) FROM DUS_TVA WHERE TVA_CODE = \"V\""),
            std::vector<std::string>{"V|2013"});
  EXPECT_EQ(f.LabelTotalGeneral->text().toStdString(), "2 196,00");
  EXPECT_EQ(f.LabelTotTVA->text().toStdString(), "362,67");
  f.close();
  EXPECT_FALSE(f.isVisible());
}

// Each column takes its own characters as they are typed: capitals in the designation and the code, an amount's
// characters (the "." becoming the decimal comma) in the amounts; a key dropped on the grid opens no editor.
TEST_F(FenetreDUSTVA, CaracteresParColonne) {
  TFormGestionDUSTVAMoisEnCours f;
  Ouvrir(f, true);
  f.Ajouter1->trigger();
  const struct {
    int Colonne;
    const char* Touches;
    const char* Texte;
  } cas[] = {{0, "a1", "A1"}, {1, "n", "N"}, {2, "x-1a2.5 ", "-12,5"}, {7, "$3e", "3"}, {5, "ab", ""}};
  for (const auto& c : cas)
    EXPECT_EQ(test::TexteTapeCelluleTVA(f.DBGridDUS, 0, c.Colonne, c.Touches), c.Texte) << c.Colonne << " " << c.Touches;
}

TEST_F(FenetreDUSTVA, DeclarationAnterieureEnLecture) {
  Sql(Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, TVA_CODE, DUT_OPERATION, DUT_CREANCE, DUT_REPORT_EX) VALUES (1, %d, "
             "\"N\", \"01\", 600, FALSE)",
             FCtCode));
  Sql(Format("INSERT INTO DUS_TVA (DUT_CODE, CT_CODE, TVA_CODE, DUT_OPERATION, DUT_CREANCE, DUT_REPORT_EX) VALUES (2, %d, "
             "\"N\", \"A1\", 999, TRUE)",
             FCtCode));
  TFormGestionDUSTVAMoisEnCours f;
  Ouvrir(f, false);
  // The carried row is not the month's; the former CA3 code shows as its current box.
  ASSERT_EQ(f.DBGridDUS->model()->rowCount(), 1);
  EXPECT_EQ(f.DBGridDUS->model()->index(0, 0).data().toString().toStdString(), "A1 - Ventes, prestations de services");
  EXPECT_EQ(f.LabelTotalGeneral->text().toStdString(), "600,00");
  EXPECT_EQ(f.DBGridDUS->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_EQ(f.DBGridDUS->Options() & dgEditing, 0u);
  Messages.clear();
  f.Supprimer1Click();
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DUS_TVA"), std::vector<std::string>{"2"});
  EXPECT_TRUE(f.XPBitBtnEditionDUS->isHidden());
  f.close();
}

}  // namespace
}  // namespace kel

