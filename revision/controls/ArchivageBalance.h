// The balance archived at the end of a month of the exercise (or of N+1), without its window: the cumulative
// debit and credit of every account from the start of the exercise holding the month to its last day, one
// ARCHIVAGE row each (and the analytic split in ARCHIVAGE_ANALYTIQUE), and what becomes of the situation entries
// (journals of nature 5) it covers: deleted, reversed on the next day ("CARB_EXT_<m>_<yyyy>", the reversed ones
// marked "CARB_<m>_<yyyy>"), moved to the last day of a later month, or left. The questions and refusals go to
// the user through the message box; the rows of an archive are written in one store transaction (all of them or
// none), as are the reversals of one archive. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

enum class TGestionODSituation : int8_t { Aucune = -1, Supprimer = 0, Extourner = 1, Reporter = 2, RienFaire = 3 };

struct TMoisArchivage {
  int32_t Mois = 0;
  int32_t Annee = 0;
  bool operator==(const TMoisArchivage&) const = default;
};

// The years offered: from the start year of the exercise to its end year, then the next one.
std::vector<int32_t> AnneesArchivage();
// The month after the latest archive (after the previous exercise's end month when there is none).
TMoisArchivage ProchainMoisArchivage();
// The month proposed when the window opens: the revision date's when it is not before the exercise start and
// its year is offered, else ProchainMoisArchivage.
TMoisArchivage MoisArchivagePropose();

struct TDemandeArchivage {
  TMoisArchivage Archive;
  TGestionODSituation Gestion = TGestionODSituation::Aucune;
  TMoisArchivage Report;  // for Reporter
  // The dossier published to the web platform in mode 1 up to the date; true when it was. Empty: not published.
  std::function<bool(TDateTime DateValeur)> PublierDossierWeb;
};

enum class TIssueArchivage : uint8_t {
  Refus,            // refused or declined: the window proposes a month again
  Arret,            // stopped, nothing more to do
  ChoisirExtourne,  // validated situation entries: only the reversal is possible
  Termine           // archived
};
struct TResultatArchivage {
  TIssueArchivage Issue = TIssueArchivage::Arret;
  bool Publie = false;
  TDateTime DateReport = 0;  // the last day of the report month when the entries were moved, else 0
};

// The checks, the questions and the archive with the situation entries' handling; the balance rebuilt and
// "Archivage de la balance terminé !" once archived.
TResultatArchivage ArchiverBalance(const TDemandeArchivage& Demande);

}  // namespace kel
