// The shared fixed-asset routines on a real dossier (exercise 2024, revision at its end, accounts of eight
// characters) on each store of the program: numbering from the database, the disposed and remaining quantities
// and values, the units-of-production rows, the plan counts and minimum, the vehicle ceilings and the extra
// deduction, the subsidy release rows, and the small routines that read the database.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "assets/engine/tests/OutilsImmoTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"

namespace kel {
namespace {

using namespace test_immo;


class TUtilsImmoTest : public TDossierOuvertMagasinTest {
protected:
  TUtilsImmoTest() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
  }

  static void Cession(const std::string& Numero, TDateTime Date, const std::string& Code, double Cession,
                      double Quantite) {
    TChamps c = {{"IM_NUM", Numero},        {"CE_CODE", Code},           {"CE_CESSION", Cession},
                 {"CE_DEJ_CED", Quantite}, {"CE_TYPE_CESSION", "V"},    {"CE_CODE_AMORT", true}};
    if (Date != 0) c["CE_DATE"] = VarDate{Date};
    Poster(*DataModuleBDDImmo().TableCESSIONS(), c);
  }
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias = "DB_D_IMMO") {
    return LignesRequete(Requete, Alias);
  }
  static bool CessionsLibres() { return !DataModuleBDDImmo().TableCESSIONS()->Filtered(); }
};

TEST_P(TUtilsImmoTest, NumerotationDepuisLaBase) {
  const TDateTime mars = EncodeDate(2024, 3, 14);
  EXPECT_EQ(NumeroterImmobilisation(mars), "C40300");
  const struct {
    const char *Existant, *Suivant;
  } cas[] = {{"C40300", "C40301"}, {"C40399", "C403A0"}, {"C403A9", "C403AA"}, {"C403AZ", "C403B0"}};
  for (const auto& c : cas) {
    Actif(c.Existant, {{"IM_DATE", VarDate{mars}}});
    EXPECT_EQ(NumeroterImmobilisation(mars), c.Suivant) << c.Existant;
  }
  EXPECT_EQ(NumeroterImmobilisation(EncodeDate(1998, 6, 1)), "980600");
  EXPECT_EQ(NumeroterImmobilisation(EncodeDate(2051, 2, 1)), "510200");
  // Another month starts again.
  EXPECT_EQ(NumeroterImmobilisation(EncodeDate(2024, 4, 1)), "C40400");
  Actif("C403ZZ", {{"IM_DATE", VarDate{mars}}});
  EXPECT_THROW(NumeroterImmobilisation(mars), EAbort);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Impossible de numéroter automatiquement une immobilisation au dessus de \"C403ZZ\"!\r\n"
                         "Le numéro d'ordre maximum \"ZZ\" est atteint pour le mois 03 de l'année C4 !");
  // In a batch: collisions are stepped over, a wrap ends the order with "--", past "ZZ" the year goes on.
  TCompteursImmo compteurs;
  compteurs.TableauDate = {"C403"};
  compteurs.TableauImmo = {"99"};
  Actif("C403A0", {{"IM_DATE", VarDate{mars}}});
  EXPECT_EQ(NumeroterImmobilisationListe(compteurs, mars), "C403A1");
  compteurs.TableauImmo = {"ZY"};
  EXPECT_EQ(NumeroterImmobilisationListe(compteurs, mars), "C403--");
  compteurs.TableauImmo = {"ZZ"};
  EXPECT_EQ(NumeroSuivantCompteur("2403", compteurs), "C4##00");
  EXPECT_EQ(NumeroSuivantCompteur("2405", compteurs), "C4##01");
  EXPECT_EQ(compteurs.TableauDate.size(), compteurs.TableauImmo.size());
  // The invoice proposals number through the same code.
  InstallerServicesImmo();
  EXPECT_TRUE(ServicesModuleImmo().OuvrirDossier != nullptr);
}

