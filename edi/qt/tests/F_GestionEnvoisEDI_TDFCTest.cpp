// The follow-up of the filings offscreen over the log of a real firm's commons: the VAT selection, the
// collaborator's rights, the dossier breaks, a file found in the history viewed and mailed from argument
// lists, the follow-up opened from the command line, and the follow-up of one filing browsing the rows.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationTest.h"
#include "structures/U_BaseLivree.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "edi/JournalEnvoisEDI.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELParametre.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "reports/tests/CommandesTest.h"
#include "edi/qt/F_EditionsSuiviEDI.h"
#include "edi/qt/F_GestionEnvoisEDI_TDFC.h"
#include "edi/qt/F_SuiviGenerationEDI.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/TAttente.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Stands in for the running of modal windows: it notes the name of each form it is handed and
// answers cancel at once. A test can then tell which windows were asked for, and in what order,
// without one of them blocking it.
class TExecuteurSuivi : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    // Cancel is the answer that lets the dossier chooser be opened while the bounds stay as they
    // were.
    return mrCancel;
  }
  std::vector<std::string> Formes;
};

// Adds to the open dossier the three ways out of the window under test: modal forms go to
// Executeur, message boxes to Operateur, and program launches and mails to two vectors. The hooks
// replaced are static, so they outlast a single window, and the destructor has to put them back
// for the tests that follow.
class FenetreSuiviEnvois : public TDossierOuvertTest {
protected:
  FenetreSuiviEnvois() {
    KELModal::DefinirExecuteur(Executeur);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    // The real hooks are copied before the next lines overwrite them; the destructor restores from
    // these copies.
    FLancer = TFormGestionEnvoisEDI_TDFC::LancerProgramme;
    FMail = TFormGestionEnvoisEDI_TDFC::EnvoyerMail;
    // The lambda holds the fixture's address, so it must not stay installed once the fixture is
    // gone.
    TFormGestionEnvoisEDI_TDFC::LancerProgramme = [this](const std::vector<std::string>& a) { Lances.push_back(a); };
    // Subject and file are joined with a bar so that one string comparison checks both. Returning
    // true makes the window take the mail as sent.
    TFormGestionEnvoisEDI_TDFC::EnvoyerMail = [this](const std::string& Sujet, const std::string& Fichier) {
      Mails.push_back(Sujet + "|" + Fichier);
      return true;
    };
  }
  ~FenetreSuiviEnvois() override {
    TFormGestionEnvoisEDI_TDFC::LancerProgramme = FLancer;
    TFormGestionEnvoisEDI_TDFC::EnvoyerMail = FMail;
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    test::RetirerFenetresQt();
  }
  // Writes one log row for firm 1, year 2025, with sending type "R", and returns the value
  // InsererLigneJournalEDI gives, which the tests use as GET_CODE in their updates. Without
  // Fichier the row refers to no file, the case in which viewing answers with a message.
  static int32_t Ligne(const char* Dossier, const char* Type, const char* Num, const std::string& Fichier = "") {
    TLigneJournalEDI l;
    l.CAB_CODE = "1";
    l.DOS_CODE = Dossier;
    l.GET_NUM = Num;
    l.GET_MILLESIME = 2025;
    // The whole part of a date-time is its day: 45000.75 becomes 45000, so the row carries today's
    // date with no time of day.
    l.GET_DATE = std::floor(Now());
    l.GET_TYPE_EDI = Type;
    l.GET_TYPE_ENVOI = "R";
    l.GET_FICHIER = Fichier;
    return InsererLigneJournalEDI(l);
  }
  std::shared_ptr<TExecuteurSuivi> Executeur = std::make_shared<TExecuteurSuivi>();
  // Built with mrYes; a test that needs a given sequence of answers fills Reponses itself.
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
  std::vector<std::vector<std::string>> Lances;
  std::vector<std::string> Mails;

private:
  // These hold the hooks found at construction, so that the destructor can give back exactly what
  // was there.
  std::function<void(const std::vector<std::string>&)> FLancer;
  std::function<bool(const std::string&, const std::string&)> FMail;
};

