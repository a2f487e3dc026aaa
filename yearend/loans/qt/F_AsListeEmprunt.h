// "Liste des emprunts" (TFormAsListeEmprunt): every loan of the dossier with its capital due and its account's
// balance at the revision date and their difference, from which the user adds, changes, deletes, ticks,
// renumbers and copies loans, suspends due dates of several loans at once, sets the loan accounts, deletes the
// loans' entries and generates them (the entry choice, then the preview). The rules are yearend/loans/ListeEmprunts.h's and GenerationEmprunt.h's. Qt 6
// Widgets, main thread.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/loans/ListeEmprunts.h"
#include "yearend/loans/qt/F_AsListeContrats.h"

namespace kel {

class TFormAsListeEmprunt : public TFormAsListeContratsDe<TLigneListeEmprunt> {
  Q_OBJECT
public:
  explicit TFormAsListeEmprunt(QWidget* Parent = nullptr);

  // Shown modally once the revision settings are accepted.
  void AfficherFeuille();
  void Supprimer() override;
  void Generer() override;
  // "Rapprochement...": the due dates of the choice period and the next exercise's, with the accrued entry, held
  // pending and reconciled with the books, the drawdowns deducted from the balance.
  void Rapprocher() override;

  enum TColonne { colNumero, colCompte, colPreteur, colObjet, colDocument, colDossierAnnuel, colReste, colSolde, colEcart,
                  colCoche, NbColonnes };
  QPushButton *BitBtnSelectionner, *BitBtnParametres, *BitBtnSupprEcr, *BitBtnSuspensionLot;
  // "&Editions": the prints built so far, each after the check of the loans outside the period.
  QPushButton* BitBtnEditions;
  QMenu* MenuEditions;
  QAction* ActionTableauAmortissement;
  // The statements' items, in the order of TEtatEmprunt.
  std::vector<QAction*> ActionsEtats;
  void ImprimerTableauAmortissement();
  void ImprimerEtat(int Etat);
  // "Etat prévisionnel des emprunts" (after the period dialog) and "Récapitulatif B4 (intérêts et capital)".
  QAction *ActionEtatPrevisionnel, *ActionRecapB4;
  void ImprimerEtatPrevisionnel();
  // "Ajouter au dossier annuel", "Retirer du dossier annuel" once the loan's document is in it; only for a loan
  // with a linked document.
  QAction* ActionDossierAnnuel;

protected:
  void resizeEvent(QResizeEvent* Event) override;

private:
  // Under the wait window "Chargement de la liste des emprunts".
  void ChargerContrats() override;
  std::vector<std::string> CellulesContrat(int Ligne) const override;
  void ActualiserBoutons() override;
  std::string SaisirContrat(const std::string& Numero) override;
  void AvantMenuGrille() override { ActualiserDossierAnnuel(); }
  // The annual-file item of the pop-up, for the current loan.
  void ActualiserDossierAnnuel();
};

// The list as the assistants' launcher opens it.
void OuvrirListeEmprunts();
// The loan form on a new loan prefilled from an entry line on a loan account.
void SaisirEmpruntPrerempli(const std::string& Compte, const std::string& Libelle, TDateTime Date, Currency Montant);

}  // namespace kel
