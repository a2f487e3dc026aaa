// TKELDataSet: the in-memory base of the layer's two datasets, the table dataset and the query dataset.
// An engine fills it with rows (TKELDAL::AlimenterDataSet), the user edits it in memory, and the
// subclasses send each posted change to the engine.
//
// What the base guarantees:
//   - it is bound to its database by alias, resolved at the latest when first needed, and drops the
//     reference when the database goes away;
//   - during an edit it records which fields changed (ListeChampsModifies) and, once per key column, the
//     value that column had before its first change (ListeChampsClePrimaireModifies); a cancel clears both;
//   - rows loaded by the layer (EnAlimentation) raise the memory table's auto-increment maximum, so rows
//     added later in memory continue after them;
//   - switching the filter posts or cancels a pending edit without firing refresh events;
//   - a refresh closes and reopens the dataset and finds the current row again.
// A dataset is used by one thread at a time; the base holds no lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/KELDALOutils.h"
#include "data/TKELDAL.h"
#include "data/memtable/MemTable.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;

// A field's four events, saved while a dataset's events are switched off.
struct TEvenementsTField {
  TField::TFieldNotifyEvent EvtOnChange;
  TField::TFieldNotifyEvent EvtOnValidate;
  TField::TFieldGetTextEvent EvtOnGetText;
  TField::TFieldSetTextEvent EvtOnSetText;
};

// A dataset's 26 events and its fields' events, saved by DesactiverEvenements.
struct TEvenementsKELDataSet {
  TMemTable::TDataSetNotifyEvent EvtBeforeCancel, EvtBeforeClose, EvtBeforeDelete, EvtBeforeEdit, EvtBeforeInsert,
      EvtBeforeOpen, EvtBeforePost, EvtBeforeRefresh, EvtBeforeScroll, EvtAfterCancel, EvtAfterClose,
      EvtAfterDelete, EvtAfterEdit, EvtAfterInsert, EvtAfterOpen, EvtAfterPost, EvtAfterRefresh, EvtAfterScroll,
      EvtOnCalcFields, EvtOnNewRecord;
  TMemTable::TDataSetErrorEvent EvtOnDeleteError, EvtOnEditError, EvtOnPostError;
  TMemTable::TFilterRecordEvent EvtOnFilterRecord;
  TMemTable::TLoadRecordEvent EvtOnLoad;
  TMemTable::TLoadFieldEvent EvtOnLoadField;
  bool EvenementsDesactives = false;
  // Field name -> its events (only fields that had at least one).
  std::map<std::string, TEvenementsTField> EvenementsChamps;
};

class TKELDataSet : public TMemTable {
public:
  TKELDataSet();
  ~TKELDataSet() override;

  // The dataset's table (the layer always passes false: one table only).
  virtual std::string NomTable(bool AutoriserPlusieursTables) = 0;
  // Class name shown in the opening trace.
  virtual std::string ClassName() const { return "TKELDataSet"; }
  // A query dataset whose rows can be written back (false for every other dataset).
  virtual bool RequestLive() const { return false; }

  // ---- Properties ------------------------------------------------------------------------------------
  bool IgnorerTrimRight() const { return FIgnorerTrimRight; }
  void SetIgnorerTrimRight(bool Valeur) { FIgnorerTrimRight = Valeur; }
  bool ChampAutoIncForce() const { return FChampAutoIncForce; }
  void SetChampAutoIncForce(bool Valeur) { FChampAutoIncForce = Valeur; }
  // The database: when none is set, the one registered under DatabaseName (kept once found).
  TKELDataBase* DataBase();
  void SetDataBase(TKELDataBase* Valeur);
  // The alias, or the name of the attached database when no alias was given.
  std::string DatabaseName() const;
  // Stores the alias and resolves it at once.
  void SetDatabaseName(const std::string& Valeur);
  // Upper case, as in the structure file.
  const std::string& ChampAutoInc() const { return FChampAutoInc; }
  void SetChampAutoInc(const std::string& Valeur) { FChampAutoInc = Valeur; }
  // Key columns joined by ";" (set by the subclasses).
  const std::string& ChampsClePrimaire() const { return FChampsClePrimaire; }
  void SetChampsClePrimaire(const std::string& Valeur) { FChampsClePrimaire = Valeur; }
  bool VolumeImportant() const { return FVolumeImportant; }
  void SetVolumeImportant(bool Valeur) { FVolumeImportant = Valeur; }
  bool ForcerOrdreSynchrone() const { return FForcerOrdreSynchrone; }
  void SetForcerOrdreSynchrone(bool Valeur) { FForcerOrdreSynchrone = Valeur; }
  // False while the fields were created on opening (they are removed again on closing).
  bool ChampsPersistantsExiste() const { return FChampsPersistantsExiste; }
  bool AjouterIndexInvisible() const { return FAjouterIndexInvisible; }
  void SetAjouterIndexInvisible(bool Valeur) { FAjouterIndexInvisible = Valeur; }
  bool FiltreeAvantOuverture() const { return FFiltreeAvantOuverture; }
  void SetFiltreeAvantOuverture(bool Valeur) { FFiltreeAvantOuverture = Valeur; }
  // Text columns whose trailing blanks are kept (sorted, letter case ignored).
  const TStringList& ListeChampsIgnorerTrimRight() const { return FListeChampsIgnorerTrimRight.Textes(); }
  void SetListeChampsIgnorerTrimRight(const TStringList& Valeur) { FListeChampsIgnorerTrimRight.Affecter(Valeur); }
  bool OperationInterneEnCours() const { return FOperationInterneEnCours; }

