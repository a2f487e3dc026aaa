// The interest prints read back from their PDF: the interest calculation with a capital date merged into the line
// of the earlier movement, the interest due by a partner under "Revenus de C.C." without the rate-limit part, an
// account whose balance stays 0 left out, and nothing to print without balance.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dossier/tests/DialogueReponsesTest.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/partners/interest/tests/ICCTestCommun.h"
#include "yearend/partners/qt/F_ICCEditCalcInt.h"

namespace kel {
namespace {

class EditionsICC : public TDossierICCTest {
 protected:
  void SetUp() override {
    TDossierICCTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrOk);
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierICCTest::TearDown();
  }
  // The report's text, its runs of blanks as one.
  static std::string Texte(TQuickRep& Rapport) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("icc" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(Rapport, pdf);
    std::string texte;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
    std::filesystem::remove(pdf);
    return texte;
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(EditionsICC, CalculDesInterets) {
  ASSERT_TRUE(Ouvert());
  TFormICCEditCalcInt vide;
  vide.FAfficheMsg = true;
  EXPECT_FALSE(vide.Charger());
  EXPECT_EQ(Messages->Messages.back(), "Aucune donnée à éditer !");

  Gere("45510000", false, 5);
  Gere("45520000", false, 5);
  Gere("45530000", false, 5);
  Capital(2024, 1, 1, 1000, 0, 1000);
  Capital(2024, 10, 1, 0, 0, 0);
  Mvt("45510000", 2024, 1, 1, 0, 10000, "Apport");
  Mvt("45510000", 2024, 7, 1, 4000, 0, "Retrait");
  Mvt("45520000", 2024, 1, 1, 3600, 0, "Avance");
  Mvt("45530000", 2024, 3, 1, 0, 100, "Aller");
  Mvt("45530000", 2024, 3, 1, 100, 0, "Retour");
  TauxMax(2024, 12, 31, 6);
  TFormICCEditCalcInt f;
  ASSERT_TRUE(f.Charger());
  ASSERT_EQ(f.Comptes().size(), 2u);
  ASSERT_EQ(f.Comptes()[0].Lignes.size(), 2u);
  EXPECT_EQ(f.Comptes()[0].Lignes[1].NbJ, 184);
  const std::string t = Texte(f.Rapport());
  EXPECT_NE(t.find("Intérêts de comptes courants : Calcul des intérêts"), std::string::npos) << t;
  EXPECT_NE(t.find("Du 01/01/2024 au 31/12/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Compte n° 45510000"), std::string::npos) << t;
  EXPECT_NE(t.find("Retrait"), std::string::npos) << t;
  EXPECT_NE(t.find("184"), std::string::npos) << t;
  EXPECT_NE(t.find("Intérêts à verser 406,11"), std::string::npos) << t;
  EXPECT_NE(t.find("Limite Taux déd. Max 487,33"), std::string::npos) << t;
  EXPECT_NE(t.find("Revenus de C.C. 183,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("45530000"), std::string::npos) << t;
  EXPECT_EQ(t.find("Aller"), std::string::npos) << t;
  // The second account's page has no rate-limit part: the label shows once, on the first page.
  EXPECT_EQ(t.find("Limite de Taux (à réintégrer)"), t.rfind("Limite de Taux (à réintégrer)")) << t;
}

KEL_INSTANCIER_MAGASINS(EditionsICC);

}  // namespace
}  // namespace kel
