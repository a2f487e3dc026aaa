// The pre-tax accounts window and the assignment by root (see F_ParamComptesHT.h).
#include "vat/qt/F_ParamComptesHT.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "accounting/qt/F_AutreCompteHT.h"
#include "accounting/qt/F_Compte.h"
#include "vat/qt/F_EditionAsTvaParam.h"
#include "vat/qt/F_ParamTVA.h"
#include "vat/qt/CellulesTVAQt.h"
#include "vat/qt/OutilsTVAQt.h"
#include "vat/settings/ParamTVA.h"

namespace kel {

using tvaqt::ChoisirDansRequete;
using tvaqt::Executer;
using tvaqt::ValiderAvantFermeture;
using tvaqt::Q8;

namespace {

// First entry of the VAT code list. Valider recognises it by this very text and turns it into an
// empty code.
constexpr const char* Aucun = "(Aucun)";
// Column 3, "HT", has no field: its cell opens a customer's or supplier's alternative pre-tax accounts.
constexpr int ColCompteHT = 2, ColMultiHT = 3, ColCodeTVA = 4, ColIC = 5, ColDE = 6;

// A printable key that "DE" does not take: only "D" and "E" are typed there.
bool HorsTypeTVA(const QKeyEvent& Touche) {
  // Upper case first, so that "d" passes like "D". Keys without a single printable character, such
  // as Enter or the arrows, are not refused here.
  const QString t = Touche.text().toUpper();
  return t.size() == 1 && t[0].isPrint() && t != "D" && t != "E";
}
// Indexed by grid column, so the order must follow DBGridComptes->Columns(). "MULTI_HT" only holds
// place 3: no such field exists, and each user of the array must skip that column before looking a
// field up.
const char* const ChampsComptesHT[] = {"CPT_CODE",     "CPT_LIB",        "CPT_COMPTE_REF", "MULTI_HT", "TVA_CODE",
                                       "CPT_INTRA_COMM", "CPT_TYPE_TVA", "CPT_CA3",        "CPT_CA12"};

// The VAT settings of the row the dataset stands on (or reads).
TCompteHT CompteDe(TMemTable& T) {
  TCompteHT c;
  c.Categorie = T.FieldByName("CPT_CATEG").AsString();
  c.Code = T.FieldByName("CPT_CODE").AsString();
  c.Libelle = T.FieldByName("CPT_LIB").AsString();
  c.Actif = T.FieldByName("CPT_ACT").AsString();
  c.CodeTVA = T.FieldByName("TVA_CODE").AsString();
  c.CompteRef = T.FieldByName("CPT_COMPTE_REF").AsString();
  c.TypeTVA = T.FieldByName("CPT_TYPE_TVA").AsString();
  c.CA3 = T.FieldByName("CPT_CA3").AsString();
  c.CA12 = T.FieldByName("CPT_CA12").AsString();
  // The flag may be null in the table; null counts as not set.
  const TField& ic = T.FieldByName("CPT_INTRA_COMM");
  c.IntraComm = !ic.IsNull() && ic.AsBoolean();
  return c;
}

bool EnSaisieHT(TMemTable& T) { return T.State() == dsEdit || T.State() == dsInsert; }

QPushButton* BoutonHT(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  // Enter typed elsewhere in the window must not press one of these buttons.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TFormAffectationTVA* FormAffectationTVA = nullptr;
TFormParamComptesHT* FormParamComptesHT = nullptr;

// ---- Assignment by root --------------------------------------------------------------------------------------------

TFormAffectationTVA::TFormAffectationTVA(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormAffectationTVA");
  setWindowTitle("Assignation code TVA");
  EditRacine = new QLineEdit(this);
  EditRacine->setObjectName("EditRacine");
  EditRacine->setStyleSheet("background-color: #ffff80;");
  ComboCodeTVA = new QComboBox(this);
  ComboCodeTVA->setObjectName("ComboCodeTVA");
  EditCA3 = new QLineEdit(this);
  EditCA3->setObjectName("EditCA3");
  EditCA3->setMaxLength(2);
  EditCA12 = new QLineEdit(this);
  EditCA12->setObjectName("EditCA12");
  EditCA12->setMaxLength(2);
  for (QLineEdit* e : {EditRacine, EditCA3, EditCA12})
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      // setText sends the cursor to the end, which would break typing in the middle of the text,
      // so its position is put back. setText does not emit textEdited, hence no recursion.
      const int p = e->cursorPosition();
      e->setText(t.toUpper());
      e->setCursorPosition(p);
    });
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnAnnuler = new QPushButton("&Annuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  BitBtnAnnuler->setAutoDefault(false);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { Executer([this] { Valider(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QString::fromUtf8("Racine de compte à affecter"), this), 0, 0);
  g->addWidget(EditRacine, 0, 1);
  g->addWidget(new QLabel("Code TVA", this), 1, 0);
  g->addWidget(ComboCodeTVA, 1, 1);
  g->addWidget(new QLabel("Ref. CA3", this), 2, 0);
  g->addWidget(EditCA3, 2, 1);
  g->addWidget(new QLabel("Ref. CA12", this), 3, 0);
  g->addWidget(EditCA12, 3, 1);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(BitBtnOK);
  b->addWidget(BitBtnAnnuler);
  auto* p = new QVBoxLayout(this);
  p->addLayout(g);
  p->addLayout(b);
  ApresCreation();
}

int TFormAffectationTVA::ShowModal() { return ExecuterModal(*this); }

void TFormAffectationTVA::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  // The list is rebuilt at each showing, so codes created in the meantime appear. "(Aucun)" goes
  // in before the query and keeps index 0 whatever the query returns.
  ComboCodeTVA->clear();
  ComboCodeTVA->addItem(Aucun);
  Executer([this] {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DISTINCT TVA_CODE FROM TVA ORDER BY TVA_CODE");
    for (q->First(); !q->Eof(); q->Next()) ComboCodeTVA->addItem(Q8(q->Fields()[0]->AsString()));
  });
  ComboCodeTVA->setCurrentIndex(0);
  for (QLineEdit* e : {EditRacine, EditCA3, EditCA12}) e->clear();
}

// A typed root must be admitted by RacineAffectationAdmise, then takes one confirmation. An empty
// root means all the accounts and takes two. Refusing at any stage leaves affecter false, and
// nothing is assigned.
void TFormAffectationTVA::Valider() {
  const std::string racine = Trim(EditRacine->text().toStdString());
  const std::string element = ComboCodeTVA->currentText().toStdString();
  // The questions show the entry as listed, "(Aucun)" included, while the assignment receives the
  // empty code.
  const std::string code = element == Aucun ? std::string() : element;
  bool affecter = false;
  if (!racine.empty()) {
    if (RacineAffectationAdmise(racine))
      affecter = KelMessageDlg::Afficher(Format("Vous allez affecter tous les comptes ayant pour racine \"%s\" au code TVA "
                                                "\"%s\". Etes-vous sûr ?",
                                                racine, element),
                                         mtWarning, mbYesNo) == mrYes;
  } else if (KelMessageDlg::Afficher(Format("Vous allez affecter tous les comptes au code TVA \"%s\". Etes-vous sûr ?", element),
                                     mtWarning, mbYesNo) == mrYes) {
    // This second question offers OK and No, so agreement is mrOk here and not mrYes as in the
    // first.
    affecter = KelMessageDlg::Afficher("Etes-vous sûr de vouloir modifier TOUS les comptes ?", mtConfirmation,
                                       Boutons({mbOK, mbNo})) == mrOk;
  }
  if (affecter) AffecterCodeTVARacine(racine, code, EditCA3->text().toStdString(), EditCA12->text().toStdString());
  done(mrOk);
}

// ---- The pre-tax accounts window -------------------------------------------------------------------------------------

TFormParamComptesHT::TFormParamComptesHT(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormParamComptesHT");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes de tiers et des comptes HT"));
  FTable = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "CATEG_CPT", false, mcComplet);
  FTable->SetName("TableCOMPTE");
  FSource.SetDataSet(FTable.get());
  // Runs for each row. An account with CPT_COL set is never shown; for the others CompteHTAffiche
  // decides from the category, the code, the active mark and the roots. It reads
  // CheckBoxDesactives, which is created further down, so the table must not be filtered before
  // that.
  FTable->SetOnFilterRecord([this](TMemTable& T, bool& Accepte) {
    const TField& col = T.FieldByName("CPT_COL");
    if (!col.IsNull() && col.AsBoolean()) {
      Accepte = false;
      return;
    }
    TCompteHT c;
    c.Categorie = T.FieldByName("CPT_CATEG").AsString();
    c.Code = T.FieldByName("CPT_CODE").AsString();
    c.Actif = T.FieldByName("CPT_ACT").AsString();
    Accepte = CompteHTAffiche(c, FRacines, CheckBoxDesactives->isChecked());
  });
  // The roots must be there before the rows are, since the filter needs them for each row; reading
  // them at each opening also picks up changed settings.
  FTable->BeforeOpen = [this](TMemTable&) { FRacines = LireRacinesComptesHT(); };
  // The typing rules are attached to the fields once the table is open. They apply to typed text,
  // whichever way the cell is edited.
  FTable->AfterOpen = [](TMemTable& T) {
    T.FieldByName("CPT_TYPE_TVA").OnSetText = [](TField& F, const std::string& S) {
      // " d" is stored as "D"; "x" or an empty text clears the value.
      const std::string v = UpperCase(Trim(S));
      F.SetAsString(v == "D" || v == "E" ? v : std::string());
    };
    for (const char* c : {"CPT_CA3", "CPT_CA12", "TVA_CODE"})
      T.FieldByName(c).OnSetText = [](TField& F, const std::string& S) { F.SetAsString(UpperCase(S)); };
    // An account number: digits and letters only.
    T.FieldByName("CPT_COMPTE_REF").OnSetText = [](TField& F, const std::string& S) {
      std::string compte;
      // For example "70 6.1a" is stored as "7061A".
      for (char c : UpperCase(S))
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) compte += c;
      F.SetAsString(compte);
    };
    // Leaving "Compte HT": a customer's service revenue account makes its VAT due on receipts.
    T.FieldByName("CPT_COMPTE_REF").OnChange = [](TField& F) {
      TMemTable& t = *F.DataSet();
      TCompteHT c;
      c.Categorie = t.FieldByName("CPT_CATEG").AsString();
      // The account comes from the field that has just changed; only the category, this account
      // and the current type are filled in for TypeTVAApresCompteHT.
      c.CompteRef = F.AsString();
      c.TypeTVA = t.FieldByName("CPT_TYPE_TVA").AsString();
      const std::string type = TypeTVAApresCompteHT(c);
      // The type is written only when it differs, so that an account outside this rule keeps what
      // was entered.
      if (type != c.TypeTVA) t.FieldByName("CPT_TYPE_TVA").SetAsString(type);
    };
  };
  // What may be edited depends on the account, so the locks are set again each time the current
  // row changes.
  FTable->AfterScroll = [this](TMemTable&) { AppliquerVerrous(); };
  // Accounts are not created from this grid: EAbort gives the insertion up without a message.
  FTable->BeforeInsert = [](TMemTable&) { throw EAbort(""); };
  FTable->BeforePost = [this](TMemTable&) { AvantPost(); };
  // Once the row is stored, its settings are passed on with the CPT_HT_AUTO flag, null counting as
  // false. Any posted row marks the window as having changed something, including those posted by
  // a search or by F7.
  FTable->AfterPost = [this](TMemTable& T) {
    RecopierCompteHTWeb(CompteCourant(), !T.FieldByName("CPT_HT_AUTO").IsNull() && T.FieldByName("CPT_HT_AUTO").AsBoolean());
    FModificationsEffectuees = true;
  };

  DBGridComptes = new TDBGrid(this);
  DBGridComptes->setObjectName("DBGridComptes");
  // The positions matter: the Col... constants, ChampsComptesHT and the delegate's lists all count
  // the columns in this order.
  DBGridComptes->Columns() = {{"CPT_CODE", "Numéro"}, {"CPT_LIB", "Libellé"},     {"CPT_COMPTE_REF", "Compte HT"},
                              {"MULTI_HT", "HT"},       {"TVA_CODE", "Code TVA"}, {"CPT_INTRA_COMM", "IC"},
                              {"CPT_TYPE_TVA", "DE"},
                              {"CPT_CA3", "CA3"},       {"CPT_CA12", "CA12"}};
  DBGridComptes->SetDataSource(&FSource);
  DBGridComptes->setToolTip(QString::fromUtf8("Utilisez la touche F7 pour dupliquer l'information de la ligne précédente"));
  DBGridComptes->installEventFilter(this);
  auto* cellules = new tvaqt::TDelegueCellulesTVA(DBGridComptes);
  cellules->Ellipses = {ColCompteHT, ColCodeTVA};
  cellules->SurEllipse = [this](int Colonne) {
    Executer([this, Colonne] { Colonne == ColCompteHT ? ChoisirCompteHT() : ChoisirCodeTVA(); });
  };
  cellules->CasesACocher = {ColIC};
  // Lists 6, 7 and 8 belong to "DE", "CA3" and "CA12". Each entry pairs the text of the list with
  // its code.
  cellules->Listes[6] = {{"D", "D"}, {"E", "E"}};
  for (const TChampCA3CA12& l : LignesHTCA3()) cellules->Listes[7].emplace_back(ElementListeLigne(l), l.Code);
  for (const TChampCA3CA12& l : LignesHTCA12()) cellules->Listes[8].emplace_back(ElementListeLigne(l), l.Code);
  // What an account may not take is painted silver, its value hidden; "HT" only serves customers and suppliers.
  cellules->SurRendu = [this](int Ligne, int Colonne, bool) {
    tvaqt::TRenduCellule r;
    TKELTable& t = *FTable;
    if (!t.Active() || t.IsEmpty()) return r;
    TCompteHT c;
    // The row being painted need not be the current one, so its settings are read through
    // LireLigne and not through CompteCourant.
    t.LireLigne(Ligne, [&] { c = CompteDe(t); });
    if (ColonneTVACompteVerrouillee(c, Colonne, FRacines)) {
      r.Peint = r.Masque = true;
      r.Fond = CouleurQt(clSilver);
    }
    return r;
  };
  // Columns 2 to 8 share the delegate; the number and the label keep the ordinary one.
  for (int c = ColCompteHT; c <= 8; ++c) DBGridComptes->setItemDelegateForColumn(c, cellules);
  connect(DBGridComptes, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
    if (i.column() == ColMultiHT) Executer([this] { ComptesHTMultiples(); });
  });
  // The viewport is watched besides the grid: mouse events and the cell editors arrive there,
  // while keys arrive at the grid itself.
  DBGridComptes->viewport()->installEventFilter(this);
  EditRecherche = new QLineEdit(this);
  EditRecherche->setObjectName("EditRecherche");
  connect(EditRecherche, &QLineEdit::textEdited, this, [this](const QString& t) {
    // Same upper-casing as in the assignment window. It also matters to Rechercher, which
    // recognises only a capital "C" or "F" as a category.
    const int p = EditRecherche->cursorPosition();
    EditRecherche->setText(t.toUpper());
    EditRecherche->setCursorPosition(p);
    Executer([this] { Rechercher(EditRecherche->text().toStdString()); });
  });
  CheckBoxDesactives = new QCheckBox(QString::fromUtf8("Afficher les comptes &désactivés"), this);
  CheckBoxDesactives->setObjectName("CheckBoxDesactives");
  connect(CheckBoxDesactives, &QCheckBox::toggled, this, [this] {
    Executer([this] {
      // The row being edited is posted first, since the new filter may hide it. Switching the
      // filter off and on makes each row go through it again with the new state of the box.
      if (EnSaisieHT(*FTable)) FTable->Post();
      FTable->SetFiltered(false);
      FTable->SetFiltered(true);
    });
  });
  BitBtnAffecter = BoutonHT(this, "BitBtnAffecter", "&Assigner une TVA à une racine...");
  BitBtnParamTVA = BoutonHT(this, "BitBtnParamTVA", "&Paramétrage des codes TVA...");
  BitBtnEdition = BoutonHT(this, "BitBtnEdition", "&Edition...");
  BitBtnFermer = BoutonHT(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnAffecter, &QPushButton::clicked, this, [this] { Executer([this] { Affecter(); }); });
  connect(BitBtnParamTVA, &QPushButton::clicked, this, [this] { Executer([this] { ParametrerCodesTVA(); }); });
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] { Executer([this] { Editer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });

  auto* haut = new QHBoxLayout;
  haut->addWidget(new QLabel("Recherche de compte", this));
  haut->addWidget(EditRecherche);
  haut->addWidget(CheckBoxDesactives);
  haut->addStretch();
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnAffecter, BitBtnParamTVA, BitBtnEdition}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(haut);
  principal->addWidget(DBGridComptes, 1);
  principal->addWidget(new QLabel(QString::fromUtf8(
      "Colonne DE : TVA sur débit/encaissement seules les valeurs D et E sont autorisées."), this));
  principal->addWidget(new QLabel(QString::fromUtf8(
      "Colonne IC : compte concerné par l'autoliquidation (intra-communautaire, ...)"), this));
  principal->addLayout(boutons);
  resize(900, 600);
  AjouterTable(*FTable);
  AjouterDataSource(FSource);
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermeture(Fermer); };
  ApresCreation();
}

