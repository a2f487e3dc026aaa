// The copy of a dossier held in Jet files into its web copy on the test run's MariaDB server: a first
// publication from the dossier's backup archive, an update that keeps what only a first publication writes,
// the validation mode's value date, and the archives that are refused; the publication and the update of a
// published dossier over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/ServeurCopiesTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELZip.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "integration/sauvegarde/U_PublicationWeb.h"
#include "integration/sauvegarde/U_RestaurerSQL.h"
#include "integration/sauvegarde/U_Sauve.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class RestaurerSQLMySQL : public TDossierOuvertTest {
protected:
  RestaurerSQLMySQL() {
    if (!TServeurTest::Lire().Present()) return;
    Brute = ConnexionBrute();
    Brute->Executer("DROP DATABASE IF EXISTS d_d1");
    test::CopiesSurServeurTest();
    Sql("INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB) VALUES ('ADMIN', 'Administrateur')", "DB_C_COMMUN");
    // The copy is reached in company-access mode on a machine without the client component.
    DataModuleBDDCommun().SetModeAccesClient(true);
  }
  void SetUp() override { ASSERT_TRUE(TServeurTest::Lire().Present()) << "serveur MariaDB de test absent"; }
  ~RestaurerSQLMySQL() override {
    Compta().FermerDossierMySQL();
    DataModuleBDDCommun().SetModeAccesClient(false);
    DefinirServicesInitBDD({});
    if (Brute) Brute->Executer("DROP DATABASE IF EXISTS d_d1");
  }
  std::vector<std::string> LireWeb(const std::string& Requete) {
    return test::LignesServeurTest("d_d1", Requete);
  }
  // The web copy made and filled with its tables, as the opening of a published dossier makes it.
  void CreerCopieVide() {
    Brute->Executer("CREATE DATABASE d_d1 CHARACTER SET latin1");
    ASSERT_TRUE(Compta().OuvrirDossierMySQL(true));
    Compta().FermerDossierMySQL();
  }
  // An entry of one line: month and day of its line, validation date (0: not validated).
  static void Ecriture(int Code, int Mois, int Jour, TDateTime Validation) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_DATE_VAL) VALUES (%d, 2024, %d, "
               "\"AC\", %s)",
               Code, Mois, Validation == 0 ? std::string("NULL") : KELValSQLJet::Instance().LaDate(Validation)));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR, CPT_CODE, LE_LIB) VALUES (%d, %d, %d, "
               "\"401000\", \"ligne %d\")",
               Code * 10, Code, Jour, Code));
  }

  std::unique_ptr<TMySQLDatabase> Brute;
};

TEST_F(RestaurerSQLMySQL, PremierePublicationDepuisLaSauvegardeDuDossier) {
  // 600 accounts: three statements of 250, 250 and 100 rows.
  Sql("DELETE FROM COMPTE");
  for (int i = 0; i < 600; ++i) Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"%d\", \"Compte %d\")", 401000 + i, i));
  Sql("INSERT INTO TIERS (TIER_CODE, TIER_RS, CPT_CODE) VALUES (1, \"L'\"\"atelier\"\" C:\\dossier\\\", \" 401000 \")");
  Ecriture(1, 3, 15, 0);
  Parametre("PAR_ECH", "C");
  ParametreCabinet("CAB_ECH", "O");

  TSauve sauve;
  sauve.SVAuto = true;
  sauve.AppliASauvegarder = {aCompta};
  const std::string archive = ParametrageCommun().RepTemporaire + "/D1.vrs";
  ASSERT_TRUE(sauve.SauveDossier(archive, false));

  TRestaurerSQL r;
  r.PubliWeb = true;
  r.Fichier = archive;
  r.EffacerFichier = true;
  r.Executer();

  EXPECT_EQ(LireWeb("SELECT COUNT(*), MIN(CPT_CODE), MAX(CPT_LIB) FROM COMPTE"),
            std::vector<std::string>{"600|401000|Compte 99"});
  // Quotes and backslashes reach the copy as they were; the code columns trimmed.
  EXPECT_EQ(LireWeb("SELECT TIER_RS, CPT_CODE FROM TIERS"), std::vector<std::string>{"L'\"atelier\" C:\\dossier\\|401000"});
  EXPECT_EQ(LireWeb("SELECT ECR_CODE, ECR_CODE_MDB, ECR_MOIS FROM ECRITURE"), std::vector<std::string>{"1|1|3"});
  EXPECT_EQ(LireWeb("SELECT LE_CODE_MDB, LE_LIB FROM LIGNE_ECRITURE"), std::vector<std::string>{"10|ligne 1"});
  // The dossier follows the firm: the firm's value is copied.
  EXPECT_EQ(LireWeb("SELECT PAR_ECH, DATE(PAR_DEB_EX0), DATE(PAR_FIN_EX0) FROM PARAMETRE"),
            std::vector<std::string>{"O|2024-01-01|2024-12-31"});
  // The archive and its extraction are gone.
  EXPECT_FALSE(fs::exists(archive));
  EXPECT_TRUE(fs::is_empty(ParametrageCommun().RepTemporaire + "/D1"));
}

