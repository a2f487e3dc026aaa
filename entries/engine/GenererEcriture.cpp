// The direct generator's start of an entry and storing of its lines: the header row is appended when the
// entry starts, each line row when the line is added (its balance movement with it, or, without an operator,
// with the entry's others when it ends), so that a held entry is always in the dossier database. Amounts are
// rounded to the dossier's decimals as they enter; a line that cannot be stored at all raises EGestion before
// anything is written.
#include "entries/engine/GenererEcriture.h"

#include <cmath>
#include <exception>
#include <utility>

#include "accounting/CompteWeb.h"
#include "data/KELBdd.h"
#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "entries/engine/BAPBAE.h"
#include "entries/engine/LignesEcriture.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/OutilsEcritureInternes.h"
#include "entries/engine/SuppressionEcriture.h"
#include "entries/engine/ThreadBalanceCpt.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELListes.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELLog.h"
#include "ui/KELModal.h"

namespace kel {

namespace {

// A TDateTime counts days and keeps the time of day in its fraction, so rounding down leaves the
// date alone.
TDateTime AujourdHui() { return std::floor(Now()); }

}  // namespace

// The line is stored whatever happens to the report or to the registry.
void SignalerLigneCompteZero(const std::string& Message) {
  // DateVerif holds the day of the last report. As it lies under the current user's key, the limit
  // of one report a day applies per Windows user and not per dossier.
  static const std::string Cle = "Software\\VELTA-ROMIS\\ZozIvedid\\Compte0";
  try {
    const TDateTime aujourdhui = AujourdHui();
    const std::string valeur = KELRegistre::Lire(HKEY_CURRENT_USER, Cle, "DateVerif");
    TDateTime derniere = 0;
    // The report goes out when no day is stored yet or when the stored one is before today. A
    // stored day equal to today, or a text that does not read as a date, ends here.
    if (!valeur.empty() && !(TryStrToDate(valeur, derniere) && derniere < aujourdhui)) return;
    TErreurInattendue::EnvoyerInformation(Message);
    // Written after the report, so that a report that fails leaves the old day in place.
    KELRegistre::Ecrire(HKEY_CURRENT_USER, Cle, "DateVerif", DateToStr(aujourdhui));
  } catch (const std::exception&) {
    // The report file or the registry refused the write: the next line on such an account tries again.
  }
}

// ---- Creation and destruction -----------------------------------------------------------------------------

TGenererEcriture::TGenererEcriture() = default;

// An exception must not leave a destructor, so a failure while the last entry is closed goes to
// the log. The entry is closed first, while the worker, the balance writer and the held lines it
// may need still exist.
TGenererEcriture::~TGenererEcriture() {
  try {
    TerminerTransactionEcriture();
  } catch (const std::exception& e) {
    KELLog::Signaler("Erreur à la fin de l'écriture : " + MessageException(e));
  }
  AttendreThreadOrdreWeb();
  // The worker goes first: it may still be adding a movement of the held entry.
  FThreadBalanceCpt.reset();
  LE.clear();
}

// Built at the first request, so a generator that leaves its movements to the worker, or maintains
// no balance, does not create one.
TMajBalance& TGenererEcriture::MajBalance() {
  if (!FMajBalance) FMajBalance = std::make_unique<TMajBalance>();
  return *FMajBalance;
}

// Tests the pointer instead of calling MajBalance(), which would create a balance writer merely to
// release nothing.
void TGenererEcriture::LibererSemaphoreBalance() {
  if (FMajBalance) FMajBalance->LibererSemaphoreTenu();
}

// ---- The store transaction of an entry -------------------------------------------------------------------

void TGenererEcriture::OuvrirTransactionEcriture(bool AvecBalance) {
  // An entry still open from an earlier start is closed first; its level or block would otherwise
  // be overwritten by the new one and not be ended.
  TerminerTransactionEcriture();
  FEcritureAbandonnee = false;
  // With an operator the entry may stay open while someone types, so no transaction is held around
  // it. An export stores nothing and needs none either.
  if (ExportIN() || KELModal::OperateurPresent()) return;
  TKELDAL* moteur = DataModuleBDDCompta().DatabaseD_COMPTA().Moteur();
  if (moteur == nullptr) return;
  // An engine without entry transactions gets the nearest thing, a block that groups the
  // statements sent to the server.
  if (!moteur->TransactionEcritureDisponible()) {
    OuvrirBlocEcriture(AvecBalance);
    return;
  }
  // The web copy's statements of the entry go into a level of its transaction that follows the entry's: the
  // ones sent from this generator's threads for an earlier entry are done first, or they would fall in it.
  const bool copieWeb = outils_ecriture::CopieWebDossierConnectee() != nullptr;
  if (copieWeb) AttendreThreadOrdreWeb();
  // Taken before, never within: another program holding the semaphore, or the worker writing its movement
  // on its own connection, would otherwise wait on this entry's lock while the entry waits on them.
  if ((AvecBalance && FMAJBalance) || copieWeb) {
    // Movements written by this thread need the semaphore; those written by the worker, or a web
    // copy alone, just need its current pass to be finished.
    if (AvecBalance && FMAJBalance && !FBalanceThreadSecondaire)
      MajBalance().TenirSemaphore();
    else if (FThreadBalanceCpt)
      FThreadBalanceCpt->AttendreFinPassage();
  }
  // FTransactionEcriture stays 0 when no level could be opened, and the other methods read 0 as
  // "no level of its own". A number is kept rather than a flag, so that the end names exactly the
  // level opened here.
  if (moteur->DebutTransactionEcriture()) FTransactionEcriture = moteur->NumeroTransactionEcriture();
  if (FTransactionEcriture != 0 && copieWeb) outils_ecriture::LierNiveauCopieWeb();
}

// The engine is not tested for null here because OuvrirTransactionEcriture, which makes the call,
// has done it.
void TGenererEcriture::OuvrirBlocEcriture(bool AvecBalance) {
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  TKELDAL* moteur = base.Moteur();
  // When the engine does not group statements, or a block is already active, FBlocEcriture stays
  // null, and AbandonnerTransactionEcriture then answers that it cannot undo the entry.
  if (moteur->OrdresParEnvoiBloc() == 0 || moteur->BlocTransactionnelActif()) return;
  // Taken before: the semaphore's row must reach the server before the entry's movements rely on it.
  if (AvecBalance && FMAJBalance && !FBalanceThreadSecondaire) MajBalance().TenirSemaphore();
  else if (FThreadBalanceCpt) FThreadBalanceCpt->AttendreFinPassage();
  FBlocEcriture = std::make_unique<TBlocEcriture>(TBlocEcriture::SurBase(base, false));
  // Reference point for AbandonnerTransactionEcriture: a count that has moved since means that
  // part of the entry has left for the server.
  FEnvoisAvantBloc = moteur->OrdresBlocEnvoyes();
}

// Undoes the entry being built and returns true, or returns false, leaving rows and memory as they
// are, when there is neither a level nor an unsent block. The memory is emptied before the level
// is rolled back, so the generator no longer holds the entry even if the rollback raises.
bool TGenererEcriture::AbandonnerTransactionEcriture() {
  if (FTransactionEcriture == 0 && FBlocEcriture) {
    // Undone only while nothing of it reached the server; else it is sent whole, as its statements left it.
    TKELDAL* moteur = DataModuleBDDCompta().DatabaseD_COMPTA().Moteur();
    // With 12 sendings noted at the start and 13 now, one group is already on the server and the
    // block can no longer be dropped as a whole.
    if (moteur->OrdresBlocEnvoyes() != FEnvoisAvantBloc) return false;
    // Moved out of the member first, so that it is null even when the cancellation raises.
    std::unique_ptr<TBlocEcriture> bloc = std::move(FBlocEcriture);
    bloc->Annuler();
  } else if (FTransactionEcriture == 0) {
    return false;
  }
  // Set to 0 at once, so that TerminerTransactionEcriture, called by the next entry or the
  // destructor, does not end the same level again. In the case of a block the value is already 0.
  const uint64_t niveau = std::exchange(FTransactionEcriture, 0);
  FEcritureAbandonnee = true;
  // These movements belong to rows that are being undone; left here, they would reach the balance
  // with the next entry.
  FMouvementsBalance.clear();
  FMouvementsDerevision.clear();
  FMouvementsDifferes.clear();
  // Nothing of it is kept in memory either: its rows are no longer in the store.
  while (!LE.empty()) LE.pop_back();
  FDerniereLigneHorsTable = false;
  OublierLigneHorsTable();
  FEcriture = TEcriture();
  // The semaphore is released on leaving the method, thus after the rollback below and even if it
  // raises; released sooner, another program could start its balance update against rows this
  // entry still locks.
  struct TSemaphore {
    TGenererEcriture& G;
    ~TSemaphore() { G.LibererSemaphoreBalance(); }
  } semaphore{*this};
  if (TKELDAL* moteur = DataModuleBDDCompta().DatabaseD_COMPTA().Moteur(); moteur != nullptr && niveau != 0)
    moteur->TerminerTransactionEcriture(niveau, false);
  return true;
}

// Writes the movements gathered since the entry started, as one group, plus the revision marks to
// remove when the balance itself is not maintained. TerminerTransactionEcriture calls it while the
// entry's level is still open.
void TGenererEcriture::AppliquerMouvementsBalance() {
  if (FMouvementsBalance.empty() && FMouvementsDerevision.empty()) return;
  std::vector<TMouvementBalance> balance, derevision;
  // The lists are taken out before anything is written, so a failure does not leave movements
  // behind to be applied again by the next end of entry.
  balance.swap(FMouvementsBalance);
  derevision.swap(FMouvementsDerevision);
  if (!balance.empty()) {
    MajBalance().MAJBalanceMouvements(balance);
    // An account counts as activated once the write has succeeded; after a failure the next
    // movement asks for the activation again.
    for (const TMouvementBalance& m : balance)
      if (m.ActiverCompte) FComptesActives.insert(m.Compte);
  }
  if (!derevision.empty()) DataModuleBDDCompta().GererDerevisionMouvements(derevision);
}

// Closes the entry in a fixed order: the gathered movements, the level or the block, then the
// movements kept for the worker. With nothing open and nothing pending it has no effect, which is
// why the start of an entry and the destructor can both call it.
void TGenererEcriture::TerminerTransactionEcriture() {
  TKELDAL* moteur = DataModuleBDDCompta().DatabaseD_COMPTA().Moteur();
  // The entry's balance movements go with it, inside its level of the store transaction. When they fail the
  // entry is undone with that level and the failure raised; a store without transactions keeps its rows as
  // its lines left them, as when a line's own movement failed.
  std::exception_ptr echecMouvements;
  try {
    AppliquerMouvementsBalance();
  } catch (...) {
    // Kept instead of raised, because the level or the block below must be ended first; left open,
    // it would hold its locks.
    echecMouvements = std::current_exception();
  }
  if (FTransactionEcriture != 0) {
    const uint64_t niveau = FTransactionEcriture;
    // Cleared before the call, so that a commit that raises is not attempted a second time by the
    // destructor.
    FTransactionEcriture = 0;
    if (moteur != nullptr) {
      try {
        // The second argument decides: true commits the level, false undoes it when the movements
        // have failed.
        moteur->TerminerTransactionEcriture(niveau, !echecMouvements);
      } catch (...) {
        // The entry did not reach the store: its balance movements must not either.
        FMouvementsDifferes.clear();
        // When the movements had already failed, that first failure is the one raised at the end,
        // and the one met while undoing is dropped.
        if (!echecMouvements) throw;
      }
    }
  }
  if (FBlocEcriture) {
    // The entry is stored once its block's last call is answered; a refused call raises here.
    std::unique_ptr<TBlocEcriture> bloc = std::move(FBlocEcriture);
    if (echecMouvements) {
      bloc->Annuler();
    } else {
      try {
        bloc->Terminer();
      } catch (...) {
        // As for a level: rows that were refused must not leave movements for the worker.
        FMouvementsDifferes.clear();
        throw;
      }
    }
  }
  if (echecMouvements) {
    FMouvementsDifferes.clear();
    std::rethrow_exception(echecMouvements);
  }
  // What remains are movements AjouterMouvementBalance kept back because the worker writes on
  // another connection and would have waited on this entry's locks.
  if (FMouvementsDifferes.empty()) return;
  // Held by a shared pointer because the function below can run after this method has returned,
  // when an enclosing level is validated.
  auto mouvements = std::make_shared<std::vector<TMouvementDiffere>>();
  mouvements->swap(FMouvementsDifferes);
  std::weak_ptr<bool> vivant = FVivant;
  auto reprendre = [this, vivant, mouvements] {
    // The generator may be gone by the time an enclosing level is validated, so this test must
    // come before any use of its members. The lost movements are counted in the log, since the
    // balance then lacks them.
    if (vivant.expired()) {
      KELLog::Signaler(Format("%d mouvement(s) de balance non reporté(s) : le générateur d'écritures a été libéré "
                              "avant la validation de la transaction qui les contenait !",
                              static_cast<int>(mouvements->size())));
      return;
    }
    // AjouterMouvementBalance has created the worker before it keeps a movement back. They are
    // handed over in the order in which they were recorded.
    for (const TMouvementDiffere& m : *mouvements)
      FThreadBalanceCpt->Resume(m.Compte, m.Debit, m.Credit, m.Date, m.IgnorerSynchro, m.IgnorerRazVisasNp1,
                                m.RazVisas);
  };
  // Inside a level that is still open, the worker's connection would wait on its locks.
  if (moteur != nullptr) moteur->ApresValidation(reprendre);
  else reprendre();
}

// ---- The rows of an entry that ended ------------------------------------------------------------------------

void TGenererEcriture::LibererEntreeTerminee() {
  // Makes the shared tables forget the rows of the last ended entry, just before the header of the
  // next one is appended. The code is cleared first, so this is tried once per ended entry,
  // whatever the outcome.
  const int32_t code = FEntreeTerminee;
  FEntreeTerminee = 0;
  if (code <= 0 || ExportIN() || KELModal::OperateurPresent()) return;
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable* ecriture = compta.TableECRITURE();
  TKELTable* lignes = compta.TableLIGNE_ECRITURE();
  // Only while the table still stands on it, as the entry's last write left it: nothing is searched for.
  if (ecriture == nullptr || !ecriture->Active() || ecriture->State() != dsBrowse || ecriture->IsEmpty() ||
      ecriture->FieldByName("ECR_CODE").AsInteger() != code)
    return;
  // The lines table is touched only if it follows this header as its detail; linked otherwise, it
  // may show lines that have nothing to do with the entry.
  if (lignes != nullptr && lignes->MasterSource() != nullptr && lignes->MasterSource()->DataSet() == ecriture)
    lignes->OublierLignesAffichees();
  ecriture->OublierLigneCourante();
}

// ---- Properties -------------------------------------------------------------------------------------------

TEcriture TGenererEcriture::GetEcriture() const { return FEcriture; }

TLigneEcriture TGenererEcriture::LLignes(int32_t Index) const { return TLignesEcriture::Ligne(LE, Index); }

int32_t TGenererEcriture::GetNbLignes() const {
  // Year 0 means that no entry is started: -1 tells this apart from 0, an entry that has no line
  // yet.
  if (FEcriture.ECR_ANNEE == 0) return -1;
  return static_cast<int32_t>(LE.size());
}

bool TGenererEcriture::GetChargementPartiel() const { return FChargementPartiel; }

// Debits less credits in the entry's currency: a debit of 120 and a credit of 100 give 20, so a
// positive result means that credit is missing.
Currency TGenererEcriture::GetSolde() const {
  Currency solde;
  for (const TLigneEcriture& ligne : LE) solde += ligne.LE_DEB_ORG - ligne.LE_CRE_ORG;
  return solde;
}

Currency TGenererEcriture::GetSommeDebit() const {
  Currency somme;
  for (const TLigneEcriture& ligne : LE) somme += ligne.LE_DEB_ORG;
  return somme;
}

Currency TGenererEcriture::GetSommeCredit() const {
  Currency somme;
  for (const TLigneEcriture& ligne : LE) somme += ligne.LE_CRE_ORG;
  return somme;
}

TThreadBalanceCpt* TGenererEcriture::GetThreadBalanceCpt() const { return FThreadBalanceCpt.get(); }
void TGenererEcriture::SetThreadBalanceCpt(std::unique_ptr<TThreadBalanceCpt> Valeur) {
  // The generator owns the worker; the one it held before is destroyed by this assignment.
  FThreadBalanceCpt = std::move(Valeur);
}
TMethodeErreurEcriture TGenererEcriture::GetMethodeErreurEcriture() const { return FMethodeErreurEcriture; }
void TGenererEcriture::SetMethodeErreurEcriture(TMethodeErreurEcriture Valeur) {
  FMethodeErreurEcriture = std::move(Valeur);
}
TSurChargerEcriture TGenererEcriture::GetSurChargerEcriture() const { return FSurChargerEcriture; }
void TGenererEcriture::SetSurChargerEcriture(TSurChargerEcriture Valeur) { FSurChargerEcriture = std::move(Valeur); }
void TGenererEcriture::SetGestionEcartConv(bool Valeur) { FGestionEcartConv = Valeur; }
bool TGenererEcriture::GetRazVisasRevCompte() const { return FRazVisasRevCompte; }
// The flag is copied into each movement when it is recorded, so a change in the middle of an entry
// affects the movements that follow and not those already waiting.
void TGenererEcriture::SetRazVisasRevCompte(bool Valeur) { FRazVisasRevCompte = Valeur; }
// Chooses who writes the balance: this thread under the semaphore, or the worker on its own
// connection. OuvrirTransactionEcriture prepares the entry according to this flag, so it should
// not change between the start and the end of an entry.
void TGenererEcriture::SetBalanceThreadSecondaire(bool Valeur) { FBalanceThreadSecondaire = Valeur; }
TLigneEcartConv TGenererEcriture::GetLigneEcartConv() const { return FLigneEcartConv; }
bool TGenererEcriture::GetMAJBalance() const { return FMAJBalance; }
// To be set before the entry starts: OuvrirTransactionEcriture decides from it whether the
// semaphore is taken ahead of the transaction, and switched on later the first movement would take
// it within.
void TGenererEcriture::SetMAJBalance(bool Valeur) { FMAJBalance = Valeur; }
bool TGenererEcriture::GetControles() const { return FControles; }
void TGenererEcriture::SetControles(bool Valeur) { FControles = Valeur; }
bool TGenererEcriture::GetAnalytique() const { return FAnalytique; }
void TGenererEcriture::SetAnalytique(bool Valeur) { FAnalytique = Valeur; }
void TGenererEcriture::SetFaireSynchronisation(bool Valeur) { FFaireSynchronisation = Valeur; }
void TGenererEcriture::SetImportIN(bool Valeur) { FImportIN = Valeur; }
void TGenererEcriture::SetAutoriserCreationCptSansFct(bool Valeur) { FAutoriserCreationCptSansFct = Valeur; }
TNotifyEvent TGenererEcriture::GetSurAvantValiderECRITURE() const { return FSurAvantValiderECRITURE; }
void TGenererEcriture::SetSurAvantValiderECRITURE(TNotifyEvent Valeur) { FSurAvantValiderECRITURE = std::move(Valeur); }
TNotifyEvent TGenererEcriture::GetSurAvantValiderLIGNE_ECRITURE() const { return FSurAvantValiderLIGNE_ECRITURE; }
void TGenererEcriture::SetSurAvantValiderLIGNE_ECRITURE(TNotifyEvent Valeur) {
  FSurAvantValiderLIGNE_ECRITURE = std::move(Valeur);
}

// True unless the entry is known to stand in the web copy; a deletion there outweighs
// FEcrIVoltaExiste. The result travels with each balance movement.
bool TGenererEcriture::IgnorerSynchroMySQL() const { return FEcrIVoltaSupprime || !FEcrIVoltaExiste; }

// ---- Lines held --------------------------------------------------------------------------------------------

bool TGenererEcriture::IndiceLigneExiste(int32_t IndiceLigne) const {
  return IndiceLigne >= 0 && IndiceLigne < static_cast<int32_t>(LE.size());
}

// The first line on an account starting with 445, the VAT accounts of the French chart, or -1;
// position 0 is read as the first.
int32_t TGenererEcriture::NumLigneTVA() const { return NumLigneRacineCpt("445", 0); }

Currency TGenererEcriture::MontantLigne(int32_t NumLigne) const { return MontantLigneListe(LE, NumLigne); }

int32_t TGenererEcriture::NumLigneTiers() const { return LigneTiersListe(LE); }

int32_t TGenererEcriture::NumLigneRacineCpt(const std::string& Racine, int32_t Position) const {
  return LigneRacineCptListe(LE, Racine, Position);
}

// The credit is returned when it is not 0, else the debit, without a sign telling the side. An
// index out of range gives 0, so the -1 of the searches below can be passed on without a test.
Currency TGenererEcriture::MontantLigneListe(const std::vector<TLigneEcriture>& Lignes, int32_t NumLigne) {
  if (NumLigne < 0 || NumLigne >= static_cast<int32_t>(Lignes.size())) return Currency();
  const TLigneEcriture& ligne = Lignes[static_cast<size_t>(NumLigne)];
  return ligne.LE_CRE_ORG != Currency() ? ligne.LE_CRE_ORG : ligne.LE_DEB_ORG;
}

// The first line in held order whose account is a third party's, or -1.
int32_t TGenererEcriture::LigneTiersListe(const std::vector<TLigneEcriture>& Lignes) {
  for (size_t i = 0; i < Lignes.size(); ++i)
    if (EstCompteTiers(Lignes[i].CPT_CODE)) return static_cast<int32_t>(i);
  return -1;
}

int32_t TGenererEcriture::LigneRacineCptListe(const std::vector<TLigneEcriture>& Lignes, const std::string& Racine,
                                              int32_t Position) {
  // Positions count matches from 1. With accounts 401, 445660 and 445710, the root 445 and
  // position 2 give index 2, while positions 0 and 1 both give index 1.
  const int32_t rang = Position < 1 ? 1 : Position;
  int32_t trouves = 0;
  // Searching backwards from position 0 compares the beginning of the account and nothing else.
  // The counter is raised for a match alone, because the && stops before it otherwise.
  for (size_t i = 0; i < Lignes.size(); ++i)
    if (Lignes[i].CPT_CODE.rfind(Racine, 0) == 0 && ++trouves == rang) return static_cast<int32_t>(i);
  return -1;
}

// In export mode the lines share the code -3, so a search for it answers with the first of them.
int32_t TGenererEcriture::IndiceLigneParCode(int32_t LeCode) const {
  for (size_t i = 0; i < LE.size(); ++i)
    if (LE[i].LE_CODE == LeCode) return static_cast<int32_t>(i);
  return -1;
}

void TGenererEcriture::ModifierEnregLigneCache(int32_t Index, const TLigneEcriture& Ligne) {
  TLignesEcriture::Remplacer(LE, Index, Ligne);
}

TDateTime TGenererEcriture::DateLigne(uint8_t Jour) const {
  // The day is brought into the month: in February 2023 a day of 31 becomes 28, and a day of 0
  // becomes 1. VerifierDateMontantsLigne does not do this and refuses such a day, so both must not
  // be exchanged. The header's year and month must already be set.
  const int jours = DaysInAMonth(FEcriture.ECR_ANNEE, FEcriture.ECR_MOIS);
  return EncodeDate(FEcriture.ECR_ANNEE, FEcriture.ECR_MOIS, Jour > jours ? jours : (Jour < 1 ? 1 : Jour));
}

// ---- Start of an entry -------------------------------------------------------------------------------------

TErreurEcriture TGenererEcriture::InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                                               const std::string& JnlCode, bool EcrExt, const std::string& EcrRef,
                                               const std::string& EcrGed, TStatutEcriture EcrStatut,
                                               int32_t EcrTypFacture, int32_t /*EcrEic*/) {
  // The stamps given for this entry's header serve it alone, even when it is refused.
  struct TOublierInfos {
    bool& Pretes;
    ~TOublierInfos() { Pretes = false; }
  } oublierInfos{FInfosEntetePretes};
  // The state of the previous entry goes before any control, so that a refused start does not
  // leave its lines or web flags to the next one.
  ReinitialiserCache(false);
  FBlocageJournal.Oublier();
  FEcrIVoltaExiste = false;
  FEcrIVoltaSupprime = false;
  FInitIVolta = false;
  FChargementPartiel = false;
  AvertNp1 = false;

  // The days of the lines are not known yet, so the month is tried on its first day. If the
  // exercise begins on 15 March, 1 March is too early, but the second attempt on 31 March lets the
  // entry start; the lines are then checked with their own days.
  TErreurEcriture resultat = ControlerDate(1, EcrMois, static_cast<uint16_t>(EcrAnnee), JnlCode);
  if (resultat == eeInfDateDebEx || resultat == eeInfDateEdDef) {
    // The month may begin before the exercise or in the closed period and still end inside.
    int dernier = 31;
    // The number of days is asked for a valid month alone; otherwise 31 is passed on and the date
    // control decides.
    if (EcrMois >= 1 && EcrMois <= 12 && EcrAnnee > 0) dernier = DaysInAMonth(EcrAnnee, EcrMois);
    resultat = ControlerDate(static_cast<uint16_t>(dernier), EcrMois, static_cast<uint16_t>(EcrAnnee), "");
  }
  // The error method may set the code to eeOk to accept the entry, which is why the result is
  // tested again after it.
  if (resultat != eeOk) AppliquerMethodeErreur(resultat);
  if (resultat != eeOk) return resultat;

  // -3 marks an entry that is not stored; its lines receive the same value in AjouterEnregLigne.
  if (ExportIN()) FEcriture.ECR_CODE = -3;
  // The date control above filed the journal's block date under this code. It must be kept before
  // EcrireEntete replaces the code, so that Renumeroter can carry the date over.
  const int32_t codeControle = FEcriture.ECR_CODE;
  // An export does not count as a new header, so no row is written. The date control is switched
  // off because it has just been done.
  resultat = EcrireEntete(EcrAnnee, EcrMois, EcrMon, JnlCode, EcrExt, EcrRef, EcrGed, EcrStatut, EcrTypFacture,
                          !ExportIN(), false);
  // The new header's web state is the one its write left.
  if (resultat == eeOk) FInitIVolta = true;
  // The block date read for the period serves the entry's lines.
  FBlocageJournal.Renumeroter(codeControle, FEcriture.ECR_CODE);
  return resultat;
}

