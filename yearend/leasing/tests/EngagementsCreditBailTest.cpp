// The annex values of a leasing run on a real dossier (exercise 2024 reviewed on 31/12/2024), read back from
// the generator's pending table: the movable and real-estate commitments by account, the contracts whose
// purchase option has passed, the asset groups, the guaranteed debts and the agricultural chart's codes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Format.h"
#include "yearend/leasing/EngagementsCreditBail.h"
#include "yearend/leasing/GenerationCreditBail.h"
#include "yearend/leasing/tests/OutilsTestCreditBail.h"
#include "yearend/loans/ChoixEcriture.h"

namespace kel {
namespace {

using namespace test_credit_bail;

class EngagementsCreditBail : public TDossierCreditBail {
protected:
  void SetUp() override {
    TDossierCreditBail::SetUp();
    if (!Ouvert()) return;
    FPlan = DataModuleBDDCommun().EnregDossier().PR_CODE;
    // 24 monthly rents of 100 from 1/1/2024: 1 200 fall due in N and 1 200 remain; cost 2 000, option 50.
    const auto contrat = [](const std::string& Code, const std::string& Compte, TDateTime Rachat, const std::string& Immo,
                            TTypeFinancement Type = tfCreditBail) {
      TContratTest t;
      t.Code = Code;
      t.Type = Type;
      t.Compte = Compte;
      t.Duree = 24;
      t.Redevance = 2400;
      t.Org = 2000;
      t.Ech1 = D(1, 1, 2024);
      t.DateRachat = Rachat;
      t.ImNum = Immo;
      EcrireContrat(t);
      TCreditBail c;
      c.SetNumeroCreditBail(Code);
      c.Echeancier().Calculer();
    };
    contrat("K1", "61250000", D(31, 12, 2030), "I1");
    contrat("K2", "61220000", D(31, 12, 2030), "");
    contrat("K3", "61220000", D(30, 6, 2024), "");
    contrat("K4", "61300000", D(31, 12, 2030), "I9");
    contrat("K5", "61220000", D(31, 12, 2030), "");
    contrat("L1", "61350000", D(31, 12, 2030), "", tfLocationFinanciere);
    contrat("L2", "61350000", D(31, 12, 2030), "", tfLocationFinanciere);
    test_credit_bail::Rev("UPDATE CREDIT_BAIL SET CB_MONNAIE = \"F\" WHERE CB_CODE = \"L2\"");
    test_credit_bail::Rev("UPDATE CREDIT_BAIL SET CB_COCHER = FALSE WHERE CB_CODE = \"K5\"");
    test_credit_bail::Rev("UPDATE CREDIT_BAIL SET CB_SURETE = TRUE WHERE CB_CODE IN (\"K2\", \"L1\")");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_ASSIMILE) VALUES (\"61300000\", \"Locations\", FALSE, \"6122\")");
    KELBdd::ExecuterSQL("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_NPCI) VALUES (\"I1\", \"Entrepôt\", \"21310000\")");
  }
  void TearDown() override {
    if (Ouvert()) DataModuleBDDCommun().EnregDossier().PR_CODE = FPlan;
    TDossierCreditBail::TearDown();
  }
  // Code -> "amount|label" of the pending extra-accounting rows, and their codes in order.
  static std::map<std::string, std::string> Valeurs(const TGenererEcritureAssistant& Gen, std::vector<std::string>& Ordre) {
    std::map<std::string, std::string> r;
    Ordre.clear();
    for (const std::string& l : LignesRequete("SELECT EC_CODE, EC_V0, EC_LIB FROM " + Gen.NomTableTmp() +
                                                  " WHERE TYPE_EDITION = 'EXTRA_COMPTABLE' ORDER BY TMP_CODE",
                                              "DB_TEMP")) {
      const std::string code = l.substr(0, l.find('|'));
      Ordre.push_back(code);
      r[code] = l.substr(l.find('|') + 1);
    }
    return r;
  }
  std::string FPlan;
};

TEST_P(EngagementsCreditBail, CreditBailDuPlanGeneral) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().PR_CODE = "PCG";
  TGenererEcritureAssistant gen;
  gen.CreerTableTemporaire();
  const std::vector<std::string> codes = GenererExtraComptables(gen, nullptr);
  std::vector<std::string> ordre;
  std::map<std::string, std::string> v = Valeurs(gen, ordre);
  EXPECT_EQ(codes, ordre);
  ASSERT_EQ(codes.size(), 45u);
  EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 10),
            (std::vector<std::string>{"SJ7", "SYQ", "SYR", "SA060831", "S315L2C0", "S315L2C1", "S315L2C2", "S315L2C3",
                                      "S315L2C4", "SCB011"}));
  // "6122" and the account assimilated to it are movable (cost and commitment), "6125" real estate; the
  // contract whose option has passed and the unticked one count in neither.
  EXPECT_EQ(v["SJ7"], "4000|Prix de revient des biens pris en crédit-bail");
  EXPECT_EQ(v["SYQ"], "2500|Engagement de crédit-bail mobilier");
  EXPECT_EQ(v["SYR"], "1250|Engagement de crédit-bail immobilier");
  EXPECT_EQ(v["SA060831"], "3750|Engagements de crédit-bail");
  EXPECT_EQ(v["S315L2C0"], "0|Crédits-bails");
  EXPECT_EQ(v["S315L2C3"], "2000|Crédits-bails. Dettes garanties. Montant début");
  EXPECT_EQ(v["S315L2C4"], "1200|Crédits-bails. Dettes garanties. Montant au 31/12/2024");
  // The annex table: the building in "Constructions", the others (no asset, an asset gone from the register)
  // in "Autres", the passed option in no residual value.
  EXPECT_EQ(v["SCB012"], "2000|Constructions. Valeur d'origine");
  EXPECT_EQ(v["SCB052"], "1200|Constructions. Redevances de l'exercice");
  EXPECT_EQ(v["SCB062"], "1200|Constructions. Redevances restant à payer à 1 an au plus");
  EXPECT_EQ(v["SCB112"], "50|Constructions. Valeur résiduelle à plus de 5 ans");
  EXPECT_EQ(v["SCB014"], "6000|Autres. Valeur d'origine");
  EXPECT_EQ(v["SCB054"], "3600|Autres. Redevances de l'exercice");
  EXPECT_EQ(v["SCB064"], "3600|Autres.  Redevances restant à payer à 1 an au plus");
  EXPECT_EQ(v["SCB114"], "100|Autres. Valeur résiduelle à plus de 5 ans");
  EXPECT_EQ(v["SCB113"], "0|Matériels et outillages. Valeur résiduelle à plus de 5ans");
  EXPECT_EQ(v["SCB011"], "0|Terrains. Valeur d'origine");
}

