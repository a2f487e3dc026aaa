// "Gestion des catégories" of the remuneration-payable assistant: the categories with their account, label and
// subject flag edited in place (a category without account is refused with its message), "&Ajouter" by code
// (also at once on an empty table, the window closing when it is declined), "&Supprimer" asking, for a category in
// use, to delete its detail lines and the employees left without any, and the window closing once no category is
// left. Main thread, dossier open.
#pragma once

#include <QPushButton>
#include <QTableWidget>

#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormASRemunAPayerCategories : public TKELForm {
  Q_OBJECT
public:
  explicit TFormASRemunAPayerCategories(QWidget* Parent = nullptr);
  // The categories loaded; on an empty table the add dialog first, false when it was declined.
  bool Preparer();
  void Charger();
  bool Ajouter();
  void Supprimer();
  // "...": the current category's account chosen among the dossier's accounts beginning with 64.
  void ChoisirCompte();
  // "&Chercher ...": the chooser over the categories, the chosen one made current.
  void Chercher();

  QTableWidget* Grille;
  QPushButton *BtnChercher, *BtnAjouter, *BtnSupprimer, *BtnCompte, *BtnFermer;

private:
  bool FChargement = false;
  bool EnregistrerLigne(int Ligne);
};

}  // namespace kel
