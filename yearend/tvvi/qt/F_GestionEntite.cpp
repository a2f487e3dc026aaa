// The interposed legal entities' windows (see F_GestionEntite.h).
#include "yearend/tvvi/qt/F_GestionEntite.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Decodes the bytes as UTF-8, and S below encodes back to UTF-8. S does not trim, so callers that
// compare or parse a field trim it themselves.
QString U(const std::string& Texte) { return QString::fromUtf8(Texte.c_str()); }
std::string S(const QLineEdit* E) { return E->text().toStdString(); }

QPushButton* Bouton(const char* Texte, const char* Nom, QWidget* Parent, QBoxLayout* Ligne) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  // In a Qt dialog a push button is auto-default unless told otherwise, so Enter in a field could
  // press one of these. The caller picks a default button itself when it wants one.
  b->setAutoDefault(false);
  if (Ligne) Ligne->addWidget(b);
  return b;
}

// The label of a code of a code table, "" when unknown or when the table cannot be read.
std::string LibelleCode(const char* Base, const std::string& Code) {
  // A blank code has no label, so no query is run for it.
  if (Trim(Code).empty()) return {};
  try {
    // The database decides the table: DB_C_COMMUN reads EDI_PAYS, any other base reads EDI_TFJ.
    // Wrapping the literal in std::string compares the text; two char pointers would compare
    // addresses. A third code table needs a change here.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base, "SELECT EDI_LIB FROM " + std::string(Base == std::string("DB_C_COMMUN") ? "EDI_PAYS" : "EDI_TFJ") +
                                                                  " WHERE EDI_CODE = :CODE",
                                                        false);
    q->ParamByName("CODE").SetAsString(Code);
    q->Open();
    return q->Eof() ? std::string() : q->FieldByName("EDI_LIB").AsString();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// ---- Building selection -----------------------------------------------------------------------------------------

TFormSelectImmeubles::TFormSelectImmeubles(std::string& RefImmeubles, QWidget* Parent) : TFicheBDD(Parent), FRefImmeubles(RefImmeubles) {
  setObjectName("FormSelectImmeubles");
  setWindowTitle("Immeubles");
  auto* principal = new QVBoxLayout(this);
  DBGrid = new QTableWidget(0, 4, this);
  DBGrid->setObjectName("DBGrid");
  DBGrid->setHorizontalHeaderLabels({"", U("Référence"), "Nature", "Ville"});
  DBGrid->verticalHeader()->hide();
  // Blocks typing in the cells; the tick of column 0 still answers to the mouse, because its item
  // is user-checkable.
  DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  principal->addWidget(DBGrid);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  BitBtnOk = Bouton("&Ok", "BitBtnOk", this, bas);
  BitBtnAnnuler = Bouton("&Annuler", "BitBtnAnnuler", this, bas);
  principal->addLayout(bas);
  // Qt has already changed the tick on screen when this signal arrives. Cocher then submits the
  // change to the rules and redraws the tick from their answer.
  connect(DBGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* I) {
    if (I->column() != 0 || signalsBlocked()) return;
    ExecuterActionFenetre([this, I] { Cocher(I->row(), I->checkState() == Qt::Checked); });
  });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    // FRefImmeubles refers to the caller's string, which must therefore outlive this window. It is
    // written here and nowhere else, so "Annuler" leaves the caller's list as it was.
    FRefImmeubles = ListeImmeublesTVVI(FSelection);
    done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  Charger();
  ApresCreation();
}

int TFormSelectImmeubles::ShowModal() { return ExecuterModal(*this); }

// Rebuilds the selection from the caller's list and fills the grid in the same order. Grid row r
// is FSelection[r], and Cocher relies on that: sorting the grid alone would tick the wrong
// building.
void TFormSelectImmeubles::Charger() {
  FSelection = SelectionImmeublesTVVI(FRefImmeubles);
  // Filling cells emits itemChanged, which would run Cocher for ticks the user never touched. The
  // blocker lasts until the end of the method.
  const QSignalBlocker bloque(DBGrid);
  DBGrid->setRowCount(static_cast<int>(FSelection.size()));
  for (int r = 0; r < DBGrid->rowCount(); ++r) {
    const TImmeubleSelectionTVVI& i = FSelection[static_cast<size_t>(r)];
    auto* coche = new QTableWidgetItem;
    coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    coche->setCheckState(i.Coche ? Qt::Checked : Qt::Unchecked);
    DBGrid->setItem(r, 0, coche);
    DBGrid->setItem(r, 1, new QTableWidgetItem(QString::number(i.Reference)));
    DBGrid->setItem(r, 2, new QTableWidgetItem(U(i.Nature)));
    DBGrid->setItem(r, 3, new QTableWidgetItem(U(i.Ville)));
  }
}

