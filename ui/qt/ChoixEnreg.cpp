/*
 * Opens a modal window in which the user picks one row of a data set, and leaves that data set
 * standing on the row picked. The free functions at the end fill a TChoixEnreg, whose Executer
 * copies the options into a TFormChoixEnreg; what depends on them is set up in showEvent. The grid
 * works either on the source itself, under the chooser's filter, or, when TriColonne is set, on an
 * in-memory copy that can be sorted by column. Typing in EditIdent locates a row, and clicking a
 * row copies its value back into EditIdent. OK and Cancel both end in done, which goes back to the
 * opening row on a cancel and gives the source its own filter again.
 */
#include "ui/qt/ChoixEnreg.h"

#include <QIcon>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELRegistre.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/ElementsDialogue.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

const std::string CleRegistreChoix = "Software\\VELTA-ROMIS\\";

// Changes the ASCII capitals alone, so the bytes of a multi-byte UTF-8 letter pass through
// untouched.
std::string MinusculesAZ(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

// Replaces whole strings rather than characters, because an accented letter takes two bytes in
// UTF-8: "été" goes from 5 bytes to 3 as "ete". Letters outside the table stay as they are.
std::string SupprimerAccents(const std::string& Texte) {
  static const std::pair<const char*, const char*> remplacements[] = {
      {"à", "a"}, {"â", "a"}, {"ç", "c"}, {"é", "e"}, {"è", "e"}, {"ê", "e"}, {"ë", "e"},
      {"ï", "i"}, {"î", "i"}, {"ù", "u"}, {"û", "u"}, {"ô", "o"}};
  std::string r = Texte;
  for (const auto& [de, vers] : remplacements) r = StringReplace(r, de, vers, rfReplaceAll);
  return r;
}

// Each word of Memo must occur somewhere in Valeur, in whatever order and even inside a longer
// word: "dup par" accepts "Paris Dupont". An empty Memo accepts the row; an empty word, left by a
// leading, trailing or doubled space, refuses it.
bool AccepterMotsFiltre(const std::string& Memo, const std::string& Valeur) {
  if (Memo.empty()) return true;
  std::string texte = SupprimerAccents(MinusculesAZ(Memo));
  // The pair goes first: replacing the line feed alone would leave a carriage return stuck to the
  // end of the word before it.
  texte = StringReplace(texte, "\r\n", " ", rfReplaceAll);
  std::replace(texte.begin(), texte.end(), '\n', ' ');
  const std::string valeur = SupprimerAccents(MinusculesAZ(Valeur));
  size_t debut = 0;
  while (debut <= texte.size()) {
    size_t fin = texte.find(' ', debut);
    if (fin == std::string::npos) fin = texte.size();
    const std::string mot = texte.substr(debut, fin - debut);
    if (mot.empty() || valeur.find(mot) == std::string::npos) return false;
    if (fin == texte.size()) break;
    debut = fin + 1;
  }
  return true;
}

// Gives the width for column D in a view W wide, or a negative number when its width should be
// left alone. An empty list gives -1, and a D out of range means the last column.
int LargeurColonneDimensionnable(const std::vector<int>& Largeurs, int D, int W) {
  if (Largeurs.empty()) return -1;
  if (D < 0 || D >= static_cast<int>(Largeurs.size())) D = static_cast<int>(Largeurs.size()) - 1;
  int s = 0;
  for (size_t i = 0; i < Largeurs.size(); ++i)
    if (static_cast<int>(i) != D) s += Largeurs[i];
  // The other columns leave room: D takes the rest less 20. With widths 100, 80, 120, D = 2 and W
  // = 400, that is 400 - 180 - 20 = 200. A rest under 40 is set to 20, and a negative one gives
  // -1.
  if (s < W) {
    const int w = W - s - 20;
    return w >= 40 ? w : w >= 0 ? 20 : -1;
  }
  // The other columns already fill the view, so D shares it with the left neighbours that still
  // fit, nearest first. With 300, 100, 50, D = 2 and W = 350: 100 fits and leaves 250, 300 does
  // not, and D gets 230. For D = 0 or 1 no neighbour is taken off.
  int r = W;
  if (D > 1)
    for (int i = D - 1; i >= 0; --i) {
      if (Largeurs[static_cast<size_t>(i)] > r) break;
      r -= Largeurs[static_cast<size_t>(i)];
    }
  const int w = r - 20;
  if (w >= 40) return w;
  // Too little is left, so only the nearest left neighbour is kept in view beside D. With 100,
  // 250, 50 and W = 350 the loop ends at 0, and D gets 350 - 250 - 20 = 80.
  if (D > 1) return W - Largeurs[static_cast<size_t>(D - 1)] - 20;
  return -1;
}

// ---- The window ----------------------------------------------------------------------------------------------------

TFormChoixEnreg::TFormChoixEnreg(QWidget* Parent) : TFicheBDD(Parent) {
  // Only the widgets and their connections are made here. Executer assigns Source, TriColonne and
  // the other options after construction, so code that reads them directly at this point would see
  // them too early.
  setObjectName("FormChoixEnreg");
  resize(501, 505);
  setMinimumSize(507, 428);
  auto* disposition = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  GroupBoxNomChamp = new QGroupBox(this);
  GroupBoxNomChamp->setObjectName("GroupBoxNomChamp");
  QFont gras = GroupBoxNomChamp->font();
  gras.setBold(true);
  GroupBoxNomChamp->setFont(gras);
  auto* dispoNom = new QHBoxLayout(GroupBoxNomChamp);
  EditIdent = new TDBEdit(GroupBoxNomChamp);
  EditIdent->setObjectName("EditIdent");
  EditIdent->setStyleSheet("QLineEdit { background-color: #FFFF80; }");
  EditIdent->installEventFilter(this);
  // The field is looked up at each key because the searched column can change while the window is
  // open. Without a field the key passes unchanged.
  EditIdent->OnKeyPress = [this](char32_t& Key) {
    if (TField* f = ChampRecherche()) FiltrerToucheRecherche(f->DataType(), EditIdent->text().toStdString(), Key);
  };
  dispoNom->addWidget(EditIdent);
  XPBitBtnAvance = new QPushButton("Avancé >>>", this);
  XPBitBtnAvance->setObjectName("XPBitBtnAvance");
  auto* image = new QLabel(this);
  image->setObjectName("VirtualImage");
  image->setFixedSize(48, 48);
  // The theme's icon; the program's own search picture while the icon set has none.
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  if (const int i = icones.IndiceDe("Commun\\Chercher"); i >= 0)
    image->setPixmap(QPixmap::fromImage(icones.Rendre(i, 48, 48)));
  else
    image->setPixmap(QIcon(":/images/KEL_CHERCHER.svg").pixmap(48, 48));
  haut->addWidget(GroupBoxNomChamp, 1);
  haut->addWidget(XPBitBtnAvance);
  haut->addWidget(image);
  PanelFiltre = PanneauFiltreMots(this, MemoFiltre, 44);
  PanelFiltre->setObjectName("PanelFiltre");
  MemoFiltre->installEventFilter(this);
  DBGrid = new TDBGrid(this);
  DBGrid->setObjectName("DBGrid");
  DBGrid->SetOptions(dgTitles | dgIndicator);
  DBGrid->SetGestionIconeTrieAuto(true);
  // Odd records on the theme's normal cell background, even ones on its alternate one.
  DBGrid->SurCouleurFondLigne = [](int Ligne, TColor& Fond) {
    Fond = (Ligne + 1) % 2 ? KELUtilsTheme::ObtenirCouleurFondCellule(ktcNormal, clWindow)
                           : KELUtilsTheme::ObtenirCouleurFondCellule(ktcAlternatif,
                                                                      TGestionCouleur::StringToColorVR("GRISE_CLAIR_VR"));
  };
  // Key presses are watched on the grid and mouse releases on its viewport, which is where
  // eventFilter expects each of them; both must be installed.
  DBGrid->installEventFilter(this);
  DBGrid->viewport()->installEventFilter(this);
  QHBoxLayout* bas = LigneOkAnnuler(this, BitBtnOK, BitBtnAnnuler, "A&nnuler", "BitBtnOK", "BitBtnAnnuler");
  disposition->addLayout(haut);
  disposition->addWidget(PanelFiltre);
  disposition->addWidget(DBGrid, 1);
  disposition->addLayout(bas);
  DataSourceKbmTable.SetDataSet(&kbmMemTable);
  kbmMemTable.SetOnFilterRecord([this](TMemTable& t, bool& a) { Filtrer(t, a); });
  // QLineEdit emits textChanged for setText as well as for typing, so code that fills the box
  // without wanting a search must set FCopieEnCours first.
  connect(EditIdent, &QLineEdit::textChanged, this, [this] { EditIdentChange(); });
  // Tag holds the present mode, 1 for simple and 0 for advanced, and the click asks for the other
  // one.
  connect(XPBitBtnAvance, &QPushButton::clicked, this,
          [this] { AppliquerModeSimple(XPBitBtnAvance->property("Tag").toInt() == 1 ? 0 : 1); });
  // The filter reads the memo when it runs, so a new text takes effect through Refresh. The copy
  // is filtered in advanced mode only, hence the test of Filtered.
  connect(MemoFiltre, &QPlainTextEdit::textChanged, this, [this] {
    TMemTable* t = TriColonne ? &kbmMemTable : DBGrid->DataSet();
    if (t && t->Active() && t->Filtered()) t->Refresh();
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { CliquerOK(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { CliquerAnnuler(); });
  // A double click calls CliquerOK directly, not through the button, so the disabled state of the
  // button has to be tested here.
  connect(DBGrid, &QTableView::doubleClicked, this, [this] {
    if (BitBtnOK->isEnabled()) CliquerOK();
  });
  connect(DBGrid, &QTableView::clicked, this, [this] { CopierLigneDansEdit(); });
  connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Section) {
    if (!TriColonne) return;
    TField* f = DBGrid->Modele()->ChampColonne(Section);
    // A column without an index cannot be sorted and its click is ignored. The name must be built
    // as in InitialiserGrille, from the field's position.
    if (!f || !kbmMemTable.IndexDefs().FindIndexForName("IDX_" + std::to_string(f->Index()))) return;
    SelectionnerColonne(Section);
    // FCopieEnCours is not set, so a changed text also starts a search, now in the newly sorted
    // column.
    EditIdent->setText(QString::fromStdString(f->Text()));
  });
  ApresCreation();
}

// Serves a window destroyed without going through done: the installed handler captures this window
// and must not outlive it. After done, FFiltreInstalle is false and nothing is restored twice.
TFormChoixEnreg::~TFormChoixEnreg() {
  // The source never keeps the chooser's handler.
  if (FFiltreInstalle && Source && Source->DataSet()) Source->DataSet()->SetOnFilterRecord(FFormFilterOrigine);
}

// Finds the field that the typed text is compared with: the sorted one in the copy, otherwise the
// first name in ChampRech ("CODE;NOM" gives CODE). The first field serves when neither is found;
// null means no open data set or no fields.
TField* TFormChoixEnreg::ChampRecherche() const {
  TMemTable* t = DBGrid->DataSet();
  if (!t || !t->Active() || t->FieldCount() == 0) return nullptr;
  if (TriColonne) {
    const std::string champ = kbmMemTable.IndexFieldNames();
    if (TField* f = champ.empty() ? nullptr : kbmMemTable.FindField(champ)) return f;
    return kbmMemTable.Fields()[0];
  }
  if (!ChampRech.empty())
    if (TField* f = t->FindField(ChampRech.substr(0, ChampRech.find(';')))) return f;
  return t->Fields()[0];
}

void TFormChoixEnreg::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // A chooser that is not sizeable keeps its dialog size.
  if (!Dimensionnable) setFixedSize(size());
  DBGrid->SetGestionIconeTrieAuto(TriColonne);
  if (!Source || !Source->DataSet()) return;
  // From here on the methods work with FDataSetOrg, which stays null until the window is shown.
  FDataSetOrg = Source->DataSet();
  FDataSetOrg->Open();
  if (!ChampRech.empty()) {
    // FCleOrg is the key that carries the choice from the copy back to the source. It may name
    // several fields separated by semicolons, which CliquerOK splits.
    FCleOrg = ChampRech;
  } else {
    FCleOrg.clear();
    // Without a search field, the first field of the table's primary key is used. A failure to
    // read the index definitions is not fatal: the first field of the data set then takes its
    // place.
    try {
      if (auto* table = dynamic_cast<TKELTable*>(FDataSetOrg))
        if (const TIndexDef* i = table->IndexDefs().FindIndexForName("PrimaryKey"))
          FCleOrg = i->Fields().substr(0, i->Fields().find(';'));
    } catch (const std::exception&) {
      FCleOrg.clear();
    }
    if (FCleOrg.empty() && FDataSetOrg->FieldCount() > 0) FCleOrg = FDataSetOrg->Fields()[0]->FieldName();
  }
  // Taken before InitialiserGrille, which may move the source to its first row; done needs the
  // opening row for a cancel.
  FSignet = FDataSetOrg->GetBookmark();
  InitialiserGrille();
  int drapeau = 1;
  if (!CleFenetre.empty()) {
    const std::string valeur = KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreChoix + CleFenetre, "TagBoutonAvance");
    if (!valeur.empty()) {
      // The stored text is the mode, a comma and the filter words: "0,dup par" gives mode 0 and
      // "dup par". Cutting at the first comma leaves later ones in the words; without a comma
      // there are no words.
      const size_t virgule = valeur.find(',');
      drapeau = std::atoi(valeur.substr(0, virgule).c_str());
      MemoFiltre->setPlainText(virgule == std::string::npos ? QString() : QString::fromStdString(valeur.substr(virgule + 1)));
    }
  }
  // Comes after the memo is filled, since mode 1 clears it again, and before the starting text is
  // set, since it chooses the column in which that text is searched.
  AppliquerModeSimple(drapeau);
  if (!CptSelect.empty()) EditIdent->setText(QString::fromStdString(CptSelect));
  BitBtnOK->setEnabled(DBGrid->DataSet() && !DBGrid->DataSet()->IsEmpty());
}

