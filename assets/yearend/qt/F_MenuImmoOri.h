// "Menu des immobilisations" on Qt 6 Widgets: the year-end working place of the fixed-asset register, the assets
// as a tree by structure or by fixed-asset account with a search by code or label; for the selected node the
// figures of its type, account or asset; the register's windows opened from "&Gestion" and the prints' choices
// from "&Edition", the transfer of the year's depreciation and disposals into entries from "E&criture", the
// generated entry found and deleted. The automatic generator TOGEIMO of that transfer. The rules are
// assets/yearend/MenuImmoOri.h's and assets/transfer/DataModuleTrfImmo.h's. Main thread only.
#pragma once

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include <array>
#include <memory>
#include <string>

#include "assets/yearend/MenuImmoOri.h"
#include "reports/ui/U_ORIGenerationEcr.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TORIGenRetour;

class TFormMenuImmoOri : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormMenuImmoOri(QWidget* Parent = nullptr);

  // After the check of the revision settings, the window shown modally in the order asked; the second puts Info
  // in the search box and selects the node it finds.
  void AfficherFeuille(TTypeTri Tri);
  void AfficherFeuilleEtPositionner(TTypeTri Tri, const std::string& Info);
  // What each show does before the window is on the screen: the options restored, the rights applied, the tree
  // built, the type panel back to its light form.
  void Preparer();
  void ConstruireArbre();
  // The search of the box's text in the chosen mode, the CompteurRecherche-th match selected.
  void Rechercher();
  // "Immobilisations..." and "Consulter...": the card on the selected asset, the tree rebuilt after.
  void Consulter();
  void MettreAJourBoutons();
  void ReinitialiserInfos();
  TTypeTri Tri() const { return RadioCompte->isChecked() ? ttCompte : ttStructure; }

  bool ImmobilisationsSeules = true;
  // The type panel's figures per type; a cell 0 at -1 marks a type not computed.
  std::array<TInfosImmo, 3> InfosImmos{};
  bool ChercherEcriture = false;
  int CompteurRecherche = 0;

  QTreeWidget* TreeViewImmo;
  QRadioButton *RadioStructure, *RadioCompte, *RadioCode, *RadioLibelle;
  QLineEdit* EditRecherche;
  QPushButton *BitBtnPrecedent, *BitBtnSuivant, *BitBtnFermer, *BitBtnInventaire, *BitBtnVisuEcr, *BitBtnSupprEcr,
      *BitBtnCalculerDotations;
  QToolButton *BitBtnGestion, *BitBtnEdition, *BitBtnEcriture, *BitBtnAjouter;
  // Beside "&Ajouter": a new asset by its entry date (the button's own click), or by its number.
  QAction *ActionAjoutDate, *ActionAjoutCode;
  void AjouterParDate();
  void AjouterParCode();
  QAction *ActionImmobilisations, *ActionSorties, *ActionSortiesLot, *ActionSaisieRapideUO, *ActionDecomposition,
      *ActionChangementMethode, *ActionRatioDotFisc, *ActionRegroupements, *ActionSections, *ActionVirements,
      *ActionTransfertEnCours, *ActionParametrage, *ActionEditionDotations, *ActionEditionSorties,
      *ActionEditionListeSorties, *ActionEditionInventaire, *ActionEditionPlanAmort, *ActionEditionPlanAmort5Ans, *ActionEditionListeImmos,
      *ActionEditionListeAcquisitions, *ActionEditionVirements, *ActionEditionRappImmo, *ActionEditionRappAmort, *ActionEdition2035, *ActionEditionVehPart, *ActionEditionSurAmort, *ActionEditionSuiviHisto, *ActionCreerEcritures, *ActionCreerEcrituresDecomp, *ActionDonneesExtraComptables,
      *ActionRapprochement, *ActionConsulter;
  // The three panels and what they show.
  QGroupBox *PanelType, *PanelCompte, *PanelImmo, *GroupBoxDotation;
  QLabel *LabelNombre, *LabelValeurEntree, *LabelAmortDebut, *LabelImmobilisee, *LabelSortie, *LabelRestante,
      *LabelExercice, *LabelAcquisitions, *LabelSorties, *LabelAmortFin, *LabelVNC, *LibelleValeurEntree,
      *LibelleAmortDebut;
  QLabel *LabelCptNumero, *LabelCptIntitule, *LabelCptSolde, *LabelCptNombre, *LabelCptValeurEntree,
      *LabelCptAmortDebut, *LabelCptExercice, *LabelCptAcquisitions, *LabelCptSorties, *LabelCptAmortFin, *LabelCptVNC,
      *LabelCptImmobilisee, *LabelCptSortie, *LabelCptRestante;
  QPlainTextEdit* MemoCptNotes;
  QLabel *LabelImNumero, *LabelImDesignation, *LabelImCompte, *LabelImDate, *LabelImMonnaie, *LabelImMode, *LabelImTaux,
      *LabelImAnnees, *LabelImMois, *LabelImBase, *LabelImAmpra, *LabelImAmpraDeprec, *LabelImVNC, *LabelImQteRestante,
      *LabelImVenale, *LabelImUsage, *LabelImFournisseur, *LabelImTypeUO, *LabelImTotalUO, *LabelImAnnuelUO,
      *LabelImPratUO;
  QGroupBox *GroupBoxUO, *GroupBoxGED;
  // The asset's stored document and its inclusion in the annual file; a double click opens the document.
  QLabel *ImageGED, *ImageDossierAnnuel;
  int32_t DaaIdCourant = -1;
  // The asset's notes, written when the memo is left, another node shown or the window closed.
  QPlainTextEdit* MemoIM_NOTES;
  void EnregistrerNotes();

protected:
  void closeEvent(QCloseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // The asset whose notes the memo shows (empty while none is shown).
  std::string NumeroNotes;
  void AfficherPanneaux();
  void AfficherInfosType();
  void AfficherInfosCompte();
  void AfficherInfosImmo();
  void LancerTransfert(bool Generer, bool ECSeuls, bool EcrDecomp);
  // The asset the "&Gestion" windows open on: the selected node's, else the table's current row.
  std::string NumeroCourant() const;
  // After a window that may have changed the register: the tree rebuilt on the asset Numero when it is there.
  void Reconstruire(const std::string& Numero);
  std::vector<QAction*> Elements() const;
  void SupprimerEcritureGeneree();
  void Selectionner(int Index);
  int Profondeur(const QTreeWidgetItem* Noeud) const;
  std::vector<QTreeWidgetItem*> Noeuds() const;
  QTreeWidgetItem* Groupe(const QTreeWidgetItem* Noeud) const;
};

// The automatic generator of the fixed-asset transfer used by the mass generation of year-end entries: the run
// of "Créer les écritures..." without any window.
class TOGEIMO : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
