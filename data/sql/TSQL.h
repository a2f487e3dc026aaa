// The node classes behind the SQL builder's interfaces (KELSQL.h), for the builder's own sources: the base
// TSQL with the text generation and the sending, values, tables, the clauses and the statements.
//
// Ownership: a node made alone (by an entry point or by another node) is held by counted references only.
// A clause that a node owns (a statement's WHERE, a WHERE's GROUP BY ...) is a member of its owner and is
// handed out as a reference that shares the owner's count, so holding the clause keeps the whole chain alive
// and dropping every reference frees it, without any reference cycle. A node that would contain itself (a
// union or a group of its own chain) is refused when its text is generated, instead of recursing for ever.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/sql/KELSQL.h"

namespace kel {

// What the generators put between clauses and list items; Executer removes it outside literals.
inline constexpr const char* SautLigneSQL = "\r\n";

class TSQL : public virtual ISQL {
public:
  ~TSQL() override = default;
  TSQL(const TSQL&) = delete;
  TSQL& operator=(const TSQL&) = delete;

  std::string GetSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) final;
  void Executer(const std::string& pDatabaseName) final;

  // A new node held by counted references.
  template <class T, class... A>
  static std::shared_ptr<T> Creer(A&&... Arguments) {
    auto noeud = std::make_shared<T>(std::forward<A>(Arguments)...);
    noeud->FSoi = noeud;
    return noeud;
  }

  // Engine families, the only place where the text depends on the engine. A remote-service engine that is
  // not connected raises its not-connected error when asked whether its base is MySQL.
  static bool MoteurJet(const TKELDAL* pMoteur);
  static bool FamilleMySQL(const TKELDAL* pMoteur);
  static bool MoteurDistantNonMySQL(const TKELDAL* pMoteur);

  // The text of a node for the same generation, empty for an empty reference.
  static std::string Texte(const SQLRef<ISQL>& Noeud, TKELDAL* pMoteur, TStringList& pTables,
                           std::vector<TChampValeur>& pValues);

protected:
  // Holder: the node this one is a member of, empty for a node held by counted references only.
  explicit TSQL(TSQL* Detenteur = nullptr) : FDetenteur(Detenteur) {}

  // The node's own text; GetSQL guards it against a node that contains itself.
  virtual std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) = 0;
  // The node Executer sends: this one, or for an UPDATE or a DELETE whose WHERE holds conditions that WHERE,
  // whose text begins with the statement's (sent without them, the statement would reach every row).
  virtual TSQL& NoeudEnvoye() { return *this; }

  // A counted reference to this node (or to a member clause of it) sharing the count of the chain's root.
  template <class I>
  SQLRef<I> Ref(I* Noeud) {
    return SQLRef<I>(Ancre(), Noeud);
  }

  TSQL* Detenteur() const { return FDetenteur; }

  // Sets one field of the node and returns the node: the shape of most builder calls.
  template <class I, class C, class V>
  SQLRef<I> Fixer(I* Noeud, C& Champ, V&& Valeur) {
    Champ = std::forward<V>(Valeur);
    return Ref<I>(Noeud);
  }

  // Appends an item to one of the node's lists and returns the node.
  template <class I, class L, class E>
  SQLRef<I> Ajouter(I* Noeud, L& Liste, E&& Element) {
    Liste.push_back(std::forward<E>(Element));
    return Ref<I>(Noeud);
  }

  // The clause the node owns, made on first use with the node as its owner; ClauseCopiee first gives it a
  // copy of Source.
  template <class I, class T>
  SQLRef<I> Clause(std::unique_ptr<T>& Membre) {
    if (!Membre) Membre = std::make_unique<T>(this);
    return Ref<I>(Membre.get());
  }
  template <class I, class T, class S>
  SQLRef<I> ClauseCopiee(std::unique_ptr<T>& Membre, const S& Source) {
    const SQLRef<I> clause = Clause<I>(Membre);
    clause->CopyOf(Source);
    return clause;
  }

private:
  std::shared_ptr<TSQL> Ancre();

  TSQL* FDetenteur;
  std::weak_ptr<TSQL> FSoi;
  bool FEnGeneration = false;
};

// A statement: its own text is empty until a statement kind gives one.
class TSQLStatement : public TSQL, public virtual ISQLStatement {
public:
  TSQLStatementType GetStatementType() const override { return FStatementType; }

protected:
  explicit TSQLStatement(TSQLStatementType Type) : FStatementType(Type) {}
  std::string GenererSQL(TKELDAL*, TStringList&, std::vector<TChampValeur>&) override { return std::string(); }

private:
  TSQLStatementType FStatementType = stNone;
};

