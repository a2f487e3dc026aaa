// The clauses of the SQL builder: WHERE with its condition model, GROUP BY, HAVING and ORDER BY. A clause
// writes the text of the node it follows before its own, so the last clause of a chain writes the whole
// statement; the clauses a clause owns are made on first use and live inside it.
#include <utility>

#include "data/sql/TSQL.h"

namespace kel {

// ---- ORDER BY ------------------------------------------------------------------------------------------

void TSQLOrderBy::CopyOf(const SQLRef<ISQLOrderBy>& pSource) {
  FColumnSort = pSource ? pSource->GetColumnSort() : std::vector<TColumnSort>();
}

SQLRef<ISQLOrderBy> TSQLOrderBy::Column(const std::string& pColumn, TSQLSort pSortType) {
  FColumnSort.push_back({pColumn, pSortType, ctComma});
  return Ref<ISQLOrderBy>(this);
}

SQLRef<ISQLOrderBy> TSQLOrderBy::Columns(const TStringList& pColumns, TSQLSort pSortType) {
  FColumnSort.clear();
  for (const std::string& c : pColumns) Column(c, srNone);
  if (pSortType != srNone) Sort(pSortType);
  return Ref<ISQLOrderBy>(this);
}

std::string TSQLOrderBy::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  std::string s = TexteOwner(pMoteur, pTables, pValues);
  for (size_t i = 0; i < FColumnSort.size(); ++i) {
    const TColumnSort& c = FColumnSort[i];
    s += i == 0 ? " Order By" : SQLConnectorText(c.Connector);
    s += " " + c.Column + SQLSortText(FSortType != srNone ? FSortType : c.Sort);
  }
  return s + TSQLUnion::TexteUnions(FUnions, pMoteur, pTables, pValues);
}

// ---- HAVING --------------------------------------------------------------------------------------------

TSQLHaving::~TSQLHaving() = default;

void TSQLHaving::CopyOf(const SQLRef<ISQLHaving>& pSource) {
  FHavingExpression = pSource ? pSource->GetHavingExpression() : std::vector<THavingExpression>();
}

SQLRef<ISQLHaving> TSQLHaving::Expression(const SQLRef<ISQLAggregate>& pAggregateTerm) {
  FHavingExpression.push_back({pAggregateTerm, std::string(), ctAnd});
  return Ref<ISQLHaving>(this);
}

SQLRef<ISQLHaving> TSQLHaving::Expression(const std::string& pTerm) {
  FHavingExpression.push_back({nullptr, pTerm, ctAnd});
  return Ref<ISQLHaving>(this);
}

SQLRef<ISQLHaving> TSQLHaving::Expressions(const std::vector<SQLRef<ISQLAggregate>>& pAggregateTerms) {
  FHavingExpression.clear();
  for (const auto& a : pAggregateTerms) Expression(a);
  return Ref<ISQLHaving>(this);
}

SQLRef<ISQLHaving> TSQLHaving::Expressions(const TStringList& pTerms) {
  FHavingExpression.clear();
  for (const std::string& t : pTerms) Expression(t);
  return Ref<ISQLHaving>(this);
}

std::string TSQLHaving::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  std::string s = TexteOwner(pMoteur, pTables, pValues);
  for (size_t i = 0; i < FHavingExpression.size(); ++i) {
    const THavingExpression& e = FHavingExpression[i];
    s += i == 0 ? " Having " : SQLConnectorText(e.Connector);
    s += "(" + (e.Aggregate ? e.Aggregate->GetSQL(pMoteur, pTables, pValues) : e.Term) + ")";
  }
  return s + TSQLUnion::TexteUnions(FUnions, pMoteur, pTables, pValues);
}

// ---- GROUP BY ------------------------------------------------------------------------------------------

TSQLGroupBy::~TSQLGroupBy() = default;

