// The EDI-TVA window offscreen on a real dossier: opened through the VAT assistant's EDI command once the
// window start-up filled it, its checks stopping before any file, the final confirmation declined, a sending
// that fails or succeeds (only then the return marked sent and logged), and the unattended run that asks
// nothing and stops on a second message.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/tests/CommandesTest.h"
#include "reports/tests/U_ImpressionVREOutils.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELRegistre.h"
#include "dossier/U_UtilsGestion.h"
#include "edi/HistoriqueEDI.h"
#include "edi/qt/F_GestionEnvoisEDI_TDFC.h"
#include "edi/qt/F_GestionMessageErreur.h"
#include "ui/KELShell.h"
#include "edi/WSASPOne.h"
#include "edi/WSJeDeclare.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "structures/U_BaseLivree.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "edi/qt/F_EDITVA.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_AssistantTVA.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Looks at the EDI-TVA window when it would run.
class TExecuteurEDITVA : public IExecuteurModal {
public:
  // Stands in for the modal loop: it reads what the window holds, acts as the user would, and
  // returns the modal result at once. Windows without an answer of their own get mrCancel, so a
  // form opened through the executor closes again without generating anything.
  int Executer(IFormeModale& Forme) override {
    // Noted before any branch, so the tests can count an opening even when the window is one this
    // executor merely cancels, as they do for "FormEDITVA" and "FormRensSuppEDITDFC".
    Formes.push_back(Forme.NomForme());
    // The partner window is not inspected: the test supplies its whole effect and its modal
    // result. Without a callback it falls through to the loop like the other windows.
    if (Forme.NomForme() == "FormRensSuppEDITDFC" && SurPartenaires) return SurPartenaires();
    // The executor receives just the modal interface, so the widget is looked up among the
    // top-level ones. Both the type and the form name are checked, because several windows can be
    // alive together: the EDI window is still there while the bank choice opened from it is
    // running.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFormEDITVA*>(w); f && Forme.NomForme() == "FormEDITVA") {
        Declaration = f->MaskEditDeclaration->text().toStdString();
        Montant = f->EditMonnaieRestantDu->text().toStdString();
      } else if (auto* b = qobject_cast<TFormChoixEnreg*>(w); b && Forme.NomForme() == "FormChoixEnreg") {
        // The banks offered; the one asked for is chosen.
        TMemTable& banques = *b->Source->DataSet();
        // The same choice window serves recipients and banks. The presence of the DEST_CODE column
        // tells which list was opened; testing it first matters because the code below reads
        // BQE_CODE without asking whether it exists.
        if (banques.FindField("DEST_CODE")) {
          // Cleared at each opening, so the list holds the last offer alone and a test can compare
          // it whole, for example {"7", "8"} for the approved bodies after {"SIE75"} for the tax
          // offices.
          ProposesDest.clear();
          for (banques.First(); !banques.Eof(); banques.Next()) ProposesDest.push_back(banques.FieldByName("DEST_CODE").AsString());
          // Reading the list leaves the dataset at its end; Locate brings it back to the row
          // wanted, which is how the choice reaches the window that asked. An empty code, or one
          // that was not offered, cancels instead.
          if (DestChoisi.empty() || !banques.Locate("DEST_CODE", {Variant(DestChoisi)}, {})) return mrCancel;
          return 1;
        }
        Proposees.clear();
        for (banques.First(); !banques.Eof(); banques.Next()) Proposees.push_back(banques.FieldByName("BQE_CODE").AsInteger());
        TitreChoix = b->windowTitle().toStdString();
        // Zero means that the user gives up. A bank missing from the offer also cancels, so a test
        // that asks for a wrongly filtered bank sees the account unchanged rather than filled.
        if (BanqueChoisie == 0 || !banques.Locate("BQE_CODE", {Variant(BanqueChoisie)}, {})) return mrCancel;
        return 1;
      } else if (auto* g = qobject_cast<TFormGestionEnvoisEDI_TDFC*>(w); g && Forme.NomForme() == g->objectName().toStdString()) {
        // Flattened into one text so that a single comparison checks publisher, software and kind
        // of opening, for example "Partenaire|Logi|partenaire".
        SuiviOuvert = g->FNomEd + "|" + g->FNomLog + "|" + (g->FAppliPart ? "partenaire" : "produit");
      } else if (auto* c = qobject_cast<TFormGestionMessageErreur*>(w); c && Forme.NomForme() == "FormGestionMessageErreur") {
        // isHidden tells whether the button itself was hidden. isVisible would also be false
        // merely because the report window is not on screen here, and would not tell the two cases
        // apart.
        ContinuerVisible = !c->BtnContinuer->isHidden();
        LignesCompteRendu = c->FListeCompteRendu.size();
      }
    return mrCancel;
  }
  std::vector<std::string> Formes;
  // Left empty by default; when set it runs in place of the partner window and its return value is
  // the modal result the caller sees.
  std::function<int()> SurPartenaires;
  std::string Declaration, Montant;
  bool ContinuerVisible = false;
  size_t LignesCompteRendu = 0;
  std::vector<int32_t> Proposees;
  // Must be set before the click that opens the choice, since the answer is given during that
  // click. The value stays for later openings until a test changes it.
  int32_t BanqueChoisie = 0;
  std::vector<std::string> ProposesDest;
  std::string DestChoisi;
  std::string TitreChoix;
  std::string SuiviOuvert;
};

class FenetreEDITVA : public TDossierOuvertTest {
protected:
  // Replaces everything that would wait for a user or leave the machine: modal windows, message
  // boxes, mail, the parameters window and the sending. The static hooks of TFormEDITVA are first
  // copied into members so that the destructor can put them back. Executeur and Operateur already
  // exist here, as their member initialisers run before this body.
  FenetreEDITVA() {
    KELModal::DefinirExecuteur(Executeur);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    FMailClient = TFormEDITVA::EnvoyerMailClient;
    // The substitute notes the mail and answers MailClientReussi, so a test decides whether the
    // mail could be made. It captures the fixture, which is why the hook may not outlive it.
    TFormEDITVA::EnvoyerMailClient = [this](const std::string& Adresse, const std::string& Objet, const std::string& Texte,
                                            const TStringList& Fichiers, bool SansFenetre) {
      // Piece is the first attachment, or empty when there is none, while Pieces keeps the whole
      // list. Tests with a single attachment read the first, those counting attachments read the
      // second.
      MailsClient.push_back({Adresse, Objet, Texte, Fichiers.empty() ? std::string() : Fichiers.front(), SansFenetre,
                             std::vector<std::string>(Fichiers.begin(), Fichiers.end())});
      return MailClientReussi;
    };
    FParametres = TFormEDITVA::OuvrirParametresCabinetEDITVA;
    // Counts the openings, then lets the test change the database as if it happened while the
    // parameters window was open. That is how the firm's row is made to disappear between the
    // question and the sending.
    TFormEDITVA::OuvrirParametresCabinetEDITVA = [this] {
      ++ParametresOuverts;
      if (ApresParametres) ApresParametres();
    };
    FEnvoyer = TFormEDITVA::EnvoyerFichier;
    // Nothing is sent: description and path are joined with "|", the unattended flag and the
    // identity go to lists in the same order, and DepotReussi is the answer. A test can therefore
    // fail a sending, switch the flag, and click again on the same window.
    TFormEDITVA::EnvoyerFichier = [this](std::string& Fichier, const std::string& Description, bool,
                                         const TIdentiteEDITVA& Identite, bool SansFenetre) {
      Envois.push_back(Description + "|" + Fichier);
      EnvoisSansFenetre.push_back(SansFenetre);
      EditeursEnvois.push_back(Identite.Editeur + "|" + Identite.Logiciel);
      return DepotReussi;
    };
    // The SIREN and NIC written here are what the window joins into its SIRET field: "123456782"
    // followed by "00010" gives "12345678200010".
    Sql("UPDATE DOSSIER SET DOS_REG = \"RM\", DOS_SIREN = \"123456782\", DOS_NIC = \"00010\", DOS_TYPE_AU = \"N\" "
        "WHERE DOS_CODE = \"D1\"",
        "DB_C_COMMUN");
    // The SQL above changes the table; the dossier record already held in memory is set as well,
    // so that both give the same regime and type.
    DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";
    DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = "N";
    // One partner exists for the firm, under code 4, and the dossier names it just below. The
    // window shows it as company name then legal form, "RELAIS - SA".
    Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_JURIDIQUE, TEDI_RS) VALUES (4, \"SA\", \"RELAIS\")", "DB_C_COMPTA");
    // The dossier's EDI partner, in the parameters row of the dossier.
    Sql("INSERT INTO PARAMETRE (PAR_INFO_TRANS) VALUES (\"4\")");
    // Two separate folders, so a test can tell a file still in the generation folder from one that
    // reached the output folder, and can require either of them to be empty.
    FSortie = Chemin("envois");
    FTemp = Chemin("temp");
    fs::create_directories(FSortie);
    fs::create_directories(FTemp);
  }
  // The hooks hold a pointer to this fixture, so they are put back before its members go. The
  // assistant's hook, filled by the installation in one test, is cleared as well, and the
  // remaining windows are removed once no executor or dialogue is set.
  ~FenetreEDITVA() override {
    TFormEDITVA::EnvoyerFichier = FEnvoyer;
    TFormEDITVA::OuvrirParametresCabinetEDITVA = FParametres;
    TFormEDITVA::EnvoyerMailClient = FMailClient;
    TFormAssistantTVA::AfficherFeuilleEDITVA = nullptr;
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    LibererCreerFiches();
    test::RetirerFenetresQt();
  }
  // Adds a monthly return of the RM regime that is not yet sent, with a single line "08": 100
  // before tax and the tax given. Calling it again adds another return rather than replacing the
  // first, hence the deletions of CERFA_TVA between windows in several tests.
  static void Retour(int Annee, int Mois, double Tva) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_TRANSMIS, CT_DOS_REG) "
               "VALUES (%d, %d, FALSE, FALSE, 0, FALSE, \"RM\")",
               Annee, Mois));
    // The engine numbers the return itself, so its code is read back as the highest one. This
    // relies on the row just inserted having the largest CT_CODE.
    const std::string code = Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").front();
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) VALUES (%s, \"08\", 100, %.2f)", code, Tva));
  }
  // A window ready to generate March 2025, whose generation writes one file and prepares the tax office row;
  // its control report goes on.
  void Preparer(TFormEDITVA& f, std::vector<std::string> Messages = {}) {
    // Every call inserts a new March 2025 return, even on a window already prepared. Tests that
    // must keep one particular return in the table initialise their window by hand instead.
    Retour(2025, 3, 0);
    f.AnneeGen = 2025;
    f.MoisGen = 3;
    f.RegimeTVA = "RM";
    f.Generation().RepertoireTemporaire = FTemp;
    // Stands for the generator. The messages are captured by value because the function runs
    // later, at the click, when the argument of Preparer no longer exists.
    f.Generer = [this, Messages](TGenerationEDITVA& g) {
      const std::string fichier = FTemp + "/1 D1032025.TVA";
      std::ofstream(fichier) << "UNA:+,? '";
      // The file has to exist on disk, since the window moves it to the output folder, sends it or
      // deletes it depending on how the run ends.
      g.ListeFicGen = {fichier};
      // These fields become the row written to GEN_EDI_TDFC after a successful sending; GET_NUM
      // "INFENT1", for instance, is read back from that table in the ASPOne test.
      g.RequeteValidationDGI.CAB_CODE = "1";
      g.RequeteValidationDGI.DOS_CODE = "D1";
      g.RequeteValidationDGI.GET_NUM = "INFENT1";
      g.RequeteValidationDGI.GET_TYPE_EDI = "T";
      for (const std::string& m : Messages) g.AjouterMessageCourt("", m, tmErreur);
    };
    // Accepts the file without opening the control report. Tests about the report itself put the
    // window's own function back or install another one after this call.
    f.ControlerGeneration = [](TGenerationEDITVA&) { return true; };
    // Comes after the year, month and regime, which it reads to fill the fields.
    f.InitialiserFenetre();
    // Set last and explicitly: a new window starts on a folder remembered in the registry or given
    // by the firm, and the tests must not depend on either.
    f.EditCheminCreation->setText(QString::fromStdString(FSortie));
  }
  // Gives the month of each return marked as sent, as text: {"3"} for March, and an empty list
  // when no sending was recorded.
  static std::vector<std::string> Transmis() { return Lignes("SELECT CT_MOIS FROM CERFA_TVA WHERE CT_TRANSMIS = TRUE"); }
  // The log of sendings lives in the accounting base of the firm, not in the dossier, so it is
  // counted there. Zero means that no sending was written down.
  static size_t LignesJournal() { return Lignes("SELECT GET_CODE FROM GEN_EDI_TDFC", "DB_C_COMPTA").size(); }

  // The files go through the program's own sending.
  void EnvoiReel() { TFormEDITVA::EnvoyerFichier = FEnvoyer; }
  // The program's own sending, kept aside by the fixture.
  const std::function<bool(std::string&, const std::string&, bool, const TIdentiteEDITVA&, bool)>& FEnvoyerDuProgramme() const {
    return FEnvoyer;
  }
  // Calls the program's own sending directly, without going through a window. The last argument is
  // false, so the call behaves as for a user who can be shown messages. The path is passed by
  // reference, hence the non-const parameter.
  bool EnvoiDuProgramme(std::string& Fichier) {
    return FEnvoyer(Fichier, "télé déclaration TVA 03/2025", false, IdentiteProduitEDITVA(), false);
  }
  std::shared_ptr<TExecuteurEDITVA> Executeur = std::make_shared<TExecuteurEDITVA>();
  // Answers yes by default, so a test needs to fill Reponses merely where it wants a refusal or a
  // given sequence of answers. The messages shown are kept in Messages, in order.
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
  std::vector<std::string> Envois, EditeursEnvois;
  std::vector<bool> EnvoisSansFenetre;
  bool DepotReussi = true;
  std::string FSortie, FTemp;
  int ParametresOuverts = 0;
  std::function<void()> ApresParametres;
  struct TMailClient {
    std::string Adresse, Objet, Texte, Piece;
    bool SansFenetre;
    std::vector<std::string> Pieces;
  };
  std::vector<TMailClient> MailsClient;
  bool MailClientReussi = true;

