// The batch print of worksheets by cycle (see F_EditionOriCycles.h).
#include "revision/dashboard/qt/F_EditionOriCycles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <map>
#include <set>

#include "booklet/qt/U_FormModeleDossierAnnuel.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/menucompta/FenetresRevision.h"

namespace kel {

namespace {
// RoleCycle is set on cycle nodes and edition nodes alike, RoleNom on edition nodes only. RoleNom
// holds the key that CocherEditionCycle needs to find the row behind a node.
constexpr int RoleNom = Qt::UserRole, RoleCycle = Qt::UserRole + 1;
}  // namespace

TFormEditionOriCycles::TFormEditionOriCycles(QWidget* Parent) : TFicheBDD(Parent), FPrevisualisation(std::make_unique<TPrevisualisation>()) {
  setObjectName("FormEditionOriCycles");
  setWindowTitle("Edition des feuilles de travail");
  auto* racine = new QVBoxLayout(this);
  TreeViewSelectEditionOri = new QTreeWidget(this);
  TreeViewSelectEditionOri->setObjectName("TreeViewSelectEditionOri");
  TreeViewSelectEditionOri->setHeaderHidden(true);
  racine->addWidget(TreeViewSelectEditionOri);
  auto* bas = new QHBoxLayout();
  CheckBoxToutes = new QCheckBox(QString::fromUtf8("Afficher toutes les éditions"), this);
  CheckBoxIntercalaires = new QCheckBox("Intercalaires de cycles", this);
  BitBtnApercu = new QPushButton(QString::fromUtf8("&Aperçu"), this);
  BitBtnFermer = new QPushButton("&Fermer", this);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxToutes, CheckBoxIntercalaires, BitBtnApercu, BitBtnFermer}) bas->addWidget(w);
  racine->addLayout(bas);
  // This box only opens or closes the branches; it changes no edition's tick.
  connect(CheckBoxToutes, &QCheckBox::toggled, this, [this](bool Coche) {
    if (Coche) TreeViewSelectEditionOri->expandAll();
    else TreeViewSelectEditionOri->collapseAll();
  });
  // Qt emits itemChanged for changes made by code as well as by the user. FChangement lets
  // ChangementCoche tell the two apart.
  connect(TreeViewSelectEditionOri, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i, int) { ChangementCoche(i); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { Apercu(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });

  TPrevisualisation& p = *FPrevisualisation;
  p.Pagination = true;
  p.SetZoom(100);
  p.SetWindowState(Qt::WindowMaximized);
  TFormPrev& m = p.Moniteur();
  m.NumPremierEtatPagine = 0;
  m.RetirerIQRVide = true;
  m.ModeInteraction = false;
  m.PositionnementAutomatique = false;
  m.AfficherMessage = false;
  // Called while the preview resolves its dynamic fields. The number of the current report may
  // fall outside the list of names, in which case the label is empty. Page numbers are asked of
  // FPrevisualisation at that moment through the callback.
  m.SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& C) {
    const int courant = M.NumeroEtat();
    const std::vector<std::string>& noms = M.NomEtats;
    const std::string libelle = courant >= 0 && courant < static_cast<int>(noms.size()) ? noms[static_cast<size_t>(courant)] : std::string();
    C.SetEnChaine(ValeurDynaEditionCycle(C.Code(), libelle, noms, [this](int n) { return FPrevisualisation->NumeroPage(n); }));
  };
}

TFormEditionOriCycles::~TFormEditionOriCycles() = default;

// The work table is built inside the waiting window and must be complete before ExecuterModal,
// because showEvent reads it to make the tree. Cyc is not passed to the build: it acts later, in
// ConstruireArbre, through FCycleAppel.
void TFormEditionOriCycles::AfficherFeuille(const std::string& Cyc, bool CycEtoileAprLancement) {
  FCycleAppel = Cyc;
  TAttente attente("AttenteChargement");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&attente](TAttente*) {
    attente.SetValeurMax(static_cast<int>(TableEditionsORI().size()));
    CreerEditionsCycles([&attente](int n) { attente.SetPosition(n); });
  };
  attente.Executer();
  // Options ticked during an earlier display of the same window are dropped here.
  CheckBoxToutes->setChecked(false);
  CheckBoxIntercalaires->setChecked(false);
  // Changed before the window is shown, so ConstruireArbre sees "*" and ticks all the cycles
  // instead of Cyc alone.
  if (CycEtoileAprLancement) FCycleAppel = "*";
  ExecuterModal(*this);
}

