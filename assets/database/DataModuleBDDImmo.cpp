// The fixed-asset data module (see DataModuleBDDImmo.h).
#include "assets/database/DataModuleBDDImmo.h"

#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/engines/KELFonctionsSQLite.h"
#include "data/memtable/MemTable.h"
#include "data/relations/U_RelationsLedgora.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Holds the fixed-asset database of the open dossier with its tables, the links between them and
// the handlers that keep the smallest and largest stored values current. The constructor builds
// and wires everything while closed; OuvrirDossier then opens the database, the tables, the
// settings row and the account list, and FermerDossier closes the database. The bounds in Masques
// are computed by ChargementMasque and adjusted by the post and delete handlers of
// IMMOBILISATIONS. One shared instance is created on first use and released by
// LibererDataModuleBDDImmo or at program exit. InstallerModuleImmo hands the open, close and free
// operations to the dossier code as callbacks.
constexpr const char* AliasImmo = "DB_D_IMMO";
constexpr const char* MethodeOuverture = "TDataModuleBDDImmo.OuvrirDossier";

// Every table is bound to the alias that the constructor also gives to DatabaseD_IMMO, so all of
// them run on that one database. Index is left empty for a table without a primary key.
std::unique_ptr<TKELTable> CreerTableImmo(const char* NomTable, const char* Index, const char* Nom,
                                          TKELModeChargement Mode) {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable(AliasImmo, NomTable, Index, false, Mode);
  t->SetName(Nom);
  return t;
}

// The account with its leading root replaced: the rest of the number stays, the code is padded to the
// dossier's length. A blank account has no root to replace and stays blank.
std::string RacineRemplacee(const std::string& Compte, const std::string& Racine, size_t Longueur) {
  const std::string code = Trim(Compte);
  if (code.empty()) return code;
  // Longueur is the number of leading characters dropped, and callers pass the length of the new
  // root. With "675100", "652" and 3 this builds "652" + "100" = "652100". A code no longer than
  // Longueur keeps nothing of itself: "675" gives the bare root "652", which is then padded.
  return CompleterZerosCompte(Racine + (code.size() > Longueur ? code.substr(Longueur) : std::string()));
}

// True when a filled-in account does not begin with Racine: "675100" against "657" is true,
// "657100" is false. A blank account answers false, so it never triggers a rewrite. A code shorter
// than the root, such as "65", counts as different.
bool RacineDifferente(const std::string& Compte, const std::string& Racine) {
  const std::string code = Trim(Compte);
  return !code.empty() && code.compare(0, Racine.size(), Racine) != 0;
}

}  // namespace

// Member order matters here: members are destroyed in reverse order of declaration, so
// DatabaseD_IMMO, declared first, outlives the tables and the query that use it.
struct TDataModuleBDDImmo::TDonnees {
  ~TDonnees() {
    // The detail first, then the tables, before the database they run on.
    ARCHIVAGE_IMMO.reset();
    // This empties a list of plain pointers; the tables themselves are freed by their unique_ptr
    // members once this body has run. The archive needs its explicit reset above because its
    // master source, declared after it, would otherwise be destroyed while the archive still
    // refers to it.
    Tables.clear();
    COMPTE_IMMO.reset();
  }

  TKELDataBase DatabaseD_IMMO;
  std::unique_ptr<TKELTable> IMMOBILISATIONS, CESSION, IMMO_MANUELLES, IMMO_MANUELLES_FIS, ARCHIVAGE_IMMO, PARAMS,
      PLAFOND_VEH_PART, SECTION, REGROUPEMENT_IMMO;
  // Every table object but the archive, for the refresh and the posting of all.
  std::vector<TKELTable*> Tables;
  TDataSource SourceIMMOBILISATIONS;
  std::unique_ptr<TKELQuery> COMPTE_IMMO;
  // In-memory copy of the account query, refilled each time that query opens or refreshes.
  TMemTable CopieCOMPTE_IMMO;
  // The post handler moves only the number bounds; the others change when ChargementMasque runs.
  TMasquesImmo Masques;
  // Set before a delete that removes the lowest or highest number, read after it, and cleared by
  // ChargementMasque.
  bool RechargerMasque = false;
  // The row being posted was inserted (set before the post, read after it).
  bool InsertionEnCours = false;
};

