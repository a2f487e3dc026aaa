// "Ajouter compte" (TFormAR_AjouterCompte): an account of the grouping's range that the detail screen does not list
// yet, typed or chosen among the chart's accounts under the formula's prefixes, with its label. "&OK" accepts an
// account under one of the prefixes (an empty prefix takes any) and not listed yet; "A&nnuler" returns no account.
// Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormAR_AjouterCompte : public TKELForm {
  Q_OBJECT
 public:
  explicit TFormAR_AjouterCompte(QWidget* Parent = nullptr);

  std::string RegCodeCompte;
  // The account chosen, empty when none.
  std::string CptCode, CptLib;
  std::vector<std::string> ListeAjoutCompte, ListeCompteExistant;

  // "&OK": true when the account is accepted (it then joins ListeCompteExistant).
  bool Valider();
  void ChoisirCompte();

  QLineEdit *EditCompte = nullptr, *EditLibelle = nullptr;
  QPlainTextEdit* MemoFormule = nullptr;
  QPushButton *BitBtnChoixCompte = nullptr, *BitBtnOk = nullptr, *BitBtnAnnuler = nullptr;

 protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
