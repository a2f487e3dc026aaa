// Small helpers the vehicle-tax units share: the products and quotients of amounts with four decimals, the
// calendar helpers of the computation and the SQL literals of the common dialect.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {
class TKELDataBase;
}

namespace kel::tvts {

// The open database of the alias; EGestion when it is not open.
TKELDataBase& BaseAlias(const std::string& Alias);

// A × B, four decimals, half away from zero.
Currency Produit(Currency A, Currency B);
// A × N / D, four decimals, half away from zero; 0 when D is 0.
Currency ProduitQuotient(Currency A, int64_t N, int64_t D);
Currency Quotient(Currency A, Currency B);

int32_t AnneeDe(TDateTime D);
TDateTime PremierJanvier(int32_t Annee);
TDateTime TrenteEtUnDecembre(int32_t Annee);
// D plus N years, the day cut to the length of the month in the target year; 0 stays 0.
TDateTime AjouterAnnees(TDateTime D, int32_t N);
// The whole part of Fin − Debut, plus 1.
int32_t JoursEntre(TDateTime Debut, TDateTime Fin);

std::string Lit(const std::string& Texte);
std::string LitBool(bool B);
std::string LitDate(TDateTime D);  // NULL for 0
std::string LitReel(double V);
std::string LitMontant(Currency M);

}  // namespace kel::tvts
