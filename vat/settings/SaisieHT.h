// The split of one line of a VAT return by VAT code, as the return computation left it in the temporary
// database: the rows of TMP_SAISIE_HT a line shows, their total (the typed amount where one was typed, a typed 0
// included, else the computed one), the duplicate check of a code added by hand, and the entries behind a line
// (TMP_DETAIL_GEN_TVA) with the accounting total A, the adjustments C1 (previous exercise) and C2 (month end),
// and the result Arrondi(A) - B + Arrondi(C1 + C2). Values reach SQL as literals. Main thread.
#pragma once

#include <string>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class TKELDataBase;

// The rows of the line: REF_REPART for the collected side of an annual-form dossier, REF otherwise.
bool LigneSaisieParRepartition(TColDed ColDed, TTypeTVA Type);
std::string FiltreSaisieHT(const std::string& Ligne, TColDed ColDed, TTypeTVA Type);
Currency TotalSaisieHT(TKELDataBase& Base, const std::string& Ligne, TColDed ColDed, TTypeTVA Type);
// A row of the line with this code and rate date exists.
bool CodeSaisieHTExiste(TKELDataBase& Base, const std::string& Ligne, const std::string& CodeTVA, TDateTime DateTaux);

struct TDetailEcrituresTVA {
  Currency C1, A, Debit, Credit, C2;
  // Arrondi(A) - B + Arrondi(C1 + C2), whole euros.
  Currency Resultat(Currency DejaDeclare) const;
};
// The rows behind the line (its pre-tax rows when the line is an operation line of the dossier's form, else its
// VAT rows), of the code when one is given.
std::string ClauseDetailEcrituresTVA(const std::string& Ligne, const std::string& CodeTVA, TTypeTVA Type);
TDetailEcrituresTVA CalculerDetailEcrituresTVA(TKELDataBase& Base, const std::string& Ligne, const std::string& CodeTVA,
                                               TTypeTVA Type);

}  // namespace kel
