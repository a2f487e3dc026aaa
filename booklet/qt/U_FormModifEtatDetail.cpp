// The detail statement editor on Qt 6 Widgets (see U_FormModifEtatDetail.h).
#include "booklet/qt/U_FormModifEtatDetail.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_GenerationED.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/ui/U_FenetreModification.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/ElementsDialogue.h"

namespace kel {

namespace {

const char* const MessageListe =
    "Attention ! La valeur que vous avez saisie pour une des colonnes ne correspond pas à la liste préétablie !";

// The in-place line edit of a cell. In a chooser column it bears the ellipsis button of the record chooser,
// a letter or digit opens the chooser from that character, and the other characters but "." type nothing, as
// in the grid (Backspace, Enter and the keys that move go on).
class TEditeurCellule : public QLineEdit {
public:
  // ColonneChoix is an index into the structure's columns, not the grid's; -1 makes an ordinary
  // cell without a chooser.
  TEditeurCellule(QWidget* Parent, TFormModifEtatDetail& Fenetre, bool Numerique, int ColonneChoix = -1)
      : QLineEdit(Parent), FFenetre(Fenetre), FNumerique(Numerique), FColonneChoix(ColonneChoix) {
    if (FColonneChoix < 0) return;
    QAction* choix = addAction(QIcon(), QLineEdit::TrailingPosition);
    choix->setObjectName("ActionChoix");
    choix->setText("...");
    choix->setToolTip("Sélection");
    connect(choix, &QAction::triggered, this, [this] { Choisir(std::string()); });
    // The line edit makes a tool button of its own for the action. With no icon it would show
    // blank, so it is set to show its text.
    if (auto* bouton = findChild<QToolButton*>()) {
      bouton->setObjectName("BoutonChoix");
      bouton->setText("...");
      bouton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
  }

protected:
  void keyPressEvent(QKeyEvent* Event) override {
    const QString t = Event->text();
    // "+" validates the whole window from within a cell, so it can't be typed as a character.
    if (t == "+") {
      FFenetre.DemanderValidation();
      return;
    }
    if (FColonneChoix >= 0) {
      // Keys without text, such as the arrows, and control characters such as Backspace go
      // through; so does ".", which the next test may still turn into a comma.
      const bool passe = t.isEmpty() || !t[0].isPrint() || t == ".";
      if (!passe) {
        if (t.size() == 1 && t[0].isLetterOrNumber()) Choisir(t.toStdString());
        return;
      }
    }
    // Quick typing: in a numeric cell "12.5" is entered as "12,5", and in a text cell ";" gives a
    // space.
    if ((FNumerique && t == ".") || (!FNumerique && t == ";")) {
      insert(FNumerique ? "," : " ");
      return;
    }
    QLineEdit::keyPressEvent(Event);
  }

private:
  void Choisir(const std::string& Depart) {
    // The chooser takes the focus: the grid may close this editor (its text kept) while it is shown, the value
    // chosen then goes into the row itself.
    QPointer<TEditeurCellule> moi(this);
    // Copied to locals because this editor may be destroyed while the chooser is shown; after that
    // the lambda may read no member, and only the guarded pointer tells whether the editor is
    // left.
    TFormModifEtatDetail& fenetre = FFenetre;
    const int colonne = FColonneChoix;
    ProtegerGestionnaire([&] {
      std::string valeur;
      if (!fenetre.ChoisirValeur(colonne, Depart, valeur)) return;
      if (moi)
        moi->setText(QString::fromStdString(valeur));
      else
        fenetre.PlacerValeurChoisie(colonne, valeur);
    });
  }

  TFormModifEtatDetail& FFenetre;
  bool FNumerique;
  int FColonneChoix;
};

QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }

}  // namespace

// ---- The cells' editors -------------------------------------------------------------------------------------------

TDelegueDetail::TDelegueDetail(TFormModifEtatDetail& Fenetre) : QStyledItemDelegate(&Fenetre), FFenetre(Fenetre) {}

// A list column gets an editable combo box, the others a line edit with the behaviour of their
// kind. A grid column unknown to the structure is edited as plain text.
QWidget* TDelegueDetail::createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const {
  const int c = FFenetre.ColonneStructure(Index.column());
  const std::vector<TColonneDetail>& colonnes = FFenetre.Editeur().Structure().Colonnes;
  if (c >= 0 && colonnes[static_cast<size_t>(c)].Liste()) {
    auto* liste = new QComboBox(Parent);
    liste->setEditable(true);
    // A choice "A:Achat" shows "A" and keeps the whole string as the item's data; one without ":"
    // is shown whole.
    for (const std::string& choix : colonnes[static_cast<size_t>(c)].Choix) liste->addItem(Q(choix.substr(0, choix.find(':'))), Q(choix));
    // Filling the box may select the first choice; cleared, so that opening a cell doesn't pick a
    // value by itself.
    liste->setCurrentIndex(-1);
    return liste;
  }
  const bool numerique = c >= 0 && colonnes[static_cast<size_t>(c)].Numerique;
  return new TEditeurCellule(Parent, FFenetre, numerique, c >= 0 && colonnes[static_cast<size_t>(c)].Chooser() ? c : -1);
}

// The text in the box is what goes to the cell, whether picked or typed, hence the part before ":"
// and not the item's data. A typed value outside the list is let through here and judged when the
// row is posted.
void TDelegueDetail::setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const {
  if (auto* liste = qobject_cast<QComboBox*>(Editeur)) {
    Modele->setData(Index, liste->currentText(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(Editeur, Modele, Index);
}

// ---- The window ---------------------------------------------------------------------------------------------------

TFormModifEtatDetail::TFormModifEtatDetail(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormModifEtatDetail");
  setWindowTitle("Modification détaillée");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");

  DBGridTMP_ED = new TDBGrid(this);
  DBGridTMP_ED->setObjectName("DBGridTMP_ED");
  DBGridTMP_ED->SetOptions(dgTitles | dgIndicator | dgEditing);
  // Typing opens a cell, which is why eventFilter has to stop the characters of list and chooser
  // columns before the grid sees them.
  DBGridTMP_ED->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
  // The window owns the delegate, as its parent; the view does not take ownership.
  DBGridTMP_ED->setItemDelegate(new TDelegueDetail(*this));
  DBGridTMP_ED->installEventFilter(this);

  const auto bouton = [this](const char* Nom, const char* Texte) {
    auto* b = new QPushButton(QString::fromUtf8(Texte), this);
    b->setObjectName(Nom);
    // In a dialog a push button is otherwise an automatic default, and Enter would press it
    // instead of posting the row.
    b->setAutoDefault(false);
    return b;
  };
  BitBtnDecalerHaut = bouton("BitBtnDecalerHaut", "▲");
  BitBtnDecalerBas = bouton("BitBtnDecalerBas", "▼");
  BitBtnAjouter = bouton("BitBtnAjouter", "&Ajouter");
  BitBtnSupprimer = bouton("BitBtnSupprimer", "&Supprimer");
  BitBtnValider = bouton("BitBtnValider", "&Valider (+)");
  BitBtnAnnuler = bouton("BitBtnAnnuler", "A&nnuler");
  for (int i = 0; i < TEditeurDetail::NbBoutons; ++i) {
    BitBtn[static_cast<size_t>(i)] = bouton(("BitBtn" + std::to_string(i + 1)).c_str(), "");
    // Buttons are numbered from 1 for the engine and from 0 in the array: BitBtn[0] is "BitBtn1"
    // with Tag 1. Their captions and visibility are set later, by ConstruireGrille.
    BitBtn[static_cast<size_t>(i)]->setProperty("Tag", i + 1);
  }

  PanelTotaux = new QGroupBox("Totalisations", this);
  PanelTotaux->setObjectName("PanelTotaux");
  auto* grilleTotaux = new QGridLayout(PanelTotaux);
  // One label pair for each possible total; AfficherTotaux fills those the statement uses and
  // hides the rest.
  for (int i = 0; i < TEditeurDetail::NbTotaux; ++i) {
    Label[static_cast<size_t>(i)] = new QLabel(PanelTotaux);
    Label[static_cast<size_t>(i)]->setObjectName(Q("Label" + std::to_string(i + 1)));
    LabelMonnaie[static_cast<size_t>(i)] = new QLabel(PanelTotaux);
    LabelMonnaie[static_cast<size_t>(i)]->setObjectName(Q("LabelMonnaie" + std::to_string(i + 1)));
    LabelMonnaie[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grilleTotaux->addWidget(Label[static_cast<size_t>(i)], 0, i);
    grilleTotaux->addWidget(LabelMonnaie[static_cast<size_t>(i)], 1, i);
  }
  auto* defilement = new QScrollArea(this);
  // The scroll area is kept, not the panel, so that hiding it gives its whole height back to the
  // grid.
  ZoneTotaux = defilement;
  defilement->setWidget(PanelTotaux);
  defilement->setWidgetResizable(true);
  defilement->setFixedHeight(80);

  auto* lignes = new QHBoxLayout;
  for (QPushButton* b : {BitBtnDecalerHaut, BitBtnDecalerBas, BitBtnAjouter, BitBtnSupprimer}) lignes->addWidget(b);
  lignes->addStretch();
  auto* commandes = new QHBoxLayout;
  for (QPushButton* b : BitBtn) commandes->addWidget(b);
  commandes->addStretch();
  commandes->addWidget(BitBtnValider);
  commandes->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(lignes);
  principal->addWidget(DBGridTMP_ED, 1);
  principal->addWidget(defilement);
  principal->addLayout(commandes);
  resize(800, 500);

  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { Supprimer(); }); });
  connect(BitBtnDecalerHaut, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { Decaler(true); }); });
  connect(BitBtnDecalerBas, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { Decaler(false); }); });
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { Valider(); }); });
  // 2 is neither Accepted nor Rejected; AfficherFeuille compares with Accepted only, so it counts
  // as not validated.
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(2); });
  for (int i = 0; i < TEditeurDetail::NbBoutons; ++i)
    connect(BitBtn[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { ProtegerGestionnaire([this, i] { ExecuterBouton(i + 1); }); });
  ApresCreation();
}

