// The points-in-suspense recap (see F_RecapPtSuspens.h).
#include "revision/dashboard/qt/F_RecapPtSuspens.h"


#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "accounting/qt/EditCompte.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "revision/dashboard/qt/OutilsTableauDeBordQt.h"
#include "revision/qt/F_NotesCompte.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/Selection.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {

// The one shared instance: FormRecapPtSuspens() has it filled on demand, and the destructor sets
// it back to null so that a later call does not find a dangling pointer.
TFormRecapPtSuspens* VariableRecapPtSuspens = nullptr;

// Both conversions take std::string as UTF-8, which is why accented literals elsewhere go through
// QString::fromUtf8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
QColor Couleur(const char* Nom) { return CouleurQt(TGestionCouleur::StringToColorVR(Nom)); }

// The position in this table is the note's Statut value (0, 1, 2): the row's combo is filled in
// this order and its index is stored as it is, so reordering the texts would change what gets
// saved.
const char* const Statuts[] = {"-", "Point en suspens", "Permanent"};

// A chooser over code/label rows, nothing ticked at start (Coche empty); the ticked codes as "A;B;", or false
// when cancelled.
bool ChoisirCodes(const std::vector<std::pair<std::string, std::string>>& Lignes, const std::string& Titre,
                  const char* ChampCode, const char* ChampLib, std::string& Coche) {
  return ChoisirCodesRevision(Lignes, Titre, ChampCode, 10, ChampLib, 150, Coche);
}

}  // namespace

TFormRecapPtSuspens& FormRecapPtSuspens() {
  CreerFiches().CreerFiche(VariableRecapPtSuspens);
  return *VariableRecapPtSuspens;
}

