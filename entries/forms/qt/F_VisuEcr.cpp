// The stored-entry viewer (see the header).
#include "entries/forms/qt/F_VisuEcr.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "entries/forms/VisuEcr.h"
#include "entries/forms/qt/DelegueLignesEcriture.h"
#include "entries/forms/qt/F_GestionBordereau.h"
#include "entries/forms/qt/F_ModifDteJnl.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/windows/EcritureSimple.h"
#include "entries/windows/RevUX.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/Couleurs.h"
#include "ui/KELDessiner.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormHintFenetre.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {

// Accepts both positive answers, so the same helper serves the Yes/No and the OK/Cancel questions.
bool Confirmer(const std::string& Question, TMsgDlgButtons Boutons) {
  const int r = KelMessageDlg::Afficher(Question, mtConfirmation, Boutons);
  return r == mrYes || r == mrOk;
}

// A null field counts as not ticked.
bool Coche(const TField& F) { return !F.IsNull() && F.AsBoolean(); }

// The number written at [Debut, Debut + Longueur) of Texte, 0 when there is none.
int Nombre(const std::string& Texte, size_t Debut, size_t Longueur) {
  if (Texte.size() < Debut + Longueur) return 0;
  int n = 0;
  // Digits are accumulated from the left: in "05/03/2024", start 3 and length 2 read '0' then '3'
  // and give 0 * 10 + 3 = 3. One non-digit makes the whole result 0.
  for (size_t i = Debut; i < Debut + Longueur; ++i) {
    if (Texte[i] < '0' || Texte[i] > '9') return 0;
    n = n * 10 + (Texte[i] - '0');
  }
  return n;
}

// Another entry form shown (the grid entry form is known by its class name: its library lies above this one).
bool SaisieEcritureOuverte() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && (w->inherits("kel::TFormSaisieEcr") || w->inherits("kel::TFormSaisieEcrGrille")))
      return true;
  return false;
}

TFormVisuEcr* VariableVisuEcr = nullptr;

}  // namespace

// Every access goes through CreerFiche, which has to leave the variable set, since it is
// dereferenced straight away.
TFormVisuEcr& FormVisuEcr() {
  CreerFiches().CreerFiche(VariableVisuEcr);
  return *VariableVisuEcr;
}

