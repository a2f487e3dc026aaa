// TMemTable: the in-memory table every dataset of the data layer stands on (the platform's memory-table pack
// on its dataset base). It holds records in memory and offers the dataset contract the layer relies on:
// fields, states and navigation, editing with the 26 dataset events and overridable Do... steps, bookmarks,
// index definitions with key search, locate and lookup, filters, master-detail filtering, loading from another
// table, an auto-increment counter, a caller's lock, and low-level access to stored records for the layer's
// row completion.
//
// Guarantees:
//   - Records never move in memory while stored: a TEnregistrement* handed out (CurrentRecord) designates
//     that record until it is deleted, the table emptied or closed. The place of a deleted record is used
//     again: RecordIsStored tells whether a stored record is at an address, RecordId which one it is
//     (bookmarks keep both).
//   - Orders: the current index is kept as a sorted vector of record addresses, maintained on Post and
//     Delete (appends are merged lazily), so FindKey, GotoBookmark and a Locate whose fields lead an index
//     definition are logarithmic; a Locate on fields no index leads scans the visible records. Ordering
//     rules: NULL first; texts by UTF-8 bytes, or with ASCII letters folded to upper case where the index
//     (or loCaseInsensitive) says so; numbers and dates numerically; equal keys in natural order.
//   - Closing frees every record. Fields, field definitions and index definitions survive a close; default
//     fields (created on opening from FieldDefs when the table had none) are freed on closing.
//   - The table is not thread-safe. Lock/Unlock is a recursive lock for callers that share a table between
//     threads; the table never takes it itself. Only its state may be read from another thread while the owner
//     works on it (BloquerTables waits for the browse state so).
//   - Errors are EDatabaseError (prefixed with the table's Name and ": " when it has one), EConvertError and
//     ERangeError for values, all with French messages.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/memtable/DataSetTypes.h"
#include "data/memtable/Fields.h"
#include "data/memtable/IndexDefs.h"

namespace kel {

namespace memtable {
class TOrdre;
struct TCritere;
// Names of a ";" list (of fields, keys, indexes), blanks around each removed, empty names dropped.
std::vector<std::string> DecouperNoms(const std::string& liste);
// Whether DecouperNoms(liste) gives no name, without making them: no character but ";", blanks and control
// characters.
bool SansNoms(const std::string& liste);
}  // namespace memtable

// A position to come back to: a record and its identity. An empty bookmark designates nothing.
struct TBookmark {
  const TEnregistrement* Enregistrement = nullptr;
  uint64_t Identifiant = 0;
  bool EstVide() const { return Enregistrement == nullptr; }
  bool operator==(const TBookmark&) const = default;
};

// The link between a table and what follows it: detail tables (MasterSource) and display code. Its
// handlers run after the table's current record or its rows changed (OnDataChange) and after its state
// changed (OnStateChange), unless the table's controls are disabled (then once when they are enabled
// again). A source and its table may be destroyed in any order.
class TDataSource {
public:
  TDataSource() = default;
  ~TDataSource();
  TDataSource(const TDataSource&) = delete;
  TDataSource& operator=(const TDataSource&) = delete;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Valeur) { FName = Valeur; }
  TMemTable* DataSet() const { return FDataSet; }
  // Detail tables linked through this source follow the new table at once.
  void SetDataSet(TMemTable* Valeur);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Valeur);

  std::function<void(TDataSource&)> OnDataChange;
  std::function<void(TDataSource&)> OnStateChange;

  // Display controls bound to the source: each observer is told after OnStateChange / OnDataChange, with
  // Etat true for a state change. Several controls share one source, so they do not take its handlers.
  using TObservateur = std::function<void(TDataSource&, bool Etat)>;
  int AjouterObservateur(TObservateur Observateur);
  void RetirerObservateur(int Jeton);
  // Expires when the source is destroyed: a control that may outlive its source checks it first.
  std::weak_ptr<const bool> Vie() const { return FVie; }
  // A bound control's text being typed, written into its field when the dataset is about to post (or leave the
  // edit state): a save reached without leaving the control, by a shortcut or a toolbar, keeps what was typed.
  int AjouterEcrivain(std::function<void()> Ecrivain);
  void RetirerEcrivain(int Jeton);

