// The structure-file reader: sections, versions, letter case, key lines, malformed lines, file encodings,
// and the naming of column types.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/KELFichierStruct.h"
#include "data/TKELDALException.h"

namespace kel {
namespace {

// Drives the static functions of KELFichierStruct with small in-memory line lists and temporary
// files. Text passes through two stages: LireLignesFichier turns a file into UTF-8 lines, and Lire
// sorts such lines into the columns, indexes and tables of a TContenuStruct and returns the
// version, or -1 when there is none. LireFichier goes from path to filled content, so its test
// rewrites one path several times and depends on the order of those steps. The last test checks
// the mapping between type names and field types in both directions.
TEST(KELFichierStruct, VersionDeLaDerniereLigneStructure) {
  struct Cas {
    TStringList Lignes;
    int32_t Version;
  };
  // The last marker decides alone: 3 then 4 gives 4, and 3 then a bare marker gives -1, not 3.
  // Text after the number spoils the whole value, so "7 bis" is -1 and not 7.
  const Cas cas[] = {
      {{"#STRUCTURE VERSION: 7"}, 7},
      {{"#STRUCTURE VERSION:12"}, 12},
      {{"#STRUCTURE"}, -1},
      {{"#STRUCTURE VERSION: 7 bis"}, -1},
      {{"#STRUCTURE VERSION:"}, -1},
      {{"  #STRUCTURE VERSION: 3  "}, 3},
      {{"#STRUCTURE VERSION: 3", "#STRUCTURE VERSION: 4"}, 4},
      {{"#STRUCTURE VERSION: 3", "#STRUCTURE"}, -1},
      {{"T;C;VARCHAR;10;O;N;"}, -1},
      {{}, -1},
  };
  for (const Cas& c : cas) {
    TContenuStruct contenu;
    // back() on an empty list is undefined behaviour, hence the test for the case without lines.
    EXPECT_EQ(KELFichierStruct::Lire(c.Lignes, contenu), c.Version) << (c.Lignes.empty() ? "" : c.Lignes.back());
  }
}

TEST(KELFichierStruct, SectionsEtValeurs) {
  const TStringList lignes = {
      "compte;cpt_code;varchar;10;o;n;Défaut Mixte",  // before any marker: a column line
      "#STRUCTURE VERSION: 2",
      "",
      "COMPTE;CPT_LIB;VARCHAR;50",
      "journal;jnl_code;varchar;;n;o;'x';reste",  // an empty value, and nothing read past the default
      "#INDEX",
      "COMPTE;PK_COMPTE;P;CPT_CODE;A;CPT_LIB;D",
      "compte;IX_LIB;I;CPT_LIB;A;",
      "#TABLES",
      "  COMPTE  ",
      "JOURNAL",
  };
  TContenuStruct contenu;
  EXPECT_EQ(KELFichierStruct::Lire(lignes, contenu), 2);

  ASSERT_EQ(contenu.Champs.size(), 3u);
  const TLigneStructChamp& a = contenu.Champs[0];
  EXPECT_EQ(a.Table, "COMPTE");
  EXPECT_EQ(a.Champ, "CPT_CODE");
  EXPECT_EQ(a.Type, "VARCHAR");
  EXPECT_EQ(a.Taille, "10");
  EXPECT_EQ(a.VideAutorise, "O");
  EXPECT_EQ(a.NullInterdit, "N");
  EXPECT_EQ(a.Defaut, "Défaut Mixte");
  // Ordre counts column lines, not file lines: the marker and the blank line that follow do not
  // advance it, so the next column gets 2.
  EXPECT_EQ(a.Ordre, 1);
  const TLigneStructChamp& b = contenu.Champs[1];
  EXPECT_EQ(b.Taille, "50");
  // Values missing at the end of a short line read as empty strings, the same as a value left
  // empty between two separators.
  EXPECT_EQ(b.VideAutorise, "");
  EXPECT_EQ(b.NullInterdit, "");
  EXPECT_EQ(b.Defaut, "");
  EXPECT_EQ(b.Ordre, 2);
  const TLigneStructChamp& c = contenu.Champs[2];
  EXPECT_EQ(c.Champ, "JNL_CODE");
  EXPECT_EQ(c.Taille, "");
  EXPECT_EQ(c.VideAutorise, "N");
  EXPECT_EQ(c.NullInterdit, "O");
  EXPECT_EQ(c.Defaut, "'x'");

  ASSERT_EQ(contenu.Index.size(), 2u);
  EXPECT_EQ(contenu.Index[0].Table, "COMPTE");
  EXPECT_EQ(contenu.Index[0].Index, "PK_COMPTE");
  EXPECT_EQ(contenu.Index[0].Prop, "P");
  EXPECT_EQ(contenu.Index[0].Champs, "CPT_CODE;CPT_LIB");
  // Names and directions alternate after the property: CPT_CODE;A;CPT_LIB;D splits into
  // "CPT_CODE;CPT_LIB" and "A;D;". Only the direction list ends with a separator.
  EXPECT_EQ(contenu.Index[0].Tri, "A;D;");
  // Key lines keep their letter case.
  EXPECT_EQ(contenu.Index[1].Table, "compte");
  EXPECT_EQ(contenu.Index[1].Champs, "CPT_LIB");
  EXPECT_EQ(contenu.Index[1].Tri, "A;");

  EXPECT_EQ(contenu.Tables, (TStringList{"COMPTE", "JOURNAL"}));
}

TEST(KELFichierStruct, LigneIndexSansChampRefusee) {
  // The last case has directions but empty names, so directions alone do not make an index valid.
  for (const std::string ligne : {"T;IX;P", "T;IX;P;", "T;IX;P;;", "T;IX;P;;A;;D"}) {
    TContenuStruct contenu;
    const TStringList lignes = {"T;C;INTEGER;0;O;N;", "#INDEX", "T;PK;P;C;A", ligne};
    try {
      KELFichierStruct::Lire(lignes, contenu);
      ADD_FAILURE() << ligne;
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), "Fichier de structure, ligne 4 : l'index \"" + ligne + "\" ne déclare aucun champ !");
    }
    // What was read before the bad line stays.
    EXPECT_EQ(contenu.Champs.size(), 1u);
    EXPECT_EQ(contenu.Index.size(), 1u);
  }
}

