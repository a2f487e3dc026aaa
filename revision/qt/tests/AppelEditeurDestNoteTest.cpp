// The review notes' editor launchers offscreen on a real dossier: a recipient code with blanks named and written
// back intact, one window per recipient and exercise, a past exercise shown read-only and never written, an
// emptied note cleared, a missing model asked about; the trial-balance comment code over its bounds; the count of
// visible editors by exact class; the recipient tabs and menu of the notes window's base reaching the editor.
#include <QApplication>
#include <QTest>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "revision/qt/AppelEditeurDestNote.h"
#include "revision/qt/F_NotesCompte.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class AppelEditeur : public TDossierOuvertTest {
protected:
  AppelEditeur() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    Sql("DELETE FROM DESTINATAIRE_NOTE", "DB_C_COMPTA");
    Sql("DELETE FROM DESTINATAIRE_NOTE");
    Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_LIB) VALUES ('A B', 'Expert')", "DB_C_COMPTA");
  }
  ~AppelEditeur() override {
    AppelEditeurDestNote().LiberationFiches();
    FermerNotesCompteMultiFenetrage();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  static TFormEditeurRTFEtendu* Fiche(const std::string& Nom) {
    for (const auto& f : AppelEditeurDestNote().ListeFiches())
      if (f->objectName().toStdString() == Nom) return f.get();
    return nullptr;
  }
  static std::vector<std::string> NoteStockee(const char* Colonne) {
    return Lignes(Format("SELECT DN_CODE, %s FROM DESTINATAIRE_NOTE", Colonne));
  }
  static void Taper(TFormEditeurRTFEtendu& f, const char* Texte) {
    f.WPRichText->moveCursor(QTextCursor::End);
    f.WPRichText->insertPlainText(QString::fromUtf8(Texte));
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(AppelEditeur, NoteDUnDestinataireParExercice) {
  EXPECT_EQ(NomFenetreNoteDestinataire("A B", 0), "FormEditeurRTFEtenduA_ESPW_B_SEPW_0");
  AppelerEditeurNote("A B", "", 0);
  AppelerEditeurNote("A B", "", 0);
  ASSERT_EQ(AppelEditeurDestNote().ListeFiches().size(), 1u);
  TFormEditeurRTFEtendu* n = Fiche("FormEditeurRTFEtenduA_ESPW_B_SEPW_0");
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->isVisible());
  EXPECT_EQ(n->windowTitle().toStdString(), "Expert");
  EXPECT_EQ(NbEditeursRTFVisibles(), 1);
  AppelerEditeurNote("A B", "", 10);
  ASSERT_EQ(AppelEditeurDestNote().ListeFiches().size(), 2u);
  TFormEditeurRTFEtendu* np1 = Fiche("FormEditeurRTFEtenduA_ESPW_B_SEPW_10");
  ASSERT_NE(np1, nullptr);
  EXPECT_EQ(np1->windowTitle().toStdString(), "Expert. Note N+1.");
  EXPECT_EQ(NbEditeursRTFVisibles(), 2);

  // Each window writes its own column, under the code with its blank.
  Taper(*n, "Revu en mars");
  n->close();
  EXPECT_FALSE(n->isVisible());
  std::vector<std::string> stockee = NoteStockee("DN_N");
  ASSERT_EQ(stockee.size(), 1u);
  EXPECT_EQ(stockee[0].substr(0, 4), "A B|");
  EXPECT_NE(stockee[0].find("Revu en mars"), std::string::npos);
  EXPECT_EQ(NoteStockee("DN_NP1"), std::vector<std::string>{"A B|"});
  // Opened again: the stored note, in the same window; emptied and closed, the column is cleared.
  AppelerEditeurNote("A B", "", 0);
  EXPECT_EQ(AppelEditeurDestNote().ListeFiches().size(), 2u);
  EXPECT_EQ(n->WPRichText->toPlainText().toStdString(), "Revu en mars");
  n->WPRichText->clear();
  n->close();
  EXPECT_EQ(NoteStockee("DN_N"), std::vector<std::string>{"A B|"});

  // A past exercise is only shown, and nothing is written when it closes.
  Sql("UPDATE DESTINATAIRE_NOTE SET DN_NM3 = '{\\rtf1 Ancienne\\par}'");
  AppelerEditeurNote("A B", "", 3);
  TFormEditeurRTFEtendu* n3 = Fiche("FormEditeurRTFEtenduA_ESPW_B_SEPW_3");
  ASSERT_NE(n3, nullptr);
  EXPECT_EQ(n3->ModeUtilisation, TModeUtilisation::tmuVisuSeul);
  EXPECT_TRUE(n3->WPRichText->isReadOnly());
  EXPECT_EQ(n3->WPRichText->toPlainText().toStdString(), "Ancienne");
  n3->SetTexteRTF("{\\rtf1 Autre\\par}");
  n3->close();
  EXPECT_EQ(NoteStockee("DN_NM3"), std::vector<std::string>{"A B|{\\rtf1 Ancienne\\par}"});
}

// A note read and closed is left as stored, to the byte, though the editor writes rich text its own way; nothing
// stored and nothing typed writes no row; a change is written.
TEST_F(AppelEditeur, NoteLueSansChangementGardeeCommeStockee) {
  AppelerEditeurNote("A B", "", 10);
  TFormEditeurRTFEtendu* np1 = Fiche("FormEditeurRTFEtenduA_ESPW_B_SEPW_10");
  ASSERT_NE(np1, nullptr);
  np1->close();
  EXPECT_EQ(NoteStockee("DN_NP1"), std::vector<std::string>{});
  const std::string stockee = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Revue \\b faite\\b0\\par}";
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('A B', '" + stockee + "')");
  AppelerEditeurNote("A B", "", 0);
  TFormEditeurRTFEtendu* n = Fiche("FormEditeurRTFEtenduA_ESPW_B_SEPW_0");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->WPRichText->toPlainText().toStdString(), "Revue faite");
  n->close();
  EXPECT_EQ(NoteStockee("DN_N"), std::vector<std::string>{"A B|" + stockee});
  AppelerEditeurNote("A B", "", 0);
  Taper(*n, " en mars");
  n->close();
  const std::vector<std::string> changee = NoteStockee("DN_N");
  ASSERT_EQ(changee.size(), 1u);
  EXPECT_NE(changee[0].find("en mars"), std::string::npos);
}

