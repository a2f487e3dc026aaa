/*
 * Shows the cell store Cellules in a table view and carries the user's edits back to it. Grid
 * coordinates count the fixed rows and columns, model coordinates do not, so the code adds or
 * takes off FixedRows and FixedCols at each crossing. An edit goes from the delegate through the
 * model's setData to the store. A sort, search or grouping changes the store first and then calls
 * Rafraichir, which brings the view in line. The delegate paints the data cells, while the two
 * headers paint the fixed ones, the tree and their part of the merged areas.
 */
#include "ui/qt/GrilleTexte.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <unordered_map>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>

#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/KELGrid.h"
#include "ui/KELUtilsTheme.h"
#include "foundation/FormatSettings.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/IconesTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/Selection.h"

namespace kel {

namespace {

bool EstNatureNombre(TNatureColonne N) { return N == ncMontant || N == ncTaux3 || N == ncTaux4; }

// The label of a code in "code=label" lines; false when the code is not there.
bool LibelleDuCode(const std::vector<std::string>& Liste, const std::string& Code, std::string& Libelle) {
  // The whole text before the first "=" must equal the code: "12=Achat" answers to "12" and not to
  // "1". A label may itself hold "=", as the cut is at the first one. With a code listed twice,
  // the first line wins.
  for (const std::string& l : Liste) {
    const size_t egal = l.find('=');
    if (egal != std::string::npos && l.compare(0, egal, Code) == 0) {
      Libelle = l.substr(egal + 1);
      return true;
    }
  }
  return false;
}

// The text of a merged area, one line 4 pixels inside the whole area (Zone) after its alignments, drawn only
// on the part of it being painted (Partie): the headers and the viewport each paint theirs.
void DessinerTexteFusion(QPainter& P, const TFusionGrille& F, const QRect& Zone, const QRect& Partie,
                         const std::string& Texte) {
  const Qt::Alignment h = F.AlignementH == afDroite ? Qt::AlignRight : F.AlignementH == afCentreH ? Qt::AlignHCenter
                                                                                                  : Qt::AlignLeft;
  const Qt::Alignment v = F.AlignementV == afBas ? Qt::AlignBottom : F.AlignementV == afCentreV ? Qt::AlignVCenter
                                                                                                : Qt::AlignTop;
  P.save();
  // The text is laid out on the whole area but clipped to the part being painted, within any clip
  // already set, so the pieces drawn by a header and by the viewport line up as one caption.
  P.setClipRect(Partie, Qt::IntersectClip);
  P.drawText(Zone.adjusted(4, 4, -4, -4), h | v | Qt::TextSingleLine, QString::fromStdString(Texte));
  P.restore();
}

// The keys of a cell editor: in a number column the keypad's decimal key types the decimal separator and
// the other of "," and "." is refused; a choice edit showing labels and a check box take no characters
// but ".", the editing keys and Enter.
class TFiltreTouchesEditeur : public QObject {
public:
  TFiltreTouchesEditeur(QObject* Parent, TNatureColonne Nature, bool SansSaisie)
      : QObject(Parent), FNature(Nature), FSansSaisie(SansSaisie) {}

protected:
  // Returning true swallows the key, false passes it to the editor.
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    auto* e = static_cast<QKeyEvent*>(Event);
    const QString texte = e->text();
    if (EstNatureNombre(FNature)) {
      const QChar separateur = QLatin1Char(FormatSettings().DecimalSeparator);
      // With "," as separator, the keypad's "." inserts ",", a "." from the main keyboard is
      // swallowed below and a "," is typed normally. The keypad test must come first, or the
      // keypad's "." would be refused with the others.
      if ((e->modifiers() & Qt::KeypadModifier) && (e->key() == Qt::Key_Period || e->key() == Qt::Key_Comma)) {
        if (auto* edit = qobject_cast<QLineEdit*>(Objet)) edit->insert(QString(separateur));
        return true;
      }
      return (texte == "," || texte == ".") && texte != QString(separateur);
    }
    // Keys without a printable character, such as arrows, Backspace and Enter, still reach the
    // editor.
    if (!FSansSaisie || texte.isEmpty() || !texte.at(0).isPrint()) return false;
    return texte != ".";
  }

private:
  TNatureColonne FNature;
  bool FSansSaisie;
};

// The editor of a choice cell: the code (or its label when codes are not shown) and the "..." button.
class TEditeurChoix : public TEditAvecEllipse {
public:
  TEditeurChoix(QWidget* Parent, TKELStringGrid& Grille, int ACol, int ARow) : TEditAvecEllipse(Parent) {
    // The column and row are those the editor was opened on. ClicBoutonEditeur takes the code by
    // value, so its copy outlives this editor should the view delete it while a chooser is open.
    QObject::connect(Bouton, &QToolButton::clicked, this, [this, &Grille, ACol, ARow] {
      hide();
      Grille.ClicBoutonEditeur(ACol, ARow, Code);
    });
  }
  // The code the cell held when the editor was filled. It is what the button hands on, and what
  // setModelData stores when the edit still shows a label.
  std::string Code;

protected:
  void mouseDoubleClickEvent(QMouseEvent*) override { Bouton->click(); }
};

// Paints a data cell by its column's nature.
class TDelegueGrilleTexte : public QStyledItemDelegate {
public:
  explicit TDelegueGrilleTexte(TKELStringGrid& Grille) : QStyledItemDelegate(&Grille), FGrille(Grille) {}

