// The table dataset over a real SQLite file: opening and its errors, the three load modes, pages of row
// completion, FastOpen, editing and writing through the engine, the record cache, key searches, the
// search-mode guard, detail rows loaded under their master and the anchored temporary tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "data/engines/tests/TKELMoteurJetBaseTest.h"
#include "data/engines/tests/OutilsSQLiteTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

constexpr const char* Structure =
    "#STRUCTURE VERSION: 1\n"
    "COMPTE;CPT_CODE;VARCHAR;10;N;O;\n"
    "COMPTE;CPT_LIB;VARCHAR;50;O;N;\n"
    "COMPTE;CPT_ACTIF;BOOLEAN;0;O;O;\n"
    "COMPTE;CPT_NOTE;MEMO;0;O;N;\n"
    "ECRITURE;ECR_ID;AUTOINC;0;N;O;\n"
    "ECRITURE;CPT_CODE;VARCHAR;10;N;O;\n"
    "ECRITURE;ECR_LIB;VARCHAR;50;O;N;\n"
    "LIGNE;JNL;VARCHAR;3;N;O;\n"
    "LIGNE;ANNEE;INTEGER;0;N;O;\n"
    "LIGNE;NUM;INTEGER;0;N;O;\n"
    "LIGNE;LIB;VARCHAR;30;O;N;\n"
    "NOTE;TXT;VARCHAR;30;O;N;\n"
    "VERSION;NUM;INTEGER;0;N;O;\n"
    "VERSION;LIB;VARCHAR;30;O;N;\n"
    "#INDEX\n"
    "COMPTE;PK_COMPTE;P;CPT_CODE;A\n"
    "ECRITURE;PK_ECRITURE;P;ECR_ID;A\n"
    "ECRITURE;IX_ECR_CPT;I;CPT_CODE;A\n"
    "LIGNE;PK_LIGNE;P;JNL;A;ANNEE;A;NUM;A\n"
    "VERSION;PK_VERSION;P;NUM;A\n"
    "#TABLES\n"
    "COMPTE\nECRITURE\nLIGNE\nNOTE\nVERSION\n";

constexpr const char* Creation =
    "CREATE TABLE COMPTE (CPT_CODE VARCHAR(10), CPT_LIB VARCHAR(50), CPT_ACTIF BIT, CPT_NOTE TEXT,"
    " CONSTRAINT PK_COMPTE PRIMARY KEY (CPT_CODE));"
    "CREATE TABLE ECRITURE (ECR_ID INTEGER, CPT_CODE VARCHAR(10), ECR_LIB VARCHAR(50),"
    " CONSTRAINT PK_ECRITURE PRIMARY KEY (ECR_ID));"
    "CREATE TABLE LIGNE (JNL VARCHAR(3), ANNEE INTEGER, NUM INTEGER, LIB VARCHAR(30),"
    " CONSTRAINT PK_LIGNE PRIMARY KEY (JNL, ANNEE, NUM));"
    "CREATE TABLE NOTE (TXT VARCHAR(30));"
    "CREATE TABLE VERSION (NUM INTEGER, LIB VARCHAR(30), CONSTRAINT PK_VERSION PRIMARY KEY (NUM));";

// The SQLite engine, counting what the table asks of it. Nom stands for another engine when a test needs
// the re-read of a row before its edit.
class TMoteurCompteur : public TKELMoteurSQLite {
public:
  std::string Nom = "SQLite";
  std::vector<size_t> Pages;  // keys asked by each RecupererEnregistrements
  int NbDetails = 0;
  int NbChargements = 0;
  int NbSelects = 0;
  std::function<void()> AuSelect;

  std::string NomMoteur() const override { return Nom; }
  void RecupererEnregistrements(TKELDataSet& DataSet, TMemTable& Reference, const std::string& ChampsClePrimaire,
                                const TStringList& Cles) override {
    Pages.push_back(Cles.size());
    TKELMoteurSQLite::RecupererEnregistrements(DataSet, Reference, ChampsClePrimaire, Cles);
  }
  void RenseignerTableDetail(TKELDataSet& DataSet, const std::string& ChampsCle,
                             const TValeursChamps& ValeursCle) override {
    ++NbDetails;
    TKELMoteurSQLite::RenseignerTableDetail(DataSet, ChampsCle, ValeursCle);
  }
  bool ChargerEnregistrement(TKELDataSet& DataSet, const std::string& ChampsIndex,
                             const TValeursChamps& KeyValues) override {
    ++NbChargements;
    return TKELMoteurSQLite::ChargerEnregistrement(DataSet, ChampsIndex, KeyValues);
  }
  void ExecuterSQL(TKELDataSet& DataSet, const std::string& Requete, bool CreerChampsPersistants, bool Forcer,
                   bool Synchrone, bool Envoi) override {
    if (KELBdd::ExtraireOrdre(Requete) == "SELECT") {
      ++NbSelects;
      if (AuSelect) AuSelect();
    }
    TKELMoteurSQLite::ExecuterSQL(DataSet, Requete, CreerChampsPersistants, Forcer, Synchrone, Envoi);
  }
};

class TKELTableTest : public ::testing::Test {
protected:
  TKELTableTest() {
    Repertoire.Ecrire("DB_COMPTA.STRUCT", Structure);
    Ouvrir(Base, Moteur, "COMPTA", Fichier);
  }

  void Ouvrir(TKELDataBase& B, TMoteurCompteur& M, const std::string& Alias, const std::string& F) {
    M.SetSource(F);
    B.SetName("Base" + Alias);
    B.SetDatabaseName(Alias);
    B.SetRepertoireStructure(Repertoire.Chemin());
    B.SetNomFichierStruct("DB_COMPTA.STRUCT");
    B.SetMoteur(&M);
    B.Open();
    M.ObtenirConnexion().ExecuterTexte(Creation);
  }

  void Executer(const std::string& Sql) { Moteur.ObtenirConnexion().ExecuterTexte(Sql); }

  // COMPTE holds C001 ... C<n>: label "Libellé <i>", note "Note <i>", active for the even ones.
  void RemplirComptes(int Nombre) {
    std::string sql = "BEGIN;";
    for (int i = 1; i <= Nombre; ++i) {
      sql += Format("INSERT INTO COMPTE VALUES ('C%.3d', 'Libellé %d', %d, 'Note %d');", i, i, i % 2 == 0 ? 1 : 0, i);
    }
    Executer(sql + "COMMIT;");
  }

  std::unique_ptr<TKELTable> Table(const std::string& Nom, TKELModeChargement Mode = mcPartiel,
                                   const std::string& Alias = "COMPTA") {
    auto t = std::make_unique<TKELTable>();
    t->SetName("T" + Nom);
    t->SetDatabaseName(Alias);
    t->SetTableName(Nom);
    t->SetModeChargement(Mode);
    return t;
  }

  std::vector<std::string> Lire(const std::string& Sql) { return LireBrut(Fichier, Sql); }

