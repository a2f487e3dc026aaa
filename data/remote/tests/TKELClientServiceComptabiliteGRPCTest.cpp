// The gRPC service client against the tests' service, over h2c and TLS: every operation, the immediate
// errors, the retry policy of a Select, the time-outs kept around a call, the background client.
#include <gtest/gtest.h>

#include <thread>

#include "data/remote/TKELClientServiceComptabiliteGRPC.h"
#include "data/remote/tests/EchelleDelaisTest.h"
#include "data/remote/tests/OutilsServiceTest.h"
#include "data/remote/tests/RelaisTCPTest.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

// The connection-problem dialog of a test: counts its showings, answers retry (or close when asked).
struct TDialogueTest : IDialogueErreurServeur {
  static inline int Affichages = 0;
  static inline bool Fermer = false;
  int Essai = 1;
  int NbEssai() const override { return Essai; }
  int MaxEssais() const override { return 5; }
  bool Afficher(const std::string&) override {
    ++Affichages;
    ++Essai;
    return Fermer;
  }
  void Reinitialiser() override { Essai = 1; }
};

class TClientGRPCTest : public ::testing::TestWithParam<bool> {
public:
  void SetUp() override {
    TDialogueTest::Affichages = 0;
    TDialogueTest::Fermer = false;
    DefinirFabriqueDialogueErreurServeur([] { return std::make_unique<TDialogueTest>(); });
    TServiceComptabiliteTest::TOptions o;
    if (GetParam()) {
      o.Certificats = &CertificatsTest();
      TKELGRPC::SetFichierCertificats(CertificatsTest().FichierAC());
    }
    Service = std::make_unique<TServiceComptabiliteTest>(o);
    Service->ExecuterLocalement("BASE", "CREATE TABLE CLIENT (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOM TEXT)");
    Client = std::make_unique<TKELClientServiceComptabiliteGRPC>(Service->Adresse("/compta/?UUID=x&cnx=1"), 10000, false);
    Client->SetTimeout(10000);
  }
  void TearDown() override {
    Client.reset();
    TKELGrpcPool::LibererInstanceSingleton();
    Service.reset();
    DefinirFabriqueDialogueErreurServeur(nullptr);
    ReinitialiserFinProcessusService();
    TKELGRPC::SetFichierCertificats("");
  }

  TParametresConnexion Param() const { return {"CNX1", "UUID-1", {true}}; }
  TRequeteBDDParam Requete(const std::string& Sql) const {
    TRequeteBDDParam p;
    p.Requete.Bdd.NomBDD = "BASE";
    p.Requete.Requete = Sql;
    p.ParamConnexion = Param();
    return p;
  }
  TRequeteSelectBDDParam Select(const std::string& Sql, bool Infos = false) const {
    TRequeteSelectBDDParam p;
    p.RequeteSelectBDD.Requete = Requete(Sql).Requete;
    p.RequeteSelectBDD.RenvoyerInfosChamps = Infos;
    p.ParametresConnexion = Param();
    return p;
  }
  size_t Appels(const std::string& Methode) const {
    size_t n = 0;
    for (const auto& a : Service->Journal()) n += a.Methode == Methode;
    return n;
  }

  std::unique_ptr<TServiceComptabiliteTest> Service;
  std::unique_ptr<TKELClientServiceComptabiliteGRPC> Client;
};

