// The payroll assistants' prints as registered prints on a real dossier, made by class name and read back from
// their PDF: no employee, no page; the paid-leave provision's rows and totals, a rate of 0 printing the global one.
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
#include "yearend/payrollassistants/ProvisionsCP.h"
#include "yearend/payrollassistants/qt/IQRAssistantsPaie.h"

namespace kel {
namespace {

class EditionsPaie : public TDossierOuvertMagasinTest {
protected:
  EditionsPaie() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    EnregistrerEditionsAssistantsPaie();
    for (const char* t : {"PROVCP_SAL", "PROVCP_CPT", "RTTCOMP_SAL", "REM_CATEG_SAL"}) KELBdd::ExecuterSQL("DB_D_REVISION", std::string("DELETE FROM ") + t);
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
};

TEST_P(EditionsPaie, ImpressionsEnregistrees) {
  if (!Ouvert()) GTEST_SKIP();
  // The dossier shows the edition's date and time.
  {
    TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
    parametres.Edit();
    parametres.FieldByName("PAR_AFF_DATE_EDITION").SetAsString("O");
    parametres.Post();
  }
  for (const char* c : {"TIQRORI_CP", "TIQRORI_RTT", "TIQRORI_RAP"}) {
    std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR(c);
    ASSERT_NE(iqr, nullptr) << c;
    EXPECT_EQ(iqr->ClassName(), c);
    iqr->Preparer();
    iqr->Executer();
    EXPECT_EQ(iqr->NbPagesEdition(), 0) << c;
    iqr->Liberer();
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_SALAIRE, PROVCP_DROITS, "
                                       "PROVCP_PROV, PROVCP_TAUX_CS, PROVCP_TAUX_CF) VALUES ('S1', 'DUPONT', 'Anne', 2200, 4, 400, 0, 5)");
  EcrireTauxGlobauxCP(20, 0);
  std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR("TIQRORI_CP");
  iqr->Preparer();
  iqr->Executer();
  EXPECT_GT(iqr->NbPagesEdition(), 0);
  const std::string pdf = (std::filesystem::temp_directory_path() / ("iqrcp" + std::to_string(getpid()) + ".pdf")).string();
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(static_cast<TIQRORI_Paie&>(*iqr).Edition());
  ExporterQuickRepPDF(*rapport, pdf);
  std::string t;
  for (char c : test::TextePDF(pdf))
    if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
  std::filesystem::remove(pdf);
  EXPECT_NE(t.find("Provisions pour congés à payer"), std::string::npos) << t;
  EXPECT_NE(t.find("DUPONT"), std::string::npos) << t;
  EXPECT_NE(t.find("20,00 %"), std::string::npos) << t;
  EXPECT_NE(t.find("500,00"), std::string::npos) << t;
  // The page foot: the firm, the date and the time of the print, then the page number.
  EXPECT_TRUE(std::regex_search(t, std::regex("[0-9]{2}/[0-9]{2}/[0-9]{4} - [0-9]{2}:[0-9]{2}(:[0-9]{2})? ?Page - 1"))) << t;
}

KEL_INSTANCIER_MAGASINS(EditionsPaie);

}  // namespace
}  // namespace kel
