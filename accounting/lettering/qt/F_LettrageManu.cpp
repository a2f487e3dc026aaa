// The manual lettering window (see F_LettrageManu.h).
#include "accounting/lettering/qt/F_LettrageManu.h"

#include "foundation/log/U_KELException.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <memory>

#include "accounting/lettering/LettrageAutomatique.h"
#include "accounting/lettering/qt/F_LettrageAuto.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "entries/windows/qt/F_SaisieContrepartie.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_Docora.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ChoixEnregListe.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "vat/common/OutilsTVA.h"
#include "vat/qt/F_TVARepartEncais.h"

namespace kel {

namespace {

// Converts from UTF-8, which is what QString::fromStdString expects: a std::string in another
// encoding would show its accented letters wrongly in the grid, labels and headings that go
// through here.
QString QManu(const std::string& Texte) { return QString::fromStdString(Texte); }

QString Montant(Currency C) { return QManu(KELFormater::Nombre(C, ktcMonnetaireSansZero)); }

// The entry form of "&Saisie...", kept by the form registry.
TFormSaisieEcr* GFormSaisieEcr = nullptr;
// Filled by CreerFiche the first time FormLettrageManu() is called; that accessor dereferences it
// straight afterwards, so other code should go through the accessor and not read this pointer.
TFormLettrageManu* GFormLettrageManu = nullptr;

// Tests visibility as well as type, because a form kept between uses still exists while hidden and
// must not count as an open entry window.
bool FenetreSaisieVisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if ((qobject_cast<TFormSaisieEcr*>(w) != nullptr || qobject_cast<TFormSaisieEcrGrille*>(w) != nullptr) &&
        w->isVisible())
      return true;
  return false;
}

// Walks allWidgets and not just the top-level ones, so a search form embedded in another widget
// counts too.
bool FenetreRechercheVisible() {
  for (QWidget* w : QApplication::allWidgets())
    if (qobject_cast<TFormSelectionSomme*>(w) != nullptr && w->isVisible()) return true;
  return false;
}

bool FenetreContrepartieVisible() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TFormSaisieContrepartie*>(w) != nullptr && w->isVisible()) return true;
  return false;
}

// A named icon of the theme's working set, else the program's own picture standing for it.
QPixmap Icone(const std::string& Nom) {
  // A negative index means the theme has no picture of that name; the fallback below ends on
  // KEL_SELECTION.svg, so an unknown name still gives an icon path.
  const TSVGIconImageCollection& icones = DataModuleTheme().SVGIconImageCollection();
  if (const int i = icones.IndiceDe(Nom); i >= 0) return QPixmap::fromImage(icones.Rendre(i, 16, 16));
  const char* propre = Nom == "GED"               ? ":/images/KEL_GED.svg"
                       : Nom == "OK_Selectionner" ? ":/images/KEL_VALIDER.svg"
                       : Nom == "Retirer_tout"    ? ":/images/KEL_DESELECTION.svg"
                       : Nom == "ReleveQVB"       ? ":/images/KEL_DETAIL.svg"
                                                  : ":/images/KEL_SELECTION.svg";
  return QIcon(propre).pixmap(16, 16);
}

// The grid's cells as the rules render them.
class TDessinLettrage : public QStyledItemDelegate {
public:
  // The form is passed as QObject parent because a view does not take ownership of its delegate;
  // the form deletes it.
  explicit TDessinLettrage(TFormLettrageManu& Form) : QStyledItemDelegate(&Form), FForm(Form) {}

  // Draws from the rules' RenduCellule and not from the text stored in the table items. The row
  // number serves directly as index into Lignes(), so grid rows and lines must stay in the same
  // order; RemplirGrille sees to that.
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const TLettrageManuel& regles = FForm.Regles();
    const auto ligne = static_cast<size_t>(Index.row());
    // Between a reload of the lines and the next RemplirGrille the grid can have more rows than
    // there are lines, so the bound is tested before indexing. Such rows, and lines whose LE_CODE
    // is 0, get Qt's ordinary drawing of the item text.
    if (ligne >= regles.Lignes().size() || regles.Lignes()[ligne].LE_CODE == 0) {
      QStyledItemDelegate::paint(P, Option, Index);
      return;
    }
    const bool selection = Option.state & QStyle::State_Selected;
    const TRenduCelluleLettrage r = regles.RenduCellule(ligne, Index.column(), selection);
    const QRect q = Option.rect;
    P->save();
    // A background of clDefault means the palette's highlight colour here, not the normal base
    // colour; a rule wanting a plain cell has to name its colour.
    P->fillRect(q, r.Fond != clDefault ? CouleurQt(r.Fond) : Option.palette.color(QPalette::Highlight));
    QColor police = Option.palette.color(selection ? QPalette::HighlightedText : QPalette::Text);
    // On a selected row the highlight text colour wins over the rule's colour unless PoliceForcee
    // is set; on other rows the rule's colour applies whenever it is not clDefault.
    if (r.Police != clDefault && (!selection || r.PoliceForcee)) police = CouleurQt(r.Police);
    QRect texte = q.adjusted(2, 0, -2, 0);
    if (!r.Icone.empty()) {
      // The icon is 16 pixels high and centred: in a cell 30 high it starts (30 - 16) / 2 = 7
      // pixels down. The text then starts 20 pixels from the left edge so as not to run over it.
      P->drawPixmap(q.left() + 2, q.top() + (q.height() - 16) / 2, Icone(r.Icone));
      texte.setLeft(q.left() + 20);
    }
    P->setPen(police);
    P->drawText(texte, Qt::AlignVCenter | (r.Montant ? Qt::AlignRight : Qt::AlignLeft), QManu(r.Texte));
    if (r.TraitRevision != 0) {
      // The boundary between the lines up to the revision date and the later ones.
      P->setPen(QPen(CouleurQt(TGestionCouleur::StringToColorVR("VERT_VR")), 2));
      const int y = r.TraitRevision > 0 ? q.top() + 1 : q.bottom();
      P->drawLine(q.left(), y, q.right(), y);
    }
    P->restore();
  }

