// Copy of one database's data into another, table by table, between storage engines: Jet files (the
// SQLite-backed store), MySQL/MariaDB schemas and databases behind the remote accounting service. The
// destination can be created first (a Jet file from its empty template of the structure folder, a schema on
// the server) and an existing one overwritten. Every table of a destination that is not Jet is (re)created
// from the structure file before its rows arrive; rows go as multi-row INSERTs of at most 200 rows, or, for
// Jet tables holding long texts, by a direct append on the store.
//
// Guarantees:
//   - the checks of Transferer fail before the destination is touched;
//   - a schema name reaches DROP/CREATE DATABASE only when made of letters, digits and "_", back-quoted;
//     any other name is refused before anything is dropped;
//   - a batch refused while errors are ignored is sent again row by row, so that only the refused rows are
//     lost, each listed in ListeErreurs (the rows a MyISAM table kept from the refused statement are not sent
//     twice); then no write block is opened on the destination, so that each batch's failure is known when it
//     is sent;
//   - SurFinTransfert fires on every way out once the structure file was read; the origin is disconnected
//     on every way out.
//
// Threads: Transferer runs on the caller's thread; StopperTraitement may be called from any thread (the stop
// flag is read and written under the object's lock). The events run on the thread that runs Transferer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "data/U_KELDAL.h"
#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// Every failure of a transfer; its message is written to the report channel when it is not blank.
class TTransfertDonneesException : public Exception {
public:
  explicit TTransfertDonneesException(const std::string& Msg);
  std::string ClassName() const override { return "TTransfertDonneesException"; }
};

// The remote service's records hold a kel::TBase of their own; this one lives in an inline namespace so
// that a program linking both keeps two distinct classes (one name, two layouts, would be undefined).
inline namespace transfert {

// One side of a transfer: where the database is and how to reach it.
class TBase {
public:
  TBase(const std::string& SourceBase = "", const std::string& NomBaseDeDonnees = "", const std::string& Util = "",
        const std::string& MdpBase = "");
  ~TBase();
  TBase(const TBase&) = delete;
  TBase& operator=(const TBase&) = delete;

  // A Jet file; a blank name takes the file name up to its first ".".
  void ParametresBaseJet(const std::string& CheminBase, const std::string& NomBaseDeDonnees, const std::string& MdpBase);
  // A MySQL server ("host:port"), its schema and account.
  void ParametresBaseMySQL(const std::string& AdresseIP, const std::string& NomBaseDeDonnees, const std::string& Util,
                           const std::string& MdpBase);
  void ParametresBaseWebService(const std::string& Url, const std::string& NomBaseDeDonnees);

  TKELDataBase& KELDataBase() const { return *FKELDataBase; }
  const std::string& Source() const { return FSource; }
  // Also sets NomBase to the file name up to its first "." when the extension is ".MDB" (any case).
  void SetSource(const std::string& Valeur);
  const std::string& NomBase() const { return FNomBase; }
  // An empty value is ignored.
  void SetNomBase(const std::string& Valeur);
  std::string NomFichierStruct;
  std::string Utilisateur;
  std::string Mdp;
  // The remote service's transport, as the configuration's "Service" gives it: 0 JSON, 1 gRPC.
  int32_t TypeService = 0;

private:
  std::unique_ptr<TKELDataBase> FKELDataBase;
  std::string FSource;
  std::string FNomBase;
};

}  // namespace transfert

class TTransfertDonnees {
public:
  // Its own side, also where the remote service's records are in sight.
  using TBase = transfert::TBase;
  using TChangementTable = std::function<void(const std::string& Table)>;
  using TTableSuivante = std::function<void()>;
  using TEnregSuivant = std::function<void()>;
  using TNouvelleBase = std::function<void(int32_t NbTables, const std::string& NomBase)>;
  using TNouvelleTable = std::function<void(int32_t NbEnregirstrements)>;
  using TFinTransfert = std::function<void()>;

  // "Répertoire "%s" n'existe pas !" when the structure folder is missing.
  TTransfertDonnees(const std::string& RepertoireBase, bool CreerBaseDest, bool EcraserBaseDest);
  // Takes the two sides in place of its own.
  TTransfertDonnees(std::unique_ptr<TBase> BaseOrigine, std::unique_ptr<TBase> BaseDestination,
                    const std::string& RepertoireBase, bool CreerBaseDest, bool EcraserBaseDest);
  TTransfertDonnees(const std::string& CheminBaseOrigine, const std::string& CheminBaseDestination,
                    const std::string& RepertoireBase, bool CreerBaseDest, bool EcraserBaseDest);
  ~TTransfertDonnees();
  TTransfertDonnees(const TTransfertDonnees&) = delete;
  TTransfertDonnees& operator=(const TTransfertDonnees&) = delete;

  // One transfer; returns when done or stopped, raises TTransfertDonneesException otherwise.
  void Transferer();
  // The running transfer ends before its next record; the flag stays set.
  void StopperTraitement();

  const std::string& RepBase() const { return FRepBase; }
  TBase& BaseOrigine() { return *FBaseOrigine; }
  TBase& BaseDestination() { return *FBaseDestination; }
  std::string CheminBaseOrigine() const;
  std::string CheminBaseDestination() const;

  // Gathered over every call of the object.
  const TStringList& ListeErreurs() const { return FListeErreurs; }
  const TStringList& ListeTablesNonTransferer() const { return FListeTablesNonTransferer; }
  // Cleared at the start of each call.
  const TStringList& ListeAvertissements() const { return FListeAvertissements; }
  // Names compared without regard to letter case.
  TStringList ListeTablesAIgnorer;
  TStringList ListeTablesATransferer;

  bool TraitementStoppe() const;
  bool IgnorerErreurs = false;
  bool IgnorerErreursDoublons = false;
  bool EcraserBaseExistante = false;
  bool CreerBaseDestination = false;

  TChangementTable SurChangementTable;
  TTableSuivante SurTableSuivante;
  TEnregSuivant SurEnregSuivant;
  TNouvelleBase SurNouvelleBase;
  TNouvelleTable SurNouvelleTable;
  TFinTransfert SurFinTransfert;

  // The longest statement sent in one go, and the longest memo literal a MySQL destination receives.
  static constexpr size_t TailleMaxRequete = 4194304;
  static constexpr size_t TailleMaxMemo = 1000000;
  static constexpr int32_t NbEnregParRequete = 200;

private:
  struct TEtatTable;

  void ConnecterBase(TBase& Base, bool Connecter);
  void CreerDestination();
  void TransfererTable(const std::string& Table, const TStringList& TablesOrigine, const TStringList& LignesStruct,
                       const TContenuStruct* ContenuStruct, bool DestinationCreee);
  void Vider(TEtatTable& Etat, bool FinTable);
  void EnvoyerInstruction(TEtatTable& Etat, const std::string& Instruction);
  void CederBloc(TEtatTable& Etat, size_t Taille);
  int64_t CompterLignesDestination(const std::string& Table);
  void TraiterErreurEnvoi(TEtatTable& Etat, const std::string& Message, const TStringList& Tuples);
  bool DestinationJet() const;
  bool DestinationMySQL() const;
  bool DestinationWebService() const;
  bool DestinationTypeMySQL() const;

  std::string FRepBase;
  TStringList FListeErreurs;
  TStringList FListeAvertissements;
  TStringList FListeTablesNonTransferer;
  bool FTraitementStoppe = false;
  mutable std::mutex FSectionStop;
  std::unique_ptr<TBase> FBaseOrigine;
  std::unique_ptr<TBase> FBaseDestination;
};

}  // namespace kel
