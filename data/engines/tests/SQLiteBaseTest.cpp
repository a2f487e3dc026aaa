/*
 * Supplies the dataset class shared by the engine tests and the fixture that puts database COMPTA
 * on a temporary SQLite file. The constructor only writes the structure file and chooses the
 * engine; CreerTables opens the database, then creates the tables on the engine's own connection.
 */
#include "data/engines/tests/SQLiteBaseTest.h"

namespace kel {

TJeuSQLite::TJeuSQLite(std::string Table, std::string Classe, const std::string& Alias)
    : FTable(std::move(Table)), FClasse(std::move(Classe)) {
  SetDatabaseName(Alias);
}

std::string TJeuSQLite::NomTable(bool) { return FTable; }

std::string TJeuSQLite::ClassName() const { return FClasse; }

void TJeuSQLite::Charger() {
  // Fields a caller has already created are kept, so a test can load a subset of the columns.
  if (FieldCount() == 0) DataBase()->CreerChampsPersistantsTable(*this);
  Open();
  // Raised only around the engine's filling, and lowered on the exception path too, so a failed
  // load does not leave the dataset marked as loading.
  EnAlimentation = true;
  try {
    DataBase()->Moteur()->OuvrirTable(*this);
  } catch (...) {
    EnAlimentation = false;
    throw;
  }
  EnAlimentation = false;
}

std::string TJeuSQLite::Colonne(const std::string& Champ) {
  std::string r;
  // Moves the dataset's cursor and leaves it at the end; codes 411 and 512 give "411|512".
  for (First(); !Eof(); Next()) r += (r.empty() ? "" : "|") + FieldByName(Champ).AsString();
  return r;
}

TBaseSQLiteTest::TBaseSQLiteTest(const std::string& MotDePasse) {
  Repertoire.Ecrire("DB_COMPTA.STRUCT", Structure);
  Base.SetName("BaseCompta");
  Base.SetDatabaseName("COMPTA");
  Base.SetRepertoireStructure(Repertoire.Chemin());
  Base.SetNomFichierStruct("DB_COMPTA.STRUCT");
  Base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(Fichier), Fichier, MotDePasse);
  Moteur = dynamic_cast<TKELMoteurSQLite*>(Base.Moteur());
}

void TBaseSQLiteTest::CreerTables() {
  Base.Open();
  Moteur->ObtenirConnexion().ExecuterTexte(
      "CREATE TABLE ECRITURE (ECR_ID INTEGER, ECR_DATE DATETIME, CPT_CODE VARCHAR(10), ECR_LIB VARCHAR(300), "
      "ECR_MONTANT FLOAT, ECR_LETTRE BIT, CONSTRAINT \"PK_ECRITURE\" PRIMARY KEY (ECR_ID));"
      "CREATE TABLE COMPTE (CPT_CODE VARCHAR(10), CPT_LIB VARCHAR(50), CPT_ACTIF BIT, CPT_NOTE TEXT, "
      "CODE VARCHAR(10), CONSTRAINT \"PK_COMPTE\" PRIMARY KEY (CPT_CODE))");
}

}  // namespace kel
