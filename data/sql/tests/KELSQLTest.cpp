// The SQL builder's texts, as the engines receive them: one table of (builder calls -> text per engine,
// Jet parameters), then the builder's errors and the parameter naming rule.
#include <gtest/gtest.h>

#include <functional>

#include "data/sql/KELSQL.h"
#include "data/sql/TSQL.h"
#include "data/sql/tests/MoteursSQLTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

using Q = KELQueryBuilder;

// In the MySQL and Jet columns: the same text as SQLite.
const std::string Meme = "=";

// One row of the table. Construire is a function and not a ready node because a node keeps the
// parameter names of its first generation: each engine must receive a tree built for it alone.
// ParametresJet lists "name=value" in the order of the text.
struct TCasTexte {
  const char* Nom;
  std::function<SQLRef<ISQL>()> Construire;
  std::string SQLite;  // also every engine that is neither Jet nor of the MySQL family
  std::string MySQL;
  std::string Jet;
  TStringList ParametresJet;
};

// Day 31 cannot be read as a month, so the expected texts show without doubt whether day or year
// comes first. The time part checks that hours and minutes are written too.
const TDateTime Le31Mars = EncodeDate(2024, 3, 31) + EncodeTime(14, 5, 0, 0);

// Meme is copied while this table is initialised, so it has to be defined above it. The lambdas
// run only inside the tests. The expected texts leave out the line breaks the generator puts
// between clauses but keep those inside a value.
const std::vector<TCasTexte> CasTextes = {
    // ---- Values -------------------------------------------------------------------------------------
    {"DeleteInList",
     [] {
       // The first value takes the column's name and the next ones add a suffix: ECR_CODE,
       // ECR_CODE_0, ECR_CODE_1 for 12, 13 and 14.
       return Q::Delete()->From("LIGNE_ECRITURE")->Where("ECR_CODE")->InList({12, 13, 14});
     },
     "Delete From LIGNE_ECRITURE Where (ECR_CODE In (12, 13, 14))",
     Meme,
     "Delete From LIGNE_ECRITURE Where (ECR_CODE In (:ECR_CODE, :ECR_CODE_0, :ECR_CODE_1))",
     {"ECR_CODE=12", "ECR_CODE_0=13", "ECR_CODE_1=14"}},
    // A qualified column gives a parameter name that the engine can read (no dot inside).
    {"ColonneQualifiee",
     [] { return Q::Delete()->From("COMPTE")->Where("COMPTE.CPT_CODE")->Different("999")->And("[T 1].A")->Equal(2); },
     "Delete From COMPTE Where (COMPTE.CPT_CODE <> '999') And ([T 1].A = 2)",
     Meme,
     "Delete From COMPTE Where (COMPTE.CPT_CODE <> :COMPTE_CPT_CODE) And ([T 1].A = :_T_1__A)",
     {"COMPTE_CPT_CODE=999", "_T_1__A=2"}},
    {"TexteVide",
     [] { return Q::Update()->Table("ECRITURE")->ColumnSetValue("ECR_GED", ""); },
     "Update ECRITURE Set ECR_GED = ''",
     Meme,
     "Update ECRITURE Set ECR_GED = :ECR_GED",
     {"ECR_GED="}},
    {"ValeursSansChampJamaisParametres",
     [] {
       // Q::Value builds a value that knows no column, so there is nothing to name a parameter
       // after: even Jet receives the literals in the text, and its parameter list stays empty.
       return Q::Delete()
           ->From("T")
           ->Where("A")
           ->Equal(Q::Value("abc"))
           ->And("B")
           ->Equal(Q::Value(12))
           ->And("C")
           ->Equal(Q::Value(1.5));
     },
     "Delete From T Where (A = 'abc') And (B = 12) And (C = 1.5)",
     Meme,
     Meme,
     {}},
    {"ApostropheEtSQLRestentDesValeurs",
     [] {
       // Both paths of a quote. Given directly, A becomes a Jet parameter that holds O'Neil with
       // its single quote; given through Q::Value, B is a literal on all three engines, and its
       // quote is doubled so that the rest of the text stays inside it.
       return Q::Update()
           ->Table("T")
           ->ColumnSetValue("A", "O'Neil")
           ->ColumnSetValue("B", Q::Value("x'); Delete From T; --"));
     },
     "Update T Set A = 'O''Neil', B = 'x''); Delete From T; --'",
     Meme,
     "Update T Set A = :A, B = 'x''); Delete From T; --'",
     {"A=O'Neil"}},
    // A null written into a column stays a null on every engine; compared in a condition it still reads ''.
    {"Null",
     [] { return Q::Update()->Table("T")->ColumnSetValue("A", Variant::Null())->Where("B")->Equal(Variant::Null()); },
     "Update T Set A = Null Where (B = '')",
     Meme,
     "Update T Set A = :A Where (B = :B)",
     {"A=<Null>", "B=<Null>"}},
    {"NullInsereSansParametre",
     [] {
       // With Jet, the null given directly travels as parameter A, while the one wrapped in
       // Q::Value is written as the word Null. The empty text of C remains an empty text, not a
       // null.
       return Q::Insert()->Into("T")->ColumnValue("A", Variant::Null())->ColumnValue("B", Q::Value(Variant::Null()))
           ->ColumnValue("C", "");
     },
     "Insert Into T (A,  B,  C) Values (Null,  Null,  '')",
     Meme,
     "Insert Into T (A,  B,  C) Values (:A,  Null,  :C)",
     {"A=<Null>", "C="}},
    {"Dates",
     [] {
       // D and E hold the same date, but only E, given directly, becomes a Jet parameter. Through
       // Q::Value the zero date is written '0000-00-00 00:00:00' on all three engines.
       return Q::Update()
           ->Table("T")
           ->ColumnSetValue("D", Q::Value(VarDate{Le31Mars}))
           ->ColumnSetValue("Z", Q::Value(VarDate{0}))
           ->ColumnSetValue("E", VarDate{Le31Mars});
     },
     "Update T Set D = '31/03/2024 14:05:00', Z = '0000-00-00 00:00:00', E = '31/03/2024 14:05:00'",
     "Update T Set D = '2024-03-31 14:05:00', Z = '0000-00-00 00:00:00', E = '2024-03-31 14:05:00'",
     "Update T Set D = '31/03/2024 14:05:00', Z = '0000-00-00 00:00:00', E = :E",
     {"E=31/03/2024 14:05:00"}},
    {"NombresEtBooleens",
     [] {
       // Currency counts in ten-thousandths, so the raw 125000 is 12.5. The SQL text uses a
       // decimal point, while the listing of the Jet parameters shows a comma: 1234.5 against
       // 1234,5.
       return Q::Insert()
           ->Into("T")
           ->ColumnValue("A", 1.5e-5)
           ->ColumnValue("B", Currency::DepuisBrut(125000))
           ->ColumnValue("C", true)
           ->ColumnValue("D", int64_t{-7})
           ->ColumnValue("E", 1234.5);
     },
     "Insert Into T (A,  B,  C,  D,  E) Values (1.5E-5,  12.5,  True,  -7,  1234.5)",
     Meme,
     "Insert Into T (A,  B,  C,  D,  E) Values (:A,  :B,  :C,  :D,  :E)",
     {"A=1,5E-5", "B=12,5", "C=True", "D=-7", "E=1234,5"}},
    // Fifteen significant digits for a real, four decimals at most for an amount, never a thousands separator.
    {"ChiffresSignificatifs",
     [] {
       // 0.1 + 0.2 is 0.30000000000000004 as a double and comes out as 0.3 once cut to fifteen
       // digits. A whole number with eighteen digits turns to exponent form. The raw amount
       // -12345678912 divided by 10000 is -1234567.8912, written with all four decimals.
       return Q::Insert()
           ->Into("T")
           ->ColumnValue("A", Q::Value(0.1 + 0.2))
           ->ColumnValue("B", Q::Value(1.0 / 3))
           ->ColumnValue("C", Q::Value(123456789012345678.0))
           ->ColumnValue("D", Q::Value(Currency::DepuisBrut(-12345678912LL)))
           ->ColumnValue("E", Q::Value(Currency::DepuisBrut(10000000000000LL)));
     },
     "Insert Into T (A,  B,  C,  D,  E) Values (0.3,  0.333333333333333,  1.23456789012346E17,  -1234567.8912,  "
     "1000000000)",
     Meme,
     Meme,
     {}},
    {"LikeEtCasse",
     [] { return Q::Delete()->From("T")->Where("A")->Like(Q::Value("ab")->Like(loContaining)->Upper()); },
     "Delete From T Where (A Like UCASE('%ab%'))",
     "Delete From T Where (A Like UPPER('%ab%'))",
     Meme,
     {}},
    // With Jet the like pattern travels in the parameter's value.
    {"LikeDUneColonne",
     [] { return Q::Delete()->From("T")->Where("A")->Equal(1)->And("B")->Like("x", loStarting); },
     "Delete From T Where (A = 1) And (B Like 'x%')",
     Meme,
     "Delete From T Where (A = :A) And (B Like :B)",
     {"A=1", "B=x%"}},
    {"Insensible",
     [] {
       // One case-insensitive value is enough to wrap the column in Lower, yet only that value is
       // wrapped: 'y' stays as it is. The list on B is written before the equality on A because
       // conditions joined by And alone are grouped by kind.
       return Q::Delete()
           ->From("T")
           ->Where("A")
           ->Equal(Q::Value("x")->Insensetive())
           ->And("B")
           ->InList(std::vector<SQLRef<ISQLValue>>{Q::Value("x")->Insensetive(), Q::Value("y")});
     },
     "Delete From T Where (Lower(B) In (LCASE('x'), 'y')) And (Lower(A)  = LCASE('x'))",
     "Delete From T Where (Lower(B) In (LOWER('x'), 'y')) And (Lower(A)  = LOWER('x'))",
     Meme,
     {}},
    {"NomsDeParametres",
     [] {
       // A name that already ends in a number has that number raised and gets no second suffix:
       // the second X_0 becomes X_1, not X_0_0.
       return Q::Delete()->From("T")->Where("A")->InList({1, 2, 3})->And("X_0")->Equal(4)->And("X_0")->Equal(5);
     },
     "Delete From T Where (A In (1, 2, 3)) And (X_0 = 4) And (X_0 = 5)",
     Meme,
     "Delete From T Where (A In (:A, :A_0, :A_1)) And (X_0 = :X_0) And (X_0 = :X_1)",
     {"A=1", "A_0=2", "A_1=3", "X_0=4", "X_1=5"}},
    {"AntislashDoubleAvecMySQL",
     [] { return Q::Update()->Table("T")->ColumnSetValue("A", Q::Value("a\\b")); },
     "Update T Set A = 'a\\b'",
     "Update T Set A = 'a\\\\b'",
     Meme,
     {}},
    {"SautDeLigneDansUneValeur",
     [] { return Q::Update()->Table("T")->ColumnSetValue("A", Q::Value("l1\r\nl2")); },
     "Update T Set A = 'l1\r\nl2'",
     Meme,
     Meme,
     {}},

    // ---- SELECT -------------------------------------------------------------------------------------
    {"SelectExemple",
     [] {
       // The chain ends on the Order By clause, and that clause is what gets sent. Its text is
       // nevertheless the whole statement, from Select onwards.
       const auto s = Q::Select()->Column("A")->Column(Q::Aggregate(aggCount, "*")->As("NB"))->From("T");
       return s->Where("B")->Equal(1)->GroupBy()->Column("A")->OrderBy()->Column("A", srAsc);
     },
     "Select  A , Count(*) As NB  From T Where (B = 1) Group By A Order By A Asc ",
     Meme,
     "Select  A , Count(*) As NB  From T Where (B = :B) Group By A Order By A Asc ",
     {"B=1"}},
    {"SelectDeuxColonnes",
     [] { return Q::Select()->Column("A")->Column("B")->From("T")->Where("A")->Equal(1); },
     "Select  A , B  From T Where (A = 1)",
     Meme,
     "Select  A , B  From T Where (A = :A)",
     {"A=1"}},
    {"AllColumns",
     [] { return Q::Select()->Column("A")->Column("B")->AllColumns()->From("T"); },
     "Select  *  From T",
     Meme,
     Meme,
     {}},
    // A second alias leaves the first one.
    {"DistinctEtAlias",
     [] { return Q::Select()->Distinct()->Column("A")->As("X")->As("Y")->Column("B")->Alias("Z")->From("T"); },
     "Select Distinct  A X, B Z From T",
     Meme,
     Meme,
     {}},
    {"FromDeuxTables",
     [] {
       return Q::Select()->AllColumns()->From(TStringList{"A", "B"});
     },
     "Select  *  From A, B",
     Meme,
     Meme,
     {}},
    {"FromDeuxTermes",
     [] {
       // The terms are reduced to their table names, so the text is the same as with a plain list
       // of names.
       return Q::Select()->AllColumns()->From(
           std::vector<SQLRef<ISQLFrom>>{Q::From(Q::Table("A")), Q::From(Q::Table("B"))});
     },
     "Select  *  From A, B",
     Meme,
     Meme,
     {}},
    {"Jointures",
     [] {
       // A term without Op compares with "=". The Or is written between the two conditions of T2
       // only. T4 is joined without any condition and so leaves no trace in the text.
       return Q::Select()
           ->AllColumns()
           ->From("T1")
           ->Join(Q::Join("T2")
                      ->Condition(Q::JoinTerm()->Left("T1.A")->Right("T2.A"))
                      ->Or(Q::JoinTerm()->Left("T1.B")->Op(opGreater)->Right("T2.B")))
           ->LeftJoin(Q::LeftJoin("T3")->Condition(Q::JoinTerm()->Left("T1.C")->Right("T3.C")))
           ->Join("T4", ctAnd);
     },
     "Select  *  From T1 Join T2 On (T1.A = T2.A) Or (T1.B > T2.B) Left Join T3 On (T1.C = T3.C)",
     Meme,
     Meme,
     {}},
    {"AgregatsAvecCondition",
     [] {
       // The second condition has an operator but no value. The trailing space of " Is Null ", the
       // one before the empty alias and the one before From make the three spaces expected there.
       return Q::Select()
           ->Column(Q::Aggregate()->Sum("MONTANT")->Condition(opGreater, 0))
           ->Column(Q::Aggregate()->Sum("MONTANT")->Condition(opIsNull))
           ->From("T");
     },
     "Select  Sum(MONTANT)  >  0 , Sum(MONTANT)  Is Null   From T",
     Meme,
     Meme,
     {}},
    // The COALESCE node of an aggregate wins over its text.
    {"Coalesce",
     [] {
       // The 0 is written as a literal on Jet as well: no column goes with it, so no parameter is
       // made.
       return Q::Select()
           ->Column(Q::Coalesce(Q::Aggregate(aggSum, "MONTANT"), 0)->As("TOTAL"))
           ->Column(Q::Aggregate()->Sum("X")->Expression(Q::Coalesce("Y", 0)))
           ->From("T");
     },
     "Select  Coalesce(Sum(MONTANT),0) As TOTAL , Sum(Coalesce(Y,0))  From T",
     Meme,
     Meme,
     {}},
    {"Case",
     [] {
       // When quotes a text and Then does not: 'a' is a value to compare with, LIB and AUTRE are
       // names. The third Case has no operand, so its condition is marked as an expression to be
       // written as it stands.
       return Q::Select()
           ->Column(Q::Case("MODE")->When(1)->Then(2)->When(3)->Then(4)->As("M"))
           ->Column(Q::Case("K")->When("a")->Then("LIB")->Else("AUTRE")->End())
           ->Column(Q::Case()
                        ->When(Q::Value("A > 1")->Expression())
                        ->Then(Q::Aggregate()->Sum("X"))
                        ->Else(Q::Aggregate()->Max("X")))
           ->From("T");
     },
     "Select  Case MODE  When 1 Then 2  When 3 Then 4 End As M , Case K  When 'a' Then LIB  Else AUTRE End , "
     "Case   When A > 1 Then Sum(X)  Else Max(X) End  From T",
     Meme,
     Meme,
     {}},
    {"SousSelectEtUnion",
     [] {
       // The sub-query is put between parentheses and followed by its alias without As, whereas
       // the SELECT added by Union is written bare after the From.
       return Q::Select()
           ->Column("A")
           ->SubSelect(Q::Select()->Column("Count(*)")->From("U"), "N")
           ->From("T")
           ->Union(Q::Select()->Column("B")->From("V"), utUnionAll);
     },
     "Select  A , (Select  Count(*)  From U) N From T Union All Select  B  From V",
     Meme,
     Meme,
     {}},

    // ---- INSERT, UPDATE, DELETE ----------------------------------------------------------------------
    {"InsertDeuxColonnes",
     [] { return Q::Insert()->Into("ECRITURE")->ColumnValue("ECR_CODE_TEMP", 0)->ColumnValue("ECR_ANNEE", 2024); },
     "Insert Into ECRITURE (ECR_CODE_TEMP,  ECR_ANNEE) Values (0,  2024)",
     Meme,
     "Insert Into ECRITURE (ECR_CODE_TEMP,  ECR_ANNEE) Values (:ECR_CODE_TEMP,  :ECR_ANNEE)",
     {"ECR_CODE_TEMP=0", "ECR_ANNEE=2024"}},
    {"InsertUneColonne",
     [] { return Q::Insert()->Into("T")->Columns({"A"})->Values({1}); },
     "Insert Into T (A) Values (1)",
     Meme,
     "Insert Into T (A) Values (:A)",
     {"A=1"}},
    {"UpdateAvecWhere",
     [] {
       // The Set values are named before the Where values, as they are read, and the expected
       // parameters follow that order.
       return Q::Update()
           ->Table("ECRITURE")
           ->ColumnSetValue("ECR_CODE_TEMP", 0)
           ->ColumnSetValue("ECR_ANNEE", 2024)
           ->Where("ECR_CODE")
           ->Equal(5);
     },
     "Update ECRITURE Set ECR_CODE_TEMP = 0, ECR_ANNEE = 2024 Where (ECR_CODE = 5)",
     Meme,
     "Update ECRITURE Set ECR_CODE_TEMP = :ECR_CODE_TEMP, ECR_ANNEE = :ECR_ANNEE Where (ECR_CODE = :ECR_CODE)",
     {"ECR_CODE_TEMP=0", "ECR_ANNEE=2024", "ECR_CODE=5"}},
    {"ColonneModifieeEtTestee",
     [] { return Q::Update()->Table("T")->ColumnSetValue("A", 1)->Where("A")->Equal(2); },
     "Update T Set A = 1 Where (A = 2)",
     Meme,
     "Update T Set A = :A Where (A = :A_0)",
     {"A=1", "A_0=2"}},
    {"MemeColonneDeuxFois",
     [] { return Q::Update()->Table("T")->ColumnSetValue("A", 1)->ColumnSetValue("A", 2); },
     "Update T Set A = 1, A = 2",
     Meme,
     "Update T Set A = :A, A = :A_0",
     {"A=1", "A_0=2"}},
    {"SetValues",
     [] {
       // Names and values are paired by position: A with 1, B with "x".
       return Q::Update()->Table("T")->Columns({"A", "B"})->SetValues({1, "x"});
     },
     "Update T Set A = 1, B = 'x'",
     Meme,
     "Update T Set A = :A, B = :B",
     {"A=1", "B=x"}},
    // Sent from the statement, the conditions its WHERE holds are written all the same: only their rows are
    // concerned.
    {"UpdateEnvoyeAvecSonWhere",
     [] {
       const auto u = Q::Update()->Table("T")->ColumnSetValue("A", 1);
       // The clause returned here is dropped on purpose: u is the node that is sent, and it must
       // find the condition by itself.
       u->Where("B")->Equal(2);
       return u;
     },
     "Update T Set A = 1 Where (B = 2)",
     Meme,
     "Update T Set A = :A Where (B = :B)",
     {"A=1", "B=2"}},
    {"DeleteEnvoyeAvecSonWhere",
     [] {
       const auto d = Q::Delete()->From("T");
       d->Where("B")->Equal(2);
       return d;
     },
     "Delete From T Where (B = 2)",
     Meme,
     "Delete From T Where (B = :B)",
     {"B=2"}},
    {"DeleteSansTable",
     [] { return Q::Delete()->Where("A")->Equal(1); },
     " Where (A = 1)",
     Meme,
     " Where (A = :A)",
     {"A=1"}},

    // ---- Clauses ------------------------------------------------------------------------------------
    {"GroupeOuEtNull",
     [] { return Q::Delete()->From("T")->Where("A")->Equal(1)->Or(Q::Where("B")->Equal(2)->Or("C")->IsNull()); },
     "Delete From T Where (A = 1) Or ((B = 2) Or (C Is Null ))",
     Meme,
     "Delete From T Where (A = :A) Or ((B = :B) Or (C Is Null ))",
     {"A=1", "B=2"}},
    // Joined by And only, the conditions are written kind by kind; once an Or joins them, in the order given,
    // or the Or would be lost or would join other conditions than the caller's.
    {"ConditionsEtParGenre",
     [] { return Q::Delete()->From("T")->Where("A")->Between(1, 2)->And("B")->Equal(3); },
     "Delete From T Where (B = 3) And (A Between 1 And 2)",
     Meme,
     "Delete From T Where (B = :B) And (A Between :A And :A_0)",
     {"B=3", "A=1", "A_0=2"}},
    {"ConditionsOuDansLOrdreDonne",
     [] { return Q::Delete()->From("T")->Where("A")->Between(1, 2)->Or("B")->Equal(3); },
     "Delete From T Where (A Between 1 And 2) Or (B = 3)",
     Meme,
     "Delete From T Where (A Between :A And :A_0) Or (B = :B)",
     {"A=1", "A_0=2", "B=3"}},
    {"GroupeOuPuisEt",
     [] {
       // The outer conditions contain an Or and keep the order given. The inner group is judged on
       // its own: joined by And alone, it is written by kind, with the list on C before the
       // equality on B. The Jet parameters follow the text, so C=3 comes before B=2.
       return Q::Delete()
           ->From("T")
           ->Where("A")
           ->Equal(1)
           ->Or(Q::Where("B")->Equal(2)->And("C")->InList({3}))
           ->And("D")
           ->Equal(4);
     },
     "Delete From T Where (A = 1) Or ((C In (3)) And (B = 2)) And (D = 4)",
     Meme,
     "Delete From T Where (A = :A) Or ((C In (:C)) And (B = :B)) And (D = :D)",
     {"A=1", "C=3", "B=2", "D=4"}},
    {"ListesInVideEtNotIn",
     [] { return Q::Delete()->From("T")->Where("A")->NotInList({1})->And("B")->InList(std::vector<Variant>{}); },
     "Delete From T Where (A Not In (1)) And (B In ())",
     Meme,
     "Delete From T Where (A Not In (:A)) And (B In ())",
     {"A=1"}},
    {"WhereSansCondition", [] { return Q::Delete()->From("T")->Where(); }, "Delete From T Where ", Meme, Meme, {}},
    {"ChaineDeClauses",
     [] {
       // Each clause is opened from the one before it, and all of them end up in the same
       // statement. The doubled spaces around the commas belong to the expected text.
       return Q::Select()
           ->Column("A")
           ->Column("B")
           ->From("T")
           ->GroupBy()
           ->Columns({"A", "B"})
           ->Having()
           ->Expression("Count(*) > 1")
           ->OrderBy()
           ->Column("A", srAsc)
           ->Column("B", srDesc);
     },
     "Select  A , B  From T Group By A ,  B Having (Count(*) > 1) Order By A Asc  ,  B Desc ",
     Meme,
     Meme,
     {}},
    {"ClausesSansElement",
     [] { return Q::Select()->Column("A")->From("T")->GroupBy()->Having()->OrderBy(); },
     "Select  A  From T",
     Meme,
     Meme,
     {}},
    {"TriGlobal",
     [] {
       // One sort given for the whole list is repeated after every column: A Desc, B Desc.
       return Q::Select()->Column("A")->From("T")->OrderBy()->Columns({"A", "B"}, srDesc);
     },
     "Select  A  From T Order By A Desc  ,  B Desc ",
     Meme,
     Meme,
     {}},
    {"TriGlobalRetire",
     [] {
       // Sort(srNone) takes the common direction away again; both columns stay in the clause.
       return Q::Select()->Column("A")->From("T")->OrderBy()->Columns({"A", "B"}, srDesc)->Sort(srNone);
     },
     "Select  A  From T Order By A  ,  B ",
     Meme,
     Meme,
     {}},
    {"CopieSansTriGlobal",
     [] { return Q::Select()->Column("A")->From("T")->OrderBy(Q::OrderBy(TStringList{"A"}, srDesc)); },
     "Select  A  From T Order By A ",
     Meme,
     Meme,
     {}},
    {"WhereDonneAuStatement",
     [] { return Q::Delete()->From("T")->Where(Q::Where("A")->Equal(1)->And("B")->Equal(2)); },
     "Delete From T Where ((A = 1) And (B = 2))",
     Meme,
     "Delete From T Where ((A = :A) And (B = :B))",
     {"A=1", "B=2"}},
    {"HavingAgregat",
     [] {
       // The comparison belongs to the aggregate, not to the Having, which explains the double
       // spaces around ">" and the literal 1 on Jet.
       return Q::Select()->Column("A")->From("T")->Having(
           Q::Having(Q::Aggregate()->Count("*")->Condition(opGreater, 1)));
     },
     "Select  A  From T Having (Count(*)  >  1)",
     Meme,
     Meme,
     {}},
    {"GroupeLike",
     [] {
       // The list becomes one group between its own parentheses, so that its Or cannot mix with
       // conditions placed around it. With Jet the "%" is part of the parameter's value: A=x%,
       // A_0=y%.
       return Q::Delete()->From("T")->Where("A")->Like(TStringList{"x", "y"}, loStarting);
     },
     "Delete From T Where ((A Like 'x%') Or (A Like 'y%'))",
     Meme,
     "Delete From T Where ((A Like :A) Or (A Like :A_0))",
     {"A=x%", "A_0=y%"}},
    // After an Or, the like list joins the conditions before it with that Or; a not-like list is like none.
    {"ListeLikeApresOu",
     [] { return Q::Delete()->From("T")->Where("B")->Equal(1)->Or("A")->NotLike(TStringList{"x", "y"}, loEnding); },
     "Delete From T Where (B = 1) Or ((A Not Like '%x') And (A Not Like '%y'))",
     Meme,
     "Delete From T Where (B = :B) Or ((A Not Like :A) And (A Not Like :A_0))",
     {"B=1", "A=%x", "A_0=%y"}},
    // Only the keyword the group writes goes.
    {"MotCleDansUneValeur",
     [] { return Q::Delete()->From("T")->Where("A")->Equal(1)->And(Q::Where("B")->Equal(" Where ")); },
     "Delete From T Where (A = 1) And ((B = ' Where '))",
     Meme,
     "Delete From T Where (A = :A) And ((B = :B))",
     {"A=1", "B= Where "}},
    {"UnionDUnWhere",
     [] {
       // Union is called on the Where clause but applies to the statement: its text comes after
       // the condition.
       return Q::Select()->Column("A")->From("T")->Where("A")->Equal(1)->Union(Q::Select()->Column("B")->From("U"),
                                                                               utUnion);
     },
     "Select  A  From T Where (A = 1) Union Select  B  From U",
     Meme,
     "Select  A  From T Where (A = :A) Union Select  B  From U",
     {"A=1"}},
};