TErreurEcriture TGenererEcriture::_InitEcriture(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                                                const std::string& JnlCode, int32_t EcrTypFacture) {
  return InitEcriture(EcrAnnee, EcrMois, EcrMon, JnlCode, false, "", "", TStatutEcriture::tseSaisie, EcrTypFacture,
                      0);
}

// Puts the shared header table on the held entry before a line or a change is written. A table
// already there in browse state is left alone, which spares a search per line; otherwise the entry
// is looked up, and its absence raises EGestion.
void TGenererEcriture::PositionnerEntete() {
  TKELTable& ecriture = *DataModuleBDDCompta().TableECRITURE();
  // Asked before every line: the code's field is found once for the table's list of fields.
  thread_local TChampsNommes code({"ECR_CODE"});
  if (ecriture.Active() && !ecriture.IsEmpty() && ecriture.State() == dsBrowse &&
      code.Champs(ecriture.Fields())[0]->AsInteger() == FEcriture.ECR_CODE)
    return;
  if (!ecriture.FindKey({Variant(FEcriture.ECR_CODE)}))
    throw EGestion(Format("Ecriture %d non trouvée !", FEcriture.ECR_CODE));
}

// Writes the header to the local table, then to the web copy, and replaces FEcriture last, since
// the comparison of periods and the withdrawal of the old movements need the former values. In
// export mode FEcriture alone is filled. Controls that refuse the header return before anything is
// written.
TErreurEcriture TGenererEcriture::EcrireEntete(int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                                               const std::string& JnlCode, bool EcrExt, const std::string& EcrRef,
                                               const std::string& EcrGed, TStatutEcriture EcrStatut,
                                               int32_t EcrTypFacture, bool NouvelleEntete, bool ControlerLaDate) {
  if (!ExportIN() && ControlerLaDate) {
    TErreurEcriture resultat = eeOk;
    // Stays 0 for an invalid year or month; the journal test is then skipped and the refusal left
    // to ControlerDate.
    TDateTime fin = 0;
    if (EcrMois >= 1 && EcrMois <= 12 && EcrAnnee > 0)
      fin = EncodeDate(EcrAnnee, EcrMois, DaysInAMonth(EcrAnnee, EcrMois));
    if (!JnlCode.empty() && fin != 0) {
      const TDateTime blocage = DateBlocageJournal(JnlCode);
      // The journal refuses the month only if it is blocked up to the last day: a block date of 15
      // March leaves March open at this point, one of 31 March closes it.
      if (blocage != 0 && blocage >= fin) resultat = eeJournalBloque;
    }
    if (resultat == eeOk) {
      resultat = ControlerDate(1, EcrMois, static_cast<uint16_t>(EcrAnnee), JnlCode);
      if (resultat == eeInfDateDebEx || resultat == eeInfDateEdDef)
        resultat = ControlerDate(static_cast<uint16_t>(fin != 0 ? DaysInAMonth(EcrAnnee, EcrMois) : 31), EcrMois,
                                 static_cast<uint16_t>(EcrAnnee), "");
    }
    if (resultat != eeOk) AppliquerMethodeErreur(resultat);
    if (resultat != eeOk) return resultat;
  }

  const TDateTime aujourdhui = AujourdHui();
  bool changementPeriode = false;
  if (!ExportIN()) {
    TKELTable& ecriture = *DataModuleBDDCompta().TableECRITURE();
    // A new header has no line yet: its lines table need not be read for it.
    struct TSansChargementDetail {
      // The header table is shared, so the setting found is put back on any way out, an exception
      // included.
      TKELTable& Table;
      bool Avant;
      ~TSansChargementDetail() { Table.SetDesactiverChargementDetail(Avant); }
    } sansDetail{ecriture, ecriture.DesactiverChargementDetail()};
    OublierLigneHorsTable();
    if (NouvelleEntete) {
      // Opened before the append, so that the header row belongs to the level or block and
      // disappears with it if the entry is undone.
      OuvrirTransactionEcriture();
      ecriture.SetDesactiverChargementDetail(true);
      LibererEntreeTerminee();
      // The new header shows no line yet.
      FDerniereLigneHorsTable = false;
      KELBdd::AjouterEnreg(ecriture);
    } else {
      EtablirEtatCopieWeb();
      PositionnerEntete();
      changementPeriode = ChangementPeriode(FEcriture, EcrAnnee, EcrMois);
      // The lines' movements are withdrawn while FEcriture still holds the old period and put back
      // at the end under the new one. The header is looked up again in between, because that work
      // may have moved the table.
      if (changementPeriode) {
        ReporterMouvementsLignes(-1);
        PositionnerEntete();
      }
      KELBdd::EditerEnreg(ecriture);
      // The former journal, read before the row receives the new one.
      JnlOrg = ecriture.FieldByName("JNL_CODE").AsString();
    }
    const std::string collaborateur = CodeCollaborateur();
    // Header after header the same columns: their fields are found by name once per list of fields.
    enum : size_t { Annee, Mois, Mon, Ext, Ref, Jnl, Ged, ColSai, DateSai, TypeFact, ColOrg, DateOrg, Statut, Code };
    thread_local TChampsNommes noms({"ECR_ANNEE", "ECR_MOIS", "ECR_MON", "ECR_EXT", "ECR_REF", "JNL_CODE",
                                     "ECR_GED", "ECR_COL_SAI", "ECR_DATE_SAI", "ECR_TYPE_FACT", "ECR_COL_ORG",
                                     "ECR_DATE_ORG", "ECR_STATUT", "ECR_CODE"});
    const std::vector<TField*>& c = noms.Champs(ecriture.Fields());
    c[Annee]->SetAsInteger(EcrAnnee);
    c[Mois]->SetAsInteger(EcrMois);
    c[Mon]->SetAsString(std::string(1, EcrMon));
    c[Ext]->SetAsBoolean(EcrExt);
    c[Ref]->SetAsString(EcrRef);
    c[Jnl]->SetAsString(JnlCode);
    c[Ged]->SetAsString(EcrGed);
    c[ColSai]->SetAsString(collaborateur);
    c[DateSai]->SetAsDateTime(aujourdhui);
    c[TypeFact]->SetAsInteger(EcrTypFacture);
    // The author, the day of origin and the status are written at creation alone; a later change
    // updates just the entry author and date set above.
    if (NouvelleEntete) {
      c[ColOrg]->SetAsString(collaborateur);
      c[DateOrg]->SetAsDateTime(aujourdhui);
      c[Statut]->SetAsInteger(static_cast<int32_t>(EcrStatut));
      if (DataModuleBDDCommun().ModeAccesClient()) ecriture.FieldByName("ECR_IVOLTA").SetAsDateTime(aujourdhui);
      EcrireInfosEntete(ecriture, "ECR_");
    }
    KELBdd::ValiderOuAnnulerEnreg(ecriture);
    // Found again: the post may have rebuilt the list of fields.
    if (NouvelleEntete) FEcriture.ECR_CODE = noms.Champs(ecriture.Fields())[Code]->AsInteger();
  }

  TEcriture entete = EnteteEcriture(FEcriture.ECR_CODE, EcrAnnee, EcrMois, EcrMon, JnlCode, EcrExt, EcrRef, EcrGed,
                                    EcrTypFacture, aujourdhui);
  // EcrStatut is ignored for an existing entry, as its row was not given it either. The web code
  // below is also carried over, because the record has just been built without it.
  entete.ECR_STATUT = NouvelleEntete ? EcrStatut : FEcriture.ECR_STATUT;
  entete.ECR_CODE_MYSQL = FEcriture.ECR_CODE_MYSQL;
  if (!ExportIN() && WebCopieConnectee()) {
    // An entry the copy has is updated through its local code. It is inserted when new, or when
    // the copy lacks it without having deleted it; one deleted there is not brought back.
    if (!NouvelleEntete && FEcrIVoltaExiste) {
      ExecuterSurCopieWeb(Format("UPDATE ECRITURE SET ECR_ANNEE = %d, ECR_MOIS = %d, ECR_MON = %s, ECR_EXT = %d, "
                                 "ECR_REF = %s, JNL_CODE = %s, ECR_GED = %s WHERE (ECR_CODE_MDB = %d)",
                                 EcrAnnee, static_cast<int>(EcrMois), TexteWeb(std::string(1, EcrMon)),
                                 EcrExt ? 1 : 0, TexteWeb(EcrRef), TexteWeb(JnlCode),
                                 TexteWeb(EcrGed), entete.ECR_CODE));
    } else if (NouvelleEntete || !FEcrIVoltaSupprime) {
      entete.ECR_CODE_MYSQL = CopierEnteteWeb(entete, DataModuleBDDCommun().ModeAccesClient());
      FEcrIVoltaExiste = true;
    }
  }
  FEcriture = entete;
  if (changementPeriode) ReporterMouvementsLignes(+1);
  return eeOk;
}