TEST_P(TUtilsImmoTest, QuantitesEtValeursRestantes) {
  Actif("Q1", {{"IM_QTE", 10.0}});
  Cession("Q1", EncodeDate(2024, 3, 1), "Q", 3, 3);
  Cession("Q1", EncodeDate(2024, 5, 1), "P", 20, 2);
  EXPECT_EQ(QuantiteRestanteApresCessions("Q1"), C(5));
  Actif("V1", {{"IM_QTE", 4.0}, {"IM_VAL", 1000.0}});
  Cession("V1", EncodeDate(2024, 3, 1), "V", 250, 1);
  EXPECT_EQ(QuantiteRestanteApresCessions("V1"), C(3));
  EXPECT_EQ(ValeurRestanteApresCessions("V1"), C(750));
  const std::string premiere = Lignes("SELECT CE_NUM FROM CESSION WHERE IM_NUM = 'V1'")[0];
  EXPECT_EQ(ValeurRestanteApresCessions("V1", std::stoi(premiere)), C(1000));
  // A later row without kind brings the whole asset back.
  Cession("V1", EncodeDate(2024, 4, 1), "", 0, 0);
  EXPECT_EQ(QuantiteRestanteApresCessions("V1"), C(4));
  EXPECT_EQ(ValeurRestanteApresCessions("V1"), C(1000));
  // No entry value, no quantity: the disposal takes no share, and nothing fails.
  Actif("Z1", {{"IM_QTE", 0.0}, {"IM_VAL", 0.0}});
  Cession("Z1", EncodeDate(2024, 3, 1), "V", 100, 0);
  Cession("Z1", EncodeDate(2024, 3, 2), "Q", 1, 1);
  EXPECT_EQ(QuantiteRestanteApresCessions("Z1"), C(-1));
  EXPECT_EQ(ValeurRestanteApresCessions("Z1"), C(-100));
  // The exercise's disposals only (01/01 to the revision date), and the undated ones up to a date.
  Cession("Q1", EncodeDate(2023, 12, 31), "Q", 1, 1);
  EXPECT_EQ(QuantiteCedee("Q1"), C(5));
  EXPECT_EQ(QuantiteRestante("Q1"), C(5));
  EXPECT_FALSE(ImmobilisationTotalementCedee("Q1"));
  Cession("Q1", 0, "Q", 4, 4);
  EXPECT_TRUE(ImmobilisationTotalementCedee("Q1"));
  EXPECT_TRUE(ImmobilisationTotalementCedee("Q1", EncodeDate(2024, 5, 1)));
  EXPECT_FALSE(ImmobilisationTotalementCedee("Q1", EncodeDate(2024, 4, 30)));
  EXPECT_TRUE(ExisteCessionPeriode("Q1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)));
  EXPECT_FALSE(ExisteCessionPeriode("Q1", EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31)));
  EXPECT_FALSE(CedeeTotalementPeriode("Q1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)));
  // A structure of two components, one of them wholly disposed.
  Actif("ST", {{"IM_STRUCT_TYPE", true}, {"IM_QTE", 2.0}});
  Actif("K1", {{"IM_STRUCT", "ST"}, {"IM_QTE", 1.0}});
  Actif("K2", {{"IM_STRUCT", "ST"}, {"IM_QTE", 1.0}});
  Cession("K1", EncodeDate(2024, 6, 1), "Q", 1, 1);
  EXPECT_EQ(NbComposantsStructure("ST", false), 2);
  EXPECT_EQ(NbComposantsStructure("ST", true), 1);
  EXPECT_FALSE(StructureTotalementCedee("ST"));
  Cession("ST", EncodeDate(2024, 6, 1), "Q", 2, 2);
  EXPECT_TRUE(StructureTotalementCedee("ST"));
  EXPECT_TRUE(CessionsLibres());
}

TEST_P(TUtilsImmoTest, PlansUnitesDOeuvre) {
  Actif("U1", {{"IM_FIS_MODE", "M"}, {"IM_UO_FIS", "PIECES"}, {"IM_TOTAL_UO_FIS", 1000.0},
               {"IM_ANNUEL_UO_FIS", 300.0}, {"IM_UO_AUTO_FIS", true}});
  CalculerPlanUO("U1", true, 0, Currency(), true);
  const std::string lignes = "SELECT IMM_AN, IMM_DOT, IMM_MT_UO FROM IMMO_MANUELLES_FIS WHERE IM_NUM = '%s' ORDER BY IMM_AN";
  EXPECT_EQ(Lignes(Format(lignes.c_str(), "U1")),
            (std::vector<std::string>{"2024|3000|300", "2025|3000|300", "2026|3000|300", "2027|1000|100"}));
  // Run again: the same rows, not twice.
  CalculerPlanUO("U1", true, 0, Currency(), true);
  EXPECT_EQ(Lignes(Format(lignes.c_str(), "U1")).size(), 4u);
  // One year at a time: that year's row alone is replaced.
  CalculerPlanUO("U1", true, 2025, false, C(10000), C(500), C(1000), Currency(), Currency(), false, true);
  EXPECT_EQ(Lignes(Format(lignes.c_str(), "U1")),
            (std::vector<std::string>{"2024|3000|300", "2025|5000|500", "2026|3000|300", "2027|1000|100"}));
  // Annuities: one unit a year.
  Actif("U2", {{"IM_ECO_MODE", "M"}, {"IM_UO_ECO", "ANNUITES"}, {"IM_TOTAL_UO_ECO", 4.0}, {"IM_UO_AUTO_ECO", true}});
  CalculerPlanUO("U2", false, 0, Currency(), true);
  EXPECT_EQ(Lignes("SELECT IMM_DOT, IMM_MT_UO FROM IMMO_MANUELLES WHERE IM_NUM = 'U2' ORDER BY IMM_AN"),
            (std::vector<std::string>{"2500|1", "2500|1", "2500|1", "2500|1"}));
  // No units a year: 200 rows of 0 and the warning.
  Actif("U3", {{"IM_FIS_MODE", "M"}, {"IM_TOTAL_UO_FIS", 10.0}, {"IM_UO_AUTO_FIS", true}});
  CalculerPlanUO("U3", true, 0, Currency(), true);
  EXPECT_EQ(Lignes("SELECT COUNT(*), SUM(IMM_DOT) FROM IMMO_MANUELLES_FIS WHERE IM_NUM = 'U3'"),
            std::vector<std::string>{"200|0"});
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), "Le nombre maximum de dotations a été atteint (200) !");
  // No total: a French error and nothing written.
  Actif("U4", {{"IM_FIS_MODE", "M"}, {"IM_ANNUEL_UO_FIS", 10.0}, {"IM_UO_AUTO_FIS", true}});
  EXPECT_THROW(CalculerPlanUO("U4", true, 0, Currency(), true), EGestion);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IMMO_MANUELLES_FIS WHERE IM_NUM = 'U4'"), std::vector<std::string>{"0"});
  // The module's table shows the rows written.
  EXPECT_GE(DataModuleBDDImmo().NBManuelleFis(), 204);
}

TEST_P(TUtilsImmoTest, ComptesDuPlanEtMinimum) {
  Actif("P1");
  Actif("P2", {{"IM_FIS_DATE", VarDate{EncodeDate(2024, 7, 1)}}});
  EXPECT_EQ(NombreDotationsPlan("P1", true), 5);
  EXPECT_EQ(NombreDotationsPlan("P2", true), 6);
  // Started two exercises ago: the straight-line cumulation to the end of N is 6 000.
  Actif("P3", {{"IM_FIS_DATE", VarDate{EncodeDate(2022, 1, 1)}}, {"IM_FIS_AMPRA", 2500.0}});
  EXPECT_EQ(AmortissementMinimum("P3"), C(3500));
  EXPECT_EQ(CumulDotationsAnterieures("P3", true), C(4000));
  Actif("P4", {{"IM_FIS_DATE", VarDate{EncodeDate(2022, 1, 1)}}, {"IM_FIS_AMPRA", 7000.0}});
  EXPECT_EQ(AmortissementMinimum("P4"), Currency());
  EXPECT_EQ(AmortissementMinimum("ABSENT"), Currency());
  // The manual plan made from the computed one, in place of the rows it had.
  ChargerPlanManuel("P2", true, false);
  ChargerPlanManuel("P2", true, false);
  EXPECT_EQ(Lignes("SELECT IMM_AN, IMM_DOT FROM IMMO_MANUELLES_FIS WHERE IM_NUM = 'P2' ORDER BY IMM_AN"),
            (std::vector<std::string>{"2024|1000", "2025|2000", "2026|2000", "2027|2000", "2028|2000", "2029|1000"}));
}

TEST_P(TUtilsImmoTest, PlafondsDesVehicules) {
  Poster(*DataModuleBDDImmo().TablePLAFOND_VEH_PART(),
         {{"PVP_DATE", VarDate{EncodeDate(1993, 11, 1)}}, {"PVP_PLAFOND", "18300"}});
  TMemTable co2;
  co2.FieldDefs().Add("PLC_DATE", ftDateTime);
  co2.FieldDefs().Add("PLC_TX_CO2", ftInteger);
  co2.FieldDefs().Add("PLC_WLTP", ftBoolean);
  co2.FieldDefs().Add("PLC_MONTANT", ftCurrency);
  co2.Open();
  co2.Append();
  co2.FieldByName("PLC_DATE").SetAsDateTime(EncodeDate(2006, 1, 1));
  co2.FieldByName("PLC_TX_CO2").SetAsInteger(200);
  co2.FieldByName("PLC_WLTP").SetAsBoolean(false);
  co2.FieldByName("PLC_MONTANT").SetAsCurrency(C(9900));
  co2.Post();
  TPlafondVehicule r;
  CalculerPlafondVehicule(150, co2, false, EncodeDate(2000, 1, 1), EncodeDate(2020, 1, 1), C(6000), C(30000), r);
  EXPECT_EQ(r.MontantPlafond, C(18300));
  EXPECT_EQ(r.PartDeductible, C(3660));
  EXPECT_EQ(r.PartNonDeductible, C(2340));
  // Under the ceiling: nothing added back, the ceiling still told.
  CalculerPlafondVehicule(150, co2, false, EncodeDate(2000, 1, 1), EncodeDate(2020, 1, 1), C(3000), C(15000), r);
  EXPECT_EQ(r.MontantPlafond, C(18300));
  EXPECT_EQ(r.PartDeductible, Currency());
  EXPECT_EQ(r.PartNonDeductible, Currency());
  // Registered before 01/11/1993: no ceiling at all.
  CalculerPlafondVehicule(150, co2, false, EncodeDate(1993, 10, 15), EncodeDate(2020, 1, 1), C(6000), C(30000), r);
  EXPECT_EQ(r.MontantPlafond, Currency());
  EXPECT_EQ(r.PartNonDeductible, Currency());
  // The CO2 scale from an acquisition of 01/01/2006 and a registration after 01/06/2004, not before.
  CalculerPlafondVehicule(250, co2, false, EncodeDate(2004, 6, 2), EncodeDate(2006, 1, 1), C(6000), C(30000), r);
  EXPECT_EQ(r.MontantPlafond, C(9900));
  CalculerPlafondVehicule(250, co2, false, EncodeDate(2004, 6, 2), EncodeDate(2005, 12, 31), C(6000), C(30000), r);
  EXPECT_EQ(r.MontantPlafond, C(18300));
  CalculerPlafondVehicule(250, co2, true, EncodeDate(2004, 6, 2), EncodeDate(2006, 1, 1), C(6000), C(30000), r);
  EXPECT_EQ(r.MontantPlafond, C(18300));
}

// The caps a fresh installation holds: a standard-scale vehicle of 2021 gets its cap by its CO2 rate; a WLTP one,
// for which neither that scale nor a registration-date ceiling holds a row, is flagged and nothing of its
// allowance is added back.
TEST_P(TUtilsImmoTest, PlafondsDUneInstallationNeuve) {
  std::unique_ptr<TKELTable> co2 = KELBdd::CreerTable("DB_C_COMPTA", "PLAFOND_CO2", "PrimaryKey", true, mcComplet);
  const TDateTime mars2021 = EncodeDate(2021, 3, 1);
  const struct {
    int32_t Taux;
    bool WLTP;
    double Plafond, Deductible, Reintegre;
    bool SansPlafond;
  } cas[] = {{120, false, 18300, 3660, 2340, false}, {150, false, 9900, 1980, 4020, false}, {120, true, 0, 0, 0, true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.Taux) + (c.WLTP ? " WLTP" : ""));
    TPlafondVehicule r;
    CalculerPlafondVehicule(c.Taux, *co2, c.WLTP, mars2021, mars2021, C(6000), C(30000), r);
    EXPECT_EQ(r.SansPlafond, c.SansPlafond);
    EXPECT_EQ(r.DatePlafond, c.SansPlafond ? 0 : EncodeDate(2021, 1, 1));
    EXPECT_EQ(r.MontantPlafond, C(c.Plafond));
    EXPECT_EQ(r.PartDeductible, C(c.Deductible));
    EXPECT_EQ(r.PartNonDeductible, C(c.Reintegre));
  }
}

