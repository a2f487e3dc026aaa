// TKELTable: the write path. A row is re-read from the engine just before it is edited; a post goes to
// the engine (and the database's record cache) around the memory table's own post; a delete goes to the
// engine before the memory row disappears; a new row of a detail table takes its master's key values.
// EmptyTable and CreateTable change the engine's table itself.
//
// While EnAlimentation is set the table writes its own rows (loading, re-read) and every step here stands
// aside. Long-text and blob changes that bypass the field-change tracking are found at post time by
// comparing the MD5 fingerprints taken when the edit began.
#include <algorithm>

#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "data/U_KELTableInterne.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELSysteme.h"

namespace kel {

using namespace table;

namespace {

bool Nulle(const Variant& Valeur) { return Valeur.EstNull() || Valeur.EstNonAssigne(); }

// Equal values, the two forms of NULL being the same value.
bool MemeValeur(const Variant& a, const Variant& b) { return (Nulle(a) && Nulle(b)) || a == b; }

// The fields a new detail row takes from its master's current row, found by their names (each detail row of an
// import passes here): kept for the last table and master met on this thread, while both lists of fields keep
// their stamps and the names are the same.
struct TChampsDuMaitre {
  uint64_t Empreinte = 0;
  uint64_t EmpreinteMaitre = 0;
  std::string Noms;
  std::vector<std::pair<TField*, const TField*>> Champs;
};

TChampsDuMaitre& ChampsDuMaitre() {
  thread_local TChampsDuMaitre champs;
  return champs;
}

}  // namespace

// ---- Hooks of the database's integrity declarations -----------------------------------------------------------

// The database writes the change, and carries a key change to the rows that refer to this one when it has
// integrity declarations for the table.
void TKELTable::ModificationCascade() {
  DataBase()->ModificationCascade(*this, ListeChampsModifies, NouvellesValeurChamps, ListeChampsClePrimaireModifies);
}

// The database deletes the current row, with the rows that depend on it when it has integrity declarations.
void TKELTable::SuppressionCascade() { DataBase()->SuppressionCascade(*this); }

// ---- Editing -------------------------------------------------------------------------------------------------

void TKELTable::EditAsync() {
  TTemporaire<bool> relire(RecupDerniereVersionEnreg, false);
  Edit();
}

void TKELTable::PrendreEmpreintes() {
  for (const auto& champ : Fields()) {
    if (ChampLong(*champ)) ListeValeursChampsMemo.push_back(champ->FieldName() + "=" + KELHachage::MD5(champ->AsString()));
  }
}

// Takes the engine's stored version of the current row into it; when a value differed the table is left
// in edit state with the stored values. Takes the fingerprints on the way.
void TKELTable::RelireDerniereVersion() {
  TKELDataBase& base = *DataBase();
  TKELDAL& moteur = *base.Moteur();
  TMemTable& reference = ReferenceDuMoteur(moteur);
  TStringList cle = dal::Decouper(TexteCleCourant(), SeparateurCle);
  if (!cle.empty() && cle.back().empty()) cle.pop_back();
  moteur.RecupererEnregistrements(*this, reference, ChampsClePrimaire(), {dal::Assembler(cle, SeparateurCle)});
  if (!reference.Active() || (reference.Bof() && reference.Eof())) {
    throw TKELDALException::CreateFmt("Enregistrement/Clé de la table \"%s\" a été modifié/supprimé !", FTableName);
  }
  if (!MappageActif) CalculerMappage();
  ListeValeursChampsMemo.clear();
  for (int i = 0; i < FieldCount(); ++i) {
    VerifierIndiceChamp(i, NbChampsMax);
    const int32_t j = Mappage[static_cast<size_t>(i)];
    if (j < 0) continue;
    TField& champ = *Fields()[i];
    const Variant stockee = champ.ConvertirValeur(moteur.ObtenirValeurChamp(*this, reference, i, j));
    const Variant actuelle = champ.Value();
    if (ChampLong(champ)) {
      const bool nulleVide = Nulle(stockee) && champ.AsString().empty();
      if (!nulleVide && !MemeValeur(stockee, actuelle)) {
        if (State() != dsEdit) Edit();
        champ.SetValue(stockee);
      }
      ListeValeursChampsMemo.push_back(champ.FieldName() + "=" + KELHachage::MD5(champ.AsString()));
    } else if (!MemeValeur(stockee, actuelle)) {
      if (State() != dsEdit) Edit();
      champ.SetValue(stockee);
    }
  }
}

// A change is written by the row's key as it was stored: a row another user deleted meanwhile would take the
// UPDATE without a word (no row matched) and the post would pass for stored. The row is looked up by that key
// before anything is written; a write block's statements wait for its end, so its rows are not looked up.
void TKELTable::VerifierLigneStockee() {
  TKELDataBase* base = DataBase();
  TKELDAL* moteur = base != nullptr ? base->Moteur() : nullptr;
  if (moteur == nullptr || moteur->BlocTransactionnelActif() || FCleEnEdition.empty() || ChampsClePrimaire().empty())
    return;
  TTemporaire<bool> alimentation(EnAlimentation, true);
  TMemTable& reference = ReferenceDuMoteur(*moteur);
  moteur->RecupererEnregistrements(*this, reference, ChampsClePrimaire(), {FCleEnEdition});
  if (!reference.Active() || (reference.Bof() && reference.Eof())) {
    throw TKELDALException::CreateFmt("Enregistrement/Clé de la table \"%s\" a été modifié/supprimé !", FTableName);
  }
}

void TKELTable::DoBeforeEdit() {
  if (EnAlimentation) return;
  DebutOperationInterne();
  try {
    TKELDataSet::DoBeforeEdit();
    TTemporaire<bool> alimentation(EnAlimentation, true);
    TKELDataBase* base = DataBase();
    TKELDAL* moteur = base != nullptr ? base->Moteur() : nullptr;
    if (moteur == nullptr) return;
    TStringList cle = dal::Decouper(TexteCleCourant(), SeparateurCle);
    if (!cle.empty() && cle.back().empty()) cle.pop_back();
    FCleEnEdition = ChampsClePrimaire().empty() ? std::string() : dal::Assembler(cle, SeparateurCle);
    int position = -1;
    if (base->TableIndexEnCache(FTableName, position)) base->VerifierEnregCacheExiste(FTableName, cle);
    // A row without key cannot be read again by it: its values find it when it is written.
    const bool relire = RecupDerniereVersionEnreg && !ChampsClePrimaire().empty();
    if (!moteur->BlocTransactionnelActif() && relire) {
      if (moteur->NomMoteur() == "SQLite") {
        ListeValeursChampsMemo.clear();
        PrendreEmpreintes();
      } else {
        RelireDerniereVersion();
      }
    }
    if (moteur->BlocTransactionnelActif() || !relire) PrendreEmpreintes();
    if (State() == dsEdit) {
      // The re-read changed the row: store it in memory and come back to it, then the caller's edit goes on.
      const TBookmark marque = GetBookmark();
      Post();
      TTemporaire<TDataSetNotifyEvent> avant(BeforeScroll, nullptr);
      TTemporaire<TDataSetNotifyEvent> apres(AfterScroll, nullptr);
      GotoBookmark(marque);
    }
  } catch (...) {
    // The edit is refused: the table stays in browse state, free for the next operation.
    if (State() == dsEdit) {
      TTemporaire<bool> alimentation(EnAlimentation, true);
      Cancel();
    }
    FinOperationInterne();
    throw;
  }
}

void TKELTable::DoAfterEdit() {
  TKELDataSet::DoAfterEdit();
  if (EnAlimentation) return;
  FinOperationInterne();
  FValeursAvantEdition.clear();
  FValeursAvantEdition.reserve(static_cast<size_t>(FieldCount()));
  for (const auto& champ : Fields()) FValeursAvantEdition.push_back(champ->FieldKind() == fkData ? champ->Value() : Variant());
  // Without a key the engine finds the stored row by all its values, those it had before this edit.
  ValeursAvantModification.clear();
  TKELDataBase* base = DataBase();
  if (ChampsClePrimaire().empty() && (base == nullptr || base->ObtenirChampsClePrimaire(FTableName).empty())) {
    ValeursAvantModification.reserve(static_cast<size_t>(FieldCount()));
    for (const auto& champ : Fields()) ValeursAvantModification.push_back(champ->Value());
  }
}

// ---- Posting ---------------------------------------------------------------------------------------------------

void TKELTable::RetablirValeursAvantEdition() {
  if (FValeursAvantEdition.size() != static_cast<size_t>(FieldCount()) || State() != dsBrowse || IsEmpty()) return;
  TTemporaire<bool> alimentation(EnAlimentation, true);
  TEvenementsSuspendus evenements(*this);
  try {
    Edit();
    for (int i = 0; i < FieldCount(); ++i) {
      TField& champ = *Fields()[i];
      if (champ.FieldKind() == fkData) champ.SetValue(FValeursAvantEdition[static_cast<size_t>(i)]);
    }
    Post();
  } catch (...) {
    // The engine's refusal is the error the caller gets; the row is left as it is.
    AnnulerApresEchec();
  }
  ListeChampsModifies.Vider();
  ListeChampsClePrimaireModifies.clear();
  ValeursAvantModification.clear();
}

void TKELTable::DoBeforePost() {
  TKELDataSet::DoBeforePost();
  if (EnAlimentation) return;
  if (OperationInterneEnCours()) throw TKELDALException("Opération interne en cours !");
  TKELDataBase* base = DataBase();
  if (base != nullptr) {
    if (!base->Connected()) throw TKELDALException("La base de données n'est pas connectée !");
    if (!AutoReposition()) {
      throw TKELDALException("Impossible d'exécuter cette action, la propriété AutoReposition a été modifié !");
    }
  }
  // A row the engine numbers is stored here, before the memory post's own check of the required fields: a
  // required field left without value is refused first, as that check refuses it (the row left in its state
  // for the caller to complete), rather than stored and then refused, which a second post would store again.
  if (State() == dsInsert && !ChampAutoInc().empty() && !ChampAutoIncForce() && base != nullptr && !OnPostError) {
    for (const auto& f : Fields()) {
      if (f->Required() && !f->ReadOnly() && f->FieldKind() == fkData && f->DataType() != ftAutoInc &&
          !dal::MemeTexte(f->FieldName(), ChampAutoInc()) && f->IsNull())
        DatabaseError(Format("Le champ '%s' doit avoir une valeur", f->DisplayName()));
    }
  }
  PostEnCours = true;
  StatePrecedent = State();
  try {
    for (const std::string& empreinte : ListeValeursChampsMemo) {
      const size_t egal = empreinte.find('=');
      const TField* champ = FindField(empreinte.substr(0, egal));
      if (champ == nullptr || egal == std::string::npos) continue;
      if (KELHachage::MD5(champ->AsString()) != empreinte.substr(egal + 1)) ListeChampsModifies.Ajouter(champ->FieldName());
    }
    if (StatePrecedent == dsEdit && ListeChampsModifies.Count() > 0) VerifierLigneStockee();
    if (NouvellesValeurChamps.empty()) {
      PreparerValeursChamps(true);
      MemoriserCleOrigine(true);
    }
    // The row's values as Value() gives them, read straight from this table's buffer where no OnValidate
    // could be proposing one: no temporary copy of each text. A table loaded already reads nothing more on a
    // field read: its buffer is read in place, not through a call for each field.
    const std::vector<Variant>* tampon = TableChargee() ? TamponEnSaisie() : nullptr;
    size_t i = 0;
    for (const auto& f : Fields()) {
      const TField& champ = *f;
      Variant& valeur = NouvellesValeurChamps[i++];
      if (champ.OnValidate || champ.DataSet() != this) {
        valeur = champ.Value();
        continue;
      }
      const int place = champ.Index();
      const Variant& stockee = tampon != nullptr && place >= 0 && static_cast<size_t>(place) < tampon->size()
                                   ? (*tampon)[static_cast<size_t>(place)]
                                   : GetFieldData(champ);
      if (stockee.EstNonAssigne() || stockee.EstNull()) valeur = Variant::Null();
      else valeur = stockee;
    }
    if (StatePrecedent == dsInsert && !ChampAutoInc().empty() && !ChampAutoIncForce() && base != nullptr) {
      // The engine numbers the row now, so that the memory post and its handlers see the number.
      base->Moteur()->Ajouter(*this, &NouvellesValeurChamps);
      SetChampAutoIncForce(false);
      if (const TField* champ = FindField(ChampAutoInc())) NouvellesValeurChamps[static_cast<size_t>(champ->Index())] = champ->Value();
      int position = -1;
      if (base->TableIndexEnCache(FTableName, position)) base->AjouterEnregTableEnCache(*this, NouvellesValeurChamps);
    } else if (MasterSource() != nullptr) {
      FDesactiverChargementDetail = true;
    }
  } catch (...) {
    // The row is refused: nothing stays pending, or the next append or edit would post it again.
    PostEnCours = false;
    if (MasterSource() != nullptr) FDesactiverChargementDetail = false;
    AnnulerApresEchec();
    throw;
  }
}

void TKELTable::DoPostRefuse() {
  TKELDataSet::DoPostRefuse();
  if (!EnAlimentation && MasterSource() != nullptr) FDesactiverChargementDetail = false;
}

void TKELTable::DoAfterPost() {
  if (EnAlimentation) {
    TKELDataSet::DoAfterPost();
    return;
  }
  TKELDataBase* base = DataBase();
  const bool modification = StatePrecedent == dsEdit && ListeChampsModifies.Count() > 0;
  const bool insertionSansAutoInc = StatePrecedent == dsInsert && ChampAutoInc().empty();
  // A row whose auto-increment value the caller forced is inserted here too; it joins the record cache like
  // any row inserted here (otherwise a cached table would miss it when opened again).
  const bool insertionIci = StatePrecedent == dsInsert && (ChampAutoInc().empty() || ChampAutoIncForce());
  auto oublierEcriture = [&] {
    PostEnCours = false;
    ListeValeursChampsMemo.clear();
    ListeChampsModifies.Vider();
    ListeChampsClePrimaireModifies.clear();
    ValeursAvantModification.clear();
  };
  try {
    if (base != nullptr) {
      if (!base->Connected()) throw TKELDALException("La base de données n'est pas connectée !");
      if (MasterSource() != nullptr) FDesactiverChargementDetail = false;
      if (modification) {
        ModificationCascade();
        ListeChampsClePrimaireModifies.clear();
      } else if (StatePrecedent == dsInsert && (ChampAutoInc().empty() || ChampAutoIncForce())) {
        base->Moteur()->Ajouter(*this, &NouvellesValeurChamps);
        SetChampAutoIncForce(false);
      }
      PostEnCours = false;
    }
  } catch (...) {
    // A new row the engine refused leaves memory too, a change it refused is taken back: memory holds no row
    // and no value the table does not.
    oublierEcriture();
    if (insertionIci) RetirerDernierInsere();
    if (modification) RetablirValeursAvantEdition();
    throw;
  }
  ListeValeursChampsMemo.clear();
  if (MasterSource() != nullptr && (modification || insertionSansAutoInc)) MasterChanged();

  int position = -1;
  const bool enCache = base != nullptr && base->TableIndexEnCache(FTableName, position);
  // The record cache follows what the engine now holds from the row just posted, before the after-post handler
  // runs: a handler that moves to another row, or fails, would leave the tables opened next from the cache
  // without the new row, or with a key changed as it was.
  if (enCache) {
    if (modification) base->ModifierEnregTableEnCache(*this, AnciennesValeurClePrimaire);
    else if (insertionIci) base->AjouterEnregTableEnCache(*this, NouvellesValeurChamps);
  }

  // The memory table's own step only runs AfterPost: without one, the block below moves the handlers away and
  // back and sets its flags back, nothing else. A filter handler keeps the block: taking it away and giving it
  // back is a change of filter (the rows resynchronised, the data sources told).
  if (AfterPost || OnFilterRecord()) {
    TTemporaire<bool> post(PostEnCours, true);
    TEvenementsSuspendus evenements(*this, gAfterPost | gOnCalcFields | gAfterInsert | gAfterScroll | gOnFilterRecord |
                                               gChamps);
    TTemporaire<bool> detail(FDesactiverChargementDetail, true);
    const bool autoReposition = AutoReposition();
    if (enCache && State() != dsBrowse) SetAutoReposition(false);
    try {
      TKELDataSet::DoAfterPost();
    } catch (...) {
      SetAutoReposition(autoReposition);
      ListeChampsModifies.Vider();
      throw;
    }
    SetAutoReposition(autoReposition);
  }
  ListeChampsModifies.Vider();
}

// ---- Rows written without the memory table ------------------------------------------------------------------

const TValeursChamps& TKELTable::RangeeNeuve() {
  const uint64_t empreinte = Fields().Empreinte();
  if (FEmpreinteRangeeNeuve != empreinte || FRangeeNeuveSansDefauts != IgnorerAjoutValeurParDefaut() ||
      FRangeeNeuve.size() != static_cast<size_t>(FieldCount())) {
    // One append, cancelled: the values each new row starts with (the defaults are texts read once).
    FEmpreinteRangeeNeuve = 0;
    Append();
    TValeursChamps valeurs;
    try {
      valeurs.reserve(static_cast<size_t>(FieldCount()));
      for (const auto& champ : Fields()) valeurs.push_back(champ->Value());
    } catch (...) {
      Cancel();
      throw;
    }
    Cancel();
    FRangeeNeuve = std::move(valeurs);
    FEmpreinteRangeeNeuve = empreinte;
    FRangeeNeuveSansDefauts = IgnorerAjoutValeurParDefaut();
  }
  return FRangeeNeuve;
}

const TKELTable::TLienInsertion& TKELTable::LienInsertion(TMemTable* Maitre) {
  TLienInsertion& lien = FLienInsertion;
  const uint64_t empreinte = Fields().Empreinte(), empreinteMaitre = Maitre != nullptr ? Maitre->Fields().Empreinte() : 0;
  if (empreinte != 0 && lien.Empreinte == empreinte && lien.Maitre == Maitre && lien.EmpreinteMaitre == empreinteMaitre &&
      lien.ChampAutoInc == ChampAutoInc() && (Maitre == nullptr || lien.MasterFields == MasterFields()))
    return lien;
  lien = TLienInsertion();
  lien.AutoInc = FindField(ChampAutoInc());
  if (Maitre != nullptr) {
    lien.Complet = true;
    for (const std::string& nom : Noms(MasterFields())) {
      TField* champ = FindField(nom);
      TField* champMaitre = Maitre->FindField(nom);
      if (champ == nullptr || champMaitre == nullptr) {
        lien.Complet = false;
        break;
      }
      lien.Champs.emplace_back(champ, champMaitre);
    }
  }
  lien.Empreinte = empreinte;
  lien.EmpreinteMaitre = empreinteMaitre;
  lien.Maitre = Maitre;
  lien.ChampAutoInc = ChampAutoInc();
  lien.MasterFields = MasterFields();
  return lien;
}

bool TKELTable::InsererRangee(TValeursChamps& Rangee, const std::function<void()>& Avant) {
  if (!Active() || State() != dsBrowse || EnAlimentation || OperationInterneEnCours() ||
      Rangee.size() != static_cast<size_t>(FieldCount()))
    return false;
  TKELDataBase* base = DataBase();
  if (base == nullptr || !base->Connected() || base->Moteur() == nullptr || !AutoReposition()) return false;
  // What a post does besides the insert: nothing of it may be asked for.
  if (Filtered() || OnFilterRecord() || ChampAutoInc().empty() || ChampAutoIncForce() ||
      BeforeInsert || AfterInsert || OnNewRecord || BeforePost || AfterPost || OnPostError || BeforeScroll ||
      AfterScroll || BeforeCancel || AfterCancel)
    return false;
  TDataSource* source = MasterSource();
  TMemTable* maitre = source != nullptr ? source->DataSet() : nullptr;
  const TLienInsertion& lien = LienInsertion(maitre);
  TField* autoInc = lien.AutoInc;
  if (autoInc == nullptr) return false;
  // The fields in their order, as many as the row's values (checked above).
  Variant* valeurs = Rangee.data();
  for (const auto& place : Fields()) {
    const TField& champ = *place;
    if (champ.FieldKind() != fkData || champ.OnValidate || champ.OnChange || champ.OnSetText) return false;
    // The post's own reading of the row: a value never set is NULL.
    Variant& valeur = *valeurs++;
    if (valeur.EstNonAssigne()) valeur = Variant::Null();
    if (&champ == autoInc ? !valeur.EstNull() : champ.Required() && valeur.EstNull()) return false;
  }
  // A detail's row belongs to its master's current row, as the post's new row would: the master shown in
  // browse state, the row's link fields holding its values.
  TValeursChamps maitreCourant;
  if (source != nullptr) {
    if (FModeChargement == mcComplet || FDesactiverChargementDetail || maitre == nullptr || !maitre->Active() ||
        maitre->State() != dsBrowse || maitre->IsEmpty() || !lien.Complet)
      return false;
    for (const auto& [champ, champMaitre] : lien.Champs) {
      if (!(Rangee[static_cast<size_t>(champ->Index())] == champ->ConvertirValeur(champMaitre->Value()))) return false;
      maitreCourant.push_back(champMaitre->Value());
    }
    // Rows of another master row still to be read again: that row's rows in memory would stay incomplete.
    if (FDetailARelire && !(FMaitreARelire == maitreCourant)) return false;
  }
  int32_t numero = 0;
  if (!base->Moteur()->AjouterRangee(*this, Rangee, numero, Avant)) return false;
  if (MasterSource() != nullptr) {
    FMaitreARelire = std::move(maitreCourant);
    FDetailARelire = true;
  }
  Rangee[static_cast<size_t>(autoInc->Index())] = autoInc->ConvertirValeur(Variant(static_cast<int64_t>(numero)));
  // The database's record cache of the table gets the row as the post gives it.
  int position = -1;
  if (base->TableIndexEnCache(FTableName, position)) base->AjouterEnregTableEnCache(*this, Rangee);
  return true;
}

// ---- Deleting and new rows -------------------------------------------------------------------------------------

void TKELTable::InternalDelete() {
  if (OperationInterneEnCours()) throw TKELDALException("Opération interne en cours !");
  if (TKELDataBase* base = DataBase()) {
    if (!base->Connected()) throw TKELDALException("La base de données n'est pas connectée !");
    SuppressionCascade();
    int position = -1;
    if (base->TableIndexEnCache(FTableName, position)) base->SupprimerEnregTableEnCache(FTableName, ObtenirValeursClePrimaire());
  }
  TKELDataSet::InternalDelete();
}

void TKELTable::DoOnNewRecord() {
  if (EnAlimentation) {
    TKELDataSet::DoOnNewRecord();
    return;
  }
  {
    // The default values are not the user's changes: their change, set-text and validation events wait.
    struct TEvenements {
      TField* Champ;
      TField::TFieldNotifyEvent OnChange, OnValidate;
      TField::TFieldSetTextEvent OnSetText;
    };
    std::vector<TEvenements> sauves;
    for (const auto& champ : Fields()) {
      if (!champ->OnChange && !champ->OnValidate && !champ->OnSetText) continue;
      sauves.push_back({champ.get(), std::move(champ->OnChange), std::move(champ->OnValidate), std::move(champ->OnSetText)});
      champ->OnChange = nullptr;
      champ->OnValidate = nullptr;
      champ->OnSetText = nullptr;
    }
    auto restaurer = [&] {
      for (TEvenements& e : sauves) {
        e.Champ->OnChange = std::move(e.OnChange);
        e.Champ->OnValidate = std::move(e.OnValidate);
        e.Champ->OnSetText = std::move(e.OnSetText);
      }
    };
    try {
      TKELDataSet::DoOnNewRecord();
    } catch (...) {
      restaurer();
      throw;
    }
    restaurer();
  }
  DebutOperationInterne();
  try {
    TDataSource* source = MasterSource();
    if (source != nullptr && source->DataSet() != nullptr) {
      TMemTable& maitre = *source->DataSet();
      const uint64_t empreinte = Fields().Empreinte();
      const uint64_t empreinteMaitre = maitre.Fields().Empreinte();
      TChampsDuMaitre& garde = ChampsDuMaitre();
      const auto garder = [&](std::vector<std::pair<TField*, const TField*>>&& Champs, std::string&& Noms) {
        garde.Champs = std::move(Champs);
        garde.Noms = std::move(Noms);
        garde.EmpreinteMaitre = empreinteMaitre;
        garde.Empreinte = empreinte;
      };
      if (garde.Empreinte != 0 && garde.Empreinte == empreinte && garde.EmpreinteMaitre == empreinteMaitre &&
          garde.Noms == MasterFields()) {
        // Taken out while the values are written: a handler may fill another table's new row meanwhile.
        std::vector<std::pair<TField*, const TField*>> champs = std::move(garde.Champs);
        std::string noms = std::move(garde.Noms);
        garde.Empreinte = 0;
        size_t i = 0;
        for (; i < champs.size(); ++i) {
          // A handler that gave the source another table or changed a list of fields: the names again.
          if (source->DataSet() != &maitre || Fields().Empreinte() != empreinte ||
              maitre.Fields().Empreinte() != empreinteMaitre)
            break;
          champs[i].first->SetValue(champs[i].second->Value());
        }
        if (i < champs.size()) {
          const TStringList liste = Noms(noms);
          for (; i < liste.size(); ++i) FieldByName(liste[i]).SetValue(source->DataSet()->FieldByName(liste[i]).Value());
        } else {
          garder(std::move(champs), std::move(noms));
        }
      } else {
        garde.Empreinte = 0;
        std::string noms = MasterFields();
        std::vector<std::pair<TField*, const TField*>> champs;
        for (const std::string& nom : Noms(noms)) {
          TField& champ = FieldByName(nom);
          const TField& champMaitre = source->DataSet()->FieldByName(nom);
          champs.emplace_back(&champ, &champMaitre);
          champ.SetValue(champMaitre.Value());
        }
        // Kept only when nothing changed under the writes.
        if (source->DataSet() == &maitre && Fields().Empreinte() == empreinte &&
            maitre.Fields().Empreinte() == empreinteMaitre)
          garder(std::move(champs), std::move(noms));
      }
    }
  } catch (...) {
    FinOperationInterne();
    throw;
  }
  FinOperationInterne();
}

// ---- The engine's table ----------------------------------------------------------------------------------------

void TKELTable::CreateTable() {
  TKELDataBase* base = DataBase();
  if (base == nullptr || base->Moteur() == nullptr) {
    throw TKELDALException::CreateFmt("Aucun moteur est relié à la base de données \"%s\" !", DatabaseName());
  }
  base->Moteur()->CreerTable(true, *this, *this);
  base->Moteur()->Rafraichir();
}

void TKELTable::BatchMove(TKELDataSet& KELDataSetSource, TKELBatchMode KELMode) {
  Tracer("BatchMove");
  FBatchMoves.push_back(std::make_unique<TKELBatchMove>(this));
  TKELBatchMove& batchMove = *FBatchMoves.back();
  batchMove.SetDestination(this);
  batchMove.SetSource(&KELDataSetSource);
  batchMove.SetMode(KELMode);
  batchMove.Execute();
}

void TKELTable::EmptyTable() {
  TKELDataBase* base = DataBase();
  if (base == nullptr || base->Moteur() == nullptr) {
    throw TKELDALException::CreateFmt("Aucun moteur est relié à la base de données \"%s\" !", DatabaseName());
  }
  // The engine first: rows it refuses to delete stay shown, and cached, as they stay stored.
  base->Moteur()->ViderTable(FTableName);
  TMemTable::EmptyTable();
  base->SupprimerTableIndexEnCache(FTableName);
}

}  // namespace kel