private:
  // The program's own functions, held for the lifetime of the fixture. They are restored by the
  // destructor, and FEnvoyer also serves the tests that exercise the real sending.
  std::function<void()> FParametres;
  std::function<bool(const std::string&, const std::string&, const std::string&, const TStringList&, bool)> FMailClient;
  std::function<bool(std::string&, const std::string&, bool, const TIdentiteEDITVA&, bool)> FEnvoyer;
};

TEST_F(FenetreEDITVA, OuverteParLAssistantTVA) {
  // Fills the static hook through which the assistant opens the EDI window, so that the assistant
  // does not need to know that window. The next assertion stops the test early if the hook stayed
  // empty.
  InstallerFenetreEDITVA();
  ASSERT_TRUE(static_cast<bool>(TFormAssistantTVA::AfficherFeuilleEDITVA));
  int annee = 0, mois = 0, jour = 0;
  // The return is put in the first month of the dossier's exercise rather than on a fixed date, so
  // that the assistant lists it whatever exercise the test dossier has.
  DecodeDate(DebutExercice(), annee, mois, jour);
  Retour(annee, mois, 20);
  TFormAssistantTVA assistant;
  assistant.show();
  ASSERT_GE(assistant.DBGridCERFA_TVA->rowCount(), 1);
  // The click opens the EDI window through the modal executor, which copies the two fields and
  // cancels. They can be compared afterwards even though that window has already closed.
  QTest::mouseClick(assistant.BitBtnEDI_TVA, Qt::LeftButton);
  ASSERT_EQ(std::count(Executeur->Formes.begin(), Executeur->Formes.end(), "FormEDITVA"), 1);
  // Month on two digits and year on four, so January 2025 would read "01/2025". The amount is the
  // tax of 20 given to the return, shown with a decimal comma.
  EXPECT_EQ(Executeur->Declaration, Format("%.2d/%.4d", mois, annee));
  EXPECT_EQ(Executeur->Montant, "20,00");
  assistant.close();
}

TEST_F(FenetreEDITVA, InitialisationEtControlesAvantLeFichier) {
  TFormEDITVA f;
  Preparer(f);
  EXPECT_EQ(f.EditSIRET->text(), "12345678200010");
  EXPECT_EQ(f.EditCodeRegime->text(), "RM");
  EXPECT_EQ(f.EditRefFiscale->text(), "TVA1");
  EXPECT_EQ(f.EditINFOTRANS->text().toStdString(), "RELAIS - SA");
  // Seven characters, the last three being the number of the day, as the test on direct sending
  // checks with "001", "002" and "003".
  EXPECT_EQ(f.EditRefEmet->text().size(), 7);
  // The client is mailed unless the user unticks it.
  EXPECT_TRUE(f.CheckBoxEnvoiClient->isChecked());
  // No amount due: the second account stays unticked.
  f.CheckBox2ndCpte->setChecked(true);
  // Called by hand because setChecked changes the state without emitting the click signal of the
  // box, so the rule on the second account would otherwise not run.
  f.CheckBox2ndCpteClick();
  EXPECT_FALSE(f.CheckBox2ndCpte->isChecked());

  f.CheckBoxDestDGI->setChecked(false);
  EXPECT_FALSE(f.BitBtnOkClick());
  // The whole list is compared, not just its end: the missing recipient must stop the run before
  // any other question or message appears.
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Attention, Aucun destinataire n'a été sélectionné !"}));
  f.CheckBoxDestDGI->setChecked(true);
  f.EditCodeRegime->setText("XX");
  EXPECT_FALSE(f.BitBtnOkClick());
  EXPECT_EQ(Operateur->Messages.back(), "Le régime de TVA est incorrect !");
  // Both refusals come before the generation, so not even a temporary file was written.
  EXPECT_TRUE(fs::is_empty(FTemp));
  EXPECT_TRUE(Transmis().empty());
}

TEST_F(FenetreEDITVA, ConfirmationRefuseeRienNEstGarde) {
  TFormEDITVA f;
  Preparer(f);
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(f.BitBtnOkClick());
  // Searched rather than compared, because the message goes on with the folder.
  EXPECT_NE(Operateur->Messages.back().find("confirmez-vous la création du/des fichier(s) dans le répertoire suivant"),
            std::string::npos);
  // The question comes once the file has been generated; a refusal must therefore also delete what
  // is already in the temporary folder, not merely leave the output folder alone.
  EXPECT_TRUE(fs::is_empty(FTemp));
  EXPECT_TRUE(fs::is_empty(FSortie));
  EXPECT_TRUE(Transmis().empty());
  EXPECT_EQ(LignesJournal(), 0u);
}

TEST_F(FenetreEDITVA, DepotEchoueRienNEstEnregistreDepotReussiEnregistre) {
  TFormEDITVA f;
  Preparer(f);
  f.CheckBoxEmail->setChecked(true);
  DepotReussi = false;
  EXPECT_FALSE(f.BitBtnOkClick());
  ASSERT_EQ(Envois.size(), 1u);
  // The description carries the period followed by the folder of the open dossier, and the path is
  // already that of the output folder: the file is moved before it is sent.
  EXPECT_EQ(Envois[0], "télé déclaration TVA 03/2025 " + RepertoireDossierEnCours() + "|" + FSortie + "/1 D1032025.TVA");
  // The file stays in the output folder for a later sending; the return is not marked.
  EXPECT_TRUE(fs::exists(FSortie + "/1 D1032025.TVA"));
  EXPECT_TRUE(Transmis().empty());
  EXPECT_EQ(LignesJournal(), 0u);

  DepotReussi = true;
  // The same window is used again after the failure: a second click generates afresh and
  // overwrites nothing that was recorded, since the failed sending wrote neither the mark nor the
  // log.
  EXPECT_TRUE(f.BitBtnOkClick());
  EXPECT_EQ(Transmis(), (std::vector<std::string>{"3"}));
  EXPECT_EQ(LignesJournal(), 1u);
  // The code of the log row is kept on the window; zero or less would mean that no row was
  // created.
  EXPECT_GT(f.CodeGenEDI, 0);
}

TEST_F(FenetreEDITVA, ControleEnEchecMetLeCurseurSurSonChamp) {
  TFormEDITVA f;
  // focusWidget gives the child that last received the focus inside this window, so it can be read
  // although the window is not shown.
  Preparer(f);
  // Opened, the cursor waits on the first amount.
  EXPECT_EQ(f.focusWidget(), f.EditMonnaieRestantDu);
  // Each case spoils one field and names the control that must receive the cursor. The last one is
  // not an entry error in the amount itself: 5,00 is due but no bank is chosen, so the cursor goes
  // to the bank button.
  const struct {
    std::function<void()> Saisir;
    QWidget* Attendu;
  } cas[] = {
      {[&f] { f.EditCodeRegime->setText("XX"); }, f.EditCodeRegime},
      {[&f] { f.EditRefFiscale->setText("IS1"); }, f.EditRefFiscale},
      {[&f] { f.EditCheminCreation->setText("/nulle/part"); }, f.EditCheminCreation},
      {[&f] { f.EditSIRET->setText("123"); }, f.EditSIRET},
      {[&f] { f.EditRefEmet->clear(); }, f.EditRefEmet},
      {[&f] { f.EditMonnaieRestantDu->setText("5,00"); }, f.BitBtnChoixBqe1},
  };
  for (const auto& c : cas) {
    // Prepares the window again so that the field spoiled by the previous case is valid once more;
    // otherwise the earlier error would be met first and the cursor would stop there.
    Preparer(f);
    // The focus is first put on an unrelated button, so the expected position can come from the
    // failed check alone and not from where the cursor already was.
    f.BitBtnChercher->setFocus();
    c.Saisir();
    EXPECT_FALSE(f.BitBtnOkClick());
    EXPECT_EQ(f.focusWidget(), c.Attendu) << Operateur->Messages.back();
  }
}

TEST_F(FenetreEDITVA, ReferenceFiscaleSaisieRetenueApresLEnvoiSeulement) {
  TFormEDITVA f;
  Preparer(f);
  f.EditRefFiscale->setText("TVA2");
  Operateur->Reponses = {mrNo};
  EXPECT_FALSE(f.BitBtnOkClick());
  // The refused confirmation must leave the stored reference untouched: it is still empty here,
  // although "TVA2" is typed in the window. It is written after the successful sending below.
  EXPECT_EQ(LireReferenceObligationFiscale("TVA"), "");
  Operateur->Reponses = {mrYes};
  ASSERT_TRUE(f.BitBtnOkClick());
  EXPECT_EQ(LireReferenceObligationFiscale("TVA"), "TVA2");
}

TEST_F(FenetreEDITVA, LancementAutomatiqueMailSansFenetreEtCompteRenduPDF) {
  TFormEDITVA f;
  // Set before the initialisation, as the unattended caller would have it, and left on while the
  // run is started by InitialiserEDITVASansFenetre instead of a click.
  f.EnvoieAuto = true;
  Preparer(f);
  f.CheckBoxEmail->setChecked(true);
  DepotReussi = false;
  f.InitialiserEDITVASansFenetre(false, 0, Currency(), 0, Currency(), 0, Currency());
  // One sending took place, and it was told to show no window. The failure then has to come back
  // through ListeErreur, prefixed with the dossier code.
  EXPECT_EQ(EnvoisSansFenetre, (std::vector<bool>{true}));
  EXPECT_EQ(f.ListeErreur, (std::vector<std::string>{"[D1] Une erreur est survenue lors de la construction de votre mail. "
                                                     "\r\nVérifiez qu'un programme de messagerie est bien configuré sur "
                                                     "votre poste."}));
  EXPECT_TRUE(Transmis().empty());
  // The caller is handed the control report of the file.
  EXPECT_EQ(f.GenerationPDF, (fs::path(FTemp) / "1 D1032025.pdf").string());
  EXPECT_TRUE(fs::exists(f.GenerationPDF));
}

