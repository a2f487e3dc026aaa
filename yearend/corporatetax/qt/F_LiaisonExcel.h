// "Liaison avec Excel": the spreadsheet link of the corporate-tax assistant over
// yearend/corporatetax/results/LiaisonClasseurExcel.h: a workbook of the dossier's folder, a recent one (copied
// into the dossier's folder when asked) or a new one, opened in the spreadsheet application with the link add-in
// given the dossier's context. The application is reached through its automation object (Excel); without one
// (Linux) the connection fails with "Impossible d'établir la liaison avec Excel !" and the window is not shown.
// Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class IApplicationExcel;

class TFormLiaisonExcel : public TKELForm {
  Q_OBJECT
public:
  explicit TFormLiaisonExcel(QWidget* Parent = nullptr);
  ~TFormLiaisonExcel() override;

  // The spreadsheet application's automation object; none on this system.
  IApplicationExcel* Excel = nullptr;
  bool OleConnexion = false;
  std::string RepertoireDossier;

  // Connected first; shown modally only when connected.
  void AfficherFeuille();
  bool ConnecterExcel();
  void DeconnecterExcel();
  // The dossier's workbooks ("*.xls*" of its folder); the recent list stays as typed (no recent files here).
  void ChargerListesClasseurs();
  // "&OK": the workbook chosen (checked, copied when asked), then the link run.
  void Lier();

  QCheckBox *CheckBoxOuvreClasseur, *CheckBoxCopierDansDossier;
  QRadioButton *RadioButtonDossier, *RadioButtonAutre;
  QComboBox *ComboBoxFichierExcelDossier, *ComboBoxFichierExcelAutre;
  QLineEdit* EditNouveauNom;
  QPushButton *XPBitBtnOuvrirFeuilleAutre, *ButtonOk, *ButtonFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void CopierDansDossierClick();
  void OuvreClasseurClick();
  bool FInitialise = false;
};

}  // namespace kel
