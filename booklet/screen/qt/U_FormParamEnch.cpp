// The chain parameters window (see U_FormParamEnch.h).
#include "booklet/screen/qt/U_FormParamEnch.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/screen/U_ParamEnchainements.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ElementsDialogue.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"

namespace kel {

namespace {
std::string Lt(const std::string& T) { return KELValSQLJet::Instance().Texte(T); }
// True gives the delivered base, false the firm's. The SQL writes issued directly below use
// `Base(false)`; the delivered base is only queried.
TKELDataBase& Base(bool Standard) {
  return Standard ? DataModuleBDDPlaq().DatabaseC_PLAQVR() : DataModuleBDDPlaq().DatabaseC_PLAQPERS();
}
// Only mrYes counts as agreement, so closing the box any other way is a refusal.
bool Confirmer(const std::string& Texte) { return KelMessageDlg::Afficher(Texte, mtConfirmation, mbYesNo) == mrYes; }
// The delivered base's chains labelled "x..." are withdrawn ones.
bool ChaineRetiree(const std::string& Libelle) { return !Libelle.empty() && Libelle[0] == 'x'; }

// A chain chosen in the chooser over the chains of a base (the withdrawn ones left out when MasquerRetires),
// opened on Courant; empty on Cancel.
std::string ChoisirEnchainement(bool Standard, bool MasquerRetires, const std::string& Titre, const std::string& Courant) {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable(Base(Standard), "ENCHAINEMENT", "PrimaryKey", false, mcComplet);
  if (MasquerRetires) {
    t->SetOnFilterRecord([](TMemTable& D, bool& Accepte) { Accepte = !ChaineRetiree(D.FieldByName("ENC_LIB").AsString()); });
    t->SetFiltered(true);
  }
  t->Open();
  // An empty table gives the same empty string as Cancel, so callers need a single test for
  // "nothing chosen".
  if (t->IsEmpty()) return std::string();
  // The result is not tested because Courant only decides the opening row; an unknown code still
  // lets the user choose.
  if (!Courant.empty()) t->Locate("ENC_CODE", {Variant(Courant)}, 0);
  TDataSource source;
  source.SetDataSet(t.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = Titre;
  choix.NomChamp = "Code";
  choix.ChampRech = "ENC_CODE";
  choix.TitresColonnes = {{"ENC_CODE", "Code"}, {"ENC_LIB", "Libellé"}};
  choix.Majuscule = ecUpperCase;
  // The choice is read back from the table's current record, which the chooser shares through
  // `source`. The table therefore has to stay open and positioned until the code has been copied
  // out.
  if (!choix.Executer() || t->IsEmpty()) return std::string();
  return t->FieldByName("ENC_CODE").AsString();
}
}  // namespace

// Builds the widgets and their connections without reading a base. The lists stay empty until
// SetVeltaRomis or PositionnerEnchPerso loads them, so one of these has to be called before the
// window is of use.
TFormParamEnch::TFormParamEnch(QWidget* Parent) : TFormParam(Parent) {
  setWindowTitle(QString::fromUtf8("Paramétrage des enchaînements"));
  ListeEnch = new QListWidget(this);
  EditCode = new QLineEdit(this);
  // The key of a chain is given as it is added; only its label is edited.
  EditCode->setReadOnly(true);
  EditLibelle = new QLineEdit(this);
  EditLibelle->setMaxLength(128);
  GridLignes = new QTableWidget(0, 3, this);
  GridLignes->setHorizontalHeaderLabels({QString::fromUtf8("Code état"), "Ordre", QString::fromUtf8("Libellé")});
  GridLignes->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridLignes->setSelectionMode(QAbstractItemView::SingleSelection);
  GridLignes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridEtats = new QTableWidget(0, 2, this);
  GridEtats->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridEtats->setSelectionMode(QAbstractItemView::SingleSelection);
  GridEtats->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridEtats->verticalHeader()->hide();
  GridEtats->horizontalHeader()->setStretchLastSection(true);
  GridEtats->horizontalHeader()->setSectionsClickable(true);
  GridEtats->horizontalHeader()->setSortIndicatorShown(true);
  EditRecherche = new QLineEdit(this);
  RadioBaseStandard = new QRadioButton("Base standard", this);
  RadioBasePerso = new QRadioButton(QString::fromUtf8("Base personnalisée"), this);
  RadioBaseStandard->setChecked(true);
  // Makes an arrow button with a tooltip; the arrow is its whole face unless the caller switches
  // the style to text.
  const auto bouton = [this](Qt::ArrowType Fleche, const char* Bulle) {
    auto* b = new QToolButton(this);
    b->setArrowType(Fleche);
    b->setToolTip(QString::fromUtf8(Bulle));
    return b;
  };
  BtnPremier = bouton(Qt::LeftArrow, "Premier");
  BtnPremier->setText("|<");
  // Without the text-only style the button would show the same left arrow as BtnPrecedent, and
  // "|<" would not appear.
  BtnPremier->setToolButtonStyle(Qt::ToolButtonTextOnly);
  BtnPrecedent = bouton(Qt::LeftArrow, "Précédent");
  BtnSuivant = bouton(Qt::RightArrow, "Suivant");
  BtnDernier = bouton(Qt::RightArrow, "Dernier");
  BtnDernier->setText(">|");
  BtnDernier->setToolButtonStyle(Qt::ToolButtonTextOnly);
  BtnChercher = new QPushButton("&Chercher...", this);
  BtnAjouterEnch = new QPushButton("&Ajouter ench...", this);
  BtnSupprEnch = new QPushButton("&Suppr ench...", this);
  BtnMonter = bouton(Qt::UpArrow, "Monter");
  BtnDescendre = bouton(Qt::DownArrow, "Descendre");
  BtnAjouterEtat = new QPushButton(QString::fromUtf8("Ajouter &état"), this);
  BtnMenuAjouterEtat = new QToolButton(this);
  BtnMenuAjouterEtat->setArrowType(Qt::DownArrow);
  // The button has no click handler of its own: pressing it opens the import menu at once.
  BtnMenuAjouterEtat->setPopupMode(QToolButton::InstantPopup);
  auto* menuImport = new QMenu(BtnMenuAjouterEtat);
  ActionImportStandard = menuImport->addAction("Import depuis la base standard");
  ActionImportPerso = menuImport->addAction(QString::fromUtf8("Import depuis la base personnalisée"));
  BtnMenuAjouterEtat->setMenu(menuImport);
  BtnEffacerLigne = new QPushButton("Effacer &ligne", this);
  BtnImport = new QPushButton("Import ench...", this);
  BtnImport->setToolTip("Importe les états d'un enchainement de la base standard");
  BtnFermer = new QPushButton("&Fermer", this);

  // The editing buttons from the top: a hidden one leaves its place to those below it.
  auto* boutons = new QVBoxLayout;
  boutons->addWidget(BtnAjouterEnch);
  boutons->addWidget(BtnSupprEnch);
  auto* deplacer = new QHBoxLayout;
  deplacer->addWidget(BtnMonter);
  deplacer->addWidget(BtnDescendre);
  deplacer->addStretch();
  boutons->addLayout(deplacer);
  boutons->addWidget(BtnEffacerLigne);
  auto* ajouterEtat = new QHBoxLayout;
  ajouterEtat->setSpacing(0);
  ajouterEtat->addWidget(BtnAjouterEtat);
  ajouterEtat->addWidget(BtnMenuAjouterEtat);
  ajouterEtat->addStretch();
  boutons->addLayout(ajouterEtat);
  boutons->addWidget(BtnImport);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  auto* navigateur = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier, BtnChercher})
    navigateur->addWidget(w);
  auto* gauche = new QVBoxLayout;
  gauche->addLayout(navigateur);
  gauche->addWidget(EditCode);
  gauche->addWidget(EditLibelle);
  gauche->addWidget(ListeEnch);
  auto* l = new QHBoxLayout(this);
  l->addLayout(gauche);
  l->addWidget(GridLignes);
  l->addLayout(boutons);
  auto* etats = new QVBoxLayout;
  etats->addWidget(new QLabel("Etats disponibles", this));
  etats->addWidget(GridEtats, 1);
  auto* recherche = new QHBoxLayout;
  recherche->addWidget(new QLabel("Recherche rapide", this));
  recherche->addWidget(EditRecherche);
  etats->addLayout(recherche);
  auto* origine = new QGroupBox(QString::fromUtf8("Origine des états à sélectionner"), this);
  auto* radios = new QVBoxLayout(origine);
  radios->addWidget(RadioBaseStandard);
  radios->addWidget(RadioBasePerso);
  etats->addWidget(origine);
  l->addLayout(etats, 1);
  resize(1000, 560);