private:
  friend class TMemTable;
  void PrevenirObservateurs(bool Etat);
  void EcrireSaisies();
  std::vector<std::pair<int, TObservateur>> FObservateurs;
  std::vector<std::pair<int, std::function<void()>>> FEcrivains;
  std::shared_ptr<const bool> FVie = std::make_shared<const bool>(true);
  int FDernierJeton = 0;
  std::string FName;
  TMemTable* FDataSet = nullptr;
  bool FEnabled = true;
  std::vector<TMemTable*> FDetails;
};

class TMemTable {
public:
  using TDataSetNotifyEvent = std::function<void(TMemTable& DataSet)>;
  using TFilterRecordEvent = std::function<void(TMemTable& DataSet, bool& Accept)>;
  using TDataSetErrorEvent = std::function<void(TMemTable& DataSet, const Exception& E, TDataAction& Action)>;
  // LoadFromDataSet: once per source record before it is posted (Accept false skips it) and once per field
  // copied (FieldNo 1-based in this table).
  using TLoadRecordEvent = std::function<void(TMemTable& DataSet, bool& Accept)>;
  using TLoadFieldEvent = std::function<void(TMemTable& DataSet, int FieldNo, TField& Field)>;

  TMemTable();
  virtual ~TMemTable();
  TMemTable(const TMemTable&) = delete;
  TMemTable& operator=(const TMemTable&) = delete;

  // Component name; prefixes the table's error messages.
  const std::string& Name() const { return FName; }
  // Expires when the table is destroyed: a form that lists tables it does not own checks it first.
  std::weak_ptr<const bool> Vie() const { return FVie; }
  void SetName(const std::string& Valeur) { FName = Valeur; }

  // ---- Structure -----------------------------------------------------------------------------------
  TFields& Fields() { return FFields; }
  const TFields& Fields() const { return FFields; }
  int FieldCount() const { return FFields.Count(); }
  TField* FindField(const std::string& FieldName) const { return FFields.FindField(FieldName); }
  // EDatabaseError "Champ 'X' non trouvé" when the table has no such field.
  TField& FieldByName(const std::string& FieldName) const { return FFields.FieldByName(FieldName); }
  // Used on opening when the table has no fields; filled from the fields on opening otherwise.
  TFieldDefs& FieldDefs() { return FFieldDefs; }
  TIndexDefs& IndexDefs() { return FIndexDefs; }
  const TIndexDefs& IndexDefs() const { return FIndexDefs; }

  // ---- Opening and state -----------------------------------------------------------------------------
  // Open: BeforeOpen (DoBeforeOpen), then, unless that step opened the table itself, the fields are bound
  // (default fields created from FieldDefs when there are none; EDatabaseError when there are neither),
  // the auto-increment maximum is set to -1, the table is positioned on its first row; AfterOpen, and
  // AfterScroll when not empty. Opening an open table does nothing.
  void Open();
  // Close: BeforeClose, every record freed (a pending edit is discarded), AfterClose.
  void Close();
  bool Active() const { return FState != dsInactive; }
  void SetActive(bool Valeur) { Valeur ? Open() : Close(); }
  TDataSetState State() const { return FState; }
  // Every operation on rows calls it: EDatabaseError "Impossible d'effectuer cette opération sur un
  // ensemble de données fermé" when closed.
  virtual void CheckActive();

