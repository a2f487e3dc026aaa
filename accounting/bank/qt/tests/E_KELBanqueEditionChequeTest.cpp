// The cheque list exported to PDF and read back by pdftotext: a book of 25 from 1001 prints every number, the
// absent ones "Manquant" with "__________" for their date, the account's bank label and the total.
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "accounting/bank/ListeCheques.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "accounting/bank/qt/E_KELBanqueEditionCheque.h"
#include "accounting/bank/qt/F_KELBanqueChoixEditionCheque.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/AttentesNotees.h"

namespace kel {
namespace {

class EditionCheques : public TDossierOuvertTest {};

TEST_F(EditionCheques, CarnetAvecManquants) {
  Sql("DELETE FROM BANQUE WHERE BQE_CODE = 78", "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT) VALUES (78, \"1\", \"D1\", \"Banque "
      "Cheques\", \"30003\", \"01234\", \"00012345678\")",
      "DB_C_COMMUN");
  const TReglageCheque r{"CHQ", 5, 4};
  std::vector<TLigneCheque> lignes;
  for (int n : {1001, 1002, 1010}) {
    TLigneCheque l;
    l.Libelle = "CHQ " + std::to_string(n);
    l.Numero = n;
    l.Date = EncodeDate(2024, 3, 5);
    l.Depense = Currency::DepuisEntier(100);
    l.Nature = "Fournisseurs";
    lignes.push_back(l);
  }
  TFormKELBanqueEditionCheque e;
  ASSERT_TRUE(e.Construire("30003", "01234", "00012345678", ListeCheques(lignes, {{25, 1001}}, r)));
  const std::string pdf = Chemin("cheques.pdf");
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::string t = test::TextePDF(pdf);
  for (const char* mot : {"Liste des chèques établis et/ou manquants", "Compte bancaire Banque Cheques - 30003 01234 00012345678", "1001",
                          "1025", "CHQ 1010", "Fournisseurs", "05/03/2024", "Total", "300,00"})
    EXPECT_NE(t.find(mot), std::string::npos) << mot << "\n" << t;
  // The dossier's line of the header and the firm's name of the footer, filled before the print.
  for (const std::string& mot : {Trim(NomDossier()), Trim(RaisonSocialeCabinet())}) {
    ASSERT_FALSE(mot.empty());
    EXPECT_NE(t.find(mot), std::string::npos) << mot << "\n" << t;
  }
  size_t manquants = 0, blancs = 0;
  for (size_t p = t.find("Manquant"); p != std::string::npos; p = t.find("Manquant", p + 1)) ++manquants;
  for (size_t p = t.find("__________"); p != std::string::npos; p = t.find("__________", p + 10)) ++blancs;
  EXPECT_EQ(manquants, 22u);
  EXPECT_EQ(blancs, 22u);
  EXPECT_LT(t.find("1002"), t.find("1003"));
  EXPECT_FALSE(e.Construire("30003", "01234", "00012345678", {}));
  Sql("DELETE FROM BANQUE WHERE BQE_CODE = 78", "DB_C_COMMUN");
}

// The assistant on the example of its help: the dossier's own bank preselected, its rule numbering the lines
// ("0001001" shown on seven digits), a change of position renumbering at once, the stored book loaded at the
// last step; the print of its 25 numbers; the rule kept in the bank when the window closes.
TEST_F(EditionCheques, Assistant) {
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  Sql("DELETE FROM KEL_BANQUE_LIGNE");
  Sql("DELETE FROM BANQUE WHERE BQE_CODE = 79", "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_RECH_LIB, BQE_RECH_DEB, BQE_RECH_LG, "
      "BQE_CHEQUE) VALUES (79, \"1\", \"D1\", \"Banque-Cheques\", \"30003\", \"01234\", \"00012345678\", \"Chèque\", 8, 7, "
      "\"25;1001\r\n\")",
      "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET BQE_CODE = 79 WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  Sql("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_PERD, KEL_PERF, KEL_TRANSFERT) VALUES (1, "
      "\"1\", \"D1\", \"30003\", \"01234\", \"00012345678\", DATESERIAL(2024, 3, 1), DATESERIAL(2024, 3, 31), 0)",
      "DB_C_COMPTA");
  int li = 0;
  for (const char* lib : {"Chèque 0001001 A", "Chèque 0001003 B", "PRLV EDF"})
    Sql(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIBM, KEL_LI_DEBM, KEL_LI_CREM, "
               "KEL_LI_DATM) VALUES (%d, 1, %d, 0, \"%s\", 40, 0, DATESERIAL(2024, 3, 5))",
               ++li, li, lib));
  auto reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  TFormKELBanqueEditionCheque e;
  TFormKELBanqueChoixEditionCheque c;
  c.SetEdition(&e);
  // The firm's banks, then the list of accounts, are read behind their wait windows as the assistant shows.
  std::vector<std::string> ouvertures;
  TAttente::DefinirFabrique([&ouvertures](TAttente& A) {
    ouvertures.push_back(A.Name());
    return std::make_unique<test::TAttenteNotee>(A, nullptr, nullptr);
  });
  c.show();
  TAttente::DefinirFabrique(nullptr);
  EXPECT_EQ(ouvertures, (std::vector<std::string>{"AttenteRemplirKbm", "AttenteRemplirCombo"}));
  c.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
  EXPECT_EQ(c.ComboBoxBanque->currentText(), "Banque Cheques - 30003 01234 00012345678");
  // A period date that is no date is refused as the field is left.
  c.CheckBoxPeriode->setChecked(true);
  c.MaskEditPerDeb->setFocus();
  c.MaskEditPerDeb->setText("31/02/2024");
  c.ComboBoxBanque->setFocus();
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{"La date saisie est incorrecte !"});
  c.MaskEditPerDeb->setText("01/01/2024");
  c.CheckBoxPeriode->setChecked(false);
  // The statements' lines are read, and the print built, behind a wait window.
  std::vector<std::string> attentes;
  {
    test::TTextesAttenteNotes notees(attentes);
    QTest::mouseClick(c.XPBitBtnSuivant, Qt::LeftButton);
  }
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  ASSERT_EQ(c.Etape(), 1);
  ASSERT_EQ(c.DBGridCheques->rowCount(), 2);
  EXPECT_EQ(c.DBGridCheques->item(0, 2)->text(), "0001001");
  c.EditRechDeb->selectAll();
  QTest::keyClicks(c.EditRechDeb, "9");
  EXPECT_EQ(c.DBGridCheques->item(0, 2)->text(), "");
  c.EditRechDeb->selectAll();
  QTest::keyClicks(c.EditRechDeb, "8");
  EXPECT_EQ(c.DBGridCheques->item(1, 2)->text(), "0001003");
  QTest::keyClick(&c, Qt::Key_F8);
  ASSERT_EQ(c.Etape(), 2);
  ASSERT_EQ(c.Carnets.size(), 1u);
  EXPECT_EQ(c.DBGridSequence->item(0, 2)->text(), "0001025");
  attentes.clear();
  {
    test::TTextesAttenteNotes notees(attentes);
    ASSERT_TRUE(c.PreparerEdition());
  }
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  const std::string pdf = Chemin("assistant.pdf");
  ExporterQuickRepPDF(e.Rapport(), pdf);
  const std::string t = test::TextePDF(pdf);
  size_t manquants = 0;
  for (size_t p = t.find("Manquant"); p != std::string::npos; p = t.find("Manquant", p + 1)) ++manquants;
  EXPECT_EQ(manquants, 23u) << t;
  EXPECT_EQ(c.GroupBoxRecherche->title(), "Recherche du numéro de chèque dans les libellés ");
  // "&Supprimer" of the books' menu: on a book only; the bank keeps no book afterwards.
  c.DBGridSequence->setCurrentCell(1, 0);
  emit c.PopupMenuSequence->aboutToShow();
  EXPECT_FALSE(c.MenuItemSupprimer->isEnabled());
  c.DBGridSequence->setCurrentCell(0, 0);
  emit c.PopupMenuSequence->aboutToShow();
  ASSERT_TRUE(c.MenuItemSupprimer->isEnabled());
  c.MenuItemSupprimer->trigger();
  EXPECT_TRUE(c.Carnets.empty());
  EXPECT_EQ(Lignes("SELECT BQE_CHEQUE FROM BANQUE WHERE BQE_CODE = 79", "DB_C_COMMUN"), std::vector<std::string>{""});
  QTest::mouseClick(c.XPBitBtnFermer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT BQE_RECH_DEB, BQE_RECH_LG FROM BANQUE WHERE BQE_CODE = 79", "DB_C_COMMUN"), std::vector<std::string>{"8|7"});
  // Left at the cheques' step, before the books were read: the bank keeps its books.
  Sql("UPDATE BANQUE SET BQE_CHEQUE = \"25;1001\r\n\" WHERE BQE_CODE = 79", "DB_C_COMMUN");
  {
    TFormKELBanqueChoixEditionCheque d;
    d.SetEdition(&e);
    d.show();
    QTest::mouseClick(d.XPBitBtnSuivant, Qt::LeftButton);
    ASSERT_EQ(d.Etape(), 1);
    QTest::mouseClick(d.XPBitBtnFermer, Qt::LeftButton);
  }
  EXPECT_EQ(Lignes("SELECT BQE_CHEQUE FROM BANQUE WHERE BQE_CODE = 79", "DB_C_COMMUN"), std::vector<std::string>{"25;1001\r\n"});
  KelMessageDlg::DefinirDialogue(nullptr);
  Sql("UPDATE DOSSIER SET BQE_CODE = 0 WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  Sql("DELETE FROM BANQUE WHERE BQE_CODE = 79", "DB_C_COMMUN");
}

}  // namespace
}  // namespace kel
