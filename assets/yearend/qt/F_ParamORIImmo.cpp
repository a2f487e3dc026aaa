// The fixed-asset year-end settings window (see F_ParamORIImmo.h).
#include "assets/yearend/qt/F_ParamORIImmo.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "assets/card/qt/F_ParamPlafondCO2.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "assets/yearend/ParamORIImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "ui/qt/KELFormes.h"

namespace kel {

using namespace maintenanceqt;

TFormParamORIImmo::TFormParamORIImmo(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormParamORIImmo");
  setWindowTitle(QString::fromUtf8("Paramétrage"));
  auto* grille = new QGridLayout;
  int ligne = 0;
  for (const TCompteParamORI& c : ComptesParamORIImmo()) {
    QLineEdit* e = Edit(this, c.Champ, false);
    e->setToolTip(QString::fromUtf8(c.Aide));
    Comptes[c.Champ] = e;
    grille->addWidget(new QLabel(QString::fromUtf8(c.Aide), this), ligne, 0);
    grille->addWidget(e, ligne++, 1);
    if (c.ControleSortie)
      connect(e, &QLineEdit::editingFinished, this, [e] {
        const std::string avant = e->text().toStdString();
        const std::string apres = QuitterCompteParamORI(avant);
        e->setText(QString::fromStdString(apres));
        if (apres.empty() && !Trim(avant).empty()) e->setFocus();
      });
  }
  auto* decomposition = new QGroupBox(QString::fromUtf8("Décomposition et changement de méthode"), this);
  CheckBoxFiscal = new QCheckBox(QString::fromUtf8("Gestions des données fiscales"), decomposition);
  RadioProspective = new QRadioButton("Prospective", decomposition);
  RadioRetrospective = new QRadioButton(QString::fromUtf8("Rétrospective"), decomposition);
  auto* d = new QHBoxLayout(decomposition);
  d->addWidget(CheckBoxFiscal);
  d->addWidget(new QLabel(QString::fromUtf8("Méthode par défaut"), decomposition));
  d->addWidget(RadioProspective);
  d->addWidget(RadioRetrospective);
  auto* editions = new QGroupBox("Editions", this);
  CheckBoxFiscalSeul = new QCheckBox("Fiscal seulement", editions);
  auto* orientation = new QGroupBox("Orientation", editions);
  RadioCabinet = new QRadioButton("Cabinet", orientation);
  RadioPortrait = new QRadioButton("Portrait", orientation);
  RadioPaysage = new QRadioButton("Paysage", orientation);
  auto* o = new QHBoxLayout(orientation);
  for (QRadioButton* r : {RadioCabinet, RadioPortrait, RadioPaysage}) o->addWidget(r);
  auto* ed = new QHBoxLayout(editions);
  ed->addWidget(CheckBoxFiscalSeul);
  ed->addWidget(orientation);
  auto* ecritures = new QGroupBox("Ecritures", this);
  auto* ventilation = new QGroupBox(QString::fromUtf8("Ventilation de l'écriture "), ecritures);
  RadioAucune = new QRadioButton("Aucune", ventilation);
  RadioRegroupement = new QRadioButton("Code regroupement", ventilation);
  RadioSection = new QRadioButton("Code section", ventilation);
  auto* v = new QHBoxLayout(ventilation);
  for (QRadioButton* r : {RadioAucune, RadioRegroupement, RadioSection}) v->addWidget(r);
  GroupBoxMode = new QGroupBox("Mode ", ecritures);
  RadioCharges = new QRadioButton("Charges uniquerment", GroupBoxMode);
  RadioTous = new QRadioButton("Tous les comptes", GroupBoxMode);
  auto* m = new QHBoxLayout(GroupBoxMode);
  m->addWidget(RadioCharges);
  m->addWidget(RadioTous);
  auto* ec = new QHBoxLayout(ecritures);
  ec->addWidget(ventilation);
  ec->addWidget(GroupBoxMode);
  connect(RadioAucune, &QRadioButton::toggled, this, [this](bool Aucune) { GroupBoxMode->setVisible(!Aucune); });
  BitBtnCO2 = Bouton(this, "BitBtnCO2", "Amortissement  Véhicules  Polluants");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  BitBtnFermer->setDefault(true);
  connect(BitBtnCO2, &QPushButton::clicked, this, [this] {
    Executer([this] {
      TFormParamPlafondCO2 f(this);
      ExecuterModal(f);
    });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { Executer([this] { Fermer(); }); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnCO2);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(grille);
  principal->addWidget(decomposition);
  principal->addWidget(editions);
  principal->addWidget(ecritures);
  principal->addLayout(boutons);
  ApresCreation();
}

void TFormParamORIImmo::Preparer() {
  TKELTable& p = *DataModuleBDDImmo().TablePARAMS();
  if (!p.Active()) p.Open();
  KELBdd::RafraichirTables({&p});
  p.First();
  for (auto& [champ, e] : Comptes) e->setText(p.Eof() ? QString() : QString::fromStdString(p.FieldByName(champ).AsString()));
  if (p.Eof()) return;
  // A Boolean column in the stored structure.
  CheckBoxFiscal->setChecked(p.FieldByName("PA_DC_FISCAL").AsBoolean());
  (p.FieldByName("PA_DC_METHODE").AsString() == "R" ? RadioRetrospective : RadioProspective)->setChecked(true);
  CheckBoxFiscalSeul->setChecked(p.FieldByName("PA_FIS_SEUL").AsBoolean());
  const int orient = p.FieldByName("PA_ORIENT").AsInteger();
  (orient < 0 ? RadioCabinet : orient > 0 ? RadioPaysage : RadioPortrait)->setChecked(true);
  const std::string ventil = p.FieldByName("PA_VENTIL_OD").AsString();
  (ventil == "R" ? RadioRegroupement : ventil == "S" ? RadioSection : RadioAucune)->setChecked(true);
  GroupBoxMode->setVisible(!RadioAucune->isChecked());
  (p.FieldByName("PA_CPT_VENTIL").AsString() == "T" ? RadioTous : RadioCharges)->setChecked(true);
}

bool TFormParamORIImmo::Fermer() {
  std::map<std::string, std::string> textes;
  for (auto& [champ, e] : Comptes) textes[champ] = e->text().toStdString();
  const std::string refuse = ControlerParamORIImmo(textes);
  if (!refuse.empty()) {
    Comptes[refuse]->setFocus();
    return false;
  }
  TKELTable& p = *DataModuleBDDImmo().TablePARAMS();
  if (!p.Active()) p.Open();
  p.First();
  if (p.Eof())
    KELBdd::AjouterEnreg(p);
  else
    KELBdd::EditerEnreg(p);
  for (auto& [champ, texte] : textes) p.FieldByName(champ).SetAsString(Trim(texte));
  p.FieldByName("PA_DC_FISCAL").SetAsBoolean(CheckBoxFiscal->isChecked());
  p.FieldByName("PA_DC_METHODE").SetAsString(RadioRetrospective->isChecked() ? "R" : "P");
  p.FieldByName("PA_FIS_SEUL").SetAsBoolean(CheckBoxFiscalSeul->isChecked());
  p.FieldByName("PA_ORIENT").SetAsInteger(RadioCabinet->isChecked() ? -1 : RadioPaysage->isChecked() ? 1 : 0);
  p.FieldByName("PA_VENTIL_OD").SetAsString(RadioRegroupement->isChecked() ? "R" : RadioSection->isChecked() ? "S" : "A");
  p.FieldByName("PA_CPT_VENTIL").SetAsString(RadioTous->isChecked() ? "T" : "C");
  KELBdd::ValiderEnreg(p);
  done(mrOk);
  return true;
}

void TFormParamORIImmo::reject() {
  // Escape and the title bar close through the same check.
  Executer([this] { Fermer(); });
}

}  // namespace kel
