// "Créances douteuses - Gestion des motifs" (TFormAsGestionMotifCreanceClient): the firm's motives of depreciation,
// "Numéro" given by the window (after the highest) and "Libellé" typed; the last row of the grid takes a new motive,
// a blank label stores nothing, Delete removes a motive after confirmation. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>
#include <QTableWidget>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormAsGestionMotifCreanceClient : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsGestionMotifCreanceClient(QWidget* Parent = nullptr);
  int ShowModal();

  // Columns: the hidden code, "Numéro", "Libellé".
  QTableWidget* Grille;
  QPushButton* BtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Remplir();
  void AjouterLigneVide();
  bool FRemplissage = false;
};

}  // namespace kel
