// The journals print's selection window offscreen on a small dossier: its starting choices and a caller's presets,
// the journal range and list modes with their choosers, the centralisation rule, the checks and the N+3 limit of
// the preview, the options copied into the print form, and a preview read back from its pages.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_EditionJournaux.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/KELShell.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

// Records each document it is asked to open, in call order, and launches nothing. The preview test
// compares the list with the exported file's path.
class ShellJournaux : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  std::vector<std::string> Ouverts;
};

// Binary mode leaves CR LF pairs and single-byte accents untouched, so exports compare byte for
// byte. A file that can't be opened reads as an empty string, which then fails the comparison.
std::string OctetsFichier(const std::string& Fichier) {
  std::ifstream f(Fichier, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Gives each test a dossier with two journals, AC and VT, and one balanced entry of 120 in VT for
// March 2024. Messages go to Operateur, which answers mrOk and keeps their texts for the tests to
// read.
class FenetreJournaux : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // The base set-up may end without an open dossier, and the table and SQL work below needs one.
    if (!Ouvert()) return;
    // Points the desktop folder into the test's own directory, where the preview test looks for
    // its CSV file.
    Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + Chemin("Bureau") + "\"\n");
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    KELShell::Definir(Shell);
    // The exercise before 2024 needs its dates here, because one refused period runs from March
    // 2023 to March 2024 and so straddles the two.
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_DEB_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 1, 1)}));
    t.FieldByName("PAR_FIN_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 12, 31)}));
    t.Post();
    Sql("DELETE FROM JOURNAL");
    for (const char* j : {"AC", "VT"})
      Sql(std::string("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"") + j + "\", \"Journal\", 2, \"P\")");
    Sql("DELETE FROM COMPTE");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES (\"CDUPONT\", \"Dupont\", \"C\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES (\"706000\", \"Ventes\", \"G\")");
    // AC is left without entries, so a print that selects both journals still shows VT alone.
    Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (1, \"VT\", 2024, 3, \"E\")");
    Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) VALUES "
        "(11, 1, 1, 5, \"CDUPONT\", 120, 0, \"Vente\")");
    Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) VALUES "
        "(12, 1, 2, 5, \"706000\", 0, 120, \"Vente\")");
  }
  // Forms and windows go before the base closes the dossier they were working on. Leftover modal
  // answers are emptied so that none reaches the next test.
  void TearDown() override {
    LibererCreerFiches();
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  std::shared_ptr<ShellJournaux> Shell = std::make_shared<ShellJournaux>();
};

KEL_INSTANCIER_MAGASINS(FenetreJournaux);

// A click on a check or radio box's own mark (its widget may be wider than its text).
void Cocher(QAbstractButton* Bouton) { QTest::mouseClick(Bouton, Qt::LeftButton, {}, QPoint(6, Bouton->height() / 2)); }

