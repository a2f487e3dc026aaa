// "Sorties en lot des immobilisations" on Qt 6 Widgets: every asset that still has something to dispose of,
// ticked one by one, with per asset the kind and amount of its exit, the sale or scrapping, the sale value and
// whether the current year is depreciated; "&Valider" writes one disposal per ticked asset at the global date
// (the rules of assets/yearend/CessionsLot.h). Main thread only.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <vector>

#include "assets/yearend/CessionsLot.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormCessionImmo : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCessionImmo(QWidget* Parent = nullptr);

  // The columns of the grid.
  enum TColonne { colCoche, colNum, colStructure, colLib, colCompte, colRestant, colType, colMontant, colVente,
                  colVenteRebut, colAmortir, NbColonnes };

  // Fills the grid and sets the global date to today.
  void Preparer();

  QTableWidget* AdvColumnGridCessionImmo;
  QLineEdit* MaskEditDateCessionGlobale;
  QLineEdit* EditRecherche;
  QPushButton *BitBtnSelectTout, *BitBtnDeselectTout, *BitBtnAnnuler, *BitBtnValider;

  // The grid's choice lists, by their text ("Quantité", "Valeur", "Pourcentage"; "Vente", "Mise au rebut").
  void ChoisirType(int Ligne, const QString& Type);
  void ChoisirVenteRebut(int Ligne, const QString& Choix);
  // The sale values of the rows marked "Vente" at the global date.
  void RecalculerVentes();
  // A click on a column header.
  void Trier(int Colonne);
  // "&Valider": true when the disposals were written (the window then closes).
  bool Valider();
  // The rows as the grid holds them.
  std::vector<TLigneCessionLot> Lignes() const;
  // The label column's width: the grid's less the other columns but the structure's, less 100, at least this.
  static constexpr int LargeurLibelleMin = 60;
  void AjusterLibelle();

protected:
  void resizeEvent(QResizeEvent* Event) override;

private:
  void Remplir();
  void MontantModifie(QTableWidgetItem* Item);
  void Rechercher(const QString& Texte);
  TDateTime DateGlobale() const;

  std::vector<TLigneCessionLot> FLignes;
  int FColonneTri = colNum;
  bool TriAsc = false;
  bool FRemplissage = false;
};

}  // namespace kel