// Runs every case on the three engines. The two nested traces name the case and the engine in a
// failure message, and EXPECT lets the remaining combinations run.
TEST(KELQueryBuilder, TextesParMoteur) {
  for (const TCasTexte& cas : CasTextes) {
    SCOPED_TRACE(cas.Nom);
    const std::string mysql = cas.MySQL == Meme ? cas.SQLite : cas.MySQL;
    const std::string jet = cas.Jet == Meme ? cas.SQLite : cas.Jet;
    const std::vector<std::pair<std::string, std::string>> parMoteur = {
        {"SQLite", cas.SQLite}, {"MySQL", mysql}, {"Jet", jet}};
    for (const auto& [moteur, attendu] : parMoteur) {
      SCOPED_TRACE(moteur);
      // A new base for each combination, so that the first recorded send is the one just made.
      TBaseEnregistree base(moteur);
      EXPECT_EQ(base.Envoyer(cas.Construire()), attendu);
      const TStringList parametres = TexteParametres(base.Moteur->Envois.at(0).Infos.ChampsValeurs);
      // Only Jet may receive parameters; for the other engines the list must be empty, not merely
      // ignored.
      EXPECT_EQ(parametres, moteur == "Jet" ? cas.ParametresJet : TStringList{});
    }
  }
}

