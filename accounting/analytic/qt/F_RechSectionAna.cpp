// The section search windows (see F_RechSectionAna.h).
#include "accounting/analytic/qt/F_RechSectionAna.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <memory>
#include <utility>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Two modal windows let the user pick an analytic section, and a function picks a distribution
// key. In the hierarchical window a tree and three code lists follow each other: typing moves the
// tree, selecting a node fills the lists, and OK reads the node. In the other window each level
// has its own grid beside its list, and OK reads the lists. In both, FSuspendu is raised while
// code changes one side, so that the other does not answer back. The components at the end run a
// window on their own codes and take the result back.
constexpr const char* BaseDossier = "DB_D_COMPTA";
// Each tree node carries its level (1 to 3) and its bare code in these roles, because its visible
// text is "code - label" and could not be split reliably.
constexpr int RoleNiveau = Qt::UserRole;
constexpr int RoleCode = Qt::UserRole + 1;

QString QRech(const std::string& Texte) { return QString::fromStdString(Texte); }
// Gives the value as a complete SQL text literal. The conditions below add no quotes of their own,
// so each typed code must pass through here before it joins a statement.
std::string Jet(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

// The level lists of both windows: captions, list edits and the clear button in a top band.
void BandeNiveaux(QWidget* Fenetre, QVBoxLayout* Principal, std::array<QLabel*, 3>& Libelles,
                  std::array<TEditListe*, 3>& Listes, QPushButton*& Effacer) {
  auto* bande = new QGridLayout;
  for (int n = 0; n < 3; ++n) {
    Libelles[static_cast<size_t>(n)] = new QLabel(QString("Niveau %1").arg(n + 1), Fenetre);
    auto* liste = new TEditListe(Fenetre);
    liste->setObjectName(QString("EditListeN%1").arg(n + 1));
    liste->setToolTip("F4 pour ouvrir ou fermer la liste");
    Listes[static_cast<size_t>(n)] = liste;
    bande->addWidget(Libelles[static_cast<size_t>(n)], 0, n);
    bande->addWidget(liste, 1, n);
  }
  Effacer = new QPushButton("Effacer", Fenetre);
  Effacer->setObjectName("BitBtnEffacer");
  bande->addWidget(Effacer, 1, 3);
  Principal->addLayout(bande);
}

// "&OK" (the default) and "&Annuler" at the end of the bottom band.
void BoutonsOKAnnuler(QWidget* Fenetre, QHBoxLayout* Bande, QPushButton*& OK, QPushButton*& Annuler) {
  OK = new QPushButton("&OK", Fenetre);
  OK->setObjectName("BitBtnOK");
  OK->setDefault(true);
  Annuler = new QPushButton("&Annuler", Fenetre);
  Annuler->setObjectName("BitBtnAnnuler");
  Bande->addWidget(OK);
  Bande->addWidget(Annuler);
}

// The distinct trimmed codes of a statement's first column, empty ones skipped.
std::vector<std::string> Codes(const std::string& Alias, const std::string& Requete, const std::string& Champ) {
  std::vector<std::string> codes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Requete);
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = Trim(q->FieldByName(Champ).AsString());
    // Only the previous code is compared, so the statement must sort on this column. The test is
    // still useful after a DISTINCT, since two stored values that differ only by spaces become
    // equal once trimmed.
    if (!code.empty() && (codes.empty() || codes.back() != code)) codes.push_back(code);
  }
  return codes;
}

// The open dossier's sections, as the shared table holds them in key order (opened or brought up to date).
TKELTable& SectionsDossier() {
  TKELTable& sections = *DataModuleBDDCompta().TableSECTION_ANA();
  if (sections.Active())
    KELBdd::RafraichirTables({&sections});
  else
    sections.Open();
  // Both users depend on this order: the tree needs a parent's row before its children, and
  // SectionDossierExiste passes its three values in the order of this index.
  sections.SetIndexName("N1_N2_N3");
  return sections;
}

// The shared table must already be open on the N1_N2_N3 index, which ConstruireArbre sees to
// through SectionsDossier. The match is on the full key: a level-1 section A is found as (A, "",
// ""), not by A with any level-2 code.
bool SectionDossierExiste(const std::string& N1, const std::string& N2, const std::string& N3) {
  return DataModuleBDDCompta().TableSECTION_ANA()->FindKey({Variant(N1), Variant(N2), Variant(N3)});
}

