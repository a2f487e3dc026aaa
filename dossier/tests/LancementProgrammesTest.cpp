// The sibling programs started for the open firm and dossier: the password switch in either form, the
// executor started on its instruction file with one argument per switch (a script standing for it records
// what it received), a missing program, the public preview through the shell, and the client-database
// program's folder read from the machine settings.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dossier/LancementProgrammes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELSysteme.h"
#include "foundation/log/EGestion.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "ui/KELShell.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class ShellEnregistre : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Documents.push_back(Document); }
  std::vector<std::string> Documents;
};

class LancementProgrammes : public TDossierOuvertTest {
protected:
  static std::string Lire(const std::string& Chemin) {
    std::ifstream f(Chemin, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    return t.str();
  }
};

// The password never travels in clear on a child's arguments, whatever the user's setting.
TEST_F(LancementProgrammes, MotDePasseToujoursBrouille) {
  const std::string brouille = BrouillerMotDePasse("Secret", CleMotDePasseCollaborateur, false);
  for (const char* reglage : {"", "1", "0"}) {
    KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreGlobale(), "MDPCrypt", reglage);
    const std::string parametre = PreparerMotDePasseLancement(brouille);
    EXPECT_EQ(parametre, "-PASSCRYPTE=" + brouille) << reglage;
    EXPECT_EQ(parametre.find("ecret"), std::string::npos) << reglage;
  }
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreGlobale(), "MDPCrypt", "0");
}

// Without its row the collaborator travels without connection text.
TEST_F(LancementProgrammes, SansCollaborateurPasDeTexteDeConnexion) { EXPECT_EQ(ParametreConnexionLancement("D1"), ""); }

// The connection text names the server and base of the command line, else those of the client component, and
// travels then with the "/PASSCRYPTE=" password; without either, with the collaborator's stored password.
TEST_F(LancementProgrammes, TexteDeConnexionSelonServeurEtBase) {
  struct TERPDouble : KELQuibClientCOM::KELERP {
    std::string CrypterChaineConnexion(const std::string& L, const std::string& M, const std::string& S,
                                       const std::string& B, const std::string& D) override {
      return L + "," + M + "," + S + "," + B + "," + D;
    }
  };
  test::TComposantQuibTest quib;
  quib.Fabrique->ERP = [] { return std::make_shared<TERPDouble>(); };
  struct TRetablir {
    ~TRetablir() {
      KELParametre::ToutSupprimer();
      ParametrageCommun().QuibClientSQLServeur.clear();
      ParametrageCommun().QuibClientSQLBase.clear();
    }
  } retablir;
  const auto brouille = [](const char* Clair) { return BrouillerMotDePasse(Clair, CleMotDePasseCollaborateur, false); };
  Sql("INSERT INTO COLLABORATEUR (COL_CODE, COL_MDP) VALUES ('" + CodeCollaborateur() + "', '" + brouille("stocke") + "')",
      "DB_C_COMMUN");
  const auto lancer = [](std::vector<const char*> Arguments) {
    Arguments.insert(Arguments.begin(), "programme");
    KELParametre::Construire(static_cast<int>(Arguments.size()), Arguments.data());
  };
  const std::string col = "-CONNEXION=" + CodeCollaborateur() + ",";
  lancer({"/SERVER=srv1", "/BASE=base1"});
  EXPECT_EQ(ParametreConnexionLancement("D1"), col + ",srv1,base1,D1");
  const std::string passe = "/PASSCRYPTE=" + brouille("passe");
  lancer({passe.c_str()});
  ParametrageCommun().QuibClientSQLServeur = "srv2";
  ParametrageCommun().QuibClientSQLBase = "base2";
  EXPECT_EQ(ParametreConnexionLancement("D2"), col + "passe,srv2,base2,D2");
  lancer({"/SERVER=srv1", passe.c_str()});  // the base missing: the component's pair, both together
  EXPECT_EQ(ParametreConnexionLancement("D2"), col + "passe,srv2,base2,D2");
  ParametrageCommun().QuibClientSQLBase.clear();
  EXPECT_EQ(ParametreConnexionLancement("D2"), col + "passe,srv1,,D2");
  lancer({});
  EXPECT_EQ(ParametreConnexionLancement("D3"), col + "stocke,,,D3");
}

TEST_F(LancementProgrammes, ExecuteurSurSonFichierDInstructions) {
  ParametrageCommun().RepProgramme = Chemin("prog");
  ParametrageCommun().QuibClientSQLBase = "base ged";
  ParametrageCommun().QuibClientSQLServeur = "srv";
  fs::create_directories(Chemin("temporaire"));
  ParametrageCommun().RepTemporaire = Chemin("temporaire");
  // A missing executor is the starter's error; the instructions are written all the same.
  EXPECT_THROW(LancerExecutionKEL({"ligne 1", "ligne 2"}), EKELExecuter);
  EXPECT_EQ(Lire(FichierInstructionsKEL()), "ligne 1\r\nligne 2\r\n");
  EXPECT_EQ(fs::path(FichierInstructionsKEL()).parent_path().string(), Chemin("temporaire"));
  EXPECT_EQ(fs::path(FichierInstructionsKEL()).filename().string(), RepertoireDossierEnCours() + ".wd");

  const std::string recu = Chemin("recu.txt");
  const std::string script = Ecrire("prog/KELExecute.exe", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > " +
                                                               recu + ".tmp && mv " + recu + ".tmp " + recu + "\n");
  fs::permissions(script, fs::perms::owner_all);
  LancerExecutionKEL({"x"});
  for (int i = 0; i < 1200 && !fs::exists(recu); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Lire(recu), "[-USER=" + CodeCollaborateur() + "]\n[-PASSCRYPTE=]\n[-BASE=base ged]\n[-SERVEUR=srv]\n[-IN=" +
                            FichierInstructionsKEL() + "]\n");
  ParametrageCommun().QuibClientSQLBase.clear();
  ParametrageCommun().QuibClientSQLServeur.clear();
  // A configured temporary folder that does not exist: no instructions, so no start.
  ParametrageCommun().RepTemporaire = Chemin("absent");
  EXPECT_THROW(LancerExecutionKEL({"x"}), EGestion);
  ParametrageCommun().RepTemporaire.clear();
  EXPECT_EQ(fs::path(FichierInstructionsKEL()).parent_path().string(), KELChemin::GetCheminTempUtilisateur());
}

