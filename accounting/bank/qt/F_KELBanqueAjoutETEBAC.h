// The CFONB file window (TFormKELBanqueAjoutETEBAC, "Ajouter un fichier au format interbancaire (CFONB)") on Qt 6
// Widgets: the files chosen (plain or zipped), which statements to take, the date window, the add-to-existing
// and split-by-month options; OK prepares and imports the files in one run (accounting/bank/AjoutETEBAC.h),
// shows the error list, and keeps the firm's last choice (CAB_CHOIX_ETEBAC) and the last folder.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <string>

#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormKELBanqueAjoutETEBAC : public TKELForm {
  Q_OBJECT
public:
  explicit TFormKELBanqueAjoutETEBAC(QWidget* Parent = nullptr);

  // The showing: empty list, the firm's last choice (EGestion "Le cabinet n'existe pas" without its row), or
  // the open dossier's statements only in company-access mode.
  void Preparer();
  void ChoisirFichiers(const TStringList& Fichiers);
  // The OK button's run; true when the window may close.
  bool Valider();

  std::string RepertoireFichier;
  QListWidget* ListBoxNomFic;
  QPushButton* BitBtnChercheCli;
  QComboBox* ComboBoxChoixReprise;
  QGroupBox* GroupBoxFourchetteDate;
  QLineEdit* MaskEditDebPer;
  QLineEdit* MaskEditFinPer;
  QCheckBox* CheckBoxComplement;
  QCheckBox* CheckBoxScinderRel;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;
  // Leaving a date edit of the date window checks it at once and keeps the focus on it when refused.
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool FControleDate = false;
};

}  // namespace kel
