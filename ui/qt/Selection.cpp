/*
 * Provides two modal pickers: one returns a single item of a text list, the other a set of ticked
 * records from a data set. The list picker fills a table, hides the rows that do not contain the
 * typed words and returns the first column of the selected row. The record picker rebuilds its
 * grid each time it is shown, with ticks in column 0 and the visible fields from column 1, and
 * turns the ticks back into a list of keys on OK. TSelectionMultiEnreg owns that second form,
 * copies its settings in before the run and takes the list back only when the form closes with
 * code 1. In both pickers code 1 means accepted and 2 cancelled.
 */
#include "ui/qt/Selection.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

#include "data/memtable/Fields.h"
#include "data/memtable/MemTable.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/EditListe.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/ElementsDialogue.h"
#include "ui/qt/XPBoutonsQt.h"

namespace kel {

// Each word may appear anywhere in the text, in any order and inside longer words: "par dup"
// matches "Dupont Paris". A search with no word in it matches every text.
bool ContientTousLesMots(const std::string& Texte, const std::string& Recherche) {
  const QString texte = QString::fromStdString(Texte);
  for (const QString& mot : QString::fromStdString(Recherche).split(' ', Qt::SkipEmptyParts))
    if (!texte.contains(mot, Qt::CaseInsensitive)) return false;
  return true;
}

// Empty pieces are dropped, so doubled or trailing separators do no harm: "12;;7;" gives "12" and
// "7".
std::vector<std::string> DecouperCoche(const std::string& Coche) {
  std::vector<std::string> r;
  size_t debut = 0;
  while (debut <= Coche.size()) {
    size_t fin = Coche.find(';', debut);
    if (fin == std::string::npos) fin = Coche.size();
    if (fin > debut) r.push_back(Coche.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return r;
}

// Each item is followed by a separator, the last one too: "12" and "7" give "12;7;", which
// DecouperCoche splits back into the same two. An item that is empty or contains ";" does not
// survive that round trip.
std::string JoindreCoche(const std::vector<std::string>& Liste) {
  std::string r;
  for (const std::string& c : Liste) r += c + ";";
  return r;
}

// ---- List pick --------------------------------------------------------------------------------------------------

TFormChoixListe::TFormChoixListe(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormChoixListe");
  setWindowTitle("Sélectionner");
  resize(584, 561);
  auto* disposition = new QVBoxLayout(this);
  GroupBoxRecherche = new QGroupBox("Recherche", this);
  auto* haut = new QHBoxLayout(GroupBoxRecherche);
  EditRecherche = new QLineEdit(GroupBoxRecherche);
  EditRecherche->setObjectName("EditRecherche");
  haut->addWidget(EditRecherche);
  Grille = new QTableWidget(this);
  Grille->setObjectName("Grille");
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->verticalHeader()->setDefaultSectionSize(22);
  Grille->verticalHeader()->setFixedWidth(20);
  auto* bas = new QHBoxLayout;
  BoutonOk = new QPushButton("Ok", this);
  BoutonAnnuler = new QPushButton("Annuler", this);
  bas->addStretch();
  bas->addWidget(BoutonOk);
  bas->addWidget(BoutonAnnuler);
  disposition->addWidget(GroupBoxRecherche);
  disposition->addWidget(Grille, 1);
  disposition->addLayout(bas);
  connect(BoutonOk, &QPushButton::clicked, this, [this] { done(1); });
  connect(BoutonAnnuler, &QPushButton::clicked, this, [this] { done(2); });
  connect(EditRecherche, &QLineEdit::textChanged, this, [this] { EditRechercheChange(); });
  // A double click accepts the row, with the same code as the Ok button.
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { done(1); });
  ApresCreation();
}

// The list must not be empty, because its first item is read at once; AfficherFeuille checks this
// before calling.
void TFormChoixListe::Remplir(const std::vector<std::string>& Liste, bool MasquerValeur) {
  Grille->clear();
  // The first item alone decides the layout of the whole list: with a "=" in it there are two
  // columns, code and label, otherwise one.
  const bool codeLibelle = Liste.front().find('=') != std::string::npos;
  Grille->setColumnCount(codeLibelle ? 2 : 1);
  Grille->setRowCount(static_cast<int>(Liste.size()));
  QStringList entetes = Entetes.isEmpty() ? QStringList{"Code", "Libellé"} : Entetes;
  if (!codeLibelle) entetes = entetes.mid(0, 1);
  // Set after clear(), which also removes the header items.
  Grille->setHorizontalHeaderLabels(entetes);
  size_t plusLong = 0;
  for (size_t i = 0; i < Liste.size(); ++i) {
    // The cut is at the first "=", so "411=Clients=A" gives the code "411" and the label
    // "Clients=A". In a two-column list, an item without "=" is taken whole as the code and gets
    // an empty label.
    const size_t egal = codeLibelle ? Liste[i].find('=') : std::string::npos;
    const std::string code = egal == std::string::npos ? Liste[i] : Liste[i].substr(0, egal);
    plusLong = std::max(plusLong, static_cast<size_t>(QString::fromStdString(code).size()));
    Grille->setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::fromStdString(code)));
    if (codeLibelle)
      Grille->setItem(static_cast<int>(i), 1,
                      new QTableWidgetItem(QString::fromStdString(egal == std::string::npos ? "" : Liste[i].substr(egal + 1))));
  }
  if (codeLibelle) {
    // The code column is only hidden, not left out, because Valeur still reads the code from it.
    // When shown, it gets 7 pixels per character of the longest code, but at least the default
    // width: 20 characters ask for 140.
    if (MasquerValeur) Grille->setColumnHidden(0, true);
    else Grille->setColumnWidth(0, std::max(static_cast<int>(plusLong) * 7, Grille->horizontalHeader()->defaultSectionSize()));
  }
  Grille->horizontalHeader()->setStretchLastSection(true);
  // With a row selected from the start, Ok pressed straight away returns the first item.
  Grille->selectRow(0);
}