  // ---- Navigation ------------------------------------------------------------------------------------
  // Each move first checks browse mode (a pending edit is posted when modified, cancelled otherwise),
  // runs BeforeScroll, moves through InternalFirst/Last/Next/Prior, fetches the record (GetRecord) and runs
  // AfterScroll. First sets Bof; Last sets Eof; Next on the last row sets Eof and Prior on the first sets
  // Bof without moving; an empty table has both.
  void First();
  void Last();
  void Next();
  void Prior();
  // Moves up to Distance rows (negative: backwards) and returns how many were moved.
  int MoveBy(int Distance);
  virtual bool Bof();
  virtual bool Eof();
  // 1-based position of the current row among the visible rows; -1 when there is none or a new row is
  // being inserted. SetRecNo moves there (clamped to the rows), with the scroll events.
  int RecNo();
  void SetRecNo(int Valeur);
  // Visible rows (under the filter and the master link).
  int RecordCount() { return GetRecordCount(); }
  // Closed, or no visible row and no row being inserted.
  virtual bool IsEmpty();
  // The current row (empty bookmark when none). GotoBookmark raises EDatabaseError "Enregistrement non
  // trouvé" for a deleted or hidden row; BookmarkValid tells beforehand.
  TBookmark GetBookmark();
  void GotoBookmark(const TBookmark& Bookmark);
  bool BookmarkValid(const TBookmark& Bookmark);
  // A counter: while above zero, data sources and detail tables are not told of changes; the last
  // EnableControls tells them once if something changed meanwhile.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FControlsDisabled > 0; }
  // Edit or insert state: the bound controls' typing written, then posts when modified, cancels otherwise. Key
  // state: leaves it.
  void CheckBrowseMode();
  // Finds the current row again after outside changes (the next row when it was hidden or deleted).
  void Resync();
  // BeforeRefresh, browse mode checked, Resync, AfterRefresh.
  void Refresh();

  // ---- Editing ---------------------------------------------------------------------------------------
  // Append / Insert: browse mode checked, ReadOnly refused ("Impossible de modifier un ensemble de données
  // en lecture seule"), BeforeInsert, BeforeScroll, an empty buffer in insert state, DoOnNewRecord (the
  // default expressions unless IgnorerAjoutValeurParDefaut, then OnNewRecord), Modified cleared,
  // AfterInsert, AfterScroll. Insert places the row before the current one in natural order, Append at
  // the end; an index places it by its key anyway.
  void Append();
  void Insert();
  // Edit of an empty table inserts. Otherwise browse mode checked, ReadOnly refused, BeforeEdit, a copy
  // of the row in the edit buffer (OnEditError consulted on failure), AfterEdit.
  void Edit();
  // Edit or insert state: the bound controls' typing written, BeforePost, then required data fields must hold a value ("Le champ 'X' doit avoir
  // une valeur"), a new row gets its auto-increment value, the row is stored (OnPostError consulted on
  // failure), browse state, the record fetched, AfterPost. Key state: back to browse. Otherwise nothing.
  void Post();
  // Edit or insert state: BeforeCancel, the buffer discarded, AfterCancel.
  void Cancel();
  // Insert or key state: Cancel. Otherwise the current row is deleted (EDatabaseError "Impossible
  // d'effectuer cette opération sur un ensemble de données vide" when there is none): BeforeDelete,
  // BeforeScroll, InternalDelete (OnDeleteError consulted), AfterDelete, AfterScroll. The cursor goes to
  // the row that followed, or the one before when the last row was deleted.
  void Delete();
  // A data field was written since the edit or insert began (default values do not count).
  bool Modified() const { return FModified; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Valeur) { FReadOnly = Valeur; }
  bool CanModify() const { return !FReadOnly; }
  // Key state: the fields write into a key buffer; GotoKey searches the current index on the leading
  // fields written there.
  void SetKey();
  bool GotoKey();
  // The same search for the nearest key: the first visible row whose leading fields are not below the
  // values written (in the index's order), else the last row; an empty view leaves the cursor at the end.
  void GotoNearest();

