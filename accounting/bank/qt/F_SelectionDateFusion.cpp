// The merge dates window (see F_SelectionDateFusion.h).
#include "accounting/bank/qt/F_SelectionDateFusion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/startup/U_UtilsDiversHerites.h"
#include "accounting/bank/qt/OutilsBanqueQt.h"

namespace kel {

namespace {

// Asks for the two dates of a merge and exposes them as TDateTime values, with 0 standing for text
// that cannot be read as a date. The caller may prefill the fields with the setters, and the
// getters parse the same text again, so the fields are the only storage. The close query installed
// by the constructor guards both buttons.
TDateTime LireDateFusion(const QLineEdit* Edit) {
  TDateTime d = 0;
  return TryStrToDate(Edit->text().toStdString(), d) ? d : 0;
}

}  // namespace

TFormSelectiondateFusion::TFormSelectiondateFusion(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormSelectiondateFusion");
  setWindowTitle("Sélectionner les dates de la fusion");
  auto* groupe = new QGroupBox("Dates de la fusion", this);
  auto* g = new QGridLayout(groupe);
  MaskEditDebut = new QLineEdit(groupe);
  MaskEditFin = new QLineEdit(groupe);
  for (QLineEdit* e : {MaskEditDebut, MaskEditFin}) e->setInputMask("99/99/9999;_");
  g->addWidget(new QLabel("Date début :", groupe), 0, 0);
  g->addWidget(MaskEditDebut, 0, 1);
  g->addWidget(new QLabel("Date fin :", groupe), 1, 0);
  g->addWidget(MaskEditFin, 1, 1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(groupe);
  // RangeeBoutons has to run before the two connects below, because nothing else in this
  // constructor sets the button pointers they use.
  v->addLayout(RangeeBoutons(this, "&OK", "A&nnuler", BitBtnOK, BitBtnAnnuler));
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // Even a cancel needs two dates: the caller reads them whatever the answer.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) {
    // The second field is tested only if the first is valid, and one message serves for both, so
    // the user is not told which date is wrong.
    CanClose = VerifDate(MaskEditDebut->text().toStdString()) && VerifDate(MaskEditFin->text().toStdString());
    if (!CanClose) AfficherMessage("Dates incorrectes !", mtWarning, mbOKSeul);
  };
}

TDateTime TFormSelectiondateFusion::DateDebut() const { return LireDateFusion(MaskEditDebut); }
TDateTime TFormSelectiondateFusion::DateFin() const { return LireDateFusion(MaskEditFin); }
// The day/month/year text written here matches the input mask and is what DateDebut parses back; a
// time of day in Valeur is therefore lost.
void TFormSelectiondateFusion::SetDateDebut(TDateTime Valeur) {
  MaskEditDebut->setText(QString::fromStdString(FormatDateTime("dd/mm/yyyy", Valeur)));
}
void TFormSelectiondateFusion::SetDateFin(TDateTime Valeur) {
  MaskEditFin->setText(QString::fromStdString(FormatDateTime("dd/mm/yyyy", Valeur)));
}

}  // namespace kel
