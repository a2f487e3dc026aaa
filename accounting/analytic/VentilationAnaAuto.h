// The automatic analytic distribution of the lines of a set of accounts: every entry line of an analytic
// account (CPT_ANA "O") of the accounts chosen loses its split and is split again, by its account's own key
// when that key is automatic, otherwise by the key chosen. The accounts are chosen per type (general,
// customers, suppliers) by bounds or by a list; each account condition reaches SQL as a text literal.
//
// The run is whole or nothing: every row is computed (amounts converted) before the first split is deleted,
// and the deletions and inserts go in one write block, so that an error (a currency the conversion does not
// know) leaves every split as it was. Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kel {

class TAttente;

// One account type's choice: checked, bounds or list mode, the bounds, the list (codes joined by ";").
struct TTypeVentilation {
  bool Coche = false;
  bool Liste = false;
  std::string Debut, Fin;
  std::string Comptes;
};

// Key chosen and the three types, in the order general, customers, suppliers.
struct TSelectionVentilation {
  std::string Cle;
  std::array<TTypeVentilation, 3> Types;
};

// The warnings the choice calls for, in the order they are shown; empty when the run may start.
std::vector<std::string> ControlerSelectionVentilation(const TSelectionVentilation& Selection);

// The account conditions of the run, each leaving one parenthesis open for the statements to close: all
// bound ranges in one criterion, then the listed accounts by criteria of at most 50.
std::vector<std::string> CriteresVentilation(const TSelectionVentilation& Selection);

// The run; Attente (may be null) shows the account being split and advances by one per row read.
void VentilerAnalytique(const TSelectionVentilation& Selection, TAttente* Attente);

}  // namespace kel
