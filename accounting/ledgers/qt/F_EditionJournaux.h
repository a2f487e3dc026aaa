// The journals print's windows on Qt 6 Widgets: the print form (the report of accounting/ledgers/EditionJournaux.h
// in the generic preview with its "Export au format CSV" button, or on paper) and the selection window "Edition des
// journaux" in which the user chooses the journals (a range or a list), the period from the exercise list and the
// options, checked and copied into the print form before each run. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <string>

#include "accounting/ledgers/EditionJournaux.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormEditionJournaux : public TFicheBDDEdition {
public:
  explicit TFormEditionJournaux(QWidget* Parent = nullptr);
  ~TFormEditionJournaux() override;

  TEditionJournaux Edition;
  TGestionBoutonPrevGen BoutonsPrev;
  // Previews or prints the report.
  void Sortir(bool Imprimer);
};

class TFormSelectionJournaux : public TFicheBDD {
public:
  explicit TFormSelectionJournaux(QWidget* Parent = nullptr);
  ~TFormSelectionJournaux() override;

  // Presets of a caller (applied once at the next showing when both dates and both codes are given).
  int FExerciceEnCours = 2;
  TDateTime FDateDeb = 0, FDateFin = 0;
  std::string FJnlDeb, FJnlFin;

  // The check-list chooser of list mode: the ticked codes as "VT;AC;" (given the current ones); false on cancel.
  // The multiple selection over JOURNAL by default.
  std::function<bool(std::string& Coche)> ChoisirListeJournaux;

  TFormEditionJournaux& FormEdition() { return *FEdition; }
  // What showing the window does.
  void FormShow();
  void ComboBoxExerciceChange();
  void CheckBoxChoixJournauxClick();
  void TypeSelectionClick();
  void CentralisationClick();
  // "..." of the start code / of the end code (the list chooser in list mode).
  void ChoisirDebut();
  void ChoisirFin();
  // The checks of the window, each a warning; false at the first that fails.
  bool ControlerSaisie();
  // "&Aperçu..." and "&Imprimer...": false when a check stopped it or the run failed.
  bool Apercu();
  bool Imprimer();
  // The print's list of the memo's codes.
  const std::string& JournauxEnListe() const { return FListe; }

  QCheckBox *CheckBoxChoixJournaux, *CheckBoxExclure, *CheckBoxClasserPiece, *CheckBoxTresorerie, *CheckBoxAnalytique,
      *CheckBoxSaisieLibre;
  QRadioButton *RadioButtonBorne, *RadioButtonListe;
  QLabel *LabelDu, *LabelAu;
  QLineEdit *EditJnlDeb, *EditJnlFin, *MaskEditDateDeb, *MaskEditDateFin;
  QToolButton *BoutonJnlDeb, *BoutonJnlFin;
  QPlainTextEdit* MemoJournaux;
  QComboBox* ComboBoxExercice;
  QRadioButton* RadioCentralisation[3];
  QRadioButton* RadioValidees[3];
  QPushButton *BitBtnImprimer, *BitBtnApercu, *BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  int Centralisation() const;
  int Validees() const;
  void CopierOptions(TImpresPrevue Choix);
  void CodesDocument();
  TFormEditionJournaux* FEdition;
  std::string FListe;
};

}  // namespace kel
