// The due-date schedules and the comparative balance made by class name, as the editions list prints them: the
// customers' or the suppliers' schedule of the current exercise, with pages only for the category that has due
// dates, and the balance of the last five exercises.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "accounting/ledgers/qt/IQRBalanceComparative.h"
#include "accounting/ledgers/qt/IQREcheancier.h"
#include "data/KELBdd.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

// Checks page counts and titles of the editions made by class name, on one customer sale of 120
// with a single due date. The fixture builds that sale from emptied tables and registers the
// schedule editions, so a test only has to create one, prepare it, execute it and read the result.
// The dates are counted from the start of the exercise, which keeps the sale inside it whatever
// the year.
class EditionsEcheancier : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"COMPTE", "ECRITURE", "LIGNE_ECRITURE", "JOURNAL", "ECHEANCE", "TIERS"}) Sql(std::string("DELETE FROM ") + t);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"VT\", \"Ventes\", 2, \"V\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"CDUPONT\", \"Dupont\", \"C\", FALSE)");
    int a = 0, m = 0, j = 0;
    // The date is split between two tables: year and month go to the entry, the day to its line.
    // An exercise starting on 1 January 2024 gives 21 January, so 2024 and 1 below, then 21.
    DecodeDate(DebutExercice() + 20, a, m, j);
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"VT\", %d, %d, \"E\")", a, m));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) VALUES "
               "(1, 1, 1, %d, \"CDUPONT\", 120, 0, \"Vente\")",
               j));
    // Due 20 days after the sale and for its whole amount; with the same start, on 10 February.
    Sql("INSERT INTO ECHEANCE (ECH_CODE, LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (1, 1, " + KELValSQLJet::Instance().LaDate(DebutExercice() + 40) +
        ", 120)");
    EnregistrerEditionsEcheancier();
  }
  void TearDown() override {
    LibererCreerFiches();
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
};

KEL_INSTANCIER_MAGASINS(EditionsEcheancier);

TEST_P(EditionsEcheancier, ClientsEtFournisseursParNomDeClasse) {
  // Each pair is a class and its expected pages. The only account is in category C, so the
  // customer editions give one page and the supplier ones none. Naming std::pair once lets the
  // list's type be deduced, and the other braces follow it.
  for (const auto& [classe, pages] : {std::pair{"TIQREditionEcheancierClient", 1}, {"TIQREditionEcheancierFournisseur", 0},
                                          {"TIQREditionEcheancierColClient", 1}, {"TIQREditionEcheancierColFournisseur", 0}}) {
    auto e = CreerClasseIntegrationQR(classe);
    ASSERT_NE(e, nullptr) << classe;
    EXPECT_EQ(e->ClassName(), classe);
    e->Preparer();
    e->Executer();
    EXPECT_EQ(e->NbPagesEdition(), pages) << classe;
    EXPECT_EQ(e->TitreEdition(), "Edition de l'échéancier");
    e->Liberer();
  }
}

TEST_P(EditionsEcheancier, BalanceComparativeParNomDeClasse) {
  // SetUp doesn't empty this table, so the test does, to leave the customer's row alone in it.
  Sql("DELETE FROM BALANCE");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"CDUPONT\", \"C\", \"1\", 120, 0)");
  // SetUp registers only the schedules; this edition has to be registered before it can be created
  // by name.
  EnregistrerEditionBalanceComparative();
  auto e = CreerClasseIntegrationQR("TIQREditionBalanceComparative");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  // The customer's line of the exercise: one page.
  EXPECT_EQ(e->NbPagesEdition(), 1);
  EXPECT_EQ(e->TitreEdition(), "Edition de la balance comparative");
  e->Liberer();
}

}  // namespace
