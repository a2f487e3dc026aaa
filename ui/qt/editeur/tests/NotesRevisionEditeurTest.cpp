// The editor's review-note modes on a dossier kept on the SQLite store: the cycle note of each exercise
// through the exercise list, and the recipient's note below its automatic synthesis.
#include <QApplication>
#include <QTextBlock>

#include <gtest/gtest.h>

#include "dossier/NotesRevision.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/editeur/DocumentRTFQt.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"

namespace kel {
namespace {

class EditeurNotes : public TDossierOuvertTest {
protected:
  EditeurNotes() : TDossierOuvertTest(true) {
    Dialogue = std::make_shared<test::TDialogueReponses>();
    // The opened dossier's silent mode answers messages itself: these tests answer them.
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
    FImprimante = TFormEditeurRTFEtendu::ImprimanteInstallee;
    FImprimer = TFormEditeurRTFEtendu::DialogueImprimer;
    TFormEditeurRTFEtendu::ImprimanteInstallee = [] { return true; };
    TFormEditeurRTFEtendu::DialogueImprimer = [this](QWidget*, QTextDocument& d) {
      Imprime = QString(d.toPlainText()).toStdString();
      return true;
    };
  }
  ~EditeurNotes() override {
    TFormEditeurRTFEtendu::ImprimanteInstallee = FImprimante;
    TFormEditeurRTFEtendu::DialogueImprimer = FImprimer;
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static std::string Texte(QTextEdit* e) { return e->toPlainText().toStdString(); }

  std::shared_ptr<test::TDialogueReponses> Dialogue;
  std::string Imprime;

private:
  std::function<bool()> FImprimante;
  std::function<bool(QWidget*, QTextDocument&)> FImprimer;
};

TEST_F(EditeurNotes, NoteDeCycleParExercice) {
  Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N, NOTE_CYCLE_N1) VALUES ('A', '{\\rtf1 Note de N\\par}', "
      "'{\\rtf1 Note de N-1\\par}')");
  Sql("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV) VALUES ('A', 'REV', 'SUP')");
  TFormEditeurRTFEtendu e;
  e.ModeUtilisation = TModeUtilisation::tmuSansFichier;
  e.AfficherNoteCycle = true;
  e.CycleEnCours = "A";
  e.TableNOTECYCLE = Compta().TableNOTES_CYCLE();
  e.TableCYCLE_VAL_SURV = Compta().TableCYCLE_VAL_SURV();
  e.ComboBoxExercices->addItems({"N", "N+1", "N-1"});
  e.ChargerNoteCycle(0, "A");
  e.show();
  QApplication::processEvents();
  EXPECT_TRUE(e.PanelExercice->isVisible());
  EXPECT_FALSE(e.PanelNoteAuto->isVisible());
  EXPECT_EQ(Texte(e.WPRichText), "Note de N");

