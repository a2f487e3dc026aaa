// The prior-year entry view (see the header).
#include "entries/windows/qt/F_VisuEcrHistorique.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/windows/EcritureSimple.h"
#include "foundation/Conversions.h"
#include "ui/Couleurs.h"
#include "ui/KELDessiner.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/ControlesDonnees.h"

namespace kel {

namespace {

// Indexed by grid column number, 0 to 9. TrierPar rebuilds each title from this list, so a sort
// mark is replaced and not added to the one before.
const std::array<const char*, 10> TitresBase = {"Date",    "Pièce",    "Facture", "Compte",      "Code TVA",
                                                "Libellé", "Lettrage", "Ext.",    "Débit Euros", "Crédit Euros"};

// The order of each sortable column (date for those without their own).
std::string OrdreColonne(int Colonne, bool Descendant) {
  // The direction goes to the chosen field alone, while HLE_ORDRE stays ascending, so lines with
  // equal values keep their order within the entry. Column 1 descending gives "L.HLE_PIECE DESC,
  // L.HLE_ORDRE".
  const char* sens = Descendant ? " DESC" : "";
  std::string champ;
  switch (Colonne) {
    case 1: champ = "L.HLE_PIECE"; break;
    case 2: champ = "L.HLE_FACTURE"; break;
    case 3: champ = "L.CPT_CODE"; break;
    case 5: champ = "L.HLE_LIB"; break;
    case 8: champ = "L.HLE_DEB_PIV"; break;
    case 9: champ = "L.HLE_CRE_PIV"; break;
    default:
      // The query holds the date as year, month and day, so they are sorted in that order. SQL
      // applies DESC to one term only, hence its repetition on all three.
      return std::string("E.HE_ANNEE") + sens + ", E.HE_MOIS" + sens + ", L.HLE_JOUR" + sens + ", L.HLE_ORDRE";
  }
  return champ + sens + ", L.HLE_ORDRE";
}

// The grid frames its selected row in white (top and bottom of each cell, left of the date, right of the credit),
// so that the line the view was opened on stands out of the selection colour.
class TGrilleHistorique : public TDBGrid {
public:
  using TDBGrid::TDBGrid;

protected:
  // The base class paints first, because the lines drawn before the cells would be covered by
  // them.
  void paintEvent(QPaintEvent* Event) override {
    TDBGrid::paintEvent(Event);
    if (!selectionModel()) return;
    QPainter p(viewport());
    p.setPen(QPen(Qt::white, 1));
    for (const QModelIndex& ligne : selectionModel()->selectedRows()) {
      for (int c = 0; c < model()->columnCount(); ++c) {
        // Preparer removes the TVA column by a width of 0 and the others by hiding them, so both
        // cases are tested.
        if (isColumnHidden(c) || columnWidth(c) == 0) continue;
        const QRect r = visualRect(model()->index(ligne.row(), c));
        if (!r.isValid()) continue;
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        // The sides of the frame are tied to column numbers 0 and 9. The currency columns, 10 to
        // 13, get only the top and bottom lines.
        if (c == 0) p.drawLine(r.topLeft(), r.bottomLeft());
        if (c == 9) p.drawLine(r.topRight(), r.bottomRight());
      }
    }
  }
};

}  // namespace

// Builds the window around QueryEcrHisto, a table whose fields are declared here and whose rows
// Charger copies in from the database. The grid, the search and the sort all work on that copy.
// Nothing is loaded until Preparer gives the entry.
TFormVisuEcrHistorique::TFormVisuEcrHistorique(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormVisuEcrHistorique");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  AutoriserCopierDBGrid = false;
  setWindowTitle(QString::fromUtf8("Visualisation des écritures antérieures"));
  resize(900, 400);
  auto* l = new QVBoxLayout(this);
  auto* recherche = new QGroupBox("Recherche", this);
  auto* lr = new QHBoxLayout(recherche);
  RadioDate = new QRadioButton("Date", recherche);
  RadioDate->setChecked(true);
  RadioCompte = new QRadioButton(QString::fromUtf8("N° de compte"), recherche);
  RadioPiece = new QRadioButton(QString::fromUtf8("Pièce"), recherche);
  RadioLibelle = new QRadioButton(QString::fromUtf8("Libellé"), recherche);
  RadioFacture = new QRadioButton("Facture", recherche);
  EditRecherche = new QLineEdit(recherche);
  // The list type is written out because the radio buttons and the edit have different pointer
  // types, from which none could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{RadioDate, RadioCompte, RadioPiece, RadioLibelle, RadioFacture,
                                                    EditRecherche})
    lr->addWidget(w);
  l->addWidget(recherche);
  // The first fourteen are the grid's columns, in display order; the rest serve the row lookup,
  // the date search, the window title and the lettering colour. Charger fills the fields by name,
  // so a name must match a column of its SELECT, except HE_DATE and HE_LET_AFF, which it computes.
  const std::pair<const char*, TFieldType> champs[] = {
      {"HE_DATE", ftDateTime},    {"HLE_PIECE", ftString},   {"HLE_FACTURE", ftString}, {"CPT_CODE", ftString},
      {"TVA_CODE", ftString},     {"HLE_LIB", ftString},     {"HE_LET_AFF", ftString},  {"HE_EXT", ftBoolean},
      {"HLE_DEB_PIV", ftCurrency}, {"HLE_CRE_PIV", ftCurrency}, {"HE_MON", ftString},    {"HLE_TAUX", ftFloat},
      {"HLE_DEB_ORG", ftCurrency}, {"HLE_CRE_ORG", ftCurrency}, {"HLE_CODE", ftInteger},  {"HLE_ORDRE", ftInteger},
      {"HLE_JOUR", ftInteger},    {"HE_MOIS", ftInteger},    {"HE_ANNEE", ftInteger},   {"JNL_CODE", ftString},
      {"HLE_LET", ftString},      {"HLE_LET_PARTIEL", ftBoolean}};
  for (const auto& [nom, type] : champs) QueryEcrHisto.FieldDefs().Add(nom, type, type == ftString ? 100 : 0);
  QueryEcrHisto.Open();
  // Amounts of two decimals (none shown for a zero), the rate of five, a check for a reversible entry.
  for (const char* champ : {"HLE_DEB_PIV", "HLE_CRE_PIV", "HLE_DEB_ORG", "HLE_CRE_ORG"})
    QueryEcrHisto.FieldByName(champ).OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
      Texte = !Affichage ? F.AsString() : F.IsNull() || F.AsCurrency() == Currency() ? std::string()
                                                                                      : MontantTexteSimple(F.AsCurrency());
    };
  QueryEcrHisto.FieldByName("HLE_TAUX").OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
    // Unlike the amounts, a zero rate is not blanked here; only a null one is.
    Texte = !Affichage ? F.AsString() : F.IsNull() ? std::string() : KELDessiner::TexteTaux(F.AsFloat(), 5);
  };
  QueryEcrHisto.FieldByName("HE_EXT").OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
    Texte = !Affichage ? F.AsString() : !F.IsNull() && F.AsBoolean() ? std::string("\u2714") : std::string();
  };
  FSource.SetDataSet(&QueryEcrHisto);
  DBGrid = new TGrilleHistorique(this);
  DBGrid->setObjectName("DBGrid");
  const char* titres[] = {"Date",     "Pièce", "Facture", "N° de compte", "Code TVA", "Libellé",   "Lettrage",
                          "Ext.",     "Débit Euros", "Crédit Euros", "D.", "Taux", "Débit org.", "Crédit org."};
  // The index i becomes the column number that OrdreColonne, TrierPar, Preparer,
  // DimensionnerLibelle and the painting use as a literal. Moving a column means changing them
  // all.
  for (int i = 0; i < 14; ++i) DBGrid->Columns().push_back({champs[i].first, titres[i]});
  DBGrid->SetDataSource(&FSource);
  DBGrid->SetGestionIconeTrieAuto(true);
  DBGrid->SurCouleursCellule = [this](int Ligne, int Colonne, bool Selectionnee, TColor&, TColor& Texte) {
    if (Colonne != 6) return;
    bool partiel = false, date = false;
    // The cell being painted is seldom on the current row, so the flags are read from row Ligne. A
    // null HLE_LET_PARTIEL counts as a full lettering.
    QueryEcrHisto.LireLigne(Ligne, [&] {
      const TField& p = QueryEcrHisto.FieldByName("HLE_LET_PARTIEL");
      partiel = !p.IsNull() && p.AsBoolean();
      date = !QueryEcrHisto.FieldByName("HE_DATE").IsNull();
    });
    // A partial lettering in red (orange on the selection), a full one in green; a row without date as it is.
    if (date) Texte = partiel ? (Selectionnee ? TGestionCouleur::StringToColorVR("ORANGE_VR") : clRed) : clGreen;
  };
  l->addWidget(DBGrid, 1);
  BitBtnFermer = new QPushButton("&Fermer", this);
  l->addWidget(BitBtnFermer, 0, Qt::AlignRight);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // The search runs again at each change of the text. The clear made by the radio buttons also
  // comes through here, and Rechercher ignores the empty text.
  connect(EditRecherche, &QLineEdit::textChanged, this, [this] { Rechercher(); });
  // The signal is clicked and not toggled, so that Preparer can check RadioDate by code without
  // clearing the text or moving the focus.
  for (QRadioButton* r : {RadioDate, RadioCompte, RadioPiece, RadioLibelle, RadioFacture})
    connect(r, &QRadioButton::clicked, this, [this] {
      EditRecherche->clear();
      EditRecherche->setFocus();
      // Reached by the arrow keys, the radio button takes the focus back after its click: the text gets it then.
      QMetaObject::invokeMethod(EditRecherche, [e = EditRecherche] { e->setFocus(Qt::OtherFocusReason); },
                                Qt::QueuedConnection);
    });
  connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TrierPar(c); });
  DBGrid->installEventFilter(this);
  // The grid's popup menu: the entry copied as Ctrl+C does.
  auto* menu = new QMenu(this);
  menu->setObjectName("PopupMenuGrille");
  QAction* copier = menu->addAction(QString::fromUtf8("Copier l'écriture"));
  copier->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  // Limits the shortcut to the menu holding the action. In the window, keyPressEvent is what
  // answers Ctrl+C.
  copier->setShortcutContext(Qt::WidgetShortcut);
  connect(copier, &QAction::triggered, this, [this] { CopierEcriture(); });
  DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGrid, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& Position) { menu->popup(DBGrid->viewport()->mapToGlobal(Position)); });
  // Called last, once the widgets, the columns and the connections exist.
  ApresCreation();
}