  // ---- Order and search ------------------------------------------------------------------------------
  // The current index by definition name ("" = natural order). Changing it keeps the current row. A
  // name that no definition carries leaves the natural order until such a definition is added, except on
  // an open table, where it raises EDatabaseError "Index 'X' non trouvé".
  const std::string& IndexName() const { return FIndexName; }
  virtual void SetIndexName(const std::string& Valeur);
  // The fields of the current index joined by ";" (also when it was chosen by name). Setting it chooses
  // the definition TIndexDefs::GetIndexForFields finds for them (fields exactly these, else starting with
  // them), or else sorts on them (ascending, letter case significant); it clears IndexName.
  std::string IndexFieldNames() const;
  virtual void SetIndexFieldNames(const std::string& Valeur);
  // The definition of the current index, null for the natural order or a sort by field names.
  const TIndexDef* CurrentIndexDef() const;
  // Adds a definition (with DescFields) / deletes a definition and its sorted order.
  void AddIndex(const std::string& Name, const std::string& Fields, TIndexOptions Options,
                const std::string& DescFields = "");
  void DeleteIndex(const std::string& Name);
  // While disabled, Post and Delete do not maintain the sorted orders; they are rebuilt (one sort each)
  // the next time they are used, so searches stay right. UpdateIndexes rebuilds them now.
  void EnableIndexes();
  void DisableIndexes();
  void UpdateIndexes();
  bool IndexesEnabled() const { return FIndexesEnabled; }

  // The first visible row (in the current order) whose leading current-index fields equal the 1 to n
  // values (converted to the fields' kinds; text compared as the index says). Found: browse mode checked,
  // BeforeScroll, the cursor moves, AfterScroll, true. Not found: false, the cursor stays. No current
  // index, no value or more values than index fields: EDatabaseError.
  virtual bool FindKey(const std::vector<Variant>& KeyValues);
  // The first visible row (in the current order) whose KeyFields (";" list) equal the values; with
  // loCaseInsensitive texts ignore ASCII letter case; with loPartialKey a text field matches when it starts
  // with the value. Uses the sorted order of an index whose leading fields are the key fields when one
  // serves, else scans. Moves like FindKey.
  virtual bool Locate(const std::string& KeyFields, const std::vector<Variant>& KeyValues, TLocateOptions Options);
  // The value of ResultFields (one field) in the row Locate would find, without moving; Null when none.
  // Several result fields raise EDatabaseError: they are read by the form below.
  Variant Lookup(const std::string& KeyFields, const std::vector<Variant>& KeyValues, const std::string& ResultFields);
  // The values of the ResultFields (a ";" list, each field once or more) in the row Locate would find, in the
  // order named, without moving; one Null per field when none is found. EDatabaseError for an unknown field
  // or an empty list.
  virtual std::vector<Variant> Lookup(const std::string& KeyFields, const std::vector<Variant>& KeyValues,
                                      const std::vector<std::string>& ResultFields);

  // ---- Filtering ---------------------------------------------------------------------------------------
  // While Filtered, a row is visible when it satisfies Filter and OnFilterRecord (run in dsFilter state,
  // the fields reading the row) accepts it. Filter texts: field names (or [name]), '...' and "..."
  // literals, numbers (with "." as decimal mark), NULL, = <> < > <= >=, AND, OR, NOT and parentheses, e.g.
  // "TABLE = 'X' AND (PROP = 'P' OR PROP = 'U')". A literal compared with a field is read in the field's
  // kind (a date as "dd/mm/yyyy"); a text literal ending with "*" compared with = or <> means "starts
  // with" unless foNoPartialCompare; foCaseInsensitive folds ASCII letters. Calculated fields hold their
  // last computed value. A bad text raises EDatabaseError when it comes into force (set on a filtered open
  // table, filtering switched on, opening), and the previous filter stays. Changing the filter of an open
  // table checks browse mode and goes to the first row.
  const std::string& Filter() const { return FFilter; }
  virtual void SetFilter(const std::string& Valeur);
  bool Filtered() const { return FFiltered; }
  virtual void SetFiltered(bool Valeur);
  TFilterOptions FilterOptions() const { return FFilterOptions; }
  void SetFilterOptions(TFilterOptions Valeur);
  const TFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
  void SetOnFilterRecord(TFilterRecordEvent Valeur);

