// TKELTable: state and properties, opening, the three load modes, the deferred load of FastOpen, row
// completion of partially loaded rows by pages, the record cache feeding, tracing and the anchored
// temporary tables list. Writing is in U_KELTableEcriture.cpp, searches and master-detail loading in
// U_KELTableRecherche.cpp.
//
// A partially loaded row is incomplete while its memory-table record tag is 0. Completion copies the
// engine's values straight into the stored records (no events, no change tracking) and sets the tag to 1,
// so a row is fetched from the engine at most once while the table stays open.
#include "data/U_KELTable.h"

#include <algorithm>
#include <map>
#include <optional>

#include "data/U_KELDAL.h"
#include "data/U_KELTableInterne.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELSysteme.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

// ---- Shared pieces of the table's sources -------------------------------------------------------------------

namespace table {

// Takes the dataset's handlers off for the life of this object and puts back at once those whose
// bit is set in Gardes. They are copied, not moved, out of the saved set, so the destructor can
// still hand that set back whole.
TEvenementsSuspendus::TEvenementsSuspendus(TKELDataSet& DataSet, unsigned Gardes)
    : FDataSet(DataSet), FEvenements(DataSet.DesactiverEvenements()) {
  TEvenementsKELDataSet& e = *FEvenements;
  if (Gardes & gAfterOpen) DataSet.AfterOpen = e.EvtAfterOpen;
  if (Gardes & gAfterScroll) DataSet.AfterScroll = e.EvtAfterScroll;
  if (Gardes & gOnCalcFields) DataSet.OnCalcFields = e.EvtOnCalcFields;
  if (Gardes & gAfterPost) DataSet.AfterPost = e.EvtAfterPost;
  if (Gardes & gAfterInsert) DataSet.AfterInsert = e.EvtAfterInsert;
  // The filter handler goes through its setter, and not at all when none was saved; the events
  // above are plain assignments, made even when the saved handler is empty.
  if ((Gardes & gOnFilterRecord) && e.EvtOnFilterRecord) DataSet.SetOnFilterRecord(e.EvtOnFilterRecord);
  if (Gardes & gChamps) {
    for (const auto& [nom, evenements] : e.EvenementsChamps) {
      // Fields are found again by name, and one that no longer exists is passed over.
      TField* champ = DataSet.FindField(nom);
      if (champ == nullptr) continue;
      champ->OnChange = evenements.EvtOnChange;
      champ->OnValidate = evenements.EvtOnValidate;
      champ->OnGetText = evenements.EvtOnGetText;
      champ->OnSetText = evenements.EvtOnSetText;
    }
  }
}

TEvenementsSuspendus::~TEvenementsSuspendus() {
  // The kept handlers are the saved ones: giving back only the empty slots restores everything.
  try {
    FDataSet.ReactiverEvenements(std::move(FEvenements));
  } catch (const std::exception& e) {
    // Logged rather than raised: this destructor also runs while a failed load is unwinding, and
    // an exception leaving it would end the program.
    KELLog::Ecrire("TKELTable.ReactiverEvenements", MessageException(e));
  }
}

// Gives a key value the text by which CompleterEnregistrement matches a stored row with the
// engine's row. Both sides must pass through here, or equal keys could differ in their text.
std::string TexteValeurCle(const TField& Champ, const Variant& Valeur) {
  // A Boolean field whose value is null or not a Boolean gives "Faux", the same text as false.
  if (Champ.DataType() == ftBoolean) return Valeur.Est<bool>() && Valeur.Lire<bool>() ? "Vrai" : "Faux";
  std::string texte = KELVariant::ConvertirEnChaine(Valeur);
  // Trailing blanks and control characters do not count in a key: "AB  " and "AB" give the same
  // text. The cast to unsigned char below matters, since an accented byte above 127 could
  // otherwise be negative and be cut as well.
  size_t fin = texte.size();
  while (fin > 0 && static_cast<unsigned char>(texte[fin - 1]) <= ' ') --fin;
  texte.resize(fin);
  return texte;
}

TStringList Noms(const std::string& Liste) {
  // Cut as the memory table cuts its own lists, each name made once: every key search of a table passes here.
  return memtable::DecouperNoms(Liste);
}

bool ModeDeveloppeur() {
  // Looked for once; a scan that fails (a process ending while the list is read) is tried again next time
  // and counts as no development environment meanwhile.
  static std::optional<bool> actif;
  if (!actif) {
    try {
      actif = KELSysteme::EstEnvironnementDeveloppementActif(true);
    } catch (const std::exception& e) {
      KELLog::Ecrire("TKELTable.ModeDeveloppeur", MessageException(e));
      return false;
    }
  }
  return *actif;
}

// Guards the arrays indexed by field position, ChampsCharges and Mappage, in loops that run up to
// FieldCount(). Indice counts from 0 but the message counts from 1: with Maximum 200, index 199
// passes and index 200 is reported as "champ 201 (au plus 200 champs)".
void VerifierIndiceChamp(int Indice, int Maximum) {
  if (Indice < 0 || Indice >= Maximum) {
    throw ERangeError(Format("Erreur de vérification d'étendue : champ %d (au plus %d champs)", Indice + 1, Maximum));
  }
}

}  // namespace table

