// "DEP - Suivi" as a registered print on a real dossier (exercise 2024), made by class name and read back from its
// PDF: nothing to print on an empty DEP (the information, no page); the rows in ascending years for the annual
// file, descending otherwise; the summary with the amount not yet reported and the add-backs' message; the shares'
// spreading plan and follow-up, no page without shares.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/deductions/assistant/SuiviDEP.h"
#include "yearend/deductions/assistant/qt/IQRDPIDPA.h"

namespace kel {
namespace {

class EditionSuiviDEPTest : public TDossierOuvertMagasinTest {
protected:
  EditionSuiviDEPTest() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    EnregistrerEditionsDPIDPA();
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static std::string Texte(const TEditionTableau& E) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("idep" + std::to_string(getpid()) + ".pdf")).string();
    std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(E);
    ExporterQuickRepPDF(*rapport, pdf);
    std::string t;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
    std::filesystem::remove(pdf);
    return t;
  }
};

TEST_P(EditionSuiviDEPTest, ImpressionEnregistree) {
  ASSERT_TRUE(Ouvert());
  // The dossier shows the edition's date and time.
  {
    TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
    parametres.Edit();
    parametres.FieldByName("PAR_AFF_DATE_EDITION").SetAsString("O");
    parametres.Post();
  }
  auto dialogue = test::RepondreAuxQuestions(mrOk);
  std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR("TIQRSuiviDep");
  ASSERT_NE(iqr, nullptr);
  iqr->Preparer();
  iqr->Executer();
  EXPECT_EQ(iqr->NbPagesEdition(), 0);
  EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer"});
  iqr->Liberer();

  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DEP (DEP_ANNEE_CONST, DEP_MT, DEP_SOLDE_DEB_EXE, DEP_MT_UTIL, DEP_MT_UTIL_NM1, "
                                       "DEP_SOLDE_FIN_EXE) VALUES (2019, 4000, 3000, 1000, 0, 2000)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DEP (DEP_ANNEE_CONST, DEP_MT, DEP_SOLDE_DEB_EXE, DEP_MT_UTIL, DEP_MT_UTIL_NM1, "
                                       "DEP_SOLDE_FIN_EXE) VALUES (2021, 6000, 6000, 0, 150, 6000)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DEP_INFO (DI_MT_DEP, DI_REPORT_NP1, DI_MT_EPARGNE) VALUES (0, FALSE, 1000)");
  iqr->Preparer();
  iqr->Executer();
  EXPECT_GT(iqr->NbPagesEdition(), 0);
  const std::string annuel = Texte(static_cast<TIQRSuiviDep&>(*iqr).Edition());
  EXPECT_NE(annuel.find("DEP - Suivi et réintégration au 31/12/2024"), std::string::npos) << annuel;
  EXPECT_NE(annuel.find("Solde de fin d'exercice"), std::string::npos) << annuel;
  // Money amounts, no totals row.
  ASSERT_NE(annuel.find("2019 4 000,00 3 000,00 1 000,00 2 000,00"), std::string::npos) << annuel;
  EXPECT_LT(annuel.find("2019 4 000,00"), annuel.find("2021 6 000,00")) << annuel;
  EXPECT_EQ(annuel.find("Totaux"), std::string::npos) << annuel;
  EXPECT_NE(annuel.find("Montant non encore rapporté : 9 000,00"), std::string::npos) << annuel;
  EXPECT_NE(annuel.find("reintégration de 6 000,00"), std::string::npos) << annuel;
  EXPECT_NE(annuel.find("Montant N-1 à réintégrer : 150,00"), std::string::npos) << annuel;
  EXPECT_NE(annuel.find("Montant de l'épargne professionnelle à la fin de l'exercice : 1 000,00"), std::string::npos) << annuel;
  // The page's foot: the date, "- " and the time of the print, and no framed header repeating them.
  const size_t date = annuel.find(DateToStr(Now()) + " - ");
  EXPECT_NE(date, std::string::npos) << annuel;
  EXPECT_EQ(annuel.find(DateToStr(Now()), date + 1), std::string::npos) << annuel;
  EXPECT_EQ(annuel.find(DateToStr(Now())), date) << annuel;
  const std::string apercu = Texte(EditionSuiviDEP(false));
  EXPECT_GT(apercu.find("2019 4 000,00"), apercu.find("2021 6 000,00")) << apercu;
}

