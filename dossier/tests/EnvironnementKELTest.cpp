// The environment list over the settings store and the client component's production service (doubles of the
// component's classes), the default environment, the directory sets, the shared defaults file, the export
// file and the transfer of the old document-store settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/U_EnvironnementKEL.h"
#include "dossier/U_EnvironnementKELRepertoires.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/EGestion.h"
#include "platformlink/composant/U_DialogueQuibClientProduction.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "ui/TAttente.h"

using namespace kel;
namespace KQ = kel::KELQuibClientCOM;

namespace {

// Root of the per-user settings these tests write. Cle and Valeur append "\\" and a key name, so
// the name "Repertoires3" is environment 3 and "Repertoires" without a number is the default
// environment.
const std::string Global = "Software\\VELTA-ROMIS\\Global";

// The component's production service: its environments in its own order, and what it was asked.
struct TProductionEnvDouble : KQ::KELProduction {
  // The password is left out of the journal, so expected entries read "Connect ALAIN quib base"
  // whatever /MDPC= holds.
  bool Connect(const std::string& U, const std::string&, const std::string& S, const std::string& B) override {
    Appels.push_back("Connect " + U + " " + S + " " + B);
    return Connexion;
  }
  int32_t getNbEnvironnements() override { return static_cast<int32_t>(Envs.size()); }
  // Hands out a copy: a change made by the caller reaches Envs only through setEnvironnement. The
  // index is not checked and must stay between 0 and getNbEnvironnements() - 1.
  std::shared_ptr<KQ::KELEnvironnement> getEnvironnementPosition(int32_t i) override {
    return std::make_shared<KQ::KELEnvironnement>(Envs[static_cast<size_t>(i)]);
  }
  // An unknown number gives a null pointer, not an error; PasseDuComposant relies on it when it
  // asks for "9" and expects an empty record.
  std::shared_ptr<KQ::KELEnvironnement> getEnvironnement(const std::string& Numero) override {
    for (const KQ::KELEnvironnement& e : Envs)
      if (e.code == Numero) return std::make_shared<KQ::KELEnvironnement>(e);
    return nullptr;
  }
  // A known code is replaced in place, so the component's order holds; a new one goes to the end.
  // The journal only tells whether jsnSup is filled, which is what separates a deployed
  // environment from one that just has servers.
  bool setEnvironnement(const std::shared_ptr<KQ::KELEnvironnement>& e) override {
    Appels.push_back("set " + e->code + (e->jsnSup.empty() ? " sans json" : " json"));
    for (KQ::KELEnvironnement& x : Envs)
      if (x.code == e->code) return x = *e, true;
    Envs.push_back(*e);
    return true;
  }
  // The request is logged and answered with true even when no environment has that number, so a
  // test on the journal proves the call and a test on Envs proves its effect.
  bool supprimerEnvironnement(const std::string& Numero) override {
    Appels.push_back("supprimer " + Numero);
    std::erase_if(Envs, [&](const KQ::KELEnvironnement& e) { return e.code == Numero; });
    return true;
  }
  std::vector<KQ::KELEnvironnement> Envs;
  std::vector<std::string> Appels;
  bool Connexion = true;
};

// The connection service: the collaborator's login, the system account and the servers' maintenance logins.
struct TConnexionEnvDouble : KQ::KELConnexion {
  bool Connect(const std::string& U, const std::string&, const std::string& S, const std::string& B) override {
    Appels.push_back("Login " + U + " " + S + " " + B);
    return Login;
  }
  // The login window always fails here. With Login set to false no path is left to connect, which
  // is how a refused collaborator is played.
  bool ConnectavecIHM(const std::string&, const std::string& S, const std::string& B, const std::string&) override {
    Appels.push_back("Fenetre " + S + " " + B);
    return false;
  }
  // The phrase is logged so that a test can check that the one set for the installation is the one
  // passed on. The account returned is the same for every phrase.
  std::shared_ptr<KQ::ConnexionSysteme> getCompteKELSys(const std::string& Phrase) override {
    Appels.push_back("Compte " + Phrase);
    return std::make_shared<KQ::ConnexionSysteme>(KQ::ConnexionSysteme{"kelsys", "mdp-sys"});
  }
  // Succeeds for the one server named in ServeurJoignable. That name is empty by default, so
  // maintenance logins on named servers fail until a test sets it.
  bool ConnectMaintenance(const std::string& U, const std::string&, const std::string& S) override {
    Appels.push_back("Maintenance " + U + " " + S);
    return S == ServeurJoignable;
  }
  // The counter goes up before the comparison: with FenetresAvantConnexion at 2 the first window
  // returns false and the second true. It is shared by all servers and never reset, so a later
  // window in the same test succeeds at once.
  bool ConnectMaintenanceavecIHM(const std::string& S, const std::string& T) override {
    Appels.push_back("Serveur " + S + " " + T);
    return ++Fenetres >= FenetresAvantConnexion;
  }
  std::string getServer() override { return "quib"; }
  std::string getDatabase() override { return "base"; }
  std::shared_ptr<KQ::Collaborateur> getCollab() override {
    return std::make_shared<KQ::Collaborateur>(KQ::Collaborateur{"alain", "", "", "#00"});
  }
  bool creerUtilisateur(const std::string& U, const std::string&) override {
    Appels.push_back("Creer " + U);
    return true;
  }
  std::vector<std::string> Appels;
  bool Login = true;
  std::string ServeurJoignable;
  int Fenetres = 0;
  int FenetresAvantConnexion = 2;
};

// Fixture for tests that go through the settings store. Settings come from Cle, the command line
// from Lancer, and the component takes part only in tests that serve its doubles. Set these up
// before calling Liste, which builds the list from them.
class Environnements : public TEspaceTest {
protected:
  // The list instance and the forced program name outlive a test, so both are reset before and
  // after each one. Otherwise a test that poses as the production menu would change the behaviour
  // of the next.
  Environnements() {
    TEnvironnementKEL::LibererInstance();
    EnvironnementKELUtils::NomExecutableForce().clear();
  }
  ~Environnements() override {
    TEnvironnementKEL::LibererInstance();
    EnvironnementKELUtils::NomExecutableForce().clear();
  }
  // Puts a program name in front, since argv[0] is not an argument; Lancer({}) therefore means an
  // empty command line. The pointers in argv refer to the strings of the by-value parameter and
  // are valid only until this function returns.
  static void Lancer(std::vector<std::string> arguments) {
    std::vector<const char*> argv{"programme"};
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    KELParametre::Construire(static_cast<int>(argv.size()), argv.data());
  }
  // Writes value by value, so a second call on the same key changes the named values and leaves
  // the others. An empty list of values writes nothing.
  static void Cle(const std::string& Nom, std::vector<std::pair<std::string, std::string>> Valeurs) {
    for (const auto& [n, v] : Valeurs) KELRegistre::Ecrire(HKEY_CURRENT_USER, Global + "\\" + Nom, n, v);
  }
  // The tests also get "" for a value that was never written, so a comparison with "" does not
  // tell an empty value from a missing one; ExisteCleEnvDansBDR is used where the key itself
  // matters.
  static std::string Valeur(const std::string& Nom, const std::string& Entree) {
    return KELRegistre::Lire(HKEY_CURRENT_USER, Global + "\\" + Nom, Entree);
  }
  // Drops the current instance so that the next access reads the settings and command line as they
  // are now. Treat a reference obtained from an earlier call as stale after this one.
  static TEnvironnementKEL& Liste() {
    TEnvironnementKEL::LibererInstance();
    return EnvironnementsKEL();
  }
  // Shows the current instance without reloading it, one number per environment and "?" after a
  // placeholder: keys 0 and 3 alone give "0,1?,2?,3".
  static std::string Numeros() {
    std::string r;
    for (const TKELEnvironnement& e : EnvironnementsKEL().ListeEnvironnements())
      r += (r.empty() ? "" : ",") + e.Numero + (e.Libelle == LibelleEnvNonDisponible ? "?" : "");
    return r;
  }
  // The component installed on this workstation, with its production and connection services.
  void InstallerComposant() {
    // Two things make the component count as installed: the executable on disk and the REPINST
    // value pointing to its folder. Serving the doubles alone is not enough, as
    // SansComposantInstalleUneCleAbsenteEstRefusee shows.
    Ecrire(std::string("clientsql/") + ExecutableClientSQL, "");
    KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleRegistreClientSQL, "REPINST", Chemin("clientsql"));
    Quib.Servir(&test::TFabriqueQuibTest::Production, std::shared_ptr<KQ::KELProduction>(Production));
    Quib.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KQ::KELConnexion>(Connexion));
  }
  // Adds an environment whose settings travel as JSON in jsnSup, which makes it a deployed one.
  // Tests that need an environment with servers only push a record with an empty jsnSup directly
  // into Envs. A DocoraServeur makes the deployed environment a linked one.
  void Deployer(const std::string& Numero, const std::string& Libelle, const std::string& Commun,
                const std::string& DocoraServeur = "", bool ConfigMaj = false) {
    TKELEnvironnement e;
    e.Numero = Numero;
    e.Libelle = Libelle;
    e.WinProgramme = "/prog" + Numero;
    e.WinCommun = Commun;
    e.DocoraServeur = DocoraServeur;
    e.WinConfigMaj = ConfigMaj;
    Production->Envs.push_back({Numero, Libelle, "", "", "", "", "", TKELProduction::EcrireJsonConfig(e), "", ""});
  }

  test::TComposantQuibTest Quib;
  // Shared ownership lets the test keep changing the doubles and reading their journals after they
  // have been handed to the factory.
  std::shared_ptr<TProductionEnvDouble> Production = std::make_shared<TProductionEnvDouble>();
  std::shared_ptr<TConnexionEnvDouble> Connexion = std::make_shared<TConnexionEnvDouble>();
};