// The grid shows an in-memory table, not a live query: the constructor declares its fields, its
// display texts and its colours, and Charger later fills it. The widgets are built before
// SetGestion is called at the end, because that method touches the management panel, the grid and
// the document button.
TFormVisuEcr::TFormVisuEcr(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormVisuEcr");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  AutoriserCopierDBGrid = false;
  setWindowTitle(QString::fromUtf8("Visualisation des écritures"));
  resize(960, 420);
  // Checked once: a partial lock of the dossier keeps management off for the window's whole life.
  FDossierLibre = VerifierDossierNonBloque(true, false);
  auto* l = new QVBoxLayout(this);
  PanelRecherche = new QGroupBox("Recherche", this);
  auto* lr = new QHBoxLayout(PanelRecherche);
  RadioDate = new QRadioButton("Date", PanelRecherche);
  RadioDate->setChecked(true);
  RadioPiece = new QRadioButton(QString::fromUtf8("Pièce"), PanelRecherche);
  RadioCompte = new QRadioButton(QString::fromUtf8("N° de compte"), PanelRecherche);
  RadioLibelle = new QRadioButton(QString::fromUtf8("Libellé"), PanelRecherche);
  RadioFacture = new QRadioButton("Facture", PanelRecherche);
  EditRecherche = new QLineEdit(PanelRecherche);
  for (QWidget* w : std::initializer_list<QWidget*>{RadioDate, RadioPiece, RadioCompte, RadioLibelle, RadioFacture,
                                                    EditRecherche})
    lr->addWidget(w);
  l->addWidget(PanelRecherche);

  // The first fourteen entries pair by position with the column titles further down, so inserting
  // or moving one there shifts the titles. The fields after them have no titled column from that
  // pairing; they feed the colours, the checks and the document links.
  const std::pair<const char*, TFieldType> champs[] = {
      {"LE_DATE", ftDateTime},     {"LE_PIECE", ftString},      {"LE_FACTURE", ftString},   {"CPT_CODE", ftString},
      {"TVA_CODE", ftString},      {"LE_LIB", ftString},        {"LE_LET_AFF", ftString},   {"ECR_EXT", ftBoolean},
      {"LE_DEB_PIV", ftCurrency},  {"LE_CRE_PIV", ftCurrency},  {"ECR_MON", ftString},      {"LE_TAUX", ftFloat},
      {"LE_DEB_ORG", ftCurrency},  {"LE_CRE_ORG", ftCurrency},  {"ECR_CODE", ftInteger},    {"LE_CODE", ftInteger},
      {"ECR_ANNEE", ftInteger},    {"ECR_MOIS", ftInteger},     {"LE_JOUR", ftInteger},     {"LE_ORDRE", ftInteger},
      {"JNL_CODE", ftString},      {"JNL_TYPE", ftString},      {"LE_LET", ftString},       {"LE_LETP1", ftBoolean},
      {"LE_LET_PARTIEL", ftBoolean}, {"ECR_EIC", ftInteger},    {"ECR_REF", ftString},      {"ECR_COL_BLOQUE", ftString},
      {"ECR_DATE_VAL", ftDateTime}, {"ECR_IVOLTA", ftDateTime}, {"LE_RAPP", ftDateTime},    {"LE_GED", ftString},
      {"ECR_GED", ftString},       {"TMP_GED", ftString}};
  for (const auto& [nom, type] : champs) QueryLIGNE_ECRITURE.FieldDefs().Add(nom, type, type == ftString ? 100 : 0);
  QueryLIGNE_ECRITURE.Open();
  for (const char* champ : {"LE_DEB_PIV", "LE_CRE_PIV", "LE_DEB_ORG", "LE_CRE_ORG"})
    QueryLIGNE_ECRITURE.FieldByName(champ).OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
      // A null or zero amount is shown blank, so a line with only a debit leaves its credit cell
      // empty. When the text is not asked for display, the raw value is returned.
      Texte = !Affichage ? F.AsString() : F.IsNull() || F.AsCurrency() == Currency() ? std::string()
                                                                                      : MontantTexteSimple(F.AsCurrency());
    };
  QueryLIGNE_ECRITURE.FieldByName("LE_TAUX").OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
    Texte = !Affichage ? F.AsString() : F.IsNull() ? std::string() : KELDessiner::TexteTaux(F.AsFloat(), 5);
  };
  QueryLIGNE_ECRITURE.FieldByName("ECR_EXT").OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
    Texte = !Affichage ? F.AsString() : Coche(F) ? std::string("\u2714") : std::string();
  };
  // "G.": the document mark of a line linked to a document of the store.
  QueryLIGNE_ECRITURE.FieldByName("TMP_GED").OnGetText = [this](TField&, std::string& Texte, bool) {
    // The field's own value is ignored: the mark is worked out from the link of the row the table
    // stands on when the text is asked.
    Texte = IdDocumentLienGED(LienGEDLigne()) >= 0 ? std::string("\U0001F4C4") : std::string();
  };
  // Runs as the current row changes. FEcrCode set here decides which rows are highlighted and
  // which entry Recharger returns to. The null tests cover a call made before the widgets below
  // exist.
  QueryLIGNE_ECRITURE.AfterScroll = [this](TMemTable& T) {
    FEcrCode = T.IsEmpty() ? 0 : T.FieldByName("ECR_CODE").AsInteger();
    if (BitBtnBdxRemiseCheque != nullptr) {
      bool tresorerie = false;
      // The journal's nature is read from the database for the entry reached, but only when the
      // deposit slip function is installed; otherwise the button simply stays disabled.
      if (FEcrCode > 0 && BordereauRemiseChequeSaisieInstalle()) {
        auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_NATURE FROM ECRITURE INNER JOIN JOURNAL ON ECRITURE.JNL_CODE = JOURNAL.JNL_CODE "
                                                     "WHERE ECR_CODE = " + std::to_string(FEcrCode));
        j->First();
        tresorerie = !j->Eof() && j->FieldByName("JNL_NATURE").AsInteger() == 3;
      }
      BitBtnBdxRemiseCheque->setEnabled(tresorerie);
    }
    if (BoutonGED != nullptr) BoutonGED->SetDaaId(T.IsEmpty() ? -1 : IdDocumentLienGED(LienGEDLigne()));
    // The colours of all rows depend on FEcrCode, so the whole view is repainted and not just the
    // rows the cursor left and reached.
    if (DBGridLIGNE_ECRITURE != nullptr) DBGridLIGNE_ECRITURE->viewport()->update();
  };
  FSource.SetDataSet(&QueryLIGNE_ECRITURE);
  DBGridLIGNE_ECRITURE = new TDBGrid(this);
  DBGridLIGNE_ECRITURE->setObjectName("DBGridLIGNE_ECRITURE");
  const char* titres[] = {"Date",        "Pièce",        "Facture", "N° de compte", "Code TVA",   "Libellé",    "Lettrage",
                          "Ext.",        "Débit",        "Crédit",  "D.",           "Taux",       "Débit org.", "Crédit org."};
  // Fourteen titled columns plus the document column make fifteen. Those after the inserted one
  // move by one: the currency letter "D.", at index 10 in the titles, is grid column 11, while
  // "Lettrage" keeps index 6. The colouring, showEvent and DimensionnerLibelle use these grid
  // numbers, so a change here has to be carried there.
  for (int i = 0; i < 14; ++i) {
    if (i == ColonneGED) DBGridLIGNE_ECRITURE->Columns().push_back({"TMP_GED", "G."});
    DBGridLIGNE_ECRITURE->Columns().push_back({champs[i].first, titres[i]});
  }
  DBGridLIGNE_ECRITURE->Columns()[3].TitreGras = true;
  DBGridLIGNE_ECRITURE->Columns()[6].TitreGras = true;
  DBGridLIGNE_ECRITURE->SetDataSource(&FSource);
  DBGridLIGNE_ECRITURE->SurCouleursCellule = [this](int Ligne, int Colonne, bool Selectionnee, TColor& Fond,
                                                    TColor& Texte) {
    bool iVolta = false, bloquee = false, validee = false, partiel = false, lettree = false;
    int32_t ecr = 0;
    // The row being painted need not be the current one. LireLigne gives access to its fields
    // inside the lambda, so all that the rules below need is copied out there.
    QueryLIGNE_ECRITURE.LireLigne(Ligne, [&] {
      iVolta = !QueryLIGNE_ECRITURE.FieldByName("ECR_IVOLTA").IsNull();
      bloquee = !Trim(QueryLIGNE_ECRITURE.FieldByName("ECR_COL_BLOQUE").AsString()).empty();
      validee = !QueryLIGNE_ECRITURE.FieldByName("ECR_DATE_VAL").IsNull();
      partiel = Coche(QueryLIGNE_ECRITURE.FieldByName("LE_LET_PARTIEL"));
      lettree = !Trim(QueryLIGNE_ECRITURE.FieldByName("LE_LET").AsString()).empty();
      ecr = QueryLIGNE_ECRITURE.FieldByName("ECR_CODE").AsInteger();
    });
    // The entry's state, the later rule winning: received from the web product, blocked, validated.
    if (iVolta) Fond = TGestionCouleur::StringToColorVR("VIOLET_VR");
    if (bloquee) Fond = TGestionCouleur::StringToColorVR("ROUGE_VR");
    if (validee) Fond = TGestionCouleur::StringToColorVR("ORANGE_VR");
    // Every line of the entry under the cursor stands out, not only the current one.
    if (ecr == FEcrCode && !Selectionnee) {
      Fond = clHighlight;
      Texte = clWhite;
    }
    // The currency letter in green, but on the highlighted entry.
    if (Colonne == 11 && ecr != FEcrCode && !Selectionnee) Texte = clGreen;
    // From here on only lettered cells of the lettering column are concerned. On the highlighted
    // entry a partial lettering is orange and a full one keeps the white text. Elsewhere a full
    // lettering is green and a partial one red, except on a blocked entry, whose background is
    // already a red and where orange is used.
    if (Colonne != 6 || !lettree) return;
    if (ecr == FEcrCode)
      Texte = partiel ? TGestionCouleur::StringToColorVR("ORANGE_VR") : Texte;
    else
      Texte = partiel ? (bloquee ? TGestionCouleur::StringToColorVR("ORANGE_VR") : clRed) : clGreen;
  };
  // The new delegate receives the grid's existing one, and a test that says whether a row is the
  // first line of its entry, that is, whether its LE_ORDRE is 0.
  DBGridLIGNE_ECRITURE->setItemDelegate(new TDelegueLignesEcriture(
      DBGridLIGNE_ECRITURE->itemDelegate(),
      [this](int Ligne) {
        bool premiere = false;
        QueryLIGNE_ECRITURE.LireLigne(Ligne, [&] { premiere = QueryLIGNE_ECRITURE.FieldByName("LE_ORDRE").AsInteger() == 0; });
        return premiere;
      },
      10, DBGridLIGNE_ECRITURE));
  l->addWidget(DBGridLIGNE_ECRITURE, 1);

  auto* bas = new QHBoxLayout;
  PanelGestion = new QWidget(this);
  auto* lg = new QHBoxLayout(PanelGestion);
  lg->setContentsMargins(0, 0, 0, 0);
  BitBtnModifier = new QPushButton("&Corr. anomalie", PanelGestion);
  BitBtnModifier->setToolTip(QString::fromUtf8("Correction d'anomalie"));
  BitBtnModifier->setDefault(true);
  BitBtnSupprimer = new QPushButton("&Supprimer", PanelGestion);
  BitBtnSupprimer->setToolTip(QString::fromUtf8("Supprime toutes les lignes de l'écriture"));
  BitBtnModifDteJnl = new QPushButton(QString::fromUtf8("Modif/Copie écr."), PanelGestion);
  BitBtnModifDteJnl->setToolTip(QString::fromUtf8("Modification de la date et/ou du journal d'une écriture"));
  lg->addWidget(BitBtnModifier);
  lg->addWidget(BitBtnSupprimer);
  BitBtnBdxRemiseCheque = new QPushButton(QString::fromUtf8("Bd. remise de chq."), PanelGestion);
  // Its help marker tells where the paying banks come from.
  ContexteBdRemiseChq = new TContexte(PanelGestion);
  ContexteBdRemiseChq->setObjectName("ContexteBdRemiseChq");
  ContexteBdRemiseChq->setToolTip(QString::fromUtf8(
      "Ce bouton permet de générer une remise de chèques à partir d'une écriture.\r\nLe logiciel recherche les établissements payeurs à "
      "partir du libellé des lignes d'écriture : \r\n    L'établissement payeur correspond à la partie de texte après le dernier tiret.\r\n "
      "   ex : Si le libellé est \"CCLIENT - Banque A\" alors l'établissement payeur sera \"Banque A\""));
  // Disabled until AfterScroll finds a row whose journal allows the deposit slip.
  BitBtnBdxRemiseCheque->setEnabled(false);
  lg->addWidget(BitBtnModifDteJnl);
  lg->addWidget(BitBtnBdxRemiseCheque);
  lg->addWidget(ContexteBdRemiseChq);
  bas->addWidget(PanelGestion);
  PanelGED = new QWidget(this);
  auto* lged = new QHBoxLayout(PanelGED);
  lged->setContentsMargins(0, 0, 0, 0);
  BoutonGED = new TBoutonGED(PanelGED);
  BoutonGED->FctCode = "CREV";
  BoutonGED->ExerciceGED = tegN;
  BoutonGED->VerifExercice = false;
  BoutonGED->ClasserSurNP1 = false;
  // The button knows nothing of entries: before its menu opens, AvantMenuGED gives it the current
  // row's document, criteria and account. Linking and pasting a document both end in
  // StockerLienGED.
  BoutonGED->SurAvantPopup = [this](int32_t& DaaId, int32_t&, std::string&) { AvantMenuGED(DaaId); };
  BoutonGED->SurApresLierDoc = [this](int32_t DaaId) { StockerLienGED(DaaId); };
  BoutonGED->SurCollerDoc = [this](int32_t DaaId) { StockerLienGED(DaaId); };
  BoutonGED->SurSupprimerLien = [this](QObject*, int32_t& DaaId) {
    if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer le lien entre l'écriture et le document ?\r\r"
                                "Remarque : Cela ne supprimera pas le document stocké dans KEL GED.",
                                mtConfirmation, mbYesNo) != mrYes)
      return;
    // DaaId is a reference, so -1 tells the button that no document is linked any more. When the
    // user declines, the return above leaves it unchanged.
    DaaId = -1;
    RetirerLienGED();
  };
  BoutonGED->SurApresSupprimerDoc = [this](bool Ok, int32_t) {
    if (Ok) RetirerLienGED();
  };
  lged->addWidget(BoutonGED);
  PanelGED->setVisible(false);
  bas->addWidget(PanelGED);
  bas->addStretch(1);
  BitBtnFermer = new QPushButton("&Fermer", this);
  bas->addWidget(BitBtnFermer);
  l->addLayout(bas);

  PopupMenuLigneEcriture = new QMenu(this);
  MenuItemCorrection = PopupMenuLigneEcriture->addAction(QString::fromUtf8("&Correction d'anomalie"));
  MenuItemSupprimer = PopupMenuLigneEcriture->addAction("&Supprimer");
  PopupMenuLigneEcriture->addSeparator();
  MenuItemModifDteJnl = PopupMenuLigneEcriture->addAction("Modifier date et/ou journal...");
  PopupMenuLigneEcriture->addSeparator();
  MenuItemCopier = PopupMenuLigneEcriture->addAction(QString::fromUtf8("Copier l'écriture"));
  MenuItemSepGED = PopupMenuLigneEcriture->addSeparator();
  // The document button's commands on the line under the cursor.
  const std::pair<QAction**, QAction*> ged[] = {
      {&MenuItemOuvrirDocument, BoutonGED->MenuItemOuvrirDoc},
      {&MenuItemLierDocument, BoutonGED->MenuItemLierDoc},
      {&MenuItemSupprimerLienDocument, BoutonGED->MenuItemSupprimerLien},
      {&MenuItemSupprimerDocument, BoutonGED->MenuItemSupprimerDoc},
      {&MenuItemCollerDocument, BoutonGED->MenuItemCollerDoc}};
  // Each menu item triggers the button's own action, so the menu and the button share one
  // behaviour. A disabled QAction ignores trigger, which is why PreparerMenuGEDLigne copies the
  // enabled state as well.
  for (const auto& [item, duBouton] : ged) {
    *item = PopupMenuLigneEcriture->addAction(duBouton->text());
    connect(*item, &QAction::triggered, duBouton, &QAction::trigger);
  }
  MenuItemOuvrirDocument->setText("&Ouvrir le document");
  MenuItemLierDocument->setText("Lier un document...");
  MenuItemSupprimerLienDocument->setText("Supprimer le lien avec ce document...");
  MenuItemSupprimerDocument->setText("Supprimer ce document de la G.E.D...");
  MenuItemCollerDocument->setText("Coller un document");
  DBGridLIGNE_ECRITURE->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGridLIGNE_ECRITURE, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    // The menu needs management to be active when it is asked for, whatever the policy says.
    if (DBGridLIGNE_ECRITURE->contextMenuPolicy() != Qt::CustomContextMenu || !Gestion()) return;
    MenuItemCopier->setEnabled(!QueryLIGNE_ECRITURE.IsEmpty());
    PreparerMenuGEDLigne();
    PopupMenuLigneEcriture->popup(DBGridLIGNE_ECRITURE->viewport()->mapToGlobal(P));
  });
  connect(MenuItemCorrection, &QAction::triggered, this, &TFormVisuEcr::Corriger);
  connect(MenuItemSupprimer, &QAction::triggered, this, &TFormVisuEcr::Supprimer);
  connect(MenuItemCopier, &QAction::triggered, this, &TFormVisuEcr::CopierEcriture);
  connect(MenuItemModifDteJnl, &QAction::triggered, this, &TFormVisuEcr::ModifierDateJournal);
  connect(BitBtnModifDteJnl, &QPushButton::clicked, this, &TFormVisuEcr::ModifierDateJournal);
  connect(BitBtnBdxRemiseCheque, &QPushButton::clicked, this, &TFormVisuEcr::BordereauRemiseCheque);
  connect(BitBtnModifier, &QPushButton::clicked, this, &TFormVisuEcr::Corriger);
  connect(BitBtnSupprimer, &QPushButton::clicked, this, &TFormVisuEcr::Supprimer);
  connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);
  connect(DBGridLIGNE_ECRITURE, &QAbstractItemView::doubleClicked, this, [this] {
    if (Gestion()) Corriger();
  });
  connect(EditRecherche, &QLineEdit::textChanged, this, [this] { Rechercher(); });
  for (QRadioButton* r : {RadioDate, RadioPiece, RadioCompte, RadioLibelle, RadioFacture})
    connect(r, &QRadioButton::clicked, this, [this] {
      // Clearing the text calls Rechercher through textChanged, which returns at once on an empty
      // text, so the current row does not move.
      EditRecherche->clear();
      // After the arrow keys' own move of the focus onto the button.
      QMetaObject::invokeMethod(EditRecherche, [this] { EditRecherche->setFocus(); }, Qt::QueuedConnection);
    });
  DBGridLIGNE_ECRITURE->installEventFilter(this);
  SetGestion(false);
  ApresCreation();
}