// Connects the grid to its data and sets the starting row. Rafraichir calls it again on an open
// window, so each step must bear being repeated.
void TFormChoixEnreg::InitialiserGrille() {
  if (!TriColonne) {
    // The grid works on the source itself, filtered by the chooser while the window is open.
    if (!FFiltreInstalle) {
      // Read only while the chooser's handler is not installed. On a second call it would return
      // that handler, and Filtrer would then call itself without end.
      FFormFilterOrigine = FDataSetOrg->OnFilterRecord();
      FDataSetOrg->SetOnFilterRecord([this](TMemTable& t, bool& a) { Filtrer(t, a); });
      FDataSetOrg->SetFiltered(true);
      FFiltreInstalle = true;
    }
    DBGrid->SetDataSource(Source);
    OrdonnerColonnes();
    TitrerColonnes();
  } else {
    // Loading the copy runs through the source's rows, so the source's scroll handlers are taken
    // off and its linked controls are held still meanwhile.
    FDataSetOrg->DisableControls();
    auto avant = std::move(FDataSetOrg->BeforeScroll);
    auto apres = std::move(FDataSetOrg->AfterScroll);
    // A std::function that has been moved from is not guaranteed to be empty, so both handlers are
    // cleared explicitly.
    FDataSetOrg->BeforeScroll = nullptr;
    FDataSetOrg->AfterScroll = nullptr;
    // Puts the handlers back when the branch is left, by an exception too. It refers to avant and
    // apres, which must therefore be declared before it. The handlers return before the controls
    // are enabled.
    struct TRetour {
      TMemTable& T;
      TMemTable::TDataSetNotifyEvent& Avant;
      TMemTable::TDataSetNotifyEvent& Apres;
      ~TRetour() {
        T.BeforeScroll = std::move(Avant);
        T.AfterScroll = std::move(Apres);
        T.EnableControls();
      }
    } retour{*FDataSetOrg, avant, apres};
    // The structure of an earlier load is dropped first, since Rafraichir fills the same table
    // again.
    kbmMemTable.Close();
    kbmMemTable.Fields().Clear();
    kbmMemTable.FieldDefs().Clear();
    kbmMemTable.IndexDefs().Clear();
    kbmMemTable.LoadFromDataSet(*FDataSetOrg, mtcpoStructure | mtcpoOnlyActiveFields | mtcpoProperties | mtcpoLookup |
                                                  mtcpoCalculated);
    for (int i = 0; i < kbmMemTable.FieldCount(); ++i) {
      TField& f = *kbmMemTable.Fields()[i];
      // Hidden, Boolean and memo fields get no index, and a click on the header of such a column
      // therefore does nothing.
      if (!f.Visible() || f.DataType() == ftBoolean || f.DataType() == ftMemo || f.DataType() == ftWideMemo) continue;
      kbmMemTable.AddIndex("IDX_" + std::to_string(i), f.FieldName(), 0);
    }
    kbmMemTable.UpdateIndexes();
    DBGrid->SetDataSource(&DataSourceKbmTable);
    OrdonnerColonnes();
    TitrerColonnes();
    // Column 0 stays selected when no column bears the key's name, as with a key of several
    // fields.
    int colonne = 0;
    for (int i = 0; i < DBGrid->Modele()->columnCount(); ++i)
      if (TField* f = DBGrid->Modele()->ChampColonne(i); f && UpperCase(f->FieldName()) == UpperCase(FCleOrg)) colonne = i;
    SelectionnerColonne(colonne);
    // Places the copy on the key value of the source's current row, so that the window opens there
    // and not at the top.
    if (!PremierEnreg)
      if (TField* cle = FDataSetOrg->FindField(FCleOrg))
        kbmMemTable.Locate(FCleOrg, {Variant(cle->AsString())}, 0);
  }
  DBGrid->horizontalHeader()->setVisible(TitreGrille);
  if (PremierEnreg && DBGrid->DataSet()) DBGrid->DataSet()->First();
  // The box may already hold the first character set by Executer. No data was attached then, so
  // the search is made now, and the cursor goes to the end for typing to continue.
  if (!EditIdent->text().isEmpty()) {
    EditIdentChange();
    EditIdent->setFocus();
    EditIdent->setCursorPosition(static_cast<int>(EditIdent->text().size()));
  } else {
    CopierLigneDansEdit();
  }
}

