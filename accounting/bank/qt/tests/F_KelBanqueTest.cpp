// The bank-statement windows offscreen on a real dossier (Jet files): the split rule windows' fields by kind,
// their refusals that keep them open and the ";" of a keyword kept through the stored form; the statement
// period and balance window's checks and update.
#include <QApplication>
#include <QTest>

#include <filesystem>

#include <stdlib.h>

#include <gtest/gtest.h>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/bank/AjoutETEBAC.h"
#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/qt/F_KELBanqueAjoutETEBAC.h"
#include "accounting/bank/qt/F_KELBanqueChSolde.h"
#include "accounting/bank/qt/F_KELBanqueImportFichierOFX.h"
#include "accounting/bank/qt/F_KELBanqueImportFichierTxt.h"
#include "accounting/bank/qt/F_KelBanqueRegles.h"
#include "accounting/bank/qt/F_ParamRecupWS.h"
#include "ui/FormIntErreurs.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Shared fixture for the bank windows. Reponses answers the message boxes and keeps their texts in
// Messages, and code handed to test::QuandModal runs while a modal window is up. A test therefore
// fills real widgets, clicks their buttons, then compares the messages, the stored rule or the
// rows read back with Lignes. Messages accumulates over a test unless it is cleared, so many
// comparisons list what came earlier too.
class FenetresBanque : public TDossierOuvertTest {
protected:
  FenetresBanque() {
    // With no redirection in place the messages reach the dialogue set just below, which is what
    // lets the tests read them.
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FenetresBanque() override { test::RetirerFenetresQt(); }
  // Types through key events instead of setText, so input masks, validators and the edit's own key
  // handling see each character. The edit is emptied beforehand, otherwise the new text would mix
  // with the old.
  static void Saisir(QLineEdit* Edit, const QString& Texte) {
    Edit->clear();
    QTest::keyClicks(Edit, Texte);
  }
  // The initialiser runs before the constructor's body, so the operator already exists when it is
  // handed to KelMessageDlg. It is built with mrOk as its answer.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(FenetresBanque, RegleCommissionSeule) {
  TFormKelBanqueRegles f;
  // In the stored form ";" separates the fields and "£¤" stands for a ";" inside a keyword, so
  // "COM£¤X" is shown as "COM;X". The fifth field, the account, is left empty to provoke the
  // refusal below, and the last one, ",", is the separator shown as "Virgule".
  f.SetParametres(TParamRegle::Lire("COM£¤X;BRUT;Libellé complémentaire;Frais;;,"));
  EXPECT_EQ(f.EditMotCleC->text(), "COM;X");
  EXPECT_EQ(f.ComboBoxZoneRecherche->currentIndex(), 1);
  EXPECT_EQ(f.ComboBoxSeparateur->currentText(), "Virgule");
  // Set just before the accepted click. If the modal code never ran, its expectations would be
  // skipped silently, and this flag is what would make the test fail.
  bool controle = false;
  // Must be registered before AfficherFeuille, which returns only once the window is closed. The
  // code given here has to end on a click that closes it.
  test::QuandModal([&](QWidget*) {
    // The gross keyword is emptied and closed for this kind.
    EXPECT_FALSE(f.EditMotCleB->isEnabled());
    // The rule loaded above carried "BRUT", so this shows that displaying the window for re1
    // removes a keyword already present.
    EXPECT_EQ(f.EditMotCleB->text(), "");
    EXPECT_TRUE(f.EditCompte->isVisible());
    EXPECT_FALSE(f.EditCompteSansDos->isVisible());
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    // The account is the only complaint: the empty gross keyword is not demanded for this kind.
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le compte doit être renseigné\r\n"});
    // The blank after the ";" is part of the keyword and must survive into the stored form, as
    // "COM£¤ 2".
    Saisir(f.EditMotCleC, "COM; 2");
    Saisir(f.EditCompte, "627000");
    controle = true;
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille(re1));
  EXPECT_TRUE(controle);
  const TParamRegle p = f.Parametres();
  // The second field, which held "BRUT" on loading, is now empty, while the zone, the label and
  // the separator come back unchanged.
  EXPECT_EQ(p.Ecrire(), "COM£¤ 2;;Libellé complémentaire;Frais;627000;,");
}

TEST_F(FenetresBanque, RegleCommissionEtBrutRefus) {
  TFormKelBanqueRegles f;
  f.SetParametres(TParamRegle::Lire(""));
  EXPECT_EQ(f.ComboBoxSeparateur->currentIndex(), 0);
  test::QuandModal([&](QWidget*) {
    // For re2 both keywords and the account are required. The three gaps are gathered into a
    // single message, one line each, so Messages holds one entry and not three.
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(f.AfficherFeuille(re2));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le mot clé de la la commission doit être renseigné\r\nLe mot clé "
                                                         "du montant brut doit être renseigné\r\nLe compte doit être renseigné\r\n"});
}

TEST_F(FenetresBanque, RegleMotsCles) {
  TFormKELBanqueRegle4 f;
  test::QuandModal([&](QWidget*) {
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    // A label without keyword or account makes row 1 partial, which gives another message than the
    // wholly empty grid refused just before.
    Saisir(f.EditLibelle[1], "seul");
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    // Row 1 has to be blank again, or the last click would still be refused for a partial row. Row
    // 0 then passes with a keyword and an account but no label.
    f.EditLibelle[1]->clear();
    Saisir(f.EditMotCle[0], "LOYER;");
    Saisir(f.EditCompte[0], "613000");
    f.ComboBoxSeparateur->setCurrentIndex(3);
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille());
  // The extra parentheses are needed because the preprocessor splits macro arguments at commas
  // that stand only inside braces. Lists of one element do without them.
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Vous devez renseigner au moins une ligne !",
                                                          "Certaines lignes sont partiellements renseignées !"}));
  const std::string t = f.Parametres().Ecrire();
  // The ";" ending "LOYER;" is stored as "£¤", or it would read as a field boundary. The final
  // blank is the separator chosen by index 3.
  EXPECT_EQ(t, "Libellé;LOYER£¤;;;;;;;;;;613000;;;;; ");
}

