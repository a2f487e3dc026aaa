// The virtual assistant settings of the dossier (see F_ParamAssistantVirtuel.h).
#include "dossier/admin/qt/F_ParamAssistantVirtuel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/KELBdd.h"

namespace kel {

// Binds a single Oui/Non choice to one column of PARAMETRE_COMPTA, storing "O" or "N". The
// constructor attaches the table to FSource and registers both with the base form, which does the
// opening and storing. The close button has no saving code of its own: it only ends the dialog
// with mrOk.
TFormParamAssistantVirtuel::TFormParamAssistantVirtuel(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormParamAssistantVirtuel");
  setWindowTitle(QString::fromUtf8("Paramétrage de l'assistant virtuel"));
  FTable = KELBdd::CreerTable("DB_D_COMPTA", "PARAMETRE_COMPTA", "PrimaryKey", false, mcComplet);
  FTable->SetName("TablePARAMETRE_COMPTA");
  FSource.SetDataSet(FTable.get());
  AjouterTable(*FTable);
  AjouterDataSource(FSource);

  CreationImmobilisations = new TDBRadioGroup(this);
  CreationImmobilisations->setObjectName("RadioGroupGenAutoImmo");
  CreationImmobilisations->setTitle(QString::fromUtf8("Création automatique des fiches Immobilisations"));
  CreationImmobilisations->SetItems({"Oui", "Non"}, {"O", "N"});
  CreationImmobilisations->Lien.SetDataSource(&FSource);
  CreationImmobilisations->Lien.SetDataField("PAR_NIVO_GENAUTO_IMMO");
  BtnFermer = new QPushButton("&Fermer", this);
  BtnFermer->setDefault(true);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(CreationImmobilisations);
  auto* bas = new QHBoxLayout;
  bas->addStretch(1);
  bas->addWidget(BtnFermer);
  principal->addLayout(bas);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  ApresCreation();
}

// The radio group is a child widget, deleted by the base class after FSource is destroyed, so its
// link must be cut here first.
TFormParamAssistantVirtuel::~TFormParamAssistantVirtuel() { CreationImmobilisations->Lien.SetDataSource(nullptr); }

}  // namespace kel
