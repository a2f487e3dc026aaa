// The temporary-code mapper: hand-over, run, threads, progress and lookups (see the header for the rules).
#include "entries/engine/SynchroniserEcritureLocale.h"

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <exception>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <utility>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/engines/TKELMoteurJet.h"
#include "data/memtable/MemTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// ---- The creating thread's queue of calls ------------------------------------------------------------------
// The batch program has no event loop: a worker's call that must run on the creating thread waits here until
// that thread waits on a mapper (or serves the queue itself).
struct TAppelPrincipal {
  std::function<void()> Appel;
  bool Attendu = false;  // the worker waits for it
  bool Fait = false;
  std::exception_ptr Erreur;
};

struct TFileAppelsPrincipal {
  std::mutex Verrou;
  std::condition_variable Signal;
  std::deque<std::shared_ptr<TAppelPrincipal>> Appels;
};

TFileAppelsPrincipal& FileAppels() {
  static TFileAppelsPrincipal file;
  return file;
}

// Runs the queued calls; the lock is held on entry and on exit, released while a call runs. True when one of
// them was a call nobody waits for (a run's end handler).
bool ServirFile(std::unique_lock<std::mutex>& Verrou) {
  TFileAppelsPrincipal& file = FileAppels();
  bool fin = false;
  while (!file.Appels.empty()) {
    std::shared_ptr<TAppelPrincipal> appel = file.Appels.front();
    file.Appels.pop_front();
    Verrou.unlock();
    std::exception_ptr erreur;
    try {
      appel->Appel();
    } catch (...) {
      erreur = std::current_exception();
    }
    Verrou.lock();
    appel->Erreur = erreur;
    appel->Fait = true;
    file.Signal.notify_all();
    fin = fin || !appel->Attendu;
    // A call nobody waits for (an end handler) reports its own failures; one that escaped goes to the report.
    if (!appel->Attendu && erreur) {
      try {
        std::rethrow_exception(erreur);
      } catch (const std::exception& e) {
        KELLog::Signaler(MessageException(e));
      } catch (...) {
      }
    }
  }
  return fin;
}

std::atomic<int32_t>& DelaiRelecture() {
  // The data layer's long time-out class.
  static std::atomic<int32_t> delai{60000};
  return delai;
}

std::mt19937& AleaSynchro() {
  thread_local std::mt19937 generateur{std::random_device{}()};
  return generateur;
}

