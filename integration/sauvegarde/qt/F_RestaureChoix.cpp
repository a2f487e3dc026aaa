// The receiving-code and application dialogs of the dossier restore (see F_RestaureChoix.h).
#include "integration/sauvegarde/qt/F_RestaureChoix.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <filesystem>

#include "dossier/DataModuleBDDCommun.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

// ---- Receiving dossier code -------------------------------------------------------------------------------------

TFormRestaureChoixCodeDossier::TFormRestaureChoixCodeDossier(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormRestaureChoixCodeDossier");
  setWindowTitle("Choix d'un code dossier");
  auto* fichier = new QGroupBox("Sélectionner le fichier", this);
  LabelChemin = new QLabel(fichier);
  ButtonChoix = new QPushButton("...", fichier);
  ButtonChoix->setToolTip("Sélection du dossier émetteur");
  auto* lf = new QHBoxLayout(fichier);
  lf->addWidget(LabelChemin, 1);
  lf->addWidget(ButtonChoix);

  auto* emetteur = new QGroupBox("Dossier émetteur", this);
  LabelCabEmet = new QLabel(emetteur);
  LabelDosEmet = new QLabel(emetteur);
  auto* le = new QGridLayout(emetteur);
  le->addWidget(new QLabel("Code cabinet :", emetteur), 0, 0);
  le->addWidget(LabelCabEmet, 0, 1);
  le->addWidget(new QLabel("Code dossier :", emetteur), 1, 0);
  le->addWidget(LabelDosEmet, 1, 1);

  auto* recepteur = new QGroupBox("Dossier récepteur", this);
  LabelCabRecep = new QLabel(recepteur);
  EditNumDosRecep = new QLineEdit(recepteur);
  EditNumDosRecep->setObjectName("EditNumDosRecep");
  // The limit also holds for characters placed with insert(), which is how eventFilter adds the
  // typed ones.
  EditNumDosRecep->setMaxLength(10);
  // Key presses meant for the code field pass through eventFilter of this dialog before the field
  // sees them.
  EditNumDosRecep->installEventFilter(this);
  auto* lr = new QGridLayout(recepteur);
  lr->addWidget(new QLabel("Code cabinet :", recepteur), 0, 0);
  lr->addWidget(LabelCabRecep, 0, 1);
  lr->addWidget(new QLabel("Code dossier :", recepteur), 1, 0);
  lr->addWidget(EditNumDosRecep, 1, 1);

  ButtonOK = new QPushButton("&OK", this);
  ButtonOK->setDefault(true);
  ButtonAnnuler = new QPushButton("A&nnuler", this);
  // Without auto-default, this button does not take over the Enter key when it gets the focus;
  // Enter stays with OK.
  ButtonAnnuler->setAutoDefault(false);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(ButtonOK);
  boutons->addWidget(ButtonAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(fichier);
  principal->addWidget(emetteur);
  principal->addWidget(recepteur);
  principal->addLayout(boutons);

  connect(ButtonOK, &QPushButton::clicked, this, [this] { Valider(); });
  connect(ButtonAnnuler, &QPushButton::clicked, this, [this] {
    // The logic is told of the cancel before the dialog closes. The result 2 differs from both
    // QDialog::Accepted (1) and QDialog::Rejected (0).
    Logique.Annuler();
    done(2);
  });
  connect(ButtonChoix, &QPushButton::clicked, this, [this] { ChoisirFichier(); });
  ApresCreation();
}

// The logic must read the archive first, since the labels and the code field copy what it found.
// For an archive of dossier D1 of firm 1, received by firm 1, the emitter shows 1 and D1, and the
// receiver 1 with D1 proposed as an editable code.
void TFormRestaureChoixCodeDossier::LireArchive(const std::string& Chemin) {
  Logique.LireArchive(Chemin);
  LabelChemin->setText(QString::fromStdString(Chemin));
  LabelChemin->setToolTip(LabelChemin->text());
  LabelCabEmet->setText(QString::fromStdString(Logique.CabinetEmetteur));
  LabelDosEmet->setText(QString::fromStdString(Logique.DossierEmetteur));
  LabelCabRecep->setText(QString::fromStdString(Logique.CabinetRecepteur));
  EditNumDosRecep->setText(QString::fromStdString(Logique.CodeRecepteur));
}

int TFormRestaureChoixCodeDossier::ShowModal(const std::string& CheminFichierVRS) {
  // An empty path, a missing file or a folder skips the reading, and the dialog still opens, with
  // its fields as they were.
  if (!CheminFichierVRS.empty() && std::filesystem::is_regular_file(CheminFichierVRS)) LireArchive(CheminFichierVRS);
  return exec();
}

void TFormRestaureChoixCodeDossier::ChoisirFichier() {
  const QString choisi = QFileDialog::getOpenFileName(this, windowTitle(), QString::fromStdString(CheminRestauration),
                                                      "Sauvegarde dossier (*.vrs)");
  // Cancelling the file picker keeps the archive already read, along with any code typed.
  if (choisi.isEmpty()) return;
  if (!std::filesystem::exists(choisi.toStdString())) {
    KelMessageDlg::Afficher("Le fichier spécifié n'existe pas !", mtInformation, mbOKSeul);
    return;
  }
  LireArchive(choisi.toStdString());
  // Once an archive is chosen, Enter is enough to accept the proposed code.
  ButtonOK->setFocus();
}

bool TFormRestaureChoixCodeDossier::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == EditNumDosRecep && Event->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    const QString texte = touche->text();
    // Only a key giving one printable ASCII character (0x20 to 0x7E) is filtered here. Arrows give
    // no text, and Backspace or Ctrl shortcuts give control codes, so they go on to the base class
    // and editing keeps working.
    if (texte.size() == 1 && texte[0].unicode() >= 0x20 && texte[0].unicode() < 0x7F) {
      // The filter returns the character to insert, possibly changed, or 0 to refuse it. Typing
      // "my code/" gives "MY_CODE": letters are raised to capitals, the space becomes an
      // underscore and the slash is dropped.
      const char filtre = TChoixCodeDossierRestauration::FiltrerTouche(static_cast<char>(texte[0].unicode()));
      if (filtre != 0) EditNumDosRecep->insert(QString(QChar(filtre)));
      // The event is consumed even when the character was refused; otherwise the field would also
      // insert the raw key.
      return true;
    }
  }
  return TFicheMacro::eventFilter(Objet, Event);
}

