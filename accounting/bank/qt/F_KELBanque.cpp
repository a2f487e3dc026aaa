// The bank-statement desk (see F_KELBanque.h).
#include "accounting/bank/qt/F_KELBanque.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/ExportKELBanque.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_KELPaniere.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "ui/qt/TKELCreerFiches.h"
#include "accounting/bank/U_KELQonto.h"
#include "edi/LectureCRPortails.h"
#include "accounting/bank/qt/E_KELBanqueEditionRelSansCompte.h"
#include "accounting/bank/qt/E_KELBanqueEditionReleve.h"
#include "accounting/bank/qt/E_KELBanqueEditionCheque.h"
#include "accounting/bank/qt/F_KELBanqueAjoutETEBAC.h"
#include "accounting/bank/qt/F_KELBanqueChoixEditionCheque.h"
#include "accounting/bank/qt/F_KELBanqueSelectEditionListeReleve.h"
#include "accounting/bank/qt/F_KELBanqueChSolde.h"
#include "accounting/bank/qt/F_KELBanqueImportFichierOFX.h"
#include "accounting/bank/qt/F_KELBanqueImportFichierTxt.h"
#include "accounting/bank/qt/F_KELBanqueParam.h"
#include "accounting/bank/qt/F_ParamRecupWS.h"
#include "accounting/bank/qt/F_KELBanqueSaisie.h"
#include "accounting/bank/qt/F_KELBanqueSelectTransf.h"
#include "accounting/bank/qt/F_SelectionDateFusion.h"

namespace kel {

namespace {

// The automatic assignment in the wait window it is given (none: no window), one step per account.
void AffecterDansAttente(TAttente* Attente, const TBanquesCabinet& Banques) {
  // The window is optional, so each use of it is guarded. The text is put back at the end because
  // the caller's window stays open after the assignment.
  if (Attente != nullptr) Attente->SetTexte("Traitement des relevés non affectés...");
  AffecterRelevesNonAffectes(Banques, [Attente](int Position, int Maximum) {
    if (Attente == nullptr) return;
    // The maximum is given again at each step, since it arrives with the position and isn't known
    // before the first call.
    Attente->SetValeurMax(Maximum);
    Attente->SetPosition(Position);
  });
  if (Attente != nullptr) Attente->SetTexte("Traitement en cours...");
}

// Holds the one handler that opens a dossier's bank. A local static is built on first use, so
// DefinirGestionBanqueDossier may be called early in the program's start. It is empty until then,
// and callers test it before calling.
TGestionBanqueDossier& GestionBanqueDossierCourante() {
  static TGestionBanqueDossier gestion;
  return gestion;
}

const char* const TitreBureau = "Intégration des relevés bancaires";
const char* const MsgDemande = "Impossible d'effectuer cette opération !\r\nUne demande d'information a été envoyée sur i-Praxova.";
// The holder's name is appended by the callers, which is why the text ends with a space.
const char* const MsgUtilise = "Impossible d'effectuer cette opération !\r\nCe relevé est en cours d'utilisation par ";
const char* const MsgAutreDossier = "Vous ne pouvez pas modifier le contenu d'un relevé autre que celui du dossier en cours !";
const char* const MsgAucun = "Aucun relevé sélectionné !";

// One title per column, in the order of the column constants. AfficherGrille fills its texts by
// the same positions, so adding a column means changing the constants, this table and that one
// together.
const char* const Titres[TFormKELBanque::cNombre] = {"",           "Cabinet",    "Code dossier",  "Banque",        "Compte bancaire",
                                                      "Jnl",        "Date début", "Date fin",      "Solde initial", "Solde final",
                                                      "%Av.",       "Transfert",  "Tâche",         "Nom du fichier", "Utilisateur",
                                                      "Code"};

QString Qs(const std::string& T) { return QString::fromStdString(T); }

// The desk's pictures, painted here at 16 pixels: the tick of the first column ("check" ticked, "Checkbox"
// not), the open folder of a statement with a request or a hold ("dossier_ouvert"), the print menu
// ("Imprimer") and the dossier filter's clearing ("Retirer_tout"). Cells and buttons also carry the name, so
// that tests and accessibility read what is shown.
QPixmap DessinImage(const std::string& Nom) {
  // Starts from a transparent picture, so a name not handled below gives an empty icon rather than
  // an error.
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter d(&p);
  d.setRenderHint(QPainter::Antialiasing);
  if (Nom == "check" || Nom == "Checkbox") {
    d.setPen(QPen(QColor(90, 90, 90), 1));
    d.setBrush(Qt::white);
    d.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (Nom == "check") {
      d.setPen(QPen(QColor(0, 150, 0), 2.5));
      d.drawPolyline(QPolygonF({QPointF(4, 7.5), QPointF(7, 11), QPointF(12, 4)}));
    }
  } else if (Nom == "dossier_ouvert") {
    d.setPen(QPen(QColor(150, 100, 0), 1));
    d.setBrush(QColor(230, 180, 40));
    d.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(6, 3), QPointF(7, 5), QPointF(13, 5), QPointF(13, 13), QPointF(1, 13)}));
    d.setBrush(QColor(250, 215, 90));
    d.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(15, 7), QPointF(13, 13), QPointF(1, 13)}));
  } else if (Nom == "Imprimer") {
    d.setPen(QPen(QColor(60, 60, 60), 1));
    d.setBrush(Qt::white);
    d.drawRect(QRectF(4.5, 1.5, 7, 5));
    d.setBrush(QColor(150, 150, 150));
    d.drawRect(QRectF(1.5, 6.5, 13, 6));
    d.setBrush(Qt::white);
    d.drawRect(QRectF(4.5, 10.5, 7, 4));
  } else if (Nom == "Retirer_tout") {
    d.setPen(QPen(QColor(200, 0, 0), 2.5));
    d.drawLine(QPointF(3, 3), QPointF(13, 13));
    d.drawLine(QPointF(13, 3), QPointF(3, 13));
  }
  return p;
}

// The name is also kept as the property "Image", since an icon can't be asked afterwards which
// drawing it holds.
void Illustrer(QPushButton* Bouton, const char* Nom) {
  Bouton->setIcon(QIcon(DessinImage(Nom)));
  Bouton->setProperty("Image", QString(Nom));
}
std::string Jj(TDateTime D) { return FormatDateTime("dd/mm/yyyy", D); }
// True for an explicit yes; closing the question in another way counts as a refusal, which suits
// the commands that delete or merge.
bool Oui(const std::string& Question, TMsgDlgType Type = mtWarning) { return AfficherMessage(Question, Type, mbYesNo) == mrYes; }
void Avertir(const std::string& Texte) { AfficherMessage(Texte, mtWarning, mbOKSeul); }

// The sort key of a column, compared as the list's index compares it.
int ComparerColonne(const TReleveBureau& A, const TReleveBureau& B, int Colonne) {
  // Needs nothing but operator<, so it serves texts, dates and amounts alike, and gives -1, 0 or
  // 1.
  const auto cmp = [](const auto& X, const auto& Y) { return X < Y ? -1 : (Y < X ? 1 : 0); };
  switch (Colonne) {
    case TFormKELBanque::cCab: return cmp(A.Cab, B.Cab);
    case TFormKELBanque::cDos: return cmp(A.Dos, B.Dos);
    case TFormKELBanque::cBqeLib: return cmp(A.BqeLib, B.BqeLib);
    case TFormKELBanque::cBqeCpt: return cmp(A.BqeCpt, B.BqeCpt);
    case TFormKELBanque::cJnl: return cmp(A.Jnl, B.Jnl);
    case TFormKELBanque::cPerf: return cmp(A.Perf, B.Perf);
    case TFormKELBanque::cSldd: return cmp(A.Sldd, B.Sldd);
    case TFormKELBanque::cSldf: return cmp(A.Sldf, B.Sldf);
    case TFormKELBanque::cAvanc: return cmp(A.Avanc, B.Avanc);
    case TFormKELBanque::cTransfert: return cmp(A.Transfert, B.Transfert);
    case TFormKELBanque::cTache: return cmp(A.Iban, B.Iban);
    case TFormKELBanque::cNomFic: return cmp(A.NomFic, B.NomFic);
    case TFormKELBanque::cUtilisateur: return cmp(A.Utilisateur, B.Utilisateur);
    case TFormKELBanque::cCode: return cmp(A.Code, B.Code);
    // The start date is the key for cPerd and for columns without a case of their own, such as the
    // tick column.
    default: return cmp(A.Perd, B.Perd);
  }
}

}  // namespace