// Puts the named columns first, in the order given, and the others after them: "NOM" over CODE,
// NOM, VILLE gives NOM, CODE, VILLE. Unknown names are skipped, and so is a repeated one, its
// column having left reste.
void TFormChoixEnreg::OrdonnerColonnes() {
  if (OrdreColonnes.empty()) return;
  std::vector<TColumn> reste = DBGrid->Modele()->ColonnesAffichees(), colonnes;
  for (const std::string& nom : OrdreColonnes) {
    const auto it = std::find_if(reste.begin(), reste.end(),
                                 [&nom](const TColumn& c) { return UpperCase(c.FieldName) == UpperCase(nom); });
    if (it == reste.end()) continue;
    colonnes.push_back(*it);
    reste.erase(it);
  }
  colonnes.insert(colonnes.end(), reste.begin(), reste.end());
  DBGrid->Columns() = colonnes;
  DBGrid->AppliquerColonnes();
}

// Runs after OrdonnerColonnes and works on the order that one has set. Field names are compared
// without regard to case.
void TFormChoixEnreg::TitrerColonnes() {
  if (TitresColonnes.empty()) return;
  std::vector<TColumn> colonnes = DBGrid->Modele()->ColonnesAffichees();
  for (TColumn& c : colonnes)
    for (const auto& [champ, titre] : TitresColonnes)
      if (UpperCase(c.FieldName) == UpperCase(champ)) c.Titre = titre;
  // The list is rebuilt from TitresColonnes, so columns without a title go away and the order of
  // the titles replaces that of OrdreColonnes.
  if (SeulesColonnesTitrees) {
    std::vector<TColumn> titrees;
    for (const auto& [champ, titre] : TitresColonnes)
      for (const TColumn& c : colonnes)
        if (UpperCase(c.FieldName) == UpperCase(champ)) titrees.push_back(c);
    colonnes = std::move(titrees);
  }
  DBGrid->Columns() = colonnes;
  DBGrid->AppliquerColonnes();
}

