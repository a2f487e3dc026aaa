// The payment modes of entry lines and due dates: one letter each (LE_REGL, ECH_REGL), "R" for none of its own
// (the default applies). The list the entry forms offer, the letters accepted, and the mode proposed for an
// account from its third parties and banks when it is typed on a line. Main thread, dossier open.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kel {

struct TListeRegl {
  char Code;
  const char* Libelle;
  bool Client;       // offered for customers
  bool Fournisseur;  // offered for suppliers
};

// The eleven modes in the order the lists show them.
extern const std::array<TListeRegl, 11> ListeReglements;

// The codes and labels of the list, in its order (what RemplirListeReglements gives a list edit).
std::vector<std::string> CodesReglements();
std::vector<std::string> LibellesReglements();

// A, B, C, E, L, N, O, P, R, T, V, X: the list's letters and "N", which the third party card stores for
// "Acompte".
bool ModeReglementValide(char Mode);

// The mode proposed for an account: a customer's from the firm's client dossiers linked to it
// (PAR_REL_DOSSIER) or from its first third party, a supplier's from the default bank of its third parties
// (the dossier bank's mode when that bank says "R") or from their first bank; "R" otherwise.
char ModeReglementCompte(const std::string& CptCode);

}  // namespace kel
