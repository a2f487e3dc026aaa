// The print of statement lines without account on a real dossier, exported to PDF and read back by pdftotext:
// only lines with an amount and no account, ignored lines named or left out, the group's period and transfer
// date, the totals; 250 statements each listed once; the choice window's date checks and empty warning.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "accounting/bank/qt/E_KELBanqueEditionRelSansCompte.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/AttentesNotees.h"

namespace kel {
namespace {

// Fixture that starts each case with both statement tables empty, so what a case prints or fails
// to find comes from the rows it inserts itself.
class EditionSansCompte : public TDossierOuvertTest {
protected:
  EditionSansCompte() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // Operateur is ready here although it is declared last: member initialisers run before the
    // constructor body. It answers mrOk and keeps the messages, so no dialog waits for a user.
    KelMessageDlg::DefinirDialogue(Operateur);
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
  }
  // The dialogue is set through a static call and would outlive the fixture; clearing it keeps
  // later tests from answering through this case's operator.
  ~EditionSansCompte() override { KelMessageDlg::DefinirDialogue(nullptr); }

  // A statement not transferred carries 0 as its transfer date. The default account is the one the
  // first case also gives to its bank.
  static void Releve(int Code, bool Transfere, const std::string& Cpt = "00012345678") {
    Sql(Format("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_PERD, KEL_PERF, KEL_TRANSFERT) "
               "VALUES (%d, \"1\", \"D1\", \"30003\", \"01234\", \"%s\", DATESERIAL(2024, 3, 1), DATESERIAL(2024, 3, 31), %s)",
               Code, Cpt, Transfere ? "DATESERIAL(2024, 4, 2)" : "0"),
        "DB_C_COMPTA");
  }
  // LiCode also serves as the lot, so lines with distinct codes never share one. DebM and Deb are
  // set apart so that a case can tell which of them selects a line and which is printed.
  static void Ligne(int LiCode, int Code, const std::string& Lib, const std::string& Cpt, const std::string& Nat, int DebM, int Deb) {
    Sql(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIBM, KEL_LI_CPT, KEL_LI_NATM, "
               "KEL_LI_DATM, KEL_LI_DEBM, KEL_LI_CREM, KEL_LI_DEB, KEL_LI_CRE) VALUES (%d, %d, %d, 0, \"%s\", \"%s\", \"%s\", "
               "DATESERIAL(2024, 3, 10), %d, 0, %d, 0)",
               LiCode, Code, LiCode, Lib, Cpt, Nat, DebM, Deb));
  }
  std::string Texte(TFormKELBanqueEditionRelSansCompte& E) {
    const std::string pdf = Chemin("sanscompte.pdf");
    ExporterQuickRepPDF(E.Rapport(), pdf);
    return test::TextePDF(pdf);
  }
  // The search resumes one character after each hit, so a repeated label is counted again wherever
  // it stands.
  static size_t Compter(const std::string& T, const std::string& Mot) {
    size_t n = 0;
    for (size_t p = T.find(Mot); p != std::string::npos; p = T.find(Mot, p + 1)) ++n;
    return n;
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(EditionSansCompte, LignesSansCompteIgnoreesEtTransferts) {
  // Same bank, branch and account as statement 1, which lets its group heading show "Banque Un".
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT) VALUES (77, \"1\", \"D1\", \"Banque "
      "Un\", \"30003\", \"01234\", \"00012345678\")",
      "DB_C_COMMUN");
  Releve(1, false);
  Releve(2, true, "00099999999");
  Ligne(1, 1, "SANS COMPTE", "", "O", 12, 15);
  Ligne(2, 1, "AVEC COMPTE", "606000", "O", 20, 20);
  // Left out although Deb is 30: the amount that decides is DebM, here 0.
  Ligne(3, 1, "SANS MONTANT", "", "O", 0, 30);
  Ligne(4, 1, "LIGNE IGNOREE", "", "I", 5, 6);
  Ligne(5, 2, "TRANSFEREE", "", "A", 7, 8);
  TFormKELBanqueEditionRelSansCompte e;
  const TDateTime d = EncodeDate(2024, 1, 1), f = EncodeDate(2024, 12, 31);
  ASSERT_TRUE(e.Construire(d, f, false, false));
  std::string t = Texte(e);
  for (const char* mot : {"Édition des lignes de relevés non affectées", "SANS COMPTE", "LIGNE IGNOREE", "Ignorée", "Origine",
                          "Compte bancaire Banque Un - 30003 01234 00012345678", "Date relevé 01/03/2024 au 31/03/2024", "Total"})
    EXPECT_NE(t.find(mot), std::string::npos) << mot << "\n" << t;
  for (const char* mot : {"AVEC COMPTE", "SANS MONTANT", "TRANSFEREE", "Date de transfert"}) EXPECT_EQ(t.find(mot), std::string::npos) << mot;
  // The bank's amounts are printed and totalled: 15 and 6.
  EXPECT_EQ(e.TotalDepense, Currency::DepuisEntier(21));

  // Both flags change together on the same form: the ignored line goes and the transferred
  // statement comes in, with nothing kept from the first build.
  ASSERT_TRUE(e.Construire(d, f, true, true));
  t = Texte(e);
  EXPECT_EQ(t.find("LIGNE IGNOREE"), std::string::npos);
  EXPECT_NE(t.find("TRANSFEREE"), std::string::npos);
  EXPECT_NE(t.find("Date de transfert 02/04/2024"), std::string::npos) << t;
  // The statements all lie in March 2024, so a 2025 period finds none and Construire returns
  // false.
  EXPECT_FALSE(e.Construire(EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31), true, false));
}

