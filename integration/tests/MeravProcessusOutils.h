// What the tests of the batch program run as a process share: the run of an executable with its arguments
// (its output kept in a file of the workspace, the environment of the test's workspace inherited: TMPDIR,
// HOME, XDG_CONFIG_HOME and XDG_DATA_HOME point into it), the entries of a run report, the small interchange
// files the tests integrate, and the rows of a query on a store file.
//
// A sanitizer report in the child ends it with the code 86, so that a fault of the program is never read as
// its exit code 1.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/ExpressionReguliere.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_IntVelta.h"
#include "integration/interchange/tests/ImportationTestOutils.h"

extern char** environ;

namespace kel {

inline constexpr int CodeSanitizer = 86;

// Runs Programme with Arguments and waits for it; its exit code (128 + the signal when a signal ended it).
// Standard output and error go to the file Sortie.
inline int LancerProcessus(const std::string& Programme, const std::vector<std::string>& Arguments,
                           const std::string& Sortie) {
  std::vector<std::string> environnement;
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string variable = *v;
    if (variable.rfind("ASAN_OPTIONS=", 0) != 0 && variable.rfind("UBSAN_OPTIONS=", 0) != 0)
      environnement.push_back(variable);
  }
  auto options = [](const char* Nom) {
    const char* valeur = std::getenv(Nom);
    return std::string(Nom) + "=" + (valeur != nullptr ? std::string(valeur) + ":" : "") +
           "exitcode=" + std::to_string(CodeSanitizer);
  };
  environnement.push_back(options("ASAN_OPTIONS"));
  environnement.push_back(options("UBSAN_OPTIONS"));

  std::vector<char*> argv{const_cast<char*>(Programme.c_str())};
  for (const std::string& a : Arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& v : environnement) envp.push_back(v.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, Sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int erreur = posix_spawn(&pid, Programme.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (erreur != 0) return -erreur;
  int etat = 0;
  while (waitpid(pid, &etat, 0) < 0) {
  }
  return WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
}

inline std::string LireFichier(const std::string& Chemin) {
  std::ifstream flux(Chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
}

// The texts of a run report, one per line, without their timestamp (a message on several lines gives several).
// A line without its date, or holding a line break of its own, fails the calling test.
inline std::vector<std::string> EntreesRapport(const std::string& Contenu) {
  static const TExpressionReguliere date(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d  )");
  std::vector<std::string> entrees;
  size_t debut = 0;
  while (debut < Contenu.size()) {
    size_t fin = Contenu.find("\r\n", debut);
    if (fin == std::string::npos) fin = Contenu.size();
    const std::string ligne = Contenu.substr(debut, fin - debut);
    if (date.Cherche(ligne) && ligne.find_first_of("\r\n") == std::string::npos)
      entrees.push_back(ligne.substr(21));
    else
      ADD_FAILURE() << "ligne de rapport sans date : " << ligne;
    debut = fin + 2;
  }
  return entrees;
}

inline bool Contient(const std::vector<std::string>& Entrees, const std::string& Texte) {
  for (const std::string& e : Entrees)
    if (e == Texte) return true;
  return false;
}

inline std::string Joindre(const std::vector<std::string>& Entrees) {
  std::string texte;
  for (const std::string& e : Entrees) texte += e + "\n";
  return texte;
}

// ---- Interchange files -------------------------------------------------------------------------------------

// A small dossier file: the sales journal, a customer with its account, and Ventes sales entries of 120.00
// (100.00 of sales with its analytic section, 20.00 of VAT), each due thirty days later; past the 28th, the days
// start again from the 1st.
inline void EcrireFichierIN(const std::string& Chemin, int Ventes) {
  TEcrivainIN fichier(Chemin, false);
  fichier.EcrireLigne(Enreg(lit7, {{"INJ_NUM", std::string("VT")}, {"INJ_NOM", std::string("Ventes")},
                                              {"INJ_NAT", std::string("2")}}));
  fichier.EcrireLigne(
      Enreg(lit4, {{"INP_CPT", std::string("G706000")}, {"INP_NOM", std::string("Ventes")}}));
  fichier.EcrireLigne(Enreg(litT, {{"INTIE_RS", std::string("Dupont SA")},
                                              {"INTIE_CPT_CODE", std::string("CDUPONT")}}));
  for (int n = 1; n <= Ventes; ++n) {
    const int jour = (n - 1) % 28 + 1;
    fichier.EcrireLigne("1");
    fichier.EcrireLigne(LigneEcritureIN("VT", jour, "CDUPONT", 12000, 0, {{"INT_ECH", EncodeDate(2024, 4, jour)}}));
    fichier.EcrireLigne(LigneEcritureIN("VT", jour, "G706000", 10000, 1, {{"INT_ANA1", std::string("ATL")}}));
    fichier.EcrireLigne(LigneEcritureIN("VT", jour, "G445710", 2000, 1));
    fichier.EcrireLigne("3");
  }
  fichier.Fermer();
}

// ---- Store files ------------------------------------------------------------------------------------------------

// The rows of a query on a store file (opened for writing, so that its log files go when it closes), each
// row's columns joined by "|".
inline std::vector<std::string> LignesFichier(const std::string& Fichier, const std::string& Requete) {
  std::vector<std::string> lignes;
  sqlite3* base = nullptr;
  if (sqlite3_open_v2(Fichier.c_str(), &base, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << Fichier << " : " << sqlite3_errmsg(base);
    sqlite3_close(base);
    return lignes;
  }
  sqlite3_stmt* requete = nullptr;
  if (sqlite3_prepare_v2(base, Requete.c_str(), -1, &requete, nullptr) != SQLITE_OK)
    ADD_FAILURE() << Requete << " : " << sqlite3_errmsg(base);
  while (requete != nullptr && sqlite3_step(requete) == SQLITE_ROW) {
    std::string ligne;
    for (int i = 0; i < sqlite3_column_count(requete); ++i) {
      const unsigned char* texte = sqlite3_column_text(requete, i);
      ligne += (i == 0 ? "" : "|") + std::string(texte != nullptr ? reinterpret_cast<const char*>(texte) : "");
    }
    lignes.push_back(ligne);
  }
  sqlite3_finalize(requete);
  sqlite3_close(base);
  return lignes;
}

}  // namespace kel
