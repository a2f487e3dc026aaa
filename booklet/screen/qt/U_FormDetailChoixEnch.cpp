// The selection detail (see U_FormDetailChoixEnch.h).
#include "booklet/screen/qt/U_FormDetailChoixEnch.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "booklet/engine/U_ModelesPlaquette.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/qt/U_FormSelectionIQR.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/U_ListesModeles.h"
#include "booklet/screen/U_ParamEnchainements.h"
#include "booklet/screen/qt/U_GroupeRadio.h"
#include "booklet/screen/U_SelectionEtat.h"
#include "booklet/screen/qt/U_FormSelectionEtat.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "platformlink/U_ServicesGED.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FormsTampons.h"
#include "ui/qt/Selection.h"

namespace kel {

namespace {

constexpr int RoleCodeDetail = Qt::UserRole;  // TES_CODE of a row

QString QD(const std::string& S) { return QString::fromStdString(S); }

// "true" in any case and "1" count as true. Everything else is false, the empty text included.
bool VraiDetail(const std::string& Valeur) { return UpperCase(Valeur) == "TRUE" || Valeur == "1"; }

// The values of the characteristics' radio groups, by item.
const std::vector<std::string> ValeursImposition{"T", "S", "R"}, ValeursRegime{"T", "RN", "RS"},
    ValeursIntegration{"T", "M", "F"}, ValeursOga{"T", "A", "S"};

void CocherValeur(QButtonGroup* G, const std::vector<std::string>& Valeurs, const std::string& Valeur) {
  // A value's position in the list is its button's id: "RN" in the regime list gives 1. An unknown
  // value gives the list's size, which is out of range and falls back to button 0, the "T" choice.
  int i = static_cast<int>(std::find(Valeurs.begin(), Valeurs.end(), Valeur) - Valeurs.begin());
  // "SS" is shown with "RS/SS".
  if (Valeur == "SS" && &Valeurs == &ValeursRegime) i = 2;
  if (QAbstractButton* b = G->button(i < static_cast<int>(Valeurs.size()) ? i : 0)) b->setChecked(true);
}

}  // namespace

// Builds the controls first, fills the style list, then connects the signals. The selection and
// the library are held by reference and must outlive the window. Nothing is loaded from a model
// here: Afficher does that on every opening.
TFormDetailChoixEnch::TFormDetailChoixEnch(TSelectionEtats& Selection, TBibliothequeEnchainements& Bibliotheque, QWidget* Parent)
    : TFicheBDD(Parent), FSelection(Selection), FBibliotheque(Bibliotheque) {
  setObjectName("FormDetailChoixEnch");
  setWindowTitle("Détail de la sélection");
  auto* principal = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout();
  // The seven columns follow the order of the col constants, from colImp to colFiligrane, which
  // Remplir also loops over. A new column has to be added in both places and in AfficherLigne.
  Grille = new QTableWidget(0, 7, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"Imp.", "Som.", "Intitulé de l'état", "Nom du fichier", "Page", "Nb pages", "Filigrane"});
  Grille->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->horizontalHeader()->setSectionResizeMode(colLibelle, QHeaderView::Stretch);
  Grille->setToolTip("Pour que le calcul de pagination soit automatique, cliquez avec le bouton droit sur la grille.");
  // Lets eventFilter see the space key before the grid does.
  Grille->installEventFilter(this);
  haut->addWidget(Grille, 1);
  auto* boutons = new QVBoxLayout();
  BitBtnRetirerTout = new QPushButton("Retirer tout", this);
  BitBtnRetirer = new QPushButton("&Retirer", this);
  BitBtnMonter = new QPushButton("Monter", this);
  BitBtnDescendre = new QPushButton("Descendre", this);
  BitBtnFiligranes = new QPushButton("Filigranes...", this);
  BitBtnIntercalaire = new QPushButton("Intercalaire", this);
  BitBtnEtatExterne = new QPushButton("Etat externe...", this);
  BitBtnEtatInterne = new QPushButton("Etat interne...", this);
  BitBtnEtatBiblio = new QPushButton("Etat biblio...", this);
  BitBtnCreerEnch = new QPushButton("Créer ench...", this);
  BitBtnEtatGED = new QPushButton("Etat KEL GED...", this);
  for (QPushButton* b : {BitBtnRetirerTout, BitBtnRetirer, BitBtnMonter, BitBtnDescendre, BitBtnFiligranes, BitBtnEtatExterne,
                         BitBtnEtatBiblio, BitBtnEtatInterne, BitBtnEtatGED, BitBtnIntercalaire, BitBtnCreerEnch})
    boutons->addWidget(b);
  boutons->addStretch();
  haut->addLayout(boutons);
  principal->addLayout(haut, 1);
  auto* note = new QLabel("Les filigranes \"#NA\" et \"#NS\" correspondent respectivement aux notions de \"non applicable\" et "
                          "\"non significatif\".",
                          this);
  note->setWordWrap(true);
  principal->addWidget(note);

