// The payroll year-end file recovery window (see F_RecuperationROREvuv.h).
#include "yearend/payroll/qt/F_RecuperationROREvuv.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/KELDateHeure.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/payroll/RecuperationROREvuv.h"

namespace kel {

namespace {

// The input mask makes displayText() ten characters long at all times, with "_" in the gaps,
// whereas text() drops those blanks. The slicing and checking below rely on the fixed positions,
// so they read displayText(). The parent owns the returned field.
QLineEdit* EditDate(QWidget* Parent, const char* Nom) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  // Day, month and four-digit year, "_" for what is not typed yet.
  e->setInputMask("99/99/0000;_");
  return e;
}

// "dd/mm/yyyy" as "yyyymmdd".
std::string DateAMJ(const QString& Texte) {
  // Cuts by position, so the text must be a complete date: "31/03/2025" gives "2025" + "03" + "31"
  // = "20250331". Recuperer calls this only once both dates have passed the check.
  const std::string t = Texte.toStdString();
  return t.substr(6, 4) + t.substr(3, 2) + t.substr(0, 2);
}

}  // namespace

TFormRecuperationROREvuv::TFormRecuperationROREvuv(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormRecuperationROREvuv");
  setWindowTitle(QString::fromUtf8("Récupération ORIs salaire"));
  EditDateDebut = EditDate(this, "EditDateDebut");
  EditDateFin = EditDate(this, "EditDateFin");
  BtnRecuperer = new QPushButton(QString::fromUtf8("&Recupérer"), this);
  BtnRecuperer->setObjectName("BtnRecuperer");
  BtnRecuperer->setDefault(true);
  BtnAnnuler = new QPushButton("A&nnuler", this);
  BtnAnnuler->setObjectName("BtnAnnuler");
  auto* dates = new QGridLayout;
  dates->addWidget(new QLabel(QString::fromUtf8("Date de début"), this), 0, 0);
  dates->addWidget(new QLabel(QString::fromUtf8("Date de fin"), this), 0, 1);
  dates->addWidget(EditDateDebut, 1, 0);
  dates->addWidget(EditDateFin, 1, 1);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BtnRecuperer);
  boutons->addWidget(BtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(dates);
  principal->addLayout(boutons);
  principal->setSizeConstraint(QLayout::SetFixedSize);
  // textChanged also fires when code sets the text, so the button follows such changes as well as
  // typing.
  connect(EditDateDebut, &QLineEdit::textChanged, this, [this] { ControlerDates(); });
  connect(EditDateFin, &QLineEdit::textChanged, this, [this] { ControlerDates(); });
  connect(BtnRecuperer, &QPushButton::clicked, this, [this] { Recuperer(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // No textChanged has fired yet; without this first call the button would start enabled over two
  // empty dates.
  ControlerDates();
  ApresCreation();
}

// Each date is checked on its own; their order is not compared, so a start after the end still
// enables the button.
void TFormRecuperationROREvuv::ControlerDates() {
  // The text as shown, "_" where a digit is missing: "31/03/25__" is not a date.
  BtnRecuperer->setEnabled(KELDateHeure::VerifDate(EditDateDebut->displayText().toStdString()) &&
                           KELDateHeure::VerifDate(EditDateFin->displayText().toStdString()));
}

// Both members are set before the launch and keep their values even when it fails.
void TFormRecuperationROREvuv::Recuperer() {
  if (!BtnRecuperer->isEnabled()) return;
  DateDebut = DateAMJ(EditDateDebut->displayText());
  DateFin = DateAMJ(EditDateFin->displayText());
  // The window closes with mrOk only if the launch succeeds; otherwise it stays open with the
  // typed dates, ready for another try or "A&nnuler".
  if (LancerRecuperationROREvuv(DateDebut, DateFin)) done(mrOk);
}

}  // namespace kel
