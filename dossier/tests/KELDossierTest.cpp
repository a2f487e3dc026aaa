// The applications of a dossier and its deletion, on a second dossier "D2" of the firm installed in Jet
// files next to the open dossier "D1": letters, the checks that refuse a deletion (the firm's own dossier,
// publication, a lock held by another program, a locked payroll folder), what a deletion removes and keeps,
// and a folder name that would reach outside the dossiers' folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/engines/KELAdoBdd.h"
#include "dossier/KELDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class KELDossierTest : public TDossierOuvertTest {
protected:
  KELDossierTest() {
    Dossier("D2", "CI");
    // Real databases: the check for other sessions reads the closed dossier's D_COMPTA.
    fs::create_directories(RepD2());
    for (const char* base : {"D_COMPTA.MDB", "D_IMMO.MDB"})
      fs::copy_file(Chemin(std::string("prog/Base/") + base), RepD2() + "/" + base);
    Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB) VALUES (77, '1', 'D2', 'B')", "DB_C_COMMUN");
    Sql("INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES ('C1', '1', 'D2', "
        "'ADMI')",
        "DB_C_COMMUN");
    ParametrageCommun().RepPaie = Chemin("paie");
  }
  static void Dossier(const std::string& Code, const std::string& Applis) {
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI) VALUES ('1', '" + Code + "', 'Deux', '" + Applis +
            "')",
        "DB_C_COMMUN");
  }
  std::string RepD2() { return Chemin("dossiers/" + NomRepertoireDossier("1", "D2")); }
  static size_t Compter(const std::string& Requete) { return Lignes(Requete, "DB_C_COMMUN").size(); }
  static std::string Applis(const std::string& Code) {
    return Lignes("SELECT DOS_APPLI FROM DOSSIER WHERE DOS_CODE = '" + Code + "'", "DB_C_COMMUN").at(0);
  }
};

TEST(KELDossierLettres, LettresDesApplications) {
  EXPECT_EQ(KELDossier::ObtenirApplisDepuisChaineApplis("CIO"), (TAppli{aCompta, aImmo, aORI}));
  EXPECT_EQ(KELDossier::ObtenirApplisDepuisChaineApplis(""), TAppli{});
  EXPECT_EQ(KELDossier::ObtenirChaineApplis({aCompta, aPlaq}), "CC");
  EXPECT_EQ(KELDossier::ObtenirApplisDepuisChaineApplis("CC"), TAppli{aCompta});
  EXPECT_EQ(KELDossier::ObtenirChaineApplis({aPaie, aORI, aImmo, aCompta, aSecurite}), "CIPO");
  try {
    KELDossier::ObtenirApplisDepuisChaineApplis("CX");
    ADD_FAILURE();
  } catch (const EKELException& e) {
    EXPECT_NE(std::string(e.what()).find("Le code application \"X\" est invalide ou non reconnu"), std::string::npos)
        << e.what();
  }
  EXPECT_THROW(KELDossier::ObtenirCodeAppli(aSecurite), ERangeError);
  const TAppli avant = AppliEnCours();
  AppliEnCours() = {aPaie, aImmo};
  EXPECT_EQ(KELDossier::ObtenirAppliEnCours(), aImmo);
  AppliEnCours() = {aLiaisonExcel};
  EXPECT_THROW(KELDossier::ObtenirAppliEnCours(), EKELException);
  AppliEnCours() = avant;
}

TEST_F(KELDossierTest, SuppressionComplete) {
  EXPECT_EQ(KELDossier::ObtenirApplisDepuisCodeDos("1", "D2"), (TAppli{aCompta, aImmo}));
  EXPECT_EQ(KELDossier::Supprimer("1", "D2"), aesdOk);
  EXPECT_EQ(Compter("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE = 'D2'"), 0u);
  EXPECT_EQ(Compter("SELECT BQE_CODE FROM BANQUE WHERE DOS_CODE = 'D2'"), 0u);
  EXPECT_EQ(Compter("SELECT DCS_AUTO FROM DOSSIER_COLLABORATEUR_SECURITE WHERE DOS_CODE = 'D2'"), 0u);
  EXPECT_TRUE(fs::is_empty(RepD2()));
  // The open dossier is untouched.
  EXPECT_EQ(Compter("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE = 'D1'"), 1u);
  EXPECT_TRUE(fs::exists(Chemin("dossiers/" + NomRepertoireDossier("1", "D1") + "/D_COMPTA.MDB")));
  try {
    KELDossier::Supprimer("1", "D2");
    ADD_FAILURE();
  } catch (const EKELException& e) {
    EXPECT_NE(std::string(e.what()).find("Dossier \"D2\" non trouvé !"), std::string::npos);
  }
}

