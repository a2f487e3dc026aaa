// The entry grid control (see DbGridSaisie.h).
#include "entries/windows/qt/DbGridSaisie.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "entries/windows/qt/EditsSaisie.h"
#include "entries/windows/qt/OutilsFenetresQt.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/KELDessiner.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELDessinerQt.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Draws the rows of an entry grid and edits its cells through floating editors (account, amount,
// journal, list, rate, date) that the columns share and that are laid over the current cell. A key
// or a click goes through OuvrirEditeur to AfficherEdit, which shows the editor of the column's
// kind; ValiderEdit then checks the value, writes it to the field and calls MasquerEdit, which
// hides the editor and moves on through ColonneSuivante. FChampEnCours holds the name of the
// edited field from opening to hiding. FFairePreparerTable arms the switch of the dataset to edit
// mode for the first change, and FMasquage marks the focus changes that hiding causes. Columns
// without a kind keep the base grid's own editor, whose Enter key the delegate intercepts.
bool EstFonction(int Key) { return Key >= Qt::Key_F1 && Key <= Qt::Key_F12 && Key != Qt::Key_F2; }

}  // namespace

// ---- Drawing -------------------------------------------------------------------------------------------------

class TDelegueGrilleSaisie : public QStyledItemDelegate {
public:
  // The grid is the delegate's Qt parent, so the delegate is destroyed with it and the reference G
  // needs no check.
  explicit TDelegueGrilleSaisie(TDbGridSaisie& Grille) : QStyledItemDelegate(&Grille), G(Grille) {}

