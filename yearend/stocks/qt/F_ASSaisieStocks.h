// "Saisie des stocks et des provisions" on Qt 6 Widgets: the closing amounts of the followed stock accounts
// (page "Stocks") and of their depreciation accounts (page "Dépréciation") at the revision date, beside the
// previous closing, the variation and its percentage; amounts typed in the current column (the key "-" ignored,
// "." the decimal separator), reloaded from the balance by "&Mts d'origine", a row removed with its detail by
// "S&uppr. ligne", the settings opened by "&Paramètres..." (and at opening when none are set up); the entries created (preview), reconciled or deleted after the entry-type window, the prints
// previewed from "E&dition". Closing with changes not booked asks whether to create the entry. The rules are
// yearend/stocks/'s. Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "ui/qt/KELFormes.h"
#include "yearend/stocks/Stocks.h"

namespace kel {

// "Type d'écriture": the entries a creation, a deletion or a display works on.
class TFormASTypeEcrStocks : public TKELForm {
  Q_OBJECT
public:
  enum TTypeAffichage { taVisu, taGen, taSuppr };
  explicit TFormASTypeEcrStocks(QWidget* Parent = nullptr);
  // The items for the kind of use, the first one selected; true on "&Ok", with the kind chosen.
  bool AfficherFeuille(TTypeAffichage TypeAff, TTypeEcrStocks& Type);
  std::vector<QRadioButton*> Items;
  QPushButton* BtnOk;
  QPushButton* BtnAnnuler;

private:
  TTypeAffichage FTypeAffichage = taGen;
};

class TFormASSaisieStocks : public TKELForm {
  Q_OBJECT
public:
  explicit TFormASSaisieStocks(QWidget* Parent = nullptr);

  // Checks the revision settings, keeps the assistant's state row in step, fills the rows on a first opening and
  // shows the window modally; false when the settings refuse it.
  bool AfficherFeuille();
  // The window's content without showing it (what AfficherFeuille prepares); false when the settings refuse it.
  bool Preparer();

  // "&Créer les écritures..." (Creer) or "&Rapprochement...": after the entry-type window for a creation.
  void TrtEcritures(bool Creer);
  void RecupererMontants();
  void SupprimerLigne();
  void SupprimerEcritures();
  // "&Visu. écr.": the period's stocks or depreciation entry, chosen in the entry-type window, shown read-only.
  void VisualiserEcritures();
  void Editer(int TypeEdition);
  // "&Paramètres...": the settings window, then the rows brought in step after the question when accounts changed.
  void Parametrer();
  // "Saisir stock...": the detail window on the current stock account, then the rows again on its last account.
  void SaisirStock();
  // The page's rows again.
  void Charger();

  QTabWidget* Pages;
  QTableWidget* GrilleStocks;
  QTableWidget* GrilleProv;
  QCheckBox* CheckMouvementes;
  QPushButton *BtnMtsOrigine, *BtnSaisirStock, *BtnParametres, *BtnEcriture, *BtnEdition, *BtnSupprLigne, *BtnSupprEcr, *BtnVisuEcr, *BtnFermer;
  bool ModeModif = false;
  // The entry-type window's choice, set in its place by a test.
  std::function<bool(TFormASTypeEcrStocks::TTypeAffichage, TTypeEcrStocks&)> ChoisirTypeEcriture;

  // Columns of both grids.
  // colDetailPrecedent: on N+1, whether the amount of N comes from detail lines (hidden on N and for depreciation).
  enum TColonne { colCompte = 0, colLibelle, colMontant, colDetail, colPrecedent, colDetailPrecedent, colVariation, colPourcentage, NbColonnes };

protected:
  void done(int Resultat) override;

private:
  TPeriodeStocks FPeriode;
  bool FChargement = false;
  QTableWidget* GrilleActive() const;
  bool PageProvisions() const;
  void EcrireMontant(QTableWidget* Grille, int Ligne);
  void ActualiserBoutons();
};

}  // namespace kel
