// The firm window's writes on commons held by the test run's MariaDB server: while its synchronisation block
// is open they are mirrored into the commons folder's "C_COMMUN.MDB", and no longer once it is ended.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/KELBdd.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/admin/Cabinet.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/InstallationTest.h"

using namespace kel;

namespace {

// The mirror file is read here directly through SQLite, so the check does not depend on the data
// layer that wrote it. The test gives the file and the server different values at each step: the
// file starts with "Ancien", receives the write made inside the block, and must miss the one made
// after it. Any failure to open, prepare or find a row returns "<illisible>", which matches no
// expected name.
std::string LireFichier(const std::string& Fichier, const std::string& Requete) {
  sqlite3* db = nullptr;
  std::string r = "<illisible>";
  if (sqlite3_open_v2(Fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, Requete.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // The statement is finalized before the connection is closed, since sqlite3_close refuses a
    // connection with statements left open.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return r;
}

class SynchroCommunsCabinet : public TDossierOuvertMagasinTest {};

TEST_P(SynchroCommunsCabinet, EcrituresRecopieesDansLeFichierDesCommuns) {
  ASSERT_TRUE(Ouvert());
  const std::string commun = ParametrageCommun().RepCommun;
  const std::string fichier = commun + "/C_COMMUN.MDB";
  CreerBaseDepuisStructureCopie(RepertoireBase() + "/DB_C_COMMUN.STRUCT", fichier);
  // The firm must already exist in the file, as the mirrored write is an update of its row.
  ExecuterSurFichier(fichier, "INSERT INTO CABINET (CAB_CODE, CAB_RS) VALUES ('1', 'Ancien')");

  ASSERT_TRUE(TRegleCabinet::DebuterSynchronisationCommuns(commun));
  std::unique_ptr<TKELTable> cabinet = KELBdd::CreerTable("DB_C_COMMUN", "CABINET", "PrimaryKey");
  ASSERT_TRUE(cabinet->Locate("CAB_CODE", {Variant("1")}, {}));
  cabinet->Edit();
  cabinet->FieldByName("CAB_RS").SetAsString("Nouveau nom");
  cabinet->Post();
  TRegleCabinet::FinirSynchronisationCommuns();
  // This write follows the end of the block, so only the server takes it.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE CABINET SET CAB_RS = 'Hors fenetre' WHERE CAB_CODE = '1'");

  EXPECT_EQ(LireFichier(fichier, "SELECT CAB_RS FROM CABINET WHERE CAB_CODE = '1'"), "Nouveau nom");
  EXPECT_EQ(LignesRequete("SELECT CAB_RS FROM CABINET WHERE CAB_CODE = '1'", "DB_C_COMMUN").at(0), "Hors fenetre");
}

KEL_INSTANCIER_MAGASINS(SynchroCommunsCabinet);

}  // namespace