void TFormRestaureChoixCodeDossier::Valider() {
  // The field is copied back only here, so the logic's receiving code is out of date while the
  // user types. With firm 1 and "MY_CODE" accepted, the receiver becomes "1MY_CODE".
  Logique.CodeRecepteur = EditNumDosRecep->text().toStdString();
  if (Logique.Valider()) {
    done(QDialog::Accepted);
  } else {
    // A refused code, such as an empty one, leaves the dialog open with the cursor back in the
    // field.
    EditNumDosRecep->setFocus();
  }
}

// ---- Applications to restore ------------------------------------------------------------------------------------

TFormRestaureChoixAppli::TFormRestaureChoixAppli(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormRestaureChoixAppli");
  setWindowTitle("Restauration");
  auto* groupe = new QGroupBox("Sélectionner les applications à restaurer", this);
  MemoApplisDansVRS = new QPlainTextEdit(groupe);
  MemoApplisDansVRS->setReadOnly(true);
  CheckBoxCompta = new QCheckBox("Comptabilité", groupe);
  CheckBoxORI = new QCheckBox("Outils de révision", groupe);
  CheckBoxImmo = new QCheckBox("Immobilisations", groupe);
  CheckBoxPaie = new QCheckBox("Paie", groupe);
  auto* millesimes = new QGroupBox(groupe);
  // Kept as a member so that Afficher can hide the box and the year choices inside it in one call.
  RadioGroupPaie = millesimes;
  RadioTousMillesimes = new QRadioButton("Tous les millésimes", millesimes);
  RadioDernierMillesime = new QRadioButton("Uniquement le dernier millésime", millesimes);
  StaticTextDerMillesime = new QLabel(millesimes);
  StaticTextDerMillesime->setAlignment(Qt::AlignCenter);
  auto* lm = new QVBoxLayout(millesimes);
  lm->addWidget(RadioTousMillesimes);
  lm->addWidget(RadioDernierMillesime);
  lm->addWidget(StaticTextDerMillesime);
  auto* lg = new QVBoxLayout(groupe);
  lg->addWidget(MemoApplisDansVRS);
  // The casts give the list a single element type, which the loop needs to deduce it.
  for (QWidget* w : {static_cast<QWidget*>(CheckBoxCompta), static_cast<QWidget*>(CheckBoxORI),
                     static_cast<QWidget*>(CheckBoxImmo), static_cast<QWidget*>(CheckBoxPaie),
                     static_cast<QWidget*>(millesimes)})
    lg->addWidget(w);
  ButtonOK = new QPushButton("&OK", this);
  ButtonOK->setDefault(true);
  ButtonFermer = new QPushButton("&Fermer", this);
  ButtonFermer->setAutoDefault(false);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(ButtonOK);
  boutons->addWidget(ButtonFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(groupe);
  principal->addLayout(boutons);

  connect(CheckBoxPaie, &QCheckBox::toggled, this, [this] {
    // Ticking or unticking payroll returns the choice to all years. MajMillesimes is still called
    // explicitly, because setChecked emits nothing when the button was already checked.
    RadioTousMillesimes->setChecked(true);
    MajMillesimes();
  });
  // One connection covers both buttons: they exclude each other as siblings, so this one toggles
  // whenever the choice changes.
  connect(RadioDernierMillesime, &QRadioButton::toggled, this, [this] { MajMillesimes(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { Valider(); });
  connect(ButtonFermer, &QPushButton::clicked, this, [this] { done(2); });
  ApresCreation();
}

void TFormRestaureChoixAppli::Afficher() {
  const std::pair<QCheckBox*, const TChoixAppliRestauration::TCase*> cases[] = {
      {CheckBoxCompta, &Logique.Compta}, {CheckBoxORI, &Logique.ORI}, {CheckBoxImmo, &Logique.Immo},
      {CheckBoxPaie, &Logique.Paie}};
  for (const auto& [boite, etat] : cases) {
    boite->setEnabled(etat->Active);
    boite->setChecked(etat->Cochee);
  }
  // Needed besides the payroll handler, which does not run when the box keeps its state; a second
  // display would otherwise keep the earlier choice of years.
  RadioTousMillesimes->setChecked(true);
  // A client-access commons has no payroll to offer.
  const bool accesClient = DataModuleBDDCommun().ModeAccesClient();
  CheckBoxPaie->setVisible(!accesClient);
  RadioGroupPaie->setVisible(!accesClient);
  MemoApplisDansVRS->setPlainText(QString::fromStdString(Logique.TexteApplisDansVRS()).replace("\r\n", "\n").trimmed());
  MajMillesimes();
}

int TFormRestaureChoixAppli::ShowModal() {
  // Logique must be filled before this call, as the boxes are set from it once, before the modal
  // loop starts.
  Afficher();
  return exec();
}

void TFormRestaureChoixAppli::MajMillesimes() {
  RadioTousMillesimes->setEnabled(CheckBoxPaie->isChecked());
  RadioDernierMillesime->setEnabled(CheckBoxPaie->isChecked());
  // For the years 2021 and 2023, choosing the last one shows "2023"; without payroll ticked, the
  // label is emptied and hidden.
  const bool dernier = CheckBoxPaie->isChecked() && RadioDernierMillesime->isChecked();
  StaticTextDerMillesime->setText(dernier ? QString::fromStdString(Logique.DernierMillesime()) : QString());
  StaticTextDerMillesime->setVisible(dernier);
}

void TFormRestaureChoixAppli::ReporterCases() {
  Logique.Compta.Cochee = CheckBoxCompta->isChecked();
  Logique.ORI.Cochee = CheckBoxORI->isChecked();
  Logique.Immo.Cochee = CheckBoxImmo->isChecked();
  Logique.Paie.Cochee = CheckBoxPaie->isChecked();
  // Index 0 stands for all the years, 1 for the last one alone.
  Logique.IndexMillesimes = RadioDernierMillesime->isChecked() ? 1 : 0;
}

void TFormRestaureChoixAppli::Valider() {
  // The logic judges its own flags, not the widgets, so the ticks must be carried over first. With
  // nothing ticked it refuses and the dialog stays open.
  ReporterCases();
  if (Logique.Valider()) done(QDialog::Accepted);
}

}  // namespace kel
