// Collaborator login, system account and company access: the answers without the client component (the
// machine's own case), the component's paths through a test double that answers as the component would,
// the company's dossier found from its client id, and the collaborator check of a run without an operator.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "dossier/ConnexionCollaborateur.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/CommunsSecuriteTest.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/log/EGestion.h"
#include "platformlink/tests/FabriqueQuibTest.h"

using namespace kel;

namespace {

// What the component answers and what it was asked.
struct TEtatComposant {
  // The defaults describe a component that accepts everything. A test switches just the flag of
  // the failure it wants, so an unexpected refusal elsewhere points to the code and not to the
  // setup.
  bool ConnexionDirecte = true;
  bool Fenetre = true;
  bool Accessible = true;
  bool CompteRefuse = false;
  bool CompteVide = false;
  // The component hands out the password scrambled with the collaborator key.
  KELQuibClientCOM::Collaborateur Collab{"clara", "", "", BrouillerMotDePasse("secret", CleMotDePasseCollaborateur, false)};
  // Calls in the order they arrive, one text each. Several tests compare the whole list, so a
  // reworded entry or an extra call breaks them.
  std::vector<std::string> Appels;
};

// Holds no state of its own: the flags and the call list live in the TEtatComposant it refers to.
// Several instances can therefore follow one another in a test and still write to one list, and a
// flag changed in mid-test counts from the next call on.
class TConnexionDouble : public KELQuibClientCOM::KELConnexion {
public:
  explicit TConnexionDouble(TEtatComposant& Etat) : E(Etat) {}
  // Shorter than errmsgcomplet() on purpose: the tests tell from the bracketed part which of the
  // two messages the code used.
  std::string errmsg() override { return "Serveur injoignable"; }
  std::string errmsgcomplet() override { return "Serveur injoignable (délai dépassé)"; }
  bool Connect(const std::string& U, const std::string& P, const std::string& S, const std::string& B) override {
    E.Appels.push_back("Connecter " + U + " " + P + " " + S + " " + B);
    return E.ConnexionDirecte;
  }
  bool ConnectavecIHM(const std::string& U, const std::string& S, const std::string& B, const std::string& T) override {
    // Empty arguments still leave their separating spaces. With user BRUNO and neither server nor
    // base the entry reads "Fenetre BRUNO", three spaces, then the title.
    E.Appels.push_back("Fenetre " + U + " " + S + " " + B + " " + T);
    return E.Fenetre;
  }
  // Carries a port that the tests do not pass at login. Finding "quib.local:3307" in the settings
  // afterwards proves that the value came from the component and not from the arguments.
  std::string getServer() override { return "quib.local:3307"; }
  std::string getDatabase() override { return "quib_client"; }
  std::shared_ptr<KELQuibClientCOM::Collaborateur> getCollab() override {
    // Hands out a copy, so code that alters the collaborator it receives cannot change the value
    // the tests compare with later.
    return std::make_shared<KELQuibClientCOM::Collaborateur>(E.Collab);
  }
  bool isMySQLAccessible(const std::string&) override {
    E.Appels.push_back("MySqlAccessible");
    return E.Accessible;
  }
  std::shared_ptr<KELQuibClientCOM::ConnexionSysteme> getCompteKELSys(const std::string& Phrase) override {
    E.Appels.push_back("Compte " + Phrase);
    // Refusal by exception and an empty account are separate failures with separate messages. The
    // exception wins when both flags are set, so a test clears CompteRefuse before it looks at
    // CompteVide.
    if (E.CompteRefuse) throw EGestion("phrase refusée");
    if (E.CompteVide) return nullptr;
    return std::make_shared<KELQuibClientCOM::ConnexionSysteme>(
        KELQuibClientCOM::ConnexionSysteme{"kelsys", "secret-systeme"});
  }
  bool setVersionProduit(int32_t Produit, const std::string& Version) override {
    // Recorded like the other calls, so a version sent during a login would show up in the tests
    // that compare the full list.
    E.Appels.push_back("Version " + std::to_string(Produit) + " " + Version);
    return true;
  }

private:
  TEtatComposant& E;
};

// Starts each test with a pass phrase in the machine's settings and no component behind the
// factory. A test that wants the component calls InstallerComposant() first; one that does not
// sees the answers of a machine without it.
class ConnexionQuib : public TCommunsSecurite {
protected:
  ConnexionQuib() { ReglerPhrase("phrase-systeme"); }
  static void ReglerPhrase(const std::string& Phrase) {
    // The same key and value name appear in the error text expected when the phrase is empty; they
    // have to change together.
    KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "Software\\VELTA-ROMIS\\Installation", "PhraseCompteSysteme", Phrase);
  }
  void InstallerComposant() {
    // Each request builds a new double over the fixture's Composant, which is read at call time.
    // Flags can thus be set before or after the installation.
    Quib.Fabrique->Connexion = [this] { return std::make_shared<TConnexionDouble>(Composant); };
  }
  test::TComposantQuibTest Quib;
  TEtatComposant Composant;
};

