// The SQL builder: a statement written as a chain of calls instead of values pasted into SQL text, e.g.
//   KELQueryBuilder::Delete()->From("LIGNE_ECRITURE")->Where("ECR_CODE")->InList(Codes)->Executer("DB_D_COMPTA");
// Every call returns a node of the statement as a counted reference (SQLRef, a std::shared_ptr to one of the
// interfaces below); the last node of a chain turns the whole chain into SQL text for the engine of a named
// database and sends it.
//
// What it guarantees:
//   - one text whatever the engine: keywords capitalised ("Select", "Where", "Is Null"), identifiers exactly
//     as given (never quoted), no dialect rewriting on the way to the engine. Only values depend on the
//     engine: named parameters for Jet (":ECR_CODE", ":ECR_CODE_0" ..., named after the column, any character
//     other than a letter, a digit or "_" written "_": ":COMPTE_CPT_CODE"), literals for the others, a text
//     literal always between apostrophes with its own apostrophes doubled, so a value can never become SQL;
//   - a null or empty variant written into a column (SET, VALUES) stores a null on every engine;
//   - a node lives as long as any reference to it: a clause keeps the statement it follows alive, a
//     statement keeps its clauses, and dropping every reference frees the whole chain;
//   - generating text changes nothing but the parameter names, which stay the same from one generation to
//     the next, so a statement may be sent again.
// A chain is used by one thread at a time. Builder mistakes raise ESQLBuilderException (or the platform's
// base exception for an empty column name); engine errors reach the caller of Executer unchanged.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "data/TKELDAL.h"
#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// ---- Enumerations (declared order is the numeric value) ------------------------------------------------
enum TSQLStatementType { stNone, stSelect, stInsert, stUpdate, stDelete };
enum TSQLConnector { ctAnd, ctOr, ctComma, ctNone };
enum TSQLJoinType { jtNone, jtInner, jtLeft, jtRight, jtFull };
enum TSQLUnionType { utUnion, utUnionAll };
enum TSQLSort { srNone, srAsc, srDesc };
enum TSQLLikeOperator { loEqual, loStarting, loEnding, loContaining };
enum TSQLOperator {
  opEqual,
  opDifferent,
  opGreater,
  opLess,
  opGreaterOrEqual,
  opLessOrEqual,
  opLike,
  opNotLike,
  opIsNull,
  opNotNull,
  opIn,
  opNotIn
};
enum TSQLValueCase { vcNone, vcUpper, vcLower };
enum TSQLAggFunction { aggAvg, aggCount, aggMax, aggMin, aggSum };

// The texts written for them, blanks included (" = ", " Is Not Null ", " And ", " , ", " Desc " ...); a
// value outside its enumeration gives the empty text.
std::string SQLOperatorText(TSQLOperator Op);
std::string SQLConnectorText(TSQLConnector Connector);
std::string SQLSortText(TSQLSort Sort);

class ISQL;
class ISQLValue;
class ISQLTable;
class ISQLFrom;
class ISQLSelect;
class ISQLInsert;
class ISQLUpdate;
class ISQLDelete;
class ISQLWhere;
class ISQLGroupBy;
class ISQLHaving;
class ISQLOrderBy;
class ISQLUnion;
class ISQLJoin;
class ISQLJoinTerm;
class ISQLAggregate;
class ISQLCoalesce;
class ISQLCase;

// A counted reference to a node.
template <class I>
using SQLRef = std::shared_ptr<I>;

// ---- Records ----------------------------------------------------------------------------------------------
struct TColumnSort {
  std::string Column;
  TSQLSort Sort = srNone;
  TSQLConnector Connector = ctComma;
};
struct TColumnGroup {
  std::string Column;
  TSQLConnector Connector = ctComma;
};
struct TColumnSelect {
  std::string Column;
  SQLRef<ISQL> SQL;  // may be empty
  std::string Alias;
};
struct TWhereIn {
  std::string Column;
  std::vector<SQLRef<ISQLValue>> Values;
  TSQLOperator Op = opIn;
  TSQLConnector Connector = ctAnd;
};
struct TWhereExp {
  std::string Column;
  TSQLOperator Op = opEqual;
  SQLRef<ISQLValue> Value;
  TSQLConnector Connector = ctAnd;
};
struct TWhereOrAnd {
  SQLRef<ISQLWhere> SQLWhere;
  TSQLConnector Connector = ctAnd;
};
struct TWhereBetween {
  std::string Column;
  SQLRef<ISQLValue> Debut;
  SQLRef<ISQLValue> Fin;
  TSQLConnector Connector = ctAnd;
};
struct THavingExpression {
  SQLRef<ISQLAggregate> Aggregate;  // may be empty
  std::string Term;
  TSQLConnector Connector = ctAnd;
};

