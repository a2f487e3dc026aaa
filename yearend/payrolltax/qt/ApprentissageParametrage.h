// "Paramètrage des comptes et des taux de la taxe d'apprentissage" (TFormTAParametrage): the four accounts of the
// entry (dossier over firm), the rates of both kinds for the two exercises of the assistant, the roots of the charge
// accounts of the payments; everything saved when the window closes (inside the wait window), a value equal to the
// firm's stored empty. The rates take the calculator mode (F12); Enter moves to the next control. Qt 6 Widgets, main
// thread, modal.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "yearend/payrolltax/apprenticeship/CalculTaxeApprentissage.h"

namespace kel {

class TGestionClavier;

class TFormTAParametrage : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTAParametrage(QWidget* Parent = nullptr);
  int ShowModal();
  // The opening work (run when shown): years, accounts, rates, roots.
  void Preparer();

  std::vector<TGroupBoxChoixCptORI*> Comptes;
  QLabel *LabelAnneePrecedent, *LabelAnneeEnCours, *StaticTextRacineCabinet;
  // [0] previous, [1] current; Dep: all départements, Execp: the exception.
  TEditMonnaie *EditMonnaieTxDep[2], *EditMonnaieTxExecp[2];
  QPlainTextEdit* MemoRacineCharges;
  QPushButton *BitBtnCptDefaut, *BitBtnFermer;
  TGestionClavier* GestionClavier;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // False, with the message and the focus back on the edit, when the rate typed in it is above 100 %.
  bool ControlerTaux(TEditMonnaie* Edit, bool Exception, bool Precedent);
  void Enregistrer();
  std::string FSuffixes[2];
};

}  // namespace kel
