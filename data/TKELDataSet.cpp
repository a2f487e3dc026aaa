// TKELDataSet: change tracking, loading rules, refresh, filtering without refresh events, events saved
// and restored, opening trace.
#include "data/TKELDataSet.h"

#include <utility>

#include "data/U_KELDAL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// A value changed for a scope and restored whatever the way out (an event switched off, a flag set).
template <typename T> class TValeurTemporaire {
public:
  // The reference is kept, not a copy, so the guarded variable must outlive this object. The old
  // value is moved out before the new one is written.
  TValeurTemporaire(T& Valeur, T Nouvelle) : FValeur(Valeur), FAvant(std::move(Valeur)) {
    FValeur = std::move(Nouvelle);
  }
  // Restores the value held at construction, overwriting whatever was assigned to the variable in
  // the meantime.
  ~TValeurTemporaire() { FValeur = std::move(FAvant); }
  // Copying is forbidden because two guards on one variable would each restore it, the second with
  // a moved-from value.
  TValeurTemporaire(const TValeurTemporaire&) = delete;
  TValeurTemporaire& operator=(const TValeurTemporaire&) = delete;

private:
  T& FValeur;
  T FAvant;
};

using TEvenementSuspendu = TValeurTemporaire<TMemTable::TDataSetNotifyEvent>;

// A saved handler goes back only into an empty slot, so a handler installed while events were off
// wins over the saved one.
template <typename E> void Rendre(E& Evenement, E& Sauve) {
  if (!Evenement) Evenement = std::move(Sauve);
}

TStringList Colonnes(const std::string& liste) { return dal::Decouper(liste, ";"); }

}  // namespace

TKELDataSet::TKELDataSet() { SetAutoReposition(true); }

// Closing can raise, and an exception leaving a destructor would end the program, so a standard
// exception is logged instead. The database is released afterwards because DoBeforeClose still
// uses FDataBase during the close.
TKELDataSet::~TKELDataSet() {
  if (Active()) {
    try {
      Close();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TKELDataSet.Destroy", MessageException(e));
    }
  }
  if (FDataBase != nullptr) {
    FDataBase->RetirerKELDataSet(this);
    FDataBase->DesabonnerDataSet(this);
  }
}

// ---- Database binding ----------------------------------------------------------------------------------

TKELDataBase* TKELDataSet::DataBase() {
  // The binding is lazy: a name given before its database could be found is looked up again on
  // each call until one is bound.
  if (FDataBase == nullptr && !FDatabaseName.empty()) SetDataBase(TKELDataBase::ChercherDataBase(FDatabaseName));
  return FDataBase;
}

void TKELDataSet::SetDataBase(TKELDataBase* Valeur) {
  // Returning early on the same pointer avoids subscribing this dataset twice.
  if (FDataBase == Valeur) return;
  if (FDataBase != nullptr) FDataBase->DesabonnerDataSet(this);
  FDataBase = Valeur;
  if (FDataBase != nullptr) FDataBase->AbonnerDataSet(this);
}

// An explicit name takes precedence; the bound database's own name serves when none was given.
std::string TKELDataSet::DatabaseName() const {
  if (!FDatabaseName.empty() || FDataBase == nullptr) return FDatabaseName;
  return FDataBase->DatabaseName();
}

void TKELDataSet::SetDatabaseName(const std::string& Valeur) {
  FDatabaseName = Valeur;
  SetDataBase(TKELDataBase::ChercherDataBase(Valeur));
}

// Forgets the pointer without unsubscribing, since the database is going away. FDatabaseName is
// kept, so DataBase() can bind by name again later. A notice from a database other than the bound
// one is ignored.
void TKELDataSet::NotificationDataBaseDetruite(TKELDataBase* Base) {
  if (FDataBase == Base) FDataBase = nullptr;
}

void TKELDataSet::CreerTable(TMemTable& Source) {
  TKELDataBase* base = DataBase();
  if (base == nullptr || base->Moteur() == nullptr) {
    throw TKELDALException::CreateFmt("Aucun moteur d'assigné pour la base de données \"%s\" !", DatabaseName());
  }
  base->Moteur()->CreerTable(false, Source, *this);
}

