// "Paramétrage des comptes" of the stocks assistant on Qt 6 Widgets: one row per followed stock account with its
// variation, depreciation, allowance and write-back accounts and its valuation method (a pick list). A row is
// saved when the cursor leaves it and at closing, through the checks of yearend/stocks/ParamStocks.h: a refusal
// shows its message, puts the cursor on the column named and keeps the row. "&Ajouter", "&Supprimer" (asked),
// "&Recup. Cpts" (the chart's stock accounts with their derived accounts, also offered when nothing is set up at
// showing), "&Edition" (the settings print) and "&Fermer". The stocks window reads Modifs afterwards. Main
// thread, dossier open.
#pragma once

#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <string>

#include "ui/qt/KELFormes.h"
#include "yearend/stocks/ParamStocks.h"

namespace kel {

class TFormASParamStocks : public TKELForm {
  Q_OBJECT
public:
  explicit TFormASParamStocks(QWidget* Parent = nullptr);

  // Loads the rows, offers the recovery when there are none, and shows the window modally.
  void AfficherFeuille();
  void Charger();
  // The row saved; false (the row kept, its message shown) when a check refuses it.
  bool EnregistrerLigne(int Ligne);
  void Ajouter();
  void Supprimer();
  void RecupererComptes();
  void Editer();
  // The "..." of an account cell: the chart's accounts of the column's kind ("Stocks" 3 but not 39, "Variation"
  // 603 or 713, "Dépréciation" 39, "Dotation" 68173, "Reprise" 78173) in a chooser; the code chosen into the cell.
  bool ChoisirCompte(int Colonne, std::string& Code);
  // F7 outside "Stocks": the column's value of the row above copied into this row, saved.
  void RecopierLigneDessus();

  enum TColonne { colStock = 0, colVariation, colDepreciation, colDotation, colReprise, colValorisation, NbColonnes };
  QTableWidget* Grille;
  QPushButton *BtnAjouter, *BtnEdition, *BtnFermer, *BtnSupprimer, *BtnRecup;
  // The grid's menu: "&Ajouter", "&Supprimer", "&Edition", as the buttons.
  QMenu* PopupMenuGrille;
  TModifsParamStock Modifs;

protected:
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  // The role of the account cell keeping the row as it was shown, and that text of a row.
  static constexpr int RoleLigneAffichee = Qt::UserRole + 1;
  QString SignatureLigne(int Ligne) const;
  bool FChargement = false;
  int FLigneEnCours = -1;
  void AjouterLigne(const TParamStock& P, bool Stockee);
};

}  // namespace kel