TFormParamComptesHT::~TFormParamComptesHT() {
  // The grid is a child widget, destroyed after this class's own members; it must let go of the
  // source and the table before they disappear.
  DBGridComptes->SetDataSource(nullptr);
  FTable->Close();
}

int TFormParamComptesHT::ShowModal() { return ExecuterModal(*this); }

void TFormParamComptesHT::showEvent(QShowEvent* Event) {
  FModificationsEffectuees = false;
  // Unticking the box here must not run its handler, which posts and filters again. The filter is
  // set just below, before the inherited showing.
  CheckBoxDesactives->blockSignals(true);
  CheckBoxDesactives->setChecked(false);
  CheckBoxDesactives->blockSignals(false);
  FTable->SetFiltered(true);
  TFicheBDD::showEvent(Event);
  BitBtnParamTVA->setVisible(AutoriserFonction("CTVA"));
  Executer([this] {
    FTable->First();
    // The window opens on the first general account from "6" on. The locks are then set
    // explicitly, so they do not depend on the search having moved the current row.
    Rechercher("6");
    AppliquerVerrous();
  });
}

TCompteHT TFormParamComptesHT::CompteCourant() const { return CompteDe(*FTable); }

// Makes the fields of the current row read-only or not, according to ColonneTVACompteVerrouillee.
// Must be called again after a change that can alter the answer without leaving the row, as
// BasculerIC does.
void TFormParamComptesHT::AppliquerVerrous() {
  TKELTable& t = *FTable;
  if (!t.Active() || t.IsEmpty()) return;
  const TCompteHT c = CompteCourant();
  for (int g = 0; g < 9; ++g) {
    if (g == ColMultiHT) continue;
    // The lines' fields lock with the VAT code; their typing has its own rule (eventFilter).
    const bool verrou = ColonneTVACompteVerrouillee(c, g >= 7 ? ColCodeTVA : g, FRacines);
    t.FieldByName(ChampsComptesHT[g]).SetReadOnly(verrou);
  }
}

