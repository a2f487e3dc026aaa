// "Menu des immobilisations" (see F_MenuImmoOri.h).
#include "assets/yearend/qt/F_MenuImmoOri.h"
#include "assets/yearend/qt/F_ChoixTypeInventaire.h"
#include "assets/yearend/qt/F_ChoixPlanAmortXAnnees.h"
#include "assets/yearend/qt/F_SelectDetailVehPart.h"
#include "assets/yearend/qt/F_AnnotationInventaire.h"
#include "assets/yearend/qt/F_SelectEditionSuiviHistoImmo.h"
#include "assets/yearend/qt/F_EditionSurAmortissement40Pct.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "assets/card/qt/F_SaisieImmobilisations.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "foundation/KelMessageDlg.h"
#include "assets/editions/qt/F_ChoixRuptureImmo.h"
#include "assets/editions/qt/F_ChoixTypePlanAmort.h"
#include "assets/editions/qt/F_ChoixRuptureCession.h"
#include "assets/editions/qt/F_LimitEtatCessions.h"
#include "assets/editions/qt/F_LimitEtatPrepImmo.h"
#include "assets/editions/qt/F_ChoixTypeEtatPrepAmort.h"
#include "assets/editions/qt/F_TypeEdition2035.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/engine/U_UtilsImmo.h"
#include "assets/maintenance/OutilsMaintenance.h"
#include "assets/maintenance/qt/F_AjoutImmoParDate.h"
#include "assets/maintenance/qt/F_Decomposition.h"
#include "assets/maintenance/qt/F_GestionCessions.h"
#include "assets/maintenance/qt/F_GestionRegSect.h"
#include "assets/maintenance/qt/F_VirementsPaP.h"
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "assets/transfer/DataModuleTrfImmo.h"
#include "assets/yearend/qt/F_CessionImmo.h"
#include "assets/yearend/qt/F_GestionImmoEnCours.h"
#include "assets/yearend/qt/F_ParamORIImmo.h"
#include "assets/yearend/qt/F_RatioDotFisc.h"
#include "assets/yearend/qt/F_SaisieRapideUO.h"
#include "assets/yearend/OutilsCloture.h"
#include "assets/yearend/SaisieRapideUO.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "ui/TAttente.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELRegistre.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"

