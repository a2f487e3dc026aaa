/*
 * Builds three modal salary-tax dialogs in code and hands the user's choices to the salary-tax
 * rules. The caller fills the public fields, such as FTte_Code or FAnnee, before ShowModal,
 * because the OK handlers read them. Those handlers run inside Executer, whose outcome or a local
 * flag decides whether done(mrOk) closes the window. Two of the dialogs refill their controls in
 * showEvent, so an instance shown again starts from fresh choices. The month-range dialog leaves
 * its answer in its own fields for the caller to read.
 */
#include "yearend/payrolltax/qt/F_TSDialogues.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/qt/KELFormes.h"
#include "yearend/payrolltax/qt/F_TSAsOutils.h"
#include "yearend/payrolltax/salarytax/EtablissementsTS.h"
#include "yearend/payrolltax/salarytax/RecuperationPaieTS.h"

namespace kel {

using namespace ts_qt;

// ---- Réaffectation ------------------------------------------------------------------------------------------------

TFormReaffectation::TFormReaffectation(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormReaffectation");
  setWindowTitle(QString::fromUtf8("Réaffectation"));
  auto* principal = new QVBoxLayout(this);
  GroupBoxSecteurs = new QGroupBox(QString::fromUtf8("Choix de la nouvelle affectation"), this);
  ComboBoxSecteurs = new QComboBox(GroupBoxSecteurs);
  ComboBoxSecteurs->setObjectName("ComboBoxSecteurs");
  (new QVBoxLayout(GroupBoxSecteurs))->addWidget(ComboBoxSecteurs);
  principal->addWidget(GroupBoxSecteurs);
  BitBtnOk = Bouton("&Ok", "BitBtnOk", this);
  BitBtnOk->setDefault(true);
  BitBtnAnnuler = Bouton("&Annuler", "BitBtnAnnuler", this);
  // Without a sector chosen the warning is shown and the window closes with OK, nothing written; when the write
  // fails the window stays open.
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    if (Executer([this] { BitBtnOkClick(); })) done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);
  resize(320, 130);
  ApresCreation();
}

int TFormReaffectation::ShowModal() { return ExecuterModal(*this); }

void TFormReaffectation::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // showEvent can run more than once for the same window; without the clear each showing would add
  // the four sectors again.
  ComboBoxSecteurs->clear();
  for (const char* s : {"Secteur 1", "Secteur 2", "Secteur 3", "Secteur Personnel Commun"}) ComboBoxSecteurs->addItem(QString::fromUtf8(s));
  // Qt selects the first item added to an empty combo box. Going back to -1 makes the user choose;
  // otherwise "Secteur 1" would be taken by default.
  ComboBoxSecteurs->setCurrentIndex(-1);
}

bool TFormReaffectation::BitBtnOkClick() {
  if (ComboBoxSecteurs->currentIndex() < 0) {
    Avertir("Veuillez choisir un secteur !");
    return false;
  }
  // The sector is passed as its position in the list filled by showEvent: "Secteur 1" is 0 and
  // "Secteur Personnel Commun" is 3. Reordering that list would change the sector written.
  ReaffecterSecteurTS(FTte_Code, ComboBoxSecteurs->currentIndex());
  return true;
}

// ---- Mode de récupération -----------------------------------------------------------------------------------------

TFormTS_RecupPaie::TFormTS_RecupPaie(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTS_RecupPaie");
  setWindowTitle(QString::fromUtf8("Mode de récupération"));
  auto* principal = new QVBoxLayout(this);
  GroupBoxPeriodes = new QGroupBox(QString::fromUtf8("Périodes de récupération "), this);
  ComboBoxDe = new QComboBox(GroupBoxPeriodes);
  ComboBoxDe->setObjectName("ComboBoxDe");
  ComboBoxA = new QComboBox(GroupBoxPeriodes);
  ComboBoxA->setObjectName("ComboBoxA");
  auto* l = new QHBoxLayout(GroupBoxPeriodes);
  l->addWidget(new QLabel("De", GroupBoxPeriodes));
  l->addWidget(ComboBoxDe);
  l->addWidget(new QLabel(QString::fromUtf8("à"), GroupBoxPeriodes));
  l->addWidget(ComboBoxA);
  principal->addWidget(GroupBoxPeriodes);
  RadioGroupTraitement = new QGroupBox(QString::fromUtf8("Traitement des données"), this);
  RadioGroupTraitement->setObjectName("RadioGroupTraitement");
  RadioMettreAJour = new QRadioButton(QString::fromUtf8("Mettre à jour"), RadioGroupTraitement);
  RadioMettreAJour->setObjectName("RadioMettreAJour");
  RadioEcraser = new QRadioButton("Ecraser", RadioGroupTraitement);
  RadioEcraser->setObjectName("RadioEcraser");
  auto* r = new QHBoxLayout(RadioGroupTraitement);
  r->addWidget(RadioMettreAJour);
  r->addWidget(RadioEcraser);
  principal->addWidget(RadioGroupTraitement);
  BitBtnOk = Bouton("&Ok", "BitBtnOk", this);
  BitBtnOk->setDefault(true);
  BitBtnAnnuler = Bouton("&Annuler", "BitBtnAnnuler", this);
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    if (Executer([this] { BitBtnOkClick(); })) done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);
  ApresCreation();
}

