// The vehicle-tax scale readers on a tariff row of recognisable amounts, the scale variant of a year, the E85
// allowances, the captions of the tariff window; on a real dossier the copy of a vintage into a new one and the
// pollutant class given to the passenger vehicles that have none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/vehicletaxes/TarifsTVTS.h"
#include "yearend/vehicletaxes/tests/OutilsTestTVTS.h"

namespace kel {
namespace {

using namespace test_tvts;

TEST(TarifsTVTS, TarifCO2ParBandeEtBaremeProgressif) {
  const TTarifTVTS t = TarifMemoire();
  // Seuils is a pointer so that a row can leave it null where the threshold table plays no part in
  // the expected amount. Attendu is spelled out as grams times rate in the longer rows, so each
  // band's share can be read off.
  struct TCas {
    int CO2;
    const TSeuilsTVTS* Seuils;
    bool WLTP;
    TBaremeCalculCO2TVTS Bareme;
    double Attendu;
  };
  // Up to tbc2020 the amount is that of the single band reached: 250 g gives 7 and 251 g gives 8.
  // From tbc2024 each gram above the first threshold pays the rate of its own band. For 100 g WLTP
  // in 2024 the grams 15 to 100 are taxed: 41 at 1, 8 at 2, 32 at 3 and the last 5 at 4, which
  // makes 173. The pairs 14/15, 12/13 and 9/10 pin the first taxed gram.
  const std::vector<TCas> cas = {
      {20, &SeuilsCO2Depuis2018, false, tbc2020, 0},
      {21, &SeuilsCO2Depuis2018, false, tbc2020, 1},
      {250, &SeuilsCO2Depuis2018, false, tbc2020, 7},
      {251, &SeuilsCO2Depuis2018, false, tbc2020, 8},
      {50, &SeuilsCO2Wltp2020, false, tbc2020, 1},
      // Marginal scale: the given table is not used, the year's WLTP or other-measure table is.
      {14, &SeuilsCO2Avant2018, true, tbc2024, 0},
      {15, &SeuilsCO2Avant2018, true, tbc2024, 1},
      {100, nullptr, true, tbc2024, 41 * 1 + 8 * 2 + 32 * 3 + 5 * 4},
      {176, nullptr, true, tbc2024, 41 + 8 * 2 + 32 * 3 + 20 * 4 + 20 * 5 + 20 * 6 + 20 * 7 + 1 * 8},
      {12, nullptr, false, tbc2024, 0},
      {13, nullptr, false, tbc2024, 1},
      {9, nullptr, true, tbc2025, 0},
      {10, nullptr, true, tbc2025, 1},
      {4, nullptr, false, tbc2026, 1},
      // From 2027 seven thresholds: seven rates, the eighth never read.
      {40, nullptr, true, tbcAPartir2027, 0},
      {300, nullptr, true, tbcAPartir2027, 8 * 1 + 32 * 2 + 20 * 3 + 20 * 4 + 20 * 5 + 20 * 6 + 140 * 7},
  };
  // TarifCO2 takes a reference, so a null table is replaced by SeuilsCO2Depuis2018. The
  // replacement cannot change a result here, as the rows with a null table are all on the marginal
  // scale.
  for (const TCas& c : cas)
    EXPECT_EQ(TarifCO2(t, c.CO2, c.Seuils ? *c.Seuils : SeuilsCO2Depuis2018, c.WLTP, c.Bareme), C(c.Attendu))
        << c.CO2 << " g, barème " << int(c.Bareme);
}

TEST(TarifsTVTS, PuissanceAirEssieuEtKilometres) {
  const TTarifTVTS t = TarifMemoire();
  // Band amount in 2020, cumulated band amounts from 2024.
  EXPECT_EQ(TarifPuissance(t, 3, tbc2020), C(100));
  // Power 16 lies in the fifth band, worth 500 on its own. Under tbc2025 the same power adds up
  // all five bands, 100 + 200 + 300 + 400 + 500 = 1500.
  EXPECT_EQ(TarifPuissance(t, 16, tbc2020), C(500));
  EXPECT_EQ(TarifPuissance(t, 5, tbc2025), C(100 + 200));
  EXPECT_EQ(TarifPuissance(t, 16, tbc2025), C(1500));

  // Before 2024 the energy picks the column letter and the first registration date, placed among
  // the given dates, picks the band. 1 January 2011 falls in band 4 of the 2015 dates but in band
  // 5 of the 2011 dates, hence 20 × 4 for diesel here and 10 × 5 for petrol two lines down. An
  // energy "G" gives zero.
  EXPECT_EQ(TarifAir(t, "D", DatesAir2015(), "", tbc2020, D(1, 1, 2011)), C(80));  // TARIF_BAR4_4D
  EXPECT_EQ(TarifAir(t, "E", DatesAir2015(), "", tbc2020, D(31, 12, 2000)), C(10));
  EXPECT_EQ(TarifAir(t, "E", DatesAir2011(), "", tbc2020, D(1, 1, 2011)), C(50));
  EXPECT_EQ(TarifAir(t, "G", DatesAir2015(), "", tbc2020, D(1, 1, 2011)), C(0));
  // From 2024 the class alone.
  EXPECT_EQ(TarifAir(t, "G", DatesAir2015(), "E", tbc2024, 0), C(10));
  // The energy "D" no longer leads to the diesel columns: the 30 expected for class "A" exists
  // only in TARIF_BAR4_3E, since diesel amounts are multiples of 20. An empty class gives zero
  // even when a registration date is passed.
  EXPECT_EQ(TarifAir(t, "D", DatesAir2015(), "1", tbc2025, 0), C(20));
  EXPECT_EQ(TarifAir(t, "D", DatesAir2015(), "A", tbc2026, 0), C(30));
  EXPECT_EQ(TarifAir(t, "D", DatesAir2015(), "", tbcAPartir2027, D(1, 1, 2011)), C(0));

  // Attendu names the column read: 1000 + n is TARIF_BAR5_n and 2000 + n is TARIF_BAR5_nS, so a
  // wrong column shows at once in the failure message.
  struct TEssieu {
    const char *Genre, *Essieux;
    double Poids;
    bool Suspension;
    double Attendu;
  };
  // Kind, axle text and weight choose the column, and the suspension chooses its S variant: "II",
  // "2", 33 t with suspension reads TARIF_BAR5_10S, 2010. The weights come in pairs around a
  // limit, such as 15.9 and 16 t for "III", because the limit itself belongs to the heavier band.
  // The axle text is matched as written: "3 et plus" is known for "II" but "3" is not, and an
  // unmatched combination gives zero rather than an error.
  for (const TEssieu& e : std::vector<TEssieu>{{"II", "2", 33.0, true, 2010},
                                               {"I", "2", 11.9, false, 0},
                                               {"I", "2", 12, false, 1001},
                                               {"I", "3", 40, false, 1002},
                                               {"I", "4 et plus", 26.9, false, 1003},
                                               {"I", "4 et plus", 27, true, 2004},
                                               {"III", "1", 15.9, false, 0},
                                               {"III", "1", 16, false, 1005},
                                               {"II", "1", 19.9, false, 1006},
                                               {"II", "1", 20, false, 1007},
                                               {"II", "2", 39, false, 1011},
                                               {"II", "3 et plus", 37.9, false, 1012},
                                               {"II", "3 et plus", 38, true, 2013},
                                               {"II", "3", 38, false, 0},
                                               {"IV", "2", 40, false, 0}})
    EXPECT_EQ(TarifEssieu(t, e.Genre, e.Essieux, e.Poids, e.Suspension), C(e.Attendu)) << e.Genre << " " << e.Essieux << " " << e.Poids;

  // The coefficient is a percentage carried as a Currency. 15000 km is still in the first band at
  // 0 and one more kilometre moves to 50.
  EXPECT_EQ(CoefficientKilometres(t, 15000), C(0));
  EXPECT_EQ(CoefficientKilometres(t, 15001), C(50));
  EXPECT_EQ(CoefficientKilometres(t, 45001), C(100));

  // A column the row does not have is an error, not a zero.
  TTarifTVTS incomplet = t;
  // This is the call that gave 2010 in the table above, so the exception can come only from the
  // missing column. The erase is done on a copy, which leaves t whole.
  incomplet.Montants.erase("TARIF_BAR5_10S");
  EXPECT_THROW(TarifEssieu(incomplet, "II", "2", 33.0, true), EGestion);
}

// RecupererAnneeCalcul groups years: 2018 and 2023 share tbc2020, and 2031 still falls under
// tbcAPartir2027.
TEST(TarifsTVTS, BaremeDeLAnneeEtAbattementsE85) {
  EXPECT_EQ(RecupererAnneeCalcul(2018), tbc2020);
  EXPECT_EQ(RecupererAnneeCalcul(2023), tbc2020);
  EXPECT_EQ(RecupererAnneeCalcul(2024), tbc2024);
  EXPECT_EQ(RecupererAnneeCalcul(2026), tbc2026);
  EXPECT_EQ(RecupererAnneeCalcul(2031), tbcAPartir2027);
  // Up to 250 g the allowance takes off 40%: 250 becomes 150, and 137 becomes 82 from 82.2. At 251
  // g nothing is taken off. Zero and negative input give zero.
  for (const auto& [taux, attendu] : std::vector<std::pair<int, int>>{{250, 150}, {251, 251}, {137, 82}, {125, 75}, {0, 0}, {-5, 0}})
    EXPECT_EQ(CalculerAbattementCO2Super(taux), attendu) << taux;
  // Two units are taken off up to 12, none from 13. The result does not go below zero: 1 gives 0,
  // not -1.
  for (const auto& [cv, attendu] : std::vector<std::pair<int, int>>{{12, 10}, {13, 13}, {1, 0}})
    EXPECT_EQ(CalculerAbattementCV(cv), attendu) << cv;
}

// The captions must change with the thresholds used by TarifCO2, otherwise the tariff window would
// describe bands the computation does not apply. Bandes is indexed from zero, so Bandes[0] belongs
// to TARIF_BAR1_1.
TEST(TarifsTVTS, LibellesSuiventLesBandesDuCalcul) {
  const TLibellesCO2TVTS nedc2025 = LibellesBaremeCO2(2025);
  EXPECT_EQ(nedc2025.PremiereBande, "Inférieure ou égale à 7");
  EXPECT_EQ(nedc2025.Bandes[0], "De 8 à 41");
  EXPECT_EQ(nedc2025.Bandes[1], "De 42 à 48");
  EXPECT_EQ(nedc2025.Bandes[7], "A partir de 141");
  const TLibellesCO2TVTS wltp2025 = LibellesBaremeWltp(2025);
  // This agrees with the tbc2025 cases above, where 9 g WLTP costs nothing and 10 g costs one gram
  // at the first rate.
  EXPECT_EQ(wltp2025.PremiereBande, "Inférieure ou égale à 9");
  EXPECT_EQ(wltp2025.Bandes[0], "De 10 à 50");
  EXPECT_EQ(wltp2025.Bandes[7], "A partir de 171");
  // From 2027: TARIF_BAR1_1 from the first threshold, TARIF_BAR1_7 from the seventh, no eighth rate.
  const TLibellesCO2TVTS wltp2027 = LibellesBaremeWltp(2027);
  EXPECT_EQ(wltp2027.PremiereBande, "Inférieure ou égale à 40");
  // 41 to 48 is the run of 8 grams at rate 1 in the 300 g case of 2027, and "A partir de 161" its
  // last 140 grams at rate 7.
  EXPECT_EQ(wltp2027.Bandes[0], "De 41 à 48");
  EXPECT_EQ(wltp2027.Bandes[6], "A partir de 161");
  EXPECT_EQ(wltp2027.Bandes[7], "");
  // Before 2018 the eight bands applied from 21 g/km.
  const TLibellesCO2TVTS avant2018 = LibellesBaremeCO2(2016);
  EXPECT_EQ(avant2018.PremiereBande, "");
  EXPECT_EQ(avant2018.Bandes[0], "Supérieur à 20 et inférieur ou égal à 60");
  EXPECT_EQ(avant2018.Bandes[7], "Supérieur à 250");
  // The upper bound is included in a band, as in the 2020 computation where 50 g WLTP is still
  // charged at rate 1.
  EXPECT_EQ(LibellesBaremeWltp(2022).Bandes[1], "Supérieur à 50 et inférieur ou égal à 120");
  EXPECT_EQ(LibellesBaremePuissance(2011)[1], "De 5 à 7");
  EXPECT_EQ(LibellesBaremeAir(2018)[4], "À compter de 2015");
  // The pair holds the caption of the start in first and of the end in second.
  EXPECT_EQ(LibellesPeriodeMillesime(2017).second, "au 31 Décembre");
  EXPECT_EQ(LibellesPeriodeMillesime(2016).first, "Soit pour la période du 1er Octobre");
}

// The separate class gives this suite its own name for TEST_P and for the instantiation at the
// end. SetUp returns early when the dossier is not open, which is why each test begins by
// asserting Ouvert().
class TarifsTVTSDossier : public TDossierTVTS {};

TEST_P(TarifsTVTSDossier, NouveauMillesimeCopieLeDernierAnterieur) {
  ASSERT_TRUE(Ouvert());
  Tarif(2020);
  // The amount 33.5 differs from the 3 of the 2020 row, so finding it in the new vintage proves
  // which row was copied.
  Tarif(2024, {{"TARIF_BAR1_3", 33.5}});
  // A period of two years lets the test see how the dates move. Copied to 2026, two vintages
  // later, 2023 and 2024 become 2025 and 2026; copied to 2025 the start becomes 2024.
  Cab("UPDATE PARAM_TARIF_TVTS SET TARIF_PER_DEB = 2023, TARIF_PER_FIN = 2024 WHERE TARIF_MIL = 2024");
  for (const auto& [taux, tarif] : std::vector<std::pair<int, int>>{{21, 1}, {22, 2}, {23, 3}})
    Cab(Format("INSERT INTO PARAM_TARIF_WLTP (WLTP_MIL, WLTP_TAUX, WLTP_TARIF) VALUES (2023, %d, %d)", taux, tarif));
  // The 99 of this older vintage must not turn up in 2026: only the rows of 2023, the latest WLTP
  // vintage before it, are copied, although the tariff row comes from 2024.
  Cab("INSERT INTO PARAM_TARIF_WLTP (WLTP_MIL, WLTP_TAUX, WLTP_TARIF) VALUES (2021, 21, 99)");

  EXPECT_TRUE(AjoutNewTarif(2026));
  TTarifTVTS t;
  ASSERT_TRUE(LireTarifTVTS(2026, t));
  EXPECT_EQ(t.PeriodeDebut, 2025);
  EXPECT_EQ(t.PeriodeFin, 2026);
  EXPECT_EQ(t.Montant("TARIF_BAR1_3"), C(33.5));
  EXPECT_EQ(t.Montant("TARIF_BAR2_2"), C(50));
  EXPECT_EQ(t.Montant("TARIF_BAR4_3D"), C(60));
  // Scale 5 is not carried over. Its columns are null in the new row and read back as zero, and
  // the query that follows tells the null from a stored zero.
  EXPECT_EQ(t.Montant("TARIF_BAR5_10S"), C(0));
  EXPECT_EQ(LignesRequete("SELECT TARIF_BAR5_1 FROM PARAM_TARIF_TVTS WHERE TARIF_MIL = 2026 AND TARIF_BAR5_1 IS NULL",
                          "DB_C_REVISION").size(),
            1u);
  EXPECT_EQ(LignesRequete("SELECT WLTP_TAUX, WLTP_TARIF FROM PARAM_TARIF_WLTP WHERE WLTP_MIL = 2026 ORDER BY WLTP_TAUX",
                          "DB_C_REVISION"),
            (std::vector<std::string>{"21|1", "22|2", "23|3"}));

  // A vintage before every other one: nothing to copy, nothing written.
  EXPECT_FALSE(AjoutNewTarif(2015));
  EXPECT_FALSE(LireTarifTVTS(2015, t));
  // The row the tariff window inserted first gets the values; no second row.
  Cab("INSERT INTO PARAM_TARIF_TVTS (TARIF_MIL) VALUES (2025)");
  // The second argument says that the row already exists, so the copy must fill it instead of
  // inserting another.
  EXPECT_TRUE(AjoutNewTarif(2025, true));
  ASSERT_TRUE(LireTarifTVTS(2025, t));
  EXPECT_EQ(t.PeriodeDebut, 2024);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM PARAM_TARIF_TVTS WHERE TARIF_MIL = 2025", "DB_C_REVISION"),
            std::vector<std::string>{"1"});
  // A year no vintage can fill is asked again by every computation: its WLTP rows are copied once.
  Cab("DELETE FROM PARAM_TARIF_TVTS");
  // The result is false because no tariff row is left to copy, yet the WLTP rows of the year are
  // still created. A second copy would bring the count to six.
  EXPECT_FALSE(AjoutNewTarif(2027));
  EXPECT_FALSE(AjoutNewTarif(2027));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM PARAM_TARIF_WLTP WHERE WLTP_MIL = 2027", "DB_C_REVISION"),
            std::vector<std::string>{"3"});
}

