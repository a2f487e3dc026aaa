// The revision features' stored values, the cases whose SQL is that of the files (run in the program on the
// Jet files and SQLite): integers and amounts not set, the write through the dossier's table the caller holds,
// account codes at the dossier's length, and the extra-accounting values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "accounting/tests/ValeursRevisionTest.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

using namespace kel;

namespace {

// Builds expected amounts as Currency, so that -12.3456 is compared exactly with what was stored
// and read back.
Currency C(double Valeur) { return Currency::DepuisDouble(Valeur); }

TEST_P(ValeursRevision, EntierEtMontantNonRenseignes) {
  Cabinet("INSERT INTO CET_PARAM (NB_PAGE_1447C3, CET_FRAIS_GESTION) VALUES (3, 0)");
  Dossier("INSERT INTO CET_PARAM (NB_PAGE_1447C3, CET_FRAIS_GESTION) VALUES (5, 2.5)");
  // Both levels have a value and the dossier's own wins over the firm's.
  EXPECT_EQ(LireValeurDossierEntier("CET_PARAM", "NB_PAGE_1447C3"), 5);
  EXPECT_EQ(LireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION"), C(2.5));

  // Writing the firm's own value stores a "not set" marker in place of a copy: -1 for the integer,
  // an empty column for the amount. The dossier then goes on following the firm.
  EcrireValeurDossierEntier("CET_PARAM", "NB_PAGE_1447C3", 3);
  EcrireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION", C(0));
  EXPECT_EQ(LignesDossier("SELECT NB_PAGE_1447C3, CET_FRAIS_GESTION FROM CET_PARAM"), std::vector<std::string>{"-1|"});
  Cabinet("UPDATE CET_PARAM SET NB_PAGE_1447C3 = 4, CET_FRAIS_GESTION = 1.25");
  // The firm's change shows through at once, which a stored copy of 3 and 0 would have prevented.
  EXPECT_EQ(LireValeurDossierEntier("CET_PARAM", "NB_PAGE_1447C3"), 4);
  EXPECT_EQ(LireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION"), C(1.25));

  EcrireValeurDossierEntier("CET_PARAM", "NB_PAGE_1447C3", 7);
  EcrireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION", C(-12.3456));
  EXPECT_EQ(LireValeurDossierEntier("CET_PARAM", "NB_PAGE_1447C3"), 7);
  EXPECT_EQ(LireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION"), C(-12.3456));
  // The not-set amount can also be written explicitly. It empties the column even though the
  // firm's value, 1.25, is different.
  EcrireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION", MontantNonRenseigne);
  EXPECT_EQ(LignesDossier("SELECT CET_FRAIS_GESTION FROM CET_PARAM"), std::vector<std::string>{""});

  // Nothing anywhere: the firm's empty answer.
  Cabinet("DELETE FROM CET_PARAM");
  EXPECT_EQ(LireValeurDossierMontant("CET_PARAM", "CET_FRAIS_GESTION"), C(0));
  // The dossier row still holds 7, but this reads the firm's level only, so the answer is 0.
  EXPECT_EQ(LireValeurCabinetEntier("CET_PARAM", "NB_PAGE_1447C3"), 0);
}

TEST_P(ValeursRevision, EcritureParLaTableDuDossierQueDetientLAppelant) {
  Cabinet("INSERT INTO PARAM_TVA (TP_CPT_A_PAYER) VALUES ('44551')");
  // The same table object is handed to every read and write below, so the row is created, changed
  // and read back through the caller's own table.
  TKELTable& dossier = *DataModuleBDDGuideRev().TableD_PARAM_TVA();
  // The next write tests the case without a row, so the test stops here if one already exists.
  ASSERT_TRUE(dossier.IsEmpty());
  // Equal to the firm's on an empty table: still no row.
  EcrireValeurDossierTexte("PARAM_TVA", "TP_CPT_A_PAYER", "44551", {}, &dossier);
  EXPECT_TRUE(LignesDossier("SELECT TP_CPT_A_PAYER FROM PARAM_TVA").empty());
  // A value different from the firm's creates the row.
  EcrireValeurDossierTexte("PARAM_TVA", "TP_CPT_A_PAYER", "44558", {}, &dossier);
  EXPECT_EQ(LignesDossier("SELECT TP_CPT_A_PAYER FROM PARAM_TVA"), std::vector<std::string>{"44558"});
  EXPECT_EQ(LireValeurDossierTexte("PARAM_TVA", "TP_CPT_A_PAYER", &dossier), "44558");
  // Now that a row exists, going back to the firm's value empties the column and keeps the row,
  // and the read falls back to 44551.
  EcrireValeurDossierTexte("PARAM_TVA", "TP_CPT_A_PAYER", "44551", {}, &dossier);
  EXPECT_EQ(LignesDossier("SELECT TP_CPT_A_PAYER FROM PARAM_TVA"), std::vector<std::string>{""});
  EXPECT_EQ(LireValeurDossierTexte("PARAM_TVA", "TP_CPT_A_PAYER", &dossier), "44551");
}

TEST_P(ValeursRevision, ComptesALaLongueurDuDossier) {
  Parametre("PAR_LONG_CPT", 8);
  EXPECT_EQ(LireValeurDossierCompte("PROVCP_CPT", "PROVCP_CF_2"), "");  // set nowhere: no account of zeros
  Cabinet("INSERT INTO PROVCP_CPT (PROVCP_CF_2) VALUES ('4282')");
  // The stored account is completed with zeros to the dossier's length when read: 4282 becomes
  // 42820000 at length 8.
  EXPECT_EQ(LireValeurDossierCompte("PROVCP_CPT", "PROVCP_CF_2"), "42820000");
  // The comparison with the firm's value ignores the completing zeros, so 42820000 equals 4282 and
  // no row is created.
  EcrireValeurDossierCompte("PROVCP_CPT", "PROVCP_CF_2", "42820000");
  EXPECT_TRUE(LignesDossier("SELECT PROVCP_CF_2 FROM PROVCP_CPT").empty());
  // The account is stored without its trailing zeros, as 4286, and the read completes it again.
  EcrireValeurDossierCompte("PROVCP_CPT", "PROVCP_CF_2", "42860000");
  EXPECT_EQ(LignesDossier("SELECT PROVCP_CF_2 FROM PROVCP_CPT"), std::vector<std::string>{"4286"});
  EXPECT_EQ(LireValeurDossierCompte("PROVCP_CPT", "PROVCP_CF_2"), "42860000");
  // The firm's account with trailing zeros shorter than the dossier's length: the same account, the marker.
  Cabinet("UPDATE PROVCP_CPT SET PROVCP_CF_2 = '428600'");
  EcrireValeurDossierCompte("PROVCP_CPT", "PROVCP_CF_2", "42860000");
  EXPECT_EQ(LignesDossier("SELECT PROVCP_CF_2 FROM PROVCP_CPT"), std::vector<std::string>{""});
  Cabinet("UPDATE PROVCP_CPT SET PROVCP_CF_2 = '4287'");
  // The dossier holds only the marker, so it takes the firm's new account.
  EXPECT_EQ(LireValeurDossierCompte("PROVCP_CPT", "PROVCP_CF_2"), "42870000");
}

TEST_P(ValeursRevision, ValeursExtraComptables) {
  // V1 is SQL text placed as it stands in the statement, which lets a row be given NULL as well as
  // a number.
  const auto ligne = [](int Mois, const char* V1) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V1) VALUES ('CA', %d, %s)",
                                              Mois, V1));
  };
  ligne(0, "10");
  ligne(3, "42.5");
  ligne(4, "NULL");
  // The rows were inserted by SQL and not through the table object, so it is refreshed before the
  // values are read.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  // Changes the revision date through the parameter table, since a read with month -1 depends on
  // it.
  const auto revision = [](TDateTime Date) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    t.Post();
  };
  revision(EncodeDate(2024, 3, 31));
  // Month -1 stands for the month of the revision date: 31 March gives month 3, hence 42.5. An
  // explicit month, as in the next call, ignores that date.
  EXPECT_EQ(LireValeurExtraComptable("CA", 1, -1), C(42.5));
  EXPECT_EQ(LireValeurExtraComptable("CA", 1, 0), C(10));
  EXPECT_EQ(LireValeurExtraComptable("CA", 1, 4), MontantNonRenseigne);  // empty value
  EXPECT_EQ(LireValeurExtraComptable("CA", 1, 5), MontantNonRenseigne);  // no row
  // The month 3 row exists, but its second value was never filled.
  EXPECT_EQ(LireValeurExtraComptable("CA", 2, 3), MontantNonRenseigne);
  revision(FinExercice());
  // A revision date at the end of the financial year selects month 0, and not the number of the
  // closing month.
  EXPECT_EQ(LireValeurExtraComptable("CA", 1, -1), C(10));
  // An empty code is an error and not a value that is not set, so the call must throw. Reaching
  // the line after it fails the test.
  try {
    LireValeurExtraComptable("", 1, 0);
    ADD_FAILURE() << "code vide accepté";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Code extra-comptable non renseigné !");
  }
}

}  // namespace