// Creates the controls, then the menus and the layout, and connects the signals last. The initial
// ticks are set before the connections exist, so building the window triggers no load; the first
// one comes from showEvent.
TFormKELBanque::TFormKELBanque(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormKELBanque");
  setWindowTitle(TitreBureau);
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  Erreurs.Caption = TitreBureau;

  DBGridKELBanque = new QTableWidget(0, cNombre, this);
  DBGridKELBanque->setObjectName("DBGridKELBanque");
  DBGridKELBanque->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridKELBanque->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridKELBanque->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The right click is handled in eventFilter, which must first move the current row, so the
  // table's own context menu is switched off.
  DBGridKELBanque->setContextMenuPolicy(Qt::NoContextMenu);
  for (int c = 0; c < cNombre; ++c) DBGridKELBanque->setHorizontalHeaderItem(c, new QTableWidgetItem(Titres[c]));
  DBGridKELBanque->horizontalHeader()->setSectionsClickable(true);
  // Keys reach the table and mouse events reach its viewport, so eventFilter has to be installed
  // on both.
  DBGridKELBanque->installEventFilter(this);
  DBGridKELBanque->viewport()->installEventFilter(this);

  // The buttons in their order (the focus follows it): the member, its text, its object name.
  const std::tuple<QPushButton**, const char*, const char*> definitions[] = {
      {&XPBitBtnFermer, "&Fermer", "XPBitBtnFermer"},
      {&XPBitBtnSelectionTous, "Sé&lect. tous", "XPBitBtnSelectionTous"},
      {&XPBitBtnDeselectionTous, "&Désélect. tous", "XPBitBtnDeselectionTous"},
      {&CBoutonListeTransfert, "&Transférer...", "CBoutonListeTransfert"},
      {&CBoutonListeEdition, "Editions", "CBoutonListeEdition"},
      {&XPBitBtnSelectionner, "&Sélectionner", "XPBitBtnSelectionner"},
      {&CBoutonListeOutils, "Outils", "CBoutonListeOutils"},
      {&XPBitBtnModif, "&Modifier...", "XPBitBtnModif"},
      {&XPBitBtnChDos, "Affect. d&ossier...", "XPBitBtnChDos"},
      {&CBoutonListeParametre, "&Paramétrage...", "CBoutonListeParametre"},
      {&CBoutonListeAjout, "&Ajouter", "CBoutonListeAjout"},
      {&XPBitBtnChSolde, "C&hanger soldes...", "XPBitBtnChSolde"},
      {&XPBitBtnSupprimer, "Supprimer", "XPBitBtnSupprimer"},
      {&XPBitBtnFusionner, "Fus&ionner", "XPBitBtnFusionner"},
      {&XPBitBtnFusionMois, "F&usion par mois", "XPBitBtnFusionMois"},
      {&XPBitBtnBqeDossier, "Bqes. Dossiers...", "XPBitBtnBqeDossier"}};
  for (const auto& [bouton, texte, nom] : definitions) {
    *bouton = new QPushButton(texte, this);
    (*bouton)->setObjectName(nom);
  }
  Illustrer(CBoutonListeEdition, "Imprimer");
  XPBitBtnSelectionner->setDefault(true);
  XPBitBtnFusionMois->setToolTip(
      "Ce bouton a pour but de fusionner les relevés par compte et par mois.\r\n\r\nLes cas particuliers suivants seront fusionnés "
      "selon ces règles :\r\nSeront regroupés ensemble :\r\n-  Les relevés non-validés.\r\n-  Les relevés validés.\r\nNe seront pas "
      "regroupés :\r\n-  Les relevés à cheval sur plusieurs mois.\r\n-  Les relevés ayant une tâche i-Praxova rattachée.\r\n-  Les "
      "relevés transférés.\r\n");

  RadioGroupTrf = new QGroupBox("Visualisation des relevés ", this);
  RadioUniquementTransferes = new QRadioButton("Uniquement les transférés", RadioGroupTrf);
  RadioEviterTransferes = new QRadioButton("Eviter les transférés", RadioGroupTrf);
  RadioTous = new QRadioButton("Tous", RadioGroupTrf);
  auto* lr = new QHBoxLayout(RadioGroupTrf);
  for (QRadioButton* r : {RadioUniquementTransferes, RadioEviterTransferes, RadioTous}) lr->addWidget(r);
  // Ticked before the toggled signals are connected, so this doesn't call Recharger.
  RadioEviterTransferes->setChecked(true);
  CheckBoxEnCours = new QCheckBox("Dossier en cours", this);
  CheckBoxEnCours->setChecked(true);
  LabelJnl = new QLabel("Journal", this);
  ComboBoxJnl = new QComboBox(this);
  GroupBoxFiltreDos = new QGroupBox("Filtre dossier", this);
  XPBitBtnChoixFiltreDos = new QPushButton("...", GroupBoxFiltreDos);
  EditFiltreDos = new QLineEdit(GroupBoxFiltreDos);
  EditFiltreDos->setReadOnly(true);
  XPBitBtnEffacerDos = new QPushButton(GroupBoxFiltreDos);
  XPBitBtnEffacerDos->setToolTip("Effacer");
  Illustrer(XPBitBtnEffacerDos, "Retirer_tout");
  auto* lf = new QHBoxLayout(GroupBoxFiltreDos);
  lf->addWidget(EditFiltreDos);
  lf->addWidget(XPBitBtnChoixFiltreDos);
  lf->addWidget(XPBitBtnEffacerDos);

  PopupMenuFiche = new QMenu(this);
  ActionModifier = PopupMenuFiche->addAction("Modifier...");
  ActionSupprimer = PopupMenuFiche->addAction("Supprimer...");
  ActionAffecter = PopupMenuFiche->addAction("Affecter dossier...");
  ActionChangerSoldes = PopupMenuFiche->addAction("Changer soldes...");
  ActionFusionDates = PopupMenuFiche->addAction("Fusionner entre 2 dates...");
  ActionMarquerTransfere = PopupMenuFiche->addAction("Marquer comme transféré");
  PopupMenuFiche->addSeparator();
  ActionSelectionTous = PopupMenuFiche->addAction("Sélectionner tous");
  ActionDeselectionTous = PopupMenuFiche->addAction("Désélectionner tous");
  MenuEditions = new QMenu(this);
  ActionEditionReleve = MenuEditions->addAction("Relevé de la banque...");
  QAction* listeReleves = MenuEditions->addAction("Liste des relevés...");
  ActionEditionNonAffectes = MenuEditions->addAction("Édition des lignes de relevés non affectées...");
  ActionEditionCheques = MenuEditions->addAction("Liste des chèques...");
  MenuOutils = new QMenu(this);
  ActionAffectationAuto = MenuOutils->addAction("Affectation automatique...");
  ActionVentilationAuto = MenuOutils->addAction("Ventilation automatique...");
  ActionDoublons = MenuOutils->addAction("Contrôle des comptes bancaires dupliqués...");
  MenuAjout = new QMenu(this);
  ActionCFONB = MenuAjout->addAction("Format interbancaire (CFONB) ...");
  ActionOFX = MenuAjout->addAction("Fichier OFX...");
  ActionQIF = MenuAjout->addAction("Fichier QIF...");
  ActionQIF->setObjectName("MenuItemFichierQIF");
  ActionTexte = MenuAjout->addAction("Fichiers texte...");
  ActionRecupJedeclare = MenuAjout->addAction("Récupération via Jedeclare");
  ActionRecupSycomore = MenuAjout->addAction("Récupération via Sycomore");
  MenuTransfert = new QMenu(this);
  QAction* formatIN = MenuTransfert->addAction("Format 'IN' ...");
  QAction* formatCSV = MenuTransfert->addAction("Séparateur ';' ...");

  auto* haut = new QHBoxLayout;
  haut->addWidget(RadioGroupTrf);
  haut->addWidget(CheckBoxEnCours);
  haut->addWidget(LabelJnl);
  haut->addWidget(ComboBoxJnl);
  haut->addWidget(GroupBoxFiltreDos);
  auto* boutons = new QGridLayout;
  const QPushButton* const ordre[] = {XPBitBtnSelectionTous, XPBitBtnDeselectionTous, XPBitBtnModif, XPBitBtnChDos, XPBitBtnChSolde,
                                      XPBitBtnSupprimer, XPBitBtnFusionner, XPBitBtnFusionMois, XPBitBtnBqeDossier,
                                      CBoutonListeAjout, CBoutonListeParametre, CBoutonListeOutils, CBoutonListeEdition,
                                      CBoutonListeTransfert, XPBitBtnSelectionner, XPBitBtnFermer};
  int i = 0;
  for (const QPushButton* b : ordre) {
    // Eight buttons to a row: index 7 ends the first row, index 8 goes to row 1, column 0. The
    // const_cast is needed because the array holds const pointers while a layout takes a
    // modifiable widget.
    boutons->addWidget(const_cast<QPushButton*>(b), i / 8, i % 8);
    ++i;
  }
  auto* v = new QVBoxLayout(this);
  v->addLayout(haut);
  v->addWidget(DBGridKELBanque);
  v->addLayout(boutons);
  resize(1100, 600);

  // The accounting program posts the statements itself; the others write an interchange file.
  if (!EstProgrammeBanque()) {
    connect(CBoutonListeTransfert, &QPushButton::clicked, this, [this] { Transferer(); });
  } else {
    CBoutonListeTransfert->setMenu(MenuTransfert);
  }
  connect(formatIN, &QAction::triggered, this, [this] { TransfererFichier(feIN); });
  connect(formatCSV, &QAction::triggered, this, [this] { TransfererFichier(feCSV); });
  CBoutonListeEdition->setMenu(MenuEditions);
  CBoutonListeOutils->setMenu(MenuOutils);
  CBoutonListeAjout->setMenu(MenuAjout);
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // Shared by the two buttons and the two menu entries, so both ways also give the focus back to
  // the list and refresh the command states.
  const auto tous = [this](bool Cocher) {
    CocherTous(Cocher);
    DBGridKELBanque->setFocus();
    ActualiserBoutons();
  };
  connect(XPBitBtnSelectionTous, &QPushButton::clicked, this, [tous] { tous(true); });
  connect(XPBitBtnDeselectionTous, &QPushButton::clicked, this, [tous] { tous(false); });
  connect(ActionSelectionTous, &QAction::triggered, this, [tous] { tous(true); });
  connect(ActionDeselectionTous, &QAction::triggered, this, [tous] { tous(false); });
  connect(XPBitBtnSelectionner, &QPushButton::clicked, this, [this] { Selectionner(); });
  connect(XPBitBtnModif, &QPushButton::clicked, this, [this] { Modifier(); });
  connect(ActionModifier, &QAction::triggered, this, [this] { Modifier(); });
  connect(XPBitBtnChDos, &QPushButton::clicked, this, [this] { AffecterDossier(); });
  connect(ActionAffecter, &QAction::triggered, this, [this] { AffecterDossier(); });
  connect(XPBitBtnChSolde, &QPushButton::clicked, this, [this] { ChangerSoldes(); });
  connect(ActionChangerSoldes, &QAction::triggered, this, [this] { ChangerSoldes(); });
  connect(XPBitBtnSupprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
  connect(ActionSupprimer, &QAction::triggered, this, [this] { Supprimer(); });
  connect(ActionMarquerTransfere, &QAction::triggered, this, [this] { MarquerTransfere(); });
  connect(XPBitBtnFusionner, &QPushButton::clicked, this, [this] { Fusionner(); });
  connect(ActionFusionDates, &QAction::triggered, this, [this] { FusionnerEntreDeuxDates(); });
  connect(XPBitBtnFusionMois, &QPushButton::clicked, this, [this] { FusionParMois(); });
  connect(ActionCFONB, &QAction::triggered, this, [this] { Importer(0); });
  connect(ActionOFX, &QAction::triggered, this, [this] { Importer(1); });
  connect(ActionQIF, &QAction::triggered, this, [this] { Importer(2); });
  connect(ActionTexte, &QAction::triggered, this, [this] { Importer(3); });
  connect(ActionRecupJedeclare, &QAction::triggered, this, [this] { RecupererParService(0); });
  connect(ActionRecupSycomore, &QAction::triggered, this, [this] { RecupererParService(1); });
  connect(CBoutonListeParametre, &QPushButton::clicked, this, [this] { Parametrer(); });
  connect(listeReleves, &QAction::triggered, this, [] {
    TFormKELBanqueSelectEditionListeReleve choix;
    ExecuterModal(choix);
  });
  connect(ActionEditionCheques, &QAction::triggered, this, [] {
    static TFormKELBanqueEditionCheque* edition = nullptr;
    static TFormKELBanqueChoixEditionCheque* choix = nullptr;
    // The static pointers keep both windows from one use to the next. The report is created first
    // because the choice window receives it before it is shown.
    CreerFiches().CreerFiche(edition);
    CreerFiches().CreerFiche(choix);
    choix->SetEdition(edition);
    ExecuterModal(*choix);
  });
  connect(ActionEditionNonAffectes, &QAction::triggered, this, [] {
    static TFormKELBanqueEditionRelSansCompte* edition = nullptr;
    static TFormKELBanqueChoixEditionNonAffecte* choix = nullptr;
    CreerFiches().CreerFiche(edition);
    CreerFiches().CreerFiche(choix);
    choix->SetEdition(edition);
    ExecuterModal(*choix);
  });
  connect(ActionEditionReleve, &QAction::triggered, this, [this] { ImprimerReleves(); });
  connect(ActionDoublons, &QAction::triggered, this, [this] { ControlerComptesDupliques(); });
  connect(XPBitBtnBqeDossier, &QPushButton::clicked, this, [this] { BanqueDossier(); });
  // Called by SupprimerReleves through the member, which lets a caller replace it. The TKELPaniere
  // object is created at the first document to free and then reused; without the client check
  // passing, nothing is done.
  LibererDocumentPaniere = [](int64_t DocId) {
    if (!CabinetAvecClientQuib("")) return;
    static std::unique_ptr<TKELPaniere> paniere;
    if (!paniere) paniere = std::make_unique<TKELPaniere>(msKELBanque, apCOM);
    paniere->LibererDoc(DocId);
  };
  connect(ActionVentilationAuto, &QAction::triggered, this, [this] { VentilationAutomatique(); });
  connect(ActionAffectationAuto, &QAction::triggered, this, [this] { AffectationAutomatique(); });
  // Changing the choice sends toggled twice, off for the old button and on for the new one.
  // Reacting to "on" alone gives one reload per change.
  connect(RadioUniquementTransferes, &QRadioButton::toggled, this, [this](bool On) {
    if (On) Recharger();
  });
  connect(RadioEviterTransferes, &QRadioButton::toggled, this, [this](bool On) {
    if (On) Recharger();
  });
  connect(RadioTous, &QRadioButton::toggled, this, [this](bool On) {
    if (On) Recharger();
  });
  connect(CheckBoxEnCours, &QCheckBox::clicked, this, [this](bool Coche) { CocherEnCours(Coche); });
  connect(XPBitBtnChoixFiltreDos, &QPushButton::clicked, this, [this] { ChoisirFiltreDossier(false); });
  connect(XPBitBtnEffacerDos, &QPushButton::clicked, this, [this] { EffacerFiltreDossier(); });
  connect(ComboBoxJnl, &QComboBox::currentIndexChanged, this, [this](int) {
    // FJournalSuspendu is above zero while the code itself fills or resets the box, so those
    // changes don't reload the list.
    if (FJournalSuspendu == 0) Recharger();
  });
  // A click elsewhere than in the tick column only moves the current row. The tick is kept in
  // Releves and the grid is redrawn from it; the grid holds no state of its own to read back.
  connect(DBGridKELBanque, &QTableWidget::cellClicked, this, [this](int Ligne, int Colonne) {
    if (Colonne != cSelect || Ligne < 0 || Ligne >= static_cast<int>(Releves.size())) return;
    Releves[Ligne].Select = !Releves[Ligne].Select;
    AfficherGrille();
    DBGridKELBanque->setCurrentCell(Ligne, Colonne);
  });
  connect(DBGridKELBanque, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Modifier(); });
  connect(DBGridKELBanque->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) { TitreClique(Colonne); });

  // Default of a replaceable step: RecupererParService calls the member, not the reader directly.
  LireJeDeclare = [](TDateTime Debut, TDateTime Fin, bool NonRecuperes) {
    TWSJDCLectureCR lecteur(EditeurJeDeclare(), "Ledgora", false, tAWsCompta, false);
    lecteur.LectureCR(Debut, Fin, NonRecuperes ? tsNonRecuperer : tsRecuperer, nullptr, false, {tgeReleveBanque}, trTous, false,
                      false, true);
  };
  // Default of a replaceable step as well. The filter and the assignment both go through
  // ChoisirDossier, so installing another function changes both.
  ChoisirDossier = [this](bool AvecNonAffecte, std::string& Cab, std::string& Dos) {
    return ChoisirDossierDefaut(AvecNonAffecte, Cab, Dos);
  };
  ApresCreation();
}

