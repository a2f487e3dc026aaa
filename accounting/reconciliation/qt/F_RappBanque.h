// The bank reconciliation window: the lines still to reconcile of one treasury journal or account at one
// statement date, ticked one by one or by selection, the book balance, the statement balance and the gap;
// "Valider" only at a zero gap; the amount search; closing after ticks asks to save for later. The caption
// says which kind of reconciliation it is ("par sommes connues" or "non-connues de la banque").
//
// The statement pane (for a collaborator with the right "CIRB") shows the lines of one bank statement of the
// store: each line to reconcile ("A") gets the entry lines whose amount, alone or as a running total, equals
// it; ticking them links them to it ("R"); a line may be ignored ("I"); "Rapp. auto" walks the statement. The
// states and the links live in memory only: closing with the pane active saves nothing. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/reconciliation/DonneesRapprochement.h"
#include "ui/qt/TFicheBDD.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QSplitter;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kel {

class TEditMonnaie;
class TLabelMonnaie;
class TFormRechercheSommeRapp;

// The grid entry form of a dossier keyed in grids (entry mode 1), given the journal; the program installs it
// where a window library has it. None installed: "&Saisie..." opens the piece entry form.
void DefinirSaisieGrilleRapp(std::function<void(const std::string& Journal)> Saisie);
bool SaisieGrilleRappInstallee();

// A bank statement of the store chosen in the statement desk: its KEL_CODE, last day (as text) and closing
// balance.
struct TReleveChoisiRapp {
  int32_t KelCode = -1;
  std::string DateFin;
  Currency SoldeFin;
};
// The statement desk in its reconciliation mode, given the treasury journal (or account, by the approach) it
// filters on, empty for none: the statement chosen, nothing when the user chose none. Installed by the program
// where a window library has the desk; it serves the selection window's "..." and this window's "Fichier...".
// None installed: nothing is chosen.
void DefinirChoixReleveRapp(std::function<std::optional<TReleveChoisiRapp>(const std::string& JournalTresorerie)> Choix);
std::optional<TReleveChoisiRapp> ChoisirReleveRapp(const std::string& JournalTresorerie);
bool ChoixReleveRappInstalle();