  // The first case that applies wins: an image drawn by the owner, a group band, a merged area,
  // then the content by nature. The colours are settled before the last three, and the "..."
  // button and the red frame are laid over the content at the end.
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const int col = FGrille.ColDe(Index), ligne = FGrille.LigneDe(Index);
    const TCellulesGrille& c = FGrille.Cellules;
    const bool selection = Option.state & QStyle::State_Selected;
    // Group rows and merged areas are kept out of the owner's drawing, since they are painted as
    // one block further down.
    if (c.Nature(col) == ncImage && FGrille.SurCellDrawImage && FGrille.NoeudDeLigne(ligne) < 0 &&
        !c.FusionDe(col, ligne)) {
      P->save();
      FGrille.SurCellDrawImage(col, ligne, *P, Option.rect, selection);
      P->restore();
      return;
    }
    const TAffichageCellule a = c.Affichage(col, ligne);
    const bool lectureSeule = FGrille.EstCelluleLectureSeule(col, ligne);
    QColor fond = selection ? Option.palette.color(QPalette::Highlight)
                  : lectureSeule ? CouleurQt(FGrille.ColorLectureSeule)
                                 : Option.palette.color(QPalette::Base);
    if (FGrille.ColorierLignePaire && ligne % 2 == 0) fond = CouleurQt(FGrille.CouleurLignePaire);
    QColor texte = selection ? Option.palette.color(QPalette::HighlightedText) : Option.palette.color(QPalette::Text);
    // Negative amounts show in red and positive ones in blue; a zero sign or a selected cell keeps
    // the palette's colour.
    if (!selection && a.Signe != 0) texte = a.Signe < 0 ? QColor(Qt::red) : QColor(Qt::blue);
    if (FGrille.SurCellGetProprietesAffichage) {
      // TColor holds red in its low byte, then green, then blue: the colour (255, 211, 168)
      // becomes 0xA8D3FF. Both colours are read back after the handler, so what it sets wins over
      // the choices above.
      TColor police = static_cast<TColor>(texte.red() | texte.green() << 8 | texte.blue() << 16);
      TColor brosse = static_cast<TColor>(fond.red() | fond.green() << 8 | fond.blue() << 16);
      FGrille.SurCellGetProprietesAffichage(col, ligne, police, brosse, selection);
      texte = CouleurQt(police);
      fond = CouleurQt(brosse);
    }
    P->save();
    if (FGrille.NoeudDeLigne(ligne) >= 0) {
      // The group band across the row (the view spans it), its display text on it.
      if (selection) {
        P->fillRect(Option.rect, fond);
      } else {
        QLinearGradient degrade(Option.rect.topLeft(), Option.rect.bottomLeft());
        degrade.setColorAt(0, Qt::white);
        degrade.setColorAt(1, QColor(255, 211, 168));
        P->fillRect(Option.rect, degrade);
      }
      P->setPen(selection ? texte : Option.palette.color(QPalette::Text));
      P->drawText(Option.rect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                  QString::fromStdString(c.Cells(c.ColonneNomNoeud(), ligne)));
      P->restore();
      return;
    }
    if (const TFusionGrille* f = c.FusionDe(col, ligne)) {
      // A merged area shows the text of its bottom-right cell; the text of one that reaches the fixed row or
      // column is laid on the whole area, the headers painting their part.
      P->fillRect(Option.rect, fond);
      P->setPen(texte);
      // An area lying wholly in the data cells has a span, so Option.rect already covers it. One
      // that starts in a fixed row or column is larger than its span, and its text must be placed
      // on the full rectangle.
      const bool fixe = f->LigneFusion < c.FixedRows || f->ColFusion < c.FixedCols;
      DessinerTexteFusion(*P, *f, fixe ? FGrille.RectangleFusion(*f) : Option.rect, Option.rect, FGrille.TexteFusion(*f));
      P->restore();
      return;
    }
    P->fillRect(Option.rect, fond);
    const TNatureColonne nature = c.Nature(col);
    if (nature == ncBarreProgress) {
      const TColonneGrilleTexte* d = c.Colonne(col);
      // Without a column description or with a maximum of zero the cell stays blank, which also
      // keeps the division below from dividing by zero.
      const int maxi = d ? d->GetValeurMax(ligne) : 0;
      if (maxi > 0) {
        const int v = c.Ints(col, ligne);
        const QRect r = Option.rect.adjusted(3, 3, -3, -3);
        P->setPen(CouleurQt(clWindowText));
        P->drawRect(r.adjusted(0, 0, -1, -1));
        if (v > 0) {
          const QRect i = r.adjusted(1, 1, -1, -1);
          // The product is taken before the division so that integer rounding does not flatten the
          // bar: for 5 out of 20 in an inner width of 101, 100 * 5 / 20 gives 25 pixels. A value
          // above the maximum fills the bar without overflowing it, while the text still shows the
          // real value.
          P->fillRect(QRect(i.left(), i.top(), (i.width() - 1) * std::min(v, maxi) / maxi, i.height()), QColor(173, 211, 191));
        }
        P->drawText(Option.rect, Qt::AlignCenter, QString::number(v) + "/" + QString::number(maxi));
      }
    } else if (a.CaseACocher) {
      // The box is only a drawing, there is no widget behind it: the mouse and the space bar
      // change it through ChangerEtatCase.
      QStyleOptionButton case_;
      case_.rect = Option.rect.adjusted(2, 2, -2, -2);
      case_.state = QStyle::State_Enabled | (a.Coche ? QStyle::State_On : QStyle::State_Off);
      FGrille.style()->drawControl(QStyle::CE_CheckBox, &case_, P, &FGrille);
    } else if (nature != ncImage) {
      std::string t = a.Texte;
      // The owner's handler changes the text shown and nothing else; editing starts from the
      // store's TexteEdition.
      if (FGrille.SurGetTexteAffichage) FGrille.SurGetTexteAffichage(col, ligne, t);
      const bool nombre = nature == ncMontant || nature == ncTaux3 || nature == ncTaux4;
      P->setPen(texte);
      P->drawText(Option.rect.adjusted(3, 2, -3, -2), (nombre ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                  QString::fromStdString(t));
    }
    if (FGrille.AfficheBouton(col, ligne)) {
      QStyleOptionButton bouton;
      const QRect r = Option.rect.adjusted(1, 1, -1, -1);
      // A square as high as the cell less its margins, against the right edge: a cell of 100 by 22
      // at the origin gives a side of 20, from x 79 to 98. mousePressEvent computes the same
      // square to tell a click on the button, so the two must change together.
      bouton.rect = QRect(r.right() - r.height() + 1, r.top(), r.height(), r.height());
      bouton.state = QStyle::State_Enabled |
                     (FGrille.BoutonEnfonce(col, ligne) ? QStyle::State_Sunken : QStyle::State_Raised);
      bouton.text = "...";
      FGrille.style()->drawControl(QStyle::CE_PushButton, &bouton, P, &FGrille);
    }
    // The red frame marks a missing value where the user can fill it in, hence not on a read-only
    // cell.
    if (a.Manquante && !lectureSeule) {
      P->setPen(Qt::red);
      P->drawRect(Option.rect.adjusted(0, 0, -1, -1));
    }
    P->restore();
  }

