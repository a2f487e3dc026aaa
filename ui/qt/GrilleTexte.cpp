#include "ui/qt/GrilleTexte.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include "ui/KELGrid.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Paints a data cell by its column's nature.
class TDelegueGrilleTexte : public QStyledItemDelegate {
public:
  explicit TDelegueGrilleTexte(TKELStringGrid& Grille) : QStyledItemDelegate(&Grille), FGrille(Grille) {}

  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const int col = FGrille.ColDe(Index), ligne = FGrille.LigneDe(Index);
    const TCellulesGrille& c = FGrille.Cellules;
    const TAffichageCellule a = c.Affichage(col, ligne);
    const bool lectureSeule = FGrille.EstCelluleLectureSeule(col, ligne);
    const bool selection = Option.state & QStyle::State_Selected;
    QColor fond = selection ? Option.palette.color(QPalette::Highlight)
                  : lectureSeule ? CouleurQt(FGrille.ColorLectureSeule)
                                 : Option.palette.color(QPalette::Base);
    if (FGrille.ColorierLignePaire && ligne % 2 == 0) fond = CouleurQt(FGrille.CouleurLignePaire);
    QColor texte = selection ? Option.palette.color(QPalette::HighlightedText) : Option.palette.color(QPalette::Text);
    if (!selection && a.Signe != 0) texte = a.Signe < 0 ? QColor(Qt::red) : QColor(Qt::blue);
    P->save();
    P->fillRect(Option.rect, fond);
    const TNatureColonne nature = c.Nature(col);
    if (nature == ncBarreProgress) {
      const TColonneGrilleTexte* d = c.Colonne(col);
      const int maxi = d ? d->GetValeurMax(ligne) : 0;
      if (maxi > 0) {
        const int v = c.Ints(col, ligne);
        const QRect r = Option.rect.adjusted(3, 3, -3, -3);
        P->setPen(CouleurQt(clWindowText));
        P->drawRect(r.adjusted(0, 0, -1, -1));
        if (v > 0) {
          const QRect i = r.adjusted(1, 1, -1, -1);
          P->fillRect(QRect(i.left(), i.top(), (i.width() - 1) * std::min(v, maxi) / maxi, i.height()), QColor(173, 211, 191));
        }
        P->drawText(Option.rect, Qt::AlignCenter, QString::number(v) + "/" + QString::number(maxi));
      }
    } else if (a.CaseACocher) {
      QStyleOptionButton case_;
      case_.rect = Option.rect.adjusted(2, 2, -2, -2);
      case_.state = QStyle::State_Enabled | (a.Coche ? QStyle::State_On : QStyle::State_Off);
      FGrille.style()->drawControl(QStyle::CE_CheckBox, &case_, P, &FGrille);
    } else if (nature != ncImage) {
      std::string t = a.Texte;
      if (FGrille.SurGetTexteAffichage) FGrille.SurGetTexteAffichage(col, ligne, t);
      const bool nombre = nature == ncMontant || nature == ncTaux3 || nature == ncTaux4;
      P->setPen(texte);
      P->drawText(Option.rect.adjusted(3, 2, -3, -2), (nombre ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                  QString::fromStdString(t));
    }
    if (a.Manquante && !lectureSeule) {
      P->setPen(Qt::red);
      P->drawRect(Option.rect.adjusted(0, 0, -1, -1));
    }
    P->restore();
  }

private:
  TKELStringGrid& FGrille;
};

// Draws the sort arrow of the sorted column in its title.
class TEnTeteGrilleTexte : public QHeaderView {
public:
  explicit TEnTeteGrilleTexte(TKELStringGrid& Grille) : QHeaderView(Qt::Horizontal, &Grille), FGrille(Grille) {
    setSectionsClickable(true);
  }

protected:
  void paintSection(QPainter* P, const QRect& Rect, int Section) const override {
    QHeaderView::paintSection(P, Rect, Section);
    const int col = Section + FGrille.Cellules.FixedCols;
    if (!FGrille.TriActif || col != FGrille.Cellules.RecupererColonneTrier()) return;
    const std::string titre = FGrille.Cellules.Cells(col, 0);
    const int largeurTitre = fontMetrics().horizontalAdvance(QString::fromStdString(titre));
    const int image = ImageTriStringGrid(FGrille.Cellules.RecupererSensTri());
    const auto p = PlacerImageTitre(Rect.left() + 4, Rect.right() - 3, titre, largeurTitre, 12, image,
                                    TAlignementTitre::Gauche, true);
    if (!p.Dessiner || !p.XImage) return;
    QStyleOption option;
    option.initFrom(this);
    option.rect = QRect(*p.XImage, Rect.top() + (Rect.height() - 12) / 2, 12, 12);
    style()->drawPrimitive(image == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &option, P, this);
  }

private:
  TKELStringGrid& FGrille;
};

}  // namespace

