// The booklet generation screen (see U_FormChoixEnch.h).
#include "booklet/screen/qt/U_FormChoixEnch.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QLabel>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "booklet/qt/U_FormVisuDetail.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "accounting/Analytique.h"
#include "accounting/analytic/qt/FrameSelectionSectionAna.h"
#include "booklet/qt/U_FormControles.h"
#include "dossier/admin/qt/F_Dossier.h"
#include "booklet/qt/U_FormDescEnch.h"
#include "booklet/screen/U_ApercuPlaquette.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "booklet/screen/qt/U_FormDetailChoixEnch.h"
#include "booklet/screen/qt/U_ImagesNoeud.h"
#include "booklet/screen/qt/U_FormGestionModele.h"
#include "booklet/screen/qt/U_FormParamEnch.h"
#include "entries/validation/qt/F_ValidationEcritures.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormErreurs.h"
#include "ui/TAttente.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "ui/qt/MenuKELQt.h"
#include "ui/qt/Selection.h"
#include "data/memtable/MemTable.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_ChargerVRE.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_Composants.h"
#include "reports/U_DonneesEtat.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/qt/UtilsEditeurQt.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/U_ChampsValeur.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormChoixEtats.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"

namespace kel {

namespace {

// The document a preview entry shows: its file itself, not the PDF it was printed through.
std::string DocumentApercu(const TImpressionVRE& E) {
  return E.FichierSourceOrigine().empty() ? E.FichierSource() : E.FichierSourceOrigine();
}

// RoleIndice and RoleCode are the same Qt role on different widgets: tree items keep their library
// index there, the grid's first column its TES_CODE. An item must not be given both.
constexpr int RoleIndice = Qt::UserRole;
constexpr int RoleImage = Qt::UserRole + 1;
constexpr int RoleCode = Qt::UserRole;  // TES_CODE of a row of the list

QString Q(const std::string& S) { return QString::fromStdString(S); }

// A null Parent adds the nodes at the top level, otherwise under Parent. An item carries only its
// library index; the handlers look the node up again through FBibliotheque->Noeud, so the tree
// must be refilled after the library is loaded again.
void AjouterNoeuds(const std::vector<TNoeudEnch>& Noeuds, QTreeWidgetItem* Parent, QTreeWidget* Arbre) {
  for (const TNoeudEnch& n : Noeuds) {
    auto* item = Parent ? new QTreeWidgetItem(Parent, {Q(n.Libelle)}) : new QTreeWidgetItem(Arbre, {Q(n.Libelle)});
    item->setData(0, RoleIndice, n.Indice);
    AjouterNoeuds(n.Enfants, item, Arbre);
  }
}

// A check box's value in a model's line.
std::string Coche(const QCheckBox* C) { return C->isChecked() ? "TRUE" : "FALSE"; }
// Reads back what Coche writes, and "1" as well. Any other text, an empty one included, means
// unticked.
bool Vrai(const std::string& Valeur) { return UpperCase(Valeur) == "TRUE" || Valeur == "1"; }
// A layout list takes the item of the value's name, case aside, when the value ends in ".vre" (either case).
void ChoisirMiseEnPage(QComboBox* Liste, const std::string& Valeur) {
  // The length is tested first because size() - 4 would wrap round on a shorter text. "Garde.VRE"
  // looks for "Garde"; a value without the extension, or naming a layout the list does not have,
  // leaves the current choice alone.
  if (Valeur.size() < 4 || LowerCase(Valeur.substr(Valeur.size() - 4)) != ".vre") return;
  const int i = Liste->findText(Q(Valeur.substr(0, Valeur.size() - 4)), Qt::MatchFixedString);
  if (i >= 0) Liste->setCurrentIndex(i);
}
// The inverse of ChoisirMiseEnPage. An empty list gives an empty text rather than a bare ".vre".
std::string MiseEnPage(const QComboBox* Liste) {
  return Liste->currentText().isEmpty() ? std::string() : Liste->currentText().toStdString() + ".vre";
}
// Added first to the mission list, so index 0 means no mission; the preview relies on that to
// leave the mission empty.
const char* const AucuneMission = "Aucune mission";

}  // namespace

// Builds the widgets and wires them; the data comes later, in Initialiser. CreerTableEtatsSel runs
// before TSelectionEtats is built on that table. FModeles and FLancement are handed this screen
// while no widget exists yet, so they must not call it back before the body has finished.
TFormChoixEnch::TFormChoixEnch(QWidget* Parent)
    : TFicheBDD(Parent),
      FBibliotheque(std::make_unique<TBibliothequeEnchainements>()),
      // The screen's working list starts empty each time it opens.
      FSelection((CreerTableEtatsSel(), std::make_unique<TSelectionEtats>(*FBibliotheque))),
      FModeles(std::make_unique<TModelesChoixEnch>(*FBibliotheque, *FSelection, static_cast<IReglagesModele&>(*this))),
      FGeneration(std::make_unique<TGenerationES>()),
      FLancement(std::make_unique<TLancementGeneration>(static_cast<IEcranGeneration&>(*this), *FGeneration)) {
  setWindowTitle(Q(FModeTotal.Titre()));
  setMinimumSize(950, 778);
  auto* principal = new QVBoxLayout(this);
  KELMenuModulePlaq = new TKELMenuModule(this);
  KELMenuModulePlaq->setObjectName("KELMenuModulePlaq");
  KELMenuModulePlaq->SetTitreModule("Génération de la plaquette");
  KELMenuModulePlaq->hide();
  principal->addWidget(KELMenuModulePlaq);
  auto* entete = new QHBoxLayout();
  LabelTitre = new QLabel("Génération de la plaquette", this);
  LabelRevision = new QLabel(this);
  LabelDossier = new QLabel(this);
  LabelExercice = new QLabel(this);
  LabelNomDossier = new QLabel(this);
  for (QLabel* l : {LabelTitre, LabelRevision, LabelDossier, LabelExercice, LabelNomDossier}) entete->addWidget(l);
  for (QLabel* l : {LabelDossier, LabelNomDossier}) {
    // A label has no click signal: the clicks on these two are caught in eventFilter, which opens
    // the dossier's form.
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
  }
  entete->addStretch();
  principal->addLayout(entete);
  auto* modele = new QHBoxLayout();
  ComboModele = new QComboBox(this);
  ComboModele->setObjectName("ComboModele");
  BitBtnNouveau = new QPushButton("&Nouveau...", this);
  BitBtnEnregistrer = new QPushButton("&Enregistre...", this);
  BitBtnAvance = new QPushButton("Avancé...", this);
  LabelCabinet = new QLabel("(Cabinet)", this);
  BitBtnListe = new QPushButton("Liste", this);
  auto* menuListe = new QMenu(BitBtnListe);
  ActionModeleDossier = menuListe->addAction(QString::fromUtf8("Modèle Dossier"));
  ActionModeleCabinet = menuListe->addAction(QString::fromUtf8("Modèle Cabinet"));
  BitBtnListe->setMenu(menuListe);
  modele->addWidget(new QLabel("Modèle en cours :", this));
  modele->addWidget(ComboModele, 1);
  modele->addWidget(LabelCabinet);
  modele->addWidget(BitBtnListe);
  modele->addWidget(BitBtnNouveau);
  modele->addWidget(BitBtnEnregistrer);
  modele->addWidget(BitBtnAvance);
  principal->addLayout(modele);

  auto* listes = new QHBoxLayout();
  TreeViewEnch = new QTreeWidget(this);
  TreeViewEnch->setObjectName("TreeViewEnch");
  TreeViewEnch->setHeaderHidden(true);
  TreeViewEnch->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeViewEnch->setExpandsOnDoubleClick(false);
  TreeViewEnch->setToolTip("Double clic/barre d'espacement pour (dé)sélectionner/Pour sélectionner plusieurs fois le même état "
                           "utilisez le clic droit.");
  TreeViewEnch->installEventFilter(this);
  auto* gauche = new QVBoxLayout();
  auto* titreBibliotheque = new QLabel(QString::fromUtf8("Bibliothèque des enchaînements disponibles"), this);
  titreBibliotheque->setObjectName("LabelBibliotheque");
  // The title never widens the tree's column.
  titreBibliotheque->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  gauche->addWidget(titreBibliotheque);
  gauche->addWidget(TreeViewEnch, 1);
  MemoCommentaire = new QPlainTextEdit(this);
  MemoCommentaire->setReadOnly(true);
  MemoCommentaire->setMaximumHeight(80);
  gauche->addWidget(MemoCommentaire);
  // The chain tree and, right of the splitter, the extra states' panel.
  SplitterEtatDetail = new QSplitter(Qt::Horizontal, this);
  SplitterEtatDetail->setObjectName("SplitterEtatDetail");
  SplitterEtatDetail->setChildrenCollapsible(false);
  // A splitter takes widgets, not layouts, so the tree's column is wrapped in this panel.
  auto* panneauArbre = new QWidget(SplitterEtatDetail);
  panneauArbre->setLayout(gauche);
  gauche->setContentsMargins(0, 0, 0, 0);
  listes->addWidget(SplitterEtatDetail, 2);
  TreeViewSupp = new QTreeWidget(SplitterEtatDetail);
  TreeViewSupp->setObjectName("TreeViewSupp");
  TreeViewSupp->setHeaderHidden(true);
  TreeViewSupp->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeViewSupp->installEventFilter(this);
  TreeViewSupp->setVisible(false);
  SplitterEtatDetail->setStretchFactor(0, 1);
  // The width is remembered only while the panel shows, within the bounds of
  // LimiterTailleEtatDetail: dragged to 500 it is kept as 350. RemplirSupplementaires gives it
  // back when the panel is next filled.
  connect(SplitterEtatDetail, &QSplitter::splitterMoved, this, [this] {
    if (TreeViewSupp->isVisible() && TreeViewSupp->width() > 1) FSauvTailleEtatDetail = LimiterTailleEtatDetail(TreeViewSupp->width());
  });
  auto* gestes = new QVBoxLayout();
  BitBtnSelection = new QPushButton("&Sélection", this);
  BitBtnRetirer = new QPushButton("&Retirer", this);
  BitBtnMonter = new QPushButton("Monter", this);
  BitBtnDescendre = new QPushButton("Descendre", this);
  BitBtnRetirerTout = new QPushButton("Retirer tout", this);
  BitBtnRechercher = new QPushButton("Rechercher...", this);
  {
    auto* menu = new QMenu(BitBtnRechercher);
    ActionRechercheStandard = menu->addAction("Base standard");
    ActionRecherchePerso = menu->addAction("Base personnalisée");
    BitBtnRechercher->setMenu(menu);
  }
  for (QPushButton* b : {BitBtnSelection, BitBtnRetirer, BitBtnMonter, BitBtnDescendre, BitBtnRetirerTout, BitBtnRechercher})
    gestes->addWidget(b);
  gestes->addStretch();
  listes->addLayout(gestes);
  GridSelection = new QTableWidget(0, 2, this);
  GridSelection->setObjectName("GridSelection");
  GridSelection->setHorizontalHeaderLabels({"Etat", "Libellé"});
  GridSelection->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridSelection->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridSelection->setSelectionMode(QAbstractItemView::SingleSelection);
  GridSelection->horizontalHeader()->setStretchLastSection(true);
  listes->addWidget(GridSelection, 1);
  GridSelection->installEventFilter(this);
  // Qt delivers the wheel to the viewport of a scrolling widget and the keys to the widget itself,
  // so the filter goes on both.
  GridSelection->viewport()->installEventFilter(this);
  GridSelection->setContextMenuPolicy(Qt::ActionsContextMenu);
  {
    auto* retirer = new QAction("Retirer", GridSelection);
    retirer->setShortcut(QKeySequence(Qt::Key_Delete));
    auto* haut = new QAction("Décaler vers le haut", GridSelection);
    haut->setShortcut(QKeySequence(Qt::Key_F5));
    auto* bas = new QAction("Décaler vers le bas", GridSelection);
    bas->setShortcut(QKeySequence(Qt::Key_F6));
    for (QAction* a : {retirer, haut, bas}) {
      // The keys themselves go through the list's key handler.
      a->setShortcutContext(Qt::WidgetShortcut);
      GridSelection->addAction(a);
    }
    connect(retirer, &QAction::triggered, this, [this] { Retirer(); });
    // Its text and visibility follow the current row and are set by RemplirSelection.
    ActionEditeurListe = new QAction(GridSelection);
    GridSelection->addAction(ActionEditeurListe);
    connect(ActionEditeurListe, &QAction::triggered, this, [this] {
      const int r = GridSelection->currentRow();
      if (r >= 0 && GridSelection->item(r, 0) != nullptr) OuvrirEditeur(GridSelection->item(r, 0)->text().toStdString());
    });
    connect(haut, &QAction::triggered, this, [this] { Deplacer(-1); });
    connect(bas, &QAction::triggered, this, [this] { Deplacer(1); });
  }
  principal->addLayout(listes, 1);
  auto* filtres = new QHBoxLayout();
  CheckBoxTousRegimes = new QCheckBox("Afficher tous les régimes", this);
  CheckBoxEtatsPerso = new QCheckBox("Uniquement les états perso.", this);
  filtres->addWidget(CheckBoxTousRegimes);
  filtres->addWidget(CheckBoxEtatsPerso);
  filtres->addStretch();
  principal->addLayout(filtres);

  // The options panel.
  auto* panneau = new QGridLayout();
  // The period arrays are indexed from 1 to match the labels. Period 1 is not optional, so
  // CheckBoxPeriode[1] receives no widget: every loop over the boxes has to start at 2.
  for (int n = 1; n <= 5; ++n) {
    if (n == 1) {
      panneau->addWidget(new QLabel("Période 1", this), 0, 0);
    } else {
      CheckBoxPeriode[n] = new QCheckBox(QString("Période %1").arg(n), this);
      CheckBoxPeriode[n]->setObjectName(QString("CheckBoxPeriode%1").arg(n));
      panneau->addWidget(CheckBoxPeriode[n], n - 1, 0);
    }
    MaskEditPerDeb[n] = new QLineEdit(this);
    MaskEditPerFin[n] = new QLineEdit(this);
    MaskEditPerDeb[n]->setObjectName(QString("MaskEditPerDeb%1").arg(n));
    MaskEditPerFin[n]->setObjectName(QString("MaskEditPerFin%1").arg(n));
    for (QLineEdit* e : {MaskEditPerDeb[n], MaskEditPerFin[n]}) {
      e->setMaxLength(10);
      // Leaving the box runs ControlerDate through eventFilter.
      e->installEventFilter(this);
    }
    panneau->addWidget(MaskEditPerDeb[n], n - 1, 1);
    panneau->addWidget(MaskEditPerFin[n], n - 1, 2);
    // A period's dates show once its box is ticked, and a box once the one above is.
    if (n >= 2) {
      MaskEditPerDeb[n]->setVisible(false);
      MaskEditPerFin[n]->setVisible(false);
    }
    if (n >= 3) CheckBoxPeriode[n]->setVisible(false);
  }
  panneau->addWidget(new QLabel("Millésime Cerfa", this), 0, 3);
  EditMillesime = new QLineEdit(this);
  EditMillesime->setObjectName("EditMillesime");
  EditMillesime->setMaxLength(4);
  EditMillesime->setValidator(new QIntValidator(0, 9999, EditMillesime));
  panneau->addWidget(EditMillesime, 0, 4);
  LabelAvertissementMillesime = new QLabel(this);
  LabelAvertissementMillesime->setVisible(false);
  panneau->addWidget(LabelAvertissementMillesime, 0, 5, 1, 3);
  CheckBoxProratiser = new QCheckBox("Proratiser sur", this);
  EditNbMois = new QSpinBox(this);
  EditNbMois->setRange(0, 99);
  EditNbMois->setValue(12);
  panneau->addWidget(CheckBoxProratiser, 1, 3);
  panneau->addWidget(EditNbMois, 1, 4);
  panneau->addWidget(new QLabel("mois", this), 1, 5);
  CheckBoxCentrGen = new QCheckBox("Centraliser les cptes généraux", this);
  CheckBoxDetailCtrls = new QCheckBox("Afficher tous les contrôles", this);
  panneau->addWidget(CheckBoxCentrGen, 2, 3, 1, 3);
  panneau->addWidget(CheckBoxDetailCtrls, 3, 3, 1, 3);
  panneau->addWidget(new QLabel("Regroupement ", this), 4, 3);
  EditRegroup = new QLineEdit(this);
  EditRegroup->setObjectName("EditRegroup");
  EditRegroup->setMaxLength(20);
  EditRegroup->setToolTip("Utilisation des regroupements indiqués au niveau des comptes");
  EditRegroup->installEventFilter(this);
  BtnRegroup = new QPushButton("...", this);
  panneau->addWidget(EditRegroup, 4, 4);
  panneau->addWidget(BtnRegroup, 4, 5);
  CheckBoxSommaire = new QCheckBox("Page de garde", this);
  ComboBoxSommaire = new QComboBox(this);
  CheckBoxSommaire2 = new QCheckBox("Sommaire", this);
  ComboBoxSommaire2 = new QComboBox(this);
  panneau->addWidget(CheckBoxSommaire, 0, 8);
  panneau->addWidget(ComboBoxSommaire, 0, 9);
  panneau->addWidget(CheckBoxSommaire2, 1, 8);
  panneau->addWidget(ComboBoxSommaire2, 1, 9);
  CheckBoxAnalytique = new QCheckBox("Comptabilité analytique ", this);
  FrameSelectionSectionAna = new TFrameSelectionSectionAna(this);
  panneau->addWidget(CheckBoxAnalytique, 5, 3, 1, 3);
  panneau->addWidget(FrameSelectionSectionAna, 5, 6, 1, 4);
  panneau->addWidget(new QLabel("Mission", this), 2, 8);
  ComboBoxMission = new QComboBox(this);
  panneau->addWidget(ComboBoxMission, 2, 9);
  principal->addLayout(panneau);

  auto* options = new QHBoxLayout();
  options->addStretch();
  BitBtnValider = new QPushButton("&Valider", this);
  BitBtnFermer = new QPushButton("&Fermer", this);
  options->addWidget(BitBtnValider);
  options->addWidget(BitBtnFermer);
  principal->addLayout(options);
  BitBtnEDITDFC = new QPushButton("EDI-TDFC...", this);
  BitBtnCtrlCoherence = new QPushButton(QString::fromUtf8("Ctrl cohérence..."), this);
  // Each insertion goes to position 0, so the buttons end up in reverse order of insertion:
  // EDI-TDFC first, then the coherence check, then the stretch that pushes the others to the
  // right.
  options->insertWidget(0, BitBtnCtrlCoherence);
  options->insertWidget(0, BitBtnEDITDFC);
  BrancherLancements();

  MenuArbre = new QMenu(this);
  ActionSelection = MenuArbre->addAction("&Sélection");
  ActionEditeur = MenuArbre->addAction("Editeur...");
  ActionDescription = MenuArbre->addAction("Description de l'enchainement...");
  ActionListeEnch = MenuArbre->addAction("Liste des états de l'enchainement...");
  ActionParamEnch = MenuArbre->addAction("Paramétrage de l'enchaînement...");
  TreeViewEnch->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu's actions work on the tree's current node, so the node under the pointer is made
  // current before the menu is prepared. A click beside the nodes keeps the previous one.
  connect(TreeViewEnch, &QWidget::customContextMenuRequested, this, [this](const QPoint& Position) {
    if (QTreeWidgetItem* n = TreeViewEnch->itemAt(Position)) TreeViewEnch->setCurrentItem(n);
    PreparerMenuArbre();
    MenuArbre->popup(TreeViewEnch->viewport()->mapToGlobal(Position));
  });
  // The second argument separates the two gestures: true goes to MenuSelection, as for the
  // Sélection button, false to BasculerNoeud, as for a double click or the space bar.
  connect(ActionSelection, &QAction::triggered, this, [this] { Basculer(TreeViewEnch->currentItem(), true); });
  connect(ActionEditeur, &QAction::triggered, this, [this] {
    const TNoeudEnch* n = FBibliotheque->Noeud(IndiceNoeud(TreeViewEnch->currentItem()));
    if (n != nullptr && n->Type == tneEtat) OuvrirEditeur(FBibliotheque->ListeEtaCode()[static_cast<size_t>(n->Indice)]);
  });
  connect(ActionDescription, &QAction::triggered, this, [this] { ImprimerDescription(); });
  connect(ActionListeEnch, &QAction::triggered, this, [this] { ImprimerListeEnch(); });
  connect(ActionParamEnch, &QAction::triggered, this, [this] { ParametrerEnchainement(); });
  connect(TreeViewEnch, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n) { NoeudCourant(n); });
  connect(TreeViewSupp, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n) { BasculerSupplementaire(n); });
  connect(TreeViewEnch, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n) { Basculer(n, false); });
  connect(BitBtnSelection, &QPushButton::clicked, this, [this] { Basculer(TreeViewEnch->currentItem(), true); });
  connect(BitBtnRetirer, &QPushButton::clicked, this, [this] { Retirer(); });
  connect(BitBtnMonter, &QPushButton::clicked, this, [this] { Deplacer(-1); });
  connect(BitBtnDescendre, &QPushButton::clicked, this, [this] { Deplacer(1); });
  connect(ActionRechercheStandard, &QAction::triggered, this, [this] { Rechercher(false); });
  connect(ActionRecherchePerso, &QAction::triggered, this, [this] { Rechercher(true); });
  // Both the tree's images and the grid depend on the selection, so each is refreshed after it has
  // been emptied.
  connect(BitBtnRetirerTout, &QPushButton::clicked, this, [this] {
    FSelection->RetirerTout();
    ActualiserImages();
    RemplirSelection(0);
  });
  // activated is emitted for a choice made by the user, not for setCurrentIndex, so refilling the
  // list in RemplirModeles does not load a model again.
  connect(ComboModele, &QComboBox::activated, this, [this](int i) { ChargerModeleChoisi(i); });
  // The form window has to exist before the two Brancher calls below, which attach events and
  // menus to it. The same goes for FGenerationED, which the calculation detail uses.
  FModificationFDP = std::make_unique<TModificationFDP>();
  FormDetailChoixEnch = new TFormDetailChoixEnch(*FSelection, *FBibliotheque, this);
  connect(BitBtnAvance, &QPushButton::clicked, this, [this] { Avance(); });
  FGenerationED = std::make_unique<TGenerationED>("TMP_ED");
  FGenerationED->SetGenerationES(FGeneration.get());
  BrancherModificationFDP();
  BrancherMenusModificationFDP();
  connect(ActionModeleDossier, &QAction::triggered, this, [this] { ChoisirDansListe(true); });
  connect(ActionModeleCabinet, &QAction::triggered, this, [this] { ChoisirDansListe(false); });
  connect(BitBtnNouveau, &QPushButton::clicked, this, [this] { Nouveau(); });
  connect(BitBtnEnregistrer, &QPushButton::clicked, this, [this] { Enregistrer(); });
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  for (int n = 2; n <= 5; ++n)
    connect(CheckBoxPeriode[n], &QCheckBox::toggled, this, [this, n](bool Coche) { CocherPeriode(n, Coche); });
  // Changing either option reads the whole library again. FRemplissage keeps the changes made by
  // the code itself from doing so.
  for (QCheckBox* c : {CheckBoxTousRegimes, CheckBoxEtatsPerso})
    connect(c, &QCheckBox::toggled, this, [this] {
      if (!FRemplissage) ReconstruireBibliotheque();
    });
  connect(CheckBoxAnalytique, &QCheckBox::toggled, this, [this](bool Coche) { CocherAnalytique(Coche); });
  connect(CheckBoxProratiser, &QCheckBox::toggled, EditNbMois, &QWidget::setEnabled);
  connect(CheckBoxSommaire, &QCheckBox::toggled, ComboBoxSommaire, &QWidget::setEnabled);
  connect(CheckBoxSommaire2, &QCheckBox::toggled, ComboBoxSommaire2, &QWidget::setEnabled);
  // setText does not emit textEdited, so there is no loop. It does move the cursor to the end,
  // hence the position saved and restored for typing in the middle of a code.
  connect(EditRegroup, &QLineEdit::textEdited, this, [this](const QString& T) {
    const int c = EditRegroup->cursorPosition();
    EditRegroup->setText(T.toUpper());
    EditRegroup->setCursorPosition(c);
  });
  connect(BtnRegroup, &QPushButton::clicked, this, [this] { ChoisirRegroupement(); });
  // Enter and the loss of focus can both emit editingFinished for one entry; ChangerMillesime
  // ignores a year already loaded.
  connect(EditMillesime, &QLineEdit::editingFinished, this, [this] { ChangerMillesime(); });
  // Every option marks the model changed.
  const auto modifie = [this] {
    if (!FRemplissage) FSelection->ModeleModifie = true;
  };
  for (QCheckBox* c : {CheckBoxProratiser, CheckBoxCentrGen, CheckBoxDetailCtrls, CheckBoxSommaire, CheckBoxSommaire2,
                       CheckBoxAnalytique})
    connect(c, &QCheckBox::toggled, this, modifie);
  // A tick also reaches CocherPeriode, connected earlier, so the dates are already filled in when
  // the model is marked. The date boxes use textEdited, which stays silent when the code writes
  // the dates.
  for (int n = 2; n <= 5; ++n) connect(CheckBoxPeriode[n], &QCheckBox::toggled, this, modifie);
  for (int n = 1; n <= 5; ++n)
    for (QLineEdit* e : {MaskEditPerDeb[n], MaskEditPerFin[n]}) connect(e, &QLineEdit::textEdited, this, modifie);
  connect(EditRegroup, &QLineEdit::textEdited, this, modifie);
  connect(EditNbMois, &QSpinBox::valueChanged, this, modifie);
  for (QComboBox* c : {ComboBoxSommaire, ComboBoxSommaire2, ComboBoxMission})
    connect(c, &QComboBox::currentIndexChanged, this, modifie);
  // Enter belongs to the screen (keyPressEvent): a focused button lets it through instead of clicking itself.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

