// The account notes window offscreen on a real dossier, driven by its widgets: the opening rules (no account,
// an account the chart lacks, a copy already open brought forward, the numbering of the copies and their
// limit), the text notes added, changed, refused blank and deleted, the past exercises read-only, the client
// note and the follow-up of a third party saved and deleted at closing, and the shared modal window.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "revision/NotesCompte.h"
#include "revision/qt/F_NotesCompte.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Gives each test three known accounts, no account notes and no recipients in DB_C_COMPTA.
// Questions are answered by Reponses and modal windows go through the installed runner. These, the
// collaborator and the access modes are global state, so what the constructor or a test sets is
// put back by the destructor.
class NotesCompte : public TDossierOuvertTest {
protected:
  NotesCompte() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // The rows written through the window are expected to carry this code in NC_COL or NCC_COL.
    DataModuleBDDCommun().SetCollaborateur("JD");
    // Deleted before being inserted, so that an account the dossier already holds does not end up
    // twice in the chart.
    for (const auto& [c, lib] : {std::pair{"601000", "Achats"}, {"622000", "Honoraires"}, {"C0001", "Client Un"}}) {
      Sql(Format("DELETE FROM COMPTE WHERE CPT_CODE = \"%s\"", c));
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"%s\", FALSE)", c, lib));
    }
    Sql("DELETE FROM NOTES_COMPTE");
    Sql("DELETE FROM NOTES_CAL_COMPTE");
    Sql("DELETE FROM DESTINATAIRE_NOTE", "DB_C_COMPTA");
    // The accounts were written by SQL, beside the table held by Compta(); the refresh lets it see
    // them.
    Rafraichir(Compta().TableCOMPTE());
  }
  // Unlike the constructor, this does not delete first: the code must not be in the chart yet.
  static void AjouterCompte(const std::string& Code, const char* Libelle = "Compte") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"%s\", FALSE)", Code, Libelle));
    Rafraichir(Compta().TableCOMPTE());
  }
  // The windows are closed while the answers are still installed, since closing can raise a
  // message. No event loop runs at this point, so the deferred deletions are sent by hand.
  ~NotesCompte() override {
    FermerNotesCompteMultiFenetrage();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DataModuleBDDCommun().SetCollaborateur("");
    DataModuleBDDCommun().SetModeAccesClient(false);
    ConnexionCollaborateur().SetAccesCollabComptaEntWeb(false);
    Compta().SetParIVolta(false);
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // The numbered copies are named "FormNotesCompte_1", "FormNotesCompte_2" and so on, and the
  // shared modal window "FormNotesCompte". The result is null when no window has that name.
  static TFormNotesCompte* Fenetre(const std::string& Nom) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFormNotesCompte*>(w); f && f->objectName().toStdString() == Nom) return f;
    return nullptr;
  }
  // A closed window awaiting its deferred deletion is still a top-level widget and would be
  // counted, hence the sendPostedEvents calls that follow a close before counting or looking up
  // again.
  static int NbFenetres() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TFormNotesCompte*>(w)) ++n;
    return n;
  }
  // One string per row, its cells joined by "|". The icon column is recognised by its empty header
  // and left out with its separator, so the five columns of a text grid give
  // "note|category|status|done" and the six of a computed grid add the amount after the note.
  static std::vector<std::string> Grille(const TCadreNotesCompte& Cadre) {
    std::vector<std::string> t;
    for (int r = 0; r < Cadre.GridNotes->rowCount(); ++r) {
      std::string l;
      for (int c = 0; c < Cadre.GridNotes->columnCount(); ++c)
        if (!Cadre.GridNotes->horizontalHeaderItem(c)->text().isEmpty())  // not the icon column
          l += (c ? "|" : "") + Cadre.GridNotes->item(r, c)->text().toStdString();
      t.push_back(l);
    }
    return t;
  }
  static std::vector<std::string> Grille(const TFormNotesCompte& f) { return Grille(*f.FrameNoteCpt); }
  // Clears the memo first, so the text given replaces what was there instead of being added to it.
  static void Taper(TFormNotesCompte& f, const char* Texte) {
    // Typed as the keyboard would insert it (the test keys know ASCII only).
    f.FrameNoteCpt->MemoTexte->clear();
    f.FrameNoteCpt->MemoTexte->setFocus();
    f.FrameNoteCpt->MemoTexte->insertPlainText(QString::fromUtf8(Texte));
  }
  // mrYes is the answer when nothing is queued. A test queues other answers in Reponses->Reponses
  // and reads the questions asked in Messages.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