// A clause: its text follows its owner's (the node it is a member of), when it has one.
class TSQLClause : public TSQL {
public:
  TSQL* Owner() const { return Detenteur(); }

protected:
  explicit TSQLClause(TSQL* pOwner) : TSQL(pOwner) {}
  // The owner's text and a line break, or nothing for a clause without owner.
  std::string TexteOwner(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues);
  std::string GenererSQL(TKELDAL*, TStringList&, std::vector<TChampValeur>&) override { return std::string(); }
};

class TSQLTable final : public TSQL, public ISQLTable {
public:
  explicit TSQLTable(std::string pName) : FName(std::move(pName)) {}
  std::string GetName() const override { return FName; }

protected:
  std::string GenererSQL(TKELDAL*, TStringList&, std::vector<TChampValeur>&) override { return std::string(); }

private:
  std::string FName;
};

class TSQLFrom final : public TSQL, public ISQLFrom {
public:
  explicit TSQLFrom(SQLRef<ISQLTable> pTable) : FTable(std::move(pTable)) {}
  SQLRef<ISQLTable> GetTable() const override { return FTable; }

protected:
  std::string GenererSQL(TKELDAL*, TStringList&, std::vector<TChampValeur>&) override { return std::string(); }

private:
  SQLRef<ISQLTable> FTable;
};

class TSQLValue final : public TSQL, public ISQLValue {
public:
  // Parameter and field name both pColumn (empty: never a parameter).
  TSQLValue(Variant pValue, const std::string& pColumn);
  static SQLRef<ISQLValue> Nouvelle(const Variant& pValue, const std::string& pColumn = std::string());
  // The text of a variant written as a value marked Expression (CASE results).
  static std::string TexteExpression(const Variant& pValue, TKELDAL* pMoteur);

  SQLRef<ISQLValue> Insensetive() override { return Fixer<ISQLValue>(this, FIsInsensetive, true); }
  bool IsInsensetive() const override { return FIsInsensetive; }
  SQLRef<ISQLValue> Column() override { return Fixer<ISQLValue>(this, FIsColumn, true); }
  bool IsColumn() const override { return FIsColumn; }
  SQLRef<ISQLValue> Expression() override { return Fixer<ISQLValue>(this, FIsExpression, true); }
  bool IsExpression() const override { return FIsExpression; }
  SQLRef<ISQLValue> Upper() override { return Fixer<ISQLValue>(this, FCase, vcUpper); }
  bool IsUpper() const override { return FCase == vcUpper; }
  SQLRef<ISQLValue> Lower() override { return Fixer<ISQLValue>(this, FCase, vcLower); }
  bool IsLower() const override { return FCase == vcLower; }
  SQLRef<ISQLValue> Like(TSQLLikeOperator pOp) override;
  bool IsLike() const override { return FIsLike; }
  SQLRef<ISQLValue> Date() override { return Fixer<ISQLValue>(this, FIsDate, true); }
  bool IsDate() const override { return FIsDate; }
  SQLRef<ISQLValue> DateTime() override { return Fixer<ISQLValue>(this, FIsDateTime, true); }
  bool IsDateTime() const override { return FIsDateTime; }
  SQLRef<ISQLValue> Time() override { return Fixer<ISQLValue>(this, FIsTime, true); }
  bool IsTime() const override { return FIsTime; }
  TChampValeur GetValue() const override { return FValue; }

  // Name, or name with its number after the last "_" raised ("A" -> "A_0" -> "A_1"), until no parameter of
  // pValues bears it (letter case ignored).
  static std::string UniqueParameterName(const std::vector<TChampValeur>& pValues, const std::string& Name);

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  std::string DecorationLike(const std::string& Texte) const;
  // "UPPER(" / "LOWER(" (MySQL family) or "UCASE(" / "LCASE(" (others).
  std::string FonctionCasse(const TKELDAL* pMoteur) const;
  bool AvecCasse() const { return FIsInsensetive || FCase != vcNone; }

  TChampValeur FValue;
  bool FIsColumn = false;
  bool FIsExpression = false;
  bool FIsInsensetive = false;
  bool FIsLike = false;
  bool FIsDate = false;
  bool FIsDateTime = false;
  bool FIsTime = false;
  TSQLValueCase FCase = vcNone;
  TSQLLikeOperator FLikeOp = loEqual;
};

class TSQLUnion final : public TSQL, public ISQLUnion {
public:
  TSQLUnion(TSQLUnionType pType, SQLRef<ISQL> pUnionSQL) : FUnionType(pType), FUnionSQL(std::move(pUnionSQL)) {}
  TSQLUnionType GetUnionType() const override { return FUnionType; }
  SQLRef<ISQL> GetUnionSQL() const override { return FUnionSQL; }

  // Each union of the list, after a line break.
  static std::string TexteUnions(const std::vector<SQLRef<ISQLUnion>>& Unions, TKELDAL* pMoteur, TStringList& pTables,
                                 std::vector<TChampValeur>& pValues);

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  TSQLUnionType FUnionType;
  SQLRef<ISQL> FUnionSQL;
};

