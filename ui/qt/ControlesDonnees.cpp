/*
 * Ties Qt widgets to the dataset behind a TDataSource: a table model with its grid, controls for
 * one field, and a navigator. A change in the dataset reaches a widget through its link object,
 * whose callback reads the state or the field again. The operator's input goes the other way: the
 * dataset is moved or put in edit state first, then the field is set. Flags such as FSynchro,
 * FAffichage and FEcriture stop one direction from setting off the other. Edits and memos hold
 * typed text back until the focus leaves or the source calls the writer they registered. Errors
 * met in these handlers are mostly told on the spot, since an exception must not cross Qt's event
 * dispatch.
 */
#include "ui/qt/ControlesDonnees.h"

#include "ui/qt/ExecuterActionFenetre.h"

#include <algorithm>
#include <cctype>

#include <QAbstractItemModel>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/PressePapier.h"
#include "ui/TAttente.h"
#include "ui/D_Theme.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/IconesTheme.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

QString VersQt(const std::string& s) { return QString::fromStdString(s); }

// Draws the sort arrow of a caption that carries a direction marker, beside the title.
class TEnTeteDBGrid : public QHeaderView {
public:
  TEnTeteDBGrid(TDBGrid& Grille) : QHeaderView(Qt::Horizontal, &Grille), FGrille(Grille) {
    // QTableView makes its own default header clickable, but a QHeaderView built directly is not;
    // without this a click on a heading would send no signal.
    setSectionsClickable(true);
  }

protected:
  void paintSection(QPainter* Peintre, const QRect& Rect, int Section) const override {
    // The base paints the whole section first, so the arrow lands on top of the finished heading.
    // The caption is then read from the model, because the direction marker is part of its text
    // and TitreTrieDataGrid separates the two.
    QHeaderView::paintSection(Peintre, Rect, Section);
    if (!FGrille.GestionIconeTrieAuto()) return;
    const QString caption = model()->headerData(Section, Qt::Horizontal, Qt::DisplayRole).toString();
    const auto tri = TitreTrieDataGrid(caption.toStdString());
    if (!tri) return;
    const QFontMetrics metriques(font());
    const int largeurTitre = metriques.horizontalAdvance(VersQt(tri->Titre));
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to pass the edge: a
    // section starting at 100 and 80 wide has right() = 179 and gives 180.
    const auto p = PlacerImageTitre(Rect.left(), Rect.right() + 1, tri->Titre, largeurTitre, 12, tri->NumImage,
                                    TAlignementTitre::Gauche, true);
    if (!p.Dessiner || !p.XImage) return;
    Peintre->save();
    QStyleOption option;
    option.initFrom(this);
    // The arrow is a 12-pixel square centred in the height: in a section 20 high it starts (20 -
    // 12) / 2 = 4 pixels below the top.
    option.rect = QRect(*p.XImage, Rect.top() + (Rect.height() - 12) / 2, 12, 12);
    // The theme's sort arrow when it has one, else the style's own.
    if (const QImage& fleche = ImageTri(tri->NumImage); !fleche.isNull())
      Peintre->drawImage(option.rect, fleche);
    else
      style()->drawPrimitive(tri->NumImage == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                             &option, Peintre, this);
    Peintre->restore();
  }

private:
  TDBGrid& FGrille;
};

// The indicator column: the fixed colour, the dataset's state on the current row (and a dot on the other
// rows of a multi-selection) at the right of the cell, a black line along its right edge.
class TIndicateurDBGrid : public QHeaderView {
public:
  explicit TIndicateurDBGrid(TDBGrid& Grille) : QHeaderView(Qt::Vertical, &Grille), FGrille(Grille) {}

protected:
  void paintSection(QPainter* Peintre, const QRect& Rect, int Section) const override {
    Peintre->save();
    Peintre->fillRect(Rect, CouleurQt(clBtnFace));
    QString image = model()->headerData(Section, Qt::Vertical, Qt::DisplayRole).toString();
    // The model's state mark has priority: the dot appears only where the model gives no text, on
    // a selected row of a grid that allows several.
    if (image.isEmpty() && (FGrille.Options() & dgMultiSelect) && FGrille.selectionModel() &&
        FGrille.selectionModel()->isRowSelected(Section, QModelIndex()))
      image = QString::fromUtf8("●");
    if (!image.isEmpty()) {
      Peintre->setPen(CouleurQt(clWindowText));
      Peintre->drawText(Rect.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, image);
    }
    Peintre->setPen(Qt::black);
    Peintre->drawLine(Rect.right(), Rect.top() - 1, Rect.right(), Rect.bottom() + 1);
    Peintre->restore();
  }

private:
  TDBGrid& FGrille;
};

