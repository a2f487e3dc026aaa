// The integration of all the work done in a published dossier's web copy (TIntegrationDonneesWeb): the
// client tasks, the "CSAI" journal rows, then, after the collaborator's review, the entries, reminder-letter
// texts, the rest of the journal, the lettering and the bank reconciliation, the bank-statement allocations,
// the balance rebuild and its control; the third parties last, in every case.
//
// Every value read from the web copy reaches SQL as a literal (double quotes, inner ones doubled: the web
// copy's session keeps backslashes as they stand). Only the journal's own statements run as the web side
// wrote them, on the dossier's databases only (IntegrationWeb.h). A second run on a dossier that already
// holds the web work adds nothing: entries are linked by their "_MDB" codes, tasks share their TA_CODE,
// third parties are matched by account, lettering, reconciliation marks and statements are only written
// where the dossier has none. Main thread, dossier and its web copy open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dossier/web/IntegrationWebFenetres.h"
#include "ui/TAttente.h"

namespace kel {

class TKELDataBase;

// The peers of the integration built elsewhere.
struct TServicesIntegrationWeb {
  // Brings the bank-statement allocations of the web copy (its "CIRB" rows) into the dossier; none: they
  // stay in the journal for a later run.
  std::function<void()> RecupererAffectationsBanque;
};
void DefinirServicesIntegrationWeb(TServicesIntegrationWeb Services);

class TIntegrationDonneesWeb {
public:
  TIntegrationDonneesWeb();
  ~TIntegrationDonneesWeb();
  TIntegrationDonneesWeb(const TIntegrationDonneesWeb&) = delete;
  TIntegrationDonneesWeb& operator=(const TIntegrationDonneesWeb&) = delete;

  // Integrate without asking; say so when nothing is pending.
  bool ForcerIntegration = false;
  TAttente AttenteRecupererTiersDossierMySQL;
  TAttente AttenteRecupererTachesDossierMySQL;

  // The whole run: true when the review was validated or nothing was pending; false when the dossier is
  // not published, or the collaborator answered No or left the review without validating (so also when
  // no review window is installed and there was something to review).
  bool Executer();

  // ---- The steps, each on the open dossier and its web copy ------------------------------------------------
  // The web tasks but the automatic ones on unbalanced entries, into the dossier's TACHE under their code.
  void RecupererTachesDossierMySQL();
  // The web third parties into the dossier's TIERS (and their missing accounts); the report lines.
  void RecupererTiersDossierMySQL();
  const std::vector<std::string>& CompteRenduTiers() const { return FCompteRenduTiers; }
  // A web reminder letter's texts differ from the dossier's.
  bool TextesRelanceModifies();
  // The integration procedure run inside the progress window, with the review's result.
  void Integrer(const TResultatRecupEcrWeb& Choix, ILienIVarko* LienIVarko, IProgressionRecupEcrWeb& Progression);
  void RecupererTextesRelance();
  void SynchroniserLettrage(IProgressionRecupEcrWeb& Progression);
  void SynchroniserRapprochement(IProgressionRecupEcrWeb& Progression);
  // The entry step's error lines of the last Integrer.
  const std::vector<std::string>& ErreursEcritures() const { return FErreursEcritures; }

private:
  void SynchroniserMarquesRapprochement(IProgressionRecupEcrWeb& Progression, const std::string& Table,
                                        const std::string& Code, const std::string& Marque, const std::string& RequeteWeb);
  void SynchroniserRelevesRapprochement(IProgressionRecupEcrWeb& Progression, bool Archives);
  TKELDataBase& Web() const;
  std::vector<std::string> FCompteRenduTiers;
  std::vector<std::string> FErreursEcritures;
};

// Installs the integration as the accounting data module's IntegrerDonneesIVolta.
void InstallerIntegrationDonneesWeb();

}  // namespace kel
