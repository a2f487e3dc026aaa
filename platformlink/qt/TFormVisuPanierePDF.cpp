/*
 * Shows a basket's documents in a tree with the selected PDF beside it, and runs the operations on
 * them. AfficherFeuille sets the basket model (FKELPaniere), the controls' states and the first
 * load; a selection change then goes through SelectionChangee to AfficherDocument. FChargement
 * mutes that path while the tree is refilled. DocIdEnEdition is the document on show, whose
 * comment the memo holds, and FDocIDAVisu the one the next load should land on. Closing, by
 * closeEvent or done, passes through TerminerFermeture, which frees the model: FKELPaniere is then
 * null until the next AfficherFeuille.
 */
#include "platformlink/qt/TFormVisuPanierePDF.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <filesystem>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DemandeGED.h"
#include "platformlink/U_KelFact.h"
#include "platformlink/U_OutilsXML.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/TAttente.h"
#include "ui/qt/DataModuleTheme.h"
#include "platformlink/qt/IconeThemeGED.h"
#include "platformlink/qt/TFormAjouterDocIVarko.h"
#include "platformlink/qt/TFormRenommerDocument.h"

namespace kel {

namespace {

// The tree's nodes keep their data in column 0 under these roles: the document's id, whether it is
// a Factur-X, and the index of its state image, set only when it has one.
constexpr int RoleId = Qt::UserRole;
constexpr int RoleFactureX = Qt::UserRole + 1;
constexpr int RoleImage = Qt::UserRole + 2;
// Step of the Ctrl + arrow scrolling, negated for up and left.
constexpr int PasDefilement = 10;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The state icons of the document nodes, by the index DeterminerImageListeDocument gives (the theme's, else the
// program's own drawings).
const std::vector<std::string>& NomsImagesEtat() {
  // The position in this list is the image index, so the order must follow
  // DeterminerImageListeDocument: a name inserted in the middle would shift the icons of those
  // after it. Index 1, for example, is "IMG_Factur-X".
  static const std::vector<std::string> noms = {
      "IMG_Evenement_ouvert", "IMG_Factur-X", "IMG_Factur-X_attente", "IMG_Factur-X_encours", "IMG_Factur-X_erreur",
      "IMG_Refuse",           "IMG_Valide",   "Sortie_salarié",       "Utilisateur_interdit", "Utilisateur_temps"};
  return noms;
}

// An index outside the list gives an empty icon instead of a read beyond the vector: with ten
// names, 0 to 9 are valid.
QIcon IconeEtat(int Index) {
  if (Index < 0 || Index >= static_cast<int>(NomsImagesEtat().size())) return QIcon();
  return IconeThemeGED(NomsImagesEtat()[static_cast<size_t>(Index)]);
}

QToolButton* OutilVisu(QWidget* Parent, const char* Nom, const char* Texte, const char* Aide) {
  auto* b = new QToolButton(Parent);
  b->setObjectName(Nom);
  b->setText(QString::fromUtf8(Texte));
  b->setToolTip(QString::fromUtf8(Aide));
  return b;
}

}  // namespace

// Builds the controls, then gives the two choosers their default dialogs; as they are plain
// function fields, a caller can put its own in their place. The zoom is only read here:
// AfficherFeuille applies it at the first opening.
TFormVisuPanierePDF::TFormVisuPanierePDF(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormVisuPanierePDF");
  SetRacineBaseRegistre(CleRegistreFenetresVisu());
  Construire();
  FGarderZoom = LireZoomVisu();
  ChoisirPlanClassement = [](std::string& Ch, int32_t& Id) { return ChoisirPlanClassementGED(Ch, Id, true); };
  // An empty string means cancelled, which EnregistrerSous takes as the signal to stop. The
  // default suffix completes a name typed without an extension.
  ChoisirFichierEnregistrement = [this](const std::string& Nom) {
    QFileDialog d(this, "Enregistrer sous...", Q(Nom), "PDF (*.pdf)");
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix("pdf");
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first().toStdString()
                                                                         : std::string();
  };
  ActionRecents->setChecked(true);
  ApresCreation();
}

// The temporary documents cached by ChargementSimple last until its next run or, at the latest,
// until the form goes.
TFormVisuPanierePDF::~TFormVisuPanierePDF() { CacheListeDocument.SupprimerDocumentTemp(); }

// Creates the controls, the context menu and the connections once for the life of the form. What
// depends on the opening (access mode, display mode) is not decided here but in AfficherFeuille,
// at each call.
void TFormVisuPanierePDF::Construire() {
  auto* principal = new QVBoxLayout(this);
  FSeparateur = new QSplitter(this);
  principal->addWidget(FSeparateur, 1);

  // ---- The list ----
  PanelListe = new QWidget;
  PanelListe->setObjectName("PanelListe");
  auto* gauche = new QVBoxLayout(PanelListe);
  LabelTitreListe = new QLabel("Liste des doc. iVarko");
  gauche->addWidget(LabelTitreListe);
  auto* boutons = new QHBoxLayout;
  BoutonAjouter = new QPushButton("Ajouter");
  BoutonRafraichir = new QPushButton("Rafraichir");
  BoutonMasquerListe = new QPushButton("Masquer liste documents");
  for (QPushButton* b : {BoutonAjouter, BoutonRafraichir, BoutonMasquerListe}) boutons->addWidget(b);
  gauche->addLayout(boutons);
  CheckBoxMasquerOCR = new QCheckBox("Masquer les documents non traités par l'OCR");
  CheckBoxAfficherPrisEnCompte = new QCheckBox("Afficher les documents pris en compte par un autre collaborateur");
  gauche->addWidget(CheckBoxMasquerOCR);
  gauche->addWidget(CheckBoxAfficherPrisEnCompte);
  auto* filtre = new QHBoxLayout;
  ComboBoxType = new QComboBox;
  ComboBoxType->setObjectName("ComboBoxType");
  BoutonTri = new QToolButton;
  BoutonTri->setObjectName("BoutonTri");
  BoutonTri->setText("Tri");
  MenuTri = new QMenu(BoutonTri);
  ActionRecents = MenuTri->addAction("Plus récents d'abord");
  ActionAnciens = MenuTri->addAction("Plus anciens d'abord");
  ActionAZ = MenuTri->addAction(QString::fromUtf8("A → Z"));
  ActionZA = MenuTri->addAction(QString::fromUtf8("Z → A"));
  for (QAction* a : {ActionRecents, ActionAnciens, ActionAZ, ActionZA}) a->setCheckable(true);
  BoutonTri->setMenu(MenuTri);
  BoutonTri->setPopupMode(QToolButton::InstantPopup);
  filtre->addWidget(ComboBoxType, 1);
  filtre->addWidget(BoutonTri);
  gauche->addLayout(filtre);
  TreeViewDoc = new QTreeWidget;
  TreeViewDoc->setObjectName("TreeViewDoc");
  TreeViewDoc->setHeaderHidden(true);
  TreeViewDoc->setRootIsDecorated(false);
  TreeViewDoc->setSelectionMode(QAbstractItemView::ExtendedSelection);
  TreeViewDoc->setSelectionBehavior(QAbstractItemView::SelectRows);
  TreeViewDoc->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeViewDoc->setContextMenuPolicy(Qt::CustomContextMenu);
  gauche->addWidget(TreeViewDoc, 1);
  LabelCompteur = new QLabel("0 document à saisir");
  LabelSelection = new QLabel;
  gauche->addWidget(LabelCompteur);
  gauche->addWidget(LabelSelection);
  GroupeCommentaire = new QGroupBox("Commentaire");
  auto* commentaire = new QVBoxLayout(GroupeCommentaire);
  MemoCommentaire = new QPlainTextEdit;
  MemoCommentaire->setObjectName("MemoCommentaire");
  BoutonEnregistrerCommentaire = new QPushButton("Enregistrer");
  commentaire->addWidget(MemoCommentaire);
  commentaire->addWidget(BoutonEnregistrerCommentaire);
  gauche->addWidget(GroupeCommentaire);
  FSeparateur->addWidget(PanelListe);

  PanelAfficherListe = new QWidget;
  auto* etroit = new QVBoxLayout(PanelAfficherListe);
  BoutonAfficherListe = new QPushButton("Afficher liste documents");
  etroit->addWidget(BoutonAfficherListe);
  etroit->addStretch();
  // Stands in for the list when it is hidden: MasquerListe shows one of the two panels and hides
  // the other.
  PanelAfficherListe->hide();
  FSeparateur->addWidget(PanelAfficherListe);

  // ---- The view ----
  auto* droite = new QWidget;
  auto* colonne = new QVBoxLayout(droite);
  PanelClassement = new QWidget;
  auto* classement = new QHBoxLayout(PanelClassement);
  classement->addWidget(new QLabel("Plan de classement :"));
  LabelClassement = new QLabel("Aucun plan de classement sélectionné");
  LabelClassement->setObjectName("LabelClassement");
  LabelClassement->setCursor(Qt::PointingHandCursor);
  // A label has no click signal, so eventFilter watches for the mouse release on it.
  LabelClassement->installEventFilter(this);
  classement->addWidget(LabelClassement, 1);
  colonne->addWidget(PanelClassement);

  auto* outils = new QHBoxLayout;
  PanelOutilsPage = new QWidget;
  auto* page = new QHBoxLayout(PanelOutilsPage);
  BoutonPivoter = OutilVisu(PanelOutilsPage, "BoutonPivoter", "Pivoter", "Pivoter la page en cours...");
  BoutonSupprimerPage =
      OutilVisu(PanelOutilsPage, "BoutonSupprimerPage", "Supprimer", "Supprimer la page en cours (ctrl+suppr)");
  BoutonDecouperApres =
      OutilVisu(PanelOutilsPage, "BoutonDecouperApres", "Découper", "Découper après la page en cours...");
  BoutonDecouperFactures =
      OutilVisu(PanelOutilsPage, "BoutonDecouperFactures", "Factures", "Découpage par facture ..");
  BoutonDecouperIA = OutilVisu(PanelOutilsPage, "BoutonDecouperIA", "IA", "Découpage par IA ..");
  for (QToolButton* b : {BoutonPivoter, BoutonSupprimerPage, BoutonDecouperApres, BoutonDecouperFactures, BoutonDecouperIA})
    page->addWidget(b);
  outils->addWidget(PanelOutilsPage);
  BoutonPremierePage = OutilVisu(this, "BoutonPremierePage", "|<", "Première page (ctrl + Page up)");
  BoutonPagePrecedente = OutilVisu(this, "BoutonPagePrecedente", "<", "Page précédente (Page up)");
  EditPage = new QLineEdit;
  EditPage->setObjectName("EditPage");
  EditPage->setMaxLength(5);
  EditPage->setFixedWidth(50);
  EditPage->installEventFilter(this);
  LabelNbPages = new QLabel("0");
  BoutonPageSuivante = OutilVisu(this, "BoutonPageSuivante", ">", "Page suivante (Page down)");
  BoutonDernierePage = OutilVisu(this, "BoutonDernierePage", ">|", "Dernière page (ctrl + Page down) ");
  for (QWidget* w : std::initializer_list<QWidget*>{BoutonPremierePage, BoutonPagePrecedente, EditPage}) outils->addWidget(w);
  outils->addWidget(new QLabel("/"));
  for (QWidget* w : std::initializer_list<QWidget*>{LabelNbPages, BoutonPageSuivante, BoutonDernierePage}) outils->addWidget(w);
  BoutonZoomArriere = OutilVisu(this, "BoutonZoomArriere", "-", "Zoom arrière (ctrl+ ‘-’) ");
  ComboZoom = new QComboBox;
  ComboZoom->setObjectName("ComboZoom");
  ComboZoom->setEditable(true);
  // A zoom typed by hand is used but not added to the choices.
  ComboZoom->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& z : ValeursZoomVisu()) ComboZoom->addItem(Q(z));
  // The box starts empty on purpose: AfficherFeuille reads the empty text as the sign that no zoom
  // has been applied yet.
  ComboZoom->setCurrentIndex(-1);
  ComboZoom->lineEdit()->clear();
  ComboZoom->lineEdit()->installEventFilter(this);
  BoutonZoomAvant = OutilVisu(this, "BoutonZoomAvant", "+", "Zoom avant (ctrl+ ‘+’)");
  BoutonTailleReelle = OutilVisu(this, "BoutonTailleReelle", "100", "Taille réelle");
  for (QWidget* w : std::initializer_list<QWidget*>{BoutonZoomArriere, ComboZoom, BoutonZoomAvant, BoutonTailleReelle})
    outils->addWidget(w);
  outils->addStretch();
  colonne->addLayout(outils);
  Vue = new TVuePDFPaniere;
  Vue->setContextMenuPolicy(Qt::CustomContextMenu);
  Vue->installEventFilter(this);
  Vue->viewport()->installEventFilter(this);
  colonne->addWidget(Vue, 1);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  BoutonValider = new QPushButton("&Valider");
  BoutonFermer = new QPushButton("&Fermer");
  bas->addWidget(BoutonValider);
  bas->addWidget(BoutonFermer);
  colonne->addLayout(bas);
  FSeparateur->addWidget(droite);
  // Index 2 is the view, after the list and the narrow panel: it takes the extra width when the
  // window grows.
  FSeparateur->setStretchFactor(2, 1);
  // The window previews the keys of all its controls (eventFilter).
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  // ---- The context menu ----
  MenuContextuel = new QMenu(this);
  ActionRafraichir = MenuContextuel->addAction("Rafraichir la liste des documents");
  ActionRafraichir->setShortcut(QKeySequence(Qt::Key_F5));
  ActionIVarko = MenuContextuel->addAction("iVarko");
  ActionEnregistrerSous = MenuContextuel->addAction("Enregistrer le document sous...");
  ActionRenommer = MenuContextuel->addAction("Renommer...");
  ActionClasser = MenuContextuel->addAction("Classer dans KEL GED...");
  ActionSupprimer = MenuContextuel->addAction("Supprimer le document de iVarko");
  ActionConcatener = MenuContextuel->addAction(QString::fromUtf8("Concaténer/fusionner les élements selectionnés"));

