// Datasets equipped from the structure file: field classes and sizes, persistent fields by table, by
// array and by list, invisible key and index fields, index definitions, default values, size checks,
// calculated fields, and the two SQLite field classes.
#include "data/tests/OutilsTest.h"

#include "data/KELChampsSQLite.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

using TChamps = TBaseTest;

// A field's class depends on three things together: the type asked for, the size and the engine
// set on the database. The fixture's engine gives the ordinary classes, so the SQLite ones need
// the second database further down.
TEST_F(TChamps, ClassesEtTailles) {
  TMemTable table;
  TField* court = Base.CreerChamp(table, ftString, "Libellé", "COURT", 255, true, true);
  TField* long_ = Base.CreerChamp(table, ftString, "LONG", "LONG", 256, false, false);
  TField* entier = Base.CreerChamp(table, ftInteger, "E", "E", 4, true, false);
  TField* memo = Base.CreerChamp(table, ftWideMemo, "M", "M", 0, true, false);
  EXPECT_EQ(court->DataType(), ftString);
  EXPECT_EQ(court->Size(), 255);
  EXPECT_EQ(court->DisplayLabel(), "Libellé");
  EXPECT_TRUE(court->Required());
  // 255 is the last size that stays a string. At 256 the same ftString request yields a memo
  // field, which still keeps the size it was given.
  EXPECT_EQ(long_->DataType(), ftWideMemo);
  EXPECT_EQ(long_->Size(), 256);
  EXPECT_FALSE(long_->Visible());
  EXPECT_EQ(entier->Size(), 0);  // sizes are for texts only
  EXPECT_EQ(dynamic_cast<TIntegerFieldSQLite*>(entier), nullptr);
  EXPECT_EQ(dynamic_cast<TWideMemoFieldSQLite*>(memo), nullptr);
  EXPECT_EQ(table.FieldCount(), 4);
  try {
    Base.CreerChamp(table, ftMemo, "X", "X", 0, true, false);
    // FAIL() records the failure and returns from the test without throwing, so the catch below
    // cannot hide a call that raised nothing.
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Type de donnée non géré !");
  }

  // Declared before the base that receives its address, so the engine is destroyed after it. This
  // base is never opened: the engine alone decides the field class.
  TMoteurTest sqlite("SQLite");
  TKELDataBase base;
  base.SetMoteur(&sqlite);
  EXPECT_NE(dynamic_cast<TIntegerFieldSQLite*>(base.CreerChamp(table, ftInteger, "S", "S", 0, true, false)), nullptr);
  EXPECT_NE(dynamic_cast<TWideMemoFieldSQLite*>(base.CreerChamp(table, ftWideMemo, "T", "T", 0, true, false)), nullptr);
}