TFormModifEtatDetail::~TFormModifEtatDetail() {
  // The grid lets go of the source and the source of the table before the table closes, so neither
  // is left reading a closed one.
  DBGridTMP_ED->SetDataSource(nullptr);
  FSource.SetDataSet(nullptr);
  if (TableTMP_ED) TableTMP_ED->Close();
}

// Matched by field name, whatever the case, because the grid is given VRE_NUM and VRE_TYPE ahead
// of the structure's columns and positions don't correspond. -1 for a column outside the grid,
// such as that of an invalid index, or for a field the structure lacks.
int TFormModifEtatDetail::ColonneStructure(int ColonneGrille) const {
  const std::vector<TColumn> affichees = DBGridTMP_ED->Modele()->ColonnesAffichees();
  if (ColonneGrille < 0 || ColonneGrille >= static_cast<int>(affichees.size())) return -1;
  const std::string& nom = affichees[static_cast<size_t>(ColonneGrille)].FieldName;
  const std::vector<TColonneDetail>& colonnes = Editeur().Structure().Colonnes;
  for (size_t i = 0; i < colonnes.size(); ++i)
    if (UpperCase(colonnes[i].Nom) == UpperCase(nom)) return static_cast<int>(i);
  return -1;
}

// Run at each display and again after a button's action. The table object is a new one each time,
// so its handlers have to be set again here, before the grid is attached.
void TFormModifEtatDetail::OuvrirTable() {
  DBGridTMP_ED->SetDataSource(nullptr);
  FSource.SetDataSet(nullptr);
  if (TableTMP_ED) TableTMP_ED->Close();
  TableTMP_ED = KELBdd::CreerTable("DB_TEMP", "TMP_ED", "PrimaryKey", true, mcComplet);
  TableTMP_ED->SetName("TableTMP_ED");
  TEditeurDetail& e = Editeur();
  // A new row gets its key from the engine, so two added rows don't depend on the grid for their
  // order.
  TableTMP_ED->OnNewRecord = [&e](TMemTable& T) {
    T.FieldByName("VRE_NUM").SetAsInteger(e.NouveauNumero());
    T.FieldByName("VRE_TYPE").SetAsString("B");
  };
  // The check of a whole row, whichever way the post was started: the values are gathered in the
  // order of the structure's columns, since the engine answers with an index into that order.
  TableTMP_ED->BeforePost = [this, &e](TMemTable& T) {
    const std::vector<TColonneDetail>& colonnes = e.Structure().Colonnes;
    std::vector<std::string> valeurs;
    for (const TColonneDetail& c : colonnes) valeurs.push_back(T.FieldByName(c.Nom).AsString());
    int32_t refusee = -1;
    if (!e.PreparerLigne(valeurs, refusee)) {
      KelMessageDlg::Afficher(MessageListe, mtWarning, mbOKSeul);
      // The current cell is moved, on the same row, to the column refused, so the user lands on
      // the value to correct.
      const std::vector<TColumn> affichees = DBGridTMP_ED->Modele()->ColonnesAffichees();
      for (size_t i = 0; i < affichees.size(); ++i)
        if (UpperCase(affichees[i].FieldName) == UpperCase(colonnes[static_cast<size_t>(refusee)].Nom))
          DBGridTMP_ED->setCurrentIndex(DBGridTMP_ED->model()->index(DBGridTMP_ED->currentIndex().row(), static_cast<int>(i)));
      // Stops the post and leaves the row in edition; Poster turns this into false, and the
      // command that asked gives up.
      throw EAbort("Opération abandonnée");
    }
    for (size_t i = 0; i < colonnes.size(); ++i) {
      TField& f = T.FieldByName(colonnes[i].Nom);
      // The values written back are those PreparerLigne left in the vector. Numbers pass through
      // MontantDetail, so the field holds the amount read from the text; a text is written only
      // when it differs.
      if (colonnes[i].Numerique)
        f.SetAsFloat(MontantDetail(valeurs[i]).EnDouble());
      else if (f.AsString() != valeurs[i])
        f.SetAsString(valeurs[i]);
    }
  };
  // Totals are computed again once the row is really posted or deleted, so they don't follow a
  // value still being typed.
  TableTMP_ED->AfterPost = [this](TMemTable&) { ProtegerGestionnaire([this] { AfficherTotaux(); }); };
  TableTMP_ED->AfterDelete = [this](TMemTable&) { ProtegerGestionnaire([this] { AfficherTotaux(); }); };
  FSource.SetDataSet(TableTMP_ED.get());
  ConstruireGrille();
}

