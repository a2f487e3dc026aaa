// The MariaDB server of a benchmark: read from the environment file the test scripts write
// (scripts/mariadb-test-start.sh), and a connection to one of its schemas.
#pragma once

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