TFormKELBanque::~TFormKELBanque() {
  // These windows are created without a parent, so Qt doesn't delete them with the desk. Deleting
  // a null pointer is harmless, which covers windows that were not opened.
  delete FSaisie;
  delete FSelectTransf;
  delete FChSolde;
}

// Installs the handler called by OuvrirBanqueDossierDuReleve; a later call replaces the earlier
// one.
void DefinirGestionBanqueDossier(TGestionBanqueDossier Gestion) { GestionBanqueDossierCourante() = std::move(Gestion); }
bool GestionBanqueDossierInstallee() { return static_cast<bool>(GestionBanqueDossierCourante()); }

// Finds the bank that matches the statement and passes it to the installed handler. False covers
// three cases: no matching bank, which is announced, no handler installed, and a handler that
// returned false. BanqueDossier reloads nothing in these cases.
bool OuvrirBanqueDossierDuReleve(int32_t Releve, const std::string& Cab, const std::string& Dos) {
  const int32_t bqe = DataModuleKELBank().RecupererCodeBanque(Releve);
  if (bqe == 0) {
    Avertir("Il n'existe aucune banque sur ce dossier correspondant à ce relevé !");
    return false;
  }
  return GestionBanqueDossierInstallee() && GestionBanqueDossierCourante()(Cab, Dos, bqe);
}

// Returns a reference, so the program can set another name before the retrieval reads it.
std::string& EditeurJeDeclare() {
  static std::string editeur = "Praxova";
  return editeur;
}

// The desk is one window for the whole program, created at the first call. A mode such as
// FRapprochement must therefore be set on it before each showing.
TFormKELBanque& FormKELBanque() {
  static TFormKELBanque* fiche = nullptr;
  CreerFiches().CreerFiche(fiche);
  return *fiche;
}

// ---- Opening ---------------------------------------------------------------------------------------------------

void TFormKELBanque::showEvent(QShowEvent* Event) {
  // Everything tied to the open dossier is read again at each showing, because the window is kept
  // between two uses and the dossier may have changed. The order counts: rights and banks first,
  // then the filters, then the list that depends on them.
  TFicheBDD::showEvent(Event);
  Erreurs.Liste().Vider();
  AfficherNonAffectes = AutoriserFonctionSansDossier("TOUV");
  {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT COUNT(*) AS NB FROM COLLABORATEUR");
    q->First();
    // With no collaborator on file there are no rights to check, so the dossiers are not filtered.
    ToutAutoriser = q->Eof() || q->FieldByName("NB").AsInteger() == 0;
  }
  // Forces the list of permitted dossiers to be worked out again at its next use; a list kept from
  // an earlier showing could belong to another collaborator or dossier.
  FDosAutorises.clear();
  FDosAutorisesCharges = false;
  const bool dossier = DossierOuvert();
  DataModuleKELBank().RafraichirQueryKEL_BANQUE_Dossier();
  Taches = dossier ? ChargerTaches() : std::set<int32_t>();
  bool afficherDoublons = false;
  // The daily checks are left out in client access mode; the flags then keep their previous
  // values.
  if (!DataModuleBDDCommun().ModeAccesClient()) {
    const TControleQuotidien c = ControleQuotidienBureau();
    afficherDoublons = c.AfficherDoublons;
    FAfficherAffecterDossiers = c.AfficherAffecterDossiers;
  }
  if (dossier) {
    const std::vector<std::string> doublons = ControlerDoublonsLignes(CodeDossierEnCours());
    if (!doublons.empty()) {
      Erreurs.Liste().Vider();
      for (const std::string& l : doublons) Erreurs.Liste().Ajouter(l);
      MontrerRapport("Controle des doublons de ligne de relevé bancaire.");
    }
  }
  {
    // The banks are loaded inside the opening window because the assignment right after and
    // ChargerGrille later both use them. Running the assignment first would work with the banks of
    // the previous showing.
    TAttente ouverture("AttenteOuverture");
    ouverture.SurTraitement = [this](TAttente* Attente) {
      TAttente banques("AttenteBanques");
      banques.SetTexte("Récupération des banques...");
      banques.SurTraitement = [this](TAttente*) { Banques.Charger(CodeCabinetEnCours()); };
      banques.Executer();
      if (FAfficherAffecterDossiers) AffecterDansAttente(Attente, Banques);
    };
    ouverture.Executer();
  }
  // The assignment is asked for by the daily check, so the request is cleared once handled and
  // reopening the desk doesn't repeat it.
  FAfficherAffecterDossiers = false;
  // The radio buttons are set by code below; their toggled signals would each start a load before
  // the filters are complete.
  for (QRadioButton* r : {RadioUniquementTransferes, RadioEviterTransferes, RadioTous}) r->blockSignals(true);
  if (FRapprochement) {
    setWindowTitle("Sélectionner/Importer le fichier du relevé de la banque");
    // setChecked sends toggled but not clicked, and this box is connected to clicked, so
    // CocherEnCours isn't called and no dossier is asked for.
    CheckBoxEnCours->setChecked(true);
    RadioUniquementTransferes->setChecked(true);
  } else {
    RadioEviterTransferes->setChecked(true);
    setWindowTitle(Qs(CodeCabinetEnCours() + " " + CodeDossierEnCours() + " " + NomDossier() + " - " +
                      "Intégration des relevés bancaires (CFONB)"));
    CheckBoxEnCours->setChecked(dossier);
    if (!dossier) {
      EditFiltreDos->setText(AfficherNonAffectes ? "???" : "");
      CabFiltre = AfficherNonAffectes ? "?" : "";
    }
  }
  for (QRadioButton* r : {RadioUniquementTransferes, RadioEviterTransferes, RadioTous}) r->blockSignals(false);
  // Must come before the load, because ChargerGrille reads the journal filter from the box. The
  // false avoids a second refresh of the dossier's query, already refreshed above.
  ChargerJournaux();
  ChargerGrille(false);
  DBGridKELBanque->setFocus();
  ActualiserBoutons();
  // AppliquerEtat doesn't handle this action, so its state is set here, at each showing.
  ActionDoublons->setEnabled(dossier && AutoriserFonction("CCBD"));
  // Held back until the list is filled, so the warning appears over a complete window.
  if (afficherDoublons) {
    const int32_t n = CompterComptesDupliques();
    if (n > 0)
      Avertir(Format("Il y a %d comptes bancaires dupliqués.\r\nVeuillez cliquer sur le bouton \"Outils\" et choisir\r\n\"Contrôle des "
                     "comptes bancaires dupliqués\" pour consulter le détail.",
                     n));
  }
  if (dossier && FAfficherDoublonsDossier) {
    // Cleared before the check runs, so the duplicates of the dossier are reported once per
    // request.
    FAfficherDoublonsDossier = false;
    ControlerComptesDupliquesDossier();
  }
  // The offer reads the code of the open dossier to work out its period, so it isn't made without
  // one.
  if (dossier) OffrirServiceBancaire();
  // Once the window is on screen, the allocated statements are offered to the automatic posting.
  QTimer::singleShot(0, this, [this] { ComptabiliserRelevesEnAttente(); });
}

// Doesn't touch FCodeReleve, FDateFinReleve and FSoldeFinReleve, so the caller can still read the
// chosen statement after the window has closed.
void TFormKELBanque::hideEvent(QHideEvent* Event) {
  // The next showing is the desk again unless its caller asks otherwise.
  FRapprochement = false;
  FSelectionReleveRapp = false;
  TFicheBDD::hideEvent(Event);
}