  // Qt hands an editor's value over on Enter by a queued call, so the grid would leave the column (and run its
  // exit rules, maybe post the row) on the former value, and the late value would then reopen the row. The
  // value goes to the row first, then the grid gets the Enter as if typed on it.
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    auto* editeur = qobject_cast<QWidget*>(Objet);
    if (Event->type() == QEvent::KeyPress && editeur != nullptr) {
      const auto* k = static_cast<QKeyEvent*>(Event);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // NoHint leaves the choice of the next cell to the grid's own Enter handling. Returning
        // true afterwards keeps the base delegate from committing and closing the same editor a
        // second time.
        emit commitData(editeur);
        emit closeEditor(editeur, QAbstractItemDelegate::NoHint);
        QKeyEvent copie(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
        QApplication::sendEvent(&G, &copie);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(Objet, Event);
  }

  // Paints in layers: background, content, separator, then the lines of the current row. Values
  // are read for the painted row through LireLigne or ValeurLigne, never from the dataset's
  // current record, as a repaint covers many rows. Without an open dataset or a field for the
  // column, the base delegate does the drawing.
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    TMemTable* t = G.DataSet();
    TField* f = G.Modele()->ChampColonne(Index.column());
    if (t == nullptr || !t->Active() || f == nullptr) return QStyledItemDelegate::paint(P, Option, Index);
    const int ligne = Index.row();
    const std::string champ = f->FieldName();
    const auto lire = [&](const std::string& C) { return G.ValeurLigne(ligne, C); };
    const TDessinCellule d = DecrireCellule(G.DescriptionsApplicables(), champ, lire, G.ColonneLectureSeule(Index.column()), clWindow);
    const bool courante = G.currentIndex().row() == ligne;
    const bool celluleCourante = courante && G.currentIndex().column() == Index.column();
    const bool focus = G.hasFocus() || G.EditionEnCours();
    const bool lectureSeule = G.ColonneLectureSeule(Index.column());
    // The description's background, else its read-only colour on a read-only column, else the default.
    TColor fondDecrit = clWhite;
    // In a description, clWindow stands for "no colour given", so the next choice applies: a
    // description with no background but a read-only colour shows that colour on read-only columns
    // alone.
    if (d.Decrite && d.Description.CouleurFond != clWindow) fondDecrit = d.Description.CouleurFond;
    else if (d.Decrite && lectureSeule && d.Description.CouleurReadOnly != clWindow) fondDecrit = d.Description.CouleurReadOnly;
    TColor fond = clWhite;
    if (G.AfficherRegSel && G.MultiSelectSouris) {
      // The entries picked with the mouse, whatever the current row.
      int32_t ecr = 0;
      // A text that is no integer, such as the empty text of a missing field, fails the
      // conversion, and the row counts as not picked.
      const bool choisie = TryStrToInt(lire("ECR_CODE"), ecr) &&
                           std::find(G.LstEcrCodeSelect.begin(), G.LstEcrCodeSelect.end(), ecr) != G.LstEcrCodeSelect.end();
      fond = choisie ? clHighlight : fondDecrit;
    } else if (G.AfficherRegSel && !G.ChampRegSel.empty() && lire(G.ChampRegSel) == G.ValeurRegSel) {
      // Colours of a row whose ChampRegSel equals ValeurRegSel. Without focus it is light grey;
      // with focus, a matching row that is not the current one is blue. On the current row, the
      // current cell is white and the others are green while the dataset is being edited,
      // highlighted otherwise.
      if (!focus) fond = TGestionCouleur::StringToColorVR("GRISE_CLAIR_VR");
      else if (!courante) fond = TGestionCouleur::StringToColorVR("BLEU_VR");
      else if (celluleCourante) fond = clWhite;
      else fond = G.DataSetEnEdition() ? TGestionCouleur::StringToColorVR("VERT_VR") : clHighlight;
      // Tested after the state colours, so a priority background replaces any of them, the white
      // of the current cell included.
      if (d.Decrite && d.Description.CouleurFondPrioritaire) fond = d.Description.CouleurFond;
    } else if (celluleCourante && focus && !G.EditionEnCours()) {
      // Also reached when AfficherRegSel is set but the row does not match the selected value. The
      // highlight goes away as soon as the cell is being edited.
      fond = clHighlight;
    } else {
      fond = fondDecrit;
    }
    // The view hands the same painter to one cell after another; without this pair of save and
    // restore, a bold font or a pen colour would carry over into the next cell.
    P->save();
    const QRect r = Option.rect;
    // The theme's colour is used for the fill alone. The variable keeps the untranslated colour
    // because the icon and text branches below compare it with clHighlight.
    P->fillRect(r, CouleurQt(TGestionCouleur::AdapterCouleurTheme(fond)));
    TCanevasQt canevas(*P, fond);
    // QRect's right() and bottom() name the last pixel inside, hence the +1: a cell at left 10
    // with width 50 has right() 59 and gives 60 here.
    const TRect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    const bool gras = d.Decrite && (d.Description.Styles & fsGras);
    const auto dans = [&](const std::vector<std::string>& L) { return std::find(L.begin(), L.end(), champ) != L.end(); };
    std::string texte;
    t->LireLigne(ligne, [&] { texte = f->DisplayText(); });
    // The first matching content wins: amount column, rate column, icon, then plain text. An
    // amount column therefore never shows an icon, even when its description gives one.
    if (dans(G.Champs.ChampMt)) {
      std::string valeur;
      t->LireLigne(ligne, [&] { valeur = f->IsNull() ? std::string() : CurrToStr(f->AsCurrency()); });
      // A null amount leaves the cell blank, whereas a true zero is passed on to the drawing.
      if (!valeur.empty()) KELDessiner::Monnaie(canevas, rect, valeur, false, ktcMonnetaire, 2);
    } else if (dans(G.Champs.ChampTx)) {
      double taux = 0;
      t->LireLigne(ligne, [&] { taux = f->AsFloat(); });
      KELDessiner::Taux(canevas, rect, taux, gras, taDroite, 5);
    } else if (d.Decrite && d.Description.Icone >= 0) {
      // The icon's square is 16 pixels at most and shrinks with low rows: a row 12 pixels high
      // gives a 12 by 12 icon.
      const int cote = std::min(16, r.height());
      const QRect cadre(r.left() + 1, r.top(), cote, cote);
      if (G.FImageList) KELDessinerQt::Image(*P, cadre, d.Description.Icone, *G.FImageList, fond == clHighlight);
      else KELDessinerQt::Image(*P, cadre, d.Description.Icone, fond == clHighlight);
    } else if (!d.IconeSeule) {
      TColor couleur = clWindowText;
      // -1 means the description sets no text colour; the window's text colour then stays.
      if (d.Decrite && d.Description.CouleurTexte != -1) couleur = d.Description.CouleurTexte;
      // A text coloured like its background is hidden.
      if (!(d.Decrite && couleur == d.Description.CouleurFond)) {
        QFont police = P->font();
        police.setBold(gras);
        police.setItalic(d.Decrite && (d.Description.Styles & fsItalique));
        police.setUnderline(d.Decrite && (d.Description.Styles & fsSouligne));
        police.setStrikeOut(d.Decrite && (d.Description.Styles & fsBarre));
        P->setFont(police);
        P->setPen(CouleurQt(celluleCourante && fond == clHighlight ? clHighlightText : couleur));
        P->drawText(r.adjusted(2, 0, -2, 0), int(Qt::AlignVCenter) | int(Qt::AlignLeft), QString::fromStdString(texte));
      }
    }
    if (G.AfficherSeparateur && !G.ChampSeparateur.empty() && lire(G.ChampSeparateur) == G.ValeurSeparateur) {
      P->setPen(CouleurQt(G.TraitSeparateur));
      P->drawLine(r.topLeft(), r.topRight());
    }
    // Each cell draws its own piece of the two lines; side by side they frame the whole current
    // row. The lower one lies one pixel above the cell's last pixel row.
    if (G.AfficherRegSel && courante) {
      P->setPen(focus ? QColor(Qt::white) : CouleurQt(clHighlight));
      P->drawLine(r.topLeft(), r.topRight());
      P->drawLine(r.bottomLeft() - QPoint(0, 1), r.bottomRight() - QPoint(0, 1));
    }
    P->restore();
  }

private:
  TDbGridSaisie& G;
};

// ---- The grid --------------------------------------------------------------------------------------------------

TDbGridSaisie::TDbGridSaisie(QWidget* Parent) : TDBGrid(Parent) {
  setItemDelegate(new TDelegueGrilleSaisie(*this));
  // The editors are children of the grid's parent, not of the viewport, so they can extend beyond
  // the cell they cover. This is why PlacerEditeur must convert coordinates and raise them, and
  // why scrolling does not move them by itself.
  QWidget* proprietaire = Parent != nullptr ? Parent : this;
  FEditCompte = new TEditCompte(proprietaire);
  FEditCompte->setObjectName("EditCompteGrille");
  QPalette blanc = FEditCompte->palette();
  blanc.setColor(QPalette::Base, Qt::white);
  FEditCompte->setPalette(blanc);
  try {
    InitParamEditCompte();
  } catch (const std::exception&) {
    // Without a dossier the account editor keeps its own settings.
  }
  FEditMonnaie = new TEditMonnaie(proprietaire);
  FEditMonnaie->setObjectName("EditMonnaieGrille");
  FEditJournal = new TEditJournal(proprietaire);
  FEditJournal->setObjectName("EditJournalGrille");
  FEditJournal->Filtrer = false;
  QFont plein = FEditJournal->font();
  plein.setBold(false);
  FEditJournal->setFont(plein);
  FEditListe = new TEditListe(proprietaire);
  FEditListe->setObjectName("EditListeGrille");
  FEditListe->Filtrer = false;
  FEditTaux = new TEditTaux(proprietaire);
  FEditTaux->setObjectName("EditTauxGrille");
  FEditDate = new TEditDate(proprietaire);
  FEditDate->setObjectName("EditDateGrille");
  // The width limits are lifted so that PlacerEditeur can give the date editor the exact width of
  // its column.
  FEditDate->setMinimumWidth(0);
  FEditDate->setMaximumWidth(QWIDGETSIZE_MAX);
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{FEditCompte, FEditMonnaie, FEditJournal, FEditListe, FEditTaux, FEditDate}) {
    e->hide();
    e->setFixedHeight(std::max(16, e->sizeHint().height()));
    e->installEventFilter(this);
    // Qt emits textEdited for the user's typing but not for setText. Loading the field's value
    // into an editor therefore does not put the row in edit mode; the first real keystroke does.
    connect(e, &QLineEdit::textEdited, this, [this, e] {
      PreparerTable();
      if (SurEditChange) SurEditChange(e);
    });
  }
}

