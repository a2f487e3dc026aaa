// The vehicle-tax computation on a real dossier (exercise 2024): the periods from the revision date, the slices of
// owned, rented, hybrid, exempt, employee and goods vehicles read back from TMP_TVTS, the replaced vehicles, a year
// without tariff, a second run, and a failure in the middle of the vehicles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/KELValSQL.h"
#include "yearend/vehicletaxes/CalculTVTS.h"
#include "yearend/vehicletaxes/OutilsTVTS.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"

namespace kel {
namespace {

using namespace test_tvts;

// Checks the vehicle-tax computation from its inputs to its stored rows. The plain test covers how
// the revision date cuts the yearly periods; the others go through a fixture that opens a dossier
// and loads the 2024 tariff. Each of those sets the revision date and further tariffs where
// needed, inserts vehicles, calls Calculer, then reads TMP_TVTS back by registration. The order
// matters, because Calculer takes its periods from the dossier and its vehicles and tariffs from
// tables filled beforehand. Expected amounts are worked out by hand, and several depend on where
// the rounding takes place.
TEST(PeriodesTVTS, CoupeesALaDateDeRevision) {
  const TDateTime debut = D(1, 1, 2024);
  TPeriodesTVTS p = CalculerPeriodesTVTS(debut, D(30, 6, 2024));
  EXPECT_EQ(p.Fin1, D(30, 6, 2024));
  // A period that the revision date does not reach keeps 0 for its dates, so 0 means "no such
  // period" and not a real day.
  EXPECT_EQ(p.Deb2, 0);
  EXPECT_EQ(p.Fin3, 0);
  p = CalculerPeriodesTVTS(debut, D(31, 3, 2025));
  EXPECT_EQ(p.Fin1, D(31, 12, 2024));
  EXPECT_EQ(p.Deb2, D(1, 1, 2025));
  EXPECT_EQ(p.Fin2, D(31, 3, 2025));
  EXPECT_EQ(p.Deb3, 0);
  // A revision date on the first day of the third year leaves its end at 31 December.
  p = CalculerPeriodesTVTS(D(1, 7, 2024), D(1, 1, 2026));
  // The start given is 1 July 2024, yet the first period begins on 1 January: the start date
  // supplies the year, not the day.
  EXPECT_EQ(p.Deb1, debut);
  EXPECT_EQ(p.Fin3, D(31, 12, 2026));
  // Any other day of the third year does cut the period, here at 15 May 2026, which sets it apart
  // from the 1 January case above.
  EXPECT_EQ(CalculerPeriodesTVTS(debut, D(15, 5, 2026)).Fin3, D(15, 5, 2026));
  // 2023 has no 29 February, so adding three years falls back to the 28th instead of running over
  // into 1 March.
  EXPECT_EQ(tvts::AjouterAnnees(D(29, 2, 2020), 3), D(28, 2, 2023));
}

// Fixture for the computation tests, run on a dossier that holds the 2024 tariff. Its readers turn
// a NULL column into a neutral value, which keeps the expectations short but means that an
// expected 0 or false also accepts a NULL.
class CalculTVTS : public TDossierTVTS {
protected:
  void SetUp() override {
    TDossierTVTS::SetUp();
    // A return here ends SetUp without failing, so each test begins with its own
    // ASSERT_TRUE(Ouvert()); otherwise it would go on to use a dossier that did not open.
    if (!Ouvert()) return;
    Tarif(2024);
  }
  // The periods are read from the dossier at each call, so Revision must come before Calculer for
  // a new revision date to count.
  static void Calculer() { CalculerTVTS(PeriodesTVTSDossier()); }
  // The rows of the vehicle in key order.
  static std::unique_ptr<TKELQuery> Rangs(const std::string& Immat) {
    // Ordering by end date puts the 2024 row before the 2025 one, and the first half of a split
    // year before the second; the tests that call Next rely on it.
    return KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                "SELECT * FROM TMP_TVTS WHERE TMP_TVTS_IMMAT = '" + Immat + "' ORDER BY TMP_TVTS_FIN");
  }
  static int NbRangs(const std::string& Immat) {
    int n = 0;
    for (auto q = Rangs(Immat); !q->Eof(); q->Next()) ++n;
    return n;
  }
  static double N(TKELQuery& Q, const char* C) { return Q.FieldByName(C).IsNull() ? 0 : Q.FieldByName(C).AsFloat(); }
  // A NULL date becomes 0, which matches no date the tests expect, so a missing value still fails
  // a date comparison.
  static TDateTime Dt(TKELQuery& Q, const char* C) { return Q.FieldByName(C).IsNull() ? 0 : Q.FieldByName(C).AsDateTime(); }
  static bool B(TKELQuery& Q, const char* C) { return !Q.FieldByName(C).IsNull() && Q.FieldByName(C).AsBoolean(); }
};

TEST_P(CalculTVTS, VehiculesPossedesJoursEtProportions) {
  ASSERT_TRUE(Ouvert());
  Revision(D(31, 12, 2025));
  Tarif(2025);
  // Horsepower scale (not European), class "1".
  Vehicule(TVeh().Texte("TVTS_IMMAT", "MARS").Texte("TVTS_MARQUE", std::string(30, 'M')).Entier("TVTS_PUISSANCE", 5)
               .Texte("TVTS_ENERGIE", "E").Texte("TVTS_CLASSE", "1").Date("TVTS_ENT1", D(1, 3, 2025)));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "TOUTE").Entier("TVTS_PUISSANCE", 5).Texte("TVTS_CLASSE", "1"));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "JOUR2").Entier("TVTS_PUISSANCE", 5).Date("TVTS_ENT1", D(2, 1, 2024))
               .Date("TVTS_SOR1", D(31, 12, 2024)));
  // The vehicle flagged TVTS_NONTVS must produce no row at all, not a row with nil amounts.
  Vehicule(TVeh().Texte("TVTS_IMMAT", "HORS").Entier("TVTS_PUISSANCE", 5).Bool("TVTS_NONTVS", true));
  Calculer();

  auto q = Rangs("MARS");
  ASSERT_FALSE(q->Eof());
  // The row keeps the start of the tax period in TMP_TVTS_DEB and the vehicle's own entry date in
  // TMP_TVTS_DEX; days are counted from the latter.
  EXPECT_EQ(Dt(*q, "TMP_TVTS_DEB"), D(1, 1, 2025));
  EXPECT_EQ(Dt(*q, "TMP_TVTS_DEX"), D(1, 3, 2025));
  EXPECT_EQ(N(*q, "TMP_TVTS_NB_JOUR"), 306);
  // 306 / 365 = 0.83836, kept to four decimals. The CO2 part is then 300 × 0.8384 = 251.52.
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_PROP_AFF_ENT"), 0.8384);
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_TARIF"), 300);  // 2025: bands 1 and 2 cumulated
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_TARIF_JOUR_CO2"), 251.52);
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_TARIF_AIR_TOTAL"), 16.77);
  // The total adds the pollutant part before it is rounded to the cent: 251.52 + 20 × 0.8384
  // (16.768) = 268.288, whereas adding the stored 16.77 would give 268.29.
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_MONTANT_TOTAL"), 268.288);
  // The make was entered with 30 characters and is cut to 20 in the result row.
  EXPECT_EQ(q->FieldByName("TMP_TVTS_MARQUE").AsString(), std::string(20, 'M'));
  q->Next();
  EXPECT_TRUE(q->Eof());

  // The whole leap year: 366 days, proportion 1; 365 days of it: 1 as well; the 2025 row of the same vehicle.
  q = Rangs("TOUTE");
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(Dt(*q, "TMP_TVTS_DEB"), D(1, 1, 2024));
  EXPECT_EQ(N(*q, "TMP_TVTS_NB_JOUR"), 366);
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_PROP_AFF_ENT"), 1);
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_TARIF"), 300);  // from 2024 the band amounts cumulated
  q->Next();
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(Dt(*q, "TMP_TVTS_FIN"), D(31, 12, 2025));
  q = Rangs("JOUR2");
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(N(*q, "TMP_TVTS_NB_JOUR"), 365);
  // 365 / 366 would give 0.9973; a vehicle held 365 days of a leap year counts as held for the
  // whole year.
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_PROP_AFF_ENT"), 1);
  // The exit on 31 December 2024 leaves nothing to tax in 2025, so the second period adds no row.
  EXPECT_EQ(NbRangs("JOUR2"), 1);
  EXPECT_EQ(NbRangs("HORS"), 0);

  // A second run rebuilds the same rows.
  Calculer();
  // Two rows and not four: the rows of the first run are replaced, not added to.
  EXPECT_EQ(NbRangs("TOUTE"), 2);
  EXPECT_EQ(NbRangs("MARS"), 1);
}

