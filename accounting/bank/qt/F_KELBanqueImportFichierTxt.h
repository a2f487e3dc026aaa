// The text statement import window (TFormKELBanqueImportFichierTxt, "Importation de fichier texte") on Qt 6
// Widgets: a layout of KEL_BANQUE_INTERFACE, one file, a bank account of the open dossier, the statement's dates
// and balances. OK refuses a period already imported for that account, files the statement
// (accounting/bank/ImportsReleve.h), shows the error list and keeps the choices in the user's settings.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "accounting/bank/ImportsReleve.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormKELBanqueImportFichierTxt : public TKELForm {
  Q_OBJECT
public:
  explicit TFormKELBanqueImportFichierTxt(QWidget* Parent = nullptr);

  // The showing: the layouts in code order, the dates of the current month, then the saved choices.
  void Preparer();
  bool ChoisirBanque(int32_t BqeCode);
  // "&Paramétrage...": the layout window on the selected layout, then the list read again (the window closes
  // when no layout is left).
  void Parametrer();
  // The OK button's checks and import; true when the window may close.
  bool Valider();

  QComboBox* ComboBoxInterface;
  QLineEdit* EditChemin;
  QPushButton* BitBtnChemin;
  QLabel* LabelBanque;
  QPushButton* BitBtnBanque;
  QLineEdit* MaskEditDebut;
  QLineEdit* MaskEditFin;
  TEditMonnaie* EditSoldeInitial;
  TEditMonnaie* EditSoldeFinal;
  QPushButton* BitBtnParametrage;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

  bool eventFilter(QObject* Objet, QEvent* Event) override;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Enregistrer() const;
  // The layout list filled in code order; the number of layouts.
  int RemplirInterfaces();
  TBanqueReleve FBanque;
  int32_t FCodeBanque = 0;
  bool FControleDate = false;  // a date being refused: the message takes the focus for a while
};

}  // namespace kel