void TSQLGroupBy::CopyOf(const SQLRef<ISQLGroupBy>& pSource) {
  FColumnGroup = pSource ? pSource->GetColumnGroup() : std::vector<TColumnGroup>();
}

SQLRef<ISQLGroupBy> TSQLGroupBy::Column(const std::string& pColumn) {
  FColumnGroup.push_back({pColumn, ctComma});
  return Ref<ISQLGroupBy>(this);
}

SQLRef<ISQLGroupBy> TSQLGroupBy::Columns(const TStringList& pColumns) {
  FColumnGroup.clear();
  for (const std::string& c : pColumns) Column(c);
  return Ref<ISQLGroupBy>(this);
}

std::string TSQLGroupBy::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  std::string s = TexteOwner(pMoteur, pTables, pValues);
  for (size_t i = 0; i < FColumnGroup.size(); ++i) {
    s += i == 0 ? " Group By" : SQLConnectorText(FColumnGroup[i].Connector);
    s += " " + FColumnGroup[i].Column;
  }
  return s + TSQLUnion::TexteUnions(FUnions, pMoteur, pTables, pValues);
}

// ---- WHERE: pending column and conditions --------------------------------------------------------------

TSQLWhere::~TSQLWhere() = default;

const std::string& TSQLWhere::ColonneEnAttente() const {
  if (FColumn.empty()) throw ESQLBuilderException("Column can not be empty!");
  return FColumn;
}

void TSQLWhere::Repos() {
  FColumn.clear();
  FConnector = ctAnd;
}

SQLRef<ISQLValue> TSQLWhere::ValeurColonne(const Variant& pValue) const { return TSQLValue::Nouvelle(pValue, FColumn); }

void TSQLWhere::CopyOf(const SQLRef<ISQLWhere>& pSource) {
  // Copying a WHERE onto itself would make it a group of itself.
  if (pSource.get() == static_cast<ISQLWhere*>(this)) return;
  FWhereIn.clear();
  FWhereExp.clear();
  FWhereAnd.clear();
  FWhereOr.clear();
  FWhereBetween.clear();
  FOrdre.clear();
  And(pSource);
}

SQLRef<ISQLWhere> TSQLWhere::Column(const std::string& pColumn) {
  FColumn = pColumn;
  FConnector = ctAnd;
  return Ref<ISQLWhere>(this);
}

SQLRef<ISQLWhere> TSQLWhere::Or(const std::string& pColumn) {
  FColumn = pColumn;
  FConnector = ctOr;
  return Ref<ISQLWhere>(this);
}

SQLRef<ISQLWhere> TSQLWhere::Groupe(std::vector<TWhereOrAnd>& Groupes, const SQLRef<ISQLWhere>& pWhere,
                                    TSQLConnector Connector) {
  FOrdre.emplace_back(&Groupes == &FWhereOr ? lcOr : lcAnd, Groupes.size());
  Groupes.push_back({pWhere, Connector});
  Repos();
  return Ref<ISQLWhere>(this);
}

SQLRef<ISQLWhere> TSQLWhere::Comparaison(TSQLOperator pOp, const SQLRef<ISQLValue>& pValue) {
  FWhereExp.push_back({ColonneEnAttente(), pOp, pValue, FConnector});
  FOrdre.emplace_back(lcExp, FWhereExp.size() - 1);
  Repos();
  return Ref<ISQLWhere>(this);
}

