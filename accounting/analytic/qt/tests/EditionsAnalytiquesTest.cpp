// The analytic prints on a real dossier (firm "1", dossier "D1"), read back from their PDF: the section tree
// and the list by level, the empty dossier's refusal, the registered edition made by class name, and the
// distribution keys by key (with their linked accounts) and by account through their selection window.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "accounting/analytic/qt/E_EditionSectionAna.h"
#include "accounting/analytic/qt/F_SelectEditionCleRepart.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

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
  std::string Corps(TQuickRep& Rapport, const std::string& Titres = "Code Libellé\n") {
    const std::string pdf = Chemin("edition.pdf");
    ExporterQuickRepPDF(Rapport, pdf);
    const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
    if (pages.size() != 1) return "pages: " + std::to_string(pages.size());
    const std::string& p = pages[0];
    const std::string& titres = Titres;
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

TEST_F(EditionsAnalytiques, ClesParCleEtParCompte) {
  InstallerExecuteurModalQt();
  TFormEditionCleRepart parCle;
  EXPECT_EQ(parCle.FctCode, "CPAN");
  TFormSelectEditionCleRepart f(parCle);
  // No key: nothing to preview or print.
  test::QuandModal([](QWidget* w) {
    auto& s = *qobject_cast<TFormSelectEditionCleRepart*>(w);
    EXPECT_FALSE(s.BitBtnApercu->isEnabled());
    EXPECT_FALSE(s.BoutonImprimer->isEnabled());
    s.done(mrCancel);
  });
  ExecuterModal(f);

  auto cle = [](const char* Code, bool Auto, std::vector<std::pair<const char*, int>> Lignes) {
    Sql(Format("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES (\"%s\", \"Clé %s\", %s)", Code, Code,
               Auto ? "TRUE" : "FALSE"));
    int ordre = 0;
    for (const auto& [section, p] : Lignes)
      Sql(Format("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_ORDRE, LR_N1, LR_N2, LR_N3, LR_REPARTITION) VALUES "
                 "(\"%s\", %d, \"%s\", \"\", \"\", %d)",
                 Code, ++ordre, section, p));
  };
  cle("AUTO", true, {{"A", 50}, {"B", 50}, {"C", 0}});
  cle("MANU", false, {{"X", 100}});
  cle("VIDE", true, {});
  for (const auto& [compte, c] : {std::pair{"601000", "AUTO"}, {"602000", "AUTO"}, {"706000", "MANU"}})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ANA, CPT_COL, CR_CODE) VALUES (\"%s\", \"Compte\", \"O\", "
               "FALSE, \"%s\")",
               compte, c));
  std::string corpsCle, corpsLies, corpsCompte;
  test::QuandModal([&](QWidget* w) {
    auto& s = *qobject_cast<TFormSelectEditionCleRepart*>(w);
    EXPECT_EQ(s.EditDebut->text(), "AUTO");
    EXPECT_EQ(s.EditFin->text(), "VIDE");
    // Automatic keys only, over a range holding none.
    s.EditDebut->setText("MANU");
    s.EditFin->setText("MANU");
    QTest::mouseClick(s.BitBtnApercu, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun enregistrement pour ces critères !"});
    s.EditDebut->setText("AUTO");
    s.EditFin->setText("VIDE");
    QTest::mouseClick(s.RadioToutes, Qt::LeftButton);
    QTest::mouseClick(s.BitBtnApercu, Qt::LeftButton);
    corpsCle = Corps(parCle.Rapport(), "Répartition\n");
    QTest::mouseClick(s.CheckBoxComptesLies, Qt::LeftButton);
    QTest::mouseClick(s.BitBtnApercu, Qt::LeftButton);
    corpsLies = Corps(parCle.Rapport(), "Répartition\n");
    // By account: the linked accounts are ticked and locked; back by key they are unticked and free.
    QTest::mouseClick(s.RadioParCompte, Qt::LeftButton);
    EXPECT_TRUE(s.CheckBoxComptesLies->isChecked());
    EXPECT_FALSE(s.CheckBoxComptesLies->isEnabled());
    QTest::mouseClick(s.BitBtnApercu, Qt::LeftButton);
    corpsCompte = Corps(s.ParCompte().Rapport(), "Automatique\n");
    QTest::mouseClick(s.RadioParCle, Qt::LeftButton);
    EXPECT_FALSE(s.CheckBoxComptesLies->isChecked());
    EXPECT_TRUE(s.CheckBoxComptesLies->isEnabled());
    s.done(mrCancel);
  });
  ExecuterModal(f);
  // The key without lines is absent; a line of 0 % prints its sections alone.
  EXPECT_EQ(corpsCle, "AUTO Clé AUTO X\nA 50,00 %\nB 50,00 %\nC\nMANU Clé MANU\nX 100,00 %\n");
  EXPECT_EQ(corpsLies, "AUTO Clé AUTO X\nA 50,00 %\nB 50,00 %\nC\nCompte(s) lié(s) -\n601000; 602000\nMANU Clé MANU\n"
                       "X 100,00 %\nCompte(s) lié(s) -\n706000\n");
  EXPECT_EQ(corpsCompte, "601000 Compte AUTO Clé AUTO X\n602000 Compte AUTO Clé AUTO X\n706000 Compte MANU Clé MANU\n");
  KELModal::DefinirExecuteur(nullptr);
}

}  // namespace
}  // namespace kel
