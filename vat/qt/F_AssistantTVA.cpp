// The VAT return assistant (see F_AssistantTVA.h).
#include "vat/qt/F_AssistantTVA.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "foundation/KELValSQL.h"
#include "data/memtable/MemTable.h"
#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "data/U_KELQuery.h"
#include "data/relations/KELRelationsCompta.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/TKELCreerFiches.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "integration/sauvegarde/U_PublicationWeb.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "vat/qt/F_TVASaisieRapide.h"
#include "vat/qt/ApercusAcompteTVA.h"
#include "vat/qt/F_ChoixDateAcompteTVA.h"
#include "vat/qt/F_ChoixDateCerfaTVA.h"
#include "vat/qt/F_EdPrepDeclaTVA.h"
#include "vat/qt/F_EdRecapDecompteTVADecla.h"
#include "vat/qt/F_EditionControleEncaissementTVA.h"
#include "vat/qt/F_GenEcrCptTenusTTC.h"
#include "vat/qt/F_ParamCompteTVA.h"
#include "vat/qt/F_PerimetreAUTVA.h"
#include "vat/qt/F_RecapCerfaTVA.h"
#include "vat/qt/F_RecupTva.h"
#include "vat/qt/F_TVADetailCalculDecla.h"
#include "vat/qt/F_TVADetailEncais.h"
#include "vat/qt/F_TVAGenerationEcrIC.h"
#include "vat/qt/OutilsTVAQt.h"
#include "ui/FormIntErreurs.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/GenerationAcompteTVA.h"
#include "vat/returns/EcrituresRegularisationTVA.h"
#include "vat/returns/ExtraComptableTVA.h"
#include "vat/returns/PublicationWebTVA.h"
#include "vat/returns/ScrapingTVA.h"
#include "vat/returns/TransfertEcritureTVA.h"

