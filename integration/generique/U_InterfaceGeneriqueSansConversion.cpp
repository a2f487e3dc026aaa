// Until the generic conversions are built in: every conversion is refused.
#include "dossier/EGestion.h"
#include "integration/generique/U_InterfaceGeneriqueExec.h"

namespace kel {
void ConvertirInterfaceGenerique(const TInterfaceGeneriqueChoix&, const TConversionGenerique&, TListeErreurs&,
                                 TStringList&, TAttente*) {
  throw EGestion("Conversion des interfaces génériques indisponible");
}
}  // namespace kel
