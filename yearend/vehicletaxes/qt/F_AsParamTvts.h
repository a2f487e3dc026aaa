// "Paramétrage des comptes" (TFormAsParamTvts) of the vehicle-tax assistant: the charge accounts of the two taxes
// and the tax payable account over the firm's row of the dossier's chart, the three lists of charge-account roots
// (the firm default beside the dossier's memo), "&Rétablir les comptes par défaut" (nothing stored until "&OK") and
// "&Tarifs" for a collaborator holding the right "RPGO". Shown modally by the assistant window. Qt 6 Widgets, main
// thread.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

namespace kel {

class TFormAsParamTvts : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsParamTvts(QWidget* Parent = nullptr);
  int ShowModal();

  TGroupBoxChoixCptORI* GroupBoxChoixCptORICharge;
  TGroupBoxChoixCptORI* GroupBoxChoixCptORIChargeaPayer;
  TGroupBoxChoixCptORI* GroupBoxChoixCptORIChargeMarchandise;
  QLabel* StaticTextRacinesCharges;
  QLabel* StaticTextRacinesChargesPayer;
  QLabel* StaticTextRacineChargesMarchandise;
  QPlainTextEdit* MemoRacinesCharges;
  QPlainTextEdit* MemoRacinesChargesPayer;
  QPlainTextEdit* MemoRacinesChargesMarchandises;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnRetablir;
  QPushButton* BitBtnTarifs;

  // Opens the tariff window (the assistant installs it; empty: nothing).
  std::function<void()> OuvrirTarifs;

  void Valider();
  void Retablir();

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
