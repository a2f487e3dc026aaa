// What the trial-balance and margin modules share to read their rows: a text or an amount of a query's column
// (empty or zero when the column is missing or NULL), the trace of the period balance, switched off while a
// step writes many rows, the columns the balances by account and by cycle read alike, the review marks the balances by cycle and the master sheet copy from BALANCE, and
// the amounts of a row that the balances by account and by cycle add to their totals.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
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

// The columns a row of the balances by account and by cycle share: the cycle, category, account, label and
// grouping code, and the debits, credits and balance of the five periods (DEB_PER0 to SOLDE_PER4).
template <class TLigne>
void LireColonnesBalance(TKELQuery& Q, TLigne& L) {
  L.CYC_CODE = Texte(Q, "CYC_CODE");
  L.CPT_CATEG = Texte(Q, "CPT_CATEG");
  L.CPT_CODE = Texte(Q, "CPT_CODE");
  L.CPT_LIB = Texte(Q, "CPT_LIB");
  L.CPT_REGROUP_EC = Texte(Q, "CPT_REGROUP_EC");
  for (int i = 0; i < 5; ++i) {
    L.DEB_PER[i] = Montant(Q, "DEB_PER" + std::to_string(i));
    L.CRE_PER[i] = Montant(Q, "CRE_PER" + std::to_string(i));
    L.SOLDE_PER[i] = Montant(Q, "SOLDE_PER" + std::to_string(i));
  }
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

// The amounts of one row that the totals add: debits, credits and balance of period 0, debits and credits of
// period 1, balances of periods 1 and 2.
struct TMontantsCumul {
  Currency Deb0, Cre0, Solde0, Deb1, Cre1, Solde1, Solde2;
};

// A row's amounts in Monnaie: the debits, credits and balance of period 0 and the balances of periods 1 and 2
// are converted at their period's start where the year of that start keeps another currency; the movements of
// period 1 stay as they are. A period 1 or 2 without a start (0) is left as it is, and so is period 0 without a
// start unless Periode0SansDebut.
TMontantsCumul MontantsCumul(const std::array<Currency, 5>& Deb, const std::array<Currency, 5>& Cre,
                             const std::array<Currency, 5>& Solde, const TPeriodes& Periodes, char Monnaie,
                             bool Periode0SansDebut);

// Adds a row's amounts to the totals of a root or a cycle (CUM_DEB to SOL_NM2; the balance of period 0 by its
// sign); the opening columns are the caller's.
template <class TCumul>
void AjouterMontants(TCumul& C, const TMontantsCumul& M) {
  C.CUM_DEB += M.Deb0;
  C.CUM_CRE += M.Cre0;
  if (M.Solde0 > Currency())
    C.SOL_DEB += M.Solde0;
  else
    C.SOL_CRE -= M.Solde0;
  C.DEB_NM1 += M.Deb1;
  C.CRE_NM1 += M.Cre1;
  C.SOL_NM1 += M.Solde1;
  C.SOL_NM2 += M.Solde2;
}

// Adds a row's amounts to the group of a totals array that starts at G: [0] debits and [1] credits of period 0,
// [2] positive and [3] negative (as positive) balance of period 0, [4] and [5] the same for period 1. The
// group's further elements are the caller's.
template <std::size_t N>
void AjouterGroupe(std::array<Currency, N>& T, std::size_t G, const TMontantsCumul& M) {
  T.at(G + 0) += M.Deb0;
  T.at(G + 1) += M.Cre0;
  if (M.Solde0 > Currency())
    T.at(G + 2) += M.Solde0;
  else
    T.at(G + 3) -= M.Solde0;
  if (M.Solde1 > Currency())
    T.at(G + 4) += M.Solde1;
  else
    T.at(G + 5) -= M.Solde1;
}

}  // namespace kel::balances