// ---- The list --------------------------------------------------------------------------------------------------

TEST_F(Environnements, RegistreSeulTrousComblesParDesEnvironnementsNonDisponibles) {
  EXPECT_EQ(Numeros(), "");
  Cle("Repertoires0", {{"Libelle", "Zero"}, {"WinCommun", "/c0"}});
  Cle("Repertoires3", {{"Libelle", "Trois"}, {"WinAdrSrvDonnees", "srv:3306"}});
  // Neither this suffix nor the "05" below is a number in its plain form. If "05" were read as 5,
  // the list would run on to 5 instead of stopping at 3.
  Cle("RepertoiresX", {{"Libelle", "nom saisi à la main"}});
  Cle("Repertoires05", {{"Libelle", "zéro de tête"}});
  Cle("Repertoires", {{"Libelle", "Trois"}});
  // A setting common to the workstation, expected in SrvSQLIVolte of a real environment such as 3
  // but not in the placeholder 1.
  ParametrageCommun().QuibClientSQLServeur = "quib:3306";
  TEnvironnementKEL& l = Liste();
  EXPECT_EQ(Numeros(), "0,1?,2?,3");
  EXPECT_TRUE(l.Existe("0"));
  EXPECT_FALSE(l.Existe("1"));
  EXPECT_FALSE(l.Existe("4"));
  EXPECT_TRUE(l.ExisteEnvNonDisponible());
  EXPECT_EQ(l.RecupererEnvironnement("1").Libelle, LibelleEnvNonDisponible);
  EXPECT_EQ(l.RecupererEnvironnement("1").SrvSQLIVolte, "");  // a placeholder keeps it empty
  EXPECT_EQ(l.RecupererEnvironnement("3").SrvSQLIVolte, "quib:3306");
  // "-1" stands for the default environment, read from the key without a number; its label there
  // is "Trois".
  EXPECT_EQ(l.RecupererEnvironnement("-1").Libelle, "Trois");
  // Environment 3 has a WinAdrSrvDonnees value and environment 0 has none, which is what decides
  // the two answers.
  EXPECT_TRUE(l.EnvironnementCommunsSQL(3));
  EXPECT_FALSE(l.EnvironnementCommunsSQL(0));
  EXPECT_EQ(l.IndexEnvironnement("3"), 3);
  // Numbers are matched as text, so "03" is not "3". Asking for the record then raises the "does
  // not exist" error, while "trois", not being a number, fails earlier with a conversion error.
  EXPECT_EQ(l.IndexEnvironnement("03"), -1);
  try {
    l.RecupererEnvironnement("03");
    // FAIL() returns from the test and throws nothing, so the catch below sees only the exception
    // of the tested call.
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "L'environnement \"03\" demandé n'existe pas !");
  }
  EXPECT_THROW(l.RecupererEnvironnement("trois"), EConvertError);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(Environnements, EnvironnementParDefautSelonSonLibelle) {
  // These two labels differ only in case and "prod" matches both, so the choice between them rests
  // on the number alone.
  Cle("Repertoires1", {{"Libelle", "PROD"}});
  Cle("Repertoires2", {{"Libelle", "Prod"}});
  Cle("Repertoires4", {{"Libelle", "Test"}});
  Cle("Repertoires", {{"Libelle", "prod"}});
  EXPECT_EQ(Liste().ObtenirNumeroEnvParDefaut(true), 1);  // case ignored, the lower number wins

  // A label no environment carries: the first available one becomes the default, told once.
  Cle("Repertoires", {{"Libelle", "Ancienne"}});
  // Empties the command line first, so that the "/CONFIG:" value read below can only come from the
  // search for the default environment.
  Lancer({});
  EXPECT_EQ(Liste().ObtenirNumeroEnvParDefaut(true), 1);
  EXPECT_EQ(Messages, std::vector<std::string>{"L'environnement par défaut n'a pas été identifié. L'environnement "
                                               "nommé \"PROD\" a été pris par défaut."});
  EXPECT_EQ(Valeur("Repertoires", "Libelle"), "PROD");
  EXPECT_EQ(KELParametre::Lire("/CONFIG:", ':'), "1");

  // No environment left: -1, with the label read.
  for (int n : {1, 2, 4}) EnvironnementsKEL().SupprimerEnvironnement(n);
  Messages.clear();
  EXPECT_EQ(EnvironnementsKEL().ObtenirNumeroEnvParDefaut(true), -1);
  EXPECT_EQ(Messages, std::vector<std::string>{"L'environnement par défaut avec le libellé \"PROD\" n'a pas été identifié."});
  // With the default key gone there is no label to quote, and the message carries "NON TROUVE" in
  // its place.
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, Global + "\\Repertoires");
  Messages.clear();
  EXPECT_EQ(EnvironnementsKEL().ObtenirNumeroEnvParDefaut(true), -1);
  EXPECT_EQ(Messages, std::vector<std::string>{"L'environnement par défaut avec le libellé \"NON TROUVE\" n'a pas été "
                                               "identifié."});
}

