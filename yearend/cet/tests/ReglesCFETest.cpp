// The CFE provision rule without a dossier: the share at four decimals and, for the entries, to the cent with
// the half to even; the switches of the civil years by revision date; the grid's single year.
#include <gtest/gtest.h>

#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/Conversions.h"
#include "yearend/cet/ServicesCET.h"
#include "yearend/cet/EcrituresCFE.h"

namespace kel {
namespace {

Currency Mc(double M) { return Currency::DepuisDouble(M); }
int AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

TEST(RegleCFE, PartDeLExercice) {
  EXPECT_EQ(PartCFE(Mc(1000), 7), Mc(583.3333));
  EXPECT_EQ(PartEcritureCFE(Mc(1000), 7), Mc(583.33));
  EXPECT_EQ(PartEcritureCFE(Mc(1000), 12), Mc(1000));
  // 0.06 × 1 / 12 = 0.005: half to the even cent 0.00; 0.18 / 12 = 0.015: up to 0.02.
  EXPECT_EQ(PartEcritureCFE(Mc(0.06), 1), Mc(0));
  EXPECT_EQ(PartEcritureCFE(Mc(0.18), 1), Mc(0.02));
  EXPECT_EQ(PartEcritureCFE(Mc(-0.18), 1), Mc(-0.02));
  EXPECT_EQ(PartCFE(Mc(1200), 0), Mc(0));
}

TEST(RegleCFE, AnneesQuiComptent) {
  struct Cas {
    TDateTime Revision, Fin;
    bool N, ProratiserN_1;
  };
  const Cas cas[] = {
      {EncodeDate(2025, 6, 30), EncodeDate(2025, 6, 30), true, false},   // on the exercise end
      {EncodeDate(2024, 12, 31), EncodeDate(2025, 6, 30), false, true},  // the civil year before the end
      {EncodeDate(2026, 1, 31), EncodeDate(2025, 12, 31), true, true},   // after the end
  };
  for (const Cas& c : cas) {
    const TInterrupteursCFE i = InterrupteursCFE(c.Revision, c.Fin);
    EXPECT_EQ(i.ColonneN, c.N) << DateToStr(c.Revision);
    EXPECT_EQ(i.ProratiserN_1, c.ProratiserN_1) << DateToStr(c.Revision);
  }
}

TEST(RegleCFE, ChargesDeLaGrille) {
  TEtablissementCFE e;
  e.RoleN = Mc(1000);
  e.MoisN = 7;
  e.RoleN_1 = Mc(1200);
  e.MoisN_1 = 6;
  e.AcompteN_1 = Mc(700);
  TChargesCFE c = ChargesGrilleCFE(e, {true, true});
  EXPECT_TRUE(c.APayerRenseigne);
  EXPECT_EQ(c.APayer, Mc(583.3333));
  EXPECT_EQ(c.ConstAvance, Mc(0));
  // N not begun: N-1 prorated, paid in advance.
  c = ChargesGrilleCFE(e, {false, true});
  EXPECT_FALSE(c.APayerRenseigne);
  EXPECT_EQ(c.ConstAvance, Mc(100));
  // A zero balance is neither, "to pay" left empty.
  e.AcompteN = Mc(583.3333);
  c = ChargesGrilleCFE(e, {true, true});
  EXPECT_FALSE(c.APayerRenseigne);
  EXPECT_EQ(c.ConstAvance, Mc(0));
  TEtablissementCFE f;
  f.RoleN = Mc(120);
  f.MoisN = 12;
  const TChargesCFE t = TotauxCFE({e, f, e}, {true, true});
  EXPECT_EQ(t.APayer, Mc(120));
  EXPECT_EQ(t.ConstAvance, Mc(0));
}

// The captions of the detail window by the years of the exercise start, end and revision date.
TEST(DetailCFE, PeriodesDesDeuxAnnees) {
  struct Cas {
    TDateTime Debut, Fin, Revision, DebutPrec, FinPrec;
    bool ColonneN_1;
    const char *N, *N_1;
    bool Proratiser, SaisieN_1, SaisieN;
  };
  const Cas cas[] = {
      {EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), EncodeDate(2024, 12, 31), EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), true,
       "01/01/2024 au 31/12/2024", "01/01/2023 au 31/12/2023", false, true, true},
      {EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30), EncodeDate(2024, 6, 30), EncodeDate(2022, 7, 1), EncodeDate(2023, 6, 30), true,
       "01/01/2024 au 30/06/2024", "01/07/2023 au 31/12/2023", false, true, true},
      {EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30), EncodeDate(2023, 12, 31), EncodeDate(2022, 7, 1), EncodeDate(2023, 6, 30), true,
       "01/01/2024 au 01/01/2024", "01/07/2023 au 31/12/2023", true, true, false},
      {EncodeDate(2022, 10, 1), EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 31), 0, 0, true,
       "01/01/2024 au 31/03/2024", "01/01/2023 au 31/12/2023", false, true, true},
      // A first exercise: no previous one, the analysis without N-1 column.
      {EncodeDate(2024, 2, 1), EncodeDate(2024, 12, 31), EncodeDate(2024, 12, 31), 0, 0, false, "01/02/2024 au 31/12/2024", "", false,
       false, true},
  };
  for (const Cas& c : cas) {
    const TPeriodesDetailCFE p = PeriodesDetailCFE(c.Debut, c.Fin, c.Revision, c.DebutPrec, c.FinPrec, c.ColonneN_1);
    SCOPED_TRACE(DateToStr(c.Debut) + " " + DateToStr(c.Revision));
    EXPECT_EQ(p.AnneeN, AnneeDe(c.Fin));
    EXPECT_EQ(p.PeriodeN, c.N);
    EXPECT_EQ(p.PeriodeN_1, c.N_1);
    EXPECT_EQ(p.ProratiserN_1, c.Proratiser);
    EXPECT_EQ(p.SaisieN_1, c.SaisieN_1);
    EXPECT_EQ(p.SaisieN, c.SaisieN);
  }
  // 1,200.00 over 6 months, nothing paid: 600.00 to pay; N-1 not prorated takes the whole notice.
  TProvisionAnneeCFE a = ProvisionAnneeCFE(Mc(1200), 6, Mc(0), true);
  EXPECT_EQ(a.Part, Mc(600));
  EXPECT_EQ(a.APayer, Mc(600));
  a = ProvisionAnneeCFE(Mc(1200), 6, Mc(1300), false);
  EXPECT_EQ(a.Part, Mc(1200));
  EXPECT_EQ(a.APayer, Mc(0));
  EXPECT_EQ(a.ConstAvance, Mc(100));
}