  TRepertoireTemporaire Repertoire;
  std::string Fichier = Repertoire.Chemin() + "/COMPTA.DB";
  TMoteurCompteur Moteur;
  TKELDataBase Base;
};

// ---- Opening ------------------------------------------------------------------------------------------------

TEST_F(TKELTableTest, OuvertureRefuseeSansConnexionNomOuMoteur) {
  TKELDataBase sansMoteur;
  sansMoteur.SetName("BaseVide");
  sansMoteur.SetDatabaseName("SANSMOTEUR");
  struct TCas {
    std::string Alias, Table, Message;
  };
  const std::vector<TCas> cas = {
      {"", "COMPTE", "Connexion manquante !"},
      {"COMPTA", "", "La propriété \"TableName\" n'a pas été renseignée !"},
      {"INCONNUE", "COMPTE", "Base de données \"INCONNUE\" inconnue !"},
      {"SANSMOTEUR", "COMPTE", "Aucun moteur est relié à la base de données \"BaseVide\" !"},
  };
  for (const TCas& c : cas) {
    TKELTable t;
    if (!c.Alias.empty()) t.SetDatabaseName(c.Alias);
    t.SetTableName(c.Table);
    EXPECT_EQ(Erreur([&] { t.Open(); }), c.Message) << c.Alias << "/" << c.Table;
    EXPECT_FALSE(t.Active());
    EXPECT_FALSE(t.OperationInterneEnCours());
  }
}

TEST_F(TKELTableTest, ModeCompletForceParLeNomOuLaListeDeLaBase) {
  Executer("INSERT INTO VERSION VALUES (3, 'v3')");
  auto version = Table("VERSION", mcRecherche);
  EXPECT_EQ(version->ModeChargementAsString(), "Recherche");
  version->Open();
  EXPECT_EQ(version->ModeChargementAsString(), "Complet");
  EXPECT_EQ(version->FieldByName("LIB").AsString(), "v3");

  Base.SetTablesChargeesEnComplet({"compte"});
  RemplirComptes(3);
  auto compte = Table("COMPTE");
  compte->Open();
  EXPECT_EQ(compte->ModeChargement(), mcComplet);
  EXPECT_TRUE(Moteur.Pages.empty());
  compte->Last();
  EXPECT_EQ(compte->FieldByName("CPT_NOTE").AsString(), "Note 3");
}

TEST_F(TKELTableTest, ModePartielCompleteLesLignesParPagesDansLeSensDeLecture) {
  RemplirComptes(120);
  auto avant = Table("COMPTE");
  avant->Open();
  EXPECT_EQ(avant->RecordCount(), 120);
  EXPECT_EQ(Moteur.Pages, (std::vector<size_t>{50}));
  int i = 0;
  for (avant->First(); !avant->Eof(); avant->Next()) {
    ++i;
    ASSERT_EQ(avant->FieldByName("CPT_LIB").AsString(), Format("Libellé %d", i));
    ASSERT_EQ(avant->FieldByName("CPT_NOTE").AsString(), Format("Note %d", i));
    ASSERT_EQ(avant->FieldByName("CPT_ACTIF").AsBoolean(), i % 2 == 0);
  }
  EXPECT_EQ(i, 120);
  EXPECT_EQ(Moteur.Pages, (std::vector<size_t>{50, 50, 20}));

  // Backwards: Last completes 120 down to 71, then the rows not yet complete towards the start.
  Moteur.Pages.clear();
  auto arriere = Table("COMPTE");
  arriere->Open();
  arriere->Last();
  EXPECT_EQ(Moteur.Pages, (std::vector<size_t>{50, 50}));
  for (i = 120; !arriere->Bof(); arriere->Prior(), --i) {
    ASSERT_EQ(arriere->FieldByName("CPT_NOTE").AsString(), Format("Note %d", i));
  }
  EXPECT_EQ(Moteur.Pages, (std::vector<size_t>{50, 50, 20}));
}

TEST_F(TKELTableTest, FastOpenDiffereLeChargementJusquAuPremierAcces) {
  RemplirComptes(3);
  auto t = Table("COMPTE");
  const int selects = Moteur.NbSelects;
  t->FastOpen();
  EXPECT_TRUE(t->Active());
  EXPECT_FALSE(t->TableChargee());
  EXPECT_EQ(Moteur.NbSelects, selects);
  EXPECT_FALSE(t->Eof());
  EXPECT_TRUE(t->TableChargee());
  EXPECT_EQ(t->RecordCount(), 3);
  EXPECT_EQ(t->FieldByName("CPT_LIB").AsString(), "Libellé 1");

  // With an after-open handler the rows are there at once.
  auto avecEvenement = Table("COMPTE");
  avecEvenement->AfterOpen = [](TMemTable&) {};
  avecEvenement->FastOpen();
  EXPECT_TRUE(avecEvenement->TableChargee());
}

TEST_F(TKELTableTest, DureeDuChargementDiffereSansLesMinutes) {
  static TDateTime maintenant = EncodeDate(2024, 3, 1) + EncodeTime(10, 0, 0, 0);
  KELLog::DefinirHorloge([] { return maintenant; });
  ASSERT_TRUE(KELLog::CreerFichierLog(Repertoire.Chemin(), "trace.rpt"));
  KELLog::Activer();
  auto t = Table("COMPTE");
  t->FastOpen();
  Moteur.AuSelect = [] { maintenant += EncodeTime(0, 1, 5, 0); };
  t->Eof();
  TStringList fin;
  KELLog::RetournerFinTracer(fin, 1000);
  KELLog::Desactiver();
  KELLog::DefinirHorloge(nullptr);
  bool trouve = false;
  for (const std::string& ligne : fin) trouve = trouve || ligne.find("TCOMPTE.ChargerTable (tps chargement) -> 05 s 000 ms") != std::string::npos;
  EXPECT_TRUE(trouve) << dal::Assembler(fin, "\n");
}

TEST_F(TKELTableTest, EchecDuChargementDiffereLaisseLaTableOuverteEtNonChargee) {
  auto t = Table("COMPTE");
  t->FastOpen();
  Executer("DROP TABLE COMPTE");
  try {
    t->Eof();
    FAIL() << "le chargement aurait dû échouer";
  } catch (const TKELDALException&) {
  }
  EXPECT_TRUE(t->Active());
  EXPECT_FALSE(t->TableChargee());
  EXPECT_FALSE(t->ControlsDisabled());
}

// A load that fails on its third row leaves no row behind: the next access loads the table once, not the
// first two rows again over those of the failed attempt.
TEST_F(TKELTableTest, ChargementEchoueAMiCheminNeLaissePasDeLignes) {
  for (const bool differe : {true, false}) {
    Executer("DELETE FROM COMPTE");
    RemplirComptes(4);
    Executer("UPDATE COMPTE SET CPT_ACTIF = 'oui' WHERE CPT_CODE = 'C003'");
    auto t = Table("COMPTE", mcComplet);
    if (differe) {
      t->FastOpen();
      EXPECT_THROW(t->Eof(), TKELDALException);
    } else {
      EXPECT_THROW(t->Open(), TKELDALException);
    }
    ASSERT_TRUE(t->Active()) << differe;
    EXPECT_FALSE(t->TableChargee());
    Executer("UPDATE COMPTE SET CPT_ACTIF = 1 WHERE CPT_CODE = 'C003'");
    EXPECT_EQ(t->RecordCount(), 4) << differe;
    EXPECT_TRUE(t->TableChargee());
  }
}