TEST_F(ConnexionQuib, SansComposant) {
  TConnexionCollaborateur& c = ConnexionCollaborateur();
  // Without the component the login is accepted but leaves no trace: the checks below find neither
  // a /UTIL= parameter nor a collaborator in the commons.
  EXPECT_TRUE(c.ConnecterCollaborateurViaQUIB("ALAIN", "pw", "srv", "base"));
  EXPECT_FALSE(c.ConnexionCollaborateurViaQuib());
  EXPECT_TRUE(c.ConnexionFenetreQuibAuto());
  EXPECT_EQ(KELParametre::Lire("/UTIL="), "");
  EXPECT_EQ(DataModuleBDDCommun().Collaborateur(), "");

  EXPECT_EQ(Erreur([&] { c.CompteSysteme(); }),
            "Impossible de dialoguer avec Praxova pour récupérer le compte système !");
  // The call that has just failed succeeds once the account stands on the command line: the
  // earlier failure is not remembered, and this path needs no component.
  LigneDeCommande({"/UTIL_SQL=kel", "/MDPC_SQL=motsql"});
  EXPECT_EQ(c.CompteSysteme().Utilisateur, "kel");
  EXPECT_EQ(c.CompteSysteme().MotDePasse, "motsql");

  EXPECT_FALSE(c.TesterServeurQuib());  // no server configured: nothing reported
  EXPECT_EQ(Compter(Rapport(), "ConnexionQuib"), 0u);
  ParametrageCommun().QuibClientSQLServeur = "quib.local";
  EXPECT_FALSE(c.TesterServeurQuib());
  // Counted before ServeurQuibAccessible() is called, so the single line comes from
  // TesterServeurQuib() alone.
  EXPECT_EQ(Compter(Rapport(), "Echec d'instanciation de l'objet ConnexionQuib (DLL QuibCOM)"), 1u);
  EXPECT_FALSE(c.ServeurQuibAccessible());
  EXPECT_EQ(c.ObtenirChaineConnexionCryptee("ALAIN", "#00", "srv", "base"), "");
  // The password given on the command line must not appear in the report, whatever the calls above
  // wrote there.
  EXPECT_EQ(Rapport().find("motsql"), std::string::npos);
}

// The web management service of the commons opening: a link connected with the collaborator's settings, then
// the component's answer; nothing without the component or when the link does not connect.
class TJafoDouble : public KELQuibClientCOM::KELJafo {
public:
  explicit TJafoDouble(TEtatComposant& Etat) : E(Etat) {}
  bool Connect(const std::string& U, const std::string& P, const std::string& S, const std::string& B) override {
    E.Appels.push_back("Connecter " + U + " " + P + " " + S + " " + B);
    return E.ConnexionDirecte;
  }
  // Borrows the Accessible flag to answer whether the service is configured; the test below sets
  // it from its Configure column.
  bool isJafoConfigure() override {
    E.Appels.push_back("Configure");
    return E.Accessible;
  }
  // Not recorded, so the call counts expected below cover Connect and isJafoConfigure and do not
  // depend on how the link is closed.
  void Deconnect() override {}
  void SupprimerConnexionsEnAttente() override {}

private:
  TEtatComposant& E;
};