TEST_F(FenetreEDITVA, OptionsRetenuesPourLeDossier) {
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (1, \"1\", \"D1\", \"BANQUE A\"), "
      "(2, \"1\", \"D9\", \"AUTRE DOSSIER\")",
      "DB_C_COMMUN");
  {
    TFormEDITVA f;
    f.APayer = Currency::DepuisEntier(100);
    // APayer is given before the preparation, since the initialisation copies it into the amount
    // field as "100,00".
    Preparer(f);
    EXPECT_EQ(f.EditMonnaieRestantDu->text(), "100,00");
    f.ChoisirBanque(1, 1);
    f.CheckBoxEmail->setChecked(true);
    // The options are written during this successful run, and the block then ends the first
    // window. The next one can therefore have them from the INFOS_FENETRE table alone.
    ASSERT_TRUE(f.BitBtnOkClick());
  }
  // The star is the wildcard of the Jet engine's LIKE, which matches any run of characters after
  // "BQE_CODE1=".
  EXPECT_EQ(Lignes("SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_FENETRE = \"FormEDITVA\" AND IF_INFO LIKE \"BQE_CODE1=*\""),
            (std::vector<std::string>{"BQE_CODE1=1"}));
  // A bank that is not the dossier's is not taken back.
  Sql("UPDATE INFOS_FENETRE SET IF_INFO = \"BQE_CODE2=2\" WHERE IF_INFO = \"BQE_CODE2=0\"");
  // Initialised without Preparer, so that nothing but the stored options and the new amount fills
  // it. Bank 1 belongs to dossier D1 and is taken back; bank 2 belongs to D9, so the second
  // account stays empty and unticked.
  TFormEDITVA g;
  g.APayer = Currency::DepuisEntier(80);
  g.AnneeGen = 2025;
  g.MoisGen = 3;
  g.InitialiserFenetre();
  EXPECT_TRUE(g.CheckBoxEmail->isChecked());
  EXPECT_EQ(g.Banque(1), 1);
  EXPECT_EQ(g.EditIntBqe1->text().toStdString(), "BANQUE A");
  EXPECT_EQ(g.Banque(2), 0);
  // The amount comes from the new return and not from the options: 80,00, whereas the earlier
  // window had 100,00.
  EXPECT_EQ(g.EditMonnaieRestantDu->text(), "80,00");
  EXPECT_FALSE(g.CheckBox2ndCpte->isChecked());
}

TEST_F(FenetreEDITVA, OptionsRemplaceesEnUnBlocUnEchecGardeLesPrecedentes) {
  {
    TFormEDITVA f;
    Preparer(f);
    f.CheckBoxEmail->setChecked(true);
    ASSERT_TRUE(f.BitBtnOkClick());
  }
  const std::string options = "SELECT IF_INFO FROM INFOS_FENETRE WHERE IF_FENETRE = \"FormEDITVA\" ORDER BY IF_INFO";
  const std::vector<std::string> avant = Lignes(options);
  // Fixes the number of options as well as proving that something was saved. With an empty list
  // the final comparison would succeed without showing anything.
  ASSERT_EQ(avant.size(), 10u);
  // The next save cannot write its first option: another window holds that text under a unique index.
  Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES (\"Autre\", \"CheckBoxEmail=" +
      KELValSQLJet::Instance().Booleen(false) + "\")");
  // The index covers the whole table, not one window. The row just added for "Autre" holds the
  // text that the next window will write for its unticked mail box, so that insertion is refused
  // by the engine.
  Sql("CREATE UNIQUE INDEX UniqueInfo ON INFOS_FENETRE (IF_INFO)");
  TFormEDITVA f;
  Preparer(f);
  // Unticked so that the text to save becomes exactly the one already present in the other
  // window's row; ticked, it would not collide with it.
  f.CheckBoxEmail->setChecked(false);
  EXPECT_ANY_THROW(f.BitBtnOkClick());
  // Saving removes the old options and then writes the new ones. After the refused insertion all
  // ten earlier rows are there again, which holds as long as both steps stay in one transaction.
  EXPECT_EQ(Lignes(options), avant);
}

TEST_F(FenetreEDITVA, MontantSaisiEnEurosEntiersAvecSesBlancs) {
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (1, \"1\", \"D1\", \"BANQUE A\")", "DB_C_COMMUN");
  TFormEDITVA f;
  f.APayer = Currency::DepuisEntier(1234);
  Preparer(f);
  f.ChoisirBanque(1, 1);
  f.EditMonnaieRestantDu->clear();
  // Typed key by key so that the filter of the field sees each character. The blank, the minus
  // sign, the comma and the point are dropped, the digits 1, 2, 3 and 4 remain, and the display
  // groups them as "1 234".
  QTest::keyClicks(f.EditMonnaieRestantDu, "1 2-3,.4");
  EXPECT_EQ(f.EditMonnaieRestantDu->text(), "1 234");
  ASSERT_TRUE(f.BitBtnOkClick());
  // The amount typed is the one paid, not a zero.
  EXPECT_EQ(f.Generation().EditMonnaieRestantDu, Currency::DepuisEntier(1234));
}

