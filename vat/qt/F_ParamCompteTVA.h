// "Paramétrage des comptes" (TFormParamCompteTVA): the dossier's VAT accounts, the roots of the accounts kept
// inclusive of tax, of the class-6 accounts treated apart and of the purchases under franchise, and the
// transfer journal, each over the firm's default. OK writes what changed, "A&nnuler" nothing; the journal is
// written as soon as it is chosen. Its rules are vat/settings/ParamCompteTVA.h's. Created once through the
// form registry, shown modally; the caller reads ModificationsEffectuees afterwards. Qt 6 Widgets, main thread.
// Each account is the assistants' setting box over PARAM_TVA.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "vat/settings/ParamCompteTVA.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

namespace kel {

class TFormParamCompteTVA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormParamCompteTVA(QWidget* Parent = nullptr);
  int ShowModal();
  bool ModificationsEffectuees() const { return FModificationsEffectuees; }

  std::vector<TGroupBoxChoixCptORI*> Comptes;
  QLineEdit* EditJournal;
  QPushButton* BoutonJournal;
  QPlainTextEdit* MemoRacinesTTC;
  QPlainTextEdit* MemoRacinesInv6;
  QPlainTextEdit* MemoAchatsFranchise;
  QLabel* LabelRacinesTTCCabinet;
  QLabel* LabelRacinesInv6Cabinet;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnRetablir;

  void ChoisirJournal();
  void Retablir();
  void Valider();

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  std::string RacineTTCAvantModif, RacineInv6AvantModif, RacineAchFraAvantModif;
  bool FModificationsEffectuees = false;
};

}  // namespace kel