// Tells whether the entry's movements have to be withdrawn and put back. What counts is the side
// of the revision date and of the exercise end on which the month begins: with the end on 31
// December 2023, going from December to January 2024 crosses it, while going from October to
// November changes nothing if the revision date is not between them.
bool TGenererEcriture::ChangementPeriode(const TEcriture& Tenue, int32_t EcrAnnee, uint8_t EcrMois) {
  if (Tenue.ECR_ANNEE != 0 && Tenue.ECR_MOIS != 0 && EcrAnnee > 0 && EcrMois >= 1 && EcrMois <= 12) {
    const TDateTime ancienne = EncodeDate(Tenue.ECR_ANNEE, Tenue.ECR_MOIS, 1);
    const TDateTime nouvelle = EncodeDate(EcrAnnee, EcrMois, 1);
    const TDateTime revision = DateRevision();
    const TDateTime finExercice = FinExercice();
    return (ancienne <= revision) != (nouvelle <= revision) || (ancienne <= finExercice) != (nouvelle <= finExercice);
  }
  // Without two valid periods no dates can be built, so any difference counts as a change.
  return Tenue.ECR_ANNEE != EcrAnnee || Tenue.ECR_MOIS != EcrMois;
}

// The insertion and the update of a web line both take their columns from this list, so a column
// added here reaches both. The values are ready SQL text. The two keys are absent: CopierLigneWeb
// adds them, and ModifierLigneWeb uses LE_CODE_MDB as its condition.
std::vector<std::pair<const char*, std::string>> TGenererEcriture::ColonnesLigneWeb(
    const TLigneEcriture& L, Currency DebPiv, Currency CrePiv, std::string (*Texte)(const std::string&)) {
  // A caller may supply its own way of quoting texts; null stands for TexteWeb.
  const auto texte = [Texte](const std::string& t) { return Texte != nullptr ? Texte(t) : TexteWeb(t); };
  return {{"LE_JOUR", std::to_string(L.LE_JOUR)},
          {"LE_PIECE", texte(L.LE_PIECE)},
          {"LE_LIB", texte(L.LE_LIB)},
          {"LE_LET", texte(L.LE_LET)},
          {"LE_LETP1", L.LE_LETP1 ? "1" : "0"},
          {"LE_ANC", DateWeb(L.LE_ANC)},
          {"LE_RAPP", DateWeb(L.LE_RAPP)},
          {"LE_DEB_ORG", KELValSQL::Monnaie(L.LE_DEB_ORG)},
          {"LE_CRE_ORG", KELValSQL::Monnaie(L.LE_CRE_ORG)},
          {"LE_DEB_PIV", KELValSQL::Monnaie(DebPiv)},
          {"LE_CRE_PIV", KELValSQL::Monnaie(CrePiv)},
          {"LE_VAL_ECR", std::to_string(L.LE_VAL_ECR)},
          {"LE_FOLIO", std::to_string(L.LE_FOLIO)},
          {"LE_BQE_DOSSIER", std::to_string(L.LE_BQE_DOSSIER)},
          {"LE_BQE_TIERS", std::to_string(L.LE_BQE_TIERS)},
          {"LE_REGL", texte(L.LE_REGL == '\0' ? std::string() : std::string(1, L.LE_REGL))},
          {"LE_ORDRE", std::to_string(L.LE_ORDRE)},
          {"LE_QTE", KELValSQL::Monnaie(L.LE_QTE)},
          {"UN_CODE", texte(L.UN_CODE)},
          {"LE_CPT_TRF", texte(L.LE_CPT_TRF)},
          {"CPT_CODE", texte(L.CPT_CODE)},
          {"TVA_CODE", texte(L.TVA_CODE)},
          {"LE_GED", texte(L.LE_GED)},
          {"LE_LET_PARTIEL", L.LE_LET_PARTIEL ? "1" : "0"},
          {"LE_QTE2", KELValSQL::Monnaie(L.LE_QTE2)},
          {"UN_CODE2", texte(L.UN_CODE2)},
          {"LE_DATE_LET", DateWeb(L.LE_DATE_LET)},
          {"LE_FACTURE", texte(L.LE_FACTURE)}};
}

