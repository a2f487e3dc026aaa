// The form that lays a table print (reports/U_EditionTableau.h) on the report-edition base: the base arranges
// its header frames, files the print under its function code and sends it by mail; its preview is modal. Used
// by the account-control print of the validation, the reconciliation prints of the year-end assistants and the
// review of the web work. Main thread.
#pragma once

#include <memory>

#include "reports/U_EditionTableau.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFicheEditionTableau : public TFicheBDDEdition {
public:
  explicit TFicheEditionTableau(QWidget* Parent = nullptr);

  // Lays the edition on a new report of the form: the base arranges its header frames (the firm's name from
  // the settings, the dossier label kept as the edition gives it) and wires filing and mail to it.
  void Preparer(TEditionTableau Edition);
  const TEditionTableau& Edition() const { return FEdition; }

private:
  TEditionTableau FEdition;
  std::unique_ptr<TQuickRep> FRapport;
};

}  // namespace kel
