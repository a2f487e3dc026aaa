// The remote engine against the tests' own service, in-process: over gRPC (h2c) and over JSON (the HTTPS peer
// handing the deciphered requests to the service in-process, TClientDirectServiceTest), the service playing a "KEL" server (writes sent at once)
// or a "MySQL" one (writes queued and sent by the sender thread, blocks of 300). The tables are made on the
// service's side: this engine refuses structure changes. In the program on the server, the same cases run with
// the service forwarding to the test run's MariaDB server, in schemas of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <csignal>
#include <sys/resource.h>
#include <thread>

#include "data/KELBdd.h"
#include "data/PanneauStatutServeur.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/engines/tests/SQLiteBaseTest.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "data/engines/tests/ParametresDatesTest.h"
#include "data/remote/KELConversionsGRPC.h"
#include "data/sql/KELSQL.h"
#include "data/remote/TKELClientServiceComptabiliteGRPC.h"
#include "data/remote/TKELGrpcPool.h"
#include "data/remote/json/TKELClientServiceComptabiliteWCF.h"
#include "data/remote/json/tests/ServeurJSONTest.h"
#include "data/remote/tests/ClientDirectServiceTest.h"
#include "data/remote/moteur/TKELMoteurWebService.h"
#include "data/remote/tests/EchelleDelaisTest.h"
#include "data/remote/tests/TServiceComptabiliteTest.h"
#include "data/remote/web/TWebPostService.h"
#include "dossier/SynchroDocuments.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCryptage.h"
#include "foundation/KELParametre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

const std::string UuidTest = "0123456789abcdef-session";

struct TCasMoteur {
  TTypeService Transport;
  TTypeMoteur Serveur;
  bool MariaDB = false;  // the service forwards to the test run's MariaDB server
};

std::string NomCas(const ::testing::TestParamInfo<TCasMoteur>& Info) {
  return std::string(Info.param.Transport == TTypeService::GRPC ? "GRPC" : "JSON") +
         (Info.param.MariaDB ? "_MariaDB" : Info.param.Serveur == TTypeMoteur::MySQL ? "_MySQL" : "_KEL");
}

// The service, the transport's peer, and a database COMPTA whose engine is the remote one.
class TMoteurWebServiceTest : public ::testing::TestWithParam<TCasMoteur> {
protected:
  static constexpr const char* Structure =
      "#STRUCTURE VERSION: 1\n"
      "ECRITURE;ECR_ID;AUTOINC;0;N;O;\n"
      "ECRITURE;ECR_DATE;DATE;0;O;N;\n"
      "ECRITURE;CPT_CODE;VARCHAR;10;N;O;\n"
      "ECRITURE;ECR_LIB;VARCHAR;300;O;N;\n"
      "ECRITURE;ECR_MONTANT;DOUBLE;0;O;N;\n"
      "ECRITURE;ECR_LETTRE;BOOLEAN;0;O;O;\n"
      "COMPTE;CPT_CODE;VARCHAR;10;N;O;\n"
      "COMPTE;CPT_LIB;VARCHAR;50;O;N;\n"
      "COMPTE;CPT_ACTIF;BOOLEAN;0;O;O;\n"
      "COMPTE;CPT_NOTE;MEMO;0;O;N;\n"
      "COMPTE;CODE;VARCHAR;10;O;N;\n"
      "#INDEX\n"
      "ECRITURE;PK_ECRITURE;P;ECR_ID;A\n"
      "COMPTE;PK_COMPTE;P;CPT_CODE;A\n"
      "#TABLES\n"
      "ECRITURE\n"
      "COMPTE\n";

  void SetUp() override {
    KELParametre::ToutSupprimer();
    KELParametre::Ajouter("/UUID=" + UuidTest);
    KELParametre::Ajouter("/CNX=c42");
    TWebPostService::DefinirFichierCAParDefaut(test::CertificatsTest().CA);
    TServiceComptabiliteTest::TOptions options;
    options.TypeMoteur = GetParam().Serveur;
    if (GetParam().MariaDB) {
      const TServeurTest& s = TServeurTest::Lire();
      ASSERT_TRUE(s.Present()) << "serveur MariaDB de test absent : lancer les tests par ctest";
      std::random_device alea;
      options.MySQL = TServiceComptabiliteTest::TOptions::TServeurMySQL{
          s.Hote, s.Utilisateur, s.MotDePasse, "t_" + std::to_string(alea() % 1000000000u) + "_", s.Port};
    }
    Service = std::make_unique<TServiceComptabiliteTest>(options);
    if (GetParam().MariaDB) {
      // Transactional tables: a block is one call, all or nothing.
      Service->ExecuterLocalement(
          "COMPTA",
          "CREATE TABLE ECRITURE (ECR_ID int(11) NOT NULL auto_increment, ECR_DATE datetime default NULL, "
          "CPT_CODE varchar(10) NOT NULL, ECR_LIB varchar(300) default '', ECR_MONTANT double default NULL, "
          "ECR_LETTRE bit(1) NOT NULL default 0, PRIMARY KEY (ECR_ID)) ENGINE=InnoDB DEFAULT CHARSET=latin1;"
          "CREATE TABLE COMPTE (CPT_CODE varchar(10) NOT NULL, CPT_LIB varchar(50) default '', "
          "CPT_ACTIF bit(1) NOT NULL default 1, CPT_NOTE longtext, CODE varchar(10), PRIMARY KEY (CPT_CODE)) "
          "ENGINE=InnoDB DEFAULT CHARSET=latin1");
    } else {
      Service->ExecuterLocalement(
          "COMPTA",
          "CREATE TABLE ECRITURE (ECR_ID INTEGER PRIMARY KEY AUTOINCREMENT, ECR_DATE DATETIME, CPT_CODE VARCHAR(10), "
          "ECR_LIB VARCHAR(300), ECR_MONTANT FLOAT, ECR_LETTRE BIT);"
          "CREATE TABLE COMPTE (CPT_CODE VARCHAR(10) PRIMARY KEY, CPT_LIB VARCHAR(50), CPT_ACTIF BIT, CPT_NOTE TEXT, "
          "CODE VARCHAR(10))");
    }
    std::string adresse;
    if (GetParam().Transport == TTypeService::GRPC) {
      adresse = Service->Adresse("/compta?UUID=" + UuidTest + "&cnx=c42");
    } else {
      Pont = std::make_unique<TClientDirectServiceTest>(*Service);
      Json = std::make_unique<test::TServeurJSONTest>(*Pont);
      adresse = Json->Adresse(UuidTest, "compta", "c42");
    }
    Repertoire.Ecrire("DB_COMPTA.STRUCT", Structure);
    Base = std::make_unique<TKELDataBase>();
    Base->SetName("BaseCompta");
    Base->SetDatabaseName("COMPTA");
    Base->SetRepertoireStructure(Repertoire.Chemin());
    Base->SetNomFichierStruct("DB_COMPTA.STRUCT");
    ASSERT_EQ(TKELDataBase::ObtenirTypeMoteur(adresse).Genre(), gmWebService);
    Base->CreerMoteur(TKELDataBase::ObtenirTypeMoteur(adresse), adresse, "", "COMPTA");
    Moteur = dynamic_cast<TKELMoteurWebService*>(Base->Moteur());
    ASSERT_NE(Moteur, nullptr);
    Moteur->SetTypeService(GetParam().Transport);
  }

  void TearDown() override {
    try {
      Base.reset();
    } catch (...) {
    }
    ReinitialiserFinProcessusService();
    Json.reset();
    Pont.reset();
    TKELGrpcPool::LibererInstanceSingleton();
    Service.reset();
    TWebPostService::DefinirFichierCAParDefaut("");
    KELParametre::ToutSupprimer();
  }

  bool MySQL() const { return GetParam().Serveur == TTypeMoteur::MySQL; }

  // The rows as the service's store holds them, each row's values joined by "|".
  std::vector<std::string> Lire(const std::string& Requete) {
    Moteur->FermerConnexion();
    TServiceComptabiliteTest::TOptions options;
    TKELClientServiceComptabiliteGRPC client(Service->Adresse("/lecture"), 10000, false);
    TRequeteSelectBDDParam p;
    p.RequeteSelectBDD.Requete.Bdd.NomBDD = "COMPTA";
    p.RequeteSelectBDD.Requete.Requete = Requete;
    std::vector<std::string> lignes;
    for (const auto& l : client.ExecuterRequeteSelect(p).ListeValeurs) {
      std::string t;
      for (size_t i = 0; i < l.Valeurs.size(); ++i) t += (i > 0 ? "|" : "") + l.Valeurs[i];
      lignes.push_back(t);
    }
    return lignes;
  }

