// The amount search of the reconciliation window: "Sélection d'une somme" asks for an amount and a tolerance
// (0.07 at every showing), "Résultat de la recherche" lists the lines of the work table within it that are
// not ticked and returns the one chosen. Cancelling either window, or "Aucune somme trouvée !", returns no
// line, also after an earlier search that chose one. Main thread.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "accounting/reconciliation/RechercheSommeRapp.h"
#include "ui/qt/TFicheBDD.h"

class QPushButton;
class QTableWidget;

namespace kel {

class TEditMonnaie;

class TFormSelectionSommeRapp : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSelectionSommeRapp(QWidget* Parent = nullptr);
  Currency FSomme;
  Currency FTolerance;
  // Shows the window modally: the amount and the tolerance taken on OK.
  bool Executer();

  TEditMonnaie* EditMonnaieSomme = nullptr;
  TEditMonnaie* EditMonnaieTolerance = nullptr;
  QPushButton* BitBtnOK = nullptr;
  QPushButton* BitBtnAnnuler = nullptr;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
};

class TFormRechercheSommeRapp : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRechercheSommeRapp(QWidget* Parent = nullptr);

  // In: the amount proposed; out: debit minus credit of the chosen line.
  Currency FSomRef;
  // The reconciliation window's ticked set (not owned); none lists nothing.
  const std::set<std::string>* FDictionaryEcrCoche = nullptr;
  int32_t FLeCode = 0;
  int32_t FEcrCode = 0;
  TDateTime FEcrDate = 0;
  std::string FCptCode;

  void AfficherFeuille();

  TFormSelectionSommeRapp Selection;
  QTableWidget* DBGridResultat = nullptr;
  QPushButton* BitBtnOK = nullptr;
  QPushButton* BitBtnAnnuler = nullptr;

private:
  void Choisir();
  void Effacer();
  std::vector<TLigneRapp> FLignes;
};

}  // namespace kel
