// The value-added cap rules without a dossier: the value added retained around 7,600,000 of turnover, brought back to
// 12 months, the rate column by year, the relief and its texts with the minimum contribution and the total CFE as
// limits, the part of the exercise, and the justification memo read and written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/KELFormater.h"
#include "foundation/Conversions.h"
#include "yearend/cet/DonneesPlafondVACET.h"
#include "yearend/cet/PlafondVACET.h"

namespace kel {
namespace {

Currency MontantVA(double M) { return Currency::DepuisDouble(M); }
bool FinitPar(const std::string& Texte, const std::string& Fin) {
  return Texte.size() >= Fin.size() && Texte.compare(Texte.size() - Fin.size(), Fin.size(), Fin) == 0;
}
std::string TexteVA(double V) { return KELFormater::Nombre(MontantVA(V), ktcMonnetaire); }

TEST(ReglePlafondVA, ValeurAjouteeRetenueEtDouzeMois) {
  const struct {
    double CA, VA, Retenue;
  } cas[] = {{7600000, 7000000, 6080000},     // 80 % up to 7,600,000
             {7600000.01, 7000000, 6460000},  // 85 % above (6,460,000.0085 to the unit)
             {7600000, 500000, 500000},       // below the limit: unchanged
             {0, 100, 0}};
  for (const auto& c : cas) EXPECT_EQ(ValeurAjouteeRetenuePlafondVA(MontantVA(c.CA), MontantVA(c.VA)), MontantVA(c.Retenue)) << c.CA;
  EXPECT_EQ(ValeurAjouteeDouzeMoisPlafondVA(MontantVA(600000), 6), MontantVA(1200000));
  EXPECT_EQ(ValeurAjouteeDouzeMoisPlafondVA(MontantVA(600000), 0), MontantVA(0));
  EXPECT_EQ(ValeurAjouteeDouzeMoisPlafondVA(MontantVA(600000), 12), MontantVA(600000));
}

TEST(ReglePlafondVA, ColonneDuTauxParAnnee) {
  const std::pair<int, const char*> cas[] = {{2020, "CET_TAUX_PLAF"},
                                             {2021, "CET_TAUX_PLAF_DEPUIS_2021"},
                                             {2022, "CET_TAUX_PLAF_DEPUIS_2021"},
                                             {2023, "CET_TAUX_PLAF_DEPUIS_2023"},
                                             {2029, "CET_TAUX_PLAF_DEPUIS_2029"},
                                             {2030, "CET_TAUX_PLAF_DEPUIS_2030"},
                                             {2031, "CET_TAUX_PLAF_DEPUIS_2030"}};
  for (const auto& [annee, colonne] : cas) EXPECT_EQ(ColonneTauxPlafondVA(annee), colonne) << annee;
}

TEST(ReglePlafondVA, DegrevementEtSesLimites) {
  // Cap above the minimum, relief below the total CFE.
  TDegrevementPlafondVA d = DegrevementPlafondVA(MontantVA(10000), MontantVA(6000), MontantVA(500), MontantVA(8000));
  EXPECT_EQ(d.Montant, MontantVA(4000));
  EXPECT_FALSE(d.CotisationMiniVisible);
  EXPECT_EQ(d.LibelleGlobal, "Montant du dégrèvement : " + TexteVA(10000) + " - " + TexteVA(6000) + " = " + TexteVA(4000) + ".");
  // Relief above the total CFE: limited to it.
  d = DegrevementPlafondVA(MontantVA(10000), MontantVA(6000), MontantVA(500), MontantVA(3000));
  EXPECT_EQ(d.Montant, MontantVA(3000));
  EXPECT_EQ(d.LibelleGlobal, "Montant du dégrèvement : " + TexteVA(10000) + " - " + TexteVA(6000) + " = " + TexteVA(4000) + ". Limité à Total CFE : " + TexteVA(3000));
  // Total CET not above the cap: none.
  d = DegrevementPlafondVA(MontantVA(6000), MontantVA(6000), MontantVA(500), MontantVA(3000));
  EXPECT_EQ(d.Montant, MontantVA(0));
  EXPECT_TRUE(FinitPar(d.LibelleGlobal, " Il n'y a pas de dégrèvement.")) << d.LibelleGlobal;
  // Cap not above the minimum: total CET - minimum, limited to the total CFE, 0 when negative.
  d = DegrevementPlafondVA(MontantVA(10000), MontantVA(400), MontantVA(500), MontantVA(20000));
  EXPECT_TRUE(d.CotisationMiniVisible);
  EXPECT_EQ(d.Montant, MontantVA(9500));
  EXPECT_EQ(d.LibelleCotisMini, "Montant maximum du dégrèvement : " + TexteVA(10000) + " - " + TexteVA(500) + " = " + TexteVA(9500) + ".");
  d = DegrevementPlafondVA(MontantVA(10000), MontantVA(400), MontantVA(500), MontantVA(2000));
  EXPECT_EQ(d.Montant, MontantVA(2000));
  EXPECT_NE(d.LibelleCotisMini.find(" Limité à Total CFE : " + TexteVA(2000)), std::string::npos);
  d = DegrevementPlafondVA(MontantVA(300), MontantVA(400), MontantVA(500), MontantVA(2000));
  EXPECT_EQ(d.Montant, MontantVA(0));
  EXPECT_TRUE(FinitPar(d.LibelleCotisMini, " Il n'y a pas de dégrèvement.")) << d.LibelleCotisMini;
  // The print's captions: two blanks, no colon.
  d = DegrevementPlafondVA(MontantVA(10000), MontantVA(6000), MontantVA(500), MontantVA(3000), true);
  EXPECT_EQ(d.LibelleGlobal.rfind("Montant du dégrèvement  ", 0), 0u);
  EXPECT_NE(d.LibelleGlobal.find("Limité à Total CFE  "), std::string::npos);
}

TEST(ReglePlafondVA, PartDeLExercice) {
  EXPECT_EQ(PartExercicePlafondVA(MontantVA(1234.565), 12), MontantVA(1234.57));
  EXPECT_EQ(PartExercicePlafondVA(MontantVA(1234.565), 6), MontantVA(617.28));
  EXPECT_EQ(PartExercicePlafondVA(MontantVA(1000), 0), MontantVA(0));
}

TEST(ReglePlafondVA, MemoDesJustifications) {
  const std::string texte = EcrireJustificationsCET({{"Taxe A", MontantVA(100.5)}, {"Taxe B", MontantVA(20)}});
  EXPECT_EQ(texte, "Taxe A\t100,5\tTaxe B\t20");
  std::vector<TJustificationCET> l = LireJustificationsCET(texte + '\0');
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].Libelle, "Taxe B");
  EXPECT_EQ(MontantJustificationCET(l[0]) + MontantJustificationCET(l[1]), MontantVA(120.5));
  // An odd last item: a line whose empty amount counts 0; an amount that is no number counts 0.
  l = LireJustificationsCET("A\t10\tB");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].Montant, "");
  EXPECT_EQ(MontantJustificationCET(l[1]), MontantVA(0));
  EXPECT_EQ(MontantJustificationCET({"C", "1O"}), MontantVA(0));
  EXPECT_TRUE(LireJustificationsCET("").empty());
}

