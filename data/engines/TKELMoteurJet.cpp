// TKELMoteurJet: the shared connection per file, the shared query and command, statement routing, loading
// rows, key-based loading, writing rows (the insert table of a write block) and auto-increment values.
// The rewriting rules are in TKELMoteurJetAdaptation.cpp, the tables and the structure refresh in
// TKELMoteurJetStructure.cpp.
#include "data/engines/TKELMoteurJet.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <sstream>
#include <string_view>
#include <thread>

#include "data/KELBdd.h"
#include "data/KELBddJet.h"
#include "data/TKELDataSet.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/memtable/Fields.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/log/U_KELLog.h"

// Makes the linker keep this unit, whose static registration nobody else refers to (see CMakeLists.txt).
extern "C" {
int kel_moteur_jet_enregistre = 0;
}

namespace kel {

namespace {

constexpr int32_t NbMaxChampsJet = 1024;
const char* const ErreurAutoIncBloc =
    "Impossible d'obtenir un champ auto-incrémenté quand le bloc transactionnel est actif !";

// A file location other than ".DB" gets this engine from TTypeMoteurKEL::Jet().
const bool EnregistreJet = [] {
  TTypeMoteurKEL::Enregistrer(gmJet, [] { return std::make_unique<TKELMoteurJet>(); });
  kel_moteur_jet_enregistre = 1;
  return true;
}();

// One shared connection of a file and the databases whose engines use it.
struct TConnexionJet {
  std::shared_ptr<TADOConnection> FADOConnexion;
  dal::TListeTriee FListeNomBasesReliees;
};

// ListeConnexionsJet: upper-case file path and thread -> its connection. A connection object serves one
// thread: the engines a worker thread opens on a file (the balance worker, the code mapper) get a connection
// of their own, which SQLite's file locks keep apart from the owner's. Engines of several threads may open
// files at the same time: the registry is locked.
std::map<std::string, TConnexionJet>& ListeConnexionsJet() {
  static std::map<std::string, TConnexionJet> liste;
  return liste;
}

std::string CleConnexionJet(const std::string& Source) {
  std::ostringstream cle;
  cle << UpperCase(Source) << '\x1F' << std::this_thread::get_id();
  return cle.str();
}

std::mutex& VerrouRegistre() {
  static std::mutex verrou;
  return verrou;
}

// The registry's entries let go so far, plus one (under the registry's lock when it changes).
std::atomic<uint64_t>& RetraitsRegistre() {
  static std::atomic<uint64_t> retraits{1};
  return retraits;
}

void VerifierNombreChampsJet(TMemTable& DataSet) {
  if (DataSet.FieldCount() > NbMaxChampsJet) {
    throw TKELDALException::CreateFmt("Le jeu de données a %d champs : le moteur Jet en gère au plus %d !",
                                      DataSet.FieldCount(), NbMaxChampsJet);
  }
}

// The names of the ":name" parameters of a statement, outside literals, in order of first appearance.
std::vector<std::string> NomsParametres(const std::string& Texte) {
  std::vector<std::string> noms;
  char litteral = 0;
  for (size_t i = 0; i < Texte.size(); ++i) {
    const char c = Texte[i];
    if (litteral != 0) {
      if (c == litteral) litteral = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      litteral = c;
      continue;
    }
    if (c != ':' || i + 1 >= Texte.size()) continue;
    size_t j = i + 1;
    while (j < Texte.size() && (std::isalnum(static_cast<unsigned char>(Texte[j])) || Texte[j] == '_')) ++j;
    if (j == i + 1) continue;
    const std::string nom = Texte.substr(i + 1, j - i - 1);
    bool connu = false;
    for (const std::string& n : noms) connu = connu || dal::MemeTexte(n, nom);
    if (!connu) noms.push_back(nom);
    i = j - 1;
  }
  return noms;
}

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------------------------------------------

TKELMoteurJet::TKELMoteurJet() {
  SetName("TKELMoteurJet");
  SetNbEnregLecture(50);
  ChampAutoAIgnorer = false;
  MappageInsert.fill(-1);
}

TKELMoteurJet::~TKELMoteurJet() {
  // The levels left open are undone by the close below; the database may be going away already.
  OublierNiveaux();
  // Neither a refresh nor a close that fails may escape the destruction.
  try {
    if (FListeTablesModifie.Count() > 0 && KELDataBaseReliee() != nullptr) Rafraichir();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TKELMoteurJet.Destroy", MessageException(e));
  }
  try {
    FermerConnexion();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TKELMoteurJet.Destroy", MessageException(e));
  }
  FReferences.clear();
}

void TKELMoteurJet::SetSource(const std::string& Valeur) {
  if (FADOConnexion) {
    // The connection may serve other databases of the former file: this engine lets go of it only.
    FermerConnexion();
    if (FADOConnexion) FADOConnexion->SetConnectionString(Format(FormatConnexionJet().c_str(), Valeur, FMotDePasse));
  }
  FSource = Valeur;
  FIdsInseres.clear();
}

void TKELMoteurJet::Configurer(const TConfigurationMoteur& Configuration) {
  if (Configuration.MotDePasse) SetMotDePasse(*Configuration.MotDePasse);
  if (Configuration.Source) SetSource(*Configuration.Source);
}

// ---- Connection sharing ------------------------------------------------------------------------------------------

TADOConnection& TKELMoteurJet::ObtenirConnexionADO() {
  TKELDataBase* base = KELDataBaseReliee();
  if (base == nullptr) {
    throw TKELDALException::CreateFmt("Le moteur Jet de \"%s\" n'est relié à aucune base de données !", FSource);
  }
  // Every statement of a row asks: the entry found before is still there while none was let go.
  if (FADOConnexion && !FCleConnexion.empty() && FRegistreVu == RetraitsRegistre().load(std::memory_order_acquire))
    return *FADOConnexion;
  std::lock_guard<std::mutex> garde(VerrouRegistre());
  if (!FADOConnexion || FCleConnexion.empty()) FCleConnexion = CleConnexionJet(FSource);
  const std::string& cle = FCleConnexion;
  auto& liste = ListeConnexionsJet();
  if (!FADOConnexion) {
    auto trouvee = liste.find(cle);
    if (trouvee != liste.end()) {
      FADOConnexion = trouvee->second.FADOConnexion;
      trouvee->second.FListeNomBasesReliees.Ajouter(base->DatabaseName());
      FNomBaseEnregistree = base->DatabaseName();
    } else {
      FADOConnexion = std::make_shared<TADOConnection>(Format(FormatConnexionJet().c_str(), FSource, FMotDePasse));
    }
  }
  if (liste.find(cle) == liste.end()) {
    TConnexionJet connexion;
    connexion.FADOConnexion = FADOConnexion;
    connexion.FListeNomBasesReliees.Ajouter(base->DatabaseName());
    liste.emplace(cle, std::move(connexion));
    FNomBaseEnregistree = base->DatabaseName();
  }
  FRegistreVu = RetraitsRegistre().load(std::memory_order_relaxed);
  return *FADOConnexion;
}

TADOConnection& TKELMoteurJet::ConnexionOuverte() {
  TADOConnection& connexion = ObtenirConnexionADO();
  if (!connexion.Connected()) connexion.Open();
  return connexion;
}

void TKELMoteurJet::OuvrirConnexion() {
  if (FADOConnexion && FADOConnexion->Connected()) return;
  ObtenirConnexionADO().Open();
  LibererRequete();
}

void TKELMoteurJet::FermerConnexion() {
  LibererRequete();
  // The connection may stay open for the other databases of the file: the levels this engine left open are
  // undone on it first, so that nothing of them is committed with the others' work.
  if (!FNiveauxConnexion.empty()) {
    const size_t niveau = FNiveauxConnexion.front();
    FNiveauxConnexion.clear();
    AbandonnerNiveaux(true);
    if (FADOConnexion && FADOConnexion->Connected()) {
      try {
        FADOConnexion->Lite().AnnulerNiveau(niveau);
      } catch (const std::exception& e) {
        KELLog::Ecrire("TKELMoteurJet.FermerConnexion", MessageException(e));
      }
    }
  }
  // The insert table's statement belongs to the connection being let go; it is prepared again on its next use.
  if (ADOTableInsert) ADOTableInsert->Table.clear();
  if (FADOConnexion && (KELDataBaseReliee() != nullptr || !FNomBaseEnregistree.empty())) {
    LibererADOConnexion = false;
    std::lock_guard<std::mutex> garde(VerrouRegistre());
    auto& liste = ListeConnexionsJet();
    auto trouvee = liste.find(FCleConnexion.empty() ? CleConnexionJet(FSource) : FCleConnexion);
    FCleConnexion.clear();
    const std::string nom = FNomBaseEnregistree.empty() ? KELDataBaseReliee()->DatabaseName() : FNomBaseEnregistree;
    if (trouvee != liste.end() && trouvee->second.FADOConnexion == FADOConnexion &&
        trouvee->second.FListeNomBasesReliees.Contient(nom)) {
      trouvee->second.FListeNomBasesReliees.Supprimer(nom);
      if (trouvee->second.FListeNomBasesReliees.Count() > 0) {
        // Other databases still work on the file: the connection stays open for them.
        FADOConnexion.reset();
      } else {
        liste.erase(trouvee);
        RetraitsRegistre().fetch_add(1, std::memory_order_release);
        LibererADOConnexion = true;
      }
    } else if (trouvee == liste.end()) {
      LibererADOConnexion = true;
    }
  }
  if (FADOConnexion) FADOConnexion->Close();
}

// ---- Store transaction --------------------------------------------------------------------------------------

bool TKELMoteurJet::OuvrirNiveauTransaction(size_t Niveau) {
  if (!FConserverConnexion) return false;
  TVerrou verrou(SCTransactionEnCours);
  // The connection is shared by every database of the file: a level another one opened is the one this
  // level goes inside.
  TLiteConnection& connexion = ConnexionOuverte().Lite();
  FNiveauxConnexion.resize(Niveau - 1);
  FNiveauxConnexion.push_back(connexion.OuvrirNiveau());
  return true;
}

void TKELMoteurJet::ValiderNiveauTransaction(size_t Niveau) {
  TVerrou verrou(SCTransactionEnCours);
  if (Niveau == 0 || Niveau > FNiveauxConnexion.size()) return;
  if (FADOConnexion && FADOConnexion->Connected()) FADOConnexion->Lite().ValiderNiveau(FNiveauxConnexion[Niveau - 1]);
  FNiveauxConnexion.resize(Niveau - 1);
}

void TKELMoteurJet::AnnulerNiveauTransaction(size_t Niveau) {
  TVerrou verrou(SCTransactionEnCours);
  if (Niveau == 0 || Niveau > FNiveauxConnexion.size()) return;
  const size_t niveau = FNiveauxConnexion[Niveau - 1];
  FNiveauxConnexion.resize(Niveau - 1);
  // The insert table's statement may hold the rows it read: it is prepared again on its next use.
  if (ADOTableInsert && ADOTableInsert->Requete) ADOTableInsert->Requete->Close();
  if (FADOConnexion && FADOConnexion->Connected()) FADOConnexion->Lite().AnnulerNiveau(niveau);
}

// ---- Shared query and command ------------------------------------------------------------------------------------

std::string& TKELMoteurJet::ObtenirRequeteADO(TVerrou& Verrou) {
  Verrou = TVerrou(SCTransactionEnCours);
  return FADOQuery;
}

int32_t TKELMoteurJet::ExecuterRequeteADO(TVerrou& Verrou) {
  TRenduVerrou<TVerrou> rendu{Verrou};
  TLiteConnection& connexion = ConnexionOuverte().Lite();
  NoterEcritureRequete(FADOQuery);
  const auto garde = connexion.Verrouiller();
  const uint64_t avant = connexion.NumeroInsertion();
  const int32_t lignes = ExecuterTexteJet(connexion, FADOQuery);
  if (KELBdd::ExtraireOrdre(FADOQuery) == "INSERT") NoterIdsInseres(connexion, avant);
  return lignes;
}

void TKELMoteurJet::LibererRequete() {
  TVerrou verrou(SCTransactionEnCours);
  FADOQuery.clear();
  FADOCommand.reset();
  FTexteCommande.clear();
}

// ---- Simple operations ---------------------------------------------------------------------------------------------

int32_t TKELMoteurJet::Executer(const std::string& Requete) {
  try {
    TVerrou verrou;
    ObtenirRequeteADO(verrou) = Requete;
    return ExecuterRequeteADO(verrou);
  } catch (const std::exception&) {
    return -1;
  }
}

int32_t TKELMoteurJet::Executer(const std::string&, TStringList&) {
  throw TKELDALException::CreateFmt("\"%s\" - n'est pas géré par le moteur \"%s\" !", std::string("Executer"),
                                    std::string("TKELMoteurJet"));
}

void TKELMoteurJet::EnvoyerRequete(const std::string& Requete) {
  TVerrou verrou;
  ObtenirRequeteADO(verrou) = Requete;
  ExecuterRequeteADO(verrou);
}

bool TKELMoteurJet::BaseDeDonneesExiste(const std::string& NomBase) { return KELFichier::Existe(NomBase); }

void TKELMoteurJet::ObtenirListeTables(TStringList& Liste) { ConnexionOuverte().GetTableNames(Liste); }

// ---- Statement routing ------------------------------------------------------------------------------------------

void TKELMoteurJet::ExecuterSQL(TKELDataSet& DataSet, const std::string& Requete, bool CreerChampsPersistants,
                                bool ForcerAdapterRequete, bool, bool) {
  TVerrou verrou;
  std::string& requete = ObtenirRequeteADO(verrou);
  requete.clear();
  KELLog::Ecrire("TKELMoteurJet.ExecuterSQL", Requete);
  const std::string ordre = KELBdd::ExtraireOrdre(Requete);
  requete = RequeteAExecuter(DataSet, Requete, ForcerAdapterRequete, "TKELMoteurJet.ExecuterSQL (adaptée au moteur)");

  if (ordre == "SELECT") {
    AlimenterDataSet(DataSet, CreerChampsPersistants);
    verrou.unlock();
  } else if (ordre == "UPDATE" || ordre == "DELETE") {
    ExecuterRequeteADO(verrou);
  } else if (ordre == "DROP" && requete.find(" TABLE ") != std::string::npos) {
    // The table the statement names is dropped, never the dataset's own table in its place.
    const std::string table = TKELMoteurSQLite::TableNommeeParDrop(requete);
    if (table.empty()) {
      ExecuterRequeteADO(verrou);
    } else {
      verrou.unlock();
      KELLog::Ecrire("TKELMoteurJet.DetruireTable");
      DetruireTableNommee(table);
    }
  } else if (ordre == "CREATE" || ordre == "ALTER" || ordre == "DROP") {
    try {
      VerifierTailleTexte(requete);
    } catch (...) {
      verrou.unlock();
      throw;
    }
    ExecuterRequeteADO(verrou);
    MarquerTableModifiee(DataSet);
  } else if (ordre == "INSERT") {
    ExecuterRequeteADO(verrou);
    NoterAutoIncInsere(DataSet);
  } else {
    verrou.unlock();
    throw TKELDALException("Ordre SQL non reconnu !");
  }
  if (!FConserverConnexion) FermerConnexion();
}

void TKELMoteurJet::OuvrirTable(TKELDataSet& DataSet) {
  KELLog::Ecrire("TKELMoteurJet.OuvrirTable");
  ExecuterSQL(DataSet, ConstruireRequeteSelect(DataSet, "", true), false, false, false, false);
}

void TKELMoteurJet::Modifier(TKELDataSet& DataSet, const std::string& ChampsModifies,
                             const TStringList& ChampsClePrimaireModifies, const TValeursChamps& ModifiesValeurChamps) {
  KELLog::Ecrire("TKELMoteurJet.Modifier");
  ExecuterSQL(DataSet, ConstruireRequeteUpdate(DataSet, ChampsModifies, ModifiesValeurChamps, ChampsClePrimaireModifies),
              false, false, false, false);
}

void TKELMoteurJet::Supprimer(TKELDataSet& DataSet) {
  KELLog::Ecrire("TKELMoteurJet.Supprimer");
  ExecuterSQL(DataSet, ConstruireRequeteDelete(DataSet), false, false, false, false);
}

// ---- Auto-increment values ----------------------------------------------------------------------------------------

void TKELMoteurJet::NoterAutoIncInsere(TKELDataSet& DataSet) {
  const std::string& champ = DataSet.ChampAutoInc();
  if (!champ.empty() && DataSet.Active()) {
    if (TField* f = DataSet.FindField(champ)) f->SetAsInteger(ObtenirDernierAutoInc(champ, DataSet.NomTable(false)));
  }
}

void TKELMoteurJet::NoterIdsInseres(const TLiteConnection& Connexion, uint64_t Depuis) {
  for (auto& [table, id] : Connexion.IdsInseresDepuis(Depuis)) {
    auto it = std::find_if(FIdsInseres.begin(), FIdsInseres.end(),
                           [&](const auto& Id) { return dal::MemeTexte(Id.first, table); });
    if (it != FIdsInseres.end()) it->second = id;
    else FIdsInseres.emplace_back(std::move(table), id);
  }
}

int64_t TKELMoteurJet::DernierIdInsere(const std::string& Table) const {
  for (const auto& [table, id] : FIdsInseres) {
    if (dal::MemeTexte(table, Table)) return id;
  }
  return 0;
}

int32_t TKELMoteurJet::ObtenirDernierAutoInc(const std::string& Champ, const std::string& Table) {
  const int64_t id = DernierIdInsere(Table);
  TLiteConnection& connexion = ConnexionOuverte().Lite();
  if (id != 0 && connexion.ColonneRowid(Champ, Table)) return static_cast<int32_t>(id);
  // The row just inserted is found by its rowid: an insert made meanwhile by another program cannot change
  // it, as a MAX() of the column would. A row gone since, or a table where this engine inserted nothing,
  // gives the column's greatest value.
  TLiteQuery requete(connexion);
  Variant valeur;
  bool lu = false;
  if (id != 0) {
    requete.SetSQL(Format("SELECT [%s] AS ID FROM [%s] WHERE rowid = :ID", Champ, Table));
    requete.DefinirParametre("ID", Variant(id));
    requete.Open();
    lu = !requete.Eof();
    if (lu) valeur = requete.Valeur(0);
    requete.Close();
  }
  if (!lu) {
    requete.SetSQL(Format("SELECT MAX([%s]) AS ID FROM [%s]", Champ, Table));
    requete.EffacerParametres();
    requete.Open();
    if (!requete.Eof()) valeur = requete.Valeur(0);
    requete.Close();
  }
  if (valeur.Est<int64_t>()) return static_cast<int32_t>(valeur.Lire<int64_t>());
  if (valeur.Est<double>()) return static_cast<int32_t>(valeur.Lire<double>());
  return 0;
}

int32_t TKELMoteurJet::ExecuterSQLInsert(TKELDataSet& DataSet, const std::string& Requete, bool RenvoyerAutoInc) {
  KELLog::Ecrire("TKELMoteurJet.ExecuterSQLInsert", Requete);
  if (RenvoyerAutoInc && BlocTransactionnelActif()) throw TKELDALException(ErreurAutoIncBloc);
  // A plain INSERT of literals runs as its template with the literals bound (with the trace on, the text way
  // writes the statement).
  std::string gabarit;
  std::vector<TLiteConnection::TLitteral> litteraux;
  bool lie =
      !KELLog::EstActive() && TKELMoteurSQLite::GabaritInsertTexte(Requete, &LitteralTexteLie, gabarit, litteraux);
  if (lie) {
    {
      TVerrou verrou(SCTransactionEnCours);
      TLiteConnection& connexion = ConnexionOuverte().Lite();
      // The store transaction's level knows the table written, as the text way's statement tells it.
      NoterEcritureRequete(Requete);
      const auto garde = connexion.Verrouiller();
      const uint64_t avant = connexion.NumeroInsertion();
      lie = connexion.ExecuterGabarit(gabarit, litteraux);
      if (lie) NoterIdsInseres(connexion, avant);
    }
    if (lie) {
      NoterAutoIncInsere(DataSet);
      if (!FConserverConnexion) FermerConnexion();
    }
  }
  if (!lie) {
    std::string requete = Requete;
    AdapterRequete(requete);
    ExecuterSQL(DataSet, requete, false, false, false, false);
  }
  if (!RenvoyerAutoInc) return -1;
  const std::string table = DataSet.NomTable(false);
  TKELDataBase* base = Base(&DataSet);
  return ObtenirDernierAutoInc(base != nullptr ? base->ObtenirChampAutoInc(table) : DataSet.ChampAutoInc(), table);
}

bool TKELMoteurJet::InsererSansDataSet(const std::string& Requete, bool RenvoyerAutoInc, std::string& Table,
                                       int32_t& AutoInc) {
  std::string gabarit;
  std::vector<TLiteConnection::TLitteral> litteraux;
  if (KELLog::EstActive() || (RenvoyerAutoInc && BlocTransactionnelActif()) ||
      !TKELMoteurSQLite::GabaritInsertTexte(Requete, &LitteralTexteLie, gabarit, litteraux))
    return false;
  return InsererGabarit(gabarit, litteraux, RenvoyerAutoInc, Table, AutoInc);
}

bool TKELMoteurJet::InsererPartiesSansDataSet(const std::string& Table, const std::vector<const char*>& Colonnes,
                                              const std::vector<std::string>& Litteraux, bool RenvoyerAutoInc,
                                              int32_t& AutoInc) {
  std::string gabarit, table;
  std::vector<TLiteConnection::TLitteral> litteraux;
  if (KELLog::EstActive() || (RenvoyerAutoInc && BlocTransactionnelActif()) ||
      !TKELMoteurSQLite::GabaritInsertParties(Table, Colonnes, Litteraux, &LitteralTexteLie, gabarit, litteraux))
    return false;
  return InsererGabarit(gabarit, litteraux, RenvoyerAutoInc, table, AutoInc);
}

namespace {

// LitteralTexteLie, the date literal DATESERIAL(y, m, d) of a day other than the zero day (which goes the text
// way) taken from its parts, as the Jet rule's DATETIME literal it writes is read.
bool ValeurLitteraleJetLiee(const std::string& Litteral, std::string& Gabarit,
                            std::vector<TLiteConnection::TLitteral>& Litteraux) {
  int annee = 0, mois = 0, jour = 0;
  if (!TKELMoteurSQLite::DateSerialLue(Litteral, annee, mois, jour))
    return TKELMoteurJet::LitteralTexteLie(Litteral, Gabarit, Litteraux);
  if (annee == 1899 && mois == 12 && jour == 30) return false;
  TKELMoteurSQLite::MinuitLie(annee, mois, jour, Gabarit, Litteraux);
  return true;
}

}  // namespace

bool TKELMoteurJet::InsererValeursSansDataSet(const std::string& Table, const std::vector<const char*>& Colonnes,
                                              const std::vector<TValeurInsertion>& Valeurs, bool RenvoyerAutoInc,
                                              int32_t& AutoInc) {
  std::string gabarit, table;
  std::vector<TLiteConnection::TLitteral> litteraux;
  if (KELLog::EstActive() || (RenvoyerAutoInc && BlocTransactionnelActif()) ||
      !TKELMoteurSQLite::GabaritInsertValeurs(Table, Colonnes, Valeurs, &ValeurLitteraleJetLiee, gabarit, litteraux))
    return false;
  return InsererGabarit(gabarit, litteraux, RenvoyerAutoInc, table, AutoInc);
}

bool TKELMoteurJet::InsererGabarit(const std::string& Gabarit,
                                   const std::vector<TLiteConnection::TLitteral>& Litteraux, bool RenvoyerAutoInc,
                                   std::string& Table, int32_t& AutoInc) {
  Table = TKELMoteurSQLite::TableDuGabaritInsert(Gabarit);
  std::string champ;
  if (RenvoyerAutoInc) {
    TKELDataBase* base = KELDataBaseReliee();
    if (base != nullptr) champ = base->ObtenirChampAutoInc(Table);
    if (champ.empty()) return false;
  }
  {
    TVerrou verrou(SCTransactionEnCours);
    TLiteConnection& connexion = ConnexionOuverte().Lite();
    // The store transaction's level knows the table written, as the text way's statement tells it.
    NoterEcriture(Table);
    const auto garde = connexion.Verrouiller();
    const uint64_t avant = connexion.NumeroInsertion();
    if (!connexion.ExecuterGabarit(Gabarit, Litteraux)) return false;
    NoterIdsInseres(connexion, avant);
  }
  AutoInc = RenvoyerAutoInc ? ObtenirDernierAutoInc(champ, Table) : -1;
  if (!FConserverConnexion) FermerConnexion();
  return true;
}

// ---- Loading rows --------------------------------------------------------------------------------------------------

void TKELMoteurJet::ChargerResultat(TKELDataSet& DataSet, bool CreerChampsPersistants) {
  std::unique_ptr<TLiteQuery> requete = CreerADOAlimentation(DataSet, FADOQuery, true, CreerChampsPersistants);
  if (!DataSet.Active()) DataSet.Open();
  if (!requete->Bof()) requete->First();
  VerifierNombreChampsJet(DataSet);
  TKELMoteurSQLite::CopierEnregistrements(requete.get(), &DataSet);
}

std::unique_ptr<TLiteQuery> TKELMoteurJet::CreerADOAlimentation(TKELDataSet& DataSet, const std::string& Requete,
                                                                bool Adapter, bool CreerChamps) {
  TLiteConnection& connexion = ConnexionOuverte().Lite();
  std::string texte;
  if (!Adapter) {
    texte = Requete;
    AdapterStockage(texte);
  } else {
    // A worker reads through the same engine as its owner (the revision marks' pass): the kept texts too are
    // the engine lock's.
    TVerrou verrou(SCTransactionEnCours);
    texte = FSelectsAdaptes.Obtenir(Requete, [this](std::string t) {
      AdapterRequeteGeneree(t);
      AdapterStockage(t);
      return t;
    });
  }
  return TKELMoteurSQLite::OuvrirAlimentation(connexion, texte,
                                              "TKELMoteurJet.CreerADOAlimentation (tps ouverture ADOQuery)", DataSet,
                                              Base(&DataSet), CreerChamps);
}

Variant TKELMoteurJet::ObtenirValeurChamp(TKELDataSet& DataSet, TMemTable& Reference, int32_t NoKELDataSetChamp,
                                          int32_t NoDataSetChamp) {
  return TKELMoteurSQLite::ValeurSansBlancsFinaux(DataSet, NoKELDataSetChamp,
                                                  TKELMoteurSQLite::TypeColonneReference(Reference, NoDataSetChamp),
                                                  Reference.Fields()[NoDataSetChamp]->Value());
}

void TKELMoteurJet::RenseignerTableDetail(TKELDataSet& DataSet, const std::string& ChampsCle,
                                          const TValeursChamps& ValeursCle) {
  std::unique_ptr<TLiteQuery> requete =
      CreerADOAlimentation(DataSet, ConstruireRequeteDetail(DataSet, ChampsCle, ValeursCle), false, false);
  RemplirTableDetail(DataSet, [&] {
    VerifierNombreChampsJet(DataSet);
    TKELMoteurSQLite::CopierEnregistrements(requete.get(), &DataSet);
  });
}

// ---- Key-based loading -------------------------------------------------------------------------------------------

TMemTable* TKELMoteurJet::ObtenirDataSetReference(TKELDataSet& DataSet, const std::string& ChampsClePrimaire) {
  TVerrou verrou(SCTransactionEnCours);
  FTexteReference = ConstruireRequeteReference(DataSet, ChampsClePrimaire);
  const std::string texte = FReferencesStockees.Obtenir(FTexteReference, [](std::string t) {
    AdapterStockage(t);
    return t;
  });
  return GarderReference(FReferences, DataSet, TKELMoteurSQLite::CreerReference(texte));
}

std::string TKELMoteurJet::NomParametreReference(const std::string& Champ, int32_t Groupe) const {
  return std::to_string(Groupe) + Champ;
}

void TKELMoteurJet::RecupererEnregistrements(TKELDataSet& DataSet, TMemTable& Reference,
                                             const std::string& ChampsClePrimaire,
                                             const TStringList& ValeurClesPrimaires) {
  bool connue = false;
  for (const auto& [dataSet, reference] : FReferences) connue = connue || reference.get() == &Reference;
  if (!connue) RefuserReference(DataSet);
  TVerrou verrou(SCTransactionEnCours);
  Reference.Close();
  std::vector<std::pair<std::string, Variant>> parametres;
  ParcourirClesReference(DataSet, ChampsClePrimaire, ValeurClesPrimaires,
                         [&](const std::string& Parametre, const TField* Champ, const std::string& Texte) {
                           parametres.emplace_back(Parametre, TKELMoteurSQLite::ValeurCleReference(Champ, Texte));
                         });
  TKELMoteurSQLite::DefinirParametresReference(Reference, parametres);
  try {
    TKELMoteurSQLite::RemplirReference(Reference, ConnexionOuverte().Lite());
  } catch (const ESQLiteError&) {
    KELLog::Signaler("Erreur récupération d'enregistrements : " + FTexteReference);
    throw TKELDALException::CreateFmt("Une erreur est survenue lors de la récupération des données de la table \"%s\" !",
                                      DataSet.NomTable(false));
  }
}

bool TKELMoteurJet::ChargerEnregistrement(TKELDataSet& DataSet, const std::string& ChampsIndex,
                                          const TValeursChamps& KeyValues) {
  const std::string texte = ConstruireRequeteCle(DataSet, ChampsIndex, KeyValues, true);
  TVerrou verrou;
  std::string& requete = ObtenirRequeteADO(verrou);
  requete = texte;
  std::unique_ptr<TLiteQuery> lecture = CreerADOAlimentation(DataSet, requete, false, false);
  if (lecture->RecordCount() == 0) return false;
  if (lecture->RecordCount() > 1) throw TKELDALException("La requête a renvoyé plus qu'un enregistrement !");
  VerifierNombreChampsJet(DataSet);
  TKELMoteurSQLite::CopierEnregistrements(lecture.get(), &DataSet);
  return true;
}

bool TKELMoteurJet::LireEnregistrement(const std::string& Requete, TEnregistrementLu& Ligne) {
  KELLog::Ecrire("TKELMoteurJet.LireEnregistrement", Requete);
  Ligne = TEnregistrementLu();
  return Lire(Requete, false, [&](const TLiteQuery& Lue, std::vector<Variant>& Valeurs) {
    Ligne.Trouve = true;
    for (int32_t i = 0; i < Lue.FieldCount(); ++i) Ligne.Colonnes.push_back(Lue.Colonne(i).Nom);
    Ligne.Valeurs = std::move(Valeurs);
    return false;
  });
}

bool TKELMoteurJet::LireEnregistrements(const std::string& Requete, const TLecteurLignes& Ligne) {
  KELLog::Ecrire("TKELMoteurJet.LireEnregistrements", Requete);
  return Lire(Requete, true, [&](const TLiteQuery&, std::vector<Variant>& Valeurs) {
    Ligne(Valeurs);
    return true;
  });
}

bool TKELMoteurJet::Lire(const std::string& Requete, bool AuFil,
                         const std::function<bool(const TLiteQuery&, std::vector<Variant>&)>& Ligne) {
  if (KELBdd::ExtraireOrdre(Requete) != "SELECT" || Requete.find(':') != std::string::npos) return false;
  TKELDataBase* base = Base(nullptr);
  if (base == nullptr) return false;
  // The kept reading stays valid while the engine lock is held (another thread may empty the list).
  TVerrou garde(SCTransactionEnCours);
  auto lecture = FLectures.find(Requete);
  if (lecture == FLectures.end()) {
    // What a query's opening does: its own normalisation, the engine's rules, then the storage step
    // (CreerADOAlimentation).
    std::string texte = RequeteOuvertureQuery(TKELQuery::NormaliserRequete(Requete));
    AdapterStockage(texte);
    if (FLectures.size() >= 256) FLectures.clear();
    lecture = FLectures.emplace(Requete, TLectureJet{std::move(texte), {}, nullptr}).first;
  }
  TLectureJet& l = lecture->second;
  {
    TVerrou verrou(SCTransactionEnCours);
    TLiteQuery requete(ConnexionOuverte().Lite());
    requete.SetSQL(l.Texte);
    // Read row by row, the columns are those of the prepared statement; read whole, those the rows showed.
    if (AuFil) requete.Prepare();
    else requete.Open();
    std::vector<std::pair<TFieldType, int32_t>> types;
    for (int32_t i = 0; i < requete.FieldCount(); ++i) types.emplace_back(requete.Colonne(i).Type, requete.Colonne(i).Taille);
    if (!l.Champs || types != l.Types) {
      // The fields the query's opening creates (OuvrirAlimentation), kept for the next reads of the text.
      auto champs = std::make_unique<TMemTable>();
      for (int32_t i = 0; i < requete.FieldCount(); ++i) {
        const TColonneLite& c = requete.Colonne(i);
        base->CreerChamp(*champs, c.Type, c.Nom, c.Nom, c.Taille, true, c.Requis);
      }
      VerifierNombreChampsJet(*champs);
      l.Champs = std::move(champs);
      l.Types = std::move(types);
    }
    // Each value the one the query's field of the column would hold.
    std::vector<Variant> valeurs;
    const auto convertir = [&](int32_t i, const Variant& Lue) {
      const TField& champ = *l.Champs->Fields()[i];
      try {
        const Variant valeur =
            champ.ConvertirValeur(TKELMoteurSQLite::ValeurSansBlancsFinaux(champ, requete.Colonne(i).Type, Lue));
        valeurs.push_back(valeur.EstNull() || valeur.EstNonAssigne() ? Variant::Null() : valeur);
      } catch (const std::exception& e) {
        throw TKELDALException::CreateFmt("Erreur de conversion pour le champ \"%s\"\r\n%s", requete.Colonne(i).Nom,
                                          MessageException(e));
      }
    };
    if (AuFil) {
      requete.Parcourir([&](const std::vector<Variant>& Lues) {
        valeurs.clear();
        for (int32_t i = 0; i < static_cast<int32_t>(Lues.size()); ++i) convertir(i, Lues[static_cast<size_t>(i)]);
        return Ligne(requete, valeurs);
      });
    } else {
      for (; !requete.Eof(); requete.Next()) {
        valeurs.clear();
        for (int32_t i = 0; i < requete.FieldCount(); ++i) convertir(i, requete.Valeur(i));
        if (!Ligne(requete, valeurs)) break;
      }
    }
  }
  if (!FConserverConnexion) FermerConnexion();
  return true;
}

// ---- Writing rows ------------------------------------------------------------------------------------------------

void TKELMoteurJet::Ajouter(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) {
  KELLog::Ecrire("TKELMoteurJet.Ajouter");
  const bool autoInc = !DataSet.ChampAutoInc().empty();
  if (BlocTransactionnelActif() && !ChampAutoAIgnorer && autoInc &&
      (KELDataBaseReliee() == nullptr || !dal::MemeTexte(KELDataBaseReliee()->DatabaseName(), "DB_TEMP"))) {
    throw TKELDALException(ErreurAutoIncBloc);
  }
  if (!BlocTransactionnelActif() || (autoInc && !ChampAutoAIgnorer)) {
    // With the trace on, the statement's text is written: the text way.
    if (!KELLog::EstActive() && AjouterParGabarit(DataSet, ValeurChamps)) return;
    ExecuterSQL(DataSet, ConstruireRequeteInsert(DataSet, ValeurChamps), false, false, false, false);
  } else {
    AjouterParTableInsert(DataSet, ValeurChamps);
  }
}

bool TKELMoteurJet::AjouterRangee(TKELDataSet& DataSet, const TValeursChamps& Rangee, int32_t& AutoInc,
                                  const std::function<void()>& Avant) {
  // Ajouter's bound way only: with the trace on, or in a write block, the dataset's post takes its own way.
  if (KELLog::EstActive() || BlocTransactionnelActif()) return false;
  // The row read as given, not as the dataset's row being edited (see FRangeeHorsTampon).
  TKELMoteurSQLite::TInsertionLiee* liee = nullptr;
  FRangeeRefusee = false;
  {
    struct THorsTampon {
      bool& Drapeau;
      ~THorsTampon() { Drapeau = false; }
    } horsTampon{FRangeeHorsTampon = true};
    liee = TKELMoteurSQLite::InsertionLiee(*this, DataSet, Rangee, &LitteralInsertLie);
  }
  if (liee == nullptr || FRangeeRefusee) return false;
  if (Avant) Avant();
  KELLog::Ecrire("TKELMoteurJet.Ajouter");
  {
    TVerrou verrou(SCTransactionEnCours);
    TLiteConnection& connexion = ConnexionOuverte().Lite();
    NoterEcriture(DataSet.NomTable(false));
    TKELMoteurSQLite::TInsertionLiee::TForme& forme = liee->Formes[liee->Forme];
    const auto garde = connexion.Verrouiller();
    const uint64_t avant = connexion.NumeroInsertion();
    if (!connexion.ExecuterGabarit(forme.Garde, forme.Gabarit, liee->Valeurs)) return false;
    NoterIdsInseres(connexion, avant);
  }
  const std::string& champ = DataSet.ChampAutoInc();
  AutoInc = champ.empty() ? 0 : ObtenirDernierAutoInc(champ, DataSet.NomTable(false));
  if (!FConserverConnexion) FermerConnexion();
  return true;
}

bool TKELMoteurJet::LitteralTexteLie(const std::string& Litteral, std::string& Gabarit,
                                     std::vector<TLiteConnection::TLitteral>& Litteraux) {
  // DATESERIAL(y, m, d) with its blanks is the literal LitteralInsertLie reads without them.
  int annee = 0, mois = 0, jour = 0;
  if (TKELMoteurSQLite::DateSerialLue(Litteral, annee, mois, jour))
    return LitteralInsertLie(Format("DATESERIAL(%d,%d,%d)", annee, mois, jour), Gabarit, Litteraux);
  return LitteralInsertLie(Litteral, Gabarit, Litteraux);
}

bool TKELMoteurJet::LitteralInsertLie(const std::string& Litteral, std::string& Gabarit,
                                      std::vector<TLiteConnection::TLitteral>& Litteraux) {
  // A date without time: the date rule of the storage step makes it the date-time literal of the SQLite
  // engine (Jet's day zero, stored as a time, goes the text way).
  static constexpr std::string_view Date = "DATESERIAL(";
  if (Litteral.size() > Date.size() && Litteral.compare(0, Date.size(), Date) == 0 && Litteral.back() == ')') {
    int valeurs[3] = {0, 0, 0};
    size_t n = 0, i = Date.size();
    for (; n < 3; ++n) {
      size_t j = i;
      while (j < Litteral.size() && Litteral[j] >= '0' && Litteral[j] <= '9') ++j;
      if (j == i || j - i > 4 || j >= Litteral.size() || Litteral[j] != (n < 2 ? ',' : ')')) return false;
      for (size_t k = i; k < j; ++k) valeurs[n] = valeurs[n] * 10 + (Litteral[k] - '0');
      i = j + 1;
    }
    if (i != Litteral.size() || (valeurs[0] == 1899 && valeurs[1] == 12 && valeurs[2] == 30)) return false;
    // The literal "DATETIME('yyyy-mm-dd 00:00:00')", each part of at most 4 digits written on its width at least.
    TKELMoteurSQLite::MinuitLie(valeurs[0], valeurs[1], valeurs[2], Gabarit, Litteraux);
    return true;
  }
  // A single-quoted text (a date and time): the storage step reads it as it reads a double-quoted one.
  if (Litteral.size() >= 2 && Litteral.front() == '\'' && Litteral.back() == '\'') {
    std::string guillemets = "\"";
    for (size_t i = 1; i + 1 < Litteral.size(); ++i) {
      const char c = Litteral[i];
      if (c == '\'') {
        if (i + 2 >= Litteral.size() || Litteral[i + 1] != '\'') return false;
        ++i;
      }
      if (c == '"') guillemets += '"';
      guillemets += c;
    }
    guillemets += '"';
    return TKELMoteurSQLite::LitteralInsertLie(guillemets, Gabarit, Litteraux);
  }
  return TKELMoteurSQLite::LitteralInsertLie(Litteral, Gabarit, Litteraux);
}

// The text way builds the INSERT, rewrites it by the Jet rules and the storage step, then takes its literals
// back out as parameters of a statement kept prepared; here the template and its values come from the same
// literals (LitteralInsertLie), so that the row stored is the one the text stores.
bool TKELMoteurJet::AjouterParGabarit(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) {
  TKELMoteurSQLite::TInsertionLiee* liee =
      ValeurChamps != nullptr ? TKELMoteurSQLite::InsertionLiee(*this, DataSet, *ValeurChamps, &LitteralInsertLie)
                              : nullptr;
  std::string gabarit;
  std::vector<TLiteConnection::TLitteral> litteraux;
  if (liee == nullptr &&
      !TKELMoteurSQLite::GabaritInsert(*this, DataSet, ValeurChamps, &LitteralInsertLie, gabarit, litteraux))
    return false;
  {
    TVerrou verrou(SCTransactionEnCours);
    TLiteConnection& connexion = ConnexionOuverte().Lite();
    NoterEcriture(DataSet.NomTable(false));
    const auto garde = connexion.Verrouiller();
    const uint64_t avant = connexion.NumeroInsertion();
    if (liee != nullptr) {
      TKELMoteurSQLite::TInsertionLiee::TForme& forme = liee->Formes[liee->Forme];
      if (!connexion.ExecuterGabarit(forme.Garde, forme.Gabarit, liee->Valeurs)) return false;
    } else if (!connexion.ExecuterGabarit(gabarit, litteraux)) {
      return false;
    }
    NoterIdsInseres(connexion, avant);
  }
  NoterAutoIncInsere(DataSet);
  if (!FConserverConnexion) FermerConnexion();
  return true;
}

void TKELMoteurJet::AjouterParTableInsert(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps) {
  if (DataSet.ClassName() != "TKELTable") {
    throw TKELDALException::CreateFmt("La table d'insertion du bloc transactionnel ne reçoit que les lignes d'une "
                                      "table (\"%s\" est un %s) !", DataSet.NomTable(false), DataSet.ClassName());
  }
  VerifierNombreChampsJet(DataSet);
  if (!ADOTableInsert) ADOTableInsert = std::make_unique<TTableInsert>();
  TTableInsert& insert = *ADOTableInsert;
  const std::string table = DataSet.NomTable(false);
  NoterEcriture(table);
  TLiteConnection& connexion = ConnexionOuverte().Lite();
  // The mapping follows the dataset's fields: it is made again for another table, and for another dataset
  // of the same table, whose fields may lie elsewhere.
  if (insert.Table != table || insert.DataSet != &DataSet || insert.NbChamps != DataSet.FieldCount()) {
    TStringList colonnes;
    {
      TLiteQuery lecture(connexion);
      lecture.SetSQL("SELECT name FROM pragma_table_info(:T)");
      lecture.DefinirParametre("T", Variant(table));
      lecture.Open();
      for (; !lecture.Eof(); lecture.Next()) {
        if (lecture.Valeur(0).Est<std::string>()) colonnes.push_back(lecture.Valeur(0).Lire<std::string>());
      }
    }
    if (colonnes.empty()) throw TKELDALException::CreateFmt("La table \"%s\" n'existe pas !", table);
    MappageInsert.fill(-1);
    TStringList noms, parametres;
    for (int32_t i = 0; i < DataSet.FieldCount(); ++i) {
      const TField* champ = DataSet.Fields()[i];
      if (champ->FieldKind() != fkData) continue;
      for (size_t c = 0; c < colonnes.size(); ++c) {
        if (!dal::MemeTexte(colonnes[c], champ->FieldName())) continue;
        MappageInsert[static_cast<size_t>(i)] = static_cast<int32_t>(c);
        noms.push_back("[" + colonnes[c] + "]");
        parametres.push_back(":C" + std::to_string(c));
        break;
      }
    }
    insert.Requete = std::make_unique<TLiteQuery>(connexion);
    insert.Requete->SetSQL(Format("INSERT INTO [%s] (%s) VALUES (%s)", table, dal::Assembler(noms, ","),
                                  dal::Assembler(parametres, ",")));
    insert.Table = table;
    insert.DataSet = &DataSet;
    insert.NbChamps = DataSet.FieldCount();
  }
  TLiteQuery& requete = *insert.Requete;
  requete.EffacerParametres();
  for (int32_t i = 0; i < DataSet.FieldCount(); ++i) {
    const int32_t colonne = MappageInsert[static_cast<size_t>(i)];
    if (colonne < 0) continue;
    Variant valeur = ValeurChamps != nullptr ? (static_cast<size_t>(i) < ValeurChamps->size() ? (*ValeurChamps)[static_cast<size_t>(i)] : Variant())
                                             : DataSet.Fields()[i]->Value();
    // An auto-increment column receives the row's own number like any column; a row without one is numbered.
    if (valeur.EstNonAssigne()) valeur = Variant::Null();
    requete.DefinirParametre("C" + std::to_string(colonne), valeur);
  }
  const auto garde = connexion.Verrouiller();
  const uint64_t avant = connexion.NumeroInsertion();
  requete.Open();
  requete.Close();
  NoterIdsInseres(connexion, avant);
}

void TKELMoteurJet::DebutBlocTransactionnel() {
  OuvrirBlocEtTransaction();
  ADOTableInsert = std::make_unique<TTableInsert>();
}

void TKELMoteurJet::FinBlocTransactionnel() {
  ADOTableInsert.reset();
  FermerBlocEtTransaction(true);
}

void TKELMoteurJet::AnnulerBlocTransactionnel() {
  ADOTableInsert.reset();
  TKELDAL::AnnulerBlocTransactionnel();
}

// ---- Parameterised statements --------------------------------------------------------------------------------------

void TKELMoteurJet::EnvoyerRequeteParametree(const TKELQueryInfos& QueryInfos) {
  TVerrou verrou(SCTransactionEnCours);
  NoterEcritureRequete(QueryInfos.Chaine);
  TLiteConnection& connexion = ConnexionOuverte().Lite();
  if (!FADOCommand || !dal::MemeTexte(QueryInfos.Chaine, FTexteCommande) || FADOCommand->Orpheline()) {
    // AffecterInfosParametreADOCommand: the text, and for each parameter the value that bears its name.
    std::string texte = QueryInfos.Chaine;
    AdapterStockage(texte);
    FADOCommand = std::make_unique<TLiteQuery>(connexion);
    FADOCommand->SetSQL(texte);
    FADOCommand->Prepare();
    FTexteCommande = QueryInfos.Chaine;
    FParametresCommande = NomsParametres(texte);
    if (FParametresCommande.size() > static_cast<size_t>(NbMaxChampsJet)) {
      throw TKELDALException::CreateFmt("La requête a %d paramètres : le moteur Jet en gère au plus %d !",
                                        static_cast<int>(FParametresCommande.size()), NbMaxChampsJet);
    }
    MappageCommand.assign(FParametresCommande.size(), -1);
    for (size_t p = 0; p < FParametresCommande.size(); ++p) {
      for (size_t v = 0; v < QueryInfos.ChampsValeurs.size(); ++v) {
        std::string nom = QueryInfos.ChampsValeurs[v].Parametre;
        if (!nom.empty() && nom.front() == ':') nom.erase(0, 1);
        if (nom == FParametresCommande[p]) {
          MappageCommand[p] = static_cast<int32_t>(v);
          break;
        }
      }
    }
  }
  // AffecterValeursParametreADOCommand: a parameter that no value names is NULL.
  FADOCommand->EffacerParametres();
  for (size_t p = 0; p < FParametresCommande.size(); ++p) {
    const int32_t v = MappageCommand[p];
    if (v >= 0 && static_cast<size_t>(v) < QueryInfos.ChampsValeurs.size()) {
      FADOCommand->DefinirParametre(FParametresCommande[p], QueryInfos.ChampsValeurs[static_cast<size_t>(v)].Valeur);
    }
  }
  const auto garde = connexion.Verrouiller();
  const uint64_t avant = connexion.NumeroInsertion();
  FADOCommand->Open();
  FADOCommand->Close();
  NoterIdsInseres(connexion, avant);
}

}  // namespace kel