// Ten random letters or digits after the prefix, redrawn while a database of that name exists.
std::string AliasSynchro(const std::string& Prefixe) {
  static const char Caracteres[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::uniform_int_distribution<size_t> tirage(0, sizeof Caracteres - 2);
  for (;;) {
    std::string alias = Prefixe;
    for (int i = 0; i < 10; ++i) alias += Caracteres[tirage(AleaSynchro())];
    if (TKELDataBase::ChercherDataBase(alias) == nullptr) return alias;
  }
}

// The run number written into the rows of a run: random, never 0 (0 is the value of the rows outside a run).
uint32_t NumeroRun() {
  std::uniform_int_distribution<uint32_t> tirage(1, static_cast<uint32_t>(std::numeric_limits<int32_t>::max()));
  return tirage(AleaSynchro());
}

// Whether the copy holds a row whose Champ equals Code (searched through an index led by Champ when one serves).
bool CopieContient(TMemTable* Copie, const char* Champ, int32_t Code) {
  if (Copie == nullptr || !Copie->Active()) return false;
  return Copie->Locate(Champ, {Variant(Code)}, 0);
}

// The mapper's copy of the generator's table: the rows of entry Code (all rows for 0), taken out of Source.
std::unique_ptr<TMemTable> CopierTableGenerateur(TMemTable* Source, int32_t Code) {
  if (Source == nullptr) return nullptr;
  auto copie = std::make_unique<TMemTable>();
  copie->SetName(Source->Name());
  // The filter is taken off at the end whatever happens.
  struct TRetraitFiltre {
    TMemTable& Table;
    ~TRetraitFiltre() {
      try {
        Table.SetFiltered(false);
        Table.SetFilter("");
      } catch (...) {
      }
    }
  } retrait{*Source};
  if (Code != 0) {
    // History tables name their entry HE_CODE.
    const char* champ = Source->FindField("ECR_CODE") != nullptr ? "ECR_CODE" : "HE_CODE";
    Source->SetFilter(std::string(champ) + " = " + std::to_string(Code));
    Source->SetFiltered(true);
  }
  // Every copied value stays as it was: no default goes into the new rows.
  copie->SetIgnorerAjoutValeurParDefaut(true);
  copie->LoadFromDataSet(*Source, mtcpoStructure | mtcpoProperties);
  copie->SetIgnorerAjoutValeurParDefaut(false);
  const TIndexDefs& index = Source->IndexDefs();
  for (int i = 0; i < index.Count(); ++i) {
    const TIndexDef& def = index[i];
    copie->AddIndex(def.Name(), def.Fields(), def.Options(), def.DescFields());
  }
  if (!Source->IndexName().empty()) copie->SetIndexName(Source->IndexName());
  if (Code != 0) {
    Source->First();
    while (!Source->IsEmpty()) {
      Source->First();
      Source->Delete();
    }
  } else if (Source->Active()) {
    Source->EmptyTable();
  }
  return copie;
}

// The items of Source that belong to the run, moved in order to the end of Liste.
template <class T>
void TransfererListeSynchro(std::vector<T>* Source, std::vector<T>& Liste, int32_t EcrCode,
                     const std::function<bool(const T&)>& Appartient) {
  if (Source == nullptr) return;
  if (EcrCode == 0) {
    for (T& item : *Source) Liste.push_back(std::move(item));
    Source->clear();
    return;
  }
  std::vector<T> restent;
  for (T& item : *Source) {
    if (Appartient(item))
      Liste.push_back(std::move(item));
    else
      restent.push_back(std::move(item));
  }
  *Source = std::move(restent);
}

// Resident size of the process in bytes (0 when it cannot be read).
uint64_t TailleMemoireSynchro() {
  std::ifstream statut("/proc/self/status");
  std::string ligne;
  while (std::getline(statut, ligne)) {
    if (ligne.rfind("VmRSS:", 0) != 0) continue;
    std::istringstream valeur(ligne.substr(6));
    uint64_t ko = 0;
    valeur >> ko;
    return ko * 1024;
  }
  return 0;
}

}  // namespace

// ---- Hand-over ------------------------------------------------------------------------------------------------