namespace kel {

using namespace maintenanceqt;

namespace {

// User settings of this window: closeEvent writes the entries "Recherche" and "Tri" as "1" or "0",
// and Preparer reads them back.
const char* const kCleImmo = "Software\\VELTA-ROMIS\\MRVImmobilisation\\Affichage";
const char* const kCleFenetres = "Software\\VELTA-ROMIS\\Global\\Fenetres";

// QString::fromStdString reads the bytes as UTF-8, so strings built from data and accented
// literals pass through it or through fromUtf8.
QString Qs(const std::string& S) { return QString::fromStdString(S); }
QString TexteMontant(Currency C) { return Qs(KELFormater::Nombre(C, ktcMonnetaire)); }
QString Entier(Currency C) { return QString::number(static_cast<long long>(C.PartieEntiere())); }

// Nom may be empty, as it is for the economic data of the asset panel; those labels are then
// reached through their members and not by findChild.
QLabel* Valeur(QWidget* Parent, const char* Nom) {
  auto* l = new QLabel(Parent);
  l->setObjectName(Nom);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// A value label and its caption: where it is kept, its object name and the caption of its row.
struct TLigneValeur {
  // The address of the member pointer, not its value: the label does not exist yet when the table
  // is written, and LignesValeurs stores it through this address.
  QLabel** Label;
  const char* Nom;
  const char* Libelle;
};

// The rows of F, one value label each (children of Parent), in the table's order.
void LignesValeurs(QFormLayout* F, QWidget* Parent, std::initializer_list<TLigneValeur> Lignes) {
  // The label is created before its row is added, since addRow takes the pointer just stored in
  // the member.
  for (const TLigneValeur& l : Lignes) {
    *l.Label = Valeur(Parent, l.Nom);
    F->addRow(QString::fromUtf8(l.Libelle), *l.Label);
  }
}

// An amount of the figures shown in a label.
struct TMontantAffiche {
  // Held by value, unlike TLigneValeur: the labels must already exist when the list is written, so
  // it serves for display and not for construction.
  QLabel* Label;
  // Index of the amount in TInfosImmo (the ii... constants). It is used unchecked by
  // AfficherMontants, so it must lie inside the array.
  int Rang;
};

// An amount still at the -1 mark would be printed as a plain number: the figures must have been
// calculated before this is called.
void AfficherMontants(const TInfosImmo& I, std::initializer_list<TMontantAffiche> Montants) {
  for (const TMontantAffiche& m : Montants) m.Label->setText(TexteMontant(I[static_cast<size_t>(m.Rang)]));
}

// The right's code is kept twice: as the tooltip, and as the action's data, which Preparer reads
// to decide whether the command is visible. An action created without that data would be checked
// against an empty code.
QAction* Element(QMenu* Menu, const char* Texte, const char* Code) {
  QAction* a = Menu->addAction(QString::fromUtf8(Texte));
  a->setToolTip(Code);
  a->setData(QString(Code));
  return a;
}

// A menu's command: where it is kept, its text and its right's code.
struct TElementMenu {
  // Address of the member that receives the action, because the member is not set until
  // ElementsMenu has created the command.
  QAction** Action;
  const char* Texte;
  const char* Code;
};

// The commands appear in the menu in the order of the list.
void ElementsMenu(QMenu* Menu, std::initializer_list<TElementMenu> Liste) {
  for (const TElementMenu& e : Liste) *e.Action = Element(Menu, e.Texte, e.Code);
}

// The menu is a child of the button and is destroyed with it; Menu only hands the pointer back so
// the caller can fill it. InstantPopup opens the menu on a plain press, without a default command.
QToolButton* BoutonMenu(QWidget* Parent, const char* Nom, const char* Texte, QMenu*& Menu) {
  auto* b = new QToolButton(Parent);
  b->setObjectName(Nom);
  b->setText(QString::fromUtf8(Texte));
  b->setPopupMode(QToolButton::InstantPopup);
  Menu = new QMenu(b);
  b->setMenu(Menu);
  return b;
}

// The node images, in the order of TImageNoeudImmo.
constexpr const char* NomsImagesNoeuds[] = {"Compta\\Gestion_des_locaux", "Compta\\Credits_bails", "Compta\\Location",
                                            "Commun\\Questions",          "Compta\\Structure",     "Compta\\Structure_sortie",
                                            "Compta\\Composant",          "Compta\\Composant_sorti"};

// The theme's icon of that name at that size; a null pixmap when the set has no such icon.
QPixmap ImageTheme(const char* Nom, int Taille = 16) {
  // The collection is searched by name at each call and the icon rendered at the size asked, so
  // the 16-pixel node image and the 32-pixel window icon come from the same source.
  const TSVGIconImageCollection& c = DataModuleTheme().SVGIconImageCollection();
  const int i = c.IndiceDe(Nom);
  return i < 0 ? QPixmap() : QPixmap::fromImage(c.Rendre(i, Taille, Taille));
}

// The image number comes from the tree's data, so it is checked against the table first: with
// eight names, 0 to 7 give an icon, while -1 or 8 give an empty one and the node simply shows its
// text.
QIcon IconeNoeud(int Image) {
  if (Image < 0 || Image >= static_cast<int>(std::size(NomsImagesNoeuds))) return QIcon();
  const QPixmap p = ImageTheme(NomsImagesNoeuds[Image]);
  return p.isNull() ? QIcon() : QIcon(p);
}

// Text that is not an integer counts as 0. Preparer tests for 1, so such an entry leads to the
// search by code and the structure order.
int LireEntierRegistre(const char* Entree) {
  int v = 0;
  return TryStrToInt(KELRegistre::Lire(HKEY_CURRENT_USER, kCleImmo, Entree), v) ? v : 0;
}

// -1 in all figures means "not calculated yet". AfficherInfosType looks for it in iiAmortDebut and
// then runs the calculation; 0 could not serve, being a normal result for a group without
// depreciation.
void MarquerNonCalcule(TInfosImmo& I) { I.fill(Currency::DepuisEntier(-1)); }

}  // namespace

// Builds the widgets, then the connections, then the layouts. No data is read here: the tree is
// filled by Preparer, so the window must be shown through one of the AfficherFeuille methods, or
// after a call to Preparer.
TFormMenuImmoOri::TFormMenuImmoOri(QWidget* Parent) : TFicheBDD(Parent) {
  // This name is also the registry subkey in which the saved window state is looked up a few lines
  // below, so changing it loses the stored position.
  setObjectName("FormMenuImmoOri");
  setWindowTitle("Menu des immobilisations");
  setMinimumSize(790, 740);
  if (const QPixmap icone = ImageTheme(NomsImagesNoeuds[inImmobilisations], 32); !icone.isNull()) setWindowIcon(icone);
  SetRacineBaseRegistre(kCleFenetres);
  // The window never reopens maximised: a saved maximised state (or none) gives way to the current size, centred.
  {
    std::vector<TValeurRegistre> valeurs;
    TStockRegistre::LireCle(HKEY_CURRENT_USER, kCleFenetres + std::string("\\") + objectName().toStdString(), valeurs);
    // 2 is the maximised state and also the starting value, so a first opening without any saved
    // state takes the same branch. The value may be stored as an integer or as text; text that is
    // not a number becomes 0 and the saved place is kept.
    int etat = 2;
    for (const TValeurRegistre& v : valeurs)
      if (v.Nom == "WindowState") etat = v.Type == TValeurRegistre::Entier ? v.Valeur : std::atoi(v.Texte.c_str());
    if (etat == 2) {
      resize(minimumSize());
      // The window's own centre is subtracted from the screen's. On a free area of 1920 x 1040 at
      // the origin, (959, 519) - (394, 369) puts the 790 x 740 window at (565, 150).
      if (QScreen* e = QGuiApplication::primaryScreen()) move(e->availableGeometry().center() - rect().center());
      SauvegarderCoordonnees();
    }
  }
  ReinitialiserInfos();

  TreeViewImmo = new QTreeWidget(this);
  TreeViewImmo->setObjectName("TreeViewImmo");
  TreeViewImmo->setHeaderHidden(true);
  auto* groupeTri = new QGroupBox("Tri ", this);
  RadioStructure = new QRadioButton("Structure", groupeTri);
  RadioCompte = new QRadioButton(QString::fromUtf8("N° de plan comptable immo."), groupeTri);
  // Checked before the toggled signal is connected further down, so that the constructor does not
  // start building the tree.
  RadioStructure->setChecked(true);
  auto* lt = new QVBoxLayout(groupeTri);
  lt->addWidget(RadioStructure);
  lt->addWidget(RadioCompte);
  auto* groupeRecherche = new QGroupBox("Rechercher ", this);
  RadioCode = new QRadioButton("Code", groupeRecherche);
  RadioLibelle = new QRadioButton(QString::fromUtf8("Libellé"), groupeRecherche);
  RadioCode->setChecked(true);
  auto* lr = new QVBoxLayout(groupeRecherche);
  lr->addWidget(RadioCode);
  lr->addWidget(RadioLibelle);
  EditRecherche = Edit(this, "EditRecherche", false);
  // The filter lets eventFilter see Enter here, and Space in the tree, before the widgets handle
  // them.
  EditRecherche->installEventFilter(this);
  TreeViewImmo->installEventFilter(this);
  BitBtnPrecedent = Bouton(this, "BitBtnPrecedent", "");
  BitBtnPrecedent->setToolTip(QString::fromUtf8("Résultat précédent Ctrl+Haut"));
  BitBtnSuivant = Bouton(this, "BitBtnSuivant", "");
  BitBtnSuivant->setToolTip(QString::fromUtf8("Résultat suivant Ctrl+Bas"));
  // Ctrl+Haut and Ctrl+Bas step the matches wherever the focus is: the tree would take them to move its node.
  for (const auto& [touche, bouton] : {std::pair{Qt::Key_Up, BitBtnPrecedent}, {Qt::Key_Down, BitBtnSuivant}}) {
    auto* raccourci = new QShortcut(QKeySequence(Qt::ControlModifier | touche), this);
    raccourci->setContext(Qt::WindowShortcut);
    // The shortcut goes through the button's click, so the keyboard and the mouse share one
    // handling of CompteurRecherche and its bounds.
    connect(raccourci, &QShortcut::activated, bouton, &QPushButton::click);
  }

  // The type panel.
  PanelType = new QGroupBox(this);
  PanelType->setObjectName("PanelType");
  auto* ft = new QFormLayout(PanelType);
  LabelNombre = Valeur(PanelType, "LabelNombre");
  LabelValeurEntree = Valeur(PanelType, "LabelValeurEntree");
  LabelAmortDebut = Valeur(PanelType, "LabelAmortDebut");
  // These two captions are members, unlike those made by LignesValeurs, because Preparer hides
  // them together with their values in the light form of the panel.
  LibelleValeurEntree = new QLabel(QString::fromUtf8("Valeur d'entrée"), PanelType);
  LibelleAmortDebut = new QLabel(QString::fromUtf8("Amortissements début"), PanelType);
  ft->addRow("Nombre d'immobilisations", LabelNombre);
  ft->addRow(LibelleValeurEntree, LabelValeurEntree);
  ft->addRow(LibelleAmortDebut, LabelAmortDebut);
  auto* qte = new QGroupBox(QString::fromUtf8("Quantité"), PanelType);
  auto* fq = new QFormLayout(qte);
  LignesValeurs(fq, qte, {{&LabelImmobilisee, "LabelImmobilisee", "Immobilisée"},
                          {&LabelSortie, "LabelSortie", "Sortie"},
                          {&LabelRestante, "LabelRestante", "Restante"}});
  ft->addRow(qte);
  // Its hidden state is more than a matter of display: AfficherInfosType reads it to decide
  // whether the allowances are calculated.
  GroupBoxDotation = new QGroupBox("Dotation", PanelType);
  auto* fd = new QFormLayout(GroupBoxDotation);
  LignesValeurs(fd, GroupBoxDotation, {{&LabelExercice, "LabelExercice", "Exercice"},
                                       {&LabelAcquisitions, "LabelAcquisitions", "Dont Acquisitions"},
                                       {&LabelSorties, "LabelSorties", "Sorties"},
                                       {&LabelAmortFin, "LabelAmortFin", "Amortissement fin"},
                                       {&LabelVNC, "LabelVNC", "V.N.C."}});
  ft->addRow(GroupBoxDotation);
  BitBtnCalculerDotations = Bouton(PanelType, "BitBtnCalculerDotations", "Calculer dotations");
  ft->addRow(BitBtnCalculerDotations);

  // The account panel.
  PanelCompte = new QGroupBox(this);
  PanelCompte->setObjectName("PanelCompte");
  auto* fc = new QFormLayout(PanelCompte);
  auto* cpt = new QGroupBox("Compte ", PanelCompte);
  auto* fcc = new QFormLayout(cpt);
  LignesValeurs(fcc, cpt, {{&LabelCptNumero, "LabelCptNumero", "Numéro"},
                          {&LabelCptIntitule, "LabelCptIntitule", "Intitulé"},
                          {&LabelCptSolde, "LabelCptSolde", "Solde"}});
  MemoCptNotes = new QPlainTextEdit(cpt);
  MemoCptNotes->setObjectName("MemoCptNotes");
  // Read-only because EnregistrerNotes writes nothing but the asset's notes; a text typed here
  // would be lost.
  MemoCptNotes->setReadOnly(true);
  fcc->addRow(MemoCptNotes);
  fc->addRow(cpt);
  LignesValeurs(fc, PanelCompte, {{&LabelCptNombre, "LabelCptNombre", "Nombre d'immobilisations"},
                                  {&LabelCptValeurEntree, "LabelCptValeurEntree", "Valeur d'entrée"},
                                  {&LabelCptAmortDebut, "LabelCptAmortDebut", "Amortissements début"}});
  auto* dotationCpt = new QGroupBox("Dotation", PanelCompte);
  LignesValeurs(new QFormLayout(dotationCpt), dotationCpt,
                {{&LabelCptExercice, "LabelCptExercice", "Exercice"},
                 {&LabelCptAcquisitions, "LabelCptAcquisitions", "Acquisitions"},
                 {&LabelCptSorties, "LabelCptSorties", "Sorties"}});
  fc->addRow(dotationCpt);
  LignesValeurs(fc, PanelCompte, {{&LabelCptAmortFin, "LabelCptAmortFin", "Amortissement fin"},
                                  {&LabelCptVNC, "LabelCptVNC", "V.N.C."}});
  auto* quantiteCpt = new QGroupBox(QString::fromUtf8("Quantité"), PanelCompte);
  LignesValeurs(new QFormLayout(quantiteCpt), quantiteCpt,
                {{&LabelCptImmobilisee, "LabelCptImmobilisee", "Immobilisée"},
                 {&LabelCptSortie, "LabelCptSortie", "Sortie"},
                 {&LabelCptRestante, "LabelCptRestante", "Restante"}});
  fc->addRow(quantiteCpt);

  // The asset panel.
  PanelImmo = new QGroupBox(this);
  PanelImmo->setObjectName("PanelImmo");
  auto* fi = new QFormLayout(PanelImmo);
  auto* im = new QGroupBox("Immobilisation", PanelImmo);
  auto* fim = new QFormLayout(im);
  LignesValeurs(fim, im, {{&LabelImNumero, "LabelImNumero", "Numéro"},
                          {&LabelImDesignation, "LabelImDesignation", "Désignation"}});
  fi->addRow(im);
  auto* eco = new QGroupBox(QString::fromUtf8("Caractéristiques et données économiques"), PanelImmo);
  // AfficherInfosImmo finds the group by this name to put the start of the financial year in its
  // title. Renaming it here alone would leave the title without its date.
  eco->setObjectName("GroupBoxEco");
  auto* fe = new QFormLayout(eco);
  // The duration takes two rows, years and months, because DureeAnneesMois returns two texts; the
  // second row has an empty caption and reads as the continuation of the first.
  const std::vector<std::pair<QLabel**, const char*>> champs = {
      {&LabelImCompte, "Compte"},      {&LabelImDate, "Date"},       {&LabelImMonnaie, "Monnaie"},
      {&LabelImMode, "Mode"},          {&LabelImTaux, "Taux"},       {&LabelImAnnees, "Durée (Année - Mois)"},
      {&LabelImMois, ""},              {&LabelImBase, "Base"},       {&LabelImAmpra, "At. pratiqués"},
      {&LabelImAmpraDeprec, "At. prat. dépréc."}, {&LabelImVNC, "VNC"}, {&LabelImQteRestante, "Qté restante"},
      {&LabelImVenale, "Valeur vénale"}, {&LabelImUsage, "Valeur d'usage"}, {&LabelImFournisseur, "Fournisseur"}};
  for (const auto& [l, texte] : champs) {
    *l = Valeur(eco, "");
    fe->addRow(QString::fromUtf8(texte), *l);
  }
  // Shown by AfficherInfosImmo for assets whose economic mode is "M", and hidden for the others.
  GroupBoxUO = new QGroupBox(eco);
  GroupBoxUO->setObjectName("GroupBoxUO");
  auto* fu = new QFormLayout(GroupBoxUO);
  LignesValeurs(fu, GroupBoxUO, {{&LabelImTypeUO, "LabelImTypeUO", "Type U.O."},
                                 {&LabelImTotalUO, "LabelImTotalUO", "Total U.O."},
                                 {&LabelImAnnuelUO, "LabelImAnnuelUO", "U.O. annuelle"},
                                 {&LabelImPratUO, "LabelImPratUO", "U.O. pratiquées"}});
  fe->addRow(GroupBoxUO);
  GroupBoxGED = new QGroupBox(eco);
  GroupBoxGED->setObjectName("GroupBoxGED");
  auto* fg = new QHBoxLayout(GroupBoxGED);
  ImageGED = new QLabel(GroupBoxGED);
  ImageGED->setObjectName("ImageGED");
  ImageGED->setPixmap(ImageTheme("Commun\\GED"));
  ImageGED->setToolTip("Document");
  ImageDossierAnnuel = new QLabel(GroupBoxGED);
  ImageDossierAnnuel->setObjectName("ImageDossierAnnuel");
  ImageDossierAnnuel->setPixmap(ImageTheme("Compta\\Edition_dossier_annuel"));
  ImageDossierAnnuel->setToolTip("Inclus dans le dossier annuel");
  // Both icons start hidden, since they depend on the asset shown. A QLabel has no double-click
  // signal, hence the event filter through which eventFilter opens the document.
  for (QLabel* l : {ImageGED, ImageDossierAnnuel}) {
    l->hide();
    l->installEventFilter(this);
    fg->addWidget(l);
  }
  fg->addStretch();
  fe->addRow(GroupBoxGED);
  fi->addRow(eco);
  MemoIM_NOTES = new QPlainTextEdit(PanelImmo);
  MemoIM_NOTES->setObjectName("MemoIM_NOTES");
  // A QPlainTextEdit has no signal for losing the focus; the filter catches FocusOut so that typed
  // notes are saved as soon as the user leaves the box.
  MemoIM_NOTES->installEventFilter(this);
  MemoCptNotes->installEventFilter(this);
  fi->addRow(MemoIM_NOTES);

  // The commands.
  QMenu* gestion = nullptr;
  QMenu* edition = nullptr;
  QMenu* ecriture = nullptr;
  BitBtnGestion = BoutonMenu(this, "BitBtnGestion", "&Gestion", gestion);
  // Several commands share one code: a user refused "ISAI" loses the asset card, the fast entry,
  // the decomposition and the other commands of that code together.
  ElementsMenu(gestion, {{&ActionImmobilisations, "Immobilisations...", "ISAI"},
                         {&ActionSorties, "Sorties...", "ICES"},
                         {&ActionSortiesLot, "Sorties en lot...", "ICES"},
                         {&ActionSaisieRapideUO, "Saisie rapide des U.O. ...", "ISAI"},
                         {&ActionDecomposition, "Décomposition...", "ISAI"},
                         {&ActionChangementMethode, "Changement de méthode...", "ISAI"},
                         {&ActionRatioDotFisc, "Rationalisation des dotations fiscales...", "ISAI"},
                         {&ActionRegroupements, "Regroupements immobilisations...", "IREG"},
                         {&ActionSections, "Sections immobilisations...", "ISEC"},
                         {&ActionVirements, "Virements de postes à postes...", "ISAI"},
                         {&ActionTransfertEnCours, "Transfert Immobilisations en cours", "IGEC"},
                         {&ActionParametrage, "Paramétrage...", "IDOS"}});
  BitBtnEdition = BoutonMenu(this, "BitBtnEdition", "&Edition", edition);
  ElementsMenu(edition, {{&ActionEditionDotations, "Dotations...", "IDOT"},
                         {&ActionEditionPlanAmort5Ans, "Plan d'amortissement sur 5 ans...", "IPLA"},
                         {&ActionEditionSorties, "Sorties...", "IECE"},
                         {&ActionEditionListeSorties, "Liste des sorties...", "ILCE"},
                         {&ActionEditionPlanAmort, "Plan d'amortissement...", "IPLA"},
                         {&ActionEditionVehPart, "Véhicules particuliers...", "ILIM"},
                         {&ActionEditionSurAmort, "Suramortissement 40 %", "IDOT"},
                         {&ActionEditionSuiviHisto, "Suivi de l'historique...", "IDOT"},
                         {&ActionEditionListeImmos, "Liste des immobilisations...", "ILIM"},
                         {&ActionEditionListeAcquisitions, "Liste des acquisitions...", "ILIM"},
                         {&ActionEditionInventaire, "Inventaire...", "ILIM"},
                         {&ActionEditionVirements, "Etat des virements de postes à postes...", "ILIM"},
                         {&ActionEditionRappImmo, "Rapprochement Compta/Immos...", "IRCI"},
                         {&ActionEditionRappAmort, "Rapprochement Compta/Amort...", "IRCA"},
                         {&ActionEdition2035, "Etat immobilisations 2035 / 2139bis...", "IEBN"}});
  BitBtnEcriture = BoutonMenu(this, "BitBtnEcriture", "E&criture", ecriture);
  ElementsMenu(ecriture, {{&ActionCreerEcritures, "Créer les écritures...", "IGEC"},
                          {&ActionCreerEcrituresDecomp, "Créer les écritures (avec détail des bases décomposées)...", "IGEC"},
                          {&ActionDonneesExtraComptables, "Créer uniquement les données extra-comptables...", "IGEC"},
                          {&ActionRapprochement, "Rapprochement...", "IGEC"}});
  auto* popup = new QMenu(TreeViewImmo);
  ActionConsulter = Element(popup, "Consulter...", "ISAI");
  // With this policy the context menu is made of the actions added to the tree itself, so
  // addAction below is what makes the command appear; the QMenu above serves as its owner.
  TreeViewImmo->setContextMenuPolicy(Qt::ActionsContextMenu);
  TreeViewImmo->addAction(ActionConsulter);
  QMenu* ajouter = nullptr;
  BitBtnAjouter = BoutonMenu(this, "BitBtnAjouter", "&Ajouter", ajouter);
  // Replaces the instant popup set by BoutonMenu: the button's face now emits clicked, which
  // starts the entry by date, and the menu opens from the arrow alone.
  BitBtnAjouter->setPopupMode(QToolButton::MenuButtonPopup);
  ElementsMenu(ajouter, {{&ActionAjoutDate, "Saisie d'une date...", "ISAI"},
                         {&ActionAjoutCode, "Saisie d'un code...", "ISAI"}});
  connect(BitBtnAjouter, &QToolButton::clicked, this, [this] {
    // Preparer hides the date command when the user lacks its right. The button stays visible, so
    // the same right is tested here through the action's visibility.
    if (ActionAjoutDate->isVisible()) Executer([this] { AjouterParDate(); });
  });
  connect(ActionAjoutDate, &QAction::triggered, this, [this] { Executer([this] { AjouterParDate(); }); });
  connect(ActionAjoutCode, &QAction::triggered, this, [this] { Executer([this] { AjouterParCode(); }); });
  BitBtnInventaire = Bouton(this, "BitBtnInventaire", "&Inventaire");
  BitBtnVisuEcr = Bouton(this, "BitBtnVisuEcr", "&Visu. écr...");
  BitBtnVisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture créée par l'assistant"));
  BitBtnSupprEcr = Bouton(this, "BitBtnSupprEcr", "S&uppr. écr.");
  BitBtnSupprEcr->setToolTip(QString::fromUtf8("Supprimer l'écriture créée par l'assistant"));
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");

  // The body runs inside Executer, as do the other handlers that touch data: an error is reported
  // there instead of leaving a Qt slot as an exception.
  connect(TreeViewImmo, &QTreeWidget::currentItemChanged, this, [this] { Executer([this] { AfficherPanneaux(); }); });
  // With an empty register a double click opens the card to enter a first asset. Otherwise it
  // opens the card on asset nodes and does nothing on groups and accounts.
  connect(TreeViewImmo, &QTreeWidget::itemDoubleClicked, this, [this] {
    Executer([this] {
      if (DataModuleBDDImmo().NBImmo() < 1) return Consulter();
      // When ImmobilisationsSeules is set the tree lacks the group level, so one is added to
      // compare like with like. In account order an asset at depth 1 then counts as 2 and opens,
      // while its account at depth 0 counts as 1 and is refused.
      const int p = Profondeur(TreeViewImmo->currentItem()) + (ImmobilisationsSeules ? 1 : 0);
      if (p < (Tri() == ttStructure ? 1 : 2)) return;
      if (ActionConsulter->isEnabled()) Consulter();
    });
  });
  // One connection covers both orders: the two buttons exclude each other, so choosing the account
  // order unchecks RadioStructure and fires the same signal. Connecting RadioCompte too would
  // build the tree twice.
  connect(RadioStructure, &QRadioButton::toggled, this, [this] { Executer([this] { ConstruireArbre(); }); });
  connect(RadioCode, &QRadioButton::clicked, EditRecherche, [this] { EditRecherche->setFocus(); });
  connect(RadioLibelle, &QRadioButton::clicked, EditRecherche, [this] { EditRecherche->setFocus(); });
  // A new text starts again from its first match. The counter must be reset before Rechercher,
  // which would otherwise look for, say, the third match of a text that has just changed.
  connect(EditRecherche, &QLineEdit::textChanged, this, [this] {
    CompteurRecherche = 0;
    Executer([this] { Rechercher(); });
  });
  // The counter stops at 0, the first match; a further click repeats that search.
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [this] {
    if (CompteurRecherche > 0) --CompteurRecherche;
    Executer([this] { Rechercher(); });
  });
  // A search cannot have more matches than the tree has nodes, so that number bounds the counter.
  connect(BitBtnSuivant, &QPushButton::clicked, this, [this] {
    if (CompteurRecherche < static_cast<int>(Noeuds().size())) ++CompteurRecherche;
    Executer([this] { Rechercher(); });
  });
  // The order matters. The figures are marked not calculated, otherwise the ones found without
  // allowances would be reused, and the dotation group is shown before AfficherInfosType, which
  // reads its state to ask for the full calculation.
  connect(BitBtnCalculerDotations, &QPushButton::clicked, this, [this] {
    Executer([this] {
      ReinitialiserInfos();
      BitBtnCalculerDotations->hide();
      for (QWidget* w : std::initializer_list<QWidget*>{GroupBoxDotation, LabelValeurEntree, LibelleValeurEntree,
                                                         LabelAmortDebut, LibelleAmortDebut})
        w->show();
      AfficherInfosType();
    });
  });
  for (QAction* a : {ActionImmobilisations, ActionConsulter})
    connect(a, &QAction::triggered, this, [this] { Executer([this] { Consulter(); }); });
  connect(ActionSorties, &QAction::triggered, this, [this] {
    Executer([this] {
      TFormGestionCessions f(this);
      // The number goes in and comes back through the same field: the window opens on the selected
      // asset, and the tree is then placed on the number the window leaves there.
      f.FNumeroImmo = NumeroCourant();
      f.AfficherFeuille();
      // Done before the rebuild, because rebuilding selects the first node and displays its
      // group's figures at once; old ones would be shown again.
      ReinitialiserInfos();
      KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
      Reconstruire(f.FNumeroImmo);
    });
  });
  // The two commands differ only by the mode. The lambda is copied into each connection, so it can
  // be a local of the constructor. Without a current asset, or when the window is cancelled,
  // nothing is refreshed.
  const auto decomposer = [this](TDecompMethode Mode) {
    Executer([this, Mode] {
      const std::string numero = NumeroCourant();
      if (numero.empty()) return;
      TFormDecomposition f(this);
      if (!f.AfficherFeuille(numero, Mode)) return;
      KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
      Reconstruire(numero);
      ReinitialiserInfos();
    });
  };
  connect(ActionDecomposition, &QAction::triggered, this, [decomposer] { decomposer(dmDecomp); });
  connect(ActionChangementMethode, &QAction::triggered, this, [decomposer] { decomposer(dmMethode); });
  connect(ActionRegroupements, &QAction::triggered, this, [this] {
    Executer([this] {
      TFormGestionRegroupement f(this);
      f.AfficherFeuille();
      KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
    });
  });
  connect(ActionSections, &QAction::triggered, this, [this] {
    Executer([this] {
      TFormGestionSection f(this);
      f.AfficherFeuille();
      KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
    });
  });
  connect(ActionVirements, &QAction::triggered, this, [this] {
    Executer([this] {
      TFormNavigationVirPaP f(this);
      ExecuterModal(f);
      KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
    });
  });
  // The prints the menu opens as they are, on no asset of the tree.
  const std::pair<QAction*, void (*)()> editions[] = {
      {ActionEditionDotations, [] { AfficherEditionDotations(false); }},
      {ActionEditionSorties, [] { AfficherEtatSorties(); }},
      {ActionEditionListeSorties, [] { AfficherListeSorties(); }},
      {ActionEditionInventaire, [] { AfficherInventaire(); }},
      {ActionEditionSurAmort, [] { AfficherSuiviSurAmort40Pct(""); }},
      {ActionEditionSuiviHisto, [] { AfficherSuiviHistoImmo(); }},
      {ActionEditionVehPart, [] { AfficherDetailVehPart(); }},
      {ActionEditionPlanAmort, [] { AfficherPlanAmortXAnnees(); }},
      {ActionEditionPlanAmort5Ans, [] { AfficherPlanAmortImmo(""); }},
      {ActionEditionRappImmo, [] { AfficherRappComptaImmo(); }},
      {ActionEditionRappAmort, [] { AfficherRappComptaAmort(); }},
      {ActionEdition2035, [] { AfficherEdition2035(); }},
      {ActionEditionListeImmos, [] { AfficherListeImmosImmo(""); }},
  };
  // The function pointer is captured by copy, since the array it comes from disappears at the end
  // of the constructor.
  for (const auto& [action, afficher] : editions)
    connect(action, &QAction::triggered, this, [afficher] { Executer(afficher); });
  connect(BitBtnInventaire, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (DataModuleBDDImmo().NBImmo() == 0) {
        KelMessageDlg::Afficher("Aucune immobilisation n'est enregistrée !", mtWarning, mbOKSeul);
        return;
      }
      TFormAnnotationInventaire f(this);
      f.AfficherFeuille();
    });
  });
  // The acquisitions and the transfers take no asset range: the dialog opens on every asset.
  connect(ActionEditionListeAcquisitions, &QAction::triggered, this, [] {
    Executer([] {
      TFormChoixRuptureImmo& f = FormChoixRuptureImmo();
      // The dialog is obtained by reference and not created here, so a range left in it by another
      // use could still be there; both bounds are cleared before it is shown.
      f.FImmoDeb.clear(), f.FImmoFin.clear();
      f.AfficherAcquisitions();
    });
  });
  connect(ActionEditionVirements, &QAction::triggered, this, [] {
    Executer([] {
      TFormChoixRuptureImmo& f = FormChoixRuptureImmo();
      f.FImmoDeb.clear(), f.FImmoFin.clear();
      f.AfficherVirementsPaP();
    });
  });
  connect(ActionSortiesLot, &QAction::triggered, this, [this] {
    Executer([this] {
      TFormCessionImmo f(this);
      f.Preparer();
      ExecuterModal(f);
      KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
      ConstruireArbre();
    });
  });
  connect(ActionSaisieRapideUO, &QAction::triggered, this, [this] {
    Executer([this] {
      // The assets the fast entry lists, a unit type never set among them.
      if (!ExisteImmoUO()) {
        Avertissement("Pour accéder à la saisie rapide, vous devez paramétrer des immobilisations en U.O. !");
        return;
      }
      TFormSaisieRapideUO f(this);
      f.Preparer();
      ExecuterModal(f);
      KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
      ConstruireArbre();
      ReinitialiserInfos();
    });
  });
  connect(ActionRatioDotFisc, &QAction::triggered, this, [this] {
    Executer([this] {
      TFormRatioDotFisc f(this);
      f.Preparer();
      ExecuterModal(f);
    });
  });
  connect(ActionTransfertEnCours, &QAction::triggered, this, [this] {
    Executer([this] {
      TFormGestionImmoEnCours f(this);
      // Set before Preparer and the modal run, so that the window already knows where it was
      // opened from when it loads.
      f.FDepuisSaisiImmo = false;
      f.Preparer();
      ExecuterModal(f);
    });
  });
  connect(ActionParametrage, &QAction::triggered, this, [this] {
    Executer([this] {
      TFormParamORIImmo f(this);
      f.Preparer();
      ExecuterModal(f);
    });
  });
  // The three flags are Generer, ECSeuls and EcrDecomp: creation, extra-accounting data alone, and
  // detail of the decomposed bases. With the first at false the same transfer serves for the
  // reconciliation. LancerTransfert calls Executer itself, so these handlers do not.
  connect(ActionCreerEcritures, &QAction::triggered, this, [this] { LancerTransfert(true, false, false); });
  connect(ActionCreerEcrituresDecomp, &QAction::triggered, this, [this] { LancerTransfert(true, false, true); });
  connect(ActionDonneesExtraComptables, &QAction::triggered, this, [this] { LancerTransfert(true, true, false); });
  connect(ActionRapprochement, &QAction::triggered, this, [this] { LancerTransfert(false, false, false); });
  // Opening the menu only raises the flag; the entry is looked up at the next MettreAJourBoutons,
  // which keeps the press itself free of a query.
  connect(BitBtnEcriture, &QToolButton::pressed, this, [this] { ChercherEcriture = true; });
  connect(BitBtnSupprEcr, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerEcritureGeneree(); }); });
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, [] {
    Executer([] { VisualiserEcritureORI(EcritureTransfertGeneree()); });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });

  auto* gauche = new QVBoxLayout;
  auto* options = new QHBoxLayout;
  options->addWidget(groupeTri);
  options->addWidget(groupeRecherche);
  gauche->addLayout(options);
  auto* recherche = new QHBoxLayout;
  recherche->addWidget(EditRecherche);
  recherche->addWidget(BitBtnPrecedent);
  recherche->addWidget(BitBtnSuivant);
  gauche->addLayout(recherche);
  gauche->addWidget(TreeViewImmo, 1);
  // The legend of the structure and component images.
  auto* legende = new QHBoxLayout;
  const char* const Legendes[] = {"Structure", "Structure sortie", "Composant", "Composant sorti"};
  // The legend counts on the four images following each other from inStructure in both the
  // enumeration and the name table: i = 0 gives the structure and i = 3 the component taken out.
  // An image inserted among them would shift the captions.
  for (int i = 0; i < 4; ++i) {
    auto* image = new QLabel(this);
    image->setObjectName(QString("ImageLegende%1").arg(i));
    image->setPixmap(ImageTheme(NomsImagesNoeuds[inStructure + i]));
    auto* texte = new QLabel(QString::fromUtf8(Legendes[i]), this);
    texte->setObjectName(QString("LabelLegende%1").arg(i));
    legende->addWidget(image);
    legende->addWidget(texte);
  }
  legende->addStretch();
  gauche->addLayout(legende);
  auto* droite = new QVBoxLayout;
  // The three panels share the column, but AfficherPanneaux shows at most one at a time, and
  // hidden widgets take no room in the layout.
  for (QWidget* p : {PanelType, PanelCompte, PanelImmo}) droite->addWidget(p, 1);
  auto* haut = new QHBoxLayout;
  haut->addLayout(gauche, 1);
  haut->addLayout(droite, 1);
  auto* boutons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnAjouter, BitBtnGestion, BitBtnEdition, BitBtnEcriture, BitBtnInventaire,
                                                     BitBtnVisuEcr, BitBtnSupprEcr})
    boutons->addWidget(w);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(haut, 1);
  principal->addLayout(boutons);
}

