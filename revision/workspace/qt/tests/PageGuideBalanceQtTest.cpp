// The revision window's guide page offscreen on the small dossier of the workspace's tests with a generated guide
// of three questions (one defined in both guides, one in the standard guide only with a bibliography letter and a
// document, one defined nowhere): the rows by account or by question number, the counters, the unanswered rows
// only; the answers from the grid with the guide window's real rules (a row dropped, the last one reloading the
// grid, "Dévalider", the cycle's supervalidation taken off); without a guide, its generation proposed and run
// through the real guide window.
#include <QApplication>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "revision/guide/GuideRevision.h"
#include "revision/guide/qt/F_EditionGuideRevision.h"
#include "revision/guide/qt/F_TraitementGuideRev.h"
#include "revision/qt/F_SelectionChapitre.h"
#include "revision/workspace/qt/F_Balance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"
#include "ui/KELModal.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/ori/AppelORI.h"

namespace kel {
namespace {

const char* const CleTri = "Software\\VELTA-ROMIS\\ZOZIvedid\\GuidRev";

class PageGuide : public TDossierBalanceTest {
protected:
  void SetUp() override {
    TDossierBalanceTest::SetUp();
    if (!Ouvert()) return;
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, CleTri);
    FCommunOuvert = DataModuleBDDGuideRev().TableQuestionVR()->Active();
    if (!FCommunOuvert) DataModuleBDDGuideRev().OuvrirCommun();
    for (const char* base : {"DB_C_GRPERS", "DB_C_GRVR"})
      for (const char* t : {"QUESTION_LETTRE", "QUESTION", "CHAPITRE"}) Sql(Format("DELETE FROM %s", t), base);
    for (const char* t : {"DOCUMENT_QUESTION", "GUIDE_REVISION", "GENERATION"}) Sql(Format("DELETE FROM %s", t), "DB_D_REVISION");
    Sql("DELETE FROM AVANCEMENT");
    Sql("DELETE FROM CYCLE_VAL_SURV");
    Sql("UPDATE DOSSIER SET STA_CODE = 'SARL' WHERE DOS_CODE = " + KELValSQLJet::Instance().Texte(CodeDossierEnCours()), "DB_C_COMMUN");
    // The guide page's right.
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'RGUI'", "DB_C_COMMUN");
    Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('RGUI')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  void TearDown() override {
    F.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LibererCreerFiches();
    EnregistrerOuvreurORI(coGuideRev, nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, CleTri);
    if (Ouvert()) {
      Sql("DELETE FROM FONCTION WHERE FONC_CODE IN ('RSUP', 'RGUI')", "DB_C_COMMUN");
      ChargerSecuritesEnMemoire();
      if (!FCommunOuvert) DataModuleBDDGuideRev().FermerCommun();
    }
    TDossierBalanceTest::TearDown();
  }
  // The guide of the exercise end: Q9 (B, answered "yes" by JD, defined in both guides), Q2 (B, unanswered,
  // standard guide only, with account, letters and a document), Q5 (A, "not applicable", defined nowhere).
  void Guide() {
    Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + KELValSQLJet::Instance().LaDate(FinExercice()) + ", 5)",
        "DB_D_REVISION");
    const int32_t gen = CodeGenerationGuide(FinExercice());
    const auto ligne = [&](int Ordre, const char* Que, const char* Cyc, const char* Visa, const char* Col, const char* Rep) {
      Sql(Format("INSERT INTO GUIDE_REVISION (GEN_CODE, GR_ORDRE, CHA_CODE, QUE_CODE, GR_CYC, GR_VISA, COL_CODE, GR_REPONSE) "
                 "VALUES (%d, %d, 'K', '%s', '%s', '%s', '%s', '%s')",
                 gen, Ordre, Que, Cyc, Visa, Col, Rep),
          "DB_D_REVISION");
    };
    ligne(1000, "Q9", "B", "O", "JD", "{\\rtf1\\ansi Vu le contrat\\par}");
    ligne(2000, "Q2", "B", "R", "", "");
    ligne(3000, "Q5", "A", "S", "PAUL", "");
    Sql("INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_TITRE) VALUES ('K', 'Q9', '{\\rtf1\\ansi Titre perso\\par}')", "DB_C_GRPERS");
    Sql("INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_TITRE) VALUES ('K', 'Q9', 'Titre standard')", "DB_C_GRVR");
    Sql("INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_CPT, QUE_TITRE, QUE_NOTE) VALUES ('K', 'Q2', '512', 'Banque', "
        "'Rapprocher les relevés')",
        "DB_C_GRVR");
    Sql("INSERT INTO QUESTION_LETTRE (CHA_CODE, QUE_CODE, DN_CODE, LET_CODE) VALUES ('K', 'Q2', '#REF_BIBLIO', 'L1')", "DB_C_GRVR");
    Sql(Format("INSERT INTO DOCUMENT_QUESTION (GR_CODE, DAA_ID) VALUES (%d, 7)", Code("Q2")), "DB_D_REVISION");
  }
  static int32_t Code(const std::string& Que) {
    return std::stoi(LignesRequete("SELECT GR_CODE FROM GUIDE_REVISION WHERE QUE_CODE = '" + Que + "'", "DB_D_REVISION").at(0));
  }
  static std::vector<std::string> GuideEnBase() {
    return LignesRequete("SELECT QUE_CODE, GR_VISA, COL_CODE FROM GUIDE_REVISION ORDER BY QUE_CODE", "DB_D_REVISION");
  }
  TFormBalance& Ouvrir() {
    F = std::make_unique<TFormBalance>();
    F->show();
    return *F;
  }
  void Cycle(const std::string& C) {
    for (int i = 0; i < F->TreeViewORI->topLevelItemCount(); ++i)
      if (F->TreeViewORI->topLevelItem(i)->data(0, Qt::UserRole).toString().toStdString() == C)
        F->TreeViewORI->setCurrentItem(F->TreeViewORI->topLevelItem(i));
    ASSERT_EQ(F->CycleSelectionne(), C);
  }
  // Per row: cycle, chapter, account, question, visa, collaborator, then the markers answer, document,
  // bibliography, other letter as 1/0.
  std::vector<std::string> Grille() const {
    std::vector<std::string> r;
    const QTableWidget& g = *F->StringGridGuidRev;
    for (int i = 0; i < g.rowCount(); ++i) {
      std::string l;
      for (int c : {TFormBalance::colGrCycle, TFormBalance::colGrChapitre, TFormBalance::colGrCompte, TFormBalance::colGrQuestion,
                    TFormBalance::colGrVisa, TFormBalance::colGrCollab})
        l += g.item(i, c)->text().toStdString() + "|";
      for (int c : {TFormBalance::colGrReponse, TFormBalance::colGrDocument, TFormBalance::colGrBiblio, TFormBalance::colGrDestinataire})
        l += g.item(i, c)->data(Qt::UserRole).toString() == "TRUE" ? "1" : "0";
      r.push_back(l);
    }
    return r;
  }
  std::string Compteurs() const {
    return (F->StaticTextNumQuestGR->text() + " " + F->StaticTextNbQuestAffGR->text() + " " + F->StaticTextNbQuestCycleGR->text() +
            " " + F->StaticTextNbQuestTotalGR->text())
        .toStdString();
  }
  void Aller(const std::string& Que) {
    for (int i = 0; i < F->StringGridGuidRev->rowCount(); ++i)
      if (F->StringGridGuidRev->item(i, TFormBalance::colGrQuestion)->text().toStdString() == Que)
        F->StringGridGuidRev->setCurrentCell(i, TFormBalance::colGrQuestion);
    ASSERT_EQ(F->StringGridGuidRev->item(F->StringGridGuidRev->currentRow(), TFormBalance::colGrQuestion)->text().toStdString(), Que);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  std::unique_ptr<TFormBalance> F;
  bool FCommunOuvert = false;
};

TEST_P(PageGuide, QuestionsTrisCompteursEtEdition) {
  Guide();
  TFormBalance& f = Ouvrir();
  f.LancerModule("GUIDEREVISION");
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGuideRev);
  EXPECT_TRUE(Reponses->Messages.empty());
  // Questions with a visa avoided at first; on the all-cycles node the total is the cycle's count.
  EXPECT_TRUE(f.CheckBoxEviterQuestion->isChecked());
  EXPECT_EQ(Grille(), std::vector<std::string>{"B|K|512|Q2|||0110"});
  EXPECT_EQ(Compteurs(), "001 001 003 003");
  EXPECT_EQ(f.RechCompteGuideRev, "512");
  EXPECT_FALSE(f.BitBtnGenGuidRev->isHidden());
  EXPECT_TRUE(f.BitBtnEditerGR->isEnabled());
  EXPECT_EQ(f.StringGridGuidRev->item(0, TFormBalance::colGrTexte)->text().toStdString(), "Banque\n\nRapprocher les relevés\n\n");