using namespace table;

namespace {

// The tables of "DB_TEMP" opened on anchored forms, in opening order (not owned).
std::vector<TKELTable*>& ListeTablesAncrees() {
  // One list for the whole program, created at first use. It holds bare pointers, which is why a
  // table takes itself out when it is destroyed.
  static std::vector<TKELTable*> liste;
  return liste;
}

bool EstTableForceeEnComplet(const std::string& Table) {
  // Names are compared exactly, letter case included. DoBeforeOpen puts these tables in complete
  // mode whatever mode was asked for.
  return Table == "VERSION" || Table == "CONTROLESECU" || Table == "VERSION_CAISSE" || Table == "VERSION_SOCIALE";
}

bool Contient(const TStringList& Liste, const std::string& Texte) {
  return std::any_of(Liste.begin(), Liste.end(), [&](const std::string& t) { return dal::MemeTexte(t, Texte); });
}

// ChargerTable's own first test, made before calling it: every field read and write asks, and the rows are
// nearly always there.
inline bool ChargementAFaire(TKELTable& Table) {
  // EnAlimentation stops the recursion: a load works through the same fields and checks that ask
  // this question, and would start itself again without that test.
  return Table.Active() && (!Table.TableChargee() || Table.DetailARelire()) && !Table.EnAlimentation;
}

}  // namespace

// ---- Construction ------------------------------------------------------------------------------------------------

TKELTable::TKELTable(IKELFicheAncree* AOwner) : FOwner(AOwner) {
  SetPerformance(mtpfSmall);
  // -1 means "no column to copy from the reference dataset"; CalculerMappage fills in the real
  // positions later.
  Mappage.fill(-1);
}

TKELTable::~TKELTable() {
  // Done first and for any table, listed or not, so that OuvrirTablesAncrees cannot meet a pointer
  // to a destroyed table.
  RetirerDesTablesAncrees();
  // Closed here, while this class's own closing steps can still run.
  if (Active()) {
    try {
      Close();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TKELTable.Destroy", MessageException(e));
    }
  }
}

std::string TKELTable::NomTable(bool) { return FTableName; }

std::string TKELTable::ModeChargementAsString() const {
  switch (FModeChargement) {
    case mcComplet: return "Complet";
    case mcPartiel: return "Partiel";
    case mcRecherche: return "Recherche";
  }
  return std::string();
}

// ---- Properties ----------------------------------------------------------------------------------------------

void TKELTable::SetTableName(const std::string& Valeur) {
  // Giving the same name again is accepted even while the table is open; a real change needs it
  // closed.
  if (Valeur == FTableName) return;
  if (Active()) throw TKELDALException("Impossible d'effectuer cette opération sur un ensemble de données ouvert !");
  TKELDataBase* base = DataBase();
  // The order of the tests matters: the search for a development environment is made only once the
  // database has declared the name forbidden.
  if (base != nullptr && base->InstanciationInterdite(Valeur) && ModeDeveloppeur()) {
    throw TKELDALException::CreateFmt("Instanciation de \"%s\" interdite ! Il faut utiliser celle du DataModule.", Valeur);
  }
  FTableName = Valeur;
}

// On an open table the change is refused only where a development environment is active. Search
// mode excludes both a master and the cache: a master already set is an error, whereas the cache
// is simply turned off.
void TKELTable::SetModeChargement(TKELModeChargement Valeur) {
  if (Valeur == FModeChargement) return;
  if (Active() && ModeDeveloppeur()) {
    throw TKELDALException(
        "Attention ! Le mode de chargement de la table ne peut être modifié lorsqu'elle est ouverte.");
  }
  if (Valeur == mcRecherche) {
    if (MasterSource() != nullptr) throw TKELDALException("Mode de chargement non autorisé avec une liaison maître/détail !");
    FSauvEnCache = false;
  }
  FModeChargement = Valeur;
}

// Turning the cache off is accepted in any state. Turning it on is refused in search mode or with
// a master; in the other direction, SetMasterSource and SetModeChargement turn it off themselves,
// so the order in which the properties are set does not matter.
void TKELTable::SetSauvEnCache(bool Valeur) {
  if (Valeur) {
    if (FModeChargement == mcRecherche) throw TKELDALException("Cache non autorisé avec ce mode de chargement !");
    if (MasterSource() != nullptr) throw TKELDALException("Cache non autorisé avec l'utilisation d'un MasterSource !");
  }
  FSauvEnCache = Valeur;
}

void TKELTable::SetMasterSource(TDataSource* Valeur) {
  if (Valeur != nullptr) {
    if (FModeChargement == mcRecherche) throw TKELDALException("Mode de chargement non autorisé avec une liaison maître/détail !");
    // Removing the master later does not turn the cache back on; the caller has to ask for it
    // again.
    FSauvEnCache = false;
  }
  TKELDataSet::SetMasterSource(Valeur);
}

