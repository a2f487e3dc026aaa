// "Dossier annuel au ... - Sélection des éditions" on Qt 6 Widgets, over revision/annualfile/: the reviewer ticks,
// orders and sets the options of the synthesis prints and of each cycle's items, adds or deletes separator pages,
// and sets the master sheets' and the dossier's annual-file settings. The window works on a copy of the saved choice
// (PARAM_EDITION_DA) loaded when it is shown and written back when it closes; only one collaborator edits a
// dossier's choice at a time (the semaphore "PARAMETRAGE_EDITION_DA"). Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

#include <array>
#include <functional>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platformlink/SessionDocumentsGED.h"
#include "revision/annualfile/SelectionDossierAnnuel.h"
#include "reports/ui/U_FormPrev.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormIntErreurs;
class TPrevisualisation;

// The document store as the preparation uses it.
using IDocumentsGEDDA = ISessionDocumentsGED;

class TFormSelEditionDossierAnnuel : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSelEditionDossierAnnuel(QWidget* Parent = nullptr);
  ~TFormSelEditionDossierAnnuel() override;

  // The semaphore taken, the window shown modally, the semaphore released whatever happens; nothing when
  // another collaborator holds it.
  void AfficherFeuille();

  // The cycle the caller starts on, empty for all cycles.
  std::string FCycleEdition;
  std::string CycleEnCours() const { return FCycleEnCours; }
  const std::vector<TLigneSelectionDA>& CopieDeTravail() const { return FCopie; }

  // Every row of a grid ticked (Index 9) or unticked (any other), when it has more than one row.
  void SelectDeselect(int Index, bool AppelNote);
  // A row moved up (-1) or down (+1) inside its grid.
  void Deplacer(bool Note, int Sens);
  // A separator page added below the current row of a grid; the selected one deleted after confirmation.
  void AjouterIntercalaire(bool Note);
  void SupprimerIntercalaire(bool Note);
  // "&Aperçu": the selection saved, the cycle range checked, the documents prepared (the store connected when it
  // is authorised), the error lines shown, the coherence controls run when asked, then the preview.
  void XPBitBtnValiderClick();
  // The cycle chooser ("Sélection", one upper-case character) for "Début" (or "Fin"): the chosen cycle in the edit
  // and its label.
  void ChoisirCycle(bool Debut);
  // The preview's three events (the dynamic fields, before and after a document loads).
  void PrevisualisationSurEvaluerDynas(TFormPrev& Moniteur, TCChampDynamique& Composant);
  void PrevisualisationSurAvantChargementEtat(TFormPrev& Moniteur);
  void PrevisualisationSurApresChargementEtat(TFormPrev& Moniteur);

  // Seams of the run, the program's own by default: whether the store is authorised, the store's session, the
  // coherence controls' run, the error list's showing and the preview's output.
  std::function<bool()> GEDAutorise;
  std::function<std::unique_ptr<IDocumentsGEDDA>()> CreerDocumentsGED;
  std::function<void()> LancerControlesCoherence;
  std::function<void(TFormIntErreurs&)> AfficherErreurs;
  std::function<void(TPrevisualisation&)> SortirDocuments;
  // The files made for the previews of this opening, deleted when the window closes.
  std::vector<std::string> SL_Fichiers;
  // The beneficiary numbers of the questionnaire's pages, and the next one to give (both reset by each run).
  std::vector<int32_t> ListeBeneficiaire;
  int IndiceBeneficiaire = 0;

  // The grids' pop-up menu made ready for the grid that has the focus (Note: the synthesis grid): "Supprimer
  // intercalaire" shown, captioned with the label, only on a separator.
  QMenu* PreparerMenuSelection(bool Note);
  // The current row's options written back from the controls of its section.
  void EnregistrerParametresLigneDA(bool Note);
  // The grids' ticks and orders stored, then the working copy written to PARAM_EDITION_DA.
  void EnregistrerSelectionDA();

  QTableWidget *AdvColumnGridNotes, *AdvColumnGridCycle;
  QTabBar* TabControlCycles;
  QLabel* LabelCycle;
  QPushButton *BitBtnMonterNote, *BitBtnDescendreNote, *BitBtnMonterCycle, *BitBtnDescendreCycle;
  QPushButton *BitBtnSelectToutNotes, *BitBtnDeselectToutNotes, *BitBtnSelectToutCycles, *BitBtnDeselectToutCycles;
  QPushButton *BitBtnIntercalaireNotes, *BitBtnIntercalaireCycles;
  QGroupBox *GroupBoxParamNotes, *GroupBoxParamCycles;
  std::array<QCheckBox*, 6> CheckBoxParamNotes, CheckBoxParamCycles;
  std::array<QRadioButton*, 4> RadioButtonParamNotes, RadioButtonParamCycles;
  std::array<QLineEdit*, 4> EditParamNotes, EditParamCycles;
  // PAR_DA_FM_SDPBG, PAR_DA_FM_DCF, PAR_DA_FM_CG, PAR_DA_FM_ARCH, PAR_DA_ANTIBL, PAR_DA_NC_NC, PAR_DA_TBL_BORD_REV.
  std::array<QCheckBox*, 7> CheckBoxParametres;
  QLineEdit *EditCycleDeb, *EditCycleFin;
  QPushButton *XPBitBtnChoixCycleDeb, *XPBitBtnChoixCycleFin;
  QLabel *LabelCycleDeb, *LabelCycleFin;
  QCheckBox* CheckBoxStyle;
  QComboBox *ComboBoxStyle, *ComboBoxMission;
  QPushButton *XPBitBtnValider, *BitBtnFermer;
  QMenu* PopupMenuSelection;
  QAction *MenuItemSelect, *MenuItemDeselect, *MenuItemAjouterIntercalaire, *MenuItemSupprimerIntercalaire;

protected:
  void showEvent(QShowEvent* Evenement) override;
  void done(int Resultat) override;
  // The space key in a grid ticks or unticks the current row, then records it on the last row or goes to the next.
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  QTableWidget* Grille(bool Note) const { return Note ? AdvColumnGridNotes : AdvColumnGridCycle; }
  TLigneSelectionDA* LigneCopie(int32_t Code);
  int32_t CodeLigne(bool Note, int Ligne) const;
  void Charger();
  void RemplirGrille(bool Note);
  void RemplirLigneGrille(QTableWidget* Grille, int Ligne, const TLigneSelectionDA& L);
  void EnregistrerLigne(bool Note);
  void AfficherParametres(bool Note);
  void StockerOrdres(bool Note);
  void ChangerOnglet(int Index);
  void VerifierBanqueDefaut();
  void EnregistrerParametresDA();
  std::string LibelleCycle(const std::string& Cycle) const;

  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  TFaitsDossierAnnuel FFaits;
  std::vector<TLigneSelectionDA> FCopie;
  std::vector<std::string> FOnglets;
  std::string FCycleEnCours = "B";
  int32_t FCodeProvisoire = 0;
  bool FIntercalairePossible = false;
  bool FCharge = false;
  bool FMenuNote = true;
  // The grid row whose options the section's controls show.
  int FLigneNote = -1, FLigneCycle = -1;
};

// The month-end totals of cash-basis VAT (the whole period, deductible side) printed to "Total des encaissements de
// la déclaration de TVA.pdf" of the user's temporary folder; its path, empty when there was nothing to print.
std::string TotauxEncaissementsTVADA();

}  // namespace kel