  // ---- Master and detail -------------------------------------------------------------------------------
  // While the master source's table is open and MasterFields is set, only the rows whose detail fields
  // equal the master's current values of MasterFields are visible (texts compared as the current index
  // says when a detail field is that index's field at the same place). Detail fields: DetailFields, else
  // the leading fields of the current index, else the master field names. The master's moves, edits,
  // posts, cancels, deletes, insertions, opening and closing call MasterChanged (not while the master's
  // controls are disabled: once when they are enabled again).
  TDataSource* MasterSource() const { return FMasterSource; }
  virtual void SetMasterSource(TDataSource* Valeur);
  const std::string& MasterFields() const { return FMasterFields; }
  virtual void SetMasterFields(const std::string& Valeur);
  const std::string& DetailFields() const { return FDetailFields; }
  virtual void SetDetailFields(const std::string& Valeur);
  // A master source with an open table and master fields.
  bool MasterLinkActive() const;
  // True while the table is open but its rows wait for their first use (a dataset that defers its loading).
  // A detail never reads the current row of such a master, which would bring every row at once: it shows no
  // row until the master's rows come and it is told (the moves and loads of a master notify its details).
  virtual bool LignesEnAttente() const { return false; }

  // ---- Pack behaviours ---------------------------------------------------------------------------------
  // Frees every record (a pending edit is discarded); the table stays open, empty. The auto-increment
  // maximum is kept.
  void EmptyTable();
  // Copies the rows of Source (from its first row; its position is restored afterwards) into this table,
  // appended and posted one by one, fields matched by name (or position with mtcpoFieldIndex). The
  // source's CheckLoadFromDataSet runs first. Without mtcpoAppend the table is emptied first; with
  // mtcpoStructure it first takes the source's fields (closed, rebuilt, reopened). A closed table is opened.
  void LoadFromDataSet(TMemTable& Source, TCopyOptions Options);
  // For callers that share the table between threads. Recursive, like the platform's critical section: a
  // thread holding it may take it again (and must release it as often).
  void Lock() { FVerrou.lock(); }
  void Unlock() { FVerrou.unlock(); }

  // Highest auto-increment value given so far; -1 after opening. A new row whose auto-increment field is
  // NULL at post receives AutoIncMax + 1 (unless IgnoreAutoIncPopulation); a row posted with a larger value
  // raises the maximum to it (unless IgnoreAutoIncPopulation).
  int64_t AutoIncMax() const { return FAutoIncMax; }
  void SetAutoIncMax(int64_t Valeur) { FAutoIncMax = Valeur; }
  bool IgnoreAutoIncPopulation() const { return FIgnoreAutoIncPopulation; }
  void SetIgnoreAutoIncPopulation(bool Valeur) { FIgnoreAutoIncPopulation = Valeur; }
  // On: after Post the cursor is on the posted row wherever its key placed it. Off (default): it stays at
  // the same row number.
  bool AutoReposition() const { return FAutoReposition; }
  void SetAutoReposition(bool Valeur) { FAutoReposition = Valeur; }
  // While on, the table keeps versions since its last CheckPoint: the values each record had before its first
  // change (an edit or its deletion), a mark on the records inserted meanwhile, and the values of the
  // records deleted, out of every order. Off (the default): nothing is kept from then on; the versions taken
  // stay until CheckPoint, EmptyTable or Close.
  bool EnableVersioning() const { return FEnableVersioning; }
  void SetEnableVersioning(bool Valeur) { FEnableVersioning = Valeur; }
  // The current record's state since the last CheckPoint (usUnmodified without a current record).
  TUpdateStatus UpdateStatus();
  // The value Field had at the last CheckPoint in the current record: its stored value when the record is
  // unmodified, NULL when it was inserted since. Only data fields have one (NULL for the others).
  Variant OldValue(const TField& Field);
  // The values of the records deleted since the last CheckPoint (those inserted since left out), in the order
  // of their deletion, as they were at the last CheckPoint.
  const std::vector<std::vector<Variant>>& DeletedVersions() const;
  // Drops every version: each record counts as unmodified from now on.
  void CheckPoint();
  // Kept for callers that set it; the table has one performance mode.
  TMemTablePerformance Performance() const { return FPerformance; }
  void SetPerformance(TMemTablePerformance Valeur) { FPerformance = Valeur; }
  // Calculated and lookup fields are computed each time a record is fetched (default true).
  bool RecalcOnFetch() const { return FRecalcOnFetch; }
  void SetRecalcOnFetch(bool Valeur) { FRecalcOnFetch = Valeur; }
  // While set, a new record does not receive the fields' default expressions.
  bool IgnorerAjoutValeurParDefaut() const { return FIgnorerAjoutValeurParDefaut; }
  void SetIgnorerAjoutValeurParDefaut(bool Valeur) { FIgnorerAjoutValeurParDefaut = Valeur; }

