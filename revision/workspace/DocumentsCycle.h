// The working documents of the revision cycles in the dossier's DOCUMENT_CYCLE without the window: a file of
// the dossier folder kept by its bare name and any other by its full path, the row written, a file renamed on
// disk with its row, the annual-file inclusion switched, a link removed (with its store correspondence), the
// image of a document's node. Names and paths go into the statements as quoted literals. Main thread, dossier
// open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

// The bare file name when the file lies in the dossier folder, else the whole path.
std::string NomDocumentCycle(const std::string& Chemin);
// The stored name itself when it has a folder, else the dossier folder and the name.
std::string CheminDocumentCycle(const std::string& Nom);

struct TDocumentCycle {
  int32_t DocCode = 0, DaaId = -1;
  std::string Cycle, Chemin, ArbogedCh;
  bool InclusDA = false;
};
// The row of that key; EGestion "Code document "%d" non trouvé !" when there is none.
TDocumentCycle LireDocumentCycle(int32_t DocCode);
// The row of DocCode written again (a new one when DocCode is 0 or gone); a file's path reduced as above.
// Its key.
int32_t EnregistrerDocumentCycle(const std::string& Cycle, const std::string& Chemin, const std::string& ArboGED, bool InclusDA,
                                 int32_t DocCode, int32_t DaaId);
// The node's image: 29 included in the annual file, 33 an existing spreadsheet, 31 another existing file, 32 a
// missing file; a store document 29 or 8.
int32_t ImageDocumentCycle(const TDocumentCycle& D);
// The caption of its node: a file's name, a store document's stored name.
std::string LibelleDocumentCycle(const TDocumentCycle& D);
// The file renamed in its folder (nothing to rename when it is not there) and the row kept on the new name;
// EGestion "Impossible de renommer le fichier "%s" en "%s" !" when the file system refuses, the row unchanged.
void RenommerDocumentCycle(int32_t DocCode, const std::string& NouveauNom);
// DOC_INCLUS_DA turned over; its new value.
bool BasculerInclusionDocumentCycle(int32_t DocCode);
// Store documents chosen for the cycle, each line "id;name": one row each, in the annual file for a cycle other
// than "Tous" ("*") when the firm says so (CAB_ADD_DA_CYC), never for "Tous". The keys of the rows.
std::vector<int32_t> AjouterDocumentsGEDCycle(const std::string& Cycle, const std::vector<std::string>& Documents);
// The link removed, and for a store document its correspondence of the cycle.
void SupprimerLienDocumentCycle(int32_t DocCode, const std::string& Cycle);

}  // namespace kel