TDbGridSaisie::~TDbGridSaisie() {
  // The editors belong to the grid's parent and can outlive the grid, so the filter comes off
  // before the grid's own state is destroyed.
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{FEditCompte, FEditMonnaie, FEditJournal, FEditListe, FEditTaux, FEditDate})
    if (e != nullptr) e->removeEventFilter(this);
}

void TDbGridSaisie::SetDessinColonne(const std::vector<std::string>& Lignes) {
  FLignesDessin = Lignes;
  FDescriptions = LireDessinColonne(Lignes);
  // Forgetting the dataset forces DescriptionsApplicables to filter again at the next paint.
  // Otherwise, with the dataset and its field count unchanged, the former descriptions would stay
  // in use.
  FDescriptionsTable = nullptr;
  viewport()->update();
}

void TDbGridSaisie::SetImageList(const std::vector<std::string>& NomsIcones) {
  // The list is rebuilt, not extended. Once it exists, paint looks up a description's icon number
  // in it instead of in the default images, so the order of NomsIcones matters.
  FImageList = std::make_unique<TVirtualImageList>(DataModuleTheme().SVGIconImageCollection());
  for (const std::string& n : NomsIcones) FImageList->Ajouter(n);
  viewport()->update();
}

// The filtered list is cached, as paint asks for it for every cell. It is rebuilt when the dataset
// or its number of fields changes, for instance from 12 to 13 fields. The returned reference is to
// that cache, whose content changes at the next rebuild.
const TLstDesCol& TDbGridSaisie::DescriptionsApplicables() const {
  TMemTable* t = DataSet();
  if (t != FDescriptionsTable || (t != nullptr && t->FieldCount() != FDescriptionsChamps)) {
    // A description whose tested field the lines' dataset does not hold never applies: its empty text would
    // otherwise satisfy every "<>" and paint every row.
    FDescriptionsTable = t;
    FDescriptionsChamps = t != nullptr ? t->FieldCount() : 0;
    FDescriptionsFiltrees.Vider();
    for (int i = 0; i < FDescriptions.Count(); ++i) {
      const TDesCol& d = FDescriptions.Lire(i);
      // A description without a condition field tests its own column. "*" names no field and is
      // kept whatever the dataset holds.
      const std::string& teste = d.ChampCondition.empty() ? d.Champ : d.ChampCondition;
      if (t != nullptr && (teste == "*" || t->FindField(teste) != nullptr)) FDescriptionsFiltrees.Ajouter(d);
    }
  }
  return FDescriptionsFiltrees;
}

// A closed dataset or an unknown field gives an empty text instead of an error, so the painting
// code can ask for optional fields without testing for them.
std::string TDbGridSaisie::ValeurLigne(int Ligne, const std::string& Champ) const {
  TMemTable* t = DataSet();
  if (t == nullptr || !t->Active()) return std::string();
  TField* f = t->FindField(Champ);
  if (f == nullptr) return std::string();
  std::string v;
  // The texts the description lines compare with: a boolean given reads "Vrai" or "Faux", a date not given is
  // the empty date.
  t->LireLigne(Ligne, [&] {
    if (f->DataType() == ftBoolean && !f->IsNull()) v = f->AsBoolean() ? "Vrai" : "Faux";
    else if (f->DataType() == ftDate && f->IsNull()) v = DateToStr(0);
    else v = f->AsString();
  });
  return v;
}

bool TDbGridSaisie::DataSetEnEdition() const {
  TMemTable* t = DataSet();
  return t != nullptr && (t->State() == dsEdit || t->State() == dsInsert);
}

bool TDbGridSaisie::ColonneLectureSeule(int Index) const {
  TField* f = Modele()->ChampColonne(Index);
  // A column without a field counts as read-only. For the others, either the field's own flag or
  // the host's list ColonnesLectureSeule is enough.
  if (f == nullptr) return true;
  return f->ReadOnly() || ColonnesLectureSeule.count(f->FieldName()) > 0;
}

// Picking rows with the mouse suspends editing whatever the grid's options say. GenreColonne
// passes this result on, and edit() applies the same rule to the base grid's own editor.
bool TDbGridSaisie::EditionPermise() const { return (Options() & dgEditing) != 0 && !MultiSelectSouris; }

bool TDbGridSaisie::edit(const QModelIndex& Index, EditTrigger Declencheur, QEvent* Event) {
  if (MultiSelectSouris) return false;
  return TDBGrid::edit(Index, Declencheur, Event);
}

