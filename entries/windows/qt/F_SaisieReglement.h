// The payment of one invoice line in a treasury journal: from the line (FLECode) a two-line settlement entry is
// proposed (the line's account on the opposite side, the journal's bank or cash account on the line's side) at a
// chosen date, checked in the assistants' preview, and, once the user transfers it there, the invoice line is
// lettered with the payment. Abandoning the preview writes and letters nothing. Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TEditDate;

class TFormSaisieReglement : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormSaisieReglement(QWidget* Parent = nullptr);

  int32_t FLECode = 0;
  bool FEcrGenerer = false;

  // Reads the line (EGestion "Ecriture non trouvé !" when it is not stored), then shows the dialog modally.
  int AfficherFeuille();
  // The journal typed or chosen, among the treasury journals ("Journal inexistant !" otherwise).
  bool EditJournalExit();
  // "...": the treasury journals offered in the chooser "Sélection d'un journal".
  void ChoisirJournal();
  bool MaskEditDateExit();
  void BitBtnValiderClick();

  QLineEdit* EditJournal;
  QPushButton* BoutonChoixJournal;
  QLabel* LabelJournal;
  TEditDate* MaskEditDate;
  QCheckBox* CheckBoxLettrage;
  QPushButton *BitBtnValider, *BitBtnAnnuler;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Preparer();
  void Generer();

  int32_t EcrCodeOrg = 0;
  std::string CompteOrg, LibelleOrg, PieceOrg, CptCF0;
  char Monnaie = 'E';
  Currency MtOrgDeb, MtOrgCre;
};

}  // namespace kel
