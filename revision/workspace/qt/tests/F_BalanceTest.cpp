// The revision window offscreen on the small dossier of the workspace's tests (file stores), with the real
// revision ledger frame: the working exercise and situation from the revision date, the opening without and with
// a saved state, the saved columns, the visas by key with the cursor moving on and the cycle devalidated, the
// ledger page by Enter and back by Escape, the cycle commands behind their question, the command words, a cycle
// document that is gone, and a failing opening step.
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "revision/annualfile/qt/F_AjoutDocumentCycle.h"
#include "revision/annualfile/qt/F_SelEditionDossierAnnuel.h"
#include "revision/controls/qt/F_ControleBalance.h"
#include "yearend/payroll/qt/F_RecuperationROREvuv.h"
#include "revision/dashboard/RecapPtSuspens.h"
#include "revision/dashboard/qt/F_EditionNoteCycle.h"
#include "revision/dashboard/qt/F_EditionOriCycles.h"
#include "revision/dashboard/qt/F_ListeNotes.h"
#include "revision/dashboard/qt/F_RecapPtSuspens.h"
#include "revision/ledger/qt/F_ChoixColonnesRevision.h"
#include "revision/workspace/qt/F_Balance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"
#include "yearend/framework/qt/F_FiltreCompteNonMouv.h"
#include "yearend/framework/qt/F_ListeORITjrsAffiche.h"
#include "accounting/qt/F_TrfCompte.h"
#include "reports/qt/U_QuickRepQt.h"
#include "revision/workspace/qt/F_EditionVisuCollectif.h"
#include <unistd.h>
#include <QInputDialog>
#include "revision/workspace/DocumentsCycle.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "revision/ledger/qt/MultiFenetrageGL.h"
#include "revision/qt/F_NotesCompte.h"
#include "revision/qt/AppelEditeurDestNote.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include <QClipboard>
#include <QGuiApplication>
#include "ui/KELModal.h"
#include "ui/KELShell.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/ori/AppelORI.h"
#include "entries/windows/RevUX.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_Docora.h"
#include "platformlink/qt/F_ListeDocuments.h"
#include "dossier/admin/qt/F_Dossier.h"

namespace kel {
namespace {

const char* const CleFenetre = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormBalance";

struct TAssistantsNotes : TAppelORI {
  void LancerAssistant(TCodeORI Code) override { Codes.push_back(Code); }
  std::vector<TCodeORI> Codes;
};
struct TShellNote : IShell {
  void Ouvrir(const std::string& D) override { Documents.push_back(D); }
  std::vector<std::string> Documents;
};

// Keeps the name of each form run modally and answers Cancel.
struct TExecuteurNoms : IExecuteurModal {
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    for (QWidget* w : QApplication::allWidgets())
      if (auto* g = qobject_cast<TFormSaisieEcrGrille*>(w)) MoisSeul.push_back(g->CheckBoxMois->isChecked());
    return mrCancel;
  }
  std::vector<std::string> Formes;
  std::vector<bool> MoisSeul;  // "M&ois" of each grid entry form run
};

class FormBalance : public TDossierBalanceTest {
protected:
  void SetUp() override {
    TDossierBalanceTest::SetUp();
    if (!Ouvert()) return;
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    DefinirAppelORI(Assistants);
    KELShell::Definir(Shell);
    TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, CleFenetre);
    Sql("DELETE FROM AVANCEMENT");
    Sql("DELETE FROM DOCUMENT_CYCLE");
    Fonction("RGUI", true);  // the guide page
  }
  void TearDown() override {
    F.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LibererCreerFiches();
    DefinirAppelORI(nullptr);
    KELShell::Definir(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, CleFenetre);
    if (Ouvert()) {
      Fonction("RSUP", false);
      Fonction("CENT", false);
      for (const char* d : {"CSAI", "CCOR", "QGEN", "RGUI", "RCRQ", "TDOS", "CPCC", "CASS", "CEGL", "RCTH", "REDA", "TGED"}) Fonction(d, false);
    }
    TDossierBalanceTest::TearDown();
  }
  static void Fonction(const char* Code, bool Accorde) {
    Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + Code + "'", "DB_C_COMMUN");
    if (Accorde) Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + Code + "')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  // A generated guide without question for the exercise end.
  static void GuideVide() {
    Sql("DELETE FROM GENERATION", "DB_D_REVISION");
    Sql("INSERT INTO GENERATION (GEN_DATE, GEN_NIVEAU) VALUES (" + KELValSQLJet::Instance().LaDate(FinExercice()) + ", 5)",
        "DB_D_REVISION");
  }
  TFormBalance& Ouvrir() {
    F = std::make_unique<TFormBalance>();
    F->show();
    return *F;
  }
  std::vector<std::string> Comptes() const {
    std::vector<std::string> r;
    for (int i = 0; i < F->DBGridBALANCE->rowCount(); ++i) r.push_back(F->DBGridBALANCE->item(i, TFormBalance::colCompte)->text().toStdString());
    return r;
  }
  // "O" or "N" for each grid position from "Nt" (position 3) on, as the user sees them.
  std::string Visibilite() const {
    std::string r;
    const QHeaderView* h = F->DBGridBALANCE->horizontalHeader();
    for (int p = TFormBalance::colNt; p < TFormBalance::NbColonnes; ++p) r += F->DBGridBALANCE->isColumnHidden(h->logicalIndex(p)) ? 'N' : 'O';
    return r;
  }
  std::string Courant() const { return F->DBGridBALANCE->item(F->DBGridBALANCE->currentRow(), TFormBalance::colCompte)->text().toStdString(); }
  void Aller(const std::string& Compte) {
    for (int i = 0; i < F->DBGridBALANCE->rowCount(); ++i)
      if (F->DBGridBALANCE->item(i, TFormBalance::colCompte)->text().toStdString() == Compte) F->DBGridBALANCE->setCurrentCell(i, 1);
    ASSERT_EQ(Courant(), Compte);
  }
  QTreeWidgetItem* NoeudCycle(const std::string& C) const {
    for (int i = 0; i < F->TreeViewORI->topLevelItemCount(); ++i)
      if (F->TreeViewORI->topLevelItem(i)->data(0, Qt::UserRole).toString().toStdString() == C) return F->TreeViewORI->topLevelItem(i);
    return nullptr;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  std::shared_ptr<TAssistantsNotes> Assistants = std::make_shared<TAssistantsNotes>();
  std::shared_ptr<TShellNote> Shell = std::make_shared<TShellNote>();
  std::unique_ptr<TFormBalance> F;
};

TEST_P(FormBalance, ExerciceDeTravailEtSituationSelonLaDateDeRevision) {
  const struct {
    TDateTime Revision;
    const char* Suffixe;
    bool SituationRevision, Avertissement;
  } cas[] = {{EncodeDate(2024, 12, 31), "", false, false},
             {EncodeDate(2024, 6, 30), "", true, true},
             {EncodeDate(2025, 3, 31), "_NP1", true, true},
             {EncodeDate(2023, 6, 30), "", false, false}};  // before the start: put back at the end of N
  for (const auto& c : cas) {
    Revision(c.Revision);
    Reponses->Messages.clear();
    TFormBalance& f = Ouvrir();
    EXPECT_EQ(f.SuffixeChamp, c.Suffixe) << DateToStr(c.Revision);
    EXPECT_EQ(f.RadioRevision->isChecked(), c.SituationRevision) << DateToStr(c.Revision);
    EXPECT_EQ(f.RadioCloture->isChecked(), !c.SituationRevision);
    // The visa columns of N+1 in yellow.
    EXPECT_EQ(f.DBGridBALANCE->item(0, TFormBalance::colCollab)->background().color() ==
                  CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")),
              *c.Suffixe != '\0');
    // The variations and their percentages on light yellow (8454143), the even lines on the alternate colour.
    for (int col : {TFormBalance::colVarNNM1, TFormBalance::colPctNNM1, TFormBalance::colVarNM1NM2, TFormBalance::colPctNM1NM2,
                    TFormBalance::colVarNNM2, TFormBalance::colPctNNM2}) {
      EXPECT_EQ(f.DBGridBALANCE->item(0, col)->background().color(), QColor(255, 255, 128)) << col;
      EXPECT_EQ(f.DBGridBALANCE->item(1, col)->background().color(), CouleurQt(TGestionCouleur::StringToColorVR("GRIS_LIGNE_VR")));
    }
    EXPECT_NE(f.DBGridBALANCE->item(0, TFormBalance::colSoldeNM1)->background().color(), QColor(255, 255, 128));
    EXPECT_EQ(Reponses->Messages, c.Avertissement ? std::vector<std::string>{"Avertissement : les soldes sont présentés à la date de révision !"}
                                                  : std::vector<std::string>{})
        << DateToStr(c.Revision);
  }
  Revision(EncodeDate(2024, 12, 31));
}

TEST_P(FormBalance, OuvertureSansEtPuisAvecEtatSauve) {
  TFormBalance& f = Ouvrir();
  EXPECT_TRUE(f.windowTitle().startsWith("Révision - "));
  EXPECT_TRUE(f.windowTitle().endsWith(" (dossier exprimé en euros)")) << f.windowTitle().toStdString();
  EXPECT_EQ(f.CycleSelectionne(), "*");
  EXPECT_EQ(f.TreeViewORI->currentItem()->text(0).toStdString(), "Tous (57%)");
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"101000", "401000", "41", "411000", "445660", "512000"}));
  EXPECT_EQ(f.DBGridBALANCE->item(2, TFormBalance::colLibelle)->text().toStdString(), "Collectif client");
  // The default string from "Nt-" on; "Nt" always shown, "G." hidden without the document store.
  EXPECT_EQ(f.ColonnesAppliquees, "NOOOONNOONNONNNNO");
  EXPECT_EQ(Visibilite(), "O" "NNOOONNOONNONNNNO");
  EXPECT_TRUE(Reponses->Messages.empty());

  // A second opening over a saved state: its cycle, combo and class totals; an old column string of 10, with the
  // document store allowed.
  Sql("INSERT INTO AVANCEMENT (CYC_CODE, AVA_TOTALISATION) VALUES (\"B\", \"True\")");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleFenetre, "Colonnes", "OOOOOOOOOO");
  const uint8_t programmeGED = TypeProgrammeGED(false);
  DefinirTypeProgrammeGED(2);
  Fonction("TGED", true);
  TFormBalance& g = Ouvrir();
  DefinirTypeProgrammeGED(programmeGED);
  Fonction("TGED", false);
  EXPECT_EQ(g.CycleSelectionne(), "B");
  EXPECT_TRUE(g.CheckBoxTotalisation->isChecked());
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"512000", "TOTAL SOUS-CLASSE 51", "TOTAL CLASSE 5", "C001", "C002", "C003",
                                                 "TOTAL CLASSE C", "F001", "TOTAL CLASSE F"}));
  EXPECT_EQ(g.DBGridBALANCE->item(2, TFormBalance::colCyc)->text().toStdString(), "-");
  EXPECT_EQ(g.DBGridBALANCE->item(2, TFormBalance::colCompte)->text().toStdString(), "TOTAL CLASSE 5");
  EXPECT_EQ(g.DBGridBALANCE->item(6, TFormBalance::colLibelle)->text().toStdString(), "TOTAL des CLIENTS");
  // "Nt-", "Débit N" and "Crédit N" hidden; "G.", "Rv", "Collab." and "Superv." shown, then the ten saved letters.
  EXPECT_EQ(g.ColonnesAppliquees, "NOOOONNOOOOOOOOOO");
  EXPECT_EQ(Visibilite(), "O" "NOOOONNOOOOOOOOOO");

  // A saved cycle that is gone: "Tous", without a message.
  Sql("UPDATE AVANCEMENT SET CYC_CODE = \"Q\"");
  TFormBalance& h = Ouvrir();
  EXPECT_EQ(h.CycleSelectionne(), "*");
  EXPECT_TRUE(Reponses->Messages.empty());
}

TEST_P(FormBalance, VisasAuClavier) {
  Fonction("RSUP", true);
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL) VALUES (\"*\", \"PAUL\")");
  TFormBalance& f = Ouvrir();
  Aller("445660");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_R);
  EXPECT_EQ(Visas("445660"), "O|JD|");
  // Written at once and shown without a reload; on to the next line; the selected cycle devalidated.
  EXPECT_EQ(f.DBGridBALANCE->item(4, TFormBalance::colRv)->data(Qt::UserRole + 3).toInt(), mcIcone306);
  EXPECT_EQ(f.DBGridBALANCE->item(4, TFormBalance::colCollab)->text().toStdString(), "JD");
  EXPECT_EQ(Courant(), "512000");
  EXPECT_TRUE(Lignes("SELECT CYC_CODE FROM CYCLE_VAL_SURV").empty());
  EXPECT_EQ(f.TreeViewORI->topLevelItem(0)->text(0).toStdString(), "Tous (71%)");
  // Cycle C's only account revised: its node's image is that of a fully revised cycle.
  EXPECT_EQ(NoeudCycle("C")->data(0, Qt::UserRole + 2).toInt(), 34);

  // R on the last line: written again by this collaborator, then back to the previous line.
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_R);
  EXPECT_EQ(Visas("512000"), "O|JD|ANNE");
  EXPECT_EQ(Courant(), "445660");
  // Shift+R takes it off.
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_R, Qt::ShiftModifier);
  EXPECT_EQ(Visas("445660"), "N||");
  EXPECT_EQ(f.DBGridBALANCE->item(4, TFormBalance::colRv)->data(Qt::UserRole + 3).toInt(), mcAucune);
  // S supervises, shown at once in green; a validated cycle stays validated.
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL) VALUES (\"*\", \"PAUL\")");
  Aller("101000");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_S);
  EXPECT_EQ(Visas("101000"), "O|PAUL|JD");
  EXPECT_EQ(f.DBGridBALANCE->item(0, TFormBalance::colSuperv)->text().toStdString(), "JD");
  EXPECT_EQ(f.DBGridBALANCE->item(0, TFormBalance::colSuperv)->foreground().color(), QColor(0, 128, 0));
  EXPECT_EQ(f.DBGridBALANCE->item(0, TFormBalance::colRv)->data(Qt::UserRole + 3).toInt(), mcIcone379);
  EXPECT_EQ(Lignes("SELECT CYC_CODE_VAL FROM CYCLE_VAL_SURV"), std::vector<std::string>{"PAUL"});
  EXPECT_TRUE(Reponses->Messages.empty());

  // Without the supervisor right a supervised account is refused.
  Fonction("RSUP", false);
  TFormBalance& g = Ouvrir();
  Aller("512000");
  QTest::keyClick(g.DBGridBALANCE, Qt::Key_R, Qt::ShiftModifier);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous ne pouvez pas réviser ce compte car il est supervisé !"});
  EXPECT_EQ(Visas("512000"), "O|JD|ANNE");
  EXPECT_EQ(Courant(), "512000");

  // A collective line: the question, then one statement for its accounts.
  Reponses->Messages.clear();
  Reponses->Reponses = {mrYes};
  Aller("411000");
  QTest::keyClick(g.DBGridBALANCE, Qt::Key_R);
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Etes-vous sûr de vouloir réviser l'ensemble des comptes du collectif 411000 ?"});
  EXPECT_EQ(Visas("C001"), "O|JD|");
  EXPECT_EQ(Visas("C003"), "O|JD|");
}

TEST_P(FormBalance, PageGrandLivreParEntreeEtRetourParEchap) {
  TFormBalance& f = Ouvrir();
  // Enter on a collective line opens its tab, as the double click; no warning.
  Aller("411000");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Return);
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  EXPECT_EQ(f.CollectifEnCours, "411000");
  EXPECT_TRUE(Reponses->Messages.empty());
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Escape);
  ASSERT_EQ(f.CollectifEnCours, "Tous");
  // The real ledger frame on the account.
  Aller("445660");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Return);
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  EXPECT_EQ(f.FrameOutilsRevGrandLivre->LabelCPT_CODE->text().toStdString(), "445660 - TVA déductible");
  // Revised from the frame: back on the balance the mark shows.
  f.FrameOutilsRevGrandLivre->BitBtnReviser->click();
  EXPECT_EQ(Visas("445660"), "O|JD|");
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.DBGridBALANCE->item(4, TFormBalance::colRv)->data(Qt::UserRole + 3).toInt(), mcIcone306);
  // Escape in the tree does nothing; on the balance it closes.
  QTest::keyClick(f.TreeViewORI, Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible());
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
}

// The ledger page's "Rafraîchir" stays on its account when the balance, sorted on an amount, shows first an account
// whose code begins with it.
TEST_P(FormBalance, RafraichirLeGrandLivreGardeSonCompte) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL) VALUES (\"5120001\", \"Banque bis\", \"G\", \"\", FALSE)");
  Balance("5120001", "G", "B", 10, 0, "N", "", "");
  Rafraichir(Compta().TableBALANCEBrute());
  TFormBalance& f = Ouvrir();
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  f.DBGridBALANCETitleClick(TFormBalance::colDebitN);
  const std::vector<std::string> comptes = Comptes();
  ASSERT_LT(std::find(comptes.begin(), comptes.end(), "5120001"), std::find(comptes.begin(), comptes.end(), "512000"));
  Aller("512000");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Return);
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  f.FrameOutilsRevGrandLivre->MenuItemRafraichir->trigger();
  EXPECT_EQ(f.FrameOutilsRevGrandLivre->LabelCPT_CODE->text().toStdString(), "512000 - Banque");
  EXPECT_EQ(f.QueryBALANCE->FieldByName("CPT_CODE").AsString(), "512000");
}

