// The form 2033-B on each store, its computed lines from groupings over a balance given by hand and its entered
// lines from extra-accounting values and IMPOT_SOCIETE lines: the totals and the result (profit, loss, nothing),
// the sums to verify counted without blocking anything, the detail files of lines 330 and 350 kept in step with
// the computed amounts and the fines (a second loading changing nothing), the table of the detail print.
#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/addbacks/EditionIS2033B.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2033BTest.h"

namespace kel {
namespace {

using Formulaire2033B = TFormulaire2033BTest;

TEST_P(Formulaire2033B, TotauxEtResultat) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    const char* Nom;
    double Benefice, Perte, Provisions, Deficits;
    std::vector<std::pair<const char*, const char*>> Saisis;  // (RegCode, amount)
    int64_t L352, L354, L370, L372;
    int SommesAVerifier = 0;
  };
  const TCas cas[] = {
      {"bénéfice", 8000, 0, 200, 0, {{"RS316", "500"}}, 8700, 0, 8700, 0},
      {"déficits imputés", 8000, 0, 200, 1000, {{"RS316", "500"}}, 8700, 0, 7700, 0},
      {"perte et report en arrière", 0, 3000, 0, 0, {{"BIC_2058A_ZL", "1000"}}, 0, 3000, 0, 2000},
      {"déductions au-delà du bénéfice", 1000, 0, 0, 0, {{"BIC_2058A_Y2", "1500"}}, 0, 500, 0, 500, 1},
      {"nul", 0, 0, 0, 0, {}, 0, 0, 0, 0},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE FROM EXTRA_COMPTABLE");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
    F = std::make_unique<TFormulaire2033B>();
    F->GenerationES().SetPeriodes(Periodes());
    F->GenerationES().FCalculBalance = false;
    if (c.Benefice != 0) Calcule("BENEFICE", c.Benefice);
    if (c.Perte != 0) Calcule("PERTE", c.Perte);
    if (c.Provisions != 0) Calcule("RS780", c.Provisions);
    if (c.Deficits != 0) Calcule("RS360", c.Deficits);
    for (const auto& [code, montant] : c.Saisis) Saisi(code, montant);
    F->ChargementRegroupement(true);
    EXPECT_EQ(F->NbSomVerif(), c.SommesAVerifier);
    EXPECT_EQ(M("352"), Currency::DepuisEntier(c.L352));
    EXPECT_EQ(M("354"), Currency::DepuisEntier(c.L354));
    EXPECT_EQ(M("370"), Currency::DepuisEntier(c.L370));
    EXPECT_EQ(M("372"), Currency::DepuisEntier(c.L372));
  }
}

// An entered line without its lines is a sum to verify, counted in the message, and still counts in the totals;
// line 316 rebuilt from its groupings is only marked.
TEST_P(Formulaire2033B, SommesAVerifier) {
  ASSERT_TRUE(Ouvert());
  Calcule("BENEFICE", 1000);
  Saisi("BIC_2058A_RA", "700");
  Saisi("RS316", "500");
  F->ChargementRegroupement(true);
  EXPECT_TRUE(F->Etat("251").SaisiAVerifier);
  EXPECT_TRUE(F->Etat("316").DetailDifferent);
  EXPECT_FALSE(F->Etat("316").SaisiAVerifier);
  EXPECT_EQ(F->NbSomVerif(), 1);
  EXPECT_EQ(F->FMessageVerification, "Pensez à vérifier 1 somme(s) !");
  EXPECT_EQ(F->MtComparaison, MontantNonRenseigne);
  EXPECT_EQ(M("352"), Currency::DepuisEntier(2200));
  // Its lines given, nothing left to verify; a line entered with an amount equal to its lines' total.
  LigneIS("251", "", "Loyers", "700", "", "", "2033-B");
  F->ChargementRegroupement(true);
  EXPECT_EQ(F->NbSomVerif(), 0);
  EXPECT_EQ(F->FMessageVerification, "");
  // The hidden run of the generator: no message.
  Saisi("BIC_2058A_Y1", "10");
  F->ChargementRegroupement(false);
  EXPECT_EQ(F->NbSomVerif(), 1);
  EXPECT_EQ(F->FMessageVerification, "");
  // A detail entry closed with a total equal to the computed one still shows it as entered.
  F->DefinirSaisi("316", M("316"));
  EXPECT_EQ(F->Etat("316").Saisi, Currency());
}