// The names of the tables a statement names, in text order.
TEST(KELQueryBuilder, TablesNommees) {
  TBaseEnregistree base("Jet");
  base.Envoyer(Q::Select()->AllColumns()->From(TStringList{"A", "B"}));
  // Two tables given to From form a single entry, since they are kept as one name.
  EXPECT_EQ(base.Moteur->Envois.back().Infos.Tables, (TStringList{"A, B"}));
  // The join without condition writes nothing but still names its table.
  base.Envoyer(Q::Select()
                   ->Column("X")
                   ->SubSelect(Q::Select()->AllColumns()->From("U"), "N")
                   ->From("T1")
                   ->Join(Q::Join("T2")->Condition(Q::JoinTerm()->Left("T1.A")->Right("T2.A")))
                   ->Join("T3", ctNone));
  // U comes first although T1 is the main table: the select list, with its sub-query, is generated
  // before the From.
  EXPECT_EQ(base.Moteur->Envois.back().Infos.Tables, (TStringList{"U", "T1", "T2", "T3"}));
  base.Envoyer(Q::Update()->Table("T")->ColumnSetValue("A", 1)->Where("B")->Equal(2));
  EXPECT_EQ(base.Moteur->Envois.back().Infos.Tables, (TStringList{"T"}));
}

// A node keeps the parameter names of its first generation: sending again gives the same text.
TEST(KELQueryBuilder, SecondEnvoiMemesNoms) {
  TBaseEnregistree base("Jet");
  // A appears both in Set and in Where, so its second name needs a suffix. If the names were
  // chosen again at each generation, the second send could come out with others.
  const auto where = Q::Update()->Table("T")->ColumnSetValue("A", 1)->Where("A")->Equal(2);
  const std::string premier = base.Envoyer(where);
  EXPECT_EQ(base.Envoyer(where), premier);
  // Two entries and not four: the second send starts from an empty parameter list.
  EXPECT_EQ(TexteParametres(base.Moteur->Envois.back().Infos.ChampsValeurs), (TStringList{"A=1", "A_0=2"}));
}