private:
  TFormLettrageManu& FForm;
};

}  // namespace

// Builds the controls and wires them to FRegles, which holds the accounts, lines, sort and
// selection. The widgets keep no copy of that state beyond the displayed text: a handler changes
// FRegles first, then calls RemplirGrille to show the lines again, or just Rafraichir when the
// current row alone has changed. No account is loaded here; AfficherFeuille does that at each
// opening.
TFormLettrageManu::TFormLettrageManu(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormLettrageManu");
  setWindowTitle("Lettrage manuel");
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  // Read once, at construction: the form is kept, so a right changed later is not seen by this
  // field. The "CLEA" right, by contrast, is read again at each opening.
  AutoriserSaisie = AutoriserFonction("CSAI");
  // Questions from both Lettrer and Contrepartie go through this one callable, so replacing it
  // changes how both are answered. Anything but Yes, including closing the box, counts as a
  // refusal.
  Confirmer = [](const std::string& Question) {
    return KelMessageDlg::Afficher(Question, mtConfirmation, (1u << mbYes) | (1u << mbNo)) == mrYes;
  };
  auto* principal = new QHBoxLayout(this);
  auto* gauche = new QVBoxLayout;
  auto* entete = new QGridLayout;
  entete->addWidget(new QLabel("Compte", this), 0, 0);
  entete->addWidget(new QLabel(QString::fromUtf8("Libellé"), this), 0, 1);
  LabelCompte = new QLabel(this);
  LabelCompte->setObjectName("LabelCompte");
  LabelLibelle = new QLabel(this);
  LabelLibelle->setObjectName("LabelLibelle");
  entete->addWidget(LabelCompte, 1, 0);
  entete->addWidget(LabelLibelle, 1, 1);
  auto* navigation = new QHBoxLayout;
  // Sens is the code Naviguer understands: -2 first account, -1 previous, 1 next, 2 last.
  const auto nav = [&](const char* Texte, const char* Nom, int Sens) {
    auto* b = new QToolButton(this);
    b->setText(Texte);
    b->setObjectName(Nom);
    connect(b, &QToolButton::clicked, this, [this, Sens] { Naviguer(Sens); });
    navigation->addWidget(b);
    return b;
  };
  NavPremier = nav("|<", "NavPremier", -2);
  NavPrecedent = nav("<", "NavPrecedent", -1);
  NavSuivant = nav(">", "NavSuivant", 1);
  NavDernier = nav(">|", "NavDernier", 2);
  BitBtnChercher = new QPushButton("&Chercher...", this);
  BitBtnChercher->setObjectName("BitBtnChercher");
  // Without this a dialog's push button can become the default one when it takes the focus, and
  // Enter would open the search in place of the lettering button made default further down.
  BitBtnChercher->setAutoDefault(false);
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Chercher(); });
  navigation->addWidget(BitBtnChercher);
  navigation->addStretch();
  entete->addLayout(navigation, 1, 2);
  gauche->addLayout(entete);
  PanelLignes = new QWidget(this);
  PanelLignes->setObjectName("PanelLignes");
  auto* lignes = new QVBoxLayout(PanelLignes);
  Grille = new QTableWidget(PanelLignes);
  Grille->setObjectName("DBGridLignes");
  // The number of columns must match the cells built in RemplirGrille. Other code addresses
  // columns by position: 3 is hidden without invoice numbering and 4 takes the spare width.
  Grille->setColumnCount(12);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->installEventFilter(this);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { Basculer(); });
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) {
    FRegles.Trier(Colonne);
    RemplirGrille();
  });
  // Ties the buttons and menu actions to the current row, whether it changes by mouse, arrow keys
  // or setCurrentCell. RemplirGrille blocks this signal while it works.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this] { Rafraichir(); });
  Grille->setItemDelegate(new TDessinLettrage(*this));
  lignes->addWidget(Grille);
  // Once the grid exists: the panel's resizes size its label column.
  PanelLignes->installEventFilter(this);
  gauche->addWidget(PanelLignes, 1);
  auto* bas = new QHBoxLayout;
  CheckBoxLettrees = new QCheckBox(QString::fromUtf8("Affichage des écritures lettrées totalement"), this);
  CheckBoxLettrees->setObjectName("CheckBoxLettrees");
  CheckBoxEviter = new QCheckBox(QString::fromUtf8("&Eviter comptes sans écritures lettrables (arrêt pour les écritures <0)"), this);
  CheckBoxEviter->setObjectName("CheckBoxEviter");
  CheckBoxEviter->setChecked(true);
  LabelEcart = new QLabel(this);
  LabelEcart->setObjectName("LabelEcart");
  bas->addWidget(CheckBoxLettrees);
  bas->addWidget(CheckBoxEviter);
  bas->addWidget(new QLabel("Ecart", this));
  bas->addWidget(LabelEcart);
  gauche->addLayout(bas);
  CheckBoxTVA = new QCheckBox("Affectation de la TVA sur les encaissements selon le lettrage", this);
  CheckBoxTVA->setObjectName("CheckBoxTVA");
  gauche->addWidget(CheckBoxTVA);
  principal->addLayout(gauche, 1);

  auto* droite = new QVBoxLayout;
  const auto bouton = [&](const char* Texte, const char* Nom) { return BoutonFiche(this, Nom, Texte, droite); };
  BitBtnLettrer = bouton("&Lettrer", "BitBtnLettrer");
  BitBtnLettrer->setDefault(true);
  BitBtnAnnuler = bouton("A&nnuler", "BitBtnAnnuler");
  BitBtnSelecTous = bouton("Sélec. tous", "BitBtnSelecTous");
  BitBtnDeselecTous = bouton("Désélec. tous", "BitBtnDeselecTous");
  BitBtnContrepartie = bouton("Contre&partie...", "BitBtnContrepartie");
  BitBtnContrepartie->setToolTip("Contrepartie de la sélection (F9)");
  BitBtnSaisie = bouton("&Saisie...", "BitBtnSaisie");
  BitBtnSaisie->setToolTip("Saisie des écritures... (F10)");
  BitBtnLettrageAuto = bouton("Lettr. au&to...", "BitBtnLettrageAuto");
  BitBtnRecherche = bouton("Rec&h. ecr...", "BitBtnRecherche");
  BitBtnTVA = bouton("T&VA encais.", "BitBtnTVA");
  BitBtnTVA->setToolTip("Saisie de la TVA sur encaissement");
  droite->addStretch();
  BitBtnFermer = bouton("&Fermer", "BitBtnFermer");
  principal->addLayout(droite);
  BitBtnTVA->setEnabled(false);
  connect(BitBtnRecherche, &QPushButton::clicked, this, [this] { RechercherSomme(); });
  connect(BitBtnTVA, &QPushButton::clicked, this, [this] { RepartirTVA(); });
  connect(BitBtnSaisie, &QPushButton::clicked, this, [this] { Saisir(); });
  connect(BitBtnContrepartie, &QPushButton::clicked, this, [this] { Contrepartie(); });
  // Never displayed: the button is kept for its document menu, which OuvrirDocument points at the
  // current line's document and triggers by code.
  BoutonGED = new TBoutonGED(this);
  BoutonGED->setObjectName("BoutonGED");
  BoutonGED->FctCode = "CREV";
  BoutonGED->ExerciceGED = tegN;
  BoutonGED->hide();

  Popup = new QMenu(this);
  ActionLettrerJusqua = Popup->addAction(QString::fromUtf8("Lettrer jusqu'à la ligne en cours"));
  ActionSelectJusqua = Popup->addAction(QString::fromUtf8("Sélectionner jusqu'à la ligne en cours"));
  ActionSelectGroupe = Popup->addAction(QString::fromUtf8("Sélectionner l'ensemble des lignes du lettrage"));
  ActionContrepartie = Popup->addAction("Contrepartie...");
  ActionContrepartie->setShortcut(Qt::Key_F9);
  connect(ActionContrepartie, &QAction::triggered, this, [this] { Contrepartie(); });
  ActionSaisie = Popup->addAction(QString::fromUtf8("Saisie des écritures..."));
  ActionSaisie->setShortcut(Qt::Key_F10);
  connect(ActionSaisie, &QAction::triggered, this, [this] { Saisir(); });
  ActionVisu = Popup->addAction(QString::fromUtf8("Visu écriture..."));
  ActionVisu->setEnabled(false);
  connect(ActionVisu, &QAction::triggered, this, [this] { VisualiserEcriture(); });
  ActionOuvrirDocument = Popup->addAction(QString::fromUtf8("&Ouvrir le document lié"));
  ActionOuvrirDocument->setEnabled(false);
  connect(ActionOuvrirDocument, &QAction::triggered, this, [this] { OuvrirDocument(); });
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  // Refreshes first so that the actions are enabled or greyed for the row under the cursor at the
  // moment the menu opens.
  connect(Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    Rafraichir();
    // The integrated store: the document button's menu brought up to date first.
    if (TypeProgrammeGED(false) == 2) BoutonGED->PopupMenuGEDPopup();
    Popup->popup(Grille->viewport()->mapToGlobal(P));
  });
  connect(ActionLettrerJusqua, &QAction::triggered, this, [this] {
    // The row test comes before the call because LettrerJusqua needs a real line index, whereas
    // EcrireEtSuivre would pass SIZE_MAX when there is no current row.
    if (LigneCourante() >= 0) EcrireEtSuivre([this](size_t Ligne) { FRegles.LettrerJusqua(Ligne); });
  });
  connect(ActionSelectJusqua, &QAction::triggered, this, [this] {
    const int l = LigneCourante();
    if (l < 0) return;
    FRegles.SelectionnerJusqua(static_cast<size_t>(l));
    RemplirGrille();
    AllerALaLigne(l);
  });
  connect(ActionSelectGroupe, &QAction::triggered, this, [this] {
    const int l = LigneCourante();
    if (l < 0) return;
    FRegles.SelectionnerGroupe(static_cast<size_t>(l));
    RemplirGrille();
    AllerALaLigne(l);
  });

  connect(BitBtnLettrer, &QPushButton::clicked, this, [this] { Lettrer(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] {
    FRegles.Annuler();
    RemplirGrille();
  });
  // The row is remembered as an index, which stays meaningful because the lines are not read again
  // here. With no current row l is -1, and AllerALaLigne then merely refreshes the buttons.
  connect(BitBtnSelecTous, &QPushButton::clicked, this, [this] {
    const int l = LigneCourante();
    FRegles.SelectionnerTout();
    RemplirGrille();
    AllerALaLigne(l);
  });
  connect(BitBtnDeselecTous, &QPushButton::clicked, this, [this] {
    const int l = LigneCourante();
    FRegles.DeselectionnerTout();
    RemplirGrille();
    AllerALaLigne(l);
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { accept(); });
  // The order matters: the flag is set before the accounts and lines are loaded, since both loads
  // follow it, and the grid is filled last from the result.
  connect(CheckBoxLettrees, &QCheckBox::toggled, this, [this](bool Coche) {
    FRegles.AfficherLettreesTotalement = Coche;
    FRegles.ChargerComptesLettrables();
    FRegles.ChargerLignes();
    RemplirGrille();
  });
  connect(CheckBoxTVA, &QCheckBox::toggled, this, [this](bool Coche) { FRegles.AffecterTVAEncDec = Coche; });
  // The automatic window is one kept instance, so its account groups are unticked before it is
  // preset on the current account; otherwise groups left ticked from an earlier run would be
  // treated too. Nothing is reloaded unless it returns mrOk.
  connect(BitBtnLettrageAuto, &QPushButton::clicked, this, [this] {
    TFormLettrageAuto& automatique = FormLettrageAuto();
    automatique.Reinitialiser();
    automatique.SetCptCode(FRegles.CompteCourant());
    if (automatique.AfficherFeuille() == mrOk) {
      if (!CheckBoxLettrees->isChecked()) FRegles.ChargerComptesLettrables();
      FRegles.ChargerLignes();
      RemplirGrille();
    }
  });
  // Called by the rules when a lettering yields settlements for the VAT distribution. The table
  // replaces whatever the automatic window held, then that window does the work, so manual and
  // automatic lettering share one path. The window is created if needed but not shown by this
  // handler.
  FRegles.SurGenerationTVA = [](TTableTVAEncDec& Table) {
    TFormLettrageAuto& automatique = FormLettrageAuto();
    automatique.kbmMemTableGenererEncDec = Table;
    automatique.GenererAutoEncDec();
  };
  ApresCreation();
}

TFormLettrageManu::~TFormLettrageManu() = default;

// Gives the single kept instance, created on first call. Settings such as the tick boxes therefore
// survive from one opening to the next.
TFormLettrageManu& FormLettrageManu() {
  CreerFiches().CreerFiche(GFormLettrageManu);
  return *GFormLettrageManu;
}

// When the value really changes, the toggled handler runs at once and reloads accounts and lines;
// setting the value it already has does nothing.
void TFormLettrageManu::SetCocherLettrage(bool Valeur) { CheckBoxLettrees->setChecked(Valeur); }

// Runs one modal session: passes the settings to FRegles, loads the accounts, goes to CptCode,
// then lets ChangerCompte load the lines. The caller sets CptCode, LeCode and GenEcritureLocal
// beforehand. Returns mrCancel at once if there is no letterable account. SaisieEnGrille has no
// effect.
int TFormLettrageManu::AfficherFeuille(bool SaisieEnGrille) {
  (void)SaisieEnGrille;
  // These three settings go in before any loading, because the rules work from them when they
  // choose accounts and lines.
  FRegles.GestionLetPartiel = LettragePartielAutorise();
  FRegles.AfficherLettreesTotalement = CheckBoxLettrees->isChecked();
  FRegles.GenEcritureLocal = GenEcritureLocal;
  if (!FRegles.ChargerComptes()) {
    KelMessageDlg::Afficher("Aucun compte lettrable !", mtWarning, mbOKSeul);
    return mrCancel;
  }
  {
    TAttente attente("AttenteChargementListeCptEcrLettrable");
    attente.SetTitre("Patientez");
    attente.SetTexte("Chargement des écritures lettrables...");
    // The work is only registered here; it runs inside Executer(), so the accounts are ready when
    // the block ends and AllerA can be called.
    attente.SurTraitement = [this](TAttente*) { FRegles.ChargerComptesLettrables(); };
    attente.Executer();
  }
  FRegles.AllerA(CptCode);
  BitBtnLettrageAuto->setEnabled(AutoriserFonction("CLEA"));
  // The entry window could already be open when this one is shown, so its state is part of the
  // test. Saisir checks it again, as it may have changed since.
  BitBtnSaisie->setEnabled(AutoriserSaisie && !FenetreSaisieVisible());
  ActionSaisie->setEnabled(BitBtnSaisie->isEnabled());
  Grille->setColumnHidden(3, !NumerotationFactureActive());
  // Sorting twice on the same column reverses the order, so a first sort that comes out descending
  // is followed by a second. Whatever order the last session left, the window opens on ascending
  // dates.
  FRegles.Trier(0);
  if (FRegles.OrdreTrieDesc()) FRegles.Trier(0);
  ChangerCompte();
  // Has to follow ChangerCompte, which puts the cursor on row 0. If the requested line is not
  // among those shown, IndiceLigne gives SIZE_MAX and the cursor stays on the first row.
  if (LeCode > 0)
    if (const size_t i = FRegles.IndiceLigne(LeCode); i != SIZE_MAX) AllerALaLigne(static_cast<int>(i));
  // Comes after column 3 has been shown or hidden, because its width counts in what is left for
  // the label column.
  AjusterColonneLibelle();
  const int resultat = ExecuterModal(*this);
  return resultat == QDialog::Accepted ? mrOk : mrCancel;
}

void TFormLettrageManu::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The keys (space, arrows, F7/F8) work on the lines from the start.
  Grille->setFocus();
}

