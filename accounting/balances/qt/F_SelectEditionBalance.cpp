// "Edition de la balance" (see F_SelectEditionBalance.h).
#include "accounting/balances/qt/F_SelectEditionBalance.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include <utility>

#include "accounting/balances/D_EditionBalanceCompte.h"
#include "accounting/balances/D_EditionBalanceCycle.h"
#include "accounting/balances/E_EditionBalance.h"
#include "accounting/balances/E_EditionBalanceCompte.h"
#include "accounting/balances/E_EditionBalanceCycle.h"
#include "accounting/balances/E_EditionBalanceCycleVar.h"
#include "accounting/balances/E_RecapBalanceCompte.h"
#include "accounting/balances/ExportCSVBalanceCompte.h"
#include "accounting/Analytique.h"
#include "accounting/analytic/qt/FrameSelectionSectionAna.h"
#include "accounting/balances/qt/MontantsLargesBalance.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "entries/forms/qt/F_SelectionCompte.h"
#include "dossier/MasqueDocument.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_Macro.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Drives the trial balance's selection window, from its widgets to the reports previewed or
// printed. The constructor builds the widgets and FormShow resets them at each show; the click
// handlers then keep enabled only what the chosen kind of edition accepts. Apercu has Preparer
// check the input, copy it into the parameters of the data modules, run the balance and list the
// reports in FRapports, edition before recapitulation. Most handlers hang on user signals
// (clicked, activated), which a change made by code does not send: code that ticks a box must call
// the handler itself.
QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }
std::string S(const QString& Texte) { return Texte.toStdString(); }

const char* const CleEditionBalance = "Software\\VELTA-ROMIS\\ZozIvedid\\EditionBalance";
// A chosen list that no account code can match.
const char* const SansListe = "\x01";
const char* const ContexteBalance = "#C_BALANCE_GENERALE";

// Unticked as well as disabled, since the settings are read from isChecked() whether the box is
// enabled or not.
void Off(QCheckBox* C) { C->setChecked(false), C->setEnabled(false); }

// An unreadable text gives 0, which the callers take as a date not set: the label of
// CheckBoxArreter then shows 00/00.
TDateTime LireDate(const QLineEdit* Edit) {
  TDateTime d = 0;
  return TryStrToDate(S(Edit->text()), d) ? d : 0;
}

}  // namespace

