// The DAS2 form values on each store (declared year 2024): the threshold, the nature slots and the fourth "AR"
// slot, the header natures and totals, the kept keys across preparations, and the continuation pages with the
// beneficiary keys of their fields renumbered and read back from DAS2_CERFA.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "yearend/fees/CerfaDAS2.h"
#include "yearend/fees/Das2.h"

namespace kel {
namespace {

using V = std::vector<std::string>;
Currency Eur(double X) { return Currency::DepuisDouble(X); }

class CerfaDAS2 : public TDossierOuvertMagasinTest {
protected:
  CerfaDAS2() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"DAS2", "DAS2_DETAIL", "DAS2_PARAM", "DAS2_CERFA"}) Rev(std::string("DELETE FROM ") + t);
    Rev("INSERT INTO DAS2_PARAM (DAS2_PARAM_TYP, DAS2_PARAM_ADR_DEP) VALUES (0, 1)");
  }
  static void Rev(const std::string& R) { KELBdd::ExecuterSQL("DB_D_REVISION", R); }
  // A dossier card and its beneficiary row, with manual lines (nature, amount).
  static void Beneficiaire(int Code, const std::vector<std::pair<const char*, double>>& Lignes, const char* AvNat = "Z", double AvMt = 0,
                           const char* InNat = "Z", double InMt = 0) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (%d, \"F%04d\", \"Tiers %d\")", Code, Code, Code));
    Rev(Format("INSERT INTO DAS2 (TIER_CODE, TIER_COM, DAS2_AN_NAT, DAS2_AN_MT, DAS2_IND_NAT, DAS2_IND_MT, DAS2_RET_NAT, DAS2_TVA_MT) VALUES "
               "(%d, \"\", \"%s\", %.2f, \"%s\", %.2f, \"Z\", 0)",
               Code, AvNat, AvMt, InNat, InMt));
    for (const auto& [nature, mt] : Lignes)
      Rev(Format("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_MT) VALUES (%d, \"\", 0, 0, "
                 "\"%s\", DATESERIAL(2024, 5, 1), %.2f)",
                 Code, nature, mt));
  }
  static std::string Valeur(const std::string& Cle) {
    const V v = LignesRequete("SELECT DAS2_TXT, DAS2_VAL FROM DAS2_CERFA WHERE DAS2_CODE = \"" + Cle + "\"", "DB_D_REVISION");
    return v.empty() ? "absent" : v[0];
  }
  static int32_t Preparer() {
    TDas2 d;
    d.Ouvrir();
    return PreparerCerfaDAS2(d);
  }
};

TEST(SeuilDAS2, SelonLAnneeDeclaree) {
  const struct {
    int32_t Annee;
    double Total;
    bool Imprime;
  } cas[] = {{2023, 1200, false}, {2023, 1200.01, true}, {2024, 2400, false}, {2024, 2400.01, true}, {2024, 1300, false}, {2025, 2400.01, true}};
  for (const auto& c : cas) EXPECT_EQ(BeneficiaireAuDessusDuSeuilDAS2(c.Annee, Eur(c.Total)), c.Imprime) << c.Annee << " " << c.Total;
}

// The slots take the natures in the order H, C, O, R, J, D, I, A; what is left goes to the fourth slot as "AR";
// lines without nature are not on the form; beneficiaries at the threshold take no number.
TEST_P(CerfaDAS2, CasesEtTotaux) {
  if (!Ouvert()) GTEST_SKIP();
  Beneficiaire(1, {{"H", 500}, {"C", 300}, {"D", 100}, {"A", 50}, {" ", 9000}}, "V", 2000);
  Beneficiaire(2, {{"H", 2400}});
  Beneficiaire(3, {{"H", 500}, {"O", 200}, {"R", 100}, {"J", 80}, {"I", 40}}, "Z", 0, "F", 2000);
  Rev("INSERT INTO DAS2_CERFA (DAS2_CODE, DAS2_TXT, DAS2_VAL) VALUES (\"D2_TEL\", \"04 78 00 00 00\", 0)");
  Rev("INSERT INTO DAS2_CERFA (DAS2_CODE, DAS2_TXT, DAS2_VAL) VALUES (\"D2_RS\", \"Saisi\", 0)");
  Rev("INSERT INTO DAS2_CERFA (DAS2_CODE, DAS2_TXT, DAS2_VAL) VALUES (\"7_D2_RS\", \"Ancien\", 0)");
  EXPECT_EQ(Preparer(), 2);
  const V attendu1 = {"|500", "|300", "|100", "AR|0", "|50", "V|0", "|2000", "|0", "|0"};
  const char* cles[] = {"_D2_M1", "_D2_M2", "_D2_M3", "_D2_N4", "_D2_M4", "_D2_AVN", "_D2_AVM", "_D2_INN", "_D2_INM"};
  EXPECT_EQ(Valeur("1_D2_N1") + Valeur("1_D2_N2") + Valeur("1_D2_N3"), "H|0C|0DA|0");
  for (size_t i = 0; i < std::size(cles); ++i) EXPECT_EQ(Valeur(std::string("1") + cles[i]), attendu1[i]) << cles[i];
  EXPECT_EQ(Valeur("1_D2_RS"), "Tiers 1|0");
  EXPECT_EQ(Valeur("2_D2_RS"), "Tiers 3|0");
  EXPECT_EQ(Valeur("2_D2_N1") + Valeur("2_D2_N2") + Valeur("2_D2_N3") + Valeur("2_D2_N4"), "H|0CO|0R|0AR|0");
  EXPECT_EQ(Valeur("2_D2_M4"), "|120");
  EXPECT_EQ(Valeur("2_D2_INN") + Valeur("2_D2_INM"), "F|0|2000");
  EXPECT_EQ(Valeur("3_D2_RS"), "absent");
  EXPECT_EQ(Valeur("7_D2_RS"), "absent");
  EXPECT_EQ(Valeur("D2_TOT1"), "|1200");  // slots 1 and 3: 500 + 100, 500 + 100
  EXPECT_EQ(Valeur("D2_TOT2"), "|670");   // slots 2 and 4: 300 + 50, 200 + 120
  EXPECT_EQ(Valeur("D2_TOT3") + Valeur("D2_TOT4"), "|2000|2000");
  EXPECT_EQ(Valeur("D2_TEL"), "04 78 00 00 00|0");
  EXPECT_NE(Valeur("D2_RS"), "Saisi|0");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM DAS2_CERFA WHERE DAS2_CODE LIKE \"D2_1J*\"", "DB_D_REVISION"), V{"8"});

  // A second preparation keeps the typed keys and writes the same values again.
  Rev("UPDATE DAS2_CERFA SET DAS2_TXT = \"Lyon\" WHERE DAS2_CODE = \"D2_FAIT_A\"");
  EXPECT_EQ(Preparer(), 2);
  EXPECT_EQ(Valeur("D2_FAIT_A"), "Lyon|0");
  EXPECT_EQ(Valeur("D2_TOT1"), "|1200");
}

