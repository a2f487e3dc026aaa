// The booklet generation screen (see U_FormChoixEnch.h).
#include "booklet/screen/qt/U_FormChoixEnch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/qt/U_FormControles.h"
#include "booklet/qt/U_FormDescEnch.h"
#include "booklet/screen/U_ApercuPlaquette.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/qt/U_FormGestionModele.h"
#include "booklet/screen/qt/U_FormParamEnch.h"
#include "data/U_KELTable.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FormPrev.h"

namespace kel {

namespace {

constexpr int RoleIndice = Qt::UserRole;
constexpr int RoleImage = Qt::UserRole + 1;
constexpr int RoleCode = Qt::UserRole;  // TES_CODE of a row of the list

QString Q(const std::string& S) { return QString::fromStdString(S); }

void AjouterNoeuds(const std::vector<TNoeudEnch>& Noeuds, QTreeWidgetItem* Parent, QTreeWidget* Arbre) {
  for (const TNoeudEnch& n : Noeuds) {
    auto* item = Parent ? new QTreeWidgetItem(Parent, {Q(n.Libelle)}) : new QTreeWidgetItem(Arbre, {Q(n.Libelle)});
    item->setData(0, RoleIndice, n.Indice);
    AjouterNoeuds(n.Enfants, item, Arbre);
  }
}

const char* const ReglagePageGarde = "CheckBoxPageGarde";
const char* const ReglageSommaire = "CheckBoxSommaire";

}  // namespace

TFormChoixEnch::TFormChoixEnch(QWidget* Parent)
    : TFicheBDD(Parent),
      FBibliotheque(std::make_unique<TBibliothequeEnchainements>()),
      // The screen's working list starts empty each time it opens.
      FSelection((CreerTableEtatsSel(), std::make_unique<TSelectionEtats>(*FBibliotheque))),
      FModeles(std::make_unique<TModelesChoixEnch>(*FBibliotheque, *FSelection, static_cast<IReglagesModele&>(*this))),
      FGeneration(std::make_unique<TGenerationES>()),
      FLancement(std::make_unique<TLancementGeneration>(static_cast<IEcranGeneration&>(*this), *FGeneration)) {
  setWindowTitle("Génération de plaquette");
  auto* principal = new QVBoxLayout(this);
  auto* modele = new QHBoxLayout();
  ComboModele = new QComboBox(this);
  ComboModele->setObjectName("ComboModele");
  BitBtnNouveau = new QPushButton("&Nouveau...", this);
  BitBtnEnregistrer = new QPushButton("&Enregistre...", this);
  LabelCabinet = new QLabel("(Cabinet)", this);
  BitBtnListe = new QPushButton("Liste", this);
  auto* menuListe = new QMenu(BitBtnListe);
  ActionModeleDossier = menuListe->addAction(QString::fromUtf8("Modèle Dossier"));
  ActionModeleCabinet = menuListe->addAction(QString::fromUtf8("Modèle Cabinet"));
  BitBtnListe->setMenu(menuListe);
  modele->addWidget(ComboModele, 1);
  modele->addWidget(LabelCabinet);
  modele->addWidget(BitBtnListe);
  modele->addWidget(BitBtnNouveau);
  modele->addWidget(BitBtnEnregistrer);
  principal->addLayout(modele);

  auto* listes = new QHBoxLayout();
  TreeViewEnch = new QTreeWidget(this);
  TreeViewEnch->setObjectName("TreeViewEnch");
  TreeViewEnch->setHeaderHidden(true);
  TreeViewEnch->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeViewEnch->setExpandsOnDoubleClick(false);
  TreeViewEnch->installEventFilter(this);
  listes->addWidget(TreeViewEnch, 1);
  auto* gestes = new QVBoxLayout();
  BitBtnSelection = new QPushButton("&Sélection", this);
  BitBtnRetirer = new QPushButton("&Retirer", this);
  BitBtnMonter = new QPushButton("Monter", this);
  BitBtnDescendre = new QPushButton("Descendre", this);
  for (QPushButton* b : {BitBtnSelection, BitBtnRetirer, BitBtnMonter, BitBtnDescendre}) gestes->addWidget(b);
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
  principal->addLayout(listes, 1);

  auto* options = new QHBoxLayout();
  CheckBoxPageGarde = new QCheckBox("Page de garde", this);
  CheckBoxSommaire = new QCheckBox("Sommaire", this);
  options->addWidget(CheckBoxPageGarde);
  options->addWidget(CheckBoxSommaire);
  options->addStretch();
  BitBtnValider = new QPushButton("&Valider", this);
  BitBtnFermer = new QPushButton("&Fermer", this);
  options->addWidget(BitBtnValider);
  options->addWidget(BitBtnFermer);
  principal->addLayout(options);

  MenuArbre = new QMenu(this);
  ActionSelection = MenuArbre->addAction("&Sélection");
  ActionDescription = MenuArbre->addAction("Description de l'enchainement...");
  ActionListeEnch = MenuArbre->addAction("Liste des états de l'enchainement...");
  ActionParamEnch = MenuArbre->addAction("Paramétrage de l'enchaînement...");
  TreeViewEnch->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(TreeViewEnch, &QWidget::customContextMenuRequested, this, [this](const QPoint& Position) {
    if (QTreeWidgetItem* n = TreeViewEnch->itemAt(Position)) TreeViewEnch->setCurrentItem(n);
    PreparerMenuArbre();
    MenuArbre->popup(TreeViewEnch->viewport()->mapToGlobal(Position));
  });
  connect(ActionSelection, &QAction::triggered, this, [this] { Basculer(TreeViewEnch->currentItem(), true); });
  connect(ActionDescription, &QAction::triggered, this, [this] { ImprimerDescription(); });
  connect(ActionListeEnch, &QAction::triggered, this, [this] { ImprimerListeEnch(); });
  connect(ActionParamEnch, &QAction::triggered, this, [this] { ParametrerEnchainement(); });
  connect(TreeViewEnch, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n) { Basculer(n, false); });
  connect(BitBtnSelection, &QPushButton::clicked, this, [this] { Basculer(TreeViewEnch->currentItem(), true); });
  connect(BitBtnRetirer, &QPushButton::clicked, this, [this] { Retirer(); });
  connect(BitBtnMonter, &QPushButton::clicked, this, [this] { Deplacer(-1); });
  connect(BitBtnDescendre, &QPushButton::clicked, this, [this] { Deplacer(1); });
  connect(ComboModele, &QComboBox::activated, this, [this](int i) { ChargerModeleChoisi(i); });
  connect(ActionModeleDossier, &QAction::triggered, this, [this] { ChoisirDansListe(true); });
  connect(ActionModeleCabinet, &QAction::triggered, this, [this] { ChoisirDansListe(false); });
  connect(BitBtnNouveau, &QPushButton::clicked, this, [this] { Nouveau(); });
  connect(BitBtnEnregistrer, &QPushButton::clicked, this, [this] { Enregistrer(); });
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  for (QCheckBox* c : {CheckBoxPageGarde, CheckBoxSommaire})
    connect(c, &QCheckBox::toggled, this, [this] {
      if (!FRemplissage) FSelection->ModeleModifie = true;
    });
}

