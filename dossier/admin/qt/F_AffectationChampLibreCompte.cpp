/*
 * Lists the accounts of a free field's classes with a tick box each, and stores the boxes that
 * were changed. Preparer reads the accounts into the grid and into FComptes, which keeps the flags
 * as they were read; filters, search and sorting then work on the grid alone. Nothing is written
 * before Valider, which compares each row's box with FComptes and sorts the differences into
 * direct changes and removals. The removals are confirmed first, and a refusal drops the direct
 * changes too. Preparer has to run before the window is used, and may run again for another field.
 */
#include "dossier/admin/qt/F_AffectationChampLibreCompte.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/admin/ChampsLibres.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "ui/TAttente.h"
#include "ui/qt/TFormErreurs.h"

namespace kel {

namespace {

// The order must match the header labels set in the constructor. A header click also hands its
// column number straight to Trier.
enum { colCoche, colCode, colLib, colAct };

// A box cell, which carries no text: it sorts by its state, the unticked first.
class TCelluleCoche : public QTableWidgetItem {
public:
  // Qt numbers Unchecked 0 and Checked 2, so an ascending sort puts the unticked rows on top.
  // sortItems calls this operator to compare two cells of the column.
  bool operator<(const QTableWidgetItem& Autre) const override { return checkState() < Autre.checkState(); }
};

// The default value of Confirmer: the answer is whatever the error list returns when it closes.
bool ConfirmerParListeErreurs(const TStringList& Lignes) {
  TFormErreurs f;
  f.setWindowTitle("Contrôles");
  for (const std::string& l : Lignes) f.Liste().Ajouter(l);
  f.SetBoutonContinuer(true);
  return f.AfficherFeuille();
}

// The class filter's pattern of a grid code ("6*", "1* ^ 2* ..." alternatives), case ignored.
bool CorrespondMotif(const std::string& Code, const std::string& Motif) {
  // No pattern means no class filter. Filtrer passes an empty one for "Tous" and when the class
  // box holds no entry.
  if (Motif.empty()) return true;
  const std::string code = UpperCase(Code);
  size_t debut = 0;
  while (debut <= Motif.size()) {
    // Takes one alternative per turn. With "1* ^ 2*" the first '^' is at 3, "1* " is trimmed to
    // "1*" and loses its star, and the code is tested against "1"; the next turn starts at 4 and
    // tests "2". So "211000" passes on the second turn, and "601000" on neither.
    const size_t fin = Motif.find('^', debut);
    std::string alt = Trim(Motif.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (!alt.empty() && alt.back() == '*') alt.pop_back();
    // rfind from position 0 can only match at the start, which makes this a prefix test. An
    // alternative without a star is therefore a prefix too, and an empty one accepts every code.
    if (code.rfind(UpperCase(alt), 0) == 0) return true;
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  return false;
}

}  // namespace

TFormAffectationChampLibreCompte::TFormAffectationChampLibreCompte(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormAffectationChampLibreCompte");
  resize(620, 520);
  auto* racine = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  auto* rech = new QGroupBox("Rech. compte", this);
  EditRecherche = new QLineEdit(rech);
  (new QVBoxLayout(rech))->addWidget(EditRecherche);
  haut->addWidget(rech);
  auto* groupe = new QGroupBox("Comptes", this);
  RadioGroupComptes = new QComboBox(groupe);
  (new QVBoxLayout(groupe))->addWidget(RadioGroupComptes);
  // The combo box remembers its surrounding group box, so that Preparer can hide or show the frame
  // and its title along with the list.
  RadioGroupComptes->setProperty("Groupe", QVariant::fromValue(static_cast<QObject*>(groupe)));
  haut->addWidget(groupe);
  CheckBoxAffectes = new QCheckBox("Afficher les comptes déjà affectés", this);
  haut->addWidget(CheckBoxAffectes);
  racine->addLayout(haut);

  Grille = new QTableWidget(0, 4, this);
  Grille->setHorizontalHeaderLabels({"", "Compte", "Libellé", "Actif"});
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setColumnWidth(colCoche, 30);
  Grille->verticalHeader()->hide();
  racine->addWidget(Grille, 1);

  auto* bas = new QHBoxLayout;
  BtnSelectTous = new QPushButton("Sé&lect. tous", this);
  BtnDeselectTous = new QPushButton("&Désélect. tous", this);
  BtnValider = new QPushButton("&Valider", this);
  BtnFermer = new QPushButton("&Fermer", this);
  bas->addWidget(BtnSelectTous);
  bas->addWidget(BtnDeselectTous);
  bas->addStretch();
  bas->addWidget(BtnValider);
  bas->addWidget(BtnFermer);
  racine->addLayout(bas);

  Confirmer = ConfirmerParListeErreurs;
  // clicked and, on the next line, activated answer to the user alone. Preparer can set both
  // controls by code without filtering a half-filled grid, and calls Filtrer itself at the end.
  connect(CheckBoxAffectes, &QCheckBox::clicked, this, [this] { Filtrer(); });
  connect(RadioGroupComptes, qOverload<int>(&QComboBox::activated), this, [this](int) { Filtrer(); });
  connect(EditRecherche, &QLineEdit::textChanged, this, [this](const QString& t) { Rechercher(t.toStdString()); });
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Trier(c); });
  connect(BtnSelectTous, &QPushButton::clicked, this, [this] { SelectionnerTous(); });
  connect(BtnDeselectTous, &QPushButton::clicked, this, [this] { DeselectionnerTous(); });
  connect(BtnValider, &QPushButton::clicked, this, [this] { Valider(); });
  // Closes with the same result as Valider, but stores nothing: ticks made in the grid are lost.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
}

TFormAffectationChampLibreCompte::~TFormAffectationChampLibreCompte() = default;

void TFormAffectationChampLibreCompte::Preparer(const std::string& ListeCompte, bool ChampLibre1) {
  AffectChampLibre1 = ChampLibre1;
  setWindowTitle(ChampLibre1 ? "Affectation du champ libre 1 par compte" : "Affectation du champ libre 2 par compte");
  CompteDeCharges = ListeCompte.find('C') != std::string::npos;
  CompteDeProduit = ListeCompte.find('P') != std::string::npos;
  CompteDeBilan = ListeCompte.find('B') != std::string::npos;
  RadioGroupComptes->clear();
  auto* groupe = qobject_cast<QWidget*>(RadioGroupComptes->property("Groupe").value<QObject*>());
  const int nb = int(CompteDeCharges) + int(CompteDeProduit) + int(CompteDeBilan);
  // With a single class there is nothing to choose, so the box is hidden and left without entries.
  // For "CB" the count is 2 and the list offers "Tous", "Charges" and "Bilan".
  if (nb < 2) {
    groupe->hide();
  } else {
    RadioGroupComptes->addItem("Tous", "");
    if (CompteDeCharges) RadioGroupComptes->addItem("Charges", "6*");
    if (CompteDeProduit) RadioGroupComptes->addItem("Produits", "7*");
    if (CompteDeBilan) RadioGroupComptes->addItem("Bilan", "1* ^ 2* ^ 3* ^ 4* ^ 5*");
    RadioGroupComptes->setCurrentIndex(0);
    groupe->show();
  }
  FComptes.clear();
  // Sorting while the rows are filled could move row l between two setItem calls and spread an
  // account over several rows.
  Grille->setSortingEnabled(false);
  Grille->setRowCount(0);
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", TRegleChampsLibres::RequeteComptes(ListeCompte));
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CPT_CODE").AsString();
    TCompte c{q->FieldByName("CPT_CH_LIBRE1").AsBoolean(), q->FieldByName("CPT_CH_LIBRE2").AsBoolean(),
              q->FieldByName("CPT_ACT").AsString()};
    // Valider compares the boxes with this copy, not with the database, to know what has changed.
    FComptes[code] = c;
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    auto* coche = new TCelluleCoche;
    coche->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Only the flag of the field being assigned sets the box; the other one is just kept in
    // FComptes.
    coche->setCheckState((ChampLibre1 ? c.Ch1 : c.Ch2) ? Qt::Checked : Qt::Unchecked);
    Grille->setItem(l, colCoche, coche);
    auto lecture = [](const std::string& t) {
      auto* i = new QTableWidgetItem(QString::fromStdString(t));
      i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      return i;
    };
    auto* codeItem = lecture(code);
    codeItem->setBackground(QColor(255, 255, 192));
    Grille->setItem(l, colCode, codeItem);
    Grille->setItem(l, colLib, lecture(q->FieldByName("CPT_LIB").AsString()));
    Grille->setItem(l, colAct, lecture(c.Act));
  }
  CheckBoxAffectes->setChecked(false);
  Filtrer();
}