  // The calls of a method the service received, and the statements of each.
  std::vector<TAppelRecu> Appels(const std::string& Methode) {
    std::vector<TAppelRecu> r;
    for (const auto& a : Service->Journal())
      if (a.Methode == Methode) r.push_back(a);
    return r;
  }

  void AjouterEcriture(TJeuSQLite& E, const std::string& Compte, const std::string& Libelle, double Montant) {
    E.Append();
    E.FieldByName("ECR_DATE").SetAsDateTime(EncodeDate(2024, 3, 5));
    E.FieldByName("CPT_CODE").SetAsString(Compte);
    E.FieldByName("ECR_LIB").SetAsString(Libelle);
    E.FieldByName("ECR_MONTANT").SetAsFloat(Montant);
    E.FieldByName("ECR_LETTRE").SetAsBoolean(true);
    Moteur->Ajouter(E, nullptr);
    E.Post();
  }

  void AjouterComptes() {
    Service->ExecuterLocalement("COMPTA",
                                "INSERT INTO COMPTE VALUES ('411', 'Clients  ', 1, 'note  ', 'C1');"
                                "INSERT INTO COMPTE VALUES ('512', ' ', 0, '', 'C2');"
                                "INSERT INTO COMPTE VALUES ('601', 'Achats', 1, '', 'C3')");
  }

  std::unique_ptr<TServiceComptabiliteTest> Service;
  std::unique_ptr<TClientDirectServiceTest> Pont;
  std::unique_ptr<test::TServeurJSONTest> Json;
  TRepertoireTemporaire Repertoire;
  std::unique_ptr<TKELDataBase> Base;
  TKELMoteurWebService* Moteur = nullptr;
};

// The service playing each server over each transport in the program on the file stores; forwarding to the
// test run's MariaDB server over each transport in the program on that server.
std::vector<TCasMoteur> CasDuProgramme() {
  if (ProgrammeSurMagasin(TMagasin::MariaDB))
    return {TCasMoteur{TTypeService::GRPC, TTypeMoteur::MySQL, true},
            TCasMoteur{TTypeService::WCF, TTypeMoteur::MySQL, true}};
  return {TCasMoteur{TTypeService::GRPC, TTypeMoteur::KEL}, TCasMoteur{TTypeService::GRPC, TTypeMoteur::MySQL},
          TCasMoteur{TTypeService::WCF, TTypeMoteur::KEL}, TCasMoteur{TTypeService::WCF, TTypeMoteur::MySQL}};
}
INSTANTIATE_TEST_SUITE_P(Transports, TMoteurWebServiceTest, ::testing::ValuesIn(CasDuProgramme()), NomCas);

TEST_P(TMoteurWebServiceTest, EcrireEtRelire) {
  Base->Open();
  EXPECT_TRUE(Moteur->GetConnecte());
  EXPECT_EQ(Moteur->GetBaseMySQL(), MySQL());
  // The query string is the clients' only (the JSON client enciphers with its UUID).
  EXPECT_EQ(Moteur->Url().find('?'), std::string::npos);
  if (GetParam().Transport == TTypeService::GRPC) {
    const auto ouvertures = Appels("OuvrirConnexion");
    ASSERT_EQ(ouvertures.size(), 1u);
    EXPECT_EQ(ouvertures[0].ParamConnexion.Uuid, UuidTest);
    EXPECT_EQ(ouvertures[0].ParamConnexion.Cnx, "c42");
  }
  TJeuSQLite e("ECRITURE");
  e.Charger();
  AjouterEcriture(e, "411", "Vente 'comptant'", 12.5);
  AjouterEcriture(e, "512", "Règlement \"chèque\"", 7.25);
  // The auto-increment values come back from the service, queued or not.
  EXPECT_EQ(e.Colonne("ECR_ID"), "1|2");

  e.First();
  e.Edit();
  e.FieldByName("ECR_LIB").SetAsString("Vente modifiée");
  const TValeursChamps valeurs = {Variant(int64_t{1}), Variant(), Variant("411"), Variant("Vente modifiée")};
  Moteur->Modifier(e, "ECR_LIB", {}, valeurs);
  e.Post();
  e.Last();
  Moteur->Supprimer(e);
  e.Delete();

  // Read right after the queued writes: the read waits for them.
  TJeuSQLite relue("ECRITURE");
  relue.Charger();
  EXPECT_EQ(relue.Colonne("ECR_LIB"), "Vente modifiée");
  EXPECT_EQ(relue.Colonne("ECR_DATE"), "05/03/2024");
  EXPECT_EQ(relue.Colonne("ECR_LETTRE"), "True");
  EXPECT_EQ(relue.Colonne("ECR_MONTANT"), "12,5");

  // A date written with the engine's own literal finds its row.
  TJeuSQLite parDate("ECRITURE", "TKELQuery");
  Moteur->ExecuterSQL(parDate,
                      "SELECT ECR_ID, ECR_LIB FROM ECRITURE WHERE ECR_DATE = " +
                          Moteur->FormaterDateHeure(2024, 3, 5, EncodeDate(2024, 3, 5)),
                      true, false, false, false);
  EXPECT_EQ(parDate.RecordCount(), 1);
  EXPECT_EQ(parDate.FieldByName("ECR_LIB").AsString(), "Vente modifiée");

  // A second run on the same data: the service's rows stay, the new ones follow.
  Base->Close();
  EXPECT_FALSE(Moteur->GetConnecte());
  Base->Open();
  TJeuSQLite encore("ECRITURE");
  encore.Charger();
  AjouterEcriture(encore, "601", "Achat", 3);
  EXPECT_EQ(encore.Colonne("ECR_ID"), "1|3");
}

// An insert whose auto-increment value the server does not give fails its caller, and the row is not kept.
// A statement's fields are built from the column types the service sends: a BIT column gives a Boolean field,
// read as the local engines read it, on a SQLite store as on MariaDB.
// A date parameter of a query compares as a date on the service's server, as on the local engines.
TEST_P(TMoteurWebServiceTest, ParametreDateCompareCommeUneDate) {
  Base->Open();
  VerifierParametresDates(*Base);
}

TEST_P(TMoteurWebServiceTest, ColonneBitEnChampBooleen) {
  AjouterComptes();
  Base->Open();
  TJeuSQLite q("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(q, "SELECT CPT_CODE, CPT_ACTIF FROM COMPTE ORDER BY CPT_CODE", true, false, false, false);
  ASSERT_NE(q.FindField("CPT_ACTIF"), nullptr);
  EXPECT_EQ(q.FieldByName("CPT_ACTIF").DataType(), ftBoolean);
  const struct {
    const char* Compte;
    bool Actif;
    const char* Texte;
  } Cas[] = {{"411", true, "True"}, {"512", false, "False"}, {"601", true, "True"}};
  ASSERT_EQ(q.RecordCount(), 3);
  q.First();
  for (const auto& c : Cas) {
    EXPECT_EQ(q.FieldByName("CPT_CODE").AsString(), c.Compte);
    EXPECT_EQ(q.FieldByName("CPT_ACTIF").AsBoolean(), c.Actif) << c.Compte;
    EXPECT_EQ(q.FieldByName("CPT_ACTIF").AsString(), c.Texte) << c.Compte;
    q.Next();
  }
}

// Two columns of one name (a table read twice): the second gets a field of its own, and each keeps its value.
TEST_P(TMoteurWebServiceTest, ColonnesDeMemeNom) {
  AjouterComptes();
  Base->Open();
  TJeuSQLite q("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(q,
                      "SELECT C.CPT_CODE, D.CPT_CODE FROM COMPTE C, COMPTE D WHERE C.CPT_CODE = '411' AND "
                      "D.CPT_CODE = '512'",
                      true, false, false, false);
  ASSERT_EQ(q.FieldCount(), 2);
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.Fields()[0]->AsString(), "411");
  EXPECT_EQ(q.Fields()[1]->AsString(), "512");
}

TEST_P(TMoteurWebServiceTest, InsertionAutoIncrementeeEnEchec) {
  Base->Open();
  TJeuSQLite e("ECRITURE");
  e.Charger();
  // Over JSON the peer stands between: the failure is the peer's answer 500.
  Service->DefinirStatut("ExecuterRequeteInsert", 13, "Requête en erreur : doublon", 1);
  try {
    AjouterEcriture(e, "411", "x", 1);
    ADD_FAILURE();
  } catch (const TKELDALException& ex) {
    EXPECT_EQ(ex.Message().rfind("Le serveur à renvoyé une erreur: \r\n\"", 0), 0u) << ex.Message();
  }
  EXPECT_EQ(e.State(), dsBrowse);
  EXPECT_EQ(e.RecordCount(), 0);
  // The peer's knob answers the error after running the statement: the next row gets the value after it.
  AjouterEcriture(e, "411", "y", 1);
  EXPECT_EQ(e.Colonne("ECR_ID"), "2");
}

