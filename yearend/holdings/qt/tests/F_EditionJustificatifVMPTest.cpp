// The justification print of the securities' extra-accounting values, read back from its PDF: the security's
// heading, its codes with their labels and amounts, the provisions negated when both latent values are 0, and the
// summary whose fifth total follows the regime; without a row, the error and no preview.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/holdings/qt/F_EditionJustificatifVMP.h"

namespace kel {
namespace {

Currency Mt(double V) { return Currency::DepuisDouble(V); }

class JustificatifVMP : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrOk);
    FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG_FISC;
  }
  void TearDown() override {
    if (Ouvert()) DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = FRegime;
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // The report's text, its runs of blanks as one.
  static std::string Texte(TFormEditionJustificatifVMP& F) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("vmp" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(F.Rapport(), pdf);
    std::string texte;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
    std::filesystem::remove(pdf);
    return texte;
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
  std::string FRegime;
};

TEST_P(JustificatifVMP, LignesEtTotalisation) {
  if (!Ouvert()) GTEST_SKIP();
  TFormEditionJustificatifVMP f;
  EXPECT_FALSE(f.LancerEdition());
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Aucun enregistrement à afficher"});
  f.InsererLigne({"ACTIONS", "Actions cotees", "50300000", "SXR", Mt(-100), Mt(150), Mt(200), Mt(50), Mt(150), Mt(100), Mt(300)});
  f.InsererLigne({"ACTIONS", "Actions cotees", "50300000", "S9E", Mt(-100), Mt(100), Mt(200), Mt(50), Mt(150), Mt(100), Mt(300)});
  f.InsererLigne({"BONS", "Bons", "50800000", "S9D", Mt(250), Mt(250), Currency(), Currency(), Currency(), Mt(250), Mt(40)});
  f.InsererLigne({"BONS", "Bons", "50800000", "SRSDC2", Mt(250), Mt(70), Currency(), Currency(), Currency(), Mt(250), Mt(40)});

  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RN";
  std::string t = Texte(f);
  EXPECT_NE(t.find("Edition des extra comptables VMP"), std::string::npos) << t;
  EXPECT_NE(t.find("ACTIONS Actions cotees 50300000 -100,00"), std::string::npos) << t;
  EXPECT_NE(t.find("SXR Réintégration ligne XR 150,00 150,00"), std::string::npos) << t;
  EXPECT_NE(t.find("S9E Déduction ligne WU 100,00\n"), std::string::npos) << t;
  // Both latent values 0: the provisions, negated.
  EXPECT_NE(t.find("-250,00 -40,00"), std::string::npos) << t;
  EXPECT_NE(t.find("S9D - Réintégration ligne WI 250,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("SRSDC2 - "), std::string::npos) << t;

  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RS";
  t = Texte(f);
  EXPECT_NE(t.find("SXR Réintégration ligne 330"), std::string::npos) << t;
  EXPECT_NE(t.find("SRSDC2 - Réintégration ligne 322 70,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("S9D - "), std::string::npos) << t;
}

KEL_INSTANCIER_MAGASINS(JustificatifVMP);

}  // namespace
}  // namespace kel
