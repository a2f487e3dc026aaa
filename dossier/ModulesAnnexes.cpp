// The fixed-asset and revision-guide data modules' openings and closings (see ModulesAnnexes.h).
#include "dossier/ModulesAnnexes.h"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELDAL.h"
#include "data/U_KELGestionBdd.h"
#include "data/U_KELTable.h"
#include "data/relations/U_RelationsCommuns.h"
#include "data/relations/U_RelationsLedgora.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

using dal::Joindre;

using outils_dossier::NomTableVersion;

// The engine of a dossier database: of the class of the accounting database's engine, sharing its connection,
// else of the class the dossier's location calls for.
void CreerMoteurDossier(TKELDataBase& Base) {
  // The accounting module is reached first, so asking for a dossier engine also creates that
  // module when it does not exist yet.
  TKELDataBase& compta = DataModuleBDDCompta().DatabaseD_COMPTA();
  // Without an accounting engine there is no connection to share, and the dossier's location alone
  // decides the class.
  if (compta.Moteur() == nullptr) {
    Base.CreerMoteur(TypeMoteurDossier());
    return;
  }
  // The engine is known here by its name only, so the name is mapped back to a kind. A name other
  // than the three tested gives Jet: a new engine class needs its own line here, or a dossier
  // database would be given a Jet engine beside an accounting base of another kind.
  const std::string nom = compta.Moteur()->NomMoteur();
  const TGenreMoteur genre = nom == "MySQL"    ? gmMySQL
                             : nom == "SQLite" ? gmSQLite
                             : nom == "WS"     ? gmWebService
                                               : gmJet;
  Base.CreerMoteurReference(TTypeMoteurKEL::DeGenre(genre), compta, true);
}

using outils_dossier::Table;

// Opens the table unless it is open: plain open for the tables the database keeps out of fast open.
void OuvrirSiFermee(TKELTable& Table, TKELDataBase& Base, const char* Methode) {
  // An open table is left as it is, which lets the openings below run again without reopening what
  // is already there.
  if (Table.Active()) return;
  KELLog::Ecrire(Methode, Format("Ouverture table \"%s\"", Table.TableName()));
  // The list holds SQL table names, compared exactly and with case, not the component names that
  // Trouver searches. With PARAM_TVA in the list, TableC_PARAM_TVA goes through Open and
  // TableLettreVR, whose table is LETTRE, through FastOpen.
  const TStringList& sansFastOpen = Base.TablesSansFastOpen();
  bool simple = false;
  for (const std::string& nom : sansFastOpen)
    if (nom == Table.TableName()) simple = true;
  if (simple)
    Table.Open();
  else
    Table.FastOpen();
}

}  // namespace

// ---- Fixed assets ---------------------------------------------------------------------------------------------------

namespace {
TServicesModuleImmo& ServicesImmo() {
  // Built on the first call, so the services can be installed from another unit's start-up code
  // whatever the order of static initialisation. Until then the three members are empty functions.
  static TServicesModuleImmo services;
  return services;
}
}  // namespace

// Replaces the whole set: a member left empty in Services also removes the function installed
// before it.
void DefinirServicesModuleImmo(TServicesModuleImmo Services) { ServicesImmo() = std::move(Services); }
// Gives the live set, not a copy. A member may be empty, and calling an empty std::function
// throws, so test it first as LibererModulesDonnees does.
const TServicesModuleImmo& ServicesModuleImmo() { return ServicesImmo(); }

void PreparerBaseDossier(TKELDataBase& Base, const std::string& Alias) {
  // The engine comes before the version table's name, since that name depends on the kind of
  // server the base is on.
  CreerMoteurDossier(Base);
  Base.SetNomTableVersion(NomTableVersion(Base, Alias));
}

// ---- Revision guide ---------------------------------------------------------------------------------------------

struct TDataModuleBDDGuideRev::TDonnees {
  // One table of the module: opened with the commons (tag 1) or with the dossier (tag 2).
  struct TTable {
    // Owned here; the accessors hand out the bare pointer, which stays valid until the module is
    // freed, even if the vector moves its elements.
    std::unique_ptr<TKELTable> Table;
    TKELDataBase* Base = nullptr;
    // Selects the opening that takes the table: OuvrirCommun loops over tag 1, OuvrirDossier over
    // tag 2. A table with another tag would be opened by neither.
    int Tag = 1;
  };
  // The tables go before the databases they work on. The member order gives the same sequence,
  // Tables being declared after the databases, so keep it that way when adding members.
  ~TDonnees() { Tables.clear(); }
  // Searches by component name, because the SQL name is not unique: CHAPITRE is declared once for
  // each guide. An unknown name gives null, so a name changed in the declarations must change in
  // its accessor too.
  TKELTable* Trouver(const std::string& Nom) const {
    for (const TTable& t : Tables)
      if (t.Table->Name() == Nom) return t.Table.get();
    return nullptr;
  }

