// The entry-mask chooser "Choix du masque de saisie": the record chooser over the caller's list of masks
// (ET_CODE, ET_LIB), with "&Ajouter", "&Modifier" (the standard-entry window at dossier level in mask mode) and
// "&Supprimer" (asked twice when accounts use the mask); "Sélecti&onner" gives FCodeMasque. Main thread.
#pragma once

#include <QPushButton>

#include <string>

#include "ui/qt/ChoixEnreg.h"

namespace kel {

class TFormChoixMasques : public TFormChoixEnreg {
  Q_OBJECT
public:
  explicit TFormChoixMasques(QWidget* Parent = nullptr);

  std::string FCodeMasque;
  // The standard-entry window on a mask (empty code: a new one); true with OK, the code kept then. Defaults to
  // the dossier's standard-entry window in mask mode.
  std::function<bool(std::string& CodeMasque)> EditerMasque;

  void BitBtnAjouterClick();
  void BitBtnModifierClick();
  void BitBtnSupprimerClick();
  void BitBtnSelectionnerClick();
  void ActualiserBoutons();

  QPushButton *BitBtnAjouter, *BitBtnModifier, *BitBtnSupprimer;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  void Editer(std::string Code);
};

}  // namespace kel