  auto* options = new QHBoxLayout();
  CheckBoxRSCabinet = new QCheckBox("Raison sociale du cabinet", this);
  CheckBoxRSCabinet->setObjectName("CheckBoxRSCabinet");
  options->addWidget(CheckBoxRSCabinet);
  // The order of the texts fixes the buttons' ids, and these ids are what gets noted and read back
  // as the option's value. Reordering the texts would change the meaning of saved models.
  RadioGroupCts = AjouterGroupeRadio(this, options, "Affichage monétaire", {"Fidèle au paramétrage", "Tout en centimes "},
                                     QBoxLayout::TopToBottom);
  auto* style = new QVBoxLayout();
  CheckBoxStyle = new QCheckBox("Style", this);
  CheckBoxStyle->setObjectName("CheckBoxStyle");
  CheckBoxStyle->setChecked(true);
  ComboBoxStyle = new QComboBox(this);
  ComboBoxStyle->setObjectName("ComboBoxStyle");
  style->addWidget(CheckBoxStyle);
  style->addWidget(ComboBoxStyle);
  options->addLayout(style);
  RadioGroupLangue = AjouterGroupeRadio(this, options, "Langue", {"Standard", "Langue 1", "Langue 2"},
                                        QBoxLayout::TopToBottom);
  PanelSommaires = new QWidget(this);
  PanelSommaires->setObjectName("PanelSommaires");
  auto* sommaires = new QVBoxLayout(PanelSommaires);
  sommaires->setContentsMargins(0, 0, 0, 0);
  // Case and Liste are references to the window's own pointers, so this helper creates the
  // controls and also sets the members. The object names match the names under which changes are
  // noted.
  const auto miseEnPage = [&](const QString& Titre, QCheckBox*& Case, QComboBox*& Liste, const char* NomCase,
                              const char* NomListe) {
    Case = new QCheckBox(Titre, PanelSommaires);
    Case->setObjectName(NomCase);
    Case->setChecked(true);
    Liste = new QComboBox(PanelSommaires);
    Liste->setObjectName(NomListe);
    sommaires->addWidget(Case);
    sommaires->addWidget(Liste);
  };
  miseEnPage("Page de garde", CheckBoxSommaire, ComboBoxSommaire, "CheckBoxSommaire", "ComboBoxSommaire");
  miseEnPage("Sommaire", CheckBoxSommaire2, ComboBoxSommaire2, "CheckBoxSommaire2", "ComboBoxSommaire2");
  options->addWidget(PanelSommaires);
  PanelSommaires->hide();
  principal->addLayout(options);
  auto* caracteristiques = new QGroupBox(this);
  caracteristiques->setObjectName("PanelCaracteristiques");
  PanelCaracteristiques = caracteristiques;
  auto* panneau = new QVBoxLayout(caracteristiques);
  auto* ligneLibelle = new QHBoxLayout();
  ligneLibelle->addWidget(new QLabel("Libellé du modèle :", caracteristiques));
  LabelLibelleModele = new QLabel(caracteristiques);
  LabelLibelleModele->setObjectName("LabelLibelleModele");
  ligneLibelle->addWidget(LabelLibelleModele, 1);
  panneau->addLayout(ligneLibelle);
  auto* groupes = new QHBoxLayout();
  const TFiltresFiscaux fiscaux = AjouterFiltresFiscaux(caracteristiques, groupes, QBoxLayout::TopToBottom);
  RadioGroupImposition = fiscaux.Imposition;
  RadioGroupRegime = fiscaux.Regime;
  RadioGroupIntegration = fiscaux.Integration;
  RadioGroupOga = AjouterGroupeRadio(caracteristiques, groupes, "O.G.A. / Viseur c.", {"Tous", "Avec", "Sans"},
                                     QBoxLayout::TopToBottom);
  panneau->addLayout(groupes);
  // The text starts at "*", which stands for every code, and the member pointers are set through
  // the reference parameters.
  const auto texteCodes = [&](const QString& Titre, QLineEdit*& Texte, QPushButton*& Bouton, const char* Nom) {
    auto* l = new QHBoxLayout();
    l->addWidget(new QLabel(Titre, caracteristiques));
    Texte = new QLineEdit("*", caracteristiques);
    Texte->setObjectName(Nom);
    l->addWidget(Texte, 1);
    Bouton = new QPushButton("...", caracteristiques);
    l->addWidget(Bouton);
    panneau->addLayout(l);
  };
  texteCodes("Code NAF (* = tous)", EditNaf, BtnNaf, "EditNaf");
  texteCodes("Type de dossier (* = tous)", EditTypeDossier, BtnTypeDossier, "EditTypeDossier");
  principal->addWidget(caracteristiques);
  caracteristiques->hide();

