// TKELMoteurWebService ("WS"): the engine of a database hosted behind the accounting service. The data layer
// gives it the locations that begin with "HTTP"; it turns the engine operations into calls of the service,
// over JSON (TKELClientServiceComptabiliteWCF) or gRPC (TKELClientServiceComptabiliteGRPC).
//
// Reads are synchronous. Writes go at once when the server's database is not MySQL or when the caller
// forces it; on a MySQL server they go into a write queue that a sender thread sends in order through the
// asynchronous client, so that the caller does not wait for the network. A failure of a queued write is
// kept by the synchronous client and raised by the next synchronous call, and at the latest by
// FermerConnexion, which first lets the sender send everything. Inside a transaction block the writes are
// collected and sent as BlocTransactionnel calls of at most 300 orders. A read, or a write that cannot wait in
// the block, sends what the block holds first: it sees the caller's writes and follows them.
//
// Numbering inside a block (on a MySQL server): a row that needs its auto-increment value takes, in the block,
// the code after the last one the server gave this engine for its table, written into its INSERT, so that
// the caller goes on without a call; the first such row of a table, or one after a row the server numbered
// without telling this engine, is sent at once (after what the block holds) and gives the server's code. A
// row another program inserted meanwhile under the same code makes the block's call fail, whole: nothing
// is ever written under a code that was not free.
//
// Order of the writes: a read, a block send and the closing wait until the queue is empty and the sender
// has no order in flight, so that nothing the caller wrote before can be overtaken.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/KELBdd.h"
#include "data/TKELDAL.h"
#include "data/remote/IServiceComptabilite.h"

namespace kel {

class TMemTable;

// The transport of the service; the "Service" setting gives its ordinal.
enum class TTypeService { WCF = 0, GRPC = 1 };

struct TTempsTransmissionMoteur {
  int32_t TpsClientVersServeur = 0;  // ms, the whole call seen from here
  int32_t TpsServeurVersService = 0;  // ms, as the service reports it
};

class TKELMoteurWebService : public TKELDAL, public IKELMoteurWebService, public IKELTimeOutWebService {
public:
  // Milliseconds of each time-out class.
  static int32_t Millisecondes(TTimeOut Valeur);
  // Orders per BlocTransactionnel call.
  static constexpr size_t TailleBloc = 300;

  TKELMoteurWebService();
  ~TKELMoteurWebService() override;

  // ---- Settings ----------------------------------------------------------------------------------------
  const std::string& Url() const { return FUrl; }
  // The whole address; after the opening Url() is the part before "?" (the clients keep the whole one).
  void SetUrl(const std::string& Valeur) {
    FUrl = Valeur;
    FUrlComplete = Valeur;
  }
  std::string NomBaseDeDonnees() const override { return FNomBaseDeDonnees; }
  void SetNomBaseDeDonnees(const std::string& Valeur) { FNomBaseDeDonnees = Valeur; }
  TTypeService TypeService() const { return FTypeService; }
  void SetTypeService(TTypeService Valeur) { FTypeService = Valeur; }
  const std::string& BaseDeReference() const { return FBaseDeReference; }
  void SetBaseDeReference(const std::string& Valeur) { FBaseDeReference = Valeur; }
  bool NomBaseRenomme() const { return FNomBaseRenomme; }
  void SetNomBaseRenomme(bool Valeur) { FNomBaseRenomme = Valeur; }
  bool EnregistrerRequetesEnCache() const { return FEnregistrerRequetesEnCache; }
  void SetEnregistrerRequetesEnCache(bool Valeur) { FEnregistrerRequetesEnCache = Valeur; }
  bool AffichageErreurConnexion() const { return FAffichageErreurConnexion; }
  void SetAffichageErreurConnexion(bool Valeur) { FAffichageErreurConnexion = Valeur; }
  std::optional<TTimeOut> TimeOut() const { return FTimeOut; }
  // A new class sets both clients' time-out.
  void SetTimeOut(TTimeOut Valeur) override;
  bool GetConnecte() const override;
  bool GetBaseMySQL() const override;
  bool TransactionsBloquees() const;
  // True empties the write queue; the orders dropped are reported.
  void SetTransactionsBloquees(bool Valeur);

