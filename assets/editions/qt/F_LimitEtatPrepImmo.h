// "Edition de l'état préparatoire des immobilisations": the choice window of the gross values reconciliation,
// its statement form "Etat des immobilisations" (function code "IRCI") and its registered report class. Main
// thread only.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

#include "assets/editions/RappComptaImmo.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/editions/qt/FicheSelectionImmo.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

class TFormEtatImmobilisation : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEtatImmobilisation(QWidget* Parent = nullptr);
  ~TFormEtatImmobilisation() override;
  TOptionsRappComptaImmo Options;
  TEtatRappComptaImmo& Etat() { return *FEtat; }
  TQuickRep& Rapport() { return FEtat->QuickRep(); }

private:
  std::unique_ptr<TEtatRappComptaImmo> FEtat;
};

class TFormLimitEtatPrepImmo : public TFicheSelectionImmo {
public:
  explicit TFormLimitEtatPrepImmo(QWidget* Parent = nullptr);
  ~TFormLimitEtatPrepImmo() override;

  std::function<void(TFicheBDDEdition& Etat)> Previsualiser;

  // The defaults when shown (without showing it), then shown modally.
  void Preparer();
  void Afficher();
  // diNeant prepares silently with the defaults; false when nothing was prepared.
  bool LancerEdition(TDestinationImpression Mode);
  void NommerDocument();
  TSelectionListeImmos Selection() const { return Plages(); }
  TFormEtatImmobilisation& Etat();

  TGroupeRadioImmo* RadioGroupTypeEdition;
  QCheckBox *CheckBoxFinancieres, *CheckBoxEnCours;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;

private:
  std::unique_ptr<TFormEtatImmobilisation> FEtat;
};

TFormLimitEtatPrepImmo& FormLimitEtatPrepImmo();
// The window shown on every asset (the year-end tool's menu).
void AfficherRappComptaImmo();

class TIQRRappComptaImmo : public TIQREditionImmo {
public:
  TIQRRappComptaImmo() : TIQREditionImmo("", false) {}
  ~TIQRRappComptaImmo() override;
  std::string ClassName() const override { return "TIQRRappComptaImmo"; }
  void Preparer() override;
  void Liberer() override;
  TQuickRep& QuickRep() override;

private:
  std::unique_ptr<TFormEtatImmobilisation> FForm;
  TSelectionListeImmos FSelection;
};

}  // namespace kel