// Paid 300 against ticked lines of 350: the question; Yes takes 350, No keeps 300 highlighted; equal amounts ask
// nothing.
TEST(DetailCFE, MontantCocheDifferentDuSaisi) {
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  TMontantCocheCET r = ComparerMontantCocheCET(true, Mc(350), Mc(300));
  EXPECT_EQ(r.Montant, Mc(350));
  EXPECT_TRUE(r.MisAJour);
  EXPECT_FALSE(r.Surligne);
  ASSERT_EQ(dialogue->Messages.size(), 1u);
  EXPECT_EQ(dialogue->Messages[0], "Le montant coché en N est différent du montant saisi, voulez-vous le mettre à jour ?");
  dialogue->Reponse = mrNo;
  r = ComparerMontantCocheCET(false, Mc(350), Mc(300));
  EXPECT_EQ(r.Montant, Mc(300));
  EXPECT_TRUE(r.Surligne);
  EXPECT_EQ(dialogue->Messages[1], "Le montant coché en N-1 est différent du montant saisi, voulez-vous le mettre à jour ?");
  r = ComparerMontantCocheCET(true, Mc(300), Mc(300));
  EXPECT_FALSE(r.Surligne || r.MisAJour);
  EXPECT_EQ(dialogue->Messages.size(), 2u);
  KelMessageDlg::DefinirDialogue(nullptr);
}

}  // namespace
}  // namespace kel