namespace kel {

// Runs the grid of VAT returns and down payments and the actions started from it: generate,
// reopen, print, delete, link a document, post entries, import. Showing the window calls Preparer,
// which reads the dossier, sets what is visible and fills the list. Remplir reads the returns into
// FLignes and copies those that pass the filter into FLignesAffichees, whose selected row feeds
// the actions. RafraichirTablesTVA reads the list again after an action and so invalidates earlier
// row pointers. Codes of changed returns gather in ListeCERFAModifie until done() sends them to
// the web copy.
std::function<void(const TDemandeEDITVA&)> TFormAssistantTVA::AfficherFeuilleEDITVA;
// Shared by all instances and empty until the program sets it. Preparer hides the validation
// button while it is empty, and the click tests it once more before calling.
std::function<void(TDateTime)> TFormAssistantTVA::AfficherValidationEcritures;

// The return window, created once through the form registry, which keeps this variable.
TFormChoixDateCerfaTVA* FormChoixDateCerfaTVA = nullptr;
// Like the return window, it goes through CreerFiches().CreerFiche before use and outlives the
// assistant, so nothing in it may keep pointing to this window.
TFormChoixDateAcompteTVA* FormChoixDateAcompteTVA = nullptr;

namespace {

// The order is the column order of the grid and has to match the header labels in the constructor.
// The seven amounts from caHT to caAReporter must stay contiguous, because Remplir fills them as
// caHT + 0 to caHT + 6. caNombre stays last, as it gives the column count.
enum TColonneAssistant {
  caMois, caAnnee, caHT, caTVACol, caTVAAntDed, caTVADed, caReport, caAPayer, caAReporter, caEdite, caCompta,
  caTransmis, caRemb, caRegime, caGED, caAcompte, caScraping, caNombre
};

QTableWidgetItem* CelluleAs(const std::string& Texte, Qt::Alignment Alignement = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* c = new QTableWidgetItem(QString::fromStdString(Texte));
  // Leaving out the editable flag keeps the cell read-only whatever edit triggers the grid has.
  c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  c->setTextAlignment(Alignement);
  return c;
}

QTableWidgetItem* MontantAs(Currency Valeur) {
  return CelluleAs(KELFormater::Nombre(Valeur, ktcMonnetaireSansCts), Qt::AlignRight | Qt::AlignVCenter);
}

// The images of the flag columns; the cell also carries the image's name (Qt::UserRole) for tests and
// accessibility.
QTableWidgetItem* ImageAs(const QIcon& Icone, const char* Nom) {
  QTableWidgetItem* c = CelluleAs("", Qt::AlignCenter);
  c->setIcon(Icone);
  c->setData(Qt::UserRole, QString::fromUtf8(Nom));
  return c;
}

QIcon IconeAs(QStyle::StandardPixmap Image) { return QApplication::style()->standardIcon(Image); }

// False gives an empty cell without a user-role name, so a test can tell the two states apart by
// that name as well as by the icon.
QTableWidgetItem* CocheAs(bool Valeur) {
  return Valeur ? ImageAs(IconeAs(QStyle::SP_DialogApplyButton), "coche") : CelluleAs("", Qt::AlignCenter);
}

// A coloured square of the legend, in the Windows colour value of the layout (0x00BBGGRR).
QWidget* ShapeAs(QWidget* Parent, TColor Couleur) {
  auto* w = new QLabel(Parent);
  w->setFixedSize(14, 14);
  // The bytes run blue, green, red: 0x80FFFF has red FF, green FF and blue 80, a light yellow that
  // the style sheet needs as #ffff80.
  const QColor c = CouleurQt(Couleur);
  w->setStyleSheet(QString("background-color: %1; border: 1px solid gray;").arg(c.name()));
  // The layout's own value stays readable on the widget, since the style sheet holds it in another
  // byte order.
  w->setProperty("couleur", static_cast<qlonglong>(Couleur));
  return w;
}

const char* QuoiAs(bool Acompte) { return Acompte ? "l'acompte" : "la déclaration"; }

// The next ordinary period to declare, "mm/yyyy".
std::string ProchainePeriodeAs() {
  // Both ends of the financial year are split into year, month and day for
  // ProchainePeriodeDeclaration. The callers cut the answer at fixed places, month at 0 and year
  // at 3, so its mm/yyyy shape matters.
  int ad = 0, md = 0, jd = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(DebutExercice(), ad, md, jd);
  DecodeDate(FinExercice(), af, mf, jf);
  return ProchainePeriodeDeclaration(ad, md, jd, af, mf, jf, 0, false);
}

}  // namespace

// Creates the widgets, menus and connections but loads no data: the grid starts with no rows and
// no filter is ticked. Preparer does the rest when the window is shown. The services the window
// depends on are put in function members, so they can be replaced after construction without
// touching the handlers.
TFormAssistantTVA::TFormAssistantTVA(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormAssistantTVA");
  setWindowTitle(QString::fromUtf8("Déclarations et acomptes de TVA"));
  Autoriser = [](const std::string& Code) { return AutoriserFonction(Code); };
  AutoriserCabinet = [](const std::string& Code) { return AutoriserFonctionSansDossier(Code); };
  ModeAccesClient = [] { return DataModuleBDDCommun().ModeAccesClient(); };
  ObtenirJSONTva = [] { return TFormRecupTva::ObtenirJSONTva(); };
  PublierDossierWeb = [](TDateTime Fin) {
    // The kel:: prefix is needed: inside this class the plain name finds the function member being
    // assigned here, not the free function. A failed publication is logged and does not interrupt
    // the user.
    if (!kel::PublierDossierWeb(mpDerniereDeclaration, Fin))
      KELLog::Ecrire("TFormAssistantTVA", "Publication web (dernière déclaration) : dossier non publié");
  };
  AfficherResultatScraping = [](const std::vector<std::string>& Lignes) {
    TFormIntErreurs erreurs;
    erreurs.Caption = "Récupération déclaration TVA";
    // The error window is local to the call and modal, so the lines are all added before it is
    // shown.
    for (const std::string& l : Lignes) erreurs.Liste().Ajouter(l);
    erreurs.AfficherModal();
  };
  auto* principal = new QVBoxLayout(this);

  auto* filtre = new QGroupBox("Filtre", this);
  filtre->setObjectName("RadioGroupExercice");
  auto* filtres = new QHBoxLayout(filtre);
  const char* libelles[] = {"N et N+1", "N seulement", "Tout", "Révision"};
  for (size_t i = 0; i < RadioGroupExercice.size(); ++i) {
    RadioGroupExercice[i] = new QRadioButton(QString::fromUtf8(libelles[i]), filtre);
    filtres->addWidget(RadioGroupExercice[i]);
    // A change of filter emits toggled twice, once for the button that goes off and once for the
    // one that goes on. Testing Coche makes the list reload once.
    connect(RadioGroupExercice[i], &QRadioButton::toggled, this, [this](bool Coche) {
      if (Coche) FiltreChoisi();
    });
  }
  principal->addWidget(filtre);

  DBGridCERFA_TVA = new QTableWidget(0, caNombre, this);
  DBGridCERFA_TVA->setObjectName("DBGridCERFA_TVA");
  DBGridCERFA_TVA->setToolTip(QString::fromUtf8("Clic droit pour modifier ou supprimer une déclaration / un acompte"));
  DBGridCERFA_TVA->setHorizontalHeaderLabels({"Mois", QString::fromUtf8("Année"), "Hors taxe", QString::fromUtf8("TVA collectée"),
                                              QString::fromUtf8("TVA ant. déd."), QString::fromUtf8("TVA déductible"),
                                              QString::fromUtf8("Report crédit"), QString::fromUtf8("à payer (1)"),
                                              QString::fromUtf8("à reporter (2)"), "E", "C", "T", "R", "Reg.", "G", "", "S"});
  DBGridCERFA_TVA->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridCERFA_TVA->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridCERFA_TVA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Makes a right click emit customContextMenuRequested, which lets PopupGrille set the items'
  // states before the menu appears.
  DBGridCERFA_TVA->setContextMenuPolicy(Qt::CustomContextMenu);
  DBGridCERFA_TVA->verticalHeader()->hide();
  // The column is still filled by Remplir; it tells returns from down payments in the cells
  // without taking space on screen.
  DBGridCERFA_TVA->setColumnHidden(caAcompte, true);
  principal->addWidget(DBGridCERFA_TVA, 1);

  LabelInfos = new QLabel(this);
  LabelInfos->setObjectName("LabelInfos");
  LabelInfos->setWordWrap(true);
  LabelInfos->hide();
  principal->addWidget(LabelInfos);

  PopupMenuDBGrid = new QMenu(this);
  MenuItemModifier = PopupMenuDBGrid->addAction("&Modifier");
  MenuItemSupprimer = PopupMenuDBGrid->addAction("&Supprimer");
  MenuItemPrevisualiser = PopupMenuDBGrid->addAction(QString::fromUtf8("&Aperçu..."));
  MenuItemImprimer = PopupMenuDBGrid->addAction("Imprimer...");
  PopupMenuDBGrid->addSeparator();
  MenuItemGEDOuvrirDocument = PopupMenuDBGrid->addAction("O&uvrir le document");
  MenuItemGEDLierDocument = PopupMenuDBGrid->addAction("Lier un document...");
  MenuItemGEDSupprimerLien = PopupMenuDBGrid->addAction("Supprimer le lien avec le document...");
  MenuItemGEDCollerDocument = PopupMenuDBGrid->addAction("C&oller un document");

  BoutonGED = new TBoutonGED(this);
  BoutonGED->FctCode = "RTVA";
  BoutonGED->Menus = {lmOuvrirDoc, lmLierDoc, lmSupprimerLien, lmCollerDoc};
  // Without access to the document store the four items disappear for the whole life of the
  // window; the separator and the other items remain.
  if (!BoutonGED->GedAutorisee())
    for (QAction* a : {MenuItemGEDOuvrirDocument, MenuItemGEDLierDocument, MenuItemGEDSupprimerLien,
                       MenuItemGEDCollerDocument})
      a->setVisible(false);
  // Runs before the button's menu opens and hands it the selected row's document, with -1 for no
  // row. The search criteria carry the return's code, so they must be rebuilt here for the row of
  // the moment.
  BoutonGED->SurAvantPopup = [this](int32_t& DaaId, int32_t&, std::string&) {
    const TLigneAssistantTVA* l = LigneCourante();
    DaaId = l == nullptr ? -1 : l->DaaId;
    BoutonGED->Criteres = FormaterCriteresGED("DéclarationTVA", l == nullptr ? std::string() : std::to_string(l->CtCode));
  };
  BoutonGED->SurApresLierDoc = [this](int32_t DaaId) {
    // Document numbers start at 0, and a negative one means no document, so a cancelled choice
    // leaves the stored link alone.
    if (DaaId >= 0) LierDocumentGED(DaaId);
  };
  BoutonGED->SurCollerDoc = [this](int32_t DaaId) {
    if (DaaId >= 0) LierDocumentGED(DaaId);
  };
  BoutonGED->SurSupprimerLien = [this](QObject*, int32_t& DaaId) {
    // Leaving before DaaId is touched keeps the button's document as it was; after a yes, both the
    // button's number and the stored link become -1.
    if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer ce lien ?", mtConfirmation, mbYesNo) != mrYes) return;
    DaaId = -1;
    LierDocumentGED(-1);
  };
  // Pairs an item of the grid's menu with the button's own action. Triggering the latter keeps one
  // path for both menus, including the callbacks set above.
  const std::pair<QAction*, QAction*> documents[] = {{MenuItemGEDOuvrirDocument, BoutonGED->MenuItemOuvrirDoc},
                                                     {MenuItemGEDLierDocument, BoutonGED->MenuItemLierDoc},
                                                     {MenuItemGEDSupprimerLien, BoutonGED->MenuItemSupprimerLien},
                                                     {MenuItemGEDCollerDocument, BoutonGED->MenuItemCollerDoc}};
  // The init-capture copies the pointer out of the structured binding, which C++17 does not allow
  // to be captured directly, and which ends with the loop turn while the connection stays.
  for (const auto& [item, bouton] : documents)
    connect(item, &QAction::triggered, this, [this, bouton = bouton] {
      // Asked again at the click, since hiding the items in the constructor reflects the right as
      // it stood then.
      if (BoutonGED->GedAutorisee()) bouton->trigger();
    });

  CBoutonListeGenerer = new QPushButton(QString::fromUtf8("&Générer..."), this);
  CBoutonListeGenerer->setObjectName("CBoutonListeGenerer");
  // Unlike the two menus below, this one is not attached to its button here: Preparer attaches it
  // when there is a choice to offer and detaches it otherwise.
  MenuGenerer = new QMenu(CBoutonListeGenerer);
  MenuItemGenererDeclaration = MenuGenerer->addAction(QString::fromUtf8("Générer la déclaration..."));
  MenuItemGenererAcompte = MenuGenerer->addAction(QString::fromUtf8("Générer l'acompte..."));
  MenuItemGenererDeclarationGroupe = MenuGenerer->addAction(QString::fromUtf8("Générer la déclaration de groupe..."));
  MenuItemGenererDeclarationAssujettiMembre = MenuGenerer->addAction(QString::fromUtf8("Générer la déclaration membre..."));
  MenuItemGenererDeclarationAssujetti3310A = MenuGenerer->addAction(QString::fromUtf8("Générer la déclaration 3310-A..."));
  MenuItemGenererDeclarationAssujettiUnique =
      MenuGenerer->addAction(QString::fromUtf8("Générer la déclaration assujetti unique..."));
  CBoutonListeEcritures = new QPushButton("Ec&ritures", this);
  CBoutonListeEcritures->setObjectName("CBoutonListeEcritures");
  MenuEcritures = new QMenu(CBoutonListeEcritures);
  MenuItemComptesTenusEnTTC = MenuEcritures->addAction(QString::fromUtf8("Comptes tenus en TTC..."));
  MenuItemEcritureIntraComm = MenuEcritures->addAction(QString::fromUtf8("Ecritures de TVA autoliquidation..."));
  MenuItemTransfertEcritureTVA = MenuEcritures->addAction(QString::fromUtf8("Transfert écriture TVA"));
  MenuItemCreerExtraComptable = MenuEcritures->addAction(QString::fromUtf8("Créer uniquement les données extra-comptables"));
  CBoutonListeEcritures->setMenu(MenuEcritures);
  CBoutonListeImprimer = new QPushButton("Edition", this);
  CBoutonListeImprimer->setObjectName("CBoutonListeImprimer");
  MenuImprimer = new QMenu(CBoutonListeImprimer);
  MenuItemPreparationTVA = MenuImprimer->addAction(QString::fromUtf8("Edition des acquisitions intra-communautaires..."));
  MenuItemDecompteTVAADeclarer = MenuImprimer->addAction(QString::fromUtf8("Décompte TVA à déclarer..."));
  MenuItemDetailCalculTVABrute = MenuImprimer->addAction(QString::fromUtf8("Calcul déclaration TVA brute/déductible..."));
  MenuItemRecapDeclaration = MenuImprimer->addAction(QString::fromUtf8("Récapitulation des déclarations (I1)..."));
  MenuItemEncaisSansVentilation = MenuImprimer->addAction(QString::fromUtf8("Encaissements sans ventilation..."));
  MenuItemDetailEncaissements = MenuImprimer->addAction(QString::fromUtf8("Détail des encaissements..."));
  CBoutonListeImprimer->setMenu(MenuImprimer);
  BitBtnEDI_TVA = new QPushButton("EDI-T&VA...", this);
  BitBtnEDI_TVA->setObjectName("BitBtnEDI_TVA");
  BitBtnSaisieDirecte = new QPushButton(QString::fromUtf8("&Saisie directe..."), this);
  BitBtnSaisieDirecte->setObjectName("BitBtnSaisieDirecte");
  BitBtnParametre = new QPushButton(QString::fromUtf8("&Paramètres..."), this);
  BitBtnParametre->setObjectName("BitBtnParametre");
  BitBtnPerimetreAU = new QPushButton(QString::fromUtf8("Périmètre AU"), this);
  BitBtnPerimetreAU->setObjectName("BitBtnPerimetreAU");
  // Hidden until Preparer has read the rights and the dossier, as are the import and validation
  // buttons below.
  BitBtnPerimetreAU->hide();
  XPBitBtnRecuperation = new QPushButton(QString::fromUtf8("Récup"), this);
  XPBitBtnRecuperation->setObjectName("XPBitBtnRecuperation");
  XPBitBtnRecuperation->hide();
  XPBitBtnValEcr = new QPushButton("Validation ecr...", this);
  XPBitBtnValEcr->setObjectName("XPBitBtnValEcr");
  XPBitBtnValEcr->hide();
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  auto* legende = new QWidget(this);
  legende->setObjectName("PanelLegende");
  auto* grille = new QGridLayout(legende);
  grille->setContentsMargins(0, 0, 0, 0);
  auto texte = [legende](const char* Texte) { return new QLabel(QString::fromUtf8(Texte), legende); };
  ShapeDeclaration = ShapeAs(legende, 0x80FFFF);
  LabelDeclaration = texte("Déclaration CA3, CA12...");
  ShapeAcompte = ShapeAs(legende, 0xBFD3AD);
  LabelAcompte = texte("Acompte 3514, 3525-Bis ");
  ShapeGroupe = ShapeAs(legende, 0x80AAFF);
  LabelGroupe = texte("Déclaration CA3G");
  ShapeAssujettiUnique = ShapeAs(legende, 0xFFD3AD);
  LabelAssujettiUnique = texte("Déclaration 3310-CA3 (Assujetti unique)");
  const std::pair<QWidget*, QLabel*> genres[] = {{ShapeDeclaration, LabelDeclaration},
                                                 {ShapeAcompte, LabelAcompte},
                                                 {ShapeGroupe, LabelGroupe},
                                                 {ShapeAssujettiUnique, LabelAssujettiUnique}};
  for (int i = 0; i < 4; ++i) {
    grille->addWidget(genres[i].first, i, 0);
    grille->addWidget(genres[i].second, i, 1);
  }
  // The first text is one: what column (1) holds for a return, then for a down payment.
  const char* colonnes[] = {("(1) Déclaration : dont \"taxes assimilées\", \"sommes à imputer\" et \"sommes à ajouter\" / "
                            "Acompte : montant à payer"),
                            "(2) \"remboursement demandé\" soustrait", "E: la déclaration a été éditée",
                            "R: un remboursement de TVA a été demandé", "S : Scraping TVA",
                            "C: les écritures de TVA ont été générées dans la comptabilité",
                            "Reg.: régime TVA de la déclaration", "T: le fichier de télédéclaration a été créé",
                            "G: la déclaration a été transférée dans KEL GED"};
  // The first two texts take rows 0 and 1 over two columns; the other seven go in pairs from row
  // 2. Text 4 gives (4 - 2) / 2 = 1 and (4 - 2) % 2 = 0, so row 3, column 2; text 8 ends alone on
  // row 5.
  for (int i = 0; i < 9; ++i) {
    QLabel* l = texte(colonnes[i]);
    // Index 4 is the text about S, kept so that Preparer can hide it along with its column.
    // Inserting a text before it means changing this number.
    if (i == 4) LabelScraping = l;
    grille->addWidget(l, i < 2 ? i : 2 + (i - 2) / 2, i < 2 ? 2 : 2 + (i - 2) % 2, 1, i < 2 ? 2 : 1);
  }
  // An empty fifth column takes the spare width, which keeps the squares and texts packed on the
  // left.
  grille->setColumnStretch(4, 1);
  principal->addWidget(legende);

  auto* bas = new QHBoxLayout;
  bas->addWidget(CBoutonListeGenerer);
  bas->addWidget(CBoutonListeEcritures);
  bas->addWidget(CBoutonListeImprimer);
  bas->addWidget(BoutonGED);
  bas->addWidget(BitBtnEDI_TVA);
  bas->addWidget(BitBtnSaisieDirecte);
  bas->addWidget(XPBitBtnRecuperation);
  bas->addWidget(BitBtnParametre);
  bas->addWidget(BitBtnPerimetreAU);
  bas->addWidget(XPBitBtnValEcr);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);

