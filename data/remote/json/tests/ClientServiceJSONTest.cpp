// The JSON client against the tests' HTTPS peer: every operation's records arrive deciphered and its answer
// comes back; the retry policy (immediate errors, the Select path, the 10 s -> 30 s step, the unattended end
// after MaxEssais), cache errors, the error left by a background send, and the opening's codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "data/remote/IDialogueErreurServeur.h"
#include "data/remote/json/TKELClientServiceComptabiliteWCF.h"
#include "data/remote/json/tests/ServeurJSONTest.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/TFormErreurServeur.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
const std::string Uuid = "0123456789abcdef-session";

// A service that notes what it was asked and answers what the test set.
struct TServiceFactice : IServiceComptabilite {
  std::mutex verrou;
  std::vector<std::string> appels;
  TRequeteBdd derniere;
  TBlocTransactionnelParam bloc;
  TOuvertureConnexionParam ouverture;
  TFermetureDossierParam fermeture;
  TOuvertureDossierParam synchro;
  TResultatSelect select;
  bool existe = true;

  void Noter(const std::string& op, const TRequeteBdd& r) {
    std::lock_guard<std::mutex> v(verrou);
    appels.push_back(op + ":" + r.Bdd.NomBDD + "|" + r.Requete + "|" + r.Table + "|" + r.ChampAutoInc);
    derniere = r;
  }
  void BlocTransactionnel(const TBlocTransactionnelParam& p) override {
    bloc = p;
    if (!p.ListeBlocDeTransaction.ListeBlocTransac.empty()) Noter("Bloc", p.ListeBlocDeTransaction.ListeBlocTransac[0].Requete);
  }
  int32_t Executer(const TRequeteBDDParam& p) override {
    Noter("Executer", p.Requete);
    return 7;
  }
  void ExecuterRequete(const TRequeteBDDParam& p) override { Noter("Requete", p.Requete); }
  void ExecuterRequeteDelete(const TRequeteBDDParam& p) override { Noter("Delete", p.Requete); }
  int32_t ExecuterRequeteInsert(const TRequeteBDDParam& p) override {
    Noter("Insert", p.Requete);
    if (p.Requete.Requete.find("DOUBLON") != std::string::npos) throw std::runtime_error("Requête en erreur : doublon");
    return 1234;
  }
  TResultatSelect ExecuterRequeteSelect(const TRequeteSelectBDDParam& p) override {
    Noter(p.RequeteSelectBDD.RenvoyerInfosChamps ? "SelectInfos" : "Select", p.RequeteSelectBDD.Requete);
    return select;
  }
  void ExecuterRequeteUpdate(const TRequeteBDDParam& p) override { Noter("Update", p.Requete); }
  bool Exist(const TBaseParam& p) override {
    TRequeteBdd r;
    r.Bdd = p.Base;
    Noter("Existe", r);
    return existe;
  }
  TMoteur OuvrirConnexion(const TOuvertureConnexionParam& p) override {
    ouverture = p;
    return {TTypeMoteur::MySQL, "MySQL", ""};
  }
  void FermerConnexion(const TParametresConnexion&) override { Noter("Fermer", {}); }
  void SynchroFermetureDossier(const TFermetureDossierParam& p) override { fermeture = p; }
  TResultatsSynchroOuvertureDossier SynchroOuvertureDossier(const TOuvertureDossierParam& p) override {
    synchro = p;
    return {{"absent.ini"}, {"change.ini"}};
  }
  TContenuFichier SynchroRecuperationFichier(const TContenueFichierParam& p) override {
    TContenuFichier f;
    f.NomFichier = p.ContenuFichier.NomFichier;
    f.ContenuFichier = "QUJD";
    f.NomDossier = "DOS\\";
    return f;
  }
  uint64_t RecupererTempsTransmission(const TRequeteSelectBDDParam& p) override {
    Noter("Temps", p.RequeteSelectBDD.Requete);
    return 12345678901ull;
  }
};