void TKELTable::SetMasterFields(const std::string& Valeur) {
  if (!Valeur.empty()) {
    if (FModeChargement == mcRecherche) throw TKELDALException("Mode de chargement non autorisé avec une liaison maître/détail !");
    FSauvEnCache = false;
  }
  TKELDataSet::SetMasterFields(Valeur);
}

void TKELTable::SetDetailFields(const std::string& Valeur) {
  // Unlike the two setters above, this one leaves the cache setting as it is.
  if (!Valeur.empty() && FModeChargement == mcRecherche) {
    throw TKELDALException("Mode de chargement non autorisé avec une liaison maître/détail !");
  }
  TKELDataSet::SetDetailFields(Valeur);
}

void TKELTable::SetIndexName(const std::string& Valeur) {
  if (Active() && !Valeur.empty() && !dal::MemeTexte(Valeur, IndexName())) IndexDefs().Find(Valeur);
  TKELDataSet::SetIndexName(Valeur);
}

void TKELTable::SetFiltered(bool Valeur) {
  if (Valeur && !Filtered() && Active() && FModeChargement != mcComplet && !FiltreeAvantOuverture()) {
    // A filter reads every column of every row: the rows must all be there.
    Tracer("SetFiltered", "Changement du mode de chargement en mcComplet");
    // The field is written directly because SetModeChargement can refuse a change on an open
    // table. The mode survives Close, so the Open that follows loads whole rows; the filter is
    // applied after that, by the call at the end. Turning the filter off does not bring the former
    // mode back.
    FModeChargement = mcComplet;
    Close();
    Open();
  }
  TKELDataSet::SetFiltered(Valeur);
}

// ---- Tracing ---------------------------------------------------------------------------------------------------

void TKELTable::Tracer(const std::string& Operation, const std::string& Detail) {
  // Leaves before any text is built, since tracing is usually a matter of several formatted
  // strings per call.
  if (!KELLog::EstActive()) return;
  // For a table named T1 in partial mode, operation ChargerTable, the title starts
  // "T1.ChargerTable|Chargement=Partiel|FastOpen=NON". With a database B and a table ART the
  // second text is "B|ART"; without a database it is "ART" and Detail is left out.
  std::string titre = Format("%s.%s|Chargement=%s|FastOpen=%s", Name().empty() ? ClassName() : Name(), Operation,
                             ModeChargementAsString(), std::string(FastOpenEnCours ? "OUI" : "NON"));
  TKELDataBase* base = DataBase();
  std::string detail;
  if (base != nullptr) {
    if (!Detail.empty()) titre += " - " + Detail;
    if (base->Moteur() != nullptr) titre += Format(" (moteur : %s)", base->Moteur()->NomMoteur());
    if (!base->Name().empty()) detail = base->Name() + "|";
  }
  KELLog::Ecrire(titre, detail + FTableName);
}

// ---- Anchored temporary tables ---------------------------------------------------------------------------------

const std::vector<TKELTable*>& TKELTable::TablesAncrees() { return ListeTablesAncrees(); }

void TKELTable::OuvrirTablesAncrees() {
  // A table opened here may not leave the list meanwhile: walk a copy.
  const std::vector<TKELTable*> tables = ListeTablesAncrees();
  for (TKELTable* t : tables) t->Open();
}

// Forgets the tables without closing or destroying them, as the list does not own them. A table
// comes back into it at its next opening on an anchored form.
void TKELTable::ViderTableTMPSurFenetreAncree() { ListeTablesAncrees().clear(); }

void TKELTable::RetirerDesTablesAncrees() { std::erase(ListeTablesAncrees(), this); }

// ---- Opening ---------------------------------------------------------------------------------------------------

TKELDataBase& TKELTable::BaseConnectee() {
  TKELDataBase* base = DataBase();
  // An absent database and a disconnected one give the same error. Nothing is connected here,
  // unlike in DoBeforeOpen.
  if (base == nullptr || !base->Connected()) throw TKELDALException("La base de données n'est pas connectée !");
  return *base;
}

// Opens without reading the rows; the first access that needs them runs ChargerTable. A table with
// a master is opened in the ordinary way. DoAfterOpen has the last word: it also loads at once
// when an AfterOpen handler is set.
void TKELTable::FastOpen() {
  if (MasterSource() != nullptr) {
    Open();
    return;
  }
  TTemporaire<bool> fastOpen(FastOpenEnCours, true);
  Open();
}