TEST_P(TMoteurWebServiceTest, ChargementParCleEtPartiel) {
  AjouterComptes();
  Base->Open();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  EXPECT_EQ(compte.Colonne("CPT_LIB"), "Clients| |Achats");
  EXPECT_EQ(compte.Colonne("CPT_NOTE"), "note  ||");
  EXPECT_EQ(compte.Colonne("CPT_ACTIF"), "True|False|True");

  TJeuSQLite cle("COMPTE");
  Base->CreerChampsPersistantsTable(cle);
  cle.Open();
  EXPECT_TRUE(Moteur->ChargerEnregistrement(cle, "CPT_CODE", {Variant("512")}));
  EXPECT_EQ(cle.Colonne("CODE"), "C2");
  EXPECT_FALSE(Moteur->ChargerEnregistrement(cle, "CPT_CODE", {Variant("999")}));

  TJeuSQLite partiel("COMPTE");
  Base->CreerChampsPersistantsTable(partiel);
  partiel.Open();
  TMemTable* reference = Moteur->ObtenirDataSetReference(partiel, "CPT_CODE");
  ASSERT_NE(reference, nullptr);
  Moteur->RecupererEnregistrements(partiel, *reference, "CPT_CODE", {"601", "999"});
  ASSERT_EQ(reference->RecordCount(), 1);
  const int colonne = reference->FieldByName("CPT_LIB").Index();
  EXPECT_EQ(Moteur->ObtenirValeurChamp(partiel, *reference, partiel.FieldByName("CPT_LIB").Index(), colonne),
            Variant("Achats"));
  Moteur->RecupererEnregistrements(partiel, *reference, "CPT_CODE", {"411", "512"});
  EXPECT_EQ(reference->RecordCount(), 2);

  TJeuSQLite detail("COMPTE");
  Base->CreerChampsPersistantsTable(detail);
  detail.Open();
  Moteur->RenseignerTableDetail(detail, "CPT_ACTIF", {Variant(true)});
  EXPECT_EQ(detail.RecordCount(), 2);

  // Fields made from the service's column descriptions; a second column of one name is renamed.
  TJeuSQLite requete("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(requete, "SELECT CPT_CODE, CPT_LIB AS CPT_CODE, CPT_ACTIF FROM COMPTE ORDER BY 1", true,
                      false, false, false);
  ASSERT_NE(requete.FindField("CPT_CODE_1"), nullptr);
  EXPECT_FALSE(requete.FieldByName("CPT_CODE_1").Required());
  EXPECT_EQ(requete.RecordCount(), 3);

  // A query joining two tables reads its rows (the service is given no table name).
  std::unique_ptr<TKELQuery> jointure = KELBdd::CreerRequete(
      "COMPTA", "SELECT C.CPT_CODE, C.CPT_LIB FROM COMPTE C LEFT JOIN ECRITURE E ON E.CPT_CODE = C.CPT_CODE ORDER BY 1");
  std::vector<std::string> codes;
  for (jointure->First(); !jointure->Eof(); jointure->Next()) codes.push_back(jointure->FieldByName("CPT_CODE").AsString());
  EXPECT_EQ(codes, (std::vector<std::string>{"411", "512", "601"}));
}

// Structure changes are refused by the engine's statements, sent by EnvoyerRequete; other orders are refused.
TEST_P(TMoteurWebServiceTest, OrdresRefuses) {
  Base->Open();
  TJeuSQLite compte("COMPTE");
  struct {
    const char* Requete;
    const char* Message;
  } const cas[] = {
      {"CREATE TABLE T (A INTEGER)", "Moteur \"BaseCompta\" ne permet pas la modification de structure des tables !"},
      {"  DROP TABLE COMPTE", "Moteur \"BaseCompta\" ne permet pas la modification de structure des tables !"},
      {"GRANT ALL ON COMPTE", "GRANT: méthode non gérée !"},
  };
  Moteur->SetName("BaseCompta");
  for (const auto& c : cas) {
    try {
      Moteur->ExecuterSQL(compte, c.Requete, false, false, false, false);
      ADD_FAILURE() << c.Requete;
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
  TMemTable source;
  try {
    Moteur->CreerTable(false, source, compte);
    ADD_FAILURE();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Il n'est pas possible de créer une table avec le moteur web service !");
  }
  Moteur->EnvoyerRequete("CREATE TABLE T (A INTEGER)");
  Moteur->EnvoyerRequete("INSERT INTO T (A) VALUES (4)");
  EXPECT_EQ(Lire("SELECT A FROM T"), (std::vector<std::string>{"4"}));
}

// On a KEL server a write is run before ExecuterSQL returns and its error raises there; on a MySQL server
// it is queued and its error surfaces at the next synchronous call, or at the closing.
TEST_P(TMoteurWebServiceTest, ErreurDEcriture) {
  Base->Open();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  const std::string fautive = "UPDATE ABSENTE SET A = 1";
  if (!MySQL()) {
    EXPECT_THROW(Moteur->ExecuterSQL(compte, fautive, false, false, false, false), TKELDALException);
    return;
  }
  Moteur->ExecuterSQL(compte, fautive, false, false, false, false);
  try {
    TJeuSQLite relue("COMPTE");
    relue.Charger();
    ADD_FAILURE();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message().rfind("Le serveur à renvoyé une erreur: \r\n\"", 0), 0u) << e.Message();
  }
  // The next read is clean again.
  TJeuSQLite relue("COMPTE");
  relue.Charger();
  // An error of the last writes is raised by the closing, after the queue was sent.
  Moteur->ExecuterSQL(compte, fautive, false, false, false, false);
  EXPECT_THROW(Moteur->FermerConnexion(), TKELDALException);
  EXPECT_FALSE(Moteur->GetConnecte());
}

// A queued write's failure is told by the next read even when the client that read uses failed before on
// another statement: the earlier failure's text is not raised in its place.
TEST_P(TMoteurWebServiceTest, ErreurDEcritureApresUneLectureEnEchec) {
  if (!MySQL()) GTEST_SKIP() << "writes are queued on a MySQL server only";
  Base->Open();
  TJeuSQLite compte("COMPTE", "TKELQuery");
  std::string lectureFautive;
  // A refused read (over JSON the refusal a server gives at once, status 400).
  if (GetParam().Transport == TTypeService::WCF) {
    // The client's first failure is tried again silently.
    Json->AjouterPanne(400, "lecture refusée", "Select");
    Json->AjouterPanne(400, "lecture refusée", "Select");
  }
  try {
    Moteur->ExecuterSQL(compte, "SELECT * FROM LECTURE_ABSENTE", true, false, false, false);
    ADD_FAILURE();
  } catch (const TKELDALException& e) {
    lectureFautive = e.Message();
  }
  // The pool lends its three clients in turn: two reads, and the next call is the failed read's client.
  for (int i = 0; i < 2; ++i) {
    TJeuSQLite relue("COMPTE");
    relue.Charger();
  }
  Moteur->ExecuterSQL(compte, "UPDATE ECRITURE_ABSENTE SET A = 1", false, false, false, false);
  try {
    TJeuSQLite relue("COMPTE");
    relue.Charger();
    ADD_FAILURE() << "the failed write was never told";
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message().rfind("Le serveur à renvoyé une erreur: \r\n\"", 0), 0u) << e.Message();
    EXPECT_NE(e.Message(), lectureFautive);
  }
}