TEST(KELFichierStruct, LectureDuFichier) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto dossier = std::filesystem::temp_directory_path() / ("kel_struct_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  const std::string utf8 = (dossier / "utf8.STRUCT").string();
  const std::string ansi = (dossier / "ansi.STRUCT").string();
  // Each temporary stream is closed at the end of its statement, so the bytes are on disk before
  // the reads below.
  std::ofstream(utf8, std::ios::binary) << "\xEF\xBB\xBF#STRUCTURE VERSION: 1\r\nT;C;VARCHAR;5;O;N;été\r\n";
  std::ofstream(ansi, std::ios::binary) << "T;C;VARCHAR;5;O;N;\xE9t\xE9\n";

  EXPECT_EQ(KELFichierStruct::LireLignesFichier(utf8), (TStringList{"#STRUCTURE VERSION: 1", "T;C;VARCHAR;5;O;N;été"}));
  // A lone E9 byte is not valid UTF-8; the line still comes back as the UTF-8 text "été".
  EXPECT_EQ(KELFichierStruct::LireLignesFichier(ansi), (TStringList{"T;C;VARCHAR;5;O;N;été"}));
  EXPECT_TRUE(KELFichierStruct::LireLignesFichier((dossier / "absent.STRUCT").string()).empty());
  std::filesystem::remove_all(dossier);
}