// ControlerCompteHT works on a copy of the row and may alter its CA3 and CA12 lines. Both go back
// into the row even when the check fails; EAbort then stops the post.
void TFormParamComptesHT::AvantPost() {
  TCompteHT c = CompteCourant();
  const bool accepte = ControlerCompteHT(c, FRacines);
  TKELTable& t = *FTable;
  for (const char* champ : {"CPT_CA3", "CPT_CA12"}) {
    TField& f = t.FieldByName(champ);
    const bool lecture = f.ReadOnly();
    // The lock of the current account would stand in the way of this write, so it is lifted and
    // put back exactly as it was.
    f.SetReadOnly(false);
    f.SetAsString(champ == std::string("CPT_CA3") ? c.CA3 : c.CA12);
    f.SetReadOnly(lecture);
  }
  if (!accepte) throw EAbort("");
}

void TFormParamComptesHT::Rechercher(const std::string& Texte) {
  TKELTable& t = *FTable;
  if (!t.Active() || t.IsEmpty()) return;
  // A row being edited is posted before SetKey takes the fields over for the search values.
  if (EnSaisieHT(t)) t.Post();
  const std::string texte = Trim(Texte);
  // The first letter gives the category: "C12" searches customers, "F12" suppliers, "411" or an
  // empty text the general accounts. The letter also stays in the code searched, so "C12" looks
  // for code "C12".
  const std::string categorie = !texte.empty() && (texte[0] == 'C' || texte[0] == 'F') ? texte.substr(0, 1) : "G";
  t.SetKey();
  t.FieldByName("CPT_CATEG").SetAsString(categorie);
  t.FieldByName("CPT_CODE").SetAsString(texte);
  // Goes to the nearest key when none matches exactly, which is what lets the search follow each
  // typed character.
  t.GotoNearest();
}

