// The web copy of a published dossier on the test run's MariaDB server (the dossier itself in Jet files):
// its opening and what keeps it out of reach, its tables caught up from DB_D_IVOLTA.STRUCT, literals that
// end in a backslash, the guards before validation, the web user's functions, the values written to it, and
// the web copy of the accounting commons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "data/memtable/MemTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/MajBalance.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/ServeurCopiesTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

class CopieWebMySQL : public TDossierOuvertTest {
protected:
  CopieWebMySQL() {
    if (!TServeurTest::Lire().Present()) return;
    Brute = ConnexionBrute();
    Brute->Executer("DROP DATABASE IF EXISTS d_d1");
    Brute->Executer("DROP DATABASE IF EXISTS C_COMPTA");
    Brute->Executer("CREATE DATABASE d_d1 CHARACTER SET latin1");
    test::CopiesSurServeurTest();
    Sql("INSERT INTO COLLABORATEUR (COL_CODE, COL_LIB) VALUES ('ADMIN', 'Administrateur')", "DB_C_COMMUN");
  }
  void SetUp() override { ASSERT_TRUE(TServeurTest::Lire().Present()) << "serveur MariaDB de test absent"; }
  ~CopieWebMySQL() override {
    Compta().FermerDossierMySQL();
    Compta().FermerCommun();
    DataModuleBDDCommun().SetModeAccesClient(false);
    DataModuleBDDCommun().SetWebUserId(-1);
    DefinirServicesInitBDD({});
    if (Brute) {
      Brute->Executer("DROP DATABASE IF EXISTS d_d1");
      Brute->Executer("DROP DATABASE IF EXISTS C_COMPTA");
    }
  }
  // What another program reads from the web copy.
  std::vector<std::string> LireWeb(const std::string& Requete) {
    return test::LignesServeurTest("d_d1", Requete);
  }
  void OuvrirCopie() {
    DataModuleBDDCommun().SetModeAccesClient(true);
    ASSERT_TRUE(Compta().OuvrirDossierMySQL(true)) << (Messages.empty() ? "" : Messages.back());
    ASSERT_TRUE(Web().Connected());
  }
  static TKELDataBase& Web() { return Compta().MySQLDataBaseDB_D_COMPTA(); }
  static void SqlWeb(const std::string& Requete) { KELBdd::ExecuterSQL(Web(), Requete); }

  std::unique_ptr<TMySQLDatabase> Brute;
};

TEST_F(CopieWebMySQL, CollaborateurAdminExige) {
  Sql("DELETE FROM COLLABORATEUR WHERE COL_CODE = 'ADMIN'", "DB_C_COMMUN");
  DataModuleBDDCommun().SetModeAccesClient(true);
  EXPECT_FALSE(Compta().OuvrirDossierMySQL(true));
  EXPECT_FALSE(Web().Connected());
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), "Vous devez créer le code collaborateur \"ADMIN\" pour vous connecter à la base Praxova !");
}

// Without the client component only company-access mode reaches the copy; the dossier is told it will close.
TEST_F(CopieWebMySQL, HorsAccesEntrepriseLaCopieEstHorsDePortee) {
  EXPECT_FALSE(Compta().OuvrirDossierMySQL(true));
  EXPECT_FALSE(Web().Connected());
  EXPECT_FALSE(DossierWebConnecte(true));
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(),
            "ATTENTION !!!\r\nLedgora ne peut plus se connecter au dossier sous i-Praxova,\r\nles données ne seront "
            "plus synchronisées.\r\nLe dossier va être fermé !");
}

TEST_F(CopieWebMySQL, CopieOuverteSesTablesCreeesPuisFermee) {
  OuvrirCopie();
  EXPECT_EQ(Web().DatabaseName(), "d_d1");
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = 'd_d1' AND TABLE_NAME IN "
                    "('SYNCHRO_ENREG', 'WUSER_DROIT', 'FONCTION', 'ECRITURE', 'PARAMETRE')"),
            std::vector<std::string>{"5"});
  EXPECT_TRUE(DossierWebConnecte(true));
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "1");
  EXPECT_FALSE(DossierWebConnecte(false));
  EXPECT_TRUE(DossierWebConnecte(true));
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "0");
  EXPECT_TRUE(DossierWebConnecte(false));
  // A second opening on the schema that now holds every table.
  Compta().FermerDossierMySQL();
  EXPECT_FALSE(Web().Connected());
  EXPECT_EQ(Web().DatabaseName(), "");
  OuvrirCopie();
}

// The dossier's balance goes to its web copy on a connection of the copy thread's own, prepared as the copy
// is; the copy's rows are replaced whole.
TEST_F(CopieWebMySQL, BalanceCopieeSurLaCopieWeb) {
  OuvrirCopie();
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "0");
  Sql("INSERT INTO BALANCE (CPT_CODE) VALUES ('606100')");
  Sql("INSERT INTO BALANCE (CPT_CODE) VALUES ('C0001')");
  SqlWeb("INSERT INTO BALANCE (CPT_CODE) VALUES ('ANCIEN')");
  {
    TMajBalance maj;
    maj.CreerBalanceMySQL();
    maj.AttendreCopieBalance();
  }
  EXPECT_EQ(Rapport().find("synchronisation de la balance"), std::string::npos) << Rapport();
  EXPECT_EQ(LireWeb("SELECT CPT_CODE FROM BALANCE ORDER BY CPT_CODE"), (std::vector<std::string>{"606100", "C0001"}));
}