// Arguments that make a variant value (numbers, texts, dates, Booleans). The variant forms of the builder
// take them through a template so that a literal 0 is the number 0, never an empty node reference.
template <class V>
concept ArgumentVariant =
    std::is_constructible_v<Variant, const V&> && !std::is_same_v<std::remove_cvref_t<V>, Variant>;

// The arguments of an aggregate function: a text, a COALESCE or a CASE node.
template <class E>
concept ArgumentAgregat = std::is_convertible_v<const E&, std::string> ||
    std::is_convertible_v<const E&, SQLRef<ISQLCoalesce>> || std::is_convertible_v<const E&, SQLRef<ISQLCase>>;

// The operands a union or a sub-select accepts: a SELECT or any of its clauses.
template <class O>
concept OperandeSQL = std::is_same_v<O, ISQLSelect> || std::is_same_v<O, ISQLWhere> || std::is_same_v<O, ISQLGroupBy> ||
    std::is_same_v<O, ISQLHaving> || std::is_same_v<O, ISQLOrderBy>;

// The builder's own errors ("Column can not be empty!", "You must call the When first!" ...).
KEL_CLASSE_EXCEPTION(ESQLBuilderException, Exception);

// ---- Interfaces -----------------------------------------------------------------------------------------

class ISQL {
public:
  virtual ~ISQL() = default;
  // The node's SQL text for the engine (null: an engine that is neither Jet nor of the MySQL family). The
  // names of the tables the statement names are appended to pTables, the parameters of the Jet engine to
  // pValues. A clause's text begins with the text of the node it follows.
  virtual std::string GetSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) = 0;
  // Generates the text for the engine of the database registered under pDatabaseName and sends it there,
  // parameters included; the database's engine receives the text as given, without its dialect rules.
  // Raises "La database %s n'existe pas !" (Exception) when no database has that alias.
  virtual void Executer(const std::string& pDatabaseName) = 0;
};

class ISQLStatement : public virtual ISQL {
public:
  virtual TSQLStatementType GetStatementType() const = 0;
};

class ISQLTable : public virtual ISQL {
public:
  virtual std::string GetName() const = 0;
};

class ISQLFrom : public virtual ISQL {
public:
  virtual SQLRef<ISQLTable> GetTable() const = 0;
};

// One value term. The marks return the value itself so that they chain.
class ISQLValue : public virtual ISQL {
public:
  // Compared without regard to case (the value in the lower-case function).
  virtual SQLRef<ISQLValue> Insensetive() = 0;
  virtual bool IsInsensetive() const = 0;
  // A column name, written unquoted.
  virtual SQLRef<ISQLValue> Column() = 0;
  virtual bool IsColumn() const = 0;
  // SQL text, written unquoted and never a parameter.
  virtual SQLRef<ISQLValue> Expression() = 0;
  virtual bool IsExpression() const = 0;
  virtual SQLRef<ISQLValue> Upper() = 0;
  virtual bool IsUpper() const = 0;
  virtual SQLRef<ISQLValue> Lower() = 0;
  virtual bool IsLower() const = 0;
  // A like pattern: the text followed, preceded or surrounded by "%".
  virtual SQLRef<ISQLValue> Like(TSQLLikeOperator pOp) = 0;
  virtual bool IsLike() const = 0;
  // Stored and reported; they do not change the text.
  virtual SQLRef<ISQLValue> Date() = 0;
  virtual bool IsDate() const = 0;
  virtual SQLRef<ISQLValue> DateTime() = 0;
  virtual bool IsDateTime() const = 0;
  virtual SQLRef<ISQLValue> Time() = 0;
  virtual bool IsTime() const = 0;
  // Parameter name, field name and value.
  virtual TChampValeur GetValue() const = 0;
};

class ISQLUnion : public virtual ISQL {
public:
  virtual TSQLUnionType GetUnionType() const = 0;
  virtual SQLRef<ISQL> GetUnionSQL() const = 0;
};

// The union of a SELECT or of one of its clauses with another (OperandeSQL), for the node Soi.
template <class Soi>
class ISQLUnionnable : public virtual ISQL {
public:
  template <OperandeSQL O>
  SQLRef<Soi> Union(const SQLRef<O>& pOperand, TSQLUnionType pType) {
    return AjouterUnion(pOperand, pType);
  }

protected:
  virtual SQLRef<Soi> AjouterUnion(SQLRef<ISQL> pOperand, TSQLUnionType pType) = 0;
};

