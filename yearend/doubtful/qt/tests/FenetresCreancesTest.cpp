// The windows of the doubtful receivables assistant, offscreen on a real dossier (accounts of 8 characters): the
// account parameters shown against the firm's roots, written on "&OK" only; the advances and deposits ticked,
// labelled and sorted on the real grid; the motives typed on theirs; the reconciliation with the books and its print.
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>

#include "data/KELBdd.h"
#include "dossier/context/AssistantsORI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/doubtful/AvancesAcomptes.h"
#include "accounting/qt/F_Compte.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/doubtful/qt/F_AsAvanceEtAcompte.h"
#include "yearend/doubtful/qt/F_AsGestionMotifCreanceClient.h"
#include "yearend/doubtful/qt/F_EditionAsAvanceEtAcompte.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/U_MoteurImpression.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "yearend/doubtful/qt/F_GestionCreancesParamCompte.h"
#include "yearend/doubtful/qt/F_RappComptaDouteux.h"

namespace kel {
namespace {

// Drives the assistant's windows with simulated clicks and keys on an opened dossier, then checks
// both what they show and what they stored. A test hands QuandModalDe the actions for a window
// type before the ShowModal or click that opens it, because the modal call returns only once the
// window is closed; a window opened from another has its actions registered inside the first
// one's. Message boxes are answered by the shared Reponses, which also keeps their texts. SetUp
// writes the firm's account roots and the dossier's own loss account, the starting values that the
// account parameters test counts on.
class FenetresCreances : public TDossierOuvertMagasinTest {
protected:
  FenetresCreances() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // Reponses already exists here although it is declared last in the class: member initialisers
    // run before the constructor's body.
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier there are no tables to prepare; the ASSERT_TRUE(Ouvert()) opening
    // every test then reports the failure.
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    // The length decides the padding expected below: with 8 characters, 6541 shows as 65410000 and
    // 416 as 41600000.
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
    // Emptied first, so that the row inserted next is the only source of the firm's roots.
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CREANCE_PARAM_COMPTE");
    KELBdd::ExecuterSQL("DB_C_REVISION",
                        "INSERT INTO CREANCE_PARAM_COMPTE (CPC_CLIENT_DOUTEUX, CPC_PROVISION, CPC_PERTE, CPC_DOTATION, CPC_REPRISE, "
                        "CPC_TVA) VALUES (\"416\", \"491\", \"654\", \"6817\", \"7817\", \"44571\")");
    // The dossier sets the loss account alone; its five other accounts stay without a value, and
    // the window fills them from the firm's roots.
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CREANCE_PARAM_COMPTE (CPC_PERTE) VALUES (\"6541\")");
  }
  // The six accounts come back joined by "|", an unset one as an empty text: the row written by
  // SetUp reads "||6541|||".
  static std::vector<std::string> Dossier() {
    return LignesRequete("SELECT CPC_CLIENT_DOUTEUX, CPC_PROVISION, CPC_PERTE, CPC_DOTATION, CPC_REPRISE, CPC_TVA FROM "
                         "CREANCE_PARAM_COMPTE",
                         "DB_D_REVISION");
  }
  // Shared with KelMessageDlg, so a test can still read Messages after the windows have closed.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_P(FenetresCreances, ParametresDesComptes) {
  ASSERT_TRUE(Ouvert());
  // "Rétablir les comptes par défaut" then "A&nnuler": nothing written.
  test::QuandModalDe<TFormGestionCreancesParamCompte>([](TFormGestionCreancesParamCompte& w) {
    // The edits follow the column order of Dossier(): 0 is the doubtful customers' account, 1 the
    // provision, 2 the loss, 5 the VAT.
    EXPECT_EQ(w.EditsRacine[2]->text().toStdString(), "654");
    EXPECT_EQ(w.EditsCompte[2]->text().toStdString(), "65410000");
    EXPECT_EQ(w.EditsCompte[0]->text().toStdString(), "41600000");
    QTest::mouseClick(w.BtnRetablir, Qt::LeftButton);
    EXPECT_EQ(w.EditsCompte[2]->text().toStdString(), "65400000");
    QTest::mouseClick(w.BtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(TFormGestionCreancesParamCompte().ShowModal(), mrCancel);
  // The reset displayed 65400000, yet the stored row still holds 6541: the button changes the
  // edits, not the table.
  EXPECT_EQ(Dossier(), std::vector<std::string>{"||6541|||"});

  // Typed with its zeros, the firm's root is stored empty; another account without its zeros.
  test::QuandModalDe<TFormGestionCreancesParamCompte>([](TFormGestionCreancesParamCompte& w) {
    // Selected first, so that the keys replace the account shown instead of being added to it.
    w.EditsCompte[2]->selectAll();
    QTest::keyClicks(w.EditsCompte[2], "65400000");
    w.EditsCompte[5]->setFocus();
    w.EditsCompte[5]->selectAll();
    QTest::keyClicks(w.EditsCompte[5], "44571200");
    QTest::mouseClick(w.BtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(TFormGestionCreancesParamCompte().ShowModal(), mrOk);
  // 65400000 without its trailing zeros is 654, the firm's own root, so the third place goes from
  // 6541 to empty; 44571200 is cut to 445712, which differs from 44571 and is kept.
  EXPECT_EQ(Dossier(), std::vector<std::string>{"|||||445712"});
  test::QuandModalDe<TFormGestionCreancesParamCompte>([](TFormGestionCreancesParamCompte& w) {
    // Reopening checks the way back: the empty place falls back on the root 654 and 445712 gets
    // its two zeros again.
    EXPECT_EQ(w.EditsCompte[2]->text().toStdString(), "65400000");
    EXPECT_EQ(w.EditsCompte[5]->text().toStdString(), "44571200");
    // An account edit: a numeric code left is completed with zeros to the dossier's length.
    w.EditsCompte[1]->selectAll();
    QTest::keyClicks(w.EditsCompte[1], "491");
    // The focus loss is sent straight to the edit, and sendEvent returns after it is handled, so
    // the completed text can be read on the next line.
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w.EditsCompte[1], &sortie);
    EXPECT_EQ(w.EditsCompte[1]->text().toStdString(), "49100000");
    QTest::mouseClick(w.BtnAnnuler, Qt::LeftButton);
  });
  TFormGestionCreancesParamCompte().ShowModal();

  // The "..." of the collected VAT offers only the accounts of the firm's root; the one chosen goes to the edit.
  for (const char* droit : {"CPLC", "CPCC"}) {
    // Deleted before being inserted, so a right that the table already holds is not entered twice.
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("DELETE FROM FONCTION WHERE FONC_CODE = '%s'", droit));
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("INSERT INTO FONCTION (FONC_CODE) VALUES ('%s')", droit));
  }
  // The rights were written by SQL behind the program's back; they are loaded again before the
  // chart of accounts is opened.
  ChargerSecuritesEnMemoire();
  // The first two codes begin with the VAT root 44571; 44566000 does not, and is the one that must
  // be missing from the list offered.
  for (const char* c : {"44571200", "44571900", "44566000"}) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG, CPT_ACT) VALUES (\"%s\", "
                                              "\"Compte %s\", FALSE, \"G\", \"O\")",
                                              c, c));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N) VALUES (\"%s\", 10)", c));
  }
  // The rows inserted by SQL did not pass through the open account table, which has to be
  // refreshed to see them.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  std::vector<std::string> offerts;
  test::QuandModalDe<TFormGestionCreancesParamCompte>([&offerts](TFormGestionCreancesParamCompte& w) {
    // Registered before the click on "...", which returns only when the chart is closed; the edit
    // can therefore be checked right after it.
    test::QuandModalDe<TFormCompte>([&offerts](TFormCompte& c) {
      for (int i = 0; i < c.NbLignes(); ++i) offerts.push_back(c.CodeLigne(i));
      c.AllerA("44571900");
      QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(w.BtnsCompte[5], Qt::LeftButton);
    EXPECT_EQ(w.EditsCompte[5]->text().toStdString(), "44571900");
    QTest::mouseClick(w.BtnAnnuler, Qt::LeftButton);
  });
  TFormGestionCreancesParamCompte().ShowModal();
  EXPECT_EQ(offerts, (std::vector<std::string>{"44571200", "44571900"}));
}

TEST_P(FenetresCreances, AvancesEtAcomptesSurLaGrille) {
  ASSERT_TRUE(Ouvert());
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  // The revision date is where the window's title takes its "31/12/2024" from.
  p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
  p.Post();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"BQ\", 2024, 6, \"R\")");
  int le = 1;
  for (const auto& [compte, credit] : std::vector<std::pair<const char*, int>>{{"CALPHA", 100}, {"CBETA", 300}}) {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Lib %s\", FALSE)", compte, compte));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) "
                                              "VALUES (%d, 1, \"%s\", 10, 0, %d)",
                                              le++, compte, credit));
  }
  test::QuandModalDe<TFormAsAvanceEtAcompte>([](TFormAsAvanceEtAcompte& w) {
    EXPECT_EQ(w.windowTitle().toStdString(), "Avances et acomptes au 31/12/2024");
    ASSERT_EQ(w.Grille->rowCount(), 2);
    // The " >" after a title marks the column the grid is sorted on; it moves to "Solde" once that
    // title is clicked.
    EXPECT_EQ(w.Grille->horizontalHeaderItem(0)->text().toStdString(), "Compte >");
    EXPECT_EQ(w.Grille->item(0, 0)->text().toStdString(), "CALPHA");
    EXPECT_FALSE(w.BtnVisu->isEnabled());
    // Space unticks the first row and moves on; Enter edits the label of the second.
    w.activateWindow();
    QApplication::processEvents();
    w.Grille->setFocus();
    w.Grille->setCurrentCell(0, 0);
    QTest::keyClick(w.Grille, Qt::Key_Space);
    EXPECT_EQ(w.Grille->currentRow(), 1);
    EXPECT_TRUE(w.Grille->item(0, 4)->text().isEmpty());
    QTest::keyClick(w.Grille, Qt::Key_Return);
    // The editor exists only while a cell is being edited, so it is looked up among the grid's
    // children after Enter opened it.
    auto* editeur = w.Grille->findChild<QLineEdit*>();
    ASSERT_NE(editeur, nullptr);
    QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editeur, "Acompte Beta");
    QTest::keyClick(editeur, Qt::Key_Return);
    // Sorted on the balances: the largest credit first.
    QTest::mouseClick(w.Grille->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(w.Grille->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
    EXPECT_EQ(w.Grille->horizontalHeaderItem(3)->text().toStdString(), "Solde >");
    EXPECT_EQ(w.Grille->horizontalHeaderItem(0)->text().toStdString(), "Compte");
    // The order follows the signed balance: -300 comes before -100, which puts the largest credit
    // on top.
    EXPECT_EQ(w.Grille->item(0, 0)->text().toStdString(), "CBETA");
    EXPECT_EQ(w.Ordre(), TOrdreAvance::Solde);
    // "&Edition" previews the print.
    std::string titre;
    test::QuandModalDe<TFormPrevisuGen>([&titre](TFormPrevisuGen& p) {
      // With no active report the title stays empty, and the comparison after the click fails
      // instead of a null pointer being read.
      if (p.QuickRepActif()) titre = p.QuickRepActif()->ReportTitle;
      p.reject();
    });
    QTest::mouseClick(w.BtnEdition, Qt::LeftButton);
    EXPECT_EQ(titre, "Avances et acomptes");
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
  });
  TFormAsAvanceEtAcompte().ShowModal();
  std::vector<std::string> r;
  // Read back by account, whatever sort the window was left on. CALPHA, unticked and never
  // retyped, keeps its account's label; CBETA has the typed one and is still ticked.
  for (const TLigneAvance& l : LireAvancesAcomptes(TOrdreAvance::Compte))
    r.push_back(l.Compte + "|" + l.Libelle + "|" + (l.Transfert ? "O" : "N"));
  EXPECT_EQ(r, (std::vector<std::string>{"CALPHA|Lib CALPHA|N", "CBETA|Acompte Beta|O"}));

  // The print, read back from its PDF: every account, its tick when it goes into the entry, the total of all.
  TFormEditionAsAvanceEtAcompte edition;
  ASSERT_TRUE(edition.Charger());
  // The process number in the name keeps test processes running side by side from writing the same
  // PDF.
  const std::string pdf = (std::filesystem::temp_directory_path() / ("eava" + std::to_string(getpid()) + ".pdf")).string();
  // The print context is shared by the whole program: it is copied here and put back after the
  // export, so the forced date does not reach later prints.
  const TContexteEdition avant = ContexteEdition();
  ContexteEdition().AfficherDateEdition = [] { return true; };
  ExporterQuickRepPDF(edition.Rapport(), pdf);
  ContexteEdition() = avant;
  std::vector<std::string> lignes;
  std::string courante;
  for (char c : test::TextePDF(pdf)) {
    if (c != '\n') {
      courante += c;
      continue;
    }
    // The columns' spaces folded into one.
    std::string mots;
    // A space is kept only after another character, so a run of them counts once and leading ones
    // vanish; the trailing one is removed next.
    for (char x : courante)
      if (x != ' ' || (!mots.empty() && mots.back() != ' ')) mots += x;
    while (!mots.empty() && mots.back() == ' ') mots.pop_back();
    if (!mots.empty()) lignes.push_back(mots);
    courante.clear();
  }
  std::filesystem::remove(pdf);
  const auto contient = [&lignes](const std::string& L) { return std::find(lignes.begin(), lignes.end(), L) != lignes.end(); };
  EXPECT_TRUE(contient("Compte Intitulé Libellé Solde"));
  // Lines are compared whole, so this also proves that the unticked CALPHA has no "X" at its end.
  EXPECT_TRUE(contient("CALPHA Lib CALPHA Lib CALPHA -100,00"));
  EXPECT_TRUE(contient("CBETA Lib CBETA Acompte Beta -300,00 X"));
  // -100 and -300: the unticked account counts in the total as well.
  EXPECT_TRUE(contient("Total -400,00"));
  // The footer: the firm, the date and time of the print, the page.
  bool pied = false;
  for (const std::string& l : lignes) pied = pied || l.find(FormatDateTime("dd/mm/yyyy", Now()) + " - ") != std::string::npos;
  EXPECT_TRUE(pied);
  // In the revision prints, under its own label.
  std::string lib, cycles;
  TCodeORI code{};
  ASSERT_TRUE(TrouverEditionORI("TIQREditionAVA", lib, code, cycles));
  EXPECT_EQ(lib, "Avances et acomptes (Clients)");
  EXPECT_EQ(code, coAvanceEtAcompte);
  // The print is created from its class name, so it must be registered before
  // CreerClasseIntegrationQR looks it up.
  EnregistrerEditionsAvancesAcomptes();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQREditionAVA");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  // The pages are counted after Executer and before Liberer gives the print up.
  EXPECT_EQ(e->NbPagesEdition(), 1);
  e->Liberer();
}