void TFormModifEtatDetail::ConstruireGrille() {
  TEditeurDetail& e = Editeur();
  // The row's number and type must be in the table for the engine, but are declared apart from the
  // structure's columns, with no title.
  std::vector<TColumn> colonnes = {{"VRE_NUM", "", false, 0}, {"VRE_TYPE", "", false, 0}};
  for (const TColonneDetail& c : e.Structure().Colonnes) colonnes.push_back({c.Nom, c.Titre, true, 0});
  for (const TColonneDetail& c : e.Structure().Colonnes) {
    if (!c.Numerique) continue;
    TField* f = TableTMP_ED->FindField(c.Nom);
    if (f == nullptr) continue;
    const int decimales = c.QuatreDecimales ? 4 : 2;
    // Only the text shown is formatted; the field keeps its full value. A null shows as blank and
    // not as zero.
    f->OnGetText = [decimales](TField& Champ, std::string& Texte, bool) {
      Texte = Champ.IsNull() ? std::string() : FloatToStrFixe(Champ.AsFloat(), decimales);
    };
  }
  DBGridTMP_ED->Columns() = colonnes;
  DBGridTMP_ED->SetDataSource(&FSource);
  DBGridTMP_ED->AppliquerColonnes();
  // A long text column would otherwise push the others out of view.
  for (int i = 0; i < DBGridTMP_ED->model()->columnCount(); ++i)
    if (DBGridTMP_ED->columnWidth(i) > 600) DBGridTMP_ED->setColumnWidth(i, 600);
  for (int i = 0; i < TEditeurDetail::NbBoutons; ++i) {
    QPushButton* b = BitBtn[static_cast<size_t>(i)];
    // A button is shown only when the statement gives it a call; the caption is read under the
    // same test.
    const bool avec = e.Appel(i + 1) != nullptr;
    b->setVisible(avec);
    if (avec) b->setText(Q(e.Structure().Boutons[static_cast<size_t>(i)].Legende));
  }
  AfficherTotaux();
  // Keeps the current row when there is one, else takes the first: with no current index the row
  // is -1, brought to 0.
  if (DBGridTMP_ED->model()->columnCount() > 0)
    DBGridTMP_ED->setCurrentIndex(DBGridTMP_ED->model()->index(std::max(0, DBGridTMP_ED->currentIndex().row()), 0));
  DBGridTMP_ED->setFocus();
}

