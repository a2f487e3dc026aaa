// The total bands of the allowance statements: a print holding the ten memos of a level, filled from its
// arrays of totals; the memos' lines read back as the print would show them, column by column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/engine/U_UtilsImmo.h"
#include "assets/engine/tests/OutilsImmoTest.h"
#include "reports/U_QuickRep.h"

namespace kel {
namespace {

using namespace test_immo;

const char* const MemosTotal[] = {"QRMemoLabel2",      "QRMemoValeurEntree2", "QRMemoAmortPra2",   "QRMemoBase2",
                                  "QRMemoDotLabel2",   "QRMemoDotation2",     "QRMemoDotRepTotal", "QRMemoDerogatoire2",
                                  "QRMemoAmortFinEx2", "QRMemoVNC2"};
const char* const MemosSection[] = {"QRMemoLabelCodeType",   "QRMemoValeurEntreeSection", "QRMemoAmortPraSection",
                                    "QRMemoBaseSection",     "QRMemoDotLabelSection",     "QRMemoDotationSection",
                                    "QRMemoDotRepSection",   "QRMemoDerogatoireSection",  "QRMemoAmortFinExSection",
                                    "QRMemoVNCSection"};

class TTotauxDotations : public ::testing::Test {
protected:
  TTotauxDotations() : Bande(Edition.AjouterBande(TQRBandType::rbSummary, "QRBandTotal")) {
    for (const char* const* noms : {MemosTotal, MemosSection})
      for (int i = 0; i < 10; ++i) Bande.Ajouter<TQRMemo>(noms[i]).Top = 2;
  }
  const TStringList& Lignes(const char* Nom) const { return dynamic_cast<TQRMemo&>(*Bande.Trouver(Nom)).Lines; }

  TQuickRep Edition;
  TQRBand& Bande;
  TCumul Tous{}, Sorties{}, Autres{};
};

TEST_F(TTotauxDotations, SectionSansMontant) {
  RemplirTotauxDotations(0, Tous, Sorties, Autres, Bande, Edition, false, "S01", false);
  EXPECT_EQ(Lignes("QRMemoLabelCodeType"), TStringList{""});
  EXPECT_EQ(Lignes("QRMemoDotationSection"), TStringList{"0,00"});
  EXPECT_EQ(Lignes("QRMemoDotLabelSection"), TStringList{""});
  EXPECT_EQ(Lignes("QRMemoVNCSection"), TStringList{"0,00"});
  // The total memos of the other level are left alone.
  EXPECT_TRUE(Lignes("QRMemoLabel2").empty());
}

TEST_F(TTotauxDotations, GenresDeDotationEtTotal) {
  Tous[0] = C(10000);
  Tous[11] = C(2000);
  Tous[14] = C(2000);
  RemplirTotauxDotations(0, Tous, Sorties, Autres, Bande, Edition, false, "S01", false);
  EXPECT_EQ(Lignes("QRMemoLabelCodeType"), TStringList{"Sous-total S01 "});
  // A single kind: no "FT" line.
  EXPECT_EQ(Lignes("QRMemoDotLabelSection"), TStringList{"FL"});
  EXPECT_EQ(Lignes("QRMemoDotationSection"), TStringList{"2 000,00"});
  Tous[12] = C(500);
  Tous[14] = C(2500);
  Tous[3] = C(300);
  RemplirTotauxDotations(0, Tous, Sorties, Autres, Bande, Edition, false, "S01", false);
  EXPECT_EQ(Lignes("QRMemoDotLabelSection"), (TStringList{"FL", "FD", "FT"}));
  EXPECT_EQ(Lignes("QRMemoDotationSection"), (TStringList{"2 000,00", "500,00", "2 500,00"}));
  EXPECT_EQ(Lignes("QRMemoDotRepSection"), (TStringList{"Dot ", "", ""}));
  EXPECT_EQ(Lignes("QRMemoDerogatoireSection"), (TStringList{"300,00", "", ""}));
  // Every memo padded to the same number of lines.
  EXPECT_EQ(Lignes("QRMemoValeurEntreeSection"), (TStringList{"10 000,00", "", ""}));
}

TEST_F(TTotauxDotations, TotalAvecSortiesEnTroisBlocs) {
  Tous[0] = C(10000);
  Tous[11] = C(1500);
  Tous[12] = C(500);
  Tous[14] = C(2000);
  Sorties[0] = C(4000);
  Sorties[11] = C(600);
  Sorties[12] = C(200);
  Sorties[14] = C(800);
  RemplirTotauxDotations(2, Tous, Sorties, Autres, Bande, Edition, false, "", false);
  EXPECT_EQ(Lignes("QRMemoLabel2"),
            (TStringList{"Total ", "", "", "", "Total Sorties ", "", "Total Hors Sorties ", "", ""}));
  // The exits without their detail: "FT" alone; the others with every kind.
  EXPECT_EQ(Lignes("QRMemoDotLabel2"), (TStringList{"FL", "FD", "FT", "", "FT", "", "FL", "FD", "FT"}));
  EXPECT_EQ(Lignes("QRMemoDotation2"),
            (TStringList{"1 500,00", "500,00", "2 000,00", "", "800,00", "", "900,00", "300,00", "1 200,00"}));
  EXPECT_EQ(Lignes("QRMemoValeurEntree2"), (TStringList{"10 000,00", "", "", "", "4 000,00", "", "6 000,00", "", ""}));
  EXPECT_EQ(Autres[0], C(6000));
  // The band and its memos fit the nine lines, 11 pixels each.
  EXPECT_NEAR(dynamic_cast<TQRMemo&>(*Bande.Trouver("QRMemoDotation2")).Height, 9 * 11 * 25.4 / 96, 1e-9);
  EXPECT_NEAR(Bande.Height, (9 * 11 + 2) * 25.4 / 96, 1e-9);
  // With the detail the exits list their kinds too.
  RemplirTotauxDotations(2, Tous, Sorties, Autres, Bande, Edition, true, "", false);
  EXPECT_EQ(Lignes("QRMemoDotLabel2"), (TStringList{"FL", "FD", "FT", "", "FL", "FD", "FT", "", "FL", "FD", "FT"}));
}

TEST_F(TTotauxDotations, PlanEconomique) {
  Tous[0] = C(10000);
  Tous[11] = C(2000);
  Tous[14] = C(2000);
  Tous[7] = C(10000);
  Tous[15] = C(1800);
  Tous[18] = C(1800);
  RemplirTotauxDotations(2, Tous, Sorties, Autres, Bande, Edition, false, "", true);
  // The economic lines under the fiscal ones; its prior and end depreciation leave zero blank.
  EXPECT_EQ(Lignes("QRMemoLabel2"), (TStringList{"Total ", ""}));
  EXPECT_EQ(Lignes("QRMemoAmortPra2"), (TStringList{"0,00", ""}));
  EXPECT_EQ(Lignes("QRMemoBase2"), (TStringList{"0,00", "10 000,00"}));
  EXPECT_EQ(Lignes("QRMemoDotLabel2"), (TStringList{"FL", "EL"}));
  EXPECT_EQ(Lignes("QRMemoDotation2"), (TStringList{"2 000,00", "1 800,00"}));
  EXPECT_EQ(Lignes("QRMemoAmortFinEx2"), (TStringList{"0,00", ""}));
}

}  // namespace
}  // namespace kel
