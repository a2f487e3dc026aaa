// "Edition du calcul des véhicules particuliers": the selection window of the private vehicles above the
// depreciation caps (the four ranges, the acquisition dates), its report form "Détail pour les véhicules
// particuliers" over assets/yearend/DetailVehPart.h, and the registered edition TIQRDetailVehPart. Main thread
// only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include "assets/editions/qt/FicheSelectionImmo.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "assets/yearend/DetailVehPart.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TBoutonImprimer;

class TFormDetailVehPart : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormDetailVehPart(QWidget* Parent = nullptr);
  ~TFormDetailVehPart() override;
  TEtatDetailVehPart& Etat() { return *FEtat; }
  TQuickRep& QuickRepDetailVehPart() { return FEtat->QuickRep(); }

private:
  std::unique_ptr<TEtatDetailVehPart> FEtat;
};

class TFormSelectDetailVehPart : public TFicheSelectionImmo {
  Q_OBJECT
public:
  explicit TFormSelectDetailVehPart(QWidget* Parent = nullptr);
  ~TFormSelectDetailVehPart() override;
  TFormDetailVehPart* FormDetail = nullptr;
  void Initialiser();
  // 4 preview, 1 print, 0 prepare only (no message). False when nothing was selected.
  bool ExecuterEdition(int Mode);

  QCheckBox* CheckBoxToutesDates;
  QLineEdit *MaskEditDateDeb, *MaskEditDateFin;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;
  std::function<void(TFormDetailVehPart&)> Previsualiser;
};

// The menu item "Véhicules particuliers...".
void AfficherDetailVehPart();

class TIQRDetailVehPart : public TIQREditionFicheImmo<TFormDetailVehPart> {
public:
  explicit TIQRDetailVehPart(std::string Lib = "", bool IntegrerListe = false)
      : TIQREditionFicheImmo(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQRDetailVehPart"; }
  void Preparer() override;

protected:
  bool ALignes(TFormDetailVehPart& Edition) override { return !Edition.Etat().Lignes.empty(); }
  TQuickRep& Rapport(TFormDetailVehPart& Edition) override { return Edition.QuickRepDetailVehPart(); }

private:
  TFormSelectDetailVehPart* FChoix = nullptr;
};

}  // namespace kel