// An opening refused after the structure's fields were made (here by the form's own before-open step)
// leaves none of them: the next opening makes each field once.
TEST_F(TKELTableTest, OuvertureRefuseeNeLaissePasLesChampsDeLaStructure) {
  RemplirComptes(2);
  auto t = Table("COMPTE");
  bool refuser = true;
  t->BeforeOpen = [&](TMemTable&) {
    if (refuser) throw EGestion("Ouverture refusée");
  };
  EXPECT_THROW(t->Open(), EGestion);
  EXPECT_FALSE(t->Active());
  EXPECT_EQ(t->FieldCount(), 0);
  refuser = false;
  t->Open();
  EXPECT_EQ(t->FieldCount(), 4);
  EXPECT_EQ(t->RecordCount(), 2);
  EXPECT_EQ(t->FieldByName("CPT_LIB").AsString(), "Libellé 1");
}

// The opening ends on the first row as any move does: the after-scroll handler runs once, after the
// after-open one, and reads that row; an empty table gives no row to show.
TEST_F(TKELTableTest, OuvertureSignaleLaPremiereLigneAuGestionnaireDeDefilement) {
  RemplirComptes(3);
  for (const TKELModeChargement mode : {mcPartiel, mcComplet}) {
    auto t = Table("COMPTE", mode);
    std::vector<std::string> vus;
    t->AfterOpen = [&](TMemTable&) { vus.push_back("ouverte"); };
    t->AfterScroll = [&](TMemTable& d) { vus.push_back(d.FieldByName("CPT_LIB").AsString()); };
    t->Open();
    EXPECT_EQ(vus, (std::vector<std::string>{"ouverte", "Libellé 1"})) << mode;
  }
  auto vide = Table("NOTE", mcComplet);
  int defilements = 0;
  vide->AfterScroll = [&](TMemTable&) { ++defilements; };
  vide->Open();
  EXPECT_EQ(defilements, 0);
}

TEST_F(TKELTableTest, IndexDesChampsDIndexNommeSansCollision) {
  auto t = Table("COMPTE");
  t->SetIndexFieldNames("CPT_LIB");
  t->Open();
  ASSERT_GE(t->IndexDefs().IndexOf("INDEX_KEL"), 0);
  EXPECT_EQ(t->IndexDefs().Find("INDEX_KEL").Fields(), "CPT_LIB");

  auto u = Table("COMPTE");
  u->IndexDefs().Add("INDEX_KEL", "CPT_ACTIF", 0);
  u->SetIndexFieldNames("CPT_LIB");
  u->Open();
  ASSERT_GE(u->IndexDefs().IndexOf("INDEX_KEL_1"), 0);
  EXPECT_EQ(u->IndexDefs().Find("INDEX_KEL_1").Fields(), "CPT_LIB");
}

TEST_F(TKELTableTest, ProprietesRefuseesSelonLeModeEtLaLiaison) {
  TDataSource source;
  auto maitre = Table("COMPTE", mcComplet);
  source.SetDataSet(maitre.get());
  auto detail = Table("ECRITURE");
  detail->SetMasterSource(&source);
  EXPECT_FALSE(detail->SauvEnCache());
  EXPECT_EQ(Erreur([&] { detail->SetModeChargement(mcRecherche); }),
            "Mode de chargement non autorisé avec une liaison maître/détail !");
  EXPECT_EQ(Erreur([&] { detail->SetSauvEnCache(true); }), "Cache non autorisé avec l'utilisation d'un MasterSource !");

  auto recherche = Table("COMPTE", mcRecherche);
  EXPECT_FALSE(recherche->SauvEnCache());
  EXPECT_EQ(Erreur([&] { recherche->SetSauvEnCache(true); }), "Cache non autorisé avec ce mode de chargement !");
  EXPECT_EQ(Erreur([&] { recherche->SetMasterFields("CPT_CODE"); }),
            "Mode de chargement non autorisé avec une liaison maître/détail !");
  recherche->Open();
  EXPECT_EQ(Erreur([&] { recherche->SetTableName("ECRITURE"); }),
            "Impossible d'effectuer cette opération sur un ensemble de données ouvert !");
}

TEST_F(TKELTableTest, FiltrePasseLaTableEnModeComplet) {
  RemplirComptes(5);
  auto t = Table("COMPTE");
  t->Open();
  t->SetFilter("CPT_NOTE = 'Note 4'");
  t->SetFiltered(true);
  EXPECT_EQ(t->ModeChargement(), mcComplet);
  EXPECT_EQ(t->RecordCount(), 1);
  EXPECT_EQ(t->FieldByName("CPT_CODE").AsString(), "C004");
}

// ---- Record cache ------------------------------------------------------------------------------------------

TEST_F(TKELTableTest, CacheAlimenteParLaPremiereTablePartielleEtVideParEmptyTable) {
  RemplirComptes(4);
  auto premiere = Table("COMPTE");
  premiere->Open();
  EXPECT_EQ(Base.NbTablesEnCache(), 1);

  // The second partial table takes its keys from the cache and its other columns from the engine.
  const int selects = Moteur.NbSelects;
  auto seconde = Table("COMPTE");
  seconde->Open();
  EXPECT_EQ(Moteur.NbSelects, selects);
  EXPECT_EQ(seconde->RecordCount(), 4);
  seconde->Last();
  EXPECT_EQ(seconde->FieldByName("CPT_LIB").AsString(), "Libellé 4");

  // Refused by the engine: the rows stay in memory as in the file, and the cache keeps them.
  Executer("CREATE TRIGGER GARDE BEFORE DELETE ON COMPTE BEGIN SELECT RAISE(ABORT, 'suppression refusée'); END;");
  EXPECT_EQ(Erreur([&] { seconde->EmptyTable(); }), "Erreur SQLite : suppression refusée");
  EXPECT_EQ(seconde->RecordCount(), 4);
  EXPECT_EQ(Base.NbTablesEnCache(), 1);
  Executer("DROP TRIGGER GARDE");
  seconde->EmptyTable();
  EXPECT_EQ(seconde->RecordCount(), 0);
  EXPECT_EQ(Base.NbTablesEnCache(), 0);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"0"}));
}