  connect(DBGridCERFA_TVA, &QTableWidget::itemSelectionChanged, this, [this] { LigneChangee(); });
  connect(DBGridCERFA_TVA, &QWidget::customContextMenuRequested, this, [this](const QPoint& Point) {
    PopupGrille();
    PopupMenuDBGrid->popup(DBGridCERFA_TVA->viewport()->mapToGlobal(Point));
  });
  // A double click bypasses the popup, so the item may still be disabled from an earlier right
  // click on another row. The handler is called directly and makes its own permission check.
  connect(DBGridCERFA_TVA, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
    MenuItemModifier->setEnabled(true);
    MenuItemModifierClick();
  });
  connect(MenuItemModifier, &QAction::triggered, this, [this] { MenuItemModifierClick(); });
  connect(MenuItemSupprimer, &QAction::triggered, this, [this] { MenuItemSupprimerClick(); });
  connect(MenuItemPrevisualiser, &QAction::triggered, this, [this] { MenuItemPrevisualiserClick(); });
  connect(MenuItemImprimer, &QAction::triggered, this, [this] { MenuItemImprimerClick(); });
  connect(CBoutonListeGenerer, &QPushButton::clicked, this, [this] { CBoutonListeGenererClick(); });
  connect(MenuItemGenererDeclaration, &QAction::triggered, this,
          [this] { GenererDeclaration(0, TTypeTVAAssujetti::ttaNonConcerne); });
  connect(MenuItemGenererDeclarationGroupe, &QAction::triggered, this,
          [this] { GenererDeclaration(1, TTypeTVAAssujetti::ttaNonConcerne); });
  connect(MenuItemGenererDeclarationAssujettiMembre, &QAction::triggered, this,
          [this] { GenererDeclaration(2, TTypeTVAAssujetti::ttaMembre); });
  connect(MenuItemGenererDeclarationAssujetti3310A, &QAction::triggered, this,
          [this] { GenererDeclaration(2, TTypeTVAAssujetti::tta3310A); });
  connect(MenuItemGenererDeclarationAssujettiUnique, &QAction::triggered, this,
          [this] { GenererDeclaration(2, TTypeTVAAssujetti::ttaUnique); });
  connect(MenuItemTransfertEcritureTVA, &QAction::triggered, this, [this] { MenuItemTransfertEcritureTVAClick(); });
  connect(MenuItemComptesTenusEnTTC, &QAction::triggered, this, [this] { MenuItemComptesTenusEnTTCClick(); });
  connect(MenuItemEcritureIntraComm, &QAction::triggered, this, [this] { MenuItemEcritureIntraCommClick(); });
  connect(MenuItemPreparationTVA, &QAction::triggered, this, [this] { MenuItemPreparationTVAClick(); });
  connect(MenuItemDecompteTVAADeclarer, &QAction::triggered, this, [this] { MenuItemDecompteTVAADeclarerClick(); });
  connect(MenuItemDetailCalculTVABrute, &QAction::triggered, this, [this] { MenuItemDetailCalculTVABruteClick(); });
  connect(MenuItemRecapDeclaration, &QAction::triggered, this, [this] { MenuItemRecapDeclarationClick(); });
  connect(MenuItemEncaisSansVentilation, &QAction::triggered, this, [this] { MenuItemEncaisSansVentilationClick(); });
  connect(MenuItemDetailEncaissements, &QAction::triggered, this, [this] { MenuItemDetailEncaissementsClick(); });
  connect(MenuItemGenererAcompte, &QAction::triggered, this, [this] { MenuItemGenererAcompteClick(); });
  connect(MenuItemCreerExtraComptable, &QAction::triggered, this, [] { tvaqt::Executer([] { CreerExtraComptableTVA(); }); });
  connect(XPBitBtnValEcr, &QPushButton::clicked, this, [this] { XPBitBtnValEcrClick(); });
  connect(BitBtnEDI_TVA, &QPushButton::clicked, this, [this] { BitBtnEDI_TVAClick(); });
  connect(BitBtnSaisieDirecte, &QPushButton::clicked, this, [this] { BitBtnSaisieDirecteClick(); });
  connect(XPBitBtnRecuperation, &QPushButton::clicked, this, [this] { XPBitBtnRecuperationClick(); });
  connect(BitBtnParametre, &QPushButton::clicked, this, [this] { BitBtnParametreClick(); });
  connect(BitBtnPerimetreAU, &QPushButton::clicked, this, [this] { BitBtnPerimetreAUClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  resize(980, 520);
  ApresCreation();
}

// Defined in this file, where TApercusAcompteTVA is a complete type, as the unique_ptr needs in
// order to delete it.
TFormAssistantTVA::~TFormAssistantTVA() = default;

// Created at the first down payment opened and then reused, so a session that opens none does not
// pay for it.
TApercusAcompteTVA& TFormAssistantTVA::ApercusAcompte() {
  if (!FApercusAcompte) FApercusAcompte = std::make_unique<TApercusAcompteTVA>(this);
  return *FApercusAcompte;
}

// Closing is the point where the changed returns reach the web copy, under a progress window. The
// base class is called last, once the publication has run and the list is empty, so the dialog's
// result does not reach the caller earlier.
void TFormAssistantTVA::done(int Resultat) {
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Synchronisation des données sur le web...");
  // A copy for the publication to work on. The same code can appear more than once, since nothing
  // here removes duplicates: changing a return twice adds it twice.
  const std::vector<std::string> codes = ListeCERFAModifie;
  // The callback captures codes by reference, so that variable has to live until Executer has
  // returned. The three small functions pass the maximum, the position and the text of the
  // publication on to the progress window.
  attente.SurTraitement = [&codes](TAttente* A) {
    PublierDeclarationsTVAWeb(codes, {[A](int N) { A->SetValeurMax(N); }, [A](int P) { A->SetPosition(P); },
                                      [A](const std::string& T) { A->SetTexte(T); }});
  };
  attente.Executer();
  ListeCERFAModifie.clear();
  TFicheMacro::done(Resultat);
}

void TFormAssistantTVA::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  Preparer();
}