  // ---- Wiring ----
  connect(BoutonAjouter, &QPushButton::clicked, this, [this] { AjouterDocuments(); });
  connect(BoutonRafraichir, &QPushButton::clicked, this, [this] { RechargerListeDocument(); });
  connect(BoutonMasquerListe, &QPushButton::clicked, this, [this] { MasquerListe(true); });
  connect(BoutonAfficherListe, &QPushButton::clicked, this, [this] { MasquerListe(false); });
  // This filter belongs to the model, so the documents must be loaded again. A change of the box
  // during a load is ignored, which would otherwise start a second load inside the first.
  connect(CheckBoxMasquerOCR, &QCheckBox::toggled, this, [this](bool Coche) {
    if (!FKELPaniere || FChargement) return;
    FKELPaniere->SetMasquerOCR(Coche);
    RechargerListeDocument();
  });
  // Here the list in memory is enough: the tree is rebuilt from it, without a new load.
  connect(CheckBoxAfficherPrisEnCompte, &QCheckBox::toggled, this, [this] {
    if (FKELPaniere && !FChargement) ChargerListeBoxDoc();
  });
  // activated is sent for a user's choice and not when ChargerTypesDocument refills the box, so
  // the reload does not call itself. The document asked for earlier is forgotten, since it belongs
  // to the former filter.
  connect(ComboBoxType, &QComboBox::activated, this, [this] {
    FDocIDAVisu = -1;
    RechargerListeDocument();
  });
  connect(ActionRecents, &QAction::triggered, this, [this] { ChoisirOrdre(otRecent); });
  connect(ActionAnciens, &QAction::triggered, this, [this] { ChoisirOrdre(otAncien); });
  connect(ActionAZ, &QAction::triggered, this, [this] { ChoisirOrdre(otAZ); });
  connect(ActionZA, &QAction::triggered, this, [this] { ChoisirOrdre(otZA); });
  // While FChargement is up, the code filling the tree shows the document itself.
  connect(TreeViewDoc, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!FChargement) SelectionChangee();
  });
  connect(BoutonEnregistrerCommentaire, &QPushButton::clicked, this, [this] { EnregistrerCommentaire(); });
  connect(BoutonPivoter, &QToolButton::clicked, this, [this] {
    if (EstDocumentEnCoursDeConsultation()) Vue->Pivoter();
  });
  connect(BoutonSupprimerPage, &QToolButton::clicked, this, [this] { SupprimerPageEnCours(); });
  connect(BoutonDecouperApres, &QToolButton::clicked, this, [this] { DecouperApresPageEnCours(); });
  connect(BoutonDecouperFactures, &QToolButton::clicked, this, [this] { DecouperEtRemplacerDocumentAvecROXA(); });
  connect(BoutonDecouperIA, &QToolButton::clicked, this, [this] { DecouperParIA(); });
  connect(BoutonPremierePage, &QToolButton::clicked, this, [this] { PremierePage(); });
  connect(BoutonPagePrecedente, &QToolButton::clicked, this, [this] { PagePrecedente(); });
  connect(BoutonPageSuivante, &QToolButton::clicked, this, [this] { PageSuivante(); });
  connect(BoutonDernierePage, &QToolButton::clicked, this, [this] { DernierePage(); });
  connect(BoutonZoomAvant, &QToolButton::clicked, this, [this] { Zoomer(true); });
  connect(BoutonZoomArriere, &QToolButton::clicked, this, [this] { Zoomer(false); });
  connect(BoutonTailleReelle, &QToolButton::clicked, this, [this] {
    if (EstDocumentEnCoursDeConsultation()) ZoomerA(100);
  });
  // Covers a choice in the drop-down; a zoom typed and confirmed with Enter is handled in
  // eventFilter.
  connect(ComboZoom, &QComboBox::activated, this, [this](int Index) {
    if (!EstDocumentEnCoursDeConsultation() || Index < 0) return;
    if (const std::optional<int> z = ZoomSaisi(ComboZoom->itemText(Index).toStdString())) ZoomerA(*z);
  });
  connect(Vue, &TVuePDFPaniere::PageChangee, this, [this](int Page) { SurPageChangee(Page); });
  connect(BoutonValider, &QPushButton::clicked, this, [this] { FermerAvecResultat(mrOk); });
  // A modal run has to end with a result, through done(); a window merely shown is closed through
  // closeEvent. Both lead to TerminerFermeture.
  connect(BoutonFermer, &QPushButton::clicked, this, [this] {
    if (isModal()) FermerAvecResultat(mrCancel);
    else close();
  });
  connect(TreeViewDoc, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { AfficherMenu(TreeViewDoc->viewport(), p); });
  connect(Vue, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { AfficherMenu(Vue, p); });
  connect(ActionRafraichir, &QAction::triggered, this, [this] { RechargerListeDocument(); });
  connect(ActionIVarko, &QAction::triggered, this, [this] {
    if (FKELPaniere) FKELPaniere->OuvrirIVarko();
  });
  connect(ActionEnregistrerSous, &QAction::triggered, this, [this] { EnregistrerSous(Vue->Fichier()); });
  connect(ActionRenommer, &QAction::triggered, this, [this] { RenommerDocumentEnCours(); });
  connect(ActionClasser, &QAction::triggered, this, [this] { ClasserDansGED(); });
  connect(ActionSupprimer, &QAction::triggered, this, [this] { SupprimerDocument(); });
  connect(ActionConcatener, &QAction::triggered, this, [this] { ConcatenerSelection(); });
  resize(1100, 750);
}