// Reads and the closing wait for the queued writes, those in flight included.
TEST_P(TMoteurWebServiceTest, LectureEtFermetureAttendentLaFile) {
  if (!MySQL()) GTEST_SKIP() << "writes are queued on a MySQL server only";
  AjouterComptes();
  Base->Open();
  Service->DefinirDelai("ExecuterRequeteUpdate", 150);
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  for (const char* code : {"411", "512", "601"}) {
    Moteur->ExecuterSQL(compte, std::string("UPDATE COMPTE SET CODE = 'X' WHERE CPT_CODE = '") + code + "'", false,
                        false, false, false);
  }
  EXPECT_GT(Moteur->NbOrdresEnAttente(), 0u);
  TJeuSQLite relue("COMPTE");
  relue.Charger();
  EXPECT_EQ(relue.Colonne("CODE"), "X|X|X");
  // The select came after the three updates.
  std::vector<std::string> ordre;
  for (const auto& a : Service->Journal())
    if (a.Methode == "ExecuterRequeteUpdate" || a.Methode == "ExecuterRequeteSelect") ordre.push_back(a.Methode);
  ASSERT_GE(ordre.size(), 4u);
  EXPECT_EQ(ordre[ordre.size() - 2], "ExecuterRequeteUpdate");
  EXPECT_EQ(ordre.back(), "ExecuterRequeteSelect");

  for (const char* code : {"411", "512", "601"}) {
    Moteur->ExecuterSQL(compte, std::string("UPDATE COMPTE SET CODE = 'Y' WHERE CPT_CODE = '") + code + "'", false,
                        false, false, false);
  }
  Moteur->FermerConnexion();
  EXPECT_EQ(Moteur->NbOrdresEnAttente(), 0u);
  Service->RetirerReglages();
  EXPECT_EQ(Lire("SELECT CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"Y", "Y", "Y"}));
}

// A queued write that a busy server answers after the clients' receive time-out (10 s once the engine is
// open, here on a scale of a tenth: 1 s) was applied: the work goes on, the next read raises nothing. Over
// JSON the peer hands the request to the service in-process, without a wait of its own: only the client's is
// tried.
TEST_P(TMoteurWebServiceTest, EcritureEnFileServieAuDelaDeLaReception) {
  if (!MySQL()) GTEST_SKIP() << "writes are queued on a MySQL server only";
  TEchelleDelaisTest echelle(0.1);
  AjouterComptes();
  Base->Open();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  Service->DefinirDelai("ExecuterRequeteUpdate", 2500);
  Moteur->ExecuterSQL(compte, "UPDATE COMPTE SET CODE = 'T' WHERE CPT_CODE = '512'", false, false, false, false);
  TJeuSQLite relue("COMPTE");
  EXPECT_NO_THROW(relue.Charger());
  EXPECT_EQ(relue.Colonne("CODE"), "C1|T|C3");
  Service->RetirerReglages();
  EXPECT_NO_THROW(Moteur->FermerConnexion());
}

// The service stopped while writes are queued: none is lost without a word; the closing raises the error.
// Over gRPC the service is gone (no answer): without an operator the run then ends, saying why; over JSON the
// peer in front of it still answers, with the error.
TEST_P(TMoteurWebServiceTest, ServiceArreteAvecDesEcrituresEnAttente) {
  if (!MySQL()) GTEST_SKIP() << "writes are queued on a MySQL server only";
  AjouterComptes();
  Base->Open();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  // Each write held 1 s: the service stops while the first is in flight and the other two wait, unless the
  // main thread is held off for three seconds (the stop lets the write in flight end, within its 2 s).
  Service->DefinirDelai("ExecuterRequeteUpdate", 1000);
  for (const char* code : {"411", "512", "601"}) {
    Moteur->ExecuterSQL(compte, std::string("UPDATE COMPTE SET CODE = 'Z' WHERE CPT_CODE = '") + code + "'", false,
                        false, false, false);
  }
  // Short waits for the service that is gone (a connection is tried twice).
  Moteur->ClientServiceComptaAsync()->SetTimeout(300);
  Moteur->ClientServiceComptaSync()->SetTimeout(300);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Service->Arreter();
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  try {
    Moteur->FermerConnexion();
    ADD_FAILURE();
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(GetParam().Transport, TTypeService::GRPC);
    EXPECT_EQ(e.CodeSortie(), 1);
    EXPECT_EQ(e.Message(), "Impossible d'établir la communication avec le serveur !\r\n\r\nL'application va se fermer !");
    EXPECT_EQ(messages, std::vector<std::string>{e.Message()});
  } catch (const TKELDALException& e) {
    EXPECT_EQ(GetParam().Transport, TTypeService::WCF);
    EXPECT_EQ(e.Message().rfind("Le serveur à renvoyé une erreur: \r\n\"", 0), 0u) << e.Message();
  }
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  EXPECT_EQ(Moteur->NbOrdresEnAttente(), 0u);
  EXPECT_FALSE(Moteur->GetConnecte());
}

// A request marks the server's activity in the main window's panel while it runs, and clears it afterwards,
// a failed read too; another thread leaves the panel alone.
TEST_P(TMoteurWebServiceTest, PanneauDActiviteServeur) {
  struct TPanneau : IPanneauStatutServeur, IBarreStatutServeur {
    std::vector<std::string> Textes;
    int Repeint = 0;
    void EcrireTexte(const std::string& Texte) override { Textes.push_back(Texte); }
    void Repeindre() override { ++Repeint; }
  } panneau;
  AjouterComptes();
  Base->Open();
  DefinirStatutServeur(&panneau, &panneau);
  struct TFin {
    ~TFin() { DefinirStatutServeur(nullptr, nullptr); }
  } fin;
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  EXPECT_EQ(panneau.Textes, (std::vector<std::string>{"1", ""}));
  EXPECT_EQ(panneau.Repeint, 2);

  // A failed read (over gRPC, where the service's SQL error raises at once; the JSON client's read policy
  // would try again first).
  if (GetParam().Transport == TTypeService::GRPC) {
    panneau.Textes.clear();
    TJeuSQLite requete("COMPTE", "TKELQuery");
    EXPECT_THROW(Moteur->ExecuterSQL(requete, "SELECT X FROM ABSENTE", true, false, false, false), TKELDALException);
    EXPECT_EQ(panneau.Textes, (std::vector<std::string>{"1", ""}));
  }

  // Every request of the main thread is marked, a write and a direct statement as a read.
  panneau.Textes.clear();
  Moteur->Executer("UPDATE COMPTE SET CODE = 'P' WHERE CPT_CODE = '411'");
  EXPECT_EQ(panneau.Textes, (std::vector<std::string>{"1", ""}));
  panneau.Textes.clear();
  Moteur->ExecuterSQL(compte, "UPDATE COMPTE SET CODE = 'Q' WHERE CPT_CODE = '411'", false, false, true, false);
  EXPECT_EQ(panneau.Textes, (std::vector<std::string>{"1", ""}));
  panneau.Textes.clear();
  (void)Moteur->BaseDeDonneesExiste("COMPTA");
  EXPECT_EQ(panneau.Textes, (std::vector<std::string>{"1", ""}));
  // The opening too.
  Base->Close();
  panneau.Textes.clear();
  Moteur->OuvrirConnexion();
  EXPECT_EQ(panneau.Textes, (std::vector<std::string>{"1", ""}));

  panneau.Textes.clear();
  std::thread([] { TActiviteServeur activite; }).join();
  EXPECT_TRUE(panneau.Textes.empty());
  // A request within another (a reopening inside a read) leaves the mark to the outer one.
  {
    TActiviteServeur lecture;
    { TActiviteServeur reouverture; }
    EXPECT_EQ(panneau.Textes, (std::vector<std::string>{"1"}));
  }
  EXPECT_EQ(panneau.Textes, (std::vector<std::string>{"1", ""}));
  panneau.Textes.clear();
  // Without its bar the panel is not written either.
  DefinirStatutServeur(&panneau, nullptr);
  { TActiviteServeur activite; }
  EXPECT_TRUE(panneau.Textes.empty());
}

// Queues one write that the service holds for a while and waits until the service has it, then queues two
// more behind it: one order in flight, two waiting in the queue.
void MettreEnAttente(TKELMoteurWebService& Moteur, TServiceComptabiliteTest& Service, TJeuSQLite& Compte,
                     int DelaiMs) {
  Service.DefinirDelai("ExecuterRequeteUpdate", DelaiMs);
  Moteur.ExecuterSQL(Compte, "UPDATE COMPTE SET CODE = 'A' WHERE CPT_CODE = '411'", false, false, false, false);
  for (int i = 0; i < 500 && Service.AppelsRecus("ExecuterRequeteUpdate") == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(Service.AppelsRecus("ExecuterRequeteUpdate"), 1);
  for (const char* code : {"512", "601"}) {
    Moteur.ExecuterSQL(Compte, std::string("UPDATE COMPTE SET CODE = 'A' WHERE CPT_CODE = '") + code + "'", false,
                       false, false, false);
  }
}

// Blocking the transactions drops the queued writes, never silently: the report says how many, and only the
// write already in flight reaches the service.
TEST_P(TMoteurWebServiceTest, TransactionsBloqueesSignalentLesEcrituresRetirees) {
  if (!MySQL()) GTEST_SKIP() << "writes are queued on a MySQL server only";
  AjouterComptes();
  TRepertoireTemporaire rapport;
  ASSERT_TRUE(KELLog::CreerFichierLog(rapport.Chemin(), "rapport.rpt"));
  struct TFin {
    ~TFin() { KELLog::Finaliser(); }
  } fin;
  Base->Open();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  // The write in flight is held until the queue has been looked at (a hold of fixed length could end first on
  // a loaded machine), then let go for the closing, which waits for it.
  struct TLacher {
    TServiceComptabiliteTest& S;
    ~TLacher() { S.RetirerReglages(); }
  } lacher{*Service};
  ASSERT_NO_FATAL_FAILURE(MettreEnAttente(*Moteur, *Service, compte, 110000));
  EXPECT_EQ(Moteur->NbOrdresEnAttente(), 3u);
  Moteur->SetTransactionsBloquees(true);
  EXPECT_TRUE(Moteur->TransactionsBloquees());
  EXPECT_EQ(Moteur->NbOrdresEnAttente(), 1u);
  Service->RetirerReglages();
  Moteur->FermerConnexion();
  EXPECT_EQ(Moteur->NbOrdresEnAttente(), 0u);
  std::ifstream f(rapport.Chemin() + "/rapport.rpt", std::ios::binary);
  const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The report is in CP1252.
  EXPECT_NE(texte.find("COMPTA - 2 requ\xEA" "te(s) en attente non envoy\xE9" "e(s) au serveur (transactions bloqu\xE9" "es)."),
            std::string::npos)
      << texte;
  EXPECT_EQ(Lire("SELECT CPT_CODE, CODE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|A", "512|C2", "601|C3"}));
}

// A fatal end while writes are still queued names how many the service never answered: here a cache error
// whose reconnection the service refuses, over JSON (the cache-error reconnection is the JSON client's). The
// reconnection does not wait for the write the sender has in flight: the three writes are still waiting
// when the run ends, and the end comes at once.
TEST_P(TMoteurWebServiceTest, FinFataleAvecDesEcrituresEnAttente) {
  if (!MySQL() || GetParam().Transport != TTypeService::WCF) {
    GTEST_SKIP() << "queued writes and the cache-error reconnection: JSON client on a MySQL server";
  }
  AjouterComptes();
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  struct TFin {
    ~TFin() { KelMessageDlg::DefinirRedirectionMessages(nullptr); }
  } fin;
  Base->Open();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  // The write in flight is held until the settings are removed below; the client's own time-out of that
  // write is far longer than the run's end.
  struct TLacher {
    TServiceComptabiliteTest& S;
    ~TLacher() { S.RetirerReglages(); }  // the held write and the queued ones then go without waiting
  } lacher{*Service};
  ASSERT_NO_FATAL_FAILURE(MettreEnAttente(*Moteur, *Service, compte, 110000));
  // Aimed at the caller's requests: the sender's next write passes them by.
  Json->AjouterPanne(500, "ERREUR CACHE : structure modifiée", "Existe");
  Json->AjouterPanne(200, "", "OuvrirConnexion");
  try {
    Moteur->BaseDeDonneesExiste("COMPTA");
    ADD_FAILURE();
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    // The writes not yet answered: the two queued, and the one in flight.
    const std::string fin =
        "\r\n3 requête(s) en attente n'ont pas été envoyée(s) au serveur !\r\n\r\nL'application va se fermer !";
    EXPECT_EQ(e.Message().rfind("Impossible d'effectuer la connexion au serveur !\r\n", 0), 0u) << e.Message();
    ASSERT_GE(e.Message().size(), fin.size());
    EXPECT_EQ(e.Message().substr(e.Message().size() - fin.size()), fin) << e.Message();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), e.Message());
  }
  EXPECT_EQ(Service->AppelsRecus("ExecuterRequeteUpdate"), 1);
}

