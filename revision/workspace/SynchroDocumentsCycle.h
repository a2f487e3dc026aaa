// The cycle documents the firm settings give every dossier (the firm's DOCUMENT_CYCLE), brought into the open
// dossier when the revision window opens: files copied into the dossier folder (never over a file already
// there), linked to their cycle in the dossier's DOCUMENT_CYCLE, files filed in the dossier's document store and
// documents made there from the store's models, each with its CORRESP_MODELES_CYCLES row so that a second
// opening creates nothing; what was done and what failed
// listed for the error-list window. Every name and path goes into the statements as a quoted literal.
// Main thread, dossier open.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kel {

// The document store as the synchronisation sees it. Each list sent is answered line by line with the new
// document's id (negative on failure), ";" and the firm DOC_CODE. Files: "DOC_CODE;ARBOGED_ID;ARBOGED_CH;name;
// source path"; models: "DOC_CODE;model DAA_ID;ARBOGED_ID".
struct TStockageDocumentsCycle {
  std::function<bool()> Disponible;
  std::function<void(std::vector<std::string>& Reponses, const std::vector<std::string>& Fichiers)> ArchiverFichiers;
  std::function<void(std::vector<std::string>& Reponses, const std::vector<std::string>& Modeles)> CreerModeles;
};
// The dossier's integrated store, for exercise N and without messages.
TStockageDocumentsCycle StockageDocumentsCycleGED();

// The lines to show (empty: nothing done); a non-empty list ends with an empty line and the three lines that
// explain where the firm's settings are. Files and models go to the store only when it is available.
std::vector<std::string> SynchroniserDocumentsCycle(const TStockageDocumentsCycle& Stockage = StockageDocumentsCycleGED());

}  // namespace kel