// Prepares the next opening of the kept form: it reopens on the account being left unless the
// caller sets another, with no selection carried over. LeCode is cleared because it is a request
// valid for one opening.
void TFormLettrageManu::hideEvent(QHideEvent* Event) {
  CptCode = FRegles.CompteCourant();
  FRegles.ReinitialiserSelection();
  LeCode = 0;
  TFicheBDD::hideEvent(Event);
}

// Loads the lines of the rules' current account and brings labels, VAT controls and grid into line
// with it. Whoever moves FRegles to another account must call this afterwards, or the window keeps
// showing the previous one.
void TFormLettrageManu::ChangerCompte() {
  {
    TAttente attente("AttenteMAJLigneEcriture");
    attente.SetTitre("Patientez");
    attente.SetTexte("Chargement des écritures lettrables...");
    attente.SurTraitement = [this, &attente](TAttente*) {
      // The call at position 0 carries the maximum, which must be set before any progress is
      // shown. The lambda refers to the local wait window, so it must not outlive it.
      FRegles.SurChargementLigne = [&attente](int Position, int Maximum) {
        if (Position == 0) attente.SetValeurMax(Maximum);
        attente.SetPosition(Position);
      };
      // Detaches the callback in a destructor so that it is removed even if ChargerLignes throws;
      // left in place, it would point at a destroyed wait window on the next load.
      struct TDetacher {
        TLettrageManuel& R;
        ~TDetacher() { R.SurChargementLigne = nullptr; }
      } detacher{FRegles};
      FRegles.ChargerLignes();
    };
    attente.Executer();
  }
  const std::string& compte = FRegles.CompteCourant();
  LabelCompte->setText(QManu(compte));
  for (const TCompteLettrageManu& c : FRegles.Comptes())
    if (c.Code == compte) {
      LabelLibelle->setText(QManu(c.Libelle));
      // VAT on receipts by lettering: the account's category and the dossier's setting for it, and the
      // distribution that makes the splits.
      const bool tva = RepartitionTVAEncDec() != nullptr && ((c.Categ == "C" && SaisieEncaissementsClients()) ||
                                                             (c.Categ == "F" && SaisieDecaissementsFournisseurs()));
      // Unticking goes through the toggled handler, which also clears AffecterTVAEncDec in the
      // rules. Example: on an "F" account with only the customers' setting active, the box is
      // cleared and disabled; returning to a "C" account enables it again but does not tick it
      // back.
      if (!tva) CheckBoxTVA->setChecked(false);
      CheckBoxTVA->setEnabled(tva);
      // The split of one settlement by hand, for the accounts under VAT on receipts (enabled on a treasury line).
      BitBtnTVA->setVisible(c.TypeTVA == "E" && ((c.Categ == "C" && SaisieEncaissementsClients()) ||
                                                 (c.Categ == "F" && SaisieDecaissementsFournisseurs())));
    }
  RemplirGrille();
  AllerALaLigne(0);
  // Does not pull the focus from another window; at opening, before the window is active,
  // showEvent gives the grid its focus.
  if (isActiveWindow()) Grille->setFocus();
}

