// The leasing contract list and the rents payable of one financing type as print tables, without windows: the
// contracts whose numbers lie in the range, their amounts in the dossier's currency, and the prints' totals.
#pragma once

#include <string>

#include "reports/U_EditionTableau.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

// The lowest and highest contract number of the type; both empty when it has none.
void BornesCreditBail(TTypeFinancement Type, std::string& Debut, std::string& Fin);

// "Liste des crédits-bails" / "Liste des locations financières": the contracts of the range (ticked only with
// SelectionSeule), with "Nouveau dans l'exercice" (contracts from the exercise start on) and "Total".
TEditionTableau ListeCreditBailEdition(TTypeFinancement Type, const std::string& Debut, const std::string& Fin,
                                       bool SelectionSeule);
// "... - Redevances à payer": every contract of the range whose schedule has more than one line and whose first
// rent falls in the exercise or an earlier one, the ticked ones marked; "Total" and "Total Sélectionné".
TEditionTableau RedevancesAPayerCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin);

// "Crédits-bails" / "Locations financières", "Charges constatées d'avance et charges à payer": for every
// contract of the range, the prepaid or payable part at the revision date of the rent, insurance and other
// elements of its instalments of the year-end entry (else its first instalment of the next exercise), with the
// prorata; grouped by kind, then rent / insurance / other elements, with their sub-totals and totals.
TEditionTableau ChargesConstateesCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin);

// "Crédits-bails" / "Locations financières", "Justification des comptes de Charges": for every contract of the
// range, by rent, insurance and other element, what fell due in the exercise (E), what was prepaid or accrued at
// its start (D) and at the revision date (F), and the charge of the exercise; grouped by kind (prepaid, to pay,
// neither, prepaid at one end and accrued at the other), with their sub-totals and totals.
TEditionTableau JustificationChargesCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin);

// "Crédits-bails" / "Locations financières", "Comparaison loyers / retraitements financiers": for every ticked
// contract of the range, one group (its characteristics first), one row per exercise: the rents falling due,
// their interest part as on a loan at the contract's implicit rate (none on the first rent, the last one closing
// the capital), the depreciation of its leased assets, and the difference. EGestion "Immobilisation  non
// trouvée !" for a leased asset the register does not hold.
TEditionTableau ComparaisonLoyersCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin);

// "Tableau d'amortissements financiers des crédits-bails" / "... des locations financières": each rent of every
// ticked contract of the range split into interest (none on the first rent; the last one closes the financed
// amount) and financial amortisation, with the amount still financed; "Crédits-bails - Echéancier" /
// "Locations financières - Echéancier": each rent of every contract of the range with its VAT, insurance and
// other elements. Both in the currency Monnaie, one group per contract, sub-totals by exercise ("Total exercice
// N", "N+1", "N-1") or by calendar year ("Total année %d"), then "Total".
TEditionTableau AmortissementFinancierCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin,
                                                 char Monnaie, TSousTotal SousTotal);
TEditionTableau EcheancierCreditBailEdition(TTypeFinancement Type, const std::string& Debut, const std::string& Fin,
                                            char Monnaie, TSousTotal SousTotal);

// "Caractéristiques d'un crédit-bail" / "Caractéristiques d'une location financière": one group per contract of
// the range (its own currency, not converted): identification, characteristics, values, the first two rents,
// leased assets, the passenger car when there is one, and the other elements with their totals.
TEditionTableau CaracteristiquesCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin);

}  // namespace kel