// ---- Change tracking -------------------------------------------------------------------------------------

namespace {

// UpperCase(Nom) == Majuscule, compared in place (the upper-casing is ASCII's: every row of an insert asks).
bool MemeNomMajuscule(const std::string& Nom, const std::string& Majuscule) {
  if (Nom.size() != Majuscule.size()) return false;
  for (size_t i = 0; i < Nom.size(); ++i) {
    const char c = Nom[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != Majuscule[i]) return false;
  }
  return true;
}

}  // namespace

// Tracking comes before the write so that AsString() still gives the old value. Rows loaded under
// EnAlimentation, and fields that are not data fields, leave no trace in the lists.
void TKELDataSet::SetFieldData(TField& Field, const Variant& Valeur) {
  if (!EnAlimentation && Field.FieldKind() == fkData) {
    // Upper-casing keeps the length: a name of another length is not the auto-increment field's.
    if (State() == dsInsert && Field.FieldName().size() == FChampAutoInc.size() &&
        MemeNomMajuscule(Field.FieldName(), FChampAutoInc)) {
      TKELDataBase* base = DataBase();
      if (base != nullptr && base->Moteur() != nullptr && base->Moteur()->NomMoteur() == "SQLite") {
        FChampAutoIncForce = true;
      }
    }
    // Only the first change of a field during an edit is recorded. If a key column goes from 5 to
    // 6 and then to 7, the key list keeps the one entry with 5, the value the row had before.
    if (State() == dsEdit && !ListeChampsModifies.Contient(Field.FieldName())) {
      ListeChampsModifies.Ajouter(Field.FieldName());
      // The test is made on the text of the key, as the callers of the list expect.
      if (KELChaine::PosIgnoreCase(Field.FieldName() + ";", FChampsClePrimaire + ";") > 0) {
        ListeChampsClePrimaireModifies.push_back(Field.FieldName() + "=" + Field.AsString());
      }
    }
  }
  const bool lectureSeule = Field.ReadOnly();
  // Read-only is lifted for the write, so code can fill a field marked read-only. The previous
  // setting is put back on both the normal and the failing path.
  Field.SetReadOnly(false);
  try {
    TMemTable::SetFieldData(Field, Valeur);
  } catch (...) {
    Field.SetReadOnly(lectureSeule);
    throw;
  }
  Field.SetReadOnly(lectureSeule);
}

// Answers false in just one case: outside a load, for the auto-increment data field. That is the
// field whose write during an insert can set FChampAutoIncForce in SetFieldData; neither the state
// nor the engine is tested here.
bool TKELDataSet::EffacementNeutre(const TField& Field) const {
  return EnAlimentation || Field.FieldKind() != fkData || Field.FieldName().size() != FChampAutoInc.size() ||
         !MemeNomMajuscule(Field.FieldName(), FChampAutoInc);
}

// Null text fields without a default start as empty strings. This is done before the inherited
// call so that code run there finds them filled and can still replace them. The flag is lowered
// last, so a write to the auto-increment field during this preparation does not count as forced.
void TKELDataSet::DoOnNewRecord() {
  if (!EnAlimentation) {
    for (const auto& champ : Fields()) {
      // The default first: nearly every field has one.
      if (champ->DefaultExpression().empty() && (champ->DataType() == ftString || champ->DataType() == ftWideString) &&
          champ->FieldKind() == fkData && champ->IsNull()) {
        champ->SetAsString("");
      }
    }
  }
  TMemTable::DoOnNewRecord();
  FChampAutoIncForce = false;
}

// The key is memorised before the edit begins, while the fields still hold the values of the
// existing row. DoBeforeInsert has no such step, as a new row has no earlier key.
void TKELDataSet::DoBeforeEdit() {
  PreparerValeursChamps(false);
  MemoriserCleOrigine(false);
  TMemTable::DoBeforeEdit();
}

void TKELDataSet::DoBeforeInsert() {
  PreparerValeursChamps(false);
  TMemTable::DoBeforeInsert();
}