void TFormParamComptesHT::Dupliquer() {
  TKELTable& t = *FTable;
  const QModelIndex i = DBGridComptes->currentIndex();
  if (!i.isValid() || t.IsEmpty()) return;
  const char* champ = ChampsComptesHT[i.column()];
  // The column test comes first because "MULTI_HT" names no field. The lock is checked before the
  // cursor moves, while it still describes the row to fill.
  if (i.column() == ColMultiHT || t.FieldByName(champ).ReadOnly()) return;
  if (EnSaisieHT(t)) t.Post();
  // The first row has no row above to copy from.
  if (t.IndexLigneCourante() == 0) return;
  // The value is read from the row above, then the cursor comes back. Both moves set the locks
  // again through AfterScroll, so the row is edited under its own locks.
  t.Prior();
  const std::string valeur = t.FieldByName(champ).AsString();
  const bool nul = t.FieldByName(champ).IsNull();
  t.Next();
  t.Edit();
  // A null above stays null and does not become an empty text or a zero.
  if (nul) t.FieldByName(champ).Clear();
  else t.FieldByName(champ).SetAsString(valeur);
  t.Post();
  // Moving down lets repeated F7 presses carry one value down the column: with a code on row 1,
  // pressing it twice from row 2 fills rows 2 and 3.
  t.Next();
}