std::vector<TEtatColonne> TDbGridSaisie::EtatColonnes() const {
  std::vector<TEtatColonne> etats;
  // Built from the displayed columns in their order, so a position in this list is also a column
  // number of the model. The results of PremiereColonneActive and DerniereColonneActive rely on
  // this.
  const std::vector<TColumn> colonnes = Modele()->ColonnesAffichees();
  for (size_t i = 0; i < colonnes.size(); ++i)
    etats.push_back({colonnes[i].FieldName, true, ColonneLectureSeule(static_cast<int>(i))});
  return etats;
}

TGenreEditeur TDbGridSaisie::GenreColonne(int Index) const {
  TField* f = Modele()->ChampColonne(Index);
  if (f == nullptr) return TGenreEditeur::Aucun;
  return GenreEditeur(Champs, f->FieldName(), EditionPermise(), ColonneLectureSeule(Index));
}

QLineEdit* TDbGridSaisie::Editeur(TGenreEditeur Genre) const {
  switch (Genre) {
    case TGenreEditeur::Compte: return FEditCompte;
    case TGenreEditeur::Montant: return FEditMonnaie;
    case TGenreEditeur::Journal: return FEditJournal;
    case TGenreEditeur::Liste: return FEditListe;
    case TGenreEditeur::Taux: return FEditTaux;
    case TGenreEditeur::Date: return FEditDate;
    case TGenreEditeur::Aucun: return nullptr;
  }
  return nullptr;
}

// An editor's visibility is the sole record of which one is open: hiding it is enough to close it,
// and no separate flag has to be kept in step.
TGenreEditeur TDbGridSaisie::GenreEditeurOuvert() const {
  for (TGenreEditeur g : {TGenreEditeur::Compte, TGenreEditeur::Montant, TGenreEditeur::Journal, TGenreEditeur::Liste,
                          TGenreEditeur::Taux, TGenreEditeur::Date})
    if (Editeur(g) != nullptr && Editeur(g)->isVisible()) return g;
  return TGenreEditeur::Aucun;
}

// Covers the floating editors and the base grid's own cell editor; a test on GenreEditeurOuvert
// alone would miss the latter.
bool TDbGridSaisie::EditionEnCours() const { return GenreEditeurOuvert() != TGenreEditeur::Aucun || state() == EditingState; }

bool TDbGridSaisie::ModeOperationEnCours() const { return FEditMonnaie != nullptr && FEditMonnaie->isVisible() && FEditMonnaie->ModeOp(); }

void TDbGridSaisie::PlacerEditeur(QLineEdit& Edit) {
  const QRect cellule = visualRect(currentIndex());
  QWidget* proprietaire = Edit.parentWidget();
  // The cell's position is relative to the viewport, the editor's to its parent. With the viewport
  // at (5, 25) in the parent, a cell at (40, 60) puts the editor at (45, 85).
  const QPoint coin = viewport()->mapTo(proprietaire, cellule.topLeft());
  Edit.setGeometry(coin.x(), coin.y(), cellule.width(), std::max(cellule.height(), Edit.height()));
  // The editor is normally a sibling of the grid and could otherwise lie behind it.
  Edit.raise();
}

void TDbGridSaisie::PreparerTable() {
  TMemTable* t = DataSet();
  if (t == nullptr || !t->Active()) {
    FFairePreparerTable = false;
    return;
  }
  if (!FFairePreparerTable) return;
  // Works once per opening: the flag is lowered after the switch to edit mode, so later keystrokes
  // cost nothing. If Edit() throws, the flag is still up and the next keystroke tries again.
  if (t->State() != dsEdit && t->State() != dsInsert) t->Edit();
  FFairePreparerTable = false;
}

// The result says whether an editor is really open afterwards; the F2 and F12 handling stops when
// it is not, instead of sending keys to a hidden editor.
bool TDbGridSaisie::OuvrirEditeur(int Key, char32_t Caractere) {
  // From a key or a click: a refusal is said, never thrown through the event loop.
  fenetresqt::Executer([&] { AfficherEdit(Key, Caractere); });
  return EditionEnCours();
}

