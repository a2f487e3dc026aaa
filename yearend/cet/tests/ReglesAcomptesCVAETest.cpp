// The rules of the CVAE instalments that need no dossier: the due dates around an exercise, the deduction of
// small companies by year, the additional-tax rate of a year among the years set, and the reference figures the
// frame hands to the instalment window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "yearend/cet/AcomptesCVAE.h"

namespace kel {
namespace {

Currency Mt(double M) { return Currency::DepuisDouble(M); }
using Liste = std::vector<std::string>;

TEST(EcheancesAcomptesCVAE, AutourDeLExercice) {
  struct Cas {
    TDateTime Debut, Fin;
    Liste Attendu;
  };
  const Cas cas[] = {
      {EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), {"15/06/2024", "15/09/2024", "15/06/2025", "15/09/2025"}},
      {EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30), {"15/09/2023", "15/06/2024", "15/09/2024", "15/06/2025"}},
      // An exercise ending on 15 June holds that date and goes on with 15 September.
      {EncodeDate(2024, 7, 1), EncodeDate(2025, 6, 15), {"15/09/2024", "15/06/2025", "15/09/2025", "15/06/2026"}},
      // Ending between the two dates: September of the year, then June of the next.
      {EncodeDate(2025, 1, 1), EncodeDate(2025, 7, 31), {"15/06/2025", "15/09/2025", "15/06/2026"}},
      {EncodeDate(2025, 1, 1), EncodeDate(2025, 3, 31), {"15/06/2025", "15/09/2025"}},
  };
  for (const Cas& c : cas) EXPECT_EQ(EcheancesAcomptesCVAE(c.Debut, c.Fin), c.Attendu) << DateToStr(c.Fin);
  // A long exercise lists 15 due dates at most.
  EXPECT_EQ(EcheancesAcomptesCVAE(EncodeDate(2010, 1, 1), EncodeDate(2024, 12, 31)).size(), 15u);
  TAcomptesCVAE a;
  a.Echeances = EcheancesAcomptesCVAE(EncodeDate(2029, 1, 1), EncodeDate(2029, 12, 31));
  EXPECT_EQ(a.Echeances, (Liste{"15/06/2029", "15/09/2029", "15/06/2030", "15/09/2030"}));
  EXPECT_TRUE(a.EcheanceSelectionnable(1));
  EXPECT_FALSE(a.EcheanceSelectionnable(2));
  EXPECT_EQ(AnneeEcheanceCVAE("15/09/2029"), 2029);
  EXPECT_TRUE(EcheanceJuinCVAE("15/06/2029"));
  EXPECT_TRUE(EcheanceSeptembreCVAE("15/09/2029"));
  EXPECT_FALSE(EcheanceJuinCVAE("15/09/2029"));
}

TEST(EcheancesAcomptesCVAE, ExerciceDeReferenceParDefaut) {
  const TDateTime d = EncodeDate(2024, 1, 1), f = EncodeDate(2024, 12, 31);
  EXPECT_EQ(ExerciceReferenceParDefautCVAE(true, "15/09/2024", d, f), 1);
  EXPECT_EQ(ExerciceReferenceParDefautCVAE(true, "15/06/2025", d, f), 2);
  EXPECT_EQ(ExerciceReferenceParDefautCVAE(false, "15/09/2024", d, f), 2);
}

// The buttons: nothing without a due date, a reference or with an item without exercise; the preview, the entry
// and the EDI payment once generated (the EDI not in the company's web access); the entry's view and deletion
// once there is one.
TEST(BoutonsAcompteCVAE, Etats) {
  struct Cas {
    int Index, Item;
    bool DejaGenere, Web;
    int NbEcr;
    TBoutonsAcompteCVAE Attendu;
  };
  const Cas cas[] = {
      {-1, 2, true, false, 1, {}},
      {0, -1, true, false, 1, {}},
      {0, 0, true, false, 1, {}},  // item 0 without exercise
      {0, 2, false, false, 0, {true, false, false, false, false, false}},
      {0, 2, true, false, 0, {true, true, true, true, false, false}},
      {0, 2, true, true, 0, {true, true, false, true, false, false}},
      {0, 2, true, false, 2, {true, true, true, true, true, true}},
  };
  for (const Cas& c : cas) {
    const TBoutonsAcompteCVAE b = BoutonsAcompteCVAE(c.Index, c.Item, {0}, c.DejaGenere, c.Web, c.NbEcr);
    const auto v = [](const TBoutonsAcompteCVAE& x) { return std::vector<bool>{x.Generation, x.Apercu, x.EDI, x.Ecriture, x.VisuEcr, x.SuppEcr}; };
    EXPECT_EQ(v(b), v(c.Attendu)) << c.Index << " " << c.Item << " " << c.DejaGenere << c.Web << c.NbEcr;
  }
}

