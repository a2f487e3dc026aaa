// The purchase accounts of a stock account's window (see F_AffectationCompteStock.h).
#include "accounting/qt/F_AffectationCompteStock.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/qt/OutilsComptesQt.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"

namespace kel {

namespace {

// Edits which purchase accounts are assigned to one stock account, on an in-memory candidate table
// that the grid merely mirrors. Charger must come first: it creates FAffectation, loads it and
// fills the grid. Filtering and toggling change the candidates and then call Remplir, which
// rebuilds the rows together with FLignes, the bookmarks linking a grid row to its record. Valider
// saves the result, while hiding the window closes the tables.
enum { ColStkCoche, ColStkCompte, ColStkIntitule, ColStkAffectation };



// Runs the work under a wait window, its progress shown.
void SousAttente(const std::string& Texte, const std::function<void(TAffectationCompteStock::TProgression&)>& Travail) {
  // Callers count on the work being finished on return: Charger tests the candidates right after
  // it. Both parameters are held by reference, so they must live until Executer ends.
  TAttente attente;
  attente.SetTexte(Texte);
  attente.SurTraitement = [&](TAttente* Sender) {
    TAffectationCompteStock::TProgression progression = [Sender](const std::string& T, int Position, int Maximum) {
      // Without a wait window the reports are dropped and the work goes on.
      if (Sender == nullptr) return;
      Sender->SetTexte(T);
      // The maximum goes first because the position is measured against it.
      Sender->SetValeurMax(Maximum);
      Sender->SetPosition(Position);
    };
    Travail(progression);
  };
  attente.Executer();
}

}  // namespace

TFormAffectationCompteStock::TFormAffectationCompteStock(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAffectationCompteStock");
  setWindowTitle("Affectation compte de stock");
  Grille = new QTableWidget(0, 4, this);
  Grille->setObjectName("DBGrid");
  Grille->setHorizontalHeaderLabels({"", "Compte", QString::fromUtf8("Intitulé"), "Affectation"});
  Grille->verticalHeader()->hide();
  Grille->setColumnWidth(ColStkCoche, 24);
  Grille->setColumnWidth(ColStkCompte, 100);
  Grille->setColumnWidth(ColStkIntitule, 220);
  Grille->horizontalHeader()->setStretchLastSection(true);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several rows can be selected at once, so that Basculer can toggle them together.
  Grille->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Grille->installEventFilter(this);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { comptesqt::Executer([this] { Basculer(); }); });

  CheckBoxCoches = new QCheckBox(QString::fromUtf8("Afficher les comptes déjà cochés"), this);
  CheckBoxCoches->setObjectName("CheckBoxCoches");
  CheckBoxAffectes = new QCheckBox(QString::fromUtf8("Afficher les comptes comportant déjà une affectation"), this);
  CheckBoxAffectes->setObjectName("CheckBoxAffectes");
  EditFiltre = new TEditRacine(this);
  EditFiltre->setObjectName("EditFiltre");
  EditFiltre->SetRechercheParLib(true);
  EditFiltre->setToolTip(QString::fromUtf8("Recherche rapide d'un compte"));
  // The boxes react to clicked, which setChecked doesn't emit, but the edit reacts to textChanged,
  // which clear() does emit. That is why Charger and hideEvent block its signals.
  for (QCheckBox* c : {CheckBoxCoches, CheckBoxAffectes})
    connect(c, &QCheckBox::clicked, this, [this] { comptesqt::Executer([this] { AppliquerFiltre(); }); });
  connect(EditFiltre, &QLineEdit::textChanged, this, [this] { comptesqt::Executer([this] { AppliquerFiltre(); }); });

