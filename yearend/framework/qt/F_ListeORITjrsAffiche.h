// "Liste des DAZ à afficher systématiquement" (TFormListeORITjrsAffiche): the dossier's assistants shown even
// without data, a tick per assistant with its cycles and label. Whatever closes it (a button, Escape, the title
// bar) writes the ticked ones into PARAMETRE.PAR_ORI_AFF. Its rules are yearend/framework/ReglagesORI.h's.
// Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>
#include <QTableWidget>

#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/ReglagesORI.h"

namespace kel {

class TFormListeORITjrsAffiche : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormListeORITjrsAffiche(QWidget* Parent = nullptr);
  int ShowModal();

  // Columns: the tick, "Cycle", "Libellé", and the code name, hidden.
  QTableWidget* AdvColumnGridORI;
  QPushButton* BtnSelection;
  QPushButton* BtnToutSelectionner;
  QPushButton* BtnToutDeselectionner;
  QPushButton* BtnFermer;

  void BasculerLigne();
  void CocherTout(bool Coche);

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Enregistrer();
};

}  // namespace kel