// ---- Opening -------------------------------------------------------------------------------------------------

void TFormVisuPanierePDF::AfficherFeuille(const TArrayTypePaniere& TypesPaniere, TCallBackFermerture CallBackFermerture,
                                          TModeAffichage ModeAffichage, bool ModeKELFact,
                                          std::unique_ptr<TKELPaniere> KELPaniereExt) {
  FCallBackFermerture = std::move(CallBackFermerture);
  // The form is reused from one opening to the next; lowering the flag lets TerminerFermeture do
  // its work again for this one.
  FFermee = false;
  FLesTypeDePaniere = TypesPaniere;
  FModeAffichage = ModeAffichage;
  const bool acces = DataModuleBDDCommunCree() && DataModuleBDDCommun().ModeAccesClient();
  // A basket given by the caller comes before the one made here, and brings its own access mode.
  // That is why the mode is read back from the model below and not taken from acces.
  FKELPaniere = KELPaniereExt ? std::move(KELPaniereExt)
                              : std::make_unique<TKELPaniere>(ModeKELFact ? msKELFact : msManuelle, acces ? apAPI : apCOM);
  const bool com = FKELPaniere->ModeAcces() == apCOM;
  // The processing service's states are drawn in component mode only.
  DossierEstNIVO = com && KELFact::NivoActifPourDossier();
  // The model is new while the check box has kept its state, so the filter must be passed on
  // before the first load.
  FKELPaniere->SetMasquerOCR(CheckBoxMasquerOCR->isChecked());
  ActionClasser->setEnabled(com);
  ActionRenommer->setEnabled(com);

  std::string titre = TitreVisuPaniere(TypesPaniere, ModeKELFact);
  setWindowTitle(Q(titre));
  // Two things set the controls. The display mode: maAjouterLien turns the window into a chooser
  // with a validate and a cancel button, maVisualiserDoc hides the list. The access mode: apCOM
  // gives the page tools, the filing plan and an editable comment, the other mode gives the add
  // button.
  BoutonValider->setVisible(ModeAffichage == maAjouterLien);
  BoutonFermer->setVisible(!FBloquerFermeture);
  BoutonFermer->setText(ModeAffichage == maAjouterLien ? "&Annuler" : "&Fermer");
  LabelClassement->setText("Aucun plan de classement sélectionné");
  PanelListe->setVisible(ModeAffichage != maVisualiserDoc);
  BoutonAjouter->setVisible(!com);
  PanelClassement->setVisible(com && ModeAffichage != maAjouterLien);
  PanelOutilsPage->setVisible(com && ModeAffichage != maAjouterLien);
  MemoCommentaire->setReadOnly(!com);
  ActiverF5 = true;
  FMenuActif = true;
  ActionIVarko->setEnabled(true);

  if (!isVisible()) {
    if (ModeAffichage == maVisualiserDoc) Attendre("Récupération du document...", [this] { ChargementSimple(); });
    else Attendre("Récupération des documents...", [this] { RechargerListeDocument(); });
  }
  // The box is empty until a zoom has been shown, so the zoom read at creation is applied at the
  // first opening and the user's current one is kept later.
  if (ComboZoom->currentText().isEmpty()) AppliquerZoom();
  // Raised by TerminerFermeture, this flag mutes SurPageChangee; it comes down once the first
  // document is in place.
  FermetureEnCours = false;
  if (ModeAffichage == maDefaut) {
    // On a single screen, a window outside component mode takes the left half of the available
    // area: 1920 by 1040 gives a window 960 wide and 1040 high.
    if (!com && QGuiApplication::screens().size() == 1)
      if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect zone = ecran->availableGeometry();
        setGeometry(1, 1, zone.width() / 2, zone.height());
      }
    show();
  } else {
    ExecuterModal(*this);
  }
}

// The value is kept as well as applied: AfficherFeuille sets the button from it again, and
// PeutFermer uses it to refuse the other ways of closing.
void TFormVisuPanierePDF::SetBloquerFermeture(bool Valeur) {
  FBloquerFermeture = Valeur;
  BoutonFermer->setVisible(!Valeur);
}

// Runs Travail under the wait window and returns when it has ended, so callers may capture their
// locals by reference. After an EAbort the caller simply goes on, as if the work had returned:
// that is why OperationDecoupage starts with fait at false and tests it afterwards.
void TFormVisuPanierePDF::Attendre(const std::string& Texte, const std::function<void()>& Travail) {
  TAttente attente;
  attente.SetTexte(Texte);
  attente.SurTraitement = [&Travail](TAttente*) { Travail(); };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // Reported already by the wait window.
  }
}

// ---- Types and list ------------------------------------------------------------------------------------------

void TFormVisuPanierePDF::ChargerTypesDocument() {
  // When the types cannot be loaded, the filter box and the menu keep what they had.
  if (!FKELPaniere->ChargerTypeDocument()) return;
  const TListeTypeDocument& types = FKELPaniere->ListeTypeDocument();
  if (FKELPaniere->ModeAcces() == apCOM) {
    // The former submenu goes first, or each reload would add one more "Type" to the context menu.
    // The id is copied into the lambda, because the type list can be loaded again before the item
    // is used.
    delete MenuType;
    MenuType = MenuContextuel->addMenu("Type");
    for (int i = 0; i < types.Count(); ++i) {
      const int32_t id = types.Items(i)->IdId();
      MenuType->addAction(Q(types.Items(i)->Libelle()), this, [this, id] { ChangerTypeDocument(id); });
    }
  }
  // It is the position that survives the refill, not the type. If position 3 was chosen and three
  // entries remain (0 to 2), the box falls back to the first.
  const int precedent = ComboBoxType->currentIndex();
  ComboBoxType->clear();
  for (const TTypeFiltreVisu& t : TypesDuFiltreVisu(types, FLesTypeDePaniere)) ComboBoxType->addItem(Q(t.Libelle), t.Id);
  if (types.Count() == 0) ComboBoxType->setCurrentIndex(-1);
  else ComboBoxType->setCurrentIndex(precedent >= 0 && precedent < ComboBoxType->count() ? precedent : 0);
}

// Gives -1 when the box has no current entry, as happens when no type was loaded.
int32_t TFormVisuPanierePDF::IdTypeSelectionne() const {
  return ComboBoxType->currentIndex() < 0 ? -1 : ComboBoxType->currentData().toInt();
}

// The index is tested separately so that an empty box is not taken for "all types".
bool TFormVisuPanierePDF::FiltreSurTous() const {
  return ComboBoxType->currentIndex() >= 0 && ComboBoxType->currentData().toInt() == IdTypeTous;
}

// The model is filled first, then the tree is built from it and the selected document shown.
void TFormVisuPanierePDF::ChargerDocumentsDuType() {
  FKELPaniere->ChargerDocuments(IdTypeSelectionne(), FiltreSurTous(), FDocIDAVisu);
  ChargerListe(true);
}