// An empty list shows a warning and returns 0 without opening the window, which the static
// overload treats like a cancel.
int TFormChoixListe::AfficherFeuille(const std::vector<std::string>& Liste, bool MasquerValeur) {
  if (Liste.empty()) {
    KelMessageDlg::Afficher("La liste est vide !", mtWarning, mbOKSeul);
    return 0;
  }
  Remplir(Liste, MasquerValeur);
  return ExecuterModal(*this);
}

bool TFormChoixListe::AfficherFeuille(const std::vector<std::string>& Liste, std::string& Val, const std::string& Titre,
                                      bool MasquerValeur, const QStringList& Entetes) {
  TFormChoixListe fiche;
  fiche.setWindowTitle(QString::fromStdString(Titre));
  // Must be set before the list is shown, since Remplir reads the headings while it builds the
  // table.
  fiche.Entetes = Entetes;
  if (fiche.AfficherFeuille(Liste, MasquerValeur) != 1) return false;
  // Val is written only on acceptance and keeps its earlier content otherwise.
  Val = fiche.Valeur();
  return true;
}

// Gives the code in a two-column list and the whole item in a one-column list, or an empty string
// when no row is selected.
std::string TFormChoixListe::Valeur() const {
  const auto lignes = Grille->selectionModel()->selectedRows();
  if (lignes.isEmpty() || !Grille->item(lignes.first().row(), 0)) return "";
  return Grille->item(lignes.first().row(), 0)->text().toStdString();
}

// Filters by hiding rows and never removes any, so shortening the search brings them back. Ok is
// disabled when no row is left.
void TFormChoixListe::EditRechercheChange() {
  QString texte = EditRecherche->text().trimmed();
  // One pass only halves longer runs of spaces; ContientTousLesMots skips the empty words that
  // remain.
  texte.replace("  ", " ");
  const int courante = Grille->currentRow();
  // The search looks in the last column: the label when there are two columns, otherwise the item
  // itself.
  const int derniere = Grille->columnCount() - 1;
  int restantes = 0, premiere = -1;
  for (int r = 0; r < Grille->rowCount(); ++r) {
    const QTableWidgetItem* item = Grille->item(r, derniere);
    const bool garder = ContientTousLesMots(item ? item->text().toStdString() : "", texte.toStdString());
    Grille->setRowHidden(r, !garder);
    if (garder) {
      ++restantes;
      if (premiere < 0) premiere = r;
    }
  }
  BoutonOk->setEnabled(restantes > 0);
  // The current row stays selected while it is still shown, otherwise the first shown row takes
  // over. Valeur therefore does not return an item the search has just hidden.
  if (courante >= 0 && !Grille->isRowHidden(courante)) Grille->selectRow(courante);
  else if (premiere >= 0) Grille->selectRow(premiere);
  else Grille->clearSelection();
}

