// The fixed-asset year-end settings window (see F_ParamORIImmo.h).
#include "assets/yearend/qt/F_ParamORIImmo.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>
#include <vector>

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

// Edits the fixed-asset settings held in the first row of the PARAMS table. The account edits sit
// in a map keyed by column name, which lets loading, checking and saving loop over them. Preparer
// fills the widgets from the row and keeps a text snapshot of them made by Etat. Fermer checks the
// accounts, takes a new Etat and writes only the columns that differ from the snapshot. The Close
// button and reject both go through Fermer, so a refused account keeps the window open.
TFormParamORIImmo::TFormParamORIImmo(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormParamORIImmo");
  setWindowTitle(QString::fromUtf8("Paramétrage"));
  // The edits are created from the shared list of accounts and placed later by column name. Each
  // column named in the groups below must be in that list, or Comptes.at throws.
  for (const TCompteParamORIImmo& c : ComptesParamORIImmo()) {
    QLineEdit* e = Edit(this, c.Champ, false);
    e->setToolTip(QString::fromUtf8(c.Aide));
    Comptes[c.Champ] = e;
    if (c.ControleSortie)
      connect(e, &QLineEdit::editingFinished, this, [e] {
        const std::string avant = e->text().toStdString();
        const std::string apres = QuitterCompteParamORI(avant);
        e->setText(QString::fromStdString(apres));
        // An empty answer to a non-blank entry means the account was refused, so the user is
        // brought back to the emptied field. An entry of blanks only is simply cleared.
        if (apres.empty() && !Trim(avant).empty()) e->setFocus();
      });
  }
  // The accounts by group, each class of asset with its impairment accounts in a group of their own.
  struct TGroupeComptes {
    const char* Titre;
    std::vector<std::pair<const char*, const char*>> Comptes;
    // When true, the box is stacked under the previous group instead of taking a grid cell of its
    // own.
    bool DansPrecedent;
  };
  const TGroupeComptes groupes[] = {
      {"Comptes dérogatoires", {{"PA_DD", "Dotations"}, {"PA_AD", "Amortissements"}, {"PA_DR", "Reprises"}}, false},
      {"Compte exceptionnel", {{"PA_MR", ""}}, false},
      {"Comptes de R.A.N (écriture de décomposition)", {{"PA_RAN_DEB", "Débiteur"}, {"PA_RAN_CRE", "Créditeur"}}, false},
      {"Immobilisations corporelles", {{"PA_DC", "Dotations"}, {"PA_CC", "Sorties"}}, false},
      {"Dépréciations", {{"PA_DEPC", "Bilan"}, {"PA_DEPC_DOT", "Dotations"}, {"PA_DEPC_REP", "Reprises"}}, true},
      {"Immobilisations incorporelles", {{"PA_DI", "Dotations"}, {"PA_CI", "Sorties"}}, false},
      {"Dépréciations", {{"PA_DEPI", "Bilan"}, {"PA_DEPI_DOT", "Dotations"}, {"PA_DEPI_REP", "Reprises"}}, true},
      {"Immobilisations financieres", {{"PA_DF", "Dotations"}, {"PA_CF", "Sorties"}}, false},
      {"Dépréciations",
       {{"PA_DEPFPART", "Participations"}, {"PA_DEPFAUTRES", "Autres"}, {"PA_DEPF_DOT", "Dotations"},
        {"PA_DEPF_REP", "Reprises"}},
       true},
  };
  auto* grille = new QGridLayout;
  QVBoxLayout* colonne = nullptr;
  int place = 0;
  for (const TGroupeComptes& g : groupes) {
    auto* boite = new QGroupBox(QString::fromUtf8(g.Titre), this);
    auto* f = new QFormLayout(boite);
    for (const auto& [champ, libelle] : g.Comptes) f->addRow(QString::fromUtf8(libelle), Comptes.at(champ));
    // Testing colonne covers a first group marked this way: with no column to join yet, it starts
    // one.
    if (g.DansPrecedent && colonne) {
      colonne->addWidget(boite);
      continue;
    }
    colonne = new QVBoxLayout;
    colonne->addWidget(boite);
    // Three columns per row, counting only the groups that start a cell. The intangible assets are
    // the fifth of these, place 4, so they go to row 1, column 1; the impairment boxes stacked
    // before them don't count.
    grille->addLayout(colonne, place / 3, place % 3, Qt::AlignTop);
    ++place;
  }
  auto* decomposition = new QGroupBox(QString::fromUtf8("Décomposition et changement de méthode"), this);
  CheckBoxFiscal = new QCheckBox(QString::fromUtf8("Gestions des données fiscales"), decomposition);
  // Radio buttons exclude one another among siblings, so each set needs a group box of its own as
  // parent.
  RadioProspective = new QRadioButton("Prospective", decomposition);
  RadioRetrospective = new QRadioButton(QString::fromUtf8("Rétrospective"), decomposition);
  auto* d = new QHBoxLayout(decomposition);
  d->addWidget(CheckBoxFiscal);
  d->addWidget(new QLabel(QString::fromUtf8("Méthode par défaut"), decomposition));
  d->addWidget(RadioProspective);
  d->addWidget(RadioRetrospective);
  auto* editions = new QGroupBox("Editions", this);
  auto* dotations = new QGroupBox("Dotations", editions);
  CheckBoxFiscalSeul = new QCheckBox("Fiscal seulement", dotations);
  (new QVBoxLayout(dotations))->addWidget(CheckBoxFiscalSeul);
  auto* inventaire = new QGroupBox("Dotation et Inventaire", editions);
  auto* orientation = new QGroupBox("Orientation", inventaire);
  (new QVBoxLayout(inventaire))->addWidget(orientation);
  RadioCabinet = new QRadioButton("Cabinet", orientation);
  RadioPortrait = new QRadioButton("Portrait", orientation);
  RadioPaysage = new QRadioButton("Paysage", orientation);
  auto* o = new QHBoxLayout(orientation);
  for (QRadioButton* r : {RadioCabinet, RadioPortrait, RadioPaysage}) o->addWidget(r);
  auto* ed = new QHBoxLayout(editions);
  ed->addWidget(dotations);
  ed->addWidget(inventaire);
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
  // toggled also fires when the code changes the button, but not when its state stays the same,
  // which is why Preparer sets the visibility itself.
  connect(RadioAucune, &QRadioButton::toggled, this, [this](bool Aucune) { GroupBoxMode->setVisible(!Aucune); });
  BitBtnCO2 = Bouton(this, "BitBtnCO2", "Amortissement  Véhicules  Polluants");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  // Enter therefore goes through Fermer, with its check and its saving.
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

// Loads the row into the widgets and takes the snapshot Fermer compares with. The constructor
// reads no data, so this must run before the user sees the window.
void TFormParamORIImmo::Preparer() {
  TKELTable& p = *DataModuleBDDImmo().TablePARAMS();
  if (!p.Active()) p.Open();
  // The table may already be open with values read earlier, so it is refreshed before they are
  // shown.
  KELBdd::RafraichirTables({&p});
  p.First();
  for (auto& [champ, e] : Comptes) e->setText(p.Eof() ? QString() : QString::fromStdString(p.FieldByName(champ).AsString()));
  // Cleared before the early return: without a row, Fermer then treats every setting as new. The
  // accounts are blank in that case, and the check boxes and radio buttons keep their current
  // state.
  FLigneLue = false;
  if (p.Eof()) return;
  // A Boolean column in the stored structure.
  CheckBoxFiscal->setChecked(p.FieldByName("PA_DC_FISCAL").AsBoolean());
  (p.FieldByName("PA_DC_METHODE").AsString() == "R" ? RadioRetrospective : RadioProspective)->setChecked(true);
  CheckBoxFiscalSeul->setChecked(p.FieldByName("PA_FIS_SEUL").AsBoolean());
  // Only the sign counts: a stored 5 shows as Paysage. Etat reads that as "1" in the snapshot too,
  // so the 5 stays stored until the user picks another orientation.
  const int orient = p.FieldByName("PA_ORIENT").AsInteger();
  (orient < 0 ? RadioCabinet : orient > 0 ? RadioPaysage : RadioPortrait)->setChecked(true);
  // Any value other than R or S, an empty one included, shows as Aucune.
  const std::string ventil = p.FieldByName("PA_VENTIL_OD").AsString();
  (ventil == "R" ? RadioRegroupement : ventil == "S" ? RadioSection : RadioAucune)->setChecked(true);
  GroupBoxMode->setVisible(!RadioAucune->isChecked());
  (p.FieldByName("PA_CPT_VENTIL").AsString() == "T" ? RadioTous : RadioCharges)->setChecked(true);
  // Taken from the widgets once all are set, not from the columns. A value the window shows in
  // another form, or by default, therefore doesn't count as a change made by the user.
  FLu = Etat();
  FLigneLue = true;
}

// Writes every setting as text under its column name, so that two states can be compared key by
// key. In a set where no button is checked, the last alternative applies: "P", "0", "A" or "C".
std::map<std::string, std::string> TFormParamORIImmo::Etat() const {
  std::map<std::string, std::string> e;
  // Blanks added around an account are trimmed here, so they don't make it a change.
  for (const auto& [champ, edit] : Comptes) e[champ] = Trim(edit->text().toStdString());
  e["PA_DC_FISCAL"] = CheckBoxFiscal->isChecked() ? "1" : "0";
  e["PA_DC_METHODE"] = RadioRetrospective->isChecked() ? "R" : "P";
  e["PA_FIS_SEUL"] = CheckBoxFiscalSeul->isChecked() ? "1" : "0";
  e["PA_ORIENT"] = RadioCabinet->isChecked() ? "-1" : RadioPaysage->isChecked() ? "1" : "0";
  e["PA_VENTIL_OD"] = RadioRegroupement->isChecked() ? "R" : RadioSection->isChecked() ? "S" : "A";
  e["PA_CPT_VENTIL"] = RadioTous->isChecked() ? "T" : "C";
  return e;
}

// Returns false, with nothing written and the window open, when an account is refused; otherwise
// saves the changes and closes.
bool TFormParamORIImmo::Fermer() {
  std::map<std::string, std::string> textes;
  for (auto& [champ, e] : Comptes) textes[champ] = e->text().toStdString();
  // The answer is the refused account's column name, which is also its key in Comptes, or an empty
  // string when all pass.
  const std::string refuse = ControlerParamORIImmo(textes);
  if (!refuse.empty()) {
    Comptes[refuse]->setFocus();
    return false;
  }
  // Only the settings the user changed are written: a NULL the window shows empty, or a choice it shows by default,
  // stays as stored.
  const std::map<std::string, std::string> etat = Etat();
  TKELTable& p = *DataModuleBDDImmo().TablePARAMS();
  if (!p.Active()) p.Open();
  // Goes back to the row Preparer read, as the data module's table may have been moved since.
  p.First();
  // True without a snapshot to compare with, and tested first below: FLu.at throws for a column
  // the snapshot lacks.
  const bool nouvelle = p.Eof() || !FLigneLue;
  std::vector<std::string> changes;
  for (const auto& [champ, valeur] : etat)
    if (nouvelle || FLu.at(champ) != valeur) changes.push_back(champ);
  if (!changes.empty()) {
    // Tested on the table itself: a row may exist now even though none was read at loading, and it
    // is then edited rather than added to.
    if (p.Eof())
      KELBdd::AjouterEnreg(p);
    else
      KELBdd::EditerEnreg(p);
    for (const std::string& champ : changes) {
      // Etat holds text only, so the value is turned back into its column's type: "-1" for
      // PA_ORIENT becomes the integer -1, and "1" for PA_FIS_SEUL becomes true.
      const std::string& valeur = etat.at(champ);
      if (champ == "PA_DC_FISCAL" || champ == "PA_FIS_SEUL")
        p.FieldByName(champ).SetAsBoolean(valeur == "1");
      else if (champ == "PA_ORIENT")
        p.FieldByName(champ).SetAsInteger(std::stoi(valeur));
      else
        p.FieldByName(champ).SetAsString(valeur);
    }
    KELBdd::ValiderEnreg(p);
    // Updated only after the row is posted. If posting throws, the old snapshot stays, the window
    // isn't closed, and the next attempt finds the same changes.
    FLu = etat;
    FLigneLue = true;
  }
  // Also reached when nothing changed, without the row having been put in edit mode.
  done(mrOk);
  return true;
}

// The base's reject isn't called, since it would close the window even when Fermer refuses an
// account.
void TFormParamORIImmo::reject() {
  // Escape and the title bar close through the same check.
  Executer([this] { Fermer(); });
}

}  // namespace kel
