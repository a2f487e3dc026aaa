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

#include "vat/settings/ParamCompteTVA.h"
#include "yearend/framework/qt/F_ParamComptesORI.h"

namespace kel {

class TFormParamCompteTVA : public TFormParamComptesORI {
  Q_OBJECT
public:
  explicit TFormParamCompteTVA(QWidget* Parent = nullptr);
  bool ModificationsEffectuees() const { return FModificationsEffectuees; }

  QLineEdit* EditJournal;
  QPushButton* BoutonJournal;
  QPlainTextEdit* MemoRacinesTTC;
  QPlainTextEdit* MemoRacinesInv6;
  QPlainTextEdit* MemoAchatsFranchise;
  QLabel* LabelRacinesTTCCabinet;
  QLabel* LabelRacinesInv6Cabinet;

  void ChoisirJournal();
  // After the question, the boxes and the roots back to the firm's.
  void Retablir() override;
  void Valider() override;

protected:
  void showEvent(QShowEvent* Event) override;
  void ChargerReglages() override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  std::string RacineTTCAvantModif, RacineInv6AvantModif, RacineAchFraAvantModif;
  bool FModificationsEffectuees = false;
};

}  // namespace kel