// The tree's nodes keep their level's colour, but the selected one is white on the highlight colour.
class TDelegueNoeud : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    // The base call puts the node's own colour in the palette, so the white must be set after it
    // or the level's colour would come back.
    QStyledItemDelegate::initStyleOption(Option, Index);
    if (!(Option->state & QStyle::State_Selected)) return;
    Option->palette.setColor(QPalette::HighlightedText, Qt::white);
    Option->palette.setColor(QPalette::Text, Qt::white);
    // The brush is taken from the active group, so the selected node keeps the same highlight when
    // the focus moves to a list.
    Option->palette.setBrush(QPalette::Highlight, Option->widget != nullptr
                                                      ? Option->widget->palette().brush(QPalette::Active, QPalette::Highlight)
                                                      : Option->palette.brush(QPalette::Highlight));
  }
};

// The condition is put into the statement as it stands, so the caller must build its values with
// Jet. A COUNT returns one row even when nothing matches, which is why the field is read without
// an end test.
bool Existe(const std::string& Alias, const std::string& Condition) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(Alias, "SELECT COUNT(*) AS NB FROM SECTION_ANA WHERE " + Condition);
  return q->FieldByName("NB").AsInteger() > 0;
}

}  // namespace

// ---- Hierarchical --------------------------------------------------------------------------------------------

