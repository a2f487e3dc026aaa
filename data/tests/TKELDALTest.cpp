// The abstract engine's toolbox: generated statements checked to the character for the Jet and MySQL
// forms, value literals under the structure file's NULL rules, values read back into fields, and the
// MySQL aliases of columns that share a name.
#include "data/tests/OutilsTest.h"

#include "foundation/KELChaine.h"

namespace kel {
namespace {

// Stands between the key values of one row when they travel in a single string, as in "411£¤2023"
// for CPT_CODE and ANNEE.
const char* const Sep = "£¤";

// COMPTE (key CPT_CODE;ANNEE) loaded with one row, on a Jet-like or MySQL-like engine.
class TRequetes : public TBaseTest {
protected:
  // The fields, their defaults and the key are in place before the opening, because the opening
  // loads the row into those fields.
  explicit TRequetes(const std::string& NomMoteur = "Jet") : TBaseTest(NomMoteur) {
    Base.CreerChampsPersistantsTable(Compte);
    Base.AjouterValeursParDefaut(Compte);
    Compte.SetChampsClePrimaire("CPT_CODE;ANNEE");
    // CPT_LIB has two trailing blanks and CODE is an empty text: the insert statements expected
    // below show them as "Clients" and null. The date is written day first, so 01/03/2024 is the
    // first of March.
    Moteur->Lignes = {{{"CPT_CODE", "411"},
                       {"ANNEE", "2024"},
                       {"CPT_LIB", "Clients  "},
                       {"CPT_SOLDE", "1234.5"},
                       {"CPT_ACTIF", "VRAI"},
                       {"CPT_NOTE", "note"},
                       {"CODE", ""},
                       {"CPT_CREATION", "01/03/2024 14:05:00"}}};
    Compte.OuvrirDepuisMoteur();
    // Emptied after the opening, so that a test starts with no statement in the list.
    Moteur->Instructions.clear();
  }

  // The row's current values, one per field.
  TValeursChamps Valeurs() {
    TValeursChamps valeurs;
    for (const auto& champ : Compte.Fields()) valeurs.push_back(champ->Value());
    // One empty value more than there are fields. The arrays handed to the statement builders have
    // this extra last slot, as do the four values given for three fields in the insert and update
    // tests.
    valeurs.emplace_back();
    return valeurs;
  }

