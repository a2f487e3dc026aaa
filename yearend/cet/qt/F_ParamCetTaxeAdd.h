// "Paramètrage des taux pour la taxe additionnelle sur la valeur ajoutée" (TFormParamCetTaxeAdd): the firm's rates
// of CET_TAXE_ADD in a grid edited in place, one row per year. A row is checked (yearend/cet/TaxeAddCET.h) and
// stored when the user leaves it, adds another or closes the window; a refused row stays in edition with the
// message shown, and the window does not close until it is valid or deleted. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>
#include <QTableWidget>

#include <cstdint>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormParamCetTaxeAdd : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormParamCetTaxeAdd(QWidget* Parent = nullptr);
  int ShowModal();

  QTableWidget* DBGridTaux;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnFermer;

  // The year of the row being edited, 0 for a new row.
  int32_t MillesimModif = 0;
  // The row being edited or inserted, -1 when none.
  int LigneEnCours() const { return FLigne; }

  void Ajouter();
  void Supprimer();
  // The check and the storing of the row in edition; false when refused (message shown, row kept).
  bool ControlerAnneeTaxeAdd();
  void done(int Resultat) override;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Charger();
  int FLigne = -1;
  bool FInsertion = false;
  bool FChargement = false;
};

}  // namespace kel
