// "Enregistrement des fichiers de relances": one PDF letter per ticked account saved in a chosen folder, each
// account so treated given its follow-up, and the report of what was saved. Main thread.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "accounting/ledgers/reminders/EnregRelance.h"

namespace kel {

class TFormRecapRelance;

class TFormEnregRelance : public QDialog {
  Q_OBJECT
public:
  explicit TFormEnregRelance(TFormRecapRelance& Recap, QWidget* Parent = nullptr);
  // The folder last used, then the window modally.
  void AfficherFeuille();
  // Checks the choices and runs; false when a check refused it (the window stays open).
  bool Generer();
  // Shows the report lines; the error-list window by default.
  std::function<void(const std::vector<std::string>& Lignes)> AfficherCompteRendu;
  const TCompteRenduEnregRelance& DernierCompteRendu() const { return FCompteRendu; }

  QCheckBox* CheckBoxRepertoire;
  QLineEdit* EditCheminRepertoire;
  QPushButton *BitBtnChoixRepertoire, *BitBtnGenerer, *BitBtnAnnuler;

private:
  void ActiverBoutonGenerer();
  void Enregistrer();

  TFormRecapRelance& FRecap;
  TCompteRenduEnregRelance FCompteRendu;
};

}  // namespace kel