  // The lines' context menu; its keys themselves go through the grid's key handler.
  GridLignes->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionEffacerLigne = new QAction("Effacer ligne", GridLignes);
  ActionEffacerLigne->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  ActionMonter = new QAction(QString::fromUtf8("Décaler vers le haut"), GridLignes);
  ActionMonter->setShortcut(QKeySequence(Qt::Key_F5));
  ActionDescendre = new QAction(QString::fromUtf8("Décaler vers le bas"), GridLignes);
  ActionDescendre->setShortcut(QKeySequence(Qt::Key_F6));
  for (QAction* a : {ActionEffacerLigne, ActionMonter, ActionDescendre}) {
    // With the widget context F5, F6 and Ctrl+Delete belong to the lines grid alone, so
    // Ctrl+Delete typed in the label or search edit keeps its text-editing meaning.
    a->setShortcutContext(Qt::WidgetShortcut);
    GridLignes->addAction(a);
  }
  GridLignes->installEventFilter(this);

  connect(BtnPremier, &QToolButton::clicked, this, [this] { Naviguer(0); });
  // On the first row this asks for row -1, which Naviguer ignores, so the lambdas need no bounds
  // of their own.
  connect(BtnPrecedent, &QToolButton::clicked, this, [this] { Naviguer(ListeEnch->currentRow() - 1); });
  connect(BtnSuivant, &QToolButton::clicked, this, [this] { Naviguer(ListeEnch->currentRow() + 1); });
  connect(BtnDernier, &QToolButton::clicked, this, [this] { Naviguer(ListeEnch->count() - 1); });
  connect(BtnChercher, &QPushButton::clicked, this, [this] { Chercher(); });
  // The firm's base failing under a command is said in an error box; the window stays.
  connect(BtnAjouterEnch, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { AjouterEnch(); }); });
  connect(BtnSupprEnch, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { SupprimerEnch(); }); });
  connect(BtnMonter, &QToolButton::clicked, this, [this] { ProtegerGestionnaire([this] { Deplacer(-1); }); });
  connect(BtnDescendre, &QToolButton::clicked, this, [this] { ProtegerGestionnaire([this] { Deplacer(1); }); });
  connect(ActionMonter, &QAction::triggered, this, [this] { ProtegerGestionnaire([this] { Deplacer(-1); }); });
  connect(ActionDescendre, &QAction::triggered, this, [this] { ProtegerGestionnaire([this] { Deplacer(1); }); });
  connect(BtnAjouterEtat, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { AjouterEtat(); }); });
  connect(BtnEffacerLigne, &QPushButton::clicked, this, [this] { ProtegerGestionnaire([this] { EffacerLigne(); }); });
  connect(ActionEffacerLigne, &QAction::triggered, this, [this] { ProtegerGestionnaire([this] { EffacerLigne(); }); });
  // Either import: a receiving chain gone meanwhile is said, the window stays.
  const auto importer = [this](void (TFormParamEnch::*Import)()) {
    try {
      (this->*Import)();
    } catch (const EGestion& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  };
  // Each connection stores its own copy of `importer`, which holds `this` by value, so the
  // handlers remain valid after the constructor's local is gone.
  connect(BtnImport, &QPushButton::clicked, this, [importer] { importer(&TFormParamEnch::ImporterEnch); });
  connect(ActionImportStandard, &QAction::triggered, this, [importer] { importer(&TFormParamEnch::ImporterEnch); });
  connect(ActionImportPerso, &QAction::triggered, this, [importer] { importer(&TFormParamEnch::ImporterEnchPerso); });
  // accept() ends in done(), so this button too stores the typed label first and leaves the window
  // open when that fails.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { accept(); });
  connect(GridEtats, &QTableWidget::cellDoubleClicked, this, [this] { ProtegerGestionnaire([this] { AjouterEtat(); }); });
  GridEtats->installEventFilter(this);
  connect(GridEtats->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) { TrierEtats(Colonne == 0); });
  // textEdited reports user typing only, so the setText below does not call this handler again.
  // setText also sends the cursor to the end, hence the saved position: a letter inserted in
  // mid-word leaves the cursor just after it.
  connect(EditRecherche, &QLineEdit::textEdited, this, [this](const QString& Texte) {
    const int curseur = EditRecherche->cursorPosition();
    EditRecherche->setText(Texte.toUpper());
    EditRecherche->setCursorPosition(curseur);
    RechercherEtat(EditRecherche->text());
  });
  // The two radios exclude each other, so listening to one of them catches a change in either
  // direction and reloads the states once.
  connect(RadioBasePerso, &QRadioButton::toggled, this, [this] { RechargerEtats(); });
  // The order matters. When this runs the list is already on the new chain, while FEncAffiche and
  // the edit still hold the previous one. ValiderEnch must store that label before AfficherEnch
  // overwrites both. Going from A to B with a label typed for A thus updates A.
  connect(ListeEnch, &QListWidget::currentRowChanged, this, [this] {
    ValiderEnch();
    EtatNavigation();
    AfficherEnch();
    RechargerLignes();
  });
  // Fires on Enter and on loss of focus. Repeated calls cost nothing, since ValiderEnch writes
  // only when the text differs from the stored label.
  connect(EditLibelle, &QLineEdit::editingFinished, this, [this] { ValiderEnch(); });
}

