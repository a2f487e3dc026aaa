// The label search and replace window (TFormKELBanqueRemplacer, "Remplacer") on Qt 6 Widgets: it only collects
// what to search for, or to replace, in the labels of the statement being allocated; the statement entry window
// applies it.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormKELBanqueRemplacer : public TKELForm {
  Q_OBJECT
public:
  explicit TFormKELBanqueRemplacer(QWidget* Parent = nullptr);

  // Read after an OK close; each follows the tab active then.
  bool ActionRemplacer() const;
  std::string TextARechercher() const;
  std::string TextARemplacer() const;
  bool AvecCasse() const;
  bool MotEntierUniquement() const;
  bool AvecConfirmation() const;

  QTabWidget* PageControl;
  QWidget* TabSheetRechercher;
  QWidget* TabSheetRemplacer;
  QLineEdit* EditRechercher;
  QCheckBox* CheckBoxCasseRechercher;
  QCheckBox* CheckBoxMotEntierRechercher;
  QLineEdit* EditRechercherRemplacer;
  QLineEdit* EditRemplacer;
  QCheckBox* CheckBoxCasseRemplacer;
  QCheckBox* CheckBoxConfirmation;
  QCheckBox* CheckBoxMotEntierRemplacer;
  QPushButton* XPBitBtnRemplacer;
  QPushButton* XPBitBtnFermer;

private:
  void ActualiserBouton();
  void Valider();
};

}  // namespace kel