// The document-management folder: "/REPEXEGED", else the firm-client program's installation, else nothing (and
// the executor is then looked for beside this program).
TEST_F(LancementProgrammes, RepertoireDesExecutablesGED) {
  struct TRetablir {
    ~TRetablir() {
      KELParametre::ToutSupprimer();
      RepertoireExecutablesGED(true);
    }
  } retablir;
  ParametrageCommun().RepProgramme = Chemin("prog");
  const struct {
    bool Installe;
    const char* Force;
    const char* Attendu;
  } cas[] = {
      {false, "", ""},
      {false, "ged", ""},
      {true, "", "clientsql"},
      {true, "ged", "ged"},
  };
  for (const auto& c : cas) {
    KELParametre::ToutSupprimer();
    Ecrire(std::string("clientsql/") + ExecutableClientSQL, "");
    KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleRegistreClientSQL, "REPINST",
                        c.Installe ? "\"" + Chemin("clientsql") + "/\"" : std::string());
    if (*c.Force) KELParametre::Ajouter("/REPEXEGED=", Chemin(c.Force));
    EXPECT_EQ(RepertoireExecutablesGED(true), *c.Attendu ? Chemin(c.Attendu) : "") << c.Installe << c.Force;
  }
  // Computed once: a later change is seen only when asked again.
  KELParametre::ToutSupprimer();
  EXPECT_EQ(RepertoireExecutablesGED(false), Chemin("ged"));
  EXPECT_EQ(RepertoireExecutablesGED(true), Chemin("clientsql"));

  // The executor of the installation's folder is the one started.
  const std::string recu = Chemin("recu_ged.txt");
  const std::string script = Ecrire("clientsql/KELExecute.exe", "#!/bin/sh\necho installation > " + recu + ".tmp && mv " + recu +
                                                                         ".tmp " + recu + "\n");
  fs::permissions(script, fs::perms::owner_all);
  LancerExecutionKEL({"x"});
  for (int i = 0; i < 1200 && !fs::exists(recu); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Lire(recu), "installation\n");
}

// The analysis program is waited for; without connection text its line holds the firm and the caller's switches.
TEST_F(LancementProgrammes, ProgrammeDAnalyseAttendu) {
  ParametrageCommun().RepProgramme = Chemin("prog");
  EXPECT_THROW(LancerApplication("D1", {}), EKELExecuter);
  const std::string recu = Chemin("analyse.txt");
  const std::string script =
      Ecrire("prog/mrvanalyse.exe", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > " + recu + "\n");
  fs::permissions(script, fs::perms::owner_all);
  LancerApplication("D1", {"/ETAT=bilan annuel", "/X"});
  EXPECT_EQ(Lire(recu), "[/CABINET=1]\n[/ETAT=bilan annuel]\n[/X]\n");
}

TEST_F(LancementProgrammes, ApercuPublicParLeShell) {
  auto shell = std::make_shared<ShellEnregistre>();
  KELShell::Definir(shell);
  // A firm without platform: nothing opened, nothing raised.
  EXPECT_NO_THROW(OuvrirApercuDocumentPublic("42"));
  EXPECT_TRUE(shell->Documents.empty());
  const std::string avant = ParametrageCommun().AdrSrvDonnees;
  ParametrageCommun().AdrSrvDonnees = "https://plateforme.test:8443/comptabilite/";
  OuvrirApercuDocumentPublic("a b/c?d");
  ParametrageCommun().AdrSrvDonnees = avant;
  KELShell::Definir(nullptr);
  EXPECT_EQ(shell->Documents,
            std::vector<std::string>{"https://plateforme.test:8443/cnx/api/v1/ged/documents/public/a%20b%2Fc%3Fd/apercu"});
}

TEST_F(LancementProgrammes, RepertoireDuProgrammeClientSQL) {
  std::string rep = "ancien";
  EXPECT_FALSE(RepertoireClientSQL(rep));
  EXPECT_EQ(rep, "");
  const std::string dossier = Chemin("clientsql");
  fs::create_directories(dossier);
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleRegistreClientSQL, "REPINST", "\"" + dossier + "/\"");
  EXPECT_FALSE(RepertoireClientSQL(rep));
  EXPECT_EQ(rep, dossier);
  Ecrire(std::string("clientsql/") + ExecutableClientSQL, "");
  EXPECT_TRUE(RepertoireClientSQL(rep));
}

}  // namespace
}  // namespace kel