// A balance whose review marks were never written (NULL, as the web import's rows are) reads as not reviewed: the
// window opens on its accounts without a message and an account's ledger page opens.
TEST_P(FormBalance, BalanceSansMarquesDeRevision) {
  Sql("DELETE FROM BALANCE WHERE CPT_CATEG <> 'G'");
  Sql("UPDATE BALANCE SET BAL_REV = NULL, BAL_REV_NP1 = NULL, COL_CODE_SUP = NULL, COL_CODE_SUP_NP1 = NULL");
  Rafraichir(Compta().TableBALANCEBrute());
  TFormBalance& f = Ouvrir();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"101000", "445660", "512000"}));
  Aller("445660");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Return);
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
}

// The ledger page set up as the window stands: its lettering and revision-date choices kept from one visit to the
// next and saved at closing, the window's "Avancé" and exercise of notes carried over (and the exercise back),
// the window's result following the ledger's refresh.
TEST_P(FormBalance, PageGrandLivreSelonLaFenetreEtSesChoixGardes) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"706000\", \"Ventes\", \"G\", FALSE)");
  Balance("706000", "G", "C", 0, 500, "N", "", "");
  Rafraichir(Compta().TableBALANCEBrute());
  Compta().ResultatAJour = false;
  Sql("INSERT INTO AVANCEMENT (AVA_DATE_BAL, AVA_LETTRAGE, AVA_ARRETER_DATE_REV) VALUES (1, TRUE, FALSE)");
  TFormBalance& f = Ouvrir();
  TFrameOutilsRevGrandLivre& o = *f.FrameOutilsRevGrandLivre;
  f.CheckBoxAvance->setChecked(true);
  f.ComboBoxExerciceNote->setCurrentIndex(1);
  f.ComboBoxExerciceNoteChange();
  Aller("445660");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Return);
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  EXPECT_TRUE(o.Lettrage());
  EXPECT_FALSE(o.ArreterDateRev());
  EXPECT_TRUE(o.CocherAvance());
  EXPECT_EQ(o.ComboBoxExNote->currentIndex(), 1);
  o.ComboBoxLettrage->setCurrentIndex(1);
  o.CheckBoxArreterDateRev->setChecked(true);
  o.ComboBoxExNote->setCurrentIndex(0);
  // The ledger's refresh (after a counterpart, a pasted entry...) brings the window's result up to date.
  Sql("UPDATE BALANCE SET BAL_CRE_N = 800 WHERE CPT_CODE = '706000'");
  Compta().ResultatAJour = false;
  o.RafraichirAffichage(false);
  EXPECT_EQ(f.LabelMontantResultat->text().toStdString(), ResultatAffiche(Currency::DepuisEntier(-800)).Montant);
  QTest::keyClick(&f, Qt::Key_Escape);
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  EXPECT_EQ(f.ComboBoxExerciceNote->currentIndex(), 0);
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Return);
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  EXPECT_FALSE(o.Lettrage());
  EXPECT_TRUE(o.ArreterDateRev());
  // A filter that empties the balance brings the balance page back.
  f.ComboBoxCptRevises->setCurrentIndex(1);
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  f.ComboBoxCptSoldes->setCurrentIndex(2);
  EXPECT_EQ(Comptes(), std::vector<std::string>{});
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  f.ComboBoxCptSoldes->setCurrentIndex(0);
  f.ComboBoxCptRevises->setCurrentIndex(0);
  Aller("445660");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Return);
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  // The ledger page chosen on a collective line: the collective's tab, the ledger of its first account.
  QTest::keyClick(&f, Qt::Key_Escape);
  Aller("411000");
  f.PageControlRevision->setCurrentWidget(f.TabSheetGrandLivre);
  EXPECT_EQ(f.CollectifEnCours, "411000");
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  EXPECT_EQ(o.LabelCPT_CODE->text().toStdString(), "C001 - Client Un");
  // A balance found out of step at the dossier's opening is checked again as the window closes.
  Compta().DesequilibreBalanceOuverture = true;
  f.reject();
  EXPECT_TRUE(KELControleBalanceGL::ControleEnCours());
  KELControleBalanceGL::AttendreControle();
  Compta().DesequilibreBalanceOuverture = false;
  EXPECT_EQ(Lignes("SELECT AVA_LETTRAGE, AVA_ARRETER_DATE_REV FROM AVANCEMENT"), std::vector<std::string>{"False|True"});
}

// Space and Enter act as the double click on the cursor's column, and a double click runs once: an account's
// "Nt" opens its notes and leaves the balance page; Ctrl+Alt+S with nothing to delete goes on to the entry input;
// Shift+F5 and Shift+F6 reach the tree's first and last nodes.
TEST_P(FormBalance, ToucheDeLaGrilleCommeLeDoubleClic) {
  Rafraichir(DataModuleBDDCompta().TableCOMPTE());
  Fonction("CSAI", true);
  TFormBalance& f = Ouvrir();
  f.DBGridBALANCE->setColumnHidden(TFormBalance::colNt, false);
  Aller("445660");
  const int ligne = f.DBGridBALANCE->currentRow();
  f.DBGridBALANCE->setCurrentCell(ligne, TFormBalance::colNt);
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Space);
  EXPECT_TRUE(NoteCompteOuverte("445660"));
  FermerNotesCompteMultiFenetrage();
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  const QModelIndex index = f.DBGridBALANCE->model()->index(ligne, TFormBalance::colNt);
  f.DBGridBALANCE->scrollTo(index);
  const QRect cellule = f.DBGridBALANCE->visualRect(index);
  ASSERT_TRUE(f.DBGridBALANCE->viewport()->rect().contains(cellule.center()));
  QTest::mouseClick(f.DBGridBALANCE->viewport(), Qt::LeftButton, Qt::NoModifier, cellule.center());
  QTest::mouseDClick(f.DBGridBALANCE->viewport(), Qt::LeftButton, Qt::NoModifier, cellule.center());
  EXPECT_TRUE(NoteCompteOuverte("445660"));
  FermerNotesCompteMultiFenetrage();
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  EXPECT_TRUE(Reponses->Messages.empty());
  f.DBGridBALANCE->setCurrentCell(ligne, TFormBalance::colLibelle);
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Space);
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  QTest::keyClick(&f, Qt::Key_Escape);
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);

  ASSERT_FALSE(f.CheckBoxAvance->isChecked());
  auto saisies = std::make_shared<TExecuteurNoms>();
  KELModal::DefinirExecuteur(saisies);
  QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
  InstallerExecuteurModalQt();
  EXPECT_EQ(saisies->Formes, std::vector<std::string>{"FormSaisieEcrGrille"});

  // Two documents under the first and the last cycles: the tree's ends lie below its roots.
  const std::string premier = f.TreeViewORI->topLevelItem(1)->data(0, Qt::UserRole).toString().toStdString();
  const std::string ultime =
      f.TreeViewORI->topLevelItem(f.TreeViewORI->topLevelItemCount() - 1)->data(0, Qt::UserRole).toString().toStdString();
  for (const std::string& c : {premier, premier, ultime, ultime})
    Sql("INSERT INTO DOCUMENT_CYCLE (CYC_CODE, DAA_ID, DOC_NOM, DOC_CHEMIN) VALUES (\"" + c + "\", -1, \"Doc\", \"/nulle/part.pdf\")");
  TFormBalance& g = Ouvrir();
  QTreeWidgetItem* cycle = NoeudCycle(premier);
  ASSERT_GE(cycle->childCount(), 2);
  QTreeWidgetItem* dernier = g.TreeViewORI->topLevelItem(g.TreeViewORI->topLevelItemCount() - 1);
  ASSERT_GE(dernier->childCount(), 2);
  dernier = dernier->child(dernier->childCount() - 1);
  g.TreeViewORI->setCurrentItem(cycle->child(1));
  QTest::keyClick(&g, Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(g.TreeViewORI->currentItem(), g.TreeViewORI->topLevelItem(0));
  QTest::keyClick(&g, Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(g.TreeViewORI->currentItem(), dernier);
  QTest::keyClick(&g, Qt::Key_F5, Qt::ShiftModifier);
  QTest::keyClick(&g, Qt::Key_F6);
  EXPECT_EQ(g.TreeViewORI->currentItem(), cycle);
}

TEST_P(FormBalance, CommandesDesCyclesEtMotsDeCommande) {
  TFormBalance& f = Ouvrir();
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"512000", "C001", "C002", "C003", "F001"}));
  // No: nothing written.
  Reponses->Reponses = {mrNo};
  f.CommandeCycle(ccValider);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Etes-vous sûr de vouloir valider l'ensemble du cycle B ?"});
  EXPECT_TRUE(Lignes("SELECT CYC_CODE FROM CYCLE_VAL_SURV").empty());
  Reponses->Reponses = {mrYes};
  f.CommandeCycle(ccValider);
  EXPECT_EQ(Lignes("SELECT CYC_CODE, CYC_CODE_VAL FROM CYCLE_VAL_SURV"), std::vector<std::string>{"B|JD"});
  EXPECT_TRUE(f.LabelInfoCycleValide->isVisibleTo(&f));
  EXPECT_TRUE(f.LabelInfoCycleValide->text().startsWith("Cycle validé JD "));
  // Revising B is refused without the supervisor right (B holds supervised accounts).
  Reponses->Messages.clear();
  Reponses->Reponses = {mrYes};
  f.CommandeCycle(ccReviser);
  EXPECT_EQ(Reponses->Messages.back(), "Vous ne pouvez pas réviser car un des comptes concernés est supervisé !");

  // The tree's menu: the cycle's captions; the third-party entries only for all cycles, "C" and "E".
  const auto entrees = [&] {
    emit f.TreeViewORI->customContextMenuRequested(QPoint(2, 2));
    std::vector<std::string> r;
    for (QAction* a : f.PopupMenuORI->actions())
      if (a->menu() != nullptr)
        for (QAction* e : a->menu()->actions()) r.push_back(e->text().toStdString());
    f.PopupMenuORI->hide();
    return r;
  };
  std::vector<std::string> menu = entrees();
  const auto contient = [&](const std::string& T) { return std::find(menu.begin(), menu.end(), T) != menu.end(); };
  EXPECT_TRUE(contient("Réviser tous les comptes du cycle B"));
  EXPECT_TRUE(contient("Réviser les comptes non mouvementés du 01/01/2024 au 31/12/2024 du cycle B"));
  EXPECT_TRUE(contient("Valider l'ensemble du cycle B"));
  EXPECT_FALSE(contient("Réviser tous les comptes tiers soldés au 31/12/2024 du cycle B"));
  EXPECT_FALSE(contient("Superviser tous les comptes du cycle B"));  // without the supervisor right
  f.TreeViewORI->setCurrentItem(NoeudCycle("*"));
  menu = entrees();
  EXPECT_TRUE(contient("Réviser tous les comptes tiers soldés au 31/12/2024"));
  EXPECT_TRUE(contient("Dévalider l'ensemble des cycles"));

  f.LancerModule("CONTROLETVA");
  f.LancerModule("TGAP");
  f.LancerModule("INCONNU");
  EXPECT_EQ(Assistants->Codes, (std::vector<TCodeORI>{coTVA, coTGAP}));
  // The guide page, whose entry proposes the generation of a guide missing: No brings the balance back.
  Reponses->Messages.clear();
  Reponses->Reponses = {mrNo};
  f.LancerModule("GUIDEREVISION");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Voulez-vous générer le guide de révision ?"});
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  f.AfficherOngletBalance();
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
}

