// The installation of a firm and the opening of its dossier on the store a parameterised test asks for. They
// call the program's store source, which only the programs that link one define: this file is compiled on its
// own, out of the batches of the tests' support library, so that the other programs never take it.
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"

namespace kel {

TInstallationMagasin::TInstallationMagasin(TMagasin Magasin,
                                           const std::function<std::string(const std::string&)>& Chemin,
                                           const std::function<std::string(const std::string&, const std::string&)>& Ecrire) {
  if (Magasin != TMagasin::Jet && Magasin != TMagasin::SQLite) {
    FServeur = InstallerMagasinServeur(Magasin, Chemin, Ecrire);
    return;
  }
  InstallerCabinetEtDossier(Chemin, Ecrire);
  if (Magasin == TMagasin::SQLite) PreparerDossierSurSQLite(Chemin);
}

TDossierOuvertMagasinTest::TDossierOuvertMagasinTest(TAppli Applis) : FApplis(std::move(Applis)) {
  Installation = std::make_unique<TInstallationMagasin>(
      GetParam(), [this](const std::string& r) { return Chemin(r); },
      [this](const std::string& r, const std::string& c) { return Ecrire(r, c); });
  if (!Installation->Present()) return;
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.SetModeSilencieux(true);
  commun.InitialiserCommun();
  OuvrirCommun("1", "", FApplis);
  OuvrirDossierGeneral("D1", FApplis, false, false, true, true, true);
  FOuvert = true;
}

void TDossierOuvertMagasinTest::SetUp() {
  ASSERT_TRUE(Installation->Present()) << "serveur MariaDB de test absent : lancer les tests par ctest";
  ASSERT_TRUE(FOuvert);
}

TDossierOuvertMagasinTest::~TDossierOuvertMagasinTest() {
  try {
    FermerDossierEtCommun(FApplis, false);
  } catch (...) {
  }
  DefinirServicesCompta({});
}

}  // namespace kel