TSynchroniserEcritureLocale::TSynchroniserEcritureLocale(bool Asynchrone, int32_t EcrCode, bool SynchroniserIVolte,
                                                         const TRemise& Remise, bool CtrlMemoire)
    : FEcrCode(EcrCode),
      FAsynchrone(Asynchrone),
      FAfficherAttente(!Asynchrone),
      FSynchroniserIVolte(SynchroniserIVolte),
      FCtrlMemoire(CtrlMemoire) {
  if (!FAsynchrone) {
    FAttenteSynchro = std::make_unique<TAttente>();
    FAttenteSynchro->SurTraitement = [this](TAttente*) { TraiterSynchronisation(); };
  }
  FEcriture = CopierTableGenerateur(Remise.Ecriture, EcrCode);
  FLigneEcriture = CopierTableGenerateur(Remise.LigneEcriture, EcrCode);
  FHistoEcriture = CopierTableGenerateur(Remise.HistoEcriture, EcrCode);
  FHistoLigneEcriture = CopierTableGenerateur(Remise.HistoLigneEcriture, EcrCode);
  FSectionDerev = CopierTableGenerateur(Remise.SectionDerev, 0);
  if (Remise.DictionnaireCompteIVolte != nullptr) {
    FCompteIVolte = *Remise.DictionnaireCompteIVolte;
    Remise.DictionnaireCompteIVolte->clear();
  }

  TMemTable* lignes = FLigneEcriture.get();
  TMemTable* histoLignes = FHistoLigneEcriture.get();
  TMemTable* entetes = FEcriture.get();
  TransfererListeSynchro<TEcheance>(Remise.Echeances, FEcheances, EcrCode,
                             [lignes](const TEcheance& e) { return CopieContient(lignes, "LE_CODE", e.LE_CODE); });
  TransfererListeSynchro<TBAP>(Remise.BAPsLignesEcritures, FBAPsLignes, EcrCode,
                        [lignes](const TBAP& b) { return CopieContient(lignes, "LE_CODE", b.LE_CODE); });
  TransfererListeSynchro<TAnalytique>(Remise.Analytique, FAnalytique, EcrCode,
                               [lignes](const TAnalytique& a) { return CopieContient(lignes, "LE_CODE", a.LE_CODE); });
  TransfererListeSynchro<TAnalytique>(Remise.HistoAnalytique, FHistoAnalytique, EcrCode, [histoLignes](const TAnalytique& a) {
    return CopieContient(histoLignes, "HLE_CODE", a.LE_CODE);
  });
  TransfererListeSynchro<TRepartitionTVA>(Remise.RepartTVA, FRepartTVA, EcrCode, [lignes](const TRepartitionTVA& r) {
    return CopieContient(lignes, "LE_CODE", r.LE_CODE);
  });
  // The balance movements always go whole.
  TransfererListeSynchro<TInfoBalance>(Remise.Balance, FBalance, 0, {});
  TransfererListeSynchro<int32_t>(Remise.ChargePeriodique, FChargePeriodique, EcrCode,
                           [lignes](const int32_t& c) { return CopieContient(lignes, "LE_CODE", c); });
  TransfererListeSynchro<int32_t>(Remise.VMP, FVMP, EcrCode,
                           [lignes](const int32_t& c) { return CopieContient(lignes, "LE_CODE", c); });
  TransfererListeSynchro<int32_t>(Remise.Facture, FFacture, EcrCode, [EcrCode](const int32_t& c) { return c == EcrCode; });
  TransfererListeSynchro<TLigneLettrage>(Remise.Lettrage, FLettrage, EcrCode, [entetes](const TLigneLettrage& l) {
    return CopieContient(entetes, "ECR_CODE", l.ECR_CODE);
  });
  if (Remise.StatutPA != nullptr) {
    FStatutPA = std::make_unique<std::vector<TLigneStatutPA>>();
    TransfererListeSynchro<TLigneStatutPA>(Remise.StatutPA, *FStatutPA, EcrCode, [entetes](const TLigneStatutPA& s) {
      return CopieContient(entetes, "ECR_CODE", s.ECR_CODE);
    });
  }
  TransfererListeSynchro<TEcritureIVolte>(Remise.EcritureIVolte, FEcritureIVolte, EcrCode, [entetes](const TEcritureIVolte& e) {
    return CopieContient(entetes, "ECR_CODE", e.ECR_CODE);
  });
  TransfererListeSynchro<TLigneEcritureIVolte>(
      Remise.LigneEcritureIVolte, FLigneEcritureIVolte, EcrCode,
      [entetes](const TLigneEcritureIVolte& l) { return CopieContient(entetes, "ECR_CODE", l.ECR_CODE); });
}

TSynchroniserEcritureLocale::~TSynchroniserEcritureLocale() {
  try {
    AttendreFin();
  } catch (const std::exception& e) {
    KELLog::Signaler(MessageException(e));
  }
  std::optional<std::string> erreur;
  {
    std::lock_guard<std::mutex> verrou(SectionCritiqueAvancement);
    if (!FErreurLevee) erreur = FErreur;
  }
  if (erreur) KELLog::Signaler("Erreur de synchronisation des écritures : " + *erreur);
  FDataBaseSynchro.reset();
  FDataBaseIVolte.reset();
}

