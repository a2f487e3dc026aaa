// "Edition du détail du résultat fiscal 2033-B": line by line of form 2033-B, the accounts, entered lines and
// detail-file rows behind each amount, read from TMP_ED_IS_2033 (which the form fills), with each line's
// totals and the accounting and fiscal results as headings; and the registered edition that has the form
// loaded and its table filled before printing. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/ui/IntegrationFicheEdition.h"
#include "yearend/corporatetax/qt/FicheEditionDetailIS.h"

namespace kel {

class TFormulaire2033B;

class TFormEditionDetailISFeuille2033B : public TFicheEditionDetailIS {
  Q_OBJECT
public:
  // The rows of TMP_ED_IS_2033.
  explicit TFormEditionDetailISFeuille2033B(QWidget* Parent = nullptr);
  ~TFormEditionDetailISFeuille2033B() override;

private:
  void Construire();
};

class TIQRDetail_IS_2033B : public TIntegrationFicheEdition {
public:
  explicit TIQRDetail_IS_2033B(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRDetail_IS_2033B() override;
  // The form loaded without display, its print table filled, the print prepared without preview.
  void Liberer() override;
  TFormEditionDetailISFeuille2033B* Fiche() const { return static_cast<TFormEditionDetailISFeuille2033B*>(Edition()); }

private:
  TQuickRep* Charger(std::unique_ptr<TFicheBDDEdition>& Edition) override;
  std::unique_ptr<TFormulaire2033B> FFormulaire;
};

// Registers TIQRDetail_IS_2033B by its class name (program start-up).
void EnregistrerEditionIS2033B();

}  // namespace kel