// Loads the types and the documents again, then lands on the most fitting node. As it refills the
// tree, node pointers held by a caller are dead on return: keep ids and look them up with Noeud.
void TFormVisuPanierePDF::RechargerListeDocument() {
  if (!FKELPaniere) return;
  // Read before the load, which empties the tree; each is -1 where there is no such node.
  const int64_t selection = DocIdSelectionne(sdDocEnCours), suivant = DocIdSelectionne(sdDocSuivant),
                precedent = DocIdSelectionne(sdDocPrecedent);
  // The earlier value is put back, not false, so that a reload started while another load is under
  // way does not unmute the selection too soon. The catch does the same before passing the error
  // on; without it the tree would stop answering to selections.
  const bool ancien = FChargement;
  FChargement = true;
  try {
    ChargerTypesDocument();
    ChargerDocumentsDuType();
  } catch (...) {
    FChargement = ancien;
    throw;
  }
  FChargement = ancien;
  std::vector<TNoeudVisu> noeuds;
  // Only the ids are filled in, as the choice below is made on ids.
  for (int i = 0; i < TreeViewDoc->topLevelItemCount(); ++i) {
    TNoeudVisu n;
    n.Objet.IdDocument = IdNoeud(TreeViewDoc->topLevelItem(i));
    noeuds.push_back(n);
  }
  // The document asked for, else the one that was selected, else its neighbours, else the first node.
  const int64_t choisi = Noeud(FDocIDAVisu) ? FDocIDAVisu : DocumentAReselectionner(noeuds, selection, suivant, precedent);
  QTreeWidgetItem* item = Noeud(choisi);
  if (!item) item = TreeViewDoc->topLevelItem(0);
  // ChargerListe has already selected and shown a document; moving only when the choice differs
  // avoids opening a file a second time.
  if (item && IdNoeud(item) != DocIdSelectionne(sdDocEnCours)) SelectionnerSeul(item);
}

void TFormVisuPanierePDF::ChargerListeBoxDoc() { ChargerListe(true); }

// Rebuilds the tree from the documents already in the model, without loading them again.
// ConstruireListeVisu decides which ones appear, their order and which to select; this method
// turns the result into nodes.
void TFormVisuPanierePDF::ChargerListe(bool Afficher) {
  TParametresListeVisu p;
  p.Ordre = OrdreTri;
  p.AfficherPrisParAutre = CheckBoxAfficherPrisEnCompte->isChecked();
  p.CodeCollaborateur = CodeCollaborateur();
  p.AvecImages = FKELPaniere->ModeAcces() == apCOM;
  p.DossierEstNIVO = DossierEstNIVO;
  p.DocIDAVisu = FDocIDAVisu;
  // These three come from the tree, so they have to be read before it is cleared below.
  p.Selection = DocIdSelectionne(sdDocEnCours);
  p.Suivant = DocIdSelectionne(sdDocSuivant);
  p.Precedent = DocIdSelectionne(sdDocPrecedent);
  const bool ancien = FChargement;
  // Clearing, filling and selecting would each reach SelectionChangee; muted, they lead to a
  // single display of the document once the flag is restored.
  FChargement = true;
  TreeViewDoc->clear();
  const TListeVisu liste = ConstruireListeVisu(FKELPaniere->ListeDocument(), p);
  for (const TNoeudVisu& n : liste.Noeuds) {
    // A node created with the tree as its parent is added at the end, so the order of liste.Noeuds
    // is the order on screen.
    auto* item = new QTreeWidgetItem(TreeViewDoc, QStringList{Q(n.Nom)});
    // int64_t can be a plain long, which QVariant has no constructor for; qlonglong is also the
    // type IdNoeud reads back.
    item->setData(0, RoleId, static_cast<qlonglong>(n.Objet.IdDocument));
    item->setData(0, RoleFactureX, n.Objet.EstFactureX);
    if (!n.Objet.HintDocument.empty()) item->setToolTip(0, Q(n.Objet.HintDocument));
    if (n.Image >= 0) {
      item->setData(0, RoleImage, n.Image);
      item->setIcon(0, IconeEtat(n.Image));
    }
  }
  // With no node left the view is closed and hidden, and the page boxes are set back to 0.
  if (liste.Noeuds.empty()) {
    Vue->Fermer();
    Vue->hide();
    EditPage->setText("0");
    LabelNbPages->setText("0");
    LabelCompteur->setText(Q(CompteurDocumentsVisu(0)));
  } else {
    // If the node to select is not found, the first one is taken, so a list that is not empty ends
    // with a selection.
    QTreeWidgetItem* item = Noeud(liste.ASelectionner);
    SelectionnerSeul(item ? item : TreeViewDoc->topLevelItem(0));
    Vue->show();
    LabelCompteur->setText(Q(CompteurDocumentsVisu(static_cast<int>(liste.Noeuds.size()))));
  }
  FChargement = ancien;
  // Comes after the flag is restored. With an empty list the id is -1, which makes
  // AfficherDocument clear the memo and the page boxes.
  if (Afficher) AfficherDocument(DocIdSelectionne(sdDocEnCours));
  MajEtatSelection();
  GererActivationsConditionellesControlesViewer();
  ActionEnregistrerSous->setEnabled(TreeViewDoc->topLevelItemCount() > 0);
  ActionSupprimer->setEnabled(TreeViewDoc->topLevelItemCount() > 0);
}

// Shows the one document FDocIDAVisu without loading the list. A node is still made for it in the
// hidden tree: EstDocumentEnCoursDeConsultation counts selected nodes, and the page, zoom and
// scroll commands do nothing without one.
void TFormVisuPanierePDF::ChargementSimple() {
  // The temporary documents are removed before the cache is emptied, as the cache would no longer
  // know them afterwards.
  CacheListeDocument.SupprimerDocumentTemp();
  CacheListeDocument.Effacer();
  const bool ancien = FChargement;
  FChargement = true;
  TreeViewDoc->clear();
  Vue->Fermer();
  std::string fichier;
  if (FDocIDAVisu >= 0) fichier = FKELPaniere->RecupererDocumentParID(FDocIDAVisu, 0);
  if (!fichier.empty()) CacheListeDocument.ListeDocument().Add(TDocument::DepuisFichier(fichier));
  const std::string nom = NomFichierSur(fichier);
  const size_t point = nom.rfind('.');
  // The extension is compared without regard to case: "Facture.Pdf" gives point = 7, "PDF" after
  // the dot, and a node named "Facture". With no document the name is empty, no dot is found and
  // the view is hidden; the file is opened only if the first two tests pass.
  if (point != std::string::npos && UpperCase(nom.substr(point + 1)) == "PDF" && Vue->OuvrirFichier(fichier)) {
    auto* item = new QTreeWidgetItem(TreeViewDoc, QStringList{Q(nom.substr(0, point))});
    item->setData(0, RoleId, static_cast<qlonglong>(FDocIDAVisu));
    item->setSelected(true);
    DocIdEnEdition = FDocIDAVisu;
    LabelNbPages->setText(QString::number(Vue->NbPages()));
    EditPage->setText("1");
    Vue->show();
  } else {
    Vue->hide();
  }
  FChargement = ancien;
  MajEtatSelection();
  GererActivationsConditionellesControlesViewer();
}

// The four actions are not grouped, so they are kept exclusive by hand. The two alphabetical
// orders sort the nodes in place, as their text is enough; the other two load the documents again,
// because a node carries no date.
void TFormVisuPanierePDF::ChoisirOrdre(TOrdreTri Ordre) {
  OrdreTri = Ordre;
  ActionRecents->setChecked(Ordre == otRecent);
  ActionAnciens->setChecked(Ordre == otAncien);
  ActionAZ->setChecked(Ordre == otAZ);
  ActionZA->setChecked(Ordre == otZA);
  if (!FKELPaniere) return;
  if (Ordre == otAZ || Ordre == otZA) {
    // The nodes already in the tree, sorted by their text without regard to case (the tree's own sort minds
    // the case), the selection kept.
    const bool ancien = FChargement;
    FChargement = true;
    std::vector<TNoeudVisu> noeuds;
    std::vector<QTreeWidgetItem*> items;
    // Taking a node out of the tree drops its selection and the current item, so both are noted
    // before the loop.
    QList<QTreeWidgetItem*> choisis = TreeViewDoc->selectedItems();
    QTreeWidgetItem* courant = TreeViewDoc->currentItem();
    while (TreeViewDoc->topLevelItemCount() > 0) {
      QTreeWidgetItem* item = TreeViewDoc->takeTopLevelItem(0);
      TNoeudVisu n;
      n.Nom = item->text(0).toStdString();
      // IdDocument is borrowed here for the node's position in items and does not hold the
      // document's id. Nodes "b" and "a" get 0 and 1; sorted from A to Z they come out as 1 then
      // 0, so items[1] goes back first.
      n.Objet.IdDocument = static_cast<int64_t>(items.size());
      noeuds.push_back(n);
      items.push_back(item);
    }
    TrierNoeudsVisu(noeuds, Ordre);
    for (const TNoeudVisu& n : noeuds) TreeViewDoc->addTopLevelItem(items[static_cast<size_t>(n.Objet.IdDocument)]);
    // NoUpdate moves the current item without touching the selection, which the next line restores
    // node by node.
    if (courant) TreeViewDoc->setCurrentItem(courant, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : choisis) item->setSelected(true);
    FChargement = ancien;
  } else {
    ChargerDocumentsDuType();
  }
}

// ---- Showing a document --------------------------------------------------------------------------------------

QTreeWidgetItem* TFormVisuPanierePDF::Noeud(int64_t DocId) const {
  // -1 is the id for "no document", so it is not searched for.
  if (DocId == -1) return nullptr;
  for (int i = 0; i < TreeViewDoc->topLevelItemCount(); ++i)
    if (IdNoeud(TreeViewDoc->topLevelItem(i)) == DocId) return TreeViewDoc->topLevelItem(i);
  return nullptr;
}

// A null node gives -1, which lets callers pass the result of topLevelItem without testing the
// index.
int64_t TFormVisuPanierePDF::IdNoeud(const QTreeWidgetItem* Item) {
  return Item ? Item->data(0, RoleId).toLongLong() : -1;
}

