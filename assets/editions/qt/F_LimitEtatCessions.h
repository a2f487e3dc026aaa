// "Edition de l'état des sorties": the dialog that selects the disposals the disposals statement prints (ranges,
// acquisition dates, stop date), its break, inner sub-total and type of edition, whether the tax package's
// detail file is written while it prints (and its totals carried), and previews or prints it; and
// the statement as a registered edition, TIQREtatSorties, prepared silently for the batch and annual-file
// prints. The statement reads the dialog's selection while it prints. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/editions/EtatCessions.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

// The disposals statement as an edition form (function code "IECE").
class TFormEtatDesCessions : public TFicheBDDEdition {
public:
  explicit TFormEtatDesCessions(QWidget* Parent = nullptr);
  ~TFormEtatDesCessions() override;
  TSelectionCessions Selection;
  TEtatCessions& Etat() { return *FEtat; }

private:
  std::unique_ptr<TEtatCessions> FEtat;
};

class TFormLimitEtatCessions : public TFicheSelectionImmo {
public:
  explicit TFormLimitEtatCessions(QWidget* Parent = nullptr);
  ~TFormLimitEtatCessions() override;

  std::string FImmoDeb, FImmoFin;
  bool TestOk = false;
  // The preview of the statement (modal preview by default).
  std::function<void(TFormEtatDesCessions& Etat)> Previsualiser;

  // What showing the dialog does.
  void Initialiser();
  // diNeant silently, diImprimante for the print button, diPrevu previewed; false when nothing was selected.
  bool LancerEdition(TDestinationImpression Mode);
  void ActiverSousTotaux();
  // The statement's document mask and name from the selection.
  void NommerDocument();

  QCheckBox* CheckBoxToutesDates;
  QLineEdit *MaskEditDateDeb, *MaskEditDateFin, *MaskEditDateArrete;
  // The detail file of the tax package and its vintage; the transfer box, never shown, follows it.
  QCheckBox *CheckBoxGenererEDI, *CheckBoxTrfTot;
  QLineEdit* EditMillesime;
  TGroupeRadioImmo *RadioGroupRupture, *RadioGroupTypeEdition, *RadioGroupSousTotal;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

};

TFormLimitEtatCessions& FormLimitEtatCessions();
TFormEtatDesCessions& FormEtatDesCessions();
// The asset menu's entry (no asset preset) and the asset card's (its asset as both bounds).
void AfficherEtatSorties(const std::string& ImNum = "");

class TIQREtatSorties : public TIQREditionImmo {
public:
  explicit TIQREtatSorties(std::string Lib = "", bool IntegrerListe = false);
  std::string ClassName() const override { return "TIQREtatSorties"; }
  void Preparer() override;
  TQuickRep& QuickRep() override;
};

}  // namespace kel