// Builds the controls and wires them, but ticks no radio button and loads nothing. The opening
// state and the first load come from AfficherFeuille and showEvent, so the handlers connected here
// stay idle until then or while FRemplissage is set.
TFormRecapPtSuspens::TFormRecapPtSuspens(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormRecapPtSuspens");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  setWindowTitle("Liste des notes de compte");
  auto* racine = new QVBoxLayout(this);
  AdvColumnGridPtSuspens = new QTableWidget(0, 11, this);
  AdvColumnGridPtSuspens->setObjectName("AdvColumnGridPtSuspens");
  AdvColumnGridPtSuspens->setHorizontalHeaderLabels(
      {"", "Cyc", QString::fromUtf8("N° de compte"), "Note", "Montant", QString::fromUtf8("Catégorie"), "", "Statut",
       QString::fromUtf8("Réglé"), "Collab.", "Date"});
  // The hidden column carries per-row data under user roles: account, type, and for note rows the
  // NP1 text and the note code.
  AdvColumnGridPtSuspens->setColumnHidden(colCache, true);
  AdvColumnGridPtSuspens->verticalHeader()->hide();
  AdvColumnGridPtSuspens->horizontalHeader()->setSectionResizeMode(colNote, QHeaderView::Stretch);
  AdvColumnGridPtSuspens->setWordWrap(true);
  AdvColumnGridPtSuspens->setSelectionBehavior(QAbstractItemView::SelectRows);
  AdvColumnGridPtSuspens->setSelectionMode(QAbstractItemView::SingleSelection);
  AdvColumnGridPtSuspens->setEditTriggers(QAbstractItemView::NoEditTriggers);
  AdvColumnGridPtSuspens->setContextMenuPolicy(Qt::CustomContextMenu);
  // Lets eventFilter see the Space key before the table handles it.
  AdvColumnGridPtSuspens->installEventFilter(this);
  racine->addWidget(AdvColumnGridPtSuspens);

  auto* bande = new QHBoxLayout();
  // Each group fills its button array in the order of the texts, and Filtre() casts the array
  // index to the matching enum. A new choice must therefore take the same place in both.
  auto groupe = [this, bande](const char* Titre, const std::vector<const char*>& Options, auto& Boutons) {
    auto* g = new QGroupBox(QString::fromUtf8(Titre), this);
    auto* l = new QVBoxLayout(g);
    auto* b = new QButtonGroup(g);
    for (size_t i = 0; i < Options.size(); ++i) {
      Boutons[i] = new QRadioButton(QString::fromUtf8(Options[i]), g);
      b->addButton(Boutons[i]);
      l->addWidget(Boutons[i]);
      // A change of choice emits toggled twice, once for the button released and once for the one
      // pressed. Testing Coche keeps it to a single reload.
      connect(Boutons[i], &QRadioButton::toggled, this, [this](bool Coche) {
        if (Coche && !FRemplissage) Recharger();
      });
    }
    bande->addWidget(g);
  };
  groupe("Exercice", {"N", "N+1", "N et N+1", "N-1"}, RadioExercice);
  groupe("Statut", {"Tous", "Pt en suspens", "Permanente"}, RadioStatut);
  groupe("Terminées", {"Tous", "Terminées", "Non terminées"}, RadioTerminees);

  auto* dates = new QGroupBox("Dates", this);
  auto* ld = new QGridLayout(dates);
  CheckBoxDebut = new QCheckBox(QString::fromUtf8("Début"), dates);
  CheckBoxFin = new QCheckBox("Fin", dates);
  DateTimePickerDebut = new QDateTimeEdit(dates);
  DateTimePickerFin = new QDateTimeEdit(dates);
  ld->addWidget(CheckBoxDebut, 0, 0);
  ld->addWidget(DateTimePickerDebut, 0, 1);
  ld->addWidget(CheckBoxFin, 1, 0);
  ld->addWidget(DateTimePickerFin, 1, 1);
  bande->addWidget(dates);
  // Ticking a date box just refills the grid from the notes in memory, since Charger passes the
  // exercise and the account to the query and not the dates. The pickers follow their box even
  // while FRemplissage is set.
  for (QCheckBox* c : {CheckBoxDebut, CheckBoxFin})
    connect(c, &QCheckBox::toggled, this, [this] {
      DateTimePickerDebut->setEnabled(CheckBoxDebut->isChecked());
      DateTimePickerFin->setEnabled(CheckBoxFin->isChecked());
      if (!FRemplissage) RemplirGrille();
    });
  for (QDateTimeEdit* d : {DateTimePickerDebut, DateTimePickerFin})
    connect(d, &QDateTimeEdit::editingFinished, this, [this] {
      if (!FRemplissage) Recharger();
    });

  auto* filtres = new QGridLayout();
  // A null Bouton selects the account field, which can be typed in. With a button the field is
  // read-only, so its content comes from a chooser or from AfficherFeuille.
  auto champ = [this, filtres](int Ligne, const char* Titre, QLineEdit*& Edit, QPushButton** Bouton) {
    filtres->addWidget(new QLabel(QString::fromUtf8(Titre), this), Ligne, 0);
    if (Bouton) {
      Edit = new QLineEdit(this);
    } else {
      // The account: with the dossier's automatic search, the chart searched as the user types, by label after
      // "*" or "+", in a drop-down list.
      Edit = new TEditCompte(this);
    }
    filtres->addWidget(Edit, Ligne, 1);
    if (Bouton) {
      Edit->setReadOnly(true);
      *Bouton = new QPushButton("...", this);
      filtres->addWidget(*Bouton, Ligne, 2);
    }
  };
  champ(0, "Cycle", EditCycle, &BitBtnChoixCycle);
  champ(1, "Catégorie", EditCategorie, &BitBtnCategorie);
  champ(2, "Collab.", EditCollab, &BitBtnChoixCollab);
  champ(3, "Compte", EditCompte, nullptr);
  EditCycle->setObjectName("EditCycle");
  EditCategorie->setObjectName("EditCategorie");
  EditCollab->setObjectName("EditCollab");
  EditCompte->setObjectName("EditCompte");
  EditCompte->setToolTip("Touche F6 pour le choix de compte");
  // editingFinished comes on Enter and on loss of focus, not at each keystroke, so the notes are
  // not queried while the account is being typed.
  connect(EditCompte, &QLineEdit::editingFinished, this, [this] {
    if (!FRemplissage) Recharger();
  });
  connect(BitBtnChoixCycle, &QPushButton::clicked, this, [this] { ChoisirCycles(); });
  connect(BitBtnCategorie, &QPushButton::clicked, this, [this] { ChoisirCategories(); });
  connect(BitBtnChoixCollab, &QPushButton::clicked, this, [this] { ChoisirCollaborateurs(); });
  bande->addLayout(filtres);

  auto* boutons = new QVBoxLayout();
  XPBitBtnVisu = new QPushButton("&Note...", this);
  XPBitBtnEdition = new QPushButton("&Edition", this);
  XPBitBtnrafraichir = new QPushButton(QString::fromUtf8("&Rafraîchir"), this);
  XPBitBtnFermer = new QPushButton("&Fermer", this);
  XPBitBtnVisu->setObjectName("XPBitBtnVisu");
  XPBitBtnEdition->setObjectName("XPBitBtnEdition");
  XPBitBtnrafraichir->setObjectName("XPBitBtnrafraichir");
  XPBitBtnFermer->setObjectName("XPBitBtnFermer");
  for (QPushButton* b : {XPBitBtnVisu, XPBitBtnEdition, XPBitBtnrafraichir, XPBitBtnFermer}) boutons->addWidget(b);
  bande->addLayout(boutons);
  racine->addLayout(bande);
  connect(XPBitBtnVisu, &QPushButton::clicked, this, [this] { VisualiserNote(); });
  connect(XPBitBtnEdition, &QPushButton::clicked, this, [this] { XPBitBtnEditionClick(); });
  connect(XPBitBtnrafraichir, &QPushButton::clicked, this, [this] {
    // Disabled for the time of the load so that a second click cannot start another one.
    XPBitBtnrafraichir->setEnabled(false);
    Recharger();
    XPBitBtnrafraichir->setEnabled(true);
  });
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { close(); });

  PopupMenu = new QMenu(this);
  MenuItemCocherDecocher = PopupMenu->addAction(QString::fromUtf8("Cocher/Décocher"));
  MenuItemVisualiserLaNote = PopupMenu->addAction("Visualiser la note...");
  PopupMenu->addSeparator();
  MenuItemPositionnerCpt = PopupMenu->addAction("Se positionner sur ce compte en révision");
  connect(MenuItemCocherDecocher, &QAction::triggered, this, [this] { CocherDecocher(); });
  connect(MenuItemVisualiserLaNote, &QAction::triggered, this, [this] { VisualiserNote(); });
  connect(MenuItemPositionnerCpt, &QAction::triggered, this, [this] { PositionnerCompte(); });
  // The row under the pointer becomes current before the menu opens, because the menu's actions
  // work on currentRow(). A click below the last row leaves the current row as it was.
  connect(AdvColumnGridPtSuspens, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    const QModelIndex i = AdvColumnGridPtSuspens->indexAt(p);
    if (i.isValid()) AdvColumnGridPtSuspens->setCurrentCell(i.row(), i.column());
    PopupMenu->popup(AdvColumnGridPtSuspens->viewport()->mapToGlobal(p));
  });
  connect(AdvColumnGridPtSuspens, &QTableWidget::cellDoubleClicked, this, [this](int, int Colonne) {
    if (Colonne == colCompte || Colonne == colNote) VisualiserNote();
  });
  // itemChanged is also emitted when the code writes to a cell. Without the FRemplissage test,
  // filling the grid would store the finished state of the rows being built.
  connect(AdvColumnGridPtSuspens, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (!FRemplissage && Item->column() == colRegle) EnregistrerTerminee(Item->row());
  });
  // No button answers Enter: Enter in the account field reloads the list, it must not open a chooser.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