TEST_P(FenetreJournaux, ChoixDeDepartEtPresetsDunAppelant) {
  TFormSelectionJournaux f;
  EXPECT_EQ(f.windowTitle(), "Edition des journaux");
  EXPECT_EQ(f.FormEdition().windowTitle(), "Edition des Journaux");
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_EQ(f.ComboBoxExercice->currentText(), "31/12/2024 (N)");
  EXPECT_EQ(f.MaskEditDateDeb->text(), "01/01/2024");
  EXPECT_EQ(f.MaskEditDateFin->text(), "31/12/2024");
  EXPECT_TRUE(f.CheckBoxChoixJournaux->isChecked());
  EXPECT_TRUE(f.RadioButtonBorne->isChecked());
  EXPECT_EQ(f.EditJnlFin->text(), "ZZZZ");
  EXPECT_TRUE(f.RadioCentralisation[0]->isChecked());
  EXPECT_TRUE(f.RadioValidees[2]->isChecked());
  EXPECT_TRUE(f.MemoJournaux->isHidden());
  EXPECT_TRUE(f.CheckBoxSaisieLibre->isHidden());  // no entry setting manages free field 1
  test::SauverImage(f, "FormSelectionJournaux");

  // "Centralisation seulement" takes the treasury control away; the other items give it back.
  f.CheckBoxTresorerie->setChecked(true);
  // A real click is used because setChecked emits toggled but not clicked, and the window's
  // reaction must run as it does for a user.
  Cocher(f.RadioCentralisation[2]);
  EXPECT_FALSE(f.CheckBoxTresorerie->isChecked());
  EXPECT_FALSE(f.CheckBoxTresorerie->isEnabled());
  Cocher(f.RadioCentralisation[1]);
  // Only the enabled state is expected back; nothing here says that the earlier tick returns.
  EXPECT_TRUE(f.CheckBoxTresorerie->isEnabled());

  // Unticking "Choix des journaux" brings the whole range back and disables it.
  f.EditJnlDeb->setText("VT"), f.EditJnlFin->setText("VT");
  // The range is narrowed and the exclusion ticked first, so that the reset below has something to
  // undo.
  f.CheckBoxExclure->setChecked(true);
  Cocher(f.CheckBoxChoixJournaux);
  EXPECT_EQ(f.EditJnlDeb->text(), "");
  EXPECT_EQ(f.EditJnlFin->text(), "ZZZZ");
  EXPECT_FALSE(f.CheckBoxExclure->isChecked());
  EXPECT_FALSE(f.EditJnlDeb->isEnabled());
  f.hide();

  // A caller's presets apply at the next showing, once.
  f.FExerciceEnCours = 2, f.FDateDeb = EncodeDate(2024, 3, 1), f.FDateFin = EncodeDate(2024, 3, 31);
  // The same code at both ends narrows the range to one journal, so AC must be missing from the
  // list read below.
  f.FJnlDeb = f.FJnlFin = "VT";
  f.show();
  EXPECT_EQ(f.MaskEditDateDeb->text(), "01/03/2024");
  EXPECT_EQ(f.EditJnlDeb->text(), "VT");
  EXPECT_EQ(f.JournauxEnListe(), "\"VT\"");
  f.hide();
  f.show();
  // This showing had no new presets, so the start bound is empty again instead of keeping VT.
  EXPECT_EQ(f.EditJnlDeb->text(), "");
}

// Takes one window through four refusals, then an accepted preview whose options are read back
// from the print form.
TEST_P(FenetreJournaux, ControlesEtOptionsCopiees) {
  TFormSelectionJournaux f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  struct TCas {
    // Each row holds one fault and is otherwise acceptable. With N ending on 31/12/2024, an end
    // date of 02/01/2027 is already past the limit; in the third row the start is just one day
    // after the end.
    const char *Deb, *Fin, *JnlDeb, *JnlFin, *Message;
  } cas[] = {
      {"01/01/2024", "02/01/2027", "", "ZZZZ", "La date de fin ne peut pas excéder N+3 !"},
      {"01/03/2023", "31/03/2024", "", "ZZZZ", "L'édition ne peut pas être effectuée à cheval sur deux exercices antérieurs !"},
      {"01/04/2024", "31/03/2024", "", "ZZZZ", "La date de début est supérieure à la date de fin !"},
      {"01/01/2024", "31/03/2024", "VT", "AC", "Le journal de début est supérieur au journal fin !"},
  };
  for (const TCas& c : cas) {
    f.MaskEditDateDeb->setText(c.Deb), f.MaskEditDateFin->setText(c.Fin);
    f.EditJnlDeb->setText(c.JnlDeb), f.EditJnlFin->setText(c.JnlFin);
    // Clearing first lets the comparison below prove that a refusal gives exactly one message.
    Operateur->Messages.clear();
    EXPECT_FALSE(f.Apercu()) << c.Message;
    EXPECT_EQ(Operateur->Messages, std::vector<std::string>{c.Message});
  }
  // The print button has no N+3 limit.
  f.MaskEditDateDeb->setText("01/01/2024"), f.MaskEditDateFin->setText("31/03/2024");
  // Undoes the last row's reversed journals, which would make the next preview fail as well.
  f.EditJnlDeb->setText(""), f.EditJnlFin->setText("ZZZZ");
  Cocher(f.RadioValidees[0]);
  f.CheckBoxClasserPiece->setChecked(true);
  // True means that the checks passed, not that pages exist: the selection is empty here and the
  // call still succeeds.
  EXPECT_TRUE(f.Apercu());
  const TEditionJournaux& e = f.FormEdition().Edition;
  EXPECT_EQ(e.ChoixJ, ipPrevue);
  EXPECT_EQ(e.CodeJournalDeb, "    ");  // an empty start code reads from the lowest code
  EXPECT_EQ(e.EcritureValide, teValidees);
  EXPECT_TRUE(e.ClasserNumPiece);
  EXPECT_TRUE(e.RienAEditer());  // nothing validated
  // The last row's refusal is still in the list, hence back() and not a comparison of the whole
  // list.
  EXPECT_EQ(Operateur->Messages.back(), "Journaux : il n'y a aucune écriture à éditer !");
}