void TKELDataSet::DoAfterCancel() {
  ListeChampsModifies.Vider();
  ListeChampsClePrimaireModifies.clear();
  ValeursAvantModification.clear();
  FChampAutoIncForce = false;
  TMemTable::DoAfterCancel();
}

void TKELDataSet::DoPostRefuse() {
  // A post run while the dataset writes its own rows never marked itself in progress.
  if (!EnAlimentation) PostEnCours = false;
}

// An error raised by Cancel() is swallowed, so this can be called while handling a failure without
// replacing the error already under way.
void TKELDataSet::AnnulerApresEchec() {
  if (State() != dsEdit && State() != dsInsert) return;
  try {
    Cancel();
  } catch (...) {
  }
}

// Without Forcer, nothing is reset during a load or a post, so the values in use by a post survive
// a nested call. The list has one slot more than there are fields: 5 fields give 6 slots.
void TKELDataSet::PreparerValeursChamps(bool Forcer) {
  if (Forcer || (!EnAlimentation && !PostEnCours)) {
    // Emptied and grown rather than assigned: unassigned values are built in place, not copied one by one.
    NouvellesValeurChamps.clear();
    NouvellesValeurChamps.resize(static_cast<size_t>(FieldCount()) + 1);
  }
}

// Values are stored in the order of the columns in FChampsClePrimaire. An empty key list simply
// leaves the result empty.
void TKELDataSet::MemoriserCleOrigine(bool Forcer) {
  if (EnAlimentation && !Forcer) return;
  AnciennesValeurClePrimaire.clear();
  for (const std::string& colonne : Colonnes(FChampsClePrimaire)) {
    AnciennesValeurClePrimaire.push_back(FieldByName(colonne).AsString());
  }
}

// During a load the stored list is returned untouched. Otherwise it is refilled from the current
// row, and since a reference to the member is returned, a caller that needs the values after
// moving to another row must copy them.
const TStringList& TKELDataSet::ObtenirValeursClePrimaire() {
  if (EnAlimentation) return ListeValeursClePrimaire;
  const TStringList colonnes = Colonnes(FChampsClePrimaire);
  for (size_t i = 0; i < colonnes.size(); ++i) {
    const std::string valeur = FieldByName(colonnes[i]).AsString();
    if (i < ListeValeursClePrimaire.size()) ListeValeursClePrimaire[i] = valeur;
    else ListeValeursClePrimaire.push_back(valeur);
  }
  return ListeValeursClePrimaire;
}

// Outside a load this is the ordinary before-post step. During a load the inherited step is
// skipped and the row only serves to raise the highest auto-increment value: from a maximum of 0,
// rows 3, 12 and 7 leave 12.
void TKELDataSet::DoBeforePost() {
  if (!EnAlimentation) {
    TMemTable::DoBeforePost();
    return;
  }
  if (FChampAutoInc.empty()) return;
  // The position is looked up once and reused for the following rows; -1 means not known yet.
  // DoAfterClose resets it, because the next opening may order the fields differently.
  if (PosChampAutoInc < 0) {
    const TField* champ = FindField(FChampAutoInc);
    if (champ == nullptr) return;
    PosChampAutoInc = champ->Index();
  }
  const TField* champ = Fields()[PosChampAutoInc];
  if (!champ->IsNull() && champ->AsLargeInt() > AutoIncMax()) SetAutoIncMax(champ->AsLargeInt());
}

// ---- Opening and closing ---------------------------------------------------------------------------------