// ---- Model ---------------------------------------------------------------------------------------------------

TModeleGrilleTexte::TModeleGrilleTexte(TKELStringGrid& Grille) : QAbstractTableModel(&Grille), FGrille(Grille) {}

int TModeleGrilleTexte::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : std::max(0, FGrille.Cellules.RowCount() - FGrille.Cellules.FixedRows);
}

int TModeleGrilleTexte::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : std::max(0, FGrille.Cellules.ColCount() - FGrille.Cellules.FixedCols);
}

QVariant TModeleGrilleTexte::data(const QModelIndex& Index, int Role) const {
  const int col = FGrille.ColDe(Index), ligne = FGrille.LigneDe(Index);
  if (Role == Qt::DisplayRole) return QString::fromStdString(FGrille.Cellules.Affichage(col, ligne).Texte);
  if (Role == Qt::EditRole) return QString::fromStdString(FGrille.Cellules.TexteEdition(col, ligne));
  return {};
}

QVariant TModeleGrilleTexte::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Role != Qt::DisplayRole) return {};
  const TCellulesGrille& c = FGrille.Cellules;
  return QString::fromStdString(Orientation == Qt::Horizontal ? c.Cells(Section + c.FixedCols, 0)
                                                              : c.FixedCols > 0 ? c.Cells(0, Section + c.FixedRows) : "");
}

Qt::ItemFlags TModeleGrilleTexte::flags(const QModelIndex& Index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(Index);
  const int col = FGrille.ColDe(Index), ligne = FGrille.LigneDe(Index);
  if (!FGrille.EstCelluleLectureSeule(col, ligne) && FGrille.Cellules.Nature(col) != ncCoche) f |= Qt::ItemIsEditable;
  return f;
}

bool TModeleGrilleTexte::setData(const QModelIndex& Index, const QVariant& Valeur, int Role) {
  if (Role != Qt::EditRole) return false;
  FGrille.Cellules.EcrireTexteEdition(FGrille.ColDe(Index), FGrille.LigneDe(Index),
                                      Valeur.toString().toStdString());
  emit dataChanged(Index, Index);
  return true;
}

// ---- Grid ------------------------------------------------------------------------------------------------------

TKELStringGrid::TKELStringGrid(QWidget* Parent) : QTableView(Parent), FModele(new TModeleGrilleTexte(*this)) {
  setHorizontalHeader(new TEnTeteGrilleTexte(*this));
  setModel(FModele);
  setItemDelegate(new TDelegueGrilleTexte(*this));
  setShowGrid(true);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Section) {
    if (TriActif && Cellules.Noeuds().empty()) TrierGrille(Section + Cellules.FixedCols, "");
  });
  AppliquerLargeurs();
}

bool TKELStringGrid::EstCelluleLectureSeule(int ACol, int ARow) const {
  if (Cellules.EstCelluleLectureSeule(ACol, ARow)) return true;
  bool lectureSeule = false;
  if (SurGetLectureSeule) SurGetLectureSeule(ACol, ARow, lectureSeule);
  return lectureSeule;
}

void TKELStringGrid::Rafraichir() {
  FModele->Reinitialiser();
  verticalHeader()->setVisible(Cellules.FixedCols > 0);
  horizontalHeader()->setVisible(Cellules.FixedRows > 0);
  AppliquerLargeurs();
  SuivreCourant();
}

void TKELStringGrid::AppliquerLargeurs() {
  for (int c = Cellules.FixedCols; c < Cellules.ColCount(); ++c) {
    const int l = Cellules.ColWidths(c);
    setColumnHidden(c - Cellules.FixedCols, l <= 0);
    if (l > 0) setColumnWidth(c - Cellules.FixedCols, l);
  }
}

