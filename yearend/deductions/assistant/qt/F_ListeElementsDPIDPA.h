// The elements of one kind of the deductions assistant (DPI_DPA): "Libellé" and "Montant" rows with their
// "Total"; "&Ajouter..." posts the row being typed then adds one, "&Supprimer..." deletes the current row, "&Fermer"
// posts the row being typed (a blank one of 0 dropped) and closes. A row is posted by Enter in "Montant"; a refused
// row stays in edit with its warning. Main thread, dossier open.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <string>

#include "ui/qt/KELFormes.h"
#include "yearend/deductions/assistant/ElementsDPIDPA.h"

namespace kel {

class TFormListeElementsDPIDPA : public TKELForm {
  Q_OBJECT
public:
  TFormListeElementsDPIDPA(TTypeElementDPIDPA Type, const std::string& Titre, QWidget* Parent = nullptr);
  // The window shown modally for a list kind; true when the kind's total or number of rows changed.
  static bool ModifierElements(TTypeElementDPIDPA Type, const std::string& Titre, QWidget* Parent = nullptr);

  // The rows read again, the total shown.
  void Charger();
  // The row stored when it passes the checks (a new one added); false when refused (its warning shown unless
  // silent).
  bool PosterLigne(int Ligne);
  void Ajouter();
  void Supprimer();
  // Enter: from "Libellé" to "Montant"; in "Montant" the row being changed is stored, else the next row's label
  // becomes current. Also when Enter ends the typing in a cell.
  void Entree();

  enum TColonne { colLibelle = 0, colMontant };
  QTableWidget* Grille;
  QLabel* LblTotal;
  QPushButton *BtnAjouter, *BtnSupprimer, *BtnFermer;
  TTypeElementDPIDPA TypeElement;

protected:
  void done(int Resultat) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  std::string RefusLigne(int Ligne, bool& Silencieux) const;
  bool LigneChangee(int Ligne) const;
  void AfficherTotal();
  bool FChargement = false;
};

}  // namespace kel