// Reads the source again and rebuilds the grid, and the copy if there is one. Before the first
// showing it does nothing.
void TFormChoixEnreg::Rafraichir() {
  if (!FDataSetOrg) return;
  FDataSetOrg->Close();
  FDataSetOrg->Open();
  InitialiserGrille();
}

// Makes a column the current one: the copy is sorted on it and its title is marked. A position
// without a field changes nothing.
void TFormChoixEnreg::SelectionnerColonne(int Colonne) {
  TField* f = DBGrid->Modele()->ChampColonne(Colonne);
  if (!f) return;
  FColonne = Colonne;
  if (TriColonne) kbmMemTable.SetIndexFieldNames(f->FieldName());
  std::vector<TColumn> colonnes = DBGrid->Modele()->ColonnesAffichees();
  for (size_t i = 0; i < colonnes.size(); ++i) {
    TField* c = DBGrid->Modele()->ChampColonne(static_cast<int>(i));
    // A column without a title of its own takes the field's label, so that the mark has a text to
    // follow.
    std::string titre = colonnes[i].Titre.empty() && c ? c->DisplayLabel() : colonnes[i].Titre;
    // The sorted column's mark of an earlier choice goes, with its blank.
    if (titre.size() >= 2 && titre.compare(titre.size() - 2, 2, " >") == 0) titre.resize(titre.size() - 2);
    // Titles are read back from the grid with their old mark, which would pile up as "Nom > >" if
    // it stayed. Other ">" signs in a title go too.
    titre.erase(std::remove(titre.begin(), titre.end(), '>'), titre.end());
    // The sorted column's title in bold, the others in the normal font.
    colonnes[i].TitreGras = false;
    if (static_cast<int>(i) == Colonne) {
      // Set before the mark is added, so the box shows the bare title. It replaces the caption
      // that Executer had put there.
      GroupBoxNomChamp->setTitle(TitreGrille ? QString::fromStdString(titre) : QString());
      if (TriColonne) {
        titre += " >";
        colonnes[i].TitreGras = true;
      }
    }
    colonnes[i].Titre = titre;
  }
  DBGrid->Columns() = colonnes;
  DBGrid->AppliquerColonnes();
}