// More than 200 statements: each line once.
TEST_F(EditionSansCompte, PlusDeDeuxCentsReleves) {
  for (int c = 1; c <= 250; ++c) {
    Releve(c, false);
    // Three digits keep one label from being part of another: unpadded, "L20" would also be
    // counted inside "L200".
    Ligne(c, c, Format("L%03d", c), "", "O", 1, 1);
  }
  TFormKELBanqueEditionRelSansCompte e;
  ASSERT_TRUE(e.Construire(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), false, false));
  const std::string t = Texte(e);
  // The first and last statements, and the two on either side of 200.
  for (int c : {1, 200, 201, 250}) EXPECT_EQ(Compter(t, Format("L%03d", c)), 1u) << c;
  // Each line is worth 1, so a line lost or doubled outside the sample above would still move the
  // total from 250.
  EXPECT_EQ(e.TotalDepense, Currency::DepuisEntier(250));
}

TEST_F(EditionSansCompte, FenetreDeChoix) {
  // Declared before the window that receives its address, so it is destroyed after it.
  TFormKELBanqueEditionRelSansCompte e;
  TFormKELBanqueChoixEditionNonAffecte c;
  c.SetEdition(&e);
  c.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
  EXPECT_FALSE(c.MaskEditDebut->isEnabled());
  EXPECT_EQ(c.MaskEditDebut->text().toStdString(), FormatDateTime("dd/mm/yyyy", DebutExercice()));
  // The click aims at the box near the left edge; the middle of a wide check box may lie outside
  // its clickable area.
  QTest::mouseClick(c.CheckBoxPeriode, Qt::LeftButton, {}, QPoint(6, c.CheckBoxPeriode->height() / 2));
  EXPECT_TRUE(c.MaskEditDebut->isEnabled());
  // February has no 31st, so the preview stops at the date check.
  c.MaskEditFin->setText("31/02/2024");
  QTest::mouseClick(c.XPBitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages.back(), "La date de fin saisie est incorrecte !");
  c.MaskEditFin->setText("31/12/2024");
  {
    // The lines are looked for behind a wait window.
    std::vector<std::string> attentes;
    // Notes texts into attentes until the block ends, hence its declaration after the vector.
    test::TTextesAttenteNotes notees(attentes);
    QTest::mouseClick(c.XPBitBtnApercu, Qt::LeftButton);
    EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  }
  // The dates are now valid, but the fixture emptied the tables, so the search ends in the
  // warning.
  EXPECT_EQ(Operateur->Messages.back(), "Aucune ligne de relevé sans compte à éditer !");
  // Unticking drops the typed date and puts back the end of the financial year.
  QTest::mouseClick(c.CheckBoxPeriode, Qt::LeftButton, {}, QPoint(6, c.CheckBoxPeriode->height() / 2));
  EXPECT_EQ(c.MaskEditFin->text().toStdString(), FormatDateTime("dd/mm/yyyy", FinExercice()));
  c.close();
}

}  // namespace
}  // namespace kel