TEST_F(FenetreEDITVA, PortailInjoignableEstUnEchec) {
  // A firm on JeDeclare whose library cannot be reached: the sending failed, whatever the deposit would say.
  Sql("UPDATE CABINET SET CAB_WS_JDC = True WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  // The SQL went straight to the base, while the program reads the firm from an open table; that
  // table has to be read again before the new portal setting is seen.
  Rafraichir(DataModuleBDDCommun().TableCABINET());
  // A real file is written, so a failure of the sending cannot be put down to a missing file.
  std::string fichier = FSortie + "/1 D1032025.TVA";
  std::ofstream(fichier) << "UNA:+,? '";
  EXPECT_FALSE(EnvoiDuProgramme(fichier));
}

// The JeDeclare library: every deposit is taken; the releases are counted.
class TPortailJDCEDITVA : public IBibliothequeWSJDC {
public:
  // Keeps a reference to the counter of the test, so several library objects add to the same
  // number. The library has to be released before that counter goes out of scope.
  explicit TPortailJDCEDITVA(int& Liberations) : FLiberations(Liberations) {}
  void WSJDCInitialisation(const TShortString&, const TShortString&, const TShortString&, const TShortString&,
                           const TShortString&) override {}
  // Both the result and the code "00" report success, so the sending finds the deposit accepted on
  // either reading.
  bool WSJDCEnvoiFichierEDI(const TShortString&, const TShortString&, uint8_t, TShortString& Code,
                            const std::string&) override {
    Code = ChaineCourteWSJDC("00");
    return true;
  }
  void WSJDCTraduireCodeRetour(TShortString& Texte, int32_t) override { Texte = ChaineCourteWSJDC(""); }
  void WSJDCRecupListeMessage(TShortString& Code, TDateTime, TDateTime, uint8_t, uint8_t, uint8_t, std::string&) override {
    Code = ChaineCourteWSJDC("00");
  }
  std::string WSJDCDerniereErreur() override { return ""; }
  bool WSJDCLectureMessage(const TShortString&, const TShortString&, TMessageWSJDC&, uint8_t, bool) override { return false; }
  // The count is how the test sees that the library was unloaded, since a release has no other
  // visible effect here.
  void WSJDCLiberationDll() override { ++FLiberations; }

private:
  int& FLiberations;
};

TEST_F(FenetreEDITVA, DepotJeDeclareConfirmeAUnUtilisateurSeulement) {
  Sql("UPDATE CABINET SET CAB_WS_JDC = True, CAB_WS_CPT_UTIL = \"u\", CAB_WS_MDP_UTIL = \"\" WHERE CAB_CODE = \"1\"",
      "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableCABINET());
  int liberations = 0;
  // Each loading builds a new portal object bound to the same counter. The loader ignores the path
  // it is given, so no real library is needed on the machine.
  DefinirChargeurWSJeDeclare([&liberations](const std::string&) { return std::make_unique<TPortailJDCEDITVA>(liberations); });
  const std::string confirmation = "Le fichier a été déposé sur le portail JeDeclare.";
  const TIdentiteEDITVA& identite = IdentiteProduitEDITVA();
  std::string fichier = FSortie + "/1 D1032025.TVA";
  std::ofstream(fichier) << "UNA:+,? '";
  // The last argument is the unattended flag: false here, so the confirmation is shown once. It is
  // true in the second call, after which the number of confirmations must still be one.
  ASSERT_TRUE(FEnvoyerDuProgramme()(fichier, "télé déclaration TVA 03/2025", false, identite, false));
  EXPECT_EQ(std::count(Operateur->Messages.begin(), Operateur->Messages.end(), confirmation), 1);
  // Unattended: the library is started afresh and nothing is shown.
  const int avant = liberations;
  fichier = FSortie + "/2 D1032025.TVA";
  std::ofstream(fichier) << "UNA:+,? '";
  ASSERT_TRUE(FEnvoyerDuProgramme()(fichier, "télé déclaration TVA 03/2025", false, identite, true));
  EXPECT_EQ(std::count(Operateur->Messages.begin(), Operateur->Messages.end(), confirmation), 1);
  // The second sending released the library loaded by the first one. The count taken before the
  // call is compared, not a fixed number, because the first sending may have released it as well.
  EXPECT_GT(liberations, avant);
  // Released while the counter is still alive, then the loader is removed. Without this the portal
  // object would keep a reference to a local variable of a finished test.
  LibererWSJeDeclare();
  DefinirChargeurWSJeDeclare({});
}

TEST_F(FenetreEDITVA, LancementAutomatiqueUnMessageEnvoieDeuxArretent) {
  {
    TFormEDITVA f;
    f.EnvoieAuto = true;
    Preparer(f, {"Zone absente"});
    // The number of messages before the run is noted, so that the test can prove that the
    // unattended run added none, whatever the preparation had already shown.
    const size_t questions = Operateur->Messages.size();
    f.InitialiserEDITVASansFenetre(false, 0, Currency(), 0, Currency(), 0, Currency());
    // A single message is passed on to the caller with the dossier code in front, and the sending
    // still takes place.
    EXPECT_EQ(f.ListeErreur, (std::vector<std::string>{"[D1] Zone absente"}));
    // Nothing asked, and the return sent.
    EXPECT_EQ(Operateur->Messages.size(), questions);
    EXPECT_EQ(Transmis(), (std::vector<std::string>{"3"}));
  }
  Sql("UPDATE CERFA_TVA SET CT_TRANSMIS = FALSE");
  // Removes the return of the first run, so that the empty list checked at the end speaks of the
  // second run alone.
  Sql("DELETE FROM CERFA_TVA");
  TFormEDITVA f;
  f.EnvoieAuto = true;
  // The control function installed by Preparer accepts any file, so the stop seen here comes from
  // the number of messages and not from the control report.
  Preparer(f, {"Zone absente", "Montant négatif"});
  f.InitialiserEDITVASansFenetre(false, 0, Currency(), 0, Currency(), 0, Currency());
  EXPECT_EQ(f.ListeErreur.size(), 2u);
  EXPECT_TRUE(Transmis().empty());
  // The file is gone; only the control report of the first run stays for its caller.
  EXPECT_FALSE(fs::exists(FTemp + "/1 D1032025.TVA"));
}

TEST_F(FenetreEDITVA, AdresseDuPortailDemandeeEtCabinetDisparu) {
  const std::string cabinet = "CAB_CODE = \"1\"";
  // The firm may have no parameter row yet. An UPDATE on a missing row would change nothing and
  // raise no error, and the e-mail address would then not be empty for the expected reason.
  if (Lignes("SELECT CAB_CODE FROM CABINET_PARAMETRE WHERE " + cabinet, "DB_C_COMPTA").empty())
    Sql("INSERT INTO CABINET_PARAMETRE (CAB_CODE) VALUES (\"1\")", "DB_C_COMPTA");
  Sql("UPDATE CABINET_PARAMETRE SET CAB_EMAIL_EDITVA = \"\" WHERE " + cabinet, "DB_C_COMPTA");
  const std::string question = "L'adresse e-mail du portail pour EDI-TVA n'est pas renseignée.\rSouhaitez-vous le faire maintenant ?";
  {
    // Declined: the sending goes on without the parameters window.
    TFormEDITVA f;
    Preparer(f);
    f.CheckBoxEmail->setChecked(true);
    // Two questions follow each other: no to entering the address, then yes to creating the files.
    // The order of the answers is the order of the questions.
    Operateur->Reponses = {mrNo, mrYes};
    EXPECT_TRUE(f.BitBtnOkClick());
    // The last message is the confirmation of the files, so the question about the address is the
    // one before it.
    EXPECT_EQ(Operateur->Messages.at(Operateur->Messages.size() - 2), question);
    EXPECT_EQ(ParametresOuverts, 0);
  }
  Sql("DELETE FROM CERFA_TVA");
  Sql("DELETE FROM GEN_EDI_TDFC", "DB_C_COMPTA");
  {
    // Accepted, and the firm's row is gone meanwhile: nothing sent, nothing kept.
    TFormEDITVA f;
    Preparer(f);
    f.CheckBoxEmail->setChecked(true);
    // Runs inside the replaced parameters window, between the yes and the moment the window reads
    // the firm again. The row is therefore present when the question is asked and absent when it
    // is needed.
    ApresParametres = [cabinet] { Sql("DELETE FROM CABINET_PARAMETRE WHERE " + cabinet, "DB_C_COMPTA"); };
    Operateur->Reponses = {mrYes};
    // The first block already recorded a sending; it is cleared so that the emptiness checked
    // below concerns this window.
    Envois.clear();
    EXPECT_FALSE(f.BitBtnOkClick());
    EXPECT_EQ(ParametresOuverts, 1);
    EXPECT_EQ(Operateur->Messages.back(), "Le code cabinet est introuvable !");
    EXPECT_TRUE(Envois.empty());
    EXPECT_TRUE(Transmis().empty());
    EXPECT_EQ(LignesJournal(), 0u);
    // The file is gone (the first sending's mail to the client left only its control report).
    EXPECT_FALSE(fs::exists(FTemp + "/1 D1032025.TVA"));
  }
}

TEST_F(FenetreEDITVA, ToucheDeForcageLaisseContinuerMalgreLesErreurs) {
  TFormEDITVA f;
  // Copied before Preparer replaces it: this test is about the window's own control report, which
  // is put back two lines further on.
  const auto controleDeLaFenetre = f.ControlerGeneration;
  Preparer(f, {"Zone absente"});
  f.ControlerGeneration = controleDeLaFenetre;
  // A file the decoder reads as one line.
  f.Generer = [generer = f.Generer](TGenerationEDITVA& g) {
    generer(g);
    std::ofstream(g.ListeFicGen.front()) << "UNB+UNOX:3'";
  };
  // Shown, unlike in most tests here, because the key press below is delivered to the window
  // itself.
  f.show();
  // An error: the report offers no way on and leaves the decoded file out; the files go.
  EXPECT_FALSE(f.BitBtnOkClick());
  EXPECT_FALSE(Executeur->ContinuerVisible);
  EXPECT_EQ(Executeur->LignesCompteRendu, 0u);
  EXPECT_TRUE(fs::is_empty(FTemp));
  // Ctrl and the force key: the report may go on, with the decoded file.
  QTest::keyClick(&f, ToucheParametresCaches() == 123 ? Qt::Key_F12 : Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(f.ActivationContinuer);
  // The result is not checked: the executor cancels the report window as it does the others. What
  // matters is the state it noted, the button to continue and a filled list.
  f.BitBtnOkClick();
  EXPECT_TRUE(Executeur->ContinuerVisible);
  EXPECT_GT(Executeur->LignesCompteRendu, 0u);
  f.hide();
}

TEST_F(FenetreEDITVA, PaiementDuRegimeSimplifieSuiviApresLEnvoiSeulement) {
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (1, \"1\", \"D1\", \"BANQUE A\")", "DB_C_COMMUN");
  Sql("INSERT INTO MODULE_DECLARATIF_TVA (CAB_CODE, DOS_CODE, MD_TVA_ANNEE, MD_TVA_MOIS, MD_TVA_ENVOYE) VALUES (\"1\", "
      "\"D1\", 2025, 3, \"5\")",
      "DB_C_COMPTA");
  // The ampersand joins texts in Jet SQL. Rows without a bank are left out, so the list stays
  // empty as long as no payment was recorded, although the row inserted above exists from the
  // start.
  auto suivi = [] {
    return Lignes("SELECT MD_TVA_ENVOYE & \"|\" & MD_TVA_BANQUE & \"|\" & MD_TVA_MT_PRELEVEMENT FROM MODULE_DECLARATIF_TVA "
                  "WHERE MD_TVA_BANQUE IS NOT NULL",
                  "DB_C_COMPTA");
  };
  TFormEDITVA f;
  f.APayer = Currency::DepuisEntier(120);
  Preparer(f);
  // Set after the preparation, which puts the RM regime in place.
  f.RegimeTVA = "ST";
  f.ChoisirBanque(1, 1);
  f.CheckBoxEmail->setChecked(true);
  DepotReussi = false;
  EXPECT_FALSE(f.BitBtnOkClick());
  EXPECT_TRUE(suivi().empty());
  DepotReussi = true;
  ASSERT_TRUE(f.BitBtnOkClick());
  // The row's former "5" is replaced by the code of the log entry, followed by the bank as number
  // and name and the amount: for a log code of 1 the text would be "1|1§BANQUE A|120".
  EXPECT_EQ(suivi(), (std::vector<std::string>{std::to_string(f.CodeGenEDI) + "|1§BANQUE A|120"}));
}

TEST_F(FenetreEDITVA, EnvoiDirectNumeroDuJourEtSecurisation) {
  Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_TYPE_ENVOI, DEST_LIB) VALUES (\"DGI\", \"DGI\", \"D\", "
      "\"Impots\"), (\"SIE75\", \"DGI\", \"P\", \"SIE\")",
      "DB_C_COMPTA");
  if (Lignes("SELECT CAB_CODE FROM CABINET_PARAMETRE WHERE CAB_CODE = \"1\"", "DB_C_COMPTA").empty())
    Sql("INSERT INTO CABINET_PARAMETRE (CAB_CODE) VALUES (\"1\")", "DB_C_COMPTA");
  // The counter is left at 5 with yesterday's date: floor drops the time of day from the current
  // date and one day is taken off. Since the date is not today's, numbering has to start again at
  // 1 and not go on with 6.
  Sql("UPDATE CABINET_PARAMETRE SET CAB_NUM_AGR_DGI = \"1234567\", CAB_EMAIL_EDITVA = \"tva@portail.test\", "
      "CAB_NUM_GEN_JOUR = 5, CAB_SIGNE = TRUE, CAB_DATE_CPT = " + KELValSQLJet::Instance().DateHeure(std::floor(Now()) - 1) +
          " WHERE CAB_CODE = \"1\"",
      "DB_C_COMPTA");
  const std::string prog = Chemin("prog");
  fs::create_directories(prog);
  const std::string repProgramme = ParametrageCommun().RepProgramme;
  ParametrageCommun().RepProgramme = prog;
  std::vector<std::vector<std::string>> lances;
  const auto lancer = TFormEDITVA::LancerProgramme;
  // The program to start is replaced by a list of its arguments, so the test sees both whether it
  // was started and with what.
  TFormEDITVA::LancerProgramme = [&lances](const std::vector<std::string>& a) { lances.push_back(a); };
  // Runs its function when the scope ends. A failed ASSERT returns from the test at once, so
  // restoring at the end of the body would be skipped and later tests would keep these settings.
  // It is declared after the list, so the starter is put back before the list is destroyed.
  struct TRetour {
    std::function<void()> F;
    ~TRetour() { F(); }
  } retour{[&] {
    ParametrageCommun().RepProgramme = repProgramme;
    TFormEDITVA::LancerProgramme = lancer;
  }};
  // Reads the stored counter, not the one displayed. The reference shows the next number as soon
  // as the window opens, while the table moves on after a successful sending.
  auto compteur = [] {
    return Lignes("SELECT CAB_NUM_GEN_JOUR FROM CABINET_PARAMETRE WHERE CAB_CODE = \"1\"", "DB_C_COMPTA").at(0);
  };
  {
    TFormEDITVA f;
    Preparer(f);
    // The recipient takes the files directly: its mark and the securing box; the first reference of the day.
    EXPECT_FALSE(f.LabelEnvoiDirectDGI->isHidden());
    EXPECT_FALSE(f.CheckBoxSecuFic->isHidden());
    EXPECT_TRUE(f.EnvoiDirectDGI());
    EXPECT_EQ(f.EditRefEmet->text().right(3), "001");
    // The firm's signature flag, kept by the engine as "1" in its text column.
    EXPECT_TRUE(f.RadioSigne->isChecked());
    f.CheckBoxSecuFic->setChecked(true);
    ASSERT_TRUE(f.BitBtnOkClick());
    EXPECT_EQ(f.EditRefSysteme->text(), "1234567");
    EXPECT_EQ(compteur(), "1");
    // No securing program installed: nothing started.
    EXPECT_TRUE(lances.empty());
  }
  // An empty file is enough: its presence in the program folder is what makes the window start it,
  // and the replaced starter does not run it.
  std::ofstream(prog + "/" + TFormEDITVA::ProgrammeSecurisation) << "";
  Sql("DELETE FROM CERFA_TVA");
  {
    TFormEDITVA f;
    Preparer(f);
    EXPECT_EQ(f.EditRefEmet->text().right(3), "002");
    f.CheckBoxSecuFic->setChecked(true);
    ASSERT_TRUE(f.BitBtnOkClick());
    EXPECT_EQ(compteur(), "2");
    ASSERT_EQ(lances.size(), 1u);
    ASSERT_GE(lances[0].size(), 3u);
    EXPECT_EQ(lances[0][0], prog + "/" + TFormEDITVA::ProgrammeSecurisation);
    // The path passed is that of the output folder, so the securing starts once the file has been
    // moved there.
    EXPECT_EQ(lances[0][1], "/NOM_FICHIER=" + FSortie + "/1 D1032025.TVA");
    EXPECT_EQ(lances[0][2], "/CABINET=1");
  }
  Sql("DELETE FROM CERFA_TVA");
  {
    // A partner's recipient: neither mark nor securing, the counter left as it is.
    Sql("DELETE FROM INFOS_FENETRE");
    // The remembered options are replaced by one that names SIE75 as recipient. That one is
    // recorded with sending type "P", whereas "DGI" has type "D", and this difference turns direct
    // sending off.
    Sql("INSERT INTO INFOS_FENETRE (IF_FENETRE, IF_INFO) VALUES (\"FormEDITVA\", \"CODE_DEST=SIE75\")");
    TFormEDITVA f;
    Preparer(f);
    // The reference still shows the next number, 003, but since nothing goes directly the stored
    // counter stays at 2 and the securing program is not started again.
    EXPECT_EQ(f.EditRefEmet->text().right(3), "003");
    EXPECT_TRUE(f.LabelEnvoiDirectDGI->isHidden());
    EXPECT_FALSE(f.CheckBoxSecuFic->isChecked());
    EXPECT_FALSE(f.EnvoiDirectDGI());
    ASSERT_TRUE(f.BitBtnOkClick());
    EXPECT_EQ(compteur(), "2");
    EXPECT_EQ(lances.size(), 1u);
  }
}

TEST_F(FenetreEDITVA, ChoixDesBanquesSansCellesDejaPrises) {
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (1, \"1\", \"D1\", \"BANQUE A\"), "
      "(2, \"1\", \"D1\", \"BANQUE B\"), (3, \"1\", \"D1\", \"BANQUE C\"), (4, \"1\", \"D9\", \"AUTRE DOSSIER\")",
      "DB_C_COMMUN");
  TFormEDITVA f;
  f.APayer = Currency::DepuisEntier(100);
  Preparer(f);
  Executeur->BanqueChoisie = 1;
  // click() goes through the button's real signal and returns after the executor has answered, so
  // the bank can be compared on the next lines.
  f.BitBtnChoixBqe1->click();
  EXPECT_EQ(Executeur->TitreChoix, "Sélection de la banque");
  // Bank 4 belongs to another dossier and is left out.
  EXPECT_EQ(Executeur->Proposees, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(f.Banque(1), 1);
  EXPECT_EQ(f.EditIntBqe1->text().toStdString(), "BANQUE A");
  // Here the tick holds, because 100,00 is due; with no amount the same box unticks itself.
  f.CheckBox2ndCpte->click();
  ASSERT_TRUE(f.CheckBox2ndCpte->isChecked());
  Executeur->BanqueChoisie = 2;
  f.BitBtnChoixBqe2->click();
  EXPECT_EQ(f.Banque(2), 2);
  // Account 2 again: neither account 1's nor its own bank.
  Executeur->BanqueChoisie = 0;
  f.BitBtnChoixBqe2->click();
  // Bank 1 is taken by the first account and bank 2 by the second, so 3 is what remains. The
  // choice was cancelled, and the bank already set is kept.
  EXPECT_EQ(Executeur->Proposees, (std::vector<int32_t>{3}));
  EXPECT_EQ(f.Banque(2), 2);
}

TEST_F(FenetreEDITVA, MailAuClientApresLEnvoiSeulement) {
  Sql("UPDATE DOSSIER SET DOS_ADR_EMAIL = \"client@exemple.test\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (1, \"1\", \"D1\", \"BANQUE A\")", "DB_C_COMMUN");
  {
    TFormEDITVA f;
    f.APayer = Currency::DepuisEntier(100);
    Preparer(f);
    f.ChoisirBanque(1, 1);
    f.CheckBoxEmail->setChecked(true);
    f.CheckBoxEnvoiClient->setChecked(true);
    // A failed deposit mails nobody.
    DepotReussi = false;
    EXPECT_FALSE(f.BitBtnOkClick());
    EXPECT_TRUE(MailsClient.empty());
    DepotReussi = true;
    ASSERT_TRUE(f.BitBtnOkClick());
    ASSERT_EQ(MailsClient.size(), 1u);
    const TMailClient& m = MailsClient[0];
    EXPECT_EQ(m.Adresse, "client@exemple.test");
    EXPECT_EQ(m.Objet, "Télé déclaration TVA 03/2025");
    // Part of the text is compared, with the bank by name and the amount with its decimal comma;
    // on failure the whole text is printed, since the position alone would not help.
    EXPECT_NE(m.Texte.find("* sur la banque \"BANQUE A\" pour la somme de 100,00 Euros."), std::string::npos) << m.Texte;
    EXPECT_FALSE(m.SansFenetre);
    // The control report of the file goes with it, as a PDF of the temporary folder.
    EXPECT_EQ(m.Piece, f.GenerationPDF);
    EXPECT_EQ(fs::path(m.Piece).parent_path(), fs::path(FTemp));
    // The text is extracted from the PDF to prove that it is a readable report and not just a file
    // with the right name. The dash sends the text to standard output.
    EXPECT_NE(test::SortieCommande("pdftotext '" + m.Piece + "' - 2>/dev/null").find("Compte rendu"), std::string::npos);
  }
  Sql("DELETE FROM CERFA_TVA");
  // Unattended, a mail that cannot be made is written to the run's messages; the filing stays sent.
  MailClientReussi = false;
  TFormEDITVA f;
  f.EnvoieAuto = true;
  Preparer(f);
  f.InitialiserEDITVASansFenetre(true, 0, Currency(), 0, Currency(), 0, Currency());
  // One mail from the attended run and one from this one: the attempt is counted even though it
  // reports a failure.
  ASSERT_EQ(MailsClient.size(), 2u);
  EXPECT_TRUE(MailsClient[1].SansFenetre);
  EXPECT_EQ(f.ListeErreur, (std::vector<std::string>{"[D1] Une erreur est survenue lors de la construction de votre mail. \r\n"
                                                      "Vérifiez qu'un programme de messagerie est bien configuré sur votre poste."}));
  // The mail to the client comes after the deposit was recorded. Its failure is therefore reported
  // but does not undo the mark on the return.
  EXPECT_EQ(Transmis(), (std::vector<std::string>{"3"}));
}

TEST_F(FenetreEDITVA, OptionsDEnvoiParPortailEtAccesEntreprise) {
  {
    // No portal: the recipients' mail.
    TFormEDITVA f;
    Preparer(f);
    EXPECT_EQ(f.CheckBoxEmail->text().toStdString(), "Envoi par e-mail au(x) destinataire(s)");
  }
  Sql("UPDATE CABINET SET CAB_WS_JDC = True WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableCABINET());
  Sql("DELETE FROM CERFA_TVA");
  {
    TFormEDITVA f;
    Preparer(f);
    EXPECT_EQ(f.CheckBoxEmail->text().toStdString(), "Envoi par WebService à JeDeclare");
    EXPECT_TRUE(f.CheckBoxEmail->isChecked());
  }
  Sql("DELETE FROM CERFA_TVA");
  DataModuleBDDCommun().SetModeAccesClient(true);
  // Company access is a setting of the shared data module and would stay on for later tests; the
  // destructor turns it off even when an assertion ends the test early.
  struct TRetour {
    ~TRetour() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } retour;
  {
    // A company without a portal account of its dossier cannot send.
    TFormEDITVA f;
    Preparer(f);
    EXPECT_FALSE(f.CheckBoxEmail->isEnabled());
    EXPECT_FALSE(f.CheckBoxEmail->isChecked());
    EXPECT_TRUE(f.CheckBoxEnvoiClient->isHidden());
  }
  Sql("DELETE FROM CERFA_TVA");
  // With a portal account of the dossier itself, the company may send: the mail box is enabled and
  // ticked again in the window opened afterwards.
  Parametre("PAR_WS_CPT_UTIL", "dossier");
  TFormEDITVA f;
  Preparer(f);
  ASSERT_TRUE(f.CheckBoxEmail->isChecked());
  // The file is deposited from the temporary folder and does not stay anywhere.
  ASSERT_TRUE(f.BitBtnOkClick());
  ASSERT_EQ(Envois.size(), 1u);
  // The record is "description|path"; what follows the bar is the path, which shows that the file
  // was not moved to the output folder.
  EXPECT_EQ(Envois[0].substr(Envois[0].find('|') + 1), FTemp + "/1 D1032025.TVA");
  EXPECT_TRUE(fs::is_empty(FTemp));
  EXPECT_TRUE(fs::is_empty(FSortie));
  EXPECT_EQ(Transmis(), (std::vector<std::string>{"3"}));
}

TEST_F(FenetreEDITVA, RemboursementProposeEtSaBanque) {
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (1, \"1\", \"D1\", \"BANQUE A\")", "DB_C_COMMUN");
  {
    // A return without refund line: no refund controls.
    TFormEDITVA f;
    Preparer(f);
    EXPECT_TRUE(f.CheckBoxRembTVA->isHidden());
    EXPECT_TRUE(f.GroupBoxRbtTVA->isHidden());
  }
  // A credit asked back on line 26 with its reason ticked.
  const std::string code = Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").front();
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (%s, \"26\", 500)", code));
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE) VALUES (%s, \"COCHE_CREDIT\", \"x\")", code));
  Sql("DELETE FROM CERFA_TVA WHERE CT_CODE <> " + code);
  // Filled by hand and not by Preparer, which would insert another March 2025 return without these
  // refund lines.
  TFormEDITVA f;
  f.AnneeGen = 2025;
  f.MoisGen = 3;
  f.RegimeTVA = "RM";
  f.InitialiserFenetre();
  EXPECT_FALSE(f.CheckBoxRembTVA->isHidden());
  EXPECT_TRUE(f.CheckBoxRembTVA->isChecked());
  // The account box first, then its bank.
  EXPECT_TRUE(f.CheckBoxRbtTVA->isEnabled());
  EXPECT_FALSE(f.XPBitBtnSelectBqeRbtTVA->isEnabled());
  f.CheckBoxRbtTVA->click();
  EXPECT_TRUE(f.XPBitBtnSelectBqeRbtTVA->isEnabled());
  Executeur->BanqueChoisie = 1;
  f.XPBitBtnSelectBqeRbtTVA->click();
  EXPECT_EQ(f.EditBqeRbtTva->text().toStdString(), "BANQUE A");
  // Unticking the transfer unticks the account box and locks its bank.
  f.CheckBoxRembTVA->click();
  EXPECT_FALSE(f.CheckBoxRbtTVA->isChecked());
  EXPECT_FALSE(f.CheckBoxRbtTVA->isEnabled());
  EXPECT_FALSE(f.XPBitBtnSelectBqeRbtTVA->isEnabled());
}

TEST_F(FenetreEDITVA, GenerationEnEchecNeVaPasPlusLoin) {
  TFormEDITVA f;
  Preparer(f);
  f.Generer = [this](TGenerationEDITVA& g) {
    const std::string fichier = FTemp + "/1 D1032025.TVA";
    // The file is written and listed before the exception, as a generation broken off half way
    // would leave it. The window can thus find and delete it although the generator did not return
    // normally.
    std::ofstream(fichier) << "UNA:+,? 'UNB";
    g.ListeFicGen = {fichier};
    throw EGestion("Zone introuvable");
  };
  bool controle = false;
  // The assignment both records the call and answers true, so the flag stays false only if the
  // control was never reached.
  f.ControlerGeneration = [&controle](TGenerationEDITVA&) { return controle = true; };
  EXPECT_FALSE(f.BitBtnOkClick());
  // The wait window told the error; the half-written file is neither checked, sent nor kept.
  EXPECT_NE(std::find(Operateur->Messages.begin(), Operateur->Messages.end(), "Zone introuvable"), Operateur->Messages.end());
  EXPECT_FALSE(controle);
  EXPECT_TRUE(Envois.empty());
  EXPECT_TRUE(fs::is_empty(FTemp));
  EXPECT_TRUE(Transmis().empty());
}

// The window with the program's own generator reads the zone table and the pages of the newest year of the VAT
// layouts, at most the return's: the zone of that year is written, not that of another year.
TEST_F(FenetreEDITVA, ZonesDeLAnneeDesModelesDeLaDeclaration) {
  // Builds the delivered structure of the layouts base from the sources, then creates an empty
  // base from it. The generator reads its tables, which the test dossier does not bring along.
  GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("prog/Base"));
  const std::string plaq = Chemin("commun/C_PLAQVR.MDB");
  CreerBaseDepuisStructure(Chemin("prog/Base/DB_C_PLAQVR.STRUCT"), plaq);
  TKELDataBase base;
  base.SetName("DB_C_PLAQVR");
  base.SetDatabaseName("DB_C_PLAQVR");
  InitBDD(&base, plaq, false);
  const std::string etats = ParametrageCommun().RepEtat;
  // Declared after the base, so it is destroyed first and closes a base that still exists. The
  // folder name is held as a copy, because the setting it came from is changed below.
  struct TRetablir {
    TKELDataBase& B;
    const std::string Etats;
    ~TRetablir() {
      B.Close();
      ParametrageCommun().RepEtat = Etats;
    }
  } retablir{base, etats};
  // The layouts are those of the current year; the return is of the next one.
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(Now(), annee, mois, jour);
  ParametrageCommun().RepEtat = Chemin("etats");
  fs::create_directories(Chemin("etats/" + std::to_string(annee)));
  // A layout file in a folder named after the year is what makes that year count as available.
  test::EcrireEtat(Chemin("etats/" + std::to_string(annee) + "/3310CA31.vre"), {{tbHautDePage, 40, "3310-CA3"}});
  // The same box is described for year 0, the layouts' year and the return's year. The wanted row
  // alone carries "CA", the others "ZZ", so the file itself tells which one was read.
  for (int millesime : {0, annee, annee + 1})
    Sql(Format("INSERT INTO PARAMETRE_TDFC (PT_MILLESIME, PT_ETAT_TDFC, PT_CODE_TDFC, REG_CODE, PT_NATURE, PT_PARAM) "
               "VALUES (%d, \"3310CA3\", \"%s\", \"08\", \"HT\", \"MOA\")",
               millesime, millesime == annee ? "CA" : "ZZ"),
        "DB_C_PLAQVR");

  TFormEDITVA f;
  Retour(annee + 1, 3, 0);
  f.AnneeGen = annee + 1;
  f.MoisGen = 3;
  f.RegimeTVA = "RM";
  f.Generation().RepertoireTemporaire = FTemp;
  std::string octets;
  // The bytes are read here because the refusal that follows deletes the file. Returning false
  // also keeps the test away from the confirmation and the sending.
  f.ControlerGeneration = [&octets](TGenerationEDITVA& g) {
    if (g.ListeFicGen.size() != 1) return false;
    std::ifstream flux(g.ListeFicGen.front(), std::ios::binary);
    octets.assign(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
    return false;
  };
  f.InitialiserFenetre();
  // With layouts of 2025 and a return of 2026, for example, the year kept is 2025.
  EXPECT_EQ(f.Generation().MillesimeLiasseTVAEncours, annee);
  f.EditCheminCreation->setText(QString::fromStdString(FSortie));
  EXPECT_FALSE(f.BitBtnOkClick());
  // The box's amount in the zone of the layouts' year, alone.
  EXPECT_NE(octets.find(Format("IND++3310CA3   %.2d00000000CAMOA'MOA+ZZZ:100,00'", (annee + 1) % 100)), std::string::npos)
      << octets;
  EXPECT_EQ(octets.find("ZZMOA"), std::string::npos) << octets;

  // A return older than the layouts reads its own year.
  f.AnneeGen = annee - 1;
  f.InitialiserFenetre();
  EXPECT_EQ(f.Generation().MillesimeLiasseTVAEncours, annee - 1);
}

// The window with the program's own generator: a generation with a refund request abandoned at its control
// report, then one without refund: the sending logs the return alone, not a refund request never sent.
TEST_F(FenetreEDITVA, GenerationAbandonneeNeLaissePasSaDemandeDeRemboursement) {
  // The delivered booklet base, whose (here empty) zone table the generator reads.
  GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("prog/Base"));
  const std::string plaq = Chemin("commun/C_PLAQVR.MDB");
  CreerBaseDepuisStructure(Chemin("prog/Base/DB_C_PLAQVR.STRUCT"), plaq);
  TKELDataBase base;
  base.SetName("DB_C_PLAQVR");
  base.SetDatabaseName("DB_C_PLAQVR");
  InitBDD(&base, plaq, false);
  struct TFermer {
    TKELDataBase& B;
    ~TFermer() { B.Close(); }
  } fermer{base};

  TFormEDITVA f;
  // Saved before the preparation installs its substitute, then put back, so that the program's own
  // generator prepares the refund request.
  const auto generateur = f.Generer;
  Preparer(f);
  f.Generer = generateur;
  const std::string code = Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").front();
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (%s, \"26\", 500)", code));
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE) VALUES (%s, \"COCHE_CREDIT\", \"x\")", code));
  // Initialised a second time because the refund lines were added after the preparation had
  // already read the return.
  f.InitialiserFenetre();
  f.EditCheminCreation->setText(QString::fromStdString(FSortie));
  ASSERT_TRUE(f.CheckBoxRembTVA->isChecked());
  int controles = 0;
  // Refuses the first report and accepts the second. The total is checked at the end, which also
  // proves that both clicks reached the control.
  f.ControlerGeneration = [&controles](TGenerationEDITVA&) { return ++controles > 1; };
  EXPECT_FALSE(f.BitBtnOkClick());
  // The abandoned run left a prepared refund request in the generation object. The next run has to
  // clear it, or the sending would log it next to the return.
  EXPECT_EQ(f.Generation().RequeteValidationRbt.GET_TYPE_DECL, "R");
  EXPECT_EQ(LignesJournal(), 0u);

  f.CheckBoxRembTVA->click();
  ASSERT_FALSE(f.CheckBoxRembTVA->isChecked());
  ASSERT_TRUE(f.BitBtnOkClick());
  EXPECT_EQ(controles, 2);
  // One row of type "N" and no row of type "R": the request of the abandoned run did not reach the
  // log.
  EXPECT_EQ(Lignes("SELECT GET_TYPE_DECL, GET_IDENT_DEST FROM GEN_EDI_TDFC", "DB_C_COMPTA"),
            (std::vector<std::string>{"N|DGI"}));
}