bool TFormParamEnch::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == GridEtats && Evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    // The key is consumed even when AjouterEtat finds nothing to add, so the grid does not act on
    // Space as well.
    ProtegerGestionnaire([this] { AjouterEtat(); });
    return true;
  }
  // In read-only mode the keys are left to the base class and no editing command is tried.
  if (Objet == GridLignes && Evenement->type() == QEvent::KeyPress && !FVeltaRomis) {
    const auto* touche = static_cast<QKeyEvent*>(Evenement);
    if (touche->key() == Qt::Key_F5 && touche->modifiers() == Qt::NoModifier) {
      ProtegerGestionnaire([this] { Deplacer(-1); });
      return true;
    }
    if (touche->key() == Qt::Key_F6 && touche->modifiers() == Qt::NoModifier) {
      ProtegerGestionnaire([this] { Deplacer(1); });
      return true;
    }
    if (touche->key() == Qt::Key_Delete && touche->modifiers() == Qt::ControlModifier) {
      ProtegerGestionnaire([this] { EffacerLigne(); });
      return true;
    }
  }
  return TFormParam::eventFilter(Objet, Evenement);
}

void TFormParamEnch::SetVeltaRomis(bool Valeur) {
  // FVeltaRomis starts out true, so a first call with true would look like no change. FCharge
  // tells that case apart and lets the first load go through; later calls with the same value
  // return here.
  if (Valeur == FVeltaRomis && FCharge) return;
  // Has to come before the flag changes: ValiderEnch does nothing once FVeltaRomis is true, so a
  // label typed in the firm's base would be lost on switching to the delivered one.
  ValiderEnch();
  FVeltaRomis = Valeur;
  FCharge = true;
  EditLibelle->setReadOnly(Valeur);
  for (QWidget* w : std::initializer_list<QWidget*>{BtnAjouterEnch, BtnSupprEnch, BtnMonter, BtnDescendre, BtnAjouterEtat,
                                                    BtnMenuAjouterEtat, BtnEffacerLigne, RadioBaseStandard, RadioBasePerso})
    w->setEnabled(!Valeur);
  for (QAction* a : {ActionEffacerLigne, ActionMonter, ActionDescendre, ActionImportStandard, ActionImportPerso})
    a->setEnabled(!Valeur);
  // The imports go with the editing; the add-state button then takes the drop-down's place.
  BtnImport->setVisible(!Valeur);
  BtnMenuAjouterEtat->setVisible(!Valeur);
  // isHidden() reflects the setVisible call just made even while the window itself is not shown
  // yet, which isVisible() would not. The width is 100 in read-only mode and 80 when the drop-down
  // sits beside the button.
  BtnAjouterEtat->setFixedWidth(BtnMenuAjouterEtat->isHidden() ? 100 : 80);
  GridLignes->setContextMenuPolicy(Valeur ? Qt::NoContextMenu : Qt::ActionsContextMenu);
  // The code comes from the base just left. If the other base has a chain with the same code it
  // stays current, otherwise the first one is taken. It is returned by value, so it survives the
  // clearing of the list.
  Recharger(EnchainementCourant());
}

