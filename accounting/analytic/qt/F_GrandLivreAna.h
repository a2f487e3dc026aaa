// The analytic ledger's selection window "Grand-livre analytique": the accounts (customers, suppliers, general
// accounts, each by bounds or by a list), the period (typed or taken from the exercise list), the sections
// (the section selection frame), how lettered lines are treated, and the print by section or by account.
// "&Aperçu" and "&Imprimer..." check the selection, build the work table in the wait window
// (GrandLivreAna.h) and hand it to the print of the order chosen. Main thread only.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <memory>
#include <string>

#include "accounting/analytic/GrandLivreAna.h"
#include "accounting/analytic/GrandLivreAnaRapport.h"
#include "accounting/analytic/qt/E_EditionSectionAna.h"
#include "accounting/analytic/qt/GroupesComptesAna.h"
#include "reports/U_MoteurImpression.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"

namespace kel {

class TBoutonImprimer;
class TFrameSelectionSectionAna;

// The print form of one order (right "CEGL"); its preview's button "Export au format CSV" writes the ledger
// as the spreadsheet file on the desktop.
class TFormEditionGrandLivreAna : public TFormEditionRapportAna<TRapportGrandLivreAna, TSelectionGrandLivreAna> {
  Q_OBJECT
public:
  explicit TFormEditionGrandLivreAna(bool ParSection, QWidget* Parent = nullptr);
};

class TFormGrandLivreAna : public QDialog {
  Q_OBJECT
public:
  explicit TFormGrandLivreAna(QWidget* Parent = nullptr);
  ~TFormGrandLivreAna() override;

  // The period (0: the current exercise's bounds) and an account (empty: the analytic defaults), then the
  // window shown modally. EGestion "Catégorie non gérée !" for an account neither customer, supplier nor
  // general.
  int AfficherFeuille(TDateTime DateDebut, TDateTime DateFin, const std::string& Compte);

  using TGroupe = TGroupeComptesAna;
  std::array<TGroupe, 3> Groupes;  // customers, suppliers, general accounts
  QLineEdit *EditDateDebut, *EditDateFin;
  QComboBox* ComboExercice;
  TFrameSelectionSectionAna* FrameSection;
  QGroupBox* GroupeLettrage;
  QButtonGroup* RadioLettrage;
  QCheckBox *CheckBoxParSection, *CheckBoxSoldeProgressif;
  QPushButton* BitBtnApercu;
  TBoutonImprimer* BoutonImprimer;
  QPushButton* BitBtnFermer;

  // The selection as the controls hold it; false with "Date incorrecte !" when a date does not read.
  bool LireSelection(TSelectionGrandLivreAna& Selection);
  // The checks; their message shown on failure.
  bool VerifierSelection();
  void BitBtnApercuClick();
  // The work table built from the controls (the wait window's work); the rows kept.
  int AttenteCreerTableTempSurTraitement();
  TFormEditionGrandLivreAna& Edition(bool ParSection);
  // The state the window opens in (the reviewed account, or the analytic defaults; the exercises; the
  // sections loaded).
  void Initialiser();
  // For a registered edition: the window's opening state over the current exercise, the running balance
  // shown, no section chosen, the work table built and read by the print of that order, never shown.
  // Whether it has rows.
  bool PreparerSansAffichage(bool ParSection);

protected:
  void showEvent(QShowEvent* Evenement) override;

private:
  void CocheClick(size_t Groupe);
  void ModeClick(size_t Groupe);
  void ChoisirCompte(size_t Groupe, bool Debut);
  void ExerciceChange();
  // Checked, built; the print of the order chosen, null after its message when it has no row.
  TFormEditionGrandLivreAna* Preparer();

  std::string FCptCode;
  std::unique_ptr<TFormEditionGrandLivreAna> FParCompte, FParSection;
};

// The analytic ledger as a registered edition, by account then section ("TIQRGrandLivreAna") or by section
// ("TIQRGrandLivreAnaSection"), made by class name for the batch and annual-file prints.
class TIQRGrandLivreAna : public TIQRFenetreAna<TFormGrandLivreAna> {
public:
  explicit TIQRGrandLivreAna(bool ParSection = false) : TIQRFenetreAna(ParSection) {}
  std::string ClassName() const override { return FParSection ? "TIQRGrandLivreAnaSection" : "TIQRGrandLivreAna"; }
  std::string TitreEdition() const override {
    return FParSection ? "Edition des grands livres analytique par section" : "Edition des grands livres analytique";
  }
};

class TIQRGrandLivreAnaSection : public TIQRGrandLivreAna {
public:
  TIQRGrandLivreAnaSection() : TIQRGrandLivreAna(true) {}
};

}  // namespace kel
