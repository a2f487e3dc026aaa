// The backup and the restore on the stores of each program (the Jet files and SQLite, or the MariaDB server of
// the test run): an archive always holds the dossier's accounting or is not written at all, and a restore that
// could not put the accounting back on the server extracts nothing (the server's own cases are in
// SauvegardeMagasinsServeurTest.cpp).
#include <gtest/gtest.h>

#include <filesystem>

#include "data/KELBdd.h"
#include "data/U_KELGestionBdd.h"
#include "data/memtable/Fields.h"
#include "dossier/DossiersSQL.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELZip.h"
#include "integration/sauvegarde/tests/SauvegardeMagasinsTest.h"
#include "integration/sauvegarde/U_Restaure.h"
#include "integration/sauvegarde/U_Sauve.h"
#include "platformlink/composant/U_DialogueQuibClientCrossTalk.h"
#include "structures/U_BaseLivree.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

TEST_P(SauvegardeMagasins, ArchiveAvecSaComptabiliteOuAucune) {
  TSauve s;
  s.SVAuto = true;
  const std::string archive = Chemin("D1.vrs");
  const bool ecrite = s.SauveDossier(archive, false);
  EXPECT_TRUE(DossierOuvert());
  if (GetParam() == TMagasin::MariaDB) {
    // The server's accounting base goes into the archive as a Jet copy carrying the server's version, the copy
    // removed from the dossier's folder once the archive is written.
    ASSERT_TRUE(ecrite);
    const int32_t version = LireVersionBase("DB_D_COMPTA", KELGestionBdd::ObtenirNomTableVersionAvecSuffixe("D_COMPTA"));
    const std::string copie = Chemin("dossiers/1D1/D_COMPTA.MDB");
    EXPECT_FALSE(fs::exists(copie));
    TEncryptedZipFile zip;
    zip.Open(archive, zmRead);
    const int indice = zip.IndexOf(copie.substr(1));
    ASSERT_GE(indice, 0);
    fs::create_directories(Chemin("extrait"));
    zip.Extract(indice, Chemin("extrait"), false);
    zip.Close();
    auto b = KELBdd::CreerConnexion(Chemin("extrait/D_COMPTA.MDB"), "DB_D_COMPTA_EXTRAIT", true, "", RepertoireBase(),
                                    "DB_D_COMPTA.STRUCT");
    EXPECT_EQ(KELBdd::CreerRequete(*b, "SELECT MAX(VER_NUM) FROM VERSION")->Fields()[0]->AsInteger(), version);
    // Without the SQL tools no dump can be made: no archive either.
    fs::remove(archive);
    EXPECT_FALSE(s.SauveDossier(archive, true));
    EXPECT_FALSE(fs::exists(archive));
  } else {
    ASSERT_TRUE(ecrite);
    TEncryptedZipFile zip;
    zip.Open(archive, zmRead);
    EXPECT_GE(zip.IndexOf(Chemin("dossiers/1D1/D_COMPTA.MDB").substr(1)), 0);
  }
}

TEST_P(SauvegardeMagasins, RestaurationSurServeurSansOutilsNExtraitRien) {
  if (GetParam() != TMagasin::MariaDB) GTEST_SKIP() << "firme sur fichiers";
  Ecrire("src/1D1.SVD", "DOS_OBS=x\r\n");
  Ecrire("src/D_COMPTA.MDB", "base");
  const std::string archive = Chemin("D1.vrs");
  {
    TEncryptedZipFile zip;
    zip.Open(archive, zmWrite);
    zip.Add(Chemin("src/1D1.SVD"), "1D1.SVD");
    zip.Add(Chemin("src/D_COMPTA.MDB"), Chemin("dossiers/1D7/D_COMPTA.MDB").substr(1));
    zip.Close();
  }
  // A dossier new to the firm needs its schema, which only the client component creates: here it is absent.
  KELQuibClientCOM::DefinirFabriqueComposantQuib(nullptr);
  TDialogueQuibClient::ReinitialiserEtatProcessus();
  TRestaure r;
  r.InfosFicZIP(archive);
  r.NumDosRecep = "1D7";
  r.AppliARestaurer = {aCompta};
  try {
    r.RestDossier();
    ADD_FAILURE() << "restauration acceptée";
  } catch (const EGestion& e) {
    EXPECT_NE(std::string(e.what()).find("Les outils SQL ne sont pas disponibles"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(r.ErreurRestauration);
  EXPECT_FALSE(fs::exists(Chemin("dossiers/1D7/D_COMPTA.MDB")));
  TDialogueQuibClient::ReinitialiserEtatProcessus();
}

KEL_INSTANCIER_MAGASINS(SauvegardeMagasins);

}  // namespace