void TFormParamComptesHT::ChoisirCompteHT() {
  TKELTable& t = *FTable;
  if (t.IsEmpty() || t.FieldByName("CPT_COMPTE_REF").ReadOnly()) return;
  std::vector<std::string> filtre;
  for (const std::string& r : RacinesChoixCompteHT(CompteCourant(), FRacines)) {
    // Each root becomes a range padded with "z" to 12 characters: "706" gives "706;706zzzzzzzzz",
    // which covers the accounts starting with 706.
    std::string fin = r;
    fin.resize(12, 'z');
    filtre.push_back(r + ";" + fin);
  }
  std::string compte, libelle;
  if (!AfficherPlanComptable(t.FieldByName("CPT_COMPTE_REF").AsString(), filtre, compte, libelle)) return;
  // The row is opened only after a choice, so giving up the list leaves it untouched. It then
  // stays in edit and is posted later, by a move to another row for instance.
  if (!EnSaisieHT(t)) t.Edit();
  t.FieldByName("CPT_COMPTE_REF").SetAsString(compte);
}

void TFormParamComptesHT::ChoisirCodeTVA() {
  TKELTable& t = *FTable;
  if (t.IsEmpty() || t.FieldByName("TVA_CODE").ReadOnly()) return;
  const std::string code = ChoisirDansRequete("SELECT DISTINCT TVA_CODE, TVA_LIB FROM TVA", "TVA_CODE",
                                              "Sélection du code TVA", t.FieldByName("TVA_CODE").AsString(),
                                              {{"TVA_CODE", "Code TVA"}, {"TVA_LIB", "Libellé"}});
  // An empty answer means that nothing was chosen; it does not clear the account's code.
  if (code.empty()) return;
  if (!EnSaisieHT(t)) t.Edit();
  t.FieldByName("TVA_CODE").SetAsString(code);
}

