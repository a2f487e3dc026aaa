// TKELDataBase: identity, registry, engine choice and creation, opening and closing, direct statements.
// The structure tables, the dataset equipment, the write blocks and the record cache live in the sibling
// files U_KELDALStructure.cpp, U_KELDALChamps.cpp and U_KELDALCache.cpp.
#include "data/U_KELDAL.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "data/AliasThread.h"
#include "data/TKELDataSet.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// Every living database in creation order; not owning. A worker thread resolves the alias of its own connection
// while the owner's thread makes and frees others (the code mappers of two generators, their revision connections):
// the list, and the names it is searched on, are changed and read under its lock.
std::vector<TKELDataBase*>& ListeKELDataBase() {
  static std::vector<TKELDataBase*> liste;
  return liste;
}

std::mutex& VerrouListeKELDataBase() {
  static std::mutex verrou;
  return verrou;
}

// Moves on, under the lock, at each change of the list or of a name in it: a lookup remembered at one value
// holds as long as it has not moved.
std::atomic<uint64_t>& GenerationListeKELDataBase() {
  static std::atomic<uint64_t> generation{0};
  return generation;
}
void ChangerListeKELDataBase() { GenerationListeKELDataBase().fetch_add(1, std::memory_order_release); }

TTypeMoteurKEL& TypeMoteurParDefaut() {
  static TTypeMoteurKEL type = TTypeMoteurKEL::Jet();
  return type;
}

}  // namespace

// The lists of datasets of every database (those open on it, those told of its end): a worker writing through
// a dossier's database object makes and frees its statements' datasets while the owner's thread does the same.
// Held only while a list is read or changed, never while a dataset is closed or told.
std::recursive_mutex& VerrouDataSetsDesBases() {
  static std::recursive_mutex verrou;
  return verrou;
}

// ---- Registry and engine choice ------------------------------------------------------------------------

namespace {
std::vector<std::pair<std::string, TKELDataBase*>>& AliasesDuThread() {
  thread_local std::vector<std::pair<std::string, TKELDataBase*>> aliases;
  return aliases;
}
}  // namespace

void AssocierAliasThread(const std::string& Alias, TKELDataBase* Base) {
  DissocierAliasThread(Alias);
  AliasesDuThread().emplace_back(Alias, Base);
}

void DissocierAliasThread(const std::string& Alias) {
  auto& aliases = AliasesDuThread();
  aliases.erase(std::remove_if(aliases.begin(), aliases.end(), [&Alias](const auto& A) { return dal::MemeTexte(A.first, Alias); }),
                aliases.end());
}

TKELDataBase* BaseAliasThread(const std::string& Alias) {
  for (const auto& [alias, base] : AliasesDuThread())
    if (dal::MemeTexte(alias, Alias)) return base;
  return nullptr;
}

TKELDataBase* TKELDataBase::ChercherDataBase(const std::string& Alias) {
  // A thread with a connection of its own for the alias reads through it.
  if (!AliasesDuThread().empty())
    if (TKELDataBase* propre = BaseAliasThread(Alias)) return propre;
  // The posting of an entry asks for the same alias row after row: the thread's last answer serves while the
  // list and its names are unchanged.
  struct TDerniere {
    uint64_t Generation = 0;
    bool Valide = false;
    std::string Alias;
    TKELDataBase* Base = nullptr;
  };
  thread_local TDerniere derniere;
  if (derniere.Valide && derniere.Generation == GenerationListeKELDataBase().load(std::memory_order_acquire) &&
      derniere.Alias == Alias)
    return derniere.Base;
  std::lock_guard<std::mutex> verrou(VerrouListeKELDataBase());
  TKELDataBase* trouvee = nullptr;
  for (TKELDataBase* base : ListeKELDataBase()) {
    if (dal::MemeTexte(base->DatabaseName(), Alias)) {
      trouvee = base;
      break;
    }
  }
  derniere.Generation = GenerationListeKELDataBase().load(std::memory_order_relaxed);
  derniere.Valide = true;
  derniere.Alias = Alias;
  derniere.Base = trouvee;
  return trouvee;
}