  TKELDataBase DatabaseC_GRVR, DatabaseC_GRPERS, DatabaseC_REVISION, DatabaseD_REVISION;
  std::vector<TTable> Tables;
  std::string CheminBaseGRVR;
};

// Only describes the module: databases are named and tables declared here, while engines and
// connections come with OuvrirCommun and OuvrirDossier.
TDataModuleBDDGuideRev::TDataModuleBDDGuideRev() : D(std::make_unique<TDonnees>()) {
  const std::pair<TKELDataBase*, const char*> bases[] = {{&D->DatabaseC_GRVR, "DB_C_GRVR"},
                                                         {&D->DatabaseC_GRPERS, "DB_C_GRPERS"},
                                                         {&D->DatabaseC_REVISION, "DB_C_REVISION"},
                                                         {&D->DatabaseD_REVISION, "DB_D_REVISION"}};
  for (const auto& [base, alias] : bases) {
    // Skips the three characters "DB_" of the alias: "DB_C_GRVR" gives the name "DatabaseC_GRVR".
    // An alias without that prefix would lose its first letters.
    base->SetName(std::string("Database") + (alias + 3));
    // The alias is what ties a table to its database, so it must be spelt as in the declarations
    // below.
    base->SetDatabaseName(alias);
  }
  D->DatabaseD_REVISION.SetTablesChargeesEnComplet(
      {"AFFECT_RESULTAT", "AFFECT_RESULTAT_DET", "AGIOS_PARAM", "AR_PARAM", "CALCUL_IMPOT", "CB_PARAM_COMPTE",
       "CB_PARAM_ECR", "CET_CVAE", "CET_DEGREV_TEMP", "CET_PARAM", "CET_PLAF_VA", "CET_REDUC_ACT",
       "CHARGE_PARAM_COMPTE", "CREANCE_PARAM_COMPTE", "CSS_PARAM", "CTRL_CAISSE_PARAM", "DAS2_PARAM", "DEBLOCAGE",
       "EFFORT_CONSTRUCTION", "EMPRUNT_PARAM_COMPTE", "EMPRUNT_PARAM_ECR", "FAC_NATURE_ECRITURE_VERS2",
       "FAC_PARAM_COMPTE", "FC_PARAM", "FORMATION_CONTINUE", "FRAISFI_PARAM", "GENERATION", "ICC_CAPSOC",
       "ICC_GESINT", "ICC_PARAM", "IMPOT_SOCIETE", "LOC_FI_PARAM_COMPTE", "LOC_FI_PARAM_ECR",
       "PARAM_CHARG_SOCIALES", "PARAM_CHARGES_REM", "PARAM_TVA", "PEC_PARAM", "PEC_TAUX", "POSTE_ANALYSE",
       "PROVCP_CPT", "RAP_DADS", "RAP_DADS_FIN_EXERCICE", "RAP_DADS_JUSTIF", "RAP_DADS_PARAM", "REM_A_PAYER_CPT",
       "RTTCOMP_CPT", "STOCK_PARAM", "TA_PARAM", "TA_TAUX", "TC_PARAM", "TEC_PARAM", "TF_PARAM", "TP_PARAM",
       "TS_ETABLISSEMENT", "TS_PARAM", "TVTS_CALCULE", "TVTS_PARAM", "VERSION", "VMP_PARAM"});
  D->DatabaseC_GRPERS.SetTablesChargeesEnComplet({"CHAPITRE", "VERSION"});
  D->DatabaseC_REVISION.SetTablesChargeesEnComplet(
      {"AGIOS_PARAM", "AR_PARAM", "CALCUL_IMPOT", "CB_PARAM_COMPTE", "CET_PARAM", "CET_TAXE_ADD",
       "CHARGE_PARAM_COMPTE", "CREANCE_MOTIF", "CREANCE_PARAM_COMPTE", "CSS_PARAM", "CSS_TAUX", "CTRL_CAISSE_PARAM",
       "EMPRUNT_PARAM_COMPTE", "FAC_PARAM_COMPTE", "FC_PARAM", "FRAISFI_PARAM", "ICC_PARAM", "ICC_TAUXDEDMAX",
       "LOC_FI_PARAM_COMPTE", "PARAM_TARIF_TVTS", "PARAM_TVA", "PEC_PARAM", "PROVCP_CPT", "RAP_DADS_PARAM",
       "REM_A_PAYER_CPT", "RTTCOMP_CPT", "TA_PARAM", "TC_PARAM", "TF_PARAM", "TP_PARAM", "TS_PARAM", "TVTS_PARAM",
       "VERSION", "VMP_PARAM"});
  // This list is what OuvrirSiFermee reads, so both PARAM_TVA tables get a plain open. Each base
  // has its own list, hence the two calls.
  D->DatabaseD_REVISION.SetTablesSansFastOpen({"PARAM_TVA"});
  D->DatabaseC_REVISION.SetTablesSansFastOpen({"PARAM_TVA"});

  struct TDeclaration {
    const char *Nom, *Alias, *Table, *Index;
    TKELDataBase* Base;
    int Tag;
    TKELModeChargement Mode;
  };
  // The first column is the key the accessors search for. TableDESTINATAIRE_NOTE belongs to a
  // database of the accounting module, which must therefore exist before this one and outlive it;
  // FermerCommun does not close that database. TableD_PARAM_TVA alone waits for a dossier.
  const TDeclaration tables[] = {
      {"TableChapitreVR", "DB_C_GRVR", "CHAPITRE", "PrimaryKey", &D->DatabaseC_GRVR, 1, mcPartiel},
      {"TableChapitrePERS", "DB_C_GRPERS", "CHAPITRE", "PrimaryKey", &D->DatabaseC_GRPERS, 1, mcPartiel},
      {"TableLettreVR", "DB_C_GRVR", "LETTRE", "PrimaryKey", &D->DatabaseC_GRVR, 1, mcPartiel},
      {"TableLettrePERS", "DB_C_GRPERS", "LETTRE", "PrimaryKey", &D->DatabaseC_GRPERS, 1, mcPartiel},
      {"TableQuestionLettreVR", "DB_C_GRVR", "QUESTION_LETTRE", "ChaQueKey", &D->DatabaseC_GRVR, 1, mcPartiel},
      {"TableQuestionLettrePERS", "DB_C_GRPERS", "QUESTION_LETTRE", "ChaQueKey", &D->DatabaseC_GRPERS, 1, mcPartiel},
      {"TableQuestionVR", "DB_C_GRVR", "QUESTION", "PrimaryKey", &D->DatabaseC_GRVR, 1, mcPartiel},
      {"TableQuestionPERS", "DB_C_GRPERS", "QUESTION", "PrimaryKey", &D->DatabaseC_GRPERS, 1, mcPartiel},
      {"TableDESTINATAIRE_NOTE", "DB_C_COMPTA", "DESTINATAIRE_NOTE", "PrimaryKey",
       &DataModuleBDDCompta().DatabaseC_COMPTA(), 1, mcPartiel},
      {"TableC_PARAM_TVA", "DB_C_REVISION", "PARAM_TVA", "PrimaryKey", &D->DatabaseC_REVISION, 1, mcComplet},
      {"TableD_PARAM_TVA", "DB_D_REVISION", "PARAM_TVA", "PrimaryKey", &D->DatabaseD_REVISION, 2, mcComplet}};
  for (const TDeclaration& t : tables)
    D->Tables.push_back({Table(t.Alias, t.Table, t.Index, t.Nom, t.Mode), t.Base, t.Tag});
}

