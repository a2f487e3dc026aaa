// "Vérification du relevé": before a reconciliation statement is printed, the statement balance corrected by
// the lines not reconciled at its date must equal the book balance. When they agree nothing is shown;
// otherwise the four figures ("Solde du compte :", "Solde des non-Rappr. :", "Solde du relevé :", "Ecart")
// and "Continuer" (print) or "Fermer" (stop). Main thread.
#pragma once

#include <string>

#include "accounting/reconciliation/VerifRapp.h"
#include "ui/qt/TFicheBDD.h"

class QPushButton;
class QTableWidget;

namespace kel {

class TFormVerifRapp : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormVerifRapp(QWidget* Parent = nullptr);

  std::string FJnlCptCode;
  std::string FDateReleve;
  Currency FSoldeReleve;
  // Out: the book balance, for the print.
  Currency FSoldeCpt;
  const TVerificationRapp& Verification() const { return FVerif; }

  // True when the print may go on. EGestion "Journal "%s" non trouvé !" for a journal the dossier lacks.
  bool AfficherFeuille();

  QTableWidget* StringGridVerifRapp = nullptr;
  QPushButton* BitBtnContinuer = nullptr;
  QPushButton* BitBtnFermer = nullptr;

private:
  void FormShow();
  TVerificationRapp FVerif;
};

}  // namespace kel