TFormVisuEcr::~TFormVisuEcr() {
  // The callback is removed and the grid detached first, so that the end of the table cannot call
  // into widgets that are going away.
  QueryLIGNE_ECRITURE.AfterScroll = nullptr;
  DBGridLIGNE_ECRITURE->SetDataSource(nullptr);
  FSource.SetDataSet(nullptr);
}

// isHidden reads the panel's own flag, so the answer is right before the window is on screen too;
// isVisible would be false until then.
bool TFormVisuEcr::Gestion() const { return !PanelGestion->isHidden(); }

// The request is remembered apart from its effect: on a locked dossier FGestionDemandee can be
// true while the panel and the context menu stay off.
void TFormVisuEcr::SetGestion(bool Valeur) {
  FGestionDemandee = Valeur;
  PanelGestion->setVisible(Valeur && FDossierLibre);
  DBGridLIGNE_ECRITURE->setContextMenuPolicy(Valeur && FDossierLibre ? Qt::CustomContextMenu : Qt::NoContextMenu);
  // Out of management the document button only opens the linked document.
  BoutonGED->Menus = Valeur ? TMenus{lmOuvrirDoc, lmLierDoc, lmSupprimerLien, lmSupprimerDoc, lmCollerDoc}
                            : TMenus{lmOuvrirDoc};
}

