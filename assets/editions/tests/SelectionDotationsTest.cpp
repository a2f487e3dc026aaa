// The allowance statements' selection on a real dossier on each store (exercise 2024, revision at its end):
// the ranges, forecast and leasing filters, disposed assets kept or left out, the print order of the memory
// table, the date checks, the period figures of stored assets through the depreciation engine, and the
// disposals statement's selection by structure.
#include <gtest/gtest.h>

#include <string>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/CumulsDotations.h"
#include "assets/editions/EtatCessions.h"
#include "assets/editions/SelectionDotations.h"
#include "assets/engine/CalculImmo.h"
#include "assets/engine/tests/OutilsImmoTest.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"

namespace kel {
namespace {

using namespace test_immo;

class TSelectionDotationsTest : public TDossierOuvertMagasinTest {
protected:
  TSelectionDotationsTest() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {
    if (!Ouvert()) return;
    Revision(EncodeDate(2024, 12, 31));
  }
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
  }
  static void Cession(const std::string& Numero, TDateTime Date, double Quantite) {
    Poster(*DataModuleBDDImmo().TableCESSIONS(),
           {{"IM_NUM", Numero}, {"CE_CODE", "V"}, {"CE_CESSION", 100.0}, {"CE_DEJ_CED", Quantite},
            {"CE_TYPE_CESSION", "V"}, {"CE_CODE_AMORT", true}, {"CE_DATE", VarDate{Date}}});
  }
  static std::string Numeros(TMemTable& T) {
    std::string r;
    for (T.First(); !T.Eof(); T.Next()) r += (r.empty() ? "" : " ") + T.FieldByName("IM_NUM").AsString();
    return r;
  }
  std::string Selection(const TSelectionDotations& S, const std::string& Index = "IM_NORMAL") {
    ChargerSelectionDotations(S, Index, Table);
    return Numeros(Table);
  }
  static TSelectionDotations Defaut() {
    TSelectionDotations s;
    s.DateArrete = EncodeDate(2024, 12, 31);
    return s;
  }
  TMemTable Table;
};

TEST_P(TSelectionDotationsTest, FiltresEtPlages) {
  TSelectionDotations vide = Defaut();
  EXPECT_EQ(ChargerSelectionDotations(vide, "IM_NORMAL", Table), 0);
  Actif("A1", {{"IM_NPCI", "21830000"}, {"IM_REG", "R1"}, {"IM_SEC", "S2"}});
  Actif("A2", {{"IM_NPCI", "21540000"}, {"IM_REG", "R2"}, {"IM_SEC", "S1"}, {"IM_DATE", VarDate{EncodeDate(2023, 6, 1)}}});
  Actif("P1", {{"IM_PREV", true}});
  Actif("CB", {{"IM_INTIT_ORIG_INT", 3}});
  Actif("LO", {{"IM_INTIT_ORIG_INT", 7}});
  Actif("OR", {{"IM_INTIT_ORIG_INT", 1}});
  Actif("NV", {{"IM_DATE", VarDate{EncodeDate(2025, 1, 1)}}});
  TSelectionDotations s = Defaut();
  EXPECT_EQ(Selection(s), "A2 OR A1");
  // The print order follows the index asked.
  // An asset without grouping comes first.
  EXPECT_EQ(Selection(s, "IM_REG_NUM"), "OR A1 A2");
  s.Previsionnelles = true;
  EXPECT_EQ(Selection(s, "IM_SEC_NUM"), "OR P1 A2 A1");
  s.Previsionnelles = false;
  s.CreditBailLocations = true;
  EXPECT_EQ(Selection(s), "CB LO");
  s.CreditBailLocations = false;
  // Ranges compare as text, both bounds included.
  const struct {
    bool TousImmos;
    const char *ImmoDeb, *ImmoFin;
    bool TousComptes;
    const char *CptDeb, *CptFin, *Attendu;
  } cas[] = {{false, "A1", "A2", true, "", "", "A2 A1"},
             {false, "A2", "ZZ", true, "", "", "A2 OR"},
             {true, "", "", false, "21800000", "21899999", "A1"},
             {false, "A1", "A1", false, "21540000", "21540000", ""}};
  for (const auto& c : cas) {
    TSelectionDotations p = Defaut();
    p.ToutesImmos = c.TousImmos, p.ImmoDeb = c.ImmoDeb, p.ImmoFin = c.ImmoFin;
    p.TousComptes = c.TousComptes, p.CompteDeb = c.CptDeb, p.CompteFin = c.CptFin;
    EXPECT_EQ(Selection(p), c.Attendu) << c.ImmoDeb << " " << c.CptDeb;
  }
  TSelectionDotations r = Defaut();
  r.TousRegroupements = false, r.RegroupementDeb = "R2", r.RegroupementFin = "R9";
  EXPECT_EQ(Selection(r), "A2");
  r.TousSections = false, r.SectionDeb = "S2", r.SectionFin = "S2";
  EXPECT_EQ(Selection(r), "");
  // Acquisition dates replace the stop date in the selection.
  TSelectionDotations a = Defaut();
  a.ToutesDatesAcquisition = false;
  a.AcquisitionDeb = EncodeDate(2024, 1, 1), a.AcquisitionFin = EncodeDate(2025, 1, 1);
  EXPECT_EQ(Selection(a), "NV OR A1");
  // The landscape statement's transfer totals over the same selection.
  TMemTable virements;
  ChargerTotauxVirementsDotations(Defaut(), virements);
  Currency somme;
  for (virements.First(); !virements.Eof(); virements.Next()) somme += virements.FieldByName("SOMME").AsCurrency();
  EXPECT_EQ(somme, C(30000));
}

TEST_P(TSelectionDotationsTest, SortiesEtStructures) {
  Actif("T1");
  Actif("T2", {{"IM_QTE", 10.0}});
  Actif("T3");
  Cession("T1", EncodeDate(2024, 6, 30), 1);
  Cession("T2", EncodeDate(2024, 6, 30), 3);
  Cession("T3", EncodeDate(2024, 10, 1), 1);
  TSelectionDotations s = Defaut();
  EXPECT_EQ(Selection(s), "T1 T2 T3");
  s.InclureSorties = false;
  EXPECT_EQ(Selection(s), "T2");
  // T3 goes out after this stop date.
  s.DateArrete = EncodeDate(2024, 9, 30);
  EXPECT_EQ(Selection(s), "T2 T3");
  s.DateArrete = EncodeDate(2024, 12, 31);
  s.InclureSorties = true;
  s.TotalementAmorties = true;
  EXPECT_EQ(Selection(s), "T1 T3");
  // With the revision after the exercise end, an asset out by that end is left out even with the disposals.
  Revision(EncodeDate(2025, 3, 31));
  EXPECT_EQ(Selection(Defaut()), "T2");

  // The structure order puts the head before its components.
  Revision(EncodeDate(2024, 12, 31));
  Actif("S0", {{"IM_STRUCT", "ST"}, {"IM_STRUCT_TYPE", false}});
  Actif("S9", {{"IM_STRUCT", "ST"}, {"IM_STRUCT_TYPE", true}});
  TSelectionDotations st = Defaut();
  st.Rupture = rdStructure;
  st.ToutesImmos = false, st.ImmoDeb = "S", st.ImmoFin = "SZ";
  EXPECT_EQ(Selection(st, OrdreDotations(rdStructure, stdAucun, false).NomIndex), "S9 S0");
}

TEST_P(TSelectionDotationsTest, ControleDesDates) {
  const TDateTime debut = DebutExercice();
  const struct {
    TDateTime Arrete;
    const char *Texte;
    bool Toutes;
    const char *Deb, *Fin, *Message;
    int32_t Champ;
  } cas[] = {
      {debut, "01/01/2024", true, "", "", "", 0},
      {debut - 1, "31/12/2023", true, "", "",
       "Opération impossible. La date d'arrêté doit être postérieure à la date de début d'exercice", 0},
      {0, "  /  /    ", true, "", "", "Vous devez saisir une date d'arrêté !", 0},
      {0, "00/00/0000", true, "", "", "Vous devez saisir une date d'arrêté !", 0},
      {debut, "01/01/2024", false, "  /  /    ", "31/12/2024", "Vous devez saisir une date Date de début !", 1},
      {debut, "01/01/2024", false, "01/01/2024", "  /  /    ", "Vous devez saisir une date de fin !", 2},
      {debut, "01/01/2024", false, "01/01/2024", "31/12/2024", "", 0},
  };
  for (const auto& c : cas) {
    int32_t champ = -1;
    EXPECT_EQ(ControlerDatesDotations(c.Arrete, c.Texte, c.Toutes, c.Deb, c.Fin, champ), c.Message) << c.Texte;
    EXPECT_EQ(champ, c.Champ) << c.Texte;
  }
}

TEST_P(TSelectionDotationsTest, ChiffresDeLaPeriode) {
  // Declining over 5 years with the uplift, starting in the exercise; and the same started the year before.
  const TChamps degressif = {{"IM_FIS_MODE", "D"}, {"IM_FIS_TAUX", 35.0}, {"IM_30PCTS", true}};
  Actif("D1", degressif);
  TChamps ancien = degressif;
  ancien["IM_FIS_DATE"] = VarDate{EncodeDate(2023, 1, 1)};
  ancien["IM_DATE"] = VarDate{EncodeDate(2023, 1, 1)};
  Actif("D2", ancien);
  ChargerSelectionDotations(Defaut(), "IM_NORMAL", Table);
  for (Table.First(); !Table.Eof(); Table.Next()) {
    const std::string num = Table.FieldByName("IM_NUM").AsString();
    TCalculImmo calcul(num, EncodeDate(2024, 12, 31), MonnaieDossier(), false,
                       NombreDotationsDotation(Table.FieldByName("IM_CODEAMOR").AsBoolean(), vdFiscalEco), true, false,
                       false, 40);
    calcul.SetDataSet(&Table);
    calcul.Executer();
    const Currency df = DotationPeriodeDotation(calcul.ImmoFiscal());
    const Currency m30 = Majoration30Dotation(calcul.ImmoFiscal(), df);
    ASSERT_GT(df, Currency()) << num;
    if (num == "D1") {
      EXPECT_EQ(m30, df - Currency::DepuisDouble(std::round((df.EnDouble() / 1.3) * 100) / 100)) << num;
      EXPECT_GT(m30, Currency());
    } else {
      EXPECT_EQ(m30, Currency()) << num;
    }
    // The straight-line economic plan gives 2 000 a year: the derogatory goes to cell 3.
    TImmoDotation i;
    i.DF = df, i.DE = DotationPeriodeDotation(calcul.ImmoEco()), i.M30 = m30;
    EXPECT_EQ(i.DE, C(2000)) << num;
    TCumul c{};
    AccumulerImmoDotation(c, calcul.ImmoFiscal(), calcul.ImmoEco(), i, vdFiscalEco);
    EXPECT_EQ(c[12] + c[42], df) << num;
    EXPECT_EQ(c[42], m30) << num;
    EXPECT_EQ(c[3], df - C(2000)) << num;
    EXPECT_EQ(RemarqueDotation(calcul.ImmoFiscal(), calcul.ImmoEco(), i, vdFiscalEco),
              num == "D1" ? "Except. (30%)" : "")
        << num;
  }
}

TEST_P(TSelectionDotationsTest, SortiesParStructure) {
  // H1 heads a structure with the component C1; H9 heads one without component; P1 is a plain asset.
  Actif("H1", {{"IM_STRUCT_TYPE", true}});
  Actif("C1", {{"IM_STRUCT", "H1"}});
  Actif("H9", {{"IM_STRUCT_TYPE", true}});
  Actif("P1");
  Actif("PR", {{"IM_PREV", true}});
  for (const char* n : {"H1", "C1", "H9", "P1", "PR"}) Cession(n, EncodeDate(2024, 5, 31), 1);
  TSelectionCessions s;
  s.DateArrete = EncodeDate(2024, 12, 31);
  EXPECT_EQ(ChargerSelectionCessions(s, Table), 4);
  s.Rupture = rdStructure;
  ChargerSelectionCessions(s, Table);
  // In the structure order, the components before their head.
  EXPECT_EQ(Numeros(Table), "C1 H1 P1");
  EXPECT_EQ(BorneAcquisitionCessions(), EncodeDate(2024, 12, 31));
}

KEL_INSTANCIER_MAGASINS(TSelectionDotationsTest);

}  // namespace
}  // namespace kel