// To be called after a change that affects amounts or quantities: the group figures are kept
// between displays, and this mark is what makes AfficherInfosType calculate them again.
void TFormMenuImmoOri::ReinitialiserInfos() {
  for (TInfosImmo& i : InfosImmos) MarquerNonCalcule(i);
}

// The search box is emptied with its signals blocked, so no search runs before Preparer has loaded
// the data. If the order asked differs from the saved one, checking the radio button rebuilds the
// tree: with "Tri" saved as 1 and ttStructure asked, the account tree is built first, then the
// structure tree.
void TFormMenuImmoOri::AfficherFeuille(TTypeTri Tri) {
  if (!VerifierParametresRevision()) return;
  EditRecherche->blockSignals(true);
  EditRecherche->clear();
  EditRecherche->blockSignals(false);
  Preparer();
  // The caller's order prevails over the order saved at the last close.
  (Tri == ttCompte ? RadioCompte : RadioStructure)->setChecked(true);
  ExecuterModal(*this);
}

// The text is set last because its textChanged signal is what moves the selection, and it needs
// the finished tree. The search is by code or by label according to the saved choice, so Info must
// suit that choice.
void TFormMenuImmoOri::AfficherFeuilleEtPositionner(TTypeTri Tri, const std::string& Info) {
  if (!VerifierParametresRevision()) return;
  Preparer();
  // The caller's order and node prevail over the order saved at the last close.
  (Tri == ttCompte ? RadioCompte : RadioStructure)->setChecked(true);
  EditRecherche->setText(Qs(Info));
  ExecuterModal(*this);
}

