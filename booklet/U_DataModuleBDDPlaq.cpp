// The booklet data module's bases and grouping lookups (see the header).
#include "booklet/U_DataModuleBDDPlaq.h"

#include <array>
#include <filesystem>
#include <utility>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"
#include "data/U_KELGestionBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "data/relations/U_RelationsCommuns.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/OuvertureDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

using dal::Joindre;

// Holds the two booklet bases and their six tables, opens and closes them in step, and answers
// lookups by code. OuvrirCommun connects the delivered base first, then SetRadical attaches the
// personal one on an engine that follows the commons, so the commons must be set up beforehand.
// Trouver serves the lookups, opening the bases on demand and returning a shared table positioned
// on the row found; the next lookup may move it. FermerCommun undoes the opening and removes the
// temporary copy. One instance serves the process, and InstallerCommunsPlaquette hooks it into the
// opening and closing of the commons.
const char* const CleRegistrePlaquette = "Software\\VELTA-ROMIS\\MRVPlaquette";

std::unique_ptr<TKELTable> TablePlaquette(const char* Alias, const char* Table, const char* Nom,
                                          TKELModeChargement Mode) {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable(Alias, Table, "PrimaryKey", false, Mode);
  t->SetName(Nom);
  return t;
}

void OuvrirTablePlaquette(TKELTable& Table) {
  if (Table.Active()) return;
  KELLog::Ecrire("TDataModuleBDDPlaq", Format("Ouverture table \"%s\"", Table.TableName()));
  Table.FastOpen();
}

// A base without an engine gives an empty name, which SetRadical then treats as Jet.
std::string NomMoteurDe(const TKELDataBase& Base) {
  return Base.Moteur() == nullptr ? std::string() : Base.Moteur()->NomMoteur();
}

}  // namespace

struct TDataModuleBDDPlaq::TDonnees {
  // The tables read through the two bases held beside them, so they are released while both bases
  // still exist.
  ~TDonnees() {
    for (std::unique_ptr<TKELTable>* t : Tables()) t->reset();
  }
  TKELDataBase DatabaseC_PLAQVR, DatabaseC_PLAQPERS;
  std::unique_ptr<TKELTable> RegroupementVR, RegroupementPERS, EtatVR, EtatPERS, ControleVR, ControlePERS;
  // Gives the addresses of the owning pointers, not the tables, so that the destructor can reset
  // them.
  std::array<std::unique_ptr<TKELTable>*, 6> Tables() {
    return {&RegroupementVR, &RegroupementPERS, &EtatVR, &EtatPERS, &ControleVR, &ControlePERS};
  }
  std::array<TKELTable*, 3> TablesVR() const { return {RegroupementVR.get(), EtatVR.get(), ControleVR.get()}; }
  std::array<TKELTable*, 3> TablesPERS() const {
    return {RegroupementPERS.get(), EtatPERS.get(), ControlePERS.get()};
  }
  // The per-user copy of the delivered base made by the last opening; empty when none.
  std::string CopieLivree;
};

// The aliases are set before the tables that name them are created. The personal base gets no
// engine here, since SetRadical picks it from the commons at opening time.
TDataModuleBDDPlaq::TDataModuleBDDPlaq() : D(std::make_unique<TDonnees>()) {
  D->DatabaseC_PLAQVR.SetName("DatabaseC_PLAQVR");
  D->DatabaseC_PLAQVR.SetDatabaseName("DB_C_PLAQVR");
  D->DatabaseC_PLAQPERS.SetName("DatabaseC_PLAQPERS");
  D->DatabaseC_PLAQPERS.SetDatabaseName("DB_C_PLAQPERS");
  D->DatabaseC_PLAQVR.CreerMoteur(TTypeMoteurKEL::SQLite());
  CheminBaseLivreePlaq().clear();
  D->RegroupementVR = TablePlaquette("DB_C_PLAQVR", "REGROUPEMENT", "TableRegroupementVR", mcComplet);
  D->RegroupementPERS = TablePlaquette("DB_C_PLAQPERS", "REGROUPEMENT", "TableRegroupementPERS", mcComplet);
  D->EtatVR = TablePlaquette("DB_C_PLAQVR", "ETAT", "TableEtatVR", mcComplet);
  D->EtatPERS = TablePlaquette("DB_C_PLAQPERS", "ETAT", "TableEtatPERS", mcComplet);
  D->ControleVR = TablePlaquette("DB_C_PLAQVR", "CONTROLE", "TableControleVR", mcPartiel);
  D->ControlePERS = TablePlaquette("DB_C_PLAQPERS", "CONTROLE", "TableControlePERS", mcPartiel);
}

