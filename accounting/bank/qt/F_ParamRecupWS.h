// The parameters window of a bank web-service call (TFormParamRecupWS, "Paramétrage Web Service") on Qt 6
// Widgets: the period, the kind of reading and the add-to-existing option, laid out by the service kind the
// caller sets before showing; OK refuses a start after the end.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"

namespace kel {

enum TTypeWebService { twsJedeclare, twsSycomore, twsASPOneType };

class TFormParamRecupWS : public TKELForm {
  Q_OBJECT
public:
  explicit TFormParamRecupWS(QWidget* Parent = nullptr);
  TTypeWebService FTypeWebService = twsJedeclare;
  TTypeWebService TypeWebService() const { return FTypeWebService; }

  // The showing's defaults and layout for the kind.
  void Preparer();
  TDateTime DateDebut() const;
  TDateTime DateFin() const;
  // "Non récupérés" chosen.
  bool TypeSelect() const { return ComboTypeLecture->currentIndex() == 0; }
  bool IntegererReleveExistant() const { return CheckBoxIntegration->isChecked(); }

  QGroupBox* GroupBoxPeriode;
  QLineEdit* MaskEditDebut;
  QLineEdit* MaskEditFin;
  QGroupBox* GroupBoxTypeLecture;
  QComboBox* ComboTypeLecture;
  QLabel* LabelTous;
  QCheckBox* CheckBoxIntegration;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

  void done(int Resultat) override;

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