// Makes one node the whole selection and shows its document through SelectionChangee, unless a
// load is under way, in which case the caller does the showing. A null node is ignored, so the
// first node of an empty tree may be passed.
void TFormVisuPanierePDF::SelectionnerSeul(QTreeWidgetItem* Item) {
  if (!Item) return;
  // One selection change for the whole move: showing the document may refill the tree (a comment saved).
  const bool ancien = FChargement;
  FChargement = true;
  TreeViewDoc->clearSelection();
  TreeViewDoc->setCurrentItem(Item, 0, QItemSelectionModel::ClearAndSelect);
  TreeViewDoc->scrollToItem(Item);
  FChargement = ancien;
  if (!FChargement) SelectionChangee();
}

// Puts a document in the view, its comment in the memo and its node in bold; a negative id empties
// the view. The memo is overwritten without a question, so a modified comment must be saved
// beforehand, as SelectionChangee does.
void TFormVisuPanierePDF::AfficherDocument(int64_t DocId) {
  Vue->Fermer();
  if (DocId < 0) {
    EditPage->setText("0");
    LabelNbPages->setText("0");
    MemoCommentaire->clear();
    DocIdEnEdition = -1;
  } else {
    DocIdEnEdition = DocId;
    for (int i = 0; i < TreeViewDoc->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = TreeViewDoc->topLevelItem(i);
      QFont police = item->font(0);
      police.setBold(IdNoeud(item) == DocId);
      item->setFont(0, police);
    }
    TDocument* d = FKELPaniere->Document(DocId);
    MemoCommentaire->setPlainText(d ? Q(CommentaireAffiche(d->Commentaire())) : QString());
    std::string fichier = d ? d->CheminFic() : std::string();
    // The file is fetched when the document is first shown, and its path kept on the document, so
    // showing it again needs no new fetch. The rename dialog also relies on that path and refuses
    // a document without one.
    if (d && fichier.empty()) {
      fichier = FKELPaniere->RecupererDocumentParID(DocId, ObtenirIndexDepuisDocID(DocId));
      d->SetCheminFic(fichier);
    }
    // A file that does not open leaves the page boxes at 0, with the comment still shown.
    if (Vue->OuvrirFichier(fichier)) {
      LabelNbPages->setText(QString::number(Vue->NbPages()));
      EditPage->setText("1");
    } else {
      LabelNbPages->setText("0");
      EditPage->setText("0");
    }
  }
  // Also called when the display was emptied, so the listener must allow for there being no
  // document.
  if (CallBackChangementDocument) CallBackChangementDocument();
}

// Brings the right-hand side in line with the tree. With none or several nodes selected, the
// buttons are updated but the document on show stays.
void TFormVisuPanierePDF::SelectionChangee() {
  MajEtatSelection();
  GererActivationsConditionellesControlesViewer();
  if (TreeViewDoc->selectedItems().size() != 1) return;
  const int64_t id = IdNoeud(TreeViewDoc->selectedItems().first());
  // Already on show: opening it again would send the reader back to its first page.
  if (id == DocIdEnEdition) return;
  // The memo still holds the comment of the document being left, so it is compared and saved
  // before AfficherDocument overwrites it.
  if (DocIdEnEdition >= 0)
    if (TDocument* d = FKELPaniere->Document(DocIdEnEdition))
      if (CommentaireDifferent(MemoCommentaire->toPlainText().toStdString(), d->Commentaire())) {
        // Saving reloads the list and rebuilds the tree, so the node just clicked no longer
        // exists: the id is carried across and its node looked up again.
        const int64_t garde = id;
        EnregistrerCommentaire();
        if (QTreeWidgetItem* item = Noeud(garde)) {
          const bool ancien = FChargement;
          // Muted because AfficherDocument is called directly below; otherwise SelectionnerSeul
          // would come back into this method.
          FChargement = true;
          SelectionnerSeul(item);
          FChargement = ancien;
        }
        AfficherDocument(garde);
        MajEtatSelection();
        GererActivationsConditionellesControlesViewer();
        return;
      }
  AfficherDocument(id);
  GererActivationsConditionellesControlesViewer();
}

// Counts the selected nodes and the Factur-X ones among them; EtatSelectionVisu turns the two
// numbers into the label and the right to merge.
void TFormVisuPanierePDF::MajEtatSelection() {
  const QList<QTreeWidgetItem*> choisis = TreeViewDoc->selectedItems();
  int facturesX = 0;
  for (const QTreeWidgetItem* i : choisis)
    if (i->data(0, RoleFactureX).toBool()) ++facturesX;
  const TEtatSelectionVisu e = EtatSelectionVisu(static_cast<int>(choisis.size()), facturesX);
  LabelSelection->setText(Q(e.Libelle));
  ActionConcatener->setEnabled(e.Concatener);
}

// Must be called after any change of selection, page or number of pages, as the buttons do not
// follow by themselves. The rules are in EtatOutilsVisu, which also learns whether the single
// selected document is a Factur-X.
void TFormVisuPanierePDF::GererActivationsConditionellesControlesViewer() {
  const QList<QTreeWidgetItem*> choisis = TreeViewDoc->selectedItems();
  const bool x = choisis.size() == 1 && choisis.first()->data(0, RoleFactureX).toBool();
  const TEtatOutilsVisu e = EtatOutilsVisu(EstDocumentEnCoursDeConsultation(), Vue->NbPages(), Vue->PageCourante(), x);
  for (QWidget* w : std::initializer_list<QWidget*>{BoutonZoomArriere, BoutonZoomAvant, BoutonTailleReelle, ComboZoom,
                                                    BoutonPivoter})
    w->setEnabled(e.Zoom);
  BoutonPremierePage->setEnabled(e.PagesAvant);
  BoutonPagePrecedente->setEnabled(e.PagesAvant);
  BoutonPageSuivante->setEnabled(e.PagesApres);
  BoutonDernierePage->setEnabled(e.PagesApres);
  EditPage->setEnabled(e.BoitePage);
  BoutonSupprimerPage->setEnabled(e.SupprimerPage);
  BoutonDecouperApres->setEnabled(e.Decouper);
  BoutonDecouperFactures->setEnabled(e.Decouper);
  BoutonDecouperIA->setEnabled(e.Decouper);
}

// The view counts pages from 0 and the box from 1: page 2 of the view is written as "3". While the
// window closes, the view's last signals are ignored.
void TFormVisuPanierePDF::SurPageChangee(int Page) {
  if (FermetureEnCours) return;
  EditPage->setText(QString::number(Page + 1));
  GererActivationsConditionellesControlesViewer();
}

// ---- Queries -------------------------------------------------------------------------------------------------

int64_t TFormVisuPanierePDF::DocIdSelectionne(TSelectionDocument SelectionDoc) const {
  // For the next and previous document, the reference is the topmost selected node and not the one
  // clicked last.
  const QList<QTreeWidgetItem*> choisis = TreeViewDoc->selectedItems();
  if (choisis.isEmpty()) return -1;
  // The first selected in the tree's order.
  int index = TreeViewDoc->topLevelItemCount();
  // selectedItems does not promise the tree's order, so the smallest index is sought. The cast is
  // needed because indexOfTopLevelItem takes a non-const pointer, though it changes nothing.
  for (const QTreeWidgetItem* i : choisis) index = std::min(index, TreeViewDoc->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(i)));
  if (SelectionDoc == sdDocSuivant) ++index;
  else if (SelectionDoc == sdDocPrecedent) --index;
  // With nodes 2 and 4 selected, the current one is 2, the next 3 and the previous 1. Past either
  // end topLevelItem gives null, which IdNoeud turns into -1.
  return IdNoeud(TreeViewDoc->topLevelItem(index));
}

int TFormVisuPanierePDF::ObtenirIndexDepuisDocID(int64_t DocId) const {
  QTreeWidgetItem* item = Noeud(DocId);
  return item ? TreeViewDoc->indexOfTopLevelItem(item) : -1;
}

// Null without a basket or when the selected id is not in it; the pointer belongs to the basket
// and should not be kept across a reload.
TDocument* TFormVisuPanierePDF::InfosDocEnCours() const {
  return FKELPaniere ? FKELPaniere->Document(DocIdSelectionne(sdDocEnCours)) : nullptr;
}

std::string TFormVisuPanierePDF::NomDocEnCours() const {
  const TDocument* d = InfosDocEnCours();
  return d ? d->Nom() : std::string();
}

std::string TFormVisuPanierePDF::CommentaireDocEnCours() const {
  const TDocument* d = InfosDocEnCours();
  return d ? d->Commentaire() : std::string();
}

// This is the type chosen in the filter box and not one read from the document, so it can be the
// "all types" entry.
int32_t TFormVisuPanierePDF::TypeDocEnCours() const { return IdTypeSelectionne(); }

