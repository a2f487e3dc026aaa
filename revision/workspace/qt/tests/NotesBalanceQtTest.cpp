// The account notes panel of the revision window offscreen on the workspace's small dossier (file stores), with
// the real note frames: "Avancé" shows the panel on the current account (the follow-up tab for a customer
// only), a class total hides the frames and their images, the note exercise N-2 titles the tabs and hides the
// print option, the print options stored on the account (and refused without notes), the grid's note marker,
// and the pending follow-up note saved when the row moves and when the window closes.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "revision/NotesCompte.h"
#include "revision/ledger/EditionsGrandLivre.h"
#include "revision/ledger/qt/FrameOutilsRevGrandLivre.h"
#include "revision/qt/F_NotesCompte.h"
#include "revision/workspace/qt/F_Balance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "ui/KELModal.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class NotesBalanceQt : public TDossierBalanceTest {
protected:
  void SetUp() override {
    TDossierBalanceTest::SetUp();
    if (!Ouvert()) return;
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Sql("DELETE FROM AVANCEMENT");
    Sql("UPDATE COMPTE SET CPT_LETTRABLE = \"O\", CPT_NOTE_IMPGL = FALSE, CPT_NOTE_LET = FALSE WHERE CPT_CODE = \"445660\"");
    Rafraichir(Compta().TableCOMPTE());
    TNoteTexteCompte n;
    n.Texte = "Vérifier le solde";
    AjouterNoteCompte(false, "445660", 0, n);
  }
  void TearDown() override {
    F.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LibererCreerFiches();
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    if (Ouvert())
      for (int i = 1; i <= 2; ++i) {
        Parametre("PAR_DEB_EX" + std::to_string(i), Variant(VarNull{}));
        Parametre("PAR_FIN_EX" + std::to_string(i), Variant(VarNull{}));
      }
    TDossierBalanceTest::TearDown();
  }
  TFormBalance& Ouvrir() {
    F = std::make_unique<TFormBalance>();
    F->show();
    return *F;
  }
  int Rangee(const std::string& Compte) const {
    for (int i = 0; i < F->DBGridBALANCE->rowCount(); ++i)
      if (F->DBGridBALANCE->item(i, TFormBalance::colCompte)->text().toStdString() == Compte) return i;
    return -1;
  }
  void Aller(const std::string& Compte) {
    const int r = Rangee(Compte);
    ASSERT_GE(r, 0) << Compte;
    F->DBGridBALANCE->setCurrentCell(r, TFormBalance::colLibelle);
  }
  bool Onglet(QWidget* Page) const { return F->PageControlNotes->isTabVisible(F->PageControlNotes->indexOf(Page)); }
  std::string Titre(QWidget* Page) const { return F->PageControlNotes->tabText(F->PageControlNotes->indexOf(Page)).toStdString(); }
  bool Image(QWidget* Page) const { return !F->PageControlNotes->tabIcon(F->PageControlNotes->indexOf(Page)).isNull(); }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  std::unique_ptr<TFormBalance> F;
};

