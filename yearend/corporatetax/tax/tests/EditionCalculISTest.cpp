// What the corporate-tax computation print shows, over a real dossier and its booklet bases: the lines and their
// captions by scale, the rate of one third, the total and a contribution cancelled by its allowance; the fiscal
// result of each variant (a loss prints 0, the 2058-A's stored result first, a missing grouping said, values entered
// under the groupings' own codes left aside).
#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCommun.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/tax/EditionCalculIS.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

class EditionCalculIS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Sql("DELETE FROM CALCUL_IMPOT", "DB_D_REVISION");
    Sql("INSERT INTO CALCUL_IMPOT (CALC_TAUX3, CALC_BASE3, CALC_TAUX4, CALC_BASE4, CALC_ABAT, CALC_TAUX) VALUES "
        "(33.3333, 1000, 25, 2000.4, 10000, 3.3)",
        "DB_D_REVISION");
  }
  static Currency E(int64_t V) { return Currency::DepuisEntier(V); }
};

TEST_P(EditionCalculIS, LignesParBareme) {
  ASSERT_TRUE(Ouvert());
  using B = TBaremeCalculIS;
  struct TCas {
    B Bareme;
    bool Ligne3;
    const char* Libelle3;
    bool Ligne4;
    const char* Libelle4;
  };
  for (const TCas& c : {TCas{B::tbc2016, true, "Taux normal 33.33", false, "Taux normal 28"},
                        TCas{B::tbc2019, true, "Taux normal 31", true, "Taux normal 28"},
                        TCas{B::tbc2021, false, "Taux normal 33.33", true, "Taux normal 26.5"},
                        TCas{B::tbcAPartir2022, false, "Taux normal 33.33", true, "Taux normal 25"}}) {
    SCOPED_TRACE(static_cast<int>(c.Bareme));
    TEditionCalculIS e;
    LignesEditionCalculIS(TEtatCalculIS::ecis2058A, {}, c.Bareme, e);
    EXPECT_EQ(e.Lignes[2].Imprimee, c.Ligne3);
    EXPECT_EQ(e.Lignes[2].Libelle, c.Libelle3);
    EXPECT_EQ(e.Lignes[3].Imprimee, c.Ligne4);
    EXPECT_EQ(e.Lignes[3].Libelle, c.Libelle4);
  }
  TEditionCalculIS e;
  LignesEditionCalculIS(TEtatCalculIS::ecis2058A, {}, B::tbc2019, e);
  EXPECT_EQ(e.Lignes[2].Taux, "33 1/3");
  EXPECT_EQ(e.Lignes[2].Montant, E(333));
  EXPECT_EQ(e.Lignes[3].Taux, "25");
  EXPECT_EQ(e.Lignes[3].Base, E(2000));
  EXPECT_EQ(e.Total, E(833));
  // The allowance above the total: nothing after it, no contribution.
  EXPECT_EQ(e.ImpotApresAbattement, Currency());
  EXPECT_EQ(e.Contribution, Currency());
  // The bases the window gives.
  TOptionsEditionCalculIS o;
  o.BasesRenseignees = true;
  o.BasePlusValues = E(100);
  Sql("UPDATE CALCUL_IMPOT SET CALC_TAUX_SPE = 15, CALC_ABAT = 0", "DB_D_REVISION");
  LignesEditionCalculIS(TEtatCalculIS::ecis2058A, o, B::tbc2019, e);
  EXPECT_EQ(e.Lignes[4].Montant, E(15));
  EXPECT_EQ(e.Contribution, Currency::DepuisDouble(27.98));  // 848 at 3.3 %, to the cent
}

TEST_P(EditionCalculIS, ResultatParVariante) {
  ASSERT_TRUE(Ouvert());
  Regroupement("RS_RESULTAT_FISCAL", "-500");
  Regroupement("RESULTAT_FISCAL", "4000");
  TEditionCalculIS e;
  try {
    ResultatEditionCalculIS(TEtatCalculIS::eics2033B, {}, e);
    ADD_FAILURE();
  } catch (const EGestion& Erreur) {
    EXPECT_STREQ(Erreur.what(), "Regroupement \"CA\" non trouvé !");
  }
  Regroupement("CA", "90000");
  ResultatEditionCalculIS(TEtatCalculIS::eics2033B, {}, e);
  EXPECT_EQ(e.ResultatFiscal, Currency());
  EXPECT_EQ(e.ChiffreAffaires, E(90000));
  ResultatEditionCalculIS(TEtatCalculIS::ecis2058A, {}, e);
  EXPECT_EQ(e.ResultatFiscal, E(4000));
  ExtraComptable("BIC_2058A_RF_XNXO", 0, "3500");
  ResultatEditionCalculIS(TEtatCalculIS::ecis2058A, {}, e);
  EXPECT_EQ(e.ResultatFiscal, E(3500));
  EXPECT_EQ(e.LibelleResultat, "Résultat fiscal");
  Regroupement("BIC_2058RG_RESFIS", "7000");
  Regroupement("BIC_2058RG_HV", "1000");
  ResultatEditionCalculIS(TEtatCalculIS::eicsMere, {}, e);
  EXPECT_EQ(e.ResultatFiscal, E(7000));
  EXPECT_EQ(e.LibelleResultat, "Résultat fiscal du groupe");
}

// The print computes the result and the turnover themselves: a value entered under their own codes is not taken
// in their place (the 2058-A's stored result aside).
TEST_P(EditionCalculIS, ResultatCalculeSansValeurSaisie) {
  ASSERT_TRUE(Ouvert());
  Regroupement("RS_RESULTAT_FISCAL", "1500");
  Regroupement("RESULTAT_FISCAL", "4000");
  Regroupement("CA", "90000");
  ExtraComptable("RS_RESULTAT_FISCAL", 0, "2500");
  ExtraComptable("RESULTAT_FISCAL", 0, "6000");
  ExtraComptable("CA", 0, "70000");
  TEditionCalculIS e;
  ResultatEditionCalculIS(TEtatCalculIS::eics2033B, {}, e);
  EXPECT_EQ(e.ResultatFiscal, E(1500));
  EXPECT_EQ(e.ChiffreAffaires, E(90000));
  ResultatEditionCalculIS(TEtatCalculIS::ecis2058A, {}, e);
  EXPECT_EQ(e.ResultatFiscal, E(4000));
  EXPECT_EQ(e.ChiffreAffaires, E(90000));
}

KEL_INSTANCIER_MAGASINS(EditionCalculIS);

}  // namespace
}  // namespace kel