int TFormAffectationChampLibreCompte::AfficherFeuille(const std::string& ListeCompte, bool ChampLibre1) {
  Preparer(ListeCompte, ChampLibre1);
  return ExecuterModal(*this);
}

bool TFormAffectationChampLibreCompte::Coche(int Ligne) const {
  const QTableWidgetItem* i = Grille->item(Ligne, colCoche);
  return i && i->checkState() == Qt::Checked;
}

void TFormAffectationChampLibreCompte::SetCoche(int Ligne, bool Valeur) {
  if (QTableWidgetItem* i = Grille->item(Ligne, colCoche)) i->setCheckState(Valeur ? Qt::Checked : Qt::Unchecked);
}

std::string TFormAffectationChampLibreCompte::CodeLigne(int Ligne) const {
  const QTableWidgetItem* i = Grille->item(Ligne, colCode);
  return i ? i->text().toStdString() : std::string();
}

// Sorting moves the accounts, so a row number is not lasting and the code is looked up each time.
// Hidden rows are found as well; -1 means the account is not listed.
int TFormAffectationChampLibreCompte::LigneCompte(const std::string& Code) const {
  for (int l = 0; l < Grille->rowCount(); ++l)
    if (CodeLigne(l) == Code) return l;
  return -1;
}

// A row shows when both filters accept it: under "6*", an unticked 601000 is visible, a ticked one
// only with "Afficher les comptes déjà affectés", and 701000 is not. Ticking a box by hand does
// not call this, so the row stays in view until the next filtering.
void TFormAffectationChampLibreCompte::Filtrer() {
  const std::string motif = RadioGroupComptes->count() ? RadioGroupComptes->currentData().toString().toStdString() : std::string();
  const bool tous = CheckBoxAffectes->isChecked();
  for (int l = 0; l < Grille->rowCount(); ++l)
    Grille->setRowHidden(l, !((tous || !Coche(l)) && CorrespondMotif(CodeLigne(l), motif)));
}

