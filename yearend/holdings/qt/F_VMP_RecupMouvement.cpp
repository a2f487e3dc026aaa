// The movements of a security's account taken from the ledger (see F_VMP_RecupMouvement.h).
#include "yearend/holdings/qt/F_VMP_RecupMouvement.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/holdings/MouvementsVMP.h"

namespace kel {

// Asks which period to take and passes it, with the security's code and account, to
// RecupererMouvementsVMP once the user has confirmed. The caller's fields are read late: showEvent
// puts the category and the account in the title sentence, and Valider hands over the code and the
// account. OK runs Valider through ExecuterActionFenetre, while the cancel button closes directly
// with mrCancel.
TFormVMP_RecupMouvement::TFormVMP_RecupMouvement(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormVMP_RecupMouvement");
  setWindowTitle(QString::fromUtf8("Récupération des mouvements"));
  LabelTitre = new QLabel(this);
  LabelTitre->setObjectName("LabelTitre");
  auto* periode = new QGroupBox(this);
  periode->setObjectName("RadioGroupPeriode");
  RadioN = new QRadioButton("N", periode);
  RadioN->setObjectName("RadioN");
  RadioNMoinsX = new QRadioButton("N-x", periode);
  RadioNMoinsX->setObjectName("RadioNMoinsX");
  RadioNEtNMoinsX = new QRadioButton("N et N-x", periode);
  RadioNEtNMoinsX->setObjectName("RadioNEtNMoinsX");
  // One button is checked from the start and a click cannot uncheck an exclusive group, so Valider
  // can take N as the case left when the other two are unchecked.
  RadioN->setChecked(true);
  auto* groupe = new QButtonGroup(periode);
  auto* lp = new QHBoxLayout(periode);
  for (QRadioButton* r : {RadioN, RadioNMoinsX, RadioNEtNMoinsX}) {
    groupe->addButton(r);
    lp->addWidget(r);
  }
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setDefault(true);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Valider(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* l = new QVBoxLayout(this);
  l->addWidget(LabelTitre);
  l->addWidget(periode);
  l->addLayout(boutons);
}

// The sentence is built at each showing because the caller fills FCategVMP and FNumCpt after the
// constructor has run.
void TFormVMP_RecupMouvement::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  LabelTitre->setText(QString::fromStdString(Format("Vous allez récupérer les mouvements pour la valeur \r\nmobilière de "
                                                    "placement : %s concernant \r\nle compte N° %s.",
                                                    FCategVMP.c_str(), FNumCpt.c_str())));
}

// Both answers to the question close the dialog with mrOk, so the result does not tell whether
// movements were taken; the calling card rereads its lines in either case. An exception from the
// retrieval skips the closing below.
void TFormVMP_RecupMouvement::Valider() {
  if (KelMessageDlg::Afficher("ATTENTION, vous allez récupérer tous les mouvements du compte ! Etes-vous sûr ?\r\n\r\n"
                              "Une écriture déjà présente mais modifiée verra sa quantité remise à zéro.\r\n\r\n"
                              "Veuillez noter que les lignes de VMP correspondant à plusieurs lignes d'écritures pour un même "
                              "compte au sein de la même écriture ne pourront être rafraichies.",
                              mtConfirmation, mbYesNo) == mrYes) {
    const TPeriodeMouvementsVMP p = RadioNEtNMoinsX->isChecked() ? TPeriodeMouvementsVMP::NEtNMoinsX
                                    : RadioNMoinsX->isChecked()  ? TPeriodeMouvementsVMP::NMoinsX
                                                                 : TPeriodeMouvementsVMP::N;
    RecupererMouvementsVMP(FCodeVMP, FNumCpt, p);
  }
  done(mrOk);
}

}  // namespace kel