TEST_F(TChamps, ChampsPersistants) {
  TDataSetTest ecriture("ecriture");
  Base.CreerChampsPersistantsTable(ecriture);
  ASSERT_EQ(ecriture.FieldCount(), 7);
  EXPECT_EQ(ecriture.Fields()[0]->FieldName(), "ECR_ID");
  EXPECT_EQ(ecriture.Fields()[0]->DataType(), ftAutoInc);
  EXPECT_EQ(ecriture.FieldByName("ECR_LIB").DataType(), ftWideMemo);  // VARCHAR 300
  EXPECT_EQ(ecriture.FieldByName("ECR_MONTANT").DataType(), ftFloat);
  EXPECT_EQ(ecriture.FieldByName("ECR_TAG").Size(), 1);
  EXPECT_EQ(ecriture.FieldByName("ECR_DATE").DataType(), ftDateTime);

  TDataSetTest absente("ABSENTE");
  try {
    Base.CreerChampsPersistantsTable(absente);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Table \"ABSENTE\" inexistante dans la base de données !");
  }

  // An array names columns that must exist; a list skips the others.
  TDataSetTest parListe("COMPTE");
  // Writing out TStringList selects the overload that tolerates missing columns; the bare braces
  // used below select the one that raises. Entries may hold several names split by semicolons, are
  // trimmed and match in any case, and the field takes the structure's spelling.
  Base.CreerChampsPersistantsTable(parListe, TStringList{"cpt_lib;ABSENT", " ANNEE "});
  ASSERT_EQ(parListe.FieldCount(), 2);
  EXPECT_EQ(parListe.Fields()[0]->FieldName(), "CPT_LIB");
  EXPECT_EQ(parListe.Fields()[1]->FieldName(), "ANNEE");

  TDataSetTest parTableau("COMPTE");
  try {
    Base.CreerChampsPersistantsTable(parTableau, {"CPT_LIB", "Absent"});
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "COMPTE: Champ 'Absent' non trouvé.");
  }
  EXPECT_EQ(parTableau.FieldCount(), 1);  // what was made before stays
  // The prefix of the message is the dataset's own name once it has one; before that, as above, it
  // was the table name.
  parTableau.SetName("Comptes");
  try {
    Base.CreerChampsPersistantsTable(parTableau, {"X"});
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Comptes: Champ 'X' non trouvé.");
  }
}

TEST_F(TChamps, ChampsInvisiblesDeCleEtDIndex) {
  TDataSetTest compte("COMPTE");
  Base.CreerChampsPersistantsTable(compte, {"CPT_LIB"});
  // Key columns go after the existing fields, in key order, so CPT_LIB stays at index 0.
  Base.AjouterChampsClePrimaireInvisible(compte);
  ASSERT_EQ(compte.FieldCount(), 3);
  EXPECT_EQ(compte.Fields()[1]->FieldName(), "CPT_CODE");
  EXPECT_FALSE(compte.Fields()[1]->Visible());
  EXPECT_EQ(compte.Fields()[2]->FieldName(), "ANNEE");
  // Columns that already have a field are not added twice. CPT_CODE, ANNEE and CPT_LIB are
  // present, so only the two columns of UQ_CODE are new: 3 + 2 = 5.
  Base.AjouterChampsIndexInvisible(compte);
  ASSERT_EQ(compte.FieldCount(), 5);
  EXPECT_EQ(compte.Fields()[3]->FieldName(), "CODE");
  EXPECT_EQ(compte.Fields()[4]->FieldName(), "CPT_ACTIF");
  EXPECT_FALSE(compte.Fields()[4]->Visible());

  TDataSetTest journal("JOURNAL");
  try {
    Base.AjouterChampsClePrimaireInvisible(journal);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Pas de clé primaire trouvée dans la table: \"JOURNAL\" !");
  }
  // One key line with a declared and an undeclared column serves both calls below: the primary key
  // call raises on JNL_ABSENT, while the index call passes over it.
  Base.AjouterStructureIndex("JOURNAL", "PK_JOURNAL", "P", "A;", "JNL_CODE;JNL_ABSENT");
  try {
    Base.AjouterChampsClePrimaireInvisible(journal);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Le champ \"JNL_ABSENT\" de la table \"JOURNAL\" n'existe pas dans la structure !");
  }
  Base.AjouterChampsIndexInvisible(journal);  // undeclared index columns are skipped
  EXPECT_EQ(journal.FieldCount(), 1);
}