TFormSelectEditionBalance::TFormSelectEditionBalance(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormSelectEditionBalance");
  setWindowTitle(Q("Edition de la balance"));
  // The questions put outside the window are held as callable members. They are evaluated at each
  // call, not here, so the answer follows the dossier and the collaborator current at that moment.
  // Autorise is called without a test and must stay set; the three others are tested first and may
  // be empty.
  Autorise = [](const std::string& Fonction) { return AutoriserFonctionDossier(CodeCollaborateur(), Fonction, CodeDossierEnCours()); };
  PanneauCollaborateurs = [] { return CabinetAvecClientQuib(CodeCabinetEnCours()) && CodeDossierEnCours() == CodeDossierCabinet(); };
  TerminologieCollaborateurs = TerminologieCollaborateursQuib;
  CollaborateursNiveau = [](int Niveau) { return CollaborateursNiveauQuib(Niveau, CodeCabinetEnCours()); };
  // The marker stands for "no list chosen" and must be there before any category is read:
  // Selection compares with it and leaves ListeChoisie empty when it finds it.
  RetourClients = RetourFour = RetourGen = SansListe;
  auto caseACocher = [this](const char* Nom, const char* Texte) {
    auto* c = new QCheckBox(Q(Texte), this);
    c->setObjectName(Nom);
    return c;
  };
  auto edit = [this](const char* Nom) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    return e;
  };
  // The parent is a parameter, unlike in the two helpers above, because radio buttons exclude one
  // another among the children of one parent. Each group of choices therefore needs a box of its
  // own: created on the window itself, "Borne" of the customers would untick "Sur N".
  auto radio = [](QWidget* Parent, const char* Nom, const char* Texte) {
    auto* r = new QRadioButton(Q(Texte), Parent);
    r->setObjectName(Nom);
    return r;
  };
  auto* principal = new QVBoxLayout(this);

  // Period and options.
  auto* periode = new QGridLayout;
  ComboBoxExercice = new QComboBox(this);
  ComboBoxExercice->setObjectName("ComboBoxExercice");
  MaskEditDateDeb = edit("MaskEditDateDeb"), MaskEditDateFin = edit("MaskEditDateFin");
  // The filter checks a date when the field loses the focus, since the input mask fixes the shape
  // of the text but still lets 31/02 through.
  for (QLineEdit* e : {MaskEditDateDeb, MaskEditDateFin}) e->setInputMask("99/99/9999;_"), e->installEventFilter(this);
  CheckBoxArreter = caseACocher("CheckBoxArreter", "");
  periode->addWidget(new QLabel(Q("Exercice"), this), 0, 0), periode->addWidget(ComboBoxExercice, 0, 1, 1, 3);
  periode->addWidget(new QLabel(Q("Date début"), this), 1, 0), periode->addWidget(MaskEditDateDeb, 1, 1);
  periode->addWidget(new QLabel(Q("Date fin"), this), 1, 2), periode->addWidget(MaskEditDateFin, 1, 3);
  periode->addWidget(CheckBoxArreter, 2, 0, 1, 4);
  principal->addLayout(periode);
  // activated is sent for the user's choice only. FormShow, which fills the list and sets its
  // index by code, calls ExerciceChange itself.
  connect(ComboBoxExercice, &QComboBox::activated, this, [this] { ExerciceChange(); });

  auto* soldes = new QGroupBox(Q(" Retirer comptes soldés "), this);
  soldes->setObjectName("RadioGroupSoldes");
  auto* hs = new QHBoxLayout(soldes);
  RadioSoldeAucun = radio(soldes, "RadioSoldeAucun", "Aucun"), RadioSoldeN = radio(soldes, "RadioSoldeN", "Sur N");
  RadioSoldeNN1 = radio(soldes, "RadioSoldeNN1", "Sur N et N-1");
  for (QRadioButton* r : {RadioSoldeAucun, RadioSoldeN, RadioSoldeNN1}) hs->addWidget(r);
  RadioSoldeAucun->setChecked(true);
  principal->addWidget(soldes);

  CheckBoxAnalytique = caseACocher("CheckBoxAnalytique", "Comptabilité analytique");
  CheckBoxRecap = caseACocher("CheckBoxRecap", "Edition de la récapitulation");
  CheckBoxRecap->setChecked(true);
  CheckBoxRevises = caseACocher("CheckBoxRevises", "Avec les comptes révisés");
  CheckBoxSupervises = caseACocher("CheckBoxSupervises", "Avec les comptes supervisés");
  CheckBoxExclureODS = caseACocher("CheckBoxExclureODS", "Exclure les journaux Op. diverses (Situ/Inv)");
  CheckBoxNonMouv = caseACocher("CheckBoxNonMouv", "Eviter les comptes non mouvementés");
  ComboBoxLangue = new QComboBox(this);
  ComboBoxLangue->setObjectName("ComboBoxLangue");
  ComboBoxLangue->addItems({"Standard", "Langue 1", "Langue 2"});
  ComboBoxMasque = new QComboBox(this);
  ComboBoxMasque->setObjectName("ComboBoxMasque");
  // The position in this list is the mask number used everywhere else: it is stored in the
  // registry and picks the reports in Preparer and the CSV export in Apercu. Inserting or moving
  // an entry means changing all of these.
  ComboBoxMasque->addItems({Q("Soldes débit / crédit N/N-1"), Q("Cumuls et Soldes"), Q("Cumuls et Soldes AN, N-1, N-2"),
                            Q("Soldes N/N-1 variation"), Q("Soldes N/N-1/N-2 variation")});
  auto* options = new QGridLayout;
  options->addWidget(CheckBoxAnalytique, 0, 0), options->addWidget(CheckBoxRecap, 0, 1);
  options->addWidget(CheckBoxRevises, 1, 0), options->addWidget(CheckBoxSupervises, 1, 1);
  options->addWidget(CheckBoxExclureODS, 2, 0), options->addWidget(CheckBoxNonMouv, 2, 1);
  options->addWidget(new QLabel(Q("Langue"), this), 3, 0), options->addWidget(ComboBoxLangue, 3, 1);
  options->addWidget(new QLabel(Q("Masque"), this), 4, 0), options->addWidget(ComboBoxMasque, 4, 1);
  principal->addLayout(options);
  FrameSectionAna = new TFrameSelectionSectionAna(this);
  FrameSectionAna->SetActiverGestionAna(false);
  principal->addWidget(FrameSectionAna);
  connect(CheckBoxAnalytique, &QCheckBox::clicked, this, [this] { AnalytiqueClick(); });

  // The kind of edition.
  auto* types = new QGroupBox(this);
  auto* ht = new QHBoxLayout(types);
  RadioButtonCompte = radio(types, "RadioButtonCompte", "Tri par compte");
  RadioButtonCycle = radio(types, "RadioButtonCycle", "Tri par cycle");
  RadioButtonFM = radio(types, "RadioButtonFM", "Feuille maîtresse");
  for (QRadioButton* r : {RadioButtonCompte, RadioButtonCycle, RadioButtonFM}) {
    ht->addWidget(r);
    connect(r, &QRadioButton::clicked, this, [this] { TypeChange(); });
  }
  principal->addWidget(types);

  // By account.
  auto* comptes = new QGroupBox(this);
  comptes->setObjectName("GroupBoxComptes");
  auto* gc = new QGridLayout(comptes);
  CheckBoxClient = caseACocher("CheckBoxClient", "Clients");
  CheckBoxFournisseur = caseACocher("CheckBoxFournisseur", "Fournisseurs");
  CheckBoxGeneraux = caseACocher("CheckBoxGeneraux", "Généraux");
  EditDebClient = edit("EditDebClient"), EditFinClient = edit("EditFinClient");
  EditDebFour = edit("EditDebFour"), EditFinFour = edit("EditFinFour");
  EditDebGen = edit("EditDebGen"), EditFinGen = edit("EditFinGen");
  auto memo = [this](const char* Nom) {
    auto* m = new QPlainTextEdit(this);
    m->setObjectName(Nom);
    m->setReadOnly(true);
    m->setMaximumHeight(40);
    m->hide();
    return m;
  };
  MemoClients = memo("MemoClients"), MemoFour = memo("MemoFour"), MemoGen = memo("MemoGen");
  // The default ranges come in the order customers, suppliers, general accounts, the same as the
  // rows below. Each category keeps its own as Premier and Dernier, to which ModeClick returns.
  TFourchettes f;
  FourchettesParDefaut(f);
  // One row per category, and the row number is its identity for the whole window: 0 customers, 1
  // suppliers, 2 general accounts. FSLJ, ChoisirBorne, Preparer and NommerDocuments all rely on
  // this order.
  struct {
    QCheckBox* Case;
    QLineEdit *Deb, *Fin;
    const char *Borne, *Liste;
    QPlainTextEdit* Memo;
    std::string* Retour;
  } lignes[3] = {{CheckBoxClient, EditDebClient, EditFinClient, "RadioBorneCl", "RadioListeCl", MemoClients, &RetourClients},
                 {CheckBoxFournisseur, EditDebFour, EditFinFour, "RadioBorneFou", "RadioListeFou", MemoFour, &RetourFour},
                 {CheckBoxGeneraux, EditDebGen, EditFinGen, "RadioBorneGen", "RadioListeGen", MemoGen, &RetourGen}};
  for (int i = 0; i < 3; ++i) {
    auto* mode = new QGroupBox(Q("Type de sélection"), comptes);
    auto* hm = new QHBoxLayout(mode);
    QRadioButton* borne = radio(mode, lignes[i].Borne, "Borne");
    QRadioButton* liste = radio(mode, lignes[i].Liste, "Liste");
    hm->addWidget(borne), hm->addWidget(liste);
    borne->setChecked(true);
    auto* bDeb = new QPushButton("...", comptes);
    auto* bFin = new QPushButton("...", comptes);
    // The first 10 characters, "RadioBorne", are skipped to keep the suffix: "RadioBorneFou" names
    // the buttons "BoutonDebFou" and "BoutonFinFou". A name with another prefix length would break
    // this.
    bDeb->setObjectName(QString("BoutonDeb") + (lignes[i].Borne + 10));
    bFin->setObjectName(QString("BoutonFin") + (lignes[i].Borne + 10));
    // Filled by position, so the values must follow the order in which TCategorie declares its
    // fields.
    FCategories[i] = {lignes[i].Case, lignes[i].Deb, lignes[i].Fin, borne, liste, lignes[i].Memo, lignes[i].Retour,
                      f[static_cast<size_t>(i)].Deb, f[static_cast<size_t>(i)].Fin, bDeb, bFin};
    // The handlers below keep this pointer for the life of the window; it stays valid because it
    // points at an element of the window's own member, not at a local copy.
    TCategorie* c = &FCategories[i];
    gc->addWidget(c->Case, i, 0), gc->addWidget(new QLabel(Q("Du"), comptes), i, 1), gc->addWidget(c->Deb, i, 2);
    gc->addWidget(bDeb, i, 3), gc->addWidget(new QLabel(Q("au"), comptes), i, 4), gc->addWidget(c->Fin, i, 5);
    // The memo covers columns 2 to 5, the same cells as the two bounds, because ModeClick shows
    // one or the other. The button of the end bound, in column 6, stays outside: it serves both
    // modes.
    gc->addWidget(bFin, i, 6), gc->addWidget(c->Memo, i, 2, 1, 4);
    gc->addWidget(mode, i, 7);
    connect(bDeb, &QPushButton::clicked, this, [this, c] { ChoisirBorne(*c, false); });
    connect(bFin, &QPushButton::clicked, this, [this, c] { ChoisirBorne(*c, true); });
    c->Deb->setText(Q(c->Premier)), c->Fin->setText(Q(c->Dernier));
    c->Deb->installEventFilter(this), c->Fin->installEventFilter(this);
    // Account codes are upper case: a bound typed in small letters is the same code.
    for (QLineEdit* e : {c->Deb, c->Fin})
      connect(e, &QLineEdit::textEdited, e, [e](const QString& Texte) {
        // setText does not send textEdited, so the correction does not call this handler again. It
        // does move the caret to the end, hence the position saved and put back: without it, a
        // letter typed in the middle of a code would throw the caret to the end.
        if (Texte == Texte.toUpper()) return;
        const int position = e->cursorPosition();
        e->setText(Texte.toUpper());
        e->setCursorPosition(position);
      });
    connect(c->Case, &QCheckBox::clicked, this, [this, c] { CategorieClick(*c); });
    connect(borne, &QRadioButton::clicked, this, [this, c] { ModeClick(*c); });
    connect(liste, &QRadioButton::clicked, this, [this, c] { ModeClick(*c); });
  }
  // Other names for widgets already created in the loop; nothing is built here.
  RadioBorneCl = FCategories[0].Borne, RadioListeCl = FCategories[0].Liste;
  RadioBorneFou = FCategories[1].Borne, RadioListeFou = FCategories[1].Liste;
  RadioBorneGen = FCategories[2].Borne, RadioListeGen = FCategories[2].Liste;
  BoutonDebClient = FCategories[0].BoutonDeb, BoutonFinClient = FCategories[0].BoutonFin;
  BoutonDebFour = FCategories[1].BoutonDeb, BoutonFinFour = FCategories[1].BoutonFin;
  BoutonDebGen = FCategories[2].BoutonDeb, BoutonFinGen = FCategories[2].BoutonFin;
  CheckBoxTotalSSClasse = caseACocher("CheckBoxTotalSSClasse", "Total des sous classes");
  CheckBoxTVAEncais = caseACocher("CheckBoxTVAEncais", "Compte de TVA sur encaissement");
  CheckBoxTVADE = caseACocher("CheckBoxTVADE", "Sous total TVA sur débit/encaissement pour les collectifs tiers");
  CheckBoxColGene = caseACocher("CheckBoxColGene", "Collectifs généraux");
  gc->addWidget(CheckBoxTotalSSClasse, 3, 0, 1, 2), gc->addWidget(CheckBoxTVAEncais, 3, 2, 1, 3);
  gc->addWidget(CheckBoxTVADE, 4, 0, 1, 5), gc->addWidget(CheckBoxColGene, 4, 5);
  // Each VAT box excludes the other.
  connect(CheckBoxTVAEncais, &QCheckBox::clicked, this, [this](bool Coche) { CheckBoxTVADE->setEnabled(!Coche); });
  connect(CheckBoxTVADE, &QCheckBox::clicked, this, [this](bool Coche) { CheckBoxTVAEncais->setEnabled(!Coche); });
  principal->addWidget(comptes);

  // By cycle, and the master sheet.
  auto cycles = [&](const char* Titre, QCheckBox*& Choix, QLineEdit*& Deb, QLineEdit*& Fin, QPushButton*& BDeb, QPushButton*& BFin,
                    QCheckBox*& Detail, QCheckBox*& Col, const char* Suffixe) {
    auto* g = new QGroupBox(Q(Titre), this);
    auto* l = new QGridLayout(g);
    Choix = new QCheckBox(Q("Choix des cycles"), g);
    Choix->setObjectName(QString("CheckBoxChoixCycles") + Suffixe);
    Deb = new QLineEdit(g), Fin = new QLineEdit(g);
    Deb->setObjectName(QString("EditCycleDeb") + Suffixe), Fin->setObjectName(QString("EditCycleFin") + Suffixe);
    // One character, upper case.
    for (QLineEdit* e : {Deb, Fin}) e->setInputMask(">N"), e->setEnabled(false);
    Detail = new QCheckBox(Q("Détail des clients et fournisseurs"), g);
    Detail->setObjectName(QString("CheckBoxDetailCF") + Suffixe);
    Col = new QCheckBox(Q("Collectifs généraux"), g);
    Col->setObjectName(QString("CheckBoxColGnx") + Suffixe);
    BDeb = new QPushButton("...", g), BFin = new QPushButton("...", g);
    BDeb->setObjectName(QString("BoutonCycleDeb") + Suffixe), BFin->setObjectName(QString("BoutonCycleFin") + Suffixe);
    // The handlers run long after this call has returned, so they keep copies of the pointers and
    // not references to the parameters.
    QLineEdit *deb = Deb, *fin = Fin;
    connect(BDeb, &QPushButton::clicked, this, [this, deb] { ChoisirCycle(deb); });
    connect(BFin, &QPushButton::clicked, this, [this, fin] { ChoisirCycle(fin); });
    l->addWidget(Choix, 0, 0), l->addWidget(new QLabel(Q("Cycle début"), g), 0, 1), l->addWidget(Deb, 0, 2), l->addWidget(BDeb, 0, 3);
    l->addWidget(new QLabel(Q("Cycle fin"), g), 0, 4), l->addWidget(Fin, 0, 5), l->addWidget(BFin, 0, 6);
    l->addWidget(Detail, 1, 0, 1, 2), l->addWidget(Col, 1, 2, 1, 5);
    connect(Choix, &QCheckBox::clicked, this, [this, Choix, Deb, Fin] { ChoixCyclesClick(Choix, Deb, Fin); });
    principal->addWidget(g);
    return l;
  };
  cycles("Tri par cycle", CheckBoxChoixCycles, EditCycleDeb, EditCycleFin, BoutonCycleDeb, BoutonCycleFin, CheckBoxDetailCF,
         CheckBoxColGnxCyc, "");
  QGridLayout* fm = cycles("Feuille maîtresse", CheckBoxChoixCyclesFM, EditCycleDebFM, EditCycleFinFM, BoutonCycleDebFM,
                           BoutonCycleFinFM, CheckBoxDetailCFFM, CheckBoxColGnxFM, "FM");
  CheckBoxSautPage = caseACocher("CheckBoxSautPage", "Saut de page bilan/gestion");
  CheckBoxNoteCycle = caseACocher("CheckBoxNoteCycle", "Note de cycle");
  fm->addWidget(CheckBoxSautPage, 2, 0, 1, 2), fm->addWidget(CheckBoxNoteCycle, 2, 2, 1, 3);

  GroupBoxChoixColl = new QGroupBox(Q("Clients du collaborateur interne"), this);
  GroupBoxChoixColl->setObjectName("GroupBoxChoixColl");
  auto* hc = new QHBoxLayout(GroupBoxChoixColl);
  ComboBoxTypeColl = new QComboBox(GroupBoxChoixColl), ComboBoxNomColl = new QComboBox(GroupBoxChoixColl);
  ComboBoxTypeColl->setObjectName("ComboBoxTypeColl"), ComboBoxNomColl->setObjectName("ComboBoxNomColl");
  hc->addWidget(ComboBoxTypeColl), hc->addWidget(ComboBoxNomColl);
  GroupBoxChoixColl->hide();
  principal->addWidget(GroupBoxChoixColl);
  // Unlike clicked, this signal is also sent when the code changes the index;
  // MajPanneauCollaborateurs blocks it while it fills the list.
  connect(ComboBoxTypeColl, &QComboBox::currentIndexChanged, this, [this] { GestionChoixCollaborateurs(); });

  auto* boutons = new QHBoxLayout;
  BitBtnApercu = new QPushButton(Q("&Aperçu"), this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnApercu->setDefault(true);
  BitBtnImprimer = new QPushButton(Q("&Imprimer..."), this);
  BitBtnImprimer->setObjectName("BitBtnImprimer");
  BitBtnFermer = new QPushButton(Q("&Fermer"), this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  boutons->addStretch(), boutons->addWidget(BitBtnApercu), boutons->addWidget(BitBtnImprimer), boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { Apercu(false); });
  connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { Apercu(true); });
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);

  // Comes last because TypeChange touches widgets of every group, down to the collaborators' panel
  // and the two buttons: called earlier, it would use pointers not yet set.
  RadioButtonCompte->setChecked(true);
  TypeChange();
}