TEST_P(TUtilsImmoTest, SurAmortissementEtSonSuivi) {
  Actif("S40", {{"IM_SURAMORT_40PCT", true}, {"IM_SURAMORT_TX", 40}, {"IM_DATE", VarDate{EncodeDate(2024, 3, 15)}},
                {"IM_FIS_DATE", VarDate{EncodeDate(2024, 3, 15)}}, {"IM_ECO_DATE", VarDate{EncodeDate(2024, 3, 15)}},
                {"IM_ECO_DUR", 4.0}, {"IM_FIS_DUR", 4.0}});
  Actif("SANS");
  // Acquired after the revision date: out of the follow-up.
  Actif("APRES", {{"IM_SURAMORT_40PCT", true}, {"IM_SURAMORT_TX", 40}, {"IM_DATE", VarDate{EncodeDate(2025, 1, 2)}},
                  {"IM_FIS_DATE", VarDate{EncodeDate(2025, 1, 2)}}, {"IM_ECO_DATE", VarDate{EncodeDate(2025, 1, 2)}}});
  // 40 % of 10 000 over 4 years from 01/03: 300 days of 1 000.
  EXPECT_EQ(PremiereDotationSurAmort40Pct("S40"), C(833.33));
  EXPECT_EQ(PremiereDotationSurAmort40Pct("SANS"), Currency());
  TKELTable& immo = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  EXPECT_EQ(PremiereDotationSurAmort40Pct("S40", &immo), C(833.33));
  EXPECT_EQ(immo.FieldByName("IM_NUM").AsString(), "S40");
  EXPECT_THROW(PremiereDotationSurAmort40Pct("ABSENT"), EGestion);

  TMemTable suivi;
  PreparerSuiviSurAmort40Pct("", 0, suivi);
  std::vector<std::string> lignes;
  for (suivi.First(); !suivi.Eof(); suivi.Next())
    lignes.push_back(suivi.FieldByName("TMP_TYPE").AsString() + " " + suivi.FieldByName("TMP_IM_NUM").AsString() + " " +
                     suivi.FieldByName("TMP_EXERCICE").AsString() + " " +
                     KELFormater::Nombre(suivi.FieldByName("TMP_DOT_EX").AsCurrency(), ktcMonnetaire));
  EXPECT_EQ(lignes, (std::vector<std::string>{"D S40 2024 833,33", "D S40 2025 1 000,00", "D S40 2026 1 000,00",
                                              "D S40 2027 1 000,00", "D S40 2028 166,67", "T  2024 833,33",
                                              "T  2025 1 000,00", "T  2026 1 000,00", "T  2027 1 000,00",
                                              "T  2028 166,67"}));
  suivi.First();
  EXPECT_EQ(suivi.FieldByName("TMP_IM_VAL_SURAMORT").AsCurrency(), C(4000));
  EXPECT_EQ(suivi.FieldByName("TMP_TAUX").AsCurrency(), C(25));
  EXPECT_EQ(suivi.FieldByName("TMP_IM_DATE").AsDateTime(), EncodeDate(2024, 3, 1));
  // Nothing qualifies: silence from the print class, the information from the menu.
  PreparerSuiviSurAmort40Pct("SANS", 0, suivi);
  EXPECT_TRUE(suivi.IsEmpty());
  EXPECT_TRUE(Messages.empty());
  PreparerSuiviSurAmort40Pct("SANS", 4, suivi);
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun enregistrement pour ces critères."});
}

