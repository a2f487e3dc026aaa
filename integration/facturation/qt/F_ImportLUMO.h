// The invoicing import window (caption "Interface QUIB-Client/QuibFact "): the export file, its settings, the
// integration mode, the preview option, the "Procédure" button, and "&Ok", which runs the integration through
// the window's logic (integration/facturation/U_ImportLUMO.h) with the preview window, the error-list window
// and the wait windows. The settings are read when the window is made and written back when it goes.
// Main thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

#include "integration/facturation/U_ImportLUMO.h"
#include "ui/qt/KELFormes.h"
#include "integration/facturation/qt/F_Procedure.h"

namespace kel {

class TFormImportLUMO : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormImportLUMO(QWidget* Parent = nullptr);
  ~TFormImportLUMO() override;

  // The logic the controls stand for; the controls are copied into it at each "&Ok" and when the window goes.
  std::unique_ptr<TImportLUMO> Logique;

  QLineEdit* EditFicEmet;
  QPushButton* ButtonChoixFichier;
  QCheckBox* CheckBoxEffacer;
  QLineEdit* EditLibDef;
  QLineEdit* EditCodePrel;
  QLineEdit* EditCodeLcr;
  QCheckBox* CheckBoxRuptAutoEcrCptTier;
  QRadioButton* RadioEcrituresTiers;
  QRadioButton* RadioTiersUniquement;
  QCheckBox* CheckBoxVisuEcr;
  TBoutonProcedure* BoutonProcedureImport;
  QPushButton* ButtonOk;
  QPushButton* ButtonFermer;

  // "&Ok": the manual run; the window closes with its result unless the run leaves it open.
  void ButtonOkClick();
  // "...": the file chooser, in the folder of the current path.
  void ChoisirFichier();

private:
  void VersLogique();
};

}  // namespace kel
