// The relations tests' common ground: a database on a real file in a temporary folder, on the engine its
// extension chooses (".MDB": the Jet-file engine, ".DB": SQLite), whose tables the test describes once; the
// structure file and the tables themselves are made from that description. Statements the engine runs are
// recorded on the SQLite engine through the library's own trace hook, so that tests can check their order, so that tests can check their order.
#pragma once

#include <sqlite3.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/U_KELDAL.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "data/engines/TLiteConnection.h"
#include "data/engines/tests/OutilsSQLiteTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"

namespace kel {

// A table of a test database: its columns in order ("NAME" and the structure type "VARCHAR" with a size, or
// "INTEGER"), the first one being its primary key.
struct TTableTest {
  std::string Nom;
  std::vector<std::pair<std::string, std::string>> Colonnes;
};

// Adds a column to a table of the list (the table is added when missing; a column already there is kept).
inline void AjouterColonne(std::vector<TTableTest>& Tables, const std::string& Table, const std::string& Colonne,
                           const std::string& Type = "VARCHAR") {
  for (TTableTest& t : Tables) {
    if (t.Nom != Table) continue;
    for (const auto& c : t.Colonnes) {
      if (c.first == Colonne) return;
    }
    t.Colonnes.emplace_back(Colonne, Type);
    return;
  }
  Tables.push_back({Table, {{Colonne, Type}}});
}

class TBaseRelations {
public:
  // Alias, file name ("D_COMPTA.DB"), tables; the tables of Absentes are in the structure file only.
  TBaseRelations(const std::string& Repertoire, const std::string& Alias, const std::string& Fichier,
                 const std::vector<TTableTest>& Tables, const std::vector<std::string>& Absentes = {})
      : FFichier(Repertoire + "/" + Fichier) {
    std::string structure = "#STRUCTURE VERSION: 1\n";
    std::string index = "#INDEX\n";
    std::string liste = "#TABLES\n";
    for (const TTableTest& t : Tables) {
      std::string colonnes;
      for (const auto& [nom, type] : t.Colonnes) {
        const bool texte = type == "VARCHAR";
        structure += t.Nom + ";" + nom + ";" + type + ";" + (texte ? "20" : "0") + ";O;N;\n";
        colonnes += (colonnes.empty() ? "" : ", ") + nom + (texte ? " VARCHAR(20)" : " INTEGER");
      }
      index += t.Nom + ";PK_" + t.Nom + ";P;" + t.Colonnes.front().first + ";A\n";
      liste += t.Nom + "\n";
      bool absente = false;
      for (const std::string& a : Absentes) absente = absente || a == t.Nom;
      if (!absente) {
        EcrireBrut(FFichier, "CREATE TABLE " + t.Nom + " (" + colonnes + ", PRIMARY KEY (" + t.Colonnes.front().first +
                                 "))");
      }
    }
    std::ofstream(Repertoire + "/DB_" + Alias + ".STRUCT", std::ios::binary) << structure << index << liste;
    Base.SetName("Base" + Alias);
    Base.SetDatabaseName(Alias);
    Base.SetRepertoireStructure(Repertoire);
    Base.SetNomFichierStruct("DB_" + Alias + ".STRUCT");
    Base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(FFichier), FFichier, "");
    Base.Open();
    if (auto* sqlite = dynamic_cast<TKELMoteurSQLite*>(Base.Moteur())) {
      sqlite3_trace_v2(sqlite->ObtenirConnexion().Handle(), SQLITE_TRACE_STMT, &TBaseRelations::Tracer, this);
      FTrace = true;
    }
  }

  // Whether the engine's statements are recorded (the SQLite engine's are).
  bool Trace() const { return FTrace; }
  // The statements the engine ran that begin with Debut (letter case ignored), in order.
  std::vector<std::string> Instructions(const std::string& Debut) const {
    std::vector<std::string> r;
    for (const std::string& i : FInstructions) {
      if (UpperCase(i.substr(0, Debut.size())) == UpperCase(Debut)) r.push_back(i);
    }
    return r;
  }
  void OublierInstructions() { FInstructions.clear(); }

  // Has the store note, in order, the table of every row deleted from the given tables (a trigger per table,
  // so that both engines are watched the same way).
  void SurveillerSuppressions(const std::vector<std::string>& Tables) {
    Ecrire("CREATE TABLE IF NOT EXISTS SUPPRESSIONS_TEST (N INTEGER PRIMARY KEY AUTOINCREMENT, T TEXT)");
    for (const std::string& t : Tables) {
      Ecrire("CREATE TRIGGER SUPPR_" + t + " AFTER DELETE ON " + t +
             " BEGIN INSERT INTO SUPPRESSIONS_TEST (T) VALUES ('" + t + "'); END");
    }
  }
  // The watched tables rows were deleted from, in order, each run of rows of one table given once.
  std::vector<std::string> Suppressions() {
    std::vector<std::string> r;
    for (const std::string& t : Lire("SELECT T FROM SUPPRESSIONS_TEST ORDER BY N")) {
      if (r.empty() || r.back() != t) r.push_back(t);
    }
    Ecrire("DELETE FROM SUPPRESSIONS_TEST");
    return r;
  }

  void Ecrire(const std::string& Requete) { EcrireBrut(FFichier, Requete); }
  std::vector<std::string> Lire(const std::string& Requete) { return LireBrut(FFichier, Requete); }
  std::string Compter(const std::string& Table) { return Lire("SELECT COUNT(*) FROM " + Table).at(0); }

  TKELDataBase Base;

private:
  static int Tracer(unsigned, void* Contexte, void* Instruction, void*) {
    auto* moi = static_cast<TBaseRelations*>(Contexte);
    if (const char* texte = sqlite3_sql(static_cast<sqlite3_stmt*>(Instruction))) moi->FInstructions.push_back(Trim(texte));
    return 0;
  }

  std::string FFichier;
  std::vector<std::string> FInstructions;
  bool FTrace = false;
};

}  // namespace kel