// A double click on an assistant opens it on the selected cycle, the account line shown (none on a total) and
// the reviewed accounts' filter; the doubtful receivables' accounts are read again after their assistant. The
// business tax of a group member keeps the notes panel shut while it runs; when it left the balance closed the
// window asks to be reopened and closes, otherwise the panel comes back.
TEST_P(FormBalance, DoubleClicSurUnAssistant) {
  Fonction("RCDO", true);
  Fonction("RTXP", true);
  DefinirCyclesORI(coCreancesDouteuses, "B");
  DefinirCyclesORI(coCET, "B");
  std::vector<TLancementORI> lancements;
  std::vector<bool> avanceCoche;
  bool fermerBalance = false;
  EnregistrerOuvreurORI(coCreancesDouteuses, [&](const TLancementORI& L) {
    lancements.push_back(L);
    Sql("DELETE FROM TIERS");
    Sql("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (7, \"C001\", \"Client Un\")");
    Sql("DELETE FROM CREANCE", "DB_D_REVISION");
    Sql("INSERT INTO CREANCE (TIER_CODE, CRE_TYPE, CRE_TYPE_NM1) VALUES (7, 0, 0)", "DB_D_REVISION");
  });
  EnregistrerOuvreurORI(coCET, [&](const TLancementORI& L) {
    lancements.push_back(L);
    avanceCoche.push_back(F->CheckBoxAvance->isChecked());
    // What the group's other dossiers being opened do to the balance.
    if (fermerBalance) F->QueryBALANCE->Close();
  });
  struct TRetour {
    ~TRetour() {
      EnregistrerOuvreurORI(coCreancesDouteuses, {});
      EnregistrerOuvreurORI(coCET, {});
      ReinitialiserTableORI();
      Fonction("RCDO", false);
      Fonction("RTXP", false);
      Sql("DELETE FROM TIERS");
      Sql("DELETE FROM CREANCE", "DB_D_REVISION");
      DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
    }
  } retour;
  TFormBalance& f = Ouvrir();
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  const auto assistant = [&](TCodeORI Code) {
    QTreeWidgetItem* b = NoeudCycle("B");
    for (int i = 0; b != nullptr && i < b->childCount(); ++i)
      if (b->child(i)->data(0, Qt::UserRole + 1).toInt() == Code) return b->child(i);
    return static_cast<QTreeWidgetItem*>(nullptr);
  };
  const auto doubleClic = [&](TCodeORI Code) {
    QTreeWidgetItem* n = assistant(Code);
    ASSERT_NE(n, nullptr) << Code;
    f.TreeViewORI->scrollToItem(n);
    const QPoint p = f.TreeViewORI->visualItemRect(n).center();
    QTest::mouseClick(f.TreeViewORI->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(f.TreeViewORI->viewport(), Qt::LeftButton, {}, p);
  };
  EXPECT_FALSE(f.LstCptCreance->CompteDeCreance("C001"));
  Aller("C001");
  f.ComboBoxCptRevises->setCurrentIndex(1);
  doubleClic(coCreancesDouteuses);
  ASSERT_EQ(lancements.size(), 1u);
  EXPECT_EQ(lancements[0].Code, coCreancesDouteuses);
  EXPECT_EQ(lancements[0].Cycle, 'B');
  EXPECT_EQ(lancements[0].CptCode, "C001");
  EXPECT_TRUE(lancements[0].EviterCompteRevise);
  EXPECT_TRUE(f.LstCptCreance->CompteDeCreance("C001"));
  EXPECT_EQ(Courant(), "C001");
  // On a total line: no account.
  f.ComboBoxCptRevises->setCurrentIndex(0);
  f.CheckBoxTotalisation->setChecked(true);
  Aller("TOTAL CLASSE 5");
  doubleClic(coCreancesDouteuses);
  ASSERT_EQ(lancements.size(), 2u);
  EXPECT_EQ(lancements[1].CptCode, "");
  EXPECT_FALSE(lancements[1].EviterCompteRevise);

  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'F';
  f.CheckBoxTotalisation->setChecked(false);
  f.CheckBoxAvance->click();
  ASSERT_TRUE(f.CheckBoxAvance->isChecked());
  doubleClic(coCET);
  EXPECT_EQ(avanceCoche, std::vector<bool>{false});
  EXPECT_TRUE(f.CheckBoxAvance->isChecked());
  EXPECT_FALSE(f.PanelAvance->isHidden());
  EXPECT_FALSE(f.RouvrirDossier());
  EXPECT_TRUE(f.isVisible());
  fermerBalance = true;
  doubleClic(coCET);
  EXPECT_TRUE(f.RouvrirDossier());
  EXPECT_FALSE(f.isVisible());
}

// The earlier year of an account from the archives, and the class 4 total carrying the customers and suppliers.
TEST_P(FormBalance, AnneeAnterieureEtTotalDeLaClasse4) {
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
  Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
  Sql("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (12, 2023, \"445660\", 10, 0)");
  Rafraichir(Compta().TableARCHIVAGE());
  Compta().MAJParametres();
  TFormBalance& f = Ouvrir();
  const auto cellule = [&](const std::string& Ligne, int Colonne) {
    for (int i = 0; i < f.DBGridBALANCE->rowCount(); ++i)
      if (f.DBGridBALANCE->item(i, TFormBalance::colCompte)->text().toStdString() == Ligne)
        return f.DBGridBALANCE->item(i, Colonne)->text().toStdString();
    return std::string("?");
  };
  EXPECT_EQ(cellule("445660", TFormBalance::colSoldeNM1), TexteMontantBalance(Currency::DepuisEntier(10), false));
  EXPECT_EQ(cellule("445660", TFormBalance::colVarNNM1), TexteMontantBalance(Currency::DepuisEntier(10), false));
  EXPECT_EQ(cellule("445660", TFormBalance::colPctNNM1), TexteMontantBalance(Currency::DepuisEntier(100), false));
  // No earlier year: blank, not an error.
  EXPECT_EQ(cellule("512000", TFormBalance::colPctNNM1), "");

  f.CheckBoxTotalisation->setChecked(true);
  EXPECT_EQ(cellule("TOTAL SOUS-CLASSE 44", TFormBalance::colSoldeN), TexteMontantBalance(Currency::DepuisEntier(20), true));
  EXPECT_EQ(cellule("TOTAL CLASSE 4", TFormBalance::colSoldeN), TexteMontantBalance(Currency::DepuisEntier(470), true));
  EXPECT_EQ(cellule("TOTAL CLASSE C", TFormBalance::colSoldeN), TexteMontantBalance(Currency::DepuisEntier(750), true));
  // A total at zero shows it, an account leaves it blank.
  EXPECT_EQ(cellule("TOTAL CLASSE 1", TFormBalance::colDebitN), TexteMontantBalance(Currency(), true));
  EXPECT_EQ(cellule("101000", TFormBalance::colDebitN), "");
  // Without suppliers the class 4 total takes the customers only.
  Sql("DELETE FROM BALANCE WHERE CPT_CODE = \"F001\"");
  f.ChangementFiltre(true);
  EXPECT_EQ(cellule("TOTAL CLASSE F", TFormBalance::colSoldeN), "?");
  EXPECT_EQ(cellule("TOTAL CLASSE 4", TFormBalance::colSoldeN), TexteMontantBalance(Currency::DepuisEntier(770), true));
}

// A collective's earlier years are the sums of its accounts', read once per load of the balance: a repaint keeps
// them (an account moved out of the collective meanwhile changes nothing), the refresh reads them again.
TEST_P(FormBalance, AnneeAnterieureDUnCollectifLueUneFoisParChargement) {
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
  Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
  Sql("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (12, 2023, \"C001\", 500, 0)");
  Rafraichir(Compta().TableARCHIVAGE());
  Compta().MAJParametres();
  TFormBalance& f = Ouvrir();
  const auto soldeNM1 = [&] {
    for (int i = 0; i < f.DBGridBALANCE->rowCount(); ++i)
      if (f.DBGridBALANCE->item(i, TFormBalance::colCompte)->text().toStdString() == "411000")
        return f.DBGridBALANCE->item(i, TFormBalance::colSoldeNM1)->text().toStdString();
    return std::string("?");
  };
  const std::string cinqCents = TexteMontantBalance(Currency::DepuisEntier(500), false);
  ASSERT_EQ(soldeNM1(), cinqCents);
  Sql("UPDATE COMPTE SET CPT_CPT_COL = \"\" WHERE CPT_CODE = \"C001\"");
  Rafraichir(Compta().TableCOMPTE());
  // "Eviter comptes non mouv..." filters the loaded lines again and repaints them.
  f.CheckBoxCompteNonMouv->setChecked(true);
  f.CheckBoxCompteNonMouv->setChecked(false);
  EXPECT_EQ(soldeNM1(), cinqCents);
  f.MenuItemRafraichir->trigger();
  EXPECT_NE(soldeNM1(), cinqCents);
  EXPECT_NE(soldeNM1(), "?");
}

// A store document of a cycle in the tree: opened in the store by the double click; its popup offers the store's
// entries and not the file's; deleting it from the store takes its link; a cycle node makes a document from a
// model and offers the cycle's note.
TEST_P(FormBalance, DocumentDuMagasinDansLesCycles) {
  std::vector<int32_t> ouverts, supprimes;
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  ged.OuvrirDocument = [&ouverts](int32_t Id) { ouverts.push_back(Id); };
  ged.SupprimerDocument = [&supprimes](int32_t Id) {
    supprimes.push_back(Id);
    return true;
  };
  ged.CreerDocumentModele = [](int32_t& Id, std::string& Nom, TExerciceGED, std::string&, TValModele) {
    Id = 77;
    Nom = "Lettre.docx";
    return true;
  };
  DefinirServicesDocumentsGED(ged);
  struct TRetrait {
    ~TRetrait() { DefinirServicesDocumentsGED({}); }
  } retrait;
  Fonction("REDA", true);
  const int32_t code = EnregistrerDocumentCycle("B", "Note.pdf", "", false, 0, 55);
  TFormBalance& f = Ouvrir();
  const auto entree = [&](const char* Nom) { return f.PopupMenuORI->findChild<QAction*>(Nom); };
  QTreeWidgetItem* doc = f.NoeudDocumentCycle(code);
  ASSERT_NE(doc, nullptr);
  f.OuvrirNoeud(doc);
  EXPECT_EQ(ouverts, std::vector<int32_t>{55});
  f.TreeViewORI->setCurrentItem(doc);
  f.PreparerMenuORI();
  ASSERT_NE(entree("MenuItemSupprimerLienDocCycle"), nullptr);
  EXPECT_EQ(entree("MenuItemSupprimerLienDocCycle")->text().toStdString(), "Supprimer le lien avec ce document KEL GED.");
  EXPECT_TRUE(entree("MenuItemSupprimerLienDocCycle")->isEnabled());
  ASSERT_NE(entree("MenuItemSupprimerDocCycleGed"), nullptr);
  EXPECT_TRUE(entree("MenuItemSupprimerDocCycleGed")->isEnabled());
  EXPECT_FALSE(entree("MenuItemRenommerDocCycleExt")->isEnabled());
  EXPECT_EQ(entree("MenuItemAjouterAuDA_ORI")->text().toStdString(), "Inclure au dossier annuel");
  EXPECT_TRUE(entree("MenuItemAjouterAuDA_ORI")->isEnabled());
  EXPECT_FALSE(entree("MenuItemAjouterDocCycleExt")->isEnabled());

  // A cycle node: its note offered, a document made from a model under it.
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  f.PreparerMenuORI();
  ASSERT_NE(entree("MenuItemNoteCycleORI"), nullptr);
  EXPECT_TRUE(entree("MenuItemNoteCycleORI")->isEnabled());
  EXPECT_FALSE(entree("MenuItemSupprimerDocCycleGed")->isEnabled());
  ASSERT_NE(entree("MenuItemAjouterDocCycleModeleGed"), nullptr);
  entree("MenuItemAjouterDocCycleModeleGed")->trigger();
  EXPECT_EQ(Lignes("SELECT CYC_CODE, DAA_ID, DOC_CHEMIN FROM DOCUMENT_CYCLE WHERE DAA_ID = 77"), std::vector<std::string>{"B|77|Lettre.docx"});

  // Deleted from the store: the document, its node and its link go.
  Reponses->Reponses = {mrYes};
  f.MenuItemSupprimerDocCycleGedClick(code);
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir supprimer ce document de la GED ?");
  EXPECT_EQ(supprimes, std::vector<int32_t>{55});
  EXPECT_EQ(f.NoeudDocumentCycle(code), nullptr);
  EXPECT_TRUE(Lignes(Format("SELECT DOC_CODE FROM DOCUMENT_CYCLE WHERE DOC_CODE = %d", code)).empty());
  Sql("DELETE FROM DOCUMENT_CYCLE");
  Fonction("REDA", false);
}

TEST_P(FormBalance, DocumentDeCycle) {
  const std::string present = RepDossierCompta() + "/Programme.xlsx";
  std::ofstream(present) << "x";
  Sql("INSERT INTO DOCUMENT_CYCLE (CYC_CODE, DAA_ID, DOC_NOM, DOC_CHEMIN) VALUES (\"B\", -1, \"Absent\", \"/nulle/part.pdf\")");
  Sql("INSERT INTO DOCUMENT_CYCLE (CYC_CODE, DAA_ID, DOC_NOM, DOC_CHEMIN) VALUES (\"B\", -1, \"Programme\", \"Programme.xlsx\")");
  TFormBalance& f = Ouvrir();
  QTreeWidgetItem* b = NoeudCycle("B");
  ASSERT_NE(b, nullptr);
  std::vector<QTreeWidgetItem*> docs;
  for (int i = 0; i < b->childCount(); ++i)
    if (b->child(i)->data(0, Qt::UserRole + 1).toInt() == -2) docs.push_back(b->child(i));
  ASSERT_EQ(docs.size(), 2u);
  f.OuvrirNoeud(docs[0]);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le fichier est introuvable !"});
  EXPECT_TRUE(Shell->Documents.empty());
  // A workbook without a spreadsheet application: opened as any file.
  f.OuvrirNoeud(docs[1]);
  EXPECT_EQ(Shell->Documents, std::vector<std::string>{present});
  std::filesystem::remove(present);
}

// A document of a cycle the tree does not know goes under "Tous", said so, with the missing-file image; with the
// cycles without movement hidden it gets no node.
TEST_P(FormBalance, DocumentDUnCycleInconnuSousTous) {
  Sql("INSERT INTO DOCUMENT_CYCLE (CYC_CODE, DAA_ID, DOC_NOM, DOC_CHEMIN) VALUES (\"Q\", -1, \"Perdu\", \"Perdu.pdf\")");
  TFormBalance& f = Ouvrir();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le document \"Perdu.pdf\" associé à ce cycle a été rattaché au cycle \"Tous\"."});
  QTreeWidgetItem* tous = NoeudCycle("*");
  ASSERT_NE(tous, nullptr);
  ASSERT_EQ(tous->childCount(), 1);
  EXPECT_EQ(tous->child(0)->text(0).toStdString(), "Perdu.pdf");
  EXPECT_EQ(tous->child(0)->data(0, Qt::UserRole + 1).toInt(), -2);
  EXPECT_EQ(tous->child(0)->data(0, Qt::UserRole + 2).toInt(), 32);
  Reponses->Messages.clear();
  f.CheckBoxMasquerCycleNonMvt->setChecked(true);
  EXPECT_EQ(NoeudCycle("*")->childCount(), 0);
  EXPECT_TRUE(Reponses->Messages.empty());
}

TEST_P(FormBalance, EtapeEnEchecArreteLOuverture) {
  Sql("DROP TABLE AVANCEMENT");
  TFormBalance& f = Ouvrir();
  EXPECT_FALSE(f.Chargement);
  EXPECT_EQ(f.DBGridBALANCE->rowCount(), 0);
  EXPECT_EQ(Reponses->Messages.size(), 1u);
}

TEST_P(FormBalance, PanneauSituationEtBarresDeProgression) {
  TFormBalance& f = Ouvrir();
  // No N-1 exercise: never the compare box.
  EXPECT_TRUE(f.CheckBoxComparerFinExAnt->isHidden());
  f.RadioRevision->setChecked(true);
  EXPECT_TRUE(f.CheckBoxComparerFinExAnt->isHidden());
  // A zero result is a profit in blue.
  EXPECT_EQ(f.LabelResultat->text().toStdString(), "Bénéfice");
  EXPECT_EQ(f.LabelMontantResultat->text().toStdString(), "0,00");
  EXPECT_TRUE(f.LabelMontantResultat->styleSheet().contains("0, 0, 255"));
  EXPECT_EQ(f.LabelRevisionAu->text().toStdString(), "Révision au 31/12/2024");
  // All cycles: 4 of 7 revised, 2 supervised.
  EXPECT_EQ(f.ProgressBarRevises->format().toStdString(), "4 comptes révisés sur 7");
  EXPECT_EQ(f.ProgressBarRevises->maximum(), 7);
  EXPECT_EQ(f.LabelPctRevises->text().toStdString(), "(57%)");
  EXPECT_EQ(f.ProgressBarSupervises->format().toStdString(), "2 comptes supervisés sur 7");
  // Cycle A: none supervised there, but some in the dossier.
  f.TreeViewORI->setCurrentItem(NoeudCycle("A"));
  EXPECT_EQ(f.ProgressBarRevises->format().toStdString(), "1 compte révisé sur 1");
  EXPECT_EQ(f.LabelPctRevises->text().toStdString(), "(100%)");
  EXPECT_FALSE(f.ProgressBarSupervises->isHidden());
  EXPECT_EQ(f.LabelPctSupervises->text().toStdString(), "(0%)");
  // Nothing supervised in the dossier: no supervised bar.
  Sql("UPDATE BALANCE SET COL_CODE_SUP = \"\"");
  f.MenuItemRafraichirClick();
  EXPECT_TRUE(f.ProgressBarSupervises->isHidden());
  EXPECT_TRUE(f.LabelPctSupervises->isHidden());

  // With an N-1 exercise and a revision date inside N the box shows at the revision date; a revision date at
  // the exercise end hides it and unticks it.
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
  Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
  Revision(EncodeDate(2024, 6, 30));
  TFormBalance& g = Ouvrir();
  EXPECT_TRUE(g.RadioRevision->isChecked());
  EXPECT_FALSE(g.CheckBoxComparerFinExAnt->isHidden());
  g.CheckBoxComparerFinExAnt->setChecked(true);
  EXPECT_TRUE(g.FrameOutilsRevGrandLivre->ComparerFinExAnt);
  Revision(EncodeDate(2024, 12, 31));
  g.RadioCloture->setChecked(true);
  g.RadioRevision->setChecked(true);
  EXPECT_TRUE(g.CheckBoxComparerFinExAnt->isHidden());
  EXPECT_FALSE(g.CheckBoxComparerFinExAnt->isChecked());
  EXPECT_FALSE(g.FrameOutilsRevGrandLivre->ComparerFinExAnt);
}

// With the cycles without moved account hidden, a cycle that gains one in an entry input comes back at once, the
// selected cycle kept; the situation's change takes it away again once its movement is gone.
TEST_P(FormBalance, CycleMouvementeReaffiche) {
  Fonction("CSAI", true);
  TFormBalance& f = Ouvrir();
  f.CheckBoxMasquerCycleNonMvt->setChecked(true);
  ASSERT_EQ(NoeudCycle("Z"), nullptr);
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  struct TSaisie : IExecuteurModal {
    int Executer(IFormeModale& Forme) override {
      Formes.push_back(Forme.NomForme());
      Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"606000\", \"Fournitures\", \"G\", FALSE)");
      Balance("606000", "G", "Z", 40, 0, "N", "", "");
      Rafraichir(Compta().TableBALANCEBrute());
      return mrOk;
    }
    std::vector<std::string> Formes;
  };
  auto saisie = std::make_shared<TSaisie>();
  KELModal::DefinirExecuteur(saisie);
  f.MenuItemSaisieEcritures->trigger();
  InstallerExecuteurModalQt();
  ASSERT_EQ(saisie->Formes, std::vector<std::string>{"FormSaisieEcrGrille"});
  ASSERT_NE(NoeudCycle("Z"), nullptr);
  EXPECT_EQ(f.CycleSelectionne(), "B");
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"512000", "C001", "C002", "C003", "F001"}));

  Sql("UPDATE BALANCE SET BAL_DEB_N = 0, BAL_DEB_N_REV = 0 WHERE CPT_CODE = \"606000\"");
  Rafraichir(Compta().TableBALANCEBrute());
  f.RadioRevision->setChecked(true);
  EXPECT_EQ(NoeudCycle("Z"), nullptr);
  EXPECT_EQ(f.CycleSelectionne(), "B");
}

// The module header shows only docked in the main window, "(Révision au ...)" with it, and "&Fermer" only out
// of it; the situation panel shows the revision date either way.
TEST_P(FormBalance, EnteteDuModuleSelonLAncrage) {
  Revision(EncodeDate(2024, 6, 30));
  for (const bool ancree : {false, true}) {
    F = std::make_unique<TFormBalance>();
    F->SetFenetreAncree(ancree);
    F->show();
    EXPECT_EQ(F->KELMenuModuleBalance->isVisibleTo(F.get()), ancree);
    EXPECT_EQ(F->BitBtnFermer->isVisibleTo(F.get()), !ancree);
    EXPECT_EQ(F->LabelRevisionAu->text().toStdString(), "Révision au 30/06/2024");
    EXPECT_EQ(F->LabelDateRevision->text().toStdString(), "(Révision au 30/06/2024)");
    EXPECT_EQ(F->LabelPAR_REV_DATE->text().toStdString(), "30/06/2024");
    EXPECT_TRUE(F->LabelPAR_REV_DATE->isVisibleTo(F.get()));
  }
  // The dashboard's picture, for a dossier with active accounts: the dashboard shown, then brought forward.
  EXPECT_FALSE(F->VirtualImageTableauDeBord->isVisibleTo(F.get()));
  Sql("UPDATE COMPTE SET CPT_ACT = \"O\" WHERE CPT_CODE = \"512000\"");
  int tableaux = 0;
  EnregistrerClasseFenetre("TFormTableauDeBordRevision", [&tableaux] {
    ++tableaux;
    auto* w = new QWidget;
    w->setObjectName("TableauDeBord");
    return w;
  });
  struct TRetrait {
    ~TRetrait() { EnregistrerClasseFenetre("TFormTableauDeBordRevision", {}); }
  } retrait;
  F = std::make_unique<TFormBalance>();
  F->SetFenetreAncree(true);
  F->show();
  ASSERT_TRUE(F->VirtualImageTableauDeBord->isVisibleTo(F.get()));
  EXPECT_EQ(F->VirtualImageTableauDeBord->toolTip().toStdString(), "Afficher le tableau de bord de révision");
  F->VirtualImageTableauDeBord->click();
  QWidget* tableau = FenetreExistante("TFormTableauDeBordRevision");
  ASSERT_NE(tableau, nullptr);
  EXPECT_TRUE(tableau->isVisible());
  F->VirtualImageTableauDeBord->click();
  EXPECT_EQ(tableaux, 1);
  tableau->hide();
  Sql("UPDATE COMPTE SET CPT_ACT = \"N\"");
}