// A table whose fields cover more index columns than the first table put in the cache (ECRITURE's
// CPT_CODE) reads those columns from the engine with the others: the cache gave it only the keys.
TEST_F(TKELTableTest, ColonneDIndexAbsenteDuCacheLueDuMoteur) {
  Executer("INSERT INTO ECRITURE VALUES (1, 'C001', 'Facture'); INSERT INTO ECRITURE VALUES (2, 'C002', 'Avoir')");
  auto premiere = Table("ECRITURE");
  premiere->SetChampsPersistants({"ECR_ID", "ECR_LIB"});
  premiere->Open();
  ASSERT_EQ(Base.NbTablesEnCache(), 1);
  auto seconde = Table("ECRITURE");
  seconde->Open();
  ASSERT_EQ(seconde->RecordCount(), 2);
  seconde->Last();
  EXPECT_EQ(seconde->FieldByName("CPT_CODE").AsString(), "C002");
  EXPECT_EQ(seconde->FieldByName("ECR_LIB").AsString(), "Avoir");
  seconde->First();
  EXPECT_EQ(seconde->FieldByName("CPT_CODE").AsString(), "C001");
}

// ---- Writing -------------------------------------------------------------------------------------------------

// The record cache follows the row just posted whatever the after-post handler does: one that walks the table
// (moving to its first row) or fails still leaves the next table opened from the cache with the new row and the
// changed key.
TEST_F(TKELTableTest, CacheSuitLaLignePosteeQuoiQueFasseApresPost) {
  RemplirComptes(3);
  auto t = Table("COMPTE");
  t->Open();
  ASSERT_EQ(Base.NbTablesEnCache(), 1);
  const auto cles = [&] {
    auto suivante = Table("COMPTE");
    suivante->Open();
    std::vector<std::string> vues;
    for (suivante->First(); !suivante->Eof(); suivante->Next()) vues.push_back(suivante->FieldByName("CPT_CODE").AsString());
    return vues;
  };
  t->AfterPost = [](TMemTable& d) { d.First(); };
  ASSERT_TRUE(t->FindKey({Variant("C003")}));
  t->Edit();
  t->FieldByName("CPT_CODE").SetAsString("C007");
  t->Post();
  EXPECT_EQ(cles(), (std::vector<std::string>{"C001", "C002", "C007"}));

  t->AfterPost = [](TMemTable&) { throw EGestion("Refusé après l'écriture"); };
  t->Append();
  t->FieldByName("CPT_CODE").SetAsString("C009");
  EXPECT_EQ(Erreur([&] { t->Post(); }), "Refusé après l'écriture");
  ASSERT_TRUE(t->FindKey({Variant("C002")}));
  t->Edit();
  t->FieldByName("CPT_CODE").SetAsString("C008");
  EXPECT_EQ(Erreur([&] { t->Post(); }), "Refusé après l'écriture");
  EXPECT_EQ(cles(), (std::vector<std::string>{"C001", "C007", "C008", "C009"}));
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"C001", "C007", "C008", "C009"}));
}

TEST_F(TKELTableTest, ModificationEtSuppressionEcritesParLeMoteur) {
  RemplirComptes(3);
  auto t = Table("COMPTE");
  t->Open();
  ASSERT_TRUE(t->FindKey({Variant("C002")}));
  t->Edit();
  t->FieldByName("CPT_LIB").SetAsString("Nouveau");
  t->Post();
  EXPECT_EQ(Lire("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = 'C002'"), (std::vector<std::string>{"Nouveau"}));

  // A memo written through a stream has no field-change event: its fingerprint tells the change.
  t->Edit();
  std::istringstream flux("Note par flux");
  dynamic_cast<TBlobField&>(t->FieldByName("CPT_NOTE")).LoadFromStream(flux);
  t->Post();
  EXPECT_EQ(Lire("SELECT CPT_NOTE FROM COMPTE WHERE CPT_CODE = 'C002'"), (std::vector<std::string>{"Note par flux"}));

  ASSERT_TRUE(t->FindKey({Variant("C003")}));
  t->Delete();
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"C001", "C002"}));
  EXPECT_EQ(t->RecordCount(), 2);
}

// A table without key: its engine finds the row by every value it had before the change, an empty one included.
TEST_F(TKELTableTest, TableSansCleModifieeEtSupprimeeParSesValeurs) {
  Executer("INSERT INTO NOTE VALUES ('a'); INSERT INTO NOTE VALUES ('b'); INSERT INTO NOTE VALUES (NULL);");
  auto t = Table("NOTE", mcComplet);
  t->Open();
  ASSERT_TRUE(t->Locate("TXT", {Variant("a")}, {}));
  t->Edit();
  t->FieldByName("TXT").SetAsString("c");
  t->Post();
  for (t->First(); !t->Eof() && !t->FieldByName("TXT").IsNull();) t->Next();
  ASSERT_FALSE(t->Eof());
  t->Edit();
  t->FieldByName("TXT").SetAsString("d");
  t->Post();
  EXPECT_EQ(Lire("SELECT TXT FROM NOTE ORDER BY TXT"), (std::vector<std::string>{"b", "c", "d"}));
  // Edited again: from the values it holds now.
  ASSERT_TRUE(t->Locate("TXT", {Variant("c")}, {}));
  t->Edit();
  t->FieldByName("TXT").Clear();
  t->Post();
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM NOTE WHERE TXT IS NULL"), std::vector<std::string>{"1"});
  for (t->First(); !t->Eof() && !t->FieldByName("TXT").IsNull();) t->Next();
  t->Delete();
  ASSERT_TRUE(t->Locate("TXT", {Variant("b")}, {}));
  t->Delete();
  EXPECT_EQ(Lire("SELECT TXT FROM NOTE"), std::vector<std::string>{"d"});
}

TEST_F(TKELTableTest, InsertionNumeroteeAvantLePostEnMemoireSaufValeurForcee) {
  auto t = Table("ECRITURE");
  t->Open();
  std::vector<std::string> vus;
  t->AfterPost = [&](TMemTable& d) { vus.push_back(d.FieldByName("ECR_ID").AsString()); };
  t->Append();
  t->FieldByName("CPT_CODE").SetAsString("C001");
  t->FieldByName("ECR_LIB").SetAsString("Première");
  t->Post();
  t->Append();
  t->FieldByName("ECR_ID").SetAsInteger(40);
  t->FieldByName("CPT_CODE").SetAsString("C002");
  t->Post();
  EXPECT_EQ(vus, (std::vector<std::string>{"1", "40"}));
  EXPECT_EQ(Lire("SELECT ECR_ID, CPT_CODE, ECR_LIB FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"1|C001|Première", "40|C002|<NULL>"}));
}

// A row the engine numbers goes to the store before the memory post checks it: a required field left without
// value is refused first, nothing written, the row left to be completed; completed, it is stored once.
TEST_F(TKELTableTest, ChampRequisRefuseAvantLaNumerotation) {
  auto t = Table("ECRITURE");
  t->Open();
  t->FieldByName("ECR_LIB").SetRequired(true);
  t->Append();
  t->FieldByName("CPT_CODE").SetAsString("C001");
  EXPECT_EQ(Erreur([&] { t->Post(); }), "TECRITURE: Le champ 'ECR_LIB' doit avoir une valeur");
  EXPECT_EQ(t->State(), dsInsert);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"0"});
  t->FieldByName("ECR_LIB").SetAsString("Complétée");
  t->Post();
  EXPECT_EQ(Lire("SELECT ECR_ID, CPT_CODE, ECR_LIB FROM ECRITURE"), std::vector<std::string>{"1|C001|Complétée"});
}