TEST_P(TMoteurWebServiceTest, BlocDe650Ordres) {
  Base->Open();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  Moteur->DebutBlocTransactionnel();
  for (int i = 0; i < 650; ++i) {
    Moteur->EnvoyerRequete(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('%d', 'L')", i));
  }
  EXPECT_EQ(Moteur->NbOrdresBloc(), 50u);
  EXPECT_EQ(Moteur->OrdresBlocEnvoyes(), 600u);
  // An insert that needs its auto-increment value goes at once, after what the block holds, and gets its code.
  TJeuSQLite e("ECRITURE");
  e.Charger();
  AjouterEcriture(e, "411", "x", 1);
  EXPECT_EQ(Moteur->NbOrdresBloc(), 0u);
  EXPECT_EQ(Moteur->OrdresBlocEnvoyes(), 650u);
  EXPECT_EQ(e.Colonne("ECR_ID"), "1");
  Moteur->FinBlocTransactionnel();
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  std::vector<size_t> tailles;
  for (const auto& a : Appels("BlocTransactionnel")) tailles.push_back(a.Requetes.size());
  EXPECT_EQ(tailles, (std::vector<size_t>{300, 300, 50}));
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"650"}));
  EXPECT_EQ(Lire("SELECT ECR_ID FROM ECRITURE"), (std::vector<std::string>{"1"}));
  try {
    Moteur->FinBlocTransactionnel();
    ADD_FAILURE();
  } catch (const TKELDALException& ex) {
    EXPECT_EQ(ex.Message(), "Bloc transactionnel n'est pas activé !");
  }
}