TEST_P(TUtilsImmoTest, EtalementDesSubventions) {
  std::unique_ptr<TKELTable> subventions = KELBdd::CreerTable("DB_D_REVISION", "SUB_EQUIP", "PrimaryKey", true, mcComplet);
  std::unique_ptr<TKELTable> etalement = KELBdd::CreerTable("DB_D_REVISION", "SUB_ETAL", "", true, mcComplet);
  TKELTable& immo = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  Actif("SUB");
  Actif("FIN", {{"IM_NPCI", "26110000"}});
  const auto subvention = [&](const std::string& Code, const std::string& Immo, double Montant, double Taux, double Duree,
                              TDateTime Debut, const std::string& Mode, bool CreditBail) {
    Poster(*subventions, {{"SUB_CODE", Code},       {"IM_NUM", Immo},     {"SUB_MONTANT", Montant},
                          {"SUB_TAUX", Taux},       {"SUB_DUREE", Duree}, {"SUB_DATE_DEB_REPRISE", VarDate{Debut}},
                          {"SUB_AMORTISSEMENT", Mode}, {"SUB_IMMO_CB", CreditBail}});
    TAttente attente;
    CalculerEtalementSubvention(*subventions, *etalement, immo, attente, true);
    return Lignes("SELECT SUE_ANNEE, SUE_MONTANT FROM SUB_ETAL WHERE SUB_CODE = '" + Code + "' ORDER BY SUE_ANNEE",
                  "DB_D_REVISION");
  };
  EXPECT_EQ(subvention("S1", "SUB", 10000, 20, 5, EncodeDate(2024, 7, 1), "L", false),
            (std::vector<std::string>{"2024|1000", "2025|2000", "2026|2000", "2027|2000", "2028|2000", "2029|1000"}));
  // A financial asset: all at once in the current year.
  EXPECT_EQ(subvention("S2", "FIN", 5000, 20, 5, EncodeDate(2024, 7, 1), "L", false),
            std::vector<std::string>{"2024|5000"});
  // A leased asset: whole annuities, the last cent left; under one year, all in the current year.
  EXPECT_EQ(subvention("S3", "SUB", 1000, 0, 3, EncodeDate(2024, 1, 1), "L", true),
            (std::vector<std::string>{"2024|333,33", "2025|333,33", "2026|333,33"}));
  EXPECT_EQ(subvention("S4", "SUB", 1000, 0, 0.5, EncodeDate(2024, 7, 1), "L", true),
            std::vector<std::string>{"2024|1000"});
  // Declining: whole months (10 in 2024), the straight line of the years left once it gives more.
  EXPECT_EQ(subvention("S5", "SUB", 10000, 40, 5, EncodeDate(2024, 3, 15), "D", false),
            (std::vector<std::string>{"2024|3333,33", "2025|2666,67", "2026|1600", "2027|1200", "2028|1200"}));
  // A second computation writes the same rows.
  EXPECT_EQ(subvention("S6", "SUB", 10000, 20, 5, EncodeDate(2024, 7, 1), "L", false).size(), 6u);
  TAttente attente;
  CalculerEtalementSubvention(*subventions, *etalement, immo, attente, true);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM SUB_ETAL WHERE SUB_CODE = 'S6'", "DB_D_REVISION"), std::vector<std::string>{"6"});

  // Without a start the release cannot be placed: a French error, and the rows stay.
  Poster(*subventions, {{"SUB_CODE", "S7"}, {"IM_NUM", "SUB"}, {"SUB_MONTANT", 100.0}, {"SUB_AMORTISSEMENT", "L"}});
  EXPECT_THROW(
      {
        try {
          CalculerEtalementSubvention(*subventions, *etalement, immo, attente, true);
        } catch (const EGestion& e) {
          EXPECT_STREQ(e.what(), "La date de début de reprise de la subvention \"S7\" n'est pas renseignée !");
          throw;
        }
      },
      EGestion);

  // 12 quarters from the start of an exercise: 3 exercises.
  Poster(*KELBdd::CreerTable("DB_D_REVISION", "CREDIT_BAIL", "PrimaryKey", true, mcComplet),
         {{"CB_CODE", "CB1"}, {"IM_NUM", "SUB"}, {"CB_DATE_ORG", VarDate{EncodeDate(2024, 1, 1)}}, {"CB_DUREE", 12},
          {"CB_PERIODICITE", 1}});
  TDateTime debut = 0;
  EXPECT_EQ(NombreExercicesCreditBail("SUB", debut), 3);
  EXPECT_EQ(debut, EncodeDate(2024, 1, 1));
  EXPECT_EQ(NombreExercicesCreditBail("FIN", debut), 0);
}

