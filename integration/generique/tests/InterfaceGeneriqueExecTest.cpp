// The generic interface run and the erase before it on a real installation (firm "1", dossier "D1" on file
// commons, opened as the batch program opens them): the interfaces offered, the tabs, the file check, the
// conversion calls of each layout, the import of what they wrote, the removal of the source files, and the
// erase choices with their warnings. The conversions themselves are a double that records its calls and
// writes an interchange file: the run is tested here, the conversions beside their own code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "integration/U_Merav.h"
#include "integration/generique/U_EffacementGenerique.h"
#include "integration/generique/U_InterfaceGeneriqueExec.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "integration/interchange/U_IntVelta.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Runs the import from interface choice to account check against real databases, with the person
// and the conversions replaced. The fixture opens the dossier, installs a recording dialog and
// sets Convertir on a TExecTest; a case then inserts INTERFACE rows, calls Afficher, fills in the
// file and date fields and calls Importer. What happened is read back from the TExecTest counters,
// the recorded Conversions, the registry, the files left on disk and the accounts imported. The
// erase cases reuse the same fixture but call Effacement directly, without Importer. Dialog,
// processing state and data modules are global, so the fixture sets them before building Exec and
// releases Exec before closing the dossier.
const TAppli AppliGenerique = {aCompta, aImmo, aORI};

// Answers every question with Reponse (OK for an OK-only box) and keeps the texts asked.
class TDialogueGenerique : public IDialogueStandard {
public:
  // The message is recorded before the answer is chosen, so a case can check what was asked even
  // when it refuses. An OK-only box gets mrOk whatever Reponse holds, so setting mrNo for a
  // question does not disturb plain notices.
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    return Boutons == mbOKSeul ? static_cast<int>(mrOk) : Reponse;
  }
  int Reponse = mrYes;
  std::vector<std::string> Messages;
};

// The run with the person's answers set by the case.
class TExecTest : public TInterfaceGeneriqueExec {
public:
  using TInterfaceGeneriqueExec::TInterfaceGeneriqueExec;
  // Answer given to the confirmation before the run; mrNo makes Importer stop before the erase
  // step.
  int ReponseConfirmation = mrYes;
  // The erase window: "Ne pas effacer" twice then "&Continuer", or closed by its title bar.
  bool FermerEffacement = false;
  // Answer given when the conversion left errors: mrOk goes on to the import, mrCancel ends the
  // run with nothing imported.
  int ReponseErreursConversion = mrOk;
  // These add up over every Importer call on the same object and are not reset between runs, so a
  // case that imports several times has to compare with an earlier value.
  int Confirmations = 0, Effacements = 0, ErreursConversion = 0, Controles = 0;

protected:
  // The text is checked on each call, so every case that reaches the question also checks its
  // wording.
  int Confirmer(const std::string& Message) override {
    EXPECT_EQ(Message, MessageConfirmation);
    ++Confirmations;
    return ReponseConfirmation;
  }
  // Stands in for the erase window: it prepares the choices, answers them and applies them as the
  // buttons would. A refusal by EffacerDonnees is returned as mrCancel, the same result as closing
  // the window.
  int ExecuterEffacement() override {
    ++Effacements;
    if (FermerEffacement) return mrCancel;
    Effacement.Preparer();
    Effacement.ChoixN = TEffacementGenerique::NePasEffacer;
    // Set only when the group is active. Otherwise the value chosen by Preparer stays, and the
    // entries-only case can check that it is already NePasEffacer instead of reading back an
    // answer written here.
    if (Effacement.AnterieursActif) Effacement.ChoixAnterieurs = TEffacementGenerique::NePasEffacer;
    return Effacement.EffacerDonnees() ? mrOk : mrCancel;
  }
  int ExecuterErreursConversion() override {
    ++ErreursConversion;
    return ReponseErreursConversion;
  }
  // Shows nothing, so that no window opens during a test; the cases read the list through
  // FormErreurs instead.
  void AfficherErreurs() override {}
  void ControlerComptes() override { ++Controles; }
};

