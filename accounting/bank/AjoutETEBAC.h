// The preparation of the CFONB 120 files a user selects for one import (the file window's OK): zip archives
// extracted into the user's own temporary folder "KelBanque", files on another volume copied into the same
// folder's "KelBanqueTraitementLocal", every file joined into "KELBanqueConcat.dat" behind a "NOM_FIC_ORIGINE="
// line naming it, then the import of that joined input (AjoutReleve).
#pragma once

#include <string>

#include "accounting/bank/D_KELBank.h"
#include "foundation/KELTypes.h"

namespace kel {

class TAttente;

// The files to import: the plain files as chosen, then the files extracted from the archives among them.
TStringList PreparerFichiersCFONB(const TStringList& Choisis);
// Whether the files are read from local copies: the file lies on another volume than the user's temporary
// folder (a network share).
bool CopiesLocalesCFONB(const std::string& Fichier);
// Copies the files into the temporary folder's "KelBanqueTraitementLocal" (emptied first), showing each: the
// copies' paths, in order. A file that cannot be copied: EGestion.
TStringList CopierFichiersCFONB(const TStringList& Fichiers, TAttente* Attente);
// Joins the files into Destination: for each, "NOM_FIC_ORIGINE=" + its path, then its lines; a line longer
// than 120 characters is written as 120-character lines followed by what remains. A missing file: EGestion.
void JoindreFichiersCFONB(const TStringList& Fichiers, const std::string& Destination, TAttente* Attente);
// The whole run: the files prepared, copied locally when they lie on another volume, joined, then imported with the options (the date window for
// trFourchetteDate); the joined file and the extracted files are removed afterwards.
void IntegrerFichiersCFONB(const TStringList& Choisis, bool AjoutLigne, TTypeRecup TypeRecup, bool ScinderRel,
                           TDateTime Debut, TDateTime Fin, TAttente* Attente);

}  // namespace kel