// An update copies the dossier again but leaves the statements, the history and the web functions of the copy.
TEST_F(RestaurerSQLMySQL, MiseAJourGardeCeQueSeuleLaPremierePublicationEcrit) {
  CreerCopieVide();
  Brute->Executer("INSERT INTO d_d1.RELEVE_BQ (RBQ_CODE, JNL_CPT_CODE) VALUES (7, '512000')");
  Brute->Executer("INSERT INTO d_d1.COMPTE (CPT_CODE, CPT_LIB) VALUES ('999', 'ancien')");
  Brute->Executer("INSERT INTO d_d1.FONCTION (FONC_CODE) VALUES ('TSAI')");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"411000\", \"Clients\")");
  Sql("INSERT INTO RELEVE_BQ (RBQ_CODE, JNL_CPT_CODE) VALUES (3, \"512100\")");

  TRestaurerSQL r;
  r.PubliWeb = true;
  r.MajWeb = true;
  r.Executer();
  EXPECT_EQ(LireWeb("SELECT RBQ_CODE FROM RELEVE_BQ"), std::vector<std::string>{"7"});
  EXPECT_EQ(LireWeb("SELECT FONC_CODE FROM FONCTION"), std::vector<std::string>{"TSAI"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = '999'"), std::vector<std::string>{"0"});
  EXPECT_EQ(LireWeb("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '411000'"), std::vector<std::string>{"Clients"});

  // A second update on the copy that now holds data gives the same rows.
  r.Executer();
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = '411000'"), std::vector<std::string>{"1"});
}

// Publication on entry validation: entries validated after the value date, or dated after it, stay out; the
// value date's own day is copied, also on the first of a month.
TEST_F(RestaurerSQLMySQL, ValidationDesEcrituresALaDateDeValeur) {
  CreerCopieVide();
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_MODE_PUBLICATION_IVOLTE = \"3\", PAR_DATE_VALEUR_IVOLTE = DATESERIAL(2024, 7, 1)");
  Ecriture(1, 6, 10, EncodeDate(2024, 6, 15));  // validated before: copied
  Ecriture(2, 6, 12, EncodeDate(2024, 7, 5));   // validated after: not copied
  Ecriture(3, 7, 1, EncodeDate(2024, 7, 1));    // on the value date: copied
  Ecriture(4, 7, 3, EncodeDate(2024, 6, 20));   // dated after: not copied
  Ecriture(5, 5, 2, 0);                         // not validated: not copied

  TRestaurerSQL r;
  r.PubliWeb = true;
  r.MajWeb = true;
  r.Executer();
  EXPECT_EQ(r.ModePublication, mpValidationEcr);
  EXPECT_EQ(LireWeb("SELECT ECR_CODE, DATE(ECR_DATE_VALEUR_IVOLTE) FROM ECRITURE ORDER BY ECR_CODE"),
            (std::vector<std::string>{"1|2024-07-01", "3|2024-07-01"}));
  EXPECT_EQ(LireWeb("SELECT ECR_CODE FROM LIGNE_ECRITURE ORDER BY ECR_CODE"), (std::vector<std::string>{"1", "3"}));

  // In real time every entry of the exercise goes, month by month.
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_MODE_PUBLICATION_IVOLTE = \"0\", PAR_DATE_VALEUR_IVOLTE = NULL");
  r.Executer();
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"5"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"5"});
}

