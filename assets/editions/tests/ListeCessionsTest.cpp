// The disposals list's selection and its group quantities on a real dossier on each store (exercise 2024): the
// ranges that count only when both edits are filled, the period, the order of a break, and the quantities held and
// taken out over the whole register.
#include <gtest/gtest.h>

#include <string>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/ListeCessions.h"
#include "assets/engine/tests/OutilsImmoTest.h"
#include "data/memtable/MemTable.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"

namespace kel {
namespace {

using namespace test_immo;

class TListeCessionsTest : public TDossierOuvertMagasinTest {
protected:
  TListeCessionsTest() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {}
  static void Sortie(const std::string& Numero, TDateTime Date, double Quantite, const char* Code = "Q") {
    Poster(*DataModuleBDDImmo().TableCESSIONS(), {{"IM_NUM", Numero}, {"CE_CODE", Code}, {"CE_CESSION", Quantite},
                                                  {"CE_DEJ_CED", Quantite}, {"CE_TYPE_CESSION", "V"},
                                                  {"CE_DATE", VarDate{Date}}});
  }
  std::string Numeros(const TSelectionListeCessions& S) {
    ChargerSelectionListeCessions(S, Table);
    std::string r;
    for (Table.First(); !Table.Eof(); Table.Next())
      r += (r.empty() ? "" : " ") + Table.FieldByName("IM_NUM").AsString();
    return r;
  }
  TMemTable Table;
};

TEST_P(TListeCessionsTest, SelectionEtQuantites) {
  Actif("A1", {{"IM_QTE", 10.0}, {"IM_SEC", "S1"}});
  Actif("A2", {{"IM_NPCI", "21830000"}, {"IM_REG", "R1"}});
  Actif("A3", {{"IM_QTE", 4.0}});
  Actif("PR", {{"IM_PREV", true}});
  Sortie("A1", EncodeDate(2024, 6, 30), 3);
  Sortie("A2", EncodeDate(2024, 3, 31), 1);
  // Before the exercise: not listed, but in the quantities of its group.
  Sortie("A3", EncodeDate(2023, 6, 30), 1);
  Sortie("A3", EncodeDate(2024, 9, 30), 2);
  Sortie("PR", EncodeDate(2024, 9, 30), 1);
  TSelectionListeCessions s;
  EXPECT_EQ(Numeros(s), "A1 A3 A2");
  // One edit of a range empty: the full range; both filled: the range.
  s.ToutesImmos = false, s.ImmoDeb = "A2";
  EXPECT_EQ(Numeros(s), "A1 A3 A2");
  s.ImmoFin = "A3";
  EXPECT_EQ(Numeros(s), "A3 A2");
  s = TSelectionListeCessions();
  s.TousSections = false, s.SectionDeb = s.SectionFin = "S1";
  EXPECT_EQ(Numeros(s), "A1");
  // A period typed: the disposals between its dates, both included.
  s = TSelectionListeCessions();
  s.ToutesDates = false, s.DateDeb = EncodeDate(2023, 1, 1), s.DateFin = EncodeDate(2024, 6, 30);
  EXPECT_EQ(Numeros(s), "A1 A3 A2");
  s.DateFin = EncodeDate(2024, 6, 29);
  EXPECT_EQ(Numeros(s), "A3 A2");
  // By asset, then by grouping with a section sub-total.
  s = TSelectionListeCessions();
  s.Rupture = 1;
  EXPECT_EQ(Numeros(s), "A1 A2 A3");
  TQuantitesListeCessions q;
  ChargerQuantitesListeCessions(1, 0, q);
  EXPECT_EQ(q.Detenues["A1"], 10);
  EXPECT_EQ(q.Sorties["A1"], 3);
  EXPECT_EQ(q.Sorties["A3"], 3);
  ChargerQuantitesListeCessions(0, 1, q);
  EXPECT_EQ(q.Detenues["21540000"], 15);
  EXPECT_EQ(q.Sorties["21540000"], 7);
  EXPECT_EQ(q.Sorties["21830000"], 1);
  EXPECT_EQ((q.SortiesSsTot[{"21540000", "S1"}]), 3);
  EXPECT_EQ((q.DetenuesSsTot[{"21540000", "S1"}]), 10);
  // The break's own column is no sub-total.
  EXPECT_EQ(SousTotalListePermis(0, 3), 0);
  EXPECT_EQ(SousTotalListePermis(2, 1), 0);
  EXPECT_EQ(SousTotalListePermis(3, 1), 1);
}

KEL_INSTANCIER_MAGASINS(TListeCessionsTest);

}  // namespace
}  // namespace kel
