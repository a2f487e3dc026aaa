// The management unit's start-up forces the French settings and claims the desktop application mode.
#include <gtest/gtest.h>

#include "dossier/CopieWebDossier.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELSysteme.h"
#include "foundation/U_KELLangue.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/tests/GardeReglagesRegionauxTest.h"
#include "foundation/log/EGestion.h"
#include "foundation/startup/U_UtilsDivers.h"

using namespace kel;

// Every setting starts with a value other than the French one, so each check below shows that the
// start-up really wrote it.
TEST(InitialiserParametresRegionaux, ForceLesReglagesFrancais) {
  const test::TGardeReglagesRegionaux garde;
  // The mode has to be free beforehand, as claiming one while another is set raises.
  // InitialiserParametresRegionaux itself claims mode 1.
  ReinitialiserModeApplicatif();
  FormatSettings() = TFormatSettings{'.', ',', '-', '.', "yyyy-mm-dd", "hh:nn:ss", "EUR", 3, 8};
  InitialiserParametresRegionaux();
  const TFormatSettings& r = FormatSettings();
  EXPECT_EQ(r.DecimalSeparator, ',');
  EXPECT_EQ(r.ThousandSeparator, ' ');
  EXPECT_EQ(r.DateSeparator, '/');
  EXPECT_EQ(r.TimeSeparator, ':');
  EXPECT_EQ(r.ShortDateFormat, "dd/mm/yyyy");
  EXPECT_EQ(r.CurrencyString, "");
  EXPECT_EQ(r.CurrencyFormat, 1);
  EXPECT_EQ(r.NegCurrFormat, 5);
  EXPECT_EQ(ModeApplicatif(), 1);
  // A second mode cannot be claimed while one is set.
  EXPECT_THROW(DefinirModeApplicatif(2), Exception);
}

TEST(EGestion, MessageSansBlancsAutour) {
  // The blanks at both ends go, while the quotes and the blanks inside the message stay.
  EGestion e("  Code cabinet \"X\" introuvable !  ");
  EXPECT_EQ(e.Message(), "Code cabinet \"X\" introuvable !");
  EXPECT_FALSE(e.ErreurInattendue());
  EXPECT_EQ(e.ClassName(), "EGestion");
}

// ---- Workstation checks, library folders and the connection parameter -----------------------------------

#include <map>
#include <memory>

#include "platformlink/tests/FabriqueQuibTest.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/U_KELException.h"
#include "dossier/DataModuleBDDCommun.h"
#include "ui/TQRTexteGestion.h"