// The output folder's "..." opens the folder selection on the folder shown: a folder chosen replaces it, a
// selection cancelled keeps it.
TEST_F(FenetreEDITVA, ChoixDuDossierDeSortie) {
  TFormEDITVA f;
  Preparer(f);
  const std::string autre = Chemin("autre");
  fs::create_directories(autre);
  std::string titre, depart;
  // Prepares the answer to the next folder dialogue. It has to be called before the click, since
  // the click does not return until the dialogue is closed.
  auto repondre = [&](bool Choisir) {
    // Choisir is captured by value because the function runs after this call has returned; the
    // other variables belong to the test and are still there.
    test::QuandModal([&, Choisir](QWidget* w) {
      auto* d = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(d, nullptr);
      titre = d->windowTitle().toStdString();
      // Both sides are brought to their canonical form, so a symbolic link in the path of the
      // temporary folder does not make equal folders look different.
      depart = fs::weakly_canonical(d->directory().absolutePath().toStdString()).string();
      if (!Choisir) return d->reject();
      d->setDirectory(QString::fromStdString(autre));
      // accept is protected in QFileDialog but public in QDialog. Being virtual, the call through
      // the base still runs the file dialogue's own version.
      static_cast<QDialog*>(d)->accept();
    });
  };
  repondre(false);
  QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
  EXPECT_EQ(titre, "Sélectionner le répertoire de création du fichier EDI-TVA");
  EXPECT_EQ(depart, fs::weakly_canonical(FSortie).string());
  EXPECT_EQ(f.EditCheminCreation->text().toStdString(), FSortie);
  repondre(true);
  QTest::mouseClick(f.BitBtnChercher, Qt::LeftButton);
  EXPECT_EQ(fs::weakly_canonical(f.EditCheminCreation->text().toStdString()), fs::weakly_canonical(autre));
}