// Members are destroyed in reverse order of declaration, so Exec, built on Effacement, has to stay
// declared after it. Convertir captures the fixture and writes into its Conversions, so Exec must
// not run once the fixture is gone.
class InterfaceGeneriqueExecTest : public TEspaceTest {
protected:
  InterfaceGeneriqueExecTest() {
    InstallerCabinetEtDossier([this](const std::string& r) { return Chemin(r); },
                              [this](const std::string& r, const std::string& c) { return Ecrire(r, c); });
    fs::create_directories(Chemin("in"));
    // The processing state is global and outlives a test, so it is cleared before the firm, the
    // dossier and the source directory are set.
    EtatTraitement() = TEtatTraitement{};
    TEtatTraitement& e = EtatTraitement();
    e.CodeCabinet = "1";
    e.CodeDossier = "D1";
    e.RepertoireSource = Chemin("in");
    DataModuleBDDCommun().SetModeSilencieux(true);
    DataModuleBDDCommun().InitialiserCommun();
    OuvrirCommun("1", "", AppliGenerique);
    Ecrire("in/1d1in", "");
    PreparerRecuperation();
    // The questions go to the person of the case, not to the fixture's list.
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Dialogue);
    Exec = std::make_unique<TExecTest>(Effacement);
    // Replaces the conversions with one that writes a single account line per call. It also plays
    // back the errors the case prepared, so the rest of the run meets the same outcomes as with a
    // real conversion.
    Exec->Convertir = [this](const TInterfaceGeneriqueChoix& I, const TConversionGenerique& C, TListeErreurs& Erreurs,
                             TStringList& Montants, TAttente*) {
      EXPECT_EQ(I.Code, Exec->CodeInterface);
      // Recorded before anything can throw, so a failing conversion still counts as a call.
      Conversions.push_back(C);
      // The second argument asks for appending. With two layouts the balance call has Reecrire
      // true and starts the file afresh, then the entries call has it false and adds its line
      // after the first.
      TEcrivainIN ecrivain(C.CheminIn, !C.Reecrire);
      TLigneIN ligne(lit4);
      // The number comes from the calls recorded so far, this one included: the first call writes
      // G100000, the second G200000. Two conversions in one run therefore create two accounts and
      // not the same one twice.
      ligne.ValoriserChamp("INP_CPT", "G" + std::to_string(Conversions.size()) + "00000");
      // The name carries the source file name, which lets a case count in COMPTE what was imported
      // from that file.
      ligne.ValoriserChamp("INP_NOM", "Compte " + fs::path(C.Source).filename().string());
      ecrivain.EcrireLigne(ligne.ValeurLigne());
      ecrivain.Fermer();
      for (const std::string& l : ErreursLigne) Erreurs.Ajouter(l);
      for (const std::string& l : MontantsRefuses) Montants.push_back(l);
      // Thrown after the file is written and closed. When the case then finds no account, it is
      // because the run skipped the import, not because there was nothing to import.
      if (!ErreurConversion.empty()) throw EGestion(ErreurConversion);
    };
  }
  // Exec goes before the databases it works on are closed. An exception from the closing is
  // swallowed, because one leaving a destructor would end the whole test program.
  ~InterfaceGeneriqueExecTest() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    Exec.reset();
    try {
      FermerDossierEtCommun(AppliGenerique, false);
    } catch (...) {
    }
  }

  // One interface with its layouts (0: none) in the firm's ("C") or the dossier's ("D") database.
  static void AjouterInterface(char Base, const std::string& Code, int32_t IbCode, int32_t IeCode,
                               bool RazFichiers = false, const std::string& Commentaire = "") {
    const std::string alias = Base == 'C' ? "DB_C_COMPTA" : "DB_D_COMPTA";
    // The texts are placed between quotes as they are, so a code or comment passed here must not
    // contain an apostrophe.
    KELBdd::ExecuterSQL(alias, Format("INSERT INTO INTERFACE (INT_CODE, INT_LIB, IB_CODE, IE_CODE, INT_RAZ_FICHIERS, "
                                      "INT_COMMENTAIRE) VALUES ('%s', 'Interface %s', %d, %d, %s, '%s')",
                                      Code, Code, IbCode, IeCode, RazFichiers ? "True" : "False", Commentaire));
    // Only the account position is filled in: the run needs the layout row to exist, while its
    // contents would matter to the conversions, which are replaced here.
    if (IbCode != 0)
      KELBdd::ExecuterSQL(alias, Format("INSERT INTO INTERFACE_BALANCE (IB_CODE, IB_CPT_POS) VALUES (%d, 1)", IbCode));
    if (IeCode != 0)
      KELBdd::ExecuterSQL(alias, Format("INSERT INTO INTERFACE_ECRITURE (IE_CODE, IE_CPT_POS) VALUES (%d, 1)", IeCode));
  }
  // First row of the result, or an empty string when there is none, so a missing row and an empty
  // value look alike to the caller.
  static std::string Valeur(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    const std::vector<std::string> lignes = LignesRequete(Requete, Alias);
    return lignes.empty() ? std::string() : lignes.front();
  }
  static std::string Registre(const std::string& Code, const std::string& Nom) {
    return KELRegistre::Lire(HKEY_CURRENT_USER, std::string(TInterfaceGeneriqueExec::CleRegistre) + "\\" + Code, Nom);
  }

  std::shared_ptr<TDialogueGenerique> Dialogue = std::make_shared<TDialogueGenerique>();
  TEffacementGenerique Effacement;
  std::unique_ptr<TExecTest> Exec;
  // One record per conversion call, in call order. Cases that import in a loop clear it first,
  // which also restarts the account numbers at G100000.
  std::vector<TConversionGenerique> Conversions;
  // Handed to the conversion's two separate outputs: line errors go to the error list, refused
  // amounts to the list of amounts.
  std::vector<std::string> ErreursLigne, MontantsRefuses;
  // When not empty, the conversion ends by throwing EGestion with this text.
  std::string ErreurConversion;
};