TTypeMoteurKEL TKELDataBase::ObtenirTypeMoteur(const std::string& Emplacement) {
  if (!Trim(Emplacement).empty() && !dal::RepertoireExiste(dal::ExtraireRepertoire(Emplacement))) {
    if (utf8::Longueur(Emplacement) < 4) return TTypeMoteurKEL::MySQL();
    if (UpperCase(Emplacement.substr(0, 4)) == "HTTP") return TTypeMoteurKEL::WebService();
    return TTypeMoteurKEL::MySQL();
  }
  if (UpperCase(dal::ExtraireExtension(Emplacement)) == ".DB") return TTypeMoteurKEL::SQLite();
  return TTypeMoteurKEL::Jet();
}

TTypeMoteurKEL TKELDataBase::TypeMoteurDefaut() { return TypeMoteurParDefaut(); }

void TKELDataBase::SetTypeMoteurDefaut(const TTypeMoteurKEL& Valeur) { TypeMoteurParDefaut() = Valeur; }

// ---- Lifecycle ---------------------------------------------------------------------------------------------

TKELDataBase::TKELDataBase() {
  std::lock_guard<std::mutex> verrou(VerrouListeKELDataBase());
  ListeKELDataBase().push_back(this);
  ChangerListeKELDataBase();
}

TKELDataBase::~TKELDataBase() {
  if (FConnected) {
    // An engine refusing to close must not escape the destruction; its exception has been reported.
    try {
      Close();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TKELDataBase.Destroy", MessageException(e));
    }
  }
  SupprimerKELDataSetRelie();
  if (FMoteur != nullptr && FMoteur->FKELDataBaseReliee == this) FMoteur->FKELDataBaseReliee = nullptr;
  FMoteur = nullptr;
  LibererMoteurPossede();
  ViderCache();
  NotifierDataSetsAbonnes();
  bool trouvee = false;
  {
    std::lock_guard<std::mutex> verrou(VerrouListeKELDataBase());
    auto& liste = ListeKELDataBase();
    auto it = std::find(liste.begin(), liste.end(), this);
    trouvee = it != liste.end();
    if (trouvee) liste.erase(it);
    ChangerListeKELDataBase();
  }
  if (!trouvee) {
    // A destructor cannot raise: the error is reported (by its creation) and the destruction goes on.
    TKELDALException erreur = TKELDALException::CreateFmt("Problème de suppression d'index dans: \"%s\" !",
                                                          std::string("ListeKELDataBase"));
  }
}

void TKELDataBase::LibererMoteurPossede() {
  if (!FMoteurPossede) return;
  if (FMoteurPossede->FKELDataBaseReliee == this) FMoteurPossede->FKELDataBaseReliee = nullptr;
  if (FMoteur == FMoteurPossede.get()) FMoteur = nullptr;
  FMoteurPossede.reset();
}

void TKELDataBase::OublierMoteur(TKELDAL* Moteur) {
  std::lock_guard<std::mutex> verrou(VerrouListeKELDataBase());
  for (TKELDataBase* base : ListeKELDataBase()) {
    if (base->FMoteur == Moteur) base->FMoteur = nullptr;
  }
}

// ---- Identity ----------------------------------------------------------------------------------------------

void TKELDataBase::SetDatabaseName(const std::string& Valeur) {
  if (Valeur == FDatabaseName) return;
  if (FConnected) {
    throw TKELDALException("Impossible de modifier le nom de la base de données si celle-ci est ouverte !");
  }
  // The registry is searched on this name from other threads.
  std::lock_guard<std::mutex> verrou(VerrouListeKELDataBase());
  FDatabaseName = Valeur;
  ChangerListeKELDataBase();
}