  // A changed note (typed at the cursor, left at its end): the question, then the note saved and the
  // cycle's N marks withdrawn.
  e.WPRichText->textCursor().insertText(QStringLiteral(" revue"));
  e.ComboBoxExercices->setCurrentIndex(2);
  emit e.ComboBoxExercices->activated(2);
  ASSERT_EQ(Dialogue->Messages.size(), 1u);
  EXPECT_EQ(Dialogue->Messages[0], "Votre note est en cours de modification. En changeant d'exercice vous enregistrerez ces "
                                   "modifications.\nÊtes-vous sur de vouloir continuer ?");
  const TDocumentRTF stocke = LireDocumentRTF(Lignes("SELECT NOTE_CYCLE_N FROM NOTES_CYCLE").at(0));
  EXPECT_EQ(stocke.TexteVisible(), "Note de N revue\n");
  EXPECT_TRUE(Lignes("SELECT CYC_CODE FROM CYCLE_VAL_SURV").empty());
  // The past exercise: read only on grey paper, without "Outils".
  EXPECT_EQ(e.ExerciceAfficher, 1);
  EXPECT_EQ(Texte(e.WPRichText), "Note de N-1");
  EXPECT_TRUE(e.WPRichText->isReadOnly());
  EXPECT_NE(e.WPRichText->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_FALSE(e.MenuOutils->menuAction()->isVisible());

  // N+1 has no note yet: white paper, "Outils" back; an answer No keeps the exercise and its text.
  e.ComboBoxExercices->setCurrentIndex(1);
  emit e.ComboBoxExercices->activated(1);
  EXPECT_EQ(e.ExerciceAfficher, 10);
  EXPECT_TRUE(Texte(e.WPRichText).empty());
  EXPECT_FALSE(e.WPRichText->isReadOnly());
  EXPECT_EQ(e.WPRichText->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_TRUE(e.MenuOutils->menuAction()->isVisible());
  e.WPRichText->textCursor().insertText(QStringLiteral("Prévision"));
  Dialogue->Reponse = mrNo;
  e.ComboBoxExercices->setCurrentIndex(0);
  emit e.ComboBoxExercices->activated(0);
  EXPECT_EQ(e.ExerciceAfficher, 10);
  EXPECT_EQ(e.ComboBoxExercices->currentIndex(), 1);
  EXPECT_EQ(Texte(e.WPRichText), "Prévision");

  // Closing asks, and Yes stores the N+1 note in a new column of the cycle's row.
  Dialogue->Reponse = mrYes;
  EXPECT_TRUE(e.DemanderEnregistrement());
  EXPECT_EQ(LireDocumentRTF(Lignes("SELECT NOTE_CYCLE_NP1 FROM NOTES_CYCLE").at(0)).TexteVisible(), "Prévision\n");
  e.close();
}

TEST_F(EditeurNotes, NoteDuDestinataireSousSaSynthese) {
  Sql("INSERT INTO CYCLE (CYC_CODE, CYC_LIB, CYC_AUTRES) VALUES ('A', 'Trésorerie', FALSE)", "DB_C_COMPTA");
  Sql("INSERT INTO ALIMENTATION_DESTINATAIRE_NOTE (DN_CODE, CN_CODE, ADN_SUS, ADN_SUS_TER, ADN_PER, ADN_PER_TER, "
      "ADN_AUCUN, ADN_CYCLE) VALUES ('BQ', 'NC', FALSE, FALSE, FALSE, FALSE, TRUE, 'A')",
      "DB_C_COMPTA");
  Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES ('A', '{\\rtf1 Rapprochement fait\\par}')");
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N, DN_NP1) VALUES ('BQ', '{\\rtf1 Courrier N\\par}', '{\\rtf1 Courrier N+1\\par}')");
  TFormEditeurRTFEtendu e;
  e.ModeUtilisation = TModeUtilisation::tmuSansFichier;
  e.AfficherNoteAuto = true;
  e.CodeDestinataire = "BQ";
  e.ComboBoxExercices->addItems({"N", "N+1"});
  e.SetTexteRTF(LireNoteDestinataire("BQ", 0));
  e.show();
  QApplication::processEvents();
  EXPECT_TRUE(e.PanelNoteAuto->isVisible());
  EXPECT_TRUE(e.WPRichTextAuto->isReadOnly());
  EXPECT_EQ(Texte(e.WPRichTextAuto), "CYCLE A - Trésorerie\n\nRapprochement fait");
  Dialogue->Reponse = mrOk;
  e.Imprimer();
  Dialogue->Reponse = mrYes;
  EXPECT_EQ(Imprime, "CYCLE A - Trésorerie\n\nRapprochement fait\nCourrier N");

  // A changed recipient note is kept when the exercise changes.
  e.WPRichText->textCursor().insertText(QStringLiteral(" et annexe"));
  e.ComboBoxExercices->setCurrentIndex(1);
  emit e.ComboBoxExercices->activated(1);
  EXPECT_EQ(Texte(e.WPRichText), "Courrier N+1");
  EXPECT_EQ(Texte(e.WPRichTextAuto), "");
  EXPECT_EQ(LireDocumentRTF(LireNoteDestinataire("BQ", 0)).TexteVisible(), "Courrier N et annexe\n");
  e.close();
}

}  // namespace
}  // namespace kel
