// The detail of one customer's reminder: the rows of TMP_RELANCE of an account, the lines the user unticks so
// that they are not reminded, the amount still to remind, and the note flags of a line once its note was edited.
// The detail window draws this; the recap takes the amount. Main thread; no Qt here.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneDetailRelance {
  int Numero = 0;
  bool Selection = false;
  TDateTime EcrDate = 0, DateEch = 0;
  std::string Jnl, Piece, Libelle, Lettrage;
  int LeCode = 0;
  bool Note = false, Ged = false;
  Currency Debit, Credit;
};

struct TCompteDetailRelance {
  std::string Compte, Libelle;
  Currency Solde;
};

// Where the note of a line lives: the entry's for a journal of type "P", else the line's.
struct TCibleNoteRelance {
  bool Trouvee = false, Ecriture = false;
  int Code = 0;
};

class TDetailRelance {
public:
  // The accounts of TMP_RELANCE with their whole balance, in account order.
  static std::vector<TCompteDetailRelance> Comptes();
  // Reads the lines of the account and sets the amount to the balance of the ticked ones.
  void Charger(const std::string& Compte);
  // One line ticked or unticked: written at once, the amount moved by that line only.
  void Cocher(int Numero, bool Selection);
  // Every line of the account ticked (amount: the account's balance) or unticked (amount 0).
  void SelectionnerTout(bool Selection);
  static TCibleNoteRelance CibleNote(int LeCode);
  // After the note window: the flag of every row of the entry (or of the line) from the note as it now stands.
  static void RafraichirNote(int LeCode);

  const std::string& Compte() const { return Compte_; }
  const std::vector<TLigneDetailRelance>& Lignes() const { return Lignes_; }
  Currency Montant() const { return Montant_; }

private:
  std::string Compte_;
  std::vector<TLigneDetailRelance> Lignes_;
  Currency Montant_;
};

}  // namespace kel