// Loads the data, settings and rights, then builds the tree once at the end. It shows nothing
// itself and can run before the window is visible.
void TFormMenuImmoOri::Preparer() {
  // An open query keeps the rows it has read, so it is closed first in order to see accounts
  // changed since the last opening.
  if (TKELQuery* q = DataModuleBDDImmo().QueryCOMPTE_IMMO()) {
    if (q->Active()) q->Close();
    q->Open();
  }
  ReinitialiserInfos();
  (LireEntierRegistre("Recherche") == 1 ? RadioLibelle : RadioCode)->setChecked(true);
  // Without the block, restoring the order would fire toggled and build the tree here, before the
  // rights and the panel are set, and then again at the end.
  RadioStructure->blockSignals(true);
  (LireEntierRegistre("Tri") == 1 ? RadioCompte : RadioStructure)->setChecked(true);
  RadioStructure->blockSignals(false);
  EditRecherche->setFocus();
  // Visibility follows the user's right; enabling, which depends on whether the register holds
  // assets, is handled apart in MettreAJourBoutons. A command needs both to be usable.
  for (QAction* a : Elements())
    a->setVisible(AutoriserFonction(a->data().toString().toStdString()));
  // The 40 % over-depreciation is a company tax measure: its follow-up follows the dossier's chart, not the
  // right, and is never offered to the non-commercial, agricultural and notaries' charts.
  const std::string plan = PlanReferenceDossier();
  // Must stay after the loop, which has just set this same action from the user's right. With the
  // chart "BNC" the result is hidden even when the right is granted.
  ActionEditionSurAmort->setVisible(plan != "BNC" && plan != "BNA" && plan != "NOT");
  ActionTransfertEnCours->setEnabled(TransfertImmoEnCoursPossible());
  // The light form of the type panel: the allowances on request only.
  for (QWidget* w : std::initializer_list<QWidget*>{GroupBoxDotation, LabelValeurEntree, LibelleValeurEntree,
                                                     LabelAmortDebut, LibelleAmortDebut})
    w->hide();
  // Goes with the hidden widgets above: at each opening the panel returns to its light form, even
  // if the allowances had been asked for the time before.
  BitBtnCalculerDotations->show();
  // Both buttons start enabled without a query. MettreAJourBoutons sets them from the real state
  // once ChercherEcriture is raised, and the deletion checks for the entry itself.
  BitBtnVisuEcr->setEnabled(true);
  BitBtnSupprEcr->setEnabled(true);
  // A faulty row is reported; the window opens on the nodes built before it.
  Executer([this] { ConstruireArbre(); });
}

