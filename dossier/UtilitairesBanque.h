// Banking lookups and small helpers of the feature forms: the BIC of a French bank branch, the display of an
// IBAN, the list of currencies with daily rates, SQL conditions accepting wildcards, the missing grouping
// codes of a chart, the revision analytic sections, and the label of an EDI legal form.
#pragma once

#include <optional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The BIC of key CodeBanque + CodeGuichet in "bic.kel" of the Base folder, else of the key CodeBanque
// alone, else empty. The file (one key=BIC line per bank or branch) is read on first use and kept until
// LibererListeBIC; without the file every answer is empty.
std::string RechercherBIC(const std::string& CodeBanque, const std::string& CodeGuichet);
void LibererListeBIC();

// Blanks, no-break and narrow no-break spaces removed, then groups of four characters joined by one blank,
// at most 28 characters: "FR76 3000 6000 0112 3456 7890 189".
std::string FormaterIBAN(const std::string& IBAN);

// "E - Euros", then "code - label" of each currency that has daily rates (commons PARITES / PARITES_JOUR).
void RemplirListeDevises(TStringList& Liste);

// The value holds "*", "?", "[" or "]".
bool ContientJoker(const std::string& Valeur);
// "LIKE 'value'" with a wildcard, else "= 'value'", the value a quoted SQL text (apostrophes doubled).
std::string ConditionEgalOuLike(const std::string& Valeur);

// Adds to REGROUPEMENT of the database alias Base every grouping code its accounts use (COMPTE.CPT_REGROUP_EC)
// and it lacks, labelled "Regroupement " + code.
void CompleterRegroupements(const std::string& Base);

// Deletes the revision analytic section (N1, N2, N3): through the accounting module's SECTION_ANA_REV table
// when it is open, else by one statement on DB_D_COMPTA.
void SupprimerSectionsAnaRevision(const std::string& N1, const std::string& N2, const std::string& N3);

// The label of the EDI legal form Code (EDI_TFJ of DB_C_PLAQVR); empty for an empty code; Code + " : Le code
// juridique n'existe pas !" when the table has no label for it.
std::string LibelleFormeJuridiqueEDI(const std::string& Code);

// The "1er prélèvement SEPA" box of a bank just ticked (Coche) or cleared by the user: without a mandate
// reference (RUM) the warning SansRUM, otherwise the question of the change. None when the change is to be
// made; else the state the box goes back to (cleared without a RUM, as it was when the user says No).
std::optional<bool> RefusPremierPrelevement(bool Coche, const std::string& RUM, const std::string& SansRUM);

}  // namespace kel