// What the window shows of the return: a perimeter declaration gives its year, without month, accounts or test
// exchange; a head or member of a single taxable person makes no test exchange.
TEST_F(FenetreEDITVA, ControlesSelonLaSorteDeDeclaration) {
  TFormEDITVA f;
  Preparer(f);
  // The kind 3 appears twice: alone it differs from an ordinary return by the test exchange, and
  // with the perimeter flag it also loses month and accounts. The flag therefore counts on its own
  // and not through the kind.
  const struct {
    int32_t Assujetti;
    bool Perimetre, Essai, Banques;
    const char* Annee;
  } cas[] = {{0, false, true, true, ""}, {2, false, false, true, ""}, {3, false, false, true, ""},
             {3, true, false, false, "2025"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.Assujetti) + (c.Perimetre ? " perimetre" : ""));
    f.Assujetti = c.Assujetti;
    f.PerimetreAssujettiUnique = c.Perimetre;
    // The same window is initialised for each case, so controls hidden by one case must be shown
    // again by the next where needed.
    f.InitialiserFenetre();
    EXPECT_EQ(!f.CheckBoxESSAI->isHidden(), c.Essai);
    EXPECT_EQ(!f.MaskEditDateRedressement->isHidden(), c.Essai);
    // The label is a widget of its own in the form layout, so it has to be hidden along with its
    // field; otherwise the caption would remain alone.
    EXPECT_EQ(!f.FFormulaire->labelForField(f.MaskEditDate3514)->isHidden(), c.Essai);
    EXPECT_EQ(!f.GroupBoxBanques->isHidden(), c.Banques);
    EXPECT_EQ(!f.MaskEditDeclaration->isHidden(), !c.Perimetre);
    EXPECT_EQ(!f.EditAnneePerimetre->isHidden(), c.Perimetre);
    EXPECT_EQ(f.EditAnneePerimetre->text().toStdString(), c.Annee);
  }
}

// A wait form that keeps what the generation shows in it.
class TFormAttenteNotee : public IFormAttente {
public:
  // Both references belong to the caller: the wait object that owns the form and the list of the
  // test, which must outlive it.
  TFormAttenteNotee(TAttente& Proprietaire, std::vector<std::string>& Notes) : FProprietaire(Proprietaire), FNotes(Notes) {}
  // Titles are marked with a prefix, so that a title and a text with the same words cannot be
  // confused in the single list.
  void AppliquerTitre(const std::string& Titre) override { FNotes.push_back("titre|" + Titre); }
  void AppliquerTexte(const std::string& Texte) override { FNotes.push_back(Texte); }
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  // Runs the work directly, without an event loop, and keeps the result for Erreur. The notes are
  // thus complete when the call returns.
  void ExecuterModal() override { FErreur = FProprietaire.LancerTraitement(&FProprietaire); }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FProprietaire;
  std::vector<std::string>& FNotes;
  bool FErreur = false;
};

// The wait window follows the program's own generation of a return with its refund request: the file's name in
// its title, then each step, in the order they are written.
TEST_F(FenetreEDITVA, LaFenetreDAttenteSuitLesEtapesDeLaGeneration) {
  GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("prog/Base"));
  const std::string plaq = Chemin("commun/C_PLAQVR.MDB");
  CreerBaseDepuisStructure(Chemin("prog/Base/DB_C_PLAQVR.STRUCT"), plaq);
  TKELDataBase base;
  base.SetName("DB_C_PLAQVR");
  base.SetDatabaseName("DB_C_PLAQVR");
  InitBDD(&base, plaq, false);
  std::vector<std::string> notes;
  // Every wait window created from now on is the noting form. The factory refers to the local
  // list, so it has to be removed before the test ends.
  TAttente::DefinirFabrique(
      [&notes](TAttente& Proprietaire) { return std::make_unique<TFormAttenteNotee>(Proprietaire, notes); });
  struct TFermer {
    TKELDataBase& B;
    // Removes the factory first, as the list it refers to is about to go, then closes the base.
    // Being a destructor, it also runs when an assertion stops the test.
    ~TFermer() {
      TAttente::DefinirFabrique(nullptr);
      B.Close();
    }
  } fermer{base};

  TFormEDITVA f;
  const auto generateur = f.Generer;
  Preparer(f);
  f.Generer = generateur;
  const std::string code = Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").front();
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (%s, \"26\", 500)", code));
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TEXTE) VALUES (%s, \"COCHE_CREDIT\", \"x\")", code));
  f.InitialiserFenetre();
  f.EditCheminCreation->setText(QString::fromStdString(FSortie));
  ASSERT_TRUE(f.CheckBoxRembTVA->isChecked());
  std::string nom;
  // The name is taken here because the file list is filled by then; the refusal afterwards ends
  // the run without a sending.
  f.ControlerGeneration = [&nom](TGenerationEDITVA& g) {
    if (!g.ListeFicGen.empty()) nom = fs::path(g.ListeFicGen.front()).filename().string();
    return false;
  };
  EXPECT_FALSE(f.BitBtnOkClick());
  ASSERT_FALSE(nom.empty());
  std::vector<std::string> etapes;
  // The general texts that a wait window may show for any work are left out, so that the
  // comparison concerns the generation's own steps.
  for (const std::string& n : notes)
    if (n != "Traitement en cours..." && n != "titre|Patientez...") etapes.push_back(n);
  // The steps header, identification and declaration come twice, for the return and then for its
  // refund request, with the functional group in between.
  EXPECT_EQ(etapes, (std::vector<std::string>{"titre|Patientez création du fichier " + nom + "...",
                                               "Génération du début de l'interchange...",
                                               "Génération de l'en-tête du fichier...",
                                               "Génération de l'identification de la déclaration...",
                                               "Génération de la déclaration EDI-TVA...",
                                               "Génération de l'entête du groupe fonctionnel...",
                                               "Génération de l'en-tête du fichier...",
                                               "Génération de l'identification de la déclaration...",
                                               "Génération de la déclaration EDI-TVA..."}));
  // Outside the wait window the generation shows nothing.
  EXPECT_FALSE(f.Generation().SurTitreAttente);
  EXPECT_FALSE(f.Generation().SurTexteAttente);
}

