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
#include "ui/qt/TFicheBDD.h"
#include "yearend/loans/ListeEmprunts.h"

namespace kel {

class TFormAsListeEmprunt : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsListeEmprunt(QWidget* Parent = nullptr);

  // Shown modally once the revision settings are accepted.
  void AfficherFeuille();
  void Rafraichir();
  std::string NumeroCourant() const;

  void Ajouter();
  void Modifier();
  void Supprimer();
  void BasculerSelection();
  // The renumbering (Copier false) or the copy of the current loan to the number asked.
  void ModifierNumero(bool Copier);
  void Generer();
  // "Rapprochement...": the due dates of the choice period and the next exercise's, with the accrued entry, held
  // pending and reconciled with the books, the drawdowns deducted from the balance.
  void Rapprocher();

  // The new number of a renumbering or copy (the numbering dialog unless a test answers).
  std::function<bool(const std::string& Ancien, std::string& Nouveau)> DemanderNumero;

  enum TColonne { colNumero, colCompte, colPreteur, colObjet, colDocument, colDossierAnnuel, colReste, colSolde, colEcart,
                  colCoche, NbColonnes };
  QTableWidget* DBGridListe;
  QPushButton *BitBtnAjouter, *BitBtnModifier, *BitBtnSupprimer, *BitBtnSelectionner, *BitBtnParametres,
      *BitBtnSupprEcr, *BitBtnCreer, *BitBtnRapprochement, *BitBtnSuspensionLot, *BitBtnFermer;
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
  QMenu* PopupMenuGrille;
  QAction *ActionModifierNumero, *ActionDupliquer;
  // "Ajouter au dossier annuel", "Retirer du dossier annuel" once the loan's document is in it; only for a loan
  // with a linked document.
  QAction* ActionDossierAnnuel;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void ActualiserBoutons();
  // The annual-file item of the pop-up, for the current loan.
  void ActualiserDossierAnnuel();
  void AllerA(const std::string& Numero);
  std::vector<TLigneListeEmprunt> FLignes;
};

// The list as the assistants' launcher opens it.
void OuvrirListeEmprunts();
// The loan form on a new loan prefilled from an entry line on a loan account.
void SaisirEmpruntPrerempli(const std::string& Compte, const std::string& Libelle, TDateTime Date, Currency Montant);

}  // namespace kel