std::string TFormParamEnch::EnchainementCourant() const {
  // The code is read from the item's data because its text also carries the label ("CODE -
  // label"). Empty when no chain is current.
  return ListeEnch->currentItem() ? ListeEnch->currentItem()->data(Qt::UserRole).toString().toStdString() : std::string();
}

void TFormParamEnch::Recharger(const std::string& Courant) {
  // Stores a pending label while the list still has the item to update; the reload below then
  // reads the new label from the base.
  ValiderEnch();
  // With signals on, clearing and selecting would run the currentRowChanged handler, and its
  // queries, against a half-filled list. The handler's display steps are run once by hand after
  // the signals are restored.
  ListeEnch->blockSignals(true);
  ListeEnch->clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base(FVeltaRomis), "SELECT ENC_CODE, ENC_LIB FROM ENCHAINEMENT ORDER BY ENC_CODE");
    for (; !q->Eof(); q->Next()) {
      const std::string lib = q->FieldByName("ENC_LIB").AsString();
      if (FVeltaRomis && ChaineRetiree(lib)) continue;
      auto* it = new QListWidgetItem(QString::fromStdString(q->FieldByName("ENC_CODE").AsString() + " - " + lib), ListeEnch);
      it->setData(Qt::UserRole, QString::fromStdString(q->FieldByName("ENC_CODE").AsString()));
      // The label alone is kept beside the code so that AfficherEnch need not cut it out of the
      // displayed text.
      it->setData(Qt::UserRole + 1, QString::fromStdString(lib));
      if (q->FieldByName("ENC_CODE").AsString() == Courant) ListeEnch->setCurrentItem(it);
    }
  }
  // Covers an empty Courant as well as a code that no longer exists. Callers that need one precise
  // chain must therefore compare EnchainementCourant() with it afterwards.
  if (!ListeEnch->currentItem() && ListeEnch->count() > 0) ListeEnch->setCurrentRow(0);
  ListeEnch->blockSignals(false);
  EtatNavigation();
  AfficherEnch();
  RechargerEtats();
  RechargerLignes();
}