// The n-th totalled column goes to the n-th label pair: the second one uses Label[1] and the
// engine's Total(2), which counts from 1.
void TFormModifEtatDetail::AfficherTotaux() {
  TEditeurDetail& e = Editeur();
  e.CalculerTotaux();
  const std::vector<const TColonneDetail*>& totalisees = e.ColonnesTotalisees();
  ZoneTotaux->setVisible(!totalisees.empty());
  for (size_t i = 0; i < Label.size(); ++i) {
    const bool avec = i < totalisees.size();
    Label[i]->setVisible(avec);
    LabelMonnaie[i]->setVisible(avec);
    Label[i]->setText(avec ? Q(totalisees[i]->Titre) : QString());
    // The test on avec comes first because totalisees has no entry for the spare labels; those are
    // formatted with 2 decimals and stay hidden.
    LabelMonnaie[i]->setText(Q(FloatToStrFixe(e.Total(static_cast<int32_t>(i + 1)).EnDouble(),
                                              avec && totalisees[i]->QuatreDecimales ? 4 : 2)));
  }
}

Currency TFormModifEtatDetail::Total(int32_t Index) const { return Editeur().Total(Index); }

// True only when the user validated and the engine accepted. A refusal by PeutAfficher shows its
// message and opens nothing.
bool TFormModifEtatDetail::AfficherFeuille(bool Forcer) {
  std::string message;
  if (!Editeur().PeutAfficher(Forcer, message)) {
    KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    return false;
  }
  Editeur().Afficher();
  OuvrirTable();
  // The same window serves again and again: a button's action in an earlier display may have
  // disabled Cancel, and a validation request may have been left marked.
  BitBtnAnnuler->setEnabled(true);
  FValidationDemandee = false;
  return exec() == QDialog::Accepted;
}

