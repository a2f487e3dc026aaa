// The entry note and client task dialog on Qt 6 Widgets: subject (a list of usual subjects, free text of 64
// characters at most), note, the correction box of an entry's existing task and the e-mail box of the bank
// mode, over TNoteEcr (dossier/web), which prepares the values and saves the task. "&OK" saves, then closes
// with OK; a saving that fails leaves the dialog open with its texts and hands the error to the program's
// handler. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dossier/web/NoteEcr.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormNoteEcr : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormNoteEcr(TNoteEcr& Logique, QWidget* Parent = nullptr);

  // Runs the dialog through the program's modal runner; mrOk once the task is saved, else mrCancel.
  int ShowModal();

  QComboBox* ComboSujet;
  QPlainTextEdit* MemoNote;
  QCheckBox* CheckCorrection;
  QCheckBox* CheckEmail;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnAnnuler;

private:
  void BitBtnOkClick();
  TNoteEcr& FLogique;
};

// Makes this dialog the one the task logic shows (a program with windows calls it at start-up).
void InstallerFenetreNoteEcr();

}  // namespace kel
