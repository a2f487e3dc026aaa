// The financial-charges add-back's windows offscreen on a dossier of each file store, on the real rules: the detail
// of the owner's accounts opened by the main window's "...", its marks on two accounts and a manual row kept in the
// store and found again by the next preparation; the checks of a manual row under both methods; an empty account
// list; the settings opened by "&Paramètres...", "&Rétablir les comptes par défaut" then "&Annuler" changing
// nothing, a new method emptying that category's store only.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/financialcharges/qt/F_AsFraisFinancier.h"

namespace kel {
namespace {

class FenetresFraisFi : public TDossierOuvertMagasinTest {
protected:
  FenetresFraisFi() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TableTravailFraisFi().Lignes.clear();
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.Post();
    DataModuleBDDCompta().MAJParametres();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"BQ\", 3)");
    for (const char* c : {"108000", "108100", "164000", "661000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    for (const char* t : {"FRAISFI", "FRAISFI_PARAM"}) Rev(std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM FRAISFI_PARAM");
    KELBdd::ExecuterSQL("DB_C_REVISION",
                        "INSERT INTO FRAISFI_PARAM (FRAISFI_FRAIS_RAC, FRAISFI_EXPL_RAC, FRAISFI_EXPL_TYP, FRAISFI_BANQ_RAC, FRAISFI_BANQ_TYP, "
                        "FRAISFI_EMPR_RAC, FRAISFI_EMPR_TYP, FRAISFI_UTIL_NPC) VALUES (\"661\", \"108\", 0, \"519\", 0, \"164\", 0, FALSE)");
    Ligne(7, 1, "108000", 1000, 0);
    Ligne(4, 1, "108100", 200, 0);
    Ligne(1, 2, "164000", 0, 5000);
    Ligne(3, 15, "661000", 300, 0);
  }
  ~FenetresFraisFi() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    test::RetirerFenetresQt();
    TableTravailFraisFi().Lignes.clear();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Ligne(int M, int J, const char* Cpt, double Deb, double Cre) {
    static int32_t code = 5000;
    ++code;
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"BQ\", 2024, %d, \"\")", code, M));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                  "(%d, %d, 0, %d, \"%s\", \"Ligne %s\", %s, %s)",
                  code, code, J, Cpt, Cpt, KELValSQL::Double(Deb), KELValSQL::Double(Cre)));
  }
  static std::vector<std::string> Stock() {
    return LignesRequete("SELECT FRAISFI_TYP, CPT_CODE, FRAISFI_LIB, FRAISFI_DATE, FRAISFI_DEB, FRAISFI_CRE, FRAISFI_REC_MENS FROM FRAISFI "
                         "ORDER BY FRAISFI_TYP, CPT_CODE, FRAISFI_LIB",
                         "DB_D_REVISION");
  }
  // Types a manual row's cells.
  static void Saisir(TFormAsFraisFinancierSaisie& D, const char* Date, const char* Lib, const char* Deb, const char* Cre) {
    const int r = D.GrilleDetail->currentRow();
    const char* textes[] = {Date, Lib, Deb, Cre};
    for (int c = 0; c < 4; ++c) D.GrilleDetail->item(r, c)->setText(QString::fromUtf8(textes[c]));
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(FenetresFraisFi, DetailDeLExploitant) {
  ASSERT_TRUE(Ouvert());
  TFormAsFraisFinancier f;
  f.Preparer();
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Réintégrations des Frais Financiers au 31/12/2024");
  EXPECT_EQ(f.LabelMonnaieFrais->text().toStdString(), "300,00");
  const std::string moyenneAvant = f.LabelMonnaieExpl->text().toStdString();
  bool vue = false;
  test::QuandModalDe<TFormAsFraisFinancierSaisie>([&](TFormAsFraisFinancierSaisie& d) {
    vue = true;
    EXPECT_EQ(d.windowTitle().toStdString(), "Réintégrations des Frais Financiers (comptes de l'exploitant)");
    EXPECT_EQ(d.LabelMethode->text().toStdString(), "Mouvements détaillés extraits de la comptabilité");
    EXPECT_TRUE(d.EditADeduire->isVisibleTo(&d));
    ASSERT_EQ(d.GrilleComptes->rowCount(), 2);
    EXPECT_EQ(d.GrilleComptes->item(0, 2)->text().toStdString(), "1 000,00");
    ASSERT_EQ(d.GrilleDetail->rowCount(), 1);
    EXPECT_FALSE(d.BtnSupprimer->isEnabled());  // a row from the accounting
    // The space bar leaves the row out: no check mark, balance 0.
    QTest::keyClick(d.GrilleDetail, Qt::Key_Space);
    EXPECT_TRUE(d.GrilleDetail->item(0, 4)->text().isEmpty());
    EXPECT_EQ(d.GrilleComptes->item(0, 2)->text().toStdString(), "0,00");
    // The other account: "&Désélect.Tous", then a manual row, counted.
    d.GrilleComptes->setCurrentCell(1, 0);
    EXPECT_EQ(d.CompteChoisi(), "108100");
    d.BtnDeselectTous->click();
    d.BtnAjouter->click();
    ASSERT_EQ(d.GrilleDetail->rowCount(), 2);
    EXPECT_TRUE(d.BtnSupprimer->isEnabled());
    Saisir(d, "15/08/2024", "Apport", "40,00", "");
    QTest::keyClick(d.GrilleDetail, Qt::Key_Return);
    EXPECT_EQ(d.LabelSoldeComptes->text().toStdString(), "40,00");
    d.BtnFermer->click();
  });
  f.BtnDetailExpl->click();
  ASSERT_TRUE(vue);
  EXPECT_NE(f.LabelMonnaieExpl->text().toStdString(), moyenneAvant);
  const std::vector<std::string> stock = Stock();
  ASSERT_EQ(stock.size(), 3u);
  EXPECT_EQ(stock[0].substr(0, 22), "E|108000|Ligne 108000|");
  EXPECT_EQ(stock[1].substr(0, 16), "E|108100|Apport|");
  EXPECT_EQ(stock[2].substr(0, 22), "E|108100|Ligne 108100|");
  // The next preparation finds both exclusions and the manual row again.
  f.Preparer();
  int exclues = 0, manuelles = 0;
  for (const TLigneFraisFi& l : f.Calcul.Lignes) {
    if (l.Typ != 'E') continue;
    exclues += l.Sel == "S";
    manuelles += !l.DeLaCompta();
  }
  EXPECT_EQ(exclues, 2);
  EXPECT_EQ(manuelles, 1);
}

// The owner's deduction is stored when the user types a figure other than the one shown; leaving the field
// untouched, or with the figure shown typed back, stores nothing.
TEST_P(FenetresFraisFi, DeductionTapeeSeulement) {
  ASSERT_TRUE(Ouvert());
  TCalculFraisFinanciers c;
  c.Preparer();
  TFormAsFraisFinancierSaisie d(nullptr, c);
  ASSERT_TRUE(d.Preparer('E', 0, c.NPC));
  d.show();
  const auto deductions = [] { return LignesRequete("SELECT FRAISFI_DEB FROM FRAISFI WHERE FRAISFI_TYP = 'A'", "DB_D_REVISION"); };
  emit d.EditADeduire->editingFinished();
  EXPECT_TRUE(deductions().empty());
  d.EditADeduire->selectAll();
  QTest::keyClicks(d.EditADeduire, "0");
  emit d.EditADeduire->editingFinished();
  EXPECT_TRUE(deductions().empty());
  d.EditADeduire->selectAll();
  QTest::keyClicks(d.EditADeduire, "12,5");
  emit d.EditADeduire->editingFinished();
  EXPECT_EQ(deductions(), std::vector<std::string>{"12,5"});
}

// The checks of a manual row: refused, the window stays open; under the monthly method a debit with a credit is
// accepted and the row goes to the end of its month.
TEST_P(FenetresFraisFi, LigneManuelle) {
  ASSERT_TRUE(Ouvert());
  TCalculFraisFinanciers calcul;
  calcul.Preparer();
  {
    TFormAsFraisFinancierSaisie d(nullptr, calcul);
    ASSERT_TRUE(d.Preparer('E', 0, false));
    d.show();
    d.BtnAjouter->click();
    for (const auto& [date, deb, cre, message] :
         {std::tuple{"31/12/2023", "10", "", "Date inférieur à la période début !"}, {"01/01/2025", "10", "", "Date supérieur à la période fin !"},
          {"01/05/2024", "10", "5", "Montant débit ou crédit à renseigner !"}, {"01/05/2024", "", "", "Montant non renseigné !"},
          {"31/02/2024", "10", "", "Saisie de date non valide !"}}) {
      Saisir(d, date, "Manuelle", deb, cre);
      d.BtnFermer->click();
      EXPECT_EQ(Reponses->Messages.back(), message);
      EXPECT_TRUE(d.isVisible()) << message;
    }
    EXPECT_TRUE(Stock().empty());
    d.BtnSupprimer->click();
    // A row appended and left untouched is given up: the window closes on it.
    d.BtnAjouter->click();
    EXPECT_EQ(d.GrilleDetail->rowCount(), 2);
    d.BtnFermer->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.GrilleDetail->rowCount(), 1);
  }
  {
    TFormAsFraisFinancierSaisie d(nullptr, calcul);
    ASSERT_TRUE(d.Preparer('E', 1, false));
    d.show();
    EXPECT_EQ(d.LabelMethode->text().toStdString(), "Mouvements mensuels extraits de la comptabilité");
    d.BtnAjouter->click();
    Saisir(d, "12/03/2024", "Mensuelle", "10", "5");
    d.BtnFermer->click();
    EXPECT_FALSE(d.isVisible());
  }
  const std::vector<std::string> stock = Stock();
  ASSERT_EQ(stock.size(), 1u);
  EXPECT_NE(stock[0].find("31/03/2024"), std::string::npos) << stock[0];
  // No account for the roots: a warning and no window.
  KELBdd::ExecuterSQL("DB_C_REVISION", "UPDATE FRAISFI_PARAM SET FRAISFI_EMPR_RAC = \"999\"");
  TFormAsFraisFinancierSaisie d(nullptr, calcul);
  EXPECT_FALSE(d.Preparer('P', 0, false));
  EXPECT_EQ(Reponses->Messages.back(), "Aucun compte pour ce detail !");
}

