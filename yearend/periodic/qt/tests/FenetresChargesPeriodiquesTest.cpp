// The windows of the periodic charges assistant offscreen on a dossier of each file store (revision on 31/12/2024):
// a new prepaid item typed and stored, the refusals that keep the window open, a linked item without dates not
// stored, the regularisation group hidden for centralised entries, the choice of a previous-year item from a new
// line (the entry's cancel keeps the choice open), and the account parameters stored on OK only.
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "assets/yearend/OutilsCloture.h"
#include "accounting/qt/F_Compte.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "platformlink/DocumentsJustificatifsGED.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "platformlink/tests/MagasinJustificatifsTest.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "reports/ui/U_Previsualisation.h"
#include "yearend/periodic/ChargePeriodique.h"
#include "yearend/periodic/DocumentsEditions.h"
#include "yearend/periodic/qt/F_AsChargeParamCompte.h"
#include "yearend/periodic/qt/F_AsChargePeriodique.h"
#include "yearend/periodic/qt/F_AsListeCharge.h"
#include "yearend/periodic/qt/F_EditionAsChargePeriodique.h"
#include "yearend/periodic/qt/OuvertureListeCharge.h"
#include "reports/qt/U_QuickRepQt.h"
#include "yearend/periodic/qt/F_AsChargePeriodiqueSaisie.h"
#include "yearend/periodic/qt/FrameAsChargePeriodique.h"

namespace kel {
namespace {

// Takes day, month, year in the order the dates are read on screen and hands them to EncodeDate as
// year, month, day. D(30, 9, 2025) is thus 30/09/2025; swapping two arguments would still compile,
// since all three are plain integers.
TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }

// Types through real key events, so masks, validators and the window's own handlers run as they
// would for a user, which setText would bypass. The focus comes first because the windows react to
// focus changes as well as to text.
void Taper(QLineEdit* Edit, const char* Texte) {
  Edit->setFocus();
  // Without a mask the whole text is selected, so the typed text replaces what the window offered.
  // A masked date edit is overwritten from its first position instead: "01102024" fills the day,
  // month and year digits and the mask's separators are stepped over.
  if (Edit->inputMask().isEmpty()) Edit->selectAll();
  else Edit->setCursorPosition(0);
  QTest::keyClicks(Edit, Texte);
}

// Gives each test a dossier opened on one file store, with the revision date, three accounts and
// the firm's periodic parameters already in place. Questions and messages go to a recording
// operator instead of the screen, and modal windows are driven by handlers registered beforehand
// through QuandModalDe. A handler must be registered before the call that opens its window,
// because that call returns only once the window is closed.
class FenetresChargesPeriodiques : public TDossierOuvertMagasinTest {
protected:
  // The operator and the modal executor are installed here rather than in SetUp, so they are in
  // place before the dossier is opened. Reponses is declared last in the class but is still ready,
  // since default member initialisers run before the constructor's body.
  FenetresChargesPeriodiques() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // SetUp gives up quietly when the dossier could not be opened, because the tables used below
    // need it. That is why every test starts with ASSERT_TRUE(Ouvert()): the failure is reported
    // there instead of on a later, less telling line.
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    // The revision date divides each item's period: the days after 31/12/2024 are the prepaid
    // share. Every proration, window title and after-the-exercise case expected in the tests is
    // worked out from this date, so changing it invalidates their figures.
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(D(31, 12, 2024));
    // Accounts are eight characters long, and shorter parameter accounts are filled with zeros to
    // that length when shown: "4861" appears as 48610000 and "486" as 48600000 in the tests below.
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
    // One charge account, one product account and one regularisation account. The account decides
    // the side of an item, so 61300000 and 70600000 are enough to reach both the charge and the
    // product variants of the windows.
    for (const char* c : {"61300000", "70600000", "48600000"})
      KELBdd::ExecuterSQL("DB_D_COMPTA",
                          std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"") + c + "\", \"Compte " + c +
                              "\", FALSE)");
    // The accounts were inserted by SQL, behind the back of the already open table; without this
    // refresh the code that looks accounts up through TableCOMPTE could miss them. The same
    // refresh follows later inserts into COMPTE and JOURNAL.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
    // These are the firm's parameters, in DB_C_REVISION: layout 1 is detailed, 0 centralised. The
    // dossier has no row of its own at this point, so the firm's layout applies until a test
    // inserts a CHARGE_PARAM_COMPTE row in DB_D_REVISION.
    Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR, CPC_UTIL_NPC, CPC_CCA_LIB) VALUES "
        "(1, 1, FALSE, \"CCA du cabinet\")",
        "DB_C_REVISION");
  }
  // Undoes what the constructor and the tests left in process-wide state: the shared account form,
  // the windows and the dialogue operator. Without the last call the next test could send its
  // messages to this fixture's operator.
  ~FenetresChargesPeriodiques() override {
    LibererFormCompte();
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // Runs on the dossier's revision database unless told otherwise. The alias matters because
  // CHARGE_PARAM_COMPTE exists at both levels: "DB_C_REVISION" addresses the firm's row, the
  // default the dossier's.
  static void Rev(const std::string& Sql, const std::string& Alias = "DB_D_REVISION") { KELBdd::ExecuterSQL(Alias, Sql); }
  // Returns each stored item as one string with the fields joined by "|", in code order, so a
  // whole table can be compared at once. "CCA - Assurance|1200|48600000|0|61300000|-1" ends with
  // the line code, where -1 means that the item is linked to no accounting line. The dates are
  // left out and need their own query.
  static std::vector<std::string> Elements() {
    return LignesRequete("SELECT CPER_LIB, CPER_MT_SAISIE, CPER_CPT_REGUL, CPER_TYPE_CHARGE, CPT_CODE, LE_CODE FROM "
                         "CHARGE_PERIODIQUE ORDER BY CPER_CODE",
                         "DB_D_REVISION");
  }
  // The starting record for the entry window: a prepaid charge on 61300000 regularised on
  // 48600000. Le_Code and the dates keep their defaults, so the item is unlinked and without a
  // period until a test or the typed input says otherwise.
  static TypeEnregChargePeriodique Nouvelle(const std::string& Libelle) {
    TypeEnregChargePeriodique e;
    e.Compte = "61300000";
    e.CptRegul = "48600000";
    e.LibelleEcriture = Libelle;
    e.TypeCharge = tcpChargeConstateAvance;
    return e;
  }
  // Records every message text in Messages and gives the answers queued in its own Reponses list
  // in order. With nothing queued it answers mrOk, which is not mrYes, so a yes/no question is
  // then not accepted and nothing is generated or deleted.
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

// The items of the prints with documents: a prepaid item on each of the lines 11 to 15 and 17, an accrued one on
// line 16. Lines 11, 14, 15 and 17 of a slip journal carry "GED;41", "scan.pdf", "GED;43" and "GED;41"; line 12
// is on a piece journal's entry carrying "GED;50" (its own "GED;99"); line 13 lies after the exercise.
void ElementsAvecDocuments() {
  // Builds seven items that each exercise one reason for attaching a document or leaving it out.
  // The callers compare the complete list of attached files, so a new line or item here changes
  // what both document tests expect.
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  const auto rev = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); };
  // Every account is marked active and 61300000 gets a balance row. Each test here that opens the
  // account list prepares its accounts this way first.
  compta("UPDATE COMPTE SET CPT_ACT = \"O\"");
  compta("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"61300000\", \"N\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  // The revision journal is named in the dossier's parameters, and the journal row itself is
  // created just below. The name alone would point to a journal that does not exist.
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  for (const char* j : {"\"OD\", \"OD\", 5, \"B\"", "\"HA\", \"Achats\", 1, \"B\"", "\"PI\", \"Pièces\", 1, \"P\""})
    compta(std::string("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (") + j + ")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)");
  for (const char* e : {"1, \"HA\", 2024, 10, \"\"", "2, \"PI\", 2024, 11, \"GED;50\"", "3, \"HA\", 2025, 2, \"\""})
    compta(std::string("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_GED) VALUES (") + e + ")");
  for (const char* l : {"11, 1, \"GED;41\"", "12, 2, \"GED;99\"", "13, 3, \"GED;42\"", "14, 1, \"scan.pdf\"", "15, 1, \"GED;43\"",
                        "16, 1, \"GED;44\"", "17, 1, \"GED;41\""})
    compta(std::string("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_GED, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (") + l +
           ", \"61300000\", 3, 100, 0)");
  const KELValSQL& v = KELValSQLJet::Instance();
  // Prepaid items on lines 11 to 15 and 17; line 16 carries an accrued item.
  for (const auto& [code, le, type] : std::vector<std::tuple<int, int, int>>{{1, 11, 0}, {2, 12, 0}, {3, 13, 0}, {4, 14, 0}, {5, 15, 0},
                                                                             {6, 16, 1}, {7, 17, 0}})
    rev(Format("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
               "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (%d, \"61300000\", %d, %d, \"Elt\", 0, %s, %s, \"48600000\", TRUE)",
               code, type, le, v.LaDate(D(1, 10, 2024)), v.LaDate(D(30, 9, 2025))));
}