// The in-place editor's keys reach the delegate before the grid: Tab is seen here.
class TDelegueDBGrid : public QStyledItemDelegate {
public:
  TDelegueDBGrid(TDBGrid& Grille) : QStyledItemDelegate(&Grille), FGrille(Grille) {}

protected:
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::initStyleOption(Option, Index);
    // TColor keeps red in the low byte, then green, then blue: red 255, green 128, blue 0 gives
    // 255 + 128 * 256 = 33023.
    const auto versTColor = [](const QColor& c) { return static_cast<TColor>(c.red() | c.green() << 8 | c.blue() << 16); };
    const bool selectionnee = Option->state & QStyle::State_Selected;
    // The row's colour comes first and skips selected rows, which keep the highlight. The brush it
    // leaves is what the cell's handler below receives as its starting background.
    if (FGrille.SurCouleurFondLigne && !selectionnee) {
      TColor fond = versTColor(Option->palette.color(QPalette::Base));
      FGrille.SurCouleurFondLigne(Index.row(), fond);
      Option->backgroundBrush = CouleurQt(ColorToRGB(fond));
    }
    if (!FGrille.SurCouleursCellule) return;
    const QPalette::ColorRole roleFond = selectionnee ? QPalette::Highlight : QPalette::Base;
    const QPalette::ColorRole roleTexte = selectionnee ? QPalette::HighlightedText : QPalette::Text;
    const QColor fond0 = !selectionnee && Option->backgroundBrush.style() != Qt::NoBrush
                             ? Option->backgroundBrush.color()
                             : Option->palette.color(roleFond);
    // Both colours are noted before the handler runs and compared after it, so a handler that
    // changes nothing leaves the option as the style prepared it. On a selected cell the change
    // goes to the highlight colours, because the style paints those and not the background brush.
    const TColor fondAvant = versTColor(fond0), texteAvant = versTColor(Option->palette.color(roleTexte));
    TColor fond = fondAvant, texte = texteAvant;
    FGrille.SurCouleursCellule(Index.row(), Index.column(), selectionnee, fond, texte);
    if (fond != fondAvant) {
      if (selectionnee) Option->palette.setColor(QPalette::Highlight, CouleurQt(fond));
      else Option->backgroundBrush = CouleurQt(fond);
    }
    if (texte != texteAvant) Option->palette.setColor(roleTexte, CouleurQt(texte));
  }

  bool eventFilter(QObject* Objet, QEvent* Event) override {
    // The amount rule has to run before the base filter, which on Tab commits and closes the
    // editor. That commit then reaches TDBGrid::commitData, which drops it when the rule has
    // applied. An editor that is no line edit gives a null pointer here, and the rule declines it.
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Tab)
      FGrille.AppliquerTabMontant(qobject_cast<QLineEdit*>(Objet));
    return QStyledItemDelegate::eventFilter(Objet, Event);
  }

private:
  TDBGrid& FGrille;
};

}  // namespace

// ---- TLienSource ---------------------------------------------------------------------------------------------

void TLienSource::SetSource(TDataSource* Valeur) {
  // Giving the same source again keeps the registrations in place. A null value always goes on to
  // Detacher, so that the fields are cleared even when Source() no longer gives anything.
  if (Valeur == Source() && Valeur) return;
  Detacher();
  FSource = Valeur;
  if (FSource) FVie = FSource->Vie();
  if (FSource) FJeton = FSource->AjouterObservateur([this](TDataSource&, bool Etat) { FChangement(Etat); });
  // The writer is registered only for a link built with a write callback; otherwise FJetonEcriture
  // stays 0, which Detacher reads as nothing to withdraw.
  if (FSource && FEcriture) FJetonEcriture = FSource->AjouterEcrivain([this] { FEcriture(); });
}

void TLienSource::Detacher() {
  // Registrations are withdrawn only while Source() still gives a source, since FSource is
  // dereferenced to do it. The pointer and both tokens are cleared in either case.
  if (Source()) FSource->RetirerObservateur(FJeton);
  if (Source() && FJetonEcriture) FSource->RetirerEcrivain(FJetonEcriture);
  FSource = nullptr;
  FVie.reset();
  FJeton = FJetonEcriture = 0;
}

// ---- TModeleDataSet ------------------------------------------------------------------------------------------

TModeleDataSet::TModeleDataSet(QObject* Parent)
    : QAbstractTableModel(Parent), FLien([this](bool Etat) { Suivre(Etat); }) {}

void TModeleDataSet::SetDataSource(TDataSource* Valeur) {
  beginResetModel();
  FLien.SetSource(Valeur);
  // FLignes and FColonnesAffichees keep the shape the views were last told of; Suivre compares
  // against them to choose between a reset and a repaint. DataSetChange comes after the reset has
  // ended, because the grid answers it by selecting a row in the new shape.
  FLignes = rowCount();
  FColonnesAffichees = columnCount();
  endResetModel();
  emit DataSetChange();
}

void TModeleDataSet::SetColonnes(std::vector<TColumn> Valeur) {
  // No DataSetChange is sent from here: after a reset the current cell is lost, and the caller has
  // to place it again, as TDBGrid::AppliquerColonnes does with SuivreDataSet.
  beginResetModel();
  FColonnes = std::move(Valeur);
  FLignes = rowCount();
  FColonnesAffichees = columnCount();
  endResetModel();
}

// The position in this list is the column number used by the views. With columns A, B hidden and
// C, column 1 is C. Once columns have been given they alone count, even if all are hidden and the
// list comes out empty; without them, the dataset's visible fields are taken in field order.
std::vector<TColumn> TModeleDataSet::ColonnesAffichees() const {
  std::vector<TColumn> r;
  if (!FColonnes.empty()) {
    for (const TColumn& c : FColonnes)
      if (c.Visible) r.push_back(c);
    return r;
  }
  TMemTable* t = DataSet();
  if (!t) return r;
  for (int i = 0; i < t->FieldCount(); ++i)
    if (t->Fields()[i]->Visible()) r.push_back(TColumn{t->Fields()[i]->FieldName(), "", true, 0});
  return r;
}

// Null stands for a closed dataset, a column out of range or a field that is not found. Callers
// rely on it: with no current cell, SelectedField passes column -1 and gets null.
TField* TModeleDataSet::ChampColonne(int Colonne) const {
  TMemTable* t = DataSet();
  if (!t || !t->Active()) return nullptr;
  const auto colonnes = ColonnesAffichees();
  if (Colonne < 0 || static_cast<size_t>(Colonne) >= colonnes.size()) return nullptr;
  return t->FindField(colonnes[static_cast<size_t>(Colonne)].FieldName);
}

int TModeleDataSet::rowCount(const QModelIndex& Parent) const {
  TMemTable* t = DataSet();
  if (Parent.isValid() || !t || !t->Active()) return 0;
  // A row being inserted is shown as one more line at the end: 5 records in insert state give 6
  // rows, the new one at index 5. headerData puts its star there and SuivreDataSet goes there, so
  // the three must agree.
  return t->RecordCount() + (t->State() == dsInsert ? 1 : 0);
}

int TModeleDataSet::columnCount(const QModelIndex& Parent) const {
  if (Parent.isValid()) return 0;
  return static_cast<int>(ColonnesAffichees().size());
}

