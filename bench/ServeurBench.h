// The MariaDB server of a benchmark: started and stopped by the test scripts, read from the environment file
// they write (scripts/mariadb-test-start.sh), and a connection to one of its schemas.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "data/engines/TKELMoteurMySQL.h"

namespace kel::bench {

struct TServeurBench {
  std::string Hote, Utilisateur, MotDePasse;
  int Port = 0;
  std::string Emplacement() const { return Hote + ":" + std::to_string(Port); }
};

inline TServeurBench LireEnvBench(const std::string& Fichier) {
  std::map<std::string, std::string> v;
  std::ifstream f(Fichier);
  for (std::string ligne; std::getline(f, ligne);) {
    const size_t egal = ligne.find('=');
    if (egal != std::string::npos) v[ligne.substr(0, egal)] = ligne.substr(egal + 1);
  }
  TServeurBench s{v["KEL_MARIADB_HOST"], v["KEL_MARIADB_USER"], v["KEL_MARIADB_PASSWORD"], 0};
  if (!v["KEL_MARIADB_PORT"].empty()) s.Port = std::atoi(v["KEL_MARIADB_PORT"].c_str());
  return s;
}

// Starts the throwaway local server of the test scripts (scripts/mariadb-test-start.sh under KEL_SCRIPTS_DIR),
// its values written to the env file Fichier; false, told on standard error, when it did not start.
inline bool DemarrerServeurBench(const std::string& Fichier) {
  const std::string script = std::string(KEL_SCRIPTS_DIR) + "/mariadb-test-start.sh";
  if (std::system(("'" + script + "' '" + Fichier + "' >/dev/null").c_str()) == 0) return true;
  std::fprintf(stderr, "démarrage du serveur MariaDB impossible\n");
  return false;
}

// The same for a bench that reaches the server through the tests' accounting service, in this process and
// the processes it starts: no proxy between them and the service on this machine, the native name resolver,
// and the installations told the env file (KEL_MARIADB_ENV).
inline bool DemarrerServeurBenchService(const std::string& Fichier) {
  ::setenv("no_proxy", "127.0.0.1,localhost", 1);
  ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  ::setenv("GRPC_DNS_RESOLVER", "native", 1);
  ::setenv("KEL_MARIADB_ENV", Fichier.c_str(), 1);
  return DemarrerServeurBench(Fichier);
}

// Stops that server and removes its folder (mariadb-test-stop.sh); false when the script failed.
inline bool ArreterServeurBench(const std::string& Fichier) {
  const std::string script = std::string(KEL_SCRIPTS_DIR) + "/mariadb-test-stop.sh";
  return std::system(("'" + script + "' '" + Fichier + "'").c_str()) == 0;
}

inline std::unique_ptr<TMySQLDatabase> ConnexionBench(const TServeurBench& S, const std::string& Schema) {
  auto c = std::make_unique<TMySQLDatabase>();
  c->SetHost(S.Hote);
  c->SetPort(S.Port);
  c->SetUserName(S.Utilisateur);
  c->SetUserPassword(S.MotDePasse);
  c->SetDatabaseName(Schema);
  return c;
}

}  // namespace kel::bench
