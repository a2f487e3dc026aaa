// The payment-term plans of accounts' window (see F_AffectPlanEcheance.h).
#include "accounting/qt/F_AffectPlanEcheance.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "accounting/AffectationPlanEcheance.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/log/U_KELException.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/qt/OutilsComptesQt.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"

namespace kel {

namespace {

// Lets the user give one payment-term plan to several customer or supplier accounts at once.
// Remplir rebuilds the grid from the two filters, the user ticks rows, Affecter obtains a plan
// code from a chooser, and AffecterPlan writes it to the ticked accounts and refills. The grid is
// the only holder of the ticks, so refilling drops them. AffecterPlan raises FDonneesModifiees
// when something was written, and the close handler passes that flag to the web synchronisation.
enum { ColPecCoche, ColPecCompte, ColPecIntitule, ColPecPlan };



}  // namespace

TFormAffectPlanEcheance::TFormAffectPlanEcheance(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAffectPlanEcheance");
  setWindowTitle(QString::fromUtf8("Affectation des plans d'échéances"));
  // The grid is not bound to this table: Remplir reads its rows through ComptesPlanEcheance, and
  // FComptes is the table handed to AffecterPlanEcheance for the writing.
  FComptes = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "CATEG_CPT", false, mcComplet);
  FComptes->SetName("TableCompte");
  AjouterTable(*FComptes);

