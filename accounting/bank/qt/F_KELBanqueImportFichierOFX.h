// The OFX and QIF statement import window (TFormKELBanqueImportFichierOFX) on Qt 6 Widgets: one file, one bank
// account of the open dossier, the typed balances and the choice to complete the account's open statement.
// Its OK checks the file and the bank, then runs the importer of the mode (accounting/bank/ImportsReleve.h)
// and shows the error list when it has lines.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "accounting/bank/ImportsReleve.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"

namespace kel {

enum TypeAjout { taOFX, taQIF };

class TFormKELBanqueImportFichierOFX : public TKELForm {
  Q_OBJECT
public:
  explicit TFormKELBanqueImportFichierOFX(QWidget* Parent = nullptr);
  TypeAjout FTajout = taOFX;

  // The showing: caption and file filter of the mode, the bank fields reset then the dossier's own bank
  // preselected, the balances at 0.
  void Preparer();
  // The bank of the commons' BANQUE row (its label, journal, bank identity); false when there is none.
  bool ChoisirBanque(int32_t BqeCode);
  // The OK button's checks and import; true when the window may close.
  bool Valider();

  const TBanqueReleve& Banque() const { return FBanque; }
  std::string Filtre() const { return FFiltre; }

  QLineEdit* EditChemin;
  QPushButton* BitBtnChemin;
  QLabel* LabelBanque;
  QPushButton* BitBtnBanque;
  TEditMonnaie* EditSoldeInitial;
  TEditMonnaie* EditSoldeFinal;
  QCheckBox* CheckBoxIntegration;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  TBanqueReleve FBanque;
  bool FBanqueChoisie = false;
  std::string FFiltre;
};

}  // namespace kel