TDataModuleBDDImmo::TDataModuleBDDImmo() : D(std::make_unique<TDonnees>()) {
  TDonnees& d = *D;
  d.DatabaseD_IMMO.SetName("DatabaseD_IMMO");
  d.DatabaseD_IMMO.SetDatabaseName(AliasImmo);
  // These are table names, not table objects: VERSION is listed although the module creates no
  // object for it.
  d.DatabaseD_IMMO.SetTablesChargeesEnComplet({"PARAMS", "PLAFOND_VEH_PART", "REGROUPEMENT_IMMO", "SECTION", "VERSION"});

  d.IMMOBILISATIONS = CreerTableImmo("IMMOBILISATIONS", "PrimaryKey", "TableIMMOBILISATIONS", mcComplet);
  d.CESSION = CreerTableImmo("CESSION", "PrimaryKey", "TableCESSIONS", mcComplet);
  d.IMMO_MANUELLES = CreerTableImmo("IMMO_MANUELLES", "PrimaryKey", "TableIMMO_MANUELLES", mcComplet);
  d.IMMO_MANUELLES_FIS = CreerTableImmo("IMMO_MANUELLES_FIS", "PrimaryKey", "TableIMMO_MANUELLES_FIS", mcComplet);
  // The tables without a primary key (PARAMS, the caps, the archive) are read whole, the only load a table
  // without key accepts.
  d.ARCHIVAGE_IMMO = CreerTableImmo("ARCHIVAGE_IMMO", "", "TableARCHIVAGE_IMMO", mcComplet);
  d.PARAMS = CreerTableImmo("PARAMS", "", "TablePARAMS", mcComplet);
  d.PLAFOND_VEH_PART = CreerTableImmo("PLAFOND_VEH_PART", "", "TablePLAFOND_VEH_PART", mcComplet);
  d.SECTION = CreerTableImmo("SECTION", "PrimaryKey", "TableSECTION", mcComplet);
  d.REGROUPEMENT_IMMO = CreerTableImmo("REGROUPEMENT_IMMO", "PrimaryKey", "TableREGROUPEMENT_IMMO", mcComplet);
  // Non-owning pointers. The archive is left out because it is the detail of IMMOBILISATIONS;
  // Rafraichir and ToutValider add it at the end, after its master.
  d.Tables = {d.IMMOBILISATIONS.get(), d.CESSION.get(),          d.IMMO_MANUELLES.get(),
              d.IMMO_MANUELLES_FIS.get(), d.PARAMS.get(),        d.PLAFOND_VEH_PART.get(),
              d.SECTION.get(),          d.REGROUPEMENT_IMMO.get()};

  // Generic grids show the number, the label, the account and the structure; the origin account is named but
  // hidden, as is every other column.
  d.IMMOBILISATIONS->AfterOpen = [](TMemTable& Table) {
    static const std::pair<const char*, const char*> libelles[] = {
        {"IM_NUM", "Numéro"}, {"IM_LIB", "Libellé"}, {"IM_NPCI", "Compte"}, {"IM_STRUCT", "Structure"}};
    // Everything is hidden first, so a column added to the table later stays out of the grids
    // until it is listed above.
    for (int i = 0; i < Table.FieldCount(); ++i) Table.Fields()[i]->SetVisible(false);
    for (const auto& [champ, libelle] : libelles)
      if (TField* f = Table.FindField(champ)) {
        f->SetDisplayLabel(libelle);
        f->SetVisible(true);
      }
    if (TField* f = Table.FindField("IM_CPT_VIR")) f->SetDisplayLabel("Compte Orig.");
  };
  // The handlers must be in place before OuvrirDossier opens the table, since the bounds depend on
  // them from the first edit.
  BrancherEvenementImmo();

  d.SourceIMMOBILISATIONS.SetName("DataSourceIMMOBILISATIONS");
  d.SourceIMMOBILISATIONS.SetDataSet(d.IMMOBILISATIONS.get());
  // Master-detail link: the archive shows the rows whose IM_NUM equals that of the current row in
  // IMMOBILISATIONS, and follows it as the cursor moves.
  d.ARCHIVAGE_IMMO->SetMasterSource(&d.SourceIMMOBILISATIONS);
  d.ARCHIVAGE_IMMO->SetMasterFields("IM_NUM");
  d.ARCHIVAGE_IMMO->SetDetailFields("IM_NUM");

  // This query reads the accounting database, not the asset one. It stays closed here because no
  // dossier need be open yet; OuvrirDossier opens it.
  d.COMPTE_IMMO = KELBdd::CreerRequete("DB_D_COMPTA",
                                       "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE LIKE \"2*\" ORDER BY CPT_CODE",
                                       false);
  d.COMPTE_IMMO->SetName("QueryCOMPTE_IMMO");
  d.CopieCOMPTE_IMMO.SetName("kbmMemTableCOMPTE_IMMO");
  // The labels are set on the query before the copy, so that they travel with the field
  // properties. The same function serves opening and refreshing, which keeps the copy in step with
  // the query.
  const auto recopier = [this](TMemTable& Requete) {
    if (TField* f = Requete.FindField("CPT_CODE")) f->SetDisplayLabel("Numéro");
    if (TField* f = Requete.FindField("CPT_LIB")) f->SetDisplayLabel("Libellé");
    TMemTable& copie = D->CopieCOMPTE_IMMO;
    copie.LoadFromDataSet(Requete, mtcpoStructure | mtcpoProperties);
    // The copy is reloaded many times over the life of the module; the test avoids defining the
    // same index twice.
    if (copie.IndexDefs().Count() == 0) copie.AddIndex("PrimaryKey", "CPT_CODE", {});
    copie.SetIndexName("PrimaryKey");
  };
  d.COMPTE_IMMO->AfterOpen = recopier;
  d.COMPTE_IMMO->AfterRefresh = recopier;
}

