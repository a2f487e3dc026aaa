// "Paramétrage de la saisie comptable" on Qt 6 Widgets: the column list of the grid entry, for a journal nature
// at firm level or for one journal (entries/forms/ParamSaisie.h holds the rules and the stored lists). Columns
// move between "Champs utilisés dans la saisie" and "Champs disponibles" by the buttons or a double click; a
// mandatory column ("*") stays; up and down reorder the used list. Main thread only.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <string>

#include "entries/forms/ParamSaisie.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormParamSaisie : public TKELForm {
  Q_OBJECT
public:
  explicit TFormParamSaisie(QWidget* Parent = nullptr);

  // The journal (trimmed); empty for the firm level.
  void SetJnlCode(const std::string& Code) { FParam.SetJnlCode(Code); }
  // The checks and the lists, then the window modally (the opening's errors raise, the window not shown).
  int AfficherFeuille();
  // The lists from the stored settings, as the opening loads them.
  void Preparer();
  TParamSaisie& Param() { return FParam; }

  QWidget* PanelNature;
  QComboBox* ComboNature;
  QListWidget* ListeUtilises;
  QListWidget* ListeDisponibles;
  QPushButton* BtnAjouter;
  QPushButton* BtnRetirer;
  QPushButton* BtnMonter;
  QPushButton* BtnDescendre;
  QPushButton* BtnValider;
  QPushButton* BtnDefaut;
  QPushButton* BtnAnnuler;

  void Ajouter();
  void Retirer();
  void Deplacer(bool Monter);

private:
  void Afficher(int SelectionUtilises, int SelectionDisponibles);
  TParamSaisie FParam;
};

}  // namespace kel