// ---- Multi-record selection ----------------------------------------------------------------------------------------

TFormSelectionMultiEnreg::TFormSelectionMultiEnreg(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormSelectionMultiEnreg");
  setWindowTitle("Sélection");
  setFixedSize(481, 540);
  auto* disposition = new QVBoxLayout(this);
  GroupBoxRecherche = new QGroupBox("Recherche", this);
  auto* haut = new QHBoxLayout(GroupBoxRecherche);
  EditRecherche = new QLineEdit(GroupBoxRecherche);
  EditRecherche->setObjectName("EditRecherche");
  EditRecherche->setStyleSheet("QLineEdit { background-color: #FFFF80; }");
  // The search is typed in upper case.
  connect(EditRecherche, &QLineEdit::textEdited, this, [this](const QString& Texte) {
    // setText moves the cursor to the end, so the position is saved and put back; otherwise typing
    // in the middle of the text would jump. setText emits textChanged but not textEdited, so this
    // handler does not call itself while the search still runs.
    const int curseur = EditRecherche->cursorPosition();
    EditRecherche->setText(Texte.toUpper());
    EditRecherche->setCursorPosition(curseur);
  });
  XPBitBtnAvance = new TXPBitBtn("Avancé >>>", GroupBoxRecherche);
  XPBitBtnAvance->setObjectName("XPBitBtnAvance");
  auto* image = new QLabel(GroupBoxRecherche);
  image->setObjectName("ImageRecherche");
  image->setFixedSize(48, 48);
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  // The theme's icon; the program's own search picture while the icon set has none.
  if (const int i = icones.IndiceDe("Commun\\Chercher"); i >= 0)
    image->setPixmap(QPixmap::fromImage(icones.Rendre(i, 48, 48)));
  else
    image->setPixmap(QIcon(":/images/KEL_CHERCHER.svg").pixmap(48, 48));
  haut->addWidget(EditRecherche, 1);
  haut->addWidget(XPBitBtnAvance);
  haut->addWidget(image);
  PanelFiltre = PanneauFiltreMots(this, MemoFiltre, 50);
  PanelFiltre->setObjectName("PanelFiltre");
  PanelFiltre->hide();
  auto* principal = new QWidget(this);
  auto* dispoPrincipal = new QVBoxLayout(principal);
  KELStringGrid = new TKELStringGrid(principal);
  KELStringGrid->setObjectName("KELStringGrid");
  KELStringGrid->TriActif = true;
  KELStringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Rows in the theme's cell colours, odd and even apart; a selected cell keeps the highlight.
  KELStringGrid->SurCellGetProprietesAffichage = [](int ACol, int ARow, TColor&, TColor& Fond, bool Selectionnee) {
    // The tick column and the header row keep the colours the grid gives them.
    if (ACol < 1 || ARow < 1 || Selectionnee) return;
    Fond = ARow % 2 ? KELUtilsTheme::ObtenirCouleurFondCellule(ktcNormal, clWindow)
                    : KELUtilsTheme::ObtenirCouleurFondCellule(ktcAlternatif, TGestionCouleur::StringToColorVR("GRISE_CLAIR_VR"));
  };
  // This label is not added to the layout, so nothing resizes it automatically; Preparer and
  // MemoFiltreChange set its geometry by hand.
  LabelAucunResultat = new QLabel("La sélection ne retourne aucun résultat.", principal);
  LabelAucunResultat->setObjectName("LabelAucunResultat");
  LabelAucunResultat->setAlignment(Qt::AlignCenter);
  // Over the grid's panel, which it fills while shown.
  LabelAucunResultat->setAutoFillBackground(true);
  LabelAucunResultat->hide();
  dispoPrincipal->addWidget(KELStringGrid, 1);
  PanelFonc = new QWidget(this);
  auto* fonc = new QHBoxLayout(PanelFonc);
  PanelFonc->setObjectName("PanelFonc");
  XPBitBtnSelect = new TXPBitBtn("&Sélect. Tout", PanelFonc);
  XPBitBtnSelect->setObjectName("XPBitBtnSelect");
  XPBitBtnDeselect = new TXPBitBtn("&Désélect. Tout", PanelFonc);
  XPBitBtnDeselect->setObjectName("XPBitBtnDeselect");
  fonc->addWidget(XPBitBtnSelect);
  fonc->addWidget(XPBitBtnDeselect);
  fonc->addStretch();
  // The styled buttons of the program: "&OK" (default) and "&Annuler".
  XPBitBtnOk = new TXPBitBtn("&OK", this);
  XPBitBtnOk->setObjectName("XPBitBtnOk");
  XPBitBtnOk->setDefault(true);
  XPBitBtnAnnuler = new TXPBitBtn("&Annuler", this);
  XPBitBtnAnnuler->setObjectName("XPBitBtnAnnuler");
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(XPBitBtnOk);
  bas->addWidget(XPBitBtnAnnuler);
  disposition->addWidget(GroupBoxRecherche);
  disposition->addWidget(PanelFiltre);
  disposition->addWidget(principal, 1);
  disposition->addWidget(PanelFonc);
  disposition->addLayout(bas);
  connect(EditRecherche, &QLineEdit::textChanged, this, [this] { EditRechercheChange(); });
  connect(MemoFiltre, &QPlainTextEdit::textChanged, this, [this] { MemoFiltreChange(); });
  connect(XPBitBtnAvance, &QPushButton::clicked, this, [this] { XPBitBtnAvanceClick(); });
  connect(XPBitBtnSelect, &QPushButton::clicked, this, [this] { Cocher(true); });
  connect(XPBitBtnDeselect, &QPushButton::clicked, this, [this] { Cocher(false); });
  connect(XPBitBtnOk, &QPushButton::clicked, this, [this] { XPBitBtnOkClick(); });
  connect(XPBitBtnAnnuler, &QPushButton::clicked, this, [this] { done(2); });
  connect(KELStringGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    const int ligne = KELStringGrid->LigneDe(i);
    // A double click on any other column toggles the tick of that row; in column 0 this handler
    // adds nothing to what the grid does itself.
    if (KELStringGrid->ColDe(i) != 0) KELStringGrid->ChangerEtatCase(0, ligne);
  });
  ApresCreation();
}

