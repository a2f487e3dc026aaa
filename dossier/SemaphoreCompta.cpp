// Named semaphores of a dossier (see SemaphoreCompta.h).
#include "dossier/SemaphoreCompta.h"

#include <chrono>
#include <random>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/engines/TKELMoteurJet.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/OutilsDossierInternes.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

using outils_dossier::AliasDossier;

TDateTime Maintenant(const THorlogeSemaphore& Horloge) { return Horloge.Maintenant ? Horloge.Maintenant() : Now(); }

void Patienter(const THorlogeSemaphore& Horloge, int32_t Millisecondes) {
  if (Horloge.Patienter) Horloge.Patienter(Millisecondes);
  else std::this_thread::sleep_for(std::chrono::milliseconds(Millisecondes));
}

// Milliseconds from Depuis to Jusqua (both local date-times).
int64_t EcartMs(TDateTime Depuis, TDateTime Jusqua) {
  return static_cast<int64_t>((Jusqua - Depuis) * 86400000.0 + (Jusqua >= Depuis ? 0.5 : -0.5));
}

// The alias of a heartbeat connection: distinct per thread, so that no two connections meet in the registry.
std::string AliasAleatoire(const std::string& Prefixe) {
  static const char Caracteres[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-/\\*_";
  thread_local std::mt19937 generateur{std::random_device{}()};
  std::uniform_int_distribution<size_t> tirage(0, sizeof Caracteres - 2);
  std::string alias = Prefixe;
  for (int i = 0; i < 10; ++i) alias += Caracteres[tirage(generateur)];
  return alias;
}

// SE_DATE of the row; 0 without row or with a null date.
TDateTime LireDate(const std::string& Nom) {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      AliasDossier, Format("SELECT SE_DATE FROM SEMAPHORE WHERE SE_CODE = %s", QuotedStr(Nom)), true, true, false,
      false, true);
  if (requete->Eof()) return 0;
  TField& champ = requete->FieldByName("SE_DATE");
  return champ.IsNull() ? 0 : champ.AsDateTime();
}

}  // namespace

std::string AliasConnexionThread(const std::string& Prefixe) { return AliasAleatoire(Prefixe); }

std::string LitteralDateSemaphore(TDateTime Valeur) { return QuotedStr(FormatDateTime("yyyy-mm-dd hh:nn:ss", Valeur)); }

// ---- TThreadMAJSemaphore -------------------------------------------------------------------------------------

TThreadMAJSemaphore::TThreadMAJSemaphore(TParametres Parametres) : FParametres(std::move(Parametres)) {
  if (FParametres.Periode <= 0) FParametres.Periode = PeriodeMAJSemaphore;
  KELDatabase = std::make_unique<TKELDataBase>();
  const std::string alias = AliasAleatoire("DB_D_COMPTA_SEMAPHORE_");
  KELDatabase->SetName(alias);
  KELDatabase->SetDatabaseName(alias);
  // The dossier's own engine: a file, or the dossier's schema on its server.
  if (FParametres.TypeMoteur.Assigne()) KELDatabase->CreerMoteur(FParametres.TypeMoteur);
}

TThreadMAJSemaphore::~TThreadMAJSemaphore() {
  Stop();
  // The thread closed the connection before it ended; the object goes on the thread that made it.
  KELDatabase.reset();
}

void TThreadMAJSemaphore::Start() {
  std::lock_guard<std::mutex> garde(FVerrou);
  if (FTermine) return;
  FActif = true;
  ++FTenue;
  if (!FThread.joinable()) FThread = std::thread([this] { Execute(); });
  Pause.notify_all();
}

void TThreadMAJSemaphore::Suspendre() {
  std::unique_lock<std::mutex> verrou(FVerrou);
  FActif = false;
  ++FTenue;
  // Nothing to wait for when no refresh runs and no connection is open: the thread, woken or not, can only
  // park (every refresh starts under the lock, after checking the holding).
  if (!FEnCours && !FConnecte) return;
  Pause.notify_all();
  FFini.wait(verrou, [this] { return !FEnCours && !FConnecte; });
}

void TThreadMAJSemaphore::Reprendre(TParametres Parametres) {
  if (Parametres.Periode <= 0) Parametres.Periode = PeriodeMAJSemaphore;
  {
    std::lock_guard<std::mutex> garde(FVerrou);
    // Parked: the thread does not touch the database object, whose connection is closed.
    if (Parametres.TypeMoteur.Assigne() && !(Parametres.TypeMoteur == FParametres.TypeMoteur))
      KELDatabase->CreerMoteur(Parametres.TypeMoteur);
    FParametres = std::move(Parametres);
  }
  Start();
}