TEST_P(FormBalance, BoutonsDeControleEtEditionDesNotesClient) {
  struct TAppel {
    bool Affichage, Initialiser;
    TDateTime Date;
  };
  std::vector<TAppel> appels;
  const TServicesLancementsPlaquette avant = LancementsPlaquette();
  TServicesLancementsPlaquette s = avant;
  s.LancementControle = [&appels](bool A, bool I, TDateTime D) { appels.push_back({A, I, D}); };
  DefinirLancementsPlaquette(s);
  struct TRetour {
    TServicesLancementsPlaquette S;
    ~TRetour() { DefinirLancementsPlaquette(S); }
  } retour{avant};
  auto executeur = std::make_shared<TExecuteurNoms>();
  KELModal::DefinirExecuteur(executeur);

  Revision(EncodeDate(2024, 6, 30));
  // The coherence control is offered with its right.
  EXPECT_TRUE(Ouvrir().XPBitBtnControleCoherence->isHidden());
  Fonction("RCTH", true);
  TFormBalance& f = Ouvrir();
  EXPECT_FALSE(f.XPBitBtnControleCoherence->isHidden());
  ASSERT_TRUE(f.RadioRevision->isChecked());
  // The stop date follows the situation; with none, no control runs; the button comes back every time.
  QTest::mouseClick(f.XPBitBtnControleCoherence, Qt::LeftButton);
  f.RadioCloture->setChecked(true);
  QTest::mouseClick(f.XPBitBtnControleCoherence, Qt::LeftButton);
  f.RadioCloture->setAutoExclusive(false);
  f.RadioCloture->setChecked(false);
  ASSERT_FALSE(f.RadioRevision->isChecked());
  QTest::mouseClick(f.XPBitBtnControleCoherence, Qt::LeftButton);
  ASSERT_EQ(appels.size(), 2u);
  EXPECT_EQ(appels[0].Date, EncodeDate(2024, 6, 30));
  EXPECT_EQ(appels[1].Date, EncodeDate(2024, 12, 31));
  EXPECT_TRUE(appels[0].Affichage);
  EXPECT_FALSE(appels[0].Initialiser);
  EXPECT_TRUE(f.XPBitBtnControleCoherence->isEnabled());
  f.RadioCloture->setAutoExclusive(true);
  f.RadioCloture->setChecked(true);

  // The real control window behind the service the start-up fills.
  InstallerLancementControleBalance();
  Reponses->Messages.clear();
  QTest::mouseClick(f.XPBitBtnControleCoherence, Qt::LeftButton);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormControleBalance"}) << ::testing::PrintToString(Reponses->Messages);

  // The inventory-work control, then the balance still there.
  Parametre("PAR_REV_JNL", Variant(std::string("OD")));
  Compta().MAJParametres();
  executeur->Formes.clear();
  const std::vector<std::string> comptes = Comptes();
  QTest::mouseClick(f.XPBitBtnCtrlInventaire, Qt::LeftButton);
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormControleTravauxInventaire"});
  EXPECT_EQ(Comptes(), comptes);
  // Revision parameters not valid: the window does not open.
  executeur->Formes.clear();
  Parametre("PAR_REV_JNL", Variant(std::string()));
  Compta().MAJParametres();
  QTest::mouseClick(f.XPBitBtnCtrlInventaire, Qt::LeftButton);
  EXPECT_TRUE(executeur->Formes.empty());
  Revision(EncodeDate(2024, 6, 30));

  // "Edition des notes client...": outside client-access mode hidden even with "CENT"; opens the print chooser.
  Fonction("CENT", true);
  f.PopupMenuBalancePopup();
  EXPECT_FALSE(f.MenuItemEditionNoteClientFinal->isVisible());
  executeur->Formes.clear();
  f.MenuItemEditionNoteClientFinal->trigger();
  EXPECT_EQ(executeur->Formes, std::vector<std::string>{"FormChoixNoteCltFinal"});
}

// "Initialisation...": a revision date moved from N+1 back into N unticks the periodic charges starting after it
// and brings the window back to N; with other users in the dossier, nothing opens.
TEST_P(FormBalance, InitialisationDeLaRevision) {
  int appels = 0;
  TServicesFenetresBalance s;
  s.InitialisationRevision = [&appels](QWidget*) {
    ++appels;
    Revision(EncodeDate(2024, 6, 30));
    return static_cast<int>(mrOk);
  };
  DefinirServicesFenetresBalance(s);
  struct TRetour {
    ~TRetour() { DefinirServicesFenetresBalance({}); }
  } retour;
  Sql("DELETE FROM CHARGE_PERIODIQUE", "DB_D_REVISION");
  for (const auto& [code, debut] : std::vector<std::pair<int, const char*>>{{1, "2024, 5, 1"}, {2, "2024, 7, 1"}, {3, "2025, 1, 1"}})
    Sql(Format("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPER_DATE_DEB, CPER_COCHER) VALUES (%d, DATESERIAL(%s), TRUE)", code, debut),
        "DB_D_REVISION");
  Revision(EncodeDate(2025, 3, 31));
  TFormBalance& f = Ouvrir();
  ASSERT_EQ(f.SuffixeChamp, "_NP1");
  // Sorted on the reviewer of N+1: after the initialisation, on the reviewer of N.
  f.DBGridBALANCETitleClick(TFormBalance::colCollab);
  ASSERT_EQ(f.Tri.Champ, "COL_CODE_REV_NP1");
  QTest::mouseClick(f.BitBtnInitRevision, Qt::LeftButton);
  EXPECT_EQ(appels, 1);
  EXPECT_EQ(f.Tri.Champ, "COL_CODE_REV");
  EXPECT_EQ(LignesRequete("SELECT CPER_CODE, CPER_COCHER FROM CHARGE_PERIODIQUE ORDER BY CPER_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"1|True", "2|False", "3|False"}));
  EXPECT_EQ(f.SuffixeChamp, "");
  EXPECT_TRUE(f.RadioRevision->isChecked());
  EXPECT_EQ(f.LabelRevisionAu->text().toStdString(), "Révision au 30/06/2024");
  EXPECT_FALSE(f.FrameOutilsRevGrandLivre->EcrSimuExist());
  // A second run inside N changes no charge; the ledger frame learns of the simulation entries now there.
  Sql("UPDATE CHARGE_PERIODIQUE SET CPER_COCHER = TRUE", "DB_D_REVISION");
  Sql("DELETE FROM ECRITURE WHERE ECR_CODE = 990001");
  Sql("INSERT INTO ECRITURE (ECR_CODE, ECR_REF) VALUES (990001, \"SIMU_1\")");
  QTest::mouseClick(f.BitBtnInitRevision, Qt::LeftButton);
  Sql("DELETE FROM ECRITURE WHERE ECR_CODE = 990001");
  EXPECT_TRUE(f.FrameOutilsRevGrandLivre->EcrSimuExist());
  EXPECT_EQ(LignesRequete("SELECT CPER_CODE, CPER_COCHER FROM CHARGE_PERIODIQUE ORDER BY CPER_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"1|True", "2|True", "3|True"}));
  // Simulation entries of the next exercise to recompute: the opening asks, and recomputes on Yes only.
  // The flag is kept in the older settings table.
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (PAR_INIT_ECR_SIMU) VALUES (\"T\")");
  for (const int reponse : {mrNo, mrYes}) {
    const int avant = appels;
    Reponses->Messages.clear();
    // After the first opening's warning of a revision date inside the exercise.
    Reponses->Reponses = {mrOk, reponse};
    Ouvrir();
    EXPECT_EQ(Reponses->Messages.back(), std::string{"Attention !\r\nDes modifications ont été apportées sur l'exercice en "
                                                           "cours.\r\nL'écriture de simulation sur l'exercice suivant n'est "
                                                           "plus à jour.\r\nDésirez-vous la recalculer ?"});
    EXPECT_EQ(appels, avant + (reponse == mrYes ? 1 : 0));
  }
  Sql("UPDATE PARAMETRE SET PAR_INIT_ECR_SIMU = \"F\"");
}

TEST_P(FormBalance, FiltresDesComptes) {
  // Two accounts without movement, one between moved ones and one last.
  for (const char* c : {"455000", "999000"}) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL) VALUES (\"%s\", \"Vide\", \"G\", \"\", FALSE)", c));
    Balance(c, "G", "C", 0, 0, "N", "", "");
  }
  TFormBalance& f = Ouvrir();
  EXPECT_EQ(f.CheckBoxCompteNonMouv->toolTip().toStdString(), "Eviter les comptes non mouvementés (sur N, N-1 et N-2)");
  // On "Tous", a collective line that the filter keeps in the list stays the current one; gone, the next line
  // that passes.
  Aller("411000");
  f.ComboBoxCptRevises->setCurrentIndex(1);
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"401000", "411000", "445660", "455000", "999000"}));
  EXPECT_EQ(Courant(), "411000");
  f.ComboBoxCptRevises->setCurrentIndex(0);
  Aller("411000");
  f.ComboBoxCptSupervises->setCurrentIndex(2);
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"41", "512000"}));
  EXPECT_EQ(Courant(), "512000");
  f.ComboBoxCptSupervises->setCurrentIndex(0);
  Aller("455000");
  f.CheckBoxCompteNonMouv->setChecked(true);
  EXPECT_EQ(Courant(), "512000");  // the next moved account
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"101000", "401000", "41", "411000", "445660", "512000"}));
  f.CheckBoxCompteNonMouv->setChecked(false);
  Aller("999000");
  f.CheckBoxCompteNonMouv->setChecked(true);
  EXPECT_EQ(Courant(), "512000");  // none after: the previous one
  f.CheckBoxCompteNonMouv->setChecked(false);

  // "Eviter" revised accounts on cycle B: revising the current account hides it at once, without a new query.
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  f.ComboBoxCptRevises->setCurrentIndex(1);
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"C001", "F001"}));
  const TKELQuery* requete = f.QueryBALANCE.get();
  Aller("C001");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_R);
  EXPECT_EQ(Visas("C001"), "O|JD|");
  EXPECT_EQ(f.QueryBALANCE.get(), requete);
  EXPECT_EQ(Comptes(), std::vector<std::string>{"F001"});
  EXPECT_EQ(Courant(), "F001");
  EXPECT_EQ(f.ProgressBarRevises->format().toStdString(), "4 comptes révisés sur 5");

  // "Uniquement" supervised accounts: taking a revision off takes the supervision off too, and the account goes.
  Fonction("RSUP", true);
  TFormBalance& g = Ouvrir();
  g.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  g.ComboBoxCptSupervises->setCurrentIndex(2);
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"512000", "C002"}));
  Aller("512000");
  QTest::keyClick(g.DBGridBALANCE, Qt::Key_R, Qt::ShiftModifier);
  EXPECT_EQ(Visas("512000"), "N||");
  EXPECT_EQ(Comptes(), std::vector<std::string>{"C002"});
  EXPECT_EQ(Courant(), "C002");
}

// "Uniquement point en suspens...": the accounts with an unsettled suspense point on N or N+1 (a settled one does
// not count), text or computed notes written after the window opened included; the cursor moves on to the next one; unticked, every account
// again on the same one; the box is stored on closing and read back at the next opening.
TEST_P(FormBalance, FiltreDesPointsEnSuspens) {
  TFormBalance& f = Ouvrir();
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE, NC_SUS, NC_PER, NC_REG) VALUES "
      "(1, \"445660\", 0, 0, \"A voir\", TRUE, FALSE, FALSE)");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE, NC_SUS, NC_PER, NC_REG) VALUES "
      "(2, \"101000\", 0, 0, \"Vu\", TRUE, FALSE, TRUE)");
  Sql("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_TXT, NCC_EXE, NCC_SUS, NCC_REG) VALUES "
      "(1, \"512000\", \"Relance\", 10, TRUE, FALSE)");
  Aller("101000");
  f.CheckBoxComptePtSuspens->setChecked(true);
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"445660", "512000"}));
  EXPECT_EQ(Courant(), "445660");
  f.CheckBoxComptePtSuspens->setChecked(false);
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"101000", "401000", "41", "411000", "445660", "512000"}));
  EXPECT_EQ(Courant(), "445660");
  f.CheckBoxComptePtSuspens->setChecked(true);
  f.reject();
  EXPECT_EQ(Lignes("SELECT AVA_CPT_SUSPENS FROM AVANCEMENT"), std::vector<std::string>{"True"});
  TFormBalance& g = Ouvrir();
  EXPECT_TRUE(g.CheckBoxComptePtSuspens->isChecked());
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"445660", "512000"}));
  Sql("DELETE FROM NOTES_COMPTE");
  Sql("DELETE FROM NOTES_CAL_COMPTE");
}

TEST_P(FormBalance, TriParTitreEtTotalisation) {
  TFormBalance& f = Ouvrir();
  const auto titre = [&](int C) { return f.DBGridBALANCE->horizontalHeaderItem(C)->text().toStdString(); };
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  f.DBGridBALANCETitleClick(TFormBalance::colDebitN);
  EXPECT_EQ(titre(TFormBalance::colDebitN), "Débit N>");
  EXPECT_EQ(titre(TFormBalance::colCompte), "N° de compte");
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"F001", "C002", "C003", "512000", "C001"}));
  f.DBGridBALANCETitleClick(TFormBalance::colDebitN);
  EXPECT_EQ(titre(TFormBalance::colDebitN), "Débit N<");
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"C001", "512000", "C003", "C002", "F001"}));
  // A calculated column sorts nothing.
  f.DBGridBALANCETitleClick(TFormBalance::colVarNNM1);
  EXPECT_EQ(titre(TFormBalance::colDebitN), "Débit N<");
  // One cycle selected: a click on the "Cyc" title sorts by cycle and widens the column; another key narrows it back.
  QHeaderView* entete = f.DBGridBALANCE->horizontalHeader();
  QTest::mouseClick(entete->viewport(), Qt::LeftButton, {}, QPoint(entete->sectionViewportPosition(TFormBalance::colCyc) + 3, entete->height() / 2));
  EXPECT_EQ(f.Tri.Champ, "CYC_CODE");
  EXPECT_EQ(titre(TFormBalance::colCyc), "Cyc>");
  EXPECT_EQ(titre(TFormBalance::colDebitN), "Débit N");
  EXPECT_EQ(f.DBGridBALANCE->columnWidth(TFormBalance::colCyc), 43);
  // (Called directly: a second press so soon would make a double click.)
  f.DBGridBALANCETitleClick(TFormBalance::colCompte);
  EXPECT_EQ(titre(TFormBalance::colCyc), "Cyc");
  EXPECT_EQ(f.DBGridBALANCE->columnWidth(TFormBalance::colCyc), 22);
  EXPECT_EQ(titre(TFormBalance::colCompte), "N° de compte>");

  // "Cyc" with all cycles on "Tous": nothing.
  f.TreeViewORI->setCurrentItem(NoeudCycle("*"));
  const std::vector<std::string> avant = Comptes();
  f.DBGridBALANCETitleClick(TFormBalance::colCyc);
  EXPECT_EQ(titre(TFormBalance::colCyc), "Cyc");
  EXPECT_EQ(Comptes(), avant);

  // The class totals while sorted on a balance: back to the account order, with the earlier-year totals.
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
  Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
  Sql("INSERT INTO ARCHIVAGE (ARC_MOIS, ARC_ANNEE, CPT_CODE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (12, 2023, \"445660\", 10, 0)");
  Compta().MAJParametres();
  f.DBGridBALANCETitleClick(TFormBalance::colSoldeN);
  EXPECT_EQ(titre(TFormBalance::colSoldeN), "Solde N>");
  f.CheckBoxTotalisation->setChecked(true);
  EXPECT_TRUE(f.CheckBoxTotalisation->isChecked());
  EXPECT_EQ(f.Tri.Champ, "CPT_CODE");
  EXPECT_EQ(titre(TFormBalance::colSoldeN), "Solde N");
  EXPECT_EQ(titre(TFormBalance::colCompte), "N° de compte>");
  int ligne = -1;
  for (int i = 0; i < f.DBGridBALANCE->rowCount(); ++i)
    if (f.DBGridBALANCE->item(i, TFormBalance::colCompte)->text() == "TOTAL SOUS-CLASSE 44") ligne = i;
  ASSERT_GE(ligne, 0);
  EXPECT_EQ(f.DBGridBALANCE->item(ligne, TFormBalance::colSoldeNM1)->text().toStdString(),
            TexteMontantBalance(Currency::DepuisEntier(10), true));
  // Enter on a total line, as the double click there, does nothing.
  Aller("TOTAL SOUS-CLASSE 44");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Return);
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  EXPECT_TRUE(Reponses->Messages.empty());
  // "-" folds a sub-class under its total line and "+" unfolds it; the customers' total does not fold.
  Aller("TOTAL SOUS-CLASSE 44");
  Reponses->Messages.clear();
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Minus);
  EXPECT_EQ(f.Selection.TotauxReplies, std::vector<std::string>{"44"});
  const auto present = [&](const std::string& C) {
    const std::vector<std::string> c = Comptes();
    return std::find(c.begin(), c.end(), C) != c.end();
  };
  EXPECT_FALSE(present("445660"));
  EXPECT_EQ(Courant(), "TOTAL SOUS-CLASSE 44");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Plus);
  EXPECT_TRUE(f.Selection.TotauxReplies.empty());
  EXPECT_TRUE(present("445660"));
  Aller("TOTAL CLASSE C");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Minus);
  EXPECT_TRUE(f.Selection.TotauxReplies.empty());
  // A selection of one account and two totals counts one line: no panel.
  const auto selectionner = [&](std::vector<std::string> Lignes) {
    f.DBGridBALANCE->clearSelection();
    for (int i = 0; i < f.DBGridBALANCE->rowCount(); ++i)
      if (std::find(Lignes.begin(), Lignes.end(), f.DBGridBALANCE->item(i, TFormBalance::colCompte)->text().toStdString()) != Lignes.end())
        f.DBGridBALANCE->selectionModel()->select(f.DBGridBALANCE->model()->index(i, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.AfficherTotauxSelection();
  };
  selectionner({"445660", "TOTAL SOUS-CLASSE 44", "TOTAL CLASSE 4"});
  EXPECT_TRUE(f.PanelTotauxSelection->isHidden());
  selectionner({"445660", "512000", "TOTAL CLASSE 4"});
  EXPECT_FALSE(f.PanelTotauxSelection->isHidden());
  EXPECT_EQ(f.LabelNbCptSel->text().toStdString(), "2 comptes sélectionnés");
  EXPECT_EQ(f.LabelsTotauxSelection[0]->text().toStdString(), TexteMontantBalance(Currency::DepuisEntier(620), true));
  EXPECT_EQ(f.LabelsTotauxSelection[2]->text().toStdString(), TexteMontantBalance(Currency::DepuisEntier(550), true));
  EXPECT_EQ(f.LabelsTotauxSelection[3]->text().toStdString(), TexteMontantBalance(Currency::DepuisEntier(10), true));
  // The captions of the situation: at the closing date, N, N-1 and N-2.
  EXPECT_EQ(f.LabelsLibTotauxSelection[0]->text().toStdString(), "N");
  EXPECT_EQ(f.LabelsLibTotauxSelection[1]->text().toStdString(), "N-1");
  EXPECT_EQ(f.LabelsLibTotauxSelection[2]->text().toStdString(), "N-2");
  // Each addition is rounded to the cent: two debits of x.004 add up to a whole amount, not to x.01 more.
  Sql("UPDATE BALANCE SET BAL_DEB_N = BAL_DEB_N + 0.004 WHERE CPT_CODE IN (\"445660\", \"512000\")");
  f.ChangementFiltre(true);
  selectionner({"445660", "512000"});
  EXPECT_EQ(f.LabelsTotauxSelection[0]->text().toStdString(), TexteMontantBalance(Currency::DepuisEntier(620), true));
  // Sorting on another key takes the totals off.
  f.DBGridBALANCETitleClick(TFormBalance::colDebitN);
  EXPECT_FALSE(f.CheckBoxTotalisation->isChecked());
}

TEST_P(FormBalance, OngletsCollectifsEtEchap) {
  TFormBalance& f = Ouvrir();
  const auto onglets = [](QTabBar* B) {
    std::vector<std::string> r;
    for (int i = 0; i < B->count(); ++i) r.push_back(B->tabText(i).toStdString());
    return r;
  };
  EXPECT_EQ(onglets(f.TabControlCollectif), (std::vector<std::string>{"Tous", "Clients", "Fournisseurs"}));
  f.TabControlCollectif->setCurrentIndex(1);
  EXPECT_EQ(onglets(f.TabControlSousCollectif), (std::vector<std::string>{"41", "411000"}));
  EXPECT_EQ(f.CollectifEnCours, "41");
  EXPECT_EQ(Comptes(), std::vector<std::string>{"C002"});
  f.TabControlSousCollectif->setCurrentIndex(1);
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"C001", "C003"}));
  Aller("C003");
  // Escape on a collective tab of all cycles goes back to "Tous", on the line of the collective left.
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.CollectifEnCours, "Tous");
  EXPECT_EQ(f.TabControlCollectif->currentIndex(), 0);
  EXPECT_EQ(Courant(), "411000");
  // The same by the tab: from the accounts without a collective, the aggregate line "41".
  f.TabControlCollectif->setCurrentIndex(1);
  ASSERT_EQ(Comptes(), std::vector<std::string>{"C002"});
  QTest::mouseClick(f.TabControlCollectif, Qt::LeftButton, Qt::NoModifier, f.TabControlCollectif->tabRect(0).center());
  EXPECT_EQ(f.CollectifEnCours, "Tous");
  EXPECT_EQ(Courant(), "41");
  EXPECT_TRUE(f.AncienCollectif.empty());
  // One cycle: no tabs; all cycles again: the collective shown before.
  f.TabControlCollectif->setCurrentIndex(2);
  EXPECT_EQ(f.CollectifEnCours, "401000");
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  EXPECT_EQ(f.TabControlCollectif->count(), 0);
  EXPECT_EQ(Comptes().size(), 5u);
  f.TreeViewORI->setCurrentItem(NoeudCycle("*"));
  EXPECT_EQ(f.CollectifEnCours, "401000");
  EXPECT_EQ(f.TabControlCollectif->currentIndex(), 2);
  EXPECT_EQ(Comptes(), std::vector<std::string>{"F001"});
  // Back on the tab "Tous" from a collective's account: the collective's line is the current one.
  QTest::mouseClick(f.TabControlCollectif, Qt::LeftButton, {}, f.TabControlCollectif->tabRect(0).center());
  EXPECT_EQ(f.CollectifEnCours, "Tous");
  EXPECT_EQ(Courant(), "401000");
  EXPECT_TRUE(f.AncienCollectif.empty());
  // With a cycle selected Escape closes, whatever collective was shown.
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
}