// Both refusals must come as an EGestion with exactly this text. An exception of another type is
// not caught here and fails the test.
TEST_F(NotesCompte, OuvertureRefuseeSansCompteOuCompteAbsent) {
  for (const auto& [compte, message] : {std::pair{"", "Impossible d'ouvrir une note sans compte !"},
                                        {"999999", "Compte \"999999\" non trouvé !"}}) {
    SCOPED_TRACE(compte);
    try {
      OuvrirNoteCompte(compte, 0, true);
      // Reached only when the opening raised nothing, which is the failure looked for.
      ADD_FAILURE() << "aucune erreur";
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
    // A refusal must not leave a half-made window behind.
    EXPECT_EQ(NbFenetres(), 0);
  }
}

TEST_F(NotesCompte, NotesDeCompteAjouteesModifieesEtSupprimees) {
  OuvrirNoteCompte("601000", 0, true);
  TFormNotesCompte* f = Fenetre("FormNotesCompte_1");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->windowTitle().toStdString(), "601000 Achats");
  // N and N+1 are listed even when the account has no note.
  EXPECT_EQ(f->ComboBoxExercice->count(), 2);
  EXPECT_TRUE(f->FrameNoteCpt->BitBtnAjouter->isEnabled());
  // There is no note in the grid yet, so nothing can be modified.
  EXPECT_FALSE(f->FrameNoteCpt->BitBtnModifier->isEnabled());

  // A blank note is refused by "&Valider" and nothing is written.
  QTest::mouseClick(f->FrameNoteCpt->BitBtnAjouter, Qt::LeftButton);
  // isVisibleTo tells whether the panel would show with its window, so the check depends on the
  // panel's own state and not on the window being on screen.
  ASSERT_TRUE(f->FrameNoteCpt->PanelEdition->isVisibleTo(f));
  // A new note is plain, and the done mark has a meaning only for a point in suspense or a
  // permanent note; choosing RadioSuspens below enables the box.
  EXPECT_FALSE(f->FrameNoteCpt->CheckBoxTerminee->isEnabled());
  Taper(*f, "   ");
  QTest::mouseClick(f->FrameNoteCpt->BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous ne pouvez pas valider une note de compte avec un texte vide !"});
  EXPECT_TRUE(f->FrameNoteCpt->PanelEdition->isVisibleTo(f));
  // Closing with it is refused the same way.
  Reponses->Messages.clear();
  // close() returns false when the window refuses to close, so the edit under way is kept.
  EXPECT_FALSE(f->close());
  EXPECT_EQ(Reponses->Messages.size(), 1u);

  Taper(*f, "Facture 12 à justifier");
  f->FrameNoteCpt->RadioSuspens->setChecked(true);
  EXPECT_TRUE(f->FrameNoteCpt->CheckBoxTerminee->isEnabled());
  QTest::mouseClick(f->FrameNoteCpt->BitBtnValider, Qt::LeftButton);
  EXPECT_FALSE(f->FrameNoteCpt->PanelEdition->isVisibleTo(f));
  // NC_TYP 0 is a text note; the client note is 2 and the third party's follow-up 3 in the tests
  // below. NC_EXE 0 is N, and the category is left empty.
  EXPECT_EQ(Lignes("SELECT CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_CAT, NC_SUS, NC_PER, NC_REG, NC_COL FROM NOTES_COMPTE"),
            std::vector<std::string>{"601000|0|0|Facture 12 à justifier||True|False|False|JD"});
  // The empty category is shown as "Note de compte", and a point in suspense that is not done as
  // "Non".
  EXPECT_EQ(Grille(*f), std::vector<std::string>{"Facture 12 à justifier|Note de compte|Point en suspens|Non"});
  EXPECT_EQ(NbNotesCompte("601000", 0), 1);

  // Opening the account again brings the same copy forward, refreshed with a note written meanwhile.
  TNoteTexteCompte autre;
  autre.Texte = "Relance fournisseur";
  autre.Per = true;
  autre.Reg = true;
  AjouterNoteCompte(false, "601000", 0, autre);
  OuvrirNoteCompte("601000", 10, true);
  EXPECT_EQ(NbFenetres(), 1);
  // Offset 10 was asked for, yet the copy already open stays on the exercise it was showing.
  EXPECT_EQ(f->Exercice(), 0);
  ASSERT_EQ(f->FrameNoteCpt->GridNotes->rowCount(), 2);
  EXPECT_TRUE(NoteCompteOuverte("601000"));
  EXPECT_FALSE(NoteCompteOuverte("622000"));

  // The point in suspense is done, then turned into a plain note, which clears the done mark.
  const int suspens = Grille(*f)[0].rfind("Facture", 0) == 0 ? 0 : 1;
  f->FrameNoteCpt->GridNotes->selectRow(suspens);
  QTest::mouseClick(f->FrameNoteCpt->BitBtnModifier, Qt::LeftButton);
  EXPECT_TRUE(f->FrameNoteCpt->RadioSuspens->isChecked());
  f->FrameNoteCpt->CheckBoxTerminee->setChecked(true);
  QTest::mouseClick(f->FrameNoteCpt->BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT NC_SUS, NC_PER, NC_REG FROM NOTES_COMPTE WHERE NC_NOTE LIKE 'Facture%'"),
            std::vector<std::string>{"True|False|True"});
  f->FrameNoteCpt->GridNotes->selectRow(Grille(*f)[0].rfind("Facture", 0) == 0 ? 0 : 1);
  QTest::mouseClick(f->FrameNoteCpt->BitBtnModifier, Qt::LeftButton);
  f->FrameNoteCpt->RadioAucun->setChecked(true);
  EXPECT_FALSE(f->FrameNoteCpt->CheckBoxTerminee->isChecked());
  QTest::mouseClick(f->FrameNoteCpt->BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT NC_SUS, NC_PER, NC_REG FROM NOTES_COMPTE WHERE NC_NOTE LIKE 'Facture%'"),
            std::vector<std::string>{"False|False|False"});

  // Deleting asks first: No keeps the note, Yes deletes it.
  f->FrameNoteCpt->GridNotes->selectRow(0);
  // The text before the first "|" is the note itself. It is kept now because row 0 will hold the
  // other note after the deletion.
  const std::string premiere = Grille(*f)[0].substr(0, Grille(*f)[0].find('|'));
  Reponses->Messages.clear();
  // A single No is queued: the first click uses it, and the second falls back on mrYes.
  Reponses->Reponses = {mrNo};
  QTest::mouseClick(f->FrameNoteCpt->BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Êtes-vous sûr de vouloir confirmer la suppression de cette note ?"});
  EXPECT_EQ(f->FrameNoteCpt->GridNotes->rowCount(), 2);
  QTest::mouseClick(f->FrameNoteCpt->BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(f->FrameNoteCpt->GridNotes->rowCount(), 1);
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM NOTES_COMPTE WHERE NC_NOTE = '%s'", premiere)), std::vector<std::string>{"0"});

  // Ctrl+Alt+S deletes the current note after the question, Ctrl+Alt+A opens a new one.
  QTest::keyClick(f, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(f->FrameNoteCpt->GridNotes->rowCount(), 0);
  QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(f->FrameNoteCpt->PanelEdition->isVisibleTo(f));
  QTest::mouseClick(f->FrameNoteCpt->BitBtnAnnuler, Qt::LeftButton);

  // The result tells whether a copy on that account was closed, so once the window is destroyed
  // the second call finds none and returns false.
  EXPECT_TRUE(FermerNoteCompte("601000"));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(FermerNoteCompte("601000"));
  EXPECT_EQ(NbFenetres(), 0);
}

// The computed notes: the formula's value and the total; a formula that cannot be evaluated shows "#CALCUL" in
// both; the balance justifications are not shown; a blank text is refused with the computed notes' warning.
TEST_F(NotesCompte, NotesDeCalculEtTotal) {
  // A balance justification (NCC_JS true) on the same account and exercise, there to prove that it
  // is left out. Its code 7 lets the query below skip it.
  Sql("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_EXE, NCC_JS, NCC_TXT, NCC_FORMULE) VALUES (7, '601000', 0, "
      "TRUE, 'Justification', '5')");
  OuvrirNoteCompte("601000", 0, true);
  TFormNotesCompte* f = Fenetre("FormNotesCompte_1");
  ASSERT_NE(f, nullptr);
  TCadreNotesCompte& c = *f->FrameNoteCalcul;
  f->PageControlNotes->setCurrentWidget(&c);
  EXPECT_EQ(c.GridNotes->rowCount(), 0);
  // The five columns of the text notes and the amount.
  EXPECT_EQ(c.GridNotes->columnCount(), 6);
  QTest::mouseClick(c.BitBtnAjouter, Qt::LeftButton);
  ASSERT_TRUE(c.PanelEdition->isVisibleTo(f));
  QTest::mouseClick(c.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous ne pouvez pas valider une note de calcul avec un texte vide !"});
  QTest::keyClicks(c.MemoTexte, "Stock final");
  // The decimal sign is the comma: 1000 + 250,5 gives 1250,5.
  QTest::keyClicks(c.MemoFormule, "1000+250,5");
  QTest::mouseClick(c.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, NCC_EXE, NCC_JS, NCC_TXT, NCC_FORMULE, NCC_COL FROM NOTES_CAL_COMPTE WHERE NCC_CODE <> 7"),
            std::vector<std::string>{"601000|0|False|Stock final|1000+250,5|JD"});
  // The expected text comes from the formatter, so the test does not depend on the character that
  // separates thousands. The search for "250,50" still requires two decimals.
  const std::string valeur = KELFormater::Nombre(1250.5L, ktcMonnetaire);
  EXPECT_NE(valeur.find("250,50"), std::string::npos) << valeur;
  // A plain note has no status, shown as "-", and its done cell is empty rather than "Non".
  EXPECT_EQ(Grille(c), std::vector<std::string>{"Stock final|" + valeur + "|Note de calcul|-|"});
  EXPECT_EQ(c.StaticTextTOTAL->text().toStdString(), valeur);
  EXPECT_FALSE(f->PageControlNotes->tabIcon(1).isNull());
  // The table holds two rows for this account, but the justification is not counted.
  EXPECT_EQ(NbNotesCompte("601000", 0), 1);

  QTest::mouseClick(c.BitBtnAjouter, Qt::LeftButton);
  QTest::keyClicks(c.MemoTexte, "Erreur");
  // The second operand is missing, so the formula cannot be evaluated.
  QTest::keyClicks(c.MemoFormule, "1+");
  QTest::mouseClick(c.BitBtnValider, Qt::LeftButton);
  ASSERT_EQ(c.GridNotes->rowCount(), 2);
  // One formula in error takes over the whole total: 1250,5 is not shown as a partial sum.
  EXPECT_EQ(c.StaticTextTOTAL->text().toStdString(), "#CALCUL");
  const std::vector<std::string> g = Grille(c);
  // Exactly one row is in error, so the first note keeps its value.
  EXPECT_EQ(std::count_if(g.begin(), g.end(), [](const std::string& l) { return l.find("|#CALCUL|") != std::string::npos; }), 1);
  // The text notes tab is not touched.
  EXPECT_EQ(f->FrameNoteCpt->GridNotes->rowCount(), 0);
}

TEST_F(NotesCompte, CopiesNumeroteesJusquaCinquante) {
  for (const char* c : {"601000", "622000", "C0001"}) OuvrirNoteCompte(c, 0, true);
  // Three accounts take the numbers 1, 2 and 3.
  ASSERT_NE(Fenetre("FormNotesCompte_3"), nullptr);
  EXPECT_EQ(NbNotesCompteVisibles(), 3);
  Fenetre("FormNotesCompte_2")->close();
  // The copy must be really gone before its number can be expected to be free.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  AjouterCompte("606000", "Fournitures");
  OuvrirNoteCompte("606000", 0, true);
  // The lowest free number is taken again: 2, not 4.
  ASSERT_NE(Fenetre("FormNotesCompte_2"), nullptr);
  EXPECT_EQ(Fenetre("FormNotesCompte_2")->CptCode(), "606000");
  // Three copies are open here (601000, C0001 and 606000), so 47 more, from 607000 to 607046,
  // reach the limit of 50 exactly.
  for (int i = 0; i < 47; ++i) {
    const std::string c = Format("6070%02d", i);
    AjouterCompte(c);
    OuvrirNoteCompte(c, 0, true);
  }
  EXPECT_EQ(NbFenetres(), 50);
  // The fiftieth copy is still accepted without a word; the refusal starts with the next one.
  EXPECT_TRUE(Reponses->Messages.empty());
  AjouterCompte("608000");
  OuvrirNoteCompte("608000", 0, true);
  EXPECT_EQ(NbFenetres(), 50);
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"Il y a trop de fenêtres \"Note de compte\" ouvertes.\n\nImpossible d'en ouvrir une autre !"});
  // The constructor deletes only its own three accounts, so the 49 added here are removed by the
  // test itself.
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN ('606000', '608000') OR CPT_CODE LIKE '6070%'");
  Rafraichir(Compta().TableCOMPTE());
}

// The ledger box: refused while the account has no note, written to the account when the window closes; the
// unlettered-entries box only for a letterable account once the ledger box is ticked; both hidden on a past
// exercise.
TEST_F(NotesCompte, ImprimerLeGrandLivreAvecLesNotes) {
  // Makes the account letterable, without which the unlettered-entries box would stay disabled.
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = 'O' WHERE CPT_CODE = '601000'");
  Rafraichir(Compta().TableCOMPTE());
  OuvrirNoteCompte("601000", 0, true);
  TFormNotesCompte* f = Fenetre("FormNotesCompte_1");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->CheckBoxImprimerGL->isVisibleTo(f));
  EXPECT_FALSE(f->CheckBoxImprimerGL->isEnabled());
  // A disabled box ignores the mouse, so the signal is emitted directly to reach the refusal,
  // which must also untick the box.
  emit f->CheckBoxImprimerGL->clicked(true);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous devez définir une note de compte pour pouvoir éditer le grand livre !"});
  EXPECT_FALSE(f->CheckBoxImprimerGL->isChecked());

  TNoteTexteCompte n;
  n.Texte = "Voir le grand livre";
  AjouterNoteCompte(false, "601000", 0, n);
  // The note was added beside the window, which only learns of it by being refreshed.
  f->Rafraichir();
  EXPECT_TRUE(f->CheckBoxImprimerGL->isEnabled());
  EXPECT_FALSE(f->CheckBoxNonLettrees->isEnabled());
  QTest::mouseClick(f->CheckBoxImprimerGL, Qt::LeftButton);
  EXPECT_TRUE(f->CheckBoxImprimerGL->isChecked());
  EXPECT_TRUE(f->CheckBoxNonLettrees->isEnabled());
  QTest::mouseClick(f->CheckBoxNonLettrees, Qt::LeftButton);
  // Nothing written before the window closes.
  EXPECT_EQ(Lignes("SELECT CPT_NOTE_IMPGL, CPT_NOTE_LET FROM COMPTE WHERE CPT_CODE = '601000'").at(0).find("True"),
            std::string::npos);
  f->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Lignes("SELECT CPT_NOTE_IMPGL, CPT_NOTE_LET FROM COMPTE WHERE CPT_CODE = '601000'"),
            std::vector<std::string>{"True|True"});

  // Read back at the next opening; a past exercise hides them.
  Parametre("PAR_DEB_EX1", VarDate{EncodeDate(2023, 1, 1)});
  // With these dates the dossier has one past exercise, which offset 1 needs: an offset beyond the
  // past exercises would select N.
  Parametre("PAR_FIN_EX1", VarDate{EncodeDate(2023, 12, 31)});
  n.Texte = "Ancienne";
  AjouterNoteCompte(false, "601000", 1, n);
  OuvrirNoteCompte("601000", 1, true);
  f = Fenetre("FormNotesCompte_1");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Exercice(), 1);
  // The box is hidden here but still loaded with the value stored for the account.
  EXPECT_TRUE(f->CheckBoxImprimerGL->isChecked());
  EXPECT_FALSE(f->CheckBoxImprimerGL->isVisibleTo(f));
  EXPECT_FALSE(f->CheckBoxNonLettrees->isVisibleTo(f));
}

