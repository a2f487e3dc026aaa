// What the lettering engine (accounting/Lettrage.h) and the dossier opening need of the libraries above them,
// filled at the program's start-up: the counterpart entry of a lettering with a gap, posted by the direct
// entry generator; the e-invoicing platform told of the supplier invoices a lettering settles; the removal of
// every partial lettering when the dossier opens without partial lettering allowed.
#pragma once

#include <cstdint>

namespace kel {

struct TContrepartieLettrage;

// The counterpart entry ("Contrepartie lettrage automatique"): its two lines, the line code on the lettered
// account. EGestion with the generator's message when it refuses the entry.
int32_t PosterContrepartieLettrage(const TContrepartieLettrage& Contrepartie);

void InstallerLettrage();

}  // namespace kel
