// "Edition du détail du résultat fiscal 2058-A": box by box of form 2058-A, the accounts and entered lines behind
// each amount, read from TMP_ED_IS (which the form fills), with each box's totals and, for box XA, the rate
// shares taken off; and the registered edition that has the form loaded and its table filled before printing.
// Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/ui/IntegrationFicheEdition.h"
#include "yearend/corporatetax/qt/FicheEditionDetailIS.h"

namespace kel {

class TFormulaire2058A;

class TFormEditionDetailISFeuille : public TFicheEditionDetailIS {
  Q_OBJECT
public:
  // The rows of TMP_ED_IS.
  explicit TFormEditionDetailISFeuille(QWidget* Parent = nullptr);
  ~TFormEditionDetailISFeuille() override;

private:
  void AvantLecture() override;
  void Construire();
  // The rows of one box are printed: WG only under the taxation letter "S".
  bool CaseImprimee(const std::string& Ref) const;

  char FImposition = '\0';
};

class TIQRDetail_IS_2058A : public TIntegrationFicheEdition {
public:
  explicit TIQRDetail_IS_2058A(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRDetail_IS_2058A() override;
  // The form loaded without display, its print table filled, the print prepared without preview.
  void Liberer() override;
  TFormEditionDetailISFeuille* Fiche() const { return static_cast<TFormEditionDetailISFeuille*>(Edition()); }

private:
  TQuickRep* Charger(std::unique_ptr<TFicheBDDEdition>& Edition) override;
  std::unique_ptr<TFormulaire2058A> FFormulaire;
};

// Registers TIQRDetail_IS_2058A by its class name (program start-up).
void EnregistrerEditionsIS();

}  // namespace kel
