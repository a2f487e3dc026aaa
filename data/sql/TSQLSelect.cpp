// The SELECT statement of the SQL builder and the terms only a SELECT uses: joins and their condition
// terms, aggregate functions, COALESCE and CASE. Every text is built in the order it is read, one node at
// a time, so that Jet parameters are named in text order.
#include <utility>

#include "data/sql/TSQL.h"
#include "foundation/Format.h"

namespace kel {

namespace {

// Joins the names with ", " and no trailing separator: {"A", "B"} gives "A, B", one name gives
// itself, and an empty list gives an empty text.
std::string JoindreNoms(const TStringList& Noms) {
  std::string r;
  for (size_t i = 0; i < Noms.size(); ++i) r += (i > 0 ? ", " : "") + Noms[i];
  return r;
}

}  // namespace

// ---- Join terms and joins ------------------------------------------------------------------------------

SQLRef<ISQLJoinTerm> TSQLJoinTerm::Left(const Variant& pTerm) { return Left(TSQLValue::Nouvelle(pTerm)->Column()); }
// The operand is marked as a column, so "T2.A" is written as a name and not as a quoted text.
SQLRef<ISQLJoinTerm> TSQLJoinTerm::Right(const Variant& pTerm) { return Right(TSQLValue::Nouvelle(pTerm)->Column()); }

// A term that lacks either side writes nothing at all, not half a comparison.
std::string TSQLJoinTerm::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  if (!FLeft || !FRight) return std::string();
  // The two sides are generated in separate statements because C++ does not fix the order in which
  // the operands of + are evaluated, and both calls may append to pValues. Merged into one
  // expression, the right side could take its parameter name before the left one.
  const std::string gauche = FLeft->GetSQL(pMoteur, pTables, pValues);
  const std::string droite = FRight->GetSQL(pMoteur, pTables, pValues);
  return "(" + gauche + SQLOperatorText(FOp) + droite + ")";
}

SQLRef<ISQLJoin> TSQLJoin::Condition(const SQLRef<ISQLJoinTerm>& pTerm) {
  // A second call to Condition behaves as And, so FDefaultConnector is stored with the first term
  // only.
  if (!FConditions.empty()) return And(pTerm);
  // The default connector stands with the first condition, where nothing precedes it to connect to.
  FConditions.emplace_back(pTerm, FDefaultConnector);
  return Ref<ISQLJoin>(this);
}
SQLRef<ISQLJoin> TSQLJoin::And(const SQLRef<ISQLJoinTerm>& pTerm) {
  FConditions.emplace_back(pTerm, ctAnd);
  return Ref<ISQLJoin>(this);
}
SQLRef<ISQLJoin> TSQLJoin::Or(const SQLRef<ISQLJoinTerm>& pTerm) {
  FConditions.emplace_back(pTerm, ctOr);
  return Ref<ISQLJoin>(this);
}

std::string TSQLJoin::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  if (!FTable) return std::string();
  const std::string nom = FTable->GetName();
  // The name is recorded before the test on the conditions: a join without a condition adds no
  // text, yet its table still counts among those the statement names.
  pTables.push_back(nom);
  if (nom.empty() || FConditions.empty()) return std::string();
  // Indexed by the numeric value of FType, so the order of these texts must follow the order of
  // TSQLJoinType. Index 0, like a value beyond the table, gives no keyword.
  static const char* const Types[] = {"", " Join ", " Left Join ", " Right Join ", " Full Join "};
  const auto type = static_cast<size_t>(FType);
  std::string s = std::string(type < std::size(Types) ? Types[type] : "") + nom + " On ";
  // The first condition has nothing before it to connect to: its connector is not written.
  for (size_t i = 0; i < FConditions.size(); ++i) {
    if (i > 0) s += SautLigneSQL + SQLConnectorText(FConditions[i].second);
    s += Texte(FConditions[i].first, pMoteur, pTables, pValues);
  }
  return s;
}

// ---- Aggregates ----------------------------------------------------------------------------------------

SQLRef<ISQLAggregate> TSQLAggregate::Condition(TSQLOperator pOp, const Variant& pValue) {
  return Condition(pOp, TSQLValue::Nouvelle(pValue));
}
// FIsCondition, not the presence of a value, decides whether the comparison is written. That is
// how an operator such as Is Null can stand with nothing after it.
SQLRef<ISQLAggregate> TSQLAggregate::Condition(TSQLOperator pOp, const SQLRef<ISQLValue>& pValue) {
  FOp = pOp;
  FValue = pValue;
  FIsCondition = true;
  return Ref<ISQLAggregate>(this);
}