// Inside a block on a MySQL server, a row after one the server numbered takes the next code in the block,
// without a call: through a dataset and through a statement of its own. A row another program inserted
// meanwhile under such a code makes the block's call fail whole: nothing is written under a code not free.
TEST_P(TMoteurWebServiceTest, NumerotationDansLeBloc) {
  if (!MySQL()) GTEST_SKIP() << "blocks are held and numbered on a MySQL server only";
  Base->Open();
  TJeuSQLite e("ECRITURE");
  e.Charger();
  Moteur->DebutBlocTransactionnel();
  AjouterEcriture(e, "411", "a", 1);
  AjouterEcriture(e, "512", "b", 2);
  std::string table;
  int32_t code = 0;
  ASSERT_TRUE(Moteur->InsererSansDataSet("INSERT INTO ECRITURE (CPT_CODE, ECR_LIB) VALUES ('601', 'c')", true, table,
                                         code));
  EXPECT_EQ(code, 3);
  // A statement of two rows (a closing bracket quoted in the first) is not numbered here: its caller runs it.
  EXPECT_FALSE(Moteur->InsererSansDataSet(
      "INSERT INTO ECRITURE (CPT_CODE, ECR_LIB) VALUES ('601', 'c) d'), ('602', 'e')", true, table, code));
  EXPECT_EQ(e.Colonne("ECR_ID"), "1|2");
  // The first row went at once; the two others wait in the block.
  EXPECT_EQ(Moteur->NbOrdresBloc(), 2u);
  EXPECT_EQ(Service->AppelsRecus("BlocTransactionnel"), 0);
  Moteur->FinBlocTransactionnel();
  EXPECT_EQ(Moteur->OrdresBlocEnvoyes(), 2u);
  EXPECT_EQ(Lire("SELECT ECR_ID, CPT_CODE FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"1|411", "2|512", "3|601"}));

  // A new session learns the codes again: its first row goes at once.
  Moteur->DebutBlocTransactionnel();
  AjouterEcriture(e, "411", "d", 4);
  Service->ExecuterLocalement("COMPTA", "INSERT INTO ECRITURE (ECR_ID, CPT_CODE, ECR_LIB) VALUES (5, '999', 'autre')");
  AjouterEcriture(e, "512", "e", 5);
  EXPECT_EQ(Moteur->NbOrdresBloc(), 1u);
  EXPECT_FALSE(Moteur->BlocEnEchec());
  EXPECT_ANY_THROW(Moteur->FinBlocTransactionnel());
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  EXPECT_EQ(Moteur->OrdresBlocEnvoyes(), 2u);
  EXPECT_EQ(Lire("SELECT ECR_ID, CPT_CODE FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"1|411", "2|512", "3|601", "4|411", "5|999"}));
}

// A failed call of a block: the orders not yet sent are dropped, and the caller is told how many.
TEST_P(TMoteurWebServiceTest, BlocEnEchec) {
  Base->Open();
  Moteur->DebutBlocTransactionnel();
  for (int i = 0; i < 310; ++i) {
    const std::string table = i == 5 ? "ABSENTE" : "COMPTE";
    try {
      Moteur->EnvoyerRequete(Format("INSERT INTO %s (CPT_CODE) VALUES ('%d')", table, i));
    } catch (const TKELDALException&) {
      EXPECT_EQ(i, 299);
    }
  }
  try {
    Moteur->FinBlocTransactionnel();
    ADD_FAILURE();
  } catch (const TKELDALException& ex) {
    EXPECT_NE(ex.Message().find("10 ordre(s) non envoyé(s) au serveur"), std::string::npos) << ex.Message();
  }
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"0"}));
  // Block orders left at the closing are reported and the closing fails.
  Base->Open();
  Moteur->DebutBlocTransactionnel();
  Moteur->EnvoyerRequete("INSERT INTO COMPTE (CPT_CODE) VALUES ('1')");
  EXPECT_THROW(Moteur->FermerConnexion(), TKELDALException);
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
}

// A block whose call failed, ended by the closing instead of FinBlocTransactionnel: the orders it dropped
// after the failure are reported there, and the next session's block is a new one, its orders sent.
TEST_P(TMoteurWebServiceTest, BlocEnEchecTermineParLaFermeture) {
  Base->Open();
  Moteur->DebutBlocTransactionnel();
  for (int i = 0; i < 302; ++i) {
    const std::string table = i == 5 ? "ABSENTE" : "COMPTE";
    try {
      Moteur->EnvoyerRequete(Format("INSERT INTO %s (CPT_CODE) VALUES ('%d')", table, i));
    } catch (const TKELDALException&) {
      EXPECT_EQ(i, 299);
    }
  }
  try {
    Moteur->FermerConnexion();
    ADD_FAILURE();
  } catch (const TKELDALException& ex) {
    EXPECT_NE(ex.Message().find("2 requête(s) du bloc transactionnel non envoyée(s) au serveur"), std::string::npos)
        << ex.Message();
  }
  Base->Open();
  Moteur->DebutBlocTransactionnel();
  Moteur->EnvoyerRequete("INSERT INTO COMPTE (CPT_CODE) VALUES ('N')");
  EXPECT_FALSE(Moteur->BlocEnEchec());
  Moteur->FinBlocTransactionnel();
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE"), (std::vector<std::string>{"N"}));
}

TEST_P(TMoteurWebServiceTest, FichiersDuDossier) {
  Base->Open();
  Moteur->EnvoyerFichiers("C:\\Dossiers\\0042\\", "", "PARAM.INI", "[Général]\r\nA=1\r\n");
  Moteur->EnvoyerFichiers("C:\\Dossiers\\0042", "", "AUTRE.TXT", std::string(100, 'x'));
  std::string nonTrouves;
  const std::string aRecuperer = Moteur->ObtenirFichiersModifies(
      "C:\\Dossiers\\0042", {"C:\\Dossiers\\0042\\PARAM.INI=abc", "C:\\Dossiers\\0042\\LOCAL.TXT=def"},
      {"C:\\Dossiers\\0042\\PARAM.INI=12", "C:\\Dossiers\\0042\\LOCAL.TXT=3"}, {".INI", ".TXT"}, nonTrouves);
  EXPECT_EQ(nonTrouves, "LOCAL.TXT;");
  EXPECT_EQ(aRecuperer, "AUTRE.TXT;");
  // Content goes as Base64 of its UTF-8 bytes, a line break every 76 characters, and comes back as sent.
  const std::string recu = Moteur->RecevoirFichier("AUTRE.TXT").value();
  EXPECT_EQ(recu.substr(76, 2), "\r\n");
  const auto octets = CryptageAES::Base64_Decode(recu);
  EXPECT_EQ(std::string(octets.begin(), octets.end()), std::string(100, 'x'));
  Moteur->EnvoyerFichiers("C:\\Dossiers\\0042", "AUTRE.TXT;PARAM.INI;", "", "");
  EXPECT_EQ(Moteur->ObtenirFichiersModifies("C:\\Dossiers\\0042", {}, {}, {}, nonTrouves), "");
}

// The engine as the synchronisation sees it, each sending recorded before it goes to the service.
struct TMoteurFichiersEspion : IKELMoteurWebService {
  explicit TMoteurFichiersEspion(TKELMoteurWebService& M) : Moteur(M) {}
  TKELMoteurWebService& Moteur;
  std::vector<std::vector<std::string>> Envois;  // folder, deletions, name, content
  std::string AjoutARecuperer;  // names a faulty service would add to the files to fetch
  bool GetConnecte() const override { return Moteur.GetConnecte(); }
  bool GetBaseMySQL() const override { return Moteur.GetBaseMySQL(); }
  std::string NomBaseDeDonnees() const override { return Moteur.NomBaseDeDonnees(); }
  std::string ObtenirFichiersModifies(const std::string& R, const TStringList& H, const TStringList& T,
                                      const std::vector<std::string>& E, std::string& N) override {
    return Moteur.ObtenirFichiersModifies(R, H, T, E, N) + AjoutARecuperer;
  }
  std::optional<std::string> RecevoirFichier(const std::string& F) override { return Moteur.RecevoirFichier(F); }
  void EnvoyerFichiers(const std::string& R, const std::string& S, const std::string& N,
                       const std::string& C) override {
    Envois.push_back({R, S, N, C});
    Moteur.EnvoyerFichiers(R, S, N, C);
  }
};

std::string LireOctets(const std::filesystem::path& P) {
  std::ifstream f(P, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
void EcrireOctets(const std::filesystem::path& P, const std::string& Octets) {
  std::ofstream(P, std::ios::binary | std::ios::trunc) << Octets;
}
std::vector<std::string> NomsDe(const std::filesystem::path& Rep) {
  std::vector<std::string> r;
  for (const auto& e : std::filesystem::directory_iterator(Rep)) r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

// Two workstations share one dossier's ".det" and ".cmt" files through the service: what one sends at its
// closing the other fetches at its opening with the same bytes (CP1252, the undefined 0x81 included), and
// files the service does not hold are removed. The folder named the same either way ("0042" from the path).
TEST_P(TMoteurWebServiceTest, SynchronisationDesFichiersDuDossier) {
  Base->Open();
  namespace fs = std::filesystem;
  const fs::path posteA = fs::path(Repertoire.Chemin()) / "A" / "0042";
  const fs::path posteB = fs::path(Repertoire.Chemin()) / "B" / "0042";
  fs::create_directories(posteA);
  fs::create_directories(posteB);
  TMoteurFichiersEspion espion(*Moteur);

  const std::string det = "Libell\xe9 \x80 \x81\r\nfin";
  TSynchroDocuments a({"det", "cmt"}, &espion);
  a.OuvertureDossier(posteA.string());  // a folder without its separator
  EXPECT_EQ(a.Repertoire(), posteA.string() + "/");
  EXPECT_TRUE(a.SLHash().empty());
  EcrireOctets(posteA / "ECR.det", det);
  EcrireOctets(posteA / "NOTE.cmt", "note");
  EcrireOctets(posteA / "AUTRE.txt", "pas synchronisé");
  a.FermetureDossier();
  ASSERT_EQ(espion.Envois.size(), 2u);
  EXPECT_EQ(espion.Envois[0][2], "ECR.det");
  EXPECT_EQ(espion.Envois[0][3], "Libellé € \xc2\x81\r\nfin");  // sent as UTF-8 text
  EXPECT_EQ(espion.Envois[1][2], "NOTE.cmt");

  // Workstation B: a stale file the service never had goes; the two files come with their bytes.
  EcrireOctets(posteB / "VIEUX.det", "périmé");
  TSynchroDocuments b({"det", "cmt"}, &espion);
  b.OuvertureDossier(posteB.string() + "/");
  EXPECT_EQ(NomsDe(posteB), (std::vector<std::string>{"ECR.det", "NOTE.cmt"}));
  EXPECT_EQ(LireOctets(posteB / "ECR.det"), det);
  EXPECT_EQ(b.SLHash().size(), 2u);
  // Nothing changed: the closing calls nothing.
  espion.Envois.clear();
  b.FermetureDossier();
  EXPECT_TRUE(espion.Envois.empty());

  // B changes one file, adds one, deletes one: the deletion goes with the first sending only.
  b.OuvertureDossier(posteB.string());
  EcrireOctets(posteB / "ECR.det", det + "\r\nligne ajoutée \xe0");
  EcrireOctets(posteB / "NOUVEAU.det", "nouveau");
  fs::remove(posteB / "NOTE.cmt");
  b.FermetureDossier();
  ASSERT_EQ(espion.Envois.size(), 2u);
  EXPECT_EQ(espion.Envois[0][0], posteB.string() + "/");
  EXPECT_EQ(espion.Envois[0][1], "NOTE.cmt;");
  EXPECT_EQ(espion.Envois[1][1], "");

  // A second opening on A, which already holds the files: the deleted one goes, the new one comes, and the
  // changed one (the tests' service tells a change by the file's absence only) comes with its new bytes.
  fs::remove(posteA / "ECR.det");
  a.OuvertureDossier(posteA.string());
  EXPECT_EQ(NomsDe(posteA), (std::vector<std::string>{"AUTRE.txt", "ECR.det", "NOUVEAU.det"}));
  EXPECT_EQ(LireOctets(posteA / "ECR.det"), det + "\r\nligne ajoutée \xe0");

  // Only deletions: one call without name or content.
  espion.Envois.clear();
  fs::remove(posteA / "NOUVEAU.det");
  a.FermetureDossier();
  ASSERT_EQ(espion.Envois.size(), 1u);
  EXPECT_EQ(espion.Envois[0], (std::vector<std::string>{posteA.string() + "/", "NOUVEAU.det;", "", ""}));

  // No extension: every file of the folder goes.
  espion.Envois.clear();
  TSynchroDocuments tout({}, &espion);
  tout.OuvertureDossier(posteA.string());
  EXPECT_EQ(NomsDe(posteA), (std::vector<std::string>{"ECR.det"}));  // AUTRE.txt unknown to the service
  EcrireOctets(posteA / "AUTRE.txt", "texte");
  tout.FermetureDossier();
  ASSERT_EQ(espion.Envois.size(), 1u);
  EXPECT_EQ(espion.Envois[0][2], "AUTRE.txt");
}

// A name from the service that would reach outside the dossier folder is refused, nothing written there.
TEST_P(TMoteurWebServiceTest, SynchronisationRefuseUnNomHorsDuDossier) {
  Base->Open();
  namespace fs = std::filesystem;
  const fs::path poste = fs::path(Repertoire.Chemin()) / "C" / "0042";
  fs::create_directories(poste);
  EcrireOctets(poste.parent_path() / "GARDE.det", "garde");
  for (const std::string nom : {"../EVADE.det", "..", "..\\GARDE.det"}) {
    TMoteurFichiersEspion espion(*Moteur);
    espion.AjoutARecuperer = nom + ";";
    std::vector<std::string> messages;
    KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
    TSynchroDocuments s({"det"}, &espion);
    EXPECT_ANY_THROW(s.OuvertureDossier(poste.string())) << nom;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Nom de fichier refusé pour la synchronisation : \"" + nom + "\".");
  }
  EXPECT_FALSE(fs::exists(poste.parent_path() / "EVADE.det"));
  EXPECT_EQ(LireOctets(poste.parent_path() / "GARDE.det"), "garde");

  TSynchroDocuments sansMoteur({"det"}, nullptr);
  for (int sens = 0; sens < 2; ++sens) {
    try {
      sens == 0 ? sansMoteur.OuvertureDossier(poste.string()) : sansMoteur.FermetureDossier();
      ADD_FAILURE();
    } catch (const EGestion& e) {
      EXPECT_EQ(e.Message(), std::string(sens == 0 ? "Ouverture" : "Fermeture") +
                                 " dossier: aucun moteur web service n'a été défini pour la synchronisation "
                                 "des fichiers.");
    }
  }
}

// A file the service fails to send keeps its local bytes, and its digest stays the one of those bytes: the
// closing sends nothing over the service's copy and the next opening fetches it. A file held empty comes empty.
TEST_P(TMoteurWebServiceTest, SynchronisationFichierNonRecu) {
  Base->Open();
  namespace fs = std::filesystem;
  const fs::path poste = fs::path(Repertoire.Chemin()) / "D" / "0042";
  fs::create_directories(poste);
  Moteur->EnvoyerFichiers(poste.string(), "", "ECR.det", "nouveau");
  Moteur->EnvoyerFichiers(poste.string(), "", "VIDE.cmt", "");
  const std::string ancien = "ancien \xe9";
  EcrireOctets(poste / "ECR.det", ancien);
  const std::string ecr = (poste / "ECR.det").string(), vide = (poste / "VIDE.cmt").string();
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  struct TFin {
    ~TFin() { KelMessageDlg::DefinirRedirectionMessages(nullptr); }
  } fin;

  TMoteurFichiersEspion espion(*Moteur);
  espion.AjoutARecuperer = "ECR.det;";  // changed on the service (the tests' service tells absence only)
  Service->DefinirStatut("SynchroRecuperationFichier", 13, "Requête en erreur : panne");
  TSynchroDocuments s({"det", "cmt"}, &espion);
  s.OuvertureDossier(poste.string());
  EXPECT_EQ(messages, (std::vector<std::string>{"Fichier \"VIDE.cmt\" n'a pas pu être synchronisé !",
                                                "Fichier \"ECR.det\" n'a pas pu être synchronisé !"}));
  EXPECT_EQ(LireOctets(ecr), ancien);
  EXPECT_FALSE(fs::exists(vide));
  EXPECT_EQ(s.SLHash(), (TStringList{ecr + "=" + MD5Fichier(ecr)}));
  s.FermetureDossier();
  EXPECT_TRUE(espion.Envois.empty());

  Service->RetirerReglages();
  messages.clear();
  s.OuvertureDossier(poste.string());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(LireOctets(ecr), "nouveau");
  ASSERT_TRUE(fs::exists(vide));
  EXPECT_EQ(fs::file_size(vide), 0u);
  TStringList attendu{ecr + "=" + MD5Fichier(ecr), vide + "=" + MD5Fichier(vide)};
  TStringList hash = s.SLHash();
  std::sort(hash.begin(), hash.end());
  EXPECT_EQ(hash, attendu);
}

// A fetched file whose writing is cut short (here a file-size limit, as a full disk would) leaves the local file
// with its old bytes: the closing that follows the failed opening sends nothing over the service's copy.
TEST_P(TMoteurWebServiceTest, SynchronisationEcritureInterrompue) {
  Base->Open();
  namespace fs = std::filesystem;
  const fs::path poste = fs::path(Repertoire.Chemin()) / "E" / "0042";
  fs::create_directories(poste);
  Moteur->EnvoyerFichiers(poste.string(), "", "ECR.det", std::string(600 * 1024, 'n'));
  const std::string ancien = "ancien";
  EcrireOctets(poste / "ECR.det", ancien);
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  TMoteurFichiersEspion espion(*Moteur);
  espion.AjoutARecuperer = "ECR.det;";  // changed on the service (the tests' service tells absence only)
  TSynchroDocuments s({"det"}, &espion);
  {
    rlimit avant{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
    const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = avant;
    limite.rlim_cur = 256 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    EXPECT_ANY_THROW(s.OuvertureDossier(poste.string()));
    setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, signalAvant);
  }
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Impossible d'écrire le fichier \"" + (poste / "ECR.det").string() + "\" !");
  EXPECT_EQ(LireOctets(poste / "ECR.det"), ancien);
  EXPECT_EQ(NomsDe(poste), (std::vector<std::string>{"ECR.det"}));
  s.FermetureDossier();
  EXPECT_TRUE(espion.Envois.empty());
}

// The opening: a failure whose errors are not to be shown (code 13) leaves the engine closed and quiet, and
// the next operation opens it; another failure ends the run with the closing message and exit code 1.
TEST_P(TMoteurWebServiceTest, EchecsDOuverture) {
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  struct TFin {
    ~TFin() { KelMessageDlg::DefinirRedirectionMessages(nullptr); }
  } fin;
  Moteur->SetAffichageErreurConnexion(false);
  // Each client retries a first failure silently; over JSON the peer's call of the service does so too.
  const bool json = GetParam().Transport == TTypeService::WCF;
  Service->DefinirStatut("OuvrirConnexion", 14, "base indisponible", json ? 4 : 2);
  Base->Open();
  EXPECT_FALSE(Moteur->GetConnecte());
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(Moteur->BaseDeDonneesExiste("ABSENTE"));
  EXPECT_TRUE(Moteur->GetConnecte());
  // A statement that failed earlier: the failed opening below tells its own cause, not that one.
  EXPECT_THROW(Moteur->Executer("UPDATE TABLE_ABSENTE SET A = 1"), TKELDALException);
  Base->Close();

  // A server that answers the opening with nothing usable.
  if (json)
    Json->AjouterPanne(200, "");
  else
    Service->DefinirReponseBrute("OuvrirConnexion", "");
  try {
    Moteur->OuvrirConnexion();
    ADD_FAILURE();
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    const std::string cause =
        json ? "Impossible d'effectuer la connexion au serveur !" : "La base de données n'est pas connectée !";
    EXPECT_EQ(e.Message(),
              "Impossible d'effectuer la connexion au serveur !\r\n" + cause + "\r\n\r\nL'application va se fermer !");
  }
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().rfind("Impossible d'effectuer la connexion au serveur !", 0), 0u);
  EXPECT_FALSE(Moteur->GetConnecte());
}

// The server's notice of an update is shown at the first opening only, not when a cache error makes the
// JSON client open the connection again.
TEST_P(TMoteurWebServiceTest, AvisDeMiseAJourUneSeuleFois) {
  if (GetParam().Transport != TTypeService::WCF) GTEST_SKIP() << "the cache-error reconnection is the JSON client's";
  pb::TMoteur reponse;
  reponse.set_typemoteur(static_cast<pb::TTypeMoteur>(GetParam().Serveur));
  reponse.set_nomtypemoteur("KEL");
  reponse.set_message("Une Mise à jour du service est disponible.");
  Service->DefinirReponseBrute("OuvrirConnexion", reponse.SerializeAsString());
  std::vector<std::string> messages;
  KelMessageDlg::DefinirRedirectionMessages([&](const std::string& m, TMsgDlgType) { messages.push_back(m); });
  struct TFin {
    ~TFin() { KelMessageDlg::DefinirRedirectionMessages(nullptr); }
  } fin;
  Base->Open();
  EXPECT_EQ(messages, (std::vector<std::string>{"Une Mise à jour du service est disponible."}));
  Json->AjouterPanne(500, "ERREUR CACHE : structure modifiée");
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  EXPECT_EQ(Appels("OuvrirConnexion").size(), 2u);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(Moteur->GetConnecte());
}

// The closing of the service session (the firm's commons closed) comes after the queued writes; a service
// that cannot be reached then ends the run.
TEST_P(TMoteurWebServiceTest, FermetureDuService) {
  AjouterComptes();
  Base->Open();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  Service->DefinirDelai("ExecuterRequeteUpdate", 100);
  Moteur->ExecuterSQL(compte, "UPDATE COMPTE SET CODE = 'F' WHERE CPT_CODE = '411'", false, false, false, false);
  Moteur->FermerConnexionService();
  std::vector<std::string> ordre;
  for (const auto& a : Service->Journal())
    if (a.Methode == "ExecuterRequeteUpdate" || a.Methode == "FermerConnexion") ordre.push_back(a.Methode);
  EXPECT_EQ(ordre, (std::vector<std::string>{"ExecuterRequeteUpdate", "FermerConnexion"}));

  // Short waits for the service that is gone (a connection is tried twice).
  Moteur->ClientServiceComptaSync()->SetTimeout(300);
  Service->Arreter();
  try {
    Moteur->FermerConnexionService();
    ADD_FAILURE();
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
    EXPECT_EQ(e.Message(), "Impossible d'effectuer la connexion au serveur !\r\n\r\nL'application va se fermer !");
  }
}

TEST_P(TMoteurWebServiceTest, TempsDeTransmission) {
  Base->Open();
  // Over JSON the timing names the database as enciphered at the opening, which the tests' peer does not
  // read back: the timing itself is run over gRPC only.
  if (GetParam().Transport == TTypeService::GRPC) {
    const TTempsTransmissionMoteur t = Moteur->RecupererTempsTransmission("SELECT COUNT(*) FROM COMPTE");
    EXPECT_GE(t.TpsServeurVersService, 1);
    EXPECT_GE(t.TpsClientVersServeur, 0);
  }
  Service->DefinirStatut("RecupererTempsTransmission", 13, "Requête en erreur : panne", 1);
  try {
    Moteur->RecupererTempsTransmission("SELECT 1");
    ADD_FAILURE();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message().rfind("Une erreur est survenue lors de la récupération du temps de traitement du serveur : ", 0), 0u)
        << e.Message();
  }
  // A service that does not know the operation.
  Service->DefinirStatut("RecupererTempsTransmission", 12, "Méthode RecupererTempsTransmission inconnue", 1);
  try {
    Moteur->RecupererTempsTransmission("SELECT 1");
    ADD_FAILURE();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(),
              "Fonctionnalité non disponible ! La version 1.0.0.11 du service Windows pour Vantelo est necessaire.\r\n"
              "Si le problème persiste, contactez votre cabinet comptable.");
  }
}