// ---- Clauses ---------------------------------------------------------------------------------------------

// A node of class B (a clause or a statement) implementing the interface I; the templates below give it the
// clauses that may follow it, each a member of the node made on first asking (Clause), and its unions.
template <class B, class I>
class TSQLNoeud : public B, public I {
public:
  using Interface = I;

protected:
  template <class... A>
  explicit TSQLNoeud(A&&... Arguments) : B(std::forward<A>(Arguments)...) {}
};

class TSQLOrderBy final : public TSQLClause, public ISQLOrderBy {
public:
  explicit TSQLOrderBy(TSQL* pOwner = nullptr) : TSQLClause(pOwner) {}

  const std::vector<TColumnSort>& GetColumnSort() const override { return FColumnSort; }
  void CopyOf(const SQLRef<ISQLOrderBy>& pSource) override;
  SQLRef<ISQLOrderBy> Column(const std::string& pColumn, TSQLSort pSortType) override;
  SQLRef<ISQLOrderBy> Columns(const TStringList& pColumns, TSQLSort pSortType) override;
  SQLRef<ISQLOrderBy> Sort(TSQLSort pSortType) override { return Fixer<ISQLOrderBy>(this, FSortType, pSortType); }

protected:
  SQLRef<ISQLOrderBy> AjouterUnion(SQLRef<ISQL> pOperand, TSQLUnionType pType) override {
    return Ajouter<ISQLOrderBy>(this, FUnions, Creer<TSQLUnion>(pType, std::move(pOperand)));
  }
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  TSQLSort FSortType = srNone;
  std::vector<SQLRef<ISQLUnion>> FUnions;
  std::vector<TColumnSort> FColumnSort;
};

template <class N>
class TSQLAvecOrderBy : public N {
public:
  SQLRef<ISQLOrderBy> OrderBy() override { return this->template Clause<ISQLOrderBy>(FOrderBy); }
  SQLRef<ISQLOrderBy> OrderBy(const SQLRef<ISQLOrderBy>& pOrderBy) override {
    return this->template ClauseCopiee<ISQLOrderBy>(FOrderBy, pOrderBy);
  }

protected:
  using I = typename N::Interface;
  using N::N;
  SQLRef<I> AjouterUnion(SQLRef<ISQL> pOperand, TSQLUnionType pType) override {
    return this->template Ajouter<I>(this, FUnions, TSQL::Creer<TSQLUnion>(pType, std::move(pOperand)));
  }

  std::unique_ptr<TSQLOrderBy> FOrderBy;
  std::vector<SQLRef<ISQLUnion>> FUnions;
};

class TSQLHaving final : public TSQLAvecOrderBy<TSQLNoeud<TSQLClause, ISQLHaving>> {
public:
  explicit TSQLHaving(TSQL* pOwner = nullptr) : TSQLAvecOrderBy(pOwner) {}
  ~TSQLHaving() override;

  const std::vector<THavingExpression>& GetHavingExpression() const override { return FHavingExpression; }
  void CopyOf(const SQLRef<ISQLHaving>& pSource) override;
  SQLRef<ISQLHaving> Expression(const SQLRef<ISQLAggregate>& pAggregateTerm) override;
  SQLRef<ISQLHaving> Expression(const std::string& pTerm) override;
  SQLRef<ISQLHaving> Expressions(const std::vector<SQLRef<ISQLAggregate>>& pAggregateTerms) override;
  SQLRef<ISQLHaving> Expressions(const TStringList& pTerms) override;

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  std::vector<THavingExpression> FHavingExpression;
};

template <class N>
class TSQLAvecHaving : public TSQLAvecOrderBy<N> {
public:
  SQLRef<ISQLHaving> Having() override { return this->template Clause<ISQLHaving>(FHaving); }
  SQLRef<ISQLHaving> Having(const SQLRef<ISQLHaving>& pHaving) override {
    return this->template ClauseCopiee<ISQLHaving>(FHaving, pHaving);
  }

protected:
  using TSQLAvecOrderBy<N>::TSQLAvecOrderBy;

  std::unique_ptr<TSQLHaving> FHaving;
};

class TSQLGroupBy final : public TSQLAvecHaving<TSQLNoeud<TSQLClause, ISQLGroupBy>> {
public:
  explicit TSQLGroupBy(TSQL* pOwner = nullptr) : TSQLAvecHaving(pOwner) {}
  ~TSQLGroupBy() override;

  const std::vector<TColumnGroup>& GetColumnGroup() const override { return FColumnGroup; }
  void CopyOf(const SQLRef<ISQLGroupBy>& pSource) override;
  SQLRef<ISQLGroupBy> Column(const std::string& pColumn) override;
  SQLRef<ISQLGroupBy> Columns(const TStringList& pColumns) override;

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  std::vector<TColumnGroup> FColumnGroup;
};

