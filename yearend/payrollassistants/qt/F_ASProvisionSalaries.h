// The frame of the two employee-provision windows (paid leave, compensatory rest) on Qt 6 Widgets: the employee
// grid, its code on the first column's item, the command row's buttons and what they share: an employee added by
// name then opened, the per-employee window on a row, the entry's preview or reconciliation, its deletion, the
// print, and the close that offers the entry after a change. What differs is the record passed in. Main thread,
// dossier open.
#pragma once

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>

#include "dossier/context/AssistantsORI.h"
#include "reports/ui/U_EditionTableau.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormASSalariePaie;
class TGenererEcritureAssistant;

// One provision's routines: its print (function code and table), its entry, its employee added by name (the
// new code), its assistant code for the entry's deletion.
struct TProvisionSalaries {
  const char* FctCode;
  TEditionTableau (*Edition)();
  bool (*PreparerEcriture)(TGenererEcritureAssistant& Gen, bool GenAuto, std::string& Message);
  std::string (*AjouterSalarie)(const std::string& Nom);
  TCodeORI CodeORI;
};

class TFormASProvisionSalaries : public TKELForm {
  Q_OBJECT
public:
  virtual void Charger() = 0;
  void TrtEcriture(bool GenererEcr);
  void Ajouter();
  // The per-employee window on the code, or on the selected row for an empty code.
  void Modifier(const std::string& Code);
  virtual void Supprimer() = 0;
  void Editer();
  void SupprimerEcriture();

  bool FModeModif = false;
  QDoubleSpinBox *TauxCS, *TauxCF;
  QTableWidget* Grille;
  QPushButton *BtnAjouter, *BtnModifier, *BtnSupprimer, *BtnRecup, *BtnEcriture, *BtnParametres, *BtnEdition, *BtnSupprEcr, *BtnFermer;

protected:
  TFormASProvisionSalaries(QWidget* Parent, const TProvisionSalaries& Provision);
  // A global rate's edit, after its label, in Rangee: four decimals from 0 to 1000.
  QDoubleSpinBox* AjouterTaux(QHBoxLayout* Rangee, const char* Nom, const char* Libelle);
  // The grid's double click and the buttons' commands, once the buttons are built.
  void RelierCommandes();
  // The employee code of row Ligne.
  std::string CodeLigne(int Ligne) const;
  virtual std::unique_ptr<TFormASSalariePaie> FicheSalarie() = 0;
  void done(int Resultat) override;
  bool FChargement = false;

private:
  TProvisionSalaries FProvision;
};

}  // namespace kel
