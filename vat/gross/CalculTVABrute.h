// How the gross (collected) and deductible VAT of a stored periodic return were reached, as the computation of
// the return left them: the cumulative turnover and purchases stored on CERFA_TVA, the customer receivables
// due (DUS_TVA) carried from the previous exercise and at the end of the month, the corrections (REGUL_TVA)
// carried and of the exercise, what was declared already and what remains to declare. Each amount is split into
// TTC, pre-tax and VAT at the rate of its VAT code on the first day of the return's month. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The columns of CERFA_TVA the computation reads, for one return.
struct TDeclarationTVABrute {
  int32_t CtCode = 0, Mois = 0, Annee = 0;
  Currency CumCaHT, CumCaTVA, CumCaHTEnc, CumCaTVAEnc, CumCaHTEncSaisie, CumCaTVAEncSaisie;
  Currency DejaDeclHT, DejaDeclTVA;
  Currency CumFHT, CumFTVA, CumFHTDec, CumFTVADec, CumFHTDecSaisie, CumFTVADecSaisie;
  Currency DejaDeclHTDec, DejaDeclTVADec;
  bool SaisieEnc = false, SaisieDec = false;  // CT_SAISIE_ENC / CT_SAISIE_DEC "O"
};

struct TMontantsTVABrute {
  Currency TTC, HT, TVA;
  TMontantsTVABrute& operator+=(const TMontantsTVABrute& M);
  TMontantsTVABrute& operator-=(const TMontantsTVABrute& M);
};
// HT and VAT, TTC their sum.
TMontantsTVABrute MontantsHTTVA(Currency HT, Currency TVA);

// A row of DUS_TVA: the receivables due on one VAT code and form line.
struct TDuClientTVA {
  std::string CodeTVA, Operation;
  Currency Creance, CreanceDouteuse, EffetARecevoir, EscompteNonEchu, Autres, AvanceClient;
  Currency Taux;
  // The five receivables less the advances, incl. tax.
  Currency Solde() const;
  // Its VAT: the balance less the balance at the rate's pre-tax, rounded to the amount decimals.
  Currency TVA() const;
};

// A row of REGUL_TVA: a correction on one VAT code and form line, pre-tax and incl. tax.
struct TCorrectionTVA {
  std::string CodeTVA, Operation, Libelle, Type;
  Currency MontantHT, TTC, Taux;
  bool Regularisation() const { return Type == "REGU"; }
  // The rate applied to the pre-tax amount, rounded to the amount decimals.
  Currency TVA() const;
};

struct TCalculTVABrute {
  TDeclarationTVABrute Declaration;
  // The detail sections, in their printing order.
  std::vector<TDuClientTVA> DusReport, Dus;
  std::vector<TCorrectionTVA> CorrectionsReport, Corrections;
  // Gross VAT block.
  TMontantsTVABrute ReportDus, ReportCorrections;  // previous exercise; the carried "REGU" left out
  TMontantsTVABrute ChiffreAffaires;               // debits and receipts together, when not entered apart
  TMontantsTVABrute ChiffreAffairesDebits, ChiffreAffairesEncaissements;  // when entered apart
  TMontantsTVABrute DusClients, CumulCorrections;  // end of the month
  TMontantsTVABrute Total, DejaDeclare, ADeclarer;
  // Deductible VAT block.
  TMontantsTVABrute Fournisseurs, FournisseursDebits, FournisseursEncaissements;
  TMontantsTVABrute TotalDeductible, DejaDeclareDeductible, ADeclarerDeductible;
};

// The periodic returns (no instalment, group or member return) of the months from start to end, in month order.
std::vector<TDeclarationTVABrute> LireDeclarationsTVABrute(int32_t AnneeDebut, int32_t MoisDebut, int32_t AnneeFin,
                                                           int32_t MoisFin);
// The detail rows of a return (carried ones from the month of the exercise start) and its two blocks.
TCalculTVABrute CalculerTVABrute(const TDeclarationTVABrute& Declaration);
// The blocks from the rows already read (a pure computation over the declaration and the four detail lists).
void TotaliserTVABrute(TCalculTVABrute& Calcul);

}  // namespace kel