TFormChoixEnch::~TFormChoixEnch() = default;

bool TFormChoixEnch::AfficherFeuille() {
  if (!PreparerOuvertureChoixEnch(*FModeles)) return false;
  Initialiser();
  exec();
  FModeles->MemoriserModele(AccesModelesChoixEnch(), [](const std::string& Question) {
    return KelMessageDlg::Afficher(Question, mtConfirmation, mbYesNo) == mrYes;
  });
  return true;
}

void TFormChoixEnch::Initialiser() {
  Droits = DroitsChoixEnch();
  TCriteresPlaquette criteres = CriteresDossierEnCours();
  criteres.Millesime = std::to_string(FGeneration->FMillesime);
  FSelection->ChargementEtats = ceInit;
  FBibliotheque->Charger(criteres);
  FSelection->ChargementEtats = ceAucun;
  RemplirPeriodesExercices(FPeriodes);
  FNbPeriodes = NombrePeriodesInitiales();
  // The firm models offered are those that fit the open dossier.
  FModeles->CriteresCabinet = CriteresModeleCabinetEnCours();
  FModeles->ChoisirModeleOuverture(
      [](const std::string& Message) { KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul); });
  RemplirArbre();
  RemplirModeles();
  RemplirSelection(0);
}

TOptionsGeneration TFormChoixEnch::OptionsGeneration() const {
  TOptionsGeneration o;
  o.Millesime = FBibliotheque->Criteres().Millesime;
  o.Npc = FBibliotheque->Criteres().Npc;
  o.PageDeGarde = CheckBoxPageGarde->isChecked();
  o.Sommaire = CheckBoxSommaire->isChecked();
  o.Periodes = FPeriodes;
  o.NbPeriodes = FNbPeriodes;
  return o;
}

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
  if (TreeViewEnch->topLevelItemCount() > 0) TreeViewEnch->setCurrentItem(TreeViewEnch->topLevelItem(0));
  FSelection->ActualiserImagesArbre();
  ActualiserImages();
}