int32_t TGenererEcriture::CopierEnteteWeb(const TEcriture& Entete, bool AccesClient) {
  // ECR_CODE_MDB receives the local code, the key by which later statements find this header in
  // the copy.
  std::string colonnes = "ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_EXT, ECR_REF, JNL_CODE, ECR_GED, ECR_CODE_MDB";
  std::string valeurs = Format("%d, %d, %s, %d, %s, %s, %s, %d", static_cast<int>(Entete.ECR_ANNEE),
                               static_cast<int>(Entete.ECR_MOIS), TexteWeb(std::string(1, Entete.ECR_MON)),
                               Entete.ECR_EXT ? 1 : 0, TexteWeb(Entete.ECR_REF),
                               TexteWeb(Entete.JNL_CODE), TexteWeb(Entete.ECR_GED), Entete.ECR_CODE);
  if (AccesClient) {
    colonnes += ", ECR_IVOLTA";
    valeurs += ", " + DateWeb(Entete.ECR_IVOLTA);
  }
  ExecuterSurCopieWeb("INSERT INTO ECRITURE (" + colonnes + ") VALUES (" + valeurs + ")");
  // MySQL keeps this value per connection and replaces it at the next insertion, so it has to be
  // asked for right after the INSERT on the same connection. The result becomes ECR_CODE_MYSQL,
  // under which the lines are attached.
  return PremierCodeWeb("SELECT LAST_INSERT_ID() AS CODE");
}