// The tree is rebuilt at each display, so ticks changed by hand earlier give way to the
// preselection.
void TFormEditionOriCycles::showEvent(QShowEvent* Event) {
  ConstruireArbre();
  TFicheBDD::showEvent(Event);
}

void TFormEditionOriCycles::ConstruireArbre() {
  // Each setData and setCheckState below emits itemChanged. While this flag is true
  // ChangementCoche returns at once; otherwise it would recompute cycles whose children are not
  // all there yet.
  FChangement = true;
  // Rows without SelectDA get no node below, so a tick left on one could not be removed from the
  // window. This call has to come before the rows are read.
  DecocherHorsDossierAnnuel();
  QTreeWidget* t = TreeViewSelectEditionOri;
  t->clear();
  const bool tous = FCycleAppel == "*";
  QTreeWidgetItem* choisi = nullptr;
  std::map<std::string, QTreeWidgetItem*> racines;
  for (const TEditionCycle& e : LireEditionsCycles()) {
    if (!e.SelectDA) continue;
    // The map gives a null pointer for a cycle met for the first time, and r is a reference, so
    // the new node is stored in the map as well. Rows of one cycle thus share one node even if
    // they do not follow each other.
    QTreeWidgetItem*& r = racines[e.Cycle];
    if (r == nullptr) {
      r = new QTreeWidgetItem(t, {QString::fromStdString(" " + e.Cycle + " - " + LibelleCycleEdition(e.Cycle))});
      r->setFlags(r->flags() | Qt::ItemIsUserCheckable);
      r->setData(0, RoleCycle, QString::fromStdString(e.Cycle));
      // Qt draws a check box only once a state has been set. The final state is worked out after
      // the children are known.
      r->setCheckState(0, Qt::Unchecked);
      if (e.Cycle == FCycleAppel) choisi = r;
    }
    auto* n = new QTreeWidgetItem(r, {QString::fromStdString(" " + e.Lib)});
    n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
    n->setData(0, RoleNom, QString::fromStdString(e.Nom));
    n->setData(0, RoleCycle, QString::fromStdString(e.Cycle));
    const bool coche = (tous || e.Cycle == FCycleAppel) && e.SelectDA;
    n->setCheckState(0, coche ? Qt::Checked : Qt::Unchecked);
    // The tick goes to the work table too, unticked rows included, so nothing remains from an
    // earlier display. PreparerApercu gets its documents without looking at the tree, hence the
    // two must agree.
    CocherEditionCycle(e.Nom, coche, e.Lib);
  }
  // A cycle asked for is ticked when none of its rows is unticked.
  for (auto& [cycle, r] : racines) {
    bool tousCoches = r->childCount() > 0;
    for (int i = 0; i < r->childCount(); ++i) tousCoches = tousCoches && r->child(i)->checkState(0) == Qt::Checked;
    r->setCheckState(0, (tous || cycle == FCycleAppel) && tousCoches ? Qt::Checked : Qt::Unchecked);
  }
  if (tous) {
    t->expandAll();
    if (t->topLevelItemCount() > 0) t->scrollToItem(t->topLevelItem(0));
  } else {
    t->collapseAll();
    // choisi stays null when the cycle asked for has no row in the tree; everything is then left
    // collapsed, without a current node.
    if (choisi) {
      choisi->setExpanded(true);
      t->setCurrentItem(choisi);
    }
  }
  FChangement = false;
}