TEST_P(NotesBalanceQt, LePanneauSuitLeCompte) {
  TFormBalance& f = Ouvrir();
  EXPECT_FALSE(f.PanelAvance->isVisible());
  // The grid's marker of the account with a note.
  EXPECT_EQ(f.Marqueurs.Nota, std::set<std::string>{"445660"});
  EXPECT_NE(f.DBGridBALANCE->item(Rangee("445660"), TFormBalance::colNt)->data(Qt::UserRole + 3).toInt(), 0);
  EXPECT_EQ(f.DBGridBALANCE->item(Rangee("512000"), TFormBalance::colNt)->data(Qt::UserRole + 3).toInt(), 0);

  Aller("445660");
  f.CheckBoxAvance->click();
  ASSERT_TRUE(f.PanelAvance->isVisible());
  EXPECT_EQ(f.PanelAvance->height(), 263);
  EXPECT_TRUE(f.FrameNoteCpt->isVisible());
  EXPECT_EQ(f.FrameNoteCpt->CptCode(), "445660");
  EXPECT_FALSE(Onglet(f.TabSheetSuiviTiers));
  EXPECT_TRUE(Onglet(f.TabSheetNotesCalcul));
  EXPECT_FALSE(Onglet(f.TabSheetNoteClient));
  EXPECT_EQ(Titre(f.TabSheetNotes), "Note (N)");
  EXPECT_TRUE(Image(f.TabSheetNotes));
  EXPECT_FALSE(Image(f.TabSheetNotesCalcul));

  // Another general account: its notes frame follows.
  Aller("512000");
  EXPECT_EQ(f.FrameNoteCpt->CptCode(), "512000");
  EXPECT_FALSE(Image(f.TabSheetNotes));

  // A customer: the follow-up tab.
  f.TabControlCollectif->setCurrentIndex(1);
  ASSERT_EQ(f.DBGridBALANCE->rowCount(), 1);
  EXPECT_TRUE(Onglet(f.TabSheetSuiviTiers));
  EXPECT_EQ(f.FrameNoteCpt->CptCode(), "C002");
  EXPECT_EQ(f.FrameNoteTiers->CptCode(), "C002");

  // A class total: the frames hidden, no image left.
  f.TabControlCollectif->setCurrentIndex(0);
  Aller("445660");
  f.CheckBoxTotalisation->click();
  int total = -1;
  for (int i = 0; i < f.DBGridBALANCE->rowCount() && total < 0; ++i)
    if (f.DBGridBALANCE->item(i, TFormBalance::colLibelle)->text().startsWith("TOTAL")) total = i;
  ASSERT_GE(total, 0);
  f.DBGridBALANCE->setCurrentCell(total, TFormBalance::colLibelle);
  EXPECT_FALSE(f.FrameNoteCpt->isVisible());
  for (QWidget* p : {f.TabSheetNotes, f.TabSheetNotesCalcul, f.TabSheetNoteClient, f.TabSheetSuiviTiers}) EXPECT_FALSE(Image(p));
  EXPECT_FALSE(f.CheckBoxImprimerGL->isEnabled());
}

// A note saved in the account's notes window opened by Ctrl+N reaches the grid's marker when the revision window
// is activated again after that window closed.
TEST_P(NotesBalanceQt, NoteSauveeAilleursVueALActivation) {
  Rafraichir(Compta().TableCOMPTE());
  TFormBalance& f = Ouvrir();
  Aller("512000");
  QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(NoteCompteOuverte("512000"));
  QEvent quitte(QEvent::WindowDeactivate);
  QApplication::sendEvent(&f, &quitte);
  TFormNotesCompte* notes = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "FormNotesCompte_1") notes = qobject_cast<TFormNotesCompte*>(w);
  ASSERT_NE(notes, nullptr);
  QTest::mouseClick(notes->FrameNoteCpt->BitBtnAjouter, Qt::LeftButton);
  notes->FrameNoteCpt->MemoTexte->setFocus();
  QTest::keyClicks(notes->FrameNoteCpt->MemoTexte, "Rapprochement a joindre");
  QTest::mouseClick(notes->FrameNoteCpt->BitBtnValider, Qt::LeftButton);
  ASSERT_TRUE(notes->close());
  ASSERT_FALSE(NoteCompteOuverte("512000"));
  // Written by the notes window, not yet seen by the revision window.
  ASSERT_EQ(f.ListesNotes.CptNotaN.count("512000"), 0u);
  QEvent active(QEvent::WindowActivate);
  QApplication::sendEvent(&f, &active);
  EXPECT_EQ(f.ListesNotes.CptNotaN.count("512000"), 1u);
  EXPECT_NE(f.DBGridBALANCE->item(Rangee("512000"), TFormBalance::colNt)->data(Qt::UserRole + 3).toInt(), 0);
  EXPECT_EQ(f.DBGridBALANCE->currentRow(), Rangee("512000"));
}