template <class N>
class TSQLAvecGroupBy : public TSQLAvecHaving<N> {
public:
  SQLRef<ISQLGroupBy> GroupBy() override { return this->template Clause<ISQLGroupBy>(FGroupBy); }
  SQLRef<ISQLGroupBy> GroupBy(const SQLRef<ISQLGroupBy>& pGroupBy) override {
    return this->template ClauseCopiee<ISQLGroupBy>(FGroupBy, pGroupBy);
  }

protected:
  using TSQLAvecHaving<N>::TSQLAvecHaving;

  std::unique_ptr<TSQLGroupBy> FGroupBy;
};

class TSQLWhere final : public TSQLAvecGroupBy<TSQLNoeud<TSQLClause, ISQLWhere>> {
public:
  explicit TSQLWhere(TSQL* pOwner = nullptr) : TSQLAvecGroupBy(pOwner) {}
  ~TSQLWhere() override;

  void CopyOf(const SQLRef<ISQLWhere>& pSource) override;
  SQLRef<ISQLWhere> Column(const std::string& pColumn) override;
  SQLRef<ISQLWhere> And(const std::string& pColumn) override { return Column(pColumn); }
  SQLRef<ISQLWhere> And(const SQLRef<ISQLWhere>& pWhere) override { return Groupe(FWhereAnd, pWhere, ctAnd); }
  SQLRef<ISQLWhere> Or(const std::string& pColumn) override;
  SQLRef<ISQLWhere> Or(const SQLRef<ISQLWhere>& pWhere) override { return Groupe(FWhereOr, pWhere, ctOr); }

  SQLRef<ISQLWhere> Equal(const Variant& pValue) override;
  SQLRef<ISQLWhere> Equal(const SQLRef<ISQLValue>& pValue) override;
  SQLRef<ISQLWhere> Different(const Variant& pValue) override;
  SQLRef<ISQLWhere> Different(const SQLRef<ISQLValue>& pValue) override;
  SQLRef<ISQLWhere> Greater(const Variant& pValue) override;
  SQLRef<ISQLWhere> Greater(const SQLRef<ISQLValue>& pValue) override;
  SQLRef<ISQLWhere> GreaterOrEqual(const Variant& pValue) override;
  SQLRef<ISQLWhere> GreaterOrEqual(const SQLRef<ISQLValue>& pValue) override;
  SQLRef<ISQLWhere> Less(const Variant& pValue) override;
  SQLRef<ISQLWhere> Less(const SQLRef<ISQLValue>& pValue) override;
  SQLRef<ISQLWhere> LessOrEqual(const Variant& pValue) override;
  SQLRef<ISQLWhere> LessOrEqual(const SQLRef<ISQLValue>& pValue) override;
  SQLRef<ISQLWhere> Like(const std::string& pValue, TSQLLikeOperator pOp) override;
  SQLRef<ISQLWhere> Like(const SQLRef<ISQLValue>& pValue) override;
  SQLRef<ISQLWhere> Like(const TStringList& pValues, TSQLLikeOperator pOp) override;
  SQLRef<ISQLWhere> Like(const std::vector<SQLRef<ISQLValue>>& pValues) override;
  SQLRef<ISQLWhere> NotLike(const std::string& pValue, TSQLLikeOperator pOp) override;
  SQLRef<ISQLWhere> NotLike(const SQLRef<ISQLValue>& pValue) override;
  SQLRef<ISQLWhere> NotLike(const TStringList& pValues, TSQLLikeOperator pOp) override;
  SQLRef<ISQLWhere> NotLike(const std::vector<SQLRef<ISQLValue>>& pValues) override;
  SQLRef<ISQLWhere> IsNull() override { return Expression(opIsNull); }
  SQLRef<ISQLWhere> IsNotNull() override { return Expression(opNotNull); }
  SQLRef<ISQLWhere> InList(const std::vector<Variant>& pValues) override;
  SQLRef<ISQLWhere> InList(const std::vector<SQLRef<ISQLValue>>& pValues) override;
  SQLRef<ISQLWhere> NotInList(const std::vector<Variant>& pValues) override;
  SQLRef<ISQLWhere> NotInList(const std::vector<SQLRef<ISQLValue>>& pValues) override;
  SQLRef<ISQLWhere> Between(const Variant& pStart, const Variant& pEnd) override;
  SQLRef<ISQLWhere> Between(const SQLRef<ISQLValue>& pStart, const SQLRef<ISQLValue>& pEnd) override;
  SQLRef<ISQLWhere> Expression(TSQLOperator pOp, const Variant& pValue) override;
  SQLRef<ISQLWhere> Expression(TSQLOperator pOp, const SQLRef<ISQLValue>& pValue) override;
  SQLRef<ISQLWhere> Expression(TSQLOperator pOp) override;