// Brings the window in line with the dossier at each showing, so a reused window does not keep the
// menus, legend or pending codes of the previous one. The order counts: the dossier and the
// scraping right are read before the list, which depends on both.
void TFormAssistantTVA::Preparer() {
  ListeCERFAModifie.clear();
  FDossier = TDossierTVA::Lire();
  BitBtnEDI_TVA->setVisible(Autoriser("RETV"));
  // Offered where the program has the validation window.
  XPBitBtnValEcr->setVisible(Autoriser("CVAL") && AfficherValidationEcritures);
  MenuItemCreerExtraComptable->setEnabled(Autoriser("QGEN"));
  // Needs both the firm-level right and the set-up. It has to be known before the next call, which
  // loads the scraping errors only when it is true.
  FScrapingTVAActif = AutoriserCabinet("CSTV") && ScrapingTVAParametre();
  RafraichirTablesTVA(true);
  XPBitBtnRecuperation->setVisible(FScrapingTVAActif);
  BitBtnPerimetreAU->setVisible(!ModeAccesClient() && DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU == "A");
  DBGridCERFA_TVA->setColumnHidden(caScraping, !FScrapingTVAActif);
  const TTypeTVA type = FDossier.Type;
  // Both annual regimes work with down payments, so this opens the down-payment item and its
  // legend square.
  const bool annuel = type == TTypeTVA::ttvaCA12 || type == TTypeTVA::ttvaCA12A;
  const TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
  // A group return is offered to the head of the group alone, and only for periodicity 0.
  const bool groupe = FDossier.TeteGroupe && PeriodiciteTVA() == 0;
  // Three conditions together: a CA3 dossier, a DOS_TYPE_AU other than N, and the regime NI. With
  // the first two but another regime, the membre items stay hidden and GenererDeclaration explains
  // why.
  const bool membre = type == TTypeTVA::ttvaCA3 && dossier.DOS_TYPE_AU != "N" && RegimeDossier() == "NI";
  MenuItemGenererDeclarationGroupe->setVisible(groupe);
  // A dossier that is neither annual nor head of a group has no use for this item: the button
  // generates the ordinary return directly, unless membre brings its own items.
  MenuItemGenererDeclaration->setVisible(annuel || groupe);
  MenuItemGenererAcompte->setVisible(annuel);
  MenuItemGenererDeclarationAssujettiMembre->setVisible(membre);
  MenuItemGenererDeclarationAssujetti3310A->setVisible(membre);
  MenuItemGenererDeclarationAssujettiUnique->setVisible(membre && dossier.DOS_TYPE_AU == "A");
  const bool ca3 = type == TTypeTVA::ttvaCA3;
  ShapeDeclaration->setVisible(ca3 || annuel);
  LabelDeclaration->setVisible(ca3 || annuel);
  ShapeAcompte->setVisible(annuel);
  LabelAcompte->setVisible(annuel);
  // The same square serves two cases that share a colour; the text set below names the group's
  // CA3G or, for membre, the 3310-A.
  ShapeGroupe->setVisible(groupe || membre);
  LabelGroupe->setVisible(groupe || membre);
  ShapeAssujettiUnique->setVisible(membre && dossier.DOS_TYPE_AU == "A");
  LabelAssujettiUnique->setVisible(membre && dossier.DOS_TYPE_AU == "A");
  LabelDeclaration->setText(QString::fromUtf8(membre ? "Déclaration CA3 (3310-CA3 ou 3310-M-AU)" : "Déclaration CA3, CA12..."));
  LabelGroupe->setText(QString::fromUtf8(membre ? "Déclaration 3310-A (Taxes assimilées)" : "Déclaration CA3G"));
  LabelScraping->setVisible(FScrapingTVAActif);
  // Without a choice to make, "&Générer..." generates the ordinary return at once.
  CBoutonListeGenerer->setMenu(MenuItemGenererDeclaration->isVisible() || membre ? MenuGenerer : nullptr);
  // A dossier that has left its VAT group ("R") files alone from now on.
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  if (dossier.DOS_GRP_TYPE == 'R' && !parametre.IsEmpty()) {
    KELBdd::EditerEnreg(parametre);
    parametre.FieldByName("PAR_GROUPE_TVA").SetAsBoolean(false);
    KELBdd::ValiderOuAnnulerEnreg(parametre);
  }
  // The first filter, selected afresh: the list read again on its last row, whichever row it was left on.
  if (RadioGroupExercice[0]->isChecked()) FiltreChoisi();
  else RadioGroupExercice[0]->setChecked(true);
}

void TFormAssistantTVA::ActiverBoutonGED() { BoutonGED->SetEnabled(!FLignes.empty()); }

// Stores the document number on the selected return; -1 removes the link. The return is also
// marked for the web copy, and the list is read again so that the grid's icon and the button
// follow.
void TFormAssistantTVA::LierDocumentGED(int32_t DaaId) {
  const TLigneAssistantTVA* l = LigneCourante();
  if (l == nullptr) return;
  // Copied out first, because the refresh at the end replaces the rows that l points into.
  const int32_t code = l->CtCode;
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE CERFA_TVA SET CT_DAA_ID = %d WHERE CT_CODE = %d", DaaId, code));
  ListeCERFAModifie.push_back(std::to_string(code));
  RafraichirTablesTVA(true);
}

TFiltreAssistantTVA TFormAssistantTVA::Filtre() const {
  for (size_t i = 0; i < RadioGroupExercice.size(); ++i)
    if (RadioGroupExercice[i]->isChecked()) return static_cast<TFiltreAssistantTVA>(i);
  // Reached while no button is ticked, as in the first Preparer, which fills the list before it
  // selects a filter.
  return TFiltreAssistantTVA::faNetNP1;
}

// Loads what Remplir relies on before calling it: the scraping errors decide the icon of the S
// column, and FInfos is needed to read the returns. With false, the grid and FLignes keep their
// previous content.
void TFormAssistantTVA::RafraichirTablesTVA(bool AvecTableCERFA_TVA) {
  if (FScrapingTVAActif) FErreursScraping = ChargerErreursScraping();
  FInfos.Charger(TInfosCerfasTVA::LireLignes());
  if (AvecTableCERFA_TVA) Remplir();
}