// Looks up the family of the filter's type. Without a basket, or when the id matches no loaded
// type, the answer is tfiFactureAchat.
TTypeFamilleIVarko TFormVisuPanierePDF::FamilleDocEnCours() const {
  const int32_t id = IdTypeSelectionne();
  if (FKELPaniere) {
    const TListeTypeDocument& types = FKELPaniere->ListeTypeDocument();
    for (int i = 0; i < types.Count(); ++i)
      if (types.Items(i)->IdId() == id) return types.Items(i)->Famille();
  }
  return tfiFactureAchat;
}

bool TFormVisuPanierePDF::DocumentPremierePage() const { return Vue->PageAffichee() && Vue->PageCourante() == 0; }

// Exactly one node selected. This guards the page, zoom and scroll commands, but says nothing of
// whether the file could be opened.
bool TFormVisuPanierePDF::EstDocumentEnCoursDeConsultation() const { return TreeViewDoc->selectedItems().size() == 1; }

// Files the selected document and passes the basket's result on, or -1 without a basket. The
// optional refresh rebuilds the tree from the list in memory.
int32_t TFormVisuPanierePDF::Archiver(int32_t ArbogedID, TDateTime DateDoc, const std::string& Nom,
                                      bool ReChargerListeDoc) {
  if (!FKELPaniere) return -1;
  const int32_t r = FKELPaniere->Archiver(ArbogedID, DateDoc, Nom, DocIdSelectionne(sdDocEnCours));
  if (ReChargerListeDoc) ChargerListeBoxDoc();
  return r;
}

// -1 stands for no plan. For the others, the XML entities are decoded before the path is formatted
// for the label.
void TFormVisuPanierePDF::AffecterPlanClassement(int IdentifiantPlanClassement, const std::string& LibellePlanClassement) {
  FIdPlanClassement = IdentifiantPlanClassement;
  LabelClassement->setText(IdentifiantPlanClassement == -1
                               ? QString("Aucun plan de classement sélectionné")
                               : Q(FormaterCheminClassement(DecoderEntitesXML(LibellePlanClassement))));
}

// Cancelling the chooser keeps the plan already set; the callback runs in both cases.
void TFormVisuPanierePDF::ChoisirClassement() {
  std::string chemin;
  int32_t id = -1;
  if (ChoisirPlanClassement && ChoisirPlanClassement(chemin, id)) AffecterPlanClassement(id, chemin);
  if (CallBackAfficherOrdreFenetres) CallBackAfficherOrdreFenetres();
}

// The menu and F5 have flags of their own because disabling the panels does not stop them. The
// disabled list panel also holds back the document navigation methods, which test it.
void TFormVisuPanierePDF::DesactiverActions() {
  PanelListe->setEnabled(false);
  PanelOutilsPage->setEnabled(false);
  FMenuActif = false;
  ActiverF5 = false;
}

void TFormVisuPanierePDF::ActiverActions() {
  PanelListe->setEnabled(true);
  PanelOutilsPage->setEnabled(true);
  FMenuActif = true;
  ActiverF5 = true;
}

void TFormVisuPanierePDF::LibererDoc(int64_t DocID) {
  if (FKELPaniere) FKELPaniere->LibererDoc(DocID);
}

void TFormVisuPanierePDF::ReserverDoc(int64_t DocID) {
  if (FKELPaniere) FKELPaniere->ReserverDoc(DocID);
}

// Writes the memo's text to the document on show if it differs from the stored one. It reloads the
// list, so document and node pointers taken before the call must not be used after it.
void TFormVisuPanierePDF::EnregistrerCommentaire() {
  if (FKELPaniere && DocIdEnEdition >= 0)
    if (TDocument* d = FKELPaniere->Document(DocIdEnEdition))
      if (CommentaireDifferent(MemoCommentaire->toPlainText().toStdString(), d->Commentaire())) {
        // Copied first, since the reload may set DocIdEnEdition to another document.
        const int64_t id = DocIdEnEdition;
        const std::string texte = CommentaireAStocker(MemoCommentaire->toPlainText().toStdString());
        Attendre("Mise à jour du commentaire..", [&] {
          FKELPaniere->ModifierCommentaireDoc(id, texte);
          RechargerListeDocument();
        });
      }
  // Runs even when nothing had to be saved.
  if (CallBackChangementLibelle) CallBackChangementLibelle();
}

void TFormVisuPanierePDF::MasquerListe(bool Masquer) {
  PanelListe->setVisible(!Masquer);
  PanelAfficherListe->setVisible(Masquer);
}

// Qt gives the position relative to the widget, while popup expects screen coordinates. The menu
// stays shut while DesactiverActions or SansSaisie has lowered FMenuActif.
void TFormVisuPanierePDF::AfficherMenu(QWidget* Source, const QPoint& Position) {
  if (FMenuActif) MenuContextuel->popup(Source->mapToGlobal(Position));
}

// ---- Navigation ----------------------------------------------------------------------------------------------

void TFormVisuPanierePDF::DocumentSuivant() {
  // Starts from the document on show, not from the selection. If it is no longer in the list, or
  // is the last one, nothing moves; a disabled list panel blocks the move too.
  if (!PanelListe->isEnabled() || TreeViewDoc->topLevelItemCount() == 0) return;
  const int i = ObtenirIndexDepuisDocID(DocIdEnEdition);
  if (i < 0 || i + 1 >= TreeViewDoc->topLevelItemCount()) return;
  SelectionnerSeul(TreeViewDoc->topLevelItem(i + 1));
}

void TFormVisuPanierePDF::DocumentPrecedent() {
  if (!PanelListe->isEnabled() || TreeViewDoc->topLevelItemCount() == 0) return;
  const int i = ObtenirIndexDepuisDocID(DocIdEnEdition);
  // Covers both the first document (0) and one that is not in the list (-1).
  if (i <= 0) return;
  SelectionnerSeul(TreeViewDoc->topLevelItem(i - 1));
}

// In an empty tree topLevelItem gives null, here and in DernierDocument where the index is then
// -1; SelectionnerSeul ignores it.
void TFormVisuPanierePDF::PremierDocument() {
  if (PanelListe->isEnabled()) SelectionnerSeul(TreeViewDoc->topLevelItem(0));
}

void TFormVisuPanierePDF::DernierDocument() {
  if (PanelListe->isEnabled()) SelectionnerSeul(TreeViewDoc->topLevelItem(TreeViewDoc->topLevelItemCount() - 1));
}

void TFormVisuPanierePDF::PageSuivante() {
  if (EstDocumentEnCoursDeConsultation()) Vue->AllerPage(Vue->PageCourante() + 1);
}
void TFormVisuPanierePDF::PagePrecedente() {
  if (EstDocumentEnCoursDeConsultation()) Vue->AllerPage(Vue->PageCourante() - 1);
}
void TFormVisuPanierePDF::PremierePage() {
  if (EstDocumentEnCoursDeConsultation()) Vue->AllerPage(0);
}
void TFormVisuPanierePDF::DernierePage() {
  if (EstDocumentEnCoursDeConsultation()) Vue->AllerPage(Vue->NbPages() - 1);
}
void TFormVisuPanierePDF::HautDocument() {
  if (!EstDocumentEnCoursDeConsultation()) return;
  // The page comes first, then the scroll: Haut alone would not be enough from another page.
  Vue->AllerPage(0);
  Vue->Haut();
}
void TFormVisuPanierePDF::BasDocument() {
  if (!EstDocumentEnCoursDeConsultation()) return;
  Vue->AllerPage(Vue->NbPages() - 1);
  Vue->Bas();
}
void TFormVisuPanierePDF::HautDansDocument() {
  if (EstDocumentEnCoursDeConsultation()) Vue->DefilerVertical(-PasDefilement);
}
void TFormVisuPanierePDF::BasDansDocument() {
  if (EstDocumentEnCoursDeConsultation()) Vue->DefilerVertical(PasDefilement);
}
void TFormVisuPanierePDF::GaucheDansDocument() {
  if (EstDocumentEnCoursDeConsultation()) Vue->DefilerHorizontal(-PasDefilement);
}
void TFormVisuPanierePDF::DroiteDansDocument() {
  if (EstDocumentEnCoursDeConsultation()) Vue->DefilerHorizontal(PasDefilement);
}

void TFormVisuPanierePDF::Zoomer(bool Plus) {
  if (!EstDocumentEnCoursDeConsultation()) return;
  if (Plus) Vue->ZoomAvant();
  else Vue->ZoomArriere();
  // The step is chosen by the view, so the upper limit is applied after it and before the zoom is
  // remembered.
  if (Vue->Zoom() > ZoomMaxVisu) Vue->DefinirZoom(ZoomMaxVisu);
  FGarderZoom = Vue->Zoom();
  MontrerZoom();
}

// The value remembered and shown is the one the view reports, not the one asked for;
// TerminerFermeture later saves it.
void TFormVisuPanierePDF::ZoomerA(int Zoom) {
  Vue->DefinirZoom(Zoom);
  FGarderZoom = Vue->Zoom();
  MontrerZoom();
}

void TFormVisuPanierePDF::AppliquerZoom() { ZoomerA(FGarderZoom); }

void TFormVisuPanierePDF::MontrerZoom() { ComboZoom->setEditText(Q(TexteZoomVisu(Vue->Zoom()))); }

