// The statement lists on a real dossier, exported to PDF and read back by pdftotext: the simple list's progress,
// transfer date and "aucun droit" for a dossier the collaborator may not open; the detailed list of 250
// statements with each line once and one "Aucune ventilation pour ce relevé" per statement without lines; one
// statement alone, then the criteria again; the choice window's checks and its dossier range by form.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/banque/E_KELBanqueEditionListeReleve.h"
#include "ui/qt/banque/F_KELBanqueSelectEditionListeReleve.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

// Runs the statement reports against rows written straight into the database, then checks either
// the temporary table or the text of the exported PDF. Each test inserts its statements, sets
// criteria on a report form or on the choice window, and loads the report before reading it. The
// fixture starts from empty statement tables with the opening right granted, and a scripted
// operator records the messages that the window raises.
class ListeReleves : public TDossierOuvertTest {
protected:
  ListeReleves() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    // The statements and their lines sit in different databases, so both are emptied; a leftover
    // row would upset the exact counts below.
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    Droit(true);
  }
  ~ListeReleves() override {
    LibererCreerFiches();
    Droit(false);
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // Grants or withdraws the right by the presence of the TOUV row. Deleting first avoids a
  // duplicate when it is granted twice, and the reload brings the rights held in memory into line
  // with the table.
  static void Droit(bool Accorde) {
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TOUV'", "DB_C_COMMUN");
    if (Accorde) Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TOUV')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  // Avanc is pasted into the SQL as it stands, which lets a caller pass NULL or -1 as well as a
  // percentage. A statement not transferred gets 0 as its transfer date. All share one account,
  // the month of March 2024 and the balances 1234 and 5678.
  static void Releve(int Code, const std::string& Dos, const std::string& Avanc, bool Transfere) {
    Sql(Format("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_PERD, KEL_PERF, KEL_SLDD, "
               "KEL_SLDF, KEL_AVANC, KEL_TRANSFERT) VALUES (%d, \"1\", \"%s\", \"30003\", \"01234\", \"00012345678\", DATESERIAL(2024, 3, "
               "1), DATESERIAL(2024, 3, 31), 1234, 5678, %s, %s)",
               Code, Dos, Avanc, Transfere ? "DATESERIAL(2024, 4, 2)" : "0"),
        "DB_C_COMPTA");
  }
  // Prints whatever the form last loaded, so ChargementEdition must have succeeded after the
  // latest change of criteria. Each call writes the same liste.pdf again.
  std::string Texte(TEditionListeReleves& E) {
    const std::string pdf = Chemin("liste.pdf");
    ExporterQuickRepPDF(E.Rapport(), pdf);
    return test::TextePDF(pdf);
  }
  static size_t Compter(const std::string& T, const std::string& Mot) {
    size_t n = 0;
    for (size_t p = T.find(Mot); p != std::string::npos; p = T.find(Mot, p + 1)) ++n;
    return n;
  }
  // Declared last but already built when the constructor body hands it over, since member
  // initialisers run first. It answers mrOk.
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
};

// Statements 1 and 2 are in progress and 3 is transferred, so switching EnCours changes which ones
// are listed.
TEST_F(ListeReleves, ListeSimple) {
  Releve(1, "D1", "75", false);
  Releve(2, "D1", "NULL", false);
  Releve(3, "D1", "-1", true);
  TFormKELBanqueEditionListeReleve e;
  e.EnCours = true;
  ASSERT_TRUE(e.ChargementEdition());
  std::string t = Texte(e);
  for (const char* mot : {"Liste des relevés bancaires", "En cours d'affectation", "Edition Simplifiée", "Code Dos.", "30003 01234 00012345678",
                          "01/03/2024", "31/03/2024"})
    EXPECT_NE(t.find(mot), std::string::npos) << mot << "\n" << t;
  EXPECT_EQ(Compter(t, "75"), 1u) << t;
  // One opening balance for each of the two statements in progress; a third would mean that the
  // transferred one had slipped in.
  EXPECT_EQ(Compter(t, "1 234,00"), 2u) << t;
  // Without the right to open the dossier, its balances are not shown.
  Droit(false);
  ASSERT_TRUE(e.ChargementEdition());
  t = Texte(e);
  // Two statements with two balances each give four replaced amounts.
  EXPECT_EQ(Compter(t, "aucun droit"), 4u) << t;
  EXPECT_EQ(t.find("1 234,00"), std::string::npos);
  Droit(true);
  e.EnCours = false;
  ASSERT_TRUE(e.ChargementEdition());
  t = Texte(e);
  EXPECT_NE(t.find("Transférés"), std::string::npos);
  EXPECT_NE(t.find("02/04/2024"), std::string::npos);
  // D1 sorts before E, so the range holds no statement and loading reports failure.
  e.DossDeb = "E";
  e.DossFin = "Z";
  EXPECT_FALSE(e.ChargementEdition());
}

// 250 statements, lines for the even ones: every line once, one "Aucune ventilation" row per odd one.
TEST_F(ListeReleves, ListeDetailleeDeDeuxCentCinquanteReleves) {
  // The line code, the statement code and the number in the label are the same, so LIGNE004 can
  // belong to no statement but 4.
  for (int c = 1; c <= 250; ++c) {
    Releve(c, "D1", "50", false);
    if (c % 2 == 0)
      Sql(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIBM, KEL_LI_NATM, KEL_LI_DEBM, "
                 "KEL_LI_CREM) VALUES (%d, %d, 1, 0, \"LIGNE%03d\", \"I\", 3, 0)",
                 c, c, c));
  }
  TFormKELBanqueEditionListRelDetail e;
  ASSERT_TRUE(e.ChargementEdition());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_REL_BQ WHERE LIB_ECR = \"Aucune ventilation pour ce relevé\"", "DB_TEMP"),
            std::vector<std::string>{"125"});
  // 125 real lines for the even statements plus 125 filler rows for the odd ones; a line lost or
  // doubled would change the sum.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_REL_BQ", "DB_TEMP"), std::vector<std::string>{"250"});
  e.CodeRel = 4;
  ASSERT_TRUE(e.ChargementEdition());
  const std::string t = Texte(e);
  for (const char* mot : {"Edition Détaillée", "LIGNE004", "Ignorée", "Achèvement 50 %", "Relevé du 01/03/2024 au 31/03/2024"})
    EXPECT_NE(t.find(mot), std::string::npos) << mot << "\n" << t;
  // Statement 6 has a line too, so its absence shows that CodeRel narrowed the list.
  EXPECT_EQ(t.find("LIGNE006"), std::string::npos);
  // From the choice window, the criteria again rather than the one statement.
  TFormKELBanqueSelectEditionListeReleve c;
  c.show();
  c.RadioDetaillee->click();
  c.RadioEnCours->setChecked(true);
  TEditionListeReleves* d = c.PreparerEdition();
  ASSERT_NE(d, nullptr);
  // The full 250 rows are back, so the single-statement choice made on the other form does not
  // carry over.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_REL_BQ", "DB_TEMP"), std::vector<std::string>{"250"});
  c.close();
}