TDataModuleBDDImmo::~TDataModuleBDDImmo() = default;

// The accessors give out objects the module still owns: callers must not delete them, nor keep
// them after LibererDataModuleBDDImmo.
TKELDataBase& TDataModuleBDDImmo::DatabaseD_IMMO() const { return D->DatabaseD_IMMO; }
TKELTable* TDataModuleBDDImmo::TableIMMOBILISATIONS() const { return D->IMMOBILISATIONS.get(); }
TKELTable* TDataModuleBDDImmo::TableCESSIONS() const { return D->CESSION.get(); }
TKELTable* TDataModuleBDDImmo::TableIMMO_MANUELLES() const { return D->IMMO_MANUELLES.get(); }
TKELTable* TDataModuleBDDImmo::TableIMMO_MANUELLES_FIS() const { return D->IMMO_MANUELLES_FIS.get(); }
TKELTable* TDataModuleBDDImmo::TableARCHIVAGE_IMMO() const { return D->ARCHIVAGE_IMMO.get(); }
TKELTable* TDataModuleBDDImmo::TablePARAMS() const { return D->PARAMS.get(); }
TKELTable* TDataModuleBDDImmo::TablePLAFOND_VEH_PART() const { return D->PLAFOND_VEH_PART.get(); }
TKELTable* TDataModuleBDDImmo::TableSECTION() const { return D->SECTION.get(); }
TKELTable* TDataModuleBDDImmo::TableREGROUPEMENT_IMMO() const { return D->REGROUPEMENT_IMMO.get(); }
TDataSource& TDataModuleBDDImmo::DataSourceIMMOBILISATIONS() const { return D->SourceIMMOBILISATIONS; }
TKELQuery* TDataModuleBDDImmo::QueryCOMPTE_IMMO() const { return D->COMPTE_IMMO.get(); }
TMemTable& TDataModuleBDDImmo::kbmMemTableCOMPTE_IMMO() const { return D->CopieCOMPTE_IMMO; }
const TMasquesImmo& TDataModuleBDDImmo::MasquesImmo() const { return D->Masques; }
bool TDataModuleBDDImmo::RechargerMasque() const { return D->RechargerMasque; }

