// The ASPOne portal client over a double of the client component's ASPOne link: the credentials given, the
// deposit identifiers that count, the identifiers of the file written into the filing log, the history moves and
// the client-access exception, and a link that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "edi/JournalEnvoisEDI.h"
#include "edi/WSASPOne.h"
#include "foundation/startup/U_UtilsDiversHerites.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using namespace test;
namespace KQ = KELQuibClientCOM;

class TASPOneTest : public KQ::KELWSAspOne {
public:
  std::string errmsg() override { return "Dépôt refusé par le portail"; }
  std::string errmsgcomplet() override { return "détail"; }
  void ParametrerIdentifiants(const std::string& UMB, const std::string& MMB, const std::string& U,
                              const std::string& M) override {
    Appels.push_back("Identifiants " + UMB + " " + MMB + " " + U + " " + M);
  }
  bool ParametrerCheminReception(const std::string& Chemin) override {
    Appels.push_back("Reception " + Chemin);
    return true;
  }
  std::string DeposerDocument(const std::string& Nom, int32_t Procedure, const std::string& Chemin, bool) override {
    if (Leve) throw std::runtime_error("COM indisponible");
    Appels.push_back("Depot " + Nom + " " + std::to_string(Procedure) + " " + fs::path(Chemin).filename().string());
    return Reponse;
  }
  std::vector<std::string> Appels;
  std::string Reponse = "0a1b2c3d-0000-4abc-9def-00112233aabb";
  bool Leve = false;
};

class ClientASPOne : public TDossierOuvertTest {
protected:
  ClientASPOne() {
    Quib.Servir(&TFabriqueQuibTest::WSAspOne, std::shared_ptr<KQ::KELWSAspOne>(Lien));
    fs::create_directories(Chemin("edi"));
    Sql("UPDATE CABINET SET CAB_WS_ASPONE_UTIL = \"cab\", CAB_WS_ASPONE_MDP = \"" +
            CrypterMotDePasse("mdp", CleMotDePasseCabinet, false) + "\", CAB_ENVOIMAIL_RECEP = \"" + Chemin("recep") + "\"",
        "DB_C_COMMUN");
  }
  ~ClientASPOne() override { TWSASPOne::Liberation(); }
  std::string Fichier(const std::string& Nom, const std::string& Texte) {
    std::ofstream(Chemin("edi/" + Nom), std::ios::binary) << Texte;
    return Chemin("edi/" + Nom);
  }
  std::shared_ptr<TASPOneTest> Lien = std::make_shared<TASPOneTest>();
  TComposantQuibTest Quib;
};

TEST(IdentifiantsASPOne, GUIDEtNumerosDuFichier) {
  for (const char* oui : {"0A1B2C3D-0000-4ABC-9DEF-00112233AABB", "0a1b2c3d-0000-4abc-9def-00112233aabb"})
    EXPECT_TRUE(TWSASPOne::EstGUID(oui)) << oui;
  for (const char* non : {"", "ERREUR", "{0a1b2c3d-0000-4abc-9def-00112233aabb}", "0a1b2c3d-0000-4abc-9def-00112233aab",
                          "0a1b2c3d_0000-4abc-9def-00112233aabb"})
    EXPECT_FALSE(TWSASPOne::EstGUID(non)) << non;
  EXPECT_EQ(TWSASPOne::WSJDCTypeToASPOneType(tgeEDITVA), TTeleProcedureWSAspOne::TVA);
  EXPECT_EQ(TWSASPOne::WSJDCTypeToASPOneType(tgeDSN), TTeleProcedureWSAspOne::TDFC);
}