  // ---- Showing rows without moving ---------------------------------------------------------------------
  // What a grid reads to paint a row: the cursor does not move and no event runs. Index is 0-based among
  // the visible rows, in the current order. LireLigne runs Lecture with the fields reading that row; the
  // current row of an edit or insert reads the edit buffer; an index past the rows reads nothing (NULL).
  void LireLigne(int Index, const std::function<void()>& Lecture);
  // 0-based position of the current row among the visible rows; -1 when closed or empty.
  int IndexLigneCourante();
  // The bookmark of a visible row (empty past the rows), without moving.
  TBookmark SignetLigne(int Index);

  // ---- Stored records (row completion) -------------------------------------------------------------
  // The record under the cursor (null when none); the rows being edited are not it until posted.
  TEnregistrement* CurrentRecord();
  bool RecordIsStored(const TEnregistrement* Enreg) const;
  // These raise EDatabaseError "Enregistrement non trouvé" for a record that is not stored (and
  // ERangeError for a field index out of range). A NULL stored value is an unassigned Variant.
  uint64_t RecordId(const TEnregistrement* Enreg) const;
  int RecordTag(const TEnregistrement* Enreg) const;
  void SetRecordTag(TEnregistrement* Enreg, int Tag);
  const Variant& StoredValue(const TEnregistrement* Enreg, int FieldIndex) const;
  // Writes a value (converted to the field's kind, which may raise as SetValue does) straight into a
  // stored record, without events or change tracking. Indexes and the visible rows follow the new value.
  void WriteStoredValue(TEnregistrement* Enreg, int FieldIndex, const Variant& Valeur);

  // ---- The 26 dataset events ---------------------------------------------------------------------------
  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
  TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
  TDataSetNotifyEvent BeforeScroll, AfterScroll, BeforeRefresh, AfterRefresh;
  TDataSetNotifyEvent OnCalcFields, OnNewRecord;
  TDataSetErrorEvent OnDeleteError, OnEditError, OnPostError;
  TLoadRecordEvent OnLoad;
  TLoadFieldEvent OnLoadField;
  // (OnFilterRecord is the 26th: see SetOnFilterRecord.)

protected:
  // The Do... steps run the matching event; datasets override them and call the base.
  virtual void DoBeforeOpen();
  virtual void DoAfterOpen();
  virtual void DoBeforeClose();
  virtual void DoAfterClose();
  virtual void DoBeforeInsert();
  virtual void DoAfterInsert();
  virtual void DoBeforeEdit();
  virtual void DoAfterEdit();
  virtual void DoBeforePost();
  virtual void DoAfterPost();
  // The row of a post, past DoBeforePost, refused by the memory table (a required field, a unique index, the
  // OnPostError handler): it stays in its state; what DoBeforePost started for the post is undone here.
  virtual void DoPostRefuse() {}
  virtual void DoBeforeCancel();
  virtual void DoAfterCancel();
  virtual void DoBeforeDelete();
  virtual void DoAfterDelete();
  virtual void DoBeforeScroll();
  virtual void DoAfterScroll();
  virtual void DoBeforeRefresh();
  virtual void DoAfterRefresh();
  virtual void DoOnCalcFields();
  // Default expressions (unless IgnorerAjoutValeurParDefaut), then OnNewRecord.
  virtual void DoOnNewRecord();