// Needs an accounting dossier already open and throws EGestion without one. Returns false when the
// asset database cannot be opened, in which case no table is touched. It may be called again for
// another dossier: whatever is still open is closed and reopened.
bool TDataModuleBDDImmo::OuvrirDossier(bool VerifierReparerCompacterSiBesoin) {
  if (!DossierOuvert()) throw EGestion("Dossier de comptabilité non ouvert !");
  AjouterApplisDossier(CodeCabinetEnCours(), CodeDossierEnCours(), {aImmo});
  TKELDataBase& base = D->DatabaseD_IMMO;
  // A database still connected to an earlier dossier is closed before its settings are prepared
  // for the new one.
  if (base.Connected()) FermerDossier();
  PreparerBaseDossier(base, AliasImmo);
  // With its update script: a base older than its structure file (a restored one, say) is brought to it.
  if (!OuvrirBaseDossier(CodeCabinetEnCours(), CodeDossierEnCours(), ParametrageCommun().RepCompta, "D_IMMO.MDB",
                         &base, true, VerifierReparerCompacterSiBesoin))
    return false;
  if (base.AutoriserGestionRelations()) TIntegritesD_IMMO::Create(base);

  // A table that cannot open is logged and left closed: its failure shows when it is used.
  const auto ouvrir = [](TKELTable& Table) {
    KELLog::Ecrire(MethodeOuverture, Format("Ouverture table \"%s\"", Table.TableName()));
    try {
      // A table left active would keep the rows of the previous opening.
      if (Table.Active()) Table.Close();
      Table.FastOpen();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TDataModuleBDDImmo.Ouvrir Table FastOpen", e.what());
    }
  };
  ouvrir(*D->SECTION);
  ouvrir(*D->REGROUPEMENT_IMMO);
  ouvrir(*D->IMMOBILISATIONS);
  ChargementMasque();
  // The archive comes after IMMOBILISATIONS, the master it depends on.
  for (TKELTable* t : {D->IMMO_MANUELLES.get(), D->IMMO_MANUELLES_FIS.get(), D->PLAFOND_VEH_PART.get(),
                       D->ARCHIVAGE_IMMO.get(), D->CESSION.get()})
    ouvrir(*t);

  // The settings' single row, made when the base holds none.
  TKELTable& params = *D->PARAMS;
  KELLog::Ecrire(MethodeOuverture, Format("Ouverture table \"%s\"", params.TableName()));
  if (params.Active()) params.Close();
  // Unlike the tables above, this one is opened without a catch: a failure reaches the caller,
  // because the steps below read and write its row.
  params.Open();
  if (params.IsEmpty()) {
    params.Append();
    KELBdd::ValiderOuAnnulerEnreg(params);
  }

  // The 2025 chart of accounts: the disposal accounts move to their new roots, once.
  if (DebutExercice() >= EncodeDate(2025, 1, 1)) {
    const std::string plan = PlanReferenceDossier();
    // Plans AES, ASS and CE take root 652 and any other takes 657; the PA_CF account takes 6671 in
    // both cases.
    const std::string racine = plan == "AES" || plan == "ASS" || plan == "CE" ? "652" : "657";
    const std::string ci = params.FieldByName("PA_CI").AsString();
    const std::string cc = params.FieldByName("PA_CC").AsString();
    const std::string cf = params.FieldByName("PA_CF").AsString();
    // This test makes the move happen once: after the rewrite the three accounts carry their new
    // roots, so later openings leave the row alone. Blank accounts do not count as different and
    // stay blank.
    if (RacineDifferente(ci, racine) || RacineDifferente(cc, racine) || RacineDifferente(cf, "6671")) {
      params.First();
      KELBdd::EditerEnreg(params);
      // Each field is tested again, so an account already on its root keeps its exact text while
      // another one is changed.
      if (RacineDifferente(ci, racine)) params.FieldByName("PA_CI").SetAsString(RacineRemplacee(ci, racine, 3));
      if (RacineDifferente(cc, racine)) params.FieldByName("PA_CC").SetAsString(RacineRemplacee(cc, racine, 3));
      if (RacineDifferente(cf, "6671")) params.FieldByName("PA_CF").SetAsString(RacineRemplacee(cf, "6671", 4));
      KELBdd::ValiderOuAnnulerEnreg(params);
    }
  }

  TKELQuery& comptes = *D->COMPTE_IMMO;
  // Closing first forces a new read for the current dossier, and the opening that follows refills
  // the in-memory copy through AfterOpen.
  if (comptes.Active()) comptes.Close();
  comptes.Open();
  return true;
}

