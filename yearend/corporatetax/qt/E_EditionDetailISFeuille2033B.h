// "Edition du détail du résultat fiscal 2033-B": line by line of form 2033-B, the accounts, entered lines and
// detail-file rows behind each amount, read from TMP_ED_IS_2033 (which the form fills), with each line's
// totals and the accounting and fiscal results as headings; and the registered edition that has the form
// loaded and its table filled before printing. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/corporatetax/qt/E_EditionDetailISFeuille.h"

namespace kel {

class TFormulaire2033B;

class TFormEditionDetailISFeuille2033B : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionDetailISFeuille2033B(QWidget* Parent = nullptr);
  ~TFormEditionDetailISFeuille2033B() override;

  // True when TMP_ED_IS_2033 has rows; diNeant shows nothing, another destination "Il n'y a aucune donnée à
  // imprimer pour cette sélection." without rows, else the preview.
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& Rapport() { return QuickRepEditionDetail; }

  // The retained total of the line being printed.
  Currency TotSaisie;

private:
  void Construire();
  const TLigneEditionDetailIS* Courante() const;

  TQuickRep QuickRepEditionDetail;
  std::vector<TLigneEditionDetailIS> FLignes;
  long FIndex = -1;
  Currency FSommeN;
  TQRLabel *FPeriode = nullptr, *FDossier = nullptr, *FCabinet = nullptr;
};

class TIQRDetail_IS_2033B : public TIntegrationQR {
public:
  explicit TIQRDetail_IS_2033B(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRDetail_IS_2033B() override;
  std::string ClassName() const override { return "TIQRDetail_IS_2033B"; }
  // The form loaded without display, its print table filled, the print prepared without preview.
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "Edition du détail du résultat fiscal 2033-B"; }
  TFormEditionDetailISFeuille2033B* Fiche() const { return FFiche.get(); }

private:
  std::unique_ptr<TFormulaire2033B> FFormulaire;
  std::unique_ptr<TFormEditionDetailISFeuille2033B> FFiche;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// Registers TIQRDetail_IS_2033B by its class name (program start-up).
void EnregistrerEditionIS2033B();

}  // namespace kel