TDataModuleBDDPlaq::~TDataModuleBDDPlaq() {
  // An exception leaving a destructor would end the program, so a failed close is swallowed.
  try {
    FermerCommun();
  } catch (...) {
  }
}

TKELDataBase& TDataModuleBDDPlaq::DatabaseC_PLAQVR() const { return D->DatabaseC_PLAQVR; }
TKELDataBase& TDataModuleBDDPlaq::DatabaseC_PLAQPERS() const { return D->DatabaseC_PLAQPERS; }
TKELTable* TDataModuleBDDPlaq::TableRegroupementVR() const { return D->RegroupementVR.get(); }
TKELTable* TDataModuleBDDPlaq::TableRegroupementPERS() const { return D->RegroupementPERS.get(); }
TKELTable* TDataModuleBDDPlaq::TableEtatVR() const { return D->EtatVR.get(); }
TKELTable* TDataModuleBDDPlaq::TableEtatPERS() const { return D->EtatPERS.get(); }
TKELTable* TDataModuleBDDPlaq::TableControleVR() const { return D->ControleVR.get(); }
TKELTable* TDataModuleBDDPlaq::TableControlePERS() const { return D->ControlePERS.get(); }

void TDataModuleBDDPlaq::OuvrirCommun(bool GestionAttente) {
  // A second opening starts from a closed module, so that no per-user copy is left behind.
  if (D->DatabaseC_PLAQVR.Connected()) FermerCommun();
  const auto ouvrir = [this] {
    const std::string radical = RadicalPlaquetteEnregistre();
    // Only an absent setting is written. A user's own radical therefore survives a session on
    // MySQL or the accounting service, where "PERS" is used in its place.
    if (KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistrePlaquette, "Radical").empty())
      KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistrePlaquette, "Radical", radical);
    // Both paths are emptied before the connection, so if InitBDD throws, FermerCommun does not
    // delete a file on the strength of an old path.
    D->CopieLivree.clear();
    CheminBaseLivreePlaq().clear();
    D->DatabaseC_PLAQVR.CreerMoteur(TTypeMoteurKEL::SQLite());
    InitBDD(&D->DatabaseC_PLAQVR, KELFichier::TrouverSansCasse(Joindre(RepertoireBase(), "C_PLAQVR.DB")), true);
    D->CopieLivree = CheminBaseLivreePlaq();
    for (TKELTable* t : D->TablesVR()) OuvrirTablePlaquette(*t);
    // Comes last because the delivered tables are then open already: a personal base that is
    // refused costs a warning, and lookups go on with the delivered rows.
    SetRadical(radical);
  };
  if (!GestionAttente) {
    ouvrir();
    return;
  }
  TAttente attente("AttenteOuvrirCommun");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Ouverture des résidents (plaquette)...");
  attente.SurTraitement = [&](TAttente*) { ouvrir(); };
  attente.Executer();
}

void TDataModuleBDDPlaq::FermerCommun() {
  // Tables close before their bases, and both bases before the copy is deleted, as an open file
  // may refuse deletion.
  for (std::unique_ptr<TKELTable>* t : D->Tables()) (*t)->Close();
  D->DatabaseC_PLAQVR.Close();
  D->DatabaseC_PLAQPERS.Close();
  if (D->CopieLivree.empty()) return;
  std::error_code ec;
  // SQLite may leave these companion files beside the base. The error code is ignored, since they
  // are often absent.
  for (const char* suffixe : {"-wal", "-shm", "-journal"}) std::filesystem::remove(D->CopieLivree + suffixe, ec);
  std::filesystem::remove(D->CopieLivree, ec);
  // Forgetting the path makes a second close harmless to the disk: it returns before the
  // deletions.
  D->CopieLivree.clear();
  CheminBaseLivreePlaq().clear();
}

