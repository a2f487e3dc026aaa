// The entry points of the SQL builder: each makes a new node held by counted references and, for the forms
// with arguments, applies the node's own operation to them.
#include "data/sql/KELSQL.h"

#include "data/sql/TSQL.h"

namespace kel {

SQLRef<ISQLSelect> KELQueryBuilder::Select() { return TSQL::Creer<TSQLSelect>(); }
SQLRef<ISQLInsert> KELQueryBuilder::Insert() { return TSQL::Creer<TSQLInsert>(); }
SQLRef<ISQLUpdate> KELQueryBuilder::Update() { return TSQL::Creer<TSQLUpdate>(); }
SQLRef<ISQLDelete> KELQueryBuilder::Delete() { return TSQL::Creer<TSQLDelete>(); }

SQLRef<ISQLWhere> KELQueryBuilder::Where() { return TSQL::Creer<TSQLWhere>(); }
SQLRef<ISQLWhere> KELQueryBuilder::Where(const std::string& pColumn) { return Where()->Column(pColumn); }

SQLRef<ISQLGroupBy> KELQueryBuilder::GroupBy() { return TSQL::Creer<TSQLGroupBy>(); }
SQLRef<ISQLGroupBy> KELQueryBuilder::GroupBy(const std::string& pColumn) { return GroupBy()->Column(pColumn); }
SQLRef<ISQLGroupBy> KELQueryBuilder::GroupBy(const TStringList& pColumns) { return GroupBy()->Columns(pColumns); }

SQLRef<ISQLHaving> KELQueryBuilder::Having() { return TSQL::Creer<TSQLHaving>(); }
SQLRef<ISQLHaving> KELQueryBuilder::Having(const std::string& pExpression) { return Having()->Expression(pExpression); }
SQLRef<ISQLHaving> KELQueryBuilder::Having(const TStringList& pExpressions) {
  return Having()->Expressions(pExpressions);
}
SQLRef<ISQLHaving> KELQueryBuilder::Having(const SQLRef<ISQLAggregate>& pExpression) {
  return Having()->Expression(pExpression);
}
SQLRef<ISQLHaving> KELQueryBuilder::Having(const std::vector<SQLRef<ISQLAggregate>>& pExpressions) {
  return Having()->Expressions(pExpressions);
}

SQLRef<ISQLOrderBy> KELQueryBuilder::OrderBy() { return TSQL::Creer<TSQLOrderBy>(); }
SQLRef<ISQLOrderBy> KELQueryBuilder::OrderBy(const std::string& pColumn, TSQLSort pSortType) {
  return OrderBy()->Column(pColumn, pSortType);
}
SQLRef<ISQLOrderBy> KELQueryBuilder::OrderBy(const TStringList& pColumns, TSQLSort pSortType) {
  return OrderBy()->Columns(pColumns, pSortType);
}

SQLRef<ISQLCoalesce> KELQueryBuilder::Coalesce() { return TSQL::Creer<TSQLCoalesce>(); }
SQLRef<ISQLCoalesce> KELQueryBuilder::Coalesce(const std::string& pExpression, const Variant& pValue) {
  return Coalesce(pExpression, Value(pValue));
}
SQLRef<ISQLCoalesce> KELQueryBuilder::Coalesce(const std::string& pExpression, const SQLRef<ISQLValue>& pValue) {
  return Coalesce()->Expression(pExpression)->Value(pValue);
}
SQLRef<ISQLCoalesce> KELQueryBuilder::Coalesce(const SQLRef<ISQLAggregate>& pExpression, const Variant& pValue) {
  return Coalesce(pExpression, Value(pValue));
}
SQLRef<ISQLCoalesce> KELQueryBuilder::Coalesce(const SQLRef<ISQLAggregate>& pExpression,
                                               const SQLRef<ISQLValue>& pValue) {
  return Coalesce()->Expression(pExpression)->Value(pValue);
}
SQLRef<ISQLCoalesce> KELQueryBuilder::Coalesce(const SQLRef<ISQLCase>& pExpression, const Variant& pValue) {
  return Coalesce(pExpression, Value(pValue));
}
SQLRef<ISQLCoalesce> KELQueryBuilder::Coalesce(const SQLRef<ISQLCase>& pExpression, const SQLRef<ISQLValue>& pValue) {
  return Coalesce()->Expression(pExpression)->Value(pValue);
}

SQLRef<ISQLAggregate> KELQueryBuilder::Aggregate() { return TSQL::Creer<TSQLAggregate>(); }

namespace {
SQLRef<ISQLAggregate> AggregatDeFonction(TSQLAggFunction pFunction) {
  const SQLRef<ISQLAggregate> a = KELQueryBuilder::Aggregate();
  switch (pFunction) {
    case aggAvg:
      return a->Avg();
    case aggCount:
      return a->Count();
    case aggMax:
      return a->Max();
    case aggMin:
      return a->Min();
    case aggSum:
      return a->Sum();
  }
  return a;
}
}  // namespace

SQLRef<ISQLAggregate> KELQueryBuilder::Aggregate(TSQLAggFunction pFunction, const std::string& pExpression) {
  return AggregatDeFonction(pFunction)->Expression(pExpression);
}
SQLRef<ISQLAggregate> KELQueryBuilder::Aggregate(TSQLAggFunction pFunction, const SQLRef<ISQLCoalesce>& pExpression) {
  return AggregatDeFonction(pFunction)->Expression(pExpression);
}

SQLRef<ISQLCase> KELQueryBuilder::Case() { return TSQL::Creer<TSQLCase>(); }
SQLRef<ISQLCase> KELQueryBuilder::Case(const std::string& pExpression) { return Case()->Expression(pExpression); }
SQLRef<ISQLCase> KELQueryBuilder::Case(const SQLRef<ISQLValue>& pExpression) { return Case()->Expression(pExpression); }

namespace {
SQLRef<ISQLJoin> NouvelleJointure(SQLRef<ISQLTable> pTable, TSQLJoinType pType) {
  return TSQL::Creer<TSQLJoin>(std::move(pTable), pType, ctNone);
}
}  // namespace

SQLRef<ISQLJoin> KELQueryBuilder::Join() { return NouvelleJointure(nullptr, jtInner); }
SQLRef<ISQLJoin> KELQueryBuilder::Join(const std::string& pTable) { return NouvelleJointure(Table(pTable), jtInner); }
SQLRef<ISQLJoin> KELQueryBuilder::Join(const SQLRef<ISQLTable>& pTable) { return NouvelleJointure(pTable, jtInner); }
SQLRef<ISQLJoin> KELQueryBuilder::LeftJoin() { return NouvelleJointure(nullptr, jtLeft); }
SQLRef<ISQLJoin> KELQueryBuilder::LeftJoin(const std::string& pTable) {
  return NouvelleJointure(Table(pTable), jtLeft);
}
SQLRef<ISQLJoin> KELQueryBuilder::LeftJoin(const SQLRef<ISQLTable>& pTable) { return NouvelleJointure(pTable, jtLeft); }
SQLRef<ISQLJoin> KELQueryBuilder::RightJoin() { return NouvelleJointure(nullptr, jtRight); }
SQLRef<ISQLJoin> KELQueryBuilder::RightJoin(const std::string& pTable) {
  return NouvelleJointure(Table(pTable), jtRight);
}
SQLRef<ISQLJoin> KELQueryBuilder::RightJoin(const SQLRef<ISQLTable>& pTable) {
  return NouvelleJointure(pTable, jtRight);
}
SQLRef<ISQLJoin> KELQueryBuilder::FullJoin() { return NouvelleJointure(nullptr, jtFull); }
SQLRef<ISQLJoin> KELQueryBuilder::FullJoin(const std::string& pTable) {
  return NouvelleJointure(Table(pTable), jtFull);
}
SQLRef<ISQLJoin> KELQueryBuilder::FullJoin(const SQLRef<ISQLTable>& pTable) { return NouvelleJointure(pTable, jtFull); }
SQLRef<ISQLJoinTerm> KELQueryBuilder::JoinTerm() { return TSQL::Creer<TSQLJoinTerm>(); }

SQLRef<ISQLValue> KELQueryBuilder::Value(const Variant& pValue) { return TSQLValue::Nouvelle(pValue); }
SQLRef<ISQLTable> KELQueryBuilder::Table(const std::string& pName) { return TSQL::Creer<TSQLTable>(pName); }
SQLRef<ISQLFrom> KELQueryBuilder::From(const SQLRef<ISQLTable>& pTable) { return TSQL::Creer<TSQLFrom>(pTable); }

}  // namespace kel