void TKELDataSet::RemplacerChampsMemo() {
  for (int i = 0; i < FieldCount(); ++i) {
    TField* ancien = Fields()[i];
    if (ancien->DataType() != ftMemo) continue;
    auto champ = std::make_unique<TWideMemoField>();
    champ->SetAlignment(ancien->Alignment());
    champ->SetDisplayLabel(ancien->DisplayLabel());
    champ->SetDisplayWidth(ancien->DisplayWidth());
    champ->SetFieldKind(ancien->FieldKind());
    champ->SetFieldName(ancien->FieldName());
    champ->SetName(ancien->Name());
    champ->SetKeyFields(ancien->KeyFields());
    champ->SetLookupCache(ancien->LookupCache());
    champ->SetLookupDataSet(ancien->LookupDataSet());
    champ->SetLookupKeyFields(ancien->LookupKeyFields());
    champ->SetLookupResultField(ancien->LookupResultField());
    champ->SetReadOnly(ancien->ReadOnly());
    champ->SetRequired(ancien->Required());
    champ->SetSize(ancien->Size());
    champ->SetTag(ancien->Tag());
    champ->SetVisible(ancien->Visible());
    Fields().Remove(ancien);
    Fields().Insert(i, std::move(champ));
  }
}

// The memo fields are swapped while the dataset is still closed. On the reopening made by a
// refresh, the inherited before-open step is skipped.
void TKELDataSet::DoBeforeOpen() {
  RemplacerChampsMemo();
  if (!RafraichissementEnCours) TMemTable::DoBeforeOpen();
  if (ChampAutoIncDepuisStructure()) {
    TKELDataBase* base = DataBase();
    if (base != nullptr) FChampAutoInc = base->ObtenirChampAutoInc(NomTable(false));
  }
}

// The internal operation started here is ended by DoAfterClose, so the two calls must stay paired.
void TKELDataSet::DoBeforeClose() {
  DebutOperationInterne();
  try {
    TMemTable::DoBeforeClose();
  } catch (...) {
    // A before-close handler that refuses leaves the dataset open: its posts and deletes must still go.
    FinOperationInterne();
    throw;
  }
  // Done after the inherited step, so a refused close leaves the dataset registered. FDataBase is
  // read directly because DataBase() could bind a database in the middle of closing.
  if (FDataBase != nullptr) FDataBase->RetirerKELDataSet(this);
}

void TKELDataSet::DoAfterClose() {
  // Shared by both paths, so a failing after-close handler cannot leave the internal operation
  // open or a stale field position behind.
  auto terminer = [&] {
    // When the flag is false, the fields and index definitions are dropped so that the next
    // opening starts without them; the flag then returns to true.
    if (!FChampsPersistantsExiste) {
      Fields().Clear();
      IndexDefs().Clear();
      FChampsPersistantsExiste = true;
    }
    PosChampAutoInc = -1;
    FinOperationInterne();
  };
  try {
    TMemTable::DoAfterClose();
  } catch (...) {
    terminer();
    throw;
  }
  terminer();
}

// ---- Counting --------------------------------------------------------------------------------------------

void TKELDataSet::ErreurFerme() const {
  throw TKELDALException::CreateFmt("%s: Impossible d'effectuer cette opération sur un ensemble de données fermé !",
                                    Name());
}

int TKELDataSet::GetRecordCount() {
  if (!Active()) ErreurFerme();
  return TMemTable::GetRecordCount();
}

// A closed dataset counts as empty, whereas GetRecordCount() raises an error. With a filter on, a
// row being edited or inserted, or any current record, is enough to answer false without counting.
bool TKELDataSet::IsEmpty() {
  if (Active() && !Filtered()) return RecordCount() == 0;
  if (State() == dsEdit || State() == dsInsert || (Active() && CurrentRecord() != nullptr)) return false;
  if (Active()) return RecordCount() == 0;
  return true;
}

bool TKELDataSet::IgnorerTrimRightSurChamp(const std::string& NomChamp) const {
  return FListeChampsIgnorerTrimRight.Contient(NomChamp);
}

// ---- Refresh -----------------------------------------------------------------------------------------------

std::string TKELDataSet::ChampsRechercheRafraichissement() {
  std::string champs;
  for (const auto& champ : Fields()) {
    if (champ->FieldKind() != fkData) continue;
    const TFieldType type = champ->DataType();
    if (type == ftMemo || type == ftWideMemo || type == ftBlob) continue;
    if (!champs.empty()) champs += ';';
    champs += champ->FieldName();
  }
  return champs;
}

// The result of Locate is ignored: a row that no longer exists after the refresh is not an error.
void TKELDataSet::RepositionnerApresRafraichissement(const TValeursChamps& Valeurs) {
  Locate(ChampsLocate, Valeurs, 0);
}

