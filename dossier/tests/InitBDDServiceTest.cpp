// A dossier held behind the tests' accounting service: the caller's choice of showing the service's connection
// errors reaches the service engine; a workstation without the dossier's folder opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/U_KELDAL.h"
#include "data/remote/IDialogueErreurServeur.h"
#include "data/remote/moteur/TKELMoteurWebService.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationServiceTest.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

class InitBDDService : public TDossierOuvertMagasinTest {};

TEST_P(InitBDDService, LAffichageDesErreursDeConnexionSuitLAppelant) {
  ASSERT_TRUE(Ouvert());
  for (const bool afficher : {false, true}) {
    TKELDataBase base;
    base.SetName("DB_ESSAI_ERREURS");
    base.SetDatabaseName("DB_ESSAI_ERREURS");
    InitBDD(&base, RepDossierCompta() + "/D_COMPTA.MDB", false, "", CodeCabinetEnCours(), CodeDossierEnCours(), false,
            afficher);
    auto* service = dynamic_cast<TKELMoteurWebService*>(base.Moteur());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->AffichageErreurConnexion(), afficher);
    base.Close();
  }
}

// A workstation that has never held the dossier's folder opens the dossier: the folder is made and receives the
// working files the service keeps (sent by the closing of another session).
TEST_P(InitBDDService, LeDossierSOuvreSurUnPosteSansSonRepertoire) {
  ASSERT_TRUE(Ouvert());
  const std::string code = CodeDossierEnCours();
  const std::filesystem::path repertoire = RepDossierCompta();
  std::filesystem::create_directories(repertoire);
  std::ofstream(repertoire / "ECR.det", std::ios::binary) << "lignes";
  DataModuleBDDCompta().FermerDossier(false);
  std::filesystem::remove_all(repertoire);
  Messages.clear();
  ASSERT_TRUE(DataModuleBDDCompta().OuvrirDossier(code, false, false, true, false)) << (Messages.empty() ? "" : Messages[0]);
  std::ifstream lu(repertoire / "ECR.det", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), std::istreambuf_iterator<char>()), "lignes");
}

// The operator closes the application on the service's error box at the opening: the reading of the stored
// version ends the program with exit code 1, and the report names the closed connection.
struct TDialogueFermeture : IDialogueErreurServeur {
  int Essai = 1;
  int NbEssai() const override { return Essai; }
  int MaxEssais() const override { return 5; }
  bool Afficher(const std::string&) override {
    ++Essai;
    return true;
  }
  void Reinitialiser() override { Essai = 1; }
};

TEST_P(InitBDDService, ConnexionFermeeParLOperateurALOuverture) {
  ASSERT_TRUE(Ouvert());
  ASSERT_NE(ServiceDuMagasin(), nullptr);
  DefinirFabriqueDialogueErreurServeur([] { return std::make_unique<TDialogueFermeture>(); });
  ServiceDuMagasin()->DefinirStatut("OuvrirConnexion", 14, "arrêt");
  struct TRemise {
    ~TRemise() {
      if (ServiceDuMagasin() != nullptr) ServiceDuMagasin()->RetirerReglages();
      DefinirFabriqueDialogueErreurServeur(nullptr);
      ReinitialiserFinProcessusService();
    }
  } remise;
  // Without the version's reading, the opening that ends the initialisation meets the closing the same way.
  for (const bool mettreAJour : {true, false}) {
    const size_t rapports = Compter(Rapport(), "Un client à fermé la connexion");
    TKELDataBase base;
    base.SetName("DB_ESSAI_FERMETURE");
    base.SetDatabaseName("DB_ESSAI_FERMETURE");
    try {
      InitBDD(&base, RepDossierCompta() + "/D_COMPTA.MDB", mettreAJour, "", CodeCabinetEnCours(), CodeDossierEnCours(),
              false, true);
      ADD_FAILURE() << "pas de fin du programme" << mettreAJour;
    } catch (const EFinProcessus& e) {
      EXPECT_EQ(e.CodeSortie(), 1);
      EXPECT_EQ(MessageException(e), "Un client à fermé la connexion");
    } catch (const std::exception& e) {
      ADD_FAILURE() << mettreAJour << " " << MessageException(e);
    }
    EXPECT_GT(Compter(Rapport(), "Un client à fermé la connexion"), rapports) << mettreAJour;
    ReinitialiserFinProcessusService();
  }
}

KEL_INSTANCIER_MAGASINS(InitBDDService);

// A service not backed by MySQL knows a dossier base under the firm's and the dossier's codes; the engine is
// told the name was changed, and every request says so. A commons base keeps its name and the engine's flag.
TEST(InitBDDServiceNom, UnDossierRenommeLeDitAuService) {
  TKELMoteurWebService dossier;
  EXPECT_EQ(NomBaseMoteur(&dossier, "D_COMPTA", "01", "123"), "d_01_123_COMPTA");
  EXPECT_TRUE(dossier.NomBaseRenomme());
  TKELMoteurWebService commun;
  EXPECT_EQ(NomBaseMoteur(&commun, "C_COMMUN", "01", "123"), "C_COMMUN");
  EXPECT_FALSE(commun.NomBaseRenomme());
}

}  // namespace
}  // namespace kel