// Rebuilds both lists and the whole grid. Pointers obtained from LigneCourante() are invalid
// afterwards, which is why callers copy the row or its code when they still need it.
void TFormAssistantTVA::Remplir() {
  // The selection is kept by position, not by return: after a deletion the row that moved up into
  // the place becomes current.
  const int precedente = DBGridCERFA_TVA->currentRow();
  // FLignes keeps the returns the filter hides. Permission checks, the credit table and the
  // comparison before and after a generation work on it, not on what is displayed.
  FLignes = LireDeclarationsAssistantTVA(FInfos, FDossier);
  FLignesAffichees.clear();
  for (const TLigneAssistantTVA& l : FLignes)
    if (DeclarationTVAFiltree(l, Filtre(), FRecap)) FLignesAffichees.push_back(l);
  // Filling and selecting would otherwise emit selection changes while the rows are incomplete.
  // The signals stay blocked to the end of the method, so LigneChangee is called by hand once
  // everything is in place.
  const QSignalBlocker bloqueur(DBGridCERFA_TVA);
  DBGridCERFA_TVA->setRowCount(static_cast<int>(FLignesAffichees.size()));
  for (int i = 0; i < DBGridCERFA_TVA->rowCount(); ++i) {
    const TLigneAssistantTVA& l = FLignesAffichees[static_cast<size_t>(i)];
    const TMontantsDeclarationTVA& m = l.Montants;
    const QColor fond = CouleurQt(TGestionCouleur::StringToColorVR(CouleurGenreDeclarationTVA(l.Declaration)));
    QTableWidgetItem* mois = CelluleAs(Format("%.2d", l.Declaration.Mois), Qt::AlignRight | Qt::AlignVCenter);
    QTableWidgetItem* annee = CelluleAs(Format("%d", l.Declaration.Annee), Qt::AlignRight | Qt::AlignVCenter);
    mois->setBackground(fond);
    annee->setBackground(fond);
    DBGridCERFA_TVA->setItem(i, caMois, mois);
    DBGridCERFA_TVA->setItem(i, caAnnee, annee);
    // Same order as the columns from caHT to caAReporter; swapping two values here would show them
    // under the wrong heading without any error.
    const Currency montants[] = {m.HT_COL, m.TVA_COL, m.TVA_ANT_DED, m.TVA_DED, m.REPORT_ANT, m.A_PAYER, m.A_REPORTER};
    for (int c = 0; c < 7; ++c) DBGridCERFA_TVA->setItem(i, caHT + c, MontantAs(montants[c]));
    DBGridCERFA_TVA->setItem(i, caEdite, CocheAs(l.Edite));
    DBGridCERFA_TVA->setItem(i, caCompta, CocheAs(l.Compta));
    DBGridCERFA_TVA->setItem(i, caTransmis, CocheAs(l.Transmis));
    DBGridCERFA_TVA->setItem(i, caRemb, CocheAs(l.Remb == "O"));
    DBGridCERFA_TVA->setItem(i, caRegime, CelluleAs(l.Declaration.Regime));
    // Document 0 is a valid link, hence the test on 0 and above rather than on non-zero.
    DBGridCERFA_TVA->setItem(i, caGED, l.DaaId >= 0 ? ImageAs(IconeAs(QStyle::SP_FileIcon), "document")
                                                    : CelluleAs("", Qt::AlignCenter));
    DBGridCERFA_TVA->setItem(i, caAcompte, CocheAs(l.Declaration.Acompte));
    const bool importee = FScrapingTVAActif && l.Scraping;
    QTableWidgetItem* s = nullptr;
    // An imported return whose amounts could not be spread shows the error icon in place of the
    // tick. With scraping off, importee is false and FErreursScraping, which may be stale, is not
    // consulted.
    if (importee && FErreursScraping.count(l.CtCode) != 0) {
      s = ImageAs(IconeAs(QStyle::SP_MessageBoxCritical), "erreur");
      s->setToolTip(QString::fromUtf8("Ventilation automatique impossible"));
    } else {
      s = CocheAs(importee);
    }
    DBGridCERFA_TVA->setItem(i, caScraping, s);
  }
  // Falls back on the last row when there was no selection or the list has become shorter: row 8
  // of 12 stays row 8, but with 5 rows left the selection goes to index 4. An empty list gets no
  // selection.
  if (DBGridCERFA_TVA->rowCount() > 0)
    DBGridCERFA_TVA->selectRow(precedente >= 0 && precedente < DBGridCERFA_TVA->rowCount() ? precedente
                                                                                           : DBGridCERFA_TVA->rowCount() - 1);
  LigneChangee();
  // The document button only with a return to link to.
  ActiverBoutonGED();
}

// The grid's row number is also the index in FLignesAffichees, which holds as long as the grid is
// not sorted on its own. The pointer is valid until the next Remplir; null means no row.
const TLigneAssistantTVA* TFormAssistantTVA::LigneCourante() const {
  const int ligne = DBGridCERFA_TVA->currentRow();
  if (ligne < 0 || ligne >= static_cast<int>(FLignesAffichees.size())) return nullptr;
  return &FLignesAffichees[static_cast<size_t>(ligne)];
}

// Applies the selected row to everything outside the grid: the transfer item, the EDI button, the
// document button and the information line. It accepts an empty list, which is why l is tested at
// each use.
void TFormAssistantTVA::LigneChangee() {
  const TLigneAssistantTVA* l = LigneCourante();
  // Entries are transferred for returns, not for down payments, and a row is needed.
  MenuItemTransfertEcritureTVA->setEnabled(l != nullptr && !l->Declaration.Acompte);
  // A member's 3310-M-AU is filed with the group's return, not by itself.
  BitBtnEDI_TVA->setEnabled(l == nullptr || l->Declaration.Assujetti != 1);
  BoutonGED->SetDaaId(l == nullptr ? -1 : l->DaaId);
  const std::string info = l == nullptr ? std::string() : InformationDeclarationTVA(FInfos, l->Declaration, FDossier);
  // The label is hidden when there is nothing to say, so it leaves no empty line under the grid.
  LabelInfos->setText(QString::fromStdString(info));
  LabelInfos->setVisible(!info.empty());
}

void TFormAssistantTVA::PopupGrille() {
  const TLigneAssistantTVA* l = LigneCourante();
  // Asks the same question as the handlers do, with the same arguments, so the menu greys out what
  // a click would refuse.
  const bool autorise = l != nullptr && AutoriserModificationCERFA(l->Declaration.Annee, l->Declaration.Mois,
                                                                   l->Declaration.Acompte, l->Declaration.Groupe,
                                                                   l->Declaration.Assujetti);
  // With no row the two items stay enabled on purpose of the flow: their handlers then answer that
  // there is nothing to modify or delete.
  MenuItemModifier->setEnabled(l == nullptr || autorise);
  MenuItemSupprimer->setEnabled(l == nullptr || autorise);
  // The document items follow the button's own, once its menu logic ran.
  BoutonGED->PopupMenuGEDPopup();
  // Needed on top of the button's own states, since those say nothing about whether a row is
  // selected in the grid.
  const bool ged = BoutonGED->GedAutorisee() && l != nullptr;
  MenuItemGEDOuvrirDocument->setEnabled(ged && BoutonGED->MenuItemOuvrirDoc->isVisible() &&
                                        BoutonGED->MenuItemOuvrirDoc->isEnabled());
  MenuItemGEDLierDocument->setEnabled(ged && BoutonGED->MenuItemLierDoc->isVisible() &&
                                      BoutonGED->MenuItemLierDoc->isEnabled());
  MenuItemGEDSupprimerLien->setEnabled(ged && BoutonGED->MenuItemSupprimerLien->isVisible() &&
                                       BoutonGED->MenuItemSupprimerLien->isEnabled());
  MenuItemGEDCollerDocument->setEnabled(ged && BoutonGED->MenuItemCollerDoc->isVisible() &&
                                        BoutonGED->MenuItemCollerDoc->isEnabled());
}

// Lends the permission check to the return window. The function holds this, so whoever stores it
// must drop it before the assistant goes; both users in this class reset it to null after the
// call.
std::function<bool(int32_t, int32_t, bool, bool, int32_t)> TFormAssistantTVA::AutorisationModification() const {
  return [this](int32_t Annee, int32_t Mois, bool Acompte, bool Groupe, int32_t Assujetti) {
    return AutoriserModificationCERFA(Annee, Mois, Acompte, Groupe, Assujetti);
  };
}

bool TFormAssistantTVA::AutoriserModificationCERFA(int32_t Annee, int32_t Mois, bool Acompte, bool Groupe,
                                                   int32_t Assujetti) const {
  // The prefix selects the free function over the member of the same name, which would otherwise
  // call itself. It receives the unfiltered list, so a return hidden by the filter still weighs in
  // the decision.
  return kel::AutoriserModificationCERFA(FLignes, Annee, Mois, Acompte, Groupe, Assujetti, ModeAccesClient(),
                                         Autoriser("RETV"));
}

