// The window "Import format ASCII" (TFormImportImmoASCII) on Qt 6 Widgets: the ASCII fixed-asset file
// chosen by a person, analysed as soon as it is named, imported with the deletion boxes checked and deleted
// afterwards when asked. Its work is that of integration (U_ImportImmoASCIIFenetre.h); the batch program
// imports the same file without it. Main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormImportImmoASCII : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormImportImmoASCII(QWidget* Parent = nullptr);

  // The window laid out as it opens: the revision boxes shown only with a revision database, the
  // remembered file proposed and analysed.
  void FormShow();
  // FormShow, then the window shown modally.
  int ShowModal();

  QLineEdit* EditFichier;
  QPushButton* BitBtnChoix;
  QLabel* LabelAnalyse;
  QCheckBox* CheckBoxSupprimerImmo;
  QCheckBox* CheckBoxSupprimerEmprunt;
  QCheckBox* CheckBoxSupprimerCreditBail;
  QCheckBox* CheckBoxSupprimerLocFi;
  QCheckBox* CheckBoxSupprimerFichier;
  QPushButton* BitBtnOK;

  // Whether the revision database was connected when the window was laid out.
  bool AccesRevision = false;

  // Every closing remembers the chosen file.
  void done(int Resultat) override;

private:
  void EditFichierChange();
  void BitBtnChoixClick();
  void BitBtnOKClick();
};

}  // namespace kel
