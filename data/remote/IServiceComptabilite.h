// What the two transports of the accounting service (gRPC and JSON) exchange, in plain records that the
// remote engine fills and the clients turn into bytes: the message records with the names of the service's
// contract, its two enumerations, the operations of IServiceComptabilite, and IKELClientServiceComptabilite,
// the client members the engine drives (time-outs, block and volume flags, the error left by a background
// send). Both clients implement IKELClientServiceComptabilite, which carries the operations too, so the engine
// holds one pointer whatever the transport.
//
// Every record starts all-zero (empty texts, false, 0, empty lists, nested records all-zero), as a reader of
// the service's messages does. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/TKELDALException.h"

namespace kel {

// The server's kind of database; the ordinal travels.
enum class TTypeMoteur : int32_t { Aucun = 0, MySQL = 1, KEL = 2 };

// Kind of one order of a transaction block; the ordinal travels.
enum class TTypeOrdre : int32_t {
  ORDRE_SELECT = 0,
  ORDRE_UPDATE = 1,
  ORDRE_DELETE = 2,
  ORDRE_INSERT = 3,
  ORDRE_EXISTE = 4,
  ORDRE_REQUETE = 5,
  ORDRE_OUVRIRCONN = 6,
  ORDRE_FERMERCONN = 7,
  ORDRE_EXECUTER = 8,
};

// The database addressed.
struct TBase {
  std::string NomBDD;
  bool EstRenommee = false;
  uint64_t VersionBaseSql = 0;  // always 0 from this client
  bool Fiddler = false;         // debugging mode: the JSON transport sends its texts in clear
  bool IgnorerMiseAJour = false;
};

// Answer of OuvrirConnexion.
struct TMoteur {
  TTypeMoteur TypeMoteur = TTypeMoteur::Aucun;
  std::string NomTypeMoteur;
  std::string Message;  // notice from the server
};

struct TLog {
  bool Actif = false;  // the client's trace is on
};

// Sent with every gRPC request.
struct TParametresConnexion {
  std::string Cnx;   // the "/CNX=" value of the parameter line
  std::string Uuid;  // the "/UUID=" value of the parameter line
  TLog Log;
};

struct TOuvertureConnexion {
  TBase Bdd;
  std::string NomBDDReference;
  bool EnregistrerRequetesCache = false;
};

struct TOuvertureConnexionParam {
  TOuvertureConnexion OuvertureConnexion;
  TParametresConnexion ParamConnexion;
};

// One row of a result: its values as texts, in column order.
struct TListeValeurs {
  std::vector<std::string> Valeurs;
};

// One column of a result.
struct TProprietesChamp {
  std::string DataType;  // type name as the structure files write it
  std::string DisplayLabel;
  std::string FieldName;
  int32_t Size = 0;
  bool Required = false;
};

struct TResultatSelect {
  std::vector<std::string> Champ;                // column names
  std::vector<TListeValeurs> ListeValeurs;       // rows
  std::vector<TProprietesChamp> Proprietes;      // column descriptions, only when asked
};

// One dossier file; ContenuFichier is the content as Base64 text.
struct TContenuFichier {
  TBase Bdd;
  std::string NomDossier;
  std::string NomFichier;
  std::string ContenuFichier;
};

struct TContenueFichierParam {
  TContenuFichier ContenuFichier;
  TParametresConnexion ParamConnexion;
};

struct TFermetureDossier {
  TBase Bdd;
  std::string NomDossier;
  TContenuFichier ContenuFichier;  // fields empty when no file is stored
  std::vector<std::string> FichiersSupprimes;
};

struct TFermetureDossierParam {
  TFermetureDossier FermetureDossier;
  TParametresConnexion ParamConnexion;
};

// One local file.
struct TInfosFichiers {
  std::string NomFichier;  // without folder
  std::string Hash;
  std::string Taille;  // size in bytes as decimal text
};

struct TOuvertureDossier {
  TBase Bdd;
  std::string NomDossier;  // last name of the dossier folder followed by a backslash
  std::vector<TInfosFichiers> InfosFichiers;
  std::string ExtensionASynchroniser;  // extensions, each followed by ";"
};

struct TOuvertureDossierParam {
  TOuvertureDossier OuvertureDossier;
  TParametresConnexion ParametresConnexion;
};

struct TResultatsSynchroOuvertureDossier {
  std::vector<std::string> FichiersNonTrouves;
  std::vector<std::string> FichiersARecuperer;
};

struct TTempsTransmission {
  uint64_t TpsTransmission = 0;  // ms
};

// One statement.
struct TRequeteBdd {
  TBase Bdd;
  std::string Requete;
  std::string Table;
  std::string ChampAutoInc;
  bool Fiddler = false;  // always false from this client: Bdd.Fiddler is the flag that counts
};

struct TRequeteSelectBDD {
  TRequeteBdd Requete;
  bool RenvoyerInfosChamps = false;
};

struct TRequeteSelectBDDParam {
  TRequeteSelectBDD RequeteSelectBDD;
  TParametresConnexion ParametresConnexion;
};

struct TRequeteBDDParam {
  TRequeteBdd Requete;
  TParametresConnexion ParamConnexion;
};

struct TResultatExecution {
  int32_t Resultat = 0;  // rows affected
};

struct TResultatInsert {
  int32_t Resultat = 0;  // new auto-increment value
};

struct TResultatExiste {
  bool Resultat = false;
};

struct TBaseParam {
  TBase Base;
  TParametresConnexion ParamConnexion;
};

// One order of a block.
struct TBlocDeTransaction {
  TTypeOrdre Ordre = TTypeOrdre::ORDRE_SELECT;
  TRequeteBdd Requete;
};

struct TListeBlocDeTransaction {
  std::vector<TBlocDeTransaction> ListeBlocTransac;
};

struct TBlocTransactionnelParam {
  TListeBlocDeTransaction ListeBlocDeTransaction;
  TParametresConnexion ParamConnexion;
};

// The operations, in the order of the service's method table.
enum class TOperationService {
  BlocTransactionnel,
  Executer,
  ExecuterRequete,
  ExecuterRequeteDelete,
  ExecuterRequeteInsert,
  ExecuterRequeteSelect,
  ExecuterRequeteUpdate,
  Exist,
  OuvrirConnexion,
  FermerConnexion,
  SynchroFermetureDossier,
  SynchroOuvertureDossier,
  SynchroRecuperationFichier,
  RecupererTempsTransmission,
};

// Name of the operation on each transport: the gRPC method ("Existe" for Exist) and the JSON action
// ("Requete", "Delete", "Insert", "Select", "Update" for the statement operations).
const char* NomMethodeGRPC(TOperationService Operation);
const char* NomActionJSON(TOperationService Operation);

// The accounting service's operations. A failure raises (TKELDALException, or the transport's exception).
class IServiceComptabilite {
public:
  virtual ~IServiceComptabilite() = default;