void TFormParamComptesHT::Affecter() {
  // The pending row is stored before the assignment rewrites accounts, so that it is neither lost
  // nor written over the result afterwards.
  if (EnSaisieHT(*FTable)) FTable->Post();
  CreerFiches().CreerFiche(FormAffectationTVA);
  if (FormAffectationTVA->ShowModal() == mrOk) {
    // The assignment does not go through this table, whose rows must be read again to show it.
    KELBdd::RafraichirTables({FTable.get()});
    FModificationsEffectuees = true;
  }
}

void TFormParamComptesHT::ParametrerCodesTVA() {
  if (EnSaisieHT(*FTable)) FTable->Post();
  CreerFiches().CreerFiche(FormParamTVA);
  FormParamTVA->ShowModal();
  if (FormParamTVA->ModificationsEffectuees()) FModificationsEffectuees = true;
  // The rows are read again even when no change was reported; only the flag depends on the answer.
  KELBdd::RafraichirTables({FTable.get()});
}

void TFormParamComptesHT::Editer() {
  // The edition starts from posted rows, so what has just been typed is stored first.
  if (EnSaisieHT(*FTable)) FTable->Post();
  CreerFiches().CreerFiche(FormEditionAsTvaParamTaux);
  CreerFiches().CreerFiche(FormEditionAsTvaParamCptHt);
  FormEditionAsTvaParamTaux->ImprimerParamTva();
}