  // Picks the editor by the column's nature; setEditorData and setModelData then recognise it by
  // its class or its input mask, so a new kind of editor must be handled in all three.
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const int col = FGrille.ColDe(Index), ligne = FGrille.LigneDe(Index);
    const TCellulesGrille& c = FGrille.Cellules;
    const TColonneGrilleTexte* d = c.Colonne(col);
    switch (c.Nature(col)) {
      case ncListe: {
        auto* liste = new QComboBox(Parent);
        if (d)
          for (const std::string& v : d->ListeValeurs) liste->addItem(QString::fromStdString(v));
        liste->setMaxVisibleItems(10);
        return liste;
      }
      case ncChoix: {
        auto* e = new TEditeurChoix(Parent, FGrille, col, ligne);
        // The filter belongs to the editor and goes with it. Typing is blocked only when the edit
        // shows labels, since a label typed by hand would not be a code.
        e->Edit->installEventFilter(new TFiltreTouchesEditeur(e, ncChoix, d && !d->AfficherCode));
        return e;
      }
      case ncDate:
      case ncDateSansJour: {
        auto* e = new QLineEdit(Parent);
        // "0" in a Qt mask is a digit that may be left out, and the space after ";" is the blank
        // character, so an unfilled date reads "  /  /    ". The mask is also how setModelData
        // knows a date editor.
        e->setInputMask(c.Nature(col) == ncDate ? "00/00/0000; " : "00/0000; ");
        return e;
      }
      default: {
        QWidget* e = QStyledItemDelegate::createEditor(Parent, Option, Index);
        if (e && EstNatureNombre(c.Nature(col))) e->installEventFilter(new TFiltreTouchesEditeur(e, c.Nature(col), false));
        return e;
      }
    }
  }

  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override {
    const int col = FGrille.ColDe(Index), ligne = FGrille.LigneDe(Index);
    const TCellulesGrille& c = FGrille.Cellules;
    const std::string texte = c.TexteEdition(col, ligne);
    if (auto* liste = dynamic_cast<QComboBox*>(Editeur)) {
      // A text missing from the list gives index -1: nothing is selected, and setModelData then
      // leaves the cell as it was.
      liste->setCurrentIndex(liste->findText(QString::fromStdString(texte)));
    } else if (auto* choix = dynamic_cast<TEditeurChoix*>(Editeur)) {
      // The real code is kept aside before the edit may show its label instead. A code without a
      // label in the list is shown as it stands.
      choix->Code = texte;
      const TColonneGrilleTexte* d = c.Colonne(col);
      std::string libelle;
      choix->Edit->setText(QString::fromStdString(
          d && !d->AfficherCode && LibelleDuCode(d->ListeValeurs, texte, libelle) ? libelle : texte));
    } else {
      QStyledItemDelegate::setEditorData(Editeur, Index);
    }
  }

  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override {
    const int col = FGrille.ColDe(Index);
    const TCellulesGrille& c = FGrille.Cellules;
    // The editors are told apart by dynamic_cast because TEditeurChoix declares no Q_OBJECT, which
    // qobject_cast would need.
    if (auto* liste = dynamic_cast<QComboBox*>(Editeur)) {
      if (liste->currentIndex() >= 0) Modele->setData(Index, liste->currentText(), Qt::EditRole);
    } else if (auto* choix = dynamic_cast<TEditeurChoix*>(Editeur)) {
      // A typed code, or codes shown, is stored as typed; a label shown stands for the code it was opened on.
      const std::string valeur = choix->Edit->text().toStdString();
      const TColonneGrilleTexte* d = c.Colonne(col);
      std::string libelle;
      // With "1=Vente" and "2=Achat", codes hidden and a cell opened on 1, the edit shows "Vente":
      // that is no code, so the kept code 1 is stored. Were the edit to hold "2", a code of the
      // list, 2 would be stored.
      const bool code = !d || d->AfficherCode || LibelleDuCode(d->ListeValeurs, valeur, libelle);
      Modele->setData(Index, QString::fromStdString(code ? valeur : choix->Code), Qt::EditRole);
    } else if (auto* e = qobject_cast<QLineEdit*>(Editeur); e && !e->inputMask().isEmpty()) {
      // The mask's blanks as typed: an untouched month edit is "  /    " and a blank date edit an empty cell.
      QString t = e->displayText();
      if (c.Nature(col) == ncDate && QString(t).remove('/').trimmed().isEmpty()) t.clear();
      Modele->setData(Index, t, Qt::EditRole);
    } else {
      QStyledItemDelegate::setModelData(Editeur, Modele, Index);
    }
  }

private:
  TKELStringGrid& FGrille;
};

// The fixed column of a grouped grid: the tree lines in grey and, on a group row, its box with "-", or "+"
// when collapsed.
class TColonneFixeGrilleTexte : public QHeaderView {
public:
  explicit TColonneFixeGrilleTexte(TKELStringGrid& Grille) : QHeaderView(Qt::Vertical, &Grille), FGrille(Grille) {
    // A header view built by hand does not take clicks by default. Without this, sectionClicked
    // would not be sent and a group could not be collapsed from its box.
    setSectionsClickable(true);
  }

protected:
  // Drawn over the painted sections, row by row of those shown.
  void paintEvent(QPaintEvent* Event) override {
    QHeaderView::paintEvent(Event);
    // The order matters: sections first, merged areas over them, then the tree on top.
    FGrille.PeindreFusionsFixes(*this);
    const TCellulesGrille& c = FGrille.Cellules;
    if (c.Noeuds().empty() || count() == 0) return;
    QPainter p(viewport());
    // visualIndexAt gives -1 where there is no section. When the rows end above the bottom of the
    // view, the last section is used instead, and only the rows in sight are drawn.
    const int premiere = std::max(0, visualIndexAt(0));
    int derniere = visualIndexAt(viewport()->height() - 1);
    if (derniere < 0) derniere = count() - 1;
    for (int section = premiere; section <= derniere; ++section)
      DessinerArbre(p, QRect(0, sectionViewportPosition(section), viewport()->width(), sectionSize(section)), section);
  }

private:
  // Draws one row's share of the tree: a branch from the centre to the right edge, and trunks up
  // and down that reach a pixel past the row to join its neighbours' lines. The first data row has
  // no upper trunk and the last row no lower one.
  void DessinerArbre(QPainter& P, const QRect& Rect, int Section) const {
    const TCellulesGrille& c = FGrille.Cellules;
    const int ligne = Section + c.FixedRows;
    const int cx = Rect.left() + Rect.width() / 2, cy = Rect.top() + Rect.height() / 2;
    P.setPen(Qt::gray);
    P.drawLine(Rect.right(), cy, cx, cy);
    if (ligne < c.RowCount() - 1) P.drawLine(cx, cy, cx, Rect.bottom() + 1);
    if (ligne > c.FixedRows) P.drawLine(cx, cy, cx, Rect.top() - 1);
    const int index = FGrille.NoeudDeLigne(ligne);
    if (index < 0) return;
    P.setBrush(Qt::white);
    P.setPen(QColor(120, 152, 181));
    // The box is 9 pixels wide around the centre, from cx - 4 to cx + 4, and is filled white to
    // hide the lines crossing under it.
    P.drawRoundedRect(QRect(cx - 4, cy - 4, 9, 9), 2, 2);
    P.setPen(Qt::black);
    P.drawLine(cx - 2, cy, cx + 2, cy);
    // The second stroke turns "-" into "+" for a collapsed group, whose Derouler is false.
    if (!c.Noeuds()[static_cast<size_t>(index)].Derouler) P.drawLine(cx, cy - 2, cx, cy + 2);
    P.setBrush(Qt::NoBrush);
  }

  TKELStringGrid& FGrille;
};

// Draws the sort arrow of the sorted column in its title, and the merged areas of the fixed row over the
// titles (an arrow under an area is covered, as the area is painted after its cells).
class TEnTeteGrilleTexte : public QHeaderView {
public:
  explicit TEnTeteGrilleTexte(TKELStringGrid& Grille) : QHeaderView(Qt::Horizontal, &Grille), FGrille(Grille) {
    // Needed for the titles to send sectionClicked, on which sorting rests.
    setSectionsClickable(true);
  }

protected:
  void paintEvent(QPaintEvent* Event) override {
    QHeaderView::paintEvent(Event);
    FGrille.PeindreFusionsFixes(*this);
  }