// The grid is a child widget, deleted by the base class after the members FSource and
// QueryEcrHisto are gone. It is detached first, then the source, so that neither keeps a pointer
// to a destroyed object.
TFormVisuEcrHistorique::~TFormVisuEcrHistorique() {
  DBGrid->SetDataSource(nullptr);
  FSource.SetDataSet(nullptr);
}

// Gives the HLE_CODE of the current row, or 0 when the entry has no line. TrierPar uses it to find
// the row again after a reload.
int32_t TFormVisuEcrHistorique::LigneCourante() {
  return QueryEcrHisto.IsEmpty() ? 0 : QueryEcrHisto.FieldByName("HLE_CODE").AsInteger();
}

// Colonne must be a valid index of the grid's columns, 0 to 13. The title includes the sort mark,
// if there is one.
std::string TFormVisuEcrHistorique::TitreColonne(int Colonne) const { return DBGrid->Columns()[static_cast<size_t>(Colonne)].Titre; }

// Reads the entry FHeCode again in the order asked and replaces all the rows; sorting is left to
// the SQL. It ends on the first row, so a caller that wants another one must locate it afterwards.
void TFormVisuEcrHistorique::Charger(int Colonne, bool Descendant) {
  auto q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT E.HE_ANNEE, E.HE_MOIS, L.HLE_JOUR, E.JNL_CODE, L.HLE_PIECE, L.HLE_FACTURE, L.HLE_LIB, L.HLE_DEB_PIV, "
      "L.HLE_LET, E.HE_EXT, L.HLE_CRE_PIV, E.HE_MON, L.HLE_LETP1, L.CPT_CODE, L.HLE_CODE, L.HLE_ORDRE, L.TVA_CODE, "
      "E.HE_CODE, L.HLE_TAUX, L.HLE_DEB_ORG, L.HLE_CRE_ORG, L.HLE_LET_PARTIEL FROM HISTO_ECRITURE E INNER JOIN "
      "HISTO_LIGNE_ECRITURE L ON E.HE_CODE = L.HE_CODE WHERE E.HE_CODE = :HE ORDER BY " +
          OrdreColonne(Colonne, Descendant),
      false);
  q->ParamByName("HE").SetAsInteger(FHeCode);
  q->Open();
  // The controls stay disconnected while the rows are replaced, so the grid does not follow each
  // append. They come back after First, with the cursor already placed.
  QueryEcrHisto.DisableControls();
  QueryEcrHisto.EmptyTable();
  for (q->First(); !q->Eof(); q->Next()) {
    QueryEcrHisto.Append();
    for (int i = 0; i < QueryEcrHisto.FieldCount(); ++i) {
      TField* cible = QueryEcrHisto.Fields()[i];
      // Fields are matched by name. Those the query lacks are skipped, and a null is left null,
      // which the display rules above tell apart from a value.
      if (const TField* source = q->FindField(cible->FieldName()); source && !source->IsNull())
        cible->SetValue(source->Value());
    }
    // Stays at 0 until a date is built from the three parts. Only a non-zero one is stored, so a
    // row without a date keeps HE_DATE null and its lettering uncoloured.
    TDateTime d = 0;
    TryEncodeDate(q->FieldByName("HE_ANNEE").AsInteger(), q->FieldByName("HE_MOIS").AsInteger(),
                  q->FieldByName("HLE_JOUR").AsInteger(), d);
    if (d != 0) QueryEcrHisto.FieldByName("HE_DATE").SetAsDateTime(d);
    const TField& p1 = q->FieldByName("HLE_LETP1");
    // The displayed lettering gets a star when HLE_LETP1 is true: "AB" becomes "AB*". HLE_LET
    // itself is kept as read.
    QueryEcrHisto.FieldByName("HE_LET_AFF")
        .SetAsString(q->FieldByName("HLE_LET").AsString() + (!p1.IsNull() && p1.AsBoolean() ? "*" : ""));
    QueryEcrHisto.Post();
  }
  QueryEcrHisto.First();
  QueryEcrHisto.EnableControls();
}