// Five rows feed the counts. F1 is not a VAT filing and drops out; N3 drops out because its
// dossier D2 is refused. That leaves N1 and N2 while the list is limited to D1, and N1, N2 and N4
// once it is not.
TEST_F(FenetreSuiviEnvois, SelectionTVADroitsEtRuptures) {
  Ligne("D1", "T", "N1");
  Ligne("D1", "F", "F1");
  Ligne("D1", "T", "N2");
  Ligne("D2", "T", "N3");
  Ligne("D3", "T", "N4");
  TFormGestionEnvoisEDI_TDFC f;
  // Refuses the single pair RETV and D2. Other function codes stay granted, so the dossier filter
  // itself remains usable and the absence of N3 comes from the right on its dossier.
  f.Droit = [](const std::string& Fonction, const std::string& Dossier) { return !(Fonction == "RETV" && Dossier == "D2"); };
  f.Preparer(teTVA);
  EXPECT_EQ(f.windowTitle().toStdString(),
            "Gestion des envois EDI TVA du cabinet \"1 - " + RaisonSocialeCabinet() + "\"");
  EXPECT_TRUE(f.Grille->isColumnHidden(TFormGestionEnvoisEDI_TDFC::colTypeDecl));
  EXPECT_TRUE(f.Grille->isColumnHidden(TFormGestionEnvoisEDI_TDFC::colPremier));
  EXPECT_EQ(f.EditMillesime->text(), "2025");
  // The open dossier narrows the list at first; unticking the box opens it to every dossier allowed.
  ASSERT_EQ(f.Envois().size(), 2u);
  EXPECT_TRUE(f.CheckBoxFiltreDossier->isChecked());
  // No reload is called here: the change of the box must by itself widen the bounds and read the
  // list again, which the count going from 2 to 3 shows.
  f.CheckBoxFiltreDossier->setChecked(false);
  EXPECT_EQ(f.EditDossierFin->text(), "ZZZZ");
  ASSERT_EQ(f.Envois().size(), 3u);
  EXPECT_EQ(f.Envois()[2].GET_NUM, "N4");
  // A break is the code of a row whose dossier differs from that of the row above. With D1, D1, D3
  // there is one, at index 2; the first row opens the list and does not count as a break.
  EXPECT_EQ(f.ListeRupture(), (std::vector<int32_t>{f.Envois()[2].GET_CODE}));
  // The first cell of each row carries the break flag under UserRole + 1. It must agree with
  // ListeRupture: set on row 2, unset on row 1, which still belongs to D1.
  EXPECT_TRUE(f.Grille->item(2, 0)->data(Qt::UserRole + 1).toBool());
  EXPECT_FALSE(f.Grille->item(1, 0)->data(Qt::UserRole + 1).toBool());
  // One collaborator code at most: nothing to choose.
  EXPECT_FALSE(f.ComboCollaborateur->isEnabled() && f.ComboCollaborateur->count() > 1);

  // Deleting asks first, then reads the list again.
  f.Grille->selectRow(0);
  // The answers are used in order. The first click gets No and leaves three rows, the second gets
  // Yes and leaves two.
  Operateur->Reponses = {mrNo, mrYes};
  f.SupprimerClick();
  EXPECT_EQ(f.Envois().size(), 3u);
  f.SupprimerClick();
  ASSERT_EQ(f.Envois().size(), 2u);
  EXPECT_EQ(Operateur->Messages.back(), "Êtes-vous sûr de vouloir supprimer l'enregistrement ?");
}

// The payroll selection offers its own families and lists the payroll log by them; the dossier bounds' "..." open
// the chooser of the firm's dossiers, and a chooser cancelled leaves the bounds.
TEST_F(FenetreSuiviEnvois, FamillesDeLaPaieEtChoixDuDossier) {
  // The order matters: the payroll database is created from the structure file under prog/Base, so
  // that file has to be produced first.
  GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PAIE.STRUCT").string(), Chemin("prog/Base"));
  const std::string paie = Chemin("commun/C_PAIE.MDB");
  CreerBaseDepuisStructure(Chemin("prog/Base/DB_C_PAIE.STRUCT"), paie);
  TKELDataBase base;
  // The same name is passed to InsererLigneJournalEDI below, which is how the rows reach the
  // payroll log instead of the default one.
  base.SetName("DB_C_PAIE");
  base.SetDatabaseName("DB_C_PAIE");
  InitBDD(&base, paie, false);
  // Closes the base however the test ends, including the early return of a failed ASSERT. It is
  // declared after the base and before the window, so on the way out the window goes first, then
  // the connection is closed, then the object is destroyed.
  struct TFermer {
    TKELDataBase& B;
    ~TFermer() { B.Close(); }
  } fermer{base};
  // One row per type, numbered after it: PB, PM and PS. The number found in the list then tells
  // which type passed the filter.
  for (const char* type : {"B", "M", "S"}) {
    TLigneJournalEDI l;
    l.CAB_CODE = "1";
    l.DOS_CODE = "D1";
    l.GET_NUM = std::string("P") + type;
    l.GET_MILLESIME = 2025;
    l.GET_DATE = std::floor(Now());
    l.GET_TYPE_EDI = type;
    l.GET_TYPE_ENVOI = "R";
    InsererLigneJournalEDI(l, "DB_C_PAIE");
  }
  TFormGestionEnvoisEDI_TDFC f;
  f.Droit = [](const std::string&, const std::string&) { return true; };
  f.Preparer(teTousPaie);
  EXPECT_EQ(f.EditMillesime->text(), "2025");
  ASSERT_FALSE(f.ComboFamille->isHidden());
  QStringList familles;
  for (int i = 0; i < f.ComboFamille->count(); ++i) familles << f.ComboFamille->itemText(i);
  EXPECT_EQ(familles, (QStringList{"Tous", "DUCS", "Mutuelle", "DADSU", "DNA", "DSN"}));
  EXPECT_EQ(f.Envois().size(), 3u);
  // Index 5 is DSN, the last of the six entries. Qt emits activated only for a user's choice, not
  // for setCurrentIndex, so the signal is emitted by hand to make the window filter.
  f.ComboFamille->setCurrentIndex(5);
  emit f.ComboFamille->activated(5);
  ASSERT_EQ(f.Envois().size(), 1u);
  EXPECT_EQ(f.Envois()[0].GET_NUM, "PS");

  // The same window is prepared again, so the families of the previous selection must be replaced,
  // not added to. The types B and M remain, hence two rows; PS is left out.
  f.Preparer(teDucsMutuelle);
  familles.clear();
  for (int i = 0; i < f.ComboFamille->count(); ++i) familles << f.ComboFamille->itemText(i);
  EXPECT_EQ(familles, (QStringList{"Tous", "DUCS", "Mutuelle"}));
  EXPECT_EQ(f.Envois().size(), 2u);

  f.Preparer(teTVA);
  EXPECT_TRUE(f.ComboFamille->isHidden());
  ASSERT_TRUE(f.BtnChoixDossierDebut->isEnabled());
  // The click goes through Executeur, which cancels. The recorded form proves that a chooser was
  // asked for, and both bounds must still read D1.
  QTest::mouseClick(f.BtnChoixDossierDebut, Qt::LeftButton);
  ASSERT_FALSE(Executeur->Formes.empty());
  EXPECT_EQ(f.EditDossierDebut->text(), "D1");
  EXPECT_EQ(f.EditDossierFin->text(), "D1");
}