TEST_F(FenetreEDITVA, DestinatairesChoisisSansLeDroitDeLesGerer) {
  Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_TYPE_ENVOI, DEST_LIB) VALUES (\"SIE75\", \"DGI\", \"P\", "
      "\"SIE\"), (\"7\", \"OGA\", \"P\", \"Centre\"), (\"8\", \"OGA\", \"P\", \"Autre centre\")",
      "DB_C_COMPTA");
  {
    // The dossier's approved body is ticked from its parameters.
    Sql("UPDATE PARAMETRE SET PAR_ID_OGA = 7");
    TFormEDITVA f;
    // Refuses every right. The recipient buttons then open the simple choice list, which the
    // executor answers.
    f.Droit = [](const std::string&) { return false; };
    Preparer(f);
    EXPECT_TRUE(f.CheckBoxDestOGA->isChecked());
    EXPECT_EQ(f.StaticTextNomOGA->text().toStdString(), "7 - Centre");
  }
  // The dossier no longer names an approved body, so the next window starts with that box unticked
  // and the test can tick it itself.
  Sql("UPDATE PARAMETRE SET PAR_ID_OGA = NULL");
  Sql("DELETE FROM CERFA_TVA");
  TFormEDITVA f;
  f.Droit = [](const std::string&) { return false; };
  Preparer(f);
  EXPECT_FALSE(f.CheckBoxDestOGA->isChecked());
  // The tax offices only; the chosen one becomes the dossier's.
  Executeur->DestChoisi = "SIE75";
  f.XPBitBtnModifierDGI->click();
  // Recipients of type "OGA" are not offered for the tax office, and further down the tax office
  // is not offered for the approved body.
  EXPECT_EQ(Executeur->ProposesDest, (std::vector<std::string>{"SIE75"}));
  EXPECT_EQ(f.Generation().DGIDossier, "SIE75");
  EXPECT_EQ(f.StaticTextNomDGI->text().toStdString(), "SIE75");
  // Ticking the approved body offers the approved bodies.
  Executeur->DestChoisi = "8";
  // One click both ticks the box and opens the choice, since no body is known for the dossier; the
  // code must therefore be set beforehand.
  f.CheckBoxDestOGA->click();
  EXPECT_EQ(Executeur->ProposesDest, (std::vector<std::string>{"7", "8"}));
  EXPECT_EQ(f.Generation().OGADossier, "8");
  EXPECT_EQ(f.StaticTextNomOGA->text().toStdString(), "8 - Autre centre");
  f.CheckBoxDestOGA->click();
  EXPECT_EQ(f.StaticTextNomOGA->text().toStdString(), "Pas de destinataire OGA pour le dossier");
  // Unticking the tax office that does not take files directly is told.
  f.CheckBoxDestDGI->click();
  EXPECT_EQ(Operateur->Messages.back(), "Vous n'avez pas sélectionné la DGI comme destinataire !");
  EXPECT_FALSE(f.XPBitBtnModifierDGI->isEnabled());
  EXPECT_FALSE(f.LabelEnvoiDirectDGI->isEnabled());
  // A new initialisation (the unattended entry's) ticks the tax office again, with its button and label.
  f.InitialiserFenetre();
  EXPECT_TRUE(f.CheckBoxDestDGI->isChecked());
  EXPECT_TRUE(f.XPBitBtnModifierDGI->isEnabled());
  EXPECT_TRUE(f.LabelEnvoiDirectDGI->isEnabled());
}

TEST_F(FenetreEDITVA, DossierDeSortieRetenuPourLaFoisSuivante) {
  // Emptied first because this folder has priority over the remembered one and would hide what the
  // test looks at.
  Sql("UPDATE CABINET SET CAB_ENVOIMAIL_EMET = \"\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, TFormEDITVA::CleRegistre, "RepEdiTVA", FSortie);
  {
    TFormEDITVA f;
    EXPECT_EQ(f.EditCheminCreation->text().toStdString(), FSortie);
    // The folder is changed without any sending, and the block then ends the window. The next
    // window starts on this folder, so remembering it does not depend on a successful run.
    f.EditCheminCreation->setText(QString::fromStdString(FTemp));
  }
  TFormEDITVA g;
  EXPECT_EQ(g.EditCheminCreation->text().toStdString(), FTemp);
  // The firm's own sending folder comes first.
  Sql("UPDATE CABINET SET CAB_ENVOIMAIL_EMET = \"" + FSortie + "\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  TFormEDITVA h;
  EXPECT_EQ(h.EditCheminCreation->text().toStdString(), FSortie);
}

}  // namespace
TEST_F(FenetreEDITVA, EcheanceDeLAcompteDuRegimeSimplifie) {
  // March gives the following month, "04/2025", while December stays at "12/2025" and does not
  // pass into the next year. Without the instalment flag, or with another regime, the field is
  // empty.
  struct TCas {
    bool Acompte;
    const char* Regime;
    int Mois;
    const char* Echeance;
  } cas[] = {{true, "ST", 3, "04/2025"}, {true, "ST", 12, "12/2025"}, {false, "ST", 3, ""}, {true, "AST", 3, ""}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(Format("%s %d %d", c.Regime, c.Acompte ? 1 : 0, c.Mois));
    TFormEDITVA f;
    Preparer(f);
    f.AcompteTVA = c.Acompte;
    f.RegimeTVA = c.Regime;
    f.MoisGen = c.Mois;
    // The values were set after the preparation, so the window is initialised again to work out
    // the due month from them.
    f.InitialiserFenetre();
    EXPECT_EQ(f.MaskEditDate3514->text().toStdString(), c.Echeance);
    // The attachment period only for the simplified regime's instalment: here a dossier whose VAT is not
    // declared on its exercise, so the calendar year.
    EXPECT_EQ(f.GroupBoxPeriodeRattachement->isVisibleTo(&f), *c.Echeance != 0);
    // The two dates are joined without a separator, so "01/01/202531/12/2025" is the first and the
    // last day of 2025 side by side.
    EXPECT_EQ(f.MaskEditDateDebRattachement->text().toStdString() + f.MaskEditDateFinRattachement->text().toStdString(),
              *c.Echeance != 0 ? "01/01/202531/12/2025" : "");
  }
  // The month typed by the user is the one the file gets.
  TFormEDITVA f;
  Preparer(f);
  f.AcompteTVA = true;
  f.RegimeTVA = "ST";
  f.InitialiserFenetre();
  // Typed after the initialisation, which would otherwise replace the entries with its own values.
  f.MaskEditDate3514->setText("05/2025");
  f.MaskEditDateFinRattachement->setText("30/06/2025");
  std::string recu;
  const auto generer = f.Generer;
  // Notes what the generation receives and then calls the earlier function, copied just above so
  // that the wrapper does not call itself.
  f.Generer = [&](TGenerationEDITVA& g) {
    recu = g.MaskEditDate3514 + " " + g.MaskEditDateDebRattachement + " " + g.MaskEditDateFinRattachement;
    generer(g);
  };
  f.CheckBoxEmail->setChecked(true);
  f.BitBtnOkClick();
  // The start date was not touched and keeps the calculated value, while the two typed entries
  // pass through unchanged.
  EXPECT_EQ(recu, "05/2025 01/01/2025 30/06/2025");
}

TEST_F(FenetreEDITVA, PartenaireUniqueDevientCeluiDuDossier) {
  // Reads the table itself, to tell a partner that was stored from one that is merely displayed.
  auto stocke = [] { return Lignes("SELECT PAR_INFO_TRANS FROM PARAMETRE"); };
  // None named, or a dossier whose parameter table has no row yet: the firm's only partner is stored.
  for (const char* aucun : {"UPDATE PARAMETRE SET PAR_INFO_TRANS = NULL", "DELETE FROM PARAMETRE"}) {
    SCOPED_TRACE(aucun);
    Sql(aucun);
    TFormEDITVA f;
    Preparer(f);
    EXPECT_EQ(f.EditINFOTRANS->text().toStdString(), "RELAIS - SA");
    EXPECT_EQ(f.Generation().PartenaireEDI, 4);
    // Exactly one row is expected in both cases: an existing row is updated, and a missing one is
    // created.
    EXPECT_EQ(stocke(), std::vector<std::string>{"4"});
  }
  // Two partners and none named by the dossier: none is taken.
  Sql("INSERT INTO TRANSFERT_EDILIASSE (TEDI_CODE, TEDI_JURIDIQUE, TEDI_RS) VALUES (5, \"SARL\", \"AUTRE\")", "DB_C_COMPTA");
  // Code 9 matches neither of the two partners. The window then shows that none is given, works
  // with 0, and leaves the stored value as it was.
  Sql("UPDATE PARAMETRE SET PAR_INFO_TRANS = \"9\"");
  Sql("DELETE FROM CERFA_TVA");
  TFormEDITVA f;
  Preparer(f);
  EXPECT_EQ(f.EditINFOTRANS->text().toStdString(), "!!!!! NON RENSEIGNE !!!!!");
  EXPECT_EQ(f.Generation().PartenaireEDI, 0);
  EXPECT_EQ(stocke(), std::vector<std::string>{"9"});
  // The partner chosen in the partner window is shown on its return.
  Executeur->SurPartenaires = [] {
    Sql("UPDATE PARAMETRE SET PAR_INFO_TRANS = \"5\"");
    return static_cast<int>(mrOk);
  };
  QTest::mouseClick(f.BitBtnINFO, Qt::LeftButton);
  EXPECT_EQ(std::count(Executeur->Formes.begin(), Executeur->Formes.end(), "FormRensSuppEDITDFC"), 1);
  EXPECT_EQ(f.EditINFOTRANS->text().toStdString(), "AUTRE - SARL");
  EXPECT_EQ(f.Generation().PartenaireEDI, 5);
}

}  // namespace kel

namespace kel {
namespace {

// Records the documents the desktop would open.
class TShellTest : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  std::vector<std::string> Ouverts;
};

// The document store of the client component: the file of a document id, none for an unknown one.
class TGedEDITVA : public KELQuibClientCOM::KELGed {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  std::string getDocument(const std::string& DaaId) override {
    // Noted before the search, so that a request for an unknown document is seen too.
    Demandes.push_back(DaaId);
    auto i = Documents.find(DaaId);
    return i == Documents.end() ? std::string() : i->second;
  }
  std::map<std::string, std::string> Documents;
  std::vector<std::string> Demandes;
};

TEST_F(FenetreEDITVA, MailAuClientAvecLaDeclarationImprimeeDeLaGED) {
  test::TComposantQuibTest composant;
  auto ged = std::make_shared<TGedEDITVA>();
  composant.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(ged));
  const std::string serveur = ParametrageCommun().QuibClientSQLServeur;
  const char quib = DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT;
  // Puts the server and the firm's flag back at the end of the test, also after a failed ASSERT,
  // as both are shared settings.
  struct TRetour {
    std::function<void()> F;
    ~TRetour() { F(); }
  } retour{[&] {
    ParametrageCommun().QuibClientSQLServeur = serveur;
    DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = quib;
  }};
  ParametrageCommun().QuibClientSQLServeur = "srv";
  const std::string imprimee = Chemin("ged/declaration.pdf");
  fs::create_directories(fs::path(imprimee).parent_path());
  std::ofstream(imprimee) << "%PDF";
  // Document 42 leads to a file that exists, 43 to a path where no file was written: the store
  // knows it, but there is nothing to attach.
  ged->Documents = {{"42", imprimee}, {"43", Chemin("ged/disparue.pdf")}};
  // Two attachments are expected when the print can be had. Without a print (-1), with a vanished
  // file (43), or for a firm not using the component ('N'), the mail still leaves with the control
  // report alone.
  const struct {
    int32_t DaaId;
    char CabinetQuib;
    size_t Pieces;
  } cas[] = {{42, 'O', 2}, {-1, 'O', 1}, {43, 'O', 1}, {42, 'N', 1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.DaaId) + c.CabinetQuib);
    DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = c.CabinetQuib;
    Sql("DELETE FROM CERFA_TVA");
    // Mails and returns are cleared for each case, so the single mail expected below belongs to
    // the present one.
    MailsClient.clear();
    TFormEDITVA f;
    Preparer(f);
    f.DeclaDAAID = c.DaaId;
    f.CheckBoxEnvoiClient->setChecked(true);
    ASSERT_TRUE(f.BitBtnOkClick());
    ASSERT_EQ(MailsClient.size(), 1u);
    ASSERT_EQ(MailsClient[0].Pieces.size(), c.Pieces);
    EXPECT_EQ(MailsClient[0].Pieces[0], f.GenerationPDF);
    if (c.Pieces == 2) EXPECT_EQ(MailsClient[0].Pieces[1], imprimee);
  }
  // Only the returns with a stored print, of a firm working with the component, were asked for.
  EXPECT_EQ(ged->Demandes, (std::vector<std::string>{"42", "43"}));
}

