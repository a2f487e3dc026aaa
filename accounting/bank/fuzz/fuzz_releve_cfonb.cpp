// Fuzz target of the CFONB 120 record fields and of the memo lines: arbitrary bytes are cut into 120-byte
// records whose amounts and dates are decoded as the import decodes them, and each input line is read as a
// memo line and written back, which must give the same line (an eleven-field line read as it was stored).
// Nothing may crash; a conversion error of a bad amount is the expected answer and is ignored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/OutilsBanque.h"
#include "foundation/log/U_KELException.h"

using namespace kel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string texte(reinterpret_cast<const char*>(data), size);
  for (size_t p = 0; p < texte.size(); p += 120) {
    std::string r = texte.substr(p, 120);
    r.resize(120, ' ');
    try {
      LireMontantCFONB(r.substr(90, 14));
    } catch (const EConvertError&) {
    }
    TDateTime d = 0;
    LireDateJJMMAA(r.substr(34, 6), true, d);
    LireDateJJMMAA(r.substr(34, 6), false, d);
  }
  for (const std::string& l : LignesMemo(texte)) {
    const TLigneMemoReleve m = TLigneMemoReleve::Lire(l);
    m.MontantCredit();
    // The stored form comes back unchanged once the line holds its eleven fields.
    const std::string ecrit = m.Ecrire();
    if (TLigneMemoReleve::Lire(ecrit).Ecrire() != ecrit) std::abort();
  }
  return 0;
}
