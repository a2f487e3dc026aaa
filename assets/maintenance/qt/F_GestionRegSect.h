// "Regroupements immobilisations" and "Sections immobilisations" on Qt 6 Widgets: the grouping or section
// codes of the assets in a grid (a new code typed in capitals with "_" for a blank, refused when blank or
// taken; the label changed in place; a code deleted with its assets moved to "0000"), and the print of the
// codes over a range ("Edition des regroupements" / "Edition des sections"). The rules are
// assets/maintenance/RegroupementsSections.h's. Main thread only.
#pragma once

#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/maintenance/RegroupementsSections.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

// The print of the codes (function code "ISAI"), not printed when empty.
class TFormEditionRegSect : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionRegSect(TEditionRegSec Table, QWidget* Parent = nullptr);
  ~TFormEditionRegSect() override;
  // The codes between Debut and Fin; false, after "Il n'y a aucune donnée à éditer !", when there is none.
  bool Preparer(const std::string& Debut, const std::string& Fin);
  TQuickRep& Rapport() { return FRapport; }

private:
  TEditionRegSec FTable;
  TQuickRep FRapport;
  std::vector<std::pair<std::string, std::string>> FLignes;
  int FLigne = -1;
};

class TFormGestionCodesImmo : public TFicheBDD {
  Q_OBJECT
public:
  TFormGestionCodesImmo(TEditionRegSec Table, QWidget* Parent = nullptr);
  ~TFormGestionCodesImmo() override;

  // Shows the window modally (AfficherFeuille); with a code, a row for it is appended first so that the user
  // types its label (AjouterCodeRegroupement, AjouterCodeSection).
  int AfficherFeuille(const std::string& CodeAjout = std::string());

  QTableWidget* Grille;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnEdition;
  QPushButton* BitBtnFermer;

  void Charger(const std::string& Selection = std::string());
  void Ajouter();
  // The new row written or the label changed; false when the code is refused.
  bool Valider();
  void Supprimer();
  // The print of every code; false when there was nothing to print.
  bool Editer();
  TFormEditionRegSect* Edition() const { return FEdition.get(); }

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::string CodeCourant() const;

  TEditionRegSec FTable;
  std::string FCodeAjout;
  int FLigneNouvelle = -1;
  bool FChargement = false;
  std::unique_ptr<TFormEditionRegSect> FEdition;
};

class TFormGestionRegroupement : public TFormGestionCodesImmo {
  Q_OBJECT
public:
  explicit TFormGestionRegroupement(QWidget* Parent = nullptr) : TFormGestionCodesImmo(ersRegroupement, Parent) {}
  int AjouterCodeRegroupement(const std::string& CodeReg) { return AfficherFeuille(CodeReg); }
};

class TFormGestionSection : public TFormGestionCodesImmo {
  Q_OBJECT
public:
  explicit TFormGestionSection(QWidget* Parent = nullptr) : TFormGestionCodesImmo(ersSection, Parent) {}
  int AjouterCodeSection(const std::string& CodeSec) { return AfficherFeuille(CodeSec); }
};

}  // namespace kel