// A held arrow key moves the cursor at each repeat; the notes panel follows once, when the key is let go.
TEST_P(NotesBalanceQt, FlecheMaintenueLesNotesSuiventAuRelachement) {
  TFormBalance& f = Ouvrir();
  for (int i = 0; i < f.TreeViewORI->topLevelItemCount(); ++i)
    if (f.TreeViewORI->topLevelItem(i)->data(0, Qt::UserRole).toString() == "B") f.TreeViewORI->setCurrentItem(f.TreeViewORI->topLevelItem(i));
  ASSERT_EQ(f.CycleSelectionne(), "B");
  Aller("512000");
  f.CheckBoxAvance->click();
  ASSERT_EQ(f.FrameNoteCpt->CptCode(), "512000");
  const auto touche = [&](QEvent::Type Type, bool Repete) {
    QKeyEvent e(Type, Qt::Key_Down, Qt::NoModifier, QString(), Repete);
    QApplication::sendEvent(f.DBGridBALANCE, &e);
  };
  touche(QEvent::KeyPress, false);
  for (int i = 0; i < 2; ++i) {
    touche(QEvent::KeyRelease, true);
    touche(QEvent::KeyPress, true);
  }
  ASSERT_EQ(f.DBGridBALANCE->currentRow(), Rangee("C003"));
  EXPECT_EQ(f.FrameNoteCpt->CptCode(), "512000");
  touche(QEvent::KeyRelease, false);
  EXPECT_EQ(f.FrameNoteCpt->CptCode(), "C003");
  // The wheel turning holds the notes back too, until its timer runs once it stops.
  QWheelEvent molette(QPointF(5, 5), f.DBGridBALANCE->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(f.DBGridBALANCE->viewport(), &molette);
  Aller("512000");
  EXPECT_EQ(f.FrameNoteCpt->CptCode(), "C003");
  f.TimerScrollTimer();
  EXPECT_EQ(f.FrameNoteCpt->CptCode(), "512000");
  // A click after the wheel: the notes follow the line clicked without waiting.
  QApplication::sendEvent(f.DBGridBALANCE->viewport(), &molette);
  const QModelIndex c001 = f.DBGridBALANCE->model()->index(Rangee("C001"), TFormBalance::colLibelle);
  f.DBGridBALANCE->scrollTo(c001);
  QTest::mouseClick(f.DBGridBALANCE->viewport(), Qt::LeftButton, Qt::NoModifier, f.DBGridBALANCE->visualRect(c001).center());
  EXPECT_EQ(f.FrameNoteCpt->CptCode(), "C001");
}

TEST_P(NotesBalanceQt, ExerciceDesNotesNMoins2) {
  for (int i = 1; i <= 2; ++i) {
    Parametre("PAR_DEB_EX" + std::to_string(i), Variant(VarDate{EncodeDate(2024 - i, 1, 1)}));
    Parametre("PAR_FIN_EX" + std::to_string(i), Variant(VarDate{EncodeDate(2024 - i, 12, 31)}));
  }
  Compta().MAJParametres();
  TFormBalance& f = Ouvrir();
  ASSERT_EQ(f.ComboBoxExerciceNote->count(), 4);
  Aller("445660");
  f.CheckBoxAvance->click();
  EXPECT_TRUE(f.CheckBoxImprimerGL->isVisible());
  f.ComboBoxExerciceNote->setCurrentIndex(3);
  f.ComboBoxExerciceNoteChange();
  EXPECT_EQ(Titre(f.TabSheetNotes), "Note (N-2)");
  EXPECT_EQ(Titre(f.TabSheetNotesCalcul), "Note de calcul (N-2)");
  EXPECT_FALSE(f.CheckBoxImprimerGL->isVisible());
  EXPECT_EQ(f.FrameNoteCpt->Exercice(), 2);
}

// Ctrl+Alt+A and M edit in the notes frame of the panel for N only; Ctrl+V without text in the clipboard pastes
// the copied notes into the shown notes grid; an earlier note exercise takes no key.
TEST_P(NotesBalanceQt, NotesAuClavier) {
  for (int i = 1; i <= 2; ++i) {
    Parametre("PAR_DEB_EX" + std::to_string(i), Variant(VarDate{EncodeDate(2024 - i, 1, 1)}));
    Parametre("PAR_FIN_EX" + std::to_string(i), Variant(VarDate{EncodeDate(2024 - i, 12, 31)}));
  }
  Compta().MAJParametres();
  TFormBalance& f = Ouvrir();
  Aller("445660");
  f.CheckBoxAvance->click();
  ASSERT_TRUE(f.FrameNoteCpt->isVisible());
  QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(f.FrameNoteCpt->EnEdition());
  f.FrameNoteCpt->AnnulerNote();
  QTest::keyClick(&f, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(f.FrameNoteCpt->EnEdition());
  EXPECT_EQ(f.FrameNoteCpt->MemoTexte->toPlainText().toStdString(), "Vérifier le solde");
  f.FrameNoteCpt->AnnulerNote();

  // The note copied, the clipboard without text: Ctrl+V on another account pastes it there.
  f.FrameNoteCpt->GridNotes->selectAll();
  f.FrameNoteCpt->CopierNotesSelectionnees();
  QGuiApplication::clipboard()->clear();
  Aller("512000");
  ASSERT_TRUE(f.FrameNoteCpt->Notes().empty());
  QTest::keyClick(&f, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(f.FrameNoteCpt->Notes().size(), 1u);
  EXPECT_EQ(f.FrameNoteCpt->Notes()[0].Texte, "Vérifier le solde");

  // A note being typed: Cancel to the question keeps the tab, No drops the edit and lets it go; the note
  // exercise shows on the notes grids only.
  QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
  f.FrameNoteCpt->MemoTexte->setPlainText("Relancer la banque");
  Reponses->Reponses = {mrCancel};
  f.PageControlNotes->setCurrentWidget(f.TabSheetNotesCalcul);
  EXPECT_EQ(f.PageControlNotes->currentWidget(), f.TabSheetNotes);
  EXPECT_TRUE(f.FrameNoteCpt->EnEdition());
  // Nor does the page change: the balance page stays with the note being typed.
  Reponses->Reponses = {mrCancel};
  f.PageControlRevision->setCurrentWidget(f.TabSheetGrandLivre);
  EXPECT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetBalance);
  EXPECT_TRUE(f.FrameNoteCpt->EnEdition());
  EXPECT_EQ(f.FrameNoteCpt->MemoTexte->toPlainText().toStdString(), "Relancer la banque");
  Reponses->Reponses = {mrNo};
  f.PageControlNotes->setCurrentWidget(f.TabSheetNotesCalcul);
  EXPECT_EQ(f.PageControlNotes->currentWidget(), f.TabSheetNotesCalcul);
  EXPECT_EQ(f.FrameNoteCpt->Notes().size(), 1u);
  EXPECT_TRUE(f.ComboBoxExerciceNote->isVisible());
  f.PageControlNotes->setCurrentWidget(f.TabSheetNotes);

  // N-2: nothing.
  f.ComboBoxExerciceNote->setCurrentIndex(3);
  f.ComboBoxExerciceNoteChange();
  QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_FALSE(f.FrameNoteCpt->EnEdition());
}

TEST_P(NotesBalanceQt, OptionsDImpressionDuCompte) {
  TFormBalance& f = Ouvrir();
  Aller("445660");
  f.CheckBoxAvance->click();
  ASSERT_TRUE(f.CheckBoxImprimerGL->isEnabled());
  EXPECT_FALSE(f.CheckBoxImpSeulEcrNonLettr->isEnabled());
  f.CheckBoxImprimerGL->click();
  EXPECT_TRUE(LireOptionsImpressionGL("445660").ImpGL);
  ASSERT_TRUE(f.CheckBoxImpSeulEcrNonLettr->isEnabled());
  f.CheckBoxImpSeulEcrNonLettr->click();
  EXPECT_TRUE(LireOptionsImpressionGL("445660").SeulEcrNonLet);
  // Unticking the print option unticks, disables and clears the other.
  f.CheckBoxImprimerGL->click();
  EXPECT_FALSE(f.CheckBoxImpSeulEcrNonLettr->isChecked());
  EXPECT_FALSE(f.CheckBoxImpSeulEcrNonLettr->isEnabled());
  EXPECT_FALSE(LireOptionsImpressionGL("445660").ImpGL);
  EXPECT_FALSE(LireOptionsImpressionGL("445660").SeulEcrNonLet);
  // Coming back to the account shows what is stored.
  f.CheckBoxImprimerGL->click();
  Aller("512000");
  EXPECT_FALSE(f.CheckBoxImprimerGL->isEnabled());
  EXPECT_FALSE(f.CheckBoxImprimerGL->isChecked());
  Aller("445660");
  EXPECT_TRUE(f.CheckBoxImprimerGL->isChecked());

  // An account without notes is refused and left off.
  Aller("512000");
  f.CheckBoxImprimerGL->setChecked(true);
  Reponses->Messages.clear();
  f.CheckBoxImprimerGLClick();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous ne pouvez pas définir un compte sans note comme imprimable !"});
  EXPECT_FALSE(f.CheckBoxImprimerGL->isChecked());
  EXPECT_FALSE(LireOptionsImpressionGL("512000").ImpGL);
}

TEST_P(NotesBalanceQt, NoteEnCoursEnregistreeEnQuittantLeCompteEtLaFenetre) {
  TFormBalance& f = Ouvrir();
  f.TabControlCollectif->setCurrentIndex(1);
  f.CheckBoxAvance->click();
  f.PageControlNotes->setCurrentWidget(f.TabSheetSuiviTiers);
  ASSERT_EQ(f.FrameNoteTiers->CptCode(), "C002");
  ASSERT_TRUE(f.FrameNoteTiers->Connecte());
  f.FrameNoteTiers->Memo->setPlainText("Relancer en mars");
  // The customers of 411000: the row moves to C001.
  f.TabControlSousCollectif->setCurrentIndex(1);
  EXPECT_EQ(LireNoteUniqueCompte("C002", NoteTypeSuiviTiers), "Relancer en mars");
  EXPECT_EQ(f.ListesNotes.CptNoteTiers, std::set<std::string>{"C002"});
  ASSERT_EQ(f.FrameNoteTiers->CptCode(), "C001");
  f.FrameNoteTiers->Memo->setPlainText("Client douteux");
  f.reject();
  EXPECT_EQ(LireNoteUniqueCompte("C001", NoteTypeSuiviTiers), "Client douteux");
}

// Leaving the follow-up memo after typing lists the account for the grid's marker at once, before its note is
// saved; emptying it takes the account out again.
TEST_P(NotesBalanceQt, SuiviDeTiersMarqueAuSortirDuMemo) {
  TFormBalance& f = Ouvrir();
  f.TabControlCollectif->setCurrentIndex(1);
  f.CheckBoxAvance->click();
  f.PageControlNotes->setCurrentWidget(f.TabSheetSuiviTiers);
  ASSERT_EQ(f.FrameNoteTiers->CptCode(), "C002");
  QPlainTextEdit* memo = f.FrameNoteTiers->Memo;
  memo->setFocus();
  ASSERT_TRUE(test::AttendreFocus(memo));
  QTest::keyClicks(memo, "Relancer");
  f.DBGridBALANCE->setFocus();
  ASSERT_TRUE(test::AttendreFocus(f.DBGridBALANCE));
  EXPECT_EQ(f.ListesNotes.CptNoteTiers, std::set<std::string>{"C002"});
  EXPECT_TRUE(Image(f.TabSheetSuiviTiers));
  memo->setFocus();
  ASSERT_TRUE(test::AttendreFocus(memo));
  memo->selectAll();
  QTest::keyClick(memo, Qt::Key_Delete);
  f.DBGridBALANCE->setFocus();
  ASSERT_TRUE(test::AttendreFocus(f.DBGridBALANCE));
  EXPECT_TRUE(f.ListesNotes.CptNoteTiers.empty());
  EXPECT_FALSE(Image(f.TabSheetSuiviTiers));
}

// In client access: the client note tab shows, the computed notes do not; leaving the client memo after typing
// stores the note and lists the account for the grid's marker, emptying it takes the account out again.
TEST_P(NotesBalanceQt, NoteClientEnAccesClient) {
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetour {
    ~TRetour() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } retour;
  TFormBalance& f = Ouvrir();
  Aller("512000");
  f.CheckBoxAvance->click();
  ASSERT_TRUE(Onglet(f.TabSheetNoteClient));
  EXPECT_FALSE(Onglet(f.TabSheetNotesCalcul));
  f.PageControlNotes->setCurrentWidget(f.TabSheetNoteClient);
  ASSERT_TRUE(f.FrameNoteClientFinal->Connecte());
  EXPECT_EQ(f.FrameNoteClientFinal->CptCode(), "512000");
  QPlainTextEdit* memo = f.FrameNoteClientFinal->Memo;
  f.FrameNoteEntree(true);
  memo->setPlainText("Justifier les frais");
  f.FrameNoteSortie(true);
  EXPECT_EQ(LireNoteUniqueCompte("512000", NoteTypeClient), "Justifier les frais");
  EXPECT_EQ(f.ListesNotes.NoteCompteClientFinal, std::set<std::string>{"512000"});
  EXPECT_TRUE(Image(f.TabSheetNoteClient));
  f.FrameNoteEntree(true);
  memo->setPlainText("  ");
  f.FrameNoteSortie(true);
  EXPECT_TRUE(f.ListesNotes.NoteCompteClientFinal.empty());
  EXPECT_EQ(LireNoteUniqueCompte("512000", NoteTypeClient), "");
  EXPECT_FALSE(Image(f.TabSheetNoteClient));
}

// On the ledger page the window's "Avancé" box is the ledger frame's: ticked, the frame's notes panel opens on
// the account with its note; unticked, it closes and its note frames are disconnected.
TEST_P(NotesBalanceQt, AvanceTransmisAuGrandLivre) {
  TFormBalance& f = Ouvrir();
  Aller("445660");
  QTest::keyClick(f.DBGridBALANCE, Qt::Key_Return);
  ASSERT_EQ(f.PageControlRevision->currentWidget(), f.TabSheetGrandLivre);
  TFrameOutilsRevGrandLivre& gl = *f.FrameOutilsRevGrandLivre;
  ASSERT_FALSE(gl.CocherAvance());
  f.CheckBoxAvance->click();
  EXPECT_TRUE(gl.CocherAvance());
  EXPECT_TRUE(gl.PanelNote->isVisibleTo(&gl));
  EXPECT_TRUE(gl.FrameNoteCpt->Connecte());
  EXPECT_EQ(gl.FrameNoteCpt->CptCode(), "445660");
  EXPECT_FALSE(gl.PageControlNotes->tabIcon(gl.PageControlNotes->indexOf(gl.TabSheetNoteCpt)).isNull());
  f.CheckBoxAvance->click();
  EXPECT_FALSE(gl.CocherAvance());
  EXPECT_FALSE(gl.PanelNote->isVisibleTo(&gl));
  EXPECT_FALSE(gl.FrameNoteCpt->Connecte());
}

KEL_INSTANCIER_MAGASINS(NotesBalanceQt);

}  // namespace
}  // namespace kel
