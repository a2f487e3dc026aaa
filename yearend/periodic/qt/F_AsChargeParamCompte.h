// "Paramétrage des comptes" (TFormAsChargeParamCompte): the dossier's default regularisation accounts of the four
// kinds of the charge assistants, and for the periodic assistant the entry layout and the label of centralised
// entries per kind, each beside the firm's value. Nothing is stored before "&OK". The rules are
// yearend/periodic/ParamComptesCharges.h's and yearend/framework/ReglagesORI.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <array>

#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

namespace kel {

class TFormAsChargeParamCompte : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsChargeParamCompte(QWidget* Parent = nullptr);
  // The kind the caller opens the window for; all four are shown and stored whatever it is.
  TTypeChargePeriodique TypeChargePeriodique = tcpAucun;
  int ShowModal();

  QTabWidget* Onglets;
  // "Charges à payer", "Charges constatées d'avance", "Produits à recevoir", "Produits constatés d'avance".
  std::array<TGroupBoxChoixCptORI*, 4> BoxComptes{};
  QComboBox* ComboNiveauCabinet;
  QComboBox* ComboNiveauDossier;
  // In the same order as the boxes.
  std::array<QLabel*, 4> LabelsLibelleDefaut{};
  std::array<QLineEdit*, 4> EditsLibelle{};
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;
  QPushButton* BtnRetablir;

  void Enregistrer();

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
