// The JSON side of the tests' accounting-service peer: an HTTPS server on 127.0.0.1 (route
// ".../ServiceKelProd.svc/<action>") that deciphers "Db", "Rq", "Tb" and the other enciphered texts with the
// pass phrase and the query's UUID, hands the request records to a service (IServiceComptabilite) and writes
// its answer in the service's JSON forms. A service failure answers 500 with its message.
//
// Knobs: answers to give before the service is asked (a status and a body, e.g. 400, 500, "ERREUR CACHE"),
// and the raw bodies received per action.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/remote/IServiceComptabilite.h"
#include "data/remote/web/tests/ServeurHttpsTest.h"

namespace kel::test {

class TServeurJSONTest {
public:
  // The pass phrase the peer shares with its clients. Its creation gives it to the per-user settings, where the
  // client reads it (ReglerPhrase).
  static constexpr const char* Phrase = "Phrase_essai_#16";
  // The peer's phrase in the settings of the process; a process without a settings folder of its own
  // (XDG_CONFIG_HOME not set) first gets one in the temporary folder, so the user's own are never written.
  static void ReglerPhrase();

  explicit TServeurJSONTest(IServiceComptabilite& Service);
  ~TServeurJSONTest();

  // The service address for a client: "https://localhost:<port>/<Chemin>?UUID=<Uuid>&cnx=<Cnx>".
  std::string Adresse(const std::string& Uuid, const std::string& Chemin = "compta", const std::string& Cnx = "c1") const;
  int Port() const { return FServeur.Port(); }
  // Stops the HTTPS server: a client then finds nobody at its address (the peer stopped mid-run).
  void Arreter() { FServeur.Arreter(); }

  // The next requests get these answers, in order, before the service is asked again; with an action, only
  // a request of that action takes the answer (the others pass it by).
  void AjouterPanne(int Statut, const std::string& Corps, const std::string& Action = std::string());
  // The bodies received for an action, in order, and the number of requests of every action.
  std::vector<std::string> Corps(const std::string& Action);
  int Requetes(const std::string& Action);
  // The paths received (action paths and their query strings).
  std::vector<std::string> Chemins();

  // The reverse of the client's encryption, for the tests' own checks (with the peer's phrase unless a test
  // gave the client another).
  static std::string Dechiffrer(const std::string& Base64, const std::string& Uuid,
                                const std::string& PhraseClient = Phrase);
  // A request body as the peer reads it (the JSON value nlohmann's parser would give); raises for what is not JSON.
  static nlohmann::json LireCorps(std::string_view Texte);

private:
  void Traiter(const httplib::Request& Requete, httplib::Response& Reponse);
  IServiceComptabilite& FService;
  TServeurHttpTest FServeur;
  std::mutex FVerrou;
  struct TPanne {
    int Statut = 0;
    std::string Corps, Action;
  };
  std::deque<TPanne> FPannes;
  std::map<std::string, std::vector<std::string>> FCorps;
  std::vector<std::string> FChemins;
};

}  // namespace kel::test