namespace {

// The workstation functions and the application mode outlive a test. The destructor puts both
// back, even after a failed check; otherwise a mode left set would make the next claim raise.
class UtilsGestion : public TEspaceTest {
protected:
  ~UtilsGestion() override {
    DefinirPosteTravail({});
    ReinitialiserModeApplicatif();
  }
};

TEST_F(UtilsGestion, RepertoireLibrairieCherchePresDuProgrammePuisDansLesReglages) {
  // Nothing beside the program and no suite folder: the per-user "WinProgramme" setting.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Repertoires", "WinProgramme", "/opt/suite");
  EXPECT_EQ(RepertoireLibrairie(libSQLite), "/opt/suite");
  // The suite's folder from the machine settings comes first, when it exists.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\Production", "RepExe", Chemin("home"));
  // The suite's folder is recorded but not yet created, so the search passes over it and the
  // per-user setting still answers.
  EXPECT_EQ(RepertoireLibrairie(libSQLite), "/opt/suite");
  std::filesystem::create_directories(Chemin("home"));
  EXPECT_EQ(RepertoireLibrairie(libSQLite), Chemin("home"));
  // The library beside the program wins; the client component is looked for in its sub-folders.
  Ecrire("prog/sqlite3.dll", "");
  Ecrire("prog/QuibClientCOM/Paylora/KELQuibClientCOM.dll", "");
  EXPECT_EQ(RepertoireLibrairie(libSQLite), Chemin("prog"));
  // The component lies two levels down, yet the answer is the program folder: what comes back is
  // the folder the search started from, not the one holding the file.
  EXPECT_EQ(RepertoireLibrairie(libQuibClient), Chemin("prog"));
  // This library is not beside the program, so the suite's folder answers. The choice is made for
  // each library separately.
  EXPECT_EQ(RepertoireLibrairie(libBridgeNET), Chemin("home"));
  try {
    // A number that matches no known library is refused with an error rather than answered with a
    // default folder.
    RepertoireLibrairie(4);
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Le nom de la librairie n'a pas été identifié !");
  }
}

// The suite's folder: quotes dropped, kept only when it names an existing folder by an absolute path.
TEST_F(UtilsGestion, RepertoireExecutablesSuiteSansGuillemetsEtAbsoluSeulement) {
  std::filesystem::create_directories(Chemin("suite"));
  const auto regler = [](const std::string& v) {
    KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\Production", "RepExe", v);
  };
  EXPECT_EQ(RepertoireExecutablesSuite(), "");
  regler("\"" + Chemin("suite") + "\"");
  EXPECT_EQ(RepertoireExecutablesSuite(), Chemin("suite"));
  regler(Chemin("absent"));
  EXPECT_EQ(RepertoireExecutablesSuite(), "");
  // A relative path is refused even when it names a folder from the current one.
  const std::filesystem::path avant = std::filesystem::current_path();
  // The current folder is moved into the test space so that "./suite" really names an existing
  // folder. The refusal can then come only from the path being relative.
  std::filesystem::current_path(Chemin(""));
  regler("./suite");
  EXPECT_EQ(RepertoireExecutablesSuite(), "");
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  std::filesystem::current_path(avant);
}

TEST_F(UtilsGestion, InitialisationControleLePosteSansBloquer) {
  // Leftovers of an earlier start: the initialisation must empty both this folder and the list of
  // running applications, as checked below.
  ParametrageCommun().RepCommun = "/ancien";
  AppliEnCours() = {aCompta};
  ::setenv("SSH_CONNECTION", "10.0.0.1 5000 10.0.0.2 22", 1);
  // The two functions stand for the workstation: the first gives the screen width, here 640 and so
  // under the 800 required, and the second gives the printers, here none.
  DefinirPosteTravail({[] { return 640; }, [] { return TStringList(); }});
  ReinitialiserModeApplicatif();
  InitialiserUtilsGestion();
  // One dialog, not two: the narrow screen is shown to the operator, while the missing printer
  // goes to the report.
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0],
            "ATTENTION : votre affichage doit être configuré en 800x600 pixels pour que l'application fonctionne "
            "correctement !");
  EXPECT_NE(Rapport().find("Aucune imprimante installée !"), std::string::npos);
  EXPECT_EQ(ParametrageCommun().RepCommun, "");
  EXPECT_TRUE(AppliEnCours().empty());
  // The test on unreadable printers expects these two values the other way round. This one sets
  // SSH_CONNECTION, that one does not.
  EXPECT_EQ(ToucheParametresCaches(), 123);
  EXPECT_EQ(ToucheSupport(), 113);
  // The commons' dictionary reader waits for the first translation; the end frees it.
  EXPECT_NE(dynamic_cast<TChargementTableLANGUES*>(ChargementLangages.get()), nullptr);
  FinaliserUtilsGestion();
  EXPECT_EQ(ChargementLangages, nullptr);
  // A second end finds the reader already freed and must do nothing harmful.
  FinaliserUtilsGestion();
}

// Step 30 loads the expected versions from the running executable, each start afresh, and its end empties
// them.
TEST_F(UtilsGestion, EtapeDeDemarrageChargeLesVersionsAttendues) {
  DefinirPosteTravail({[] { return 1920; }, [] { return TStringList{"Bureau"}; }});
  TStringList attendues;
  LireInfosVersion("", attendues);
  // Without this check, two empty lists would compare equal below and the test would pass with
  // nothing loaded.
  ASSERT_FALSE(attendues.empty());
  // A stale entry that the start must replace: if the versions were added to the list instead, the
  // comparison would fail on it.
  VersionsStructuresAttendues() = {"DB_D_COMPTA=99"};
  // Two starts in a row show that the second does not add its versions to those of the first.
  for (int passe = 0; passe < 2; ++passe) {
    // The previous pass has claimed the mode, so it is freed before each start.
    ReinitialiserModeApplicatif();
    // Set to a program of the suite so that a start which left the name alone would be noticed.
    DefinirProgrammeSuiteEnCours(TProgrammeSuite::Compta);
    DemarrerUtilsGestion();
    EXPECT_EQ(VersionsStructuresAttendues(), attendues) << passe;
    // The running program is named from its executable (this test program is none of the suite's).
    EXPECT_EQ(ProgrammeSuiteEnCours(), ProgrammeSuite(KELSysteme::ObtenirNomExecutable())) << passe;
  }
  TerminerUtilsGestion();
  EXPECT_TRUE(VersionsStructuresAttendues().empty());
  EXPECT_EQ(ProgrammeSuiteEnCours(), TProgrammeSuite::Autre);
}