void TFormParamEnch::RechargerEtats() {
  // Read only, the delivered base's; else the one chosen.
  const bool standard = FVeltaRomis || RadioBaseStandard->isChecked();
  const int r = GridEtats->currentRow();
  // The current state's code has to be taken before the rows are dropped, to find it again in the
  // new content.
  const QString courant = r >= 0 && GridEtats->item(r, 0) ? GridEtats->item(r, 0)->text() : QString();
  GridEtats->setRowCount(0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Base(standard), "SELECT ETA_CODE, ETA_LIB FROM ETAT");
  for (; !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("ETA_CODE").AsString(), lib = q->FieldByName("ETA_LIB").AsString();
    // The delivered base's states labelled "x..." are withdrawn ones; a chain's own intercalary pages are never offered.
    if ((standard && ChaineRetiree(lib)) || code.find("#INTERCAL_") != std::string::npos) continue;
    const int n = GridEtats->rowCount();
    GridEtats->insertRow(n);
    GridEtats->setItem(n, 0, new QTableWidgetItem(QString::fromStdString(code)));
    GridEtats->setItem(n, 1, new QTableWidgetItem(QString::fromStdString(lib)));
    if (!courant.isEmpty() && code == courant.toStdString()) GridEtats->setCurrentCell(n, 0);
  }
  // The query has no ORDER BY: the rows are put in order here, in the sort last chosen. This call
  // also selects the first row when the former state is gone.
  TrierEtats(FTriCode);
}

// Sorts copies of the texts and writes them back into the same items; the rows themselves do not
// move. Data or formatting attached to an item would therefore stay on its row instead of
// following its state.
void TFormParamEnch::TrierEtats(bool SurCode) {
  FTriCode = SurCode;
  GridEtats->setHorizontalHeaderLabels({QString::fromUtf8(SurCode ? "Code état >" : "Code état"),
                                        QString::fromUtf8(SurCode ? "Libellé" : "Libellé >")});
  // Only draws the arrow. The grid's own sorting is not enabled, so the order comes entirely from
  // the code below.
  GridEtats->horizontalHeader()->setSortIndicator(SurCode ? 0 : 1, Qt::AscendingOrder);
  // Read before the texts are rewritten, since the same row may then hold another state.
  const int r = GridEtats->currentRow();
  const QString courant = r >= 0 && GridEtats->item(r, 0) ? GridEtats->item(r, 0)->text() : QString();
  // Each row's code and label, sorted on the key column (letter case ignored), then on the other.
  std::vector<std::pair<QString, QString>> lignes;
  for (int i = 0; i < GridEtats->rowCount(); ++i) lignes.emplace_back(GridEtats->item(i, 0)->text(), GridEtats->item(i, 1)->text());
  // Sorting on the label, ("E2", "Bilan") and ("E1", "bilan") are equal once case is ignored, so
  // the codes decide and E1 comes first.
  std::stable_sort(lignes.begin(), lignes.end(), [SurCode](const auto& A, const auto& B) {
    const QString& a1 = SurCode ? A.first : A.second;
    const QString& b1 = SurCode ? B.first : B.second;
    const int c = a1.compare(b1, Qt::CaseInsensitive);
    if (c != 0) return c < 0;
    return (SurCode ? A.second : A.first).compare(SurCode ? B.second : B.first, Qt::CaseInsensitive) < 0;
  });
  // -1 means an empty grid and no selection. Otherwise row 0 is the fallback when the former
  // current state is not found.
  int nouvelle = lignes.empty() ? -1 : 0;
  for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
    GridEtats->item(i, 0)->setText(lignes[i].first);
    GridEtats->item(i, 1)->setText(lignes[i].second);
    if (!courant.isEmpty() && lignes[i].first.compare(courant, Qt::CaseInsensitive) == 0) nouvelle = i;
  }
  if (nouvelle >= 0) GridEtats->setCurrentCell(nouvelle, 0);
}

