// The dividend distribution's rules on a real dossier: the distribution of a decision date found (its amount
// replaced) or created (with the shares of SNBACTIONS), the total attributed without the lines forced to zero, and
// the checks of the payment and decision dates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/partners/DistribDividendeDetail.h"

namespace kel {
namespace {

// Exercises the dividend distribution functions against the real tables of an open dossier. The
// tests seed rows with direct SQL, call the functions, then read DIVIDENDE back as text through
// Lignes or check the returned values. SetUp empties the tables involved, so the codes expected by
// the tests start from 1. Inside a test the statements build on one another: a distribution
// created by one call is found by the next, and the payment date inserted for the total also feeds
// the date checks.
class Distribution : public TDossierOuvertMagasinTest {
 protected:
  Distribution() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // A return here ends SetUp alone; the ASSERT_TRUE(Ouvert()) that opens each test body then
    // reports the failure.
    if (!Ouvert()) return;
    // Lines go before the distributions they refer to through DIV_CODE.
    for (const char* t : {"LIGNE_DIVIDENDE", "DIVIDENDE", "EXTRA_COMPTABLE"}) KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("DELETE FROM ") + t);
    // The DELETE goes past the table object, so the object is refreshed to stop it answering from
    // rows read earlier.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  }
  static std::vector<std::string> Lignes(const std::string& R) { return LignesRequete(R, "DB_D_COMPTA"); }
};

TEST_P(Distribution, DeLaDecision) {
  ASSERT_TRUE(Ouvert());
  const TDateTime decision = EncodeDate(2025, 4, 30);
  EXPECT_EQ(CodeDistributionDividende(decision, Currency::DepuisEntier(400)), 1);
  // Nothing follows the last bar: without a SNBACTIONS row the new distribution gets no share
  // count.
  EXPECT_EQ(Lignes("SELECT DIV_CODE, DIV_MONTANT, DIV_NBPART FROM DIVIDENDE"), (std::vector<std::string>{"1|400|"}));
  // Found again by its decision date: the amount replaced, no second distribution.
  EXPECT_EQ(CodeDistributionDividende(decision, Currency::DepuisEntier(350)), 1);
  EXPECT_EQ(Lignes("SELECT DIV_CODE, DIV_MONTANT FROM DIVIDENDE"), (std::vector<std::string>{"1|350"}));
  // Another date: the next code, with the shares of SNBACTIONS.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_V0) VALUES ('SNBACTIONS', 0, 100)");
  // The count of 100 was inserted by SQL, so the refresh must come before the call that reads it.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  EXPECT_EQ(CodeDistributionDividende(EncodeDate(2025, 6, 30), Currency::DepuisEntier(90)), 2);
  EXPECT_EQ(Lignes("SELECT DIV_CODE, DIV_MONTANT, DIV_NBPART FROM DIVIDENDE WHERE DIV_CODE = 2"), (std::vector<std::string>{"2|90|100"}));
}

TEST_P(Distribution, TotalAttribue) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      "INSERT INTO DIVIDENDE (DIV_CODE, DIV_MONTANT, DIV_NBPART, DIV_PAIEMENT) VALUES (1, 1000, 300, " +
                          KELValSQLJet::Instance().LaDate(EncodeDate(2025, 5, 15)) + ")");
  EXPECT_EQ(TotalAttribueDistribution(1), Currency()) << "no line";
  // LD_MT_SAISI at 0 means no amount was entered, so the line's amount is computed from its
  // shares.
  const auto ligne = [](int Ld, double Parts, double Saisi, bool Zero) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO LIGNE_DIVIDENDE (LD_CODE, DIV_CODE, ASS_CODE, USU_CODE, LD_NBPART, LD_MT_SAISI, "
                                              "LD_MT_ZERO) VALUES (%d, 1, 1, 0, %s, %s, %s)",
                                              Ld, KELValSQL::Double(Parts), KELValSQL::Double(Saisi), Zero ? "TRUE" : "FALSE"));
  };
  ligne(1, 100, 0, false);   // 333.33 computed
  ligne(2, 100, 250, false); // entered
  ligne(3, 100, 0, true);    // forced to zero: out of the total
  // 1000 * 100 / 300 gives 333.33 once rounded to cents, plus the 250 entered. Counting the line
  // forced to zero would add another 333.33.
  EXPECT_EQ(TotalAttribueDistribution(1), Currency::DepuisDouble(583.33));

  const std::vector<std::string> dates = DatesPaiementDistributions();
  EXPECT_EQ(dates, (std::vector<std::string>{"15/05/2025"}));
  // The second argument is the distribution's own current date; 15/05 differs from it and is
  // already in the list, hence the refusal.
  EXPECT_EQ(ControlerDatePaiementDistribution("15/05/2025", "30/06/2025", dates),
            "Il existe déjà une distribution de dividendes avec cette date de paiement !");
  EXPECT_EQ(ControlerDatePaiementDistribution("15/05/2025", "15/05/2025", dates), "") << "its own date unchanged";
  // Spaces count as an empty date.
  EXPECT_EQ(ControlerDatePaiementDistribution("  ", "15/05/2025", dates), "La date de paiement doit être renseignée !");
  std::string message;
  // With no payment date yet, the decision date is proposed.
  EXPECT_EQ(DatePaiementApresDecision("30/04/2025", "", dates, message), "30/04/2025");
  EXPECT_EQ(DatePaiementApresDecision("15/05/2025", "", dates, message), "") << "another distribution is paid that day";
  // A payment date already entered is kept.
  EXPECT_EQ(DatePaiementApresDecision("30/04/2025", "01/06/2025", dates, message), "01/06/2025");
  EXPECT_EQ(message, "");
  // The returned date is ignored here; the message is what this call is for.
  DatePaiementApresDecision("", "", dates, message);
  EXPECT_EQ(message, "La date de décision doit être renseignée !");
}

KEL_INSTANCIER_MAGASINS(Distribution);

}  // namespace
}  // namespace kel