  Grille = new QTableWidget(0, 4, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"", "Compte", QString::fromUtf8("Intitulé"), QString::fromUtf8("Plan échéance")});
  Grille->verticalHeader()->hide();
  Grille->verticalHeader()->setMinimumSectionSize(17);
  Grille->verticalHeader()->setDefaultSectionSize(17);
  Grille->setColumnWidth(ColPecCoche, 24);
  Grille->setColumnWidth(ColPecCompte, 110);
  Grille->setColumnWidth(ColPecIntitule, 240);
  Grille->horizontalHeader()->setStretchLastSection(true);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  // Automatic sorting must stay off: with it on, QTableWidget may move a row as soon as its sort
  // column is set, and the next setItem calls in Remplir would land on another row. The header's
  // indicator still stores the current sort column, which Remplir and Rechercher read back.
  Grille->setSortingEnabled(false);
  Grille->horizontalHeader()->setSortIndicator(ColPecCompte, Qt::AscendingOrder);
  // A click always sorts ascending, and one on the tick column is ignored, so the sort column
  // stays one that holds text. Cells compare as text: 4110 comes before 42.
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) {
    if (Colonne == ColPecCoche) return;
    Grille->horizontalHeader()->setSortIndicator(Colonne, Qt::AscendingOrder);
    Grille->sortItems(Colonne, Qt::AscendingOrder);
  });

  // Radio buttons exclude each other within one parent, so each filter needs its own group box;
  // with a shared parent, choosing "Clients" would uncheck the plan filter.
  auto* comptes = new QGroupBox("Comptes", this);
  RadioTous = new QRadioButton("Tous", comptes);
  RadioTous->setObjectName("RadioTous");
  RadioClients = new QRadioButton("Clients", comptes);
  RadioClients->setObjectName("RadioClients");
  RadioFournisseurs = new QRadioButton("Fournisseurs", comptes);
  RadioFournisseurs->setObjectName("RadioFournisseurs");
  RadioTous->setChecked(true);
  auto* lComptes = new QHBoxLayout(comptes);
  // The clicked signal comes from the user, not from setChecked, so code that changes a filter has
  // to call Remplir itself.
  for (QRadioButton* r : {RadioTous, RadioClients, RadioFournisseurs}) {
    lComptes->addWidget(r);
    connect(r, &QRadioButton::clicked, this, [this] { comptesqt::Executer([this] { Remplir(); }); });
  }
  auto* plans = new QGroupBox(QString::fromUtf8("Plan échéance"), this);
  RadioPlanTous = new QRadioButton("Tous", plans);
  RadioPlanTous->setObjectName("RadioPlanTous");
  RadioPlanSans = new QRadioButton("Sans", plans);
  RadioPlanSans->setObjectName("RadioPlanSans");
  RadioPlanTous->setChecked(true);
  auto* lPlans = new QHBoxLayout(plans);
  for (QRadioButton* r : {RadioPlanTous, RadioPlanSans}) {
    lPlans->addWidget(r);
    connect(r, &QRadioButton::clicked, this, [this] { comptesqt::Executer([this] { Remplir(); }); });
  }
  EditRecherche = new QLineEdit(this);
  EditRecherche->setObjectName("EditRecherche");
  connect(EditRecherche, &QLineEdit::textChanged, this, [this](const QString& t) { Rechercher(t); });

  BitBtnSelectTous = comptesqt::Bouton(this, "BitBtnSelectTous", "Sé&lect. tous");
  BitBtnDeselectTous = comptesqt::Bouton(this, "BitBtnDeselectTous", "&Désélect. tous");
  BitBtnAffecter = comptesqt::Bouton(this, "BitBtnAffecter", "&Affecter...");
  BitBtnFermer = comptesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnSelectTous, &QPushButton::clicked, this, [this] { Cocher(true); });
  connect(BitBtnDeselectTous, &QPushButton::clicked, this, [this] { Cocher(false); });
  connect(BitBtnAffecter, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Affecter(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // Closing is accepted before the work starts, so the result of the synchronisation doesn't hold
  // the window open. FDonneesModifiees is cleared only when SynchroniserPlansEcheanceWeb returns
  // true; otherwise it keeps what AffecterPlan recorded.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    Fermer = true;
    comptesqt::Executer([this] {
      // The writes went through this window's own FComptes, so the data module's separate account
      // table is refreshed here, provided it exists and is open.
      if (TKELTable* t = DataModuleBDDCompta().TableCOMPTE(); t != nullptr && t->Active()) KELBdd::RafraichirTables({t});
      if (SynchroniserPlansEcheanceWeb(FDonneesModifiees, FCommunAJour)) FDonneesModifiees = false;
    });
  };

  auto* filtres = new QHBoxLayout;
  filtres->addWidget(comptes);
  filtres->addWidget(plans);
  filtres->addWidget(new QLabel(QString::fromUtf8("Rech. Compte"), this));
  filtres->addWidget(EditRecherche);
  auto* bas = new QHBoxLayout;
  bas->addWidget(BitBtnSelectTous);
  bas->addWidget(BitBtnDeselectTous);
  bas->addWidget(BitBtnAffecter);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(filtres);
  principal->addWidget(Grille, 1);
  principal->addLayout(bas);
  resize(640, 420);
  ApresCreation();
}

TFormAffectPlanEcheance::~TFormAffectPlanEcheance() = default;

int TFormAffectPlanEcheance::ShowModal() { return ExecuterModal(*this); }

// The same object can be shown again: each showing starts with no change recorded and with rows
// read anew.
void TFormAffectPlanEcheance::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FDonneesModifiees = false;
  FCommunAJour = false;
  comptesqt::Executer([this] { Remplir(); });
  Grille->setFocus();
}

