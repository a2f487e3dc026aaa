// The transfer journal's selection window "Journal des transferts": the three account boxes (each ticked box
// enabling its range), the journals, the period and "Rupture sur les journaux"; "&Aperçu" previews the journal
// (accounting/ledgers/JournalTransferts.h) and the print button prints it once loaded. Main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "accounting/ledgers/JournalTransferts.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TBoutonImprimer;

class TFormEditionJnlTrf : public TFicheBDDEdition {
public:
  explicit TFormEditionJnlTrf(QWidget* Parent = nullptr);
  TEditionJnlTrf Edition;
};

class TFormSelectJnlTrf : public TFicheBDD {
public:
  explicit TFormSelectJnlTrf(QWidget* Parent = nullptr);

  void InitialiserCriteres();
  bool BitBtnApercuClick();

  struct TBoite {
    QCheckBox* Case;
    QLineEdit *Deb, *Fin;
  } Boites[3];  // customers, suppliers, general accounts
  QLineEdit *EditJnlDeb, *EditJnlFin, *MaskEditDateDeb, *MaskEditDateFin;
  QCheckBox* CheckBoxRupture;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;
  TFormEditionJnlTrf* FormEdition;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  // The criteria copied into the journal, then its run; false after its message.
  bool LancerEdition();
};

}  // namespace kel
