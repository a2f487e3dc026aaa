// The behaviour the Jet engine and the SQLite engine share, run on both on real files: tables created by the
// engine and read back by the structure refresh, writing rows and reading them back (auto-increment values,
// trailing blanks, dates, Booleans), loading by key, partial loading, write blocks, DROP TABLE.
#include "data/engines/tests/TKELMoteurJetBaseTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

class TMoteursCommunsTest : public ::testing::TestWithParam<const char*>, public TBaseMoteur {
protected:
  TMoteursCommunsTest() : TBaseMoteur(GetParam()) { CreerTables(); }

  // A new row of ECRITURE sent through the engine while the dataset inserts it, as a table dataset posts.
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

  // The structure rows of a table as "column:type:size" and "index:prop:sort:columns".
  std::string Structure(const std::string& Table) {
    std::string r;
    for (const TLigneStructChamp& l : Base.LignesStructure()) {
      if (l.Table == Table) r += l.Champ + ":" + l.Type + ":" + l.Taille + " ";
    }
    for (const TLigneStructIndex& l : Base.LignesIndex()) {
      if (l.Table == Table) r += l.Index + ":" + l.Prop + ":" + l.Tri + ":" + l.Champs + " ";
    }
    return r;
  }
};

INSTANTIATE_TEST_SUITE_P(JetEtSQLite, TMoteursCommunsTest, ::testing::Values(".MDB", ".DB"),
                         [](const auto& Info) { return std::string(Info.param) == ".MDB" ? "Jet" : "SQLite"; });

TEST_P(TMoteursCommunsTest, TablesCreeesEtRelues) {
  TStringList tables;
  Moteur->ObtenirListeTables(tables);
  EXPECT_EQ(tables, (TStringList{"COMPTE", "ECRITURE"}));
  EXPECT_TRUE(Base.RafraichirBaseDeDonnees());

  // An index over two columns, one of them sorted downwards, added by a statement.
  Executer("CREATE UNIQUE INDEX IX_LIB ON COMPTE (CPT_LIB, CODE DESC)");
  Moteur->Rafraichir();
  EXPECT_FALSE(Base.RafraichirBaseDeDonnees());
  EXPECT_EQ(Structure("ECRITURE"),
            "ECR_ID:AUTOINC:0 ECR_DATE:TIMESTAMP:0 CPT_CODE:VARCHAR:10 ECR_LIB:VARCHAR:300 ECR_MONTANT:FLOAT:0 "
            "ECR_LETTRE:BOOLEAN:0 PK_ECRITURE:P:C;:ECR_ID ");
  EXPECT_EQ(Structure("COMPTE"),
            "CPT_CODE:VARCHAR:10 CPT_LIB:VARCHAR:50 CPT_ACTIF:BOOLEAN:0 CPT_NOTE:MEMO:0 CODE:VARCHAR:10 "
            "PK_COMPTE:P:C;:CPT_CODE IX_LIB:U:C;D;:CPT_LIB;CODE ");

  // A table that exists already, and a source without any field, are refused before anything runs.
  TMemTable source;
  TJeuSQLite compte("COMPTE");
  try {
    Moteur->CreerTable(false, source, compte);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Aucun champ n'a été indiqué pour la création de la table \"COMPTE\" !");
  }
  source.FieldDefs().Add("A", ftString, 5);
  try {
    Moteur->CreerTable(false, source, compte);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Table: \"COMPTE\" existe déjà !");
  }
}