TEST_F(TChamps, DefinitionsDIndex) {
  TDataSetTest compte("COMPTE");
  Base.CreerChampsPersistantsTable(compte);
  compte.IndexDefs().Add("IX_LIB", "CPT_CODE", 0);  // same name, other fields: replaced
  Base.AjouterIndex(compte, "", true);
  // PK_COMPTE, UQ_CODE and IX_LIB. A count of 4 would mean that the IX_LIB added by hand had been
  // kept beside the new one.
  ASSERT_EQ(compte.IndexDefs().Count(), 3);
  const TIndexDef& pk = compte.IndexDefs().Find("PK_COMPTE");
  EXPECT_EQ(pk.Fields(), "CPT_CODE;ANNEE");
  EXPECT_EQ(pk.Options(), static_cast<TIndexOptions>(ixPrimary | ixUnique | ixDescending));
  // One descending column is enough to set ixDescending for the whole index; DescFields then tells
  // which one it is. It ends with a semicolon, whereas Fields only has semicolons between names.
  EXPECT_EQ(pk.DescFields(), "ANNEE;");
  const TIndexDef& unique = compte.IndexDefs().Find("UQ_CODE");
  EXPECT_EQ(unique.Options(), static_cast<TIndexOptions>(ixUnique));  // D on a Boolean column: ascending
  EXPECT_EQ(unique.DescFields(), "");
  EXPECT_EQ(compte.IndexDefs().Find("IX_LIB").Fields(), "CPT_LIB");

  TDataSetTest partiel("COMPTE");
  // PK_COMPTE also needs ANNEE, and UQ_CODE needs CODE and CPT_ACTIF. An index is defined only
  // when all its columns have fields, which leaves IX_LIB.
  Base.CreerChampsPersistantsTable(partiel, {"CPT_CODE", "CPT_LIB"});
  Base.AjouterIndex(partiel, "COMPTE", false);
  ASSERT_EQ(partiel.IndexDefs().Count(), 1);  // the other keys lack fields
  EXPECT_EQ(partiel.IndexDefs()[0].Name(), "IX_LIB");
  EXPECT_EQ(partiel.IndexDefs()[0].Options(), 0u);
}

TEST_F(TChamps, ValeursParDefaut) {
  TDataSetTest ecriture("ECRITURE");
  Base.CreerChampsPersistantsTable(ecriture);
  Base.CreerChamp(ecriture, ftString, "HORS", "HORS", 5, true, false);
  ecriture.FieldByName("HORS").SetDefaultExpression("x");
  Base.AjouterValeursParDefaut(ecriture);
  EXPECT_EQ(ecriture.FieldByName("ECR_LETTRE").DefaultExpression(), "False");  // FAUX
  EXPECT_EQ(ecriture.FieldByName("ECR_LIB").DefaultExpression(), "");           // two double quotes
  // A declared NULL and a missing default both end as the word NULL, and so stay distinct from the
  // empty text above.
  EXPECT_EQ(ecriture.FieldByName("ECR_MONTANT").DefaultExpression(), "NULL");   // NULL
  EXPECT_EQ(ecriture.FieldByName("CPT_CODE").DefaultExpression(), "NULL");      // empty
  EXPECT_EQ(ecriture.FieldByName("HORS").DefaultExpression(), "x");             // not declared
  TDataSetTest journal("JOURNAL");
  Base.CreerChampsPersistantsTable(journal);
  Base.AjouterValeursParDefaut(journal);
  EXPECT_EQ(journal.FieldByName("JNL_LIB").DefaultExpression(), "Journal");
  EXPECT_EQ(journal.FieldByName("CPT_ACTIF").DefaultExpression(), "NULL");
}

TEST_F(TChamps, TaillesEtChampsCalcules) {
  TDataSetTest compte("COMPTE");
  // The structure declares CPT_LIB with 50, so 40 is a mismatch. With false the call only reports
  // it; with true it sets the field to the declared size.
  Base.CreerChamp(compte, ftString, "CPT_LIB", "CPT_LIB", 40, true, false);
  try {
    Base.AttribuerTailleChamps(compte, false);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Champ persistant \"CPT_LIB\" a une taille incorrecte !");
  }
  Base.AttribuerTailleChamps(compte, true);
  EXPECT_EQ(compte.FieldByName("CPT_LIB").Size(), 50);
  // Correcting sizes does not extend to unknown names: a field without a column raises even with
  // true.
  Base.CreerChamp(compte, ftString, "INCONNU", "INCONNU", 5, true, false);
  try {
    Base.AttribuerTailleChamps(compte, true);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "COMPTE: Champ 'INCONNU' non trouvé.");
  }

  TDataSetTest calcul("COMPTE");
  TField* champ = Base.CreerChamp(calcul, ftString, "CODE", "CODE", 5, true, false);
  Base.VerifierNomChampsCalcule(calcul);  // a data field may bear a column's name
  // Same field, same name: only the kind changes, and that alone makes the check raise.
  champ->SetFieldKind(fkCalculated);
  try {
    Base.VerifierNomChampsCalcule(calcul);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Champ calculé \"CODE\" a le même nom que un champ de la table \"COMPTE\" !");
  }
}