TEST_F(InterfaceGeneriqueExecTest, SansInterfaceLaFenetreSeFermeParAnnuler) {
  EXPECT_FALSE(Exec->Afficher());
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{TInterfaceGeneriqueExec::MessageAucuneInterface});
  EXPECT_EQ(Exec->InterfaceCourante(), nullptr);
}

TEST_F(InterfaceGeneriqueExecTest, LesInterfacesDuDossierPassentDAbordEtUnCodeDuCabinetMasqueCeluiDuDossier) {
  // B is inserted before A, so the expected order A, B cannot come from insertion order. The NUL
  // is added as a char because a string built from a literal would stop before it.
  AjouterInterface('C', "B", 0, 1, false, std::string("Cabinet") + '\0');
  AjouterInterface('C', "A", 0, 2);
  AjouterInterface('D', "B", 0, 1);  // the firm has the code: not listed
  AjouterInterface('D', "C", 0, 3);
  ASSERT_TRUE(Exec->Afficher());
  std::vector<std::string> lignes;
  for (const TInterfaceGeneriqueChoix& c : Exec->ChoixInterfaces()) lignes.push_back(c.Code + "/" + c.Origine);
  EXPECT_EQ(lignes, (std::vector<std::string>{"A/Général", "B/Général", "C/Dossier"}));
  EXPECT_EQ(Exec->CodeInterface, "C");  // the first dossier interface, the filter on
  EXPECT_FALSE(Exec->AfficherGeneral);
  EXPECT_TRUE(Exec->AfficherGeneralActif);
  EXPECT_EQ(Exec->HintCommentaire(), TInterfaceGeneriqueExec::SansCommentaire);
  // All three listed interfaces stay in the temporary table while the filter is on; the filter
  // narrows the choice without removing rows.
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM TMP_INTERFACE", "DB_TEMP"), "3");

  Exec->AfficherGeneral = true;
  // Changing AfficherGeneral is not enough: the filtered list is read after this call.
  Exec->AppliquerFiltre();
  EXPECT_EQ(Exec->ChoixFiltres().size(), 3u);
  Exec->ChoisirInterface("B", TInterfaceGeneriqueExec::OrigineGeneral);
  EXPECT_EQ(Exec->LibelleInterface(), "Interface B");
  EXPECT_EQ(Exec->HintCommentaire(), "Cabinet");  // its trailing NUL removed
  // The dossier's B is hidden by the firm's, so it cannot be chosen even by naming its origin.
  EXPECT_THROW(Exec->ChoisirInterface("B", TInterfaceGeneriqueExec::OrigineDossier), EGestion);
}

TEST_F(InterfaceGeneriqueExecTest, SansInterfaceDuDossierLeFiltreTombeEtLaCaseEstFigee) {
  AjouterInterface('C', "A", 0, 2);
  ASSERT_TRUE(Exec->Afficher());
  EXPECT_EQ(Exec->CodeInterface, "A");
  EXPECT_TRUE(Exec->AfficherGeneral);
  EXPECT_FALSE(Exec->AfficherGeneralActif);
  // A dossier reached in company access runs only its own interfaces.
  DataModuleBDDCommun().SetModeAccesClient(true);
  TExecTest entreprise(Effacement);
  EXPECT_FALSE(entreprise.Afficher());
  // The access mode is global, so it is put back before the fixture closes the dossier.
  DataModuleBDDCommun().SetModeAccesClient(false);
}

