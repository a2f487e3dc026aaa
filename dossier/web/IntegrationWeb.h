// Bringing the work done in the dossier's web copy back into the dossier: the synchronisation journal
// SYNCHRO_ENREG of the copy, one row per operation done on the web, replayed on the local databases.
//
// A row's SE_REQUETE is written by the web side: it only runs on one of the open dossier's own databases
// (an SE_BASE of the form "DB_D_..."). A row naming any other database is refused with a report line and
// kept in the journal, so nothing of the firm's common databases can be changed from the web. Rows are
// deleted one by one by their SE_CODE once applied (or dropped as the run decides), never by a blanket
// statement: a row refused, or written on the web while the run goes, stays for the next run. A replayed
// statement that fails leaves the run with its exception; it stays in the journal with the rows after it, and
// those applied before it are deleted, so that none is replayed twice.
// Main thread, dossier and its web copy open.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "dossier/web/IntegrationWebFenetres.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;

// One row of the journal as read.
struct TLigneSynchro {
  int32_t SE_CODE = 0;
  std::string SE_FONC_CODE;
  std::string SE_REQUETE;
  std::string SE_BASE;
  std::string SE_COMMENTAIRE;
};

// What the collaborator took in the review window for the journal step.
struct TChoixJournalWeb {
  std::set<std::string> ListeRef;          // "CPLC" references to apply
  std::set<int32_t> ListeSupEcrCoche;      // local entries whose deletion asked on the web is accepted
  std::set<int32_t> ListeSupEcrNonCoche;   // local entries copied back into the web copy instead
};

class TJournalSynchroWeb {
public:
  explicit TJournalSynchroWeb(TKELDataBase& Web) : FWeb(Web) {}

  // True for an alias the journal may run statements on: one of the open dossier's databases.
  static bool BaseAutorisee(const std::string& SE_BASE);

  // The "CSAI" rows replayed in order, then deleted (the refused ones kept).
  void RejouerSaisies();
  // The journal step: every row but "CIRB", in SE_CODE order, applied by its function code, then deleted
  // (the refused ones kept). Nothing happens when the web copy is not connected.
  void Appliquer(const TChoixJournalWeb& Choix);

  // Entries keyed on the web not integrated yet that carry no open task.
  bool EcrituresEnAttente();
  // Journal rows of the kinds the review window shows.
  bool OperationsEnAttente();

  // The report lines of the refused rows, in the order met.
  const std::vector<std::string>& Refus() const { return FRefus; }

private:
  std::vector<TLigneSynchro> Lire(const std::string& Requete);
  // Runs the row's statement; false (and a report line) when its database is refused.
  bool Rejouer(const TLigneSynchro& Ligne);
  void Supprimer(const std::vector<int32_t>& Codes);
  // After a failed statement: the rows applied before it deleted all the same, a failure there reported.
  void SupprimerApresEchec(const std::vector<int32_t>& Codes);

  TKELDataBase& FWeb;
  std::vector<std::string> FRefus;
};

// Moves a basket document of the web copy into the document store: the new document id; raises EGestion
// with the reason when the move is refused.
class IDepotDocumentsWeb {
public:
  virtual ~IDepotDocumentsWeb() = default;
  virtual int32_t TransfererEnGed(int64_t NumeroPaniere, int32_t ArbogedID, TDateTime DateDoc, const std::string& Nom) = 0;
};
// In company-access mode the platform's deposit service (on the web platform address), else the review
// window's deposit link Lien (none: every move is refused).
std::unique_ptr<IDepotDocumentsWeb> CreerDepotDocumentsWeb(ILienIVarko* Lien);

// The web entries brought into the dossier: each selected entry not integrated yet, with its lines, due
// dates and analytic splits, copied into the dossier (its journal and accounts first, copied from the web
// when the dossier lacks them), its basket document moved into the document store. The numbered keys are
// given by the dossier's own tables and read back after each row is posted, and the web rows learn them
// ("_MDB" columns) in one batch per entry, sent once everything of the entry is in: an entry whose copy
// fails anywhere leaves no local entry and its web rows untouched (pending again), with one error line.
// The basket document moves last, just before that batch, so a failure before it leaves it in the basket;
// should the batch then fail, the web entry is told the document's place in the store at once ("GED;<id>")
// and the error line says so, so that the entry is integrated later with its document.
// When several excluding-VAT accounts are managed, the counters are kept up for each entry and written once
// it is in (a failed entry changes none), and the web copy's AUTRE_COMPTE_HT takes the dossier's at the end.
class TIntegrationEcrituresWeb {
public:
  explicit TIntegrationEcrituresWeb(TKELDataBase& Web);
  ~TIntegrationEcrituresWeb();

  // Entries integrated without their basket document (an empty ECR_GED on both sides).
  std::set<int32_t> ListeSupIVarko;
  // Where the basket documents go; null: a document to move fails its entry.
  IDepotDocumentsWeb* Depot = nullptr;
  // The entries bar (position per entry, maximum the number of codes asked); null: none.
  IProgressionRecupEcrWeb* Progression = nullptr;

  // The entries of ListeEcr (web ECR_CODE) still pending, in journal then code order.
  void Integrer(const std::set<int32_t>& ListeEcr);
  // "Erreur dans la récupération de l'écriture : ..." lines, one per entry that failed.
  const std::vector<std::string>& Erreurs() const { return FErreurs; }
  // Local code of each web entry integrated by this run.
  const std::vector<std::pair<int32_t, int32_t>>& Integrees() const { return FIntegrees; }

private:
  struct TEtat;
  void IntegrerEcriture(int32_t EcrCodeWeb);
  void CopierLignes(int32_t EcrCodeWeb, int32_t EcrCodeLocal, bool JournalP, bool NatureAchatVente);
  void CopierAnalytique();
  void RemplacerAutresComptesHTWeb();
  TKELDataBase& FWeb;
  std::unique_ptr<TEtat> FEtat;
  std::vector<std::string> FErreurs;
  std::vector<std::pair<int32_t, int32_t>> FIntegrees;
};

}  // namespace kel