  // The clients (null before the first opening).
  IKELClientServiceComptabilite* ClientServiceComptaSync() const { return FClientSync.get(); }
  IKELClientServiceComptabilite* ClientServiceComptaAsync() const { return FClientAsync.get(); }
  const TParametresConnexion& ParametresConnexion() const { return FParametresConnexion; }
  // Orders waiting in the write queue or being sent by the sender thread; orders of the open block.
  size_t NbOrdresEnAttente() const;
  size_t NbOrdresBloc() const;
  size_t OrdresBlocEnAttente() const override { return NbOrdresBloc(); }
  size_t OrdresBlocEnvoyes() const override;
  bool BlocEnEchec() const override;
  // TailleBloc on a MySQL server, whose blocks are sent as they are; 0 elsewhere (writes go one by one).
  size_t OrdresParEnvoiBloc() const override;

  // ---- The abstract engine -----------------------------------------------------------------------------
#include "data/TKELDALOperations.h"
  // EnvoyerRequeteParametree is not offered by this engine.
  void AdapterRequeteGeneree(std::string& Requete) override;
  void AnnulerBlocTransactionnel() override;
  std::string NomMoteur() const override { return "WS"; }
  void Rafraichir() override {}
  void EnvoyerRequeteSansAdaptation(const std::string& Requete) override;
  // Inside a block on a MySQL server: the INSERT goes into the block, numbered there when RenvoyerAutoInc and
  // the table's next code is known. False elsewhere (the query's way then runs it).
  bool InsererSansDataSet(const std::string& Requete, bool RenvoyerAutoInc, std::string& Table,
                          int32_t& AutoInc) override;
  int32_t NbEnregFindKey(TKELDataSet& Table) override;

  // ---- Own operations -----------------------------------------------------------------------------------
  // Waits for the queue to be sent, then closes the service session (when the firm's commons close);
  // nothing once the run's end was noted (the service is gone).
  void FermerConnexionService() override;
  TTempsTransmissionMoteur RecupererTempsTransmission(const std::string& Requete);
  // The statement's kind: 0 read, 1 INSERT, 2 UPDATE, 3 DELETE; structure changes and other orders raise.
  int32_t TypeOrdre(const std::string& Requete) const;
  // The last name of a path (Windows or local separators) followed by "\": the dossier's name on the
  // service, the same from every workstation.
  static std::string RepertoireDossier(const std::string& Rep);
  // Dossier files: the names to fetch from the server (each followed by ";"); FichNonTrouves receives the
  // names the server does not hold. SLHash and SLTaille are "path=digest" and "path=size" lines.
  std::string ObtenirFichiersModifies(const std::string& Rep, const TStringList& SLHash, const TStringList& SLTaille,
                                      const std::vector<std::string>& ExtensionsARecuperer,
                                      std::string& FichNonTrouves) override;
  // The content of a file as the service sent it; nothing, with a warning, when it could not be fetched.
  std::optional<std::string> RecevoirFichier(const std::string& Fichier) override;
  void EnvoyerFichiers(const std::string& Rep, const std::string& FichiersASupprimer, const std::string& NomFichier,
                       const std::string& ContenuFichier) override;

  // Queues or sends one write; the order's code (0 when sent at once).
  int32_t AjouterTransaction(const std::string& Ordre, const TRequeteBDDParam& Requete, bool AutoInc,
                             bool Synchrone);
  // The outcome of a queued auto-increment insert: -1 while unknown, -2 for a failure (Message says why).
  int32_t AttendreResultat(int32_t Code, std::string& Message);

private:
  void EnvoyerOrdreDirect(const std::string& requete);
  struct TOrdre {
    int32_t Code = 0;
    std::string Ordre;  // "Insert", "Update", "Delete" or "Requete"
    TRequeteBDDParam Requete;
    bool AutoInc = false;
  };

