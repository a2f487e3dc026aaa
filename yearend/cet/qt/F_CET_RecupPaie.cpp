// The mode window of the payroll recovery (see F_CET_RecupPaie.h).
#include "yearend/cet/qt/F_CET_RecupPaie.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"

namespace kel {

// Asks how and for which date the payroll recovery is to run, and keeps the answer in Ecraser and
// FDateRecup for the caller. ShowModal resets the fields through FormShow before the window opens;
// OK checks the date, confirms an overwrite and closes with mrOk, while Cancel closes with
// mrCancel. The two results are to be read after mrOk, as FDateRecup is not reset between
// showings.
TFormCET_RecupPaie::TFormCET_RecupPaie(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCET_RecupPaie");
  setWindowTitle(QString::fromUtf8("Mode de récupération"));
  auto* principal = new QVBoxLayout(this);
  auto* mode = new QGroupBox(QString::fromUtf8("Traitement des enregistrements "), this);
  auto* m = new QHBoxLayout(mode);
  RadioMettreAJour = new QRadioButton(QString::fromUtf8("Mettre à jour"), mode);
  RadioEcraser = new QRadioButton(QString::fromUtf8("Ecraser"), mode);
  m->addWidget(RadioMettreAJour);
  m->addWidget(RadioEcraser);
  RadioMettreAJour->setChecked(true);
  principal->addWidget(mode);
  auto* date = new QGroupBox(QString::fromUtf8("Date de récupération "), this);
  auto* d = new QHBoxLayout(date);
  MaskEditDate = new QLineEdit(date);
  MaskEditDate->setObjectName("MaskEditDate");
  MaskEditDate->setInputMask("99/99/0000;_");
  d->addWidget(MaskEditDate);
  principal->addWidget(date);
  auto* boutons = new QHBoxLayout;
  BitBtnOk = new QPushButton(QString::fromUtf8("&Ok"), this);
  BitBtnOk->setDefault(true);
  BitBtnAnnuler = new QPushButton(QString::fromUtf8("&Annuler"), this);
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Runs at each ShowModal, so an overwrite chosen last time does not carry over to the next.
void TFormCET_RecupPaie::FormShow() {
  MaskEditDate->setText(QString::fromStdString(DateToStr(DateRevision())));
  RadioMettreAJour->setChecked(true);
  Ecraser = false;
}

int TFormCET_RecupPaie::ShowModal() {
  FormShow();
  return ExecuterModal(*this);
}

void TFormCET_RecupPaie::BitBtnOkClick() {
  TDateTime d = 0;
  // The input mask sets the shape but not the value: digits such as 99/99 can be typed, and the
  // field can be left incomplete. The check comes before any result is stored.
  if (!TryStrToDate(Trim(MaskEditDate->text().toStdString()), d)) {
    KelMessageDlg::Afficher("La date saisie est incorrecte !", mtWarning, mbOKSeul);
    MaskEditDate->setFocus();
    return;
  }
  FDateRecup = d;
  // The question is asked just when "Ecraser" is checked, as && stops at the first false.
  // Answering No gives false, yet the window still closes with mrOk.
  Ecraser = RadioEcraser->isChecked() &&
            KelMessageDlg::Afficher("Vous allez effacer les établissements existants, êtes-vous sûr ?", mtConfirmation, mbYesNo) == mrYes;
  done(mrOk);
}

}  // namespace kel
