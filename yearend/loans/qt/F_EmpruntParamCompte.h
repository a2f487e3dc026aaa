// "Paramétrage des comptes" (TFormAsEmpruntParamCompte): the dossier's loan accounts over the firm's row of its
// chart, on four tabs, and the account of the due-loan line: the loan's own ("Oui"), the one typed ("Non"), or as
// the firm says ("Cabinet"). OK writes the boxes and that choice, "A&nnuler" nothing. Shown modally by the loan
// windows. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

namespace kel {

class TFormAsEmpruntParamCompte : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsEmpruntParamCompte(QWidget* Parent = nullptr);
  int ShowModal();

  QTabWidget* Onglets;
  std::vector<TGroupBoxChoixCptORI*> Comptes;
  TGroupBoxChoixCptORI* CompteEchus;
  // "Niveau dossier": "Cabinet", "Oui", "Non".
  QRadioButton* RadioCabinet;
  QRadioButton* RadioOui;
  QRadioButton* RadioNon;
  QLabel* LabelNiveauCabinet;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnRetablir;

  void Valider();
  void Retablir();

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void ActiverCompteEchus();
  bool FCabinetOui = false;
};

}  // namespace kel
