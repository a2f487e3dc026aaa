// Two small windows of the VAT return and instalment generation. The regeneration warning, shown when a return
// or instalment of the period is stored already: "Regénérer" (OK) is offered only once the confirmation box is
// ticked, and means the stored figures are computed again and lost; "Modifier" (Cancel) keeps them and opens
// them. The chooser of the treasury journal (nature 3) of the instalment payment entry, with the label of the
// journal chosen. Both open centred and modal. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <string>

#include "ui/qt/KELFormes.h"
#include "vat/returns/GenerationDeclarationTVA.h"

namespace kel {

class TFormAvertGenTVA : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormAvertGenTVA(QWidget* Parent = nullptr);
  // Shown modally: the answer for the stored return.
  static TReponseExistantTVA Demander(QWidget* Parent = nullptr);

  QCheckBox* CheckBoxConfirm;
  QPushButton* BitBtnRegenerer;
  QPushButton* BitBtnModifier;

protected:
  void showEvent(QShowEvent* Event) override;
};

class TFormChoixJournal : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormChoixJournal(QWidget* Parent = nullptr);
  // Shown modally: the journal chosen, empty when the window was not closed by OK.
  static std::string Choisir(QWidget* Parent = nullptr);

  QComboBox* ComboBoxJL;
  QLabel* LabelLibelle;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