void TThreadMAJSemaphore::Stop() {
  {
    std::lock_guard<std::mutex> garde(FVerrou);
    FTermine = true;
    FActif = false;
    ++FTenue;
  }
  Pause.notify_all();
  if (FThread.joinable()) FThread.join();
}

int32_t TThreadMAJSemaphore::NbRafraichissements() const {
  std::lock_guard<std::mutex> garde(FVerrou);
  return FNbRafraichissements;
}

bool TThreadMAJSemaphore::Connecte() const {
  std::lock_guard<std::mutex> garde(FVerrou);
  return FConnecte;
}

void TThreadMAJSemaphore::Execute() {
  std::unique_lock<std::mutex> verrou(FVerrou);
  const auto fermer = [&] {
    verrou.unlock();
    Fermer();
    verrou.lock();
    FConnecte = false;
    FFini.notify_all();
  };
  for (;;) {
    // Parked (or ended): the connection goes first, so that a parked heartbeat holds none.
    if ((!FActif || FTermine) && FConnecte) {
      fermer();
      continue;
    }
    if (FTermine) return;
    if (!FActif) {
      Pause.wait(verrou, [this] { return FActif || FTermine; });
      continue;
    }
    const uint64_t tenue = FTenue;
    const auto finie = [this, tenue] { return FTermine || FTenue != tenue; };
    if (Pause.wait_for(verrou, std::chrono::milliseconds(FParametres.Periode), finie)) continue;
    const TParametres parametres = FParametres;
    FEnCours = true;
    FConnecte = true;
    verrou.unlock();
    bool echec = false;
    try {
      Rafraichir(parametres);
    } catch (const std::exception& e) {
      // The row then ages and is taken over by a waiter: nothing else to do from here.
      KELLog::Ecrire("TThreadMAJSemaphore.Execute", NomClasseException(e) + " | " + MessageException(e));
      echec = true;
    }
    verrou.lock();
    FEnCours = false;
    if (!echec) ++FNbRafraichissements;
    FFini.notify_all();
    if (echec) {
      // The heartbeat of this holding ends here; a later holding tries a fresh connection.
      fermer();
      Pause.wait(verrou, finie);
    }
  }
}

void TThreadMAJSemaphore::Rafraichir(const TParametres& Parametres) {
  if (!KELDatabase->Connected())
    InitBDD(KELDatabase.get(), Parametres.Fichier, false, Parametres.MotDePasse, Parametres.CodeCabinet,
            Parametres.CodeDossier);
  const TDateTime maintenant = Parametres.Maintenant ? Parametres.Maintenant() : Now();
  // Straight to the engine: the registry of aliases belongs to the main thread.
  KELBdd::ExecuterSQL(*KELDatabase, Format("UPDATE SEMAPHORE SET SE_DATE = %s WHERE SE_CODE = %s AND SE_VAL = %s",
                                           LitteralDateSemaphore(maintenant), QuotedStr(Parametres.Nom),
                                           QuotedStr(Parametres.CodeSession)));
}

void TThreadMAJSemaphore::Fermer() {
  if (!KELDatabase->Connected()) return;
  try {
    KELDatabase->Close();
  } catch (const std::exception& e) {
    KELLog::Ecrire("TThreadMAJSemaphore.Fermer", NomClasseException(e) + " | " + MessageException(e));
  }
}

// ---- TAttenteSemaphore -----------------------------------------------------------------------------------------

TAttenteSemaphore::TAttenteSemaphore(const THorlogeSemaphore& Horloge) : TAttente("AttenteSemaphore"), FHorloge(Horloge) {
  SetTexte("Un traitement est actuellement en cours par un autre utilisateur. Veuillez patienter quelques instants...");
  SurTraitement = [this](TAttente*) { Attendre(); };
}

void TAttenteSemaphore::Executer(const std::string& ANom, bool AbandonPossible) {
  FNomSemaphore = ANom;
  FTraitementAnnule = false;
  SetAfficherBoutonAnnuler(AbandonPossible);
  TAttente::Executer();
}

