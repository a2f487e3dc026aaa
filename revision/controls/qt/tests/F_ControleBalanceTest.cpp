// The balance coherence control window offscreen on a real dossier with the booklet bases, opened through the
// booklet chain's launch the start-up fills: the reported rules, the blocking one in red, the counts and visa
// texts, a visa set by the space key and a note left by moving to another row, both found again by a later run
// without display; the firm's rules alone at a click; no rule at all.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "revision/controls/qt/F_ControleBalanceDetail.h"
#include "revision/controls/qt/F_RevGLMultiFenetrage.h"
#include "revision/ledger/qt/F_RevGrandLivre.h"
#include "revision/controls/qt/tests/AttenteEnregistree.h"
#include "revision/controls/qt/F_ControleBalance.h"
#include "revision/dashboard/qt/F_EditionControleBalance.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Drives the real control windows against a test dossier, with message boxes answered by a
// recording operator. A modal call blocks until its window closes, so each case arms a QuandModal
// callback before the call that opens the window; the callback checks the window and must close
// it. Flags or counters such as vu are checked afterwards, since a callback that never ran would
// make no check. The dialog, executor and launch hooks are program-wide, so the fixture sets them
// for each case and removes them at the end.
class FenetreControleBalance : public TPlaquetteTest {
protected:
  FenetreControleBalance() {
    InstallerExecuteurModalQt();
    // Reponses already exists here, as member initialisers run before the constructor body. The
    // redirection is then cleared so that messages reach the operator whose Messages the cases
    // read.
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
  }
  ~FenetreControleBalance() override {
    // Undone even when an assertion has ended the case early, so the next case does not inherit a
    // launch or an operator from this one.
    DefinirLancementsPlaquette({});
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // The constant formula makes the rule reported whatever the accounts hold, so a case controls
  // the list just by the rules it inserts. Perso puts the rule in the firm's own table instead of
  // the standard one; both are in DB_C_COMPTA, not the dossier base.
  static void Regle(const std::string& Code, bool Bloque, bool Perso = false) {
    Sql(Format("INSERT INTO %s (CB_CODE, CB_LIBELLE, CB_FORMULE, CB_BLOQUE, CB_NIVEAU) VALUES (%s, %s, '1', %s, 0)",
               Perso ? "CONTROLE_BAL_PERS" : "CONTROLE_BAL_VR", L(Code), L("Message " + Code), Bloque ? "TRUE" : "FALSE"),
        "DB_C_COMPTA");
  }
  // Reads the colour from the palette, so nothing has to be painted. Every colour other than pure
  // red is reported as "noir".
  static std::string Rouge(QLabel* Label) { return Label->palette().color(QPalette::WindowText) == QColor(Qt::red) ? "rouge" : "noir"; }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(FenetreControleBalance, VisaEtNoteDepuisLaChaineDeLaPlaquette) {
  Regle("A", false);
  Regle("F", true);
  Regle("P", false, true);
  InstallerLancementControleBalance();
  ASSERT_TRUE(LancementsPlaquette().LancementControle);
  bool vu = false;
  // Armed before the launch further down, which returns only after the callback has closed the
  // window.
  test::QuandModal([&](QWidget* w) {
    auto* f = qobject_cast<TFormControleBalance*>(w);
    ASSERT_NE(f, nullptr);
    vu = true;
    EXPECT_EQ(f->windowTitle().toStdString(), "Contrôle de cohérence de balance au " + DateToStr(DateRevision()));
    ASSERT_EQ(f->DBGridContCoher->rowCount(), 3);
    // Three rules are reported: F blocks and counts as the 1 incoherent record, while A and P make
    // the 2 non-blocking ones. The visa total covers all three, hence 0/3.
    EXPECT_EQ(f->LabelNbr->text().toStdString(), "1 enregistrement(s) incohérent(s) et 2 contrôle(s) non bloquant(s).");
    EXPECT_EQ(Rouge(f->LabelNbr), "rouge");
    EXPECT_EQ(f->LabelNbVisa->text().toStdString(), "Visa : 0/3");
    EXPECT_TRUE(f->ImageStop->isVisibleTo(f));
    // The rows come as A, F, P, so row 1 is the blocking rule and the only one of the two checked
    // that has a red background.
    EXPECT_EQ(f->DBGridContCoher->item(1, 0)->background().color(), QColor(Qt::red));
    EXPECT_NE(f->DBGridContCoher->item(0, 0)->background().color(), QColor(Qt::red));
    EXPECT_TRUE(f->DBMemoNote->isEnabled());

    f->DBGridContCoher->setCurrentCell(0, 0);
    QTest::keyClick(f->DBGridContCoher, Qt::Key_Space);
    // The space key sets the visa on row 0 and moves on to the next row. The note typed below
    // therefore belongs to F, not to A.
    EXPECT_EQ(f->DBGridContCoher->currentRow(), 1);
    EXPECT_TRUE(f->DBGridContCoher->item(0, 1)->data(Qt::UserRole).toBool());
    EXPECT_EQ(f->LabelNbVisa->text().toStdString(), "Visa : 1/3");
    QTest::keyClicks(f->DBMemoNote, "solde justifie");
    f->DBGridContCoher->setCurrentCell(2, 0);
    // Leaving row 1 has saved its note: column 2 now carries the note mark, as column 1 carries
    // the visa. The memo is empty because P, the new current row, has no note.
    EXPECT_TRUE(f->DBGridContCoher->item(1, 2)->data(Qt::UserRole).toBool());
    EXPECT_EQ(f->DBMemoNote->toPlainText().toStdString(), "");

    // The firm's rules alone.
    f->CheckBoxExclureStandard->click();
    ASSERT_EQ(f->DBGridContCoher->rowCount(), 1);
    EXPECT_EQ(f->DBGridContCoher->item(0, 0)->text().toStdString(), "Message P");
    // The only rule left does not block, so the incoherent part of the text disappears and the
    // label is no longer red.
    EXPECT_EQ(f->LabelNbr->text().toStdString(), "1 contrôle(s) non bloquant(s).");
    EXPECT_EQ(Rouge(f->LabelNbr), "noir");
    EXPECT_TRUE(f->CheckBoxExclureStandard->isEnabled());
    // Closes the window; without it the launch below would not return.
    QTest::mouseClick(f->BitBtnFermer, Qt::LeftButton);
  });
  LancementsPlaquette().LancementControle(true, false, 0);
  EXPECT_TRUE(vu);
  EXPECT_TRUE(Reponses->Messages.empty());

  // A run without display, as the dashboard's: the visa and the note are found again.
  TFormControleBalance f;
  // The second argument asks for display, and false loads the list without a window. The object is
  // new, so the visa and the note can only come from the base.
  f.LancementControle(DateRevision(), false, false);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.NombreVisa(), 1);
  EXPECT_EQ(f.NombreTotalVisa(), 3);
  ASSERT_EQ(f.DBGridContCoher->rowCount(), 3);
  EXPECT_TRUE(f.DBGridContCoher->item(0, 1)->data(Qt::UserRole).toBool());
  EXPECT_TRUE(f.DBGridContCoher->item(1, 2)->data(Qt::UserRole).toBool());
  // The code in the WHERE confirms that the note was saved under the row that was left, not the
  // one moved to.
  EXPECT_EQ(Lignes("SELECT NCB_NOTE FROM NOTE_CONTROLE_BAL WHERE NCB_CODE = 'F'"), std::vector<std::string>{"solde justifie"});
  EXPECT_TRUE(Reponses->Messages.empty());
}

// With no rule inserted the window still opens, but a message is given as well.
TEST_P(FenetreControleBalance, AucunControleAAfficher) {
  bool vu = false;
  TFormControleBalance f;
  test::QuandModal([&](QWidget*) {
    vu = true;
    EXPECT_EQ(f.DBGridContCoher->rowCount(), 0);
    EXPECT_FALSE(f.DBMemoNote->isEnabled());
    // Zero has its own form: the incoherent wording is kept and the label stays red, though the
    // image shown is the check and not the stop sign.
    EXPECT_EQ(f.LabelNbr->text().toStdString(), "0 enregistrement(s) incohérent(s).");
    EXPECT_EQ(Rouge(f.LabelNbr), "rouge");
    EXPECT_EQ(f.LabelNbVisa->text().toStdString(), "Visa : 0/0");
    EXPECT_TRUE(f.ImageCoche->isVisibleTo(&f));
    EXPECT_FALSE(f.ImageStop->isVisibleTo(&f));
    f.reject();
  });
  // The window object is local to the test, so the callback can use f directly and ignore the
  // widget it is given.
  f.LancementControle(0, true, false);
  EXPECT_TRUE(vu);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun contrôle de cohérence à afficher !"});
}

// The accounts of 411 make the rule: 411001 (with its balance row) and 411002 (moved, without one).
TEST_P(FenetreControleBalance, DetailEtGrandLivreDesComptes) {
  Compte("411001", "Client Martin");
  Compte("411002", "Client Durand");
  Ligne("411001", 3, 10, "60", "0");
  Ligne("411002", 3, 10, "40", "0");
  // Only 411001 gets a balance row. The missing one for 411002 is what later makes its ledger
  // refuse to open, while its entry still puts it in the detail list.
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('411001', 'G', 'K', 60, 0)");
  Sql("INSERT INTO CONTROLE_BAL_VR (CB_CODE, CB_LIBELLE, CB_FORMULE, CB_BLOQUE, CB_NIVEAU) VALUES ('R', 'Clients', "
      "'F[411...] / 100', TRUE, 0)",
      "DB_C_COMPTA");
  TFormControleBalance f;
  // No row: nothing to detail.
  f.AfficherDetail();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun détail de contrôle à afficher !"});
  // Emptied so that the later checks on the messages count only what the ledger attempts produce.
  Reponses->Messages.clear();

  QWidget revision;
  // The object name and visibility are all that FenetreRevisionAffichee looks at, so a bare widget
  // can stand for the revision window. It stays hidden for the first part.
  revision.setObjectName("FormBalance");
  int vus = 0;
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &f);
    // Armed inside the outer callback, before the click that opens the detail, because the detail
    // is modal over a window that is itself modal.
    test::QuandModal([&](QWidget* d) {
      auto* detail = qobject_cast<TFormControleBalanceDetail*>(d);
      ASSERT_NE(detail, nullptr);
      ++vus;
      // Both accounts are listed although BALANCE knows just one of them.
      ASSERT_EQ(detail->DBGridDetailContCohe->rowCount(), 2);
      EXPECT_EQ(detail->DBGridDetailContCohe->item(0, 0)->text().toStdString(), "411001");
      EXPECT_EQ(detail->DBGridDetailContCohe->item(0, 1)->text().toStdString(), "Client Martin");
      EXPECT_EQ(detail->DBGridDetailContCohe->item(0, 2)->text().toStdString(), "60,00");
      EXPECT_TRUE(detail->DBGridDetailContCohe->item(0, 2)->textAlignment() & Qt::AlignRight);
      EXPECT_EQ(detail->DBGridDetailContCohe->item(1, 0)->text().toStdString(), "411002");
      EXPECT_EQ(detail->DBEditCode->text().toStdString(), "R");
      EXPECT_EQ(detail->DBEditMessage->text().toStdString(), "Clients");
      EXPECT_EQ(detail->LabelNbrCont->text().toStdString(), "1 enregistrement(s) incohérent(s).");
      EXPECT_EQ(Rouge(detail->LabelNbrCont), "rouge");
      EXPECT_TRUE(detail->VirtualImageStop->isVisibleTo(detail));
      EXPECT_FALSE(detail->VirtualImageCoche->isVisibleTo(detail));
      EXPECT_TRUE(detail->BitBtnGrandLivre->isEnabled());

      // Without the revision window: the window's own ledger, modal.
      detail->DBGridDetailContCohe->setCurrentCell(0, 0);
      bool grandLivre = false;
      test::QuandModal([&](QWidget* g) {
        // Compares the modal window with the detail's own ledger, to tell this road from the
        // independent windows tested below.
        grandLivre = g == detail->GrandLivre();
        EXPECT_EQ(detail->GrandLivre()->CptCode(), "411001");
        // Ends the ledger's modal loop so that the click below can return.
        detail->GrandLivre()->reject();
      });
      detail->BitBtnGrandLivre->click();
      EXPECT_TRUE(grandLivre);
      // An account without a balance row.
      detail->DBGridDetailContCohe->setCurrentCell(1, 0);
      // No callback is armed, as a message is expected here and not a window.
      detail->OuvrirGrandLivre();
      EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun mouvement pour le compte \"411002\" !"});
      // The revision window shown: an independent ledger window.
      revision.show();
      detail->DBGridDetailContCohe->setCurrentCell(0, 0);
      detail->BitBtnGrandLivre->click();
      // The independent window is not modal, so the click has returned with the window still open
      // and the manager can be asked for it.
      ASSERT_EQ(RevGLMultiFenetrage().Fenetres().size(), 1u);
      EXPECT_EQ(RevGLMultiFenetrage().Fenetres()[0]->NumeroCompte(), "411001");
      // Closes and deletes the ledger window now, before the revision window is hidden and the
      // detail closed.
      RevGLMultiFenetrage().LiberationModeGLMultiFenetrage();
      revision.hide();
      EXPECT_EQ(detail->DBGridDetailContCohe->currentRow(), 0);
      detail->reject();
    });
    QTest::mouseClick(f.BitBtnDetail, Qt::LeftButton);
    // A visa on every rule: the detail shows the check image.
    QTest::keyClick(f.DBGridContCoher, Qt::Key_Space);
    // A fresh callback for the second detail, the earlier one having served for the first;
    // together they bring vus to 2.
    test::QuandModal([&](QWidget* d) {
      auto* detail = qobject_cast<TFormControleBalanceDetail*>(d);
      ASSERT_NE(detail, nullptr);
      ++vus;
      EXPECT_TRUE(detail->VirtualImageCoche->isVisibleTo(detail));
      detail->reject();
    });
    f.BitBtnDetail->click();
    f.reject();
  });
  f.LancementControle(EncodeDate(2024, 6, 30), true, false);
  EXPECT_EQ(vus, 2);
  // One message in all since the list was emptied: neither opening the ledger of 411001 nor the
  // second detail added any.
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun mouvement pour le compte \"411002\" !"});
  // Qt does not run deferred deletions in an ordinary sendPostedEvents call, so they are asked for
  // by type. Windows waiting on deleteLater then go before the next case.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(FenetreControleBalance, ChargementSousAttenteEtSansFenetrePendantUneMacro) {
  test::TAttentesEnregistrees attentes;
  // Tied to a local object so that the macro is released even if an assertion leaves the test
  // early; a macro left loaded would change the following cases.
  struct TMacro {
    TMacro() { KELMacro::DefinirLignes({"ATTENDRE"}); }
    ~TMacro() { KELMacro::Liberer(); }
  } macro;
  Regle("A", true);
  TFormControleBalance f;
  test::TVeilleModale veille;
  // Display is asked for, yet the loaded macro keeps the window from being shown. The list and the
  // texts are filled all the same.
  f.LancementControle(0, true, false);
  EXPECT_FALSE(veille.Vue());
  EXPECT_EQ(f.DBGridContCoher->rowCount(), 1);
  EXPECT_EQ(f.LabelNbr->text().toStdString(), "1 enregistrement(s) incohérent(s).");
  EXPECT_TRUE(Reponses->Messages.empty());
  // The rule set's wait window first, the engine's own progress after it.
  ASSERT_GE(attentes.Journal.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(attentes.Journal.begin(), attentes.Journal.begin() + 2),
            (std::vector<std::string>{"Patientez...", "Chargement de la table de travail..."}));
}