void TKELTable::DoBeforeOpen() {
  // Ended by the catch block below when the preparation fails, and by DoAfterOpen when it
  // succeeds.
  DebutOperationInterne();
  // Kept apart from the member LectureSeule, which is set only half-way down: an error raised
  // before that point must still restore the right value.
  const bool lectureSeule = ReadOnly();
  try {
    TKELDataBase* base = DataBase();
    if (base == nullptr && Trim(DatabaseName()).empty()) throw TKELDALException("Connexion manquante !");
    AjouterDansCache = false;
    if (Trim(FTableName).empty()) throw TKELDALException("La propriété \"TableName\" n'a pas été renseignée !");
    if (base == nullptr) throw TKELDALException::CreateFmt("Base de données \"%s\" inconnue !", DatabaseName());
    if (base->Moteur() == nullptr) {
      throw TKELDALException::CreateFmt("Aucun moteur est relié à la base de données \"%s\" !", base->Name());
    }
    if (KELLog::EstActive()) {
      Tracer("OuvrirTable");
      DebutTrace();
    }
    const bool tableTemporaire = UpperCase(DatabaseName()) == "DB_TEMP";
    if (tableTemporaire && FOwner != nullptr && FOwner->FenetreAncree()) {
      auto& ancrees = ListeTablesAncrees();
      // The search just above keeps a table that is opened several times from being listed twice.
      if (std::find(ancrees.begin(), ancrees.end(), this) == ancrees.end()) ancrees.push_back(this);
    }
    if (tableTemporaire) FSauvEnCache = false;
    if (base->RafraichirBaseDeDonnees()) base->Moteur()->Rafraichir();
    // Forced before anything is loaded, and kept after the table is closed.
    if (EstTableForceeEnComplet(FTableName) || Contient(base->TablesChargeesEnComplet(), FTableName)) {
      FModeChargement = mcComplet;
    }
    OuvrirDataSetMaitre();

    // The table must accept writes while rows are put in, so its read-only state is set aside here
    // and given back by ChargerEnregistrements. After a FastOpen that happens only at the deferred
    // load.
    LectureSeule = ReadOnly();
    SetReadOnly(false);
    // From here to DoAfterOpen, field accesses and activity checks must not start a load of a
    // table that is still being prepared.
    EnAlimentation = true;
    base->SetConnected(true);

    // The flag may say that persistent fields exist while there are none; clearing it makes the
    // branches below create the fields from the database.
    if (ChampsPersistantsExiste() && FieldCount() == 0) SetChampsPersistantsExiste(false);
    if (ChampsPersistantsExiste()) {
      if (FVerifierTailleChamp) base->AttribuerTailleChamps(*this, FAutoTailleChamp);
      if (AjouterIndexInvisible()) base->AjouterChampsIndexInvisible(*this);
    } else if (FChampsPersistants.empty()) {
      base->CreerChampsPersistantsTable(*this);
    } else {
      base->CreerChampsPersistantsTable(*this, FChampsPersistants);
    }
    base->AjouterValeursParDefaut(*this);
    base->AjouterKELDataSetRelie(this);
    TKELDataSet::DoBeforeOpen();
  } catch (...) {
    // The table stays closed: nothing of the opening is left behind, the structure's fields included, or
    // the next opening would make them a second time.
    if (!ChampsPersistantsExiste()) {
      Fields().Clear();
      // With the flag set and no field left, the next opening clears it again in the test on
      // FieldCount() and creates the fields afresh.
      SetChampsPersistantsExiste(true);
    }
    EnAlimentation = false;
    SetReadOnly(lectureSeule);
    FinOperationInterne();
    throw;
  }
}

// Gives IndexFieldNames a real index when no index is named and none already covers those fields.
void TKELTable::AjouterIndexChampsIndex() {
  const std::string champs = IndexFieldNames();
  if (champs.empty() || !IndexName().empty() || IndexDefs().GetIndexForFields(champs, false) != nullptr) return;
  std::string nom = "INDEX_KEL";
  // Looks for a free name: when INDEX_KEL and INDEX_KEL_1 are taken, the loop stops with n = 3 and
  // the name INDEX_KEL_2.
  for (int n = 1; IndexDefs().IndexOf(nom) >= 0; ++n) nom = "INDEX_KEL_" + std::to_string(n);
  IndexDefs().Add(nom, champs, 0);
}

void TKELTable::DoAfterOpen() {
  if (FTableChargee) return;
  try {
    // A FastOpen is deferred only without an AfterOpen handler, because such a handler may read
    // the rows as soon as it runs.
    const bool differe = FastOpenEnCours && !AfterOpen;
    if (!differe) {
      DisableControls();
      try {
        ChargerEnregistrements();
      } catch (...) {
        EnableControls();
        throw;
      }
      EnableControls();
    }
    TKELDataBase* base = DataBase();
    if (base != nullptr) base->AjouterIndex(*this, UpperCase(FTableName), true);
    // Comes after the database has added its own indexes, so that one of them is used if it covers
    // the fields and no duplicate is made.
    AjouterIndexChampsIndex();
    {
      // During a refresh no handler runs; in an ordinary opening AfterOpen and AfterScroll are
      // kept.
      TEvenementsSuspendus evenements(*this, RafraichissementEnCours ? gAucun : (gAfterOpen | gAfterScroll));
      TKELDataSet::DoAfterOpen();
    }
    // Accesses may start a load again from this point, so it must come before MasterChanged and
    // before control returns to the caller of a deferred opening.
    EnAlimentation = false;
    if (!MiseAJourIndex && MasterSource() != nullptr && MasterSource()->DataSet() != nullptr) MasterChanged();
    if (AjouterDansCache) AlimenterCache();
    if (differe) {
      DisableIndexes();
      // Remembers that the indexes were turned off, so that DoAfterClose turns them on again if
      // the table is closed before its rows were ever needed.
      ChargementDiffere = true;
    }
    if (KELLog::EstActive()) FinTrace("OuvrirTable");
    if (!differe && FModeChargement != mcRecherche) {
      // Moves to the first row without a second AfterScroll, but with the handlers that calculate,
      // filter and format the values still in place.
      TEvenementsSuspendus evenements(*this, gOnCalcFields | gOnFilterRecord | gChamps);
      First();
    }
    if (AutoIncMax() == -1) SetAutoIncMax(0);
  } catch (...) {
    // The table stays open without its rows: the next access loads again.
    EnAlimentation = false;
    FinOperationInterne();
    throw;
  }
  FinOperationInterne();
}

