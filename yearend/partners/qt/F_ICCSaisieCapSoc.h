// "Saisie du capital social", the share-capital history of the interest computation (TFormICCSaisieCapSoc,
// ICC_CAPSOC of the dossier's revision base): date, increase, decrease and paid-up amount typed in the grid, the
// running capital and the deductible capital (the capital once the paid-up amounts cover it) computed; a row is
// stored once it has a date, with the same date guards as the movements; "&Ajout ligne", "&Supp. ligne",
// "&Récup. Compta" (the lines of the capital accounts of the settings in place of the history, on its question),
// "&Fermer". Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QPushButton>
#include <QTableWidget>
#include <cstdint>

#include "ui/qt/TFicheBDD.h"
#include "yearend/partners/qt/GrilleSaisieICC.h"

namespace kel {

class TFormICCSaisieCapSoc : public TFicheBDD {
  Q_OBJECT
 public:
  explicit TFormICCSaisieCapSoc(QWidget* Parent = nullptr);
  ~TFormICCSaisieCapSoc() override;

  // Shows the history.
  void AffichageInitial();
  void AjouterLigne();
  void SupprimerLigne();
  void RecupererCompta();

  enum TColonne { colDate = 0, colAug, colDim, colSolde, colLib, colPldDed };
  TGrilleSaisieICC* Grille = nullptr;
  QPushButton *BitBtnAjout = nullptr, *BitBtnSupp = nullptr, *BitBtnRecup = nullptr, *BitBtnFermer = nullptr;

 private:
  bool FChargement = false;
  void Charger();
  void CalculerSoldesCapital();
  void CelluleModifiee(QTableWidgetItem* Item);
  int32_t Ordre(int Ligne) const;
};

}  // namespace kel