// ---- Start, end and waits -------------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::Executer() {
  if (FThreadSynchro.joinable()) AttendreFin();
  FRevisionInstallee = ApplisInstallees().count(aORI) != 0;
  {
    std::lock_guard<std::mutex> verrou(SectionCritiqueAvancement);
    FEtatEnCours = TTypeEtatSynchro::ttesEnCours;
  }
  // The connection object and what its opening reads of the open dossier are made here, on the creating
  // thread, which owns the registry of database objects; the run only opens, uses and closes it.
  FFichier = RepDossierCompta() + "/D_COMPTA.MDB";
  if (TKELDataBase* base = TKELDataBase::ChercherDataBase("DB_D_COMPTA")) {
    if (auto* jet = dynamic_cast<TKELMoteurJet*>(base->Moteur())) FMotDePasse = jet->MotDePasse();
  }
  FMotDePasseRevision = FMotDePasse;
  if (TKELDataBase* base = TKELDataBase::ChercherDataBase("DB_D_REVISION")) {
    if (auto* jet = dynamic_cast<TKELMoteurJet*>(base->Moteur())) FMotDePasseRevision = jet->MotDePasse();
  }
  FCodeCabinet = CodeCabinetEnCours();
  FCodeDossier = CodeDossierEnCours();
  FFichierRevision = RepDossierCompta() + "/D_REVISION.MDB";
  FDataBaseSynchro = std::make_unique<TKELDataBase>();
  FNomBaseSynchro = NomConnexion("DB_D_THREADSYNCHRO");
  FDataBaseSynchro->SetName(FNomBaseSynchro);
  FDataBaseSynchro->SetDatabaseName(FNomBaseSynchro);
  FDataBaseSynchro->CreerMoteur(TypeMoteurDossier());
  if (FSynchroniserIVolte) {
    // Set up as the module's own web connection is (what that reads belongs to this thread), opened by the run.
    FDataBaseIVolte = std::make_unique<TKELDataBase>();
    FBaseIVolteAccessible = OuvrirBaseDossierWeb(*FDataBaseIVolte, false, false, false);
    FNomBaseIVolte = NomConnexion("DB_D_THREADSYNCHRO_IVOLTE");
    FDataBaseIVolte->SetName(FNomBaseIVolte);
  }

  if (FAsynchrone) {
    {
      std::lock_guard<std::mutex> verrou(FileAppels().Verrou);
      FThreadFini = false;
    }
    FThreadSynchro = std::thread([this] {
      try {
        TraiterSynchronisation();
      } catch (...) {
        // Kept by the run itself.
      }
      TFileAppelsPrincipal& file = FileAppels();
      auto fin = std::make_shared<TAppelPrincipal>();
      fin->Appel = [this] { FinThreadSynchro(); };
      std::lock_guard<std::mutex> verrou(file.Verrou);
      file.Appels.push_back(std::move(fin));
      FThreadFini = true;
      file.Signal.notify_all();
    });
    return;
  }
  try {
    FAttenteSynchro->Executer();
  } catch (const EAbort&) {
    // The wait window reported the failure; it stays kept for the lookups.
  }
  FDataBaseSynchro.reset();
  FDataBaseIVolte.reset();
  std::lock_guard<std::mutex> verrou(SectionCritiqueAvancement);
  FEtatEnCours = TTypeEtatSynchro::ttesTermine;
}

void TSynchroniserEcritureLocale::AttendreFin() {
  if (!FThreadSynchro.joinable()) return;
  {
    TFileAppelsPrincipal& file = FileAppels();
    std::unique_lock<std::mutex> verrou(file.Verrou);
    for (;;) {
      ServirFile(verrou);
      if (FThreadFini) break;
      file.Signal.wait(verrou);
    }
  }
  FThreadSynchro.join();
  // The end handler, queued just before the worker ended.
  ExecuterAppelsEnAttente();
  FDataBaseSynchro.reset();
  FDataBaseIVolte.reset();
}

