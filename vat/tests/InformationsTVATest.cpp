// The rate and accounts of a VAT code at a date, the intra-community flag and the usage counters of the
// alternative base accounts, on a real dossier.
#include <gtest/gtest.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "vat/InformationsTVA.h"
#include "vat/common/OutilsTVA.h"

using namespace kel;

namespace {

class InformationsTVA : public TDossierOuvertTest {
protected:
  InformationsTVA() {
    Sql("DELETE FROM TVA");
    // Code N: 19.6 % until 31/12/2013, then 20 % without end.
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE, TVA_DATE_VALIDITE) "
        "VALUES (\"N\", 19.6, \"445660\", \"445710\", DATESERIAL(2013, 12, 31))");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"N\", 20, \"445661\", \"445711\")");
  }
};

TEST_F(InformationsTVA, IntracommunautaireEtCompteurs) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_INTRA_COMM) VALUES (\"FINTRA\", TRUE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_INTRA_COMM) VALUES (\"FLOCAL\", FALSE)");
  EXPECT_TRUE(EstCompteIntraCommunautaire("FINTRA"));
  EXPECT_FALSE(EstCompteIntraCommunautaire("FLOCAL"));
  EXPECT_FALSE(EstCompteIntraCommunautaire("FABSENT"));

  Sql("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"FLOCAL\", \"606\", 1, 1)");
  Sql("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"FLOCAL\", \"607\", 0, 2)");
  Sql("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"FLOCAL\", \"622\", 3, 3)");
  TGestionCompteurHTJet c;
  EXPECT_FALSE(c.Actif());
  c.Charger("FLOCAL");
  ASSERT_TRUE(c.Actif());
  std::string ordre;
  for (c.First(); !c.Eof(); c.AllerAuSuivant()) ordre += c.AchCptCode() + " ";
  EXPECT_EQ(ordre, "622 606 ");  // most used first, unused skipped
  c.Incrementer("607");
  c.Incrementer("607");
  c.Incrementer("611");
  c.Enregistrer();
  TGestionCompteurHTJet relu;
  relu.Charger("FLOCAL");
  ordre.clear();
  for (relu.First(); !relu.Eof(); relu.AllerAuSuivant()) ordre += relu.AchCptCode() + " ";
  EXPECT_EQ(ordre, "622 607 606 611 ");
}

}  // namespace