TEST(KELQueryBuilder, UniqueParameterName) {
  // Builds the list of names already taken; the other fields play no part in the search and stay
  // empty.
  const auto noms = [](const TStringList& Pris) {
    std::vector<TChampValeur> v;
    for (const std::string& n : Pris) v.push_back({n, "", Variant()});
    return v;
  };
  // Traced for {A, A_0}: A is taken, A_0 is tried and taken too, A_1 is free. "X_" has no number
  // after its underscore, so "_0" is added whole. "+1" counts as 1, giving X_2, which is taken,
  // then X_3.
  const struct {
    TStringList Pris;
    std::string Nom, Attendu;
  } cas[] = {
      {{}, "A", "A"},
      {{"A"}, "A", "A_0"},
      {{"A", "A_0"}, "A", "A_1"},
      {{"a"}, "A", "A_0"},  // letter case ignored
      {{"X_0"}, "X_0", "X_1"},
      {{"A_1_1"}, "A_1_1", "A_2_1"},  // the first "_1" is the one raised
      {{"X_"}, "X_", "X__0"},
      {{"X_ab"}, "X_ab", "X_ab_0"},
      // A number not written plainly: the suffix is raised, the search ends.
      {{"X_01"}, "X_01", "X_2"},
      {{"X_+1", "X_2"}, "X_+1", "X_3"},
  };
  for (const auto& c : cas) EXPECT_EQ(TSQLValue::UniqueParameterName(noms(c.Pris), c.Nom), c.Attendu) << c.Nom;
}