QVariant TModeleDataSet::data(const QModelIndex& Index, int Role) const {
  TField* f = ChampColonne(Index.column());
  if (!f) return {};
  if (Role == Qt::TextAlignmentRole) {
    switch (f->Alignment()) {
      case taRightJustify: return int(Qt::AlignRight | Qt::AlignVCenter);
      case taCenter: return int(Qt::AlignCenter);
      default: return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  if (Role != Qt::DisplayRole && Role != Qt::EditRole) return {};
  std::string texte;
  // One field object serves every row, so its text is taken inside the callback LireLigne runs for
  // the row asked for. The editor receives Text(), while the cell shows DisplayText().
  DataSet()->LireLigne(Index.row(), [&] { texte = Role == Qt::EditRole ? f->Text() : f->DisplayText(); });
  return VersQt(texte);
}

QVariant TModeleDataSet::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  // An empty answer leaves the heading in the header's own font; only a column marked TitreGras
  // gets the bold one.
  if (Role == Qt::FontRole && Orientation == Qt::Horizontal) {
    const auto colonnes = ColonnesAffichees();
    if (Section < 0 || static_cast<size_t>(Section) >= colonnes.size() || !colonnes[static_cast<size_t>(Section)].TitreGras)
      return {};
    QFont gras;
    gras.setBold(true);
    return gras;
  }
  if (Role != Qt::DisplayRole) return {};
  TMemTable* t = DataSet();
  if (Orientation == Qt::Vertical) {
    // The indicator: arrow on the current row, pencil while editing, star while inserting.
    if (!t || !t->Active()) return QString();
    // While inserting, the star on the last row is the only mark, and the row the dataset was on
    // shows none.
    if (t->State() == dsInsert) return Section == rowCount() - 1 ? QString("*") : QString();
    if (Section != t->IndexLigneCourante()) return QString();
    return t->State() == dsEdit ? QString::fromUtf8("✎") : QString::fromUtf8("▶");
  }
  const auto colonnes = ColonnesAffichees();
  if (Section < 0 || static_cast<size_t>(Section) >= colonnes.size()) return {};
  const TColumn& c = colonnes[static_cast<size_t>(Section)];
  // The heading is the column's own title, else the field's display label, else the bare field
  // name, so a column still has a heading when no dataset is attached.
  if (!c.Titre.empty()) return VersQt(c.Titre);
  TField* f = t ? t->FindField(c.FieldName) : nullptr;
  return VersQt(f ? f->DisplayLabel() : c.FieldName);
}

Qt::ItemFlags TModeleDataSet::flags(const QModelIndex& Index) const {
  Qt::ItemFlags r = QAbstractTableModel::flags(Index);
  TField* f = ChampColonne(Index.column());
  // A cell can be edited when its field is writable, the dataset accepts changes and the field is
  // of kind fkData. The grid's edit triggers must allow it too, so dgEditing alone does not open a
  // read-only field.
  if (f && !f->ReadOnly() && DataSet()->CanModify() && f->FieldKind() == fkData) r |= Qt::ItemIsEditable;
  return r;
}

bool TModeleDataSet::setData(const QModelIndex& Index, const QVariant& Valeur, int Role) {
  TField* f = ChampColonne(Index.column());
  if (Role != Qt::EditRole || !f) return false;
  TMemTable& t = *DataSet();
  // A value the field refuses, or a move or an edit the dataset refuses, is told; the field keeps its value.
  bool ecrit = false;
  ExecuterActionFenetre([&] {
    // The move comes before Edit(), so that the row opened is the one the cell belongs to. Model
    // rows count from 0 and record numbers from 1: row 4 is record 5. In insert state no move is
    // made, as it would leave the row being entered.
    if (t.State() != dsInsert && Index.row() != t.IndexLigneCourante()) t.SetRecNo(Index.row() + 1);
    if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
    f->SetText(Valeur.toString().toStdString());
    // Reached only when nothing above threw, so a refusal returns false. The dataChanged below is
    // sent in both cases, which makes the view read the stored value again after a refusal.
    ecrit = true;
  });
  emit dataChanged(Index, Index);
  return ecrit;
}

void TModeleDataSet::Suivre(bool) {
  const int lignes = rowCount(), colonnes = columnCount();
  // A reset makes the views drop their selection and any open editor, so it is kept for a change
  // of row or column count. With the same shape, all cells are repainted along with the vertical
  // header, whose mark follows the current row and the state.
  if (lignes != FLignes || colonnes != FColonnesAffichees) {
    beginResetModel();
    FLignes = lignes;
    FColonnesAffichees = colonnes;
    endResetModel();
  } else if (lignes > 0 && colonnes > 0) {
    emit dataChanged(index(0, 0), index(lignes - 1, colonnes - 1));
    emit headerDataChanged(Qt::Vertical, 0, lignes - 1);
  }
  emit DataSetChange();
}

// ---- TDBGrid -------------------------------------------------------------------------------------------------

TDBGrid::TDBGrid(QWidget* Parent) : QTableView(Parent), FModele(new TModeleDataSet(this)) {
  setObjectName("DBGrid");
  // The grid is the Qt parent of both headers and of the delegate, so they are destroyed with it
  // and their reference to it holds as long as they live. A view does not take ownership of its
  // delegate, which makes the parent necessary there.
  setHorizontalHeader(new TEnTeteDBGrid(*this));
  setVerticalHeader(new TIndicateurDBGrid(*this));
  setModel(FModele);
  setItemDelegate(new TDelegueDBGrid(*this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setCornerButtonEnabled(false);
  // Rows have one fixed height, the font's plus 4 pixels: a font 16 high gives rows of 20.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  PopupMenuCopier = new QMenu(this);
  PopupMenuCopier->setObjectName("PopupMenuCopier");
  MenuCopierExcel = PopupMenuCopier->addAction("Copier dans Excel");
  MenuCopierPressePapier = PopupMenuCopier->addAction("Copier dans presse papier");
  // A copy that fails has been told by its wait window; it ends at the menu.
  connect(MenuCopierExcel, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { CopierVersExcel(); }); });
  connect(MenuCopierPressePapier, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { CopierDansPressePapier(); }); });
  Icone = new QToolButton(this);
  Icone->setObjectName("Icone");
  Icone->setAutoRaise(true);
  // The theme's export icon, else the program's own export picture.
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  if (TEtatTheme::EstThemeActif() && icones.IndiceValide(203))
    Icone->setIcon(QIcon(QPixmap::fromImage(icones.Rendre(203, 12, 12))));
  else
    Icone->setIcon(QIcon(":/images/KEL_EXPORTER.svg"));
  Icone->setIconSize(QSize(12, 12));
  connect(Icone, &QToolButton::clicked, this, [this] { PopupMenuCopier->popup(QCursor::pos()); });
  connect(FModele, &TModeleDataSet::DataSetChange, this, [this] { SuivreDataSet(); });
  // Applies the initial options to the headers, the selection and the edit triggers. It stands
  // last because it ends in updateGeometries, which places Icone.
  SetOptions(FOptions);
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSource(TDataSource* Valeur) {
  FModele->SetDataSource(Valeur);
  AppliquerColonnes();
}

