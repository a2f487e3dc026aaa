// The memory balance (sorted accounts, amounts per period, the two kinds of period arrays kept apart), the
// exercise positions of an open dossier (known, invented earlier and later exercises, the revision date as
// the end of N) and the cycle roots read from the commons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/TableMemBalArc.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

Currency Mt(double Valeur) { return Currency::DepuisDouble(Valeur); }
TDateTime Jour(const char* Texte) { return StrToDate(Texte); }
std::string Txt(const TPeriode& P) { return DateToStr(P.Deb) + "-" + DateToStr(P.Fin); }

template <typename F> std::string ErreurDe(F&& Action) {
  try {
    Action();
  } catch (const EGestion& e) {
    return e.what();
  }
  return "(aucune erreur)";
}

// ---- Memory balance ----------------------------------------------------------------------------------------

TEST(TableMemBalArc, SoldesParPeriodeEtComptesTries) {
  TTableMemBalArc table;
  EXPECT_EQ(table.Ajouter("706000"), 0);
  EXPECT_EQ(table.Ajouter("401000"), 0);
  const int32_t i = table.IndexOf("706000");
  ASSERT_EQ(i, 1);
  EXPECT_EQ(table.LireSolde(i, 2), Currency());
  table.Ecrire(i, 2, Mt(150), cdcDebit);
  table.Ecrire(i, 2, Mt(40), cdcCredit);
  table.Ecrire(i, 2, Mt(7), cdcBudget);
  for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(table.LireSolde(i, p), p == 2 ? Mt(110) : Currency()) << p;
  EXPECT_EQ(table.Lire(i, 2, cdcBudget), Mt(7));
  // A value that names no choice (3: still within the type's values, a larger one would be undefined).
  EXPECT_EQ(table.Lire(i, 2, static_cast<TChoixDebitCredit>(3)), Currency());

  // An account added again keeps its amounts and its place.
  EXPECT_EQ(table.Ajouter("706000"), i);
  EXPECT_EQ(table.LireSolde(i, 2), Mt(110));
  EXPECT_EQ(table.Ajouter("512000"), 1);
  EXPECT_EQ(table.Strings(0), "401000");
  EXPECT_EQ(table.Strings(2), "706000");
  table.Supprimer(0);
  EXPECT_EQ(table.Strings(0), "512000");
  table.ToutSupprimer();
  EXPECT_EQ(table.Count(), 0);
}

TEST(TableMemBalArc, PeriodesFixesEtDynamiquesNeSeMelangentPas) {
  TTableMemBalArc fixe;
  TTableMemBalArc dyn(7);
  fixe.Ajouter("1");
  dyn.Ajouter("1");
  const std::string dynamiques = "Cette instance doit utiliser des périodes dynamiques. Utiliser la méthode PerDCDyn.";
  const std::string standards = "Cette instance doit utiliser des périodes standards. Utiliser la méthode PerDC.";
  const std::string melange = "Impossible de mélanger les types TPerDC et TPerDCDyn au sein d'une même instance.";
  EXPECT_EQ(ErreurDe([&] { dyn.PerDC(0); }), dynamiques);
  EXPECT_EQ(ErreurDe([&] { fixe.PerDCDyn(0); }), standards);
  EXPECT_EQ(ErreurDe([&] { dyn.SetPerDC(0, TPerDC{}); }), melange);
  EXPECT_EQ(ErreurDe([&] { fixe.SetPerDCDyn(0, TPerDCDyn(5)); }), melange);

  // Whole arrays copied in and out.
  TPerDCDyn per = dyn.PerDCDyn(0);
  ASSERT_EQ(per.size(), 7u);
  per[6].Credit = Mt(3);
  dyn.SetPerDCDyn(0, per);
  EXPECT_EQ(dyn.LireSolde(0, 6), Mt(-3));
  TPerDC perFixe = fixe.PerDC(0);
  perFixe[4].Debit = Mt(9);
  fixe.SetPerDC(0, perFixe);
  EXPECT_EQ(fixe.LireSolde(0, 4), Mt(9));

  // A period outside the array, or an item that does not exist.
  EXPECT_THROW(dyn.Lire(0, 7, cdcDebit), ERangeError);
  EXPECT_THROW(dyn.Ecrire(0, -1, Mt(1), cdcDebit), ERangeError);
  EXPECT_THROW(fixe.Lire(0, 5, cdcDebit), ERangeError);
  EXPECT_THROW(fixe.LireSolde(1, 0), ERangeError);
}

// ---- Exercise positions on an open dossier (exercise N 2024) -------------------------------------------------

