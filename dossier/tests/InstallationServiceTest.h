// A firm's installation served by the accounting service: the commons and dossier schemas of the test run's
// MariaDB server (TInstallationMariaDB), behind the tests' own service forwarding to them, reached over gRPC
// (h2c) or over JSON (the HTTPS peer with the tests' certificate authority, which hands each request to the
// service in-process, answering as over a gRPC client of the service). The configuration names the
// service's address, with its "UUID=" and "cnx=" parameters, as both the data and the dossier server, and
// "Service" picks the transport; the parameter line carries "/UUID=" and "/CNX=". The service knows where
// the firm's databases live: the commons' names go to "prod_commun", the dossier's to the dossier's schema.
// Made only in the programs that link the remote engine and the tests' service (MagasinsServiceTest.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/remote/TKELGrpcPool.h"
#include "data/remote/json/tests/ServeurJSONTest.h"
#include "data/remote/tests/ClientDirectServiceTest.h"
#include "data/remote/tests/TServiceComptabiliteTest.h"
#include "data/remote/web/TWebPostService.h"
#include "dossier/tests/InstallationMariaDBTest.h"
#include "foundation/KELParametre.h"

namespace kel {

class TInstallationService {
public:
  static constexpr const char* Uuid = "0123456789abcdef-magasin";

  TInstallationService(bool GRPC, const TInstallationMariaDB& Serveur,
                       const std::function<std::string(const std::string&)>& Chemin,
                       const std::function<std::string(const std::string&, const std::string&)>& Ecrire) {
    const TServeurTest& s = TInstallationMariaDB::Serveur();
    TServiceComptabiliteTest::TOptions options;
    TServiceComptabiliteTest::TOptions::TServeurMySQL mysql{s.Hote, s.Utilisateur, s.MotDePasse, "", s.Port, {}};
    for (const char* nom : {"C_COMMUN", "C_COMPTA", "C_GRPERS", "C_REVISION"})
      mysql.Schemas[nom] = TInstallationMariaDB::SchemaCommun();
    for (const char* nom : {"COMPTA", "IMMO", "REVISION"})
      mysql.Schemas[std::string("d_1_D1_") + nom] = Serveur.SchemaDossier();
    options.MySQL = mysql;
    FService = std::make_unique<TServiceComptabiliteTest>(options);
    std::string adresse;
    if (GRPC) {
      adresse = FService->Adresse("/compta?UUID=" + std::string(Uuid) + "&cnx=c1");
    } else {
      TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
      FPont = std::make_unique<TClientDirectServiceTest>(*FService);
      FJson = std::make_unique<test::TServeurJSONTest>(*FPont);
      adresse = FJson->Adresse(Uuid, "compta", "c1");
    }
    Configurer(GRPC, adresse, Chemin, Ecrire);
  }

  // The configuration naming a service at Adresse, and the parameter line of a run on it.
  static void Configurer(bool GRPC, const std::string& Adresse,
                         const std::function<std::string(const std::string&)>& Chemin,
                         const std::function<std::string(const std::string&, const std::string&)>& Ecrire) {
    const std::string configuration =
        Ecrire("config.kel", "RepProgramme=" + Chemin("prog") + "\r\nRepCommun=" + Chemin("commun") +
                                 "\r\nRepCompta=" + Chemin("dossiers") + "\r\nRepTemporaire=" + Chemin("tmp") +
                                 "\r\nAdrSrvDonnees=" + Adresse + "\r\nAdrSrvDossiers=" + Adresse +
                                 "\r\nService=" + (GRPC ? "1" : "0") + "\r\nProgGED=AUCUN\r\n");
    const std::vector<std::string> parametres = {"merav", "/FICHIERCONFIG=" + configuration,
                                                 "/UUID=" + std::string(Uuid), "/CNX=c1"};
    std::vector<const char*> argv;
    for (const std::string& p : parametres) argv.push_back(p.c_str());
    KELParametre::Construire(static_cast<int>(argv.size()), argv.data());
  }

  ~TInstallationService() {
    FJson.reset();
    FPont.reset();
    TKELGrpcPool::LibererInstanceSingleton();
    FService.reset();
    TWebPostService::DefinirFichierCAParDefaut("");
  }

  TInstallationService(const TInstallationService&) = delete;
  TInstallationService& operator=(const TInstallationService&) = delete;

  TServiceComptabiliteTest& Service() { return *FService; }
  // The HTTPS peer in front of the service; null over gRPC.
  test::TServeurJSONTest* Json() { return FJson.get(); }

private:
  std::unique_ptr<TServiceComptabiliteTest> FService;
  std::unique_ptr<TClientDirectServiceTest> FPont;
  std::unique_ptr<test::TServeurJSONTest> FJson;
};

// In the programs whose stores are the service's (MagasinsServiceTest.cpp): the service of the installation a
// fixture parameterised by TMagasin holds, null when none is.
TServiceComptabiliteTest* ServiceDuMagasin();

}  // namespace kel