// Filling the grid on show lets the owner set the public fields after construction and run the
// same form again with other data.
void TFormSelectionMultiEnreg::showEvent(QShowEvent* Event) {
  Preparer();
  TFicheMacro::showEvent(Event);
}

// Brings the window in line with the public fields, then loads the records: those whose key is in
// ValeurFiltre are left out and those in ListeCoche start ticked. The key is the text of the data
// set's first field. Without a data set only the window part is done.
void TFormSelectionMultiEnreg::Preparer() {
  std::vector<std::string> exclues = DecouperCoche(ValeurFiltre);
  // Sorted because binary_search below requires it.
  std::sort(exclues.begin(), exclues.end());
  LabelAucunResultat->setGeometry(LabelAucunResultat->parentWidget()->rect());
  LabelAucunResultat->hide();
  // The click handler toggles the mode, so it is called only when the button's state differs from
  // the one wanted.
  if ((XPBitBtnAvance->property("Tag").toInt() == 1) != RechAvance) XPBitBtnAvanceClick();
  (RechAvance ? static_cast<QWidget*>(MemoFiltre) : EditRecherche)->setFocus();
  GroupBoxRecherche->setTitle(QString::fromStdString(TitreRecherche.empty() ? "Recherche" : TitreRecherche));
  setWindowTitle(QString::fromStdString(TitreFenetre.empty() ? "Sélection" : TitreFenetre));
  PanelFonc->setVisible(BoutonSelection);
  TMemTable* t = DataSource ? DataSource->DataSet() : nullptr;
  if (!t) return;
  TCellulesGrille& g = KELStringGrid->Cellules;
  g.FixedCols = 0;
  std::vector<TField*> champs;
  t->Open();
  t->First();
  // Only visible fields become columns. Column 1, which the search and the OK button read, is thus
  // the first visible field, and it holds the key when the data set's first field is visible.
  for (int i = 0; i < t->FieldCount(); ++i)
    if (t->Fields()[i]->Visible()) champs.push_back(t->Fields()[i]);
  std::vector<std::vector<std::string>> lignes;
  for (; !t->Eof(); t->Next()) {
    const std::string cle = t->FieldCount() > 0 ? t->Fields()[0]->Text() : std::string();
    if (std::binary_search(exclues.begin(), exclues.end(), cle)) continue;
    // The row starts with its tick cell, "-1" for ticked and "0" for not, so field k of champs
    // lands in column k + 1.
    std::vector<std::string> ligne{std::find(ListeCoche.begin(), ListeCoche.end(), cle) != ListeCoche.end() ? "-1" : "0"};
    for (TField* f : champs) ligne.push_back(f->DisplayText());
    lignes.push_back(std::move(ligne));
  }
  if (lignes.empty()) return;
  // One column more for the ticks and one row more for the headings: 3 visible fields and 10
  // records make a grid of 4 by 11.
  g.SetColCount(static_cast<int>(champs.size()) + 1);
  g.SetRowCount(static_cast<int>(lignes.size()) + 1);
  g.Colonnes.assign(1, TColonneGrilleTexte{});
  g.Colonnes[0].Nature = ncCoche;
  g.SetColWidths(0, 20);
  for (size_t k = 0; k < champs.size(); ++k) {
    g.SetCells(static_cast<int>(k) + 1, 0, champs[k]->DisplayLabel());
    // The identifier column is given a width of 0 rather than left out, so its value stays in the
    // grid for XPBitBtnOkClick. Other columns get 8 pixels per character, with at least one
    // character: a display width of 10 gives 80.
    const bool cachee = CacherColID && champs[k] == t->Fields()[0];
    g.SetColWidths(static_cast<int>(k) + 1, cachee ? 0 : std::max(1, champs[k]->DisplayWidth()) * 8);
  }
  // Each row is moved into the grid, so the contents of lignes must not be used after this loop.
  for (size_t r = 0; r < lignes.size(); ++r) g.SetRows(static_cast<int>(r) + 1, std::move(lignes[r]));
  // ColonneFocus is a grid column, where 0 is the tick column and 1 the first visible field. Zero,
  // a negative value or one past the last column falls back to column 1.
  if (ColonneFocus > 0 && ColonneFocus < g.ColCount()) g.TrierGrille(ColonneFocus, ">");
  else g.TrierGrille(1, "");
  // Row 0 holds the headings, so this is the first record after the sort.
  g.Row = 1;
  KELStringGrid->Rafraichir();
}