// Refuses a forbidden or missing row, asks for confirmation with the consequences spelled out,
// warns about an incomplete import, then tests the lock and reopens. The checks come before the
// copy of the row, and nothing is changed until the user has agreed.
void TFormAssistantTVA::MenuItemModifierClick() {
  const TLigneAssistantTVA* l = LigneCourante();
  if (l != nullptr && !AutoriserModificationCERFA(l->Declaration.Annee, l->Declaration.Mois, l->Declaration.Acompte,
                                                  l->Declaration.Groupe, l->Declaration.Assujetti)) {
    KelMessageDlg::Afficher("Cette déclaration a déjà été transmise et vous n'êtes pas autorisé à la modifier", mtWarning,
                            mbOKSeul);
    return;
  }
  if (l == nullptr) {
    KelMessageDlg::Afficher("Aucune déclaration / Aucun acompte de TVA à modifier !", mtWarning, mbOKSeul);
    return;
  }
  const std::string quoi = QuoiAs(l->Declaration.Acompte);
  // The two notes are optional and start with their own line break. The heading that announces
  // them is added only when at least one is there, so a plain return gives a plain question.
  const std::string remb = l->Remb == "O"
                               ? "\r\n" + Format("- une demande de remboursement de TVA est associée à %s", quoi)
                               : std::string();
  const std::string annexe = ExisteAnnexeTIC(l->Declaration.Annee, l->Declaration.Mois, l->Declaration.Assujetti,
                                             l->Declaration.Groupe)
                                 ? "\r\n- une annexe 3310-TIC est associée à la déclaration"
                                 : std::string();
  const std::string attention = remb.empty() && annexe.empty() ? std::string() : "\r\nAttention :";
  if (KelMessageDlg::Afficher(Format("Etes-vous sûr de vouloir modifier %s de %.2d/%d ? %s %s %s", quoi,
                                     l->Declaration.Mois, l->Declaration.Annee, attention, remb, annexe),
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // Same condition as the error icon in the grid: the user is told before the window opens that
  // the amounts on the lines are incomplete. It informs and does not stop.
  if (FScrapingTVAActif && l->Scraping && FErreursScraping.count(l->CtCode) != 0)
    KelMessageDlg::Afficher("Attention ! La répartition des montants par taux/code de TVA sur les lignes 01 à 3B n'a pas "
                            "pu se ventiler automatiquement",
                            mtWarning, mbOKSeul);
  // The list is read again below: the row is kept by value.
  const TLigneAssistantTVA ligne = *l;
  const TDeclarationTVA& d = ligne.Declaration;
  // Tested after the confirmation and just before opening.
  if (EstDeclarationTVAVerrouillee(d.Mois, d.Annee, d.Acompte, true)) return;
  ReouvrirDeclaration(ligne, false, false);
  // Marked whatever the user did in the window, because ReouvrirDeclaration reports nothing back.
  // An unchanged return is then simply sent once more.
  ListeCERFAModifie.push_back(std::to_string(ligne.CtCode));
  RafraichirTablesTVA(true);
}

// Both flags false means reopening for modification; one of them true means a preview or a print.
// Down payments go through a generation object, returns through the shared window. An exception
// deriving from std::exception ends here as a message, so callers go on to refresh the list in
// both cases.
void TFormAssistantTVA::ReouvrirDeclaration(const TLigneAssistantTVA& Ligne, bool Apercu, bool Impression) {
  const TDeclarationTVA& d = Ligne.Declaration;
  try {
    if (d.Acompte) {
      TGenerationAcompteTVA generation;
      generation.ModeOuverture = TModeOuvertureAcompte::moAcompteInteraction;
      generation.EstGenerationAuto = false;
      generation.PrevisualisationAuto = Apercu;
      generation.ImpressionAuto = Impression;
      // Reopened to be modified, the instalment is recorded in the firm's follow-up row again.
      generation.DepuisCompta = !Apercu && !Impression;
      // Only previewed or printed: shown as stored, not stored again.
      generation.ApercuSeul = Apercu || Impression;
      // Connects the previews to this generation before it runs; ApercusAcompte() keeps them alive
      // beyond the local object.
      ApercusAcompte().Brancher(generation);
      // The regime stored with the down payment wins, so an old one reopens under its own rules
      // even if the dossier has changed regime since. A blank one falls back on the dossier's
      // type.
      generation.TypeTVADossier = Trim(d.Regime).empty() ? TypeTVADossier() : TypeTVARegime(Trim(d.Regime));
      generation.EnregParamTVACommun = LireParamTVACommun();
      generation.EnregParamTVADossier = LireParamTVADossier();
      // Month 5 of 2024 becomes 05/2024.
      generation.DateAcompte = Format("%.2d/%.4d", d.Mois, d.Annee);
      generation.TraitementGenerationTVA();
    } else {
      CreerFiches().CreerFiche(FormChoixDateCerfaTVA);
      FormChoixDateCerfaTVA->AutoriserModification = AutorisationModification();
      FormChoixDateCerfaTVA->PrevisualisationAuto = Apercu;
      FormChoixDateCerfaTVA->ImpressionAuto = Impression;
      // The window is shared and survives this call, so its settings have to be undone on every
      // way out. The destructor does it on an exception too, before the catch block shows the
      // message.
      struct TFin {
        ~TFin() {
          FormChoixDateCerfaTVA->AutoriserModification = nullptr;
          FormChoixDateCerfaTVA->PrevisualisationAuto = FormChoixDateCerfaTVA->ImpressionAuto = false;
        }
      } fin;
      FormChoixDateCerfaTVA->AfficherCERFA(d.Annee, d.Mois, d.Groupe, d.Regime, d.Assujetti);
    }
  } catch (const std::exception& E) {
    KelMessageDlg::Afficher(E.what(), mtError, mbOKSeul);
  }
}

void TFormAssistantTVA::MenuItemPrevisualiserClick() { ApercuOuImpressionDeclaration(true); }

void TFormAssistantTVA::MenuItemImprimerClick() { ApercuOuImpressionDeclaration(false); }

// Passes exactly one of the two flags as true, so the reopening is never taken for a modification.
// The return is not added to ListeCERFAModifie, unlike after a modification.
void TFormAssistantTVA::ApercuOuImpressionDeclaration(bool Apercu) {
  const TLigneAssistantTVA* l = LigneCourante();
  if (l == nullptr) {
    KelMessageDlg::Afficher("Aucune déclaration / Aucun acompte de TVA à modifier !", mtWarning, mbOKSeul);
    return;
  }
  // A copy, since the reopened window may run for a long time and the row pointer is good only
  // until the list is read again.
  const TLigneAssistantTVA ligne = *l;
  if (EstDeclarationTVAVerrouillee(ligne.Declaration.Mois, ligne.Declaration.Annee, ligne.Declaration.Acompte, true)) return;
  ReouvrirDeclaration(ligne, Apercu, !Apercu);
  RafraichirTablesTVA(true);
}

// Deletes the selected return or down payment, then offers separately to remove the linked
// document and the accounting entry. Refusing one of these keeps it without bringing the return
// back. The list is read again even if the first question was answered no.
void TFormAssistantTVA::MenuItemSupprimerClick() {
  const TLigneAssistantTVA* courante = LigneCourante();
  if (courante != nullptr &&
      !AutoriserModificationCERFA(courante->Declaration.Annee, courante->Declaration.Mois, courante->Declaration.Acompte,
                                  courante->Declaration.Groupe, courante->Declaration.Assujetti)) {
    KelMessageDlg::Afficher("Cette déclaration a déjà été transmise et vous n'êtes pas autorisé à le modifier", mtWarning,
                            mbOKSeul);
    return;
  }
  if (courante == nullptr) {
    KelMessageDlg::Afficher("Aucune déclaration / Aucun acompte à supprimer !", mtWarning, mbOKSeul);
    return;
  }
  // The list is read again below: the row is kept by value.
  const TLigneAssistantTVA l = *courante;
  const TDeclarationTVA& d = l.Declaration;
  if (KelMessageDlg::Afficher(Format("Etes-vous sûr de vouloir supprimer %s de %.2d/%.4d ?", QuoiAs(d.Acompte), d.Mois,
                                     d.Annee),
                              mtConfirmation, mbYesNo) == mrYes) {
    if (EstDeclarationTVAVerrouillee(d.Mois, d.Annee, d.Acompte, true)) return;
    // The rows that refer to the return by its code go first, then the return itself with the
    // cascade on CERFA_TVA.
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM ENC_TVA WHERE (CT_CODE = %d)", l.CtCode));
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM DEC_TVA WHERE (CT_CODE = %d)", l.CtCode));
    // The entry is found by a reference built from month, year and kind, not by a stored key; d
    // belongs to the copy l and stays readable after the deletion.
    const std::string reference = ReferenceEcritureDeclarationTVA(d.Mois, d.Annee, d.Acompte);
    KELRelationsCompta::SuppressionEnCascade("DB_D_COMPTA", "CERFA_TVA", TStringList{std::to_string(l.CtCode)});
    // The question is asked only for a linked document, as -1 marks none.
    if (l.DaaId >= 0 &&
        KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer le document lié à cette déclaration de KEL GED ?",
                                mtConfirmation, mbYesNo) == mrYes)
      SupprimerDocumentGED(l.DaaId);
    // Stays at -1 when no entry carries the reference, and the user is then not asked about one.
    int32_t ecriture = -1;
    {
      // The inner block releases the query before the entry it found is deleted. Only the first
      // match is kept, even if several entries share the reference.
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_COMPTA",
          "SELECT ECR_CODE FROM ECRITURE WHERE (ECR_REF = " + KELValSQLJet::Instance().Texte(reference) + ")");
      q->First();
      if (!q->Eof()) ecriture = q->Fields()[0]->AsInteger();
    }
    if (ecriture >= 0 &&
        KelMessageDlg::Afficher("Voulez-vous supprimer l'écriture correspondante ?", mtConfirmation, mbYesNo) == mrYes) {
      // The deletion tells its own refusals but these two: the entry stays, and the user must know it.
      TErreurEcriture resultat = SupprimerEcriture(ecriture, false, true, {}, true, true, false, false);
      if (resultat == eeFichier || resultat == eeInfDateEdDef) AfficherErreurEcriture(resultat, this);
    }
    // The code of a deleted return is listed too, so that the publication at closing learns of it.
    ListeCERFAModifie.push_back(std::to_string(l.CtCode));
  }
  RafraichirTablesTVA(true);
}

void TFormAssistantTVA::CBoutonListeGenererClick() {
  // With a menu attached the button opens it, and the choice arrives through the menu's actions;
  // the direct generation is for the button without a menu.
  if (CBoutonListeGenerer->menu() == nullptr) GenererDeclaration(0, TTypeTVAAssujetti::ttaNonConcerne);
}