// Scans for the first row whose text in the sorted column is not below the typed text. This needs
// the rows in TrierEtats's order and the same case-insensitive comparison. With ACTIF, BILAN,
// RESULTAT, typing "B" passes ACTIF and stops on BILAN.
void TFormParamEnch::RechercherEtat(const QString& Texte) {
  const int colonne = FTriCode ? 0 : 1, n = GridEtats->rowCount();
  if (n == 0 || Texte.isEmpty()) return;
  int r = 0;
  while (r < n && GridEtats->item(r, colonne)->text().compare(Texte, Qt::CaseInsensitive) < 0) ++r;
  // Text beyond the last row leaves r equal to n, which is brought back to the last row: "Z" over
  // three rows gives 3, then 2.
  GridEtats->setCurrentCell(std::min(r, n - 1), 0);
}

// With no current chain r is -1 and all four buttons go off. With three chains and r = 2, first
// and prior stay on while next and last go off, since 2 < 2 is false.
void TFormParamEnch::EtatNavigation() {
  const int r = ListeEnch->currentRow(), n = ListeEnch->count();
  BtnPremier->setEnabled(r > 0);
  BtnPrecedent->setEnabled(r > 0);
  BtnSuivant->setEnabled(r >= 0 && r < n - 1);
  BtnDernier->setEnabled(r >= 0 && r < n - 1);
}

void TFormParamEnch::Naviguer(int Rang) {
  // Takes in the prior and next buttons at either end, and "last" on an empty list, which asks for
  // -1.
  if (Rang < 0 || Rang >= ListeEnch->count()) return;
  ListeEnch->setCurrentRow(Rang);
}

bool TFormParamEnch::Chercher() {
  // The same flag picks the base and hides the withdrawn chains, so the chooser applies the filter
  // that Recharger applied to the list.
  const std::string code = ChoisirEnchainement(FVeltaRomis, FVeltaRomis, "Sélection", EnchainementCourant());
  if (code.empty()) return false;
  for (int i = 0; i < ListeEnch->count(); ++i)
    if (ListeEnch->item(i)->data(Qt::UserRole).toString().toStdString() == code) {
      // Moving the row runs the currentRowChanged handler, so the label is stored and the chain's
      // lines are shown before this returns.
      ListeEnch->setCurrentRow(i);
      return true;
    }
  // Reached when the chooser, which reads the base itself, returns a chain the list was not loaded
  // with.
  return false;
}

void TFormParamEnch::RechargerLignes(int32_t Ligne) {
  GridLignes->setRowCount(0);
  const std::string enc = EnchainementCourant();
  if (enc.empty()) return;
  TMemTable perso, standard;
  // Loaded once per refresh and used for the label of each line in the loop.
  DataModuleBDDPlaq().ChargerTablesEtats(perso, standard);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      Base(FVeltaRomis), "SELECT EE_CODE, ETA_CODE, EE_ORDRE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = " + Lt(enc) + " ORDER BY EE_ORDRE");
  for (; !q->Eof(); q->Next()) {
    const int r = GridLignes->rowCount();
    GridLignes->insertRow(r);
    const std::string code = q->FieldByName("ETA_CODE").AsString();
    auto* c = new QTableWidgetItem(QString::fromStdString(code));
    // EE_CODE identifies the line itself; EffacerLigne and Deplacer read it back from here, so it
    // must stay on column 0.
    c->setData(Qt::UserRole, q->FieldByName("EE_CODE").AsInteger());
    GridLignes->setItem(r, 0, c);
    GridLignes->setItem(r, 1, new QTableWidgetItem(QString::number(q->FieldByName("EE_ORDRE").AsInteger())));
    GridLignes->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(LibelleLigneEnchainement(code, !FVeltaRomis, perso, standard))));
  }
  // Row 0 is kept when Ligne matches no line. After a move, Ligne finds the moved line at its new
  // row, so repeated F5 or F6 keeps carrying the same one.
  int courante = 0;
  for (int r = 0; r < GridLignes->rowCount(); ++r)
    if (GridLignes->item(r, 0)->data(Qt::UserRole).toInt() == Ligne) courante = r;
  if (GridLignes->rowCount() > 0) GridLignes->setCurrentCell(courante, 0);
}

