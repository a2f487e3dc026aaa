// The corporate-tax detail files of the tax-package forms 2058-A and 2033-B, without windows: the ".det" file
// behind a box of the form, in the dossier's accounting folder, named after the form year of the corporate-tax
// pages. Main thread only.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The year of the corporate-tax forms this program carries.
inline constexpr int MillesimeCerfaISCompile = 2026;

// The year of the corporate-tax forms in use (MillesimeCerfaISCompile until a form chooses another).
std::string& MillesimeCerfaIS();

// MillesimeCerfaIS as a number: MillesimeCerfaISCompile when it is none.
int32_t NumeroMillesimeCerfaIS();

// The total of detail file Nom + year + ".det": 0 when it is missing; only its lines whose part after the
// first ";" is a number count (never the header). Autres false: the amount of the last line beginning with
// Prefixe + "-"; true: the sum of the lines whose first three characters are not Prefixe.
Currency LireTotalFichierDetail(const std::string& Nom, const std::string& Prefixe, bool Autres);

// Rewrites the 2058-A detail file Nom + year + ".det" of box Bouton, the year being the newest forms folder
// holding form "2050-1": its header, then "IS_LIB;IS_MT_SAIS" for each row of Requete on the revision base
// (0 for an empty amount). Requete is the calling code's, never a user's.
void EcrireFichierDetail2058A(const std::string& Nom, const std::string& Requete, const std::string& Bouton);

// Rewrites the detail file Nom + year + ".det" of box Bouton (a 2058-A form with Est2058A, else a 2033-B one): its
// header, the lines read that carry an amount and whose label does not begin with Prefixe, then, unless
// SansLigneStandard, each standard label beginning with Prefixe with Montant. The file's total. The file is
// replaced only once written whole.
Currency EcrireFichierDetailIS(const std::string& Nom, const std::string& Prefixe, const std::string& Bouton,
                               bool Est2058A, bool SansLigneStandard, Currency Montant);

}  // namespace kel