class ClientJSON : public ::testing::Test {
protected:
  void SetUp() override {
    TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
    TFormErreurServeur::DefinirDureeTic(1);
    dossier = fs::temp_directory_path() / ("kel_clientjson_" + std::to_string(getpid()));
    fs::create_directories(dossier);
    KELLog::CreerFichierLog(dossier.string(), "rapport.rpt");
  }
  void TearDown() override {
    TWebPostService::DefinirFichierCAParDefaut("");
    TFormErreurServeur::DefinirDureeTic(1000);
    KELModal::DefinirExecuteur(nullptr);
    KELModal::ViderReponses();
    KELLog::Finaliser();
    ReinitialiserFinProcessusService();
    std::error_code ec;
    fs::remove_all(dossier, ec);
  }
  std::string Rapport() {
    std::ifstream f(dossier / "rapport.rpt", std::ios::binary);
    return pagescode::DepuisANSI(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
  }
  static TRequeteBDDParam Req(const std::string& sql, const std::string& table = "", const std::string& cai = "") {
    TRequeteBDDParam p;
    p.Requete.Bdd.NomBDD = "DOSSIER1";
    p.Requete.Requete = sql;
    p.Requete.Table = table;
    p.Requete.ChampAutoInc = cai;
    return p;
  }
  static TRequeteSelectBDDParam Sel(const std::string& sql, bool infos = false) {
    TRequeteSelectBDDParam p;
    p.RequeteSelectBDD.Requete = Req(sql, "ECRITURES").Requete;
    p.RequeteSelectBDD.RenvoyerInfosChamps = infos;
    return p;
  }

  fs::path dossier;
  TServiceFactice service;
  test::TServeurJSONTest pair{service};
};

TEST_F(ClientJSON, ChaqueOperationAllerRetour) {
  TKELClientServiceComptabiliteWCF c(pair.Adresse(Uuid), 10000, nullptr, false);
  TOuvertureConnexionParam o;
  o.OuvertureConnexion.Bdd.NomBDD = "DOSSIER1";
  o.OuvertureConnexion.NomBDDReference = "REF";
  EXPECT_EQ(c.OuvrirConnexion(o).TypeMoteur, TTypeMoteur::MySQL);
  EXPECT_EQ(service.ouverture.OuvertureConnexion.Bdd.NomBDD, "DOSSIER1");
  EXPECT_EQ(service.ouverture.OuvertureConnexion.NomBDDReference, "REF");

  EXPECT_EQ(c.Executer(Req("DELETE FROM T", "T", "CODE")), 7);
  c.ExecuterRequete(Req("CREATE INDEX I ON T (A)", "T", "CODE"));
  c.ExecuterRequeteDelete(Req("DELETE FROM T WHERE A=1", "T"));
  c.ExecuterRequeteUpdate(Req("UPDATE T SET A='é'", "T"));
  EXPECT_EQ(c.ExecuterRequeteInsert(Req("INSERT INTO T (A) VALUES (1)", "T", "CODE")), 1234);
  service.select.Champ = {"A"};
  service.select.ListeValeurs = {{{"1"}}, {{"é"}}};
  const TResultatSelect s = c.ExecuterRequeteSelect(Sel("SELECT A FROM T", true));
  ASSERT_EQ(s.ListeValeurs.size(), 2u);
  EXPECT_EQ(s.ListeValeurs[1].Valeurs[0], "é");
  TBaseParam b;
  b.Base.NomBDD = "DOSSIER1";
  EXPECT_TRUE(c.Exist(b));
  EXPECT_EQ(c.RecupererTempsTransmission(Sel("SELECT 1")), 12345678901ull);
  // Executer sends no database nor table; Requete no table; only the writes their auto-increment column.
  const std::vector<std::string> attendus = {
      "Executer:|DELETE FROM T||",
      "Requete:DOSSIER1|CREATE INDEX I ON T (A)||",
      "Delete:DOSSIER1|DELETE FROM T WHERE A=1|T|",
      "Update:DOSSIER1|UPDATE T SET A='é'|T|",
      "Insert:DOSSIER1|INSERT INTO T (A) VALUES (1)|T|CODE",
      "SelectInfos:DOSSIER1|SELECT A FROM T|ECRITURES|",
      "Existe:DOSSIER1|||",
  };
  ASSERT_GE(service.appels.size(), attendus.size());
  for (size_t i = 0; i < attendus.size(); ++i) EXPECT_EQ(service.appels[i], attendus[i]);
  // The timing operation sends the name as enciphered at the opening.
  EXPECT_EQ(test::TServeurJSONTest::Dechiffrer(service.derniere.Bdd.NomBDD, Uuid), "DOSSIER1");

  TBlocTransactionnelParam bloc;
  for (TTypeOrdre ordre : {TTypeOrdre::ORDRE_INSERT, TTypeOrdre::ORDRE_UPDATE, TTypeOrdre::ORDRE_REQUETE})
    bloc.ListeBlocDeTransaction.ListeBlocTransac.push_back({ordre, Req("ORDRE", "T").Requete});
  c.BlocTransactionnel(bloc);
  ASSERT_EQ(service.bloc.ListeBlocDeTransaction.ListeBlocTransac.size(), 3u);
  EXPECT_EQ(service.bloc.ListeBlocDeTransaction.ListeBlocTransac[1].Ordre, TTypeOrdre::ORDRE_UPDATE);
  EXPECT_EQ(service.bloc.ListeBlocDeTransaction.ListeBlocTransac[2].Requete.Requete, "ORDRE");

  TFermetureDossierParam f;
  f.FermetureDossier.Bdd.NomBDD = "DOSSIER1";
  f.FermetureDossier.NomDossier = "DOS\\";
  f.FermetureDossier.ContenuFichier.NomFichier = "a.ini";
  f.FermetureDossier.ContenuFichier.ContenuFichier = "QUJD";
  f.FermetureDossier.FichiersSupprimes = {"b.txt"};
  c.SynchroFermetureDossier(f);
  EXPECT_EQ(service.fermeture.FermetureDossier.NomDossier, "DOS\\");
  EXPECT_EQ(service.fermeture.FermetureDossier.ContenuFichier.NomFichier, "a.ini");
  EXPECT_EQ(service.fermeture.FermetureDossier.ContenuFichier.ContenuFichier, "QUJD");
  EXPECT_EQ(service.fermeture.FermetureDossier.FichiersSupprimes, std::vector<std::string>{"b.txt"});
  TOuvertureDossierParam od;
  od.OuvertureDossier.NomDossier = "DOS\\";
  od.OuvertureDossier.InfosFichiers = {{"a.ini", "H", "3"}};
  od.OuvertureDossier.ExtensionASynchroniser = "ini;";
  const TResultatsSynchroOuvertureDossier r = c.SynchroOuvertureDossier(od);
  EXPECT_EQ(r.FichiersARecuperer, std::vector<std::string>{"change.ini"});
  EXPECT_EQ(service.synchro.OuvertureDossier.InfosFichiers[0].NomFichier, "a.ini");
  EXPECT_EQ(service.synchro.OuvertureDossier.InfosFichiers[0].Taille, "3");
  EXPECT_EQ(service.synchro.OuvertureDossier.ExtensionASynchroniser, "ini;");
  TContenueFichierParam cf;
  cf.ContenuFichier.NomFichier = "a.ini";
  EXPECT_EQ(c.SynchroRecuperationFichier(cf).ContenuFichier, "QUJD");
  c.FermerConnexion({});

  // The paths: the address's path, the service, the action, and the address's query as it was.
  const std::vector<std::string> chemins = pair.Chemins();
  EXPECT_EQ(chemins.front(), "/compta/ServiceKelProd.svc/OuvrirConnexion?UUID=" + Uuid + "&cnx=c1");
  // Neither the UUID nor a statement in clear reaches the report.
  const std::string rapport = Rapport();
  EXPECT_EQ(rapport.find("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(rapport.find("DELETE FROM T"), std::string::npos);
}

// An address without a path posts to "/ServiceKelProd.svc/<action>", one slash before the service.
TEST_F(ClientJSON, AdresseSansCheminUneSeuleBarre) {
  TKELClientServiceComptabiliteWCF c(pair.Adresse(Uuid, ""), 10000, nullptr, false);
  TOuvertureConnexionParam o;
  o.OuvertureConnexion.Bdd.NomBDD = "DOSSIER1";
  EXPECT_EQ(c.OuvrirConnexion(o).TypeMoteur, TTypeMoteur::MySQL);
  c.ExecuterRequeteUpdate(Req("UPDATE T SET A=1", "T"));
  EXPECT_EQ(pair.Chemins(), (std::vector<std::string>{"/ServiceKelProd.svc/OuvrirConnexion?UUID=" + Uuid + "&cnx=c1",
                                                       "/ServiceKelProd.svc/Update?UUID=" + Uuid + "&cnx=c1"}));
}

TEST_F(ClientJSON, UUIDTropCourtEtAdresseEnClair) {
  // A plain "http" address off this machine: one report warning per host, and never the query. The warning
  // is once per process: each run of the case names a host of its own.
  static int passage = 0;
  const std::string hote = "compta" + std::to_string(++passage) + ".exemple.invalid:8080";
  for (int i = 0; i < 2; ++i)
    TKELClientServiceComptabiliteWCF c("http://" + hote + "/compta?UUID=" + Uuid, 10000, nullptr, false);
  TKELClientServiceComptabiliteWCF local("http://127.0.0.1:1/compta?UUID=" + Uuid, 10000, nullptr, false);
  const std::string rapport = Rapport();
  const size_t p = rapport.find(hote + " est joint sans chiffrement");
  EXPECT_NE(p, std::string::npos) << rapport;
  EXPECT_EQ(rapport.find("sans chiffrement", p + 60), std::string::npos);
  EXPECT_EQ(rapport.find("0123456789abcdef"), std::string::npos);
  try {
    TKELClientServiceComptabiliteWCF c(pair.Adresse("0123456789abcde"), 10000, nullptr, false);
    ADD_FAILURE();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "La clé de chiffrement ne correspond pas à une clé de 128 bits !");
  }
}

// A synchronous client: a failing write raises at once; a 400 raises at once even for a Select; a failing
// Select goes through the policy: 10 s -> 30 s silently, and the time-out is back after the call.
// A wait form that runs its work at once and notes its title.
struct TFormAttenteNote : IFormAttente {
  explicit TFormAttenteNote(TAttente& A) : Attente(A) {}
  void AppliquerTitre(const std::string& T) override { Titres.push_back(T); }
  void AppliquerTexte(const std::string&) override {}
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override { FErreur = Attente.LancerTraitement(&Attente); }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }
  TAttente& Attente;
  bool FErreur = false;
  static inline std::vector<std::string> Titres;
};

TEST_F(ClientJSON, ErreursImmediatesEtPasDuDelai) {
  TKELClientServiceComptabiliteWCF c(pair.Adresse(Uuid), 10000, nullptr, false);
  pair.AjouterPanne(500, "Requête en erreur : table absente");
  EXPECT_THROW(c.ExecuterRequeteInsert(Req("INSERT", "T")), TKELDALException);
  EXPECT_EQ(pair.Requetes("Insert"), 1);
  EXPECT_TRUE(c.GetPostErreur());
  EXPECT_EQ(c.GetMessagePostErreur(), "Requête en erreur : table absente");

  pair.AjouterPanne(400, "requête mal formée");
  EXPECT_THROW(c.ExecuterRequeteSelect(Sel("SELECT")), TKELDALException);
  EXPECT_EQ(pair.Requetes("Select"), 1);

  // The retry goes through the sending wait window.
  TFormAttenteNote::Titres.clear();
  TAttente::DefinirFabrique([](TAttente& A) { return std::make_unique<TFormAttenteNote>(A); });
  struct TFin {
    ~TFin() { TAttente::DefinirFabrique(nullptr); }
  } fin;
  pair.AjouterPanne(500, "indisponible");
  service.select.Champ = {"A"};
  EXPECT_EQ(c.ExecuterRequeteSelect(Sel("SELECT")).Champ, std::vector<std::string>{"A"});
  EXPECT_EQ(pair.Requetes("Select"), 3);
  EXPECT_EQ(TFormAttenteNote::Titres, std::vector<std::string>{"Envoi au serveur"});
  EXPECT_EQ(c.TimeoutClient(), 10000);
  EXPECT_FALSE(c.GetPostErreur());
}

// Without an operator the Select policy counts its attempts even on a refused connection, then the run ends
// with exit code 1 after the message and "L'application va se fermer !"; a refused connection's message says that
// the accounting service refuses it.
TEST_F(ClientJSON, SansOperateurFinApresMaxEssais) {
  for (bool refus : {false, true}) {
    // Each case is a run of its own: the end the first one noted is forgotten.
    ReinitialiserFinProcessusService();
    const std::string adresse =
        refus ? "https://localhost:" + std::to_string(test::PortFerme()) + "/compta?UUID=" + Uuid : pair.Adresse(Uuid);
    TKELClientServiceComptabiliteWCF c(adresse, 10000, nullptr, false);
    c.FormErreurServeur()->SetMaxEssais(2);
    const int avant = pair.Requetes("Select");
    if (!refus)
      for (int i = 0; i < 10; ++i) pair.AjouterPanne(503, "service arrêté");
    try {
      c.ExecuterRequeteSelect(Sel("SELECT"));
      ADD_FAILURE();
    } catch (const EFinProcessus& e) {
      EXPECT_EQ(e.CodeSortie(), 1);
      EXPECT_NE(e.Message().find("L'application va se fermer !"), std::string::npos);
    }
    // 10 s, 30 s, then the dialog's attempts 1 and 2 (MaxEssais 2): four sends.
    if (!refus) {
      EXPECT_EQ(pair.Requetes("Select") - avant, 4);
    }
    EXPECT_EQ(c.FormErreurServeur()->NbEssai(), 3);
    const std::string rapport = Rapport();
    EXPECT_NE(rapport.find("L'application va se fermer !"), std::string::npos);
    EXPECT_NE(rapport.find(refus ? "Erreur de socket n° 10061" : "service arrêté"), std::string::npos);
    // A refused connection says so in words, after the socket error's text.
    EXPECT_EQ(rapport.find("Erreur de socket n° 10061 Connexion refusée. Le service de comptabilité refuse la connexion "
                           ": aucun service n'écoute à son adresse.  L'application va se fermer !") != std::string::npos,
              refus)
        << rapport;
  }
}

TEST_F(ClientJSON, ErreurCacheRafraichitUneFoisPuisFerme) {
  int rafraichissements = 0;
  TKELClientServiceComptabiliteWCF c(pair.Adresse(Uuid), 10000, [&] { ++rafraichissements; }, false);
  pair.AjouterPanne(500, "ERREUR CACHE : connexion perdue");
  c.ExecuterRequeteUpdate(Req("UPDATE T SET A=1", "T"));
  EXPECT_EQ(rafraichissements, 1);
  EXPECT_EQ(pair.Requetes("Update"), 2);
  EXPECT_EQ(service.appels.back(), "Update:DOSSIER1|UPDATE T SET A=1|T|");

  pair.AjouterPanne(500, "ERREUR CACHE");
  pair.AjouterPanne(500, "Erreur cache encore");
  EXPECT_THROW(c.ExecuterRequeteUpdate(Req("UPDATE T SET A=2", "T")), EFinProcessus);
  EXPECT_EQ(rafraichissements, 2);
}

// The background client never drops a write: its failure raises (the engine keeps it), and the error left
// for the synchronous client is raised by its next send loop, once.
TEST_F(ClientJSON, ErreurDuFilDEnvoi) {
  TKELClientServiceComptabiliteWCF async(pair.Adresse(Uuid), 10000, nullptr, true);
  TKELClientServiceComptabiliteWCF sync(pair.Adresse(Uuid), 10000, nullptr, false);
  std::string erreur;
  pair.AjouterPanne(500, "ERREUR CACHE");
  pair.AjouterPanne(500, "Requête en erreur : doublon");
  std::thread fil([&] {
    for (int i = 0; i < 2; ++i) {
      try {
        async.ExecuterRequeteInsert(Req("INSERT", "T"));
      } catch (const TKELDALException& e) {
        erreur += std::string(e.what()) + "|";
      }
    }
  });
  fil.join();
  EXPECT_NE(erreur.find("ERREUR CACHE"), std::string::npos);
  EXPECT_NE(erreur.find("doublon"), std::string::npos);
  sync.SetErreurAsynchrone("doublon");
  try {
    sync.ExecuterRequete(Req("UPDATE"));
    ADD_FAILURE();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Le serveur à renvoyé une erreur: \r\n\"doublon\"");
  }
  EXPECT_EQ(sync.GetErreurAsynchrone(), "");
  EXPECT_NO_THROW(sync.ExecuterRequete(Req("UPDATE")));
}