TFormChoixEnch::~TFormChoixEnch() {
  // A docked screen hidden just before: its closing steps not done yet.
  try {
    // An exception leaving a destructor would end the program, so a failure of the closing steps
    // is shown here instead.
    FermerSiCachee();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
}

// Opens the screen in one of three ways: an automatic run of the firm's last model, docked in a
// host, or as a modal window. False means that nothing was opened: the preparation refused, or
// there was no model to launch. In the automatic way a model that fails to load has already been
// reported, and the answer is still true.
bool TFormChoixEnch::AfficherFeuille(bool LancementModeleAuto) {
  // The layouts' pictures read again from their files: a logo changed on disk prints as it is now.
  ListeImagesGlobale().ToutSupprimer();
  // Docked, the screen takes the size its host gives it.
  setMinimumSize(FenetreAncree() ? QSize(0, 0) : QSize(950, 778));
  KELMenuModulePlaq->setVisible(FenetreAncree());
  if (!PreparerOuvertureChoixEnch(*FModeles)) return false;
  if (LancementModeleAuto) {
    std::string avertissement;
    const int32_t code = ModeleLancementAuto(avertissement);
    if (code == 0) {
      KelMessageDlg::Afficher(avertissement, mtWarning, mbOKSeul);
      return false;
    }
    Initialiser();
    // The firm's last used model, loaded as a firm model, then the run.
    FModeles->AffecterBaseTable(false);
    if (!ChargerModeleEcran(code)) return true;
    RemplirModeles();
    RemplirSelection(0);
    Valider();
    return true;
  }
  Initialiser();
  // Asked from the event loop, once the window is showing: exec has not started yet at this point,
  // and a direct call would put the question before the screen appears.
  QTimer::singleShot(0, this, [this] { ProposerDernierePage(); });
  if (FenetreAncree()) {
    // Marks the closing steps as still due. A docked screen returns at once, so they are run from
    // hideEvent or the destructor instead of after exec.
    FAfficheeAncree = true;
    return true;
  }
  exec();
  TerminerAffichage();
  return true;
}

// The closing steps common to both ways of showing: the picture cache is emptied and the model is
// handed to MemoriserModele, with a question box for what it has to ask. The modal way calls it
// after exec, the docked way through FermerSiCachee.
void TFormChoixEnch::TerminerAffichage() {
  ListeImagesGlobale().ToutSupprimer();
  // The extra states' panel gets its remembered width back.
  TreeViewSupp->resize(FSauvTailleEtatDetail, TreeViewSupp->height());
  FModeles->MemoriserModele(AccesModelesChoixEnch(), [](const std::string& Question) {
    return KelMessageDlg::Afficher(Question, mtConfirmation, mbYesNo) == mrYes;
  });
}

// A window hidden with its main window (a hide from outside the program) is not closed.
void TFormChoixEnch::hideEvent(QHideEvent* Evenement) {
  // The check is put off to the event loop and FermerSiCachee looks at isHidden again, so a screen
  // hidden and shown again in the same move is not taken for closed.
  if (FAfficheeAncree && !Evenement->spontaneous()) QTimer::singleShot(0, this, [this] { FermerSiCachee(); });
  TFicheBDD::hideEvent(Evenement);
}

void TFormChoixEnch::FermerSiCachee() {
  if (!FAfficheeAncree || !isHidden()) return;
  // Cleared before the steps run: the timer and the destructor can both come here, and the second
  // one then finds nothing to do.
  FAfficheeAncree = false;
  TerminerAffichage();
}

// The counterpart of QuitteChoixEnchAncree. It returns at once when the table's controls are
// already active, which makes it cheap to call on each wheel event over the grid.
void TFormChoixEnch::EntrerFChoixEnchAncree() {
  TKELTable& t = FSelection->Table();
  if (!t.ControlsDisabled()) return;
  t.EnableControls();
  // What changed in the table meanwhile shows in the list.
  RemplirSelection(GridSelection->currentRow());
}

void TFormChoixEnch::QuitteChoixEnchAncree() { FSelection->Table().DisableControls(); }

// Keeps the panel between 150 and 350 pixels: 100 becomes 150, 500 becomes 350.
int TFormChoixEnch::LimiterTailleEtatDetail(int Largeur) { return std::clamp(Largeur, 150, 350); }

namespace {

// The list's loading state Etat while it lives, then back to what it was (ceAucun outside the opening), also on
// failure.
class TEtatChargement {
public:
  // The earlier state is saved rather than assumed, because guards nest: Initialiser holds ceInit
  // while the library load sets its own state, and the end of the load must return to ceInit, not
  // to ceAucun.
  TEtatChargement(TSelectionEtats& Selection, TChargementEtats Etat) : S(Selection), FAvant(Selection.ChargementEtats) {
    S.ChargementEtats = Etat;
  }
  ~TEtatChargement() { S.ChargementEtats = FAvant; }
  // A copy would restore the state a second time, at the wrong moment.
  TEtatChargement(const TEtatChargement&) = delete;
  TEtatChargement& operator=(const TEtatChargement&) = delete;

private:
  TSelectionEtats& S;
  TChargementEtats FAvant;
};

// The chain library loaded under the wait window "Patientez..." / "Chargement en cours...", the list's loading
// state Etat meanwhile. A failure is said by the wait window, which then raises EAbort.
void ChargerBibliothequeAttente(TSelectionEtats& Selection, TChargementEtats Etat, const std::function<void()>& Chargement) {
  // Declared before the wait window, so the state is put back last, also when Executer raises
  // EAbort. The work refers to locals of this call and must therefore be finished when Executer
  // returns.
  const TEtatChargement etat(Selection, Etat);
  TAttente attente("AttenteChargementEtats");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Chargement en cours...");
  attente.SurTraitement = [&](TAttente*) { Chargement(); };
  attente.Executer();
}

}  // namespace

// Resets the whole screen for the open dossier, in an order that matters: rights and form year,
// library, option defaults, opening model, and last the tree and the grid, which show what the
// model selected.
void TFormChoixEnch::Initialiser() {
  FSauvTailleEtatDetail = LimiterTailleEtatDetail(TreeViewSupp->width());
  Droits = DroitsChoixEnch();
  // While this is set, the signals of the widgets filled below neither mark the model changed nor
  // reload the library. The next statement that unticks a box already depends on it.
  FRemplissage = true;
  AfficherEnTete();
  CheckBoxTousRegimes->setChecked(false);
  // No selection gesture acts until the screen is filled.
  const TEtatChargement ouverture(*FSelection, ceInit);
  CheckBoxTousRegimes->setVisible(Droits.TousRegimes);
  CheckBoxEtatsPerso->setVisible(Droits.EtatsPerso);
  BitBtnRechercher->setVisible(Droits.Rechercher);
  BitBtnAvance->setVisible(Droits.Avance);
  ActualiserLancements();
  // The form year of the opening and its warning.
  EditMillesime->setText(Q(MillesimeParDefaut(Now())));
  // Recorded as loaded, so that leaving the year box untouched does not reload the library.
  FMillesimeCharge = EditMillesime->text().toStdString();
  const std::string avertissement =
      AvertissementMillesime(FMillesimeCharge, Now(), FinExercice(), PlanReferenceDossier());
  LabelAvertissementMillesime->setText(Q(avertissement));
  LabelAvertissementMillesime->setVisible(!avertissement.empty());
  // The dossier's own criteria, with the form year just proposed in place of theirs.
  TCriteresPlaquette criteres = CriteresDossierEnCours();
  criteres.Millesime = FMillesimeCharge;
  try {
    ChargerBibliothequeAttente(*FSelection, ceInit, [&] { FBibliotheque->Charger(criteres); });
  } catch (...) {
    // No guard object covers FRemplissage here. Left set, it would make the screen ignore every
    // later change of option; the loading state, in contrast, is restored by its guard as the
    // exception passes.
    FRemplissage = false;
    throw;
  }
  InitialiserPeriodes();
  CheckBoxProratiser->setChecked(false);
  // Set by hand because toggled is emitted only on a change: unticking a box that was already
  // unticked would leave the month count enabled.
  EditNbMois->setEnabled(false);
  CheckBoxCentrGen->setChecked(true);
  CheckBoxDetailCtrls->setChecked(false);
  // The advanced window: the firm's name as the firm sets it, the money display as laid out.
  FormDetailChoixEnch->Appliquer("CheckBoxRSCabinet", RaisonSocialeCabinetParDefaut() ? "TRUE" : "FALSE");
  FormDetailChoixEnch->Appliquer("RadioGroupCts", "0");
  // Analytic sections only for a dossier that keeps them.
  const bool analytique = GestionAnalytiqueActive();
  CheckBoxAnalytique->setVisible(analytique);
  FrameSelectionSectionAna->setVisible(analytique);
  CheckBoxAnalytique->setChecked(false);
  // Called directly for the same reason: the box may already be unticked, and the grouping code
  // must still be enabled and the sections cleared.
  CocherAnalytique(false);
  if (analytique) FrameSelectionSectionAna->Charger();
  RemplirListesOptions();
  FRemplissage = false;
  // The firm models offered are those that fit the open dossier.
  FModeles->CriteresCabinet = CriteresModeleCabinetEnCours();
  // No stamp on the cover page or the summary until a model gives one.
  FModeles->ListeTamponSommaire = {"", ""};
  FModeles->ChoisirModeleOuverture(
      [](const std::string& Message) { KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul); });
  // The dossier's mission over the model's.
  if (FIndexMissionDossier > 0) ComboBoxMission->setCurrentIndex(FIndexMissionDossier);
  // Filled after the opening model, because the images of the nodes depend on the states that
  // model put in the selection.
  RemplirArbre();
  RemplirModeles();
  RemplirSelection(0);
  // No comment shown yet; the chain tree has the focus.
  MemoCommentaire->clear();
  TreeViewEnch->setFocus();
  // A docked screen left earlier may have had the table's controls disabled; they are enabled
  // again here if so.
  EntrerFChoixEnchAncree();
}