// The clauses that may follow a SELECT or one of its clauses, each the node's own: made on first asking and
// then the same one, given first a copy of the clause passed.
template <class Soi>
class ISQLSuiteOrderBy : public ISQLUnionnable<Soi> {
public:
  virtual SQLRef<ISQLOrderBy> OrderBy() = 0;
  virtual SQLRef<ISQLOrderBy> OrderBy(const SQLRef<ISQLOrderBy>& pOrderBy) = 0;
};
template <class Soi>
class ISQLSuiteHaving : public ISQLSuiteOrderBy<Soi> {
public:
  virtual SQLRef<ISQLHaving> Having() = 0;
  virtual SQLRef<ISQLHaving> Having(const SQLRef<ISQLHaving>& pHaving) = 0;
};
template <class Soi>
class ISQLSuiteGroupBy : public ISQLSuiteHaving<Soi> {
public:
  virtual SQLRef<ISQLGroupBy> GroupBy() = 0;
  virtual SQLRef<ISQLGroupBy> GroupBy(const SQLRef<ISQLGroupBy>& pGroupBy) = 0;
};

class ISQLOrderBy : public ISQLUnionnable<ISQLOrderBy> {
public:
  virtual const std::vector<TColumnSort>& GetColumnSort() const = 0;
  // The columns become a copy of pSource's (its global sort is not copied).
  virtual void CopyOf(const SQLRef<ISQLOrderBy>& pSource) = 0;
  virtual SQLRef<ISQLOrderBy> Column(const std::string& pColumn, TSQLSort pSortType) = 0;
  // The columns become pColumns, each without sort, then Sort(pSortType) unless srNone.
  virtual SQLRef<ISQLOrderBy> Columns(const TStringList& pColumns, TSQLSort pSortType) = 0;
  // A sort other than srNone replaces the sort of every column.
  virtual SQLRef<ISQLOrderBy> Sort(TSQLSort pSortType) = 0;
};

class ISQLHaving : public ISQLSuiteOrderBy<ISQLHaving> {
public:
  virtual const std::vector<THavingExpression>& GetHavingExpression() const = 0;
  // The expressions become a copy of pSource's (the aggregate nodes are shared).
  virtual void CopyOf(const SQLRef<ISQLHaving>& pSource) = 0;
  virtual SQLRef<ISQLHaving> Expression(const SQLRef<ISQLAggregate>& pAggregateTerm) = 0;
  virtual SQLRef<ISQLHaving> Expression(const std::string& pTerm) = 0;
  virtual SQLRef<ISQLHaving> Expressions(const std::vector<SQLRef<ISQLAggregate>>& pAggregateTerms) = 0;
  virtual SQLRef<ISQLHaving> Expressions(const TStringList& pTerms) = 0;
};

class ISQLGroupBy : public ISQLSuiteHaving<ISQLGroupBy> {
public:
  virtual const std::vector<TColumnGroup>& GetColumnGroup() const = 0;
  virtual void CopyOf(const SQLRef<ISQLGroupBy>& pSource) = 0;
  virtual SQLRef<ISQLGroupBy> Column(const std::string& pColumn) = 0;
  virtual SQLRef<ISQLGroupBy> Columns(const TStringList& pColumns) = 0;
};

// The WHERE clause. Column, And(column) and Or(column) name the column of the next condition (and the
// connector written before it); each condition consumes that pending column and raises "Column can not be
// empty!" without one. A value given as a variant takes the pending column as field name, so with the Jet
// engine it is sent as a parameter named after the column. Conditions are written by kind (IN lists,
// comparisons, And groups, Or groups, BETWEEN), each kind in the order of the calls.
class ISQLWhere : public ISQLSuiteGroupBy<ISQLWhere> {
public:
  // Replaces the conditions (not the unions) by pSource as one And group.
  virtual void CopyOf(const SQLRef<ISQLWhere>& pSource) = 0;
  virtual SQLRef<ISQLWhere> Column(const std::string& pColumn) = 0;
  virtual SQLRef<ISQLWhere> And(const std::string& pColumn) = 0;
  virtual SQLRef<ISQLWhere> And(const SQLRef<ISQLWhere>& pWhere) = 0;
  virtual SQLRef<ISQLWhere> Or(const std::string& pColumn) = 0;
  virtual SQLRef<ISQLWhere> Or(const SQLRef<ISQLWhere>& pWhere) = 0;

