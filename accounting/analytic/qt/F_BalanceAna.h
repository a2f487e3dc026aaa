// The analytic trial balance's selection window "Balance analytique": the accounts (customers, suppliers,
// general accounts, each by bounds or by a list), the period (typed or taken from the exercise list) and how
// its comparison ends, the sections (the section selection frame), and the print by section or by account.
// "&Aperçu" and "&Imprimer..." compute the two periods, check the sections, build the work table
// (BalanceAna.h) in the wait window, asking before a month-end archive is used for a period that does not
// end on its exercise's end, and hand the table to the print of the order chosen. Main thread only.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <functional>
#include <string>

#include "accounting/analytic/BalanceAna.h"
#include "foundation/KELCodes.h"

namespace kel {

class TBoutonImprimer;
class TFrameSelectionSectionAna;
class TQuickRep;

// The two prints the window hands the work table to, by section or by account: the preview, and the report
// the print button prints.
struct TEditionsBalanceAna {
  std::function<void(bool ParSection)> Previsualiser;
  std::function<TQuickRep*(bool ParSection)> Rapport;
};

class TFormBalanceAna : public QDialog {
  Q_OBJECT
public:
  explicit TFormBalanceAna(QWidget* Parent = nullptr);
  ~TFormBalanceAna() override;

  // The period (0: the current exercise's start, resp. end), then the window shown modally; the dates given
  // prevail over the exercise list's default item.
  int AfficherFeuille(TDateTime DateDebut, TDateTime DateFin);

  struct TGroupe {
    QGroupBox* Panel;
    QCheckBox* Coche;
    QRadioButton *Borne, *Liste;
    QLineEdit *Debut, *Fin;
    QPushButton *BoutonDebut, *BoutonFin;
    QPlainTextEdit* Memo;
    std::string Retour;  // the multi-selection window's list, with its separators
  };
  std::array<TGroupe, 3> Groupes;  // customers, suppliers, general accounts
  TFrameSelectionSectionAna* FrameSelectionSectionAna;
  QCheckBox *CheckBoxEdSection, *CheckBoxExerciceEntier;
  QComboBox* ComboBoxAnnee;
  QLineEdit *MaskEditPerDeb, *MaskEditPerFin;
  QPushButton* BitBtnPrevisualiser;
  TBoutonImprimer* BoutonImprimer;
  QPushButton* BitBtnFermer;
  TEditionsBalanceAna Editions;
  TFourchettes FourchettesAna;
  TSelectionBalanceAna PeriodeEdition;  // the last periods computed, with the rest of the selection

  void FormShow();
  void ComboBoxAnneeChange();
  // The periods from the date edits; false after its message.
  bool CalculerPeriodes();
  void BitBtnPrevisualiserClick();
  void BoutonImprimerAvantImpression(bool& Imprimer);

protected:
  void showEvent(QShowEvent* Evenement) override;
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void CheckBoxClick(size_t Groupe);
  void RadioButtonBorneClick(size_t Groupe);
  void BitBtnClick(size_t Groupe, bool Debut);
  void MaskEditPerExit(QLineEdit* Sender);
  void LegendeExerciceEntier();
  // Steps shared by the preview and the print: periods, section check, the build; false when one failed.
  bool Preparer();

  TDateTime FDebutDonne = 0, FFinDonne = 0;
};

}  // namespace kel