SQLRef<ISQLWhere> TSQLWhere::Equal(const Variant& pValue) { return Comparaison(opEqual, ValeurColonne(pValue)); }
SQLRef<ISQLWhere> TSQLWhere::Equal(const SQLRef<ISQLValue>& pValue) { return Comparaison(opEqual, pValue); }
SQLRef<ISQLWhere> TSQLWhere::Different(const Variant& pValue) {
  return Comparaison(opDifferent, ValeurColonne(pValue));
}
SQLRef<ISQLWhere> TSQLWhere::Different(const SQLRef<ISQLValue>& pValue) { return Comparaison(opDifferent, pValue); }
SQLRef<ISQLWhere> TSQLWhere::Greater(const Variant& pValue) { return Comparaison(opGreater, ValeurColonne(pValue)); }
SQLRef<ISQLWhere> TSQLWhere::Greater(const SQLRef<ISQLValue>& pValue) { return Comparaison(opGreater, pValue); }
SQLRef<ISQLWhere> TSQLWhere::GreaterOrEqual(const Variant& pValue) {
  return Comparaison(opGreaterOrEqual, ValeurColonne(pValue));
}
SQLRef<ISQLWhere> TSQLWhere::GreaterOrEqual(const SQLRef<ISQLValue>& pValue) {
  return Comparaison(opGreaterOrEqual, pValue);
}
SQLRef<ISQLWhere> TSQLWhere::Less(const Variant& pValue) { return Comparaison(opLess, ValeurColonne(pValue)); }
SQLRef<ISQLWhere> TSQLWhere::Less(const SQLRef<ISQLValue>& pValue) { return Comparaison(opLess, pValue); }
SQLRef<ISQLWhere> TSQLWhere::LessOrEqual(const Variant& pValue) {
  return Comparaison(opLessOrEqual, ValeurColonne(pValue));
}
SQLRef<ISQLWhere> TSQLWhere::LessOrEqual(const SQLRef<ISQLValue>& pValue) { return Comparaison(opLessOrEqual, pValue); }

SQLRef<ISQLWhere> TSQLWhere::Like(const std::string& pValue, TSQLLikeOperator pOp) {
  return Like(ValeurColonne(pValue)->Like(pOp));
}
SQLRef<ISQLWhere> TSQLWhere::Like(const SQLRef<ISQLValue>& pValue) { return Comparaison(opLike, pValue); }
SQLRef<ISQLWhere> TSQLWhere::NotLike(const std::string& pValue, TSQLLikeOperator pOp) {
  return NotLike(ValeurColonne(pValue)->Like(pOp));
}
SQLRef<ISQLWhere> TSQLWhere::NotLike(const SQLRef<ISQLValue>& pValue) { return Comparaison(opNotLike, pValue); }

std::vector<SQLRef<ISQLValue>> TSQLWhere::ValeursLike(const TStringList& pValues, TSQLLikeOperator pOp) const {
  std::vector<SQLRef<ISQLValue>> valeurs;
  for (const std::string& v : pValues) valeurs.push_back(ValeurColonne(v)->Like(pOp));
  return valeurs;
}

SQLRef<ISQLWhere> TSQLWhere::Like(const TStringList& pValues, TSQLLikeOperator pOp) {
  return Like(ValeursLike(pValues, pOp));
}
SQLRef<ISQLWhere> TSQLWhere::Like(const std::vector<SQLRef<ISQLValue>>& pValues) { return GroupeLike(pValues, false); }
SQLRef<ISQLWhere> TSQLWhere::NotLike(const TStringList& pValues, TSQLLikeOperator pOp) {
  return NotLike(ValeursLike(pValues, pOp));
}
SQLRef<ISQLWhere> TSQLWhere::NotLike(const std::vector<SQLRef<ISQLValue>>& pValues) {
  return GroupeLike(pValues, true);
}

SQLRef<ISQLWhere> TSQLWhere::GroupeLike(const std::vector<SQLRef<ISQLValue>>& pValues, bool Negatif) {
  const std::string& colonne = ColonneEnAttente();
  // Dropping the condition would widen the statement to every row.
  if (pValues.empty()) throw ESQLBuilderException("La liste des valeurs du Like ne peut pas être vide !");
  // The group joins the others with the connector given before its column: an Or("B") then a like list
  // is "... Or ((B Like ...) Or (B Like ...))", not an And that would narrow the statement.
  const TSQLConnector connecteur = FConnector;
  const SQLRef<ISQLWhere> groupe = KELQueryBuilder::Where(colonne);
  for (size_t i = 0; i < pValues.size(); ++i) {
    // Like any of the values, or like none of them: joined by Or, a not-like list would reach every row
    // that is not like all of its patterns at once, almost every row.
    if (i > 0 && Negatif)
      groupe->And(colonne);
    else if (i > 0)
      groupe->Or(colonne);
    if (Negatif)
      groupe->NotLike(pValues[i]);
    else
      groupe->Like(pValues[i]);
  }
  return connecteur == ctOr ? Or(groupe) : And(groupe);
}