// On a MySQL server the literals are MySQL's.
TEST_P(TMoteurWebServiceTest, DatesMySQL) {
  if (!MySQL()) GTEST_SKIP();
  Base->Open();
  const TDateTime d = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
  EXPECT_EQ(Moteur->FormaterDateHeure(2024, 3, 5, d), "TIMESTAMP('2024-3-5 14:7:9')");
  EXPECT_EQ(Moteur->FormaterDateHeure(0, 0, 0, EncodeTime(14, 7, 9, 0)), "'0-0-0 14:7:9'");
  EXPECT_EQ(Moteur->FormaterDateHeure(0, 0, 0, 0), "DATE(0-0-0)");
}

// The time-out class given before the opening (the web connection of the data API sets "long") is the one of
// the service calls once the engine is open, and again after a statement that waited longer.
TEST_P(TMoteurWebServiceTest, ClasseDeDelaiApresLOuverture) {
  AjouterComptes();
  Moteur->SetTimeOut(tmLong);
  Base->Open();
  ASSERT_TRUE(Moteur->GetConnecte());
  const auto delais = [&] {
    std::vector<int> r;
    for (IKELClientServiceComptabilite* c : {Moteur->ClientServiceComptaSync(), Moteur->ClientServiceComptaAsync()}) {
      if (auto* grpc = dynamic_cast<TKELClientServiceComptabiliteGRPC*>(c))
        r.push_back(grpc->GrpcPool()->TimeoutReception());
      else if (auto* wcf = dynamic_cast<TKELClientServiceComptabiliteWCF*>(c))
        r.push_back(wcf->TimeoutClient());
    }
    return r;
  };
  EXPECT_EQ(delais(), (std::vector<int>{60000, 60000}));
  Moteur->Executer("UPDATE COMPTE SET CODE = 'L' WHERE CPT_CODE = '411'");
  EXPECT_EQ(delais(), (std::vector<int>{60000, 60000}));
  Moteur->EnvoyerRequeteSansAdaptation("UPDATE COMPTE SET CODE = 'M' WHERE CPT_CODE = '512'");
  EXPECT_EQ(delais(), (std::vector<int>{60000, 60000}));
  Moteur->SetTimeOut(tmCourt);
  EXPECT_EQ(delais(), (std::vector<int>{10000, 10000}));
}

