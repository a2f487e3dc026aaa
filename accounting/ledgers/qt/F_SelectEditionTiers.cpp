// The third parties list's selection window (see F_SelectEditionTiers.h).
#include "accounting/ledgers/qt/F_SelectEditionTiers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/U_QuickRep.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"

namespace kel {

TFormEditionTiers::TFormEditionTiers(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionTiers");
  setWindowTitle("Edition des tiers");
  FctCode = TEditionTiers::FctCode;
  DefinirQuickRep(Edition.QuickRep());
}

TFormSelectEditionTiers::TFormSelectEditionTiers(QWidget* Parent) : TFicheBDD(Parent), FEdition(new TFormEditionTiers(this)) {
  setObjectName("FormSelectEditionTiers");
  setWindowTitle("Liste des tiers");
  auto* racine = new QVBoxLayout(this);
  auto* type = new QGroupBox(this);
  auto* t = new QHBoxLayout(type);
  const char* const types[3] = {"Clients", "Fournisseurs", "Fournisseurs DAS2"};
  for (int i = 0; i < 3; ++i) {
    RadioTiers[i] = new QRadioButton(types[i], type);
    RadioTiers[i]->setObjectName(Format("RadioTiers%d", i).c_str());
    t->addWidget(RadioTiers[i]);
  }
  RadioTiers[0]->setChecked(true);
  racine->addWidget(type);
  auto* bornes = new QFormLayout;
  EditTiersDeb = new QLineEdit(this);
  EditTiersDeb->setObjectName("EditTiersDeb");
  EditTiersFin = new QLineEdit(this);
  EditTiersFin->setObjectName("EditTiersFin");
  bornes->addRow("Début ", EditTiersDeb);
  bornes->addRow("Fin ", EditTiersFin);
  racine->addLayout(bornes);
  PanelParamClient = new QWidget(this);
  PanelParamClient->setObjectName("PanelParamClient");
  auto* client = new QVBoxLayout(PanelParamClient);
  ComboBoxTierNivRel = new QComboBox(PanelParamClient);
  ComboBoxTierNivRel->setObjectName("ComboBoxTierNivRel");
  ComboBoxTierNivRel->addItem("Tous");
  for (int i = 1; i <= 9; ++i) ComboBoxTierNivRel->addItem(QString::number(i));
  ComboBoxTierNivRel->addItem("Ne pas relancer");
  auto* niveau = new QFormLayout;
  niveau->addRow("Niveau de relance", ComboBoxTierNivRel);
  client->addLayout(niveau);
  auto* regl = new QGroupBox("Type de règlement", PanelParamClient);
  auto* r = new QVBoxLayout(regl);
  CheckBoxTypeReglTous = new QCheckBox("Tous", regl);
  CheckBoxTypeReglTous->setObjectName("CheckBoxTypeReglTous");
  r->addWidget(CheckBoxTypeReglTous);
  const char* const modes[9] = {"Aucun", "Prélèvement", "LCR magnétique", "Chèque", "Espèce", "Traite", "Carte bancaire", "Virement", "Acompte"};
  for (int i = 0; i < 9; ++i) {
    CheckBoxTypeRegl[i] = new QCheckBox(modes[i], regl);
    CheckBoxTypeRegl[i]->setObjectName(Format("CheckBoxTypeRegl%c", TEditionTiers::Reglements[i]).c_str());
    CheckBoxTypeRegl[i]->setChecked(true);
    r->addWidget(CheckBoxTypeRegl[i]);
  }
  CheckBoxTypeReglTous->setChecked(true);
  client->addWidget(regl);
  racine->addWidget(PanelParamClient);
  auto* boutons = new QHBoxLayout;
  BitBtnApercu = new QPushButton("&Aperçu", this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnApercu->setDefault(true);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setObjectName("BoutonImprimer");
  BoutonImprimer->setText("&Imprimer...");
  boutons->addWidget(BitBtnApercu), boutons->addWidget(BitBtnFermer), boutons->addWidget(BoutonImprimer);
  racine->addLayout(boutons);
  BoutonImprimer->QuickReport = &FEdition->Edition.QuickRep();
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) { Imprimer = PreparerEdition(true); };
  for (QRadioButton* b : RadioTiers)
    connect(b, &QRadioButton::toggled, this, [this](bool Coche) {
      if (Coche) RafraichirTypeTiers();
    });
  connect(CheckBoxTypeReglTous, &QCheckBox::clicked, this, [this](bool Coche) {
    for (QCheckBox* c : CheckBoxTypeRegl) c->setChecked(Coche);
  });
  for (QLineEdit* e : {EditTiersDeb, EditTiersFin})
    connect(e, &QLineEdit::textEdited, e, [e](const QString& Texte) {
      const int p = e->cursorPosition();
      e->setText(Texte.toUpper());
      e->setCursorPosition(p);
    });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { BitBtnApercuClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  RafraichirTypeTiers();
}

void TFormSelectEditionTiers::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  RafraichirTypeTiers();
}

void TFormSelectEditionTiers::RafraichirTypeTiers() {
  TEditionTiers& e = FEdition->Edition;
  e.Type = RadioTiers[1]->isChecked() ? TTypeTiers::Fournisseurs : RadioTiers[2]->isChecked() ? TTypeTiers::FournisseursDAS2 : TTypeTiers::Clients;
  e.RafraichirTypeTiers();
  EditTiersDeb->setText(QString::fromStdString(e.Deb));
  EditTiersFin->setText(QString::fromStdString(e.Fin));
  PanelParamClient->setVisible(e.Type == TTypeTiers::Clients);
}

bool TFormSelectEditionTiers::PreparerEdition(bool Message) {
  TEditionTiers& e = FEdition->Edition;
  e.Deb = UpperCase(EditTiersDeb->text().toStdString()), e.Fin = UpperCase(EditTiersFin->text().toStdString());
  e.Borne = true;
  e.NiveauRelance = ComboBoxTierNivRel->currentIndex();
  e.ReglementTous = CheckBoxTypeReglTous->isChecked();
  for (int i = 0; i < 9; ++i) e.ReglementCoches[static_cast<size_t>(i)] = CheckBoxTypeRegl[i]->isChecked();
  if (!e.PreparerEdition(Message)) {
    if (UpperCase(Trim(e.Fin)) < UpperCase(Trim(e.Deb))) EditTiersDeb->setFocus();
    return false;
  }
  return true;
}

bool TFormSelectEditionTiers::BitBtnApercuClick() {
  if (!PreparerEdition(true)) return false;
  FEdition->Previsualiser();
  return true;
}

}  // namespace kel