TEST(ReglePlafondVA, EcrituresDesDeuxAnnees) {
  const auto annee = [](const char* Deb, const char* Cre, double Part, bool Degrev = true) {
    TAnneeEcriturePlafondVA a;
    a.Demandee = true;
    a.Degrevement = Degrev;
    a.CompteDebit = Deb;
    a.CompteCredit = Cre;
    a.Annee = "2024";
    a.Part = MontantVA(Part);
    return a;
  };
  // A non-"447" debit: reversed, with the annex, whole amounts (1,234.57 gives 1,235), no XG amount.
  TPlanEcrituresPlafondVA p = PlanEcrituresPlafondVA({}, annee("4487", "635100", 1234.57));
  ASSERT_EQ(p.Ecritures.size(), 1u);
  EXPECT_TRUE(p.Ecritures[0].Extourne);
  ASSERT_EQ(p.Ecritures[0].Lignes.size(), 2u);
  EXPECT_EQ(p.Ecritures[0].Lignes[0].Debit, MontantVA(1235));
  EXPECT_TRUE(p.Ecritures[0].Lignes[0].Annexe);
  EXPECT_FALSE(p.Ecritures[0].Lignes[1].Annexe);
  EXPECT_EQ(p.Ecritures[0].Lignes[1].Libelle, "Dégrèv. CFE 2024 plafond VA");
  EXPECT_EQ(p.TotalClasse7, MontantVA(0));
  // A "447" debit against class 7: not reversed, no annex, the amount for the XG line.
  p = PlanEcrituresPlafondVA({}, annee("447100", "758000", 500, false));
  ASSERT_EQ(p.Ecritures.size(), 1u);
  EXPECT_FALSE(p.Ecritures[0].Extourne);
  EXPECT_FALSE(p.Ecritures[0].Lignes[0].Annexe);
  EXPECT_EQ(p.Ecritures[0].Lignes[0].Libelle, "Provision CFE 2024 plafond VA");
  EXPECT_EQ(p.TotalClasse7, MontantVA(500));
  // 0.49 rounds to nothing; parts 0 and 500 book N only.
  EXPECT_TRUE(PlanEcrituresPlafondVA({}, annee("4487", "6351", 0.49)).Ecritures.empty());
  p = PlanEcrituresPlafondVA(annee("4487", "6351", 0), annee("4487", "6351", 500));
  ASSERT_EQ(p.Ecritures.size(), 1u);
  EXPECT_EQ(p.Ecritures[0].Lignes.size(), 2u);
  // Debit accounts of both kinds: two entries, N-1 ("447") not reversed, N reversed.
  p = PlanEcrituresPlafondVA(annee("447100", "758000", 300), annee("4487", "6351", 200));
  ASSERT_EQ(p.Ecritures.size(), 2u);
  EXPECT_FALSE(p.Ecritures[0].Extourne);
  EXPECT_TRUE(p.Ecritures[1].Extourne);
  EXPECT_EQ(p.Ecritures[1].Lignes[0].Debit, MontantVA(200));
}