  virtual SQLRef<ISQLWhere> Equal(const Variant& pValue) = 0;
  virtual SQLRef<ISQLWhere> Equal(const SQLRef<ISQLValue>& pValue) = 0;
  virtual SQLRef<ISQLWhere> Different(const Variant& pValue) = 0;
  virtual SQLRef<ISQLWhere> Different(const SQLRef<ISQLValue>& pValue) = 0;
  virtual SQLRef<ISQLWhere> Greater(const Variant& pValue) = 0;
  virtual SQLRef<ISQLWhere> Greater(const SQLRef<ISQLValue>& pValue) = 0;
  virtual SQLRef<ISQLWhere> GreaterOrEqual(const Variant& pValue) = 0;
  virtual SQLRef<ISQLWhere> GreaterOrEqual(const SQLRef<ISQLValue>& pValue) = 0;
  virtual SQLRef<ISQLWhere> Less(const Variant& pValue) = 0;
  virtual SQLRef<ISQLWhere> Less(const SQLRef<ISQLValue>& pValue) = 0;
  virtual SQLRef<ISQLWhere> LessOrEqual(const Variant& pValue) = 0;
  virtual SQLRef<ISQLWhere> LessOrEqual(const SQLRef<ISQLValue>& pValue) = 0;
  template <ArgumentVariant V> SQLRef<ISQLWhere> Equal(const V& v) { return Equal(Variant(v)); }
  template <ArgumentVariant V> SQLRef<ISQLWhere> Different(const V& v) { return Different(Variant(v)); }
  template <ArgumentVariant V> SQLRef<ISQLWhere> Greater(const V& v) { return Greater(Variant(v)); }
  template <ArgumentVariant V> SQLRef<ISQLWhere> GreaterOrEqual(const V& v) { return GreaterOrEqual(Variant(v)); }
  template <ArgumentVariant V> SQLRef<ISQLWhere> Less(const V& v) { return Less(Variant(v)); }
  template <ArgumentVariant V> SQLRef<ISQLWhere> LessOrEqual(const V& v) { return LessOrEqual(Variant(v)); }

  virtual SQLRef<ISQLWhere> Like(const std::string& pValue, TSQLLikeOperator pOp) = 0;
  virtual SQLRef<ISQLWhere> Like(const SQLRef<ISQLValue>& pValue) = 0;
  // A like group: the pending column like any of the values, ((C Like 'a%') Or (C Like 'b%')); with NotLike
  // like none of them, ((C Not Like 'a%') And (C Not Like 'b%')). The group joins the other conditions with
  // the connector given before its column. An empty list raises ESQLBuilderException.
  virtual SQLRef<ISQLWhere> Like(const TStringList& pValues, TSQLLikeOperator pOp) = 0;
  virtual SQLRef<ISQLWhere> Like(const std::vector<SQLRef<ISQLValue>>& pValues) = 0;
  virtual SQLRef<ISQLWhere> NotLike(const std::string& pValue, TSQLLikeOperator pOp) = 0;
  virtual SQLRef<ISQLWhere> NotLike(const SQLRef<ISQLValue>& pValue) = 0;
  virtual SQLRef<ISQLWhere> NotLike(const TStringList& pValues, TSQLLikeOperator pOp) = 0;
  virtual SQLRef<ISQLWhere> NotLike(const std::vector<SQLRef<ISQLValue>>& pValues) = 0;
  virtual SQLRef<ISQLWhere> IsNull() = 0;
  virtual SQLRef<ISQLWhere> IsNotNull() = 0;
  virtual SQLRef<ISQLWhere> InList(const std::vector<Variant>& pValues) = 0;
  virtual SQLRef<ISQLWhere> InList(const std::vector<SQLRef<ISQLValue>>& pValues) = 0;
  virtual SQLRef<ISQLWhere> NotInList(const std::vector<Variant>& pValues) = 0;
  virtual SQLRef<ISQLWhere> NotInList(const std::vector<SQLRef<ISQLValue>>& pValues) = 0;
  // Braced lists of values ({5}, {1, 2}): a one-element list is a value, never a list size.
  SQLRef<ISQLWhere> InList(std::initializer_list<Variant> pValues) { return InList(std::vector<Variant>(pValues)); }
  SQLRef<ISQLWhere> NotInList(std::initializer_list<Variant> pValues) {
    return NotInList(std::vector<Variant>(pValues));
  }
  virtual SQLRef<ISQLWhere> Between(const Variant& pStart, const Variant& pEnd) = 0;
  virtual SQLRef<ISQLWhere> Between(const SQLRef<ISQLValue>& pStart, const SQLRef<ISQLValue>& pEnd) = 0;
  template <ArgumentVariant A, ArgumentVariant B>
  SQLRef<ISQLWhere> Between(const A& pStart, const B& pEnd) { return Between(Variant(pStart), Variant(pEnd)); }
  virtual SQLRef<ISQLWhere> Expression(TSQLOperator pOp, const Variant& pValue) = 0;
  virtual SQLRef<ISQLWhere> Expression(TSQLOperator pOp, const SQLRef<ISQLValue>& pValue) = 0;
  // The comparison with an empty text marked Expression: for opIsNull, opNotNull.
  virtual SQLRef<ISQLWhere> Expression(TSQLOperator pOp) = 0;
  template <ArgumentVariant V>
  SQLRef<ISQLWhere> Expression(TSQLOperator pOp, const V& v) { return Expression(pOp, Variant(v)); }
};