TEST_F(ClientJSON, OuvertureCodesEtReponseVide) {
  TOuvertureConnexionParam o;
  o.OuvertureConnexion.Bdd.NomBDD = "DOSSIER1";
  {
    // A first failure is retried silently.
    TKELClientServiceComptabiliteWCF c(pair.Adresse(Uuid), 10000, nullptr, false);
    pair.AjouterPanne(500, "démarrage");
    EXPECT_EQ(c.OuvrirConnexion(o).NomTypeMoteur, "MySQL");
    EXPECT_EQ(pair.Requetes("OuvrirConnexion"), 2);
    // The silent retry after the opening covers the next send loop too.
    pair.AjouterPanne(500, "reprise");
    EXPECT_NO_THROW(c.ExecuterRequeteDelete(Req("DELETE", "T")));
  }
  {
    TKELClientServiceComptabiliteWCF c(pair.Adresse(Uuid), 10000, nullptr, false);
    pair.AjouterPanne(500, "un");
    pair.AjouterPanne(500, "deux");
    try {
      c.OuvrirConnexion(o);
      ADD_FAILURE();
    } catch (const EOuvertureServiceComptabilite& e) {
      EXPECT_EQ(e.Code(), EOuvertureServiceComptabilite::CodeConnexionImpossible);
      EXPECT_NE(c.GetMessagePostErreur().find("deux"), std::string::npos);
    }
  }
  {
    // With errors shown: the policy (10 s -> 30 s, then the dialog); the operator's "close" gives code 12.
    struct Operateur : IExecuteurModal {
      int Executer(IFormeModale& f) override { return f.ExecuterModal(); }
    };
    KELModal::DefinirExecuteur(std::make_shared<Operateur>());
    KELModal::AjouterReponse(TFormErreurServeur::ResultatAbandon);
    TKELClientServiceComptabiliteWCF c(pair.Adresse(Uuid), 10000, nullptr, false);
    c.SetAfficherErreurOuverture(true);
    for (int i = 0; i < 3; ++i) pair.AjouterPanne(503, "arrêt");
    const int avant = pair.Requetes("OuvrirConnexion");
    try {
      c.OuvrirConnexion(o);
      ADD_FAILURE();
    } catch (const EOuvertureServiceComptabilite& e) {
      EXPECT_EQ(e.Code(), EOuvertureServiceComptabilite::CodeFermetureDemandee);
    }
    EXPECT_EQ(pair.Requetes("OuvrirConnexion") - avant, 3);
    KELModal::DefinirExecuteur(nullptr);
    KELModal::ViderReponses();
  }
  {
    // The opening's failures all go through the policy as refused connections; one the service answered
    // (a 400 raises at once) is not told as a service that does not listen.
    TKELClientServiceComptabiliteWCF c(pair.Adresse(Uuid), 10000, nullptr, false);
    c.SetAfficherErreurOuverture(true);
    pair.AjouterPanne(400, "base inconnue");
    pair.AjouterPanne(400, "base inconnue");
    try {
      c.OuvrirConnexion(o);
      ADD_FAILURE();
    } catch (const TKELDALException& e) {
      EXPECT_NE(e.Message().find("base inconnue"), std::string::npos) << e.Message();
      EXPECT_EQ(e.Message().find("refuse la connexion"), std::string::npos) << e.Message();
    }
  }
  {
    TKELClientServiceComptabiliteWCF c(pair.Adresse(Uuid), 10000, nullptr, false);
    pair.AjouterPanne(200, "");
    try {
      c.OuvrirConnexion(o);
      ADD_FAILURE();
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), "Impossible d'effectuer la connexion au serveur !");
    }
  }
}

}  // namespace
}  // namespace kel