// Mode 1 hides the word filter and returns to the first column; mode 0 shows the filter and
// selects ColonneAvancee, or column 0 when that is out of range.
void TFormChoixEnreg::AppliquerModeSimple(int Drapeau) {
  XPBitBtnAvance->setProperty("Tag", Drapeau);
  XPBitBtnAvance->setText(Drapeau == 1 ? "Avancé >>>" : "Simplifié <<<");
  PanelFiltre->setVisible(Drapeau == 0);
  if (Drapeau == 1) {
    MemoFiltre->clear();
    SelectionnerColonne(0);
  } else {
    const int colonnes = DBGrid->Modele()->columnCount();
    SelectionnerColonne(ColonneAvancee < colonnes && ColonneAvancee >= 0 ? ColonneAvancee : 0);
    MemoFiltre->setFocus();
  }
  // The source shown directly stays filtered in both modes, because its own filter must keep
  // working; with the memo empty, Filtrer adds nothing to it.
  if (TriColonne) kbmMemTable.SetFiltered(Drapeau == 0);
}

void TFormChoixEnreg::EditIdentChange() {
  if (FCopieEnCours) return;
  TMemTable* t = DBGrid->DataSet();
  TField* f = ChampRecherche();
  if (!t || !f) return;
  std::string texte = EditIdent->text().toStdString();
  // A text longer than the field could not begin any of its values, so the surplus is cut off. The
  // length is counted in bytes.
  if (f->Size() > 0 && f->DataType() == ftString && static_cast<int>(texte.size()) > f->Size())
    texte = texte.substr(0, static_cast<size_t>(f->Size()));
  if (texte.empty()) {
    // Emptying the box goes back to the first row, but not on the first pass, so that opening the
    // window does not move the data.
    if (FDejaPasse) t->First();
  } else {
    if (f->DataType() == ftFloat || f->DataType() == ftCurrency) {
      // Either decimal sign may be typed. With a comma as separator, "12.5" is searched as "12,5",
      // and a lone "." becomes "0,".
      std::replace(texte.begin(), texte.end(), '.', FormatSettings().DecimalSeparator);
      if (Trim(texte) == std::string(1, FormatSettings().DecimalSeparator)) texte = "0" + texte;
    }
    t->Locate(f->FieldName(), {Variant(texte)}, loPartialKey | loCaseInsensitive);
  }
  FDejaPasse = true;
}

void TFormChoixEnreg::CopierLigneDansEdit() {
  TMemTable* t = DBGrid->DataSet();
  if (!t || !t->Active() || t->IsEmpty()) return;
  // The copy shows its sorted field; the source shows ChampAffZoneDeSaisie when one is given,
  // otherwise the key.
  TField* f = TriColonne ? ChampRecherche()
              : !ChampAffZoneDeSaisie.empty() ? t->FindField(ChampAffZoneDeSaisie)
                                              : t->FindField(FCleOrg);
  if (!f) return;
  // setText runs EditIdentChange before it returns. Without the flag, the copied value would start
  // a search that could leave the clicked row for another with the same value.
  FCopieEnCours = true;
  EditIdent->setText(QString::fromStdString(f->Text()));
  FCopieEnCours = false;
}

void TFormChoixEnreg::Filtrer(TMemTable& DataSet, bool& Accepte) {
  Accepte = true;
  // The source's own filter decides first, and a row it refuses is not brought back by the words.
  // The copy does not call it.
  if (!TriColonne && FFormFilterOrigine) {
    FFormFilterOrigine(DataSet, Accepte);
    if (!Accepte) return;
  }
  const std::string memo = MemoFiltre->toPlainText().toStdString();
  if (memo.empty()) return;
  TField* f = TriColonne ? DataSet.FindField(DataSet.IndexFieldNames())
                         : DataSet.FindField(ChampRech.substr(0, ChampRech.find(';')));
  // A missing field counts as an empty value, which no word can match.
  Accepte = AccepterMotsFiltre(memo, f ? f->AsString() : std::string());
}