void TGenererEcriture::CopierLigneWeb(const TLigneEcriture& Ligne, int32_t EcrCodeWeb, Currency DebPiv,
                                      Currency CrePiv) {
  std::string colonnes, valeurs;
  // EcrCodeWeb is the copy's own header code, whereas LE_CODE_MDB below takes the local line code.
  for (const auto& [colonne, valeur] : ColonnesLigneWeb(Ligne, DebPiv, CrePiv)) {
    colonnes += std::string(colonnes.empty() ? "" : ", ") + colonne;
    valeurs += (valeurs.empty() ? "" : ", ") + valeur;
  }
  ExecuterSurCopieWeb(Format("INSERT INTO LIGNE_ECRITURE (%s, LE_CODE_MDB, ECR_CODE) VALUES (%s, %d, %d)", colonnes,
                             valeurs, Ligne.LE_CODE, EcrCodeWeb));
}

std::string TGenererEcriture::RequeteCompteWeb(const std::string& CptCode) {
  // The result stays empty when the account has no row in COMPTE, for instance a collective one,
  // and the caller then sends nothing.
  TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE();
  std::string requete;
  // Blocking and unblocking go in pairs on this shared table, hence the release in the catch
  // before the exception goes on.
  KELBdd::BloquerTables({comptes});
  try {
    // The account window's copy of an account, left alone when the web copy has it already.
    if (comptes->FindKey({Variant(CptCode)})) requete = RequeteAjoutCompteWeb(*comptes, CptCode, true);
  } catch (...) {
    KELBdd::DebloquerTables({comptes});
    throw;
  }
  KELBdd::DebloquerTables({comptes});
  return requete;
}

void TGenererEcriture::ModifierLigneWeb(const TLigneEcriture& Ligne, Currency DebPiv, Currency CrePiv) {
  // The line is addressed by its local code; if the copy has no such line the UPDATE changes
  // nothing, so the caller checks for it where needed.
  std::string affectations;
  for (const auto& [colonne, valeur] : ColonnesLigneWeb(Ligne, DebPiv, CrePiv))
    affectations += std::string(affectations.empty() ? "" : ", ") + colonne + " = " + valeur;
  ExecuterSurCopieWeb(
      Format("UPDATE LIGNE_ECRITURE SET %s WHERE (LE_CODE_MDB = %d)", affectations, Ligne.LE_CODE));
}

// ---- Lines -------------------------------------------------------------------------------------------------

TLigneEcriture TGenererEcriture::ControlerChaineEnregEcr(const TLigneEcriture& Ligne) {
  // Tabs are dropped and double quotes become spaces, so A"B stays three characters long while a
  // tab between two letters joins them. Piece, invoice and label are treated; the other texts are
  // copied as they are.
  const auto nettoyer = [](const std::string& Texte) {
    std::string propre;
    propre.reserve(Texte.size());
    for (char c : Texte) {
      if (c == '\t') continue;
      propre += c == '"' ? ' ' : c;
    }
    return propre;
  };
  TLigneEcriture copie = Ligne;
  copie.LE_PIECE = nettoyer(Ligne.LE_PIECE);
  copie.LE_FACTURE = nettoyer(Ligne.LE_FACTURE);
  copie.LE_LIB = nettoyer(Ligne.LE_LIB);
  return copie;
}

