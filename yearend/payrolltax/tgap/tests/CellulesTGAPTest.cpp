// The pollution-tax cell store on each store: a new year's tariffs, the tariff cells of both scales, the carry-over
// of the quantities into 2025, the previous declaration's figures in the advance, the pages' cells and the filing
// dates.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "yearend/payrolltax/tgap/CellulesTGAP.h"

namespace kel {
namespace {

class CellulesTGAP : public TDossierOuvertMagasinTest {
protected:
  CellulesTGAP() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Cab("DELETE FROM PARAM_TARIF_TGAP_AUTRE");
    Cab("DELETE FROM PARAM_TARIF_TGAP_DND");
    Dos("DELETE FROM TGAP_CERFA");
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Cab(const std::string& Sql) { KELBdd::ExecuterSQL("DB_C_REVISION", Sql); }
  static void Dos(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // The rows as the data layer gives them (decimal comma).
  static std::string Lignes(const std::string& Sql, const std::string& Base) {
    std::string r;
    for (const std::string& l : LignesRequete(Sql, Base)) r += (r.empty() ? "" : ";") + l;
    return r;
  }
  static void Cellules(const std::vector<std::pair<std::string, double>>& Valeurs) {
    for (const auto& [code, v] : Valeurs)
      Dos(Format("INSERT INTO TGAP_CERFA (TGAP_CODE, TGAP_VALEUR) VALUES ('%s', %s)", code, std::to_string(v)));
  }
  static std::string Valeur(const std::string& Code) {
    const std::string v = Lignes("SELECT TGAP_VALEUR FROM TGAP_CERFA WHERE TGAP_CODE = '" + Code + "'", "DB_D_REVISION");
    return TCellulesTGAP::CelluleExiste(Code) ? v : "absente";
  }
};

TEST_P(CellulesTGAP, NouvelleAnneeDeBaremes) {
  ASSERT_TRUE(Ouvert());
  // No earlier year: both rows hold the year only.
  TCellulesTGAP::AjouterNouveauBaremes(2023);
  EXPECT_EQ(Lignes("SELECT TTA_MIL, TTA_LESS_INF_5 FROM PARAM_TARIF_TGAP_AUTRE", "DB_C_REVISION"), "2023|");
  EXPECT_EQ(Lignes("SELECT TTD_MIL, TTD_RDIS_METRO_AUTO FROM PARAM_TARIF_TGAP_DND", "DB_C_REVISION"), "2023|");

  // TTA_MATEX_PREM_UTI is a text column: its rate is copied from its text.
  Cab("UPDATE PARAM_TARIF_TGAP_AUTRE SET TTA_LESS_INF_5 = 1.5, TTA_EMPO_ZINC = 0.1234, TTA_MATEX_PREM_UTI = '2,25'");
  Cab("UPDATE PARAM_TARIF_TGAP_DND SET TTD_RDIS_METRO_AUTO = 65, TTD_RDITT_SC_AUTRE = 12.25");
  Cab("INSERT INTO PARAM_TARIF_TGAP_AUTRE (TTA_MIL, TTA_LESS_INF_5) VALUES (2021, 9)");
  Cab("INSERT INTO PARAM_TARIF_TGAP_AUTRE (TTA_MIL, TTA_LESS_INF_5) VALUES (2030, 7)");
  // The newest earlier year (2023, not 2021 nor the later 2030) is copied, four decimals kept.
  TCellulesTGAP::AjouterNouveauBaremes(2024);
  EXPECT_EQ(Lignes("SELECT TTA_LESS_INF_5, TTA_EMPO_ZINC FROM PARAM_TARIF_TGAP_AUTRE WHERE TTA_MIL = 2024", "DB_C_REVISION"), "1,5|0,1234");
  EXPECT_EQ(Lignes("SELECT TTA_MATEX_PREM_UTI FROM PARAM_TARIF_TGAP_AUTRE WHERE TTA_MIL = 2024", "DB_C_REVISION"), "2.2500");
  EXPECT_EQ(Lignes("SELECT TTD_RDIS_METRO_AUTO, TTD_RDITT_SC_AUTRE FROM PARAM_TARIF_TGAP_DND WHERE TTD_MIL = 2024", "DB_C_REVISION"),
            "65|12,25");

  // A row the tariff window inserted with a typed value keeps it; a second call adds no row.
  Cab("INSERT INTO PARAM_TARIF_TGAP_AUTRE (TTA_MIL, TTA_LESS_INF_5) VALUES (2025, 2)");
  TCellulesTGAP::AjouterNouveauBaremes(2025);
  TCellulesTGAP::AjouterNouveauBaremes(2025);
  EXPECT_EQ(Lignes("SELECT TTA_LESS_INF_5, TTA_EMPO_ZINC FROM PARAM_TARIF_TGAP_AUTRE WHERE TTA_MIL = 2025", "DB_C_REVISION"), "2|0,1234");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAM_TARIF_TGAP_DND WHERE TTD_MIL = 2025", "DB_C_REVISION"), "1");
}

TEST_P(CellulesTGAP, CellulesDesTarifs) {
  ASSERT_TRUE(Ouvert());
  Cab("INSERT INTO PARAM_TARIF_TGAP_AUTRE (TTA_MIL, TTA_EMPO_BENZENE, TTA_DRMS_DECHET_RAD_NON_STOCK) VALUES (2024, 3.5, 8)");
  Cab("INSERT INTO PARAM_TARIF_TGAP_AUTRE (TTA_MIL, TTA_EMPO_BENZENE) VALUES (2025, 4.5)");
  Cab("INSERT INTO PARAM_TARIF_TGAP_DND (TTD_MIL, TTD_RDIS_METRO_75_BIOGAZ, TTD_RDIS_METRO_AUTO, TTD_RDITT_GM_A_ET_C, "
      "TTD_RDITT_GM_VALO_0_65, TTD_RDIS_GM_DECHET_GUY) VALUES (2024, 41, 42, 43, 44, 45)");
  Cab("INSERT INTO PARAM_TARIF_TGAP_DND (TTD_MIL, TTD_RDIS_METRO_75_BIOGAZ, TTD_RDIS_METRO_AUTO, TTD_RDITT_GM_A_ET_C, "
      "TTD_RDITT_GM_VALO_0_65) VALUES (2025, 51, 52, 53, 54)");
  const std::vector<std::string> cellules = {"_EP_TARIF03",      "_EP_N1TARIF03",      "_DRM_S_TARIF02",     "_DND_SM_TARIF02",
                                             "_DND_SM_N1TARIF02", "_DND_TTGM_TARIF06", "_DND_TTGM_N1TARIF06", "_DND_SGM_TARIF09"};
  std::vector<std::pair<std::string, double>> lignes;
  for (const std::string& c : cellules) lignes.push_back({"2024D" + c, -1});
  Cellules(lignes);
  TCellulesTGAP t;
  t.PrefixeMil = "2024D";
  t.EcrireTarifsCellules(2024, false);
  t.EcrireTarifsCellules(2024, true);
  // The year's own cells by the 2024 scale, the next year's by the 2025 one; a cell without a row stays absent.
  std::string r;
  for (const std::string& c : cellules) r += Valeur("2024D" + c) + " ";
  EXPECT_EQ(r, "3,5 4,5 8 41 52 43 54 45 ");
  EXPECT_EQ(Valeur("2024D_EP_TARIF04"), "absente");

  // No DND row for 2026: nothing written, even the laundry and emission cells.
  Cellules({{"2025D_EP_N1TARIF03", -1}});
  Cab("INSERT INTO PARAM_TARIF_TGAP_AUTRE (TTA_MIL, TTA_EMPO_BENZENE) VALUES (2026, 5.5)");
  t.PrefixeMil = "2025D";
  t.EcrireTarifsCellules(2025, true);
  EXPECT_EQ(Valeur("2025D_EP_N1TARIF03"), "-1");
}

TEST_P(CellulesTGAP, ReprisesDesQuantitesEn2025) {
  ASSERT_TRUE(Ouvert());
  Cellules({{"2024D_LPA_QTE01", 10}, {"2024D_DND_SM_QTE01", 100}, {"2024D_DND_SGM_QTE06", 6}, {"2024D_DND_TTM_QTE04", 44},
            {"2024D_DND_TTM_QTE11", 111}, {"2024D_EP_QTE18", 18}});
  Cellules({{"2025D_LPA_QTE01", 0}, {"2025D_LPA_QTE02", 5}, {"2025D_DND_SM_QTE01", 0}, {"2025D_DND_SM_QTE07", 0},
            {"2025D_DND_SGM_QTE09", 0}, {"2025D_DND_TTM_QTE04", 0}, {"2025D_DND_TTM_QTE12", 0}, {"2025D_DND_TTM_QTE11", 0}});
  // "No": nothing moves.
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  TCellulesTGAP::ReprendreQuantites(2025);
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"Voulez-vous reprendre les quantités de l'année précédente ?"});
  EXPECT_EQ(Valeur("2025D_LPA_QTE01"), "0");