TEST_P(FormBalance, RechercheRapide) {
  TFormBalance& f = Ouvrir();
  EXPECT_EQ(f.TimerRecherche->interval(), 500);
  EXPECT_EQ(f.TimerScroll->interval(), 250);
  QTest::keyClicks(f.EditRacine, "411");
  EXPECT_TRUE(f.TimerRecherche->isActive());
  f.TimerRechercheTimer();
  EXPECT_FALSE(f.TimerRecherche->isActive());
  EXPECT_EQ(Courant(), "411000");
  EXPECT_EQ(f.StaticTextRecherche->text().toStdString(), "");
  // Enter in the field acts as the balance's double click: on a collective, its tab.
  QTest::keyClick(f.EditRacine, Qt::Key_Return);
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  EXPECT_EQ(f.CollectifEnCours, "411000");
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Escape);
  ASSERT_EQ(f.CollectifEnCours, "Tous");

  // A label search: every customer, the first one in its collective's tab.
  f.EditRacine->setText("+CLIENT");
  f.TimerRechercheTimer();
  EXPECT_EQ(f.StaticTextRecherche->text().toStdString(), "1/3");
  // Its bar counted every row read and went with the search.
  EXPECT_TRUE(f.PanelProgressBar->isHidden());
  EXPECT_EQ(f.ProgressBarRecherche->maximum(), static_cast<int>(f.Recherche.LstRechercheGlobal.size()));
  EXPECT_EQ(f.ProgressBarRecherche->value(), f.ProgressBarRecherche->maximum());
  EXPECT_EQ(f.CollectifEnCours, "411000");
  EXPECT_EQ(Courant(), "C001");
  EXPECT_FALSE(f.BitBtnPrecedent->isEnabled());
  EXPECT_TRUE(f.BitBtnSuivant->isEnabled());
  QTest::keyClick(&f, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(f.StaticTextRecherche->text().toStdString(), "2/3");
  EXPECT_EQ(f.CollectifEnCours, "41");
  EXPECT_EQ(Courant(), "C002");
  EXPECT_EQ(f.EditRacine->text().toStdString(), "+CLIENT");  // the search itself keeps its text
  // A marker alone searches nothing.
  f.EditRacine->setText("+");
  f.TimerRechercheTimer();
  EXPECT_EQ(f.StaticTextRecherche->text().toStdString(), "");
  EXPECT_FALSE(f.BitBtnSuivant->isEnabled());
  // Ctrl+F gives the field the focus.
  f.DBGridBALANCE->setFocus();
  QTest::keyClick(&f, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(f.focusWidget(), f.EditRacine);

  // A wheel over the grid starts the delayed scroll; over a closed balance it only passes.
  QWheelEvent roue(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(f.DBGridBALANCE->viewport(), &roue);
  EXPECT_TRUE(f.TimerScroll->isActive());
  f.TimerScrollTimer();
  EXPECT_FALSE(f.TimerScroll->isActive());
  f.QueryBALANCE->Close();
  QWheelEvent roue2(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(f.DBGridBALANCE->viewport(), &roue2);
  EXPECT_FALSE(f.TimerScroll->isActive());
}

TEST_P(FormBalance, FermetureEtEtatRelu) {
  TFormBalance& f = Ouvrir();
  EXPECT_TRUE(f.CheckBoxEviterQuestion->isChecked());
  f.TabControlCollectif->setCurrentIndex(2);
  f.CheckBoxTotalisation->setChecked(true);
  f.CheckBoxEviterQuestion->setChecked(false);
  f.ReduireBandeau(true);
  f.reject();
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, CleFenetre, "EtatBandeauCycle"), "True");
  EXPECT_EQ(Lignes("SELECT CYC_CODE, AVA_COLLECTIF, AVA_TOTALISATION, AVA_GR_QUEST FROM AVANCEMENT"),
            std::vector<std::string>{"*|401000|True|False"});
  // A second opening reads back what the first stored.
  TFormBalance& g = Ouvrir();
  EXPECT_EQ(g.CollectifEnCours, "401000");
  EXPECT_TRUE(g.CheckBoxTotalisation->isChecked());
  EXPECT_FALSE(g.CheckBoxEviterQuestion->isChecked());
  // The band comes back reduced; its strip's caption shows it again, its close image reduces it.
  EXPECT_TRUE(g.PanelGauche->isHidden());
  EXPECT_TRUE(g.PanelReduction->isVisible());
  EXPECT_EQ(g.XLabelReductionMenu->text().toStdString(), "Situation et Cycles de revision");
  QTest::mouseClick(g.XLabelReductionMenu, Qt::LeftButton);
  EXPECT_FALSE(g.PanelGauche->isHidden());
  EXPECT_TRUE(g.PanelReduction->isHidden());
  g.findChild<QPushButton*>("VirtualImageFermerMenuSituation")->click();
  EXPECT_TRUE(g.PanelGauche->isHidden());
  g.findChild<QPushButton*>("VirtualImageReductionMenu")->click();
  EXPECT_FALSE(g.PanelGauche->isHidden());
  g.reject();
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, CleFenetre, "EtatBandeauCycle"), "False");
  EXPECT_EQ(Lignes("SELECT CYC_CODE FROM AVANCEMENT").size(), 1u);

  // No cycle selected (an empty tree): the information report, no row written.
  Sql("DELETE FROM AVANCEMENT");
  TFormBalance& h = Ouvrir();
  h.TreeViewORI->clear();
  std::vector<std::string> rapports;
  h.InformerErreur = [&](const std::string& M) { rapports.push_back(M); };
  h.reject();
  EXPECT_EQ(rapports, std::vector<std::string>{"Le champ 'AVANCEMENT.CYC_CODE' ne peut pas être une chaîne vide"});
  EXPECT_TRUE(Lignes("SELECT CYC_CODE FROM AVANCEMENT").empty());
}

// "Masquer les DAZ non utilisés" as the other screens read it: the shown window's box, else the saved value.
TEST_P(FormBalance, OptionMasquerLesDAZLueDansLaFenetre) {
  Sql("INSERT INTO AVANCEMENT (CYC_CODE, AVA_MASQUER_ORI) VALUES (\"*\", \"True\")");
  TFormBalance& f = Ouvrir();
  EXPECT_TRUE(f.CheckBoxMasquerORI->isChecked());
  f.CheckBoxMasquerORI->setChecked(false);
  EXPECT_FALSE(OptionMasquerORI());
  f.hide();
  EXPECT_TRUE(OptionMasquerORI());
  f.show();
  F.reset();
  EXPECT_TRUE(OptionMasquerORI());
}

// Closed on an account with its filters set, at an intermediate revision date: the next opening comes back on
// that account with the same filters and without the warning of a first opening; the choices of the panels
// this window does not show stay as they were stored.
TEST_P(FormBalance, ReouvertureSurLeCompteEtLesFiltresSauves) {
  Revision(EncodeDate(2024, 6, 30));
  TFormBalance& f = Ouvrir();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Avertissement : les soldes sont présentés à la date de révision !"});
  f.ComboBoxCptSoldes->setCurrentIndex(1);
  f.ComboBoxCptRevises->setCurrentIndex(2);
  f.CheckBoxMasquerCycleNonMvt->setChecked(true);
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"101000", "41", "512000"}));
  Aller("512000");
  f.reject();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, AVA_DATE_BAL, AVA_COMBOBOX_SOLDE, AVA_COMBOBOX_REV, AVA_COMBOBOX_SUPER, "
                   "AVA_EVIT_CYC_NON_MOUV FROM AVANCEMENT"),
            std::vector<std::string>{"512000|2|1|2|0|True"});
  Sql("UPDATE AVANCEMENT SET AVA_LETTRAGE = TRUE, AVA_AVANCE = TRUE, AVA_GED_FILTRE = 2");

  Reponses->Messages.clear();
  TFormBalance& g = Ouvrir();
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(g.ComboBoxCptSoldes->currentIndex(), 1);
  EXPECT_EQ(g.ComboBoxCptRevises->currentIndex(), 2);
  EXPECT_EQ(g.ComboBoxCptSupervises->currentIndex(), 0);
  EXPECT_TRUE(g.CheckBoxMasquerCycleNonMvt->isChecked());
  EXPECT_TRUE(g.RadioRevision->isChecked());
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"101000", "41", "512000"}));
  EXPECT_EQ(Courant(), "512000");
  Aller("101000");
  g.reject();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, AVA_LETTRAGE, AVA_AVANCE, AVA_GED_FILTRE, AVA_ARRETER_DATE_REV FROM AVANCEMENT"),
            std::vector<std::string>{"101000|True|True|2|False"});
  Revision(EncodeDate(2024, 12, 31));
}

TEST_P(FormBalance, RetourDuGuideRafraichissementsEtOrdreDesColonnes) {
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleFenetre, "ColonnesID", "9;10;");
  TFormBalance& f = Ouvrir();
  QHeaderView* h = f.DBGridBALANCE->horizontalHeader();
  EXPECT_EQ(h->visualIndex(TFormBalance::colDebitN), 4);
  EXPECT_EQ(h->visualIndex(TFormBalance::colCreditN), 5);
  EXPECT_EQ(h->visualIndex(TFormBalance::colNtMoins), 6);
  EXPECT_EQ(h->visualIndex(TFormBalance::colSoldeNP1), 20);
  EXPECT_EQ(h->visualIndex(TFormBalance::colLibelle), 2);
  // The default string read over the saved order, letter by position: "Débit N" now first and hidden, "Crédit N"
  // and "Nt-" shown, "Collab." and "Superv." at the hidden positions 9 and 10.
  EXPECT_EQ(Visibilite(), "O" "NOONONNOONNONNNNO");
  EXPECT_TRUE(f.DBGridBALANCE->isColumnHidden(TFormBalance::colSuperv));
  EXPECT_FALSE(f.DBGridBALANCE->isColumnHidden(TFormBalance::colNtMoins));

  // Back from the guide page (an empty guide) on its last account.
  GuideVide();
  f.PageControlRevision->setCurrentWidget(f.TabSheetGuideRev);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le guide de révision ne contient pas de question."});
  Reponses->Messages.clear();
  f.RechCompteGuideRev = "512000";
  f.PageControlRevision->setCurrentWidget(f.TabSheetBalance);
  EXPECT_EQ(Courant(), "512000");
  EXPECT_TRUE(f.RechCompteGuideRev.empty());

  // The notes recap's account: located, kept over the refresh; one not shown warns.
  f.RafraichirSiDispo("445660");
  EXPECT_EQ(Courant(), "445660");
  EXPECT_TRUE(Reponses->Messages.empty());
  f.RafraichirSiDispo("C001");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Compte non présent dans la sélection en cours ! "});
  EXPECT_EQ(Courant(), "445660");
  // A refresh keeps the current account.
  Sql("UPDATE BALANCE SET BAL_DEB_N = 25, BAL_DEB_N_REV = 25 WHERE CPT_CODE = \"445660\"");
  f.MenuItemRafraichirClick();
  EXPECT_EQ(Courant(), "445660");
  // A modal window above: nothing.
  Reponses->Messages.clear();
  QDialog modale;
  modale.setModal(true);
  modale.show();
  if (QApplication::activeModalWidget() == &modale) {
    f.RafraichirSiDispo("C001");
    EXPECT_TRUE(Reponses->Messages.empty());
  }
  modale.hide();
}

TEST_P(FormBalance, ChoixDesColonnesSansGED) {
  TFormBalance& f = Ouvrir();
  // Every column ticked in the chooser: the documents column stays hidden without the document store.
  test::QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<TFormChoixColonnesRevision*>(w);
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < c->CheckListBox->count(); ++i) c->CheckListBox->item(i)->setCheckState(Qt::Checked);
    c->BitBtnOK->click();
  });
  f.MenuItemChoixDesColonnesClick();
  EXPECT_TRUE(f.DBGridBALANCE->isColumnHidden(TFormBalance::colGED));
  EXPECT_FALSE(f.DBGridBALANCE->isColumnHidden(TFormBalance::colPctNNM2));
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, CleFenetre, "ColonnesID"), "4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;");

  // "Superv." unticked with Space: hidden at once and again at the next opening, each letter on its own column.
  test::QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<TFormChoixColonnesRevision*>(w);
    ASSERT_NE(c, nullptr);
    const QList<QListWidgetItem*> superv = c->CheckListBox->findItems("Superv.", Qt::MatchExactly);
    ASSERT_EQ(superv.size(), 1);
    c->CheckListBox->setFocus();
    c->CheckListBox->setCurrentItem(superv.front());
    QTest::keyClick(c->CheckListBox, Qt::Key_Space);
    EXPECT_EQ(superv.front()->checkState(), Qt::Unchecked);
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  f.MenuItemChoixDesColonnesClick();
  EXPECT_EQ(Visibilite(), "O" "ONOONOOOOOOOOOOOO");
  Ouvrir();
  EXPECT_EQ(Visibilite(), "O" "ONOONOOOOOOOOOOOO");
}