// A control of a print window, as the tests see it.
class TControleTest : public IControleBorne {
public:
  void SetActif(bool Valeur) override { Actif = Valeur; }
  void SetTexte(const std::string& Valeur) override { Texte = Valeur; }
  void DonnerFocus() override { Focus = true; }
  bool Actif = false, Focus = false;
  std::string Texte = "x";
};

TEST_P(TUtilsImmoTest, RoutinesSurLaBase) {
  Actif("A1", {{"TVTS_CODE", 7}, {"IM_REG", "R1"}});
  Actif("A2", {{"IM_REG", "R9"}, {"IM_NPCI", "21830000"}});
  DataModuleBDDImmo().ChargementMasque();
  EXPECT_TRUE(VehiculeLibre(0, "A2", true));
  EXPECT_TRUE(VehiculeLibre(7, "A1", true));
  EXPECT_FALSE(VehiculeLibre(7, "A2", true));
  EXPECT_EQ(Messages, std::vector<std::string>{"Opération impossible, l'immobilisation \"A1\" est déjà liée à ce véhicule !"});
  std::string valeur;
  ValeurExtremeImmo("IM_NPCI", "MAX", valeur);
  EXPECT_EQ(valeur, "21830000");
  ValeurExtremeColonne("MIN", "DB_D_IMMO", "SECTION", "CODE_SEC", valeur);
  EXPECT_EQ(valeur, "");
  EXPECT_FALSE(FiscalSeul());
  KELBdd::ExecuterSQL("DB_D_IMMO", "UPDATE PARAMS SET PA_FIS_SEUL = TRUE");
  DataModuleBDDImmo().Rafraichir();
  EXPECT_TRUE(FiscalSeul());
  TControleTest e1, e2, b1, b2;
  ActiverBornesSelection(e1, e2, b1, b2, 0, false);
  EXPECT_EQ(e1.Texte, "R1");
  EXPECT_EQ(e2.Texte, "R9");
  EXPECT_TRUE(e1.Focus && b2.Actif);
  ActiverBornesSelection(e1, e2, b1, b2, 3, false);
  EXPECT_EQ(e2.Texte, "21830000");
  ActiverBornesSelection(e1, e2, b1, b2, 2, true);
  EXPECT_EQ(e1.Texte, "");
  EXPECT_FALSE(e1.Actif || e2.Actif || b1.Actif || b2.Actif);
  // An entry line on a non-letterable account in 23 stops the transfer of assets in progress.
  EXPECT_TRUE(TransfertImmoEnCoursPossible());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LETTRABLE) VALUES ('23100000', 'O')");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE) VALUES (1, 0, '23100000')");
  EXPECT_TRUE(TransfertImmoEnCoursPossible());
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE COMPTE SET CPT_LETTRABLE = 'N' WHERE CPT_CODE = '23100000'");
  EXPECT_FALSE(TransfertImmoEnCoursPossible());
}

KEL_INSTANCIER_MAGASINS(TUtilsImmoTest);

}  // namespace
}  // namespace kel
