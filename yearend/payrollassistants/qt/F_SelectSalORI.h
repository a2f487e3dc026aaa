// The two small windows the payroll assistants use to enter employees by hand: "Sélection des salariés", the
// employees of the paid-leave provision table copied into an assistant's table with the rates shown, and
// "Ajouter", the name of a new employee (upper case, within the name's size, "&OK" only for a non-blank text).
// Main thread, dossier open.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "yearend/payrollassistants/SelectionSalaries.h"

namespace kel {

class TFormSelectSalORI : public TKELForm {
  Q_OBJECT
public:
  explicit TFormSelectSalORI(QWidget* Parent = nullptr);
  // False, after its message, when PROVCP_SAL is empty (no window); otherwise the window is shown modally.
  bool AfficherFeuille(TAjoutSalarie OrigineAjout);
  // The filling without showing (false when PROVCP_SAL is empty, its message said).
  bool Preparer(TAjoutSalarie OrigineAjout);
  void Valider();
  void SelectionnerTout();

  std::vector<std::string> SLCodeSal;
  TAjoutSalarie ModeAjoutSal = tasRemunAPayer;
  QTableWidget* Grille;
  QLabel *TauxCS, *TauxCF;
  QPushButton *BtnOk, *BtnFermer, *BtnSelection;

private:
  // The rates shown, as stored: the labels round them to the cent.
  Currency FTauxCS, FTauxCF;
};

// The add window of an employee's name, on the add-record dialog.
class TFormAjoutCodeSalarie : public TFormAjoutEnreg {
  Q_OBJECT
public:
  TFormAjoutCodeSalarie(const std::string& Libelle, int Longueur, QWidget* Parent = nullptr);
};
// Asks the name; empty when cancelled.
std::string AjouterSalarie(QWidget* Parent, const std::string& Libelle = "Nom", int Longueur = 30);

}  // namespace kel