// The test keeps the destruction of some other instance from clearing the shared pointer.
TFormRecapPtSuspens::~TFormRecapPtSuspens() {
  if (VariableRecapPtSuspens == this) VariableRecapPtSuspens = nullptr;
}

// Sets the filters that depend on the caller, then shows the form, modeless when a calling form is
// given and modal otherwise. The other filters are reset by showEvent, which also does the load,
// so the fields set here must be in place before show().
void TFormRecapPtSuspens::AfficherFeuille(bool ExerciceN, QWidget* FicheAppel,
                                          std::function<void(const std::string&)> RafraichirAppelante) {
  FFicheAppelante = FicheAppel;
  FRafraichirAppelante = std::move(RafraichirAppelante);
  FMultiFenetrageActif = FicheAppel != nullptr;
  const int nombre = CompterNotesEnSuspens();
  // The trailing ";" gives a single category the form the choosers return: "A" becomes "A;".
  EditCategorie->setText(Categorie.empty() ? QString() : Q(Categorie + ";"));
  EditCollab->clear();
  EditCycle->setText(Q(Cycle));
  {
    // With its signals blocked, the box cannot trigger a refill before the form is shown;
    // showEvent sets the picker's enabled state afterwards.
    const QSignalBlocker b(CheckBoxDebut);
    CheckBoxDebut->setChecked(false);
  }
  // When opened for points in suspense with none counted, the form is not shown at all and the
  // user just gets the message.
  if (OuverturePtSuspens && nombre == 0) {
    KelMessageDlg::Afficher("Il n'y a aucune note de compte définie comme point en suspens !", mtWarning, mbOKSeul);
    return;
  }
  FRemplissage = true;
  // Exercise N alone is kept if the caller asked for it and there are notes in suspense. With
  // ExerciceN true and a count of 0, the choice widens to N and N+1.
  RadioExercice[ExerciceN && nombre > 0 ? erN : erNEtNP1]->setChecked(true);
  FRemplissage = false;
  if (FMultiFenetrageActif) {
    XPBitBtnrafraichir->setVisible(true);
    // The class is tested by its qualified name through Qt's meta-object, so the string must
    // follow any renaming of the class or its namespace.
    MenuItemPositionnerCpt->setVisible(FicheAppel->inherits("kel::TFormBalance"));
    setModal(false);
    show();
    return;
  }
  XPBitBtnrafraichir->setVisible(false);
  MenuItemPositionnerCpt->setVisible(false);
  ExecuterModal(*this);
}

