// "Paramétrage" of the fixed-asset year-end on Qt 6 Widgets: the accounts of PARAMS per class of asset, the
// decomposition defaults, the print options and the split of the entries; the accounts are checked on leaving
// their edit and when the window closes, which stores the row only when every check passes
// (assets/yearend/ParamORIImmo.h). Main thread only.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <map>
#include <string>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormParamORIImmo : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormParamORIImmo(QWidget* Parent = nullptr);

  // The row read into the window.
  void Preparer();
  // The close check, then the row stored; false when the window stays.
  bool Fermer();

  // The account edits by column.
  std::map<std::string, QLineEdit*> Comptes;
  QCheckBox *CheckBoxFiscal, *CheckBoxFiscalSeul;
  QRadioButton *RadioProspective, *RadioRetrospective;
  QRadioButton *RadioCabinet, *RadioPortrait, *RadioPaysage;
  QRadioButton *RadioAucune, *RadioRegroupement, *RadioSection;
  QGroupBox* GroupBoxMode;
  QRadioButton *RadioCharges, *RadioTous;
  QPushButton *BitBtnFermer, *BitBtnCO2;

protected:
  void reject() override;

private:
  // Each column as the window would store it; what Preparer showed, so that closing writes only what changed.
  std::map<std::string, std::string> Etat() const;
  std::map<std::string, std::string> FLu;
  bool FLigneLue = false;
};

}  // namespace kel