// Keys written by the earlier version of this program: values named after the record's fields and the default
// kept by number. They are read where the current names are missing, the default becomes the default key.
TEST_F(Environnements, AnciennesClesLuesUneFois) {
  // This key has the old names only, among them WinTrelvo for what is read as WinTresquin, and
  // "TRUE" where the current form writes "1". Environment 3 below has an old and a current name
  // for the same server, and there the current one wins.
  Cle("Repertoires2", {{"Libelle", "Cabinet"}, {"SrvSQLCommuns", "ancien:3306"}, {"ImageDeFond", "/img.jpg"},
                       {"WinTrelvo", "/scan"}, {"VerifierMiseAJour", "TRUE"}, {"WinCommun", "/c2"}});
  Cle("Repertoires3", {{"Libelle", "Autre"}, {"SrvSQLCommuns", "ancien"}, {"WinAdrSrvDonnees", "nouveau"}});
  KELRegistre::Ecrire(HKEY_CURRENT_USER, Global, "EnvironnementParDefaut", "2");
  TEnvironnementKEL& l = Liste();
  const TKELEnvironnement e = l.RecupererEnvironnement("2");
  EXPECT_EQ(e.SrvSQLCommuns + "|" + e.ImageDeFond + "|" + e.WinTresquin, "ancien:3306|/img.jpg|/scan");
  EXPECT_TRUE(e.VerifierMiseAJour);
  EXPECT_EQ(l.RecupererEnvironnement("3").SrvSQLCommuns, "nouveau");
  EXPECT_EQ(l.ObtenirNumeroEnvParDefaut(true), 2);
  EXPECT_TRUE(Messages.empty());
  // Looking for the default has moved it to the current form: environment 2's values are copied
  // into the default key under the current names and the old number is removed. The last check
  // then finds 2 again by its label alone.
  EXPECT_EQ(Valeur("Repertoires", "Libelle"), "Cabinet");
  EXPECT_EQ(Valeur("Repertoires", "WinAdrSrvDonnees"), "ancien:3306");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, Global, "EnvironnementParDefaut"), "");
  EXPECT_EQ(Liste().ObtenirNumeroEnvParDefaut(true), 2);
}

TEST_F(Environnements, EcritureDansLaCleDeRegistre) {
  TKELEnvironnement e;
  // The trailing separators are there to show which fields lose them on writing: WinCommun and
  // SrvSQLCommuns are trimmed, while Libelle, WinGestCab and ImageDeFond are stored as they are.
  e.Numero = "4";
  e.Libelle = "Quatre\\";
  e.WinCommun = "/srv/commun/";
  e.SrvSQLCommuns = "srv:3306\\";
  e.WinGestCab = "/gestcab/";
  e.WinTresquin = "/scan";
  e.ProgrammeGED = 2;
  e.VerifierMiseAJour = true;
  e.ImageDeFond = "/img/";
  e.EstDeployeDansQuibClient = true;
  TEnvironnementKEL& l = Liste();
  l.AffecterEnvironnementBDR(e, true);
  const std::pair<const char*, const char*> attendus[] = {
      {"WinCommun", "/srv/commun"}, {"WinAdrSrvDonnees", "srv:3306"}, {"WinGestCab", "/gestcab/"},
      {"Libelle", "Quatre\\"},      {"WinTresquin", "/scan"},         {"Programme GED", "2"},
      {"Verifier mise a jour", "1"}, {"Image de fond", "/img/"},      {"WinConfigMaj", "0"},
      {"EnvironnementDeployeDansQuib", ""}};
  for (const auto& [nom, valeur] : attendus) EXPECT_EQ(Valeur("Repertoires4", nom), valeur) << nom;
  const TKELEnvironnement relu = l.RecupererEnvironnement("4");
  EXPECT_EQ(relu.WinGestCab, "");  // written, never read back
  EXPECT_EQ(relu.ProgrammeGED, 2);
  EXPECT_FALSE(relu.EstDeployeDansQuibClient);
  // The same record now goes to the default key. The deployed flag is stored there as "1", while
  // the numbered key above got none and reads back as not deployed.
  e.Numero = "-1";
  l.AffecterEnvironnementBDR(e, false);
  EXPECT_EQ(Valeur("Repertoires", "EnvironnementDeployeDansQuib"), "1");
}