TEST_F(NotesCompte, ExercicesAnterieursEnLectureSeule) {
  // Three past exercises: 2021 to 2023.
  for (int i = 1; i <= 3; ++i) {
    // EX1 is the most recent: i = 1 gives 2023 and i = 3 gives 2021.
    Parametre("PAR_DEB_EX" + std::to_string(i), VarDate{EncodeDate(2024 - i, 1, 1)});
    Parametre("PAR_FIN_EX" + std::to_string(i), VarDate{EncodeDate(2024 - i, 12, 31)});
  }
  const int anterieurs = 3;
  // Checks the ground of the counts below: exactly three past exercises, with no fourth left in
  // the dossier.
  ASSERT_NE(DebutExerciceNMoins(3), 0);
  ASSERT_EQ(DebutExerciceNMoins(4), 0);
  TNoteTexteCompte n;
  n.Texte = "Ancienne note";
  AjouterNoteCompte(false, "622000", 10, n);
  OuvrirNoteCompte("622000", 10, true);
  TFormNotesCompte* f = Fenetre("FormNotesCompte_1");
  ASSERT_NE(f, nullptr);
  // Only notes of N and N+1: the two items; N+1 chosen from the offset.
  EXPECT_EQ(f->ExercicesListe(), (std::vector<int>{0, 10}));
  EXPECT_EQ(f->ComboBoxExercice->currentIndex(), 1);
  EXPECT_EQ(f->windowTitle().toStdString(), "622000 Honoraires (N+1)");
  f->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The account's single note moves from N+1 to N-1, and a note in a past exercise is what brings
  // the past exercises into the list.
  Sql("UPDATE NOTES_COMPTE SET NC_EXE = 1");
  // An offset beyond the past exercises the dossier has selects N.
  OuvrirNoteCompte("622000", 7, true);
  f = Fenetre("FormNotesCompte_1");
  ASSERT_NE(f, nullptr);
  // N, N+1 and the three past exercises make five items.
  EXPECT_EQ(static_cast<int>(f->ExercicesListe().size()), 2 + anterieurs);
  EXPECT_EQ(f->Exercice(), 0);
  EXPECT_EQ(f->FrameNoteCpt->GridNotes->rowCount(), 0);
  EXPECT_FALSE(f->LabelAnterieur->isVisibleTo(f));
  // Item 0 is N, item 1 is N+1 and item 2 is N-1. Changing the index by code does not send
  // activated, which Qt keeps for a choice made by the user, so it is emitted by hand.
  f->ComboBoxExercice->setCurrentIndex(2);
  emit f->ComboBoxExercice->activated(2);
  EXPECT_EQ(f->Exercice(), 1);
  EXPECT_TRUE(f->LabelAnterieur->isVisibleTo(f));
  EXPECT_EQ(Grille(*f), std::vector<std::string>{"Ancienne note|Note de compte|-|"});
  EXPECT_FALSE(f->FrameNoteCpt->BitBtnAjouter->isVisibleTo(f));
  // The button that modifies a note of N only shows it here: the memo is read-only and "Valider"
  // is hidden.
  EXPECT_EQ(f->FrameNoteCpt->BitBtnModifier->text().toStdString(), "Voir la note");
  QTest::mouseClick(f->FrameNoteCpt->BitBtnModifier, Qt::LeftButton);
  EXPECT_TRUE(f->FrameNoteCpt->MemoTexte->isReadOnly());
  EXPECT_FALSE(f->FrameNoteCpt->BitBtnValider->isVisibleTo(f));
  // The window's keys do nothing on a past exercise.
  QTest::mouseClick(f->FrameNoteCpt->BitBtnAnnuler, Qt::LeftButton);
  QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_FALSE(f->FrameNoteCpt->PanelEdition->isVisibleTo(f));
  // The done mark of a plain note is not turned over; a permanent one's is, even on a past exercise.
  f->FrameNoteCpt->CliquerCellule(0, 4);
  EXPECT_EQ(Lignes("SELECT NC_REG FROM NOTES_COMPTE"), std::vector<std::string>{"False"});
  Sql("UPDATE NOTES_COMPTE SET NC_PER = TRUE");
  f->Rafraichir();
  // Column 3 of a text grid is the status; a click there must leave the done mark alone, even on a
  // permanent note.
  f->FrameNoteCpt->CliquerCellule(0, 3);
  EXPECT_EQ(Lignes("SELECT NC_REG FROM NOTES_COMPTE"), std::vector<std::string>{"False"});
  f->FrameNoteCpt->CliquerCellule(0, 4);
  // The click on the done column writes to the table at once, with no editing panel and no
  // validation.
  EXPECT_EQ(Lignes("SELECT NC_REG, NC_COL FROM NOTES_COMPTE"), std::vector<std::string>{"True|JD"});
  EXPECT_EQ(Grille(*f), std::vector<std::string>{"Ancienne note|Note de compte|Permanente|Oui"});
}

