// A database COMPTA on a real file in a temporary folder, on the engine its extension chooses (".MDB": the
// Jet engine, ".DB": the SQLite engine), reached through its TKELDataBase like any database of the program.
// The tables are created by the engine itself from field and index definitions, so that both engines start
// from the same contract.
#pragma once

#include <string>

#include "data/engines/TKELMoteurJet.h"
#include "data/engines/tests/SQLiteBaseTest.h"

namespace kel {

// Reaches the structure text of the SQLite test base.
struct TStructureTest : TBaseSQLiteTest {
  using TBaseSQLiteTest::Structure;
};

class TBaseMoteur {
public:
  // The structure file of the SQLite tests (tables ECRITURE and COMPTE).
  static constexpr const char* Structure = TStructureTest::Structure;

  explicit TBaseMoteur(const std::string& Extension, const std::string& Alias = "COMPTA")
      : Fichier(Repertoire.Chemin() + "/D_COMPTA" + Extension) {
    Repertoire.Ecrire("DB_COMPTA.STRUCT", Structure);
    Base.SetName("Base" + Alias);
    Base.SetDatabaseName(Alias);
    Base.SetRepertoireStructure(Repertoire.Chemin());
    Base.SetNomFichierStruct("DB_COMPTA.STRUCT");
    Base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(Fichier), Fichier, "");
    Moteur = Base.Moteur();
  }

  // Opens the database and has the engine create both tables with their keys.
  void CreerTables() {
    Base.Open();
    TMemTable ecriture;
    ecriture.FieldDefs().Add("ECR_ID", ftAutoInc);
    ecriture.FieldDefs().Add("ECR_DATE", ftDateTime);
    ecriture.FieldDefs().Add("CPT_CODE", ftString, 10);
    ecriture.FieldDefs().Add("ECR_LIB", ftString, 300);
    ecriture.FieldDefs().Add("ECR_MONTANT", ftFloat);
    ecriture.FieldDefs().Add("ECR_LETTRE", ftBoolean);
    ecriture.IndexDefs().Add("PK_ECRITURE", "ECR_ID", ixPrimary);
    TJeuSQLite e("ECRITURE");
    Moteur->CreerTable(true, ecriture, e);
    TMemTable compte;
    compte.FieldDefs().Add("CPT_CODE", ftString, 10);
    compte.FieldDefs().Add("CPT_LIB", ftString, 50);
    compte.FieldDefs().Add("CPT_ACTIF", ftBoolean);
    compte.FieldDefs().Add("CPT_NOTE", ftWideMemo);
    compte.FieldDefs().Add("CODE", ftString, 10);
    compte.IndexDefs().Add("PK_COMPTE", "CPT_CODE", ixPrimary);
    TJeuSQLite c("COMPTE");
    Moteur->CreerTable(true, compte, c);
  }

  // Three accounts, one with trailing blanks in its label, one whose label is one blank.
  void AjouterComptes() {
    Executer("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF, CPT_NOTE, CODE) VALUES ('411', 'Clients  ', 1, "
             "'note  ', 'C1')");
    Executer("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF, CPT_NOTE, CODE) VALUES ('512', ' ', 0, NULL, 'C2')");
    Executer("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF, CPT_NOTE, CODE) VALUES ('601', 'Achats', 1, NULL, "
             "'C3')");
  }

  // A statement run through the engine with a dataset of the table it names (order taken from the text).
  void Executer(const std::string& Requete) {
    TJeuSQLite jeu(Requete.find("ECRITURE") != std::string::npos ? "ECRITURE" : "COMPTE");
    Moteur->ExecuterSQL(jeu, Requete, false, false, false, false);
  }

  std::vector<std::string> Lire(const std::string& Requete) { return LireBrut(Fichier, Requete); }

  TRepertoireTemporaire Repertoire;
  std::string Fichier;
  TKELDataBase Base;
  TKELDAL* Moteur = nullptr;
};

}  // namespace kel