// A file read again gives its rows from memory only while its bytes are unchanged: rewritten in place with
// the same size (the same modification time on a coarse clock), it is read afresh; a refused file is never
// kept, and still gives the rows before its bad line.
TEST(KELFichierStruct, LectureGardeeTantQueLeFichierNeChangePas) {
  const auto dossier = std::filesystem::temp_directory_path() / ("kel_struct_garde_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  const std::string fichier = (dossier / "DB_G.STRUCT").string();
  auto ecrire = [&](const std::string& texte) { std::ofstream(fichier, std::ios::binary | std::ios::trunc) << texte; };
  TContenuStruct contenu;

  ecrire("#STRUCTURE VERSION: 3\nT;A;INTEGER;0;O;N;\n#TABLES\nT\n");
  EXPECT_EQ(KELFichierStruct::LireFichier(fichier, contenu), 3);
  // The second read must replace the content, not add to it: still one column, with Ordre 1.
  EXPECT_EQ(KELFichierStruct::LireFichier(fichier, contenu), 3);
  ASSERT_EQ(contenu.Champs.size(), 1u);
  EXPECT_EQ(contenu.Champs[0].Champ, "A");
  EXPECT_EQ(contenu.Champs[0].Ordre, 1);
  EXPECT_EQ(contenu.Tables, TStringList{"T"});

  // Only 3 to 4 and A to B change, so the file size stays the same and cannot reveal the rewrite.
  ecrire("#STRUCTURE VERSION: 4\nT;B;INTEGER;0;O;N;\n#TABLES\nT\n");
  EXPECT_EQ(KELFichierStruct::LireFichier(fichier, contenu), 4);
  ASSERT_EQ(contenu.Champs.size(), 1u);
  EXPECT_EQ(contenu.Champs[0].Champ, "B");

  ecrire("T;C;INTEGER;0;O;N;\n#INDEX\nT;IX;P\n");
  // The second pass shows that a repeated read is refused again, with the same partial rows.
  for (int fois = 0; fois < 2; ++fois) {
    // A planted value proves that old content is cleared even when the read ends in an exception.
    contenu.Tables = {"reste"};
    EXPECT_THROW(KELFichierStruct::LireFichier(fichier, contenu), TKELDALException);
    ASSERT_EQ(contenu.Champs.size(), 1u);
    EXPECT_EQ(contenu.Champs[0].Champ, "C");
    EXPECT_TRUE(contenu.Tables.empty());
  }

  std::filesystem::remove(fichier);
  // A deleted file gives -1 and no rows, even though its path was read before.
  EXPECT_EQ(KELFichierStruct::LireFichier(fichier, contenu), -1);
  EXPECT_TRUE(contenu.Champs.empty());
  std::filesystem::remove_all(dossier);
}

TEST(KELFichierStruct, NomsDesTypes) {
  const std::pair<const char*, TFieldType> types[] = {
      {"VARCHAR", ftString},     {"MEMO", ftWideMemo},      {"SMALLINT", ftSmallint}, {"INTEGER", ftInteger},
      {"BIGINT", ftLargeint},    {"AUTOINC", ftAutoInc},    {"BOOLEAN", ftBoolean},   {"FLOAT", ftFloat},
      {"DOUBLE", ftFloat},       {"DECIMAL", ftFloat},      {"TIMESTAMP", ftDateTime}, {"DATETIME", ftDateTime},
      {"DATE", ftDateTime},      {"BLOB", ftBlob}};
  for (const auto& [nom, type] : types) EXPECT_EQ(KELFichierStruct::ObtenirTypeChamp(nom), type) << nom;
  // Names are matched in upper case only; Lire already upper-cases the type of a column line.
  for (const char* nom : {"varchar", "TEXT", ""}) {
    try {
      KELFichierStruct::ObtenirTypeChamp(nom);
      ADD_FAILURE() << nom;
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), std::string(nom) + ": Type de donnée non géré !");
    }
  }

  // The two directions are not exact inverses: DECIMAL becomes ftFloat, which is named FLOAT, and
  // BLOB gives ftBlob, which has no name here and is refused below.
  const std::pair<TFieldType, const char*> inverses[] = {
      {ftString, "VARCHAR"},  {ftWideString, "VARCHAR"}, {ftSmallint, "SMALLINT"}, {ftWord, "SMALLINT"},
      {ftInteger, "INTEGER"}, {ftBoolean, "BOOLEAN"},    {ftFloat, "FLOAT"},        {ftBCD, "DECIMAL"},
      {ftDateTime, "TIMESTAMP"}, {ftAutoInc, "AUTOINC"}, {ftMemo, "MEMO"},          {ftWideMemo, "MEMO"},
      {ftLargeint, "BIGINT"}};
  for (const auto& [type, nom] : inverses) EXPECT_EQ(KELFichierStruct::NomTypeChamp(type), nom);
  const std::pair<TFieldType, const char*> refus[] = {{ftCurrency, "Currency"}, {ftDate, "Date"}, {ftBlob, "Blob"}};
  for (const auto& [type, nom] : refus) {
    try {
      KELFichierStruct::NomTypeChamp(type);
      ADD_FAILURE() << nom;
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), std::string(nom) + " n'est pas un DataType connue !");
    }
  }
}

}  // namespace
}  // namespace kel
