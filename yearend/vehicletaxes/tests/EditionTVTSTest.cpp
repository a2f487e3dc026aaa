// The lines of the passenger-vehicle tax statement from rows put in TMP_TVTS: the categories and sub-totals with the
// employees' allowance, the amount typed by hand for a period (0 included) and for the amount already paid, and the
// detail lines with their characteristics; the axle-tax statement; the vehicle lists' groups and lines per vehicle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/KELValSQL.h"
#include "yearend/vehicletaxes/CalculTVTS.h"
#include "yearend/vehicletaxes/EditionTVTS.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"

namespace kel {
namespace {

using namespace test_tvts;
using T = TTypeLigneEditionTVTS;

// Checks the lines of the printed statements and vehicle lists without going through the tax
// computation for their amounts. Computed rows are written straight into TMP_TVTS, amounts typed
// by hand go into TVTS_CALCULE, and the vehicle lists read vehicles inserted in the dossier. Each
// test then compares the order of line types first and the contents by position afterwards, so an
// extra or missing line stops the test before any index is used. SetUp leaves TMP_TVTS empty and
// no amount typed, and tests that change this state within their body reset it themselves.
class EditionTVTS : public TDossierTVTS {
protected:
  void SetUp() override {
    TDossierTVTS::SetUp();
    if (!Ouvert()) return;
    Tarif(2024);
    // The computation runs before the test adds any vehicle, and the table is emptied afterwards,
    // so a test starts from its own rows alone.
    CalculerTVTS(CalculerPeriodesTVTS(D(1, 1, 2024), D(31, 12, 2024)));
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVTS");
    Calcule("NULL", "NULL");
  }
  // Only what varies between rows is a field. Tests fill it with designated initialisers, which
  // must follow the declaration order, so moving a field can break the calls.
  struct TLigne {
    std::string Immat;
    bool Sal = false, Bi = false;
    int CV = 7, CO2 = 0;
    double Montant = 100, TarifCO2 = 0, TarifAir = 0;
  };
  static void Ligne(const TLigne& L) {
    const KELValSQL& v = KELValSQLJet::Instance();
    // Every row is a European-type passenger vehicle, not exempt, with 366 days held and 200 CO2
    // days. The fixed 200 lets a test tell which of the two day counts a line shows.
    KELBdd::ExecuterSQL(
        DataModuleBDDCommun().DatabaseTEMP(),
        "INSERT INTO TMP_TVTS (TMP_TVTS_IMMAT, TMP_TVTS_MARQUE, TMP_TVTS_ORG, TMP_TVTS_DATE_DEB_EDITION, "
        "TMP_TVTS_DATE_FIN_EDITION, TMP_TVTS_COM, TMP_TVTS_SAL, TMP_TVTS_WLTP, TMP_TVTS_BI, TMP_TVTS_CV, TMP_TVTS_CO2, "
        "TMP_TVTS_NB_JOUR, TMP_TVTS_NB_JOUR_CO2, TMP_TVTS_TARIF_JOUR_CO2, TMP_TVTS_TARIF_AIR_TOTAL, "
        "TMP_TVTS_MONTANT_TOTAL, TMP_TVTS_MARCHANDISE, TMP_TVTS_EXONERE) VALUES (" +
            v.Texte(L.Immat) + ", 'MARQUE', '', " + v.LaDate(D(1, 1, 2024)) + ", " + v.LaDate(D(31, 12, 2024)) + ", " +
            v.Booleen(true) + ", " + v.Booleen(L.Sal) + ", " + v.Booleen(false) + ", " + v.Booleen(L.Bi) + ", " +
            std::to_string(L.CV) + ", " + std::to_string(L.CO2) + ", 366, 200, " + v.Reel(L.TarifCO2) + ", " +
            v.Reel(L.TarifAir) + ", " + v.Reel(L.Montant) + ", " + v.Booleen(false) + ", " + v.Booleen(false) + ")");
  }
  // The computation-period row: period 1 from 1 January 2024, its amount and the amount already paid typed by hand
  // (SQL literals, NULL for none).
  static void Calcule(const std::string& Mod1, const std::string& ModDeja) {
    // The former row goes first, so a second call in the same test replaces the typed amounts
    // instead of adding a second row.
    Rev("DELETE FROM TVTS_CALCULE");
    Rev("INSERT INTO TVTS_CALCULE (TVTS_CAL_DEB1, TVTS_CAL_MOD1, TVTS_CAL_MODDEJA) VALUES (" +
        std::to_string(static_cast<int>(D(1, 1, 2024))) + ", " + Mod1 + ", " + ModDeja + ")");
  }
  // Reduces the lines to their types, so that one comparison checks the structure and the number
  // of lines.
  static std::vector<T> Types(const std::vector<TLigneEditionTVTS>& L) {
    std::vector<T> r;
    for (const TLigneEditionTVTS& l : L) r.push_back(l.Type);
    return r;
  }
};

TEST_P(EditionTVTS, SousTotauxEtAbattementDesSalaries) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    double Salaries;
    double Abattement;
  };
  // The employees' part counts above 15,000, in whole units: 15,000.50 exceeds it by 0.50 and adds
  // 0, 15,001 adds 1, and 14,000 stays below and adds 0 rather than a negative amount.
  for (const TCas& c : {TCas{15000.50, 0}, TCas{15001, 1}, TCas{14000, 0}}) {
    SCOPED_TRACE(c.Salaries);
    // The three cases share one test body, so the rows of the previous case must go or they would
    // add to the totals.
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVTS");
    Ligne({.Immat = "SOC1", .Montant = 100});
    Ligne({.Immat = "SOC2", .Montant = 50});
    Ligne({.Immat = "SAL", .Sal = true, .Montant = c.Salaries});
    // False asks for one line per category instead of one per vehicle; the second argument is the
    // amount already paid.
    const std::vector<TLigneEditionTVTS> l = LignesEditionTVTS(false, C(30));
    ASSERT_EQ(Types(l), (std::vector<T>{T::Periode, T::Categorie, T::Categorie, T::SousTotaux, T::Pied}));
    EXPECT_EQ(l[0].Libelle, "Période du 01/01/2024");
    EXPECT_EQ(l[0].Au, "au 31/12/2024");
    EXPECT_FALSE(l[0].MontantSaisi);
    EXPECT_EQ(l[1].Libelle, "Réception européenne - Société");
    EXPECT_EQ(l[1].Nombre, 2);
    EXPECT_EQ(l[1].Montant, C(150));
    EXPECT_EQ(l[2].Libelle, "Réception européenne - Salarié");
    // Sub-totals: A is the company vehicles, B the employees' before the allowance, C what remains
    // of B after it, and D = A + C. For 15,001 that is 150 + 1 = 151.
    EXPECT_EQ(l[3].A, C(150));
    EXPECT_EQ(l[3].B, C(c.Salaries));
    EXPECT_EQ(l[3].C, C(c.Abattement));
    EXPECT_EQ(l[3].D, C(150 + c.Abattement));
    EXPECT_EQ(l[4].A, l[3].D);
    EXPECT_EQ(l[4].B, C(30));
    // The foot subtracts the amount already paid from the sub-total: 151 - 30 = 121 in the second
    // case.
    EXPECT_EQ(l[4].D, l[3].D - C(30));
  }
}