TEST_F(NotesCompte, NoteClientEtSuiviDeTiersAuxFermetures) {
  // The client note is shown on a dossier the company keeps through its access.
  Compta().SetParIVolta(true);
  // The name with number 1 is right at each opening because the previous copy has been closed and
  // destroyed before.
  const auto ouvrir = [](const char* Compte) {
    OuvrirNoteCompte(Compte, 0, true);
    return Fenetre("FormNotesCompte_1");
  };
  TFormNotesCompte* f = ouvrir("622000");
  ASSERT_NE(f, nullptr);
  // 622000 is not a third party's account, so the follow-up tab stays hidden; C0001 below is one
  // and shows it.
  EXPECT_FALSE(f->PageControlNotes->isTabVisible(f->PageControlNotes->indexOf(f->TabSheetSuiviTiers)));
  f->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Memos left empty write no row at closing.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM NOTES_COMPTE"), std::vector<std::string>{"0"});

  f = ouvrir("C0001");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->PageControlNotes->isTabVisible(f->PageControlNotes->indexOf(f->TabSheetSuiviTiers)));
  // The blanks around the text are there to be trimmed: the row read below holds "Client fidèle".
  f->MemoNoteClient->insertPlainText(QString::fromUtf8("  Client fidèle  "));
  QTest::keyClicks(f->MemoSuiviTiers, "Relance en mars");
  f->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Lignes("SELECT NC_TYP, NC_NOTE, NC_COL FROM NOTES_COMPTE WHERE CPT_CODE = 'C0001' ORDER BY NC_TYP"),
            (std::vector<std::string>{"2|Client fidèle|JD", "3|Relance en mars|JD"}));
  // A second closing without change keeps the rows; clearing the client memo deletes its row only.
  f = ouvrir("C0001");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->MemoNoteClient->toPlainText().toStdString(), "Client fidèle");
  f->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Still two rows: a text left as it was is not inserted a second time.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM NOTES_COMPTE"), std::vector<std::string>{"2"});
  f = ouvrir("C0001");
  ASSERT_NE(f, nullptr);
  f->MemoNoteClient->clear();
  f->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Lignes("SELECT NC_TYP FROM NOTES_COMPTE WHERE CPT_CODE = 'C0001'"), std::vector<std::string>{"3"});
}