class ISQLJoinTerm : public virtual ISQL {
public:
  // A side given as a variant is a column (written unquoted).
  virtual SQLRef<ISQLJoinTerm> Left(const Variant& pTerm) = 0;
  virtual SQLRef<ISQLJoinTerm> Left(const SQLRef<ISQLValue>& pTerm) = 0;
  virtual SQLRef<ISQLJoinTerm> Op(TSQLOperator pOp) = 0;
  virtual SQLRef<ISQLJoinTerm> Right(const Variant& pTerm) = 0;
  virtual SQLRef<ISQLJoinTerm> Right(const SQLRef<ISQLValue>& pTerm) = 0;
  template <ArgumentVariant V> SQLRef<ISQLJoinTerm> Left(const V& v) { return Left(Variant(v)); }
  template <ArgumentVariant V> SQLRef<ISQLJoinTerm> Right(const V& v) { return Right(Variant(v)); }
};

class ISQLJoin : public virtual ISQL {
public:
  virtual SQLRef<ISQLJoin> Table(const SQLRef<ISQLTable>& pTable) = 0;
  // The first condition, or a further one joined with And.
  virtual SQLRef<ISQLJoin> Condition(const SQLRef<ISQLJoinTerm>& pTerm) = 0;
  virtual SQLRef<ISQLJoin> And(const SQLRef<ISQLJoinTerm>& pTerm) = 0;
  virtual SQLRef<ISQLJoin> Or(const SQLRef<ISQLJoinTerm>& pTerm) = 0;
};

// An aggregate function term: Sum(MONTANT), Count(*) As NB, Sum(MONTANT)  >  0 ...
class ISQLAggregate : public virtual ISQL {
public:
  virtual SQLRef<ISQLAggregate> Avg() = 0;
  virtual SQLRef<ISQLAggregate> Count() = 0;
  virtual SQLRef<ISQLAggregate> Max() = 0;
  virtual SQLRef<ISQLAggregate> Min() = 0;
  virtual SQLRef<ISQLAggregate> Sum() = 0;
  // The argument; a COALESCE or CASE node takes precedence over a text.
  virtual SQLRef<ISQLAggregate> Expression(const std::string& pTerm) = 0;
  virtual SQLRef<ISQLAggregate> Expression(const SQLRef<ISQLCoalesce>& pCoalesceTerm) = 0;
  virtual SQLRef<ISQLAggregate> Expression(const SQLRef<ISQLCase>& pCaseTerm) = 0;
  // The function and its argument in one call: Sum("MONTANT"), Max(Coalesce(...)), Count(Case(...)).
  template <ArgumentAgregat E> SQLRef<ISQLAggregate> Avg(const E& e) { Avg(); return Expression(e); }
  template <ArgumentAgregat E> SQLRef<ISQLAggregate> Count(const E& e) { Count(); return Expression(e); }
  template <ArgumentAgregat E> SQLRef<ISQLAggregate> Max(const E& e) { Max(); return Expression(e); }
  template <ArgumentAgregat E> SQLRef<ISQLAggregate> Min(const E& e) { Min(); return Expression(e); }
  template <ArgumentAgregat E> SQLRef<ISQLAggregate> Sum(const E& e) { Sum(); return Expression(e); }
  // The aggregate compared with a value (for HAVING): Sum(MONTANT)  >  0; without value for the null tests.
  virtual SQLRef<ISQLAggregate> Condition(TSQLOperator pOp, const Variant& pValue) = 0;
  virtual SQLRef<ISQLAggregate> Condition(TSQLOperator pOp, const SQLRef<ISQLValue>& pValue) = 0;
  virtual SQLRef<ISQLAggregate> Condition(TSQLOperator pOp) = 0;
  template <ArgumentVariant V>
  SQLRef<ISQLAggregate> Condition(TSQLOperator pOp, const V& v) { return Condition(pOp, Variant(v)); }
  virtual SQLRef<ISQLAggregate> As(const std::string& pAlias) = 0;
  virtual SQLRef<ISQLAggregate> Alias(const std::string& pAlias) = 0;
};

class ISQLCoalesce : public virtual ISQL {
public:
  virtual SQLRef<ISQLCoalesce> Expression(const std::string& pTerm) = 0;
  virtual SQLRef<ISQLCoalesce> Expression(const SQLRef<ISQLAggregate>& pAggregateTerm) = 0;
  virtual SQLRef<ISQLCoalesce> Expression(const SQLRef<ISQLCase>& pCaseTerm) = 0;
  virtual SQLRef<ISQLCoalesce> Value(const Variant& pValue) = 0;
  virtual SQLRef<ISQLCoalesce> Value(const SQLRef<ISQLValue>& pValue) = 0;
  template <ArgumentVariant V> SQLRef<ISQLCoalesce> Value(const V& v) { return Value(Variant(v)); }
  virtual SQLRef<ISQLCoalesce> As(const std::string& pAlias) = 0;
  virtual SQLRef<ISQLCoalesce> Alias(const std::string& pAlias) = 0;
};

