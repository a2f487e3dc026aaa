// The private folders of a restore's extraction (U_Restaure.h, the safety of the extraction): one per
// destination folder, ".~kelrestaure-<pid>" in it, holding the entries extracted there, then, once they are put
// in place, the files they replaced or removed (hard links in "anciens") and the names of the files they added
// (".ajoutes"). ".verrou" is locked while the restore runs; ".remplacement-en-cours" is there from the first file
// put in place to the end of the restore of a dossier held in files (commons rewritten, bases brought to the
// program's structure; only while the files are put in place otherwise), which a restore killed then leaves half
// done; ".communs" holds the commons' rows that restore rewrites, as they were. A base's companions (its log,
// shared memory and journal, the structure update's safety copy) are kept with it and never meet a file put in
// its place; undoing a restore removes the restored files' companions before the kept files come back with
// their own, and the folder goes only once the bases put back (".remis") pass the store's integrity check.
// Used by TRestaure alone.
#pragma once

#include <filesystem>
#include <functional>
#include <list>
#include <set>
#include <string>
#include <system_error>

#include "integration/sauvegarde/U_Restaure.h"

namespace kel {

// How a file about to be replaced is kept at Copie: a hard link, else (a file system without them) a copy.
// Erreur says why neither could be made; a copy stopped half-way may have left part of the file at Copie. The
// tests give their own to make the keeping fail; empty: the default.
using TConservationFichierRestaure = std::function<void(const std::filesystem::path& Fichier,
                                                        const std::filesystem::path& Copie, std::error_code& Erreur)>;
void DefinirConservationFichierRestaure(TConservationFichierRestaure Conservation);

// The private folders of the last extraction, locked while they live.
struct TRestaure::TRemplacements {
  struct TReserve {
    std::filesystem::path Dossier;
    std::filesystem::path Chemin;
    int Verrou = -1;
    std::set<std::string> Ajoutes;
  };
  std::list<TReserve> Reserves;  // stable addresses: a reserve is used while others are made

  ~TRemplacements() { Liberer(false); }

  // The private folder of a destination folder, made (and locked) at its first use, after the folders a
  // restore killed there left are dealt with.
  TReserve& Pour(std::filesystem::path Dossier);
  // The file Cible of the reserve's folder, about to be replaced or removed, kept in the reserve; or its name
  // noted as added when there is none. EGestion when it cannot be kept, nothing of it left in the reserve.
  static void Garder(TReserve& Reserve, const std::filesystem::path& Cible);
  // The mark of the files being put in place, set before the first and removed after the last.
  void Marquer(bool EnCours);
  // The commons' rows (EcrireLignesCommuns' text) the restore is about to rewrite, kept in the reserve of
  // Dossier (else the first one; none without reserve), marked as in progress. EGestion when they cannot be
  // written.
  void GarderCommuns(const std::filesystem::path& Dossier, const std::string& Lignes);
  // Ends the reserves: the kept files go back first when Annuler.
  void Liberer(bool Annuler);
};

}  // namespace kel