// Step 30 gives the text-list reports the open firm and dossier for their header; its end takes them away.
TEST_F(UtilsGestion, EtapeDeDemarrageDonneLEnteteDesEtatsTexte) {
  DefinirPosteTravail({[] { return 1920; }, [] { return TStringList{"Bureau"}; }});
  ReinitialiserModeApplicatif();
  DemarrerUtilsGestion();
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  // These are copies, not references: the records themselves are overwritten below and have to be
  // given back as they were.
  const TEnregCabinet cabinet = commun.EnregCabinet();
  const TEnregDossier dossier = commun.EnregDossier();
  // Gives the records back in its destructor, so it works even if an exception ends the test
  // early. It holds references to the two copies and is therefore declared after them, which makes
  // it go first.
  struct TRemise {
    TDataModuleBDDCommun& Commun;
    const TEnregCabinet& Cabinet;
    const TEnregDossier& Dossier;
    ~TRemise() {
      Commun.EnregCabinet() = Cabinet;
      Commun.EnregDossier() = Dossier;
    }
  } remise{commun, cabinet, dossier};
  commun.EnregCabinet() = TEnregCabinet();
  commun.EnregDossier() = TEnregDossier();
  EXPECT_EQ(TQRTexteGestion().Document().Cabinet, "");
  EXPECT_EQ(TQRTexteGestion().Document().Dossier, "");

  // The records are filled after the start. The header must follow them, so the reports have to
  // read the records when a document is asked for and not keep what they saw at start-up.
  commun.EnregCabinet().CAB_CODE = "1";
  commun.EnregCabinet().CAB_RS = "Cabinet Un";
  commun.EnregDossier().DOS_CODE = "D1";
  commun.EnregDossier().DOS_TITRE = "SARL";
  // The company name and the legal-entity flag are filled in so that a composed name would differ
  // from the " D1 - SARL" expected below.
  commun.EnregDossier().DOS_RS = "Dupont";
  commun.EnregDossier().DOS_MORALE = true;
  const TDocumentEtatTexte document = TQRTexteGestion().Document();
  EXPECT_EQ(document.Cabinet, "Cabinet Un");
  // The dossier's code and its title, not its composed name.
  EXPECT_EQ(document.Dossier, " D1 - SARL");

  TerminerUtilsGestion();
  // The test has not emptied the firm's record, so the blank header shows that the reports no
  // longer read it.
  EXPECT_EQ(TQRTexteGestion().Document().Cabinet, "");
}

TEST_F(UtilsGestion, ImprimantesIllisiblesSignaleesEtDemarrageContinue) {
  // The return type is written out because a body that only throws would give the lambda the type
  // void, which does not fit a function returning a list.
  DefinirPosteTravail({[] { return 1920; }, []() -> TStringList { throw Exception("CUPS ne répond pas"); }});
  ReinitialiserModeApplicatif();
  InitialiserUtilsGestion();
  EXPECT_EQ(Messages, std::vector<std::string>{"CUPS ne répond pas"});
  // These values are set by the same initialisation, which shows that the printer error did not
  // cut it short.
  EXPECT_EQ(ToucheParametresCaches(), 113);
  EXPECT_EQ(ToucheSupport(), 123);
}

TEST(LireImprimantesPrintcap, PremierNomDeChaqueEntree) {
  // The process number keeps two runs at the same time from sharing the file.
  const std::string fichier = std::filesystem::temp_directory_path() / ("printcap_" + std::to_string(::getpid()));
  // Covers the printcap forms: a comment line, a name followed by aliases after "|", a
  // continuation line that starts with a tab and is no new entry, and a name ended by ":". The
  // stream is a temporary, so the file is closed before the next line reads it.
  std::ofstream(fichier) << "# imprimantes\nBureau|HP bureau:rm=serveur:\n\t:sd=/var/spool\nEtiquettes:\n";
  EXPECT_EQ(LireImprimantesPrintcap(fichier), (TStringList{"Bureau", "Etiquettes"}));
  std::filesystem::remove(fichier);
  // A missing file means no printers, not an error.
  EXPECT_TRUE(LireImprimantesPrintcap(fichier).empty());
}