// When the grid shows the source itself, the source already stands on the chosen row. With the
// copy, the row has to be found again in the source by its key.
void TFormChoixEnreg::CliquerOK() {
  // A source that refuses to go to the chosen row (its scroll handler) is told; the window stays open.
  bool place = false;
  ExecuterActionFenetre([&] {
    if (TriColonne && FDataSetOrg && !kbmMemTable.IsEmpty()) {
      if (FCleOrg.find(';') != std::string::npos) {
        std::vector<Variant> valeurs;
        size_t debut = 0;
        std::string premier;
        // Names and values are gathered in the same order, as Locate receives them side by side:
        // "A;B" gives A, then B, and ends when debut reaches 4, past the length of 3.
        while (debut <= FCleOrg.size()) {
          size_t fin = FCleOrg.find(';', debut);
          if (fin == std::string::npos) fin = FCleOrg.size();
          const std::string nom = FCleOrg.substr(debut, fin - debut);
          if (premier.empty()) premier = nom;
          TField* f = kbmMemTable.FindField(nom);
          valeurs.emplace_back(f ? f->AsString() : std::string());
          debut = fin + 1;
        }
        // If the search on the whole key raises an exception, the first field alone is tried.
        try {
          FDataSetOrg->Locate(FCleOrg, valeurs, 0);
        } catch (const std::exception&) {
          if (TField* f = kbmMemTable.FindField(premier)) FDataSetOrg->Locate(premier, {Variant(f->AsString())}, 0);
        }
      } else if (TField* f = kbmMemTable.FindField(FCleOrg)) {
        FDataSetOrg->Locate(FCleOrg, {Variant(f->AsString())}, 0);
      }
    }
    // Reached only when nothing was raised above, so a refused move leaves it false and the window
    // open.
    place = true;
  });
  if (!place) return;
  done(1);
}

void TFormChoixEnreg::CliquerAnnuler() { done(2); }

void TFormChoixEnreg::done(int Resultat) {
  // Qt's reject passes 0, for Escape among others, so results other than 1 are brought to 2 before
  // they are compared or returned.
  if (Resultat != 1 && Resultat != 2) Resultat = 2;
  // Every way out but OK is a Cancel (the button, Escape, the title bar): the source goes back to its row.
  if (Resultat == 2 && isVisible()) {
    // Cleared before the return to the bookmark, because the words could be hiding the opening
    // row.
    MemoFiltre->clear();
    ExecuterActionFenetre([this] {
      if (FDataSetOrg && FDataSetOrg->BookmarkValid(FSignet)) FDataSetOrg->GotoBookmark(FSignet);
    });
  }
  // Must precede the clearing below, which would lose the words. After a cancel of the open window
  // the memo is already empty, so only the mode is remembered.
  if (!CleFenetre.empty())
    KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreChoix + CleFenetre, "TagBoutonAvance",
                        std::to_string(XPBitBtnAvance->property("Tag").toInt()) + "," + MemoFiltre->toPlainText().toStdString());
  MemoFiltre->clear();
  if (FFiltreInstalle && FDataSetOrg) {
    // Putting the source's filter back may disturb the current row, so the place is noted first
    // and taken up again afterwards.
    const TBookmark ici = FDataSetOrg->GetBookmark();
    FDataSetOrg->SetOnFilterRecord(FFormFilterOrigine);
    if (FDataSetOrg->BookmarkValid(ici)) FDataSetOrg->GotoBookmark(ici);
    FFiltreInstalle = false;
  }
  TFicheBDD::done(Resultat);
}

void TFormChoixEnreg::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  const int colonnes = DBGrid->Modele()->columnCount();
  if (!Dimensionnable || colonnes == 0) return;
  std::vector<int> largeurs;
  for (int i = 0; i < colonnes; ++i) largeurs.push_back(DBGrid->columnWidth(i));
  // Resolved here as well as in LargeurColonneDimensionnable, since setColumnWidth below needs the
  // real column number.
  const int d = ColonneDimensionnable < 0 || ColonneDimensionnable >= colonnes ? colonnes - 1 : ColonneDimensionnable;
  const int w = LargeurColonneDimensionnable(largeurs, d, DBGrid->viewport()->width());
  // A negative answer means there is no fitting width, and the column keeps the one it has.
  if (w >= 0) DBGrid->setColumnWidth(d, w);
}