  virtual void BlocTransactionnel(const TBlocTransactionnelParam& Param) = 0;
  // Rows affected.
  virtual int32_t Executer(const TRequeteBDDParam& Param) = 0;
  virtual void ExecuterRequete(const TRequeteBDDParam& Param) = 0;
  virtual void ExecuterRequeteDelete(const TRequeteBDDParam& Param) = 0;
  // New auto-increment value (0 from an asynchronous client, which reads no answer).
  virtual int32_t ExecuterRequeteInsert(const TRequeteBDDParam& Param) = 0;
  virtual TResultatSelect ExecuterRequeteSelect(const TRequeteSelectBDDParam& Param) = 0;
  virtual void ExecuterRequeteUpdate(const TRequeteBDDParam& Param) = 0;
  virtual bool Exist(const TBaseParam& Param) = 0;
  virtual TMoteur OuvrirConnexion(const TOuvertureConnexionParam& Param) = 0;
  virtual void FermerConnexion(const TParametresConnexion& Param) = 0;
  virtual void SynchroFermetureDossier(const TFermetureDossierParam& Param) = 0;
  virtual TResultatsSynchroOuvertureDossier SynchroOuvertureDossier(const TOuvertureDossierParam& Param) = 0;
  virtual TContenuFichier SynchroRecuperationFichier(const TContenueFichierParam& Param) = 0;
  // The server's own transmission time, in ms.
  virtual uint64_t RecupererTempsTransmission(const TRequeteSelectBDDParam& Param) = 0;
};

// The members of a service client that its engine drives, beside the operations.
class IKELClientServiceComptabilite : public IServiceComptabilite {
public:
  // Time-out of every pooled network object, in ms.
  virtual void SetTimeout(int32_t Valeur) = 0;
  // Error left by a background send; raised by the next synchronous send loop. Thread-safe.
  virtual void SetErreurAsynchrone(const std::string& Valeur) = 0;
  virtual std::string GetErreurAsynchrone() = 0;
  // A transaction block is open / the statement moves a large volume: the send loop gives the call 90000 ms.
  virtual void SetBlocTransactionnelActif(bool Valeur) = 0;
  virtual void SetVolumeImportantActif(bool Valeur) = 0;
  // Show connection errors while opening (else a failing opening raises with the code 13).
  virtual void SetAfficherErreurOuverture(bool Valeur) = 0;
  // The last call failed, and its text.
  virtual bool GetPostErreur() const = 0;
  virtual std::string GetMessagePostErreur() const = 0;
};

// A failing OuvrirConnexion, marked for the engine with why it failed: CodeFermetureDemandee (12) when the
// operator chose to close the application, CodeConnexionImpossible (13) when the connection failed and its
// errors were not to be shown. The message is the failure's.
class EOuvertureServiceComptabilite : public TKELDALException {
public:
  static constexpr int CodeFermetureDemandee = 12;
  static constexpr int CodeConnexionImpossible = 13;

  EOuvertureServiceComptabilite(std::string message, int code)
      : TKELDALException(std::move(message)), FCode(code) {}
  std::string ClassName() const override { return "EOuvertureServiceComptabilite"; }
  int Code() const { return FCode; }

private:
  int FCode;
};

}  // namespace kel
