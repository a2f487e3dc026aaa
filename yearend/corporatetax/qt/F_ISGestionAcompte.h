// "Gestion des acomptes impôt société": the four corporate-tax instalments of year N or N+1 with their last
// generation, the generation of the one chosen (refused while other users work in the dossier), its EDI payment
// and the 28 % option of 2017; opened by the corporate-tax window's "Acompte IS 2571...". Qt 6 Widgets, main
// thread.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <vector>

#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/instalments/GenerationAcompteIS.h"

namespace kel {

class TFormISGestionAcompte : public TKELForm {
  Q_OBJECT
public:
  explicit TFormISGestionAcompte(QWidget* Parent = nullptr);
  ~TFormISGestionAcompte() override;

  QLabel *LabelInfoIS, *LabelAnneeCloture, *LabelExNm1Diff12Mois;
  QComboBox* ComboBoxMillesime;
  QGroupBox* RadioGroupAcompte;
  std::vector<QRadioButton*> Acomptes;
  QWidget* PanelTauxIS;
  QCheckBox* CheckBoxCALC_DROIT_TAUX_28_2017;
  QPushButton *XPBitBtnFermer, *XPBitBtnGeneration, *XPBitBtnGenerationEDI, *XPBitBtnBaseACompte;
  std::unique_ptr<TGenerationAcompteIS> GenerationAcompteIS;

  // The index of the instalment chosen, -1 when none.
  int32_t AcompteChoisi() const;
  void RafraichirListe();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void EtatBoutons();
  void LabelNm1();
  void PanelTaux28();
  void Generer();
  void PaiementEDI();
  void EcrireTaux28();

  QButtonGroup* FGroupe;
  std::vector<int32_t> ListeGestionApercu;
  int32_t SelectAcompte = -1;
  bool ExNm1Diff12Mois = false;
};

}  // namespace kel