TEST_F(Environnements, AffecterEnvironnementKELRemplaceLesDeuxServeurs) {
  // The file is found through the environment's WinCommun. Only the two server lines may change:
  // the foreign line, the order and the CRLF line ends must come out as they went in.
  Ecrire("commun/EnvironnementSQL.kel", "Autre=x\r\nWinAdrSrvDonnees=old\r\nWinAdrSrvDossiers=old2\r\n");
  Cle("Repertoires0", {{"Libelle", "Zero"}, {"WinCommun", Chemin("commun")}});
  Liste().AffecterEnvironnementKEL(0, "commun:3306", "dossiers:3306");
  EXPECT_EQ(Lire(Chemin("commun/EnvironnementSQL.kel")),
            "Autre=x\r\nWinAdrSrvDonnees=commun:3306\r\nWinAdrSrvDossiers=dossiers:3306\r\n");
}

// ---- With the component ---------------------------------------------------------------------------------------------

TEST_F(Environnements, PasseDuComposant) {
  InstallerComposant();
  // These four arguments let the list connect without a window and give the journal entry "Connect
  // ALAIN quib base" checked below.
  Lancer({"/UTIL=ALAIN", "/MDPC=pw", "/SERVER=quib", "/BASE=base"});
  Deployer("0", "Deploye", "/commun0");                         // copied into the registry
  Deployer("1", "Praxova", "/commun1", "docora");               // linked: not copied
  Deployer("2", "Source des mises à jour", "/commun2", "docora", true);  // linked, but the update source
  // No JSON, so this environment is not deployed, but it has servers and a key of its own. Its
  // servers differ from those of the key to show which side wins; "pc" comes out as
  // SrvSQLCommunsPaie.
  Production->Envs.push_back({"3", "Serveurs", "srv-c", "srv-d", "", "", "", "", "pc", ""});
  Cle("Repertoires3", {{"Libelle", "Serveurs"}, {"WinAdrSrvDonnees", "autre-c"}, {"WinAdrSrvDossiers", "autre-d"}});
  // Neither deployed nor present in the registry: outside the production menu it stays out of the
  // list, which ends at 3 with no placeholder for 4.
  Production->Envs.push_back({"5", "Sans clé", "srv-c", "srv-d", "", "", "", "", "", ""});
  // The default environment does not belong in the component; the load asks for its removal, seen
  // as "supprimer -1" in the journal.
  Production->Envs.push_back({"-1", "Défaut", "", "", "", "", "", "", "", ""});
  // Copying the deployed environment 0 into this key must add its values without erasing these
  // two, which the component's record does not carry.
  Cle("Repertoires0", {{"SrvSQLSuite", "suite:3306"}, {"BaseSuite", "paie_web"}});  // the installation's own

  TEnvironnementKEL& l = Liste();
  EXPECT_EQ(Numeros(), "0,1,2,3");
  EXPECT_EQ(Valeur("Repertoires0", "WinCommun"), "/commun0");
  EXPECT_EQ(Valeur("Repertoires0", "SrvSQLSuite") + "|" + Valeur("Repertoires0", "BaseSuite"), "suite:3306|paie_web");
  EXPECT_EQ(l.RecupererEnvironnement("0").BaseSuite, "paie_web");
  EXPECT_FALSE(EnvironnementKELUtils::ExisteCleEnvDansBDR(1));
  EXPECT_EQ(Valeur("Repertoires2", "WinCommun"), "/commun2");
  EXPECT_TRUE(l.RecupererEnvironnement("1").EstDeployeDansQuibClient);
  // Not deployed: the component's servers hold over the registry's.
  const TKELEnvironnement trois = l.RecupererEnvironnement("3");
  EXPECT_EQ(trois.SrvSQLCommuns + "|" + trois.SrvSQLDossiers + "|" + trois.SrvSQLCommunsPaie, "srv-c|srv-d|pc");
  EXPECT_EQ(Valeur("Repertoires3", "WinAdrSrvDonnees"), "srv-c");  // and are written back into it
  EXPECT_EQ(Production->Appels.front(), "Connect ALAIN quib base");
  EXPECT_NE(std::find(Production->Appels.begin(), Production->Appels.end(), "supprimer -1"), Production->Appels.end());

  // Asking for one: true when the component answers, an empty record for a number it lacks.
  TKELEnvironnement q;
  ASSERT_TRUE(l.EstExisteDansQuib("9", q));
  EXPECT_EQ(q.Numero, "");
  ASSERT_TRUE(l.EstExisteDansQuib("0", q));
  EXPECT_EQ(q.WinCommun, "/commun0");
}

TEST_F(Environnements, MenuDeProductionReparerOuSupprimer) {
  InstallerComposant();
  // Posing as the production menu turns on the repair of environments that lack a key. Number 1
  // has neither servers nor JSON and is deleted from the component; number 2 has servers, so its
  // key is created from them and the user is told to fill in the data folder.
  EnvironnementKELUtils::NomExecutableForce() = "mrvmenu";
  Lancer({"/UTIL=ALAIN", "/MDPC=pw", "/SERVER=quib", "/BASE=base"});
  Production->Envs.push_back({"1", "Vide", "", "", "", "", "", "", "", ""});
  Production->Envs.push_back({"2", "Serveurs", "srv-c", "srv-d", "", "", "", "", "", ""});
  Liste();
  EXPECT_EQ(Numeros(), "0?,1?,2");
  // The extra parentheses keep the commas of the braced list from being taken as separators
  // between the macro's arguments.
  EXPECT_EQ(Messages, (std::vector<std::string>{
                          "Le numéro d'environnement \"1\" est présent et incomplet dans Praxova \r\nmais la clé "
                          "\"Repertoires1\" n'existe pas dans la base de registre !\r\nCet environnement erroné a été "
                          "supprimé.",
                          "Le numéro d'environnement \"2\" est incomplet.\r\nVeuillez renseigner son répertoire "
                          "racine des données."}));
  EXPECT_EQ(Production->Envs.size(), 1u);
  EXPECT_EQ(Valeur("Repertoires2", "Libelle"), "Serveurs");
  EXPECT_EQ(Valeur("Repertoires2", "WinAdrSrvDonnees"), "srv-c");
  EXPECT_FALSE(Valeur("Repertoires2", "WinProgramme").empty());
}

