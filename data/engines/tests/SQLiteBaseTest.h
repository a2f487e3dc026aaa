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
  explicit TJeuSQLite(std::string Table, std::string Classe = "TKELTable", const std::string& Alias = "COMPTA");
  std::string NomTable(bool) override;
  std::string ClassName() const override;

  // Opens the dataset with the structure's fields and reads the whole table from the engine.
  void Charger();
  // The values of a column over the rows, joined by "|".
  std::string Colonne(const std::string& Champ);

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

  explicit TBaseSQLiteTest(const std::string& MotDePasse = "");

  // Opens the database and creates the two tables the structure file declares.
  void CreerTables();

  std::vector<std::string> Lire(const std::string& Requete) { return LireBrut(Fichier, Requete); }

  TRepertoireTemporaire Repertoire;
  std::string Fichier = Repertoire.Chemin() + "/COMPTA.DB";
  TKELDataBase Base;
  TKELMoteurSQLite* Moteur = nullptr;
};

}  // namespace kel