  // Cursor moves without events, checks or fetch: onto the first / last visible row (false when none),
  // to the next / previous one (false, not moving, at the end). Navigation goes through them.
  virtual bool InternalFirst();
  virtual bool InternalLast();
  virtual bool InternalNext();
  virtual bool InternalPrior();
  // Puts the cursor on a stored visible record without events (to come back after walking).
  void InternalGotoRecord(TEnregistrement* Enreg);
  // Called each time the cursor settles on a record, with the direction it came from. The base computes
  // the calculated fields of the current record (RecalcOnFetch); it answers grEOF when the table holds no
  // record and grOK otherwise. Fields read the stored record itself, so a record an override completes in
  // place (WriteStoredValue) reads complete at once.
  virtual TGetResult GetRecord(TGetMode GetMode);
  // Removes the current record (the base frees it and moves the cursor as Delete says).
  virtual void InternalDelete();
  // Takes out of memory, without any event, the new record the last Post stored, when the write it stood
  // for failed after the memory post. False when that record is no longer there.
  bool RetirerDernierInsere();
  // Takes a stored record out of memory without any event, what stands behind the table keeping the row it
  // holds (a writer done with the rows it posted); a cursor on it moves on as Delete moves it. False for a
  // record that is not stored, or outside the browse state.
  bool OublierEnregistrement(TEnregistrement* Enreg);
  // Reads a field in the active buffer (NULL when there is none).
  virtual const Variant& GetFieldData(const TField& Field);
  // The buffer of the row being edited or inserted, for a dataset reading the whole row at once as the base's
  // GetFieldData reads it in those states; null in any other state.
  const std::vector<Variant>* TamponEnSaisie() const;
  // Every write of a field value (already converted to the field's kind). The base refuses it outside the
  // edit, insert and key states ("L'ensemble de données n'est pas en mode édition ou insertion"; the
  // calculated-fields state accepts calculated and lookup fields) and for a read-only field in edit or
  // insert state ("Le champ 'X' ne peut pas être modifié"), runs OnValidate, stores the value, and in edit
  // and insert state sets Modified (data fields), runs OnChange and recomputes the calculated fields.
  virtual void SetFieldData(TField& Field, const Variant& Valeur);
  // Whether SetFieldData of NULL on that field of a new row, whose buffer holds NULL there already, does more than
  // the base's checks and flags (an override that notes something of such a write says false). Base: true.
  virtual bool EffacementNeutre(const TField& Field) const;
  // Visible rows.
  virtual int GetRecordCount();
  // The master's current row changed: browse mode checked, the master values read again, first row.
  virtual void MasterChanged();
  // Called on the source of a LoadFromDataSet before anything is read; raising refuses the load.
  virtual void CheckLoadFromDataSet() {}
  // Computes the calculated and lookup fields of the active buffer (OnCalcFields in dsCalcFields state).
  void CalculateFields();
  // Whether Post refuses a key already held under a unique definition (see ixUnique). A dataset filled by its
  // database engine, which holds the keys itself, answers false while it loads.
  virtual bool ControlerUnicite() const { return true; }
  // Raises EDatabaseError with the message prefixed by the table's name.
  [[noreturn]] void DatabaseError(const std::string& Message) const;
  void SetState(TDataSetState Valeur);
  void SetModified(bool Valeur) { FModified = Valeur; }

private:
  friend class TField;
  friend class TBlobField;
  friend class TFields;
  friend class TIndexDefs;
  friend class TDataSource;
  struct TDonnees;