// The reload itself happens here, as a close followed by an open. DoAfterRefresh then goes back to
// the row and releases what was taken, and every failure past the first block releases it through
// FinRafraichissement().
void TKELDataSet::DoBeforeRefresh() {
  if (!Active()) ErreurFerme();
  TMemTable::DoBeforeRefresh();
  if (!EnAlimentation) {
    RafraichissementEnCours = true;
    try {
      // A pending edit is settled before the internal operation starts, while its post is still
      // handled as an ordinary one.
      CheckBrowseMode();
      Resync();
    } catch (...) {
      // Only the flag is lowered here: DebutOperationInterne() has not run yet, and
      // FinRafraichissement() would end an operation that never began.
      RafraichissementEnCours = false;
      throw;
    }
    DebutOperationInterne();
  }
  try {
    ChampsLocate = ChampsRechercheRafraichissement();
    if (ChampsLocate.empty()) {
      throw TKELDALException(
          "Rafraichissement impossible! Aucun champ identifié pour la recherche d'enregistrement !");
    }
    // The values are read in the order of ChampsLocate, and before Close(), after which the
    // current row is gone.
    Arr.clear();
    for (const std::string& colonne : Colonnes(ChampsLocate)) Arr.push_back(FieldByName(colonne).Value());
    DisableControls();
    FControlesDesactives = true;
    AvantRafraichissement();
    // The handlers are detached so that the close and reopen do not look like the user's own. They
    // are handed back on both paths before anything else happens.
    std::unique_ptr<TEvenementsKELDataSet> evenements = DesactiverEvenements();
    try {
      Close();
      Open();
    } catch (...) {
      ReactiverEvenements(std::move(evenements));
      throw;
    }
    ReactiverEvenements(std::move(evenements));
  } catch (...) {
    FinRafraichissement();
    throw;
  }
}

void TKELDataSet::DoAfterRefresh() {
  TMemTable::DoAfterRefresh();
  // A refresh during a load leaves RafraichissementEnCours false but has still disabled the
  // controls, so both flags are tested.
  if (!RafraichissementEnCours && !FControlesDesactives) return;
  if (RafraichissementEnCours && !EnAlimentation) {
    try {
      // Returning to the row must not fire the scroll handlers. Both are restored at the end of
      // this block, before the controls are enabled again.
      TEvenementSuspendu avant(BeforeScroll, nullptr);
      TEvenementSuspendu apres(AfterScroll, nullptr);
      RepositionnerApresRafraichissement(Arr);
    } catch (...) {
      FinRafraichissement();
      throw;
    }
  }
  FinRafraichissement();
}

// Each flag guards one release and is lowered with it, so a second call neither enables the
// controls nor ends the internal operation twice.
void TKELDataSet::FinRafraichissement() {
  if (FControlesDesactives) {
    FControlesDesactives = false;
    EnableControls();
  }
  Arr.clear();
  if (RafraichissementEnCours) {
    FinOperationInterne();
    RafraichissementEnCours = false;
  }
}

// ---- Filtering ---------------------------------------------------------------------------------------------

void TKELDataSet::SetFiltered(bool Valeur) {
  if (Valeur == Filtered()) return;
  if (!Active()) {
    TMemTable::SetFiltered(Valeur);
    return;
  }
  // The refresh handlers are emptied and EnAlimentation raised for the rest of the method; the
  // guards restore all three even if a post fails.
  TEvenementSuspendu avant(BeforeRefresh, nullptr);
  TEvenementSuspendu apres(AfterRefresh, nullptr);
  TValeurTemporaire<bool> alimentation(EnAlimentation, true);
  if (State() == dsEdit || State() == dsInsert) {
    if (Modified()) {
      // The modified row is posted as the operator's own post would be.
      EnAlimentation = false;
      Post();
      EnAlimentation = true;
    } else {
      Cancel();
    }
  } else if (State() == dsSetKey) {
    Post();
  }
  TMemTable::SetFiltered(Valeur);
}