// A line enters LE only after the store, or in export mode the controls, has accepted it, so a
// refused line leaves the held list unchanged. EnregLigne is expected with LE_CODE -1, which is
// what makes EnregistrerLigne append a row.
TErreurEcriture TGenererEcriture::AjouterEnregLigne(const TLigneEcriture& EnregLigne, int32_t IndexInsert) {
  TLigneEcriture ligne = ControlerChaineEnregEcr(EnregLigne);
  const TErreurEcriture resultat = ExportIN() ? ControlerLigne(ligne) : EnregistrerLigne(ligne);
  if (resultat != eeOk) return resultat;

  // EnregistrerLigne has just left the new row's code in FDerLeCode.
  ligne.LE_CODE = ExportIN() ? -3 : FDerLeCode;
  int32_t index;
  // With three lines held, an index of 1 inserts before the second, while -1 or 3 appends.
  if (IndexInsert < 0 || IndexInsert >= static_cast<int32_t>(LE.size())) {
    LE.push_back(ligne);
    index = static_cast<int32_t>(LE.size()) - 1;
  } else {
    LE.insert(LE.begin() + IndexInsert, ligne);
    index = IndexInsert;
  }
  CalculerAnalytiqueLigne(LE[static_cast<size_t>(index)]);
  if (!LE[static_cast<size_t>(index)].CPT_CODE.empty() && LE[static_cast<size_t>(index)].CPT_CODE[0] == '0')
    SignalerLigneCompteZero("Ajout d'une ligne d'écriture avec un compte 0 (TGenererEcriture : )");
  // An import or an export takes no automatic approval. This comes after the insertion because the
  // approval is added to the held line through its index.
  if (!ExportIN() && !FImportIN && ApprobationAutomatique(LE[static_cast<size_t>(index)].CPT_CODE))
    AjouterBAPLigneEcriture(index, DateLigne(LE[static_cast<size_t>(index)].LE_JOUR), CodeCollaborateur(), true);
  return resultat;
}

TErreurEcriture TGenererEcriture::InsererEnregLigne(int32_t Index, const TLigneEcriture& EnregLigne) {
  const TErreurEcriture resultat = AjouterEnregLigne(EnregLigne, Index);
  if (resultat != eeOk) return resultat;
  // An index that was out of range has sent the line to the end, so the last line is meant; an
  // index equal to the former count now names it directly.
  const int32_t index = IndiceLigneExiste(Index) ? Index : static_cast<int32_t>(LE.size()) - 1;
  const TLigneEcriture& nouvelle = LE[static_cast<size_t>(index)];
  if (!ExportIN()) {
    // Makes room for the line: orders 1, 2, 3 with a new line of order 2 become 1, 2, 3, 4. The
    // new line is excluded by its code, as it already has the right order.
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("UPDATE LIGNE_ECRITURE SET LE_ORDRE = LE_ORDRE + 1 WHERE ((ECR_CODE = %d) AND "
                               "(LE_ORDRE >= %d) AND (LE_CODE <> %d))",
                               FEcriture.ECR_CODE, nouvelle.LE_ORDRE, nouvelle.LE_CODE));
    // The statement has bypassed the lines table, whose loaded rows still carry the former orders.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE()});
    // The copy's lines move the same way: the validation only sends the orders that differ from the held ones,
    // which already count the new line.
    if (FEcrIVoltaExiste && WebCopieConnectee())
      ExecuterSurCopieWeb(Format("UPDATE LIGNE_ECRITURE SET LE_ORDRE = LE_ORDRE + 1 WHERE ((ECR_CODE IN (SELECT "
                                 "ECR_CODE FROM ECRITURE WHERE (ECR_CODE_MDB = %d))) AND (LE_ORDRE >= %d) AND "
                                 "(LE_CODE_MDB <> %d))",
                                 FEcriture.ECR_CODE, nouvelle.LE_ORDRE, nouvelle.LE_CODE));
  }
  // The held lines follow by position, without reading the store again.
  for (size_t i = static_cast<size_t>(index) + 1; i < LE.size(); ++i) ++LE[i].LE_ORDRE;
  return resultat;
}

TDateTime TGenererEcriture::VerifierDateMontantsLigne(const TEcriture& Ecriture, const TLigneEcriture& Ligne,
                                                     bool SaisieMasque) {
  TDateTime date = 0;
  // A day the month does not have, such as 31 April, is refused here instead of being reduced to
  // the last day as DateLigne would do.
  if (!TryEncodeDate(Ecriture.ECR_ANNEE, Ecriture.ECR_MOIS, Ligne.LE_JOUR, date))
    throw EGestion(Format("Date incorrecte (%.2d/%.2d/%.2d) !", static_cast<int>(Ligne.LE_JOUR),
                          static_cast<int>(Ecriture.ECR_MOIS), static_cast<int>(Ecriture.ECR_ANNEE)));
  if (date < DebutExercice()) throw EGestion("La date d'une écriture ne peut être inférieure à l'exercice en cours !");
  const bool sansDebit = Ligne.LE_DEB_ORG == Currency();
  const bool sansCredit = Ligne.LE_CRE_ORG == Currency();
  // Masked entry may store a line without any amount. An amount on both sides is refused in either
  // mode.
  if (!SaisieMasque && sansDebit && sansCredit)
    throw EGestion("Impossible d'enregistrer une ligne sans débit ni crédit !");
  if (!sansDebit && !sansCredit) throw EGestion("Impossible d'enregistrer une ligne avec débit et crédit !");
  return date;
}

void TGenererEcriture::VerifierLigne(const TLigneEcriture& Ligne) {
  const TDateTime date = VerifierDateMontantsLigne(FEcriture, Ligne, SaisieMasque);
  // The rule that follows compares a line with the first one held, so the first line of an entry
  // has nothing to respect.
  if (LE.empty()) return;
  // The type is looked up once and reused for the following lines, until the entry code or the
  // journal changes.
  if (!FTypeJournal.Lu || FTypeJournal.EcrCode != FEcriture.ECR_CODE || FTypeJournal.JnlCode != FEcriture.JNL_CODE) {
    FTypeJournal.Type = TypeJournal(FEcriture.JNL_CODE);
    FTypeJournal.EcrCode = FEcriture.ECR_CODE;
    FTypeJournal.JnlCode = FEcriture.JNL_CODE;
    FTypeJournal.Lu = true;
  }
  if (FTypeJournal.Type == "B") {
    const TDateTime premiere = DateLigne(LE.front().LE_JOUR);
    const TDateTime fin = FinExercice();
    // With an exercise ending on 15 June and a first line on 10 June, a line on 20 June is
    // refused. The opposite case, a first line on the 20th and this one on the 10th, is refused
    // for a new line alone, so that an existing line can still be moved back.
    if ((fin >= premiere && fin < date) || (Ligne.LE_CODE == -1 && premiere > fin && date <= fin))
      throw EGestion("Impossible de créer une écriture à cheval sur N et N+1 !");
  }
}

