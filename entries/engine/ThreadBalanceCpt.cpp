// The background account-balance update (see the header for the hand-over and thread rules).
#include "entries/engine/ThreadBalanceCpt.h"

#include <utility>

#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "data/engines/TKELMoteurJet.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/OutilsEcritureInternes.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

using outils_ecriture::AliasDossier;

// Locks the given tables in order for the life of the object, and unlocks them in the reverse order.
class TVerrouTables {
public:
  TVerrouTables(TKELTable* Premiere, TKELTable* Seconde) : FPremiere(Premiere), FSeconde(Seconde) {
    if (FPremiere != nullptr) FPremiere->Lock();
    if (FSeconde != nullptr) FSeconde->Lock();
  }
  ~TVerrouTables() {
    if (FSeconde != nullptr) FSeconde->Unlock();
    if (FPremiere != nullptr) FPremiere->Unlock();
  }
  TVerrouTables(const TVerrouTables&) = delete;
  TVerrouTables& operator=(const TVerrouTables&) = delete;

private:
  TKELTable* FPremiere;
  TKELTable* FSeconde;
};

}  // namespace

TThreadBalanceCpt::TThreadBalanceCpt(TKELTable* Balance, TKELTable* Compte, TKELSemaphoreCompta* Semaphores)
    : FBalance(Balance), FCompte(Compte), FSemaphores(Semaphores != nullptr ? Semaphores : &SemaphoreCompta()) {
  // Everything the worker's connection needs is read here, on the owner's thread.
  FFichier = RepDossierCompta() + "/D_COMPTA.MDB";
  if (TKELDataBase* base = TKELDataBase::ChercherDataBase(AliasDossier)) {
    if (auto* jet = dynamic_cast<TKELMoteurJet*>(base->Moteur())) FMotDePasse = jet->MotDePasse();
  }
  FCodeCabinet = CodeCabinetEnCours();
  FCodeDossier = CodeDossierEnCours();
  FMajProprietaire = std::make_unique<TMajBalance>(AliasDossier, FSemaphores);

  // Made here: the registry of database objects belongs to the owner's thread.
  FBase = std::make_unique<TKELDataBase>();
  const std::string alias = AliasConnexionThread("DB_THREAD_BALANCE_");
  FBase->SetName(alias);
  FBase->SetDatabaseName(alias);
  // The same engine as the dossier's own connection: a file, or the dossier's schema on the server.
  FBase->CreerMoteur(TypeMoteurDossier());
  TLiensBalance liens;
  // The worker reads nothing of the owner's side: the request carries the dates and the cycle, and the
  // cycle of the accounts "12" is read once now.
  const std::string cycle12 = FMajProprietaire->RecupererCycleCompte12();
  liens.Dates = [this] { return FDemande.Dates; };
  liens.TrouverCycle = [this](const std::string&) { return FDemande.Cycle; };
  liens.CycleCompte12 = [cycle12] { return cycle12; };
  FMaj = std::make_unique<TMajBalance>(alias, FSemaphores, std::move(liens));
  FMiseAJour = [this](const TDemandeBalance& Demande) { MiseAJourDossier(Demande); };
}

TThreadBalanceCpt::TThreadBalanceCpt(TKELTable* Balance, TKELTable* Compte, TMiseAJourBalance MiseAJour)
    : FBalance(Balance), FCompte(Compte), FMiseAJour(std::move(MiseAJour)) {}

TThreadBalanceCpt::~TThreadBalanceCpt() {
  if (std::optional<std::string> erreur = Attendre())
    KELLog::Signaler("Erreur lors de la mise à jour de la balance : " + *erreur);
  try {
    LibererSemaphore();
  } catch (const std::exception& e) {
    KELLog::Signaler("Erreur lors de la mise à jour de la balance : " + MessageException(e));
  }
  {
    std::lock_guard<std::mutex> verrou(SCThreadSuspendu);
    FTermine = true;
  }
  FReveil.notify_all();
  if (FThread.joinable()) FThread.join();
  // The worker has closed its connection; the objects go on the thread that made them.
  FMaj.reset();
  FBase.reset();
}

void TThreadBalanceCpt::Demarrer() {
  if (!FThread.joinable()) FThread = std::thread([this] { Execute(); });
}

