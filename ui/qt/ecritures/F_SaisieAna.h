// The analytic entry window of one entry line ("Saisie analytique") on Qt 6 Widgets: the line's amount split
// among sections, one split row at a time (the codes of the dossier's levels, a percentage or an amount),
// until nothing is left; on closing the split goes to the generator's line and to ANALYTIQUE. The direct
// generator opens it for a stored line of an analytic account without split when AfficherSaisieAna is set
// (InstallerFenetreSaisieAna); the batch program never links it, so its lines stay without split.
//
// Closing with "&Valider (+)" is refused while a remaining amount is left. Escape (or the title bar) with no
// split row typed closes without split, as a run without this window leaves the line. Main thread only.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <set>
#include <string>
#include <vector>

#include "entries/engine/GenererEcriture.h"
#include "foundation/KELTypes.h"

namespace kel {

class TFormSaisieAna : public QDialog {
  Q_OBJECT
public:
  // Opens on the line at IndexLgnGE of the generator (its entry completed first when partly loaded).
  TFormSaisieAna(TGenererEcriture& GenererEcritureAna, int32_t IndexLgnGE, QWidget* Parent = nullptr);

  int32_t OrigineAnaLECode = -1;
  // The split was changed and handed back.
  bool ModificationFaite() const { return FModificationFaite; }
  Currency Solde() const { return FSolde; }

  // Entry band (read only).
  QLineEdit *EditJour, *EditPiece, *EditCompte, *EditLibelle, *EditDebit, *EditCredit;
  // Split line band.
  QComboBox *EditListe1, *EditListe2, *EditListe3;
  QLineEdit *EditLibSection, *EditPourcentage, *EditMontant;
  QTableWidget* Grille;
  QLabel* LabelSolde;
  QPushButton* BitBtnValider;

  // Enter in the amount: the sections checked, then the row recorded (see the class comment).
  void EnregistrerLigne();
  // "&Supprimer" on the grid's current row, after a confirmation.
  void SupprimerLigne();
  // "&Valider (+)": closes when nothing is left to split, the split handed back.
  void BitBtnValiderClick();
  void reject() override;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  struct TLigneAna {
    std::string N1, N2, N3, Lib;
    Currency Montant;  // on the line's side
  };
  void RemplirListe(int Niveau);
  bool SectionsValides();
  std::string LibelleSection(const std::string& N1, const std::string& N2, const std::string& N3) const;
  void PreparerNouvelleLigne();
  void AfficherGrille();
  void MontantDepuisPourcentage();
  Currency LireMontant(const QLineEdit& Edit) const;
  void RendreSplit();

  TGenererEcriture& FGenerateur;
  int32_t FIndex;
  int32_t FLeCode = 0;
  bool FCredit = false;
  Currency FMontantLigne;
  Currency FSolde;
  int32_t FNiveaux = 1;
  bool FHierarchique = true;
  bool FAuMoinsUneModif = false;
  bool FModificationFaite = false;
  std::vector<TLigneAna> FLignes;
  std::set<std::string> FSectionsADereviser;
};

// Registers the window as the direct generator's analytic entry window.
void InstallerFenetreSaisieAna();

}  // namespace kel