void TSynchroniserEcritureLocale::ExecuterAppelsEnAttente() {
  std::unique_lock<std::mutex> verrou(FileAppels().Verrou);
  ServirFile(verrou);
}

void TSynchroniserEcritureLocale::ServirAppelsPendant(int32_t Millisecondes) {
  TFileAppelsPrincipal& file = FileAppels();
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(Millisecondes);
  std::unique_lock<std::mutex> verrou(file.Verrou);
  do {
    // A run that has just ended: its caller sees it at once rather than at the end of the pause.
    if (ServirFile(verrou)) return;
  } while (file.Signal.wait_until(verrou, limite, [&file] { return !file.Appels.empty(); }));
}

std::string TSynchroniserEcritureLocale::NomConnexion(const std::string& Prefixe) { return AliasSynchro(Prefixe); }

void TSynchroniserEcritureLocale::DefinirDelaiRelecture(int32_t Millisecondes) { DelaiRelecture() = Millisecondes; }

void TSynchroniserEcritureLocale::Synchroniser(const std::function<void()>& Appel) {
  if (!FAsynchrone) {
    Appel();
    return;
  }
  TFileAppelsPrincipal& file = FileAppels();
  auto appel = std::make_shared<TAppelPrincipal>();
  appel->Appel = Appel;
  appel->Attendu = true;
  std::unique_lock<std::mutex> verrou(file.Verrou);
  file.Appels.push_back(appel);
  file.Signal.notify_all();
  file.Signal.wait(verrou, [&appel] { return appel->Fait; });
  if (appel->Erreur) std::rethrow_exception(appel->Erreur);
}

void TSynchroniserEcritureLocale::FinThreadSynchro() {
  std::optional<std::string> erreur;
  {
    std::lock_guard<std::mutex> verrou(SectionCritiqueAvancement);
    erreur = FErreur;
  }
  if (erreur)
    KelMessageDlg::Afficher("Erreur thread (" + std::to_string(FThreadIdEnCours) + ") : " + *erreur, mtError, mbOKSeul);
  std::lock_guard<std::mutex> verrou(SectionCritiqueAvancement);
  FEtatEnCours = TTypeEtatSynchro::ttesTermine;
}

void TSynchroniserEcritureLocale::LeverErreur() {
  std::string message;
  {
    std::lock_guard<std::mutex> verrou(SectionCritiqueAvancement);
    if (!FErreur || FErreurLevee) return;
    FErreurLevee = true;
    message = *FErreur;
  }
  throw EEchecSynchronisation("Erreur de synchronisation des écritures : " + message);
}

std::optional<std::string> TSynchroniserEcritureLocale::Erreur() {
  std::lock_guard<std::mutex> verrou(SectionCritiqueAvancement);
  return FErreur;
}

// ---- Lookups and progress -------------------------------------------------------------------------------------

int32_t TSynchroniserEcritureLocale::ObtenirEcrCodeDistant() {
  LeverErreur();
  if (FEcrCode == 0) return 0;
  auto it = FDictionnaireEcrCode.find(FEcrCode);
  // A code never read back (0 in its map) is given back as it is.
  return it != FDictionnaireEcrCode.end() && it->second != 0 ? it->second : FEcrCode;
}

int32_t TSynchroniserEcritureLocale::ObtenirEcrCodeDistant(int32_t EcrCode) {
  LeverErreur();
  auto it = FDictionnaireEcrCode.find(EcrCode);
  return it != FDictionnaireEcrCode.end() && it->second != 0 ? it->second : EcrCode;
}

int32_t TSynchroniserEcritureLocale::ObtenirLeCodeDistant(int32_t LeCode) {
  LeverErreur();
  auto it = FDictionnaireLeCode.find(LeCode);
  return it != FDictionnaireLeCode.end() && it->second != 0 ? it->second : LeCode;
}