// The list's print with documents, the preview's documents and their labels.
std::pair<std::vector<std::string>, std::vector<std::string>> ApercuJustificatifs() {
  // The results are copied out inside the SortirApercu hook because the preview belongs to the
  // list and exists only while the print command runs. The handler then closes the list, without
  // which AfficherFeuille would never return.
  std::vector<std::string> etats, noms;
  bool vue = false;
  test::QuandModalDe<TFormAsListeCharge>([&](TFormAsListeCharge& f) {
    vue = true;
    EXPECT_EQ(f.ActionJustificatifs->text().toStdString(), "Charges périodiques constatées par avance et justificatifs");
    f.SortirApercu = [&](TPrevisualisation& P) {
      etats = P.ListeEtats();
      noms = P.NomEtats();
    };
    f.ActionJustificatifs->trigger();
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsListeCharge liste;
  liste.AfficherFeuille(tpCharge);
  // The expectations inside a handler count for nothing if its window never opened. This flag,
  // used in the same way throughout the tests, turns a missing window into a failure instead of a
  // silent pass.
  EXPECT_TRUE(vue);
  return {etats, noms};
}

// Follows a prepaid item from the offered values to the stored row: focus order, one refused OK,
// the proration label, then the record read back from the database.
TEST_P(FenetresChargesPeriodiques, NouvelleChargeTapeeEtEnregistree) {
  ASSERT_TRUE(Ouvert());
  bool vue = false;
  // The handler is only registered here; it runs when CreerAffectModifChargePeriodique opens the
  // window further down. It captures by reference, so the locals it uses must outlive that call.
  test::QuandModalDe<TFormAsChargePeriodiqueSaisie>([&](TFormAsChargePeriodiqueSaisie& f) {
    vue = true;
    EXPECT_EQ(f.windowTitle().toStdString(), "Saisie d'une charge périodique constatée d'avance.");
    // The window puts the kind's prefix before the label it is given: "Assurance" becomes "CCA -
    // Assurance", and that prefixed text is what gets stored.
    EXPECT_EQ(f.EditLibelle->text().toStdString(), "CCA - Assurance");
    EXPECT_EQ(f.GroupBoxRegul->title().toStdString(), "Compte de charges constatées d'avance");
    EXPECT_TRUE(f.GroupBoxRegul->isVisible());
    EXPECT_TRUE(f.EditMontant->isEnabled());
    // Enter moves on from every edit, the regularisation account's too.
    ASSERT_TRUE(test::DonnerFocus(f.EditCptRegul));
    QTest::keyClick(f.EditCptRegul, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.BtnChoixCompte));
    Taper(f.EditMontant, "1200");
    Taper(f.EditDateDeb, "01102024");
    // No end date: refused, the window stays open.
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    // The comparison covers the whole message list, so it also proves that the missing end date
    // was the only complaint: the label, amount and start date were accepted.
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"La date n'est pas valide !"});
    Taper(f.EditDateFin, "30092025");
    // Return leaves the end date and lets the window work out the proration before the label is
    // read.
    QTest::keyClick(f.EditDateFin, Qt::Key_Return);
    // The period 01/10/2024 to 30/09/2025 has 365 days, both ends included: 92 up to 31/12/2024
    // and 273 after it. The label shows the share carried beyond the revision date, not the part
    // already used.
    EXPECT_EQ(f.LabelProrata->text().toStdString(), "273/365");
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  });
  const int32_t code = TFormAsChargePeriodiqueSaisie().CreerAffectModifChargePeriodique(Nouvelle("Assurance"));
  EXPECT_TRUE(vue);
  EXPECT_GT(code, 0);
  EXPECT_EQ(Elements(), std::vector<std::string>{"CCA - Assurance|1200|48600000|0|61300000|-1"});
  const KELValSQL& l = KELValSQLJet::Instance();
  // Elements() leaves out the dates, so the stored period is checked by counting the rows that
  // match both. LaDate writes the date literal in the form the SQL layer expects, instead of a
  // hand-written one.
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_PERIODIQUE WHERE (CPER_DATE_DEB = " + l.LaDate(D(1, 10, 2024)) +
                              ") AND (CPER_DATE_FIN = " + l.LaDate(D(30, 9, 2025)) + ")",
                          "DB_D_REVISION"),
            std::vector<std::string>{"1"});
}

// Covers two ways of leaving the window without a stored row: cancelling after refusals, and
// accepting a linked item that has no period. Both return -1, so a caller cannot tell them apart
// by the code alone.
TEST_P(FenetresChargesPeriodiques, RefusEtElementLieSansDates) {
  ASSERT_TRUE(Ouvert());
  // An empty label and a start after the revision date for an accrued charge are refused; cancelling stores nothing.
  test::QuandModalDe<TFormAsChargePeriodiqueSaisie>([&](TFormAsChargePeriodiqueSaisie& f) {
    // The label is cleared and OK pressed before any date is typed, so the first message shows
    // that the label is checked ahead of the dates. The window stays open after it, which lets the
    // same handler go on to the second refusal.
    f.EditLibelle->clear();
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
    Taper(f.EditLibelle, "Loyer");
    // An accrued charge must have begun by the revision date. A start on 01/01/2025 is one day too
    // late for 31/12/2024, although the period itself, January to March 2025, is well formed.
    Taper(f.EditDateDeb, "01012025");
    Taper(f.EditDateFin, "31032025");
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.BtnAnnuler, Qt::LeftButton);
  });
  TypeEnregChargePeriodique aPayer = Nouvelle("");
  aPayer.TypeCharge = tcpChargeAPayer;
  EXPECT_EQ(TFormAsChargePeriodiqueSaisie().CreerAffectModifChargePeriodique(aPayer), -1);
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Vous devez saisir un libellé !",
                                      "La date de début doit être inférieure à la date de passage des écritures !"}));
  EXPECT_TRUE(Elements().empty());

  // A linked item: its amount is the line's; without dates OK is accepted and nothing is stored. Centralised
  // entries hide the regularisation account.
  Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR) VALUES (1, 0)");
  // The dossier's row now holds layout 0 and takes precedence over the firm's detailed layout, so
  // the regularisation group is hidden. The amount is locked because the item carries a line code,
  // its amount being read from that line.
  test::QuandModalDe<TFormAsChargePeriodiqueSaisie>([&](TFormAsChargePeriodiqueSaisie& f) {
    EXPECT_FALSE(f.EditMontant->isEnabled());
    EXPECT_FALSE(f.GroupBoxRegul->isVisible());
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  });
  TypeEnregChargePeriodique lie = Nouvelle("Assurance");
  lie.Le_Code = 25;
  // The code is -1 although OK was pressed, so this return value means that nothing was stored,
  // not that the user cancelled. The message count below is still 2, proving that the missing
  // dates raised no refusal for a linked item.
  EXPECT_EQ(TFormAsChargePeriodiqueSaisie().CreerAffectModifChargePeriodique(lie), -1);
  EXPECT_TRUE(Elements().empty());
  EXPECT_EQ(Reponses->Messages.size(), 2u);
}

// A new line may take over an item brought forward from the previous year instead of creating a
// second one. The test checks that the waiting item's code is kept, that a cancelled entry leads
// back to the choice, and that the choice is skipped when nothing is waiting.
TEST_P(FenetresChargesPeriodiques, ChoixDUnElementDeLAnneePrecedente) {
  ASSERT_TRUE(Ouvert());
  // What makes the item eligible is visible in its values: no line (-1), no period, and a
  // previous-year provision of 300. Once it has been linked to a line and given a period it is no
  // longer offered, as the second call below shows.
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_LIB, CPER_MT_SAISIE, LE_CODE, CPER_PROV_NM1, "
      "CPER_TYPE_CHARGE, CPER_CPT_REGUL) VALUES (7, \"61300000\", \"Loyer\", 0, -1, 300, 0, \"48600000\")");
  TypeEnregChargePeriodique ligne = Nouvelle("Facture 12");
  ligne.Le_Code = 40;
  ligne.Montant = Currency::DepuisEntier(1200);
  // Cancelled first: the choice stays open; taken then, with its period typed.
  int entrees = 0;
  test::QuandModalDe<TFormAsChoixCharge>([&](TFormAsChoixCharge& c) {
    EXPECT_EQ(c.windowTitle().toStdString(), "CCA N-1 à sélectionner pour CCA au 31/12/2024");
    ASSERT_EQ(c.Grille->rowCount(), 1);
    EXPECT_EQ(c.Grille->item(0, 1)->text().toStdString(), "Loyer");
    EXPECT_TRUE(c.Grille->isColumnHidden(2));
    // Registered from inside the choice window's handler and before the click that opens the
    // entry, because windows nest here: the entry runs while the choice is still open underneath
    // it.
    test::QuandModalDe<TFormAsChargePeriodiqueSaisie>([&](TFormAsChargePeriodiqueSaisie& f) {
      ++entrees;
      EXPECT_EQ(f.EditLibelle->text().toStdString(), "CCA - Facture 12");
      EXPECT_EQ(f.windowTitle().toStdString(), "Modification d'une charge périodique constatée d'avance.");
      QTest::mouseClick(f.BtnAnnuler, Qt::LeftButton);
      // The second entry window gets its own handler, since each registration serves one opening.
      // It is set up after the cancel click but before control returns to the choice window, so it
      // is ready when Return opens the entry again.
      test::QuandModalDe<TFormAsChargePeriodiqueSaisie>([&](TFormAsChargePeriodiqueSaisie& g) {
        ++entrees;
        EXPECT_EQ(g.EditLibelle->text().toStdString(), "CCA - Facture 12");
        Taper(g.EditDateDeb, "01102024");
        Taper(g.EditDateFin, "30092025");
        QTest::mouseClick(g.BtnOK, Qt::LeftButton);
      });
      // The key press is deferred so that it reaches the choice's grid after this handler has
      // finished with the cancelled entry. Tying the timer to c also means that it cannot fire on
      // a grid that no longer exists.
      QTimer::singleShot(0, &c, [&c] { QTest::keyClick(c.Grille, Qt::Key_Return); });
    });
    QTest::mouseClick(c.BtnSelectionner, Qt::LeftButton);
  });
  // The result is 7, the code of the item carried forward, which shows that the row was updated
  // and not replaced. Its label, amount and line now come from the new line: "Facture 12", 1200
  // and 40.
  EXPECT_EQ(SaisirChargePeriodique(ligne), 7);
  EXPECT_EQ(entrees, 2);
  EXPECT_EQ(Elements(), std::vector<std::string>{"CCA - Facture 12|1200|48600000|0|61300000|40"});

  // No item waiting any more: the entry window opens directly; a choice cancelled returns -1.
  test::QuandModalDe<TFormAsChargePeriodiqueSaisie>([](TFormAsChargePeriodiqueSaisie& f) {
    QTest::mouseClick(f.BtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(SaisirChargePeriodique(ligne), -1);
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_LIB, CPER_MT_SAISIE, LE_CODE, CPER_PROV_NM1) VALUES "
      "(8, \"70600000\", \"Loyer\", 0, -1, 300)");
  test::QuandModalDe<TFormAsChoixCharge>([](TFormAsChoixCharge& c) {
    EXPECT_EQ(c.windowTitle().toStdString(), "PCA N-1 à sélectionner pour PCA au 31/12/2024");
    QTest::mouseClick(c.BtnAnnuler, Qt::LeftButton);
  });
  // Only the account changes; TypeCharge still says prepaid charge. The choice is nevertheless
  // titled "PCA", so the side is derived from the account number and not from the record's kind.
  ligne.Compte = "70600000";
  EXPECT_EQ(SaisirChargePeriodique(ligne), -1);
}