// The rule works on FSelection and returns a message when it refuses the tick; an empty message
// means accepted.
void TFormSelectImmeubles::Cocher(int Ligne, bool Coche) {
  if (Ligne < 0 || Ligne >= static_cast<int>(FSelection.size())) return;
  const std::string refus = CocherImmeubleTVVI(FSelection, static_cast<size_t>(Ligne), Coche);
  if (!refus.empty()) KelMessageDlg::Afficher(refus, mtInformation, mbOKSeul);
  const QSignalBlocker bloque(DBGrid);
  // The tick is redrawn from FSelection, not from the value asked, so a refused tick disappears
  // again. Without the blocker above, this call would emit itemChanged and come back into Cocher.
  DBGrid->item(Ligne, 0)->setCheckState(FSelection[static_cast<size_t>(Ligne)].Coche ? Qt::Checked : Qt::Unchecked);
}

// ---- Entities ---------------------------------------------------------------------------------------------------

TFormGestionEntite::TFormGestionEntite(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionEntite");
  setWindowTitle(U("Entités juridiques interposées"));
  auto* principal = new QVBoxLayout(this);
  auto* nav = new QHBoxLayout;
  BitBtnPremier = Bouton("|<", "BitBtnPremier", this, nav);
  BitBtnPrecedent = Bouton("<", "BitBtnPrecedent", this, nav);
  BitBtnSuivant = Bouton(">", "BitBtnSuivant", this, nav);
  BitBtnDernier = Bouton(">|", "BitBtnDernier", this, nav);
  nav->addStretch();
  principal->addLayout(nav);
  auto* g = new QGridLayout;
  int ligne = 0;
  // Adds one label and its field on the next grid row. A maximum of 0 leaves the length at Qt's
  // default. Since the row counter has moved on by the time it returns, a "..." button belonging
  // to the field just added goes on row ligne - 1.
  const auto champ = [&](const char* Libelle, const char* Nom, int Max, bool Lecture = false) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    if (Max > 0) e->setMaxLength(Max);
    e->setReadOnly(Lecture);
    g->addWidget(new QLabel(U(Libelle), this), ligne, 0);
    g->addWidget(e, ligne++, 1);
    return e;
  };
  // Nine digits at most keep the number within an int when it is parsed with atoi: 999999999 is
  // below 2147483647.
  DBEditENT_REF = champ("Référence de l'entité", "DBEditENT_REF", 9);
  EditTitre = champ("Forme juridique", "EditTitre", 0, true);
  XPBitBtnChercherTitre = new QPushButton("...", this);
  XPBitBtnChercherTitre->setAutoDefault(false);
  g->addWidget(XPBitBtnChercherTitre, ligne - 1, 2);
  DBEditENT_RS = champ("Raison sociale", "DBEditENT_RS", 9);
  DBEditENT_CPLT_RS = champ("Complément", "DBEditENT_CPLT_RS", 32);
  DBEditENT_SIREN = champ("SIREN", "DBEditENT_SIREN", 9);
  EditRefImm = champ("Référence de l'immeuble", "EditRefImm", 0, true);
  XPBitBtnRefImmeubles = new QPushButton("...", this);
  XPBitBtnRefImmeubles->setAutoDefault(false);
  XPBitBtnRefImmeubles->setObjectName("XPBitBtnRefImmeubles");
  g->addWidget(XPBitBtnRefImmeubles, ligne - 1, 2);
  DBEditENT_NUMV = champ("Numéro", "DBEditENT_NUMV", 4);
  DBEditENT_NATV = champ("Voie", "DBEditENT_NATV", 26);
  DBEditENT_CPLT_ADRS = champ("Complément", "DBEditENT_CPLT_ADRS", 32);
  DBEditENT_CP = champ("Code postal", "DBEditENT_CP", 5);
  DBEditENT_VILLE = champ("Ville", "DBEditENT_VILLE", 26);
  EditPays = champ("Pays  (ne pas renseigner si FRANCE)", "EditPays", 0, true);
  XPBitBtnChercherPays = new QPushButton("...", this);
  XPBitBtnChercherPays->setAutoDefault(false);
  g->addWidget(XPBitBtnChercherPays, ligne - 1, 2);
  XPBitBtnAucun = new QPushButton("Aucun", this);
  XPBitBtnAucun->setAutoDefault(false);
  g->addWidget(XPBitBtnAucun, ligne - 1, 3);
  DBEditENT_LIEU_HAM = champ("Lieu-dit, hameau", "DBEditENT_LIEU_HAM", 26);
  principal->addLayout(g);
  DBCheckBoxENT_INC = new QCheckBox(U("Ne pas inclure dans la déclaration"), this);
  DBCheckBoxENT_INC->setObjectName("DBCheckBoxENT_INC");
  principal->addWidget(DBCheckBoxENT_INC);
  auto* annees = new QHBoxLayout;
  annees->addWidget(new QLabel(U("Entité présente dans la déclaration de l'année"), this));
  EditAnneeCerfa = new QLineEdit(this);
  EditAnneeCerfa->setObjectName("EditAnneeCerfa");
  EditAnneeCerfa->setReadOnly(true);
  annees->addWidget(EditAnneeCerfa);
  principal->addLayout(annees);
  auto* bas = new QHBoxLayout;
  BitBtnAjouter = Bouton("&Ajouter...", "BitBtnAjouter", this, bas);
  BitBtnChercher = Bouton("&Chercher...", "BitBtnChercher", this, bas);
  BitBtnSupprimer = Bouton("&Supprimer...", "BitBtnSupprimer", this, bas);
  bas->addStretch();
  BitBtnFermer = Bouton("&Fermer", "BitBtnFermer", this, bas);
  // Enter closes, as "&Fermer" does; the "..." choosers open only when pressed.
  BitBtnFermer->setDefault(true);
  principal->addLayout(bas);

  // Wraps an action so that it runs inside ExecuterActionFenetre, as the other database work of
  // this window does. The action receives the window as its argument, which lets the lambdas below
  // capture nothing.
  const auto garde = [this](auto F) { return [this, F] { ExecuterActionFenetre([this, F] { F(*this); }); }; };
  connect(BitBtnPremier, &QPushButton::clicked, this, garde([](TFormGestionEntite& F) { F.Deplacer(0); }));
  connect(BitBtnPrecedent, &QPushButton::clicked, this, garde([](TFormGestionEntite& F) { F.Deplacer(1); }));
  connect(BitBtnSuivant, &QPushButton::clicked, this, garde([](TFormGestionEntite& F) { F.Deplacer(2); }));
  connect(BitBtnDernier, &QPushButton::clicked, this, garde([](TFormGestionEntite& F) { F.Deplacer(3); }));
  connect(BitBtnAjouter, &QPushButton::clicked, this, garde([](TFormGestionEntite& F) { F.Ajouter(); }));
  connect(BitBtnChercher, &QPushButton::clicked, this, garde([](TFormGestionEntite& F) { F.Chercher(); }));
  connect(BitBtnSupprimer, &QPushButton::clicked, this, garde([](TFormGestionEntite& F) { F.Supprimer(); }));
  // Default chooser, replaceable through the public member. Reference goes in as the starting
  // value and comes out trimmed; it is left alone when nothing is chosen.
  ChoisirEntite = [](std::string& Reference) {
    TKELQuery q;
    q.SetDatabaseName("DB_D_COMPTA");
    q.SetSQL("SELECT ENT_REF, ENT_RS FROM ENTITE ORDER BY ENT_REF");
    q.Open();
    QLineEdit choix;
    choix.setText(U(Reference));
    if (!ChoisirCodeDansEdit(q, choix, "Sélection", "Référence", ecNormal, 10, {{"ENT_REF", "Référence"}, {"ENT_RS", "Raison sociale"}}))
      return false;
    Reference = Trim(choix.text().toStdString());
    return true;
  };
  connect(DBEditENT_REF, &QLineEdit::editingFinished, this, garde([](TFormGestionEntite& F) { F.QuitterReference(); }));
  connect(XPBitBtnRefImmeubles, &QPushButton::clicked, this, garde([](TFormGestionEntite& F) { F.ChoisirImmeubles(); }));
  connect(XPBitBtnAucun, &QPushButton::clicked, this, [this] {
    // The code and its label are cleared together: Valider stores Pays, while Vide looks at
    // EditPays, so clearing one alone would leave the two in disagreement.
    Pays.clear();
    EditPays->clear();
  });
  // Builds the handler of a "..." button over a code table. Code and Libelle point to members of
  // this window, which also owns the buttons. The unparented QLineEdit only carries the code in
  // and out of the chooser, and giving up the choice leaves code and label unchanged.
  const auto choisir = [](const char* Base, const char* Table, std::string* Code, QLineEdit* Libelle) {
    return [Base, Table, Code, Libelle] {
      ExecuterActionFenetre([=] {
        TKELQuery q;
        q.SetDatabaseName(Base);
        q.SetSQL(std::string("SELECT EDI_CODE, EDI_LIB FROM ") + Table + " ORDER BY EDI_CODE");
        q.Open();
        QLineEdit choix;
        choix.setText(U(*Code));
        if (!ChoisirCodeDansEdit(q, choix, "Sélection", "Code", ecUpperCase, 5, {{"EDI_LIB", "Libellé"}})) return;
        *Code = Trim(choix.text().toStdString());
        // The label is looked up again from the chosen code. LibelleCode finds its table from Base
        // alone, so the Base and Table pairs given below must agree with its own choice.
        Libelle->setText(U(LibelleCode(Base, *Code)));
      });
    };
  };
  connect(XPBitBtnChercherTitre, &QPushButton::clicked, this, choisir("DB_C_PLAQVR", "EDI_TFJ", &Titre, EditTitre));
  connect(XPBitBtnChercherPays, &QPushButton::clicked, this, choisir("DB_C_COMMUN", "EDI_PAYS", &Pays, EditPays));
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  ApresCreation();
}

