// The corporate-tax detail files of the tax-package forms 2058-A and 2033-B, without windows: the ".det" file
// behind a box of the form, in the dossier's accounting folder, named after the form year of the corporate-tax
// pages. Main thread only.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The year of the corporate-tax forms ("2026" until a form chooses another).
std::string& MillesimeCerfaIS();

// Rewrites the detail file Nom + year + ".det" of box Bouton (a 2058-A form with Est2058A, else a 2033-B one): its
// header, the lines read that carry an amount and whose label does not begin with Prefixe, then, unless
// SansLigneStandard, each standard label beginning with Prefixe with Montant. The file's total. The file is
// replaced only once written whole.
Currency EcrireFichierDetailIS(const std::string& Nom, const std::string& Prefixe, const std::string& Bouton,
                               bool Est2058A, bool SansLigneStandard, Currency Montant);

}  // namespace kel