void TKELDataSet::SetFilter(const std::string& Valeur) {
  if (!Active()) {
    TMemTable::SetFilter(Valeur);
    return;
  }
  TEvenementSuspendu avant(BeforeRefresh, nullptr);
  TEvenementSuspendu apres(AfterRefresh, nullptr);
  TValeurTemporaire<bool> alimentation(EnAlimentation, true);
  TMemTable::SetFilter(Valeur);
}

// ---- Events ------------------------------------------------------------------------------------------------

std::unique_ptr<TEvenementsKELDataSet> TKELDataSet::DesactiverEvenements() {
  auto e = std::make_unique<TEvenementsKELDataSet>();
  e->EvtBeforeCancel = std::move(BeforeCancel);
  e->EvtBeforeClose = std::move(BeforeClose);
  e->EvtBeforeDelete = std::move(BeforeDelete);
  e->EvtBeforeEdit = std::move(BeforeEdit);
  e->EvtBeforeInsert = std::move(BeforeInsert);
  e->EvtBeforeOpen = std::move(BeforeOpen);
  e->EvtBeforePost = std::move(BeforePost);
  e->EvtBeforeRefresh = std::move(BeforeRefresh);
  e->EvtBeforeScroll = std::move(BeforeScroll);
  e->EvtAfterCancel = std::move(AfterCancel);
  e->EvtAfterClose = std::move(AfterClose);
  e->EvtAfterDelete = std::move(AfterDelete);
  e->EvtAfterEdit = std::move(AfterEdit);
  e->EvtAfterInsert = std::move(AfterInsert);
  e->EvtAfterOpen = std::move(AfterOpen);
  e->EvtAfterPost = std::move(AfterPost);
  e->EvtAfterRefresh = std::move(AfterRefresh);
  e->EvtAfterScroll = std::move(AfterScroll);
  e->EvtOnCalcFields = std::move(OnCalcFields);
  e->EvtOnDeleteError = std::move(OnDeleteError);
  e->EvtOnEditError = std::move(OnEditError);
  e->EvtOnFilterRecord = OnFilterRecord();
  e->EvtOnLoad = std::move(OnLoad);
  e->EvtOnLoadField = std::move(OnLoadField);
  e->EvtOnNewRecord = std::move(OnNewRecord);
  e->EvtOnPostError = std::move(OnPostError);
  for (const auto& champ : Fields()) {
    if (!champ->OnChange && !champ->OnValidate && !champ->OnGetText && !champ->OnSetText) continue;
    // Saved by field name rather than by pointer, because closing may clear the fields and opening
    // create new ones.
    TEvenementsTField& f = e->EvenementsChamps[champ->FieldName()];
    f.EvtOnChange = std::move(champ->OnChange);
    f.EvtOnValidate = std::move(champ->OnValidate);
    f.EvtOnGetText = std::move(champ->OnGetText);
    f.EvtOnSetText = std::move(champ->OnSetText);
    champ->OnChange = nullptr;
    champ->OnValidate = nullptr;
    champ->OnGetText = nullptr;
    champ->OnSetText = nullptr;
  }
  e->EvenementsDesactives = true;
  // A moved-from handler is not guaranteed to be empty, so each slot is cleared explicitly.
  // Rendre() relies on this, since it fills empty slots only.
  BeforeCancel = BeforeClose = BeforeDelete = BeforeEdit = BeforeInsert = BeforeOpen = BeforePost = nullptr;
  BeforeRefresh = BeforeScroll = AfterCancel = AfterClose = AfterDelete = AfterEdit = AfterInsert = nullptr;
  AfterOpen = AfterPost = AfterRefresh = AfterScroll = OnCalcFields = OnNewRecord = nullptr;
  OnDeleteError = OnEditError = OnPostError = nullptr;
  OnLoad = nullptr;
  OnLoadField = nullptr;
  if (OnFilterRecord()) SetOnFilterRecord(nullptr);
  return e;
}