void TAttenteSemaphore::Attendre() {
  FTraitementAnnule = false;
  const std::string code = QuotedStr(FNomSemaphore);
  TDateTime date = LireDate(FNomSemaphore);
  if (date == 0) {
    // A row without date can never age: it counts as free at once. A null date is read as 0 too, so it
    // goes with it (else the retry would find the row again and wait for ever).
    KELBdd::ExecuterSQL(AliasDossier,
                        Format("DELETE * FROM SEMAPHORE WHERE SE_CODE = %s AND (SE_DATE = 0 OR SE_DATE IS NULL)", code));
    return;
  }
  const auto abandonne = [&] { return EcartMs(date, Maintenant(FHorloge)) >= DelaiAbandonSemaphore; };
  for (;;) {
    if (abandonne()) {
      KELBdd::ExecuterSQL(AliasDossier, Format("DELETE * FROM SEMAPHORE WHERE SE_CODE = %s", code));
      return;
    }
    if (EstThreadPrincipal()) {
      while (!ValeurBoutonAnnuler() && !abandonne()) {
        Patienter(FHorloge, AttenteSemaphoreThreadPrincipal);
        Rafraichir();
      }
      if (ValeurBoutonAnnuler()) {
        FTraitementAnnule = true;
        return;
      }
    } else {
      Patienter(FHorloge, AttenteSemaphoreAutreThread);
    }
    date = LireDate(FNomSemaphore);
  }
}

// ---- TKELSemaphoreCompta ----------------------------------------------------------------------------------------

TKELSemaphoreCompta::TKELSemaphoreCompta(THorlogeSemaphore Horloge)
    : FHorloge(std::move(Horloge)), AttenteSemaphore(std::make_unique<TAttenteSemaphore>(FHorloge)) {}

TKELSemaphoreCompta::~TKELSemaphoreCompta() {
  std::lock_guard<std::recursive_mutex> garde(SCSemaphore);
  for (auto& [nom, info] : DictionnaireMAJSemaphore) {
    if (info.Thread) info.Thread->Stop();
  }
  DictionnaireMAJSemaphore.clear();
  FThreadsAuRepos.clear();
}

std::string TKELSemaphoreCompta::CodeSession() const {
  return FHorloge.CodeSession ? FHorloge.CodeSession() : CodeSessionDossier();
}

int32_t TKELSemaphoreCompta::Compteur(const std::string& Nom) const {
  std::lock_guard<std::recursive_mutex> garde(SCSemaphore);
  auto it = DictionnaireMAJSemaphore.find(Nom);
  return it == DictionnaireMAJSemaphore.end() ? 0 : it->second.Compteur;
}

bool TKELSemaphoreCompta::LireDetenteur(const std::string& Nom, std::string& Detenteur) {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      AliasDossier, Format("SELECT SE_VAL FROM SEMAPHORE WHERE SE_CODE = %s", QuotedStr(Nom)), true, true, false,
      false, true);
  if (requete->Eof()) return false;
  Detenteur = requete->FieldByName("SE_VAL").AsString();
  return true;
}

TResultatSemaphore TKELSemaphoreCompta::Activer(const std::string& Nom, bool AbandonPossible) {
  std::lock_guard<std::recursive_mutex> garde(SCSemaphore);
  if (auto it = DictionnaireMAJSemaphore.find(Nom); it != DictionnaireMAJSemaphore.end()) {
    ++it->second.Compteur;
    return TResultatSemaphore::Succes;
  }
  const std::string code = CodeSession();
  // What the heartbeat needs is read before the row is written: a failure here leaves no row that nothing
  // would refresh.
  TThreadMAJSemaphore::TParametres parametres;
  parametres.Nom = Nom;
  parametres.CodeSession = code;
  parametres.Fichier = RepDossierCompta() + "/D_COMPTA.MDB";
  if (TKELDataBase* base = TKELDataBase::ChercherDataBase(AliasDossier)) {
    if (auto* jet = dynamic_cast<TKELMoteurJet*>(base->Moteur())) parametres.MotDePasse = jet->MotDePasse();
  }
  parametres.CodeCabinet = CodeCabinetEnCours();
  parametres.CodeDossier = CodeDossierEnCours();
  parametres.Periode = FHorloge.PeriodeMAJ > 0 ? FHorloge.PeriodeMAJ : PeriodeMAJSemaphore;
  parametres.Maintenant = FHorloge.Maintenant;
  parametres.TypeMoteur = TypeMoteurDossier();
  const auto inserer = [&] {
    KELBdd::ExecuterSQL(AliasDossier,
                        Format("INSERT INTO SEMAPHORE (SE_CODE, SE_VAL, SE_DATE) VALUES (%s, %s, %s)", QuotedStr(Nom),
                               QuotedStr(code), LitteralDateSemaphore(Maintenant(FHorloge))),
                        true);
  };
  bool insere = false;
  try {
    inserer();
    insere = true;
  } catch (const std::exception&) {
    // The refused insertion is the normal sign of a taken semaphore, handled below.
  }
  if (!insere) {
    std::string detenteur;
    if (!LireDetenteur(Nom, detenteur)) {
      // No row: the insertion failed for another reason. Waiting would find no row and retry for ever, so
      // one more attempt, then its error.
      try {
        inserer();
        insere = true;
      } catch (const std::exception&) {
        if (!LireDetenteur(Nom, detenteur)) throw;
      }
    }
    if (!insere) {
      KELLog::Signaler(Format("Le semaphore \"%s\" existe déjà : on attend", Nom));
      AttenteSemaphore->Executer(Nom, AbandonPossible);
      if (AttenteSemaphore->TraitementAnnule()) return TResultatSemaphore::Abandon;
      return Activer(Nom, false);
    }
  }
  TInfoSemaphore& info = DictionnaireMAJSemaphore[Nom];
  info.Nom = Nom;
  info.Compteur = 1;
  if (FThreadsAuRepos.empty()) {
    info.Thread = std::make_unique<TThreadMAJSemaphore>(std::move(parametres));
    info.Thread->Start();
  } else {
    info.Thread = std::move(FThreadsAuRepos.back());
    FThreadsAuRepos.pop_back();
    info.Thread->Reprendre(std::move(parametres));
  }
  return TResultatSemaphore::Succes;
}

