// "Liste des relevés" (TFormKELBanqueSelectEditionListeReleve): the choice of the statement list's form (simple,
// or detailed for the open dossier) and of its criteria, checked in order before the edition, made through the
// form registry, is loaded and previewed or printed. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/qt/KELFormes.h"

namespace kel {

class TBoutonImprimer;
class TEditionListeReleves;

class TFormKELBanqueSelectEditionListeReleve : public TKELForm {
  Q_OBJECT
public:
  explicit TFormKELBanqueSelectEditionListeReleve(QWidget* Parent = nullptr);

  // The checks, the chosen edition given the criteria and loaded: null (message shown) when a check fails or
  // nothing is to print.
  TEditionListeReleves* PreparerEdition();
  void Apercu();
  // In company-access mode, and for the detailed list: the open dossier alone.
  void ForcerDossierEncours();

  QCheckBox* CheckBoxDossiers;
  QLineEdit* EditDossDeb;
  QLineEdit* EditDossFin;
  // "..." beside each code: the start lists the firm's accounting dossiers, the end the firm's dossiers from
  // the start code on.
  QPushButton* XPBitBtnDossDeb;
  QPushButton* XPBitBtnDossFin;
  QCheckBox* CheckBoxPeriode;
  QLineEdit* MaskEditDeb;
  QLineEdit* MaskEditFin;
  QRadioButton* RadioSimplifiee;
  QRadioButton* RadioDetaillee;
  QRadioButton* RadioTransferes;
  QRadioButton* RadioEnCours;
  QPushButton* XPBitBtnApercu;
  TBoutonImprimer* BoutonImprimer;
  QPushButton* XPBitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void AffichageComposants();
  void ChoisirDossier(bool Fin);
  void RadioButtonTypEditionClick();
};

}  // namespace kel
