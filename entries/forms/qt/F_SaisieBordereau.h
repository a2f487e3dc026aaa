// The slips keyed by hand, opened by the slip management window: "Création d'un bordereau" (a treasury
// journal and the kind of slip) and "Saisie d'un bordereau" (its date, counterpart piece and lines, each line
// typed in the zones below the list and written by "&Modif. ligne"; the account chosen in the chart by F3 or
// "Plan &comptable", or with its amount by "&Rech. somme"; F8 in the amount takes the account's balance; "..." or
// Ctrl+F3 ticks the invoices the payment settles; the account's heading and balances N and N+1 shown under the
// zones). Their rules are in entries/forms/BordereauRemise.h. Main thread, dossier open.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormCreationBordereau : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCreationBordereau(QWidget* Parent = nullptr);
  // "&OK": the slip made (today's date); false, with the reason shown, when it was refused.
  bool Valider();
  int32_t BorCode() const { return FBorCode; }

  QLineEdit* EditJournal;
  QPushButton *XPBitBtnChoixJnl, *BitBtnOK, *BitBtnAnnuler;
  QRadioButton *RadioButtonCheque, *RadioButtonTraite, *RadioButtonEspece;

private:
  int32_t FBorCode = 0;
};

class TFormSaisieBordereau : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSaisieBordereau(QWidget* Parent = nullptr);
  // The slip to key, with its journal's code and name.
  void SetBordereau(int32_t BorCode, const std::string& JnlCode, const std::string& JnlLib);
  // "&Modif. ligne": the zones written as a new line, or over the line chosen in the list; false, with the
  // reason shown, when refused.
  bool ModifierLigne();
  void SupprimerLigne();
  // F3 and "Plan &comptable": the account chosen in the chart (from the one typed) goes into its zone.
  bool ChoisirCompte();
  // "&Rech. somme": the account and the amount (without its sign) of the line chosen in the amount search.
  bool RechercherSomme();
  // F8: the account's balance of N and N+1, without its sign, into the amount (nothing for an unknown account).
  void RappelerSolde();
  // "..." and Ctrl+F3: the invoices the line's payment settles; written with the line by "&Modif. ligne" while
  // the account stays the one they were chosen on.
  bool ChoisirFactures();
  const std::string& Factures() const { return FFactures; }
  // "&OK": the date and piece written; false when the date cannot be read ("La date est invalide").
  bool Valider();

  QLabel *LabelJournal, *LabelTotal, *LabelCompteLib, *LabelSoldeN, *LabelSoldeNP1;
  QLineEdit *MaskEditDate, *EditPiece, *EditCompte, *EditTireur, *EditPayeur, *EditPieceLigne, *EditMontant;
  QTableWidget* GrilleLignes;
  QPushButton *BitBtnModifLigne, *BitBtnSupprLigne, *BitBtnPlanComptable, *BitBtnRechSomme, *BitBtnFactures, *BitBtnOK,
      *BitBtnAnnuler;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void ChargerLignes();
  void AfficherCompte();
  std::string FFactures, FCompteFactures;
  int32_t FBorCode = 0;
  std::vector<int32_t> FLignes;
  std::vector<std::string> FLignesFactures;
};

}  // namespace kel
