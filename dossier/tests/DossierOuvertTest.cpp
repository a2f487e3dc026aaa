/*
 * Installs the firm and dossier, then opens the commons before the dossier, all in the
 * constructor, so a derived fixture's constructor can already run SQL on them.
 */
#include "dossier/tests/DossierOuvertTest.h"

namespace kel {

TDossierOuvertTest::TDossierOuvertTest(bool MagasinSQLite) : FMagasinSQLite(MagasinSQLite) {
  InstallerCabinetEtDossier([this](const std::string& r) { return Chemin(r); },
                            [this](const std::string& r, const std::string& c) { return Ecrire(r, c); });
  if (MagasinSQLite) PreparerDossierSurSQLite([this](const std::string& r) { return Chemin(r); });
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.SetModeSilencieux(true);
  commun.InitialiserCommun();
  OuvrirCommun("1", "", Applis());
  OuvrirDossierGeneral("D1", Applis(), false, false, true, true, true);
}

TDossierOuvertTest::~TDossierOuvertTest() {
  // An exception leaving a destructor would terminate the whole test program, so a failed closing
  // is swallowed and the reset below still runs.
  try {
    FermerDossierEtCommun(Applis(), false);
  } catch (...) {
  }
  if (FMagasinSQLite) DefinirServicesCompta({});
}

TAppli TDossierOuvertTest::Applis() { return {aCompta}; }

void TDossierOuvertTest::Rafraichir(TKELTable* Table) { KELBdd::RafraichirTables({Table}); }

// Edits the current record through the table object itself, so unlike a write by Sql it needs no
// Rafraichir.
void TDossierOuvertTest::EcrireChamp(TKELTable& Table, const std::string& Champ, const Variant& Valeur) {
  Table.Edit();
  Table.FieldByName(Champ).SetValue(Valeur);
  Table.Post();
}

}  // namespace kel
