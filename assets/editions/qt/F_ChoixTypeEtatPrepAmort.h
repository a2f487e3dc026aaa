// "Edition de l'état préparatoire des amortissements": the choice window of the depreciation reconciliation, its
// two statement forms (function code "IRCA") and its registered report class. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <vector>

#include "assets/editions/RappComptaAmort.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/editions/qt/FicheSelectionImmo.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

class TFormEtatPrepAmortFis : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEtatPrepAmortFis(QWidget* Parent = nullptr);
  ~TFormEtatPrepAmortFis() override;
  TOptionsRappComptaAmort Options;
  TEtatRappComptaAmort& Etat() { return *FEtat; }
  TQuickRep& Rapport() { return FEtat->QuickRep(); }

private:
  std::unique_ptr<TEtatRappComptaAmort> FEtat;
};

class TFormEtatPrepAmortFisCNU : public TFicheBDDEdition {
  Q_OBJECT
public:
  TFormEtatPrepAmortFisCNU(TEtatRappComptaAmort& Principal, QWidget* Parent = nullptr);
  ~TFormEtatPrepAmortFisCNU() override;
  TEtatRappComptaAmortCNU& Etat() { return *FEtat; }
  TQuickRep& Rapport() { return FEtat->QuickRep(); }

private:
  std::unique_ptr<TEtatRappComptaAmortCNU> FEtat;
};

class TFormChoixTypeEtatPrepAmort : public TFicheSelectionImmo {
public:
  explicit TFormChoixTypeEtatPrepAmort(QWidget* Parent = nullptr);
  ~TFormChoixTypeEtatPrepAmort() override;

  // The statements to preview together (the main one, then the unused accounts when asked).
  std::function<void(const std::vector<TQuickRep*>& Etats)> Previsualiser;
  // The statements to print together, after one choice of printer (the print button prints the main one alone).
  std::function<void(const std::vector<TQuickRep*>& Etats)> Imprimer;

  void InitialiserChoix();
  // The defaults when shown (without showing it), then shown modally.
  void Preparer();
  void Afficher();
  // diNeant prepares silently with the defaults; false when nothing was prepared. An invalid stop date stops
  // it with its error.
  bool LancerEdition(TDestinationImpression Mode);
  void NommerDocument();
  TSelectionListeImmos Selection() const { return Plages(); }
  TFormEtatPrepAmortFis& Etat();
  TFormEtatPrepAmortFisCNU& EtatCNU();
  // The statements the last launch prepared.
  const std::vector<TQuickRep*>& Liste() const { return FListe; }

  TGroupeRadioImmo* RadioGroupTypeEdition;
  QLineEdit *MaskEditDateArrete, *MaskEditDateDebut, *MaskEditDateFin;
  QCheckBox *CheckBoxDate, *CheckBoxCNU;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

private:
  void ActiverDates();
  std::unique_ptr<TFormEtatPrepAmortFis> FEtat;
  std::unique_ptr<TFormEtatPrepAmortFisCNU> FEtatCNU;
  std::vector<TQuickRep*> FListe;
  // The last print went out with the unused accounts: the print button has nothing left to print.
  bool FImprimeEnListe = false;
};

TFormChoixTypeEtatPrepAmort& FormChoixTypeEtatPrepAmort();
// The window shown on every asset (the year-end tool's menu).
void AfficherRappComptaAmort();

class TIQRRappComptaAmort : public TIQREditionImmo {
public:
  TIQRRappComptaAmort() : TIQREditionImmo("", false) {}
  ~TIQRRappComptaAmort() override;
  std::string ClassName() const override { return "TIQRRappComptaAmort"; }
  void Preparer() override;
  void Liberer() override;
  TQuickRep& QuickRep() override;

private:
  std::unique_ptr<TFormChoixTypeEtatPrepAmort> FChoix;
};

}  // namespace kel