// An account used by entries of the web copy only is used, once the copy is open.
TEST_F(CopieWebMySQL, CompteUtiliseDansLaCopieWeb) {
  EXPECT_FALSE(CompteUtiliseEnEcritures("604000"));
  OuvrirCopie();
  SqlWeb("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR) VALUES (7, 1, '604000', 3)");
  EXPECT_TRUE(CompteUtiliseEnEcritures("604000"));
  EXPECT_FALSE(CompteUtiliseEnEcritures("605000"));
  Compta().FermerDossierMySQL();
  EXPECT_FALSE(CompteUtiliseEnEcritures("604000"));
}

// The copy's statements keep the Jet literals untranslated: a backslash is a character, also at the end.
TEST_F(CopieWebMySQL, BarreObliqueFinaleResteDansSonLitteral) {
  OuvrirCopie();
  SqlWeb("INSERT INTO SYNCHRO_ENREG (SE_FONC_CODE, SE_REQUETE, SE_COMMENTAIRE) VALUES ('CLET', 'C:\\dossier\\', "
         "'l''apostrophe')");
  std::unique_ptr<TKELTable> table = KELBdd::CreerTable(Web(), "SYNCHRO_ENREG", "PrimaryKey", true);
  table->Append();
  table->FieldByName("SE_FONC_CODE").SetAsString("CPLC");
  table->FieldByName("SE_REQUETE").SetAsString("fin\\");
  table->FieldByName("SE_COMMENTAIRE").SetAsString("', 'x') -- \\");
  table->Post();
  EXPECT_EQ(LireWeb("SELECT SE_FONC_CODE, SE_REQUETE, SE_COMMENTAIRE FROM SYNCHRO_ENREG ORDER BY SE_CODE"),
            (std::vector<std::string>{"CLET|C:\\dossier\\|l'apostrophe", "CPLC|fin\\|', 'x') -- \\"}));
  EXPECT_EQ(NbOperationsWebEnAttente("CLET"), 1);
  EXPECT_EQ(NbOperationsWebEnAttente("x\\"), 0);
}

TEST_F(CopieWebMySQL, ValidationRefuseeTantQueLeTravailWebResteARecuperer) {
  OuvrirCopie();
  EXPECT_TRUE(ControlerValidationDossierWeb());
  // An entry of exercise N (2024) keyed on the web and not yet brought back.
  SqlWeb("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_CODE_MDB) VALUES (1, 2024, 12, 0)");
  SqlWeb("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_JOUR) VALUES (1, 1, 31)");
  EXPECT_FALSE(ControlerValidationDossierWeb());
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), "Opération impossible !\r\nToutes les écritures/opérations client n'ont pas été récupérées.");
  SqlWeb("UPDATE ECRITURE SET ECR_CODE_MDB = NULL");
  EXPECT_FALSE(ControlerValidationDossierWeb());
  // Brought back, or dated in N+1: nothing blocks.
  SqlWeb("UPDATE ECRITURE SET ECR_CODE_MDB = 7");
  EXPECT_TRUE(ControlerValidationDossierWeb());
  SqlWeb("UPDATE ECRITURE SET ECR_CODE_MDB = 0, ECR_ANNEE = 2025, ECR_MOIS = 1");
  SqlWeb("UPDATE LIGNE_ECRITURE SET LE_JOUR = 1");
  EXPECT_TRUE(ControlerValidationDossierWeb());
  // A pending operation of the four kinds blocks; an integrated bank statement ("CIRB") does not.
  SqlWeb("INSERT INTO SYNCHRO_ENREG (SE_FONC_CODE) VALUES ('CIRB')");
  EXPECT_TRUE(ControlerValidationDossierWeb());
  SqlWeb("INSERT INTO SYNCHRO_ENREG (SE_FONC_CODE) VALUES ('CRBQ')");
  EXPECT_FALSE(ControlerValidationDossierWeb());
  EXPECT_EQ(NbOperationsWebEnAttente("CRBQ"), 1);
  EXPECT_EQ(NbOperationsWebEnAttente("CIRB"), 1);
  EXPECT_EQ(NbOperationsWebEnAttente("CCOR"), 0);
}