// Walks through three openings of the parameters window on the same stored row: cancelled,
// accepted with changes, then set back to the firm's level. Each one starts from what the previous
// one left in the database.
TEST_P(FenetresChargesPeriodiques, ParametresDesComptes) {
  ASSERT_TRUE(Ouvert());
  // The dossier has a row but no layout choice of its own (NULL), which the window shows as
  // "Niveau cabinet". Its account "4861" is its own, while its labels are empty and so display the
  // firm's.
  Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_CCA, CPC_TYPE_GEN_ECR) VALUES (1, \"4861\", NULL)");
  const std::string requete = "SELECT CPC_TYPE_GEN_ECR, CPC_CCA_LIB, CPC_PAR_LIB FROM CHARGE_PARAM_COMPTE";
  // Opens a fresh window each time so that it reads the stored values again, and returns its modal
  // result. The kind has to be set before ShowModal.
  const auto ouvrir = [](std::function<void(TFormAsChargeParamCompte&)> Action) {
    test::QuandModalDe<TFormAsChargeParamCompte>(std::move(Action));
    TFormAsChargeParamCompte f;
    f.TypeChargePeriodique = tcpChargeConstateAvance;
    return f.ShowModal();
  };
  // Cancelled: nothing stored.
  EXPECT_EQ(ouvrir([](TFormAsChargeParamCompte& f) {
              EXPECT_EQ(f.ComboNiveauDossier->currentText().toStdString(), "Niveau cabinet");
              EXPECT_EQ(f.ComboNiveauCabinet->currentText().toStdString(), "Détaillées");
              EXPECT_EQ(f.LabelsLibelleDefaut[1]->text().toStdString(), "CCA du cabinet");
              EXPECT_EQ(f.EditsLibelle[1]->text().toStdString(), "CCA du cabinet");
              EXPECT_EQ(f.BoxComptes[1]->EditCompte->text().toStdString(), "48610000");
              f.ComboNiveauDossier->setCurrentIndex(0);
              QTest::mouseClick(f.BtnAnnuler, Qt::LeftButton);
            }),
            mrCancel);
  // Three empty fields joined by two bars: the layout is still NULL and neither label was written.
  // The combo had been moved before the cancel, so this proves that the change lived in the window
  // only.
  EXPECT_EQ(LignesRequete(requete, "DB_D_REVISION"), std::vector<std::string>{"||"});
  EXPECT_EQ(ouvrir([](TFormAsChargeParamCompte& f) {
              f.ComboNiveauDossier->setCurrentIndex(0);
              // The text is cut at 40 characters with its two leading spaces counted, then
              // trimmed, which leaves the 38 characters ending in "libell". The middle field of
              // the stored row stays empty: the firm's label shown in the window is not copied
              // into the dossier when OK is pressed.
              Taper(f.EditsLibelle[2], "  Produits a recevoir du dossier, libelle long de plus de quarante  ");
              QTest::mouseClick(f.BtnOK, Qt::LeftButton);
            }),
            mrOk);
  EXPECT_EQ(LignesRequete(requete, "DB_D_REVISION"),
            std::vector<std::string>{"0||Produits a recevoir du dossier, libell"});
  // The firm's layout chosen again follows the firm.
  ouvrir([](TFormAsChargeParamCompte& f) {
    EXPECT_EQ(f.ComboNiveauDossier->currentText().toStdString(), QString::fromUtf8("Centralisées").toStdString());
    f.ComboNiveauDossier->setCurrentIndex(1);
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  });
  // Choosing the firm's level writes -1 rather than restoring NULL, so the stored column has two
  // values that mean "follow the firm". Code that reads it must accept both.
  EXPECT_EQ(LignesRequete("SELECT CPC_TYPE_GEN_ECR FROM CHARGE_PARAM_COMPTE", "DB_D_REVISION"), std::vector<std::string>{"-1"});
}

// Drives one account's frame by mouse and keyboard: shared period, totals, sorting, deselecting
// and deleting, then the save. Row numbers depend on the current sort, so the steps cannot be
// reordered freely.
TEST_P(FenetresChargesPeriodiques, CadreDeTravailAuClavier) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"Achats\", 1)");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"HA\", 2024, 10, \"FAC\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(11, 1, \"61300000\", 2, \"Facture libre\", 365, 0)");
  const KELValSQL& l = KELValSQLJet::Instance();
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)");
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
      "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (1, \"61300000\", 0, -1, \"CCA - Loyer\", 730, " +
      l.LaDate(D(1, 7, 2024)) + ", " + l.LaDate(D(30, 6, 2025)) + ", \"48600000\", TRUE)");
  // The frame is first told its account and kind, then loads its rows from the database; the data
  // therefore has to be inserted before ChargerFiche. The rows combine stored items with the
  // account's accounting lines that have no item yet.
  TFrameAsFrameChargePeriodique cadre;
  cadre.Configurer("61300000", tcpChargeConstateAvance);
  cadre.ChargerFiche();
  cadre.show();
  ASSERT_EQ(cadre.Grille->rowCount(), 2);
  EXPECT_EQ(cadre.Grille->item(0, 4)->text().toStdString(), "CCA - Loyer");
  EXPECT_EQ(cadre.Grille->item(1, 4)->text().toStdString(), "Facture libre");
  // Only the item counts so far: 730 over 365 days, of which 181 (January to June 2025) fall after
  // the revision date, gives 362,00. The free line has no period and adds nothing.
  EXPECT_EQ(cadre.LabelTotal->text().toStdString(), "362,00");
  EXPECT_FALSE(cadre.BtnAppliquerPeriode->isEnabled());
  // Both rows chosen: the free line takes the item's period, no question asked.
  cadre.Grille->selectAll();
  // The button needs a selection from which a period can be taken. With both rows chosen only one
  // of them has dates, so there is no doubt about which period to copy.
  ASSERT_TRUE(cadre.BtnAppliquerPeriode->isEnabled());
  QTest::mouseClick(cadre.BtnAppliquerPeriode, Qt::LeftButton);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_EQ(cadre.Grille->item(1, 8)->text().toStdString(), "01/07/2024");
  EXPECT_EQ(cadre.Grille->item(1, 10)->text().toStdString(), "181/365");
  // The free line now contributes 365 x 181/365 = 181,00, which added to 362,00 makes 543,00. The
  // total follows the change at once, before anything has been saved.
  EXPECT_EQ(cadre.LabelTotal->text().toStdString(), "543,00");
  // Sorted twice on the computed amount.
  QTest::mouseClick(cadre.Grille->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(cadre.Grille->horizontalHeader()->sectionViewportPosition(11) + 5, 5));
  // The sort key ends in C for ascending and D for descending. Ascending on the computed amount
  // puts the free line (181) above the rent (362); the second click reverses them, which the
  // keyboard steps below rely on.
  EXPECT_EQ(cadre.Cadre()->Tri(), "MtCalcKeyC");
  EXPECT_EQ(cadre.Grille->horizontalHeaderItem(11)->text().toStdString(), "Const. d'avance<");
  EXPECT_EQ(cadre.Grille->item(0, 4)->text().toStdString(), "Facture libre");
  QTest::mouseClick(cadre.Grille->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(cadre.Grille->horizontalHeader()->sectionViewportPosition(11) + 5, 5));
  EXPECT_EQ(cadre.Cadre()->Tri(), "MtCalcKeyD");
  // Space on the first row (the loyer) deselects it and moves down; Delete on the free line asks, and on Yes it
  // stays a plain line.
  cadre.Grille->setCurrentCell(0, 4);
  QTest::keyClick(cadre.Grille, Qt::Key_Space);
  EXPECT_EQ(cadre.Grille->item(0, 12)->text().toStdString(), "");
  EXPECT_EQ(cadre.Grille->currentRow(), 1);
  Reponses->Reponses = {mrYes};
  // Delete acts on row 1, where Space has just moved the cursor. It removes the period given to
  // the free line, not the row, since the accounting line behind it still exists: the row count
  // stays 2 and the start date becomes empty.
  QTest::keyClick(cadre.Grille, Qt::Key_Delete);
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  ASSERT_EQ(cadre.Grille->rowCount(), 2);
  EXPECT_EQ(cadre.Grille->item(1, 8)->text().toStdString(), "");
  EXPECT_TRUE(cadre.ModificationFiche());
  cadre.EnregistrerFiche();
  // After the save only the rent is unticked. The count below stays 1: the free line had been
  // given a period and lost it again before saving, so no item was created for it.
  EXPECT_EQ(LignesRequete("SELECT CPER_CODE, CPER_LIB, LE_CODE FROM CHARGE_PERIODIQUE WHERE CPER_COCHER = FALSE", "DB_D_REVISION"),
            std::vector<std::string>{"1|CCA - Loyer|-1"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_PERIODIQUE", "DB_D_REVISION"), std::vector<std::string>{"1"});
}

// The documents of the prepaid frame with the store allowed: the button follows the current row's line document
// (none for a free line without one); "G." and "G-1" open the line's and the previous exercise's document by a
// double click, another column changes the row; the context menu's "&Ouvrir le document" is enabled with a document
// only. Accrued kinds show no document button.
TEST_P(FenetresChargesPeriodiques, DocumentsDuCadre) {
  // No CHARGE_LISTE row is inserted here: the frame loads an account's rows from what Configurer
  // gives it. Of the two lines, 11 has a document and an item, 12 has neither.
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES (\"HA\", \"Achats\", 1, \"B\")");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"HA\", 2024, 10, \"FAC\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_GED) VALUES "
         "(11, 1, \"61300000\", 2, \"Assurance\", 730, 0, \"GED;21\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(12, 1, \"61300000\", 2, \"Libre\", 100, 0)");
  const KELValSQL& l = KELValSQLJet::Instance();
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
      "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER, CPER_GED_NM1) VALUES (1, \"61300000\", 0, 11, \"CCA - Assurance\", 0, " +
      l.LaDate(D(1, 7, 2024)) + ", " + l.LaDate(D(30, 6, 2025)) + ", \"48600000\", TRUE, \"GED;8\")");
  std::vector<int32_t> ouverts;
  // Replaces the document services for the whole process: access is granted and opening a document
  // only records its number. No real document store is contacted.
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  ged.OuvrirDocument = [&ouverts](int32_t DaaId) { ouverts.push_back(DaaId); };
  DefinirServicesDocumentsGED(ged);
  // Puts the empty services back when the test ends, even if an ASSERT leaves it early. Being
  // declared after ouverts, it is destroyed first, so the callback is removed before the vector it
  // refers to disappears.
  struct TRendus {
    ~TRendus() { DefinirServicesDocumentsGED({}); }
  } rendus;
  TFrameAsFrameChargePeriodique cadre;
  cadre.Configurer("61300000", tcpChargeConstateAvance);
  cadre.ChargerFiche();
  cadre.show();
  ASSERT_EQ(cadre.Grille->rowCount(), 2);
  EXPECT_TRUE(cadre.BoutonGED->isVisible());
  cadre.Grille->setCurrentCell(0, 4);
  EXPECT_EQ(cadre.BoutonGED->DaaId(), 21);
  int32_t daa = 0, arbo = 0;
  std::string ch;
  // The button asks for its search criteria just before its menu opens, through this callback. The
  // value passed on is 11, the accounting line's code, not the item's code 1 nor the document's
  // number 21.
  cadre.BoutonGED->SurAvantPopup(daa, arbo, ch);
  EXPECT_EQ(cadre.BoutonGED->Criteres, "Appli=Comptabilité;Origine=DAZ-ChargePeriodique;Valeur=11");
  cadre.PreparerMenuGrille();
  EXPECT_TRUE(cadre.MenuItemOuvrirDocument->isEnabled());
  cadre.MenuItemOuvrirDocument->trigger();
  cadre.DoubleClicGrille(5);
  cadre.DoubleClicGrille(6);
  // One number per action in order: the context menu and the "G." column both open the line's
  // document 21, and the "G-1" column opens 8. The number is the part of the stored link after
  // "GED;".
  EXPECT_EQ(ouverts, (std::vector<int32_t>{21, 21, 8}));
  // Elsewhere, and on the free line's empty "G.", the row's entry opens.
  int formes = 0;
  const auto annuler = [&formes](TFormAsChargePeriodiqueSaisie& f) {
    ++formes;
    QTest::mouseClick(f.BtnAnnuler, Qt::LeftButton);
  };
  // A handler serves a single opening, so annuler is registered again before the second double
  // click. The counter then proves that both columns led to the entry window.
  test::QuandModalDe<TFormAsChargePeriodiqueSaisie>(annuler);
  cadre.DoubleClicGrille(4);
  cadre.Grille->setCurrentCell(1, 4);
  EXPECT_EQ(cadre.BoutonGED->DaaId(), -1);
  cadre.PreparerMenuGrille();
  EXPECT_FALSE(cadre.MenuItemOuvrirDocument->isEnabled());
  test::QuandModalDe<TFormAsChargePeriodiqueSaisie>(annuler);
  // The same column 5 that opened document 21 on the first row falls back to the entry window
  // here, because the free line has no document. The list of opened documents accordingly stays at
  // three.
  cadre.DoubleClicGrille(5);
  EXPECT_EQ(formes, 2);
  EXPECT_EQ(ouverts.size(), 3u);
  std::vector<std::string> menu;
  for (QAction* a : cadre.PopupMenuGrille->actions()) menu.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(menu, (std::vector<std::string>{"Ajouter", "Modifier", "Supprimer", "Sélectionner", "-", "&Ouvrir le document"}));
  // Switching the kind is enough to hide the document button and menu item; no reload is needed
  // for that. A frame can therefore be reconfigured after it has been shown.
  cadre.Configurer("61300000", tcpChargeAPayer);
  EXPECT_FALSE(cadre.BoutonGED->isVisible());
  EXPECT_FALSE(cadre.MenuItemOuvrirDocument->isVisible());
}