// The client component as a test double: the connection text is the record in clear, "login;mdp;...".
struct TComposantTest {
  bool DechiffrementReussi = true;
  bool ConnexionReussie = true;
  bool ConnexionLeve = false;
  bool DechiffrementLeve = false;
  std::string CleRecue;
  std::map<std::string, std::shared_ptr<KELQuibClientCOM::Dossier>> Dossiers;
  KELQuibClientCOM::KELEnvironnement Environnement;
};

class TERPTest : public KELQuibClientCOM::KELERP {
public:
  explicit TERPTest(TComposantTest& c) : C(c) {}
  // Keeps the key so that a test can check which one was passed, then reads the text as the
  // keyless variant does: the key has no effect on the result.
  std::shared_ptr<KELQuibClientCOM::KELChaineCnx> DecrypterChaineConnexion(const std::string& Valeur,
                                                                          const std::string& Cle) override {
    C.CleRecue = Cle;
    return DecrypterChaineConnexionSansCle(Valeur);
  }
  std::shared_ptr<KELQuibClientCOM::KELChaineCnx> DecrypterChaineConnexionSansCle(const std::string& Valeur) override {
    // Raising is looked at before refusing, so a test that wants the null answer must first switch
    // the raising off.
    if (C.DechiffrementLeve) throw EKELException("DecrypterChaineConnexionSansCle", "Chaîne illisible");
    if (!C.DechiffrementReussi) return nullptr;
    TStringList v;
    // The added ";" ends the last field, so the loop needs no special case for it:
    // "jdupont;;;;D99" gives "jdupont", three empty fields and "D99".
    std::string reste = Valeur + ";";
    for (size_t p; (p = reste.find(';')) != std::string::npos; reste.erase(0, p + 1)) v.push_back(reste.substr(0, p));
    // Makes sure that v[0] to v[4] exist for a short text such as "xxx", whose missing fields
    // become empty.
    v.resize(5);
    return std::make_shared<KELQuibClientCOM::KELChaineCnx>(KELQuibClientCOM::KELChaineCnx{v[0], v[1], v[2], v[3], v[4]});
  }
  std::string errmsg() override { return "Clé invalide"; }
  std::string errmsgcomplet() override { return "Clé invalide : déchiffrement refusé"; }
  TComposantTest& C;
};

class TConnexionTest : public KELQuibClientCOM::KELConnexion {
public:
  explicit TConnexionTest(TComposantTest& c) : C(c) {}
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override {
    // A connection can fail in two ways, by raising or by answering false, and the caller has to
    // treat both alike.
    if (C.ConnexionLeve) throw EKELException("Connect", "Serveur injoignable");
    return C.ConnexionReussie;
  }
  std::shared_ptr<KELQuibClientCOM::Dossier> getDossier(const std::string& Code) override {
    const auto it = C.Dossiers.find(Code);
    return it == C.Dossiers.end() ? nullptr : it->second;
  }
  std::shared_ptr<KELQuibClientCOM::KELEnvironnement> RecupererEnvironnementParDossier(const std::string&,
                                                                                      bool) override {
    // The environment is the same whichever dossier is asked for, and it is handed out as a copy,
    // so the caller cannot alter the shared state.
    return std::make_shared<KELQuibClientCOM::KELEnvironnement>(C.Environnement);
  }
  TComposantTest& C;
};

// The functions given to the factory build a new double at each request, all of them tied to the
// one Composant of the test. Setting its fields after construction is therefore enough to steer
// them.
class ParametreConnexion : public TEspaceTest {
protected:
  ParametreConnexion() {
    Quib.Fabrique->ERP = [this] { return std::make_shared<TERPTest>(Composant); };
    Quib.Fabrique->Connexion = [this] { return std::make_shared<TConnexionTest>(Composant); };
  }
  static void Lancer(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "programme");
    KELParametre::Construire(static_cast<int>(arguments.size()), arguments.data());
  }
  // Tells a parameter that is absent from one that is present but empty, which the checks on unset
  // values depend on. Sep is the character before the value, ":" for "/CONFIG:".
  static std::string P(const char* Nom, char Sep = '=') {
    return KELParametre::Existe(Nom) ? KELParametre::Lire(Nom, Sep) : "<absent>";
  }
  test::TComposantQuibTest Quib;
  TComposantTest Composant;
};