// Genre is 0 for the ordinary return, 1 for the group's and 2 for the three kinds told apart by
// Assujetti. After the checks, the credits are handed to the shared window, which generates under
// the Tout filter; the list before and after is compared to find what is new.
void TFormAssistantTVA::GenererDeclaration(int32_t Genre, TTypeTVAAssujetti Assujetti) {
  if (Trim(RegimeDossier()).empty()) {
    KelMessageDlg::Afficher("Génération impossible, le régime du dossier n'est pas renseigné !", mtWarning, mbOKSeul);
    return;
  }
  const TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
  // A notice, not a refusal: the generation goes on after it. It is skipped when the dossier's row
  // in DOSSIER has DOS_SORTIE_AU set, and the database is asked only if the cheaper tests have
  // passed.
  if (FDossier.Type == TTypeTVA::ttvaCA3 && dossier.DOS_TYPE_AU != "N" && RegimeDossier() != "NI" &&
      !KELBdd::ExisteClause("DB_C_COMMUN", "DOSSIER",
                            "WHERE CAB_CODE = " + KELValSQLJet::Instance().Texte(CodeCabinetEnCours()) + " AND DOS_CODE = " +
                                KELValSQLJet::Instance().Texte(CodeDossierEnCours()) + " AND DOS_SORTIE_AU = TRUE"))
    KelMessageDlg::Afficher("Le régime TVA doit être \"NI Non imposable\" pour permettre la génération des déclarations "
                            "\r\n\"Déclaration membre 3310-M-AU\" et \"Déclaration taxes assimilées 3310-A\", dans le "
                            "cadre du Groupe TVA assujetti unique.",
                            mtInformation, mbOKSeul);
  CreerFiches().CreerFiche(FormChoixDateCerfaTVA);
  // The credit carried by each return, for the next one.
  TMemTable report;
  for (const char* c : {"CT_ANNEE", "CT_MOIS", "CT_ASSUJETTI"}) report.FieldDefs().Add(c, ftInteger);
  report.FieldDefs().Add("A_REPORTER", ftCurrency);
  report.Open();
  for (const TLigneAssistantTVA& l : FLignes) {
    // Down payments and group returns carry no credit into the next return of the dossier, so they
    // are kept out of the table.
    if (l.Declaration.Acompte || l.Declaration.Groupe) continue;
    report.Append();
    report.FieldByName("CT_ANNEE").SetAsInteger(l.Declaration.Annee);
    report.FieldByName("CT_MOIS").SetAsInteger(l.Declaration.Mois);
    report.FieldByName("CT_ASSUJETTI").SetAsInteger(l.Declaration.Assujetti);
    report.FieldByName("A_REPORTER").SetAsCurrency(l.Montants.A_REPORTER);
    report.Post();
  }
  FormChoixDateCerfaTVA->TypeAssujetti = Assujetti;
  FormChoixDateCerfaTVA->AutoriserModification = AutorisationModification();
  if (Genre == 0) FormChoixDateCerfaTVA->DeclGroupe = false;
  else if (Genre == 1) FormChoixDateCerfaTVA->DeclGroupe = true;
  // Taken before anything is generated; MarquerDeclarationsModifiees later treats a code absent
  // from this set as new.
  const std::set<std::string> avant = CodesListes();
  bool genere = false;
  {
    // Declared in its own block so that the filter goes back as soon as the list has been
    // refreshed, and also if the generation throws.
    const TFiltreGeneration filtre(*this);
    // The window receives the address of a local table, so it may use it during this call and no
    // longer.
    genere = FormChoixDateCerfaTVA->GenererCerfa(&report);
    // The window outlives this assistant: it keeps no hold on it.
    FormChoixDateCerfaTVA->AutoriserModification = nullptr;
    RafraichirTablesTVA(true);
  }
  // The test on FLignes protects the two calls below, which look at its last element.
  if (genere && !FLignes.empty()) {
    MarquerDeclarationsModifiees(avant);
    // Genre 1 and the 3310-A and ttaUnique kinds are marked for the web copy but do not start a
    // publication of the dossier.
    if (Genre == 0 || Assujetti == TTypeTVAAssujetti::ttaMembre) PublierJusquALaDerniereDeclaration();
  }
}

// A generation works on every return ("Tout"); the list then comes back to "N et N+1" on its last row,
// whatever the generation's outcome.
TFormAssistantTVA::TFiltreGeneration::TFiltreGeneration(TFormAssistantTVA& F) : Fiche(F) {
  // Ticking the button reloads the list through its toggled signal, and unticks the others because
  // radio buttons under one parent are exclusive. If it was already ticked there is no signal and
  // no reload.
  Fiche.RadioGroupExercice[static_cast<size_t>(TFiltreAssistantTVA::faTout)]->setChecked(true);
}

TFormAssistantTVA::TFiltreGeneration::~TFiltreGeneration() {
  Fiche.RadioGroupExercice[static_cast<size_t>(TFiltreAssistantTVA::faNetNP1)]->setChecked(true);
}

// Publishes up to the last day of the month of the last return in the unfiltered list: for 02/2024
// that is 29/02/2024. An empty list, an unset publisher or an impossible date ends it without a
// message.
void TFormAssistantTVA::PublierJusquALaDerniereDeclaration() {
  if (FLignes.empty() || !PublierDossierWeb) return;
  const TDeclarationTVA& d = FLignes.back().Declaration;
  TDateTime fin = 0;
  if (TryEncodeDate(d.Annee, d.Mois, KELDateHeure::NbJoursMois(d.Mois, d.Annee), fin)) PublierDossierWeb(fin);
}

namespace {

// Other collaborators working in the dossier: shown, and the action stops.
bool AutresUtilisateursConnectes() {
  return TConnexionDossier::VerifierUtilisateursConnectes(true, true, std::string(), std::string(), false, false);
}

}  // namespace

void TFormAssistantTVA::XPBitBtnValEcrClick() {
  const std::string periode = ProchainePeriodeAs();
  // From 03/2024, positions 0 to 1 give 3 and positions 3 to 6 give 2024. Text that is not a
  // number gives 0, which the date check below turns into a quiet exit.
  const int32_t mois = std::atoi(periode.substr(0, 2).c_str());
  const int32_t annee = std::atoi(periode.substr(3, 4).c_str());
  TDateTime fin = 0;
  if (!TryEncodeDate(annee, mois, KELDateHeure::NbJoursMois(mois, annee), fin)) return;
  // Evaluated left to right: when the dossier is blocked, the other users are not looked up, so
  // the user gets one message at most from this line.
  if (!VerifierDossierNonBloque(true, true) || AutresUtilisateursConnectes()) return;
  if (AfficherValidationEcritures) AfficherValidationEcritures(fin);
}

// Follows the same course as GenererDeclaration: codes before, generation under the Tout filter,
// refresh, then marking. The differences are that other connected users stop it at the start and
// that no publication of the dossier follows.
void TFormAssistantTVA::MenuItemGenererAcompteClick() {
  if (AutresUtilisateursConnectes()) return;
  if (Trim(RegimeDossier()).empty()) {
    KelMessageDlg::Afficher("Impossible de générer, le régime du dossier n'est pas renseigné !", mtWarning, mbOKSeul);
    return;
  }
  CreerFiches().CreerFiche(FormChoixDateAcompteTVA);
  const std::set<std::string> avant = CodesListes();
  bool genere = false;
  {
    const TFiltreGeneration filtre(*this);
    genere = FormChoixDateAcompteTVA->GenererAcompte();
    RafraichirTablesTVA(true);
  }
  if (genere && !FLignes.empty()) MarquerDeclarationsModifiees(avant);
}

void TFormAssistantTVA::BitBtnSaisieDirecteClick() {
  if (FDossier.Type == TTypeTVA::ttvaCA12A) {
    KelMessageDlg::Afficher("Saisie directe impossible sur une CA12 agricole !", mtWarning, mbOKSeul);
    return;
  }
  TFormTVASaisieRapide saisie(this);
  // The selection window works on saisie by reference, so saisie is declared first and destroyed
  // last.
  TFormTVASelectSaisieRapide choix(saisie, this);
  if (ExecuterModal(choix) != mrOk) return;
  RafraichirTablesTVA(true);
  // A code of 0 means that no return was recorded, and there is then nothing to mark.
  if (saisie.CtCode != 0) ListeCERFAModifie.push_back(std::to_string(saisie.CtCode));
  if (!FLignes.empty()) {
    // The refresh keeps the former position, so the last row has to be selected explicitly.
    DBGridCERFA_TVA->selectRow(DBGridCERFA_TVA->rowCount() - 1);
    PublierJusquALaDerniereDeclaration();
  }
}

