/*
 * Provides integer arithmetic on four-decimal amounts, calendar helpers and SQL literals to the
 * vehicle-tax code, none of it keeping state here.
 */
#include "yearend/vehicletaxes/OutilsTVTS.h"

#include <cmath>

#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "data/U_KELDAL.h"

namespace kel::tvts {

namespace {

// N / D of two raw values, half away from zero.
int64_t DiviserArrondi(__int128 N, __int128 D) {
  if (D == 0) return 0;
  if (D < 0) {
    N = -N;
    D = -D;
  }
  const __int128 q = N / D, r = N % D;
  // Division truncates toward zero and r takes the sign of N, so halves are pushed outward: -15 /
  // 10 gives q = -1 and r = -5, hence -2.
  if (2 * (r < 0 ? -r : r) >= D) return static_cast<int64_t>(N < 0 ? q - 1 : q + 1);
  return static_cast<int64_t>(q);
}

}  // namespace

TKELDataBase& BaseAlias(const std::string& Alias) {
  TKELDataBase* b = TKELDataBase::ChercherDataBase(Alias);
  if (b == nullptr) throw EGestion(Format("La base \"%s\" n'est pas ouverte !", Alias));
  return *b;
}

Currency Produit(Currency A, Currency B) {
  // Raw values count ten-thousandths, so the product carries that factor twice: 1.5 × 2.25 is
  // 15000 × 22500 / 10000 = 33750, or 3.375.
  return Currency::DepuisBrut(DiviserArrondi(static_cast<__int128>(A.Brut()) * B.Brut(), 10000));
}

Currency ProduitQuotient(Currency A, int64_t N, int64_t D) {
  return Currency::DepuisBrut(DiviserArrondi(static_cast<__int128>(A.Brut()) * N, D));
}

Currency Quotient(Currency A, Currency B) {
  // Scaling before the division keeps four decimals: 100 / 3 gives 33.3333. A zero B gives 0.
  return Currency::DepuisBrut(DiviserArrondi(static_cast<__int128>(A.Brut()) * 10000, B.Brut()));
}

int32_t AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

TDateTime PremierJanvier(int32_t Annee) { return EncodeDate(Annee, 1, 1); }
TDateTime TrenteEtUnDecembre(int32_t Annee) { return EncodeDate(Annee, 12, 31); }

TDateTime AjouterAnnees(TDateTime D, int32_t N) {
  if (D == 0) return 0;
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  // 29/02/2024 plus one year becomes 28/02/2025.
  const int jours = DaysInAMonth(a + N, m);
  return EncodeDate(a + N, m, j > jours ? jours : j);
}

// Both end days count: 1 to 31 January gives 31.
int32_t JoursEntre(TDateTime Debut, TDateTime Fin) { return static_cast<int32_t>(std::trunc(Fin - Debut)) + 1; }

std::string Lit(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
std::string LitBool(bool B) { return KELValSQLJet::Instance().Booleen(B); }
std::string LitDate(TDateTime D) { return D == 0 ? std::string("NULL") : KELValSQLJet::Instance().LaDate(D); }
std::string LitReel(double V) { return KELValSQLJet::Instance().Reel(V); }
std::string LitMontant(Currency M) { return KELValSQLJet::Instance().Reel(M.EnDouble()); }

}  // namespace kel::tvts