TEST_P(FenetresFraisFi, Parametres) {
  ASSERT_TRUE(Ouvert());
  Rev(Format("INSERT INTO FRAISFI (FRAISFI_TYP, FRAISFI_DATE, CPT_CODE, FRAISFI_LIB, FRAISFI_DEB, FRAISFI_CRE, LE_CODE, FRAISFI_REC_MENS) "
             "VALUES (\"B\", %s, \"519000\", \"Manuelle\", 5, 0, 0, 0)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 1))));
  TFormAsFraisFinancier f;
  f.Preparer();
  f.show();
  // "&Rétablir les comptes par défaut", then "&Annuler": nothing written.
  bool vue = false;
  test::QuandModalDe<TFormAsFraisFinancierParam>([&](TFormAsFraisFinancierParam& p) {
    vue = true;
    EXPECT_EQ(p.RacinesCabinet[0]->text().toStdString(), "108");
    EXPECT_EQ(p.Racines[0]->toPlainText().toStdString(), "108");
    EXPECT_EQ(p.Methodes[0]->checkedId(), 0);
    p.Racines[0]->setPlainText("455");
    Reponses->Reponses.push_back(mrYes);
    p.BtnRetablir->click();
    EXPECT_EQ(Reponses->Messages.back(), "Etes vous sûr de vouloir rétablir les comptes par défaut ?");
    EXPECT_EQ(p.Racines[0]->toPlainText().toStdString(), "108");
    p.BtnAnnuler->click();
  });
  f.BtnParametres->click();
  ASSERT_TRUE(vue);
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_REVISION", "FRAISFI_PARAM"), 0);
  // Two roots for E and its monthly method: its store goes (the deduction stays), the banks keep theirs.
  Rev(Format("INSERT INTO FRAISFI (FRAISFI_TYP, FRAISFI_DATE, CPT_CODE, FRAISFI_LIB, FRAISFI_DEB, FRAISFI_CRE, LE_CODE, FRAISFI_REC_MENS) "
             "VALUES (\"E\", %s, \"108000\", \"Manuelle\", 5, 0, 0, 0)",
             KELValSQLJet::Instance().LaDate(EncodeDate(2024, 6, 1))));
  EnregistrerDeductionFraisFi(Currency::DepuisDouble(12));
  vue = false;
  test::QuandModalDe<TFormAsFraisFinancierParam>([&](TFormAsFraisFinancierParam& p) {
    vue = true;
    p.Racines[0]->setPlainText("108\n455");
    p.Methodes[0]->button(1)->setChecked(true);
    p.BtnOK->click();
  });
  f.BtnParametres->click();
  ASSERT_TRUE(vue);
  EXPECT_EQ(LignesRequete("SELECT FRAISFI_EXPL_RAC, FRAISFI_EXPL_TYP, FRAISFI_BANQ_RAC, FRAISFI_BANQ_TYP FROM FRAISFI_PARAM", "DB_D_REVISION"),
            std::vector<std::string>{"108\r\n455|1||-1"});
  std::vector<std::string> typs;
  for (const std::string& l : Stock()) typs.push_back(l.substr(0, 1));
  EXPECT_EQ(typs, (std::vector<std::string>{"A", "B"}));
  // The preparation ran again with the new method: the owner's rows are monthly records.
  bool mensuel = false;
  for (const TLigneFraisFi& l : f.Calcul.Lignes) mensuel = mensuel || (l.Typ == 'E' && l.RecMens == 1);
  EXPECT_TRUE(mensuel);
}

KEL_INSTANCIER_MAGASINS(FenetresFraisFi);

}  // namespace
}  // namespace kel