void TKELSemaphoreCompta::Desactiver(const std::string& Nom) {
  std::lock_guard<std::recursive_mutex> garde(SCSemaphore);
  auto it = DictionnaireMAJSemaphore.find(Nom);
  if (it == DictionnaireMAJSemaphore.end()) return;
  if (it->second.Compteur > 1) {
    --it->second.Compteur;
    return;
  }
  // The heartbeat is parked before the row goes, so that it cannot refresh a row taken meanwhile by another.
  it->second.Thread->Suspendre();
  FThreadsAuRepos.push_back(std::move(it->second.Thread));
  DictionnaireMAJSemaphore.erase(it);
  // Released where a treatment ends, failure included: a row that cannot go is left to age without its
  // heartbeat, as a stopped process's is, and is taken over 31.5 seconds later.
  try {
    KELBdd::ExecuterSQL(AliasDossier,
                        Format("DELETE * FROM SEMAPHORE WHERE SE_CODE = %s AND SE_VAL = %s", QuotedStr(Nom),
                               QuotedStr(CodeSession())),
                        true);
  } catch (const std::exception& e) {
    KELLog::Ecrire("TKELSemaphoreCompta.Desactiver", NomClasseException(e) + " | " + MessageException(e));
  }
}

bool TKELSemaphoreCompta::EstDisponible(const std::string& Nom, bool AfficherMessage) {
  const std::string code = CodeSession();
  std::string detenteur;
  bool tenu = LireDetenteur(Nom, detenteur);
  // Our own row is refreshed by our own heartbeat and would never age: waiting for it would never end.
  if (tenu && detenteur != code) {
    AttenteSemaphore->Executer(Nom, true);
    if (AttenteSemaphore->TraitementAnnule()) {
      detenteur.clear();
      tenu = LireDetenteur(Nom, detenteur);
    } else {
      tenu = false;
    }
  }
  const bool disponible = !tenu || detenteur == code;
  if (!disponible && AfficherMessage) {
    if (detenteur == DetenteurAccesClient)
      KelMessageDlg::Afficher("Un utilisateur i-Praxova est en cours de traitement sur ce module !", mtWarning, mbOKSeul);
    else
      KelMessageDlg::Afficher(Format("Le collaborateur \"%s\" est en cours de traitement sur ce module !", detenteur),
                              mtWarning, mbOKSeul);
  }
  return disponible;
}

TDateTime TKELSemaphoreCompta::ObtenirDate(const std::string& Nom) const { return LireDate(Nom); }

TKELSemaphoreCompta& SemaphoreCompta() {
  // The registry of database objects is made first, so that it outlives the heartbeats' connections,
  // which the semaphores free at the end of the process.
  TKELDataBase::ChercherDataBase(std::string());
  static TKELSemaphoreCompta semaphores;
  return semaphores;
}

}  // namespace kel