TFormSelectEditionBalance::~TFormSelectEditionBalance() = default;

// Opens the window modally, preset either on the single cycle held in FCycle or on the lists of
// accounts received. The cycle wins: the lists are then ignored. The lists are not copied but
// pointed to until the window closes, so they must live as long as this call; a null one leaves
// its category as it is by default.
void TFormSelectEditionBalance::AfficherFeuille(const TStringList* SLJComptesC, const TStringList* SLJComptesF,
                                                const TStringList* SLJComptesG) {
  ChoisirType(tebCompte);
  if (!FCycle.empty()) {
    ChoisirType(tebCycle);
    CheckBoxChoixCycles->setChecked(true);
    EditCycleDeb->setEnabled(true), EditCycleFin->setEnabled(true);
    EditCycleDeb->setText(Q(FCycle)), EditCycleFin->setText(Q(FCycle));
  } else {
    FSLJ[0] = SLJComptesC, FSLJ[1] = SLJComptesF, FSLJ[2] = SLJComptesG;
  }
  ExecuterModal(*this);
  // The pointers are dropped at once, since the caller's lists may be gone before the next show.
  FSLJ[0] = FSLJ[1] = FSLJ[2] = nullptr;
  EditCycleDeb->clear(), EditCycleFin->clear();
  FCycle.clear();
}

void TFormSelectEditionBalance::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  // A spontaneous show comes from the window system, for example when a minimised window is
  // restored. Running FormShow then would wipe what the user has already entered.
  if (!Evenement->spontaneous()) FormShow();
}