// Goes to the first row whose column 1 starts with the typed text, both sides being passed through
// MajusculesAZ. "DU" stops at "DUPONT" but not at "LEDUC". An empty search matches the first row,
// and with no match the current row stays.
void TFormSelectionMultiEnreg::EditRechercheChange() {
  const std::string texte = MajusculesAZ(Trim(EditRecherche->text().toStdString()));
  TCellulesGrille& g = KELStringGrid->Cellules;
  for (int r = g.FixedRows; r < g.RowCount(); ++r)
    if (MajusculesAZ(g.Cells(1, r)).rfind(texte, 0) == 0) {
      // Keeps the current column but never lands on the tick column.
      KELStringGrid->AllerA(std::max(g.Col, 1), r);
      return;
    }
}

// Passes the words to the grid's own search, then looks for a cell with text. The scan stops at
// the first one found, and the "no result" label appears only when all the cells under the
// headings are empty.
void TFormSelectionMultiEnreg::MemoFiltreChange() {
  KELStringGrid->RechercherLigne(MemoFiltre->toPlainText().toStdString(), -1);
  const TCellulesGrille& g = KELStringGrid->Cellules;
  bool aucune = true;
  for (int r = g.FixedRows; r < g.RowCount() && aucune; ++r)
    for (int c = 0; c < g.ColCount() && aucune; ++c) aucune = g.Cells(c, r).empty();
  // The panel may have been resized since the last time, so the label is fitted again before it is
  // shown.
  LabelAucunResultat->setGeometry(LabelAucunResultat->parentWidget()->rect());
  LabelAucunResultat->setVisible(aucune);
  LabelAucunResultat->raise();
}