// Replaces the content of the in-memory table with the lines of the given entries. The codes and
// the journal type are kept so that Recharger and the document link changes can run the same load
// again.
void TFormVisuEcr::Charger(const std::vector<int32_t>& Codes, const std::string& TypeJournal) {
  FCodes = Codes;
  FTypeJournal = TypeJournal;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteVisuEcr(Codes, TypeJournal), false);
  q->Open();
  QueryLIGNE_ECRITURE.DisableControls();
  const auto apres = QueryLIGNE_ECRITURE.AfterScroll;
  // Taken off during the filling, otherwise each appended row could run the journal lookup and a
  // repaint. It is put back before First, so the arrival on the first row can still be handled
  // normally.
  QueryLIGNE_ECRITURE.AfterScroll = nullptr;
  QueryLIGNE_ECRITURE.EmptyTable();
  for (q->First(); !q->Eof(); q->Next()) {
    QueryLIGNE_ECRITURE.Append();
    // A column asked with its table ("LIGNE_ECRITURE.ECR_CODE") may come back under that name, or numbered
    // ("ECR_CODE:1") where the join holds the name twice.
    for (int i = 0; i < q->FieldCount(); ++i) {
      const TField* source = q->Fields()[i];
      std::string nom = source->FieldName();
      // Both forms are reduced to the bare name: "LIGNE_ECRITURE.ECR_CODE" loses everything up to
      // the dot, and "ECR_CODE:1" everything from the colon, so each gives "ECR_CODE".
      if (const size_t point = nom.rfind('.'); point != std::string::npos) nom.erase(0, point + 1);
      if (const size_t deux = nom.find(':'); deux != std::string::npos) nom.erase(deux);
      // Columns with no matching field are skipped, and so are nulls: the field stays null, which
      // the colour rules rely on for ECR_IVOLTA and ECR_DATE_VAL. It also keeps a null duplicate
      // from erasing a value already copied.
      if (TField* cible = QueryLIGNE_ECRITURE.FindField(nom); cible && !source->IsNull()) cible->SetValue(source->Value());
    }
    // A day that does not exist in its month shows an empty date rather than failing the display.
    const TDateTime d = DateLigneVisu(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                      q->FieldByName("LE_JOUR").AsInteger());
    if (d != 0) QueryLIGNE_ECRITURE.FieldByName("LE_DATE").SetAsDateTime(d);
    // The star marks a line whose LE_LETP1 is ticked: "AB" is shown as "AB*". LE_LET keeps the
    // plain code, which is what the colours and the deletion checks read.
    QueryLIGNE_ECRITURE.FieldByName("LE_LET_AFF")
        .SetAsString(q->FieldByName("LE_LET").AsString() + (Coche(q->FieldByName("LE_LETP1")) ? "*" : ""));
    QueryLIGNE_ECRITURE.Post();
  }
  QueryLIGNE_ECRITURE.AfterScroll = apres;
  QueryLIGNE_ECRITURE.First();
  QueryLIGNE_ECRITURE.EnableControls();
  // Set explicitly so that it is right for an empty result too, without depending on AfterScroll
  // having run.
  FEcrCode = QueryLIGNE_ECRITURE.IsEmpty() ? 0 : QueryLIGNE_ECRITURE.FieldByName("ECR_CODE").AsInteger();
}

