// The form of one prepaid or accrued item (TFormAsChargeConstateAvanceSaisie): its account of class 6 or 7, its
// regularisation account, its label, the base amount with a percentage or a prorata, the previous exercise's
// amount, the VAT of the prepaid modes and the analytic setting. Nothing is stored before OK; the rules are
// yearend/prepaid/SaisieConstateAvance.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounting/analytic/qt/FrameSaisieAnaOri.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/prepaid/SaisieConstateAvance.h"

namespace kel {

class TFormAsChargeConstateAvanceSaisie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsChargeConstateAvanceSaisie(QWidget* Parent = nullptr);
  void SetEnreg(const TypeEnregChargeConstateAvance& Enreg);
  TypeEnregChargeConstateAvance Enreg();
  bool AjoutEnregistrement = false;
  int ShowModal();
  // Shows the item, stores it on OK and offers to generate the mode's entry; false when cancelled.
  bool CreerAffectModifChargeConstAvance(const TypeEnregChargeConstateAvance& Charge);

  QGroupBox* GroupBoxCompte;
  QLineEdit* EditCompte;
  QLabel* LabelCompte;
  // "...": the chart of the mode's class (both classes for the accrued modes); the regularisation account's
  // "...": the third-party roots of the accrued modes, then the mode's parameter account, each to its root's end.
  QPushButton* BtnChoixCompte;
  QPushButton* BtnChoixRegul;
  QGroupBox* GroupBoxRegul;
  QLabel* LabelCptRegul;
  QLabel* LabelLibRegul;
  QLineEdit* EditLibelle;
  TEditMonnaie* EditMontant;
  TEditMonnaie* EditPourcentage;
  TEditMonnaie* EditDividende;
  TEditMonnaie* EditDiviseur;
  QLabel* TitreMontantCalcule;
  TLabelMonnaie* LabelMontantCalcule;
  QLabel* TitreMontantNM1;
  TEditMonnaie* EditMontantNM1;
  QGroupBox* GroupBoxTVA;
  QLabel* LabelCodeTVA;
  QLabel* LabelDateTVA;
  TEditMonnaie* EditTauxTVA;
  // "...": the dossier's VAT rates ("Sélection": "Taux", "Libellé", "Code TVA"); the row chosen gives the code, the
  // validity date and the rate. A rate typed gives, when left, the code and date of the first row with that rate
  // (none: both emptied).
  QPushButton* BtnChoixTauxTVA;
  QLabel* LabelAideTVA;
  QGroupBox* GroupBoxAna;
  TFrameSaisieAnaOri* FrameAna;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;

  bool Valider();
  void ChoisirCompte();
  void ChoisirCompteRegul();
  void Calculer();
  void QuitterDiviseur();
  void ChoisirTauxTVA();
  void QuitterTauxTVA();

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // Enter's move: the next edit that can be typed in.
  void EditionSuivante(QWidget* Depuis);
  void ProposerTVACompte();
  TypeEnregChargeConstateAvance FEnreg;
  // The rate shown when the rate edit took the focus.
  Currency FTauxEntree;
};

// The prepaid or accrued item of an entry line (nothing without a mode): a new item of an account with
// previous-year items waiting opens their choice, otherwise the item form; either stores what OK leaves.
void SaisirChargeConstateeAvance(const TypeEnregChargeConstateAvance& Charge);

}  // namespace kel