TEST_P(TarifsTVTSDossier, ClassesDesPolluantsManquantes) {
  ASSERT_TRUE(Ouvert());
  // The two petrol vehicles stand on either side of 1 January 2011, the first day that gives class
  // "1".
  Vehicule(TVeh().Texte("TVTS_IMMAT", "ESS-1").Texte("TVTS_ENERGIE", "E").Date("TVTS_DATE_PREMIER", D(1, 1, 2011)));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "ESS-2").Texte("TVTS_ENERGIE", "E").Date("TVTS_DATE_PREMIER", D(31, 12, 2010)));
  // With 110 g the hybrid gets "A" under the older measure, while HYB-2, the same vehicle with the
  // WLTP flag, gets "E". HYB-3 at 100 g gets "E" without the flag. None of the three needs a
  // registration date.
  Vehicule(TVeh().Texte("TVTS_IMMAT", "HYB-1").Texte("TVTS_ENERGIE", "A").Entier("TVTS_CO2", 110).Bool("TVTS_BICARBURANT", true));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "HYB-2").Texte("TVTS_ENERGIE", "A").Entier("TVTS_CO2", 110).Bool("TVTS_BICARBURANT", true)
               .Bool("TVTS_WLTP", true));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "HYB-3").Texte("TVTS_ENERGIE", "A").Entier("TVTS_CO2", 100).Bool("TVTS_BICARBURANT", true));
  // Petrol without a registration date would be given "A", so the "E" still there afterwards shows
  // that an existing class is not recomputed.
  Vehicule(TVeh().Texte("TVTS_IMMAT", "DEJA").Texte("TVTS_ENERGIE", "E").Texte("TVTS_CLASSE", "E"));
  Vehicule(TVeh().Texte("TVTS_IMMAT", "CAMION").Texte("TVTS_ENERGIE", "E").Bool("TVTS_MARCHANDISE", true));
  CompleterClassesPolluants();
  // The goods vehicle keeps no class.
  EXPECT_EQ(LignesRequete("SELECT TVTS_IMMAT, TVTS_CLASSE FROM TVTS WHERE TVTS_CLASSE <> '' ORDER BY TVTS_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"ESS-1|1", "ESS-2|A", "HYB-1|A", "HYB-2|E", "HYB-3|E", "DEJA|E"}));
}

TEST_P(TarifsTVTSDossier, ReglesDeLaFenetreDesTarifs) {
  ASSERT_TRUE(Ouvert());
  // Only TARIF_BAR2_1 empty: the row passes; TARIF_BAR2_3 empty: refused, nothing written.
  TTarifTVTS t = TarifMemoire(2023);
  // TarifMemoire already holds 0 in TARIF_BAR2_1, which is why an unchanged row covers that
  // exception.
  EXPECT_EQ(VerifierBaremes(t), "");
  t.Montants["TARIF_BAR2_3"] = C(0);
  EXPECT_EQ(VerifierBaremes(t), "Un paramètre du barème 2 n'est pas renseigné !");
  // Scales 1 and 2 are now both incomplete, and the message names the first in order.
  t.Montants["TARIF_BAR1_7"] = C(0);
  EXPECT_EQ(VerifierBaremes(t), "Un paramètre du barème 1 n'est pas renseigné !");
  // The try block replaces EXPECT_THROW because the message is checked too; ADD_FAILURE reports
  // the case where nothing is thrown.
  try {
    EnregistrerTarifTVTS(t);
    ADD_FAILURE() << "barème incomplet enregistré";
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Un paramètre du barème 1 n'est pas renseigné !");
  }
  TTarifTVTS lu;
  EXPECT_FALSE(LireTarifTVTS(2023, lu));
  t = TarifMemoire(2023);
  t.PeriodeDebut = t.PeriodeFin = 2023;
  t.Montants["TARIF_BAR5_7S"] = C(1234.56);
  EnregistrerTarifTVTS(t);
  ASSERT_TRUE(LireTarifTVTS(2023, lu));
  EXPECT_EQ(lu.Montant("TARIF_BAR5_7S"), C(1234.56));

  // The start of a vintage's period after 2017 brought to its year.
  Tarif(2019);
  Cab("UPDATE PARAM_TARIF_TVTS SET TARIF_PER_DEB = 2018 WHERE TARIF_MIL = 2019");
  CorrigerDebutPeriodes();
  ASSERT_TRUE(LireTarifTVTS(2019, lu));
  EXPECT_EQ(lu.PeriodeDebut, 2019);

  // WLTP rates: a whole number of euros stored; decimals or letters refused, nothing written; a rate without row
  // stores nothing.
  Tarif(2022);
  // Both years get the same rates, so that the deletion of 2022 further down can be seen to spare
  // 2023.
  for (int mil : {2022, 2023})
    for (int taux : {100, 101}) Cab(Format("INSERT INTO PARAM_TARIF_WLTP (WLTP_MIL, WLTP_TAUX, WLTP_TARIF) VALUES (%d, %d, 5)", mil, taux));
  // Surrounding spaces are accepted. An empty text is accepted as well and stores zero, as the
  // call for 2023 shows.
  EXPECT_TRUE(EcrireTarifWltp(2022, 101, " 173 "));
  EXPECT_THROW(EcrireTarifWltp(2022, 100, "12,5"), EGestion);
  EXPECT_THROW(EcrireTarifWltp(2022, 100, "douze"), EGestion);
  EXPECT_FALSE(EcrireTarifWltp(2022, 102, "40"));
  EXPECT_TRUE(EcrireTarifWltp(2023, 100, ""));
  // Rate 100 still holds its original 5 after two refused texts, and the write for 102 has added
  // no row.
  EXPECT_EQ(TarifsWltp(2022), (std::vector<std::pair<int32_t, Currency>>{{100, C(5)}, {101, C(173)}}));
  EXPECT_EQ(TarifsWltp(2023).front().second, C(0));

  // Deleting 2022 takes its WLTP rows, not those of 2023.
  SupprimerTarifTVTS(2022);
  EXPECT_FALSE(LireTarifTVTS(2022, lu));
  EXPECT_TRUE(TarifsWltp(2022).empty());
  EXPECT_EQ(TarifsWltp(2023).size(), 2u);
}

// TEST_P bodies run only for the parameters of an instantiation. Without this line the dossier
// tests above would not be executed.
KEL_INSTANCIER_MAGASINS(TarifsTVTSDossier);

}  // namespace
}  // namespace kel
