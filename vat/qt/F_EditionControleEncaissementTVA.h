// "Edition du contrôle des encaissements": the print of the settlements of customers and suppliers taxed on
// receipts that were never split over VAT codes (vat/cashbasis/ControleEncaissementsTVA.h), grouped by
// account, so that they can be completed before a cash-basis return is computed. A4 portrait. Qt 6 Widgets,
// main thread.
#pragma once

#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "vat/cashbasis/ControleEncaissementsTVA.h"
#include "vat/qt/EditionLignesTVA.h"

namespace kel {

class TFormEditionControleEncaissementTVA : public TEditionLignesTVA<TEncaissementSansVentilation> {
  Q_OBJECT
public:
  explicit TFormEditionControleEncaissementTVA(QWidget* Parent = nullptr);
  ~TFormEditionControleEncaissementTVA() override;

  // Selects the lines in the wait window; previews them, or says "Il n'y a aucune donnée à imprimer.".
  void AfficherFeuille();
  // The selection alone; true when there are lines to print.
  bool Selectionner();
  TQuickRep& Rapport() { return QuickRepControleEncaissementTVA; }

  TQuickRep QuickRepControleEncaissementTVA;

private:
  void Construire();
};

}  // namespace kel