// Each refusal deletes nothing.
TEST_F(KELDossierTest, SuppressionsRefusees) {
  ParametreCabinet("CAB_DOS_CODE", "D2");
  EXPECT_EQ(KELDossier::Supprimer("1", "D2"), aesdErrDosCabinet);
  ParametreCabinet("CAB_DOS_CODE", "");
  Sql("UPDATE DOSSIER SET DOS_PUBLI_WEB = TRUE WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  EXPECT_EQ(KELDossier::Supprimer("1", "D2"), aesdErrDosPubCompta);
  Sql("UPDATE DOSSIER SET DOS_PUBLI_WEB = FALSE WHERE DOS_CODE = 'D2'", "DB_C_COMMUN");
  {
    // Another program holds the dossier's database.
    TVerrouLdb verrou;
    ASSERT_TRUE(verrou.Prendre(RepD2() + "/D_COMPTA.MDB"));
    EXPECT_EQ(KELDossier::Supprimer("1", "D2"), aesdAbandonVerouilleCompta);
    EXPECT_EQ(KELDossier::ControlerPossibiliteSuppressionDossier("1", "D2"), aesdAbandonVerouilleCompta);
  }
  EXPECT_EQ(Compter("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE = 'D2'"), 1u);
  EXPECT_EQ(Compter("SELECT BQE_CODE FROM BANQUE WHERE DOS_CODE = 'D2'"), 1u);
  EXPECT_TRUE(fs::exists(RepD2() + "/D_COMPTA.MDB"));
  // A lock file nobody holds is stale: removed, and the deletion goes on.
  Ecrire("dossiers/" + NomRepertoireDossier("1", "D2") + "/D_IMMO.ldb", "");
  EXPECT_EQ(KELDossier::ControlerPossibiliteSuppressionDonnees("1", "D2", aImmo), aesdOk);
  EXPECT_FALSE(fs::exists(RepD2() + "/D_IMMO.ldb"));
}

TEST_F(KELDossierTest, PaieVerrouilleeSansOperateurAbandonne) {
  Dossier("D3", "P");
  Ecrire("paie/" + NomRepertoireDossier("1", "D3") + "/D_PAIE2024.ldb", "");
  EXPECT_EQ(KELDossier::Supprimer("1", "D3"), aesdAbandonVerouillePaie);
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), "Dossier actuellement verrouillé par un autre utilisateur en paie.\r\nVoulez-vous continuer ?");
  EXPECT_EQ(Compter("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE = 'D3'"), 1u);
  // Declined: the lock file the question was about is left where it is.
  EXPECT_TRUE(fs::exists(Chemin("paie/" + NomRepertoireDossier("1", "D3") + "/D_PAIE2024.ldb")));
  Sql("UPDATE DOSSIER SET DOS_PUBLI_WEB_PAIE = TRUE WHERE DOS_CODE = 'D3'", "DB_C_COMMUN");
  EXPECT_EQ(KELDossier::Supprimer("1", "D3"), aesdErrDosPubPaie);
}

// The fixed-asset database shares the accounting folder: the folder is emptied, the dossier kept.
TEST_F(KELDossierTest, DonneesDUneApplication) {
  EXPECT_EQ(KELDossier::SupprimerDonneesAppli("1", "D2", aImmo), aesdOk);
  EXPECT_TRUE(fs::is_empty(RepD2()));
  EXPECT_EQ(Applis("D2"), "CI");
  // Its only application: the whole dossier goes.
  Dossier("D4", "I");
  EXPECT_EQ(KELDossier::SupprimerDonneesAppli("1", "D4", aImmo), aesdOk);
  EXPECT_EQ(Compter("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE = 'D4'"), 0u);
}