TEST_P(EditionTVTS, MontantsSaisisEtDetail) {
  ASSERT_TRUE(Ouvert());
  // The two parts add up to the total, 250.1234 + 49.8766 = 300, and have four decimals so that
  // any rounding to the cent would show.
  Ligne({.Immat = "HYBRIDE", .Bi = true, .CV = 7, .CO2 = 120, .Montant = 300, .TarifCO2 = 250.1234, .TarifAir = 49.8766});
  Ligne({.Immat = "SANSCO2", .CV = 7, .CO2 = 0, .Montant = 40, .TarifAir = 40});
  // An amount of 0 typed for the period: "(Montant saisi)" alone, nothing added; the amount already paid typed by
  // hand replaces the caller's, the remainder negative.
  Calcule("'0'", "'50'");
  std::vector<TLigneEditionTVTS> l = LignesEditionTVTS(true, C(30));
  // A typed amount replaces the whole computed detail: the two vehicles are in the table, but no
  // category or sub-total line is printed. A typed 0 must therefore be told apart from NULL.
  ASSERT_EQ(Types(l), (std::vector<T>{T::Periode, T::Pied}));
  EXPECT_TRUE(l[0].MontantSaisi);
  EXPECT_EQ(l[0].Montant, C(0));
  EXPECT_EQ(l[1].A, C(0));
  EXPECT_EQ(l[1].B, C(50));
  EXPECT_EQ(l[1].D, C(-50));
  // No amount typed: the computed lines, one per vehicle in detailed mode, the category line bold and empty.
  Calcule("NULL", "NULL");
  l = LignesEditionTVTS(true, C(30));
  ASSERT_EQ(Types(l), (std::vector<T>{T::Periode, T::Categorie, T::Detail, T::Detail, T::SousTotaux, T::Pied}));
  EXPECT_TRUE(l[1].Gras);
  // In detailed mode the category line is a heading, so it does not carry the vehicle count that
  // the short statement prints there.
  EXPECT_EQ(l[1].Nombre, 0);
  EXPECT_EQ(l[2].Libelle, "HYBRIDE-MARQUE");
  // The characteristics are joined by hyphens, and a part without a value is left out, as the CO2
  // is for the second vehicle.
  EXPECT_EQ(l[2].Caracteristiques, "7.CV-120.CO2-Bi");
  // This is the CO2 day count of the row, not its 366 days held.
  EXPECT_EQ(l[2].Nombre, 200);
  EXPECT_EQ(l[2].TaxeCO2, C(250.1234));
  EXPECT_EQ(l[3].Caracteristiques, "7.CV");
  // No CO2 tariff: its days are not printed.
  EXPECT_EQ(l[3].Nombre, 0);
  EXPECT_EQ(l[3].JoursAir, 366);
  EXPECT_EQ(l[4].A, C(340));
  // The caller's 30 applies again now that no paid amount is typed: 340 - 30 = 310.
  EXPECT_EQ(l[5].D, C(310));
  // No row, no line.
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "DELETE FROM TMP_TVTS");
  EXPECT_TRUE(LignesEditionTVTS(true, C(0)).empty());
}