TEST_P(TClientGRPCTest, ChaqueOperation) {
  TOuvertureConnexionParam ouverture;
  ouverture.OuvertureConnexion.Bdd.NomBDD = "BASE";
  ouverture.ParamConnexion = Param();
  auto moteur = Client->OuvrirConnexion(ouverture);
  EXPECT_EQ(moteur.TypeMoteur, TTypeMoteur::KEL);
  EXPECT_EQ(moteur.NomTypeMoteur, "KEL");

  EXPECT_TRUE(Client->Exist({{"BASE"}, Param()}));
  EXPECT_FALSE(Client->Exist({{"ABSENTE"}, Param()}));

  EXPECT_EQ(Client->ExecuterRequeteInsert(Requete("INSERT INTO CLIENT (NOM) VALUES ('Dupont')")), 1);
  EXPECT_EQ(Client->ExecuterRequeteInsert(Requete("INSERT INTO CLIENT (NOM) VALUES ('Martin')")), 2);
  Client->ExecuterRequeteUpdate(Requete("UPDATE CLIENT SET NOM = 'Durand' WHERE ID = 1"));
  Client->ExecuterRequete(Requete("INSERT INTO CLIENT (NOM) VALUES ('Petit')"));
  Client->ExecuterRequeteDelete(Requete("DELETE FROM CLIENT WHERE ID = 2"));
  EXPECT_EQ(Client->Executer(Requete("UPDATE CLIENT SET NOM = NOM || '.'")), 2);

  TBlocTransactionnelParam bloc;
  bloc.ParamConnexion = Param();
  for (const char* sql : {"INSERT INTO CLIENT (NOM) VALUES ('Bloc')", "UPDATE CLIENT SET NOM = 'Bloc2' WHERE NOM = 'Bloc'"})
    bloc.ListeBlocDeTransaction.ListeBlocTransac.push_back(
        {sql[0] == 'I' ? TTypeOrdre::ORDRE_INSERT : TTypeOrdre::ORDRE_UPDATE, Requete(sql).Requete});
  Client->BlocTransactionnel(bloc);

  auto r = Client->ExecuterRequeteSelect(Select("SELECT ID, NOM FROM CLIENT ORDER BY ID", true));
  EXPECT_EQ(r.Champ, (std::vector<std::string>{"ID", "NOM"}));
  ASSERT_EQ(r.ListeValeurs.size(), 3u);
  EXPECT_EQ(r.ListeValeurs[0].Valeurs, (std::vector<std::string>{"1", "Durand."}));
  EXPECT_EQ(r.ListeValeurs[1].Valeurs, (std::vector<std::string>{"3", "Petit."}));
  EXPECT_EQ(r.ListeValeurs[2].Valeurs, (std::vector<std::string>{"4", "Bloc2"}));
  ASSERT_EQ(r.Proprietes.size(), 2u);
  EXPECT_EQ(r.Proprietes[1].FieldName, "NOM");
  EXPECT_TRUE(Client->ExecuterRequeteSelect(Select("SELECT ID FROM CLIENT")).Proprietes.empty());
  EXPECT_GT(Client->RecupererTempsTransmission(Select("SELECT * FROM CLIENT")), 0u);

  TFermetureDossierParam fermeture;
  fermeture.FermetureDossier.NomDossier = "DOS1\\";
  fermeture.FermetureDossier.ContenuFichier = {{"BASE"}, "DOS1\\", "NOTE.TXT", "Q29udGVudQ=="};
  fermeture.ParamConnexion = Param();
  Client->SynchroFermetureDossier(fermeture);

  TOuvertureDossierParam ouvertureDossier;
  ouvertureDossier.OuvertureDossier.NomDossier = "DOS1\\";
  ouvertureDossier.OuvertureDossier.InfosFichiers = {{"LOCAL.TXT", "h", "3"}};
  ouvertureDossier.ParametresConnexion = Param();
  auto synchro = Client->SynchroOuvertureDossier(ouvertureDossier);
  EXPECT_EQ(synchro.FichiersNonTrouves, std::vector<std::string>{"LOCAL.TXT"});
  EXPECT_EQ(synchro.FichiersARecuperer, std::vector<std::string>{"NOTE.TXT"});

  TContenueFichierParam recuperation;
  recuperation.ContenuFichier = {{"BASE"}, "DOS1\\", "NOTE.TXT", ""};
  recuperation.ParamConnexion = Param();
  auto fichier = Client->SynchroRecuperationFichier(recuperation);
  EXPECT_EQ(fichier.ContenuFichier, "Q29udGVudQ==");
  EXPECT_EQ(fichier.NomFichier, "NOTE.TXT");

  fermeture.FermetureDossier.ContenuFichier = {};
  fermeture.FermetureDossier.FichiersSupprimes = {"NOTE.TXT"};
  Client->SynchroFermetureDossier(fermeture);
  EXPECT_TRUE(Client->SynchroOuvertureDossier(ouvertureDossier).FichiersARecuperer.empty());

  Client->FermerConnexion(Param());

  auto journal = Service->Journal();
  ASSERT_EQ(journal.size(), 19u);
  for (const auto& a : journal) {
    EXPECT_EQ(a.ParamConnexion.Cnx, "CNX1") << a.Methode;
    EXPECT_EQ(a.ParamConnexion.Uuid, "UUID-1") << a.Methode;
    EXPECT_TRUE(a.ParamConnexion.Log.Actif) << a.Methode;
  }
  EXPECT_EQ(journal.back().Chemin, "/compta/KELServiceComptabilite.ServiceComptabilite/FermerConnexion");
  for (const auto& a : journal) {
    if (a.Methode != "BlocTransactionnel") continue;
    EXPECT_EQ(a.Requetes, (std::vector<std::string>{"ORDRE_INSERT:INSERT INTO CLIENT (NOM) VALUES ('Bloc')",
                                                    "ORDRE_UPDATE:UPDATE CLIENT SET NOM = 'Bloc2' WHERE NOM = 'Bloc'"}));
  }
  EXPECT_FALSE(Client->GetPostErreur());
  EXPECT_EQ(TDialogueTest::Affichages, 0);
}

