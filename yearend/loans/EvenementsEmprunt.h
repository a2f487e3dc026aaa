// The rules of a loan's further drawdowns and early repayments, without their window: a row posted only with a
// date and an amount, never on the date of another row of the loan; the window left only when the rows add up
// to no more than the nominal and none is dated before the initial drawdown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/loans/Emprunt.h"

namespace kel {

struct TLigneEvenement {
  int32_t Code = 0;
  TDateTime Date = 0;  // 0: not a valid date
  Currency Montant;
  TOptionRemboursement Option = torAmortissement;  // repayments only
};

enum TControleLigneEvenement : uint8_t {
  tceValide,         // posted
  tceAnnulee,        // no date or no amount: cancelled without a word
  tceDateExistante,  // cancelled after "Cette date existe déjà. Vous ne pouvez pas l'ajouter !"
};

// Autres: the loan's rows (the row's own code among them is not another).
TControleLigneEvenement ControlerLigneEvenement(const TLigneEvenement& Ligne, const std::vector<TLigneEvenement>& Autres);
// The message that keeps the window open; empty when it may close.
std::string ControlerFermetureEvenements(TTypeEvenementDeblocage Type, const std::vector<TLigneEvenement>& Lignes,
                                         Currency Nominal, TDateTime DateDeblocage);

// The loan's drawdowns (DEBLOCAGE) or early repayments (REMBOURSEMENT), by date.
std::vector<TLigneEvenement> LireEvenements(TTypeEvenementDeblocage Type, const std::string& Numero);
// Writes the row of the loan (a new one numbered after the table's highest code when Code is 0); its code.
int32_t EnregistrerEvenement(TTypeEvenementDeblocage Type, const std::string& Numero, const TLigneEvenement& Ligne);
void SupprimerEvenement(TTypeEvenementDeblocage Type, int32_t Code);

}  // namespace kel
