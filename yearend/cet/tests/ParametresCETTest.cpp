// The CET settings window's rules on a real dossier: the columns of a year, the values shown (the firm's when the
// dossier has none, the firm row of the dossier's chart), what closing writes back (a firm value as null, any
// other value, 0 included, as itself; the fees only when shown), the forced complementary-contribution switch,
// the group switch's visibility and the reset with and without a dossier row.
#include <gtest/gtest.h>

#include "accounting/ValeursRevision.h"
#include "yearend/cet/ParametresCET.h"
#include "yearend/cet/ServicesCET.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;

TEST(ColonnesParametresCET, ParAnnee) {
  const std::pair<int, const char*> cas[] = {
      {2015, "CET_TAUX_PLAF"},
      {2020, "CET_TAUX_PLAF"},
      {2021, "CET_TAUX_PLAF_DEPUIS_2021"},
      {2022, "CET_TAUX_PLAF_DEPUIS_2021"},
      {2023, "CET_TAUX_PLAF_DEPUIS_2023"},
      {2027, "CET_TAUX_PLAF_DEPUIS_2027"},
      {2029, "CET_TAUX_PLAF_DEPUIS_2029"},
      {2030, "CET_TAUX_PLAF_DEPUIS_2030"},
      {2031, "CET_TAUX_PLAF_DEPUIS_2030"},
  };
  for (const auto& [annee, colonne] : cas) EXPECT_EQ(ColonneTauxPlafondCET(annee), colonne) << annee;
  EXPECT_EQ(ColonneFraisGestionCET(2022), "CET_FRAIS_GESTION");
  EXPECT_EQ(ColonneFraisGestionCET(2023), "CET_FRAIS_GESTION_DEPUIS_2023");
}

class ParametresCET : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_TAUX_PLAF, CET_TAUX_PLAF_DEPUIS_2024, CET_FRAIS_GESTION, "
        "CET_FRAIS_GESTION_DEPUIS_2023, CET_PARAM_CPT_ACPT, CET_PARAM_PROD_RECEV) VALUES (FALSE, 3.5, 1.625, 1, 1.4, '447', '4687')");
    Cab("INSERT INTO CET_PARAM (CET_UTIL_NPC, CET_TAUX_PLAF, CET_TAUX_PLAF_DEPUIS_2024, CET_PARAM_CPT_ACPT, CET_PARAM_PROD_RECEV) "
        "VALUES (TRUE, 3.5, 1.625, '4471', '4482')");
    Rev("INSERT INTO CET_PARAM (CET_GESTION_TAXE_ADD) VALUES (TRUE)");
    Exercice(D(1, 1, 2022), D(31, 12, 2022));
  }
  static const char* const Taux;
};
const char* const ParametresCET::Taux =
    "SELECT CET_TAUX_PLAF, CET_TAUX_PLAF_DEPUIS_2024, CET_TAUX_PLAF_DEPUIS_2030, CET_FRAIS_GESTION, CET_FRAIS_GESTION_DEPUIS_2023";

TEST_P(ParametresCET, OuvrirEtFermerSansRienChangerLaisseLesTauxVides) {
  ASSERT_TRUE(Ouvert());
  TEcranParametresCET e = OuvrirParametresCET();
  EXPECT_FALSE(e.NPC);
  EXPECT_EQ(e.TauxPlafond[0], C(3.5));
  EXPECT_EQ(e.TauxPlafond[3], C(1.625));
  EXPECT_EQ(e.TauxPlafond[9], Currency());
  ASSERT_TRUE(e.FraisGestionVisibles);
  EXPECT_EQ(e.FraisGestion[1], C(1.4));
  EXPECT_EQ(e.RacineCompteAcompte, "447");
  EXPECT_EQ(e.CompteAcompte, "44700000");
  FermerParametresCET(e);
  EXPECT_EQ(LignesRev(std::string(Taux) + ", CET_PARAM_CPT_ACPT FROM CET_PARAM"), std::vector<std::string>{"|||||"});
}

TEST_P(ParametresCET, UnTauxEgalAuCabinetResteVideUnZeroEstGarde) {
  ASSERT_TRUE(Ouvert());
  TEcranParametresCET e = OuvrirParametresCET();
  e.TauxPlafond[0] = C(3.5);   // the firm's
  e.TauxPlafond[3] = C(0);     // differs from the firm's 1.625
  e.TauxPlafond[9] = C(2.75);
  e.FraisGestion[0] = C(0.5);
  e.CompteAcompte = "44710000";
  FermerParametresCET(e);
  EXPECT_EQ(LignesRev(std::string(Taux) + ", CET_PARAM_CPT_ACPT FROM CET_PARAM"), std::vector<std::string>{"|0|2,75|0,5||4471"});
  e = OuvrirParametresCET();
  EXPECT_EQ(e.TauxPlafond[3], Currency());  // the stored 0 wins over the firm's rate
  EXPECT_EQ(e.FraisGestion[0], C(0.5));
  EXPECT_EQ(e.CompteAcompte, "44710000");
  // Typing the firm value back stores the not-set marker again.
  e.TauxPlafond[3] = C(1.625);
  e.CompteAcompte = "447";
  FermerParametresCET(e);
  EXPECT_EQ(LignesRev(std::string(Taux) + ", CET_PARAM_CPT_ACPT FROM CET_PARAM"), std::vector<std::string>{"||2,75|0,5||"});
}

