// The revision window offscreen on the small dossier of the workspace's tests (file stores), with the real
// revision ledger frame: the working exercise and situation from the revision date, the opening without and with
// a saved state, the saved columns, the visas by key with the cursor moving on and the cycle devalidated, the
// ledger page by Enter and back by Escape, the cycle commands behind their question, the command words, a cycle
// document that is gone, and a failing opening step.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "revision/workspace/qt/F_Balance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"
#include "ui/KELModal.h"
#include "ui/KELShell.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/ori/AppelORI.h"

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
    if (Ouvert()) Fonction("RSUP", false);
    TDossierBalanceTest::TearDown();
  }
  static void Fonction(const char* Code, bool Accorde) {
    Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + Code + "'", "DB_C_COMMUN");
    if (Accorde) Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + Code + "')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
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
    EXPECT_EQ(Reponses->Messages, c.Avertissement ? std::vector<std::string>{"Avertissement : les soldes sont présentés à la date de révision !"}
                                                  : std::vector<std::string>{})
        << DateToStr(c.Revision);
  }
  Revision(EncodeDate(2024, 12, 31));
}

TEST_P(FormBalance, OuvertureSansEtPuisAvecEtatSauve) {
  TFormBalance& f = Ouvrir();
  EXPECT_TRUE(f.windowTitle().startsWith("Révision - "));
  EXPECT_EQ(f.CycleSelectionne(), "*");
  EXPECT_EQ(f.TreeViewORI->currentItem()->text(0).toStdString(), "Tous (57%)");
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"101000", "401000", "41", "411000", "445660", "512000"}));
  EXPECT_EQ(f.DBGridBALANCE->item(2, TFormBalance::colLibelle)->text().toStdString(), "Collectif client");
  EXPECT_EQ(f.ColonnesAppliquees, "NOOOONNOONNONNNNO");
  EXPECT_TRUE(f.DBGridBALANCE->isColumnHidden(TFormBalance::colNt));
  EXPECT_FALSE(f.DBGridBALANCE->isColumnHidden(TFormBalance::colRv));
  EXPECT_TRUE(Reponses->Messages.empty());

  // A second opening over a saved state: its cycle, combo and class totals; an old column string of 10.
  Sql("INSERT INTO AVANCEMENT (CYC_CODE, AVA_TOTALISATION) VALUES (\"B\", \"True\")");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleFenetre, "Colonnes", "OOOOOOOOOO");
  TFormBalance& g = Ouvrir();
  EXPECT_EQ(g.CycleSelectionne(), "B");
  EXPECT_TRUE(g.CheckBoxTotalisation->isChecked());
  EXPECT_EQ(Comptes(), (std::vector<std::string>{"512000", "TOTAL SOUS-CLASSE 51", "TOTAL CLASSE 5", "C001", "C002", "C003",
                                                 "TOTAL CLASSE C", "F001", "TOTAL CLASSE F"}));
  EXPECT_EQ(g.DBGridBALANCE->item(2, TFormBalance::colCyc)->text().toStdString(), "-");
  EXPECT_EQ(g.DBGridBALANCE->item(2, TFormBalance::colCompte)->text().toStdString(), "TOTAL CLASSE 5");
  EXPECT_EQ(g.DBGridBALANCE->item(6, TFormBalance::colLibelle)->text().toStdString(), "TOTAL des CLIENTS");
  EXPECT_EQ(g.ColonnesAppliquees, "NOOOONNOOOOOOOOOO");
  EXPECT_TRUE(g.DBGridBALANCE->isColumnHidden(TFormBalance::colSuperv));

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
  // A collective line is no account.
  Aller("411000");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Return);
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun compte à afficher !"});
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
  f.LancerModule("GUIDEREVISION");
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGuideRev);
  f.AfficherOngletBalance();
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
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

TEST_P(FormBalance, EtapeEnEchecArreteLOuverture) {
  Sql("DROP TABLE AVANCEMENT");
  TFormBalance& f = Ouvrir();
  EXPECT_FALSE(f.Chargement);
  EXPECT_EQ(f.DBGridBALANCE->rowCount(), 0);
  EXPECT_EQ(Reponses->Messages.size(), 1u);
}

KEL_INSTANCIER_MAGASINS(FormBalance);

}  // namespace
}  // namespace kel