// The review notes are hidden from the company in its own web access, the client note is shown on a dossier
// kept through the company access or in client-access mode, the recipients not in client-access mode; a hidden
// client note is left as it is at closing.
TEST_F(NotesCompte, OngletsSelonLesModesDAcces) {
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('EXP', 'Expert')", "DB_C_COMPTA");
  // The row carries the collaborator XX while the session's is JD, so a closing that rewrote it
  // would show in NC_COL even with the same text.
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_COL) VALUES (1, '601000', 2, 0, 'Note du client', 'XX')");
  // The first three flags are the modes to set, the last three the tabs expected to be visible.
  struct Cas {
    const char* Nom;
    bool IVolta, AccesClient, Collaborateur;
    bool Notes, NoteClient, Destinataires;
  };
  // In the last two cases the mode is client access, and the collaborator flag alone decides
  // whether the review notes show. The recipients are hidden in both.
  const Cas cas[] = {{"cabinet", false, false, false, true, false, true},
                     {"dossier tenu par l'entreprise", true, false, false, true, true, true},
                     {"collaborateur dans l'accès entreprise", false, true, true, true, true, false},
                     {"accès entreprise", false, true, false, false, true, false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Compta().SetParIVolta(c.IVolta);
    DataModuleBDDCommun().SetModeAccesClient(c.AccesClient);
    ConnexionCollaborateur().SetAccesCollabComptaEntWeb(c.Collaborateur);
    OuvrirNoteCompte("601000", 0, true);
    TFormNotesCompte* f = Fenetre("FormNotesCompte_1");
    ASSERT_NE(f, nullptr);
    QTabWidget& onglets = *f->PageControlNotes;
    EXPECT_EQ(onglets.isTabVisible(onglets.indexOf(f->FrameNoteCpt)), c.Notes);
    EXPECT_EQ(onglets.isTabVisible(onglets.indexOf(f->FrameNoteCalcul)), c.Notes);
    EXPECT_EQ(onglets.isTabVisible(onglets.indexOf(f->TabSheetNoteClient)), c.NoteClient);
    // When the review notes are hidden, the window must open on the client note and not on a
    // hidden tab.
    EXPECT_EQ(onglets.currentWidget(), c.Notes ? static_cast<QWidget*>(f->FrameNoteCpt) : f->TabSheetNoteClient);
    EXPECT_EQ(f->ComboBoxExercice->isVisibleTo(f), c.Notes);
    EXPECT_EQ(f->TabControlDestinataires->isVisibleTo(f), c.Destinataires);
    // A hidden client memo is left empty although a note is stored.
    EXPECT_EQ(f->MemoNoteClient->toPlainText().toStdString(), c.NoteClient ? "Note du client" : "");
    f->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Clearing a visible client memo deletes its row, but the empty memo of a hidden tab must not:
    // text and collaborator are as inserted in all four cases.
    EXPECT_EQ(Lignes("SELECT NC_NOTE, NC_COL FROM NOTES_COMPTE WHERE NC_TYP = 2"), std::vector<std::string>{"Note du client|XX"});
  }
}

