// "Paramétrage des comptes" of the doubtful receivables assistant (TFormGestionCreancesParamCompte): the six
// accounts of CREANCE_PARAM_COMPTE for the dossier, each under the firm's default root; written on "&OK" only, an
// account equal to the firm's root left unset. Qt 6 Widgets, main thread.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "accounting/qt/EditCompte.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormGestionCreancesParamCompte : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormGestionCreancesParamCompte(QWidget* Parent = nullptr);
  int ShowModal();

  std::array<QLineEdit*, 6> EditsRacine{};
  // "Compte à utiliser :": account edits (search by code, drop-down list, completed with zeros when left).
  std::array<TEditCompte*, 6> EditsCompte{};
  std::array<QPushButton*, 6> BtnsCompte{};
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;
  QPushButton* BtnRetablir;

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