// Brings the loading state back to that of a table never opened. FTableChargee must fall, or the
// next opening would take the rows as present. FModeChargement is left alone, which SetFiltered
// relies on when it closes and reopens in complete mode.
void TKELTable::DoAfterClose() {
  TKELDataSet::DoAfterClose();
  FDetailARelire = false;
  FMaitreARelire.clear();
  FLignesOubliees = false;
  ListeChampsCharges.reset();
  DataSetReference = nullptr;
  MoteurReference = nullptr;
  MappageActif = false;
  ExisteChampsNonCharge = false;
  FTableChargee = false;
  if (ChargementDiffere) {
    ChargementDiffere = false;
    EnableIndexes();
  }
}

// ---- Loading ---------------------------------------------------------------------------------------------------

bool TKELTable::CacheAutorise() {
  TKELDataBase* base = DataBase();
  // The cached copy is keyed by the primary key: a table without one is never cached.
  return !Filtered() && MasterSource() == nullptr && FSauvEnCache && !ChampsClePrimaire().empty() && base != nullptr &&
         base->AutoriserCache(FTableName);
}

void TKELTable::ChargerEnregistrements() {
  TKELDataBase* base = DataBase();
  if (base == nullptr && Trim(DatabaseName()).empty()) return;
  if (base == nullptr || !base->Connected()) throw TKELDALException("La base de données n'est pas connectée !");
  if (FTableChargee) throw TKELDALException::CreateFmt("Table \"%s\" est déjà chargée !", Name());
  // The engine is not tested here: DoBeforeOpen has already refused a database without one.
  TKELDAL& moteur = *base->Moteur();

  // Covers a table that was filtered before it was opened, which SetFiltered does not reload.
  // Filtered() alone is not enough: there must be a filter text or a filter handler.
  if (FModeChargement == mcPartiel && Filtered() && (!Trim(Filter()).empty() || OnFilterRecord())) {
    Tracer("ChargerEnregistrements", "Changement du mode de chargement en mcComplet");
    FModeChargement = mcComplet;
  }
  SetChampsClePrimaire(base->ObtenirChampsClePrimaire(FTableName));
  // Partial rows are completed by primary key, so without one they could never be filled.
  if (FModeChargement == mcPartiel && ChampsClePrimaire().empty()) {
    throw TKELDALException::CreateFmt("Pas de clé primaire trouvée dans la table: \"%s\" !", FTableName);
  }
  ListeValeursClePrimaire.clear();
  ListeChampsCharges = std::make_unique<TStringList>(base->ObtenirListeChampsIndex(*this));
  // A table without primary key (complete mode only) has no row to find again: no reference dataset.
  DataSetReference = nullptr;
  MoteurReference = nullptr;
  // Called for its effect: it sets DataSetReference, and an engine that offers none is refused now
  // rather than at the first row to complete.
  if (!ChampsClePrimaire().empty()) ReferenceDuMoteur(moteur);
  MappageActif = false;

  // A detail table in another mode than complete reads nothing here but is still marked as loaded;
  // DoAfterOpen then calls MasterChanged for it.
  if (MasterSource() == nullptr || FModeChargement == mcComplet) {
    try {
      int position = -1;
      switch (FModeChargement) {
        case mcComplet:
          moteur.OuvrirTable(*this);
          // Complete mode reads from the engine even when a cached copy exists. The cache is
          // consulted only to know whether this table should supply a copy.
          if (!base->TableIndexEnCache(FTableName, position)) AjouterDansCache = CacheAutorise();
          break;
        case mcPartiel:
          // The cached copy holds the index columns of the table that made it: one whose fields cover more of
          // them reads from the engine (and leaves the fuller copy), or those columns would stay empty.
          if (base->TableIndexEnCache(FTableName, position) &&
              std::all_of(ListeChampsCharges->begin(), ListeChampsCharges->end(), [&](const std::string& c) {
                return base->ObtenirTableIndexEnCache(position).FindField(c) != nullptr;
              })) {
            ChargerDepuisCache(base->ObtenirTableIndexEnCache(position));
          } else {
            moteur.RemplirChamps(*this, dal::Assembler(*ListeChampsCharges, ","));
            AjouterDansCache = CacheAutorise();
          }
          // With fields CODE, LIB and PRIX and indexes on CODE and LIB, the flags become true,
          // true, false and ExisteChampsNonCharge is true, so rows will need completing. When each
          // field is loaded it stays false and GetRecord never asks the engine for more.
          ExisteChampsNonCharge = false;
          for (int i = 0; i < FieldCount(); ++i) {
            VerifierIndiceChamp(i, NbChampsMax);
            ChampsCharges[static_cast<size_t>(i)] = Contient(*ListeChampsCharges, Fields()[i]->FieldName());
            if (!ChampsCharges[static_cast<size_t>(i)]) ExisteChampsNonCharge = true;
          }
          break;
        case mcRecherche:
          break;
      }
    } catch (...) {
      // A load that fails half-way keeps none of its rows: the next access loads the table whole, not again
      // over the rows read before the failure.
      AjouterDansCache = false;
      if (Active()) TMemTable::EmptyTable();
      SetReadOnly(LectureSeule);
      throw;
    }
  }
  SetReadOnly(LectureSeule);
  // Set last, once the rows are in: a failure above leaves it false, and the next access tries
  // again.
  FTableChargee = true;
}

