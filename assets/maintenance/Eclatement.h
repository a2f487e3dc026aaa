// The split and the duplication of a fixed asset: one asset turned into two, its amounts and its dependent
// rows (manual plans, disposals, yearly archives) shared in proportion of the quantity moved, or copied under a
// new number without dependent rows.
//
// Guarantees:
//   - every check runs before the first write (number given, free, and carried by no dependent row; amount
//     above 0; source stored, with a quantity, and a value for a split by value; part not above the asset):
//     a refusal shows its message and writes nothing;
//   - each amount X is shared as S(X) = X × q / Q rounded to the amount decimals for the new asset and
//     X − S(X) for the source, so that the two parts add up to X (the disposals' quantities and figures at
//     four decimals the same way); units of the kind "ANNUITES" stay whole on both;
//   - the writes are one operation (OutilsMaintenance.h): a failed write leaves the source and its rows as they
//     were and no new row, and is shown.
// Main thread only.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

enum TTypeEclatement { teQuantite, teValeur, tePourcentage };

enum TChampEclatement { ecAucun, ecNumero, ecMontant };

struct TResultatEclatement {
  bool Fait = false;
  // The source was split off completely and deleted.
  bool SourceSupprimee = false;
  TChampEclatement Focus = ecAucun;
};

// Moves the part given by Type and Montant of the asset NumOrigine to a new asset NouveauNum labelled Libelle.
// EGestion "Immobilisation "%s" non trouvée !" when the source is not stored.
TResultatEclatement EclaterImmobilisation(const std::string& NumOrigine, const std::string& NouveauNum,
                                          const std::string& Libelle, TTypeEclatement Type, Currency Montant);

// A copy of the asset under NouveauNum heading its own structure, without vehicle link and without dependent
// rows.
TResultatEclatement DupliquerImmobilisation(const std::string& NumOrigine, const std::string& NouveauNum,
                                            const std::string& Libelle);

}  // namespace kel