void TKELDataBase::SetRepertoireStructure(const std::string& Valeur) {
  FRepertoireStructure = dal::SansSeparateurFinal(Valeur);
}

// ---- Engine ------------------------------------------------------------------------------------------------

void TKELDataBase::SetMoteur(TKELDAL* Valeur) {
  if (Valeur == nullptr) {
    if (FMoteur != nullptr && FMoteur->FKELDataBaseReliee == this) FMoteur->FKELDataBaseReliee = nullptr;
    FMoteur = nullptr;
    return;
  }
  if (Valeur->FKELDataBaseReliee == nullptr) {
    if (FMoteur != nullptr && FMoteur->FKELDataBaseReliee == this) FMoteur->FKELDataBaseReliee = nullptr;
    Valeur->FKELDataBaseReliee = this;
    FMoteur = Valeur;
    return;
  }
  if (Valeur->FKELDataBaseReliee->DatabaseName() != FDatabaseName) {
    throw TKELDALException::CreateFmt("Le moteur \"%s\" a déjà une base de données reliée !", Valeur->Name());
  }
  FMoteur = Valeur;
}

void TKELDataBase::CreerMoteur(const TTypeMoteurKEL& TypeMoteurKEL, const std::string& CheminBase,
                               const std::string& Mdp, const std::string& NomBase,
                               const std::string& BaseReference, const std::string& User) {
  const TTypeMoteurKEL type = TypeMoteurKEL.Assigne() ? TypeMoteurKEL : TypeMoteurDefaut();
  SetMoteur(nullptr);
  LibererMoteurPossede();
  const std::string motDePasse = Mdp.empty() && !FPassword.empty() ? FPassword : Mdp;

  std::unique_ptr<TKELDAL> moteur = type.Creer();
  TKELDAL* nouveau = moteur.get();
  FMoteurPossede = std::move(moteur);
  SetMoteur(nouveau);

  TConfigurationMoteur configuration;
  switch (type.Genre()) {
    case gmJet:
      configuration.MotDePasse = motDePasse;
      configuration.Source = CheminBase;
      break;
    case gmMySQL: {
      configuration.MotDePasse = motDePasse;
      const size_t p = CheminBase.find(':');
      configuration.Serveur = CheminBase.substr(0, p);
      int32_t port = 0;
      if (p != std::string::npos && TryStrToInt(CheminBase.substr(p + 1), port)) configuration.Port = port;
      configuration.NomBase = dal::NomSansRepertoireNiExtension(NomBase);
      configuration.Utilisateur = User;
      break;
    }
    case gmSQLite:
      configuration.MotDePasse = motDePasse;
      configuration.Source = CheminBase;
      if (!NomBase.empty()) configuration.NomBase = dal::NomSansRepertoireNiExtension(NomBase);
      break;
    case gmWebService:
      configuration.Url = CheminBase;
      configuration.NomBase = dal::NomSansRepertoireNiExtension(NomBase);
      configuration.BaseReference = BaseReference;
      break;
  }
  nouveau->Configurer(configuration);
}

void TKELDataBase::CreerMoteurReference(const TTypeMoteurKEL& TypeMoteurKEL, TKELDataBase& KELDataBaseReference,
                                        bool UtiliserMemeConnexion) {
  if (!KELDataBaseReference.Connected()) {
    CreerMoteur(TypeMoteurKEL);
    return;
  }
  TKELDAL* reference = KELDataBaseReference.Moteur();
  if (reference == nullptr) KELDataBaseReference.ErreurSansMoteur();
  if (auto* distant = dynamic_cast<IKELMoteurWebService*>(reference)) {
    CreerMoteur(TypeMoteurKEL, "", "", "", distant->NomBaseDeDonnees());
    return;
  }
  CreerMoteur(TypeMoteurKEL);
  if (UtiliserMemeConnexion && reference->NomMoteur() == "MySQL") FMoteur->PartagerConnexion(*reference);
}