  // Every row, by cycle then guide order: the personal definition first, an undefined question with no text.
  f.CheckBoxEviterQuestion->click();
  EXPECT_EQ(Grille(), (std::vector<std::string>{"A|K||Q5|S/O|PAUL|0000", "B|K||Q9|Oui|JD|1000", "B|K|512|Q2|||0110"}));
  EXPECT_EQ(f.StringGridGuidRev->item(1, TFormBalance::colGrTexte)->text().toStdString(), "Titre perso\n\n");
  EXPECT_TRUE(f.StringGridGuidRev->item(0, TFormBalance::colGrTexte)->text().isEmpty());
  f.StringGridGuidRev->setCurrentCell(1, TFormBalance::colGrQuestion);
  EXPECT_EQ(f.StringGridGuidRev->toolTip().toStdString(), "Vu le contrat");
  EXPECT_EQ(f.StaticTextNumQuestGR->text().toStdString(), "002");

  // By question number, still by cycle first; the choice kept where the guide's print reads it.
  f.RadioTriQuestion->click();
  EXPECT_EQ(Grille(), (std::vector<std::string>{"A|K||Q5|S/O|PAUL|0000", "B|K|512|Q2|||0110", "B|K||Q9|Oui|JD|1000"}));
  TRegistre r;
  r.SetChemin(CleTri);
  r.Charger();
  EXPECT_EQ(r.Champ("Tri", 0).AsInteger(), 1);