// A revision date in mid-year ends the period early: a vehicle present throughout is taxed for 1
// January to 30 June, 182 days, and one that enters on 1 September, after the period, gets no row.
TEST_P(CalculTVTS, RevisionEnCoursDePremiereAnnee) {
  ASSERT_TRUE(Ouvert());
  Revision(D(30, 6, 2024));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "AVANT").Entier("TVTS_PUISSANCE", 5));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "APRES").Entier("TVTS_PUISSANCE", 5).Date("TVTS_ENT1", D(1, 9, 2024)));
  Calculer();
  auto q = Rangs("AVANT");
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(Dt(*q, "TMP_TVTS_DEB"), D(1, 1, 2024));
  EXPECT_EQ(Dt(*q, "TMP_TVTS_FIN"), D(30, 6, 2024));
  EXPECT_EQ(N(*q, "TMP_TVTS_NB_JOUR"), 182);
  EXPECT_EQ(NbRangs("AVANT"), 1);
  EXPECT_EQ(NbRangs("APRES"), 0);
}

TEST_P(CalculTVTS, LocationsExonerees) {
  ASSERT_TRUE(Ouvert());
  // Three rentals start on 1 February 2024. The first two differ in the exemption flag alone, the
  // last two in their length alone: 28 days, then 29 + 16 = 45 days.
  for (const auto& [immat, fin, exonere] : std::vector<std::tuple<const char*, TDateTime, bool>>{
           {"LOC28", D(28, 2, 2024), false}, {"EXO28", D(28, 2, 2024), true}, {"EXO45", D(16, 3, 2024), true}})
    Vehicule(TVeh().Texte("TVTS_IMMAT", immat).Texte("TVTS_ORGANISME", "Loueur").Entier("TVTS_PUISSANCE", 5)
                 .Texte("TVTS_CLASSE", "A").Date("TVTS_ENT1", D(1, 2, 2024)).Date("TVTS_SOR1", fin).Bool("TVTS_EXONERE", exonere));
  Calculer();
  auto q = Rangs("LOC28");
  ASSERT_FALSE(q->Eof());
  // TMP_TVTS_DEB remains the start of the tax period even for a rental; the rental's own dates
  // have separate columns.
  EXPECT_EQ(Dt(*q, "TMP_TVTS_DEB"), D(1, 1, 2024));
  EXPECT_EQ(Dt(*q, "TMP_TVTS_DATE_DEB_LOC"), D(1, 2, 2024));
  EXPECT_EQ(Dt(*q, "TMP_TVTS_DATE_FIN_LOC"), D(28, 2, 2024));
  EXPECT_EQ(N(*q, "TMP_TVTS_DUR"), 28);
  EXPECT_EQ(N(*q, "TMP_TVTS_NB_JOUR"), 28);
  EXPECT_GT(N(*q, "TMP_TVTS_MONTANT_TOTAL"), 0);
  q = Rangs("EXO28");
  ASSERT_FALSE(q->Eof());
  EXPECT_TRUE(B(*q, "TMP_TVTS_EXONERE"));
  EXPECT_EQ(N(*q, "TMP_TVTS_MONTANT_TOTAL"), 0);
  EXPECT_EQ(N(*q, "TMP_TVTS_TARIF_AIR_TOTAL"), 0);
  EXPECT_EQ(N(*q, "TMP_TVTS_TARIF_JOUR_CO2"), 0);
  q = Rangs("EXO45");
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(N(*q, "TMP_TVTS_NB_JOUR"), 45);
  // The 45-day rental keeps its exempt flag although an amount is charged, so the flag alone does
  // not tell that a row is nil.
  EXPECT_TRUE(B(*q, "TMP_TVTS_EXONERE"));
  // 45/366 (0.1230) of 300 (horsepower) and of 30 (class "A").
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_MONTANT_TOTAL"), 40.59);
}