// The marks of a value are reported; the date marks do not change the text.
TEST(KELQueryBuilder, MarquesDUneValeur) {
  const auto v = Q::Value("x");
  EXPECT_FALSE(v->IsColumn() || v->IsExpression() || v->IsInsensetive() || v->IsLike() || v->IsUpper() || v->IsLower());
  // The marks are set on the value itself, so the results returned by the chain can be ignored and
  // v is read directly afterwards.
  v->Date()->DateTime()->Time()->Lower();
  EXPECT_TRUE(v->IsDate() && v->IsDateTime() && v->IsTime() && v->IsLower() && !v->IsUpper());
  // A value built on its own has no parameter name.
  EXPECT_EQ(v->GetValue().Parametre, "");
  TStringList tables;
  std::vector<TChampValeur> valeurs;
  // Without an engine the text uses LCASE, the form also expected for SQLite; of the four marks
  // only Lower shows.
  EXPECT_EQ(v->GetSQL(nullptr, tables, valeurs), "LCASE('x')");
  EXPECT_EQ(Q::Select()->GetStatementType(), stSelect);
  EXPECT_EQ(Q::Delete()->GetStatementType(), stDelete);
}

// ---- Errors -----------------------------------------------------------------------------------------

std::string Generer(const SQLRef<ISQL>& Noeud) {
  // Generates without any engine, so no Jet parameters and no MySQL forms, and returns the text
  // untouched: the expected texts of its callers contain the generator's "\r\n". The tables and
  // values collected are dropped.
  TStringList tables;
  std::vector<TChampValeur> valeurs;
  return Noeud->GetSQL(nullptr, tables, valeurs);
}

