// The client component as the dossier window asks it: the connection service reachable or not, connecting
// or not, with the dossiers the collaborator may open (per product or all of them), and the production
// service reporting a nomad client base or not. Each question is noted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel::test {

struct TConnexionDossiersDouble : KELQuibClientCOM::KELConnexion {
  bool isMySQLAccessible(const std::string&) override { return Accessible; }
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return Connecte; }
  int32_t getNbDossiersAutorises() override {
    Appels.push_back("tous");
    return static_cast<int32_t>(Codes.size());
  }
  std::shared_ptr<KELQuibClientCOM::Dossier> getDossierAutorise(int32_t i) override { return Dossier(i); }
  int32_t getNbDossierAutorisesProduction(int32_t Produit, const std::string& Societe) override {
    Appels.push_back(std::to_string(Produit) + " " + Societe);
    if (Panne) throw std::runtime_error("coupure");
    return static_cast<int32_t>(Codes.size());
  }
  std::shared_ptr<KELQuibClientCOM::Dossier> DossierAutoriseProduction(int32_t i) override { return Dossier(i); }
  std::shared_ptr<KELQuibClientCOM::Dossier> Dossier(int32_t i) {
    auto d = std::make_shared<KELQuibClientCOM::Dossier>();
    d->Code = Codes.at(static_cast<size_t>(i));
    return d;
  }
  bool Accessible = true, Connecte = true, Panne = false;
  std::vector<std::string> Codes;
  std::vector<std::string> Appels;
};

struct TProductionNomadeDouble : KELQuibClientCOM::KELProduction {
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool isConnexionNomade() override { return Nomade; }
  bool Nomade = true;
};

// Installs both doubles for the lifetime of the object.
struct TPlateformeDossiersTest {
  TPlateformeDossiersTest() {
    Quib.Servir(&TFabriqueQuibTest::Connexion, std::shared_ptr<KELQuibClientCOM::KELConnexion>(Connexion));
    Quib.Servir(&TFabriqueQuibTest::Production, std::shared_ptr<KELQuibClientCOM::KELProduction>(Production));
  }
  TComposantQuibTest Quib;
  std::shared_ptr<TConnexionDossiersDouble> Connexion = std::make_shared<TConnexionDossiersDouble>();
  std::shared_ptr<TProductionNomadeDouble> Production = std::make_shared<TProductionNomadeDouble>();
};

}  // namespace kel::test