// A hybrid is taxed on CO2 from the third anniversary of its first registration: 15 June 2021
// gives 15 June 2024, hence 200 days up to 31 December out of the 366 it was held.
TEST_P(CalculTVTS, HybrideTaxeSurLeCO2ApresTroisAns) {
  ASSERT_TRUE(Ouvert());
  Vehicule(TVeh().Texte("TVTS_IMMAT", "HYB").Bool("TVTS_BICARBURANT", true).Bool("TVTS_WLTP", true).Entier("TVTS_CO2", 80)
               .Texte("TVTS_ENERGIE", "E").Texte("TVTS_CLASSE", "1").Date("TVTS_DATE_PREMIER", D(15, 6, 2021))
               .Date("TVTS_ENT1", D(15, 6, 2021)));
  // A taxed vehicle, then an exempt one: the exempt row keeps nothing of the previous one.
  Vehicule(TVeh().Texte("TVTS_IMMAT", "TAXE").Entier("TVTS_PUISSANCE", 16).Texte("TVTS_CLASSE", "A"));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "ZEXO").Entier("TVTS_PUISSANCE", 16).Texte("TVTS_CLASSE", "A").Bool("TVTS_EXONERE", true));
  Calculer();
  auto q = Rangs("HYB");
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(N(*q, "TMP_TVTS_NB_JOUR"), 366);
  EXPECT_EQ(N(*q, "TMP_TVTS_NB_JOUR_CO2"), 200);
  EXPECT_EQ(Dt(*q, "TMP_TVTS_DATE_DEB_TAX_CO2"), D(15, 6, 2024));
  // Marginal WLTP scale of 2024 at 80 g/km: 41 × 1 + 8 × 2 + 17 × 3.
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_TARIF"), 108);
  // The proportion is rounded before it is applied: 200 / 366 becomes 0.5464 and 108 × 0.5464 =
  // 59.01. The unrounded fraction would give 59.02.
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_TARIF_JOUR_CO2"), 59.01);
  EXPECT_FALSE(B(*q, "TMP_TVTS_EXONERE"));
  q = Rangs("TAXE");
  ASSERT_FALSE(q->Eof());
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_MONTANT_TOTAL"), 1500 + 30);
  q = Rangs("ZEXO");
  ASSERT_FALSE(q->Eof());
  EXPECT_TRUE(B(*q, "TMP_TVTS_EXONERE"));
  for (const char* c : {"TMP_TVTS_TARIF_AIR_TOTAL", "TMP_TVTS_TARIF_JOUR_CO2", "TMP_TVTS_MONTANT_TOTAL", "TMP_TVTS_TARIF"})
    EXPECT_EQ(N(*q, c), 0) << c;
  // The exemption clears the tariffs and amounts but not the time held: the proportion stays 1.
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_PROP_AFF_ENT"), 1);
}