TEST_F(InterfaceGeneriqueExecTest, UneDefinitionManquanteEstUneErreurDeParametrage) {
  // Inserted directly because AjouterInterface would also create layout 9, and the case needs a
  // reference to a layout that does not exist.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO INTERFACE (INT_CODE, IB_CODE, IE_CODE) VALUES ('X', 0, 9)");
  try {
    Exec->Afficher();
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), TInterfaceGeneriqueExec::MessageParametrage);
  }
}

TEST_F(InterfaceGeneriqueExecTest, LaQuestionNonAcceptéeNeFaitRien) {
  AjouterInterface('D', "E", 0, 1);
  const std::string fichier = Ecrire("in/ecritures.txt", "x");
  Exec->PredefinirChemin(fichier);
  ASSERT_TRUE(Exec->Afficher());
  Exec->ReponseConfirmation = mrNo;
  EXPECT_EQ(Exec->Importer(), TInterfaceGeneriqueExec::ImportArrete);
  EXPECT_EQ(Exec->Confirmations, 1);
  EXPECT_EQ(Exec->Effacements, 0);
  EXPECT_TRUE(Conversions.empty());
  // A refused run does not remember the path typed.
  EXPECT_EQ(Registre("E", "FichierJx"), "");

  // A missing file stops before the question.
  Exec->FichierJournaux = Chemin("in/absent.txt");
  EXPECT_EQ(Exec->Importer(), TInterfaceGeneriqueExec::ImportArrete);
  EXPECT_EQ(Exec->Confirmations, 1);
  EXPECT_EQ(Dialogue->Messages.back(), TInterfaceGeneriqueExec::MessageFichierInexistant);
}

// A path given by the caller goes into both fields: an interface with both layouts reads it with each, into
// one interchange file, and deletes it once.
TEST_F(InterfaceGeneriqueExecTest, UnCheminDonneEstLuParLesDeuxDispositionsEtSupprimeUneFois) {
  AjouterInterface('D', "BE", 4, 5, true);
  const std::string fichier = Ecrire("in/export.csv", "x");
  Exec->PredefinirChemin(fichier);
  ASSERT_TRUE(Exec->Afficher());
  EXPECT_EQ(Exec->PageActive, TInterfaceGeneriqueExec::PageJournaux);  // the tabs are not rearranged
  Exec->DateReprise = "30/12/1899";  // the empty date: the end of the exercise, without a message
  EXPECT_EQ(Exec->Importer(), TInterfaceGeneriqueExec::ImportFerme);
  ASSERT_EQ(Conversions.size(), 2u);
  EXPECT_EQ(Conversions[0].Genre, TConversionGenerique::Balance);
  // The entries come from the second layout, so the balance is converted without them. A balance
  // imported alone during the exercise has this flag true.
  EXPECT_FALSE(Conversions[0].AvecEcritures);
  EXPECT_TRUE(Conversions[0].Reecrire);
  EXPECT_EQ(Conversions[0].Date, FinExercice());
  EXPECT_EQ(Conversions[0].CodeJournal, "BAL_");
  EXPECT_EQ(Conversions[0].LgCpt, -1);
  // Entries read along with a balance have their own kind; the same layout without a balance is
  // converted as Ecritures.
  EXPECT_EQ(Conversions[1].Genre, TConversionGenerique::EcrituresReprise);
  EXPECT_FALSE(Conversions[1].Reecrire);
  EXPECT_EQ(Conversions[1].Source, fichier);
  EXPECT_EQ(Exec->ErreursConversion, 0);
  // Both lines of the one interchange file were imported, which is then removed with the source.
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM COMPTE WHERE CPT_LIB = 'Compte export.csv'"), "2");
  EXPECT_FALSE(fs::exists(Exec->CheminIn));
  EXPECT_FALSE(fs::exists(fichier));
  EXPECT_EQ(Registre("BE", "FichierJx"), fichier);
  EXPECT_EQ(Registre("BE", "FichierBal"), fichier);
  EXPECT_EQ(Exec->Controles, 1);
  EXPECT_TRUE(Effacement.RienEffacer());
}