  // At least one condition is held.
  bool AConditions() const {
    return !FWhereIn.empty() || !FWhereExp.empty() || !FWhereAnd.empty() || !FWhereOr.empty() ||
           !FWhereBetween.empty();
  }

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  // The pending column, "Column can not be empty!" when there is none.
  const std::string& ColonneEnAttente() const;
  // Back at rest: no pending column, connector And.
  void Repos();
  SQLRef<ISQLValue> ValeurColonne(const Variant& pValue) const;
  std::vector<SQLRef<ISQLValue>> ValeursColonne(const std::vector<Variant>& pValues) const;
  SQLRef<ISQLWhere> Comparaison(TSQLOperator pOp, const SQLRef<ISQLValue>& pValue);
  SQLRef<ISQLWhere> ListeIn(TSQLOperator pOp, const std::vector<SQLRef<ISQLValue>>& pValues);
  SQLRef<ISQLWhere> GroupeLike(const std::vector<SQLRef<ISQLValue>>& pValues, bool Negatif);
  std::vector<SQLRef<ISQLValue>> ValeursLike(const TStringList& pValues, TSQLLikeOperator pOp) const;
  SQLRef<ISQLWhere> Groupe(std::vector<TWhereOrAnd>& Groupes, const SQLRef<ISQLWhere>& pWhere, TSQLConnector Connector);
  // "(" + the group's text without the keyword it writes + ")".
  static std::string TexteGroupe(const SQLRef<ISQLWhere>& Groupe, TKELDAL* pMoteur, TStringList& pTables,
                                 std::vector<TChampValeur>& pValues);

  std::string FColumn;
  TSQLConnector FConnector = ctAnd;
  // Set while the WHERE writes itself as a group of another one.
  bool FSansMotCle = false;
  std::vector<TWhereIn> FWhereIn;
  std::vector<TWhereExp> FWhereExp;
  std::vector<TWhereOrAnd> FWhereAnd;
  std::vector<TWhereOrAnd> FWhereOr;
  std::vector<TWhereBetween> FWhereBetween;
  // The conditions in the order they were given: the list holding each and its place in it.
  enum TListeCondition { lcIn, lcExp, lcAnd, lcOr, lcBetween };
  std::vector<std::pair<TListeCondition, size_t>> FOrdre;
};

// The WHERE of a statement.
template <class N>
class TSQLAvecWhere : public N {
public:
  SQLRef<ISQLWhere> Where() override { return this->template Clause<ISQLWhere>(FWhere); }
  SQLRef<ISQLWhere> Where(const std::string& pColumn) override { return Where()->Column(pColumn); }
  SQLRef<ISQLWhere> Where(const SQLRef<ISQLWhere>& pWhere) override {
    return this->template ClauseCopiee<ISQLWhere>(FWhere, pWhere);
  }

protected:
  using N::N;

  std::unique_ptr<TSQLWhere> FWhere;
};

// ---- Terms of a SELECT -----------------------------------------------------------------------------

class TSQLJoinTerm final : public TSQL, public ISQLJoinTerm {
public:
  SQLRef<ISQLJoinTerm> Left(const Variant& pTerm) override;
  SQLRef<ISQLJoinTerm> Left(const SQLRef<ISQLValue>& pTerm) override { return Fixer<ISQLJoinTerm>(this, FLeft, pTerm); }
  SQLRef<ISQLJoinTerm> Op(TSQLOperator pOp) override { return Fixer<ISQLJoinTerm>(this, FOp, pOp); }
  SQLRef<ISQLJoinTerm> Right(const Variant& pTerm) override;
  SQLRef<ISQLJoinTerm> Right(const SQLRef<ISQLValue>& pTerm) override {
    return Fixer<ISQLJoinTerm>(this, FRight, pTerm);
  }

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  SQLRef<ISQLValue> FLeft;
  TSQLOperator FOp = opEqual;
  SQLRef<ISQLValue> FRight;
};

class TSQLJoin final : public TSQL, public ISQLJoin {
public:
  TSQLJoin(SQLRef<ISQLTable> pTable, TSQLJoinType pType, TSQLConnector pDefaultConnector)
      : FTable(std::move(pTable)), FType(pType), FDefaultConnector(pDefaultConnector) {}

  SQLRef<ISQLJoin> Table(const SQLRef<ISQLTable>& pTable) override { return Fixer<ISQLJoin>(this, FTable, pTable); }
  SQLRef<ISQLJoin> Condition(const SQLRef<ISQLJoinTerm>& pTerm) override;
  SQLRef<ISQLJoin> And(const SQLRef<ISQLJoinTerm>& pTerm) override;
  SQLRef<ISQLJoin> Or(const SQLRef<ISQLJoinTerm>& pTerm) override;

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  SQLRef<ISQLTable> FTable;
  TSQLJoinType FType;
  // The connector of the first condition, which is written without connector since nothing precedes it.
  TSQLConnector FDefaultConnector;
  std::vector<std::pair<SQLRef<ISQLJoinTerm>, TSQLConnector>> FConditions;
};

