// "Saisie des stocks au" the revision date, on Qt 6 Widgets: the detail of one stock account, line by line: the
// purchase lines recovered from the accounting since a start date ("&Récup Compta") and lines typed by hand
// ("&Ajout ligne", "&Supp. ligne" for those only), each with its remaining quantities, stock unit prices and stock
// value (quantity 1 × its price when both are set); "Sé&lection" puts a recovered line in the stock or out of it.
// "Stock initial" and "Stock final" follow the selected lines. Leaving the account (navigator) or the window stores
// the selected lines and the account's amount of the side; a negative final stock is warned of. "&Commentaire..."
// edits the account's comment of the side, "&Edition" prints its selected lines; the document button links a
// document of the store to the account. The fourteen column widths are kept per user. The rules are
// yearend/stocks/DetailStocks.h's. Main thread, dossier open.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "ui/qt/KELFormes.h"
#include "yearend/stocks/DetailStocks.h"
#include "yearend/stocks/Stocks.h"

namespace kel {

class TBoutonGED;

class TFormASDetailStocks : public TKELForm {
  Q_OBJECT
public:
  explicit TFormASDetailStocks(QWidget* Parent = nullptr);

  // Shows the window modally on the stock account.
  void AfficherFeuille(const std::string& NumCompte);
  // The account's data and lines loaded (what AfficherFeuille does before showing).
  void ChargerCompte(const std::string& NumCompte);
  // The lines stored with the account's amount; the negative final stock warned of.
  void Enregistrer();
  // The neighbour stock account of STOCK_SAISIE (-1 previous, 1 next), after storing this one's lines.
  void Naviguer(int Sens);
  // "&Chercher...": the stock accounts in a chooser, the one chosen shown ("Compte non trouvé !" otherwise).
  void Chercher();
  // "&Plan compt.": the chart of accounts on the account; a stock account chosen that the window follows is shown,
  // another one beginning with "3" is said to be set up in the settings first.
  void PlanComptable();
  void AjouterLigne();
  void SupprimerLigne();
  void BasculerSelection();
  void RecupererCompta();
  void Commentaire();
  // "&Edition": the detailed inventory of the selected lines, or "Aucune donnée à éditer !".
  void Editer();

  enum TColonne {
    colCompte = 0, colDate, colPiece, colLib, colMt, colQte1, colPu1, colQte2, colPu2,
    colQte1Rest, colPu1Stock, colQte2Rest, colPu2Stock, colMtStock, colSelection, NbColonnes
  };
  QLabel *LabelCompte, *LabelComptesAchat, *LabelStockInitial, *LabelStockFinal;
  // The account's two units, shown when the dossier and the account manage quantities; the legend of the lines.
  QLabel *LabelTitreUnite1, *LabelUnite1, *LabelTitreUnite2, *LabelUnite2, *LegendeEcritures, *LegendeManuelles;
  QPushButton *BtnPremier, *BtnDernier;
  QTableWidget* Grille;
  QLineEdit* EditDateRecup;
  QCheckBox *CheckSelectionnees, *CheckNonDetaille;
  QPushButton *BtnAjout, *BtnSupp, *BtnSelection, *BtnCommentaire, *BtnRecup, *BtnEdition, *BtnPrecedent, *BtnSuivant, *BtnFermer;
  // "&Notes...": the account's notes of the side (the next exercise's on N+1).
  QPushButton *BtnChercher, *BtnPlanCompt, *BtnNotes;
  // The document button of the account (origin "DAZ-STOCKS") and its menu.
  TBoutonGED* BoutonGED;
  QMenu* MenuGED;
  QAction *MenuItemOuvrirDoc, *MenuItemLierDoc, *MenuItemSupprimerLien, *MenuItemOuvrirGED;
  // Before the document menu shows: the account's criteria and its linked document.
  void PreparerMenuGED();
  // The last account shown, read by the stocks window.
  std::string DerNumCompte;
  const std::vector<TLigneDetailStock>& Lignes() const { return FLignes; }

protected:
  // The column widths of the user, read each time the window shows.
  void showEvent(QShowEvent* Event) override;
  // The grid's keys: the space bar selects (outside the label) and goes to the next line, Ctrl+Del deletes, Enter
  // goes to the next column the line can take (the line kept from "Montant stock" and the selection column).
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void done(int Resultat) override;

private:
  TCompteDetailStock FCompte;
  std::vector<TLigneDetailStock> FLignes;
  bool FChargement = false;
  // The column the lines are sorted on (a click on a data column's title), the date after loading.
  int FColonneTri = colDate;
  void Trier(int Colonne);
  void MarquerTri();
  void Entree();
  void Afficher();
  void AfficherTotaux();
  void LireLigne(int Ligne);
  // This account's lines stored, then that account shown.
  void AllerAuCompte(const std::string& Compte);
  void CreerDocument();
  void LireLargeursColonnes();
  void EcrireLargeursColonnes();
};

}  // namespace kel
