// "Paramétrage des comptes" of the invoices and credit notes assistant (TFormAsFactureEtAvoirParamCompte): the
// sixteen accounts of FAC_PARAM_COMPTE for the dossier, each beside the firm's default root; stored on "&OK"
// only, a value equal to the firm's left unset. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormAsFactureEtAvoirParamCompte : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsFactureEtAvoirParamCompte(QWidget* Parent = nullptr);
  int ShowModal();
  // The columns in their table order, 1 to 6 under " CLIENTS", 7 to 16 under " FOURNISSEURS".
  static const std::array<const char*, 16>& Colonnes();

  std::array<QLabel*, 16> LabelsDefaut{};
  std::array<QLineEdit*, 16> EditsCompte{};
  std::array<QPushButton*, 16> BtnsCompte{};
  QPushButton* BtnRetablir;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;

  void Enregistrer();

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