  // Cycle B: the cycle's count against the generation's; no generation button off the all-cycles node; the
  // print's selection on the cycle.
  Cycle("B");
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  f.PageControlRevision->setCurrentWidget(f.TabSheetGuideRev);
  EXPECT_TRUE(f.RadioTriQuestion->isChecked());
  EXPECT_EQ(Compteurs(), "001 002 002 003");
  EXPECT_TRUE(f.BitBtnGenGuidRev->isHidden());
  std::string cycleEdition;
  test::QuandModalDe<TFormGRSelEditGuideRevision>([&](TFormGRSelEditGuideRevision& e) {
    cycleEdition = e.FCycle;
    e.close();
  });
  f.BitBtnEditerGR->click();
  EXPECT_EQ(cycleEdition, "B");

  // A cycle without question says so.
  Cycle("C");
  f.PageControlRevision->setCurrentWidget(f.TabSheetGuideRev);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le guide de révision ne contient pas de question pour ce cycle."});
  EXPECT_EQ(f.StringGridGuidRev->rowCount(), 0);
  EXPECT_EQ(Compteurs(), " 000 000 003");
}

// From the guide straight to the ledger tab: the ledger of the guide's account.
TEST_P(PageGuide, GrandLivreDuCompteDuGuide) {
  Guide();
  TFormBalance& f = Ouvrir();
  f.LancerModule("GUIDEREVISION");
  ASSERT_EQ(f.RechCompteGuideRev, "512");
  QTabBar* onglets = f.PageControlRevision->tabBar();
  QTest::mouseClick(onglets, Qt::LeftButton, Qt::NoModifier,
                    onglets->tabRect(f.PageControlRevision->indexOf(f.TabSheetGrandLivre)).center());
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  EXPECT_EQ(f.FrameOutilsRevGrandLivre->CptCode(), "512000");
  EXPECT_TRUE(f.RechCompteGuideRev.empty());
  EXPECT_TRUE(Reponses->Messages.empty());
}

// The guide's command word on the guide page already shown runs its entering again: the guide read anew.
TEST_P(PageGuide, MotDeCommandeSurLaPageDuGuide) {
  Guide();
  TFormBalance& f = Ouvrir();
  f.LancerModule("GUIDEREVISION");
  EXPECT_EQ(Grille().size(), 1u);
  Sql("UPDATE GUIDE_REVISION SET GR_VISA = 'R' WHERE QUE_CODE = 'Q9'", "DB_D_REVISION");
  f.LancerModule("GUIDEREVISION");
  EXPECT_EQ(Grille().size(), 2u);
}

TEST_P(PageGuide, ReponsesDepuisLaGrille) {
  Guide();
  Sql("INSERT INTO GUIDE_REVISION (GEN_CODE, GR_ORDRE, CHA_CODE, QUE_CODE, GR_CYC, GR_VISA) SELECT GEN_CODE, 4000, 'K', 'Q7', "
      "'B', 'R' FROM GENERATION",
      "DB_D_REVISION");
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'RSUP'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('RSUP')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV) VALUES (\"B\", \"PAUL\", \"ANNE\")");
  TFormBalance& f = Ouvrir();
  Cycle("B");
  f.PageControlRevision->setCurrentWidget(f.TabSheetGuideRev);
  EXPECT_EQ(Grille().size(), 2u);  // Q2, Q7