void TDataModuleBDDImmo::FermerDossier() {
  if (D->DatabaseD_IMMO.Connected()) D->DatabaseD_IMMO.Close();
}

// Does nothing while the database is closed. The bounds are recomputed last, since the refresh may
// bring in rows that the local handlers never saw.
void TDataModuleBDDImmo::Rafraichir() {
  if (!D->DatabaseD_IMMO.Connected()) return;
  std::vector<TKELTable*> tables = D->Tables;
  tables.push_back(D->ARCHIVAGE_IMMO.get());
  KELBdd::RafraichirTables(tables);
  ChargementMasque();
}

// Recomputes all the bounds with a single query. The stored bounds are replaced only at the end,
// so if the query throws, the previous ones and the reload flag remain as they were.
void TDataModuleBDDImmo::ChargementMasque() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo,
      "SELECT MIN(IM_NUM) AS NUM_MIN, MAX(IM_NUM) AS NUM_MAX, MIN(IM_NPCI) AS NPCI_MIN, MAX(IM_NPCI) AS NPCI_MAX, "
      "MIN(IM_SEC) AS SEC_MIN, MAX(IM_SEC) AS SEC_MAX, MIN(IM_REG) AS REG_MIN, MAX(IM_REG) AS REG_MAX, "
      "MAX(IM_DATE) AS DATE_MAX, MIN(IM_DATE) AS DATE_MIN FROM IMMOBILISATIONS");
  TMasquesImmo m;
  if (!q->Eof()) {
    const auto texte = [&q](const char* Champ) { return q->FieldByName(Champ).AsString(); };
    // The file engines bring a computed date back as its stored text rather than as a date.
    const auto date = [&q](const char* Champ) {
      const TField& f = q->FieldByName(Champ);
      // MIN and MAX over an empty table still return one row, filled with nulls; a null date
      // becomes an empty text here.
      if (f.IsNull()) return std::string();
      TDateTime valeur = 0;
      if (f.DataType() == ftDate || f.DataType() == ftDateTime)
        valeur = f.AsDateTime();
      else if (!KELFonctionsSQLite::LireDateHeure(f.AsString(), valeur))
        valeur = 0;
      return KELFormater::Date(valeur);
    };
    // The values are matched by position, and the latest date comes before the earliest, unlike
    // the other pairs.
    m = {texte("NUM_MIN"), texte("NUM_MAX"), texte("NPCI_MIN"), texte("NPCI_MAX"), texte("SEC_MIN"),
         texte("SEC_MAX"), texte("REG_MIN"), texte("REG_MAX"), date("DATE_MAX"),   date("DATE_MIN")};
  }
  D->Masques = std::move(m);
  D->RechargerMasque = false;
}

// Closed tables are skipped, so this can be called when only some of them opened.
void TDataModuleBDDImmo::ToutValider() {
  std::vector<TKELTable*> tables = D->Tables;
  tables.push_back(D->ARCHIVAGE_IMMO.get());
  for (TKELTable* t : tables)
    if (t->Active()) KELBdd::ValiderEnreg(*t);
}

