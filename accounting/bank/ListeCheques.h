// The cheques of one bank account of the open dossier read from its statement lines: each cheque number taken
// out of the line's label by the bank's rule (the text that marks a cheque, the number's position and length,
// BANQUE.BQE_RECH_LIB, BQE_RECH_DEB, BQE_RECH_LG), the declared cheque books (BQE_CHEQUE: one "count;first
// number" a line) and the numbers of those books that no line has, listed as missing. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TReglageCheque {
  std::string RechLib;
  int32_t Position = 0, Longueur = 0;  // taken only with a search text
};

// The label marks a cheque: it holds the search text, upper-cased or as typed (always without search text).
bool EstLibelleCheque(const std::string& Libelle, const TReglageCheque& Reglage);
// The Longueur characters of the label from Position (the first when below 1); -1 when they are not all
// digits, or without rule.
int64_t NumeroCheque(const std::string& Libelle, const TReglageCheque& Reglage);

struct TCarnetCheques {
  int64_t Nombre = 0, Debut = 0;
  int64_t Fin() const { return Nombre + Debut - 1; }
};
// The books of BQE_CHEQUE (line breaks read as ";"); a pair that is no number is skipped.
std::vector<TCarnetCheques> LireCarnets(const std::string& Memo);
std::string EcrireCarnets(const std::vector<TCarnetCheques>& Carnets);
// Books proposed for numbers of more than 4 digits: one per group of all digits but the last four, from its
// smallest number, with a count of 0.
std::vector<TCarnetCheques> ProposerCarnets(const std::vector<int64_t>& Numeros, int32_t Longueur);

struct TLigneCheque {
  TDateTime Date = 0;
  std::string Libelle, Nature;  // Nature: the label of the line's account
  int64_t Numero = -1;
  Currency Depense;
  bool Manquant = false;
  std::string Etat;  // "Manquant" for a missing number
};

// The lines of the account's statements (firm, dossier, bank, branch, account; within the period when given)
// that have an expense, in statement and batch order.
std::vector<TLigneCheque> LireLignesCheques(const std::string& Ban, const std::string& Gui, const std::string& Cpt, bool Periode,
                                            TDateTime Debut, TDateTime Fin, const TReglageCheque& Reglage);
// The rows printed, by number: without books every cheque line; with books the lines whose number is in a
// book, and each number of a book (not ending before it begins) that no line has, marked missing with the
// search text as label.
std::vector<TLigneCheque> ListeCheques(const std::vector<TLigneCheque>& Lignes, const std::vector<TCarnetCheques>& Carnets,
                                       const TReglageCheque& Reglage);

}  // namespace kel