  void paintSection(QPainter* P, const QRect& Rect, int Section) const override {
    QHeaderView::paintSection(P, Rect, Section);
    const int col = Section + FGrille.Cellules.FixedCols;
    if (!FGrille.TriActif || col != FGrille.Cellules.RecupererColonneTrier()) return;
    const std::string titre = FGrille.Cellules.Cells(col, 0);
    const int largeurTitre = fontMetrics().horizontalAdvance(QString::fromStdString(titre));
    const int image = ImageTriStringGrid(FGrille.Cellules.RecupererSensTri());
    // The place is worked out from the measured title, the section's inner edges and an arrow 12
    // pixels wide. No arrow is drawn when the answer says so or gives no abscissa.
    const auto p = PlacerImageTitre(Rect.left() + 4, Rect.right() - 3, titre, largeurTitre, 12, image,
                                    TAlignementTitre::Gauche, true);
    if (!p.Dessiner || !p.XImage) return;
    QStyleOption option;
    option.initFrom(this);
    // The arrow is centred in height: in a header 24 pixels high it starts 6 pixels below the top.
    option.rect = QRect(*p.XImage, Rect.top() + (Rect.height() - 12) / 2, 12, 12);
    // The theme's sort arrow when it has one, else the style's own.
    if (const QImage& fleche = ImageTri(image); !fleche.isNull())
      P->drawImage(option.rect, fleche);
    else
      style()->drawPrimitive(image == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &option, P,
                             this);
  }

private:
  TKELStringGrid& FGrille;
};

}  // namespace

// ---- Model ---------------------------------------------------------------------------------------------------

TModeleGrilleTexte::TModeleGrilleTexte(TKELStringGrid& Grille) : QAbstractTableModel(&Grille), FGrille(Grille) {}

int TModeleGrilleTexte::rowCount(const QModelIndex& Parent) const {
  // The table is flat, so a valid parent has no children. Fixed rows are left to the header: 10
  // rows with 1 fixed give 9, and a store with fewer rows than its fixed count gives 0 instead of
  // a negative number.
  return Parent.isValid() ? 0 : std::max(0, FGrille.Cellules.RowCount() - FGrille.Cellules.FixedRows);
}

int TModeleGrilleTexte::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : std::max(0, FGrille.Cellules.ColCount() - FGrille.Cellules.FixedCols);
}

// The display text here comes straight from the store, without SurGetTexteAffichage, which the
// delegate applies while painting. A reader of the model may thus get another text than the one on
// screen.
QVariant TModeleGrilleTexte::data(const QModelIndex& Index, int Role) const {
  const int col = FGrille.ColDe(Index), ligne = FGrille.LigneDe(Index);
  if (Role == Qt::DisplayRole) return QString::fromStdString(FGrille.Cellules.Affichage(col, ligne).Texte);
  if (Role == Qt::EditRole) return QString::fromStdString(FGrille.Cellules.TexteEdition(col, ligne));
  return {};
}

QVariant TModeleGrilleTexte::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Role != Qt::DisplayRole) return {};
  const TCellulesGrille& c = FGrille.Cellules;
  // Titles come from row 0 and row captions from column 0, whatever the number of fixed rows and
  // columns.
  return QString::fromStdString(Orientation == Qt::Horizontal ? c.Cells(Section + c.FixedCols, 0)
                                                              : c.FixedCols > 0 ? c.Cells(0, Section + c.FixedRows) : "");
}

Qt::ItemFlags TModeleGrilleTexte::flags(const QModelIndex& Index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(Index);
  const int col = FGrille.ColDe(Index), ligne = FGrille.LigneDe(Index);
  // A check box never opens an editor, even where it may be changed: ChangerEtatCase toggles it in
  // place.
  if (!FGrille.EstCelluleLectureSeule(col, ligne) && FGrille.Cellules.Nature(col) != ncCoche) f |= Qt::ItemIsEditable;
  return f;
}

bool TModeleGrilleTexte::setData(const QModelIndex& Index, const QVariant& Valeur, int Role) {
  if (Role != Qt::EditRole) return false;
  FGrille.Cellules.EcrireTexteEdition(FGrille.ColDe(Index), FGrille.LigneDe(Index),
                                      Valeur.toString().toStdString());
  // Only this cell is announced as changed. A write that alters rows, columns or groups needs
  // Rafraichir instead.
  emit dataChanged(Index, Index);
  return true;
}

// ---- Grid ------------------------------------------------------------------------------------------------------

TKELStringGrid::TKELStringGrid(QWidget* Parent) : QTableView(Parent), FModele(new TModeleGrilleTexte(*this)) {
  setHorizontalHeader(new TEnTeteGrilleTexte(*this));
  setVerticalHeader(new TColonneFixeGrilleTexte(*this));
  setModel(FModele);
  setItemDelegate(new TDelegueGrilleTexte(*this));
  setShowGrid(true);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Section) {
    // Sorting from the titles is off while the grid is grouped. The section number lacks the fixed
    // columns, which are added to get the store's column.
    if (TriActif && Cellules.Noeuds().empty()) TrierGrille(Section + Cellules.FixedCols, "");
  });
  // A click in the fixed column of a group row collapses or expands the group.
  connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int Section) {
    int index = -1;
    // The group's present state is passed as the wish to reduce: an expanded one (Derouler true)
    // is collapsed, a collapsed one expanded.
    if (Cellules.EstNoeud(Section + Cellules.FixedRows, index))
      DeroulerReduireNoeud(index, Cellules.Noeuds()[static_cast<size_t>(index)].Derouler);
  });
  AppliquerLargeurs();
}

bool TKELStringGrid::EstCelluleLectureSeule(int ACol, int ARow) const {
  // The store has the first word: the owner's handler can make a cell read-only but cannot open
  // one that the store closes.
  if (Cellules.EstCelluleLectureSeule(ACol, ARow)) return true;
  bool lectureSeule = false;
  if (SurGetLectureSeule) SurGetLectureSeule(ACol, ARow, lectureSeule);
  return lectureSeule;
}

// Must follow a change of the rows, columns, widths or groups of Cellules. The order counts: the
// model first, then the widths, which hide columns, then the spans, which look for the first
// column not hidden, and at last the current cell, taken from the store's Row and Col.
void TKELStringGrid::Rafraichir() {
  FModele->Reinitialiser();
  verticalHeader()->setVisible(Cellules.FixedCols > 0);
  horizontalHeader()->setVisible(Cellules.FixedRows > 0);
  AppliquerLargeurs();
  AppliquerFusions();
  SuivreCourant();
}