void TFormParamComptesHT::ComptesHTMultiples() {
  TKELTable& t = *FTable;
  if (t.IsEmpty()) return;
  const TCompteHT c = CompteCourant();
  // Clicking "HT" on an account that does not take alternatives does nothing, in line with its
  // silver cell.
  if (ColonneTVACompteVerrouillee(c, ColMultiHT, FRacines)) return;
  const TField& auto_ = t.FieldByName("CPT_HT_AUTO");
  const bool actuel = !auto_.IsNull() && auto_.AsBoolean();
  // The registry keeps the variable's address until the end of the program.
  static TFormAutreCompteHT* fenetre = nullptr;
  CreerFiches().CreerFiche(fenetre);
  fenetre->AfficherFeuille(c.Code, c.Libelle, false, "", actuel);
  if (fenetre->CptHtAuto() == actuel) return;
  // If the row was already being edited, the flag joins that edit and is posted with it. Otherwise
  // the row is opened and posted here, leaving the table as it was found.
  const bool enSaisie = EnSaisieHT(t);
  if (!enSaisie) t.Edit();
  t.FieldByName("CPT_HT_AUTO").SetAsBoolean(fenetre->CptHtAuto());
  if (!enSaisie) t.Post();
}

bool TFormParamComptesHT::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridComptes->viewport() && Event->type() == QEvent::MouseButtonDblClick) {
    // A double click on "IC" toggles it as a blank does.
    const QModelIndex i = DBGridComptes->indexAt(static_cast<QMouseEvent*>(Event)->position().toPoint());
    if (!i.isValid() || i.column() != ColIC) return TFicheBDD::eventFilter(Objet, Event);
    Executer([&] {
      // Grid rows count from 0 and records from 1: row 4 is record 5. The record is moved only
      // while browsing, so that a double click does not leave a row being edited.
      if (FTable->State() == dsBrowse && i.row() != FTable->IndexLigneCourante()) FTable->SetRecNo(i.row() + 1);
      BasculerIC();
    });
    return true;
  }
  // The editor is caught once polished: when a child is merely added, its construction may not be
  // finished and the cast to QComboBox could fail.
  if (Objet == DBGridComptes->viewport() && Event->type() == QEvent::ChildPolished) {
    // The keys typed in the list that edits a cell (or in its line) pass the column's filter first.
    if (auto* liste = qobject_cast<QComboBox*>(static_cast<QChildEvent*>(Event)->child())) {
      liste->installEventFilter(this);
      // In an editable list the keys go to its inner line, which needs the filter too.
      if (liste->lineEdit()) liste->lineEdit()->installEventFilter(this);
    }
    return TFicheBDD::eventFilter(Objet, Event);
  }
  // Only editors inside the grid are concerned. In "DE", an "x" is swallowed before the list sees
  // it; "d", Enter and the arrows go through.
  if (Event->type() == QEvent::KeyPress && (qobject_cast<QComboBox*>(Objet) || qobject_cast<QLineEdit*>(Objet)) &&
      DBGridComptes->viewport()->isAncestorOf(static_cast<QWidget*>(Objet)) &&
      DBGridComptes->currentIndex().column() == ColDE && HorsTypeTVA(*static_cast<QKeyEvent*>(Event)))
    return true;
  if (Objet != DBGridComptes || Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  auto* k = static_cast<QKeyEvent*>(Event);
  const QModelIndex i = DBGridComptes->currentIndex();
  // Without a current cell the column is -1, which matches none of the tests below.
  const int colonne = i.isValid() ? i.column() : -1;
  // Only a printable character is typing: Escape, Enter and Tab keep their part in these cells too.
  const bool frappe = k->text().size() == 1 && k->text()[0].isPrint();
  bool traite = false;
  Executer([&] {
    TKELTable& t = *FTable;
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
      // Ctrl+Delete is swallowed so that the grid cannot take it as a request to delete the
      // account.
      traite = true;
    } else if (k->key() == Qt::Key_F7) {
      Dupliquer();
      traite = true;
    } else if (k->key() == Qt::Key_F4 && colonne == ColCompteHT) {
      ChoisirCompteHT();
      traite = true;
    } else if (k->key() == Qt::Key_F4 && colonne == ColCodeTVA) {
      ChoisirCodeTVA();
      traite = true;
    } else if (colonne == ColDE && HorsTypeTVA(*k)) {
      traite = true;
    } else if (colonne == ColIC || colonne == ColMultiHT) {
      // Neither is typed in: a blank toggles "IC" where the account may take it.
      if (colonne == ColIC && k->key() == Qt::Key_Space) BasculerIC();
      // Printable keys stop here, the blank included, so that no cell editor opens; the others go
      // on to the inherited filter.
      traite = frappe;
    } else if ((colonne == 7 || colonne == 8) && frappe && !t.IsEmpty() &&
               ColonneTVACompteVerrouillee(CompteCourant(), colonne, FRacines)) {
      traite = true;  // the lines are not typed for this account
    }
  });
  return traite || TFicheBDD::eventFilter(Objet, Event);
}

