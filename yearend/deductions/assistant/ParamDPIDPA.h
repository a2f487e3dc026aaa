// The two ceiling settings of the farming deductions assistant (DPI_DPA_PARAM): the firm's row in the firm's
// revision base (DB_C_REVISION) and the dossier's optional row in DB_D_REVISION, where a NULL amount or a number
// of -1 (or empty) means the firm's value. Values reach SQL as parameters. Main thread only.
#pragma once

#include <cstdint>

#include "foundation/KELTypes.h"

namespace kel {

enum TTypeParamDPIDPA { tpdMtForfAnnuel, tpdMtCumule, tpdPourcMoy, tpdMtComplParSal, tpdNbAssociesMax };

struct TParamDPIDPA {
  Currency MtCumule;          // "Plafond de montant cumulé"
  int32_t NbAssociesMax = 0;  // "Nombre d'associés maximum", 0 .. 32767
  bool operator==(const TParamDPIDPA&) const = default;
};

// The firm's values (0 and 0 without a firm row).
TParamDPIDPA ParamCabinetDPIDPA();
// Each setting: the dossier's value when it has one, else the firm's.
TParamDPIDPA ParamDPIDPA();
// The value of a kind (the number of partners as an amount); 0 for the three kinds without a setting.
Currency ValeurParamDPIDPA(TTypeParamDPIDPA Type);
// Stores both settings in the dossier: a value equal to the firm's as its mark (NULL, -1), another as itself;
// the dossier row is added when there is none. The number is held within 0 .. 32767. MontantLu: the amount is the
// one read (ParamDPIDPA), left untouched by the user: what is stored for it stays as it is, to its last digit.
void EnregistrerParamDPIDPA(const TParamDPIDPA& Valeurs, bool MontantLu = false);

}  // namespace kel
