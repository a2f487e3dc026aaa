// TKELTable: the dataset through which the system reads and writes one table of a database by name. The
// rows live in the memory table under it; the engine of the table's database loads them and carries out
// every change posted or deleted here.
//
// Load modes:
//   - mcComplet: every row with every column at opening;
//   - mcPartiel (default): every row with its index columns only; the other columns of a row are fetched
//     from the engine, by pages of rows read together, the first time the row is read, and never again
//     while the table stays open;
//   - mcRecherche: nothing at opening; each FindKey brings the rows it looks for, and free navigation in
//     browse state is refused (unless AutoriserModif).
// A detail table (MasterSource) that is not complete loads the detail rows of each master row the first
// time that master row is shown.
//
// Guarantees:
//   - a row is re-read from the engine just before it is edited (engines other than SQLite, outside a
//     write block), so an edit starts from the stored version; long texts and blobs changed without a
//     field-change event are found at post time by their MD5 fingerprints;
//   - a post or delete goes to the engine (and the database's record cache) before it is acknowledged; when
//     the engine refuses the write after the memory post, a new row leaves memory and a changed one takes
//     back its stored values, and the error is raised;
//   - every failure is a TKELDALException with the French message, except the memory table's own dataset
//     and range errors.
// A table is used by one thread at a time; it holds no lock of its own. The anchored temporary tables list
// is process-wide and unguarded.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/TKELDataSet.h"
#include "data/U_KELBatchMove.h"

namespace kel {

enum TKELModeChargement { mcComplet, mcPartiel, mcRecherche };

// What a table asks of the component that owns it: a data form, or a frame on such a form, answers
// whether that form is anchored (its temporary tables are reopened together after the temporary database
// is rebuilt). The form library implements it; the table never owns its owner.
class IKELFicheAncree {
public:
  virtual ~IKELFicheAncree() = default;
  virtual bool FenetreAncree() const = 0;
};

// One memory-table record in the page list of row completion.
class TObjectPKbmRecord {
public:
  explicit TObjectPKbmRecord(TEnregistrement* Enreg) : FEnregistrement(Enreg) {}
  TEnregistrement* Enregistrement() const { return FEnregistrement; }

private:
  TEnregistrement* FEnregistrement;
};

class TKELTable : public TKELDataSet {
public:
  // The most fields a table handles: the per-field arrays are range-checked against it.
  static constexpr int NbChampsMax = 1024;

  explicit TKELTable(IKELFicheAncree* AOwner = nullptr);
  ~TKELTable() override;

  // TableName (the parameter is ignored).
  std::string NomTable(bool AutoriserPlusieursTables) override;
  std::string ClassName() const override { return "TKELTable"; }
  IKELFicheAncree* Owner() const { return FOwner; }

  // ---- Properties ------------------------------------------------------------------------------------
  const std::string& TableName() const { return FTableName; }
  // Same value: nothing. Open table: "Impossible d'effectuer cette opération sur un ensemble de données
  // ouvert !". Developer mode: a table the database reserves to its data module is refused.
  void SetTableName(const std::string& Valeur);
  TKELModeChargement ModeChargement() const { return FModeChargement; }
  // mcRecherche turns SauvEnCache off and is refused with a master source.
  void SetModeChargement(TKELModeChargement Valeur);
  // "Complet", "Partiel" or "Recherche".
  std::string ModeChargementAsString() const;
  bool AutoTailleChamp() const { return FAutoTailleChamp; }
  void SetAutoTailleChamp(bool Valeur) { FAutoTailleChamp = Valeur; }
  // Columns whose fields are created on opening (all columns when empty); the setter copies the list.
  const TStringList& ChampsPersistants() const { return FChampsPersistants; }
  void SetChampsPersistants(const TStringList& Valeur) { FChampsPersistants = Valeur; }
  bool TableChargee() const { return FTableChargee; }
  // A detail given a row by InsererRangee does not show it at once: the rows of that master row are read
  // again from the engine at the detail's next access while the master stands on that row in browse state.
  bool DetailARelire() const { return FDetailARelire; }
  bool VerifierTailleChamp() const { return FVerifierTailleChamp; }
  void SetVerifierTailleChamp(bool Valeur) { FVerifierTailleChamp = Valeur; }
  bool DesactiverChargementDetail() const { return FDesactiverChargementDetail; }
  void SetDesactiverChargementDetail(bool Valeur) { FDesactiverChargementDetail = Valeur; }
  bool SauvEnCache() const { return FSauvEnCache; }
  // Turning it on is refused in mcRecherche and with a master source.
  void SetSauvEnCache(bool Valeur);
  bool AutoriserModif() const { return FAutoriserModif; }
  void SetAutoriserModif(bool Valeur) { FAutoriserModif = Valeur; }