  // Implementation steps shared by the two sources of the table (MemTable.cpp, MemTableRecherche.cpp).
  void CheckOperation(const std::function<void()>& Operation, const TDataSetErrorEvent& Evenement);
  void InsererOuAjouter(bool Ajout);
  void StockerTampon();
  void VerifierUnicite(const TEnregistrement* Edite);
  void VerifierChampsRequis();
  void AppliquerAutoInc();
  void Recuperer(TGetMode Mode);
  void Deplacer(TEnregistrement* Enreg);
  void RetirerEnregistrement(TEnregistrement* Enreg);
  void InsererEnregistrement(TEnregistrement* Enreg);
  void AjouterAVue(TEnregistrement* Enreg);
  void RetirerDeVue(TEnregistrement* Enreg);
  void EcrireParFlux(TField& Field, const Variant& Valeur);
  TEnregistrement* EnregCourant();
  size_t PositionCourante();
  void InvaliderPosition();
  void InvaliderVue();
  void FixerCurseur();
  void PlacerAuDebut();
  const std::vector<TEnregistrement*>& Vue();
  bool VueRestreinte() const;
  bool Accepter(TEnregistrement* Enreg);
  bool EstVisible(TEnregistrement* Enreg);
  void DataEvent(unsigned Evenements);
  void NotifierSources(unsigned Evenements);
  void EcrireSaisiesSources();
  void MajBornes();
  void LierChamps();
  void LibererEnregistrements();
  void CalculerTampon(std::vector<Variant>& Valeurs);
  std::vector<Variant>* TamponEcriture();
  const std::vector<Variant>* TamponLecture();
  // Orders and search (MemTableRecherche.cpp).
  memtable::TOrdre& OrdreCourant();
  memtable::TOrdre& OrdrePourDef(const TIndexDef& Def);
  void IndexDefChange(const TIndexDef* Def);
  TEnregistrement* Chercher(const std::vector<memtable::TCritere>& Criteres);
  std::vector<memtable::TCritere> Criteres(const std::string& KeyFields, const std::vector<Variant>& KeyValues,
                                 TLocateOptions Options);
  bool ChercherCle(const std::vector<Variant>& Valeurs, size_t Nombre);
  // The key buffer's values of GotoKey and GotoNearest, back in browse state.
  std::vector<Variant> ValeursCleRecherche();
  void PositionnerTrouve(TEnregistrement* Enreg);
  void CompilerFiltre();
  void ChangerFiltre(const std::string& Filtre, TFilterOptions Options);
  void CalculerValeursMaitre();
  bool CorrespondMaitre(const TEnregistrement* Enreg);
  void DelierMaitre();
  void ChangementMaitre();

  std::string FName;
  TFields FFields{this};
  TFieldDefs FFieldDefs;
  TIndexDefs FIndexDefs{this};
  // Read by other threads: BloquerTables waits on a worker until the owner's table is back in browse state.
  std::atomic<TDataSetState> FState{dsInactive};
  bool FModified = false;
  bool FReadOnly = false;
  bool FChampsParDefaut = false;
  int FControlsDisabled = 0;
  std::string FIndexName, FIndexFieldNames;
  bool FIndexesEnabled = true;
  std::string FFilter;
  bool FFiltered = false;
  TFilterOptions FFilterOptions = 0;
  TFilterRecordEvent FOnFilterRecord;
  TDataSource* FMasterSource = nullptr;
  std::string FMasterFields, FDetailFields;
  std::vector<TDataSource*> FSources;
  int64_t FAutoIncMax = -1;
  bool FIgnoreAutoIncPopulation = false;
  bool FAutoReposition = false;
  bool FEnableVersioning = false;
  TMemTablePerformance FPerformance = mtpfBalanced;
  bool FRecalcOnFetch = true;
  bool FIgnorerAjoutValeurParDefaut = false;
  std::recursive_mutex FVerrou;
  std::shared_ptr<const bool> FVie = std::make_shared<const bool>(true);
  std::unique_ptr<TDonnees> D;
};

}  // namespace kel
