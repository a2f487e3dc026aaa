// "Participation des employeurs à l'effort de construction" (TFormPECP_PartEmpEffortConst): the construction effort
// of two exercises side by side (the columns of yearend/payrolltax/construction/), every entered amount written
// through to EFFORT_CONSTRUCTION as it is left, the amounts already paid compared with the lines ticked in the
// charge-account analysis, and the year-end entry previewed or reconciled from the menu "Ecriture". The amounts
// already paid take the calculator mode (F12), Enter moves to the next control, the charge-account work and the
// entry run inside the wait window. Qt 6 Widgets, main thread, modal.
#pragma once

#include <string>

#include "yearend/payrolltax/construction/CalculEffortConstruction.h"
#include "yearend/payrolltax/qt/SaisieTaxeExercices.h"

namespace kel {

class TFormPECP_PartEmpEffortConst : public TFicheSaisieTaxeExercices {
  Q_OBJECT
public:
  explicit TFormPECP_PartEmpEffortConst(QWidget* Parent = nullptr);

  // The opening work: PEC_TAUX's row, titles, column states, the stored amounts, the buttons, every amount computed.
  void PreparerFeuille() override;
  void RecalculerTout() override;

  // One column: 0 the previous exercise, 1 the current one; parts [0] 1/9, [1] 8/9.
  struct TColonne : TColonneDejaPaye {
    QLineEdit *Base[2], *MontantDu;
    QLabel *TauxAbattement[2], *DeductionAbattement[2], *BaseAbattue[2], *Taux[2], *MontantDuPart[2], *TotalMontantDu, *ResteAPayer;
    TResultatPEC Resultat;
    TColonnePEC Stocke;
  };
  TColonne Colonnes[2];

private:
  TColonneDejaPaye& Colonne(int Numero) override { return Colonnes[Numero]; }
  void EnregistrerDejaPayeStocke(const std::string& Suffixe, const std::optional<Currency>& Montant) override;
  void Parametrer() override;
  void Editer() override;
  bool AucuneEcriture() override;
  void PreparerEcriture(TGenererEcritureAssistant& Gen) override;
  TColonneEcriturePEC ColonneEcriture(int Numero) const;
  TColonnesDossierPEC FEtat;
};

}  // namespace kel
