// The analytic entry window of one entry line ("Saisie analytique") on Qt 6 Widgets: the line's amount split
// among sections, one split row at a time (the codes of the dossier's levels, a percentage, an amount, the
// quantities when the dossier and the account keep them), until nothing is left; a distribution key (the
// account's own at opening, or one chosen with F7) or another line's split (OrigineAnaLECode) fills it, a row
// is modified (Enter or double click on the grid) or deleted (Ctrl+Del). On closing the split goes to the
// generator's line and to ANALYTIQUE in one write block, the revision marks of the sections reached go, and the
// web copy, when connected, takes the line's rows. The direct generator opens it for a stored line of an
// analytic account without split when AfficherSaisieAna is set (InstallerFenetreSaisieAna); the batch program
// never links it, so its lines stay without split.
//
// Closing with "&Valider (+)" is refused while a row is being modified or an amount is left. Escape (or the
// title bar) with nothing changed closes without split, as a run without this window leaves the line. The
// rules of the split (shares, rests, quantities) are TRepartitionAna's. Main thread only.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "accounting/analytic/RepartitionAnalytique.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/KELTypes.h"

namespace kel {

class TFormSaisieAna : public QDialog {
  Q_OBJECT
public:
  // Opens on the line at IndexLgnGE of the generator (its entry completed first when partly loaded); the
  // split is filled when the window is shown (the account's key, or OrigineAnaLECode's split).
  TFormSaisieAna(TGenererEcriture& GenererEcritureAna, int32_t IndexLgnGE, QWidget* Parent = nullptr);

  // An entry line whose split is copied when the account has no key; -1 for none. Back to -1 at closing.
  int32_t OrigineAnaLECode = -1;
  // The split was changed and handed back.
  bool ModificationFaite() const { return FModificationFaite; }
  Currency Solde() const { return FRepartition->Solde(); }
  const TRepartitionAna& Repartition() const { return *FRepartition; }

  // Entry band (read only).
  QLineEdit *EditJour, *EditPiece, *EditCompte, *EditLibelle, *EditDebit, *EditCredit, *EditQuantite,
      *EditQuantite2;
  // Split line band.
  QComboBox *EditListe1, *EditListe2, *EditListe3;
  QLineEdit *EditLibSection, *EditPourcentage, *EditQte1, *EditQte2, *EditMontant, *EditMontantPivot;
  QTableWidget* Grille;
  QLabel* LabelSolde;
  QPushButton *BitBtnRechSection, *BitBtnCleRepart, *BitBtnValider;

  // Enter in the amount: the sections checked, then the row recorded (see the class comment).
  void EnregistrerLigne();
  // "&Modifier" on the grid's current row: the row back in the fields, its amount back in the rest.
  void ModifierLigne();
  // "&Supprimer" on the grid's current row, after a confirmation.
  void SupprimerLigne();
  // "&Clé repart...": the key chooser, then the key applied; an automatic key closes the window.
  void ChoisirCle();
  // "&Rech. section...", F6: the search window that fits the dossier, down to the deepest level.
  void RechercherSection();
  // "&Valider (+)": closes when nothing is left to split, the split handed back.
  void BitBtnValiderClick();
  void reject() override;

protected:
  void showEvent(QShowEvent* Evenement) override;
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void RemplirListe(int Niveau);
  bool SectionsValides();
  void PreparerNouvelleLigne(bool Focus);
  void AfficherGrille();
  void AppliquerCle(const std::string& Cle, bool Automatique);
  void CopierRepartitionOrigine();
  Currency LireValeur(const QLineEdit& Edit, int Decimales) const;
  void MontantDepuisPourcentage();
  void MontantDepuisQuantite();
  void AfficherPivot();
  void RendreSplit();

  TGenererEcriture& FGenerateur;
  int32_t FIndex;
  int32_t FLeCode = 0;
  std::string FCompte;
  int32_t FNiveaux = 1;
  bool FHierarchique = true;
  bool FQuantites = false;
  bool FModificationFaite = false;
  bool FRempli = false;
  // The row being modified, -1 while a new row is entered.
  int32_t FNumLgnCourant = -1;
  // The values proposed for the row being entered.
  Currency FMtDepart, FQteDepart, FQteDepart2;
  std::unique_ptr<TRepartitionAna> FRepartition;
};

// Registers the window as the direct generator's analytic entry window.
void InstallerFenetreSaisieAna();

}  // namespace kel