TEST_F(Environnements, CollaborateurRefuseParLeComposant) {
  InstallerComposant();
  Connexion->Login = false;
  // The default key is the last environment run. It carries a DocoraServeur, so it is linked and
  // cannot be used without the component, which is what ends the program below.
  Cle("Repertoires", {{"Libelle", "Lie"}, {"DocoraServeur", "docora"}, {"DocoraBase", "base"}});
  Cle("Repertoires1", {{"Libelle", "Lie"}, {"DocoraServeur", "docora"}, {"DocoraBase", "base"}});
  Cle("Repertoires0", {{"Libelle", "Local"}});
  Lancer({});
  // Any program but the production menu ends, after the error box.
  try {
    Liste();
    FAIL();
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    // The text is shown to the user and also carried by the exception, in the same words and only
    // once.
    EXPECT_EQ(Messages, std::vector<std::string>{e.Message()});
    EXPECT_EQ(e.Message(),
              "Votre dernier environnement exécuté est relié à Praxova, vous devez vous y connecter.\r\nSi vous "
              "souhaitez vous connecter à un autre environnement, veuillez passer par le menu de production");
  }
  // The production menu goes on without the component and hides the linked environments.
  EnvironnementKELUtils::NomExecutableForce() = "MRVMenu.exe";
  TEnvironnementKEL& l = Liste();
  EXPECT_TRUE(l.RefusConnexionAQuibClient());
  // The linked environment 1 disappears altogether: it is not even shown as a placeholder, unlike
  // a gap in the numbering.
  EXPECT_EQ(Numeros(), "0");
  Production->Appels.clear();
  l.ChargerEnvironnements();  // refused once, never asked again in this process
  EXPECT_TRUE(Production->Appels.empty());

  // "/CONFIG:" naming a key that does not exist.
  EnvironnementKELUtils::NomExecutableForce().clear();
  Lancer({"/CONFIG:7"});
  try {
    Liste();
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Votre environnement \"7\" n'existe pas ou est relié à Praxova, vous devez vous y connecter.");
  }
  // This key does exist but is linked, and the refusal is the same as for a missing one.
  Lancer({"/CONFIG:1"});
  EXPECT_THROW(Liste(), EGestion);
}

// A settings file that cannot be read hides whether an environment's key is there: looking for the default
// environment says so instead of taking it for missing (which would send the start-up to a new environment).
TEST_F(Environnements, ReglagesIllisiblesPasPrisPourAbsents) {
  Cle("Repertoires", {{"Libelle", "Zero"}});
  Cle("Repertoires0", {{"Libelle", "Zero"}});
  // The file is set aside and a folder takes its name, so reading fails while the settings stay
  // intact for the second half of the test.
  const std::string fichier = TStockRegistre::CheminFichier(HKEY_CURRENT_USER);
  std::filesystem::rename(fichier, fichier + ".de-cote");
  std::filesystem::create_directories(fichier);  // not a file: nothing of it reads
  // Building the list does not fail on unreadable settings, it only comes out empty. The error is
  // raised by the search for the default environment, where an empty list would be misread.
  EXPECT_EQ(Numeros(), "");
  try {
    Liste().ObtenirNumeroEnvParDefaut(false);
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Une erreur s'est produite lors de la lecture du registre \"" + Global + "\\Repertoires\".");
  }
  // The order matters: the folder must go before the file can take its name back. The list is then
  // rebuilt, since the current instance was filled while nothing could be read.
  std::filesystem::remove(fichier);
  std::filesystem::rename(fichier + ".de-cote", fichier);
  Liste();
  EXPECT_EQ(Numeros(), "0");
  EXPECT_EQ(Liste().ObtenirNumeroEnvParDefaut(false), 0);
}

TEST_F(Environnements, SansComposantInstalleUneCleAbsenteEstRefusee) {
  // The service answers but no installation is declared, so the message speaks only of a missing
  // environment and not of a possible link, unlike the one for "/CONFIG:7" with the component
  // installed.
  Quib.Servir(&test::TFabriqueQuibTest::Production, std::shared_ptr<KQ::KELProduction>(Production));
  Lancer({"/CONFIG:7"});
  try {
    Liste();
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Votre environnement \"7\" n'existe pas.");
  }
}

