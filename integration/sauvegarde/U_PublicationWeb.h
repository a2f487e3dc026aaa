// The publication of a dossier on the web platform, where clients consult and key entries in a web copy of
// its accounting base (U_RestaurerSQL.h), and the update of a published dossier up to a value date: the web
// work is first brought back into the local base, then the local base is copied again.
//
// Bringing the web work back is the accounting data module's IntegrerDonneesIVolta, reached through its
// services (DataModuleBDDCompta.h); without a peer installed there it answers that nothing was brought back,
// and an update stops with its warning. Dropping the web copy's database goes through the client component's
// SQL tools; without the component nothing is dropped. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELCodes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

// DOS_PUBLI_WEB of the open dossier's commons record.
bool DossierPublieWeb();
// DOS_PUBLI_WEB of that dossier's row of the commons; false when the row is missing.
bool EstDossierPublieWeb(const std::string& CodeCabinet, const std::string& CodeDossier);

// The update of the open published dossier in the given mode up to DateValeur (the entry validation calls it
// with mpValidationEcr): false at once when its web copy is not connected, else TMajDossierWeb's result.
bool PublierDossierWeb(TModePublicationWeb Mode, TDateTime DateValeur);

// The publication run (CodeDossier empty: the open dossier). A first publication (MajWeb false) of a dossier
// held in files backs its accounting up first and copies it from that archive; EGestion when the backup
// could not be made, and the business errors of the copy. DOS_PUBLI_WEB is set only once the copy is done.
void PublierDossier(const std::string& CodeDossier, TAttente* Attente, int32_t NbHisto, bool MajWeb);

// Drops the database of the web accounting SQL server through the component's SQL tools, or, where there are
// none (company-access mode refuses the component), through the server itself with the SQL system account;
// a database that is not there is no error. EGestion "Nom de base de données "%s" incorrect !" for a name of anything but letters, digits and
// "_", before anything is asked of the server.
void SupprimerBaseWeb(const std::string& NomBase);

class TMajDossierWeb {
public:
  // Asks the operator (only when ModePubliIVolte is the dossier's publication mode), brings the web work back,
  // writes the value date and copies the dossier again; true when done.
  bool Executer();

  TModePublicationWeb ModePubliIVolte = mpTempsReel;
  TDateTime DateValeurIVolte = 0;

  // The question asked before an update.
  static std::string Question(TModePublicationWeb Mode, TDateTime DateValeur);
};

}  // namespace kel
