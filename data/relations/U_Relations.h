// Referential integrity declared in the program: the databases carry no foreign keys, so each kind of database
// has a declaration object (a TIntegritesBase subclass) listing which tables depend on which. The database
// owns it and runs its cascades when a table dataset deletes a row or changes a key: the dependent rows are
// deleted, depth first, before the parent row, and a key change rewrites the reference columns of the direct
// dependents.
//
// Guarantees:
//   - key values reach SQL only as literals of the common dialect (KELValSQLJet), chosen by the key column's
//     declared type, so a value can never become SQL; table and column names come from the program's own
//     declarations and structure file;
//   - a cascade runs in a write block (a savepoint of the caller's block when one is open): a failure stops it,
//     reaches the caller, and undoes what it deleted or changed, on the engines whose block is a store
//     transaction; elsewhere (the remote service) what was sent stays and the rows not reached yet (the parent
//     row among them) are still there;
//   - an empty list of key values deletes nothing.
// Declarations are built after the database is connected and are used from the thread that owns it; no lock.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/U_KELDAL.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;

// The separator of the values of one row's key columns inside a key-value text ("£¤").
inline constexpr const char* SeparateurValeursCle = "\xC2\xA3\xC2\xA4";

// One declared table: its key, and the tables whose rows depend on its rows (not owned).
class TTableIntegrite {
public:
  // TypeChampsTR gives the type of each column of IndexTR, in order.
  // DansStructure false: the database's structure file has no such table (the declarations name tables of
  // every layout), so no cascade reaches it.
  TTableIntegrite(std::string NomBaseDeDonnees, std::string NomTableTR, std::string IndexTR,
                  std::string ChampRenommeDetailTR, std::vector<TFieldType> TypeChampsTR,
                  std::vector<TTableIntegrite*> TablesTR, bool DansStructure = true);
  TTableIntegrite(const TTableIntegrite&) = delete;
  TTableIntegrite& operator=(const TTableIntegrite&) = delete;

  // Alias of the database the statements go to.
  const std::string& NomBase() const { return FNomBase; }
  const std::string& NomTable() const { return FNomTable; }
  // Primary-key columns joined by ";".
  const std::string& IndexTable() const { return FIndexTable; }
  // When not empty: the columns (joined by ";") through which this table refers to its parent's key.
  const std::string& ChampRenommeDetail() const { return FChampRenommeDetail; }
  const std::vector<TFieldType>& TypeChamps() const { return FTypeChamps; }
  const std::vector<TTableIntegrite*>& ListeTablesReliees() const { return FListeTablesReliees; }
  // False when the database's structure file has no such table: the database holds none either.
  bool DansStructure() const { return FDansStructure; }

  // Deletes the rows matching the key-value texts (of the parent's key when a parent is given, else of this
  // table's key), after the rows of every dependent that refer to them, depth first, in declaration order.
  // Below the top, the keys of the rows about to go are read in batches of 200 to reach the next level.
  void Supprimer(const TStringList& ValeursASupp, const TTableIntegrite* TableIntegriteParent);
  // Rewrites a key: without parent this table's own key columns, then the reference columns of the direct
  // dependents (one level only); below a parent, the reference columns (ChampRenommeDetail when it has as many
  // columns as the texts have values, else the parent's key columns). Equal texts: nothing. Texts holding
  // different numbers of values raise Exception "Modification impossible : le nombre de données diffèrent".
  void Modifier(const std::string& ValeurOrigine, const std::string& NouvelleValeur,
                const TTableIntegrite* TableIntegriteParent);

private:
  // "(C1=v1 AND C2=v2) OR (...)": one group per key-value text.
  std::string Condition(const TStringList& Valeurs, const TTableIntegrite* Parent) const;

  std::string FNomBase;
  std::string FNomTable;
  std::string FIndexTable;
  std::string FChampRenommeDetail;
  std::vector<TFieldType> FTypeChamps;
  std::vector<TTableIntegrite*> FListeTablesReliees;
  bool FDansStructure = true;
};

// A dependent as the declaration classes list it: its registration key, and the column through which it
// refers to its parent when that column is not named as the parent's key.
struct TDependantDeclare {
  TDependantDeclare(std::string CleDependant, std::string ColonneParent = std::string())
      : Cle(std::move(CleDependant)), Par(std::move(ColonneParent)) {}
  std::string Cle;
  std::string Par;
};