// A CASE expression: simple (Expression, then When value / Then result) or searched (When of a value
// marked Expression). Then consumes the pending When ("You must call the When first!" without one); the
// results and the ELSE value are written unquoted, as SQL text.
class ISQLCase : public virtual ISQL {
public:
  virtual SQLRef<ISQLCase> Expression(const std::string& pTerm) = 0;
  virtual SQLRef<ISQLCase> Expression(const SQLRef<ISQLValue>& pTerm) = 0;
  virtual SQLRef<ISQLCase> When(const Variant& pCondition) = 0;
  virtual SQLRef<ISQLCase> When(const SQLRef<ISQLValue>& pCondition) = 0;
  template <ArgumentVariant V> SQLRef<ISQLCase> When(const V& v) { return When(Variant(v)); }
  virtual SQLRef<ISQLCase> Then(const Variant& pValue) = 0;
  virtual SQLRef<ISQLCase> Then(const SQLRef<ISQL>& pValue, bool IsExpression) = 0;
  virtual SQLRef<ISQLCase> Then(const SQLRef<ISQLAggregate>& pValue) = 0;
  virtual SQLRef<ISQLCase> Then(const SQLRef<ISQLCoalesce>& pValue) = 0;
  template <ArgumentVariant V> SQLRef<ISQLCase> Then(const V& v) { return Then(Variant(v)); }
  virtual SQLRef<ISQLCase> Else(const Variant& pDefValue) = 0;
  virtual SQLRef<ISQLCase> Else(const SQLRef<ISQL>& pDef, bool IsExpression) = 0;
  virtual SQLRef<ISQLCase> Else(const SQLRef<ISQLAggregate>& pDefValue) = 0;
  virtual SQLRef<ISQLCase> Else(const SQLRef<ISQLCoalesce>& pDefValue) = 0;
  template <ArgumentVariant V> SQLRef<ISQLCase> Else(const V& v) { return Else(Variant(v)); }
  virtual SQLRef<ISQLCase> End() = 0;
  virtual SQLRef<ISQLCase> As(const std::string& pAlias) = 0;
  virtual SQLRef<ISQLCase> Alias(const std::string& pAlias) = 0;
};

// The WHERE of a statement, the statement's own: made on first asking and then the same one; Where(pColumn)
// names the column of its first condition, Where(pWhere) gives it first a copy of pWhere.
class ISQLSuiteWhere : public virtual ISQL {
public:
  virtual SQLRef<ISQLWhere> Where() = 0;
  virtual SQLRef<ISQLWhere> Where(const std::string& pColumn) = 0;
  virtual SQLRef<ISQLWhere> Where(const SQLRef<ISQLWhere>& pWhere) = 0;
};

class ISQLSelect : public virtual ISQLStatement, public ISQLSuiteGroupBy<ISQLSelect>, public ISQLSuiteWhere {
public:
  virtual SQLRef<ISQLSelect> Distinct() = 0;
  // Only "*" in the select list.
  virtual SQLRef<ISQLSelect> AllColumns() = 0;
  virtual SQLRef<ISQLSelect> Column(const std::string& pColumn) = 0;
  virtual SQLRef<ISQLSelect> Column(const SQLRef<ISQLCoalesce>& pColumn) = 0;
  virtual SQLRef<ISQLSelect> Column(const SQLRef<ISQLAggregate>& pColumn) = 0;
  virtual SQLRef<ISQLSelect> Column(const SQLRef<ISQLCase>& pColumn) = 0;
  // Alias of the last column when it has none yet; "Index de liste hors limites (-1)" (ERangeError) with
  // an empty select list.
  virtual SQLRef<ISQLSelect> As(const std::string& pAlias) = 0;
  virtual SQLRef<ISQLSelect> Alias(const std::string& pAlias) = 0;
  // A sub-query in the select list, written between parentheses.
  template <OperandeSQL O>
  SQLRef<ISQLSelect> SubSelect(const SQLRef<O>& pOperand, const std::string& pAlias) {
    return AjouterSousSelect(pOperand, pAlias);
  }
  virtual SQLRef<ISQLSelect> From(const std::string& pTable) = 0;
  // Several tables: one FROM of their names joined by ", ".
  virtual SQLRef<ISQLSelect> From(const TStringList& pTables) = 0;
  // Takes a copy of the term's table name.
  virtual SQLRef<ISQLSelect> From(const SQLRef<ISQLFrom>& pTerm) = 0;
  virtual SQLRef<ISQLSelect> From(const std::vector<SQLRef<ISQLFrom>>& pTerms) = 0;
  // A join passed whole keeps its own type.
  virtual SQLRef<ISQLSelect> Join(const SQLRef<ISQLJoin>& pJoin) = 0;
  virtual SQLRef<ISQLSelect> Join(const std::string& pTable, TSQLConnector pCondition) = 0;
  virtual SQLRef<ISQLSelect> LeftJoin(const SQLRef<ISQLJoin>& pLeftJoin) = 0;
  virtual SQLRef<ISQLSelect> LeftJoin(const std::string& pTable, TSQLConnector pCondition) = 0;
  virtual SQLRef<ISQLSelect> RightJoin(const SQLRef<ISQLJoin>& pRightJoin) = 0;
  virtual SQLRef<ISQLSelect> RightJoin(const std::string& pTable, TSQLConnector pCondition) = 0;
  virtual SQLRef<ISQLSelect> FullJoin(const SQLRef<ISQLJoin>& pFullJoin) = 0;
  virtual SQLRef<ISQLSelect> FullJoin(const std::string& pTable, TSQLConnector pCondition) = 0;

protected:
  virtual SQLRef<ISQLSelect> AjouterSousSelect(SQLRef<ISQL> pOperand, const std::string& pAlias) = 0;
};