void TKELDataBase::ErreurSansMoteur() const {
  throw TKELDALException::CreateFmt("Aucun moteur d'assigné pour la base de données \"%s\" !", FDatabaseName);
}

// ---- Connection --------------------------------------------------------------------------------------------

void TKELDataBase::SetConnected(bool Valeur) {
  if (!FEnChargement) {
    if (Valeur && !FConnected) {
      Open();
    } else if (!Valeur) {
      Close();
    }
  }
  FConnected = Valeur;
}

void TKELDataBase::Open() {
  if (FConnected && TableStruct.Chargee) return;
  if (!FEnChargement && FMoteur == nullptr) {
    throw TKELDALException::CreateFmt("Aucun moteur d'attribué pour %s !", FName);
  }
  FConnected = true;
  try {
    std::scoped_lock verrous(SCIndex, SCStructure);
    ChargerStructure();
  } catch (...) {
    // A structure file that cannot be read leaves the database closed, like an engine that cannot connect.
    FConnected = false;
    LibererStructure();
    throw;
  }
  if (!FEnChargement) ConnecterMoteur("TKELDataBase.Open");
}

void TKELDataBase::ConnecterMoteur(const char* Methode) {
  try {
    FMoteur->OuvrirConnexion();
  } catch (const std::exception& e) {
    KELLog::Ecrire(Methode, MessageException(e));
    FConnected = false;
    throw;
  }
}

void TKELDataBase::Loaded() {
  if (!FEnChargement) return;
  if (!FConnected) {
    FEnChargement = false;
    return;
  }
  try {
    if (!TableStruct.Chargee) Open();
  } catch (...) {
    FEnChargement = false;
    throw;
  }
  FEnChargement = false;
  if (FMoteur == nullptr) {
    FConnected = false;
    throw TKELDALException::CreateFmt("Aucun moteur d'attribué pour %s !", FName);
  }
  ConnecterMoteur("TKELDataBase.Loaded");
}

void TKELDataBase::Close() {
  if (FMoteur != nullptr && FMoteur->KELDataBaseReliee() != nullptr) FMoteur->FermerConnexion();
  SupprimerKELDataSetRelie();
  ViderCache();
  FConnected = false;
  LibererStructure();
  FListeTables.clear();
  FRelationsIntegrites.reset();
}

// ---- Statements --------------------------------------------------------------------------------------------

int32_t TKELDataBase::Executer(const std::string& Requete) {
  if (FMoteur == nullptr) ErreurSansMoteur();
  return FMoteur->Executer(Requete);
}

int32_t TKELDataBase::Executer(const std::string& Requete, TStringList& Liste) {
  if (FMoteur == nullptr) ErreurSansMoteur();
  return FMoteur->Executer(Requete, Liste);
}

void TKELDataBase::GetTableNames(TStringList& Liste, bool LireFichierStruct) {
  if (LireFichierStruct) {
    Liste = FListeTables;
    return;
  }
  if (FMoteur == nullptr) ErreurSansMoteur();
  FMoteur->ObtenirListeTables(Liste);
}

bool TKELDataBase::AutoriserGestionRelations() const {
  if (!FConnected) throw TKELDALException("La base de données n'est pas connectée !");
  return true;
}

// ---- Integrity declarations ----------------------------------------------------------------------------------

void TKELDataBase::SetRelationsIntegrites(std::unique_ptr<IKELRelationsIntegrites> Valeur) {
  FRelationsIntegrites = std::move(Valeur);
}

void TKELDataBase::SuppressionCascade(TKELTable& Table) {
  if (FMoteur == nullptr) ErreurSansMoteur();
  if (FRelationsIntegrites) FRelationsIntegrites->SuppressionCascade(Table);
  else FMoteur->Supprimer(Table);
}