// Two ways to open. Enter as Key loads the field's value and selects it; otherwise Caractere
// replaces the content. Typing 5 on a cell holding 120 leaves "5" with the cursor behind it, and
// character 8 leaves an empty editor.
void TDbGridSaisie::AfficherEdit(int Key, char32_t Caractere) {
  const int colonne = currentIndex().column();
  const TGenreEditeur genre = GenreColonne(colonne);
  QLineEdit* edit = Editeur(genre);
  if (edit == nullptr) return;
  if (genre == TGenreEditeur::Journal) FEditJournal->Charger();
  // Thrown before anything is shown or FChampEnCours is set, so the grid's state is untouched when
  // OuvrirEditeur reports the message.
  if (genre == TGenreEditeur::Compte && TableCompte == nullptr) {
    QWidget* proprietaire = window();
    throw EGestion(Format("%s.%s.TableCompte non affecté !", proprietaire ? proprietaire->objectName().toStdString() : "",
                          objectName().toStdString()));
  }
  TField* f = Modele()->ChampColonne(colonne);
  FChampEnCours = f->FieldName();
  PlacerEditeur(*edit);
  TMemTable* t = DataSet();
  bool passerPoint = false;
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
    std::string texte;
    t->LireLigne(t->IndexLigneCourante(), [&] {
      switch (genre) {
        case TGenreEditeur::Montant: FEditMonnaie->SetMontant(f->AsCurrency()); break;
        case TGenreEditeur::Taux: FEditTaux->SetTaux(f->AsFloat()); break;
        case TGenreEditeur::Date: FEditDate->SetDate(f->IsNull() ? 0 : f->AsDateTime()); break;
        default: texte = f->Text(); break;
      }
    });
    if (genre != TGenreEditeur::Montant && genre != TGenreEditeur::Taux && genre != TGenreEditeur::Date)
      edit->setText(QString::fromStdString(texte));
  } else if ((genre == TGenreEditeur::Montant || genre == TGenreEditeur::Taux) && Caractere == '.') {
    // For an amount or a rate, the point is sent below as a key press instead of being set as
    // text, so the editor's own key handling deals with it. The switch to edit mode then comes
    // from textEdited.
    passerPoint = true;
  }
  // Armed before the host's handler runs; a refusal has to lower it again, together with the field
  // name, as no editor will be open to use them.
  FFairePreparerTable = true;
  // The host may refuse the editor with a silent abort: it stays closed.
  if (SurAvantAfficherEdit) {
    try {
      SurAvantAfficherEdit(*edit, FChampEnCours);
    } catch (const EAbort&) {
      FChampEnCours.clear();
      FFairePreparerTable = false;
      return;
    }
  }
  edit->setFont(font());
  if (genre == TGenreEditeur::Liste) {
    // A text field limits typing to its size, 10 characters for a size of 10. Other types, or a
    // size of 0, get 32767.
    FEditListe->setMaxLength(f->DataType() == ftString && f->Size() > 0 ? f->Size() : 32767);
    FEditListe->PreSelectionAuto = !(Caractere == 8 || Caractere == '.');
  }
  edit->show();
  edit->setFocus();
  if (passerPoint) {
    edit->clear();
    QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, ".");
    QApplication::sendEvent(edit, &point);
    return;
  }
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
    edit->selectAll();
  } else {
    // The typed character is the editor's whole text once it has the focus (an amount edit shows its amount
    // on entering).
    if (Caractere == 8) edit->clear();
    else edit->setText(QString(QChar(char16_t(Caractere))));
    edit->deselect();
    edit->setCursorPosition(edit->text().size());
  }
  // Typing counts as a change of the row.
  if (Caractere != 0) {
    // setText and clear do not emit textEdited, so the change is declared here by hand. Opening
    // with Enter passes no character and leaves the row unmodified until something is typed.
    PreparerTable();
    if (SurEditChange) SurEditChange(edit);
  }
}

// Checks, then writes, then hides; a refused value leaves the editor open with its text and the
// focus. Key tells how the user leaves the cell: 0 validates without moving, as on loss of focus
// or before a function key.
void TDbGridSaisie::ValiderEdit(int Key, Qt::KeyboardModifiers Shift) {
  const TGenreEditeur genre = GenreEditeurOuvert();
  QLineEdit* edit = Editeur(genre);
  if (edit == nullptr) return;
  const bool enAvant = !(Key == Qt::Key_Backtab || (Key == Qt::Key_Tab && (Shift & Qt::ShiftModifier)));
  // The dataset not being in edit mode means nothing was typed, so passing through a cell neither
  // checks nor writes its value. When another column has already put the row in edit mode, the
  // value is checked and written even if untouched.
  if (!DataSetEnEdition()) return MasquerEdit(Key, enAvant);
  if (genre == TGenreEditeur::Compte && !FEditCompte->ControleCompteSaisi(TableCompte, JnlCode, true, false, nullptr, 0)) {
    edit->setFocus();
    return;
  }
  // The value travels as text whatever the kind, so that SurValiderEdit has a single form to work
  // on; it is converted back when written to the field.
  std::string valeur;
  switch (genre) {
    case TGenreEditeur::Montant:
      FEditMonnaie->Valider();
      valeur = CurrToStr(FEditMonnaie->Montant());
      break;
    case TGenreEditeur::Taux:
      if (!FEditTaux->Valider()) return edit->setFocus();
      valeur = FloatToStr(FEditTaux->Taux());
      break;
    case TGenreEditeur::Date:
      if (!FEditDate->Valider()) return edit->setFocus();
      valeur = FEditDate->Date() == 0 ? std::string(TexteDateZero) : DateToStr(FEditDate->Date());
      break;
    default:
      valeur = edit->text().toStdString();
      break;
  }
  bool valider = true;
  // Copies are handed to the host, which may change the key. The direction is therefore worked out
  // again from them at the end, and enAvant serves only the early exit above.
  int key = Key;
  Qt::KeyboardModifiers shift = Shift;
  if (SurValiderEdit) SurValiderEdit(FChampEnCours, valeur, valider, key, shift, edit);
  if (!valider) return edit->setFocus();
  TMemTable* t = DataSet();
  // Tested again because the host's handler has run in between and may have ended the edit mode.
  if (t->State() != dsEdit && t->State() != dsInsert) t->Edit();
  // The field is the one noted at opening, not the current column's, since the current cell may
  // have changed before a validation caused by loss of focus.
  TField& f = t->FieldByName(FChampEnCours);
  switch (genre) {
    case TGenreEditeur::Montant: f.SetAsCurrency(KELChaine::ConvertirChaineEnCurr(valeur).Arrondir(4)); break;
    case TGenreEditeur::Taux: f.SetAsFloat(StrToFloat(valeur)); break;
    case TGenreEditeur::Date: f.SetAsDateTime(StrToDate(valeur)); break;
    default: f.SetAsString(valeur); break;
  }
  MasquerEdit(key, !(key == Qt::Key_Backtab || (key == Qt::Key_Tab && (shift & Qt::ShiftModifier))));
}