  auto* bas = new QHBoxLayout();
  bas->addStretch();
  BitBtnFermer = new QPushButton("&Fermer", this);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);

  // The style layouts of the statements folder, in name order.
  TStringList styles;
  // Filled before the combo box is connected: adding the first item to an empty list selects it
  // and emits currentIndexChanged, which at this point reaches no handler.
  ChargerModelesMiseEnPage("Style", styles, 0);
  for (const std::string& s : styles) ComboBoxStyle->addItem(QD(s));

  MenuPagination = new QMenu(Grille);
  ActionAutomatique = MenuPagination->addAction("Gestion automatique");
  ActionAutomatique->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  // The shortcut acts while the grid or one of its children has the focus. The action must also be
  // added to the grid itself, since belonging to the menu alone would not give it that scope.
  ActionAutomatique->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  Grille->addAction(ActionAutomatique);
  ActionRetirerPagination = MenuPagination->addAction("Retirer  la pagination de cet état");
  ActionRetirerToutePagination = MenuPagination->addAction("Retirer  toute la pagination");
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  // The point comes in the viewport's coordinates, so it is the viewport that maps it. Mapping
  // from the grid would shift the menu by the size of the headers.
  connect(Grille, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { MenuPagination->popup(Grille->viewport()->mapToGlobal(P)); });
  connect(ActionAutomatique, &QAction::triggered, this, [this] { Paginer(true, false); });
  connect(ActionRetirerPagination, &QAction::triggered, this, [this] { Paginer(false, false); });
  connect(ActionRetirerToutePagination, &QAction::triggered, this, [this] { Paginer(false, true); });

  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int L, int C) {
    if (C == colImp || C == colSom) {
      Basculer(L, C);
      // Once the view is done with the click.
      QTimer::singleShot(0, this, [this, L] { Grille->setCurrentCell(L, colLibelle); });
    } else if (C == colFiligrane) {
      ChoisirTamponLigne(L);
    } else if (C == colFichier) {
      ChoisirFichierLigne(L);
    }
  });
  connect(Grille, &QTableWidget::cellChanged, this, [this](int L, int C) {
    // cellChanged is also emitted when code sets a cell's text. Without this guard every fill of
    // the grid would be taken for typing and written back to the table.
    if (!FRemplissage) Saisie(L, C);
  });
  connect(BitBtnRetirerTout, &QPushButton::clicked, this, [this] {
    FSelection.RetirerTout();
    Modifie();
    Remplir(0, colLibelle);
  });
  // The grid is refilled at the same row number, so the row after the removed one becomes current.
  // When the last row is removed, Remplir brings the number back to the new last row.
  connect(BitBtnRetirer, &QPushButton::clicked, this, [this] {
    const int l = Grille->currentRow();
    if (!Positionner(l)) return;
    FSelection.RetirerEtatCourant();
    Modifie();
    Remplir(l, Grille->currentColumn());
  });
  connect(BitBtnMonter, &QPushButton::clicked, this, [this] { Deplacer(-1); });
  connect(BitBtnDescendre, &QPushButton::clicked, this, [this] { Deplacer(1); });
  connect(BitBtnIntercalaire, &QPushButton::clicked, this, [this] {
    AjouterIntercalaireSelection(FSelection.Table());
    FSelection.RelireSelection();
    Modifie();
    // The row count is read before the refill and so is the old one: with 5 rows the index asked
    // for is 5, the first position past the old rows. Remplir clamps it if no row is there.
    Remplir(Grille->rowCount(), colLibelle);
  });
  connect(BitBtnEtatExterne, &QPushButton::clicked, this, [this] { AjouterEtatExterne(); });
  connect(BitBtnEtatInterne, &QPushButton::clicked, this, [this] { AjouterEtatsInternes(); });
  connect(BitBtnEtatBiblio, &QPushButton::clicked, this, [this] { AjouterEtatsBibliotheque(); });
  connect(BitBtnCreerEnch, &QPushButton::clicked, this, [this] { CreerEnchainement(); });
  connect(BitBtnEtatGED, &QPushButton::clicked, this, [this] { AjouterDocumentGED(); });
  connect(BitBtnFiligranes, &QPushButton::clicked, this, [this] {
    TFormParamTampon f("DB_C_COMMUN", this);
    f.exec();
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

  // The options: each change noted under the control's name.
  connect(CheckBoxRSCabinet, &QCheckBox::clicked, this, [this](bool Coche) { Noter("CheckBoxRSCabinet", Coche ? "TRUE" : "FALSE"); });
  // toggled, unlike clicked, also follows setChecked, so the list is enabled or disabled when a
  // model's value is applied too.
  connect(CheckBoxStyle, &QCheckBox::toggled, ComboBoxStyle, &QWidget::setEnabled);
  connect(CheckBoxStyle, &QCheckBox::clicked, this, [this](bool Coche) { Noter("CheckBoxStyle", Coche ? "TRUE" : "FALSE"); });
  // A layout is noted when the choice changes (the item already chosen, chosen again, would take the line out).
  connect(ComboBoxStyle, &QComboBox::currentIndexChanged, this, [this](int Index) {
    // An index of -1 comes from a list being cleared and names no layout. The ".vre" added here is
    // the extension Appliquer requires and strips when the value is read back.
    if (Index >= 0) Noter("ComboBoxStyle", ComboBoxStyle->currentText().toStdString() + ".vre");
  });
  for (auto [c, l, nomCase, nomListe] : {std::tuple{CheckBoxSommaire, ComboBoxSommaire, "CheckBoxSommaire", "ComboBoxSommaire"},
                                         std::tuple{CheckBoxSommaire2, ComboBoxSommaire2, "CheckBoxSommaire2", "ComboBoxSommaire2"}}) {
    connect(c, &QCheckBox::toggled, l, &QWidget::setEnabled);
    // The name is copied as a pointer to a string literal, which stays valid after the loop's
    // variables are gone.
    connect(c, &QCheckBox::clicked, this, [this, n = nomCase](bool Coche) { Noter(n, Coche ? "TRUE" : "FALSE"); });
    connect(l, &QComboBox::currentIndexChanged, this, [this, l, n = nomListe](int Index) {
      if (Index >= 0) Noter(n, l->currentText().toStdString() + ".vre");
    });
  }
  // Noted when the choice changes: a click on the choice already made would take the line out of the list.
  connect(RadioGroupCts, &QButtonGroup::idToggled, this, [this](int Id, bool Coche) {
    // Changing the choice emits the signal twice, once for the button released and once for the
    // one checked. Keeping the checked one gives a single note.
    if (Coche) Noter("RadioGroupCts", std::to_string(Id));
  });
  connect(RadioGroupLangue, &QButtonGroup::idToggled, this, [this](int Id, bool Coche) {
    if (Coche) Noter("RadioGroupLangue", std::to_string(Id));
  });

  // The characteristics: noted in the model's row, saved with it.
  const auto groupe = [this](QButtonGroup* G, const std::vector<std::string>& Valeurs, std::string TCaracteristiquesModele::*Champ) {
    // Valeurs is captured by reference, which holds because the lists passed in live at namespace
    // level for the whole program. A temporary list passed here would be left dangling.
    connect(G, &QButtonGroup::idClicked, this, [this, &Valeurs, Champ](int Id) {
      if (Id < 0 || Id >= static_cast<int>(Valeurs.size())) return;
      // The field changes on a click and not on loading. A model with regime "SS" is shown on item
      // 2 but keeps "SS" until the user clicks, when item 2 writes "RS".
      FCaracteristiques.*Champ = Valeurs[static_cast<size_t>(Id)];
      Modifie();
    });
  };
  groupe(RadioGroupImposition, ValeursImposition, &TCaracteristiquesModele::Imp);
  groupe(RadioGroupRegime, ValeursRegime, &TCaracteristiquesModele::RegFisc);
  groupe(RadioGroupIntegration, ValeursIntegration, &TCaracteristiquesModele::GrpType);
  groupe(RadioGroupOga, ValeursOga, &TCaracteristiquesModele::Oga);
  const auto texte = [this](QLineEdit* T, std::string TCaracteristiquesModele::*Champ) {
    // textEdited is emitted for typing and not for setText. Code that sets the text must therefore
    // update the field itself, as the "*" replacement and the two code buttons do.
    connect(T, &QLineEdit::textEdited, this, [this, T, Champ](const QString& Texte) {
      FCaracteristiques.*Champ = Texte.toStdString();
      T->setToolTip(Texte);
      Modifie();
    });
    // An emptied text means every code.
    connect(T, &QLineEdit::editingFinished, this, [this, T, Champ] {
      if (!T->text().trimmed().isEmpty()) return;
      T->setText("*");
      T->setToolTip("*");
      FCaracteristiques.*Champ = "*";
    });
  };
  texte(EditNaf, &TCaracteristiquesModele::Naf);
  texte(EditTypeDossier, &TCaracteristiquesModele::PrCode);
  connect(BtnNaf, &QPushButton::clicked, this, [this] {
    ChoisirCodes(EditNaf, "DB_C_COMMUN", "SELECT LCN_CODE, LCN_LIB FROM LISTE_CODE_NAF ORDER BY LCN_CODE", "Code NAF");
    // Read back even after a cancelled choice: the text is then unchanged, and so is the field.
    FCaracteristiques.Naf = EditNaf->text().toStdString();
  });
  connect(BtnTypeDossier, &QPushButton::clicked, this, [this] {
    ChoisirCodes(EditTypeDossier, "DB_C_COMMUN", "SELECT PR_CODE, PR_LIB FROM PLAN_REFERENCE ORDER BY PR_CODE", "Code du dossier");
    FCaracteristiques.PrCode = EditTypeDossier->text().toStdString();
  });
}

// The codes in Texte are ticked beforehand and the ticked ones come back, each followed by a
// semicolon: ticking A and B gives "A;B;". Nothing ticked gives "*", meaning all. On cancel the
// result is false and Texte is left alone.
bool ChoisirCodesModele(std::string& Texte, const std::string& Base, const std::string& Sql, const std::string& Titre) {
  TKELQuery requete;
  requete.SetDatabaseName(Base);
  requete.SetSQL(Sql);
  requete.Open();
  // Declared after the query and before the selection, so destruction runs the other way round:
  // the selection goes before the source it points to, and the source before the query.
  TDataSource source;
  source.SetDataSet(&requete);
  TSelectionMultiEnreg selection;
  selection.DataSource = &source;
  selection.TitreRecherche = Titre;
  selection.ListeCoche = CodesTypesDossier(Texte);
  if (!selection.Executer()) return false;
  std::string codes;
  for (const std::string& c : selection.ListeCoche) codes += c + ";";
  Texte = codes.empty() ? std::string("*") : codes;
  return true;
}

// The window's side of ChoisirCodesModele: the edit box and its tooltip change, and the model is
// marked modified, when the choice is accepted. The caller copies the text into the
// characteristics.
void TFormDetailChoixEnch::ChoisirCodes(QLineEdit* Texte, const std::string& Base, const std::string& Sql,
                                        const std::string& Titre) {
  std::string codes = Texte->text().toStdString();
  if (!ChoisirCodesModele(codes, Base, Sql, Titre)) return;
  Texte->setText(QD(codes));
  Texte->setToolTip(Texte->text());
  Modifie();
}

namespace {

// A layout list filled with the names of a sub-folder's layouts, the first chosen.
void RemplirMiseEnPage(QComboBox* Liste, const TStringList& Noms) {
  Liste->clear();
  for (const std::string& n : Noms) Liste->addItem(QD(n));
  // An empty folder leaves no current item, so currentText is empty. Style and Reglages both treat
  // that as no style.
  Liste->setCurrentIndex(Liste->count() > 0 ? 0 : -1);
}

}  // namespace

// Resets the layouts, creates the lines of a new model, reads the characteristics, then applies
// the model's list and options. The defaults must come first, because a model line that is absent
// leaves its control at the default. False means an EGestion was shown and the window must not
// open.
bool TFormDetailChoixEnch::ChargerModeleCabinet() {
  // The layouts as the statements folder holds them now: the style box ticked when there is a style, both
  // summary boxes unticked, until the model's lines say otherwise.
  TStringList styles, sommaires;
  CheckBoxStyle->setChecked(ChargerModelesMiseEnPage("Style", styles, 1));
  ChargerModelesMiseEnPage("Sommaire", sommaires, 0);
  RemplirMiseEnPage(ComboBoxStyle, styles);
  for (QComboBox* l : {ComboBoxSommaire, ComboBoxSommaire2}) RemplirMiseEnPage(l, sommaires);
  for (QCheckBox* c : {CheckBoxSommaire, CheckBoxSommaire2}) c->setChecked(false);
  try {
    // A new model's lines are written before the characteristics are read under the same code. The
    // first style and the first summary layout are given as defaults, or an empty text when the
    // folder has none.
    if (NouveauModeleCab)
      LignesNouveauModeleCabinet(CodeModele, styles.empty() ? std::string() : styles.front(),
                                 sommaires.empty() ? std::string() : sommaires.front());
    FCaracteristiques = LireCaracteristiquesModele(CodeModele);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return false;
  }
  LabelLibelleModele->setText(QD(FCaracteristiques.Libelle));
  CocherValeur(RadioGroupImposition, ValeursImposition, FCaracteristiques.Imp);
  CocherValeur(RadioGroupRegime, ValeursRegime, FCaracteristiques.RegFisc);
  CocherValeur(RadioGroupIntegration, ValeursIntegration, FCaracteristiques.GrpType);
  CocherValeur(RadioGroupOga, ValeursOga, FCaracteristiques.Oga);
  for (auto [t, v] : {std::pair{EditNaf, FCaracteristiques.Naf}, std::pair{EditTypeDossier, FCaracteristiques.PrCode}}) {
    t->setText(QD(v));
    t->setToolTip(QD(v));
  }
  // Without a parent generation screen, the model's list and options are loaded here. With one,
  // the selection and the controls are left as they stand.
  if (!FicheParentChoixEnch) {
    ChargerDetailModeleCabinet(CodeModele, FSelection, FBibliotheque, [this](const std::string& Nom, const std::string& Valeur) {
      try {
        Appliquer(Nom, Valeur);
      } catch (const EGestion&) {
        // A value this window cannot take leaves its control as it is; the line stays in the model.
      }
    });
  }
  // setChecked emits toggled when the state really changes. A box that was already unticked sends
  // nothing, so the lists' state is set by hand here.
  ComboBoxSommaire->setEnabled(CheckBoxSommaire->isChecked());
  ComboBoxSommaire2->setEnabled(CheckBoxSommaire2->isChecked());
  return true;
}

// Called once the window is closed. It asks when a modification was flagged or an option noted,
// and saves on yes. The noted options are cleared whatever the answer, so they do not carry over
// to the next model.
void TFormDetailChoixEnch::FermerModeleCabinet() {
  if ((ModeleAvanceModifie || !ListeChangementINFOS_MODELE.empty()) &&
      KelMessageDlg::Afficher("Le modèle en cours a été modifié. Désirez-vous sauvegarder ces modifications ?",
                              mtConfirmation, mbYesNo) == mrYes) {
    try {
      SauvegarderDetailModele(CodeModele, FCaracteristiques, ListeChangementINFOS_MODELE);
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  }
  ListeChangementINFOS_MODELE.clear();
}

namespace {

// A firm model's upkeep borrows the list (TMP_ETATS_SEL) and the options the generation screen holds: they are
// kept as they stand and put back when the window closes, whatever happened in between. The firm model's list
// is the one edited here, whatever kind of model the screen shows meanwhile (the firm kind fixes the screen's
// own list): its rows can be removed and moved until the window closes.
class TListeEcranGardee {
public:
  // The rows, options and flags are copied in the initialisers, before the body switches the
  // selection to the dossier kind and before the firm model is loaded. Both objects are held by
  // reference and must outlive this one.
  TListeEcranGardee(TFormDetailChoixEnch& Fenetre, TSelectionEtats& Selection)
      : F(Fenetre), S(Selection), FLignes(LignesTableEtatsSel()), FOptions(Fenetre.Reglages()),
        FModeleDossier(Selection.ModeleDossier), FModifie(Selection.ModeleModifie) {
    S.ModeleDossier = true;
  }
  // Undoes the loan: the selection's kind, then its rows, then the options. Exceptions are shown
  // and stopped here, because one leaving a destructor would end the program.
  ~TListeEcranGardee() {
    S.ModeleDossier = FModeleDossier;
    try {
      S.Vider();
      for (const TLigneSelectionModele& l : FLignes) S.AjouterLigne(l);
      S.Table().First();
      S.RelireSelection();
      // The pairs come from Reglages, which writes the names and formats Appliquer reads.
      for (const auto& [nom, valeur] : FOptions) F.Appliquer(nom, valeur);
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
    // Put back last, outside the try, so the screen's own flag holds whatever the refill did to it
    // and even if the refill failed.
    S.ModeleModifie = FModifie;
  }
  // A copy would put the list back twice, so copying is forbidden.
  TListeEcranGardee(const TListeEcranGardee&) = delete;
  TListeEcranGardee& operator=(const TListeEcranGardee&) = delete;

private:
  TFormDetailChoixEnch& F;
  TSelectionEtats& S;
  std::vector<TLigneSelectionModele> FLignes;
  std::vector<std::pair<std::string, std::string>> FOptions;
  bool FModeleDossier, FModifie;
};

}  // namespace

// Runs a whole session: reset, load, show modally, save a firm model, restore the screen's list.
// It returns false when the model could not be opened and true once the window has closed, whether
// or not anything was saved.
bool TFormDetailChoixEnch::Afficher() {
  // While this is false, Modifie and Noter ignore changes, so filling the controls from the model
  // does not mark it as modified. It is true for the length of exec and no longer.
  FOuvert = false;
  ModeleAvanceModifie = false;
  ListeChangementINFOS_MODELE.clear();
  PanelCaracteristiques->setVisible(!ModeleDossier);
  PanelSommaires->setVisible(!ModeleDossier);
  // A dossier model is looked up in the dossier's base (a firm model in the firm's, with its characteristics).
  if (ModeleDossier && !KELBdd::ExisteValeur("DB_D_COMPTA", "MODELE", "MOD_CODE", CodeModele)) {
    KelMessageDlg::Afficher("Modele introuvable !", mtError, mbOKSeul);
    NouveauModeleCab = false;
    return false;
  }
  // Lives until the method returns. The firm model is thus saved by FermerModeleCabinet before the
  // screen's list comes back, and an early return after a failed load restores the list as well.
  std::optional<TListeEcranGardee> ecran;
  if (!ModeleDossier && !FicheParentChoixEnch) ecran.emplace(*this, FSelection);
  if (!ModeleDossier && !ChargerModeleCabinet()) {
    NouveauModeleCab = false;
    return false;
  }
  ComboBoxStyle->setEnabled(CheckBoxStyle->isChecked());
  BitBtnCreerEnch->setVisible(DroitCreerEnchainement && ModeleDossier);
  // Not offered to a client company's web access.
  BitBtnEtatGED->setVisible(!DataModuleBDDCommun().ModeAccesClient());
  Remplir(0, colLibelle);
  Grille->setFocus();
  FOuvert = true;
  exec();
  FOuvert = false;
  // A style box without a style is unticked.
  if (ComboBoxStyle->currentText().isEmpty()) CheckBoxStyle->setChecked(false);
  if (!ModeleDossier) FermerModeleCabinet();
  // Cleared on every way out of this method, so a caller must set it again before each opening on
  // a new firm model.
  NouveauModeleCab = false;
  return true;
}

void TFormDetailChoixEnch::Modifie() {
  if (FOuvert) ModeleAvanceModifie = true;
}

// Keeps a change under its control's name for the save, and marks the model as modified. Changes
// that arrive while the window is not open are dropped.
void TFormDetailChoixEnch::Noter(const std::string& Nom, const std::string& Valeur) {
  if (!FOuvert) return;
  Modifie();
  NoterChangementModele(ListeChangementINFOS_MODELE, Nom, Valeur);
}

// Rebuilds the grid from the table, one row per record in table order, and leaves the table past
// its last record. Methods that act on a row must therefore call Positionner first.
void TFormDetailChoixEnch::Remplir(int Ligne, int Colonne) {
  FRemplissage = true;
  Grille->setRowCount(0);
  TKELTable& t = FSelection.Table();
  for (t.First(); !t.Eof(); t.Next()) {
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    for (int c = colImp; c <= colFiligrane; ++c) {
      auto* item = new QTableWidgetItem();
      // The label and the two page columns can be typed in. The others are changed by double click
      // or by the space key, so their items lose the editable flag.
      if (c != colLibelle && c != colPage && c != colNbPages) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      Grille->setItem(r, c, item);
    }
    // The record's key is kept on the row's first cell, where Positionner finds it. It has to be
    // set before any method looks for the row in the table.
    Grille->item(r, colImp)->setData(RoleCodeDetail, t.FieldByName("TES_CODE").AsInteger());
    AfficherLigne(r);
  }
  FRemplissage = false;
  const int n = Grille->rowCount();
  // The row asked for is brought into range: with 5 rows, -1 gives 0 and 5 gives 4. An empty grid
  // gets no current cell.
  if (n > 0) Grille->setCurrentCell(std::clamp(Ligne, 0, n - 1), Colonne);
}

// Shows the record the table stands on, so the caller must have positioned it on that row.
void TFormDetailChoixEnch::AfficherLigne(int Ligne) {
  const bool remplissage = FRemplissage;
  FRemplissage = true;
  TKELTable& t = FSelection.Table();
  const auto texte = [&](int C, const std::string& Texte) { Grille->item(Ligne, C)->setText(QD(Texte)); };
  texte(colImp, t.FieldByName("TES_SELECT").AsBoolean() ? "X" : "");
  texte(colSom, t.FieldByName("TES_SOMMAIRE").AsBoolean() ? "X" : "");
  texte(colLibelle, t.FieldByName("TES_LIB").AsString());
  texte(colFichier, TexteFichierSelection(t.FieldByName("TES_CMT").AsString()));
  texte(colPage, TextePaginationSelection(t.FieldByName("TES_PAGE").AsInteger()));
  texte(colNbPages, TextePaginationSelection(t.FieldByName("TES_NB_PAGES").AsInteger()));
  texte(colFiligrane, t.FieldByName("TAM_CODE").AsString());
  // The earlier value is put back, not a plain false: Remplir calls this for each row while its
  // own fill is running, and clearing the flag would let the following rows be taken for typing.
  FRemplissage = remplissage;
}

// Brings the table to the record behind a grid row by its TES_CODE. A row out of range, such as
// the -1 of a grid with no current row, gives false, and so does a record no longer found.
bool TFormDetailChoixEnch::Positionner(int Ligne) {
  if (Ligne < 0 || Ligne >= Grille->rowCount() || Grille->item(Ligne, colImp) == nullptr) return false;
  return FSelection.Table().Locate("TES_CODE", {Variant(Grille->item(Ligne, colImp)->data(RoleCodeDetail).toInt())}, 0);
}

// Any column other than colImp switches the summary mark, so callers pass colImp or colSom. The
// row is redrawn from the table and not from the cell.
void TFormDetailChoixEnch::Basculer(int Ligne, int Colonne) {
  if (!Positionner(Ligne)) return;
  if (Colonne == colImp) BasculerImpressionSelection(FSelection.Table());
  else BasculerSommaireSelection(FSelection.Table());
  Modifie();
  AfficherLigne(Ligne);
}

// Writes a typed label or page value to the table. Other columns are ignored, as they are not
// typed in.
void TFormDetailChoixEnch::Saisie(int Ligne, int Colonne) {
  if (Colonne != colLibelle && Colonne != colPage && Colonne != colNbPages) return;
  if (!Positionner(Ligne)) return;
  TKELTable& t = FSelection.Table();
  const std::string texte = Grille->item(Ligne, Colonne)->text().toStdString();
  try {
    if (Colonne == colLibelle) {
      t.Edit();
      t.FieldByName("TES_LIB").SetAsString(texte);
      t.Post();
    } else {
      int32_t valeur = 0;
      // The text is checked before Edit, so a refused value leaves the record untouched. The
      // exception goes to the handler below, which shows it.
      if (!LirePaginationSelection(texte, valeur)) throw EGestion("Pagination incorrecte (" + texte + ") : un nombre ou \"Auto.\" !");
      t.Edit();
      t.FieldByName(Colonne == colPage ? "TES_PAGE" : "TES_NB_PAGES").SetAsInteger(valeur);
      t.Post();
    }
    Modifie();
  } catch (const EGestion& e) {
    // If the error came between Edit and Post the record is still being edited, and must be
    // released before the table can be moved again.
    if (t.State() != dsBrowse) t.Cancel();
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
  }
  // The row as the table holds it.
  if (Positionner(Ligne)) AfficherLigne(Ligne);
}

void TFormDetailChoixEnch::ChoisirTamponLigne(int Ligne) {
  if (!Positionner(Ligne)) return;
  std::string code;
  if (!ChoisirTampon(code)) return;
  // Positioned again after the stamp window, so that the change goes to the right record even if
  // the table was moved or the record removed meanwhile.
  if (!Positionner(Ligne)) return;
  TamponDetailSelection(FSelection.Table(), code);
  Modifie();
  AfficherLigne(Ligne);
}

// Returns the chosen path, or an empty text on cancel. Pdf only preselects the PDF filter, the
// fourth in the list; the user can still pick another kind.
std::string TFormDetailChoixEnch::ChoisirFichier(bool Pdf) {
  QFileDialog choix(this, "Ouvrir", QD(ParametrageCommun().RepEtat));
  choix.setOption(QFileDialog::DontUseNativeDialog);
  choix.setFileMode(QFileDialog::ExistingFile);
  const QStringList filtres = {"Etats (*.vre)", "Etats Excel (*.xls *.xlsx *.xlsm)", "Etats Word (*.doc *.docx)",
                               "Etats PDF (*.pdf)", "Etats CMT (*.cmt)"};
  choix.setNameFilters(filtres);
  if (Pdf) choix.selectNameFilter(filtres[3]);
  if (choix.exec() != QDialog::Accepted || choix.selectedFiles().isEmpty()) return {};
  return choix.selectedFiles().front().toStdString();
}

void TFormDetailChoixEnch::ChoisirFichierLigne(int Ligne) {
  if (!Positionner(Ligne)) return;
  const std::string chemin = ChoisirFichier(false);
  // The table is positioned a second time once the dialog has closed, before the record is edited.
  if (chemin.empty() || !Positionner(Ligne)) return;
  TKELTable& t = FSelection.Table();
  t.Edit();
  t.FieldByName("TES_CMT").SetAsString(FichierDocumentSelection(chemin));
  t.Post();
  Modifie();
  AfficherLigne(Ligne);
}

void TFormDetailChoixEnch::AjouterEtatExterne() {
  // No file chosen, no row.
  const std::string chemin = ChoisirFichier(true);
  if (chemin.empty()) return;
  AjouterDocumentSelection(FSelection.Table(), "", FichierDocumentSelection(chemin));
  FSelection.RelireSelection();
  Modifie();
  Remplir(Grille->rowCount(), colFichier);
}

void TFormDetailChoixEnch::AjouterEtatsInternes() {
  TFormSelectionIQR choix(this);
  if (!choix.AfficherFeuille() || choix.Selection.empty()) return;
  // Each chosen entry becomes a row whose file text is "*" followed by its class name; the star
  // sets it apart from a file name. The entries are read while the choice window still exists.
  for (const TIntegrationQR* e : choix.Selection)
    AjouterDocumentSelection(FSelection.Table(), LibelleEditionInterne(e->Libelle()), "*" + e->ClassName());
  FSelection.RelireSelection();
  Modifie();
  Remplir(Grille->rowCount(), colLibelle);
}

// The window starts from the current list and gives back a complete one, which replaces the
// table's rows instead of adding to them. On cancel the table is not touched.
void TFormDetailChoixEnch::AjouterEtatsBibliotheque() {
  TFormSelectionEtat choix(FBibliotheque.EtatsStandard(), FBibliotheque.EtatsPerso(), this);
  choix.Millesime = Millesime;
  choix.FSLEtats = ListeEtatsSelection(FSelection.Table());
  if (!choix.Afficher()) return;
  ReconstruireSelection(FSelection.Table(), choix.FSLEtats);
  FSelection.RelireSelection();
  Modifie();
  Remplir(0, colLibelle);
}

void TFormDetailChoixEnch::CreerEnchainement() {
  Modifie();
  if (Grille->rowCount() > 0) Grille->setCurrentCell(0, colLibelle);
  // Returns false on cancel and otherwise gives the trimmed text, which may be empty. The code
  // prompt refuses an empty text, the label prompt accepts it.
  const auto demander = [this](const QString& Titre, const QString& Invite, std::string& Texte) {
    QInputDialog boite(this);
    boite.setWindowTitle(Titre);
    boite.setLabelText(Invite);
    if (boite.exec() != QDialog::Accepted) return false;
    Texte = Trim(boite.textValue().toStdString());
    return true;
  };
  std::string code, libelle;
  if (!demander("Ajout", "Code", code) || code.empty()) return;
  // Put in capitals before both existence checks, so "abc" is compared and created as "ABC".
  code = UpperCase(code);
  try {
    // A code already among the personal sequences is refused outright, through the handler below.
    // One found among the standard sequences can still be used if the user confirms.
    if (EnchainementPersoExiste(code)) throw EGestion("Code déjà existant !");
    if (EnchainementStandardExiste(code) &&
        KelMessageDlg::Afficher("ATTENTION : le code \"" + code + "\" est déjà existant dans la base standard !\rSouhaitez-vous continuer ?",
                                mtWarning, mbYesNo) != mrYes)
      return;
    if (!demander("Libellé", "Libellé", libelle)) return;
    CreerEnchainementSelection(code, libelle, FSelection.Table());
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
  }
}

void TFormDetailChoixEnch::AjouterDocumentGED() {
  int32_t id = 0;
  std::string nom;
  if (!RecupererDocumentGED(id, nom)) return;
  // The document is referred to by its number and not by a path: id 42 is stored as "GED:42".
  AjouterDocumentSelection(FSelection.Table(), nom, "GED:" + std::to_string(id));
  FSelection.RelireSelection();
  Modifie();
  Remplir(Grille->rowCount(), colLibelle);
}

void TFormDetailChoixEnch::Deplacer(int Pas) {
  const int l = Grille->currentRow();
  if (!Positionner(l)) return;
  FSelection.Deplacer(Pas);
  Modifie();
  // The grid follows the moved row. Moving row 0 up asks for row -1, which Remplir brings back to
  // 0.
  Remplir(l + Pas, Grille->currentColumn());
}

void TFormDetailChoixEnch::Paginer(bool Automatique, bool Toutes) {
  const int l = Grille->currentRow();
  // Paginating a single row needs a current one, while removing all pagination does not. In that
  // case l may be -1 and the refill selects the first row.
  if (!Toutes && !Positionner(l)) return;
  if (FSelection.Table().IsEmpty()) return;
  PaginerSelection(FSelection.Table(), Automatique, Toutes);
  Modifie();
  Remplir(l, Grille->currentColumn());
}

// Space on the print or summary column switches the mark and moves down, so a whole column can be
// worked through from the keyboard.
bool TFormDetailChoixEnch::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == Grille && Evenement->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space &&
      (Grille->currentColumn() == colImp || Grille->currentColumn() == colSom)) {
    const int l = Grille->currentRow(), c = Grille->currentColumn();
    Basculer(l, c);
    // The next row in the same column; past the last, the label.
    if (l + 1 < Grille->rowCount()) Grille->setCurrentCell(l + 1, c);
    else Grille->setCurrentCell(l, colLibelle);
    // The key stops here, so the grid does not also handle it. All other events go on to the base
    // class.
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// ---- Options --------------------------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> TFormDetailChoixEnch::Reglages() const {
  // The options as name and value pairs, in the format Noter records and Appliquer reads: style
  // "Classique" gives "Classique.vre". A group with no checked button reports -1, which is turned
  // into 0, the first choice. The summary options are not part of the list.
  const std::string style = ComboBoxStyle->currentText().toStdString();
  return {{"CheckBoxRSCabinet", CheckBoxRSCabinet->isChecked() ? "TRUE" : "FALSE"},
          {"RadioGroupCts", std::to_string(std::max(0, RadioGroupCts->checkedId()))},
          {"CheckBoxStyle", CheckBoxStyle->isChecked() ? "TRUE" : "FALSE"},
          {"ComboBoxStyle", style.empty() ? std::string() : style + ".vre"},
          {"RadioGroupLangue", std::to_string(std::max(0, RadioGroupLangue->checkedId()))}};
}

// The result says whether the name is one of this window's options, not whether the value was
// usable: an unknown layout still returns true. An unreadable number for a radio group throws
// EGestion, so callers need a handler.
bool TFormDetailChoixEnch::Appliquer(const std::string& Nom, const std::string& Valeur) {
  for (auto [nom, c] : {std::pair{"CheckBoxRSCabinet", CheckBoxRSCabinet}, std::pair{"CheckBoxStyle", CheckBoxStyle},
                        std::pair{"CheckBoxSommaire", CheckBoxSommaire}, std::pair{"CheckBoxSommaire2", CheckBoxSommaire2}})
    if (Nom == nom) {
      c->setChecked(VraiDetail(Valeur));
      return true;
    }
  if (Nom == "RadioGroupCts" || Nom == "RadioGroupLangue") {
    QButtonGroup* g = Nom == "RadioGroupCts" ? RadioGroupCts : RadioGroupLangue;
    int64_t i = 0;
    if (!TryStrToInt64(Trim(Valeur), i)) throw EGestion("'" + Valeur + "' n'est pas une valeur entière correcte");
    // A number with no matching button leaves the group's choice as it was.
    if (QAbstractButton* b = g->button(static_cast<int>(i))) b->setChecked(true);
    return true;
  }
  for (auto [nom, l] : {std::pair{"ComboBoxStyle", ComboBoxStyle}, std::pair{"ComboBoxSommaire", ComboBoxSommaire},
                        std::pair{"ComboBoxSommaire2", ComboBoxSommaire2}})
    if (Nom == nom) {
      // The layout named by the value without its extension, case aside; a value without it names none.
      if (Valeur.size() < 4 || LowerCase(Valeur.substr(Valeur.size() - 4)) != ".vre") return true;
      // The last four characters are taken off before the search: "Classique.vre" looks for
      // "Classique". A layout that is not in the list leaves the current choice alone.
      const int i = l->findText(QD(Valeur.substr(0, Valeur.size() - 4)), Qt::MatchFixedString);
      if (i >= 0) l->setCurrentIndex(i);
      return true;
    }
  return false;
}

bool TFormDetailChoixEnch::RaisonSocialeCabinet() const { return CheckBoxRSCabinet->isChecked(); }
// Id 0 is the parameter setting and 1 is cents everywhere. The -1 of a group with nothing checked
// also counts as no.
bool TFormDetailChoixEnch::ToutEnCentimes() const { return RadioGroupCts->checkedId() > 0; }
// Gives the layout name without extension, and an empty text when the box is unticked or no layout
// is chosen.
std::string TFormDetailChoixEnch::Style() const {
  const std::string nom = Trim(ComboBoxStyle->currentText().toStdString());
  return CheckBoxStyle->isChecked() && !nom.empty() ? nom : std::string();
}
int TFormDetailChoixEnch::LangueChoisie() const { return std::max(0, RadioGroupLangue->checkedId()); }

}  // namespace kel