TEST_P(CalculTVTS, SalariesEtMarchandises) {
  ASSERT_TRUE(Ouvert());
  Vehicule(TVeh().Texte("TVTS_IMMAT", "SAL").Bool("TVTS_SALARIE", true).Entier("TVTS_KMS", 20000).Entier("TVTS_PUISSANCE", 16)
               .Texte("TVTS_CLASSE", "A"));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "RAIL").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "II").Texte("TVTS_ESSIEUX", "2")
               .Reel("TVTS_POIDS", 33).Bool("TVTS_SYS_SUSP_PNEU", true).Bool("TVTS_RAIL_ROUTE", true));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "ROUTE").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "III").Reel("TVTS_POIDS", 20));
  // Usage periods: full tariff in the first half, rail-road in the second.
  Vehicule(TVeh().Texte("TVTS_IMMAT", "USAGE").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "II").Texte("TVTS_ESSIEUX", "2")
               .Reel("TVTS_POIDS", 33).Bool("TVTS_RAIL_ROUTE", true).Bool("TVTS_EST_PERIODE_USAGE", true));
  const KELValSQL& l = KELValSQLJet::Instance();
  Rev(Format("INSERT INTO TVTS_DATE_USAGE (TVTS_IMMAT, TDU_DATE_DEB_TARIF_PLEIN, TDU_DATE_FIN_TARIF_PLEIN, TDU_DATE_DEB_TARIF_RAIL, "
             "TDU_DATE_FIN_TARIF_RAIL) VALUES ('USAGE', %s, %s, %s, %s)",
             l.LaDate(D(1, 1, 2024)), l.LaDate(D(30, 6, 2024)), l.LaDate(D(1, 7, 2024)), l.LaDate(D(31, 12, 2024))));
  Calculer();
  auto q = Rangs("SAL");
  ASSERT_FALSE(q->Eof());
  // With 20,000 km declared, the employee's vehicle is charged at 50 %, and the rate applies to
  // the CO2 part, the pollutant part and the total alike.
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_ABAT"), 50);
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_MONTANT_TOTAL"), (1500 + 30) / 2.0);
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_TARIF_JOUR_CO2"), 750);
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_TARIF_AIR_TOTAL"), 15);
  q = Rangs("RAIL");
  ASSERT_FALSE(q->Eof());
  EXPECT_TRUE(B(*q, "TMP_TVTS_RAIL_ROUTE"));
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_TARIF"), 2010);
  // Rail-road use charges a quarter of the tariff: 2010 / 4 = 502.5, while TMP_TVTS_TARIF keeps
  // the full 2010.
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_MONTANT_TOTAL"), 502.5);
  // Goods vehicles carry neither CO2 days nor a pollutant tariff.
  EXPECT_EQ(N(*q, "TMP_TVTS_NB_JOUR_CO2"), 0);
  EXPECT_EQ(N(*q, "TMP_TVTS_TARIFAIR"), 0);
  q = Rangs("ROUTE");
  ASSERT_FALSE(q->Eof());
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_MONTANT_TOTAL"), 1005);
  q = Rangs("USAGE");
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(Dt(*q, "TMP_TVTS_FIN"), D(30, 6, 2024));
  // The usage period decides, not the vehicle: it is flagged rail-road, yet its full-tariff half
  // is stored without the flag and charged in full.
  EXPECT_FALSE(B(*q, "TMP_TVTS_RAIL_ROUTE"));
  // The rounded proportion is used here too: 182 / 366 becomes 0.4973, times 1010 = 502.273.
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_MONTANT_TOTAL"), 502.273);  // 182/366 of 1010
  q->Next();
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(Dt(*q, "TMP_TVTS_DEB"), D(1, 7, 2024));
  EXPECT_TRUE(B(*q, "TMP_TVTS_RAIL_ROUTE"));
  // 184 / 366 becomes 0.5027, and 252.5 × 0.5027 = 126.93175 is kept to four decimals.
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_MONTANT_TOTAL"), 126.9318);  // 184/366 of a quarter of 1010
}