// Closes without writing anything: with Key 0, as on Escape, the typed text is dropped and the
// cell stays current. Tab moves on, and Enter does so only with TabSurEntree; the vertical arrows
// are left to eventFilter.
void TDbGridSaisie::MasquerEdit(int Key, bool EnAvant) {
  FChampEnCours.clear();
  // Hiding the editor and taking the focus back make it lose the focus. Without this mark,
  // eventFilter would queue another validation for the editor being closed.
  FMasquage = true;
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{FEditCompte, FEditMonnaie, FEditJournal, FEditListe, FEditTaux, FEditDate})
    if (e != nullptr) e->hide();
  if (isVisible() && isEnabled()) setFocus();
  FMasquage = false;
  if (Key == Qt::Key_Tab || Key == Qt::Key_Backtab || ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && TabSurEntree)) {
    const int colonne = ColonneSuivante(EnAvant, Key == Qt::Key_Return || Key == Qt::Key_Enter);
    TMemTable* t = DataSet();
    // Read after ColonneSuivante, which may have posted the row or moved to another record; a row
    // number taken earlier could point at the former one.
    const int ligne = t != nullptr && t->Active() ? std::max(0, t->IndexLigneCourante()) : currentIndex().row();
    setCurrentIndex(Modele()->index(ligne, colonne));
  }
  if (AfficherRegSel) viewport()->update();
}

void TDbGridSaisie::DeplacerEnregistrement(int Deplacement) {
  TMemTable* t = DataSet();
  if (t == nullptr || !t->Active() || Deplacement == 0) return;
  // Each DisableControls must be matched by one EnableControls, hence the catch that restores the
  // controls before passing the error on. Only the sign of Deplacement counts: 3 moves one record
  // forward, just as 1 does.
  t->DisableControls();
  try {
    if (Deplacement > 0) t->Next();
    else t->Prior();
  } catch (...) {
    t->EnableControls();
    throw;
  }
  t->EnableControls();
}

int TDbGridSaisie::ColonneSuivante(bool EnAvant, bool Valider) {
  const int depart = currentIndex().column();
  // The qualified name is needed: inside the class, the method would hide the free function, which
  // computes the target from the column states without touching the dataset.
  TColonneSuivante r = kel::ColonneSuivante(EtatColonnes(), depart, EnAvant, Valider, ChampValidation);
  if (r.Poster && DataSetEnEdition()) {
    try {
      DataSet()->Post();
    } catch (const EAbort&) {
      // When the post is silently refused, the host may name the column to blame; the cursor goes
      // there and the record does not move. With no such column, or if the row has left edit mode,
      // the abort goes on to the caller.
      const std::string champ = ColonneRefusee ? ColonneRefusee() : std::string();
      const int i = champ.empty() ? -1 : ChercherColonneParChamp(champ);
      if (i < 0 || !DataSetEnEdition()) throw;
      return i;
    }
  }
  if (SurColonneSuivante) SurColonneSuivante(EnAvant, Valider, depart, r.Index);
  // A row still in edit mode stays current even when a move was computed, because moving the
  // dataset with pending changes would force them to be posted.
  if (!DataSetEnEdition()) DeplacerEnregistrement(r.Deplacement);
  return r.Index;
}

// Gives -1 for a column that is not displayed; SelectionnerChamp turns that into a plain false.
int TDbGridSaisie::ChercherColonneParChamp(const std::string& Champ) const {
  const std::vector<TColumn> colonnes = Modele()->ColonnesAffichees();
  for (size_t i = 0; i < colonnes.size(); ++i)
    if (colonnes[i].FieldName == Champ) return static_cast<int>(i);
  return -1;
}

int TDbGridSaisie::ChercherDerColActive() const { return DerniereColonneActive(EtatColonnes()); }

bool TDbGridSaisie::SelectionnerChamp(int Index, bool Focaliser) {
  if (Index < 0 || Index >= Modele()->columnCount() || Modele()->ChampColonne(Index) == nullptr) return false;
  if (!Modele()->ChampColonne(Index)->Visible()) return false;
  // Keeps the current row, falling back on the dataset's record when no cell is current, and on
  // row 0 when there is no record.
  const int ligne = currentIndex().isValid() ? currentIndex().row() : std::max(0, DataSet() ? DataSet()->IndexLigneCourante() : 0);
  setCurrentIndex(Modele()->index(ligne, Index));
  if (Focaliser && isVisible() && isEnabled()) setFocus();
  return true;
}

bool TDbGridSaisie::SelectionnerChamp(const std::string& Champ, bool Focaliser) {
  return SelectionnerChamp(ChercherColonneParChamp(Champ), Focaliser);
}

bool TDbGridSaisie::FocaliserChamp(const std::string& Champ) {
  SelectionnerChamp(Champ, true);
  return true;
}

bool TDbGridSaisie::FocaliserPremCol() {
  const int i = PremiereColonneActive(EtatColonnes());
  return i >= 0 && SelectionnerChamp(i, true);
}

// The named columns come first, visible and in the given order; the rest follow hidden, in their
// former order. With columns A, B, C, D and the names C, A, the result is C, A shown and B, D
// hidden. Taking each match out of the list means that an unknown or repeated name is skipped.
void TDbGridSaisie::OrdonnerColonnes(const std::string& Colonnes) {
  const std::vector<std::string> noms = ListeColonnesOrdonnees(Colonnes);
  std::vector<TColumn>& cols = Columns();
  std::vector<TColumn> ordonnees;
  for (const std::string& n : noms) {
    auto it = std::find_if(cols.begin(), cols.end(), [&](const TColumn& c) { return c.FieldName == n; });
    if (it == cols.end()) continue;
    TColumn c = *it;
    c.Visible = true;
    ordonnees.push_back(c);
    cols.erase(it);
  }
  for (TColumn& c : cols) {
    c.Visible = false;
    ordonnees.push_back(c);
  }
  cols = ordonnees;
  AppliquerColonnes();
}

