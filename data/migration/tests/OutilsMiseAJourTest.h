// The workspace of the update tests: a firm's folders, a Base folder holding the program's own structure
// files (edited where a test needs an older layout), the update scripts a test writes, and bases created from
// those structure files at the version a test asks (each structure's base made once in the program and copied).
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/migration/TMiseAJourBase.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/PagesCode.h"
#include "structures/U_BaseLivree.h"

namespace kel {

// A connection of its own on a store file, for statements run one after another with nothing of the
// program's in between: the file's definitions are read once for them all. The file is released when it goes.
class TFichierBrut {
public:
  explicit TFichierBrut(const std::string& Fichier) : FFichier(Fichier) {
    sqlite3_open_v2(Fichier.c_str(), &FDb, SQLITE_OPEN_READWRITE, nullptr);
  }
  ~TFichierBrut() { sqlite3_close(FDb); }
  TFichierBrut(const TFichierBrut&) = delete;
  TFichierBrut& operator=(const TFichierBrut&) = delete;

  // Runs statements; the first column of every row read, joined by "|".
  std::string SQL(const std::string& Sql) {
    std::string lu;
    char* erreur = nullptr;
    const int code = sqlite3_exec(
        FDb, Sql.c_str(),
        [](void* v, int n, char** valeurs, char**) {
          auto& texte = *static_cast<std::string*>(v);
          if (!texte.empty()) texte += "|";
          texte += n > 0 && valeurs[0] != nullptr ? valeurs[0] : "NULL";
          return 0;
        },
        &lu, &erreur);
    const std::string message = erreur ? erreur : "";
    sqlite3_free(erreur);
    if (code != SQLITE_OK) throw std::runtime_error(FFichier + " : " + message);
    return lu;
  }

private:
  std::string FFichier;
  sqlite3* FDb = nullptr;
};

// Runs statements straight on a store file, by a connection of its own; the first column of every row read,
// joined by "|".
inline std::string SQLFichier(const std::string& Fichier, const std::string& Sql) { return TFichierBrut(Fichier).SQL(Sql); }

class TEspaceMiseAJour : public TEspaceTest {
protected:
  TEspaceMiseAJour() {
    ChargerConfiguration("demo.kel", "RepProgramme=" + Chemin("prog") + "\r\nRepCommun=" + Chemin("commun") +
                                         "\r\nRepCompta=" + Chemin("dossiers") + "\r\nRepPaie=" + Chemin("dossiers") +
                                         "\r\nRepTemporaire=\r\nAdrSrvDonnees=\r\nProgGED=AUCUN\r\n");
    std::filesystem::create_directories(Chemin("prog/Base"));
    std::filesystem::create_directories(Chemin("dossiers/1 D1"));
    InstallerMiseAJourBase();
    EcrireDonnees("");
  }
  ~TEspaceMiseAJour() override { DefinirDemandeFinApplication(nullptr); }

  static std::string StructureLivree(const std::string& Nom) {
    return std::string(KEL_STRUCTURES_DIR) + "/DB_" + Nom + ".STRUCT";
  }
  // The program's structure file of the base, each line that begins with a key of Remplacements replaced
  // by its value (an older layout), written into the Base folder.
  std::string EcrireStructure(const std::string& Nom,
                              const std::vector<std::pair<std::string, std::string>>& Remplacements = {}) {
    std::ifstream source(StructureLivree(Nom));
    std::string contenu, ligne;
    while (std::getline(source, ligne)) {
      for (const auto& [debut, remplacement] : Remplacements)
        if (ligne.rfind(debut, 0) == 0) ligne = remplacement;
      contenu += ligne + "\n";
    }
    return Ecrire("prog/Base/DB_" + Nom + ".STRUCT", contenu);
  }
  // A base of the dossier "1 D1" made from the Base folder's structure file, at Version.
  std::string CreerBase(const std::string& Nom, int Version) {
    const std::string fichier = Chemin("dossiers/1 D1/" + Nom + ".MDB");
    CreerBaseDepuisStructureCopieEnVersion(Chemin("prog/Base/DB_" + Nom + ".STRUCT"), fichier, Version);
    return fichier;
  }
  // Script and data file, written in the ANSI code page as delivered.
  void EcrireScript(const std::string& Nom, const std::string& Texte) {
    Ecrire("prog/Base/DB_" + Nom + ".ver", pagescode::VersANSI(Texte));
  }
  void EcrireDonnees(const std::string& Texte) { Ecrire("prog/Base/donnees.ver", pagescode::VersANSI(Texte)); }