class TSQLAggregate final : public TSQL, public ISQLAggregate {
public:
  SQLRef<ISQLAggregate> Avg() override { return Fixer<ISQLAggregate>(this, FFunction, aggAvg); }
  SQLRef<ISQLAggregate> Count() override { return Fixer<ISQLAggregate>(this, FFunction, aggCount); }
  SQLRef<ISQLAggregate> Max() override { return Fixer<ISQLAggregate>(this, FFunction, aggMax); }
  SQLRef<ISQLAggregate> Min() override { return Fixer<ISQLAggregate>(this, FFunction, aggMin); }
  SQLRef<ISQLAggregate> Sum() override { return Fixer<ISQLAggregate>(this, FFunction, aggSum); }
  SQLRef<ISQLAggregate> Expression(const std::string& pTerm) override {
    return Fixer<ISQLAggregate>(this, FTermStr, pTerm);
  }
  SQLRef<ISQLAggregate> Expression(const SQLRef<ISQLCoalesce>& pCoalesceTerm) override {
    return Fixer<ISQLAggregate>(this, FTerm, pCoalesceTerm);
  }
  SQLRef<ISQLAggregate> Expression(const SQLRef<ISQLCase>& pCaseTerm) override {
    return Fixer<ISQLAggregate>(this, FTerm, pCaseTerm);
  }
  SQLRef<ISQLAggregate> Condition(TSQLOperator pOp, const Variant& pValue) override;
  SQLRef<ISQLAggregate> Condition(TSQLOperator pOp, const SQLRef<ISQLValue>& pValue) override;
  SQLRef<ISQLAggregate> Condition(TSQLOperator pOp) override { return Condition(pOp, SQLRef<ISQLValue>()); }
  SQLRef<ISQLAggregate> As(const std::string& pAlias) override { return Fixer<ISQLAggregate>(this, FAlias, pAlias); }
  SQLRef<ISQLAggregate> Alias(const std::string& pAlias) override { return As(pAlias); }

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  TSQLAggFunction FFunction = aggAvg;
  std::string FTermStr;
  SQLRef<ISQL> FTerm;
  std::string FAlias;
  bool FIsCondition = false;
  TSQLOperator FOp = opEqual;
  SQLRef<ISQLValue> FValue;
};

class TSQLCoalesce final : public TSQL, public ISQLCoalesce {
public:
  SQLRef<ISQLCoalesce> Expression(const std::string& pTerm) override {
    return Fixer<ISQLCoalesce>(this, FTermStr, pTerm);
  }
  SQLRef<ISQLCoalesce> Expression(const SQLRef<ISQLAggregate>& pAggregateTerm) override {
    return Fixer<ISQLCoalesce>(this, FTerm, pAggregateTerm);
  }
  SQLRef<ISQLCoalesce> Expression(const SQLRef<ISQLCase>& pCaseTerm) override {
    return Fixer<ISQLCoalesce>(this, FTerm, pCaseTerm);
  }
  SQLRef<ISQLCoalesce> Value(const Variant& pValue) override { return Value(TSQLValue::Nouvelle(pValue)); }
  SQLRef<ISQLCoalesce> Value(const SQLRef<ISQLValue>& pValue) override {
    return Fixer<ISQLCoalesce>(this, FValue, pValue);
  }
  SQLRef<ISQLCoalesce> As(const std::string& pAlias) override { return Fixer<ISQLCoalesce>(this, FAlias, pAlias); }
  SQLRef<ISQLCoalesce> Alias(const std::string& pAlias) override { return As(pAlias); }

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  std::string FTermStr;
  SQLRef<ISQL> FTerm;
  SQLRef<ISQLValue> FValue;
  std::string FAlias;
};

class TSQLCase final : public TSQL, public ISQLCase {
public:
  struct TPossibility {
    SQLRef<ISQLValue> FCondition;
    Variant FValue;
    SQLRef<ISQL> FSQL;
    bool FIsExpression = false;
  };

