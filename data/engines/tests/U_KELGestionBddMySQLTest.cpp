// The bookkeeping tables of a server schema and the structure builder's statements against a real server:
// tables created once and never changed afterwards, the description file stored byte for byte, names that
// could change a statement refused, and the built DDL accepted by the server.
#include "data/U_KELGestionBdd.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

class TGestionBddMySQLTest : public TBaseMySQLTest {
protected:
  void SetUp() override {
    TBaseMySQLTest::SetUp();
    if (HasFatalFailure()) return;
    Base.Open();
  }
  TStringList Tables() {
    TStringList tables;
    Moteur->ObtenirListeTables(tables);
    std::sort(tables.begin(), tables.end());
    return tables;
  }
  std::string Colonnes(const std::string& Table) {
    std::string r;
    for (const std::string& c : Lire("SELECT COLUMN_NAME, COLUMN_TYPE FROM INFORMATION_SCHEMA.COLUMNS WHERE "
                                     "TABLE_SCHEMA = '" + Schema + "' AND TABLE_NAME = '" + Table +
                                     "' ORDER BY ORDINAL_POSITION")) {
      r += (r.empty() ? "" : ",") + c;
    }
    return r;
  }
};

TEST_F(TGestionBddMySQLTest, TablesCreeesUneSeuleFois) {
  KELGestionBddSQL::CreerTableParametre(Base);
  KELGestionBddSQL::CreerTableModeleParam(Base);
  KELGestionBddSQL::CreerTableVersion(Base, KELGestionBdd::ObtenirNomTableVersionAvecSuffixe("D_COMPTA.MDB"));
  EXPECT_EQ(Tables(), (TStringList{"VERSION_COMPTA", "modele_param", "parametre"}));
  EXPECT_EQ(Colonnes("parametre"),
            "PAR_ID|int(10) unsigned,PAR_SECTION|varchar(100),PAR_ENTREE|varchar(100),PAR_VAL|varchar(100),"
            "PAR_MEMO|longtext,SOC_CODE|varchar(100),COL_CODE|varchar(100)");
  EXPECT_EQ(Colonnes("VERSION_COMPTA"), "VER_NUM|int(11)");
  EXPECT_EQ(Valeur("SELECT AUTO_INCREMENT, ENGINE, TABLE_COLLATION FROM INFORMATION_SCHEMA.TABLES WHERE "
                   "TABLE_SCHEMA = '" + Schema + "' AND TABLE_NAME = 'modele_param'"),
            "2|InnoDB|latin1_swedish_ci");
  // An existing table is neither changed nor refilled.
  Brute->Executer("ALTER TABLE parametre ADD COLUMN AJOUT int; INSERT INTO parametre (PAR_SECTION) VALUES ('S')");
  KELGestionBddSQL::CreerTableParametre(Base);
  EXPECT_EQ(Valeur("SELECT COUNT(*), MAX(AJOUT IS NULL) FROM parametre"), "1|1");
}

TEST_F(TGestionBddMySQLTest, DescriptionStockeeOctetPourOctet) {
  // An empty last line is a line of the file too.
  const std::string contenu = "[Base]\r\nNom=\"compta\" \\ 'x'\r\nChemin=C:\\KEL\\\r\n\xE9t\xE9\r\n\r\n";
  const std::string fichier = Repertoire.Ecrire("compta.ini", contenu);
  KELGestionBddSQL::CreerTableDescription(Base, fichier);
  const auto r = Brute->Ouvrir("SELECT DESC_ID, DESC_BLOB FROM description");
  ASSERT_EQ(r.Lignes.size(), 1u);
  EXPECT_EQ(r.Lignes[0][0].value_or(""), "1");
  EXPECT_EQ(r.Lignes[0][1].value_or(""), contenu);
  // Not refilled when it exists.
  KELGestionBddSQL::CreerTableDescription(Base, fichier);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM description"), "1");
}

// Names that reach a statement hold only letters, digits and "_": anything else is refused before any
// statement is sent.
TEST_F(TGestionBddMySQLTest, NomsQuiChangeraientUneInstruction) {
  EXPECT_THROW(KELGestionBddSQL::CreerTableVersion(Base, "V\" OR \"1\"=\"1"), EGestion);
  EXPECT_THROW(KELGestionBddSQL::CreerTableVersion(Base, "V`; DROP DATABASE x; --"), EGestion);
  EXPECT_EQ(Tables(), TStringList{});
}

// The built DDL of a structure file is what the server accepts: InnoDB, latin1, keys and defaults.
TEST_F(TGestionBddMySQLTest, ScriptDeStructureAccepteParLeServeur) {
  const TStringList lignes = {
      "#STRUCTURE VERSION: 2",
      "COMPTE;CPT_CODE;VARCHAR;10;N;O;",
      "COMPTE;ANNEE;SMALLINT;0;O;O;0",
      "COMPTE;CPT_LIB;VARCHAR;50;O;N;",
      "COMPTE;CPT_SOLDE;FLOAT;0;O;N;0,5",
      "COMPTE;CPT_ACTIF;BOOLEAN;0;O;O;VRAI",
      "COMPTE;CPT_NOTE;MEMO;0;O;N;",
      "COMPTE;CPT_TAG;VARCHAR;1;O;N;",
      "COMPTE;CPT_CREATION;TIMESTAMP;0;O;N;",
      "COMPTE;CPT_NB;INTEGER;0;O;N;",
      "ECRITURE;ECR_ID;AUTOINC;0;N;O;",
      "ECRITURE;ECR_LIB;VARCHAR;30;O;N;l'écriture",
      "#INDEX",
      "COMPTE;PK_COMPTE;P;CPT_CODE;A;ANNEE;A",
      "COMPTE;IX_LIB;I;CPT_LIB;D",
      "COMPTE;UQ_TAG;U;CPT_TAG;A",
      "ECRITURE;PK_ECRITURE;P;ECR_ID;A",
      "#TABLES",
      "COMPTE",
      "ECRITURE"};
  const TStringList script = GenererScriptStructureMySQL(lignes, Schema, true, "", "");
  std::string texte;
  for (const std::string& ligne : script) texte += ligne + "\n";
  ASSERT_NO_THROW(Brute->Executer(texte)) << texte;
  Brute->SetDatabaseName(Schema);
  EXPECT_EQ(Tables(), (TStringList{"COMPTE", "ECRITURE"}));
  Brute->Executer("INSERT INTO COMPTE (CPT_CODE, ANNEE) VALUES ('411', 2024)");
  EXPECT_EQ(Valeur("SELECT CPT_LIB, CPT_SOLDE, CPT_ACTIF + 0, CPT_TAG, CPT_CREATION, CPT_NB FROM COMPTE"),
            "|0.5|1| |<NULL>|<NULL>");
  Brute->Executer("INSERT INTO ECRITURE () VALUES ()");
  EXPECT_EQ(Valeur("SELECT ECR_ID, ECR_LIB FROM ECRITURE"), "1|l'écriture");
  // One table again, under another name.
  const TStringList copie = GenererScriptStructureMySQL(lignes, Schema, false, "ecriture", "ECRITURE_COPIE");
  texte.clear();
  for (const std::string& ligne : copie) texte += ligne + "\n";
  Brute->Executer(texte);
  EXPECT_EQ(Tables(), (TStringList{"COMPTE", "ECRITURE", "ECRITURE_COPIE"}));
}

}  // namespace
}  // namespace kel