// The log refers to envoi/D1.TVA, but the file is created only under envoi/Historique/TVA. Viewing
// and mailing must therefore both use the history path, which is compared in full.
TEST_F(FenetreSuiviEnvois, FichierDeLHistoriqueVuEtEnvoyeEtINFENT) {
  const fs::path dossier = fs::path(Chemin("envoi"));
  fs::create_directories(dossier / "Historique" / "TVA");
  std::ofstream(dossier / "Historique" / "TVA" / "D1.TVA") << "UNA:+,? '";
  Ligne("D1", "T", "N1");
  // N2 is the row with a file reference; N1, inserted above it, has none and serves for the
  // refusal further down.
  Ligne("D1", "T", "N2", (dossier / "D1.TVA").string());
  TFormGestionEnvoisEDI_TDFC f;
  f.Droit = [](const std::string&, const std::string&) { return true; };
  f.Preparer(teTVA);
  ASSERT_EQ(f.Envois().size(), 2u);
  f.Grille->selectRow(1);
  f.VisualiserClick();
  ASSERT_EQ(Lances.size(), 1u);
  const std::string vu = (dossier / "Historique" / "TVA" / "D1.TVA").string();
  // Checked with ASSERT because the next lines read entries 0 to 3. Entry 0 is the program and the
  // rest are its arguments; more than four entries are accepted.
  ASSERT_GE(Lances[0].size(), 4u);
  EXPECT_TRUE(Lances[0][0].ends_with("MRVLectureEDI.exe"));
  EXPECT_EQ(Lances[0][1], "/NOM_FICHIER=" + vu);
  EXPECT_EQ(Lances[0][2], "/APPLI=COMPTA");
  EXPECT_EQ(Lances[0][3], "/CABINET=1");
  f.MailClick();
  EXPECT_EQ(Mails, (std::vector<std::string>{"Dossier D1 : Suivi télé-déclaratif|" + vu}));
  // Row 0 has no file reference: a message is expected, and the number of launches stays at the
  // one made for row 1.
  f.Grille->selectRow(0);
  f.VisualiserClick();
  EXPECT_EQ(Operateur->Messages.back(), "La référence au fichier EDI est absente !");
  EXPECT_EQ(Lances.size(), 1u);

  // Started for one filing, the window opens its follow-up once.
  KELParametre::Ajouter("-INFENT=N2");
  // The parameter is in place before the window is shown, and the pending events are then
  // processed, so that the opening of the follow-up has happened by the time it is checked.
  f.show();
  QApplication::processEvents();
  // Removed before the assertions: a failed ASSERT leaves the test at once, and the parameter
  // would otherwise remain for the tests that run after it.
  KELParametre::Supprimer("-INFENT");
  ASSERT_NE(f.FormSuivi(), nullptr);
  // N2 is the second row, so the follow-up stands at index 1, and the single name in Formes shows
  // that it was opened once.
  EXPECT_EQ(f.FormSuivi()->Index(), 1u);
  EXPECT_EQ(Executeur->Formes, (std::vector<std::string>{"FormSuiviGenerationEDI"}));
  f.hide();
}