int TFormTS_RecupPaie::ShowModal() { return ExecuterModal(*this); }

void TFormTS_RecupPaie::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Both lists are rebuilt from NomsMois in the same order, as BitBtnOkClick turns a position into
  // a month number.
  for (QComboBox* c : {ComboBoxDe, ComboBoxA}) {
    c->clear();
    for (const char* m : NomsMois) c->addItem(QString::fromUtf8(m));
  }
  // The default range is the whole year: positions 0 and 11 become months 1 and 12.
  ComboBoxDe->setCurrentIndex(0);
  ComboBoxA->setCurrentIndex(11);
  (FMasquer ? RadioEcraser : RadioMettreAJour)->setChecked(true);
  // With FMasquer the user sees no choice of treatment, and "Ecraser" has just been checked for
  // him, so BitBtnOkClick will set FEcrasement to true.
  RadioGroupTraitement->setVisible(!FMasquer);
  // The window is made shorter when the treatment group is hidden, and its height cannot be
  // changed by the user.
  setFixedHeight(FMasquer ? 139 : 184);
  FContinuerRecup = false;
}

// Copies the choices to the public fields and has the range checked. A refused range returns
// normally instead of throwing, so the caller must look at FContinuerRecup, not only at the
// dialog's result, before starting the recovery.
void TFormTS_RecupPaie::BitBtnOkClick() {
  // Reset first, so that a missing month, which leaves by the exception below, cannot keep a true
  // from an earlier click.
  FContinuerRecup = false;
  if (ComboBoxDe->currentIndex() < 0 || ComboBoxA->currentIndex() < 0) {
    Avertir("Veuillez sélectionner des périodes début et fin pour la récupération de données !");
    throw EAbort("");
  }
  // Positions start at 0 and months at 1: March to June is positions 2 and 5, stored as 3 and 6.
  FPerDebRecup = ComboBoxDe->currentIndex() + 1;
  FPerFinRecup = ComboBoxA->currentIndex() + 1;
  FEcrasement = RadioEcraser->isChecked();
  const std::string refus = VerifierPeriodesRecuperationTS(FAnnee, FPerDebRecup, FPerFinRecup);
  Avertir(refus);
  FContinuerRecup = refus.empty();
}

// ---- Choix du report ----------------------------------------------------------------------------------------------

TFormTSAsReport::TFormTSAsReport(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTSAsReport");
  setWindowTitle("Choix du report");
  auto* principal = new QVBoxLayout(this);
  CheckBoxSalaires = new QCheckBox("Avec reprise des salaires", this);
  CheckBoxSalaires->setObjectName("CheckBoxSalaires");
  CheckBoxSalaires->setToolTip(
      QString::fromUtf8("Si vous ne cochez rien, seuls seront reportés les établissements et les salariés\r\n sans la base imposable."));
  principal->addWidget(CheckBoxSalaires);
  BitBtnOk = Bouton("&OK", "BitBtnOk", this);
  BitBtnOk->setDefault(true);
  BitBtnAnnuler = Bouton("Annuler", "BitBtnAnnuler", this);
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    // fait stays false when the user declines, when the carry-over is refused or when the click
    // ends in an exception; in these cases the window remains open.
    bool fait = false;
    Executer([&] { fait = BitBtnOkClick(); });
    if (fait) done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);
  ApresCreation();
}

int TFormTSAsReport::ShowModal() { return ExecuterModal(*this); }

// Nothing is carried over until the overwrite warning is accepted. The text returned by
// ReporterAnneeTS is a refusal, and an empty one means success.
bool TFormTSAsReport::BitBtnOkClick() {
  if (KelMessageDlg::Afficher("Attention ! Vos données de l'année civile actuelle seront écrasés ! Voulez-vous continuer ?", mtWarning,
                              mbOKCancel) != mrOk)
    return false;
  const std::string refus = ReporterAnneeTS(FAnnee, CheckBoxSalaires->isChecked());
  // Unchecked only after its value was passed on, and whatever the outcome: a new try after a
  // refusal goes without the salaries unless the box is ticked again.
  CheckBoxSalaires->setChecked(false);
  Avertir(refus);
  return refus.empty();
}

}  // namespace kel