// A node in FTerm wins over the plain text in FTermStr. The function names are indexed by
// FFunction and must stay in the order of its enumeration.
std::string TSQLAggregate::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  static const char* const Fonctions[] = {"Avg", "Count", "Max", "Min", "Sum"};
  const auto f = static_cast<size_t>(FFunction);
  std::string s = std::string(f < std::size(Fonctions) ? Fonctions[f] : "") + "(";
  s += (FTerm ? FTerm->GetSQL(pMoteur, pTables, pValues) : FTermStr) + ")";
  if (FIsCondition) {
    std::string v = Texte(FValue, pMoteur, pTables, pValues);
    if (!v.empty()) v = " " + v;
    // The operator text brings its own spaces, so they add up: Sum over MONTANT with opGreater and
    // 0 gives "Sum(MONTANT)  >  0", with two spaces on each side. The expected texts of the tests
    // depend on this exact spacing.
    s += " " + SQLOperatorText(FOp) + v;
  }
  if (!FAlias.empty()) s += " As " + FAlias;
  return s;
}

// ---- COALESCE ------------------------------------------------------------------------------------------

std::string TSQLCoalesce::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  // The term is generated before the value because it stands first in the text, and parameters are
  // named in that order.
  const std::string terme = FTerm ? FTerm->GetSQL(pMoteur, pTables, pValues) : FTermStr;
  // Without a value the term stands alone: Coalesce(x,Null) is x.
  const std::string valeur = FValue ? FValue->GetSQL(pMoteur, pTables, pValues) : "Null";
  std::string s = "Coalesce(" + terme + "," + valeur + ")";
  if (!FAlias.empty()) s += " As " + FAlias;
  return s;
}

// ---- CASE ----------------------------------------------------------------------------------------------

SQLRef<ISQLCase> TSQLCase::Expression(const std::string& pTerm) {
  // Marked as an expression, the operand is written as given: "MODE" gives Case MODE, not Case
  // 'MODE'.
  return Expression(TSQLValue::Nouvelle(pTerm)->Expression());
}

// Hands over the pending condition and empties FCondition, so each When serves exactly one Then. A
// second Then in a row finds nothing pending and throws.
SQLRef<ISQLValue> TSQLCase::PrendreCondition() {
  if (!FCondition) throw ESQLBuilderException("You must call the When first!");
  return std::exchange(FCondition, nullptr);
}

// The pending condition is taken while the entry is being built, before push_back runs; when it is
// missing, the exception leaves FPossibilities unchanged.
SQLRef<ISQLCase> TSQLCase::Then(const Variant& pValue) {
  FPossibilities.push_back({PrendreCondition(), pValue, nullptr, false});
  return Ref<ISQLCase>(this);
}
// The generator prefers the node to the variant, so Variant(1) is a filler that is read only if
// pValue is null.
SQLRef<ISQLCase> TSQLCase::Then(const SQLRef<ISQL>& pValue, bool IsExpression) {
  FPossibilities.push_back({PrendreCondition(), Variant(1), pValue, IsExpression});
  return Ref<ISQLCase>(this);
}

// FElseDonne records that an Else was given, since an empty FDefValue alone could not tell "no
// Else" from "Else with an empty value".
SQLRef<ISQLCase> TSQLCase::Else(const Variant& pDefValue) {
  FDefValue = pDefValue;
  FElseDonne = true;
  return Ref<ISQLCase>(this);
}
SQLRef<ISQLCase> TSQLCase::Else(const SQLRef<ISQL>& pDef, bool IsExpression) {
  FDef = pDef;
  FIsExpression = IsExpression;
  FElseDonne = true;
  return Ref<ISQLCase>(this);
}

// Without an operand the text between "Case " and the first When is empty, which gives the
// searched form, as in Case When A > 1 Then ... End.
std::string TSQLCase::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  std::string s = "Case " + Texte(FExpression, pMoteur, pTables, pValues) + SautLigneSQL;
  for (const TPossibility& p : FPossibilities) {
    const std::string quand = Texte(p.FCondition, pMoteur, pTables, pValues);
    // A plain value goes through TexteExpression and is written unquoted: Then("LIB") names the
    // column LIB, and a literal must bring its own quotes, as in Then("'oui'"). It receives no
    // pValues, so it never becomes a parameter.
    const std::string alors =
        p.FSQL ? p.FSQL->GetSQL(pMoteur, pTables, pValues) : TSQLValue::TexteExpression(p.FValue, pMoteur);
    s += "  When " + quand + " Then " + alors + SautLigneSQL;
  }
  if (FElseDonne) {
    const std::string sinon =
        FDef ? FDef->GetSQL(pMoteur, pTables, pValues) : TSQLValue::TexteExpression(FDefValue, pMoteur);
    s += "  Else " + sinon + SautLigneSQL;
  }
  s += " End";
  if (!FAlias.empty()) s += " As " + FAlias;
  return s;
}

// ---- SELECT --------------------------------------------------------------------------------------------

TSQLSelect::~TSQLSelect() = default;