  // Refused in mcRecherche; a master link turns SauvEnCache off.
  void SetMasterSource(TDataSource* Valeur) override;
  void SetMasterFields(const std::string& Valeur) override;
  void SetDetailFields(const std::string& Valeur) override;
  // On an open table a non-empty new name must name an index definition.
  void SetIndexName(const std::string& Valeur) override;
  // Turning the filter on switches a table that is not complete to mcComplet and reopens it.
  void SetFiltered(bool Valeur) override;

  // ---- Opening and loading -----------------------------------------------------------------------------
  // Opens without loading (the rows come at the first access that needs them), unless the table has a
  // master source or an after-open handler.
  void FastOpen();
  // Open by FastOpen and not loaded yet: its details wait for its rows rather than load them.
  bool LignesEnAttente() const override { return ChargementDiffere; }
  bool Bof() override;
  bool Eof() override;
  void CheckActive() override;

  // ---- Searches ------------------------------------------------------------------------------------------
  // Key search on the current index (the primary key's when IndexName is empty). In mcRecherche, or once rows
  // left memory (OublierLigneCourante), a row not in memory is asked of the engine.
  bool FindKey(const std::vector<Variant>& KeyValues) override;
  // The same; when nothing is found and ForcerRafraichissement, the table is refreshed and searched again.
  bool FindKey(const std::vector<Variant>& KeyValues, bool ForcerRafraichissement);
  bool Locate(const std::string& KeyFields, const std::vector<Variant>& KeyValues, TLocateOptions Options) override;
  using TKELDataSet::Lookup;
  std::vector<Variant> Lookup(const std::string& KeyFields, const std::vector<Variant>& KeyValues,
                              const std::vector<std::string>& ResultFields) override;

  // ---- Writing ---------------------------------------------------------------------------------------------
  // Edit without re-reading the stored version first.
  void EditAsync();
  // The engine creates the table from this dataset's definition (with its indexes), then refreshes.
  void CreateTable();
  // Empties the memory table, deletes every row of the engine's table and drops its record cache.
  void EmptyTable();
  // Copies KELDataSetSource into this table in KELMode through a batch move owned by the table (kept until
  // the table is destroyed).
  void BatchMove(TKELDataSet& KELDataSetSource, TKELBatchMode KELMode);
  // The current row, or every row the table shows (for a detail, those of its master's current row), leaves
  // memory while the store keeps it: for a writer done with the rows it posted (the direct entry generator
  // once an entry ends), so that a table written for a long run holds no more than its readers need. A key
  // search then finds such a row again through the engine, in every load mode; free navigation and Locate do
  // not show it until the table is refreshed or opened again (a detail shows its master's rows again once
  // that master, shown again, shows none). The database's cached copy of the table's keys goes too, as it
  // would miss them. Nothing outside the browse state.
  void OublierLigneCourante();
  void OublierLignesAffichees();
  // A new row written to the store from its values given by field position, without passing through the
  // memory table: RangeeNeuve gives the values a new row starts with (those Append gives it, the defaults), the
  // caller sets its own by position, and InsererRangee has the engine insert them as a post of that row would,
  // then puts the row's auto-increment number in its place. The row does not join the memory table (the table
  // stays where it was, in the browse state; the database's record cache gets it as from a post: a detail does
  // not show it under its master until refreshed). False, with nothing written, where that post would do more
  // than the insert (handlers on the table or its fields, calculated fields, a filter, a required field left
  // NULL, a number given, no auto-increment field, for a detail a master not in browse state on a row or link
  // fields that differ from its current row, a complete detail) or the engine does not insert so: the caller
  // then posts the row through the table.
  // Avant runs once the row is known to be written this way, before the engine's insert.
  const TValeursChamps& RangeeNeuve();
  bool InsererRangee(TValeursChamps& Rangee, const std::function<void()>& Avant = nullptr);
  // Bulk-insertion brackets: they change nothing.
  void InitialiserAjoutEnMasse() {}
  void FinaliserAjoutEnMasse() {}