void TFormVisuEcr::Recharger() {
  // Saved before the load, because Charger resets FEcrCode to the first row's entry. If the entry
  // is gone, the search finds nothing for it.
  const int32_t ecr = FEcrCode;
  Charger(FCodes, FTypeJournal);
  if (ecr > 0) QueryLIGNE_ECRITURE.Locate("ECR_CODE", {Variant(ecr)}, {});
}

// Shows one entry with the cursor on the asked line, or failing a line code, on a line of the
// asked account. Nothing opens for a code of zero or less, or when the load returns no line. A
// window already on screen is refused with a message, since its table would be replaced under the
// user.
void TFormVisuEcr::AfficherEcriture(int32_t EcrCode, int32_t LeCode, const std::string& CptCode) {
  if (isVisible()) {
    KelMessageDlg::Afficher("Une fenêtre de visualisation d'écriture est déjà ouverte, impossible d'en ouvrir une "
                            "autre !",
                            mtWarning, mbOKSeul);
    return;
  }
  if (EcrCode <= 0) return;
  const TJournalVisuEcr j = TrouverEcritureVisu(EcrCode);
  FJournal = j.Code;
  Charger({EcrCode}, j.Type);
  if (QueryLIGNE_ECRITURE.IsEmpty()) return;
  // The entry's code, year and month are the same on all its lines and can be read from the first
  // one. The line code and the day belong to a line, so they are read only after the cursor has
  // been placed.
  FNumEcr = QueryLIGNE_ECRITURE.FieldByName("ECR_CODE").AsInteger();
  FAnnee = QueryLIGNE_ECRITURE.FieldByName("ECR_ANNEE").AsInteger();
  FMois = QueryLIGNE_ECRITURE.FieldByName("ECR_MOIS").AsInteger();
  if (LeCode > 0)
    QueryLIGNE_ECRITURE.Locate("LE_CODE", {Variant(LeCode)}, loCaseInsensitive);
  else if (!CptCode.empty())
    QueryLIGNE_ECRITURE.Locate("CPT_CODE", {Variant(CptCode)}, loCaseInsensitive);
  FLeCode = QueryLIGNE_ECRITURE.FieldByName("LE_CODE").AsInteger();
  FJour = QueryLIGNE_ECRITURE.FieldByName("LE_JOUR").AsInteger();
  if (FCacherBoutons) {
    PanelRecherche->hide();
    // Hiding this panel also turns management off, because Gestion reads the panel's state;
    // showEvent then removes the context menu as well.
    PanelGestion->hide();
  }
  // show returns immediately, so in a free window the caller goes on while it is open;
  // ExecuterModal holds the caller until the close.
  if (FAfficherEnFenetreLibre) {
    show();
    return;
  }
  ExecuterModal(*this);
}

// Shows several entries in one modal list. The journal is looked up for the first code alone, and
// the title, the VAT column and the query's journal type follow it for the whole list. An empty
// list throws; a first code of zero or less opens nothing.
void TFormVisuEcr::AfficherMultiEcriture(const TListeEntier& ListeEcr) {
  if (ListeEcr.Count() == 0) throw EGestion("Visualisation d'écriture : aucune écriture spécifiée !");
  const int32_t premier = ListeEcr.LElements(0);
  if (premier <= 0) return;
  const TJournalVisuEcr j = TrouverEcritureVisu(premier);
  FJournal = j.Code;
  std::vector<int32_t> codes;
  for (int32_t i = 0; i < ListeEcr.Count(); ++i) codes.push_back(ListeEcr.LElements(i));
  // The free-window and hidden-panels options belong to the single display.
  const bool libre = FAfficherEnFenetreLibre, cacher = FCacherBoutons;
  FAfficherEnFenetreLibre = FCacherBoutons = false;
  // The destructor does the cleaning up on every way out, a failed load included. Restoring the
  // two options is needed because they are switched off for this display and Fermeture clears them
  // again at the close.
  struct TFermer {
    TFormVisuEcr& F;
    bool Libre, Cacher;
    ~TFermer() {
      F.QueryLIGNE_ECRITURE.EmptyTable();
      F.SetAfficherEnFenetreLibre(Libre);
      F.SetCacherBoutons(Cacher);
    }
  } fermer{*this, libre, cacher};
  Charger(codes, j.Type);
  if (!QueryLIGNE_ECRITURE.IsEmpty()) {
    FNumEcr = QueryLIGNE_ECRITURE.FieldByName("ECR_CODE").AsInteger();
    FAnnee = QueryLIGNE_ECRITURE.FieldByName("ECR_ANNEE").AsInteger();
    FMois = QueryLIGNE_ECRITURE.FieldByName("ECR_MOIS").AsInteger();
    FLeCode = QueryLIGNE_ECRITURE.FieldByName("LE_CODE").AsInteger();
    FJour = QueryLIGNE_ECRITURE.FieldByName("LE_JOUR").AsInteger();
  }
  ExecuterModal(*this);
}