SQLRef<ISQLWhere> TSQLWhere::ListeIn(TSQLOperator pOp, const std::vector<SQLRef<ISQLValue>>& pValues) {
  FWhereIn.push_back({ColonneEnAttente(), pValues, pOp, FConnector});
  FOrdre.emplace_back(lcIn, FWhereIn.size() - 1);
  Repos();
  return Ref<ISQLWhere>(this);
}

std::vector<SQLRef<ISQLValue>> TSQLWhere::ValeursColonne(const std::vector<Variant>& pValues) const {
  std::vector<SQLRef<ISQLValue>> valeurs;
  for (const Variant& v : pValues) valeurs.push_back(ValeurColonne(v));
  return valeurs;
}

SQLRef<ISQLWhere> TSQLWhere::InList(const std::vector<Variant>& pValues) { return InList(ValeursColonne(pValues)); }
SQLRef<ISQLWhere> TSQLWhere::InList(const std::vector<SQLRef<ISQLValue>>& pValues) { return ListeIn(opIn, pValues); }
SQLRef<ISQLWhere> TSQLWhere::NotInList(const std::vector<Variant>& pValues) {
  return NotInList(ValeursColonne(pValues));
}
SQLRef<ISQLWhere> TSQLWhere::NotInList(const std::vector<SQLRef<ISQLValue>>& pValues) {
  return ListeIn(opNotIn, pValues);
}

SQLRef<ISQLWhere> TSQLWhere::Between(const Variant& pStart, const Variant& pEnd) {
  return Between(ValeurColonne(pStart), ValeurColonne(pEnd));
}
SQLRef<ISQLWhere> TSQLWhere::Between(const SQLRef<ISQLValue>& pStart, const SQLRef<ISQLValue>& pEnd) {
  FWhereBetween.push_back({ColonneEnAttente(), pStart, pEnd, FConnector});
  FOrdre.emplace_back(lcBetween, FWhereBetween.size() - 1);
  Repos();
  return Ref<ISQLWhere>(this);
}

SQLRef<ISQLWhere> TSQLWhere::Expression(TSQLOperator pOp, const Variant& pValue) {
  return Comparaison(pOp, ValeurColonne(pValue));
}
SQLRef<ISQLWhere> TSQLWhere::Expression(TSQLOperator pOp, const SQLRef<ISQLValue>& pValue) {
  return Comparaison(pOp, pValue);
}
SQLRef<ISQLWhere> TSQLWhere::Expression(TSQLOperator pOp) {
  return Comparaison(pOp, TSQLValue::Nouvelle(std::string())->Expression());
}

// ---- WHERE: owned clauses and unions -------------------------------------------------------------------

// ---- WHERE: text ---------------------------------------------------------------------------------------

std::string TSQLWhere::TexteGroupe(const SQLRef<ISQLWhere>& Groupe, TKELDAL* pMoteur, TStringList& pTables,
                                   std::vector<TChampValeur>& pValues) {
  auto* where = dynamic_cast<TSQLWhere*>(Groupe.get());
  if (where == nullptr) return "(" + Texte(Groupe, pMoteur, pTables, pValues) + ")";
  const bool avant = where->FSansMotCle;
  where->FSansMotCle = true;
  try {
    std::string texte = Groupe->GetSQL(pMoteur, pTables, pValues);
    where->FSansMotCle = avant;
    return "(" + texte + ")";
  } catch (...) {
    where->FSansMotCle = avant;
    throw;
  }
}

