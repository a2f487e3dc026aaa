// The program's string grids on Qt: a QTableView over the grid's own cell store (ui/GrilleCellules.h), whose
// row 0 and column 0 are the fixed title row and column (shown by the view's headers, so that they stay in
// place while the grid scrolls). A delegate paints each cell by its column's nature (numbers in their sign
// colours, check boxes, progress bars, the even-row colour, read-only cells, the red frame of a missing
// value). Row operations go through the grid, which tells the view once per operation. No sort proxy: rows
// move in the store. Merged areas are the view's spans in the data cells; in the fixed row and column, which
// are headers, the grid paints them over the sections. Main thread only.
#pragma once

#include <QHeaderView>
#include <QPen>
#include <QTableView>

#include <functional>
#include <string>

#include "ui/Couleurs.h"
#include "ui/GrilleCellules.h"

class QPainter;

namespace kel {

class TKELStringGrid;

class TModeleGrilleTexte : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TModeleGrilleTexte(TKELStringGrid& Grille);
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  bool setData(const QModelIndex& Index, const QVariant& Valeur, int Role) override;
  void Reinitialiser() {
    beginResetModel();
    endResetModel();
  }

private:
  TKELStringGrid& FGrille;
};

class TKELStringGrid : public QTableView {
  Q_OBJECT
public:
  explicit TKELStringGrid(QWidget* Parent = nullptr);

  // The cells; after changing them directly, Rafraichir() tells the view.
  TCellulesGrille Cellules;
  void Rafraichir();

  bool TriActif = false;
  bool ColorierLignePaire = false;
  TColor CouleurLignePaire = 0xFCEFD5;  // red 213, green 239, blue 252
  TColor ColorLectureSeule = clBtnFace;
  // The owner's hooks: the text shown, and a cell made read-only.
  std::function<void(int ACol, int ARow, std::string& Texte)> SurGetTexteAffichage;
  std::function<void(int ACol, int ARow, bool& LectureSeule)> SurGetLectureSeule;
  // The "..." button of a choice cell's editor (else the list pick window) and of a cell whose column shows
  // one: the value it gets and may change.
  std::function<void(int ACol, int ARow, std::string& Valeur)> SurCellBtnClic;
  // Whether a cell of a column that shows a button shows it.
  std::function<bool(int ACol, int ARow)> SurAffichageBouton;
  // The owner's colours of a data cell (text and background), after the grid's own.
  std::function<void(int ACol, int ARow, TColor& Police, TColor& Fond, bool Selectionnee)> SurCellGetProprietesAffichage;
  // Image cells are the owner's: it draws them (nothing else is drawn there) and hears the left button's
  // release on them.
  std::function<void(int ACol, int ARow, QPainter& P, const QRect& Rect, bool Selectionnee)> SurCellDrawImage;
  std::function<void(int ACol, int ARow)> SurCellClicImage;
  // While assigned, the current cell (or row, or range) is outlined after each paint with the pen and in the
  // rectangle the owner may change (the view's cell rectangle, grid lines left out); the rectangle is then brought in by the pen's width.
  std::function<void(int ACol, int ARow, QPen& Pen, QRect& Rect)> SurAffichageRectangleSelection;

  // A text, number or date cell whose column shows a button, when the owner does not hide it.
  bool AfficheBouton(int ACol, int ARow) const;
  // The button of a choice cell's editor: the owner's hook, else the pick window over the column's list;
  // a value that differs is written to the cell.
  void ClicBoutonEditeur(int ACol, int ARow, std::string Valeur);
  void FusionnerCellule(int ACol, int ARow, int PlageX, int PlageY, TAlignementFusionH AlignementH,
                        TAlignementFusionV AlignementV);
  // A merged area's rectangle in the viewport's coordinates, where the fixed row lies above (negative y) and
  // the fixed column to the left (negative x): from its top-left cell, brought to the first column shown
  // for an area of the fixed row and to the top row shown for one of the fixed column, to its bottom-right
  // cell. Null when nothing of it is shown.
  QRect RectangleFusion(const TFusionGrille& Fusion) const;
  // What a merged area shows: its bottom-right cell's text (as shown for a data cell, as stored for a fixed
  // one).
  std::string TexteFusion(const TFusionGrille& Fusion) const;
  // Header sections cannot span: the fixed row's and the fixed column's headers have the parts of the
  // merged areas that fall on them painted over their sections, one section's look and one caption each.
  void PeindreFusionsFixes(QHeaderView& EnTete) const;
  // The group shown on a row (-1 for none), as of the last refresh: painting asks it for every cell.
  int NoeudDeLigne(int ARow) const {
    return ARow >= 0 && static_cast<size_t>(ARow) < FNoeudDeLigne.size() ? FNoeudDeLigne[static_cast<size_t>(ARow)] : -1;
  }

  bool EstCelluleLectureSeule(int ACol, int ARow) const;
  // The current cell is at or past the last column with a width, on the last row.
  bool EstDerniereCell() const;
  // Repaints a whole row, fixed column included.
  void RafraichirLigne(int ARow);
  // The cell button: 1 up, 3 while the left button holds it down.
  int EtatBouton() const { return FEtatBouton; }
  bool BoutonEnfonce(int ACol, int ARow) const { return FEtatBouton == 3 && ACol == FColBouton && ARow == FLigneBouton; }
  // The pixels that the outline of the last paint covers with a one-pixel pen (null when none was drawn).
  QRect RectangleSelection() const { return FRectangleSelection; }
  // The grid's coordinates of a view index and back.
  int ColDe(const QModelIndex& I) const { return I.column() + Cellules.FixedCols; }
  int LigneDe(const QModelIndex& I) const { return I.row() + Cellules.FixedRows; }

  // The row operations, each told to the view once.
  void TrierGrille(int ACol, const std::string& Ordre);
  void RechercherLigne(const std::vector<std::string>& Textes, const std::vector<int>& Colonnes);
  void RechercherLigne(const std::string& Texte, int Colonne) {
    RechercherLigne(std::vector<std::string>{Texte}, std::vector<int>{Colonne});
  }
  void EffacerFiltre();
  void Regrouper(int Colonne, bool DejaTrier);
  void Degrouper();
  void DeroulerReduireNoeud(int Index, bool Reduire);
  void DeroulerReduireTout(bool Reduire);
  // Inverts a check-box cell that is not read-only.
  void ChangerEtatCase(int ACol, int ARow);
  // The current cell in the grid's coordinates.
  void AllerA(int ACol, int ARow);

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void currentChanged(const QModelIndex& Courant, const QModelIndex& Precedent) override;
  void scrollContentsBy(int Dx, int Dy) override;

private:
  // The outline of the current cell, row or range before the owner's hook (empty when none).
  QRect CalculerRectangleSelection(int& ACol, int& ARow) const;
  // The viewport's x extent [Debut, Fin) of the grid's columns C0 to C1 that have a width (the fixed column
  // left of the viewport), and the y extent of rows R0 to R1 (the fixed row above it); false when empty.
  bool EtendueColonnes(int C0, int C1, int& Debut, int& Fin) const;
  bool EtendueLignes(int R0, int R1, int& Debut, int& Fin) const;
  int FEtatBouton = 1;
  QRect FRectangleSelection;
  void AppliquerFusions();
  // The cell whose button was pressed (-1 when none).
  int FColBouton = -1, FLigneBouton = -1;
  std::vector<int> FNoeudDeLigne;
  void AppliquerLargeurs();
  void SuivreCourant();
  TModeleGrilleTexte* FModele;
};

}  // namespace kel
