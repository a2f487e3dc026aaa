// The distribution window of a settlement offscreen, on a CA3 dossier: a receipt of 1 000,00 on a 20 % code shows
// 833,33 and 166,67 and stores its row; 600,00 typed asks about the undistributed amount and Yes stores 600; a row
// of 0 and an operation Z9 are refused with the window left open; a line gone warns and answers false; the
// automatic mode stores the default row unseen.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_TVARepartEncais.h"

namespace kel {
namespace {

// Drives the VAT distribution window of one settlement line without a user. The constructor
// prepares accounts and a posted receipt, and keeps the code of its customer line in FLeCode. A
// test first hands QuandModal the actions to play, then calls AfficherFeuille, which plays them
// while the window is open and gives its answer once it closes. What was kept is then read back
// from the database through Stockees, and the questions asked are read from Reponses, shared by
// the message dialogs and the test.
class FenetreRepartEncais : public TDossierOuvertTest {
protected:
  FenetreRepartEncais() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    // Saved before being overwritten, because the setting is shared by the whole process and the
    // destructor has to put it back. The expected texts, such as "833,33", need the comma.
    FSeparateur = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = ',';
    // Leaves TN as the sole VAT code, so the default row can take no other.
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"TN\", 20, \"445710\", \"08\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) VALUES (\"706000\", "
        "\"Ventes\", \"G\", \"E\", \"TN\", \"A1\", FALSE)");
    // C001 has no VAT code or CA3 line of its own. The TN and A1 expected in the stored row are
    // found on its reference account 706000.
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, CPT_COL) VALUES (\"C001\", "
        "\"Client Dupont\", \"C\", \"706000\", \"E\", FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, CPT_COL) VALUES (\"512000\", \"Banque\", \"G\", "
        "\"D\", FALSE)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    // The rows above were written by direct SQL, so the tables are refreshed before the generator
    // and the window use them.
    Rafraichir(Compta().TableCOMPTE());
    Rafraichir(Compta().TableTVA());
    Rafraichir(Compta().TableJOURNAL());
    TGenererEcriture g;
    EXPECT_EQ(g.InitEcriture(2024, 3, 'E', "BQ", false, "REG", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    // The same amount goes to the debit of the bank and the credit of the customer, which keeps
    // the entry balanced.
    const Currency m = Currency::DepuisEntier(1000);
    EXPECT_EQ(g._AjouterLigne(15, "P1", "", "Banque", m, Currency(), "512000", "", 1.0, 0, 'R', Currency(), "", "", "", false,
                              Currency(), "", ""),
              eeOk);
    EXPECT_EQ(g._AjouterLigne(15, "P1", "", "Facture 12", Currency(), m, "C001", "", 1.0, 0, 'R', Currency(), "", "", "",
                              false, Currency(), "", ""),
              eeOk);
    EXPECT_EQ(g.Valider(false), eeOk);
    // Index 1 is the second line added, the customer's; the bank line is at 0. The code is read
    // once Valider has accepted the entry.
    FLeCode = g.LLignes(1).LE_CODE;
  }
  ~FenetreRepartEncais() override {
    FormatSettings().DecimalSeparator = FSeparateur;
    test::RetirerFenetresQt();
    LibererCreerFiches();
  }
  // Reads the table itself, not the grid, so a row changed on screen but not stored does not show.
  // The columns come joined by "|", as in "A1|TN|600".
  std::vector<std::string> Stockees() const {
    return Lignes(Format("SELECT LTE_OP, TVA_CODE, LTE_MT FROM LIGNE_TVA_ENCAISSEMENT WHERE LE_CODE = %d", FLeCode));
  }
  // Types into a cell as a user would, through its editor, so that the grid's own handling of an
  // edit runs. It returns void because ASSERT_NE requires it; a failure there leaves this helper
  // only, and the calling test goes on.
  static void Taper(QTableWidget* Grille, int Ligne, int Colonne, const char* Texte) {
    Grille->setFocus();
    Grille->setCurrentCell(Ligne, Colonne);
    Grille->editItem(Grille->item(Ligne, Colonne));
    QLineEdit* editeur = nullptr;
    // The editor exists only while the cell is being edited; hidden line edits are passed over.
    for (QLineEdit* e : Grille->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editeur = e;
    ASSERT_NE(editeur, nullptr);
    // With the old text selected, the typed text replaces it instead of being added to it.
    editeur->selectAll();
    QTest::keyClicks(editeur, Texte);
    QTest::keyClick(editeur, Qt::Key_Return);
    QApplication::processEvents();
  }
  static std::string Cellule(QTableWidget* Grille, int Ligne, int Colonne) {
    return Grille->item(Ligne, Colonne)->text().toStdString();
  }

  // Initialised here, so it already exists when the constructor body passes it to DefinirDialogue.
  // Yes is the answer when a test has queued none.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  int32_t FLeCode = -1;
  char FSeparateur = ',';
};

// The rows loaded and stored in the wait window.
TEST_F(FenetreRepartEncais, RepartitionComplete) {
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique(test::NoterTextesAttente(attentes));
  // Declared after attentes, hence destroyed first: the factory is removed before the vector it
  // writes to disappears, even when an assertion ends the test early.
  struct TSansFabrique {
    ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
  } sansFabrique;
  TFormTVARepartEncais f;
  test::QuandModal([](QWidget* w) {
    auto* r = qobject_cast<TFormTVARepartEncais*>(w);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->StaticTextCompte->text(), "C001 - Client Dupont");
    EXPECT_TRUE(r->DBGridRepart->isColumnHidden(5));
    ASSERT_EQ(r->DBGridRepart->rowCount(), 1);
    EXPECT_EQ(Cellule(r->DBGridRepart, 0, 2), "20,00");
    EXPECT_EQ(Cellule(r->DBGridRepart, 0, 3), "1 000,00");
    // 1 000,00 including tax at 20 % gives 1000 / 1.2 = 833,33 before tax, and the 166,67 left is
    // the VAT.
    EXPECT_EQ(Cellule(r->DBGridRepart, 0, 4), "833,33");
    EXPECT_EQ(r->Lignes()[0].MtTVA, Currency::DepuisDouble(166.67));
    EXPECT_EQ(r->LabelSolde->text(), "0,00");
    // The plus key validates the window, like the button; AfficherFeuille then answers true.
    QTest::keyClick(r->DBGridRepart, Qt::Key_Plus);
  });
  EXPECT_TRUE(f.AfficherFeuille(FLeCode, true, false, TTypeTVAEncaissDecaiss::tedEncaissement, false));
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(Stockees(), std::vector<std::string>{"A1|TN|1000"});
  EXPECT_TRUE(f.PresenceLTE_CODE());
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez / Traitement en cours...", "Patientez / Traitement en cours..."}));
}

TEST_F(FenetreRepartEncais, PartielleEtRefus) {
  TFormTVARepartEncais f;
  test::QuandModal([this](QWidget* w) {
    auto* r = qobject_cast<TFormTVARepartEncais*>(w);
    ASSERT_NE(r, nullptr);
    QTableWidget* g = r->DBGridRepart;
    // Tab from the code lands on the amount, the computed rate passed over; a click on the pre-tax amount too.
    g->setFocus();
    g->setCurrentCell(0, 1);
    QTest::keyClick(g, Qt::Key_Tab);
    // Waits up to two seconds, since the jump over the computed column may come only after events
    // are processed.
    QTRY_COMPARE_WITH_TIMEOUT(g->currentColumn(), 3, 2000);
    g->setCurrentCell(0, 4);
    QTRY_COMPARE_WITH_TIMEOUT(g->currentColumn(), 3, 2000);
    // A row of 0: refused, the focus on the amount, the window open.
    Taper(g, 0, 3, "0");
    QTest::keyClick(g, Qt::Key_Plus);
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), "Veuillez renseigner un montant.");
    EXPECT_EQ(g->currentColumn(), 3);
    EXPECT_TRUE(r->isVisible());
    // An operation that begins no label.
    Taper(g, 0, 3, "600");
    // 1000 - 600 = 400 still to distribute.
    EXPECT_EQ(r->LabelSolde->text(), "400,00");
    Taper(g, 0, 0, "Z9");
    QTest::keyClick(g, Qt::Key_Plus);
    EXPECT_EQ(Reponses->Messages.back(),
              "Le code opération Z9 n'est pas valide. Veuillez choisir une valeur qui soit dans la liste proposée.");
    EXPECT_EQ(g->currentColumn(), 0);
    // A1 typed becomes its label; the question on the undistributed amount, No first, then Yes.
    Taper(g, 0, 0, "A1");
    // Queues a single No: the first click uses it up and the window stays open, and the second
    // click gets the default Yes.
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(r->BitBtnValider, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Le montant initial (1000,00) n'est pas complètement réparti.\r\nVoulez-vous continuer ?");
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(Cellule(g, 0, 0), "A1 - Ventes, prestations de services");
    QTest::mouseClick(r->BitBtnValider, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille(FLeCode, true, false, TTypeTVAEncaissDecaiss::tedEncaissement, false));
  EXPECT_EQ(Stockees(), std::vector<std::string>{"A1|TN|600"});
  // Opened again: the stored row, then deleted and the window cancelled: nothing changes.
  test::QuandModal([](QWidget* w) {
    auto* r = qobject_cast<TFormTVARepartEncais*>(w);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->DBGridRepart->rowCount(), 1);
    EXPECT_EQ(Cellule(r->DBGridRepart, 0, 3), "600,00");
    r->DBGridRepart->setCurrentCell(0, 1);
    // The deletion touches the grid alone; as the window is then cancelled, the stored row of 600
    // must survive.
    QTest::keyClick(r->DBGridRepart, Qt::Key_Delete);
    EXPECT_EQ(r->DBGridRepart->rowCount(), 0);
    QTest::mouseClick(r->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(f.AfficherFeuille(FLeCode, true, false, TTypeTVAEncaissDecaiss::tedEncaissement, false));
  EXPECT_EQ(Stockees(), std::vector<std::string>{"A1|TN|600"});
}

TEST_F(FenetreRepartEncais, LigneAbsenteEtModeAutomatique) {
  TFormTVARepartEncais f;
  // Placed before both calls, so the final check covers the missing line as well as the automatic
  // mode.
  test::TVeilleModale surveillance;
  EXPECT_FALSE(f.AfficherFeuille(FLeCode + 1000, true, false, TTypeTVAEncaissDecaiss::tedEncaissement, false));
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0], Format("Erreur lors de l'appel de la répartition de la TVA sur Encaissement: Ligne "
                                          "d'écriture %d introuvable.", FLeCode + 1000));
  // Automatic mode: no window, the default row stored.
  EXPECT_TRUE(f.AfficherFeuille(FLeCode, true, true, TTypeTVAEncaissDecaiss::tedEncaissement, false));
  EXPECT_EQ(Stockees(), std::vector<std::string>{"A1|TN|1000"});
  EXPECT_FALSE(surveillance.Vue());
}

}  // namespace
}  // namespace kel