// Puts the window back to its starting state, then applies the caller's presets. The order
// matters: ChoisirType resets the categories and the option boxes through TypeChange, so the
// cycle, the VAT preset and the account lists can only be set after it.
void TFormSelectEditionBalance::FormShow() {
  for (TCategorie& c : FCategories) *c.Retour = SansListe, c.Memo->clear();
  ComboBoxExercice->clear();
  ComboBoxExercice->addItem(Q("(Date de révision)"));
  ComboBoxExercice->addItem(Q(DateToStr(FinExerciceNPlus(1)) + " (N+1)"));
  ComboBoxExercice->addItem(Q(DateToStr(FinExercice()) + " (N)"));
  for (int i = 1; i <= 9; ++i) {
    const TDateTime fin = FinExerciceNMoins(i);
    // The first missing exercise ends the list, so the entries stay contiguous and index i + 2
    // remains N-i, as ExerciceChange expects.
    if (fin == 0) break;
    ComboBoxExercice->addItem(Q(Format("%s (N-%d)", DateToStr(fin), i)));
  }
  // Index 0 is the revision date and index 2 is N. Setting it by code does not send activated,
  // hence the call that follows to fill the dates.
  ComboBoxExercice->setCurrentIndex(EstSituationIntermediaire() ? 0 : 2);
  ExerciceChange();
  // AfficherFeuille has already set the cycle, but the boxes are being reset here, so it is set
  // again.
  if (!FCycle.empty()) {
    ChoisirType(tebCycle);
    CheckBoxChoixCycles->setChecked(true);
    EditCycleDeb->setEnabled(true), EditCycleFin->setEnabled(true);
    EditCycleDeb->setText(Q(FCycle)), EditCycleFin->setText(Q(FCycle));
    for (TCategorie& c : FCategories) c.Deb->clear(), c.Fin->clear(), c.Deb->setEnabled(false), c.Fin->setEnabled(false);
  } else {
    ChoisirType(tebCompte);
    if (FDusClients) {
      // The box stays enabled although unticked. AnalytiqueClick, called further down, brings back
      // disabled categories only, so this preset survives it.
      CheckBoxFournisseur->setChecked(false), CategorieClick(FCategories[1]);
      CheckBoxGeneraux->setChecked(false), CategorieClick(FCategories[2]);
      // The other VAT box is disabled by hand because setChecked does not send the click that
      // normally does it.
      CheckBoxTVAEncais->setChecked(true), CheckBoxTVADE->setEnabled(false);
      if (FMoisDeclTVA >= 1 && FMoisDeclTVA <= 12) {
        // The last day of the month is the day before the first of the next one, which takes care
        // of leap years: month 2 of 2024 gives 01/03/2024 - 1 = 29/02/2024. December is apart
        // because there is no month 13.
        const TDateTime fin = FMoisDeclTVA == 12 ? EncodeDate(FAnneeDeclTVA, 12, 31) : EncodeDate(FAnneeDeclTVA, FMoisDeclTVA + 1, 1) - 1;
        MaskEditDateFin->setText(Q(DateToStr(fin)));
        LibelleArreter();
      }
      FDusClients = false;
    }
  }
  // Only a dossier that keeps analytic accounting offers the sections.
  const bool analytique = GestionAnalytiqueActive();
  CheckBoxAnalytique->setEnabled(analytique);
  if (!analytique) CheckBoxAnalytique->setChecked(false);
  // Called even when nothing is ticked: it clears the sections left from the previous show and
  // deactivates their frame.
  AnalytiqueClick();
  int masque = 0;
  // Under a macro the user's stored mask is not read and mask 0 is taken, so the result does not
  // depend on the workstation. A stored value that is not a number, or that lies outside the list,
  // also falls back to 0.
  if (!KELMacro::MacroEnCours() && !TryStrToInt(KELRegistre::Lire(HKEY_CURRENT_USER, CleEditionBalance, "MASQUE"), masque)) masque = 0;
  ComboBoxMasque->setCurrentIndex(masque >= 0 && masque < ComboBoxMasque->count() ? masque : 0);
  CheckBoxRevises->setChecked(true), CheckBoxSupervises->setChecked(true);
  for (int i = 0; i < 3; ++i) {
    const TStringList* l = FSLJ[i];
    // A null list and an empty list differ: null leaves the category alone, empty unticks it, and
    // a filled one ticks it and puts it in list mode.
    if (!l) continue;
    TCategorie& c = FCategories[i];
    c.Case->setChecked(!l->empty());
    // CategorieClick returns to range mode and clears the stored list, so the list mode and its
    // contents can only be set after it.
    CategorieClick(c);
    if (l->empty()) continue;
    c.Liste->setChecked(true);
    ModeClick(c);
    std::string liste;
    // Every code is followed by a separator, the last one too: 411A and 411B give "411A;411B;".
    for (const std::string& code : *l) liste += code + ";";
    *c.Retour = liste;
    c.Memo->setPlainText(Q(liste));
  }
  CheckBoxNonMouv->setChecked(false), CheckBoxExclureODS->setChecked(false);
  // The cycle notes are the firm's: a company in its web access does not print them.
  CheckBoxNoteCycle->setVisible(!ConnexionCollaborateur().AccesClientComptaEntWeb());
  // Hidden first, so that a new show fills the levels again.
  FPanneauPossible = false;
  MajPanneauCollaborateurs();
  // The commons in web-client access reach no client-platform component.
  FPanneauPossible = !DataModuleBDDCommun().ModeAccesClient() && PanneauCollaborateurs && PanneauCollaborateurs();
  MajPanneauCollaborateurs();
  MajBoutons();
}

// The balance by account is the answer by default, when neither of the two other buttons is
// ticked.
TTypeEditionBalance TFormSelectEditionBalance::TypeEdition() const {
  return RadioButtonCycle->isChecked() ? tebCycle : RadioButtonFM->isChecked() ? tebFeuilleMaitresse : tebCompte;
}

// TypeChange runs even when the type is already the right one, so this also serves to reset the
// options: categories ticked again with their default ranges, VAT boxes and cycle choice unticked.
// Anything the caller wants to keep must be set afterwards.
void TFormSelectEditionBalance::ChoisirType(TTypeEditionBalance Type) {
  (Type == tebCycle ? RadioButtonCycle : Type == tebFeuilleMaitresse ? RadioButtonFM : RadioButtonCompte)->setChecked(true);
  TypeChange();
}

// Fills the two dates from the chosen entry. Index 2 (N) has no branch: it keeps the initial
// values. From index 3 the exercise is N-(index - 2), so index 5 gives N-3.
void TFormSelectEditionBalance::ExerciceChange() {
  const int i = ComboBoxExercice->currentIndex();
  TDateTime deb = DebutExercice(), fin = FinExercice();
  if (i == 0) {
    // A revision date past the end of N belongs to N+1, so the period must start there; started at
    // the beginning of N, it would cover more than one exercise.
    deb = RevisionApresFinExercice() ? DebutExerciceNPlus(1) : DebutExercice();
    fin = DateRevision();
  } else if (i == 1) {
    deb = DebutExerciceNPlus(1), fin = FinExerciceNPlus(1);
  } else if (i >= 3) {
    deb = DebutExerciceNMoins(i - 2), fin = FinExerciceNMoins(i - 2);
  }
  MaskEditDateDeb->setText(Q(DateToStr(deb)));
  MaskEditDateFin->setText(Q(DateToStr(fin)));
  QFont police = MaskEditDateFin->font();
  police.setBold(i == 0);
  MaskEditDateFin->setFont(police);
  LibelleArreter();
}

// Must follow each change of the end date by code or by the user, since the label repeats its day
// and month: 31/03/2024 gives "31/03". The year is left out because the cut applies to several
// earlier years.
void TFormSelectEditionBalance::LibelleArreter() {
  int a = 0, m = 0, j = 0;
  if (const TDateTime fin = LireDate(MaskEditDateFin); fin != 0) DecodeDate(fin, a, m, j);
  CheckBoxArreter->setText(Q(Format("Arrêter les années antérieures au %0.2d/%0.2d", j, m)));
}

// Serves the two date fields and the six account bounds; the cycle fields are not filtered. Date
// checks happen on leaving the field, letter handling on a key press at its first position.
// Returning true swallows the event, which is done for one case only, a refused letter in a
// general bound.
bool TFormSelectEditionBalance::eventFilter(QObject* Objet, QEvent* Evenement) {
  auto* edit = qobject_cast<QLineEdit*>(Objet);
  if (edit && (edit == MaskEditDateDeb || edit == MaskEditDateFin) && Evenement->type() == QEvent::FocusOut) {
    TDateTime d = 0;
    if (!TryStrToDate(S(edit->text()), d)) {
      KelMessageDlg::Afficher("Date incorrecte !", mtWarning, mbOKSeul);
      edit->setFocus();
      // The answer is false so that the field still handles its own loss of focus, although the
      // focus is asked back.
      return false;
    }
    if (edit == MaskEditDateFin) {
      QFont police = edit->font();
      police.setBold(d == DateRevision() && d != FinExercice());
      edit->setFont(police);
    }
    LibelleArreter();
  }
  // The first position is the caret at the start, or a selection from the start (the whole text, as Tab leaves it).
  if (edit && Evenement->type() == QEvent::KeyPress &&
      (edit->hasSelectedText() ? edit->selectionStart() == 0 : edit->cursorPosition() == 0)) {
    // The first character of a third-party bound is its category's letter.
    const QString texte = static_cast<QKeyEvent*>(Evenement)->text().toUpper();
    const bool client = edit == EditDebClient || edit == EditFinClient, four = edit == EditDebFour || edit == EditFinFour;
    // Keys without a printable character, such as the arrows, Tab or Backspace, go through
    // untouched; otherwise moving in the field would insert a letter.
    if (!texte.isEmpty() && texte[0].isPrint()) {
      // C and F open the codes of customers and suppliers, so neither can begin a general bound:
      // the key is dropped before the field sees it.
      if ((edit == EditDebGen || edit == EditFinGen) && (texte == "C" || texte == "F")) return true;
      const QString lettre = client ? "C" : four ? "F" : QString();
      // The category's letter is inserted and the key then goes on to the field: "4" typed at the
      // start of a customer bound gives "C4". Typing "c" or "C" inserts nothing, since the key
      // itself brings the letter.
      if (!lettre.isEmpty() && texte != lettre) {
        if (edit->hasSelectedText()) edit->del();
        edit->insert(lettre);
      }
    }
  }
  return QDialog::eventFilter(Objet, Evenement);
}

