// The cells of a grid that shows groups of rows: a black line along the top of each cell whose item holds true
// under RoleRupture (the first row of a group), except in the column left out.
#pragma once

#include <QPainter>
#include <QStyledItemDelegate>

namespace kel {

inline constexpr int RoleRupture = Qt::UserRole + 1;

class TDelegueRupture : public QStyledItemDelegate {
public:
  // ColonneSansTrait: the column drawn without the line (-1: none).
  explicit TDelegueRupture(QObject* Parent, int ColonneSansTrait = -1) : QStyledItemDelegate(Parent), FColonneSansTrait(ColonneSansTrait) {}
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::paint(Peintre, Option, Index);
    if (Index.column() == FColonneSansTrait || !Index.data(RoleRupture).toBool()) return;
    Peintre->save();
    Peintre->setPen(QPen(Qt::black, 1));
    Peintre->drawLine(Option.rect.topLeft(), Option.rect.topRight());
    Peintre->restore();
  }

private:
  int FColonneSansTrait;
};

}  // namespace kel