TEST_P(EngagementsCreditBail, PlanAgricoleEtLocationFinanciere) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().PR_CODE = "AGR";
  TGenererEcritureAssistant gen;
  gen.CreerTableTemporaire();
  const std::vector<std::string> codes = GenererExtraComptables(gen, nullptr);
  std::vector<std::string> ordre;
  std::map<std::string, std::string> v = Valeurs(gen, ordre);
  ASSERT_EQ(codes.size(), 44u);
  EXPECT_EQ(codes[0], "SZA");
  EXPECT_EQ(codes[1], "SZB");
  EXPECT_EQ(v["SZA"], "2500|Engagement de crédit-bail mobilier");
  EXPECT_EQ(v["SZB"], "1250|Engagement de crédit-bail immobilier");
  EXPECT_EQ(v["SB26012"], "2000|Constructions. Valeur d'origine");
  EXPECT_EQ(v.count("SJ7"), 0u);
  EXPECT_EQ(v.count("SCB012"), 0u);

  TGenererEcritureAssistant locFi;
  locFi.CreerTableTemporaire();
  EXPECT_EQ(GenererExtraComptablesLocFi(locFi),
            (std::vector<std::string>{"SA060832", "S315L3C0", "S315L3C1", "S315L3C2", "S315L3C3", "S315L3C4"}));
  v = Valeurs(locFi, ordre);
  // The contract in francs counts in euros: 1 250 F are 190,56 euros.
  EXPECT_EQ(v["SA060832"], "1440,56|Engagements de locations financières");
  EXPECT_EQ(v["S315L3C0"], "0|Locations financières");
  EXPECT_EQ(v["S315L3C3"], "2000|Locations Financières. Dettes garanties. Montant début");
  EXPECT_EQ(v["S315L3C4"], "1200|Locations Financières. Dettes garanties. Montant au 31/12/2024");
}

// The extra-accounting wait of a run started by the list window: its bar ends where the crédit-bail values end
// (a step per ticked contract and per amount of its annex table); the location financière values have none.
TEST_P(EngagementsCreditBail, AttenteDesExtraComptablesDuRun) {
  ASSERT_TRUE(Ouvert());
  DataModuleBDDCommun().EnregDossier().PR_CODE = "PCG";
  for (const auto& [type, maximum] : {std::pair{tfCreditBail, 4 * 37}, std::pair{tfLocationFinanciere, 0}}) {
    SCOPED_TRACE(static_cast<int>(type));
    TChoixEcriture choix(TableChoixCreditBail(type), TableJournalCreditBail(type));
    TGenererEcritureAssistant gen;
    gen.CreerTableTemporaire();
    TGenerationCreditBail run(choix, gen, type);
    run.Preparer();
    EXPECT_EQ(choix.AttenteExtraComptable.ValeurMax(), maximum);
    choix.AttenteExtraComptable.Executer();
    EXPECT_EQ(choix.AttenteExtraComptable.Position(), maximum);
  }
}

KEL_INSTANCIER_MAGASINS(EngagementsCreditBail);

}  // namespace
}  // namespace kel