// The rule set that cannot be read: said once, no window, nothing reaches the booklet chain.
TEST_P(FenetreControleBalance, JeuDeControlesIlliblesDitUneFois) {
  Regle("A", true);
  // Takes away the firm's table alone; the standard rule A is still there, but the set as a whole
  // cannot be read.
  Sql("DROP TABLE CONTROLE_BAL_PERS", "DB_C_COMPTA");
  InstallerLancementControleBalance();
  test::TVeilleModale veille;
  EXPECT_NO_THROW(LancementsPlaquette().LancementControle(true, false, 0));
  EXPECT_FALSE(veille.Vue());
  // An ASSERT, since the next line reads the first message. Only the table name is looked for,
  // leaving the rest of the error text free.
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_NE(Reponses->Messages[0].find("CONTROLE_BAL_PERS"), std::string::npos) << Reponses->Messages[0];
}

// The window's three print buttons, given their prints as the start-up gives them.
TEST_P(FenetreControleBalance, ApercusEtImpressionDepuisLaFenetre) {
  // Withdraws the installed prints at the end of the test, even after a failed ASSERT, so that
  // other cases start without them.
  struct TRetirer {
    ~TRetirer() { DefinirEditionControleBalance({}); }
  } retirer;
  {
    TFormControleBalance sans;
    // Checked on a window built before the installation. isVisibleTo tells whether the button
    // would show with its window, so the window need not be displayed.
    EXPECT_FALSE(sans.BitBtnApercu->isVisibleTo(&sans));
  }
  InstallerEditionControleBalance();
  TFormControleBalance vide;
  for (QPushButton* b : {vide.BitBtnApercu, vide.BitBtnImprimer, vide.BitBtnApercuDetail}) {
    EXPECT_TRUE(b->isVisibleTo(&vide));
    b->click();
  }
  // One identical message for each of the three buttons, since this window has loaded no rule.
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>(3, "Aucune édition à effectuer !"));

  Regle("A", false);
  Regle("F", true);
  TFormControleBalance f;
  f.LancementControle(0, false, false);
  ASSERT_EQ(f.DBGridContCoher->rowCount(), 2);
  std::vector<std::string> apercus;
  // Arms a single callback, so it must be called before each click that opens a preview. The
  // callback notes the title and closes the preview, which lets the click return.
  const auto apercu = [&apercus] {
    test::QuandModal([&apercus](QWidget* w) {
      apercus.push_back(w->windowTitle().toStdString());
      static_cast<QDialog*>(w)->done(0);
    });
  };
  // The note being typed is saved before the print.
  f.DBGridContCoher->setCurrentCell(0, 0);
  f.DBMemoNote->setPlainText("vu avec le client");
  // setPlainText leaves the document unmodified, unlike real typing, so the mark is set by hand;
  // otherwise the note would not look like one being typed.
  f.DBMemoNote->document()->setModified(true);
  apercu();
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT NCB_NOTE FROM NOTE_CONTROLE_BAL WHERE NCB_CODE = 'A'"), std::vector<std::string>{"vu avec le client"});
  apercu();
  QTest::mouseClick(f.BitBtnApercuDetail, Qt::LeftButton);
  // One title per preview button, which shows that both clicks opened a window.
  ASSERT_EQ(apercus.size(), 2u);
  // The detailed one prepared its accounts' table first.
  EXPECT_FALSE(Lignes("SELECT REG_CODE FROM TMP_DETAIL", "DB_TEMP").empty());
  EXPECT_EQ(f.DBGridContCoher->rowCount(), 2);
  // Still the three messages of the empty window: with rules loaded the previews add none.
  EXPECT_EQ(Reponses->Messages.size(), 3u);
}

// A TEST_P case runs only once its suite is instantiated; without this line none of the cases
// above would run.
KEL_INSTANCIER_MAGASINS(FenetreControleBalance);

}  // namespace
}  // namespace kel