void TDBGrid::AppliquerColonnes() {
  // The model is reset before the widths are set, since the widths belong to the sections of the
  // new columns. A width of 0 keeps the one the header gave. SuivreDataSet then puts back the
  // current row that the reset took away.
  FModele->SetColonnes(FColonnes);
  const auto colonnes = FModele->ColonnesAffichees();
  for (size_t i = 0; i < colonnes.size(); ++i)
    if (colonnes[i].Largeur > 0) setColumnWidth(static_cast<int>(i), colonnes[i].Largeur);
  SuivreDataSet();
}

void TDBGrid::SetOptions(unsigned Valeur) {
  FOptions = Valeur;
  horizontalHeader()->setVisible(FOptions & dgTitles);
  verticalHeader()->setVisible(FOptions & dgIndicator);
  // MultiSelection makes a plain click add or remove a row, with no need for Ctrl.
  setSelectionMode(FOptions & dgMultiSelect ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
  setEditTriggers(FOptions & dgEditing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                             QAbstractItemView::AnyKeyPressed
                                       : QAbstractItemView::NoEditTriggers);
  updateGeometries();
}

TField* TDBGrid::SelectedField() const { return FModele->ChampColonne(currentIndex().column()); }

std::vector<TBookmark> TDBGrid::SelectedRows() const {
  std::vector<TBookmark> r;
  TMemTable* t = DataSet();
  if (!t) return r;
  // The bookmarks follow FOrdreSelection and not the order of the rows. A row deselected since
  // stays in that list and is passed over here: with 7, 2, 5 in the list and row 2 no longer
  // selected, the result is 7 then 5.
  for (int ligne : FOrdreSelection)
    if (selectionModel()->isRowSelected(ligne, QModelIndex())) r.push_back(t->SignetLigne(ligne));
  return r;
}

void TDBGrid::SetCacherScrollBars(bool Valeur) {
  FCacherScrollBars = Valeur;
  const Qt::ScrollBarPolicy p = Valeur ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  setHorizontalScrollBarPolicy(p);
  setVerticalScrollBarPolicy(p);
}

void TDBGrid::SetGestionIconeTrieAuto(bool Valeur) {
  FGestionIconeTrieAuto = Valeur;
  // A header draws on its viewport, so it is the viewport that has to be repainted for the arrows
  // to appear or go.
  horizontalHeader()->viewport()->update();
}

TGrilleDonnees TDBGrid::Description() const {
  // Takes a picture of the grid free of the widget: the shown columns in their order, the two
  // options that matter to a copy and the bookmarks of the selected rows. The copy works from this
  // alone.
  TGrilleDonnees g;
  g.DataSource = DataSource();
  for (const TColumn& c : FModele->ColonnesAffichees()) g.Colonnes.push_back({c.FieldName, c.Titre, c.Visible});
  g.Titres = FOptions & dgTitles;
  g.MultiSelection = FOptions & dgMultiSelect;
  g.LignesSelectionnees = SelectedRows();
  return g;
}

void TDBGrid::CopierDansPressePapier() {
  FCopieEnCours = true;
  // The destructor lowers FCopieEnCours on every way out, including an exception from the copy.
  struct TFin {
    bool& Drapeau;
    ~TFin() { Drapeau = false; }
  } fin{FCopieEnCours};
  const TGrilleDonnees description = Description();
  TAttente attente;
  attente.SetTexte("Copie de la grille...");
  attente.SurTraitement = [&](TAttente*) { CopierDBGridDansClipBoard(description, true); };
  attente.Executer();
}

void TDBGrid::CopierVersExcel() {
  // The clipboard carries the text to the spreadsheet, so its former content is replaced. If the
  // copy throws, the second window never opens; if only the export fails, the error is logged and
  // told, and the grid's text stays on the clipboard.
  CopierDansPressePapier();
  TAttente attente;
  attente.SetTexte("Ouverture du document Excel...");
  attente.SurTraitement = [](TAttente*) {
    try {
      ExporterTexteVersTableur(KELPressePapier::Texte());
    } catch (const std::exception& e) {
      KELLog::Ecrire("TDBGrid.CopierVersExcel", e.what());
      KelMessageDlg::Afficher("Echec de l'ouverture de l'application Excel !", mtWarning, mbOKSeul);
    }
  };
  attente.Executer();
}

bool TDBGrid::AppliquerTabMontant(QLineEdit* editeur) {
  TField* f = SelectedField();
  if (!f || !editeur || !DataSet()) return false;
  const TTabMontant r = RegleTabMontant(f->DataType(), editeur->text().toStdString());
  // RegleTabMontant decides from the field's type and the typed text; when it declines, nothing is
  // touched and Tab commits as usual.
  if (!r.Applique) return false;
  editeur->setText(VersQt(r.TexteEditeur));
  TMemTable& t = *DataSet();
  if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
  if (r.ZeroMonetaire) f->SetAsCurrency(Currency());
  else f->SetAsInteger(0);
  // The field already holds its zero, so the commit that Tab is about to cause must not write the
  // editor's text over it. The flag is raised after the writes: if one of them throws, the next
  // commit is not skipped.
  FTabApplique = true;
  return true;
}

void TDBGrid::keyPressEvent(QKeyEvent* Event) {
  // Ctrl+C is the form's (the whole grid copied, when the form allows it), not the copy of the current cell.
  if (Event->key() == Qt::Key_C && (Event->modifiers() & Qt::ControlModifier)) {
    // An ignored key event goes on to the parent widget, which is how the form gets to see it.
    Event->ignore();
    return;
  }
  QTableView::keyPressEvent(Event);
}

void TDBGrid::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::RightButton) {
    // With Tag at 123 a right press does nothing, not even choose the cell, and contextMenuEvent
    // below gives no menu.
    if (Tag == 123) return;
    // A right press first chooses the cell, as a left press would.
    QMouseEvent gauche(Event->type(), Event->position(), Event->scenePosition(), Event->globalPosition(),
                       Qt::LeftButton, Qt::LeftButton, Event->modifiers());
    QTableView::mousePressEvent(&gauche);
    return;
  }
  QTableView::mousePressEvent(Event);
}