void TFormChoixEnch::ActualiserImages() {
  for (QTreeWidgetItemIterator it(TreeViewEnch); *it; ++it)
    (*it)->setData(0, RoleImage, FSelection->ImageNoeud(IndiceNoeud(*it)));
}

void TFormChoixEnch::RemplirSelection(int LigneCourante) {
  TKELTable& t = FSelection->Table();
  GridSelection->setRowCount(0);
  for (t.First(); !t.Eof(); t.Next()) {
    const int r = GridSelection->rowCount();
    GridSelection->insertRow(r);
    auto* code = new QTableWidgetItem(Q(t.FieldByName("ETA_CODE").AsString()));
    code->setData(RoleCode, t.FieldByName("TES_CODE").AsInteger());
    GridSelection->setItem(r, 0, code);
    GridSelection->setItem(r, 1, new QTableWidgetItem(Q(t.FieldByName("TES_LIB").AsString())));
  }
  const int n = GridSelection->rowCount();
  if (n > 0) GridSelection->selectRow(std::clamp(LigneCourante, 0, n - 1));
  // A firm model's list is fixed.
  const bool modifiable = FSelection->ModeleDossier;
  for (QPushButton* b : {BitBtnSelection, BitBtnRetirer, BitBtnMonter, BitBtnDescendre}) b->setEnabled(modifiable);
}

// The table's cursor on the row current in the grid.
void TFormChoixEnch::PositionnerTable() {
  const int r = GridSelection->currentRow();
  if (r < 0 || GridSelection->item(r, 0) == nullptr) return;
  FSelection->Table().Locate("TES_CODE", {Variant(GridSelection->item(r, 0)->data(RoleCode).toInt())}, 0);
}

void TFormChoixEnch::Basculer(QTreeWidgetItem* Noeud, bool Menu) {
  const TNoeudEnch* n = FBibliotheque->Noeud(IndiceNoeud(Noeud));
  // The "Etats supplémentaires" node opens the extra states, which this screen does not show.
  if (n == nullptr || n->Type == tneSupplementaires) return;
  if (Menu) FSelection->MenuSelection(IndiceNoeud(Noeud));
  else FSelection->BasculerNoeud(IndiceNoeud(Noeud));
  ActualiserImages();
  RemplirSelection(GridSelection->rowCount());
}

void TFormChoixEnch::Retirer() {
  const int r = GridSelection->currentRow();
  if (r < 0) return;
  PositionnerTable();
  FSelection->RetirerEtatCourant();
  ActualiserImages();
  RemplirSelection(r);
}

void TFormChoixEnch::Deplacer(int Pas) {
  const int r = GridSelection->currentRow();
  if (r < 0) return;
  PositionnerTable();
  FSelection->Deplacer(Pas);
  RemplirSelection(r + Pas);
}

// ---- The tree's context menu ------------------------------------------------------------------------------