// DELETE: sent from its WHERE to carry conditions; sent from the statement itself it applies to every row.
class ISQLDelete : public virtual ISQLStatement, public ISQLSuiteWhere {
public:
  virtual SQLRef<ISQLDelete> From(const std::string& pTable) = 0;
  virtual SQLRef<ISQLDelete> From(const SQLRef<ISQLTable>& pTable) = 0;
};

// UPDATE: columns and values are kept apart and must have the same count when the text is generated
// ("Columns count and Values count must be equal!"). Like DELETE, sent from its WHERE to carry conditions.
class ISQLUpdate : public virtual ISQLStatement, public ISQLSuiteWhere {
public:
  virtual SQLRef<ISQLUpdate> Table(const std::string& pName) = 0;
  virtual SQLRef<ISQLUpdate> Table(const SQLRef<ISQLTable>& pTable) = 0;
  // "The column can not be empty!" (Exception) for an empty column name.
  virtual SQLRef<ISQLUpdate> ColumnSetValue(const std::string& pColumn, const Variant& pValue) = 0;
  virtual SQLRef<ISQLUpdate> ColumnSetValue(const std::string& pColumn, const SQLRef<ISQLValue>& pValue) = 0;
  template <ArgumentVariant V>
  SQLRef<ISQLUpdate> ColumnSetValue(const std::string& pColumn, const V& v) {
    return ColumnSetValue(pColumn, Variant(v));
  }
  // Replaces the columns, not the values.
  virtual SQLRef<ISQLUpdate> Columns(const TStringList& pColumns) = 0;
  // Replaces the values; variants take the column at their position as field name (there must be one).
  virtual SQLRef<ISQLUpdate> SetValues(const std::vector<Variant>& pValues) = 0;
  virtual SQLRef<ISQLUpdate> SetValues(const std::vector<SQLRef<ISQLValue>>& pValues) = 0;
  SQLRef<ISQLUpdate> SetValues(std::initializer_list<Variant> pValues) {
    return SetValues(std::vector<Variant>(pValues));
  }
};

class ISQLInsert : public virtual ISQLStatement {
public:
  virtual SQLRef<ISQLInsert> Into(const std::string& pTable) = 0;
  virtual SQLRef<ISQLInsert> Into(const SQLRef<ISQLTable>& pTable) = 0;
  virtual SQLRef<ISQLInsert> ColumnValue(const std::string& pColumn, const Variant& pValue) = 0;
  virtual SQLRef<ISQLInsert> ColumnValue(const std::string& pColumn, const SQLRef<ISQLValue>& pValue) = 0;
  template <ArgumentVariant V>
  SQLRef<ISQLInsert> ColumnValue(const std::string& pColumn, const V& v) { return ColumnValue(pColumn, Variant(v)); }
  virtual SQLRef<ISQLInsert> Columns(const TStringList& pColumns) = 0;
  virtual SQLRef<ISQLInsert> Values(const std::vector<Variant>& pValues) = 0;
  virtual SQLRef<ISQLInsert> Values(const std::vector<SQLRef<ISQLValue>>& pValues) = 0;
  SQLRef<ISQLInsert> Values(std::initializer_list<Variant> pValues) { return Values(std::vector<Variant>(pValues)); }
};