// "&Ajouter..." in a frame sorted by label: the new row takes its place in the order and becomes current.
// The prepaid frame in date order draws a green line under the last row dated by the revision date (above it in
// descending order), none in another order; the sorted title is bold. In detailed layout the items' regularisation
// account shows on its light green, 100 pixels wide.
TEST_P(FenetresChargesPeriodiques, SeparateurEtTitreDuTri) {
  // The two lines lie on either side of the revision date, 2 October 2024 and 2 February 2025, so
  // the separator has exactly one place to go in each date order.
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"Achats\", 1)");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"HA\", 2024, 10, \"FAC\")");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (2, \"HA\", 2025, 2, \"FAC\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(11, 1, \"61300000\", 2, \"Octobre\", 100, 0)");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(12, 2, \"61300000\", 2, \"Février\", 100, 0)");
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)");
  TFrameAsFrameChargePeriodique cadre;
  cadre.Configurer("61300000", tcpChargeConstateAvance);
  cadre.ChargerFiche();
  cadre.resize(1400, 400);
  cadre.show();
  // The separator is checked on painted pixels, so the frame must really have been shown at its
  // known size before the grid is captured.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&cadre));
  ASSERT_EQ(cadre.Grille->rowCount(), 2);
  const auto libelles = [&cadre] {
    return std::vector<std::string>{cadre.Grille->item(0, 4)->text().toStdString(), cadre.Grille->item(1, 4)->text().toStdString()};
  };
  // The rows' top and bottom edges painted green: bottom of row 0, top of row 0, bottom of row 1, top of row 1.
  const auto traits = [&cadre] {
    const QImage image = cadre.Grille->viewport()->grab().toImage();
    std::vector<bool> v;
    for (int l = 0; l < 2; ++l) {
      const QRect r = cadre.Grille->visualRect(cadre.Grille->model()->index(l, 4));
      v.push_back(image.pixelColor(r.center().x(), r.bottom()) == QColor(0, 128, 0));
      v.push_back(image.pixelColor(r.center().x(), r.top() + 1) == QColor(0, 128, 0));
    }
    return v;
  };
  // Clicks five pixels inside the left edge of the header section, at its current position in the
  // viewport, so the click stays on the right column when widths change.
  const auto cliquer = [&cadre](int Colonne) {
    QTest::mouseClick(cadre.Grille->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(cadre.Grille->horizontalHeader()->sectionViewportPosition(Colonne) + 5, 5));
  };
  EXPECT_EQ(cadre.Cadre()->Tri(), "DateKeyC");
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Octobre", "Février"}));
  EXPECT_EQ(traits(), (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(cadre.Grille->horizontalHeaderItem(2)->font().bold());
  EXPECT_FALSE(cadre.Grille->horizontalHeaderItem(4)->font().bold());
  cliquer(2);
  EXPECT_EQ(cadre.Cadre()->Tri(), "DateKeyD");
  EXPECT_EQ(libelles(), (std::vector<std::string>{"Février", "Octobre"}));
  // In descending order October is the second row, and the line moves to that row's top edge. It
  // still separates the same two rows, but it belongs to the last one dated within the exercise.
  EXPECT_EQ(traits(), (std::vector<bool>{false, false, false, true}));
  cliquer(4);
  EXPECT_EQ(traits(), (std::vector<bool>{false, false, false, false}));
  EXPECT_TRUE(cadre.Grille->horizontalHeaderItem(4)->font().bold());
  EXPECT_FALSE(cadre.Grille->horizontalHeaderItem(2)->font().bold());

  // The column is visible because the fixture's firm parameters ask for the detailed layout. In
  // centralised layout the regularisation account belongs to the whole account and is shown once,
  // above the grid's rows.
  ASSERT_FALSE(cadre.Grille->isColumnHidden(14));
  EXPECT_EQ(cadre.Grille->columnWidth(14), 100);
  EXPECT_EQ(cadre.Grille->item(0, 14)->background().color(), QColor(192, 220, 192));

  // The label column fills the grid less the other columns and 45 pixels; 200 at least in a narrow frame.
  const auto autres = [&cadre] {
    int l = 0;
    for (int c = 0; c < cadre.Grille->columnCount(); ++c)
      if (c != 4 && !cadre.Grille->isColumnHidden(c)) l += cadre.Grille->columnWidth(c);
    return l;
  };
  EXPECT_EQ(cadre.Grille->columnWidth(4), cadre.Grille->width() - autres() - 45);
  cadre.resize(600, 400);
  QApplication::processEvents();
  // At 600 pixels the remaining space would be too small, so the floor of 200 applies and the
  // columns together may be wider than the grid.
  EXPECT_EQ(cadre.Grille->columnWidth(4), 200);
}

// The periodic window is wider in centralised layout, where the frames show the account's regularisation account.
TEST_P(FenetresChargesPeriodiques, LargeurSelonLaPresentation) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)");
  // The layout is changed in the firm's row, and it takes effect since the dossier has none here.
  // A new window is built in each round, so that it reads the layout afresh.
  for (const auto& [type, largeur] : std::vector<std::pair<int, int>>{{1, 1024}, {0, 1113}}) {
    Rev(Format("UPDATE CHARGE_PARAM_COMPTE SET CPC_TYPE_GEN_ECR = %d", type), "DB_C_REVISION");
    int vue = 0;
    bool regul = false;
    test::QuandModalDe<TFormAsChargePeriodique>([&](TFormAsChargePeriodique& f) {
      vue = f.minimumWidth();
      regul = f.FrameAvance->EditCompteRegul->isVisible();
      QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
    });
    TFormAsChargePeriodique f;
    f.AfficherFeuille({"61300000"}, 0);
    EXPECT_EQ(vue, largeur);
    // The width and the visible regularisation account go together: 1113 pixels with the account
    // shown for layout 0, and 1024 without it for layout 1.
    EXPECT_EQ(regul, type == 0);
  }
}