TEST_F(TChamps, ColonnesDesClesPresentes) {
  TDataSetTest compte("COMPTE");
  // The fields are made in another order than the keys list them, and without ANNEE, so the
  // results below show that order comes from the keys and that columns without a field are left
  // out.
  Base.CreerChampsPersistantsTable(compte, {"CPT_ACTIF", "CPT_CODE", "CODE", "CPT_LIB"});
  // CPT_LIB is missing because IX_LIB is not unique. The parentheses keep the preprocessor from
  // splitting the braced list at its commas.
  EXPECT_EQ(Base.ObtenirListeCleUnique(compte), (TStringList{"CPT_CODE", "CODE", "CPT_ACTIF"}));
  // CPT_LIB between CPT_CODE and CODE shows the keys taken in turn: PK_COMPTE, IX_LIB, then
  // UQ_CODE.
  EXPECT_EQ(Base.ObtenirListeChampsIndex(compte), (TStringList{"CPT_CODE", "CPT_LIB", "CODE", "CPT_ACTIF"}));
}

TEST(TKELChampsSQLite, Lectures) {
  TMemTable table;
  // The table takes ownership of the field, so the name is set through the pointer that Add
  // returns.
  table.Fields().Add(std::make_unique<TIntegerFieldSQLite>())->SetFieldName("I");
  table.Fields().Add(std::make_unique<TWideMemoFieldSQLite>())->SetFieldName("M");
  table.Open();
  table.Append();
  TField& entier = table.FieldByName("I");
  TField& memo = table.FieldByName("M");
  entier.SetAsInteger(0);
  // Zero reads as the zero date; a value such as 5 is refused rather than taken as a number of
  // days.
  EXPECT_EQ(entier.AsDateTime(), 0);
  entier.SetAsInteger(5);
  try {
    entier.AsDateTime();
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Impossible de lire un champ Integer au format Date");
  }

  // Empty text counts as zero for each numeric reading, whereas text that is no number raises and
  // is quoted in the message.
  memo.SetAsString("");
  EXPECT_EQ(memo.AsInteger(), 0);
  EXPECT_EQ(memo.AsFloat(), 0);
  EXPECT_EQ(memo.AsCurrency(), Currency());
  memo.SetAsString("12.5");
  EXPECT_DOUBLE_EQ(memo.AsFloat(), 12.5);
  memo.SetAsString("42");
  EXPECT_EQ(memo.AsInteger(), 42);
  memo.SetAsString("douze");
  try {
    memo.AsFloat();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Erreur lors de la conversion de la valeur FLOAT : douze");
  }
  memo.SetAsString("2024-03-05 12:00:00");
  // The time is dropped: noon would otherwise add half a day and the comparison with the bare date
  // would fail.
  EXPECT_EQ(memo.AsDateTime(), EncodeDate(2024, 3, 5));
  memo.SetAsString("2024-02-30");
  // Storing the text succeeds; only reading it as a date raises. February 2024 has 29 days, and
  // the 30th is not carried over to 1 March.
  EXPECT_THROW(memo.AsDateTime(), EConvertError);
}

}  // namespace
}  // namespace kel
