// The tests' accounting service in a process of its own, so that a test can kill it (SIGKILL) while a run
// talks to it, as a service that dies does: its sockets reset, nothing of it answers any more. It forwards to
// the test run's MariaDB server as the installation of dossier/tests/InstallationServiceTest.h does (the
// commons' names to the commons' schema, the dossier's to the dossier's), over gRPC (h2c) or over JSON
// (HTTPS, its certificates made by this process).
//
// Arguments: "grpc" or "json", the server's host, port, user and password, the commons' schema and the
// dossier's. Standard output: the address a client is given, then, over JSON, the certificate authority's
// file and the folder that holds it (the killed process leaves it behind). It then serves until its standard
// input ends. A line "retenir <method> <file>" on its standard input holds every later call of that method
// (for ten minutes) and creates the file when the first of them arrives, so that a test knows a call is in
// flight before it kills the process.
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "data/remote/json/tests/ServeurJSONTest.h"
#include "data/remote/tests/ClientDirectServiceTest.h"
#include "data/remote/tests/TServiceComptabiliteTest.h"
#include "data/remote/web/tests/ServeurHttpsTest.h"

int main(int argc, char** argv) {
  using namespace kel;
  if (argc != 8) {
    std::cerr << "usage : kel_test_pair_service grpc|json hote port utilisateur mot-de-passe schema-communs "
                 "schema-dossier\n";
    return 2;
  }
  const bool grpc = std::string(argv[1]) == "grpc";
  const std::string uuid = "0123456789abcdef-magasin";
  TServiceComptabiliteTest::TOptions options;
  TServiceComptabiliteTest::TOptions::TServeurMySQL mysql{argv[2], argv[4], argv[5], "", std::stoi(argv[3]), {}};
  for (const char* nom : {"C_COMMUN", "C_COMPTA", "C_GRPERS", "C_REVISION"}) mysql.Schemas[nom] = argv[6];
  for (const char* nom : {"COMPTA", "IMMO", "REVISION"}) mysql.Schemas[std::string("d_1_D1_") + nom] = argv[7];
  options.MySQL = mysql;
  TServiceComptabiliteTest service(options);
  std::unique_ptr<TClientDirectServiceTest> pont;
  std::unique_ptr<test::TServeurJSONTest> json;
  if (grpc) {
    std::cout << service.Adresse("/compta?UUID=" + uuid + "&cnx=c1") << std::endl;
  } else {
    pont = std::make_unique<TClientDirectServiceTest>(service);
    json = std::make_unique<test::TServeurJSONTest>(*pont);
    std::cout << json->Adresse(uuid, "compta", "c1") << "\n"
              << test::CertificatsTest().CA << "\n"
              << test::CertificatsTest().Dossier << std::endl;
  }
  std::string ligne;
  while (std::getline(std::cin, ligne)) {
    std::istringstream mots(ligne);
    std::string ordre, methode, fichier;
    if (!(mots >> ordre >> methode >> fichier) || ordre != "retenir") continue;
    auto fait = std::make_shared<std::atomic<bool>>(false);
    service.SurArrivee([methode, fichier, fait](const std::string& Methode) {
      if (Methode != methode || fait->exchange(true)) return;
      std::ofstream(fichier) << Methode << "\n";
    });
    service.DefinirDelai(methode, 600000);
  }
  return 0;
}