// FRadical may be replaced by "PERS" along the way, so the file name and the folder below are
// built from it and not from Valeur. The tables and the base are closed first because the base is
// about to receive another engine.
void TDataModuleBDDPlaq::SetRadical(const std::string& Valeur) {
  FRadical = Valeur;
  TKELDataBase& perso = D->DatabaseC_PLAQPERS;
  for (TKELTable* t : D->TablesPERS()) t->Close();
  perso.Close();
  try {
    const TParametrageCommun& p = ParametrageCommun();
    TKELDataBase& commun = DataModuleBDDCommun().DatabaseC_COMMUN();
    const std::string moteurCommun = NomMoteurDe(commun);
    perso.SetNomTableVersion("VERSION");
    if (moteurCommun == "WS") {
      // Behind the accounting service every firm shares the service's one personal base.
      perso.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(p.AdrSrvDonnees));
      FRadical = "PERS";
    } else {
      // Any engine name other than the two tested, an empty one included, falls to Jet.
      const TGenreMoteur genre = moteurCommun == "MySQL"    ? gmMySQL
                                 : moteurCommun == "SQLite" ? gmSQLite
                                                            : gmJet;
      perso.CreerMoteurReference(TTypeMoteurKEL::DeGenre(genre), commun, true);
      if (genre == gmMySQL) {
        perso.SetNomTableVersion(KELGestionBdd::ObtenirNomTableVersionAvecSuffixe("DB_C_PLAQPERS"));
        FRadical = "PERS";
      }
    }
    // With the radical "CAB" on a SQLite or Jet commons this names C_PLAQCAB.MDB; on MySQL it is
    // C_PLAQPERS.MDB, whatever was asked.
    InitBDDFichier(&perso, Joindre(p.RepCommun, Format("C_PLAQ%s.MDB", FRadical)));
    // Needs the base connected by the step before, and is done before the tables open.
    if (perso.AutoriserGestionRelations()) TIntegritesC_PLAQPERS::Create(perso);
    for (TKELTable* t : D->TablesPERS()) OuvrirTablePlaquette(*t);
    const std::string dossierEtats = Joindre(p.RepEtat, FRadical);
    std::error_code ec;
    // A folder that cannot be created raises nothing, because the error code is not looked at; the
    // personal base stays usable.
    if (!p.RepEtat.empty() && !KELFichier::Existe(KELFichier::TrouverSansCasse(dossierEtats)))
      std::filesystem::create_directories(dossierEtats, ec);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(
        "Impossible d'accéder au paramétrage personnalisé de plaquette. \r\nVeuillez vérifier son paramétrage. (Menu "
        "-> Options -> Choix de la base de données personnelle de la plaquette)\r\n\r\n" +
            std::string(e.what()),
        mtWarning, mbOKSeul);
  }
}

namespace {

// The personal table positioned on the code, else the delivered one; the bases opened first when neither
// table is.
TKELTable* Trouver(TDataModuleBDDPlaq& Module, TKELTable& Perso, TKELTable& Standard, const std::string& Code) {
  // Opens only when both tables are closed. When the personal base was refused, the delivered
  // table is active, so lookups do not reopen the bases and repeat the warning each time.
  if (!Standard.Active() && !Perso.Active()) Module.OuvrirCommun(false);
  // The order gives the firm's row precedence over the delivered one; a closed table is passed
  // over.
  for (TKELTable* t : {&Perso, &Standard})
    if (t->Active() && t->FindKey({Variant(Code)})) return t;
  return nullptr;
}

}  // namespace

TKELTable* TDataModuleBDDPlaq::TrouverTableRegroupement(const std::string& RegCode) {
  return Trouver(*this, *D->RegroupementPERS, *D->RegroupementVR, NormaliserCodeRegroupement(RegCode));
}

TKELTable* TDataModuleBDDPlaq::TrouverTableEtat(const std::string& EtaCode) {
  // The exact code is tried first, so a row written for one particular repeat wins over the
  // general one. Groupings differ: their code is normalised before the only search.
  if (TKELTable* t = Trouver(*this, *D->EtatPERS, *D->EtatVR, EtaCode)) return t;
  // A repeated form («2033B°002») is described once, under its code with "#".
  const std::string generique = NormaliserCodeRegroupement(EtaCode);
  // An unchanged code has been sought already, so it is not looked up twice.
  return generique == EtaCode ? nullptr : Trouver(*this, *D->EtatPERS, *D->EtatVR, generique);
}

TKELTable* TDataModuleBDDPlaq::TrouverTableControle(const std::string& ConCode) {
  return Trouver(*this, *D->ControlePERS, *D->ControleVR, ConCode);
}

