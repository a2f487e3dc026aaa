// The web platform as the REST clients' tests see it: an in-process HTTPS server answering every path with
// what the case decides, noting each request, and the command line of a company-access session.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "data/remote/web/TWebPostService.h"
#include "data/remote/web/tests/ServeurHttpsTest.h"
#include "foundation/KELParametre.h"

namespace kel::test {

struct TRequetePlateforme {
  std::string Methode, Chemin, Requete, Corps;  // Chemin without the query; Requete: the query text after "?"
  httplib::Headers Entetes;
  std::multimap<std::string, httplib::MultipartFormData> Fichiers;
  std::string Entete(const std::string& Nom) const {
    auto it = Entetes.find(Nom);
    return it == Entetes.end() ? std::string("<absent>") : it->second;
  }
};

class TPlateformeWebTest {
public:
  using TReponse = std::function<void(const TRequetePlateforme&, httplib::Response&)>;

  TPlateformeWebTest() {
    TWebPostService::DefinirFichierCAParDefaut(CertificatsTest().CA);
    auto gerer = [this](const httplib::Request& q, httplib::Response& r) {
      TRequetePlateforme vue;
      vue.Methode = q.method;
      // As sent: the server would decode the path.
      const size_t p = q.target.find('?');
      vue.Chemin = q.target.substr(0, p);
      vue.Requete = p == std::string::npos ? std::string() : q.target.substr(p + 1);
      vue.Corps = q.body;
      vue.Entetes = q.headers;
      vue.Fichiers = q.files;
      TReponse repondre;
      {
        std::lock_guard<std::mutex> v(FVerrou);
        FRequetes.push_back(vue);
        repondre = Repondre;
      }
      r.status = 200;
      if (repondre) repondre(vue, r);
    };
    FServeur.Serveur().Get(".*", gerer).Post(".*", gerer).Put(".*", gerer).Delete(".*", gerer).Patch(".*", gerer);
    FServeur.Demarrer();
  }
  ~TPlateformeWebTest() { TWebPostService::DefinirFichierCAParDefaut(""); }

  // The platform's base address as the callers give it.
  std::string Adresse() const { return "https://localhost:" + std::to_string(FServeur.Port()) + "/pool/iPraxova/"; }
  int Port() const { return FServeur.Port(); }
  std::vector<TRequetePlateforme> Requetes() {
    std::lock_guard<std::mutex> v(FVerrou);
    return FRequetes;
  }
  TRequetePlateforme Derniere() {
    std::lock_guard<std::mutex> v(FVerrou);
    return FRequetes.empty() ? TRequetePlateforme{} : FRequetes.back();
  }
  void Oublier() {
    std::lock_guard<std::mutex> v(FVerrou);
    FRequetes.clear();
  }
  // Every request answered with this status, body and content type.
  void RepondreToujours(int Statut, const std::string& Corps, const std::string& Type = "application/json") {
    Repondre = [=](const TRequetePlateforme&, httplib::Response& r) {
      r.status = Statut;
      r.set_content(Corps, Type);
    };
  }

  TReponse Repondre;

private:
  TServeurHttpTest FServeur;
  std::mutex FVerrou;
  std::vector<TRequetePlateforme> FRequetes;
};

// The command line of a session opened by the portal: its connection segment and session identifier.
inline void LigneDeCommandeSession(const std::string& Uuid, const std::string& Cnx) {
  std::vector<std::string> args{"programme"};
  if (!Uuid.empty()) args.push_back("/UUID=" + Uuid);
  if (!Cnx.empty()) args.push_back("/CNX=" + Cnx);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  KELParametre::Construire(static_cast<int>(argv.size()), argv.data());
}

}  // namespace kel::test