// Returns -1 when there is no current row or when the row no longer has a line, e.g. row 5 while
// the rules hold 5 lines (0 to 4). Callers can index Lignes() with any result that is not
// negative.
int TFormLettrageManu::LigneCourante() const {
  const int l = Grille->currentRow();
  return l >= 0 && static_cast<size_t>(l) < FRegles.Lignes().size() ? l : -1;
}

// A row out of range leaves the cursor where it is. Rafraichir is called explicitly because
// setCurrentCell emits nothing when the cell is already the current one, though the line behind it
// may have changed.
void TFormLettrageManu::AllerALaLigne(int Ligne) {
  if (Ligne >= 0 && Ligne < Grille->rowCount()) Grille->setCurrentCell(Ligne, 0);
  Rafraichir();
}

// Rebuilds the grid from the lines FRegles holds, without reading the database: after a change in
// the store, ChargerLignes comes first. The cursor goes back to the same row number, not the same
// line, so callers that need to follow a line look it up again by LE_CODE.
void TFormLettrageManu::RemplirGrille() {
  const int courante = Grille->currentRow();
  const std::vector<std::string> titres = FRegles.TitresColonnes();
  QStringList entetes;
  for (const std::string& t : titres) entetes << QManu(t);
  Grille->setHorizontalHeaderLabels(entetes);
  for (int c = 0; c < Grille->columnCount(); ++c) {
    if (QTableWidgetItem* e = Grille->horizontalHeaderItem(c)) {
      QFont f = e->font();
      f.setBold(c == FRegles.DerColTrier());
      e->setFont(f);
    }
  }
  const auto& lignes = FRegles.Lignes();
  // Without the blocker, changing the row count or the current cell would run Rafraichir on a
  // half-filled grid. As the signal is also lost for the final setCurrentCell, Rafraichir is
  // called by hand at the end.
  QSignalBlocker bloque(Grille);
  Grille->setRowCount(static_cast<int>(lignes.size()));
  for (size_t i = 0; i < lignes.size(); ++i) {
    const TLigneLettrageManu& l = lignes[i];
    const QString cellules[12] = {QManu(DateToStr(l.LE_DATE)), QManu(l.JNL_CODE), QManu(l.LE_PIECE), QManu(l.LE_FACTURE), QManu(l.LE_LIB),
                                  Montant(l.LE_DEB_PIV), QManu(l.LE_LET_TEMP()), QString(), Montant(l.LE_CRE_PIV),
                                  Montant(l.LE_SOLDE_CUM), Montant(l.MT_PIV()), Montant(l.MT_ORG())};
    for (int c = 0; c < 12; ++c) {
      auto* item = new QTableWidgetItem(cellules[c]);
      // Right-aligns the amounts: debit in column 5, then credit, running balance and the two MT_
      // amounts in 8 to 11.
      if (c == 5 || c >= 8) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(static_cast<int>(i), c, item);
    }
  }
  if (courante >= 0 && courante < Grille->rowCount()) Grille->setCurrentCell(courante, 0);
  Rafraichir();
}