void TFormVisuEcr::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Starts at false for each showing; the operations that may change the entry set it so that the
  // caller knows to reload.
  FModificationPossible = false;
  // Management needs the request, the panel not hidden and the user's right on the dossier.
  // SetGestion stores the outcome as the new request, so after a refusal the caller has to ask
  // again.
  SetGestion(FGestionDemandee && Gestion() &&
             AutoriserFonctionDossier(CodeCollaborateur(), "CCOR", CodeDossierEnCours()));
  setWindowTitle(QString::fromStdString("Visualisation des écritures - " + FJournal));
  const bool factures = NumerotationFactureActive();
  DBGridLIGNE_ECRITURE->setColumnHidden(2, !factures);
  RadioFacture->setEnabled(factures);
  // Without invoice numbering the column is hidden and the choice disabled, so a search left on
  // invoices goes back to dates.
  if (!factures && RadioFacture->isChecked()) RadioDate->setChecked(true);
  DBGridLIGNE_ECRITURE->setColumnHidden(4, !JournalAvecGestionTVA(FJournal));
  const bool devises = MultiDevise();
  // Columns 11 to 14 are the currency letter, the rate and the two origin amounts, which only mean
  // something in a multi-currency dossier.
  for (int c = 11; c < 15; ++c) DBGridLIGNE_ECRITURE->setColumnHidden(c, !devises);
  // The document store: its column and, unless the window is modeless, its panel.
  const bool ged = BoutonGED->GedAutorisee();
  DBGridLIGNE_ECRITURE->setColumnHidden(ColonneGED, !ged);
  PanelGED->setVisible(ged && !FCacherBoutons && !FAfficherEnFenetreLibre);
  // Comes after the columns are shown or hidden, since the label's width is what the visible ones
  // leave.
  DimensionnerLibelle();
  DBGridLIGNE_ECRITURE->setFocus();
}

// Puts the one-time options back for the next display. A close also hides the window, so this can
// run twice in a row; it only sets fixed states, so the second run changes nothing.
// FModificationPossible is left as it is for the caller.
void TFormVisuEcr::Fermeture() {
  FLeCode = 0;
  FAfficherEnFenetreLibre = false;
  FCacherBoutons = false;
  PanelRecherche->show();
  SetGestion(FGestionDemandee);
}

void TFormVisuEcr::closeEvent(QCloseEvent* Event) {
  TFicheBDD::closeEvent(Event);
  // A close refused by the base class keeps the window open, so its options must stay.
  if (Event->isAccepted()) Fermeture();
}

void TFormVisuEcr::hideEvent(QHideEvent* Event) {
  TFicheBDD::hideEvent(Event);
  Fermeture();
}

void TFormVisuEcr::DimensionnerLibelle() {
  int reste = DBGridLIGNE_ECRITURE->width() - 46;
  for (int c = 0; c < 15; ++c)
    if (c != 5 && !DBGridLIGNE_ECRITURE->isColumnHidden(c)) reste -= DBGridLIGNE_ECRITURE->columnWidth(c);
  // The label takes the remaining width, with a floor of 130. With a grid 960 wide and 700 taken
  // by the other visible columns, it gets 960 - 46 - 700 = 214; with 850 taken, 64 is left and 130
  // is used.
  DBGridLIGNE_ECRITURE->setColumnWidth(5, std::max(reste, 130));
}

bool TFormVisuEcr::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridLIGNE_ECRITURE && Event->type() == QEvent::Resize) DimensionnerLibelle();
  if (Objet == DBGridLIGNE_ECRITURE && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // Handled before the grid sees the key, because a Qt item view answers Ctrl+C by copying the
    // text of the current cell, which would take the place of the whole entry.
    if (k->key() == Qt::Key_C && (k->modifiers() & Qt::ControlModifier)) {
      CopierEcriture();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormVisuEcr::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_F && (Event->modifiers() & Qt::ControlModifier)) {
    EditRecherche->setFocus();
    return;
  }
  TFicheBDD::keyPressEvent(Event);
}

// Rebuilt from the year, month and day rather than read from LE_DATE, which Charger leaves empty
// when the day does not exist in the month.
TDateTime TFormVisuEcr::DateLigne() {
  return DateLigneVisu(QueryLIGNE_ECRITURE.FieldByName("ECR_ANNEE").AsInteger(),
                       QueryLIGNE_ECRITURE.FieldByName("ECR_MOIS").AsInteger(),
                       QueryLIGNE_ECRITURE.FieldByName("LE_JOUR").AsInteger());
}

// Opens the current entry in an entry form once every check has passed. The checks run one after
// another and the first refusal stops the method, so nothing is opened or reloaded in that case.
void TFormVisuEcr::Corriger() {
  if (!Gestion() || QueryLIGNE_ECRITURE.IsEmpty()) return;
  const TDateTime date = DateLigne();
  if (RefusVerrouEntrepriseVisu(date) || RefusJournalVisu(FJournal, ojModification, date)) return;
  const int32_t ecr = QueryLIGNE_ECRITURE.FieldByName("ECR_CODE").AsInteger();
  const int32_t ligne = QueryLIGNE_ECRITURE.FieldByName("LE_CODE").AsInteger();
  if (!EcritureModifiable(ecr)) return;
  if (RefusModifEcritureEIC(QueryLIGNE_ECRITURE.FieldByName("ECR_EIC").AsInteger())) return;
  // rfind from position 0 tests the beginning alone: "DAZ1" asks the question, "1DAZ" does not.
  if (QueryLIGNE_ECRITURE.FieldByName("ECR_REF").AsString().rfind("DAZ", 0) == 0 &&
      !Confirmer("Cette écriture a été générée par un outil de révision intégré, êtes-vous sûr ?", mbYesNo))
    return;
  if (RefusEditionDefinitiveVisu(date)) return;
  if (SaisieEcritureOuverte()) {
    KelMessageDlg::Afficher("Une fenêtre de saisie d'écriture est déjà ouverte, impossible d'en ouvrir une autre !",
                            mtWarning, mbOKSeul);
    return;
  }
  // The grid entry's form lies in a library above this one: the program's window start-up installs it. Without it
  // the standard form serves.
  // Lettering refused by the caller: the entry form opened here offers none, and gets it back on its return.
  std::optional<TLettrageSaisieSuspendu> sansLettrage;
  if (!FAutoriserLettrage) sansLettrage.emplace();
  // Both conditions are needed: a dossier set to grid entry still uses the standard form when the
  // grid one has not been installed.
  if (ModeSaisieDossier() == 1 && CorrectionSaisieGrilleInstallee()) {
    CorrigerDansSaisieGrille(ecr, ligne, FAutoriserLettrage);
  } else {
    TFormSaisieEcr saisie;
    saisie.SetFermerAuto(true);
    saisie.AfficherFeuille(ecr, ligne);
  }
  // Ends the suspension before the lines are read again; if the form throws, the optional's
  // destructor ends it instead.
  sansLettrage.reset();
  // Set whether or not the user saved something, since the form's outcome is not examined here.
  FModificationPossible = true;
  Recharger();
}