// ---- Entry points -------------------------------------------------------------------------------------
// Each returns a new node. The clauses made here have no owner: they serve as arguments of other nodes (a
// WHERE given to a statement's Where(pWhere), an ORDER BY given to OrderBy(pOrderBy) ...).
class KELQueryBuilder {
public:
  KELQueryBuilder() = delete;

  static SQLRef<ISQLSelect> Select();
  static SQLRef<ISQLInsert> Insert();
  static SQLRef<ISQLUpdate> Update();
  static SQLRef<ISQLDelete> Delete();

  static SQLRef<ISQLWhere> Where();
  static SQLRef<ISQLWhere> Where(const std::string& pColumn);
  static SQLRef<ISQLGroupBy> GroupBy();
  static SQLRef<ISQLGroupBy> GroupBy(const std::string& pColumn);
  static SQLRef<ISQLGroupBy> GroupBy(const TStringList& pColumns);
  static SQLRef<ISQLHaving> Having();
  static SQLRef<ISQLHaving> Having(const std::string& pExpression);
  static SQLRef<ISQLHaving> Having(const TStringList& pExpressions);
  static SQLRef<ISQLHaving> Having(const SQLRef<ISQLAggregate>& pExpression);
  static SQLRef<ISQLHaving> Having(const std::vector<SQLRef<ISQLAggregate>>& pExpressions);
  static SQLRef<ISQLOrderBy> OrderBy();
  static SQLRef<ISQLOrderBy> OrderBy(const std::string& pColumn, TSQLSort pSortType);
  static SQLRef<ISQLOrderBy> OrderBy(const TStringList& pColumns, TSQLSort pSortType);

  static SQLRef<ISQLCoalesce> Coalesce();
  static SQLRef<ISQLCoalesce> Coalesce(const std::string& pExpression, const Variant& pValue);
  static SQLRef<ISQLCoalesce> Coalesce(const std::string& pExpression, const SQLRef<ISQLValue>& pValue);
  static SQLRef<ISQLCoalesce> Coalesce(const SQLRef<ISQLAggregate>& pExpression, const Variant& pValue);
  static SQLRef<ISQLCoalesce> Coalesce(const SQLRef<ISQLAggregate>& pExpression, const SQLRef<ISQLValue>& pValue);
  static SQLRef<ISQLCoalesce> Coalesce(const SQLRef<ISQLCase>& pExpression, const Variant& pValue);
  static SQLRef<ISQLCoalesce> Coalesce(const SQLRef<ISQLCase>& pExpression, const SQLRef<ISQLValue>& pValue);
  template <class E, ArgumentVariant V>
  static SQLRef<ISQLCoalesce> Coalesce(const E& pExpression, const V& pValue) {
    return Coalesce(pExpression, Variant(pValue));
  }

  static SQLRef<ISQLAggregate> Aggregate();
  // A function outside the enumeration leaves aggAvg.
  static SQLRef<ISQLAggregate> Aggregate(TSQLAggFunction pFunction, const std::string& pExpression);
  static SQLRef<ISQLAggregate> Aggregate(TSQLAggFunction pFunction, const SQLRef<ISQLCoalesce>& pExpression);

  static SQLRef<ISQLCase> Case();
  // The tested expression, as SQL text.
  static SQLRef<ISQLCase> Case(const std::string& pExpression);
  static SQLRef<ISQLCase> Case(const SQLRef<ISQLValue>& pExpression);

  static SQLRef<ISQLJoin> Join();
  static SQLRef<ISQLJoin> Join(const std::string& pTable);
  static SQLRef<ISQLJoin> Join(const SQLRef<ISQLTable>& pTable);
  static SQLRef<ISQLJoin> LeftJoin();
  static SQLRef<ISQLJoin> LeftJoin(const std::string& pTable);
  static SQLRef<ISQLJoin> LeftJoin(const SQLRef<ISQLTable>& pTable);
  static SQLRef<ISQLJoin> RightJoin();
  static SQLRef<ISQLJoin> RightJoin(const std::string& pTable);
  static SQLRef<ISQLJoin> RightJoin(const SQLRef<ISQLTable>& pTable);
  static SQLRef<ISQLJoin> FullJoin();
  static SQLRef<ISQLJoin> FullJoin(const std::string& pTable);
  static SQLRef<ISQLJoin> FullJoin(const SQLRef<ISQLTable>& pTable);
  static SQLRef<ISQLJoinTerm> JoinTerm();

  // A value without field name: a literal with every engine, never a parameter.
  static SQLRef<ISQLValue> Value(const Variant& pValue);
  static SQLRef<ISQLTable> Table(const std::string& pName);
  static SQLRef<ISQLFrom> From(const SQLRef<ISQLTable>& pTable);
};

}  // namespace kel