TEST_P(FenetreJournaux, ListeDeJournauxEtApercu) {
  TFormSelectionJournaux f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  Cocher(f.RadioButtonListe);
  EXPECT_FALSE(f.MemoJournaux->isHidden());
  EXPECT_TRUE(f.EditJnlDeb->isHidden());
  // An empty list is refused, unlike an empty start bound in range mode, which stands for the
  // lowest code.
  Operateur->Messages.clear();
  EXPECT_FALSE(f.Apercu());
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Aucun journal de sélectionné !"});
  // Replaces the chooser window; returning true accepts the text put in Coche.
  f.ChoisirListeJournaux = [](std::string& Coche) {
    Coche = "VT;AC;";
    return true;
  };
  QTest::mouseClick(f.BoutonJnlFin, Qt::LeftButton);
  EXPECT_EQ(f.MemoJournaux->toPlainText(), "VT;AC;");
  // The chooser's order is kept, VT before AC, and the final semicolon adds no empty code.
  EXPECT_EQ(f.JournauxEnListe(), "\"VT\",\"AC\"");
  int pages = 0;
  std::string premier, second;
  const std::string fichier = Chemin("Bureau") + "/" + RepertoireDossierEnCours() + " Edition des journaux.csv";
  // Must be set before the preview is clicked, since that click returns only once the modal window
  // has been closed from in here.
  test::QuandModal([&](QWidget* w) {
    auto* previsu = dynamic_cast<TFormPrevisuGen*>(w);
    ASSERT_NE(previsu, nullptr);
    QToolButton* csv = previsu->BoutonUtilisateur(1);
    EXPECT_EQ(csv->toolTip(), "Export au format CSV");
    // No spreadsheet application here: the file is written anyway, and a second click rewrites it whole.
    QTest::mouseClick(csv, Qt::LeftButton);
    premier = OctetsFichier(fichier);
    {
      // The 3000 characters are longer than the export, so a rewrite without truncation would
      // leave a tail of x. The inner block closes the stream before the second click.
      std::ofstream ancien(fichier, std::ios::binary | std::ios::trunc);
      ancien << std::string(3000, 'x');
    }
    QTest::mouseClick(csv, Qt::LeftButton);
    second = OctetsFichier(fichier);
    // Read while the preview still exists; the count stays 0 if this handler never runs.
    pages = previsu->NombrePages();
    w->close();
  });
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(Shell->Ouverts, (std::vector<std::string>{fichier, fichier}));
  // Accents are single Latin-1 bytes. Literals are split after some escapes because a following b,
  // c or d would be read as another hex digit. The centralisation turns customer CDUPONT into 41
  // but keeps 706000 as it is.
  EXPECT_EQ(premier,
            "Edition Journaux\r\nJour;Pi\xE8" "ce;Libell\xE9 de l'\xE9" "criture;Compte;Intitul\xE9;D\xE9" "bit;Cr\xE9" "dit\r\n"
            ";;;VT;Mars 2024\r\n5;;Vente;CDUPONT;Dupont;120,00;0,00\r\n5;;Vente;706000;Ventes;0,00;120,00\r\n"
            ";;;***** Centralisation *****\r\n;;;41;;120,00;0,00\r\n;;;706000;Ventes;0,00;120,00\r\n"
            ";;;;Total Cumul\xE9;120;120\r\n;;;;Total Mois;120;120\r\n;;;;Total G\xE9n\xE9ral;120;120\r\n");
  EXPECT_EQ(second, premier);
  EXPECT_EQ(f.FormEdition().Edition.QuickRep().ReportTitle, "Edition des journaux");
  EXPECT_FALSE(f.FormEdition().Edition.JnlParBorne);
  EXPECT_EQ(f.FormEdition().Edition.TableJournaux().RecordCount(), 4);  // two lines and their centralisation
}

}  // namespace
