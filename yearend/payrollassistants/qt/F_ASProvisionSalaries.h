// The frame of the two employee-provision windows (paid leave, compensatory rest) on Qt 6 Widgets: the employee
// grid, its code on the first column's item, the command row's buttons and what they share: the two global rates,
// each written when left with another value than the stored one, an employee added by name then opened, the
// per-employee window on a row, the entry's preview or reconciliation, its deletion, the print, and the close that
// posts a rate being typed, then offers the entry after a change, by every way out. What differs is the record
// passed in. Main thread, dossier open.
#pragma once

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

class TEditMonnaie;

// One provision's routines: its print (function code and table), its entry, its employee added by name (the
// new code), its assistant code for the entry's deletion, its global rates read and one written.
struct TProvisionSalaries {
  const char* FctCode;
  TEditionTableau (*Edition)();
  bool (*PreparerEcriture)(TGenererEcritureAssistant& Gen, bool GenAuto, std::string& Message);
  std::string (*AjouterSalarie)(const std::string& Nom);
  TCodeORI CodeORI;
  double (*TauxGlobal)(bool Social);
  void (*EcrireTauxGlobal)(bool Social, double Taux);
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

  // The global rates typed and not yet written: each one that differs from the stored rate written, the assistant
  // then modified. True when one was.
  bool ValiderTaux();

  bool FModeModif = false;
  TEditMonnaie *TauxCS, *TauxCF;
  QTableWidget* Grille;
  QPushButton *BtnAjouter, *BtnModifier, *BtnSupprimer, *BtnRecup, *BtnEcriture, *BtnParametres, *BtnEdition, *BtnSupprEcr, *BtnFermer;

protected:
  TFormASProvisionSalaries(QWidget* Parent, const TProvisionSalaries& Provision);
  // A global rate's edit, after its label, in Rangee: four decimals.
  TEditMonnaie* AjouterTaux(QHBoxLayout* Rangee, const char* Nom, const char* Libelle);
  // The grid's double click, the buttons' commands and the rates' leaving, once the buttons are built.
  void RelierCommandes();
  // After a rate was left (the window's totals refreshed where they follow the rates).
  virtual void ApresTaux() {}
  // The two global rates shown as stored.
  void AfficherTaux();
  // The employee code of row Ligne; of the current row (empty without one).
  std::string CodeLigne(int Ligne) const;
  std::string CodeEnCours() const;
  // The grid refilled: the current row is put back on the employee Code, else on the row of the same rank.
  void Repositionner(const std::string& Code, int Ligne);
  virtual std::unique_ptr<TFormASSalariePaie> FicheSalarie() = 0;
  void done(int Resultat) override;
  bool FChargement = false;

private:
  TProvisionSalaries FProvision;
};

}  // namespace kel
