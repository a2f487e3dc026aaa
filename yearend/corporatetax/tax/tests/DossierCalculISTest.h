// An open dossier (exercise 2024 in euros, accounts of 8 characters, revision journal "OD", revision date
// 31/12/2024 unless a case moves it) with its revision base emptied of CALCUL_IMPOT and IS_BDX rows, the firm's
// rates of 2024 in the firm's row, for the corporate-tax computation, its entry and its statement.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

// Builds the state the corporate-tax cases start from: the base fixture opens the dossier, then
// SetUp clears and fills the tables and ends with the parameters. The static helpers let a case
// change that state and read it back. The SQL ones differ by database: Sql writes to the dossier's
// accounts, Rev to its revision base and Cab to the firm's.
class TDossierCalculISTest : public TDossierOuvertMagasinTest {
protected:
  using V = std::vector<std::string>;
  TDossierCalculISTest() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Returning here does not stop the test body, so the cases begin with ASSERT_TRUE(Ouvert()).
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* t : {"CALCUL_IMPOT", "IS_BDX"}) Rev(std::string("DELETE FROM ") + t);
    Cab("DELETE FROM CALCUL_IMPOT");
    Cab("INSERT INTO CALCUL_IMPOT (CALC_TX_CONTRIB, CALC_TX_REDUIT, CALC_TX_NORMAL, CALC_TX_NORMAL_2019, CALC_TX_NORMAL_2020, "
        "CALC_TX_NORMAL_2021, CALC_TX_NORMAL_2022, CALC_TAUX_AMP_2021, CPT_IS, CPT_SUPP_IS, CPT_IMP_BEN, CPT_CONTRIB_EXCEP_TM) "
        "VALUES ('3,3', '15', '33,3333', '31', '28', '26,5', '25', 27.5, '695', '696', '444', '699')");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    // The firm's short accounts padded to 8 characters, 695 giving 69500000; 69510000 is for a
    // dossier that sets its own 6951.
    for (const char* c : {"69500000", "69600000", "44400000", "69900000", "69510000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    // The rows above went in by direct SQL, so the data module's tables are refreshed to show
    // them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Parametres(EncodeDate(2024, 12, 31), "OD");
  }
  // The dialogue is set through a static call and would otherwise outlive the case.
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }

  static std::string L(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }
  static void Sql(const std::string& R) { KELBdd::ExecuterSQL("DB_D_COMPTA", R); }
  static void Rev(const std::string& R) { KELBdd::ExecuterSQL("DB_D_REVISION", R); }
  // The dossier's tax office code.
  static void CentreImpots(const std::string& Code) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_ID_CDI").SetAsString(Code);
    t.Post();
  }
  static void Cab(const std::string& R) { KELBdd::ExecuterSQL("DB_C_REVISION", R); }
  // Gives one string per row, its fields joined by "|", as in "69510000|25000|0|Impôt société";
  // rows of IS_BDX need the alias DB_D_REVISION.
  static V Lignes(const std::string& R, const std::string& Alias = "DB_D_COMPTA") { return LignesRequete(R, Alias); }
  // A date of 0 or an empty journal counts as not set, and the entry is then refused.
  static void Parametres(TDateTime Revision, const std::string& Journal) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(Revision);
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString(Journal);
    t.Post();
  }
  // A key and its number (an SQL literal).
  static void Cle(const std::string& Code, const std::string& Valeur) {
    // Valeur goes into the SQL unquoted, so its decimals take a point.
    Rev(Format("INSERT INTO IS_BDX (IB_CODE, IB_VALEUR) VALUES (%s, %s)", L(Code), Valeur));
  }
  static Currency E(int64_t Euros) { return Currency::DepuisEntier(Euros); }
  static Currency M(double V) { return Currency::DepuisDouble(V); }

  std::shared_ptr<test::TDialogueReponses> Messages;
};

}  // namespace kel