  SQLRef<ISQLCase> Expression(const std::string& pTerm) override;
  SQLRef<ISQLCase> Expression(const SQLRef<ISQLValue>& pTerm) override {
    return Fixer<ISQLCase>(this, FExpression, pTerm);
  }
  SQLRef<ISQLCase> When(const Variant& pCondition) override { return When(TSQLValue::Nouvelle(pCondition)); }
  SQLRef<ISQLCase> When(const SQLRef<ISQLValue>& pCondition) override {
    return Fixer<ISQLCase>(this, FCondition, pCondition);
  }
  SQLRef<ISQLCase> Then(const Variant& pValue) override;
  SQLRef<ISQLCase> Then(const SQLRef<ISQL>& pValue, bool IsExpression) override;
  SQLRef<ISQLCase> Then(const SQLRef<ISQLAggregate>& pValue) override { return Then(SQLRef<ISQL>(pValue), true); }
  SQLRef<ISQLCase> Then(const SQLRef<ISQLCoalesce>& pValue) override { return Then(SQLRef<ISQL>(pValue), true); }
  SQLRef<ISQLCase> Else(const Variant& pDefValue) override;
  SQLRef<ISQLCase> Else(const SQLRef<ISQL>& pDef, bool IsExpression) override;
  SQLRef<ISQLCase> Else(const SQLRef<ISQLAggregate>& pDefValue) override { return Else(SQLRef<ISQL>(pDefValue), true); }
  SQLRef<ISQLCase> Else(const SQLRef<ISQLCoalesce>& pDefValue) override { return Else(SQLRef<ISQL>(pDefValue), true); }
  SQLRef<ISQLCase> End() override { return Ref<ISQLCase>(this); }
  SQLRef<ISQLCase> As(const std::string& pAlias) override { return Fixer<ISQLCase>(this, FAlias, pAlias); }
  SQLRef<ISQLCase> Alias(const std::string& pAlias) override { return As(pAlias); }

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  // The pending condition, "You must call the When first!" when there is none; consumed.
  SQLRef<ISQLValue> PrendreCondition();

  SQLRef<ISQLValue> FExpression;
  Variant FDefValue = Variant(1);
  SQLRef<ISQL> FDef;
  bool FIsExpression = false;
  // An ELSE line is written once Else was called (FDef when set, else FDefValue).
  bool FElseDonne = false;
  SQLRef<ISQLValue> FCondition;
  std::vector<TPossibility> FPossibilities;
  std::string FAlias;
};

// ---- Statements ------------------------------------------------------------------------------------------

class TSQLSelect final : public TSQLAvecWhere<TSQLAvecGroupBy<TSQLNoeud<TSQLStatement, ISQLSelect>>> {
public:
  TSQLSelect() : TSQLAvecWhere(stSelect) {}
  ~TSQLSelect() override;

  SQLRef<ISQLSelect> Distinct() override { return Fixer<ISQLSelect>(this, FDistinct, true); }
  SQLRef<ISQLSelect> AllColumns() override;
  SQLRef<ISQLSelect> Column(const std::string& pColumn) override { return AjouterColonne(pColumn, nullptr, ""); }
  SQLRef<ISQLSelect> Column(const SQLRef<ISQLCoalesce>& pColumn) override { return AjouterColonne("", pColumn, ""); }
  SQLRef<ISQLSelect> Column(const SQLRef<ISQLAggregate>& pColumn) override { return AjouterColonne("", pColumn, ""); }
  SQLRef<ISQLSelect> Column(const SQLRef<ISQLCase>& pColumn) override { return AjouterColonne("", pColumn, ""); }
  SQLRef<ISQLSelect> As(const std::string& pAlias) override;
  SQLRef<ISQLSelect> Alias(const std::string& pAlias) override { return As(pAlias); }
  SQLRef<ISQLSelect> From(const std::string& pTable) override;
  SQLRef<ISQLSelect> From(const TStringList& pTables) override;
  SQLRef<ISQLSelect> From(const SQLRef<ISQLFrom>& pTerm) override;
  SQLRef<ISQLSelect> From(const std::vector<SQLRef<ISQLFrom>>& pTerms) override;
  SQLRef<ISQLSelect> Join(const SQLRef<ISQLJoin>& pJoin) override;
  SQLRef<ISQLSelect> Join(const std::string& pTable, TSQLConnector pCondition) override {
    return NouvelleJointure(pTable, jtInner, pCondition);
  }
  SQLRef<ISQLSelect> LeftJoin(const SQLRef<ISQLJoin>& pLeftJoin) override { return Join(pLeftJoin); }
  SQLRef<ISQLSelect> LeftJoin(const std::string& pTable, TSQLConnector pCondition) override {
    return NouvelleJointure(pTable, jtLeft, pCondition);
  }
  SQLRef<ISQLSelect> RightJoin(const SQLRef<ISQLJoin>& pRightJoin) override { return Join(pRightJoin); }
  SQLRef<ISQLSelect> RightJoin(const std::string& pTable, TSQLConnector pCondition) override {
    return NouvelleJointure(pTable, jtRight, pCondition);
  }
  SQLRef<ISQLSelect> FullJoin(const SQLRef<ISQLJoin>& pFullJoin) override { return Join(pFullJoin); }
  SQLRef<ISQLSelect> FullJoin(const std::string& pTable, TSQLConnector pCondition) override {
    return NouvelleJointure(pTable, jtFull, pCondition);
  }

protected:
  SQLRef<ISQLSelect> AjouterSousSelect(SQLRef<ISQL> pOperand, const std::string& pAlias) override;
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  SQLRef<ISQLSelect> AjouterColonne(std::string pColumn, SQLRef<ISQL> pSQL, std::string pAlias);
  SQLRef<ISQLSelect> NouvelleJointure(const std::string& pTable, TSQLJoinType pType, TSQLConnector pCondition);