void TFormParamEnch::AfficherEnch() {
  // FEncAffiche and FLibAffiche are the reference ValiderEnch compares with. They are set together
  // with the edits, so a label just shown counts as unchanged.
  FEncAffiche = EnchainementCourant();
  FLibAffiche = ListeEnch->currentItem() ? ListeEnch->currentItem()->data(Qt::UserRole + 1).toString() : QString();
  EditCode->setText(QString::fromStdString(FEncAffiche));
  EditLibelle->setText(FLibAffiche);
}

// True also means there was nothing to store. The chain updated is FEncAffiche, the one whose
// label is in the edit, and not the list's current row, which may already have moved on.
bool TFormParamEnch::ValiderEnch() {
  if (FVeltaRomis || FEncAffiche.empty() || EditLibelle->text() == FLibAffiche) return true;
  const QString libelle = EditLibelle->text();
  try {
    KELBdd::ExecuterSQL(Base(false), "UPDATE ENCHAINEMENT SET ENC_LIB = " + Lt(libelle.toStdString()) +
                                         " WHERE ENC_CODE = " + Lt(FEncAffiche));
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return false;
  }
  // Changed only after the UPDATE succeeded: after a failure the text still differs from it, and
  // the next call tries again.
  FLibAffiche = libelle;
  // The item is looked up by code because the list's current row may already be another chain.
  for (int i = 0; i < ListeEnch->count(); ++i)
    if (ListeEnch->item(i)->data(Qt::UserRole).toString().toStdString() == FEncAffiche) {
      ListeEnch->item(i)->setText(QString::fromStdString(FEncAffiche) + " - " + libelle);
      ListeEnch->item(i)->setData(Qt::UserRole + 1, libelle);
    }
  return true;
}

void TFormParamEnch::done(int Resultat) {
  // A label that cannot be stored keeps the window open.
  if (!ValiderEnch()) return;
  TFormParam::done(Resultat);
}

void TFormParamEnch::showEvent(QShowEvent* Evenement) {
  TFormParam::showEvent(Evenement);
  // Each showing goes back to the label order, whatever column was chosen before.
  TrierEtats(false);
  // No chain of the firm yet: the first one asked at once, the window closed when it is not given.
  if (!FVeltaRomis && ListeEnch->count() == 0)
    QMetaObject::invokeMethod(this, [this] {
      // Queued, so that showEvent finishes before the modal question opens. The conditions are
      // tested again because the window may have been hidden, switched to read only or filled in
      // the meantime.
      if (isVisible() && !FVeltaRomis && ListeEnch->count() == 0 && !AjouterEnch()) close();
    }, Qt::QueuedConnection);
}

bool TFormParamEnch::PositionnerEnchPerso(const std::string& CodeEnc) {
  SetVeltaRomis(false);
  // Needed even after SetVeltaRomis, which returns at once when the firm's base is already shown
  // and which does not know CodeEnc.
  Recharger(CodeEnc);
  // Recharger falls back on the first chain when CodeEnc is missing, hence the comparison. The
  // test for an empty code stops "" from matching an empty list.
  if (EnchainementCourant() == CodeEnc && !CodeEnc.empty()) return true;
  KelMessageDlg::Afficher("Enchaînement non trouvé !", mtError, mbOKSeul);
  return false;
}

bool TFormParamEnch::AjouterEnch() {
  // A label that cannot be stored stops the addition, since the reload would replace the typed
  // text.
  if (FVeltaRomis || !ValiderEnch()) return false;
  TFormAjoutEnreg dialogue(this);
  dialogue.LabelClePrimaire->setText("Code");
  dialogue.MaskEditClePrimaire->setMaxLength(32);
  if (ExecuterModal(dialogue) != mrOk) return false;
  // Upper-cased through QString so that accented letters are converted too; the existence checks
  // and the INSERT then use the same form of the code.
  const std::string code = QString::fromStdString(dialogue.CodeSaisi()).toUpper().toStdString();
  if (code.empty()) return false;
  // A code already in the firm's base is refused outright, whereas one found only in the delivered
  // base can be confirmed, as the two bases hold their chains separately.
  if (EnchainementPersoExiste(code)) {
    KelMessageDlg::Afficher("Code déjà existant !", mtWarning, mbOKSeul);
    return false;
  }
  if (EnchainementStandardExiste(code) &&
      !Confirmer("ATTENTION : le code \"" + code + "\" est déjà existant dans la base standard !\rSouhaitez-vous continuer ?"))
    return false;
  // Labelled by its code until the label is typed.
  KELBdd::ExecuterSQL(Base(false), "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES (" + Lt(code) + ", " + Lt(code) + ")");
  // Makes the new chain current and puts its provisional label in the edit. Only then can the
  // focus and selection below let the user type straight over it.
  Recharger(code);
  EditLibelle->setFocus();
  EditLibelle->selectAll();
  return true;
}