std::string TSQLWhere::GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) {
  std::string s = TexteOwner(pMoteur, pTables, pValues);
  if (!FSansMotCle) s += " Where ";

  // The conditions go list by list (IN, comparisons, And groups, Or groups, BETWEEN), which changes nothing
  // while they are all joined by And. Once an Or joins them, moving one would change what the statement
  // reaches ("A Or B And C" is not "B And C Or A"): they are then written in the order they were given.
  bool ordreDonne = !FWhereOr.empty();
  for (const TWhereIn& w : FWhereIn) ordreDonne = ordreDonne || w.Connector != ctAnd;
  for (const TWhereExp& w : FWhereExp) ordreDonne = ordreDonne || w.Connector != ctAnd;
  for (const TWhereOrAnd& w : FWhereAnd) ordreDonne = ordreDonne || w.Connector != ctAnd;
  for (const TWhereBetween& w : FWhereBetween) ordreDonne = ordreDonne || w.Connector != ctAnd;
  std::vector<std::pair<TListeCondition, size_t>> ordre;
  if (ordreDonne) {
    ordre = FOrdre;
  } else {
    for (size_t i = 0; i < FWhereIn.size(); ++i) ordre.emplace_back(lcIn, i);
    for (size_t i = 0; i < FWhereExp.size(); ++i) ordre.emplace_back(lcExp, i);
    for (size_t i = 0; i < FWhereAnd.size(); ++i) ordre.emplace_back(lcAnd, i);
    for (size_t i = 0; i < FWhereBetween.size(); ++i) ordre.emplace_back(lcBetween, i);
  }

  std::string c;
  auto connecteur = [&c](TSQLConnector Connector) {
    if (!c.empty()) c += SQLConnectorText(Connector);
  };
  for (const auto& [liste, place] : ordre) {
    switch (liste) {
      case lcIn: {
        const TWhereIn& w = FWhereIn[place];
        connecteur(w.Connector);
        std::string valeurs;
        bool insensible = false;
        for (size_t i = 0; i < w.Values.size(); ++i) {
          if (i > 0) valeurs += ", ";
          valeurs += Texte(w.Values[i], pMoteur, pTables, pValues);
          insensible = insensible || (w.Values[i] && w.Values[i]->IsInsensetive());
        }
        const std::string colonne = insensible ? "Lower(" + w.Column + ")" : w.Column;
        c += "(" + colonne + SQLOperatorText(w.Op) + "(" + valeurs + "))";
        break;
      }
      case lcExp: {
        const TWhereExp& w = FWhereExp[place];
        connecteur(w.Connector);
        const std::string v = Texte(w.Value, pMoteur, pTables, pValues);
        if (w.Value && w.Value->IsInsensetive())
          c += "(Lower(" + w.Column + ") " + SQLOperatorText(w.Op) + v + ")";
        else
          c += "(" + w.Column + SQLOperatorText(w.Op) + v + ")";
        break;
      }
      case lcAnd:
      case lcOr: {
        const TWhereOrAnd& g = liste == lcAnd ? FWhereAnd[place] : FWhereOr[place];
        if (!g.SQLWhere) break;
        connecteur(g.Connector);
        c += TexteGroupe(g.SQLWhere, pMoteur, pTables, pValues);
        break;
      }
      case lcBetween: {
        const TWhereBetween& w = FWhereBetween[place];
        connecteur(w.Connector);
        // One statement each: the parameters must be named in text order.
        const std::string debut = Texte(w.Debut, pMoteur, pTables, pValues);
        const std::string fin = Texte(w.Fin, pMoteur, pTables, pValues);
        c += "(" + w.Column + " Between " + debut + " And " + fin + ")";
        break;
      }
    }
  }
  return s + c + TSQLUnion::TexteUnions(FUnions, pMoteur, pTables, pValues);
}

}  // namespace kel