void TKELStringGrid::AppliquerFusions() {
  clearSpans();
  const TCellulesGrille& c = Cellules;
  const int colonnes = c.ColCount() - c.FixedCols;
  // One entry for each row of the grid, fixed ones included, with -1 for a row that heads no
  // group. It is rebuilt even without groups, so that no answer is left over from earlier rows.
  FNoeudDeLigne.assign(static_cast<size_t>(c.RowCount()), -1);
  if (!c.Noeuds().empty() && c.ColonneNomNoeud() >= 0) {
    // The group rows found once: a row is a group row when its text in the name column is the display text
    // of the first group whose name or display text it is (as EstNoeud tells), through a map.
    const auto& noeuds = c.Noeuds();
    std::vector<std::string> affichages;
    std::unordered_map<std::string, int> premier;
    // emplace does not replace an existing key, so the first group with a given name or display
    // text keeps it. The index found leads to that group's display text in affichages, which
    // therefore grows in step with the groups.
    for (size_t i = 0; i < noeuds.size(); ++i) {
      affichages.push_back(noeuds[i].Affichage());
      if (!noeuds[i].NomNoeud.empty()) premier.emplace(noeuds[i].NomNoeud, static_cast<int>(i));
      premier.emplace(affichages.back(), static_cast<int>(i));
    }
    int premiere = 0;
    while (premiere < colonnes && isColumnHidden(premiere)) ++premiere;
    for (int r = c.FixedRows; r < c.RowCount(); ++r) {
      const std::string& t = c.Cells(c.ColonneNomNoeud(), r);
      if (t.empty()) continue;
      const auto it = premier.find(t);
      // Finding the text is not enough. Say a group is named "Nord" and displayed as "Nord (3)": a
      // row reading "Nord" finds the group but is an ordinary row, while one reading "Nord (3)" is
      // its heading.
      if (it == premier.end() || affichages[static_cast<size_t>(it->second)] != t) continue;
      // Recorded even when a single column is shown and no span is set, because painting and the
      // tree rely on this table and not on the spans.
      FNoeudDeLigne[static_cast<size_t>(r)] = it->second;
      // Group rows are one band from the first shown column.
      if (colonnes - premiere > 1) setSpan(r - c.FixedRows, premiere, 1, colonnes - premiere);
    }
    // Group bands and merged areas do not mix: a grouped grid gets no span from the areas.
    return;
  }
  if (!c.FusionsActives()) return;
  // The data part of each area; an area that overlaps an earlier one is not its own in the grid's eyes.
  for (const TFusionGrille& f : c.Fusions()) {
    // Only data cells can take a span, so the area is cut to them: with 1 fixed column, an area
    // from column 0 over 3 columns becomes columns 1 to 2. Nothing is set for an area left empty
    // by the cut or reduced to one cell, which Qt refuses as a span.
    const int col0 = std::max(f.ColFusion, c.FixedCols), ligne0 = std::max(f.LigneFusion, c.FixedRows);
    const int col1 = std::min(f.ColFusion + f.PlageX, c.ColCount()) - 1;
    const int ligne1 = std::min(f.LigneFusion + f.PlageY, c.RowCount()) - 1;
    if (col1 < col0 || ligne1 < ligne0 || (col1 == col0 && ligne1 == ligne0)) continue;
    // Qt does not accept overlapping spans, so the four corners must all belong to this very area.
    // FusionDe answers with the area that owns a cell, and the test compares addresses, not
    // contents.
    if (c.FusionDe(col0, ligne0) != &f || c.FusionDe(col1, ligne1) != &f || c.FusionDe(col0, ligne1) != &f ||
        c.FusionDe(col1, ligne0) != &f)
      continue;
    setSpan(ligne0 - c.FixedRows, col0 - c.FixedCols, ligne1 - ligne0 + 1, col1 - col0 + 1);
  }
}

void TKELStringGrid::FusionnerCellule(int ACol, int ARow, int PlageX, int PlageY, TAlignementFusionH AlignementH,
                                      TAlignementFusionV AlignementV) {
  Cellules.FusionnerCellule(ACol, ARow, PlageX, PlageY, AlignementH, AlignementV);
  AppliquerFusions();
  // The viewport and both headers are repainted, since an area touching the fixed cells is drawn
  // in pieces by each of them.
  viewport()->update();
  horizontalHeader()->viewport()->update();
  verticalHeader()->viewport()->update();
}

// Gives the horizontal extent of columns C0 to C1 in viewport coordinates, Fin being one past the
// last pixel. The fixed column lies at the left of zero: with row headers 30 wide and column 1 at
// x 0, 50 wide, columns 0 to 1 give -30 and 50. When none of them is shown it returns false and
// leaves Debut and Fin untouched.
bool TKELStringGrid::EtendueColonnes(int C0, int C1, int& Debut, int& Fin) const {
  const TCellulesGrille& c = Cellules;
  bool trouvee = false;
  for (int col = std::max(C0, 0); col <= std::min(C1, c.ColCount() - 1); ++col) {
    int x = 0, largeur = 0;
    if (col >= c.FixedCols) {
      const int section = col - c.FixedCols;
      if (isColumnHidden(section)) continue;
      x = columnViewportPosition(section);
      largeur = columnWidth(section);
    } else if (col == 0 && verticalHeader()->isVisible()) {
      // Only the first fixed column is shown, as the row headers.
      largeur = verticalHeader()->width();
      x = -largeur;
    }
    if (largeur <= 0) continue;
    // Hidden columns were passed over, so the start comes from the first one with a width and the
    // end from the last.
    if (!trouvee) Debut = x;
    Fin = x + largeur;
    trouvee = true;
  }
  return trouvee;
}

// The vertical counterpart of EtendueColonnes: the fixed row lies above zero, so a header 20 high
// spans -20 to 0 and the data rows follow from there.
bool TKELStringGrid::EtendueLignes(int R0, int R1, int& Debut, int& Fin) const {
  const TCellulesGrille& c = Cellules;
  bool trouvee = false;
  // Only the first fixed row is shown, as the column headers; data rows are never hidden.
  if (R0 <= 0 && R1 >= 0 && c.FixedRows > 0 && horizontalHeader()->isVisible() && horizontalHeader()->height() > 0) {
    Debut = -horizontalHeader()->height();
    Fin = 0;
    trouvee = true;
  }
  const int d0 = std::max(R0, c.FixedRows), d1 = std::min(R1, c.RowCount() - 1);
  if (d0 <= d1) {
    if (!trouvee) Debut = rowViewportPosition(d0 - c.FixedRows);
    // Only the first and last data rows are measured, which is enough because no row between them
    // is hidden.
    Fin = rowViewportPosition(d1 - c.FixedRows) + rowHeight(d1 - c.FixedRows);
    trouvee = true;
  }
  return trouvee;
}