// A row the memory table refuses (a required field left empty) stays in its state for the operator to
// correct, and leaves no post in progress behind: once it is cancelled, the rows still partial are completed
// as they are read, and a detail table loads its master's other rows.
TEST_F(TKELTableTest, PostRefuseEnMemoireNeLaissePasLePostEnCours) {
  RemplirComptes(120);
  auto t = Table("COMPTE");
  t->Open();
  t->FieldByName("CPT_LIB").SetRequired(true);
  t->Append();
  t->FieldByName("CPT_CODE").SetAsString("C999");
  EXPECT_EQ(Erreur([&] { t->Post(); }), "TCOMPTE: Le champ 'CPT_LIB' doit avoir une valeur");
  EXPECT_EQ(t->State(), dsInsert);
  EXPECT_EQ(t->FieldByName("CPT_CODE").AsString(), "C999");
  t->Cancel();
  t->Last();
  EXPECT_EQ(t->FieldByName("CPT_LIB").AsString(), "Libellé 120");

  Executer("INSERT INTO LIGNE VALUES ('AC', 2024, 1, 'a'), ('VE', 2024, 1, 'v'), ('VE', 2024, 2, 'w')");
  auto maitre = Table("LIGNE", mcComplet);
  maitre->Open();
  TDataSource source;
  source.SetDataSet(maitre.get());
  auto detail = Table("LIGNE");
  detail->SetMasterSource(&source);
  detail->SetMasterFields("JNL");
  detail->SetIndexFieldNames("JNL");
  detail->Open();
  detail->FieldByName("LIB").SetRequired(true);
  ASSERT_EQ(detail->RecordCount(), 1);
  detail->Append();
  detail->FieldByName("ANNEE").SetAsInteger(2024);
  detail->FieldByName("NUM").SetAsInteger(2);
  EXPECT_EQ(Erreur([&] { detail->Post(); }), "TLIGNE: Le champ 'LIB' doit avoir une valeur");
  detail->Cancel();
  maitre->Next();
  EXPECT_EQ(detail->RecordCount(), 2);
  EXPECT_EQ(detail->FieldByName("LIB").AsString(), "v");
}

// After a post, AfterPost runs with the table's other handlers suspended except those kept for it; a filter
// handler is taken away and given back around it, which tells the data sources, with or without an AfterPost.
TEST_F(TKELTableTest, ApresPostSeulsLesGestionnairesGardesTournent) {
  auto t = Table("NOTE", mcComplet);
  t->Open();
  TDataSource source;
  source.SetDataSet(t.get());
  int changements = 0;
  source.OnDataChange = [&](TDataSource&) { ++changements; };
  std::vector<std::string> vus;
  t->BeforeScroll = [&](TMemTable&) { vus.push_back("BeforeScroll"); };
  t->AfterScroll = [&](TMemTable&) { vus.push_back("AfterScroll"); };
  t->FieldByName("TXT").OnChange = [&](TField&) { vus.push_back("OnChange"); };
  const auto poster = [&](const std::string& Texte) {
    t->Append();
    vus.clear();
    changements = 0;
    t->FieldByName("TXT").SetAsString(Texte);
    t->Post();
    return vus;
  };
  // Without handlers for the post itself: the field's event only, one notice of the post.
  EXPECT_EQ(poster("a"), std::vector<std::string>{"OnChange"});
  EXPECT_EQ(changements, 1);
  t->AfterPost = [&](TMemTable& d) {
    vus.push_back("AfterPost");
    d.First();
    d.FieldByName("TXT").OnChange(d.FieldByName("TXT"));
  };
  EXPECT_EQ(poster("b"), (std::vector<std::string>{"OnChange", "AfterPost", "AfterScroll", "OnChange"}));
  t->AfterPost = nullptr;
  t->SetOnFilterRecord([](TMemTable&, bool& Accepter) { Accepter = true; });
  t->SetFiltered(true);
  EXPECT_EQ(poster("c"), std::vector<std::string>{"OnChange"});
  EXPECT_EQ(changements, 3);  // the post, the filter handler taken away and given back
  EXPECT_EQ(Lire("SELECT TXT FROM NOTE ORDER BY TXT"), (std::vector<std::string>{"a", "b", "c"}));
  // Everything is in place after the posts.
  vus.clear();
  t->First();
  EXPECT_EQ(vus, (std::vector<std::string>{"BeforeScroll", "AfterScroll"}));
}

// A row the engine refuses leaves nothing pending, and memory holds no row the file lacks: the next row
// posts alone. ECRITURE is numbered by the engine before the memory post, COMPTE written after it.
TEST_F(TKELTableTest, PostRefuseParLeMoteurNeLaisseRienEnAttente) {
  Executer("CREATE TRIGGER REFUS_E BEFORE INSERT ON ECRITURE WHEN NEW.ECR_LIB = 'refusé' "
           "BEGIN SELECT RAISE(ABORT, 'ligne refusée'); END;"
           "CREATE TRIGGER REFUS_C BEFORE INSERT ON COMPTE WHEN NEW.CPT_LIB = 'refusé' "
           "BEGIN SELECT RAISE(ABORT, 'ligne refusée'); END;");
  for (const auto& [table, libelle] : std::vector<std::pair<std::string, std::string>>{{"ECRITURE", "ECR_LIB"},
                                                                                      {"COMPTE", "CPT_LIB"}}) {
    auto t = Table(table);
    t->Open();
    const auto ajouter = [&](const std::string& Code, const std::string& Libelle) {
      t->Append();
      t->FieldByName("CPT_CODE").SetAsString(Code);
      t->FieldByName(libelle).SetAsString(Libelle);
      t->Post();
    };
    EXPECT_EQ(Erreur([&] { ajouter("C001", "refusé"); }), "Erreur SQLite : ligne refusée") << table;
    EXPECT_EQ(t->State(), dsBrowse) << table;
    EXPECT_EQ(t->RecordCount(), 0) << table;
    ajouter("C002", "bon");
    EXPECT_EQ(t->RecordCount(), 1) << table;
    EXPECT_EQ(t->FieldByName("CPT_CODE").AsString(), "C002") << table;
    EXPECT_EQ(Lire("SELECT CPT_CODE, " + libelle + " FROM " + table), (std::vector<std::string>{"C002|bon"})) << table;
  }
}