// One parent (a registration key) with its dependents, in their order.
struct TRelationDeclaree {
  std::string Parent;
  std::vector<TDependantDeclare> Dependants;
};

// The declarations of one database. The database owns them once Create has returned.
class TIntegritesBase : public IKELRelationsIntegrites {
public:
  using TEntree = std::pair<std::string, std::unique_ptr<TTableIntegrite>>;

  // Declarations without any table yet (the subclasses declare theirs), registered on the database in place
  // of former ones. "La base de données n'est pas connectée !" when the database is closed.
  static TIntegritesBase& Create(TKELDataBase& Base);
  ~TIntegritesBase() override;

  TKELDataBase& DataBase() const { return FDataBase; }
  // The registration keys with their declarations, sorted without regard to letter case; a key registered
  // twice keeps both, in registration order.
  const std::vector<TEntree>& ListeTablesIntegrite() const { return FListeTablesIntegrite; }
  // The first declaration registered under the key (letter case ignored); null when none.
  TTableIntegrite* Relation(const std::string& Cle) const;

  // Declares the table named by Cle up to its first "__", with the structure file's primary key and its
  // column types, the given dependents and reference columns, registered under Cle.
  TTableIntegrite& DeclarerTable(const std::string& Cle, const std::vector<TTableIntegrite*>& Tables,
                                 const std::string& ChampRenommeDetail = std::string());

  // The database's cascades (IKELRelationsIntegrites): each declaration registered for the table (TABLE, then
  // TABLE__2, TABLE__3 ... while registered) runs in turn; a table without declaration goes to the engine.
  void SuppressionCascade(TKELTable& Table) override;
  void ModificationCascade(TKELTable& Table, dal::TListeTriee& ChampsModifies, const TValeursChamps& ValeurChamps,
                           TStringList& ChampsClePrimaireModifies) override;

protected:
  explicit TIntegritesBase(TKELDataBase& Base);
  // Declares every table the relations name, each dependent before its parents, each key once.
  void DeclarerRelations(std::span<const TRelationDeclaree> Relations);
  // Hands the finished declarations to the database and returns them.
  template <typename T>
  static T& Enregistrer(std::unique_ptr<T> Declarations) {
    T& resultat = *Declarations;
    resultat.DataBase().SetRelationsIntegrites(std::move(Declarations));
    return resultat;
  }

private:
  // The declaration of the table named by Cle up to its first "__", not registered yet.
  std::unique_ptr<TTableIntegrite> NouvelleDeclaration(const std::string& Cle, const std::vector<TTableIntegrite*>& Tables,
                                                       const std::string& ChampRenommeDetail) const;
  // The declarations registered for a table, in the order their keys are tried.
  std::vector<TTableIntegrite*> DeclarationsDeTable(const std::string& Table) const;

  TKELDataBase& FDataBase;
  std::vector<TEntree> FListeTablesIntegrite;
};

// Each declaration of a kind of database is also kept in a field of its class named Relation followed by its
// table (RelationCOMPTE, RelationLIGNE_ECRITURE; RelationBAPBAE for BAP_BAE; RelationAUTRE_COMPTE_HT2 for the
// second declaration "AUTRE_COMPTE_HT__2"), from a list X(field, registration key) the class's header gives.
#define KEL_CHAMP_RELATION(Nom, Cle) TTableIntegrite* Relation##Nom = nullptr;
#define KEL_NOMMER_RELATION(Nom, Cle) Relation##Nom = Relation(Cle);

// The declarations of one kind of database, read from its relations (T::Relations(), each dependent before its
// parents), each also kept in its named field (T::NommerRelations()). T befriends this class, which builds it.
template <typename T>
class TIntegritesDeclarees : public TIntegritesBase {
public:
  // The declarations, registered on the connected database in place of former ones.
  static T& Create(TKELDataBase& Base) {
    std::unique_ptr<T> declarations(new T(Base));
    declarations->DeclarerRelations(T::Relations());
    declarations->NommerRelations();
    return Enregistrer(std::move(declarations));
  }

protected:
  using TIntegritesBase::TIntegritesBase;
  // A class without named fields keeps none.
  void NommerRelations() {}
};

}  // namespace kel