  // As a member of the derived fixture it is destroyed before Base, so the dataset goes while its
  // database still exists.
  TDataSetTest Compte{"COMPTE"};
};

// Keeps the row and the fields and changes the engine's name alone, so a difference in the
// expected text comes from the MySQL form.
class TRequetesMySQL : public TRequetes {
protected:
  TRequetesMySQL() : TRequetes("MySQL") {}
};

// An empty column list stands for all the dataset's fields, in their order; a list that is given
// is written as it stands.
TEST_F(TRequetes, Select) {
  EXPECT_EQ(Moteur->ConstruireRequeteSelect(Compte, "", false),
            "sELECT CPT_CODE,ANNEE,CPT_LIB,CPT_SOLDE,CPT_ACTIF,CPT_NOTE,CODE,CPT_CREATION FROM [COMPTE]");
  EXPECT_EQ(Moteur->ConstruireRequeteSelect(Compte, "CPT_CODE,CPT_LIB", true), "sELECT CPT_CODE,CPT_LIB FROM [COMPTE]");

  // No field is created on this dataset, so there is nothing to list and the statement falls back
  // on "*".
  TDataSetTest vide("JOURNAL");
  vide.SetDatabaseName("TEST");
  EXPECT_EQ(Moteur->ConstruireRequeteSelect(vide, "", false), "sELECT * FROM [JOURNAL]");
  TDataSetTest tiret("T");
  // A name with a hyphen needs quoting to be read as one column. It gets backquotes even in the
  // Jet form, while C stays bare and the table keeps its brackets.
  Base.CreerChamp(tiret, ftString, "A-B", "A-B", 10, true, false);
  Base.CreerChamp(tiret, ftString, "C", "C", 10, true, false);
  EXPECT_EQ(Moteur->ConstruireRequeteSelect(tiret, "", false), "sELECT `A-B`,C FROM [T]");
}

TEST_F(TRequetes, InsertUpdateDelete) {
  // Without an array the values come from the current row. The literals follow the field types:
  // text in quotes, year and amount bare, the boolean as TRUE, the date between # signs with the
  // year first.
  EXPECT_EQ(Moteur->ConstruireRequeteInsert(Compte, nullptr),
            "iNSERT INTO [COMPTE] ([CPT_CODE],[ANNEE],[CPT_LIB],[CPT_SOLDE],[CPT_ACTIF],[CPT_NOTE],[CODE],"
            "[CPT_CREATION]) VALUES (\"411\",2024,\"Clients\",1234.5,TRUE,\"note\",null,#2024-03-01 14:05:00#)");

  Compte.Edit();
  // Two changes of the key within one edit. The row is still stored under 411, and 412 was never
  // written anywhere, so 411 is the value that has to be remembered.
  Compte.FieldByName("CPT_CODE").SetAsString("412");
  Compte.FieldByName("CPT_CODE").SetAsString("413");
  Compte.FieldByName("CPT_LIB").SetAsString("Nouveau");
  Compte.Post();
  // The list is still filled after the Post, which the update below needs since it is built once
  // the row is posted.
  EXPECT_EQ(Compte.ListeChampsClePrimaireModifies, (TStringList{"CPT_CODE=411"}));
  // SET takes the new 413, WHERE the old 411 from the list: searching for 413 would not find the
  // stored row. ANNEE is absent from the list, so its condition uses the current 2024.
  EXPECT_EQ(Moteur->ConstruireRequeteUpdate(Compte, "CPT_CODE,CPT_LIB", Valeurs(), Compte.ListeChampsClePrimaireModifies),
            "uPDATE [COMPTE] SET [CPT_CODE] = \"413\",[CPT_LIB] = \"Nouveau\" WHERE CPT_CODE = \"411\" AND ANNEE = 2024");
  // The delete receives no list of old values and works on the current key, hence 413.
  EXPECT_EQ(Moteur->ConstruireRequeteDelete(Compte), "dELETE FROM [COMPTE] WHERE CPT_CODE = \"413\" AND ANNEE = 2024");

  // A key given by the dataset takes the place of the structure file's.
  Compte.SetChampsClePrimaire("CPT_CODE");
  EXPECT_EQ(Moteur->ConstruireRequeteDelete(Compte), "dELETE FROM [COMPTE] WHERE CPT_CODE = \"413\"");
}

// The auto-increment column is left out of the insert even when it holds a value, here 7, so that
// the engine can number the row. Forcing it brings the column and its value back.
TEST_F(TRequetes, AutoIncrementHorsInsertSaufForce) {
  TDataSetTest ecriture("ECRITURE");
  Base.CreerChampsPersistantsTable(ecriture, {"ECR_ID", "CPT_CODE", "ECR_LETTRE"});
  ecriture.SetChampAutoInc("ECR_ID");
  // A plain Open does not make TDataSetTest ask the engine for rows, so the row appended next is
  // the one the statements describe.
  ecriture.Open();
  ecriture.Append();
  ecriture.FieldByName("ECR_ID").SetAsInteger(7);
  ecriture.FieldByName("CPT_CODE").SetAsString("401");
  ecriture.FieldByName("ECR_LETTRE").SetAsBoolean(false);
  EXPECT_EQ(Moteur->ConstruireRequeteInsert(ecriture, nullptr),
            "iNSERT INTO [ECRITURE] ([CPT_CODE],[ECR_LETTRE]) VALUES (\"401\",FALSE)");
  ecriture.SetChampAutoIncForce(true);
  EXPECT_EQ(Moteur->ConstruireRequeteInsert(ecriture, nullptr),
            "iNSERT INTO [ECRITURE] ([ECR_ID],[CPT_CODE],[ECR_LETTRE]) VALUES (7,\"401\",FALSE)");
  // Values taken from an array instead of the fields.
  const TValeursChamps valeurs = {Variant(8), Variant("402"), Variant(true), Variant()};
  // The array is read by field position and wins over the fields: 8, 402 and TRUE are written
  // although the fields still hold 7, 401 and FALSE. The fourth value is the extra slot and is not
  // written.
  EXPECT_EQ(Moteur->ConstruireRequeteInsert(ecriture, &valeurs),
            "iNSERT INTO [ECRITURE] ([ECR_ID],[CPT_CODE],[ECR_LETTRE]) VALUES (8,\"402\",TRUE)");
}

// Without a key a row can be recognised by its whole content alone, so the WHERE takes all the
// columns. A missing value needs IS NULL, because "= null" is not true for any row in SQL. The two
// blanks before IS NULL belong to the expected text.
TEST_F(TRequetes, TableSansCleEtConditionsNulles) {
  TDataSetTest journal("JOURNAL");
  Base.CreerChampsPersistantsTable(journal);
  Base.AjouterValeursParDefaut(journal);
  // CPT_ACTIF is left out of the row on purpose for the delete below: it is the column that must
  // come out as IS NULL.
  Moteur->Lignes = {{{"JNL_CODE", "ACH"}, {"JNL_LIB", "Achats"}}};
  journal.OuvrirDepuisMoteur();
  EXPECT_EQ(Moteur->ConstruireRequeteDelete(journal),
            "dELETE FROM [JOURNAL] WHERE JNL_CODE = \"ACH\" AND JNL_LIB = \"Achats\" AND CPT_ACTIF  IS NULL");
  // These values, not the loaded ACH and Achats, fill both SET and WHERE. The list of old key
  // values is empty, so nothing replaces VTE in the condition.
  TValeursChamps valeurs = {Variant("VTE"), Variant::Null(), Variant(3), Variant()};
  EXPECT_EQ(Moteur->ConstruireRequeteUpdate(journal, "JNL_CODE", valeurs, {}),
            "uPDATE [JOURNAL] SET [JNL_CODE] = \"VTE\" WHERE JNL_CODE = \"VTE\" AND JNL_LIB  IS NULL AND CPT_ACTIF = 3");
}

// A result that cannot be loaded leaves the dataset as it was prepared from: read-only again, its master and
// index maintenance back, its events given back (none of them run for the rows being loaded).
TEST_F(TRequetes, ChargementEnEchecRendLeJeuDeDonnees) {
  TDataSetTest maitre("JOURNAL");
  TDataSource source;
  source.SetDataSet(&maitre);
  TDataSetTest compte("COMPTE");
  Base.CreerChampsPersistantsTable(compte);
  compte.SetMasterSource(&source);
  compte.SetReadOnly(true);
  int apresPost = 0;
  compte.AfterPost = [&](TMemTable&) { ++apresPost; };
  // The amount "douze" sits in the second row, so the load fails when the first row is already in
  // and another has been started. This is why the state is checked against dsInsert below.
  Moteur->Lignes = {{{"CPT_CODE", "401"}, {"ANNEE", "2024"}}, {{"CPT_CODE", "411"}, {"CPT_SOLDE", "douze"}}};
  EXPECT_ANY_THROW(Moteur->AlimenterDataSet(compte, false));
  EXPECT_TRUE(compte.ReadOnly());
  EXPECT_EQ(compte.MasterSource(), &source);
  EXPECT_TRUE(compte.IndexesEnabled());
  EXPECT_NE(compte.State(), dsInsert);
  // An ASSERT, since the last check of the test depends on this handler being there.
  ASSERT_TRUE(compte.AfterPost);
  EXPECT_EQ(apresPost, 0);
  // The restored read-only flag would refuse the Append, so it is lifted by hand. The Post then
  // shows that the handler really works again: the counter goes from 0 after the load to 1.
  compte.SetReadOnly(false);
  compte.Append();
  compte.FieldByName("CPT_CODE").SetAsString("512");
  compte.FieldByName("ANNEE").SetAsInteger(2024);
  compte.Post();
  EXPECT_EQ(apresPost, 1);
}

// A key column cannot be null in the condition of an update: the builder raises instead of writing
// IS NULL, as it does for a table without key. The values are placed by field index, so Index()
// gives the slot to empty.
TEST_F(TRequetes, CleNulleDansUnUpdate) {
  TValeursChamps valeurs = Valeurs();
  valeurs[Compte.FieldByName("ANNEE").Index()] = Variant::Null();
  EXPECT_THROW(Moteur->ConstruireRequeteUpdate(Compte, "CPT_LIB", valeurs, {}), EConvertError);
}

TEST_F(TRequetes, DetailEtRecuperation) {
  EXPECT_EQ(Moteur->ConstruireRequeteDetail(Compte, "CPT_CODE;ANNEE", {Variant("411"), Variant(2024)}),
            "sELECT CPT_CODE,ANNEE,CPT_LIB,CPT_SOLDE,CPT_ACTIF,CPT_NOTE,CODE,CPT_CREATION FROM [COMPTE] "
            "WHERE CPT_CODE = \"411\" AND ANNEE = 2024");
  const std::string select = "sELECT CPT_CODE,ANNEE,CPT_LIB,CPT_SOLDE,CPT_ACTIF,CPT_NOTE,CODE,CPT_CREATION FROM [COMPTE] WHERE ";
  // Each string holds one row's key values in the order of the key columns. With two columns each
  // row becomes an AND group in brackets, and the groups are joined by OR. The quote inside a"b is
  // doubled so that it does not end the literal.
  EXPECT_EQ(Moteur->ConstruireRequeteRecuperation(
                Compte, "CPT_CODE;ANNEE",
                {std::string("411") + Sep + "2023", std::string("512") + Sep + "2024", std::string("a\"b") + Sep + "2024"}),
            select + "(CPT_CODE=\"411\" AND ANNEE=2023) OR (CPT_CODE=\"512\" AND ANNEE=2024) OR "
                     "(CPT_CODE=\"a\"\"b\" AND ANNEE=2024)");
  // With a single key column the rows fit in one IN list. Only the part before the separator is
  // used: "512£¤x" gives "512".
  EXPECT_EQ(Moteur->ConstruireRequeteRecuperation(Compte, "CPT_CODE", {"411", std::string("512") + Sep + "x", "6"}),
            select + "CPT_CODE IN (\"411\",\"512\",\"6\")");
}

TEST_F(TRequetes, ValeurChamp) {
  TField& libelle = Compte.FieldByName("CPT_LIB");  // empty text allowed
  TField& code = Compte.FieldByName("CODE");         // empty text refused, not in the key
  TField& cle = Compte.FieldByName("CPT_CODE");      // empty text refused, in the key
  // The field decides as much as the text. An empty text is written "" for CPT_LIB and for the key
  // column CPT_CODE, but null for CODE. Only the lower-case "null" means no value, "NULL" being
  // ordinary text. In the Jet form inner quotes are doubled and the backslash stays single; a
  // decimal comma becomes a point, 12,75 giving 12.75.
  const struct {
    TField* Champ;
    std::string Valeur;
    std::string Attendu;
  } cas[] = {
      {&libelle, "", "\"\""},
      {&code, "", "null"},
      {&cle, "", "\"\""},
      {&libelle, "null", "null"},
      {&libelle, "NULL", "\"NULL\""},
      {&libelle, "l'été \"x\" \\", "\"l'été \"\"x\"\" \\\""},
      {&Compte.FieldByName("ANNEE"), "2025", "2025"},
      {&Compte.FieldByName("CPT_SOLDE"), "12,75", "12.75"},
      {&Compte.FieldByName("CPT_SOLDE"), "", "null"},  // an empty amount is written as no value
      {&Compte.FieldByName("CPT_ACTIF"), "False", "FALSE"},
      {&Compte.FieldByName("CPT_ACTIF"), "Vrai", "TRUE"},
      {&Compte.FieldByName("CPT_CREATION"), "", "null"},
  };
  for (const auto& c : cas) {
    // The cases share this one check, so the message adds the field and the value to tell which
    // one failed.
    EXPECT_EQ(Moteur->ValeurChamp(*c.Champ, c.Valeur, true), c.Attendu) << c.Champ->FieldName() << " " << c.Valeur;
  }
}

// 30/12/1899 is day zero of a TDateTime: a value on that day is a time alone, and the literal
// leaves the date out.
TEST_F(TRequetes, DateSansJourPourLeJourZero) {
  TField& creation = Compte.FieldByName("CPT_CREATION");
  EXPECT_EQ(Moteur->ValeurChamp(creation, "30/12/1899 14:30", true), "#14:30:00#");
  // For a time alone the engine's date parts read 0, not 1899, 12 and 30. The full date that
  // follows sets them again, with month 3 read from the middle of 05/03/2024.
  EXPECT_EQ(Moteur->DerniereAnnee, 0);
  EXPECT_EQ(Moteur->DernierMois, 0);
  EXPECT_EQ(Moteur->DernierJour, 0);
  EXPECT_EQ(Moteur->ValeurChamp(creation, "05/03/2024", true), "#2024-03-05 00:00:00#");
  EXPECT_EQ(Moteur->DernierMois, 3);
}

TEST_F(TRequetesMySQL, TextesEchappesEtNomsEntreAccentsGraves) {
  // Names go between backquotes and texts between single quotes; the number, boolean and date
  // literals are the same as in the Jet insert.
  EXPECT_EQ(Moteur->ConstruireRequeteInsert(Compte, nullptr),
            "iNSERT INTO `COMPTE` (`CPT_CODE`,`ANNEE`,`CPT_LIB`,`CPT_SOLDE`,`CPT_ACTIF`,`CPT_NOTE`,`CODE`,"
            "`CPT_CREATION`) VALUES ('411',2024,'Clients',1234.5,TRUE,'note',null,#2024-03-01 14:05:00#)");
  TField& libelle = Compte.FieldByName("CPT_LIB");
  // Both kinds of quote and the backslash get a backslash in front. Once the C++ escapes are read,
  // the expected text is 'l\'été \"x\" \\'.
  EXPECT_EQ(Moteur->ValeurChamp(libelle, "l'été \"x\" \\", true), "'l\\'été \\\"x\\\" \\\\'");
  // The length 9 is needed because the text contains a zero byte: built from the pointer alone,
  // the string would stop after "d". Each control character comes out as a backslash and a letter
  // or digit.
  EXPECT_EQ(Moteur->ValeurChamp(libelle, std::string("a\tb\nc\rd\0e", 9), true), "'a\\tb\\nc\\rd\\0e'");
  // With false as last argument the text is put between double quotes and its apostrophe is left
  // alone.
  EXPECT_EQ(Moteur->ValeurChamp(libelle, "l'été", false), "\"l'été\"");
}

TEST(TKELDAL, AttribuerValeurChamp) {
  // Serves here to make fields on a plain in-memory table; it is given no engine and is not
  // opened.
  TKELDataBase base;
  TMemTable table;
  TField& entier = *base.CreerChamp(table, ftInteger, "E", "E", 0, true, false);
  TField& reel = *base.CreerChamp(table, ftFloat, "R", "R", 0, true, false);
  TField& monnaie = *base.CreerChamp(table, ftCurrency, "M", "M", 0, true, false);
  TField& booleen = *base.CreerChamp(table, ftBoolean, "B", "B", 0, true, false);
  TField& texte = *base.CreerChamp(table, ftString, "T", "T", 20, true, false);
  TField& lettre = *base.CreerChamp(table, ftString, "L", "L", 1, true, false);
  TField& date = *base.CreerChamp(table, ftDateTime, "D", "D", 0, true, false);
  TField& grand = *base.CreerChamp(table, ftLargeint, "G", "G", 0, true, false);
  TField& memo = *base.CreerChamp(table, ftWideMemo, "W", "W", 0, true, false);
  table.Open();
  table.Append();

  // Unreadable text in an integer gives 0 and does not raise, while "VRAI" and "true" give 1.
  // Reals take a point or a comma and are read back with a comma. For the boolean "x" counts as
  // true. Trailing blanks are cut from "abc  ", yet a lone blank is kept, and so are the blanks of
  // a memo. 9000000000 does not fit in 32 bits, which is what the ftLargeint field is for.
  const struct {
    TField* Champ;
    std::string Valeur;
    std::string Lu;  // AsString afterwards
  } cas[] = {
      {&entier, "12", "12"},        {&entier, "VRAI", "1"},         {&entier, "true", "1"},
      {&entier, "douze", "0"},      {&reel, "1.5", "1,5"},          {&reel, "1,5", "1,5"},
      {&reel, " ", "0"},            {&monnaie, "2.25", "2,25"},     {&booleen, "faux", "False"},
      {&booleen, "0", "False"},     {&booleen, "x", "True"},        {&texte, "abc  ", "abc"},
      {&texte, " ", " "},           {&lettre, " ", " "},          {&date, "01/03/2024 10:05", "01/03/2024 10:05:00"},
      {&date, "", ""},              {&grand, "", "0"},              {&grand, "9000000000", "9000000000"},
      {&memo, "ligne  ", "ligne  "}, {&texte, "null", ""},
  };
  for (const auto& c : cas) {
    TKELDAL::AttribuerValeurChamp(*c.Champ, c.Valeur);
    EXPECT_EQ(c.Champ->AsString(), c.Lu) << c.Champ->FieldName() << " <- " << c.Valeur;
  }
  // These two checks depend on the order of the cases: the last value given to T is "null" and the
  // last one given to D is empty. AsString reads "" in both cases and cannot tell NULL from an
  // empty text.
  EXPECT_TRUE(texte.IsNull());
  EXPECT_TRUE(date.IsNull());
  table.Cancel();
  table.Close();

  TMemTable autre;
  // A time field is a type the assignment does not handle. It has to raise and name the field, as
  // a value dropped silently would be lost.
  autre.Fields().Add(std::make_unique<TTimeField>())->SetFieldName("H");
  autre.Open();
  autre.Append();
  try {
    TKELDAL::AttribuerValeurChamp(autre.FieldByName("H"), "10:00");
    // Records the failure and leaves the test, so a call that does not raise cannot pass
    // unnoticed.
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Champ: \"H\". Type de champ inexistant !");
  }
}

TEST(TKELDAL, BlancsFinauxConservesSurDemande) {
  TKELDataBase base;
  TDataSetTest table("T");
  base.CreerChamp(table, ftString, "A", "A", 20, true, false);
  base.CreerChamp(table, ftString, "B", "B", 20, true, false);
  // The column is listed as "b" while the field is named "B": the names are compared without
  // regard to case.
  table.SetListeChampsIgnorerTrimRight({"b"});
  table.Open();
  table.Append();
  TKELDAL::AttribuerValeurChamp(table.FieldByName("A"), "x  ");
  TKELDAL::AttribuerValeurChamp(table.FieldByName("B"), "x  ");
  EXPECT_EQ(table.FieldByName("A").AsString(), "x");
  EXPECT_EQ(table.FieldByName("B").AsString(), "x  ");
  // The flag covers the whole dataset: A is not in the list and lost its blanks before, but now
  // keeps them.
  table.SetIgnorerTrimRight(true);
  TKELDAL::AttribuerValeurChamp(table.FieldByName("A"), "y  ");
  EXPECT_EQ(table.FieldByName("A").AsString(), "y  ");
}

TEST(TKELDAL, AliasMySQLDesColonnesHomonymes) {
  TMoteurTest mysql("MySQL");
  // Aliases appear when two plain columns have the same name after the dot: E.CODE and L.CODE get
  // one, L.LIB beside them does not. Function calls and stars are left alone, and a column that
  // already has an alias no longer counts, so "E.CODE AS C" leaves L.CODE without one. In the
  // aliased statements the first word comes back as SELECT followed by one blank.
  const struct {
    std::string Requete;
    std::string Attendu;
  } cas[] = {
      {"SELECT E.CODE, L.CODE, L.LIB FROM E, L", "SELECT E.CODE AS 'E.CODE', L.CODE AS 'L.CODE', L.LIB FROM E, L"},
      {"SELECT COUNT(E.X), E.CODE, L.CODE FROM E, L WHERE E.X = L.X",
       "SELECT COUNT(E.X), E.CODE AS 'E.CODE', L.CODE AS 'L.CODE' FROM E, L WHERE E.X = L.X"},
      {"SELECT E.CODE, L.LIB FROM E, L", "SELECT E.CODE, L.LIB FROM E, L"},
      {"SELECT E.CODE AS C, L.CODE FROM E, L", "SELECT E.CODE AS C, L.CODE FROM E, L"},
      {"SELECT E.*, L.* FROM E, L", "SELECT E.*, L.* FROM E, L"},
      {"  select a.id, b.id from a join b on a.id = b.id  ", "SELECT a.id AS 'a.id', b.id AS 'b.id' from a join b on a.id = b.id"},
      {"((SELECT A.X, B.X FROM A, B))", "((SELECT A.X AS 'A.X', B.X AS 'B.X' FROM A, B))"},
      // The first word ends at any blank: a line break after SELECT keeps the first column.
      {"SELECT\r\nE.CODE, L.CODE, X.CODE FROM E, L, X",
       "SELECT E.CODE AS 'E.CODE', L.CODE AS 'L.CODE', X.CODE AS 'X.CODE' FROM E, L, X"},
      {"SELECT\tA.X, B.Y, C.Y FROM A, B, C", "SELECT A.X, B.Y AS 'B.Y', C.Y AS 'C.Y' FROM A, B, C"},
      {"UPDATE T SET A = 1", "UPDATE T SET A = 1"},
      {"SELECT 1", "SELECT 1"},
  };
  for (const auto& c : cas) {
    // The statement is rewritten in place, so each case works on a copy.
    std::string requete = c.Requete;
    mysql.AdapterRequeteMySQL(requete, false);
    EXPECT_EQ(requete, c.Attendu);
  }
  std::string jet = "SELECT [E].[CODE], [L].[CODE] FROM [E], [L] WHERE [E].[X] = TRUE";
  // With true the Jet form is translated as well: the brackets go, TRUE becomes 1, and the aliases
  // are built on the bare names.
  mysql.AdapterRequeteMySQL(jet, true);
  EXPECT_EQ(jet, "SELECT E.CODE AS 'E.CODE', L.CODE AS 'L.CODE' FROM E, L WHERE E.X = 1");
}

TEST(TKELDAL, BlocTransactionnelUneSeuleFois) {
  TMoteurTest moteur;
  moteur.ActiverBlocTransactionnel();
  EXPECT_TRUE(moteur.BlocTransactionnelActif());
  try {
    // A block already active is not nested or ignored: the second call raises.
    moteur.ActiverBlocTransactionnel();
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Bloc transactionnel est déjà actif !");
  }
}

// The table a statement writes, which an undone level's datasets are read again for: every writing form, a
// name quoted or with its schema, comments before it; nothing for a read or a transaction's own statement;
// "*" when it cannot be told (another statement after it, Jet's SELECT ... INTO).
TEST(TKELDAL, TableEcriteParUneRequete) {
  // The semicolon in 'x; y' is inside a literal and the one after ECHEANCE ends the text, so
  // neither announces a second statement. Words such as IGNORE, LOW_PRIORITY or IF EXISTS are
  // skipped to reach the name, and the schema "bench." is dropped. An index creation gives nothing
  // although it names T. A delete over a join and a statement starting with WITH give "*".
  const std::pair<const char*, const char*> cas[] = {
      {"INSERT INTO ECRITURE (A) VALUES (1)", "ECRITURE"},
      {"  insert ignore into `LIGNE_ECRITURE` VALUES (1)", "LIGNE_ECRITURE"},
      {"REPLACE INTO bench.COMPTE (A) VALUES (1)", "COMPTE"},
      {"UPDATE [COMPTE] SET CPT_LIB = 'x; y'", "COMPTE"},
      {"UPDATE LOW_PRIORITY \"BALANCE\" SET X = 1", "BALANCE"},
      {"DELETE * FROM [ANALYTIQUE] WHERE LE_CODE = 3", "ANALYTIQUE"},
      {"DELETE FROM ECHEANCE", "ECHEANCE"},
      {"/* purge */ DELETE FROM ECHEANCE;", "ECHEANCE"},
      {"-- purge\nTRUNCATE TABLE TMP", "TMP"},
      {"DROP TABLE IF EXISTS `roxa`", "roxa"},
      {"CREATE TABLE IF NOT EXISTS T2 (A int)", "T2"},
      {"CREATE UNIQUE INDEX IX ON T (A)", ""},
      {"SELECT * FROM ECRITURE", ""},
      {"SELECT A INTO NOUVELLE FROM ECRITURE", "*"},
      {"START TRANSACTION", ""},
      {"SAVEPOINT kel_niveau_2", ""},
      {"DELETE FROM A; DELETE FROM B", "*"},
      {"DELETE E.* FROM ECRITURE E JOIN LIGNE_ECRITURE L ON L.ECR_CODE = E.ECR_CODE", "*"},
      {"WITH X AS (SELECT 1) INSERT INTO T SELECT * FROM X", "*"},
  };
  for (const auto& [requete, table] : cas) EXPECT_EQ(TKELDAL::TableEcrite(requete), table) << requete;
}

}  // namespace
}  // namespace kel
