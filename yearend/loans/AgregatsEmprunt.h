// The routines over the dossier's loans: the totals of the ticked loans for the annual accounts' extra values,
// copying and renumbering a loan with its rows, an accrual converted into another currency, and the check of the
// last two payments of a stored schedule.
#pragma once

#include <array>
#include <string>

#include "data/memtable/Fields.h"
#include "yearend/loans/Emprunt.h"

namespace kel {

// [0] credit institutions, at most one year at origin, due over one year up to five; [1] the same beyond five;
// [2], [3] the same for loans of more than one year at origin; [4] taken out in the exercise; [5] repaid in it;
// [6], [7] other lenders over one year up to five, beyond five. In the dossier's currency.
void CalculerEcheancesExtraComptables(std::array<Currency, 8>& Montants);
// "Emprunts", "", ""; the initial drawdowns and what remains due at the exercise end of the ticked loans carrying
// a real security.
void CalculerDettesGaranties(std::string& Libelle1, std::string& Libelle2, std::string& Libelle3, Currency& Montant1,
                             Currency& Montant2);
// A column's value written into the statement that copies its row: NULL, a date (with its time when it has one),
// a boolean, a whole or real number, else quoted text.
std::string LitteralCopieLigne(const TField& F);
// Copies the rows of the loan table under the new number (a numbered key after the highest one).
void DupliquerLignesTable(const std::string& Table, const std::string& AncienNumero, const std::string& NouveauNumero);
void DupliquerEmprunt(const std::string& AncienNumero, const std::string& NouveauNumero);
// The loan with all its rows under the new number, the old number gone; all or nothing. EGestion when the new
// number is taken or empty.
void ModifierNumeroEmprunt(const std::string& AncienNumero, const std::string& NouveauNumero);
TCouruNonEchu ConvertirCouruNonEchu(const TCouruNonEchu& Couru, char Monnaie);
// The last two stored payment lines are plausible (neither more than twice the other): kind 0 the payments,
// 1 the capitals, 2 both; false for another kind or no line.
bool DerniereEcheanceNormale(const std::string& Numero, int32_t TypeControle, const TEmprunt& Emprunt);

}  // namespace kel