TEST_F(Environnements, DeploiementEtCompteSystemeSurLesServeurs) {
  InstallerComposant();
  Lancer({"/UTIL=ALAIN", "/MDPC=pw", "/SERVER=quib", "/BASE=base"});
  TEnvironnementKEL& l = Liste();
  TKELEnvironnement e;
  e.Numero = "0";
  e.Libelle = "SQL";
  e.SrvSQLCommuns = "commun:3306";
  e.SrvSQLDossiers = "dossiers:3306";
  // The environment is written to the registry first, so that the deployment, its withdrawal and
  // the final deletion act on one that exists on both sides.
  l.AffecterEnvironnementBDR(e, false);
  // Leaves the folders' server out of reach of the system account, which forces the maintenance
  // window for that server alone.
  Connexion->ServeurJoignable = "commun:3306";
  // Without the installation's pass phrase the environment is deployed all the same: no account is asked for,
  // and the warning names the setting.
  Connexion->Appels.clear();
  Messages.clear();
  l.AffecterEnvironnementQUIB(e, true, true);
  EXPECT_EQ(Production->Envs.at(0).srvCommun, "commun:3306");
  EXPECT_TRUE(Connexion->Appels.empty());
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Le compte système n'a pas été créé sur les serveurs \"commun:3306\" et \"dossiers:3306\".\r\n"
                          "La phrase du compte système n'est pas réglée : renseignez la valeur \"PhraseCompteSysteme\" "
                          "de la clé \"Software\\VELTA-ROMIS\\Installation\" des paramètres de la machine."});
  // With the phrase set, the same call now goes through the account steps it skipped above.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "Software\\VELTA-ROMIS\\Installation", "PhraseCompteSysteme", "phrase-test");
  Connexion->Appels.clear();
  l.AffecterEnvironnementQUIB(e, true, true);
  EXPECT_EQ(Production->Envs.at(0).srvCommun, "commun:3306");
  EXPECT_FALSE(Production->Envs.at(0).jsnSup.empty());
  // The journal fixes the order: login, account, then one maintenance login per server. The first
  // server accepts the system account, so nothing is created there. The second refuses it, the
  // window fails once and succeeds the second time, and the account is created through that
  // connection.
  EXPECT_EQ(Connexion->Appels,
            (std::vector<std::string>{"Login ALAIN quib base", "Compte phrase-test", "Maintenance kelsys commun:3306",
                                      "Maintenance kelsys dossiers:3306",
                                      "Serveur dossiers:3306 Choix du serveur des dossiers",
                                      "Serveur dossiers:3306 Choix du serveur des dossiers", "Creer kelsys"}));
  EXPECT_TRUE(l.RecupererEnvironnement("0").EstDeployeDansQuibClient);

  // Withdrawing a deployment empties jsnSup but keeps the environment in the component; only
  // SupprimerEnvironnement removes it, from the component and from the registry.
  l.DesactiverDeploiementEnvironnementQUIB(l.RecupererEnvironnement("0"));
  EXPECT_EQ(Production->Envs.at(0).jsnSup, "");
  EXPECT_FALSE(l.RecupererEnvironnement("0").EstDeployeDansQuibClient);

  l.SupprimerEnvironnement(0);
  EXPECT_TRUE(Production->Envs.empty());
  EXPECT_FALSE(EnvironnementKELUtils::ExisteCleEnvDansBDR(0));
  EXPECT_EQ(Numeros(), "");
}

TEST(EnvironnementKELUtils, ProgrammeEtCles) {
  // The program is recognised whatever the case, with or without its extension and with text
  // before the name. Half of the name, "MRV" or "menu", is not enough, and anything not recognised
  // counts as production.
  for (const char* menu : {"MRVMenu.exe", "mrvmenu", "OutilMRVMENU"})
    EXPECT_EQ(EnvironnementKELUtils::AppliEnvDuNom(menu), taeMRVMenu) << menu;
  for (const char* autre : {"zozivedid.exe", "MRV", "menu"})
    EXPECT_EQ(EnvironnementKELUtils::AppliEnvDuNom(autre), taeProduction) << autre;
  EXPECT_EQ(EnvironnementKELUtils::RecupererNomCleEnvRegistre(-1), "Repertoires");
  EXPECT_EQ(EnvironnementKELUtils::RecupererNomCleEnvRegistre(12), "Repertoires12");
}

// ---- Directory sets --------------------------------------------------------------------------------------------------

TEST_F(Environnements, LigneDeVingtHuitChamps) {
  TConfigRep c;
  c.NumConfig = 3;
  c.WinProgramme = "/p";
  c.Libelle = "Trois";
  c.WinConfigMaj = true;
  c.ProgrammeGed = 2;
  // This field has no place in the line, so it is lost on the way: the copy read back has it
  // empty.
  c.WinAdrSrvDossiers = "non exporte";
  const std::string ligne = c.Texte();
  // 27 separators for 28 fields, empty ones included. Position alone identifies a field: TRUE is
  // the 13th, the label the 21st and the program number 2 the 25th.
  EXPECT_EQ(ligne, "3;/p;;;;;;;;;;;TRUE;;;;;;;;Trois;;;FALSE;2;;FALSE;FALSE");
  TConfigRep relu;
  relu.SetTexte(ligne);
  EXPECT_EQ(relu.Texte(), ligne);
  EXPECT_EQ(relu.WinAdrSrvDossiers, "");
  // Written as "true", "1" and "VRAI", three flags read as false with no error; only the last one,
  // spelled "TRUE", is set.
  relu.SetTexte("3;/p;;;;;;;;;;;true;;;;;;;;Trois;;;1;2;;VRAI;TRUE");  // "TRUE" only is true
  EXPECT_FALSE(relu.WinConfigMaj || relu.DocoraForcerCodeCabinet || relu.VerifierMajFtp);
  EXPECT_TRUE(relu.WinRecupParamPerso);

  // Among the refused lines: one with two fields, one with 29, one whose number starts with a
  // letter, and one numbered 100, a number that Lire refuses as well.
  for (const std::string& mauvaise : {std::string("3;/p"), ligne + ";en trop", "x" + ligne.substr(1),
                                      "100" + ligne.substr(1), ligne.substr(0, ligne.size() - 12) + "a;;FALSE;FALSE"}) {
    TConfigRep t;
    // Set beforehand to prove that a failed read resets the record: the label must be empty
    // afterwards, neither kept nor half filled.
    t.Libelle = "avant";
    try {
      t.SetTexte(mauvaise);
      // Reports the line and goes on with the remaining ones, where FAIL() would leave the test at
      // the first.
      ADD_FAILURE() << mauvaise;
    } catch (const EGestion& e) {
      EXPECT_EQ(e.Message(), "Erreur lors de la lecture des données de l'environnement !");
    }
    EXPECT_EQ(t.Libelle, "") << mauvaise;  // the defaults
  }
  // The line has no way to quote a separator, so the record names the offending field and the
  // caller can refuse to write the file.
  c.Libelle = "Un;deux";
  EXPECT_EQ(c.ChampAvecSeparateur(), "Libelle");
}

