// The cycle documents the firm settings give every dossier (the firm's DOCUMENT_CYCLE), brought into the open
// dossier when the revision window opens: files copied into the dossier folder (never over a file already
// there), linked to their cycle in the dossier's DOCUMENT_CYCLE, files filed in the dossier's document store
// with their CORRESP_MODELES_CYCLES row so that a second opening creates nothing; what was done and what failed
// listed for the error-list window. Every name and path goes into the statements as a quoted literal.
// Main thread, dossier open.
#pragma once

#include <string>
#include <vector>

namespace kel {

// The lines to show (empty: nothing done); a non-empty list ends with an empty line and the three lines that
// explain where the firm's settings are.
std::vector<std::string> SynchroniserDocumentsCycle();

}  // namespace kel