  TRequeteBDDParam Ordre(const std::string& Requete, const std::string& Table, const std::string& ChampAutoInc = "") const;
  TRequeteSelectBDDParam OrdreSelect(const std::string& Requete, const std::string& Table, bool InfosChamps,
                                     bool AvecNomBase = true) const;
  void OuvrirSiNecessaire();
  // Sends one write on the chosen client; false and ResultatTexte the message when it failed (the
  // synchronous client's failures raise).
  bool ExecuterTransaction(const std::string& NomOrdre, const TRequeteBDDParam& Requete, int32_t Code,
                           std::string& ResultatTexte, bool Synchrone);
  TResultatSelect ExecuterSelect(const std::string& Requete, const std::string& Table, bool InfosChamps);
  // Waits until the queue is empty and nothing is in flight.
  void AttendreFileVide();
  void EnvoyerBloc();
  // Ends the block: the clients told, the orders held dropped.
  void FermerBloc();
  // Sends every order the open block holds (nothing when none); a failed call leaves the block failed, its
  // later orders dropped and counted.
  void EnvoyerBlocEnAttente();
  void AbandonnerBloc();
  // Numbering inside a block: the row of a dataset given its code in the block (false when it cannot be: the
  // code is not known, or the server numbers the table's rows here); the code the server gave a row; a table
  // whose rows the server numbered without telling ("*": every table).
  bool NumeroterAjout(TKELDataSet& DataSet, const TValeursChamps* ValeurChamps);
  int32_t* ProchainCode(const std::string& Table);
  void NoterCodeServeur(const std::string& Table, int32_t Code);
  void OublierNumerotation(const std::string& Table);
  void BoucleEnvoi();
  void ArreterEnvoi();
  void DefinirTimeoutClients(int32_t Ms);
  // The time-out the clients come back to after a call that waited longer: the class set (SetTimeOut), else
  // Defaut.
  int32_t TimeoutRetour(int32_t Defaut) const { return FTimeOut ? Millisecondes(*FTimeOut) : Defaut; }
  void ChargerLignes(TKELDataSet& DataSet, const TResultatSelect& Resultat);
  // Raises the error a background send left, if any.
  void LeverErreurAsynchrone();
  [[noreturn]] void FermerApplication(const std::string& Message);

  std::string FUrl;
  std::string FUrlComplete;
  std::string FNomBaseDeDonnees;
  TTypeService FTypeService = TTypeService::WCF;
  std::string FBaseDeReference;
  bool FNomBaseRenomme = false;
  bool FEnregistrerRequetesEnCache = false;
  bool FAffichageErreurConnexion = true;
  std::optional<TTimeOut> FTimeOut;
  mutable std::mutex SCConnecte;
  bool FConnecte = false;
  bool FBaseMySQL = true;
  mutable std::mutex SCTransactionsBloquees;
  bool FTransactionsBloquees = false;
  bool FFiddler = false;
  bool FReinitialisationConnexion = false;

  std::unique_ptr<IKELClientServiceComptabilite> FClientSync;
  std::unique_ptr<IKELClientServiceComptabilite> FClientAsync;
  TParametresConnexion FParametresConnexion;
  TBase FParamBdd;
  TResultatSelect LeResultatSelect;

  // Write queue and sender.
  mutable std::mutex SCTransaction;
  std::condition_variable FEvenement;   // the sender's wake-up
  std::condition_variable FFileVidee;   // the queue emptied or an order came back
  std::deque<TOrdre> FFile;
  size_t FEnVol = 0;
  int32_t FDernierCode = 0;
  bool FArretDemande = false;
  std::thread FThreadTransaction;

  // Results of queued auto-increment inserts: code -> (result, message).
  std::mutex SCResultat;
  std::condition_variable FResultatStocke;
  std::map<int32_t, std::pair<int32_t, std::string>> FResultats;

  // Orders of the open block.
  mutable std::mutex SCBloc;
  std::vector<TOrdre> FBloc;
  int32_t FDernierCodeBloc = 0;
  // A call of the open block failed: its later orders are dropped and counted.
  bool FBlocEnEchec = false;
  size_t FNbAbandonnes = 0;
  size_t FOrdresBlocEnvoyes = 0;

  std::vector<std::pair<TKELDataSet*, std::unique_ptr<TMemTable>>> FReferences;

  // The next code of each table (upper-case name) a block's row may take; FInsertionNumerotee while such a
  // row's INSERT is queued.
  std::map<std::string, int32_t> FProchainsCodes;
  bool FInsertionNumerotee = false;
};

}  // namespace kel