// Sets the view up for one entry and places it on the line HleCode. FHeCode must be set before
// Charger, which reads it.
void TFormVisuEcrHistorique::Preparer(int32_t HeCode, int32_t HleCode) {
  FHeCode = HeCode;
  Charger(0, false);
  const std::string journal = QueryEcrHisto.IsEmpty() ? std::string() : QueryEcrHisto.FieldByName("JNL_CODE").AsString();
  setWindowTitle(QString::fromStdString("Visualisation des écritures antérieures - " + journal));
  // Done before the sort, because TrierPar keeps the row that is current when it is called.
  QueryEcrHisto.Locate("HLE_CODE", {Variant(HleCode)}, 0);
  // No column matches -1, so the sort below is always ascending. Had the view last been sorted by
  // ascending date, TrierPar(0) would otherwise reverse it.
  FColonneTri = -1;
  TrierPar(0);
  DBGrid->setColumnWidth(4, JournalAvecGestionTVA(journal) ? 65 : 0);
  const bool factures = NumerotationFactureActive();
  DBGrid->setColumnHidden(2, !factures);
  RadioFacture->setEnabled(factures);
  // A disabled button can stay checked, and Rechercher would go on searching the hidden invoice
  // column.
  if (!factures && RadioFacture->isChecked()) RadioDate->setChecked(true);
  const bool devises = MultiDevise();
  for (int c = 10; c < 14; ++c) DBGrid->setColumnHidden(c, !devises);
  // Comes after the widths and the hidden columns are settled, since the label takes the room they
  // leave.
  DimensionnerLibelle();
  DBGrid->setFocus();
}