// Reads the panel as it stands at the moment of the call. Valider takes one copy for the run,
// while the preview's field evaluation and the calculation detail ask again and so see what the
// panel holds then.
TOptionsGeneration TFormChoixEnch::OptionsGeneration() const {
  TOptionsGeneration o;
  o.Millesime = FBibliotheque->Criteres().Millesime;
  o.Npc = FBibliotheque->Criteres().Npc;
  o.PageDeGarde = CheckBoxSommaire->isChecked();
  o.NomPageDeGarde = ComboBoxSommaire->currentText().toStdString();
  o.Sommaire = CheckBoxSommaire2->isChecked();
  o.NomSommaire = ComboBoxSommaire2->currentText().toStdString();
  // Counts the ticked boxes without a gap from period 2. With 2 and 3 ticked and 4 not, the count
  // is 3 and entries 0 to 2 are filled from periods 1 to 3. The bound of 5 keeps the test from
  // reading a sixth box.
  o.NbPeriodes = 1;
  while (o.NbPeriodes < 5 && CheckBoxPeriode[static_cast<size_t>(o.NbPeriodes + 1)]->isChecked()) ++o.NbPeriodes;
  for (int n = 1; n <= o.NbPeriodes; ++n) o.Periodes[static_cast<size_t>(n - 1)] = Periode(n);
  o.Analytique = CheckBoxAnalytique->isChecked();
  // The section codes are passed on only with the analytic option; otherwise they keep the
  // structure's initial value.
  if (o.Analytique) {
    o.Sections[0] = FrameSelectionSectionAna->AnaN1();
    o.Sections[1] = FrameSelectionSectionAna->AnaN2();
    o.Sections[2] = FrameSelectionSectionAna->AnaN3();
  }
  o.CentraliserG = CheckBoxCentrGen->isChecked();
  o.Regroupement = EditRegroup->text().toStdString();
  o.Langue = static_cast<uint8_t>(FormDetailChoixEnch->LangueChoisie());
  return o;
}

// ---- The options panel --------------------------------------------------------------------------------------

TPeriode TFormChoixEnch::Periode(int Numero) const {
  // A date that cannot be read becomes 0, which stands for no date: CocherPeriode shows it as an
  // empty box, and a forced value on a period without an end is not stored.
  TPeriode p{};
  if (!TryStrToDate(MaskEditPerDeb[static_cast<size_t>(Numero)]->text().trimmed().toStdString(), p.Deb)) p.Deb = 0;
  if (!TryStrToDate(MaskEditPerFin[static_cast<size_t>(Numero)]->text().trimmed().toStdString(), p.Fin)) p.Fin = 0;
  return p;
}

void TFormChoixEnch::CocherPeriode(int Numero, bool Coche) {
  const size_t n = static_cast<size_t>(Numero);
  if (Coche) {
    // The dates proposed derive from period 1 and from the period just above, so the periods have
    // to be ticked from top to bottom. Numero is at least 2 here.
    const TPeriode p = PeriodeCochee(Numero, Periode(1), Periode(Numero - 1));
    MaskEditPerDeb[n]->setText(p.Deb == 0 ? QString() : Q(DateToStr(p.Deb)));
    MaskEditPerFin[n]->setText(p.Fin == 0 ? QString() : Q(DateToStr(p.Fin)));
  } else {
    MaskEditPerDeb[n]->clear();
    MaskEditPerFin[n]->clear();
  }
  MaskEditPerDeb[n]->setVisible(Coche);
  MaskEditPerFin[n]->setVisible(Coche);
  // Unticking runs down the column: with 2, 3 and 4 ticked, unticking 2 unticks 3, whose own
  // signal comes back here and unticks 4. Each step clears and hides its dates, so no period stays
  // ticked below a gap.
  if (Numero < 5) {
    // Unticked, the boxes below go too.
    if (!Coche) CheckBoxPeriode[n + 1]->setChecked(false);
    CheckBoxPeriode[n + 1]->setVisible(Coche);
  }
}

void TFormChoixEnch::InitialiserPeriodes() {
  const TPeriode p = PeriodeInitiale();
  // Period 1 is written first, since the later periods are worked out from it when they are
  // ticked.
  MaskEditPerDeb[1]->setText(Q(DateToStr(p.Deb)));
  MaskEditPerFin[1]->setText(Q(DateToStr(p.Fin)));
  MarquerDateRevision();
  CheckBoxPeriode[2]->setChecked(false);
  // setChecked signals nothing when the box was already unticked. The direct call makes sure that
  // the dates of period 2 are cleared and that the boxes below are unticked and hidden.
  CocherPeriode(2, false);
  const int32_t nb = NombrePeriodesInitiales();
  // Ascending order is required: ticking box n proposes dates from period n - 1. A count of 3
  // ticks boxes 2 and 3; a count of 1 ticks none.
  for (int n = 2; n <= nb; ++n) CheckBoxPeriode[static_cast<size_t>(n)]->setChecked(true);
}

// Shows the end of period 1 in bold when it is the revision date. A revision date of 0 means none,
// and the bold is removed as soon as the two differ.
void TFormChoixEnch::MarquerDateRevision() {
  QFont f = MaskEditPerFin[1]->font();
  TDateTime fin = 0;
  f.setBold(DateRevision() != 0 && TryStrToDate(MaskEditPerFin[1]->text().trimmed().toStdString(), fin) &&
            fin == DateRevision());
  MaskEditPerFin[1]->setFont(f);
}

// Run when a date box loses the focus: an unreadable date is reported and the focus goes back to
// the box. Only the end of period 1 has a further effect, on the bold of the revision date.
bool TFormChoixEnch::ControlerDate(QLineEdit* Edit) {
  TDateTime d = 0;
  if (!TryStrToDate(Edit->text().trimmed().toStdString(), d)) {
    KelMessageDlg::Afficher("Date incorrecte !", mtWarning, mbOKSeul);
    Edit->setFocus();
    return false;
  }
  if (Edit == MaskEditPerFin[1]) MarquerDateRevision();
  return true;
}

void TFormChoixEnch::ChangerMillesime() {
  const std::string annee = EditMillesime->text().toStdString();
  if (annee == FMillesimeCharge) return;
  // Recorded before the load, so that another editingFinished, caused for instance by the wait
  // window taking the focus, returns at the test above.
  FMillesimeCharge = annee;
  TCriteresPlaquette criteres = FBibliotheque->Criteres();
  criteres.Millesime = annee;
  // Loads the library for the new year, then the current model over it. The tree and the grid are
  // refilled only at the end, from the final selection.
  ChargerBibliothequeEtModele(criteres);
  // Red when the balance sheet's form of that year is not the newest one the statements folder holds.
  QPalette couleurs = EditMillesime->palette();
  couleurs.setColor(QPalette::Text, annee == std::to_string(MillesimeEtats("2050-1")) ? Qt::darkGreen : Qt::red);
  EditMillesime->setPalette(couleurs);
  const std::string avertissement = AvertissementMillesime(annee, Now(), FinExercice(), PlanReferenceDossier());
  LabelAvertissementMillesime->setText(Q(avertissement));
  LabelAvertissementMillesime->setVisible(!avertissement.empty());
  RemplirArbre();
  RemplirSelection(0);
}

bool TFormChoixEnch::ControlerRegroupement() {
  const std::string code = Trim(EditRegroup->text().toStdString());
  // An empty code is valid and means no grouping. Any other must exist in the dossier's accounting
  // base.
  if (code.empty() || KELBdd::ExisteValeur("DB_D_COMPTA", "REGROUPEMENT", "REG_CODE", code)) return true;
  KelMessageDlg::Afficher("Le regroupement saisi n'existe pas !", mtWarning, mbOKSeul);
  EditRegroup->setFocus();
  return false;
}

void TFormChoixEnch::ChoisirRegroupement() {
  TKELQuery requete;
  requete.SetDatabaseName("DB_D_COMPTA");
  requete.SetSQL("SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT ORDER BY REG_CODE");
  requete.Open();
  // The two labels follow the order of the columns in the SELECT above and have to change with it.
  requete.Fields()[0]->SetDisplayLabel("Regroupement");
  requete.Fields()[1]->SetDisplayLabel("Libellé");
  // The code is written into the box by the program, which emits no textEdited, so the model is
  // marked changed here.
  if (ChoisirCodeDansEdit(requete, *EditRegroup, "Sélection", "REG_CODE", ecUpperCase, 20) && !FRemplissage)
    FSelection->ModeleModifie = true;
}

void TFormChoixEnch::RemplirListesOptions() {
  TStringList noms;
  // One list of names serves both the cover page and the summary. The answer decides whether the
  // cover page starts ticked; the summary always starts unticked.
  const bool pageDeGarde = ChargerModelesMiseEnPage("Sommaire", noms, 1);
  for (QComboBox* c : {ComboBoxSommaire, ComboBoxSommaire2}) {
    c->clear();
    for (const std::string& n : noms) c->addItem(Q(n));
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
  }
  CheckBoxSommaire->setChecked(pageDeGarde);
  // Enabled by hand next to each tick, since the toggled signal that normally does it is silent
  // when the state does not change.
  ComboBoxSommaire->setEnabled(pageDeGarde);
  CheckBoxSommaire2->setChecked(false);
  ComboBoxSommaire2->setEnabled(false);
  // The firm's missions, the dossier's chosen.
  ComboBoxMission->clear();
  ComboBoxMission->addItem(AucuneMission);
  // Item 0 is the "no mission" line, so 0 also says that the dossier has no mission or has one the
  // firm's list lacks. A dossier whose mission is the second row read gets index 2.
  FIndexMissionDossier = 0;
  std::string dossier;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT MIS_CODE FROM PARAMETRE");
    if (!q->Eof()) dossier = Trim(q->FieldByName("MIS_CODE").AsString());
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT MIS_CODE, MIS_LIB FROM MISSION ORDER BY MIS_CODE");
  for (; !q->Eof(); q->Next()) {
    ComboBoxMission->addItem(Q(q->FieldByName("MIS_LIB").AsString()));
    if (!dossier.empty() && Trim(q->FieldByName("MIS_CODE").AsString()) == dossier) {
      FIndexMissionDossier = ComboBoxMission->count() - 1;
      ComboBoxMission->setCurrentIndex(FIndexMissionDossier);
    }
  }
}

// A null item gives -1, for which the callers are ready to receive no node.
int TFormChoixEnch::IndiceNoeud(const QTreeWidgetItem* Noeud) {
  return Noeud == nullptr ? -1 : Noeud->data(0, RoleIndice).toInt();
}
int TFormChoixEnch::ImageNoeud(const QTreeWidgetItem* Noeud) {
  return Noeud == nullptr ? -1 : Noeud->data(0, RoleImage).toInt();
}

// ---- The chain tree and the list ------------------------------------------------------------------------

void TFormChoixEnch::RemplirArbre() {
  TreeViewEnch->clear();
  AjouterNoeuds(FBibliotheque->Arbre(), nullptr, TreeViewEnch);
  TreeViewEnch->expandAll();
  // Making the first node current triggers NoeudCourant, which refreshes the comment below the
  // tree.
  if (TreeViewEnch->topLevelItemCount() > 0) TreeViewEnch->setCurrentItem(TreeViewEnch->topLevelItem(0));
  // The selection refreshes its images first and the items copy them next; the other way round,
  // the rebuilt items would be given the images of before.
  FSelection->ActualiserImagesArbre();
  ActualiserImages();
}

// Copies the selection's image numbers onto the existing items, without rebuilding the tree, so
// the current node and the expanded branches stay as they are.
void TFormChoixEnch::ActualiserImages() {
  for (QTreeWidgetItemIterator it(TreeViewEnch); *it; ++it) {
    const int image = FSelection->ImageNoeud(IndiceNoeud(*it));
    (*it)->setData(0, RoleImage, image);
    (*it)->setIcon(0, IconeNoeud(image, *TreeViewEnch));
  }
}

