// The depreciation run of stored assets on each store of the program (exercise 2024, revision at its end): the
// plans read from the row and run twice alike, the exits by quantity and value with what they carry, the manual
// plan, the impairment and its new plan, francs into euros, a credit-note asset, the residual value, and the
// failures (an exit without kind, a plan without method, an unknown asset), the shared tables left unfiltered.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/CalculImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "assets/engine/tests/OutilsImmoTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

using namespace test_immo;


class TCalculImmoTest : public TDossierOuvertMagasinTest {
protected:
  TCalculImmoTest() : TDossierOuvertMagasinTest({aCompta, aImmo}) {
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.Post();
  }

  static void Sortie(const std::string& Numero, TDateTime Date, const std::string& Code, double Cession, double Quantite,
                     const std::string& Type = "V", bool AnneeAmortie = true) {
    TKELTable& t = *DataModuleBDDImmo().TableCESSIONS();
    KELBdd::AjouterEnreg(t);
    t.FieldByName("IM_NUM").SetAsString(Numero);
    t.FieldByName("CE_DATE").SetAsDateTime(Date);
    t.FieldByName("CE_CODE").SetAsString(Code);
    t.FieldByName("CE_CESSION").SetAsFloat(Cession);
    t.FieldByName("CE_DEJ_CED").SetAsFloat(Quantite);
    t.FieldByName("CE_TYPE_CESSION").SetAsString(Type);
    t.FieldByName("CE_CODE_AMORT").SetAsBoolean(AnneeAmortie);
    KELBdd::ValiderEnreg(t);
  }
  // The run of one asset, its row made current in the module's table.
  static TCalculImmo Calculer(const std::string& Numero, bool Prevision = false, int32_t Nombre = 0,
                              char Monnaie = 'E', bool Conversion = true) {
    TKELTable& t = *DataModuleBDDImmo().TableIMMOBILISATIONS();
    EXPECT_TRUE(t.FindKey({Variant(Numero)})) << Numero;
    TCalculImmo calcul(Numero, EncodeDate(2024, 12, 31), Monnaie, Prevision, Nombre, Conversion, false, false, 40);
    calcul.Executer();
    return calcul;
  }
  static bool TablesLibres() {
    return !DataModuleBDDImmo().TableCESSIONS()->Filtered() && !DataModuleBDDImmo().TableIMMO_MANUELLES_FIS()->Filtered();
  }
};

TEST_P(TCalculImmoTest, PlansDeLaLigneDeuxFoisLesMemes) {
  Actif("C40700", {{"IM_FIS_DATE", VarDate{EncodeDate(2024, 7, 1)}}});
  TCalculImmo calcul = Calculer("C40700");
  EXPECT_EQ(Montants(calcul.ImmoFiscal().Dotation), Cs({1000, 2000, 2000, 2000, 2000, 1000}));
  EXPECT_EQ(Montants(calcul.ImmoEco().Dotation), Cs({2000, 2000, 2000, 2000, 2000}));
  EXPECT_EQ(calcul.ImmoFiscal().Mode, "L");
  EXPECT_EQ(calcul.ImmoFiscal().Valeur, C(10000));
  // Executed again, and by another run: the same plan.
  calcul.Executer();
  EXPECT_EQ(Montants(calcul.ImmoFiscal().Dotation), Cs({1000, 2000, 2000, 2000, 2000, 1000}));
  EXPECT_EQ(Montants(Calculer("C40700").ImmoFiscal().Dotation), Cs({1000, 2000, 2000, 2000, 2000, 1000}));
  // One allowance: the exercise's, and the VNC after it.
  const TCalculImmo un = Calculer("C40700", false, 1);
  EXPECT_EQ(Montants(un.ImmoFiscal().Dotation), Cs({1000}));
  EXPECT_EQ(un.ImmoFiscal().VNC, C(9000));
  EXPECT_TRUE(TablesLibres());
}