void TKELDataBase::ModificationCascade(TKELTable& Table, dal::TListeTriee& ChampsModifies,
                                       const TValeursChamps& ValeurChamps, TStringList& ChampsClePrimaireModifies) {
  if (FMoteur == nullptr) ErreurSansMoteur();
  if (FRelationsIntegrites) {
    FRelationsIntegrites->ModificationCascade(Table, ChampsModifies, ValeurChamps, ChampsClePrimaireModifies);
  } else {
    FMoteur->Modifier(Table, dal::Assembler(ChampsModifies.Textes(), ","), ChampsClePrimaireModifies, ValeurChamps);
  }
}

// ---- Datasets open on the database -------------------------------------------------------------------------

void TKELDataBase::AjouterKELDataSetRelie(TKELDataSet* KELDataSet) {
  std::lock_guard<std::recursive_mutex> verrou(VerrouDataSetsDesBases());
  RetirerKELDataSet(KELDataSet);
  FListeKELDataSetRelie.push_back(KELDataSet);
}

void TKELDataBase::RetirerKELDataSet(TKELDataSet* KELDataSet) {
  std::lock_guard<std::recursive_mutex> verrou(VerrouDataSetsDesBases());
  auto it = std::find(FListeKELDataSetRelie.begin(), FListeKELDataSetRelie.end(), KELDataSet);
  if (it != FListeKELDataSetRelie.end()) FListeKELDataSetRelie.erase(it);
}

void TKELDataBase::SupprimerKELDataSetRelie() {
  for (;;) {
    TKELDataSet* premier = nullptr;
    {
      std::lock_guard<std::recursive_mutex> verrou(VerrouDataSetsDesBases());
      if (FListeKELDataSetRelie.empty()) return;
      premier = FListeKELDataSetRelie.front();
    }
    if (premier->Active()) premier->Close();
    // Closing removes the dataset; one that stays (closed, or refusing to leave) is removed here.
    std::lock_guard<std::recursive_mutex> verrou(VerrouDataSetsDesBases());
    if (!FListeKELDataSetRelie.empty() && FListeKELDataSetRelie.front() == premier) {
      FListeKELDataSetRelie.erase(FListeKELDataSetRelie.begin());
    }
  }
}

void TKELDataBase::NotifierDataSetsAbonnes() {
  std::vector<TKELDataSet*> abonnes;
  {
    std::lock_guard<std::recursive_mutex> verrou(VerrouDataSetsDesBases());
    abonnes = std::move(FDataSetsAbonnes);
    FDataSetsAbonnes.clear();
  }
  for (TKELDataSet* dataSet : abonnes) dataSet->NotificationDataBaseDetruite(this);
}

void TKELDataBase::AbonnerDataSet(TKELDataSet* DataSet) {
  std::lock_guard<std::recursive_mutex> verrou(VerrouDataSetsDesBases());
  if (std::find(FDataSetsAbonnes.begin(), FDataSetsAbonnes.end(), DataSet) == FDataSetsAbonnes.end()) {
    FDataSetsAbonnes.push_back(DataSet);
  }
}

void TKELDataBase::DesabonnerDataSet(TKELDataSet* DataSet) {
  std::lock_guard<std::recursive_mutex> verrou(VerrouDataSetsDesBases());
  auto it = std::find(FDataSetsAbonnes.begin(), FDataSetsAbonnes.end(), DataSet);
  if (it != FDataSetsAbonnes.end()) FDataSetsAbonnes.erase(it);
}

// ---- Forbidden instantiations ------------------------------------------------------------------------------

void TKELDataBase::InterdireInstanciationTable(const std::string& Table) {
  FListeInstanciationsInterdites.Ajouter(UpperCase(Table));
}

void TKELDataBase::RetirerInterdireInstanciationTable(const std::string& Table) {
  FListeInstanciationsInterdites.Supprimer(UpperCase(Table));
}

bool TKELDataBase::InstanciationInterdite(const std::string& Table) const {
  return FListeInstanciationsInterdites.Contient(UpperCase(Table));
}

}  // namespace kel