// Takes ownership, so the saved object is destroyed on return. A null pointer, or an object not
// marked as deactivated, changes nothing.
void TKELDataSet::ReactiverEvenements(std::unique_ptr<TEvenementsKELDataSet> Evenements) {
  if (!Evenements || !Evenements->EvenementsDesactives) return;
  TEvenementsKELDataSet& e = *Evenements;
  Rendre(BeforeCancel, e.EvtBeforeCancel);
  Rendre(BeforeClose, e.EvtBeforeClose);
  Rendre(BeforeDelete, e.EvtBeforeDelete);
  Rendre(BeforeEdit, e.EvtBeforeEdit);
  Rendre(BeforeInsert, e.EvtBeforeInsert);
  Rendre(BeforeOpen, e.EvtBeforeOpen);
  Rendre(BeforePost, e.EvtBeforePost);
  Rendre(BeforeRefresh, e.EvtBeforeRefresh);
  Rendre(BeforeScroll, e.EvtBeforeScroll);
  Rendre(AfterCancel, e.EvtAfterCancel);
  Rendre(AfterClose, e.EvtAfterClose);
  Rendre(AfterDelete, e.EvtAfterDelete);
  Rendre(AfterEdit, e.EvtAfterEdit);
  Rendre(AfterInsert, e.EvtAfterInsert);
  Rendre(AfterOpen, e.EvtAfterOpen);
  Rendre(AfterPost, e.EvtAfterPost);
  Rendre(AfterRefresh, e.EvtAfterRefresh);
  Rendre(AfterScroll, e.EvtAfterScroll);
  Rendre(OnCalcFields, e.EvtOnCalcFields);
  Rendre(OnDeleteError, e.EvtOnDeleteError);
  Rendre(OnEditError, e.EvtOnEditError);
  Rendre(OnLoad, e.EvtOnLoad);
  Rendre(OnLoadField, e.EvtOnLoadField);
  Rendre(OnNewRecord, e.EvtOnNewRecord);
  Rendre(OnPostError, e.EvtOnPostError);
  if (!OnFilterRecord() && e.EvtOnFilterRecord) SetOnFilterRecord(std::move(e.EvtOnFilterRecord));
  for (auto& [nom, evenements] : e.EvenementsChamps) {
    TField* champ = FindField(nom);
    // A field that did not come back with the reopening is skipped, and its saved handlers go with
    // the object.
    if (champ == nullptr) continue;
    Rendre(champ->OnChange, evenements.EvtOnChange);
    Rendre(champ->OnValidate, evenements.EvtOnValidate);
    Rendre(champ->OnGetText, evenements.EvtOnGetText);
    Rendre(champ->OnSetText, evenements.EvtOnSetText);
  }
}

// ---- Master and trace --------------------------------------------------------------------------------------

void TKELDataSet::OuvrirDataSetMaitre() {
  TDataSource* source = MasterSource();
  if (source == nullptr) return;
  if (source->DataSet() == nullptr) {
    throw TKELDALException::CreateFmt("Il faut renseigner le dataset pour \"%s\" !", source->Name());
  }
  if (!source->DataSet()->Active()) source->DataSet()->Open();
}

void TKELDataSet::DebutTrace() {
  const TDateTime maintenant = KELLog::Maintenant();
  // Only the fraction of the day is kept: 18:00 is 0.75 whatever the date.
  TempsTrace = maintenant - static_cast<int64_t>(maintenant);
}

void TKELDataSet::FinTrace(const std::string& Texte) {
  const TDateTime maintenant = KELLog::Maintenant();
  TDateTime ecoule = (maintenant - static_cast<int64_t>(maintenant)) - TempsTrace;
  // A negative difference means midnight was crossed. From 0.9999 to 0.0001 gives -0.9998, and
  // adding one day gives 0.0002, about 17 seconds.
  if (ecoule < 0) ecoule += 1;
  int heures = 0, minutes = 0, secondes = 0, millisecondes = 0;
  DecodeTime(ecoule, heures, minutes, secondes, millisecondes);
  KELLog::Ecrire(ClassName() + (Texte.empty() ? std::string() : "." + Texte) + " (tps ouverture et mise en memoire)",
                 Format("%.2d s %.3d ms", secondes, millisecondes));
}

}  // namespace kel
