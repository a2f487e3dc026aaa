// What the two preparation prints of a return read, without any window: the recap of the VAT to declare (the
// detail rows of the stored periodic returns for one side, collected or deductible, month by month) and the
// pre-tax amounts booked on the accounts flagged intra-community (centralised by month, account and journal,
// or detailed by day and line label), with the start of period both selection windows propose.
// Main thread; reads the open dossier.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The start proposed for a print ending in Mois/Annee: the exercise's start for a CA12 dossier, the month
// itself for a monthly one, the quarter's first month (in the year before for January and February) for a
// quarterly one; left as given otherwise.
void ProposerDebutEditionTVA(int32_t Annee, int32_t Mois, int32_t& AnneeDebut, int32_t& MoisDebut);

// A detail row of a return for the recap.
struct TLigneDecompteTVA {
  int32_t Annee = 0, Mois = 0;
  std::string Nature, Code;
  Currency Compta, Anterieur, Correction, Calcule;
  // The amount the user typed over the computed one (a typed 0 included).
  bool Saisi = false;
  Currency Saisie;
  // A regularisation line ("3C", "B5" of a CA3): printed after "*** ", in no total.
  bool Regul = false;
  Currency Taux;
  // The typed amount, else the computed one.
  Currency Declare() const { return Saisi ? Saisie : Calcule; }
};

// The rows of the periodic returns (neither instalment nor group, of an ordinary or member taxable person)
// from the first month to the last, on the lines of the side (collected: the operations lines, deductible: the
// deductible VAT lines of the dossier's form), by month, line and code. A row without a stored rate takes the
// rate of its code valid at the end of its month.
std::vector<TLigneDecompteTVA> LireDecompteTVA(bool Collectee, int32_t AnneeDebut, int32_t MoisDebut, int32_t AnneeFin,
                                               int32_t MoisFin);
// The VAT of a declared base at the rate, to the euro.
Currency TVADecompteTVA(const TLigneDecompteTVA& Ligne);

// A line of the intra-community acquisitions' print.
struct TLigneAcquisitionIC {
  std::string Compte, Libelle, Journal;
  Currency Solde;
  int32_t Annee = 0, Mois = 0, Jour = 0;  // Jour 0 when centralised
};

// The balances (debit less credit) of the lines of the flagged accounts of categories G, C and F between the
// first day of the start month and the last day of the end month, in the order month, account, journal (and
// day when detailed). A customer or supplier account's row is kept only once its pre-tax reference account
// has had a row of its own before it in that order.
std::vector<TLigneAcquisitionIC> LireAcquisitionsIntraComTVA(int32_t AnneeDebut, int32_t MoisDebut, int32_t AnneeFin,
                                                             int32_t MoisFin, bool Centralisation);

}  // namespace kel