// Works on three records in memory, without the log. The first has all its fields filled and the
// next two almost none, so that moving forward shows whether the window clears what the previous
// filing displayed.
TEST_F(FenetreSuiviEnvois, SuiviDUnEnvoiNiveauxAttestationEtReception) {
  std::vector<TEnvoiEDI> l(3);
  l[0].DOS_CODE = "D1";
  l[0].GET_NIVEAU_ACC = "P";
  l[0].GET_DATE_RECEPT_CR = EncodeDate(2025, 3, 6);
  // This value is a marker, not the text of an attestation: the label says that it is awaited, and
  // there is no button to view it.
  l[0].GET_ATTESTATION_OG = "#ATTENTE_ATTESTATION_OG";
  l[0].GET_MOTIF_CR = "Rapport du partenaire";
  l[1].DOS_CODE = "D2";
  l[1].GET_NIVEAU_ACC = "R";
  l[2].DOS_CODE = "D3";
  TFormSuiviGenerationEDI s;
  // The window works on the vector through a pointer, so the vector is declared before the window
  // and outlives it.
  s.FDataSetGEN = &l;
  s.FTypeEDI = "T";
  s.AfficherFeuille(0);
  s.show();
  EXPECT_EQ(s.windowTitle().toStdString(), "Suivi de la génération EDI-TVA du dossier D1");
  // The level letter chooses the background: P gives yellow here, and R gives green on the next
  // record.
  EXPECT_EQ(s.LabelNiveau->palette().color(QPalette::Window), QColor(255, 255, 0));
  EXPECT_EQ(s.LabelStatutAttestation->text().toStdString(), "Attente de l'envoi de l'attestation par l'OGA");
  EXPECT_FALSE(s.BtnVisuAttestation->isVisible());
  EXPECT_TRUE(s.LabelDateReception->isVisible());
  EXPECT_EQ(s.MemoPartenaire->toPlainText().toStdString(), "Rapport du partenaire");
  // The second record has no reception date, attestation or report: both labels must disappear and
  // the memo must be emptied, not keep the text of D1.
  s.BtnSuivant->click();
  EXPECT_EQ(s.Index(), 1u);
  EXPECT_EQ(s.LabelNiveau->palette().color(QPalette::Window), QColor(0, 255, 0));
  EXPECT_FALSE(s.LabelDateReception->isVisible());
  EXPECT_FALSE(s.LabelStatutAttestation->isVisible());
  EXPECT_EQ(s.MemoPartenaire->toPlainText().toStdString(), "");
  s.BtnDernier->click();
  EXPECT_EQ(s.windowTitle().toStdString(), "Suivi de la génération EDI-TVA du dossier D3");
  s.hide();
  // A payroll selection shows neither the first-sending box nor the viewer.
  s.FTypeEDI = "B";
  // The window was hidden just above, so isVisible would be false for all its children. isHidden
  // tells whether the control itself was hidden, which is what has to be checked.
  s.AfficherFeuille(0);
  EXPECT_TRUE(s.CheckBoxPremierEnvoi->isHidden());
  EXPECT_TRUE(s.BtnVisualiser->isHidden());
}

TEST_F(FenetreSuiviEnvois, MarquesDesNiveauxEtLargeurDuNom) {
  // Each level letter has its mark; a request's "R" on the recipient only; an unknown letter none. The
  // first-sending flag is a text column: the engines keep the written TRUE as "1", still a first sending.
  const struct {
    // The first fields are what gets written to the row; the last four are the mark expected in
    // each column, an empty string meaning no icon. In the third case the attestation is a single
    // space, which must count as none.
    const char *Acs, *Ars, *Attestation;
    bool Premier;
    const char *MarqueAcs, *MarqueArs, *MarqueAtt, *MarquePremier;
  } cas[] = {{"A", "P", "#ATTENTE_ATTESTATION_OG", true, "coche", "avertissement", "attente attestation", "premier"},
             {"T", "R", "recue", false, "suppression", "sans retour", "attestation recue", ""},
             {"R", "X", " ", false, "", "", "", ""}};
  // The rows get 8:00, 9:00 and 10:00 in the order of the table, and the grid is later read in
  // that same order, row r against cas[r].
  int heure = 8;
  for (const auto& c : cas) {
    // The expected mark also serves as the filing number; the checks below do not look at that
    // number.
    const int32_t code = Ligne("D1", "F", c.MarqueAcs);
    // Booleans and times go through KELValSQLJet to be written as SQL literals; the letters and
    // the attestation are put between double quotes directly.
    Sql(Format("UPDATE GEN_EDI_TDFC SET GET_NIVEAU_ACS = \"%s\", GET_NIVEAU_ACC = \"%s\", GET_ATTESTATION_OG = \"%s\", "
               "GET_PREM_ENVOI = %s, GET_HEURE = %s WHERE GET_CODE = %d",
               c.Acs, c.Ars, c.Attestation, KELValSQLJet::Instance().Booleen(c.Premier),
               KELValSQLJet::Instance().DateHeure(EncodeTime(heure++, 0, 0, 0)), code),
        "DB_C_COMPTA");
  }
  TFormGestionEnvoisEDI_TDFC f;
  f.Droit = [](const std::string&, const std::string&) { return true; };
  f.Preparer(teTous);
  ASSERT_EQ(f.Envois().size(), 3u);
  // Reads the name of a mark from UserRole + 2, since an icon cannot be compared with a text. On
  // the way it checks that the cell has no text and that the icon is missing exactly when the name
  // is empty. EXPECT is used because ASSERT cannot appear in a function that returns a value.
  auto marque = [&f](int Ligne, int Colonne) {
    QTableWidgetItem* i = f.Grille->item(Ligne, Colonne);
    EXPECT_TRUE(i->text().isEmpty());
    EXPECT_EQ(i->icon().isNull(), i->data(Qt::UserRole + 2).toString().isEmpty());
    return i->data(Qt::UserRole + 2).toString().toStdString();
  };
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(marque(r, TFormGestionEnvoisEDI_TDFC::colACS), cas[r].MarqueAcs);
    EXPECT_EQ(marque(r, TFormGestionEnvoisEDI_TDFC::colARS), cas[r].MarqueArs);
    EXPECT_EQ(marque(r, TFormGestionEnvoisEDI_TDFC::colAttestation), cas[r].MarqueAtt);
    EXPECT_EQ(marque(r, TFormGestionEnvoisEDI_TDFC::colPremier), cas[r].MarquePremier);
  }
  // The name takes what the other visible columns and the margins leave, never less than 159.
  int autres = 0;
  // Adds up the visible columns except the name, so the widths set below stay right whatever the
  // other columns measure.
  for (int c = 0; c < TFormGestionEnvoisEDI_TDFC::NbColonnes; ++c)
    if (c != TFormGestionEnvoisEDI_TDFC::colRaisonSociale && !f.Grille->isColumnHidden(c)) autres += f.Grille->columnWidth(c);
  // 64 is the part kept for the margins: a grid of autres + 64 + 300 leaves exactly 300 to the
  // name.
  f.Grille->resize(autres + 64 + 300, 200);
  f.AjusterColonnes();  // a hidden grid is told its size only when shown
  EXPECT_EQ(f.Grille->columnWidth(TFormGestionEnvoisEDI_TDFC::colRaisonSociale), 300);
  // Now only 100 would be left, under the minimum, so the column must stop at 159.
  f.Grille->resize(autres + 64 + 100, 200);
  f.AjusterColonnes();
  EXPECT_EQ(f.Grille->columnWidth(TFormGestionEnvoisEDI_TDFC::colRaisonSociale), 159);
}

