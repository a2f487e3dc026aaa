// A database COMPTA on a real SQLite file in a temporary folder, reached through its TKELDataBase like
// any database of the program: structure file written by the test, engine chosen from the ".DB" location.
#pragma once

#include <string>

#include "data/U_KELDAL.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "data/engines/tests/OutilsSQLiteTest.h"

namespace kel {

// A table or query dataset as the engine sees it: its table name, its class name ("TKELTable" or
// "TKELQuery"), and a loading that marks it as being filled by the layer. It is on the database COMPTA unless
// told another.
class TJeuSQLite : public TKELDataSet {
public:
  explicit TJeuSQLite(std::string Table, std::string Classe = "TKELTable", const std::string& Alias = "COMPTA")
      : FTable(std::move(Table)), FClasse(std::move(Classe)) {
    SetDatabaseName(Alias);
  }
  std::string NomTable(bool) override { return FTable; }
  std::string ClassName() const override { return FClasse; }

  // Opens the dataset with the structure's fields and reads the whole table from the engine.
  void Charger() {
    if (FieldCount() == 0) DataBase()->CreerChampsPersistantsTable(*this);
    Open();
    EnAlimentation = true;
    try {
      DataBase()->Moteur()->OuvrirTable(*this);
    } catch (...) {
      EnAlimentation = false;
      throw;
    }
    EnAlimentation = false;
  }
  // The values of a column over the rows, joined by "|".
  std::string Colonne(const std::string& Champ) {
    std::string r;
    for (First(); !Eof(); Next()) r += (r.empty() ? "" : "|") + FieldByName(Champ).AsString();
    return r;
  }

private:
  std::string FTable;
  std::string FClasse;
};

class TBaseSQLiteTest : public ::testing::Test {
protected:
  static constexpr const char* Structure =
      "#STRUCTURE VERSION: 1\n"
      "ECRITURE;ECR_ID;AUTOINC;0;N;O;\n"
      "ECRITURE;ECR_DATE;DATE;0;O;N;\n"
      "ECRITURE;CPT_CODE;VARCHAR;10;N;O;\n"
      "ECRITURE;ECR_LIB;VARCHAR;300;O;N;\n"
      "ECRITURE;ECR_MONTANT;DOUBLE;0;O;N;\n"
      "ECRITURE;ECR_LETTRE;BOOLEAN;0;O;O;\n"
      "COMPTE;CPT_CODE;VARCHAR;10;N;O;\n"
      "COMPTE;CPT_LIB;VARCHAR;50;O;N;\n"
      "COMPTE;CPT_ACTIF;BOOLEAN;0;O;O;\n"
      "COMPTE;CPT_NOTE;MEMO;0;O;N;\n"
      "COMPTE;CODE;VARCHAR;10;O;N;\n"
      "#INDEX\n"
      "ECRITURE;PK_ECRITURE;P;ECR_ID;A\n"
      "COMPTE;PK_COMPTE;P;CPT_CODE;A\n"
      "#TABLES\n"
      "ECRITURE\n"
      "COMPTE\n";

  explicit TBaseSQLiteTest(const std::string& MotDePasse = "") {
    Repertoire.Ecrire("DB_COMPTA.STRUCT", Structure);
    Base.SetName("BaseCompta");
    Base.SetDatabaseName("COMPTA");
    Base.SetRepertoireStructure(Repertoire.Chemin());
    Base.SetNomFichierStruct("DB_COMPTA.STRUCT");
    Base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(Fichier), Fichier, MotDePasse);
    Moteur = dynamic_cast<TKELMoteurSQLite*>(Base.Moteur());
  }

  // Opens the database and creates the two tables the structure file declares.
  void CreerTables() {
    Base.Open();
    Moteur->ObtenirConnexion().ExecuterTexte(
        "CREATE TABLE ECRITURE (ECR_ID INTEGER, ECR_DATE DATETIME, CPT_CODE VARCHAR(10), ECR_LIB VARCHAR(300), "
        "ECR_MONTANT FLOAT, ECR_LETTRE BIT, CONSTRAINT \"PK_ECRITURE\" PRIMARY KEY (ECR_ID));"
        "CREATE TABLE COMPTE (CPT_CODE VARCHAR(10), CPT_LIB VARCHAR(50), CPT_ACTIF BIT, CPT_NOTE TEXT, "
        "CODE VARCHAR(10), CONSTRAINT \"PK_COMPTE\" PRIMARY KEY (CPT_CODE))");
  }

  std::vector<std::string> Lire(const std::string& Requete) { return LireBrut(Fichier, Requete); }

  TRepertoireTemporaire Repertoire;
  std::string Fichier = Repertoire.Chemin() + "/COMPTA.DB";
  TKELDataBase Base;
  TKELMoteurSQLite* Moteur = nullptr;
};

}  // namespace kel
