// The in-process caller of the tests' service against the service's gRPC client off the main thread (as the
// tests' JSON peer calls it): for each kind of failure the same exception class and message, and the same
// calls in the service's log, so that the peer's answers do not depend on which of the two it is given.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "data/remote/TKELClientServiceComptabiliteGRPC.h"
#include "data/remote/TKELGrpcPool.h"
#include "data/remote/tests/ClientDirectServiceTest.h"
#include "data/remote/tests/EchelleDelaisTest.h"
#include "data/remote/tests/TServiceComptabiliteTest.h"

namespace kel {
namespace {

struct TIssue {
  std::string Classe, Message;
  size_t Appels = 0;  // calls the service logged
};

// The operation run on another thread, as the JSON peer's threads run it.
TIssue Issue(TServiceComptabiliteTest& Service, const std::function<void()>& Operation) {
  const size_t avant = Service.Journal().size();
  TIssue r{"aucune", "", 0};
  std::thread([&] {
    try {
      Operation();
    } catch (const std::exception& e) {
      r.Classe = NomClasseException(e);
      r.Message = MessageException(e);
    }
  }).join();
  r.Appels = Service.Journal().size() - avant;
  return r;
}

TRequeteBDDParam Requete(const std::string& Sql) {
  TRequeteBDDParam p;
  p.Requete.Bdd.NomBDD = "BASE";
  p.Requete.Requete = Sql;
  return p;
}

TRequeteSelectBDDParam Select(const std::string& Sql) {
  TRequeteSelectBDDParam p;
  p.RequeteSelectBDD.Requete = Requete(Sql).Requete;
  return p;
}

TEST(ClientDirectService, EchoueCommeLeClientGRPCHorsDuFilPrincipal) {
  TServiceComptabiliteTest service(TServiceComptabiliteTest::TOptions{});
  service.ExecuterLocalement("BASE", "CREATE TABLE CLIENT (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOM TEXT)");
  {
    TKELClientServiceComptabiliteGRPC grpc(service.Adresse("/pont"), 10000, false);
    TClientDirectServiceTest direct(service);
    struct TCas {
      const char* Nom;
      std::function<void()> Reglage;  // set again before each client's call
      std::function<void(IServiceComptabilite&)> Operation;
    };
    const TCas cas[] = {
        {"réussite", [] {}, [](IServiceComptabilite& c) { c.ExecuterRequeteInsert(Requete("INSERT INTO CLIENT (NOM) VALUES ('a')")); }},
        {"erreur SQL", [] {}, [](IServiceComptabilite& c) { c.ExecuterRequeteSelect(Select("SELECT X FROM ABSENTE")); }},
        {"statut 14", [&] { service.DefinirStatut("ExecuterRequeteUpdate", 14, "base indisponible", 1); },
         [](IServiceComptabilite& c) { c.ExecuterRequeteUpdate(Requete("UPDATE CLIENT SET NOM = 'b'")); }},
        {"erreur de cache", [&] { service.DefinirStatut("Executer", 2, "ERREUR CACHE : structure modifiée", 1); },
         [](IServiceComptabilite& c) { c.Executer(Requete("DELETE FROM CLIENT WHERE ID = 0")); }},
        {"statut 4", [&] { service.DefinirStatut("ExecuterRequeteDelete", 4, "trop long", 1); },
         [](IServiceComptabilite& c) { c.ExecuterRequeteDelete(Requete("DELETE FROM CLIENT WHERE ID = 0")); }},
        {"réponse illisible", [&] { service.DefinirReponseBrute("Existe", "\xff\xff\xff"); },
         [](IServiceComptabilite& c) {
           TBaseParam b;
           b.Base.NomBDD = "BASE";
           c.Exist(b);
         }},
        {"ouverture refusée une fois", [&] { service.DefinirStatut("OuvrirConnexion", 14, "occupé", 1); },
         [](IServiceComptabilite& c) { c.OuvrirConnexion(TOuvertureConnexionParam{}); }},
        {"ouverture refusée deux fois", [&] { service.DefinirStatut("OuvrirConnexion", 14, "occupé", 2); },
         [](IServiceComptabilite& c) { c.OuvrirConnexion(TOuvertureConnexionParam{}); }},
        {"ouverture sans moteur", [&] { service.DefinirReponseBrute("OuvrirConnexion", ""); },
         [](IServiceComptabilite& c) { c.OuvrirConnexion(TOuvertureConnexionParam{}); }},
        {"fichier en erreur", [&] { service.DefinirStatut("SynchroRecuperationFichier", 13, "Requête en erreur : absent", 1); },
         [](IServiceComptabilite& c) { c.SynchroRecuperationFichier(TContenueFichierParam{}); }},
        {"fin du traitement notée", [] { NoterFinProcessusService("fin notée"); },
         [](IServiceComptabilite& c) { c.ExecuterRequeteSelect(Select("SELECT 1")); }},
    };
    for (const TCas& c : cas) {
      c.Reglage();
      const TIssue parGRPC = Issue(service, [&] { c.Operation(grpc); });
      // A call that got no answer noted the service gone: each client is asked on its own.
      ReinitialiserFinProcessusService();
      c.Reglage();
      const TIssue enDirect = Issue(service, [&] { c.Operation(direct); });
      service.RetirerReglages();
      ReinitialiserFinProcessusService();
      EXPECT_EQ(enDirect.Classe, parGRPC.Classe) << c.Nom;
      EXPECT_EQ(enDirect.Message, parGRPC.Message) << c.Nom;
      EXPECT_EQ(enDirect.Appels, parGRPC.Appels) << c.Nom;
    }
    // The calls are logged under the same path.
    const std::vector<TAppelRecu> journal = service.Journal();
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0].Chemin, journal[1].Chemin);

    // The service stopped (the gRPC client's waits for a connection shortened).
    TEchelleDelaisTest echelle(0.01);
    service.Arreter();
    const TIssue parGRPC = Issue(service, [&] { grpc.ExecuterRequeteSelect(Select("SELECT 1")); });
    ReinitialiserFinProcessusService();
    const TIssue enDirect = Issue(service, [&] { direct.ExecuterRequeteSelect(Select("SELECT 1")); });
    ReinitialiserFinProcessusService();
    EXPECT_EQ(enDirect.Classe, parGRPC.Classe);
    EXPECT_EQ(enDirect.Message, parGRPC.Message);
    EXPECT_NE(enDirect.Message.find("Impossible d'établir la communication avec le serveur !"), std::string::npos);
  }
  TKELGrpcPool::LibererInstanceSingleton();
}

}  // namespace
}  // namespace kel
