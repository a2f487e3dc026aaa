// The analytic prints on a real dossier (firm "1", dossier "D1"), read back from their PDF: the section tree
// and the list by level, the empty dossier's refusal, and the registered edition made by class name.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

#include "accounting/analytic/qt/E_EditionSectionAna.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

class EditionsAnalytiques : public TDossierOuvertTest {
protected:
  EditionsAnalytiques() {
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Parametre("PAR_NIV_ANA", 3);
  }
  ~EditionsAnalytiques() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->close();
  }
  static void Section(const char* N1, const char* N2, const char* N3, const char* Lib) {
    Sql(Format("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES (\"%s\", \"%s\", \"%s\", \"%s\")", N1,
               N2, N3, Lib));
  }
  // The words of the report's only page, from the page header's column titles to the footer.
  std::string Corps(TQuickRep& Rapport) {
    const std::string pdf = Chemin("edition.pdf");
    ExporterQuickRepPDF(Rapport, pdf);
    const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
    if (pages.size() != 1) return "pages: " + std::to_string(pages.size());
    const std::string& p = pages[0];
    const std::string titres = "Code Libellé\n";
    const size_t debut = p.find(titres), fin = p.find("Page - ");
    if (debut == std::string::npos || fin == std::string::npos) return p;
    return p.substr(debut + titres.size(), fin - debut - titres.size());
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(EditionsAnalytiques, SectionsEnArbreEtParNiveau) {
  TFormEditionSectionAna arbre;
  EXPECT_EQ(arbre.FctCode, "CPAN");
  // Nothing to print: with diNeant only the answer, otherwise the message and no preview.
  EXPECT_FALSE(arbre.LancerEdition(diNeant));
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_FALSE(arbre.LancerEdition(diPrevu));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer pour cette sélection."});

  Section("A", "", "", "Agence");
  Section("A", "B", "", "Atelier");
  Section("A", "B", "C", "Poste");
  Section("D", "", "", "Dépôt");
  ASSERT_TRUE(arbre.LancerEdition(diNeant));
  // Each section prints its own code only, under its parents.
  EXPECT_EQ(Corps(arbre.Rapport()), "A Agence\nB Atelier\nC Poste\nD Dépôt\n");

  Sql("DELETE FROM SECTION_ANA");
  Section("A", "", "", "Agence");
  Section("", "", "X", "Poste");
  Section("B", "", "", "Bureau");
  TFormEditionSectionAnaNonHierarchique niveaux;
  ASSERT_TRUE(niveaux.LancerEdition(diNeant));
  // Levels 1 and 3 only: two groups, the level-3 one showing the third codes.
  EXPECT_EQ(Corps(niveaux.Rapport()), "1\nA Agence\nB Bureau\n3\nX Poste\n");
}

TEST_F(EditionsAnalytiques, EditionIntegrableDesSections) {
  EnregistrerEditionsAnalytiques();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRSectionAnalytique");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 0);  // no section: no page
  e->Liberer();
  Section("A", "", "", "Agence");
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 1);
  EXPECT_EQ(e->TitreEdition(), "Edition des sections analytiques");
  EXPECT_TRUE(Reponses->Messages.empty());
  e->Liberer();
}

}  // namespace
}  // namespace kel
