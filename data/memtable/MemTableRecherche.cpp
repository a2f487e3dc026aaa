// The memory table's orders and searches: the current index, the visible rows under the filter and the
// master link, FindKey, Locate and Lookup, filter and master-detail settings, emptying and loading from
// another table.
//
// Searches work on sorted vectors of record addresses: FindKey and a Locate served by an index are a
// binary search for the range of matching keys followed by a walk of that range only.
#include <algorithm>

#include "data/memtable/MemTable.h"
#include "data/memtable/MemTableInterne.h"
#include "foundation/Format.h"

namespace kel {

using memtable::EstNul;
using memtable::MemeNom;
using memtable::TCleChamp;
using memtable::TCritere;
using memtable::TOrdre;

namespace {

// Linear search through a short list of field names, ASCII letter case ignored as in MemeNom. The
// index builders use it to tell whether a key field appears among the descending or
// case-insensitive ones.
bool Contient(const std::vector<std::string>& noms, const std::string& nom) {
  return std::any_of(noms.begin(), noms.end(), [&](const std::string& n) { return MemeNom(n, nom); });
}

// Whether a criterion holds for a stored value.
bool Satisfait(const Variant& valeur, const TCritere& c) {
  // A partial criterion asks for a prefix only when its value is a text; a stored NULL then fails.
  // When the sought value is itself NULL the test falls through to plain equality, where two NULLs
  // are equal, so a partial search for NULL still finds the NULL fields.
  if (c.Partiel && c.Valeur.Est<std::string>())
    return valeur.Est<std::string>() &&
           memtable::CommencePar(valeur.Lire<std::string>(), c.Valeur.Lire<std::string>(), c.SansCasse);
  return memtable::ComparerValeurs(valeur, c.Valeur, c.SansCasse) == 0;
}

}  // namespace

// ---- Current order ---------------------------------------------------------------------------------------

TOrdre& TMemTable::OrdrePourDef(const TIndexDef& Def) {
  // Orders are cached by the address of their definition and built at first use. The entry has to
  // go when the definition changes (see IndexDefChange), or the old keys would keep serving. The
  // map holds pointers, so a returned reference survives later insertions into the map.
  auto it = D->OrdresDefs.find(&Def);
  if (it != D->OrdresDefs.end()) return *it->second;
  const std::vector<std::string> desc = memtable::DecouperNoms(Def.DescFields());
  const std::vector<std::string> sansCasse = memtable::DecouperNoms(Def.CaseInsFields());
  std::vector<TCleChamp> cles;
  for (const std::string& nom : memtable::DecouperNoms(Def.Fields())) {
    TField& f = FieldByName(nom);
    if (f.FieldKind() != fkData) DatabaseError(Format("Le champ '%s' ne peut pas servir de clé d'index", nom));
    TCleChamp c;
    c.Position = f.Index();
    // A list of descending fields takes precedence over the ixDescending option. With fields
    // "A;B", descending list "B" and ixDescending set, A sorts upwards and B downwards; with an
    // empty list the option turns both round. The case-insensitive list and its option combine in
    // the same way, for text fields only.
    c.Descendant = desc.empty() ? (Def.Options() & ixDescending) != 0 : Contient(desc, nom);
    c.SansCasse = memtable::GenreTexte(f.DataType()) &&
                  (sansCasse.empty() ? (Def.Options() & ixCaseInsensitive) != 0 : Contient(sansCasse, nom));
    cles.push_back(c);
  }
  // The order enters the cache only once all its fields are resolved, so an error raised in the
  // loop leaves no half-made entry. Nothing is sorted here: the records are read when Lignes is
  // first called.
  auto ordre = std::make_unique<TOrdre>(std::move(cles));
  ordre->Maintenu = FIndexesEnabled;
  return *D->OrdresDefs.emplace(&Def, std::move(ordre)).first->second;
}

TOrdre& TMemTable::OrdreCourant() {
  // The resolved order is kept in D->Courant until a change of index puts it back to null.
  // Whatever replaces or destroys an order must clear this pointer too.
  if (D->Courant) return *D->Courant;
  D->DefCourante = nullptr;
  if (!FIndexName.empty()) {
    // An index name that matches no definition leaves DefCourante null, and the last lines of the
    // method then choose the natural order instead of failing.
    D->DefCourante = FIndexDefs.FindIndexForName(FIndexName);
  } else if (!FIndexFieldNames.empty()) {
    std::vector<std::string> descendants;
    // For "NOM;DATE:D", champs becomes "NOM;DATE" and descendants holds DATE. The order made below
    // then has the keys NOM upwards and DATE downwards.
    const std::string champs = memtable::SeparerModificateurs(FIndexFieldNames, descendants);
    // A field marked ":D" is sorted downwards; no definition (which would sort it upwards) serves then.
    if (descendants.empty()) D->DefCourante = FIndexDefs.GetIndexForFields(champs, false);
    if (!D->DefCourante) {
      // No definition serves these fields, so the table makes an order of its own, owned by
      // OrdreChamps. Its texts compare with letter case. DefCourante stays null, which is how
      // CurrentIndexDef reports that no definition is in use.
      std::vector<TCleChamp> cles;
      for (const std::string& nom : memtable::DecouperNoms(champs)) {
        TField& f = FieldByName(nom);
        if (f.FieldKind() != fkData) DatabaseError(Format("Le champ '%s' ne peut pas servir de clé d'index", nom));
        cles.push_back(TCleChamp{f.Index(), Contient(descendants, nom), false});
      }
      D->OrdreChamps = std::make_unique<TOrdre>(std::move(cles));
      D->OrdreChamps->Maintenu = FIndexesEnabled;
      return *(D->Courant = D->OrdreChamps.get());
    }
  }
  D->Courant = D->DefCourante ? &OrdrePourDef(*D->DefCourante) : &D->Naturel;
  return *D->Courant;
}

void TMemTable::IndexDefChange(const TIndexDef* Def) {
  // The cursor may be held only as a position, which has a meaning only in the order about to go,
  // so FixerCurseur comes before the order is destroyed. Courant may point into the erased entry
  // and is therefore cleared as well. A null Def keeps the cached orders and only has the current
  // one chosen again.
  if (D->Courant) FixerCurseur();
  if (Def) D->OrdresDefs.erase(Def);
  D->Courant = nullptr;
  D->DefCourante = nullptr;
  InvaliderVue();
}

const TIndexDef* TMemTable::CurrentIndexDef() const {
  if (!Active()) {
    if (!FIndexName.empty()) return FIndexDefs.FindIndexForName(FIndexName);
    return FIndexFieldNames.empty() ? nullptr : FIndexDefs.GetIndexForFields(FIndexFieldNames, false);
  }
  // On an open table the answer comes from resolving the order, which fills the cached pointers;
  // hence the const_cast in a const method. The result is null for the natural order and for an
  // order made from field names alone.
  const_cast<TMemTable*>(this)->OrdreCourant();
  return D->DefCourante;
}

std::string TMemTable::IndexFieldNames() const {
  if (!FIndexName.empty()) {
    const TIndexDef* d = FIndexDefs.FindIndexForName(FIndexName);
    return d ? d->Fields() : std::string();
  }
  return FIndexFieldNames;
}

void TMemTable::SetIndexName(const std::string& Valeur) {
  // The name is checked before anything changes, so an unknown one leaves the present index in
  // force. On a closed table it is stored unchecked.
  if (Active()) {
    CheckBrowseMode();
    if (!Valeur.empty() && !FIndexDefs.FindIndexForName(Valeur)) DatabaseError(Format("Index '%s' non trouvé", Valeur));
  }
  FixerCurseur();
  FIndexName = Valeur;
  FIndexFieldNames.clear();
  D->Courant = nullptr;
  InvaliderVue();
  if (Active()) {
    // When no detail fields are given, the master link borrows those of the index, so a new index
    // can change which fields are linked. The master values are therefore computed again before
    // Resync reads the rows.
    CalculerValeursMaitre();
    Resync();
  }
}

void TMemTable::SetIndexFieldNames(const std::string& Valeur) {
  if (Active()) {
    CheckBrowseMode();
    std::vector<std::string> descendants;
    // The names are looked up only for the error a missing field raises, ahead of any change to
    // the table's state. The modifiers are taken off first since they are not part of the names.
    for (const std::string& nom : memtable::DecouperNoms(memtable::SeparerModificateurs(Valeur, descendants)))
      (void)FieldByName(nom);
  }
  FixerCurseur();
  FIndexFieldNames = Valeur;
  FIndexName.clear();
  D->Courant = nullptr;
  D->OrdreChamps.reset();
  InvaliderVue();
  if (Active()) {
    CalculerValeursMaitre();
    Resync();
  }
}

void TMemTable::AddIndex(const std::string& Name, const std::string& Fields, TIndexOptions Options,
                         const std::string& DescFields) {
  // On an open table the field names are resolved before the definition is added, so a wrong name
  // adds nothing. On a closed table the check waits until the order is built by OrdrePourDef.
  if (Active()) {
    std::vector<std::string> descendants;
    for (const std::string& nom : memtable::DecouperNoms(memtable::SeparerModificateurs(Fields, descendants)))
      (void)FieldByName(nom);
  }
  TIndexDef& d = FIndexDefs.Add(Name, Fields, Options);
  // The descending fields given join those the field list marked.
  if (!DescFields.empty())
    d.SetDescFields(d.DescFields().empty() ? DescFields : d.DescFields() + ";" + DescFields);
}

void TMemTable::DeleteIndex(const std::string& Name) {
  const int i = FIndexDefs.IndexOf(Name);
  if (i < 0) DatabaseError(Format("Index '%s' non trouvé", Name));
  FIndexDefs.Delete(i);
}

void TMemTable::EnableIndexes() {
  FIndexesEnabled = true;
  // Only the flag changes here. An order invalidated while maintenance was off is rebuilt by one
  // sort at its next read, or at once by UpdateIndexes if it is the current one.
  for (auto& [def, ordre] : D->OrdresDefs) ordre->Maintenu = true;
  if (D->OrdreChamps) D->OrdreChamps->Maintenu = true;
}

void TMemTable::DisableIndexes() {
  // From here on additions and removals merely invalidate these orders, which spares a long run of
  // changes the upkeep of each index. The natural order is not concerned and stays maintained.
  // FIndexesEnabled passes the setting on to orders created later.
  FIndexesEnabled = false;
  for (auto& [def, ordre] : D->OrdresDefs) ordre->Maintenu = false;
  if (D->OrdreChamps) D->OrdreChamps->Maintenu = false;
}

void TMemTable::UpdateIndexes() {
  // The cursor is settled while the old order can still be read. Only the current order is rebuilt
  // at once; the others wait until something reads them.
  FixerCurseur();
  for (auto& [def, ordre] : D->OrdresDefs) ordre->Invalider();
  if (D->OrdreChamps) D->OrdreChamps->Invalider();
  InvaliderVue();
  if (Active()) OrdreCourant().Lignes(D->Stock);
}

// ---- Visible rows ----------------------------------------------------------------------------------------

bool TMemTable::VueRestreinte() const {
  // Being filtered is not enough: there must be a compiled expression or a handler. With a blank
  // filter text and no handler, Vue can hand out the order's own vector without building a second
  // one.
  return D->MaitreActif || (FFiltered && (D->Filtre || FOnFilterRecord));
}

bool TMemTable::CorrespondMaitre(const TEnregistrement* Enreg) {
  if (D->MaitreSansCorrespondance) return false;
  const TOrdre& ordre = OrdreCourant();
  for (size_t i = 0; i < D->ChampsDetail.size(); ++i) {
    const int position = D->ChampsDetail[i];
    // Letter case is ignored only if the key at the same rank is this very field and ignores it.
    // This keeps the test in step with the binary search in Vue: under a case-insensitive index, a
    // master value "abc" selects the detail rows "ABC", and they must not be refused here.
    const bool sansCasse = i < ordre.Cles().size() && ordre.Cles()[i].Position == position && ordre.Cles()[i].SansCasse;
    if (memtable::ComparerValeurs(Enreg->Valeurs[static_cast<size_t>(position)], D->ValeursMaitre[i], sansCasse) != 0)
      return false;
  }
  return true;
}

bool TMemTable::Accepter(TEnregistrement* Enreg) {
  // The tests run in turn: master link, filter text, then the handler, which is called only for
  // records the first two let through.
  if (D->MaitreActif && !CorrespondMaitre(Enreg)) return false;
  if (!FFiltered) return true;
  if (D->Filtre && !D->Filtre->Evaluer(Enreg->Valeurs)) return false;
  if (FOnFilterRecord) {
    // The state and the filter buffer are put back by a destructor, so they return to their former
    // values even when the handler raises. Restoring the saved values, instead of fixed ones, also
    // lets a call happen inside another.
    struct TRestauration {
      TMemTable& T;
      TDataSetState Etat;
      const std::vector<Variant>* Tampon;
      ~TRestauration() {
        T.FState = Etat;
        T.D->TamponFiltre = Tampon;
      }
    } restauration{*this, FState, D->TamponFiltre};
    FState = dsFilter;
    D->TamponFiltre = &Enreg->Valeurs;
    // A handler that does not touch its argument keeps the record.
    bool accepte = true;
    FOnFilterRecord(*this, accepte);
    return accepte;
  }
  return true;
}

const std::vector<TEnregistrement*>& TMemTable::Vue() {
  TOrdre& ordre = OrdreCourant();
  if (!VueRestreinte()) return ordre.Lignes(D->Stock);
  if (!D->VueValide) {
    D->Vue.clear();
    const auto& lignes = ordre.Lignes(D->Stock);
    auto debut = lignes.begin(), fin = lignes.end();
    if (D->MaitreActif && D->MaitreSansCorrespondance) {
      debut = fin;
    } else if (D->MaitreActif) {
      // The master's values select a range when the detail fields lead the current order.
      size_t n = 0;
      while (n < D->ChampsDetail.size() && n < ordre.Cles().size() && ordre.Cles()[n].Position == D->ChampsDetail[n]) ++n;
      // The range is usable only if all the detail fields open the order's key, in the same
      // sequence. Detail CLIENT under the key CLIENT;DATE gives n = 1 and a binary search; under
      // DATE;CLIENT it gives n = 0, and every record goes through Accepter instead.
      if (n == D->ChampsDetail.size() && n > 0) {
        // The first search finds where the records stop sorting before the master's values, the
        // second where they stop being equal to them. Both rely on lignes being sorted by this
        // same order, whose ComparerCle already reverses descending fields.
        debut = std::partition_point(lignes.begin(), lignes.end(), [&](const TEnregistrement* e) {
          return ordre.ComparerCle(e, D->ValeursMaitre, n) < 0;
        });
        fin = std::partition_point(debut, lignes.end(), [&](const TEnregistrement* e) {
          return ordre.ComparerCle(e, D->ValeursMaitre, n) == 0;
        });
      }
    }
    for (auto it = debut; it != fin; ++it)
      if (Accepter(*it)) D->Vue.push_back(*it);
    // Marked valid only after the loop: if a filter handler raises midway, the partial view is not
    // reused and the next call starts again from an empty one.
    D->VueValide = true;
  }
  return D->Vue;
}

bool TMemTable::EstVisible(TEnregistrement* Enreg) {
  if (!VueRestreinte()) return true;
  const auto& vue = Vue();
  // Equal keys are separated by natural order, so a record has one possible place in the view. A
  // binary search and one comparison of addresses are enough to tell whether it is there.
  const size_t p = OrdreCourant().Place(vue, Enreg);
  return p < vue.size() && vue[p] == Enreg;
}

// ---- Key search, locate, lookup --------------------------------------------------------------------------

void TMemTable::PositionnerTrouve(TEnregistrement* Enreg) {
  // The second half of a move whose DoBeforeScroll the caller has already run. The cursor is
  // placed and the record read before the data sources and the after-scroll event are told, so
  // that they see the new row.
  Deplacer(Enreg);
  D->Bof = D->Eof = false;
  Recuperer(gmCurrent);
  DataEvent(evDonnees);
  DoAfterScroll();
}

bool TMemTable::ChercherCle(const std::vector<Variant>& Valeurs, size_t Nombre) {
  TOrdre& ordre = OrdreCourant();
  // This runs before the search, hence also when nothing is found; the cursor then stays where it
  // was.
  DoBeforeScroll();
  const auto& vue = Vue();
  // Comparing only the first Nombre keys lands on the first visible record of the matching group.
  // With the key CLIENT;DATE and the single value 12, that is client 12's earliest date if DATE
  // sorts upwards.
  auto it = std::partition_point(vue.begin(), vue.end(),
                                 [&](const TEnregistrement* e) { return ordre.ComparerCle(e, Valeurs, Nombre) < 0; });
  if (it == vue.end() || ordre.ComparerCle(*it, Valeurs, Nombre) != 0) return false;
  PositionnerTrouve(*it);
  return true;
}

bool TMemTable::FindKey(const std::vector<Variant>& KeyValues) {
  CheckActive();
  CheckBrowseMode();
  TOrdre& ordre = OrdreCourant();
  if (ordre.Cles().empty()) DatabaseError("Aucun index actif");
  if (KeyValues.empty() || KeyValues.size() > ordre.Cles().size())
    DatabaseError(Format("La recherche par clé attend de 1 à %d valeurs (%d données)",
                         static_cast<int>(ordre.Cles().size()), static_cast<int>(KeyValues.size())));
  std::vector<Variant> cle;
  // Each value is converted to the kind of the key field at its rank, so that the comparisons work
  // on the stored representation. Fewer values than keys is allowed and searches on the leading
  // fields.
  for (size_t i = 0; i < KeyValues.size(); ++i) cle.push_back(FFields[ordre.Cles()[i].Position]->ConvertirValeur(KeyValues[i]));
  return ChercherCle(cle, cle.size());
}

std::vector<TCritere> TMemTable::Criteres(const std::string& KeyFields, const std::vector<Variant>& KeyValues,
                                          TLocateOptions Options) {
  const std::vector<std::string> noms = memtable::DecouperNoms(KeyFields);
  if (noms.empty() || noms.size() != KeyValues.size())
    DatabaseError(Format("Recherche sur '%s' : %d valeur(s) pour %d champ(s)", KeyFields,
                         static_cast<int>(KeyValues.size()), static_cast<int>(noms.size())));
  std::vector<TCritere> criteres;
  for (size_t i = 0; i < noms.size(); ++i) {
    TField& f = FieldByName(noms[i]);
    const bool texte = memtable::GenreTexte(f.DataType());
    TCritere c;
    c.Position = f.Index();
    c.Valeur = f.ConvertirValeur(KeyValues[i]);
    // Both options are dropped for fields that are not texts, which are then compared by plain
    // equality whatever the caller asked.
    c.SansCasse = texte && (Options & loCaseInsensitive);
    c.Partiel = texte && (Options & loPartialKey);
    criteres.push_back(std::move(c));
  }
  return criteres;
}

TEnregistrement* TMemTable::Chercher(const std::vector<TCritere>& Criteres) {
  auto satisfait = [&](const TEnregistrement* e) {
    return std::all_of(Criteres.begin(), Criteres.end(),
                       [&](const TCritere& c) { return Satisfait(e->Valeurs[static_cast<size_t>(c.Position)], c); });
  };
  auto critere = [&](int position) -> const TCritere* {
    // If a field is named twice, its first criterion narrows the range; satisfait still checks
    // them all on each record.
    for (const TCritere& c : Criteres)
      if (c.Position == position) return &c;
    return nullptr;
  };
  // How many leading fields of an order can narrow the search to a range.
  auto prefixe = [&](const TOrdre& ordre) {
    size_t n = 0;
    for (const TCleChamp& cle : ordre.Cles()) {
      const TCritere* c = critere(cle.Position);
      // A case-insensitive criterion cannot use a case-sensitive key, since "abc" and "ABC" may
      // lie far apart there. The opposite works: the key gathers both spellings in one range and
      // satisfait then keeps the right one.
      if (!c || (c->SansCasse && !cle.SansCasse)) break;
      ++n;
      // Within a prefix range, or a range of texts equal but for letter case, the next fields are not sorted.
      if (c->Partiel || (cle.SansCasse && !c->SansCasse)) break;
    }
    return n;
  };

  TOrdre& courant = OrdreCourant();
  TOrdre* meilleur = &courant;
  size_t longueur = prefixe(courant);
  for (int i = 0; i < FIndexDefs.Count(); ++i) {
    TOrdre* o;
    try {
      o = &OrdrePourDef(FIndexDefs[i]);
    } catch (const EDatabaseError&) {
      continue;  // a definition naming a missing field serves no search; it fails where it is the current index
    }
    const size_t n = prefixe(*o);
    // The comparison is strict, so at equal length the current order wins. That is the cheaper
    // case, because its first match is the answer and no candidates need comparing.
    if (n > longueur) {
      meilleur = o;
      longueur = n;
    }
  }
  if (longueur == 0) {
    for (TEnregistrement* e : Vue())
      if (satisfait(e)) return e;
    return nullptr;
  }

  // Position of a record against the criteria on the first `longueur` fields of the chosen order.
  TOrdre& ordre = *meilleur;
  // Gives the sign of a record relative to the sought range, as partition_point needs. It follows
  // the key's letter case and direction, not the criterion's, because those are what the lines
  // were sorted by. For the prefix "Du" on an ascending key, "Da" is below, "Dupont" counts as
  // equal and "Ea" is above, so the matches form one block.
  auto comparer = [&](const TEnregistrement* e) {
    for (size_t i = 0; i < longueur; ++i) {
      const TCleChamp& cle = ordre.Cles()[i];
      const TCritere& c = *critere(cle.Position);
      const Variant& v = e->Valeurs[static_cast<size_t>(cle.Position)];
      int r;
      if (c.Partiel && c.Valeur.Est<std::string>() && v.Est<std::string>() &&
          memtable::CommencePar(v.Lire<std::string>(), c.Valeur.Lire<std::string>(), cle.SansCasse))
        r = 0;
      else
        r = memtable::ComparerValeurs(v, c.Valeur, cle.SansCasse);
      if (r != 0) return cle.Descendant ? -r : r;
    }
    return 0;
  };
  // The current order is read through the view, already limited to visible rows. Another index
  // gives all the stored records, so its matches must still pass EstVisible.
  const auto& lignes = &ordre == &courant ? Vue() : ordre.Lignes(D->Stock);
  auto debut = std::partition_point(lignes.begin(), lignes.end(), [&](const TEnregistrement* e) { return comparer(e) < 0; });
  if (&ordre == &courant) {
    // The range is in the visible order already: the first match is the answer.
    for (auto it = debut; it != lignes.end() && comparer(*it) == 0; ++it)
      if (satisfait(*it)) return *it;
    return nullptr;
  }
  // Another index: of the visible matches, the one that comes first in the current order.
  std::vector<TEnregistrement*> candidats;
  for (auto it = debut; it != lignes.end() && comparer(*it) == 0; ++it)
    if (satisfait(*it)) candidats.push_back(*it);
  TEnregistrement* premier = nullptr;
  // The order comparison comes first, so visibility is looked up only for a record that would
  // replace the best one so far.
  for (TEnregistrement* e : candidats)
    if ((!premier || courant.Comparer(e, premier) < 0) && EstVisible(e)) premier = e;
  return premier;
}

bool TMemTable::Locate(const std::string& KeyFields, const std::vector<Variant>& KeyValues, TLocateOptions Options) {
  CheckActive();
  CheckBrowseMode();
  // The criteria are built before the scroll event, so a wrong field name or value count raises
  // its error without that event having run.
  const std::vector<TCritere> criteres = Criteres(KeyFields, KeyValues, Options);
  DoBeforeScroll();
  TEnregistrement* e = Chercher(criteres);
  if (!e) return false;
  PositionnerTrouve(e);
  return true;
}

Variant TMemTable::Lookup(const std::string& KeyFields, const std::vector<Variant>& KeyValues,
                          const std::string& ResultFields) {
  const std::vector<std::string> resultats = memtable::DecouperNoms(ResultFields);
  if (resultats.size() != 1)
    DatabaseError(Format("Lookup ne rend qu'un champ à la fois ('%s') : demandez une liste de champs", ResultFields));
  return Lookup(KeyFields, KeyValues, resultats).front();
}

std::vector<Variant> TMemTable::Lookup(const std::string& KeyFields, const std::vector<Variant>& KeyValues,
                                       const std::vector<std::string>& ResultFields) {
  CheckActive();
  CheckBrowseMode();
  if (ResultFields.empty()) DatabaseError("Lookup sans champ résultat");
  std::vector<size_t> positions;
  bool calcules = false;
  for (const std::string& nom : ResultFields) {
    TField& champ = FieldByName(nom);
    positions.push_back(static_cast<size_t>(champ.Index()));
    calcules = calcules || champ.FieldKind() != fkData;
  }
  // A search that finds nothing returns one NULL per requested field, which the caller cannot tell
  // from a found record whose fields are NULL.
  std::vector<Variant> valeurs(ResultFields.size(), Variant::Null());
  TEnregistrement* e = Chercher(Criteres(KeyFields, KeyValues, 0));
  if (!e) return valeurs;
  std::vector<Variant> copie;
  if (calcules) {
    // Calculated values are worked out on a copy, leaving the stored record untouched. The copy is
    // made only when a requested field is not a plain data field.
    copie = e->Valeurs;
    CalculerTampon(copie);
  }
  const std::vector<Variant>& source = calcules ? copie : e->Valeurs;
  for (size_t i = 0; i < positions.size(); ++i)
    if (!EstNul(source[positions[i]])) valeurs[i] = source[positions[i]];
  return valeurs;
}

// ---- Filter ----------------------------------------------------------------------------------------------

void TMemTable::CompilerFiltre() {
  D->Filtre.reset();
  D->FiltreCompile = false;
  // The cast matters for accented text: where char is signed, the bytes of "é" (C3 A9) are
  // negative and would pass for blanks, so a filter made of them would count as empty.
  bool vide = std::all_of(FFilter.begin(), FFilter.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
  if (!vide) {
    try {
      D->Filtre = memtable::TFiltre::Compiler(FFilter, FFields, FFilterOptions);
    } catch (const EDatabaseError& e) {
      DatabaseError(e.Message());
    }
  }
  D->FiltreCompile = true;
}

// A new filter text or new options: on an open filtered table they must compile (else the previous ones
// stay and the error is raised), then the table goes to its first visible row.
void TMemTable::ChangerFiltre(const std::string& Filtre, TFilterOptions Options) {
  if (Active()) CheckBrowseMode();
  const std::string ancienFiltre = FFilter;
  const TFilterOptions anciennesOptions = FFilterOptions;
  FFilter = Filtre;
  FFilterOptions = Options;
  // Without an open filtered table the text is only stored. A syntax error in it then appears
  // later, when SetFiltered compiles it.
  if (!(Active() && FFiltered)) {
    D->Filtre.reset();
    D->FiltreCompile = false;
    return;
  }
  try {
    CompilerFiltre();
  } catch (...) {
    FFilter = ancienFiltre;
    FFilterOptions = anciennesOptions;
    // CompilerFiltre drops the former expression before trying the new one, so putting the old
    // text back is not enough: it has to be compiled again before the error goes on to the caller.
    CompilerFiltre();
    throw;
  }
  InvaliderVue();
  First();
}

void TMemTable::SetFilter(const std::string& Valeur) { ChangerFiltre(Valeur, FFilterOptions); }

void TMemTable::SetFiltered(bool Valeur) {
  if (Valeur == FFiltered) return;
  if (!Active()) {
    FFiltered = Valeur;
    return;
  }
  CheckBrowseMode();
  // Compiled before the flag is set, so that a faulty text raises its error and leaves the table
  // unfiltered.
  if (Valeur) CompilerFiltre();
  FFiltered = Valeur;
  InvaliderVue();
  First();
}

void TMemTable::SetFilterOptions(TFilterOptions Valeur) {
  if (Valeur != FFilterOptions) ChangerFiltre(FFilter, Valeur);
}

void TMemTable::SetOnFilterRecord(TFilterRecordEvent Valeur) {
  if (Active()) CheckBrowseMode();
  FOnFilterRecord = std::move(Valeur);
  if (Active() && FFiltered) Resync();
}

// ---- Master and detail -----------------------------------------------------------------------------------

bool TMemTable::MasterLinkActive() const {
  return FMasterSource && FMasterSource->Enabled() && FMasterSource->DataSet() && FMasterSource->DataSet()->Active() &&
         !memtable::SansNoms(FMasterFields);
}

void TMemTable::CalculerValeursMaitre() {
  FixerCurseur();
  // The link is cleared first and declared active only on the method's last line, so an error
  // raised in between leaves the table unlinked, not tied to half the values.
  D->MaitreActif = false;
  D->MaitreSansCorrespondance = false;
  D->ChampsDetail.clear();
  D->ValeursMaitre.clear();
  InvaliderVue();
  if (!Active() || !MasterLinkActive()) return;
  TMemTable& maitre = *FMasterSource->DataSet();
  if (maitre.LignesEnAttente()) {
    // Active with no match makes the view empty. Leaving the link inactive here would show the
    // detail rows of all masters.
    D->MaitreActif = true;
    D->MaitreSansCorrespondance = true;
    return;
  }
  // The fields found by name once for as long as the names and both lists of fields stay (a master's every move
  // passes here, for each of its details).
  TDonnees::TLienMaitre& lien = D->Lien;
  const TFields& champsMaitre = maitre.Fields();
  // The kept positions serve only if both lists of fields and all the names are unchanged. The
  // index's fields count only when they stood for the detail fields, and a zero stamp means
  // nothing is kept.
  const bool garde = lien.Empreinte != 0 && lien.Empreinte == FFields.Empreinte() &&
                     lien.ChampsMaitre == &champsMaitre && lien.EmpreinteMaitre == champsMaitre.Empreinte() &&
                     lien.Maitres == FMasterFields && lien.Details == FDetailFields &&
                     (!lien.ParIndex || lien.Index == IndexFieldNames());
  std::vector<std::string> noms, details;
  if (!garde) {
    // Cleared now and set last, after the loop: if a name is not found on the way, the half-filled
    // positions are not taken for good ones at the next call.
    lien.Empreinte = 0;
    noms = memtable::DecouperNoms(FMasterFields);
    details = memtable::DecouperNoms(FDetailFields);
    if (!FDetailFields.empty() && details.size() != noms.size())
      DatabaseError(Format("Les champs de détail '%s' ne correspondent pas aux champs maîtres '%s'", FDetailFields,
                           FMasterFields));
    lien.ParIndex = details.empty();
    if (lien.ParIndex) {
      lien.Index = IndexFieldNames();
      details = memtable::DecouperNoms(lien.Index);
      // With master field ID and the index CLIENT;DATE, the list is cut to CLIENT. If the index
      // has fewer fields than the master list, the master's names are looked up in this table
      // instead.
      if (details.size() < noms.size()) details = noms;
      details.resize(noms.size());
    }
    lien.PositionsDetail.clear();
    lien.PositionsMaitre.clear();
  }
  const size_t n = garde ? lien.PositionsDetail.size() : noms.size();
  for (size_t i = 0; i < n; ++i) {
    const TField& detail = garde ? *FFields[lien.PositionsDetail[i]] : FieldByName(details[i]);
    const TField& champMaitre = garde ? *champsMaitre[lien.PositionsMaitre[i]] : maitre.FieldByName(noms[i]);
    if (!garde) {
      lien.PositionsDetail.push_back(detail.Index());
      lien.PositionsMaitre.push_back(champMaitre.Index());
    }
    const Variant valeur = champMaitre.Value();
    D->ChampsDetail.push_back(detail.Index());
    try {
      D->ValeursMaitre.push_back(detail.ConvertirValeur(valeur));
    } catch (const Exception&) {
      // A master value that no detail value can equal.
      D->ValeursMaitre.emplace_back();
      D->MaitreSansCorrespondance = true;
    }
  }
  if (!garde) {
    lien.ChampsMaitre = &champsMaitre;
    lien.EmpreinteMaitre = champsMaitre.Empreinte();
    lien.Maitres = FMasterFields;
    lien.Details = FDetailFields;
    lien.Empreinte = FFields.Empreinte();
  }
  // Reached only when all the fields are resolved. A value that failed to convert has left a NULL
  // at its rank, keeping ValeursMaitre aligned with ChampsDetail, and MaitreSansCorrespondance
  // keeps that NULL from matching anything.
  D->MaitreActif = true;
}

void TMemTable::MasterChanged() {
  CheckBrowseMode();
  CalculerValeursMaitre();
  First();
}

void TMemTable::ChangementMaitre() {
  if (Active()) MasterChanged();
}

void TMemTable::DelierMaitre() {
  // Each data source lists its details, so this table must leave the list while the pointer to the
  // source is still known.
  if (FMasterSource) std::erase(FMasterSource->FDetails, this);
  FMasterSource = nullptr;
}

void TMemTable::SetMasterSource(TDataSource* Valeur) {
  if (Valeur == FMasterSource) return;
  DelierMaitre();
  FMasterSource = Valeur;
  if (FMasterSource) FMasterSource->FDetails.push_back(this);
  ChangementMaitre();
}

void TMemTable::SetMasterFields(const std::string& Valeur) {
  // On an open, linked table the recalculation is immediate, and it raises an error if a non-empty
  // detail list has another number of names. Going from one linked field to two therefore needs
  // the link inactive, or the detail list empty, between the two settings.
  FMasterFields = Valeur;
  ChangementMaitre();
}

void TMemTable::SetDetailFields(const std::string& Valeur) {
  FDetailFields = Valeur;
  ChangementMaitre();
}

// ---- Emptying and loading --------------------------------------------------------------------------------

void TMemTable::EmptyTable() {
  CheckActive();
  // A pending edit is cancelled while its record still exists. Vider then frees the records, so
  // whatever holds their addresses (orders, view, cursor, edit pointers) is reset below.
  // ProchainIdentifiant is not reset, so an old bookmark is not mistaken for a new record at the
  // same address.
  if (FState == dsEdit || FState == dsInsert || FState == dsSetKey) Cancel();
  D->Stock.Vider();
  D->Naturel.Invalider();
  for (auto& [def, ordre] : D->OrdresDefs) ordre->Invalider();
  if (D->OrdreChamps) D->OrdreChamps->Invalider();
  D->Vue.clear();
  D->VueValide = false;
  D->Enreg = nullptr;
  D->Pos = 0;
  D->EnregValide = D->PosValide = true;
  D->Bof = D->Eof = true;
  D->EnregEdite = nullptr;
  D->EnregAvantInsertion = nullptr;
  D->RangMax = 0;
  D->VersionsSupprimees.clear();
  DataEvent(evDonnees);
}

void TMemTable::LoadFromDataSet(TMemTable& Source, TCopyOptions Options) {
  if (&Source == this) DatabaseError("Une table ne peut pas être chargée depuis elle-même");
  Source.CheckLoadFromDataSet();
  // Noted before Open, so that a source that was closed is closed again at the end.
  const bool sourceOuverte = Source.Active();
  Source.Open();

  if (Options & mtcpoStructure) {
    Close();
    FFields.Clear();
    FFieldDefs.Clear();
    for (const auto& f : Source.Fields()) {
      if ((Options & mtcpoOnlyActiveFields) && !f->Visible()) continue;
      if (f->FieldKind() == fkCalculated && !(Options & mtcpoCalculated)) continue;
      if (f->FieldKind() == fkLookup && !(Options & mtcpoLookup)) continue;
      auto champ = CreerChampParDefaut(f->DataType());
      champ->SetFieldName(f->FieldName());
      champ->SetSize(f->Size());
      if (Options & mtcpoProperties) {
        champ->SetDisplayLabel(f->DisplayLabel());
        champ->SetVisible(f->Visible());
        champ->SetReadOnly(f->ReadOnly());
        champ->SetRequired(f->Required());
        champ->SetDisplayWidth(f->DisplayWidth());
        champ->SetAlignment(f->Alignment());
      }
      FFields.Add(std::move(champ));
    }
  }
  Open();
  if (!(Options & mtcpoAppend)) EmptyTable();

  // Pairs (source field, this table's field) of data fields to copy.
  std::vector<std::pair<TField*, TField*>> paires;
  for (int i = 0; i < Source.FieldCount(); ++i) {
    TField* s = Source.Fields()[i];
    // By index, the third source field fills the third field here whatever its name, and surplus
    // source fields are left out. Otherwise fields pair by name, and those without a counterpart
    // are skipped.
    TField* d = (Options & mtcpoFieldIndex) ? (i < FieldCount() ? FFields[i] : nullptr) : FindField(s->FieldName());
    if (d && d->FieldKind() == fkData) paires.emplace_back(s, d);
  }

  struct TRestauration {
    TMemTable& Source;
    TMemTable& Table;
    TBookmark Marque;
    bool Ouverte;
    ~TRestauration() {
      try {
        if (!Ouverte) Source.Close();
        else if (Source.BookmarkValid(Marque)) Source.GotoBookmark(Marque);
      } catch (...) {
        // Restoring the source's position is a courtesy; the load's own outcome stands.
      }
      Source.EnableControls();
      Table.EnableControls();
    }
  };
  Source.DisableControls();
  DisableControls();
  // Built right after both DisableControls calls, so each is matched by one EnableControls on any
  // way out. The destructor catches its own errors because one escaping it would end the program.
  TRestauration restauration{Source, *this, Source.GetBookmark(), sourceOuverte};

  Source.First();
  while (!Source.Eof()) {
    Append();
    try {
      for (auto& [s, d] : paires) {
        try {
          d->SetValue(s->Value());
        } catch (const Exception&) {
          // The option covers the assignment of a value only. Errors from the events or from Post
          // still stop the load.
          if (!(Options & mtcpoIgnoreErrors)) throw;
        }
        if (OnLoadField) OnLoadField(*this, d->FieldNo(), *d);
      }
      bool accepte = true;
      if (OnLoad) OnLoad(*this, accepte);
      if (accepte) Post();
      else Cancel();
    } catch (...) {
      // The row under way is cancelled so the table does not stay in insert state; rows posted
      // before the error remain.
      if (FState == dsInsert) Cancel();
      throw;
    }
    Source.Next();
  }
  First();
}

}  // namespace kel
