// The list of doubtful customers at work on a real dossier: customers added once and only when active customer
// accounts with a balance row, the third party made for an account without one, the candidates, the removal,
// the figures after the customer form and the question on closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "yearend/doubtful/Creances.h"
#include "yearend/doubtful/ListeDouteux.h"

namespace kel {
namespace {

// Two statements in the first test spell this table name out in their SQL text, so a new name has
// to be changed there as well.
const char* const Liste = "TMP_LISTE_CREANCE";

// Five customers are set up, each differing from the plain case of customer 1 by what a test
// needs: inactive, supplier account, no balance row, or grouped with BAL_REV "O".
class ListeDouteux : public TDossierOuvertMagasinTest {
protected:
  ListeDouteux() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  // When the dossier did not open, nothing is inserted and the ASSERT_TRUE(Ouvert()) at the head
  // of each test reports it.
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    struct TCompte {
      int Tiers;
      const char *Compte, *Actif, *Rs;
      bool Balance;
    };
    for (const TCompte& c : std::vector<TCompte>{{1, "41100001", "O", "Alpha", true},
                                                 {2, "41100002", "N", "Inactif", true},
                                                 {3, "40100003", "O", "Fournisseur", true},
                                                 {4, "41100004", "O", "Sans balance", false},
                                                 {5, "41600005", "O", "Beta", true}}) {
      // Customer 5 alone gets the group "G1", which the candidates' group filter is tested with.
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT, CPT_REGROUP_EC) VALUES (\"%s\", \"%s\", FALSE, \"%s\", "
                    "\"%s\")",
                    c.Compte, c.Rs, c.Actif, c.Tiers == 5 ? "G1" : ""));
      Compta(Format("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (%d, \"%s\", \"%s\")", c.Tiers, c.Compte, c.Rs));
      if (c.Balance) Compta(Format("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"%s\", \"%s\")", c.Compte, c.Tiers == 5 ? "O" : "N"));
    }
    CreerListeTmpCreance(Liste);
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  // Rows are sorted by third party, so the expected lists do not depend on the order of the
  // additions.
  static std::vector<std::string> Lignes() {
    return LignesRequete(Format("SELECT TIER_CODE, CPT_CODE, TIER_RS, BAL_REV, CPT_REGROUP_EC FROM %s ORDER BY TIER_CODE", Liste), "DB_TEMP");
  }
  static std::vector<std::string> Creances() {
    return LignesRequete("SELECT TIER_CODE, CRE_TYPE_NM1 FROM CREANCE ORDER BY TIER_CODE", "DB_D_REVISION");
  }
  static std::vector<int32_t> Codes(const std::vector<TCandidatDouteux>& C) {
    std::vector<int32_t> r;
    for (const TCandidatDouteux& c : C) r.push_back(c.TierCode);
    return r;
  }
};