// A packaged suite proposes no folder beside its programs, and its programs and report-layout folders, taken
// from the package, are not written into the environment's key.
TEST_F(Environnements, SuiteEmpaqueteeSansDossiersDuProgramme) {
  // This machine value marks the suite as packaged. It must be set before the list and the records
  // are used, since both the proposed defaults and the saving depend on it.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova", "MSIX", "OUI");
  Cle("Repertoires0", {{"Libelle", "Prod"}, {"WinProgramme", "/exe"}, {"VedOvavo", "/etats"}, {"WinCommun", "/c0"}});
  Liste();
  TConfigRep defauts;
  defauts.NumConfig = 5;
  defauts.WinAdrSrvDonnees = "srv";
  defauts.ValeursParDefaut();
  for (const std::string* r : {&defauts.WinProgramme, &defauts.WinCommun, &defauts.WinLedra, &defauts.RudIded, &defauts.VedOvavo,
                               &defauts.WinImages, &defauts.WinTransfert, &defauts.WinTresquin, &defauts.ImageFond})
    EXPECT_EQ(*r, "");
  EXPECT_EQ(defauts.WinAdrSrvDonnees, "srv");  // the servers keep their values

  TConfigRep c;
  c.NumConfig = 0;
  c.Lire();
  c.WinProgramme = "/autre-exe";
  c.VedOvavo = "/autres-etats";
  c.WinCommun = "/c1";
  c.Enregistrer(true);
  EXPECT_EQ(Valeur("Repertoires0", "WinCommun"), "/c1");
  // The key held "/exe" at the start and ends without it, whereas VedOvavo keeps its old value. In
  // neither case does the folder set on the record reach the key.
  EXPECT_EQ(Valeur("Repertoires0", "WinProgramme"), "");
  EXPECT_EQ(Valeur("Repertoires0", "VedOvavo"), "/etats");  // left as the key holds it
}

TEST_F(Environnements, LectureEtEcritureDUnJeu) {
  TConfigRep c;
  c.NumConfig = 0;
  c.Lire();  // no environment: the defaults beside the program's folder
  // Two steps up from the executable: a program at /suite/bin/prog would give /suite, hence
  // /suite/Commun and its neighbours.
  const std::string p = RepertoireParent(RepertoireParent(KELSysteme::ObtenirCheminExecutable()));
  EXPECT_EQ(c.WinCommun, p + "/Commun");
  EXPECT_EQ(c.WinLedra, p + "/Donnees");
  EXPECT_EQ(c.VedOvavo, p + "/Etats");
  EXPECT_EQ(c.WinTransfert, p + "/Transfert");
  c.NumConfig = 100;
  try {
    c.Lire();
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Le numéro d'environnement \"100\" demandé n'est pas correct !");
  }

  // A single key numbered 2 gives placeholders for 0 and 1, and its WinConfigMaj makes it the
  // first update source found below.
  Cle("Repertoires2", {{"Libelle", "Deux"}, {"WinConfigMaj", "1"}, {"WinCommun", "/c2"}});
  Liste();
  TConfigRep placeholder;
  placeholder.NumConfig = 1;
  placeholder.Lire();
  EXPECT_EQ(placeholder.Libelle, LibelleEnvNonDisponible);
  EXPECT_FALSE(placeholder.WinConfigMaj);
  // Saving a placeholder would create a real key under its "not available" label and turn the gap
  // into an environment, so no key may exist afterwards.
  placeholder.Enregistrer(true);  // refused
  EXPECT_FALSE(EnvironnementKELUtils::ExisteCleEnvDansBDR(1));
  EXPECT_EQ(TConfigRep::PremierEnvironnementConfigMaj(), 2);

  TConfigRep deux;
  deux.NumConfig = 2;
  deux.Lire();
  EXPECT_EQ(deux.WinCommun, "/c2");
  // The trailing slash is dropped only in what goes to the key. The record keeps its own text,
  // which is why the export further down still says RepCompta=/d2/ while the key holds /d2.
  deux.WinLedra = "/d2/";
  deux.Enregistrer(true);
  EXPECT_EQ(Valeur("Repertoires2", "WinLedra"), "/d2");
  deux.Exporter(Chemin("export.kel"));
  // The environment's values, empty ones included, replaced the defaults.
  EXPECT_EQ(Lire(Chemin("export.kel")),
            "RepProgramme=\r\nAdrSrvDonnees=\r\nRepCommun=/c2\r\nRepCompta=/d2/\r\nRepPaie=\r\nRepTemporaire=\r\n"
            "RepEtat=\r\nRepImages=\r\nRepTransfert=\r\nRepTresquin=\r\nQuibClientSQLServeur=\r\n"
            "QuibClientSQLBase=\r\nImageFond=\r\n");

  // The export is a configuration file the start-up reads, and the set then reads from it.
  deux.WinCommun = Chemin("c2");
  deux.WinTresquin = Chemin("scan");
  deux.DocoraBase = "kelbase";
  deux.Exporter(Chemin("export.kel"));
  // The command line must name the file before ChargerParametrageCommun runs; only then does Lire
  // take its values from the file instead of from environment 2's key.
  Lancer({"/FICHIERCONFIG=" + Chemin("export.kel")});
  ChargerParametrageCommun();
  TConfigRep fichier;
  fichier.NumConfig = 2;
  fichier.Lire();
  EXPECT_EQ(fichier.WinCommun + "|" + fichier.WinTresquin + "|" + fichier.DocoraBase,
            Chemin("c2") + "|" + Chemin("scan") + "|kelbase");
  fichier.Enregistrer(true);  // never under a configuration file
  EXPECT_EQ(Valeur("Repertoires2", "WinCommun"), "/c2");

  // A choice left over from the start-up. The failed call must clear it, so that the program does
  // not go on with an environment nobody confirmed; the successful call then puts "2" there and in
  // the default key.
  Lancer({"/CONFIG:9"});
  try {
    TConfigRep::DefinirEnvironnementParDefaut(1);
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "L'environnement n°1 n'existe pas !");
  }
  EXPECT_FALSE(KELParametre::Existe("/CONFIG:"));
  TConfigRep::DefinirEnvironnementParDefaut(2);
  EXPECT_EQ(KELParametre::Lire("/CONFIG:", ':'), "2");
  EXPECT_EQ(Valeur("Repertoires", "Libelle"), "Deux");
  EXPECT_TRUE(TConfigRep::ExisteProgrammeGEDParDefaut());
}

