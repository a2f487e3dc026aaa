// The budget by section edition's windows on Qt 6 Widgets: the print form "Edition des budgets par section" (the
// report of accounting/ledgers/EditionBudgetSection.h with its "Export au format CSV" preview button), the
// selection window "Edition des budgets" (section range, period from the exercise list, detailed or totalled
// edition; its print button prints the form's report, which the window attaches itself), and
// "TIQREditionBudget" ("Compta\Edition des budgets"), made by class name, which builds the edition over the
// current exercise without any window. Main thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>
#include <string>

#include "accounting/ledgers/EditionBudgetSection.h"
#include "accounting/ledgers/qt/IQREditionPreparee.h"
#include "reports/U_MoteurImpression.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TBoutonImprimer;

class TFormEditionBudgetSection : public TFicheBDDEdition {
public:
  explicit TFormEditionBudgetSection(QWidget* Parent = nullptr);
  ~TFormEditionBudgetSection() override;

  TEditionBudgetSection Edition;
  TGestionBoutonPrevGen BoutonsPrev;
  // Builds TMP_BUDGET; whether it has rows ("Il n'y a aucune donnée à imprimer pour cette sélection." when it
  // has none, unless diNeant).
  bool ExecuterSection(TDestinationImpression TypeLancement);

protected:
  void hideEvent(QHideEvent* Event) override;
};

class TFormEditionBudget : public TFicheBDD {
public:
  explicit TFormEditionBudget(QWidget* Parent = nullptr);
  ~TFormEditionBudget() override;

  TFormEditionBudgetSection& FormEdition() { return *FEdition; }
  TSelectionEditionBudget Selection;

  void FormShow();
  void CheckBoxSectionClick();
  void CheckBoxChoixPeriodeClick();
  void ComboBoxExerciceChange();
  void EditSecDebExit();
  void BitBtnChercheDebClick();
  void BitBtnChercheFinClick();
  // "&Aperçu...": false when a check stopped it or there was nothing to print.
  bool BitBtnApercuClick();
  void BoutonImprimerAvantImpression(bool& Imprimer);

  QCheckBox *CheckBoxSection, *CheckBoxNonMouvementees, *CheckBoxChoixPeriode;
  QLabel *LabelSecDeb, *LabelSecFin, *LabelPerDeb, *LabelPerFin;
  QLineEdit *EditSecDeb, *EditSecFin, *MaskEditPerDeb, *MaskEditPerFin;
  QToolButton *BitBtnChercheDeb, *BitBtnChercheFin;
  QComboBox* ComboBoxExercice;
  QRadioButton *RadioEditionDetaillee, *RadioEditionTotalisee;
  QPushButton* BitBtnApercu;
  TBoutonImprimer* BoutonImprimer;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // The checks and the transfer to the print form shared by the preview and the print; true on failure.
  bool Transferer();
  std::vector<TExerciceBudget> FExercices;
  TFormEditionBudgetSection* FEdition;
};

class TIQREditionBudget : public TIQREditionFiche<TFormEditionBudgetSection> {
public:
  static constexpr const char* NomClasse = "TIQREditionBudget";
  static constexpr const char* LibelleEdition = "Compta\\Edition des budgets";
  explicit TIQREditionBudget(std::string Lib = LibelleEdition, bool IntegrerListe = false);
  ~TIQREditionBudget() override;
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;

protected:
  void Oublier() override;

private:
  TFormEditionBudget* FSelection = nullptr;
};

// Registers TIQREditionBudget by its class name.
void EnregistrerEditionBudget();

}  // namespace kel
