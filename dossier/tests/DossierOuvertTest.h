// A real dossier opened as the batch run opens it, for the tests of the features that read and write the
// open dossier: commons holding firm "1" and dossier "D1" (exercise 2024 in euros) installed from the
// program's structure files in the test's own workspace, then the commons and the dossier opened for the
// accounting applications. The dossier's tables are those of the accounting data module; SQL writes rows
// straight into DB_D_COMPTA (Sql) and Rafraichir brings a table object up to date afterwards. Everything is
// closed again when the test ends, whatever its outcome.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/log/EGestion.h"

namespace kel {

class TDossierOuvertTest : public TEspaceTest {
protected:
  TDossierOuvertTest() : TDossierOuvertTest(false) {}
  // MagasinSQLite: the dossier's files (the delivered D_*.MDB copied into its folder) are opened by the
  // SQLite engine instead of the Jet one, as a dossier kept on that store is.
  explicit TDossierOuvertTest(bool MagasinSQLite);
  ~TDossierOuvertTest() override;

  static TAppli Applis();
  static TDataModuleBDDCompta& Compta() { return DataModuleBDDCompta(); }

  // A statement on the dossier database (or another alias).
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    KELBdd::ExecuterSQL(Alias, Requete);
  }
  // The rows of a query, each row's columns joined by "|".
  static std::vector<std::string> Lignes(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    return LignesRequete(Requete, Alias);
  }
  static void Rafraichir(TKELTable* Table);

  // Sets one column of the dossier parameters (PARAMETRE of the data module) or of the firm's parameters.
  static void Parametre(const std::string& Champ, const Variant& Valeur) { EcrireChamp(*Compta().TablePARAMETRE(), Champ, Valeur); }
  static void ParametreCabinet(const std::string& Champ, const Variant& Valeur) {
    EcrireChamp(*Compta().TableCABINET_PARAMETRE(), Champ, Valeur);
  }

private:
  bool FMagasinSQLite = false;

  static void EcrireChamp(TKELTable& Table, const std::string& Champ, const Variant& Valeur);
};

// The same opening on the store a parameterised test asks for (TMagasin, see InstallationMagasinTest.h): the
// Jet files, the SQLite engine, or the MariaDB server of the test run, whose absence fails each test.
class TDossierOuvertMagasinTest : public TEspaceTest, public ::testing::WithParamInterface<TMagasin> {
protected:
  explicit TDossierOuvertMagasinTest(TAppli Applis = {aCompta});
  void SetUp() override;
  ~TDossierOuvertMagasinTest() override;
  // False only before a server installation could be made (the constructor then opened nothing).
  bool Ouvert() const { return FOuvert; }

  std::unique_ptr<TInstallationMagasin> Installation;

private:
  TAppli FApplis;
  bool FOuvert = false;
};

}  // namespace kel