// Exports the report, reads it back with pdftotext and reduces each run of spaces to one, so that
// "D1     N1" becomes "D1 N1" and the expected texts do not depend on column spacing. Line ends
// are kept. Errors of the command are discarded: if it fails, the text comes back empty and the
// searches for expected texts fail.
std::string TexteDuPDF(TQuickRep& Rapport, const std::string& Pdf) {
  ExporterQuickRepPDF(Rapport, Pdf);
  std::string texte;
  for (char c : test::SortieCommande("pdftotext -layout '" + Pdf + "' - 2>/dev/null"))
    if (c != ' ' || texte.empty() || texte.back() != ' ') texte += c;
  return texte;
}

TEST_F(FenetreSuiviEnvois, EditionDeLaListeParDossier) {
  Ligne("D1", "T", "N1");
  Ligne("D1", "T", "N2");
  Ligne("D2", "T", "N3");
  Ligne("D3", "T", "N4");
  // N4 alone gets an amount, printed as "1 250,50". The other three rows keep a zero amount, which
  // lets the test check that no "0,00" appears.
  Sql("UPDATE GEN_EDI_TDFC SET GET_MTT_TELEREGLER = 1250.5 WHERE GET_NUM = \"N4\"", "DB_C_COMPTA");
  TFormGestionEnvoisEDI_TDFC f;
  f.Droit = [](const std::string&, const std::string&) { return true; };
  f.Preparer(teTVA);
  f.CheckBoxFiltreDossier->setChecked(false);
  ASSERT_EQ(f.Envois().size(), 4u);
  TFormEditionGestionEnvoisEDI_TDFC edition;
  f.PreparerEdition(edition);
  EXPECT_EQ(edition.FctCode, "CEDI");
  int separations = 0;
  // Counts the group bands really printed: Imprimee adds 1 or 0 at each call. The callback has to
  // be in place before the export, since it is called while the bands are printed.
  for (const auto& b : edition.Rapport().Bandes())
    if (b->Name == "QRGroupDossier") b->AfterPrint = [&separations](TQRCustomBand&, bool Imprimee) { separations += Imprimee; };
  const std::string texte = TexteDuPDF(edition.Rapport(), Chemin("liste.pdf"));
  // Three dossiers, two lines between them.
  EXPECT_EQ(separations, 2);
  size_t p = 0;
  // Each search starts where the previous match ended, so the list proves the order of the texts
  // as well as their presence.
  for (const std::string& attendu : std::vector<std::string>{"Gestion des envois EDI TVA", "Millésime 2025", "Code dossier",
                                     "Mt. Télépaiement", "D1", "N1", "N2", "D2", "N3", "D3", "N4", "1 250,50", "Page - 1"}) {
    const size_t q = texte.find(attendu, p);
    ASSERT_NE(q, std::string::npos) << attendu << "\n" << texte;
    p = q + attendu.size();
  }
  // A zero amount prints nothing in its column.
  EXPECT_EQ(texte.find("0,00"), std::string::npos);
  TFormEditionGestionEnvoisEDI_TDFCPaie paie;
  EXPECT_EQ(paie.FctCode, "PEDI");

  TFormGestionEnvoisEDI_TDFC vide;
  // With every right refused the list is empty, and the preview must answer with a message instead
  // of opening.
  vide.Droit = [](const std::string&, const std::string&) { return false; };
  vide.Preparer(teTVA);
  vide.ApercuClick();
  EXPECT_EQ(Operateur->Messages.back(), "Aucune déclaration à éditer !");
}

