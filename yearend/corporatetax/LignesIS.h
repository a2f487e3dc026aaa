// The corporate-tax statement lines (IMPOT_SOCIETE of the revision base) that other modules add behind a box of
// a tax-package form, and the labels of the booklet groupings they name. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The label of a booklet grouping (the firm's base before the delivered one); EGestion "Paramétrage de
// regroupement non trouvé : (%s)" when neither holds it.
std::string LibelleRegroupement(const std::string& Code);

// Adds a statement line of box IsRef of form IsEtat, whatever its amount (zero included); its sub-box code is
// kept for boxes "WQ" and "XG" only (none, NULL, when empty), its rate for box "XA" only.
void AjouterLigneImpotSociete(const std::string& IsRef, const std::string& IsEtat, const std::string& IsCpt,
                              int32_t TauxXA, const std::string& CodeEC, Currency Montant, const std::string& IsLib);

// Deletes the lines of box IsRef of form IsEtat with that label and extra-accounting code.
void SupprimerLignesImpotSociete(const std::string& IsRef, const std::string& IsEtat, const std::string& IsLib,
                                 const std::string& CodeEC);

// The plain sum of the amounts of the lines of box IsRef of form IsEtat; with CodeEC not empty, of its lines
// only (0 when there is none).
Currency TotalLignesImpotSociete(const std::string& IsRef, const std::string& IsEtat, const std::string& CodeEC = "");

// The amount of box Ref of form Etat that its lines make: MontantNonRenseigne when it has none; for "XB" the
// lines of boxes "WX" and "WY"; for "XA" their sum less the rate shares (1 % of the lines at rate 1 and 5 % of
// those at rate 5, each share rounded to the cent).
Currency TotalLigneImpotSociete(const std::string& Ref, const std::string& Etat);

}  // namespace kel