  bool FDistinct = false;
  std::vector<TColumnSelect> FColumns;
  std::vector<SQLRef<ISQLJoin>> FJoinedTables;
  SQLRef<ISQLFrom> FFrom;
};

class TSQLDelete final : public TSQLAvecWhere<TSQLNoeud<TSQLStatement, ISQLDelete>> {
public:
  TSQLDelete() : TSQLAvecWhere(stDelete) {}
  ~TSQLDelete() override;

  SQLRef<ISQLDelete> From(const std::string& pTable) override { return From(KELQueryBuilder::Table(pTable)); }
  SQLRef<ISQLDelete> From(const SQLRef<ISQLTable>& pTable) override { return Fixer<ISQLDelete>(this, FTable, pTable); }

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;
  TSQL& NoeudEnvoye() override {
    return FWhere && FWhere->AConditions() ? static_cast<TSQL&>(*FWhere) : *this;
  }

private:
  SQLRef<ISQLTable> FTable;
};

// The columns and values an UPDATE sets or an INSERT writes, kept apart as the statements fill them.
struct TColonnesValeurs {
  TStringList FColumns;
  std::vector<SQLRef<ISQLValue>> FValues;

  // "The column can not be empty!" (Exception) for an empty name.
  void Ajouter(const std::string& pColumn, SQLRef<ISQLValue> pValue);
  void RemplacerColonnes(const TStringList& pColumns);
  // Variants take the column at their position as field name; the list's index error when it is missing.
  void RemplacerValeurs(const std::vector<Variant>& pValues);
  void RemplacerValeurs(const std::vector<SQLRef<ISQLValue>>& pValues) { FValues = pValues; }
  // "Columns count and Values count must be equal!" (ESQLBuilderException).
  void VerifierNombres() const;
  // The text of value i as written into its column: a null or empty variant is "Null" (or, with Jet, the
  // parameter holding it); any other value is written as in a condition, where a null still reads ''.
  std::string TexteValeur(size_t i, TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) const;
};

class TSQLUpdate final : public TSQLAvecWhere<TSQLNoeud<TSQLStatement, ISQLUpdate>> {
public:
  TSQLUpdate() : TSQLAvecWhere(stUpdate) {}
  ~TSQLUpdate() override;

  SQLRef<ISQLUpdate> Table(const std::string& pName) override { return Table(KELQueryBuilder::Table(pName)); }
  SQLRef<ISQLUpdate> Table(const SQLRef<ISQLTable>& pTable) override { return Fixer<ISQLUpdate>(this, FTable, pTable); }
  SQLRef<ISQLUpdate> ColumnSetValue(const std::string& pColumn, const Variant& pValue) override;
  SQLRef<ISQLUpdate> ColumnSetValue(const std::string& pColumn, const SQLRef<ISQLValue>& pValue) override;
  SQLRef<ISQLUpdate> Columns(const TStringList& pColumns) override;
  SQLRef<ISQLUpdate> SetValues(const std::vector<Variant>& pValues) override;
  SQLRef<ISQLUpdate> SetValues(const std::vector<SQLRef<ISQLValue>>& pValues) override;

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;
  TSQL& NoeudEnvoye() override {
    return FWhere && FWhere->AConditions() ? static_cast<TSQL&>(*FWhere) : *this;
  }

private:
  TColonnesValeurs FColonnes;
  SQLRef<ISQLTable> FTable;
};

class TSQLInsert final : public TSQLStatement, public ISQLInsert {
public:
  TSQLInsert() : TSQLStatement(stInsert) {}

  SQLRef<ISQLInsert> Into(const std::string& pTable) override { return Into(KELQueryBuilder::Table(pTable)); }
  SQLRef<ISQLInsert> Into(const SQLRef<ISQLTable>& pTable) override { return Fixer<ISQLInsert>(this, FTable, pTable); }
  SQLRef<ISQLInsert> ColumnValue(const std::string& pColumn, const Variant& pValue) override;
  SQLRef<ISQLInsert> ColumnValue(const std::string& pColumn, const SQLRef<ISQLValue>& pValue) override;
  SQLRef<ISQLInsert> Columns(const TStringList& pColumns) override;
  SQLRef<ISQLInsert> Values(const std::vector<Variant>& pValues) override;
  SQLRef<ISQLInsert> Values(const std::vector<SQLRef<ISQLValue>>& pValues) override;

protected:
  std::string GenererSQL(TKELDAL* pMoteur, TStringList& pTables, std::vector<TChampValeur>& pValues) override;

private:
  TColonnesValeurs FColonnes;
  SQLRef<ISQLTable> FTable;
};

}  // namespace kel