TEST_F(FenetreEDITVA, AccesEntrepriseParLeCompteDuCabinetPourSonCollaborateur) {
  Sql("UPDATE CABINET SET CAB_WS_JDC = True WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  DataModuleBDDCommun().SetModeAccesClient(true);
  struct TRetour {
    ~TRetour() {
      DataModuleBDDCommun().SetModeAccesClient(false);
      ConnexionCollaborateur().SetAccesCollabComptaEntWeb(false);
    }
  } retour;
  // A company without a portal account of its dossier sends through the firm's account only when the one
  // working is a collaborator of the firm inside the company's access.
  const struct {
    bool Collaborateur;
    const char* CompteCabinet;
    bool Envoi;
  } cas[] = {{false, "", false}, {false, "cabinet", false}, {true, "", false}, {true, "cabinet", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Collaborateur ? "collaborateur " : "entreprise ") + c.CompteCabinet);
    Sql(std::string("UPDATE CABINET SET CAB_WS_CPT_UTIL = \"") + c.CompteCabinet + "\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
    Rafraichir(DataModuleBDDCommun().TableCABINET());
    // Set before the window is built, after the firm's table has been read again, so that the
    // window finds both parts of the case in place.
    ConnexionCollaborateur().SetAccesCollabComptaEntWeb(c.Collaborateur);
    Sql("DELETE FROM CERFA_TVA");
    TFormEDITVA f;
    Preparer(f);
    EXPECT_EQ(f.CheckBoxEmail->isEnabled(), c.Envoi);
    EXPECT_EQ(f.CheckBoxEmail->isChecked(), c.Envoi);
    EXPECT_TRUE(f.CheckBoxEnvoiClient->isHidden());
  }
}

// The client component's ASPOne link: every deposit accepted under one identifier.
class TASPOneEDITVA : public KELQuibClientCOM::KELWSAspOne {
public:
  void ParametrerIdentifiants(const std::string&, const std::string&, const std::string&, const std::string&) override {}
  // The identifier returned is the portal's answer to a deposit; the test expects to find the same
  // text in the log.
  std::string DeposerDocument(const std::string&, int32_t, const std::string&, bool) override {
    return "0a1b2c3d-0000-4abc-9def-00112233aabb";
  }
};

TEST_F(FenetreEDITVA, IdentifiantDuDepotASPOneDansLeJournal) {
  test::TComposantQuibTest composant;
  composant.Servir(&test::TFabriqueQuibTest::WSAspOne,
                   std::shared_ptr<KELQuibClientCOM::KELWSAspOne>(std::make_shared<TASPOneEDITVA>()));
  // Declared after the component, so the portal link is released while the component that serves
  // it still exists.
  struct TRetour {
    ~TRetour() { TWSASPOne::Liberation(); }
  } retour;
  Sql("UPDATE CABINET SET CAB_WS_ASPONE = True, CAB_WS_ASPONE_UTIL = \"cab\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableCABINET());
  // Puts the program's sending back in place of the recording one, since the identifier is
  // obtained there.
  EnvoiReel();
  TFormEDITVA f;
  Preparer(f);
  auto generer = f.Generer;
  f.Generer = [&](TGenerationEDITVA& g) {
    generer(g);
    // Appended, so the beginning written by the earlier function stays. The number it carries,
    // INFENT1, is the same as GET_NUM of the prepared log row, to which the identifier is
    // attached.
    std::ofstream(g.ListeFicGen.front(), std::ios::app) << "UNB+INFENT1'";
  };
  ASSERT_EQ(f.CheckBoxEmail->text().toStdString(), "Envoi par WebService à ASPOne");
  f.CheckBoxEmail->setChecked(true);
  ASSERT_TRUE(f.BitBtnOkClick()) << (Operateur->Messages.empty() ? std::string() : Operateur->Messages.back());
  EXPECT_EQ(Lignes("SELECT GET_NUM, GET_GUID, GET_TYPE_DEPOT, GET_PORTAIL FROM GEN_EDI_TDFC", "DB_C_COMPTA"),
            (std::vector<std::string>{"INFENT1|0a1b2c3d-0000-4abc-9def-00112233aabb|P|A"}));
  // After the log was written no deposit is left waiting, so the identifier cannot be taken for a
  // later sending.
  EXPECT_EQ(TWSASPOne::DepotsEnAttente(), nullptr);
}

TEST_F(FenetreEDITVA, LignesDeLaMargeDUneDeclarationCA3) {
  // The first two cases are lines that count as margin; the others change one thing at a time:
  // another line, another regime, then a perimeter declaration.
  const struct {
    const char* Regime;
    const char* Ligne;
    bool Perimetre;
    bool Marge;
  } cas[] = {{"RM", "623A", false, true}, {"RM", "626R", false, true}, {"RM", "622C", false, false},
             {"ST", "623A", false, false}, {"RM", "623A", true, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Regime) + " " + c.Ligne + (c.Perimetre ? " perimetre" : ""));
    Sql("DELETE FROM CERFA_TVA");
    // The lines are deleted as well as the returns, so that a margin line of an earlier case
    // cannot be found again.
    Sql("DELETE FROM LIGNE_CERFA_TVA");
    TFormEDITVA f;
    Preparer(f);
    const std::string code = Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").front();
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (%s, \"%s\", 12)", code, c.Ligne));
    f.RegimeTVA = c.Regime;
    f.PerimetreAssujettiUnique = c.Perimetre;
    // The search for margin lines belongs to the initialisation; the one run by the preparation
    // came before the line existed.
    f.InitialiserFenetre();
    EXPECT_EQ(f.Generation().ExisteRefCa3Marge, c.Marge);
  }
}

TEST_F(FenetreEDITVA, IdentiteDeLOuvertureSelonLeModeDEnvoi) {
  // The publisher, software, approval number and version the file carries, by the opening and the sending mode.
  const struct {
    const char* Editeur;  // empty: the product's own opening
    char TypeCabinet;
    bool Direct;
    const char* Attendu;
  } cas[] = {
      {"", 'C', false, "Praxova|Ledgora|LEDG0002|1.0"},
      {"", 'E', false, "Praxova|Ledgora|LEDG0001|1.0"},
      {"", 'C', true, "Praxova|Ledgora|LEDG0003|1.0"},
      // A partner without a company approval number of its own: the firm's is taken.
      {"Partenaire", 'E', false, "Partenaire|Logi|AGC|2.0"},
      {"Partenaire", 'C', true, "Partenaire|Logi|AGD|3.0"},
      // A partner naming the product's publisher gets the product's identity.
      {"Praxova", 'C', false, "Praxova|Ledgora|LEDG0002|1.0"},
  };
  const char typeCabinet = DataModuleBDDCommun().EnregCabinet().CAB_TYPE;
  struct TRetour {
    char T;
    ~TRetour() { DataModuleBDDCommun().EnregCabinet().CAB_TYPE = T; }
  } retour{typeCabinet};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Editeur) + " " + c.TypeCabinet + (c.Direct ? " direct" : ""));
    Sql("DELETE FROM CERFA_TVA");
    Sql("DELETE FROM DESTINATAIRE", "DB_C_COMPTA");
    // A recipient with sending type "D" makes the sending direct. Without one the recipients are
    // empty and the file goes through a partner, which selects another approval number.
    if (c.Direct)
      Sql("INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_TYPE_ENVOI, DEST_LIB) VALUES (\"DGI\", \"DGI\", \"D\", \"Impots\")",
          "DB_C_COMPTA");
    DataModuleBDDCommun().EnregCabinet().CAB_TYPE = c.TypeCabinet;
    Envois.clear();
    EditeursEnvois.clear();
    TFormEDITVA f;
    Preparer(f);
    std::string vu, prefixe;
    auto generer = f.Generer;
    // The identity is read when the generation starts, as that is what the file will carry, and
    // not when the window is opened.
    f.Generer = [&](TGenerationEDITVA& g) {
      vu = g.NOM_EDITEUR_TDFC + "|" + g.NOM_LOGICIEL + "|" + g.NUMERO_AGREMENT_TDFC + "|" + g.VERSION_LOG;
      prefixe = g.NomFic;
      generer(g);
    };
    if (*c.Editeur) f.AfficherFeuilleEDITVA(c.Editeur, "Logi", "", "", true, "PART", "AGC", "2.0", "AGD", "3.0");
    else f.AfficherFeuilleEDITVA();
    ASSERT_EQ(f.EnvoiDirectDGI(), c.Direct);
    f.CheckBoxEmail->setChecked(true);
    ASSERT_TRUE(f.BitBtnOkClick());
    EXPECT_EQ(vu, c.Attendu);
    // The prefix follows the opening and not the publisher: the last case gets the product's
    // identity and still keeps "PART".
    EXPECT_EQ(prefixe, *c.Editeur ? std::string("PART") : RepertoireDossierEnCours());
    // The portal is given the same publisher and software.
    ASSERT_EQ(EditeursEnvois.size(), 1u);
    // Cuts the text at the second bar, which leaves publisher and software, the two parts the
    // sending recorded.
    EXPECT_EQ(EditeursEnvois[0], vu.substr(0, vu.find('|', vu.find('|') + 1)));
  }
}

TEST_F(FenetreEDITVA, GestionDesEnvoisOuPortailEnAccesEntreprise) {
  auto shell = std::make_shared<TShellTest>();
  // Notes the documents instead of opening them, so the portal page is not launched on the machine
  // running the test.
  KELShell::Definir(shell);
  struct TRetour {
    ~TRetour() {
      KELShell::Definir(nullptr);
      DataModuleBDDCommun().SetModeAccesClient(false);
    }
  } retour;
  {
    // The follow-up of the VAT sendings, told who opened the window.
    TFormEDITVA f;
    Preparer(f);
    f.AfficherFeuilleEDITVA("Partenaire", "Logi", "", "", true, "PART", "AGC", "2.0", "AGD", "3.0");
    QTest::mouseClick(f.BitBtnGestion, Qt::LeftButton);
    EXPECT_EQ(Executeur->SuiviOuvert, "Partenaire|Logi|partenaire");
    EXPECT_TRUE(shell->Ouverts.empty());
  }
  Sql("DELETE FROM CERFA_TVA");
  Executeur->SuiviOuvert.clear();
  DataModuleBDDCommun().SetModeAccesClient(true);
  TFormEDITVA f;
  Preparer(f);
  QTest::mouseClick(f.BitBtnGestion, Qt::LeftButton);
  // In company access the same button opens the portal's home page, and the follow-up window,
  // cleared above, was not opened again.
  EXPECT_EQ(shell->Ouverts, (std::vector<std::string>{TFormEDITVA::AccueilPortailJeDeclare}));
  EXPECT_TRUE(Executeur->SuiviOuvert.empty());
}

}  // namespace
}  // namespace kel