// Selects the first visible match in the current sort order. An emptied search matches every code
// and so selects the first visible row; without a match the selection stays as it was.
void TFormAffectationChampLibreCompte::Rechercher(const std::string& Texte) {
  const std::string cherche = UpperCase(Trim(Texte));
  // Only the rows the filters show: a hidden one is never selected.
  for (int l = 0; l < Grille->rowCount(); ++l)
    if (!Grille->isRowHidden(l) && UpperCase(CodeLigne(l)).rfind(cherche, 0) == 0) {
      Grille->selectRow(l);
      return;
    }
}

void TFormAffectationChampLibreCompte::Trier(int Colonne) {
  // TriAsc starts false, so the first click sorts upwards. The direction is shared by the columns:
  // a click on another header reverses it too.
  TriAsc = !TriAsc;
  Grille->sortItems(Colonne, TriAsc ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TFormAffectationChampLibreCompte::SelectionnerTous() {
  // Hidden rows are ticked as well, whatever the class filter shows. The filtering that follows
  // then hides them all, unless assigned accounts are displayed.
  for (int l = 0; l < Grille->rowCount(); ++l) SetCoche(l, true);
  if (!CheckBoxAffectes->isChecked()) Filtrer();
}

void TFormAffectationChampLibreCompte::DeselectionnerTous() {
  // This reaches the hidden rows too, so accounts already assigned but not displayed are unticked
  // and count as changes in Valider.
  for (int l = 0; l < Grille->rowCount(); ++l) SetCoche(l, false);
}

void TFormAffectationChampLibreCompte::Valider() {
  TRegleChampsLibres::TAffectation affectation;
  for (int l = 0; l < Grille->rowCount(); ++l) {
    Grille->setRowHidden(l, false);
    const auto it = FComptes.find(CodeLigne(l));
    if (it == FComptes.end()) continue;
    const bool stocke = AffectChampLibre1 ? it->second.Ch1 : it->second.Ch2;
    const bool coche = Coche(l);
    // The account's activity, the stored flag and the box decide together. Directs carries the new
    // state with the code, while Retraits needs only the code.
    switch (TRegleChampsLibres::Changement(it->second.Act, stocke, coche)) {
      case TRegleChampsLibres::chDirect: affectation.Directs.emplace_back(it->first, coche); break;
      case TRegleChampsLibres::chRetrait: affectation.Retraits.push_back(it->first); break;
      case TRegleChampsLibres::chAucun: break;
    }
  }
  // The question is asked before the wait window runs the writes: no modal list over a running wait.
  if (!affectation.Retraits.empty() &&
      !(Confirmer && Confirmer(TRegleChampsLibres::LignesConfirmation(affectation.Retraits)))) {
    // A refusal, or an empty Confirmer, ends here before any write, so the direct changes are
    // given up with the removals.
    done(mrOk);
    return;
  }
  TAttente attente("AttenteAffectationChampLibre");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente*) {
    // Appliquer has its own confirmation callback. The answer was obtained above, so it gets a
    // plain yes.
    TRegleChampsLibres::Appliquer(affectation, AffectChampLibre1, [](const TStringList&) { return true; });
  };
  attente.Executer();
  done(mrOk);
}

}  // namespace kel