// The notes go first: a note still being typed has not been saved by a loss of focus. Executer
// reports a failure there, and the two settings are written all the same. "1" stands for the label
// search and the account order.
void TFormMenuImmoOri::closeEvent(QCloseEvent* Event) {
  Executer([this] { EnregistrerNotes(); });
  KELRegistre::Ecrire(HKEY_CURRENT_USER, kCleImmo, "Recherche", RadioLibelle->isChecked() ? "1" : "0");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, kCleImmo, "Tri", RadioCompte->isChecked() ? "1" : "0");
  TFicheBDD::closeEvent(Event);
}

// Escape is turned into close() so that it passes through closeEvent, where the notes and the
// settings are saved.
void TFormMenuImmoOri::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// Loads the nodes as plain data under the wait window, then turns them into tree items. The former
// selection is lost: the first node becomes current, and Reconstruire is the variant that returns
// to an asset.
void TFormMenuImmoOri::ConstruireArbre() {
  TArbreImmo arbre;
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Chargement des Immobilisations...");
  attente.SurTraitement = [&](TAttente*) { arbre = ConstruireArbreImmo(Tri()); };
  attente.Executer();
  // Clearing and filling would otherwise emit currentItemChanged and display panels for nodes that
  // are being deleted or are not yet complete.
  TreeViewImmo->blockSignals(true);
  TreeViewImmo->clear();
  std::vector<QTreeWidgetItem*> parents;
  for (const TNoeudImmo& n : arbre.Noeuds) {
    // parents holds the path from the top to the previous node; cutting it to the new level leaves
    // the new node's parent last. For levels 0, 1, 2, 1 the fourth node cuts the path to one entry
    // and hangs under the first. A node may therefore be at most one level deeper than the one
    // before it.
    parents.resize(static_cast<size_t>(n.Niveau));
    auto* item = parents.empty() ? new QTreeWidgetItem(TreeViewImmo) : new QTreeWidgetItem(parents.back());
    item->setText(0, Qs(n.Libelle));
    // The role carries the asset number apart from the visible label; NumeroCourant, Consulter and
    // AfficherInfosImmo read it, and take an empty text as "no asset on this node".
    item->setData(0, Qt::UserRole, Qs(n.Texte));
    item->setData(0, Qt::UserRole + 1, n.Image);
    item->setIcon(0, IconeNoeud(n.Image));
    parents.push_back(item);
  }
  TreeViewImmo->expandAll();
  ImmobilisationsSeules = arbre.ImmobilisationsSeules;
  TreeViewImmo->blockSignals(false);
  if (TreeViewImmo->topLevelItemCount() > 0) TreeViewImmo->setCurrentItem(TreeViewImmo->topLevelItem(0));
  MettreAJourBoutons();
  // Called explicitly as well, because an empty tree emits no change of current item and the
  // panels still have to be hidden.
  AfficherPanneaux();
  // Thrown last, once the nodes read before the error are displayed and the buttons set. The
  // caller has to run inside Executer for it to be reported, and whatever follows the call, such
  // as the return to an asset in Reconstruire, is skipped.
  if (!arbre.Erreur.empty()) throw EGestion(arbre.Erreur);
}