// Handles the window's shortcuts and tells whether the key was used, in which case Key is also set
// to 0. Without exactly one selected document no key is taken, not even those that move between
// documents.
bool TFormVisuPanierePDF::GestionTouches(int& Key, Qt::KeyboardModifiers Shift) {
  if (!EstDocumentEnCoursDeConsultation()) return false;
  // The keypad flag is removed so that arrows and paging keys work from the keypad as well; Shift
  // itself keeps it for the + and - test below.
  const Qt::KeyboardModifiers sansPave = Shift & ~Qt::KeypadModifier;
  bool utilisee = true;
  if (sansPave == Qt::NoModifier && Key == Qt::Key_PageUp) PagePrecedente();
  else if (sansPave == Qt::NoModifier && Key == Qt::Key_PageDown) PageSuivante();
  else if (sansPave == Qt::ControlModifier) {
    switch (Key) {
      case Qt::Key_PageUp: HautDocument(); break;
      case Qt::Key_PageDown: BasDocument(); break;
      case Qt::Key_Home: PremierDocument(); break;
      case Qt::Key_End: DernierDocument(); break;
      case Qt::Key_Left: GaucheDansDocument(); break;
      case Qt::Key_Right: DroiteDansDocument(); break;
      case Qt::Key_Up: HautDansDocument(); break;
      case Qt::Key_Down: BasDansDocument(); break;
      case Qt::Key_Delete: SupprimerPageEnCours(); break;
      case Qt::Key_F7: DocumentPrecedent(); break;
      case Qt::Key_F8: DocumentSuivant(); break;
      case Qt::Key_Plus:
      case Qt::Key_Minus:
        // The zoom keys count only from the keypad: Ctrl with the main keyboard's + is left unused
        // and goes on to whoever else handles it.
        if (Shift & Qt::KeypadModifier) Zoomer(Key == Qt::Key_Plus);
        else utilisee = false;
        break;
      default: utilisee = false;
    }
  } else {
    utilisee = false;
  }
  if (utilisee) Key = 0;
  return utilisee;
}