// Recomputes every button, action and the gap from the rules for the current row; it changes no
// accounting data, so it can be called freely. SIZE_MAX tells the rules that there is no current
// line.
void TFormLettrageManu::Rafraichir() {
  const int l = LigneCourante();
  const TLettrageManuel::TEtatBouton b = FRegles.Bouton(l < 0 ? SIZE_MAX : static_cast<size_t>(l));
  BitBtnLettrer->setText(QManu(b.Libelle));
  BitBtnLettrer->setEnabled(b.Actif);
  BitBtnAnnuler->setEnabled(FRegles.TypeLettrage() != tlAucun);
  // While lines are picked for unlettering, selecting or deselecting everything is closed;
  // cancelling is open as soon as either kind of selection has begun.
  BitBtnSelecTous->setEnabled(FRegles.TypeLettrage() != tlDelettrage);
  BitBtnDeselecTous->setEnabled(FRegles.TypeLettrage() != tlDelettrage);
  LabelEcart->setText(QManu(KELFormater::Nombre(FRegles.Ecart(), ktcMonnetaire)));
  const bool ligne = l >= 0;
  BitBtnContrepartie->setEnabled(FRegles.ContrepartiePossible(ligne ? static_cast<size_t>(l) : SIZE_MAX));
  ActionContrepartie->setEnabled(BitBtnContrepartie->isEnabled());
  ActionLettrerJusqua->setEnabled(ligne && FRegles.LettrerJusquaPossible(static_cast<size_t>(l)));
  ActionSelectJusqua->setEnabled(ligne && FRegles.TypeLettrage() != tlDelettrage);
  ActionSelectGroupe->setEnabled(ligne && FRegles.SelectionnerGroupePossible(static_cast<size_t>(l)));
  ActionVisu->setEnabled(ligne);
  BitBtnTVA->setEnabled(ligne && FRegles.Lignes()[static_cast<size_t>(l)].JNL_NATURE == 3);
  // A negative number means no document to open: no current row, or no usable reference on the
  // line. OuvrirDocument relies on this value, so it must follow each change of row.
  ReferenceDAAID = ligne ? NumeroDocumentGED(Trim(FRegles.Lignes()[static_cast<size_t>(l)].REF_GED)) : -1;
  ActionOuvrirDocument->setEnabled(ReferenceDAAID >= 0 &&
                                   AutoriserFonctionDossier(CodeCollaborateur(), "TGED", CodeDossierEnCours()));
}