  // ---- Operations --------------------------------------------------------------------------------------
  // The engine creates this dataset's table after the source's fields (without indexes).
  void CreerTable(TMemTable& Source);
  bool IsEmpty() override;
  bool IgnorerTrimRightSurChamp(const std::string& NomChamp) const;
  // Saves and clears the dataset's and its fields' events; ReactiverEvenements gives back each one that
  // is still empty (a handler assigned meanwhile stays).
  std::unique_ptr<TEvenementsKELDataSet> DesactiverEvenements();
  void ReactiverEvenements(std::unique_ptr<TEvenementsKELDataSet> Evenements);
  void DebutOperationInterne() { FOperationInterneEnCours = true; }
  void FinOperationInterne() { FOperationInterneEnCours = false; }
  // NouvellesValeurChamps becomes FieldCount + 1 unassigned values (forced, or when neither loading nor
  // posting).
  void PreparerValeursChamps(bool Forcer);
  // AnciennesValeurClePrimaire := the current text of each key column (unless loading and not forced).
  void MemoriserCleOrigine(bool Forcer);
  // ListeValeursClePrimaire refreshed with the current key texts (unchanged while loading).
  const TStringList& ObtenirValeursClePrimaire();
  // Opens the dataset of the master source; "Il faut renseigner le dataset pour "%s" !" when it has none.
  void OuvrirDataSetMaitre();
  // Opening-time trace: "<class>[.Texte] (tps ouverture et mise en memoire)" with "ss s mmm ms".
  void DebutTrace();
  void FinTrace(const std::string& Texte = std::string());

  // Called by the database when it is destroyed.
  void NotificationDataBaseDetruite(TKELDataBase* Base);

  // ---- State shared with the subclasses and the engines -------------------------------------------------
  TStringList ListeValeursChampsMemo;
  TStringList ListeValeursClePrimaire;
  // Empty while not prepared (a null variant).
  TValeursChamps NouvellesValeurChamps;
  TStringList AnciennesValeurClePrimaire;
  bool EnAlimentation = false;
  bool PostEnCours = false;
  int32_t PosChampAutoInc = -1;
  bool RafraichissementEnCours = false;
  // Fields changed by the current edit (sorted, letter case ignored).
  dal::TListeTriee ListeChampsModifies;
  // "NAME=value before its first change", one per changed key column.
  TStringList ListeChampsClePrimaireModifies;
  // A table without key: the value of every field when the edit began, which finds its stored row again
  // (empty otherwise, and once the row is posted or cancelled).
  TValeursChamps ValeursAvantModification;

protected:
  void SetChampsPersistantsExiste(bool Valeur) { FChampsPersistantsExiste = Valeur; }

  // What a refresh needs of the subclass. Defaults: the query dataset's behaviour (every data field but
  // memos and blobs locates the row; nothing dropped from the cache; Locate without options).
  virtual std::string ChampsRechercheRafraichissement();
  virtual void AvantRafraichissement() {}
  virtual void RepositionnerApresRafraichissement(const TValeursChamps& Valeurs);
  // Whether opening takes the auto-increment column from the structure file (table datasets; a query
  // dataset only when live).
  virtual bool ChampAutoIncDepuisStructure() { return true; }

  // A post refused by the engine: the pending row is cancelled, so that the dataset is back in browse state
  // with nothing pending. A failure of the cancel itself is not raised (the refusal is the error).
  void AnnulerApresEchec();

  void DoAfterCancel() override;
  // The post is no longer in progress.
  void DoPostRefuse() override;
  void DoAfterClose() override;
  void DoAfterRefresh() override;
  void DoBeforeClose() override;
  void DoBeforeEdit() override;
  void DoBeforeInsert() override;
  void DoBeforeOpen() override;
  void DoBeforePost() override;
  void DoBeforeRefresh() override;
  void DoOnNewRecord() override;
  int GetRecordCount() override;
  void SetFieldData(TField& Field, const Variant& Valeur) override;
  // Not for the auto-increment field: SetFieldData notes a value written there.
  bool EffacementNeutre(const TField& Field) const override;
  // The database holds the keys and refuses a duplicate with its own message; the rows in memory may be older
  // than the database's (rows deleted or renumbered by statements), so memory refuses none.
  bool ControlerUnicite() const override { return false; }

public:
  void SetFiltered(bool Valeur) override;
  void SetFilter(const std::string& Valeur) override;

private:
  [[noreturn]] void ErreurFerme() const;
  void RemplacerChampsMemo();
  void FinRafraichissement();

  bool FIgnorerTrimRight = false;
  bool FChampAutoIncForce = false;
  TKELDataBase* FDataBase = nullptr;
  std::string FDatabaseName;
  std::string FChampAutoInc;
  std::string FChampsClePrimaire;
  bool FVolumeImportant = false;
  bool FOperationInterneEnCours = false;
  bool FForcerOrdreSynchrone = false;
  TDateTime TempsTrace = 0;
  dal::TListeTriee FListeChampsIgnorerTrimRight;
  TValeursChamps Arr;
  std::string ChampsLocate;
  bool FChampsPersistantsExiste = true;
  bool FAjouterIndexInvisible = true;
  bool FFiltreeAvantOuverture = false;
  // Display controls disabled by the refresh under way.
  bool FControlesDesactives = false;
};

}  // namespace kel