// Receives the keys that no control has used. F5 is tried first because, unlike the other
// shortcuts, it must work without a selected document.
void TFormVisuPanierePDF::KeyDown(QKeyEvent* Event) {
  int touche = Event->key();
  if (touche == Qt::Key_F5 && Event->modifiers() == Qt::NoModifier && ActiverF5) {
    RechargerListeDocument();
    Event->accept();
    return;
  }
  if (GestionTouches(touche, Event->modifiers())) {
    Event->accept();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

// Sees events before the controls they are meant for. Returning true stops the event there; the
// rest goes on to the base class.
bool TFormVisuPanierePDF::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonRelease && Objet == LabelClassement) {
    ChoisirClassement();
    return true;
  }
  if (Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // The zoom box's keys reach the box itself, which hands them to its line: both are watched.
    const bool boiteZoom = Objet == ComboZoom || Objet == ComboZoom->lineEdit(), boitePage = Objet == EditPage;
    if (boiteZoom || boitePage) {
      const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
      // Keys without text, such as the arrows, give 0, and Delete carries character 127; both pass
      // the test further down. A letter such as "a" gives 97 and is put to
      // ToucheAccepteeBoiteVisu.
      const int code = entree ? 13 : k->key() == Qt::Key_Backspace ? 8 : k->text().isEmpty() ? 0 : k->text().at(0).unicode();
      if (entree) {
        if (boitePage && !EditPage->text().isEmpty()) {
          // The user types from 1, the view counts from 0: "3" goes to index 2. An entry that is
          // not a page moves nothing, and the next line writes the current page back over it.
          if (const std::optional<int> p = PageSaisie(EditPage->text().toStdString())) Vue->AllerPage(*p - 1);
          EditPage->setText(QString::number(Vue->PageCourante() + 1));
          EditPage->selectAll();
        } else if (boiteZoom && EstDocumentEnCoursDeConsultation()) {
          if (const std::optional<int> z = ZoomSaisi(ComboZoom->currentText().toStdString())) {
            Vue->DefinirZoom(*z);
            FGarderZoom = Vue->Zoom();
            ComboZoom->setEditText(Q(TexteZoomVisu(*z)));
            ComboZoom->lineEdit()->selectAll();
          }
        }
        // Enter stops here: let through, it would go on to the window, where a dialog presses its
        // default button.
        return true;
      }
      // Digits, Backspace and Enter only; moving and deleting keys pass.
      if (code != 0 && code != 127 && !ToucheAccepteeBoiteVisu(code)) return true;
      return TFicheBDD::eventFilter(Objet, Event);
    }
    // The window sees the keys of its controls first (the list, the view, the filter, the buttons), except in the
    // comment, where the editing keys keep their meaning (Ctrl + Delete there deletes a word, not the page).
    auto* controle = qobject_cast<QWidget*>(Objet);
    const bool saisieTexte = qobject_cast<QPlainTextEdit*>(Objet) || qobject_cast<QLineEdit*>(Objet);
    // A control that sits in another window, such as a dialog opened from this one, keeps its
    // keys.
    if (controle && controle->window() == this && !saisieTexte) {
      if (k->key() == Qt::Key_F5 && k->modifiers() == Qt::NoModifier) {
        // F5 is used up even while it is disabled, so that the control does not get it.
        if (ActiverF5) RechargerListeDocument();
        return true;
      }
      // A copy, because GestionTouches sets its argument to 0 when it uses the key.
      int touche = k->key();
      if (GestionTouches(touche, k->modifiers())) return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// ---- Closing -------------------------------------------------------------------------------------------------

bool TFormVisuPanierePDF::PeutFermer() {
  if (FBloquerFermeture) return false;
  // While the add window is open, AjouterDocuments is still waiting in its modal run and reloads
  // the list afterwards; closing is refused and that window brought forward.
  if (FormAjouter && FormAjouter->isVisible()) {
    FormAjouter->raise();
    FormAjouter->activateWindow();
    return false;
  }
  return true;
}

// The closing steps, run once per opening however many ways of closing arrive one after the other.
// Their order matters: the comment is saved while the model and the tree still exist, the model is
// freed next, and the caller is told last.
void TFormVisuPanierePDF::TerminerFermeture() {
  if (FFermee) return;
  FFermee = true;
  const QScreen* ecran = screen();
  const QRect moniteur = ecran ? ecran->geometry() : QRect();
  // A failure to save the window's state is logged and does not hold up the closing.
  try {
    EcrireEtatVisu(FGarderZoom, isMaximized(), moniteur.left(), moniteur.top());
  } catch (const std::exception& e) {
    KELLog::Ecrire("FormVisuPanierePDF.Close", e.what());
  }
  FermetureEnCours = true;
  FDocIDAVisu = -1;
  if (FKELPaniere && DocIdEnEdition != 0)
    if (TDocument* d = FKELPaniere->Document(DocIdEnEdition))
      if (CommentaireDifferent(MemoCommentaire->toPlainText().toStdString(), d->Commentaire()) &&
          KelMessageDlg::Afficher("Le commentaire iVarko a été modifié. Souhaitez-vous l'enregistrer ?", mtWarning,
                                  mbYesNo, 0, mbNo) == mrYes)
        EnregistrerCommentaire();
  Vue->Fermer();
  const bool ancien = FChargement;
  // Clearing the tree drops the selection; unmuted, that would run SelectionChangee in the middle
  // of the closing.
  FChargement = true;
  TreeViewDoc->clear();
  FChargement = ancien;
  DocIdEnEdition = -1;
  // Freed before the callback, so a caller that comes back through a method testing FKELPaniere
  // finds no basket and gets no action.
  FKELPaniere.reset();
  if (FCallBackFermerture) FCallBackFermerture();
  // These belong to the opening that ends; kept, they could call a listener that no longer exists.
  CallBackChangementDocument = nullptr;
  CallBackAfficherOrdreFenetres = nullptr;
}

// A refused closing must be ignored explicitly, or Qt would go on and hide the window.
void TFormVisuPanierePDF::closeEvent(QCloseEvent* Event) {
  if (!PeutFermer()) {
    Event->ignore();
    return;
  }
  TerminerFermeture();
  TFicheBDD::closeEvent(Event);
}

// A modal run ends through done(), which no close event goes with.
void TFormVisuPanierePDF::done(int Resultat) {
  if (!PeutFermer()) return;
  TerminerFermeture();
  TFicheBDD::done(Resultat);
}

// ---- Operations ----------------------------------------------------------------------------------------------

void TFormVisuPanierePDF::SupprimerPageEnCours() {
  // The basket's document is changed first, and the view follows only when that succeeded, so the
  // two do not drift apart.
  if (!EstDocumentEnCoursDeConsultation() || !FKELPaniere) return;
  TDocument* d = InfosDocEnCours();
  if (!d) return;
  TResultatSuppressionPage r;
  // Noted before the work, so that the page taken out of the view is the one removed from the
  // document.
  const int page = Vue->PageCourante();
  try {
    Attendre("Suppression de la page...",
             [&] { r = SupprimerPageVisu(*FKELPaniere, *d, Vue->Fichier(), Vue->Pages(), page); });
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher("Une erreur est survenue lors de la suppression d'une page.", mtError, mbOKSeul);
    KELLog::Signaler(std::string("SupprimerPageEnCours : ") + e.what());
    return;
  }
  if (!r.Fait) return;
  Vue->SupprimerPage(page);
  LabelNbPages->setText(QString::number(Vue->NbPages()));
  // The document changed in the basket too, so the list is loaded again; FDocIDAVisu makes the
  // reload land on the same document. The id is read from d before that, as the reload may replace
  // the documents.
  if (r.ComposantModifie) {
    FDocIDAVisu = d->ID();
    RechargerListeDocument();
  }
  // Has to follow the reload, which may open the file again at its first page.
  Vue->AllerPage(r.PageAAfficher);
  EditPage->setText(QString::number(Vue->PageCourante() + 1));
  GererActivationsConditionellesControlesViewer();
}

// Common path of the three ways of splitting: checks, work under the wait window, then a reload
// that lands on the document DocIDAVisuApres names. Only component mode goes through with it.
void TFormVisuPanierePDF::OperationDecoupage(TOperationPagePaniere Operation) {
  if (!EstDocumentEnCoursDeConsultation() || !FKELPaniere) return;
  // A single page cannot be split; the message depends on the operation asked for.
  if (Vue->NbPages() <= 1) {
    KelMessageDlg::Afficher(MessageDocumentUnePage(Operation), mtWarning, mbOKSeul);
    return;
  }
  if (FKELPaniere->ModeAcces() != apCOM) return;
  bool fait = false;
  int64_t id = -1;
  const char* attente = Operation == oppDecouperApresPage ? "Découpage du document..." : "Découpage des factures...";
  try {
    const TDocument* d = InfosDocEnCours();
    if (!d) return;
    id = d->ID();
    // The operation counts pages from 1: with the third page on show, PageCourante is 2 and 3 is
    // passed.
    const int32_t page = Vue->PageCourante() + 1;
    // The document's own file is preferred, and the one open in the view serves when the document
    // has no path.
    const std::string fichier = d->CheminFic().empty() ? Vue->Fichier() : d->CheminFic();
    Attendre(attente, [&] { fait = ExecuterOperationPagePaniere(Operation, id, page, fichier); });
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher("Une erreur est survenue lors du découpage du document.", mtError, mbOKSeul);
    KELLog::Signaler(std::string(Operation == oppDecouperIA ? "DecouperParIA : " : "DecouperApresPageEnCours : ") + e.what());
    return;
  }
  if (!fait) return;
  // The id was copied before the work, because the split may have changed which documents the
  // basket holds.
  FDocIDAVisu = DocIDAVisuApres(Operation, id);
  RechargerListeDocument();
}

void TFormVisuPanierePDF::DecouperApresPageEnCours() { OperationDecoupage(oppDecouperApresPage); }
void TFormVisuPanierePDF::DecouperEtRemplacerDocumentAvecROXA() { OperationDecoupage(oppDecouperFactures); }
void TFormVisuPanierePDF::DecouperParIA() { OperationDecoupage(oppDecouperIA); }

// Stops without a message when there is no file, no chooser or no target. EnregistrerCopieDocument
// asks its question through the lambda, where anything but yes counts as a refusal and no is
// preselected.
void TFormVisuPanierePDF::EnregistrerSous(const std::string& Fichier) {
  if (Fichier.empty() || !ChoisirFichierEnregistrement) return;
  const std::string cible = ChoisirFichierEnregistrement(NomFichierSur(Fichier));
  if (cible.empty()) return;
  EnregistrerCopieDocument(Fichier, cible, [](const std::string& Question) {
    return KelMessageDlg::Afficher(Question, mtWarning, mbYesNo, 0, mbNo) == mrYes;
  });
}

// Gives the selected document another type and, when it no longer belongs in the current list,
// takes it out without a full reload.
void TFormVisuPanierePDF::ChangerTypeDocument(int32_t IdType) {
  if (!FKELPaniere) return;
  const int64_t id = DocIdSelectionne(sdDocEnCours);
  if (id < 0) return;
  const bool facture = FKELPaniere->ModeSaisie() == msKELFact;
  TTypeFamilleIVarko famille = tfiFactureAchat;
  // The family is looked up only in KEL Fact mode, where it decides whether the document stays
  // available. The warning comes before the change, so a refusal leaves the type as it was.
  if (facture) {
    famille = FKELPaniere->RecupererFamilleDuType(IdType);
    if ((famille == tfiDivers || famille == tfiDonnee) &&
        KelMessageDlg::Afficher("Le document ne sera plus disponible dans KEL Fact. Vous pourrez le retrouver dans "
                                "iVarko.\r\nSouhaitez-vous continuer ?",
                                mtWarning, mbYesNo, 0, mbNo) != mrYes)
      return;
  }
  FKELPaniere->ModifierTypeDoc(id, IdType);
  FDocIDAVisu = -1;
  // The document leaves the list in memory before the tree is rebuilt from it; FDocIDAVisu was
  // reset above so that the rebuild does not look for the document just removed.
  if (RetirerApresChangementType(FiltreSurTous(), IdTypeSelectionne(), IdType, facture, famille)) {
    FKELPaniere->RetirerDocumentDeLaListe(id);
    ChargerListeBoxDoc();
  }
}

void TFormVisuPanierePDF::RenommerDocumentEnCours() {
  if (!FKELPaniere || FKELPaniere->ModeAcces() != apCOM) return;
  // The dialog is made at the first rename and found again among the form's children afterwards.
  // The list is reloaded only when a rename took place.
  auto* dialogue = findChild<TFormRenommerDocument*>();
  if (!dialogue) dialogue = new TFormRenommerDocument(this);
  if (dialogue->AfficherFeuille(*FKELPaniere, DocIdSelectionne(sdDocEnCours)) == mrOk) RechargerListeDocument();
}

// Merges the selected documents into a new one, then offers to delete the originals.
void TFormVisuPanierePDF::ConcatenerSelection() {
  if (!FKELPaniere) return;
  std::vector<int64_t> ids;
  std::string chemins;
  // Walks the tree instead of selectedItems, so that the documents are merged in the order on
  // screen, whatever order they were clicked in.
  for (int i = 0; i < TreeViewDoc->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = TreeViewDoc->topLevelItem(i);
    if (!item->isSelected()) continue;
    const std::string chemin = FKELPaniere->RecupererDocumentParID(IdNoeud(item), i);
    chemins += (chemins.empty() ? "" : "\r\n") + chemin;
    ids.push_back(IdNoeud(item));
  }
  if (ids.empty()) return;
  KelMessageDlg::Afficher("Documents sélectionnés pour la concaténation :\r\n" + chemins, mtInformation, mbOKSeul);
  SansSaisie([&] {
    FKELPaniere->ConcatenerDocuments(ids, ParametrageCommun().RepTemporaire);
    // Asked once the merge has returned: if it throws, the originals are not touched. No is the
    // preselected answer.
    if (KelMessageDlg::Afficher(Format("Voulez-vous supprimer de la panière les %d documents originaux ?",
                                       static_cast<int>(ids.size())),
                                mtWarning, mbYesNo, 0, mbNo) == mrYes)
      FKELPaniere->SupprimerDocumentsParIDs(ids);
    RechargerListeDocument();
  });
}

// Available in component mode only. It uses the same chooser as the filing plan label, so a
// caller's replacement serves both.
void TFormVisuPanierePDF::ClasserDansGED() {
  if (!FKELPaniere || FKELPaniere->ModeAcces() != apCOM) return;
  const int64_t id = DocIdSelectionne(sdDocEnCours);
  TDocument* d = FKELPaniere->Document(id);
  if (id < 0 || !d) return;
  ClasserDocumentDansGED(*FKELPaniere, *d, ObtenirIndexDepuisDocID(id), ChoisirPlanClassement);
}

void TFormVisuPanierePDF::SupprimerDocument() {
  if (!FKELPaniere) return;
  const int64_t id = DocIdSelectionne(sdDocEnCours);
  if (id < 0) return;
  SansSaisie([&] {
    // The list is reloaded only if the basket reports the deletion; otherwise the tree stays as it
    // is.
    if (FKELPaniere->SupprimerdocumentParId(id)) RechargerListeDocument();
  });
}

// Runs Travail with the window and its menu disabled: the messages shown meanwhile keep events
// running, and a click could otherwise start a second operation on the same documents. An
// exception gives the controls back first and then goes on to the caller.
void TFormVisuPanierePDF::SansSaisie(const std::function<void()>& Travail) {
  const auto activer = [this](bool Actif) {
    setEnabled(Actif);
    TreeViewDoc->setEnabled(Actif);
    FMenuActif = Actif;
  };
  activer(false);
  try {
    Travail();
  } catch (...) {
    activer(true);
    throw;
  }
  activer(true);
}

// For web access only. The dialog's result is not looked at, because files sent before a failure
// are already in the basket: the list is reloaded in any case. The window is made once and used
// again.
void TFormVisuPanierePDF::AjouterDocuments() {
  if (!FKELPaniere || FKELPaniere->ModeAcces() != apAPI) return;
  if (!FormAjouter) FormAjouter = new TFormAjouterDocIVarko(this);
  ExecuterModal(*FormAjouter);
  RechargerListeDocument();
}

}  // namespace kel