TEST_P(CalculTVTS, VehiculeRemplaceCoupeOuSupprime) {
  ASSERT_TRUE(Ouvert());
  Revision(D(31, 12, 2025));
  Tarif(2025);
  Vehicule(TVeh().Texte("TVTS_IMMAT", "ANCIEN").Entier("TVTS_PUISSANCE", 16).Texte("TVTS_CLASSE", "A"));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "NOUVEAU").Entier("TVTS_PUISSANCE", 5).Texte("TVTS_CLASSE", "A")
               .Texte("TVTS_REMPLACE", "ANCIEN").Date("TVTS_ENT1", D(1, 7, 2024)));
  // Replaces a vehicle that has no row in its period: nothing changes.
  Vehicule(TVeh().Texte("TVTS_IMMAT", "AUTRE").Entier("TVTS_PUISSANCE", 5).Texte("TVTS_REMPLACE", "INCONNU"));
  Calculer();
  auto q = Rangs("ANCIEN");
  ASSERT_FALSE(q->Eof());
  // The old vehicle has no exit date of its own; its row ends the day before its replacement
  // enters, on 1 July.
  EXPECT_EQ(Dt(*q, "TMP_TVTS_FIN"), D(30, 6, 2024));
  EXPECT_EQ(N(*q, "TMP_TVTS_NB_JOUR"), 182);
  // The cut works from the year's amount and the days, not from the four-decimal proportion, which
  // would give 1500 × 0.4973 = 745.95.
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_TARIF_JOUR_CO2"), 745.9);  // 1500 / 366 × 182, to the cent
  EXPECT_DOUBLE_EQ(N(*q, "TMP_TVTS_MONTANT_TOTAL"), 745.9 + 14.92);
  // The 2025 row is removed altogether, since the replacement was already there when that year
  // began.
  EXPECT_EQ(NbRangs("ANCIEN"), 1);
  EXPECT_EQ(NbRangs("AUTRE"), 2);
}