// The situation's marks: the balance column titles and the situation image follow the chosen date, the shape of
// the revision date is in the N+1 colour only for a revision after the exercise end, the simulated-entries image
// follows PAR_INIT_ECR_SIMU, the loading band goes once the accounts are read.
TEST_P(FormBalance, MarquesDeLaSituationEtBandeauDeChargement) {
  const auto titre = [&](int C) { return F->DBGridBALANCE->horizontalHeaderItem(C)->text().toStdString(); };
  const auto fond = [&] { return F->ShapeDateRevision->palette().color(QPalette::Window); };
  const QColor jaune = CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR"));
  Revision(EncodeDate(2024, 6, 30));
  // The flag is kept in the older settings table.
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (PAR_INIT_ECR_SIMU) VALUES (\"T\")");
  TFormBalance& f = Ouvrir();
  EXPECT_TRUE(f.RadioRevision->isChecked());
  EXPECT_EQ(titre(TFormBalance::colSoldeN), "Sld. 30/06/2024");
  EXPECT_EQ(titre(TFormBalance::colSoldeNP1), "Sld. >30/06/2024");
  EXPECT_FALSE(f.ImageSituation->isHidden());
  EXPECT_EQ(f.ColonnesSit.ChampSoldeN, "BAL_SOLDE_N_REV");
  EXPECT_NE(fond(), jaune);
  EXPECT_FALSE(f.ImageEcrSimu->isHidden());
  EXPECT_TRUE(f.PanelChargement->isHidden());
  EXPECT_EQ(f.ProgressBarChargement->value(), 2);
  // Sorted on the N balance at the revision date, then back to the closing date: the sort stays on that column.
  f.DBGridBALANCETitleClick(TFormBalance::colSoldeN);
  EXPECT_EQ(titre(TFormBalance::colSoldeN), "Sld. 30/06/2024>");
  EXPECT_EQ(f.DBGridBALANCE->columnWidth(TFormBalance::colSoldeN), 115);
  f.RadioCloture->setChecked(true);
  EXPECT_EQ(titre(TFormBalance::colSoldeN), "Solde N>");
  EXPECT_EQ(f.Tri.Champ, "BAL_SOLDE_N");
  EXPECT_EQ(f.DBGridBALANCE->columnWidth(TFormBalance::colSoldeN), 88);
  EXPECT_EQ(titre(TFormBalance::colSoldeNP1), "Solde N+1");
  EXPECT_TRUE(f.ImageSituation->isHidden());
  EXPECT_EQ(f.ColonnesSit.LibColSoldeN, "N");
  // The flag cleared elsewhere: the image goes with the next refresh.
  Sql("UPDATE PARAMETRE SET PAR_INIT_ECR_SIMU = \"F\"");
  f.MenuItemRafraichirClick();
  EXPECT_TRUE(f.ImageEcrSimu->isHidden());

  Revision(EncodeDate(2025, 3, 31));
  Ouvrir();
  EXPECT_EQ(fond(), jaune);
}

// "...": the years chosen in their window, stored, the hint and the non-moved filter following; the guide page
// disables the filters and the balance page enables them again.
TEST_P(FormBalance, AnneesDesComptesNonMouvementesEtActivationDesFiltres) {
  TFormBalance& f = Ouvrir();
  EXPECT_EQ(f.CheckBoxCompteNonMouv->toolTip().toStdString(), "Eviter les comptes non mouvementés (sur N, N-1 et N-2)");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormFiltreCompteNonMouv*>(w);
    ASSERT_NE(c, nullptr);
    c->CheckBoxN->setChecked(true);
    c->CheckBoxNM1->setChecked(false);
    c->CheckBoxNM2->setChecked(true);
    c->BtnFermer->click();
  });
  f.XPBitBtnChoixAnneesNonMouv->click();
  EXPECT_EQ(f.CheckBoxCompteNonMouv->toolTip().toStdString(), "Eviter les comptes non mouvementés (sur N et N-2)");
  EXPECT_TRUE(f.AnneesNonMouv.N);
  EXPECT_FALSE(f.AnneesNonMouv.Nm1);
  EXPECT_TRUE(f.AnneesNonMouv.Nm2);

  EXPECT_TRUE(f.EditRacine->isEnabled());
  GuideVide();  // the guide page stays (without a guide it proposes the generation)
  f.PageControlRevision->setCurrentWidget(f.TabSheetGuideRev);
  for (QWidget* w : std::initializer_list<QWidget*>{f.EditRacine, f.ComboBoxCptSoldes, f.ComboBoxCptRevises, f.ComboBoxCptSupervises,
                                                    f.CheckBoxCompteNonMouv, f.CheckBoxComptePtSuspens, f.CheckBoxAvance})
    EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
  f.PageControlRevision->setCurrentWidget(f.TabSheetBalance);
  EXPECT_TRUE(f.EditRacine->isEnabled());
  EXPECT_TRUE(f.CheckBoxCompteNonMouv->isEnabled());
}

// The popup's entries by line, right and clipboard; the grid's double click by line and column; Ctrl+T only on
// an account; the transfer of the last account with settled accounts avoided lands on the previous one; the
// booklet refused to the parent of an integrated group.
TEST_P(FormBalance, CommandesDuMenuEtDoubleClic) {
  Rafraichir(DataModuleBDDCompta().TableCOMPTE());
  // The ledger print of F3 and the entry input need their rights at the opening; without the entry right its keys
  // open nothing.
  {
    auto saisies = std::make_shared<TExecuteurNoms>();
    KELModal::DefinirExecuteur(saisies);
    TFormBalance& sans = Ouvrir();
    EXPECT_FALSE(sans.MenuItemSaisieEcritures->isEnabled());
    QTest::keyClick(&sans, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&sans, Qt::Key_F10);
    EXPECT_TRUE(saisies->Formes.empty());
    InstallerExecuteurModalQt();
  }
  Fonction("CEGL", true);
  Fonction("CSAI", true);
  TFormBalance& f = Ouvrir();
  // "Coller..." needs text in the clipboard and the entry right.
  const struct {
    const char* Texte;
    bool Droit, Actif;
  } coller[] = {{"", true, false}, {"", false, false}, {"ecriture", false, false}, {"ecriture", true, true}};
  for (const auto& c : coller) {
    QGuiApplication::clipboard()->setText(c.Texte);
    Fonction("CSAI", c.Droit);
    f.PopupMenuBalancePopup();
    EXPECT_EQ(f.MenuItemCollerEcriture->isEnabled(), c.Actif) << c.Texte << c.Droit;
  }
  QGuiApplication::clipboard()->clear();
  Fonction("CSAI", false);
  Aller("411000");
  f.PopupMenuBalancePopup();
  EXPECT_FALSE(f.MenuItemNotesSurLeCompte->isEnabled());
  EXPECT_TRUE(f.MenuItemBasculerVisa->isEnabled());
  EXPECT_FALSE(f.MenuItemPlaquette->isVisible());

  // Double click: a collective opens its tab; an account's notes column its notes window; another column the
  // ledger page.
  f.DBGridBALANCEDblClick(TFormBalance::colCompte);
  EXPECT_EQ(f.CollectifEnCours, "411000");
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  Aller("C001");
  f.DBGridBALANCEDblClick(TFormBalance::colNt);
  EXPECT_TRUE(NoteCompteOuverte("C001"));
  FermerNotesCompteMultiFenetrage();
  EXPECT_EQ(f.ExerciceNoteParam, -1);
  f.DBGridBALANCEDblClick(TFormBalance::colLibelle);
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  // On the ledger page Ctrl+N opens the frame's notes of its account, Ctrl+S the entry input; the page stays.
  QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(NoteCompteOuverte("C001"));
  FermerNotesCompteMultiFenetrage();
  {
    auto saisies = std::make_shared<TExecuteurNoms>();
    KELModal::DefinirExecuteur(saisies);
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    InstallerExecuteurModalQt();
    EXPECT_EQ(saisies->Formes, std::vector<std::string>{"FormSaisieEcrGrille"});  // the dossier enters in the grid
    // Told it comes from the revision: the month alone, whatever the user's saved choice.
    EXPECT_EQ(saisies->MoisSeul, std::vector<bool>{true});
    // F3 prints the account's ledger at once; F4 opens the frame's chart of accounts when it offers it.
    saisies->Formes.clear();
    KELModal::DefinirExecuteur(saisies);
    Reponses->Messages.clear();
    QTest::keyClick(&f, Qt::Key_F3);
    // The ledger print's saved selection finds nothing in this small dossier: its own message says it ran.
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Grand-livre : il n'y a aucune donnée à éditer !"});
    Fonction("CPCC", true);
    QTest::keyClick(&f, Qt::Key_F4);
    Fonction("CPCC", false);
    InstallerExecuteurModalQt();
    EXPECT_EQ(saisies->Formes, std::vector<std::string>{"FormCompte"});
  }
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  EXPECT_EQ(f.FrameOutilsRevGrandLivre->CptCode(), "C001");
  QTest::keyClick(&f, Qt::Key_Escape);
  // Back on "Tous", a class total: nothing, and Ctrl+T opens no transfer there even with the right.
  QTest::keyClick(&f, Qt::Key_Escape);
  ASSERT_EQ(f.CollectifEnCours, "Tous");
  f.CheckBoxTotalisation->setChecked(true);
  Fonction("CCOR", true);
  int ligneTotal = -1;
  for (int i = 0; i < f.DBGridBALANCE->rowCount() && ligneTotal < 0; ++i) {
    f.DBGridBALANCE->setCurrentCell(i, 1);
    if (EstLigneTotal(f.TypeLigneCourante())) ligneTotal = i;
  }
  ASSERT_GE(ligneTotal, 0);
  const int page = f.PageControlRevision->currentIndex();
  f.DBGridBALANCEDblClick(TFormBalance::colLibelle);
  EXPECT_EQ(f.PageControlRevision->currentIndex(), page);
  auto noms = std::make_shared<TExecuteurNoms>();
  KELModal::DefinirExecuteur(noms);
  QTest::keyClick(&f, Qt::Key_T, Qt::ControlModifier);
  InstallerExecuteurModalQt();
  EXPECT_TRUE(noms->Formes.empty());
  f.CheckBoxTotalisation->setChecked(false);

  // Cycle B, settled accounts avoided: the last account transferred (settled by it) gives way to the previous.
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  f.ComboBoxCptSoldes->setCurrentIndex(1);
  const std::vector<std::string> avant = Comptes();
  ASSERT_GE(avant.size(), 2u);
  Aller(avant.back());
  test::QuandModal([&](QWidget* w) {
    auto* t = qobject_cast<TFormTrfCompte*>(w);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CptCode(), avant.back());
    Sql(Format("UPDATE BALANCE SET BAL_DEB_N = 0, BAL_CRE_N = 0, BAL_DEB_N_REV = 0, BAL_CRE_N_REV = 0 WHERE CPT_CODE = \"%s\"",
               avant.back()));
    t->done(mrOk);
  });
  f.MenuItemTransfertCompteClick();
  EXPECT_EQ(Comptes().size(), avant.size() - 1);
  EXPECT_EQ(Courant(), avant[avant.size() - 2]);
  Fonction("CCOR", false);

  // The booklet: its right, then the parent of an integrated group refused.
  Fonction("QGEN", true);
  TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  const TEnregDossier garde = d;
  d.DOS_GRP_TYPE = 'M';
  d.DOS_GRP_NON_INTEGRE_FISC = false;
  Reponses->Messages.clear();
  QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
  d = garde;
  Fonction("QGEN", false);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Impossible d'exécuter la plaquette via la révision dans une société mère !"});
}

// Ctrl+D on the ledger page opens the frame's documents of its account once the frame offers the store.
TEST_P(FormBalance, DocumentsDuCompteDepuisLaPageGrandLivre) {
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  DefinirServicesDocumentsGED(ged);
  struct TRetrait {
    ~TRetrait() { DefinirServicesDocumentsGED({}); }
  } retrait;
  TFormBalance& f = Ouvrir();
  Aller("445660");
  f.DBGridBALANCEDblClick(TFormBalance::colLibelle);
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  auto noms = std::make_shared<TExecuteurNoms>();
  KELModal::DefinirExecuteur(noms);
  QTest::keyClick(&f, Qt::Key_D, Qt::ControlModifier);
  InstallerExecuteurModalQt();
  EXPECT_EQ(noms->Formes, std::vector<std::string>{"FormListeDocuments"});
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
}

// The manager of the independent ledger windows, as the start-up installs it: what it was asked.
struct TMultiFenetrageNoms : IGestionnaireMultiFenetrageGL {
  void DefinirParametres(const TParametresMultiFenetrageGL& P) override { Parametres = P; }
  void AfficherGLMultiFenetrage(const std::string& Compte, bool AutoriserDoublon) override {
    Comptes.push_back(Compte + (AutoriserDoublon ? "+" : ""));
  }
  TParametresMultiFenetrageGL Parametres;
  std::vector<std::string> Comptes;
};

// The entry search: an account it ends on is shown; one the filters hide warns and the starting account stays.
// The independent ledger opens on an account line only, with the window's settings. The print entries follow
// their rights.
TEST_P(FormBalance, RechercheDEcrituresGrandLivreIndependantEtEditions) {
  TFormBalance& f = Ouvrir();
  f.ComboBoxCptSoldes->setCurrentIndex(1);  // C003, settled, hidden
  Aller("512000");
  const auto chercher = [&](const char* Compte) {
    test::QuandModal([Compte](QWidget* w) {
      auto* s = qobject_cast<TFormSelectionSomme*>(w);
      ASSERT_NE(s, nullptr);
      EXPECT_TRUE(s->ModeSelect);
      s->CodeCompteRech = Compte;
      s->done(mrOk);
    });
    f.MenuItemRechercheEcritureClick();
  };
  chercher("445660");
  EXPECT_EQ(Courant(), "445660");
  EXPECT_TRUE(Reponses->Messages.empty());
  chercher("C003");
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Compte non présent dans la sélection en cours ! "});
  EXPECT_EQ(Courant(), "445660");

  auto multi = std::make_shared<TMultiFenetrageNoms>();
  DefinirGestionnaireMultiFenetrageGL(multi);
  struct TRetrait {
    ~TRetrait() { DefinirGestionnaireMultiFenetrageGL(nullptr); }
  } retrait;
  f.RadioRevision->setChecked(true);
  f.MenuItemRevisionGLMultiFenetrageClick();
  Aller("411000");
  f.MenuItemRevisionGLMultiFenetrageClick();
  EXPECT_EQ(multi->Comptes, std::vector<std::string>{"445660"});
  EXPECT_EQ(multi->Parametres.DateBalance, tdbRevision);

  const struct {
    const char* Droit;
    QAction* TFormBalance::*Entree;
  } droits[] = {{"CEB1", &TFormBalance::MenuItemEditionBalance},
                {"CEGL", &TFormBalance::MenuItemEditionGL},
                {"CECT", &TFormBalance::MenuItemControlesComptes}};
  for (const auto& d : droits) {
    for (bool accorde : {false, true}) {
      Fonction(d.Droit, accorde);
      f.PopupMenuBalancePopup();
      EXPECT_EQ((f.*(d.Entree))->isVisible(), accorde) << d.Droit;
    }
    Fonction(d.Droit, false);
  }
}

// The notes recap opened from the revision window: on the selected cycle, not modal, its positioning moving the
// balance (the recap's account cleared after), an account outside the balance's selection warned; the exercise
// after the revision date; the notes prints and the worksheets behind their entries.
TEST_P(FormBalance, RecapDesNotesEtEditionsDesNotes) {
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_SUS, NC_PER, NC_REG, NC_EXE, NC_TYP) VALUES (1, \"512000\", \"Rapprocher\", "
      "TRUE, FALSE, FALSE, 0, 0)");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_SUS, NC_PER, NC_REG, NC_EXE, NC_TYP) VALUES (2, \"445660\", \"Déclarer\", "
      "TRUE, FALSE, FALSE, 0, 0)");
  TFormBalance& f = Ouvrir();
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  Aller("C001");
  f.MenuItemListePtSuspens->trigger();
  TFormRecapPtSuspens& r = FormRecapPtSuspens();
  ASSERT_TRUE(r.isVisible());
  EXPECT_FALSE(r.isModal());
  EXPECT_TRUE(r.OuverturePtSuspens);
  EXPECT_EQ(r.EditCycle->text().toStdString(), "B");
  EXPECT_TRUE(r.RadioExercice[erN]->isChecked());
  EXPECT_TRUE(r.MenuItemPositionnerCpt->isVisible());
  EXPECT_EQ(r.windowTitle().toStdString(), "Liste des points en suspens");
  ASSERT_EQ(r.AdvColumnGridPtSuspens->rowCount(), 1);
  // "Se positionner sur ce compte en révision": the balance on 512000, the recap's account used up.
  r.AdvColumnGridPtSuspens->setCurrentCell(0, TFormRecapPtSuspens::colNote);
  r.MenuItemPositionnerCpt->trigger();
  EXPECT_EQ(Courant(), "512000");
  EXPECT_TRUE(r.CptPositionne.empty());
  EXPECT_TRUE(Reponses->Messages.empty());
  // Every cycle in the recap: 445660 is not in the balance of cycle B.
  r.EditCycle->clear();
  r.Recharger();
  ASSERT_EQ(r.AdvColumnGridPtSuspens->rowCount(), 2);
  r.AdvColumnGridPtSuspens->setCurrentCell(0, TFormRecapPtSuspens::colNote);
  ASSERT_EQ(r.Lignes()[0].CompteCache, "445660");
  r.MenuItemPositionnerCpt->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Compte non présent dans la sélection en cours ! "});
  EXPECT_EQ(Courant(), "512000");
  r.close();
  EXPECT_TRUE(r.Cycle.empty());

  // "Liste des notes de compte..." with a revision after the exercise end: every note, N and N+1.
  Revision(EncodeDate(2025, 3, 31));
  f.MenuItemListeNotes->trigger();
  ASSERT_TRUE(r.isVisible());
  EXPECT_FALSE(r.OuverturePtSuspens);
  EXPECT_TRUE(r.RadioExercice[erNEtNP1]->isChecked());
  EXPECT_EQ(r.windowTitle().toStdString(), "Liste des notes de compte");
  // Asked again while shown: loaded again on the new request.
  f.TreeViewORI->setCurrentItem(NoeudCycle("C"));
  f.MenuItemListePtSuspens->trigger();
  ASSERT_TRUE(r.isVisible());
  EXPECT_EQ(r.EditCycle->text().toStdString(), "C");
  ASSERT_EQ(r.AdvColumnGridPtSuspens->rowCount(), 1);
  EXPECT_EQ(r.Lignes()[0].CompteCache, "445660");
  r.close();
  Revision(EncodeDate(2024, 12, 31));
  // The recap and the notes windows of an account opened from the window go when it closes.
  f.MenuItemListePtSuspens->trigger();
  ASSERT_TRUE(r.isVisible());
  Rafraichir(Compta().TableCOMPTE());
  OuvrirNoteCompte("512000", 0, true);
  ASSERT_TRUE(NoteCompteOuverte("512000"));
  f.reject();
  EXPECT_FALSE(r.isVisible());
  EXPECT_FALSE(NoteCompteOuverte("512000"));
  // Opened again on the same cycle.
  TFormBalance& f2 = Ouvrir();

  // The notes prints behind "CENT"; the worksheets of the selected cycle.
  for (bool accorde : {false, true}) {
    Fonction("CENT", accorde);
    f2.PopupMenuBalancePopup();
    EXPECT_EQ(f2.MenuItemEditionNoteCycle->isVisible(), accorde);
    EXPECT_EQ(f2.MenuItemEditionNote->isVisible(), accorde);
  }
  EXPECT_TRUE(f2.MenuItemListeNotes->isVisible());
  {
    // The company's own access: neither the lists nor the notes prints, even with the right.
    struct TAccesEntreprise {
      TAccesEntreprise() { DataModuleBDDCommun().SetModeAccesClient(true); }
      ~TAccesEntreprise() { DataModuleBDDCommun().SetModeAccesClient(false); }
    } acces;
    f2.PopupMenuBalancePopup();
    for (QAction* a : {f2.MenuItemListeNotes, f2.MenuItemListePtSuspens, f2.MenuItemEditionNoteCycle, f2.MenuItemEditionNote})
      EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
  }
  std::vector<std::string> ouvertes;
  const auto ouvrir = [&](QAction* Entree) {
    test::QuandModal([&](QWidget* w) {
      if (qobject_cast<TFormChoixNoteCycle*>(w) != nullptr) ouvertes.push_back("notes de cycle");
      if (qobject_cast<TFormChoixListeNote*>(w) != nullptr) ouvertes.push_back("notes de compte");
      if (auto* o = qobject_cast<TFormEditionOriCycles*>(w)) ouvertes.push_back("feuilles " + o->CycleAppel());
      static_cast<QDialog*>(w)->reject();
    });
    Entree->trigger();
  };
  ouvrir(f2.MenuItemEditionNoteCycle);
  ouvrir(f2.MenuItemEditionNote);
  ouvrir(f2.MenuItemEditionFeuillesTravail);
  EXPECT_EQ(ouvertes, (std::vector<std::string>{"notes de cycle", "notes de compte", "feuilles C"}));
}

