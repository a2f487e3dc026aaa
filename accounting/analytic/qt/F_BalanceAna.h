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
#include <memory>
#include <string>

#include "accounting/analytic/BalanceAna.h"
#include "accounting/analytic/BalanceAnaRapport.h"
#include "accounting/analytic/qt/E_EditionSectionAna.h"
#include "accounting/analytic/qt/GroupesComptesAna.h"
#include "foundation/KELCodes.h"
#include "reports/U_MoteurImpression.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"

namespace kel {

class TBoutonImprimer;
class TFrameSelectionSectionAna;
class TQuickRep;

// The print form of one order (right "CEB1"); its preview's button "Export au format CSV" writes the balance
// as the spreadsheet file on the desktop.
class TFormEditionBalanceAna : public TFormEditionRapportAna<TRapportBalanceAna, TSelectionBalanceAna> {
  Q_OBJECT
public:
  explicit TFormEditionBalanceAna(bool ParSection, QWidget* Parent = nullptr);
};

// The two prints the window hands the work table to, by section or by account: the preview, and the report
// the print button prints. The window's own print forms unless a caller puts others.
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

  using TGroupe = TGroupeComptesAna;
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
  // The window's print form of that order, made on first use.
  TFormEditionBalanceAna& Edition(bool ParSection);
  // For a registered edition: the window's opening state over the current exercise, no section chosen, the
  // work table built and read by the print of that order, never shown. Whether it has rows.
  bool PreparerSansAffichage(bool ParSection);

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
  std::unique_ptr<TFormEditionBalanceAna> FParCompte, FParSection;
};

// The analytic trial balance as a registered edition, by account ("TIQRBalanceAna") or by section
// ("TIQRBalanceAnaSection"), made by class name for the batch and annual-file prints.
class TIQRBalanceAna : public TIQRFenetreAna<TFormBalanceAna> {
public:
  explicit TIQRBalanceAna(bool ParSection = false) : TIQRFenetreAna(ParSection) {}
  std::string ClassName() const override { return FParSection ? "TIQRBalanceAnaSection" : "TIQRBalanceAna"; }
  std::string TitreEdition() const override {
    return FParSection ? "Balance analytique par section" : "Balance analytique";
  }
};

class TIQRBalanceAnaSection : public TIQRBalanceAna {
public:
  TIQRBalanceAnaSection() : TIQRBalanceAna(true) {}
};

}  // namespace kel