// Rebuilds the grid from the selection table and then sets what the kind of model allows. The loop
// leaves the table's cursor at the end, which is why the gestures that act on the current row call
// PositionnerTable first.
void TFormChoixEnch::RemplirSelection(int LigneCourante) {
  TKELTable& t = FSelection->Table();
  GridSelection->setRowCount(0);
  for (t.First(); !t.Eof(); t.Next()) {
    const int r = GridSelection->rowCount();
    GridSelection->insertRow(r);
    auto* code = new QTableWidgetItem(Q(t.FieldByName("ETA_CODE").AsString()));
    // The row's own key, hidden behind the state code. PositionnerTable finds the table's row by
    // it.
    code->setData(RoleCode, t.FieldByName("TES_CODE").AsInteger());
    // A transmissible state shows its image beside its code.
    if (!t.FieldByName("ETA_EDI").IsNull() && t.FieldByName("ETA_EDI").AsBoolean())
      code->setIcon(IconeNoeud(inEtatEDI, *GridSelection));
    GridSelection->setItem(r, 0, code);
    GridSelection->setItem(r, 1, new QTableWidgetItem(Q(t.FieldByName("TES_LIB").AsString())));
  }
  const int n = GridSelection->rowCount();
  // The requested row is brought into range. After the last of five rows is removed, row 4 no
  // longer exists and row 3 is selected; callers that pass the former row count thus land on the
  // last row, where an added state appears.
  if (n > 0) GridSelection->selectRow(std::clamp(LigneCourante, 0, n - 1));
  // A firm model's list is fixed.
  const bool modifiable = FSelection->ModeleDossier;
  // These buttons follow the kind of model: they come back as soon as a dossier model is loaded.
  for (QPushButton* b : {BitBtnSelection, BitBtnRetirer, BitBtnMonter, BitBtnDescendre, BitBtnRetirerTout, BitBtnRechercher})
    b->setEnabled(modifiable);
  for (QAction* a : GridSelection->actions()) a->setVisible(modifiable);
  // So are its cover page and summary; a layout list only while its box is ticked.
  CheckBoxSommaire->setEnabled(modifiable);
  CheckBoxSommaire2->setEnabled(modifiable);
  ComboBoxSommaire->setEnabled(modifiable && CheckBoxSommaire->isChecked());
  ComboBoxSommaire2->setEnabled(modifiable && CheckBoxSommaire2->isChecked());
  // The layout of the current row, for the right "TPED".
  const int r = GridSelection->currentRow();
  // This must come after the loop over the grid's actions, which also sets this one. The layout
  // editor depends on the right and on a current row, not on the kind of model, so it stays on
  // offer for a firm model.
  ActionEditeurListe->setVisible(Droits.Editeur && n > 0 && r >= 0);
  if (r >= 0 && r < n)
    ActionEditeurListe->setText(GridSelection->item(r, 1)->text() + " [" + GridSelection->item(r, 0)->text() + "]...");
}

// The table's cursor on the row current in the grid.
void TFormChoixEnch::PositionnerTable() {
  const int r = GridSelection->currentRow();
  if (r < 0 || GridSelection->item(r, 0) == nullptr) return;
  // Located by TES_CODE, not by state code: one state may be chosen several times, and its code
  // would then lead to the first of its rows.
  FSelection->Table().Locate("TES_CODE", {Variant(GridSelection->item(r, 0)->data(RoleCode).toInt())}, 0);
}

void TFormChoixEnch::NoeudCourant(QTreeWidgetItem* Noeud) {
  const TNoeudEnch* n = FBibliotheque->Noeud(IndiceNoeud(Noeud));
  // Cleared first, so that a chain node, a state without a table or a failed lookup leaves no
  // comment from the previous node.
  MemoCommentaire->clear();
  // This runs inside a Qt signal; a settings error is shown here instead of passing through the
  // event loop.
  try {
    if (n != nullptr && n->Type == tneEtat)
      if (TKELTable* t = TrouverTableEtatVerifiee(FBibliotheque->ListeEtaCode()[static_cast<size_t>(n->Indice)], false))
        MemoCommentaire->setPlainText(Q(t->FieldByName("ETA_COMMENTAIRE").AsString()));
    if (n != nullptr && n->Type == tneSupplementaires) RemplirSupplementaires();
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
}

void TFormChoixEnch::RemplirSupplementaires() {
  QTreeWidgetItem* noeud = TreeViewEnch->currentItem();
  const int i = IndiceNoeud(noeud);
  // The node's entry is "£" and the master's code.
  static const std::string livre = "£";
  std::string maitre = FBibliotheque->ListeEtaCode()[static_cast<size_t>(i)];
  // The prefix is removed by its length in bytes, which is two in UTF-8, not one. An entry "£ABC"
  // gives "ABC", and an entry without the sign is used as it is.
  if (maitre.compare(0, livre.size(), livre) == 0) maitre.erase(0, livre.size());
  const TEtatChargement chargement(*FSelection, ceRechargement);
  FBibliotheque->ChargerEtatsSupplementaires(maitre, EnchainementNoeud(noeud));
  TreeViewSupp->clear();
  AjouterNoeuds(FBibliotheque->ArbreSupplementaires(), nullptr, TreeViewSupp);
  FSelection->ActualiserImagesArbre();
  ActualiserImagesSupplementaires();
  // A master without extra states hides the panel, so Right in the chain tree and Basculer, which
  // both test its visibility, do not send the focus to an empty list.
  TreeViewSupp->setVisible(TreeViewSupp->topLevelItemCount() > 0);
  // The panel takes back its remembered width.
  if (TreeViewSupp->topLevelItemCount() > 0) {
    // The tree takes what the panel leaves: 900 pixels with a remembered width of 200 give 700 and
    // 200. The lower bound of 1 covers a splitter narrower than the panel.
    const int total = SplitterEtatDetail->width();
    SplitterEtatDetail->setSizes({std::max(1, total - FSauvTailleEtatDetail), FSauvTailleEtatDetail});
  }
  if (TreeViewSupp->topLevelItemCount() > 0) TreeViewSupp->setCurrentItem(TreeViewSupp->topLevelItem(0));
}

void TFormChoixEnch::ActualiserImagesSupplementaires() {
  for (QTreeWidgetItemIterator it(TreeViewSupp); *it; ++it) {
    const int image = FSelection->ImageSupplementaire(IndiceNoeud(*it));
    (*it)->setData(0, RoleImage, image);
    (*it)->setIcon(0, IconeNoeud(image, *TreeViewSupp));
  }
}

void TFormChoixEnch::BasculerSupplementaire(QTreeWidgetItem* Noeud) {
  if (Noeud == nullptr) return;
  FSelection->BasculerSupplementaire(IndiceNoeud(Noeud));
  // A choice in the panel can change the images of both trees, so both are refreshed. The grid is
  // then asked for its former row count, which selects the last row.
  ActualiserImages();
  ActualiserImagesSupplementaires();
  RemplirSelection(GridSelection->rowCount());
}

// Common entry for the button, the context menu, the double click and the space bar. A missing
// node does nothing.
void TFormChoixEnch::Basculer(QTreeWidgetItem* Noeud, bool Menu) {
  const TNoeudEnch* n = FBibliotheque->Noeud(IndiceNoeud(Noeud));
  if (n == nullptr) return;
  // The "Etats supplémentaires" node sends the focus to its extra states.
  if (n->Type == tneSupplementaires) {
    if (TreeViewSupp->isVisible()) TreeViewSupp->setFocus();
    return;
  }
  if (Menu) FSelection->MenuSelection(IndiceNoeud(Noeud));
  else FSelection->BasculerNoeud(IndiceNoeud(Noeud));
  ActualiserImages();
  RemplirSelection(GridSelection->rowCount());
}

void TFormChoixEnch::Retirer() {
  const int r = GridSelection->currentRow();
  if (r < 0) return;
  // The selection removes the row under the table's cursor, which the last fill left at the end.
  // Without this call the removal would not concern the row highlighted in the grid.
  PositionnerTable();
  FSelection->RetirerEtatCourant();
  ActualiserImages();
  // The same index now shows the row that followed, so repeated presses of Delete remove
  // successive rows.
  RemplirSelection(r);
}

void TFormChoixEnch::Deplacer(int Pas) {
  const int r = GridSelection->currentRow();
  if (r < 0) return;
  PositionnerTable();
  FSelection->Deplacer(Pas);
  // The highlight follows the moved row. At the ends the result is brought back into range: moving
  // row 0 up asks for row -1 and keeps row 0.
  RemplirSelection(r + Pas);
}

// ---- Keys and the total-modification mode --------------------------------------------------------------------

void TFormChoixEnch::keyPressEvent(QKeyEvent* Evenement) {
  const int touche = Evenement->key();
  if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
    // In the year box Enter only confirms the year, by moving the focus to the tree; the next
    // Enter starts the run.
    if (focusWidget() == EditMillesime) TreeViewEnch->setFocus();
    else BitBtnValider->click();
    Evenement->accept();
    return;
  }
  // The modifiers must be exactly Ctrl: with Shift or Alt added the key goes on to the base class.
  if (touche == Qt::Key_F8 && Evenement->modifiers() == Qt::ControlModifier) {
    ModificationTotale();
    Evenement->accept();
    return;
  }
  TFicheBDD::keyPressEvent(Evenement);
}

void TFormChoixEnch::ModificationTotale() {
  QInputDialog boite(this);
  boite.setWindowTitle("Autorisation modification totale");
  boite.setLabelText("Mot de passe :");
  boite.setTextEchoMode(QLineEdit::Password);
  // A wrong password is said and the box stays open; a right one closes it.
  for (;;) {
    // Emptied at each turn, so the rejected password is not offered again.
    boite.setTextValue({});
    if (boite.exec() != QDialog::Accepted) return;
    if (FModeTotal.Deverrouiller(boite.textValue().toStdString())) break;
    KelMessageDlg::Afficher("Le mot de passe n'est pas correct", mtWarning, mbOKSeul);
  }
  // The title is the visible sign of the mode, which a right password may just as well have
  // switched off.
  setWindowTitle(Q(FModeTotal.Titre()));
}

// ---- Forced values ------------------------------------------------------------------------------------------

