// Fuzz target of the recipients file's reader: arbitrary bytes imported as an "INTDEST.txt" file into the
// firm's recipients of a real installation, as the batch run imports it. Refused lines go to the error list;
// a statement the database refuses raises the system's exception, the expected answer. Anything else
// escaping, a crash or a sanitizer report is a fault, and so is a refused line that is not reported as one
// line of the list.
#include <cstddef>
#include <cstdint>

#include "foundation/log/U_KELException.h"
#include "integration/U_IntDestinataire.h"
#include "integration/fuzz/DossierFuzz.h"
#include "ui/TListeErreurs.h"

using namespace kel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::OuvrirDossierFuzz();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  TListeErreurs erreurs;
  try {
    TFormIntDestinataire().Importer(fuzz::EcrireEntree("INTDEST.txt", Donnees, Taille), erreurs);
  } catch (const Exception&) {
  }
  for (const std::string& ligne : erreurs.Lignes())
    if (ligne.find('\r') != std::string::npos || ligne.find('\n') != std::string::npos) __builtin_trap();
  return 0;
}