// A runner with an operator behind it (a program with windows); the forms it would run answer retry.
struct TExecuteurAvecOperateur : IExecuteurModal {
  int Executer(IFormeModale&) override { return TFormErreurServeur::ResultatReessai; }
};
struct TAvecOperateur {
  TAvecOperateur() { KELModal::DefinirExecuteur(std::make_shared<TExecuteurAvecOperateur>()); }
  ~TAvecOperateur() { KELModal::DefinirExecuteur(nullptr); }
};

TEST_P(TClientGRPCTest, ErreursImmediates) {
  // With an operator, statuses 13 and 14 raise at once, without dialog, even for a Select on the main thread;
  // so does any failed write of the synchronous client.
  TAvecOperateur operateur;
  struct Cas {
    const char* methode;
    int code;
    std::function<void(TClientGRPCTest&)> appel;
  } cas[] = {
      {"ExecuterRequeteSelect", 14, [](TClientGRPCTest& t) { t.Client->ExecuterRequeteSelect(t.Select("SELECT 1")); }},
      {"ExecuterRequeteSelect", 13, [](TClientGRPCTest& t) { t.Client->ExecuterRequeteSelect(t.Select("SELECT 1")); }},
      {"ExecuterRequeteInsert", 2,
       [](TClientGRPCTest& t) { t.Client->ExecuterRequeteInsert(t.Requete("INSERT INTO CLIENT (NOM) VALUES ('x')")); }},
      {"ExecuterRequeteUpdate", 14, [](TClientGRPCTest& t) { t.Client->ExecuterRequeteUpdate(t.Requete("UPDATE CLIENT SET NOM = 'x'")); }},
  };
  for (const auto& c : cas) {
    Service->RetirerReglages();
    Service->ViderJournal();
    Service->DefinirStatut(c.methode, c.code, "Requête en erreur : panne");
    EXPECT_EQ(ErreurDe([&] { c.appel(*this); }),
              "Une erreur s'est produite lors de l'envoi au serveur !\r\n" + std::to_string(c.code) + ": \r\n")
        << c.methode << " " << c.code;
    EXPECT_EQ(Appels(c.methode), 1u) << c.methode;
    EXPECT_TRUE(Client->GetPostErreur());
    EXPECT_EQ(Client->GetMessagePostErreur(), "");
  }
  EXPECT_EQ(TDialogueTest::Affichages, 0);
  // A failing SQL statement gives its own text in MessagePostErreur, without the statement.
  Service->RetirerReglages();
  EXPECT_THROW(Client->ExecuterRequete(Requete("DELETE FROM ABSENTE")), TKELDALException);
  EXPECT_EQ(Client->GetMessagePostErreur(), "");
}