// The iterator walks the tree from top to bottom, parents before children, collapsed branches
// included. The searches return a position in the labels taken in this order, and Selectionner
// reads it in the same order.
std::vector<QTreeWidgetItem*> TFormMenuImmoOri::Noeuds() const {
  std::vector<QTreeWidgetItem*> v;
  for (QTreeWidgetItemIterator it(TreeViewImmo); *it; ++it) v.push_back(*it);
  return v;
}

// A top-level node has depth 0, its child 1; a null node gives -1, which is below every threshold
// the callers test.
int TFormMenuImmoOri::Profondeur(const QTreeWidgetItem* Noeud) const {
  int p = -1;
  for (; Noeud; Noeud = Noeud->parent()) ++p;
  return p;
}

// Climbs to the top-level ancestor, which may be the node itself; null stays null. The const_cast
// is there because the parameter is const while the result is not.
QTreeWidgetItem* TFormMenuImmoOri::Groupe(const QTreeWidgetItem* Noeud) const {
  while (Noeud && Noeud->parent()) Noeud = Noeud->parent();
  return const_cast<QTreeWidgetItem*>(Noeud);
}

// An index outside the list leaves the selection as it is, so a search result can be passed
// without testing it. Changing the current item also refreshes the panels through its signal.
void TFormMenuImmoOri::Selectionner(int Index) {
  const std::vector<QTreeWidgetItem*> n = Noeuds();
  if (Index < 0 || Index >= static_cast<int>(n.size())) return;
  TreeViewImmo->setCurrentItem(n[static_cast<size_t>(Index)]);
  n[static_cast<size_t>(Index)]->setExpanded(true);
}

// Searches the visible labels, not the register, for the match of rank CompteurRecherche. Nothing
// moves while the register or the box is empty.
void TFormMenuImmoOri::Rechercher() {
  const std::string texte = EditRecherche->text().toStdString();
  if (DataModuleBDDImmo().NBImmo() < 1 || texte.empty() || !TreeViewImmo->currentItem()) return;
  std::vector<std::string> libelles;
  for (QTreeWidgetItem* i : Noeuds()) libelles.push_back(i->text(0).toStdString());
  if (RadioCode->isChecked()) {
    Selectionner(ChercherNoeudParCode(libelles, texte, CompteurRecherche));
    // The length limit follows the search mode and also cuts the text already typed: passing from
    // a long label to the code search leaves its first six characters after this call.
    EditRecherche->setMaxLength(6);
  } else {
    Selectionner(ChercherNoeudParLibelle(libelles, texte, CompteurRecherche));
    EditRecherche->setMaxLength(30);
  }
}

// Opens the card on the asset of the selected node, or on the register's current row when the node
// carries none. With an empty register it opens in adding mode, and the tree is rebuilt only if
// the card reports an addition.
void TFormMenuImmoOri::Consulter() {
  if (DataModuleBDDImmo().NBImmo() < 1) {
    TFormSaisieImmobilisations fiche(this);
    fiche.AfficherFeuille("", true, 99);
    if (fiche.AjoutDirectImmo) {
      KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
      ConstruireArbre();
    }
    return;
  }
  TKELTable& t = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  std::string numero = t.Active() && !t.IsEmpty() ? t.FieldByName("IM_NUM").AsString() : std::string();
  const QTreeWidgetItem* n = TreeViewImmo->currentItem();
  // Lowest depth at which a node is an asset: 1 in structure order, 2 in account order where an
  // account level comes in between, and one less when the group level is absent, hence 0 for a
  // structure tree of assets alone.
  const int d = (Tri() == ttStructure ? 0 : 1) + (ImmobilisationsSeules ? 0 : 1);
  if (n && Profondeur(n) >= d) {
    const std::string texte = n->data(0, Qt::UserRole).toString().toStdString();
    if (!texte.empty()) {
      // The tree may be older than the table, so the number is checked in the database before the
      // card is opened on it.
      std::unique_ptr<TKELQuery> q =
          KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
      q->ParamByName("NUM").SetAsString(texte);
      q->Open();
      // A node whose asset is gone ends the command silently.
      if (q->Eof()) return;
      numero = texte;
    }
  }
  {
    TFormSaisieImmobilisations fiche(this);
    fiche.AfficherFeuille(numero, false, 99);
    // The number is read again after the card closes, since the register's row may have changed
    // meanwhile; the tree then returns to that row's asset. The block destroys the card before the
    // tables are refreshed.
    if (t.Active() && !t.IsEmpty()) numero = t.FieldByName("IM_NUM").AsString();
  }
  ReinitialiserInfos();
  KELBdd::RafraichirTables({&t});
  Reconstruire(numero);
}

std::vector<QAction*> TFormMenuImmoOri::Elements() const {
  return {ActionImmobilisations, ActionSorties, ActionSortiesLot, ActionSaisieRapideUO, ActionDecomposition,
          ActionChangementMethode, ActionRatioDotFisc, ActionRegroupements, ActionSections, ActionVirements,
          ActionTransfertEnCours, ActionParametrage, ActionEditionDotations, ActionEditionSorties,
          ActionEditionListeSorties, ActionEditionInventaire, ActionEditionPlanAmort, ActionEditionPlanAmort5Ans, ActionEditionListeImmos,
          ActionEditionListeAcquisitions, ActionEditionVirements, ActionEditionRappImmo, ActionEditionVehPart, ActionEditionSurAmort, ActionEditionSuiviHisto, ActionCreerEcritures, ActionCreerEcrituresDecomp, ActionDonneesExtraComptables,
          ActionRapprochement, ActionConsulter, ActionAjoutDate, ActionAjoutCode};
}

// Asks for a date until it is valid or the user gives up, then opens the card in adding mode with
// that date. Cancelling the entry, or answering no to a new try, ends the command with nothing
// changed.
void TFormMenuImmoOri::AjouterParDate() {
  TFormAjoutImmoParDate saisie(this);
  saisie.SetTexte("");
  TDateTime date = 0;
  std::string texte;
  for (;;) {
    // An empty date comes back as today's.
    if (Trim(saisie.Texte()).empty() || saisie.Texte().find_first_of("0123456789") == std::string::npos)
      saisie.SetTexte(DateToStr(std::floor(Now())));
    if (ExecuterModal(saisie) != mrOk) return;
    texte = Trim(saisie.Texte());
    // The text must both parse and give a date after the zero day of TDateTime. After a refused
    // date the box is emptied, so the next turn offers today's date again.
    if (TryStrToDate(texte, date) && date > 0) break;
    if (KelMessageDlg::Afficher("Date incorrecte, nouvel essai ?", mtError, mbYesNo) != mrYes) return;
    saisie.SetTexte("");
  }
  // The whole part of a TDateTime is the day and the fraction the time: 45000.75 becomes 45000, so
  // no time of day reaches the numbering or the card.
  date = std::floor(date);
  // A date the numbering refuses stops here, with its message.
  NumeroterImmobilisation(date);
  TFormSaisieImmobilisations fiche(this);
  // These fields prepare the new asset and must be filled before AfficherFeuille, which runs the
  // card. Amounts and texts are explicitly empty because the date is the only thing known at this
  // point.
  fiche.DateImmo = date;
  fiche.BaseImmo = Currency();
  fiche.CompteImmo.clear();
  fiche.LibelleImmo = Format("Date d'entrée au %s", texte);
  fiche.LibelleFourImmo.clear();
  fiche.MontantTVAImmo = Currency();
  fiche.ModeAjouter = true;
  fiche.DaaID = -1;
  fiche.AfficherFeuille(NumeroCourant(), false, 99);
  // Before ConstruireArbre, which displays the first group at once and would otherwise reuse the
  // figures from before the addition.
  ReinitialiserInfos();
  KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
  ConstruireArbre();
}

