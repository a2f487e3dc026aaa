// What the trial-balance and margin modules share to read their rows: a text or an amount of a query's column
// (empty or zero when the column is missing or NULL), the trace of the period balance, switched off while a
// step writes many rows, and the review marks the balances by cycle and the master sheet copy from BALANCE.
#pragma once

#include <string>

#include "data/U_KELQuery.h"
#include "foundation/KELTypes.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
class TAttente;
}

namespace kel::balances {

inline std::string Texte(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
inline Currency Montant(TKELQuery& Q, const std::string& Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? Currency() : Currency::DepuisDouble(f->AsFloat());
}

// The trace lines of the period balance's temporary table and its three indexes.
inline void TracerCreationTable(const char* Methode, const std::string& Table) {
  if (!KELLog::EstActive()) return;
  KELLog::Ecrire(Methode, "Création table Temp : " + Table);
  KELLog::Ecrire(Methode, "Création index PrimaryKey : CPT_CATEG, CPT_CODE)");
  KELLog::Ecrire(Methode, "Création index REGROUP_EC_CATEG_CODE : CPT_REGROUP_EC, CPT_CATEG, CPT_CODE)");
  KELLog::Ecrire(Methode, "Création index CYC_CATEG_CODE : CYC_CODE, CPT_CATEG, CPT_CODE)");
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

// Completes each row of a period-balance table with its account's review marks from BALANCE (those of N+1 when
// the period starts after the end of N): category and cycle when BALANCE has them, BAL_REV, COL_CODE_REV,
// COL_CODE_SUP, and the cycle's label from CYCLE into CYC_LIB. A row without a BALANCE row (or with an empty
// status) gets the status "-", and, with TiretReviseur, the reviewer's mark "-" too. The table must already hold
// the columns BAL_REV, CYC_LIB, COL_CODE_REV and COL_CODE_SUP. One write block; Attente advances per row.
void EcrireMarquesRevision(TAttente& Attente, const std::string& Table, TDateTime DebutPeriode0, bool TiretReviseur);

}  // namespace kel::balances
