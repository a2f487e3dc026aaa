// "Ajout d'une immobilisation" on Qt 6 Widgets: the number of a new asset typed (six characters at most, a blank
// typed becoming "_", the code keys only), refused when already taken, and the loop creation offered. On "&Ok" a
// row is added to the shared IMMOBILISATIONS table with that number. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormAjoutImmo : public TKELForm {
  Q_OBJECT
public:
  explicit TFormAjoutImmo(QWidget* Parent = nullptr);

  // Proposes the number and shows the dialog modally; true when a row was added with the number typed. The
  // loop box is offered (enabled, unchecked) with ChoixMultiple, else disabled with its state kept.
  bool AfficherFeuille(const std::string& NumeroImmo, bool ChoixMultiple);
  // "&Ok": false with "Code déjà existant !" for a number taken; else the row added, true.
  bool Valider();

  QLineEdit* MaskEditClePrimaire;
  QCheckBox* CheckBoxBoucle;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnAnnuler;
  // The loop creation was asked: the result was true with the box checked.
  bool FModeBoucle = false;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool FResultat = false;
};

}  // namespace kel