void TKELStringGrid::SuivreCourant() {
  if (Cellules.Row >= Cellules.FixedRows && Cellules.Col >= Cellules.FixedCols)
    setCurrentIndex(FModele->index(Cellules.Row - Cellules.FixedRows, Cellules.Col - Cellules.FixedCols));
}

void TKELStringGrid::AllerA(int ACol, int ARow) {
  Cellules.Col = ACol;
  Cellules.Row = ARow;
  SuivreCourant();
}

void TKELStringGrid::TrierGrille(int ACol, const std::string& Ordre) {
  if (currentIndex().isValid()) {
    Cellules.Row = LigneDe(currentIndex());
    Cellules.Col = ColDe(currentIndex());
  }
  Cellules.TrierGrille(ACol, Ordre);
  Rafraichir();
  horizontalHeader()->viewport()->update();
}

void TKELStringGrid::RechercherLigne(const std::vector<std::string>& Textes, const std::vector<int>& Colonnes) {
  struct TFin {
    TKELStringGrid& G;
    ~TFin() { G.Rafraichir(); }
  } fin{*this};
  Cellules.RechercherLigne(Textes, Colonnes);
}

void TKELStringGrid::EffacerFiltre() {
  Cellules.EffacerFiltre();
  Rafraichir();
}

void TKELStringGrid::Regrouper(int Colonne, bool DejaTrier) {
  Cellules.Regrouper(Colonne, DejaTrier);
  Rafraichir();
}

void TKELStringGrid::Degrouper() {
  Cellules.Degrouper();
  Rafraichir();
}

void TKELStringGrid::DeroulerReduireNoeud(int Index, bool Reduire) {
  Cellules.DeroulerReduireNoeud(Index, Reduire);
  Rafraichir();
}

void TKELStringGrid::DeroulerReduireTout(bool Reduire) {
  Cellules.DeroulerReduireTout(Reduire);
  Rafraichir();
}

void TKELStringGrid::ChangerEtatCase(int ACol, int ARow) {
  if (Cellules.Nature(ACol) != ncCoche || EstCelluleLectureSeule(ACol, ARow)) return;
  Cellules.SetBooleans(ACol, ARow, !Cellules.Booleans(ACol, ARow));
  const QModelIndex i = FModele->index(ARow - Cellules.FixedRows, ACol - Cellules.FixedCols);
  emit FModele->dataChanged(i, i);
}

void TKELStringGrid::keyPressEvent(QKeyEvent* Event) {
  const QModelIndex i = currentIndex();
  if ((Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab) && i.isValid()) {
    // The next column with a width to the right; past the last, the first one on the next row (or back to the
    // first data row from the last row).
    int col = ColDe(i), ligne = LigneDe(i);
    int suivante = -1;
    for (int c = col + 1; c < Cellules.ColCount() && suivante < 0; ++c)
      if (Cellules.ColWidths(c) > 0) suivante = c;
    if (suivante < 0) {
      for (int c = Cellules.FixedCols; c < Cellules.ColCount() && suivante < 0; ++c)
        if (Cellules.ColWidths(c) > 0) suivante = c;
      if (suivante < 0) suivante = Cellules.FixedCols;
      ligne = ligne + 1 < Cellules.RowCount() ? ligne + 1 : Cellules.FixedRows;
    }
    AllerA(suivante, ligne);
    return;
  }
  if (Event->key() == Qt::Key_Space && i.isValid()) {
    if (Cellules.Nature(ColDe(i)) == ncCoche) {
      ChangerEtatCase(ColDe(i), LigneDe(i));
      if (LigneDe(i) + 1 < Cellules.RowCount()) AllerA(ColDe(i), LigneDe(i) + 1);
    }
    return;
  }
  QTableView::keyPressEvent(Event);
}

void TKELStringGrid::mouseReleaseEvent(QMouseEvent* Event) {
  const QModelIndex i = indexAt(Event->position().toPoint());
  if (Event->button() == Qt::LeftButton && i.isValid() && Cellules.Nature(ColDe(i)) == ncCoche)
    ChangerEtatCase(ColDe(i), LigneDe(i));
  QTableView::mouseReleaseEvent(Event);
}

}  // namespace kel
