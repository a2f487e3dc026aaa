// "Contrôle de caisse" as a registered print on a real dossier, made by class name and read back from its PDF: the
// control rows made for the type, the first computed and printed; without cash movement, no page.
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
#include "yearend/cashcontrol/qt/IQRControleCaisse.h"

namespace kel {
namespace {

class EditionControleCaisse : public TDossierOuvertMagasinTest {
protected:
  EditionControleCaisse() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CTRL_CAISSE");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CTRL_CAISSE_PARAM");
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CTRL_CAISSE_PARAM (CTRL_CAIS_PARAM_TYP) VALUES (1)");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"53000000\", \"Caisse\", FALSE)");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VE\", \"Ventes\", 2)");
    EnregistrerEditionControleCaisse();
  }
  // The dossier's setting of the edition date and time ("O" shows them, "N" hides them).
  static void DateEdition(const char* Lettre) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_AFF_DATE_EDITION").SetAsString(Lettre);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
};

TEST_P(EditionControleCaisse, ImpressionEnregistree) {
  if (!Ouvert()) GTEST_SKIP();
  std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR("TIQRAsCtrlCaisse");
  ASSERT_NE(iqr, nullptr);
  iqr->Preparer();
  iqr->Executer();
  EXPECT_EQ(iqr->NbPagesEdition(), 0);
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE FROM CTRL_CAISSE", "DB_D_REVISION"), std::vector<std::string>{"53000000"});
  iqr->Liberer();

  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"VE\", 2024, 4, \"\")");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) "
                                     "VALUES (1, 1, 1, 8, \"53000000\", \"Retrait\", 0, 50)");
  iqr->Preparer();
  iqr->Executer();
  EXPECT_GT(iqr->NbPagesEdition(), 0);
  const std::string pdf = (std::filesystem::temp_directory_path() / ("ictc" + std::to_string(getpid()) + ".pdf")).string();
  const auto imprimer = [&] {
    std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(static_cast<TIQRAsCtrlCaisse&>(*iqr).Edition());
    ExporterQuickRepPDF(*rapport, pdf);
    std::string t;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
    std::filesystem::remove(pdf);
    return std::make_pair(std::move(rapport), t);
  };
  // The dossier shows the edition's date and time.
  DateEdition("O");
  const auto [rapport, t] = imprimer();
  EXPECT_NE(t.find("Edition du contrôle de caisse"), std::string::npos) << t;
  EXPECT_NE(t.find("Compte 53000000 Caisse"), std::string::npos) << t;
  EXPECT_NE(t.find("Exprimé en "), std::string::npos) << t;
  EXPECT_NE(t.find("08/04/2024 0,00 -50,00 0,00 -50,00 -50,00 0,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Mvts anormaux"), std::string::npos) << t;
  // The print job's name, and the footer's date, "- " and time before the page number.
  EXPECT_EQ(rapport->ReportTitle, "Controle de caisse");
  EXPECT_TRUE(std::regex_search(t, std::regex(R"(\d\d/\d\d/\d{4} - \d\d:\d\d:\d\d)"))) << t;
  EXPECT_NE(t.find("Page - 1"), std::string::npos) << t;
  // A dossier that hides them: neither date nor time on the page, the page number kept.
  DateEdition("N");
  const std::string sans = imprimer().second;
  EXPECT_FALSE(std::regex_search(sans, std::regex(R"(\d\d/\d\d/\d{4} - |\d\d:\d\d:\d\d)"))) << sans;
  EXPECT_NE(sans.find("Page - 1"), std::string::npos) << sans;
}

KEL_INSTANCIER_MAGASINS(EditionControleCaisse);

}  // namespace
}  // namespace kel
