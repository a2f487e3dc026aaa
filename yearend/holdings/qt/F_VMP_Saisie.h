// "Ajout de valeur mobilière de placement" on Qt 6 Widgets: the category (upper case, 32 characters, light
// yellow) and the label (64) of a new security. "&OK" refuses an empty category or label, asks before leaving
// on a category that exists ("Yes" closes creating nothing, "No" goes back to the category), else creates the
// security (with FCompteVMP as its account when the caller set it right before showing) and closes; "A&nnuler"
// and Escape close; the title bar's close button alone does not. The caller reads FCategorie afterwards: empty
// when nothing was created. The rules are yearend/holdings/AjoutVMP.h's. Main thread.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormVMP_Saisie : public TKELForm {
  Q_OBJECT
public:
  explicit TFormVMP_Saisie(QWidget* Parent = nullptr);

  QLineEdit* EditCategorie;
  QLineEdit* EditLibelle;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

  std::string FCategorie, FLibelle, FCompteVMP;
  int32_t FCodeVMP = 0;  // the security created, 0 when none

  void Valider();

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void done(int Resultat) override;
};

}  // namespace kel
