// "Regroupements immobilisations" and "Sections immobilisations" on Qt 6 Widgets: the grouping or section
// codes of the assets in a grid (a new code typed in capitals with "_" for a blank, refused when blank or
// taken; the label changed in place; a code deleted with its assets moved to "0000"), and the print of the
// codes over a range ("Edition des regroupements" / "Edition des sections"). The rules are
// assets/maintenance/RegroupementsSections.h's. Main thread only.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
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
#include "ui/qt/editeur/BarreMiseEnPage.h"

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

// The record chooser over the grouping or section codes, on Code: true with the chosen code.
bool ChoisirCodeRegSect(TEditionRegSec Table, std::string& Code);

// "Choix des regroupements" / "Choix des sections": the print of the codes from "Début" to "Fin", preset to the
// first and the last code; the window closes after a preview or a print.
class TFormChoixRegSect : public TKELForm {
  Q_OBJECT
public:
  explicit TFormChoixRegSect(TEditionRegSec Table, QWidget* Parent = nullptr);
  ~TFormChoixRegSect() override;
  int AfficherFeuille();
  void Preparer();
  // The preview of the range; false, after "Il n'y a aucune donnée à éditer !", when no code lies in it.
  bool Apercu();
  TFormEditionRegSect& Edition();

  QGroupBox* Groupe;
  QLineEdit* EditDebut;
  QLineEdit* EditFin;
  QPushButton* BtnDebut;
  QPushButton* BtnFin;
  QPushButton* BitBtnApercu;
  TBoutonImprimer* BitBtnImprimer;
  QPushButton* BitBtnFermer;

private:
  void Choisir(QLineEdit* Edit);
  TEditionRegSec FTable;
  std::unique_ptr<TFormEditionRegSect> FEdition;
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
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnChercher;
  QPushButton* BitBtnEdition;
  QPushButton* BitBtnFermer;

  void Charger(const std::string& Selection = std::string());
  void Ajouter();
  // The pending edits posted: a label changed on a stored row, then the new row; false when its code is refused.
  bool Valider();
  void Supprimer();
  // The pending new row dropped, or a changed label given back.
  void Annuler();
  // The chooser on the codes; the grid moved to the one chosen.
  void Chercher();
  // The print choice of the same table; false when the table has no code.
  bool Editer();
  TFormChoixRegSect* Choix() const { return FChoix.get(); }

protected:
  void showEvent(QShowEvent* Event) override;

private:
  std::string CodeCourant() const;
  bool ValiderLigne(int Ligne);

  TEditionRegSec FTable;
  std::string FCodeAjout;
  int FLigneNouvelle = -1;
  int FLigneModifiee = -1;  // a stored row whose label waits to be posted
  bool FChargement = false;
  std::unique_ptr<TFormChoixRegSect> FChoix;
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