TEST_F(RestaurerSQLMySQL, ArchiveRefusee) {
  const auto erreur = [](TRestaurerSQL& r) {
    try {
      r.Executer();
    } catch (const EGestion& e) {
      return std::string(e.what());
    }
    return std::string("aucune erreur");
  };
  TRestaurerSQL sansFichier;
  EXPECT_EQ(erreur(sansFichier), "Fichier incorrect !");

  // The description file of another dossier.
  Brute->Executer("DROP DATABASE IF EXISTS d_d1");
  const std::string rep = Chemin("autre");
  fs::create_directories(rep);
  std::ofstream(rep + "/1D2.SVD") << "DOS_CODE=D2\r\nDOS_DEB_EX0=01/01/2024\r\nDOS_FIN_EX0=31/12/2024\r\n";
  std::ofstream(rep + "/D_COMPTA.MDB") << "x";
  const std::string archive = Chemin("D2.vrs");
  KELZip::ArchiverFichiers(archive, {rep + "/*.*"}, nullptr, nullptr, false, "", "");
  TRestaurerSQL autre;
  autre.Fichier = archive;
  EXPECT_EQ(erreur(autre), "Code dossier présent dans le VRS différent du code dossier en cours (" + archive + ")!");

  // No description file at all.
  Brute->Executer("DROP DATABASE IF EXISTS d_d1");
  fs::remove(rep + "/1D2.SVD");
  KELZip::ArchiverFichiers(archive, {rep + "/*.*"}, nullptr, nullptr, false, "", "");
  EXPECT_EQ(erreur(autre), "Structure du fichier de sauvegarde incorrecte !");
}

// The operator's answers to the questions, and what he was shown.
class TDialogueReponses : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Vus.push_back(Message);
    return Boutons == mbOKSeul ? mrOk : Reponse;
  }
  int Reponse = mrYes;
  std::vector<std::string> Vus;
};

class PublicationWebMySQL : public RestaurerSQLMySQL {
protected:
  ~PublicationWebMySQL() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    DefinirServicesCompta({});
  }
  // Questions go to Dialogue instead of the test's message list.
  std::shared_ptr<TDialogueReponses> Operateur() {
    auto d = std::make_shared<TDialogueReponses>();
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(d);
    return d;
  }
};

TEST_F(PublicationWebMySQL, PremierePublicationPuisMiseAJourALaValidation) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"411000\", \"Clients\")");
  EXPECT_FALSE(DossierPublieWeb());
  PublierDossier("", nullptr, -1, false);
  EXPECT_TRUE(DossierPublieWeb());
  EXPECT_TRUE(EstDossierPublieWeb("1", "D1"));
  EXPECT_FALSE(EstDossierPublieWeb("1", "ZZ"));
  EXPECT_EQ(LireWeb("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '411000'"), std::vector<std::string>{"Clients"});
  EXPECT_FALSE(fs::exists(ParametrageCommun().RepTemporaire + "/D1.vrs"));

  // Not connected to its web copy: nothing is asked.
  EXPECT_FALSE(PublierDossierWeb(mpValidationEcr, EncodeDate(2024, 6, 30)));
  ASSERT_TRUE(Compta().OuvrirDossierMySQL(true));
  auto operateur = Operateur();
  // Another mode than the dossier's: false, nothing shown.
  EXPECT_FALSE(PublierDossierWeb(mpValidationEcr, EncodeDate(2024, 6, 30)));
  EXPECT_TRUE(operateur->Vus.empty());

  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "3");
  Sql("UPDATE COMPTE SET CPT_LIB = \"Clients France\" WHERE CPT_CODE = \"411000\"");
  const std::string question = "Voulez-vous mettre à jour le dossier dans i-Praxova à la validation du 30/06/2024 ?";
  operateur->Reponse = mrNo;
  EXPECT_FALSE(PublierDossierWeb(mpValidationEcr, EncodeDate(2024, 6, 30)));
  EXPECT_EQ(operateur->Vus, std::vector<std::string>{question});
  // The web work cannot be brought back (no peer installed): the update stops.
  operateur->Reponse = mrYes;
  operateur->Vus.clear();
  EXPECT_FALSE(PublierDossierWeb(mpValidationEcr, EncodeDate(2024, 6, 30)));
  EXPECT_EQ(operateur->Vus,
            (std::vector<std::string>{question,
                                      "Il faut intégrer les données avant de mettre à jour le dossier dans i-Praxova !"}));
  EXPECT_EQ(LireWeb("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '411000'"), std::vector<std::string>{"Clients"});

  TServicesCompta services;
  services.IntegrerDonneesIVolta = [](bool) { return true; };
  DefinirServicesCompta(services);
  operateur->Vus.clear();
  EXPECT_TRUE(PublierDossierWeb(mpValidationEcr, EncodeDate(2024, 6, 30)));
  EXPECT_EQ(operateur->Vus.back(), "La mise à jour du dossier dans i-Praxova a été correctement effectuée.");
  EXPECT_EQ(LireWeb("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '411000'"), std::vector<std::string>{"Clients France"});
  EXPECT_EQ(LireWeb("SELECT DATE(PAR_DATE_VALEUR_IVOLTE) FROM PARAMETRE"), std::vector<std::string>{"2024-06-30"});
}

