// The reminder of the entry forms' shortcut numbers ("Description des libellés abrégés et des comptes
// fréquents"): the firm's ten abbreviated labels (CAB_LA0 to CAB_LA9) and the current journal's ten frequent
// accounts (JNL_CF0 to JNL_CF9), numbered 0 to 9, laid out in one column of ten or in two rows of five. A tool
// window kept on top of the others, with its place and size under "Software\VELTA-ROMIS\Global\Fenetres"; it
// only shows. F5 or Escape closes it.
//
// InstallerAbregesSaisieQt offers it to the standard entry form (entries/forms/qt).
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include <array>

#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TDataSource;

class TFormLibAbrgCptFrq : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormLibAbrgCptFrq(QWidget* Parent = nullptr);

  // The data sources of the firm's settings and of the journal the texts show.
  void WDataSourceLibelle(TDataSource* Valeur);
  void WDataSourceCptFrequent(TDataSource* Valeur);
  // The layout: two rows of five (638 x 197) or one column of ten (152 x 580).
  void Basculer(bool Horizontal);

  QToolButton* BoutonBasculer;
  QGroupBox *GroupBoxLA, *GroupBoxCF;
  std::array<QLabel*, 10> LabelLA{}, LabelCF{};
  std::array<TDBText*, 10> DBTextLA{}, DBTextCF{};

protected:
  void showEvent(QShowEvent* Event) override;
  void KeyDown(QKeyEvent* Event) override;
};

// Installs the reminder as the one the standard entry form's "&Abrév." and F5 show and hide, over the firm's
// settings and the journal table; the program calls it with its other windows.
void InstallerAbregesSaisieQt();

}  // namespace kel