// Defined here and not in the header, because unique_ptr needs the complete TDonnees to delete it.
TDataModuleBDDGuideRev::~TDataModuleBDDGuideRev() = default;

TKELDataBase& TDataModuleBDDGuideRev::DatabaseC_GRVR() const { return D->DatabaseC_GRVR; }
TKELDataBase& TDataModuleBDDGuideRev::DatabaseC_GRPERS() const { return D->DatabaseC_GRPERS; }
TKELDataBase& TDataModuleBDDGuideRev::DatabaseC_REVISION() const { return D->DatabaseC_REVISION; }
TKELDataBase& TDataModuleBDDGuideRev::DatabaseD_REVISION() const { return D->DatabaseD_REVISION; }
// Each table accessor is a search by name in a short list; in a loop, keep the pointer instead of
// calling again.
TKELTable* TDataModuleBDDGuideRev::TableChapitreVR() const { return D->Trouver("TableChapitreVR"); }
TKELTable* TDataModuleBDDGuideRev::TableChapitrePERS() const { return D->Trouver("TableChapitrePERS"); }
TKELTable* TDataModuleBDDGuideRev::TableQuestionVR() const { return D->Trouver("TableQuestionVR"); }
TKELTable* TDataModuleBDDGuideRev::TableQuestionPERS() const { return D->Trouver("TableQuestionPERS"); }
TKELTable* TDataModuleBDDGuideRev::TableLettreVR() const { return D->Trouver("TableLettreVR"); }
TKELTable* TDataModuleBDDGuideRev::TableLettrePERS() const { return D->Trouver("TableLettrePERS"); }
TKELTable* TDataModuleBDDGuideRev::TableQuestionLettreVR() const { return D->Trouver("TableQuestionLettreVR"); }
TKELTable* TDataModuleBDDGuideRev::TableQuestionLettrePERS() const { return D->Trouver("TableQuestionLettrePERS"); }
TKELTable* TDataModuleBDDGuideRev::TableDESTINATAIRE_NOTE() const { return D->Trouver("TableDESTINATAIRE_NOTE"); }
TKELTable* TDataModuleBDDGuideRev::TableC_PARAM_TVA() const { return D->Trouver("TableC_PARAM_TVA"); }
TKELTable* TDataModuleBDDGuideRev::TableD_PARAM_TVA() const { return D->Trouver("TableD_PARAM_TVA"); }
// Refers to the live string, which the next OuvrirCommun or FermerCommun empties; copy it to keep
// the path longer.
const std::string& TDataModuleBDDGuideRev::CheminBaseGRVR() const { return D->CheminBaseGRVR; }