// Published again as a first publication in company-access mode, where no component drops the copy: the copy
// is made anew, holding the dossier as it is now and nothing of the former copy.
TEST_F(PublicationWebMySQL, NouvellePremierePublicationSurUneCopieExistante) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"411000\", \"Clients\")");
  PublierDossier("", nullptr, -1, false);
  Brute->Executer("INSERT INTO d_d1.RELEVE_BQ (RBQ_CODE, JNL_CPT_CODE) VALUES (7, '512000')");
  Sql("UPDATE COMPTE SET CPT_LIB = \"Clients France\" WHERE CPT_CODE = \"411000\"");
  EXPECT_NO_THROW(PublierDossier("", nullptr, -1, false));
  EXPECT_EQ(LireWeb("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '411000'"), std::vector<std::string>{"Clients France"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM RELEVE_BQ"), std::vector<std::string>{"0"});
  EXPECT_TRUE(EstDossierPublieWeb("1", "D1"));
  // A copy that is not there is no error either.
  Brute->Executer("DROP DATABASE d_d1");
  EXPECT_NO_THROW(SupprimerBaseWeb("d_d1"));
}

// Published again while its copy is connected: the copy made anew is the one connected afterwards, and what the
// dossier writes to it from then on reaches it.
TEST_F(PublicationWebMySQL, NouvellePublicationLaCopieConnecteeLeResteSurLaNouvelle) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"411000\", \"Clients\")");
  PublierDossier("", nullptr, -1, false);
  ASSERT_TRUE(Compta().OuvrirDossierMySQL(true));
  PublierDossier("", nullptr, -1, false);
  EXPECT_TRUE(DossierWebConnecte(true));
  KELBdd::ExecuterSQL(Compta().MySQLDataBaseDB_D_COMPTA(), "UPDATE COMPTE SET CPT_LIB = \"Clients web\"");
  EXPECT_EQ(LireWeb("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '411000'"), std::vector<std::string>{"Clients web"});
}

TEST_F(PublicationWebMySQL, DossierInconnuDesCommunsNonPublie) {
  CreerCopieVide();
  try {
    PublierDossier("ZZ", nullptr, 0, true);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Dossier \"1ZZ\" non trouvé !");
  }
  EXPECT_FALSE(EstDossierPublieWeb("1", "D1"));
}

// The backup that the first publication copies from could not be written: nothing is published.
TEST_F(PublicationWebMySQL, SauvegardeEchoueeRienNestPublie) {
  Ecrire("pas-un-dossier", "x");
  ParametrageCommun().RepTemporaire = Chemin("pas-un-dossier");
  try {
    PublierDossier("", nullptr, -1, false);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()).rfind("La sauvegarde du dossier a échoué : le dossier n'est pas publié !", 0), 0u)
        << e.what();
  }
  EXPECT_FALSE(EstDossierPublieWeb("1", "D1"));
  EXPECT_TRUE(Brute->Ouvrir("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = 'd_d1'").Lignes.empty());
}

// The web copy's database is dropped by the component's SQL tools, with the system account on the web server.
TEST_F(PublicationWebMySQL, SuppressionDeLaBaseParLesOutilsDuComposant) {
  DataModuleBDDCommun().SetModeAccesClient(false);
  test::TComposantQuibTest composant;
  struct TOutils : KELQuibClientCOM::KELOutilsSql {
    bool ConnectMaintenance(const std::string& U, const std::string&, const std::string& S) override {
      Appels.push_back("connexion " + U + " " + S);
      return true;
    }
    bool supprime(const std::string& Nom) override {
      Appels.push_back("supprime " + Nom);
      return true;
    }
    std::vector<std::string> Appels;
  };
  auto outils = std::make_shared<TOutils>();
  composant.Servir(&test::TFabriqueQuibTest::OutilsSql, std::shared_ptr<KELQuibClientCOM::KELOutilsSql>(outils));
  for (const char* nom : {"d_d1`; DROP DATABASE x", "", "d_d1 "}) {
    try {
      SupprimerBaseWeb(nom);
      ADD_FAILURE() << nom;
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()), Format("Nom de base de données \"%s\" incorrect !", nom));
    }
  }
  EXPECT_TRUE(outils->Appels.empty());
  SupprimerBaseWeb("d_d1");
  EXPECT_EQ(outils->Appels, (std::vector<std::string>{"connexion " + TServeurTest::Lire().Utilisateur + " " +
                                                          TServeurTest::Lire().Emplacement(),
                                                      "supprime d_d1"}));
}

}  // namespace
}  // namespace kel