void TKELTable::ChargerDepuisCache(TMemTable& Cache) {
  TEvenementsSuspendus evenements(*this);
  TDataSource* maitre = MasterSource();
  const bool indexActifs = IndexesEnabled();
  const bool lectureSeule = ReadOnly();
  const bool ignorerAutoInc = IgnoreAutoIncPopulation();
  // Shared by the normal end and the failure path, so both leave the table with the same settings.
  // The master is given back through the base class because this class's own setter would turn the
  // cache off.
  auto restaurer = [&] {
    SetIgnorerAjoutValeurParDefaut(false);
    SetIgnoreAutoIncPopulation(ignorerAutoInc);
    SetReadOnly(lectureSeule);
    if (maitre != nullptr) TKELDataSet::SetMasterSource(maitre);
    if (indexActifs) EnableIndexes();
  };
  try {
    if (maitre != nullptr) TKELDataSet::SetMasterSource(nullptr);
    DisableIndexes();
    SetReadOnly(false);
    // The cached rows are stored rows: they take neither default values nor new auto-increment numbers.
    SetIgnorerAjoutValeurParDefaut(true);
    SetIgnoreAutoIncPopulation(true);
    std::vector<int> positions;
    for (Cache.First(); !Cache.Eof(); Cache.Next()) {
      // Column positions are worked out once, on the first row, so an empty cache costs nothing.
      // Cached columns CODE and REF, for a table with CODE as field 0 and no REF, give 0 and -1;
      // -1 columns are skipped.
      if (positions.empty()) {
        for (int j = 0; j < Cache.FieldCount(); ++j) {
          const TField* champ = FindField(Cache.Fields()[j]->FieldName());
          positions.push_back(champ != nullptr ? champ->Index() : -1);
        }
      }
      Append();
      for (int j = 0; j < Cache.FieldCount(); ++j) {
        if (positions[static_cast<size_t>(j)] < 0) continue;
        const TField& source = *Cache.Fields()[j];
        try {
          Fields()[positions[static_cast<size_t>(j)]]->SetValue(source.Value());
        } catch (const std::exception& e) {
          throw TKELDALException::CreateFmt("Erreur de conversion pour le champ \"%s\"\r\n%s", source.FieldName(),
                                            MessageException(e));
        }
      }
      Post();
    }
  } catch (...) {
    // A row that was begun but not posted is dropped before the settings are restored.
    if (State() == dsInsert) Cancel();
    restaurer();
    throw;
  }
  restaurer();
  Resync();
}

void TKELTable::AlimenterCache() {
  // Both flags are needed while the cache reads this table. RemplissageCache stops GetRecord from
  // completing each row it passes, which would fetch the whole table from the engine, and lets
  // CheckLoadFromDataSet accept a partial source. EnAlimentation prevents a new load.
  TTemporaire<bool> remplissage(RemplissageCache, true);
  TTemporaire<bool> alimentation(EnAlimentation, true);
  {
    TEvenementsSuspendus evenements(*this);
    try {
      DataBase()->AjouterTableIndexEnCache(*this, *ListeChampsCharges, ChampsClePrimaire());
    } catch (...) {
      // Cleared on failure too, so that the same copy is not attempted again by a later step.
      AjouterDansCache = false;
      throw;
    }
  }
  AjouterDansCache = false;
}

// Does one of two jobs: rereads the rows of a loaded detail marked as out of date, or makes the
// load that an opening deferred or failed to finish. In other cases it returns without doing
// anything.
void TKELTable::ChargerTable() {
  if (FDetailARelire && FTableChargee && Active() && !EnAlimentation) {
    RelireDetail();
    return;
  }
  if (!Active() || FTableChargee || EnAlimentation) return;
  Tracer("ChargerTable");
  const bool trace = KELLog::EstActive();
  const TDateTime debut = trace ? KELLog::Maintenant() : 0;
  EnAlimentation = true;
  DisableControls();
  try {
    ChargerEnregistrements();
  } catch (const std::exception& e) {
    // The table stays open and not loaded. The error reaches the caller as a TKELDALException,
    // whatever standard exception caused it.
    EnAlimentation = false;
    EnableControls();
    throw TKELDALException(MessageException(e));
  }
  EnAlimentation = false;
  EnableControls();
  ChargementDiffere = false;
  EnableIndexes();
  if (AjouterDansCache) AlimenterCache();
  // A search table shows nothing until a key search: moving would be refused by its guard.
  if (FModeChargement != mcRecherche) {
    // EnFindKey also selects the page size in CompleterEnregistrement; with it off, this move
    // reads ahead by the ordinary number of rows.
    TTemporaire<bool> findKey(EnFindKey, false);
    First();
  }
  if (trace) {
    // Seconds and milliseconds only, as the platform's trace always showed them.
    TDateTime ecoule = KELLog::Maintenant() - debut;
    // A clock set back during the load would give a negative duration.
    if (ecoule < 0) ecoule = 0;
    int heures = 0, minutes = 0, secondes = 0, millisecondes = 0;
    DecodeTime(ecoule - static_cast<int64_t>(ecoule), heures, minutes, secondes, millisecondes);
    // A load of 65.25 seconds is traced as "05 s 250 ms": the minute is decoded but not written.
    KELLog::Ecrire(Format("%s.ChargerTable (tps chargement)", Name().empty() ? ClassName() : Name()),
                   Format("%.2d s %.3d ms", secondes, millisecondes));
  }
}

