// "Enregistrement des fichiers de relances": one PDF letter per ticked account saved in a chosen folder and/or, in
// the firm's own dossier, filed in the document store of the client dossier the account stands for; each account
// so treated given its follow-up (linked to its filed document), and the report of what was done. Main thread.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accounting/ledgers/reminders/EnregRelance.h"

namespace kel {

class IGEDRelance;
class TAttente;
class TFormRecapRelance;

class TFormEnregRelance : public QDialog {
  Q_OBJECT
public:
  explicit TFormEnregRelance(TFormRecapRelance& Recap, QWidget* Parent = nullptr);
  ~TFormEnregRelance() override;
  // The folder last used, then the window modally.
  void AfficherFeuille();
  // Checks the choices and runs; false when a check refused it (the window stays open).
  bool Generer();
  // Shows the report lines; the error-list window by default.
  std::function<void(const std::vector<std::string>& Lignes)> AfficherCompteRendu;
  // The store controls are offered: the open dossier is the firm's own (CAB_DOS_CODE) and the program is not in
  // web-client access mode.
  std::function<bool()> DossierCabinet;
  const TCompteRenduEnregRelance& DernierCompteRendu() const { return FCompteRendu; }

  QCheckBox *CheckBoxGed, *CheckBoxRepertoire;
  QWidget* RadioGroupGed;
  QRadioButton *RadioButtonAutomatique, *RadioButtonManuel;
  QLabel* ContexteGed;
  QLineEdit* EditCheminRepertoire;
  QPushButton *BitBtnChoixRepertoire, *BitBtnGenerer, *BitBtnAnnuler;

private:
  void ActiverBoutonGenerer();
  void Enregistrer();
  // The document filed for each account's letter written on its follow-up note, in one write block.
  void LierDocumentsAuxNotes(const std::vector<std::pair<std::string, int32_t>>& Notes);

  TFormRecapRelance& FRecap;
  TCompteRenduEnregRelance FCompteRendu;
  // The store's node for the run, and the store itself while it runs.
  std::string FCheminGed;
  int32_t FIdGed = -1;
  bool FModeAuto = false;
  std::unique_ptr<IGEDRelance> FGed;
  TAttente* FAttente = nullptr;
};

}  // namespace kel
