// "Paramétrage des comptes" (TFormAsEmpruntParamCompte): the dossier's loan accounts over the firm's row of its
// chart, on four tabs, and the account of the due-loan line: the loan's own ("Oui"), the one typed ("Non"), or as
// the firm says ("Cabinet"). OK writes the boxes and that choice, "A&nnuler" nothing. Shown modally by the loan
// windows. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "yearend/framework/qt/F_ParamComptesORI.h"

namespace kel {

class TFormAsEmpruntParamCompte : public TFormParamComptesORI {
  Q_OBJECT
public:
  explicit TFormAsEmpruntParamCompte(QWidget* Parent = nullptr);

  QTabWidget* Onglets;
  TGroupBoxChoixCptORI* CompteEchus;
  // "Niveau dossier": "Cabinet", "Oui", "Non".
  QRadioButton* RadioCabinet;
  QRadioButton* RadioOui;
  QRadioButton* RadioNon;
  QLabel* LabelNiveauCabinet;

  void Valider() override;
  // The boxes and the due-loan choice back to the firm's ("Cabinet").
  void Retablir() override;

protected:
  void ChargerReglages() override;

private:
  void ActiverCompteEchus();
  bool FCabinetOui = false;
};

}  // namespace kel
