// The cells of the VAT windows' grids beyond the plain in-place editor: a pick list (an item shown, a value
// written), an ellipsis button that hands the column to the window's chooser, a check box drawn from a Boolean
// field, and a rendering hook that may paint a cell's background and text or hide its value. One delegate is
// set on the columns it serves (QAbstractItemView::setItemDelegateForColumn). Private to vat/qt.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kel::tvaqt {

struct TRenduCellule {
  bool Peint = false;  // false: the grid's own drawing
  QColor Fond, Police;
  bool Masque = false;  // the value is not drawn
};

class TDelegueCellulesTVA : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Column -> items of its pick list (shown text, value written).
  std::map<int, std::vector<std::pair<std::string, std::string>>> Listes;
  std::set<int> Ellipses;
  // Column -> input mask of its line editor (Qt's form).
  std::map<int, QString> Masques;
  // Column -> field drawn as a check box (it has no in-place editor).
  std::set<int> CasesACocher;
  // The ellipsis of the column was clicked (the editor is closed, its text written first).
  std::function<void(int Colonne)> SurEllipse;
  // The rendering of a cell (Selection: the cell is drawn selected).
  std::function<TRenduCellule(int Ligne, int Colonne, bool Selection)> SurRendu;

  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override;
  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override;
};

}  // namespace kel::tvaqt