// A change the engine refuses is taken back in memory: the row shows what is stored, and the operator's next
// change of it is written to that row, not to the one whose key the refused change wanted.
TEST_F(TKELTableTest, ModificationRefuseeParLeMoteurRepriseEnMemoire) {
  RemplirComptes(2);
  auto t = Table("COMPTE", mcComplet);
  t->Open();
  ASSERT_TRUE(t->FindKey({Variant("C002")}));
  t->Edit();
  t->FieldByName("CPT_CODE").SetAsString("C001");
  t->FieldByName("CPT_LIB").SetAsString("Doublon");
  EXPECT_NE(Erreur([&] { t->Post(); }), "");
  EXPECT_EQ(t->State(), dsBrowse);
  std::vector<std::string> vues;
  for (t->First(); !t->Eof(); t->Next())
    vues.push_back(t->FieldByName("CPT_CODE").AsString() + "|" + t->FieldByName("CPT_LIB").AsString());
  EXPECT_EQ(vues, (std::vector<std::string>{"C001|Libellé 1", "C002|Libellé 2"}));
  t->Last();
  t->Edit();
  t->FieldByName("CPT_LIB").SetAsString("Changé");
  t->Post();
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"C001|Libellé 1", "C002|Changé"}));
}

TEST_F(TKELTableTest, PostRefuseSansAutoReposition) {
  auto t = Table("COMPTE");
  t->Open();
  t->Append();
  t->FieldByName("CPT_CODE").SetAsString("X");
  t->SetAutoReposition(false);
  EXPECT_EQ(Erreur([&] { t->Post(); }), "Impossible d'exécuter cette action, la propriété AutoReposition a été modifié !");
  EXPECT_EQ(t->State(), dsInsert);
  t->SetAutoReposition(true);
  t->Post();
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE"), (std::vector<std::string>{"X"}));
}

TEST_F(TKELTableTest, EditionRelitLaDerniereVersionHorsSQLite) {
  Moteur.Nom = "Autre";
  RemplirComptes(2);
  auto t = Table("COMPTE");
  t->Open();
  Executer("UPDATE COMPTE SET CPT_LIB = 'Changé ailleurs' WHERE CPT_CODE = 'C001'");
  EXPECT_EQ(t->FieldByName("CPT_LIB").AsString(), "Libellé 1");
  t->Edit();
  EXPECT_EQ(t->FieldByName("CPT_LIB").AsString(), "Changé ailleurs");
  t->FieldByName("CPT_NOTE").SetAsString("Note éditée");
  t->Post();
  EXPECT_EQ(Lire("SELECT CPT_LIB, CPT_NOTE FROM COMPTE WHERE CPT_CODE = 'C001'"),
            (std::vector<std::string>{"Changé ailleurs|Note éditée"}));

  Executer("DELETE FROM COMPTE WHERE CPT_CODE = 'C002'");
  ASSERT_TRUE(t->FindKey({Variant("C002")}));
  EXPECT_EQ(Erreur([&] { t->Edit(); }), "Enregistrement/Clé de la table \"COMPTE\" a été modifié/supprimé !");
  EXPECT_EQ(t->State(), dsBrowse);
  EXPECT_FALSE(t->OperationInterneEnCours());

  // EditAsync never re-reads.
  Executer("UPDATE COMPTE SET CPT_LIB = 'Encore' WHERE CPT_CODE = 'C001'");
  ASSERT_TRUE(t->FindKey({Variant("C001")}));
  t->EditAsync();
  EXPECT_EQ(t->FieldByName("CPT_LIB").AsString(), "Changé ailleurs");
  t->Cancel();
}

TEST_F(TKELTableTest, SQLiteNeRelitPasAvantLEdition) {
  RemplirComptes(1);
  auto t = Table("COMPTE");
  t->Open();
  Executer("UPDATE COMPTE SET CPT_LIB = 'Changé ailleurs'");
  t->Edit();
  EXPECT_EQ(t->FieldByName("CPT_LIB").AsString(), "Libellé 1");
  t->Cancel();
}

TEST_F(TKELTableTest, CreateTableCreeLaTableDuMoteur) {
  TKELTable t;
  t.SetDatabaseName("COMPTA");
  t.SetTableName("NOUVELLE");
  auto code = std::make_unique<TStringField>();
  code->SetFieldName("CODE");
  code->SetSize(5);
  t.Fields().Add(std::move(code));
  t.IndexDefs().Add("PK_NOUVELLE", "CODE", ixPrimary);
  t.CreateTable();
  EXPECT_EQ(Lire("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'NOUVELLE'"),
            (std::vector<std::string>{"NOUVELLE"}));
}

// ---- Key searches ----------------------------------------------------------------------------------------------

class TKELTableRechercheTest : public TKELTableTest {
protected:
  TKELTableRechercheTest() {
    Executer("INSERT INTO LIGNE VALUES ('ACH', 2024, 1, 'Achat 1'), ('ACH', 2024, 2, 'Achat 2'),"
             " ('VEN', 2024, 1, 'Vente 1'), ('VEN', 2025, 1, 'Vente 2025')");
  }
};

TEST_F(TKELTableRechercheTest, FindKeySurLaCleLocateSurLesPremiersChampsEtErreurs) {
  auto t = Table("LIGNE");
  EXPECT_EQ(Erreur([&] { t->FindKey({Variant("ACH")}); }),
            "Impossible d'effectuer une recherche sur un ensemble de données fermé !");
  t->Open();
  ASSERT_TRUE(t->FindKey({Variant("VEN"), Variant(2025), Variant(1)}));
  EXPECT_EQ(t->FieldByName("LIB").AsString(), "Vente 2025");
  EXPECT_TRUE(t->IndexName().empty());
  ASSERT_TRUE(t->FindKey({Variant("ACH"), Variant(2024)}));
  EXPECT_EQ(t->FieldByName("NUM").AsInteger(), 1);
  EXPECT_FALSE(t->FindKey({Variant("ACH"), Variant(2023)}));
  EXPECT_EQ(Erreur([&] { t->FindKey({Variant("ACH"), Variant(2024), Variant(1), Variant(9)}); }),
            "La recherche d'enregistrement contient trop de champs !");

  auto sansIndex = Table("NOTE", mcComplet);
  sansIndex->Open();
  EXPECT_EQ(Erreur([&] { sansIndex->FindKey({Variant("x")}); }), "Aucun index de définit pour la table \"NOTE\"");
}

TEST_F(TKELTableRechercheTest, FindKeyAvecRafraichissementRelitLaTable) {
  auto t = Table("LIGNE", mcComplet);
  t->Open();
  Executer("INSERT INTO LIGNE VALUES ('OD', 2024, 1, 'Ajoutée ailleurs')");
  EXPECT_FALSE(t->FindKey({Variant("OD"), Variant(2024), Variant(1)}, false));
  ASSERT_TRUE(t->FindKey({Variant("OD"), Variant(2024), Variant(1)}, true));
  EXPECT_EQ(t->FieldByName("LIB").AsString(), "Ajoutée ailleurs");
}

