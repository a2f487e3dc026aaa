// The general ledger's windows (see F_SelectionGrandLivre.h).
#include "accounting/ledgers/qt/F_SelectionGrandLivre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>
#include <string>
#include <vector>

#include "accounting/ledgers/qt/BoutonExportCSV.h"
#include "accounting/ledgers/qt/IQREditionGrandLivre.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DossiersSQL.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELParametre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/KELDessinerEdition.h"
#include "reports/ui/SortieRapports.h"
#include "ui/FormIntErreurs.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/SaisieDatesQt.h"
#include "ui/qt/Selection.h"

namespace kel {

namespace {

// Collects the criteria of a general ledger and turns them into a preview, a print, or a series of
// account reports followed by their documents. Choix reads the widgets into a TChoixSelectionGL,
// VerifierEtCopier checks it and copies it into the Edition of the edition form, and ApercuGL or
// ImprimerAvecDocuments then runs that Edition. The three account categories share their handlers
// through the FCategories table. Showing the window reloads its main criteria through
// ChargementParametre. Setting a widget from code does not trigger the click handlers, so the code
// calls them itself, in an order that matters.
QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }
std::string S(const QString& Texte) { return Texte.toStdString(); }

// An edit and its "..." side by side.
QWidget* Rangee(QWidget* Edit, QWidget* Bouton) {
  // The wrapper becomes the parent of both widgets, and it starts under the edit's former parent
  // so that it belongs to the same window. The members pointing to the edit and the button stay
  // valid.
  auto* w = new QWidget(Edit->parentWidget());
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  Edit->setParent(w), Bouton->setParent(w);
  h->addWidget(Edit, 1), h->addWidget(Bouton);
  return w;
}

}  // namespace

// ---- The edition form -----------------------------------------------------------------------------------------------

TFormEditionGrandLivre::TFormEditionGrandLivre(QWidget* Parent) : TFicheBDDEdition(Parent), Recap(Edition) {
  setObjectName("FormEditionGrandLivre");
  FctCode = "CEGL";
  ContexteTraductionQR = "#C_GRAND_LIVRE";
  DefinirQuickRep(Edition.QuickRepGrandLivre());
  ledgers::AjouterExportCSV(*this);
  // The edition gets its icons through this hook: each call draws the icon of the given index at
  // 24 by 24 into a local image and hands back its picture.
  Edition.IconeTheme = [](int32_t Indice) {
    TQRImage image;
    DessinerIconeQRImage(&image, Indice, 24, 24);
    return image.Picture;
  };
  // Called with one report and the output chosen for it. Any choice other than ipImpres sends the
  // report alone; the recapitulation is added only to a print, and then only when sorting by cycle
  // or when the upper bound of the general accounts is not empty.
  Edition.SurSortie = [this](TQuickRep& Rapport, TImpresPrevue Choix) {
    std::vector<TQuickRep*> rapports{&Rapport};
    // A printed ledger is followed by its recapitulation when asked and the general accounts are in it.
    if (Choix == ipImpres && Edition.ChoixRecap == dsAvecRecap &&
        (Edition.ChoixTrie == dsCycle || !Edition.CptGenerauxFin.empty())) {
      // The recapitulation keeps its own dates, so they are brought into line with the ledger's
      // before its report joins the list.
      Recap.FDateDeb = Edition.DateDeb, Recap.FDateFin = Edition.DateFin;
      rapports.push_back(&Recap.QuickRepRecapGrandLivre());
    }
    Sortir(rapports, Choix == ipImpres);
  };
}

TFormEditionGrandLivre::~TFormEditionGrandLivre() = default;

// Common exit of the SurSortie hook and of ApercuGL, so the label language is set before either of
// them outputs anything.
void TFormEditionGrandLivre::Sortir(const std::vector<TQuickRep*>& Rapports, bool Imprimer) {
  // The report's captions in the chosen label language.
  SetLangue(Edition.Langue);
  SortirRapports(Rapports, Imprimer, &BoutonsPrev);
}

// ---- Radio groups -----------------------------------------------------------------------------------------------------

TGroupeRadioGL::TGroupeRadioGL(QWidget* Parent, const std::string& Nom, const std::string& Titre,
                               const std::vector<std::string>& Items, int Choisi)
    : QGroupBox(Q(Titre), Parent) {
  // The name must be set before the items are added, because AjouterItem builds each button's name
  // from it: a group "RadioGroupTri" gets "RadioGroupTri0", "RadioGroupTri1" and so on.
  setObjectName(Q(Nom));
  setLayout(new QHBoxLayout);
  for (const std::string& i : Items) AjouterItem(i);
  SetItemIndex(Choisi);
}

void TGroupeRadioGL::AjouterItem(const std::string& Texte) {
  auto* b = new QRadioButton(Q(Texte), this);
  b->setObjectName(objectName() + QString::number(FBoutons.size()));
  layout()->addWidget(b);
  // The signal is clicked, not toggled, so SetItemIndex never runs SurClic; code that changes the
  // choice calls the handler itself. SurClic is read at the time of the click, which lets the
  // owner assign it after construction.
  QObject::connect(b, &QRadioButton::clicked, this, [this] {
    if (SurClic) SurClic();
  });
  FBoutons.push_back(b);
}

void TGroupeRadioGL::RetirerDernier() {
  if (FBoutons.empty()) return;
  // Deleting the button also takes it out of the group box and its layout. If it was the chosen
  // one, no button is left checked and ItemIndex returns -1.
  delete FBoutons.back();
  FBoutons.pop_back();
}