// Gives every option the state that the chosen kind of edition allows. Options of the other kinds
// are unticked as well as disabled, so that Preparer cannot pick up a leftover. It resets rather
// than adjusts: even a click on the kind already chosen loses the typed bounds.
void TFormSelectEditionBalance::TypeChange() {
  const TTypeEditionBalance t = TypeEdition();
  const bool compte = t == tebCompte, cycle = t == tebCycle, fm = t == tebFeuilleMaitresse;
  ComboBoxMasque->setEnabled(!fm), CheckBoxRecap->setEnabled(!fm);
  CheckBoxTVAEncais->setEnabled(compte);
  CheckBoxTVAEncais->setChecked(false);
  CheckBoxTVADE->setChecked(false), CheckBoxTVADE->setEnabled(compte);
  CheckBoxColGene->setChecked(false), CheckBoxColGene->setEnabled(compte);
  CheckBoxTotalSSClasse->setEnabled(compte);
  if (!compte) CheckBoxTotalSSClasse->setChecked(false);
  for (TCategorie& c : FCategories) {
    c.Case->setEnabled(compte), c.Case->setChecked(compte);
    if (compte) c.Borne->setChecked(true), ModeClick(c);
    CategorieClick(c);
    // Comes after CategorieClick, which sets these same widgets from the tick.
    c.Borne->setEnabled(compte), c.Liste->setEnabled(compte);
    c.BoutonDeb->setEnabled(compte), c.BoutonFin->setEnabled(compte);
  }
  // Resets one group of cycle widgets. The bounds stay disabled even in the active group, because
  // they open only with the "Choix des cycles" box, unticked just before. The customer and
  // supplier detail keeps its tick in the active group.
  auto groupe = [](bool Actif, QCheckBox* Choix, QLineEdit* Deb, QLineEdit* Fin, QCheckBox* Detail, QCheckBox* Col, bool GarderDetail) {
    Choix->setChecked(false), Choix->setEnabled(Actif);
    Deb->clear(), Fin->clear(), Deb->setEnabled(false), Fin->setEnabled(false);
    if (!Actif || !GarderDetail) Detail->setChecked(false);
    Detail->setEnabled(Actif);
    Col->setChecked(false), Col->setEnabled(Actif);
  };
  groupe(cycle, CheckBoxChoixCycles, EditCycleDeb, EditCycleFin, CheckBoxDetailCF, CheckBoxColGnxCyc, true);
  groupe(fm, CheckBoxChoixCyclesFM, EditCycleDebFM, EditCycleFinFM, CheckBoxDetailCFFM, CheckBoxColGnxFM, true);
  CheckBoxNoteCycle->setChecked(false), CheckBoxNoteCycle->setEnabled(fm);
  // The page break is ticked by default for the master sheet, and for it alone.
  CheckBoxSautPage->setEnabled(fm), CheckBoxSautPage->setChecked(fm);
  // A kind chosen under the analytic selection keeps off what that selection cannot print.
  if (CheckBoxAnalytique->isChecked()) AnalytiqueClick();
  MajPanneauCollaborateurs();
  MajBoutons();
}

// Matches the window to the analytic tick: the frame of sections is opened or emptied, and the
// options that cannot go with sections are switched off or given back. TypeChange calls it again
// after its own reset, which would otherwise enable them all.
void TFormSelectEditionBalance::AnalytiqueClick() {
  const bool ana = CheckBoxAnalytique->isChecked();
  const TTypeEditionBalance t = TypeEdition();
  // The sections are loaded at the first tick only, so a window used without analytic accounting
  // never pays for it; later ticks reuse what is loaded.
  if (ana && !AnaDejaCharge) FrameSectionAna->Charger(), AnaDejaCharge = true;
  if (!ana) FrameSectionAna->EffacerSelection();
  FrameSectionAna->SetActiverGestionAna(ana);
  // The sections split the general accounts only: the third parties are not printed under them.
  if (t == tebCompte) {
    // Unticked, only the categories it turned off come back: a preset left as it was keeps its state.
    for (TCategorie* c : {&FCategories[0], &FCategories[1]}) {
      // Skips the categories already in the wanted state. Ticking passes over those already off
      // and disabled; unticking passes over those still enabled, so suppliers unticked by the user
      // before a show of the general accounts stay unticked.
      if (ana ? !c->Case->isEnabled() && !c->Case->isChecked() : c->Case->isEnabled()) continue;
      c->Case->setChecked(!ana), c->Case->setEnabled(!ana);
      CategorieClick(*c);
    }
  } else if (t == tebCycle) {
    if (ana) Off(CheckBoxDetailCF);
    else CheckBoxDetailCF->setEnabled(true);
  } else {
    // Under the analytic selection the page break is forced: ticked, and no longer open to change.
    CheckBoxSautPage->setChecked(true), CheckBoxSautPage->setEnabled(!ana);
    if (ana) Off(CheckBoxDetailCFFM);
    else CheckBoxDetailCFFM->setEnabled(true);
  }
  MajBoutons();
}

// Applies a category's tick to its bounds, buttons and mode. A ticked category always restarts in
// range mode with its default bounds, so unticking and ticking again drops a chosen list. An
// unticked one has empty bounds, which is also what NommerDocuments then writes in the document's
// name.
void TFormSelectEditionBalance::CategorieClick(TCategorie& C) {
  const bool coche = C.Case->isChecked();
  C.Deb->setEnabled(coche), C.Fin->setEnabled(coche);
  C.BoutonDeb->setEnabled(coche), C.BoutonFin->setEnabled(coche);
  C.Borne->setEnabled(coche), C.Liste->setEnabled(coche);
  if (coche) {
    C.Borne->setChecked(true);
    ModeClick(C);
  } else {
    C.Deb->clear(), C.Fin->clear();
  }
  MajBoutons();
}

// Switches between the range and the list. The start button is hidden in list mode but the end
// button remains, because ChoisirBorne opens the list through it. Going back to the range forgets
// the chosen list.
void TFormSelectEditionBalance::ModeClick(TCategorie& C) {
  const bool liste = C.Liste->isChecked();
  C.Deb->setVisible(!liste), C.Fin->setVisible(!liste), C.BoutonDeb->setVisible(!liste), C.Memo->setVisible(liste);
  // Done in both modes, so bounds typed by the user are lost at each change of mode, and also when
  // "Borne" is clicked while already chosen.
  C.Deb->setText(Q(C.Premier)), C.Fin->setText(Q(C.Dernier));
  if (!liste) *C.Retour = SansListe, C.Memo->clear();
}

// Ticking proposes 1 to Z and opens the fields; unticking empties them, and Preparer then sends
// its own "no choice" values instead of these texts.
void TFormSelectEditionBalance::ChoixCyclesClick(QCheckBox* Case, QLineEdit* Deb, QLineEdit* Fin) {
  const bool coche = Case->isChecked();
  Deb->setEnabled(coche), Fin->setEnabled(coche);
  Deb->setText(coche ? "1" : ""), Fin->setText(coche ? "Z" : "");
}

