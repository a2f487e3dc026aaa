// Shared pieces of the SQLite engine tests: a temporary folder, raw reads of a database file through
// libsqlite3 (what another program would see), and the sqlite3 command-line tool.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/tests/OutilsTest.h"

namespace kel {

// The rows of a query on a database file, each row's values as text joined by "|" (NULL as "<NULL>"),
// read on a connection of its own.
std::vector<std::string> LireBrut(const std::string& Fichier, const std::string& Requete);

// Runs a statement on a database file through a connection of its own.
void EcrireBrut(const std::string& Fichier, const std::string& Requete);

// The output of the sqlite3 tool on a file, or "<absent>" when the tool is not installed.
std::string OutilSqlite3(const std::string& Fichier, const std::string& Commande);

inline bool Existe(const std::string& Chemin) { return std::filesystem::exists(Chemin); }

}  // namespace kel
