// The revision ledger window of one account ("Grand-livre"). It belongs to the revision workspace, above the
// windows that open it (entry forms, chart of accounts, VAT and booklet windows, trial-balance details): they
// reach it through this record, which the program's window start-up fills. Nothing installed: the callers
// keep their ledger command hidden or disabled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kel {

// What a caller sets before showing the window; every option goes back to its default when the window closes.
struct TOptionsGrandLivreRevision {
  bool SelectionLigne = false;   // the close button becomes "&Sélection": the caller gets the chosen line
  bool FermerEchap = false;      // Escape closes the window
  bool TableauBord = false;      // opened from the revision dashboard
  bool AccesZoneSaisie = false;  // the revision tools (entry, changes, marks) are offered
  bool Analytique = true;        // analytic tools, when the dossier manages analytics
  bool Echeancier = true;        // due-date tools, when the dossier manages due dates
  bool LettrageDispo = true;     // lettering, for a user with the right
};

struct TServicesGrandLivreRevision {
  // Shows the ledger of Compte modally and returns the LE_CODE of the line chosen in selection mode with
  // "&Sélection", else -1 (at once while a ledger window is shown). An account without a balance row raises
  // EGestion "Aucun mouvement pour le compte "%s" !" before anything is shown.
  std::function<int32_t(const std::string& Compte, const TOptionsGrandLivreRevision& Options)> Afficher;
  // A ledger window is shown at the moment (no second one may be opened).
  std::function<bool()> Ouvert;
  // While the revision window shows: the account's ledger opened, or brought forward, in an independent window
  // of the multi-window ledger, and true; otherwise false (the caller shows the modal ledger). Optional.
  std::function<bool(const std::string& Compte)> AfficherMultiFenetrage;
  // The same windows seen from an entry form (optional). An entry stored: while the revision window shows, the
  // shown windows of these accounts refresh. A form's refresh subscribed, by its code, to the notices of the
  // windows when one of them changed data: true when subscribed (only while the revision window shows); taken
  // off by its code.
  std::function<void(const std::vector<std::string>& Comptes)> RafraichirMultiFenetrage;
  std::function<bool(const std::string& Code, std::function<void()> Rafraichir)> AbonnerMultiFenetrage;
  std::function<void(const std::string& Code)> DesabonnerMultiFenetrage;
};

void DefinirGrandLivreRevision(TServicesGrandLivreRevision Services);
const TServicesGrandLivreRevision& ServicesGrandLivreRevision();
// Both operations are installed.
bool GrandLivreRevisionInstalle();
// The ledger is installed and a window of it is shown.
bool GrandLivreRevisionOuvert();
// Shows the ledger of Compte with its entry tools (AccesZoneSaisie) when it is installed and none is shown;
// an account the ledger refuses (no balance row) gets its message as an error. True when the ledger was shown,
// so that the caller computes again what entries keyed there may have changed.
bool AfficherGrandLivreRevisionSaisie(const std::string& Compte);

}  // namespace kel