class PositionDate : public TDossierOuvertTest {};

TEST_F(PositionDate, ExercicesConnusEtInventes) {
  Parametre("PAR_DEB_EX1", Variant(Jour("01/01/2023")));
  Parametre("PAR_FIN_EX1", Variant(Jour("31/12/2023")));
  TPositionDate position(true);
  ASSERT_EQ(position.ListePositionDate().Count(), 199);
  EXPECT_EQ(position.ListePositionDate().Element(0).Millesime, -99);
  EXPECT_EQ(position.ListePositionDate().Element(198).Millesime, 99);

  struct TCas {
    const char* Date;
    int32_t Millesime;
    const char* Periode;
  };
  const TCas cas[] = {
      {"15/06/2021", -3, "01/01/2021-31/12/2021"}, {"31/12/2023", -1, "01/01/2023-31/12/2023"},
      {"01/01/2024", 0, "01/01/2024-31/12/2024"},  {"01/01/2025", 1, "01/01/2025-31/12/2025"},
      {"29/02/2028", 4, "01/01/2028-31/12/2028"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Date);
    EXPECT_EQ(position.ChercherMillesime(Jour(c.Date)), c.Millesime);
    EXPECT_EQ(Txt(position.DateMillesime(c.Millesime)), c.Periode);
  }
  // Before every period; a millésime outside the list.
  EXPECT_EQ(position.ChercherMillesime(Jour("01/01/1900")), -99);
  EXPECT_EQ(position.DateMillesime(100).Deb, 0);

  // Without N-1 the years before N are counted from N itself.
  Parametre("PAR_DEB_EX1", Variant());
  Parametre("PAR_FIN_EX1", Variant());
  position.Rafraichir();
  EXPECT_EQ(position.ListePositionDate().Count(), 199);
  EXPECT_EQ(position.ChercherMillesime(Jour("15/06/2021")), -3);
  EXPECT_EQ(Txt(position.DateMillesime(-1)), "01/01/2023-31/12/2023");
}

TEST_F(PositionDate, ExerciceNJusquALaDateDeRevision) {
  Parametre("PAR_REV_DATE", Variant(Jour("30/06/2024")));
  TPositionDate position(false);
  EXPECT_EQ(position.ChercherMillesime(Jour("01/08/2024")), 1);
  EXPECT_EQ(Txt(position.DateMillesime(1)), "01/07/2024-30/06/2025");
  EXPECT_EQ(Txt(position.DateMillesime(0)), "01/01/2024-30/06/2024");
  // No revision date: the revision works at the exercise end, and N+1 follows it.
  Parametre("PAR_REV_DATE", Variant());
  position.Rafraichir();
  EXPECT_EQ(position.ChercherMillesime(Jour("15/03/2025")), 1);
  EXPECT_EQ(Txt(position.DateMillesime(1)), "01/01/2025-31/12/2025");
  TPeriode p;
  PeriodeMillesimeDate(true, p, Jour("01/08/2024"));
  EXPECT_EQ(Txt(p), "01/01/2024-31/12/2024");
}

TEST_F(PositionDate, CompteDansCycleSelonSesRacines) {
  for (const char* ligne : {"(\"A\", \"401\")", "(\"A\", \"40\")", "(\"B\", \"4011\")", "(\"B\", \"6061234\")"})
    Sql(std::string("INSERT INTO RACINE_CYCLE (CYC_CODE, RC_RACINE) VALUES ") + ligne, "DB_C_COMPTA");
  TCycle cycle;
  cycle.ChargerTous();
  EXPECT_EQ(cycle.ListeCycle().Count(), 4);
  struct TCas {
    const char* Cycle;
    const char* Compte;
    bool Dedans;
  };
  const TCas cas[] = {
      {"A", "401000", true}, {"A", "40", true},       {"B", "401100", true}, {"B", "401200", false},
      {"B", "606", false},   {"B", "6062234", false}, {"C", "401000", false}, {"A", "", false},
  };
  for (const TCas& c : cas) EXPECT_EQ(cycle.CompteDansCycle(c.Cycle, c.Compte), c.Dedans) << c.Cycle << c.Compte;

  cycle.ChargerCycle("B");
  EXPECT_EQ(cycle.ListeCycle().Count(), 2);
  EXPECT_FALSE(cycle.CompteDansCycle("A", "401000"));
  // The letter reaches SQL as a literal.
  cycle.ChargerCycle("\"B\" OR 1=1");
  EXPECT_EQ(cycle.ListeCycle().Count(), 0);
}

}  // namespace
}  // namespace kel
