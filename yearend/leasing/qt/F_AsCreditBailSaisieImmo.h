// "Immobilisation" (TFormAsCreditBailSaisieImmo): the leased asset of a contract (its first asset, or the second
// one of a two-asset contract) in the dossier's fixed-asset register: the values proposed from the contract for a
// new asset, or the stored ones, the depreciation settings ("Tx" computes the coefficient and the rate), the
// 40 % over-depreciation group where it applies, the contract's vehicle; "&OK" checks and writes the row, whose
// number the contract keeps. The rules are yearend/leasing/ImmoCreditBail.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <string>

#include "ui/qt/TFicheBDD.h"
#include "yearend/leasing/CreditBail.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/leasing/ImmoCreditBail.h"

namespace kel {

// An edit of the leasing windows named Nom, taking at most Longueur characters (any number for 0).
QLineEdit* EditCreditBail(QWidget* Parent, const char* Nom, int Longueur);
// The amount typed in an edit of the leasing windows: the blanks dropped, a point read as the decimal comma; 0 when
// the text is no amount.
Currency LireMontantCreditBail(const QLineEdit* E);

class TFormAsCreditBailSaisieImmo : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsCreditBailSaisieImmo(QWidget* Parent = nullptr);

  // Shown modally for the contract's asset NumBien (1 or 2); true when closed by "&OK".
  bool AfficherFeuille(const std::string& NumCreditBail, int32_t NumBien);
  // The window filled for that asset, without showing.
  void Preparer(const std::string& NumCreditBail, int32_t NumBien);
  // "&OK": the checks (their grouped warning and the first faulty field focused), the taken number's warning,
  // then the row written; false when the window stays open.
  bool Valider();
  // "Tx": the coefficient and the rate of the mode, the duration and the date, once those are right.
  void CalculerTaux();
  // The group shown for "Dégressif", or for "Linéaire" from 15/04/2015 to 14/04/2017; hidden, its box unticked.
  void AfficherSuramortissement();
  // What the window holds, as the rules take it.
  TSaisieImmoCreditBail Saisie() const;

  const std::string& NumImmoPremierBien() const { return FCreditBail.NumImmoPremierBien(); }
  const std::string& NumImmoDeuxiemeBien() const { return FCreditBail.NumImmoDeuxiemeBien(); }

  QLineEdit *EditNumero, *EditDesignation, *EditDate, *EditFournisseur, *EditCompte, *EditAnnee, *EditMois,
      *EditCoefficient, *EditTaux;
  // The amounts, F12 turning each into a calculator.
  TEditMonnaie *EditValeur, *EditAmortissements, *EditAmortAnterieur;
  QLabel* LabelCompte;
  // "...": the chart of accounts on the fixed assets ("2") and the contract type's leasing account.
  QPushButton* BitBtnChoixCompte;
  void ChoisirCompte();
  // "Linéaire", "Dégressif", "Manuel", "Non amortissable".
  QComboBox* ComboBoxMode;
  QCheckBox *CheckBoxTaxePro, *CheckBoxEligible, *CheckBoxVehicule, *CheckBoxSoumisTVS;
  QGroupBox* GroupBoxSuramortissement;
  // Registration, registration date, make, kind, body type, fiscal horsepower, first circulation.
  std::array<QLabel*, 7> LabelsVehicule{};
  QPushButton *BitBtnTx, *BitBtnOK, *BitBtnAnnuler;

private:
  void AfficherVehicule(int32_t TvtsCode);
  QWidget* Champ(TChampImmoCreditBail Champ) const;
  TCreditBail FCreditBail;
  int32_t FNumBien = 1;
  int32_t FTvtsCode = 0;
  std::string FVehAmortExce = "N";
};

}  // namespace kel