// Lets the user pick a bound, or a whole list when the end button is used in list mode. The choice
// is offered from a filtered copy of the accounts, and collective accounts are left out by the
// query.
void TFormSelectEditionBalance::ChoisirBorne(TCategorie& C, bool Fin) {
  if (!C.Case->isChecked()) return;
  if (Fin && C.Liste->isChecked()) {
    TSelectionCompte selection;
    // The category is recognised by its address, so C must be an element of FCategories and not a
    // copy: a copy would pass for the general accounts.
    selection.TypeCompte = &C == &FCategories[0] ? tscClients : &C == &FCategories[1] ? tscFournisseurs : tscGeneraux;
    selection.TypeRetour = tsrSeparateur;
    // The current list is handed over as the starting selection. A cancelled choice returns before
    // anything is written, so the previous list remains.
    if (!selection.Executer(S(C.Memo->toPlainText()))) return;
    *C.Retour = selection.ListeCompte;
    C.Memo->setPlainText(Q(selection.ListeMemo));
    return;
  }
  // The other bound limits the choice; the typed bounds are compared here rather than put into the statement.
  const std::string bas = Fin ? S(C.Deb->text()) : C.Premier, haut = Fin ? C.Dernier : S(C.Fin->text());
  TMemTable comptes;
  comptes.FieldDefs().Add("CPT_CODE", ftString, 13);
  comptes.FieldDefs().Add("CPT_LIB", ftString, 100);
  comptes.Open();
  auto q = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_COL = FALSE ORDER BY CPT_CODE, CPT_LIB");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CPT_CODE").AsString();
    // The comparison is by characters, not by number: between "401" and "411", the account "4011"
    // is kept, while "4110" comes after "411" and is left out.
    if (code < bas || code > haut) continue;
    comptes.Append();
    comptes.FieldByName("CPT_CODE").SetAsString(code);
    comptes.FieldByName("CPT_LIB").SetAsString(q->FieldByName("CPT_LIB").AsString());
    comptes.Post();
  }
  comptes.FieldByName("CPT_LIB").SetDisplayLabel("Libellé");
  ChoisirCodeDansEdit(comptes, *(Fin ? C.Fin : C.Deb), "Sélectionner un compte", "N° Compte", ecUpperCase, 13);
}

void TFormSelectEditionBalance::ChoisirCycle(QLineEdit* Edit) {
  if (!Edit->isEnabled()) return;
  auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE, CYC_LIB FROM CYCLE ORDER BY CYC_CODE");
  q->FieldByName("CYC_LIB").SetDisplayLabel("Libellé du cycle");
  // When no cycle was picked, the field takes the focus back so that the code can be typed.
  if (!ChoisirCodeDansEdit(*q, *Edit, "Choix du cycle", "Code cycle", ecUpperCase, 1)) Edit->setFocus();
}

// Shows the panel for a balance by account only, never under a macro, and adapts the height of the
// window.
void TFormSelectEditionBalance::MajPanneauCollaborateurs() {
  const bool visible = FPanneauPossible && !KELMacro::MacroEnCours() && TypeEdition() == tebCompte;
  // Leaving when nothing changes is needed, not only quicker: this runs at each change of kind,
  // and going on would resize the window again and refill the lists, losing the chosen
  // collaborator. isVisibleTo gives the right answer even before the window itself is on screen.
  if (visible == GroupBoxChoixColl->isVisibleTo(this)) return;
  const int hauteur = GroupBoxChoixColl->sizeHint().height();
  GroupBoxChoixColl->setVisible(visible);
  resize(width(), height() + (visible ? hauteur : -hauteur));
  if (!visible) return;
  // A platform out of reach leaves the lists empty.
  {
    // Emptying and filling the list changes its index, and each change would query the names of a
    // level. With the signal blocked, the names are read once, by the call at the end.
    const QSignalBlocker bloque(ComboBoxTypeColl);
    ComboBoxTypeColl->clear();
    TStringList niveaux;
    if (TerminologieCollaborateurs && TerminologieCollaborateurs(niveaux))
      for (const std::string& n : niveaux) ComboBoxTypeColl->addItem(Q(n));
    ComboBoxTypeColl->setCurrentIndex(ComboBoxTypeColl->count() > 0 ? 0 : -1);
  }
  GestionChoixCollaborateurs();
}

void TFormSelectEditionBalance::GestionChoixCollaborateurs() {
  // An empty list has index -1, which is treated as level 0, the level without a collaborator.
  const int niveau = std::max(0, ComboBoxTypeColl->currentIndex());
  ComboBoxNomColl->clear();
  if (CollaborateursNiveau)
    for (const std::string& n : CollaborateursNiveau(niveau)) ComboBoxNomColl->addItem(Q(n));
  ComboBoxNomColl->setCurrentIndex(ComboBoxNomColl->count() > 0 ? 0 : -1);
  ComboBoxNomColl->setVisible(niveau > 0);
  // A collaborator's portfolio is a list of customers. Back at level 0 the two categories come back ticked, but a
  // category the caller left as it was (still enabled) keeps its state.
  for (TCategorie* c : {&FCategories[1], &FCategories[2]}) {
    if (niveau == 0 && c->Case->isEnabled()) continue;
    // Above level 0 the suppliers and general accounts are unticked and locked, and the customers
    // are left as they are; CategorieClick then empties their bounds.
    c->Case->setChecked(niveau == 0), c->Case->setEnabled(niveau == 0);
    CategorieClick(*c);
  }
}

void TFormSelectEditionBalance::MajBoutons() {
  // A balance by account needs at least one category. The two other kinds have their categories
  // unticked by TypeChange, so they must not be judged on them.
  const bool actif = TypeEdition() != tebCompte || CheckBoxClient->isChecked() || CheckBoxFournisseur->isChecked() ||
                     CheckBoxGeneraux->isChecked();
  BitBtnApercu->setEnabled(actif), BitBtnImprimer->setEnabled(actif);
}

TCategorieSelectionBalance TFormSelectEditionBalance::Selection(const TCategorie& C) const {
  TCategorieSelectionBalance s;
  s.Cochee = C.Case->isChecked();
  s.Liste = C.Liste->isChecked();
  // In list mode the hidden range holds the category's whole range, which the balance filters by the list.
  if (s.Cochee) s.Deb = S(C.Deb->text()), s.Fin = S(C.Fin->text());
  // The marker never leaves the window: a list mode in which nothing was picked goes out as Liste
  // true with an empty ListeChoisie.
  if (s.Liste && *C.Retour != SansListe) s.ListeChoisie = *C.Retour;
  return s;
}