// Each call must throw the exact class and message. The class is compared by name because the
// handler also catches everything derived from Exception, and some cases expect the base class
// itself.
TEST(KELQueryBuilder, Erreurs) {
  const struct {
    const char* Nom;
    std::function<void()> Appel;
    std::string Classe, Message;
  } cas[] = {
      {"ThenSansWhen", [] { Q::Case("M")->When(1)->Then(2)->Then(3); }, "ESQLBuilderException",
       "You must call the When first!"},
      {"ConditionSansColonne", [] { Q::Where()->Equal(1); }, "ESQLBuilderException", "Column can not be empty!"},
      {"SecondeConditionSansColonne", [] { Q::Where("A")->Equal(1)->IsNull(); }, "ESQLBuilderException",
       "Column can not be empty!"},
      {"GroupeLikeSansColonne", [] { Q::Where()->Like(TStringList{"x"}, loEqual); }, "ESQLBuilderException",
       "Column can not be empty!"},
      {"GroupeLikeVide", [] { Q::Where("A")->NotLike(TStringList{}, loEqual); }, "ESQLBuilderException",
       "La liste des valeurs du Like ne peut pas être vide !"},
      {"AliasSansColonne", [] { Q::Select()->As("X"); }, "ERangeError", "Index de liste hors limites (-1)"},
      {"ColonneVideUpdate", [] { Q::Update()->ColumnSetValue("", 1); }, "Exception", "The column can not be empty!"},
      {"ColonneVideInsert", [] { Q::Insert()->ColumnValue("", Q::Value(1)); }, "Exception",
       "The column can not be empty!"},
      {"TropDeValeurs",
       [] {
         // Two values for one column: the second, at index 1, has no column to go with, and this
         // is refused during the building.
         Q::Update()->Columns({"A"})->SetValues({1, 2});
       },
       "ERangeError", "Index de liste hors limites (1)"},
      // Counts are checked when the text is made, not while building.
      {"NombresDifferentsUpdate",
       [] {
         // Columns adds names that have no values, which is accepted at first; the text has to be
         // generated for the difference to be noticed.
         Generer(Q::Update()->Table("T")->ColumnSetValue("A", 1)->Columns({"A", "B"}));
       },
       "ESQLBuilderException", "Columns count and Values count must be equal!"},
      {"NombresDifferentsInsert", [] { Generer(Q::Insert()->Into("T")->Columns({"A"})); }, "ESQLBuilderException",
       "Columns count and Values count must be equal!"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    try {
      c.Appel();
      // Reached only when nothing was thrown. It records the failure and the loop goes on with the
      // next case.
      ADD_FAILURE() << "pas d'exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.ClassName(), c.Classe);
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

// A failed condition leaves the earlier ones; a failed Columns keeps the columns before the empty one.
TEST(KELQueryBuilder, EtatApresErreur) {
  const auto where = Q::Where("A")->Equal(1);
  // Equal has used up the column A, so Greater has none to apply to and throws before adding
  // anything.
  EXPECT_THROW(where->Greater(2), ESQLBuilderException);
  EXPECT_EQ(Generer(where), " Where (A = 1)");

  const auto update = Q::Update()->Table("T");
  EXPECT_THROW(update->Columns({"A", "", "C"}), Exception);
  // "A" was kept before the empty name stopped the call, and "C" was never reached, so exactly one
  // value is expected here. Two columns would fail the check on the counts.
  EXPECT_EQ(Generer(update->SetValues({1})), "Update T Set\r\n A = 1");
}

// A chain that contains itself is refused when its text is made, instead of recursing for ever.
TEST(KELQueryBuilder, ChaineQuiSeContientElleMeme) {
  // The clause is about to be added to itself as a group, so writing it would mean writing itself
  // again without end.
  const auto where = Q::Where("A")->Equal(1);
  where->Or(where);
  EXPECT_THROW(Generer(where), ESQLBuilderException);
  // The guard is released: once the loop is gone the text is made again.
  where->CopyOf(Q::Where("B")->Equal(2));
  // CopyOf replaces what the clause held, including the reference to itself. The copied clause is
  // written as a group, hence the second pair of parentheses.
  EXPECT_EQ(Generer(where), " Where ((B = 2))");
  // Copying a WHERE onto itself leaves it as it is.
  where->CopyOf(where);
  // The parentheses are still two deep: copying onto itself must neither empty the clause nor wrap
  // it once more.
  EXPECT_EQ(Generer(where), " Where ((B = 2))");
}

// A clause keeps its statement alive; a statement keeps its clauses.
TEST(KELQueryBuilder, DureeDeVie) {
  // Declared outside the block so that the clause outlives s. The weak pointer watches the
  // statement without keeping it alive.
  SQLRef<ISQLOrderBy> orderBy;
  std::weak_ptr<ISQLSelect> select;
  {
    const auto s = Q::Select()->Column("A")->From("T");
    select = s;
    orderBy = s->Where("B")->Equal(1)->GroupBy()->Column("A")->OrderBy()->Column("A", srDesc);
  }
  // The variable s is gone, so only the clause can still be holding the statement.
  EXPECT_FALSE(select.expired());
  // The whole statement is still readable from its last clause, with the conditions and the
  // grouping set through other nodes.
  EXPECT_EQ(Generer(orderBy), "Select \r\n A \r\n From T\r\n Where (B = 1)\r\n Group By A\r\n Order By A Desc ");
  orderBy.reset();
  // Releasing the clause releases the statement as well: the links between the two must not form a
  // cycle of owning pointers, or this would never expire.
  EXPECT_TRUE(select.expired());
}

}  // namespace
}  // namespace kel
