// The collective accounts list's selection window (see F_SelectListeCollectif.h).
#include "accounting/ledgers/qt/F_SelectListeCollectif.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/ledgers/qt/OutilsSelectionEdition.h"
#include "reports/U_QuickRep.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

// Lets the user pick which collective accounts to list, then previews or prints that list. The
// selection window holds an edition form whose Edition member is the list itself; the tick boxes
// reach it through PreparerEdition, which both the preview and the print button call first. When
// that call returns false, nothing is previewed and the print request is answered with false. The
// edition form is created in the initialiser list, so its report already exists when the
// constructor body hands its address to the print button.
TFormEditionListeCollectif::TFormEditionListeCollectif(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionListeCollectif");
  setWindowTitle("Edition de la liste des collectifs");
  FctCode = TEditionListeCollectif::FctCode;
  DefinirQuickRep(Edition.QuickRep());
}

TFormSelectListeCollectif::TFormSelectListeCollectif(QWidget* Parent)
    : TFicheBDD(Parent), FEdition(new TFormEditionListeCollectif(this)) {
  setObjectName("FormSelectListeCollectif");
  setWindowTitle("Choix de l'impression");
  auto* racine = new QVBoxLayout(this);
  auto* groupe = new QGroupBox("Collectifs ", this);
  auto* g = new QVBoxLayout(groupe);
  CheckBoxClients = new QCheckBox("Clients", groupe);
  CheckBoxClients->setObjectName("CheckBoxClients");
  CheckBoxFournisseurs = new QCheckBox("Fournisseurs", groupe);
  CheckBoxFournisseurs->setObjectName("CheckBoxFournisseurs");
  CheckBoxGeneraux = new QCheckBox("Généraux", groupe);
  CheckBoxGeneraux->setObjectName("CheckBoxGeneraux");
  for (QCheckBox* c : {CheckBoxClients, CheckBoxFournisseurs, CheckBoxGeneraux}) g->addWidget(c);
  racine->addWidget(groupe);
  CheckBoxDetaille = new QCheckBox("Choix de l'impression en mode détaillé", this);
  CheckBoxDetaille->setObjectName("CheckBoxDetaille");
  racine->addWidget(CheckBoxDetaille);
  // This call fills the three button members, so it has to come before the lines that set up or
  // connect them.
  QHBoxLayout* boutons =
      ledgers::BoutonsSelectionEdition(*this, "&Aperçu...", false, BitBtnApercu, BitBtnFermer, BoutonImprimer);
  racine->addLayout(boutons);
  BoutonImprimer->QuickReport = &FEdition->Edition.QuickRep();
  // The print button holds the report directly and does not go through BitBtnApercuClick, so this
  // hook is what copies the current ticks and runs the query before a print.
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) { BoutonImprimerAvantImpression(Imprimer); };
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { BitBtnApercuClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
}

TFormSelectListeCollectif::~TFormSelectListeCollectif() = default;

void TFormSelectListeCollectif::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FormShow();
}

void TFormSelectListeCollectif::FormShow() {
  for (QCheckBox* c : {CheckBoxClients, CheckBoxFournisseurs, CheckBoxGeneraux, CheckBoxDetaille}) c->setChecked(true);
}

bool TFormSelectListeCollectif::PreparerEdition(bool Message) {
  TEditionListeCollectif& e = FEdition->Edition;
  e.Clients = CheckBoxClients->isChecked(), e.Fournisseurs = CheckBoxFournisseurs->isChecked();
  e.Generaux = CheckBoxGeneraux->isChecked(), e.Detaille = CheckBoxDetaille->isChecked();
  // With no category ticked the focus goes to the first box, but the list's own PreparerEdition
  // still runs and its result decides.
  if (!e.Clients && !e.Fournisseurs && !e.Generaux) CheckBoxClients->setFocus();
  return e.PreparerEdition(Message);
}

bool TFormSelectListeCollectif::BitBtnApercuClick() {
  if (!PreparerEdition(true)) return false;
  FEdition->Previsualiser();
  return true;
}

void TFormSelectListeCollectif::BoutonImprimerAvantImpression(bool& Imprimer) { Imprimer = PreparerEdition(true); }

}  // namespace kel