// Resets status, finished state, dates and collaborators under FRemplissage, so that these changes
// lead to one load at the end instead of one each. The exercise, category and account are left
// alone: the first two were set by AfficherFeuille, and an account typed earlier still applies.
void TFormRecapPtSuspens::showEvent(QShowEvent* Event) {
  FRemplissage = true;
  RadioStatut[OuverturePtSuspens ? srSuspens : srTous]->setChecked(true);
  RadioTerminees[OuverturePtSuspens ? trNonTerminees : trTous]->setChecked(true);
  const QDateTime maintenant = QDateTime::currentDateTime();
  DateTimePickerDebut->setDateTime(maintenant);
  DateTimePickerFin->setDateTime(maintenant);
  CheckBoxDebut->setChecked(false);
  CheckBoxFin->setChecked(false);
  DateTimePickerDebut->setEnabled(false);
  DateTimePickerFin->setEnabled(false);
  EditCollab->clear();
  if (EditCycle->text() == "*") EditCycle->clear();
  FRemplissage = false;
  // Read before Recharger, because RemplirGrille builds each row's category combo from this list.
  FCategories = CategoriesRecap();
  Recharger();
  CptPositionne.clear();
  resize(1100, height());
  setMinimumWidth(1100);
  TFicheBDD::showEvent(Event);
}

// Forgets the requested cycle and category so that they do not filter the next opening, then gives
// the caller the account last positioned on, an empty string if there was none since the form was
// shown.
void TFormRecapPtSuspens::Fermeture() {
  Cycle.clear();
  Categorie.clear();
  if (FRafraichirAppelante && FFicheAppelante) FRafraichirAppelante(CptPositionne);
}

// Closing a QDialog, by its button, Escape or the window frame, ends in done(), which makes this
// the one place to run Fermeture.
void TFormRecapPtSuspens::done(int Resultat) {
  TFicheBDD::done(Resultat);
  Fermeture();
}

