// The transfer of posted entry lines to another account ("Transfert d'imputation") without its widgets: one line
// or a list of lines leave their account for a target, amounts, dates and the rest of their entries untouched.
// The checks come first, in order (more than 500 lines, an empty target, a supervised origin, the company lock,
// VAT-on-receipts rows, the analytic question, the entry account check); each line is then moved by the entry
// engine's TransfererLigneCompte (balances, the former account kept in LE_CPT_TRF, the web copy), and the VAT
// split of a moved settlement line is opened when its target calls for one.
//
// "No" to the analytic question deletes a line's analytic rows only as that line moves: a line the engine refuses
// keeps them. Lines moved before a refused one stay moved. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class IEditCompteSaisi;
class TKELTable;

inline constexpr int MaxLignesTransfertImputation = 500;

class TTransfertImputation {
public:
  // One line to move; the list is emptied.
  void SetLeCode(int32_t Valeur);
  int32_t LeCode() const { return FLeCode; }
  // Lines to move when there is no single line; setting the list clears the single line.
  void SetLstLeCode(std::vector<int32_t> Valeur);
  const std::vector<int32_t>& LstLeCode() const { return FLstLeCode; }
  // The lines concerned: the single line, else the list.
  std::vector<int32_t> Lignes() const;

  // The account of the single line or of the list's first line; empty when there is none.
  std::string CompteOrigine() const;
  // The month and year of the line's entry, for a list the earliest; December 1899 without line. The reference
  // date is the last day of that month.
  void PeriodeReference(int32_t& Mois, int32_t& Annee) const;
  TDateTime DateReference() const;

  // The warning "Attention, les racines des deux comptes ne correspondent pas !" applies: both accounts set, the
  // origin not a 471, their roots (the first character of a customer or supplier origin, else three) differ.
  static bool RacinesDifferentes(const std::string& Origine, const std::string& Cible);

  enum TResultat {
    trTransfere,     // moved: the window closes with OK
    trTropDeLignes,  // more than 500 lines, nothing moved: the window closes with OK too
    trRefuse         // a check refused (its warning shown): the window stays, the focus on the account
  };
  // "&OK" on the target held by Edit (trimmed into it). TableCompte is the window's non-collective chart.
  TResultat Valider(IEditCompteSaisi& Edit, TKELTable* TableCompte);

private:
  bool OrigineSupervisee(const std::string& Origine, TDateTime Reference) const;
  int32_t FLeCode = -1;
  std::vector<int32_t> FLstLeCode;
};

}  // namespace kel