// The accounts of the rules are typed as accounts of the chart: the commission's completed from the chart's
// non-collective accounts with their list under the edit, a row's account root taking only what may begin a code.
TEST_F(FenetresBanque, ComptesDesReglesSaisisCommeDesComptes) {
  // Accounts of eight characters: this is the length of the code that "627" is completed to below.
  Parametre("PAR_LONG_CPT", 8);
  // Removes whatever 627 accounts the dossier already has, so the two inserted next are the only
  // candidates and the list's row count is predictable.
  Sql("DELETE FROM COMPTE WHERE CPT_CODE LIKE \"627%\"");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"62710000\", \"Commissions bancaires\", \"G\", FALSE)");
  // A collective account that also begins with 627. It must not be proposed, hence the completion
  // to 62710000 and a list of one row.
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"62700000\", \"Services bancaires\", \"G\", TRUE)");
  // The accounts were written by SQL, so the table is refreshed before the window searches it.
  Rafraichir(Compta().TableCOMPTE());
  TFormKelBanqueRegles f;
  test::QuandModal([&](QWidget*) {
    f.EditCompte->setFocus();
    Saisir(f.EditCompte, "627");
    // The timer's handler is called directly, which runs the search at once instead of waiting for
    // the delay after the last key.
    f.EditCompte->TimerRechercheTimer();
    EXPECT_EQ(f.EditCompte->text(), "62710000");
    ASSERT_TRUE(f.EditCompte->ListeVisible());
    EXPECT_EQ(f.EditCompte->Liste()->rowCount(), 1);
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(f.AfficherFeuille(re1));
  TFormKELBanqueRegle4 g;
  test::QuandModal([&](QWidget*) {
    // The "%" is dropped while the digits around it are kept, so "6%13" leaves "613".
    Saisir(g.EditCompte[0], "6%13");
    EXPECT_EQ(g.EditCompte[0]->text(), "613");
    QTest::mouseClick(g.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(g.AfficherFeuille());
}

TEST_F(FenetresBanque, SoldesEtPeriodeDuReleve) {
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  // The dates are passed as Jet expressions and inserted unquoted. Both statements share one bank
  // account, which is what lets the period of one collide with the other's.
  const auto releve = [](int Code, const char* Debut, const char* Fin) {
    Sql(Format("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_PERD, KEL_PERF, "
               "KEL_SLDD, KEL_SLDF) VALUES (%d, \"1\", \"D1\", \"30003\", \"01234\", \"00012345678\", %s, %s, 10, 20)",
               Code, Debut, Fin),
        "DB_C_COMPTA");
  };
  releve(1, "DATESERIAL(2024, 3, 1)", "DATESERIAL(2024, 3, 15)");
  releve(2, "DATESERIAL(2024, 3, 16)", "DATESERIAL(2024, 3, 31)");
  TFormKELBanqueChSolde f;
  // Chosen before Charger, which fills the window from the statement with this KEL_CODE.
  f.FRelEnCours = 1;
  f.Charger();
  EXPECT_EQ(f.MaskEditDeb->text(), "01/03/2024");
  EXPECT_EQ(f.LabelDateFin->text(), "15/03/2024");
  // Each row gets past the checks of the rows before it: a day 32, a month 13, two real dates in
  // the wrong order, then a valid period that is exactly the one of statement 2.
  const struct {
    const char *Debut, *Fin, *Message;
  } refus[] = {{"32/03/2024", "15/03/2024", "La période de début est incorrecte !"},
               {"01/03/2024", "15/13/2024", "La période de fin est incorrecte !"},
               {"16/03/2024", "15/03/2024", "La période début est supérieur à la période de fin !"},
               {"16/03/2024", "31/03/2024", "Ce relevé existe déjà !"}};
  for (const auto& r : refus) {
    Reponses->Messages.clear();
    Saisir(f.MaskEditDeb, r.Debut);
    Saisir(f.MaskEditFin, r.Fin);
    EXPECT_FALSE(f.Valider()) << r.Message;
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{r.Message});
  }
  // The balances alone never meet the existence check.
  Saisir(f.MaskEditDeb, "01/03/2024");
  Saisir(f.MaskEditFin, "15/03/2024");
  f.EditMonnaieSldDeb->SetMontant(StrToCurr("12,5"));
  EXPECT_TRUE(f.Valider());
  // 01/03 to 20/03 overlaps statement 2, which starts on 16/03, and is still accepted: what was
  // refused above is an identical period.
  Saisir(f.MaskEditFin, "20/03/2024");
  EXPECT_TRUE(f.Valider());
  // Statement 1 has its new opening balance and end date, with its closing balance kept at 20.
  // Statement 2 is read as well to show that the update touched one row only.
  EXPECT_EQ(Lignes("SELECT KEL_CODE, KEL_SLDD, KEL_SLDF, KEL_PERD, KEL_PERF FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"1|12,5|20|01/03/2024|20/03/2024", "2|10|20|16/03/2024|31/03/2024"}));
}


TEST_F(FenetresBanque, ImportOFXEtQIF) {
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_IBAN, BQE_SWIFT, JNL_CODE) "
      "VALUES (5, \"1\", \"D1\", \"Banque Un\", \"30003\", \"01234\", \"00012345678\", \"FR7630003012340001234567890\", "
      "\"SOGEFRPP\", \"BQ\")",
      "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, JNL_CODE) VALUES (6, \"1\", "
      "\"D1\", \"Sans IBAN\", \"30003\", \"01234\", \"00000000001\", \"B2\")",
      "DB_C_COMMUN");
  // Makes bank 5 the dossier's own bank. Preparer then preselects it, so the first refusal is
  // about the missing file alone.
  Sql("UPDATE DOSSIER SET BQE_CODE = 5 WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  TFormKELBanqueImportFichierOFX f;
  f.FTajout = taQIF;
  // A leftover path, there to show that Preparer empties it.
  f.EditChemin->setText("releve.ofx");
  f.Preparer();
  EXPECT_EQ(f.windowTitle(), "Importation de fichier QIF");
  EXPECT_EQ(f.EditChemin->text(), "");
  f.FTajout = taOFX;
  f.Preparer();
  EXPECT_EQ(f.LabelBanque->text(), "Banque Un");
  EXPECT_FALSE(f.Valider());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun fichier à importer renseigné !"});
  // One operation of -12.50 on 5 March 2024, which agrees with the balances typed next: 100 - 12,5
  // = 87,5.
  Saisir(f.EditChemin, QString::fromStdString(Ecrire("mars.ofx", "<DTSTART>20240301<DTEND>20240331<STMTTRN><DTPOSTED>20240305"
                                                                   "<TRNAMT>-12.50<NAME>CB</STMTTRN>")));
  f.EditSoldeInitial->SetMontant(Currency::DepuisEntier(100));
  f.EditSoldeFinal->SetMontant(StrToCurr("87,5"));
  // Bank 6 differs from bank 5 by having neither IBAN nor SWIFT, and the import is refused with
  // it.
  ASSERT_TRUE(f.ChoisirBanque(6));
  EXPECT_FALSE(f.Valider());
  EXPECT_EQ(Reponses->Messages.back(), "Veuillez renseigner le RIB de la banque sélectionnée !");
  f.ChoisirBanque(5);
  EXPECT_TRUE(f.Valider());
  // The amount -12.50 is stored as a positive 12,5 in the debit place with 0 as credit, and the
  // dates as day, month and two-digit year.
  EXPECT_EQ(Lignes("SELECT KEL_JNL, KEL_BQCPT, KEL_IBAN, KEL_SLDD, KEL_SLDF, KEL_CONTENU FROM KEL_BANQUE", "DB_C_COMPTA"),
            std::vector<std::string>{"BQ|00012345678|FR7630003012340001234567890|100|87,5|;050324;050324;CB;;;;12,5;0;;"});

  // A QIF file as Quicken writes it, through the real import: the category list skipped and said, the two
  // operations of one day filed, the statement opening on the typed balance.
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  std::vector<std::string> montrees;
  // Stands in for the error window and keeps its lines. The setter is static and the lambda refers
  // to a local, so it has to be withdrawn before this test ends.
  TFormIntErreurs::DefinirFenetre([&](TFormIntErreurs& e) {
    montrees = e.Liste().Lignes();
    return int(mrOk);
  });
  f.FTajout = taQIF;
  f.Preparer();
  // The two dates are spelled differently, 05/03/2024 and 5/3/24, and must give the same day. The
  // category section comes first, so skipping it must not lose the operations after it.
  Saisir(f.EditChemin, QString::fromStdString(Ecrire("mars.qif", "!Type:Cat\r\nNLoyer\r\nDLogement\r\n^\r\n!Type:Bank\r\n"
                                                                   "D05/03/2024\r\nT-12.50\r\nPCB\r\n^\r\nD5/3/24\r\nT-7.50\r\nPCB\r\n^\r\n")));
  f.EditSoldeInitial->SetMontant(Currency::DepuisEntier(100));
  f.ChoisirBanque(5);
  EXPECT_TRUE(f.Valider());
  TFormIntErreurs::DefinirFenetre({});
  // No closing balance is typed for this import: 100 - 12,5 - 7,5 = 80. The period runs from the
  // first to the last operation, here a single day.
  EXPECT_EQ(Lignes("SELECT DOS_CODE, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF FROM KEL_BANQUE", "DB_C_COMPTA"),
            std::vector<std::string>{"D1|05/03/2024|05/03/2024|100|80"});
  EXPECT_EQ(montrees, std::vector<std::string>{"(AVE) Section \"!Type:Cat\" du fichier ignorée : elle ne contient pas d'opérations "
                                               "bancaires."});
}


TEST_F(FenetresBanque, ParametresWebService) {
  TFormParamRecupWS f;
  f.FTypeWebService = twsSycomore;
  test::QuandModal([&](QWidget*) {
    EXPECT_FALSE(f.GroupBoxPeriode->isVisible());
    EXPECT_TRUE(f.LabelTous->isVisible());
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(ExecuterModal(f), mrCancel);
  // The same window is shown a second time, so the period box must follow the service type at each
  // showing and not only at construction.
  f.FTypeWebService = twsJedeclare;
  bool refuse = false;
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(f.GroupBoxPeriode->isVisible());
    EXPECT_TRUE(f.TypeSelect());
    EXPECT_EQ(f.DateFin() - f.DateDebut(), 15);
    Saisir(f.MaskEditDebut, "31122099");
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    // Read between the two clicks, because after the accepted one the window is closed whatever
    // happened to the first.
    refuse = f.isVisible();
    Saisir(f.MaskEditDebut, "01012024");
    f.ComboTypeLecture->setCurrentIndex(1);
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(ExecuterModal(f), mrOk);
  EXPECT_TRUE(refuse);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La date de début est supérieure à la date de fin !"});
  EXPECT_EQ(f.DateDebut(), EncodeDate(2024, 1, 1));
  EXPECT_FALSE(f.TypeSelect());
}


TEST_F(FenetresBanque, FichiersCFONB) {
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  // The stored choice that the window is expected to preselect, checked through the combo's index
  // 1.
  Sql("UPDATE CABINET_PARAMETRE SET CAB_CHOIX_ETEBAC = 1 WHERE CAB_CODE = \"1\"", "DB_C_COMPTA");
  Sql("UPDATE DOSSIER SET DOS_APPLI = \"C\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_ETAB, BQE_GUICHET, BQE_CPT, JNL_CODE) VALUES (9, \"1\", \"D1\", "
      "\"30003\", \"01234\", \"00012345678\", \"BQ\")",
      "DB_C_COMMUN");
  // Builds a 120-character record by overwriting blanks at fixed positions. Each value must have
  // exactly the width it replaces (14 for the amount), or the fields after it would shift. The
  // final "{" of an amount stands for a positive last digit 0, so "0000000000100{" is 1000 cents,
  // or 10.
  auto enreg = [](const std::string& Code, const std::string& Compte, const std::string& Montant) {
    std::string r(120, ' ');
    r.replace(0, 2, Code);
    r.replace(2, 5, "30003");
    r.replace(11, 5, "01234");
    r.replace(21, 11, Compte);
    r.replace(32, 2, "05");
    r.replace(34, 6, "010324");
    r.replace(90, 14, Montant);
    return r;
  };
  std::string texte;
  for (const std::string& compte : {"00012345678", "99999999999"})
    texte += enreg("01", compte, "0000000000000{") + "\r\n" + enreg("04", compte, "0000000000100{") + "\r\n" +
             enreg("07", compte, "0000000000100{") + "\r\n";
  const std::string fichier = Ecrire("in/releves.txt", texte);
  TFormKELBanqueAjoutETEBAC f;
  f.Preparer();
  EXPECT_EQ(f.ComboBoxChoixReprise->currentIndex(), 1);
  EXPECT_FALSE(f.Valider());
  f.ChoisirFichiers({fichier});
  // Index 3 asks for a date range. The dates are still blank, hence "Date incorrecte !".
  f.ComboBoxChoixReprise->setCurrentIndex(3);
  EXPECT_FALSE(f.Valider());
  f.ComboBoxChoixReprise->setCurrentIndex(1);
  // The click aims at the box itself, near the left edge. In a wide check box the centre can lie
  // beyond the text, where a click changes nothing.
  QTest::mouseClick(f.CheckBoxComplement, Qt::LeftButton, {}, QPoint(6, f.CheckBoxComplement->height() / 2));
  EXPECT_FALSE(f.CheckBoxScinderRel->isEnabled());
  EXPECT_TRUE(f.Valider());
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Aucun fichier sélectionné !", "Date incorrecte !", "Intégration terminée !"}));
  // Only the statement of the account that belongs to a dossier, its lines marked as added.
  EXPECT_EQ(Lignes("SELECT DOS_CODE, KEL_CONTENU FROM KEL_BANQUE", "DB_C_COMPTA"),
            std::vector<std::string>{"D1|$05;010324;      ;;; ; ;0;10;;"});
  EXPECT_EQ(Lignes("SELECT CAB_CHOIX_ETEBAC FROM CABINET_PARAMETRE WHERE CAB_CODE = \"1\"", "DB_C_COMPTA"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(f.RepertoireFichier.empty(), false);
  TFormKELBanqueAjoutETEBAC g;
  // A new window starts in the folder the previous import read from.
  EXPECT_EQ(g.RepertoireFichier, Chemin("in"));

  // Two files, an operation of the second unreadable: the list shown names its line in that file.
  std::string avril = enreg("01", "00012345678", "0000000000100{") + "\r\n" + enreg("04", "00012345678", "0000000000100{") +
                      "\r\n" + enreg("04", "00012345678", "0000000000200{") + "\r\n" +
                      enreg("07", "00012345678", "0000000000300{") + "\r\n";
  // The loop ends because the replacement does not contain the text searched for.
  for (size_t p = avril.find("010324"); p != std::string::npos; p = avril.find("010324")) avril.replace(p, 6, "020324");
  // Records take 122 characters with their line end, so the first date found from position 130 on
  // is at 156, in the second record. That is the "Ligne 2" of the expected message.
  avril.replace(avril.find("020324", 130), 6, "0X0324");
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  std::vector<std::string> montrees;
  std::string titre, titreImprime;
  TFormIntErreurs::DefinirImpression([&](const std::string& Titre, const TStringList&) { titreImprime = Titre; });
  TFormIntErreurs::DefinirFenetre([&](TFormIntErreurs& e) {
    montrees = e.Liste().Lignes();
    titre = e.Caption;
    // Printing from inside the window calls the function set by DefinirImpression, which is how
    // the printed title is caught. It lacks the blank that ends the caption.
    e.Imprimer();
    return int(mrOk);
  });
  g.Preparer();
  g.ChoisirFichiers({fichier, Ecrire("in/avril.txt", avril)});
  g.ComboBoxChoixReprise->setCurrentIndex(1);
  EXPECT_TRUE(g.Valider());
  TFormIntErreurs::DefinirFenetre({});
  TFormIntErreurs::DefinirImpression({});
  // The two files make one statement, from the first day to the second. It opens on the first
  // file's 0, and the 10 carried over plus the readable operation of 20 gives 30, also the amount
  // of the last file's 07 record.
  EXPECT_EQ(Lignes("SELECT KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF FROM KEL_BANQUE", "DB_C_COMPTA"),
            std::vector<std::string>{"01/03/2024|02/03/2024|0|30"});
  EXPECT_EQ(montrees, std::vector<std::string>{"(REJ) Ligne 2 - '0X0324' n'est pas une date correcte : opération non importée"});
  EXPECT_EQ(titre, "Erreurs constatées dans les fichiers ");
  EXPECT_EQ(titreImprime, "Erreurs constatées dans les fichiers");
  // The shared list prints under its own caption again for the next window.
  DataModuleKELBank().FormIntErreurs().Caption = "Contrôles";
  EXPECT_TRUE(DataModuleKELBank().FormIntErreurs().TitreImpression.empty());

  // Files on another volume than the temporary folder are joined from local copies, removed afterwards.
  char modele[] = "/dev/shm/kel-cfonb-XXXXXX";
  // mkdtemp writes the final name into its argument, so the template must be a modifiable array,
  // and the name is read from it only afterwards.
  ASSERT_NE(::mkdtemp(modele), nullptr);
  const std::string partage = modele;
  // Removes the folder on leaving the test by any path, including the early return of GTEST_SKIP.
  struct TRetrait {
    std::string Dossier;
    ~TRetrait() { std::filesystem::remove_all(Dossier); }
  } retrait{partage};
  std::filesystem::copy_file(fichier, partage + "/releves.txt");
  if (!CopiesLocalesCFONB(partage + "/releves.txt")) GTEST_SKIP() << "/dev/shm lies on the temporary folder's volume";
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  std::vector<std::string> textes;
  {
    // Notes the waiting texts into textes during this block only, so the list is complete when it
    // is searched below.
    test::TTextesAttenteNotes notes(textes);
    g.Preparer();
    g.ChoisirFichiers({partage + "/releves.txt"});
    g.ComboBoxChoixReprise->setCurrentIndex(1);
    EXPECT_TRUE(g.Valider());
  }
  // Gives the position of a text's first appearance, or the size of the list if it never appeared.
  const auto montre = [&](const std::string& Texte) {
    return std::find(textes.begin(), textes.end(), "Patientez / " + Texte) - textes.begin();
  };
  EXPECT_LT(montre("Copie en local du relevé releves.txt"), montre("Lecture du relevé releves.txt"));
  // Completes the line above: a read text that never appeared would also come after the copy.
  // Together they prove that both were shown, the copy first.
  EXPECT_LT(montre("Lecture du relevé releves.txt"), static_cast<long>(textes.size()));
  EXPECT_EQ(Lignes("SELECT DOS_CODE, KEL_SLDF FROM KEL_BANQUE", "DB_C_COMPTA"), std::vector<std::string>{"D1|10"});
  EXPECT_FALSE(std::filesystem::exists(KELChemin::GetCheminTempUtilisateur() + "/KelBanqueTraitementLocal"));
  EXPECT_TRUE(std::filesystem::exists(partage + "/releves.txt"));
}

// The date window's edits are checked on leaving them: a date that is none, then an end before the start,
// each keeps the focus on the edit left.
TEST_F(FenetresBanque, FichiersCFONBDatesQuittees) {
  TFormKELBanqueAjoutETEBAC f;
  f.show();
  // The window must be the active one for focusWidget to report its edits, on which the whole test
  // relies.
  QApplication::setActiveWindow(&f);
  f.ComboBoxChoixReprise->setCurrentIndex(3);
  ASSERT_TRUE(f.GroupBoxFourchetteDate->isVisible());
  // Unlike the fixture's Saisir, this one does not clear the edit: it types over the mask from its
  // first position, so a refused date is replaced digit by digit.
  const auto saisir = [](QLineEdit* E, const char* Texte) {
    E->setFocus();
    E->setCursorPosition(0);
    QTest::keyClicks(E, Texte);
  };
  saisir(f.MaskEditDebPer, "32032024");
  QTest::keyClick(f.MaskEditDebPer, Qt::Key_Tab);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Date incorrecte !"});
  EXPECT_EQ(QApplication::focusWidget(), f.MaskEditDebPer);
  saisir(f.MaskEditDebPer, "15032024");
  QTest::keyClick(f.MaskEditDebPer, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), f.MaskEditFinPer);
  saisir(f.MaskEditFinPer, "01032024");
  QTest::keyClick(f.MaskEditFinPer, Qt::Key_Tab);
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Date incorrecte !",
                                                          "Date incorrecte, la date de fin doit être supérieure à la date de début !"}));
  EXPECT_EQ(QApplication::focusWidget(), f.MaskEditFinPer);
  saisir(f.MaskEditFinPer, "31032024");
  QTest::keyClick(f.MaskEditFinPer, Qt::Key_Tab);
  // Still two messages: the valid end date raised none, and the focus was free to move on.
  EXPECT_EQ(Reponses->Messages.size(), 2u);
  EXPECT_NE(QApplication::focusWidget(), f.MaskEditFinPer);
}


TEST_F(FenetresBanque, ImportTexte) {
  Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
  Sql("DELETE FROM KEL_BANQUE_INTERFACE", "DB_C_COMPTA");
  // Describes the layout of the file: ";" as separator, one heading line, then date, label and
  // amount in columns 1 to 3. Credit and the other columns set to 0 are absent from the file.
  Sql("INSERT INTO KEL_BANQUE_INTERFACE (KEL_BQI_CODE, KEL_BQI_LIB_INT, KEL_BQI_SEP, KEL_BQI_FORMAT_DATE, KEL_BQI_ENTETE, "
      "KEL_BQI_DATE, KEL_BQI_LIBELLE, KEL_BQI_DEBIT, KEL_BQI_CREDIT, KEL_BQI_PIECE, KEL_BQI_DATE_VALEUR, "
      "KEL_BQI_CODE_OPERATION) VALUES (\"CSV1\", \"Banque en ligne\", \";\", \"\", 1, 1, 2, 3, 0, 0, 0, 0)",
      "DB_C_COMPTA");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, JNL_CODE) VALUES (7, \"1\", "
      "\"D1\", \"Banque Sept\", \"30003\", \"01234\", \"00012345678\", \"BQ\")",
      "DB_C_COMMUN");
  TFormKELBanqueImportFichierTxt f;
  f.Preparer();
  EXPECT_EQ(f.ComboBoxInterface->currentText(), "CSV1 - Banque en ligne");
  EXPECT_EQ(f.MaskEditDebut->text().left(2), "01");
  EXPECT_FALSE(f.Valider());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Aucun fichier à importer renseigné !"});
  // The quotes keep "LOYER; MARS" in one column. Its ";" becomes a blank when stored, since ";"
  // separates the fields of KEL_CONTENU, which explains the two blanks in "LOYER  MARS". The
  // -450,00 goes to debit as 450, and 1000 - 450 = 550.
  Saisir(f.EditChemin, QString::fromStdString(Ecrire("releve.csv", "Date;Libellé;Montant\r\n12/03/2024;\"LOYER; MARS\";-450,00\r\n")));
  ASSERT_TRUE(f.ChoisirBanque(7));
  Saisir(f.MaskEditDebut, "01032024");
  Saisir(f.MaskEditFin, "31032024");
  f.EditSoldeInitial->SetMontant(Currency::DepuisEntier(1000));
  f.EditSoldeFinal->SetMontant(Currency::DepuisEntier(550));
  EXPECT_TRUE(f.Valider());
  EXPECT_EQ(Lignes("SELECT DOS_CODE, KEL_JNL, KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_CONTENU FROM KEL_BANQUE", "DB_C_COMPTA"),
            std::vector<std::string>{"D1|BQ|01/03/2024|31/03/2024|1000|550|;120324;;LOYER  MARS;;;;450;0;;"});
  // The successful import adds no message: the only one is still the refusal for the missing file.
  EXPECT_EQ(Reponses->Messages.size(), 1u);
  // The choices come back at the next showing; the same period again is refused.
  TFormKELBanqueImportFichierTxt g;
  g.Preparer();
  EXPECT_EQ(g.LabelBanque->text(), "Banque Sept");
  EXPECT_EQ(g.MaskEditFin->text(), "31/03/2024");
  EXPECT_FALSE(g.Valider());
  EXPECT_EQ(Reponses->Messages.back(), "Un relevé a déjà été importé pour cette période !");
  // A record that does not read is listed; the list prints under the import's own title.
  std::string titre, titreImprime;
  TFormIntErreurs::DefinirImpression([&](const std::string& Titre, const TStringList&) { titreImprime = Titre; });
  TFormIntErreurs::DefinirFenetre([&](TFormIntErreurs& e) {
    titre = e.Caption;
    e.Imprimer();
    return int(mrOk);
  });
  // "3X" cannot be read as a day. The import still succeeds and the record is only listed. April
  // is used because the March period would be refused again.
  Saisir(g.EditChemin, QString::fromStdString(Ecrire("avril.csv", "Date;Libellé;Montant\r\n3X/04/2024;FRAIS;-1,00\r\n")));
  Saisir(g.MaskEditDebut, "01042024");
  Saisir(g.MaskEditFin, "30042024");
  EXPECT_TRUE(g.Valider());
  TFormIntErreurs::DefinirFenetre({});
  TFormIntErreurs::DefinirImpression({});
  EXPECT_EQ(titre, "Erreurs constatées dans le fichier ");
  EXPECT_EQ(titreImprime, "Erreurs constatées dans le fichier");
  // The title set for this import must not stay on the shared error window, where the next user of
  // it would print under it.
  EXPECT_TRUE(DataModuleKELBank().FormIntErreurs().TitreImpression.empty());
}

}  // namespace
}  // namespace kel
