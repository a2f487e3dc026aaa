// What the worksheet of a prepaid or accrued assistant prints, without the report: the items of one mode for the
// exercise being revised grouped by regularisation account, each group's totals (all, selected, unselected) with
// their percentage, and the prorata text with its font size. Main thread.
#pragma once

#include <string>
#include <vector>

#include "yearend/prepaid/ChargeConstateAvance.h"

namespace kel {

// The base amount, computed amount and previous exercise's amount of a set of items.
struct TTotalConstateAvance {
  Currency Montant, Calcule, NM1;
  // Computed × 100 / base, 0 for a zero base.
  Currency Pourcentage() const;
  bool Vide() const { return Montant == Currency() && Calcule == Currency(); }
};

struct TLigneEditionConstateAvance {
  // The cycle is the account's in the balance (empty when it is not there); Document and DocumentNM1: the item
  // has a document of the exercise, of the previous exercise.
  std::string Cycle, Compte, Libelle, Prorata;
  bool Document = false, DocumentNM1 = false;
  Currency Montant, Pourcentage, Calcule, NM1;
  bool Coche = false;
  int TaillePolice = 8;
};

struct TGroupeEditionConstateAvance {
  std::string CompteRegul;
  std::vector<TLigneEditionConstateAvance> Lignes;
  TTotalConstateAvance Total, Selection, NonSelection;
  // The regularisation account's notes (NotesCompteEdition).
  std::string Notes;
  // The selected and unselected lines are printed only when both hold amounts.
  bool AvecSousTotaux() const { return !Selection.Vide() && !NonSelection.Vide(); }
};

// Empty when both terms are 0; else "30/365", each term in its shortest decimal form with "." as separator.
std::string TexteProratEdition(Currency Dividende, Currency Diviseur);
// 8 when both terms' plain texts together have fewer than 8 characters, else 6.
int TailleProrataEdition(Currency Dividende, Currency Diviseur);

// The groups of the mode in regularisation account order, the items of each by account.
std::vector<TGroupeEditionConstateAvance> LireEditionConstateAvance(TTypeConstateAvance Mode);

}  // namespace kel