TEST_F(ConnexionQuib, ServiceGestionWebDuComposant) {
  Remplir({"INSERT INTO COLLABORATEUR (COL_CODE, COL_MDP) VALUES (\"CLARA\", \"mdp\")"});
  Ouvrir("C1", "CLARA");
  EXPECT_FALSE(ServiceGestionWebActif());
  Quib.Fabrique->Jafo = [this] { return std::make_shared<TJafoDouble>(Composant); };
  ParametrageCommun().QuibClientSQLServeur = "quib.local";
  ParametrageCommun().QuibClientSQLBase = "quib_client";
  // Appels is the number of calls expected. A link that connects is then asked for its
  // configuration, which makes 2; in the third case the connection fails, so the question is not
  // put and the count stays at 1, even though Configure is true.
  struct Cas { bool Connecte, Configure, Attendu; size_t Appels; };
  for (const Cas& c : {Cas{true, true, true, 2}, Cas{true, false, false, 2}, Cas{false, true, false, 1}}) {
    // Emptied on each turn so that the count belongs to one call. It also shows that the answer is
    // asked for again each time and not kept from the previous case.
    Composant.Appels.clear();
    Composant.ConnexionDirecte = c.Connecte;
    Composant.Accessible = c.Configure;
    EXPECT_EQ(ServiceGestionWebActif(), c.Attendu) << c.Connecte << c.Configure;
    // Stops the test here when the list has another size, before the lines below read its first
    // entry.
    ASSERT_EQ(Composant.Appels.size(), c.Appels);
    // The entry is checked in two pieces, its start here and its end below, because the password
    // between them is not part of what this test fixes.
    EXPECT_EQ(Composant.Appels[0].rfind("Connecter CLARA ", 0), 0u) << Composant.Appels[0];
    EXPECT_NE(Composant.Appels[0].find(" quib.local quib_client"), std::string::npos) << Composant.Appels[0];
  }
}

TEST_F(ConnexionQuib, ConnexionDirecteRefuseeRattrapeeParLaFenetre) {
  InstallerComposant();
  Composant.ConnexionDirecte = false;
  // The line starts with a clear password and another user, so that the checks below can show the
  // first removed and the second replaced.
  LigneDeCommande({"/MDPC=clair", "/UTIL=x"});
  TConnexionCollaborateur& c = ConnexionCollaborateur();
  ASSERT_TRUE(c.ConnecterCollaborateurViaQUIB("clara", "clair", "quib.local", "quib_client"));
  // The order matters: the direct attempt with the password, then the window, which is not given
  // the password, then the system account as soon as the login succeeds.
  EXPECT_EQ(Composant.Appels, (std::vector<std::string>{"Connecter clara clair quib.local quib_client",
                                                        "Fenetre clara quib.local quib_client Choix collaborateur",
                                                        "Compte phrase-systeme"}));
  EXPECT_EQ(Messages,
            std::vector<std::string>{"Une erreur est survenue lors de la connexion à Praxova, veuillez réessayer."});
  EXPECT_TRUE(c.ConnexionCollaborateurViaQuib());
  EXPECT_FALSE(c.ConnexionFenetreQuibAuto());
  EXPECT_EQ(ParametrageCommun().QuibClientSQLServeur, "quib.local:3307");
  EXPECT_EQ(ParametrageCommun().QuibClientSQLBase, "quib_client");
  // The component answers "clara"; the code is put in capitals both in the commons and on the
  // command line.
  EXPECT_EQ(DataModuleBDDCommun().Collaborateur(), "CLARA");
  EXPECT_EQ(KELParametre::Lire("/UTIL="), "CLARA");
  EXPECT_FALSE(KELParametre::Existe("/MDPC="));  // the clear password leaves the line
  // The password is passed on in the scrambled form the component gave, not scrambled a second
  // time.
  EXPECT_EQ(KELParametre::Lire("/PASSCRYPTE="), Composant.Collab.MotDePasse);
  EXPECT_EQ(KELParametre::Lire("/SERVER="), "quib.local:3307");
  EXPECT_EQ(KELParametre::Lire("/BASE="), "quib_client");
  // The account handed out at login is kept: the component is not asked again.
  Composant.Appels.clear();
  EXPECT_EQ(c.CompteSysteme().Utilisateur, "kelsys");
  EXPECT_TRUE(Composant.Appels.empty());
}

