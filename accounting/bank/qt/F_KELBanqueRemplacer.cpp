// The label search and replace window (see F_KELBanqueRemplacer.h).
#include "accounting/bank/qt/F_KELBanqueRemplacer.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

// Collects the text and options of a search or a replacement on two tabs, and closes with mrOk for
// the caller to read them. The active tab is the mode: ActionRemplacer tests it, and the getters
// for the searched text, the case and the whole label pick their control by it. Tab changes and
// edits of a searched text go through ActualiserBouton, which renames the main button and enables
// it only for a text that is not blank. The signals are connected last, because their handlers
// read the controls of both tabs.
TFormKELBanqueRemplacer::TFormKELBanqueRemplacer(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormKELBanqueRemplacer");
  setWindowTitle("Remplacer");
  PageControl = new QTabWidget(this);
  TabSheetRechercher = new QWidget(PageControl);
  TabSheetRemplacer = new QWidget(PageControl);
  auto* fr = new QFormLayout(TabSheetRechercher);
  EditRechercher = new QLineEdit(TabSheetRechercher);
  CheckBoxCasseRechercher = new QCheckBox("Différencier MAJ/min", TabSheetRechercher);
  CheckBoxMotEntierRechercher = new QCheckBox("Libellé entier uniquement", TabSheetRechercher);
  fr->addRow("Rechercher ", EditRechercher);
  fr->addRow(CheckBoxCasseRechercher);
  fr->addRow(CheckBoxMotEntierRechercher);
  auto* fp = new QFormLayout(TabSheetRemplacer);
  EditRechercherRemplacer = new QLineEdit(TabSheetRemplacer);
  EditRemplacer = new QLineEdit(TabSheetRemplacer);
  CheckBoxCasseRemplacer = new QCheckBox("Différencier MAJ/min", TabSheetRemplacer);
  CheckBoxConfirmation = new QCheckBox("Avec confirmation", TabSheetRemplacer);
  CheckBoxMotEntierRemplacer = new QCheckBox("Libellé entier uniquement", TabSheetRemplacer);
  fp->addRow("Rechercher ", EditRechercherRemplacer);
  fp->addRow("Remplacer par ", EditRemplacer);
  fp->addRow(CheckBoxCasseRemplacer);
  fp->addRow(CheckBoxConfirmation);
  fp->addRow(CheckBoxMotEntierRemplacer);
  PageControl->addTab(TabSheetRechercher, "Rechercher");
  PageControl->addTab(TabSheetRemplacer, "Remplacer");
  PageControl->setCurrentWidget(TabSheetRechercher);

  XPBitBtnRemplacer = new QPushButton("&Rechercher", this);
  XPBitBtnRemplacer->setDefault(true);
  XPBitBtnRemplacer->setEnabled(false);
  XPBitBtnFermer = new QPushButton("A&nnuler", this);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(XPBitBtnRemplacer);
  boutons->addWidget(XPBitBtnFermer);
  auto* v = new QVBoxLayout(this);
  v->addWidget(PageControl);
  v->addLayout(boutons);

  connect(PageControl, &QTabWidget::currentChanged, this, [this](int) { ActualiserBouton(); });
  connect(EditRechercher, &QLineEdit::textChanged, this, [this](const QString&) { ActualiserBouton(); });
  connect(EditRechercherRemplacer, &QLineEdit::textChanged, this, [this](const QString&) { ActualiserBouton(); });
  connect(XPBitBtnRemplacer, &QPushButton::clicked, this, &TFormKELBanqueRemplacer::Valider);
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { FermerAvecResultat(mrCancel); });
}

// The mode is not stored: switching tabs after typing makes the text and boxes of the other tab
// count.
bool TFormKELBanqueRemplacer::ActionRemplacer() const { return PageControl->currentWidget() == TabSheetRemplacer; }

std::string TFormKELBanqueRemplacer::TextARechercher() const {
  return (ActionRemplacer() ? EditRechercherRemplacer : EditRechercher)->text().toStdString();
}

std::string TFormKELBanqueRemplacer::TextARemplacer() const { return EditRemplacer->text().toStdString(); }

bool TFormKELBanqueRemplacer::AvecCasse() const {
  return (ActionRemplacer() ? CheckBoxCasseRemplacer : CheckBoxCasseRechercher)->isChecked();
}

bool TFormKELBanqueRemplacer::MotEntierUniquement() const {
  return (ActionRemplacer() ? CheckBoxMotEntierRemplacer : CheckBoxMotEntierRechercher)->isChecked();
}

// The box exists on the replacement tab alone, and its state is returned whichever tab is active,
// so it has to be read together with ActionRemplacer.
bool TFormKELBanqueRemplacer::AvecConfirmation() const { return CheckBoxConfirmation->isChecked(); }

// Trimming serves the test only: blanks alone keep the button disabled, but TextARechercher
// returns the text with its outer spaces.
void TFormKELBanqueRemplacer::ActualiserBouton() {
  const bool remplacer = ActionRemplacer();
  XPBitBtnRemplacer->setText(remplacer ? "Remplacer" : "Rechercher");
  XPBitBtnRemplacer->setEnabled(!Trim(TextARechercher()).empty());
}

// An empty replacement erases the searched text, so it is asked about first; any answer but yes
// leaves the window open with its fields as typed. The test is on the raw text: a single space
// counts as a replacement.
void TFormKELBanqueRemplacer::Valider() {
  if (ActionRemplacer() && EditRemplacer->text().isEmpty() &&
      AfficherMessage(Format("Le mot \"%s\" va être effacé. Êtes-vous sur ?", TextARechercher()), mtWarning, mbYesNo) != mrYes)
    return;
  FermerAvecResultat(mrOk);
}

}  // namespace kel