QRect TKELStringGrid::RectangleFusion(const TFusionGrille& Fusion) const {
  const TCellulesGrille& c = Cellules;
  // Spans beyond the grid are cut to it (and kept clear of overflow).
  const int colFin = Fusion.ColFusion + std::clamp(Fusion.PlageX, 0, c.ColCount()) - 1;
  const int ligneFin = Fusion.LigneFusion + std::clamp(Fusion.PlageY, 0, c.RowCount()) - 1;
  int gauche = 0, droite = 0, haut = 0, bas = 0;
  if (!EtendueColonnes(Fusion.ColFusion, colFin, gauche, droite) ||
      !EtendueLignes(Fusion.LigneFusion, ligneFin, haut, bas))
    return {};
  // An area of the fixed row whose first column has scrolled out starts at the first column shown, so that
  // its caption stays in sight; one of the fixed column likewise at the top row shown.
  if (Fusion.LigneFusion < c.FixedRows && Fusion.ColFusion >= c.FixedCols) {
    // With columns 1 to 3 each 100 wide and the first scrolled out, the area would run from -100
    // to 200; it is brought to start at 0, so its caption is aligned on the 200 pixels still in
    // sight.
    const int premiere = columnAt(0);
    if (premiere >= 0) gauche = std::max(gauche, columnViewportPosition(premiere));
  }
  if (Fusion.ColFusion < c.FixedCols && Fusion.LigneFusion >= c.FixedRows) {
    const int premiere = rowAt(0);
    if (premiere >= 0) haut = std::max(haut, rowViewportPosition(premiere));
  }
  if (droite <= gauche || bas <= haut) return {};
  // QRect's second corner belongs to the rectangle, while droite and bas are one past the end,
  // hence the -1.
  return QRect(QPoint(gauche, haut), QPoint(droite - 1, bas - 1));
}

std::string TKELStringGrid::TexteFusion(const TFusionGrille& Fusion) const {
  const int colFin = Fusion.ColFusion + Fusion.PlageX - 1, ligneFin = Fusion.LigneFusion + Fusion.PlageY - 1;
  // The bottom-right cell carries the text. In a fixed row or column it is taken raw; elsewhere it
  // goes through the column's formatting and the owner's handler, as a plain cell does.
  if (ligneFin < Cellules.FixedRows || colFin < Cellules.FixedCols) return Cellules.Cells(colFin, ligneFin);
  std::string t = Cellules.Affichage(colFin, ligneFin).Texte;
  if (SurGetTexteAffichage) SurGetTexteAffichage(colFin, ligneFin, t);
  return t;
}

// Called by each header after it has painted its own sections. It covers them with the part of
// each merged area that falls in that header, while the delegate paints the part in the data
// cells.
void TKELStringGrid::PeindreFusionsFixes(QHeaderView& EnTete) const {
  const TCellulesGrille& c = Cellules;
  if (!c.FusionsActives()) return;
  const bool ligneFixe = EnTete.orientation() == Qt::Horizontal;
  // The header's band in the viewport's coordinates; the painter takes those coordinates.
  const QRect bande = ligneFixe ? QRect(0, -EnTete.height(), EnTete.viewport()->width(), EnTete.height())
                                : QRect(-EnTete.width(), 0, EnTete.width(), EnTete.viewport()->height());
  QPainter p(EnTete.viewport());
  // The areas are in the viewport's coordinates, where a header 20 high occupies -20 to 0.
  // Shifting the painter by 20 brings that band to the header's own 0 to 20.
  p.translate(-bande.topLeft());
  for (const TFusionGrille& f : c.Fusions()) {
    // The horizontal header takes the areas that start in a fixed row, the vertical one those that
    // start in a fixed column; an area that does both is painted in part by each.
    if (ligneFixe ? f.LigneFusion >= c.FixedRows : f.ColFusion >= c.FixedCols) continue;
    // An area whose bottom-right cell belongs to an earlier one is never painted as a whole.
    if (c.FusionDe(f.ColFusion + f.PlageX - 1, f.LigneFusion + f.PlageY - 1) != &f) continue;
    const QRect zone = RectangleFusion(f);
    const QRect partie = zone & bande;
    if (partie.isEmpty()) continue;
    QStyleOptionHeader section;
    section.initFrom(&EnTete);
    section.rect = partie;
    section.orientation = EnTete.orientation();
    // A section among others: its edge drawn where the area ends, unless it reaches the last column.
    section.position = ligneFixe && f.ColFusion + f.PlageX >= c.ColCount() ? QStyleOptionHeader::End
                                                                           : QStyleOptionHeader::Middle;
    section.state |= QStyle::State_Raised;
    if (ligneFixe) section.state |= QStyle::State_Horizontal;
    EnTete.style()->drawControl(QStyle::CE_HeaderSection, &section, &p, &EnTete);
    p.setPen(EnTete.palette().color(QPalette::ButtonText));
    DessinerTexteFusion(p, f, zone, partie, TexteFusion(f));
  }
}

bool TKELStringGrid::AfficheBouton(int ACol, int ARow) const {
  const TColonneGrilleTexte* d = Cellules.Colonne(ACol);
  // This compares positions in the enumeration: natures from ncChoix on have no button of this
  // kind, so where a new nature is inserted matters. A choice cell has its button in its editor
  // instead.
  if (!d || !d->AfficherBouton || Cellules.Nature(ACol) >= ncChoix) return false;
  // Without a handler the button shows on every row of the column.
  return !SurAffichageBouton || SurAffichageBouton(ACol, ARow);
}

// Valeur is a working copy which the owner's handler or the standard chooser may change. The cell
// is written at the end, and only when the choice succeeded and differs from what the cell holds.
void TKELStringGrid::ClicBoutonEditeur(int ACol, int ARow, std::string Valeur) {
  if (Cellules.Nature(ACol) != ncChoix) return;
  if (SurCellBtnClic) {
    // The owner's handler that fails is told; the cell stays as it was.
    bool fait = false;
    ExecuterActionFenetre([&] {
      SurCellBtnClic(ACol, ARow, Valeur);
      fait = true;
    });
    if (!fait) return;
  } else {
    const TColonneGrilleTexte* d = Cellules.Colonne(ACol);
    // A chooser closed without a choice, or a column without a description, leaves the cell alone.
    if (!d || !TFormChoixListe::AfficherFeuille(d->ListeValeurs, Valeur, "Sélectionner", !d->AfficherCode)) return;
  }
  if (Valeur == Cellules.Cells(ACol, ARow)) return;
  const QModelIndex i = FModele->index(ARow - Cellules.FixedRows, ACol - Cellules.FixedCols);
  // Writing through the model also announces the change, so the cell is repainted.
  FModele->setData(i, QString::fromStdString(Valeur), Qt::EditRole);
}

