// The SQL backup and restore of a dossier hosted on the dossier server (or behind the accounting service):
// each of its databases copied into a Jet file of the dossier's folder, or such a file copied back, table
// by table through the data copier (TTransfertDonnees), behind a three-bar progress window (databases,
// tables, records). The VERSION table is never copied; copy errors of single rows or tables are collected,
// not raised: they are shown, and a backup writes them to "ErreursSauvegarde.rpt" in the dossier's folder.
//
// The fixed Jet password of protected dossiers is never given to the store (SecuriteDossier.h): the files
// are read and written without it, and ChangerMDPBaseJet checks each protected file once written.
// Main thread only.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TTripleBarreProgression;

enum TTypeSauvRestaure { tsrSauvegarde = 0, tsrRestauration = 1 };

class TSauvRestaure {
public:
  TTypeSauvRestaure TypeTraitement = tsrSauvegarde;
  std::string CodeDossier;
  // Empty unless the job failed.
  std::string MessageErreur;
  std::string MotDePasseDossier;
  // Not owned.
  const TStringList* ListeBases = nullptr;
  TTripleBarreProgression* TripleBarreSauvRestaureDossier = nullptr;

  // The worker: copies every database of ListeBases; on failure sets MessageErreur and raises EGestion.
  void Traiter();
};

// Runs the job for a dossier on the server (true when done without error); true at once for a dossier held in
// files.
bool SauvegarderRestaurerDonneesSQL(const std::string& CodeDossier, int TypeTraitement, const TStringList& ListeBases,
                                    const std::string& MotDePasseDossier);

}  // namespace kel