// Shared by the deletion and the date or journal change; true means stop. It answers true without
// a message of its own when management is off or the table is empty. The operation is passed on
// because the journal's refusal depends on it.
bool TFormVisuEcr::RefusEcritureBloquee(TOperationJournal Operation) {
  if (!Gestion() || QueryLIGNE_ECRITURE.IsEmpty()) return true;
  const TDateTime date = DateLigne();
  if (RefusVerrouEntrepriseVisu(date) || RefusJournalVisu(FJournal, Operation, date)) return true;
  if (EcritureBloquee(QueryLIGNE_ECRITURE.FieldByName("ECR_CODE").AsInteger(), true)) return true;
  if (RefusModifEcritureEIC(QueryLIGNE_ECRITURE.FieldByName("ECR_EIC").AsInteger())) return true;
  return RefusEditionDefinitiveVisu(date);
}

void TFormVisuEcr::Supprimer() {
  if (RefusEcritureBloquee(ojSuppression)) return;
  const int32_t ecr = QueryLIGNE_ECRITURE.FieldByName("ECR_CODE").AsInteger();
  if (!Confirmer("Etes-vous sûr de vouloir supprimer cette écriture ?", mbYesNo)) return;
  if (!Confirmer("ATTENTION ! Cette opération va supprimer le bordereau ou la pièce !", mbOKCancel)) return;
  const bool partiel = Coche(QueryLIGNE_ECRITURE.FieldByName("LE_LET_PARTIEL"));
  const bool lettree = !Trim(QueryLIGNE_ECRITURE.FieldByName("LE_LET").AsString()).empty();
  // A line reconciled and partly lettered gets both this question and the next one; a fully
  // lettered line gets this one, and a partly lettered line that is not reconciled only the next.
  // The flags are those of the current line, although the whole entry is deleted.
  if ((!QueryLIGNE_ECRITURE.FieldByName("LE_RAPP").IsNull() || (lettree && !partiel)) &&
      !Confirmer("ATTENTION : Cette ligne est rapprochée et/ou lettrée ! Voulez vous continuer ?", mbOKCancel))
    return;
  if (lettree && partiel &&
      !Confirmer("ATTENTION : Cette ligne est lettrée partiellement ! Voulez vous continuer ?", mbOKCancel))
    return;
  // Whatever the engine does from here (deletion, reversal, a failure half way), the caller reloads its data.
  FModificationPossible = true;
  TErreurEcriture resultat = SupprimerEcriture(ecr, false, true, nullptr, true, false, true, false);
  // The codes left out were told by the engine's own checks, or answered by the user (a reversal declined).
  if (resultat != eeOk && resultat != eeCptSurpervise && resultat != eeEcritureValidee && resultat != eeJournalBloque &&
           resultat != eeEcritureBloquee)
    AfficherErreurEcriture(resultat, this);
  Recharger();
  // When the deleted entry was the only one shown there is nothing left to display; in a list, the
  // other entries stay on screen.
  if (QueryLIGNE_ECRITURE.IsEmpty()) close();
}

void TFormVisuEcr::ModifierDateJournal() {
  if (RefusEcritureBloquee(ojModification)) return;
  const int32_t ecr = QueryLIGNE_ECRITURE.FieldByName("ECR_CODE").AsInteger();
  // Visible windows alone count, so a form of this class that exists but is hidden does not block
  // the command.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && qobject_cast<TFormModifDteJnl*>(w) != nullptr) {
      KelMessageDlg::Afficher("Une fenêtre de modification d'écriture est déjà ouverte, impossible d'en ouvrir une "
                              "autre !",
                              mtWarning, mbOKSeul);
      return;
    }
  TFormModifDteJnl modif;
  modif.SetEcrCode(ecr);
  modif.SetLibelleEcriture(QueryLIGNE_ECRITURE.FieldByName("LE_LIB").AsString());
  // Leaving the window other than by OK neither reloads the lines nor reports a change.
  if (modif.AfficherFeuille() != mrOk) return;
  FModificationPossible = true;
  Recharger();
}

void TFormVisuEcr::BordereauRemiseCheque() {
  // The button's enabled state, refreshed by AfterScroll, serves here as the test of the entry's
  // journal.
  if (QueryLIGNE_ECRITURE.IsEmpty() || !BitBtnBdxRemiseCheque->isEnabled()) return;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && qobject_cast<TFormGestionBordereau*>(w) != nullptr) {
      KelMessageDlg::Afficher("Une fenêtre de remise de chèque est déjà ouverte, impossible d'en ouvrir une autre !", mtWarning, mbOKSeul);
      return;
    }
  GenererBordereauRemiseChequeSaisie(QueryLIGNE_ECRITURE.FieldByName("ECR_CODE").AsInteger());
}

// Copies the whole entry of the current line, not the line. It changes nothing in the entry, so it
// does not ask for management and Ctrl+C works in plain viewing too.
void TFormVisuEcr::CopierEcriture() {
  if (QueryLIGNE_ECRITURE.IsEmpty()) return;
  TListeEntier codes;
  codes.Ajouter(QueryLIGNE_ECRITURE.FieldByName("ECR_CODE").AsInteger());
  CopierEcrituresPressePapier(codes);
}

