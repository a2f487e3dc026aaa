// The CVAE statement's own figures and captions: the cap whatever the setting, the reference turnover unrounded,
// the minimum, the relief capped by the contribution, the additional tax of a year with its own row only, the
// fees and total that follow the year's minimum, the provision of a negative total; the captions of the usual
// calendar, of two exercises in one civil year, of a long exercise and of a first exercise.
#include <gtest/gtest.h>

#include "foundation/Conversions.h"
#include "yearend/cet/EditionCVAE.h"

namespace kel {
namespace {

Currency Ce(double M) { return Currency::DepuisDouble(M); }
TDateTime De(int J, int M, int A) { return EncodeDate(A, M, J); }

TDonneesEditionCVAE Donnees(int Annee, double VA, double CA) {
  TDonneesEditionCVAE d;
  for (int k = 0; k < 3; ++k) {
    d.Colonnes[k].Annee = Annee - k;
    d.Colonnes[k].Mois = 12;
    d.Colonnes[k].Prorata = 12;
  }
  d.Colonnes[0].VA = Ce(VA);
  d.Colonnes[0].CA = Ce(CA);
  return d;
}

TEST(EditionCVAE, CalculPropreALEdition) {
  // Below 500,000 outside any group: no rate, no contribution, no minimum.
  TResultatEditionCVAE r = CalculerEditionCVAE(Donnees(2023, 300000, 499999))[0];
  EXPECT_EQ(r.Taux, Currency());
  EXPECT_EQ(r.Cotis, Currency());
  EXPECT_EQ(r.Mini, Currency());
  // 2024, 150 of contribution at 1,000,000: the relief is the contribution itself.
  r = CalculerEditionCVAE(Donnees(2024, 750000, 1000000))[0];
  EXPECT_EQ(r.Cotis, Ce(150));
  EXPECT_EQ(r.Abatt, Ce(150));
  EXPECT_EQ(r.ApAbatt, Currency());
  EXPECT_EQ(r.Mini, Currency());  // never a minimum from 2024
  // The cap whatever the setting: 80 % at 7,600,000 exactly.
  r = CalculerEditionCVAE(Donnees(2024, 7000000, 7600000))[0];
  EXPECT_EQ(r.VAret, Ce(6080000));
  // The reference turnover is not rounded.
  TDonneesEditionCVAE d = Donnees(2024, 0, 1000000.5);
  d.Colonnes[0].Mois = 7;
  EXPECT_EQ(CalculerEditionCVAE(d)[0].CAref, Ce(1714286.5714));
  d.Colonnes[0].Mois = 0;
  EXPECT_EQ(CalculerEditionCVAE(d)[0].CAref, Currency());
}

TEST(EditionCVAE, MinimumTaxeAdditionnelleEtFrais) {
  // 2023 at 600,000 (rate 0.01): 2,900,000 of value added is capped at 480,000: 48, relieved whole.
  TDonneesEditionCVAE d = Donnees(2023, 2900000, 600000);
  d.Colonnes[0].CFE = Ce(-40);  // ExoRed 40
  d.GestionTaxeAdd = true;
  d.TauxTaxeAdd = {{2021, 10}, {2023, 10}, {2025, 10}};
  TResultatEditionCVAE r = CalculerEditionCVAE(d)[0];
  EXPECT_EQ(r.ExoRed, Ce(40));
  EXPECT_EQ(r.Mini, Ce(63));
  EXPECT_EQ(r.TA, Ce(6));  // on the minimum
  EXPECT_EQ(r.Total, Ce(69));
  d.VAIntegrExo = true;
  d.Colonnes[0].CFE = Currency();
  EXPECT_EQ(CalculerEditionCVAE(d)[0].Mini, Currency());
  // 2024 lies between 2021 and 2025 without a row of its own: no additional tax.
  d = Donnees(2024, 2000000, 20000000);
  d.GestionTaxeAdd = true;
  d.TauxTaxeAdd = {{2021, 10}, {2025, 10}};
  r = CalculerEditionCVAE(d)[0];
  EXPECT_GT(r.ExoRed, Currency());
  EXPECT_EQ(r.TA, Currency());
  // 2022: the fees on the contribution and the additional tax.
  d = Donnees(2022, 1408451, 20000000);
  d.GestionTaxeAdd = true;
  d.TauxTaxeAdd = {{2022, 10}};
  d.TauxFraisGestion = 1;
  r = CalculerEditionCVAE(d)[0];
  EXPECT_EQ(r.ExoRed, Ce(10000));
  EXPECT_EQ(r.TA, Ce(1000));
  EXPECT_EQ(r.Frais, Ce(110));
  EXPECT_EQ(r.Total, Ce(11110));
  // 2025: the complementary contribution only when managed.
  d = Donnees(2025, 1408451, 20000000);
  d.TauxContribComplementaire = 47.4;
  EXPECT_EQ(CalculerEditionCVAE(d)[0].CC, Currency());
  d.GestionContribComplementaire = true;
  r = CalculerEditionCVAE(d)[0];
  EXPECT_EQ(r.CC, Ce(1202));  // 2,535 × 47.4 %
  EXPECT_EQ(r.Total, Ce(2535 + 1202));
}

TEST(EditionCVAE, ProvisionDesDeuxPeriodesCiviles) {
  // 2025: a negative contribution after exemptions gives a negative complementary contribution, hence total.
  TDonneesEditionCVAE d = Donnees(2025, 1000000, 20000000);
  d.GestionContribComplementaire = true;
  d.TauxContribComplementaire = 47.4;
  d.Colonnes[0].CFE = Ce(50000);
  d.Colonnes[0].Acompte = Ce(700);
  d.Colonnes[1] = d.Colonnes[0];
  d.Colonnes[1].Annee = 2024;
  d.Colonnes[1].CFE = Currency();
  d.Colonnes[1].Prorata = 6;
  d.Colonnes[1].Acompte = Ce(1000);
  std::array<TResultatEditionCVAE, 3> r = CalculerEditionCVAE(d);
  EXPECT_LT(r[0].Total, Currency());
  EXPECT_EQ(r[0].CotisationTotale, Currency());
  EXPECT_EQ(r[0].ChargePayer, Currency());
  EXPECT_EQ(r[0].ChargeConstAva, Ce(700));
  // 2024 at 20,000,000: 0.27 % of 1,000,000 = 2,700, half over 6 months.
  EXPECT_EQ(r[1].Total, Ce(2700));
  EXPECT_EQ(r[1].Part, Ce(1350));
  EXPECT_EQ(r[1].ChargePayer, Ce(350));
  d.AffichageProratiserN_1 = false;
  EXPECT_EQ(CalculerEditionCVAE(d)[1].Part, Ce(2700));
}

TEST(EditionCVAE, LibellesDesColonnes) {
  struct Cas {
    const char* Nom;
    TCalendrierCVAE Calendrier;
    std::array<std::string, 3> Colonnes;
    std::string SecondN, CivileN;
    bool AcompteN_1;
  };
  const Cas cas[] = {
      {"usuel",
       {De(1, 1, 2024), De(31, 12, 2024), De(1, 1, 2023), De(31, 12, 2023), 0, 0, 0, 0, De(31, 12, 2024)},
       {"du 01/01/2024 au 31/12/2024", "du 01/01/2023 au 31/12/2023", "Pas d'exercice"},
       "",
       "du 01/01/2024 au 31/12/2024",
       true},
      {"deux exercices dans l'année",
       {De(1, 7, 2024), De(31, 12, 2024), De(1, 7, 2023), De(30, 6, 2024), De(1, 7, 2022), De(30, 6, 2023), 0, 0, De(31, 12, 2024)},
       {"du 01/07/2023 au 30/06/2024", "du 01/07/2022 au 30/06/2023", "Pas d'exercice"},
       "du 01/07/2024 au 31/12/2024",
       "du 01/07/2024 au 31/12/2024",
       true},
      {"long",
       {De(1, 10, 2023), De(31, 3, 2025), De(1, 10, 2022), De(30, 9, 2023), 0, 0, 0, 0, De(31, 3, 2025)},
       {"du 01/01/2025 au 31/03/2025", "du 01/10/2023 au 31/12/2024", "du 01/10/2022 au 30/09/2023"},
       "",
       "du 01/01/2025 au 31/03/2025",
       true},
      {"premier exercice",
       {De(1, 3, 2024), De(31, 12, 2024), 0, 0, 0, 0, 0, 0, De(31, 12, 2024)},
       {"du 01/03/2024 au 31/12/2024", "Pas d'exercice", "Pas d'exercice"},
       "",
       "du 01/03/2024 au 31/12/2024",
       false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const TLibellesEditionCVAE l = LibellesEditionCVAE(c.Calendrier);
    EXPECT_EQ(l.Colonnes, c.Colonnes);
    EXPECT_EQ(l.SecondN, c.SecondN);
    EXPECT_EQ(l.PeriodeCivileN, c.CivileN);
    EXPECT_EQ(l.PeriodeCivileN_1, c.Colonnes[1]);
    EXPECT_EQ(l.AcompteN_1Imprime, c.AcompteN_1);
  }
}

}  // namespace
}  // namespace kel