TEST_F(InterfaceGeneriqueExecTest, UneInterfaceDEcrituresNeSupprimeQueSonFichier) {
  AjouterInterface('D', "E", 0, 1, true);
  ASSERT_TRUE(Exec->Afficher());
  // Both files exist and the interface removes its sources, so the balance file still being there
  // shows that the field of an unused layout is ignored.
  const std::string balance = Ecrire("in/balance.txt", "b"), ecritures = Ecrire("in/ecritures.txt", "e");
  Exec->FichierBalance = balance;  // the hidden tab's field
  Exec->FichierJournaux = ecritures;
  Exec->DateReprise = "";  // not read without a balance layout
  EXPECT_EQ(Exec->Importer(), TInterfaceGeneriqueExec::ImportFerme);
  ASSERT_EQ(Conversions.size(), 1u);
  EXPECT_EQ(Conversions[0].Genre, TConversionGenerique::Ecritures);
  EXPECT_EQ(Conversions[0].ModeHistorique, 0);
  EXPECT_FALSE(Effacement.AnterieursActif);  // entries page, no history: prior exercises kept
  EXPECT_EQ(Effacement.ChoixAnterieurs, TEffacementGenerique::NePasEffacer);
  EXPECT_FALSE(fs::exists(ecritures));
  EXPECT_TRUE(fs::exists(balance));
  EXPECT_EQ(Registre("E", "FichierBal"), "");
}

