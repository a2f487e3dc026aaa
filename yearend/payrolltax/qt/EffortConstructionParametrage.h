// "Paramètrage de la participation de l'effort de construction à payer" (TFormPECP_Parametrage): on "Comptes" the four
// accounts of the entry and the roots of the charge accounts, on "Divers" the abatement code and discharge mode of the
// assistant's two exercises (written into PEC_TAUX as soon as chosen) and the rates of both parts; the accounts, roots
// and rates saved when the window closes (inside the wait window), a value equal to the firm's stored empty. The rates
// take the calculator mode (F12); Enter moves to the next control. Qt 6 Widgets, main thread, modal.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "yearend/payrolltax/construction/CalculEffortConstruction.h"

namespace kel {

class TGestionClavier;

class TFormPECP_Parametrage : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormPECP_Parametrage(QWidget* Parent = nullptr);
  int ShowModal();
  void Preparer();

  QTabWidget* PageControl;
  std::vector<TGroupBoxChoixCptORI*> Comptes;
  QLabel *LabelAnneePrecedent, *LabelAnneeEnCours, *StaticTextRacineCharges;
  // [0] previous, [1] current.
  QButtonGroup *DBRadioGroupAbat[2], *DBRadioGroupModeLib[2];
  QWidget* GroupesPrecedent[2];
  TEditMonnaie *EditMonnaieTx19[2], *EditMonnaieTx89[2];
  QPlainTextEdit* MemoRacineCharges;
  QPushButton *BitBtnCptDefaut, *BitBtnTauxDefaut, *BitBtnFermer;
  TGestionClavier* GestionClavier;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool ControlerTaux(TEditMonnaie* Edit, bool Part89, bool Precedent);
  void AfficherTaux();
  void Enregistrer();
  std::string FSuffixes[2];
  bool FChargement = false;
};

}  // namespace kel