TEST_F(NotesCompte, FenetrePartageeModale) {
  // Proves that the callback ran; its checks would otherwise be skipped without a failure if no
  // modal window opened.
  bool vue = false;
  // Registered before the opening, because OuvrirNoteCompte returns only once the modal window is
  // closed. The callback therefore has to close it itself.
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormNotesCompte*>(w);
    ASSERT_NE(f, nullptr);
    vue = true;
    EXPECT_EQ(f->objectName().toStdString(), "FormNotesCompte");
    // Index 0 is the shared window; the copies are numbered from 1.
    EXPECT_EQ(f->IndiceMF, 0);
    EXPECT_EQ(f->Exercice(), 10);
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  // Without the third argument the shared modal window is used instead of a numbered copy.
  OuvrirNoteCompte("601000", 10);
  EXPECT_TRUE(vue);
  // No deferred deletion is sent first: the shared window is already gone when the call returns.
  EXPECT_EQ(NbFenetres(), 0);
  EXPECT_FALSE(FermerNoteCompte("601000"));
}

// Uses no fixture, since the label and the free number are worked out from their arguments alone.
TEST(LibelleStatutNote, SelonStatutEtDate) {
  TNoteTexteCompte n;
  n.Texte = "x";
  // An empty category label becomes "Note de compte", and without collaborator and date the third
  // part is left out.
  EXPECT_EQ(LibelleStatutNoteCompte(n, ""), "Note de compte \\ Aucun statut");
  n.Sus = true;
  n.Reg = true;
  n.Collaborateur = "JD";
  n.Date = EncodeDate(2024, 3, 5);
  EXPECT_EQ(LibelleStatutNoteCompte(n, "Banque"), "Banque \\ Point en suspens terminée \\ JD le 05/03/2024");
  n.Sus = false;
  n.Per = true;
  n.Reg = false;
  n.DateModif = EncodeDate(2024, 4, 1);
  // The done word is empty but the blank before it stays, hence two spaces ahead of the backslash.
  // The date of the change, 1 April, replaces that of the creation, 5 March.
  EXPECT_EQ(LibelleStatutNoteCompte(n, "Banque"), "Banque \\ Note permanente  \\ JD le 01/04/2024");
  n.Texte = "  ";
  // A blank text gives no label at all, even with a category, a status and a date.
  EXPECT_EQ(LibelleStatutNoteCompte(n, "Banque"), "");
  // The lowest number not in use: 3 lies between 2 and 4.
  EXPECT_EQ(NumeroFenetreNotesLibre({1, 2, 4}), 3);
  std::set<int> tous;
  for (int i = 1; i <= 50; ++i) tous.insert(i);
  // 0 means that the numbers 1 to 50 are all taken.
  EXPECT_EQ(NumeroFenetreNotesLibre(tous), 0);
}