  // The runner on a base of the dossier "1 D1", as InitBDD fills it.
  void MettreAJour(const std::string& Nom, int VersionStockee) {
    TMiseAJourBase maj;
    maj.SetBase(Nom);
    maj.RepBase = Chemin("dossiers/1 D1");
    maj.Donnees = Chemin("prog/Base/donnees.ver");
    maj.CurrVer = VersionStockee;
    maj.Executer();
  }
  // The step Classe run on the base Nom of the dossier "1 D1" (file Nom + ".MDB", of the kind Base) by the one
  // line "EXE=<Classe>" of its script; the base's version is put back after it, so that it can run again. An
  // exception out of the runner is a test failure.
  void LancerEtapeParScript(const std::string& Nom, const std::string& Base, const std::string& Classe) {
    const std::string fichier = Chemin("dossiers/1 D1/" + Nom + ".MDB");
    const int version = Version(fichier);
    const std::string suivante = std::to_string(version + 1);
    EcrireScript(Base, Base + "=" + suivante + "\n#" + suivante + "\nEXE=" + Classe + "\n");
    TMiseAJourBase maj;
    maj.SetBase(Nom);
    maj.RepBase = Chemin("dossiers/1 D1");
    maj.Donnees = Chemin("prog/Base/donnees.ver");
    maj.CurrVer = version;
    try {
      maj.Executer();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << Rapport();
    }
    SQLFichier(fichier, "DELETE FROM VERSION; INSERT INTO VERSION (VER_NUM) VALUES (" + std::to_string(version) + ")");
  }
  int Version(const std::string& Fichier) { return std::stoi(SQLFichier(Fichier, "SELECT MAX(VER_NUM) FROM VERSION")); }
  // The files an update leaves beside the base (none once it has ended).
  std::vector<std::string> FichiersDeTravail(const std::string& Nom) {
    std::vector<std::string> restes;
    for (const char* ext : {".MAJ", ".UTL", ".SAVMAJ", ".SAVMAJ.tmp", ".savscript"})
      if (std::filesystem::exists(Chemin("dossiers/1 D1/" + Nom + ext))) restes.push_back(Nom + ext);
    return restes;
  }
};

// The dossier "1 D1" of firm "1": its accounting base made from the structure file (version 6), the commons
// holding its row (profile and regime given) and the firm's accounting commons, both open under their aliases.
class TEspaceDossierCompta : public TEspaceMiseAJour {
protected:
  explicit TEspaceDossierCompta(const std::string& Profil = "BIC", const std::string& Regime = "RN") {
    for (const char* nom : {"C_COMMUN", "C_COMPTA", "D_COMPTA"}) EcrireStructure(nom);
    std::filesystem::create_directories(Chemin("commun"));
    Commun = Chemin("commun/C_COMMUN.MDB");
    CreerBaseDepuisStructureCopie(StructureLivree("C_COMMUN"), Commun);
    SQLFichier(Commun, "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, PR_CODE, DOS_REG) VALUES ('1', 'D1', '" + Profil +
                           "', '" + Regime + "')");
    InitBDD(&DataModuleBDDCommun().DatabaseC_COMMUN(), Commun, false);
    CommunCompta = Chemin("commun/C_COMPTA.MDB");
    CreerBaseDepuisStructureCopie(StructureLivree("C_COMPTA"), CommunCompta);
    BaseCommunCompta.SetName("DB_C_COMPTA");
    BaseCommunCompta.SetDatabaseName("DB_C_COMPTA");
    InitBDD(&BaseCommunCompta, CommunCompta, false);
    Compta = CreerBase("D_COMPTA", 6);
  }
  ~TEspaceDossierCompta() override {
    BaseCommunCompta.Close();
    DataModuleBDDCommun().DatabaseC_COMMUN().Close();
  }
  void LancerCompta(const std::string& Classe) { LancerEtapeParScript("D_COMPTA", "D_COMPTA", Classe); }
  // The report when the runner reported a failed step in it.
  std::string Erreurs() {
    const std::string r = Rapport();
    return r.find(" -> EXE=") == std::string::npos ? std::string() : r;
  }
  std::string Commun, CommunCompta, Compta;
  TKELDataBase BaseCommunCompta;
};

}  // namespace kel