TEST_P(TMoteursCommunsTest, EcrireEtRelire) {
  TJeuSQLite e("ECRITURE");
  e.Charger();
  AjouterEcriture(e, "411", "Vente 'comptant'", 12.5);
  AjouterEcriture(e, "512", "Règlement \"chèque\"", 7.25);
  // The auto-increment values come back from the connection's last-insert id.
  EXPECT_EQ(e.Colonne("ECR_ID"), "1|2");
  EXPECT_EQ(Lire("SELECT ECR_ID, ECR_LIB, ECR_DATE, ECR_LETTRE FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"1|Vente 'comptant'|2024-03-05 00:00:00|1",
                                      "2|Règlement \"chèque\"|2024-03-05 00:00:00|1"}));

  e.First();
  e.Edit();
  e.FieldByName("ECR_LIB").SetAsString("Vente modifiée");
  const TValeursChamps valeurs = {Variant(int64_t{1}), Variant(), Variant("411"), Variant("Vente modifiée")};
  Moteur->Modifier(e, "ECR_LIB", {}, valeurs);
  e.Post();
  e.Last();
  Moteur->Supprimer(e);
  e.Delete();

  TJeuSQLite relue("ECRITURE");
  relue.Charger();
  EXPECT_EQ(relue.Colonne("ECR_LIB"), "Vente modifiée");
  EXPECT_EQ(relue.Colonne("ECR_DATE"), "05/03/2024");
  EXPECT_EQ(relue.Colonne("ECR_LETTRE"), "True");

  // A date written with the engine's own literal finds its row.
  TJeuSQLite parDate("ECRITURE", "TKELQuery");
  Moteur->ExecuterSQL(parDate,
                      "SELECT ECR_ID FROM ECRITURE WHERE ECR_DATE = " +
                          Moteur->FormaterDateHeure(2024, 3, 5, EncodeDate(2024, 3, 5)),
                      true, false, false, false);
  EXPECT_EQ(parDate.RecordCount(), 1);
}

TEST_P(TMoteursCommunsTest, BlancsFinauxAuChargement) {
  AjouterComptes();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  ASSERT_EQ(compte.RecordCount(), 3);
  EXPECT_EQ(compte.Colonne("CPT_LIB"), "Clients| |Achats");  // the one-blank text stays
  EXPECT_EQ(compte.Colonne("CPT_NOTE"), "note  ||");          // memos keep their blanks
  EXPECT_EQ(compte.Colonne("CPT_ACTIF"), "True|False|True");
  TJeuSQLite garde("COMPTE");
  garde.SetIgnorerTrimRight(true);
  garde.Charger();
  EXPECT_EQ(garde.Colonne("CPT_LIB"), "Clients  | |Achats");
}

TEST_P(TMoteursCommunsTest, ChargementParCle) {
  AjouterComptes();
  TJeuSQLite compte("COMPTE");
  Base.CreerChampsPersistantsTable(compte);
  compte.Open();
  EXPECT_TRUE(Moteur->ChargerEnregistrement(compte, "CPT_CODE", {Variant("512")}));
  EXPECT_EQ(compte.Colonne("CODE"), "C2");
  EXPECT_FALSE(Moteur->ChargerEnregistrement(compte, "CPT_CODE", {Variant("999")}));
  try {
    Moteur->ChargerEnregistrement(compte, "CPT_ACTIF", {Variant(true)});
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "La requête a renvoyé plus qu'un enregistrement !");
  }

  // Partial loading: fifty groups of parameters, two keys given, one of them unknown.
  TJeuSQLite partiel("COMPTE");
  Base.CreerChampsPersistantsTable(partiel);
  partiel.Open();
  TMemTable* reference = Moteur->ObtenirDataSetReference(partiel, "CPT_CODE");
  ASSERT_NE(reference, nullptr);
  Moteur->RecupererEnregistrements(partiel, *reference, "CPT_CODE", {"601", "999"});
  ASSERT_EQ(reference->RecordCount(), 1);
  const int colonne = reference->FieldByName("CPT_LIB").Index();
  EXPECT_EQ(Moteur->ObtenirValeurChamp(partiel, *reference, partiel.FieldByName("CPT_LIB").Index(), colonne),
            Variant("Achats"));
  // The same reference works again with other keys, Booleans read from "VRAI".
  Moteur->RecupererEnregistrements(partiel, *reference, "CPT_CODE", {"411", "512"});
  EXPECT_EQ(reference->RecordCount(), 2);
  TJeuSQLite detail("COMPTE");
  Base.CreerChampsPersistantsTable(detail);
  detail.Open();
  Moteur->RenseignerTableDetail(detail, "CPT_ACTIF", {Variant(true)});
  EXPECT_EQ(detail.RecordCount(), 2);
}

