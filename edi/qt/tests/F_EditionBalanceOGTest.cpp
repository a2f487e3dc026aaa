// The management centres' balance print on a real dossier, read back from its PDF: the title at the exercise's
// end, the roots with their movements and closing balances (blank when zero), a root with no sums left out; the
// edition made by class name; an empty balance.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/qt/F_EditionBalanceOG.h"
#include "edi/tests/OutilsEDITest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

class EditionBalanceOG : public TDossierOuvertTest {
protected:
  EditionBalanceOG() {
    DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
    Parametre("PAR_DEB_EX1", Variant(EncodeDate(2023, 1, 1)));
    Parametre("PAR_FIN_EX1", Variant(EncodeDate(2023, 12, 31)));
  }
  // The PDF's words, each run of blanks made one.
  static std::string Texte(TFormEditionBalanceOG& F) {
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("balog" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(F.Rapport(), pdf);
    std::string texte;
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
    std::filesystem::remove(pdf);
    return texte;
  }
};

TEST_F(EditionBalanceOG, ImpressionDesRacines) {
  test::CompteBalanceOGTest("101000", 250, 80, 100, 30);
  test::CompteBalanceOGTest("421000", 0, 0);
  test::CompteBalanceOGTest("512000", 50, 50);
  DataModuleBDDCompta().MAJParametres();
  TFormEditionBalanceOG f;
  f.ChargementBalanceTMP();
  ASSERT_FALSE(f.BalanceVide());
  const std::string t = Texte(f);
  EXPECT_NE(t.find("OG01 - Informations Comptables au 31/12/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Racine Intitulé compte Mouvements débit Mouvements crédit"), std::string::npos) << t;
  EXPECT_NE(t.find("101 Capital 180,00 80,00 170,00\n"), std::string::npos) << t;
  EXPECT_NE(t.find("51 Banques et CCP 50,00 50,00\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("Personnel et cptes"), std::string::npos) << t;
  EXPECT_NE(t.find("Page - 1"), std::string::npos) << t;
  // The footer: the firm and the day of the print.
  ASSERT_FALSE(RaisonSocialeCabinet().empty());
  EXPECT_NE(t.find(RaisonSocialeCabinet()), std::string::npos) << t;
  EXPECT_NE(t.find(DateToStr(std::floor(Now()))), std::string::npos) << t;
  EXPECT_EQ(f.Rapport().ReportTitle, "Balance OG");

  // By class name, as the batch prints run it.
  EnregistrerEditionBalanceOG();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQREditionBalanceOG");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 1);
  e->Liberer();
}

TEST_F(EditionBalanceOG, BalanceVide) {
  DataModuleBDDCommun().EnregDossier().PR_CODE = "AGR";
  TFormEditionBalanceOG f;
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_NE(std::find(Messages.begin(), Messages.end(), "Il n'y a aucune balance à éditer !"), Messages.end());
  // Printed anyway (by name), the placeholder row under the agricultural title.
  ASSERT_EQ(f.Lignes().size(), 1u);
  const std::string t = Texte(f);
  EXPECT_NE(t.find("OG52 - Informations Comptables au 31/12/2024"), std::string::npos) << t;
}

}  // namespace
}  // namespace kel