// The card asks for the code itself, hence the empty number. When it reports no addition the tree
// and its selection are left alone.
void TFormMenuImmoOri::AjouterParCode() {
  TFormSaisieImmobilisations fiche(this);
  fiche.AfficherFeuille("", true, 99);
  if (!fiche.AjoutDirectImmo) return;
  KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
  ConstruireArbre();
}

// Can be empty, when the node carries no number and the register is closed or without rows;
// callers that need an asset have to test for it.
std::string TFormMenuImmoOri::NumeroCourant() const {
  // The user sees the selected node, not the table's row: its asset (or structure head) prevails.
  if (const QTreeWidgetItem* n = TreeViewImmo->currentItem()) {
    const std::string texte = n->data(0, Qt::UserRole).toString().toStdString();
    if (!texte.empty()) return texte;
  }
  TKELTable& t = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  return t.Active() && !t.IsEmpty() ? t.FieldByName("IM_NUM").AsString() : std::string();
}

// Rebuilds the tree, then brings back both the register's row and the selected node to Numero.
// With an empty number the first node stays selected, as ConstruireArbre left it.
void TFormMenuImmoOri::Reconstruire(const std::string& Numero) {
  ConstruireArbre();
  if (Numero.empty() || DataModuleBDDImmo().NBImmo() < 1) return;
  TKELTable& t = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  // A number no longer in the register falls back to the first row, so the table does not depend
  // on where a failed search leaves it.
  if (t.Active() && !t.Locate("IM_NUM", {Variant(Numero)}, {})) t.First();
  std::vector<std::string> libelles;
  for (QTreeWidgetItem* i : Noeuds()) libelles.push_back(i->text(0).toStdString());
  // A counter of its own, at 0, asks for the first match and leaves the user's progress through
  // the search results untouched. The search is by code here, whatever the radio buttons say.
  int compteur = 0;
  Selectionner(ChercherNoeudParCode(libelles, Numero, compteur));
}

void TFormMenuImmoOri::MettreAJourBoutons() {
  const bool lignes = DataModuleBDDImmo().NBImmo() > 0;
  for (QAction* a : {ActionConsulter, ActionSaisieRapideUO, ActionDecomposition, ActionChangementMethode, ActionVirements})
    a->setEnabled(lignes);
  BitBtnEdition->setEnabled(lignes);
  BitBtnEcriture->setEnabled(lignes);
  // Looking for the generated entry costs a query, so it is done on request: the commands that may
  // change the entry raise ChercherEcriture and the next update consumes it. The flag is lowered
  // before the query, so a failure does not repeat at each update.
  if (ChercherEcriture) {
    ChercherEcriture = false;
    BitBtnVisuEcr->setEnabled(ExisteEcritureGeneree());
    BitBtnSupprEcr->setEnabled(BitBtnVisuEcr->isEnabled());
  }
}

