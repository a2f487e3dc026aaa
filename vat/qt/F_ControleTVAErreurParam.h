// "Erreurs de paramétrages" (TFormControleTVAErreurParam): the settings errors the VAT control's analysis met
// (a VAT code without settings at an entry's date, an account without VAT code...), shown before its results.
// The user goes on ("&Continuer", mrOk), stops ("A&nnuler", mrCancel), prints the list, or opens the pre-tax
// accounts or the VAT accounts settings from "Paramétrage..."; a change made there closes the window with
// mrRetry, for the control to run again. Made once through the form registry, modal. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormControleTVAErreurParam : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormControleTVAErreurParam(QWidget* Parent = nullptr);
  ~TFormControleTVAErreurParam() override;

  // The modal result: mrOk without showing the window when there is no error.
  int AfficherFeuille(const std::vector<std::string>& Erreurs);

  QListWidget* ListBoxErreurs;
  QPushButton* CBoutonListeParam;
  QMenu* PopupMenuParam;
  QAction* MenuItemParametrageTVA;
  QAction* MenuItemParametrageComptes;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnContinuer;
  QPushButton* BitBtnImprimer;

private:
  void ParametrerComptesHT();
  void ParametrerComptesTVA();
  void Imprimer();
};

extern TFormControleTVAErreurParam* FormControleTVAErreurParam;

}  // namespace kel