  dialogue->Reponse = mrYes;
  TCellulesTGAP::ReprendreQuantites(2025);
  // The same lines carried, a missing 2024 line giving 0 (LPA 02), a missing 2025 line not created; the 2024 lines
  // regrouped moved to their 2025 lines and their former lines put back to 0.
  EXPECT_EQ(Valeur("2025D_LPA_QTE01"), "10");
  EXPECT_EQ(Valeur("2025D_LPA_QTE02"), "0");
  EXPECT_EQ(Valeur("2025D_EP_QTE18"), "absente");
  EXPECT_EQ(Valeur("2025D_DND_SM_QTE07"), "100");
  EXPECT_EQ(Valeur("2025D_DND_SM_QTE01"), "0");
  EXPECT_EQ(Valeur("2025D_DND_SGM_QTE09"), "6");
  EXPECT_EQ(Valeur("2025D_DND_TTM_QTE12"), "44");
  EXPECT_EQ(Valeur("2025D_DND_TTM_QTE04"), "0");
  // Line 11 is not put back to 0: it takes the 2024 line 01 (absent, so nothing is written) after the plain carry.
  EXPECT_EQ(Valeur("2025D_DND_TTM_QTE11"), "111");

  // Another year: the lines carried as they are, no regrouping.
  Cellules({{"2026D_DND_SM_QTE01", 0}, {"2026D_DND_SM_QTE07", 0}});
  Dos("UPDATE TGAP_CERFA SET TGAP_VALEUR = 7 WHERE TGAP_CODE = '2025D_DND_SM_QTE01'");
  TCellulesTGAP::ReprendreQuantites(2026);
  EXPECT_EQ(Valeur("2026D_DND_SM_QTE01"), "7");
  EXPECT_EQ(Valeur("2026D_DND_SM_QTE07"), "100");