// Without the installation's pass phrase (none is built in) the login goes through without asking for the system
// account; asking for it then names the setting, and the component is not asked.
TEST_F(ConnexionQuib, SansPhraseLeCompteSystemeNommeLeReglage) {
  InstallerComposant();
  Ouvrir();  // the link connects with the collaborator's stored settings
  // Undoes what the fixture's constructor wrote, before the login reads the setting.
  ReglerPhrase("");
  TConnexionCollaborateur& c = ConnexionCollaborateur();
  ASSERT_TRUE(c.ConnecterCollaborateurViaQUIB("clara", "clair", "quib.local", "quib_client"));
  EXPECT_EQ(Composant.Appels, std::vector<std::string>{"Connecter clara clair quib.local quib_client"});
  EXPECT_EQ(KELParametre::Lire("/UTIL="), "CLARA");
  Composant.Appels.clear();
  EXPECT_EQ(Erreur([&] { c.CompteSysteme(); }),
            "Erreur lors de la récupération du compte système !\r\nLa phrase du compte système n'est pas réglée : "
            "renseignez la valeur \"PhraseCompteSysteme\" de la clé \"Software\\VELTA-ROMIS\\Installation\" des "
            "paramètres de la machine.");
  // Counts the "Compte" entries instead of requiring an empty list, since the link may still be
  // connected before the missing phrase is noticed.
  EXPECT_EQ(std::count_if(Composant.Appels.begin(), Composant.Appels.end(),
                          [](const std::string& a) { return a.rfind("Compte", 0) == 0; }),
            0);
  // Setting the phrase is enough, without a new login: it is read when the account is asked for.
  ReglerPhrase("phrase-systeme");
  EXPECT_EQ(c.CompteSysteme().Utilisateur, "kelsys");
  ASSERT_FALSE(Composant.Appels.empty());
  EXPECT_EQ(Composant.Appels.back(), "Compte phrase-systeme");
}

TEST_F(ConnexionQuib, FenetreProposantLeDernierCollaborateurOuAnnulee) {
  InstallerComposant();
  // The code of the last collaborator, kept in the user's settings, is what the window proposes
  // when the login receives no name.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\Autres", "ColCode", "BRUNO");
  Composant.Fenetre = false;
  EXPECT_FALSE(ConnexionCollaborateur().ConnecterCollaborateurViaQUIB("", "", "", ""));
  // With no user name there is no direct attempt: the window is the first and sole call.
  EXPECT_EQ(Composant.Appels, std::vector<std::string>{"Fenetre BRUNO   Choix collaborateur"});
  EXPECT_FALSE(ConnexionCollaborateur().ConnexionCollaborateurViaQuib());
  EXPECT_FALSE(KELParametre::Existe("/UTIL="));
}

TEST_F(ConnexionQuib, CompteSystemeEtServeurParLeComposant) {
  InstallerComposant();
  Ouvrir();  // the link connects with the collaborator's stored settings
  TConnexionCollaborateur& c = ConnexionCollaborateur();
  Composant.CompteRefuse = true;
  EXPECT_EQ(Erreur([&] { c.CompteSysteme(); }), "Erreur lors de la récupération du compte système !\r\nphrase refusée");
  // CompteRefuse is still true here, yet the message is no longer the refusal: accessibility is
  // tested before the phrase is sent.
  Composant.Accessible = false;
  EXPECT_EQ(Erreur([&] { c.CompteSysteme(); }),
            "Impossible de dialoguer avec Praxova pour récupérer le compte système !");
  Composant.Accessible = true;
  Composant.CompteRefuse = false;
  // An account the component does not hand out comes back empty: refused with the component's reason.
  Composant.CompteVide = true;
  EXPECT_EQ(Erreur([&] { c.CompteSysteme(); }),
            "Erreur lors de la récupération du compte système !\r\nServeur injoignable (délai dépassé)");
  Composant.CompteVide = false;
  ReglerPhrase("autre phrase");
  EXPECT_EQ(c.CompteSysteme().MotDePasse, "secret-systeme");
  // The new phrase reaches the component, so the one set by the fixture was not kept from the
  // refused attempts.
  EXPECT_EQ(Composant.Appels.back(), "Compte autre phrase");

  ParametrageCommun().QuibClientSQLServeur = "quib.local";
  Composant.Accessible = false;
  EXPECT_FALSE(c.TesterServeurQuib());
  const std::string rapport = Rapport();
  // The line end in the searched text makes sure the short message stands alone, without the
  // bracketed detail of the full one.
  EXPECT_EQ(Compter(rapport, "ConnexionQuib.MySqlAccessible(): MessageErreur = Serveur injoignable\r\n"), 1u);
  EXPECT_EQ(
      Compter(rapport, "ConnexionQuib.MySqlAccessible(): MessageErreurComplet = Serveur injoignable (délai dépassé)"),
      1u);
  EXPECT_EQ(rapport.find("secret-systeme"), std::string::npos);
  Composant.Accessible = true;
  EXPECT_TRUE(c.TesterServeurQuib());
  EXPECT_TRUE(c.ServeurQuibAccessible());
}