void TFormLettrageManu::Basculer() {
  const int l = LigneCourante();
  if (l < 0) return;
  // The row after the toggled one (the toggled one at the end), found again after a re-sort on the code.
  const std::vector<TLigneLettrageManu>& lignes = FRegles.Lignes();
  // Read before the toggle, which may reorder the lines. With 5 lines and the cursor on row 2, the
  // code of row 3 is kept; on row 4, min(5, 4) = 4 keeps the line itself.
  const int32_t suivante = lignes[std::min(static_cast<size_t>(l) + 1, lignes.size() - 1)].LE_CODE;
  FRegles.Basculer(static_cast<size_t>(l));
  RemplirGrille();
  const size_t i = FRegles.IndiceLigne(suivante);
  if (i == SIZE_MAX) {
    KelMessageDlg::Afficher("Ligne suivante non trouvée !", mtWarning, mbOKSeul);
    return;
  }
  AllerALaLigne(static_cast<int>(i));
}

// Moves the rules to another account, then shows it through ChangerCompte. The tick box for
// skipping accounts applies to single steps; first and last ignore it. The lines are loaded once
// at the end, even when the move to the last account passes over many.
void TFormLettrageManu::Naviguer(int Sens) {
  const bool eviter = CheckBoxEviter->isChecked();
  switch (Sens) {
    case -2: FRegles.AllerA(""); break;
    case -1: FRegles.Precedent(eviter); break;
    case 1: FRegles.Suivant(eviter); break;
    default:
      while (FRegles.Suivant(false)) {
      }
      break;
  }
  ChangerCompte();
}

// Offers the accounts already loaded in FRegles through a temporary memory table. The cursor is
// placed on the current account before the choice, and the chosen code is read from the table's
// current record afterwards.
void TFormLettrageManu::Chercher() {
  TMemTable comptes;
  comptes.FieldDefs().Add("CPT_CODE", ftString, 13);
  comptes.FieldDefs().Add("CPT_LIB", ftString, 50);
  comptes.Open();
  for (const TCompteLettrageManu& c : FRegles.Comptes()) {
    comptes.Append();
    comptes.FieldByName("CPT_CODE").SetAsString(c.Code);
    comptes.FieldByName("CPT_LIB").SetAsString(c.Libelle);
    comptes.Post();
  }
  comptes.First();
  comptes.Locate("CPT_CODE", {Variant(FRegles.CompteCourant())}, {});
  if (!ChoisirEnregListe(comptes, {.Titre = "Sélection", .NomChamp = "N° de compte", .Champ = "CPT_CODE", .Majuscule = ecUpperCase,
                                   .NbCar = 13, .Titres = {{"CPT_LIB", "Libellé"}}}) ||
      comptes.IsEmpty())
    return;
  if (FRegles.AllerAuCompte(comptes.FieldByName("CPT_CODE").AsString())) ChangerCompte();
}

// Null until Saisir has created the form; the grid entry mode does not create it.
TFormSaisieEcr* TFormLettrageManu::FormSaisie() const { return GFormSaisieEcr; }

void TFormLettrageManu::Saisir() {
  // F10 reaches this method without going through the button, so the button's state is tested here
  // to apply the same right.
  if (!BitBtnSaisie->isEnabled()) return;
  if (FenetreSaisieVisible()) {
    KelMessageDlg::Afficher("Une fenêtre de saisie d'écriture est déjà ouverte, impossible d'en ouvrir une autre !",
                            mtWarning, mbOKSeul);
    return;
  }
  {
    // The entry form's own lettering would open this window again from inside it.
    const TLettrageSaisieSuspendu sansLettrage;
    if (ModeSaisieDossier() == 1) {
      // Not docked, the grid form returns once the user has closed it.
      TFormSaisieEcrGrille grille;
      // A local object, destroyed on leaving the branch, while the other entry form is kept and
      // has its journal set again each time.
      grille.SetJournal(JournalRevision());
      grille.AfficherFeuille();
    } else {
      CreerFiches().CreerFiche(GFormSaisieEcr);
      GFormSaisieEcr->SetJournal(JournalRevision());
      GFormSaisieEcr->SetFermerAuto(true);
      GFormSaisieEcr->AfficherFeuille();
    }
  }
  // What was keyed there may change what is worth lettering.
  FRegles.ChargerComptesLettrables();
  FRegles.ChargerLignes();
  RemplirGrille();
  AllerALaLigne(0);
}