void TDBGrid::contextMenuEvent(QContextMenuEvent* Event) {
  if (Tag == 123) {
    // Accepting the event ends it here; left unaccepted, it would pass to the parent, which could
    // open a menu of its own.
    Event->accept();
    return;
  }
  QTableView::contextMenuEvent(Event);
}

void TDBGrid::updateGeometries() {
  QTableView::updateGeometries();
  if (!Icone) return;  // still being built
  // The button fills the corner where the two headers meet, so it needs both of them visible and a
  // dataset to copy. Its size is taken from the headers each time the view lays itself out, and it
  // follows them when they change.
  const bool coin = (FOptions & dgTitles) && (FOptions & dgIndicator) && DataSet();
  Icone->setVisible(coin);
  if (coin) {
    const int x = frameWidth(), y = frameWidth();
    Icone->setGeometry(x, y, verticalHeader()->width(), horizontalHeader()->height());
  }
}

void TDBGrid::currentChanged(const QModelIndex& Courant, const QModelIndex& Precedent) {
  QTableView::currentChanged(Courant, Precedent);
  if (Courant.isValid() && selectionModel()->isRowSelected(Courant.row(), QModelIndex())) {
    // Removing before adding keeps a row once in the list, at its latest place: with 2, 5, 7 in
    // the list, coming to 5 again gives 2, 7, 5.
    std::erase(FOrdreSelection, Courant.row());
    FOrdreSelection.push_back(Courant.row());
  }
  TMemTable* t = DataSet();
  // FSynchro means the move comes from the dataset or is already being passed to it, so it must
  // not be sent again. In insert state the grid's cursor may move without taking the dataset off
  // the row being entered.
  if (FSynchro || !t || !t->Active() || !Courant.isValid() || t->State() == dsInsert) return;
  // The operator chose this row: the dataset goes there.
  if (Courant.row() != t->IndexLigneCourante()) {
    // A move the dataset refuses (its scroll handler, a pending row it cannot post) is told, and the grid goes
    // back to the dataset's row.
    bool deplace = false;
    // SetRecNo makes the dataset notify its observers, which would bring SuivreDataSet back into
    // the selection while it is still changing. The raised flag makes that call return at once.
    FSynchro = true;
    ExecuterActionFenetre([&] {
      t->SetRecNo(Courant.row() + 1);
      deplace = true;
    });
    FSynchro = false;
    // The return to the dataset's row is queued, because changing the current cell again from
    // inside its own change notice would nest the two. By the time it runs FSynchro is down, and
    // Qt drops the call if the grid has been destroyed meanwhile.
    if (!deplace) QMetaObject::invokeMethod(this, [this] { SuivreDataSet(); }, Qt::QueuedConnection);
  }
}

void TDBGrid::commitData(QWidget* Editeur) {
  // Skips a single commit, the one that follows AppliquerTabMontant; the flag goes down at once so
  // that the next editor writes normally.
  if (FTabApplique) {
    FTabApplique = false;
    return;
  }
  QTableView::commitData(Editeur);
}

