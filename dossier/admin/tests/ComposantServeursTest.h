// The client component's connection service as the "Tester" of an SQL server sees it: the login, the
// collaborator, the server window (what it reports, which server it chose), the account and base creations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel::test {

struct TConnexionServeursDouble : KELQuibClientCOM::KELConnexion {
  bool Connect(const std::string& U, const std::string&, const std::string& S, const std::string& B) override {
    Appels.push_back("Login " + U + " " + S + " " + B);
    return true;
  }
  std::string getServer() override { return Serveur; }
  std::string getDatabase() override { return "quib_client"; }
  std::shared_ptr<KELQuibClientCOM::Collaborateur> getCollab() override {
    return std::make_shared<KELQuibClientCOM::Collaborateur>(KELQuibClientCOM::Collaborateur{"alain", "", "", "#00"});
  }
  std::shared_ptr<KELQuibClientCOM::ConnexionSysteme> getCompteKELSys(const std::string&) override {
    return std::make_shared<KELQuibClientCOM::ConnexionSysteme>(KELQuibClientCOM::ConnexionSysteme{Login, MotDePasse});
  }
  bool ConnectMaintenanceavecIHM(const std::string& S, const std::string& T) override {
    Appels.push_back("Serveur " + S + " " + T);
    return true;
  }
  bool isMariaDb() override { return MariaDBs-- <= 0; }
  bool creerUtilisateur(const std::string& U, const std::string&) override {
    Appels.push_back("Compte " + U);
    return true;
  }
  bool creeBDD(const std::string& Base, const std::string&, const std::string&) override {
    Appels.push_back("Creer " + Base);
    return true;
  }
  std::string Serveur = "srv-sql";
  std::string Login = "kelsys", MotDePasse = "mdp";
  int MariaDBs = 0;  // servers that are not MariaDB before the one that is
  std::vector<std::string> Appels;
};

}  // namespace kel::test
