// The settings-errors window of the VAT control (see F_ControleTVAErreurParam.h).
#include "vat/qt/F_ControleTVAErreurParam.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "ui/TQRTexteGestion.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "vat/qt/F_ParamCompteTVA.h"
#include "vat/qt/F_ParamComptesHT.h"
#include "vat/qt/OutilsTVAQt.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

// Shows a list of settings errors modally and turns the user's choice into a dialog result.
// AfficherFeuille refills the list box and runs the modal loop, which the buttons end through
// done. The two menu entries open a settings window on top and end this one only if that window
// reports changes. The list is not recomputed here: after mrRetry it is the caller that must run
// its analysis again and call AfficherFeuille with the new errors.
TFormControleTVAErreurParam* FormControleTVAErreurParam = nullptr;

TFormControleTVAErreurParam::TFormControleTVAErreurParam(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormControleTVAErreurParam");
  setWindowTitle(QString::fromUtf8("Erreurs de paramétrages"));
  ListBoxErreurs = new QListWidget(this);
  ListBoxErreurs->setObjectName("ListBoxErreurs");
  CBoutonListeParam = new QPushButton(QString::fromUtf8("Paramétrage..."), this);
  CBoutonListeParam->setObjectName("CBoutonListeParam");
  PopupMenuParam = new QMenu(this);
  MenuItemParametrageTVA = PopupMenuParam->addAction(QString::fromUtf8("Paramétrage des comptes HT..."));
  MenuItemParametrageComptes = PopupMenuParam->addAction(QString::fromUtf8("Paramétrage des comptes..."));
  CBoutonListeParam->setMenu(PopupMenuParam);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  BitBtnContinuer = new QPushButton("&Continuer", this);
  BitBtnContinuer->setObjectName("BitBtnContinuer");
  BitBtnContinuer->setDefault(true);
  BitBtnImprimer = new QPushButton("&Imprimer...", this);
  BitBtnImprimer->setObjectName("BitBtnImprimer");
  // A focused auto-default button would take the Enter key, so the others give it up and Enter
  // stays on BitBtnContinuer.
  for (QPushButton* b : {CBoutonListeParam, BitBtnAnnuler, BitBtnImprimer}) b->setAutoDefault(false);
  connect(MenuItemParametrageTVA, &QAction::triggered, this, [this] { Executer([this] { ParametrerComptesHT(); }); });
  connect(MenuItemParametrageComptes, &QAction::triggered, this, [this] { Executer([this] { ParametrerComptesTVA(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BitBtnContinuer, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { Executer([this] { Imprimer(); }); });

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(ListBoxErreurs, 1);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(CBoutonListeParam);
  boutons->addWidget(BitBtnImprimer);
  boutons->addStretch();
  boutons->addWidget(BitBtnContinuer);
  boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);
  resize(640, 360);
  ApresCreation();
}

TFormControleTVAErreurParam::~TFormControleTVAErreurParam() = default;

// The list is cleared before the empty test, so a window used again keeps no error from a former
// call, even when it is not shown.
int TFormControleTVAErreurParam::AfficherFeuille(const std::vector<std::string>& Erreurs) {
  ListBoxErreurs->clear();
  for (const std::string& e : Erreurs) ListBoxErreurs->addItem(Q8(e));
  if (Erreurs.empty()) return mrOk;
  return ExecuterModal(*this);
}

// Works on the shared FormParamComptesHT pointer, tested because the creation may leave it null.
// The changes are asked for once ShowModal has returned, and done(mrRetry) then becomes the result
// of AfficherFeuille.
void TFormControleTVAErreurParam::ParametrerComptesHT() {
  CreerFiches().CreerFiche(FormParamComptesHT);
  if (FormParamComptesHT == nullptr) return;
  FormParamComptesHT->ShowModal();
  if (FormParamComptesHT->ModificationsEffectuees()) done(mrRetry);
}

// Unlike the pre-tax accounts window, this one is a local object destroyed on return, so its
// changes must be read before the method ends.
void TFormControleTVAErreurParam::ParametrerComptesTVA() {
  TFormParamCompteTVA f(this);
  f.ShowModal();
  if (f.ModificationsEffectuees()) done(mrRetry);
}

// Prints the rows back from the list box, since AfficherFeuille keeps no copy of the errors; each
// row becomes one entry of Donnees, in the order shown.
void TFormControleTVAErreurParam::Imprimer() {
  TQRTexteGestion q;
  q.Titre = "Edition des erreurs";
  q.FctCode = "RTVA";
  for (int i = 0; i < ListBoxErreurs->count(); ++i) q.Donnees.push_back(ListBoxErreurs->item(i)->text().toStdString());
  q.Imprimer();
}

}  // namespace kel