TEST_P(TCalculImmoTest, SortiesParQuantiteEtParValeur) {
  Actif("Q10", {{"IM_QTE", 10.0},
                {"IM_FIS_AMPRA", 2000.0},
                {"IM_ECO_AMPRA", 2000.0},
                {"IM_FIS_DATE", VarDate{EncodeDate(2023, 1, 1)}},
                {"IM_ECO_DATE", VarDate{EncodeDate(2023, 1, 1)}}});
  Sortie("Q10", EncodeDate(2024, 6, 30), "Q", 4, 4);
  TCalculImmo c = Calculer("Q10", false, 1);
  const TEnregImmo& f = c.ImmoFiscal();
  EXPECT_EQ(f.TotValSortie, C(4000));
  EXPECT_DOUBLE_EQ(f.QteRestante, 6);
  EXPECT_EQ(f.PartAmpraDebEx, C(800));
  ASSERT_EQ(f.Sorties.Count(), 1);
  EXPECT_EQ(f.Sorties[0].ValeurCedee, 4000);
  EXPECT_GT(f.PartSortie, Currency());
  // An exit by value larger than what is left is capped at the entry value.
  Sortie("Q10", EncodeDate(2024, 9, 30), "V", 8000, 2);
  const TEnregImmo f2 = Calculer("Q10", false, 1).ImmoFiscal();
  EXPECT_EQ(f2.TotValSortie, C(10000));
  // The whole quantity out: the exits carry all the depreciation and the year's allowance.
  Sortie("Q10", EncodeDate(2024, 10, 31), "Q", 4, 4);
  const TEnregImmo f3 = Calculer("Q10", false, 1).ImmoFiscal();
  EXPECT_DOUBLE_EQ(f3.QteRestante, 0);
  EXPECT_EQ(f3.PartAmpraDebEx, C(2000));
  ASSERT_GT(f3.Dotation.Count(), 0);
  EXPECT_EQ(f3.PartSortie, f3.Dotation.LMontants(0));
  EXPECT_TRUE(TablesLibres());
}

TEST_P(TCalculImmoTest, SortieSansTypeEtPlanSansMethode) {
  Actif("S1");
  Sortie("S1", EncodeDate(2024, 6, 30), "Q", 1, 1, "");
  EXPECT_THROW(
      {
        try {
          Calculer("S1");
        } catch (const EGestion& e) {
          EXPECT_STREQ(e.what(), "Le type de sortie n'est pas indiqué !");
          throw;
        }
      },
      EGestion);
  EXPECT_TRUE(TablesLibres());
  Actif("S2", {{"IM_FIS_MODE", ""}});
  EXPECT_THROW(Calculer("S2"), EAbort);
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), "Erreur sur l'immobilisation \"S2\" (le mode d'amortissement fiscal n'est pas indiqué)");
  EXPECT_EQ(TypeSortieCession("M"), tcRebut);
  EXPECT_EQ(TypeSortieCession("R"), TcRetourPatrimoine);
  EXPECT_EQ(TypeSortieCession("V"), tcVente);
  EXPECT_EQ(TypeSortieCession("X"), tcVente);
}

TEST_P(TCalculImmoTest, PlanManuel) {
  Actif("M1");
  for (const auto& [an, dot] : {std::pair{2024, 3000.0}, std::pair{2025, 7000.0}}) {
    TKELTable& t = *DataModuleBDDImmo().TableIMMO_MANUELLES_FIS();
    KELBdd::AjouterEnreg(t);
    t.FieldByName("IM_NUM").SetAsString("M1");
    t.FieldByName("IMM_AN").SetAsInteger(an);
    t.FieldByName("IMM_DOT").SetAsFloat(dot);
    KELBdd::ValiderEnreg(t);
  }
  const TCalculImmo c = Calculer("M1");
  EXPECT_EQ(Montants(c.ImmoFiscal().Dotation), Cs({3000, 7000}));
  EXPECT_EQ(Montants(c.ImmoEco().Dotation), Cs({2000, 2000, 2000, 2000, 2000}));
  EXPECT_TRUE(TablesLibres());
}

TEST_P(TCalculImmoTest, DepreciationEtNouveauPlan) {
  Actif("D1", {{"IM_FIS_MODE", "N"}, {"IM_VENALE", 5000.0}});
  const TCalculImmo c = Calculer("D1", true);
  // Economic: 2 000 for the year, the net value brought to 5 000, then 5 000 over the three years left.
  EXPECT_EQ(c.ImmoEco().Depreciation, C(3000));
  EXPECT_EQ(Montants(c.ImmoEco().Dotation), Cs({5000, 1666.67, 1666.67, 1666.66}));
  // Not depreciated: the impairment is told, with no allowance and no new plan.
  EXPECT_EQ(c.ImmoFiscal().Depreciation, C(5000));
  EXPECT_EQ(c.ImmoFiscal().Dotation.Count(), 0);
  EXPECT_EQ(c.ImmoFiscal().AmpraGlobal, Currency());
  // A current value above the book value is no impairment.
  Actif("D2", {{"IM_VENALE", 20000.0}, {"IM_USAGE", 1000.0}});
  const TCalculImmo d = Calculer("D2", true);
  EXPECT_EQ(d.ImmoEco().ValeurActuelle, C(20000));
  EXPECT_EQ(d.ImmoEco().Depreciation, Currency());
  EXPECT_EQ(Montants(d.ImmoEco().Dotation), Cs({2000, 2000, 2000, 2000, 2000}));
}

