// "Immobilisations et amortissements": the selection window of the non-commercial profits return's asset tables,
// the two table forms (function code "IEBN") and their registered report classes. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include "assets/editions/Etat2035.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/editions/qt/FicheSelectionImmo.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

class TFormEtatImmobilisation2035 : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEtatImmobilisation2035(bool Fiscal = false, QWidget* Parent = nullptr);
  ~TFormEtatImmobilisation2035() override;
  TEtat2035& Etat() { return *FEtat; }
  TQuickRep& Rapport() { return FEtat->QuickRep(); }
private:
  std::unique_ptr<TEtat2035> FEtat;
};

class TFormEtatImmobilisation2035Fis : public TFormEtatImmobilisation2035 {
  Q_OBJECT
public:
  explicit TFormEtatImmobilisation2035Fis(QWidget* Parent = nullptr) : TFormEtatImmobilisation2035(true, Parent) {}
};

class TFormTypeEdition2035 : public TFicheSelectionImmo {
public:
  explicit TFormTypeEdition2035(QWidget* Parent = nullptr);
  ~TFormTypeEdition2035() override;

  std::function<void(TFicheBDDEdition& Etat)> Previsualiser;

  // The defaults when shown (without showing it), then shown modally.
  void Preparer();
  void AfficherFeuille();
  // diNeant checks only, silently; false when a check refused.
  bool PreparerEdition2035(TDestinationImpression Destination);
  void ChargerCodeMasque();
  TSelectionListeImmos Selection() const;
  TFormEtatImmobilisation2035& EtatEco();
  TFormEtatImmobilisation2035Fis& EtatFis();
  TFormEtatImmobilisation2035& EtatChoisi();

  TGroupeRadioImmo* RadioGroupChoixTypeEdition2035;
  QCheckBox *CheckBoxFichierEDITDFC, *CheckBoxTrfTot2035Suite, *CheckBoxDate;
  QLabel* LabelMillesime;
  QLineEdit *EditMillesime, *MaskEditDateDebut, *MaskEditDateFin;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

private:
  void ActiverDates();
  void ActiverFichier();
  std::unique_ptr<TFormEtatImmobilisation2035> FEco;
  std::unique_ptr<TFormEtatImmobilisation2035Fis> FFis;
};

TFormTypeEdition2035& FormTypeEdition2035();
// The window of the fixed-asset menu.
void AfficherEdition2035();

class TIQREdition2035 : public TIQREditionImmo {
public:
  explicit TIQREdition2035(bool Fiscal) : TIQREditionImmo("", false), FFiscal(Fiscal) {}
  ~TIQREdition2035() override;
  std::string ClassName() const override { return FFiscal ? "TIQREdition2035Fis" : "TIQREdition2035Eco"; }
  // The table of every asset whose plan starts by the exercise's end.
  void Preparer() override;
  void Liberer() override;
  TQuickRep& QuickRep() override;

private:
  bool FFiscal;
  std::unique_ptr<TFormTypeEdition2035> FChoix;
};

class TIQREdition2035Fis : public TIQREdition2035 {
public:
  TIQREdition2035Fis() : TIQREdition2035(true) {}
};

class TIQREdition2035Eco : public TIQREdition2035 {
public:
  TIQREdition2035Eco() : TIQREdition2035(false) {}
};

}  // namespace kel