// The shares' two prints made by class name, read back from their PDFs; no page without shares.
TEST_P(EditionSuiviDEPTest, PartsSociales) {
  ASSERT_TRUE(Ouvert());
  // The dossier shows the edition's date and time.
  {
    TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
    parametres.Edit();
    parametres.FieldByName("PAR_AFF_DATE_EDITION").SetAsString("O");
    parametres.Post();
  }
  for (const char* classe : {"TIQRPlanEtalementDPI", "TIQRSuiviDeductionDPI"}) {
    std::unique_ptr<TIntegrationQR> iqr = CreerClasseIntegrationQR(classe);
    ASSERT_NE(iqr, nullptr) << classe;
    iqr->Preparer();
    iqr->Executer();
    EXPECT_EQ(iqr->NbPagesEdition(), 0) << classe;
  }
  KELBdd::ExecuterSQL("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_VAL, IM_QTE, IM_NPCI) VALUES (\"A1\", \"Coop\", 1000, 1, "
                                   "\"26100000\")");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DPI_PARTS_SOC (IM_NUM) VALUES (\"A1\")");
  const std::string code = LignesRequete("SELECT DPS_CODE FROM DPI_PARTS_SOC", "DB_D_REVISION").at(0);
  for (int a = 2023; a <= 2032; ++a)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO DPI_PARTS_SOC_DETAIL (DPS_CODE, DPSD_ANNEE, DPSD_MONTANT) VALUES (" + code + ", " +
                                             std::to_string(a) + ", 100)");
  std::unique_ptr<TIntegrationQR> plan = CreerClasseIntegrationQR("TIQRPlanEtalementDPI");
  plan->Preparer();
  plan->Executer();
  EXPECT_GT(plan->NbPagesEdition(), 0);
  const std::string p = Texte(static_cast<TIQREditionTableauDPI&>(*plan).Edition());
  EXPECT_NE(p.find("Plan d'étalement des DPI parts sociales"), std::string::npos) << p;
  EXPECT_NE(p.find("A1 Coop"), std::string::npos) << p;
  // The currency line of the header, between the dossier and the exercise, in both prints.
  const std::string monnaie = "Exprimé en " + LibelleMonnaie(MonnaieDossier());
  ASSERT_NE(p.find(monnaie), std::string::npos) << p;
  EXPECT_LT(p.find(monnaie), p.find("Exercice du 01/01/2024 au 31/12/2024")) << p;
  EXPECT_NE(p.find("2023 100 2025 100 2027 100 2029 100 2031 100"), std::string::npos) << p;
  std::unique_ptr<TIntegrationQR> suivi = CreerClasseIntegrationQR("TIQRSuiviDeductionDPI");
  suivi->Preparer();
  suivi->Executer();
  const std::string s = Texte(static_cast<TIQREditionTableauDPI&>(*suivi).Edition());
  EXPECT_NE(s.find("Suivi des DPI parts sociales"), std::string::npos) << s;
  EXPECT_NE(s.find("1000 100 100 200 800"), std::string::npos) << s;
  EXPECT_NE(s.find("Total des comptes 261..."), std::string::npos) << s;
  ASSERT_NE(s.find(monnaie), std::string::npos) << s;
  EXPECT_LT(s.find(monnaie), s.find("Exercice du 01/01/2024 au 31/12/2024")) << s;
  // Each page's foot: the date, "- " and the time of the print.
  for (const std::string* t : {&p, &s}) EXPECT_NE(t->find(DateToStr(Now()) + " - "), std::string::npos) << *t;
}

KEL_INSTANCIER_MAGASINS(EditionSuiviDEPTest);

}  // namespace
}  // namespace kel