void TFormChoixEnch::BrancherModificationFDP() {
  // Attaches the screen's behaviour to the form window. Stored and cancelled values follow one
  // path: typing and cancelling keep FZonesAnnulees up to date, the refresh event stores the
  // modified fields, and closing after a save deletes the cancelled ones.
  TFormModificationFDP& f = FModificationFDP->Feuille();
  // The cancelled keys belong to one showing of the form. Kept from the previous one, they would
  // delete values the user did not cancel here.
  f.SurFormShow = [this] { FZonesAnnulees.clear(); };
  // In the total-modification mode every interactive field is typed; forced values show yellow.
  f.SurAffilierRubrique = [this](TCModification&, TCRubrique& Champ) {
    AffilierChampForce(Champ, FModeTotal.Actif(), FGeneration->FListeRubStat);
  };
  // A button of the form runs its action, with no form year and no date.
  f.SurClickBoutons = [this](TCBouton& Bouton) {
    // EFinProcessus has its handler ahead of the general one, which would otherwise turn the end
    // of the process into a mere message. The storing and closing events below follow the same
    // order.
    try {
      ExecuterActionChamp(*FModificationFDP, Bouton.Instructions, 0, 0);
    } catch (const EFinProcessus&) {
      throw;
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  };
  f.SurCaseValider = [this](TCChampDynamique& Champ, const std::string&) {
    // A value typed again after a cancellation must leave the list, or the closing step would
    // delete the row that has just been stored for it.
    if (auto* r = dynamic_cast<TCRubrique*>(&Champ)) RetirerZoneAnnulee(FZonesAnnulees, r->CleDeFusion());
  };
  f.SurEditHint = [](TCRubrique& Champ) {
    // A hint is only an aid: when the label cannot be read it stays empty, without a message at
    // each passage over the field.
    try {
      return IndicationChampForce(Champ.CleDeFusion());
    } catch (const EGestion&) {
      return std::string();
    }
  };
  f.SurCaseDblClick = [this](TCChampDynamique& Champ) { DetailCalcul(Champ); };
  f.SurCaseKeyDown = [this](TCChampDynamique& Champ, int& Touche, Qt::KeyboardModifiers) {
    if (Touche != Qt::Key_F9) return;
    DetailCalcul(Champ);
    // Setting the key to 0 marks it as used, so that F9 has no further effect in the form.
    Touche = 0;
  };
  f.SurCaseMouseDown = [this](TCChampDynamique& Champ, Qt::MouseButton Bouton, const QPoint&) {
    if (Bouton != Qt::RightButton) return;
    // The menu opens without waiting, and its actions run later on this pointer; the field
    // therefore has to stay alive while the menu is open.
    FChampMenu = &Champ;
    ActionAnnulerSaisie->setEnabled(Champ.NiveauTab == ntModif);
    ActionDetailCalcul->setEnabled(true);
    // At the field's left edge, just below it.
    TFormModificationFDP& w = FModificationFDP->Feuille();
    PopupMenuClickDroitRubrique->popup(w.Feuille().mapToGlobal(w.RectAffiche(Champ.BoundsRect()).bottomLeft()));
  };
  f.SurRafraichissement = [this](TCModification& Feuille) {
    // The form's lists are counted from 1. All the fields are handed over with their modified
    // flag, and EnregistrerValeursForcees picks those that changed; the calculations go over
    // whole.
    std::vector<TChampForce> champs;
    TListeComposants& rubriques = Feuille.ListeRubriques();
    for (int i = 1; i <= rubriques.NbComposants(); ++i)
      if (auto* r = dynamic_cast<TCRubrique*>(rubriques.LComposant(i)))
        champs.push_back({r->ChampDeFusion(), r->CleDeFusion(), r->Modifie()});
    std::vector<TCalculForce> calculs;
    TListeComposants& dynas = Feuille.ListeCalculDynas();
    for (int i = 1; i <= dynas.NbComposants(); ++i)
      if (auto* c = dynamic_cast<TCCalculDyna*>(dynas.LComposant(i)))
        calculs.push_back({c->ChampDeReponse(), c->CleDeFusion(), c->EnDecimal()});
    // A fault is said (a merge column "N-" without a digit fails as a number): the fields before it are kept.
    try {
      EnregistrerValeursForcees(*FGeneration, champs, calculs);
    } catch (const EFinProcessus&) {
      throw;
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  };
  f.SurFormClose = [this](TCModification& Feuille) {
    // A form closed without saving keeps its stored values: the cancellations noted meanwhile are
    // dropped with it.
    if (!Feuille.Enregistre) return;
    try {
      // Runs the engine again when a value was cancelled, and in the total-modification mode even
      // when none was, since any field may then have been changed.
      AnnulerValeursForcees(*FGeneration, FZonesAnnulees, FModeTotal.Actif());
    } catch (const EFinProcessus&) {
      throw;
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  };
}

void TFormChoixEnch::BrancherMenusModificationFDP() {
  TFormModificationFDP& f = FModificationFDP->Feuille();
  // The menu and its bar are children of the form window, which must therefore already exist.
  PopupMenuClickDroitRubrique = new QMenu(&f);
  ActionAnnulerSaisie = PopupMenuClickDroitRubrique->addAction("Annuler la saisie forcée (exercice et antérieurs)...");
  ActionDetailCalcul = PopupMenuClickDroitRubrique->addAction("Détail du calcul F9...");
  connect(ActionAnnulerSaisie, &QAction::triggered, this, [this] {
    if (FChampMenu != nullptr) AnnulerSaisieForcee(*FChampMenu);
  });
  connect(ActionDetailCalcul, &QAction::triggered, this, [this] {
    if (FChampMenu != nullptr) DetailCalcul(*FChampMenu);
  });
  // The window's menu; its keys are the window's own (the items name them).
  MainMenuModifFDP = new QMenuBar(&f);
  f.layout()->setMenuBar(MainMenuModifFDP);
  QMenu* commandes = MainMenuModifFDP->addMenu("&Commandes");
  connect(commandes->addAction("&Précédent à modifier F7"), &QAction::triggered, &f, [&f] {
    // The direction is set before close, so that it is in place while the window closes and its
    // opener can move on to the neighbouring document.
    f.Direction = dPrecedent;
    f.close();
  });
  connect(commandes->addAction("&Suivant à modifier F8"), &QAction::triggered, &f, [&f] {
    f.Direction = dSuivant;
    f.close();
  });
  connect(commandes->addAction("&Détail du calcul... F9"), &QAction::triggered, this, [this, &f] {
    if (TCChampDynamique* c = f.Selection()) DetailCalcul(*c);
  });
  connect(commandes->addAction("&Quitter"), &QAction::triggered, &f, [&f] { f.close(); });
  connect(MainMenuModifFDP->addAction("?"), &QAction::triggered, &f, [] {
    KelMessageDlg::Afficher("F2 : Modifier\r\nF3 : Zoom(-)\r\nF4 : Zoom(+)\r\nF7 : Précédent\r\nF8 : Suivant\r\nF12 : Calculatrice",
                            mtInformation, mbOKSeul);
  });
}

void TFormChoixEnch::AnnulerSaisieForcee(TCChampDynamique& Champ) {
  auto* r = dynamic_cast<TCRubrique*>(&Champ);
  // Only a field open to typing can have its entry cancelled; the menu greys the action under the
  // same condition.
  if (r == nullptr || Champ.NiveauTab != ntModif) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir annuler la saisie effectuée sur cette zone ?", mtWarning, mbYesNo) != mrYes)
    return;
  // Nothing is deleted yet: the key waits in the list until the form is closed after a save, and
  // typing a new value takes it out again.
  AjouterZoneAnnulee(FZonesAnnulees, r->CleDeFusion());
  r->AnnulerSaisie();
  // The fields computed from this one are worked out again before the sheet is repainted.
  FModificationFDP->Feuille().LancerCalculs();
  FModificationFDP->Feuille().Feuille().update();
}

void TFormChoixEnch::DetailCalcul(TCChampDynamique& Champ) {
  auto* r = dynamic_cast<TCRubrique*>(&Champ);
  if (r == nullptr) return;
  try {
    // The preview's current state.
    std::string etat;
    if (FApercu != nullptr && FDocuments != nullptr) {
      // The documents before the first paginated one are not states. With NumPremierEtatPagine at
      // 2, document 3 is entry 1 of the state codes, and document 0 gives -2 and leaves the code
      // empty.
      const int32_t i = FApercu->NumeroEtat() - FApercu->NumPremierEtatPagine;
      if (i >= 0 && static_cast<size_t>(i) < FDocuments->ListeEtaCodeSel.size()) etat = FDocuments->ListeEtaCodeSel[static_cast<size_t>(i)];
    }
    // The accounts are computed into the detail engine's table first; the window opened next only
    // shows them, with the field's formatted value and its column.
    PreparerDetailCalcul(*FGenerationED, etat, r->CleDeFusion());
    TFormVisuDetail visu(&FModificationFDP->Feuille());
    visu.GenerationED = FGenerationED.get();
    visu.LabelValeurAffichee->setText(Q(r->EnChaineFormatee()));
    visu.ExerciceMtInteraction = r->ChampDeFusion();
    const TOptionsGeneration o = OptionsGeneration();
    visu.PeriodesMtInteraction = o.Periodes;
    visu.exec();
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
}

// ---- The tree's context menu ------------------------------------------------------------------------------

void TFormChoixEnch::PreparerMenuArbre() {
  // Prepared for the current node at each opening. A missing right hides an action, whereas a node
  // of the wrong kind only greys it, so the user sees that it exists.
  const TNoeudEnch* n = FBibliotheque->Noeud(IndiceNoeud(TreeViewEnch->currentItem()));
  const bool etat = n != nullptr && n->Type == tneEtat;
  ActionSelection->setEnabled(n != nullptr && n->Type != tneSupplementaires);
  ActionEditeur->setVisible(Droits.Editeur);
  ActionEditeur->setEnabled(etat);
  ActionDescription->setVisible(Droits.Editeur);
  ActionDescription->setEnabled(n != nullptr);
  ActionDescription->setText(etat ? "Description de l'état..." : "Description de l'enchainement...");
  ActionListeEnch->setVisible(Droits.Editeur);
  ActionListeEnch->setEnabled(n != nullptr && !etat);
  // Offered only for a chain listed in ListeIndexEnchPers; the other chains cannot have their
  // settings changed from here.
  ActionParamEnch->setVisible(Droits.ParamEnchainement && n != nullptr && n->Type == tneEnchainement &&
                              FBibliotheque->ListeIndexEnchPers().count(n->Indice) > 0);
}

// Climbs from any node to its root, which is the chain, and returns the root's library entry
// without its first character: an entry of five characters gives the last four. An empty text
// means no chain, and the callers then stop.
std::string TFormChoixEnch::EnchainementNoeud(const QTreeWidgetItem* Noeud) const {
  if (Noeud == nullptr) return {};
  while (Noeud->parent() != nullptr) Noeud = Noeud->parent();
  const int i = IndiceNoeud(Noeud);
  const TStringList& codes = FBibliotheque->ListeEtaCode();
  if (i < 0 || static_cast<size_t>(i) >= codes.size() || codes[static_cast<size_t>(i)].empty()) return {};
  return codes[static_cast<size_t>(i)].substr(1);
}

void TFormChoixEnch::OuvrirEditeur(const std::string& EtaCode) {
  // The criteria come from the loaded library rather than from the year box, so the editor opens
  // the layout belonging to the tree on display.
  OuvrirEditeurEtat(EtaCode, FBibliotheque->Criteres().Npc, FBibliotheque->Criteres().Millesime);
}

void TFormChoixEnch::ImprimerDescription() {
  const TNoeudEnch* n = FBibliotheque->Noeud(IndiceNoeud(TreeViewEnch->currentItem()));
  if (n == nullptr) return;
  TFormDescEnch f(this);
  if (n->Type == tneEtat) f.ImprimerEtat(FBibliotheque->ListeEtaCode()[static_cast<size_t>(n->Indice)], FGeneration->FMillesime);
  else f.ImprimerEnch(EnchainementNoeud(TreeViewEnch->currentItem()), FGeneration->FMillesime);
}

void TFormChoixEnch::ImprimerListeEnch() {
  const std::string ench = EnchainementNoeud(TreeViewEnch->currentItem());
  if (ench.empty()) return;
  TFormEditionEnch f(this);
  f.ImprimerListeEnch(ench, FGeneration->FMillesime);
}

void TFormChoixEnch::ParametrerEnchainement() {
  const std::string ench = EnchainementNoeud(TreeViewEnch->currentItem());
  if (ench.empty()) return;
  {
    // The settings window lives in its own block and is destroyed before the library is read
    // again.
    TFormParamEnch f(this);
    f.AfficherEnchPerso(ench);
  }
  RelireBibliotheque();
  RemplirSelection(GridSelection->currentRow());
}

void TFormChoixEnch::RelireBibliotheque() {
  try {
    // Same criteria, new reading. Unlike ChargerBibliothequeEtModele, this does not load the model
    // again, so the unsaved choices in the list are kept.
    ChargerBibliothequeAttente(*FSelection, ceRechargement, [this] { FBibliotheque->Charger(FBibliotheque->Criteres()); });
  } catch (const EAbort&) {
    // Said by the wait window; the tree shows what the library holds.
  }
  RemplirArbre();
}

void TFormChoixEnch::AfficherEnTete() {
  const TEnTeteChoixEnch entete = EnTeteChoixEnch();
  LabelRevision->setText(Q(entete.Revision));
  LabelDossier->setText(Q(entete.Code));
  LabelExercice->setText(Q(entete.Exercice));
  LabelNomDossier->setText(Q(entete.Nom));
}

void TFormChoixEnch::OuvrirFicheDossier() {
  // A dossier locked for accounting says so itself.
  if (!VerifierDossierNonBloque(true, true)) return;
  {
    // The dossier's form is destroyed before the header is read again, which then shows a name or
    // code changed there.
    TDossier fiche;
    fiche.CreerDossierAuto = false;
    fiche.SetDosCode(CodeDossierEnCours());
    fiche.Executer();
  }
  AfficherEnTete();
}

bool TFormChoixEnch::eventFilter(QObject* Objet, QEvent* Evenement) {
  // The grid is tested for null because the filter is already active on the labels while the
  // constructor is still building the rest.
  if (GridSelection != nullptr && Objet == GridSelection->viewport() && Evenement->type() == QEvent::Wheel)
    EntrerFChoixEnchAncree();
  if ((Objet == LabelDossier || Objet == LabelNomDossier) && Evenement->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(Evenement)->button() == Qt::LeftButton) {
    OuvrirFicheDossier();
    return true;
  }
  // A check that says its message and takes the focus back makes the box it leaves lose the focus in turn: that
  // box is not checked meanwhile (two bad dates side by side would hand the focus back and forth for ever).
  if (Evenement->type() == QEvent::FocusOut && !FControleSortie) {
    FControleSortie = true;
    // The flag is lowered by a destructor, so that a check which raises does not switch off the
    // checks for good.
    struct TFin {
      bool& B;
      ~TFin() { B = false; }
    } fin{FControleSortie};
    if (Objet == EditRegroup) ControlerRegroupement();
    // The boxes are recognised by address. The event is not consumed here: it goes on to the base
    // class, so the box loses the focus normally.
    for (size_t n = 1; n <= 5; ++n)
      if (Objet == MaskEditPerDeb[n] || Objet == MaskEditPerFin[n]) ControlerDate(static_cast<QLineEdit*>(Objet));
  }
  if (Objet == TreeViewEnch && Evenement->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(Evenement)->key();
    if (touche == Qt::Key_Space) {
      Basculer(TreeViewEnch->currentItem(), false);
      // Then the next node.
      if (QTreeWidgetItem* suivant = TreeViewEnch->itemBelow(TreeViewEnch->currentItem())) TreeViewEnch->setCurrentItem(suivant);
      return true;
    }
    // With the extra states on display Right moves to their panel instead of unfolding the node;
    // Left brings the focus back.
    if (touche == Qt::Key_Right && TreeViewSupp->isVisible()) {
      TreeViewSupp->setFocus();
      return true;
    }
  }
  // The keys are handled only for a dossier model. This test is needed here because hiding the
  // actions does not stop the keys, which do not come through their shortcuts.
  if (Objet == GridSelection && Evenement->type() == QEvent::KeyPress && FSelection->ModeleDossier) {
    switch (static_cast<QKeyEvent*>(Evenement)->key()) {
      case Qt::Key_Delete: Retirer(); return true;
      case Qt::Key_F5: Deplacer(-1); return true;
      case Qt::Key_F6: Deplacer(1); return true;
      default: break;
    }
  }
  if (Objet == TreeViewSupp && Evenement->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(Evenement)->key();
    if (touche == Qt::Key_Space) {
      BasculerSupplementaire(TreeViewSupp->currentItem());
      // The next extra state, or, after the last, the chain tree's next node.
      if (QTreeWidgetItem* suivant = TreeViewSupp->itemBelow(TreeViewSupp->currentItem())) {
        TreeViewSupp->setCurrentItem(suivant);
      } else {
        // Moving the chain tree one node down lets the space bar run through the extra states and
        // then carry on with the chains without another key. On the last node the current one
        // simply stays.
        TreeViewEnch->setFocus();
        if (QTreeWidgetItem* s2 = TreeViewEnch->itemBelow(TreeViewEnch->currentItem())) TreeViewEnch->setCurrentItem(s2);
      }
      return true;
    }
    if (touche == Qt::Key_Left) {
      TreeViewEnch->setFocus();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// ---- Models ----------------------------------------------------------------------------------------------

void TFormChoixEnch::RemplirModeles() {
  // The list is emptied and refilled under the flag. Each item keeps its model code as data, which
  // ChargerModeleChoisi reads back.
  FRemplissage = true;
  ComboModele->clear();
  for (const TModeleChoixEnch& m : FModeles->Modeles()) {
    ComboModele->addItem(Q(m.Libelle), m.Code);
    if (m.Code == FModeles->ModeleEnCours) ComboModele->setCurrentIndex(ComboModele->count() - 1);
  }
  FRemplissage = false;
  // The right and the kind of model are combined here, so this method has to run after each change
  // of model for the buttons to be true to it.
  const bool acces = AccesModelesChoixEnch();
  BitBtnNouveau->setEnabled(acces);
  BitBtnEnregistrer->setEnabled(acces);
  BitBtnAvance->setEnabled(acces && FModeles->ModeleDossier());
  BitBtnEnregistrer->setToolTip(Q(FModeles->LibelleModele));
  ActionModeleCabinet->setVisible(acces);
  LabelCabinet->setVisible(!FModeles->ModeleDossier());
}

void TFormChoixEnch::ProposerDernierePage() {
  const std::string page = PageARevenir();
  if (page.empty()) return;
  if (KelMessageDlg::Afficher("Voulez-vous revenir à la page :\r\n\r\n" + page, mtInformation, mbYesNo) != mrYes) return;
  // The positioning request serves this one run. The destructor withdraws it however the run ends,
  // so that the next one started by the user opens normally.
  struct TFin {
    TLancementGeneration& L;
    ~TFin() { L.PositionnementAutomatique = false; }
  } fin{*FLancement};
  FLancement->PositionnementAutomatique = true;
  // click runs Valider before it returns, so the guard above covers the whole run.
  BitBtnValider->click();
}

void TFormChoixEnch::CocherAnalytique(bool Coche) {
  // The grouping code and the analytic sections exclude each other: choosing one side clears and
  // disables the other, so that no leftover of the hidden choice reaches the run.
  if (Coche) EditRegroup->clear();
  else FrameSelectionSectionAna->EffacerSelection();
  EditRegroup->setEnabled(!Coche);
  BtnRegroup->setEnabled(!Coche);
  FrameSelectionSectionAna->setEnabled(Coche);
}

void TFormChoixEnch::Rechercher(bool BasePerso) {
  if (!FSelection->ModeleDossier) return;
  TMemTable& offre = FBibliotheque->OffreRecherche(BasePerso);
  // The search offer must be closed again through FinRecherche. The guard does it on each way out:
  // empty offer, cancelled window or completed addition.
  struct TFin {
    TBibliothequeEnchainements& B;
    ~TFin() { B.FinRecherche(); }
  } fin{*FBibliotheque};
  offre.First();
  if (offre.Eof()) {
    KelMessageDlg::Afficher("Aucun état disponible dans la base ! ", mtWarning, mbOKSeul);
    return;
  }
  // Declared after the guard, so the data source and the window on it are gone before FinRecherche
  // is called on the offer they read.
  TDataSource source;
  source.SetDataSet(&offre);
  TSelectionMultiEnreg choix;
  choix.DataSource = &source;
  choix.ValeurFiltre = "#DIVERS;#INTERCAL";
  choix.RechAvance = true;
  choix.ColonneFocus = 2;
  if (!choix.Executer()) return;
  // The checked codes added under the wait window, its bar counting them.
  TAttente attente("AttenteRechercheEtats");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SetValeurMax(static_cast<int>(choix.ListeCoche.size()));
  // The bar moves one step for each call made by AjouterEtatsRecherches, up to the number of
  // ticked codes. The counter lives in this work, so the callback may hold it by reference.
  attente.SurTraitement = [&](TAttente* A) {
    int position = 0;
    FSelection->AjouterEtatsRecherches(choix.ListeCoche, BasePerso, [A, &position] {
      if (A) A->SetPosition(++position);
    });
  };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // Said by the wait window; the rows added before stay.
  }
  ActualiserImages();
  RemplirSelection(GridSelection->rowCount());
}

// The library read again on the options (the list emptied), then the current model again.
void TFormChoixEnch::ReconstruireBibliotheque() {
  TCriteresPlaquette criteres = FBibliotheque->Criteres();
  criteres.TousRegimes = CheckBoxTousRegimes->isChecked();
  criteres.UniquementPerso = CheckBoxEtatsPerso->isChecked();
  // Emptied before the load, since the options may exclude states that the list holds; the current
  // model, loaded again next, refills it.
  FSelection->Vider();
  ChargerBibliothequeEtModele(criteres);
  RemplirArbre();
  RemplirSelection(0);
}

void TFormChoixEnch::ChargerBibliothequeEtModele(const TCriteresPlaquette& Criteres) {
  try {
    ChargerBibliothequeAttente(*FSelection, ceRechargement, [&] { FBibliotheque->Charger(Criteres); });
  } catch (const EAbort&) {
    // Said by the wait window.
    return;
  }
  // Code 0 means no current model. The library alone is then loaded and the list stays as it is.
  if (FModeles->ModeleEnCours != 0) ChargerModeleEcran(FModeles->ModeleEnCours);
}

bool TFormChoixEnch::ChargerModeleEcran(int32_t Code) {
  // The earlier value is restored, not simply false: a load requested while the screen is already
  // being filled must not end that filling too soon.
  const bool remplissage = FRemplissage;
  struct TFin {
    bool& R;
    bool Avant;
    ~TFin() { R = Avant; }
  } fin{FRemplissage, remplissage};
  // Loading writes into the option widgets, whose signals would otherwise mark the fresh model as
  // changed or reload the library.
  FRemplissage = true;
  try {
    FModeles->ChargerModele(Code);
    return true;
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return false;
  }
}

void TFormChoixEnch::ChoisirDansListe(bool ModeleDossier) {
  try {
    // Raised while the window may load a model into the screen, and lowered on both ways out,
    // success and settings error.
    FRemplissage = true;
    FModeles->ChoisirDansListe(
        ModeleDossier,
        [this, ModeleDossier](int32_t& Code) {
          TFormGestionModele f(this);
          f.ModeleDossier = ModeleDossier;
          f.FormDetailChoixEnch = FormDetailChoixEnch;
          // A firm model kept up from there opens its states for the screen's form year.
          if (!ModeleDossier) FormDetailChoixEnch->Millesime = Q(FMillesimeCharge).toInt();
          const bool ok = f.Afficher();
          // The code is handed back even when the window is cancelled; the boolean returned tells
          // whether it is to be used.
          Code = f.ModCode();
          return ok;
        },
        [](const std::string& Message) { KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul); });
    FRemplissage = false;
  } catch (const EGestion& e) {
    FRemplissage = false;
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  // Run after a failure too, so that the list of models and the grid always show what FModeles and
  // the selection really hold.
  RemplirModeles();
  ActualiserImages();
  RemplirSelection(0);
}

void TFormChoixEnch::ChargerModeleChoisi(int Index) {
  if (Index < 0) return;
  ChargerModeleEcran(ComboModele->itemData(Index).toInt());
  ActualiserImages();
  RemplirSelection(0);
}

namespace {

// The question and warning boxes that Nouveau and Enregistrer pass to the models' code, which
// itself opens no window for them.
bool ConfirmerChoix(const std::string& Question) {
  return KelMessageDlg::Afficher(Question, mtConfirmation, mbYesNo) == mrYes;
}
void Avertissement(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

}  // namespace

void TFormChoixEnch::Nouveau() {
  try {
    FModeles->NouveauModele(
        ConfirmerChoix,
        [this](std::string& Libelle) {
          // The flag tells a cancelled box from a label left empty, which the text alone could not
          // do.
          bool ok = false;
          const QString texte =
              QInputDialog::getText(this, "Ajout de modèle", "Libellé du nouveau modèle", QLineEdit::Normal, Q(Libelle), &ok);
          Libelle = texte.toStdString();
          return ok;
        },
        Avertissement);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  RemplirModeles();
  RemplirSelection(GridSelection->currentRow());
}

void TFormChoixEnch::Enregistrer() {
  try {
    FModeles->EnregistrerModeleCourant(ConfirmerChoix, Avertissement);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  RemplirModeles();
  RemplirSelection(GridSelection->currentRow());
}

// Lists the screen's options as name and value. The names are the keys that Appliquer recognises,
// so an option added here needs its counterpart there, or it would be saved and then ignored on
// loading.
std::vector<std::pair<std::string, std::string>> TFormChoixEnch::Reglages() const {
  std::vector<std::pair<std::string, std::string>> r;
  const auto texte = [](const QLineEdit* E) { return E->text().toStdString(); };
  r.emplace_back("MaskEditPerDeb1", texte(MaskEditPerDeb[1]));
  r.emplace_back("MaskEditPerFin1", texte(MaskEditPerFin[1]));
  for (size_t n = 2; n <= 5; ++n) {
    const std::string i = std::to_string(n);
    // The box stands before its two dates on purpose. Applied in this order, ticking it proposes
    // dates through CocherPeriode and the saved ones then replace them; the reverse order would
    // lose the saved dates.
    r.emplace_back("CheckBoxPeriode" + i, Coche(CheckBoxPeriode[n]));
    r.emplace_back("MaskEditPerDeb" + i, texte(MaskEditPerDeb[n]));
    r.emplace_back("MaskEditPerFin" + i, texte(MaskEditPerFin[n]));
  }
  r.emplace_back("CheckBoxProratiser", Coche(CheckBoxProratiser));
  r.emplace_back("CheckBoxCentrGen", Coche(CheckBoxCentrGen));
  r.emplace_back("CheckBoxDetailCtrls", Coche(CheckBoxDetailCtrls));
  r.emplace_back("CheckBoxAnalytique", Coche(CheckBoxAnalytique));
  r.emplace_back("CheckBoxSommaire", Coche(CheckBoxSommaire));
  r.emplace_back("ComboBoxSommaire", MiseEnPage(ComboBoxSommaire));
  r.emplace_back("CheckBoxSommaire2", Coche(CheckBoxSommaire2));
  r.emplace_back("ComboBoxSommaire2", MiseEnPage(ComboBoxSommaire2));
  r.emplace_back("EditNbMois", std::to_string(EditNbMois->value()));
  r.emplace_back("EditRegroup", texte(EditRegroup));
  r.emplace_back("ComboBoxMission", ComboBoxMission->currentText().toStdString());
  // The three levels go into one text separated by slashes; with no section chosen it is "//".
  r.emplace_back("FrameSelectionSectionAna", FrameSelectionSectionAna->AnaN1() + "/" + FrameSelectionSectionAna->AnaN2() +
                                                 "/" + FrameSelectionSectionAna->AnaN3());
  // The advanced window's settings follow in the same list, and on loading Appliquer passes on to
  // it the names that the screen does not know first.
  for (auto& l : FormDetailChoixEnch->Reglages()) r.push_back(std::move(l));
  return r;
}

// Applies one saved setting to its widget. A name that neither the screen nor the advanced window
// knows is passed over, so a model may hold settings that have no widget here.
void TFormChoixEnch::Appliquer(const std::string& Nom, const std::string& Valeur) {
  for (size_t n = 1; n <= 5; ++n) {
    const std::string i = std::to_string(n);
    if (Nom == "MaskEditPerDeb" + i) return MaskEditPerDeb[n]->setText(Q(Valeur));
    if (Nom == "MaskEditPerFin" + i) return MaskEditPerFin[n]->setText(Q(Valeur));
    // The test on n comes first because period 1 has no box behind its index.
    if (n >= 2 && Nom == "CheckBoxPeriode" + i) return CheckBoxPeriode[n]->setChecked(Vrai(Valeur));
  }
  const std::pair<const char*, QCheckBox*> cases[] = {
      {"CheckBoxProratiser", CheckBoxProratiser}, {"CheckBoxCentrGen", CheckBoxCentrGen},
      {"CheckBoxDetailCtrls", CheckBoxDetailCtrls}, {"CheckBoxSommaire", CheckBoxSommaire},
      {"CheckBoxSommaire2", CheckBoxSommaire2}, {"CheckBoxAnalytique", CheckBoxAnalytique}};
  for (const auto& [nom, c] : cases)
    if (Nom == nom) return c->setChecked(Vrai(Valeur));
  if (Nom == "ComboBoxSommaire") return ChoisirMiseEnPage(ComboBoxSommaire, Valeur);
  if (Nom == "ComboBoxSommaire2") return ChoisirMiseEnPage(ComboBoxSommaire2, Valeur);
  // A text that is not a number gives 0, and the spin box keeps the value between 0 and 99: "150"
  // ends as 99.
  if (Nom == "EditNbMois") return EditNbMois->setValue(Q(Valeur).toInt());
  if (Nom == "EditRegroup") return EditRegroup->setText(Q(Valeur));
  if (Nom == "FrameSelectionSectionAna") {
    // The saved text has to be in place before Charger, which fills the frame from it.
    FrameSelectionSectionAna->SectionsAnalytique = Valeur;
    FrameSelectionSectionAna->Charger();
    return;
  }
  if (FormDetailChoixEnch->Appliquer(Nom, Valeur)) return;
  if (Nom == "ComboBoxMission") {
    // The model's mission text, also one the firm no longer lists; none for an empty one.
    int i = Valeur.empty() ? 0 : ComboBoxMission->findText(Q(Valeur));
    if (i < 0) {
      ComboBoxMission->addItem(Q(Valeur));
      i = ComboBoxMission->count() - 1;
    }
    // Index 0 is the "no mission" line. A text missing from the list was added at its end just
    // above, and that new line becomes the choice.
    ComboBoxMission->setCurrentIndex(i);
  }
}

// Settles the period boxes after a model has been loaded. With false, InitialiserPeriodes writes
// the dossier's own periods over whatever the loaded settings put there; with true the dates stay,
// and only the bold of the revision date is worked out again.
void TFormChoixEnch::PeriodesChargees(bool PeriodesDuModele) {
  // A model's analytic choice does not hold for a dossier without analytic accounting.
  if (!GestionAnalytiqueActive() && CheckBoxAnalytique->isChecked()) CheckBoxAnalytique->setChecked(false);
  // A firm model never imposes its dates.
  if (PeriodesDuModele) MarquerDateRevision();
  else InitialiserPeriodes();
}

void TFormChoixEnch::Avance() {
  // Tested again here, although the button is greyed for a firm model, because the button's state
  // dates from the last RemplirModeles.
  if (!FSelection->ModeleDossier) return;
  FormDetailChoixEnch->DroitCreerEnchainement = Droits.CreerEnchainement;
  // The screen's list: a firm model's upkeep may have used the window since.
  FormDetailChoixEnch->ModeleDossier = true;
  FormDetailChoixEnch->FicheParentChoixEnch = true;
  FormDetailChoixEnch->CodeModele = FModeles->ModeleEnCours;
  FormDetailChoixEnch->Millesime = Q(FMillesimeCharge).toInt();
  // A model gone from the dossier's base, or none saved yet, is said by the window, which does not show.
  if (!FormDetailChoixEnch->Afficher()) return;
  // The mark is only ever raised: a window closed without changes must not erase a change made
  // earlier on the screen.
  if (FormDetailChoixEnch->ModeleAvanceModifie) FSelection->ModeleModifie = true;
  // The list as the window left it, the library read again around it.
  if (FSelection->ModeleModifie) RelireBibliotheque();
  // The window works on the same selection, so the list is read again even when nothing was
  // marked, and after the library, on which the images of the tree rest.
  FSelection->RelireSelection();
  ActualiserImages();
  RemplirSelection(GridSelection->currentRow());
}

// ---- The run -----------------------------------------------------------------------------------------------

void TFormChoixEnch::Valider() {
  // An incomplete analytic choice stops the run before anything is computed.
  if (CheckBoxAnalytique->isChecked() && !FrameSelectionSectionAna->ControleSaisies()) return;
  FLancement->AfficherTousLesControles = CheckBoxDetailCtrls->isChecked();
  try {
    // The detail editor works for the form year and the end of period 1.
    const TOptionsGeneration options = OptionsGeneration();
    TEditeurDetail& editeur = FormModifEtatDetail().Editeur();
    // The conversion may fail on an empty year; the editor then works with 0.
    if (!TryStrToInt(options.Millesime, editeur.FMillesime)) editeur.FMillesime = 0;
    editeur.FDateFin = options.Periodes[0].Fin;
    // The documents of the store come through the platform's client, connected at the first one; a client that
    // cannot be made or connected is said once, and its documents are not found. It goes when the run ends.
    std::unique_ptr<TRecupKELGed> ged;
    bool connexionTentee = false;
    // The function given to the run refers to the two locals above. This guard is declared after
    // them and so destroyed first: the run lets go of the function before the client it uses
    // disappears.
    struct TFin {
      TLancementGeneration& L;
      ~TFin() { L.Ged = nullptr; }
    } fin{*FLancement};
    if (GEDAutorisee())
      FLancement->Ged = [&ged, &connexionTentee](const std::string& Numero) -> std::string {
        // One attempt for the whole run. After a failure the later documents come back empty at
        // once, without a new wait or a second message for each of them.
        if (!connexionTentee) {
          connexionTentee = true;
          const std::string message = Format("Génération de plaquette: impossible de se connecter à %s !", "Praxova");
          try {
            ged = CreerDialogueQuibClient<TRecupKELGed>(true);
          } catch (const EGestion& e) {
            KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
          }
          // A client that exists but does not connect explains its own error and is then released,
          // so that the test below treats both failures alike.
          if (ged && !ged->Connecter()) {
            ged->AfficherErreurAvance(message);
            ged.reset();
          } else if (!ged) {
            KelMessageDlg::Afficher(message, mtError, mbOKSeul);
          }
        }
        int32_t id = 0;
        // A number that cannot be read also gives an empty path, like a missing client.
        if (!ged || !TryStrToInt(Trim(Numero), id)) return std::string();
        return ged->TrouverDocument(id);
      };
    // Goes through the whole run and calls this screen back for the messages, the error lists, the
    // controls and the preview.
    FLancement->Valider(options, FModeles->ListeTamponSommaire);
  } catch (const EAbort&) {
    // A wait's work that failed has said so already.
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  // The run renumbers the list; the grid goes back to its first row.
  RemplirSelection(0);
}

void TFormChoixEnch::GenerationTerminee() {
  // The dashboard opened from the preview goes with it.
  if (const auto& fermer = LancementsPlaquette().FermerTableauDeBordRevision) fermer();
}

void TFormChoixEnch::Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

void TFormChoixEnch::ControlerComptes() {
  TFormEditionCtlCpte controle(this);
  controle.AfficherFeuille(false);
}

bool TFormChoixEnch::AfficherErreurs(const TStringList& Lignes, bool Continuable) {
  TFormErreursGen f(this);
  for (const std::string& l : Lignes) f.Liste().Ajouter(l);
  f.AfficherLignes();
  // A missing document cannot be continued past.
  f.BitBtnContinuer->setEnabled(Continuable);
  // OK alone is not enough: the second test keeps a list that forbids continuing from being
  // passed, however the window was accepted.
  return f.exec() == mrOk && Continuable;
}

bool TFormChoixEnch::AfficherControles(const TResultatControlesPlaquette& Resultat) {
  TFormControles f(this);
  // The window works on its own view of the result, and the lists and dictionaries are set before
  // exec, which shows them. Only an accepted window lets the run go on.
  f.ListeControles = Resultat.ListeControles;
  f.GenerationES = FGeneration.get();
  f.EcrNonVal = Resultat.EcrNonVal;
  // The states each control reads, for its explanation and the print; the counts above the list.
  const TTraitementControles& c = FLancement->Controles();
  f.DictionaryControlesInfosVre = c.FDictionaryInfosVre;
  f.DictionaryControlesVreDesControles = c.FDictionaryVreDesControles;
  f.LabelResume->setText(Q(Resultat.LigneNombre));
  return f.exec() == QDialog::Accepted;
}

// Shows the documents and returns true when the user asks for the run again. DernierDocument gives
// the name to open on and receives the one shown last. The handlers below hold references to
// locals of this method; that holds because the preview is closed before the method returns.
bool TFormChoixEnch::Previsualiser(const TDocumentsPlaquette& Documents, bool Positionner, std::string& DernierDocument) {
  // The booklet's preview: its function code, the screen's registry root, maximised, the page's width; the
  // document's name fields and the name it is filed under, the model's label.
  TPrevisualisation previsualisation;
  TFormPrev& prev = previsualisation.Moniteur();
  previsualisation.FctCode = "QGEN";
  previsualisation.SetRacineBaseRegistre(RacineBaseRegistre());
  previsualisation.SetWindowState(Qt::WindowMaximized);
  previsualisation.SetZoom(-1);
  previsualisation.MasqueDocument.AjouterCodeValeur("DATE_DEB", MaskEditPerDeb[1]->text().toStdString());
  previsualisation.MasqueDocument.AjouterCodeValeur("DATE_FIN", MaskEditPerFin[1]->text().toStdString());
  previsualisation.MasqueDocument.AjouterCodeValeur("MODELE", FModeles->LibelleModele);
  previsualisation.MasqueDocument.AjouterCodeValeur("TITRE", "");
  previsualisation.ETitreEtatGED(FModeles->LibelleModele);
  prev.ListeEtats = Documents.ListeEtats;
  prev.NomEtats = Documents.NomEtats;
  // This number separates the leading documents, cover page and summary, from the selected states;
  // the index conversions below all rest on it.
  prev.NumPremierEtatPagine = Documents.PremierPagine;
  prev.AfficherProgression = false;
  prev.PositionnementAutomatique = Positionner;
  prev.NomEtatParDefaut = DernierDocument;
  prev.FenetreFDP = FModificationFDP.get();
  // The advanced window's style over every document; its "Tout en centimes " on the documents that are not
  // forms of the year.
  if (const std::string style = FormDetailChoixEnch->Style(); !style.empty())
    prev.FichierStyleGlobal = ParametrageCommun().RepEtat + "/Style/" + style + ".vre";
  // The documents from the first paginated one are the selection rows of Documents.Ordres: their pages follow
  // the rows' first page and page count, the real count of the document where the row gives none.
  const int32_t premier = Documents.PremierPagine;
  // Translates a document number into an index in Ordres and ListeEtaCodeSel. With two leading
  // documents, document 2 gives 0 and documents 0 and 1 give npos. The signed 64-bit difference
  // keeps a negative result from wrapping round.
  const auto etatDuDocument = [&Documents, premier](int Numero) {
    const int64_t i = static_cast<int64_t>(Numero) - premier;
    return i >= 0 && i < static_cast<int64_t>(Documents.Ordres.size()) ? static_cast<size_t>(i) : std::string::npos;
  };
  const auto paginer = [&Documents, premier](TFormPrev& M) {
    TListeImpressionVRE& l = M.ListeImpressionVRE();
    // The list may hold fewer documents than the selection has rows. With 10 rows, 6 documents and
    // 2 leading ones, 4 rows are paginated; with no state document in the list, none.
    const size_t n = std::min(Documents.Ordres.size(), static_cast<size_t>(std::max(0, l.Count() - premier)));
    std::vector<TPageSelection> pages = PagesSelection({Documents.Ordres.begin(), Documents.Ordres.begin() + static_cast<ptrdiff_t>(n)});
    for (size_t i = 0; i < n; ++i) {
      const int d = premier + static_cast<int>(i);
      // The tick and the real page count come from the preview itself, because the user may have
      // changed the one, and only the laid-out document knows the other.
      pages[i].Imprime = l.ImprimerEtat(d);
      pages[i].PagesReelles = l.Elements(d).IVRE->NbPagesReel();
    }
    const std::vector<TPaginationDocument> r = CalculerPagination(pages, M.FormChoixEtats().CheckBoxPaginerSelection->isChecked());
    for (size_t i = 0; i < n; ++i) {
      TImpressionVRE& e = *l.Elements(premier + static_cast<int>(i)).IVRE;
      // Written back into the documents, where the summary's evaluation reads the pages before and
      // the page count. The results keep the order of the rows passed in.
      e.NbPagesAvant = r[i].PagesAvant;
      e.NbPages = r[i].Pages;
    }
  };
  // A fault of the screen's own events is said, the preview stays.
  const auto signaler = [](const std::function<void()>& Action) {
    // EFinProcessus passes through; any other exception becomes a message, so a fault in one
    // handler does not bring the preview down.
    try {
      Action();
    } catch (const EFinProcessus&) {
      throw;
    } catch (const std::exception& x) {
      KelMessageDlg::Afficher(x.what(), mtError, mbOKSeul);
    }
  };
  // Raised when a comment is saved and consumed just before the next display, when the comment's
  // new length can be counted.
  bool lancerPagination = false;
  // Shared by the handlers: loaded after the documents and again before a print, and read when the
  // fields are evaluated.
  TCleValeur tamponsCommuns;
  const bool npc = OptionsGeneration().Npc;
  // The choice of states to print may alter the numbering, as may a change of pagination or of the
  // state selected, so all three events go through the same calculation.
  prev.SurApresChoixEtats = [paginer, signaler](TFormPrev& M, TDestinationImpression&, const TChoixUtilImpression&) {
    signaler([&] { paginer(M); });
  };
  prev.SurApresPagination = [paginer, signaler](TFormPrev& M) { signaler([&] { paginer(M); }); };
  prev.SurSelectionEtat = [paginer, signaler](TFormPrev& M, int) { signaler([&] { paginer(M); }); };
  prev.SurAvantImprimerLesEtats = [&tamponsCommuns](TFormPrev&, TDestinationImpression) { ChargerTamponsCommuns(tamponsCommuns); };
  prev.SurRefsNonTrouvees = [this](const std::string& Texte) {
    return FGeneration->CalcFonction(Texte).EnDouble() / 10000;
  };
  // Each state in the language of the advanced window, its texts translated in its own context. (Workbooks are
  // recalculated whole by every conversion: they are given no recalculation macro, which the office suite would
  // look for in the workbook.)
  prev.SurAvantChargementEtat = [this, &Documents, etatDuDocument](TFormPrev& M) {
    // The state being loaded is the last one in the list; an empty list gives -1 and nothing is
    // done.
    const int n = M.ListeImpressionVRE().Count() - 1;
    if (n < 0) return;
    TImpressionVRE& e = *M.ListeImpressionVRE().Elements(n).IVRE;
    if (const size_t i = etatDuDocument(n); i != std::string::npos) {
      e.ContexteTraduction = Documents.ListeEtaCodeSel[i];
      e.Langue = static_cast<uint8_t>(FormDetailChoixEnch->LangueChoisie());
    }
    // A spreadsheet opens through the link add-in when it is typed into.
    if (e.FormatEtat() == feExcel) {
      e.FichierMacro = ParametrageCommun().RepProgramme + "/" + NomMacroComplementaireExcel();
      e.Macro = MacroOuvrirClasseurPlaquette(CodeCabinetEnCours(), CodeDossierEnCours(), CodeCollaborateur(), CheminBaseTemp());
      // The macro is tied to interaction, so displaying or printing the workbook does not run it.
      e.ExecutionMacro = emInteraction;
    }
  };
  prev.SurApresChargementEtat = [](TFormPrev& M) {
    const int n = M.ListeImpressionVRE().Count() - 1;
    if (n < 0) return;
    TImpressionVRE& e = *M.ListeImpressionVRE().Elements(n).IVRE;
    e.UtiliseVREIndex = !e.FDP();
  };
  prev.SurApresChargement = [this, &Documents, premier, etatDuDocument, paginer, &tamponsCommuns, npc](TFormPrev& M) {
    // The slashes on both sides make the year match a whole folder name: "/2023/" is not found in
    // a path that merely has 2023 inside a file name.
    const std::string annee = "/" + FBibliotheque->Criteres().Millesime + "/";
    const std::string editeur = NomEditeurPlaquette();
    TListeImpressionVRE& l = M.ListeImpressionVRE();
    for (int i = 0; i < l.Count() && static_cast<size_t>(i) < M.ListeEtats.size(); ++i) {
      TImpressionVRE& e = *l.Elements(i).IVRE;
      if (FormDetailChoixEnch->ToutEnCentimes() && M.ListeEtats[static_cast<size_t>(i)].find(annee) == std::string::npos)
        e.SetTypeChampsVivants(tcvCts);
      // The screen numbers the pages itself through paginer; the automatic numbering would work
      // against it.
      e.GestionAutoPagination = false;
      // A comment file of the row in place of the layout's; its folder, when not given, where the file is.
      if (static_cast<size_t>(i) < Documents.Commentaires.size() && !Documents.Commentaires[static_cast<size_t>(i)].empty()) {
        // The row's text is split into folder and file: "notes/etat.rtf" gives "notes" and
        // "etat.rtf". A bare file name gives an empty folder, which the next step completes with
        // RepertoireCommentaire.
        const std::filesystem::path c(Documents.Commentaires[static_cast<size_t>(i)]);
        e.ModifierCheminCommentaire(c.parent_path().string());
        e.ModifierFichierCommentaire(c.filename().string());
      }
      if (!e.Header().FichierCom().empty())
        e.ModifierCheminCommentaire(RepertoireCommentaire(e.Header().CheminCom(), e.Header().FichierCom(), e.FichierSource()));
      const size_t etat = etatDuDocument(i);
      // The leading documents have no row in the selection. Their stamps belong to the model:
      // entry 1 for the document named "Sommaire", entry 0 for the other.
      if (i < premier) {
        // The cover page's or the summary's stamp of the model.
        const std::string& tampon = FModeles->ListeTamponSommaire[M.NomEtats[static_cast<size_t>(i)] == "Sommaire" ? 1 : 0];
        if (!tampon.empty()) M.DeposerTampon(i, tampon, false);
      } else if (etat != std::string::npos) {
        // A state: its row's print and summary ticks and its stamp; its repeated fields numbered by its index.
        const TLigneApercuPlaquette ligne = LigneSelectionApercu(Documents.Ordres[etat]);
        // The ticks are restored from the row before the numbering at the end of this handler,
        // which takes the print tick into account.
        l.SetImprimerEtat(i, ligne.Imprime);
        l.SetSurSommaire(i, ligne.Sommaire);
        if (!ligne.Tampon.empty()) M.DeposerTampon(i, ligne.Tampon, false);
        if (const int32_t indice = IndiceEtat(Documents.ListeEtaCodeSel[etat]); indice != 0) IndicerChampsRepetables(e, indice);
        // A detail statement without a level-0 grouping is typed by hand, in the detail editor; left without
        // saving, the file is read again.
        if (EtatDetail(Documents.ListeEtaCodeSel[etat]) && EtatDetailSaisi(Documents.ListeEtaCodeSel[etat], npc))
          e.SurInteraction = [this](TImpressionVRE&) {
            TFormModifEtatDetail& w = FormModifEtatDetail();
            // False means that the editor was left without saving. The temporary table may hold
            // abandoned entries, so the base is refreshed, the file loaded once more and the
            // detail table declared anew.
            if (!w.AfficherFeuille(false)) {
              DataModuleBDDCommun().RafraichirDBTemp();
              w.Charger(w.Editeur().FFichierDet());
              DeclarerTableTempPlaquette("TMP_ED", "VRE_NUM");
            }
            // Done in both cases, because the work on the detail statement can leave the selection
            // table undeclared or out of date.
            DeclarerTableEtatsSel();
            KELBdd::RafraichirTables({&FSelection->Table()});
          };
      }
      RemplacerEditeur(e, editeur);
    }
    ChargerTamponsCommuns(tamponsCommuns);
    // Numbered last, when every document is loaded and its ticks, comments and stamps are in
    // place.
    paginer(M);
  };
  // The extra buttons of the document shown: "Original" (its comment personalised in the dossier's folder),
  // "Original..." (a spreadsheet or text document personalised there), "Ctrl. état" (a state with controls).
  const std::string millesime = FBibliotheque->Criteres().Millesime;
  // The number is a slot among the extra buttons the preview already has; the same slot must not
  // be given to two uses.
  const auto bouton = [&prev](int Numero, const char* Texte, const char* Aide) {
    QPushButton* b = prev.BitBtnAvance(Numero);
    b->setText(Texte);
    b->setToolTip(Aide);
    return b;
  };
  QPushButton* original = bouton(1, "Original", "Reprend le document d'origine en supprimant celui saisi au niveau dossier");
  QPushButton* originalFichier =
      bouton(3, "Original...", "Reprend le document d'origine en supprimant celui saisi au niveau dossier");
  QPushButton* controleEtat = bouton(8, "Ctrl. état", "L'état doit être contrôlé");
  // The temporary base refreshed by a detail statement's rows: its tables declared again, the selection reopened.
  const auto reouvrir = [this] {
    DeclarerTableTempPlaquette("TMP_ED", "VRE_NUM");
    DeclarerTableEtatsSel();
    KELBdd::RafraichirTables({&FSelection->Table()});
  };
  // A detail statement computed from its groupings has its rows written before it is shown or printed.
  prev.SurAvantImprimerEtat = [this, &Documents, original, originalFichier, controleEtat, &lancerPagination, paginer,
                               etatDuDocument, npc, signaler, reouvrir](TFormPrev& M) {
    // The document number can lie outside the list, for instance when nothing is loaded, so it is
    // checked before any access.
    const int n = M.NumeroEtat();
    if (n < 0 || n >= M.ListeImpressionVRE().Count()) return;
    TImpressionVRE& e = *M.ListeImpressionVRE().Elements(n).IVRE;
    if (const size_t etat = etatDuDocument(n); etat != std::string::npos) {
      // SurInteraction was attached after the loading only to the statements typed by hand. It
      // therefore separates the two cases below: a typed statement is read from its file, the
      // other detail statements are computed from their groupings.
      const std::string& code = Documents.ListeEtaCodeSel[etat];
      // A detail statement typed by hand: its detail file read into its table (and into the editor for the
      // screen); a file that cannot be read is said.
      if (e.SurInteraction && EtatDetail(code))
        signaler([&] {
          int32_t annee = 0;
          if (!TryStrToInt(FBibliotheque->Criteres().Millesime, annee)) annee = 0;
          const std::string fichier = FichierEtatDetailSaisi(code, annee);
          DataModuleBDDCommun().RafraichirDBTemp();
          // On screen the data go through the editor, which will be needed if the user types into
          // the statement. For any other destination the file is imported straight into TMP_ED and
          // the editor is left alone.
          if (e.DestImp == diPrevu) {
            TEditeurDetail& editeur = FormModifEtatDetail().Editeur();
            editeur.FMillesime = annee;
            editeur.FIndiceEtaCode = IndiceRepetition(code);
            editeur.Charger(fichier);
          } else {
            std::string structure;
            ImporterDonneesEtat(DataModuleBDDCommun().DatabaseTEMP(), fichier, "TMP_ED", structure);
          }
          reouvrir();
        });
      // A computation that fails is said; the rows written before it are shown.
      else if (EtatDetail(code) && !EtatDetailSaisi(code, npc))
        signaler([&] {
          // The tables are opened again on success and on failure alike, since the computation may
          // stop halfway; the exception then goes on to signaler, which reports it.
          try {
            CalculerEtatDetail(*FGenerationED, code, npc, static_cast<uint8_t>(FormDetailChoixEnch->LangueChoisie()));
          } catch (...) {
            reouvrir();
            throw;
          }
          reouvrir();
        });
    }
    // The buttons describe the document on screen, so a print passing through the documents does
    // not touch them.
    if (e.DestImp == diPrevu) {
      originalFichier->setVisible(DocumentPersonnaliseDossier(DocumentApercu(e)));
      original->setVisible(!e.Header().FichierCom().empty() && MemeRepertoire(e.Header().CheminCom(), RepDossierCompta()));
      std::string code;
      controleEtat->setVisible(
          EtatAvecControleApercu(FLancement->EtatsAvecControle(), Documents.ListeEtaCodeSel, n, Documents.PremierPagine, code));
    }
    if (lancerPagination) {
      // Lowered before the calculation, so that one saved comment leads to one renumbering, not to
      // one at each display.
      lancerPagination = false;
      paginer(M);
    }
  };
  // A comment delivered with the statements is copied into the dossier's folder before it is edited; left
  // without saving, the copy goes and the delivered one is read again. A saved comment renumbers the pages.
  bool commentaireCopie = false;
  prev.SurAvantModifCommentaire = [&commentaireCopie, millesime = FBibliotheque->Criteres().Millesime](
                                      TFormPrev&, std::string& Rep, std::string& Fichier) {
    // The folder and the file are passed by reference and may come back pointing to the dossier's
    // copy; commentaireCopie remembers that this copy was made now and may be abandoned later.
    const std::string message = PreparerModifCommentaire(Rep, Fichier, millesime, commentaireCopie);
    if (!message.empty()) KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
  };
  prev.SurApresModifCommentaire = [&commentaireCopie, &lancerPagination, original, millesime = FBibliotheque->Criteres().Millesime](
                                      TFormPrev& M, bool Enregistre, std::string& Rep, std::string& Fichier) {
    if (Enregistre) {
      // Not numbered here: the request is kept until the document is next shown.
      lancerPagination = true;
      if (MemeRepertoire(Rep, RepDossierCompta())) original->setVisible(true);
    } else if (commentaireCopie && M.NumeroEtat() < M.ListeImpressionVRE().Count()) {
      AbandonnerCopieCommentaire(Rep, Fichier, M.ListeImpressionVRE().Elements(M.NumeroEtat()).IVRE->FichierSource(), millesime);
    }
    // The mark concerns a single edit. Left set, it would let the abandonment of a later comment
    // remove a file that had been there before.
    commentaireCopie = false;
  };
  // A layout shows its live fields in cents while they are typed. A spreadsheet or text document delivered with
  // the statements is typed in a copy in the dossier's folder: left unchanged, the copy goes; changed, it stays
  // and "Original..." is offered.
  TTypeChampsVivants champsVivants = tcvOrigine;
  bool documentCopie = false;
  std::filesystem::file_time_type dateDocument{};
  prev.SurAvantInteraction = [&champsVivants, &documentCopie, &dateDocument](TFormPrev& M, int Numero) {
    // Both interaction events check the number first, as the list may have been emptied or the
    // document may be missing.
    if (Numero < 0 || Numero >= M.ListeImpressionVRE().Count()) return;
    TImpressionVRE& e = *M.ListeImpressionVRE().Elements(Numero).IVRE;
    if (e.FormatEtat() == feVRE) {
      // The present display type is kept, so that SurApresInteraction can give it back once the
      // typing is over.
      champsVivants = e.TypeChampsVivants();
      e.SetTypeChampsVivants(tcvCts);
      return;
    }
    // Reset before each document: the copy mark and the date found here must not come from the
    // previous interaction.
    documentCopie = false;
    dateDocument = {};
    std::string document = DocumentApercu(e);
    if (!EstFichierExcel(document) && !EstFichierWord(document)) return;
    const std::string message = PreparerInteractionDocument(document, documentCopie, dateDocument);
    if (!message.empty()) KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
    // The preview is pointed at another file only when the preparation really changed the path,
    // that is when a copy takes the place of the delivered document.
    if (document != DocumentApercu(e)) e.RemplacerDocument(document);
  };
  prev.SurApresInteraction = [&champsVivants, &documentCopie, &dateDocument, originalFichier, millesime](TFormPrev& M, int Numero) {
    if (Numero < 0 || Numero >= M.ListeImpressionVRE().Count()) return;
    TImpressionVRE& e = *M.ListeImpressionVRE().Elements(Numero).IVRE;
    std::string document = DocumentApercu(e);
    if (EstFichierExcel(document) || EstFichierWord(document)) {
      // True means that the personalised document stays, so going back to the original is offered.
      // Otherwise the path may have returned to the delivered document, and the preview follows
      // it.
      if (TerminerInteractionDocument(document, documentCopie, dateDocument, millesime)) originalFichier->setVisible(true);
      else if (document != DocumentApercu(e)) e.RemplacerDocument(document);
      documentCopie = false;
      dateDocument = {};
    } else if (e.FormatEtat() == feVRE) {
      e.SetTypeChampsVivants(champsVivants);
    }
  };
  const auto reprendre = [] {
    return KelMessageDlg::Afficher("Etes-vous sûr de vouloir reprendre le document d'origine en supprimant celui modifié au "
                                   "niveau dossier ?",
                                   mtWarning, mbYesNo) == mrYes;
  };
  connect(original, &QPushButton::clicked, &prev, [&prev, original, reprendre] {
    // The number is tested before the question, so no confirmation is asked when there is no
    // document to restore.
    if (prev.NumeroEtat() >= prev.ListeImpressionVRE().Count() || !reprendre()) return;
    TImpressionVRE& e = *prev.ListeImpressionVRE().Elements(prev.NumeroEtat()).IVRE;
    try {
      e.ModifierCheminCommentaire(ReprendreCommentaireOrigine(e.Header().CheminCom(), e.Header().FichierCom(), e.FichierSource()));
    } catch (const std::exception& x) {
      KelMessageDlg::Afficher(x.what(), mtError, mbOKSeul);
      // After a failure the button stays visible and the preview is not refreshed, so the user can
      // try again.
      return;
    }
    original->setVisible(false);
    prev.RafraichirApercu();
  });
  connect(originalFichier, &QPushButton::clicked, &prev, [&prev, originalFichier, reprendre, millesime] {
    if (prev.NumeroEtat() >= prev.ListeImpressionVRE().Count() || !reprendre()) return;
    TImpressionVRE& e = *prev.ListeImpressionVRE().Elements(prev.NumeroEtat()).IVRE;
    try {
      // The restored file's path is returned and given to the entry, which would otherwise go on
      // pointing to the personalised document.
      e.RemplacerDocument(ReprendreDocumentOrigine(DocumentApercu(e), millesime));
    } catch (const std::exception& x) {
      KelMessageDlg::Afficher(x.what(), mtError, mbOKSeul);
      return;
    }
    originalFichier->setVisible(false);
    prev.RafraichirApercu();
  });
  // The print of the controls of the state shown, on the latest controls run.
  connect(controleEtat, &QPushButton::clicked, &prev, [this, &prev, &Documents, signaler] {
    std::string code;
    // Checked again at the click, and the call also fills in the code of the state, which the
    // print needs; a state without controls prints nothing.
    if (!EtatAvecControleApercu(FLancement->EtatsAvecControle(), Documents.ListeEtaCodeSel, prev.NumeroEtat(),
                                Documents.PremierPagine, code))
      return;
    signaler([&] {
      TFormEditionControle edition(&prev);
      const TPeriodes p = FGeneration->Periodes();
      edition.PeriodeDeb = p[0].Deb;
      edition.PeriodeFin = p[0].Fin;
      const TTraitementControles& c = FLancement->Controles();
      edition.DictionaryEditionControleInfosVre = c.FDictionaryInfosVre;
      edition.DictionaryEditionControleVreDesControles = c.FDictionaryVreDesControles;
      edition.EditionControle(c.FControlesFaux, "", code);
    });
  });
  // A stamp on a document of the list: "#NA"/"#NS" take it out of the print, none puts it back.
  // The cover page's or the summary's stamp is the model's.
  prev.SurSelectionTampon = [this, &prev, &Documents, etatDuDocument, paginer](const std::string& Tampon, bool& Imprime) {
    FSelection->ModeleModifie = true;
    const int n = prev.NumeroEtat();
    // A leading document has no row to stamp: the choice goes into the model's list, under the
    // same index rule as at loading, and the page numbers do not change.
    if (n < prev.NumPremierEtatPagine) {
      if (static_cast<size_t>(n) < prev.NomEtats.size())
        FModeles->ListeTamponSommaire[prev.NomEtats[static_cast<size_t>(n)] == "Sommaire" ? 1 : 0] = Tampon;
      return;
    }
    const size_t etat = etatDuDocument(n);
    if (etat == std::string::npos) return;
    try {
      // The stamp is written to the state's row first. Only when that call answers true do the
      // print and summary ticks follow it, and the pages are then numbered again because a
      // document has left or joined the print.
      if (AppliquerTamponApercu(FSelection->Table(), Documents.Ordres[etat], Tampon, Imprime)) {
        prev.ListeImpressionVRE().SetImprimerEtat(n, Imprime);
        prev.ListeImpressionVRE().SetSurSommaire(n, Imprime);
        paginer(prev);
      }
    } catch (const EGestion& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  };
  prev.SurClickBoutonImprimer = [this](TFormPrev&, bool& Continuer) {
    // The controls have the last word: false stops the print.
    Continuer = FLancement->ControlerAvantImpression();
  };
  prev.SurEvaluerDynas = [this, &Documents, etatDuDocument, &tamponsCommuns](TFormPrev& M, TCChampDynamique& Champ) {
    // A fresh context is built for each field, so the value reflects the ticks, stamps and options
    // of that moment, including what was changed since the preview opened.
    TContexteChampsPlaquette c;
    const size_t n = static_cast<size_t>(M.NumeroEtat());
    c.TitreCourant = n < M.NomEtats.size() ? M.NomEtats[n] : std::string();
    // The summary's documents: their ticks, their rows' stamps, their first pages.
    TListeImpressionVRE& l = M.ListeImpressionVRE();
    c.SeulsImprimes = M.FormChoixEtats().CheckBoxPaginerSelection->isChecked();
    c.Tampons = tamponsCommuns;
    for (int i = 0; i < l.Count(); ++i) {
      const TImpressionVRE& e = *l.Elements(i).IVRE;
      TDocumentApercu d;
      d.Libelle = static_cast<size_t>(i) < M.NomEtats.size() ? M.NomEtats[static_cast<size_t>(i)] : std::string();
      const size_t etat = etatDuDocument(i);
      d.EstEtat = etat != std::string::npos;
      d.Sommaire = l.SurSommaire(i);
      d.Imprime = l.ImprimerEtat(i);
      d.PagesAvant = e.NbPagesAvant;
      d.NbPages = e.NbPages;
      // A document without pages, or whose number is not positive, gets -1 as its first page,
      // which sets it apart from a real page number.
      const int page = e.NbPages > 0 ? M.NumeroPage(i) : 0;
      d.PremierePage = page > 0 ? page : -1;
      if (d.EstEtat) {
        // A row that cannot be read leaves the stamp empty; the document still appears in the
        // summary's data.
        try {
          d.Tampon = LigneSelectionApercu(Documents.Ordres[etat]).Tampon;
        } catch (const EGestion&) {
        }
      }
      c.Documents.push_back(d);
    }
    if (const size_t etat = etatDuDocument(static_cast<int>(n)); etat != std::string::npos)
      c.Indice = std::to_string(IndiceEtat(Documents.ListeEtaCodeSel[etat]));
    c.ForcerPassage = FLancement->ForcerPassage();
    c.ControleBloquant = FLancement->ControleBloquant();
    c.Millesime = FBibliotheque->Criteres().Millesime;
    const TOptionsGeneration o = OptionsGeneration();
    // Only the periods counted by OptionsGeneration are passed on: with two periods the list has
    // two pairs of dates.
    for (int32_t i = 0; i < o.NbPeriodes; ++i)
      c.Periodes.emplace_back(o.Periodes[static_cast<size_t>(i)].Deb, o.Periodes[static_cast<size_t>(i)].Fin);
    c.Proratiser = CheckBoxProratiser->isChecked();
    c.NbMois = std::to_string(EditNbMois->value());
    c.Regroupement = o.Regroupement;
    c.Analytique = o.Analytique;
    for (size_t i = 0; i < 3; ++i) c.Sections[i] = o.Sections[i];
    c.NiveauxAna = NombreNiveauxAna();
    // The chosen sections' labels, read only for the fields that show them: level 2 under its level 1.
    if (c.Analytique && Champ.Code().rfind("ANA_LIB", 0) == 0) {
      c.LibellesSections[0] = LibelleSectionAna(c.Sections[0], "", "");
      c.LibellesSections[1] = LibelleSectionAna(c.Sections[0], c.Sections[1], "");
      c.LibellesSections[2] = LibelleSectionAna(c.Sections[0], c.Sections[1], c.Sections[2]);
    }
    // Index 0 is the "no mission" line and -1 means no choice; both give an empty text, so the
    // words of that line are not printed as a mission.
    c.Mission = ComboBoxMission->currentIndex() <= 0 ? std::string() : ComboBoxMission->currentText().toStdString();
    c.RaisonSocialeCabinet = FormDetailChoixEnch->RaisonSocialeCabinet();
    if (c.RaisonSocialeCabinet) c.NomCabinet = RaisonSocialeCabinet();
    // The detail structure is needed only by the column labels, recognised by the start of their
    // code, and is not copied for the other fields.
    if (Champ.Code().rfind("LIB_COL_", 0) == 0) c.StructureDetail = FormModifEtatDetail().Editeur().FStructure();
    std::string valeur;
    // The booklet's own fields come first; a code they do not know falls through to the fields of
    // the dossier.
    if (ValeurChampPlaquette(Champ.Code(), c, valeur)) Champ.SetEnChaine(valeur);
    // The dossier's own fields, on the run's periods and currency.
    else RemplirChampDynamiqueDossier(Champ, FGeneration->Periodes(), FGeneration->Monnaie());
  };
  // The layouts open the run's results as tables of the temporary database.
  DeclarerTableTempPlaquette("TMP_REGROUP", "REG_CODE");
  // An entry ending in ";TMP_ED" names a document that reads the detail table. One is enough to
  // declare it, so the search stops there; without any, the table is not declared here.
  for (const std::string& e : Documents.ListeEtats)
    if (e.size() >= 7 && e.compare(e.size() - 7, 7, ";TMP_ED") == 0) {
      DeclarerTableTempPlaquette("TMP_ED", "VRE_NUM");
      break;
    }
  // "Actualiser" closes the preview and asks for the run again, positioned on the document shown last.
  bool relancer = false;
  QPushButton* actualiser = prev.BitBtnAvance(7);
  actualiser->setText("Actualiser");
  actualiser->setToolTip("Actualiser la génération de plaquette");
  actualiser->setVisible(true);
  connect(actualiser, &QPushButton::clicked, &prev, [&relancer, &prev] {
    // Set before the window closes, as it is the only trace of the request once the preview has
    // ended.
    relancer = true;
    prev.done(mrCancel);
  });
  BrancherLancementsApercu(prev, Documents);
  // These members point at objects local to this call, for DetailCalcul. The guard below sets them
  // back to null on every way out, exceptions included, so that no later call follows a dead
  // pointer.
  FApercu = &prev;
  FDocuments = &Documents;
  struct TFin {
    TFormPrev*& Apercu;
    const TDocumentsPlaquette*& Documents;
    ~TFin() {
      Apercu = nullptr;
      Documents = nullptr;
    }
  } fin{FApercu, FDocuments};
  // False means that there was nothing to follow up: DernierDocument keeps its former value and no
  // new run is asked for.
  if (!previsualisation.Previsualiser()) return false;
  // Read before the list is emptied below, while the number still refers to a loaded document.
  const size_t n = static_cast<size_t>(prev.NumeroEtat());
  if (n < prev.NomEtats.size()) DernierDocument = prev.NomEtats[n];
  TAttente fermeture("AttenteFermeturePrevisualisation");
  fermeture.SetTitre("Patientez");
  fermeture.SetTexte("Fermeture de la prévisualisation...");
  // Releasing the documents can take time, so it is done under a wait window, while prev still
  // exists.
  fermeture.SurTraitement = [&prev](TAttente*) { prev.ViderListeEtats(); };
  fermeture.Executer();
  return relancer;
}

}  // namespace kel