// Each tab shows the note picture when it holds something (notes in the list, a text in the memo) and none
// otherwise; Ctrl+Alt+S deletes the current note of the active tab as the context "Supprimer" does, with its
// question.
TEST_F(NotesCompte, ImagesDesOngletsEtSuppressionAuClavier) {
  Compta().SetParIVolta(true);
  // One text note (type 0) and one follow-up (type 3), so two tabs have something to show and two
  // have nothing.
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_COL) VALUES (1, 'C0001', 0, 0, 'A revoir', 'XX')");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_COL) VALUES (2, 'C0001', 3, 0, 'Relance', 'XX')");
  OuvrirNoteCompte("C0001", 0, true);
  TFormNotesCompte* f = Fenetre("FormNotesCompte_1");
  ASSERT_NE(f, nullptr);
  // A tab without a picture gives a null icon. The page is found by its widget, so the order of
  // the tabs does not matter.
  const auto image = [f](QWidget* Page) { return !f->PageControlNotes->tabIcon(f->PageControlNotes->indexOf(Page)).isNull(); };
  const auto titre = [f](QWidget* Page) { return f->PageControlNotes->tabText(f->PageControlNotes->indexOf(Page)).toStdString(); };
  EXPECT_TRUE(image(f->FrameNoteCpt));
  EXPECT_FALSE(image(f->FrameNoteCalcul));
  EXPECT_FALSE(image(f->TabSheetNoteClient));
  EXPECT_TRUE(image(f->TabSheetSuiviTiers));
  EXPECT_EQ(titre(f->FrameNoteCpt), "Notes de compte");
  EXPECT_EQ(titre(f->FrameNoteCalcul), "Notes de calcul");

  Reponses->Messages.clear();
  QTest::keyClick(f, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
  // The shortcut's question is not worded like that of the "Supprimer" button, which asks to
  // confirm the suppression.
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Êtes-vous sûr de vouloir supprimer cette note ?"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM NOTES_COMPTE WHERE NC_TYP = 0"), std::vector<std::string>{"0"});
  // The picture goes with the last note of the list, without the window being reopened.
  EXPECT_FALSE(image(f->FrameNoteCpt));
  f->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A dossier partly locked shows the notes without letting them be changed: both frames and the memos disabled,