// Null or false becomes true, true becomes false. The row is posted at once, with the checks of
// AvantPost. The current row does not change, so the locks must be set again by hand.
void TFormParamComptesHT::BasculerIC() {
  TKELTable& t = *FTable;
  if (t.IsEmpty() || t.FieldByName("CPT_INTRA_COMM").ReadOnly()) return;
  if (!EnSaisieHT(t)) t.Edit();
  TField& f = t.FieldByName("CPT_INTRA_COMM");
  f.SetAsBoolean(f.IsNull() || !f.AsBoolean());
  t.Post();
  AppliquerVerrous();
}

void TFormParamComptesHT::Fermeture(bool& Fermer) {
  Executer([&] {
    // Pending input is dealt with first, so that the check of the lines below reads posted rows.
    ValiderAvantFermeture(Fermer, [this] { ToutValider(); });
    const std::string message = MessageControleLignesHT();
    // An empty message means nothing to report. Otherwise only "Yes" lets the window close; this
    // step can turn Fermer to false but never back to true.
    if (!message.empty() && KelMessageDlg::Afficher(message, mtWarning, mbYesNo) != mrYes) Fermer = false;
  });
  // The window works on its own table over COMPTE, so the shared one is read again to see the
  // changes, even when the closing was refused.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
}

}  // namespace kel