class TFormRappBanque : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRappBanque(QWidget* Parent = nullptr);
  ~TFormRappBanque() override;

  // Set by the selection window before AfficherFeuille.
  std::string FJnlCptCode;
  std::string FDateReleve;
  std::string LibelleCode;
  Currency FSoldeReleve;
  bool FSomConnu = true;
  bool FRecupRappro = false;
  // RBQ_CODE of the saved reconciliation, -1 when none; after saving or validating, the row written.
  int32_t FIdRappro = -1;
  // A statement of the store chosen in the selection window (its KEL_CODE), opened in the pane at showing.
  bool FSelectionReleveRapp = false;
  int32_t FCodeReleve = -1;
  // The statement shown in the pane, -1 when none.
  int32_t FIdReleveBanque = -1;

  // Checks the code, loads the lines and shows the window modally; false (with its message) when the code
  // cannot be reconciled or has no line left.
  bool AfficherFeuille();
  // Told when the window has closed (the selection window refills its list).
  std::function<void()> SurFermeture;

  TRapprochementBancaire* Rapprochement() const { return FRapp.get(); }
  const std::string& IndexEnCours() const { return FIndexEnCours; }
  bool Sortie() const { return FSortie; }
  // The identifiers of the rows shown, in their order.
  std::vector<std::string> IdsAffiches() const;

  // Ticks the selected rows (the current one without selection), or unticks them when all are ticked.
  // Lier: link the tick to the current statement line (the pane active); false when the pass was stopped.
  bool PointerSelection(bool Lier);
  void PointerSelection() { PointerSelection(FReleveFichier); }
  void TitreClic(int Colonne);

  // ---- Statement pane ----
  bool ReleveFichier() const { return FReleveFichier; }
  bool RappRelVide() const { return FRappRelVide; }
  const std::vector<TLigneReleveRapp>& LignesReleve() const { return FLignesReleve; }
  const TLstReleveRappro& ListeReleveRappro() const { return FListeReleveRappro; }
  // The Id of the statement lines shown, in their order; the current one, -1 when none.
  std::vector<int32_t> IdsReleveAffiches() const;
  int32_t IdReleveCourant() const;
  void AllerALigneReleve(int32_t Id);
  void Ignorer();
  void RapprochementAuto();
  // "&Saisie..." and "Visualiser écriture ...": the ticks parked while the entry form or viewer is open, then
  // taken back with the work table rebuilt.
  void Saisir();
  void VisualiserEcriture();

  QLabel* LabelJournal = nullptr;
  QLabel* LabelLibJournal = nullptr;
  QLineEdit* EditDateReleve = nullptr;
  TEditMonnaie* EditMonnaieSoldeReleve = nullptr;
  TLabelMonnaie* LabelSoldeComptable = nullptr;
  TLabelMonnaie* LabelEcart = nullptr;
  QLabel* LabelDernierRapp = nullptr;
  QPushButton* BitBtnPointer = nullptr;
  QPushButton* BitBtnValider = nullptr;
  QPushButton* BitBtnSaisie = nullptr;
  QPushButton* BitBtnRechercheSomme = nullptr;
  QPushButton* BitBtnFermer = nullptr;
  QCheckBox* CheckBoxEcRappVis = nullptr;
  QTableWidget* DBGridEcritureJournal = nullptr;
  QLabel* LabelSommeSelection = nullptr;
  TLabelMonnaie* LabelMontantSelection = nullptr;
  QPushButton* BitBtnRappAuto = nullptr;
  QCheckBox* CheckBoxVisuReleve = nullptr;
  QLabel* ImageAideReleve = nullptr;
  QSplitter* Splitter = nullptr;
  QWidget* PanelReleve = nullptr;
  QTableWidget* DBGridReleve = nullptr;
  QPushButton* XPBitBtnFichier = nullptr;
  QLabel* LabelMessageReleve = nullptr;
  QPushButton* XPBitBtnIgnorer = nullptr;
  QMenu* PopupMenuEcritures = nullptr;
  QAction* MenuItemVisualiserEcriture = nullptr;
  QAction* MenuItemPointer = nullptr;
  QAction* MenuItemForcerPointer = nullptr;

protected:
  void closeEvent(QCloseEvent* Event) override;
  void reject() override;
  void resizeEvent(QResizeEvent* Event) override;
  // The space key ticks in either grid.
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void FormShow();
  void Remplir();
  void AfficherEcart();
  void CalculerSommeSelection();
  void ActualiserBoutonPointer();
  void Valider();
  void RechercherSomme();
  bool FormCloseQuery();
  std::vector<std::string> IdsSelection() const;
  void Disposer();
  const TLigneRapp* LigneCourante() const;
  void ApresSaisie();
  void Ouvrir(const std::function<void()>& Fenetre);
  // The pane.
  void CheckBoxVisuReleveClick();
  void AfficherPanneau(bool Actif);
  void ChoisirFichier();
  void ChargerReleve(int32_t KelCode);
  void RemplirReleve(int32_t Courant);
  TLigneReleveRapp* LigneReleve(int32_t Id);
  bool ReleveFiltre() const;
  void ApresDeplacementReleve();
  void RechercherEcrituresReleve();
  void AfficherPointeesReleve();
  void ActualiserBoutonIgnorer();
  bool ControlerLigneReleve(bool& Lier, int32_t& IdReleve);
  void SelectionnerLignes(const std::vector<std::string>& Ids);

  std::unique_ptr<TRapprochementBancaire> FRapp;
  std::unique_ptr<TFormRechercheSommeRapp> FRecherche;
  std::string FIndexEnCours = "DateKey";
  bool FSortie = false;
  bool FFermetureAcceptee = false;
  bool FReleveFichier = false;
  bool FRappRelVide = false;
  // The statement grid follows its current line (searching for it); off while a tick runs.
  bool FSuivreReleve = true;
  std::vector<TLigneReleveRapp> FLignesReleve;
  TLstReleveRappro FListeReleveRappro;
};

}  // namespace kel
