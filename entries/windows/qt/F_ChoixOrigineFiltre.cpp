// The origin choice (see the header).
#include "entries/windows/qt/F_ChoixOrigineFiltre.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"

namespace kel {

// Lets the user pick a set of entry origins, kept in FChoixOrigine as a combination of OrigineDans
// values. Showing the window turns the set into checked boxes, a box being checked goes through
// Cocher, and Valider turns the boxes back into a set. FChoixOrigine is written just before the
// window is accepted, so the caller must set it before AfficherFeuille and read it after.
TFormChoixOrigineFiltre::TFormChoixOrigineFiltre(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormChoixOrigineFiltre");
  setWindowTitle(QString::fromUtf8("Choix de l'origine des écritures"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QString::fromUtf8("Choix du filtre sur l'origine des écritures"), this));
  for (int i = 0; i <= toeAPI; ++i) {
    CheckBoxes[i] = new QCheckBox(QString::fromUtf8(LibellesOrigineEcr[i]), this);
    l->addWidget(CheckBoxes[i]);
    connect(CheckBoxes[i], &QCheckBox::toggled, this, [this, i](bool Coche) { Cocher(i, Coche); });
  }
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  l->addWidget(BitBtnOK);
  l->addWidget(BitBtnAnnuler);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

int TFormChoixOrigineFiltre::AfficherFeuille() { return ExecuterModal(*this); }

void TFormChoixOrigineFiltre::showEvent(QShowEvent* Event) {
  const bool toutes = FChoixOrigine & OrigineDans(toeToutes);
  for (int i = 0; i <= toeAPI; ++i) {
    // The boxes come from the set alone here; without the blocker, checking one would run Cocher
    // in the middle of the loop.
    const QSignalBlocker bloque(CheckBoxes[i]);
    CheckBoxes[i]->setChecked(i == toeToutes ? toutes : !toutes && (FChoixOrigine & OrigineDans(TOrigineEcr(i))));
  }
  TFicheMacro::showEvent(Event);
}

void TFormChoixOrigineFiltre::Cocher(int Index, bool Coche) {
  if (!Coche) return;
  // "Toutes" and the other boxes exclude each other.
  for (int i = 0; i <= toeAPI; ++i) {
    // Checking "Toutes" clears the other boxes, while checking another one clears "Toutes" alone,
    // so several origins can stay checked together.
    if (i == Index || (Index != toeToutes && i != toeToutes)) continue;
    const QSignalBlocker bloque(CheckBoxes[i]);
    CheckBoxes[i]->setChecked(false);
  }
}

void TFormChoixOrigineFiltre::Valider() {
  TListeOrigineEcr choix = 0;
  if (CheckBoxes[toeToutes]->isChecked()) {
    choix = OrigineDans(toeToutes);
  } else {
    for (int i = toeSaisie; i <= toeAPI; ++i)
      if (CheckBoxes[i]->isChecked()) choix |= OrigineDans(TOrigineEcr(i));
  }
  if (choix == 0) {
    KelMessageDlg::Afficher("Aucun choix sélectionné !", mtWarning, mbOKSeul);
    return;
  }
  FChoixOrigine = choix;
  accept();
}

}  // namespace kel