// ---- The list --------------------------------------------------------------------------------------------------

std::string TFormKELBanque::Filtre() const { return ComboBoxJnl->currentIndex() > 0 ? ComboBoxJnl->currentText().toStdString() : ""; }

// Turns the controls into a filter, reads the statements, then sorts and draws them. Releves is
// replaced as a whole, so pointers from ReleveCourant are dead after this call and the ticks are
// those of the new rows. Commands that reload copy the code they need first.
void TFormKELBanque::ChargerGrille(bool Rafraichir) {
  TFiltreBureau f;
  const std::string jnl = Filtre();
  // Keeps the journal code in front of the separator: "BQ1 - Banque" gives "BQ1". With "Tous" the
  // text is empty, find returns npos and the filter stays empty.
  f.Journal = jnl.substr(0, jnl.find(" - "));
  // The ticked box overrides the dossier filter and also resets CabFiltre, which would otherwise
  // keep the cabinet of a dossier chosen earlier.
  if (CheckBoxEnCours->isChecked()) {
    f.Dossier = CodeDossierEnCours();
    CabFiltre = CodeCabinetEnCours();
  } else {
    ChargerDossiersAutorises();
    f.Dossier = EditFiltreDos->text().toStdString();
  }
  f.Cabinet = CabFiltre;
  f.Transfert = RadioUniquementTransferes->isChecked() ? vtUniquementTransferes
                : RadioTous->isChecked()               ? vtTous
                                                       : vtEviterTransferes;
  f.ColonneTri = ColumnTri;
  Releves = ChargerRelevesBureau(f, Banques);
  TrierReleves();
  AfficherGrille();
  // The row current before the load may now hold another statement, so the selection restarts at
  // the top.
  if (!Releves.empty()) DBGridKELBanque->setCurrentCell(0, cSelect);
  if (Rafraichir) DataModuleKELBank().RafraichirQueryKEL_BANQUE_Dossier();
}

// The usual end of a command: the list is read again, the keyboard goes back to it and the buttons
// follow the new current row.
void TFormKELBanque::Recharger() {
  ChargerGrille(true);
  DBGridKELBanque->setFocus();
  ActualiserBoutons();
}

// Sorts positions instead of the rows, which gives each row its original rank as a last key, then
// moves the rows into their new order. A column of -1 means that no title was clicked and sorts by
// start date.
void TFormKELBanque::TrierReleves() {
  const int colonne = ColumnTri < 0 ? static_cast<int>(cPerd) : ColumnTri;
  // Equal keys keep the query's order (the list's index breaks ties by the order rows were added).
  std::vector<size_t> ordre(Releves.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::sort(ordre.begin(), ordre.end(), [&](size_t A, size_t B) {
    const int c = ComparerColonne(Releves[A], Releves[B], colonne);
    // The direction turns the key alone: in descending order, two rows with equal keys still stay
    // in the order of the query.
    if (c != 0) return TriDescendant ? c > 0 : c < 0;
    return A < B;
  });
  std::vector<TReleveBureau> tries;
  tries.reserve(Releves.size());
  // Each index occurs once in ordre, so a row is moved from once and no emptied row is read again.
  for (size_t i : ordre) tries.push_back(std::move(Releves[i]));
  Releves = std::move(tries);
}

// Redraws the whole table from Releves, which must already be in display order: row i of the grid
// is Releves[i], and the click handlers rely on that.
void TFormKELBanque::AfficherGrille() {
  const int courante = DBGridKELBanque->currentRow();
  // Repainting is held back while the cells are replaced and given back at the end.
  DBGridKELBanque->setUpdatesEnabled(false);
  DBGridKELBanque->setRowCount(static_cast<int>(Releves.size()));
  for (int i = 0; i < static_cast<int>(Releves.size()); ++i) {
    const TReleveBureau& r = Releves[i];
    // Marks a statement with an information request or one held by a user; a name made of spaces
    // doesn't count as a hold.
    const bool marque = Taches.count(r.Code) > 0 || !Trim(r.Utilisateur).empty();
    const std::string textes[cNombre] = {"",
                                         r.Cab,
                                         r.Dos,
                                         r.BqeLib,
                                         r.BqeCpt,
                                         r.Jnl,
                                         Jj(r.Perd),
                                         Jj(r.Perf),
                                         KELFormater::Nombre(r.Sldd, ktcMonnetaire),
                                         KELFormater::Nombre(r.Sldf, ktcMonnetaire),
                                         r.Valide() ? std::to_string(r.Avanc) : "",
                                         r.Transfere() ? Jj(r.Transfert) : "",
                                         "",
                                         r.NomFic,
                                         r.Utilisateur,
                                         std::to_string(r.Code)};
    for (int c = 0; c < cNombre; ++c) {
      auto* item = new QTableWidgetItem(Qs(textes[c]));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (c == cSldd || c == cSldf) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c == cSelect) {
        const char* image = r.Select ? "check" : "Checkbox";
        item->setIcon(QIcon(DessinImage(image)));
        item->setData(Qt::UserRole, image);
      }
      // Dark green marks a statement validated at 100, red one validated at another percentage.
      // The others keep the default colour.
      if (c == cAvanc && r.Valide()) item->setForeground(r.Avanc == 100 ? QColor(Qt::darkGreen) : QColor(Qt::red));
      // A request and a hold show the same image: a right click there offers the request removal first.
      if (c == cTache && marque) {
        item->setIcon(QIcon(DessinImage("dossier_ouvert")));
        item->setData(Qt::UserRole, "dossier_ouvert");
      }
      // The table takes ownership of the item and deletes the one it replaces, so a redraw doesn't
      // pile up cells.
      DBGridKELBanque->setItem(i, c, item);
    }
  }
  DBGridKELBanque->setUpdatesEnabled(true);
  // Returns to the same row number, not to the same statement. Callers that change the order or
  // the rows set the current cell themselves afterwards.
  if (courante >= 0 && courante < DBGridKELBanque->rowCount()) DBGridKELBanque->setCurrentCell(courante, 0);
}

// Gives -1 when no row is current or when the grid and Releves differ in size, so a result of 0 or
// more can be used as an index.
int TFormKELBanque::LigneCourante() const {
  const int r = DBGridKELBanque->currentRow();
  return r >= 0 && r < static_cast<int>(Releves.size()) ? r : -1;
}

// Points into Releves and is valid until the next load or sort. Null when there is no current row.
const TReleveBureau* TFormKELBanque::ReleveCourant() const {
  const int r = LigneCourante();
  return r < 0 ? nullptr : &Releves[r];
}

// Keeps the sort direction in the title itself, '>' for ascending and '<' for descending. Clicking
// "Banque" repeatedly gives "Banque>", "Banque<", then "Banque>" again.
void TFormKELBanque::TitreClique(int Colonne) {
  for (int c = 0; c < cNombre; ++c) {
    QTableWidgetItem* t = DBGridKELBanque->horizontalHeaderItem(c);
    QFont police = t->font();
    std::string texte = t->text().toStdString();
    if (c == Colonne) {
      ColumnTri = c;
      if (texte.find('>') != std::string::npos) {
        texte.replace(texte.find('>'), 1, "<");
        TriDescendant = true;
      } else {
        if (texte.find('<') != std::string::npos) texte.erase(texte.find('<'), 1);
        texte += ">";
        TriDescendant = false;
      }
      police.setBold(true);
    } else {
      // The other titles lose their mark, so going back to a column starts it in ascending order.
      texte.erase(std::remove(texte.begin(), texte.end(), '<'), texte.end());
      texte.erase(std::remove(texte.begin(), texte.end(), '>'), texte.end());
      police.setBold(false);
    }
    t->setText(Qs(texte));
    t->setFont(police);
  }
  // Sorts the rows already loaded; the database isn't read again and the ticks move with their
  // rows.
  TrierReleves();
  AfficherGrille();
  if (!Releves.empty()) DBGridKELBanque->setCurrentCell(0, cSelect);
}

// Acts on the rows loaded under the present filter, since Releves holds nothing else.
void TFormKELBanque::CocherTous(bool Cocher) {
  for (TReleveBureau& r : Releves) r.Select = Cocher;
  AfficherGrille();
  if (!Releves.empty()) DBGridKELBanque->setCurrentCell(0, cSelect);
}

// Common entry check of the commands on ticked statements. Refus names the flag of the selection
// that forbids the command, for instance DejaVentil for the assignment. The result is a copy, so
// the command keeps its codes even if Selection is worked out again meanwhile.
std::optional<TSelectionReleves> TFormKELBanque::SelectionAdmise(bool TSelectionReleves::*Refus, const char* MessageRefus) {
  const TSelectionReleves& s = ObtenirRelevesSelectionnes();
  if (s.Codes.empty()) {
    Avertir(MsgAucun);
    return std::nullopt;
  }
  if (s.*Refus) {
    Avertir(MessageRefus);
    return std::nullopt;
  }
  return s;
}

const TSelectionReleves& TFormKELBanque::ObtenirRelevesSelectionnes() {
  // The kel:: prefix reaches the free function of the same name; without it the method would find
  // itself.
  Selection = kel::ObtenirRelevesSelectionnes(Releves, CodeDossierEnCours());
  return Selection;
}