// Starts with an edition given no code, which must say that there is nothing to print, then prints
// a real attestation.
TEST_F(FenetreSuiviEnvois, AttestationDeLOrganisme) {
  TFormEditionAttestationOG vide;
  vide.AfficherFeuille();
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Aucune attestation à éditer !"}));
  const int32_t code = Ligne("D1", "F", "F1");
  Sql(Format("UPDATE GEN_EDI_TDFC SET GET_ATTESTATION_OG = \"ATTOGARS=Centre Un\r\nATTDOSPROF1=Médecin\r\n"
             "ATTDOSPROF2=généraliste\r\nATTDOSPROF4=libéral\r\nATTDOSTXT2L2=Deuxième ligne\r\n"
             "ATTDOSTXT2L3=Troisième ligne\r\nATTVISAOBLIG=OUI\" WHERE GET_CODE = %d", code),
      "DB_C_COMPTA");
  TFormEditionAttestationOG a;
  // The codes are passed as text. 999 is not the row inserted here, and its presence must not keep
  // the first attestation from printing.
  a.FListeAttestation = {std::to_string(code), "999"};
  const std::string texte = TexteDuPDF(a.Rapport(), Chemin("att.pdf"));
  size_t p = 0;
  for (const std::string& attendu :
       std::vector<std::string>{"ATTESTATION D'ADHESION", "IDENTIFICATION DE L'ORGANISME AGREE", "DENOMINATION Centre Un",
        "PROFESSION Médecin généraliste libéral", "Zone de texte libre", "Zone de texte libre", "Deuxième ligne",
        "Troisième ligne", "- OBLIGATOIRE (OUI/NON) OUI"}) {
    const size_t q = texte.find(attendu, p);
    ASSERT_NE(q, std::string::npos) << attendu << "\n" << texte;
    p = q + attendu.size();
  }
}

// Three filings cover the variants of the print: a VAT return with a report, a tax package
// awaiting its attestation, and a return with no reception date.
TEST_F(FenetreSuiviEnvois, EditionDUnEnvoi) {
  const int32_t tva = Ligne("D1", "T", "TVA1", "/envoi/D1.TVA");
  const int32_t liasse = Ligne("D1", "F", "LIA1");
  const int32_t sansRetour = Ligne("D1", "T", "TVA2");
  // Prepared once as an SQL literal for both updates; the print must show it as 06/03/2025.
  const std::string recu = KELValSQLJet::Instance().DateHeure(EncodeDate(2025, 3, 6));
  Sql(Format("UPDATE GEN_EDI_TDFC SET GET_DATE_RECEPT_CR = %s, GET_NIVEAU_ACC = \"A\", GET_MOTIF_CR = \"Rapport du "
             "partenaire\", GET_PREM_ENVOI = %s WHERE GET_CODE = %d",
             recu, KELValSQLJet::Instance().Booleen(true), tva),
      "DB_C_COMPTA");
  Sql(Format("UPDATE GEN_EDI_TDFC SET GET_DATE_RECEPT_CR = %s, GET_ATTESTATION_OG = \"#ATTENTE_ATTESTATION_OG\", "
             "GET_TYPE_ENVOI = \"T\" WHERE GET_CODE = %d",
             recu, liasse),
      "DB_C_COMPTA");
  // Builds a new edition for each filing, so nothing carries over from one print to the next.
  // Charger must find the row; EXPECT is used because the lambda returns the text.
  auto texte = [this](int32_t Code, const char* Pdf) {
    TFormEditionSuiviGenEdi e;
    EXPECT_TRUE(e.Charger(Code));
    return TexteDuPDF(e.Rapport(), Chemin(Pdf));
  };
  // Looks for the texts one after the other, each from the end of the last. A failed ASSERT leaves
  // this lambda only, and the test goes on with its next checks.
  auto dansLOrdre = [](const std::string& Texte, const std::vector<std::string>& Attendus) {
    size_t p = 0;
    for (const std::string& a : Attendus) {
      const size_t q = Texte.find(a, p);
      ASSERT_NE(q, std::string::npos) << a << "\n" << Texte;
      p = q + a.size();
    }
  };
  // A VAT return answered, without attestation: its reception, no attestation line, the partner's text.
  const std::string t = texte(tva, "tva.pdf");
  dansLOrdre(t, {"Suivi de la génération de la déclaration", "Informations de dépot de la déclaration",
                 "Fichier EDI-TVA généré le", "Numéro identifiant de la déclaration TVA1", "Nom du fichier /envoi/D1.TVA",
                 "Echange Réel", "(premier envoi)", "Compte-rendu reçu le 06/03/2025", "Compte rendu du partenaire EDI",
                 "Rapport du partenaire", "Compte-rendu du destinataire final", "Page - 1"});
  EXPECT_EQ(t.find("attestation"), std::string::npos) << t;
  // A tax package waiting for its attestation, sent as a test.
  dansLOrdre(texte(liasse, "liasse.pdf"), {"Echange pour Test", "Attente de l'envoi de l'attestation par l'OGA"});
  // No report received: no reception line.
  EXPECT_EQ(texte(sansRetour, "sans.pdf").find("Compte-rendu reçu le"), std::string::npos);

  // From the follow-up window: the row read again and previewed; a row deleted since prints nothing.
  std::vector<TEnvoiEDI> liste(2);
  // The records carry nothing but their codes, so the company name in the title can only come from
  // the row read again.
  liste[0].GET_CODE = tva;
  liste[1].GET_CODE = 99999;
  TFormSuiviGenerationEDI s;
  s.FDataSetGEN = &liste;
  s.FTypeEDI = "T";
  s.Positionner(0);
  int apercus = 0;
  std::string titre;
  // Sets up what to do when the preview opens: count it, note its title and reject it. Without the
  // rejection the click on the button would not return, as it waits for the modal preview to end.
  auto fermer = [&] {
    test::QuandModal([&](QWidget* w) {
      auto* previsu = dynamic_cast<TFormPrevisuGen*>(w);
      ASSERT_NE(previsu, nullptr);
      ++apercus;
      titre = previsu->QuickRepActif()->ReportTitle;
      previsu->reject();
    });
  };
  // Called before the click, because the click comes back only after the preview has been closed.
  fermer();
  s.BtnApercu->click();
  EXPECT_EQ(apercus, 1);
  EXPECT_EQ(titre, "1 " + LignesRequete("SELECT DOS_RS FROM DOSSIER WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN").at(0));
  s.Positionner(1);
  // Code 99999 has no row in the log. No preview is expected, so fermer is not called again and
  // the count stays at 1.
  s.BtnApercu->click();
  EXPECT_EQ(apercus, 1);
}