void TFormAffectPlanEcheance::Remplir() {
  const TComptesPlanEcheance comptes =
      RadioClients->isChecked() ? cpeClients : RadioFournisseurs->isChecked() ? cpeFournisseurs : cpeTous;
  // Removing the rows also deletes their items, so a filter change loses the ticks already made.
  Grille->setRowCount(0);
  int ligne = 0;
  for (const TComptePlanEcheance& c : ComptesPlanEcheance(comptes, RadioPlanSans->isChecked())) {
    Grille->insertRow(ligne);
    auto* coche = new QTableWidgetItem;
    // ItemIsUserCheckable lets a click toggle the box even though the grid has no edit triggers.
    coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    coche->setCheckState(Qt::Unchecked);
    // The category has no column of its own. It travels with the tick item, so sorting moves it
    // along with the row and AffecterPlan can rebuild the category and code pair.
    coche->setData(Qt::UserRole, QString::fromStdString(c.Categorie));
    Grille->setItem(ligne, ColPecCoche, coche);
    Grille->setItem(ligne, ColPecCompte, new QTableWidgetItem(QString::fromStdString(c.Code)));
    Grille->setItem(ligne, ColPecIntitule, new QTableWidgetItem(QString::fromStdString(c.Libelle)));
    Grille->setItem(ligne, ColPecPlan, new QTableWidgetItem(QString::fromStdString(c.Plan)));
    ++ligne;
  }
  // Sorting waits until the rows are complete, and reapplies the column last chosen in the header.
  const int colonne = Grille->horizontalHeader()->sortIndicatorSection();
  if (colonne != ColPecCoche) Grille->sortItems(colonne, Qt::AscendingOrder);
  for (int i = 0; i < Grille->rowCount(); ++i) Grille->setRowHeight(i, 17);
}

// Works on the listed rows only, so accounts hidden by a filter are not ticked. It relies on
// Remplir having put a tick item in each row.
void TFormAffectPlanEcheance::Cocher(bool Valeur) {
  for (int i = 0; i < Grille->rowCount(); ++i) Grille->item(i, ColPecCoche)->setCheckState(Valeur ? Qt::Checked : Qt::Unchecked);
}

void TFormAffectPlanEcheance::Affecter() {
  std::unique_ptr<TKELQuery> plans = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT PEC_CODE, PEC_LIB FROM PLAN_ECHEANCIER ORDER BY PEC_CODE");
  plans->FieldByName("PEC_CODE").SetDisplayLabel("Code");
  plans->FieldByName("PEC_LIB").SetDisplayLabel("Libellé");
  // The chooser leaves the query on the chosen record, which is read just below. A cancelled
  // choice or an empty plan list ends here with nothing written.
  if (!ChoisirEnregListe(*plans, {.NomChamp = "PEC_CODE"}) || plans->IsEmpty()) return;
  AffecterPlan(plans->FieldByName("PEC_CODE").AsString());
}

void TFormAffectPlanEcheance::AffecterPlan(const std::string& Plan) {
  std::vector<std::pair<std::string, std::string>> coches;
  for (int i = 0; i < Grille->rowCount(); ++i)
    if (Grille->item(i, ColPecCoche)->checkState() == Qt::Checked)
      coches.emplace_back(Grille->item(i, ColPecCoche)->data(Qt::UserRole).toString().toStdString(),
                          Grille->item(i, ColPecCompte)->text().toStdString());
  TAttente attente;
  attente.SetTitre("Patientez");
  // Starting from 0 means the flag below is raised only if the work reported at least one written
  // account.
  int ecrits = 0;
  attente.SurTraitement = [&](TAttente*) { ecrits = AffecterPlanEcheance(*FComptes, coches, Plan); };
  attente.Executer();
  // The flag is only ever raised here: after one assignment writing 3 accounts and another writing
  // 0, it is still true.
  if (ecrits > 0) FDonneesModifiees = true;
  // Shows the new plans and clears the ticks; with "Sans" checked, accounts that have just
  // received a plan leave the list.
  Remplir();
}

// Moves to the first row, in display order, whose sort column starts with the text, ignoring case
// and outer spaces. With 411A and 411B listed, "411b" goes to the second. Empty text matches the
// first row, and without a match the current cell stays put.
void TFormAffectPlanEcheance::Rechercher(const QString& Texte) {
  const QString cherche = Texte.trimmed();
  const int colonne = Grille->horizontalHeader()->sortIndicatorSection();
  for (int i = 0; i < Grille->rowCount(); ++i) {
    const QTableWidgetItem* item = Grille->item(i, colonne);
    if (item != nullptr && item->text().trimmed().startsWith(cherche, Qt::CaseInsensitive)) {
      Grille->setCurrentCell(i, colonne);
      return;
    }
  }
}

}  // namespace kel