TEST_F(AppelEditeur, TexteDonneEtModeleAbsent) {
  // A given text is the whole note shown.
  Sql("INSERT INTO DESTINATAIRE_NOTE (DN_CODE, DN_N) VALUES ('A B', '{\\rtf1 Existante\\par}')");
  AppelerEditeurNote("A B", "{\\rtf1 Existante\\par Ajout\\par}", 0);
  TFormEditeurRTFEtendu* n = Fiche("FormEditeurRTFEtenduA_ESPW_B_SEPW_0");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->WPRichText->toPlainText().toStdString(), "Existante\nAjout");
  AppelEditeurDestNote().LiberationFiches();
  EXPECT_TRUE(AppelEditeurDestNote().ListeFiches().empty());

  // A model that is not there: the question; No leaves the window unshown.
  Sql("UPDATE DESTINATAIRE_NOTE SET DN_MODEL = '/nulle/part/modele.rtf'", "DB_C_COMPTA");
  Reponses->Reponses = {mrNo};
  AppelerEditeurNote("A B", "", 10);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le fichier de modèle de note \"/nulle/part/modele.rtf\" n'existe "
                                                         "pas. \r\nVoulez-vous continuer ?"});
  ASSERT_EQ(AppelEditeurDestNote().ListeFiches().size(), 1u);
  EXPECT_FALSE(AppelEditeurDestNote().ListeFiches()[0]->isVisible());
  EXPECT_EQ(NbEditeursRTFVisibles(), 0);
}

TEST_F(AppelEditeur, ExtraitDeBalanceEtChampsDynamiques) {
  for (const char* c : {"400000", "401000", "409999", "409ZZZZZZZZZ", "410000"}) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('%s', 'Lib %s', FALSE)", c, c));
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('%s', 10, 0)", c));
  }
  TOutilsEditeurRTFTraiterCommentaire outil;
  QTextEdit texte;
  texte.setPlainText("Avant\nApres");
  for (const char* sansBorne : {"BALANCE", "BALANCE;401", "BALANCE;:409", "BALANCE;401:.."})
    EXPECT_EQ(outil.TraiterCommentaire(texte, 1, sansBorne), "#REF") << sansBorne;
  EXPECT_EQ(outil.TraiterCommentaire(texte, 2, "BALANCE;401:409.."), "");
  QTextTable* table = nullptr;
  for (QTextBlock b = texte.document()->begin(); b.isValid() && !table; b = b.next())
    table = QTextCursor(b).currentTable();
  ASSERT_NE(table, nullptr);
  std::vector<std::string> comptes;
  for (int r = 0; r < table->rows(); ++r)
    comptes.push_back(table->cellAt(r, 0).firstCursorPosition().block().text().toStdString());
  EXPECT_EQ(comptes, (std::vector<std::string>{"Compte", "401000", "409999", "409ZZZZZZZZZ"}));
  EXPECT_EQ(table->columns(), 6);
  EXPECT_EQ(table->cellAt(0, 5).firstCursorPosition().block().text().toStdString(), "Crédit N+1");
}

