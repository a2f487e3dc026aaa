// "Modification/Copie de l'écriture": moves one stored entry, or a list of them, to another date and/or
// journal, or copies them there (optionally with sides swapped), its rules in entries/forms/ModifDteJnl.h. A piece
// journal's single entry is worked by day (its piece, invoice and label may change too); a slip journal, or several
// entries, by month, each line keeping its day. The window closes with OK only when the entries were moved or copied.
// Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormModifDteJnl : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormModifDteJnl(QWidget* Parent = nullptr);

  // One entry (the list emptied), or a list of entries (the single entry then -1).
  void SetEcrCode(int32_t Valeur);
  void SetLstEcrCode(const std::vector<int32_t>& Valeur);
  void SetAppelDepuisSaisieOCR(bool Valeur) { FAppelDepuisSaisieOCR = Valeur; }
  void SetLibelleEcriture(const std::string& Valeur) { FLibelleEcriture = Valeur; }

  // The opening, then the modal run: mrOk once the entries were moved or copied.
  int AfficherFeuille();
  // The opening alone: false when the window must close at once (journal closed to the company, entry before
  // the definitive editions).
  bool Preparer();
  // "&OK": the checks, then the work; true when it was done (the window then closes with OK).
  bool Valider();
  // The journal typed: its label and the date mode, or a refusal with the focus back on the journal.
  bool ControlerJournal();
  // "...": a journal picked in the record chooser, then checked.
  void ChoisirJournal();
  bool ModeJour() const { return FModeJour; }

  QLineEdit *EditJournal, *MaskEditDate, *EditPiece, *EditFacture, *EditLibelle;
  QPushButton* BitBtnChoixJournal;
  QLabel *StaticTextJournal, *LabelDate;
  QComboBox* ComboBoxDevise;
  QCheckBox *CheckBoxModifDate, *CheckBoxModifPiece, *CheckBoxModifFacture, *CheckBoxModifLibelle, *CheckBoxModifDevise,
      *CheckBoxCopie, *CheckBoxInversion;
  QPushButton *BitBtnOK, *BitBtnAnnuler;
  // Shown while OK moves or copies the entries, one step per entry.
  QProgressBar* ProgressBar;

protected:
  void closeEvent(QCloseEvent* Event) override;

private:
  bool PlusieursEcritures() const { return FEcrCode == -1 && FLstEcrCode.size() > 1; }
  void ModeDate(const std::string& TypeJournal);
  std::vector<int32_t> Codes() const;

  int32_t FEcrCode = -1;
  std::vector<int32_t> FLstEcrCode;
  bool FAppelDepuisSaisieOCR = false, FModeJour = true;
  std::string FLibelleEcriture;
  int FDeviseDefaut = -1;
};

}  // namespace kel
