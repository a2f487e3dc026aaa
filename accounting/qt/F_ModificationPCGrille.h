// "Modification plan comptable en grille" on Qt 6 Widgets: the dossier's non-collective accounts in an
// editable grid, one tab per category ("Généraux", "Clients", "Fournisseurs") with a root filter, a cell
// editable only where the setting applies to the account (others greyed), lists, check boxes and button
// cells; each changed row posted to COMPTE at once, the web copy updated on closing in one write block.
// "Appliquer à la sélection" copies a cell to every listed account it applies to; unticking analytic or free
// fields removes the entered data after a question; the "HT" cell opens the alternative excluding-VAT
// accounts, the depreciation cells the account's fixed-asset defaults. The rules are
// accounting/GrillePlanComptable.h's. Main thread only.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

#include "accounting/GrillePlanComptable.h"
#include "foundation/KELListes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class ICadreCompteImmo;
class TEditRacine;
class TModelePCGrille;

// The fixed-asset defaults of one account around the registered frame (none registered: an empty window).
class TFormModificationParamCompteImmo : public QDialog {
  Q_OBJECT
public:
  explicit TFormModificationParamCompteImmo(QWidget* Parent = nullptr);
  ~TFormModificationParamCompteImmo() override;
  void SetCodeCompteImmo(const std::string& Code);
  const std::string& CodeCompteImmo() const { return FCodeCompte; }
  QWidget* PanelModificationParamCompteImmo;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;
  ICadreCompteImmo* Cadre() const { return FCadre.get(); }

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;

private:
  std::unique_ptr<ICadreCompteImmo> FCadre;
  std::string FCodeCompte;
};

class TFormModificationPCGrille : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormModificationPCGrille(QWidget* Parent = nullptr);
  ~TFormModificationPCGrille() override;

  QTabBar* TabControlCompte;
  TEditRacine* EditRacineFiltre;
  QPushButton* XPBitBtnFiltrer;
  QCheckBox* CheckBoxAutorModifCpt;
  QTableView* DBAdvGridPlanComptable;
  QMenu* PopupMenu;
  QAction* MenuItemAppliquerSelection;
  QPushButton* BitBtnFermer;

  void TabControlCompteChange();
  // The current tab's filter with the typed root.
  void Filtrer();
  bool CelluleBloquee(int Ligne, int Colonne) const;
  // A click on a cell (the left or right button).
  void ClickCell(int Ligne, int Colonne);
  // The button of a depreciation cell: the account's fixed-asset defaults.
  void ButtonClick(int Ligne, int Colonne);
  void MenuItemAppliquerSelectionClick();

  int NombreLignes() const;
  std::string CodeLigne(int Ligne) const;
  // The text a cell shows ("O"/"N" for a letter box, "Vrai"/"Faux" for a Boolean one).
  std::string TexteCellule(int Ligne, int Colonne) const;
  // A typed or chosen value, through the grid's checks and the posting; false when refused.
  bool SaisirCellule(int Ligne, int Colonne, const std::string& Valeur);
  // A click in a check-box cell.
  void BasculerCase(int Ligne, int Colonne);
  // The items the list of the cell offers (none on a locked cell).
  std::vector<std::string> ChoixCellule(int Ligne, int Colonne) const;

  const std::string& CodeComptable() const { return FCodeComptable; }
  const TCleValeur* ListeSynchroMySQL() const { return FListeSynchro.get(); }
  const TContexteGrillePC& Contexte() const { return FContexte; }
  TFormModificationParamCompteImmo* FormModificationParamCompteImmo() const { return FFormImmo; }

protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  friend class TModelePCGrille;
  void ChargerListes();
  void AppliquerLargeurs();
  // Posts the row's changed fields through the data layer, with the before- and after-post rules.
  void Poster(int Ligne, const std::vector<std::pair<std::string, std::string>>& Champs);
  void LireLigne(int Ligne);
  void LigneCourante(int Ligne);
  void VerifierRetraitAnalytique(int Ligne);
  void VerifierRetraitChampLibre(int Ligne, bool Champ1);
  void DesactiverChampsLibres(int Ligne);
  void ActiverChampsLibres(int Ligne);
  void OuvrirMultiHT(int Ligne);
  void OuvrirParamImmo(int Ligne);
  TOngletGrillePC Onglet() const { return static_cast<TOngletGrillePC>(TabControlCompte->currentIndex()); }

  TModelePCGrille* FModele;
  TContexteGrillePC FContexte;
  std::vector<std::string> FRegroupements, FCollectifs, FPlansEch, FCodesTVA, FComptesHT, FMasques, FClesRepartition;
  std::unique_ptr<TCleValeur> FListeSynchro;
  std::string FCodeComptable;
  int FLigneSaisie = -1;
  int FColonneClic = -1;
  bool FAnalytiqueActive = false, FChamp1AvModif = false, FChamp2AvModif = false;
  TFormModificationParamCompteImmo* FFormImmo = nullptr;
};

}  // namespace kel