// This and the next four overrides load the missing rows before the base class answers. Without
// that, a table opened by FastOpen would appear empty.
bool TKELTable::Bof() {
  if (ChargementAFaire(*this)) ChargerTable();
  return TKELDataSet::Bof();
}

bool TKELTable::Eof() {
  if (ChargementAFaire(*this)) ChargerTable();
  return TKELDataSet::Eof();
}

void TKELTable::CheckActive() {
  if (ChargementAFaire(*this)) ChargerTable();
  TKELDataSet::CheckActive();
}

int TKELTable::GetRecordCount() {
  if (ChargementAFaire(*this)) ChargerTable();
  return TKELDataSet::GetRecordCount();
}

const Variant& TKELTable::GetFieldData(const TField& Field) {
  if (ChargementAFaire(*this)) ChargerTable();
  return TKELDataSet::GetFieldData(Field);
}

void TKELTable::CheckLoadFromDataSet() {
  // A partially loaded source would be copied with empty columns. The error is raised only where a
  // development environment is active, and not while the record cache is being filled.
  if (FModeChargement != mcComplet && !RemplissageCache && ModeDeveloppeur()) {
    throw TKELDALException::CreateFmt("Source KELTable \"%s\" du LoadFromDataSet doit être en ModeChargement complet !",
                                      Name().empty() ? FTableName : Name());
  }
}

// ---- Row completion ----------------------------------------------------------------------------------------------

std::string TKELTable::TexteCle(const TEnregistrement* Enreg) {
  // The separator follows each column's text, so that the key pairs ("1", "23") and ("12", "3") do
  // not give the same result.
  std::string texte;
  for (const std::string& colonne : dal::Decouper(ChampsClePrimaire(), ";")) {
    const TField& champ = FieldByName(colonne);
    texte += TexteValeurCle(champ, StoredValue(Enreg, champ.Index())) + SeparateurCle;
  }
  return texte;
}

std::string TKELTable::TexteCleCourant() {
  std::string texte;
  for (const std::string& colonne : dal::Decouper(ChampsClePrimaire(), ";")) {
    const TField& champ = FieldByName(colonne);
    // The field's value is first converted to the field's own type, so that the text agrees with
    // the one TexteCle makes from the stored record.
    texte += TexteValeurCle(champ, champ.ConvertirValeur(champ.Value())) + SeparateurCle;
  }
  return texte;
}

void TKELTable::CalculerMappage() {
  // Gives each field the position of its column in the reference dataset, or -1 when nothing is to
  // be copied: fields that are not data fields, columns already loaded with the indexes, and
  // columns the reference lacks.
  for (int i = 0; i < FieldCount(); ++i) {
    VerifierIndiceChamp(i, NbChampsMax);
    const TField& champ = *Fields()[i];
    int32_t position = -1;
    if (champ.FieldKind() == fkData && !ChampsCharges[static_cast<size_t>(i)]) {
      if (const TField* reference = DataSetReference->FindField(champ.FieldName())) position = reference->Index();
    }
    Mappage[static_cast<size_t>(i)] = position;
  }
  MappageActif = true;
}

TGetResult TKELTable::GetRecord(TGetMode GetMode) {
  const TGetResult resultat = TKELDataSet::GetRecord(GetMode);
  // Completion happens as a row is read, and only in partial mode with columns missing. Cache
  // filling and loading are left out, since they would otherwise fetch each row they pass.
  if (resultat != grOK || FModeChargement != mcPartiel || !ExisteChampsNonCharge || RemplissageCache || EnAlimentation) {
    return resultat;
  }
  TEnregistrement* courant = CurrentRecord();
  // A stored record with a tag other than 0 is already complete. One that is not stored goes on,
  // and CompleterEnregistrement refuses it unless a post is in progress.
  if (courant == nullptr || (RecordIsStored(courant) && RecordTag(courant) != 0)) return resultat;
  if (PostEnCours) {
    // Marked complete without a fetch: the engine's values would overwrite those being posted.
    SetRecordTag(courant, 1);
    return resultat;
  }
  CompleterEnregistrement(GetMode);
  return resultat;
}

