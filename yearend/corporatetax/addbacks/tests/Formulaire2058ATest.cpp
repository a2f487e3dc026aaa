// The form 2058-A on each store, its computed boxes from groupings over a balance given by hand and its
// entered boxes from extra-accounting values and IMPOT_SOCIETE lines: the totals and the result stored as
// "BIC_2058A_RF_XNXO" (profit, loss, deficits imputed), the sums to verify and what they block, the red mark
// of box WQ that counts nothing, the hidden run of the corporate-tax generator.
#include <gtest/gtest.h>

#include <map>

#include "accounting/ValeursRevision.h"
#include "booklet/engine/U_Generation.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2058ATest.h"

namespace kel {
namespace {

using Formulaire2058A = TFormulaire2058ATest;

TEST_P(Formulaire2058A, TotauxEtResultat) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    const char* Nom;
    double WA, WS, XE;
    std::vector<std::pair<const char*, const char*>> Saisis, Lignes;  // (RegCode, amount), (Ref, amount)
    int64_t WR, XH, XI, XJ, XN, XO;
    const char* Stocke;
  };
  const TCas cas[] = {
      {"bénéfice", 10000, 0, 0, {{"BIC_2058A_WB", "2000"}}, {{"WB", "2000"}}, 12000, 0, 12000, 0, 12000, 0, "0|12000"},
      {"perte", 0, 5000, 1000, {{"BIC_2058A_ZL", "1500"}}, {}, 1000, 5000, 0, 4000, 0, 2500, "0|-2500"},
      {"déficits imputés", 3000, 0, 0, {{"BIC_2058A_XL2", "1000"}}, {{"XL", "1000"}}, 3000, 0, 3000, 0, 2000, 0, "0|2000"},
      {"nul", 0, 0, 0, {}, {}, 0, 0, 0, 0, 0, 0, "0|0"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE FROM EXTRA_COMPTABLE");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
    Sql("DELETE FROM IMPOT_SOCIETE", "DB_D_REVISION");
    F = std::make_unique<TFormulaire2058A>();
    F->GenerationES().SetPeriodes(Periodes());
    F->GenerationES().FCalculBalance = false;
    if (c.WA != 0) Calcule("BENEFICE", c.WA);
    if (c.WS != 0) Calcule("PERTE", c.WS);
    if (c.XE != 0) Calcule("BIC_2058A_XE", c.XE);
    for (const auto& [code, montant] : c.Saisis) Saisi(code, montant);
    for (const auto& [ref, montant] : c.Lignes) LigneIS(ref, "", "Détail", montant);
    F->ChargementRegroupement(true);
    EXPECT_EQ(F->NbSomVerif(), 0);
    EXPECT_EQ(F->FMessageVerification, "");
    EXPECT_EQ(F->RefusCalculIS(), "");
    EXPECT_EQ(M("WR"), Currency::DepuisEntier(c.WR));
    EXPECT_EQ(M("XH"), Currency::DepuisEntier(c.XH));
    EXPECT_EQ(M("XI"), Currency::DepuisEntier(c.XI));
    EXPECT_EQ(M("XJ"), Currency::DepuisEntier(c.XJ));
    EXPECT_EQ(M("XN"), Currency::DepuisEntier(c.XN));
    EXPECT_EQ(M("XO"), Currency::DepuisEntier(c.XO));
    EXPECT_EQ(Resultat(), V{c.Stocke});
  }
  // A second loading on the same data stores the same single row.
  F->ChargementRegroupement(true);
  EXPECT_EQ(Resultat(), V{"0|0"});
}

TEST_P(Formulaire2058A, SommesAVerifier) {
  ASSERT_TRUE(Ouvert());
  Calcule("BENEFICE", 10000);
  // XY entered without any line; WB not entered but its lines disagree with its computed amount; WQ entered 300
  // against a rebuilt detail of 250 (red, not counted).
  Saisi("BIC_2058A_XY", "500");
  LigneIS("WB", "", "Ligne", "300");
  Saisi("BIC_2058A_WQ", "300");
  LigneIS("WQ", "", "Détail", "250", "SU");
  F->ChargementRegroupement(true);
  EXPECT_TRUE(F->Etat("XY").SaisiAVerifier);
  EXPECT_FALSE(F->Etat("XY").CalculeAVerifier);
  EXPECT_TRUE(F->Etat("WB").CalculeAVerifier);
  EXPECT_EQ(F->Etat("WB").Saisi, MontantNonRenseigne);
  EXPECT_TRUE(F->Etat("WQ").DetailDifferent);
  EXPECT_FALSE(F->Etat("WQ").SaisiAVerifier);
  EXPECT_EQ(F->NbSomVerif(), 2);
  EXPECT_EQ(F->FMessageVerification, "Pensez à vérifier 2 somme(s) !");
  EXPECT_EQ(F->RefusCalculIS(), "Impossible de calculer, il y a 2 somme(s) à vérifier !");
  EXPECT_EQ(F->RefusEdition(), "Impossible d'éditer, il y a 2 somme(s) à vérifier !");
  // The entered amounts count all the same: WA 10 000 + XY 500 + WQ 300, and WB's computed blank as 0.
  EXPECT_EQ(M("WR"), Currency::DepuisEntier(10800));

  // Made good: the lines agree, the count goes back to 0 at the next loading.
  LigneIS("XY", "", "Ligne", "500");
  Sql("DELETE FROM IMPOT_SOCIETE WHERE IS_REF = 'WB'", "DB_D_REVISION");
  LigneIS("WQ", "", "Complément", "50", "SW");
  F->ChargementRegroupement(true);
  EXPECT_EQ(F->NbSomVerif(), 0);
  EXPECT_FALSE(F->Etat("XY").SaisiAVerifier);
  EXPECT_FALSE(F->Etat("WQ").DetailDifferent);
  EXPECT_EQ(F->RefusCalculIS(), "");
}

// The corporate-tax generator's hidden run: no message while the periods are its own, XL read by CalculTotaux.
TEST_P(Formulaire2058A, ChargementCache) {
  ASSERT_TRUE(Ouvert());
  Saisi("BIC_2058A_XY", "500");
  Saisi("BIC_2058A_XL2", "700");
  LigneIS("XL", "", "Déficit", "700");
  F->FGenAuto = true;
  F->ChargementRegroupement(false);
  EXPECT_EQ(F->NbSomVerif(), 1);
  EXPECT_EQ(F->FMessageVerification, "");
  EXPECT_EQ(F->CalculTotaux(39), Currency::DepuisEntier(700));
  // The periods were taken again: exercise N to the revision date.
  EXPECT_EQ(F->GenerationES().Periodes()[0].Fin, EncodeDate(2024, 12, 31));
  // A box without amount counts 0, a computed total box nothing.
  EXPECT_EQ(F->CalculTotaux(IndexCase2058A("WO")), Currency());
  EXPECT_EQ(F->CalculTotaux(IndexCase2058A("WR")), Currency());
}

KEL_INSTANCIER_MAGASINS(Formulaire2058A);

}  // namespace
}  // namespace kel