TEST_P(CalculTVTS, AnneeSansTarif) {
  ASSERT_TRUE(Ouvert());
  Revision(D(31, 12, 2025));
  Cab("DELETE FROM PARAM_TARIF_TVTS");
  Tarif(2025);
  Vehicule(TVeh().Texte("TVTS_IMMAT", "V").Entier("TVTS_PUISSANCE", 5));
  Calculer();
  // 2024 has neither tariff nor earlier vintage: no row; 2025 has its own.
  auto q = Rangs("V");
  ASSERT_FALSE(q->Eof());
  EXPECT_EQ(Dt(*q, "TMP_TVTS_DEB"), D(1, 1, 2025));
  EXPECT_EQ(NbRangs("V"), 1);
  // The count of one shows that the 2025 tariff was not copied back to 2024: a missing year is
  // filled from an earlier vintage, not from a later one.
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM PARAM_TARIF_TVTS", "DB_C_REVISION"), std::vector<std::string>{"1"});
  // A year after the last vintage gets it copied.
  Revision(D(31, 12, 2026));
  Calculer();
  // The rows are those of 2025 and 2026; 2024 still has no tariff and so no row.
  EXPECT_EQ(NbRangs("V"), 2);
  EXPECT_EQ(LignesRequete("SELECT TARIF_PER_DEB FROM PARAM_TARIF_TVTS WHERE TARIF_MIL = 2026", "DB_C_REVISION"),
            std::vector<std::string>{"2026"});
}

TEST_P(CalculTVTS, EchecEnCoursGardeLesRangsEcrits) {
  ASSERT_TRUE(Ouvert());
  Vehicule(TVeh().Texte("TVTS_IMMAT", "PREMIER").Entier("TVTS_PUISSANCE", 5));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "CAMION").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "III").Reel("TVTS_POIDS", 20));
  // Removing the usage-period table makes the computation fail at the goods vehicle, even though
  // that vehicle does not declare any usage period.
  Rev("DROP TABLE TVTS_DATE_USAGE");
  EXPECT_ANY_THROW(Calculer());
  // The row written before the failure stays: an error does not undo the vehicles already
  // computed.
  EXPECT_EQ(NbRangs("PREMIER"), 1);
  EXPECT_EQ(NbRangs("CAMION"), 0);
  // The write block is closed: the temporary database takes other work.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVTS");
  EXPECT_EQ(NbRangs("PREMIER"), 0);
}

// The TEST_P cases need an instantiation to run; the plain TEST on the periods does not depend on
// it.
KEL_INSTANCIER_MAGASINS(CalculTVTS);

}  // namespace
}  // namespace kel
