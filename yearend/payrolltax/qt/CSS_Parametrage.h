// The solidarity contribution settings: "Paramétrage de la contribution sociale de solidarité"
// (TFormCSS_Parametrage: the entry's two accounts, the deduction accounts, the charge roots and the optional VAT-return
// box of the dossier, saved on closing but the box, written at once) and "Paramétrage taux/abattement CSS"
// (TFormCSS_Parametrage_Taux: the firm's rates and abatements by year, a row written when it is left, a refused
// year keeping it in edition). Qt 6 Widgets, main thread, modal.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TGroupBoxChoixCptORI;

class TFormCSS_Parametrage_Taux : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCSS_Parametrage_Taux(QWidget* Parent = nullptr);
  int ShowModal();
  // Columns "Année", "Taux contribution", "Montant abattement"; each row keeps the year it was read with (0 for a
  // new row) as the data of its first cell.
  QTableWidget* DBGridTauxCSS;
  QPushButton* XPBitBtnAjouter;
  QPushButton* XPBitBtnSupprimer;
  QPushButton* BitBtnFermer;
  // Writes the row being edited; false (message shown, focus on its year) when its year is refused.
  bool ValiderLigne();

protected:
  void done(int Resultat) override;

private:
  void Charger();
  int FLigneModifiee = -1;
  bool FChargement = false;
};

class TFormCSS_Parametrage : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCSS_Parametrage(QWidget* Parent = nullptr);
  int ShowModal();
  TGroupBoxChoixCptORI* GroupBoxChoixCptCharge;
  TGroupBoxChoixCptORI* GroupBoxChoixCptChargPay;
  QPlainTextEdit* MemoCptDeduc;
  QLabel* StaticTextRacineCharges;
  QPlainTextEdit* MemoRacineCharges;
  QCheckBox* CheckBoxCSSP_AJOUT_CA;
  QPushButton* XPBitBtnTaxeAdd;
  QPushButton* BitBtnCptDefaut;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
};

}  // namespace kel
