// The entry of one periodic item (TFormAsChargePeriodiqueSaisie): its entry label, base amount, period and
// regularisation account, with its prorata and computed amount at the revision date shown as the dates are left.
// The working frame reads the item back through Enreg and stores it itself; other callers go through
// CreerAffectModifChargePeriodique, which stores it. The choice of the previous-year items an entry line may take
// over (TFormAsChoixCharge) and the two entry points that pick one window or the other are here too. The rules
// are yearend/periodic/SaisieChargePeriodique.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/periodic/SaisieChargePeriodique.h"
#include "yearend/prepaid/ChargeConstateAvance.h"

namespace kel {

class TFormAsChargePeriodiqueSaisie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsChargePeriodiqueSaisie(QWidget* Parent = nullptr);

  // Writing loads the item into the window; reading builds it from the window (both dates 0 when either does
  // not convert).
  void SetEnreg(const TypeEnregChargePeriodique& Enreg);
  TypeEnregChargePeriodique Enreg();
  int ShowModal();
  // Shows the window on Charge and stores the item on OK with both dates filled; the stored item's code, -1
  // when cancelled or when a new item was not stored, the item's own code when nothing was stored for it.
  int32_t CreerAffectModifChargePeriodique(const TypeEnregChargePeriodique& Charge);

  QGroupBox* GroupBoxLibelle;
  QLineEdit* EditLibelle;
  QGroupBox* GroupBoxRegul;
  QLineEdit* EditCptRegul;
  QLabel* LabelCptRegul;
  QPushButton* BtnChoixCompte;
  QGroupBox* GroupBoxMontants;
  TEditMonnaie* EditMontant;
  QLineEdit* EditDateDeb;
  QLineEdit* EditDateFin;
  QLabel* LabelProrata;
  QLabel* TitreMontantCalcule;
  TLabelMonnaie* LabelMontantCalcule;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;

  void ChoisirCompteRegul();
  bool Valider();

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool VerifierDates();
  void QuitterDateFin();
  void Calculer();
  TypeEnregChargePeriodique FEnreg;
  TControleDatesCharge FDates;
};

// The previous-year items an entry line may take over, periodic or prepaid and accrued: "Sé&lectionner..." one of
// them or "&Ajouter" a new item. For the periodic items the result is the code of the item stored, -1 when none;
// for the prepaid and accrued ones the window closes with OK once the item form stored one.
class TFormAsChoixCharge : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsChoixCharge(QWidget* Parent = nullptr);
  TTypeCharge TypeChargeEncours = tcPeriodique;
  TypeEnregChargePeriodique ChargePerioEnCours;
  TypeEnregChargeConstateAvance ChargeCCAEnCours;
  // The prepaid and accrued item form, which shows the item, stores it on OK and says so: given by the caller
  // (SaisirChargeConstateeAvance, with the prepaid windows).
  std::function<bool(const TypeEnregChargeConstateAvance&)> SaisirChargeCCA;
  int32_t CperCode = -1;
  int32_t AfficherFeuille(const std::vector<TChoixCharge>& Choix, TTypeCharge TpCh);

  // Columns: the code (hidden), "Libellé", "Pourcentage", "Prorata", "C. d'Avance N-1", "Début", "Fin".
  QTableWidget* Grille;
  QPushButton* BtnSelectionner;
  QPushButton* BtnAjouter;
  QPushButton* BtnAnnuler;

  void Selectionner();
  void Ajouter();

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  std::vector<TChoixCharge> FChoix;
};

// The code of the periodic item entered or chosen for the line Charge, -1 when none was stored: a new item of an
// account with previous-year items waiting opens their choice, otherwise the entry window.
int32_t SaisirChargePeriodique(const TypeEnregChargePeriodique& Charge);

}  // namespace kel
