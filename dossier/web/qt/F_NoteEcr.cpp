// The entry note and client task dialog (see F_NoteEcr.h).
#include "dossier/web/qt/F_NoteEcr.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/KELModal.h"
#include "ui/qt/ElementsDialogue.h"

namespace kel {

// Lets the user edit a TNoteEcr and saves it on OK. The constructor copies the subject, the note
// and the state of the boxes from the logic object into the widgets; BitBtnOkClick copies them
// back just before EnregistrerTache, so cancelling leaves the subject, note and correction of the
// logic untouched. The logic is held by reference and must outlive the dialog.
TFormNoteEcr::TFormNoteEcr(TNoteEcr& Logique, QWidget* Parent) : TFicheBDD(Parent), FLogique(Logique) {
  setObjectName("FormNoteEcr");
  setWindowTitle(QString::fromStdString(Logique.Caption));
  ComboSujet = new QComboBox(this);
  ComboSujet->setObjectName("ComboSujet");
  ComboSujet->setEditable(true);
  // A subject typed by hand stays in the edit line and is not added to the list when Enter is
  // pressed.
  ComboSujet->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& s : TNoteEcr::Sujets()) ComboSujet->addItem(QString::fromStdString(s));
  ComboSujet->lineEdit()->setMaxLength(static_cast<int>(TNoteEcr::LongueurMaxSujet));
  ComboSujet->setEditText(QString::fromStdString(Logique.Sujet));
  MemoNote = new QPlainTextEdit(this);
  MemoNote->setObjectName("MemoNote");
  MemoNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoNote->setPlainText(QString::fromStdString(Logique.Note));
  CheckCorrection = new QCheckBox("Le client a indiqué qu'il avait constaté et éventuellement corrigé", this);
  CheckCorrection->setObjectName("CheckCorrection");
  CheckCorrection->setChecked(Logique.Correction);
  CheckCorrection->setVisible(Logique.CorrectionVisible);
  CheckEmail = new QCheckBox("Envoi par e-mail au client", this);
  CheckEmail->setObjectName("CheckEmail");
  CheckEmail->setChecked(Logique.Email);
  CheckEmail->setEnabled(Logique.EmailActif);
  CheckEmail->setVisible(Logique.EmailVisible);
  // A click is the dossier's default for the next request at once.
  connect(CheckEmail, &QCheckBox::clicked, this, [this](bool Coche) {
    // The clicked signal comes from the user's action, not from setChecked, so the initial state
    // is not reported as a choice.
    try {
      FLogique.EmailClick(Coche);
    } catch (const std::exception& e) {
      // Handled here because Qt does not support an exception leaving a slot.
      TCustomExceptionsNonGerees::Traiter(nullptr, e);
    }
  });

  QHBoxLayout* boutons = LigneOkAnnuler(this, BitBtnOk, BitBtnAnnuler, "&Annuler", "BitBtnOk", "BitBtnAnnuler");
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });

  auto* champs = new QFormLayout;
  champs->addRow("Sujet", ComboSujet);
  champs->addRow("Note", MemoNote);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(champs);
  principal->addWidget(CheckCorrection);
  principal->addWidget(CheckEmail);
  principal->addLayout(boutons);
  resize(460, 300);
  CollecterControles();
  ApresCreation();
}

void TFormNoteEcr::BitBtnOkClick() {
  FLogique.Sujet = ComboSujet->currentText().toStdString();
  FLogique.Note = MemoNote->toPlainText().toStdString();
  FLogique.Correction = CheckCorrection->isChecked();
  FLogique.Email = CheckEmail->isChecked();
  try {
    FLogique.EnregistrerTache();
  } catch (const std::exception& e) {
    TCustomExceptionsNonGerees::Traiter(nullptr, e);
    // Skipping accept keeps the dialog open, so OK can be tried again with the same texts.
    return;
  }
  accept();
}

// Every other way out, such as Escape, counts as mrCancel.
int TFormNoteEcr::ShowModal() {
  TFormeModaleQt forme(*this);
  return KELModal::Executer(forme) == QDialog::Accepted ? mrOk : mrCancel;
}

void InstallerFenetreNoteEcr() {
  DefinirFenetreNoteEcr([](TNoteEcr& Logique) {
    // A fresh dialog for each request, destroyed once its result is known.
    TFormNoteEcr fenetre(Logique);
    return fenetre.ShowModal();
  });
}

}  // namespace kel
