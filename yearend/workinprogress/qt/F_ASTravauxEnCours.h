// "Saisie travaux en cours" on Qt 6 Widgets: the work-in-progress accounts by modality ("Modalité globale",
// "Modalité détaillée réelle", "Modalité détaillée simplifiée") with their variation account and value; an
// account added on the current tab, its lines entered in the entry window ("&Modif. compte"), an account
// deleted with its lines after the question; the entry created (preview), reconciled or deleted; the method
// prints previewed. Closing with changes not booked asks whether to create the entries. The entry window lists
// the lines of one account in the tab's layout with the values it computes (VAT, before tax, gap) and refuses a
// rate outside 0 to 100. The rules are yearend/workinprogress/'s. Main thread, dossier open.
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <string>

#include "ui/qt/KELFormes.h"
#include "yearend/workinprogress/TravauxEnCours.h"

namespace kel {

class TFormASSaisieTravauxEnCours : public TKELForm {
  Q_OBJECT
public:
  explicit TFormASSaisieTravauxEnCours(QWidget* Parent = nullptr);

  // The account's lines in the layout (0 global, 1 detailed real, 2 detailed simplified), a line made for an
  // account without any; shown modally.
  void AfficherFeuille(int Index, const std::string& Compte);
  void Charger(int Index, const std::string& Compte);
  // A typed line stored; false (its message shown) when the rate is refused or the user declines an empty line.
  bool EnregistrerLigne(int Ligne);
  void Ajouter();
  void Supprimer();

  QTableWidget* Grille;
  // The account shown and its label (read-only).
  QLineEdit *EditCompte, *EditIntitule;
  QPushButton *BtnAjouter, *BtnSupprimer, *BtnOk;
  bool ModeModif = false;
  std::string SuffixeAnnee;

protected:
  void done(int Resultat) override;
  void showEvent(QShowEvent* Event) override;

private:
  TAffichageTEC FAffichage = tGlobale;
  std::string FCompte;
  // The line the opening made for an account without lines (0: none), taken away on closing while it holds nothing.
  int FLigneOuverture = 0;
  bool FChargement = false;
  void Recalculer(int Ligne);
};

class TFormASTravauxEnCours : public TKELForm {
  Q_OBJECT
public:
  explicit TFormASTravauxEnCours(QWidget* Parent = nullptr);

  bool AfficherFeuille();
  bool Preparer();
  void Charger();
  void AjouterCompte();
  // The row's accounts stored; refused by a check, the row kept as typed, its warning shown and the cursor on the
  // column at fault; false for an empty account (the row is to be dropped).
  bool EnregistrerCompte(int Ligne);
  void ModifierCompte();
  void SupprimerCompte();
  void GenererEcritures(bool Creer);
  void SupprimerEcriture();
  void Editer(int Index);
  // "&Paramètres": the settings window, then the first tab again.
  void Parametrer();

  enum TColonne { colCompte = 0, colLibelle, colVariation, colMontant, NbColonnes };
  QTabBar* Onglets;
  QTableWidget* Grille;
  QPushButton *BtnAjout, *BtnModif, *BtnSuppr, *BtnParametres, *BtnEditions, *BtnEcriture, *BtnVisuEcr, *BtnSupprEcr, *BtnFermer;
  // The grid's menu: the account buttons' commands.
  QMenu* PopupMenuGrille;
  QAction *MenuItemAjouter, *MenuItemModifier, *MenuItemSupprimer;
  // The "..." of the account (Colonne colCompte) or variation column of a row: the chart's chooser, the code chosen
  // written in the cell.
  void ChoisirCompte(int Ligne, int Colonne);
  TFormASSaisieTravauxEnCours* Saisie;
  bool ModeModif = false;

protected:
  void done(int Resultat) override;
  // Enter or space on the grid: "&Modif. compte".
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool FChargement = false;
  void ActualiserBoutons();
};

}  // namespace kel
