// "Gestion des acomptes impôt société", the bases: without a balance statement, the profits at the reduced and at
// the normal rate of exercises N-1 and N-2 with their dates, from which the instalments are generated; opened by
// the instalments window's "Bases Acomptes". Qt 6 Widgets, main thread.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormISGestionBaseAcompte : public TKELForm {
  Q_OBJECT
public:
  explicit TFormISGestionBaseAcompte(QWidget* Parent = nullptr);

  QLineEdit *MaskEditNM1Debut, *MaskEditNM1Fin, *MaskEditNM2Debut, *MaskEditNM2Fin;
  TEditMonnaie *EditMonnaieNM1TR, *EditMonnaieNM1TN, *EditMonnaieNM2TR, *EditMonnaieNM2TN;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool FCharge = false;
};

}  // namespace kel