bool TFormKELBanque::eventFilter(QObject* Objet, QEvent* Event) {
  // Space ticks or unticks the current row and goes down one row, which lets a run of statements
  // be ticked from the keyboard. On the last row the minimum keeps the selection where it is.
  // Returning true stops the table from handling the key too.
  if (Objet == DBGridKELBanque && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    const int r = LigneCourante();
    if (r >= 0) {
      Releves[r].Select = !Releves[r].Select;
      AfficherGrille();
      DBGridKELBanque->setCurrentCell(std::min(r + 1, static_cast<int>(Releves.size()) - 1), cSelect);
    }
    return true;
  }
  if (Objet == DBGridKELBanque->viewport() && Event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::RightButton) {
    const QPoint p = static_cast<QMouseEvent*>(Event)->position().toPoint();
    const int ligne = DBGridKELBanque->rowAt(p.y());
    // The clicked row becomes current before the menu opens, because the menu's commands work on
    // the current row. Below the last row rowAt gives -1, and ClicDroit then does nothing.
    if (ligne >= 0) DBGridKELBanque->setCurrentCell(ligne, DBGridKELBanque->columnAt(p.x()));
    ClicDroit(ligne, DBGridKELBanque->columnAt(p.x()));
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormKELBanque::ClicDroit(int Ligne, int Colonne) {
  if (Ligne < 0 || Ligne >= static_cast<int>(Releves.size())) return;
  // Outside the task column a right click opens the command menu; in that column it removes a
  // request or a hold.
  if (Colonne != cTache) {
    PopupMenuFiche->popup(QCursor::pos());
    return;
  }
  const int32_t code = Releves[Ligne].Code;
  if (Taches.count(code) > 0) {
    // The request goes first when there is one as well as a hold; a second right click then
    // reaches the hold.
    if (!Oui("Etes-vous sûr de vouloir supprimer la demande d'information de ce relevé ?")) return;
    // Removed from the set in memory and from the store, so a redraw is enough and the list
    // needn't be read again.
    Taches.erase(code);
    SupprimerDemandeInformation(code);
    AfficherGrille();
    return;
  }
  // Asks the store and not the loaded row, whose user name may be out of date. No holder means
  // nothing to release.
  const std::string detenteur = LireUtilisateurReleve(code);
  if (detenteur.empty()) return;
  if (!Oui("Relevé en cours d'utilisation par " + detenteur + ". Etes-vous sûr de vouloir supprimer le blocage ? ", mtConfirmation))
    return;
  PoserVerrouReleve(code, false);
  Recharger();
}

// ---- Filters ---------------------------------------------------------------------------------------------------

void TFormKELBanque::ChargerJournaux() {
  // Filling the box changes its index several times. The counter, raised here and lowered at the
  // end, keeps each change from reloading the list; being a counter, it also allows nested use.
  ++FJournalSuspendu;
  ComboBoxJnl->clear();
  ComboBoxJnl->addItem("Tous");
  ComboBoxJnl->setCurrentIndex(0);
  // The journals offered are read from the open dossier, so the box is hidden when the list shows
  // another one.
  const bool montre = FRapprochement || CheckBoxEnCours->isChecked();
  ComboBoxJnl->setVisible(montre);
  LabelJnl->setVisible(montre);
  if (montre && DossierOuvert()) {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE (JNL_NATURE = 3) AND (JNL_CF0 NOT LIKE "
                                                 "\"53*\") ORDER BY JNL_CODE");
    for (q->First(); !q->Eof(); q->Next())
      ComboBoxJnl->addItem(Qs(q->FieldByName("JNL_CODE").AsString() + " - " + q->FieldByName("JNL_LIB").AsString()));
    // For a reconciliation the journal is chosen in advance from FJournalTresorerie.
    if (FRapprochement) {
      auto p = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT PAR_RAPP_BQ FROM PARAMETRE");
      p->First();
      const bool parJournal = !p->Eof() && Trim(p->FieldByName("PAR_RAPP_BQ").AsString()) == "J";
      std::string journal = FJournalTresorerie;
      // Unless the parameter is "J", the value is compared with JNL_CF0 to find the journal. It is
      // used when exactly one journal matches; with none or several, the box stays on "Tous".
      if (!parJournal) {
        auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE FROM JOURNAL  WHERE JNL_CF0 = " +
                                                         KELValSQLJet::Instance().Texte(FJournalTresorerie));
        std::vector<std::string> trouves;
        for (j->First(); !j->Eof(); j->Next()) trouves.push_back(j->FieldByName("JNL_CODE").AsString());
        journal = trouves.size() == 1 ? trouves[0] : "";
      }
      // Starts at 1 to skip "Tous" and compares the code in front of " - ", so a journal whose
      // label holds the code isn't taken by mistake.
      for (int i = 1; !journal.empty() && i < ComboBoxJnl->count(); ++i)
        if (ComboBoxJnl->itemText(i).toStdString().substr(0, ComboBoxJnl->itemText(i).toStdString().find(" - ")) == journal)
          ComboBoxJnl->setCurrentIndex(i);
    }
  }
  --FJournalSuspendu;
}

// Works out the permitted dossiers once per showing, as it asks for a right on each dossier of the
// table. Nothing is loaded when ToutAutoriser is set, so users of FDosAutorises must test that
// flag first.
void TFormKELBanque::ChargerDossiersAutorises() {
  if (ToutAutoriser || FDosAutorisesCharges) return;
  FDosAutorisesCharges = true;
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_CODE, CAB_CODE FROM DOSSIER");
  const std::string col = CodeCollaborateur();
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string dos = q->FieldByName("DOS_CODE").AsString(), cab = q->FieldByName("CAB_CODE").AsString();
    const bool ouvert = dos == CodeDossierEnCours() && cab == CodeCabinetEnCours();
    // Without a collaborator code, the dossiers of the open cabinet are permitted; otherwise the
    // right TOUV decides. The open dossier is kept in both cases.
    const bool permis = col.empty() ? cab == CodeCabinetEnCours() : AutoriserFonctionCabinet(col, "TOUV", dos, cab);
    // The key is the cabinet followed by the dossier; ChoisirDossierDefaut looks it up in the same
    // form.
    if (ouvert || permis) FDosAutorises.push_back(cab + dos);
  }
}

// Copies the permitted dossiers into a table in memory and lets the user pick a line. Cab and Dos
// are written on success; on a cancel or an empty table they keep the caller's values and the
// result is false.
bool TFormKELBanque::ChoisirDossierDefaut(bool AvecNonAffecte, std::string& Cab, std::string& Dos) {
  ChargerDossiersAutorises();
  TMemTable t;
  t.FieldDefs().Add("DOS_CODE", ftString, 20);
  t.FieldDefs().Add("CAB_CODE", ftString, 10);
  t.FieldDefs().Add("RSDOS", ftString, 100);
  t.FieldDefs().Add("CAB_DOS", ftString, 11);
  t.Open();
  const auto ligne = [&](const std::string& D, const std::string& C, const std::string& R, const std::string& CD) {
    t.Append();
    t.FieldByName("DOS_CODE").SetAsString(D);
    t.FieldByName("CAB_CODE").SetAsString(C);
    t.FieldByName("RSDOS").SetAsString(R);
    t.FieldByName("CAB_DOS").SetAsString(CD);
    t.Post();
  };
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_CODE, CAB_CODE, DOS_TITRE, DOS_RS, DOS_PRENOM FROM DOSSIER WHERE "
                                               "(DOS_APPLI LIKE \"*C*\") ORDER BY DOS_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string dos = q->FieldByName("DOS_CODE").AsString(), cab = q->FieldByName("CAB_CODE").AsString();
    if (!ToutAutoriser && std::find(FDosAutorises.begin(), FDosAutorises.end(), cab + dos) == FDosAutorises.end()) continue;
    ligne(dos, cab,
          Trim(q->FieldByName("DOS_TITRE").AsString() + " " + q->FieldByName("DOS_RS").AsString() + " " +
               q->FieldByName("DOS_PRENOM").AsString()),
          Trim(cab + dos));
  }
  // The line for unassigned statements isn't a real dossier, so it appears when the caller accepts
  // it and the right allows it. AffecterDossier passes false, since a statement can't be assigned
  // to it.
  if (AvecNonAffecte && AfficherNonAffectes) ligne("???", "?", "Non affecté", "????");
  t.FieldByName("DOS_CODE").SetDisplayLabel("Code dossier");
  t.FieldByName("RSDOS").SetDisplayLabel("Raison sociale");
  if (!ChoisirEnregListe(t, {.NomChamp = "Dossier", .Champ = "CAB_DOS", .Majuscule = ecUpperCase,
                             .CptSelect = CodeCabinetEnCours() + CodeDossierEnCours(), .Titres = {{"CAB_CODE", "Cabinet"}}}) ||
      t.IsEmpty())
    return false;
  // The chooser leaves the table on the chosen line, so the fields are read from there.
  Cab = t.FieldByName("CAB_CODE").AsString();
  Dos = t.FieldByName("DOS_CODE").AsString();
  return true;
}

// Ticking returns to the open dossier with its journals. Unticking has no meaning without another
// dossier, so one is asked for at once.
void TFormKELBanque::CocherEnCours(bool Coche) {
  if (Coche) {
    ChargerJournaux();
    EditFiltreDos->clear();
    Recharger();
    return;
  }
  ChoisirFiltreDossier(true);
}

// Applies the chosen dossier as filter. DepuisCase tells that the box was just unticked: a cancel
// then has to undo that, while a cancel from the "..." button leaves the filter as it was.
void TFormKELBanque::ChoisirFiltreDossier(bool DepuisCase) {
  std::string cab, dos;
  if (ChoisirDossier && ChoisirDossier(true, cab, dos)) {
    // The journal filter belongs to the open dossier, so it goes back to "Tous". The change is
    // made under suspension because the single load comes at the end.
    ++FJournalSuspendu;
    ComboBoxJnl->setCurrentIndex(0);
    --FJournalSuspendu;
    ComboBoxJnl->setVisible(false);
    LabelJnl->setVisible(false);
    EditFiltreDos->setText(Qs(dos));
    CabFiltre = cab;
  } else if (DepuisCase) {
    // setChecked doesn't send clicked, so CocherEnCours is called by hand. It takes its ticked
    // branch, reloads and doesn't come back here.
    CheckBoxEnCours->setChecked(true);
    CocherEnCours(true);
    return;
  }
  Recharger();
}

// Clearing returns to the state of a desk opened without a dossier, which is the unassigned
// statements when they are permitted and an empty filter otherwise.
void TFormKELBanque::EffacerFiltreDossier() {
  EditFiltreDos->setText(AfficherNonAffectes ? "???" : "");
  CabFiltre = AfficherNonAffectes ? "?" : "";
  Recharger();
}

// ---- Command states --------------------------------------------------------------------------------------------

void TFormKELBanque::ActualiserBoutons() {
  // Collects the facts and leaves the decision to the free function of the same name, which
  // touches no widget. A new rule on a button therefore belongs there, with its fact added to
  // TContexteCommandes here.
  TContexteCommandes c;
  c.Rapprochement = FRapprochement;
  c.LigneCourante = LigneCourante() >= 0;
  c.DossierOuvert = DossierOuvert();
  c.DroitTPRB = AutoriserFonctionSansDossier("TPRB");
  // The test on the open dossier comes first, so AutoriserFonction isn't asked when there is none.
  c.DroitTDBQ = c.DossierOuvert && AutoriserFonction("TDBQ");
  c.DroitCRRJ = c.DossierOuvert && AutoriserFonction("CRRJ");
  c.CommunsReplique = CommunsRepliques();
  c.ModeAccesClient = DataModuleBDDCommun().ModeAccesClient();
  c.DossierEnCoursCoche = CheckBoxEnCours->isChecked();
  AppliquerEtat(kel::ActualiserBoutons(c));
}