void TFormModifEtatDetail::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  DBGridTMP_ED->setFocus();
}

// Each closing passes here, validated or not. Valider calls the engine before done, so Fermer
// comes after the engine's validation; the table is released before the base class ends the
// dialog.
void TFormModifEtatDetail::done(int Resultat) {
  Editeur().Fermer();
  DBGridTMP_ED->SetDataSource(nullptr);
  FSource.SetDataSet(nullptr);
  if (TableTMP_ED) TableTMP_ED->Close();
  TFicheBDD::done(Resultat);
}

// True means that no row is left pending, including when no table is open or no row is being
// changed. False means a refused row, already explained to the user; failures other than EAbort go
// on to the caller.
bool TFormModifEtatDetail::Poster() {
  if (!TableTMP_ED || !TableTMP_ED->Active()) return true;
  if (TableTMP_ED->State() != dsEdit && TableTMP_ED->State() != dsInsert) return true;
  try {
    TableTMP_ED->Post();
  } catch (const EAbort&) {
    return false;
  }
  return true;
}

void TFormModifEtatDetail::DemanderValidation() {
  // Left to the event loop: the cell's editor that asked is closed first.
  if (FValidationDemandee) return;
  // Several "+" typed before the event loop runs give one validation, not one each.
  FValidationDemandee = true;
  QMetaObject::invokeMethod(this, [this] {
    // Cleared before the validation, so that after a refused row "+" can ask again.
    FValidationDemandee = false;
    ProtegerGestionnaire([this] { Valider(); });
  }, Qt::QueuedConnection);
}

void TFormModifEtatDetail::Valider() {
  // Taking the focus from an open cell makes its editor hand over its text, which must be in the
  // row before it is posted.
  DBGridTMP_ED->setFocus();
  if (!Poster()) {
    DBGridTMP_ED->setFocus();
    return;
  }
  // Past this point the window closes in both cases; only a refused row, above, keeps it open.
  done(Editeur().Valider() ? QDialog::Accepted : 2);
}

