// The transfer of the selected deposit slips into entries ("Transfert de bordereaux"): every slip checked
// first, nothing generated while a check fails; then one treasury entry per slip, in BOR_CODE order, by the
// direct generator: a credit per slip line on its account and a debit of the total on the journal's bank
// account; each payment lettered with the invoice lines it settles; the slip and its lines deleted once its
// entry is stored. A failure inside a slip cancels that slip's entry (none is left half made) and ends the
// run: the slips done before stay done, the failing one stays with its lines. No Qt. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/FormIntErreurs.h"

namespace kel {

class TTransfertBordereau {
public:
  // "Lettrage des écritures": letter each payment with the invoice lines of its LB_LE_CODE.
  bool Lettrage = true;
  // "Concaténer le N° de remise de chèque dans le libellé de l'écriture".
  bool Concatener = false;

  // The last state of the concatenation box, under "Bordereau de remise" of the user's settings (false
  // when never written or unreadable).
  static bool LireConcatener();
  static void EcrireConcatener(bool Valeur);
  // Whether a selected slip has a line settling invoices (the lettering box is shown only then).
  static bool LettragePropose();

  enum class TIssue { AucunBordereau, Refuse, Fait };
  // "&OK": "Aucune écriture à générer !" without a selected slip; the checks' messages in the error list,
  // shown modally, and nothing generated while there is one; else the generation in the wait window ("Patientez",
  // "Traitement en cours...", its bar at the slips done), Avancement told after each slip (done, total). A
  // failure inside a slip cancels its entry, is reported by the wait window, and raises the silent abort.
  TIssue Executer(const std::function<void(int Fait, int Total)>& Avancement = {});

  TFormIntErreurs& Erreurs() { return FErreurs; }
  // The entries stored by the last run, in order.
  const std::vector<int32_t>& Ecritures() const { return FEcritures; }

private:
  struct TBordereau {
    int32_t Code = 0;
    std::string Type, Monnaie, Piece, Journal;
    double Date = 0;
  };
  std::vector<TBordereau> Selectionnes() const;
  void Verifier(const std::vector<TBordereau>& Bordereaux);
  void Generer(const TBordereau& Bordereau);

  TFormIntErreurs FErreurs;
  std::vector<int32_t> FEcritures;
};

// The invoice line codes of a slip line (";"-separated integers; blanks and empty items ignored). A code that
// is not an integer raises the conversion error.
std::vector<int32_t> CodesFacturesBordereau(const std::string& Liste);

}  // namespace kel