void TDbGridSaisie::InitParamEditCompte() {
  FEditCompte->SetLongueurCompte(0);
  const bool recherche = TEditCompte::RechAutoCpt();
  FEditCompte->SetRechercheInc(recherche);
  if (recherche) {
    FEditCompte->SetRechercheParLib(true);
    FEditCompte->SetAffListeDeroulante(true);
    FEditCompte->SetAffCptInterdit(false);
  }
}

void TDbGridSaisie::CopierPourDupliquer() {
  // With no open dataset, the previous copy is kept rather than emptied.
  if (TMemTable* t = DataSet(); t != nullptr && t->Active()) FSavePourF7.Charger(*t);
}

void TDbGridSaisie::Dupliquer() {
  TMemTable* t = DataSet();
  const int colonne = currentIndex().column();
  TField* f = Modele()->ChampColonne(colonne);
  if (t == nullptr || !t->Active() || f == nullptr || !EditionPermise() || ColonneLectureSeule(colonne)) return;
  const TChampF7* sauve = FSavePourF7.Champ(f->FieldName());
  if (sauve == nullptr || f->ReadOnly()) return;
  // Edit mode starts after the refusals above, so a duplication that cannot take place leaves the
  // row unmodified.
  if (t->State() != dsEdit && t->State() != dsInsert) t->Edit();
  f->SetAsString(sauve->Valeur);
}

std::string TDbGridSaisie::ValDerVal(const std::string& Champ) const {
  const TChampF7* c = FSavePourF7.Champ(Champ);
  return c == nullptr ? std::string() : c->Valeur;
}

// ---- Keys and focus ------------------------------------------------------------------------------------------------

namespace {
// PageUp and PageDown alone; with Ctrl alone Home, End, the arrows, PageUp, PageDown, the keypad's "+" and "-",
// F7 and F8.
bool ToucheNavigationPaniere(int Key, Qt::KeyboardModifiers Shift) {
  // The keypad bit is dropped so that the keypad's arrows count like the others, then tested again
  // for plus and minus: Ctrl with the keypad's "+" is accepted, Ctrl with the main keyboard's "+"
  // is not.
  const Qt::KeyboardModifiers sansPave = Shift & ~Qt::KeypadModifier;
  if (sansPave == Qt::NoModifier) return Key == Qt::Key_PageUp || Key == Qt::Key_PageDown;
  if (sansPave != Qt::ControlModifier) return false;
  switch (Key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F7:
    case Qt::Key_F8: return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus: return (Shift & Qt::KeypadModifier) != 0;
    default: return false;
  }
}
}  // namespace

bool TDbGridSaisie::eventFilter(QObject* Objet, QEvent* Event) {
  auto* edit = qobject_cast<QLineEdit*>(Objet);
  // Events are handled here for the open editor alone; those of a hidden one follow the base
  // class.
  if (edit == nullptr || Editeur(GenreEditeurOuvert()) != edit) return TDBGrid::eventFilter(Objet, Event);
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    const int key = k->key();
    if (GestionPaniere && ToucheNavigationPaniere(key, k->modifiers())) {
      // The basket's navigation keys go to the grid's own handling (its host serves the viewer); the editor
      // stays open with its text.
      QKeyEvent copie(QEvent::KeyPress, key, k->modifiers());
      QApplication::sendEvent(this, &copie);
      return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
        key == Qt::Key_Up || key == Qt::Key_Down) {
      // A drop-down list open in a list editor takes its own arrows.
      auto* liste = qobject_cast<TEditListe*>(edit);
      if ((key == Qt::Key_Up || key == Qt::Key_Down) && liste != nullptr && liste->ListBox()->isVisible()) return false;
      ValiderEdit(key, k->modifiers());
      // ValiderEdit does not move for the vertical arrows, so the base grid gets the key once the
      // editor has closed. If the value was refused, the editor is still open and the row must not
      // change.
      if ((key == Qt::Key_Up || key == Qt::Key_Down) && !EditionEnCours()) {
        QKeyEvent copie(QEvent::KeyPress, key, k->modifiers());
        TDBGrid::keyPressEvent(&copie);
      }
      return true;
    }
    if (key == Qt::Key_Escape) {
      MasquerEdit(0, true);
      return true;
    }
    // Validation comes first so that the handler of the function key finds the typed value in the
    // row. F2 and, in the amount editor, F12 are left to the editor itself.
    if (EstFonction(key) && !(edit == FEditMonnaie && key == Qt::Key_F12)) {
      ValiderEdit(0, Qt::NoModifier);
      QKeyEvent copie(QEvent::KeyPress, key, k->modifiers());
      QApplication::sendEvent(this, &copie);
      return true;
    }
    return false;
  }
  if (Event->type() == QEvent::FocusOut && !FMasquage) {
    auto* f = static_cast<QFocusEvent*>(Event);
    if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason)
      QMetaObject::invokeMethod(this, [this, e = QPointer<QLineEdit>(edit)] {
        if (e && e->isVisible() && !e->hasFocus() && !FMasquage) ValiderEdit(0, Qt::NoModifier);
      }, Qt::QueuedConnection);
  }
  return TDBGrid::eventFilter(Objet, Event);
}

