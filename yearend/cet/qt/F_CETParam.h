// "Paramétrage de la CET" (TFormCETParam): the default accounts of the CET entries (seven account boxes over the
// firm row of the dossier's chart), the treasury journal and the account of the CVAE instalment, the five switches
// of the CVAE computation, the value-added cap rates by year and the CVAE management-fee rates. Opened modally by
// the CET host form; the rules are yearend/cet/ParametresCET.h's. Everything is written on closing, whatever
// closes the window, except the journal choice, the forced complementary-contribution switch and the reset of the
// rates, written at once. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <array>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/cet/ParametresCET.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

class QGroupBox;

namespace kel {

class TFormCETParam : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCETParam(QWidget* Parent = nullptr);
  int ShowModal();

  QTabWidget* PageControl;
  // In the order of the tab "Divers".
  std::array<TGroupBoxChoixCptORI*, 7> GroupBoxComptes{};
  QLineEdit* DBEditCET_JNL;
  QPushButton* XPBitBtnChoixJnl;
  QLabel* StaticTextRacineCVAE;
  QLineEdit* EditCompteCVAE;
  QPushButton* XPBitBtnChoixCompteCVAE;
  QLabel* LabelLibCompteCVAE;
  QCheckBox* CheckBoxTaxeAdd;
  QCheckBox* CheckBoxGroupe33;
  QLabel* LabelCalculTaux;
  QLabel* ImageAideGroupe;
  QLabel* ImageAideLimitVA;
  QCheckBox* CheckBoxLimitVA;
  QCheckBox* CheckBoxVAIntegrExo;
  QCheckBox* CheckBoxContribComplementaire;
  std::array<TEditMonnaie*, 10> EditTauxPlafond{};
  QGroupBox* GroupBoxFraisGestion;
  std::array<TEditMonnaie*, 2> EditFraisGestion{};
  QPushButton* BitBtnCptDefaut;
  QPushButton* BitBtnFermer;

  void BitBtnCptDefautClick();
  void XPBitBtnChoixJnlClick();
  void XPBitBtnChoixCompteCVAEClick();

  void done(int Resultat) override;

protected:
  void showEvent(QShowEvent* Event) override;
  void KeyDown(QKeyEvent* Event) override;

private:
  void FormShow();
  void FormClose();
  void AfficherTaux();
  TEcranParametresCET FEcran;
  bool FOuvert = false;
  // The switches as shown at opening, against which closing tells what the user changed.
  std::array<bool, 5> FInterrupteursOuverture{};
};

}  // namespace kel
