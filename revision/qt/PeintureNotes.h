// How each cell of the notes grids (text notes and computed notes) is painted, worked out from the note alone so
// that it can be checked without pixels, and the grids' delegate that paints it.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>

#include "revision/NotesCompte.h"
#include "ui/Couleurs.h"

namespace kel {

// The columns of a notes grid; a text notes grid has no amount column.
enum class TColonneNote { Note, Montant, Categorie, Icone, Statut, Terminee };
TColonneNote ColonneNote(bool Calcul, int Colonne);

// Where the cell stands: its row, selected (current or multi-selected) or not, the frame focused or not, the text
// the grid holds for it (the cut text, the value, the category label, the status) and the grid's background.
struct TEtatCelluleNote {
  int Ligne = 0;
  bool Selectionnee = false;
  bool Focus = false;
  QString Affiche;
  TColor FondGrille = clWindow;
};

struct TPeintureCelluleNote {
  QColor Fond, CouleurTexte;
  QString Texte;
  Qt::Alignment Alignement = Qt::AlignLeft | Qt::AlignVCenter;
  bool Retour = false;  // word-wrapped
  QFont Police;
  // Column 0: the collaborator and date in small italics, at the right end of the cell's last 20 pixels.
  QString Signature;
  QFont PoliceSignature;
  int Icone = -1;   // shared icon collection's index, -1 none
  int Coche = -1;   // -1 nothing, 0 the empty box, 1 the check
};

// Odd rows take the alternate background, selected rows the selection background while the frame is focused
// and a fixed colour otherwise.
TPeintureCelluleNote PeintureCelluleNote(const TNoteTexteCompte& Note, TColonneNote Colonne, const TEtatCelluleNote& Etat,
                                         const QFont& Police);
// The unfocused selection colour.
constexpr TColor CouleurSelectionSansFocus = RGB(204, 232, 255);
// The signature's box: 150 pixels wide at the right end of the cell's last 20 pixels.
QRect RectSignatureNote(const QRect& Cellule);
// The status icon's box: the cell narrowed to its width divided by 1.25, on the right.
QRect RectIconeNote(const QRect& Cellule);

// The delegate of a notes grid: the note of a row comes from Note (null for none), the focus from Focus.
class TDelegueNotes : public QStyledItemDelegate {
public:
  TDelegueNotes(bool Calcul, std::function<const TNoteTexteCompte*(int)> Note, std::function<bool()> Focus,
                QObject* Parent);
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

private:
  bool FCalcul;
  std::function<const TNoteTexteCompte*(int)> FNote;
  std::function<bool()> FFocus;
};

}  // namespace kel