TEST_F(ConnexionQuib, BaseClientQuib) {
  TConnexionCollaborateur& c = ConnexionCollaborateur();
  EXPECT_EQ(
      Erreur([&] { c.ConnecterBaseClientQuib(); }),
      "Le nom du serveur MySQL n'est pas configuré  !\r\nPour le paramétrer aller dans Outils / Configuration des "
      "applications - Onglet \"Praxova\"");
  // A port in letters falls back to the default port; the account of the line is used; the server does not
  // answer, and the failure comes in the Part's message.
  ParametrageCommun().QuibClientSQLServeur = " 127.0.0.1:xx ";
  ParametrageCommun().QuibClientSQLBase = "quib_client";
  LigneDeCommande({"/UTIL_SQL=kel", "/MDPC_SQL=motsql"});
  // The text after the opening bracket depends on the failure met, so the check below stops at
  // that bracket.
  const std::string message = Erreur([&] { c.ConnecterBaseClientQuib(); });
  EXPECT_EQ(
      message.rfind("Erreur lors de la connexion à la base de données de Praxova !\r\n\r\nNous vous invitons à "
                    "vérifier les noms du serveur et de la base MySQL dans le menu Configuration des applications "
                    "/ Onglet Praxova ainsi que les mots de passe des administrateurs de Praxova et de Praxova qui "
                    "doivent être identiques.\r\n\r\n(",
                    0),
      0u)
      << message;
  // Called after a connection that failed: closing has to cope with that, as an exception here
  // would fail the test.
  c.FermerCommunMySQL();
}

TEST(SeparerServeurSQL, HoteEtPort) {
  const std::tuple<const char*, const char*, const char*> cas[] = {
      {"quib.local:3307", "quib.local", "3307"}, {"quib.local:xx", "quib.local", ""},
      {"quib.local", "quib.local", ""},          {"quib.local: 3306 ", "quib.local", "3306"}};
  for (const auto& [texte, hote, port] : cas) {
    // The port starts as "?" so that a function that leaves it untouched is caught: "quib.local"
    // must give "quib.local|" and not "quib.local|?".
    std::string h, p = "?";
    SeparerServeurSQL(texte, h, p);
    EXPECT_EQ(h + "|" + p, std::string(hote) + "|" + port) << texte;
  }
}

TEST_F(ConnexionQuib, ChaineDeConnexionParLaLiaisonERP) {
  // The link hands the component the password unscrambled.
  struct TERPDouble : KELQuibClientCOM::KELERP {
    std::string CrypterChaineConnexion(const std::string& L, const std::string& M, const std::string& S,
                                       const std::string& B, const std::string& D) override {
      return "chiffre(" + L + "," + M + "," + S + "," + B + "," + D + ")";
    }
  };
  Quib.Fabrique->ERP = [] { return std::make_shared<TERPDouble>(); };
  // Scrambled with the key the link uses to read it back. The double repeats its arguments, so
  // "clair" in the result proves the unscrambling.
  const std::string brouille = BrouillerMotDePasse("clair", CleMotDePasseCollaborateur, false);
  EXPECT_EQ(ConnexionCollaborateur().ObtenirChaineConnexionCryptee("ALAIN", brouille, "srv", "base", "D1"),
            "chiffre(ALAIN,clair,srv,base,D1)");
}

