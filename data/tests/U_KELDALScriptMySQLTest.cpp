// The MySQL structure builder's statements, to the character: database and USE lines, column definitions
// under the NOT NULL and default rules, key lines and their order, one table under another name, and the
// general error (unknown type, malformed rows) and refused database names.
#include <gtest/gtest.h>

#include "data/U_KELDAL.h"

namespace kel {
namespace {

TStringList Generer(const TStringList& Lignes, bool Recreer = false, const std::string& Table = "",
                    const std::string& NomCree = "") {
  return GenererScriptStructureMySQL(Lignes, "compta_0042", Recreer, Table, NomCree);
}

TEST(ScriptStructureMySQLTest, TableAvecClePrimaire) {
  EXPECT_EQ(Generer({"T;A;VARCHAR;10;N;O;", "T;B;INTEGER;0;O;N;", "#INDEX", "T;PK_T;P;A;A"}),
            (TStringList{"CREATE DATABASE IF NOT EXISTS compta_0042 CHARACTER SET latin1;", "USE compta_0042;", "",
                         "CREATE TABLE IF NOT EXISTS `T` (", "`A` varchar(10) NOT NULL,", "`B` int(11) default NULL,",
                         "PRIMARY KEY (`A`)", ") ENGINE=InnoDB DEFAULT CHARSET=latin1;"}));
}

// A column whose name is only part of a key column's name (CODE in CPT_CODE) is not a key column: it keeps
// the NULL its structure allows, or the server would refuse the rows that leave it empty.
TEST(ScriptStructureMySQLTest, ColonneHorsCleDontLeNomEstDansLaCle) {
  const TStringList script = Generer({"T;CPT_CODE;VARCHAR;10;N;O;", "T;CODE;VARCHAR;10;O;N;", "T;ANNEE;INTEGER;0;O;N;",
                                      "#INDEX", "T;PK_T;P;CPT_CODE;A;ANNEE;A"});
  ASSERT_EQ(script.size(), 9U);
  EXPECT_EQ(script[4], "`CPT_CODE` varchar(10) NOT NULL,");
  EXPECT_EQ(script[5], "`CODE` varchar(10) default '',");
  EXPECT_EQ(script[6], "`ANNEE` int(11) NOT NULL,");
}

TEST(ScriptStructureMySQLTest, DefinitionsDesColonnes) {
  struct TCas {
    const char* Ligne;
    const char* Attendu;
  };
  // Table T has a primary key on K; table S has none.
  const TCas cas[] = {
      {"T;C;BOOLEAN;0;O;O;VRAI", "`C` bit(1) NOT NULL default 1,"},
      {"T;C;BOOLEAN;0;O;O;FAUX", "`C` bit(1) NOT NULL default 0,"},
      {"T;C;VARCHAR;1;O;N;", "`C` varchar(1) default ' ',"},
      {"T;C;VARCHAR;5;O;N;", "`C` varchar(5) default '',"},
      {"T;C;VARCHAR;5;O;N;\"\"", "`C` varchar(5) default '',"},
      {"T;C;VARCHAR;5;O;N;l'a", "`C` varchar(5) default 'l''a',"},
      {"T;C;VARCHAR;5;O;O;x", "`C` varchar(5) NOT NULL default 'x',"},
      {"T;C;FLOAT;0;O;N;0,5", "`C` double default 0.5,"},
      {"T;C;FLOAT;0;O;O;", "`C` double NOT NULL,"},
      {"T;C;INTEGER;4;O;N;3", "`C` int(4) default '3',"},
      {"T;C;SMALLINT;0;O;N;", "`C` smallint default NULL,"},
      {"T;C;TIMESTAMP;0;O;O;01/01/2024", "`C` datetime default NULL,"},
      {"T;C;MEMO;0;O;O;x", "`C` longtext,"},
      {"T;C;AUTOINC;0;N;O;", "`C` int(11) NOT NULL auto_increment,"},
      {"S;C;VARCHAR;5;N;O;", "`C` varchar(5) default ''"},
      {"S;C;INTEGER;0;N;O;", "`C` int(11) default NULL"},
  };
  for (const TCas& c : cas) {
    const TStringList lignes = {"T;K;VARCHAR;3;N;O;", c.Ligne, "#INDEX", "T;PK_T;P;K;A"};
    const TStringList script = Generer(lignes, false, std::string(c.Ligne).substr(0, 1));
    const size_t ligne = c.Ligne[0] == 'T' ? 4 : 3;
    ASSERT_GT(script.size(), ligne) << c.Ligne;
    EXPECT_EQ(script[ligne], c.Attendu) << c.Ligne;
  }
}

TEST(ScriptStructureMySQLTest, ClesDansLOrdreEtRecreation) {
  const TStringList lignes = {"T;A;VARCHAR;3;N;O;", "T;B;VARCHAR;3;N;O;", "U;X;INTEGER;0;O;N;", "#INDEX",
                              "T;IX_B;I;B;D",       "T;PK_T;P;A;A;B;A",   "T;UQ_B;U;B;A"};
  EXPECT_EQ(Generer(lignes, true),
            (TStringList{"DROP DATABASE IF EXISTS compta_0042;",
                         "CREATE DATABASE IF NOT EXISTS compta_0042 CHARACTER SET latin1;", "USE compta_0042;", "",
                         "DROP TABLE IF EXISTS `T`;", "CREATE TABLE `T` (", "`A` varchar(3) NOT NULL,",
                         "`B` varchar(3) NOT NULL,", "UNIQUE KEY `UQ_B` (`B`),", "PRIMARY KEY (`A`,`B`),",
                         "KEY `IX_B` (`B` DESC)", ") ENGINE=InnoDB DEFAULT CHARSET=latin1;", "",
                         "DROP TABLE IF EXISTS `U`;", "CREATE TABLE `U` (", "`X` int(11) default NULL",
                         ") ENGINE=InnoDB DEFAULT CHARSET=latin1;"}));
  // One table: no DATABASE statement, only USE; the table under the given name.
  EXPECT_EQ(Generer(lignes, false, " u ", "U_COPIE"),
            (TStringList{"USE compta_0042;", "", "CREATE TABLE IF NOT EXISTS `U_COPIE` (", "`X` int(11) default NULL",
                         ") ENGINE=InnoDB DEFAULT CHARSET=latin1;"}));
}

// A file read once gives, table by table, what its lines give; a key line's table matches in any case.
TEST(ScriptStructureMySQLTest, DepuisLeContenuLuTableParTable) {
  const TStringList lignes = {"T;A;VARCHAR;3;N;O;", "U;X;INTEGER;0;O;N;", "T;B;VARCHAR;3;N;O;", "#INDEX",
                              "u;IX_X;i;X;A",       "t;PK_T;p;A;A"};
  TContenuStruct contenu;
  KELFichierStruct::Lire(lignes, contenu);
  for (const bool recreer : {false, true}) {
    for (const char* table : {"T", "u", "", "V"}) {
      EXPECT_EQ(GenererScriptStructureMySQL(contenu, "compta_0042", recreer, table, ""), Generer(lignes, recreer, table))
          << table;
    }
  }
  EXPECT_EQ(GenererScriptStructureMySQL(contenu, "compta_0042", false, "T", "")[3], "`A` varchar(3) NOT NULL,");
  EXPECT_EQ(GenererScriptStructureMySQL(contenu, "compta_0042", false, "T", "")[5], "PRIMARY KEY (`A`)");
  EXPECT_EQ(GenererScriptStructureMySQL(contenu, "compta_0042", false, "U", "")[3], "`X` int(11) default NULL,");
  EXPECT_THROW(GenererScriptStructureMySQL(contenu, "x y", false, "T", ""), TKELDALException);
}

TEST(ScriptStructureMySQLTest, ErreurGeneraleEtNomsRefuses) {
  for (const TStringList& lignes : {TStringList{"T;A;BIGINT;0;O;N;"}, TStringList{"T;A;DATE;0;O;N;"},
                                    TStringList{"T;A;VARCHAR;10;N;O;", "#INDEX", "T;PK"}}) {
    try {
      Generer(lignes);
      ADD_FAILURE() << lignes[0];
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "Une erreur s'est produite lors de la création de la structure MySQL.");
    }
  }
  EXPECT_THROW(GenererScriptStructureMySQL({"T;A;INTEGER;0;O;N;"}, "x; DROP DATABASE y", false, "", ""),
               TKELDALException);
  EXPECT_EQ(Generer({"T;A;INTEGER;0;O;N;"}, false, "", "no`m")[3], "CREATE TABLE IF NOT EXISTS `no``m` (");
}

}  // namespace
}  // namespace kel