TEST_P(ParametresCET, FraisDeGestionMasquesDepuis2023) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE CET_PARAM SET CET_FRAIS_GESTION = 2, CET_FRAIS_GESTION_DEPUIS_2023 = 1.4");
  Exercice(D(1, 1, 2023), D(31, 12, 2023));
  TEcranParametresCET e = OuvrirParametresCET();
  EXPECT_FALSE(e.FraisGestionVisibles);
  e.FraisGestion = {C(9), C(9)};
  FermerParametresCET(e);
  EXPECT_EQ(LignesRev("SELECT CET_FRAIS_GESTION, CET_FRAIS_GESTION_DEPUIS_2023 FROM CET_PARAM"), std::vector<std::string>{"2|1,4"});
  // Shown (exercise of 2022) and left as read: the stored values stay, the one equal to the firm's too.
  Exercice(D(1, 1, 2022), D(31, 12, 2022));
  FermerParametresCET(OuvrirParametresCET());
  EXPECT_EQ(LignesRev("SELECT CET_FRAIS_GESTION, CET_FRAIS_GESTION_DEPUIS_2023 FROM CET_PARAM"), std::vector<std::string>{"2|1,4"});
}

// A rate stored with more decimals than the edits show is not rounded by a closing that left it as shown; one the
// user typed is stored as typed.
TEST_P(ParametresCET, UnTauxLaisseCommeAfficheNEstPasArrondi) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE CET_PARAM SET CET_TAUX_PLAF = 4.333333, CET_TAUX_PLAF_DEPUIS_2030 = 2.123456");
  TEcranParametresCET e = OuvrirParametresCET();
  EXPECT_EQ(e.TauxPlafond[0], C(4.3333));
  e.TauxPlafond[9] = C(2.5);
  FermerParametresCET(e);
  EXPECT_EQ(LignesRev("SELECT CET_TAUX_PLAF, CET_TAUX_PLAF_DEPUIS_2030 FROM CET_PARAM"), std::vector<std::string>{"4,333333|2,5"});
}

TEST_P(ParametresCET, ContributionComplementaireForceeHorsDe2025A2027) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE CET_PARAM SET CET_GESTION_CONTRIB_COMPLEMENTAIRE = TRUE");
  Exercice(D(1, 7, 2025), D(30, 6, 2026));
  EXPECT_TRUE(OuvrirParametresCET().ContribComplementaireModifiable);
  EXPECT_TRUE(LireBooleenParametreCET("CET_GESTION_CONTRIB_COMPLEMENTAIRE"));
  Exercice(D(1, 1, 2024), D(31, 12, 2024));
  EXPECT_FALSE(OuvrirParametresCET().ContribComplementaireModifiable);
  EXPECT_FALSE(LireBooleenParametreCET("CET_GESTION_CONTRIB_COMPLEMENTAIRE"));
  EXPECT_TRUE(LireBooleenParametreCET("CET_GESTION_TAXE_ADD"));
  Rev("DELETE FROM CET_PARAM");
  Exercice(D(1, 1, 2028), D(31, 12, 2028));
  OuvrirParametresCET();
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CET_PARAM"), std::vector<std::string>{"1"});
  EXPECT_FALSE(LireBooleenParametreCET("CET_GESTION_CONTRIB_COMPLEMENTAIRE"));
}

TEST_P(ParametresCET, GroupeEtPlan2025) {
  ASSERT_TRUE(Ouvert());
  Groupe(' ');
  EXPECT_FALSE(OuvrirParametresCET().GroupeVisible);
  Groupe('M');
  EXPECT_TRUE(OuvrirParametresCET().GroupeVisible);
  Groupe('F');
  EXPECT_TRUE(OuvrirParametresCET().GroupeVisible);
  // Under the 2025 chart the firm row of that chart applies.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  Exercice(D(1, 1, 2025), D(31, 12, 2025));
  const TEcranParametresCET e = OuvrirParametresCET();
  EXPECT_TRUE(e.NPC);
  EXPECT_EQ(e.RacineCompteAcompte, "4471");
  EXPECT_EQ(LireValeurDossierCompte("CET_PARAM", "CET_PARAM_PROD_RECEV", nullptr, FiltreParametresCET()), "44820000");
}

TEST_P(ParametresCET, RetablirLesValeursParDefaut) {
  ASSERT_TRUE(Ouvert());
  Rev("UPDATE CET_PARAM SET CET_TAUX_PLAF = 9, CET_TAUX_PLAF_DEPUIS_2030 = 8, CET_FRAIS_GESTION_DEPUIS_2023 = 7, CET_PARAM_CPT_ACPT = '4479'");
  Exercice(D(1, 1, 2024), D(31, 12, 2024));  // fees hidden: reset all the same
  TEcranParametresCET e = OuvrirParametresCET();
  EXPECT_EQ(e.TauxPlafond[0], C(9));
  EXPECT_EQ(e.CompteAcompte, "44790000");
  RetablirParametresCET(e);
  EXPECT_EQ(e.TauxPlafond[0], C(3.5));
  EXPECT_EQ(e.TauxPlafond[9], Currency());
  EXPECT_EQ(e.CompteAcompte, "447");
  EXPECT_EQ(LignesRev(std::string(Taux) + " FROM CET_PARAM"), std::vector<std::string>{"||||"});
  // Without a dossier row: the account only, no row made.
  Rev("DELETE FROM CET_PARAM");
  Exercice(D(1, 1, 2025), D(31, 12, 2025));
  e = TEcranParametresCET{};
  e.TauxPlafond[0] = C(5);
  e.CompteAcompte = "44799999";
  RetablirParametresCET(e);
  EXPECT_EQ(e.CompteAcompte, "447");
  EXPECT_EQ(e.TauxPlafond[0], C(5));
  EXPECT_TRUE(LignesRev("SELECT * FROM CET_PARAM").empty());
}

KEL_INSTANCIER_MAGASINS(ParametresCET);

}  // namespace
}  // namespace kel