TFormRechSectionAna::TFormRechSectionAna(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormRechSectionAna");
  setWindowTitle("Recherche de section analytique");
  auto* principal = new QVBoxLayout(this);
  BandeNiveaux(this, principal, Libelles, Listes, BitBtnEffacer);
  Arbre = new QTreeWidget(this);
  Arbre->setObjectName("Arbre");
  Arbre->setHeaderHidden(true);
  Arbre->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The filter catches "+" and "-" in the tree; the same filter on the lists follows the focus
  // entering and leaving them.
  Arbre->installEventFilter(this);
  Arbre->setItemDelegate(new TDelegueNoeud(Arbre));
  principal->addWidget(Arbre, 1);
  auto* bas = new QHBoxLayout;
  BitBtnDevelopper = new QPushButton("&Développer (+)", this);
  BitBtnReplier = new QPushButton("&Replier (-)", this);
  bas->addWidget(BitBtnDevelopper);
  bas->addWidget(BitBtnReplier);
  bas->addStretch();
  BoutonsOKAnnuler(this, bas, BitBtnOK, BitBtnAnnuler);
  principal->addLayout(bas);
  resize(480, 480);
  for (int n = 0; n < 3; ++n) {
    TEditListe* liste = Listes[static_cast<size_t>(n)];
    liste->installEventFilter(this);
    // This signal also fires when code sets the text, hence the FSuspendu test at the head of
    // ListeChange.
    connect(liste, &QLineEdit::textChanged, this, [this] { ListeChange(); });
  }
  connect(Arbre, &QTreeWidget::itemSelectionChanged, this, [this] { ArbreSelection(); });
  connect(Arbre, &QTreeWidget::itemDoubleClicked, this, [this] { BitBtnOKClick(); });
  connect(BitBtnDevelopper, &QPushButton::clicked, Arbre, &QTreeWidget::expandAll);
  connect(BitBtnReplier, &QPushButton::clicked, Arbre, &QTreeWidget::collapseAll);
  connect(BitBtnEffacer, &QPushButton::clicked, this, [this] {
    for (TEditListe* l : Listes) l->clear();
    Listes[0]->setFocus();
    Listes[0]->AfficherListe();
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// An empty alias means the open dossier. The comparisons with BaseDossier elsewhere rely on this
// to choose between the shared table and a query.
std::string TFormRechSectionAna::Base() const { return FAlias.empty() ? std::string(BaseDossier) : FAlias; }

bool TFormRechSectionAna::AfficherFeuille(const std::string& Niveau1, const std::string& Niveau2,
                                          const std::string& Niveau3, bool SelectDetail,
                                          const std::string& NomDataBase) {
  // N1 to N3 hold the codes received until OK replaces them, so a cancelled search gives the
  // caller back its own codes.
  N1 = Niveau1;
  N2 = Niveau2;
  N3 = Niveau3;
  FDetail = SelectDetail;
  FAlias = NomDataBase;
  // The number of levels belongs to the database searched, so it is read again at each call; it
  // decides which lists show and how deep the tree goes.
  FNiveaux = NombreNiveauxAna(Base());
  Libelles[1]->setVisible(FNiveaux > 1);
  Listes[1]->setVisible(FNiveaux > 1);
  Libelles[2]->setVisible(FNiveaux == 3);
  Listes[2]->setVisible(FNiveaux == 3);
  if (FNiveaux > 0) ConstruireArbre();
  const std::string codes[] = {N1, N2, N3};
  // The tree is built first because each text set here runs ListeChange, which moves the tree to
  // the section given: with A and 1, first to A, then to 1 under A.
  for (int n = 0; n < 3; ++n) Listes[static_cast<size_t>(n)]->setText(QRech(codes[n]));
  // Filled once all the texts are in place, since the codes offered at levels 2 and 3 depend on
  // those held by the lists above.
  for (int n = 1; n <= 3; ++n) RemplirCodes(n);
  if (Trim(N1 + N2 + N3).empty()) Listes[0]->AfficherListe();
  return ExecuterModal(*this) == mrOk;
}

void TFormRechSectionAna::ConstruireArbre() {
  Arbre->clear();
  // The open dossier's sections come from the shared table, another dossier's from its own.
  FSections.clear();
  // Both sources deliver the rows sorted by the three codes, which the parent search below
  // requires.
  if (Base() == BaseDossier) {
    TKELTable& t = SectionsDossier();
    for (t.First(); !t.Eof(); t.Next())
      FSections.push_back({t.FieldByName("SEC_N1").AsString(), t.FieldByName("SEC_N2").AsString(),
                           t.FieldByName("SEC_N3").AsString(), t.FieldByName("SEC_LIB").AsString()});
  } else {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Base(), "SELECT SEC_N1, SEC_N2, SEC_N3, SEC_LIB FROM SECTION_ANA ORDER BY SEC_N1, SEC_N2, SEC_N3");
    for (q->First(); !q->Eof(); q->Next())
      FSections.push_back({q->FieldByName("SEC_N1").AsString(), q->FieldByName("SEC_N2").AsString(),
                           q->FieldByName("SEC_N3").AsString(), q->FieldByName("SEC_LIB").AsString()});
  }
  QTreeWidgetItem* racine = nullptr;
  QTreeWidgetItem* niveau2 = nullptr;
  const QColor couleurs[] = {Qt::black, Qt::blue, Qt::darkGreen};
  for (const TSectionLue& section : FSections) {
    const std::string& n1 = section.N1;
    const std::string& n2 = section.N2;
    const std::string& n3 = section.N3;
    int niveau = 0;
    QTreeWidgetItem* parent = nullptr;
    std::string code;
    // The level follows from which codes are empty: (A, "", "") is level 1, (A, 1, "") level 2 and
    // (A, 1, X) level 3. The parent is not looked up by code, it is the last node met one level
    // higher, so these three rows must come in that order.
    if (n2.empty()) {
      if (n1.empty()) continue;
      niveau = 1;
      code = n1;
    } else if (n3.empty()) {
      // A row deeper than the dossier's number of levels, or met before any possible parent, gets
      // no node. It stays in FSections all the same.
      if (FNiveaux < 2 || racine == nullptr) continue;
      niveau = 2;
      parent = racine;
      code = n2;
    } else {
      if (FNiveaux < 3 || niveau2 == nullptr) continue;
      niveau = 3;
      parent = niveau2;
      code = n3;
    }
    auto* noeud = parent == nullptr ? new QTreeWidgetItem(Arbre) : new QTreeWidgetItem(parent);
    noeud->setText(0, QRech(code + " - " + section.Lib));
    noeud->setData(0, RoleNiveau, niveau);
    noeud->setData(0, RoleCode, QRech(code));
    noeud->setForeground(0, couleurs[niveau - 1]);
    if (niveau == 1) {
      racine = noeud;
      // A new root closes the branch before it. Otherwise a level-3 row with no level-2 row of its
      // own would hang under the previous root.
      niveau2 = nullptr;
    } else if (niveau == 2) {
      niveau2 = noeud;
    }
  }
}

void TFormRechSectionAna::ListeChange() {
  if (FSuspendu) return;
  std::string tape;
  // The codes are joined without a separator, as are those of each node's path below: A and 1 in
  // the lists give "A1", which the node 1 under A matches.
  for (const TEditListe* l : Listes) tape += Trim(l->Texte());
  if (tape.empty()) return;
  const QString debut = QRech(tape);
  // Nodes are visited from top to bottom, each parent before its children, and the first whose
  // path begins with the text is taken. When none does, the current node stays where it was.
  for (QTreeWidgetItemIterator it(Arbre); *it; ++it) {
    QString chemin;
    for (QTreeWidgetItem* n = *it; n != nullptr; n = n->parent()) chemin.prepend(n->data(0, RoleCode).toString());
    if (chemin.startsWith(debut)) {
      const bool ancien = FSuspendu;
      // Without this, ArbreSelection would write the node's full code over what is being typed: a
      // 6 that reaches 601 would turn into 601 under the user's fingers.
      FSuspendu = true;
      Arbre->setCurrentItem(*it);
      FSuspendu = ancien;
      return;
    }
  }
}

// Offers the codes of one level that fit those held by the lists above. The open dossier is served
// from FSections, with no query; another dossier is queried at each call.
void TFormRechSectionAna::RemplirCodes(int Niveau) {
  const std::string l1 = Trim(Listes[0]->Texte()), l2 = Trim(Listes[1]->Texte());
  std::vector<std::string> codes;
  if (Base() == BaseDossier) {
    // The sections read at opening, in key order; a code is not repeated after itself.
    for (const TSectionLue& s : FSections) {
      // With the sections (A), (A, 1), (A, 2) and (A, 2, X), level 2 under A offers 1 and 2, and
      // level 3 under A and 2 offers X. The code stays empty for a row that does not fit, and the
      // row is then skipped.
      std::string code;
      if (Niveau == 1 && s.N2.empty() && s.N3.empty())
        code = s.N1;
      else if (Niveau == 2 && s.N1 == l1 && s.N3.empty())
        code = s.N2;
      else if (Niveau == 3 && s.N1 == l1 && s.N2 == l2)
        code = s.N3;
      if (!code.empty() && (codes.empty() || codes.back() != code)) codes.push_back(code);
    }
  } else {
    std::string requete;
    if (Niveau == 1)
      requete = "SELECT DISTINCT SEC_N1 FROM SECTION_ANA ORDER BY SEC_N1 ASC";
    else if (Niveau == 2)
      requete = "SELECT DISTINCT SEC_N2 FROM SECTION_ANA WHERE (SEC_N2 <> '') AND (SEC_N1 = " + Jet(l1) +
                ") ORDER BY SEC_N2 ASC";
    else
      requete = "SELECT DISTINCT SEC_N3 FROM SECTION_ANA WHERE (SEC_N3 <> '') AND (SEC_N2 = " + Jet(l2) +
                ") AND (SEC_N1 = " + Jet(l1) + ") ORDER BY SEC_N3 ASC";
    // The field name follows the level, so level 2 reads SEC_N2, the one column its statement
    // selects.
    codes = Codes(Base(), requete, Format("SEC_N%d", Niveau));
  }
  Listes[static_cast<size_t>(Niveau - 1)]->SetListeCode(codes);
}

// Run when a list loses the focus, to drop codes that no longer form a known section with the
// others. The open dossier is checked by full key in the shared table, another dossier by a count.
void TFormRechSectionAna::QuitterListe(int Niveau) {
  const std::string l1 = Trim(Listes[0]->Texte()), l2 = Trim(Listes[1]->Texte()), l3 = Trim(Listes[2]->Texte());
  const bool dossier = Base() == BaseDossier;
  const bool suspendu = FSuspendu;
  // The clears below would otherwise run ListeChange and move the tree. The former value is put
  // back at the end, not false, so that a call made while suspended does not lift the suspension.
  FSuspendu = true;
  if (Niveau == 1) {
    if (dossier) {
      // With level 2 empty the key is the level-1 section itself. With A and 1, the section (A, 1,
      // "") must exist for the 1 to stay.
      if (!SectionDossierExiste(l1, l2, "")) Listes[1]->clear();
    } else if (!Existe(Base(), "(SEC_N1 = " + Jet(l1) + ") AND (SEC_N2 = " + Jet(l2) + ")")) {
      // This count ignores level 3, so a single row (A, 1, X) is enough to keep 1 under A.
      Listes[1]->clear();
      Listes[2]->clear();
    }
  } else if (Niveau == 2) {
    const bool existe = dossier ? SectionDossierExiste(l1, l2, l3)
                                : Existe(Base(), "(SEC_N1 = " + Jet(l1) + ") AND (SEC_N2 = " + Jet(l2) +
                                                     ") AND (SEC_N3 = " + Jet(l3) + ")");
    if (!existe && dossier) {
      Listes[1]->clear();
      Listes[2]->clear();
    } else if (!existe) {
      Listes[2]->clear();
    }
  }
  FSuspendu = suspendu;
}

void TFormRechSectionAna::ArbreSelection() {
  QTreeWidgetItem* noeud = Arbre->currentItem();
  // There is no current node once the tree is cleared, and a move made by ListeChange must not
  // come back to the lists.
  if (noeud == nullptr || FSuspendu) return;
  FSuspendu = true;
  std::array<std::string, 3> codes;
  // Climbs from the node to its root, storing each code at its level minus one. The node 1 under A
  // gives A, 1 and an empty third code, which also clears any level-3 code left in its list.
  for (QTreeWidgetItem* n = noeud; n != nullptr; n = n->parent())
    codes[static_cast<size_t>(n->data(0, RoleNiveau).toInt() - 1)] = n->data(0, RoleCode).toString().toStdString();
  for (size_t n = 0; n < 3; ++n) Listes[n]->setText(QRech(codes[n]));
  FSuspendu = false;
}

// The answer is the tree's current node, not the text of the lists. Without a node the window
// closes as cancelled; a double click on a node ends here too.
void TFormRechSectionAna::BitBtnOKClick() {
  QTreeWidgetItem* noeud = Arbre->currentItem();
  if (noeud == nullptr) {
    done(mrCancel);
    return;
  }
  // When a detail section is required, only a node of the deepest level is accepted: with three
  // levels, a level-2 node shows the message and the window stays open.
  if (FDetail && noeud->data(0, RoleNiveau).toInt() != FNiveaux) {
    AfficherMessage("Vous devez sélectionner le niveau le plus fin !", mtWarning, mbOKSeul);
    return;
  }
  std::array<std::string, 3> codes;
  for (QTreeWidgetItem* n = noeud; n != nullptr; n = n->parent())
    codes[static_cast<size_t>(n->data(0, RoleNiveau).toInt() - 1)] = n->data(0, RoleCode).toString().toStdString();
  N1 = codes[0];
  N2 = codes[1];
  N3 = codes[2];
  done(mrOk);
}

bool TFormRechSectionAna::eventFilter(QObject* Objet, QEvent* Evenement) {
  for (int n = 0; n < 3; ++n) {
    if (Objet != Listes[static_cast<size_t>(n)]) continue;
    // The codes are rebuilt on entry because the lists above may have changed since the last
    // visit. Both focus events then go on to the list, which still needs them.
    if (Evenement->type() == QEvent::FocusIn) RemplirCodes(n + 1);
    else if (Evenement->type() == QEvent::FocusOut) QuitterListe(n + 1);
  }
  if (Objet == Arbre && Evenement->type() == QEvent::KeyPress) {
    const QString t = static_cast<QKeyEvent*>(Evenement)->text();
    if (t == "+") {
      Arbre->expandAll();
      // The key is consumed, otherwise the tree would also apply its own action for it to the
      // current node.
      return true;
    }
    if (t == "-") {
      Arbre->collapseAll();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// ---- Non-hierarchical ----------------------------------------------------------------------------------------

TFormRechSectionAnaNonHierarchique::TFormRechSectionAnaNonHierarchique(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormRechSectionAnaNonHierarchique");
  setWindowTitle("Recherche de section analytique non hierarchisée");
  auto* principal = new QVBoxLayout(this);
  BandeNiveaux(this, principal, Libelles, Listes, BitBtnEffacer);
  for (int n = 0; n < 3; ++n) {
    auto* groupe = new QGroupBox(QString("Niveau %1").arg(n + 1), this);
    groupe->setObjectName(QString("GroupBoxN%1").arg(n + 1));
    auto* grille = new QTableWidget(0, 2, groupe);
    grille->setObjectName(QString("GrilleN%1").arg(n + 1));
    grille->setHorizontalHeaderLabels({"Code", "Libellé"});
    grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    grille->setSelectionMode(QAbstractItemView::SingleSelection);
    grille->verticalHeader()->setDefaultSectionSize(18);
    grille->verticalHeader()->hide();
    grille->setColumnWidth(0, 95);
    grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* disposition = new QVBoxLayout(groupe);
    disposition->addWidget(grille);
    principal->addWidget(groupe);
    Groupes[static_cast<size_t>(n)] = groupe;
    Grilles[static_cast<size_t>(n)] = grille;
    // The grid's row followed as the user moves it, by the keys or the mouse: a click that moved the row was
    // handled with the move, a click on the current row is handled on its own.
    grille->viewport()->installEventFilter(this);
    // The focus test separates the user's moves from those made by Charger or by ListeChange,
    // where the focus is elsewhere and the list must keep its text. A move within the same row has
    // nothing new to copy.
    connect(grille, &QTableWidget::currentCellChanged, this, [this, n, grille](int Ligne, int, int Precedente, int) {
      if (Ligne == Precedente || !grille->hasFocus()) return;
      FLigneSuivie[static_cast<size_t>(n)] = true;
      SuivreLigne(n + 1);
    });
    connect(grille, &QTableWidget::cellClicked, this, [this, n] {
      // A click on another row goes: press, mark lowered; row changed, mark raised and row
      // handled; click, mark found and lowered, nothing more. Without the mark an error message
      // would appear twice for one click.
      if (std::exchange(FLigneSuivie[static_cast<size_t>(n)], false)) return;
      SuivreLigne(n + 1);
    });
    connect(Listes[static_cast<size_t>(n)], &QLineEdit::textChanged, this, [this, n] { ListeChange(n + 1); });
  }
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  BoutonsOKAnnuler(this, bas, BitBtnOK, BitBtnAnnuler);
  principal->addLayout(bas);
  connect(BitBtnEffacer, &QPushButton::clicked, this, [this] {
    for (TEditListe* l : Listes) l->clear();
    Listes[0]->setFocus();
    Listes[0]->AfficherListe();
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

QTableWidget& TFormRechSectionAnaNonHierarchique::GrilleNiveau(int Niveau) const {
  // Keeps the array index within 0 to 2; any other level is a business error.
  if (Niveau < 1 || Niveau > 3) throw EGestion("Le niveau d'analytique n'est pas correct.");
  return *Grilles[static_cast<size_t>(Niveau - 1)];
}

bool TFormRechSectionAnaNonHierarchique::AfficherFeuille(const std::string& Niveau1, const std::string& Niveau2,
                                                         const std::string& Niveau3, bool SelectDetail,
                                                         const std::string& NomDataBase) {
  N1 = Trim(Niveau1);
  N2 = Trim(Niveau2);
  N3 = Trim(Niveau3);
  FDetail = SelectDetail;
  FAlias = Trim(NomDataBase).empty() ? std::string(BaseDossier) : Trim(NomDataBase);
  // The lists get their codes here, so this must come before the level-1 list is opened.
  Charger();
  // The level-1 list opens with the window, on the code given as on an empty one.
  Listes[0]->AfficherListe();
  return ExecuterModal(*this) == mrOk;
}

void TFormRechSectionAnaNonHierarchique::Charger() {
  FNiveaux = NombreNiveauxAna(FAlias);
  const int hauteurs[3][3] = {{405, 0, 0}, {200, 200, 0}, {136, 136, 136}};
  const std::string codes[] = {N1, N2, N3};
  // The texts set in the loop must not search the grids, where the row of the code given has just
  // been selected.
  FSuspendu = true;
  for (int n = 1; n <= 3; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    // The groups share the height by number of levels: with two, 200 each and the third gets 0,
    // which also hides it. A number outside 1 to 3 hides all the groups, while the first list
    // stays visible through the max below.
    const int hauteur = FNiveaux >= 1 && FNiveaux <= 3 ? hauteurs[FNiveaux - 1][i] : 0;
    Groupes[i]->setFixedHeight(hauteur);
    Groupes[i]->setVisible(hauteur > 0);
    const std::string nom = LibelleNiveauAna(n, FAlias);
    Libelles[i]->setText(QRech(nom));
    Groupes[i]->setTitle(QRech(nom));
    Libelles[i]->setVisible(n <= std::max(1, FNiveaux));
    Listes[i]->setVisible(n <= std::max(1, FNiveaux));
    QTableWidget& grille = *Grilles[i];
    grille.setRowCount(0);
    if (n <= FNiveaux) {
      // Each level is read on its own, whatever the codes of the other levels. There is no
      // DISTINCT, so a code carried by several sections has a row for each, with that section's
      // label.
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          FAlias, Format("SELECT SEC_N%d, SEC_LIB FROM SECTION_ANA WHERE SEC_N%d <> '' ORDER BY SEC_N%d", n, n, n));
      const std::string champ = Format("SEC_N%d", n);
      for (q->First(); !q->Eof(); q->Next()) {
        const int r = grille.rowCount();
        grille.insertRow(r);
        auto* code = new QTableWidgetItem(QRech(q->FieldByName(champ).AsString()));
        QFont gras = code->font();
        gras.setBold(true);
        code->setFont(gras);
        grille.setItem(r, 0, code);
        grille.setItem(r, 1, new QTableWidgetItem(QRech(q->FieldByName("SEC_LIB").AsString())));
        // When the code given has several rows, the last one ends up selected.
        if (q->FieldByName(champ).AsString() == codes[i]) grille.selectRow(r);
      }
      // The blank row put in an empty grid has no items, which is why GrilleClick and ListeChange
      // test the item for null before reading it.
      if (grille.rowCount() == 0) grille.setRowCount(1);
    }
    Listes[i]->setText(QRech(codes[i]));
    Listes[i]->SetListeCode(
        Codes(FAlias, Format("SELECT DISTINCT SEC_N%d FROM SECTION_ANA ORDER BY SEC_N%d ASC", n, n), Format("SEC_N%d", n)));
  }
  FSuspendu = false;
}

// Copies the current row's code to the list of its level. The code is first looked up again in the
// database, as its section may have gone since the grid was filled; the exception then leaves the
// list unchanged.
void TFormRechSectionAnaNonHierarchique::GrilleClick(int Niveau) {
  QTableWidget& grille = GrilleNiveau(Niveau);
  const int r = grille.currentRow();
  if (r < 0 || grille.item(r, 0) == nullptr) return;
  const std::string code = Trim(grille.item(r, 0)->text().toStdString());
  if (!Existe(FAlias, Format("SEC_N%d = ", Niveau) + Jet(code))) throw EGestion(Format("Compte \"%s\" non trouvé !", code));
  // Without this, ListeChange would search for the code and jump to its first row, losing the row
  // clicked when the code has several.
  FSuspendu = true;
  Listes[static_cast<size_t>(Niveau - 1)]->setText(QRech(code));
  FSuspendu = false;
}

void TFormRechSectionAnaNonHierarchique::SuivreLigne(int Niveau) {
  // Both callers are signal handlers, and an exception must not pass through Qt's event loop.
  try {
    GrilleClick(Niveau);
  } catch (const EGestion& e) {
    // The business error of the grid, shown as any unhandled one: the window stays open.
    AfficherMessage(e.what(), mtError, mbOKSeul);
  }
}

bool TFormRechSectionAnaNonHierarchique::eventFilter(QObject* Objet, QEvent* Evenement) {
  // The press reaches the viewport's filter before the grid changes row, so the mark is down when
  // the move comes. This also clears a mark left by the arrow keys, which no click follows;
  // otherwise the next click on the current row would be ignored.
  if (Evenement->type() == QEvent::MouseButtonPress)
    for (size_t n = 0; n < 3; ++n)
      if (Objet == Grilles[n]->viewport()) FLigneSuivie[n] = false;
  return TFicheBDD::eventFilter(Objet, Evenement);
}

void TFormRechSectionAnaNonHierarchique::ListeChange(int Niveau) {
  if (FSuspendu) return;
  QTableWidget& grille = GrilleNiveau(Niveau);
  const QString tape = QRech(Trim(Listes[static_cast<size_t>(Niveau - 1)]->Texte()));
  // An emptied list leaves the grid on its row, as any code begins with an empty text.
  if (tape.isEmpty()) return;
  for (int r = 0; r < grille.rowCount(); ++r)
    if (grille.item(r, 0) != nullptr && grille.item(r, 0)->text().startsWith(tape)) {
      // The list has the focus while the user types, so this move is not copied back and the text
      // typed stays as it is.
      grille.setCurrentCell(r, 1);
      return;
    }
}

void TFormRechSectionAnaNonHierarchique::BitBtnOKClick() {
  // The second bound protects the array of three lists. Without FDetail an empty level is accepted
  // and comes back as an empty code.
  for (int n = 1; n <= FNiveaux && n <= 3; ++n) {
    TEditListe* liste = Listes[static_cast<size_t>(n - 1)];
    if (FDetail && Trim(liste->Texte()).empty()) {
      AfficherMessage("Vous devez sélectionner tous les niveaux !", mtWarning, mbOKSeul);
      liste->setFocus();
      return;
    }
  }
  // The codes come from the lists, so a typed text counts even when no grid row begins with it.
  N1 = Trim(Listes[0]->Texte());
  N2 = Trim(Listes[1]->Texte());
  N3 = Trim(Listes[2]->Texte());
  done(mrOk);
}

// ---- Components ----------------------------------------------------------------------------------------------

namespace {

// The window run on the component's codes, which take the window's back whatever the outcome.
template <typename TFenetre, typename TComposant>
bool ExecuterRecherche(TComposant& Composant) {
  // Both windows offer the same call and the same N1 to N3, so one template serves them. The
  // window lives on the stack, and its codes must be copied before the return destroys it.
  TFenetre f;
  const bool ok = f.AfficherFeuille(Composant.N1, Composant.N2, Composant.N3, Composant.Detail, Composant.DatabaseName);
  // After a cancel these are the codes the window received, trimmed by the non-hierarchical one.
  Composant.N1 = f.N1;
  Composant.N2 = f.N2;
  Composant.N3 = f.N3;
  return ok;
}

}  // namespace

bool TRechSectionAna::Executer() { return ExecuterRecherche<TFormRechSectionAna>(*this); }

bool TRechSectionAnaNonHierarchique::Executer() {
  return ExecuterRecherche<TFormRechSectionAnaNonHierarchique>(*this);
}

// Code and Automatique are written only when a key has been chosen; on false they keep the
// caller's values.
bool ChoisirCleRepartition(bool AutomatiquesSeules, const std::string& Titre, std::string& Code, bool& Automatique) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseDossier, std::string("SELECT CR_CODE, CR_LIB, CR_AUTO FROM CLE_REPARTITION ") +
                                            (AutomatiquesSeules ? "WHERE CR_AUTO = TRUE " : "") + "ORDER BY CR_CODE");
  // The list works on the query itself and the fields are read from its current row afterwards.
  // The empty test refuses an OK given on a list without rows, where there would be no row to
  // read.
  if (!ChoisirEnregListe(*q, {.Titre = Titre, .NomChamp = "Code", .Champ = "CR_CODE",
                              .Titres = {{"CR_LIB", "Libellé"}, {"CR_AUTO", "Auto."}}}) ||
      q->IsEmpty())
    return false;
  Code = q->FieldByName("CR_CODE").AsString();
  Automatique = q->FieldByName("CR_AUTO").AsBoolean();
  return true;
}

}  // namespace kel