TEST_F(InterfaceGeneriqueExecTest, LaDateDeRepriseDUneBalanceSeule) {
  AjouterInterface('D', "B", 7, 0);
  ASSERT_TRUE(Exec->Afficher());
  EXPECT_EQ(Exec->PageActive, TInterfaceGeneriqueExec::PageBalance);
  EXPECT_FALSE(Exec->OngletJournauxVisible);
  EXPECT_TRUE(Exec->CodeJournalVisible);
  EXPECT_EQ(Exec->DateReprise, DateToStr(FinExercice()));  // no date stored in the layout
  Exec->FichierBalance = Ecrire("in/balance.txt", "b");
  // Saisie is the date typed; Genre and Date are what the conversion must receive. A null Message
  // means the date is accepted without remark.
  struct Cas {
    TDateTime Saisie;
    TConversionGenerique::TGenre Genre;
    TDateTime Date;
    const char* Message;
  };
  const TDateTime debut = DebutExercice(), fin = FinExercice();
  // A date inside the exercise is kept. One day after the end is brought back to the end, and the
  // empty date to the start, each with a message. Forty days before the start is kept as it is,
  // but the balance is then converted as an archived one.
  const Cas cas[] = {
      {debut + 10, TConversionGenerique::Balance, debut + 10, nullptr},
      {fin + 1, TConversionGenerique::Balance, fin, TInterfaceGeneriqueExec::MessageDatePosterieure},
      {0, TConversionGenerique::Balance, debut, TInterfaceGeneriqueExec::MessageDateVide},
      {debut - 40, TConversionGenerique::BalanceArchivee, debut - 40, nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(DateToStr(c.Saisie));
    Conversions.clear();
    Exec->DateReprise = DateToStr(c.Saisie);
    // Cancelling matters only if the error list is shown. Rows with a message therefore end
    // without import, while rows without one go through in spite of this answer.
    Exec->ReponseErreursConversion = mrCancel;
    EXPECT_EQ(Exec->Importer(), TInterfaceGeneriqueExec::ImportFerme);
    ASSERT_EQ(Conversions.size(), 1u);
    EXPECT_EQ(Conversions[0].Genre, c.Genre);
    EXPECT_EQ(Conversions[0].Date, c.Date);
    EXPECT_EQ(Conversions[0].AvecEcritures, c.Genre == TConversionGenerique::Balance);
    if (c.Message != nullptr) {
      // The whole list is compared, so messages left over from the previous row would fail the
      // case.
      EXPECT_EQ(Exec->FormErreurs.Liste().Lignes(), TStringList{c.Message});
      EXPECT_FALSE(Exec->ValideInterface);  // the error list was cancelled: nothing imported
    } else {
      EXPECT_TRUE(Exec->ValideInterface);
    }
  }
  // A field that is no date: the conversion stops before anything is converted, the window stays open.
  Conversions.clear();
  Exec->DateReprise = "  /  /    ";
  // The runs of the loop have already raised the counter, so the value is kept to show that this
  // run adds nothing.
  const int controles = Exec->Controles;
  EXPECT_EQ(Exec->Importer(), TInterfaceGeneriqueExec::ImportArrete);
  EXPECT_TRUE(Conversions.empty());
  EXPECT_EQ(Exec->Controles, controles);
}

TEST_F(InterfaceGeneriqueExecTest, LesErreursDeConversionLaissentChoisirEtLesMontantsRefusesSontListes) {
  AjouterInterface('D', "E", 0, 1);
  ASSERT_TRUE(Exec->Afficher());
  Exec->FichierJournaux = Ecrire("in/ecritures.txt", "e");
  ErreursLigne = {"Ligne N°3   Date invalide"};
  MontantsRefuses = {"Ligne N°5 : montant invalide"};
  Exec->ReponseErreursConversion = mrCancel;
  EXPECT_EQ(Exec->Importer(), TInterfaceGeneriqueExec::ImportFerme);
  EXPECT_EQ(Exec->ErreursConversion, 1);
  // The interchange file was written, but cancelling the error list kept it from being imported.
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM COMPTE WHERE CPT_LIB = 'Compte ecritures.txt'"), "0");
  EXPECT_EQ(Exec->FormErreurs.Caption, TInterfaceGeneriqueExec::Caption);

  Exec->ReponseErreursConversion = mrOk;
  EXPECT_EQ(Exec->Importer(), TInterfaceGeneriqueExec::ImportFerme);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM COMPTE WHERE CPT_LIB = 'Compte ecritures.txt'"), "1");
  const TStringList& lignes = Exec->FormErreurs.Liste().Lignes();
  const auto titre = std::find(lignes.begin(), lignes.end(), TInterfaceGeneriqueExec::MessageLignesIgnorees);
  // Both neighbours of the title are read below, so the case stops here if the title is missing.
  // The refused amounts follow it, set apart from the line errors by an empty line.
  ASSERT_NE(titre, lignes.end());
  EXPECT_EQ(*(titre - 1), "");
  EXPECT_EQ(*(titre + 1), "Ligne N°5 : montant invalide");
}

TEST_F(InterfaceGeneriqueExecTest, UnEffacementAnnuleGardeLaFinDuTraitement) {
  AjouterInterface('D', "E", 0, 1, true);
  ASSERT_TRUE(Exec->Afficher());
  const std::string fichier = Exec->FichierJournaux = Ecrire("in/ecritures.txt", "e");
  Exec->FermerEffacement = true;
  // Cancelling the erase skips conversion, import and removal of the source, even though the
  // interface asks for removal. The run still ends as ImportFerme, remembers the path and checks
  // the accounts.
  EXPECT_EQ(Exec->Importer(), TInterfaceGeneriqueExec::ImportFerme);
  EXPECT_TRUE(Conversions.empty());
  EXPECT_TRUE(fs::exists(fichier));
  EXPECT_EQ(Registre("E", "FichierJx"), fichier);
  EXPECT_EQ(Exec->Controles, 1);
}

TEST_F(InterfaceGeneriqueExecTest, UneErreurDansLaConversionArreteSansImport) {
  AjouterInterface('D', "E", 0, 1);
  ASSERT_TRUE(Exec->Afficher());
  Exec->FichierJournaux = Ecrire("in/ecritures.txt", "e");
  ErreurConversion = "Fichier illisible";
  // Unlike a cancelled erase, a failed conversion leaves the window open: the path is not
  // remembered and the accounts are not checked.
  EXPECT_EQ(Exec->Importer(), TInterfaceGeneriqueExec::ImportArrete);
  EXPECT_EQ(Dialogue->Messages.back(), "Fichier illisible");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM COMPTE WHERE CPT_LIB = 'Compte ecritures.txt'"), "0");
  EXPECT_EQ(Registre("E", "FichierJx"), "");
  EXPECT_EQ(Exec->Controles, 0);
}

// ---- Erase ---------------------------------------------------------------------------------------------------

class EffacementGeneriqueTest : public InterfaceGeneriqueExecTest {
protected:
  // One entry with one line of the exercise start plus Jours, validated or not; "E" for N, "H" history.
  static void AjouterEcriture(int32_t Code, int Jours, bool Validee) {
    int a = 0, m = 0, j = 0;
    // Year, month and day are stored in separate columns, so the offset is applied to the date
    // first and the result then split; an offset of 400 moves on to a later year by itself.
    DecodeDate(DebutExercice() + Jours, a, m, j);
    // A filled ECR_DATE_VAL is what marks the entry as validated. Its value is the same whatever
    // Jours is, and NULL leaves the entry open.
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_DATE_VAL) VALUES "
                               "(%d, %d, %d, 'OD', %s)",
                               Code, a, m, Validee ? "DateSerial(2024, 1, 1)" : "NULL"));
    // The line takes the entry's own code as its key, so each Code can be used once per test.
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, CPT_CODE) VALUES (%d, %d, %d, "
                               "'401000')",
                               Code, Code, j));
  }
};