// 10 000 declining at 35 % from 01/04/2024, impaired in its first year, in a run that is not a forecast as in a
// forecast: the first allowance carries the impairment and the later ones are recomputed on the current value,
// so that the plan sums to the base (the former later allowances gave 12 375,00 for 10 000,00).
TEST_P(TCalculImmoTest, DepreciationReplanifieeHorsPrevision) {
  TChamps champs = {{"IM_DATE", VarDate{EncodeDate(2024, 4, 1)}}, {"IM_VENALE", 5000.0}};
  for (const std::string p : {"ECO", "FIS"}) {
    champs["IM_" + p + "_MODE"] = "D";
    champs["IM_" + p + "_DATE"] = VarDate{EncodeDate(2024, 4, 1)};
    champs["IM_" + p + "_COEFF"] = 1.75;
    champs["IM_" + p + "_TAUX"] = 35.0;
  }
  Actif("D3", champs);
  std::vector<Currency> plan;
  for (const bool prevision : {true, false}) {
    SCOPED_TRACE(prevision ? "prévision" : "réel");
    const TCalculImmo c = Calculer("D3", prevision);
    for (const TEnregImmo* e : {&c.ImmoEco(), &c.ImmoFiscal()}) {
      // 2 625 for the nine months, then 2 375 down to the current value.
      EXPECT_EQ(e->Depreciation, C(2375));
      ASSERT_GT(e->Dotation.Count(), 1);
      EXPECT_EQ(e->Dotation.LMontants(0), C(5000));
      Currency total;
      for (int32_t i = 0; i < e->Dotation.Count(); ++i) total += e->Dotation.LMontants(i);
      EXPECT_EQ(total, C(10000)) << ::testing::PrintToString(Montants(e->Dotation));
    }
    if (plan.empty()) plan = Montants(c.ImmoEco().Dotation);
    else EXPECT_EQ(Montants(c.ImmoEco().Dotation), plan);
  }
}

TEST_P(TCalculImmoTest, FrancsAvoirEtValeurResiduelle) {
  // 65 595.70 francs are 10 000.00 euros, converted before the plan.
  Actif("F1", {{"IM_MONNAIE", "F"}, {"IM_VAL", 65595.70}, {"IM_FIS_BASE", 65595.70}, {"IM_ECO_BASE", 65595.70}});
  const TCalculImmo f = Calculer("F1", false, 1);
  EXPECT_EQ(f.ImmoFiscal().Valeur, C(10000));
  EXPECT_EQ(Montants(f.ImmoFiscal().Dotation), Cs({2000}));
  EXPECT_EQ(Montants(Calculer("F1", false, 1, 'E', false).ImmoFiscal().Dotation), Cs({13119.14}));
  // A credit note: every amount and allowance negative.
  Actif("N1", {{"IM_NEG", true}});
  const TCalculImmo n = Calculer("N1", false, 1);
  EXPECT_EQ(n.ImmoFiscal().Valeur, C(-10000));
  EXPECT_EQ(n.ImmoEco().BaseOrigine, C(-10000));
  EXPECT_EQ(Montants(n.ImmoFiscal().Dotation), Cs({-2000}));
  EXPECT_EQ(n.ImmoFiscal().VNC, C(-8000));
  // A residual value: the economic plan depreciates 8 000 and its VNC holds the 2 000 again.
  Actif("R1", {{"IM_RESIDUELLE", 2000.0}});
  const TCalculImmo r = Calculer("R1", false, 1);
  EXPECT_EQ(Montants(r.ImmoEco().Dotation), Cs({1600}));
  EXPECT_EQ(r.ImmoEco().VNC, C(8400));
  EXPECT_EQ(Montants(r.ImmoFiscal().Dotation), Cs({2000}));
}

TEST_P(TCalculImmoTest, DotationsDUneImmobilisation) {
  Actif("C40101", {{"IM_FIS_DATE", VarDate{EncodeDate(2024, 7, 1)}}});
  TListeMontants dotations;
  TDateTime debut = 0;
  DotationsImmobilisation("C40101", dotations, debut, 0, false, EncodeDate(2024, 12, 31));
  EXPECT_EQ(Montants(dotations), Cs({1000, 2000, 2000, 2000, 2000, 1000}));
  EXPECT_EQ(debut, EncodeDate(2024, 7, 1));
  DotationsImmobilisation("C40101", dotations, debut, 1, false, EncodeDate(2024, 12, 31));
  EXPECT_EQ(debut, EncodeDate(2024, 1, 1));
  EXPECT_THROW(
      {
        try {
          DotationsImmobilisation("ABSENT", dotations, debut, 0, false, EncodeDate(2024, 12, 31));
        } catch (const EGestion& e) {
          EXPECT_STREQ(e.what(), "Immobilisation  non trouvée !");
          throw;
        }
      },
      EGestion);
}

KEL_INSTANCIER_MAGASINS(TCalculImmoTest);

}  // namespace
}  // namespace kel