int32_t TSynchroniserEcritureLocale::ObtenirEchCodeDistant(int32_t EchCode) {
  LeverErreur();
  auto it = FDictionnaireEchCode.find(EchCode);
  return it != FDictionnaireEchCode.end() && it->second != 0 ? it->second : EchCode;
}

TAvancementSynchro TSynchroniserEcritureLocale::ObtenirAvancementSynchro() {
  std::lock_guard<std::mutex> verrou(SectionCritiqueAvancement);
  TAvancementSynchro avancement;
  avancement.Etat = FEtatEnCours;
  avancement.Libelle = FTraitementEnCours;
  avancement.Avancement = FAvancementEnCours;
  avancement.Max = FMaxEnCours;
  return avancement;
}

void TSynchroniserEcritureLocale::DebuterEtape(int32_t Max, const std::string& Titre) {
  {
    std::lock_guard<std::mutex> verrou(SectionCritiqueAvancement);
    FTraitementEnCours = Titre;
    FAvancementEnCours = 0;
    FMaxEnCours = Max;
  }
  if (FAfficherAttente && FAttenteSynchro) {
    FAttenteSynchro->SetPosition(0);
    FAttenteSynchro->SetValeurMax(Max);
    FAttenteSynchro->SetTitre(Titre);
  }
}

void TSynchroniserEcritureLocale::Avancer() {
  {
    std::lock_guard<std::mutex> verrou(SectionCritiqueAvancement);
    ++FAvancementEnCours;
  }
  if (FAfficherAttente && FAttenteSynchro) FAttenteSynchro->SetPosition(FAttenteSynchro->Position() + 1);
}

// ---- The run --------------------------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::TraiterSynchronisation() {
  // A new number for each run: the thread id of another workstation's run can be the same.
  FThreadIdEnCours = NumeroRun();
  try {
    try {
      OuvrirBaseSynchro();
      if (FSynchroniserIVolte) OuvrirBaseSynchroIVolte();
      FListeEcrCodeTemp.clear();
      FListeLeCodeTemp.clear();
      FListeEchCodeTemp.clear();
      std::exception_ptr erreurEtapes;
      try {
        Etapes();
      } catch (...) {
        erreurEtapes = std::current_exception();
      }
      try {
        NettoyerCodesTemporaires();
      } catch (...) {
        // The failure of a step comes first.
        if (!erreurEtapes) erreurEtapes = std::current_exception();
      }
      FListeEcrCodeTemp.clear();
      FListeLeCodeTemp.clear();
      FListeEchCodeTemp.clear();
      if (erreurEtapes) std::rethrow_exception(erreurEtapes);
      if (FEcriture && FEcriture->Active() && !FEcriture->IsEmpty()) Synchroniser([this] { RafraichirTablesPartagees(); });
      if (FCtrlMemoire) ControlerMemoire();
    } catch (...) {
      for (TKELDataBase* base : {FDataBaseSynchro.get(), FDataBaseIVolte.get()}) {
        if (base == nullptr || !base->Connected()) continue;
        try {
          base->Close();
        } catch (...) {
        }
      }
      throw;
    }
    if (FDataBaseSynchro && FDataBaseSynchro->Connected()) FDataBaseSynchro->Close();
    if (FDataBaseIVolte && FDataBaseIVolte->Connected()) FDataBaseIVolte->Close();
  } catch (const std::exception& e) {
    std::lock_guard<std::mutex> verrou(SectionCritiqueAvancement);
    FErreur = MessageException(e);
    if (!FAsynchrone) throw;
  } catch (...) {
    {
      std::lock_guard<std::mutex> verrou(SectionCritiqueAvancement);
      FErreur = "Erreur inconnue";
    }
    if (!FAsynchrone) throw;
  }
}

