// The client of the accounting service over JSON and HTTP(S): each operation builds its action path and JSON
// body (names and statements enciphered by TCryptageWCF), posts it through a TWebPostService, and turns the
// answer or the failure into a result, an exception, a retry or the end of the run.
//
// The retry policy (TraiterErreur) is the one of both service clients: a synchronous client raises at once
// for any action but "Select"; a 400, or a call off the main thread, raises at once; otherwise the time-out
// goes from 10 s to 30 s silently, then the connection-problem dialog counts the attempts (60 s and 90 s
// time-outs at the 3rd and last; TPolitiqueEssais). Without an operator the dialog never waits for anyone, and
// once MaxEssais attempts are spent, or the policy's five minutes of retries, the run ends (EFinProcessus, exit
// code 1) after the message and "L'application va se fermer !" went to the report, even for a refused
// connection.
//
// A background send (the asynchronous client) never drops a write silently: a failure it meets, a cache error
// or a time-out during a block included, is raised, and the engine keeps it as ErreurAsynchrone, which the
// next synchronous send loop raises.
//
// Neither the address's query string (the session's UUID) nor the pass phrase is traced or reported; a plain
// "http" address that is not on this machine gets one report warning, as the statements then travel readable.
// One send loop at a time per client (SCPoster); the operations that send directly share the same lock. Each
// operation borrows an HTTP client from the pool of its address and mode (TKELWCFPool) and gives it back at
// its end.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "data/remote/IServiceComptabilite.h"
#include "data/remote/TKELClientServiceComptabiliteBase.h"
#include "data/remote/json/TCryptageWCF.h"
#include "data/remote/web/TKELWCFPool.h"
#include "data/remote/web/TWebPostService.h"
#include "ui/TFormErreurServeur.h"

namespace kel {

// Called when the server reports a cache error: the engine re-opens its connection.
using TEvRafrachirCache = std::function<void()>;

class KELClientServiceComptabiliteWCFUtils {
public:
  // The value after "AParametre=" (first occurrence, case as written) up to "&" or the end; "" when absent.
  static std::string ExtraireParametre(const std::string& AUrl, const std::string& AParametre);
  // The address's path without scheme and host, then "/", Service and "/".
  static std::string ObtenirAction(const std::string& AUrl, const std::string& Service);
};

class KELClientServiceComptabiliteUtils {
public:
  // True when the text, upper-cased, contains "ERREUR CACHE".
  static bool ErreurCache(const std::string& Erreur);
  // The error dialog (the run report without an operator) whose only button reads "Fermer l'application", at
  // least 120 pixels wide, with "L'application va se fermer !"; then FermerAppli true and ReponseDlg 7.
  static void AfficherDialogueFermetureApplication(const std::string& Msg, bool& FermerAppli, int& ReponseDlg);
};

class TKELClientServiceComptabiliteWCF : public TKELClientServiceComptabiliteBase {
public:
  static constexpr const char* Service = "ServiceKelProd.svc";

  // AUrl: the service address, its query string holding "UUID=" (16 characters at least, else
  // TKELDALException "La clé de chiffrement ne correspond pas à une clé de 128 bits !") and "cnx=". Without
  // the pass phrase setting (PhraseCryptageServicesWeb) TKELDALException names it, before anything is sent.
  TKELClientServiceComptabiliteWCF(const std::string& AUrl, int Timeout, TEvRafrachirCache EvRafraichirCache,
                                   bool Async);
  ~TKELClientServiceComptabiliteWCF() override;

#include "data/remote/IServiceComptabiliteOperations.h"

  void SetTimeout(int32_t Valeur) override;

  // The HTTP client's current time-out (tests watch the policy's steps).
  int TimeoutClient() const { return FWebPrete ? FWebPrete->TimeOut() : FPool->Timeout(); }
  const std::shared_ptr<TKELWCFPool>& WCFPool() const { return FPool; }
  TFormErreurServeur* FormErreurServeur() const { return FFormErreurServeur.get(); }

private:
  // The send loop; returns the answer text.
  std::string GestionExecuter(const std::string& ActionJSON, const std::string& Corps);
  // One direct send (no loop): the answer text; the HTTP client's exception passes through.
  std::string EnvoyerDirect(const std::string& ActionJSON, const std::string& Corps);
  void Preparer(const std::string& ActionJSON, const std::string& Corps);
  void TraiterErreur(const std::string& Texte, bool ConnexionRefusee);
  void RafraichirCache();
  void Terminer();
  std::string DbConnexion(const TBase& Base) const;
  std::string Crypter(const std::string& Texte) const { return Cryptage.CrypterCle(Texte); }

  std::string Url;
  std::string FPrefixeAction;
  std::string NomBaseDeDonneesEncrypte;
  bool FermerAppli = false;
  bool PremiereConnexion = false;
  std::recursive_mutex SCPoster;
  TCryptageWCF Cryptage;
  std::unique_ptr<TFormErreurServeur> FFormErreurServeur;
  int ReponseDlg = 7;
  // When the retries of the send loop's request began (the end of its first failure); none yet: zero.
  std::chrono::steady_clock::time_point FDebutReprises{};
  std::atomic<int> TimeoutGlobal;
  TEvRafrachirCache CEvRafrachirCache;
  std::string FMessageFermeture;
  // The HTTP client borrowed from the pool for the operation in progress (under SCPoster), given back when
  // the operation ends however it ends.
  std::shared_ptr<TKELWCFPool> FPool;
  std::unique_ptr<TWebPostService> FWebPrete;
  int FNbEmprunts = 0;
  TWebPostService& Web() const { return *FWebPrete; }
  class TEmprunt;
};

}  // namespace kel
