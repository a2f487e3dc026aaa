/*
 * Gives the account-settings windows their common buttons and their loading and resetting of
 * boxes, with each step that can fail run through Executer. A derived window fills Comptes and
 * calls CreerBoutons while building itself, as the button pointers are unset until then. On
 * showing, the boxes and the window's own settings load in one step, so a failure in one box stops
 * those after it.
 */
#include "yearend/framework/qt/F_ParamComptesORI.h"

#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"

namespace kel {

void TFormParamComptesORI::Executer(const std::function<void()>& Action) { ExecuterActionAvertie(Action); }

int TFormParamComptesORI::ShowModal() { return ExecuterModal(*this); }

QHBoxLayout* TFormParamComptesORI::CreerBoutons(const char* TexteRetablir) {
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setDefault(true);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  BitBtnAnnuler->setAutoDefault(false);
  BitBtnRetablir = new QPushButton(QString::fromUtf8(TexteRetablir), this);
  BitBtnRetablir->setObjectName("BitBtnRetablir");
  BitBtnRetablir->setAutoDefault(false);
  // The click does not close the window itself: that is left to Valider, so an exception thrown
  // before it closes leaves the window open.
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { Executer([this] { Valider(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BitBtnRetablir, &QPushButton::clicked, this, [this] { Executer([this] { Retablir(); }); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnRetablir);
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  return boutons;
}

void TFormParamComptesORI::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Executer([this] {
    for (TGroupBoxChoixCptORI* g : Comptes) g->Charger();
    ChargerReglages();
  });
}

void TFormParamComptesORI::Retablir() {
  for (TGroupBoxChoixCptORI* g : Comptes) g->RetablirCptDefaut();
}

}  // namespace kel