  BitBtnOk = comptesqt::Bouton(this, "BitBtnOk", "&Ok");
  BitBtnAnnuler = comptesqt::Bouton(this, "BitBtnAnnuler", "A&nnuler");
  BitBtnChercher = comptesqt::Bouton(this, "BitBtnChercher", "&Chercher");
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Valider(); }); });
  // Cancelling calls no save: the ticks are written by Valider alone.
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Chercher(); }); });

  auto* filtre = new QHBoxLayout;
  filtre->addWidget(new QLabel(QString::fromUtf8("Filtre sur n° de compte"), this));
  filtre->addWidget(EditFiltre);
  filtre->addStretch();
  auto* bas = new QHBoxLayout;
  bas->addWidget(BitBtnChercher);
  bas->addStretch();
  bas->addWidget(BitBtnOk);
  bas->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(CheckBoxCoches);
  principal->addWidget(CheckBoxAffectes);
  principal->addLayout(filtre);
  principal->addWidget(Grille, 1);
  principal->addLayout(bas);
  resize(640, 420);
  ApresCreation();
}

TFormAffectationCompteStock::~TFormAffectationCompteStock() = default;

bool TFormAffectationCompteStock::Charger(const std::string& CptCode) {
  {
    // FAffectation may still be the previous account's here, and clearing the text unblocked would
    // run AppliquerFiltre on it.
    const QSignalBlocker a(CheckBoxCoches), b(CheckBoxAffectes), c(EditFiltre);
    CheckBoxCoches->setChecked(false);
    CheckBoxAffectes->setChecked(false);
    EditFiltre->clear();
  }
  setWindowTitle(QString::fromStdString(Format("Affectation du compte de stock \"%s\"", CptCode)));
  // Replaces and destroys the previous object, so a pointer obtained earlier from Affectation() is
  // no longer valid.
  FAffectation = std::make_unique<TAffectationCompteStock>(CptCode);
  SousAttente("Chargement des comptes de stock...",
              [this](TAffectationCompteStock::TProgression& p) { FAffectation->Charger(p); });
  if (FAffectation->Candidats.IsEmpty()) {
    KelMessageDlg::Afficher("Aucun compte disponible pour l'affectation", mtWarning, mbOKSeul);
    return false;
  }
  // Both branches end by filling the grid. If loading left the table filtered, the filter is first
  // recomputed from the controls, which have just been reset.
  if (FAffectation->Candidats.Filtered()) AppliquerFiltre();
  else Remplir();
  return true;
}

int TFormAffectationCompteStock::AfficherFeuille(const std::string& CptCode) {
  if (!Charger(CptCode)) return 0;
  return ExecuterModal(*this);
}

// Does nothing before the first Charger. The criteria are read from the three controls each time,
// so no copy of them has to be kept in step.
void TFormAffectationCompteStock::AppliquerFiltre() {
  if (!FAffectation) return;
  FAffectation->AppliquerFiltre(CheckBoxCoches->isChecked(), CheckBoxAffectes->isChecked(), EditFiltre->Texte());
  Remplir();
}

void TFormAffectationCompteStock::Remplir() {
  TMemTable& t = FAffectation->Candidats;
  // Read before the rows are removed, since removing them loses the current row.
  const int courante = Grille->currentRow();
  Grille->setRowCount(0);
  FLignes.clear();
  int ligne = 0;
  for (t.First(); !t.Eof(); t.Next(), ++ligne) {
    // Entry i of FLignes belongs to grid row i. Basculer depends on this, so the grid must not be
    // sorted or changed without rebuilding the list.
    FLignes.push_back(t.GetBookmark());
    Grille->insertRow(ligne);
    auto* coche = new QTableWidgetItem;
    // The item is not user-checkable: the tick shows CPT_SELECT and changes only through Basculer,
    // which keeps grid and table alike.
    coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    coche->setData(Qt::CheckStateRole, t.FieldByName("CPT_SELECT").AsBoolean() ? Qt::Checked : Qt::Unchecked);
    Grille->setItem(ligne, ColStkCoche, coche);
    Grille->setItem(ligne, ColStkCompte, new QTableWidgetItem(QString::fromStdString(t.FieldByName("CPT_CODE").AsString())));
    Grille->setItem(ligne, ColStkIntitule, new QTableWidgetItem(QString::fromStdString(t.FieldByName("CPT_LIB").AsString())));
    Grille->setItem(ligne, ColStkAffectation,
                    new QTableWidgetItem(QString::fromStdString(t.FieldByName("CPT_AFFECTATION").AsString())));
  }
  // Keeps the position within the new list: row 7 of a list cut to 5 rows becomes row 4, and -1
  // becomes 0. The test matters because std::clamp is undefined when the upper bound, here -1, is
  // below the lower.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(std::clamp(courante, 0, Grille->rowCount() - 1), ColStkCompte);
}

