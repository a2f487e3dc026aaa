// The MariaDB server of a benchmark: started and stopped by the test scripts, read from the environment file
// they write (scripts/mariadb-test-start.sh), a connection to one of its schemas, and a bench's whole run on it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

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

// A bench on a throwaway server: the workspace "kel_<Nom>_<pid>" under $TMPDIR (/tmp when unset or empty) made,
// the server started there (as DemarrerServeurBenchService does when Service), the schema "bench" created, then
// Mesurer given the server and the workspace. A failure is told on standard error; the server is stopped and the
// workspace removed whatever happened. 0, or 1 on any failure.
inline int SurServeurBench(const char* Nom, bool Service,
                           const std::function<void(const TServeurBench& Serveur, const std::string& Repertoire)>& Mesurer) {
  const char* tmp = std::getenv("TMPDIR");
  const std::filesystem::path repertoire = std::filesystem::path(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") /
                                           ("kel_" + std::string(Nom) + "_" + std::to_string(static_cast<int>(::getpid())));
  std::filesystem::create_directories(repertoire);
  const std::string env = (repertoire / "mariadb.env").string();
  if (!(Service ? DemarrerServeurBenchService(env) : DemarrerServeurBench(env))) {
    std::filesystem::remove_all(repertoire);
    return 1;
  }
  int code = 0;
  try {
    const TServeurBench serveur = LireEnvBench(env);
    ConnexionBench(serveur, "")->Executer("CREATE DATABASE bench CHARACTER SET latin1");
    Mesurer(serveur, repertoire.string());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    code = 1;
  }
  if (!ArreterServeurBench(env)) code = 1;
  std::filesystem::remove_all(repertoire);
  return code;
}

}  // namespace kel::bench