// The wait form that writes down what it is told and runs its work at once.
struct TAttentesNotees {
  // Keeps references to the wait object and to the journal of the enclosing structure, so both
  // must outlive the form.
  struct TForme : IFormAttente {
    TAttente& P;
    std::vector<std::string>& J;
    bool FErreur = false;
    TForme(TAttente& Proprietaire, std::vector<std::string>& Journal) : P(Proprietaire), J(Journal) {}
    void AppliquerTitre(const std::string& t) override { J.push_back(t); }
    void AppliquerTexte(const std::string& t) override { J.push_back(t); }
    // Positions go as text into the same journal as titles and texts, which keeps the order in
    // which they arrived.
    void AppliquerPosition(int p) override { J.push_back(std::to_string(p)); }
    void AppliquerValeurMax(int) override {}
    void AppliquerBoutonAnnuler(bool) override {}
    void Rafraichir() override {}
    // The work runs on the calling thread, before this returns, and its result is kept for Erreur.
    void ExecuterModal() override { FErreur = P.LancerTraitement(&P); }
    // Never cancelled, so a walk through the rows is not cut short.
    bool Annule() const override { return false; }
    bool Erreur() const override { return FErreur; }
  };
  std::vector<std::string> Journal;
  // The factory holds the address of this object; the destructor removes it so that no later wait
  // form writes to a journal that is gone.
  TAttentesNotees() { TAttente::DefinirFabrique([this](TAttente& p) { return std::make_unique<TForme>(p, Journal); }); }
  ~TAttentesNotees() { TAttente::DefinirFabrique(nullptr); }
};