void TDataModuleBDDGuideRev::OuvrirCommun() {
  // Both paths are emptied first, so a path left by an earlier opening cannot be taken for this
  // one's. If the guides are then skipped, they stay empty and FermerCommun has no file to delete.
  D->CheminBaseGRVR.clear();
  CheminBaseLivreeGuideRev().clear();
  const TParametrageCommun& p = ParametrageCommun();
  const std::string standard = KELFichier::TrouverSansCasse(Joindre(RepertoireBase(), "C_GRVR.DB"));
  TKELDataBase& commun = DataModuleBDDCommun().DatabaseC_COMMUN();
  const TTypeMoteurKEL typeCommun = TKELDataBase::ObtenirTypeMoteur(p.AdrSrvDonnees);
  // The two guides are skipped only when the standard file is missing and the commons have no
  // server. With a server, the opening goes on even if the file is not found.
  if (KELFichier::Existe(standard) || !CommunsSansServeur()) {
    // The standard guide is a SQLite file whatever engine the commons use; the personal one below
    // takes the commons' engine type and refers to their database.
    D->DatabaseC_GRVR.CreerMoteur(TTypeMoteurKEL::SQLite());
    InitBDD(&D->DatabaseC_GRVR, standard, true);
    // Read after InitBDD, which leaves there the path of the copy it made; taken earlier it would
    // still be empty.
    D->CheminBaseGRVR = CheminBaseLivreeGuideRev();
    D->DatabaseC_GRPERS.CreerMoteurReference(typeCommun, commun, true);
    D->DatabaseC_GRPERS.SetNomTableVersion(NomTableVersion(D->DatabaseC_GRPERS, "DB_C_GRPERS"));
    InitBDDFichier(&D->DatabaseC_GRPERS, Joindre(p.RepCommun, "C_GRPERS.MDB"));
    if (D->DatabaseC_GRPERS.AutoriserGestionRelations()) TIntegritesC_GRPERS::Create(D->DatabaseC_GRPERS);
  }
  // Outside the condition: this base is prepared with or without the guides.
  D->DatabaseC_REVISION.CreerMoteurReference(typeCommun, commun, true);
  D->DatabaseC_REVISION.SetNomTableVersion(NomTableVersion(D->DatabaseC_REVISION, "DB_C_REVISION"));
  InitBDDFichier(&D->DatabaseC_REVISION, Joindre(p.RepCommun, "C_REVISION.MDB"));
  // Comes last, once the databases are connected.
  for (TDonnees::TTable& t : D->Tables)
    if (t.Tag == 1) OuvrirSiFermee(*t.Table, D->DatabaseC_REVISION, "TDataModuleBDDGuideRev.OuvrirCommun");
}