// The pending row is posted first; if it is refused, no row is added and the user stays on it.
void TFormModifEtatDetail::Ajouter() {
  if (!Poster()) return;
  TableTMP_ED->Append();
  DBGridTMP_ED->setCurrentIndex(DBGridTMP_ED->model()->index(DBGridTMP_ED->model()->rowCount() - 1, 0));
  DBGridTMP_ED->setFocus();
}

// The totals follow by the table's AfterDelete, so nothing is recomputed here.
void TFormModifEtatDetail::Supprimer() {
  if (KELBdd::EstTableVide(*TableTMP_ED)) return;
  KELBdd::SupprimerEnreg(*TableTMP_ED);
}

void TFormModifEtatDetail::Decaler(bool VersLeHaut) {
  if (!Poster() || KELBdd::EstTableVide(*TableTMP_ED)) return;
  // The engine does the move and gives the number to select afterwards. The table on screen
  // doesn't know of the change until it is refreshed, and only then can the key be found.
  const int32_t numero = Editeur().Deplacer(TableTMP_ED->FieldByName("VRE_NUM").AsInteger(), VersLeHaut);
  KELBdd::RafraichirTables({TableTMP_ED.get()});
  TableTMP_ED->FindKey({Variant(numero)});
  // Records count from 1 and grid rows from 0: record 4 is row 3. The column is kept, or the first
  // taken when there was none.
  DBGridTMP_ED->setCurrentIndex(DBGridTMP_ED->model()->index(TableTMP_ED->RecNo() - 1, std::max(0, DBGridTMP_ED->currentIndex().column())));
}

// Index counts from 1. The pending row is posted first so that the action sees it; when the engine
// reports false, the table and Cancel stay as they are.
void TFormModifEtatDetail::ExecuterBouton(int Index) {
  if (!Poster()) return;
  if (!Editeur().ExecuterBouton(Index)) return;
  // The file on disk holds the new rows: read again, and no Cancel left to undo them.
  OuvrirTable();
  BitBtnAnnuler->setEnabled(false);
}

// Colonne must be a chooser column of the structure: the first character of its source is dropped
// unread. False when the source is incomplete or nothing was chosen.
bool TFormModifEtatDetail::ChoisirValeur(int Colonne, const std::string& Depart, std::string& Valeur) {
  const TColonneDetail& c = Editeur().Structure().Colonnes[static_cast<size_t>(Colonne)];
  // «@<alias>$<table>$<field>»
  std::string reste = UpperCase(c.Source.substr(1));
  // For "@db_temp$tmp_ed$vre_num" the rest is "DB_TEMP$TMP_ED$VRE_NUM", with d1 = 7 and d2 = 14:
  // alias "DB_TEMP", table of 14 - 7 - 1 = 6 characters "TMP_ED", field "VRE_NUM". With fewer than
  // two "$", d2 is npos and no chooser opens.
  const size_t d1 = reste.find('$'), d2 = d1 == std::string::npos ? d1 : reste.find('$', d1 + 1);
  if (d2 == std::string::npos) return false;
  const std::string alias = reste.substr(0, d1), table = reste.substr(d1 + 1, d2 - d1 - 1), champ = reste.substr(d2 + 1);
  std::unique_ptr<TKELTable> liste = KELBdd::CreerTable(alias, table, "", true, mcComplet);
  return ChoixEnreg().Choisir("Sélection", *liste, champ, Depart, Valeur);
}

// Sets the value in the current row without posting it; the check of BeforePost comes when the row
// is posted.
void TFormModifEtatDetail::PlacerValeurChoisie(int Colonne, const std::string& Valeur) {
  KELBdd::EditerEnreg(*TableTMP_ED);
  TableTMP_ED->FieldByName(Editeur().Structure().Colonnes[static_cast<size_t>(Colonne)].Nom).SetAsString(Valeur);
}

// The way in from the grid, when no cell is open: the value goes straight into the row.
void TFormModifEtatDetail::Choisir(int Colonne, const std::string& Depart) {
  std::string valeur;
  if (ChoisirValeur(Colonne, Depart, valeur)) PlacerValeurChoisie(Colonne, valeur);
}