TEST_P(EditionTVTS, ListesDesVehicules) {
  ASSERT_TRUE(Ouvert());
  using L = TTypeLigneListeTVTS;
  // The vehicles are inserted in an order different from the one expected in the lists, so the
  // result shows the sorting into groups and not the order of entry.
  Vehicule(TVeh().Texte("TVTS_IMMAT", "NAT").Bool("TVTS_COMMUNAUTAIRE", false));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "EURO4").Bool("TVTS_COMMUNAUTAIRE", true).Texte("TVTS_ORGANISME", "LOUEUR")
               .Date("TVTS_ENT1", D(1, 1, 2024)).Date("TVTS_ENT2", D(1, 3, 2024)).Date("TVTS_ENT3", D(1, 5, 2024))
               .Date("TVTS_ENT4", D(1, 7, 2024)));
  // An empty rental organisation counts as none: this vehicle must be listed as owned, like those
  // where the column is not filled.
  Vehicule(TVeh().Texte("TVTS_IMMAT", "EURO").Bool("TVTS_COMMUNAUTAIRE", true).Texte("TVTS_ORGANISME", ""));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "EURO_SAL").Bool("TVTS_COMMUNAUTAIRE", true).Bool("TVTS_SALARIE", true));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "REMORQUE").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "III"));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "ISOLE").Bool("TVTS_MARCHANDISE", true).Texte("TVTS_GENRE", "I"));
  // Flattens the lines to text, a heading as its label and a vehicle as its registration with its
  // number of printed lines, so a whole list can be compared at once.
  const auto resume = [](const std::vector<TLigneListeTVTS>& Lignes) {
    std::vector<std::string> r;
    for (const TLigneListeTVTS& l : Lignes)
      r.push_back(l.Type == L::Vehicule ? l.Vehicule.Immat + " " + std::to_string(l.NbLignes) : l.Libelle);
    return r;
  };
  // Headings are nested: reception type, then company or employee, then owned or rented. A change
  // at an outer level prints the inner headings again, even when their text is the same. The
  // vehicle with four entry dates takes four lines, the others one.
  EXPECT_EQ(resume(LignesListeTVTS(false, false)),
            (std::vector<std::string>{"Véhicules ayant fait l'objet d'une réception Européenne", "Véhicules d'entreprise",
                                      "Véhicules possédés", "EURO 1", "Véhicules loués à l'organisme LOUEUR", "EURO4 4",
                                      "Véhicules de salariés", "Véhicules possédés", "EURO_SAL 1",
                                      "Véhicules ayant fait l'objet d'une réception nationale", "Véhicules d'entreprise",
                                      "Véhicules possédés", "NAT 1"}));
  // The first argument selects goods vehicles, which are grouped by kind instead of by reception
  // type.
  EXPECT_EQ(resume(LignesListeTVTS(true, true)),
            (std::vector<std::string>{"Véhicules à moteur isolé", "Véhicules d'entreprise", "Véhicules possédés", "ISOLE 6",
                                      "Remorques", "Véhicules d'entreprise", "Véhicules possédés", "REMORQUE 6"}));
  // Three headings come first, so index 3 is EURO. With the second argument true it takes five
  // lines instead of one, where the goods vehicles take six.
  EXPECT_EQ(LignesListeTVTS(false, true)[3].NbLignes, 5);
}