// Without an operator the service saying it is unavailable (14) ends the run at once, for a read as for a
// write: no statement of the run is served without it. An error of the statement itself (13) stays that
// statement's.
TEST_P(TClientGRPCTest, SansOperateurServiceIndisponibleTermineLeTraitement) {
  struct Cas {
    const char* methode;
    int code;
    bool fin;
    std::function<void(TClientGRPCTest&)> appel;
  } cas[] = {
      {"ExecuterRequeteSelect", 14, true, [](TClientGRPCTest& t) { t.Client->ExecuterRequeteSelect(t.Select("SELECT 1")); }},
      {"ExecuterRequeteUpdate", 14, true,
       [](TClientGRPCTest& t) { t.Client->ExecuterRequeteUpdate(t.Requete("UPDATE CLIENT SET NOM = 'x'")); }},
      {"ExecuterRequeteSelect", 13, false, [](TClientGRPCTest& t) { t.Client->ExecuterRequeteSelect(t.Select("SELECT 1")); }},
  };
  for (const auto& c : cas) {
    ReinitialiserFinProcessusService();
    Service->RetirerReglages();
    Service->ViderJournal();
    Service->DefinirStatut(c.methode, c.code, "Base indisponible");
    try {
      c.appel(*this);
      ADD_FAILURE() << c.methode << " " << c.code;
    } catch (const EFinProcessus& e) {
      EXPECT_TRUE(c.fin) << c.methode << " " << c.code;
      EXPECT_EQ(e.CodeSortie(), 1);
      EXPECT_EQ(e.Message(), "Base indisponible\r\n\r\nL'application va se fermer !");
    } catch (const TKELDALException&) {
      EXPECT_FALSE(c.fin) << c.methode << " " << c.code;
    }
    EXPECT_EQ(FinProcessusServiceNotee(), c.fin) << c.methode << " " << c.code;
    EXPECT_EQ(Appels(c.methode), 1u) << c.methode;
  }
  EXPECT_EQ(TDialogueTest::Affichages, 0);
}

TEST_P(TClientGRPCTest, SelectEnEchecPasseParLaPolitiqueDEssais) {
  // First failure: 10000 -> 30000 ms silently; second: the dialog; the third attempt goes through.
  Service->DefinirStatut("ExecuterRequeteSelect", 2, "panne passagère", 2);
  auto r = Client->ExecuterRequeteSelect(Select("SELECT COUNT(*) FROM CLIENT"));
  ASSERT_EQ(r.ListeValeurs.size(), 1u);
  EXPECT_EQ(Appels("ExecuterRequeteSelect"), 3u);
  EXPECT_EQ(TDialogueTest::Affichages, 1);
  EXPECT_EQ(Client->FormErreurServeur()->NbEssai(), 1);  // reset after the success
  for (auto t : Client->GrpcPool()->TimeoutsLibres()) EXPECT_EQ(t, std::make_pair(10000, 10000));
}

// The real connection-problem dialog, unattended: it waits its few ticks (shortened here) and retries.
TEST_P(TClientGRPCTest, SansOperateurLaLimiteDEssaisFermeLApplication) {
  DefinirFabriqueDialogueErreurServeur(nullptr);
  TFormErreurServeur::DefinirDureeTic(2);
  struct TTic {
    ~TTic() { TFormErreurServeur::DefinirDureeTic(1000); }
  } tic;
  TKELClientServiceComptabiliteGRPC client(Service->Adresse("/autre"), 10000, false);
  client.SetTimeout(10000);
  Service->DefinirStatut("ExecuterRequeteSelect", 2, "panne durable");
  try {
    client.ExecuterRequeteSelect(Select("SELECT 1"));
    FAIL();
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    EXPECT_EQ(e.Message(), "panne durable\r\n\r\nL'application va se fermer !");
  }
  // The silent 30000 ms try, five showings of the dialog, then the closing.
  EXPECT_EQ(Appels("ExecuterRequeteSelect"), 7u);
  ASSERT_NE(dynamic_cast<TDialogueErreurServeurForm*>(client.FormErreurServeur()), nullptr);
  EXPECT_EQ(client.FormErreurServeur()->NbEssai(), 6);

  // The process is ending: another client, a service answering again, and still nothing is sent, no new
  // cycle of attempts begins; the same end is raised at once.
  Service->RetirerReglages();
  const size_t avant = Service->Journal().size();
  try {
    Client->ExecuterRequeteSelect(Select("SELECT 1"));
    FAIL();
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    EXPECT_EQ(e.Message(), "panne durable\r\n\r\nL'application va se fermer !");
  }
  EXPECT_THROW(Client->OuvrirConnexion({}), EFinProcessus);
  EXPECT_EQ(Service->Journal().size(), avant);
  EXPECT_EQ(Client->FormErreurServeur()->NbEssai(), 1);
  // Forgotten, the next run in the process is served again.
  ReinitialiserFinProcessusService();
  EXPECT_NO_THROW(Client->ExecuterRequeteSelect(Select("SELECT 1")));
}

