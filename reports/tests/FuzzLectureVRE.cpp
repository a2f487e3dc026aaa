// Any bytes given to the layout reader end in a document or in the engine's exception, never a crash.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "reports/U_FormatVRE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Donnees, size_t Taille) {
  try {
    const kel::TDocumentVRE d = kel::LireDocumentVRE(std::vector<uint8_t>(Donnees, Donnees + Taille), "fuzz.vre");
    (void)kel::EcrireDocumentVRE(d.Header, d.Enregistrements);
  } catch (const kel::Exception&) {
  }
  return 0;
}