void TFormAffectationCompteStock::Basculer() {
  if (!FAffectation || FLignes.empty()) return;
  // The set removes duplicates and puts the rows in ascending order.
  std::set<int> lignes;
  for (const QModelIndex& i : Grille->selectionModel()->selectedRows()) lignes.insert(i.row());
  if (lignes.empty() && Grille->currentRow() >= 0) lignes.insert(Grille->currentRow());
  std::vector<TBookmark> signets;
  // Turns rows into records: rows 2 and 5 give FLignes[2] and FLignes[5]. Rows outside the list
  // are skipped.
  for (int l : lignes)
    if (l >= 0 && static_cast<size_t>(l) < FLignes.size()) signets.push_back(FLignes[static_cast<size_t>(l)]);
  FAffectation->Basculer(signets);
  const int courante = Grille->currentRow();
  Grille->clearSelection();
  Remplir();
  // NoUpdate moves the current cell without changing the selection.
  if (courante >= 0 && courante < Grille->rowCount()) Grille->setCurrentCell(courante, ColStkCompte, QItemSelectionModel::NoUpdate);
}

void TFormAffectationCompteStock::Valider() {
  if (!FAffectation) return;
  // Saving has to precede done, because hiding the window closes the tables being saved.
  SousAttente("Traitement des comptes...", [this](TAffectationCompteStock::TProgression& p) { FAffectation->Enregistrer(p); });
  done(mrOk);
}

void TFormAffectationCompteStock::Chercher() {
  if (!FAffectation) return;
  TMemTable& t = FAffectation->Candidats;
  TField& coche = t.FieldByName("CPT_SELECT");
  TField& affectation = t.FieldByName("CPT_AFFECTATION");
  TField& affecter = t.FieldByName("CPT_AFFECTER");
  // These working fields are hidden while the chooser shows the same table.
  coche.SetVisible(false);
  affectation.SetVisible(false);
  affecter.SetVisible(false);
  const bool choisi = ChoisirEnregListe(t, {.NomChamp = "Compte", .Titres = {{"CPT_CODE", "Compte"}, {"CPT_LIB", "Intitulé"}}});
  // Made visible again before the result is tested, so a cancelled search restores them too.
  coche.SetVisible(true);
  affectation.SetVisible(true);
  if (!choisi) return;
  // The chooser leaves the table on the chosen record. The code must be read now, as Remplir runs
  // the table to its end; the row is then found again by that code.
  const std::string code = t.FieldByName("CPT_CODE").AsString();
  Remplir();
  for (int i = 0; i < Grille->rowCount(); ++i)
    if (Grille->item(i, ColStkCompte)->text().toStdString() == code) Grille->setCurrentCell(i, ColStkCompte);
}

bool TFormAffectationCompteStock::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    comptesqt::Executer([this] { Basculer(); });
    // Returning true keeps the table from also applying its own handling of the space key to the
    // selection.
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// The object itself stays until the next Charger, so Affectation() is not null after hiding, but
// its tables are closed. The blocker stops clear() from refiltering them.
void TFormAffectationCompteStock::hideEvent(QHideEvent* Event) {
  TFicheBDD::hideEvent(Event);
  if (FAffectation) {
    FAffectation->Candidats.Close();
    FAffectation->Liens.Close();
  }
  const QSignalBlocker bloqueur(EditFiltre);
  EditFiltre->clear();
}

}  // namespace kel
