// "Taxe d'apprentissage" (TFormTASaisieTaxeApprentissage): the apprenticeship tax of two exercises side by side (the
// columns of yearend/payrolltax/apprenticeship/), every entered amount written through to TAXE_APPRENTISSAGE as it
// is left, the amounts already paid compared with the lines ticked in the charge-account analysis, and the
// year-end entry previewed or reconciled from the menu "Ecriture". The amounts already paid take the calculator mode
// (F12), Enter moves to the next control, the charge-account work and the entry run inside the wait window. Qt 6
// Widgets, main thread, modal.
#pragma once

#include <string>

#include "yearend/payrolltax/apprenticeship/CalculTaxeApprentissage.h"
#include "yearend/payrolltax/qt/SaisieTaxeExercices.h"

namespace kel {

class TFormTASaisieTaxeApprentissage : public TFicheSaisieTaxeExercices {
  Q_OBJECT
public:
  explicit TFormTASaisieTaxeApprentissage(QWidget* Parent = nullptr);

  void PreparerFeuille() override;
  void RecalculerTout() override;

  // One column of the grid: 0 the previous exercise, 1 the current one.
  struct TColonne : TColonneDejaPaye {
    QLineEdit *SalairesTs, *SalairesExep, *DeductionsTs, *DeductionsExep, *MontantDu, *AutresOrganismes;
    QLabel *TauxTs, *TauxExep, *BrutTs, *BrutExep, *NetteTs, *NetteExep, *TotalMontantDu, *ResteAPayer, *TresorPublic;
    TResultatTA Resultat;
  };
  TColonne Colonnes[2];

private:
  TColonneDejaPaye& Colonne(int Numero) override { return Colonnes[Numero]; }
  void EnregistrerDejaPayeStocke(const std::string& Suffixe, const std::optional<Currency>& Montant) override;
  void Parametrer() override;
  void Editer() override;
  bool AucuneEcriture() override;
  void PreparerEcriture(TGenererEcritureAssistant& Gen) override;
  void SortieMontant(int Numero, QLineEdit* Edit, const char* Base);
  TColonneEcritureTA ColonneEcriture(int Numero) const;
  bool FPrecedentOuvert = true, FEnCoursOuvert = true;
  int32_t FAnnees[2] = {0, 0};
};

}  // namespace kel
