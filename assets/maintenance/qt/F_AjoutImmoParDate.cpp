// The entry date window (see F_AjoutImmoParDate.h).
#include "assets/maintenance/qt/F_AjoutImmoParDate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "ui/qt/ElementsDialogue.h"

namespace kel {

TFormAjoutImmoParDate::TFormAjoutImmoParDate(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAjoutImmoParDate");
  setWindowTitle(QString::fromUtf8("Date d'entrée"));
  MaskEditDate = new QLineEdit(this);
  MaskEditDate->setObjectName("MaskEditDate");
  // Day and month, then a year of four digits that must all be typed; blanks as placeholders.
  MaskEditDate->setInputMask("00/00/9999; ");
  MaskEditDate->setToolTip(QString::fromUtf8("Par le biais de la date d'entrée, propose un code d'immobilisation"));
  QHBoxLayout* boutons = LigneOkAnnuler(this, BitBtnOk, BitBtnAnnuler, "A&nnuler", "BitBtnOk", "BitBtnAnnuler", "&Ok");
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    // The date is left only complete: a year of fewer than four digits is refused, the window stays.
    if (!MaskEditDate->hasAcceptableInput()) {
      KelMessageDlg::Afficher("Date incorrecte : l'année doit être saisie sur quatre chiffres !", mtError, mbOKSeul);
      MaskEditDate->setFocus();
      return;
    }
    done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(new QLabel(QString::fromUtf8("Date d'entrée :"), this));
  principal->addWidget(MaskEditDate);
  principal->addLayout(boutons);
  ApresCreation();
}

void TFormAjoutImmoParDate::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  MaskEditDate->setFocus();
  // After the focus event, which would put the cursor back where the click or the tab left it.
  QTimer::singleShot(0, MaskEditDate, [this] { MaskEditDate->selectAll(); });
}

}  // namespace kel