// A payroll-only dossier deleted whole asks its lock question again; declined there, the deletion is refused, not
// told as done.
TEST_F(KELDossierTest, DonneesDeLaSeuleApplicationRefuseesParLaSuppression) {
  Dossier("D5", "P");
  Ecrire("paie/" + NomRepertoireDossier("1", "D5") + "/AUTRE.ldb", "");
  auto dialogue = std::make_shared<test::TDialogueFileReponses>();
  dialogue->Reponses = {mrYes, mrNo};
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(dialogue);
  const TKELEtatSupprDossier etat = KELDossier::SupprimerDonneesAppli("1", "D5", aPaie);
  KelMessageDlg::DefinirDialogue(nullptr);
  EXPECT_EQ(etat, aesdAbandonVerouillePaie);
  EXPECT_EQ(dialogue->Messages.size(), 2u);
  EXPECT_EQ(Compter("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE = 'D5'"), 1u);
}

TEST_F(KELDossierTest, ApplicationsDepuisLesRepertoires) {
  Dossier("D5", "");
  KELDossier::SynchroniserApplisDossier("1", "D5", {});
  EXPECT_EQ(Applis("D5"), "");
  fs::create_directories(Chemin("paie/" + NomRepertoireDossier("1", "D2")));
  KELDossier::SynchroniserApplisDossier("1", "D2", {aCompta});
  EXPECT_EQ(Applis("D2"), "CIPO");
  EXPECT_TRUE(KELDossier::PossedePaie("1", "D2"));
  EXPECT_TRUE(KELDossier::PossedeCompta());
  EXPECT_FALSE(KELDossier::PossedeKELPaie("ADR1"));
}

// The databases of D2 copied from the protected dossier D1 lose the link to D1 (its PAR_CABDOS), its files
// opening as every protected dossier's do here.
TEST_F(KELDossierTest, LiaisonDesBasesCopieesRemiseAZero) {
  Sql("UPDATE DOSSIER SET DOS_MDP = '#1B3E' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  fs::create_directories(Chemin("paie/" + NomRepertoireDossier("1", "D2")));
  const std::string paie = Chemin("paie/" + NomRepertoireDossier("1", "D2") + "/D_PAIE2024.MDB");
  fs::copy_file(RepD2() + "/D_COMPTA.MDB", paie);
  for (const std::string& f : {RepD2() + "/D_COMPTA.MDB", paie})
    ExecuterSurFichier(f, "INSERT INTO PARAMETRE_COMPTA (PAR_CODE, PAR_CABDOS) VALUES (1, 'LIEN D1')");
  EXPECT_TRUE(KELDossier::ReinitialiserDuParCabDos({aCompta, aPaie}, "1", "D1", "1", "D2"));
  for (const std::string& f : {RepD2() + "/D_COMPTA.MDB", paie}) {
    auto base = KELBdd::CreerConnexion(f, "DB_LIEN", true);
    EXPECT_EQ(LignesRequete("SELECT PAR_CABDOS FROM PARAMETRE_COMPTA", "DB_LIEN"), std::vector<std::string>{""}) << f;
  }
}

// A dossier code that would make the folder name climb out of the dossiers' folder deletes nothing.
TEST_F(KELDossierTest, NomDeRepertoireDangereuxRefuse) {
  Dossier("..", "C");
  Ecrire("dossiers/garde.txt", "x");
  EXPECT_THROW(KELDossier::Supprimer("1", ".."), EGestion);
  EXPECT_THROW(KELDossier::SupprimerDonneesAppli("1", "..", aCompta), EGestion);
  EXPECT_TRUE(fs::exists(Chemin("dossiers/garde.txt")));
  EXPECT_EQ(Compter("SELECT DOS_CODE FROM DOSSIER WHERE DOS_CODE = '..'"), 1u);
}

}  // namespace
}  // namespace kel
