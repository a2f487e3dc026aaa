// Index definitions of a memory table: a name, the indexed fields joined by ";", options, and the lists of
// descending and case-insensitive fields. The table keeps one sorted order per definition it has used and
// drops it whenever the definition changes or is deleted, so a definition may be added, changed or deleted
// while the table is open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/memtable/DataSetTypes.h"

namespace kel {

class TIndexDefs;

class TIndexDef {
public:
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Valeur);
  // Field names joined by ";" (blanks around names ignored). A name set with the modifier ":D"
  // ("ECR_CODE:D;LE_JOUR") is kept without it and joins DescFields.
  const std::string& Fields() const { return FFields; }
  void SetFields(const std::string& Valeur);
  TIndexOptions Options() const { return FOptions; }
  void SetOptions(TIndexOptions Valeur);
  // Fields sorted downwards, joined by ";" (a trailing ";" is allowed). When empty, ixDescending makes
  // every field descending.
  const std::string& DescFields() const { return FDescFields; }
  void SetDescFields(const std::string& Valeur);
  // Text fields compared without regard to letter case. When empty, ixCaseInsensitive applies to every
  // text field of the index.
  const std::string& CaseInsFields() const { return FCaseInsFields; }
  void SetCaseInsFields(const std::string& Valeur);

private:
  friend class TIndexDefs;
  void Modifie();
  void AffecterChamps(const std::string& Valeur);

  TIndexDefs* FProprietaire = nullptr;
  std::string FName, FFields, FDescFields, FCaseInsFields;
  TIndexOptions FOptions = 0;
};

class TIndexDefs {
public:
  explicit TIndexDefs(TMemTable* Table) : FTable(Table) {}
  TIndexDefs(const TIndexDefs&) = delete;
  TIndexDefs& operator=(const TIndexDefs&) = delete;

  int Count() const { return static_cast<int>(FListe.size()); }
  // ERangeError outside 0..Count-1.
  TIndexDef& operator[](int Index) const;
  TIndexDef& Items(int Index) const { return (*this)[Index]; }
  TIndexDef& Add(const std::string& Name, const std::string& Fields, TIndexOptions Options);
  TIndexDef& AddIndexDef();
  // -1 when no definition has that name (ASCII letter case ignored).
  int IndexOf(const std::string& Name) const;
  // EDatabaseError "Index 'X' non trouvé" when none.
  TIndexDef& Find(const std::string& Name) const;
  TIndexDef* FindIndexForName(const std::string& Name) const;
  // The class library's search by fields: first a definition whose fields are exactly these, then one
  // whose fields start with them (followed by ";"), ignoring descending and expression indexes, and
  // requiring ixCaseInsensitive when CaseInsensitive. Null when none.
  TIndexDef* GetIndexForFields(const std::string& Fields, bool CaseInsensitive) const;
  void Delete(int Index);
  void Clear();
  // Copies the definitions of another list.
  void Assign(const TIndexDefs& Source);
  // Nothing to refresh: definitions are always current. Kept for callers written against the platform.
  void Update() {}

private:
  friend class TIndexDef;
  void Changement(const TIndexDef* Def);
  // EDatabaseError, prefixed by the table's name when there is one.
  [[noreturn]] void Refuser(const std::string& Message) const;

  TMemTable* FTable;
  std::vector<std::unique_ptr<TIndexDef>> FListe;
};

}  // namespace kel