  // With visas avoided an answer drops its row; the last one reloads the grid.
  Aller("Q2");
  f.PopupMenuGuidRevPopup();
  EXPECT_TRUE(f.MenuItemRepondreOui->isEnabled());
  EXPECT_FALSE(f.MenuItemRepondreD->isEnabled());
  f.MenuItemRepondreOui->trigger();
  EXPECT_EQ(Grille().size(), 1u);
  EXPECT_EQ(f.StringGridGuidRev->item(0, TFormBalance::colGrQuestion)->text().toStdString(), "Q7");
  EXPECT_EQ(f.StaticTextNbQuestAffGR->text().toStdString(), "001");
  f.MenuItemRepondreSO->trigger();
  EXPECT_EQ(f.StringGridGuidRev->rowCount(), 0);
  EXPECT_EQ(GuideEnBase(), (std::vector<std::string>{"Q2|O|JD", "Q5|S|PAUL", "Q7|S|JD", "Q9|O|JD"}));
  f.PopupMenuGuidRevPopup();
  EXPECT_FALSE(f.MenuItemAfficherQuestion->isEnabled());
  EXPECT_FALSE(f.MenuItemRepondreOui->isEnabled());
  // Visas avoided: the cycle's marks stay.
  EXPECT_EQ(Lignes("SELECT CYC_CODE_VAL, CYC_CODE_SURV FROM CYCLE_VAL_SURV WHERE CYC_CODE = \"B\""), std::vector<std::string>{"PAUL|ANNE"});