// Copies the state of each command onto its button and its menu entry, so both follow the same
// rule. The menu entries are made visible again at the end and keep only their enabled state from
// E.
void TFormKELBanque::AppliquerEtat(const TEtatCommandes& E) {
  const auto boutons = [&](TCommandeBureau B, std::initializer_list<QWidget*> W) {
    for (QWidget* w : W) {
      w->setVisible(E.Visible[B]);
      w->setEnabled(E.Actif[B]);
    }
  };
  const auto actions = [&](TCommandeBureau B, std::initializer_list<QAction*> A) {
    for (QAction* a : A) {
      a->setVisible(E.Visible[B]);
      a->setEnabled(E.Actif[B]);
    }
  };
  boutons(cbSelectionTous, {XPBitBtnSelectionTous});
  boutons(cbDeselectionTous, {XPBitBtnDeselectionTous});
  boutons(cbModifier, {XPBitBtnModif});
  boutons(cbTransferer, {CBoutonListeTransfert});
  boutons(cbParametrage, {CBoutonListeParametre});
  boutons(cbFusionner, {XPBitBtnFusionner});
  boutons(cbFusionMois, {XPBitBtnFusionMois});
  boutons(cbOutils, {CBoutonListeOutils});
  boutons(cbSelectionner, {XPBitBtnSelectionner});
  boutons(cbDossierEnCours, {CheckBoxEnCours});
  boutons(cbSupprimer, {XPBitBtnSupprimer});
  boutons(cbEditions, {CBoutonListeEdition});
  boutons(cbAffecterDossier, {XPBitBtnChDos});
  boutons(cbChangerSoldes, {XPBitBtnChSolde});
  boutons(cbBqeDossier, {XPBitBtnBqeDossier});
  boutons(cbFiltreDossier, {GroupBoxFiltreDos});
  actions(cbEditionNonAffectes, {ActionEditionNonAffectes});
  actions(cbEditionCheques, {ActionEditionCheques});
  actions(cbMarquerTransfere, {ActionMarquerTransfere});
  actions(cbFusionDates, {ActionFusionDates});
  actions(cbRecupJedeclare, {ActionRecupJedeclare});
  actions(cbRecupSycomore, {ActionRecupSycomore});
  actions(cbSupprimer, {ActionSupprimer});
  actions(cbAffecterDossier, {ActionAffecter});
  actions(cbSelectionTous, {ActionSelectionTous});
  actions(cbDeselectionTous, {ActionDeselectionTous});
  actions(cbChangerSoldes, {ActionChangerSoldes});
  actions(cbModifier, {ActionModifier});
  // The context menu items stay in the menu even where their buttons are hidden.
  for (QAction* a : {ActionSupprimer, ActionAffecter, ActionSelectionTous, ActionDeselectionTous, ActionChangerSoldes, ActionModifier,
                     ActionMarquerTransfere, ActionFusionDates})
    a->setVisible(true);
}

// Tells whether the collaborator may use a dossier that need not be the open one, with a message
// for each refusal. Access and TOUV come before CPCC, so the message names the first obstacle.
// Client access mode skips the checks.
bool TFormKELBanque::ControlerDroitsDossier(const std::string& Dossier) {
  if (DataModuleBDDCommun().ModeAccesClient()) return true;
  const std::string col = CodeCollaborateur();
  if (!AutoriserAccesDossier(col, Dossier) || !AutoriserFonctionDossier(col, "TOUV", Dossier)) {
    Avertir("Vous n'avez pas les droits pour le dossier " + Dossier + " !");
    return false;
  }
  if (!AutoriserFonctionDossier(col, "CPCC", Dossier)) {
    Avertir("Vous n'avez pas les droits pour utiliser cette fonction sur le dossier " + Dossier + " !");
    return false;
  }
  return true;
}

// Shows the list the caller has filled beforehand. Erreurs serves several commands of the desk, so
// callers empty it before filling it and the usual caption is put back afterwards.
void TFormKELBanque::MontrerRapport(const std::string& Caption) {
  Erreurs.Caption = Caption;
  Erreurs.AfficherModal();
  Erreurs.Caption = TitreBureau;
}

// ---- Commands --------------------------------------------------------------------------------------------------

void TFormKELBanque::Selectionner() {
  const TReleveBureau* r = ReleveCourant();
  if (r == nullptr) return;
  if (r->Dos != CodeDossierEnCours()) {
    if (r->Dos != "???") {
      Avertir(MsgAutreDossier);
      return;
    }
    if (!Oui("Le relevé sélectionné n'est pas affecté au dossier en cours !\r\nÊtes vous sur de vouloir sélectionner celui-ci ? "
             "\r\n( cette opération affectera automatiquement le relevé au dossier )",
             mtConfirmation))
      return;
    // The question promises it: the statement chosen for the reconciliation becomes the dossier's.
    KELBdd::ExecuterSQL("DB_C_COMPTA", Format("UPDATE KEL_BANQUE SET CAB_CODE = %s, DOS_CODE = %s WHERE KEL_CODE = %d",
                                              KELValSQLJet::Instance().Texte(CodeCabinetEnCours()),
                                              KELValSQLJet::Instance().Texte(CodeDossierEnCours()), r->Code));
  }
  // These three values are the answer the caller reads after mrOk. They are copied before closing
  // because r points into the list.
  FCodeReleve = r->Code;
  FDateFinReleve = Jj(r->Perf);
  FSoldeFinReleve = r->Sldf;
  FermerAvecResultat(mrOk);
}

void TFormKELBanque::Modifier() {
  // During a reconciliation, the button, the menu entry and the double click choose the statement
  // instead of opening it.
  if (FRapprochement) {
    Selectionner();
    return;
  }
  const TReleveBureau* r = ReleveCourant();
  if (r == nullptr || r->Dos.empty()) return;
  if (r->Dos != CodeDossierEnCours()) {
    Avertir(MsgAutreDossier);
    return;
  }
  if (!AutoriserFonction("CPCC")) {
    Avertir("Vous n'avez pas les droits pour utiliser cette fonction !");
    return;
  }
  // Copied now because the reload at the end replaces the row r points to.
  const int32_t code = r->Code;
  const bool transfere = r->Transfere();
  // A statement with a pending information request stays closed until the request is removed
  // through the task column.
  if (Taches.count(code) > 0) {
    Avertir(MsgDemande);
    return;
  }
  // The holder is read from the store at this moment, since another user may have opened the
  // statement after the list was loaded.
  const std::string detenteur = LireUtilisateurReleve(code);
  if (VerrouEtranger(detenteur)) {
    Avertir(MsgUtilise + detenteur + "\r\n" + "Vous pouvez faire un clic droit dans la colonne tâche pour le dévérouiller.");
    return;
  }
  // The entry window is made anew for each statement, so nothing of the previous one is left in
  // it. It is kept in the member until the next opening or the desk's end.
  delete FSaisie;
  FSaisie = new TFormKELBanqueSaisie();
  FSaisie->ReleveEnCours = code;
  // The hold is set before the window opens and released on both ways out. Without the release in
  // the catch, a failure would leave the statement marked as in use.
  PoserVerrouReleve(code, true);
  try {
    FSaisie->AfficherFeuille();
    const int32_t pourcent = FSaisie->CalculerAvancement();
    // A statement already transferred when it was opened can be looked at but isn't posted again.
    // For the others the progress is passed on first, then the transfer runs.
    if (!transfere) {
      ComptaAuto.ComptabilisationReleve(code, pourcent, false);
      ComptaAuto.TransfertReleve(false);
    }
  } catch (...) {
    PoserVerrouReleve(code, false);
    throw;
  }
  PoserVerrouReleve(code, false);
  // The banks may have changed in the entry window, and the reload uses them, so they are read
  // first.
  Banques.Charger(CodeCabinetEnCours());
  Recharger();
  // A request sent from the allocation window shows at once.
  const std::set<int32_t> taches = ChargerTaches();
  // insert tells whether the code is new in the set, so the grid is drawn again only when there is
  // a mark to add.
  if (taches.count(code) > 0 && Taches.insert(code).second) AfficherGrille();
}

void TFormKELBanque::AffecterDossier() {
  // Statements already allocated can't change dossier, so one of them in the selection refuses the
  // whole command.
  const std::optional<TSelectionReleves> selection = SelectionAdmise(
      &TSelectionReleves::DejaVentil, "Affectation dossier impossible ! \r\nDes relevés déjà ventilés sont sélectionnés !");
  if (!selection) return;
  const TSelectionReleves& s = *selection;
  std::string cab, dos;
  if (!ChoisirDossier || !ChoisirDossier(false, cab, dos)) return;
  // Banques is handed over with the codes, then the dossier's query and the list are read again,
  // as the statements may have left the present filter.
  AffecterReleves(s.Codes, cab, dos, Banques);
  DataModuleKELBank().RafraichirQueryKEL_BANQUE_Dossier();
  Recharger();
}

void TFormKELBanque::ChangerSoldes() {
  const TReleveBureau* r = ReleveCourant();
  if (r == nullptr || r->Dos.empty()) return;
  const int32_t code = r->Code;
  if (Taches.count(code) > 0) {
    Avertir(MsgDemande);
    return;
  }
  const std::string detenteur = LireUtilisateurReleve(code);
  if (VerrouEtranger(detenteur)) {
    Avertir(MsgUtilise + detenteur);
    return;
  }
  // Created at the first use and kept; the statement is therefore given again before each showing.
  if (FChSolde == nullptr) FChSolde = new TFormKELBanqueChSolde();
  FChSolde->FRelEnCours = code;
  ExecuterModal(*FChSolde);
  Recharger();
}

void TFormKELBanque::Supprimer() {
  // Orphan lines of the open dossier are cleared first, even if the deletion is then refused or
  // cancelled. With replicated common data this step is skipped.
  if (DossierOuvert() && !CommunsRepliques()) PurgerLignesOrphelines(CodeCabinetEnCours(), CodeDossierEnCours());
  const std::optional<TSelectionReleves> selection = SelectionAdmise(
      &TSelectionReleves::PasOKpourSupp, "Suppression impossible ! \r\nDes relevés, autres que le dossier en cours sont sélectionnés !");
  if (!selection) return;
  const TSelectionReleves& s = *selection;
  if (!Oui("Etes-vous sûr de vouloir supprimer les relevés sélectionnés ?")) return;
  // Receives the statements that were not deleted, one text each. The others are gone by then, so
  // the command reports a partial result instead of stopping.
  std::vector<std::string> gardes;
  TAttente attente("AttenteSupprimer");
  attente.SetTitre("Traitement des relevés à supprimer...");
  // Taches is passed so that statements with a request can be held back, and the hook so that the
  // linked documents can be freed.
  attente.SurTraitement = [&](TAttente* A) { gardes = SupprimerReleves(s.Codes, Taches, LibererDocumentPaniere, A); };
  attente.Executer();
  if (!gardes.empty()) {
    Erreurs.Liste().Vider();
    Erreurs.Liste().Ajouter("Impossible d'effectuer cette opération ! Une demande d'information a été envoyée sur i-Praxova ou bien "
                            "ce relevé est en cours d'utilisation.");
    for (const std::string& l : gardes) Erreurs.Liste().Ajouter(l);
    MontrerRapport(TitreBureau);
  }
  DataModuleKELBank().RafraichirQueryKEL_BANQUE_Dossier();
  Recharger();
}

void TFormKELBanque::BanqueDossier() {
  const TReleveBureau* r = ReleveCourant();
  if (r == nullptr) return;
  if (r->Dos != CodeDossierEnCours()) {
    Avertir("Vous ne pouvez pas modifier une banque autre que celle du dossier en cours !");
    return;
  }
  if (!OuvrirBanqueDossierDuReleve(r->Code, r->Cab, r->Dos)) return;
  // The bank of the dossier may have been changed in its window, so the banks are read before the
  // list that shows them.
  Banques.Charger(CodeCabinetEnCours());
  Recharger();
}