// Columns added earlier are dropped; those added afterwards follow the star.
SQLRef<ISQLSelect> TSQLSelect::AllColumns() {
  FColumns.clear();
  return Column("*");
}

SQLRef<ISQLSelect> TSQLSelect::AjouterColonne(std::string pColumn, SQLRef<ISQL> pSQL, std::string pAlias) {
  FColumns.push_back({std::move(pColumn), std::move(pSQL), std::move(pAlias)});
  return Ref<ISQLSelect>(this);
}

// Names the last column added, and only if it has no alias yet: As("X") then As("Y") keeps X. An
// empty alias is accepted even with no column, because it is tested first; any other alias then
// throws with index -1.
SQLRef<ISQLSelect> TSQLSelect::As(const std::string& pAlias) {
  if (pAlias.empty()) return Ref<ISQLSelect>(this);
  if (FColumns.empty()) throw ERangeError(Format("Index de liste hors limites (%d)", -1));
  if (FColumns.back().Alias.empty()) FColumns.back().Alias = pAlias;
  return Ref<ISQLSelect>(this);
}

SQLRef<ISQLSelect> TSQLSelect::AjouterSousSelect(SQLRef<ISQL> pOperand, const std::string& pAlias) {
  return AjouterColonne("", std::move(pOperand), pAlias);
}

SQLRef<ISQLSelect> TSQLSelect::From(const std::string& pTable) {
  return Fixer<ISQLSelect>(this, FFrom, Creer<TSQLFrom>(KELQueryBuilder::Table(pTable)));
}
// Several tables become one table whose name is the whole list, so pTables later receives the
// single entry "A, B".
SQLRef<ISQLSelect> TSQLSelect::From(const TStringList& pTables) { return From(JoindreNoms(pTables)); }
// Only the name of the table is taken from the term. A null term or a term without a table gives
// an empty name, with which the SELECT generates an empty text.
SQLRef<ISQLSelect> TSQLSelect::From(const SQLRef<ISQLFrom>& pTerm) {
  const SQLRef<ISQLTable> table = pTerm ? pTerm->GetTable() : nullptr;
  return From(table ? table->GetName() : std::string());
}
SQLRef<ISQLSelect> TSQLSelect::From(const std::vector<SQLRef<ISQLFrom>>& pTerms) {
  TStringList noms;
  for (const auto& f : pTerms) {
    const SQLRef<ISQLTable> table = f ? f->GetTable() : nullptr;
    noms.push_back(table ? table->GetName() : std::string());
  }
  return From(noms);
}

SQLRef<ISQLSelect> TSQLSelect::Join(const SQLRef<ISQLJoin>& pJoin) {
  FJoinedTables.push_back(pJoin);
  return Ref<ISQLSelect>(this);
}
SQLRef<ISQLSelect> TSQLSelect::NouvelleJointure(const std::string& pTable, TSQLJoinType pType,
                                                TSQLConnector pCondition) {
  return Join(Creer<TSQLJoin>(KELQueryBuilder::Table(pTable), pType, pCondition));
}

std::string TSQLSelect::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  const SQLRef<ISQLTable> table = FFrom ? FFrom->GetTable() : nullptr;
  const std::string nom = table ? table->GetName() : std::string();
  // This test comes before any generation, so an incomplete SELECT leaves pTables and pValues
  // untouched.
  if (FColumns.empty() || nom.empty()) return std::string();

  std::string s = FDistinct ? "Select Distinct " : "Select ";
  for (size_t i = 0; i < FColumns.size(); ++i) {
    const TColumnSelect& c = FColumns[i];
    s += i == 0 ? SautLigneSQL : ",";
    if (!c.SQL) {
      // The space before the alias is written even when the alias is empty, hence "A , B " in the
      // generated text.
      s += " " + c.Column + " " + c.Alias;
      continue;
    }
    const std::string texte = c.SQL->GetSQL(pMoteur, pTables, pValues);
    // A sub-query in a select list must stand between parentheses; the computed terms need none.
    const bool sousRequete = !std::dynamic_pointer_cast<ISQLCoalesce>(c.SQL) &&
                             !std::dynamic_pointer_cast<ISQLAggregate>(c.SQL) &&
                             !std::dynamic_pointer_cast<ISQLCase>(c.SQL);
    s += " " + (sousRequete ? "(" + texte + ")" : texte) + " " + c.Alias;
  }
  s += std::string(SautLigneSQL) + " From " + nom;
  // The table is recorded after the columns are generated, so the tables of a sub-query in the
  // select list come before it: U, then T1.
  pTables.push_back(nom);
  for (const auto& j : FJoinedTables) s += SautLigneSQL + Texte(j, pMoteur, pTables, pValues);
  // The joins are already in s by now, so the parameters of the united SELECTs are named after
  // theirs.
  return s + TSQLUnion::TexteUnions(FUnions, pMoteur, pTables, pValues);
}

}  // namespace kel