bool TFormMenuImmoOri::eventFilter(QObject* Objet, QEvent* Event) {
  // Enter in the search box and Space in the tree open the card: the box and the tree keep those keys otherwise.
  if (Event->type() == QEvent::KeyPress && (Objet == EditRecherche || Objet == TreeViewImmo)) {
    const int touche = static_cast<QKeyEvent*>(Event)->key();
    if (Objet == EditRecherche ? touche == Qt::Key_Return || touche == Qt::Key_Enter : touche == Qt::Key_Space) {
      Executer([this] { Consulter(); });
      // Returning true stops the key here; otherwise the tree would also act on Space after the
      // card has closed.
      return true;
    }
  }
  // The event is not consumed: it goes on to the base class, and the memo still handles its own
  // loss of focus.
  if (Event->type() == QEvent::FocusOut && (Objet == MemoIM_NOTES || Objet == MemoCptNotes)) {
    Executer([this] { EnregistrerNotes(); });
  } else if (Event->type() == QEvent::MouseButtonDblClick && (Objet == ImageGED || Objet == ImageDossierAnnuel)) {
    // -1 means that the asset has no document. The annual file's icon can be visible in that case,
    // so the test is needed, and the double click is consumed either way.
    if (DaaIdCourant != -1) Executer([this] { OuvrirDocumentGED(DaaIdCourant); });
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Called on loss of focus, before another node is shown and on closing, so it must cost nothing
// when nothing was typed: the document's modified flag decides. NumeroNotes, and not the selected
// node, says whose notes these are, because the selection has already moved when this runs.
void TFormMenuImmoOri::EnregistrerNotes() {
  // Only the asset's notes are written: the account's notes belong to the chart of accounts.
  if (NumeroNotes.empty()) return;
  const std::string numero = NumeroNotes;
  if (!MemoIM_NOTES->document()->isModified()) return;
  // Lowered before writing, so that a call arriving during the write or the refresh finds nothing
  // left to save.
  MemoIM_NOTES->document()->setModified(false);
  if (EnregistrerNotesImmo(numero, MemoIM_NOTES->toPlainText().toStdString()))
    KELBdd::RafraichirTables({DataModuleBDDImmo().TableIMMOBILISATIONS()});
}

// Chooses the panel from the node's depth: 0 is the type panel, 1 the account panel in account
// order, the rest the asset panel. In structure order depth 1 is thus already an asset. The three
// are hidden first, so an empty register shows none.
void TFormMenuImmoOri::AfficherPanneaux() {
  // The notes typed on the asset shown before are kept before another node is shown.
  EnregistrerNotes();
  for (QWidget* p : {PanelType, PanelCompte, PanelImmo}) p->hide();
  const QTreeWidgetItem* n = TreeViewImmo->currentItem();
  if (DataModuleBDDImmo().NBImmo() < 1 || !n) return;
  const int d = Profondeur(n);
  if (d == 0) {
    PanelType->show();
    AfficherInfosType();
  } else if (Tri() == ttCompte && d == 1) {
    PanelCompte->show();
    AfficherInfosCompte();
  } else {
    PanelImmo->show();
    AfficherInfosImmo();
  }
}

void TFormMenuImmoOri::AfficherInfosType() {
  const QTreeWidgetItem* n = TreeViewImmo->currentItem();
  if (!n) return;
  const std::string groupe = n->text(0).toStdString();
  // The assets in progress are counted with "Immobilisations"; their own group shows the last type's row.
  const int type = TypeDeGroupe(groupe);
  // A reference to the kept figures: the calculation below writes straight into the array, and
  // going back to this group displays them without calculating again.
  TInfosImmo& i = InfosImmos[static_cast<size_t>(type)];
  if (i[iiAmortDebut] == Currency::DepuisEntier(-1)) {
    static const char* const Titres[] = {"Calcul des imobilisations...", "Calcul des crédits-bails...", "Calcul des locations..."};
    TAttente attente;
    attente.SetTitre(Titres[std::clamp(type, 0, 2)]);
    // isHidden and not isVisible: Preparer builds the tree before the window is on screen, when no
    // child is visible yet, while isHidden depends on the explicit hide and show calls alone.
    const bool dotations = !GroupBoxDotation->isHidden();
    // Executer returns once the calculation is over, which allows the lambda to capture locals by
    // reference and the labels below to read i directly.
    attente.SurTraitement = [&](TAttente* A) { i = CalculerInfosType(type, dotations, A); };
    attente.Executer();
  }
  PanelType->setTitle(Qs(groupe));
  LabelNombre->setText(Entier(i[iiNombre]));
  LabelValeurEntree->setText(TexteMontant(i[iiValeurEntree]));
  LabelAmortDebut->setText(TexteMontant(i[iiAmortDebut]));
  AfficherMontants(i, {{LabelImmobilisee, iiQteImmobilisee}, {LabelSortie, iiQteSortie}, {LabelRestante, iiQteRestante},
                       {LabelExercice, iiDotExercice}, {LabelAcquisitions, iiDotAcquisitions},
                       {LabelSorties, iiDotSorties}, {LabelAmortFin, iiAmortFin}, {LabelVNC, iiVNC}});
}

// Unlike the group figures, those of an account are not kept and are calculated at each display.
// The current node must exist, which AfficherPanneaux has checked.
void TFormMenuImmoOri::AfficherInfosCompte() {
  const QTreeWidgetItem* n = TreeViewImmo->currentItem();
  const std::string libelle = n->text(0).toStdString();
  // The account number is what precedes the first hyphen of the label: "2182 - Transport" gives
  // "2182". Without a hyphen find returns npos and the whole label is taken.
  const std::string compte = Trim(libelle.substr(0, libelle.find('-')));
  TInfosCompte c;
  TAttente attente;
  const std::string groupe = Groupe(n)->text(0).toStdString();
  attente.SetTitre(Format("Compte \"%s\"...", compte));
  attente.SurTraitement = [&](TAttente* A) { c = CalculerInfosCompte(compte, groupe, A); };
  attente.Executer();
  LabelCptNumero->setText(Qs(c.Numero));
  LabelCptIntitule->setText(Qs(c.Intitule));
  MemoCptNotes->setPlainText(Qs(c.Notes));
  LabelCptSolde->setText(TexteMontant(c.Solde));
  const TInfosImmo& i = c.Infos;
  LabelCptNombre->setText(Entier(i[iiNombre]));
  LabelCptValeurEntree->setText(TexteMontant(i[iiValeurEntree]));
  LabelCptAmortDebut->setText(TexteMontant(i[iiAmortDebut]));
  AfficherMontants(i, {{LabelCptExercice, iiDotExercice}, {LabelCptAcquisitions, iiDotAcquisitions},
                       {LabelCptSorties, iiDotSorties}, {LabelCptAmortFin, iiAmortFin}, {LabelCptVNC, iiVNC},
                       {LabelCptImmobilisee, iiQteImmobilisee}, {LabelCptSortie, iiQteSortie},
                       {LabelCptRestante, iiQteRestante}});
}

// Fills the asset panel from the number kept in the node. The register's own table is read only
// for the two document icons when the node has no record.
void TFormMenuImmoOri::AfficherInfosImmo() {
  if (auto* eco = PanelImmo->findChild<QGroupBox*>("GroupBoxEco"))
    eco->setTitle(Qs(Format("Caractéristiques et données économiques au %s", FormatDateTime("dd/mm/yyyy", DebutExercice()))));
  const std::string num = TreeViewImmo->currentItem()->data(0, Qt::UserRole).toString().toStdString();
  // A separate table, so that FindKey does not move the register's current row, on which
  // NumeroCourant and Consulter fall back.
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "PrimaryKey", true, mcPartiel);
  const bool trouve = !num.empty() && t->FindKey({Variant(num)});
  // The two document icons follow the asset shown, else the register's current row.
  {
    TKELTable& courante = *DataModuleBDDImmo().TableIMMOBILISATIONS();
    TKELTable* source = trouve ? t.get() : (courante.Active() && !courante.IsEmpty() ? &courante : nullptr);
    DaaIdCourant = source && !source->FieldByName("IM_DAA_ID").IsNull() ? source->FieldByName("IM_DAA_ID").AsInteger() : -1;
    ImageGED->setVisible(DaaIdCourant >= 0);
    ImageDossierAnnuel->setVisible(source && source->FieldByName("DOC_INCLUS_DA").AsBoolean());
  }
  // The memo and NumeroNotes are left as a pair here, so notes are never attached to a number that
  // was not found.
  if (!trouve) return;
  auto texte = [&t](const char* C) { return Qs(t->FieldByName(C).AsString()); };
  auto montant = [&t](const char* C) { return TexteMontant(t->FieldByName(C).AsCurrency()); };
  LabelImNumero->setText(texte("IM_NUM"));
  LabelImDesignation->setText(texte("IM_LIB"));
  LabelImCompte->setText(texte("IM_NPCI"));
  LabelImDate->setText(Qs(FormatDateTime("dd/mm/yyyy", t->FieldByName("IM_DATE").AsDateTime())));
  LabelImMonnaie->setText(t->FieldByName("IM_MONNAIE").AsString() == "F" ? "Francs" : "Euros");
  const std::string mode = t->FieldByName("IM_ECO_MODE").AsString();
  LabelImMode->setText(Qs(LibelleModeEco(mode)));
  LabelImTaux->setText(montant("IM_ECO_TAUX"));
  const auto [annees, mois] = DureeAnneesMois(t->FieldByName("IM_ECO_DUR").AsFloat());
  LabelImAnnees->setText(Qs(annees));
  LabelImMois->setText(Qs(mois));
  LabelImBase->setText(montant("IM_ECO_BASE"));
  LabelImAmpra->setText(montant("IM_ECO_AMPRA"));
  LabelImAmpraDeprec->setText(montant("IM_AMPRA_DEPREC_ECO"));
  // Net value = base less depreciation practised less impairment: 10,000 - 4,000 - 500 gives
  // 5,500.
  LabelImVNC->setText(TexteMontant(t->FieldByName("IM_ECO_BASE").AsCurrency() - t->FieldByName("IM_ECO_AMPRA").AsCurrency() -
                              t->FieldByName("IM_AMPRA_DEPREC_ECO").AsCurrency()));
  Currency sorti;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_IMMO", "SELECT CE_DATE, CE_DEJ_CED FROM CESSION WHERE IM_NUM = :NUM", false);
    q->ParamByName("NUM").SetAsString(num);
    q->Open();
    // Only disposals dated in the current financial year are deducted from IM_QTE. With a quantity
    // of 5, one unit disposed of this year and two in an earlier year, the panel shows 4.
    for (; !q->Eof(); q->Next())
      if (DateComprise(DebutExercice(), FinExercice(), q->FieldByName("CE_DATE").AsDateTime()))
        sorti = sorti + q->FieldByName("CE_DEJ_CED").AsCurrency();
  }
  LabelImQteRestante->setText(TexteMontant(t->FieldByName("IM_QTE").AsCurrency() - sorti));
  LabelImVenale->setText(montant("IM_VENALE"));
  LabelImUsage->setText(montant("IM_USAGE"));
  LabelImFournisseur->setText(texte("IM_FOUR"));
  GroupBoxUO->setVisible(mode == "M");
  LabelImTypeUO->setText(texte("IM_UO_ECO"));
  LabelImTotalUO->setText(montant("IM_TOTAL_UO_ECO"));
  LabelImAnnuelUO->setText(montant("IM_ANNUEL_UO_ECO"));
  LabelImPratUO->setText(montant("IM_PRAT_UO_ECO"));
  MemoIM_NOTES->setPlainText(texte("IM_NOTES"));
  // Loading the text is not an edit: the flag must be down once the notes are in the box, or
  // EnregistrerNotes would write them back unchanged. The number is set last, once the box holds
  // that asset's text.
  MemoIM_NOTES->document()->setModified(false);
  NumeroNotes = num;
}

// The buttons are updated in a second Executer, outside the first: even when the transfer stops on
// an error, the generated entry is looked up again, since part of the work may have been done. The
// reconciliation creates nothing and skips this step.
void TFormMenuImmoOri::LancerTransfert(bool Generer, bool ECSeuls, bool EcrDecomp) {
  Executer([&] {
    TDataModuleTrfImmo trf;
    trf.TrtEcritures(DateRevision(), Generer, ECSeuls, EcrDecomp);
  });
  if (Generer) {
    ChercherEcriture = true;
    Executer([this] { MettreAJourBoutons(); });
  }
}

void TFormMenuImmoOri::SupprimerEcritureGeneree() {
  // Raised at the start so that the request survives if a later step throws before the end of the
  // method; the next update then checks the entry again.
  ChercherEcriture = true;
  if (!ExisteEcritureGeneree()) {
    Avertissement("Il n'y a aucune écriture à supprimer !");
  } else if (QuestionMessage("Etes-vous sûr de vouloir supprimer cette écriture ?")) {
    const int32_t code = EcritureTransfertGeneree();
    // Success is announced on two conditions: the deletion returned eeOk, and the entry is no
    // longer found afterwards. A refused deletion gives no message from here.
    if (SupprimerEcriture(code, false, true, {}, true, true, true, false) == eeOk && !ExisteEcritureGeneree())
      Avertissement("L'écriture a été supprimée !");
  }
  ChercherEcriture = true;
  MettreAJourBoutons();
}

// Generates the same entry as "Créer les écritures...", without the window. Preparer has not
// necessarily run, so the account query is reopened here in the same way.
std::unique_ptr<TORIGenRetour> TOGEIMO::Generer() {
  if (TKELQuery* q = DataModuleBDDImmo().QueryCOMPTE_IMMO()) {
    if (q->Active()) q->Close();
    q->Open();
  }
  TDataModuleTrfImmo trf;
  // Both settings go in before TrtEcritures, which does the whole work in a single call.
  trf.SaisieAnaAutoGenEcr = SaisieAnaAuto();
  trf.GenAuto = true;
  trf.TrtEcritures(DateRevision(), true, false, false);
  trf.GenAuto = false;
  // The result is handed to the caller, who owns it from then on; trf is destroyed on return, so
  // nothing else may be read from it later.
  return trf.PrendreORIGenRetour();
}

}  // namespace kel
