// The portal's XML answers to payroll filings (DUCS, supplementary-health DUCS, DNA, DADS-U, DSN): each file
// updates the payroll commons' filing log, adds its declarations to the outcome table TMP_CR_TRAITEMENT and is
// moved to the history folder of its flow; a deposit notice is deleted, a file of another flow left alone.
// One file that cannot be read costs that file only: an "E" row, and the batch goes on. The acknowledgements of
// the accounting archive deposits update the archive log. Main thread only.
#pragma once

#include <string>

#include "edi/TraitementCR.h"
#include "foundation/KELTypes.h"

namespace kel {

// Drops and creates the empty TMP_BALISE of the temporary database, into which the notice reader copies tags.
void CreerTableTMP_BALISE();
// Applies the XML files Liste of Repertoire; the number of outcome rows. Unless Silencieux, Affichage (when given)
// shows them. An empty list only warns.
int32_t AppliquerAccusesXMLPaie(const std::string& Repertoire, const TStringList& Liste, const TProgressionCR& Attente,
                                bool Silencieux, const TAffichageCR& Affichage = {});

// Applies the portal's acknowledgements of accounting archive deposits (first form of the notices) to
// ARCHIVAGE_ADN_COMPTA and deletes each file. A file that cannot be read, or whose client reference is not the
// archive's generation date and time, stops the batch with its error.
void TraiterACSArchivage(const std::string& Repertoire, const TStringList& Liste);

}  // namespace kel