void TFormChoixEnch::PreparerMenuArbre() {
  const TNoeudEnch* n = FBibliotheque->Noeud(IndiceNoeud(TreeViewEnch->currentItem()));
  const bool etat = n != nullptr && n->Type == tneEtat;
  ActionSelection->setEnabled(n != nullptr && n->Type != tneSupplementaires);
  ActionDescription->setVisible(Droits.Editeur);
  ActionDescription->setEnabled(n != nullptr);
  ActionDescription->setText(etat ? "Description de l'état..." : "Description de l'enchainement...");
  ActionListeEnch->setVisible(Droits.Editeur);
  ActionListeEnch->setEnabled(n != nullptr && !etat);
  ActionParamEnch->setVisible(Droits.ParamEnchainement && n != nullptr && n->Type == tneEnchainement &&
                              FBibliotheque->ListeIndexEnchPers().count(n->Indice) > 0);
}

std::string TFormChoixEnch::EnchainementNoeud(const QTreeWidgetItem* Noeud) const {
  if (Noeud == nullptr) return {};
  while (Noeud->parent() != nullptr) Noeud = Noeud->parent();
  const int i = IndiceNoeud(Noeud);
  const TStringList& codes = FBibliotheque->ListeEtaCode();
  if (i < 0 || static_cast<size_t>(i) >= codes.size() || codes[static_cast<size_t>(i)].empty()) return {};
  return codes[static_cast<size_t>(i)].substr(1);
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
    TFormParamEnch f(this);
    f.AfficherEnchPerso(ench);
  }
  // The library read again; the list stays as it is.
  FSelection->ChargementEtats = ceRechargement;
  try {
    FBibliotheque->Charger(FBibliotheque->Criteres());
  } catch (...) {
    FSelection->ChargementEtats = ceAucun;
    throw;
  }
  FSelection->ChargementEtats = ceAucun;
  RemplirArbre();
  RemplirSelection(GridSelection->currentRow());
}

bool TFormChoixEnch::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == TreeViewEnch && Evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    Basculer(TreeViewEnch->currentItem(), false);
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// ---- Models ----------------------------------------------------------------------------------------------

void TFormChoixEnch::RemplirModeles() {
  FRemplissage = true;
  ComboModele->clear();
  for (const TModeleChoixEnch& m : FModeles->Modeles()) {
    ComboModele->addItem(Q(m.Libelle), m.Code);
    if (m.Code == FModeles->ModeleEnCours) ComboModele->setCurrentIndex(ComboModele->count() - 1);
  }
  FRemplissage = false;
  const bool acces = AccesModelesChoixEnch();
  BitBtnNouveau->setEnabled(acces);
  BitBtnEnregistrer->setEnabled(acces);
  BitBtnEnregistrer->setToolTip(Q(FModeles->LibelleModele));
  ActionModeleCabinet->setVisible(acces);
  LabelCabinet->setVisible(!FModeles->ModeleDossier());
}

void TFormChoixEnch::ChoisirDansListe(bool ModeleDossier) {
  try {
    FRemplissage = true;
    FModeles->ChoisirDansListe(
        ModeleDossier,
        [this, ModeleDossier](int32_t& Code) {
          TFormGestionModele f(this);
          f.ModeleDossier = ModeleDossier;
          const bool ok = f.Afficher();
          Code = f.ModCode();
          return ok;
        },
        [](const std::string& Message) { KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul); });
    FRemplissage = false;
  } catch (const EGestion& e) {
    FRemplissage = false;
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  RemplirModeles();
  ActualiserImages();
  RemplirSelection(0);
}

