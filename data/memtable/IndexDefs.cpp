// Index definitions. Every change is reported to the owning table, which drops the sorted order it built
// for the definition (it is rebuilt from the new definition when next used).
#include "data/memtable/IndexDefs.h"

#include <algorithm>

#include "data/memtable/MemTable.h"
#include "data/memtable/MemTableInterne.h"
#include "foundation/Format.h"

namespace kel {

using memtable::MemeNom;

// A definition that belongs to no list has no owner, and its changes are reported to nobody.
void TIndexDef::Modifie() {
  if (FProprietaire) FProprietaire->Changement(this);
}

void TIndexDef::SetName(const std::string& Valeur) {
  FName = Valeur;
  Modifie();
}

namespace {

// The descending fields a definition lists, with those its field list marked ":D" added.
std::string AvecDescendants(const std::string& Liste, const std::vector<std::string>& Ajouts) {
  std::string r = Liste;
  const std::vector<std::string> deja = memtable::DecouperNoms(Liste);
  for (const std::string& nom : Ajouts) {
    if (std::any_of(deja.begin(), deja.end(), [&](const std::string& d) { return MemeNom(d, nom); })) continue;
    if (!r.empty() && r.back() != ';') r += ';';
    r += nom;
  }
  return r;
}

}  // namespace

// SeparerModificateurs throws before FFields is assigned, so a refused list leaves the definition
// as it was. The marked fields are added to FDescFields, whose earlier content stays. Reporting
// the change is left to the caller, once both strings are set.
void TIndexDef::AffecterChamps(const std::string& Valeur) {
  std::vector<std::string> descendants;
  try {
    FFields = memtable::SeparerModificateurs(Valeur, descendants);
  } catch (const EDatabaseError& e) {
    if (FProprietaire) FProprietaire->Refuser(e.Message());
    throw;
  }
  FDescFields = AvecDescendants(FDescFields, descendants);
}

void TIndexDef::SetFields(const std::string& Valeur) {
  AffecterChamps(Valeur);
  Modifie();
}

void TIndexDef::SetOptions(TIndexOptions Valeur) {
  FOptions = Valeur;
  Modifie();
}

// Replaces the whole list, including the fields that an earlier SetFields added from ":D" marks.
void TIndexDef::SetDescFields(const std::string& Valeur) {
  FDescFields = Valeur;
  Modifie();
}

void TIndexDef::SetCaseInsFields(const std::string& Valeur) {
  FCaseInsFields = Valeur;
  Modifie();
}

// Never returns: the table gets the first chance to raise the error, and the throw below covers a
// list without a table. Add relies on this.
void TIndexDefs::Refuser(const std::string& Message) const {
  if (FTable) FTable->DatabaseError(Message);
  throw EDatabaseError(Message);
}

void TIndexDefs::Changement(const TIndexDef* Def) {
  if (FTable) FTable->IndexDefChange(Def);
}

TIndexDef& TIndexDefs::operator[](int Index) const {
  if (Index < 0 || Index >= Count()) throw ERangeError(Format("Indice de définition d'index hors limites (%d)", Index));
  return *FListe[static_cast<size_t>(Index)];
}

// The list holds pointers, so the reference returned stays valid when other definitions are added;
// it ends with Delete or Clear. The table is told at once, while the definition is still empty.
TIndexDef& TIndexDefs::AddIndexDef() {
  auto def = std::make_unique<TIndexDef>();
  def->FProprietaire = this;
  TIndexDef& d = *def;
  FListe.push_back(std::move(def));
  Changement(&d);
  return d;
}

TIndexDef& TIndexDefs::Add(const std::string& Name, const std::string& Fields, TIndexOptions Options) {
  std::vector<std::string> descendants;
  std::string champs;
  // A field list that does not read is refused before anything is added.
  try {
    champs = memtable::SeparerModificateurs(Fields, descendants);
  } catch (const EDatabaseError& e) {
    Refuser(e.Message());
  }
  TIndexDef& d = AddIndexDef();
  // The members are set directly, not through the setters, so the table gets one report with the
  // definition complete. With Fields "A:D;B", FDescFields becomes "A".
  d.FName = Name;
  d.FFields = champs;
  d.FDescFields = AvecDescendants(std::string(), descendants);
  d.FOptions = Options;
  Changement(&d);
  return d;
}

// The first definition of that name wins; Add does not check for duplicates.
int TIndexDefs::IndexOf(const std::string& Name) const {
  for (size_t i = 0; i < FListe.size(); ++i)
    if (MemeNom(FListe[i]->Name(), Name)) return static_cast<int>(i);
  return -1;
}

TIndexDef* TIndexDefs::FindIndexForName(const std::string& Name) const {
  const int i = IndexOf(Name);
  return i < 0 ? nullptr : FListe[static_cast<size_t>(i)].get();
}

TIndexDef& TIndexDefs::Find(const std::string& Name) const {
  TIndexDef* d = FindIndexForName(Name);
  if (!d) {
    const std::string message = Format("Index '%s' non trouvé", Name);
    if (FTable) FTable->DatabaseError(message);
    throw EDatabaseError(message);
  }
  return *d;
}

// The wanted fields must be the first ones of the index, in the same order. Exact matches are
// sought through the whole list first: for "A;B", an index on "A;B" is preferred to one on "A;B;C"
// placed before it. An empty Fields finds nothing.
TIndexDef* TIndexDefs::GetIndexForFields(const std::string& Fields, bool CaseInsensitive) const {
  const std::vector<std::string> voulus = memtable::DecouperNoms(Fields);
  auto convient = [&](const TIndexDef& d, bool exact) {
    if (d.Options() & (ixDescending | ixExpression)) return false;
    if (CaseInsensitive && !(d.Options() & ixCaseInsensitive)) return false;
    const std::vector<std::string> champs = memtable::DecouperNoms(d.Fields());
    if (voulus.empty() || champs.size() < voulus.size() || (exact && champs.size() != voulus.size())) return false;
    for (size_t i = 0; i < voulus.size(); ++i)
      if (!MemeNom(voulus[i], champs[i])) return false;
    return true;
  };
  for (bool exact : {true, false})
    for (const auto& d : FListe)
      if (convient(*d, exact)) return d.get();
  return nullptr;
}

void TIndexDefs::Delete(int Index) {
  // The subscript checks Index, so a bad one throws before the table is told anything.
  const TIndexDef* d = &(*this)[Index];
  // The table drops its order while the definition still exists.
  Changement(d);
  FListe.erase(FListe.begin() + Index);
  // The second report carries no definition, since d no longer points to a live one.
  Changement(nullptr);
}

void TIndexDefs::Clear() {
  while (!FListe.empty()) Delete(Count() - 1);
}

// Assigning a list to itself must stop here, or Clear would empty the source before the copy.
void TIndexDefs::Assign(const TIndexDefs& Source) {
  if (&Source == this) return;
  Clear();
  for (const auto& d : Source.FListe) {
    TIndexDef& n = Add(d->Name(), d->Fields(), d->Options());
    // Add fills FDescFields only from ":D" marks, which the stored field list no longer carries,
    // so both lists are copied by hand and the change is reported again.
    n.FDescFields = d->FDescFields;
    n.FCaseInsFields = d->FCaseInsFields;
    Changement(&n);
  }
}

}  // namespace kel