TEST_F(ConnexionQuib, DossierDeLEntrepriseParSonIdentifiantClient) {
  // A1 leads to one dossier, C1/D1. A2 is shared by C1/D2 and C2/D2, which differ by their cabinet
  // alone. D3 has no client id yet and is linked at the end of the test.
  Remplir({"INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, ADR_CODE) VALUES (\"C1\", \"D1\", \"Un\", \"A1\")",
           "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, ADR_CODE) VALUES (\"C1\", \"D2\", \"Deux\", \"A2\")",
           "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, ADR_CODE) VALUES (\"C2\", \"D2\", \"Deux bis\", \"A2\")",
           "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS) VALUES (\"C1\", \"D3\", \"Trois\")"});
  DataModuleBDDCommun().InitialiserCommun();
  TConnexionCollaborateur& c = ConnexionCollaborateur();
  // The cabinet starts as "x" to show that the call empties it even when it ends in an error.
  std::string dos, cab = "x";
  // The text "null" is treated as a missing id, with its own message, and not searched for like
  // "A9" below.
  EXPECT_EQ(Erreur([&] { c.VerifierAccesClient("null", dos, cab); }), "Dossier n'existe pas dans Quib !");
  EXPECT_EQ(cab, "");
  EXPECT_EQ(Erreur([&] { c.VerifierAccesClient("A2", dos, cab); }),
            "Plusieurs dossiers sont reliés au même code dossier \"A2\" de Praxova !");
  EXPECT_EQ(Erreur([&] { c.VerifierAccesClient("A9", dos, cab); }), "Code dossier \"A9\" non trouvé !");
  // None of the refusals above may leave the company access mode switched on.
  EXPECT_FALSE(DataModuleBDDCommun().ModeAccesClient());

  c.SetCodeCabProdDeQuibClient("C2");
  EXPECT_EQ(Erreur([&] { c.VerifierAccesClient("A1", dos, cab); }),
            "Code dossier \"A1\" ne correspond pas au cabinet \"C1\" !");
  // The cabinet code is emptied so that the dossier code alone causes the next refusal: A1 gives
  // D1, while D9 is expected.
  c.SetCodeCabProdDeQuibClient("");
  c.SetCodeDosProdDeQuibClient("D9");
  EXPECT_EQ(
      Erreur([&] { c.VerifierAccesClient("A1", dos, cab); }),
      "Le code dossier en cours \"D1\" ne correspond pas au code de liaison avec la production \"D9\" de Praxova !");

  // Two dossiers share the client id: the production dossier code picks one.
  c.SetCodeDosProdDeQuibClient("D2");
  // Both rows of A2 have the code D2, so the cabinet is needed as well to leave a single one,
  // C2/D2.
  c.SetCodeCabProdDeQuibClient("C2");
  EXPECT_EQ(c.VerifierAccesClient("A2", dos, cab), 1);
  EXPECT_EQ(cab + "/" + dos, "C2/D2");
  EXPECT_TRUE(DataModuleBDDCommun().ModeAccesClient());
  EXPECT_EQ(c.CodeDossierAccesClient(), "D2");

  // An unknown client id with both production codes links the production dossier to it.
  c.SetCodeCabProdDeQuibClient("C1");
  c.SetCodeDosProdDeQuibClient("D3");
  // "A9" was refused above when no production code was set; here C1 and D3 are both known. The
  // quote inside the id checks that it goes through the statements and is stored unchanged.
  EXPECT_EQ(c.VerifierAccesClient("A\"3", dos, cab), 1);
  EXPECT_EQ(cab + "/" + dos, "C1/D3");
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "DOSSIER", "DOS_CODE", "D3", "ADR_CODE"), "A\"3");
}

TEST_F(ConnexionQuib, CollaborateurDUneExecutionSansOperateur) {
  DataModuleBDDCommun().InitialiserCommun();
  // No collaborator in the commons: any code, even none.
  EXPECT_NO_THROW(VerifierCollaborateurSansOperateur(""));
  EXPECT_NO_THROW(VerifierCollaborateurSansOperateur("QUICONQUE"));
  // A single collaborator in the commons is enough to make the check strict: the empty code
  // accepted above is now refused.
  Remplir({"INSERT INTO COLLABORATEUR (COL_CODE) VALUES (\"ALAIN\")"});
  EXPECT_EQ(Erreur([] { VerifierCollaborateurSansOperateur(""); }),
            "Le paramètre /UTIL= doit désigner un collaborateur des communs !");
  // Blanks count as no code at all, so the message is the one for a missing parameter and not the
  // one for an unknown collaborator.
  EXPECT_EQ(Erreur([] { VerifierCollaborateurSansOperateur("  "); }),
            "Le paramètre /UTIL= doit désigner un collaborateur des communs !");
  EXPECT_EQ(Erreur([] { VerifierCollaborateurSansOperateur("ZOE"); }), "Collaborateur \"ZOE\" inconnu des communs !");
  EXPECT_NO_THROW(VerifierCollaborateurSansOperateur("ALAIN"));
}

}  // namespace
