// "Paramétrage de la formation continue" (TFormFC_Parametrage): the dossier's continuing-training settings, on the
// "Comptes" tab the accounts of the three payment modes and the charge roots, on "Divers" the FCP, CPF and VAT rates
// of both years, whether the VAT of payments to other bodies is booked (written at once) and the abatement and
// payment mode of each year (written at once); the rest saved on closing. Qt 6 Widgets, main thread, modal.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>
#include <string>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TGroupBoxChoixCptORI;

class TFormFC_Parametrage : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormFC_Parametrage(QWidget* Parent = nullptr);
  int ShowModal();

  // FCP_CHG_TP, FCP_CHG_PAY_TP, FCP_CHG_AUT_ORG, FCP_CHG_PAY_AUT_ORG, FCP_CPT_TVA, FCP_CHG_ICON, FCP_BIL_ICON.
  std::array<TGroupBoxChoixCptORI*, 7> Comptes{};
  QPushButton* BitBtnCptDefaut;
  QLabel* StaticTextRacineCharges;
  QPlainTextEdit* MemoRacineCharges;
  QLabel *LabelAnPrecedent, *LabelAnEnCours;
  TEditMonnaie *EditMonnaieTxFCP_Precedent, *EditMonnaieTxCIF_Precedent, *EditMonnaieTxTVA_Precedent;
  TEditMonnaie *EditMonnaieTxFCP_EnCours, *EditMonnaieTxCIF_EnCours, *EditMonnaieTxTVA_EnCours;
  QPushButton* BitBtnTauxDefaut;
  QButtonGroup *RadioGroupGestionTVAFCP, *RadioGroupGestionTVACIF;
  QLabel *LabelAnneePrecedent, *LabelAnneeEnCours;
  QButtonGroup *DBRadioGroupAbatPrecedent, *DBRadioGroupAbatEnCours, *DBRadioGroupModeLibPrecedent, *DBRadioGroupModeLibEnCours;
  QGroupBox *GroupBoxPrecedent, *GroupBoxTauxPrecedent;
  QPushButton* BitBtnAnnuler;

  std::string SufPrecedent, SufEnCours;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void ChargerTaux();
  std::array<TEditMonnaie*, 6> EditsTaux() const;
  std::array<std::string, 6> ColonnesTaux() const;
};

}  // namespace kel
