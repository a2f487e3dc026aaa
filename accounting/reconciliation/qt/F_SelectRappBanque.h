// "Rapprochement de banque": the entry point of bank reconciliation. The user picks a treasury journal or
// account (by the dossier's approach), a statement date and balance, and reconciles with sums known or
// unknown to the bank (the reconciliation window, a new statement or the unfinished one resumed with
// "&Poursuivre"), prints a reconciled statement (the check, then the print) or unreconciles every statement
// from a date on; "&Suppr. rappr. en cours" deletes an unfinished reconciliation. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounting/reconciliation/SelectionRapprochement.h"
#include "ui/qt/TFicheBDD.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kel {

class TBoutonGED;
class TEditMonnaie;
class TFormRappBanque;

class TFormSelectRappBanque : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSelectRappBanque(QWidget* Parent = nullptr);
  ~TFormSelectRappBanque() override;

  // Fills the codes and shows the window modally; false ("Aucun journal de trésorerie !" or "Aucun compte de
  // trésorerie !") when the dossier has none.
  bool AfficherFeuille();
  // Reloads the code list with each code's latest statement (the selection is lost).
  void RempliComboTreso();
  void ChangerCode();
  void ChangerType();
  void Ok();
  void SupprimerRappEnCours();
  // "...": a statement of the store chosen in the statement desk for the selected code gives the date and the
  // balance, and opens in the reconciliation window's pane unless either is changed before OK.
  void RechercherReleve();
  // The document button: shown for a code, a valid date and a statement row of theirs (RbqCode); its menu
  // links the statement's document.
  void ActualiserBoutonGED();
  void PreparerMenuGED();
  // After the button's link window: the document id it holds (0 or more) stored on the statement.
  void EnregistrerLienDocument();
  void SupprimerLienDocument();
  int32_t RbqCode = -1;

  // The statement chosen through the desk, kept until another type than known sums is chosen or the
  // reconciliation window has been opened.
  bool SelectionRapprochement = false;
  int32_t FCodeReleve = -1;
  std::string FDateFinReleve;
  Currency FSoldeFinReleve;

  const std::vector<TCodeTresorerie>& Codes() const { return FCodes; }
  const TDernierReleve& DernierReleveCode() const { return FDernier; }
  bool RecupRapp() const { return FRecupRapp; }
  // The reconciliation window the known and unknown sums open.
  TFormRappBanque& FormRappBanque() { return *FRapp; }

  QLabel* LabelJournal = nullptr;
  QLabel* LabelSolde = nullptr;
  // The two lines that tell, for a dossier whose web copy is connected, that the reconciliation made here does not
  // reach the web product.
  QLabel* LabelInfoWeb1 = nullptr;
  QLabel* LabelInfoWeb2 = nullptr;
  QComboBox* ComboBoxLibJournal = nullptr;
  QLineEdit* MaskEditDateReleve = nullptr;
  QComboBox* ComboBoxDateReleve = nullptr;
  TEditMonnaie* EditMonnaieSoldeReleve = nullptr;
  QRadioButton* RadioButtonConnues = nullptr;
  QRadioButton* RadioButtonNonConnues = nullptr;
  QRadioButton* RadioButtonImpression = nullptr;
  QRadioButton* RadioButtonDerapprochement = nullptr;
  QPushButton* BitBtnFermer = nullptr;
  QPushButton* BitBtnOK = nullptr;
  QPushButton* BitBtnSupprRapp = nullptr;
  QPushButton* BitBtnRechercheReleve = nullptr;
  TBoutonGED* BoutonGED = nullptr;
  QMenu* PopupMenuGED = nullptr;
  QAction* MenuItemOuvrirDoc = nullptr;
  QAction* MenuItemLierDoc = nullptr;
  QAction* MenuItemSupprimerLien = nullptr;
  QAction* MenuItemOuvrirGED = nullptr;
  QAction* MenuItemAjouterDA = nullptr;

protected:
  // The date list's keys: a digit typed after the first digit of the day or of the month brings its "/".
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  std::string CodeChoisi() const;
  void OuvrirRapprochement(TDateTime Date);
  void Derapprocher();
  void Imprimer();

  TApprocheRapp FApproche = TApprocheRapp::Journal;
  std::vector<TCodeTresorerie> FCodes;
  TDernierReleve FDernier;
  bool FRecupRapp = false;
  std::unique_ptr<TFormRappBanque> FRapp;
};

}  // namespace kel