TMemTable& TKELTable::ReferenceDuMoteur(TKELDAL& Moteur) {
  // The reference is kept as long as the engine is the same. Another engine may order its columns
  // differently, so the mapping is dropped with the old reference.
  if (MoteurReference != &Moteur || DataSetReference == nullptr) {
    DataSetReference = Moteur.ObtenirDataSetReference(*this, ChampsClePrimaire());
    MoteurReference = DataSetReference != nullptr ? &Moteur : nullptr;
    MappageActif = false;
  }
  if (DataSetReference == nullptr) throw TKELDALException("Chargement partiel n'est pas supporté par ce moteur !");
  return *DataSetReference;
}

void TKELTable::CompleterEnregistrement(TGetMode GetMode) {
  TEnregistrement* courant = CurrentRecord();
  if (!RecordIsStored(courant)) throw TKELDALException("Aucun enregistrement présent !");
  TKELDAL& moteur = *BaseConnectee().Moteur();
  TMemTable& reference = ReferenceDuMoteur(moteur);

  // The page: the incomplete rows among the next N in the reading direction, by key text.
  const int taillePage = std::max(1, EnFindKey ? moteur.NbEnregFindKey(*this) : moteur.NbEnregLecture());
  // Indexed by key text, because the engine's rows are matched by key and not by the order in
  // which they arrive.
  std::map<std::string, TObjectPKbmRecord> page;
  {
    TEnregistrement* enreg = courant;
    // The page size counts the rows walked, not those kept: with a size of 3 and tags 0, 1, 0, two
    // rows are requested. Reading backwards walks backwards, so the rows fetched are those likely
    // to be read next.
    for (int n = 0;;) {
      if (RecordTag(enreg) == 0) page.emplace(TexteCle(enreg), TObjectPKbmRecord(enreg));
      if (++n >= taillePage) break;
      const bool suivant = GetMode == gmPrior ? TKELDataSet::InternalPrior() : TKELDataSet::InternalNext();
      if (!suivant) break;
      enreg = CurrentRecord();
    }
    // The walk moved the cursor; the caller must find it on the row it asked for.
    InternalGotoRecord(courant);
  }
  TStringList cles;
  cles.reserve(page.size());
  for (const auto& [cle, enreg] : page) cles.push_back(cle);

  // Closes the reference on each way out of the method, errors included. A failure to close is
  // swallowed because a destructor may be running during another exception.
  struct TFermeture {
    TMemTable& R;
    ~TFermeture() {
      try {
        R.Close();
      } catch (...) {
      }
    }
  } fermeture{reference};
  moteur.RecupererEnregistrements(*this, reference, ChampsClePrimaire(), cles);
  // When the engine returns nothing the tags stay at 0, so the same rows are requested again at
  // their next reading.
  if (!reference.Active() || reference.RecordCount() == 0) return;
  if (!MappageActif) CalculerMappage();

  std::vector<int> colonnesCle;
  for (const std::string& colonne : dal::Decouper(ChampsClePrimaire(), ";")) colonnesCle.push_back(FieldByName(colonne).Index());
  bool courantComplete = false;
  for (reference.First(); !reference.Eof(); reference.Next()) {
    std::string cle;
    for (int i : colonnesCle) {
      const TField& champ = *Fields()[i];
      const int32_t j = reference.FindField(champ.FieldName()) != nullptr ? reference.FindField(champ.FieldName())->Index() : -1;
      const Variant valeur = j < 0 ? Variant() : moteur.ObtenirValeurChamp(*this, reference, i, j);
      // The engine may deliver the key in another type; converting it to the field's type first
      // gives the same text as the stored key.
      cle += TexteValeurCle(champ, champ.ConvertirValeur(valeur)) + SeparateurCle;
    }
    auto entree = page.find(cle);
    // Refuses a row that was not requested, and also one returned twice, since its entry leaves
    // the page once used. Rows completed before the error keep their values.
    if (entree == page.end()) throw TKELDALException("Données incorrectes renvoyées par le moteur  !");
    TEnregistrement* enreg = entree->second.Enregistrement();
    for (int i = 0; i < FieldCount(); ++i) {
      VerifierIndiceChamp(i, NbChampsMax);
      const int32_t j = Mappage[static_cast<size_t>(i)];
      if (j < 0) continue;
      const Variant valeur = moteur.ObtenirValeurChamp(*this, reference, i, j);
      // A blob the engine holds as NULL stays unset; an empty one is stored empty.
      if (Fields()[i]->DataType() == ftBlob && (valeur.EstNull() || valeur.EstNonAssigne())) continue;
      // Written straight into the stored record, which need not be the current one.
      WriteStoredValue(enreg, i, valeur);
    }
    // Set after the last value: if reading a column fails, the row still counts as incomplete and
    // will be fetched again.
    SetRecordTag(enreg, 1);
    if (enreg == courant) courantComplete = true;
    page.erase(entree);
  }
  // Calculated fields may depend on the columns just received; this is needed only if the current
  // row was among those completed.
  if (courantComplete && RecalcOnFetch()) CalculateFields();
}

}  // namespace kel