// A service that stopped: its port refuses, and every attempt fails at once, whatever its time-out (10 s,
// 30 s silently, then 30, 60 and 90 s with the dialog's pauses between, on the real scale; only the unattended
// dialog's ticks are shortened). The policy steps through its attempts to its limit and ends the run, and the
// client's time-outs are the real ones again.
TEST_P(TClientGRPCTest, ServiceArreteLesEssaisSEpuisentSansAttendrePuisFermeture) {
  DefinirFabriqueDialogueErreurServeur(nullptr);
  TFormErreurServeur::DefinirDureeTic(1);
  struct TTic {
    ~TTic() { TFormErreurServeur::DefinirDureeTic(1000); }
  } tic;
  TKELClientServiceComptabiliteGRPC client(Service->Adresse("/arrete"), 10000, false);
  client.SetTimeout(10000);
  Service->Arreter();
  try {
    client.ExecuterRequeteSelect(Select("SELECT 1"));
    FAIL();
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    EXPECT_EQ(e.Message(),
              "Impossible d'établir la communication avec le serveur !\r\n\r\nL'application va se fermer !");
  }
  EXPECT_EQ(client.FormErreurServeur()->NbEssai(), 6);
  for (auto t : client.GrpcPool()->TimeoutsLibres()) EXPECT_EQ(t, std::make_pair(10000, 10000));
}