// Counts first and looks up the details after the user's yes. Two separate wait windows are used
// so that none is open while the question is on screen. Without duplicates nothing is shown.
void TFormKELBanque::ControlerComptesDupliques() {
  int32_t n = 0;
  std::vector<std::string> detail;
  TAttente compte("AttenteDoublon");
  compte.SurTraitement = [&n](TAttente*) { n = CompterComptesDupliques(); };
  compte.Executer();
  if (n == 0) return;
  if (!Oui(Format("Il y a %d comptes bancaires dupliqués.\r\nSouhaitez-vous afficher le détail ?", n))) return;
  TAttente recherche("AttenteDoublon");
  recherche.SetTexte("Recherche des comptes dupliqués...");
  recherche.SurTraitement = [&detail](TAttente*) { detail = DetailComptesDupliques(); };
  recherche.Executer();
  Erreurs.Liste().Vider();
  Erreurs.Liste().Ajouter("Les comptes bancaires suivants sont présents sur plusieurs dossiers : ");
  for (const std::string& l : detail) Erreurs.Liste().Ajouter(l);
  MontrerRapport("Comptes dupliqués");
}

void TFormKELBanque::ControlerComptesDupliquesDossier() {
  const std::vector<std::string> lignes = ComptesDupliquesDossier(CodeCabinetEnCours(), CodeDossierEnCours());
  if (lignes.empty()) return;
  Erreurs.Liste().Vider();
  Erreurs.Liste().Ajouter("Les comptes bancaires de ce dossier sont présents sur plusieurs dossiers : ");
  for (const std::string& l : lignes) Erreurs.Liste().Ajouter(l);
  // The right CCBD governs the report here as it does the menu action; without it the check ends
  // silently.
  if (AutoriserFonction("CCBD")) MontrerRapport(TitreBureau);
}

void TFormKELBanque::ImprimerReleves() {
  static TFormKELBanqueEditionReleve* edition = nullptr;
  // A copy, because Selection belongs to the desk and is overwritten at the next count of the
  // ticks, while this list is used through the whole print.
  const TSelectionReleves s = ObtenirRelevesSelectionnes();
  const bool rs = CheckBoxEnCours->isChecked();
  // Without a tick the current statement is previewed directly, which also brings the warnings of
  // AfficherFeuille to the screen.
  if (s.Codes.empty()) {
    const TReleveBureau* r = ReleveCourant();
    if (r == nullptr || !ControlerDroitsDossier(r->Dos)) return;
    CreerFiches().CreerFiche(edition);
    edition->AfficherFeuille(r->Code, true, rs);
    return;
  }
  CreerFiches().CreerFiche(edition);
  // A first pass fills the report for each ticked statement just to learn which ones can be
  // printed. Codes and Dossiers run in parallel, so index i must address both.
  std::vector<int32_t> imprimes;
  for (size_t i = 0; i < s.Codes.size(); ++i)
    if (ControlerDroitsDossier(s.Dossiers[i]) && edition->AfficherFeuille(s.Codes[i], false, rs)) imprimes.push_back(s.Codes[i]);
  if (imprimes.empty()) {
    AfficherMessage("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return;
  }
  TMultiQuickRep multi;
  // The same report is listed once per statement, so the number of entries gives the number of
  // prints, and the entry's position tells which statement to load.
  multi.ListeQuickReports.assign(imprimes.size(), &edition->Rapport());
  // One report serves every statement: it is filled again with the statement of its turn before it prints.
  multi.SurAvantImprimerEtat = [imprimes, rs](int Numero, TQuickRep&) {
    // Numero counts from 0. edition is static and needs no capture; the codes are captured by
    // value, so the handler doesn't depend on the local list.
    if (Numero >= 0 && Numero < static_cast<int>(imprimes.size())) edition->AfficherFeuille(imprimes[Numero], false, rs);
  };
  multi.Previsualiser();
}

// Acts on the current row and not on the ticks. The code is copied before the question and the
// reload.
void TFormKELBanque::MarquerTransfere() {
  const TReleveBureau* r = ReleveCourant();
  if (r == nullptr) return;
  const int32_t code = r->Code;
  if (!Oui("Êtes-vous sur de vouloir marquer le relevé comme transféré ?")) return;
  MarquerCommeTransfere(code);
  Recharger();
}

// Writes the ticked statements to an interchange file in the given format. The parameter hides the
// text function Format inside this method.
void TFormKELBanque::TransfererFichier(TFormatExportKELBanque Format) {
  const std::optional<TSelectionReleves> selection = SelectionAdmise(
      &TSelectionReleves::AutreReleve, "Transfert impossible ! \r\nDes relevés, autres que le dossier en cours sont sélectionnés !");
  if (!selection) return;
  const TSelectionReleves& s = *selection;
  if (!Oui("Etes-vous sûr de vouloir transférer les relevés sélectionnés ?")) return;
  // Created at the first transfer and shared with Transferer; the destructor frees it.
  if (FSelectTransf == nullptr) FSelectTransf = new TFormKELBanqueSelectTransf();
  FSelectTransf->AfficherFeuille(Format, s.Codes);
  Recharger();
}

// Checks the whole selection before the transfer window opens. A request or another user's hold on
// one statement stops everything, while a past transfer is merely listed and left to the user's
// decision.
void TFormKELBanque::Transferer() {
  const std::optional<TSelectionReleves> selection = SelectionAdmise(
      &TSelectionReleves::AutreReleve, "Transfert impossible ! \r\nDes relevés, autres que le dossier en cours sont sélectionnés !");
  if (!selection) return;
  const TSelectionReleves& s = *selection;
  Erreurs.Liste().Vider();
  // The holds of the selection are read in one call before the loop; a code without an entry isn't
  // held.
  const std::map<int32_t, std::string> verrous = ChargerRelevesUtilises(s.Codes);
  for (int32_t code : s.Codes) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", Format("SELECT KEL_BQCPT, KEL_PERD, KEL_PERF, KEL_TRANSFERT FROM KEL_BANQUE WHERE "
                                                        "KEL_CODE = %d",
                                                        code));
    q->First();
    // The stored row is read again because the list may be out of date. A NULL or zero date means
    // not transferred, and the cast ignores the time of day.
    if (!q->Eof() && !q->FieldByName("KEL_TRANSFERT").IsNull() && static_cast<int64_t>(q->FieldByName("KEL_TRANSFERT").AsDateTime()) > 0) {
      Erreurs.Liste().Ajouter("* Relevé du compte " + q->FieldByName("KEL_BQCPT").AsString() + " du " +
                              Jj(q->FieldByName("KEL_PERD").AsDateTime()) + " au " + Jj(q->FieldByName("KEL_PERF").AsDateTime()) +
                              " *");
      Erreurs.Liste().Ajouter("Avertissement : ce relevé a déjà été transféré !");
      Erreurs.Liste().Ajouter("");
    }
    const auto v = verrous.find(code);
    if (Taches.count(code) > 0 || (v != verrous.end() && VerrouEtranger(v->second))) {
      Avertir(Taches.count(code) > 0 ? std::string(MsgDemande) : MsgUtilise + v->second);
      // The warnings gathered so far are dropped, as the list is shared and would otherwise show
      // up in a later report.
      Erreurs.Liste().Vider();
      return;
    }
  }
  if (!Erreurs.Liste().EstVide()) {
    Erreurs.Caption = TitreBureau;
    // Accepting the list goes on with the transfer, including the statements already transferred;
    // another answer leaves everything as it was.
    if (Erreurs.AfficherModal() != mrOk) return;
  }
  if (FSelectTransf == nullptr) FSelectTransf = new TFormKELBanqueSelectTransf();
  FSelectTransf->AfficherFeuille(feEcriture, s.Codes);
  DataModuleKELBank().RafraichirQueryKEL_BANQUE_Dossier();
  Recharger();
}

void TFormKELBanque::Fusionner() {
  const TReleveBureau* r = ReleveCourant();
  if (r != nullptr && r->Dos != CodeDossierEnCours()) {
    Avertir("Vous ne pouvez pas fusionner des relevés d'un dossier différent de celui en cours !");
    return;
  }
  const TSelectionReleves s = ObtenirRelevesSelectionnes();
  // Gives the reason for a refusal, or an empty text when the merge is allowed. All the rules are
  // in that function, so this method doesn't test the number of statements or their accounts
  // itself.
  const std::string refus = ControlerFusion(s.Codes, Taches, CodeCabinetEnCours(), CodeDossierEnCours());
  if (refus.empty()) {
    if (!Oui("Attention cette action est définitive !\r\nVoulez-vous continuer ?")) return;
    bool valide = false;
    // The state of the first ticked statement is taken for the merged one. front() needs at least
    // one code, so the check above has to refuse an empty selection.
    for (const TReleveBureau& l : Releves)
      if (l.Code == s.Codes.front()) valide = l.Valide();
    TAttente attente("AttenteFusion");
    attente.SurTraitement = [&](TAttente*) { FusionnerReleves(s.Codes, valide); };
    attente.Executer();
    Recharger();
    return;
  }
  Avertir(Trim(refus));
}

// Replaces the present ticks by the statements of the current account that lie between two dates,
// then hands over to the ordinary merge. The dates offered at first are those of the current
// statement.
void TFormKELBanque::FusionnerEntreDeuxDates() {
  const TReleveBureau* r = ReleveCourant();
  if (r == nullptr) return;
  // Copied so that the comparison below doesn't depend on the current row.
  const std::string compte = r->BqeCpt;
  TFormSelectiondateFusion dates;
  dates.SetDateDebut(r->Perd);
  dates.SetDateFin(r->Perf);
  const bool ok = ExecuterModal(dates) == mrOk;
  int n = 0;
  for (TReleveBureau& l : Releves) {
    // Both ends count and the whole statement must fit: for 01/03 to 31/03, one from 01/03 to
    // 31/03 is taken and one from 25/03 to 05/04 is not. Since only loaded rows are looked at, the
    // list's filters apply too.
    l.Select = ok && l.Perd >= dates.DateDebut() && l.Perf <= dates.DateFin() && l.BqeCpt == compte;
    n += l.Select ? 1 : 0;
  }
  AfficherGrille();
  if (n < 2) {
    Avertir("L'intervalle de date doit regrouper au moins deux relevés sur le RIB sélectionné !");
    return;
  }
  // Going through the button applies its state as well: click() does nothing on a disabled button.
  // The checks and the final confirmation are those of Fusionner.
  XPBitBtnFusionner->click();
}