// A model document: the empty note of N+1 starts from it, and the tool puts it before what was typed.
TEST_F(AppelEditeur, ModeleDuDestinataire) {
  const std::string modele = Ecrire("modeles/expert.rtf", "{\\rtf1 Modele\\par}");
  Sql("UPDATE DESTINATAIRE_NOTE SET DN_MODEL = '" + modele + "'", "DB_C_COMPTA");
  AppelerEditeurNote("A B", "", 10);
  TFormEditeurRTFEtendu* n = Fiche("FormEditeurRTFEtenduA_ESPW_B_SEPW_10");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->WPRichText->toPlainText().toStdString(), "Modele");
  QAction* outil = nullptr;
  for (QAction* a : n->MenuOutils->actions())
    if (a->text().toStdString() == "Insérer le modèle \"" + modele + "\"") outil = a;
  ASSERT_NE(outil, nullptr);
  n->WPRichText->clear();
  Taper(*n, "Suite");
  outil->trigger();
  EXPECT_EQ(Reponses->Messages.back(), "Voulez-vous insérer le modèle \"" + modele + "\" au début de ce document ?");
  EXPECT_EQ(n->WPRichText->toPlainText().toStdString(), "Modele\nSuite");
}

// A cycle's note: the exercise list of the dossier, a past exercise read-only with its warning, one window per
// cycle reused.
TEST_F(AppelEditeur, NoteDeCycleParExercice) {
  Parametre("PAR_DEB_EX1", VarDate{EncodeDate(2023, 1, 1)});
  Parametre("PAR_FIN_EX1", VarDate{EncodeDate(2023, 12, 31)});
  Sql("DELETE FROM NOTES_CYCLE");
  Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N, NOTE_CYCLE_N1) VALUES ('F', '{\\rtf1 Cycle N\\par}', "
      "'{\\rtf1 Cycle N-1\\par}')");
  Rafraichir(Compta().TableNOTES_CYCLE());
  AppelerEditeurNoteCycle("F", 1, true);
  ASSERT_EQ(AppelEditeurDestNote().ListeFiches().size(), 1u);
  TFormEditeurRTFEtendu& e = *AppelEditeurDestNote().ListeFiches()[0];
  EXPECT_EQ(e.objectName().toStdString(), "FormEditeurRTFEtendu_F");
  ASSERT_EQ(e.ComboBoxExercices->count(), 3);
  EXPECT_EQ(e.ComboBoxExercices->itemText(2).toStdString(), "N-1 (01/01/2023 - 31/12/2023)");
  EXPECT_EQ(e.ComboBoxExercices->currentIndex(), 2);
  EXPECT_EQ(e.LabelAttention->text().toStdString(), "Attention les années antérieures ne sont pas modifiables");
  EXPECT_EQ(e.ModeUtilisation, TModeUtilisation::tmuVisuSeul);
  EXPECT_EQ(e.WPRichText->toPlainText().toStdString(), "Cycle N-1");
  // Asked again while shown: the same window, the asked exercise's note.
  AppelerEditeurNoteCycle("F", 0, true);
  EXPECT_EQ(AppelEditeurDestNote().ListeFiches().size(), 1u);
  EXPECT_EQ(e.WPRichText->toPlainText().toStdString(), "Cycle N");
  e.close();
  AppelerEditeurNoteCycle("F", 0, true);
  EXPECT_EQ(e.windowTitle().toStdString(), "Note de Cycle (N)");
  EXPECT_EQ(e.ModeUtilisation, TModeUtilisation::tmuSansFichier);
  EXPECT_TRUE(e.LabelAttention->text().isEmpty());
}

// A window of a class derived from the editor's is not counted.
class TEditeurDerive : public TFormEditeurRTFEtendu {};

TEST_F(AppelEditeur, EditeursVisiblesDeLaClasseExacte) {
  TEditeurDerive derive;
  derive.show();
  EXPECT_EQ(NbEditeursRTFVisibles(), 0);
  AppelerEditeurNote("A B", "", 0);
  EXPECT_EQ(NbEditeursRTFVisibles(), 1);
}

TEST_F(AppelEditeur, OngletsEtMenuDesDestinatairesDeLaFenetreDesNotes) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('601000', 'Achats', FALSE)");
  Rafraichir(Compta().TableCOMPTE());
  OuvrirNoteCompte("601000", 10, true);
  TFormNotesCompte* f = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* n = qobject_cast<TFormNotesCompte*>(w)) f = n;
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->TabControlDestinataires->count(), 1);
  EXPECT_TRUE(f->TabControlDestinataires->isEnabled());
  emit f->TabControlDestinataires->tabBarClicked(0);
  EXPECT_NE(Fiche("FormEditeurRTFEtenduA_ESPW_B_SEPW_10"), nullptr);
  EXPECT_EQ(NbEditeursRTFVisibles(), 1);
}

}  // namespace
}  // namespace kel