TEST_F(EffacementGeneriqueTest, LesChoixDecidentCeQuiEstEfface) {
  AjouterEcriture(1, 5, false);
  Effacement.Preparer();
  Effacement.ChoixN = TEffacementGenerique::NePasEffacer;
  // Refused although the choice for N is made: both groups need an answer before anything is
  // erased.
  EXPECT_FALSE(Effacement.EffacerDonnees());  // the prior-exercises group has no selection
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{TEffacementGenerique::MessageParametres});

  Effacement.ChoixAnterieurs = TEffacementGenerique::NePasEffacer;
  EXPECT_TRUE(Effacement.EffacerDonnees());
  EXPECT_TRUE(Effacement.RienEffacer());
  EXPECT_FALSE(Effacement.EffacerAnteriorite());
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "1");

  Effacement.Preparer();
  Effacement.ChoixN = TEffacementGenerique::Effacer;
  Effacement.ChoixAnterieurs = TEffacementGenerique::Effacer;
  EXPECT_TRUE(Effacement.EffacerDonnees());
  EXPECT_FALSE(Effacement.RienEffacer());
  EXPECT_TRUE(Effacement.EffacerAnteriorite());
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "0");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "0");
  // Still the one message of the first call: with both groups answered, and no closed or validated
  // exercise, erasing asks nothing.
  EXPECT_EQ(Dialogue->Messages.size(), 1u);
}

// A closed or validated exercise is warned of whatever is erased; anything but Yes keeps the window open and
// erases nothing.
TEST_F(EffacementGeneriqueTest, LesAvertissementsDUnExerciceFermeOuValide) {
  AjouterEcriture(1, 5, false);
  Effacement.ChoixN = TEffacementGenerique::Effacer;
  Effacement.ChoixAnterieurs = TEffacementGenerique::NePasEffacer;
  EXPECT_FALSE(TEffacementGenerique::EcrituresValideesPresentes());
  AjouterEcriture(2, 400, true);  // validated, in N+1
  EXPECT_TRUE(TEffacementGenerique::EcrituresValideesPresentes());
  Dialogue->Reponse = mrNo;
  // Entry 2 lies outside the exercise being erased, yet its validation triggers the warning, and
  // the refusal keeps both entries.
  EXPECT_FALSE(Effacement.EffacerDonnees());
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{TEffacementGenerique::MessageEcrituresValidees});
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "2");

  int a = 0, m = 0, j = 0;
  DecodeDate(DebutExercice(), a, m, j);
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE PARAMETRE_COMPTA SET PAR_ED_DEF = DateSerial(%d, %d, %d)", a, m, j));
  // The parameter was changed directly in the table, so the parameters held in memory have to be
  // reloaded before the next call can see it.
  DataModuleBDDCompta().MAJParametres();
  Effacement.ChoixN = TEffacementGenerique::NePasEffacer;
  Dialogue->Messages.clear();
  // Nothing is to be erased, and the warning still comes. Entry 2 is still validated, but the
  // refusal of this message ends the call with no second one.
  EXPECT_FALSE(Effacement.EffacerDonnees());
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{TEffacementGenerique::MessageEditionDefinitive});

  // Reponse is still mrNo, so success here shows that silent mode skips the questions instead of
  // answering them.
  Effacement.SetModeSilencieux(true);
  Dialogue->Messages.clear();
  EXPECT_TRUE(Effacement.EffacerDonnees());
  EXPECT_TRUE(Dialogue->Messages.empty());
}

}  // namespace
}  // namespace kel
