// The entry validation window (TFormValidationEcritures) and the account-control print it shows first
// (TFormEditionCtlCpte), on Qt 6 Widgets over the run of entries/validation. The print's rows, headings and
// totals come from TControleComptes and are shown in a table: the report engine that will lay them on pages is
// not part of this program yet. Main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <string>

#include "entries/validation/ControleComptes.h"
#include "entries/validation/ValidationEcritures.h"
#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"

namespace kel {

enum class TProvenance { pMenu, pEdDef };

class TFormEditionCtlCpte : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormEditionCtlCpte(QWidget* Parent = nullptr);

  // Runs the control when the reference chart has roots; previews the accounts found (modal) and returns
  // false, else true (with the all-clear message when AfficherMsg).
  bool AfficherFeuille(bool AfficherMsg);
  // Fills the preview from the control's rows.
  void Remplir();

  TControleComptes Controle;
  QLabel* LabelTitre;
  QLabel* LabelDossier;
  QTableWidget* Table;
  QLabel* LabelPied;
  QPushButton* ButtonFermer;
};

class TFormValidationEcritures : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormValidationEcritures(QWidget* Parent = nullptr);
  ~TFormValidationEcritures() override;

  // Prepares the window (Preparer) and shows it modally; the modal result.
  int AfficherFeuille(TDateTime DateBut, TProvenance Provenance);
  // The controls laid out for the dossier, the month and the caller.
  void Preparer(TDateTime DateBut, TProvenance Provenance);
  // The options of the run read from the controls.
  TOptionsValidation Options() const;
  // The OK button: the run; the window closes with OK after a full run.
  void Valider();
  // Checks the month edit (on leaving it); false with the message when it is not a month.
  bool ControlerMois();

  std::string CommentSvg;
  std::string Ch;
  int32_t Id = 0;

  QLabel* LabelPeriode;
  QLabel* LabelAvertissement;
  QLineEdit* MaskEditDate;
  QCheckBox* CheckBoxValiderOD;
  QCheckBox* CheckBoxSauvDossier;
  QRadioButton* RadioGED;
  QRadioButton* RadioRepertoire;
  QLabel* LabelRepertoire;
  QPushButton* ButtonRepertoire;
  QLabel* LabelCheminGED;
  QCheckBox* CheckBoxCompatibleAccess;
  QLineEdit* EditNomSvg;
  QPushButton* XPBitBtnCommentaire;
  QLabel* LabelContrepartie;
  QLineEdit* EditCompteCtrPartDefaut;
  QPushButton* ButtonOK;
  QPushButton* ButtonAnnuler;

private:
  void SauvegardeCochee();
  void ModeChoisi();
  void EcrireRegistre();
  bool FDroitSauvegarde = false;
};

}  // namespace kel