void TFormAssistantTVA::BitBtnEDI_TVAClick() {
  const TLigneAssistantTVA* l = LigneCourante();
  // A null row is passed on as it is. The dereference further down relies on the check answering a
  // refusal for null, a rule to keep when changing ControlerEDITVA.
  const std::string refus = ControlerEDITVA(l);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  // Tested after the return itself, so a return that cannot be sent is reported as such even in a
  // program without the EDI window.
  if (!AfficherFeuilleEDITVA) {
    KelMessageDlg::Afficher("La télédéclaration EDI-TVA n'est pas disponible dans ce programme.", mtWarning, mbOKSeul);
    return;
  }
  AfficherFeuilleEDITVA(DemandeEDITVA(*l));
  RafraichirTablesTVA(true);
}

void TFormAssistantTVA::BitBtnParametreClick() {
  TFormParamCompteTVA parametres(this);
  parametres.ShowModal();
}

void TFormAssistantTVA::BitBtnPerimetreAUClick() {
  TFormPerimetreAUTVA perimetre(this);
  perimetre.GenerationDeclarationAssujettiUnique = false;
  perimetre.AfficherFeuille(true);
}

void TFormAssistantTVA::MenuItemComptesTenusEnTTCClick() {
  TFormGenEcrCptTenusTTC ttc(this);
  int a = 0, m = 0, j = 0;
  // Proposes the period from the first month of the financial year to the next month to declare;
  // the day is dropped. A year starting on 01/07/2023 gives 07/2023.
  DecodeDate(DebutExercice(), a, m, j);
  ttc.MaskEditDateDeb->setText(QString::fromStdString(Format("%.2d/%.4d", m, a)));
  ttc.MaskEditDateFin->setText(QString::fromStdString(ProchainePeriodeAs()));
  ExecuterModal(ttc);
}

void TFormAssistantTVA::MenuItemEcritureIntraCommClick() {
  TFormTVAGenerationEcrIC ic(this);
  int32_t mois = 0, annee = 0;
  // If the period cannot be read, the window keeps its own initial month and year.
  if (LireMoisAnneeTVA(ProchainePeriodeAs(), mois, annee)) {
    ic.FMM = static_cast<uint16_t>(mois);
    ic.FAn = static_cast<uint16_t>(annee);
  }
  ExecuterModal(ic);
}

// Proposes the selected row's month, or 0 for both year and month when the list is empty; the next
// two handlers do the same with their windows.
void TFormAssistantTVA::MenuItemPreparationTVAClick() {
  const TLigneAssistantTVA* l = LigneCourante();
  TFormSelectEdPrepDeclaTVA selection(this);
  selection.AfficherFeuille(l == nullptr ? 0 : l->Declaration.Annee, l == nullptr ? 0 : l->Declaration.Mois);
}

void TFormAssistantTVA::MenuItemDecompteTVAADeclarerClick() {
  const TLigneAssistantTVA* l = LigneCourante();
  TFormSelectEdRecapDecompteTVADecla selection(this);
  selection.AfficherFeuille(l == nullptr ? 0 : l->Declaration.Annee, l == nullptr ? 0 : l->Declaration.Mois);
}

void TFormAssistantTVA::MenuItemDetailCalculTVABruteClick() {
  const TLigneAssistantTVA* l = LigneCourante();
  TFormTVADetailCalculDecla selection(this);
  selection.AfficherFeuille(l == nullptr ? 0 : l->Declaration.Annee, l == nullptr ? 0 : l->Declaration.Mois);
}

void TFormAssistantTVA::MenuItemEncaisSansVentilationClick() {
  TFormEditionControleEncaissementTVA controle(this);
  controle.AfficherFeuille();
}

// The user picks the side; the period proposed is the selected return's month.
void TFormAssistantTVA::MenuItemDetailEncaissementsClick() {
  const TLigneAssistantTVA* l = LigneCourante();
  TFormTVADetailEncais selection(this);
  selection.AfficherFeuille(l == nullptr ? 0 : l->Declaration.Annee, l == nullptr ? 0 : l->Declaration.Mois,
                            TColDed::cdCollecteeEtDeductible);
}

// Takes the filter ticked in the grid but passes true for the summary, where Remplir passes
// FRecap, so the rows printed can differ from those displayed. The values fill the structure by
// position and have to follow the order of its members.
std::vector<TDeclarationRecapTVA> TFormAssistantTVA::DeclarationsRecap() const {
  std::vector<TDeclarationRecapTVA> declarations;
  for (const TLigneAssistantTVA& l : FLignes) {
    if (!DeclarationTVAFiltree(l, Filtre(), true)) continue;
    const TMontantsDeclarationTVA& m = l.Montants;
    declarations.push_back({l.Declaration.Annee, l.Declaration.Mois, m.TVA_COL, m.CA12_REMB_PROV, m.TVA_DED, m.TVA_ANT_DED,
                            m.REPORT_ANT, m.A_PAYER, m.A_REPORTER});
  }
  return declarations;
}

// The steps depend on each other: the returns are read first, then the filter is ticked, and
// DeclarationsRecap reads both FLignes and that filter. The assistant stays on the Révision filter
// afterwards.
void TFormAssistantTVA::PreparerRecapRevision(TFormRecapCerfaTVA& Recap) {
  RafraichirTablesTVA(true);
  RadioGroupExercice[static_cast<size_t>(TFiltreAssistantTVA::faRevision)]->setChecked(true);
  Recap.Preparer(DeclarationsRecap(), TFiltreRecapTVA::Revision);
}

void TFormAssistantTVA::MenuItemRecapDeclarationClick() {
  {
    TFormRecapCerfaTVA recap(this);
    // The filter is converted by its number, so TFiltreAssistantTVA and TFiltreRecapTVA must list
    // their values in the same order.
    recap.Imprimer(DeclarationsRecap(), static_cast<TFiltreRecapTVA>(Filtre()));
  }
  FiltreChoisi();
}

// The list read again under its filter, on its last row.
void TFormAssistantTVA::FiltreChoisi() {
  Remplir();
  if (DBGridCERFA_TVA->rowCount() > 0) DBGridCERFA_TVA->selectRow(DBGridCERFA_TVA->rowCount() - 1);
}

// Imports returns, shows the messages collected, then finds what is new by comparing the codes
// before and after. The result window opens after each import, even with no message to show,
// unless its function has been unset.
void TFormAssistantTVA::XPBitBtnRecuperationClick() {
  const std::set<std::string> avant = CodesListes();
  TScrapingTVA scraping;
  // Passing the window's own function lets a replaced one supply the data without the retrieval
  // window.
  scraping.ObtenirJSON = ObtenirJSONTva;
  scraping.Executer();
  if (AfficherResultatScraping) AfficherResultatScraping(scraping.Erreurs);
  RafraichirTablesTVA(true);
  // The imported returns reach the web copy at closing, as the generated ones.
  for (const TLigneAssistantTVA& l : FLignes)
    if (avant.count(std::to_string(l.CtCode)) == 0) ListeCERFAModifie.push_back(std::to_string(l.CtCode));
}

std::set<std::string> TFormAssistantTVA::CodesListes() const {
  std::set<std::string> codes;
  for (const TLigneAssistantTVA& l : FLignes) codes.insert(std::to_string(l.CtCode));
  return codes;
}

// Needs a non-empty FLignes, which both callers test. If 10 and 11 were known and the list is now
// 10, 12, 11, then 12 is added as new and 11 as the last row.
void TFormAssistantTVA::MarquerDeclarationsModifiees(const std::set<std::string>& Avant) {
  // The list ends on the latest month, not on the return just made: a return generated for an earlier month
  // would otherwise never reach the web copy. The last row stays marked, as a regenerated return keeps its code.
  for (const TLigneAssistantTVA& l : FLignes) {
    const std::string code = std::to_string(l.CtCode);
    // The comparison of addresses leaves the last row to the line after the loop, so a new return
    // in that place is not added twice.
    if (Avant.count(code) == 0 && &l != &FLignes.back()) ListeCERFAModifie.push_back(code);
  }
  ListeCERFAModifie.push_back(std::to_string(FLignes.back().CtCode));
}

void TFormAssistantTVA::MenuItemTransfertEcritureTVAClick() {
  const TLigneAssistantTVA* l = LigneCourante();
  // Stands in for a missing row, so the check can run and word the refusal itself. The steps after
  // it use *l and rely on that refusal when nothing is selected.
  const TLigneAssistantTVA aucune;
  TComptesTransfertTVA comptes;
  // Also fills comptes, which the preparation below needs; the check therefore cannot be skipped
  // or moved after it.
  const std::string refus = ControlerTransfertEcritureTVA(l != nullptr ? *l : aucune, comptes);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  TGenererEcritureAssistant generateur;
  PreparerTransfertEcritureTVA(*l, FInfos, comptes, generateur);
  if (generateur.NombreEcritureAGenerer() > 0) {
    // The user sees the entries before deciding. CT_COMPTA is set only once the transfer has
    // reported success, so a cancelled one leaves the C column unticked and can be started again.
    generateur.Previsualiser();
    if (generateur.Transfert())
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE CERFA_TVA SET CT_COMPTA = TRUE WHERE CT_CODE = %d", l->CtCode));
  } else {
    KelMessageDlg::Afficher("Aucune écriture à générer !", mtWarning, mbOKSeul);
  }
  RafraichirTablesTVA(true);
}

}  // namespace kel