// The service's connection reset while it serves a Select (its process dying): no status of the service but
// no answer, which is no error of the statement. The read goes through the policy, whose later attempts find
// the port refusing at once, and ends the run once they are spent; only the first attempt reached the service.
TEST_P(TClientGRPCTest, LectureCoupeeParLaMortDuServiceTermineLeTraitement) {
  test::TRelaisTCP relais(Service->Port());
  const std::string schema = GetParam() ? "https://localhost:" : "http://127.0.0.1:";
  TKELClientServiceComptabiliteGRPC client(schema + std::to_string(relais.Port()) + "/relais", 10000, false);
  client.SetTimeout(10000);
  Service->DefinirDelai("ExecuterRequeteSelect", 60000);
  std::thread coupure([&] {
    while (Service->AppelsRecus("ExecuterRequeteSelect") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    relais.Couper();
  });
  std::string erreur;
  try {
    client.ExecuterRequeteSelect(Select("SELECT COUNT(*) FROM CLIENT"));
  } catch (const EFinProcessus& e) {
    erreur = e.Message();
  } catch (const std::exception& e) {
    erreur = "autre exception : " + MessageException(e);
  }
  coupure.join();
  Service->RetirerReglages();
  EXPECT_EQ(erreur, "Impossible d'établir la communication avec le serveur !\r\n\r\nL'application va se fermer !");
  EXPECT_EQ(TDialogueTest::Affichages, 5);
  EXPECT_EQ(Service->AppelsRecus("ExecuterRequeteSelect"), 1);
}

// The closing box: its message, and its only button captioned "Fermer l'application", 120 pixels wide.
struct TBoiteFermetureNotee : IDialogueStandard {
  std::vector<std::string> Messages;
  std::vector<TLegendeBouton> Legendes;
  int Executer(const std::string& m, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(m);
    return mrOk;
  }
  int ExecuterAvecLegendes(const std::string& m, TMsgDlgType, TMsgDlgButtons, int,
                           const std::vector<TLegendeBouton>& l) override {
    Messages.push_back(m);
    Legendes = l;
    return mrOk;
  }
};

TEST_P(TClientGRPCTest, ErreurCacheUnNouvelEssaiPuisFermeture) {
  auto boite = std::make_shared<TBoiteFermetureNotee>();
  KelMessageDlg::DefinirDialogue(boite);
  struct TFin {
    ~TFin() { KelMessageDlg::DefinirDialogue(nullptr); }
  } fin;
  Service->DefinirStatut("ExecuterRequeteSelect", 2, "ERREUR CACHE : table modifiée", 1);
  EXPECT_NO_THROW(Client->ExecuterRequeteSelect(Select("SELECT 1")));
  EXPECT_EQ(Appels("ExecuterRequeteSelect"), 2u);
  Service->DefinirStatut("ExecuterRequeteSelect", 2, "Erreur cache", 2);
  EXPECT_THROW(Client->ExecuterRequeteSelect(Select("SELECT 1")), EFinProcessus);
  EXPECT_EQ(Appels("ExecuterRequeteSelect"), 4u);
  EXPECT_EQ(TDialogueTest::Affichages, 0);
  ASSERT_EQ(boite->Messages, std::vector<std::string>{"Erreur cache\r\n\r\nL'application va se fermer !"});
  ASSERT_EQ(boite->Legendes.size(), 1u);
  EXPECT_EQ(boite->Legendes[0].Bouton, mbOK);
  EXPECT_EQ(boite->Legendes[0].Texte, "Fermer l'application");
  EXPECT_EQ(boite->Legendes[0].Largeur, 120);
}

// A client given no time-out keeps the two it was made with (connection 2000 ms, reception the given one) around
// its calls, the raised one of a large volume included: the reception does not end at the connection's value.
TEST_P(TClientGRPCTest, TimeoutsDeCreationGardesAutourDesAppels) {
  TKELClientServiceComptabiliteGRPC client(Service->Adresse("/creation"), 10000, false);
  EXPECT_NO_THROW(client.ExecuterRequeteSelect(Select("SELECT 1")));
  client.SetVolumeImportantActif(true);
  EXPECT_NO_THROW(client.ExecuterRequeteSelect(Select("SELECT 1")));
  for (auto t : client.GrpcPool()->TimeoutsLibres()) EXPECT_EQ(t, std::make_pair(2000, 10000));
  EXPECT_EQ(client.GrpcPool()->TimeoutConnexion(), 2000);
  EXPECT_EQ(client.GrpcPool()->TimeoutReception(), 10000);
}

TEST_P(TClientGRPCTest, GrosVolumeOuBlocRelevesPuisRendus) {
  Client->SetTimeout(300);
  Service->DefinirDelai("ExecuterRequeteSelect", 700);
  Client->SetVolumeImportantActif(true);
  EXPECT_NO_THROW(Client->ExecuterRequeteSelect(Select("SELECT 1")));
  for (auto t : Client->GrpcPool()->TimeoutsLibres()) EXPECT_EQ(t, std::make_pair(300, 300));
  EXPECT_EQ(Client->GrpcPool()->TimeoutReception(), 300);
  Client->SetVolumeImportantActif(false);
  Service->RetirerReglages();
  // An open block failing asks no dialog: the closing message ends the run.
  Client->SetBlocTransactionnelActif(true);
  Service->DefinirStatut("ExecuterRequeteSelect", 2, "panne");
  EXPECT_THROW(Client->ExecuterRequeteSelect(Select("SELECT 1")), EFinProcessus);
  EXPECT_EQ(TDialogueTest::Affichages, 0);
}

TEST_P(TClientGRPCTest, GrandeReponseCompresseeLue) {
  // Beyond grpc's default limit of 4 MiB, and compressed by the service.
  Service->ExecuterLocalement("BASE", "CREATE TABLE GROS (T TEXT)");
  Service->ExecuterLocalement("BASE", "INSERT INTO GROS VALUES (printf('%.*c', 5000000, 'x'))");
  Service->DefinirCompression("ExecuterRequeteSelect");
  auto r = Client->ExecuterRequeteSelect(Select("SELECT T FROM GROS"));
  ASSERT_EQ(r.ListeValeurs.size(), 1u);
  EXPECT_EQ(r.ListeValeurs[0].Valeurs[0].size(), 5000000u);
}

TEST_P(TClientGRPCTest, ReponsesIllisiblesEtBaseNonConnectee) {
  Service->DefinirReponseBrute("ExecuterRequeteSelect", std::string("\x4e\x00", 2));
  EXPECT_EQ(ErreurDe([&] { Client->ExecuterRequeteSelect(Select("SELECT 1")); }),
            "Unsupported wire type in protocol buffer");
  Service->DefinirReponseBrute("ExecuterRequeteSelect", std::string("\x0a\x05\x41", 3));
  EXPECT_EQ(ErreurDe([&] { Client->ExecuterRequeteSelect(Select("SELECT 1")); }),
            "Impossible de lire les données du serveur !");
  Service->DefinirReponseBrute("OuvrirConnexion", std::string());  // an all-zero TMoteur: Aucun
  TOuvertureConnexionParam o;
  o.OuvertureConnexion.Bdd.NomBDD = "BASE";
  EXPECT_EQ(ErreurDe([&] { Client->OuvrirConnexion(o); }), "La base de données n'est pas connectée !");
}

TEST_P(TClientGRPCTest, OuvertureEnEchecMarqueeDuCode13SansAffichage) {
  Service->DefinirStatut("OuvrirConnexion", 2, "refus");
  TOuvertureConnexionParam o;
  o.OuvertureConnexion.Bdd.NomBDD = "BASE";
  try {
    Client->OuvrirConnexion(o);
    FAIL();
  } catch (const EOuvertureServiceComptabilite& e) {
    EXPECT_EQ(e.Code(), EOuvertureServiceComptabilite::CodeConnexionImpossible);
  }
  EXPECT_EQ(Appels("OuvrirConnexion"), 2u);  // one silent retry
  EXPECT_EQ(Client->GetMessagePostErreur(), "refus");
  // Shown errors, operator closing: the code 12.
  Service->ViderJournal();
  Client->SetAfficherErreurOuverture(true);
  Client->SetTimeout(30000);
  TDialogueTest::Fermer = true;
  try {
    Client->OuvrirConnexion(o);
    FAIL();
  } catch (const EOuvertureServiceComptabilite& e) {
    EXPECT_EQ(e.Code(), EOuvertureServiceComptabilite::CodeFermetureDemandee);
  }
  EXPECT_EQ(TDialogueTest::Affichages, 1);
}

TEST_P(TClientGRPCTest, ErreurAsynchroneLeveeAuProchainEnvoi) {
  Client->SetErreurAsynchrone("écriture perdue");
  EXPECT_EQ(ErreurDe([&] { Client->ExecuterRequeteSelect(Select("SELECT 1")); }),
            "Le serveur à renvoyé une erreur: \r\n\"écriture perdue\"");
  EXPECT_EQ(Client->GetErreurAsynchrone(), "");
  EXPECT_EQ(Appels("ExecuterRequeteSelect"), 0u);
  EXPECT_NO_THROW(Client->ExecuterRequeteSelect(Select("SELECT 1")));
}

TEST_P(TClientGRPCTest, ClientAsynchroneSansReponseMaisSansPerteDErreur) {
  TKELClientServiceComptabiliteGRPC async(Service->Adresse("/compta"), 10000, true);
  async.SetTimeout(10000);
  int32_t id = -1;
  std::string erreur;
  std::thread envoi([&] {
    id = async.ExecuterRequeteInsert(Requete("INSERT INTO CLIENT (NOM) VALUES ('fond')"));
    Service->DefinirStatut("ExecuterRequeteUpdate", 2, "refusée");
    erreur = ErreurDe([&] { async.ExecuterRequeteUpdate(Requete("UPDATE CLIENT SET NOM = 'x'")); });
  });
  envoi.join();
  EXPECT_EQ(id, 0);
  EXPECT_EQ(Appels("ExecuterRequeteInsert"), 1u);
  EXPECT_NE(erreur, "<aucune erreur>");
  EXPECT_EQ(Client->ExecuterRequeteSelect(Select("SELECT NOM FROM CLIENT")).ListeValeurs.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Transports, TClientGRPCTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TLS" : "h2c"; });

TEST(TKELGrpcPool, UnQuatriemeEmprunteurAttendEtLesAdressesNeSeMelangentPas) {
  auto pool = TKELGrpcPool::RecupererInstance("http://127.0.0.1:1/a", "S", 3, 2000, 10000, false);
  EXPECT_EQ(TKELGrpcPool::RecupererInstance("http://127.0.0.1:1/a", "S", 3, 2000, 10000, false), pool);
  EXPECT_NE(TKELGrpcPool::RecupererInstance("http://127.0.0.1:2/b", "S", 3, 2000, 10000, false), pool);
  EXPECT_EQ(TKELGrpcPool::RecupererInstance("http://127.0.0.1:1/a", "S", 3, 2000, 10000, true)->MaxInstances(), 1);
  std::atomic<bool> servi{false};
  std::thread quatrieme;
  {
    TKELGrpcPool::TPret a(pool), b(pool), c(pool);
    pool->SetTimeout(5000, 6000);
    EXPECT_EQ(a->TimeoutConnexion(), 2000);  // lent: untouched
    quatrieme = std::thread([&] {
      TKELGrpcPool::TPret d(pool);
      EXPECT_EQ(d->TimeoutReception(), 10000);  // the first one given back
      servi = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(servi);
  }
  quatrieme.join();
  EXPECT_TRUE(servi);
  TKELGrpcPool::LibererInstanceSingleton();
}

}  // namespace
}  // namespace kel