  // ---- Anchored temporary tables -----------------------------------------------------------------------
  // Opens, in list order, every table of the list (after the temporary database was rebuilt).
  static void OuvrirTablesAncrees();
  static void ViderTableTMPSurFenetreAncree();
  // Tables of "DB_TEMP" opened on an anchored form (not owned).
  static const std::vector<TKELTable*>& TablesAncrees();

protected:
  void DoBeforeOpen() override;
  void DoAfterOpen() override;
  void DoAfterClose() override;
  void DoBeforeEdit() override;
  void DoAfterEdit() override;
  void DoBeforePost() override;
  void DoAfterPost() override;
  // The details load again, and a partial row read is completed again (no post in progress any more).
  void DoPostRefuse() override;
  void DoOnNewRecord() override;
  int GetRecordCount() override;
  void InternalDelete() override;
  TGetResult GetRecord(TGetMode GetMode) override;
  const Variant& GetFieldData(const TField& Field) override;
  bool InternalFirst() override;
  bool InternalLast() override;
  bool InternalNext() override;
  bool InternalPrior() override;
  void MasterChanged() override;
  void CheckLoadFromDataSet() override;
  std::string ChampsRechercheRafraichissement() override;
  void AvantRafraichissement() override;
  void RepositionnerApresRafraichissement(const TValeursChamps& Valeurs) override;

private:
  // Loading (U_KELTable.cpp).
  void ChargerEnregistrements();
  void ChargerTable();
  void ChargerDepuisCache(TMemTable& Cache);
  void AlimenterCache();
  bool CacheAutorise();
  void AjouterIndexChampsIndex();
  void CompleterEnregistrement(TGetMode GetMode);
  void CalculerMappage();
  std::string TexteCle(const TEnregistrement* Enreg);
  std::string TexteCleCourant();
  void Tracer(const std::string& Operation, const std::string& Detail = std::string());
  TKELDataBase& BaseConnectee();
  void RetirerDesTablesAncrees();
  // The new row's values of RangeeNeuve, for the list of fields of that stamp.
  TValeursChamps FRangeeNeuve;
  uint64_t FEmpreinteRangeeNeuve = 0;
  bool FRangeeNeuveSansDefauts = false;
  // InsererRangee's fields found by name: the auto-increment field, and for each name of MasterFields this
  // table's field and the master's (Complet: every name found in both), kept for the field lists, the master
  // and the names of these stamps.
  struct TLienInsertion {
    uint64_t Empreinte = 0, EmpreinteMaitre = 0;
    const TMemTable* Maitre = nullptr;
    std::string ChampAutoInc, MasterFields;
    TField* AutoInc = nullptr;
    std::vector<std::pair<TField*, TField*>> Champs;
    bool Complet = false;
  };
  TLienInsertion FLienInsertion;
  const TLienInsertion& LienInsertion(TMemTable* Maitre);
  // The master row whose detail rows InsererRangee wrote without the memory table (its MasterFields values).
  bool FDetailARelire = false;
  TValeursChamps FMaitreARelire;
  void RelireDetail();
  // Writing (U_KELTableEcriture.cpp).
  void PrendreEmpreintes();
  void RelireDerniereVersion();
  void VerifierLigneStockee();
  // The row's values when its edit began (after the re-read): what the memory row takes back when the engine
  // refuses the change, so that it shows what is stored and a later edit finds the row by its stored key.
  TValeursChamps FValeursAvantEdition;
  void RetablirValeursAvantEdition();
  void ModificationCascade();
  void SuppressionCascade();
  // Searches and master-detail (U_KELTableRecherche.cpp).
  bool ChercherCle(const std::vector<Variant>& KeyValues);
  void VerifierNavigation();
  void ChargerDetails();

  IKELFicheAncree* FOwner;
  std::array<int32_t, NbChampsMax> Mappage{};
  std::array<bool, NbChampsMax> ChampsCharges{};
  std::unique_ptr<TStringList> ListeChampsCharges;
  bool MappageActif = false;
  bool FAutoTailleChamp = true;
  bool FastOpenEnCours = false;
  bool AjouterDansCache = false;
  bool RemplissageCache = false;
  bool EnFindKeyMcRecherche = false;
  bool EnFindKey = false;
  bool MiseAJourIndex = false;
  bool FVerifierTailleChamp = true;
  bool RecupDerniereVersionEnreg = true;
  // The key text of the row as it was stored when its edit began: the post looks the row up by it.
  std::string FCleEnEdition;
  bool FDesactiverChargementDetail = false;
  std::string FTableName;
  TStringList FChampsPersistants;
  bool FTableChargee = false;
  bool FSauvEnCache = true;
  bool LectureSeule = false;
  bool ExisteChampsNonCharge = false;
  bool FAutoriserModif = false;
  TKELModeChargement FModeChargement = mcPartiel;
  TDataSetState StatePrecedent = dsInactive;
  // Owned by the engine (ObtenirDataSetReference); forgotten at close.
  TMemTable* DataSetReference = nullptr;
  // The engine that made it: a table lent to another database for a while (the synchronised generators'
  // refresh) comes back with a reference of that database's engine, which goes with it.
  TKELDAL* MoteurReference = nullptr;
  // The reference dataset of the table's current engine, asked of it again when another engine made the one
  // kept; "Chargement partiel n'est pas supporté par ce moteur !" when the engine has none.
  TMemTable& ReferenceDuMoteur(TKELDAL& Moteur);
  // The loading was deferred by FastOpen: indexes stay disabled until it completes.
  bool ChargementDiffere = false;
  // Rows left memory since the opening (OublierLigneCourante): a key not found is asked of the engine.
  bool FLignesOubliees = false;
  void Oublier(TEnregistrement* Enreg);
  // The batch moves run by BatchMove.
  std::vector<std::unique_ptr<TKELBatchMove>> FBatchMoves;
};

}  // namespace kel