int TFormGestionEntite::ShowModal() { return ExecuterModal(*this); }

// The codes in ascending order. Callers depend on that order: Valider takes the last one as the
// highest, Supprimer runs a binary search and Deplacer steps through them.
std::vector<int> TFormGestionEntite::Codes() const {
  std::vector<int> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ENT_CODE FROM ENTITE ORDER BY ENT_CODE");
  for (q->First(); !q->Eof(); q->Next()) r.push_back(q->FieldByName("ENT_CODE").AsInteger());
  return r;
}

// Each show starts again from the entity with the lowest code, or from a new card when the table
// is empty.
void TFormGestionEntite::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] {
    const std::vector<int> c = Codes();
    if (c.empty()) Afficher(-1);
    else Afficher(c.front());
    // Without a building on file there is nothing to select, so the chooser is disabled.
    XPBitBtnRefImmeubles->setEnabled(KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT IMM_CODE FROM IMMEUBLE") > 0);
  });
}

// Loads one entity, or prepares a new card when Code is negative. Everything is cleared first, so
// a null or missing value cannot leave the previous entity's data on screen. Unsaved input is lost
// here: callers run Valider beforehand when it matters.
void TFormGestionEntite::Afficher(int Code) {
  FCode = Code;
  for (QLineEdit* e : {DBEditENT_REF, EditTitre, DBEditENT_RS, DBEditENT_CPLT_RS, DBEditENT_SIREN, EditRefImm, DBEditENT_NUMV, DBEditENT_NATV,
                       DBEditENT_CPLT_ADRS, DBEditENT_CP, DBEditENT_VILLE, EditPays, DBEditENT_LIEU_HAM, EditAnneeCerfa})
    e->clear();
  DBCheckBoxENT_INC->setChecked(false);
  Titre.clear();
  Pays.clear();
  RefImmeubles.clear();
  if (Code < 0) {
    // A new card starts with a proposed reference and stores nothing yet. FEtatLu is not
    // refreshed, because Valider consults it only for stored entities.
    RefEntite = ReferenceNouvelleEntiteTVVI();
    DBEditENT_REF->setText(QString::number(RefEntite));
    return;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM ENTITE WHERE ENT_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsInteger(Code);
  q->Open();
  if (q->Eof()) return;
  const auto texte = [&](const char* Champ) { return U(q->FieldByName(Champ).AsString()); };
  // A null reference is kept as 0 in RefEntite but shown as an empty field.
  RefEntite = q->FieldByName("ENT_REF").IsNull() ? 0 : q->FieldByName("ENT_REF").AsInteger();
  DBEditENT_REF->setText(q->FieldByName("ENT_REF").IsNull() ? QString() : QString::number(RefEntite));
  Titre = Trim(q->FieldByName("ENT_TITRE").AsString());
  EditTitre->setText(U(LibelleCode("DB_C_PLAQVR", Titre)));
  DBEditENT_RS->setText(texte("ENT_RS"));
  DBEditENT_CPLT_RS->setText(texte("ENT_CPLT_RS"));
  DBEditENT_SIREN->setText(texte("ENT_SIREN"));
  RefImmeubles = q->FieldByName("ENT_REF_IMM").AsString();
  EditRefImm->setText(U(RefImmeubles));
  if (!q->FieldByName("ENT_NUMV").IsNull()) DBEditENT_NUMV->setText(QString::number(q->FieldByName("ENT_NUMV").AsInteger()));
  DBEditENT_NATV->setText(texte("ENT_NATV"));
  DBEditENT_CPLT_ADRS->setText(texte("ENT_CPLT_ADRS"));
  DBEditENT_CP->setText(texte("ENT_CP"));
  DBEditENT_VILLE->setText(texte("ENT_VILLE"));
  Pays = Trim(q->FieldByName("ENT_PAYS").AsString());
  EditPays->setText(U(LibelleCode("DB_C_COMMUN", Pays)));
  DBEditENT_LIEU_HAM->setText(texte("ENT_LIEU_HAM"));
  DBCheckBoxENT_INC->setChecked(!q->FieldByName("ENT_INC").IsNull() && q->FieldByName("ENT_INC").AsBoolean());
  EditAnneeCerfa->setText(U(AnneesDeclarationEntiteTVVI(RefEntite)));
  // Must stay after the last field is filled. Taken earlier, the snapshot would differ from the
  // card, and merely browsing would run the checks and rewrite the entity.
  FEtatLu = Etat();
}

// The separator keeps neighbouring fields apart: "AB" then "C" and "A" then "BC" would otherwise
// give the same string. Title and country enter by code, not label; the declaration years are left
// out since they are not stored from this card.
std::string TFormGestionEntite::Etat() const {
  std::string e;
  for (const QLineEdit* z : {DBEditENT_REF, DBEditENT_RS, DBEditENT_CPLT_RS, DBEditENT_SIREN, DBEditENT_NUMV, DBEditENT_NATV, DBEditENT_CPLT_ADRS,
                             DBEditENT_CP, DBEditENT_VILLE, DBEditENT_LIEU_HAM})
    e += S(z) + '\x1f';
  return e + Titre + '\x1f' + Pays + '\x1f' + RefImmeubles + '\x1f' + (DBCheckBoxENT_INC->isChecked() ? "1" : "0");
}

// Tells whether a new card can be dropped without being stored. The reference does not count,
// because a new card already carries a proposed one.
bool TFormGestionEntite::Vide() const {
  for (const QLineEdit* e : {EditTitre, DBEditENT_SIREN, DBEditENT_RS, DBEditENT_CPLT_RS, DBEditENT_NATV, DBEditENT_CPLT_ADRS, DBEditENT_LIEU_HAM,
                             DBEditENT_CP, DBEditENT_VILLE, EditPays})
    if (!Trim(S(e)).empty()) return false;
  // "0" counts as no number, since Valider stores an empty number as 0.
  return Trim(S(DBEditENT_NUMV)).empty() || Trim(S(DBEditENT_NUMV)) == "0";
}

void TFormGestionEntite::QuitterReference() {
  const std::string t = Trim(S(DBEditENT_REF));
  const int ref = t.empty() ? 0 : std::atoi(t.c_str());
  // The comparison is on the number, not the text: with RefEntite at 7, "007" also parses to 7 and
  // is accepted without a check. An empty field goes on to the check even when RefEntite is 0.
  if (!t.empty() && ref == RefEntite) return;
  const TRefusReferenceTVVI r = ControlerReferenceEntiteTVVI(t.empty(), ref, RefEntite, FCode);
  if (!r) return;
  KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
  // The check decides whether the former reference is put back or the typed text stays for
  // correction.
  if (r.Restaurer) DBEditENT_REF->setText(QString::number(RefEntite));
  DBEditENT_REF->setFocus();
}

// Order matters: unchanged card, required fields, reference, then writing. Nothing reaches the
// database until the checks have passed, and a refusal puts the focus on the field concerned.
bool TFormGestionEntite::Valider() {
  if (FCode >= 0 && Etat() == FEtatLu) return true;
  const TRefusEntiteTVVI refus = ControlerEntiteTVVI({S(DBEditENT_RS), Titre, S(DBEditENT_NATV), S(DBEditENT_CP), S(DBEditENT_VILLE)});
  if (refus) {
    KelMessageDlg::Afficher(refus.Message, mtWarning, mbOKSeul);
    // The check names the field by its column; a name other than the four tested here leads to the
    // town.
    QLineEdit* champ = refus.Champ == "ENT_RS"      ? DBEditENT_RS
                       : refus.Champ == "ENT_TITRE" ? EditTitre
                       : refus.Champ == "ENT_NATV"  ? DBEditENT_NATV
                       : refus.Champ == "ENT_CP"    ? DBEditENT_CP
                                                    : DBEditENT_VILLE;
    champ->setFocus();
    return false;
  }
  const std::string t = Trim(S(DBEditENT_REF));
  const int ref = t.empty() ? 0 : std::atoi(t.c_str());
  // A stored entity that keeps its reference skips this check. A new one goes through it even when
  // the proposed number was left as it is, with -1 passed as its former reference.
  if (t.empty() || ref != RefEntite || FCode < 0) {
    if (const TRefusReferenceTVVI r = ControlerReferenceEntiteTVVI(t.empty(), ref, FCode < 0 ? -1 : RefEntite, FCode)) {
      KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
      if (r.Restaurer) DBEditENT_REF->setText(QString::number(RefEntite));
      DBEditENT_REF->setFocus();
      return false;
    }
  }
  int code = FCode;
  if (code < 0) {
    const std::vector<int> c = Codes();
    // One above the highest code, or 1 in an empty table: with codes 1 and 4 the new one is 5, and
    // the gap is not filled.
    code = c.empty() ? 1 : c.back() + 1;
    // The row is created with its code alone, so that the single UPDATE below serves new and
    // existing entities alike.
    std::unique_ptr<TKELQuery> i = KELBdd::CreerRequete("DB_D_COMPTA", "INSERT INTO ENTITE (ENT_CODE) VALUES (:CODE)", false);
    i->ParamByName("CODE").SetAsInteger(code);
    i->ExecSQL();
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "UPDATE ENTITE SET ENT_REF = :REF, ENT_TITRE = :TITRE, ENT_RS = :RS, ENT_SIREN = :SIREN, ENT_CPLT_RS = :CRS, ENT_NUMV = :NUMV, "
      "ENT_NATV = :NATV, ENT_CPLT_ADRS = :CADR, ENT_LIEU_HAM = :LIEU, ENT_CP = :CP, ENT_VILLE = :VILLE, ENT_PAYS = :PAYS, ENT_REF_IMM = :IMM, "
      "ENT_INC = :INC WHERE ENT_CODE = :CODE",
      false);
  q->ParamByName("REF").SetAsInteger(ref);
  q->ParamByName("TITRE").SetAsString(Titre);
  q->ParamByName("RS").SetAsString(S(DBEditENT_RS));
  q->ParamByName("SIREN").SetAsString(S(DBEditENT_SIREN));
  q->ParamByName("CRS").SetAsString(S(DBEditENT_CPLT_RS));
  // An empty or non-numeric street number becomes 0.
  q->ParamByName("NUMV").SetAsInteger(std::atoi(Trim(S(DBEditENT_NUMV)).c_str()));
  q->ParamByName("NATV").SetAsString(S(DBEditENT_NATV));
  q->ParamByName("CADR").SetAsString(S(DBEditENT_CPLT_ADRS));
  q->ParamByName("LIEU").SetAsString(S(DBEditENT_LIEU_HAM));
  q->ParamByName("CP").SetAsString(S(DBEditENT_CP));
  q->ParamByName("VILLE").SetAsString(S(DBEditENT_VILLE));
  q->ParamByName("PAYS").SetAsString(Pays);
  q->ParamByName("IMM").SetAsString(RefImmeubles);
  q->ParamByName("INC").SetAsBoolean(DBCheckBoxENT_INC->isChecked());
  q->ParamByName("CODE").SetAsInteger(code);
  q->ExecSQL();
  // From here the card counts as stored and unchanged, so a second call, for instance on closing
  // after a move, returns at once instead of inserting again.
  FCode = code;
  RefEntite = ref;
  FEtatLu = Etat();
  return true;
}

void TFormGestionEntite::Ajouter() {
  // A blank new card is simply abandoned; any other card must pass Valider first. Deplacer,
  // Chercher and done apply the same test.
  if (!(FCode < 0 && Vide()) && !Valider()) return;
  // Kept before Afficher(-1), which overwrites FCode. It is taken after Valider, so an entity just
  // stored is remembered under its real code.
  FCodeAvantAjout = FCode;
  Afficher(-1);
  DBEditENT_REF->setFocus();
}

void TFormGestionEntite::Supprimer() {
  const std::vector<int> stockes = Codes();
  // Past this test, a negative FCode implies at least one stored entity, which is what makes
  // stockes.back() valid further down.
  if (FCode < 0 && stockes.empty()) {
    KelMessageDlg::Afficher("Il n'y a plus d'enregistrement à supprimer !", mtWarning, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return;
  if (FCode < 0) {
    // The new entity not stored yet is given up: back to the one shown before it.
    const bool precedent = std::find(stockes.begin(), stockes.end(), FCodeAvantAjout) != stockes.end();
    // Falls back to the highest code when the remembered entity is not among the stored ones, as
    // when "Ajouter" was pressed on a blank new card and -1 was remembered.
    Afficher(precedent ? FCodeAvantAjout : stockes.back());
    return;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "DELETE FROM ENTITE WHERE ENT_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsInteger(FCode);
  q->ExecSQL();
  const std::vector<int> c = Codes();
  if (c.empty()) {
    FCode = -1;
    // Calls the base class directly. This window's own done would find FCode negative with the
    // fields still filled, and would store the deleted entity again as a new one.
    TFicheBDD::done(mrOk);
    return;
  }
  // Shows the next higher code, or the last when there is none: from 1, 3 and 7, deleting 3 shows
  // 7, and deleting 7 shows 3.
  const auto suivant = std::upper_bound(c.begin(), c.end(), FCode);
  Afficher(suivant == c.end() ? c.back() : *suivant);
}

// Vers is 0 for first, 1 for previous, 2 for next and any other value for last. The codes are read
// after Valider, so an entity it has just stored is in the list.
void TFormGestionEntite::Deplacer(int Vers) {
  if (!(FCode < 0 && Vide()) && !Valider()) return;
  const std::vector<int> c = Codes();
  if (c.empty()) return;
  auto i = std::find(c.begin(), c.end(), FCode);
  size_t pos = i == c.end() ? c.size() - 1 : static_cast<size_t>(i - c.begin());
  // Moves stop at the ends instead of wrapping. With codes 2, 5 and 9 and 5 shown, previous gives
  // 2 and next gives 9; next again stays on 9.
  switch (Vers) {
    case 0: pos = 0; break;
    case 1: pos = pos == 0 ? 0 : pos - 1; break;
    case 2: pos = std::min(pos + 1, c.size() - 1); break;
    default: pos = c.size() - 1; break;
  }
  Afficher(c[pos]);
}

void TFormGestionEntite::Chercher() {
  if (!(FCode < 0 && Vide()) && !Valider()) return;
  std::string reference = DBEditENT_REF->text().toStdString();
  if (!ChoisirEntite(reference)) return;
  int32_t ref = 0;
  // A choice that is not a whole number leaves the current card on screen, as does a reference
  // found in no row.
  if (!TryStrToInt(reference, ref)) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ENT_CODE FROM ENTITE WHERE ENT_REF = :REF", false);
  q->ParamByName("REF").SetAsInteger(ref);
  q->Open();
  q->First();
  if (!q->Eof()) Afficher(q->FieldByName("ENT_CODE").AsInteger());
}

void TFormGestionEntite::ChoisirImmeubles() {
  {
    TFormSelectImmeubles s(RefImmeubles, this);
    // The result is not needed: RefImmeubles changes only when the selection is confirmed, so
    // refreshing the field afterwards is right in both cases.
    s.ShowModal();
  }
  EditRefImm->setText(U(RefImmeubles));
}

// The close button comes through here. The card is checked whatever the result asked for, so
// closing also saves pending changes.
void TFormGestionEntite::done(int Resultat) {
  // A new entity left empty is not stored; any other is stored when it passes its checks, else the window stays.
  bool ok = true;
  if (!(FCode < 0 && Vide())) ExecuterActionFenetre([&] { ok = Valider(); });
  if (!ok) return;
  TFicheBDD::done(Resultat);
}

}  // namespace kel