// Stores a line, as a new row when LE_CODE is -1 and as a change otherwise. The account is created
// if missing, the line is checked, the row is written, then the web copy and the balance follow.
// The caller keeps LE up to date itself; this method reads it but does not change it.
TErreurEcriture TGenererEcriture::EnregistrerLigne(const TLigneEcriture& Ligne) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  EtablirEtatCopieWeb();
  // An account found among the collective ones is not created again; whether it may be used is
  // left to ControlerLigne.
  if (CreerCompte && !compta.TableCOMPTE()->FindKey({Variant(Ligne.CPT_CODE)}) &&
      !compta.TableCOLLECTIF()->FindKey({Variant(Ligne.CPT_CODE)})) {
    // One of the three permissions is enough, and the question to AutoriserCreationCompte comes
    // last, so it is not put when a setting already allows the creation.
    if (!(GenCompteAuto || FAutoriserCreationCptSansFct || AutoriserCreationCompte(Ligne.CPT_CODE)))
      return eeCptInterdit;
    const std::string libelle = Trim(Ligne.LE_LIB);
    // The account takes the line's label as its name, or "Compte" followed by its code when the
    // label is blank. It is created before the checks, so it exists by the time they look at the
    // line.
    CreerCompteLigne(Ligne.CPT_CODE, libelle.empty() ? Format("Compte %s", Ligne.CPT_CODE) : libelle);
  }

  VerifierLigne(Ligne);
  const TErreurEcriture controle = ControlerLigne(Ligne);
  if (controle != eeOk) return controle;

  // Repeated for each line, as the shared header table may have been moved since the previous one.
  PositionnerEntete();
  TKELTable& table = *compta.TableLIGNE_ECRITURE();
  const bool nouvelle = Ligne.LE_CODE == -1;
  std::string ancienCompte;
  TDateTime ancienneDate = 0;
  bool ancienAvantRevision = false, ancienAvantFin = false;
  Currency ancienDebPiv, ancienCrePiv;
  const TDateTime revision = DateRevision();
  const TDateTime finExercice = FinExercice();
  const TDateTime date = DateLigne(Ligne.LE_JOUR);
  // The amounts in the dossier's currency are computed once and used for the row, the web copy and
  // the balance, so the three cannot differ by a rounding.
  const TLignesEcriture::TPivotLigne pivot = TLignesEcriture::PivotLigne(FEcriture, Ligne, date);
  const Currency debPiv = pivot.Debit;
  const Currency crePiv = pivot.Credit;
  // Without an operator nobody shows the lines' table: a new line goes to the store by position, without it.
  const bool horsTable = nouvelle && !KELModal::OperateurPresent() && InsererLigneHorsTable(table, Ligne, pivot);
  if (!horsTable) {
    if (nouvelle) {
      KELBdd::AjouterEnreg(table, static_cast<int32_t>(LE.size()));
    } else {
      if (!table.Locate("LE_CODE", {Variant(Ligne.LE_CODE)}, 0))
        throw EGestion(Format("Ligne écriture %d non trouvée !", Ligne.LE_CODE));
      // The old account, day and amounts are read before the row is filled, since the balance
      // needs them to withdraw what the line had added.
      ancienCompte = table.FieldByName("CPT_CODE").AsString();
      ancienneDate = DateLigne(static_cast<uint8_t>(table.FieldByName("LE_JOUR").AsInteger()));
      ancienAvantRevision = ancienneDate <= revision;
      ancienAvantFin = ancienneDate <= finExercice;
      ancienDebPiv = table.FieldByName("LE_DEB_PIV").AsCurrency();
      ancienCrePiv = table.FieldByName("LE_CRE_PIV").AsCurrency();
      KELBdd::EditerEnreg(table);
    }
    OublierLigneHorsTable();
    // The lines' table serves every entry: a line refused on the way (its filling, the caller's handler, the
    // post) does not stay pending there for the next line's append to post again.
    try {
      TLignesEcriture::RemplirRangLigne(table, Ligne, FEcriture.ECR_CODE, pivot, false);
      // The caller's handler sees the row filled but not yet posted, its last chance to complete
      // it or to refuse the line by raising.
      if (FSurAvantValiderLIGNE_ECRITURE) FSurAvantValiderLIGNE_ECRITURE(this);
    } catch (...) {
      if (table.State() == dsEdit || table.State() == dsInsert) table.Cancel();
      throw;
    }
    KELBdd::ValiderOuAnnulerEnreg(table);
    FDerniereLigneHorsTable = false;
    // The code is read after the post, when the row is stored.
    FDerLeCode = table.FieldByName("LE_CODE").AsInteger();
  }

  if (FEcrIVoltaExiste && WebCopieConnectee()) {
    TLigneEcriture stockee = Ligne;
    // Ligne still says -1 for a new line, so the copy is given the code the store assigned.
    stockee.LE_CODE = FDerLeCode;
    // The line's account first, when the copy lacks it (an account made since the publication).
    if (const std::string compte = RequeteCompteWeb(stockee.CPT_CODE); !compte.empty()) ExecuterSurCopieWeb(compte);
    // In client access mode the line is updated without a search; otherwise the copy is asked
    // first, and a line it lacks is inserted instead.
    if (!nouvelle && (DataModuleBDDCommun().ModeAccesClient() ||
                      PremierCodeWeb(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE (LE_CODE_MDB = %d)",
                                            stockee.LE_CODE)) != 0))
      ModifierLigneWeb(stockee, debPiv, crePiv);
    else
      CopierLigneWeb(stockee, FEcriture.ECR_CODE_MYSQL, debPiv, crePiv);
  }

  const bool ignorerSynchro = IgnorerSynchroMySQL();
  // Without balance maintenance (the importer rebuilds the balance at its end) the movement still takes the
  // revision marks of the account away: the rebuild clears what GererDerevision recorded.
  const auto mouvement = [&](const std::string& Compte, TDateTime Date, Currency Credit, Currency Debit) {
    // Mind the order of the amounts: this function and AjouterMouvementBalance take the credit
    // before the debit, the calls beneath them the debit first. Both have the same type, so the
    // compiler does not report an exchange.
    if (FMAJBalance) {
      AjouterMouvementBalance(Compte, ignorerSynchro, IgnorerRazVisasRevNp1, Date, Credit, Debit);
    } else if (!KELModal::OperateurPresent()) {
      FMouvementsDerevision.emplace_back(Compte, Debit, Credit, Date, IgnorerRazVisasRevNp1);
    } else {
      compta.GererDerevision(Compte, Debit, Credit, Date, IgnorerRazVisasRevNp1);
    }
  };
  // A new line brings its whole amount to the balance. A change keeps to what differs, unless the
  // account or the side of a limit date has changed.
  if (nouvelle) {
    mouvement(Ligne.CPT_CODE, date, crePiv, debPiv);
  } else if (ancienCompte != Ligne.CPT_CODE || ancienAvantRevision != (date <= revision) ||
             ancienAvantFin != (date <= finExercice)) {
    // The former amounts are withdrawn at the old account and date, then the new ones added at the
    // new: 100 moved from account 401A to 401B gives -100 on the first and +100 on the second.
    mouvement(ancienCompte, ancienneDate, -ancienCrePiv, -ancienDebPiv);
    mouvement(Ligne.CPT_CODE, date, crePiv, debPiv);
  } else if (debPiv != ancienDebPiv || crePiv != ancienCrePiv) {
    // Same account and same side of both dates: the difference is enough. A debit going from 100
    // to 120 adds 20, and equal amounts make no movement.
    mouvement(Ligne.CPT_CODE, date, crePiv - ancienCrePiv, debPiv - ancienDebPiv);
  }
  // The table's current row must be the stored line again (the caller reads its code and pivot amounts).
  if (!nouvelle && table.FieldByName("LE_CODE").AsInteger() != Ligne.LE_CODE)
    table.Locate("LE_CODE", {Variant(Ligne.LE_CODE)}, 0);
  return eeOk;
}

// Stores a new line as a list of values in the order of the table's fields, without moving the
// table. False means that the row was not inserted this way and that EnregistrerLigne goes through
// the table; the caller's handler is then called a second time, for the table's row.
bool TGenererEcriture::InsererLigneHorsTable(TKELTable& Table, const TLigneEcriture& Ligne,
                                             const TLignesEcriture::TPivotLigne& Pivot) {
  TValeursChamps rangee = Table.RangeeNeuve();
  TLignesEcriture::RemplirRangLigne(Table, TSortieRangee(rangee), Ligne, FEcriture.ECR_CODE, Pivot, false);
  if (FSurAvantValiderLIGNE_ECRITURE) {
    // RenseignerLigneAStocker writes to this list while the pointer is set. It is cleared even if
    // the handler raises, because the list is a local variable and dies with the method.
    struct TRangeeEnCours {
      std::vector<Variant>*& Place;
      ~TRangeeEnCours() { Place = nullptr; }
    } enCours{FRangeeLigneAStocker = &rangee};
    FSurAvantValiderLIGNE_ECRITURE(this);
  }
  if (!KELBdd::InsererRangee(Table, rangee)) return false;
  // Line after line the same columns read back: found by name once per list of fields.
  enum : size_t { Code, DebPiv, CrePiv, Taux };
  thread_local TChampsNommes noms({"LE_CODE", "LE_DEB_PIV", "LE_CRE_PIV", "LE_TAUX"});
  const std::vector<TField*>& c = noms.Champs(Table.Fields());
  // The list follows the table's fields, so a field's index is the position of its value.
  const auto valeur = [&](size_t Champ) -> const Variant& { return rangee.at(static_cast<size_t>(c[Champ]->Index())); };
  const Variant& code = valeur(Code);
  FDerLeCode = code.Est<int64_t>() ? static_cast<int32_t>(code.Lire<int64_t>()) : 0;
  // As the table's fields would read them back.
  const auto monnaie = [&](size_t Champ) {
    // The amount may come back as money, a floating number or an integer; an empty value or any
    // other type reads as 0.
    const Variant& v = valeur(Champ);
    if (v.Est<Currency>()) return v.Lire<Currency>();
    if (v.Est<double>()) return Currency::DepuisDouble(v.Lire<double>());
    if (v.Est<int64_t>()) return Currency::DepuisEntier(v.Lire<int64_t>());
    return Currency();
  };
  // Kept because the table does not stand on this line: its pivot amounts could not be read from
  // the current row, as they are after a store through the table. FDerniereLigneHorsTable records
  // which of the two applies.
  FDerDebPiv = monnaie(DebPiv);
  FDerCrePiv = monnaie(CrePiv);
  FDerniereLigneHorsTable = true;
  const Variant& taux = valeur(Taux);
  // The rate as stored is preferred to the computed one, so that the analytic splits convert like
  // the row itself.
  NoterLigneHorsTable(FDerLeCode, FEcriture.ECR_CODE, Ligne.LE_JOUR, taux.Est<double>() ? taux.Lire<double>() : Pivot.Taux);
  return true;
}

// Lets a before-store handler set a column without knowing which way the line is stored: in the
// list of values when one is being prepared, else in the lines table's current row.
void TGenererEcriture::RenseignerLigneAStocker(const std::string& Champ, const std::string& Valeur) {
  TKELTable& table = *DataModuleBDDCompta().TableLIGNE_ECRITURE();
  if (FRangeeLigneAStocker == nullptr) {
    table.FieldByName(Champ).SetAsString(Valeur);
    return;
  }
  TField& champ = table.FieldByName(Champ);
  // The text is converted to the column's type first, as the list holds typed values that go to
  // the store as they are.
  FRangeeLigneAStocker->at(static_cast<size_t>(champ.Index())) = champ.ConvertirTexte(Valeur);
}

