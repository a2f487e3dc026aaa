// What the trial-balance modules share to read their rows: a text or an amount of a query's column (empty or
// zero when the column is missing or NULL), and the trace switched off while a step writes many rows.
#pragma once

#include <string>

#include "data/U_KELQuery.h"
#include "foundation/KELTypes.h"
#include "foundation/log/U_KELLog.h"

namespace kel::balances {

inline std::string Texte(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
inline Currency Montant(TKELQuery& Q, const std::string& Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}

// The trace off for a scope, its earlier state restored afterwards, failure included.
class TTraceCoupee {
public:
  TTraceCoupee() : FActive(KELLog::EstActive()) { KELLog::Desactiver(); }
  ~TTraceCoupee() { KELLog::DefinirSiActive(FActive); }
  TTraceCoupee(const TTraceCoupee&) = delete;
  TTraceCoupee& operator=(const TTraceCoupee&) = delete;

private:
  bool FActive;
};

}  // namespace kel::balances