// 3, 4 and 7 printed beneficiaries give 2, 3 and 4 documents; on the first continuation page (document 2) "#2_D2_RS"
// reads the fifth beneficiary, and is removed with only 4.
TEST_P(CerfaDAS2, PagesDeSuite) {
  if (!Ouvert()) GTEST_SKIP();
  for (const auto& [nb, docs] : {std::pair{3, 2u}, {4, 3u}, {7, 4u}}) EXPECT_EQ(DocumentsCerfaDAS2(nb).size(), docs) << nb;
  const auto d7 = DocumentsCerfaDAS2(7);
  EXPECT_EQ(d7[2].first + " " + d7[2].second, "DAS2I_P1.vre;DB_D_REVISION;DAS2_CERFA DAS 2-I (P1)");
  EXPECT_EQ(d7[3].first + " " + d7[3].second, "DAS2I_P2.vre;DB_D_REVISION;DAS2_CERFA DAS 2-I (P2)");
  for (int c = 1; c <= 7; ++c) Beneficiaire(c, {{"H", 3000}});
  ASSERT_EQ(Preparer(), 7);
  const std::optional<std::string> cle = CleFusionDAS2("#2_D2_RS", 2, 7);
  ASSERT_TRUE(cle.has_value());
  EXPECT_EQ(*cle, "5_D2_RS");
  EXPECT_EQ(Valeur(*cle), "Tiers 5|0");
  EXPECT_FALSE(CleFusionDAS2("#2_D2_RS", 2, 4).has_value());
  EXPECT_EQ(CleFusionDAS2("#1_D2_RS", 1, 7).value_or("supprimé"), "1_D2_RS");
  EXPECT_EQ(CleFusionDAS2("#2_D2_RS", 0, 0).value_or("supprimé"), "#2_D2_RS");
  EXPECT_EQ(CleFusionDAS2("D2_RS", 3, 0).value_or("supprimé"), "D2_RS");
}

// The layouts' year: the year after the declared one first, then the declared one, then the one before; none
// gives the message naming the next year's folder.
TEST(CerfaDAS2Modeles, AnneeDuModele) {
  const std::filesystem::path rep = std::filesystem::temp_directory_path() / ("das2_modeles_" + std::to_string(::getpid()));
  std::filesystem::remove_all(rep);
  EXPECT_FALSE(AnneeModeleCerfaDAS2(rep.string(), 2024).has_value());
  EXPECT_EQ(MessageModelesCerfaDAS2Absents(rep.string(), 2024),
            "Les modèles de CERFA DAS2T_P1.vre et DAS2T_P2 n'existent pas dans le répertoire\r\n" + rep.string() + "/2025/");
  const auto modele = [&rep](int A) {
    std::filesystem::create_directories(rep / std::to_string(A));
    std::ofstream(rep / std::to_string(A) / "DAS2T_P1.vre") << "x";
  };
  modele(2023);
  EXPECT_EQ(AnneeModeleCerfaDAS2(rep.string(), 2024).value_or(0), 2023);
  std::filesystem::create_directories(rep / "2024");
  EXPECT_EQ(AnneeModeleCerfaDAS2(rep.string(), 2024).value_or(0), 2023);
  modele(2025);
  EXPECT_EQ(AnneeModeleCerfaDAS2(rep.string(), 2024).value_or(0), 2025);
  std::filesystem::remove_all(rep);
}

KEL_INSTANCIER_MAGASINS(CerfaDAS2);

}  // namespace
}  // namespace kel