// A refresh reads the engine again, not the record cache, and keeps the current row; in search mode that row
// is brought back from the engine by its key.
TEST_F(TKELTableRechercheTest, RafraichissementRelitLeMoteurEtGardeLaLigneCourante) {
  auto partielle = Table("LIGNE");
  partielle->Open();
  ASSERT_EQ(Base.NbTablesEnCache(), 1);
  ASSERT_TRUE(partielle->FindKey({Variant("VEN"), Variant(2024), Variant(1)}));
  auto recherche = Table("LIGNE", mcRecherche);
  recherche->Open();
  ASSERT_TRUE(recherche->FindKey({Variant("ACH"), Variant(2024), Variant(2)}));

  Executer("INSERT INTO LIGNE VALUES ('OD', 2024, 1, 'Ajoutée ailleurs');"
           "UPDATE LIGNE SET LIB = LIB || ' relue' WHERE NUM <= 2");
  partielle->Refresh();
  EXPECT_EQ(partielle->RecordCount(), 5);
  EXPECT_EQ(partielle->FieldByName("JNL").AsString() + partielle->FieldByName("ANNEE").AsString(), "VEN2024");
  EXPECT_EQ(partielle->FieldByName("LIB").AsString(), "Vente 1 relue");
  // The cache is built again from the rows just read: the next partial table sees the new row too.
  auto suivante = Table("LIGNE");
  suivante->Open();
  EXPECT_EQ(suivante->RecordCount(), 5);

  recherche->Refresh();
  EXPECT_EQ(recherche->RecordCount(), 1);
  EXPECT_EQ(recherche->FieldByName("JNL").AsString() + recherche->FieldByName("NUM").AsString(), "ACH2");
  EXPECT_EQ(recherche->FieldByName("LIB").AsString(), "Achat 2 relue");
  EXPECT_FALSE(recherche->OperationInterneEnCours());
}

TEST_F(TKELTableRechercheTest, FindKeySurLaLigneCouranteNeBougePasMaisPrevient) {
  auto t = Table("LIGNE");
  t->Open();
  ASSERT_TRUE(t->FindKey({Variant("VEN"), Variant(2024), Variant(1)}));
  int defilements = 0;
  t->AfterScroll = [&](TMemTable&) { ++defilements; };
  const int ligne = t->RecNo();
  EXPECT_TRUE(t->FindKey({Variant("VEN"), Variant(2024), Variant(1)}));
  EXPECT_EQ(defilements, 1);
  EXPECT_EQ(t->RecNo(), ligne);
}

TEST_F(TKELTableRechercheTest, FindKeyGardeLOrdreDeLAppelant) {
  auto t = Table("LIGNE");
  t->SetIndexFieldNames("LIB");
  t->Open();
  ASSERT_TRUE(t->FindKey({Variant("ACH"), Variant(2024), Variant(2)}));
  EXPECT_EQ(t->IndexFieldNames(), "LIB");
  t->Last();
  EXPECT_EQ(t->FieldByName("LIB").AsString(), "Vente 2025");
}

TEST_F(TKELTableRechercheTest, ModeRechercheChargeParFindKeyEtRefuseLaNavigation) {
  auto t = Table("LIGNE", mcRecherche);
  t->Open();
  EXPECT_EQ(t->RecordCount(), 0);
  const std::string refus = "Opération non autorisée avec le mode de chargement \"Recherche\" !";
  EXPECT_EQ(Erreur([&] { t->First(); }), refus);
  EXPECT_EQ(Erreur([&] { t->Locate("JNL", {Variant("ACH")}, 0); }), refus);

  ASSERT_TRUE(t->FindKey({Variant("ACH"), Variant(2024), Variant(2)}));
  EXPECT_EQ(t->FieldByName("LIB").AsString(), "Achat 2");
  EXPECT_EQ(Moteur.NbChargements, 1);
  EXPECT_TRUE(t->FindKey({Variant("ACH"), Variant(2024), Variant(2)}));
  EXPECT_EQ(Moteur.NbChargements, 1);
  EXPECT_FALSE(t->FindKey({Variant("ACH"), Variant(1999), Variant(1)}));
  EXPECT_EQ(t->RecordCount(), 1);
  EXPECT_EQ(Erreur([&] { t->Next(); }), refus);

  t->SetAutoriserModif(true);
  t->First();
  EXPECT_EQ(t->FieldByName("LIB").AsString(), "Achat 2");
}

TEST_F(TKELTableRechercheTest, FastOpenEnModeRechercheNeBougePasAuChargement) {
  auto t = Table("LIGNE", mcRecherche);
  t->FastOpen();
  ASSERT_TRUE(t->FindKey({Variant("VEN"), Variant(2024), Variant(1)}));
  EXPECT_EQ(t->FieldByName("LIB").AsString(), "Vente 1");
}

TEST_F(TKELTableRechercheTest, LocatePartielSurUnChampNonIndexQuiNeTrouveRien) {
  auto t = Table("LIGNE");
  t->Open();
  EXPECT_EQ(Erreur([&] { t->Locate("LIB", {Variant("Absent")}, 0); }),
            "Recherche effectuée sur un champ qui n'est pas un index !");
  EXPECT_FALSE(t->Locate("JNL", {Variant("ZZZ")}, 0));
  EXPECT_TRUE(t->Locate("JNL;ANNEE", {Variant("VEN"), Variant(2025)}, 0));
  EXPECT_EQ(t->FieldByName("LIB").AsString(), "Vente 2025");
}

// ---- Master and detail ---------------------------------------------------------------------------------------

TEST_F(TKELTableTest, DetailsChargesAuPremierPassageDuMaitre) {
  RemplirComptes(3);
  Executer("INSERT INTO ECRITURE VALUES (1, 'C001', 'a'), (2, 'C001', 'b'), (3, 'C002', 'c')");
  auto maitre = Table("COMPTE", mcComplet);
  maitre->Open();
  TDataSource source;
  source.SetDataSet(maitre.get());
  auto detail = Table("ECRITURE");
  detail->SetMasterSource(&source);
  detail->SetMasterFields("CPT_CODE");
  detail->SetIndexFieldNames("CPT_CODE");
  detail->Open();
  EXPECT_EQ(Moteur.NbDetails, 1);
  EXPECT_EQ(detail->RecordCount(), 2);
  EXPECT_EQ(detail->FieldByName("ECR_LIB").AsString(), "a");

  maitre->Next();  // C002, not visited
  EXPECT_EQ(Moteur.NbDetails, 2);
  EXPECT_EQ(detail->RecordCount(), 1);
  maitre->Prior();  // C001 again: its rows are in memory
  EXPECT_EQ(Moteur.NbDetails, 2);
  EXPECT_EQ(detail->RecordCount(), 2);

  // A master row without details asks at each visit.
  maitre->Last();
  maitre->Prior();
  maitre->Last();
  EXPECT_EQ(Moteur.NbDetails, 4);
  EXPECT_EQ(detail->RecordCount(), 0);

  // A master inserting a row: nothing shown, nothing asked.
  maitre->Append();
  EXPECT_EQ(Moteur.NbDetails, 4);
  EXPECT_EQ(detail->RecordCount(), 0);
  maitre->Cancel();

  // A new detail row takes the master's key; a post from a handler meanwhile is refused.
  maitre->First();
  std::string erreur;
  detail->FieldByName("CPT_CODE").OnChange = [&](TField& f) { erreur = Erreur([&] { f.DataSet()->Post(); }); };
  detail->Append();
  EXPECT_EQ(erreur, "Opération interne en cours !");
  detail->FieldByName("CPT_CODE").OnChange = nullptr;
  EXPECT_EQ(detail->FieldByName("CPT_CODE").AsString(), "C001");
  detail->FieldByName("ECR_LIB").SetAsString("d");
  detail->Post();
  EXPECT_EQ(detail->RecordCount(), 3);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE WHERE CPT_CODE = 'C001'"), (std::vector<std::string>{"3"}));
  // Each new row takes the key of the master's current row, also when the source is given another table.
  maitre->Next();
  detail->Append();
  EXPECT_EQ(detail->FieldByName("CPT_CODE").AsString(), "C002");
  detail->Cancel();
  auto autre = Table("COMPTE", mcComplet);
  autre->Open();
  autre->Last();
  source.SetDataSet(autre.get());
  detail->Append();
  EXPECT_EQ(detail->FieldByName("CPT_CODE").AsString(), "C003");
  detail->Cancel();
}