bool TFormChoixEnreg::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonRelease && Objet == DBGrid->viewport() &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::RightButton && !ChampInfo.empty()) {
    // The row's information text, centred on the window at the pointer's height.
    TMemTable* t = DataSetGrille();
    TField* f = t && t->Active() ? t->FindField(ChampInfo) : nullptr;
    if (f && !Trim(f->AsString()).empty()) {
      const int y = static_cast<QMouseEvent*>(Event)->globalPosition().toPoint().y();
      TFormHintFenetre* info = AfficherFenetreInformation(this, -1, y, f->AsString(), "Information");
      if (info) info->move(info->x(), y);
    }
  }
  // Down goes from the search box to the rows, Escape in the filter memo cancels, and Space on the
  // grid confirms. Returning true stops the widget from handling the key as well.
  if (Event->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    if (Objet == EditIdent && touche->key() == Qt::Key_Down) {
      DBGrid->setFocus();
      return true;
    }
    if (Objet == MemoFiltre && touche->key() == Qt::Key_Escape) {
      BitBtnAnnuler->click();
      return true;
    }
    if (Objet == DBGrid && touche->key() == Qt::Key_Space) {
      if (BitBtnOK->isEnabled()) CliquerOK();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// ---- The component -------------------------------------------------------------------------------------------------

void FiltrerToucheRecherche(TFieldType Type, const std::string& Texte, char32_t& Key) {
  // Setting Key to 0 drops the keystroke. Fields that are not numeric accept every character.
  const bool flottant = Type == ftFloat || Type == ftCurrency;
  const bool entier = Type == ftSmallint || Type == ftInteger || Type == ftWord || Type == ftLargeint || Type == ftAutoInc;
  if (!flottant && !entier) return;
  const char separateur = FormatSettings().DecimalSeparator;
  // A point or the separator is entered as the separator, and once only: with a comma, "." after
  // "12" becomes ",", but after "12,5" it is dropped.
  if (flottant && (Key == U'.' || Key == static_cast<char32_t>(separateur))) {
    Key = Texte.find(separateur) == std::string::npos ? static_cast<char32_t>(separateur) : 0;
    return;
  }
  // 8 is Backspace and 13 is Enter, which must still work in a numeric box. The point matters here
  // for integer types only, floating ones having returned above.
  const bool admis = Key == 8 || Key == 13 || (Key >= U'0' && Key <= U'9') || Key == U'.' || Key == U'%' || Key == U'\'';
  if (!admis) Key = 0;
}

// Lets a program supply its own window. The factory's result belongs to Executer, which destroys
// it after use; ValeursProps holds "name=value" lines applied to that window.
void TChoixEnreg::AffecterFormClass(TFabriqueFiche FormClass, const std::vector<std::string>& ValeursProps) {
  FFormClass = std::move(FormClass);
  FValeursProps = ValeursProps;
}

// Builds a new window for each call. The options must be copied before ExecuterModal, because
// showing the window is what reads them.
bool TChoixEnreg::Executer() {
  std::unique_ptr<TFormChoixEnreg> creee(FFormClass ? FFormClass() : new TFormChoixEnreg);
  TFormChoixEnreg& fiche = *creee;
  fiche.Source = DataSource;
  fiche.CptSelect = CptSelect;
  fiche.CleFenetre = CleFenetre;
  fiche.ChampRech = ChampRech;
  fiche.ChampAffZoneDeSaisie = ChampAffZoneDeSaisie;
  fiche.ChampInfo = ChampInfo;
  fiche.PremierEnreg = PremierEnreg;
  fiche.ColonneAvancee = ColonneAvancee;
  fiche.ColonneDimensionnable = ColonneDimensionnable;
  fiche.OrdreColonnes = OrdreColonnes;
  fiche.TitresColonnes = TitresColonnes;
  fiche.SeulesColonnesTitrees = SeulesColonnesTitrees;
  fiche.GroupBoxNomChamp->setTitle(QString::fromStdString(NomChamp));
  fiche.setWindowTitle(QString::fromStdString(Titre));
  fiche.Dimensionnable = Dimensionnable;
  if (Dimensionnable) fiche.setSizeGripEnabled(true);
  // Columns are sorted by clicking their headers, so without a visible header the chooser works on
  // the source directly.
  fiche.TriColonne = TriColonne && TitreGrille;
  fiche.TitreGrille = TitreGrille;
  fiche.EditIdent->CharCase = Majuscule;
  if (NbCar > 0) fiche.EditIdent->setMaxLength(NbCar);
  // A blank stands for no first character. The length limit and the letter case are set before
  // this text goes in.
  if (PremierCar != ' ') fiche.EditIdent->setText(QString(QChar(PremierCar)));
  fiche.DBGrid->setToolTip(ChampInfo.empty()
                               ? QString()
                               : QString("Cliquez avec le bouton droit de la souris pour avoir plus d'informations."));
  for (const std::string& ligne : FValeursProps) {
    const size_t egal = ligne.find('=');
    if (egal == std::string::npos) continue;
    const std::string nom = ligne.substr(0, egal);
    // setProperty would create a dynamic property for an unknown name, so such lines are skipped,
    // like those without "=". The value starts after the first "=": "A=b=c" gives "b=c".
    if (fiche.metaObject()->indexOfProperty(nom.c_str()) < 0) continue;
    fiche.setProperty(nom.c_str(), QString::fromStdString(ligne.substr(egal + 1)));
  }
  return ExecuterModal(fiche) == 1;
}

bool ChoisirNumeroDansListe(TDataSource& Liste, const std::string& Champ, const std::string& NomChamp, bool& Positionnement,
                            std::string& Code, const TTitresColonnes& Titres) {
  // Positionnement stays true while the chooser is open, and fin lowers it on every way out, an
  // exception included.
  Positionnement = true;
  struct TFin {
    bool& Drapeau;
    ~TFin() { Drapeau = false; }
  } fin{Positionnement};
  TChoixEnreg choix;
  choix.DataSource = &Liste;
  choix.Titre = "Sélection";
  choix.NomChamp = NomChamp;
  choix.ChampRech = Champ;
  choix.PremierEnreg = false;
  choix.TitresColonnes = Titres;
  const TField* f = Liste.DataSet() ? Liste.DataSet()->FindField(Champ) : nullptr;
  // The search caption heads the column only if nothing better exists: the field's label is still
  // its bare name and Titres does not mention the field.
  if (f && !NomChamp.empty() && f->DisplayLabel() == f->FieldName() &&
      std::none_of(Titres.begin(), Titres.end(), [&](const auto& t) { return UpperCase(t.first) == UpperCase(Champ); }))
    choix.TitresColonnes.emplace_back(Champ, NomChamp);
  if (!choix.Executer()) return false;
  // The source stands on the chosen row by now. On a cancel Code keeps its earlier value.
  Code = Liste.DataSet()->FieldByName(Champ).AsString();
  return true;
}

bool ChoisirCodeDansEdit(TMemTable& Lignes, QLineEdit& Edit, const std::string& Titre, const std::string& NomChamp,
                         TEditCharCase Casse, int NbCar, const TTitresColonnes& Titres) {
  // The code is taken from the first field, so Lignes must have at least one. A label set below
  // stays on that field after the call.
  TField& code = *Lignes.Fields()[0];
  const std::string champ = code.FieldName();
  if (code.DisplayLabel() == champ) code.SetDisplayLabel(NomChamp);
  // A partial key is enough, so "12" in the box can reach the code "1204" before the chooser
  // opens.
  Lignes.Locate(champ, {Variant(Edit.text().toStdString())}, loPartialKey);
  if (!ChoisirLigne(Lignes, champ,
                    {.Titre = Titre, .NomChamp = NomChamp, .Majuscule = Casse, .NbCar = NbCar, .Titres = Titres}))
    return false;
  // Written only after a choice; a cancel leaves the typed text alone.
  Edit.setText(QString::fromStdString(Lignes.FieldByName(champ).AsString()));
  return true;
}

// The common way into the chooser for the functions below, which differ in where the rows come
// from and how they report the result.
bool ExecuterChoixLigne(TDataSource& Source, const std::string& Champ, const TChoixLigne& Choix,
                        const std::function<void(TChoixEnreg&)>& Reglages) {
  TChoixEnreg choix;
  choix.DataSource = &Source;
  choix.Titre = Choix.Titre;
  choix.NomChamp = Choix.NomChamp;
  choix.ChampRech = Champ;
  choix.Majuscule = Choix.Majuscule;
  choix.NbCar = Choix.NbCar;
  // The starting text reaches the search box when the window is shown, and is searched there like
  // typed text.
  choix.CptSelect = Choix.Depart;
  choix.PremierEnreg = Choix.PremierEnreg;
  choix.TitresColonnes = Choix.Titres;
  choix.SeulesColonnesTitrees = Choix.SeulesTitrees;
  // The searched column without a heading of its own (given, or its field's label) is headed as its search box.
  const std::string champ = Champ.substr(0, Champ.find(';'));
  const TField* f = champ.empty() || !Source.DataSet() ? nullptr : Source.DataSet()->FindField(champ);
  if (f && !Choix.NomChamp.empty() && f->DisplayLabel() == f->FieldName() &&
      std::none_of(Choix.Titres.begin(), Choix.Titres.end(), [&](const auto& t) { return UpperCase(t.first) == UpperCase(champ); }))
    choix.TitresColonnes.emplace_back(champ, Choix.NomChamp);
  // Called after the other options, headings included, so nothing set here is overwritten before
  // the window opens.
  if (Reglages) Reglages(choix);
  return choix.Executer();
}

// The data source lives only for this call; the position is kept by Lignes itself. An OK without
// any row counts as no choice.
bool ChoisirLigne(TMemTable& Lignes, const std::string& Champ, const TChoixLigne& Choix) {
  TDataSource source;
  source.SetDataSet(&Lignes);
  return ExecuterChoixLigne(source, Champ, Choix) && !Lignes.IsEmpty();
}

// The caller owns the query returned, which stands on the chosen row. Null means a cancel or a
// query without rows.
std::unique_ptr<TKELQuery> ChoisirLigneRequete(const std::string& Alias, const std::string& Requete, const std::string& Champ,
                                               const TChoixLigne& Choix) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
  if (!ChoisirLigne(*q, Champ, Choix)) return nullptr;
  return q;
}

// Unlike ChoisirLigne, it reports the chooser's answer as it is, without testing whether Donnees
// has rows.
bool ChoisirEnreg(TMemTable& Donnees, const std::string& Titre, const std::string& NomChamp, const std::string& ChampRech,
                  TEditCharCase Casse, int NbCar, bool PremierEnreg, const TTitresColonnes& Titres) {
  TDataSource source;
  source.SetDataSet(&Donnees);
  return ExecuterChoixLigne(source, ChampRech,
                            {.Titre = Titre, .NomChamp = NomChamp, .Majuscule = Casse, .NbCar = NbCar,
                             .PremierEnreg = PremierEnreg, .Titres = Titres});
}

}  // namespace kel