// The tabs by exercise and revision date, and the title of the relief of each tab.
TEST(ReglePlafondVA, OngletsEtTitres) {
  const auto d = [](int J, int M, int A) { return EncodeDate(A, M, J); };
  const struct {
    TDateTime Debut, Fin, Revision;
    TCET_PLAFOND_VA Mode;
    std::vector<std::string> Onglets;
    int Masquer;
    std::vector<std::string> Titres;
  } cas[] = {
      {d(1, 1, 2024), d(31, 12, 2024), d(31, 12, 2024), TPV_N, {"2024"}, 3, {"Dégrèvement 2024"}},
      {d(1, 1, 2024), d(31, 12, 2024), d(30, 9, 2024), TPV_N, {"2024"}, 3, {"Provision 2024 du 01/01/2024 au 30/09/2024"}},
      // Revised in the civil year before the end: N-1 alone.
      {d(1, 7, 2023), d(30, 6, 2024), d(31, 12, 2023), TPV_N_1, {"2023"}, 4, {"Dégrèvement 2023"}},
      // Revised at the end: both years, the provision of N from 1 January.
      {d(1, 7, 2023), d(30, 6, 2024), d(30, 6, 2024), TPV_LesDeux, {"2023", "2024"}, 0,
       {"Dégrèvement 2023", "Provision 2024 du 01/01/2024 au 30/06/2024"}},
  };
  for (const auto& c : cas) {
    const TOngletsPlafondVA o = OngletsPlafondVA(c.Debut, c.Fin, c.Revision);
    EXPECT_FALSE(o.Aucun);
    EXPECT_EQ(o.Mode, c.Mode) << c.Titres[0];
    EXPECT_EQ(o.Onglets, c.Onglets) << c.Titres[0];
    EXPECT_EQ(o.ColonneMasquer, c.Masquer) << c.Titres[0];
    EXPECT_EQ(o.Selection, static_cast<int>(c.Onglets.size()) - 1);
    for (size_t i = 0; i < c.Titres.size(); ++i)
      EXPECT_EQ(TitreDegrevementPlafondVA(o.Mode, static_cast<int>(i), c.Debut, c.Fin, c.Revision), c.Titres[i]);
  }
  EXPECT_FALSE(MoisExerciceVisiblesPlafondVA(TPV_LesDeux, 0));
  EXPECT_TRUE(MoisExerciceVisiblesPlafondVA(TPV_LesDeux, 1));
  EXPECT_TRUE(OngletsPlafondVA(d(1, 1, 2025), d(31, 12, 2024), d(31, 12, 2024)).Aucun);
}

}  // namespace
}  // namespace kel