TEST(DeductionAcompteCVAE, ParAnnee) {
  const std::pair<int, double> cas[] = {{2020, 1000}, {2021, 500}, {2022, 500}, {2023, 250}, {2024, 188}, {2025, 125},
                                        {2026, 188},  {2027, 188}, {2028, 125}, {2029, 63},  {2035, 63}};
  for (const auto& [annee, d] : cas) EXPECT_EQ(DeductionAcompteCVAE(annee), Mt(d)) << annee;
}

TEST(TauxTaxeAdditionnelleCVAE, AnneeLaPlusProcheAvant) {
  const std::map<int32_t, double> taux = {{2023, 3.46}, {2026, 2.5}};
  const std::pair<int, double> cas[] = {{2022, 0}, {2023, 3.46}, {2025, 3.46}, {2026, 2.5}, {2027, 2.5}};
  for (const auto& [annee, t] : cas) EXPECT_DOUBLE_EQ(TauxTaxeAdditionnelleCVAE(annee, taux), t) << annee;
  EXPECT_EQ(TauxTaxeAdditionnelleCVAE(2025, {}), 0);
}

// The frame's figures of each column: a turnover equal to its reference hands 0 in row 1; a group of 7,630,000
// or more hands its turnover in row 3 and, from a reference of 2,000,000, in row 4.
TEST(ReferencesAcompteCVAE, LignesParColonne) {
  TEntreesCVAE e;
  TCalculCVAE c;
  e.DossierGroupe = true;
  e.Colonnes[0].CA = Mt(1500000.4);  // brought to 12 months: the reference differs
  c.Colonnes[0].CARef = Mt(1800000.6);
  e.Colonnes[0].CAGR = Mt(7629999.99);
  e.Colonnes[1].CA = c.Colonnes[1].CARef = Mt(2500000);
  e.Colonnes[1].CAGR = Mt(8000000.5);
  e.Colonnes[2].CA = c.Colonnes[2].CARef = Mt(1000000);
  e.Colonnes[2].CAGR = Mt(9000000);
  e.Colonnes[0].VA = Mt(700000.5);
  c.Colonnes[0].VARetenu = Mt(600000.49);
  c.Colonnes[0].Cotisation = Mt(1234);
  c.Colonnes[0].TauxImposition = Mt(0.19);
  TColonnesCVAE col;
  col.Colonnes[0] = {"du 01/01/2024 au 31/12/2024", "second", 0, 0};
  col.Colonnes[1].Ligne1 = "N-1";
  col.Colonnes[2].Ligne1 = "Pas d'exercice";
  const TReferencesAcompteCVAE r = ReferencesAcompteCVAE(e, c, col);
  // Column 1: below the group threshold.
  EXPECT_EQ(r(1, 1), Mt(1500000));
  EXPECT_EQ(r(2, 1), Mt(1800001));
  EXPECT_EQ(r(3, 1), Mt(0));
  EXPECT_EQ(r(4, 1), Mt(1800000.6));
  EXPECT_EQ(r(5, 1), Mt(0.19));
  EXPECT_EQ(r(6, 1), Mt(700001));
  EXPECT_EQ(r(7, 1), Mt(600000));
  EXPECT_EQ(r(8, 1), Mt(1234));
  // Column 2: a group whose reference is 2,000,000 or more tests the group turnover.
  EXPECT_EQ(r(1, 2), Mt(0));
  EXPECT_EQ(r(3, 2), Mt(8000001));
  EXPECT_EQ(r(4, 2), Mt(8000000.5));
  // Column 3: a group under 2,000,000 tests its own reference.
  EXPECT_EQ(r(1, 3), Mt(0));
  EXPECT_EQ(r(3, 3), Mt(9000000));
  EXPECT_EQ(r(4, 3), Mt(1000000));
  EXPECT_EQ(r.Dates, (std::array<std::string, 4>{"Pas d'exercice", "N-1", "du 01/01/2024 au 31/12/2024", "second"}));
  // Not a group: row 3 stays 0 and row 4 is the reference whatever the group turnover.
  e.DossierGroupe = false;
  const TReferencesAcompteCVAE s = ReferencesAcompteCVAE(e, c, col);
  EXPECT_EQ(s(3, 2), Mt(0));
  EXPECT_EQ(s(4, 2), Mt(2500000));
  EXPECT_EQ(s(1, 2), Mt(0));
}

}  // namespace
}  // namespace kel