void TFormVisuEcrHistorique::DimensionnerLibelle() {
  // A hidden column (the invoice without numbering, the currency ones of a single-currency dossier) takes no room.
  int reste = DBGrid->width() - 46;
  for (int c = 0; c < 14; ++c)
    if (c != 5 && !DBGrid->isColumnHidden(c)) reste -= DBGrid->columnWidth(c);
  // The label never goes under 120. In a grid 900 wide with 800 taken by the other columns, 900 -
  // 46 - 800 leaves 54, so 120 is used and the columns exceed the grid's width.
  DBGrid->setColumnWidth(5, std::max(reste, 120));
}

// Refits the label column when the grid is resized. The event still goes on to the base class.
bool TFormVisuEcrHistorique::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGrid && Event->type() == QEvent::Resize) DimensionnerLibelle();
  return TFicheBDD::eventFilter(Objet, Event);
}

int TFormVisuEcrHistorique::AfficherFeuille(int32_t HeCode, int32_t HleCode) {
  Preparer(HeCode, HleCode);
  return ExecuterModal(*this);
}

// Sorts by a column and keeps the current line. A first click on column 8 sorts it ascending with
// " >", a second descending with " <", a third ascending again.
void TFormVisuEcrHistorique::TrierPar(int Colonne) {
  // Code TVA, Lettrage, Ext. and the currency columns have no sort, so a click on their headers
  // changes nothing.
  if (Colonne == 4 || Colonne == 6 || Colonne == 7 || Colonne < 0 || Colonne > 9) return;
  const bool descendant = Colonne == FColonneTri && !FDescendant;
  // Read before Charger, which empties the table and moves the cursor. The line is then found by
  // its code, as its row number may have changed.
  const int32_t ligne = LigneCourante();
  Charger(Colonne, descendant);
  QueryEcrHisto.Locate("HLE_CODE", {Variant(ligne)}, 0);
  FColonneTri = Colonne;
  FDescendant = descendant;
  for (int c = 0; c < 10; ++c) {
    TColumn& col = DBGrid->Columns()[static_cast<size_t>(c)];
    col.Titre = std::string(TitresBase[static_cast<size_t>(c)]) + (c == Colonne ? (descendant ? " <" : " >") : "");
    col.TitreGras = c == Colonne;
  }
  DBGrid->AppliquerColonnes();
}

