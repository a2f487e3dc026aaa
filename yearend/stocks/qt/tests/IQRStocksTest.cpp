// The stocks assistant's registered prints on a real dossier, made by class name and read back from their PDF: the
// depreciation follow-up with a fall under "Reprise" and the print's date and time in the footer, the inventory with a missing row at 0, the detailed
// inventory without stored line giving no page.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/stocks/qt/IQRStocks.h"

namespace kel {
namespace {

class EditionsStocks : public TDossierOuvertMagasinTest {
protected:
  EditionsStocks() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"STOCK_PARAM", "STOCK_SAISIE", "STOCK_DETAIL"}) Rev(std::string("DELETE FROM ") + t);
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    Rev("INSERT INTO STOCK_PARAM (CPT_CODE, STO_VAR, STO_PROV, STO_TYPE_PROV, STO_VAL) VALUES (\"31000000\", \"60310000\", \"39100000\", \"A\", "
        "\"Méthode FIFO\")");
    Rev("INSERT INTO STOCK_PARAM (CPT_CODE, STO_VAR, STO_PROV, STO_TYPE_PROV) VALUES (\"37000000\", \"60370000\", \"39700000\", \"A\")");
    Rev("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N, MT_NM1) VALUES (\"31000000\", 800, 0)");
    Rev("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N, MT_NM1) VALUES (\"39100000\", 400, 1000)");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"31000000\", \"Marchandises\", FALSE)");
    EnregistrerEditionsStocks();
  }
  static void Rev(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  // The print made by class name, prepared and recorded; its text with each run of blanks as one.
  static std::string Texte(const char* Classe, int& Pages) {
    std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR(Classe);
    if (iqr == nullptr) return "(classe inconnue)";
    iqr->Preparer();
    iqr->Executer();
    Pages = iqr->NbPagesEdition();
    if (Pages == 0) return {};
    const std::string pdf = (std::filesystem::temp_directory_path() / ("istk" + std::to_string(getpid()) + ".pdf")).string();
    std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(static_cast<TIQRORI_RSTK&>(*iqr).Edition());
    ExporterQuickRepPDF(*rapport, pdf);
    std::string texte;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
    std::filesystem::remove(pdf);
    iqr->Liberer();
    return texte;
  }
};

TEST_P(EditionsStocks, ImpressionsEnregistrees) {
  if (!Ouvert()) GTEST_SKIP();
  // The dossier shows the edition's date and time.
  {
    TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
    parametres.Edit();
    parametres.FieldByName("PAR_AFF_DATE_EDITION").SetAsString("O");
    parametres.Post();
  }
  int pages = 0;
  std::string t = Texte("TIQRORI_RSTK_Suivi", pages);
  EXPECT_GT(pages, 0);
  EXPECT_NE(t.find("Suivi de dépréciation de stocks"), std::string::npos) << t;
  EXPECT_NE(t.find("39100000 Marchandises 1 000,00 0,00 600,00 400,00"), std::string::npos) << t;
  // The footer: the print's date, "- " and its time before the page number.
  EXPECT_TRUE(std::regex_search(t, std::regex(R"(\d\d/\d\d/\d{4} - \d\d:\d\d:\d\d)"))) << t;
  EXPECT_NE(t.find("Page - 1"), std::string::npos) << t;
  t = Texte("TIQRORI_RSTK_Inventaire", pages);
  EXPECT_NE(t.find("31000000 Marchandises Méthode FIFO 800,00 400,00"), std::string::npos) << t;
  EXPECT_NE(t.find("37000000 Compte N°37000000 0,00 0,00"), std::string::npos) << t;
  EXPECT_EQ(Texte("TIQRORI_RSTK_StockDetail", pages), "");
  EXPECT_EQ(pages, 0);
}

// The detailed inventory of the stored lines: each account's comment of the side prints after that account's
// total, under the current side, before the next account's group.
TEST_P(EditionsStocks, CommentairesDuSuiviDetaille) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N, SS_COMMENTAIRE_N) VALUES (\"37000000\", 0, \"Rien à signaler\")");
  Rev("UPDATE STOCK_SAISIE SET SS_COMMENTAIRE_N = \"Compté le 31 décembre\" WHERE CPT_CODE = \"31000000\"");
  for (const char* compte : {"31000000", "37000000"})
    Rev(std::string("INSERT INTO STOCK_DETAIL (SD_CPT_STOCK, LE_CODE, SD_DATE, SD_LIB, SD_MT, SD_MT_STOCK, SD_NP1) VALUES (\"") + compte +
        "\", 0, DATESERIAL(2024, 6, 1), \"Ligne " + compte + "\", 0, 25, FALSE)");
  int pages = 0;
  const std::string t = Texte("TIQRORI_RSTK_StockDetail", pages);
  const size_t premier = t.find("Commentaires : Compté le 31 décembre"), second = t.find("Compte 37000000");
  ASSERT_NE(premier, std::string::npos) << t;
  ASSERT_NE(second, std::string::npos) << t;
  EXPECT_LT(t.find("Total : 25,00"), premier) << t;
  EXPECT_LT(premier, second) << t;
  EXPECT_NE(t.find("Commentaires : Rien à signaler", second), std::string::npos) << t;
}

// An undated detail line lies before the period: its amount fills the previous side of the detailed inventory.
TEST_P(EditionsStocks, LigneSansDateAuCotePrecedent) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO STOCK_DETAIL (SD_CPT_STOCK, LE_CODE, SD_LIB, SD_MT, SD_MT_STOCK, SD_NP1) VALUES (\"31000000\", 0, \"Sans date\", 40, 25, "
      "FALSE)");
  int pages = 0;
  const std::string t = Texte("TIQRORI_RSTK_StockDetail", pages);
  EXPECT_NE(t.find("Sans date 25,00 40,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total : 25,00 40,00"), std::string::npos) << t;
}

KEL_INSTANCIER_MAGASINS(EditionsStocks);

}  // namespace
}  // namespace kel