void TKELStringGrid::AppliquerLargeurs() {
  // A grouped grid draws its tree in the fixed column: the column takes its own width then (at least the
  // box's), else the width of its texts.
  if (!Cellules.Noeuds().empty() && Cellules.FixedCols > 0) {
    verticalHeader()->setFixedWidth(std::max(Cellules.ColWidths(0), 16));
  } else {
    // setFixedWidth set both the minimum and the maximum; both must be released when the grid is
    // no longer grouped, or the column would keep the tree's width.
    verticalHeader()->setMinimumWidth(0);
    verticalHeader()->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  for (int c = Cellules.FixedCols; c < Cellules.ColCount(); ++c) {
    const int l = Cellules.ColWidths(c);
    // A width of zero or less means a hidden column. It is shown again as soon as its width is
    // positive, and only then given that width.
    setColumnHidden(c - Cellules.FixedCols, l <= 0);
    if (l > 0) setColumnWidth(c - Cellules.FixedCols, l);
  }
}

void TKELStringGrid::SuivreCourant() {
  // A current cell in the fixed part has no model index, so the view's current cell is left as it
  // is.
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
    // The store is told the cell current in the view before its rows move, and Rafraichir then
    // places the view on the Row and Col that the store has after the sort.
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
    // The refresh sits in a destructor so that it also runs when the search throws, leaving the
    // view in line with whatever rows the store then has.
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
  // The gate shared by the mouse and the space bar: a cell of another nature or a read-only one is
  // left unchanged.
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
    // With columns 1 to 3, column 2 of width zero and rows 1 to 4, the key goes from column 1 to
    // 3, then to column 1 of the next row, and from the end of row 4 back to row 1.
    for (int c = col + 1; c < Cellules.ColCount() && suivante < 0; ++c)
      if (Cellules.ColWidths(c) > 0) suivante = c;
    if (suivante < 0) {
      for (int c = Cellules.FixedCols; c < Cellules.ColCount() && suivante < 0; ++c)
        if (Cellules.ColWidths(c) > 0) suivante = c;
      // Reached when no column has a width: the first data column is taken so that the index stays
      // valid.
      if (suivante < 0) suivante = Cellules.FixedCols;
      ligne = ligne + 1 < Cellules.RowCount() ? ligne + 1 : Cellules.FixedRows;
    }
    AllerA(suivante, ligne);
    return;
  }
  // Space is consumed whatever the cell, so it neither starts an edit nor changes the selection.
  // On a check box it toggles and moves down a row, which lets a column be ticked with repeated
  // presses; the last row stays put.
  if (Event->key() == Qt::Key_Space && i.isValid()) {
    if (Cellules.Nature(ColDe(i)) == ncCoche) {
      ChangerEtatCase(ColDe(i), LigneDe(i));
      if (LigneDe(i) + 1 < Cellules.RowCount()) AllerA(ColDe(i), LigneDe(i) + 1);
    }
    return;
  }
  QTableView::keyPressEvent(Event);
}

void TKELStringGrid::mousePressEvent(QMouseEvent* Event) {
  const QModelIndex i = indexAt(Event->position().toPoint());
  // Any earlier press is forgotten first, so a release can only complete the press that came just
  // before it.
  FColBouton = FLigneBouton = -1;
  if (Event->button() == Qt::LeftButton && i.isValid() && AfficheBouton(ColDe(i), LigneDe(i))) {
    FEtatBouton = 1;
    const QRect r = visualRect(i).adjusted(1, 1, -1, -1);
    if (QRect(r.right() - r.height() + 1, r.top(), r.height(), r.height()).contains(Event->position().toPoint())) {
      FColBouton = ColDe(i);
      FLigneBouton = LigneDe(i);
      FEtatBouton = 3;
      viewport()->update(visualRect(i));
      // The view does not see a press on the button: the current cell stays where it was and no
      // edit starts. Elsewhere in the cell the press goes on as usual.
      return;
    }
  }
  QTableView::mousePressEvent(Event);
}

void TKELStringGrid::mouseReleaseEvent(QMouseEvent* Event) {
  const QModelIndex i = indexAt(Event->position().toPoint());
  if (Event->button() == Qt::LeftButton && i.isValid() && Cellules.Nature(ColDe(i)) == ncImage) {
    if (SurCellClicImage) ExecuterActionFenetre([&] { SurCellClicImage(ColDe(i), LigneDe(i)); });
  } else if (FColBouton >= 0 && Event->button() == Qt::LeftButton) {
    // The pressed cell is copied and cleared before the handler runs, so no press is left pending
    // while it works, for instance in a window it opens.
    const int col = FColBouton, ligne = FLigneBouton;
    FColBouton = FLigneBouton = -1;
    FEtatBouton = 1;
    const QModelIndex presse = FModele->index(ligne - Cellules.FixedRows, col - Cellules.FixedCols);
    viewport()->update(visualRect(presse));
    // The release must fall in the pressed cell, though not necessarily on the button itself;
    // dragging to another cell cancels the click.
    if (i.isValid() && ColDe(i) == col && LigneDe(i) == ligne && AfficheBouton(col, ligne) && SurCellBtnClic) {
      std::string valeur = Cellules.Cells(col, ligne);
      bool fait = false;
      ExecuterActionFenetre([&] {
        SurCellBtnClic(col, ligne, valeur);
        fait = true;
      });
      // A handler that failed has already been reported, and whatever it did to the text is
      // dropped. An unchanged text is not written.
      if (fait && valeur != Cellules.Cells(col, ligne)) FModele->setData(i, QString::fromStdString(valeur), Qt::EditRole);
    }
  }
  if (Event->button() == Qt::LeftButton && i.isValid() && Cellules.Nature(ColDe(i)) == ncCoche)
    ChangerEtatCase(ColDe(i), LigneDe(i));
  QTableView::mouseReleaseEvent(Event);
}

bool TKELStringGrid::EstDerniereCell() const {
  // Finds the last column with a width, so hidden ones at the end do not count: with 5 columns and
  // the last of width zero, column 3 is the last. If no column has a width, it stays 0.
  int derniere = 0;
  for (int c = Cellules.ColCount() - 1; c >= 0 && derniere == 0; --c)
    if (Cellules.ColWidths(c) > 0) derniere = c;
  const QModelIndex i = currentIndex();
  const int col = i.isValid() ? ColDe(i) : Cellules.Col, ligne = i.isValid() ? LigneDe(i) : Cellules.Row;
  return col >= derniere && ligne == Cellules.RowCount() - 1;
}

void TKELStringGrid::RafraichirLigne(int ARow) {
  if (ARow < Cellules.FixedRows || ARow >= Cellules.RowCount()) return;
  const int ligne = ARow - Cellules.FixedRows;
  // Repaints the whole width of the row in the viewport, and in the row headers below, without any
  // model signal: use it when only colours or texts computed while painting have changed.
  viewport()->update(QRect(0, rowViewportPosition(ligne), viewport()->width(), rowHeight(ligne)));
  QHeaderView* fixe = verticalHeader();
  if (fixe->isVisible())
    fixe->viewport()->update(QRect(0, fixe->sectionViewportPosition(ligne), fixe->viewport()->width(), fixe->sectionSize(ligne)));
}