TEST_P(FenetresCreances, MotifsSurLaGrille) {
  ASSERT_TRUE(Ouvert());
  // The firm's list starts empty, so the numbers given below begin at 1.
  KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CREANCE_MOTIF");
  const auto motifs = [] { return LignesRequete("SELECT CRM_NUMERO, CRM_LIB FROM CREANCE_MOTIF ORDER BY CRM_NUMERO", "DB_C_REVISION"); };
  std::string tape;
  test::QuandModalDe<TFormAsGestionMotifCreanceClient>([&](TFormAsGestionMotifCreanceClient& w) {
    // Types a label in one row as a user would: opens the editor, replaces its content, confirms
    // with Enter. Column 2 holds the label and column 1 the number.
    const auto saisir = [&w, &tape](int Ligne, const char* Texte) {
      w.Grille->setFocus();
      w.Grille->setCurrentCell(Ligne, 2);
      w.Grille->editItem(w.Grille->item(Ligne, 2));
      // The editors closed before wait for their deletion: the open one is the visible one.
      QLineEdit* editeur = nullptr;
      for (QLineEdit* e : w.Grille->findChildren<QLineEdit*>())
        if (e->isVisible()) editeur = e;
      ASSERT_NE(editeur, nullptr);
      QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
      // An empty text sends no key at all, so the selected label has to be erased explicitly.
      if (*Texte == 0) QTest::keyClick(editeur, Qt::Key_Delete);
      QTest::keyClicks(editeur, Texte);
      // Read before Enter, which closes the editor; this is how the length limit is seen from
      // outside.
      tape = editeur->text().toStdString();
      QTest::keyClick(editeur, Qt::Key_Return);
      QApplication::processEvents();
    };
    // With no motive stored the grid still shows one row, the blank one where the next motive is
    // typed.
    ASSERT_EQ(w.Grille->rowCount(), 1);
    // The number column hands the cursor to the label.
    w.Grille->setCurrentCell(0, 1);
    QApplication::processEvents();
    EXPECT_EQ(w.Grille->currentColumn(), 2);
    saisir(0, "Retard");
    saisir(1, "   ");
    // Typed in the same row 1 as the blanks above: a label made only of spaces creates no motive,
    // so "Litige" gets number 2.
    saisir(1, "Litige");
    // Two motives and the blank row after them.
    ASSERT_EQ(w.Grille->rowCount(), 3);
    EXPECT_EQ(w.Grille->item(1, 1)->text().toStdString(), "2");
    // A label cleared keeps the one stored.
    saisir(0, "");
    EXPECT_EQ(w.Grille->item(0, 2)->text().toStdString(), "Retard");
    // The highest deleted, its number is given again.
    w.Grille->setCurrentCell(1, 2);
    QTest::keyClick(w.Grille, Qt::Key_Delete);
    // Once "Litige" is deleted, row 1 is the blank row again, and the motive typed there takes the
    // number 2.
    saisir(1, "Faillite");
    // The label's editor stops at the column's 255 characters.
    saisir(2, std::string(300, 'x').c_str());
    EXPECT_EQ(tape.size(), 255u);
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
  });
  TFormAsGestionMotifCreanceClient().ShowModal();
  EXPECT_EQ(motifs(), (std::vector<std::string>{"1|Retard", "2|Faillite", "3|" + std::string(255, 'x')}));
  // A single question in the whole test, the one for the deletion: neither the blank label nor the
  // cleared one raised a message.
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Supprimer l'enregistrement ?"});
}