void TDBGrid::SuivreDataSet() {
  TMemTable* t = DataSet();
  if (FSynchro || !t || !t->Active()) return;
  int ligne = t->State() == dsInsert ? FModele->rowCount() - 1 : t->IndexLigneCourante();
  if (ligne < 0) return;
  const int colonne = currentIndex().isValid() ? currentIndex().column() : 0;
  // Already on the right row: leaving here spares the operator's selection and column at each
  // notice that only changes values.
  if (currentIndex().row() == ligne) return;
  FSynchro = true;
  // With multi-selection only the current cell moves and the chosen rows stay chosen; otherwise
  // the new row replaces the selection. The column is kept, or is the first when there was no
  // current cell.
  selectionModel()->setCurrentIndex(FModele->index(ligne, colonne),
                                    FOptions & dgMultiSelect ? QItemSelectionModel::NoUpdate
                                                             : QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
  FSynchro = false;
}

// ---- Field controls ------------------------------------------------------------------------------------------

TField* TLienChamp::Field() const {
  TMemTable* t = DataSet();
  // The field is looked up by name at each call, not kept, so a dataset that is closed and opened
  // again leaves no old pointer in the control. Null covers a closed dataset, an empty name and a
  // field that is not found.
  return t && t->Active() && !FChamp.empty() ? t->FindField(FChamp) : nullptr;
}

void TLienChamp::Ecrire(const std::string& Texte) {
  TField* f = Field();
  if (!f) return;
  TMemTable& t = *DataSet();
  bool miseEnEdition = false;
  if (t.State() != dsEdit && t.State() != dsInsert) {
    // On a dataset that takes no changes or has no row, the text is dropped without a message. An
    // error raised by Edit() or SetText() goes to the caller, which tells it.
    if (!t.CanModify() || t.IsEmpty()) return;
    t.Edit();
    miseEnEdition = true;
  }
  // A text equal to the field's is not set again, though the dataset may have entered edit state
  // just before.
  if (f->Text() != Texte) f->SetText(Texte);
  // Entering edit mode showed the stored value again: the control shows the value it wrote.
  if (miseEnEdition) FAfficher();
}

// Opens the record for editing without writing anything, for the first key typed in an edit or a
// memo. The cases Ecrire drops silently return silently here too.
void TLienChamp::Editer() {
  if (!Field()) return;
  TMemTable& t = *DataSet();
  if (t.State() == dsEdit || t.State() == dsInsert || !t.CanModify() || t.IsEmpty()) return;
  t.Edit();
}

TDBEdit::TDBEdit(QWidget* Parent)
    : QLineEdit(Parent),
      Lien(
          [this] {
            // With no typing pending, the remembered value belongs to an earlier state of the
            // field and is forgotten. During typing it must survive a notice, because
            // EcrireAvantEnregistrement compares the field with it.
            if (!isModified()) FAvantSaisie.reset();
            Afficher();
          },
          [this] { EcrireAvantEnregistrement(); }) {
  // The first key typed puts the record in edit state, as writing it will; what the field then holds is what
  // the typing starts from.
  connect(this, &QLineEdit::textEdited, this, [this] {
    // textEdited comes from the operator's changes and not from setText, so showing a value never
    // gets here. A value already remembered means this is not the first key.
    if (FAvantSaisie) return;
    try {
      Lien.Editer();
    } catch (const std::exception& e) {
      if (!dynamic_cast<const EAbort*>(&e)) KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
      // Afficher leaves a modified text alone, so the mark must be cleared first for the refused
      // typing to give way to the stored value.
      setModified(false);
      Afficher();
      return;
    }
    TField* f = Lien.Field();
    FAvantSaisie = f ? f->Text() : std::string();
  });
}

void TDBEdit::Afficher() {
  TField* f = Lien.Field();
  // With the focus the edit shows the field's editing text, without it the formatted one. A text
  // being typed is not replaced, whichever row or value the notice is about.
  const QString texte = f ? VersQt(hasFocus() ? f->Text() : f->DisplayText()) : QString();
  if (text() != texte && !isModified()) setText(texte);
  // Qt forgets that the text was typed when the length is set again: a text being typed stays to be written.
  if (f && f->Size() > 0 && f->DataType() == ftString && maxLength() != f->Size()) {
    const bool saisi = isModified();
    setMaxLength(f->Size());
    setModified(saisi);
  }
}

void TDBEdit::keyPressEvent(QKeyEvent* Event) {
  const QString t = Event->text();
  // Only keys that give one printable character are filtered; arrows, Backspace and control
  // shortcuts go straight to Qt. OnKeyPress may replace the character, or set it to 0 to drop the
  // key.
  if (t.size() == 1 && t[0].isPrint()) {
    char32_t c = t[0].unicode();
    if (OnKeyPress) OnKeyPress(c);
    if (c == 0) return;
    if (CharCase == ecUpperCase) c = QChar(char16_t(c)).toUpper().unicode();
    if (CharCase == ecLowerCase) c = QChar(char16_t(c)).toLower().unicode();
    // A changed character cannot go through the original event, so it is inserted here, in place
    // of any selected text. In ecUpperCase, "a" becomes "A" and is inserted, while a typed "A" is
    // unchanged and takes Qt's usual path.
    if (c != static_cast<char32_t>(t[0].unicode())) {
      insert(QString(QChar(char16_t(c))));
      return;
    }
  }
  QLineEdit::keyPressEvent(Event);
}

void TDBEdit::focusInEvent(QFocusEvent* Event) {
  if (!isModified()) FAvantSaisie.reset();
  QLineEdit::focusInEvent(Event);
}

void TDBEdit::EcrireSaisie() {
  FAvantSaisie.reset();
  if (!isModified()) return;
  // The mark is cleared before writing, so that a notice raised by the write finds no pending
  // text, and so that Afficher can show the stored value if the write fails.
  setModified(false);
  // A text the field refuses (a date that is none) is told and the stored value shown again: an error must not
  // leave through Qt's event dispatch.
  // A masked edit emptied still gives its separators ("//"): that is no value, not a value to convert.
  std::string saisie = text().toStdString();
  if (!inputMask().isEmpty() && std::none_of(saisie.begin(), saisie.end(), [](unsigned char c) { return std::isalnum(c); }))
    saisie.clear();
  try {
    Lien.Ecrire(saisie);
  } catch (const std::exception& e) {
    if (!dynamic_cast<const EAbort*>(&e)) KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    Afficher();
  }
}

void TDBEdit::EcrireAvantEnregistrement() {
  if (!isModified()) {
    FAvantSaisie.reset();
    return;
  }
  // The program wrote the field while the operator was typing (a value completed, an account padded): its value
  // stands, as a control shows again a field the program changes.
  TField* f = Lien.Field();
  // Example: the field held "401" when typing began. If the program has since set it to "401000",
  // the typed text is given up and "401000" is shown; if it still holds "401", the typed text is
  // written.
  if (f && FAvantSaisie && f->Text() != *FAvantSaisie) {
    setModified(false);
    FAvantSaisie.reset();
    Afficher();
    return;
  }
  EcrireSaisie();
}

void TDBEdit::focusOutEvent(QFocusEvent* Event) {
  EcrireSaisie();
  QLineEdit::focusOutEvent(Event);
}

TDBMemo::TDBMemo(QWidget* Parent)
    : QPlainTextEdit(Parent),
      Lien(
          [this] {
            if (!document()->isModified()) FAvantSaisie.reset();
            Afficher();
          },
          [this] { EcrireAvantEnregistrement(); }) {
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // Unlike an edit's textEdited, textChanged is also sent when the program sets the text.
    // Without this test, showing a row would put the dataset in edit state.
    if (FAffichage) return;
    if (!FAvantSaisie && document()->isModified()) {
      try {
        Lien.Editer();
      } catch (const std::exception& e) {
        if (!dynamic_cast<const EAbort*>(&e)) KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
        document()->setModified(false);
        Afficher();
        return;
      }
      TField* f = Lien.Field();
      FAvantSaisie = f ? f->AsString() : std::string();
    }
    // Called for each change the operator makes, the first included, but not when the dataset
    // refused to enter edit state.
    if (OnChange) OnChange(*this);
  });
}

