// The swap of the debit and credit of a stored entry on a real dossier: every line, its due dates, its analytic
// sides and both VAT-on-receipts and payments tables follow, and the balance with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/engine/tests/DossierGenerateurTest.h"
#include "entries/forms/SaisieEcr.h"

namespace kel {
namespace {

// Posts one purchase, attaches due date, analytic and VAT rows to its lines, swaps the entry, then
// reads each table back. The class adds nothing to its base but a suite name.
class TInversion : public TDossierGenerateur {};

TEST_F(TInversion, LignesEcheancesAnalytiqueEtTVASurEncaissements) {
  std::unique_ptr<TGenererEcriture> g = Generateur();
  const int32_t ecr = Achat(*g, 2024, 3, 12);
  // Finds a line's code by its account; at(0) throws if the entry has no such line.
  const auto code = [ecr](const std::string& Compte) {
    return Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"%s\"", ecr, Compte))
        .at(0);
  };
  const std::string charge = code("607000"), fournisseur = code("F001");
  // Rows left by the posting would add to the single rows expected below.
  Sql("DELETE FROM ECHEANCE");
  Sql("DELETE FROM ANALYTIQUE");
  // 500 differs from the line's 120, so the -500 read later comes from the stored amount, not from
  // the line.
  Sql("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (" + fournisseur + ", DATESERIAL(2024, 4, 30), 500)");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB, ANA_CRE, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV) "
      "VALUES (" + charge + ", \"A\", 100, 0, 100, 0, 100, 0)");
  // These tables hold one amount without sides, so the swap shows as a change of sign: 20 becomes
  // -20.
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LE_CODE, LTE_CODE, LTE_MT) VALUES (" + fournisseur + ", 1, 20)");
  Sql("INSERT INTO LIGNE_TVA_DECAISSEMENT (LE_CODE, LTD_CODE, LTD_MT) VALUES (" + fournisseur + ", 1, 5)");

  InverserDCEcriture(ecr);

  // The swapped entry still balances: credits 20 + 100 against a debit of 120.
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY "
                          "CPT_CODE",
                          ecr)),
            (std::vector<std::string>{"445660|0|20", "607000|0|100", "F001|120|0"}));
  EXPECT_EQ(Lignes("SELECT ECH_MONTANT FROM ECHEANCE WHERE LE_CODE = " + fournisseur), std::vector<std::string>{"-500"});
  // Analytic amounts change columns and keep their sign.
  EXPECT_EQ(Lignes("SELECT ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV FROM ANALYTIQUE WHERE LE_CODE = " + charge),
            std::vector<std::string>{"0|100|0|100"});
  EXPECT_EQ(Lignes("SELECT LTE_MT FROM LIGNE_TVA_ENCAISSEMENT"), std::vector<std::string>{"-20"});
  EXPECT_EQ(Lignes("SELECT LTD_MT FROM LIGNE_TVA_DECAISSEMENT"), std::vector<std::string>{"-5"});
  // The balance is debit minus credit, so a credit of 100 reads -100.
  EXPECT_EQ(Solde("607000"), Euros(-100));
  EXPECT_EQ(Solde("F001"), Euros(120));

  // A negative code does nothing.
  InverserDCEcriture(-1);
  // Another swap would have brought this back to 100.
  EXPECT_EQ(Solde("607000"), Euros(-100));
}

}  // namespace
}  // namespace kel