// A collaborator who may not see the list of dossiers keeps the open dossier's bounds; the breaks are walked in
// the wait window; the grid's pop-up menu offers the buttons' actions; the partner's mode hides the whole range.
TEST_F(FenetreSuiviEnvois, ListeDesDossiersRefuseeAttenteDesRupturesEtMenu) {
  Ligne("D1", "T", "N1");
  Ligne("D2", "T", "N2");
  // Declared before the window, so the factory is in place when Preparer runs and stays there
  // until the window has been destroyed.
  TAttentesNotees attentes;
  TFormGestionEnvoisEDI_TDFC f;
  // TOUV is the one right refused: the box, the bound and its button are disabled, and the list
  // keeps the row of D1 alone.
  f.Droit = [](const std::string& Fonction, const std::string&) { return Fonction != "TOUV"; };
  f.Preparer(teTVA);
  EXPECT_FALSE(f.CheckBoxFiltreDossier->isEnabled());
  EXPECT_FALSE(f.EditDossierDebut->isEnabled());
  EXPECT_FALSE(f.BtnChoixDossierFin->isEnabled());
  ASSERT_EQ(f.Envois().size(), 1u);
  ASSERT_GE(attentes.Journal.size(), 2u);
  EXPECT_EQ(attentes.Journal[0], "Patientez");
  EXPECT_EQ(attentes.Journal[1], "Traitement en cours...");
  // The last entry is the last position reached, which equals the number of rows walked: 1 here,
  // then 2 once both dossiers are listed.
  EXPECT_EQ(attentes.Journal.back(), "1");

  // The rights change on the same window, so Preparer must also enable again what it had disabled.
  f.Droit = [](const std::string&, const std::string&) { return true; };
  f.Preparer(teTVA);
  EXPECT_TRUE(f.CheckBoxFiltreDossier->isEnabled());
  EXPECT_TRUE(f.EditDossierDebut->isEnabled());
  f.CheckBoxFiltreDossier->setChecked(false);
  ASSERT_EQ(f.Envois().size(), 2u);
  EXPECT_EQ(attentes.Journal.back(), "2");
  QStringList actions;
  for (QAction* a : f.PopupMenu->actions()) actions << a->text();
  EXPECT_EQ(actions, (QStringList{"&Aperçu...", "&Visualiser...", "Suivi &envoi...", "Lecture CR...", "&Supprimer",
                                  "Envoi du fichier d'origine par E&mail..."}));
  EXPECT_EQ(f.Grille->contextMenuPolicy(), Qt::CustomContextMenu);
  f.Grille->selectRow(1);
  // Entry 2 is "Suivi &envoi...", the third of the menu. Triggering it must act on the selected
  // row, hence index 1.
  f.PopupMenu->actions()[2]->trigger();
  ASSERT_NE(f.FormSuivi(), nullptr);
  EXPECT_EQ(f.FormSuivi()->Index(), 1u);

  // Set before Preparer, which must take it into account. The window is then shown because
  // isVisible stays false for the children of a window that is not.
  f.FAppliPart = true;
  f.Preparer(teTVA);
  f.show();
  EXPECT_FALSE(f.LabelDossierDebut->isVisible());
  EXPECT_FALSE(f.LabelDossierFin->isVisible());
  EXPECT_FALSE(f.CheckBoxFiltreDossier->isVisible());
  EXPECT_TRUE(f.ComboFiltreDossierPart->isVisible());
  f.hide();
}

// The filter fields as a user types in them: leaving a field unchanged reads nothing, Enter in the year or a
// dossier bound reads the list again without pressing any button, a changed year narrows it, and a date that is
// not one is said each time the field is left, the focus kept in it.
TEST_F(FenetreSuiviEnvois, SaisieDesFiltresAuClavier) {
  Ligne("D1", "T", "N1");
  TFormGestionEnvoisEDI_TDFC f;
  f.Droit = [](const std::string&, const std::string&) { return true; };
  f.Preparer(teTVA);
  f.show();
  ASSERT_TRUE(test::DonnerFocus(f.EditMillesime));
  // Inserted behind the window's back as a witness: the count stays at 1 as long as the list is
  // not read again, and goes to 2 when it is. Leaving the field with Tab must not read, Enter
  // must.
  Ligne("D1", "T", "N2");
  QTest::keyClick(f.EditMillesime, Qt::Key_Tab);
  EXPECT_EQ(f.Envois().size(), 1u);
  ASSERT_TRUE(test::DonnerFocus(f.EditMillesime));
  QTest::keyClick(f.EditMillesime, Qt::Key_Return);
  EXPECT_EQ(f.Envois().size(), 2u);
  EXPECT_TRUE(Executeur->Formes.empty());
  EXPECT_TRUE(Operateur->Messages.empty());
  f.EditMillesime->selectAll();
  // Typed over the selected text, so the field holds 2024 alone. The rows are all of 2025, and the
  // list becomes empty.
  QTest::keyClicks(f.EditMillesime, "2024");
  QTest::keyClick(f.EditMillesime, Qt::Key_Tab);
  EXPECT_TRUE(f.Envois().empty());

  ASSERT_TRUE(test::DonnerFocus(f.EditDossierFin));
  Ligne("D1", "T", "N3");
  QTest::keyClick(f.EditDossierFin, Qt::Key_Return);
  // The year is still 2024, so the row just added is not looked for. What counts is that Enter did
  // not open the chooser, whose name Executeur would have noted.
  EXPECT_TRUE(Executeur->Formes.empty());

  ASSERT_TRUE(test::DonnerFocus(f.EditDateFin));
  // Well formed, but February has no 31st day: the refusal comes from the value, not from the way
  // it is written.
  f.EditDateFin->setText("31/02/2025");
  QTest::keyClick(f.EditDateFin, Qt::Key_Tab);
  ASSERT_TRUE(test::AttendreFocus(f.EditDateFin));
  // Leaves the field a second time with the text unchanged: the message must come again, which
  // makes two in the list.
  QTest::keyClick(f.EditDateFin, Qt::Key_Tab);
  ASSERT_TRUE(test::AttendreFocus(f.EditDateFin));
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{"La date indiquée est incorrecte !", "La date indiquée est incorrecte !"}));
  f.hide();
}

}  // namespace
}  // namespace kel