void TFormRecapPtSuspens::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_N && (Event->modifiers() & Qt::ControlModifier)) {
    VisualiserNote();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// Returning true swallows Space on every row, total rows included. Otherwise the table would
// itself toggle a checkable cell, and the box would no longer be stored as it stood.
bool TFormRecapPtSuspens::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == AdvColumnGridPtSuspens && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    // Space stores the row's box as it stands, then moves on.
    const int ligne = AdvColumnGridPtSuspens->currentRow();
    if (ligne >= 0 && ligne < static_cast<int>(FLignes.size()) && FLignes[static_cast<size_t>(ligne)].Note >= 0) {
      EnregistrerTerminee(ligne);
      if (ligne + 1 < AdvColumnGridPtSuspens->rowCount()) AdvColumnGridPtSuspens->setCurrentCell(ligne + 1, colNote);
    }
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Reads the controls afresh at each call, with the radio positions cast to their enums. Both dates
// are filled even when their box is unticked; Debut and Fin tell whether they count.
TFiltreRecap TFormRecapPtSuspens::Filtre() const {
  TFiltreRecap f;
  for (int i = 0; i < 4; ++i)
    if (RadioExercice[static_cast<size_t>(i)]->isChecked()) f.Exercice = static_cast<TExerciceRecap>(i);
  for (int i = 0; i < 3; ++i) {
    if (RadioStatut[static_cast<size_t>(i)]->isChecked()) f.Statut = static_cast<TStatutRecap>(i);
    if (RadioTerminees[static_cast<size_t>(i)]->isChecked()) f.Terminees = static_cast<TTermineesRecap>(i);
  }
  f.Compte = Trim(S(EditCompte->text()));
  f.Cycles = S(EditCycle->text());
  f.Categories = S(EditCategorie->text());
  f.Collaborateurs = S(EditCollab->text());
  f.Debut = CheckBoxDebut->isChecked();
  f.Fin = CheckBoxFin->isChecked();
  // A date becomes a day number plus the fraction of the day elapsed: 06:00 is 21,600,000 ms,
  // divided by 86,400,000 gives 0.25.
  const auto serie = [](const QDateTime& d) {
    return EncodeDate(d.date().year(), d.date().month(), d.date().day()) + d.time().msecsSinceStartOfDay() / 86400000.0;
  };
  f.DateDebut = serie(DateTimePickerDebut->dateTime());
  f.DateFin = serie(DateTimePickerFin->dateTime());
  return f;
}

// Loads the notes for the exercise and account; the remaining filters are applied later by
// LignesRecap. FLignes holds indexes into FNotes, so after this call they are stale until
// RemplirGrille runs, and the two must stay paired.
void TFormRecapPtSuspens::Charger() {
  TAttente attente("AttenteNOTES");
  attente.SetTitre("Chargements des notes");
  attente.SetTexte("Traitement en cours...");
  const TFiltreRecap f = Filtre();
  attente.SurTraitement = [this, &f](TAttente*) {
    FNotes = ChargerNotesRecap(f.Exercice, f.Compte);
    // Taken from the loaded notes before the grid's filters apply, so choosing one collaborator
    // does not shrink the next choice to that one.
    FCollaborateurs = CollaborateursRecap(FNotes);
  };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    FNotes.clear();
  }
}

// The full refresh: query, grid, then the window title, which depends on the status filter.
void TFormRecapPtSuspens::Recharger() {
  Charger();
  RemplirGrille();
  setWindowTitle(Q(TitreRecap(Filtre().Statut)));
}

// Null for a row out of range, including -1 when no row is current, and for a row without a note
// such as a total. The pointer goes into FNotes and is valid until the next Charger.
TNoteRecap* TFormRecapPtSuspens::NoteDeLigne(int Ligne) {
  if (Ligne < 0 || Ligne >= static_cast<int>(FLignes.size())) return nullptr;
  const int n = FLignes[static_cast<size_t>(Ligne)].Note;
  return n < 0 ? nullptr : &FNotes[static_cast<size_t>(n)];
}

void TFormRecapPtSuspens::AfficherEtat(int Ligne) {
  const TNoteRecap* n = NoteDeLigne(Ligne);
  // Finished wins over the status: a finished permanent note gives 0, an unfinished one gives 2.
  // An unfinished note with status 0 also gives 0.
  if (n == nullptr) return;
  // The state image: finished 0, else point in suspense 1, permanent 2.
  const int image = n->Reg ? 0 : n->Statut == 1 ? 1 : n->Statut == 2 ? 2 : 0;
  auto* item = AdvColumnGridPtSuspens->item(Ligne, colEtat);
  item->setData(Qt::UserRole, image);
}