void TFormLettrageManu::RechercherSomme() {
  if (FenetreRechercheVisible()) {
    KelMessageDlg::Afficher("Une fenêtre de saisie de contrepartie est déjà ouverte, impossible d'en ouvrir une autre !",
                            mtWarning, mbOKSeul);
    return;
  }
  // Lives to the end of the method because resultats below refers to data inside it. The current
  // gap is the sum to look for.
  TFormSelectionSomme selection(this);
  selection.SetSomme(FRegles.Ecart());
  selection.Lettrage = CheckBoxLettrees->isChecked();
  selection.Revision = false;
  selection.ModeSelect = true;
  if (selection.AfficherFeuille() != mrOk) return;
  const TFormRechercheSomme& resultats = selection.Resultats();
  if (resultats.TransfertImputation) {
    // A line moved to another account: the accounts worth lettering and the lines change.
    FRegles.ChargerComptesLettrables();
    FRegles.ChargerLignes();
    RemplirGrille();
  }
  const std::string compte = selection.CodeCompteRech;
  // The account is changed before looking for the entry, since IndiceLigne searches only the lines
  // loaded for the current account.
  if (!compte.empty() && compte != FRegles.CompteCourant()) {
    if (!FRegles.AllerAuCompte(compte)) {
      KelMessageDlg::Afficher("Le compte sélectionné n'est pas lettrable !", mtWarning, mbOKSeul);
      return;
    }
    ChangerCompte();
  }
  if (!resultats.ListeLeCodeSelect.empty())
    if (const size_t i = FRegles.IndiceLigne(resultats.ListeLeCodeSelect.front()); i != SIZE_MAX)
      AllerALaLigne(static_cast<int>(i));
}

void TFormLettrageManu::VisualiserEcriture() {
  const int l = LigneCourante();
  if (l < 0) return;
  // A copy, not a reference: ChargerLignes below rebuilds the lines, and the LE_CODE is still
  // needed to find the row again. If the line has gone, the cursor goes to the first row.
  const TLigneLettrageManu ligne = FRegles.Lignes()[static_cast<size_t>(l)];
  TFormVisuEcr& visu = FormVisuEcr();
  visu.SetGestion(AutoriserSaisie);
  visu.AfficherEcriture(ligne.ECR_CODE, ligne.LE_CODE);
  FRegles.ChargerLignes();
  RemplirGrille();
  const size_t i = FRegles.IndiceLigne(ligne.LE_CODE);
  AllerALaLigne(i == SIZE_MAX ? 0 : static_cast<int>(i));
}

void TFormLettrageManu::RepartirTVA() {
  const int l = LigneCourante();
  if (l < 0 || !BitBtnTVA->isEnabled()) return;
  const TLigneLettrageManu ligne = FRegles.Lignes()[static_cast<size_t>(l)];
  CreerFiches().CreerFiche(FormTVARepartEncais);
  if (FormTVARepartEncais == nullptr) return;
  // Customer accounts and customer advance accounts count as receipts; any other account is
  // treated as a payment.
  const TTypeTVAEncaissDecaiss type = TypeCompte(ligne.CPT_CODE) == 'C' || EstCompteAcompteClient(ligne.CPT_CODE)
                                          ? TTypeTVAEncaissDecaiss::tedEncaissement
                                          : TTypeTVAEncaissDecaiss::tedDecaissement;
  FormTVARepartEncais->AfficherFeuille(ligne.LE_CODE, true, false, type, false);
  FRegles.ChargerLignes();
  RemplirGrille();
  const size_t i = FRegles.IndiceLigne(ligne.LE_CODE);
  AllerALaLigne(i == SIZE_MAX ? 0 : static_cast<int>(i));
}

// Hands the selected lines and their gap to the counterpart dialog, then reloads accounts and
// lines if it was validated. With no line selected but a partial lettering under the cursor, the
// whole group is selected first, after a confirmation.
void TFormLettrageManu::Contrepartie() {
  if (!BitBtnContrepartie->isEnabled()) {
    KelMessageDlg::Afficher("Vous devez sélectionner des écritures pour effectuer une contrepartie !", mtWarning, mbOKSeul);
    return;
  }
  if (FenetreContrepartieVisible()) {
    KelMessageDlg::Afficher("Une fenêtre de saisie de contrepartie est déjà ouverte, impossible d'en ouvrir une autre !",
                            mtWarning, mbOKSeul);
    return;
  }
  const int l = LigneCourante();
  if (FRegles.NbLigneSelect() == 0 && l >= 0) {
    // The counterpart of a partial group balances the whole group.
    const std::string code = FRegles.Lignes()[static_cast<size_t>(l)].LE_LET;
    if (!Confirmer(Format("Vous allez sélectionner tous les lignes du lettrage partiel \"%s\" afin de calculer la "
                          "contrepartie.\r\n\r\nEtes-vous sûr ?",
                          code.c_str())))
      return;
    // Done before the gap and the selection are read below, so that the amount proposed covers the
    // whole group. If the dialog is then cancelled, the group stays selected.
    FRegles.SelectionnerPartielPourContrepartie(static_cast<size_t>(l));
    RemplirGrille();
    AllerALaLigne(l);
  }
  TFormSaisieContrepartie& saisie = FormSaisieContrepartie();
  saisie.Revision = false;
  saisie.Reinitialisation = false;
  // The dialog sees the caller's generator for this call only; this window does not own it.
  std::shared_ptr<IGenererEcriture> local;
  // The empty deleter keeps the caller's object alive when the last shared_ptr goes. Without a
  // caller's generator, local stays null and clears any the dialog still held.
  if (GenEcritureLocal != nullptr) local = std::shared_ptr<IGenererEcriture>(GenEcritureLocal, [](IGenererEcriture*) {});
  saisie.GenEcritureLocal = local;
  saisie.FCompte = FRegles.CompteCourant();
  saisie.SetMontant(FRegles.Ecart());
  saisie.ListeLE_CODEContre.clear();
  saisie.DictionaryLCodeDateALet = FRegles.Selection();
  // Works on the selection assigned just above, so these two lines must keep their order.
  saisie.SetDateContr(DateLettrageLignes(saisie.DictionaryLCodeDateALet));
  if (!saisie.AfficherFeuille(tacLettManu)) return;
  // Lettered in the entry being keyed: the lines are followed here until that entry is stored.
  FRegles.SuivreLettrageLocal(saisie.DictionaryLCodeDateALet, saisie.LettrePartielLocal);
  saisie.DictionaryLCodeDateALet.clear();
  FRegles.ChargerComptesLettrables();
  FRegles.ChargerLignes();
  RemplirGrille();
  AllerALaLigne(0);
}

