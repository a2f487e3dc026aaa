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
#include <vector>

#include "dossier/context/ComptesDossier.h"  // LongueurCompteDossier, CompleterZerosCompte

namespace kel {

class TKELTable;

// The code without its trailing "0" characters.
std::string SupprimerZerosTerminaux(const std::string& Compte);

// The account creation and modification window on the current row of a COMPTE table. The caller positions
// the table on the row (appended, or in edit state, or browsing) and calls Executer with the tab to show.
class TModifCompte {
public:
  // The tab the window opens on.
  enum TOnglet {
    ongletCompte = 0,
    ongletTVA,
    ongletAnaBud,
    ongletRelanceClient,
    ongletQuantite,
    ongletPoste,
    ongletChampLibre,
    ongletImmo,
  };
  // A window shown for the account: true when the user confirmed it (and the row was stored).
  using TFenetre = std::function<bool(TModifCompte& Modif, TOnglet Onglet)>;

  TKELTable* FTableCompte = nullptr;       // the table, on the account's row
  bool FModifNum = true;                   // the code may be changed
  bool FAutoriserCreationSansFct = false;  // creation allowed without the function right
  bool FAvance = false;                    // set by callers; the window does not read it
  const void* FCentrerSur = nullptr;       // the caller's window the account window centres on (none: null)
  std::string FCodeRetenu;                 // set by the window on OK: the code it kept (empty: the row's code)
  // An account the window stored: its code and budget section as shown, then as stored (a new account has an
  // empty former code). The window's navigator may store several before OK.
  struct TCompteEnregistre {
    std::string Avant, Apres, SectionAvant, SectionApres;
  };
  std::vector<TCompteEnregistre> FEnregistres;  // set by the window, in the order stored

  // The chooser of entry masks the window uses (none: its own list): true with the code chosen there, CodeMasque
  // giving the mask to start from. Kept only when the collaborator holds the right "CETY" on the open dossier;
  // otherwise the chooser stays as it was.
  using TChoixMasques = std::function<bool(std::string& CodeMasque)>;
  void SetFicheModifMasques(TChoixMasques Fiche);
  const TChoixMasques& FicheModifMasques() const { return FFicheModifMasques; }
  // The code of the account the window ended on (empty until Executer answered true).
  const std::string& CptCode() const { return FCptCode; }

  // Runs the registered window on the current row of FTableCompte. While a macro plays no window shows: the
  // row is put in edit state with its default letterable flag and the answer is true (storing it is the
  // caller's). False without a window or when it was cancelled: the row's pending edit is cancelled (an
  // appended row goes, a stored one keeps its stored values).
  bool Executer(TOnglet Onglet);
  // A window is registered: someone can confirm the account.
  bool OperateurPresent() const;

  // Registers the window of the user-interface layer (empty: none). Process-wide, main thread.
  static void DefinirFenetreCompte(TFenetre Fenetre);

private:
  TChoixMasques FFicheModifMasques;
  std::string FCptCode;
};

}  // namespace kel