// The handlers capture this and reach the state through D, so the module must stay at the same
// address while the table lives.
void TDataModuleBDDImmo::BrancherEvenementImmo() {
  TKELTable& immo = *D->IMMOBILISATIONS;
  immo.BeforeDelete = [this](TMemTable& Table) {
    const std::string numero = Table.FieldByName("IM_NUM").AsString();
    // The number has to be read before the row disappears. With bounds "001" and "045", deleting
    // "045" asks for a reload, while deleting "020" leaves both bounds right and saves the query.
    D->RechargerMasque = numero == D->Masques.NumMax || numero == D->Masques.NumMin;
  };
  immo.AfterDelete = [this](TMemTable&) {
    if (D->RechargerMasque) ChargementMasque();
  };
  // The bounds follow the number a new row is posted with (the row inserted has none yet).
  immo.BeforePost = [this](TMemTable& Table) { D->InsertionEnCours = Table.State() == dsInsert; };
  immo.AfterPost = [this](TMemTable& Table) {
    if (!D->InsertionEnCours) return;
    // Cleared at once so that the flag covers one post only. An edit of an existing row leaves the
    // method above, without touching the bounds.
    D->InsertionEnCours = false;
    const std::string numero = Table.FieldByName("IM_NUM").AsString();
    TMasquesImmo& m = D->Masques;
    if (numero > m.NumMax)
      m.NumMax = numero;
    else if (numero < m.NumMin)
      m.NumMin = numero;
  };
}

int32_t TDataModuleBDDImmo::NBImmo() const { return KELBdd::CompterNbEnregTable(*D->IMMOBILISATIONS); }
int32_t TDataModuleBDDImmo::NBManuelle() const { return KELBdd::CompterNbEnregTable(*D->IMMO_MANUELLES); }
int32_t TDataModuleBDDImmo::NBManuelleFis() const { return KELBdd::CompterNbEnregTable(*D->IMMO_MANUELLES_FIS); }

namespace {
// Held outside the statics and freed by an exit handler, as the commons module is.
std::unique_ptr<TDataModuleBDDImmo>& InstanceDataModuleBDDImmo() {
  // The holder is allocated and never deleted, so it still exists, possibly empty, when exit
  // handlers or late callers ask for it.
  static auto* const instance = new std::unique_ptr<TDataModuleBDDImmo>();
  return *instance;
}
}  // namespace

TDataModuleBDDImmo& DataModuleBDDImmo() {
  std::unique_ptr<TDataModuleBDDImmo>& instance = InstanceDataModuleBDDImmo();
  if (!instance) {
    // Made after the accounting module, whose dossier database it may share, so that it goes first.
    DataModuleBDDCompta();
    instance = std::make_unique<TDataModuleBDDImmo>();
    // A static initialiser runs once, so the handler is registered a single time even if the
    // module is freed and created again. It looks the instance up when it runs, and resetting an
    // empty holder does nothing.
    static const int fin = std::atexit([] { InstanceDataModuleBDDImmo().reset(); });
    (void)fin;
  }
  return *instance;
}

void LibererDataModuleBDDImmo() {
  if (std::unique_ptr<TDataModuleBDDImmo>& immo = InstanceDataModuleBDDImmo()) {
    // The database is closed while its tables still exist, and only then is the module destroyed.
    // Nothing happens if no module was created, and a later call to DataModuleBDDImmo builds a new
    // one.
    immo->FermerDossier();
    immo.reset();
  }
}

void InstallerModuleImmo() {
  TServicesModuleImmo services;
  // Opening goes through DataModuleBDDImmo and so creates the module on first need.
  services.OuvrirDossier = [](bool Verifier) { DataModuleBDDImmo().OuvrirDossier(Verifier); };
  services.FermerDossier = [] {
    // Closing looks at the holder directly, so that it does not create a module merely to close
    // it.
    if (InstanceDataModuleBDDImmo()) InstanceDataModuleBDDImmo()->FermerDossier();
  };
  services.Liberer = [] { LibererDataModuleBDDImmo(); };
  DefinirServicesModuleImmo(std::move(services));
}

}  // namespace kel
