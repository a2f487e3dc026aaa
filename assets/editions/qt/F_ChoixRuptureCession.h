// "Edition des sorties": the dialog of the disposals list (ranges of assets, accounts, groupings and sections, a
// period of disposal dates, one of six breaks and an inner sub-total) that previews or prints the list; the list
// as an edition form (function code "ILCE"); and the list as a registered edition, TIQREditionListeSorties,
// prepared silently by asset number over the whole exercise for the batch and annual-file prints. The list reads
// the dialog's selection while it prints. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/editions/ListeCessions.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TFormListeCession : public TFicheBDDEdition {
public:
  explicit TFormListeCession(QWidget* Parent = nullptr);
  ~TFormListeCession() override;
  TSelectionListeCessions Selection;
  TListeCessions& Liste() { return *FListe; }

private:
  std::unique_ptr<TListeCessions> FListe;
};

class TFormChoixRuptureCession : public TFicheSelectionImmo {
public:
  explicit TFormChoixRuptureCession(QWidget* Parent = nullptr);
  ~TFormChoixRuptureCession() override;

  // Asset range preset by the caller (the menu clears both).
  std::string FImmoDeb, FImmoFin;
  // The preview of the list (modal preview by default).
  std::function<void(TFormListeCession& Liste)> Previsualiser;

  // What showing the dialog does.
  void Initialiser();
  // diNeant silently, diImprimante for the print button, diPrevu previewed; false when nothing was selected.
  bool LancerEdition(TDestinationImpression Mode);
  void ActiverSousTotaux();
  void NommerDocument();

  QCheckBox* CheckBoxToutesDates;
  QLineEdit *MaskEditDateDeb, *MaskEditDateFin;
  TGroupeRadioImmo *RadioGroupRupture, *RadioGroupSousTotal;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

};

TFormChoixRuptureCession& FormChoixRuptureCession();
TFormListeCession& FormListeCession();
// The asset menu's entry ("Liste des sorties..."): no asset preset.
void AfficherListeSorties();

class TIQREditionListeSorties : public TIQREditionImmo {
public:
  explicit TIQREditionListeSorties(std::string Lib = "", bool IntegrerListe = false);
  std::string ClassName() const override { return "TIQREditionListeSorties"; }
  void Preparer() override;
  TQuickRep& QuickRep() override;
};

}  // namespace kel