TEST_P(FenetresChargesPeriodiques, AjoutDansUnCadreTrie) {
  ASSERT_TRUE(Ouvert());
  const KELValSQL& l = KELValSQLJet::Instance();
  for (const char* v : {"1, \"CCA - Assurance\"", "2, \"CCA - Loyer\""})
    Rev(std::string("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPER_LIB, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_MT_SAISIE, "
                    "CPER_DATE_DEB, CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (") +
        v + ", \"61300000\", 0, -1, 730, " + l.LaDate(D(1, 7, 2024)) + ", " + l.LaDate(D(30, 6, 2025)) + ", \"48600000\", TRUE)");
  TFrameAsFrameChargePeriodique cadre;
  cadre.Configurer("61300000", tcpChargeConstateAvance);
  cadre.ChargerFiche();
  cadre.show();
  // Sorts by label, the column clicked being 4. The new item must then land by its text and not at
  // the end: "CCA - Eau" comes between "CCA - Assurance" and "CCA - Loyer".
  QTest::mouseClick(cadre.Grille->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(cadre.Grille->horizontalHeader()->sectionViewportPosition(4) + 5, 5));
  cadre.Grille->setCurrentCell(1, 4);
  test::QuandModalDe<TFormAsChargePeriodiqueSaisie>([](TFormAsChargePeriodiqueSaisie& f) {
    Taper(f.EditLibelle, "CCA - Eau");
    Taper(f.EditMontant, "365");
    Taper(f.EditDateDeb, "01102024");
    Taper(f.EditDateFin, "30092025");
    QTest::keyClick(f.EditDateFin, Qt::Key_Return);
    QTest::mouseClick(f.BtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(cadre.BtnAjouter, Qt::LeftButton);
  ASSERT_EQ(cadre.Grille->rowCount(), 3);
  std::vector<std::string> libelles;
  for (int r = 0; r < 3; ++r) libelles.push_back(cadre.Grille->item(r, 4)->text().toStdString());
  EXPECT_EQ(libelles, (std::vector<std::string>{"CCA - Assurance", "CCA - Eau", "CCA - Loyer"}));
  // Row 1 was current before the addition too, but it was then "CCA - Loyer", which has since
  // moved to row 2. The index 1 therefore shows that the cursor went to the new row.
  EXPECT_EQ(cadre.Grille->currentRow(), 1);
}

// Moves through three accounts with the window's navigator: one with a prepaid item, one with an
// accrued item, and one whose number begins with 6 but which is treated as a product. Panels,
// titles and buttons have to be rebuilt at each step.
TEST_P(FenetresChargesPeriodiques, FenetreDUnCompteAuNavigateur) {
  ASSERT_TRUE(Ouvert());
  const KELValSQL& l = KELValSQLJet::Instance();
  for (const char* c : {"61800000", "64910000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"") + c +
                                           "\", \"Compte " + c + "\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  for (const char* c : {"61300000", "61800000", "64910000"})
    Rev(std::string("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"") + c + "\", TRUE)");
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
      "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (1, \"61300000\", 0, -1, \"CCA - Loyer\", 730, " +
      l.LaDate(D(1, 7, 2024)) + ", " + l.LaDate(D(30, 6, 2025)) + ", \"48600000\", TRUE)");
  // An accrued item, kind 1, so moving to 61800000 must open the accrued panel by itself. Its
  // period, December 2024 to February 2025, begins before the revision date, as that kind
  // requires.
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
      "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (2, \"61800000\", 1, -1, \"CAP - Gaz\", 300, " +
      l.LaDate(D(1, 12, 2024)) + ", " + l.LaDate(D(28, 2, 2025)) + ", \"40810000\", TRUE)");
  bool vue = false;
  test::QuandModalDe<TFormAsChargePeriodique>([&](TFormAsChargePeriodique& f) {
    vue = true;
    EXPECT_EQ(f.windowTitle().toStdString(), "Charges périodiques au 31/12/2024");
    EXPECT_EQ(f.LabelCompte->text().toStdString(), "61300000");
    EXPECT_EQ(f.PanelAvance->title().toStdString(), "Charges constatées d'avance");
    EXPECT_EQ(f.PanelAPayer->title().toStdString(), "Charges à payer");
    // No accrued item: that panel hidden, its button offered.
    EXPECT_FALSE(f.PanelAPayer->isVisible());
    EXPECT_TRUE(f.BtnAPayer->isEnabled());
    ASSERT_EQ(f.FrameAvance->Grille->rowCount(), 1);
    f.FrameAvance->Grille->setCurrentCell(0, 4);
    QTest::keyClick(f.FrameAvance->Grille, Qt::Key_Space);
    // The next account: the one left is saved first.
    QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
    // The query runs while the window is still open, which proves that the move itself wrote the
    // change and did not leave it for the close.
    EXPECT_EQ(LignesRequete("SELECT CPER_CODE FROM CHARGE_PERIODIQUE WHERE CPER_COCHER = FALSE", "DB_D_REVISION"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(f.LabelCompte->text().toStdString(), "61800000");
    EXPECT_TRUE(f.PanelAPayer->isVisible());
    EXPECT_FALSE(f.BtnAPayer->isEnabled());
    EXPECT_EQ(f.FrameAPayer->Grille->item(0, 4)->text().toStdString(), "CAP - Gaz");
    // The accrued panel's close control hides it and offers its button again; the button shows it back.
    QTest::mouseClick(f.BtnFermerAPayer, Qt::LeftButton);
    EXPECT_FALSE(f.PanelAPayer->isVisible());
    EXPECT_TRUE(f.BtnAPayer->isEnabled());
    QTest::mouseClick(f.BtnAPayer, Qt::LeftButton);
    EXPECT_TRUE(f.PanelAPayer->isVisible());
    // The entry commands sit in the "E&criture" button's menu.
    EXPECT_EQ(f.BtnEcriture->text().toStdString(), "E&criture");
    ASSERT_NE(f.BtnEcriture->menu(), nullptr);
    std::vector<std::string> commandes;
    for (QAction* a : f.BtnEcriture->menu()->actions()) commandes.push_back(a->text().toStdString());
    EXPECT_EQ(commandes, (std::vector<std::string>{"Créer les écritures...", "Rapprochement..."}));
    // 6491 is a product account, reached from the charges' list.
    QTest::mouseClick(f.BtnDernier, Qt::LeftButton);
    EXPECT_EQ(f.windowTitle().toStdString(), "Produits périodiques au 31/12/2024");
    EXPECT_EQ(f.PanelAvance->title().toStdString(), "Produits constatés d'avance");
    // The frame's kind, not just the titles, has switched to the product side. Items added on this
    // account would otherwise be stored as charges.
    EXPECT_EQ(f.FrameAvance->Cadre()->TypeCharge(), tcpProduitConstateAvance);
    EXPECT_FALSE(f.BtnSuivant->isEnabled());
    // Changes pending: closing asks (answered without "Oui": nothing generated).
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsChargePeriodique f;
  f.AfficherFeuille({"61300000", "61800000", "64910000"}, 0);
  EXPECT_TRUE(vue);
  // A single message for the whole visit: moving between accounts saves without asking, and only
  // the close raises the question about the entry. The fixture's default answer is not "Oui", so
  // no entry is created.
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_PERIODIQUE", "DB_D_REVISION"), std::vector<std::string>{"2"});
}

// "&Modifier..." from the list, a change left pending (the question answered "Non"), then the list's "&Fermer":
// the list asks about the entry, since the periodic window's frame still holds the change.
TEST_P(FenetresChargesPeriodiques, ListeFermeeApresUneModificationEnAttente) {
  ASSERT_TRUE(Ouvert());
  const KELValSQL& l = KELValSQLJet::Instance();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE COMPTE SET CPT_ACT = \"O\"");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"61300000\", \"N\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)");
  Rev("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
      "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (1, \"61300000\", 0, -1, \"CCA - Loyer\", 730, " +
      l.LaDate(D(1, 7, 2024)) + ", " + l.LaDate(D(30, 6, 2025)) + ", \"48600000\", TRUE)");
  std::vector<std::string> vus;
  test::QuandModalDe<TFormAsListeCharge>([&](TFormAsListeCharge& liste) {
    // The periodic window opens from within the list, so its handler is registered inside the
    // list's handler, just before the click on BtnModifier. Both windows are closed by these
    // handlers, the inner one first.
    test::QuandModalDe<TFormAsChargePeriodique>([&](TFormAsChargePeriodique& f) {
      ASSERT_EQ(f.FrameAvance->Grille->rowCount(), 1);
      f.FrameAvance->Grille->setCurrentCell(0, 4);
      QTest::keyClick(f.FrameAvance->Grille, Qt::Key_Space);
      Reponses->Reponses.push_back(mrNo);
      QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(liste.BtnModifier, Qt::LeftButton);
    // The messages are copied between the two closes, which makes it possible to tell the periodic
    // window's question from the list's identical one.
    vus = Reponses->Messages;
    Reponses->Reponses.push_back(mrNo);
    QTest::mouseClick(liste.BtnFermer, Qt::LeftButton);
  });
  TFormAsListeCharge liste;
  liste.AfficherFeuille(tpCharge);
  const std::string question = "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?";
  EXPECT_EQ(vus, std::vector<std::string>{question});
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{question, question}));
  // Answering "Non" refuses only the accounting entry. The deselection itself is stored, so the
  // item is unticked in the database while the entry has not been brought up to date.
  EXPECT_EQ(LignesRequete("SELECT CPER_COCHER FROM CHARGE_PERIODIQUE", "DB_D_REVISION"), std::vector<std::string>{"False"});
}

// Centralised layout: the account's entry label through "Libellé écr."; "Récup. lib. écr." asks, then gives the
// linked items their line's label (an item whose line is gone keeps its own); an entry shown from a linked row
// only. In detailed layout the label button goes.
TEST_P(FenetresChargesPeriodiques, LibellesDesEcrituresEtVisualisation) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"Achats\", 1)");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (4, \"HA\", 2024, 10, \"FAC\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(10, 4, \"61300000\", 1, \"Facture assurance\", 1200, 0)");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (5, \"HA\", 2025, 1, \"FAC\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
         "(12, 5, \"61300000\", 15, \"Facture janvier\", 90, 0)");
  const KELValSQL& l = KELValSQLJet::Instance();
  // Layout 0 for the dossier, with "486" as the prepaid account. Both are needed: the layout shows
  // the label and account controls, and the account sets the range offered by the chooser at the
  // end.
  Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR, CPC_CCA) VALUES (1, 0, \"486\")");
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", TRUE)");
  for (const char* v : {"1, 10, \"Assurance\"", "2, 99, \"Ancien\"", "3, -1, \"CCA - Loyer\""})
    Rev(std::string("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, LE_CODE, CPER_LIB, CPT_CODE, CPER_TYPE_CHARGE, CPER_MT_SAISIE, "
                    "CPER_DATE_DEB, CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (") +
        v + ", \"61300000\", 0, 730, " + l.LaDate(D(1, 7, 2024)) + ", " + l.LaDate(D(30, 6, 2025)) + ", \"48600000\", TRUE)");
  std::vector<int32_t> vues;
  // Showing an entry goes through a replaceable callback; here it only records the entry's code.
  // TRetrait below removes it when the test ends, before the vector it writes to is destroyed.
  DefinirVisualiserEcritureORI([&vues](int32_t EcrCode) { vues.push_back(EcrCode); });
  struct TRetrait {
    ~TRetrait() { DefinirVisualiserEcritureORI(nullptr); }
  } retrait;
  TFrameAsFrameChargePeriodique cadre;
  cadre.Configurer("61300000", tcpChargeConstateAvance);
  cadre.ChargerFiche();
  cadre.show();
  EXPECT_TRUE(cadre.BtnLibelleEcriture->isVisible());
  EXPECT_TRUE(cadre.BtnRecupLibelles->isVisible());
  // Finds a row by its label, so the checks do not depend on the sort order. It returns -1 when
  // the label is absent, which the later checks use to prove that a label survived or was
  // replaced.
  const auto ligne = [&cadre](const std::string& Libelle) {
    for (int r = 0; r < cadre.Grille->rowCount(); ++r)
      if (cadre.Grille->item(r, 4)->text().toStdString() == Libelle) return r;
    return -1;
  };
  ASSERT_EQ(cadre.Grille->rowCount(), 4);
  // Colours: a row without line green, a line after the exercise's end yellow, the others plain.
  const auto fond = [&cadre, &ligne](const std::string& Libelle) {
    const QBrush b = cadre.Grille->item(ligne(Libelle), 4)->background();
    return b.style() == Qt::NoBrush ? QColor() : b.color();
  };
  EXPECT_EQ(fond("CCA - Loyer"), CouleurQt(TGestionCouleur::StringToColorVR("VERT_VR")));
  EXPECT_EQ(fond("Facture janvier"), CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));
  EXPECT_EQ(fond("Assurance"), QColor());
  // Guards the colour checks above: if both names resolved to the same colour, those checks could
  // not tell a row without a line from a line after the exercise.
  EXPECT_NE(CouleurQt(TGestionCouleur::StringToColorVR("VERT_VR")), CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));

  // Nothing chosen: nothing done. Chosen: asked, "Non" changes nothing, "Oui" takes the line's label.
  cadre.Grille->clearSelection();
  QTest::mouseClick(cadre.BtnRecupLibelles, Qt::LeftButton);
  EXPECT_TRUE(Reponses->Messages.empty());
  // One row is selected, yet the question announces two labels: the command covers the frame's
  // linked items, here 1 and 2, and the selection only has to be non-empty. Item 2 is counted
  // although its line is missing and its label stays "Ancien".
  cadre.Grille->selectRow(0);
  Reponses->Reponses = {mrNo, mrYes};
  QTest::mouseClick(cadre.BtnRecupLibelles, Qt::LeftButton);
  EXPECT_NE(ligne("Assurance"), -1);
  QTest::mouseClick(cadre.BtnRecupLibelles, Qt::LeftButton);
  const std::string question = "2 libellés vont être mis à jour, voulez-vous continuer ?";
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{question, question}));
  // The line's label "Facture assurance" is given the kind's prefix, like a label offered by the
  // entry window. The unlinked "CCA - Loyer" is untouched.
  EXPECT_NE(ligne("CCA - Facture assurance"), -1);
  EXPECT_NE(ligne("Ancien"), -1);
  EXPECT_NE(ligne("CCA - Loyer"), -1);
  EXPECT_TRUE(cadre.ModificationFiche());

  // The entry of a linked row; none for an unlinked one.
  cadre.Grille->setCurrentCell(ligne("CCA - Facture assurance"), 4);
  ASSERT_TRUE(cadre.BtnVisualiser->isEnabled());
  QTest::mouseClick(cadre.BtnVisualiser, Qt::LeftButton);
  EXPECT_EQ(vues, std::vector<int32_t>{4});
  cadre.Grille->setCurrentCell(ligne("CCA - Loyer"), 4);
  EXPECT_FALSE(cadre.BtnVisualiser->isEnabled());

  // The account's entry label, stored on OK and given as the button's hint.
  test::QuandModalDe<QInputDialog>([](QInputDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Libellé écriture");
    EXPECT_EQ(d.labelText().toStdString(), "Libellé");
    d.setTextValue(QString::fromUtf8("Régul assurance"));
    d.accept();
  });
  QTest::mouseClick(cadre.BtnLibelleEcriture, Qt::LeftButton);
  EXPECT_EQ(LibelleRegulPeriodique(tcpChargeConstateAvance, "61300000"), "Régul assurance");
  EXPECT_EQ(cadre.BtnLibelleEcriture->toolTip().toStdString(), "Régul assurance");

  // The regularisation account's chooser: from the kind's parameter account "486" to its root's end.
  for (const char* f : {"CPLC", "CPCC"}) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + f + "'");
    KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + f + "')");
  }
  ChargerSecuritesEnMemoire();
  std::vector<std::string> offerts;
  test::QuandModalDe<TFormCompte>([&offerts](TFormCompte& c) {
    for (int i = 0; i < c.NbLignes(); ++i) offerts.push_back(c.CodeLigne(i));
    c.AllerA("48600000");
    c.accept();
  });
  cadre.EditCompteRegul->clear();
  QTest::mouseClick(cadre.BtnChoixCompteRegul, Qt::LeftButton);
  // Of the dossier's accounts only 48600000 begins with 486, so it is the only one offered;
  // 61300000 and 70600000 fall outside the range.
  EXPECT_EQ(offerts, std::vector<std::string>{"48600000"});
  EXPECT_EQ(cadre.EditCompteRegul->text().toStdString(), "48600000");

  Rev("UPDATE CHARGE_PARAM_COMPTE SET CPC_TYPE_GEN_ECR = 1");
  // The layout is read again on loading, so the same frame object switches to detailed
  // presentation without being reconfigured. The update of the stored parameter alone would leave
  // the visible controls as they were.
  cadre.ChargerFiche();
  EXPECT_FALSE(cadre.BtnLibelleEcriture->isVisible());
  EXPECT_FALSE(cadre.BtnChoixCompteRegul->isVisible());
  EXPECT_FALSE(cadre.EditCompteRegul->isVisible());
}