TEST_F(ParametreConnexion, DossierConnuDonneDossierCabinetEtEnvironnement) {
  auto dossier = std::make_shared<KELQuibClientCOM::Dossier>();
  dossier->Code = "D42";
  // The three codes differ so that the checks can tell which one is used: "/DOSSIER=" must receive
  // this one, not the "D42" of the link nor the payroll code.
  dossier->CodeCompta = "0042";
  dossier->CodePaie = "P42";
  Composant.Dossiers["D42"] = dossier;
  Composant.Environnement.codeCabinetCompta = "01";
  Composant.Environnement.code = "3";
  // The fields are user, password, server, base and dossier code. "/UTIL=ANCIEN" is there
  // beforehand to show that the value from the link replaces one already given.
  Lancer({"/UTIL=ANCIEN", "-CONNEXION=jdupont;secret;srv:3306;kelbase;D42", "-KELID=cle1"});
  InterpreterParametreConnexion();
  EXPECT_EQ(Composant.CleRecue, "cle1");
  EXPECT_EQ(P("/UTIL="), "jdupont");
  // The password does not go into the parameters in clear: it is scrambled with the same key and
  // function that are used here to work out the expected text.
  EXPECT_EQ(P("/PASSCRYPTE="), BrouillerMotDePasse("secret", CleMotDePasseCollaborateur, false));
  EXPECT_EQ(P("/SERVER="), "srv:3306");
  EXPECT_EQ(P("/BASE="), "kelbase");
  EXPECT_EQ(P("/DOSSIER="), "0042");
  EXPECT_EQ(P("/CABINET="), "01");
  EXPECT_EQ(P("/CONFIG:", ':'), "3");
  EXPECT_TRUE(Messages.empty());
}

TEST_F(ParametreConnexion, DossierInconnuGardeLeCodeDechiffreSeulement) {
  // "D99" is not among the dossiers of the double, so getDossier gives null. The deciphered code
  // then stays, and no firm or environment can be derived from it.
  Lancer({"-CONNEXION=jdupont;;;;D99"});
  InterpreterParametreConnexion();
  EXPECT_EQ(P("/DOSSIER="), "D99");
  EXPECT_EQ(P("/PASSCRYPTE="), "<absent>");  // empty sources add nothing
  EXPECT_EQ(P("/CABINET="), "<absent>");
  EXPECT_EQ(P("/CONFIG:", ':'), "<absent>");
}

TEST_F(ParametreConnexion, EchecsDuComposant) {
  // Connection refused: the step-3 parameters stay, no dossier or firm.
  Composant.ConnexionReussie = false;
  Lancer({"-CONNEXION=jdupont;;srv;;D42"});
  InterpreterParametreConnexion();
  // The user is present though the connection failed, so the fields of the link are recorded
  // before connecting. The dossier waits for a connection that succeeds.
  EXPECT_EQ(P("/UTIL="), "jdupont");
  EXPECT_EQ(P("/DOSSIER="), "<absent>");

  // A connection that raises is refused the same way, and start-up goes on.
  Composant.ConnexionLeve = true;
  Lancer({"-CONNEXION=jdupont;;srv;;D42"});
  EXPECT_NO_THROW(InterpreterParametreConnexion());
  EXPECT_EQ(P("/SERVER="), "srv");
  EXPECT_EQ(P("/DOSSIER="), "<absent>");

  // A link that raises: its message, nothing changed.
  Composant.DechiffrementLeve = true;
  Lancer({"-CONNEXION=xxx"});
  EXPECT_NO_THROW(InterpreterParametreConnexion());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("Chaîne illisible"), std::string::npos) << Messages[0];
  // The whole command line is compared, which also shows that no parameter was added before the
  // failure.
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), " -CONNEXION=xxx");
  Messages.clear();
  // Has to be switched off again, or the double would raise before it reached the refusal tested
  // next.
  Composant.DechiffrementLeve = false;

  // The link cannot decipher: its complete message, nothing changed.
  Composant.DechiffrementReussi = false;
  Lancer({"-CONNEXION=xxx"});
  InterpreterParametreConnexion();
  // The expected text is that of errmsgcomplet, not the shorter one of errmsg.
  EXPECT_EQ(Messages, std::vector<std::string>{"Clé invalide : déchiffrement refusé"});
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), " -CONNEXION=xxx");

  // No component at all.
  Quib.Fabrique->ERP = nullptr;
  Messages.clear();
  InterpreterParametreConnexion();
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Paramètre de connexion ignoré : le composant client n'est pas disponible !"});
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), " -CONNEXION=xxx");
}

}  // namespace
