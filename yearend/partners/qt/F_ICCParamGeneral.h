// "Paramétrage Intérêts C/C", the dossier's settings of the current-account interest (TFormICCParamGeneral): the
// four interest accounts, the capital roots, the roots of the accounts to manage, the days of a year and the
// three-choice settings (the two limit settings hidden until Ctrl with the hidden-settings key); "&Ok" writes them
// through the dossier-value services (a value equal to the firm's is stored as following the firm), "&Rétablir les
// comptes par défaut" rewrites the row from the firm's values or the defaults, "&Fermer" writes nothing. Qt 6
// Widgets, main thread, dossier open.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormICCParamGeneral : public TFicheBDD {
  Q_OBJECT
 public:
  explicit TFormICCParamGeneral(QWidget* Parent = nullptr);
  ~TFormICCParamGeneral() override;

  // The row made when missing, then shown.
  void AfficherParametresICC();
  void Valider();
  void Retablir();

  QLineEdit *EditCre = nullptr, *EditCou = nullptr, *EditDeb = nullptr, *EditRec = nullptr, *EditCap = nullptr,
            *EditCapNApp = nullptr;
  QPlainTextEdit* MemoComptes = nullptr;
  QComboBox* ComboNbJours = nullptr;
  // ICC_PARAM_LIMITE, ICC_PARAM_LIMITE_ECR, ICC_PARAM_AFFDUSAUX, ICC_PARAM_AFFDUSPAR.
  std::array<QButtonGroup*, 4> Choix{};
  std::array<QWidget*, 4> GroupesChoix{};
  QPushButton *BitBtnOk = nullptr, *BitBtnRetablir = nullptr, *BitBtnTauxMaxi = nullptr, *BitBtnFermer = nullptr;

 protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
};

}  // namespace kel