  // Visas shown: "Non" written and shown; with the supervisor right the supervalidation alone is taken off.
  f.CheckBoxEviterQuestion->click();
  Aller("Q9");
  f.PopupMenuGuidRevPopup();
  EXPECT_FALSE(f.MenuItemRepondreOui->isEnabled());
  EXPECT_TRUE(f.MenuItemRepondreD->isEnabled());
  f.MenuItemRepondreNon->trigger();
  EXPECT_EQ(Grille(), (std::vector<std::string>{"B|K||Q9|Non|JD|1000", "B|K|512|Q2|Oui|JD|0110", "B|K||Q7|S/O|JD|0000"}));
  EXPECT_EQ(f.StringGridGuidRev->currentRow(), 0);
  EXPECT_EQ(Lignes("SELECT CYC_CODE_VAL, CYC_CODE_SURV FROM CYCLE_VAL_SURV WHERE CYC_CODE = \"B\""), std::vector<std::string>{"PAUL|"});
  // "Dévalider": visa and collaborator emptied.
  Aller("Q2");
  f.MenuItemRepondreD->trigger();
  EXPECT_EQ(Grille()[1], "B|K|512|Q2|||0110");
  EXPECT_EQ(LignesRequete("SELECT GR_VISA FROM GUIDE_REVISION WHERE QUE_CODE = 'Q2'", "DB_D_REVISION"), std::vector<std::string>{"R"});

  // A double click opens the question in the guide window (whose level check wants a collaborator with a level,
  // which the test commons cannot hold: none connected).
  DataModuleBDDCommun().SetCollaborateur("");
  std::string vue;
  test::QuandModalDe<TFormTraitementGuideRev>([&](TFormTraitementGuideRev& g) {
    vue = g.EditQuestion->text().toStdString();
    g.BitBtnFermer->click();
  });
  Aller("Q7");
  f.StringGridGuidRevDblClick(TFormBalance::colGrTexte);
  EXPECT_EQ(vue, "Q7");
  EXPECT_EQ(Grille().size(), 3u);
}

TEST_P(PageGuide, SansGuideLaGenerationEstProposee) {
  EnregistrerOuvreurORI(coGuideRev, [](const TLancementORI& L) { LancerGuideRevision(L.Cycle); });
  Sql("INSERT INTO CHAPITRE (CHA_CODE, CHA_LIB) VALUES ('K', 'Chapitre K')", "DB_C_GRVR");
  Sql("INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_CYC, QUE_NCO, QUE_NBS, QUE_CA, QUE_TITRE) VALUES ('K', 'Q1', 'B', 5, 0, 0, "
      "'Première')",
      "DB_C_GRVR");
  DataModuleBDDGuideRev().RafraichirLesTables();
  DataModuleBDDCommun().SetCollaborateur("");  // as for the double click above
  TFormBalance& f = Ouvrir();
  Cycle("B");

  // No: back on the balance page, nothing generated.
  Reponses->Reponses = {mrNo};
  f.PageControlRevision->setCurrentWidget(f.TabSheetGuideRev);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Voulez-vous générer le guide de révision ?"});
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  EXPECT_TRUE(f.EditRacine->isEnabled());
  EXPECT_FALSE(GuideRevisionGenere());

  // Yes from cycle B: the all-cycles node, the guide page, and the guide window generating the guide.
  Reponses->Reponses = {mrYes};
  test::QuandModalDe<TFormSelectionChapitre>([](TFormSelectionChapitre& s) {
    s.GridChapitres->setCurrentCell(0, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(s.GridChapitres, Qt::Key_Space);
    s.BitBtnOk->click();
  });
  test::QuandModalDe<TFormTraitementGuideRev>([](TFormTraitementGuideRev& g) { g.BitBtnFermer->click(); });
  f.PageControlRevision->setCurrentWidget(f.TabSheetGuideRev);
  EXPECT_EQ(f.CycleSelectionne(), "*");
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGuideRev);
  EXPECT_FALSE(f.EditRacine->isEnabled());
  ASSERT_TRUE(GuideRevisionGenere());
  EXPECT_EQ(Grille(), std::vector<std::string>{"B|K||Q1|||0000"});
  EXPECT_TRUE(f.BitBtnEditerGR->isEnabled());
}

KEL_INSTANCIER_MAGASINS(PageGuide);

}  // namespace
}  // namespace kel