void TThreadBalanceCpt::Resume(const std::string& CptCode, Currency Debit, Currency Credit, TDateTime DateEcr,
                               bool IgnorerSynchroMySQL, bool IgnorerRazVisasNp1, bool RazVisasRevCptCode) {
  AttendreFinPassage();
  TDemandeBalance demande;
  demande.CptCode = CptCode;
  demande.Debit = Debit;
  demande.Credit = Credit;
  demande.DateEcr = DateEcr;
  demande.IgnorerSynchroMySQL = IgnorerSynchroMySQL;
  demande.IgnorerRazVisasNp1 = IgnorerRazVisasNp1;
  demande.RazVisasRevCptCode = RazVisasRevCptCode;
  // The movement reaches the balance later, on the worker: the result the accounting module keeps is stale
  // from now on.
  if (TMajBalance::MouvementSurResultat(CptCode, Debit, Credit)) DataModuleBDDCompta().ResultatAJour = false;
  DataModuleBDDCompta().RafraichirTableauAccueil = true;
  if (FMajProprietaire) {
    demande.Dates = TDatesBalance::DuContexte();
    auto it = FCycles.find(CptCode);
    if (it == FCycles.end()) it = FCycles.emplace(CptCode, FMajProprietaire->TrouverCycle(CptCode)).first;
    demande.Cycle = it->second;
    FSemaphores->Activer(SemaphoreMAJBalance, false);
    FSemaphoreTenu = true;
  }
  Demarrer();
  {
    std::lock_guard<std::mutex> verrou(SCThreadSuspendu);
    FDemande = std::move(demande);
    FDemandeEnAttente = true;
    FThreadSuspendu = false;
  }
  FReveil.notify_one();
}

std::optional<std::string> TThreadBalanceCpt::Attendre() {
  std::unique_lock<std::mutex> verrou(SCThreadSuspendu);
  FFinPassage.wait(verrou, [this] { return !FDemandeEnAttente; });
  return std::exchange(FErreur, std::nullopt);
}

void TThreadBalanceCpt::AttendreFinPassage() {
  std::optional<std::string> erreur = Attendre();
  LibererSemaphore();
  if (erreur) throw EGestion(*erreur);
}

bool TThreadBalanceCpt::ThreadSuspendu() {
  bool suspendu;
  {
    std::lock_guard<std::mutex> verrou(SCThreadSuspendu);
    suspendu = FThreadSuspendu;
  }
  if (suspendu) LibererSemaphore();
  return suspendu;
}

void TThreadBalanceCpt::LibererSemaphore() {
  if (!FSemaphoreTenu) return;
  FSemaphoreTenu = false;
  FSemaphores->Desactiver(SemaphoreMAJBalance);
}

void TThreadBalanceCpt::MiseAJourDossier(const TDemandeBalance& Demande) {
  if (!FBase->Connected()) InitBDD(FBase.get(), FFichier, false, FMotDePasse, FCodeCabinet, FCodeDossier);
  // The account was activated by the owner; the semaphore is held by the owner for this request, so the
  // update's own taking of it only counts.
  FMaj->MAJBalance(Demande.CptCode, Demande.Debit, Demande.Credit, Demande.DateEcr, Demande.IgnorerSynchroMySQL,
                   Demande.IgnorerRazVisasNp1, false, Demande.RazVisasRevCptCode);
}

void TThreadBalanceCpt::Execute() {
  for (;;) {
    TDemandeBalance demande;
    {
      std::unique_lock<std::mutex> verrou(SCThreadSuspendu);
      FReveil.wait(verrou, [this] { return FDemandeEnAttente || FTermine; });
      // A request handed over before the end is always served.
      if (!FDemandeEnAttente) break;
      demande = FDemande;
    }
    std::optional<std::string> erreur;
    {
      std::lock_guard<std::mutex> passage(SCThreadBalanceSuspendu);
      TVerrouTables tables(FBalance, FCompte);
      try {
        FMiseAJour(demande);
      } catch (const std::exception& e) {
        erreur = MessageException(e);
      } catch (...) {
        erreur = "Erreur inconnue";
      }
    }
    {
      std::lock_guard<std::mutex> verrou(SCThreadSuspendu);
      FErreur = std::move(erreur);
      FDemandeEnAttente = false;
      FThreadSuspendu = true;
    }
    FFinPassage.notify_all();
  }
  if (FBase && FBase->Connected()) {
    try {
      FBase->Close();
    } catch (const std::exception&) {
      // The connection is freed by the owner anyway; nothing is left to write.
    }
  }
}

}  // namespace kel
