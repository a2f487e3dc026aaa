// The VAT consistency of one side (collected or deductible) from the revision's exercise start to the revision
// date, on the analysis tables the VAT control filled: per VAT code and rate, the pre-tax base, the theoretical
// VAT and the VAT posted on the code's accounts; then the VAT accounts' balances against the returns, whose
// remainder is the gap to justify. Both differences here are theoretical minus posted. Main thread.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneCoherenceTVA {
  std::string TVACode, CompteTVA;
  double Taux = 0;
  Currency HT, TVATheorique, TVA, Difference;
};

struct TCompteCoherenceTVA {
  std::string CptCode, TVACode;
  Currency Montant;
};

struct TCoherenceTVA {
  std::vector<TLigneCoherenceTVA> Lignes;   // by code
  std::vector<TCompteCoherenceTVA> Comptes;  // the VAT posted per VAT account and code
  Currency TVATheorique, TVA, TVADifference, TVAIC;
  Currency SommeTVATheorique, SommeTVA, SommeDiff;
  Currency SoldeInitial, SoldeFinal, TVADeclaration, TotalTVACompta, Ecart;
  // Two VAT codes share an account of the side: the accounts are to be shown.
  bool ComptesPartages = false;
  std::string LibelleTotal;
};

// Deductible: the deductible side, else the collected one; EviterEcrInv leaves the inventory entries out of the
// bases.
TCoherenceTVA CalculerCoherenceTVA(bool Deductible, bool EviterEcrInv);

}  // namespace kel