// The button's "Tag" property holds the mode, 1 for advanced and 0 for simple, and Preparer reads
// it too. Going back to simple clears the word filter, whose textChanged signal runs
// MemoFiltreChange and so refreshes the grid.
void TFormSelectionMultiEnreg::XPBitBtnAvanceClick() {
  if (XPBitBtnAvance->property("Tag").toInt() == 1) {
    XPBitBtnAvance->setProperty("Tag", 0);
    MemoFiltre->clear();
    XPBitBtnAvance->setText("Avancé >>>");
  } else {
    XPBitBtnAvance->setProperty("Tag", 1);
    XPBitBtnAvance->setText("Simplifié <<<");
  }
  PanelFiltre->setVisible(XPBitBtnAvance->property("Tag").toInt() == 1);
}

void TFormSelectionMultiEnreg::Cocher(bool Valeur) {
  TCellulesGrille& g = KELStringGrid->Cellules;
  // Rows with nothing in columns 0 and 1 are passed over, so blank rows do not receive a tick.
  for (int r = g.FixedRows; r < g.RowCount(); ++r)
    if (!g.Cells(1, r).empty() || !g.Cells(0, r).empty()) g.SetBooleans(0, r, Valeur);
  KELStringGrid->Rafraichir();
}

// The searches and the grid's filter are cleared before the ticks are read, so that records hidden
// by a filter are collected as well; reading first would lose them. ListeCoche is rebuilt from
// nothing, in the order of the grid's rows, with the text of column 1 as the key.
void TFormSelectionMultiEnreg::XPBitBtnOkClick() {
  MemoFiltre->clear();
  EditRecherche->clear();
  KELStringGrid->EffacerFiltre();
  ListeCoche.clear();
  const TCellulesGrille& g = KELStringGrid->Cellules;
  for (int r = g.FixedRows; r < g.RowCount(); ++r)
    if (!g.Cells(0, r).empty() && g.Booleans(0, r)) ListeCoche.push_back(g.Cells(1, r));
  done(1);
}

// The form has no parent widget, so this object alone owns it and the destructor deletes it. The
// same form serves each call of Executer.
TSelectionMultiEnreg::TSelectionMultiEnreg() : FForm(new TFormSelectionMultiEnreg) {}
TSelectionMultiEnreg::~TSelectionMultiEnreg() { delete FForm; }

// Returns false both when there is no data source and when the user cancels; ListeCoche is then
// unchanged.
bool TSelectionMultiEnreg::Executer() {
  if (!DataSource) {
    KelMessageDlg::Afficher("Aucun DataSource sélectionné ! ", mtWarning, mbOKSeul);
    return false;
  }
  // All the settings have to be copied before the form runs, because Preparer reads them when the
  // window is shown.
  FForm->ValeurFiltre = ValeurFiltre;
  FForm->CacherColID = CacherColID;
  FForm->DataSource = DataSource;
  FForm->TitreRecherche = TitreRecherche;
  FForm->TitreFenetre = TitreFenetre;
  FForm->RechAvance = RechAvance;
  FForm->ColonneFocus = ColonneFocus;
  FForm->BoutonSelection = BoutonSelection;
  FForm->ListeCoche = ListeCoche;
  if (ExecuterModal(*FForm) != 1) return false;
  // The form works on its own copy of the list, so the caller's ticks change only here, after
  // acceptance.
  ListeCoche = FForm->ListeCoche;
  return true;
}

}  // namespace kel