// Moves the current row to the one matching the text, by the field of the checked radio button.
// Rows are not filtered out.
void TFormVisuEcrHistorique::Rechercher() {
  const std::string texte = EditRecherche->text().toStdString();
  if (texte.empty()) return;
  if (RadioDate->isChecked()) {
    std::string complet = texte;
    int a = 0, m = 0, j = 0;
    DecodeDate(Now(), a, m, j);
    if (complet.size() <= 5) complet += "/" + std::to_string(a);
    TDateTime d = 0;
    // While the typed text does not yet make a date, the current row stays where it is.
    if (!TryStrToDate(complet, d)) return;
    DecodeDate(d, a, m, j);
    // The day, month and year must all be equal, with no partial match, unlike the text searches
    // below.
    QueryEcrHisto.Locate("HLE_JOUR;HE_MOIS;HE_ANNEE", {Variant(j), Variant(m), Variant(a)}, 0);
    return;
  }
  // The label is the field used when none of the other buttons is checked.
  const char* champ = RadioCompte->isChecked() ? "CPT_CODE" : RadioPiece->isChecked() ? "HLE_PIECE"
                      : RadioFacture->isChecked() ? "HLE_FACTURE" : "HLE_LIB";
  // Matches the beginning of the field whatever the case: "fac" finds a label starting with "FAC".
  QueryEcrHisto.Locate(champ, {Variant(texte)}, loPartialKey | loCaseInsensitive);
}

// Puts the whole entry on the clipboard, one text line per entry line. The lines come from a query
// of their own, in HLE_ORDRE order, so the sort shown in the grid has no effect on the copy.
void TFormVisuEcrHistorique::CopierEcriture() {
  const std::string date = QueryEcrHisto.IsEmpty() ? std::string() : DateToStr(QueryEcrHisto.FieldByName("HE_DATE").AsDateTime());
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT L.HLE_PIECE, L.CPT_CODE, L.HLE_LIB, L.HLE_LET, L.HLE_DEB_PIV, "
                                               "L.HLE_CRE_PIV, E.HE_EXT FROM HISTO_LIGNE_ECRITURE L INNER JOIN "
                                               "HISTO_ECRITURE E ON E.HE_CODE = L.HE_CODE WHERE L.HE_CODE = :HE ORDER "
                                               "BY L.HLE_ORDRE",
                                false);
  q->ParamByName("HE").SetAsInteger(FHeCode);
  q->Open();
  std::string texte;
  const auto montant = [&](const char* c) {
    // A null amount is written "0", where the grid shows a blank.
    return q->FieldByName(c).IsNull() ? std::string("0") : CurrToStr(q->FieldByName(c).AsCurrency());
  };
  for (q->First(); !q->Eof(); q->Next()) {
    // The line break goes before each line but the first, so the text does not end with an empty
    // line.
    if (!texte.empty()) texte += "\r\n";
    const TField& ext = q->FieldByName("HE_EXT");
    // Eight values separated by tabs: date, piece, account, label, lettering, reversible flag,
    // debit and credit. A null flag is written "Faux".
    texte += date + "\t" + q->FieldByName("HLE_PIECE").AsString() + "\t" + q->FieldByName("CPT_CODE").AsString() + "\t" +
             q->FieldByName("HLE_LIB").AsString() + "\t" + q->FieldByName("HLE_LET").AsString() + "\t" +
             (!ext.IsNull() && ext.AsBoolean() ? "Vrai" : "Faux") + "\t" + montant("HLE_DEB_PIV") + "\t" +
             montant("HLE_CRE_PIV");
  }
  QApplication::clipboard()->setText(QString::fromStdString(texte));
}

void TFormVisuEcrHistorique::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_C && (Event->modifiers() & Qt::ControlModifier)) {
    CopierEcriture();
    return;
  }
  // Enter in the search box, from the main keys or the keypad, moves to the grid on the row found.
  // Returning here keeps the key from the base class.
  if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && EditRecherche->hasFocus()) {
    DBGrid->setFocus();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

}  // namespace kel