void TFormKELBanque::FusionParMois() {
  // The merge works on the cabinet and the dossier, not on the rows shown, so a journal filter on
  // screen doesn't limit it. The user is told so before the general confirmation.
  if (ComboBoxJnl->currentIndex() > 0 &&
      !Oui("Vous avez un filtre sur un journal.\r\nAttention ! La fusion des relevés par mois sera effectuée sur l'ensemble des journaux "
           "\r\nDésirez-vous continuer ?",
           mtConfirmation))
    return;
  if (!Oui("Attention !  La fusion des relevés par compte et par mois est irréversible.\r\nNe seront pas regroupés :\r\n-  Les relevés à "
           "cheval sur plusieurs mois.\r\n-  Les relevés ayant une tâche i-Praxova rattachée.\r\n-  Les relevés transférés.\r\nEtes-vous "
           "sûr de vouloir continuer ?"))
    return;
  Erreurs.Liste().Vider();
  std::vector<std::string> rapport;
  TAttente attente("AttenteFusion");
  // Taches lets the merge recognise the statements with a request. The report comes back as lines
  // and is shown once the wait window is closed.
  attente.SurTraitement = [&](TAttente*) { rapport = kel::FusionnerParMois(CodeCabinetEnCours(), CodeDossierEnCours(), Taches); };
  attente.Executer();
  for (const std::string& l : rapport) Erreurs.Liste().Ajouter(l);
  MontrerRapport("Fusion par mois");
  Recharger();
}

// Format is the number given by the menu: 0 for CFONB, 1 for OFX, 2 for QIF and 3 for text files.
// OFX and QIF share one window, told apart by FTajout. The list is reloaded however the window was
// closed.
void TFormKELBanque::Importer(int Format) {
  if (Format == 0) {
    TFormKELBanqueAjoutETEBAC f;
    ExecuterModal(f);
  } else if (Format == 3) {
    TFormKELBanqueImportFichierTxt f;
    ExecuterModal(f);
  } else {
    TFormKELBanqueImportFichierOFX f;
    f.FTajout = Format == 2 ? taQIF : taOFX;
    ExecuterModal(f);
  }
  Recharger();
}

void TFormKELBanque::Parametrer() {
  TFormKELBanqueParam p;
  p.AfficherFeuille("", "");
  DBGridKELBanque->setFocus();
  // The settings held by the data module are read again, so the next import or allocation works
  // with what was just entered.
  DataModuleKELBank().ChargerParametrageKELBank(false);
}

void TFormKELBanque::RecupererParService(int Service) {
  DataModuleKELBank().RafraichirTableKELBanqueCommune();
  TFormParamRecupWS p;
  p.FTypeWebService = Service == 0 ? twsJedeclare : twsSycomore;
  if (ExecuterModal(p) != mrOk) return;
  // Both services leave their files in this folder, so the scan that adds them is the same for
  // both.
  const std::string reception = TRecupererAvecSycomore::RepertoireReception();
  // The retrieval and the folder scan run in their wait window; what fails there is told once it is closed, in
  // the order it came. The files added before a failure of the scan stay: they are counted, reported and shown.
  std::vector<std::string> avertissements;
  int32_t n = 0;
  TAttente attente("AttenteWS");
  attente.SurTraitement = [&](TAttente*) {
    if (Service == 0) {
      try {
        // The hook may be empty; the folder is then scanned with what it already holds.
        if (LireJeDeclare) LireJeDeclare(p.DateDebut(), p.DateFin(), p.TypeSelect());
      } catch (const std::exception& e) {
        // The files the portal left in the folder before its failure are still added.
        avertissements.push_back(std::string("Impossible de récupérer les fichiers\r\n") + e.what());
      }
    } else {
      TRecupererAvecSycomore().Executer();
    }
    try {
      // n is filled by reference as the files are added, so its value survives an exception thrown
      // midway.
      IntegrerRepertoireReception(reception, p.IntegererReleveExistant(), n);
    } catch (const std::exception& e) {
      avertissements.push_back(e.what());
    }
  };
  attente.Executer();
  for (const std::string& a : avertissements) Avertir(a);
  AfficherMessage(std::to_string(n) + " fichiers traités !", mtInformation, mbOKSeul);
  // Without a new file the list is still up to date, so the error list and the reload are passed
  // over.
  if (n == 0) return;
  TFormIntErreurs& erreurs = DataModuleKELBank().FormIntErreurs();
  if (!erreurs.Liste().EstVide()) {
    const std::string avant = erreurs.Caption;
    // The list is shared by the bank windows: its caption and print title are this run's only.
    struct TTitre {
      TFormIntErreurs& E;
      std::string Avant;
      // The destructor restores the caption even if showing the list throws. It holds a reference,
      // so it must end before the data module's list does, which the enclosing block ensures.
      ~TTitre() {
        E.Caption = Avant;
        E.TitreImpression.clear();
      }
    } titre{erreurs, avant};
    erreurs.Caption = "Erreurs constatées dans les fichiers ";
    erreurs.TitreImpression = "Erreurs constatées dans les fichiers";
    erreurs.AfficherModal();
    // Emptied after being shown, so that these errors don't appear again under another window's
    // title.
    erreurs.Liste().Vider();
  }
  ChargerGrille(true);
}

// Asks nothing unless the service is active for the dossier and has movements in the period, so
// opening the desk stays silent in the other cases.
void TFormKELBanque::OffrirServiceBancaire() {
  TRecupQonto service;
  if (!service.DossierQontoActiver()) return;
  const std::string debut = Jj(DebutPeriodeService(CodeDossierEnCours(), Now()));
  // The period ends yesterday, as the current day may still receive movements: the cast keeps the
  // whole day of Now(), so 45000.6 becomes 45000 and then 44999.
  const std::string fin = Jj(static_cast<TDateTime>(static_cast<int64_t>(Now()) - 1));
  if (!service.MouvementBancairePresent(debut, fin)) return;
  if (!Oui("Des opérations sur le compte Qonto sont en attente d'intégration.\r\nSouhaitez-vous les intégrer ?")) return;
  TAttente attente("AttenteRecupererQonto");
  attente.SurTraitement = [&](TAttente*) {
    // Null and an empty list both end the work without touching the statements.
    const std::vector<TMouvementQonto>* mouvements = service.RecupererMouvements(debut, fin);
    if (mouvements == nullptr || mouvements->empty()) return;
    DataModuleKELBank().RafraichirTableKELBanqueCommune();
    // The list takes no click while the statements are written; it is reloaded and given back also on failure.
    DBGridKELBanque->setEnabled(false);
    try {
      EnregistrerMouvementsService(*mouvements);
    } catch (...) {
      DBGridKELBanque->setEnabled(true);
      ChargerGrille(true);
      throw;
    }
    DBGridKELBanque->setEnabled(true);
    ChargerGrille(true);
  };
  attente.Executer();
}

// Allocates the dossier's unvalidated statements one after another without the user, then offers
// them to the posting. The query doesn't use the filters or ticks of the list, so statements
// hidden on screen are handled too.
void TFormKELBanque::VentilationAutomatique() {
  if (!Oui("Attention vous allez ventiler et valider tous les relevés non validés du dossier !\r\nSouhaitez-vous continuer ?")) return;
  TFormIntErreurs rapport;
  rapport.Caption = "Relevés ventilés";
  struct TAVentiler {
    int32_t Code;
    std::string Cpt;
    TDateTime Perd, Perf;
  };
  // The statements are copied and the query is closed before the first allocation. The query
  // selects on KEL_AVANC, the progress value, so walking it while allocating could change the rows
  // under the loop.
  std::vector<TAVentiler> releves;
  {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_CODE, KEL_BQCPT, KEL_PERD, KEL_PERF FROM KEL_BANQUE WHERE ((DOS_CODE = " +
                                                     KELValSQLJet::Instance().Texte(CodeDossierEnCours()) + ") AND (CAB_CODE = " +
                                                     KELValSQLJet::Instance().Texte(CodeCabinetEnCours()) +
                                                     ") AND ((KEL_AVANC = -1 OR KEL_AVANC IS NULL))) ORDER BY KEL_CODE");
    for (q->First(); !q->Eof(); q->Next())
      releves.push_back({q->FieldByName("KEL_CODE").AsInteger(), q->FieldByName("KEL_BQCPT").AsString(),
                         q->FieldByName("KEL_PERD").AsDateTime(), q->FieldByName("KEL_PERF").AsDateTime()});
  }
  if (releves.empty()) {
    rapport.Liste().Ajouter("Aucun relevé à ventiler !");
  } else {
    rapport.Liste().Ajouter(Format("%d relevés ont été ventilés :", static_cast<int>(releves.size())));
    rapport.Liste().Ajouter("");
    TDataModuleKELBank& banque = DataModuleKELBank();
    // Prepared once for the whole run, before the multiple mode is switched on, instead of once
    // per statement.
    banque.ConstruireKbmRechRel(0);
    banque.SetVentilationMultiple(true);
    // The wait text belongs to the shared data module. It is saved here and put back on both ways
    // out, together with the multiple mode; otherwise a later single allocation would still show
    // "Ventilation du relevé 3/5".
    const std::string texteAttente = banque.TexteAttenteVentilation;
    try {
      int numero = 0;
      for (const TAVentiler& r : releves) {
        banque.TexteAttenteVentilation = Format("Ventilation du relevé %d/%d", ++numero, static_cast<int>(releves.size()));
        rapport.Liste().Ajouter("Relevé : " + r.Cpt + " " + Jj(r.Perd) + " - " + Jj(r.Perf));
        // A fresh window for each statement, as in Modifier, so that no line of the previous one
        // is carried over. ReleveAuto must be set before AfficherFeuille, which reads it.
        TFormKELBanqueSaisie saisie;
        saisie.ReleveEnCours = r.Code;
        saisie.ReleveAuto = true;
        saisie.AfficherFeuille();
        saisie.CalculerAvancement();
      }
    } catch (...) {
      banque.TexteAttenteVentilation = texteAttente;
      banque.SetVentilationMultiple(false);
      // The statements allocated before the failure stay so, and the reload shows them before the
      // error goes on to the caller.
      Recharger();
      throw;
    }
    banque.TexteAttenteVentilation = texteAttente;
    banque.SetVentilationMultiple(false);
    Recharger();
    // Follows the reload because the posting works from Releves, which must hold the new progress
    // values.
    ComptabiliserRelevesEnAttente();
  }
  rapport.AfficherModal();
}

void TFormKELBanque::AffectationAutomatique() {
  TAttente attente("AttenteAffectation");
  // Uses the same helper as the opening of the desk, with the banks already loaded by showEvent.
  attente.SurTraitement = [this](TAttente* Attente) { AffecterDansAttente(Attente, Banques); };
  attente.Executer();
}

// Passes the loaded statements to the automatic posting, then reloads since their state may have
// changed. It is called after an automatic allocation and shortly after each showing.
void TFormKELBanque::ComptabiliserRelevesEnAttente() {
  // The object is kept between runs, so the list and the stop request of an earlier run are
  // cleared first; a stop left over would end this run too.
  ComptaAuto.FListeRelevesAtransferer.clear();
  ComptaAuto.StopTransfertReleves = false;
  // The call from showEvent is delayed until the event loop runs, and the window may have been
  // closed by then.
  if (!isVisible()) return;
  ComptaAuto.ComptabiliserRelevesEnAttente(Releves);
  Recharger();
}

}  // namespace kel