TEST_P(TMoteursCommunsTest, BlocTransactionnel) {
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  Base.DebutBlocTransactionnel(true);
  for (const char* code : {"401", "402"}) {
    compte.Append();
    compte.FieldByName("CPT_CODE").SetAsString(code);
    compte.FieldByName("CPT_LIB").SetAsString("Fournisseur");
    compte.FieldByName("CPT_ACTIF").SetAsBoolean(false);
    Moteur->Ajouter(compte, nullptr);
    compte.Post();
  }
  try {
    Moteur->DebutBlocTransactionnel();
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Bloc transactionnel est déjà actif !");
  }
  Base.FinBlocTransactionnel();
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB, CPT_ACTIF FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"401|Fournisseur|0", "402|Fournisseur|0"}));
}

// LEFT and RIGHT of the Jet dialect, which the SQLite store reads as join keywords, in a query, a condition
// and a write; a literal holding the words is left alone.
TEST_P(TMoteursCommunsTest, GaucheEtDroite) {
  AjouterComptes();
  TJeuSQLite requete("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(requete,
                      "SELECT LEFT(CPT_CODE, 2) & Right(CPT_LIB, 2) AS X FROM COMPTE WHERE LEFT(CPT_CODE, 1) = \"6\"",
                      true, false, false, false);
  EXPECT_EQ(requete.FieldByName("X").AsString(), "60ts");
  Moteur->EnvoyerRequete("UPDATE COMPTE SET CODE = RIGHT(CPT_CODE, 2) WHERE CPT_LIB <> \"LEFT(\" AND CPT_CODE = \"601\"");
  EXPECT_EQ(Lire("SELECT CODE FROM COMPTE WHERE CPT_CODE = '601'"), (std::vector<std::string>{"01"}));
}

TEST_P(TMoteursCommunsTest, DropTableDetruitLaTableNommee) {
  AjouterComptes();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  Moteur->ExecuterSQL(compte, "DROP TABLE [ECRITURE]", false, false, false, false);
  TStringList tables;
  Moteur->ObtenirListeTables(tables);
  EXPECT_EQ(tables, (TStringList{"COMPTE"}));
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"3"}));
  // Dropping a table that is not there is no error.
  TJeuSQLite ecriture("ECRITURE");
  Moteur->DetruireTable(ecriture);
  try {
    Moteur->ExecuterSQL(compte, "GRANT ALL ON COMPTE", false, false, false, false);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Ordre SQL non reconnu !");
  }
}

// A statement sent by a caller runs alone, as Jet runs a command: text after it is refused whole, nothing run.
TEST_P(TMoteursCommunsTest, UneSeuleInstructionParRequete) {
  using namespace std::string_literals;
  AjouterComptes();
  for (const std::string& texte :
       {"INSERT INTO COMPTE (CPT_CODE) VALUES ('X');DROP TABLE ECRITURE;--"s,
        "UPDATE COMPTE SET CPT_LIB = 'Y' WHERE CPT_CODE = '411'; DELETE FROM COMPTE"s,
        "DELETE FROM COMPTE WHERE CPT_CODE = '512'\0; DROP TABLE ECRITURE"s,
        "CREATE INDEX IX_CODE ON COMPTE (CODE); DROP TABLE ECRITURE"s}) {
    try {
      Executer(texte);
      ADD_FAILURE() << texte;
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find("une seule instruction est admise par requête"), std::string::npos) << e.Message();
    }
  }
  TStringList tables;
  Moteur->ObtenirListeTables(tables);
  EXPECT_EQ(tables, (TStringList{"COMPTE", "ECRITURE"}));
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|Clients  ", "512| ", "601|Achats"}));
  // A closing ";", blanks and a comment after the statement are nothing more.
  Executer("UPDATE COMPTE SET CPT_LIB = 'Banque' WHERE CPT_CODE = '512';  -- fin");
  Executer("DELETE FROM COMPTE WHERE CPT_CODE = '601' ; ");
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|Clients  ", "512|Banque"}));
}

TEST_P(TMoteursCommunsTest, FichierCompletALaFermeture) {
  AjouterComptes();
  Base.Close();
  EXPECT_FALSE(Existe(Fichier + "-wal"));
  EXPECT_FALSE(Existe(TVerrouLdb::NomFichier(Fichier)));
  const std::string sortie = OutilSqlite3(Fichier, "SELECT COUNT(*) FROM COMPTE;");
  if (sortie != "<absent>") {
    EXPECT_EQ(sortie, "3\n");
  }
}

}  // namespace
}  // namespace kel
