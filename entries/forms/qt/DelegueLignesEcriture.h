// The cells of a grid of entry lines, drawn by the grid's own delegate, then: a black line along the top of the first
// line of each entry and, where asked, a white frame round the selected row (top and bottom, left on the first
// column, right on the column given).
#pragma once

#include <QPainter>
#include <QStyledItemDelegate>

#include <functional>
#include <utility>

namespace kel {

class TDelegueLignesEcriture : public QStyledItemDelegate {
public:
  // PremiereLigne: whether a row is its entry's first line. ColonneCadre: the column closing the selected row's
  // frame on the right (-1: no frame).
  TDelegueLignesEcriture(QAbstractItemDelegate* Grille, std::function<bool(int Ligne)> PremiereLigne, int ColonneCadre,
                         QObject* Parent)
      : QStyledItemDelegate(Parent), FGrille(Grille), FPremiereLigne(std::move(PremiereLigne)), FColonneCadre(ColonneCadre) {}

  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    FGrille->paint(Peintre, Option, Index);
    const QRect r = Option.rect;
    Peintre->save();
    if (FColonneCadre >= 0 && (Option.state & QStyle::State_Selected)) {
      Peintre->setPen(QPen(Qt::white, 1));
      Peintre->drawLine(r.topLeft(), r.topRight());
      Peintre->drawLine(r.bottomLeft(), r.bottomRight());
      if (Index.column() == 0) Peintre->drawLine(r.topLeft(), r.bottomLeft());
      if (Index.column() == FColonneCadre) Peintre->drawLine(r.topRight(), r.bottomRight());
    }
    if (FPremiereLigne(Index.row())) {
      Peintre->setPen(QPen(Qt::black, 1));
      Peintre->drawLine(r.topLeft(), r.topRight());
    }
    Peintre->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    return FGrille->sizeHint(Option, Index);
  }

private:
  QAbstractItemDelegate* FGrille;
  std::function<bool(int Ligne)> FPremiereLigne;
  int FColonneCadre;
};

}  // namespace kel