TEST_F(CopieWebMySQL, FonctionsDeLUtilisateurWeb) {
  OuvrirCopie();
  SqlWeb("INSERT INTO FONCTION (FONC_CODE) VALUES ('TSAI')");
  SqlWeb("INSERT INTO FONCTION (FONC_CODE) VALUES ('TLET')");
  SqlWeb("INSERT INTO WUSER_DROIT (WUSER_ID, WUSERDRT_CODE, WUSERDRT_I_TYPE) VALUES (5, 'TSAI', 1)");
  SqlWeb("INSERT INTO WUSER_DROIT (WUSER_ID, WUSERDRT_CODE, WUSERDRT_I_TYPE) VALUES (5, 'TLET', 0)");
  const auto codes = [] {
    Compta().ChargerFonctionsAccesClient();
    TMemTable& t = Compta().kbmMemTableFonctionAccesClient();
    std::vector<std::string> r;
    for (t.First(); !t.Eof(); t.Next()) r.push_back(t.FieldByName("FONC_CODE").AsString());
    return r;
  };
  EXPECT_EQ(codes(), (std::vector<std::string>{"TLET", "TSAI"}));
  DataModuleBDDCommun().SetWebUserId(5);
  EXPECT_EQ(codes(), std::vector<std::string>{"TSAI"});
  EXPECT_TRUE(Compta().kbmMemTableFonctionAccesClient().FindKey({Variant("tsai")}));
  // A user without rights of his own sees the whole list.
  DataModuleBDDCommun().SetWebUserId(9);
  EXPECT_EQ(codes(), (std::vector<std::string>{"TLET", "TSAI"}));
}

TEST_F(CopieWebMySQL, ValeursEcritesAussiSurLaCopie) {
  OuvrirCopie();
  SqlWeb("INSERT INTO PARAMETRE (PAR_IVOLTA) VALUES (0)");
  Compta().SetParIVolta(true);
  EXPECT_TRUE(Compta().ParIVolta());
  EXPECT_EQ(LireWeb("SELECT PAR_IVOLTA FROM PARAMETRE"), std::vector<std::string>{"1"});
  Compta().SetParIVolta(false);
  EXPECT_EQ(LireWeb("SELECT PAR_IVOLTA FROM PARAMETRE"), std::vector<std::string>{"0"});
  EcrireDateValeurIVolte(EncodeDate(2024, 6, 30));
  EXPECT_EQ(DateValeurIVolte(), EncodeDate(2024, 6, 30));
  EXPECT_EQ(LireWeb("SELECT DATE(PAR_DATE_VALEUR_IVOLTE) FROM PARAMETRE"), std::vector<std::string>{"2024-06-30"});
}

// The accounting program opens a dossier published for the web accounting product: a company without the
// collaborator's web access is sent away; with it the dossier opens, the publication read from the copy.
TEST_F(CopieWebMySQL, DossierPublieALOuvertureDuProgrammeComptable) {
  OuvrirCopie();
  SqlWeb("DELETE FROM PARAMETRE");
  SqlWeb("INSERT INTO PARAMETRE (PAR_IVOLTA) VALUES (1)");
  Compta().FermerDossierMySQL();
  struct TRemise {
    ~TRemise() {
      DefinirProgrammeSuiteEnCours(TProgrammeSuite::Autre);
      DataModuleBDDCommun().EnregDossier().DOS_PUBLI_WEB = false;
      ConnexionCollaborateur().SetAccesCollabComptaEntWeb(false);
    }
  } remise;
  DefinirProgrammeSuiteEnCours(TProgrammeSuite::Compta);
  DataModuleBDDCommun().EnregDossier().DOS_PUBLI_WEB = true;
  for (const bool accesWeb : {false, true}) {
    Messages.clear();
    ConnexionCollaborateur().SetAccesCollabComptaEntWeb(accesWeb);
    EXPECT_EQ(OuvrirCopieWebALOuverture(), accesWeb);
    EXPECT_TRUE(Compta().ParIVolta());
    EXPECT_EQ(Messages, accesWeb ? std::vector<std::string>{}
                                 : std::vector<std::string>{
                                       "Ce dossier a été publié pour i-Volta ! \r\nVeuillez-vous rapprocher de votre "
                                       "cabinet si toutefois vous souhaitez utiliser i-Volta.\r\n\r\nL'application va "
                                       "se fermer !"});
    EXPECT_EQ(LireWeb("SELECT PAR_IVOLTA FROM PARAMETRE"), std::vector<std::string>{"1"});
    Compta().FermerDossierMySQL();
  }
}

TEST_F(CopieWebMySQL, CopieWebDesCommunsSeulementQuandElleExiste) {
  TKELDataBase& communs = Compta()._MySQLDatabaseDB_C_COMPTA();
  EXPECT_FALSE(communs.Connected());
  Brute->Executer("CREATE DATABASE C_COMPTA CHARACTER SET latin1");
  EXPECT_TRUE(Compta()._MySQLDatabaseDB_C_COMPTA().Connected());
  EXPECT_EQ(communs.DatabaseName(), "C_COMPTA");
  Compta().FermerCommun();
  EXPECT_FALSE(communs.Connected());
}

TEST_F(CopieWebMySQL, CopieWebDesCommunsInjoignable) {
  ParametrageCommun().SrvSQLIVolte = "127.0.0.1:1";
  try {
    Compta()._MySQLDatabaseDB_C_COMPTA();
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Erreur lors de la connexion à la base de données de Praxova !", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace kel