bool TFormModifEtatDetail::eventFilter(QObject* Objet, QEvent* Event) {
  // The keys of a cell being edited go to its editor, not here.
  if (Objet != DBGridTMP_ED || Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  auto* touche = static_cast<QKeyEvent*>(Event);
  const QString texte = touche->text();
  if (texte == "+") {
    DemanderValidation();
    return true;
  }
  if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
    // Enter typed in an open cell reaches the grid before the cell's value is put in the row: it is put there
    // first, the cell closed, then the row posted.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (w->parentWidget() == DBGridTMP_ED->viewport()) {
        // Here w is the cell's editor itself, the direct child of the viewport; the focus may be
        // deeper, as in the line edit inside a combo box, hence the climb. The commit must come
        // before the closing, which would drop the text.
        if (QAbstractItemDelegate* d = DBGridTMP_ED->itemDelegateForIndex(DBGridTMP_ED->currentIndex())) {
          emit d->commitData(w);
          emit d->closeEditor(w, QAbstractItemDelegate::NoHint);
        }
        break;
      }
    // The key is consumed even when the row is refused, so Enter doesn't reach the dialog.
    ProtegerGestionnaire([this] { Poster(); });
    return true;
  }
  const int c = ColonneStructure(DBGridTMP_ED->currentIndex().column());
  if (c < 0) return TFicheBDD::eventFilter(Objet, Event);
  const TColonneDetail& colonne = Editeur().Structure().Colonnes[static_cast<size_t>(c)];
  if (!colonne.Liste() && !colonne.Chooser()) return TFicheBDD::eventFilter(Objet, Event);
  // Only typed characters are kept out: Tab, Escape, the arrows and the other keys that move or close go on.
  const bool caractere = !texte.isEmpty() && texte[0].isPrint();
  if (!caractere || texte == ".") return TFicheBDD::eventFilter(Objet, Event);
  // A single letter or digit opens the chooser from that character; in a list column the same key
  // does nothing.
  if (colonne.Chooser() && texte.size() == 1 && texte[0].isLetterOrNumber()) {
    const std::string depart = texte.toStdString();
    ProtegerGestionnaire([this, c, depart] { Choisir(c, depart); });
  }
  // The other characters do not type into a list or a chooser column.
  return true;
}

// Catches "+" when the focus is on a control that leaves the key unused, such as a button.
void TFormModifEtatDetail::keyPressEvent(QKeyEvent* Event) {
  if (Event->text() == "+") {
    DemanderValidation();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

TFormModifEtatDetail& FormModifEtatDetail() {
  // Made at the first call, so after the QApplication must exist, and then shared. The static
  // pointer doesn't delete it at exit, so no widget is destroyed once the application object is
  // gone.
  static TFormModifEtatDetail* fenetre = new TFormModifEtatDetail();
  return *fenetre;
}

// ---- The field actions of a previewed form ---------------------------------------------------------------------

namespace {

// Lets a field action write to a previewed form through the general form interface: each call is
// passed to the form's sheet. It holds a reference, so it must not outlive the form.
class TFormulaireFDP : public IFormulaireChamps {
public:
  explicit TFormulaireFDP(TModificationFDP& FDP) : FFDP(FDP) {}
  void EnChaineRubrique(const std::string& Zone, const std::string& Texte) override {
    FFDP.Feuille().EnChaineRubrique(Zone, Texte);
  }
  void EnDecimalRubrique(const std::string& Zone, double Valeur) override {
    FFDP.Feuille().EnDecimalRubrique(Zone, Valeur, false);
  }
  void LancerCalculs() override { FFDP.Feuille().LancerCalculs(); }

private:
  TModificationFDP& FFDP;
};

}  // namespace

// Hands over to the overload that takes the form interface; the adapter as first argument selects
// it, so this is no recursion. The adapter lives just for the call, and the shared window serves
// if the action edits a detail statement.
void ExecuterActionChamp(TModificationFDP& FDP, const std::string& Action, int32_t Millesime, TDateTime DateFin) {
  TFormulaireFDP formulaire(FDP);
  ExecuterActionChamp(formulaire, FormModifEtatDetail(), Action, Millesime, DateFin);
}

}  // namespace kel
