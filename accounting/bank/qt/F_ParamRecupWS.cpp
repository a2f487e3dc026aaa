// The parameters window of a bank web-service call (see F_ParamRecupWS.h).
#include "accounting/bank/qt/F_ParamRecupWS.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/bank/qt/OutilsBanqueQt.h"

namespace kel {

namespace {

// Lets the user enter the reading period and options for a bank call, then hands them back through
// const readers. Each showing runs Preparer first, which refills the dates and picks the visible
// groups from FTypeWebService, so the caller must set that field before showing. Both buttons go
// through done, where an OK can be refused. DateDebut and DateFin parse the field text on every
// call, so they reflect what is displayed at that moment.
TDateTime DateSaisie(const QLineEdit* Edit) {
  TDateTime d = 0;
  TryStrToDate(Edit->text().toStdString(), d);
  return d;
}

}  // namespace

TFormParamRecupWS::TFormParamRecupWS(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormParamRecupWS");
  setWindowTitle("Paramétrage Web Service");
  GroupBoxPeriode = new QGroupBox(" Période de lecture ", this);
  auto* gp = new QGridLayout(GroupBoxPeriode);
  MaskEditDebut = new QLineEdit(GroupBoxPeriode);
  MaskEditFin = new QLineEdit(GroupBoxPeriode);
  // The mask forces digits and slashes into place but accepts impossible dates such as 31/02, so
  // the text still has to be parsed when read.
  for (QLineEdit* e : {MaskEditDebut, MaskEditFin}) e->setInputMask("99/99/9999;_");
  gp->addWidget(new QLabel("Date début :", GroupBoxPeriode), 0, 0);
  gp->addWidget(MaskEditDebut, 0, 1);
  gp->addWidget(new QLabel("Date fin :", GroupBoxPeriode), 1, 0);
  gp->addWidget(MaskEditFin, 1, 1);
  GroupBoxTypeLecture = new QGroupBox(" Type de lecture ", this);
  auto* gt = new QVBoxLayout(GroupBoxTypeLecture);
  ComboTypeLecture = new QComboBox(GroupBoxTypeLecture);
  ComboTypeLecture->addItems({"Non récupérés", "Tous"});
  gt->addWidget(ComboTypeLecture);
  LabelTous = new QLabel("Tous les relevés seront importés", this);
  CheckBoxIntegration = new QCheckBox("Intégration des lignes au relevé déjà existant", this);
  auto* b = RangeeBoutons(this, "&OK", "A&nnuler", BitBtnOK, BitBtnAnnuler);
  auto* v = new QVBoxLayout(this);
  v->addWidget(GroupBoxPeriode);
  v->addWidget(GroupBoxTypeLecture);
  v->addWidget(LabelTous);
  v->addWidget(CheckBoxIntegration);
  v->addLayout(b);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFormParamRecupWS::showEvent(QShowEvent* Event) {
  Preparer();
  TKELForm::showEvent(Event);
}

void TFormParamRecupWS::Preparer() {
  setWindowTitle("Appel Web Service bancaire");
  ComboTypeLecture->setCurrentIndex(0);
  // Now carries the time of day as a fraction, and floor keeps the day: 45000.75 gives 45000, and
  // the start becomes 44985, fifteen days earlier.
  const TDateTime aujourdhui = std::floor(Now());
  MaskEditFin->setText(QString::fromStdString(FormatDateTime("dd/mm/yyyy", aujourdhui)));
  MaskEditDebut->setText(QString::fromStdString(FormatDateTime("dd/mm/yyyy", aujourdhui - 15)));
  CheckBoxIntegration->setVisible(true);
  const bool sycomore = FTypeWebService == twsSycomore;
  GroupBoxPeriode->setVisible(!sycomore);
  GroupBoxTypeLecture->setVisible(!sycomore);
  LabelTous->setVisible(sycomore);
}

TDateTime TFormParamRecupWS::DateDebut() const { return DateSaisie(MaskEditDebut); }
TDateTime TFormParamRecupWS::DateFin() const { return DateSaisie(MaskEditFin); }

void TFormParamRecupWS::done(int Resultat) {
  // Equal dates pass, and a cancel is not checked. When the period group is hidden, the fields
  // still hold Preparer's ordered defaults, so OK is not blocked by dates the user cannot see.
  if (Resultat == mrOk && DateDebut() > DateFin()) {
    AfficherMessage("La date de début est supérieure à la date de fin !", mtWarning, mbOKSeul);
    MaskEditDebut->setFocus();
    return;
  }
  TKELForm::done(Resultat);
}

}  // namespace kel