// A save the store refuses: the navigator stays on the account with its rows, the close is refused, and nothing
// of the half-done save is kept; once the fault is gone the same rows are stored.
TEST_P(FenetresChargesPeriodiques, EnregistrementRefuseAuNavigateur) {
  ASSERT_TRUE(Ouvert());
  if (GetParam() != TMagasin::SQLite) GTEST_SKIP() << "the refusing trigger is written for SQLite";
  const KELValSQL& l = KELValSQLJet::Instance();
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"61800000\", \"Gaz\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  for (const char* c : {"61300000", "61800000"})
    Rev(std::string("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"") + c + "\", TRUE)");
  for (const char* v : {"1, \"CCA - Loyer\"", "2, \"CCA - Eau\""})
    Rev(std::string("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPER_LIB, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_MT_SAISIE, "
                    "CPER_DATE_DEB, CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (") +
        v + ", \"61300000\", 0, -1, 730, " + l.LaDate(D(1, 7, 2024)) + ", " + l.LaDate(D(30, 6, 2025)) + ", \"48600000\", TRUE)");
  // The trigger refuses only item 2, and only when it is being unticked. Item 1 is written first
  // and succeeds, so the test can tell a real rollback from a save that stopped before writing
  // anything.
  Rev("CREATE TRIGGER REFUS BEFORE UPDATE ON CHARGE_PERIODIQUE WHEN NEW.CPER_CODE = 2 AND NEW.CPER_COCHER = 0 "
      "BEGIN SELECT RAISE(ABORT, 'refus'); END");
  const std::string requete = "SELECT CPER_CODE, CPER_COCHER FROM CHARGE_PERIODIQUE ORDER BY CPER_CODE";
  const std::vector<std::string> stockes = LignesRequete(requete, "DB_D_REVISION");
  bool vue = false;
  test::QuandModalDe<TFormAsChargePeriodique>([&](TFormAsChargePeriodique& f) {
    vue = true;
    ASSERT_EQ(f.FrameAvance->Grille->rowCount(), 2);
    // Both items deselected: the second one's write is refused.
    for (int r : {0, 1}) {
      f.FrameAvance->Grille->setCurrentCell(r, 4);
      QTest::keyClick(f.FrameAvance->Grille, Qt::Key_Space);
    }
    QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
    EXPECT_EQ(f.LabelCompte->text().toStdString(), "61300000");
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_NE(Reponses->Messages.back().find("refus"), std::string::npos) << Reponses->Messages.back();
    // Item 1 is back to its stored value as well: the account's rows are saved together or not at
    // all. The window still reports pending changes, so the user's work is not lost with the
    // failed save.
    EXPECT_EQ(LignesRequete(requete, "DB_D_REVISION"), stockes);
    EXPECT_TRUE(f.ModificationFiche());
    // Closing saves too: refused, the window stays.
    Reponses->Messages.clear();
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Reponses->Messages.size(), 2u);
    EXPECT_EQ(LignesRequete(requete, "DB_D_REVISION"), stockes);
    Rev("DROP TRIGGER REFUS");
    // The same click as before, with no row touched in between. Both items end up unticked, which
    // shows that the frame kept its pending changes through two refused saves.
    QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
    EXPECT_EQ(f.LabelCompte->text().toStdString(), "61800000");
    EXPECT_EQ(LignesRequete(requete, "DB_D_REVISION"), (std::vector<std::string>{"1|False", "2|False"}));
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsChargePeriodique f;
  f.AfficherFeuille({"61300000", "61800000"}, 0);
  EXPECT_TRUE(vue);
}

TEST_P(FenetresChargesPeriodiques, ListeDesProduitsViderEtFermer) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("UPDATE COMPTE SET CPT_ACT = \"O\"");
  for (const char* c : {"61300000", "70600000"}) compta(std::string("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"") + c + "\", \"N\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  // One listed account on each side. The products' window shows only 70600000, but emptying the
  // list removes both rows.
  for (const char* c : {"61300000", "70600000"}) Rev(std::string("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"") + c + "\", TRUE)");
  // The entry's reference ties it to the assistant and the account: one prefix for products,
  // another for charges, followed by the account number. The deletion below picks its entries by
  // side, so these references must keep that form.
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"OD\", 2024, 12, \"ORI_RPRP_70600000\")");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (2, \"OD\", 2024, 12, \"ORI_RCHP_61300000\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (1, 1, \"70600000\", 31, 0, 10)");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (2, 2, \"61300000\", 31, 10, 0)");
  bool vue = false;
  test::QuandModalDe<TFormAsListeCharge>([&](TFormAsListeCharge& f) {
    vue = true;
    EXPECT_EQ(f.windowTitle().toStdString(), "Liste des produits périodiques au 31/12/2024");
    ASSERT_EQ(f.Grille->rowCount(), 1);
    EXPECT_EQ(f.Grille->item(0, 0)->text().toStdString(), "70600000");
    // The "E" shows that the account has a generated entry, recognised here through entry 1.
    EXPECT_EQ(f.Grille->item(0, 3)->text().toStdString(), "E");
    // Products: their two prints, never the control of external charges.
    EXPECT_EQ(f.ActionAvance->text().toStdString(), "Produits périodiques constatés par avance");
    EXPECT_FALSE(f.ActionControle->isVisible());
    // The answers are used in the order of the three questions compared below: emptying the list,
    // deleting the entry now that no item is left, and the final confirmation. A missing answer
    // would fall back to mrOk.
    Reponses->Reponses = {mrYes, mrYes, mrYes};
    QTest::mouseClick(f.BtnToutSupprimer, Qt::LeftButton);
    EXPECT_EQ(f.Grille->rowCount(), 0);
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsListeCharge liste;
  liste.AfficherFeuille(tpProduit);
  EXPECT_TRUE(vue);
  // The whole list went, both sides; only the products' entry is deleted.
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CHARGE_LISTE", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{
                                    "Etes-vous sûr de vouloir supprimer la liste de comptes ?",
                                    "Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?",
                                    "Confirmez-vous la suppression de toutes les écritures comptables de cet assistant ?"}));
  EXPECT_EQ(LignesRequete("SELECT ECR_REF FROM ECRITURE ORDER BY ECR_CODE", "DB_D_COMPTA"),
            std::vector<std::string>{"ORI_RCHP_61300000"});

  // The charges' empty list first offers the accounts to add; it shows the control of external charges.
  bool choix = false, charges = false;
  // With CHARGE_LISTE now empty, opening the charges' list brings up the account choice first. The
  // list's own handler is registered inside this one, because the list appears only after the
  // choice is closed.
  test::QuandModalDe<TFormListeChargeSelectCpt>([&](TFormListeChargeSelectCpt& s) {
    choix = true;
    EXPECT_EQ(s.Grille->rowCount(), 1);
    // The search follows the sort column: the codes first, the labels once their head is clicked.
    EXPECT_EQ(s.LabelRecherche->text().toStdString(), "Numéro de compte");
    QTest::keyClicks(s.EditRecherche, "613");
    EXPECT_EQ(s.Grille->currentRow(), 0);
    s.Grille->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(s.LabelRecherche->text().toStdString(), "Libellé de compte");
    QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
    EXPECT_TRUE(s.EditRecherche->text().isEmpty());
    test::QuandModalDe<TFormAsListeCharge>([&](TFormAsListeCharge& f) {
      charges = true;
      EXPECT_TRUE(f.ActionControle->isVisible());
      EXPECT_EQ(f.ActionAPayer->text().toStdString(), "Charges périodiques à payer");
      // A "Non" is queued for the question the close may raise about the charges' entry, which
      // still exists while the list is empty.
      Reponses->Reponses = {mrNo};
      QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
    });
  });
  TFormAsListeCharge listeCharges;
  listeCharges.AfficherFeuille(tpCharge);
  EXPECT_TRUE(choix);
  EXPECT_TRUE(charges);
}

// The account's generated entry from the periodic window and from the list: shown by "&Visu. Ecr.", deleted by
// "S&uppr. Ecr." after its question (No keeps it) with the account's annexes, another account's entry and annexes
// kept; the list's context menu follows its buttons.
TEST_P(FenetresChargesPeriodiques, EcritureDuCompteVueEtSupprimee) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"62200000\", \"Compte\", FALSE)");
  compta("UPDATE COMPTE SET CPT_ACT = \"O\"");
  // Two accounts with the same setup, so that each deletion can be shown to leave the other one's
  // data alone. Entries 7 and 8 and the two annexes follow the same pairing.
  for (const char* c : {"61300000", "62200000"}) {
    compta(std::string("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"") + c + "\", \"N\")");
    Rev(std::string("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"") + c + "\", TRUE)");
  }
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (7, \"OD\", 2024, 12, \"ORI_RCHP_61300000\")");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (8, \"OD\", 2024, 12, \"ORI_RCHP_62200000\")");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (1, 7, \"48600000\", 31, 10, 0)");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES (2, 8, \"48600000\", 31, 10, 0)");
  // The annexes carry no account column here: they are tied to the account by the entry's
  // reference and to this assistant by its code. Both have to match for a deletion to take the
  // right rows.
  for (const char* v : {"1, 'ORI_RCHP_61300000'", "2, 'ORI_RCHP_62200000'"})
    Rev(Format("INSERT INTO CENTRAL_ANNEXE_ORI (CAO_CODE, ECR_REF, CODE_ORI, CAO_NP1) VALUES (%s, %d, FALSE)", v,
               static_cast<int>(coChargePeriodique)));
  std::vector<int32_t> vues;
  DefinirVisualiserEcritureORI([&vues](int32_t EcrCode) { vues.push_back(EcrCode); });
  struct TRetrait {
    ~TRetrait() { DefinirVisualiserEcritureORI(nullptr); }
  } retrait;
  bool vue = false;
  test::QuandModalDe<TFormAsChargePeriodique>([&](TFormAsChargePeriodique& f) {
    vue = true;
    EXPECT_EQ(f.BtnVisuEcr->toolTip().toStdString(), "Visualiser l'écriture de régularisation de ce compte");
    ASSERT_TRUE(f.BtnVisuEcr->isEnabled());
    QTest::mouseClick(f.BtnVisuEcr, Qt::LeftButton);
    EXPECT_EQ(vues, std::vector<int32_t>{7});
    // The first click meets "Non" and must change nothing, so the button stays enabled. The second
    // meets "Oui", after which there is no entry left to show or delete and both buttons go grey.
    Reponses->Reponses = {mrNo, mrYes};
    QTest::mouseClick(f.BtnSupprEcr, Qt::LeftButton);
    EXPECT_TRUE(f.BtnSupprEcr->isEnabled());
    QTest::mouseClick(f.BtnSupprEcr, Qt::LeftButton);
    EXPECT_FALSE(f.BtnSupprEcr->isEnabled());
    EXPECT_FALSE(f.BtnVisuEcr->isEnabled());
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsChargePeriodique fenetre;
  fenetre.AfficherFeuille({"61300000", "62200000"}, 0);
  EXPECT_TRUE(vue);
  // The size is checked with ASSERT because the next line indexes the list. At least two messages
  // are expected, one per delete click; closing the window may add others.
  ASSERT_GE(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages[0], "Etes-vous sûr de vouloir supprimer l'écriture comptable de l'assistant de ce compte (61300000) ?");
  EXPECT_EQ(LignesRequete("SELECT ECR_REF FROM ECRITURE ORDER BY ECR_CODE", "DB_D_COMPTA"), std::vector<std::string>{"ORI_RCHP_62200000"});
  EXPECT_EQ(LignesRequete("SELECT ECR_REF FROM CENTRAL_ANNEXE_ORI", "DB_D_REVISION"), std::vector<std::string>{"ORI_RCHP_62200000"});
  // The list: the first account has no entry left, the second has. In centralised layout it shows the side's
  // regularisation accounts: the account's own, else the dossier's, padded to the accounts' length.
  Rev("INSERT INTO CHARGE_PARAM_COMPTE (CPC_CODE, CPC_TYPE_GEN_ECR, CPC_CCA, CPC_CAP) VALUES (1, 0, \"486\", \"4081\")");
  // Only 62200000 gets its own accrued account. 61300000 has none and therefore shows the
  // dossier's "4081" filled out to 40810000, next to 40820000 on the second row.
  Rev("UPDATE CHARGE_LISTE SET CPT_REGUL_CAP = \"40820000\" WHERE CPT_CODE = \"62200000\"");
  bool liste = false;
  test::QuandModalDe<TFormAsListeCharge>([&](TFormAsListeCharge& f) {
    liste = true;
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_FALSE(f.Grille->isColumnHidden(5));
    EXPECT_EQ(f.Grille->horizontalHeaderItem(6)->text().toStdString(), "A payer");
    for (int r = 0; r < 2; ++r)
      EXPECT_EQ(f.Grille->item(r, 5)->text().toStdString() + " " + f.Grille->item(r, 6)->text().toStdString(),
                r == 0 ? "48600000 40810000" : "48600000 40820000");
    f.Grille->setCurrentCell(0, 0);
    EXPECT_FALSE(f.BtnVisuEcr->isEnabled());
    // Showing follows the current row, whose entry has just been deleted, while deleting stays
    // possible from the list as long as an entry remains, here number 8 of the other account. The
    // context menu is prepared from the same state.
    EXPECT_TRUE(f.BtnSupprEcr->isEnabled());
    f.PreparerMenuGrille();
    EXPECT_FALSE(f.MenuItemVisuEcr->isEnabled());
    EXPECT_TRUE(f.MenuItemSupprEcr->isEnabled());
    f.Grille->setCurrentCell(1, 0);
    ASSERT_TRUE(f.BtnVisuEcr->isEnabled());
    f.PreparerMenuGrille();
    f.MenuItemVisuEcr->trigger();
    EXPECT_EQ(vues, (std::vector<int32_t>{7, 8}));
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsListeCharge l;
  l.AfficherFeuille(tpCharge);
  EXPECT_TRUE(liste);
}

// The list's print with documents: the prepaid charges' print by its class, then the files of the documents of
// the items' lines, each file name once: a slip journal's line gives its own document, a piece journal's its
// entry's; a line after the exercise, a document the store no longer holds, a file that is no stored document
// and the accrued items' lines bring none.
TEST_P(FenetresChargesPeriodiques, ListeImprimeeAvecJustificatifs) {
  ASSERT_TRUE(Ouvert());
  ElementsAvecDocuments();
  test::TMagasinJustificatifsTest magasin;
  magasin.Ged->Documents = {{"41", "/ged/facture41.pdf"}, {"50", "/ged/piece50.pdf"}, {"43", "/ged/autre/facture41.pdf"}};
  const auto [etats, noms] = ApercuJustificatifs();
  EXPECT_EQ(etats, (std::vector<std::string>{"*TIQRAsChargePeriodiqueConstAvance;DB_D_REVISION;CHARGE_PERIODIQUE", "/ged/facture41.pdf",
                                             "/ged/piece50.pdf"}));
  EXPECT_EQ(noms, (std::vector<std::string>{"Charges périodiques constatées par avance", "facture41.pdf", "piece50.pdf"}));
  // A stored link without its number stops the attachment with its message.
  EXPECT_THROW(NumerosLiensGED({"GED;12", "GED;"}), EGestion);
}

// In the company-access mode the documents come from the web platform, downloaded into the user's temporary
// folder under the last part of the name it gives: a name that names no file warns and the others follow; a
// second document of a name already attached neither comes again nor replaces the first one's file.
TEST_P(FenetresChargesPeriodiques, JustificatifsDeLaPlateformeWebEnAccesEntreprise) {
  ASSERT_TRUE(Ouvert());
  ElementsAvecDocuments();
  test::TPlateformeWebTest plateforme;
  // The fake platform answers by document number with a small body and a file name in the
  // Content-Disposition header. The names are chosen to test the reduction to the last part: a
  // path leading upwards, "..", and another folder with the same final name.
  plateforme.Repondre = [](const test::TRequetePlateforme& Q, httplib::Response& R) {
    const auto fichier = [&R](const std::string& Nom, const std::string& Octets) {
      R.set_content(Octets, "application/octet-stream");
      R.set_header("Content-Disposition", "attachment; filename=\"" + Nom + "\"");
    };
    if (Q.Chemin.ends_with("/ged/documents/41/fichier"))
      fichier("../plateforme/facture41.pdf", "F41");
    else if (Q.Chemin.ends_with("/ged/documents/50/fichier"))
      fichier("..", "P50");
    else if (Q.Chemin.ends_with("/ged/documents/43/fichier"))
      fichier("autre/facture41.pdf", "F43");
    else
      R.status = 404;
  };
  KELParametre::Ajouter("/URLIPRAXOVA=", plateforme.Adresse());
  DataModuleBDDCommun().SetModeAccesClient(true);
  // Restores the access mode and removes the address parameter even when an assertion ends the
  // test early. Both are process-wide, so later tests would otherwise still look for their
  // documents on the test platform.
  struct TRetour {
    ~TRetour() {
      DataModuleBDDCommun().SetModeAccesClient(false);
      KELParametre::Supprimer("/URLIPRAXOVA=");
    }
  } retour;
  const auto [etats, noms] = ApercuJustificatifs();
  ASSERT_EQ(etats.size(), 2u);
  const std::filesystem::path fichier = etats[1];
  // Only "facture41.pdf" is kept of "../plateforme/facture41.pdf", so the file stays inside the
  // user's temporary folder whatever path the platform sends.
  EXPECT_EQ(fichier, std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) / "facture41.pdf");
  EXPECT_EQ(noms, (std::vector<std::string>{"Charges périodiques constatées par avance", "facture41.pdf"}));
  std::ifstream lu(fichier, std::ios::binary);
  // The content tells which answer was kept: "F41" comes from document 41, and document 43,
  // offered under the same name, did not overwrite it with "F43".
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), "F41");
  lu.close();
  std::filesystem::remove(fichier);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Erreur lors de la récupération du fichier GED !"});
  std::vector<std::string> chemins;
  for (const test::TRequetePlateforme& q : plateforme.Requetes()) chemins.push_back(q.Chemin.substr(q.Chemin.find("/ged/")));
  EXPECT_EQ(chemins, (std::vector<std::string>{"/ged/documents/41/fichier", "/ged/documents/50/fichier", "/ged/documents/43/fichier",
                                               "/ged/documents/41/fichier"}));
}

// The registered prints read back from their PDF: a product item linked to a credit line of 100 prints 100; an
// item running beyond the next exercise shows its part on a second line; a mixed account its selection split.
TEST_P(FenetresChargesPeriodiques, EditionsDesElementsPeriodiques) {
  ASSERT_TRUE(Ouvert());
  const KELValSQL& l = KELValSQLJet::Instance();
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
  compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"VT\", 2024, 10)");
  compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV, LE_PIECE) VALUES "
         "(5, 1, \"70600000\", 1, 0, 100, \"F12\")");
  const auto element = [&](int Code, const char* Compte, int Type, int Le, int Montant, TDateTime Deb, TDateTime Fin, bool Coche) {
    Rev(Format("INSERT INTO CHARGE_PERIODIQUE (CPER_CODE, CPT_CODE, CPER_TYPE_CHARGE, LE_CODE, CPER_LIB, CPER_MT_SAISIE, CPER_DATE_DEB, "
               "CPER_DATE_FIN, CPER_CPT_REGUL, CPER_COCHER) VALUES (%d, \"%s\", %d, %d, \"Elt %d\", %d, %s, %s, \"48700000\", %s)",
               Code, Compte, Type, Le, Code, Montant, l.LaDate(Deb), l.LaDate(Fin), Coche ? "TRUE" : "FALSE"));
  };
  element(1, "70600000", tcpProduitConstateAvance, 5, 0, D(1, 10, 2024), D(30, 9, 2025), true);
  // Two full years, 730 days for 730, hence 1,00 a day. The 181 days from 01/01/2026 to 30/06/2026
  // lie beyond the next exercise and give the 181,00 printed on the second line.
  element(2, "61300000", tcpChargeConstateAvance, -1, 730, D(1, 7, 2024), D(30, 6, 2026), true);
  // Unticked and entirely within 2024, so it appears only in the total of the items not selected:
  // 365,00 entered and 0,00 carried forward.
  element(3, "61300000", tcpChargeConstateAvance, -1, 365, D(1, 1, 2024), D(31, 12, 2024), false);
  // The regularisation account's notes of the exercise print under its total; those of N+1 do not, within the
  // exercise.
  for (const char* v : {"1, '48700000', 0, 1, 'Loyers à étaler'", "2, '48700000', 10, 1, 'Note suivante'"})
    compta(std::string("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_EXE, NC_TYP, NC_NOTE) VALUES (") + v + ")");
  // The print date shown, as the firm's setting may ask; the setting is put back whatever happens.
  struct TDateEditionAffichee {
    // The whole context is copied before the constructor's body changes it, since members are
    // initialised first, and the destructor puts that copy back.
    TContexteEdition Avant = ContexteEdition();
    TDateEditionAffichee() { ContexteEdition().AfficherDateEdition = [] { return true; }; }
    ~TDateEditionAffichee() { ContexteEdition() = Avant; }
  } dateAffichee;
  // The prints are created below by class name, which works only for names already registered.
  EnregistrerEditionsChargesPeriodiques();
  // Creates a print by its class name, prepares it, exports it to PDF and returns the text found
  // there. Reading the file back checks what really reaches the page, not only the values handed
  // to the report.
  const auto texte = [](const std::string& Classe) {
    std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR(Classe);
    EXPECT_NE(e, nullptr) << Classe;
    // A lambda that returns a value cannot use ASSERT, so a print that was not created is reported
    // by EXPECT and followed by an empty text. The searches for expected text then fail instead of
    // a null pointer being used.
    if (!e) return std::string();
    e->Preparer();
    auto* per = dynamic_cast<TIQRAsChargePeriodique*>(e.get());
    // The process number in the name keeps test processes running at the same time from writing to
    // the same file.
    const std::string pdf = (std::filesystem::temp_directory_path() / ("eper" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(per->Edition()->Rapport(), pdf);
    std::string t;
    // Runs of spaces are reduced to one, because the gaps between printed columns depend on the
    // layout. The expected texts can then be written with single spaces.
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !t.empty() && t.back() == ' ')) t += c;
    std::filesystem::remove(pdf);
    e->Liberer();
    return t;
  };
  const std::string produits = texte("TIQRAsProduitPeriodiqueConstAvance");
  EXPECT_NE(produits.find("Produits périodiques constatés par avance"), std::string::npos) << produits;
  EXPECT_NE(produits.find("70600000 Elt 1 * 01/10/2024 F12 100,00 74,79"), std::string::npos) << produits;
  const std::string charges = texte("TIQRAsChargePeriodiqueConstAvance");
  EXPECT_NE(charges.find("Dont part qui court au delà du 31/12/2025 181,00"), std::string::npos) << charges;
  EXPECT_NE(charges.find("Total sélection 730,00"), std::string::npos) << charges;
  EXPECT_NE(charges.find("Total non sélection 365,00 0,00"), std::string::npos) << charges;
  // When the note is missing, find returns npos, the largest possible value, and this comparison
  // would still hold. The next check is therefore needed to prove that the note is printed at all.
  EXPECT_GT(charges.find("Loyers à étaler"), charges.find("Total non sélection")) << charges;
  EXPECT_NE(charges.find("Loyers à étaler"), std::string::npos) << charges;
  EXPECT_EQ(charges.find("Note suivante"), std::string::npos) << charges;
  // The page foot: the date, the time after "- ", the page number.
  EXPECT_NE(charges.find(DateToStr(Now()) + " - "), std::string::npos) << charges;
  EXPECT_NE(charges.find("Page - 1"), std::string::npos) << charges;
  std::unique_ptr<TIntegrationQR> vide = CreerClasseIntegrationQR("TIQRAsProduitPeriodiqueARecevoir");
  ASSERT_NE(vide, nullptr);
  vide->Preparer();
  vide->Executer();
  // The dossier has no accrued product item, so the print runs without error and produces no page
  // instead of an empty one.
  EXPECT_EQ(vide->NbPagesEdition(), 0);
  vide->Liberer();
}

