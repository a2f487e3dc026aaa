// "Paramètres de la taxe sur les salaires" (TFormTSParam) on Qt 6 Widgets: the yearly general parameters
// (rates, slice bounds, décote thresholds, ceilings, softening percentages; a navigator over the years and
// "Ajouter..."), the dossier's settings (rhythm, décote and abattement choices, the abattement boxes locked once a
// month of the year is declared) and its entry accounts and journal. Each edit is written when left. Closing
// checks the shown year's parameters: the accounts are saved only when they are complete. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TContexte;

class TGroupBoxChoixCptORI;

class TFormTSParam : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTSParam(QWidget* Parent = nullptr);
  ~TFormTSParam() override;

  int32_t FAnnee = 0;
  int32_t FTypeAppel = 0;
  // Prepares and shows the window modally.
  int AfficherFeuille();
  int32_t AnneeAffichee() const { return FAnneeAffichee; }

  QTabWidget* Pages;
  QWidget *Calcul, *TabSheetDossier, *TabSheetOD;
  QLineEdit* EditAnnee;
  QPushButton *BtnPremier, *BtnPrecedent, *BtnSuivant, *BtnDernier, *BitBtnAjouter;
  // The general parameters' edits by column.
  std::map<std::string, QLineEdit*> Edits;
  QLabel* LabelTranche3;
  QComboBox* ComboBoxPeriodicite;
  QCheckBox *CheckBoxDecote, *CheckBoxSoumisAbattement, *CheckBoxImputationAbattement;
  // The help marker of the abattement group: a click shows its text.
  TContexte* AideAbattement;
  QLineEdit* EditJournal;
  QPushButton* BitBtnJournal;
  TGroupBoxChoixCptORI *GroupBoxCharge, *GroupBoxAPayer, *GroupBoxAutreImpot;
  QPushButton* BitBtnRetablir;
  QRadioButton *RadioGeneral, *RadioDossier;
  QPushButton* BitBtnFermer;

  // A year asked and added (the standard add dialog); the slice-3 rule applied.
  void Ajouter();
  void AllerAnnee(int32_t Annee);
  // The typed text of a general parameter written (its check's message shown).
  void EditQuitte(const std::string& Colonne);
  void ChoisirJournal();
  void Retablir();
  // The closing's checks; true when the accounts were saved.
  bool Fermer();
  // The dossier's settings and accounts loaded; the abattement boxes locked for a declared year.
  void ChargerDossier();

protected:
  void showEvent(QShowEvent* Event) override;
  // Every way out runs the closing's checks; the window closes whatever they find.
  void closeEvent(QCloseEvent* Event) override;

private:
  int32_t FAnneeAffichee = 0;
  void AppliquerTranche3();
  void ChargerAnnee();
  void Naviguer(int Sens);
  void Choix(bool General);
};

}  // namespace kel