TEST_P(ListeDouteux, AjoutSuppressionEtCandidats) {
  ASSERT_TRUE(Ouvert());
  // Customers 2, 3 and 4 stay out of the candidates. Passing true also drops 5, whose balance row
  // has BAL_REV "O"; passing "G1" keeps 5 alone.
  EXPECT_EQ(Codes(CandidatsDouteux(Liste, false, "")), (std::vector<int32_t>{1, 5}));
  EXPECT_EQ(Codes(CandidatsDouteux(Liste, true, "")), (std::vector<int32_t>{1}));
  EXPECT_EQ(Codes(CandidatsDouteux(Liste, false, "G1")), (std::vector<int32_t>{5}));

  EXPECT_EQ(AjouterTiersDouteux(1, Liste), TAjoutDouteux::Ajoute);
  EXPECT_EQ(AjouterTiersDouteux(1, Liste), TAjoutDouteux::DejaListe);
  EXPECT_EQ(AjouterTiersDouteux(5, Liste), TAjoutDouteux::Ajoute);
  // Inactive account, supplier account and unknown third party are refused through the return
  // value, whereas a missing balance row is reported by an exception.
  for (int refuse : {2, 3, 99}) EXPECT_EQ(AjouterTiersDouteux(refuse, Liste), TAjoutDouteux::Refuse) << refuse;
  // No balance row: the message, nothing added, the list as it was.
  try {
    // ADD_FAILURE is reached only if the call returns without throwing.
    AjouterTiersDouteux(4, Liste);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Compte \"41100004\" non présent dans la balance !");
  }
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"1|41100001|Alpha|False|", "5|41600005|Beta|True|G1"}));
  // A receivable made by the addition starts with CRE_TYPE_NM1 at 2, the value that tells a new
  // row from a kept one further down.
  EXPECT_EQ(Creances(), (std::vector<std::string>{"1|2", "5|2"}));
  EXPECT_TRUE(CandidatsDouteux(Liste, false, "").empty());

  // A receivable already there is kept as it is.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CREANCE SET CRE_TYPE_NM1 = 0, CRE_PROV_OUV = 100, CRE_PROV_CLOT = 40, CRE_TYPE = 1 "
                                       "WHERE TIER_CODE = 5");
  // The removal at the end of the test must clear this row too, not just the list and CREANCE.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO LE_SUPPL (TIER_CODE, LES_CREANCE, LES_MTT_TTC) VALUES (5, \"Vrai\", 10)");
  // Only the list row goes, so adding customer 5 again meets its existing CREANCE row: "5|0" shows
  // it was kept, where a new one would give "5|2".
  KELBdd::ExecuterSQL("DB_TEMP", "DELETE FROM TMP_LISTE_CREANCE WHERE TIER_CODE = 5");
  EXPECT_EQ(AjouterTiersDouteux(5, Liste), TAjoutDouteux::Ajoute);
  EXPECT_EQ(Creances(), (std::vector<std::string>{"1|2", "5|0"}));
  MajFiguresListeDouteux(Liste);
  // The allowance is the closing provision less the opening one: 40 - 100 = -60 for customer 5,
  // and 0 for customer 1.
  EXPECT_EQ(LignesRequete("SELECT TIER_CODE, DOTATION, CREANCE_SAISIE, TYPE_CREANCE FROM TMP_LISTE_CREANCE ORDER BY TIER_CODE", "DB_TEMP"),
            (std::vector<std::string>{"1|0|False|0", "5|-60|True|1"}));

  // With customers listed and no entry booked, the second argument decides whether creating the
  // entry is proposed. Once the list is empty, even true asks nothing.
  EXPECT_EQ(QuestionFermetureListeDouteux(Liste, true), TQuestionFermeture::CreerEcriture);
  EXPECT_EQ(QuestionFermetureListeDouteux(Liste, false), TQuestionFermeture::Aucune);
  SupprimerTiersDouteux(5, Liste);
  SupprimerTiersDouteux(1, Liste);
  EXPECT_TRUE(Lignes().empty());
  EXPECT_TRUE(Creances().empty());
  EXPECT_TRUE(LignesRequete("SELECT LES_CODE FROM LE_SUPPL", "DB_D_REVISION").empty());
  EXPECT_EQ(QuestionFermetureListeDouteux(Liste, true), TQuestionFermeture::Aucune);
  // An entry with the reference "ORI_RCDO" while the list is empty is what brings up the question
  // of deleting it.
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"OD\", 2024, 12, \"ORI_RCDO\")");
  EXPECT_EQ(QuestionFermetureListeDouteux(Liste, false), TQuestionFermeture::SupprimerEcriture);
}

TEST_P(ListeDouteux, TiersDUnCompteClient) {
  ASSERT_TRUE(Ouvert());
  // Starting from true proves that the call itself sets the flag to false when it makes nothing.
  bool cree = true;
  EXPECT_EQ(TiersDuCompteClient("41100001", cree), 1);
  EXPECT_FALSE(cree);
  EXPECT_EQ(TiersDuCompteClient("41199999", cree), 0);
  EXPECT_FALSE(cree);
  // The label has outer spaces and is too long on purpose. The name expected below is its first 30
  // characters counted after trimming; cutting before trimming would give 28.
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ACT) VALUES (\"41100006\", \"  Société anonyme des établissements "
         "Durand  \", FALSE, \"O\")");
  const int32_t code = TiersDuCompteClient("41100006", cree);
  EXPECT_TRUE(cree);
  // Codes 1 to 5 are taken by the fixture, so the new third party must come after them.
  EXPECT_GT(code, 5);
  EXPECT_EQ(RaisonSocialeTiers(code), "Société anonyme des établissem");
  // The second call finds the third party made by the first: same code, and the flag back to
  // false.
  EXPECT_EQ(TiersDuCompteClient("41100006", cree), code);
  EXPECT_FALSE(cree);
  for (const char* c : {"41100001", "41600005", "C0001"}) EXPECT_TRUE(EstCompteClientCreance(c)) << c;
  for (const char* c : {"40100003", "41200001", "F0001"}) EXPECT_FALSE(EstCompteClientCreance(c)) << c;
}

KEL_INSTANCIER_MAGASINS(ListeDouteux);

}  // namespace
}  // namespace kel