TEST_F(ClientASPOne, DepotsIdentifiantsEtHistorique) {
  ASSERT_TRUE(TWSASPOne::Initialisation(true));
  EXPECT_EQ(Lien->Appels, (std::vector<std::string>{"Identifiants ASPONE  cab mdp", "Reception " + Chemin("recep")}));
  TLigneJournalEDI l;
  l.GET_NUM = "INFENT0001";
  InsererLigneJournalEDI(l);
  l.GET_NUM = "INFENT0002";
  InsererLigneJournalEDI(l);

  std::string tva = Fichier("a.TVA", "UNA:+,? 'UNB+INFENT0001+x'RFF+INFENT0001'RFF+BALANC_7'\nINFENT0002'");
  EXPECT_TRUE(TWSASPOne::DeposerDocument("envoi", TTeleProcedureWSAspOne::TVA, tva, true, false, true));
  EXPECT_EQ(fs::path(tva).parent_path(), fs::path(Chemin("edi/Historique/TVA")));
  ASSERT_NE(TWSASPOne::DepotsEnAttente(), nullptr);
  EXPECT_EQ(TWSASPOne::DepotsEnAttente()->at(Lien->Reponse), (std::set<std::string>{"BALANC_7", "INFENT0001"}));

  // An answer that is no deposit identifier: failed, the link's message shown, the file left in place.
  Lien->Reponse = "ERREUR";
  std::string refuse = Fichier("b.TVA", "INFENT0002");
  EXPECT_FALSE(TWSASPOne::DeposerDocument("envoi", TTeleProcedureWSAspOne::TVA, refuse, true, false, true));
  EXPECT_EQ(Messages.back(), "Dépôt refusé par le portail");
  EXPECT_EQ(refuse, Chemin("edi/b.TVA"));
  EXPECT_EQ(TWSASPOne::DepotsEnAttente()->size(), 1u);

  TWSASPOne::RenseignerGUIDDepot();
  EXPECT_EQ(TWSASPOne::DepotsEnAttente(), nullptr);
  EXPECT_EQ(LignesRequete("SELECT GET_NUM, GET_GUID, GET_TYPE_DEPOT, GET_PORTAIL FROM GEN_EDI_TDFC ORDER BY GET_NUM",
                          "DB_C_COMPTA"),
            (std::vector<std::string>{"INFENT0001|0a1b2c3d-0000-4abc-9def-00112233aabb|P|A", "INFENT0002|||"}));
}

// The dossier's own account: its user where the dossier settings window and DossierAvecCompteASPOne keep it,
// its scrambled password in PARAMETRE.
TEST_F(ClientASPOne, CompteDuDossier) {
  Parametre("PAR_WS_ASPONE_UTIL", "dos");
  Sql("INSERT INTO PARAMETRE (PAR_WS_ASPONE_MDP) VALUES (\"" + CrypterMotDePasse("d", CleMotDePasseCabinet, false) + "\")");
  ASSERT_TRUE(TWSASPOne::Initialisation(false));
  EXPECT_EQ(Lien->Appels, (std::vector<std::string>{"Identifiants ASPONE  dos d"}));
}

TEST_F(ClientASPOne, AccesClientEtLienEnEchec) {
  ASSERT_TRUE(TWSASPOne::Initialisation(false));
  DataModuleBDDCommun().SetModeAccesClient(true);
  std::string tva = Fichier("a.TVA", "INFENT1");
  std::string tdfc = Fichier("a.TDFC", "INFENT2");
  EXPECT_TRUE(TWSASPOne::DeposerDocument("e", TTeleProcedureWSAspOne::TVA, tva, true, true, true));
  EXPECT_TRUE(TWSASPOne::DeposerDocument("e", TTeleProcedureWSAspOne::TDFC, tdfc, true, false, true));
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_EQ(tva, Chemin("edi/a.TVA"));
  EXPECT_EQ(fs::path(tdfc).parent_path(), fs::path(Chemin("edi/Historique/TDFC")));
  EXPECT_EQ(Messages.front(), "Le fichier est déposé auprès du portail ASPOne !");

  Lien->Leve = true;
  std::string autre = Fichier("c.TVA", "INFENT3");
  EXPECT_FALSE(TWSASPOne::DeposerDocument("e", TTeleProcedureWSAspOne::TVA, autre, true, false, false));
  EXPECT_EQ(autre, Chemin("edi/c.TVA"));
  const std::string rapport = Rapport();
  EXPECT_NE(rapport.find("Une erreur est survenue lors de l'appel aux API ASPOne"), std::string::npos);
  EXPECT_NE(rapport.find("Erreur DLL COM ASPOne : détail"), std::string::npos);
}

}  // namespace
}  // namespace kel