  // Without last year's first laundry cell no question is asked.
  dialogue->Messages.clear();
  TCellulesTGAP::ReprendreQuantites(2024);
  EXPECT_TRUE(dialogue->Messages.empty());
}

TEST_P(CellulesTGAP, ChiffresDeLaDeclarationDansLAcompte) {
  ASSERT_TRUE(Ouvert());
  Cellules({{"2025A_LPA_N1TAXE_ACPT", 3}, {"2025A_DECLA_EXCDT", 4}, {"2025A_ACPT", 900}, {"2025D_ACPT", 0}});
  // The previous declaration never generated: the advance keeps its figures.
  TCellulesTGAP::ReprendreChiffresAcompte(2025);
  EXPECT_EQ(Valeur("2025A_LPA_N1TAXE_ACPT") + " " + Valeur("2025A_DECLA_EXCDT"), "3 4");
  Cellules({{"2024D_LPA_N1TAXE_TOT", 1250}, {"2024D_TGAP_EXCDT", 75.5}, {"2024D_EP_N1TAXE_TOT", 9}});
  TCellulesTGAP::ReprendreChiffresAcompte(2025);
  EXPECT_EQ(Valeur("2025A_LPA_N1TAXE_ACPT") + " " + Valeur("2025A_DECLA_EXCDT"), "1250 75,5");
  EXPECT_EQ(Valeur("2025A_EP_N1TAXE_ACPT"), "absente");
  TCellulesTGAP::ReprendreAcompteDeclaration(2025);
  EXPECT_EQ(Valeur("2025D_ACPT"), "900");
}

TEST_P(CellulesTGAP, CellulesDesPagesEtGeneration) {
  ASSERT_TRUE(Ouvert());
  const std::vector<std::string> codes = {"TGAP_VALEUR;#_LPA_QTE01", "TGAP_VALEUR;#_DND_TTGMR_N1TARIF14", "#_TGAP_APAYER", "O'B;#_X"};
  TCellulesTGAP::PreparerCellulesPage(codes, "2024D");
  TCellulesTGAP::PreparerCellulesPage(codes, "2024D");
  EXPECT_EQ(Lignes("SELECT TGAP_CODE FROM TGAP_CERFA ORDER BY TGAP_CODE", "DB_D_REVISION"),
            "2024D_DATE_GENERATION;2024D_DND_TTGMR_N1TARIF14;2024D_LPA_QTE01;2024D_TGAP_APAYER;2024D_X");

  TCellulesTGAP t;
  t.PrefixeMil = "2024D";
  t.EcrireCellule("%s_LPA_QTE01", "TGAP_VALEUR", "12,5");
  t.EcrireCellule("%s_ABSENTE", "TGAP_VALEUR", "3");
  EXPECT_EQ(Valeur("2024D_LPA_QTE01"), "12,5");
  EXPECT_EQ(Valeur("2024D_ABSENTE"), "absente");

  EXPECT_FALSE(TCellulesTGAP::Generee(2024, false));
  // The filing date follows the dossier's activity as stored now.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_ARRET_ACTIVITE = 2 WHERE DOS_CODE = 'D1'");
  TCellulesTGAP::MarquerGeneration(2024, false);
  TCellulesTGAP::MarquerGeneration(2025, true);
  EXPECT_TRUE(TCellulesTGAP::Generee(2024, false));
  EXPECT_EQ(TCellulesTGAP::TexteCellule("2024D_TGAP_ANNEE"), "2024");
  EXPECT_EQ(TCellulesTGAP::TexteCellule("2025A_DATE_GENERATION"), "31/10/2025");
  EXPECT_EQ(TCellulesTGAP::TexteCellule("2024D_DATE_GENERATION"), TCellulesTGAP::DateDepotDeclaration(2024, RegimeDossier(), true));
  EXPECT_NE(TCellulesTGAP::DateDepotDeclaration(2024, RegimeDossier(), true), TCellulesTGAP::DateDepotDeclaration(2024, RegimeDossier(), false));
}

TEST(DateDepotTGAP, SelonLeRegimeEtLActivite) {
  struct Cas {
    const char* Regime;
    bool Arretee;
    const char* Date;
  };
  for (const Cas& c : {Cas{"EM", false, "31/05/2025"}, Cas{"RM", true, "30/06/2025"}, Cas{"ST", false, "31/05/2025"},
                       Cas{"ST", true, "31/07/2025"}, Cas{"AST", true, "31/07/2025"}, Cas{"RS", false, "30/04/2025"},
                       Cas{"", true, "31/05/2025"}})
    EXPECT_EQ(TCellulesTGAP::DateDepotDeclaration(2024, c.Regime, c.Arretee), c.Date) << c.Regime << c.Arretee;
}

// The generation from small pages (their index files, "#" for the prefix): the 2024 declaration reads the pages 1 to
// 13, makes the tariff rows of 2024 and 2025 from 2023's, writes the year, the filing date and both years' tariff
// cells; the 2025 advance takes the declaration's totals; a missing page stops a generation before anything is
// written.
TEST_P(CellulesTGAP, GenerationDesPages) {
  ASSERT_TRUE(Ouvert());
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  const std::filesystem::path dossier = std::filesystem::temp_directory_path() / ("pages_tgap_" + std::to_string(getpid()));
  std::filesystem::create_directories(dossier);
  const auto page = [&dossier](const std::string& Nom, const std::vector<std::string>& Lignes) {
    std::ofstream f(dossier / (Nom + ".idx"), std::ios::binary);
    for (const std::string& l : Lignes) f << l << "\r\n";
  };
  for (int p = 1; p <= 13; ++p) page(Format("2020TGAP%d", p), {Format("TCRUBRIQUE=TGAP_VALEUR;#_P%.2d", p)});
  page("2020TGAP1", {"TCRUBRIQUE=TGAP_VALEUR;#_LPA_QTE01", "TCRUBRIQUE=TGAP_VALEUR;#_LPA_TARIF01", "TCRUBRIQUE=TGAP_VALEUR;#_LPA_N1TARIF01",
                     "TCCALCULDYNA=REPORT=TGAP_VALEUR;#_LPA_N1TAXE_TOT", "TCDYNA=TGAP_VALEUR;#_ACPT"});
  page("2020TGAPAC1", {"TCRUBRIQUE=TGAP_VALEUR;#_LPA_N1TAXE_ACPT", "TCRUBRIQUE=TGAP_VALEUR;#_ACPT"});
  Cab("INSERT INTO PARAM_TARIF_TGAP_AUTRE (TTA_MIL, TTA_LESS_INF_5) VALUES (2023, 7.5)");
  Cab("INSERT INTO PARAM_TARIF_TGAP_DND (TTD_MIL) VALUES (2023)");

  // Page 13 missing: nothing written, not even the tariffs.
  std::filesystem::rename(dossier / "2020TGAP13.idx", dossier / "absente.idx");
  EXPECT_ANY_THROW(TCellulesTGAP::Generer(2024, false, dossier.string()));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TGAP_CERFA", "DB_D_REVISION"), "0");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAM_TARIF_TGAP_AUTRE", "DB_C_REVISION"), "1");
  std::filesystem::rename(dossier / "absente.idx", dossier / "2020TGAP13.idx");

  TCellulesTGAP::Generer(2024, false, dossier.string());
  EXPECT_EQ(Lignes("SELECT TTA_MIL, TTA_LESS_INF_5 FROM PARAM_TARIF_TGAP_AUTRE ORDER BY TTA_MIL", "DB_C_REVISION"), "2023|7,5;2024|7,5;2025|7,5");
  EXPECT_EQ(Valeur("2024D_P13"), "");
  EXPECT_EQ(Valeur("2024D_LPA_TARIF01") + " " + Valeur("2024D_LPA_N1TARIF01"), "7,5 7,5");
  EXPECT_EQ(TCellulesTGAP::TexteCellule("2024D_TGAP_ANNEE"), "2024");
  EXPECT_TRUE(TCellulesTGAP::Generee(2024, false));
  // The code of a computed cell is taken after its first ";" like any other.
  EXPECT_EQ(Valeur("2024D_LPA_N1TAXE_TOT"), "");

  Dos("UPDATE TGAP_CERFA SET TGAP_VALEUR = 1250 WHERE TGAP_CODE = '2024D_LPA_N1TAXE_TOT'");
  TCellulesTGAP::Generer(2025, true, dossier.string());
  EXPECT_EQ(Valeur("2025A_LPA_N1TAXE_ACPT"), "1250");
  EXPECT_EQ(TCellulesTGAP::TexteCellule("2025A_DATE_GENERATION"), "31/10/2025");
  std::filesystem::remove_all(dossier);
}

