// Headers laid over a grid's columns, in rows: each label spans its first to last column and follows the columns'
// widths and the grid's horizontal scroll (the VAT codes over the rate columns of the reconciliation tabs).
// Qt 6 Widgets, main thread.
#pragma once

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QWidget>

#include <vector>

namespace kel {

class TBandeauColonnes : public QWidget {
public:
  TBandeauColonnes(QTableWidget& Grille, int Rangs, QWidget* Parent) : QWidget(Parent), FGrille(Grille) {
    FHauteurRang = fontMetrics().height() + 6;
    setFixedHeight(Rangs * FHauteurRang);
    QHeaderView* h = Grille.horizontalHeader();
    connect(h, &QHeaderView::sectionResized, this, [this] { Placer(); });
    connect(h, &QHeaderView::geometriesChanged, this, [this] { Placer(); });
    connect(Grille.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Placer(); });
  }
  QLabel* Ajouter(const QString& Nom, int Rang, int Premiere, int Derniere, const QString& Texte = QString()) {
    auto* l = new QLabel(Texte, this);
    l->setObjectName(Nom);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    FPlaces.push_back({l, Rang, Premiere, Derniere});
    return l;
  }
  void Placer() {
    QHeaderView* h = FGrille.horizontalHeader();
    const int origine = mapFromGlobal(h->mapToGlobal(QPoint(0, 0))).x();
    for (const TPlace& p : FPlaces) {
      if (h->isSectionHidden(p.Premiere)) continue;
      const int gauche = h->sectionViewportPosition(p.Premiere);
      const int droite = h->sectionViewportPosition(p.Derniere) + h->sectionSize(p.Derniere);
      p.Libelle->setGeometry(origine + gauche, p.Rang * FHauteurRang, droite - gauche, FHauteurRang);
    }
  }

protected:
  void resizeEvent(QResizeEvent* Event) override {
    QWidget::resizeEvent(Event);
    Placer();
  }
  void showEvent(QShowEvent* Event) override {
    QWidget::showEvent(Event);
    Placer();
  }

private:
  struct TPlace {
    QLabel* Libelle;
    int Rang, Premiere, Derniere;
  };
  QTableWidget& FGrille;
  int FHauteurRang = 20;
  std::vector<TPlace> FPlaces;
};

}  // namespace kel