void TFormParamEnch::SupprimerEnch() {
  const std::string enc = EnchainementCourant();
  if (FVeltaRomis || enc.empty()) return;
  if (!Confirmer("ATTENTION : Vous allez supprimer l'enchaînement \"" + enc + "\"\rSouhaitez-vous continuer ?")) return;
  SupprimerEnchainementPerso(enc);
  // No code to return to, so the first remaining chain becomes current.
  Recharger(std::string());
  // Without a chain left there is nothing to edit. The reload has emptied FEncAffiche, so done()
  // finds no label to store and the window closes.
  if (ListeEnch->count() == 0) reject();
}

void TFormParamEnch::AjouterEtat() {
  const std::string enc = EnchainementCourant();
  const int r = GridEtats->currentRow();
  // ValiderEnch comes last in the test, so a label is written only when a state can really be
  // added.
  if (FVeltaRomis || enc.empty() || r < 0 || !ValiderEnch()) return;
  AjouterEtatEnchainement(enc, GridEtats->item(r, 0)->text().toStdString());
  // No line is passed, so the selection returns to the first line and not to the state just added.
  RechargerLignes();
}

void TFormParamEnch::EffacerLigne() {
  if (FVeltaRomis || GridLignes->currentRow() < 0) return;
  if (!Confirmer("Êtes-vous sûr de vouloir effacer l'enregistrement ?")) return;
  EffacerLigneEnchainement(GridLignes->item(GridLignes->currentRow(), 0)->data(Qt::UserRole).toInt());
  RechargerLignes();
}

void TFormParamEnch::Deplacer(int Pas) {
  const std::string enc = EnchainementCourant();
  const int r = GridLignes->currentRow();
  if (FVeltaRomis || enc.empty() || r < 0) return;
  // Taken before the move, because the row number no longer designates this line once the grid is
  // reloaded.
  const int32_t ligne = GridLignes->item(r, 0)->data(Qt::UserRole).toInt();
  DeplacerLigneEnchainement(enc, ligne, Pas);
  RechargerLignes(ligne);
}

void TFormParamEnch::ImporterEnch() {
  const std::string enc = EnchainementCourant();
  if (FVeltaRomis || enc.empty()) return;
  // Unlike the read-only list, this chooser also offers the withdrawn chains of the delivered
  // base.
  const std::string source = ChoisirEnchainement(true, false, "Sélection d'un enchainement à copier", std::string());
  if (source.empty()) return;
  FModeImportEtat = miStandard;
  CodeEnchainementImport = enc;
  Importer(source);
}

void TFormParamEnch::ImporterEnchPerso() {
  const std::string enc = EnchainementCourant();
  if (FVeltaRomis || enc.empty()) return;
  // Must be noted before Chercher moves the list. Starting on A and choosing B, the import goes
  // from B to A, and Importer then brings the list back to A.
  CodeEnchainementImport = enc;
  // The chooser leaves the list on the source chain.
  if (!Chercher()) return;
  FModeImportEtat = miPerso;
  Importer(EnchainementCourant());
}

void TFormParamEnch::Importer(const std::string& Source) {
  TAttente attente("AttenteImportEnchainement");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Import en cours...");
  // The handler captures by reference, Source included, which holds because `attente` is local and
  // run within this function.
  attente.SurTraitement = [&](TAttente*) {
    ImporterEtatsEnchainement(FModeImportEtat == miStandard, Source, CodeEnchainementImport);
  };
  bool abandon = false;
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // Said by the wait window already.
    abandon = true;
  }
  // Done after an abort too, so the list leaves the source chain and the grid shows the lines the
  // receiving chain now has.
  Recharger(CodeEnchainementImport);
  if (abandon) return;
  // A missing receiver shows up as a different current chain, because Recharger then selects the
  // first one, or none. The exception becomes an error box in the constructor's `importer`.
  if (EnchainementCourant() != CodeEnchainementImport)
    throw EGestion(Format("Enchainement \"%s\" non trouvé !", CodeEnchainementImport));
}

}  // namespace kel