// The payment EDI's fields of the advance and the declaration: the period by the activity, the year of the form,
// the amount payable and the date of generation from the cells (none: 0 and empty).
TEST_P(CellulesTGAP, DonneesDuPaiementEDI) {
  ASSERT_TRUE(Ouvert());
  Dos("INSERT INTO TGAP_CERFA (TGAP_CODE, TGAP_VALEUR, TGAP_TEXTE) VALUES ('2025D_TGAP_APAYER', 1234.5, NULL), "
      "('2025D_DATE_GENERATION', NULL, '31/05/2026')");
  TDonneesEDITGAP d = TCellulesTGAP::DonneesEDI(2025, false, EncodeDate(2025, 3, 1), true, EncodeDate(2025, 9, 30));
  EXPECT_EQ(d.DateDeb + " " + d.DateFin + " " + d.TypGen + " " + d.DateGen, "01/03/2025 30/09/2025 TGAPD 31/05/2026");
  EXPECT_EQ(d.MilEtat, 2026);
  EXPECT_EQ(d.APayer, Currency::DepuisDouble(1234.5));
  d = TCellulesTGAP::DonneesEDI(2026, true, EncodeDate(2025, 3, 1), false, EncodeDate(2026, 9, 30));
  EXPECT_EQ(d.DateDeb + " " + d.DateFin + " " + d.TypGen + " [" + d.DateGen + "]", "01/01/2026 31/12/2026 TGAPA []");
  EXPECT_EQ(d.MilEtat, 2026);
  EXPECT_EQ(d.APayer, Currency());
}

TEST(EDITGAP, BoutonSelonLAnnee) {
  struct Cas {
    int32_t Annee;
    bool Acompte, Generee, Arretee, Attendu;
  };
  for (const Cas& c : {Cas{2026, true, true, false, true}, Cas{2025, true, true, false, false}, Cas{2026, true, false, false, false},
                       Cas{2023, false, true, false, false}, Cas{2024, false, true, false, true}, Cas{2025, false, true, false, true},
                       Cas{2026, false, true, false, false}, Cas{2026, false, true, true, true}, Cas{2025, false, false, false, false}})
    EXPECT_EQ(TCellulesTGAP::EDIPossible(c.Annee, c.Acompte, c.Generee, c.Arretee), c.Attendu) << c.Annee << c.Acompte << c.Generee << c.Arretee;
}

KEL_INSTANCIER_MAGASINS(CellulesTGAP);

}  // namespace
}  // namespace kel