TEST_P(FenetresCreances, RapprochementEtSonEdition) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CREANCE_PARAM_COMPTE SET CPC_PROVISION = \"491\", CPC_DOTATION = \"6817\"");
  // A provision of 0 at the opening and 250 at the closing makes an allowance of 250 for the
  // assistant. CRE_COCHER at 0 stands for a receivable not yet saved by the customer form.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CREANCE (TIER_CODE, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_OUV, CRE_PROV_CLOT, CRE_COCHER) "
                                       "VALUES (1, 0, 2, 0, 250, 0)");
  // The books carry the same 250 on the allowance account, and nothing on the provision account
  // 491.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES (\"68170000\", 250, 0)");
  test::QuandModalDe<TFormRappComptaDouteux>([](TFormRappComptaDouteux& w) {
    ASSERT_EQ(w.Grille->rowCount(), 10);
    EXPECT_EQ(w.Grille->item(0, 2)->text().toStdString(), "Clients douteux");
    EXPECT_EQ(w.Grille->item(5, 0)->text().toStdString(), "      Dotation de l'exercice 6817");
    EXPECT_EQ(w.Grille->item(5, 1)->text().toStdString(), "250,00");
    // Books less assistant: 250 - 250 = 0 for the allowance, while row 7 gives 0 - 250 = -250.
    EXPECT_EQ(w.Grille->item(5, 3)->text().toStdString(), "0,00");
    EXPECT_EQ(w.Grille->item(7, 3)->text().toStdString(), "-250,00");
    EXPECT_TRUE(w.Grille->item(8, 1)->text().isEmpty());
    // The ten rows in sight; a black line along the top of the provisions' and the irrecoverable receivables' rows,
    // none elsewhere.
    EXPECT_LE(w.Grille->visualRect(w.Grille->model()->index(9, 0)).bottom(), w.Grille->viewport()->height());
    const QImage image = w.Grille->viewport()->grab().toImage();
    for (int r = 1; r < 10; ++r)
      for (int c = 0; c < 4; ++c) {
        const QRect cellule = w.Grille->visualRect(w.Grille->model()->index(r, c));
        // The top pixel at the middle of each cell is compared with black. The test is an equality
        // of two conditions, so it fails for a missing line on rows 3 and 8 as well as for an
        // extra one elsewhere.
        EXPECT_EQ(image.pixelColor(cellule.center().x(), cellule.top()) == QColor(Qt::black), r == 3 || r == 8) << r << " " << c;
      }
    QTest::mouseClick(w.BtnFermer, Qt::LeftButton);
  });
  std::vector<std::string> attentes;
  {
    // The notes are taken only inside this block; the actions registered above run during its
    // ShowModal.
    test::TTextesAttenteNotes notes(attentes);
    TFormRappComptaDouteux().ShowModal();
  }
  // The grid is filled under its wait window.
  EXPECT_EQ(attentes, std::vector<std::string>{"Chargement de la fenêtre... / Traitement en cours..."});
  // No receivable saved by the customer form yet: nothing to print.
  EnregistrerEditionsRappComptaDouteux();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRAsDouteuxRappCompta");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  // The receivable exists but its CRE_COCHER is still 0, so the print has no page; the update
  // below is what makes Charger return true.
  EXPECT_EQ(e->NbPagesEdition(), 0);
  e->Liberer();
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CREANCE SET CRE_COCHER = 1");
  TFormEditionAsRappComptaDouteux edition;
  ASSERT_TRUE(edition.Charger());
  const std::string pdf = (std::filesystem::temp_directory_path() / ("erdo" + std::to_string(getpid()) + ".pdf")).string();
  // The print date shown, as the firm's setting may ask.
  const TContexteEdition avant = ContexteEdition();
  ContexteEdition().AfficherDateEdition = [] { return true; };
  ExporterQuickRepPDF(edition.Rapport(), pdf);
  ContexteEdition() = avant;
  const std::string texte = test::TextePDF(pdf);
  // The title row on light blue, the sections on pale blue, the figures' rows on white.
  std::string ppm;
  {
    // The first page is turned into raw pixels at 72 dpi and read from the pipe, which pclose ends
    // with the block. If the pipe cannot be opened, f is null, the loop does not start and the
    // colour checks fail on an empty image.
    std::unique_ptr<FILE, int (*)(FILE*)> f(popen(("pdftoppm -r 72 -f 1 -l 1 -singlefile '" + pdf + "' 2>/dev/null").c_str(), "r"), pclose);
    char tampon[65536];
    // The image is binary and may hold zero bytes, so it is appended by length and not as a C
    // string.
    for (size_t n; f && (n = fread(tampon, 1, sizeof tampon, f.get())) > 0;) ppm.append(tampon, n);
  }
  std::filesystem::remove(pdf);
  const auto couleur = [&ppm](unsigned char R, unsigned char G, unsigned char B) {
    // The search moves byte by byte because the header before the pixels is not parsed; writing i
    // + 2 < size keeps an empty image from wrapping the unsigned size.
    for (size_t i = 0; i + 2 < ppm.size(); i += 1)
      if (static_cast<unsigned char>(ppm[i]) == R && static_cast<unsigned char>(ppm[i + 1]) == G && static_cast<unsigned char>(ppm[i + 2]) == B)
        return true;
    return false;
  };
  EXPECT_TRUE(couleur(0xED, 0xF3, 0xFD));
  EXPECT_TRUE(couleur(0xF4, 0xF9, 0xFD));
  // Runs of spaces are folded so that a row can be searched as one text, whatever gaps the columns
  // leave; line feeds stay.
  std::string plie;
  for (char x : texte)
    if (x != ' ' || (!plie.empty() && plie.back() != ' ')) plie += x;
  EXPECT_NE(plie.find("Compta Clients douteux Ecart"), std::string::npos) << plie;
  // The same row as in the window: books 250, assistant 250, difference 0.
  EXPECT_NE(plie.find("Dotation de l'exercice 6817 250,00 250,00 0,00"), std::string::npos) << plie;
  EXPECT_NE(plie.find("CREANCES IRRECOUVRABLES"), std::string::npos);
  // The footer: the firm, the date, the time and the page.
  const std::string aujourdhui = FormatDateTime("dd/mm/yyyy", Now());
  EXPECT_NE(plie.find(aujourdhui + " - "), std::string::npos) << plie;
  EXPECT_NE(plie.find("Page - 1"), std::string::npos) << plie;
}

// The TEST_P bodies above run only through this instantiation, once for each store it supplies.
KEL_INSTANCIER_MAGASINS(FenetresCreances);

}  // namespace
}  // namespace kel
