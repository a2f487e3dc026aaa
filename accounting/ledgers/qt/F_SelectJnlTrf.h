// The transfer journal's selection window "Journal des transferts": the three account boxes (each ticked box
// enabling its range), the journals, the period and "Rupture sur les journaux", each bound's "..." choosing among
// the journals or the box's accounts; "&Aperçu" previews the journal (accounting/ledgers/JournalTransferts.h) and
// the print button prints it once loaded. Main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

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
  // A "..." of box Boite (1 the journals, 2 customers, 3 suppliers, 4 general accounts): the record chooser over the
  // journals or the box's accounts, the chosen code into the start or the end edit (Fin).
  void BitBtnChoixClick(int Boite, bool Fin);

  struct TBoite {
    QCheckBox* Case;
    QLineEdit *Deb, *Fin;
    QToolButton *BoutonDeb, *BoutonFin;
  } Boites[3];  // customers, suppliers, general accounts
  QLineEdit *EditJnlDeb, *EditJnlFin, *MaskEditDateDeb, *MaskEditDateFin;
  QToolButton *BitBtnJnlDeb, *BitBtnJnlFin;
  QCheckBox* CheckBoxRupture;
  QPushButton *BitBtnApercu, *BitBtnFermer;
  TBoutonImprimer* BoutonImprimer;
  TFormEditionJnlTrf* FormEdition;

protected:
  void showEvent(QShowEvent* Event) override;
  // Leaving "Au" checks its date and puts it in bold when it is the revision date (not the end of the exercise).
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // The criteria copied into the journal, then its run; false after its message.
  bool LancerEdition();
};

}  // namespace kel
