// What the entry engine and the importers use of the chart of accounts: the dossier's account-code length,
// the padding of a code to it, and the account window of the chart (TModifCompte).
//
// The account window is a user-interface piece: this library holds no window. A user-interface layer registers
// one (DefinirFenetreCompte); until then there is no operator to confirm an account, and Executer answers
// false at once, so that a batch run never waits for a window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "dossier/context/ComptesDossier.h"  // LongueurCompteDossier, CompleterZerosCompte

namespace kel {

class TKELTable;

// The code without its trailing "0" characters.
std::string SupprimerZerosTerminaux(const std::string& Compte);

// The account creation and modification window on the current row of a COMPTE table.
class TModifCompte {
public:
  // The tab the window opens on.
  enum TOnglet { ongletCompte = 0 };
  // A window shown for the account: true when the user confirmed it.
  using TFenetre = std::function<bool(TModifCompte& Modif, TOnglet Onglet)>;

  TKELTable* FTableCompte = nullptr;       // the table, on the account's row
  bool FModifNum = false;                  // the code may be changed
  bool FAutoriserCreationSansFct = false;  // creation allowed without the function right
  const void* FCentrerSur = nullptr;       // the caller's window the account window centres on (none: null)
  std::string FCodeRetenu;                 // set by the window on OK: the code it kept (empty: the row's code)

  // Runs the registered window on the current row of FTableCompte; false when there is none.
  bool Executer(TOnglet Onglet);
  // A window is registered: someone can confirm the account.
  bool OperateurPresent() const;

  // Registers the window of the user-interface layer (empty: none). Process-wide, main thread.
  static void DefinirFenetreCompte(TFenetre Fenetre);
};

}  // namespace kel