// A statement of the SQL builder reaches the service as the builder wrote it: no second adaptation (a MySQL
// server gets the backslash doubled once, by the builder), traced under the engine's sending, queued inside a
// write block; a statement the service refuses raises to the caller, and the flag is down again either way.
TEST_P(TMoteurWebServiceTest, RequeteDuConstructeurTelleQuelle) {
  AjouterComptes();
  Base->Open();
  ASSERT_TRUE(Moteur->GetConnecte());
  const std::string attendu = MySQL() ? "Update COMPTE Set CPT_LIB = 'a\\\\b' Where (CPT_CODE = '411')"
                                      : "Update COMPTE Set CPT_LIB = 'a\\b' Where (CPT_CODE = '411')";
  const auto envoyer = [](const std::string& Libelle, const std::string& Table = "COMPTE") {
    KELQueryBuilder::Update()->Table(Table)->ColumnSetValue("CPT_LIB", Libelle)->Where("CPT_CODE")->Equal(
        std::string("411"))->Executer("COMPTA");
  };
  envoyer("a\\b");
  EXPECT_FALSE(Moteur->RequeteDejaAdaptee());
  const auto recus = Appels("ExecuterRequete");
  ASSERT_EQ(recus.size(), 1u);
  EXPECT_EQ(recus[0].Requetes, (std::vector<std::string>{attendu}));
  TStringList trace;
  KELLog::AjouterErreursEnCache(trace);
  EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [&](const std::string& l) {
    return l.find("TKELMoteurWebService.EnvoyerRequete") != std::string::npos && l.find(attendu) != std::string::npos;
  }));

  // Inside a block: held by the block, sent with it.
  Moteur->DebutBlocTransactionnel();
  envoyer("a\\b");
  EXPECT_EQ(Moteur->NbOrdresBloc(), 1u);
  EXPECT_EQ(Appels("ExecuterRequete").size(), 1u);
  Moteur->FinBlocTransactionnel();
  const auto blocs = Appels("BlocTransactionnel");
  ASSERT_EQ(blocs.size(), 1u);
  EXPECT_EQ(blocs[0].Requetes, (std::vector<std::string>{"ORDRE_REQUETE:" + attendu}));

  // Refused by the service: the caller is told (over gRPC, where the service's SQL error raises at once; the
  // JSON client's policy tries again first).
  if (GetParam().Transport == TTypeService::GRPC) {
    EXPECT_THROW(envoyer("x", "TABLE_ABSENTE"), TKELDALException);
    EXPECT_FALSE(Moteur->RequeteDejaAdaptee());
  }
}

}  // namespace
}  // namespace kel
