// A firm's installation inside a test workspace, made from the program's own structure files: the delivered
// Base folder under "prog/Base", the four commons databases under "commun" (never delivered: each is made
// as a dossier template is, then given its name) holding firm "1" and its dossier "D1" (exercise 2024 in
// euros), and a configuration file pointing at the workspace's folders, given on the parameter line.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "data/TKELDAL.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/KELParametre.h"
#include "structures/U_BaseLivree.h"

namespace kel {

// Runs statements straight on a store file.
inline void ExecuterSurFichier(const std::string& Fichier, const std::string& Sql) {
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  char* erreur = nullptr;
  const int code = sqlite3_exec(db, Sql.c_str(), nullptr, nullptr, &erreur);
  const std::string message = erreur ? erreur : "";
  sqlite3_free(erreur);
  sqlite3_close(db);
  if (code != SQLITE_OK) throw std::runtime_error(Fichier + " : " + message);
}

// Chemin gives a path inside the workspace (TEspaceTest::Chemin); Ecrire writes a file there.
inline void InstallerCabinetEtDossier(const std::function<std::string(const std::string&)>& Chemin,
                                      const std::function<std::string(const std::string&, const std::string&)>& Ecrire) {
  namespace fs = std::filesystem;
  const fs::path structures = fs::path(__FILE__).parent_path().parent_path().parent_path() / "structures";
  for (const char* nom : {"DB_TEMP", "DB_C_COMMUN", "DB_C_COMPTA", "DB_C_GRPERS", "DB_C_REVISION", "DB_C_GRVR",
                          "DB_D_COMPTA", "DB_D_IMMO", "DB_D_REVISION"})
    GenererBaseLivree((structures / (std::string(nom) + ".STRUCT")).string(), Chemin("prog/Base"));
  fs::create_directories(Chemin("commun"));
  fs::create_directories(Chemin("dossiers"));
  for (const char* nom : {"C_COMMUN", "C_COMPTA", "C_GRPERS", "C_REVISION"}) {
    const std::string gen = Chemin(std::string("gen/") + nom);
    fs::create_directories(gen + "/struct");
    const std::string structure = gen + "/struct/DB_D_" + nom + "GEN.STRUCT";
    fs::copy_file(structures / (std::string("DB_") + nom + ".STRUCT"), structure);
    fs::rename(GenererBaseLivree(structure, gen), Chemin(std::string("commun/") + nom + ".MDB"));
  }
  ExecuterSurFichier(Chemin("commun/C_COMMUN.MDB"),
                     "INSERT INTO CABINET (CAB_CODE, CAB_TYPE, CAB_RS, CAB_PROTEGER_PDF, CAB_QUIB_CLIENT) "
                     "VALUES ('1', 'C', 'Cabinet Un', 'N', 'N');"
                     "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_DEB_EX0, DOS_FIN_EX0, DOS_MON_EX0, DOS_IMP, "
                     "DOS_APPLI, DOS_MIGRE, DOS_BLOQUE) VALUES ('1', 'D1', 'Dossier Un', '2024-01-01 00:00:00', "
                     "'2024-12-31 00:00:00', 'E', 'S', '', 0, 0);"
                     "INSERT INTO FONCTION (FONC_CODE) VALUES ('TRST');");
  const std::string configuration =
      Ecrire("config.kel", "RepProgramme=" + Chemin("prog") + "\r\nRepCommun=" + Chemin("commun") +
                               "\r\nRepCompta=" + Chemin("dossiers") + "\r\nRepTemporaire=" + Chemin("tmp") +
                               "\r\nAdrSrvDonnees=\r\nProgGED=AUCUN\r\n");
  const std::string parametre = "/FICHIERCONFIG=" + configuration;
  const char* argv[] = {"merav", parametre.c_str()};
  KELParametre::Construire(2, argv);
}

// Puts dossier "D1" on the SQLite store: that store copies no template at opening, so the dossier's files are
// laid beforehand from the delivered Base folder.
inline void PreparerDossierSurSQLite(const std::function<std::string(const std::string&)>& Chemin) {
  TServicesCompta services;
  services.TypeMoteurDossier = [] { return TTypeMoteurKEL::SQLite(); };
  DefinirServicesCompta(services);
  std::filesystem::create_directories(Chemin("dossiers/1D1"));
  for (const char* nom : {"D_COMPTA.MDB", "D_IMMO.MDB", "D_REVISION.MDB"})
    std::filesystem::copy_file(Chemin(std::string("prog/Base/") + nom), Chemin(std::string("dossiers/1D1/") + nom));
}

}  // namespace kel
