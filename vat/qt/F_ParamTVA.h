// "Paramétrage de la TVA" (TFormParamTVA): the dossier's VAT codes, one grid row per code and validity period,
// the accounts that carry the selected code, the OG column, the deactivation of a code and the change to the
// 2014 rates. Its rules are vat/settings/ParamTVA.h's and Taux2014.h's; a row is checked as it is posted, the
// web copy's TVA rewritten when the window closes. Created once through the form registry, shown modally; the
// caller reads ModificationsEffectuees afterwards. Grid cells: the ellipsis (or F4) of "Déductible" / "Collectée"
// chooses a VAT account, drawn on red while the chart lacks it; the line columns and the OG column have their
// pick lists (F4 on a line column opens its chooser). Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <string>

#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormParamTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormParamTVA(QWidget* Parent = nullptr);
  ~TFormParamTVA() override;

  int ShowModal();
  bool ModificationsEffectuees() const { return FModificationsEffectuees; }
  TKELTable& TableTVA() { return *FTableTVA; }
  TKELQuery& RequeteComptes() { return *FRequeteComptes; }

  TDBGrid* DBGridTVA;
  TDBGrid* DBGridComptes;
  QPushButton* BitBtnAjouter;
  QPushButton* BitBtnSupprimer;
  QPushButton* BitBtnFermer;
  QPushButton* BitBtnAjouterCompte;
  QPushButton* BitBtnRetirerCompte;
  QPushButton* BitBtnPreRemplir;
  QPushButton* BitBtnEffacerOG;
  QPushButton* BitBtnTaux2014;
  QAction* MenuDesactiver;
  QAction* MenuEffacerDate;
  QAction* MenuEffacerOG;

  void Ajouter();
  void SupprimerLigne();
  void AjouterCompte();
  void RetirerCompte();
  void PreRemplirOG();
  void EffacerOG();
  void Passer2014();
  void DesactiverCode();
  void EffacerDate();
  void EffacerColonneOG();
  // The chooser of the grid's column (4, 7: VAT accounts; 5, 6, 8, 9: return lines).
  void Choisir(int Colonne);

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void AvantPost();
  void SuivreLigne();
  void RafraichirComptes();
  void Fermeture(bool& Fermer);
  void RelireTable();

  std::unique_ptr<TKELTable> FTableTVA;
  std::unique_ptr<TKELQuery> FRequeteComptes;
  TDataSource FSourceTVA;
  TDataSource FSourceComptes;
  std::string AncTVACode;
  TDateTime AncDate = 0;
  bool FModificationsEffectuees = false;
  bool FRenomme = false;
  bool FEnTraitement = false;
};

// The program's window, made once through the form registry (CreerFiches) by its first caller.
extern TFormParamTVA* FormParamTVA;

}  // namespace kel