// The collectives' print read back from its PDF: the revision-date titles, a supplier collective of both VAT
// kinds closed by its subtotals and its total, a customer collective without them; with no collective the menu
// says there is nothing to print and shows no preview.
TEST_P(FormBalance, EditionDesCollectifs) {
  Sql("UPDATE COMPTE SET CPT_TYPE_TVA = \"E\" WHERE CPT_CODE = \"F001\"");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL, CPT_TYPE_TVA) VALUES (\"F002\", \"Fournisseur Deux\", "
      "\"F\", \"401000\", FALSE, \"D\")");
  Balance("F002", "F", "B", 0, 50, "N", "", "");
  TFormEditionVisuCollectif e;
  e.DateBalance = tdbRevision;
  ASSERT_TRUE(e.Preparer());
  const std::string pdf = (std::filesystem::temp_directory_path() / ("collectifs_" + std::to_string(::getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  std::filesystem::remove(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const std::string& p = pages[0];
  EXPECT_NE(p.find("Collectifs\n"), std::string::npos) << p;
  EXPECT_NE(p.find("Exprimé en euros\n"), std::string::npos) << p;
  EXPECT_NE(p.find("Sld. 31/12/2024"), std::string::npos) << p;
  EXPECT_NE(p.find("Sld. >31/12/2024"), std::string::npos) << p;
  // Without an earlier exercise there is no earlier date to put over N-1 and N-2.
  EXPECT_NE(p.find("Solde N-1 Solde N-2"), std::string::npos) << p;
  EXPECT_EQ(p.find("00/0/0"), std::string::npos) << p;
  {
    Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
    Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
    Compta().MAJParametres();
    ASSERT_TRUE(e.Preparer());
    ExporterQuickRepPDF(e.Rapport(), pdf);
    const std::vector<std::string> n1 = test::PagesMotsPDF(pdf);
    std::filesystem::remove(pdf);
    ASSERT_FALSE(n1.empty());
    EXPECT_NE(n1[0].find("Sld. 31/12/2023 Solde N-2"), std::string::npos) << n1[0];
    Parametre("PAR_DEB_EX1", Variant(VarNull{}));
    Parametre("PAR_FIN_EX1", Variant(VarNull{}));
    Compta().MAJParametres();
  }
  const size_t encaissement = p.find("TVA encaissement 300,00 -300,00"), debits = p.find("TVA débits 50,00 -50,00"),
               total = p.find("TOTAL du collectif 350,00 -350,00");
  ASSERT_NE(encaissement, std::string::npos) << p;
  ASSERT_NE(debits, std::string::npos) << p;
  ASSERT_NE(total, std::string::npos) << p;
  EXPECT_LT(encaissement, debits);
  EXPECT_LT(debits, total);
  // The customers' collective: no subtotal, so no total line.
  EXPECT_EQ(p.find("TOTAL du collectif", total + 1), std::string::npos) << p;
  EXPECT_NE(p.find("411000 Clients 800,00 100,00 700,00"), std::string::npos) << p;

  TFormBalance& f = Ouvrir();
  Fonction("CCOL", true);
  f.PopupMenuBalancePopup();
  EXPECT_TRUE(f.MenuItemEditionCollectifs->isVisible());
  Sql("UPDATE COMPTE SET CPT_COL = FALSE");
  auto noms = std::make_shared<TExecuteurNoms>();
  KELModal::DefinirExecuteur(noms);
  Reponses->Messages.clear();
  f.MenuItemEditionCollectifs->trigger();
  InstallerExecuteurModalQt();
  Fonction("CCOL", false);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucune donnée à éditer !"});
  EXPECT_EQ(std::count(noms->Formes.begin(), noms->Formes.end(), "FormPrevisuGen"), 0);
}

// At opening the firm's cycle documents reach the dossier: the list of what was done in its window, the copied
// file under its cycle in the tree.
TEST_P(FormBalance, DocumentsDeCycleDuCabinetALOuverture) {
  const std::filesystem::path source = std::filesystem::temp_directory_path() / ("firme_" + std::to_string(::getpid()) + ".xlsx");
  std::ofstream(source) << "modele";
  std::filesystem::create_directories(RepDossierCompta());
  Sql("DELETE FROM DOCUMENT_CYCLE", "DB_C_COMPTA");
  Sql(Format("INSERT INTO DOCUMENT_CYCLE (CYC_CODE, DOC_CHEMIN, DOC_NOM, DOC_COPIE, DOC_FIC_GED, DOC_MODELE_GED, DAA_ID, ARBOGED_CH) "
             "VALUES (\"A\", \"%s\", \"Revue capitaux.xlsx\", TRUE, FALSE, FALSE, 0, \"\")",
             source.string()),
      "DB_C_COMPTA");
  auto noms = std::make_shared<TExecuteurNoms>();
  KELModal::DefinirExecuteur(noms);
  Ouvrir();
  InstallerExecuteurModalQt();
  Sql("DELETE FROM DOCUMENT_CYCLE", "DB_C_COMPTA");
  std::filesystem::remove(source);
  std::filesystem::remove(std::filesystem::path(RepDossierCompta()) / "Revue capitaux.xlsx");
  EXPECT_EQ(std::count(noms->Formes.begin(), noms->Formes.end(), "FormIntErreurs"), 1);
  QTreeWidgetItem* a = NoeudCycle("A");
  ASSERT_NE(a, nullptr);
  bool document = false;
  for (int i = 0; i < a->childCount(); ++i) document = document || a->child(i)->text(0).contains("Revue capitaux.xlsx");
  EXPECT_TRUE(document);
}

// The tree's document commands on the real window: a rename the file system refuses warns and keeps file, row
// and caption; a rename done follows in the caption; the annual-file inclusion changes the node's image; the
// link removed, then the dossier folder's file on request.
TEST_P(FormBalance, CommandesDesDocumentsDeCycle) {
  const std::filesystem::path dossier(RepDossierCompta());
  std::filesystem::create_directories(dossier);
  std::ofstream(dossier / "revue.xlsx") << "x";
  const int32_t code = EnregistrerDocumentCycle("B", (dossier / "revue.xlsx").string(), "", false, 0, -1);
  TFormBalance& f = Ouvrir();
  const auto noeud = [&] { return f.NoeudDocumentCycle(code); };
  ASSERT_NE(noeud(), nullptr);
  EXPECT_EQ(noeud()->text(0).toStdString(), "revue.xlsx");
  const auto renommer = [&](const char* Nom) {
    test::QuandModalDe<QInputDialog>([Nom](QInputDialog& d) {
      EXPECT_EQ(d.labelText().toStdString(), "Nouveau nom");
      d.setTextValue(Nom);
      d.accept();
    });
    f.MenuItemRenommerDocCycleExtClick(code);
  };
  renommer("absent/revue.xlsx");
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0].rfind("Impossible de renommer le fichier \"", 0), 0u) << Reponses->Messages[0];
  EXPECT_TRUE(std::filesystem::exists(dossier / "revue.xlsx"));
  EXPECT_EQ(noeud()->text(0).toStdString(), "revue.xlsx");
  renommer("revue 2024.xlsx");
  EXPECT_EQ(noeud()->text(0).toStdString(), "revue 2024.xlsx");
  EXPECT_EQ(LireDocumentCycle(code).Chemin, "revue 2024.xlsx");

  EXPECT_EQ(noeud()->data(0, Qt::UserRole + 2).toInt(), 33);
  f.MenuItemAjouterAuDA_ORIClick(code);
  EXPECT_EQ(noeud()->data(0, Qt::UserRole + 2).toInt(), 29);

  // The link, then the file: both answers Yes.
  Reponses->Messages.clear();
  auto oui = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirDialogue(oui);
  f.MenuItemSupprimerLienDocCycleClick(code);
  KelMessageDlg::DefinirDialogue(Reponses);
  EXPECT_EQ(noeud(), nullptr);
  EXPECT_TRUE(Lignes("SELECT DOC_CODE FROM DOCUMENT_CYCLE").empty());
  EXPECT_FALSE(std::filesystem::exists(dossier / "revue 2024.xlsx"));
  ASSERT_EQ(oui->Messages.size(), 3u);
  EXPECT_EQ(oui->Messages[0], "Etes-vous sûr de vouloir supprimer le lien sur ce document ?");
}

// The annual file from the real window: "Ajouter un document externe..." of the tree links the file chosen in
// "Ajout d'un document" to the cycle (copied into the dossier's folder, its node added); "Dossier annuel..." of the
// tree opens the annual file's selection on that cycle and the one of "Editions" on all cycles, both only with the
// right "REDA".
TEST_P(FormBalance, DocumentExterneEtDossierAnnuel) {
  const bool redaAvant = !LignesRequete("SELECT FONC_CODE FROM FONCTION WHERE FONC_CODE = 'REDA'", "DB_C_COMMUN").empty();
  struct TRetablir {
    bool Avant;
    ~TRetablir() { Fonction("REDA", Avant); }
  } retablir{redaAvant};
  const std::filesystem::path source = std::filesystem::path(RepDossierCompta()).parent_path() / "sources_da" / "revue.pdf";
  std::filesystem::create_directories(source.parent_path());
  std::ofstream(source) << "revue";
  Sql("DELETE FROM DOCUMENT_CYCLE");
  Fonction("REDA", true);
  TFormBalance& f = Ouvrir();
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  const auto entree = [&](const char* Nom) -> QAction* {
    emit f.TreeViewORI->customContextMenuRequested(QPoint(2, 2));
    QAction* r = nullptr;
    for (QAction* a : f.PopupMenuORI->actions())
      if (a->objectName() == Nom) r = a;
    f.PopupMenuORI->hide();
    return r;
  };

  QAction* externe = entree("MenuItemAjouterDocCycleExt");
  ASSERT_NE(externe, nullptr);
  EXPECT_TRUE(externe->isEnabled());
  std::string cycleAjout;
  test::QuandModalDe<TFormAjoutDocumentCycle>([&](TFormAjoutDocumentCycle& w) {
    cycleAjout = w.FCodeCycle;
    w.ChoisirFichier = [&source] { return source.string(); };
    w.BtnParcourir->click();
    w.BitBtnOK->click();
  });
  externe->trigger();
  EXPECT_EQ(cycleAjout, "B");
  EXPECT_EQ(Lignes("SELECT CYC_CODE, DOC_CHEMIN, DAA_ID FROM DOCUMENT_CYCLE"), std::vector<std::string>{"B|revue.pdf|-1"});
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(RepDossierCompta()) / "revue.pdf"));
  const std::vector<std::string> codes = Lignes("SELECT DOC_CODE FROM DOCUMENT_CYCLE");
  ASSERT_EQ(codes.size(), 1u);
  ASSERT_NE(f.NoeudDocumentCycle(std::stoi(codes[0])), nullptr);
  EXPECT_EQ(f.NoeudDocumentCycle(std::stoi(codes[0]))->text(0).toStdString(), "revue.pdf");

  std::vector<std::string> ouvertures;
  const auto dossierAnnuel = [&](QAction* Entree) {
    test::QuandModalDe<TFormSelEditionDossierAnnuel>([&](TFormSelEditionDossierAnnuel& w) {
      ouvertures.push_back("[" + w.FCycleEdition + "]");
      w.reject();
    });
    Entree->trigger();
  };
  QAction* daCycle = entree("MenuItemDossierAnnuelCycle");
  ASSERT_NE(daCycle, nullptr);
  dossierAnnuel(daCycle);
  f.PopupMenuBalancePopup();
  EXPECT_TRUE(f.MenuItemDossierAnnuel->isVisible());
  dossierAnnuel(f.MenuItemDossierAnnuel);
  EXPECT_EQ(ouvertures, (std::vector<std::string>{"[B]", "[]"}));

  Fonction("REDA", false);
  EXPECT_EQ(entree("MenuItemDossierAnnuelCycle"), nullptr);
  f.PopupMenuBalancePopup();
  EXPECT_FALSE(f.MenuItemDossierAnnuel->isVisible());
  f.MenuItemDossierAnnuel->trigger();
  EXPECT_EQ(ouvertures.size(), 2u);
  std::filesystem::remove_all(source.parent_path());
  std::filesystem::remove(std::filesystem::path(RepDossierCompta()) / "revue.pdf");
}

// "Récupération des informations de paie..." of the tree: offered on the cycle "H" only, once the payroll
// product's program stands in the programs folder; it opens the payroll year-end file's recovery window.
TEST_P(FormBalance, RecuperationDesInformationsDePaie) {
  Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES (\"H\", \"Social\")", "DB_C_COMPTA");
  Rafraichir(Compta().TableCYCLE());
  const std::string avant = ParametrageCommun().RepProgramme;
  struct TRetablir {
    std::string Avant;
    ~TRetablir() { ParametrageCommun().RepProgramme = Avant; }
  } retablir{avant};
  const std::filesystem::path programmes = std::filesystem::path(RepDossierCompta()).parent_path() / "programmes_paie";
  std::filesystem::create_directories(programmes);
  ParametrageCommun().RepProgramme = programmes.string();
  TFormBalance& f = Ouvrir();
  const auto entree = [&](const char* Cycle) -> QAction* {
    f.TreeViewORI->setCurrentItem(NoeudCycle(Cycle));
    emit f.TreeViewORI->customContextMenuRequested(QPoint(2, 2));
    QAction* r = nullptr;
    for (QAction* a : f.PopupMenuORI->actions())
      if (a->objectName() == "MenuItemRecupPaie") r = a;
    f.PopupMenuORI->hide();
    return r;
  };
  ASSERT_NE(NoeudCycle("H"), nullptr);
  EXPECT_EQ(entree("H"), nullptr);
  std::ofstream(programmes / "VORASTIN.exe") << "#!/bin/sh\n";
  EXPECT_EQ(entree("B"), nullptr);
  QAction* paie = entree("H");
  ASSERT_NE(paie, nullptr);
  std::string titre;
  test::QuandModalDe<TFormRecuperationROREvuv>([&titre](TFormRecuperationROREvuv& w) {
    titre = w.windowTitle().toStdString();
    w.reject();
  });
  paie->trigger();
  EXPECT_EQ(titre, "Récupération ORIs salaire");
  std::filesystem::remove_all(programmes);
}

// The outside revision assistants as the suite's programs stand: the transfer tool already running for the
// dossier, the data server handing back the letter it is told.
struct TOutilRevUXOuvert : IOutilTransfertRevUX {
  bool FenetreOuverte() override { return true; }
  void DemanderArret() override {}
  bool Demarrer(const std::string&, const std::vector<std::string>&, const std::string&) override { return true; }
};
struct TServeurRevUX : IServeurDonneesRevUX {
  void Recevoir(void*, const std::u16string&, int32_t, TInfosDossierRevUX& I) override {
    Recus.push_back(static_cast<char>(I[PositionCycleRevUX] + 66));
    I[PositionCycleRevUX] = static_cast<uint8_t>(Retour - 66);
  }
  std::vector<char> Recus;
  char Retour = 'B';
};

