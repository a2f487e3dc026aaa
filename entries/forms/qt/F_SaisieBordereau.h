// The slips keyed by hand, opened by the slip management window: "Création d'un bordereau" (a treasury
// journal and the kind of slip) and "Saisie d'un bordereau" (its date, counterpart piece and lines, each line
// typed in the zones below the list and written by "&Modif. ligne"). Their rules are in
// entries/forms/BordereauRemise.h. Main thread, dossier open.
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
  // "&OK": the date and piece written; false when the date cannot be read ("La date est invalide").
  bool Valider();

  QLabel *LabelJournal, *LabelTotal;
  QLineEdit *MaskEditDate, *EditPiece, *EditCompte, *EditTireur, *EditPayeur, *EditPieceLigne, *EditMontant;
  QTableWidget* GrilleLignes;
  QPushButton *BitBtnModifLigne, *BitBtnSupprLigne, *BitBtnOK, *BitBtnAnnuler;

private:
  void ChargerLignes();
  int32_t FBorCode = 0;
  std::vector<int32_t> FLignes;
};

}  // namespace kel