// Rebuilds every row from FNotes and the current filters without querying again. FRemplissage
// stays set throughout, as each cell written emits itemChanged.
void TFormRecapPtSuspens::RemplirGrille() {
  FRemplissage = true;
  const TFiltreRecap f = Filtre();
  FLignes = LignesRecap(FNotes, f);
  QTableWidget* g = AdvColumnGridPtSuspens;
  g->clearContents();
  g->setRowCount(static_cast<int>(FLignes.size()));
  for (int i = 0; i < static_cast<int>(FLignes.size()); ++i) {
    const TLigneRecap& l = FLignes[static_cast<size_t>(i)];
    // Every cell gets an item, since the code below, AfficherEtat and Tamponner use item() without
    // testing for null.
    for (int c = 0; c < 11; ++c) g->setItem(i, c, new QTableWidgetItem());
    g->item(i, colCycle)->setText(Q(l.Cycle));
    g->item(i, colCompte)->setText(Q(l.Compte));
    g->item(i, colCache)->setData(Qt::UserRole, Q(l.CompteCache));
    g->item(i, colCache)->setData(Qt::UserRole + 1, Q(l.TypeCache));
    // A total row has no box or combos, and must leave the loop here, before l.Note is used as an
    // index into FNotes.
    if (l.Total) {
      g->item(i, colNote)->setText("Total :");
      QTableWidgetItem* m = g->item(i, colMontant);
      m->setText(Q(l.TotalTexte));
      QFont gras = m->font();
      gras.setBold(true);
      m->setFont(gras);
      m->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      for (int c = 0; c < 11; ++c) g->item(i, c)->setBackground(Couleur("GRIS_LIGNE_VR"));
      continue;
    }
    TNoteRecap& n = FNotes[static_cast<size_t>(l.Note)];
    g->item(i, colCache)->setData(Qt::UserRole + 2, Q(n.NP1));
    g->item(i, colCache)->setData(Qt::UserRole + 3, n.Code);
    g->item(i, colNote)->setText(n.Texte.empty() ? QString::fromUtf8("Aucun intitulé") : Q(n.Texte));
    // Notes of another type leave the amount cell empty. MontantRecap returns the text and reports
    // the sign through negatif, which picks red or blue.
    if (n.Type == 0) {
      bool negatif = false;
      QTableWidgetItem* m = g->item(i, colMontant);
      m->setText(Q(MontantRecap(n.Valeur, negatif)));
      m->setForeground(negatif ? Qt::red : Qt::blue);
      m->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    QTableWidgetItem* regle = g->item(i, colRegle);
    // These flags replace the defaults. The box can still be clicked although the table has no
    // edit triggers, and that click reaches EnregistrerTerminee through itemChanged.
    regle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    regle->setCheckState(n.Reg ? Qt::Checked : Qt::Unchecked);
    g->item(i, colCollab)->setText(Q(n.Col));
    g->item(i, colDate)->setText(n.Date == 0 ? QString() : Q(DateToStr(n.Date)));
    auto* statut = new QComboBox(g);
    for (const char* s : Statuts) statut->addItem(QString::fromUtf8(s));
    statut->setCurrentIndex(n.Statut);
    g->setCellWidget(i, colStatut, statut);
    // activated is emitted for a user's choice and not by setCurrentIndex, so filling the combo
    // stores nothing. The captured row number holds because a refill creates new combos for the
    // new rows.
    connect(statut, &QComboBox::activated, this, [this, i](int Index) { ChangerStatut(i, Index); });
    auto* categorie = new QComboBox(g);
    const int index = IndexCategorieRecap(FCategories, n.Cat);
    // The entries keep the order of FCategories, as ChangerCategorie uses the chosen index to look
    // up the code there.
    for (const auto& [code, lib] : FCategories) categorie->addItem(Q(lib), Q(code));
    categorie->setCurrentIndex(index);
    g->setCellWidget(i, colCategorie, categorie);
    connect(categorie, &QComboBox::activated, this, [this, i](int Index) { ChangerCategorie(i, Index); });
    // Painted last so that the yellow covers the whole row. The same NP1 test decides in
    // VisualiserNote how the note is opened.
    if (!n.NP1.empty())
      for (int c = 0; c < 11; ++c) g->item(i, c)->setBackground(Couleur("JAUNE_VR"));
    AfficherEtat(i);
  }
  g->resizeRowsToContents();
  FRemplissage = false;
}

// Refreshes the row's state, collaborator and date on screen after a successful change, without
// touching the note itself. The cast of Now() to int drops the time of day.
void TFormRecapPtSuspens::Tamponner(int Ligne) {
  AfficherEtat(Ligne);
  AdvColumnGridPtSuspens->item(Ligne, colCollab)->setText(Q(CodeCollaborateur()));
  AdvColumnGridPtSuspens->item(Ligne, colDate)->setText(Q(DateToStr(static_cast<int>(Now()))));
}

// Stores the box as it now stands, whether reached by a click, Space or the menu. The grid is not
// filtered again, so a note just finished stays visible under "Non terminées" until the next
// refill.
void TFormRecapPtSuspens::EnregistrerTerminee(int Ligne) {
  TNoteRecap* n = NoteDeLigne(Ligne);
  if (n == nullptr) return;
  QTableWidgetItem* regle = AdvColumnGridPtSuspens->item(Ligne, colRegle);
  const bool coche = regle->checkState() == Qt::Checked;
  // Raised before the store because unticking the box on refusal would emit itemChanged and call
  // this method again.
  FRemplissage = true;
  if (!EnregistrerTermineeRecap(*n, coche)) {
    regle->setCheckState(Qt::Unchecked);
    FRemplissage = false;
    return;
  }
  Tamponner(Ligne);
  FRemplissage = false;
}

void TFormRecapPtSuspens::CocherDecocher() {
  const int ligne = AdvColumnGridPtSuspens->currentRow();
  if (NoteDeLigne(ligne) == nullptr) return;
  QTableWidgetItem* regle = AdvColumnGridPtSuspens->item(ligne, colRegle);
  FRemplissage = true;
  // Toggled under FRemplissage so that the change is stored once, by the explicit call below, and
  // not a first time through itemChanged.
  regle->setCheckState(regle->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  FRemplissage = false;
  EnregistrerTerminee(ligne);
}

// Stores the new status, then brings the row into line with it. Going back to status 0 also
// unticks the finished box, with FRemplissage set so that this does not count as a user's click.
void TFormRecapPtSuspens::ChangerStatut(int Ligne, int Statut) {
  TNoteRecap* n = NoteDeLigne(Ligne);
  if (n == nullptr) return;
  EnregistrerStatutRecap(*n, Statut);
  FRemplissage = true;
  if (Statut == 0) AdvColumnGridPtSuspens->item(Ligne, colRegle)->setCheckState(Qt::Unchecked);
  if (auto* c = qobject_cast<QComboBox*>(AdvColumnGridPtSuspens->cellWidget(Ligne, colStatut))) c->setCurrentIndex(Statut);
  Tamponner(Ligne);
  FRemplissage = false;
}

void TFormRecapPtSuspens::ChangerCategorie(int Ligne, int Index) {
  TNoteRecap* n = NoteDeLigne(Ligne);
  // The bounds test protects the lookup in FCategories, notably against the -1 Qt uses for no
  // selection. Unlike a status change, a category change leaves the displayed collaborator and
  // date alone.
  if (n == nullptr || Index < 0 || Index >= static_cast<int>(FCategories.size())) return;
  EnregistrerCategorieRecap(*n, FCategories[static_cast<size_t>(Index)].first);
  if (auto* c = qobject_cast<QComboBox*>(AdvColumnGridPtSuspens->cellWidget(Ligne, colCategorie))) c->setCurrentIndex(Index);
}

// Reloads and returns to the same row position, not necessarily to the same note, since rows may
// have come or gone.
void TFormRecapPtSuspens::RechargerSurLigne() {
  const int ligne = AdvColumnGridPtSuspens->currentRow();
  Charger();
  RemplirGrille();
  const int n = AdvColumnGridPtSuspens->rowCount();
  if (n == 0) return;
  // Clamped to the rows that exist: row 7 with 5 rows left gives 4, and -1 (no current row) gives
  // 0.
  const int cible = std::min(std::max(ligne, 0), n - 1);
  AdvColumnGridPtSuspens->setCurrentCell(cible, colNote);
  AdvColumnGridPtSuspens->scrollToItem(AdvColumnGridPtSuspens->item(cible, colNote));
}

// Opens the notes of the current row's account, then reloads because they may have been changed
// there. It goes by the row's account and not its note, so a total row that carries an account
// works too, with np1 false.
void TFormRecapPtSuspens::VisualiserNote() {
  const int ligne = AdvColumnGridPtSuspens->currentRow();
  const std::string compte =
      ligne < 0 || ligne >= static_cast<int>(FLignes.size()) ? std::string() : FLignes[static_cast<size_t>(ligne)].CompteCache;
  if (compte.empty()) {
    KelMessageDlg::Afficher("Aucune note n'est sélectionnée !", mtWarning, mbOKSeul);
    return;
  }
  const TNoteRecap* n = NoteDeLigne(ligne);
  const bool np1 = n != nullptr && !n->NP1.empty();
  const bool multi = FMultiFenetrageActif;
  // Off while the note is open and restored on both paths, exceptions included, so that the form
  // does not lose the mode AfficherFeuille gave it.
  FMultiFenetrageActif = false;
  try {
    OuvrirNoteCompte(compte, np1 ? 10 : 0, false, this);
  } catch (...) {
    FMultiFenetrageActif = multi;
    throw;
  }
  FMultiFenetrageActif = multi;
  RechargerSurLigne();
}

// Remembers the account and, when the caller is the balance form, moves it there at once.
// Fermeture passes the same account again on closing.
void TFormRecapPtSuspens::PositionnerCompte() {
  const int ligne = AdvColumnGridPtSuspens->currentRow();
  const std::string compte =
      ligne < 0 || ligne >= static_cast<int>(FLignes.size()) ? std::string() : FLignes[static_cast<size_t>(ligne)].CompteCache;
  if (compte.empty()) {
    KelMessageDlg::Afficher("Aucun compte sélectionné !", mtWarning, mbOKSeul);
    return;
  }
  CptPositionne = compte;
  if (FFicheAppelante && FFicheAppelante->inherits("kel::TFormBalance") && FRafraichirAppelante) FRafraichirAppelante(CptPositionne);
}

// Cancelling leaves the current cycle filter and the grid untouched; the same goes for the two
// choosers below.
void TFormRecapPtSuspens::ChoisirCycles() {
  std::vector<std::pair<std::string, std::string>> cycles;
  // The query is owned by the loop variable, so it is released before the chooser opens.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE, CYC_LIB FROM CYCLE ORDER BY CYC_CODE");
       !q->Eof(); q->Next())
    cycles.emplace_back(q->FieldByName("CYC_CODE").AsString(), q->FieldByName("CYC_LIB").AsString());
  std::string coche;
  if (!ChoisirCodes(cycles, "Selection de cycle", "CYC_CODE", "CYC_LIB", coche)) return;
  EditCycle->setText(Q(coche));
  // setText does not emit editingFinished, so the reload has to be asked for here.
  Recharger();
}

void TFormRecapPtSuspens::ChoisirCategories() {
  std::string coche;
  if (!ChoisirCodes(FCategories, "Selection catégorie de note", "CN_CODE", "CN_LIB", coche)) return;
  EditCategorie->setText(Q(coche));
  Recharger();
}

void TFormRecapPtSuspens::ChoisirCollaborateurs() {
  std::string coche;
  // Offers the collaborators found at the last load, so the choice depends on the exercise and
  // account then in force.
  if (!ChoisirCodes(FCollaborateurs, "Selection de collaborateur", "COL_CODE", "COL_LIB", coche)) return;
  EditCollab->setText(Q(coche));
  Recharger();
}

}  // namespace kel