// "Assistants...": the selected cycle's letter ("B" for all cycles) goes to the revision data server and the
// cycle it hands back is selected; all cycles stay selected; a cycle hidden for having no moved account gives
// the first node, a cycle the tree does not know an error and no move; without the server its message.
TEST_P(FormBalance, AssistantsDeRevisionExternes) {
  DefinirOutilTransfertRevUX(std::make_shared<TOutilRevUXOuvert>());
  struct TRetrait {
    ~TRetrait() {
      DefinirServeurDonneesRevUX(nullptr);
      DefinirOutilTransfertRevUX(nullptr);
    }
  } retrait;
  auto serveur = std::make_shared<TServeurRevUX>();
  // Without the right the button is disabled and its command sends nothing.
  Ouvrir();
  EXPECT_FALSE(F->BitBtnRevUX->isEnabled());
  DefinirServeurDonneesRevUX(serveur);
  F->BitBtnRevUXClick();
  EXPECT_TRUE(serveur->Recus.empty());
  DefinirServeurDonneesRevUX(nullptr);
  Fonction("CASS", true);
  TFormBalance& f = Ouvrir();
  EXPECT_TRUE(f.BitBtnRevUX->isEnabled());
  f.TreeViewORI->setCurrentItem(NoeudCycle("A"));
  f.BitBtnRevUX->click();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{MessageServeurRevUXAbsent});
  EXPECT_EQ(f.CycleSelectionne(), "A");

  DefinirServeurDonneesRevUX(serveur);
  Reponses->Messages.clear();
  serveur->Retour = 'C';
  f.BitBtnRevUX->click();
  EXPECT_EQ(f.CycleSelectionne(), "C");
  EXPECT_EQ(Comptes(), std::vector<std::string>{"445660"});
  f.TreeViewORI->setCurrentItem(f.TreeViewORI->topLevelItem(0));
  f.BitBtnRevUX->click();
  EXPECT_EQ(f.CycleSelectionne(), "*");
  serveur->Retour = 'Q';
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  f.BitBtnRevUX->click();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Cycle \"Q\" non trouvé !"});
  EXPECT_EQ(f.CycleSelectionne(), "B");
  f.CheckBoxMasquerCycleNonMvt->setChecked(true);
  ASSERT_EQ(NoeudCycle("Z"), nullptr);
  serveur->Retour = 'Z';
  f.TreeViewORI->setCurrentItem(NoeudCycle("A"));
  f.BitBtnRevUX->click();
  EXPECT_EQ(f.CycleSelectionne(), "*");
  EXPECT_EQ(serveur->Recus, (std::vector<char>{'A', 'B', 'B', 'A'}));
  EXPECT_EQ(Reponses->Messages.size(), 1u);
}

// "Réciprocité des comptes..." with its right and the window the program installs; "Observations du dossier..."
// with its right opens the open dossier's record on its observations only.
TEST_P(FormBalance, ReciprociteDesComptesEtObservationsDuDossier) {
  int reciproques = 0;
  TServicesFenetresBalance s;
  s.ComptesReciproques = [&reciproques](QWidget*) { ++reciproques; };
  TFormBalance& f = Ouvrir();
  f.PopupMenuBalancePopup();
  EXPECT_FALSE(f.MenuItemCptReciproque->isVisible());
  EXPECT_FALSE(f.MenuItemObservationDossier->isVisible());
  f.MenuItemCptReciproque->trigger();
  f.MenuItemObservationDossier->trigger();  // no right: no record opens (a modal would stay unanswered)
  Fonction("RCRQ", true);
  f.PopupMenuBalancePopup();
  EXPECT_FALSE(f.MenuItemCptReciproque->isVisible());  // nothing installed
  DefinirServicesFenetresBalance(s);
  struct TRetour {
    ~TRetour() { DefinirServicesFenetresBalance({}); }
  } retour;
  f.PopupMenuBalancePopup();
  EXPECT_TRUE(f.MenuItemCptReciproque->isVisible());
  f.MenuItemCptReciproque->trigger();
  EXPECT_EQ(reciproques, 1);

  Fonction("TDOS", true);
  f.PopupMenuBalancePopup();
  EXPECT_TRUE(f.MenuItemObservationDossier->isVisible());
  bool observations = false;
  std::string dossier;
  test::QuandModalDe<TFormDossier>([&](TFormDossier& d) {
    observations = d.OngletObservationSeul && d.Onglets->currentWidget() == d.OngletObservations;
    dossier = d.DosCode;
    d.done(QDialog::Rejected);
  });
  f.MenuItemObservationDossier->trigger();
  EXPECT_TRUE(observations);
  EXPECT_EQ(dossier, CodeDossierEnCours());
}

// The recipients' tabs under the grid: the firm's recipients in code order, marked when the dossier holds their
// note of the working exercise, the marks following the revision date; a tab opens the recipient's note. The
// header's dossier label opens the dossier's record.
TEST_P(FormBalance, OngletsDesDestinatairesEtFicheDuDossier) {
  Sql("DELETE FROM DESTINATAIRE_NOTE", "DB_C_COMPTA");
  Sql("DELETE FROM DESTINATAIRE_NOTE");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('EC', 'Expert-comptable')", "DB_C_COMPTA");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('CLI', 'Client')", "DB_C_COMPTA");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('EC', '{\\rtf1 Note de N\\par}')");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_NP1) VALUES ('CLI', '{\\rtf1 Note de N+1\\par}')");
  struct TNettoyage {
    ~TNettoyage() {
      AppelEditeurDestNote().LiberationFiches();
      Sql("DELETE FROM DESTINATAIRE_NOTE", "DB_C_COMPTA");
      Sql("DELETE FROM DESTINATAIRE_NOTE");
      Revision(EncodeDate(2024, 12, 31));
    }
  } nettoyage;
  {
    // The company's own access has no recipients' tabs.
    DataModuleBDDCommun().SetModeAccesClient(true);
    struct TRetour {
      ~TRetour() { DataModuleBDDCommun().SetModeAccesClient(false); }
    } retour;
    EXPECT_TRUE(Ouvrir().TabControlAppelNote->isHidden());
  }
  TFormBalance& f = Ouvrir();
  QTabBar* t = f.TabControlAppelNote;
  EXPECT_FALSE(t->isHidden());
  EXPECT_TRUE(f.DBGridBALANCE->horizontalHeaderItem(TFormBalance::colNt)->toolTip().startsWith("Légende colonne \"Nt\" :"));
  ASSERT_EQ(t->count(), 2);
  EXPECT_EQ(t->tabText(0).toStdString(), "Client");
  EXPECT_EQ(t->tabText(1).toStdString(), "Expert-comptable");
  EXPECT_EQ(f.DnCodes, (std::vector<std::string>{"CLI", "EC"}));
  EXPECT_TRUE(t->tabIcon(0).isNull());
  EXPECT_FALSE(t->tabIcon(1).isNull());
  // The revision date after the exercise end: the notes of N+1 mark their recipients.
  Revision(EncodeDate(2025, 3, 31));
  f.TabControlAppelNoteGetImageIndex();
  EXPECT_EQ(f.LstNoteDestinataire, std::set<std::string>{"CLI"});
  EXPECT_FALSE(t->tabIcon(0).isNull());
  EXPECT_TRUE(t->tabIcon(1).isNull());
  QTest::mouseClick(t, Qt::LeftButton, Qt::NoModifier, t->tabRect(0).center());
  EXPECT_EQ(NbEditeursRTFVisibles(), 1);
  bool ouvert = false;
  for (const auto& e : AppelEditeurDestNote().ListeFiches())
    if (e->isVisible()) ouvert = e->objectName().toStdString() == NomFenetreNoteDestinataire("CLI", 10);
  EXPECT_TRUE(ouvert);
  AppelEditeurDestNote().FermetureFiches();
  // The next recipient chosen by the keyboard opens its note as the click does.
  t->setFocus();
  QTest::keyClick(t, Qt::Key_Right);
  EXPECT_EQ(t->currentIndex(), 1);
  ouvert = false;
  for (const auto& e : AppelEditeurDestNote().ListeFiches())
    if (e->isVisible()) ouvert = ouvert || e->objectName().toStdString() == NomFenetreNoteDestinataire("EC", 10);
  EXPECT_TRUE(ouvert);
  AppelEditeurDestNote().FermetureFiches();
  EXPECT_TRUE(Reponses->Messages.empty());

  std::string dossier;
  test::QuandModalDe<TFormDossier>([&](TFormDossier& d) {
    dossier = d.DosCode;
    d.done(QDialog::Rejected);
  });
  QTest::mouseClick(f.LabelExercice, Qt::LeftButton);
  EXPECT_EQ(dossier, CodeDossierEnCours());
}

// The client's note of an account marks its "Nt" cell in the client's access only.
TEST_P(FormBalance, NoteClientDansLaColonneNt) {
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE, NC_SUS, NC_PER, NC_REG) VALUES "
      "(1, \"101000\", 0, 2, \"Pour le client\", FALSE, FALSE, FALSE)");
  struct TNettoyage {
    ~TNettoyage() {
      DataModuleBDDCommun().SetModeAccesClient(false);
      Sql("DELETE FROM NOTES_COMPTE");
    }
  } nettoyage;
  const auto marque = [this] {
    Aller("101000");
    return F->DBGridBALANCE->item(F->DBGridBALANCE->currentRow(), TFormBalance::colNt)->data(Qt::UserRole + 3).toInt();
  };
  Ouvrir();
  EXPECT_EQ(marque(), mcAucune);
  DataModuleBDDCommun().SetModeAccesClient(true);
  Ouvrir();
  EXPECT_EQ(marque(), mcIcone306);
}

// "...": an unused assistant ticked in "Liste des DAZ à afficher systématiquement" stays in the tree with the
// unused ones hidden, the choice stored in the dossier.
TEST_P(FormBalance, DazAfficherSystematiquement) {
  Fonction("CRBQ", true);
  DefinirCyclesORI(coRappBanque, "B");
  struct TRetour {
    ~TRetour() {
      ReinitialiserTableORI();
      Parametre("PAR_ORI_AFF", Variant(""));
      Fonction("CRBQ", false);
    }
  } retour;
  TFormBalance& f = Ouvrir();
  const auto rapprochement = [&] {
    QTreeWidgetItem* b = NoeudCycle("B");
    for (int i = 0; b != nullptr && i < b->childCount(); ++i)
      if (b->child(i)->text(0) == "Rapprochement bancaire") return true;
    return false;
  };
  ASSERT_TRUE(rapprochement());
  f.CheckBoxMasquerORI->setChecked(true);
  ASSERT_FALSE(rapprochement());
  EXPECT_EQ(f.BitBtnListeORIAff->toolTip().toStdString(), "Choix des DAZ à afficher systématiquement");
  std::string titre;
  test::QuandModalDe<TFormListeORITjrsAffiche>([&](TFormListeORITjrsAffiche& l) {
    titre = l.windowTitle().toStdString();
    for (int r = 0; r < l.AdvColumnGridORI->rowCount(); ++r)
      if (l.AdvColumnGridORI->item(r, 2)->text() == "Rapprochement bancaire") l.AdvColumnGridORI->setCurrentCell(r, 1);
    l.BtnSelection->click();
    l.BtnFermer->click();
  });
  QTest::mouseClick(f.BitBtnListeORIAff, Qt::LeftButton);
  EXPECT_EQ(titre, "Liste des DAZ à afficher systématiquement");
  EXPECT_EQ(Trim(DataModuleBDDCompta().TablePARAMETRE()->FieldByName("PAR_ORI_AFF").AsString()), "coRappBanque;");
  EXPECT_TRUE(rapprochement());
}

// Hiding the cycles without movement keeps the selected cycle opened as it was; hiding the unused assistants
// builds the tree again on "Tous", the balance of every cycle back.
TEST_P(FormBalance, ArbreReconstruitSelonLeControle) {
  TFormBalance& f = Ouvrir();
  const int tous = f.DBGridBALANCE->rowCount();
  f.TreeViewORI->setCurrentItem(NoeudCycle("B"));
  ASSERT_LT(f.DBGridBALANCE->rowCount(), tous);
  NoeudCycle("B")->setExpanded(true);
  f.CheckBoxMasquerCycleNonMvt->setChecked(true);
  ASSERT_NE(NoeudCycle("B"), nullptr);
  EXPECT_EQ(f.TreeViewORI->currentItem(), NoeudCycle("B"));
  EXPECT_TRUE(NoeudCycle("B")->isExpanded());
  const int b = f.DBGridBALANCE->rowCount();
  f.CheckBoxMasquerORI->setChecked(true);
  EXPECT_EQ(f.TreeViewORI->currentItem(), NoeudCycle("*"));
  EXPECT_FALSE(NoeudCycle("*")->isExpanded());
  EXPECT_GT(f.DBGridBALANCE->rowCount(), b);
  // On "Tous" the tree is built without reloading, the selection staying there.
  f.CheckBoxMasquerORI->setChecked(false);
  EXPECT_EQ(f.TreeViewORI->currentItem(), NoeudCycle("*"));
}

// Without the document store the account's documents are neither offered nor opened by Ctrl+D.
TEST_P(FormBalance, DocumentsDuCompteSansLeMagasin) {
  TFormBalance& f = Ouvrir();
  Aller("512000");
  f.PopupMenuBalancePopup();
  EXPECT_FALSE(f.MenuItemDocSurLeCompte->isVisible());
  auto noms = std::make_shared<TExecuteurNoms>();
  KELModal::DefinirExecuteur(noms);
  f.DBGridBALANCE->setFocus();
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_D, Qt::ControlModifier);
  InstallerExecuteurModalQt();
  EXPECT_TRUE(noms->Formes.empty());
}

// "Documents G.E.D. sur le compte...": a document linked there is filed under the revision's classification
// (the web platform's pick too), and the grid's document marker follows at once.
TEST_P(FormBalance, DocumentsDuCompteSousLePlanDeLaRevision) {
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  ged.NomDocumentWeb = [](int32_t Id) { return "Web " + std::to_string(Id); };
  DefinirServicesDocumentsGED(ged);
  Sql("DELETE FROM PLAN_CLASSEMENT", "DB_C_COMMUN");
  Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_CH, ARBOGED_ID, PC_MODE_AUTO) VALUES ('CREV', 'Revision', 4, FALSE)", "DB_C_COMMUN");
  struct TRetrait {
    ~TRetrait() {
      DefinirServicesDocumentsGED({});
      Sql("DELETE FROM PLAN_CLASSEMENT", "DB_C_COMMUN");
      Sql("DELETE FROM DOCUMENT_COMPTE");
    }
  } retrait;
  TFormBalance& f = Ouvrir();
  Aller("512000");
  f.PopupMenuBalancePopup();
  EXPECT_TRUE(f.MenuItemDocSurLeCompte->isVisible());
  bool lie = false;
  test::QuandModalDe<TFormListeDocuments>([&](TFormListeDocuments& l) {
    lie = static_cast<bool>(l.BoutonGED->SurApresLiesListeDoc);
    if (lie) l.BoutonGED->SurApresLiesListeDoc({"44;x"});
    l.close();
  });
  f.MenuItemDocSurLeCompte->trigger();
  EXPECT_TRUE(lie);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, DAA_ID, ARBOGED_CH FROM DOCUMENT_COMPTE"), std::vector<std::string>{"512000|44|Racine\tRevision"});
  EXPECT_EQ(f.Marqueurs.DocNetNp1.count("512000"), 1u);
  EXPECT_EQ(Courant(), "512000");
}

// A visa given on the ledger page reaches the cycles' captions and the progress bars at once, the balance's
// reopening by the ledger reloading the cycles' counters.
TEST_P(FormBalance, VisaDuGrandLivreDansLesCyclesEtLaProgression) {
  TFormBalance& f = Ouvrir();
  ASSERT_EQ(NoeudCycle("*")->text(0).toStdString(), "Tous (57%)");
  Aller("445660");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Return);
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  f.FrameOutilsRevGrandLivre->BitBtnReviser->click();
  ASSERT_EQ(Visas("445660"), "O|JD|");
  EXPECT_EQ(NoeudCycle("*")->text(0).toStdString(), "Tous (71%)");
  EXPECT_EQ(f.ProgressBarRevises->format().toStdString(), "5 comptes révisés sur 7");
}


// The grid opens with the widths a sort gives back to a column: the cycle 22, the marks and notes 18, the
// amounts 88; a sort on a column and away from it leaves the width the user had.
TEST_P(FormBalance, LargeursDesColonnesCommeApresUnTri) {
  TFormBalance& f = Ouvrir();
  QTableWidget& g = *f.DBGridBALANCE;
  for (int c : {TFormBalance::colNtMoins, TFormBalance::colDebitN, TFormBalance::colCreditN}) g.setColumnHidden(c, false);
  const std::vector<std::pair<int, int>> largeurs = {
      {TFormBalance::colCyc, 22},     {TFormBalance::colNt, 18},      {TFormBalance::colNtMoins, 18},
      {TFormBalance::colRv, 18},      {TFormBalance::colDebitN, 88},  {TFormBalance::colCreditN, 88},
      {TFormBalance::colSoldeN, 88},  {TFormBalance::colSoldeNP1, 88}};
  for (const auto& [c, l] : largeurs) EXPECT_EQ(g.columnWidth(c), l) << c;
  f.DBGridBALANCETitleClick(TFormBalance::colRv);
  EXPECT_EQ(g.columnWidth(TFormBalance::colRv), 39);
  f.DBGridBALANCETitleClick(TFormBalance::colDebitN);
  f.DBGridBALANCETitleClick(TFormBalance::colCompte);
  for (const auto& [c, l] : largeurs) EXPECT_EQ(g.columnWidth(c), l) << c;
}

// "Contrôle des pièces...": the choice of the journal natures comes first, modal; cancelled, nothing is controlled.
TEST_P(FormBalance, ControleDesPiecesParLeChoixDesNatures) {
  struct TNoms : IExecuteurModal {
    std::vector<std::string> Formes;
    int Executer(IFormeModale& Forme) override {
      Formes.push_back(Forme.NomForme());
      return 2;
    }
  };
  auto noms = std::make_shared<TNoms>();
  KELModal::DefinirExecuteur(noms);
  TFormBalance& f = Ouvrir();
  f.MenuItemControlePiece->trigger();
  EXPECT_EQ(noms->Formes, std::vector<std::string>{"FormSelectJnlRedondancePiece"});
  EXPECT_TRUE(Reponses->Messages.empty());
}

KEL_INSTANCIER_MAGASINS(FormBalance);

}  // namespace
}  // namespace kel