void TSynchroniserEcritureLocale::OuvrirBaseSynchro() {
  InitBDD(FDataBaseSynchro.get(), FFichier, false, FMotDePasse, FCodeCabinet, FCodeDossier);
}

void TSynchroniserEcritureLocale::Etapes() {
  {
    // The lot's entries stand or fall together: their headers, lines, due dates and approvals are written
    // in one transaction of the run's connection, so that a lot that fails half-way leaves none of them
    // (never an entry without some of its lines). The later steps wait on the creating thread, whose own
    // connection writes the same file (the balance semaphore, statuses, letterings): they come after the
    // commit, each step in a write block of its own, undone alone when it fails.
    TTransactionEcriture lot(*FDataBaseSynchro);
    try {
      SynchroniserEcritures();
      SynchroniserHistoEcritures();
      SynchroniserLignesEcritures();
      SynchroniserHistoLignesEcritures();
      SynchroniserEcheances();
      lot.Valider();
    } catch (...) {
      lot.Annuler();
      OublierCodesAnnules();
      throw;
    }
  }
  SynchroniserBalances();
  SynchroniserAnalytique();
  SynchroniserHistoAnalytique();
  SynchroniserSectionsDerevisees();
  SynchroniserRepartitionsTVA();
  if (FRevisionInstallee) MettreAJourORI();
  SynchroniserStatutsPA();
  SynchroniserLettrage();
  if (FSynchroniserIVolte && FEcriture && FEcriture->Active() && !FEcriture->IsEmpty()) SynchroniserIVolte();
  DebuterEtape(0, "Finalisation du traitement...");
}

void TSynchroniserEcritureLocale::OublierCodesAnnules() {
  // The rows read back are no longer there: their temporary codes map to nothing again.
  for (std::map<int32_t, int32_t>* dictionnaire : {&FDictionnaireEcrCode, &FDictionnaireLeCode, &FDictionnaireEchCode})
    for (auto& [temporaire, serveur] : *dictionnaire)
      if (temporaire < 1) serveur = 0;
}

// On the creating thread: the module's entry tables read the new rows through the run's connection.
void TSynchroniserEcritureLocale::RafraichirTablesPartagees() {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable* ecriture = compta.TableECRITURE();
  TKELTable* lignes = compta.TableLIGNE_ECRITURE();
  if (ecriture == nullptr || lignes == nullptr) return;
  const std::vector<TKELTable*> tables = {ecriture, lignes};
  KELBdd::BloquerTables(tables);
  const std::string maitre = lignes->MasterFields();
  std::exception_ptr erreur;
  try {
    BasculerTables(tables, *FDataBaseSynchro);
    lignes->SetMasterFields("");
    KELBdd::RafraichirTables(tables);
  } catch (...) {
    erreur = std::current_exception();
  }
  try {
    lignes->SetMasterFields(maitre);
  } catch (...) {
    if (!erreur) erreur = std::current_exception();
  }
  try {
    RestaurerTables(tables, *FDataBaseSynchro);
  } catch (...) {
    if (!erreur) erreur = std::current_exception();
  }
  KELBdd::DebloquerTables(tables);
  if (erreur) std::rethrow_exception(erreur);
}

void TSynchroniserEcritureLocale::BasculerTables(const std::vector<TKELTable*>& Tables, TKELDataBase& Base) {
  for (TKELTable* table : Tables) {
    FDictionnaireDatabaseParTable[table] = table->DataBase();
    table->SetDataBase(&Base);
  }
}

void TSynchroniserEcritureLocale::RestaurerTables(const std::vector<TKELTable*>& Tables, TKELDataBase& Base) {
  for (TKELTable* table : Tables) {
    auto it = FDictionnaireDatabaseParTable.find(table);
    if (it == FDictionnaireDatabaseParTable.end()) continue;
    TKELDataBase* propre = it->second;
    FDictionnaireDatabaseParTable.erase(it);
    table->SetDataBase(propre);
    Base.RetirerKELDataSet(table);
    if (propre != nullptr) propre->SupprimerTableIndexEnCache(table->NomTable(false));
  }
}

