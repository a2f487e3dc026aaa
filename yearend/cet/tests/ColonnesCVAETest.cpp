// The CVAE frame's columns for each kind of calendar (one exercise per civil year, two exercises closing in one
// civil year, an exercise over two civil years with the revision date in either, a first exercise), the N-1 month
// count, the year being filed and its column, and the booklet groupings of each chart.
#include <gtest/gtest.h>

#include "foundation/Conversions.h"
#include "yearend/cet/ColonnesCVAE.h"

namespace kel {
namespace {

// Takes day, month, year and swaps them into the year, month, day order of EncodeDate, so D(1, 7,
// 2023) is 1 July 2023 and the tables read like the French labels they are checked against.
TDateTime D(int J, int M, int A) { return EncodeDate(A, M, J); }

TEST(ColonnesCVAE, PeriodesSelonLeCalendrier) {
  struct Cas {
    const char* Nom;
    // Four start and end pairs, latest exercise first, then the revision date; a pair of 0 means
    // there is no such exercise.
    TCalendrierCVAE Calendrier;
    std::array<std::string, 3> Lignes;
    // Filled only when two exercises close in one civil year: those ending 30/06/2024 and
    // 31/12/2024 share column 0, the earlier on its first line and the later here.
    std::string Ligne2;
    // With two exercises in column 0 the start expected is the later one's, 01/07/2024, although
    // the first line shows 01/07/2023. A column reading "Pas d'exercice" has start 0.
    std::array<TDateTime, 3> Debuts;
    // In these cases Prorata is true exactly when the revision date differs from the latest
    // exercise's end. AcompteN2 is false only for a first exercise begun in the revision year: a
    // start on 01/03/2024 clears it, one on 01/09/2023 does not.
    bool Prorata, Colonne1, AcompteN2;
  };
  // A long exercise is cut at 1 January of its closing year: 01/10/2023 to 31/03/2025 gives column
  // 0 from 01/01/2025 and column 1 up to 31/12/2024. Revised on 31/12/2024, column 0 shrinks to
  // the single day 01/01/2025 and is inactive.
  const Cas cas[] = {
      {"usuel",
       {D(1, 1, 2024), D(31, 12, 2024), D(1, 1, 2023), D(31, 12, 2023), D(1, 1, 2022), D(31, 12, 2022), 0, 0, D(31, 12, 2024)},
       {"du 01/01/2024 au 31/12/2024", "du 01/01/2023 au 31/12/2023", "du 01/01/2022 au 31/12/2022"},
       "",
       {D(1, 1, 2024), D(1, 1, 2023), D(1, 1, 2022)},
       false, true, true},
      {"décalé, révision l'année suivante",
       {D(1, 7, 2023), D(30, 6, 2024), D(1, 7, 2022), D(30, 6, 2023), 0, 0, 0, 0, D(30, 6, 2025)},
       {"du 01/07/2023 au 30/06/2025", "du 01/07/2022 au 30/06/2023", "Pas d'exercice"},
       "",
       {D(1, 7, 2023), D(1, 7, 2022), 0},
       true, true, true},
      {"deux exercices dans l'année",
       {D(1, 7, 2024), D(31, 12, 2024), D(1, 7, 2023), D(30, 6, 2024), D(1, 7, 2022), D(30, 6, 2023), 0, 0, D(31, 12, 2024)},
       {"du 01/07/2023 au 30/06/2024", "du 01/07/2022 au 30/06/2023", "Pas d'exercice"},
       "du 01/07/2024 au 31/12/2024",
       {D(1, 7, 2024), D(1, 7, 2022), 0},
       false, true, true},
      {"long, révision dans l'année de fin",
       {D(1, 10, 2023), D(31, 3, 2025), D(1, 10, 2022), D(30, 9, 2023), 0, 0, 0, 0, D(31, 3, 2025)},
       {"du 01/01/2025 au 31/03/2025", "du 01/10/2023 au 31/12/2024", "du 01/10/2022 au 30/09/2023"},
       "",
       {D(1, 1, 2025), D(1, 10, 2023), D(1, 10, 2022)},
       false, true, true},
      {"long, révision avant l'année de fin",
       {D(1, 10, 2023), D(31, 3, 2025), D(1, 10, 2022), D(30, 9, 2023), 0, 0, 0, 0, D(31, 12, 2024)},
       {"du 01/01/2025 au 01/01/2025", "du 01/10/2023 au 31/12/2024", "du 01/10/2022 au 30/09/2023"},
       "",
       {D(1, 1, 2025), D(1, 10, 2023), D(1, 10, 2022)},
       true, false, true},
      {"premier exercice de l'année de révision",
       {D(1, 3, 2024), D(31, 12, 2024), 0, 0, 0, 0, 0, 0, D(31, 12, 2024)},
       {"du 01/03/2024 au 31/12/2024", "Pas d'exercice", "Pas d'exercice"},
       "",
       {D(1, 3, 2024), 0, 0},
       false, true, false},
      {"premier exercice commencé avant",
       {D(1, 9, 2023), D(31, 12, 2024), 0, 0, 0, 0, 0, 0, D(31, 12, 2024)},
       {"du 01/01/2024 au 31/12/2024", "Pas d'exercice", "Pas d'exercice"},
       "",
       {D(1, 1, 2024), 0, 0},
       false, true, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const TColonnesCVAE r = AfficherPeriodesColonnes(c.Calendrier);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(r.Colonnes[k].Ligne1, c.Lignes[k]) << k;
      EXPECT_EQ(r.Colonnes[k].Deb, c.Debuts[k]) << k;
    }
    EXPECT_EQ(r.Colonnes[0].Ligne2, c.Ligne2);
    EXPECT_EQ(r.AffichageProratiserN_1, c.Prorata);
    EXPECT_EQ(r.Colonne1Active, c.Colonne1);
    EXPECT_EQ(r.AcompteN2Actif, c.AcompteN2);
    // The provision for N follows the later exercise when column 0 holds two, otherwise that
    // column's only line.
    EXPECT_EQ(r.PeriodeProvisionN, c.Ligne2.empty() ? c.Lignes[0] : c.Ligne2);
    EXPECT_EQ(r.PeriodeProvisionN_1, c.Lignes[1]);
  }
}

TEST(ColonnesCVAE, AnneeEnCoursDeDepot) {
  EXPECT_EQ(AnneeEnCoursDeDepot(false, 2026, {2026, 2025, 2024}), "2025");
  EXPECT_EQ(AnneeEnCoursDeDepot(true, 2026, {2026, 2025, 2024}), "2026");
  // The result is no fixed offset from the year passed: with the same flag, 2026 gave 2026 but
  // 2027 gives 2025.
  EXPECT_EQ(AnneeEnCoursDeDepot(true, 2027, {2027, 2026, 2025}), "2025");
  EXPECT_EQ(ColonneEnCoursDeDepot("2025", {2026, 2025, 2024}), 1);
  // A year absent from the three columns gives -1, which has to be tested before it is used as an
  // index.
  EXPECT_EQ(ColonneEnCoursDeDepot("2025", {2024, 2023, 2022}), -1);
}

TEST(ColonnesCVAE, RegroupementsSelonLePlan) {
  struct Cas {
    const char* Plan;
    char Imposition;
    const char* Regime;
    const char* VA;
    const char* CA;
  };
  // The tax letter matters for NOT: 'S' takes the BIC groupings, 'R' its own, while BNC keeps its
  // own even with 'S'. An empty string means no grouping, and VA can be empty while CA is not, as
  // for ASS under "MI".
  const Cas cas[] = {
      {"BIC", 'S', "RN", "C59E_SA", "CVAE_CA_BIC"}, {"BIC", 'R', "RS", "C33E_117", "CVAE_CA_BIC"},
      {"ASS", 'S', "MI", "", "CVAE_CA_BIC"},        {"NOT", 'S', "RN", "C59E_SA", "CVAE_CA_BIC"},
      {"NOT", 'R', "RN", "NOT_35E_EXB", "CVAE_CA_NOT"}, {"BNC", 'S', "RN", "35E_EXB", "CVAE_CA_BNC"},
      {"BNA", ' ', "", "BNA_EXB", "CVAE_CA_BNA"},   {"SCI", ' ', "", "72EVA", "CVAE_CA_SCI"},
      {"AGR", 'S', "RN", "", ""},
  };
  for (const Cas& c : cas) {
    const TRegroupementsCVAE r = RegroupementsCVAE(c.Plan, c.Imposition, c.Regime);
    // The three inputs are streamed because plans repeat in the table, so the plan alone would not
    // identify a failing row.
    EXPECT_EQ(r.VA, c.VA) << c.Plan << c.Imposition << c.Regime;
    EXPECT_EQ(r.CA, c.CA) << c.Plan << c.Imposition << c.Regime;
  }
}

}  // namespace
}  // namespace kel
