// The memory table's life cycle, cursor, editing and events (the class contract is in MemTable.h; orders,
// searches, filters, master-detail and loading are in MemTableRecherche.cpp).
//
// The cursor is kept lazily: after a post, an insert or a change of order it holds either the record it
// is on (its position in the visible rows found by a binary search when asked) or a row number (its record
// found when asked). So a run of Append/Post never sorts or searches anything until a row is read.
#include "data/memtable/MemTable.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "data/memtable/MemTableInterne.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/MessageCleEnDouble.h"

namespace kel {

using memtable::EstNul;

namespace {

// Gap left between the natural-order ranks of appended records, so that inserted records fit between them.
constexpr int64_t PasRang = int64_t{1} << 20;
// As a row number it lies past the end of every view, so PositionCourante clamps it to the last
// row: with 5 visible rows, min(PositionFin, 4) gives 4.
constexpr size_t PositionFin = std::numeric_limits<size_t>::max();

// GetFieldData returns a reference, so the value it gives for "nothing to read" has to outlive the
// call; hence one static instance.
const Variant& Nul() {
  static const Variant nul;
  return nul;
}

// Restores the state and the special buffers after a calculated-fields or filter handler.
class TEtatTemporaire {
public:
  // FAncien is read in the initializer list, before the body overwrites the state. The state is
  // assigned directly rather than through SetState, so data sources hear nothing of the temporary
  // change.
  TEtatTemporaire(std::atomic<TDataSetState>& etat, TDataSetState nouveau) : FEtat(etat), FAncien(etat) {
    etat = nouveau;
  }
  // Runs on an exception as well, so a handler that throws cannot leave the table in a calculation
  // or filter state.
  ~TEtatTemporaire() { FEtat = FAncien; }
  TEtatTemporaire(const TEtatTemporaire&) = delete;
  TEtatTemporaire& operator=(const TEtatTemporaire&) = delete;

private:
  std::atomic<TDataSetState>& FEtat;
  TDataSetState FAncien;
};

}  // namespace

// ---- TDataSource ---------------------------------------------------------------------------------------

TDataSource::~TDataSource() {
  // Unlinking comes first, while the details are still attached: each one is told that its master
  // has no data set any more. Only then are their pointers to this source cut.
  SetDataSet(nullptr);
  for (TMemTable* d : FDetails) d->FMasterSource = nullptr;
}

// The source leaves the old table's list before it joins the new one, and the details are told
// once FDataSet already has its new value. They are walked from a copy because a detail's reaction
// may change FDetails.
void TDataSource::SetDataSet(TMemTable* Valeur) {
  if (Valeur == FDataSet) return;
  if (FDataSet) std::erase(FDataSet->FSources, this);
  FDataSet = Valeur;
  if (FDataSet) FDataSet->FSources.push_back(this);
  const std::vector<TMemTable*> details = FDetails;
  for (TMemTable* d : details) d->ChangementMaitre();
}

// Observers and writers draw their tokens from one counter, so a token given to an observer is not
// also given to a writer. The token is what RetirerObservateur needs; an unknown token removes
// nothing.
int TDataSource::AjouterObservateur(TObservateur Observateur) {
  FObservateurs.emplace_back(++FDernierJeton, std::move(Observateur));
  return FDernierJeton;
}

void TDataSource::RetirerObservateur(int Jeton) {
  std::erase_if(FObservateurs, [Jeton](const auto& o) { return o.first == Jeton; });
}

int TDataSource::AjouterEcrivain(std::function<void()> Ecrivain) {
  FEcrivains.emplace_back(++FDernierJeton, std::move(Ecrivain));
  return FDernierJeton;
}

void TDataSource::RetirerEcrivain(int Jeton) {
  std::erase_if(FEcrivains, [Jeton](const auto& e) { return e.first == Jeton; });
}

// Works on a copy because a writer may add or remove entries. Each one is looked up again by its
// token just before the call: one removed by an earlier writer is skipped, and one added meanwhile
// waits for the next round.
void TDataSource::EcrireSaisies() {
  const auto ecrivains = FEcrivains;
  for (const auto& [jeton, e] : ecrivains)
    if (std::any_of(FEcrivains.begin(), FEcrivains.end(), [j = jeton](const auto& x) { return x.first == j; })) e();
}

void TDataSource::PrevenirObservateurs(bool Etat) {
  // A copy: an observer may remove itself (a control destroyed by what it was told).
  const auto observateurs = FObservateurs;
  for (const auto& [jeton, o] : observateurs)
    if (std::any_of(FObservateurs.begin(), FObservateurs.end(), [j = jeton](const auto& x) { return x.first == j; }))
      o(*this, Etat);
}

// Only the detail tables are told. The source's own observers get no call here, although
// NotifierSources skips the source entirely while it is disabled.
void TDataSource::SetEnabled(bool Valeur) {
  if (Valeur == FEnabled) return;
  FEnabled = Valeur;
  const std::vector<TMemTable*> details = FDetails;
  for (TMemTable* d : details) d->ChangementMaitre();
}

// ---- Construction ----------------------------------------------------------------------------------------

TMemTable::TMemTable() : D(std::make_unique<TDonnees>()) {}

// FDataSet is cleared directly because SetDataSet would erase from FSources while the loop walks
// it, and would also set the detail tables reacting.
TMemTable::~TMemTable() {
  // No events while being destroyed (as the class library): sources and detail links are only cut.
  for (TDataSource* s : FSources) s->FDataSet = nullptr;
  FSources.clear();
  DelierMaitre();
  D->Stock.Vider();
}

void TMemTable::DatabaseError(const std::string& Message) const {
  throw EDatabaseError(FName.empty() ? Message : FName + ": " + Message);
}

void TMemTable::CheckActive() {
  if (FState == dsInactive) DatabaseError("Impossible d'effectuer cette opération sur un ensemble de données fermé");
}

// The new state is in place before the event goes out, so handlers read the new one. Entering or
// leaving dsInactive adds evActif, which makes detail tables follow; going from dsBrowse to dsEdit
// sends evEtat alone and leaves them as they are.
void TMemTable::SetState(TDataSetState Valeur) {
  if (Valeur == FState) return;
  const bool actif = FState == dsInactive || Valeur == dsInactive;
  FState = Valeur;
  DataEvent(actif ? (evActif | evEtat) : evEtat);
}

// ---- Notifications ---------------------------------------------------------------------------------------

void TMemTable::DataEvent(unsigned Evenements) {
  // While controls are disabled the events are merged into a bit mask, so a thousand changes end
  // up as one notification in EnableControls.
  if (FControlsDisabled > 0) {
    D->NotificationsEnAttente |= Evenements;
    return;
  }
  NotifierSources(Evenements);
}

namespace {

// A copy of a list of pointers walked while its handlers may change the list; a short list (most tables have one
// or two sources, a source one or two details) is copied without allocating.
template <typename T> class TCopieListe {
public:
  // Up to four pointers go into FLocal and FTas stays empty; a fifth sends the whole list to FTas.
  // begin() relies on this: FTas is non-empty exactly when FTaille exceeds 4. An empty list gives
  // begin() == end().
  explicit TCopieListe(const std::vector<T*>& Liste) : FTaille(Liste.size()) {
    if (FTaille <= std::size(FLocal)) std::copy(Liste.begin(), Liste.end(), FLocal);
    else FTas = Liste;
  }
  T* const* begin() const { return FTas.empty() ? FLocal : FTas.data(); }
  T* const* end() const { return begin() + FTaille; }

private:
  size_t FTaille;
  T* FLocal[4];
  std::vector<T*> FTas;
};

}  // namespace

// For each enabled source the state events come before the data events, and the source's event
// handler before its observers. Detail tables come last, so they read a master whose own listeners
// have already run. A disabled source holds back its details too.
void TMemTable::NotifierSources(unsigned Evenements) {
  const TCopieListe<TDataSource> sources(FSources);
  for (TDataSource* s : sources) {
    if (!s->Enabled()) continue;
    if ((Evenements & evEtat) && s->OnStateChange) s->OnStateChange(*s);
    if (Evenements & evEtat) s->PrevenirObservateurs(true);
    if ((Evenements & evDonnees) && s->OnDataChange) s->OnDataChange(*s);
    if (Evenements & evDonnees) s->PrevenirObservateurs(false);
    // A detail follows its master's rows and its opening or closing, not its edit state.
    if (Evenements & (evDonnees | evActif)) {
      const TCopieListe<TMemTable> details(s->FDetails);
      for (TMemTable* d : details) d->ChangementMaitre();
    }
  }
}

// A source may leave the table while an earlier one writes its entries, so each pointer from the
// copy is searched for in the live list before it is used.
void TMemTable::EcrireSaisiesSources() {
  const std::vector<TDataSource*> sources = FSources;
  for (TDataSource* s : sources)
    if (std::find(FSources.begin(), FSources.end(), s) != FSources.end()) s->EcrireSaisies();
}

// Calls nest: two DisableControls need two EnableControls before notifications resume.
void TMemTable::DisableControls() { ++FControlsDisabled; }

// A call without a matching DisableControls is ignored, so the counter does not go below zero.
void TMemTable::EnableControls() {
  if (FControlsDisabled == 0) return;
  if (--FControlsDisabled == 0 && D->NotificationsEnAttente != 0) {
    // evDonnees is added even when only a state change was pending, so the listeners reread the
    // row. The mask is emptied before notifying because a handler may disable the controls again
    // and gather events of its own.
    const unsigned evenements = D->NotificationsEnAttente | evDonnees;
    D->NotificationsEnAttente = 0;
    NotifierSources(evenements);
  }
}

// ---- Do... steps -----------------------------------------------------------------------------------------

#define KEL_ETAPE(Etape, Evenement) \
  void TMemTable::Etape() {         \
    if (Evenement) Evenement(*this); \
  }
// Each line defines a method that calls the handler of the matching event, if one is set. A Before
// step runs ahead of the change it announces, so an exception from its handler stops the operation
// with the records as they were.
KEL_ETAPE(DoBeforeOpen, BeforeOpen)
KEL_ETAPE(DoAfterOpen, AfterOpen)
KEL_ETAPE(DoBeforeClose, BeforeClose)
KEL_ETAPE(DoAfterClose, AfterClose)
KEL_ETAPE(DoBeforeInsert, BeforeInsert)
KEL_ETAPE(DoAfterInsert, AfterInsert)
KEL_ETAPE(DoBeforeEdit, BeforeEdit)
KEL_ETAPE(DoAfterEdit, AfterEdit)
KEL_ETAPE(DoBeforePost, BeforePost)
KEL_ETAPE(DoAfterPost, AfterPost)
KEL_ETAPE(DoBeforeCancel, BeforeCancel)
KEL_ETAPE(DoAfterCancel, AfterCancel)
KEL_ETAPE(DoBeforeDelete, BeforeDelete)
KEL_ETAPE(DoAfterDelete, AfterDelete)
KEL_ETAPE(DoBeforeScroll, BeforeScroll)
KEL_ETAPE(DoAfterScroll, AfterScroll)
KEL_ETAPE(DoBeforeRefresh, BeforeRefresh)
KEL_ETAPE(DoAfterRefresh, AfterRefresh)
KEL_ETAPE(DoOnCalcFields, OnCalcFields)
#undef KEL_ETAPE

void TMemTable::DoOnNewRecord() {
  if (!FIgnorerAjoutValeurParDefaut) {
    // Clears the field being written when its writer did not take it (an override, or an error).
    struct TFinDefaut {
      TDonnees& D;
      ~TFinDefaut() { D.DefautEnCours = -1; }
    } finDefaut{*D};
    for (const auto& f : FFields) {
      const std::string& defaut = f->DefaultExpression();
      if (defaut.empty() || f->DataType() == ftLargeint) continue;
      // Lengths first: every field of every new row passes here.
      if (defaut.size() == 4 && std::char_traits<char>::compare(defaut.data(), "NULL", 4) == 0) {
        // The new row's buffer is NULL already: the write is left out when nothing would see it (no event,
        // no calculated field, a field that may be written; Modified is cleared after this anyway).
        const auto i = static_cast<size_t>(f->Index());
        if (FState == dsInsert && i < D->Tampon.size() && !D->AChampsCalcules && f->FieldKind() == fkData &&
            !f->ReadOnly() && !f->OnValidate && !f->OnChange) {
          // The handlers of a field treated earlier in the loop may have put a value in this one.
          // It is then no longer NULL, and the Clear below has to run.
          const Variant& v = D->Tampon[i];
          if ((v.EstNonAssigne() || v.EstNull()) && EffacementNeutre(*f)) continue;
        }
        f->Clear();
      } else {
        // The field's own writer converts the text once for all rows (TField::SetAsString, SetValue) unless it
        // is overridden.
        D->DefautEnCours = f->Index();
        if (f->DataType() == ftBoolean) {
          D->DefautParVariant = true;
          f->SetValue(Variant(defaut));
        } else {
          D->DefautParVariant = false;
          f->SetAsString(defaut);
        }
        D->DefautEnCours = -1;
      }
    }
  }
  // The handler runs after all the defaults, so it sees them and can replace them.
  if (OnNewRecord) OnNewRecord(*this);
}

bool TMemTable::EffacementNeutre(const TField& /*Field*/) const { return true; }

// Runs the operation until it succeeds or gives up. Without a handler, or with daFail, the
// original error goes on to the caller; daAbort turns it into EAbort; another answer starts the
// loop again. Operation is then run from its beginning, so it must be able to start over after a
// failed try.
void TMemTable::CheckOperation(const std::function<void()>& Operation, const TDataSetErrorEvent& Evenement) {
  for (;;) {
    try {
      Operation();
      return;
    } catch (const EAbort&) {
      // An abort goes straight through, without asking the error event.
      throw;
    } catch (const Exception& e) {
      if (!Evenement) throw;
      TDataAction action = daFail;
      Evenement(*this, e, action);
      if (action == daFail) throw;
      // An exception thrown inside a catch block is not caught by the other catch blocks of the
      // same try, so this one leaves the loop.
      if (action == daAbort) throw EAbort("Opération abandonnée");
    }
  }
}

// ---- Opening and closing ---------------------------------------------------------------------------------

void TMemTable::LierChamps() {
  // Fields and definitions are brought into line in either direction. With no field, one is
  // created per definition and FChampsParDefaut notes that Close must remove them again. With
  // fields already there, the definitions are rebuilt from them, stored fields only.
  if (FFields.Count() == 0) {
    if (FFieldDefs.Count() == 0) DatabaseError("Impossible d'ouvrir un ensemble de données sans champ");
    for (int i = 0; i < FFieldDefs.Count(); ++i) FFields.Add(FFieldDefs[i].CreateField());
    FChampsParDefaut = true;
  } else {
    FFieldDefs.Clear();
    for (const auto& f : FFields)
      if (f->FieldKind() == fkData) FFieldDefs.Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
    FChampsParDefaut = false;
  }
  // Lookup fields count as calculated here: the test is on everything that is not fkData.
  D->AChampsCalcules = std::any_of(FFields.begin(), FFields.end(),
                                   [](const auto& f) { return f->FieldKind() != fkData; });
}

// The orders, the view and the cursor all refer to stored records, so they are emptied together
// with the store. Both validity flags end up true with no record held: a settled cursor on an
// empty table, which needs no search. Open calls this before it starts and again if it fails.
void TMemTable::LibererEnregistrements() {
  D->Stock.Vider();
  D->OrdresDefs.clear();
  D->OrdreChamps.reset();
  D->Naturel.Invalider();
  D->Courant = nullptr;
  D->DefCourante = nullptr;
  D->Vue.clear();
  D->VueValide = false;
  D->Enreg = nullptr;
  D->Pos = 0;
  D->EnregValide = true;
  D->PosValide = true;
  D->Bof = D->Eof = true;
  D->Tampon.clear();
  D->TamponCle.clear();
  D->EnregEdite = nullptr;
  D->EnregAvantInsertion = nullptr;
  D->RangMax = 0;
  D->Filtre.reset();
  D->FiltreCompile = false;
  D->MaitreActif = false;
  D->ValeursMaitre.clear();
  D->ChampsDetail.clear();
  D->VersionsSupprimees.clear();
}

void TMemTable::Open() {
  if (Active()) return;
  DoBeforeOpen();
  // The before-open handler may have opened the table itself; the set-up is then not done a second
  // time.
  if (!Active()) {
    LierChamps();
    LibererEnregistrements();
    FAutoIncMax = -1;
    FModified = false;
    // Assigned without SetState, so the filter is compiled and the master values are worked out on
    // a table in browse state that nobody has been told about yet. If either fails, the catch
    // block puts back the closed state and removes the fields created for this opening.
    FState = dsBrowse;
    try {
      if (FFiltered) CompilerFiltre();
      CalculerValeursMaitre();
    } catch (...) {
      FState = dsInactive;
      LibererEnregistrements();
      if (FChampsParDefaut) {
        FFields.Clear();
        FChampsParDefaut = false;
      }
      throw;
    }
    // Back to inactive so that SetState sees a real change. With the state left at dsBrowse it
    // would return at once, and neither sources nor detail tables would learn of the opening.
    FState = dsInactive;
    PlacerAuDebut();
    SetState(dsBrowse);  // detail tables read this table's first row
  }
  // Placed a second time because handlers called by SetState may have moved the cursor.
  PlacerAuDebut();
  if (EnregCourant() != nullptr) Recuperer(gmNext);
  DoAfterOpen();
  // Whether there is a row to show is known once the after-open step ran: a dataset may load its rows there.
  if (Active() && EnregCourant() != nullptr) DoAfterScroll();
}

// On the first row, found when read. Not through InternalFirst: datasets guard their moves, not opening.
void TMemTable::PlacerAuDebut() {
  // Bof is true and Eof false even when there may be no row: finding out would mean building the
  // view. Bof() and Eof() look for a current record first, so both still answer true on an empty
  // table.
  D->Pos = 0;
  D->EnregValide = false;
  D->PosValide = true;
  D->Bof = true;
  D->Eof = false;
}

// An edit in progress is not posted: its buffer is dropped with the records. The state test is
// repeated because the before-close handler may have closed the table itself.
void TMemTable::Close() {
  if (!Active()) return;
  DoBeforeClose();
  if (!Active()) return;
  // Sources are told before the records and the default fields go, so their handlers still find
  // the fields. The cursor already answers null because the state is inactive.
  SetState(dsInactive);
  LibererEnregistrements();
  FModified = false;
  if (FChampsParDefaut) {
    FFields.Clear();
    FChampsParDefaut = false;
  }
  DoAfterClose();
}

// ---- Cursor ----------------------------------------------------------------------------------------------

void TMemTable::InvaliderPosition() { D->PosValide = false; }

// The record held by the cursor is kept; only the rows and its place among them are worked out
// again when next needed.
void TMemTable::InvaliderVue() {
  D->VueValide = false;
  D->PosValide = false;
}

// A cursor held as a row number becomes its record, before the order or the visible rows change under it.
void TMemTable::FixerCurseur() {
  if (FState != dsInactive && !D->EnregValide) PositionCourante();
}

// Sets neither Bof nor Eof and sends no event; that is left to the callers. A null record is
// accepted, as when the last row has just been deleted.
void TMemTable::Deplacer(TEnregistrement* Enreg) {
  D->Enreg = Enreg;
  D->EnregValide = true;
  D->PosValide = false;
}

// Settles the cursor and returns its zero-based row, 0 on an empty view. If only the row number is
// known, the record is read from it, after clamping: row 5 of a 3-row view becomes row 2. If only
// the record is known, its place is searched for. Afterwards both flags are true.
size_t TMemTable::PositionCourante() {
  const auto& vue = Vue();
  if (!D->EnregValide) {
    if (vue.empty()) {
      D->Enreg = nullptr;
      D->Pos = 0;
    } else {
      D->Pos = std::min(D->Pos, vue.size() - 1);
      D->Enreg = vue[D->Pos];
    }
    D->EnregValide = D->PosValide = true;
  } else if (!D->PosValide) {
    // With no record held but rows present, the cursor goes to the first row.
    if (!D->Enreg || vue.empty()) {
      D->Enreg = vue.empty() ? nullptr : vue.front();
      D->Pos = 0;
    } else {
      // Place gives the rank where the record is or would be inserted, so the row found there must
      // be compared with the record itself. With A, C, F visible and the cursor on a hidden D, the
      // rank is 2 and the cursor goes to F; for a hidden G the rank 3 is brought back to 2, also
      // F.
      D->Pos = OrdreCourant().Place(vue, D->Enreg);
      if (D->Pos == vue.size() || vue[D->Pos] != D->Enreg) {
        // The record is hidden now: the cursor goes to the row that takes its place.
        if (D->Pos >= vue.size()) D->Pos = vue.size() - 1;
        D->Enreg = vue[D->Pos];
      }
    }
    D->PosValide = true;
  }
  return D->Pos;
}

TEnregistrement* TMemTable::EnregCourant() {
  if (FState == dsInactive) return nullptr;
  // When the view is not restricted, a record whose position is unknown is still visible, so it is
  // returned without sorting or searching. A restricted view may have hidden it, and the position
  // must then be settled first.
  if (!D->EnregValide || (!D->PosValide && VueRestreinte())) PositionCourante();
  return D->Enreg;
}

TEnregistrement* TMemTable::CurrentRecord() { return EnregCourant(); }

// Looks for the current record first, which settles the cursor when necessary. Callers can then
// read the held record directly. With a row present, both flags become false.
void TMemTable::MajBornes() {
  D->Bof = D->Eof = EnregCourant() == nullptr;
}

// Checks that the record is stored, not that it is visible; a hidden one is replaced by a
// neighbouring row when the position is next settled.
void TMemTable::InternalGotoRecord(TEnregistrement* Enreg) {
  if (!RecordIsStored(Enreg)) DatabaseError("Enregistrement non trouvé");
  Deplacer(Enreg);
}

bool TMemTable::InternalFirst() {
  const auto& vue = Vue();
  D->Pos = 0;
  D->Enreg = vue.empty() ? nullptr : vue.front();
  D->EnregValide = D->PosValide = true;
  return D->Enreg != nullptr;
}

bool TMemTable::InternalLast() {
  const auto& vue = Vue();
  D->Pos = vue.empty() ? 0 : vue.size() - 1;
  D->Enreg = vue.empty() ? nullptr : vue.back();
  D->EnregValide = D->PosValide = true;
  return D->Enreg != nullptr;
}

// At the last row it returns false and leaves the cursor where it is. PositionCourante has already
// made both flags true, so moving only takes a new row number and its record.
bool TMemTable::InternalNext() {
  const size_t p = PositionCourante();
  const auto& vue = Vue();
  if (vue.empty() || p + 1 >= vue.size()) return false;
  D->Pos = p + 1;
  D->Enreg = vue[D->Pos];
  return true;
}

bool TMemTable::InternalPrior() {
  const size_t p = PositionCourante();
  const auto& vue = Vue();
  if (vue.empty() || p == 0) return false;
  D->Pos = p - 1;
  D->Enreg = vue[D->Pos];
  return true;
}

// The mode plays no part. With calculated fields the current record is found and its computed
// values are refreshed in place. Otherwise only the store is tested for emptiness, not the view,
// so fetching after a post causes no sort or search.
TGetResult TMemTable::GetRecord(TGetMode) {
  if (FRecalcOnFetch && D->AChampsCalcules) {
    TEnregistrement* e = EnregCourant();
    if (!e) return grEOF;
    CalculerTampon(e->Valeurs);
    return grOK;
  }
  return D->Stock.Taille() == 0 ? grEOF : grOK;
}

void TMemTable::Recuperer(TGetMode Mode) { GetRecord(Mode); }

// Leaves any edit first, since CheckBrowseMode may post and so change the rows. On an empty view
// Bof and Eof are both true.
void TMemTable::First() {
  CheckBrowseMode();
  DoBeforeScroll();
  const bool trouve = InternalFirst();
  D->Bof = true;
  D->Eof = !trouve;
  if (trouve) Recuperer(gmNext);
  DataEvent(evDonnees);
  DoAfterScroll();
}

void TMemTable::Last() {
  CheckBrowseMode();
  DoBeforeScroll();
  const bool trouve = InternalLast();
  D->Eof = true;
  D->Bof = !trouve;
  if (trouve) Recuperer(gmPrior);
  DataEvent(evDonnees);
  DoAfterScroll();
}

// Returns the signed number of rows really moved. On row 4 of 5, MoveBy(3) moves once, fails on
// the second step, sets Eof and returns 1. Reaching the last row does not set Eof, only trying to
// go past it does, so a loop of Next until Eof handles the last row too.
int TMemTable::MoveBy(int Distance) {
  CheckBrowseMode();
  DoBeforeScroll();
  int deplaces = 0;
  if ((Distance > 0 && !D->Eof) || (Distance < 0 && !D->Bof)) {
    D->Bof = D->Eof = false;
    if (Distance > 0) {
      while (deplaces < Distance) {
        if (!InternalNext()) {
          D->Eof = true;
          break;
        }
        ++deplaces;
      }
    } else {
      while (deplaces < -Distance) {
        if (!InternalPrior()) {
          D->Bof = true;
          break;
        }
        ++deplaces;
      }
    }
    if (EnregCourant() == nullptr) D->Bof = D->Eof = true;
    // When the cursor was already on the end row nothing is fetched and no data event is sent, but
    // the after-scroll step still runs because Bof or Eof has changed.
    if (deplaces > 0) {
      Recuperer(Distance > 0 ? gmNext : gmPrior);
      DataEvent(evDonnees);
    }
    DoAfterScroll();
  }
  return Distance > 0 ? deplaces : -deplaces;
}

void TMemTable::Next() { MoveBy(1); }
void TMemTable::Prior() { MoveBy(-1); }

// Answers from the flag, not from the row number: a first row reached with Prior reports false
// until a further Prior fails.
bool TMemTable::Bof() {
  if (!Active()) return true;
  if (EnregCourant() == nullptr) return true;
  return D->Bof;
}

bool TMemTable::Eof() {
  if (!Active()) return true;
  if (EnregCourant() == nullptr) return true;
  return D->Eof;
}

// One-based, whereas PositionCourante counts from 0. A closed table, an empty one and a row being
// inserted all give -1.
int TMemTable::RecNo() {
  if (FState == dsInactive || FState == dsInsert) return -1;
  if (!EnregCourant()) return -1;
  return static_cast<int>(PositionCourante()) + 1;
}

void TMemTable::SetRecNo(int Valeur) {
  CheckBrowseMode();
  if (Vue().empty()) return;
  DoBeforeScroll();
  // Read again because the before-scroll handler may have changed the visible rows, even down to
  // none.
  const auto& vue = Vue();
  if (vue.empty()) return;
  // Out-of-range numbers are brought to the nearest end: with 10 rows, 0 gives position 0 and 99
  // gives position 9.
  D->Pos = static_cast<size_t>(std::clamp<int64_t>(Valeur, 1, static_cast<int64_t>(vue.size())) - 1);
  D->Enreg = vue[D->Pos];
  D->EnregValide = D->PosValide = true;
  D->Bof = D->Eof = false;
  Recuperer(gmCurrent);
  DataEvent(evDonnees);
  DoAfterScroll();
}

// Counts the visible rows, not the stored records, and so may build the view. A row being inserted
// is not included until it is posted.
int TMemTable::GetRecordCount() {
  CheckActive();
  return static_cast<int>(Vue().size());
}

bool TMemTable::IsEmpty() {
  if (!Active()) return true;
  return FState != dsInsert && Vue().empty();
}

// The bookmark pairs the record's address with its identifier. The address alone would not do:
// after a deletion another record could take it.
TBookmark TMemTable::GetBookmark() {
  TEnregistrement* e = EnregCourant();
  return e ? TBookmark{e, e->Identifiant} : TBookmark{};
}

bool TMemTable::BookmarkValid(const TBookmark& Bookmark) {
  // The store is asked about the pointer before it is dereferenced below, because the record may
  // have been freed since the bookmark was taken.
  if (!Active() || Bookmark.EstVide() || !RecordIsStored(Bookmark.Enregistrement)) return false;
  auto* e = const_cast<TEnregistrement*>(Bookmark.Enregistrement);
  return e->Identifiant == Bookmark.Identifiant && EstVisible(e);
}

void TMemTable::GotoBookmark(const TBookmark& Bookmark) {
  // Comes before the validity test: posting the current edit can hide or move records, so the
  // bookmark must be judged on the rows that result.
  CheckBrowseMode();
  if (!BookmarkValid(Bookmark)) DatabaseError("Enregistrement non trouvé");
  DoBeforeScroll();
  Deplacer(const_cast<TEnregistrement*>(Bookmark.Enregistrement));
  D->Bof = D->Eof = false;
  Recuperer(gmCurrent);
  DataEvent(evDonnees);
  DoAfterScroll();
}

void TMemTable::CheckBrowseMode() {
  CheckActive();
  switch (FState) {
    case dsEdit:
    case dsInsert:
      // Entries still held by the writers of the sources go into the buffer first. They can set
      // FModified, which decides what follows, and they can also end the edit, hence the new test
      // of the state.
      EcrireSaisiesSources();
      if (FState != dsEdit && FState != dsInsert) break;
      // A row nobody changed is cancelled, not posted: Append followed directly by First leaves no
      // record behind.
      if (FModified) Post();
      else Cancel();
      break;
    case dsSetKey:
      // In this state Post only goes back to browsing; the key values stay in their buffer.
      Post();
      break;
    default:
      break;
  }
}

// Forces the visible rows to be worked out again while staying on the same record if it is still
// visible. MajBornes settles the cursor, which is why the held record can be tested directly
// afterwards.
void TMemTable::Resync() {
  CheckActive();
  InvaliderVue();
  MajBornes();
  if (D->Enreg) Recuperer(gmCurrent);
  DataEvent(evDonnees);
}

void TMemTable::Refresh() {
  DoBeforeRefresh();
  CheckBrowseMode();
  Resync();
  DoAfterRefresh();
}

// ---- Buffers and field values ----------------------------------------------------------------------------

// Inline: every field write asks.
inline std::vector<Variant>* TMemTable::TamponEcriture() {
  // A null result means that the state allows no writing; SetFieldData turns it into an error.
  switch (FState) {
    case dsEdit: case dsInsert: return &D->Tampon;
    case dsSetKey: return &D->TamponCle;
    case dsCalcFields: return D->TamponCalcul;
    default: return nullptr;
  }
}

// Inline: every field read asks.
inline const std::vector<Variant>* TMemTable::TamponLecture() {
  // The state alone decides which row the fields show. This is how a calculation or filter handler
  // reads the row being worked on through the ordinary fields, without moving the cursor.
  switch (FState) {
    case dsBrowse: {
      TEnregistrement* e = EnregCourant();
      return e ? &e->Valeurs : nullptr;
    }
    case dsEdit: case dsInsert: return &D->Tampon;
    case dsSetKey: return &D->TamponCle;
    case dsCalcFields: return D->TamponCalcul;
    case dsFilter: return D->TamponFiltre;
    default: return nullptr;
  }
}

int TMemTable::IndexLigneCourante() {
  if (FState == dsInactive) return -1;
  if (!EnregCourant()) return -1;
  return static_cast<int>(PositionCourante());
}

// Leaves the cursor alone. An index outside the visible rows gives an empty bookmark.
TBookmark TMemTable::SignetLigne(int Index) {
  if (FState == dsInactive || Index < 0) return {};
  const auto& vue = Vue();
  if (static_cast<size_t>(Index) >= vue.size()) return {};
  const TEnregistrement* e = vue[static_cast<size_t>(Index)];
  return TBookmark{e, e->Identifiant};
}

// Lets Lecture read any visible row through the fields without moving the cursor, by pretending to
// filter that row. The edited row is read from the edit buffer instead, and a row being inserted
// stands just after the others: with 4 visible rows its index is 4. A further index reads as a row
// with no values.
void TMemTable::LireLigne(int Index, const std::function<void()>& Lecture) {
  if (FState == dsInactive || Index < 0) return;
  const auto& vue = Vue();
  if ((FState == dsEdit && Index == IndexLigneCourante()) ||
      (FState == dsInsert && static_cast<size_t>(Index) == vue.size())) {
    Lecture();
    return;
  }
  static const std::vector<Variant> vide;
  struct TRestauration {
    TMemTable& T;
    TDataSetState Etat;
    const std::vector<Variant>* Tampon;
    // The state and the filter buffer are put back even if Lecture throws. Both are set directly,
    // so the sources notice nothing.
    ~TRestauration() {
      T.FState = Etat;
      T.D->TamponFiltre = Tampon;
    }
  } restauration{*this, FState, D->TamponFiltre};
  // A row read for display is calculated as a fetched record is: its computed columns are its own, not those
  // left from the last time it was current.
  if (static_cast<size_t>(Index) < vue.size() && FRecalcOnFetch && D->AChampsCalcules)
    CalculerTampon(vue[static_cast<size_t>(Index)]->Valeurs);
  D->TamponFiltre = static_cast<size_t>(Index) < vue.size() ? &vue[static_cast<size_t>(Index)]->Valeurs : &vide;
  FState = dsFilter;
  Lecture();
}

// Gives the null value when the state offers no buffer or the field is not this table's. Otherwise
// the reference points into the record or buffer itself, so it is not to be kept across a write, a
// post or a cancel.
const Variant& TMemTable::GetFieldData(const TField& Field) {
  const std::vector<Variant>* t = TamponLecture();
  const int i = Field.Index();
  if (!t || Field.DataSet() != this || i < 0 || static_cast<size_t>(i) >= t->size()) return Nul();
  return (*t)[static_cast<size_t>(i)];
}

const std::vector<Variant>* TMemTable::TamponEnSaisie() const {
  return FState == dsEdit || FState == dsInsert ? &D->Tampon : nullptr;
}

// The order is: checks, OnValidate, the write, the modified flag, OnChange, then the calculated
// fields. An exception up to and including OnValidate leaves the buffer as it was. While fields
// are being calculated, only calculated ones may be written.
void TMemTable::SetFieldData(TField& Field, const Variant& Valeur) {
  CheckActive();
  std::vector<Variant>* t = TamponEcriture();
  // The state read once until a handler runs (every field write passes here).
  const TDataSetState etat = FState;
  const bool calcule = Field.FieldKind() != fkData;
  if (!t || (etat == dsCalcFields && !calcule))
    DatabaseError("L'ensemble de données n'est pas en mode édition ou insertion");
  const bool edition = etat == dsEdit || etat == dsInsert;
  // Read-only is enforced only while editing or inserting, so such a field can still receive a key
  // value in dsSetKey or a computed one in dsCalcFields.
  if (Field.ReadOnly() && edition) DatabaseError(Format("Le champ '%s' ne peut pas être modifié", Field.DisplayName()));
  const int i = Field.Index();
  if (Field.DataSet() != this || i < 0 || static_cast<size_t>(i) >= t->size())
    DatabaseError(Format("Le champ '%s' n'appartient pas à cet ensemble de données", Field.DisplayName()));
  if (edition && Field.OnValidate) {
    struct TProposition {
      TField& F;
      ~TProposition() { F.FValeurProposee = nullptr; }
    } proposition{Field};
    // Gives the field access to the new value during OnValidate, while the buffer still holds the
    // old one. It points at the caller's value, so the guard above clears it as soon as the block
    // ends, even on an exception.
    Field.FValeurProposee = &Valeur;
    Field.OnValidate(Field);
  }
  (*t)[static_cast<size_t>(i)] = Valeur;
  // Noting which key fields were written tells a NULL given on purpose from a field left alone.
  if (FState == dsSetKey && static_cast<size_t>(i) < D->CleEcrite.size()) D->CleEcrite[static_cast<size_t>(i)] = true;
  if (edition) {
    // Writing a calculated field does not count as a change to the record, so it will not cause a
    // post.
    if (!calcule) FModified = true;
    if (Field.OnChange) Field.OnChange(Field);
    // CalculerTampon's own first test, made here: most tables have no calculated field.
    if (!calcule && D->AChampsCalcules && (FState == dsEdit || FState == dsInsert)) CalculerTampon(D->Tampon);
  }
}

// Unlike SetFieldData, this does not call OnValidate, and it converts the value to the field's
// type itself. The field must belong to this table, since its index is used directly. Writing is
// allowed only in edit or insert state.
void TMemTable::EcrireParFlux(TField& Field, const Variant& Valeur) {
  CheckActive();
  if (FState != dsEdit && FState != dsInsert) DatabaseError("L'ensemble de données n'est pas en mode édition ou insertion");
  if (Field.ReadOnly()) DatabaseError(Format("Le champ '%s' ne peut pas être modifié", Field.DisplayName()));
  D->Tampon[static_cast<size_t>(Field.Index())] = Field.ConvertirValeur(Valeur);
  FModified = true;
  if (Field.OnChange) Field.OnChange(Field);
  CalculerTampon(D->Tampon);
}

void TMemTable::CalculerTampon(std::vector<Variant>& Valeurs) {
  // The second test stops recursion: a handler that asks for the fields to be calculated again
  // while they are being calculated gets no effect.
  if (!D->AChampsCalcules || D->CalculEnCours) return;
  struct TRestauration {
    TDonnees& D;
    std::vector<Variant>* Ancien;
    ~TRestauration() {
      D.TamponCalcul = Ancien;
      D.CalculEnCours = false;
    }
  } restauration{*D, D->TamponCalcul};
  D->CalculEnCours = true;
  D->TamponCalcul = &Valeurs;
  TEtatTemporaire etat(FState, dsCalcFields);
  // All computed values are cleared first, so a lookup that is skipped, or a field the handler
  // does not set, does not keep the result of an earlier calculation.
  for (const auto& f : FFields)
    if (f->FieldKind() != fkData) Valeurs[static_cast<size_t>(f->Index())] = Variant();
  // Lookups are resolved in field order. A lookup whose key is itself a lookup field therefore
  // finds a value only if that field comes earlier.
  for (const auto& f : FFields) {
    if (f->FieldKind() != fkLookup || !f->LookupDataSet() || !f->LookupDataSet()->Active()) continue;
    std::vector<Variant> cles;
    for (const std::string& nom : memtable::DecouperNoms(f->KeyFields()))
      cles.push_back(Valeurs[static_cast<size_t>(FieldByName(nom).Index())]);
    // One null key value is enough to skip the search; the field stays unassigned.
    if (std::any_of(cles.begin(), cles.end(), [](const Variant& v) { return EstNul(v); })) continue;
    const Variant trouve = f->LookupDataSet()->Lookup(f->LookupKeyFields(), cles, f->LookupResultField());
    Valeurs[static_cast<size_t>(f->Index())] = f->ConvertirValeur(trouve);
  }
  // Called last, so the handler can use the lookup results and overwrite them.
  DoOnCalcFields();
}

void TMemTable::CalculateFields() {
  if (FState == dsEdit || FState == dsInsert) {
    CalculerTampon(D->Tampon);
  } else if (TEnregistrement* e = EnregCourant()) {
    CalculerTampon(e->Valeurs);
  }
}

// ---- Editing ---------------------------------------------------------------------------------------------

void TMemTable::InsererOuAjouter(bool Ajout) {
  // Ends any other edit first, because the record noted below as the insertion point must come
  // from the rows that result.
  CheckBrowseMode();
  if (!CanModify()) DatabaseError("Impossible de modifier un ensemble de données en lecture seule");
  DoBeforeInsert();
  DoBeforeScroll();
  D->Ajout = Ajout;
  // An inserted row will take its natural place just before this record; null, for Append or an
  // empty table, means at the end.
  D->EnregAvantInsertion = Ajout ? nullptr : EnregCourant();
  // The row number the cursor takes after the post when FAutoReposition is off. Insert on the
  // third row stores 2, so the cursor goes back to the third row wherever the new record was
  // sorted; Append stores PositionFin and ends on the last row.
  D->PosDebutEdition = (Ajout || FAutoReposition) ? PositionFin : (D->EnregAvantInsertion ? PositionCourante() : 0);
  // Unassigned values built in place (the buffer is empty since the last post).
  D->Tampon.clear();
  D->Tampon.resize(static_cast<size_t>(FFields.Count()));
  SetState(dsInsert);
  try {
    DoOnNewRecord();
  } catch (...) {
    // The cursor was not moved by the insertion, so dropping the buffer and the state is enough to
    // be back on the earlier record.
    D->Tampon.clear();
    FState = dsBrowse;
    DataEvent(evEtat);
    throw;
  }
  // Default values and what OnNewRecord wrote do not count as changes; otherwise CheckBrowseMode
  // would post a row that the user never touched.
  FModified = false;
  DataEvent(evDonnees);
  DoAfterInsert();
  DoAfterScroll();
}

void TMemTable::Append() { InsererOuAjouter(true); }
void TMemTable::Insert() { InsererOuAjouter(false); }

void TMemTable::Edit() {
  CheckActive();
  if (FState == dsEdit || FState == dsInsert) return;
  // Editing with no current row becomes an insertion.
  if (EnregCourant() == nullptr) {
    Insert();
    return;
  }
  CheckBrowseMode();
  if (!CanModify()) DatabaseError("Impossible de modifier un ensemble de données en lecture seule");
  DoBeforeEdit();
  // The before-edit handler may have started an edit or insertion itself; copying the record again
  // would discard what it wrote.
  if (FState == dsEdit || FState == dsInsert) return;
  CheckOperation(
      [this] {
        TEnregistrement* e = EnregCourant();
        if (!e) DatabaseError("Impossible d'effectuer cette opération sur un ensemble de données vide");
        D->EnregEdite = e;
        D->PosDebutEdition = FAutoReposition ? PositionFin : PositionCourante();
        // Works on a copy: the stored record and the orders stay as they were until the post, and
        // Cancel only has to drop the buffer.
        D->Tampon = e->Valeurs;
      },
      OnEditError);
  SetState(dsEdit);
  CalculerTampon(D->Tampon);
  DataEvent(evDonnees);
  DoAfterEdit();
}

// Stops at the first empty field. Read-only and calculated fields are exempt. StockerTampon calls
// it after the automatic number has been given, so a required ftAutoInc field passes.
void TMemTable::VerifierChampsRequis() {
  for (const auto& f : FFields)
    if (f->Required() && !f->ReadOnly() && f->FieldKind() == fkData && EstNul(D->Tampon[static_cast<size_t>(f->Index())]))
      DatabaseError(Format("Le champ '%s' doit avoir une valeur", f->DisplayName()));
}

// Treats only the first stored field of type ftAutoInc. Opening sets the maximum to -1, so the
// first number is 0. If 10 is then entered by hand the maximum rises to 10 and the next row gets
// 11; a smaller number leaves it unchanged. Cancelling does not give a number back.
void TMemTable::AppliquerAutoInc() {
  if (FIgnoreAutoIncPopulation) return;
  for (const auto& f : FFields) {
    if (f->DataType() != ftAutoInc || f->FieldKind() != fkData) continue;
    Variant& v = D->Tampon[static_cast<size_t>(f->Index())];
    if (EstNul(v)) v = Variant(++FAutoIncMax);
    else if (v.Lire<int64_t>() > FAutoIncMax) FAutoIncMax = v.Lire<int64_t>();
    return;
  }
}

// Every order kept is updated straight away. A restricted view is updated only if it is valid;
// otherwise it will be rebuilt anyway.
void TMemTable::InsererEnregistrement(TEnregistrement* Enreg) {
  D->Naturel.Ajouter(Enreg);
  for (auto& [def, ordre] : D->OrdresDefs) ordre->Ajouter(Enreg);
  if (D->OrdreChamps) D->OrdreChamps->Ajouter(Enreg);
  if (VueRestreinte() && D->VueValide) AjouterAVue(Enreg);
  InvaliderPosition();
}

// The record joins the restricted view when it passes. The record is stored already: a handler that fails
// here only makes the view be rebuilt (and fail again) when next read.
void TMemTable::AjouterAVue(TEnregistrement* Enreg) {
  try {
    if (!Accepter(Enreg)) return;
  } catch (...) {
    D->VueValide = false;
    return;
  }
  // Inserting at the rank given by the current order keeps the view sorted, which the binary
  // searches on it depend on.
  D->Vue.insert(D->Vue.begin() + static_cast<std::ptrdiff_t>(OrdreCourant().Place(D->Vue, Enreg)), Enreg);
}

// Must be called while the record still has the values it was sorted by, since the search compares
// them. A record that the view does not contain is simply not found.
void TMemTable::RetirerDeVue(TEnregistrement* Enreg) {
  const size_t p = OrdreCourant().Place(D->Vue, Enreg);
  if (p < D->Vue.size() && D->Vue[p] == Enreg) D->Vue.erase(D->Vue.begin() + static_cast<std::ptrdiff_t>(p));
}

void TMemTable::RetirerEnregistrement(TEnregistrement* Enreg) {
  if (VueRestreinte() && D->VueValide) RetirerDeVue(Enreg);
  D->Naturel.Retirer(Enreg);
  for (auto& [def, ordre] : D->OrdresDefs) ordre->Retirer(Enreg);
  if (D->OrdreChamps) D->OrdreChamps->Retirer(Enreg);
  InvaliderPosition();
}

// The keys of the unique definitions, compared in the order each one keeps (so as the index compares them).
// Definitions whose orders are not maintained (indexes disabled, or never used while disabled) are not checked:
// a check would cost a sort per record.
void TMemTable::VerifierUnicite(const TEnregistrement* Edite) {
  // Edite is the record being modified, left out of the search so that it does not clash with its
  // own stored key; it is null for an insertion.
  if (!ControlerUnicite()) return;
  for (int i = 0; i < FIndexDefs.Count(); ++i) {
    const TIndexDef& def = FIndexDefs[i];
    if ((def.Options() & (ixPrimary | ixUnique)) == 0 || (def.Options() & ixExpression) != 0 || !FIndexesEnabled)
      continue;
    memtable::TOrdre& ordre = OrdrePourDef(def);
    std::vector<Variant> cle;
    // The new key is taken from the edit buffer, field by field in the order's own sequence, since
    // the record does not hold it yet.
    for (const memtable::TCleChamp& c : ordre.Cles()) cle.push_back(D->Tampon[static_cast<size_t>(c.Position)]);
    if (ordre.AutreAvecCle(cle, Edite, D->Stock) == nullptr) continue;
    std::vector<std::string> valeurs;
    for (const Variant& v : cle) valeurs.push_back(EstNul(v) ? std::string("NULL") : KELVariant::ConvertirEnChaine(v));
    DatabaseError(MessageCleEnDouble(def.Name(), valeurs));
  }
}

// The automatic number and the checks come before anything is stored. If one of them throws, the
// buffer is intact and the table still in edit or insert state, so the user can correct the row
// and post again.
void TMemTable::StockerTampon() {
  if (FState == dsInsert) AppliquerAutoInc();
  VerifierChampsRequis();
  VerifierUnicite(FState == dsInsert ? nullptr : D->EnregEdite);
  TEnregistrement* e;
  if (FState == dsInsert) {
    // The natural rank first (the new record must not be among the records ranked).
    int64_t rang;
    TEnregistrement* avant = D->EnregAvantInsertion;
    // The record may have been deleted while the insertion was open; the new row then goes to the
    // end.
    if (avant && !RecordIsStored(avant)) avant = nullptr;
    if (!avant) {
      // Appended records get ranks 1048576 apart, which leaves room for insertions between them.
      rang = D->RangMax += PasRang;
    } else {
      // Between the natural predecessor of `avant` and `avant`; the ranks are spread again when no gap is left.
      const auto& naturel = D->Naturel.Lignes(D->Stock);
      auto it = std::lower_bound(naturel.begin(), naturel.end(), avant,
                                 [](const TEnregistrement* a, const TEnregistrement* b) { return a->Rang < b->Rang; });
      // Before the first record, a predecessor two steps lower is assumed, so the midpoint falls
      // one step below: with a rank of 1048576 it is -1048576, and the new rank is 0.
      int64_t precedent = it == naturel.begin() ? avant->Rang - 2 * PasRang : (*(it - 1))->Rang;
      // Below 2, no whole number is left between the two ranks, such as 100 and 101. Each
      // insertion before the same record halves the gap, so a full gap of 1048576 is used up after
      // 20 of them.
      if (avant->Rang - precedent < 2) {
        int64_t r = 0;
        // The records are renumbered in their present sequence, so their relative order does not
        // change and `it` still points to the same record. The predecessor's rank must be read
        // again below.
        for (TEnregistrement* n : naturel) n->Rang = (r += PasRang);
        D->RangMax = r;
        precedent = it == naturel.begin() ? avant->Rang - 2 * PasRang : (*(it - 1))->Rang;
      }
      // Midpoint of the gap: between 1048576 and 2097152 the new rank is 1572864.
      rang = precedent + (avant->Rang - precedent) / 2;
    }
    TEnregistrement* nouveau = D->Stock.Nouveau(D->ProchainIdentifiant++);
    nouveau->Valeurs = std::move(D->Tampon);
    nouveau->Rang = rang;
    if (FEnableVersioning) nouveau->Statut = usInserted;
    e = nouveau;
    InsererEnregistrement(e);
    D->DernierInsere = e;
    D->IdDernierInsere = e->Identifiant;
  } else {
    e = D->EnregEdite;
    if (!RecordIsStored(e)) DatabaseError("Enregistrement non trouvé");
    // The record leaves the orders and the view before its values change, because it is found
    // there by comparing them. It goes back in below, at the place of its new values.
    RetirerEnregistrement(e);
    // The original values are set aside only at the first change, so later posts keep the oldest
    // version. A record inserted since the last CheckPoint keeps its inserted status and has no
    // original.
    if (FEnableVersioning && e->Statut == usUnmodified) {
      e->Origine = std::make_unique<std::vector<Variant>>(std::move(e->Valeurs));
      e->Statut = usModified;
    }
    e->Valeurs = std::move(D->Tampon);
    InsererEnregistrement(e);
  }
  if (FAutoReposition) {
    Deplacer(e);
  } else {
    // The cursor keeps its row number instead of following the record: if the edited third row
    // moves to ninth place, the cursor shows whichever record is now third.
    D->Pos = D->PosDebutEdition;
    D->EnregValide = false;
    D->PosValide = true;
  }
  D->Bof = D->Eof = false;
  D->Tampon.clear();
  D->EnregEdite = nullptr;
  D->EnregAvantInsertion = nullptr;
  FModified = false;
}

void TMemTable::Post() {
  CheckActive();
  if (FState == dsSetKey) {
    SetState(dsBrowse);
    return;
  }
  // Posting outside an edit does nothing. The same test comes back after the writers and after the
  // before-post handler, because either may have posted or cancelled.
  if (FState != dsEdit && FState != dsInsert) return;
  EcrireSaisiesSources();
  if (FState != dsEdit && FState != dsInsert) return;
  DoBeforePost();
  if (FState != dsEdit && FState != dsInsert) return;
  try {
    CheckOperation([this] { StockerTampon(); }, OnPostError);
  } catch (...) {
    // Reached for an abort as well as an error. The state has not been changed, so the edit
    // remains open.
    DoPostRefuse();
    throw;
  }
  SetState(dsBrowse);
  Recuperer(gmCurrent);
  DataEvent(evDonnees);
  DoAfterPost();
}

// Nothing has to be undone in the store, since the edit worked on a copy. After a cancelled
// insertion the cursor is on the record it held before.
void TMemTable::Cancel() {
  CheckActive();
  if (FState == dsSetKey) {
    SetState(dsBrowse);
    return;
  }
  if (FState != dsEdit && FState != dsInsert) return;
  DoBeforeCancel();
  D->Tampon.clear();
  D->EnregEdite = nullptr;
  D->EnregAvantInsertion = nullptr;
  FModified = false;
  SetState(dsBrowse);
  MajBornes();
  if (D->Enreg) Recuperer(gmCurrent);
  DataEvent(evDonnees);
  DoAfterCancel();
}

void TMemTable::InternalDelete() {
  TEnregistrement* e = EnregCourant();
  if (!e) DatabaseError("Impossible d'effectuer cette opération sur un ensemble de données vide");
  const size_t p = PositionCourante();
  const auto& vue = Vue();
  // Chosen before the removal changes the rows: the following row, otherwise the previous one,
  // otherwise none. In A, B, C, deleting B leads to C and deleting C leads to B.
  TEnregistrement* voisin = p + 1 < vue.size() ? vue[p + 1] : (p > 0 ? vue[p - 1] : nullptr);
  RetirerEnregistrement(e);
  if (D->EnregEdite == e) D->EnregEdite = nullptr;
  // A record inserted since the last CheckPoint leaves no trace. For a modified one the original
  // values are kept, not the latest.
  if (FEnableVersioning && e->Statut != usInserted)
    D->VersionsSupprimees.push_back(e->Origine ? std::move(*e->Origine) : std::move(e->Valeurs));
  D->Stock.Liberer(e);
  Deplacer(voisin);
}

// Removes a record without the delete events and without asking CanModify, and only in browse
// state. Data sources are still told.
bool TMemTable::OublierEnregistrement(TEnregistrement* Enreg) {
  if (FState != dsBrowse || Enreg == nullptr || !RecordIsStored(Enreg)) return false;
  if (D->DernierInsere == Enreg) D->DernierInsere = nullptr;
  if (EnregCourant() == Enreg) {
    // The qualified name calls this class's own step even when a derived class overrides it.
    TMemTable::InternalDelete();
  } else {
    RetirerEnregistrement(Enreg);
    D->Stock.Liberer(Enreg);
  }
  MajBornes();
  if (D->Enreg) Recuperer(gmCurrent);
  DataEvent(evDonnees);
  return true;
}

bool TMemTable::RetirerDernierInsere() {
  TEnregistrement* e = D->DernierInsere;
  // Forgotten before the attempt, so a second call returns false. The identifier is compared as
  // well, in case another record now occupies the same address.
  D->DernierInsere = nullptr;
  if (!RecordIsStored(e) || e->Identifiant != D->IdDernierInsere) return false;
  return OublierEnregistrement(e);
}

void TMemTable::Delete() {
  CheckActive();
  // The row being inserted is not stored yet, so deleting it means cancelling; a key being entered
  // is given up in the same way.
  if (FState == dsInsert || FState == dsSetKey) {
    Cancel();
    return;
  }
  if (EnregCourant() == nullptr) DatabaseError("Impossible d'effectuer cette opération sur un ensemble de données vide");
  if (!CanModify()) DatabaseError("Impossible de modifier un ensemble de données en lecture seule");
  DoBeforeDelete();
  DoBeforeScroll();
  CheckOperation([this] { InternalDelete(); }, OnDeleteError);
  // Deleting from an edit also drops its buffer, since the record it belonged to is gone.
  D->Tampon.clear();
  D->EnregEdite = nullptr;
  FModified = false;
  SetState(dsBrowse);
  MajBornes();
  if (D->Enreg) Recuperer(gmCurrent);
  DataEvent(evDonnees);
  DoAfterDelete();
  DoAfterScroll();
}

// Each call starts with an empty key and no field marked as written. The values are then entered
// through the ordinary fields and outlive the state, so a search can be repeated.
void TMemTable::SetKey() {
  CheckBrowseMode();
  D->TamponCle.assign(static_cast<size_t>(FFields.Count()), Variant());
  D->CleEcrite.assign(static_cast<size_t>(FFields.Count()), false);
  SetState(dsSetKey);
}

namespace {

// The leading fields of the order written in the key buffer, in the order's sequence (none written: empty).
std::vector<Variant> ValeursCleEcrites(const memtable::TOrdre& Ordre, const std::vector<Variant>& Tampon,
                                       const std::vector<bool>& Ecrite) {
  std::vector<Variant> valeurs;
  for (const memtable::TCleChamp& c : Ordre.Cles()) {
    const auto i = static_cast<size_t>(c.Position);
    // Stops at the first gap because the search compares leading fields: in an order on A, B, C
    // with only A and C written, the result holds A alone.
    if (i >= Ecrite.size() || !Ecrite[i]) break;
    valeurs.push_back(Tampon[i]);
  }
  return valeurs;
}

}  // namespace

// Shared start of GotoKey and GotoNearest: it leaves the key state, posts or cancels an open edit
// and collects the key. The current order must have key fields, and the first of them must have
// been written.
std::vector<Variant> TMemTable::ValeursCleRecherche() {
  if (FState == dsSetKey) SetState(dsBrowse);
  CheckBrowseMode();
  memtable::TOrdre& ordre = OrdreCourant();
  if (ordre.Cles().empty()) DatabaseError("Aucun index actif");
  std::vector<Variant> valeurs = ValeursCleEcrites(ordre, D->TamponCle, D->CleEcrite);
  if (valeurs.empty()) DatabaseError("Aucune valeur de clé n'a été renseignée");
  return valeurs;
}

bool TMemTable::GotoKey() {
  const std::vector<Variant> valeurs = ValeursCleRecherche();
  return ChercherCle(valeurs, valeurs.size());
}

void TMemTable::GotoNearest() {
  const std::vector<Variant> valeurs = ValeursCleRecherche();
  memtable::TOrdre& ordre = OrdreCourant();
  DoBeforeScroll();
  const auto& vue = Vue();
  if (vue.empty()) {
    D->Bof = D->Eof = true;
    DataEvent(evDonnees);
    DoAfterScroll();
    return;
  }
  // The view is sorted by this order, so the rows before the key form its beginning and a binary
  // search finds the first one that is not before it. On keys 10, 20, 30, looking for 20 gives 20,
  // 25 gives 30, and 40 falls back to the last row.
  auto it = std::partition_point(vue.begin(), vue.end(), [&](const TEnregistrement* e) {
    return ordre.ComparerCle(e, valeurs, valeurs.size()) < 0;
  });
  PositionnerTrouve(it == vue.end() ? vue.back() : *it);
}

// ---- Versions ----------------------------------------------------------------------------------------------

TUpdateStatus TMemTable::UpdateStatus() {
  if (!Active()) return usUnmodified;
  const TEnregistrement* e = EnregCourant();
  return e ? e->Statut : usUnmodified;
}

// Gives the value as of the last CheckPoint: from the set-aside original if the record was
// modified, otherwise from its present values. A record inserted since then has no old value and
// gives null.
Variant TMemTable::OldValue(const TField& Field) {
  if (!Active() || Field.DataSet() != this || Field.FieldKind() != fkData) return Variant::Null();
  const TEnregistrement* e = EnregCourant();
  if (!e || e->Statut == usInserted) return Variant::Null();
  const std::vector<Variant>& valeurs = e->Origine ? *e->Origine : e->Valeurs;
  const Variant& v = valeurs[static_cast<size_t>(Field.Index())];
  return EstNul(v) ? Variant::Null() : v;
}

const std::vector<std::vector<Variant>>& TMemTable::DeletedVersions() const { return D->VersionsSupprimees; }

// Makes the present contents the new reference for UpdateStatus and OldValue. It goes through all
// stored records, including those a filter hides; on a closed table it only empties the list of
// deleted versions.
void TMemTable::CheckPoint() {
  D->VersionsSupprimees.clear();
  if (!Active()) return;
  std::vector<TEnregistrement*> enregs;
  D->Stock.Collecter(enregs);
  for (TEnregistrement* e : enregs) {
    e->Statut = usUnmodified;
    e->Origine.reset();
  }
}

// ---- Stored records ----------------------------------------------------------------------------------------

bool TMemTable::RecordIsStored(const TEnregistrement* Enreg) const {
  // The methods that receive a record pointer ask this before they dereference it, as the record
  // may have been deleted in the meantime.
  return Enreg != nullptr && D->Stock.Contient(Enreg);
}

uint64_t TMemTable::RecordId(const TEnregistrement* Enreg) const {
  if (!RecordIsStored(Enreg)) DatabaseError("Enregistrement non trouvé");
  return Enreg->Identifiant;
}

int TMemTable::RecordTag(const TEnregistrement* Enreg) const {
  if (!RecordIsStored(Enreg)) DatabaseError("Enregistrement non trouvé");
  return Enreg->Tag;
}

void TMemTable::SetRecordTag(TEnregistrement* Enreg, int Tag) {
  if (!RecordIsStored(Enreg)) DatabaseError("Enregistrement non trouvé");
  Enreg->Tag = Tag;
}

// Reads the stored record whether or not it is visible, and does not see changes still waiting in
// an edit buffer.
const Variant& TMemTable::StoredValue(const TEnregistrement* Enreg, int FieldIndex) const {
  if (!RecordIsStored(Enreg)) DatabaseError("Enregistrement non trouvé");
  if (FieldIndex < 0 || static_cast<size_t>(FieldIndex) >= Enreg->Valeurs.size())
    throw ERangeError(Format("Indice de champ hors limites (%d)", FieldIndex));
  return Enreg->Valeurs[static_cast<size_t>(FieldIndex)];
}

// Writes straight into a stored record: no event, no uniqueness check, no change of version
// status. Notifying the sources is left to the caller. The StoredValue call below is there only
// for its checks on the record and the index.
void TMemTable::WriteStoredValue(TEnregistrement* Enreg, int FieldIndex, const Variant& Valeur) {
  (void)StoredValue(Enreg, FieldIndex);
  // Converted before the record is taken out of anything, so a value that cannot be converted
  // leaves the orders and the view complete.
  const Variant converti = FFields[FieldIndex]->ConvertirValeur(Valeur);
  // Orders on that field and a restricted view take the record out while it still has its old value.
  std::vector<memtable::TOrdre*> ordres;
  if (D->Naturel.PorteSur(FieldIndex)) ordres.push_back(&D->Naturel);
  for (auto& [def, ordre] : D->OrdresDefs)
    if (ordre->PorteSur(FieldIndex)) ordres.push_back(ordre.get());
  if (D->OrdreChamps && D->OrdreChamps->PorteSur(FieldIndex)) ordres.push_back(D->OrdreChamps.get());
  // Noted once, so that the record is put back into the view only if it was looked for there. This
  // happens for every field, even one that is no part of the order, since the new value may change
  // whether the record passes the filter.
  const bool vue = VueRestreinte() && D->VueValide;
  if (vue) RetirerDeVue(Enreg);
  for (memtable::TOrdre* o : ordres) o->Retirer(Enreg);
  Enreg->Valeurs[static_cast<size_t>(FieldIndex)] = converti;
  for (memtable::TOrdre* o : ordres) o->Ajouter(Enreg);
  if (vue) AjouterAVue(Enreg);
  InvaliderPosition();
}

}  // namespace kel
