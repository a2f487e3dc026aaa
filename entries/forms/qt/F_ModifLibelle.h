// "Modification du libellé" on Qt 6 Widgets: a new label for the selected posted lines, or for every line of
// their entries (entries/forms/ModifLibelle.h holds the rules). A "|" typed becomes "-". Main thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormModifLibelle : public TKELForm {
  Q_OBJECT
public:
  explicit TFormModifLibelle(QWidget* Parent = nullptr);

  // The selected lines, filled by the caller before each opening, emptied when the window closes.
  std::vector<int32_t> ListeLeCodeSelect;
  bool EcritureEntiere = false;
  bool MultiSelect = false;
  // The check box "all the lines of the entry" offered (slip-mode journals do not offer it).
  void SetCocheToutesLgnEcrDispo(bool Valeur) { CheckToutesLignes->setEnabled(Valeur); }
  void SetLibDefaut(const std::string& Valeur) { EditLibelle->setText(QString::fromStdString(Valeur)); }
  // Shown modally; true on OK.
  bool AfficherFeuille();

  QLineEdit* EditLibelle;
  QCheckBox* CheckToutesLignes;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;

  void Valider();

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
};

}  // namespace kel