// A sanitized build replaces malloc and free with an allocator of its own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KEL_ALLOCATEUR_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KEL_ALLOCATEUR_SANITIZER 1
#endif
#endif
#ifndef KEL_ALLOCATEUR_SANITIZER
#define KEL_ALLOCATEUR_SANITIZER 0
#endif

void TSynchroniserEcritureLocale::ControlerMemoire() {
  if (TailleMemoireSynchro() / 1000000 < 500) return;
  for (TMemTable* copie : {FLigneEcriture.get(), FEcriture.get()}) {
    if (copie == nullptr) continue;
    copie->Close();
    copie->Open();
  }
  // Under a sanitizer the memory is the sanitizer's allocator's: glibc's has none of it to give back, and this
  // would be its first use, which sets it up unguarded: two runs trimming at once crashed the program.
#if !KEL_ALLOCATEUR_SANITIZER
  malloc_trim(0);
#endif
}

// ---- Read-back of the server codes ------------------------------------------------------------------------

void TSynchroniserEcritureLocale::RecupererCodesDistants(const std::set<int32_t>& CodesInseres,
                                                         const std::string& Requete, const std::string& ChampCodeTemp,
                                                         const std::string& ChampCode,
                                                         std::map<int32_t, int32_t>& Dictionnaire) {
  std::unique_ptr<TKELQuery> requete =
      KELBdd::CreerRequete(FNomBaseSynchro, Requete, false, true, false, true, true);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(DelaiRelecture().load());
  std::map<int32_t, int32_t> lus;
  for (;;) {
    // Only the rows this run inserted count: an updated row carries the run number too, with no temporary code.
    lus.clear();
    requete->Close();
    requete->Open();
    while (!requete->Eof()) {
      const TField& temp = requete->FieldByName(ChampCodeTemp);
      // The history tables keep the temporary code as text.
      const int32_t codeTemp = temp.IsNull() ? 0 : static_cast<int32_t>(std::strtod(temp.AsString().c_str(), nullptr));
      const int32_t code = requete->FieldByName(ChampCode).AsInteger();
      if (codeTemp != 0 && code != 0 && CodesInseres.count(codeTemp) != 0) lus[codeTemp] = code;
      requete->Next();
    }
    if (lus.size() >= CodesInseres.size()) break;
    if (std::chrono::steady_clock::now() >= limite)
      throw EGestion(Format("Les codes de %d enregistrement(s) inséré(s) n'ont pas pu être relus (%s).",
                            static_cast<int>(CodesInseres.size() - lus.size()), Requete.c_str()));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  requete->Close();
  for (const auto& [codeTemp, code] : lus) {
    auto it = Dictionnaire.find(codeTemp);
    if (it != Dictionnaire.end()) it->second = code;
  }
}

int32_t TSynchroniserEcritureLocale::CodeParent(const std::map<int32_t, int32_t>& Dictionnaire, int32_t Code,
                                                const char* Quoi) {
  auto it = Dictionnaire.find(Code);
  const int32_t distant = it != Dictionnaire.end() ? it->second : 0;
  if (distant == 0) throw EGestion(Format("Code serveur inconnu pour %s %d : enregistrement non écrit.", Quoi, Code));
  return distant;
}

void TSynchroniserEcritureLocale::DansBlocTransactionnel(const std::function<void()>& Action) {
  FDataBaseSynchro->DebutBlocTransactionnel(false);
  try {
    Action();
  } catch (...) {
    try {
      FDataBaseSynchro->AnnulerBlocTransactionnel();
    } catch (...) {
      // The step's own failure is the one told.
    }
    throw;
  }
  FDataBaseSynchro->FinBlocTransactionnel();
}

}  // namespace kel