// The only statement is transferred, which suits the window's initial choice and leaves the
// in-progress list empty at the end.
TEST_F(ListeReleves, FenetreDeChoix) {
  Releve(1, "D1", "10", true);
  TFormKELBanqueSelectEditionListeReleve c;
  c.show();
  EXPECT_TRUE(c.RadioSimplifiee->isChecked());
  EXPECT_TRUE(c.RadioTransferes->isChecked());
  EXPECT_EQ(c.EditDossFin->text(), "ZZZZZZZZZZ");
  // The click lands near the left edge, on the round indicator, because a radio button ignores
  // clicks beyond its indicator and label.
  QTest::mouseClick(c.RadioDetaillee, Qt::LeftButton, {}, QPoint(6, c.RadioDetaillee->height() / 2));
  // The detailed form fixes the range on D1 and locks the dossier box; going back to the simple
  // form restores the open range.
  EXPECT_EQ(c.EditDossDeb->text(), "D1");
  EXPECT_FALSE(c.CheckBoxDossiers->isEnabled());
  QTest::mouseClick(c.RadioSimplifiee, Qt::LeftButton, {}, QPoint(6, c.RadioSimplifiee->height() / 2));
  EXPECT_EQ(c.EditDossDeb->text(), "");
  EXPECT_EQ(c.EditDossFin->text(), "ZZZZZZZZZZ");
  EXPECT_TRUE(c.CheckBoxDossiers->isEnabled());
  c.CheckBoxDossiers->setChecked(true);
  c.EditDossDeb->setText("Z");
  c.EditDossFin->setText("A");
  EXPECT_EQ(c.PreparerEdition(), nullptr);
  EXPECT_EQ(Operateur->Messages.back(), "Le code dossier de début est suppérieur au code dossier de fin !");
  // With the box unticked, the reversed range Z to A no longer stops the preparation, so the
  // period check is reached.
  c.CheckBoxDossiers->setChecked(false);
  c.CheckBoxPeriode->setChecked(true);
  c.MaskEditDeb->setText("31/12/2024");
  c.MaskEditFin->setText("01/01/2024");
  EXPECT_EQ(c.PreparerEdition(), nullptr);
  EXPECT_EQ(Operateur->Messages.back(), "La date de début est supérieure à la date de fin !");
  // The whole of 2024 covers the March statement, so a report is now prepared.
  c.MaskEditDeb->setText("01/01/2024");
  c.MaskEditFin->setText("31/12/2024");
  EXPECT_NE(c.PreparerEdition(), nullptr);
  c.RadioEnCours->setChecked(true);
  EXPECT_EQ(c.PreparerEdition(), nullptr);
  EXPECT_EQ(Operateur->Messages.back(), "Aucun relevé à éditer !");
  c.close();
}

}  // namespace
}  // namespace kel