TEST_F(Environnements, ParametrageParDefautPartage) {
  Lancer({});
  // Numbers 2 to 4 are left out on purpose: the restore has to give back the same gaps as well as
  // the three environments.
  for (const auto& [n, libelle] : {std::pair{"0", "Zero"}, std::pair{"1", "Un"}, std::pair{"5", "Cinq"}})
    Cle(std::string("Repertoires") + n, {{"Libelle", libelle}, {"WinCommun", Chemin("commun")}});
  Liste();
  std::filesystem::create_directories(Chemin("commun"));
  const std::string fichier = EnregistrerConfigurationsParDefaut(Chemin("commun"));
  EXPECT_EQ(fichier, Chemin("commun") + "/Configuration_repertoires.cfg");
  const std::string texte = Lire(fichier);
  // One line per environment, starting with its number and ended by CRLF, so "\r\n5;" finds the
  // line of environment 5.
  EXPECT_EQ(texte.substr(0, 2), "0;");
  EXPECT_NE(texte.find("\r\n5;"), std::string::npos);

  // Back on a workstation with other environments: they are all replaced.
  Cle("Repertoires7", {{"Libelle", "Sept"}});
  Liste();
  ASSERT_TRUE(RestaurerConfigurationsParDefaut(fichier));
  EXPECT_EQ(Numeros(), "0,1,2?,3?,4?,5");
  EXPECT_EQ(EnvironnementsKEL().RecupererEnvironnement("5").Libelle, "Cinq");

  // A line that does not read is written with the defaults, after its error.
  Ecrire("autre/Configuration_repertoires.cfg", "0;illisible\r\n");
  ASSERT_TRUE(RestaurerConfigurationsParDefaut(Chemin("autre/Configuration_repertoires.cfg")));
  EXPECT_EQ(Messages, std::vector<std::string>{"Erreur lors de la lecture des données de l'environnement !"});
  EXPECT_EQ(Numeros(), "");  // the defaults' number, -1: the default key only
  EXPECT_FALSE(RestaurerConfigurationsParDefaut(Chemin("absent.cfg")));
  EXPECT_EQ(Messages.back(), "Fichier introuvable ! \r\n" + Chemin("absent.cfg"));

  // A ";" in a field would shift the later ones: the file is not written, the field named.
  Cle("Repertoires0", {{"Libelle", "Zero;bis"}});
  Liste();
  // Kept to prove that the refusal comes before any writing: the file from the first save must
  // still be identical.
  const std::string avant = Lire(fichier);
  try {
    EnregistrerConfigurationsParDefaut(Chemin("commun"));
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Le champ \"Libelle\" de l'environnement \"Zero;bis\" contient un \";\" : le paramétrage "
                           "par défaut n'a pas été enregistré.");
  }
  EXPECT_EQ(Lire(fichier), avant);
}

TEST_F(Environnements, TransfertDesAnciensReglagesGEDUneFois) {
  KELRegistre::Ecrire(HKEY_CURRENT_USER, Global + "\\Autres", "Image de fond", "/fond.jpg");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, Global + "\\Autres", "Autre", "garde");
  // Stored as an integer, unlike its neighbours. After the transfer it is expected to read as the
  // text "2" in each environment.
  TStockRegistre::EcrireValeurs(HKEY_CURRENT_USER, Global + "\\Autres", {{"Programme GED", TValeurRegistre::Entier, "", 2}});
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Docora", "Serveur", "ged-srv");
  // An old value with no counterpart in the environments: it is not copied, and it disappears with
  // its key.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Docora", "CheminProgramme", "/ged");
  Cle("Repertoires0", {{"Libelle", "Zero"}});
  Cle("Repertoires1", {{"Libelle", "Un"}});
  Cle("Repertoires3", {{"Libelle", "Trois"}});  // after the first missing key: not reached
  // The transfer runs behind the wait window, which shows its text and its progress.
  struct TFormeAttenteTest : IFormAttente {
    TAttente& Proprietaire;
    std::vector<std::string>& Journal;
    TFormeAttenteTest(TAttente& P, std::vector<std::string>& J) : Proprietaire(P), Journal(J) {}
    void AppliquerTitre(const std::string&) override {}
    void AppliquerTexte(const std::string& Texte) override { Journal.push_back(Texte); }
    void AppliquerPosition(int Position) override { Journal.push_back(std::to_string(Position)); }
    void AppliquerValeurMax(int Max) override { Journal.push_back("max " + std::to_string(Max)); }
    void AppliquerBoutonAnnuler(bool) override {}
    void Rafraichir() override {}
    // Stands in for the modal window by calling the work directly, so the journal can be examined
    // as soon as Executer returns.
    void ExecuterModal() override { Proprietaire.LancerTraitement(&Proprietaire); }
    bool Annule() const override { return false; }
    bool Erreur() const override { return false; }
  };
  std::vector<std::string> journal;
  // The factory holds a reference to the local journal, so it has to be withdrawn before this test
  // ends; that is done right after the transfer.
  TAttente::DefinirFabrique([&](TAttente& p) { return std::make_unique<TFormeAttenteTest>(p, journal); });
  TTransfertConfigGED::Executer();
  TAttente::DefinirFabrique(nullptr);
  ASSERT_FALSE(journal.empty());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Transfert des configurations."), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "5"), journal.end());
  // The default key gets the values as well, although this test never wrote it; environments 0 and
  // 1 follow, up to the gap at 2.
  for (const char* cle : {"Repertoires", "Repertoires0", "Repertoires1"}) {
    EXPECT_EQ(Valeur(cle, "Image de fond"), "/fond.jpg") << cle;
    EXPECT_EQ(Valeur(cle, "Programme GED"), "2") << cle;
    EXPECT_EQ(Valeur(cle, "DocoraServeur"), "ged-srv") << cle;
    EXPECT_EQ(Valeur(cle, "CheminProgramme"), "") << cle;
  }
  EXPECT_EQ(Valeur("Repertoires3", "DocoraServeur"), "");
  // The values are moved, not copied. In the shared key only the transferred ones go and the
  // unrelated "Autre" stays, while the document store's own key is deleted as a whole.
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, Global + "\\Autres", "Image de fond"), "");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, Global + "\\Autres", "Autre"), "garde");
  std::vector<TValeurRegistre> v;
  EXPECT_FALSE(TStockRegistre::LireCle(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Docora", v));

  // Done once: new old values are left where they are.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, Global + "\\Autres", "Image de fond", "/autre.jpg");
  // An old value is present again, so the lack of old values cannot be what stops this second run:
  // the transfer has to remember that it was done.
  TTransfertConfigGED::Executer();
  EXPECT_EQ(Valeur("Repertoires", "Image de fond"), "/fond.jpg");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, Global + "\\Autres", "Image de fond"), "/autre.jpg");
}

}  // namespace