// the recipients hidden, the ledger box disabled; closing writes nothing. The window's place is kept under the
// windows' key of the firm's settings.
TEST_F(NotesCompte, DossierBloquePartiellementEtPlaceDeLaFenetre) {
  Compta().SetParIVolta(true);
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('EXP', 'Expert')", "DB_C_COMPTA");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_COL) VALUES (1, 'C0001', 0, 0, 'A revoir', 'XX')");
  Sql("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_TYP, NC_EXE, NC_NOTE, NC_COL) VALUES (2, 'C0001', 2, 0, 'Client', 'XX')");
  const std::string cle = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormNotesCompte_1";
  // A place kept by an earlier run would be read back at the opening, so the key is removed first.
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, cle);
  // Set before the opening and put back to 0 after the closing, as the record is shared by the
  // whole dossier.
  DataModuleBDDCommun().EnregDossier().DOS_BLOQUE = 1;
  OuvrirNoteCompte("C0001", 0, true);
  TFormNotesCompte* f = Fenetre("FormNotesCompte_1");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->FrameNoteCpt->isEnabled());
  EXPECT_FALSE(f->FrameNoteCalcul->isEnabled());
  EXPECT_FALSE(f->MemoNoteClient->isEnabled());
  EXPECT_FALSE(f->MemoSuiviTiers->isEnabled());
  EXPECT_FALSE(f->TabControlDestinataires->isVisible());
  EXPECT_FALSE(f->CheckBoxImprimerGL->isEnabled());
  // Read before the closing, since the window is destroyed by the time the stored width is
  // compared.
  const int largeur = f->width();
  f->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  DataModuleBDDCommun().EnregDossier().DOS_BLOQUE = 0;
  // Both rows are as inserted: closing a locked window neither rewrites nor deletes the client
  // note.
  EXPECT_EQ(Lignes("SELECT NC_CODE, NC_TYP, NC_NOTE FROM NOTES_COMPTE ORDER BY NC_CODE"),
            (std::vector<std::string>{"1|0|A revoir", "2|2|Client"}));
  std::vector<TValeurRegistre> place;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, cle, place));
  // The value is looked up by name, so the order in which the key's values are read does not
  // matter.
  const auto l = std::find_if(place.begin(), place.end(), [](const TValeurRegistre& v) { return v.Nom == "Width"; });
  ASSERT_NE(l, place.end());
  EXPECT_EQ(l->Valeur, largeur);
  // Removed so that the next opening does not start from the place just stored.
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, cle);

  // Free again: everything can be changed.
  OuvrirNoteCompte("C0001", 0, true);
  f = Fenetre("FormNotesCompte_1");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->FrameNoteCpt->isEnabled());
  EXPECT_TRUE(f->MemoNoteClient->isEnabled());
  // isVisible, unlike isVisibleTo, also requires the window itself to be shown.
  EXPECT_TRUE(f->TabControlDestinataires->isVisible());
  f->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, cle);
}

}  // namespace
}  // namespace kel