void TFormVisuEcr::Rechercher() {
  const std::string texte = EditRecherche->text().toStdString();
  if (texte.empty()) return;
  if (RadioDate->isChecked()) {
    TDateTime d = 0;
    // The search runs at each keystroke, so a date that cannot be read yet is passed over in
    // silence.
    if (!TryStrToDate(texte, d)) return;
    // Fixed places after the check, as the regional short format writes them; a missing year is this year's.
    int a = 0, m = 0, j = 0;
    DecodeDate(Now(), a, m, j);
    // "05/03/2024" gives day 5, month 3 and year 2024. "05/03", shorter than ten characters, keeps
    // the current year decoded above.
    j = Nombre(texte, 0, 2);
    m = Nombre(texte, 3, 2);
    if (texte.size() >= 10) a = Nombre(texte, 6, 4);
    // The three values follow the order of the field names in the key.
    QueryLIGNE_ECRITURE.Locate("LE_JOUR;ECR_MOIS;ECR_ANNEE", {Variant(j), Variant(m), Variant(a)}, {});
    return;
  }
  const char* champ = RadioPiece->isChecked()    ? "LE_PIECE"
                      : RadioFacture->isChecked() ? "LE_FACTURE"
                      : RadioCompte->isChecked()  ? "CPT_CODE"
                                                  : "LE_LIB";
  // A partial key lets the cursor move while the user types: "411" is enough to reach an account
  // such as "411000".
  QueryLIGNE_ECRITURE.Locate(champ, {Variant(texte)}, loPartialKey);
}

// ---- Document store --------------------------------------------------------------------------------------------

std::string TFormVisuEcr::LienGEDLigne() {
  TMemTable& t = QueryLIGNE_ECRITURE;
  // A line without a journal type counts as unlinked, whatever its link fields hold.
  if (!t.Active() || t.IsEmpty() || Trim(t.FieldByName("JNL_TYPE").AsString()).empty()) return std::string();
  const std::string ligne = Trim(t.FieldByName("LE_GED").AsString());
  // The line's own link wins; the entry's link serves only when the line has none.
  return !ligne.empty() ? ligne : Trim(t.FieldByName("ECR_GED").AsString());
}

// Prepares the document button for the current row. On an empty table the account, the journal
// type and the document are reset, so nothing from an earlier row remains in use.
void TFormVisuEcr::AvantMenuGED(int32_t& DaaId) {
  TMemTable& t = QueryLIGNE_ECRITURE;
  BoutonGED->Compte.clear();
  if (!t.Active() || t.IsEmpty()) {
    DaaId = -1;
    BoutonGED->SetJnlType(' ');
    BoutonGED->ExerciceGED = tegN;
    return;
  }
  const std::string type = Trim(t.FieldByName("JNL_TYPE").AsString());
  BoutonGED->SetJnlType(type.empty() ? ' ' : type[0]);
  DaaId = IdDocumentLienGED(LienGEDLigne());
  // A line dated after the end of the current financial year files its document under the next
  // one.
  BoutonGED->ExerciceGED = t.FieldByName("LE_DATE").AsDateTime() > FinExercice() ? tegNP1 : tegN;
  // The same split as in StockerLienGED: the entry's code for a "P" journal, the line's code for
  // the others.
  BoutonGED->Criteres = type == "P" ? FormaterCriteresGED("Ecriture", t.FieldByName("ECR_CODE").AsString())
                                    : FormaterCriteresGED("LigneEcriture", t.FieldByName("LE_CODE").AsString());
  BoutonGED->Compte = Trim(t.FieldByName("CPT_CODE").AsString());
}

void TFormVisuEcr::StockerLienGED(int32_t DaaId) {
  TMemTable& t = QueryLIGNE_ECRITURE;
  // A negative identifier means no document, so there is nothing to link; removals go through
  // RetirerLienGED.
  if (DaaId < 0 || !t.Active() || t.IsEmpty()) return;
  const std::string type = Trim(t.FieldByName("JNL_TYPE").AsString());
  // A piece journal links the entry, the others the line.
  if (type == "P")
    AffecterLienGED(true, 'P', t.FieldByName("ECR_CODE").AsInteger(), DaaId);
  else if (!type.empty())
    AffecterLienGED(true, type[0], t.FieldByName("LE_CODE").AsInteger(), DaaId);
  ApresChangementLienGED();
}

// LienGEDLigne falls back from the line's link to the entry's, so clearing just one of them could
// leave a document still shown on the row.
void TFormVisuEcr::RetirerLienGED() {
  TMemTable& t = QueryLIGNE_ECRITURE;
  if (!t.Active() || t.IsEmpty()) return;
  // Both the entry's link and the line's are cleared.
  AffecterLienGED(true, 'P', t.FieldByName("ECR_CODE").AsInteger(), -1);
  AffecterLienGED(true, 'B', t.FieldByName("LE_CODE").AsInteger(), -1);
  ApresChangementLienGED();
}

void TFormVisuEcr::ApresChangementLienGED() {
  // A link changed is a change of the entry for the caller; the lines are read again from their first row.
  FModificationPossible = true;
  Charger(FCodes, FTypeJournal);
  // The load has put the cursor on the first row, so the button is given that row's document.
  BoutonGED->SetDaaId(QueryLIGNE_ECRITURE.IsEmpty() ? -1 : IdDocumentLienGED(LienGEDLigne()));
  DBGridLIGNE_ECRITURE->viewport()->update();
}

void TFormVisuEcr::PreparerMenuGEDLigne() {
  const bool ged = BoutonGED->GedAutorisee();
  const bool client = DataModuleBDDCommun().ModeAccesClient();
  // Called before the states are copied, because suivre reads the enabled state of the button's
  // own actions.
  if (ged) BoutonGED->PopupMenuGEDPopup();
  const auto suivre = [](QAction* Item, QAction* DuBouton, bool Visible) {
    Item->setVisible(Visible);
    // A hidden item is disabled as well, so it cannot be triggered by other means.
    Item->setEnabled(Visible && DuBouton->isEnabled());
  };
  suivre(MenuItemOuvrirDocument, BoutonGED->MenuItemOuvrirDoc, ged);
  // In client access, linking and unlinking need the "TGED" right, while deleting and pasting a
  // document are not offered at all.
  const bool lier = ged && (!client || AutoriserFonction("TGED"));
  suivre(MenuItemLierDocument, BoutonGED->MenuItemLierDoc, lier);
  suivre(MenuItemSupprimerLienDocument, BoutonGED->MenuItemSupprimerLien, lier);
  suivre(MenuItemSupprimerDocument, BoutonGED->MenuItemSupprimerDoc, ged && !client);
  suivre(MenuItemCollerDocument, BoutonGED->MenuItemCollerDoc, ged && !client);
  MenuItemSepGED->setVisible(ged);
}

}  // namespace kel
