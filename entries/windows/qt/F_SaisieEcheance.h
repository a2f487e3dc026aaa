// The due-date window of one entry line ("Saisie des échéances") on Qt 6 Widgets, over the schedule of
// entries/windows/Echeancier.h: the line's due dates typed one by one (date, amount, and with
// AfficherReglement a payment mode), or generated from a payment-term plan, kept sorted by date; "&Valider (+)"
// replaces the line's due dates in the entry being built, once nothing is left to schedule. Closing lists the
// due dates before the entry's date and refuses to leave a schedule found out of balance unstored. The caller
// sets the properties before each showing (AfficherReglement goes back to false at each close). Main thread,
// dossier open.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "entries/windows/Echeancier.h"
#include "ui/qt/EditListe.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class IGenererEcriture;

class TFormSaisieEcheance : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSaisieEcheance(QWidget* Parent = nullptr);

  IGenererEcriture* GenererEcriture = nullptr;
  int32_t NumLgn = 0;
  bool AfficherReglement = false;
  TDateTime DateEcheance = 0;
  TDateTime DateEcr() const { return FEcheancier.DateEcr(); }
  const std::string& CptCode() const { return FEcheancier.CptCode(); }
  Currency Reste() const { return FEcheancier.Reste(); }
  const TEcheancier& Echeancier() const { return FEcheancier; }

  // Shows the window modally; OK when the due dates were stored.
  int ShowModal();

  QLineEdit* MaskEditDate;
  TEditMonnaie* EditMonnaie;
  TEditListe* EditListeRegl;
  QLabel* LabelModeRegl;
  QTableWidget* StringGridEcheance;
  QLabel* StaticTextReste;
  QPushButton *BitBtnSupprLgn, *BitBtnModifier, *XPBitBtnPlanEch, *BitBtnValider, *BitBtnAnnuler;

  // Enter on the amount (or the mode): the due date typed added.
  void AjouterEcheance();
  void SupprimerLigne();
  void ModifierLigne();
  // "+": the store, or the warning while something is left.
  void Stocker();
  // "&Plan ech ...": the plan chooser, then the due dates of the chosen plan.
  void ChoisirPlan();
  // The due dates of a plan for the whole amount.
  void GenererPlan(const std::string& CodePlan);

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void done(int Resultat) override;

private:
  void Charger();
  void AfficherGrille(int Selection = -1);
  void AfficherReste();
  bool DateSaisie(TDateTime& Date) const;
  void FocaliserDate();
  bool ControleFermeture(int Resultat);
  void ValiderClick();

  TEcheancier FEcheancier;
  bool FStockee = false;
};

}  // namespace kel
