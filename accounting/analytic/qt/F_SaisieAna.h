// The analytic entry window of one entry line ("Saisie analytique") on Qt 6 Widgets: the line's amount split
// among sections, one split row at a time (the codes of the dossier's levels, a percentage, an amount, the
// quantities when the dossier and the account keep them), until nothing is left; a distribution key (the
// account's own at opening, or one chosen with F7) or another line's split (OrigineAnaLECode) fills it, a row
// is modified (Enter or double click on the grid) or deleted (Ctrl+Del).
//
// One instance serves the whole run (FormSaisieAna, through the form registry): the caller sets the generator,
// the line's index, OrigineAnaLECode and SynchronisationAFaire, and SaisirAnalytique loads the line and shows
// it; every opening starts from the line as the generator holds it. On closing the split goes to the
// generator's line. With the direct generator the line's stored rows are then replaced in ANALYTIQUE in one
// write block, the revision marks of the sections reached go, and the web copy, when connected, takes the
// line's rows. With the synchronised generator the split stays in the generator's entry, which its own
// validation and hand-over store; an entry already stored (code 0 or more) opened with SynchronisationAFaire
// is validated and handed over at once, then the revision marks of the sections of the modified rows go. Both
// generators open it for a line of an analytic account without split when AfficherSaisieAna is set
// (InstallerFenetreSaisieAna, SynchronisationAFaire off); the batch program never links it.
//
// Every close request ("&Valider (+)", Escape, the title bar) is refused while a row is being modified or an
// amount is left, changed or not; a line already split whole and left unchanged closes at once. The
// rules of the split (shares, rests, quantities) are TRepartitionAna's. Main thread only.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "accounting/analytic/RepartitionAnalytique.h"
#include "entries/engine/IGenererEcriture.h"
#include "foundation/KELTypes.h"

namespace kel {

class TFormSaisieAna : public QDialog {
  Q_OBJECT
public:
  explicit TFormSaisieAna(QWidget* Parent = nullptr);

  // Set by the caller before each opening. The generator is held only while the window is open.
  IGenererEcriture* GenererEcritureAna = nullptr;
  int32_t IndexLgnGE = 0;
  // An entry line whose split is copied when the account has no key; -1 for none. Back to -1 at closing.
  int32_t OrigineAnaLECode = -1;
  // A synchronised generator validates and hands over a stored entry at closing. Back to true at closing.
  bool SynchronisationAFaire = true;
  // The split was changed and handed back.
  bool ModificationFaite() const { return FModificationFaite; }
  Currency Solde() const { return FRepartition->Solde(); }

  // Loads the line at IndexLgnGE of GenererEcritureAna (its entry completed first when partly loaded).
  // EGestion "Ecriture "%d" non trouvée !" when the entry has a code the dossier does not hold; the window
  // then stays unloaded. The split is filled when the window is shown (the account's key, or
  // OrigineAnaLECode's split).
  void Charger();
  const TRepartitionAna& Repartition() const { return *FRepartition; }

  // Entry band (read only).
  QLineEdit *EditJour, *EditPiece, *EditCompte, *EditLibelle, *EditDebit, *EditCredit, *EditQuantite, *EditUnite1,
      *EditQuantite2, *EditUnite2;
  // Split line band.
  QComboBox *EditListe1, *EditListe2, *EditListe3;
  QLineEdit *EditLibSection, *EditPourcentage, *EditQte1, *EditQte2, *EditMontant, *EditMontantPivot;
  QTableWidget* Grille;
  // The grid's pop-up menu: "&Modifier" (Ctrl+M) and "&Supprimer" (Ctrl+Del), enabled on rows while none is modified.
  QMenu* PopupGrille;
  QAction *ActionModifier, *ActionSupprimer;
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
  bool ControlerSections(const std::string& n1, const std::string& n2, const std::string& n3);
  void PreparerNouvelleLigne(bool Focus);
  void AfficherGrille();
  void AppliquerCle(const std::string& Cle, bool Automatique);
  void CopierRepartitionOrigine();
  Currency LireValeur(const QLineEdit& Edit, int Decimales) const;
  void MontantDepuisPourcentage();
  void MontantDepuisQuantite();
  void AfficherPivot();
  void RendreSplit();

  void Fermer(int Resultat);
  IGenererEcriture& Generateur() const;

  bool FCharge = false;
  int32_t FIndex = 0;
  int32_t FLeCode = 0;
  int32_t FEcrCode = 0;
  std::string FCompte;
  int32_t FNiveaux = 1;
  bool FHierarchique = true;
  bool FQuantites = false;
  bool FModificationFaite = false;
  bool FRempli = false;
  // The sections' check runs (its questions open); the codes it last accepted, joined by "/".
  bool FControleSections = false;
  std::string FSectionsVerifiees;
  // The row being modified, -1 while a new row is entered.
  int32_t FNumLgnCourant = -1;
  // The values proposed for the row being entered.
  Currency FMtDepart, FQteDepart, FQteDepart2;
  std::unique_ptr<TRepartitionAna> FRepartition;
};

// The run's one instance, created through the form registry on first use.
TFormSaisieAna& FormSaisieAna();
// The shared window on line IndexLgnGE of the generator, shown modally; whether the split was changed and
// handed back. Loading errors (EGestion) reach the caller, the window not shown.
bool SaisirAnalytique(IGenererEcriture& Generateur, int32_t IndexLgnGE, bool SynchronisationAFaire,
                      int32_t OrigineAnaLECode = -1);

// Registers the window as both generators' analytic entry window (no synchronisation from the window).
void InstallerFenetreSaisieAna();

}  // namespace kel