TEST_P(EditionTVTS, TaxeALEssieu) {
  ASSERT_TRUE(Ouvert());
  // Inserts a goods vehicle whose edition period ends on 30 June, unlike the passenger rows, so
  // the period line shows whether the end date comes from the rows.
  const auto lourd = [](const char* Immat, bool Sal, int Kms, double Montant) {
    const KELValSQL& v = KELValSQLJet::Instance();
    KELBdd::ExecuterSQL(
        DataModuleBDDCommun().DatabaseTEMP(),
        "INSERT INTO TMP_TVTS (TMP_TVTS_IMMAT, TMP_TVTS_MARQUE, TMP_TVTS_DATE_DEB_EDITION, TMP_TVTS_DATE_FIN_EDITION, TMP_TVTS_GENRE, "
        "TMP_TVTS_SAL, TMP_TVTS_KMS, TMP_TVTS_ESSIEUX, TMP_TVTS_POIDS, TMP_TVTS_SYS_SUSP_PNEU, TMP_TVTS_RAIL_ROUTE, TMP_TVTS_NB_JOUR, "
        "TMP_TVTS_TARIF_AIR_TOTAL, TMP_TVTS_MONTANT_TOTAL, TMP_TVTS_MARCHANDISE, TMP_TVTS_EXONERE) VALUES (" +
            v.Texte(Immat) + ", 'M', " + v.LaDate(D(1, 1, 2024)) + ", " + v.LaDate(D(30, 6, 2024)) + ", 'I', " + v.Booleen(Sal) +
            ", " + std::to_string(Kms) + ", '3', 19, " + v.Booleen(true) + ", " + v.Booleen(true) + ", 182, " + v.Reel(Montant) +
            ", " + v.Reel(Montant) + ", " + v.Booleen(true) + ", " + v.Booleen(false) + ")");
  };
  lourd("SOC", false, 0, 100);
  // These two rows surround the kilometre limit: 15,000 km is left out of the statement and 15,001
  // km is kept.
  lourd("SAL15000", true, 15000, 40);
  lourd("SAL15001", true, 15001, 60);
  // A passenger row in the same table, which the axle-tax statement must ignore.
  Ligne({.Immat = "TOURISME", .Montant = 7});
  std::vector<TLigneEditionTVTS> l = LignesEditionTsvr(true, C(0));
  ASSERT_EQ(Types(l), (std::vector<T>{T::Periode, T::Categorie, T::Detail, T::Categorie, T::Detail, T::SousTotaux, T::Pied}));
  // The period's own end, no allowance.
  EXPECT_EQ(l[0].Au, "au 30/06/2024");
  EXPECT_EQ(l[1].Libelle, "Véhicule isolé - Société");
  // Axles, weight in tonnes, then SP for the pneumatic suspension flag and R for rail-road.
  EXPECT_EQ(l[2].Caracteristiques, "3-19T-SP-R");
  EXPECT_EQ(l[2].Nombre, 182);
  EXPECT_EQ(l[3].Libelle, "Véhicule isolé - Salarié");
  EXPECT_EQ(l[4].Libelle, "SAL15001-M");
  EXPECT_EQ(l[5].C, C(0));
  // 100 + 60 = 160: neither the 40 of the 15,000 km vehicle nor the 7 of the passenger car is
  // included.
  EXPECT_EQ(l[5].D, C(160));
  // The axle amount typed by hand for the period counts, whatever the passenger amount holds.
  Rev("DELETE FROM TVTS_CALCULE");
  // Both typed amounts are set, with different values, so reading the passenger column by mistake
  // would give 999 instead of 25.
  Rev("INSERT INTO TVTS_CALCULE (TVTS_CAL_DEB1, TVTS_CAL_ES_MOD1, TVTS_CAL_MOD1) VALUES (" +
      std::to_string(static_cast<int>(D(1, 1, 2024))) + ", '25', '999')");
  l = LignesEditionTsvr(false, C(0));
  ASSERT_EQ(Types(l), (std::vector<T>{T::Periode, T::Pied}));
  EXPECT_EQ(l[0].Montant, C(25));
  EXPECT_EQ(l[1].A, C(25));
}

// Without an instantiation the TEST_P cases of this fixture would not run.
KEL_INSTANCIER_MAGASINS(EditionTVTS);

}  // namespace
}  // namespace kel