bool TDataModuleBDDPlaq::EtatDetailModifiable(const std::string& EtaCode) {
  TKELTable* table = TrouverTableEtat(EtaCode);
  if (table == nullptr || !table->FieldByName("ETA_DETAIL").AsBoolean()) return false;
  // The lookup returns one of the two statement tables, so comparing its address tells which base
  // must answer the count.
  TKELDataBase& base = table == D->EtatPERS.get() ? D->DatabaseC_PLAQPERS : D->DatabaseC_PLAQVR;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      base, "SELECT COUNT(*) AS NB FROM ETAT_REGROUPEMENT WHERE (ETA_CODE = " + EntreGuillemetsDoubles(EtaCode) +
                ") AND (ER_NIVEAU = 0)");
  return q->FieldByName("NB").AsInteger() == 0;
}

std::string TDataModuleBDDPlaq::RepertoirePlaquettePerso() const { return Joindre(ParametrageCommun().RepEtat, FRadical); }

void TDataModuleBDDPlaq::ChargerTablesEtats(TMemTable& Perso, TMemTable& Standard) {
  for (auto [memoire, source] : {std::pair{&Perso, D->EtatPERS.get()}, std::pair{&Standard, D->EtatVR.get()}}) {
    // Emptied before the source is tested, so a closed source leaves no rows of an earlier load
    // behind.
    if (memoire->Active()) memoire->EmptyTable();
    if (!source->Active()) continue;
    // The structure comes with the rows, so the indexes can be added only afterwards, and the
    // order chosen only once they exist.
    memoire->LoadFromDataSet(*source, mtcpoStructure);
    memoire->AddIndex("PrimaryKey", "ETA_CODE", ixPrimary | ixUnique);
    memoire->AddIndex("LIB", "ETA_LIB", 0);
    memoire->SetIndexFieldNames("ETA_CODE");
  }
}

std::string RadicalPlaquetteEnregistre() {
  const std::string moteur = NomMoteurDe(DataModuleBDDCommun().DatabaseC_COMMUN());
  // Tested before the registry, so a radical stored there has no effect on these two engines.
  if (moteur == "MySQL" || moteur == "WS") return "PERS";
  const std::string radical = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistrePlaquette, "Radical");
  return radical.empty() ? std::string("PERS") : radical;
}

std::string NormaliserCodeRegroupement(const std::string& RegCode) {
  static const std::string degre = "°";
  const size_t p = RegCode.find(degre);
  if (p == std::string::npos) return RegCode;
  // The length of the sign is taken from the string, as "°" may fill more than one byte. Text
  // after the index is kept: "A°002X" gives "A#X". The min stops a short index such as "A°2" from
  // starting past the end, which would throw; it gives "A#".
  return RegCode.substr(0, p) + "#" + RegCode.substr(std::min(RegCode.size(), p + degre.size() + 3));
}

namespace {
std::unique_ptr<TDataModuleBDDPlaq>& InstanceDataModuleBDDPlaq() {
  // The holder is deliberately never deleted, so it can still be reached while the program's
  // static objects are being destroyed.
  static auto* const instance = new std::unique_ptr<TDataModuleBDDPlaq>();
  return *instance;
}
}  // namespace

TDataModuleBDDPlaq& DataModuleBDDPlaq() {
  std::unique_ptr<TDataModuleBDDPlaq>& instance = InstanceDataModuleBDDPlaq();
  if (!instance) {
    instance = std::make_unique<TDataModuleBDDPlaq>();
    // A static initialiser runs once, so the exit handler is registered a single time even if the
    // module is freed and made again.
    static const int fin = std::atexit([] { InstanceDataModuleBDDPlaq().reset(); });
    (void)fin;
  }
  return *instance;
}

// References and table pointers obtained from the module earlier are dangling after this call.
void LibererDataModuleBDDPlaq() { InstanceDataModuleBDDPlaq().reset(); }

void InstallerCommunsPlaquette() {
  // The current set is copied, one entry is replaced and the whole is put back, which keeps the
  // entries of other modules.
  TOuverturesCommuns ouvertures = OuverturesCommunsEnCours();
  // The module is fetched when the hook runs, not captured now, so the hook still works after
  // LibererDataModuleBDDPlaq.
  ouvertures.OuvrirCommunPlaquette = [](TAttente&) { DataModuleBDDPlaq().OuvrirCommun(false); };
  DefinirOuverturesCommuns(std::move(ouvertures));
  TServicesOuverture services = ServicesOuvertureEnCours();
  services.FermerCommunPlaquette = [] { DataModuleBDDPlaq().FermerCommun(); };
  DefinirServicesOuverture(std::move(services));
}

}  // namespace kel