void TDataModuleBDDGuideRev::OuvrirDossier(bool VerifierReparerCompacterSiBesoin) {
  // Tested before anything is touched, so a refused call leaves the module as it was.
  if (!kel::DossierOuvert()) throw EGestion("Dossier de comptabilité non ouvert !");
  AjouterApplisDossier(CodeCabinetEnCours(), CodeDossierEnCours(), {aORI});
  TKELDataBase& base = D->DatabaseD_REVISION;
  // The database may still be connected to the previous dossier; it is closed before
  // PreparerBaseDossier gives it another engine.
  if (base.Connected()) base.Close();
  PreparerBaseDossier(base, "DB_D_REVISION");
  // A false result ends the method without an exception: no relations are set up and the dossier's
  // table is not opened.
  if (!OuvrirBaseDossier(CodeCabinetEnCours(), CodeDossierEnCours(), ParametrageCommun().RepCompta, "D_REVISION.MDB",
                         &base, true, VerifierReparerCompacterSiBesoin))
    return;
  if (base.AutoriserGestionRelations()) TIntegritesD_REVISION::Create(base);
  for (TDonnees::TTable& t : D->Tables)
    if (t.Tag == 2) OuvrirSiFermee(*t.Table, base, "TDataModuleBDDGuideRev.OuvrirDossier");
}

void TDataModuleBDDGuideRev::FermerCommun() {
  // The databases are closed before the file is removed, since Windows refuses to delete a file
  // that is still open.
  D->DatabaseC_GRVR.Close();
  D->DatabaseC_GRPERS.Close();
  D->DatabaseC_REVISION.Close();
  if (!D->CheminBaseGRVR.empty()) {
    std::error_code ec;
    // SQLite keeps its side files next to the base under the same name plus a suffix, so
    // "guide.db" may leave "guide.db-wal". The error_code form of remove does not throw, and a
    // missing file is no error for it.
    for (const char* suffixe : {"-wal", "-shm", "-journal"})
      std::filesystem::remove(D->CheminBaseGRVR + suffixe, ec);
    std::filesystem::remove(D->CheminBaseGRVR, ec);
    // With both paths emptied, a second call deletes nothing.
    D->CheminBaseGRVR.clear();
    CheminBaseLivreeGuideRev().clear();
  }
}

void TDataModuleBDDGuideRev::FermerDossier() {
  if (D->DatabaseD_REVISION.Connected()) D->DatabaseD_REVISION.Close();
}

void TDataModuleBDDGuideRev::RafraichirLesTables() {
  std::vector<TKELTable*> ouvertes;
  // Closed tables are left out, so a refresh does not open a table whose base is not connected.
  for (const TDonnees::TTable& t : D->Tables)
    if (t.Table->Active()) ouvertes.push_back(t.Table.get());
  if (!ouvertes.empty()) KELBdd::RafraichirTables(ouvertes);
}

namespace {
// Held outside the statics and freed by an exit handler, as the commons module is.
std::unique_ptr<TDataModuleBDDGuideRev>& InstanceDataModuleBDDGuideRev() {
  // The holder itself is never deleted, so it is still valid when the exit handler runs, after or
  // before the destruction of other statics. Reset empties it without ending its life, and the
  // accessor can then fill it again.
  static auto* const instance = new std::unique_ptr<TDataModuleBDDGuideRev>();
  return *instance;
}
}  // namespace

TDataModuleBDDGuideRev& DataModuleBDDGuideRev() {
  std::unique_ptr<TDataModuleBDDGuideRev>& instance = InstanceDataModuleBDDGuideRev();
  if (!instance) {
    // Creates the accounting module first: the constructor below needs one of its databases. Exit
    // handlers run in reverse order of registration, so one registered during this call runs after
    // this module's own.
    DataModuleBDDCompta();
    instance = std::make_unique<TDataModuleBDDGuideRev>();
    // The static registers the handler once, even if the module is freed and created again. If
    // LibererModulesDonnees has already emptied the holder, the handler's reset does nothing.
    static const int fin = std::atexit([] { InstanceDataModuleBDDGuideRev().reset(); });
    (void)fin;
  }
  return *instance;
}

void LibererModulesDonnees() {
  // Looks at the holder and not through the accessor, which would create the module just to free
  // it. It goes before the accounting module because one of its tables uses a database of that
  // module.
  if (std::unique_ptr<TDataModuleBDDGuideRev>& revision = InstanceDataModuleBDDGuideRev()) {
    revision->FermerDossier();
    revision.reset();
  }
  // Tested because the member stays empty when the fixed-asset library has installed nothing.
  if (ServicesImmo().Liberer) ServicesImmo().Liberer();
  LibererDataModuleBDDCompta();
  LibererDataModuleBDDCommun();
}

}  // namespace kel