// Checks the input, runs the balance and fills FRapports; true means that there is at least one
// report to show. Each refusal tells the user before answering false. The checks come first, so
// that a refused run leaves the stored mask and the parameters of the data modules untouched.
bool TFormSelectEditionBalance::Preparer() {
  const TDateTime deb = LireDate(MaskEditDateDeb), fin = LireDate(MaskEditDateFin);
  if (!VerifierOrdreDatesBalance(deb, fin)) return false;
  if (!ConstruirePeriodesBalance(deb, fin, CheckBoxArreter->isChecked(), PeriodeEdition)) return false;
  const TTypeEditionBalance type = TypeEdition();
  if (!VerifierDroitBalance(Autorise("CPCC"), type, CheckBoxGeneraux->isChecked(), CheckBoxAnalytique->isChecked())) {
    // The order counts: the analytic box is unticked first, otherwise TypeChange would apply its
    // restrictions again, and the general accounts last, because ChoisirType ticks all three
    // categories.
    CheckBoxAnalytique->setChecked(false);
    ChoisirType(tebCompte);
    CheckBoxGeneraux->setChecked(false);
    CategorieClick(FCategories[2]);
    return false;
  }
  const int masque = ComboBoxMasque->currentIndex();
  // The master sheet has no mask, its list being disabled, so a missing choice is refused for the
  // two other kinds only.
  if (type != tebFeuilleMaitresse && masque < 0) {
    KelMessageDlg::Afficher("Veuillez indiquer un masque d'édition au moyen de la liste déroulante !", mtWarning, mbOKSeul);
    ComboBoxMasque->setFocus();
    return false;
  }
  // Read again by FormShow at the next show. The floor at 0 covers a master sheet made with no
  // mask selected.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleEditionBalance, "MASQUE", std::to_string(std::max(masque, 0)));
  FRapports.clear();
  const int32_t langue = ComboBoxLangue->currentIndex();
  const bool recap = CheckBoxRecap->isChecked();
  const bool ana = CheckBoxAnalytique->isChecked();
  const TSoldeCpt solde = RadioSoldeN->isChecked() ? TSoldeN : RadioSoldeNN1->isChecked() ? TSoldeNN1 : TNonSolde;
  // Every form whose report is listed prints in the balances' context and the chosen language.
  auto traduire = [langue](auto& Forme, TQuickRep& Rapport) -> TQuickRep& {
    Forme.ContexteTraduction = ContexteBalance, Forme.Langue = langue;
    return Rapport;
  };

  if (type == tebFeuilleMaitresse) {
    TFormEditionBalance& f = FormEditionBalance();
    f.ContexteTraduction = ContexteBalance, f.Langue = langue;
    f.FCompteSoldeFM = solde == TSoldeN ? TSoldeNFM : solde == TSoldeNN1 ? TSoldeNN1FM : TNonSoldeFM;
    f.FSautPageCycle = CheckBoxSautPage->isChecked();
    f.FNoteCycle = CheckBoxNoteCycle->isChecked();
    f.FCompteNonRevise = !CheckBoxRevises->isChecked();
    // Without a choice of cycles the range goes out as "#" and an empty end, not as the 1 to Z
    // that the box proposes when ticked.
    f.FCycleDebut = CheckBoxChoixCyclesFM->isChecked() ? S(EditCycleDebFM->text()) : "#";
    f.FCycleFin = CheckBoxChoixCyclesFM->isChecked() ? S(EditCycleFinFM->text()) : "";
    f.FPeriodeBalance = PeriodeEdition;
    f.FCollectifFrs = CheckBoxDetailCFFM->isChecked();
    f.FCollectifGnx = CheckBoxColGnxFM->isChecked();
    f.FAnaNiv1 = ana ? FrameSectionAna->AnaN1() : "";
    f.FAnaNiv2 = ana ? FrameSectionAna->AnaN2() : "";
    f.FAnaNiv3 = ana ? FrameSectionAna->AnaN3() : "";
    f.FExclureJnxSituInv = CheckBoxExclureODS->isChecked();
    f.FExclureCompteNonMouv = CheckBoxNonMouv->isChecked();
    f.FMonnaieBalance = 'E';
    if (!f.PreparerBalanceFM()) {
      KelMessageDlg::Afficher("Aucune balance à éditer !", mtInformation, mbOKSeul);
      return false;
    }
    FRapports.push_back(&f.QuickRepEditionBALANCE());
    return true;
  }

  if (type == tebCycle) {
    TDataModuleBalanceCycle& m = DataModuleBalanceCycle();
    TParametresEditionBalCycle& p = m.ParametresEdition;
    // Only masks 1 and 2 change the computation parameters, here and through ANouveau below. Masks
    // 3 and 4 differ by the reports chosen after the run.
    p.AffColCum = masque == 1;
    p.AnaNiv1Cyc = ana ? FrameSectionAna->AnaN1() : "";
    p.AnaNiv2Cyc = ana ? FrameSectionAna->AnaN2() : "";
    p.AnaNiv3Cyc = ana ? FrameSectionAna->AnaN3() : "";
    p.CycDebut = CheckBoxChoixCycles->isChecked() ? S(EditCycleDeb->text()) : "#";
    p.CycFin = CheckBoxChoixCycles->isChecked() ? S(EditCycleFin->text()) : "";
    p.CollectifGnxCyc = CheckBoxColGnxCyc->isChecked();
    p.CollectifFrsCyc = !CheckBoxDetailCF->isChecked();
    p.SoldeCompteCyc = solde == TSoldeN ? TSoldeNCyc : solde == TSoldeNN1 ? TSoldeNN1Cyc : TNonSoldeCyc;
    p.MonnaieBalanceCyc = p.MonnaieBalG = 'E';
    p.CompteNonRevise = !CheckBoxRevises->isChecked();
    p.CompteNonSupervise = !CheckBoxSupervises->isChecked();
    p.PeriodeBalanceCyc = PeriodeEdition;
    p.ExclureJnxSituInv = CheckBoxExclureODS->isChecked();
    p.ExclureCompteNonMouv = CheckBoxNonMouv->isChecked();
    if (recap) p.PeriodeBal = PeriodeEdition;
    p.Langage = langue;
    p.ANouveau = masque == 2;
    // Run before any report is listed: when nothing is found, FRapports stays empty and no form is
    // touched.
    if (!m.ExecuterBalanceCycle()) {
      KelMessageDlg::Afficher("Aucune balance à éditer !", mtInformation, mbOKSeul);
      return false;
    }
    TFormEditionBalanceCycle& e = FormEditionBalanceCycle();
    TFormRecapBalanceCycle& r = FormRecapBalanceCycle();
    // Masks 0 and 1 share a report, told apart by AffColCum; mask 2 takes the reports whose name
    // ends with an underscore; masks 3 and 4 have forms of their own. The recapitulation is always
    // listed second.
    if (masque <= 2) {
      FRapports.push_back(&traduire(e, masque == 2 ? e.QuickRepEditionBalanceCycle_() : e.QuickRepEditionBalanceCycle()));
      if (recap) FRapports.push_back(&traduire(r, masque == 2 ? r.QuickRepRecapBalanceCycle_() : r.QuickRepRecapBalanceCycle()));
    } else if (masque == 3) {
      TFormEditionBalanceCycleVarNm1& ev = FormEditionBalanceCycleVarNm1();
      TFormRecapBalanceCycleVarNm1& rv = FormRecapBalanceCycleVarNm1();
      FRapports.push_back(&traduire(ev, ev.QuickRepEditionBalanceCycleVar()));
      if (recap) FRapports.push_back(&traduire(rv, rv.QuickRepRecapBalanceCycleVar()));
    } else {
      TFormEditionBalanceCycleVarNm1Nm2& ev = FormEditionBalanceCycleVarNm1Nm2();
      TFormRecapBalanceCycleVarNm1Nm2& rv = FormRecapBalanceCycleVarNm1Nm2();
      FRapports.push_back(&traduire(ev, ev.QuickRepEditionBalanceCycleVar()));
      if (recap) FRapports.push_back(&traduire(rv, rv.QuickRepRecapBalanceCycleVar()));
    }
    return true;
  }

  AjusterMontantsLargesBalanceCompte();
  TDataModuleBalanceCompte& m = DataModuleBalanceCompte();
  TParametresEditionBalCpt& p = m.FParametresEdition;
  p.AffColCum = masque == 1;
  p.ColGene = CheckBoxColGene->isChecked();
  p.TVAEncais = CheckBoxTVAEncais->isChecked();
  p.TVADE = CheckBoxTVADE->isChecked();
  p.SoldeCompte = solde;
  p.MonnaieBalCompte = p.MonnaieBalG = 'E';
  p.CompteNonRevise = !CheckBoxRevises->isChecked();
  p.CompteNonSupervise = !CheckBoxSupervises->isChecked();
  p.TotalSSClasse = CheckBoxTotalSSClasse->isChecked();
  // Read once, because both the ranges and the list of accounts are made from these same values.
  const TCategorieSelectionBalance sel[3] = {Selection(FCategories[0]), Selection(FCategories[1]), Selection(FCategories[2])};
  for (size_t i = 0; i < 3; ++i) p.CompteBalCpt[i] = {sel[i].Cochee ? sel[i].Deb : "", sel[i].Cochee ? sel[i].Fin : ""};
  // The general accounts decide alone: ticked together with customers and suppliers, they still
  // give tcbGeneral.
  p.CategorieBalance = CheckBoxGeneraux->isChecked() ? tcbGeneral : tcbClientFournisseur;
  p.ListeCpt.clear();
  // One category in list mode is enough to build the list for all three. With customers by list
  // and suppliers by range, the suppliers' range is turned into account codes too, otherwise the
  // filter would leave them out. With ranges only, the list stays empty.
  if (sel[0].Liste || sel[1].Liste || sel[2].Liste) p.ListeCpt = ListeComptesBalance(sel[0], sel[1], sel[2]);
  p.PeriodeBalCpt = p.PeriodeBal = PeriodeEdition;
  p.Section1 = ana ? FrameSectionAna->AnaN1() : "";
  p.Section2 = ana ? FrameSectionAna->AnaN2() : "";
  p.Section3 = ana ? FrameSectionAna->AnaN3() : "";
  // The three levels are always joined with both separators, so an empty level keeps its place:
  // sections A and B without a third give "A;B;". "#" says that there is no analytic selection.
  p.SAnalytique = ana ? p.Section1 + ";" + p.Section2 + ";" + p.Section3 : "#";
  // A collaborator's portfolio, chosen at a level above 0 on the visible panel.
  const bool collab = GroupBoxChoixColl->isVisibleTo(this) && ComboBoxTypeColl->currentIndex() > 0;
  p.GestionCollabQuib = collab;
  p.GestionCollabQuibRecap = collab && CheckBoxRecap->isChecked();
  p.TypeCollab = collab ? ComboBoxTypeColl->currentIndex() : 0;
  p.LibelleCollab = collab ? S(ComboBoxNomColl->currentText()) : "";
  // The code is what stands before the first hyphen: "12-Paie" gives "12". Without a hyphen, find
  // answers npos and the whole label is kept; an empty label gives an empty code.
  p.CodeCollab = p.LibelleCollab.substr(0, p.LibelleCollab.find('-'));
  p.LibelleCollabRecap = p.GestionCollabQuibRecap ? p.LibelleCollab : "";
  p.ExclureJnxSituInv = CheckBoxExclureODS->isChecked();
  p.ExclureCompteNonMouv = CheckBoxNonMouv->isChecked();
  p.Language = langue;
  p.ANouveau = masque == 2;
  const bool ok = m.ExecuterBalanceCpt();
  // Emptied before the result is tested, so that the list does not remain in the shared parameters
  // after a run without result either.
  p.ListeCpt.clear();
  if (!ok) {
    KelMessageDlg::Afficher("Aucune balance à éditer !", mtInformation, mbOKSeul);
    return false;
  }
  TFormEditionBalanceCompte& e = FormEditionBalanceCompte();
  TFormRecapBalanceCompte& r = FormRecapBalanceCompte();
  if (masque <= 2) {
    // The plain recap translates with the edition form's context and language.
    FRapports.push_back(&traduire(e, masque == 2 ? e.QuickRepEditionBalanceCompte_() : e.QuickRepEditionBalanceCompte()));
    if (recap) FRapports.push_back(masque == 2 ? &r.QuickRepRecapBalanceCompte_() : &r.QuickRepRecapBalanceCompte());
  } else if (masque == 3) {
    TFormEditionBalanceCompteVarNm1& ev = FormEditionBalanceCompteVarNm1();
    TFormRecapBalanceCompteVarNm1& rv = FormRecapBalanceCompteVarNm1();
    FRapports.push_back(&traduire(ev, ev.QuickRepEditionBalanceCompte()));
    if (recap) FRapports.push_back(&traduire(rv, rv.QuickRepRecapBalanceCompte()));
  } else {
    TFormEditionBalanceCompteVarNm1Nm2& ev = FormEditionBalanceCompteVarNm1Nm2();
    TFormRecapBalanceCompteVarNm1Nm2& rv = FormRecapBalanceCompteVarNm1Nm2();
    FRapports.push_back(&traduire(ev, ev.QuickRepEditionBalanceCompte()));
    if (recap) FRapports.push_back(&traduire(rv, rv.QuickRepRecapBalanceCompte()));
  }
  return true;
}

