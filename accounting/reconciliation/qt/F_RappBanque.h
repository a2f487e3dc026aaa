// The bank reconciliation window: the lines still to reconcile of one treasury journal or account at one
// statement date, ticked one by one or by selection, the book balance, the statement balance and the gap;
// "Valider" only at a zero gap; the amount search; closing after ticks asks to save for later. The caption
// says which kind of reconciliation it is ("par sommes connues" or "non-connues de la banque"). Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/reconciliation/DonneesRapprochement.h"
#include "ui/qt/TFicheBDD.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kel {

class TEditMonnaie;
class TLabelMonnaie;
class TFormRechercheSommeRapp;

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
  void PointerSelection();
  void TitreClic(int Colonne);

  QLabel* LabelJournal = nullptr;
  QLabel* LabelLibJournal = nullptr;
  QLineEdit* EditDateReleve = nullptr;
  TEditMonnaie* EditMonnaieSoldeReleve = nullptr;
  TLabelMonnaie* LabelSoldeComptable = nullptr;
  TLabelMonnaie* LabelEcart = nullptr;
  QLabel* LabelDernierRapp = nullptr;
  QPushButton* BitBtnPointer = nullptr;
  QPushButton* BitBtnValider = nullptr;
  QPushButton* BitBtnRechercheSomme = nullptr;
  QPushButton* BitBtnFermer = nullptr;
  QCheckBox* CheckBoxEcRappVis = nullptr;
  QTableWidget* DBGridEcritureJournal = nullptr;
  QLabel* LabelSommeSelection = nullptr;
  TLabelMonnaie* LabelMontantSelection = nullptr;

protected:
  void closeEvent(QCloseEvent* Event) override;
  void reject() override;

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

  std::unique_ptr<TRapprochementBancaire> FRapp;
  std::unique_ptr<TFormRechercheSommeRapp> FRecherche;
  std::string FIndexEnCours = "DateKey";
  bool FSortie = false;
  bool FFermetureAcceptee = false;
};

}  // namespace kel