void TDbGridSaisie::keyPressEvent(QKeyEvent* Event) {
  TMemTable* t = DataSet();
  if (t == nullptr || !t->Active()) return;
  const int key = Event->key();
  const Qt::KeyboardModifiers mods = Event->modifiers();
  const int colonne = currentIndex().column();
  const TGenreEditeur genre = GenreColonne(colonne);
  const std::vector<TEtatColonne> etats = EtatColonnes();
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && GestionRetourLgnTab) {
    const bool arriere = key == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
    // Tab is taken over at the ends of a row only. If the active columns run from 0 to 4, Tab on 4
    // or Shift+Tab on 0 goes through ColonneSuivante, which may post the row and change record; in
    // between, the base grid moves the cell.
    if ((arriere && colonne == PremiereColonneActive(etats)) || (!arriere && colonne == DerniereColonneActive(etats))) {
      const int suivante = ColonneSuivante(!arriere, false);
      setCurrentIndex(Modele()->index(std::max(0, t->IndexLigneCourante()), suivante));
      return;
    }
  }
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    const int suivante = ColonneSuivante(key == Qt::Key_Right, false);
    setCurrentIndex(Modele()->index(std::max(0, t->IndexLigneCourante()), suivante));
    return;
  }
  if (key == Qt::Key_F2 && genre != TGenreEditeur::Aucun) {
    // Opens as Enter does, on the present value, and unfolds the list afterwards because the list
    // belongs to an editor that must be visible first.
    if (!OuvrirEditeur(Qt::Key_Return)) return;
    if (genre == TGenreEditeur::Journal) FEditJournal->AfficherListe();
    if (genre == TGenreEditeur::Liste) FEditListe->AfficherListe();
    return;
  }
  if (key == Qt::Key_F12 && mods == Qt::NoModifier && genre == TGenreEditeur::Montant) {
    if (!OuvrirEditeur(Qt::Key_Return)) return;
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(FEditMonnaie, &f12);
    return;
  }
  if (key == Qt::Key_Delete && !(mods & (Qt::ControlModifier | Qt::ShiftModifier)) && EditionPermise()) {
    // With a floating editor, Delete opens it empty and the field keeps its value until
    // validation, so Escape still restores the display. Without one, the field is cleared at once.
    if (genre != TGenreEditeur::Aucun) {
      OuvrirEditeur(0, 8);
      return;
    }
    if (!ColonneLectureSeule(colonne)) {
      if (t->State() != dsEdit && t->State() != dsInsert) t->Edit();
      Modele()->ChampColonne(colonne)->Clear();
      // The emptied cell is open for typing, as the grid's own editor.
      QAbstractItemView::edit(currentIndex());
      return;
    }
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && TabSurEntree) {
    // Passes true for Valider, unlike Tab and the horizontal arrows, which lets the free function
    // treat Enter as a validation of the row.
    const int suivante = ColonneSuivante(true, true);
    setCurrentIndex(Modele()->index(std::max(0, t->IndexLigneCourante()), suivante));
    return;
  }
  const QString texte = Event->text();
  if (genre != TGenreEditeur::Aucun && texte.size() == 1 && (texte[0].isPrint() || key == Qt::Key_Backspace) &&
      !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    // Backspace is turned into character 8, the same "open empty" request as Delete. A character
    // the column's kind does not accept is swallowed by the return below, so the base grid does
    // not open its own editor with it.
    char32_t c = key == Qt::Key_Backspace ? 8 : texte[0].unicode();
    if (CaractereOuvreEditeur(genre, c)) OuvrirEditeur(0, c);
    return;
  }
  TDBGrid::keyPressEvent(Event);
}

void TDbGridSaisie::mousePressEvent(QMouseEvent* Event) {
  // Taken before the base class moves the current cell: the first click on a cell selects it, and
  // a further click on the same cell opens its editor.
  const QModelIndex avant = currentIndex();
  TDBGrid::mousePressEvent(Event);
  if (Event->button() == Qt::LeftButton && currentIndex().isValid() && currentIndex() == avant &&
      GenreColonne(currentIndex().column()) != TGenreEditeur::Aucun && DataSet() != nullptr && DataSet()->Active())
    OuvrirEditeur(Qt::Key_Return);
}

void TDbGridSaisie::wheelEvent(QWheelEvent* Event) {
  TDBGrid::wheelEvent(Event);
  // One record more, backward or forward, so that the wheel moves the current row along with the view.
  TMemTable* t = DataSet();
  const int pas = Event->angleDelta().y();
  if (t == nullptr || !t->Active() || pas == 0 || DataSetEnEdition()) return;
  // The bounds keep the move inside the records: with 10 records, scrolling down on row 9 changes
  // nothing. A row being edited is not left by the wheel at all, as the test above returns first.
  const int ligne = t->IndexLigneCourante();
  if (pas > 0 && ligne > 0) DeplacerEnregistrement(-1);
  else if (pas < 0 && ligne >= 0 && ligne < t->RecordCount() - 1) DeplacerEnregistrement(1);
  viewport()->update();
}

void TDbGridSaisie::resizeEvent(QResizeEvent* Event) {
  TDBGrid::resizeEvent(Event);
  // An open editor is not a child of the viewport and would stay behind when the cells are laid
  // out again; scrolling needs the same call.
  if (QLineEdit* e = Editeur(GenreEditeurOuvert())) PlacerEditeur(*e);
}

void TDbGridSaisie::scrollContentsBy(int Dx, int Dy) {
  TDBGrid::scrollContentsBy(Dx, Dy);
  if (QLineEdit* e = Editeur(GenreEditeurOuvert())) PlacerEditeur(*e);
}

void TDbGridSaisie::focusInEvent(QFocusEvent* Event) {
  TDBGrid::focusInEvent(Event);
  // With AfficherRegSel, the colours of whole rows depend on the focus, so repainting the current
  // cell would not be enough.
  if (AfficherRegSel) viewport()->update();
}

void TDbGridSaisie::focusOutEvent(QFocusEvent* Event) {
  TDBGrid::focusOutEvent(Event);
  if (AfficherRegSel) viewport()->update();
}

}  // namespace kel