// Gives the reports a title made from the dates, accounts or cycles chosen, for the time of a
// preview. The former titles are added to Avant, and the caller must put them back: the report
// objects outlive this window's preview.
void TFormSelectEditionBalance::NommerDocuments(std::vector<std::pair<TQuickRep*, std::string>>& Avant) {
  TMasqueDocument masque;
  // Every code is first given an empty value, so that a name using a code of another kind of
  // edition still finds one: in a balance by account, nothing else fills CYCL_DEB.
  for (const char* code : {"CPT_CLID", "CPT_CLIF", "CPT_FOUD", "CPT_FOUF", "CPT_GEND", "CPT_GENF", "CYCL_DEB", "CYCL_FIN"})
    masque.AjouterCodeValeur(code, "");
  masque.AjouterCodeValeur("DATE_DEB", S(MaskEditDateDeb->text()));
  masque.AjouterCodeValeur("DATE_FIN", S(MaskEditDateFin->text()));
  const TTypeEditionBalance type = TypeEdition();
  if (type == tebCompte) {
    masque.AjouterCodeValeur("TITRE", "Balance par comptes");
    // Row i goes with FCategories[i]. For a category in list mode the hidden bounds are read, so
    // the name shows the category's whole range.
    const char* codes[3][2] = {{"CPT_CLID", "CPT_CLIF"}, {"CPT_FOUD", "CPT_FOUF"}, {"CPT_GEND", "CPT_GENF"}};
    for (int i = 0; i < 3; ++i) {
      masque.AjouterCodeValeur(codes[i][0], S(FCategories[i].Deb->text()));
      masque.AjouterCodeValeur(codes[i][1], S(FCategories[i].Fin->text()));
    }
  } else {
    const bool fm = type == tebFeuilleMaitresse;
    QCheckBox* choix = fm ? CheckBoxChoixCyclesFM : CheckBoxChoixCycles;
    masque.AjouterCodeValeur("TITRE", fm ? "Feuille maîtresse" : "Balance par cycles");
    // Without a choice of cycles the name shows 1 to Z, although the computation itself receives
    // "#".
    masque.AjouterCodeValeur("CYCL_DEB", choix->isChecked() ? S((fm ? EditCycleDebFM : EditCycleDeb)->text()) : "1");
    masque.AjouterCodeValeur("CYCL_FIN", choix->isChecked() ? S((fm ? EditCycleFinFM : EditCycleFin)->text()) : "Z");
  }
  auto nommer = [&](TQuickRep& R, const char* Devant) {
    // Saved before the next line overwrites it; the old title is also what NomDocument receives as
    // the report's own name.
    Avant.emplace_back(&R, R.ReportTitle);
    R.ReportTitle = Devant + masque.NomDocument("CEB1", R.ReportTitle, true);
  };
  if (type == tebFeuilleMaitresse) {
    nommer(FormEditionBalance().QuickRepEditionBALANCE(), "");
  } else if (type == tebCycle) {
    // Both variants are renamed whatever the mask, so this does not have to follow the choice made
    // in Preparer.
    nommer(FormEditionBalanceCycle().QuickRepEditionBalanceCycle(), ""), nommer(FormEditionBalanceCycle().QuickRepEditionBalanceCycle_(), "");
    nommer(FormRecapBalanceCycle().QuickRepRecapBalanceCycle(), "Récapitulation - ");
    nommer(FormRecapBalanceCycle().QuickRepRecapBalanceCycle_(), "Récapitulation - ");
  } else {
    nommer(FormEditionBalanceCompte().QuickRepEditionBalanceCompte(), "");
    nommer(FormEditionBalanceCompte().QuickRepEditionBalanceCompte_(), "");
    nommer(FormRecapBalanceCompte().QuickRepRecapBalanceCompte(), "Récapitulation - ");
    nommer(FormRecapBalanceCompte().QuickRepRecapBalanceCompte_(), "Récapitulation - ");
  }
}

// Chains the checks, the computation and the output, and answers false when nothing was shown. The
// limit on the end date concerns the preview only: printing goes straight to Preparer.
bool TFormSelectEditionBalance::Apercu(bool Imprimer) {
  if (CheckBoxAnalytique->isChecked() && !FrameSectionAna->ControleSaisies()) return false;
  if (!Imprimer && !VerifierFinBalance(LireDate(MaskEditDateFin))) return false;
  if (!Preparer()) return false;
  // The named titles hold for this preview: the registered editions keep their own.
  std::vector<std::pair<TQuickRep*, std::string>> titres;
  TMultiQuickRep multi;
  multi.ListeQuickReports = FRapports;
  // The preview receives the address of this local object, so it must stay alive until the call
  // below returns.
  TGestionBoutonPrevGen boutons;
  if (!Imprimer) {
    NommerDocuments(titres);
    const int masque = ComboBoxMasque->currentIndex();
    // The export exists for the balance by account alone, and for two masks: 0 uses ExporterCSV
    // and 2 uses ExporterCSVCumul.
    if (TypeEdition() == tebCompte && (masque == 0 || masque == 2)) {
      // The first report is the edition itself, since Preparer lists the recapitulation after it.
      // The pointer is captured rather than the title, which is read at the click, while the title
      // made for the preview is in place.
      TQuickRep* edition = FRapports.front();
      boutons.HintBouton[0] = "Export au format CSV";
      boutons.SurClickBouton[0] = [edition, masque] {
        if (masque == 2)
          ExporterCSVCumul(DataModuleBalanceCompte(), edition->ReportTitle);
        else
          ExporterCSV(DataModuleBalanceCompte(), edition->ReportTitle);
      };
      multi.GestionBoutonPrevGen = &boutons;
    }
  }
  try {
    Imprimer ? multi.Imprimer() : multi.Previsualiser();
  } catch (...) {
    // Done on this path too, otherwise a failed preview would leave its titles on the shared
    // reports. Going backwards means that a report saved twice would end with its first title.
    for (auto i = titres.rbegin(); i != titres.rend(); ++i) i->first->ReportTitle = i->second;
    throw;
  }
  for (auto i = titres.rbegin(); i != titres.rend(); ++i) i->first->ReportTitle = i->second;
  return true;
}

// Every way of closing the dialog ends here, reject() included, so the table is closed and the
// preset cycle forgotten whether the window was used or cancelled.
void TFormSelectEditionBalance::done(int Resultat) {
  FormEditionBalance().FermerTable();
  FCycle.clear();
  QDialog::done(Resultat);
}

}  // namespace kel