void TDBMemo::Afficher() {
  TField* f = Lien.Field();
  const QString texte = f ? VersQt(f->AsString()) : QString();
  // A text being typed stays until it is written, as in an edit.
  if (toPlainText() == texte || document()->isModified()) return;
  FAffichage = true;
  setPlainText(texte);
  // Clearing the mark declares the shown text unmodified, so that it does not count as typing and
  // later notices can replace it.
  document()->setModified(false);
  FAffichage = false;
}

void TDBMemo::EcrireSaisie() {
  FAvantSaisie.reset();
  document()->setModified(false);
  TField* f = Lien.Field();
  // The comparison is with the field itself: a memo changed and then brought back to its stored
  // text writes nothing.
  if (!f || f->AsString() == toPlainText().toStdString()) return;
  try {
    Lien.Ecrire(toPlainText().toStdString());
  } catch (const std::exception& e) {
    if (!dynamic_cast<const EAbort*>(&e)) KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    Afficher();
  }
}

void TDBMemo::EcrireAvantEnregistrement() {
  if (!document()->isModified()) {
    FAvantSaisie.reset();
    return;
  }
  TField* f = Lien.Field();
  // Same rule as in the edit, on the field's whole string: a value the program wrote during the
  // typing wins over the typed text.
  if (f && FAvantSaisie && f->AsString() != *FAvantSaisie) {
    FAvantSaisie.reset();
    document()->setModified(false);
    Afficher();
    return;
  }
  EcrireSaisie();
}

void TDBMemo::focusOutEvent(QFocusEvent* Event) {
  EcrireSaisie();
  QPlainTextEdit::focusOutEvent(Event);
}

TDBText::TDBText(QWidget* Parent) : QLabel(Parent), Lien([this] { Afficher(); }) {}

void TDBText::Afficher() {
  TField* f = Lien.Field();
  setText(f ? VersQt(f->DisplayText()) : QString());
}

TDBCheckBox::TDBCheckBox(QWidget* Parent) : QCheckBox(Parent), Lien([this] { Afficher(); }) {
  connect(this, &QCheckBox::toggled, this, [this](bool coche) {
    if (FAffichage) return;
    TField* f = Lien.Field();
    if (!f) return;
    TMemTable& t = *Lien.DataSet();
    // Entering edit mode shows the row again, with the stored value: the box must keep the state just clicked,
    // or it would show the opposite of what the field then holds.
    FEcriture = true;
    struct TFin {
      bool& Drapeau;
      ~TFin() { Drapeau = false; }
    } fin{FEcriture};
    bool ecrit = false;
    ExecuterActionFenetre([&] {
      if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
      f->SetAsBoolean(coche);
      ecrit = true;
    });
    // Refused: the box shows the stored value again.
    if (!ecrit) {
      // Lowered by hand before the display, since Afficher returns at once while FEcriture is up;
      // the destructor of fin would do it too late.
      FEcriture = false;
      Afficher();
    }
  });
}

void TDBCheckBox::Afficher() {
  if (FEcriture) return;
  TField* f = Lien.Field();
  FAffichage = true;
  // A null value shows as unchecked, like false. FAffichage keeps the toggled signal of this
  // setChecked from writing the value back into the field.
  setChecked(f && !f->IsNull() && f->AsBoolean());
  FAffichage = false;
}

TDBComboBox::TDBComboBox(QWidget* Parent) : QComboBox(Parent), Lien([this] { Afficher(); }) {
  connect(this, &QComboBox::currentTextChanged, this, [this](const QString& texte) {
    // FAffichage covers a text set by Afficher, FChangementItems one that moved because the list
    // changed; anything else is taken as the operator's choice and written.
    if (FAffichage || FChangementItems) return;
    bool ecrit = false;
    ExecuterActionFenetre([&] {
      Lien.Ecrire(texte.toStdString());
      ecrit = true;
    });
    if (!ecrit) Afficher();
  });
  // Items given, taken away or cleared move the current item by themselves (the first item becomes current
  // in an empty list): that is no choice of the operator's, the field keeps its value and the box shows it
  // again. The box's own handlers run before these, connected when its model was set.
  QAbstractItemModel* modele = model();
  const auto debut = [this] { FChangementItems = true; };
  const auto fin = [this] {
    FChangementItems = false;
    // A box bound to no field keeps the item Qt made current; showing it again would empty it.
    if (Lien.Field() != nullptr) Afficher();
  };
  connect(modele, &QAbstractItemModel::rowsAboutToBeInserted, this, debut);
  connect(modele, &QAbstractItemModel::rowsInserted, this, fin);
  connect(modele, &QAbstractItemModel::rowsAboutToBeRemoved, this, debut);
  connect(modele, &QAbstractItemModel::rowsRemoved, this, fin);
  connect(modele, &QAbstractItemModel::modelAboutToBeReset, this, debut);
  connect(modele, &QAbstractItemModel::modelReset, this, fin);
}

void TDBComboBox::Afficher() {
  TField* f = Lien.Field();
  FAffichage = true;
  const QString texte = f ? VersQt(f->Text()) : QString();
  // A value missing from the list gives -1, which leaves a fixed list with nothing chosen. An
  // editable box shows the value as it is, in the list or not.
  const int i = findText(texte);
  if (isEditable()) setCurrentText(texte);
  else setCurrentIndex(i);
  FAffichage = false;
}