// The entries' commands follow the selections of both sides: a checked product enables "Créer les écritures..." in
// the charges' list. In the selection window Space ticks the current account and moves to the next one.
TEST_P(FenetresChargesPeriodiques, SelectionDesDeuxCotesEtEspaceAuChoix) {
  ASSERT_TRUE(Ouvert());
  const auto compta = [](const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); };
  for (const char* c : {"61400000", "61500000"})
    compta(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"") + c + "\", \"Compte " + c + "\", FALSE)");
  compta("UPDATE COMPTE SET CPT_ACT = \"O\"");
  for (const char* c : {"61300000", "61400000", "61500000", "70600000"})
    compta(std::string("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"") + c + "\", \"N\")");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  // The only charge listed is unticked and the only product ticked. If the commands looked at the
  // charges' side alone they would be disabled, so this pair isolates the effect of the other
  // side.
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"61300000\", FALSE)");
  Rev("INSERT INTO CHARGE_LISTE (CPT_CODE, CLST_COCHER) VALUES (\"70600000\", TRUE)");
  bool vue = false, choix = false;
  test::QuandModalDe<TFormAsListeCharge>([&](TFormAsListeCharge& f) {
    vue = true;
    ASSERT_EQ(f.Grille->rowCount(), 1);
    EXPECT_TRUE(f.BtnCreer->isEnabled());
    EXPECT_TRUE(f.BtnRapprochement->isEnabled());
    test::QuandModalDe<TFormListeChargeSelectCpt>([&](TFormListeChargeSelectCpt& s) {
      choix = true;
      // Two accounts remain to be offered: 61400000 and 61500000. 61300000 is already in the list
      // and 70600000 belongs to the products.
      ASSERT_EQ(s.Grille->rowCount(), 2);
      s.Grille->setFocus();
      s.Grille->setCurrentCell(0, 1);
      QTest::keyClick(s.Grille, Qt::Key_Space);
      EXPECT_EQ(s.Grille->currentRow(), 1);
      EXPECT_EQ(s.Grille->item(0, 0)->checkState(), Qt::Checked);
      // Space must tick the row it was pressed on and only then move; a tick applied after the
      // move would mark this second row instead.
      EXPECT_EQ(s.Grille->item(1, 0)->checkState(), Qt::Unchecked);
      QTest::mouseClick(s.BtnValider, Qt::LeftButton);
      // Covers both behaviours of the validate button: if it leaves the choice open, the window is
      // closed here so that the click on BtnAjouter can return.
      if (s.isVisible()) QTest::mouseClick(s.BtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
    EXPECT_EQ(f.Grille->rowCount(), 2);
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  TFormAsListeCharge liste;
  liste.AfficherFeuille(tpCharge);
  EXPECT_TRUE(vue);
  EXPECT_TRUE(choix);
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE FROM CHARGE_LISTE ORDER BY CPT_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"61300000", "61400000", "70600000"}));
}

// Runs the whole suite once per file store. A test that depends on one store's SQL has to check
// GetParam() and skip the others, as the trigger test does.
KEL_INSTANCIER_MAGASINS(FenetresChargesPeriodiques);

}  // namespace
}  // namespace kel
