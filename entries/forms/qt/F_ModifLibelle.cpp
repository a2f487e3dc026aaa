// The label change window (see the header).
#include "entries/forms/qt/F_ModifLibelle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "entries/forms/ModifLibelle.h"
#include "entries/forms/qt/OutilsFormesQt.h"
#include "ui/KELModal.h"

namespace kel {

// Asks for a new label and hands it to ModifierLibelleLignes for the lines in ListeLeCodeSelect.
// The caller fills that list and the options, then calls AfficherFeuille, which runs the window
// modally. OK goes through Valider, which applies the change before accepting, so an exception
// there leaves the window unaccepted. The event filter replaces a typed "|" before the field
// receives it.
TFormModifLibelle::TFormModifLibelle(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormModifLibelle");
  setWindowTitle("Modification du libellé");
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(new QLabel("Nouveau libellé :", this));
  EditLibelle = new QLineEdit(this);
  EditLibelle->setMaxLength(LongueurLibelleLigne);
  EditLibelle->installEventFilter(this);
  principal->addWidget(EditLibelle);
  CheckToutesLignes = new QCheckBox("Modifier le libellé de toutes les lignes de l'écriture", this);
  principal->addWidget(CheckToutesLignes);
  principal->addLayout(formesqt::PiedOKAnnuler(this, BtnOK, BtnAnnuler));
  connect(BtnOK, &QPushButton::clicked, this, [this] { Valider(); });
}

bool TFormModifLibelle::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == EditLibelle && Event->type() == QEvent::KeyPress) {
    const auto* touche = static_cast<QKeyEvent*>(Event);
    if (touche->text() == "|") {
      EditLibelle->insert(QString(QChar(static_cast<char16_t>(ToucheLibelle(U'|')))));
      return true;
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

void TFormModifLibelle::Valider() {
  // A ticked box counts only while it is enabled, so a journal that does not offer the choice
  // changes the selected lines alone.
  EcritureEntiere = CheckToutesLignes->isEnabled() && CheckToutesLignes->isChecked();
  ModifierLibelleLignes(ListeLeCodeSelect, EditLibelle->text().toStdString(), EcritureEntiere, MultiSelect);
  accept();
}

bool TFormModifLibelle::AfficherFeuille() {
  if (!CheckToutesLignes->isEnabled()) CheckToutesLignes->setChecked(false);
  TFormeModaleQt forme(*this);
  const bool ok = KELModal::Executer(forme) == QDialog::Accepted;
  // Emptied after Cancel as well as OK, so a later opening cannot act on an old selection.
  ListeLeCodeSelect.clear();
  return ok;
}

}  // namespace kel