TDBRadioGroup::TDBRadioGroup(QWidget* Parent)
    : QGroupBox(Parent), Lien([this] { Afficher(); }), FGroupe(new QButtonGroup(this)) {
  new QVBoxLayout(this);
  connect(FGroupe, &QButtonGroup::idClicked, this, [this](int i) {
    if (FAffichage || i < 0 || static_cast<size_t>(i) >= FItems.size()) return;
    bool ecrit = false;
    ExecuterActionFenetre([&] {
      // Without FValues the caption itself is written, otherwise the value at the same position:
      // with items "Oui", "Non" and values "O", "N", the second button writes "N". When values are
      // given there must be one for each item.
      Lien.Ecrire(FValues.empty() ? FItems[static_cast<size_t>(i)] : FValues[static_cast<size_t>(i)]);
      ecrit = true;
    });
    if (!ecrit) {
      Afficher();
      return;
    }
    if (OnClick) OnClick();
  });
}

void TDBRadioGroup::SetItems(const std::vector<std::string>& Items, const std::vector<std::string>& Values) {
  // buttons() returns a list of its own, so deleting while going through it does not disturb the
  // loop; a deleted button leaves the group and the layout by itself. The new ids are the
  // positions in Items, on which the click handler, ItemIndex and Afficher depend.
  for (QAbstractButton* b : FGroupe->buttons()) delete b;
  FItems = Items;
  FValues = Values;
  for (size_t i = 0; i < Items.size(); ++i) {
    auto* b = new QRadioButton(VersQt(Items[i]), this);
    layout()->addWidget(b);
    FGroupe->addButton(b, static_cast<int>(i));
  }
  Afficher();
}

int TDBRadioGroup::ItemIndex() const { return FGroupe->checkedId(); }

void TDBRadioGroup::Afficher() {
  TField* f = Lien.Field();
  const std::vector<std::string>& valeurs = FValues.empty() ? FItems : FValues;
  FAffichage = true;
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while all are cleared. A value that matches none then leaves no button checked, and ItemIndex
  // gives -1.
  FGroupe->setExclusive(false);
  for (QAbstractButton* b : FGroupe->buttons()) b->setChecked(false);
  FGroupe->setExclusive(true);
  if (f)
    for (size_t i = 0; i < valeurs.size(); ++i)
      if (valeurs[i] == f->Text()) FGroupe->button(static_cast<int>(i))->setChecked(true);
  FAffichage = false;
}

TDBNavigator::TDBNavigator(QWidget* Parent) : QWidget(Parent), FLien([this](bool) { Etat(); }) {
  auto* disposition = new QHBoxLayout(this);
  disposition->setContentsMargins(0, 0, 0, 0);
  disposition->setSpacing(0);
  // The order is that of TBouton: a button's position is cast to it on a click, and Etat finds the
  // buttons in FBoutons by the same number. A caption moved here without the enumeration would
  // carry out another action.
  const char* textes[] = {"|<", "<", ">", ">|", "+", "-", "^", "✓", "x", "↻"};
  for (int i = 0; i < 10; ++i) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf8(textes[i]));
    disposition->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, i] { Cliquer(static_cast<TBouton>(i)); });
    FBoutons.push_back(b);
  }
  Hints.assign(10, "");
  Etat();
}

void TDBNavigator::SetDataSource(TDataSource* Valeur) {
  FLien.SetSource(Valeur);
  Etat();
}

void TDBNavigator::AppliquerHints() {
  // Has to be called again after Hints or ShowHint changes. The loop stops at the shorter list, so
  // buttons without a hint keep the tooltip they had.
  for (size_t i = 0; i < FBoutons.size() && i < Hints.size(); ++i)
    FBoutons[i]->setToolTip(ShowHint ? VersQt(Hints[i]) : QString());
}

void TDBNavigator::Cliquer(TBouton B) {
  TMemTable* t = FLien.DataSet();
  if (!t || !t->Active()) return;
  // A move the window refuses (its scroll handler aborts) or a failed post is said, never thrown out of the
  // button's click.
  ExecuterActionFenetre([t, B] {
    switch (B) {
      case nbFirst: t->First(); break;
      case nbPrior: t->Prior(); break;
      case nbNext: t->Next(); break;
      case nbLast: t->Last(); break;
      case nbInsert: t->Insert(); break;
      case nbDelete: t->Delete(); break;
      case nbEdit: t->Edit(); break;
      case nbPost: t->Post(); break;
      case nbCancel: t->Cancel(); break;
      case nbRefresh: t->Refresh(); break;
    }
  });
}

void TDBNavigator::Etat() {
  TMemTable* t = FLien.DataSet();
  // Three cases: closed, all buttons are grey; editing or inserting, only post and cancel are lit;
  // browsing, the others are, as far as the rows and the rights allow. An empty dataset that can
  // be modified, while browsing, offers just insert and refresh.
  const bool ouvert = t && t->Active();
  const bool edition = ouvert && (t->State() == dsEdit || t->State() == dsInsert);
  const bool parcours = ouvert && !edition;
  for (TBouton b : {nbFirst, nbPrior, nbNext, nbLast}) FBoutons[b]->setEnabled(parcours && !t->IsEmpty());
  FBoutons[nbInsert]->setEnabled(parcours && t->CanModify());
  FBoutons[nbDelete]->setEnabled(parcours && t->CanModify() && !t->IsEmpty());
  FBoutons[nbEdit]->setEnabled(parcours && t->CanModify() && !t->IsEmpty());
  FBoutons[nbPost]->setEnabled(edition);
  FBoutons[nbCancel]->setEnabled(edition);
  FBoutons[nbRefresh]->setEnabled(parcours);
}

TEditAvecEllipse::TEditAvecEllipse(QWidget* Parent, const char* NomBouton) : QWidget(Parent) {
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  Edit = new QLineEdit(this);
  Edit->setFrame(false);
  Bouton = new QToolButton(this);
  if (NomBouton != nullptr) Bouton->setObjectName(NomBouton);
  Bouton->setText("...");
  // The edit takes all the free width and the button keeps its own size.
  l->addWidget(Edit, 1);
  l->addWidget(Bouton);
  // Focus given to the whole control goes to the edit, so callers can treat it as a single field.
  setFocusProxy(Edit);
}

}  // namespace kel