int TGroupeRadioGL::ItemIndex() const {
  for (size_t i = 0; i < FBoutons.size(); ++i)
    if (FBoutons[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

void TGroupeRadioGL::SetItemIndex(int Index) {
  // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
  // lifted for the time of the reset. An index outside the list, such as -1, therefore leaves the
  // group with no choice at all.
  for (QRadioButton* b : FBoutons) b->setAutoExclusive(false), b->setChecked(false), b->setAutoExclusive(true);
  if (Index >= 0 && Index < Count()) FBoutons[static_cast<size_t>(Index)]->setChecked(true);
}

std::string TGroupeRadioGL::Texte() const {
  const int i = ItemIndex();
  // No choice gives an empty text rather than an access at index -1.
  return i < 0 ? std::string() : S(FBoutons[static_cast<size_t>(i)]->text());
}

// ---- The selection window ------------------------------------------------------------------------------------------

TFormSelectionGrandLivre::TFormSelectionGrandLivre(QWidget* Parent)
    : TFicheBDD(Parent), FEdition(&FormEditionGrandLivre()) {
  setObjectName("FormSelectionGrandLivre");
  setWindowTitle(Q("Edition des grands-livres"));
  // These five hooks can be replaced, and the code tests each one for emptiness before calling it.
  // Those that depend on the dossier or the firm read the current one at call time, so a window
  // that stays alive follows a change of dossier.
  Autorise = [](const std::string& Fonction) { return AutoriserFonctionDossier(CodeCollaborateur(), Fonction, CodeDossierEnCours()); };
  DossierSurServeur = [] { return DossierExisteSurServeur(CodeDossierEnCours()); };
  PanneauCollaborateurs = [] { return CabinetAvecClientQuib(CodeCabinetEnCours()) && CodeDossierEnCours() == CodeDossierCabinet(); };
  TerminologieCollaborateurs = TerminologieCollaborateursQuib;
  CollaborateursNiveau = [](int Niveau) { return CollaborateursNiveauQuib(Niveau, CodeCabinetEnCours()); };
  auto* grille = new QGridLayout;
  auto edit = [this](const char* Nom) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    return e;
  };
  auto radio = [this](const char* Nom, const char* Texte) {
    auto* r = new QRadioButton(Q(Texte), this);
    r->setObjectName(Nom);
    return r;
  };
  auto caseACocher = [this](const char* Nom, const char* Texte) {
    auto* c = new QCheckBox(Q(Texte), this);
    c->setObjectName(Nom);
    return c;
  };
  CheckBoxClient = caseACocher("CheckBoxClient", "Clients");
  CheckBoxFournisseur = caseACocher("CheckBoxFournisseur", "Fournisseurs");
  CheckBoxGeneraux = caseACocher("CheckBoxGeneraux", "Généraux");
  EditRacineCptDebClient = edit("EditRacineCptDebClient"), EditRacineCptFinClient = edit("EditRacineCptFinClient");
  EditRacineCptDebFournisseur = edit("EditRacineCptDebFournisseur"), EditRacineCptFinFournisseur = edit("EditRacineCptFinFournisseur");
  EditRacineCptDebGeneraux = edit("EditRacineCptDebGeneraux"), EditRacineCptFinGeneraux = edit("EditRacineCptFinGeneraux");
  RadioButtonBorneCl = radio("RadioButtonBorneCl", "Borne"), RadioButtonListeCl = radio("RadioButtonListeCl", "Liste");
  RadioButtonBorneFou = radio("RadioButtonBorneFou", "Borne"), RadioButtonListeFou = radio("RadioButtonListeFou", "Liste");
  RadioButtonBorneGen = radio("RadioButtonBorneGen", "Borne"), RadioButtonListeGen = radio("RadioButtonListeGen", "Liste");
  auto bouton = [this](const char* Nom, int Tag) {
    auto* b = new QToolButton(this);
    b->setObjectName(Nom);
    b->setText("...");
    b->setProperty("Tag", Tag);
    return b;
  };
  // The memo shows the accounts picked in list mode. It is read-only because its text must stay in
  // step with the category's SqlIn, and it stays hidden until ModeSelectionClick shows it.
  auto memoListe = [this](const char* Nom) {
    auto* m = new QPlainTextEdit(this);
    m->setObjectName(Nom);
    m->setReadOnly(true);
    QFont gras = m->font();
    gras.setBold(true);
    m->setFont(gras);
    m->setMaximumHeight(48);
    m->hide();
    return m;
  };
  BoutonDebClient = bouton("BoutonDebClient", 1), BoutonFinClient = bouton("BoutonFinClient", 2);
  BoutonDebFournisseur = bouton("BoutonDebFournisseur", 1), BoutonFinFournisseur = bouton("BoutonFinFournisseur", 2);
  BoutonDebGeneraux = bouton("BoutonDebGeneraux", 1), BoutonFinGeneraux = bouton("BoutonFinGeneraux", 2);
  MemoCptClients = memoListe("MemoCptClients"), MemoCptFou = memoListe("MemoCptFou"), MemoCptGen = memoListe("MemoCptGen");
  // The order of the table is a rule: 0 customers, 1 suppliers, 2 general accounts.
  // FourchettesParDefaut fills its ranges in the same order, CategorieClick uses the rank as an
  // index into them, and other methods name FCategories[2] directly for the general accounts.
  FCategories[0] = {CheckBoxClient, EditRacineCptDebClient, EditRacineCptFinClient, BoutonDebClient, BoutonFinClient,
                    RadioButtonBorneCl, RadioButtonListeCl, MemoCptClients, &SqlInClients, 'C'};
  FCategories[1] = {CheckBoxFournisseur, EditRacineCptDebFournisseur, EditRacineCptFinFournisseur, BoutonDebFournisseur,
                    BoutonFinFournisseur, RadioButtonBorneFou, RadioButtonListeFou, MemoCptFou, &SqlInFour, 'F'};
  FCategories[2] = {CheckBoxGeneraux, EditRacineCptDebGeneraux, EditRacineCptFinGeneraux, BoutonDebGeneraux, BoutonFinGeneraux,
                    RadioButtonBorneGen, RadioButtonListeGen, MemoCptGen, &SqlInGen, 'G'};
  grille->addWidget(new QLabel(Q("Compte début"), this), 0, 1);
  grille->addWidget(new QLabel(Q("Compte fin"), this), 0, 3);
  int ligne = 1;
  for (TCategorieGL& c : FCategories) {
    // Each pair of radio buttons moves into its own widget. Radio buttons exclude each other
    // within one parent, so if all six stayed children of the window, choosing "Liste" for the
    // customers would clear the choice of the other two categories.
    auto* mode = new QWidget(this);
    auto* h = new QHBoxLayout(mode);
    c.Type = new QLabel(Q("Type de sélection  "), this);
    c.Type->setObjectName(Q(std::string("LabelTypeSelection") + c.Lettre));
    h->addWidget(c.Type), h->addWidget(c.Borne), h->addWidget(c.Liste);
    grille->addWidget(c.Case, ligne, 0), grille->addWidget(c.Deb, ligne, 1), grille->addWidget(c.BoutonDeb, ligne, 2);
    grille->addWidget(c.Fin, ligne, 3), grille->addWidget(c.BoutonFin, ligne, 4), grille->addWidget(mode, ligne, 5);
    // The memo lies over the same cells as the two edits and the first button, columns 1 to 3;
    // ModeSelectionClick keeps only one of the two sets visible.
    grille->addWidget(c.Memo, ligne, 1, 1, 3);
    // The handlers keep a pointer into the member array, which lives as long as the window, so it
    // stays valid after the loop.
    TCategorieGL* cat = &c;
    // Only a user's click comes here. Code that ticks a box with setChecked calls CategorieClick
    // itself when it wants the edits to follow.
    connect(c.Case, &QCheckBox::clicked, this, [this, cat] {
      CategorieClick(cat->Case);
      if (cat->Case->isChecked() && !FModeSansFenetre) cat->Deb->setFocus();
    });
    connect(c.Borne, &QRadioButton::clicked, this, [this, cat] { ModeSelectionClick(*cat); });
    connect(c.Liste, &QRadioButton::clicked, this, [this, cat] { ModeSelectionClick(*cat); });
    connect(c.BoutonDeb, &QToolButton::clicked, this, [this, cat] { ChoisirBorne(*cat, false); });
    connect(c.BoutonFin, &QToolButton::clicked, this, [this, cat] { ChoisirBorne(*cat, true); });
    c.Deb->installEventFilter(this), c.Fin->installEventFilter(this);
    ++ligne;
  }
  GroupBoxCycle = new QGroupBox(Q("Cycles "), this);
  GroupBoxCycle->setObjectName("GroupBoxCycle");
  MaskEditCycleDeb = edit("MaskEditCycleDeb"), MaskEditCycleFin = edit("MaskEditCycleFin");
  // One character, upper case: the cycles run from "1" to "Z".
  for (QLineEdit* e : {MaskEditCycleDeb, MaskEditCycleFin}) e->setInputMask(">N"), e->setParent(GroupBoxCycle);
  BoutonCycleDeb = bouton("BoutonCycleDeb", 1), BoutonCycleFin = bouton("BoutonCycleFin", 2);
  auto* cycles = new QHBoxLayout(GroupBoxCycle);
  cycles->addWidget(new QLabel(Q("Début"), GroupBoxCycle)), cycles->addWidget(MaskEditCycleDeb), cycles->addWidget(BoutonCycleDeb);
  cycles->addWidget(new QLabel(Q("Fin"), GroupBoxCycle)), cycles->addWidget(MaskEditCycleFin), cycles->addWidget(BoutonCycleFin);
  connect(BoutonCycleDeb, &QToolButton::clicked, this, [this] { ChoisirCycle(MaskEditCycleDeb, "1"); });
  connect(BoutonCycleFin, &QToolButton::clicked, this, [this] { ChoisirCycle(MaskEditCycleFin, "Z"); });
  // The positions are used as numbers elsewhere: 0 sorts by account, 1 by cycle, 2 by label. A new
  // item must go at the end, or the tests in RadioGroupTriClick and ModeSelectionClick must change
  // with it.
  RadioGroupTri = new TGroupeRadioGL(this, "RadioGroupTri", "Edition triée par ", {"Comptes", "Cycles", "Libellé (C/F)"}, 0);
  RadioGroupTri->SurClic = [this] { RadioGroupTriClick(); };
  // It starts with no choice, because the group only applies to a sort by cycle with the general
  // accounts given as a range.
  RadioGroupColTiers = new TGroupeRadioGL(this, "RadioGroupColTiers", "Collectifs tiers ", {"Avec", "Sans"}, -1);
  RadioGroupTVA = new TGroupeRadioGL(this, "RadioGroupTVA", "Type TVA", {"Tous", "Débit", "Encaissement"}, 0);
  // A click here reruns the sort handler, so the category boxes go back to the ticks of the
  // current sort and to range mode.
  RadioGroupTVA->SurClic = [this] { RadioGroupTriClick(); };
  CheckBoxRecap = caseACocher("CheckBoxRecap", "Avec édition de la récapitulation");
  CheckBoxExclureODS = caseACocher("CheckBoxExclureODS", "Exclure les journaux Op. diverses (Situ/Inv)");
  GroupBoxDocGED = new QGroupBox(Q("Avec noms des documents GED"), this);
  GroupBoxDocGED->setObjectName("GroupBoxDocGED");
  CheckBoxDocAnnuel = caseACocher("CheckBoxDocAnnuel", "Annuel");
  CheckBoxDocPermanents = caseACocher("CheckBoxDocPermanents", "Permanents");
  auto* documentsGED = new QHBoxLayout(GroupBoxDocGED);
  documentsGED->addWidget(CheckBoxDocAnnuel), documentsGED->addWidget(CheckBoxDocPermanents);
  CheckBoxDocGedLies = caseACocher("CheckBoxDocGedLies", "Avec documents GED liés aux écritures");
  connect(CheckBoxDocGedLies, &QCheckBox::clicked, this, [this] { DocGedLiesClick(); });
  // In the "Oui"/"Non" groups position 0 is "Oui", which is what Choix tests; a last argument of 1
  // therefore means "Non" by default.
  RadioGroupSousTotalMensuel = new TGroupeRadioGL(this, "RadioGroupSousTotalMensuel", "Sous total mensuel ", {"Oui", "Non"}, 1);
  RadioGroupSolde = new TGroupeRadioGL(this, "RadioGroupSolde", "Avec comptes soldés ", {"Oui", "Non"}, 0);
  RadioGroupRevisions = new TGroupeRadioGL(this, "RadioGroupRevisions", "Avec cpts révisés ", {"Oui", "Non"}, 0);
  RadioGroupSupervisions = new TGroupeRadioGL(this, "RadioGroupSupervisions", "Avec cpts supervisés ", {"Oui", "Non"}, 0);
  // The item texts matter: Choix passes on the chosen text and SetAffichageLettrage looks for it,
  // so they must come from ItemsLettrageGL. The fourth text is added by ChargementParametre when
  // partial lettering is allowed.
  RadioGroupLettre = new TGroupeRadioGL(this, "RadioGroupLettre", "Avec les écritures lettrées ",
                                        {ItemsLettrageGL[0], ItemsLettrageGL[1], ItemsLettrageGL[2]}, 1);
  MaskEditDateDeb = edit("MaskEditDateDeb"), MaskEditDateFin = edit("MaskEditDateFin");
  // The mask only forces the digits and slashes, so 99/99/2020 can still be typed; the event
  // filter checks the date itself when the edit loses the focus.
  for (QLineEdit* e : {MaskEditDateDeb, MaskEditDateFin}) e->setInputMask("99/99/9999;_"), e->installEventFilter(this);
  ComboBoxExercice = new QComboBox(this);
  ComboBoxExercice->setObjectName("ComboBoxExercice");
  // The activated signal fires for a user's choice, not for setCurrentIndex, which is why
  // ChargementParametre calls ComboBoxExerciceChange after selecting an entry.
  connect(ComboBoxExercice, &QComboBox::activated, this, [this] { ComboBoxExerciceChange(); });
  ComboBoxModeEdition = new QComboBox(this);
  ComboBoxModeEdition->setObjectName("ComboBoxModeEdition");
  ComboBoxModeEdition->addItems({"Liste", "Un compte par page"});
  ComboBoxTypeEdition = new QComboBox(this);
  ComboBoxTypeEdition->setObjectName("ComboBoxTypeEdition");
  ComboBoxTypeEdition->addItems({Q("Détaillée"), Q("Centralisée")});
  ComboBoxChoixDernCol = new QComboBox(this);
  ComboBoxChoixDernCol->setObjectName("ComboBoxChoixDernCol");
  CheckBoxCodeReg = caseACocher("CheckBoxCodeReg", "Regroupement");
  EditCodeReg = edit("EditCodeReg");
  BoutonCodeReg = bouton("BoutonCodeReg", 0);
  connect(BoutonCodeReg, &QToolButton::clicked, this, [this] { ChoisirRegroupement(); });
  // Unlike the other boxes this one listens to toggled, so a setChecked from code that changes its
  // state also runs this handler.
  connect(CheckBoxCodeReg, &QCheckBox::toggled, this, [this](bool Coche) {
    EditCodeReg->setEnabled(Coche), BoutonCodeReg->setEnabled(Coche);
    if (Coche) return;
    EditCodeReg->clear();
    // Without a grouping the customers go back to their whole range.
    TFourchettes f;
    FourchettesParDefaut(f);
    EditRacineCptDebClient->setText(Q(f[0].Deb)), EditRacineCptFinClient->setText(Q(f[0].Fin));
  });
  RadioGroupNote = new TGroupeRadioGL(this, "RadioGroupNote", "Avec notes comptes", {"Oui", "Non"}, 1);
  RadioGroupNtePieBdx = new TGroupeRadioGL(this, "RadioGroupNtePieBdx", "Avec notes pièce/bdx", {"Oui", "Non"}, 1);
  EditCatNote = edit("EditCatNote"), EditStatNote = edit("EditStatNote");
  BoutonCatNote = bouton("BoutonCatNote", 0), BoutonStatNote = bouton("BoutonStatNote", 0);
  connect(BoutonCatNote, &QToolButton::clicked, this, [this] { ChoisirNotes(false); });
  connect(BoutonStatNote, &QToolButton::clicked, this, [this] { ChoisirNotes(true); });
  RadioGroupNote->SurClic = [this] {
    // FormShow disables the supervised accounts group when the notes are closed to the user, and
    // that state is read here: the note edits then stay closed even if "Oui" is clicked.
    const bool oui = RadioGroupNote->ItemIndex() == 0 && RadioGroupSupervisions->isEnabled();
    for (QWidget* w : std::vector<QWidget*>{EditCatNote, EditStatNote, BoutonCatNote, BoutonStatNote}) w->setEnabled(oui);
    // The edits are emptied as well as disabled, since Choix reads their text without looking at
    // whether they are enabled.
    if (!oui) EditCatNote->clear(), EditStatNote->clear();
  };
  RadioGroupLangue = new TGroupeRadioGL(this, "RadioGroupLangue", "Langue", {"Standard", "Langue 1", "Langue 2"}, 0);
  BitBtnApercu = new QPushButton(Q("&Aperçu..."), this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BoutonImprimer = new QPushButton(Q("&Imprimer..."), this);
  BoutonImprimer->setObjectName("BoutonImprimer");
  // Prints the ledger with the documents of its lines; it takes the print button's place while that mode is on.
  XPBitBtnImprimerAvecDocGed = new QPushButton(Q("&Imprimer..."), this);
  XPBitBtnImprimerAvecDocGed->setObjectName("XPBitBtnImprimerAvecDocGed");
  XPBitBtnImprimerAvecDocGed->hide();
  GroupBoxChoixColl = new QGroupBox(Q("Clients du collaborateur interne"), this);
  GroupBoxChoixColl->setObjectName("GroupBoxChoixColl");
  ComboBoxTypeColl = new QComboBox(GroupBoxChoixColl);
  ComboBoxTypeColl->setObjectName("ComboBoxTypeColl");
  ComboBoxNomColl = new QComboBox(GroupBoxChoixColl);
  ComboBoxNomColl->setObjectName("ComboBoxNomColl");
  auto* collab = new QHBoxLayout(GroupBoxChoixColl);
  collab->addWidget(ComboBoxTypeColl), collab->addWidget(ComboBoxNomColl, 1);
  GroupBoxChoixColl->hide();
  connect(ComboBoxTypeColl, &QComboBox::activated, this, [this] { GestionChoixCollaborateurs(); });
  BitBtnAnnuler = new QPushButton(Q("&Fermer"), this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { ApercuGL(false); });
  connect(BoutonImprimer, &QPushButton::clicked, this, [this] { ApercuGL(true); });
  connect(XPBitBtnImprimerAvecDocGed, &QPushButton::clicked, this, [this] { ImprimerAvecDocuments(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });

  auto* options = new QGridLayout;
  // Two widgets per row: the row is o / 2 and the column o % 2, so the third widget (o = 2) lands
  // in row 1, column 0.
  int o = 0;
  for (QWidget* w : std::vector<QWidget*>{RadioGroupTri, RadioGroupColTiers, RadioGroupTVA, RadioGroupSousTotalMensuel,
                                          RadioGroupSolde, RadioGroupRevisions, RadioGroupSupervisions, RadioGroupLettre,
                                          RadioGroupNote, RadioGroupNtePieBdx, RadioGroupLangue})
    options->addWidget(w, o / 2, o % 2), ++o;
  auto* periode = new QHBoxLayout;
  for (QWidget* w : std::vector<QWidget*>{new QLabel(Q("Date début"), this), MaskEditDateDeb, new QLabel(Q("Date fin"), this),
                                          MaskEditDateFin, new QLabel(Q("Exercice"), this), ComboBoxExercice})
    periode->addWidget(w);
  auto* divers = new QGridLayout;
  // The same layout in twos, but here the entries go in pairs, mostly a label and its field.
  // Inserting a single widget would shift those after it and part the labels from their fields.
  int d = 0;
  for (QWidget* w : std::vector<QWidget*>{new QLabel(Q("Mode d'édition"), this), ComboBoxModeEdition,
                                          new QLabel(Q("Type d'édition"), this), ComboBoxTypeEdition,
                                          new QLabel(Q("Dernière colonne"), this), ComboBoxChoixDernCol, CheckBoxCodeReg,
                                          Rangee(EditCodeReg, BoutonCodeReg), new QLabel(Q("Catégorie des notes"), this),
                                          Rangee(EditCatNote, BoutonCatNote), new QLabel(Q("Statut des notes"), this),
                                          Rangee(EditStatNote, BoutonStatNote), CheckBoxRecap,
                                          CheckBoxExclureODS, GroupBoxDocGED, CheckBoxDocGedLies})
    divers->addWidget(w, d / 2, d % 2), ++d;
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  for (QPushButton* b : {BitBtnApercu, BoutonImprimer, XPBitBtnImprimerAvecDocGed, BitBtnAnnuler}) boutons->addWidget(b);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(grille);
  principal->addWidget(GroupBoxCycle);
  principal->addLayout(periode);
  principal->addLayout(options);
  principal->addLayout(divers);
  principal->addWidget(GroupBoxChoixColl);
  principal->addLayout(boutons);
  ApresCreation();
}

TFormSelectionGrandLivre::~TFormSelectionGrandLivre() = default;

void TFormSelectionGrandLivre::ChargementParametre(bool SansFenetre) {
  // While this is set, the handlers called below do not move the focus and the date check does not
  // take it back. It is lowered again at the end of the method.
  FModeSansFenetre = SansFenetre;
  for (TCategorieGL& c : FCategories) {
    // Checking the button from code sends no click, so ModeSelectionClick is called below to hide
    // the memo and bring the edits back.
    c.Borne->setChecked(true);
    *c.SqlIn = ListeCompteVide;
    c.Memo->clear();
    ModeSelectionClick(c);
  }
  // The collaborator panel, in the firm's own dossier of a firm on the client platform.
  GroupBoxChoixColl->hide();
  ComboBoxTypeColl->clear(), ComboBoxNomColl->clear();
  if (PanneauCollaborateurs && PanneauCollaborateurs()) {
    // If the level names cannot be obtained the list stays empty and its index is -1, which
    // GestionChoixCollaborateurs treats as level 0, meaning no restriction to a collaborator.
    TStringList niveaux;
    if (TerminologieCollaborateurs && TerminologieCollaborateurs(niveaux))
      for (const std::string& n : niveaux) ComboBoxTypeColl->addItem(Q(n));
    GroupBoxChoixColl->show();
    ComboBoxTypeColl->setCurrentIndex(ComboBoxTypeColl->count() > 0 ? 0 : -1);
    GestionChoixCollaborateurs();
  }
  // "(Date de révision)", then the exercises' ends each with its rank; the revision date first in an intermediate
  // situation, else N.
  const TListeDatesRevision exercices = ListeDatesRevision();
  ComboBoxExercice->clear();
  for (const std::string& e : exercices.Elements) ComboBoxExercice->addItem(Q(e));
  // The entries depend on what the dossier allows (currencies, documents, quantities), so the list
  // is rebuilt on each load.
  ComboBoxChoixDernCol->clear();
  for (const std::string& t : ItemsDernColGL(MultiDevise(), GEDAutorisee(), GestionQuantitesActive())) ComboBoxChoixDernCol->addItem(Q(t));
  // ExerciceEnCours preselects an entry two places further on: 1 selects item 3, provided the list
  // has at least four entries. Zero, a negative value or one beyond the list falls back to the
  // default selection that came with the list.
  ComboBoxExercice->setCurrentIndex(ExerciceEnCours > 0 && ExerciceEnCours + 2 < ComboBoxExercice->count() ? ExerciceEnCours + 2
                                                                                                             : exercices.Selection);
  ComboBoxExerciceChange();
  ComboBoxModeEdition->setCurrentIndex(0), ComboBoxTypeEdition->setCurrentIndex(0), ComboBoxChoixDernCol->setCurrentIndex(0);
  MaskEditCycleDeb->setText("1"), MaskEditCycleFin->setText("Z");
  // The default ranges come in the order of FCategories, so f[0] is for the customers, f[1] for
  // the suppliers and f[2] for the general accounts.
  TFourchettes f;
  FourchettesParDefaut(f);
  EditRacineCptDebClient->setText(Q(f[0].Deb)), EditRacineCptFinClient->setText(Q(f[0].Fin));
  EditRacineCptDebFournisseur->setText(Q(f[1].Deb)), EditRacineCptFinFournisseur->setText(Q(f[1].Fin));
  EditRacineCptDebGeneraux->setText(Q(f[2].Deb)), EditRacineCptFinGeneraux->setText(Q(f[2].Fin));
  RadioGroupLangue->SetItemIndex(0);
  RadioGroupTri->SetItemIndex(0);
  // It ticks the three categories again, so it must run before the CptCode block below, which
  // narrows the selection to one category; the other way round it would undo that choice.
  RadioGroupTriClick();
  // The method runs at every showing, so the count is tested before the fourth item is added or
  // removed. Without the test, each showing would add or remove one more.
  if (LettragePartielAutorise() && RadioGroupLettre->Count() < 4) RadioGroupLettre->AjouterItem(ItemsLettrageGL[3]);
  if (!LettragePartielAutorise() && RadioGroupLettre->Count() > 3) RadioGroupLettre->RetirerDernier();
  // An account code set beforehand limits the ledger to that account: only its category is ticked,
  // and both bounds take the code. A category other than 'C' or 'F' counts as general. The code is
  // cleared once used, so the next showing returns to the full ranges.
  if (!CptCode.empty()) {
    for (QCheckBox* c : {CheckBoxClient, CheckBoxFournisseur, CheckBoxGeneraux}) c->setChecked(false);
    const char categ = CategorieCompte(CptCode);
    QCheckBox* c = categ == 'C' ? CheckBoxClient : categ == 'F' ? CheckBoxFournisseur : CheckBoxGeneraux;
    QLineEdit* deb = categ == 'C' ? EditRacineCptDebClient : categ == 'F' ? EditRacineCptDebFournisseur : EditRacineCptDebGeneraux;
    QLineEdit* fin = categ == 'C' ? EditRacineCptFinClient : categ == 'F' ? EditRacineCptFinFournisseur : EditRacineCptFinGeneraux;
    c->setChecked(true);
    deb->setText(Q(CptCode)), fin->setText(Q(CptCode));
    CptCode.clear();
  }
  CheckBoxExclureODS->setChecked(false);
  CheckBoxCodeReg->setChecked(false);
  // If the box was already unticked, setChecked(false) emits nothing and the toggled handler does
  // not run, so the edit and its button are disabled here explicitly.
  EditCodeReg->setEnabled(false), BoutonCodeReg->setEnabled(false);
  FModeSansFenetre = false;
}

// The criteria are loaded before the base class handles the event. Because this happens at each
// showing, the account ranges, dates and sort do not carry over from the last use.
void TFormSelectionGrandLivre::showEvent(QShowEvent* Event) {
  FormShow();
  TFicheBDD::showEvent(Event);
}

void TFormSelectionGrandLivre::closeEvent(QCloseEvent* Event) {
  // Closing drops the preset exercise and account, so that they do not carry over to the next
  // opening.
  FermetureFenetreGL(false);
  TFicheBDD::closeEvent(Event);
}

void TFormSelectionGrandLivre::FormShow() {
  ChargementParametre(false);
  const bool accesClient = DataModuleBDDCommun().ModeAccesClient();
  const bool ged = GEDAutorisee();
  // The document names are offered in two cases: company access, or a firm with the client
  // platform whose user has the document right.
  const bool nomsDocuments = accesClient || (CabinetAvecClientQuib(CodeCabinetEnCours()) && ged);
  GroupBoxDocGED->setVisible(nomsDocuments);
  CheckBoxDocGedLies->setVisible(ged && !accesClient);
  // isHidden looks only at the box's own state, whereas isVisible also depends on the window being
  // on screen.
  if (CheckBoxDocGedLies->isHidden()) {
    CheckBoxDocGedLies->setChecked(false);
    // setChecked sends no click, so the handler is called to clear DocGedLie in the edition,
    // unlock the two lists and bring back the ordinary print button.
    DocGedLiesClick();
  }
  // Outside company access (or for a collaborator in the company's web accounting) the note choices follow
  // "Avec notes comptes"; otherwise they and the supervised accounts are closed.
  if (!accesClient || ConnexionCollaborateur().AccesCollabComptaEntWeb()) {
    // The handler is called directly so that the note edits match the current choice without a
    // click. The constructor always assigns it.
    RadioGroupNote->SurClic();
  } else {
    for (QWidget* w : std::vector<QWidget*>{EditCatNote, EditStatNote, BoutonCatNote, BoutonStatNote, RadioGroupSupervisions})
      w->setEnabled(false);
    EditCatNote->clear(), EditStatNote->clear();
  }
}

void TFormSelectionGrandLivre::ComboBoxExerciceChange() {
  TDateTime deb = 0, fin = 0;
  // Any dates typed by hand are replaced by those of the chosen entry.
  DatesExerciceGL(ComboBoxExercice->currentIndex(), deb, fin);
  MaskEditDateDeb->setText(Q(DateToStr(deb)));
  MaskEditDateFin->setText(Q(DateToStr(fin)));
  QFont police = MaskEditDateFin->font();
  // Entry 0 is the revision date, shown in bold here just as the event filter does for a typed end
  // date.
  police.setBold(ComboBoxExercice->currentIndex() == 0);
  MaskEditDateFin->setFont(police);
}

void TFormSelectionGrandLivre::RadioGroupTriClick() {
  // Any value other than 1 or 2, including -1 for no choice, is handled as a sort by account.
  const int tri = RadioGroupTri->ItemIndex();
  RadioGroupTVA->setVisible(tri != 1);
  GroupBoxCycle->setVisible(tri == 1);
  auto categorie = [](QCheckBox* C, bool Coche, bool Actif) {
    C->setChecked(Coche);
    C->setEnabled(Actif);
  };
  if (tri == 1) {
    // A sort by cycle covers the general accounts only, so the two other boxes are unticked and
    // locked.
    categorie(CheckBoxClient, false, false), categorie(CheckBoxFournisseur, false, false), categorie(CheckBoxGeneraux, true, true);
    const bool borne = RadioButtonBorneGen->isChecked();
    RadioGroupColTiers->setEnabled(borne);
    RadioGroupColTiers->SetItemIndex(borne ? 0 : -1);
    if (!FModeSansFenetre) MaskEditCycleDeb->setFocus();
  } else {
    // A sort by label covers customers and suppliers only; the general accounts are then unticked
    // and locked.
    const bool comptes = tri != 2;
    categorie(CheckBoxClient, true, true), categorie(CheckBoxFournisseur, true, true);
    categorie(CheckBoxGeneraux, comptes, comptes);
    RadioGroupColTiers->setEnabled(false);
    RadioGroupColTiers->SetItemIndex(-1);
    // The cycle edits are hidden in this case but Choix still reads them, so they go back to the
    // full range from "1" to "Z".
    MaskEditCycleDeb->setText("1"), MaskEditCycleFin->setText("Z");
  }
  // This must follow the ticking above, because CategorieClick reads each box's state. It puts the
  // categories back in range mode, and for the general accounts ModeSelectionClick then settles
  // the choice on third-party collectives.
  for (QCheckBox* c : {CheckBoxClient, CheckBoxFournisseur, CheckBoxGeneraux}) CategorieClick(c);
  // By accounts all three selection types apply; by cycles only the general accounts'; by label only the third
  // parties'.
  FCategories[0].Type->setEnabled(tri != 1);
  FCategories[1].Type->setEnabled(tri != 1);
  FCategories[2].Type->setEnabled(tri != 2);
}

TFormSelectionGrandLivre::TCategorieGL& TFormSelectionGrandLivre::Categorie(QCheckBox* Case) {
  for (TCategorieGL& c : FCategories)
    if (c.Case == Case) return c;
  // A box that is not in the table falls back to the general accounts; the callers here all pass
  // one of the three boxes.
  return FCategories[2];
}

void TFormSelectionGrandLivre::CategorieClick(QCheckBox* Case) {
  TCategorieGL& c = Categorie(Case);
  const bool coche = Case->isChecked();
  // Every tick or untick returns the category to range mode. A list picked earlier stays in the
  // memo and in SqlIn, so it comes back if "Liste" is chosen again.
  c.Borne->setChecked(true);
  for (QWidget* w : std::vector<QWidget*>{c.Deb, c.Fin, c.BoutonDeb, c.BoutonFin, c.Borne, c.Liste}) w->setEnabled(coche);
  ModeSelectionClick(c);
  if (!coche) {
    TFourchettes f;
    FourchettesParDefaut(f);
    // The rank is the distance from the start of the array, so c must be a reference into
    // FCategories and not a copy: for the suppliers it gives 1, and f[1] is their default range.
    const size_t rang = static_cast<size_t>(&c - FCategories);
    c.Deb->setText(Q(f[rang].Deb)), c.Fin->setText(Q(f[rang].Fin));
  }
}

void TFormSelectionGrandLivre::ModeSelectionClick(TCategorieGL& C) {
  const bool liste = C.Liste->isChecked();
  // The end button is deliberately left visible: in list mode it is the one that opens the
  // multiple selection in ChoisirBorne.
  C.Deb->setVisible(!liste), C.Fin->setVisible(!liste), C.BoutonDeb->setVisible(!liste);
  C.Memo->setVisible(liste);
  if (&C == &FCategories[2]) {
    // The choice on third-party collectives needs both a sort by cycle and general accounts given
    // as a range. In every other case the group is disabled and set to -1, and Choix passes that
    // -1 on.
    const bool avec = !liste && RadioGroupTri->ItemIndex() == 1;
    RadioGroupColTiers->setEnabled(avec);
    RadioGroupColTiers->SetItemIndex(avec ? 0 : -1);
  }
}

namespace {

// The record chooser over the rows of a statement of the window's own (code column first), positioned on the
// edit's text; the chosen code goes into the edit. False on cancel.
bool ChoisirCode(QLineEdit& Edit, const char* Base, const std::string& Requete, const char* LibelleCode, const char* LibelleLib,
                 TEditCharCase Casse, int NbCar) {
  TKELQuery requete;
  requete.SetDatabaseName(Base);
  requete.SetSQL(Requete);
  requete.Open();
  // The statement must return the label as its second column; the caption of the code column goes
  // to the chooser as a parameter instead.
  requete.Fields()[1]->SetDisplayLabel(LibelleLib);
  return ChoisirCodeDansEdit(requete, Edit, "Sélection", LibelleCode, Casse, NbCar);
}

}  // namespace

void TFormSelectionGrandLivre::ChoisirBorne(TCategorieGL& C, bool Fin) {
  if (C.Liste->isChecked()) {
    // List mode: the multi-selection of the category's accounts, ticked as the memo shows them.
    TSelectionCompte selection;
    selection.TypeCompte = C.Lettre == 'C' ? tscClients : C.Lettre == 'F' ? tscFournisseurs : tscGeneraux;
    selection.TypeRetour = tsrSqlIn;
    // The memo's text is what ticks the accounts again at the next opening, so the memo and SqlIn
    // are always replaced together. Cancelling leaves both as they were.
    if (!selection.Executer(S(C.Memo->toPlainText()))) return;
    *C.SqlIn = selection.ListeCompte;
    C.Memo->setPlainText(Q(selection.ListeMemo));
    return;
  }
  // The category letter is part of the condition, so the customers' edits only offer accounts of
  // category 'C', and likewise for the others.
  ChoisirCode(*(Fin ? C.Fin : C.Deb), "DB_D_COMPTA",
              std::string("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CATEG = '") + C.Lettre + "' ORDER BY CPT_CODE",
              "N° compte", "Libellé", ecUpperCase, 0);
}

void TFormSelectionGrandLivre::ChoisirCycle(QLineEdit* Edit, const char* SiAnnule) {
  // Cancelling does not keep the previous bound: the edit takes SiAnnule, "1" for the start or "Z"
  // for the end, which is the widest range, and receives the focus.
  if (ChoisirCode(*Edit, "DB_C_COMPTA", "SELECT CYC_CODE, CYC_LIB FROM CYCLE ORDER BY CYC_CODE", "Code cycle", "Libellé du cycle",
                  ecUpperCase, 1))
    return;
  Edit->setText(SiAnnule);
  Edit->setFocus();
}

void TFormSelectionGrandLivre::ChoisirRegroupement() {
  ChoisirCode(*EditCodeReg, "DB_D_COMPTA", "SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT ORDER BY REG_CODE", "Regroupement",
              "Libellé", ecNormal, 0);
}

void TFormSelectionGrandLivre::ChoisirNotes(bool Statuts) {
  // The note statuses are fixed; the categories are the firm's, after "no category".
  const std::string champCode = Statuts ? "STA_CODE" : "CN_CODE", champLib = Statuts ? "STA_LIB" : "CN_LIB";
  // The choices are put in a memory table because the statuses exist only in this code and the
  // categories need an extra "-" row in front of those read from the database.
  TMemTable table;
  table.FieldDefs().Add(champCode, ftString, 10);
  table.FieldDefs().Add(champLib, ftString, 100);
  table.Open();
  auto ajouter = [&](const std::string& Code, const std::string& Lib) {
    table.Append();
    table.FieldByName(champCode).SetAsString(Code);
    table.FieldByName(champLib).SetAsString(Lib);
    table.Post();
  };
  if (Statuts) {
    for (const auto& [code, lib] : {std::pair{"-", "Aucun"}, {"PTSUS", "Point en suspens"}, {"PTSUST", "Point en suspens terminé"},
                                    {"PERM", "Permanente"}, {"PERMT", "Permanente terminée"}})
      ajouter(code, lib);
  } else {
    ajouter("-", "Aucune");
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CN_CODE, CN_LIB FROM CATEGORIE_NOTE");
    for (q->First(); !q->Eof(); q->Next()) ajouter(q->FieldByName("CN_CODE").AsString(), q->FieldByName("CN_LIB").AsString());
  }
  table.FieldByName(champCode).SetDisplayLabel("Code");
  table.FieldByName(champLib).SetDisplayLabel("Libellé");
  // The source and the selection only point to these local objects, so the table has to stay open
  // until Executer returns.
  TDataSource source;
  source.SetDataSet(&table);
  QLineEdit* edit = Statuts ? EditStatNote : EditCatNote;
  TSelectionMultiEnreg selection;
  selection.DataSource = &source;
  if (Statuts) selection.TitreFenetre = "Selection des statuts des notes";
  // The edit holds the ticked codes in the form the selection window reads and writes, so its text
  // restores the earlier ticks. Cancelling leaves it unchanged.
  selection.SetCoche(S(edit->text()));
  if (selection.Executer()) edit->setText(Q(selection.Coche()));
}

bool TFormSelectionGrandLivre::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut && (Objet == MaskEditDateDeb || Objet == MaskEditDateFin)) {
    // Leaving a date checks it; the end date shows the revision date in bold.
    auto* edit = static_cast<QLineEdit*>(Objet);
    if (!KELDateHeure::VerifDate(S(edit->text()))) {
      KelMessageDlg::Afficher("Date incorrecte !", mtWarning, mbOKSeul);
      // The focus change is still under way during FocusOut, so taking the focus back is put off
      // until the event loop runs again. Passing the edit as context cancels the call if the edit
      // is destroyed in the meantime.
      if (!FModeSansFenetre) QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
    } else if (edit == MaskEditDateFin) {
      MettreEnEvidenceDateRevision(edit, DateRevision(), FinExercice());
    }
    return TFicheBDD::eventFilter(Objet, Event);
  }
  if (Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  auto* edit = qobject_cast<QLineEdit*>(Objet);
  const auto* touche = static_cast<QKeyEvent*>(Event);
  const QString texte = touche->text();
  // True when the typed character would become the first one. With "C100" fully selected the
  // selection starts at 0, so it applies; with the cursor after the "1" it does not. When several
  // characters are selected, the start of the selection counts, not the cursor.
  const bool debut = edit && (edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition()) == 0;
  // Keys without printable text, such as the arrows or Backspace, are left to the edit.
  if (!edit || !debut || texte.isEmpty() || !texte.at(0).isPrint()) return TFicheBDD::eventFilter(Objet, Event);
  for (TCategorieGL& c : FCategories) {
    if (edit != c.Deb && edit != c.Fin) continue;
    const QChar lettre = texte.at(0).toUpper();
    // Returning true swallows the key, so a general account bound cannot be made to start with the
    // letter of the customers or suppliers.
    if (c.Lettre == 'G') return lettre == 'C' || lettre == 'F';
    // A customer or supplier code keeps its category letter in front: what is typed goes after it.
    if (edit->hasSelectedText()) edit->del();
    // Example in a customer edit with "C100" fully selected: typing 5 deletes the text, puts "C"
    // back and sets the cursor after it, and the edit then inserts the 5, giving "C5".
    if (!edit->text().startsWith(QChar(c.Lettre))) edit->setText(QChar(c.Lettre) + edit->text());
    edit->setCursorPosition(1);
    // The category letter itself is swallowed because it is already in place; typing "c" in the
    // example above leaves "C", not "CC".
    return lettre == QChar(c.Lettre);
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void TFormSelectionGrandLivre::GestionChoixCollaborateurs() {
  // Level 0 means no choice of collaborator: the list of names is hidden and all categories stay
  // available. An empty level list (index -1) counts as level 0.
  const int niveau = std::max(0, ComboBoxTypeColl->currentIndex());
  ComboBoxNomColl->clear();
  if (CollaborateursNiveau)
    for (const std::string& n : CollaborateursNiveau(niveau)) ComboBoxNomColl->addItem(Q(n));
  ComboBoxNomColl->setCurrentIndex(ComboBoxNomColl->count() > 0 ? 0 : -1);
  ComboBoxNomColl->setVisible(niveau > 0);
  // A collaborator's portfolio is a list of customers.
  for (QCheckBox* c : {CheckBoxFournisseur, CheckBoxGeneraux}) {
    // Above level 0 both boxes are unticked and locked, leaving the customers. As no click is
    // sent, CategorieClick is called to reset their ranges and close their edits.
    c->setChecked(niveau == 0);
    c->setEnabled(niveau == 0);
    CategorieClick(c);
  }
}

void TFormSelectionGrandLivre::DocGedLiesClick() {
  const bool coche = CheckBoxDocGedLies->isChecked();
  // Linked documents require one account per page and the detailed edition, so both lists are
  // forced and then locked. Unticking unlocks them but leaves the forced values in place.
  if (coche) ComboBoxModeEdition->setCurrentIndex(1), ComboBoxTypeEdition->setCurrentIndex(0);
  ComboBoxModeEdition->setEnabled(!coche), ComboBoxTypeEdition->setEnabled(!coche);
  // This goes into the edition at once, without waiting for the copy made by VerifierEtCopier.
  FEdition->Edition.DocGedLie = coche;
  // The two print buttons carry the same caption, so exactly one of them is shown at a time.
  BoutonImprimer->setVisible(!coche);
  XPBitBtnImprimerAvecDocGed->setVisible(coche);
}

TChoixSelectionGL TFormSelectionGrandLivre::Choix() const {
  // A plain snapshot of the widgets, hidden or disabled ones included; nothing is checked here.
  // The range and the list of each category are both taken, and the Liste flag tells which one
  // applies.
  TChoixSelectionGL c;
  auto categorie = [](TCategorieSelectionGL& C, QCheckBox* Case, QRadioButton* Liste, QLineEdit* Deb, QLineEdit* Fin,
                      const std::string& SqlIn) {
    C.Cochee = Case->isChecked();
    C.Liste = Liste->isChecked();
    C.Deb = S(Deb->text()), C.Fin = S(Fin->text());
    C.SqlIn = SqlIn;
  };
  categorie(c.Clients, CheckBoxClient, RadioButtonListeCl, EditRacineCptDebClient, EditRacineCptFinClient, SqlInClients);
  categorie(c.Fournisseurs, CheckBoxFournisseur, RadioButtonListeFou, EditRacineCptDebFournisseur, EditRacineCptFinFournisseur, SqlInFour);
  categorie(c.Generaux, CheckBoxGeneraux, RadioButtonListeGen, EditRacineCptDebGeneraux, EditRacineCptFinGeneraux, SqlInGen);
  c.Clients.Memo = S(MemoCptClients->toPlainText());
  c.Fournisseurs.Memo = S(MemoCptFou->toPlainText());
  c.Generaux.Memo = S(MemoCptGen->toPlainText());
  c.Tri = RadioGroupTri->ItemIndex();
  c.CycleDeb = S(MaskEditCycleDeb->text()), c.CycleFin = S(MaskEditCycleFin->text());
  // Here -1 is kept, as it says the choice does not apply. For the VAT type and the language
  // below, no choice becomes 0, the first item.
  c.ColTiers = RadioGroupColTiers->ItemIndex();
  c.Recap = CheckBoxRecap->isChecked(), c.ExclureODS = CheckBoxExclureODS->isChecked();
  c.TVA = std::max(0, RadioGroupTVA->ItemIndex());
  c.DocAnnuel = CheckBoxDocAnnuel->isChecked(), c.DocPerma = CheckBoxDocPermanents->isChecked();
  c.DocGedLies = CheckBoxDocGedLies->isChecked();
  c.SousTotalMensuel = RadioGroupSousTotalMensuel->ItemIndex() == 0;
  c.Solde = RadioGroupSolde->ItemIndex() == 0, c.Revisions = RadioGroupRevisions->ItemIndex() == 0;
  c.Supervisions = RadioGroupSupervisions->ItemIndex() == 0;
  c.Lettrage = RadioGroupLettre->Texte();
  c.DateDeb = S(MaskEditDateDeb->text()), c.DateFin = S(MaskEditDateFin->text());
  c.Exercice = ComboBoxExercice->currentIndex();
  c.ModePage = ComboBoxModeEdition->currentIndex() == 1, c.Centralise = ComboBoxTypeEdition->currentIndex() == 1;
  // The text is passed rather than the position, because the entries vary with the dossier and the
  // same position can stand for different columns.
  c.DernCol = S(ComboBoxChoixDernCol->currentText());
  c.AvecRegroupement = CheckBoxCodeReg->isChecked(), c.Regroupement = S(EditCodeReg->text());
  c.Notes = RadioGroupNote->ItemIndex() == 0, c.NotesPieceBdx = RadioGroupNtePieBdx->ItemIndex() == 0;
  c.CatNote = S(EditCatNote->text()), c.StatNote = S(EditStatNote->text());
  c.Langue = static_cast<uint8_t>(std::max(0, RadioGroupLangue->ItemIndex()));
  // When the panel is hidden its two lists are still read, so this flag is what tells whether the
  // level and the name count.
  c.CollabVisible = !GroupBoxChoixColl->isHidden();
  c.NiveauCollab = std::max(0, ComboBoxTypeColl->currentIndex());
  c.NomCollab = S(ComboBoxNomColl->currentText());
  return c;
}

bool TFormSelectionGrandLivre::VerifierEtCopier(TChoixSelectionGL& Choix) {
  // The selection is passed by reference and can come back changed, which the refusal branch below
  // relies on. Without an Autorise hook the right counts as refused. The last argument tells
  // whether a grouping code exists in the dossier.
  const bool ok = VerifierSelectionGL(Choix, Autorise && Autorise("CPCC"), [](const std::string& Code) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT REG_CODE FROM REGROUPEMENT WHERE REG_CODE = " + KELValSQLJet::Instance().Texte(Code));
    return !q->Eof();
  });
  if (!ok) {
    // A refused right brings the window back to what it allows.
    if (Choix.Tri != RadioGroupTri->ItemIndex()) {
      // The sort is brought back first because RadioGroupTriClick also sets the general accounts
      // box; that box is compared with the selection only afterwards.
      RadioGroupTri->SetItemIndex(Choix.Tri);
      RadioGroupTriClick();
    }
    // Unticked as by its click: its range back to the default, its edits and buttons disabled.
    if (CheckBoxGeneraux->isChecked() != Choix.Generaux.Cochee) {
      CheckBoxGeneraux->setChecked(Choix.Generaux.Cochee);
      CategorieClick(CheckBoxGeneraux);
    }
    return false;
  }
  // The edition is filled only once the selection has been accepted, so a refusal leaves it as the
  // last accepted one set it.
  CopierSelectionGL(Choix, FEdition->Edition, DossierSurServeur && DossierSurServeur());
  // The names are built from the bounds and dates of the edition, so this has to come after the
  // copy.
  NommerDocuments();
  return true;
}

bool TFormSelectionGrandLivre::ApercuGL(bool Imprimer) {
  TChoixSelectionGL choix = Choix();
  if (!VerifierEtCopier(choix)) return false;
  TEditionGrandLivre& e = FEdition->Edition;
  // The output choice is cleared before the run and becomes ipImpres only after a successful
  // print; a preview leaves it at ipRien.
  e.Choix = ipRien;
  // With linked documents each account becomes a report of its own followed by its files, so the
  // single ledger report and the recapitulation below are not used.
  if (e.DocGedLie) return ExecuterDocuments(Imprimer);
  if (!e.ExecuterGrandLivre()) return false;
  std::vector<TQuickRep*> rapports{&e.QuickRepGrandLivre()};
  // On this path the recapitulation accompanies the preview as well as the print, after the
  // ledger.
  if (e.ChoixRecap == dsAvecRecap) {
    FEdition->Recap.FDateDeb = choix.DateDeb, FEdition->Recap.FDateFin = choix.DateFin;
    rapports.push_back(&FEdition->Recap.QuickRepRecapGrandLivre());
  }
  FEdition->Sortir(rapports, Imprimer);
  if (Imprimer) e.Choix = ipImpres;
  return true;
}

void TFormSelectionGrandLivre::NommerDocuments() {
  // The firm's filing plan names the ledger from its bounds, cycles and dates.
  const TEditionGrandLivre& e = FEdition->Edition;
  // The values must be in the mask before NomDocument is called, since the name is made from them.
  TMasqueDocument& masque = FEdition->MasqueDocument();
  for (const auto& [code, valeur] : {std::pair{"CPT_CLID", e.CptClientDeb}, {"CPT_CLIF", e.CptClientFin}, {"CPT_FOUD", e.CptFournisseurDeb},
                                     {"CPT_FOUF", e.CptFournisseurFin}, {"CPT_GEND", e.CptGenerauxDeb}, {"CPT_GENF", e.CptGenerauxFin},
                                     {"CYCL_DEB", e.CycleDeb}, {"CYCL_FIN", e.CycleFin}, {"DATE_DEB", e.DateDeb}, {"DATE_FIN", e.DateFin}})
    masque.AjouterCodeValeur(code, valeur);
  // One name serves both reports: the ledger takes it as it is, and the recapitulation puts its
  // own prefix in front.
  const std::string nom = masque.NomDocument("CEGL", "Edition des Grands-Livres", true);
  FEdition->Edition.QuickRepGrandLivre().ReportTitle = nom;
  FEdition->Recap.QuickRepRecapGrandLivre().ReportTitle = "Récapitulation - " + nom;
}

bool TFormSelectionGrandLivre::ImprimerAvecDocuments() {
  TEditionGrandLivre& e = FEdition->Edition;
  // The document-name boxes and the category flags keep what they were.
  const bool annuel = e.ImprimerNomsDocAnnuel, perma = e.ImprimerNomsDocPerma;
  const bool clients = e.SelectionClient, fournisseurs = e.SelectionFourn, generaux = e.SelectionGen;
  TChoixSelectionGL choix = Choix();
  if (!VerifierEtCopier(choix)) return false;
  // The copy made by VerifierEtCopier may have rewritten these five flags, so they are put back
  // before the run reads them. After a refusal nothing was copied and there is nothing to restore.
  e.ImprimerNomsDocAnnuel = annuel, e.ImprimerNomsDocPerma = perma;
  e.SelectionClient = clients, e.SelectionFourn = fournisseurs, e.SelectionGen = generaux;
  e.Choix = ipRien;
  const bool ok = ExecuterDocuments(true);
  // Set after the run, whatever its result, because ipRien has to hold while the ledger is being
  // executed.
  e.Choix = ipImpres;
  return ok;
}

bool TFormSelectionGrandLivre::ExecuterDocuments(bool Imprimer) {
  TEditionGrandLivre& e = FEdition->Edition;
  TFormIntErreurs erreurs;
  erreurs.Caption = "Liste des erreurs constatées";
  TDocumentsComptesGL comptes;
  // The run fills this local collection through the pointer: for each account, the identifiers of
  // its documents.
  e.ListeCodeCptDaaid = &comptes;
  // The edition outlives this method while the collection does not, so the guard clears the
  // pointer on every way out, exceptions included. It is declared after the collection and is
  // therefore destroyed before it.
  struct TFin {
    TEditionGrandLivre& Edition;
    ~TFin() { Edition.ListeCodeCptDaaid = nullptr; }
  } fin{e};
  // The check on the accounts only takes place if the ledger ran. If either fails, no document
  // session is opened and nothing is output.
  bool ok = e.ExecuterGrandLivre() && VerifierComptesDocumentsGL(comptes);
  if (ok) {
    // The hook, when set, supplies the document source in place of the platform session. A failed
    // connection makes the method return false before any report is added.
    std::unique_ptr<IDocumentsGEDGL> ged = CreerDocumentsGED ? CreerDocumentsGED() : CreerSessionDocumentsGEDPlateforme("Edition du grand livre");
    ok = ged->Connecter();
    if (ok) {
      TPrevisualisation previsu;
      previsu.SetZoom(-1);
      previsu.SetWindowState(Qt::WindowMaximized);
      previsu.ViderListeEtats();
      // This is set before the output starts, as it acts when a report is loaded. It captures
      // nothing and finds the report through the preview's current number.
      previsu.Moniteur().SurAvantChargementEtat = [](TFormPrev& Moniteur) {
        TImpressionVRE* etat = Moniteur.ListeImpressionVRE().Elements(Moniteur.NumeroEtat()).IVRE;
        etat->MacroForcerCalculExcel = "CalcFull";
        PreparerMacroOuvrirGL(*etat);
      };
      for (const auto& [compte, documents] : comptes) {
        // Each account's ledger comes first, directly followed by its own documents. The report is
        // named by its class with the account after the bar, so account C100 gives "*", the class
        // name, then "|C100".
        previsu.AjouterEtat(compte, std::string("*") + TIQREditionGrandLivre::NomClasse + "|" + compte);
        for (const int32_t id : documents) {
          const std::string fichier = ged->TrouverDocument(id);
          // A document that cannot be found is noted and skipped; the remaining documents and
          // accounts still go out.
          if (fichier.empty()) {
            erreurs.Liste().Ajouter(Format("Erreur de récupération du fichier, le fichier référencé sous le code DaaId N°%s n'existe "
                                           "plus dans la GED.",
                                           std::to_string(id)));
            continue;
          }
          // The function returns an error text, and an empty one means the file can be added.
          if (const std::string erreur = ErreurFichierDocumentGL(fichier); !erreur.empty()) {
            erreurs.Liste().Ajouter(erreur);
            continue;
          }
          // No spreadsheet application runs on this system: a workbook goes to the preview as it is, its
          // add-in macro and recalculation set when the preview loads it.
          previsu.AjouterEtat(std::filesystem::path(fichier).filename().string(), fichier);
        }
      }
      // The SortirDocuments hook, when set, receives the finished list and the print flag and
      // replaces both the print and the preview.
      if (SortirDocuments)
        SortirDocuments(previsu, Imprimer);
      else if (Imprimer)
        previsu.Imprimer();
      else
        previsu.Previsualiser();
    }
  }
  // The errors are shown once, after the output. Skipped documents do not make the result false:
  // ok only reflects the run, the account check and the connection.
  if (!erreurs.Liste().EstVide()) {
    if (AfficherErreurs)
      AfficherErreurs(erreurs);
    else
      erreurs.AfficherModal();
  }
  return ok;
}

void TFormSelectionGrandLivre::SetAffichageLettrage(TTypeAffichageLettrage Valeur) {
  // Any value other than the three tested here selects the fourth text.
  const char* texte = Valeur == talNonSaufSupPeriode ? ItemsLettrageGL[0]
                      : Valeur == talOui             ? ItemsLettrageGL[1]
                      : Valeur == talNon             ? ItemsLettrageGL[2]
                                                     : ItemsLettrageGL[3];
  // The item is found by its text. If the fourth item is absent because partial lettering is not
  // allowed, nothing matches and the current choice stays.
  for (int i = 0; i < RadioGroupLettre->Count(); ++i)
    if (S(RadioGroupLettre->Bouton(i)->text()) == texte) RadioGroupLettre->SetItemIndex(i);
}

void TFormSelectionGrandLivre::FermetureFenetreGL(bool SansFenetre) {
  FModeSansFenetre = SansFenetre;
  // With 0 the next load selects the default entry of the exercise list instead of a preset one.
  ExerciceEnCours = 0;
  CptCode.clear();
  RadioGroupTri->SetItemIndex(0);
  // SetItemIndex does not run the handler, so it is called here to put the categories, cycles and
  // visible groups back in line with a sort by account.
  RadioGroupTriClick();
  // ChargementParametre does not reset this choice, so it is here that the window returns to the
  // default set by the constructor.
  RadioGroupLettre->SetItemIndex(1);
  FModeSansFenetre = false;
}

}  // namespace kel