// The flag blocks the calls that the setCheckState lines below would cause through itemChanged.
// The tree has two levels, so a node without a parent is a cycle and any other node is an edition.
void TFormEditionOriCycles::ChangementCoche(QTreeWidgetItem* Noeud) {
  if (FChangement || Noeud == nullptr) return;
  FChangement = true;
  const bool coche = Noeud->checkState(0) == Qt::Checked;
  QTreeWidgetItem* racine = Noeud->parent() ? Noeud->parent() : Noeud;
  // A node without its row: the business error shown, the tree's ticks kept.
  const auto cocher = [](QTreeWidgetItem* e, bool Coche) {
    // Caught for each child, so an error on one row does not stop the loop over the others, and
    // the method still reaches the line that lowers FChangement.
    try {
      CocherEditionCycle(e->data(0, RoleNom).toString().toStdString(), Coche, e->text(0).toStdString());
    } catch (const EGestion& x) {
      KelMessageDlg::Afficher(x.what(), mtError, mbOKSeul);
    }
  };
  if (Noeud->parent() == nullptr) {
    for (int i = 0; i < Noeud->childCount(); ++i) {
      QTreeWidgetItem* e = Noeud->child(i);
      e->setCheckState(0, coche ? Qt::Checked : Qt::Unchecked);
      cocher(e, coche);
    }
  } else {
    cocher(Noeud, coche);
  }
  // With three children ticked the cycle is ticked; unticking one unticks the cycle and leaves the
  // other two as they are. A cycle without children is never ticked.
  bool tous = racine->childCount() > 0;
  for (int i = 0; i < racine->childCount(); ++i) tous = tous && racine->child(i)->checkState(0) == Qt::Checked;
  racine->setCheckState(0, tous ? Qt::Checked : Qt::Unchecked);
  FChangement = false;
}

// docs and fraisFinanciers are filled by the handler during Executer and read after it, so the
// work must be finished when Executer returns.
bool TFormEditionOriCycles::PreparerApercu() {
  bool fraisFinanciers = false;
  std::vector<TDocumentEditionCycle> docs;
  TAttente attente("AttentePreparation");
  attente.SetPosition(0);
  attente.SetTexte("Traitement en cours");
  attente.SurTraitement = [this, &docs, &fraisFinanciers](TAttente*) {
    std::string intercalaire;
    if (CheckBoxIntercalaires->isChecked()) {
      TFormModeleDossierAnnuel* modele = nullptr;
      TKELCreerFiches fiches;
      fiches.CreerFiche(modele);
      modele->ChargerFiche();
      // The name is copied into a string that outlives the layout form and its local fiches. It
      // stays empty when the box is not ticked.
      intercalaire = modele->Intercalaire();
    }
    docs = DocumentsEditionsCycles(intercalaire, fraisFinanciers);
    // The preview object lives as long as the window, so without this a second preview would add
    // its documents after those of the first.
    FPrevisualisation->ViderListeEtats();
    for (const TDocumentEditionCycle& d : docs) FPrevisualisation->AjouterEtat(d.Libelle, d.Etat);
  };
  attente.Executer();
  // The window is known here only as a QWidget, so its method is called by name. Nothing is called
  // when no such window is found. On the same thread the call is direct, and the computation ends
  // before Apercu opens the preview.
  if (fraisFinanciers)
    // The financial-charges assistant computes its data before its worksheets print.
    if (QWidget* w = FenetreParClasse("TFormAsFraisFinancier")) QMetaObject::invokeMethod(w, "AttenteSurTraitement");
  if (docs.empty()) {
    KelMessageDlg::Afficher("Vous devez sélectionner au moins une édition.", mtInformation, mbOKSeul);
    return false;
  }
  return true;
}

// False has two causes, each with its own message: nothing ticked, reported by PreparerApercu, or
// a preview that could not be shown, reported here.
bool TFormEditionOriCycles::Apercu() {
  if (!PreparerApercu()) return false;
  if (!FPrevisualisation->Previsualiser()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer.", mtInformation, mbOKSeul);
    return false;
  }
  return true;
}

}  // namespace kel