void TFormLettrageManu::OuvrirDocument() {
  if (ReferenceDAAID < 0) return;
  // The number is set before the menu is prepared, so that the menu item triggered last acts on
  // the current line's document.
  BoutonGED->SetDaaId(ReferenceDAAID);
  BoutonGED->PopupMenuGEDPopup();
  BoutonGED->MenuItemOuvrirDoc->trigger();
}

// Gives the label column the width left by the other visible columns, never under 200. With a
// panel of 1000, a grid at x = 9 and 500 for the others: 1000 - 18 - 500 - 79 = 403. With a panel
// of 700 the result is 103, so 200 is used and the grid scrolls.
void TFormLettrageManu::AjusterColonneLibelle() {
  int autres = 0;
  for (int c = 0; c < Grille->columnCount(); ++c)
    if (c != 4 && !Grille->isColumnHidden(c)) autres += Grille->columnWidth(c);
  Grille->setColumnWidth(4, std::max(200, PanelLignes->width() - 2 * Grille->x() - autres - 79));
}

void TFormLettrageManu::Lettrer() {
  EcrireEtSuivre([this](size_t Ligne) { FRegles.Lettrer(Ligne, Confirmer); });
}

// Common path of the writes started from this window: notes where the cursor is, runs Ecrire, then
// rebuilds the display. It does not call ChargerLignes, so Ecrire must leave the lines in FRegles
// up to date. Ecrire receives SIZE_MAX when there is no current row.
void TFormLettrageManu::EcrireEtSuivre(const std::function<void(size_t Ligne)>& Ecrire) {
  const int l = LigneCourante();
  // The current line and those after it: a line still shown and now lettered gives way to the next one left.
  int32_t courante = 0;
  std::vector<int32_t> suivantes;
  if (l >= 0) {
    // Codes are kept instead of row numbers because the write can remove or reorder lines.
    courante = FRegles.Lignes()[static_cast<size_t>(l)].LE_CODE;
    for (size_t i = static_cast<size_t>(l) + 1; i < FRegles.Lignes().size(); ++i) suivantes.push_back(FRegles.Lignes()[i].LE_CODE);
  }
  // A write the store refuses is reported; the selection stays as it was and the lines are not read again.
  try {
    Ecrire(l < 0 ? SIZE_MAX : static_cast<size_t>(l));
  } catch (const EAbort&) {
    return;  // already reported
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    return;
  }
  // With fully lettered lines hidden, a write can leave an account with nothing to letter, so the
  // list of accounts is worked out again.
  if (!CheckBoxLettrees->isChecked()) FRegles.ChargerComptesLettrables();
  RemplirGrille();
  AllerALaLigne(0);
  Grille->setFocus();
  // Example: codes 10, 20, 30, 40 with the cursor on 20. If 20 is still shown with a lettering
  // code and 30 has gone, the cursor lands on 40. If 20 has itself gone, it stays on the first
  // row.
  if (const size_t i = FRegles.IndiceLigne(courante); l >= 0 && i != SIZE_MAX && !FRegles.Lignes()[i].LE_LET.empty())
    for (int32_t code : suivantes)
      if (const size_t j = FRegles.IndiceLigne(code); j != SIZE_MAX) {
        AllerALaLigne(static_cast<int>(j));
        break;
      }
}

// Sees the grid's keys before the table does, which would otherwise use the space bar for its own
// selection. Returning true stops them there; other keys, arrows included, go on to the grid.
bool TFormLettrageManu::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == PanelLignes && Event->type() == QEvent::Resize) AjusterColonneLibelle();
  // The grid's keys: the space bar toggles the row, F7 and F8 move between accounts.
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(Event);
    if (touche->key() == Qt::Key_Space || touche->key() == Qt::Key_F7 || touche->key() == Qt::Key_F8 ||
        touche->key() == Qt::Key_F9 || touche->key() == Qt::Key_F10) {
      KeyDown(touche);
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormLettrageManu::KeyDown(QKeyEvent* Event) {
  const bool shift = Event->modifiers() & Qt::ShiftModifier;
  if (Event->key() == Qt::Key_F7 || Event->key() == Qt::Key_F8) {
    Event->accept();
    // Shift doubles the step into the codes for the ends: F7 gives -1 and Shift+F7 -2 (first
    // account), F8 gives 1 and Shift+F8 2 (last account).
    Naviguer((Event->key() == Qt::Key_F7 ? -1 : 1) * (shift ? 2 : 1));
    return;
  }
  if (Event->key() == Qt::Key_F10) {
    Event->accept();
    Saisir();
    return;
  }
  if (Event->key() == Qt::Key_F9) {
    Event->accept();
    Contrepartie();
    return;
  }
  if (Event->key() == Qt::Key_Space) {
    Event->accept();
    Basculer();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

}  // namespace kel