void TKELStringGrid::currentChanged(const QModelIndex& Courant, const QModelIndex& Precedent) {
  QTableView::currentChanged(Courant, Precedent);
  // An invalid index, which the view may give when it loses its current cell, must not reach the
  // store: its Row and Col keep the last place, which SuivreCourant goes back to.
  if (Courant.isValid()) {
    Cellules.Col = ColDe(Courant);
    Cellules.Row = LigneDe(Courant);
  }
  // The outline follows the current cell: the rows it leaves and reaches are painted again (whole, for
  // merged areas and row outlines).
  if (SurAffichageRectangleSelection) viewport()->update();
}

void TKELStringGrid::scrollContentsBy(int Dx, int Dy) {
  QTableView::scrollContentsBy(Dx, Dy);
  // The outline is placed on what is shown: moved pixels would carry the old one. Merged areas are placed
  // on what is shown too (an area's caption follows its first column shown): the whole grid is repainted.
  if (SurAffichageRectangleSelection || Cellules.FusionsActives()) viewport()->update();
  if (Cellules.FusionsActives()) {
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
  }
}

// Gives the rectangle to outline, in viewport coordinates, and the current cell in grid
// coordinates. Without a current cell the rectangle is null and ACol and ARow are untouched. It
// starts from the current cell, widens to the selection, then to whole rows or to a merged area.
QRect TKELStringGrid::CalculerRectangleSelection(int& ACol, int& ARow) const {
  const QModelIndex courant = currentIndex();
  if (!courant.isValid()) return {};
  const int colonnes = FModele->columnCount();
  // The first column shown at the left edge, and the last with a width.
  int premiere = columnAt(0);
  if (premiere < 0) premiere = 0;
  int derniere = -1;
  for (int c = colonnes - 1; c >= 0 && derniere < 0; --c)
    if (!isColumnHidden(c) && columnWidth(c) > 0) derniere = c;
  ACol = ColDe(courant);
  ARow = LigneDe(courant);
  int colonne = courant.column();
  const int x = columnViewportPosition(colonne);
  // When the current column is scrolled out of sight, the first shown one stands in for it, since
  // its rectangle has the same top and bottom.
  if (x + columnWidth(colonne) <= 0 || x >= viewport()->width()) colonne = premiere;
  QRect r = visualRect(FModele->index(courant.row(), colonne));
  const bool lignes = selectionBehavior() == QAbstractItemView::SelectRows;
  if (selectionMode() == QAbstractItemView::ContiguousSelection || selectionMode() == QAbstractItemView::ExtendedSelection) {
    const QItemSelection s = selectionModel()->selection();
    if (!s.isEmpty()) {
      // The selection may consist of several ranges; the outline takes the smallest block of rows
      // and columns holding them all, gaps included.
      int haut = s.first().top(), bas = s.first().bottom(), gauche = s.first().left(), droite = s.first().right();
      for (const QItemSelectionRange& p : s) {
        haut = std::min(haut, p.top());
        bas = std::max(bas, p.bottom());
        gauche = std::min(gauche, p.left());
        droite = std::max(droite, p.right());
      }
      // Rows scrolled out bring the outline's edge to the first or last row fully shown.
      const int t = std::max(0, rowAt(0));
      int dernierVisible = rowAt(viewport()->height() - 1);
      if (dernierVisible < 0) dernierVisible = FModele->rowCount() - 1;
      // A last row cut by the bottom edge is dropped, unless it is the only one in sight.
      if (dernierVisible > t && rowViewportPosition(dernierVisible) + rowHeight(dernierVisible) > viewport()->height())
        --dernierVisible;
      // With rows 2 to 50 selected and rows 10 to 29 fully shown, the outline's top comes from row
      // 10 and its bottom from row 29.
      const QRect rh = visualRect(FModele->index(std::max(haut, t), gauche));
      const QRect rb = visualRect(FModele->index(std::min(bas, dernierVisible), droite));
      r.setTop(rh.top());
      r.setBottom(rb.bottom());
    }
  }
  if (lignes && derniere >= 0) {
    // When whole rows are selected, the outline runs from the first column in sight to the last
    // one with a width.
    r.setLeft(columnViewportPosition(premiere));
    r.setRight(visualRect(FModele->index(courant.row(), derniere)).right());
  } else if (!lignes) {
    // Within a merged area, the area's own rectangle, less a pixel above and below.
    if (const TFusionGrille* f = Cellules.FusionDe(ACol, ARow)) {
      // An area starting in the fixed cells has its span anchored at its first data cell, the same
      // start that AppliquerFusions computes, so that cell's visual rectangle is the whole span.
      const int col0 = std::max(f->ColFusion, Cellules.FixedCols), ligne0 = std::max(f->LigneFusion, Cellules.FixedRows);
      const QRect zone = visualRect(FModele->index(ligne0 - Cellules.FixedRows, col0 - Cellules.FixedCols));
      if (zone.isValid()) r = zone.adjusted(0, 1, 0, -1);
    }
  }
  return r;
}

void TKELStringGrid::paintEvent(QPaintEvent* Event) {
  // The cells are painted first, as the outline lies over them.
  QTableView::paintEvent(Event);
  // Cleared before the early exits, so the rectangle kept is the one drawn by this paint or none.
  FRectangleSelection = QRect();
  if (!SurAffichageRectangleSelection) return;
  int col = -1, ligne = -1;
  QRect r = CalculerRectangleSelection(col, ligne);
  if (!r.isValid()) return;
  QPen stylo(CouleurQt(clWindowText));
  stylo.setWidth(1);
  // The handler is given the pen and the rectangle before they are used; the edges below are
  // computed from both as they stand after the call.
  SurAffichageRectangleSelection(col, ligne, stylo, r);
  // Brought in by the pen's width, its right and bottom edges taken one past the cell.
  const int w = std::max(1, stylo.width());
  int gauche = r.left(), haut = r.top(), droite = r.left() + r.width(), bas = r.top() + r.height();
  // For a cell 100 wide from x 10, the edges start at 10 and 110. A pen of 1 gives 10 and 109, one
  // of 2 gives 11 and 109, one of 3 gives 11 and 108: the stroke, centred on its line, stays
  // within the cell.
  if (w == 1) {
    --droite;
    --bas;
  } else if (w % 2 == 0) {
    gauche += w / 2, haut += w / 2, droite -= w / 2, bas -= w / 2;
  } else {
    gauche += w / 2, haut += w / 2, droite -= w / 2 + 1, bas -= w / 2 + 1;
  }
  // A rectangle too small to hold an outline once the pen's width is taken off is not drawn.
  if (bas - haut <= 1 || droite - gauche <= 1) return;
  FRectangleSelection = QRect(QPoint(gauche, haut), QPoint(droite - 1, bas - 1));
  QPainter p(viewport());
  p.setPen(stylo);
  p.setBrush(Qt::NoBrush);
  // drawRect's outline reaches one pixel past the width it is given, so the width is reduced by
  // one: with edges 10 and 109 it runs from 10 to 108, as in FRectangleSelection.
  p.drawRect(QRect(gauche, haut, droite - gauche - 1, bas - haut - 1));
}

}  // namespace kel