TEST_P(Formulaire2033B, FichierDetail330) {
  ASSERT_TRUE(Ouvert());
  EcrireDetail(NomDetail2033B330, {Entete("XX"), "247-Intérêts excédentaires;400"});
  Calcule("RS330", 1500);
  Calcule("BIC_2058A_WJ", 300);
  const V attendu = {Entete("330"), "247-Intérêts excédentaires;400", "AMD-Amendes et pénalités;300",
                     "AUT-Réintégrations diverses;800"};
  for (int passage = 1; passage <= 2; ++passage) {
    SCOPED_TRACE(passage);
    F->ChargementRegroupement(true);
    EXPECT_EQ(LireDetail(NomDetail2033B330), attendu);
    EXPECT_EQ(F->Etat("330").Saisi, Currency::DepuisEntier(1500));
    EXPECT_EQ(F->FMt330, Currency::DepuisEntier(1500));
    EXPECT_EQ(ValeurEC("RS330"), V{"0|1500"});
  }
  EXPECT_EQ(M("352"), Currency::DepuisEntier(1500));

  // Computed 500 against 700 explained by the other lines: no "AUT" line left, 330 shows 700.
  F = std::make_unique<TFormulaire2033B>();
  F->GenerationES().SetPeriodes(Periodes());
  F->GenerationES().FCalculBalance = false;
  Calcule("RS330", 500);
  Calcule("BIC_2058A_WJ", 300);
  F->ChargementRegroupement(true);
  EXPECT_EQ(LireDetail(NomDetail2033B330),
            (V{Entete("330"), "247-Intérêts excédentaires;400", "AMD-Amendes et pénalités;300"}));
  EXPECT_EQ(F->Etat("330").Saisi, Currency::DepuisEntier(700));
  EXPECT_EQ(ValeurEC("RS330"), V{"0|700"});
}

TEST_P(Formulaire2033B, FichierDetail350) {
  ASSERT_TRUE(Ouvert());
  // Computed 0: the "AUT" line goes, the other lines stay; no fines line for 350.
  EcrireDetail(NomDetail2033B350, {Entete("XX"), "AUT-Déductions diverses;900",
                                   "643-Déduction exceptionnelle article 39 decies A;100"});
  F->ChargementRegroupement(true);
  EXPECT_EQ(LireDetail(NomDetail2033B350), (V{Entete("350"), "643-Déduction exceptionnelle article 39 decies A;100"}));
  EXPECT_EQ(F->FMt350, Currency::DepuisEntier(100));
  EXPECT_EQ(ValeurEC("RS350"), V{"0|100"});
  // No file before: a file with its header alone, 0 shown as entered.
  EXPECT_EQ(LireDetail(NomDetail2033B330), V{Entete("330")});
  EXPECT_EQ(F->Etat("330").Saisi, Currency());
}

TEST_P(Formulaire2033B, TableEdition) {
  ASSERT_TRUE(Ouvert());
  Calcule("BENEFICE", 1000);
  Calcule("RS330", 1500);
  EcrireDetail(NomDetail2033B330, {Entete("330"), "247-Intérêts excédentaires;400"});
  F->ChargementRegroupement(true);
  int avance = 0;
  RemplirTableEdition2033B(*F, [&avance] { ++avance; });
  EXPECT_EQ(avance, NbCases2033B);
  const std::string lire = "SELECT ORDRE, IS_REF, CPT_CODE, CPT_LIB, N, MT_SAISIE FROM TMP_ED_IS_2033 ORDER BY CODE_ED_IS";
  // The file's two rows for 330 and no total row; 350's file empty: its entered value (0) alone; 312, 352 and 370
  // with their amounts, 314 and 354 with 0, no 372.
  EXPECT_EQ(Lignes(lire, "DB_TEMP"),
            (V{"1|312|||1000|", "2|314|||0|", "7|330||247-Intérêts excédentaires||400",
               "7|330||AUT-Réintégrations diverses||1100", "13|350||||0", "14|352|||2500|", "15|354|||0|",
               "18|370|||2500|"}));

  // An empty detail file, no entered value and no line: one row from the grouping "RS330".
  EcrireDetail(NomDetail2033B330, {Entete("330")});
  Sql("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'RS330'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  RemplirTableEdition2033B(*F);
  EXPECT_EQ(Lignes("SELECT N, MT_SAISIE FROM TMP_ED_IS_2033 WHERE IS_REF = '330'", "DB_TEMP"), V{"1500|"});

  // A computed line whose grouping is not in the result table stops the build.
  KELBdd::ExecuterSQL("DB_TEMP", "DELETE FROM TMP_REGROUP_IS_2033B WHERE REG_CODE = 'RS360'");
  EXPECT_THROW(RemplirTableEdition2033B(*F), EGestion);
}

KEL_INSTANCIER_MAGASINS(Formulaire2033B);

}  // namespace
}  // namespace kel