// A detail's row given by position is stored only under the master's current row, and follows the master the
// source is given: another table standing on another row takes its rows once the first row's are read again.
TEST_F(TKELTableTest, RangeeDeDetailSousLeMaitreCourant) {
  RemplirComptes(3);
  auto maitre = Table("COMPTE", mcComplet);
  maitre->Open();
  TDataSource source;
  source.SetDataSet(maitre.get());
  auto detail = Table("ECRITURE");
  detail->SetMasterSource(&source);
  detail->SetMasterFields("CPT_CODE");
  detail->SetIndexFieldNames("CPT_CODE");
  detail->Open();
  const auto inserer = [&](const char* Compte, const char* Libelle) {
    TValeursChamps r = detail->RangeeNeuve();
    r[static_cast<size_t>(detail->FieldByName("CPT_CODE").Index())] = Variant(Compte);
    r[static_cast<size_t>(detail->FieldByName("ECR_LIB").Index())] = Variant(Libelle);
    return detail->InsererRangee(r);
  };
  EXPECT_TRUE(inserer("C001", "a"));
  EXPECT_FALSE(inserer("C002", "b"));
  auto autre = Table("COMPTE", mcComplet);
  autre->Open();
  autre->Last();
  source.SetDataSet(autre.get());
  EXPECT_FALSE(inserer("C001", "c"));
  // C001's rows still to be read again: none for another master row until they are.
  EXPECT_FALSE(inserer("C003", "d"));
  source.SetDataSet(maitre.get());
  EXPECT_EQ(detail->RecordCount(), 1);
  EXPECT_EQ(detail->FieldByName("ECR_LIB").AsString(), "a");
  source.SetDataSet(autre.get());
  EXPECT_EQ(detail->RecordCount(), 0);
  EXPECT_TRUE(inserer("C003", "d"));
  EXPECT_EQ(Lire("SELECT CPT_CODE, ECR_LIB FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"C001|a", "C003|d"}));
}

// ---- Anchored temporary tables ---------------------------------------------------------------------------------

struct TFicheTest : IKELFicheAncree {
  bool Ancree = true;
  bool FenetreAncree() const override { return Ancree; }
};

TEST_F(TKELTableTest, TablesTemporairesDesFichesAncrees) {
  TMoteurCompteur moteurTemp;
  TKELDataBase temp;
  Ouvrir(temp, moteurTemp, "DB_TEMP", Repertoire.Chemin() + "/TEMP.DB");
  TFicheTest ancree, libre;
  libre.Ancree = false;
  auto t1 = std::make_unique<TKELTable>(&ancree);
  t1->SetDatabaseName("DB_TEMP");
  t1->SetTableName("COMPTE");
  TKELTable t2(&libre);
  t2.SetDatabaseName("DB_TEMP");
  t2.SetTableName("COMPTE");
  t1->Open();
  t2.Open();
  EXPECT_FALSE(t1->SauvEnCache());
  EXPECT_EQ(TKELTable::TablesAncrees(), (std::vector<TKELTable*>{t1.get()}));

  t1->Close();
  TKELTable::OuvrirTablesAncrees();
  EXPECT_TRUE(t1->Active());
  t1.reset();
  EXPECT_TRUE(TKELTable::TablesAncrees().empty());

  TKELTable t3(&ancree);
  t3.SetDatabaseName("DB_TEMP");
  t3.SetTableName("COMPTE");
  t3.Open();
  EXPECT_EQ(TKELTable::TablesAncrees().size(), 1U);
  TKELTable::ViderTableTMPSurFenetreAncree();
  EXPECT_TRUE(TKELTable::TablesAncrees().empty());
}

// A row another user deletes while it is in edit here: the post is refused with the edit's own message and
// writes nothing (the engine's UPDATE would match no row and pass for stored), also when the key was changed;
// a row still stored takes its change, the same value rewritten too, and the table goes on after a refusal.
class TKELTableMoteursTest : public ::testing::TestWithParam<const char*>, public TBaseMoteur {
protected:
  TKELTableMoteursTest() : TBaseMoteur(GetParam()) {
    CreerTables();
    AjouterComptes();
  }
};

TEST_P(TKELTableMoteursTest, PostDUneLigneSupprimeeAilleursRefuse) {
  const std::string refus = "Enregistrement/Clé de la table \"COMPTE\" a été modifié/supprimé !";
  TKELTable t;
  t.SetDatabaseName("COMPTA");
  t.SetTableName("COMPTE");
  t.Open();
  const auto modifier = [&](const std::string& Code, const std::string& Champ, const std::string& Valeur,
                            const std::string& SuppressionAilleurs) {
    ASSERT_TRUE(t.FindKey({Variant(Code)}));
    t.Edit();
    t.FieldByName(Champ).SetAsString(Valeur);
    if (!SuppressionAilleurs.empty())
      EcrireBrut(Fichier, "DELETE FROM COMPTE WHERE CPT_CODE = '" + SuppressionAilleurs + "'");
    t.Post();
  };
  modifier("512", "CPT_LIB", "Banque", "");
  modifier("512", "CPT_LIB", "Banque", "");
  EXPECT_EQ(Lire("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '512'"), (std::vector<std::string>{"Banque"}));

  EXPECT_EQ(Erreur([&] { modifier("512", "CPT_LIB", "Banque BNP", "512"); }), refus);
  EXPECT_EQ(t.State(), dsBrowse);
  EXPECT_EQ(Erreur([&] { modifier("601", "CPT_CODE", "607", "601"); }), refus);
  EXPECT_EQ(t.State(), dsBrowse);
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE"), (std::vector<std::string>{"411"}));

  modifier("411", "CPT_LIB", "Clients France", "");
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB FROM COMPTE"), (std::vector<std::string>{"411|Clients France"}));
}

INSTANTIATE_TEST_SUITE_P(Moteurs, TKELTableMoteursTest, ::testing::Values(".MDB", ".DB"));

}  // namespace
}  // namespace kel