void TFormChoixEnch::ChargerModeleChoisi(int Index) {
  if (Index < 0) return;
  try {
    FRemplissage = true;
    FModeles->ChargerModele(ComboModele->itemData(Index).toInt());
    FRemplissage = false;
  } catch (const EGestion& e) {
    FRemplissage = false;
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  ActualiserImages();
  RemplirSelection(0);
}

namespace {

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

std::vector<std::pair<std::string, std::string>> TFormChoixEnch::Reglages() const {
  return {{ReglagePageGarde, CheckBoxPageGarde->isChecked() ? "True" : "False"},
          {ReglageSommaire, CheckBoxSommaire->isChecked() ? "True" : "False"}};
}

void TFormChoixEnch::Appliquer(const std::string& Nom, const std::string& Valeur) {
  if (Nom == ReglagePageGarde) CheckBoxPageGarde->setChecked(Valeur == "True");
  else if (Nom == ReglageSommaire) CheckBoxSommaire->setChecked(Valeur == "True");
}

void TFormChoixEnch::PeriodesChargees(bool PeriodesDuModele) {
  if (PeriodesDuModele) return;
  RemplirPeriodesExercices(FPeriodes);
  FNbPeriodes = NombrePeriodesInitiales();
}

// ---- The run -----------------------------------------------------------------------------------------------

void TFormChoixEnch::Valider() {
  try {
    FLancement->Valider(OptionsGeneration(), FModeles->ListeTamponSommaire);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  // The run renumbers the list.
  RemplirSelection(GridSelection->currentRow());
}

void TFormChoixEnch::Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }

bool TFormChoixEnch::AfficherErreurs(const TStringList& Lignes, bool Continuable) {
  std::string texte;
  for (const std::string& l : Lignes) texte += (texte.empty() ? "" : "\n") + l;
  if (!Continuable) {
    KelMessageDlg::Afficher(texte, mtError, mbOKSeul);
    return false;
  }
  return KelMessageDlg::Afficher(texte + "\n\nContinuer ?", mtWarning, mbYesNo) == mrYes;
}

bool TFormChoixEnch::AfficherControles(const TResultatControlesPlaquette& Resultat) {
  TFormControles f(this);
  f.ListeControles = Resultat.ListeControles;
  f.GenerationES = FGeneration.get();
  f.EcrNonVal = Resultat.EcrNonVal;
  return f.exec() == QDialog::Accepted;
}

bool TFormChoixEnch::Previsualiser(const TDocumentsPlaquette& Documents, bool Positionner, std::string& DernierDocument) {
  TFormPrev prev(this);
  prev.ListeEtats = Documents.ListeEtats;
  prev.NomEtats = Documents.NomEtats;
  prev.NumPremierEtatPagine = Documents.PremierPagine;
  prev.AfficherProgression = false;
  prev.PositionnementAutomatique = Positionner;
  prev.NomEtatParDefaut = DernierDocument;
  // A stamp on a document of the list: "#NA"/"#NS" take it out of the print, none puts it back.
  prev.SurSelectionTampon = [this, &prev](const std::string& Tampon, bool& Imprime) {
    const int32_t indice = prev.NumeroEtat() - prev.NumPremierEtatPagine;
    if (indice < 0) return;
    try {
      AppliquerTamponApercu(FSelection->Table(), indice, Tampon, Imprime);
    } catch (const EGestion& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  };
  prev.SurClickBoutonImprimer = [this](TFormPrev&, bool& Continuer) {
    Continuer = FLancement->ControlerAvantImpression();
  };
  prev.SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& Champ) {
    TContexteChampsPlaquette c;
    const size_t n = static_cast<size_t>(M.NumeroEtat());
    c.TitreCourant = n < M.NomEtats.size() ? M.NomEtats[n] : std::string();
    c.ForcerPassage = FLancement->ForcerPassage();
    c.ControleBloquant = FLancement->ControleBloquant();
    c.Millesime = FBibliotheque->Criteres().Millesime;
    for (int32_t i = 0; i < FNbPeriodes && i < static_cast<int32_t>(FPeriodes.size()); ++i)
      c.Periodes.emplace_back(FPeriodes[static_cast<size_t>(i)].Deb, FPeriodes[static_cast<size_t>(i)].Fin);
    std::string valeur;
    if (ValeurChampPlaquette(Champ.Code(), c, valeur)) Champ.SetEnChaine(valeur);
  };
  // The layouts open the run's results as tables of the temporary database.
  DeclarerTableTempPlaquette("TMP_REGROUP", "REG_CODE");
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
    relancer = true;
    prev.done(mrCancel);
  });
  FApercu = &prev;
  struct TFin {
    TFormPrev*& Apercu;
    ~TFin() { Apercu = nullptr; }
  } fin{FApercu};
  if (!prev.ChargerLesEtats()) return false;
  prev.Previsualiser();
  const size_t n = static_cast<size_t>(prev.NumeroEtat());
  if (n < prev.NomEtats.size()) DernierDocument = prev.NomEtats[n];
  return relancer;
}

}  // namespace kel