// Passes a movement on by one of four ways: gathered until the entry ends, written at once when an
// operator is present, handed to the worker, or kept until the worker can write without waiting on
// this entry's locks.
void TGenererEcriture::AjouterMouvementBalance(const std::string& CptCode, bool IgnorerSynchro, bool IgnorerRazVisasNp1,
                                               TDateTime Date, Currency Credit, Currency Debit) {
  if (!FBalanceThreadSecondaire) {
    // An account stays active once this generator activated it: its next movements skip that query.
    const bool activer = FComptesActives.count(CptCode) == 0;
    // Without an operator the lines of an entry follow one another at once: the semaphore is held for the
    // whole entry and its movements are written together when it ends. With one, the entry may stay open
    // while someone types, so each movement takes it alone and other users' balance updates never wait on a
    // half-typed entry.
    if (!KELModal::OperateurPresent()) {
      MajBalance().TenirSemaphore();
      TMouvementBalance m(CptCode, Debit, Credit, Date, IgnorerRazVisasNp1);
      m.IgnorerSynchroMySQL = IgnorerSynchro;
      // Two movements of one account in the same entry both ask for its activation, because the
      // account is noted as active only when the gathered movements have been written.
      m.ActiverCompte = activer;
      m.RazVisasRevCompte = FRazVisasRevCompte;
      FMouvementsBalance.push_back(std::move(m));
      return;
    }
    // Written now, with the account noted as active afterwards, so a failure makes the next
    // movement ask again.
    MajBalance().MAJBalance(CptCode, Debit, Credit, Date, IgnorerSynchro, IgnorerRazVisasNp1, activer,
                            FRazVisasRevCompte);
    if (activer) FComptesActives.insert(CptCode);
    return;
  }
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  if (!FThreadBalanceCpt)
    FThreadBalanceCpt = std::make_unique<TThreadBalanceCpt>(compta.TableBALANCEBrute(), compta.TableCOMPTE());
  TKELDAL* moteur = compta.DatabaseD_COMPTA().Moteur();
  // An enclosing level counts as well as the entry's own: in both cases the rows are not yet
  // visible to the worker's connection.
  const bool differer = FTransactionEcriture != 0 || FBlocEcriture != nullptr ||
                        (moteur != nullptr && moteur->NiveauxTransactionEcriture() > 0);
  // The worker was given the account table used just below, so its pass must be over before the
  // table is moved here.
  if (!differer) FThreadBalanceCpt->AttendreFinPassage();
  TKELTable& comptes = *compta.TableCOMPTE();
  if (!comptes.FindKey({Variant(CptCode)})) throw EGestion(Format("Compte \"%s\" non trouvé !", CptCode));
  // The account is activated on this thread, since the movement handed to the worker has no place
  // for that request. An account already active is not written again.
  if (comptes.FieldByName("CPT_ACT").AsString() != "O") {
    KELBdd::EditerEnreg(comptes);
    comptes.FieldByName("CPT_ACT").SetAsString("O");
    KELBdd::ValiderOuAnnulerEnreg(comptes);
  }
  // Within the entry's transaction the worker's connection would wait for its commit: the movement waits too.
  if (differer) {
    FMouvementsDifferes.push_back({CptCode, Debit, Credit, Date, IgnorerSynchro, IgnorerRazVisasNp1, FRazVisasRevCompte});
    return;
  }
  FThreadBalanceCpt->Resume(CptCode, Debit, Credit, Date, IgnorerSynchro, IgnorerRazVisasNp1, FRazVisasRevCompte);
}

bool TGenererEcriture::ApprobationAutomatique(const std::string& CptCode) {
  // The dossier's setting is read first, so the query on the third party is spared when approvals
  // are not in use.
  return GestionBAPBAEActive() && TiersBAPBAEAuto(CptCode);
}

// ---- Lists under a line ------------------------------------------------------------------------------------

void TGenererEcriture::CreerListeAnalytique(int32_t NumLgn) {
  TLigneEcriture& ligne = LE.at(static_cast<size_t>(NumLgn));
  // A list that exists is kept with its splits. The list takes the line's code, so the line must
  // have been stored before, except in export mode.
  if (!ligne.ListeAnalytique) ligne.ListeAnalytique = kel::CreerListeAnalytique(ligne.LE_CODE, ExportIN());
}

void TGenererEcriture::AjouterEcheance(int32_t NumLgn, TDateTime EchDate, Currency EchMontant, int32_t EchValEcr,
                                       int32_t EchBqeDossier, int32_t EchBqeTiers, char EchRegl, bool ModeRapide) {
  if (!IndiceLigneExiste(NumLgn)) throw ERangeError(Format("Index de ligne hors limites (%d)", NumLgn));
  // The work is done on a copy of the line, which shares its lists with the held one. The copy has
  // to be put back at the end, or a list created here and the dropped approvals would be lost to
  // LE.
  TLigneEcriture ligne = LE[static_cast<size_t>(NumLgn)];
  if (!ligne.ListeEcheances) ligne.ListeEcheances = CreerListeEcheances(ligne.LE_CODE, ExportIN());
  // The amount is rounded to the dossier's decimals before it enters the list.
  ligne.ListeEcheances->Ajouter(EchDate, KELFormater::ArrondiMonnetaire(EchMontant), EchValEcr, EchBqeDossier,
                                EchBqeTiers, EchRegl, ModeRapide, 0);
  // The due date just added is the last of the list, hence the count less one. Its automatic
  // approval is dated with the line's date, not with the due date.
  if (!ExportIN() && !FImportIN && ApprobationAutomatique(ligne.CPT_CODE))
    TLignesEcriture::ApprouverEcheance(*ligne.ListeEcheances, ligne.ListeEcheances->GetCount() - 1,
                                       DateLigne(ligne.LE_JOUR), CodeCollaborateur(), true, true);
  if (ligne.BAPs) {
    // A line with due dates carries its approvals on them.
    if (!ExportIN() && ligne.LE_CODE > 0)
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM BAP_BAE WHERE LE_CODE = %d", ligne.LE_CODE));
    ligne.BAPs.reset();
  }
  ModifierEnregLigneCache(NumLgn, ligne);
}

void TGenererEcriture::SupprimerEcheances(int32_t NumLgn) { TLignesEcriture::SupprimerEcheances(LE, NumLgn); }

void TGenererEcriture::AjouterBAPEcheance(int32_t NumLgn, int32_t NumEcheance, TDateTime DateBAP,
                                          const std::string& Validateur, bool BapAutomatique) {
  TLignesEcriture::AjouterBAPEcheance(LE, NumLgn, NumEcheance, DateBAP, Validateur, BapAutomatique, true);
}

void TGenererEcriture::AjouterBAPLigneEcriture(int32_t NumLgn, TDateTime DateBAP, const std::string& Validateur,
                                               bool BapAutomatique) {
  TLignesEcriture::AjouterBAPLigne(LE, NumLgn, DateBAP, Validateur, BapAutomatique);
}

void TGenererEcriture::AjouterAnalytique(int32_t NumLgn, const std::string& AnaN1, const std::string& AnaN2,
                                         const std::string& AnaN3, const std::string& /*SecLib*/, Currency AnaDebOrg,
                                         Currency AnaCreOrg, bool ModeRapide, Currency AnaQte, Currency AnaQte2) {
  if (!IndiceLigneExiste(NumLgn)) throw ERangeError(Format("Index de ligne hors limites (%d)", NumLgn));
  // As for due dates, the copy is changed and then put back, so that a list created here stays
  // attached to the held line.
  TLigneEcriture ligne = LE[static_cast<size_t>(NumLgn)];
  if (!ligne.ListeAnalytique) ligne.ListeAnalytique = kel::CreerListeAnalytique(ligne.LE_CODE, ExportIN());
  // The header and the line's date are passed along for the conversion of the amounts into the
  // dossier's currency.
  TLignesEcriture::AjouterAnalytique(ligne, FEcriture, DateLigne(ligne.LE_JOUR), AnaN1, AnaN2, AnaN3, AnaDebOrg,
                                     AnaCreOrg, ModeRapide, AnaQte, AnaQte2);
  // Remembers where splits were added: by account, or by line code while the line has no account
  // yet.
  if (ligne.CPT_CODE.empty())
    FLignesAnaSansCompte.insert(ligne.LE_CODE);
  else
    FComptesLignesAna.insert(ligne.CPT_CODE);
  ModifierEnregLigneCache(NumLgn, ligne);
}

void TGenererEcriture::_AjouterAnalytique(int32_t NumLgn, const std::string& SecAna1, const std::string& SecAna2,
                                          const std::string& SecAna3, Currency MontantOrg, Currency AnaQte,
                                          Currency AnaQte2) {
  // The sign chooses the side: -50 is stored as a credit of 50, 50 as a debit of 50, and 0 goes to
  // the debit side.
  if (MontantOrg < Currency())
    AjouterAnalytique(NumLgn, SecAna1, SecAna2, SecAna3, "", Currency(), -MontantOrg, false, AnaQte, AnaQte2);
  else
    AjouterAnalytique(NumLgn, SecAna1, SecAna2, SecAna3, "", MontantOrg, Currency(), false, AnaQte, AnaQte2);
}

}  // namespace kel
