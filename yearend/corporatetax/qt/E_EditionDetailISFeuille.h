// "Edition du détail du résultat fiscal 2058-A": box by box of form 2058-A, the accounts and entered lines behind
// each amount, read from TMP_ED_IS (which the form fills), with each box's totals and, for box XA, the rate
// shares taken off; and the registered edition that has the form loaded and its table filled before printing.
// Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormulaire2058A;

// A row of TMP_ED_IS; MontantNonRenseigne for an empty amount.
struct TLigneEditionDetailIS {
  std::string IsRef, Compte, CptLib, IsLib, CodeEC;
  Currency N, MtSaisie;
};

class TFormEditionDetailISFeuille : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionDetailISFeuille(QWidget* Parent = nullptr);
  ~TFormEditionDetailISFeuille() override;

  // True when TMP_ED_IS has rows; diNeant shows nothing, another destination "Il n'y a aucune donnée à
  // imprimer pour cette sélection." without rows, else the preview.
  bool LancerEdition(TDestinationImpression TypeLancement);
  TQuickRep& Rapport() { return QuickRepDetailIS; }

  // The retained total of the box being printed.
  Currency TotSaisie;

private:
  void Construire();
  const TLigneEditionDetailIS* Courante() const;
  // The rows of one box are printed: WG only under the taxation letter "S".
  bool CaseImprimee(const std::string& Ref) const;

  TQuickRep QuickRepDetailIS;
  std::vector<TLigneEditionDetailIS> FLignes;
  long FIndex = -1;
  char FImposition = '\0';
  Currency FSommeN;
  TQRLabel *FPeriode = nullptr, *FDossier = nullptr, *FCabinet = nullptr;
};

class TIQRDetail_IS_2058A : public TIntegrationQR {
public:
  explicit TIQRDetail_IS_2058A(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRDetail_IS_2058A() override;
  std::string ClassName() const override { return "TIQRDetail_IS_2058A"; }
  // The form loaded without display, its print table filled, the print prepared without preview.
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "Edition du détail du résultat fiscal 2058-A"; }
  TFormEditionDetailISFeuille* Fiche() const { return FFiche.get(); }

private:
  std::unique_ptr<TFormulaire2058A> FFormulaire;
  std::unique_ptr<TFormEditionDetailISFeuille> FFiche;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// Registers TIQRDetail_IS_2058A by its class name (program start-up).
void EnregistrerEditionsIS();

}  // namespace kel
