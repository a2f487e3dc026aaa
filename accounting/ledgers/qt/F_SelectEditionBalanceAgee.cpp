// The aged balance's selection window (see F_SelectEditionBalanceAgee.h).
#include "accounting/ledgers/qt/F_SelectEditionBalanceAgee.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/qt/IQRBalanceAgee.h"
#include "accounting/ledgers/qt/OutilsSelectionEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/ElementsListe.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/SortieRapports.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/SaisieMontant.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

namespace {

QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }
std::string S(const QString& Texte) { return Texte.toStdString(); }
const char* const NomFenetre = "FormSelectEditionBalanceAgee";
// Upper end of the grouping range when none is chosen. RegroupementsExistent lets this exact text
// through without looking it up, so the edit's default, RegroupementClick and that test must share
// this constant.
const char* const FinRegroupement = "ZZZZZZZZZZZZZZZZZZZZ";

// The code before the first "-" of a list item.
std::string CodeAvantTiret(const std::string& Item) { return Trim(Item.substr(0, Item.find('-'))); }

using ledgers::JoursIntervalle;

}  // namespace

// Builds the controls, wires them and sets the default hooks. The values a user starts from are
// set in FormShow, not here. The hooks (PanneauCollaborateurs, TerminologieCollaborateurs,
// CollaborateursNiveau, CabinetsRattaches, ChoisirListe, Sortir) are plain members that can be
// reassigned after construction.
TFormSelectEditionBalanceAgee::TFormSelectEditionBalanceAgee(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName(NomFenetre);
  setWindowTitle("Edition des balances âgées");
  auto* principal = new QVBoxLayout(this);
  const ledgers::TControlesSelection ctl{*this, *principal};
  // Makes a "..." search button owned by the window. An empty Hint gives it no tooltip, as for the
  // list and grouping buttons.
  auto bouton = [this](const char* Nom, const char* Hint = "Recherche d'un Compte...") {
    auto* b = new QToolButton(this);
    b->setObjectName(Nom), b->setText("..."), b->setToolTip(Q(Hint));
    return b;
  };

  // Period and options.
  QGridLayout* periode = ctl.Groupe(" Période ");
  MaskEditDateDeb = ctl.Edit("MaskEditDateDeb"), MaskEditDateFin = ctl.Edit("MaskEditDateFin");
  // The mask limits typing to digits but does not make the text a date: an edit left blank still
  // yields its slashes, and impossible days pass. DateValide does the real check.
  MaskEditDateDeb->setInputMask("99/99/0000;_"), MaskEditDateFin->setInputMask("99/99/0000;_");
  periode->addWidget(new QLabel("Du", this), 0, 0), periode->addWidget(MaskEditDateDeb, 0, 1);
  periode->addWidget(new QLabel("au", this), 0, 2), periode->addWidget(MaskEditDateFin, 0, 3);
  QGridLayout* options = ctl.Groupe("");
  CheckBoxSoldeMini = ctl.Case("CheckBoxSoldeMini", "Solde minimum");
  EditMonnaieSoldeMini = ctl.Edit("EditMonnaieSoldeMini", "0,00");
  EditMonnaieSoldeMini->setMaxLength(12), EditMonnaieSoldeMini->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  CheckBoxEcheances = ctl.Case("CheckBoxEcheances", "Gestion des échéances");
  CheckBoxSldProgressif = ctl.Case("CheckBoxSldProgressif", "Afficher le solde progressif");
  CheckBoxAvecNP1 = ctl.Case("CheckBoxAvecNP1", "Avec les écritures lettrées sur N+1");
  CheckBoxTousReglts = ctl.Case("CheckBoxTousReglts", "Prendre tous les règlements");
  CheckBoxPasSituationInventaire = ctl.Case("CheckBoxPasSituationInventaire", "Exclure les journaux Op. diverses (Situ/Inv)");
  CheckBoxVentRegl = ctl.Case("CheckBoxVentRegl", "Ventilation des règlements");
  // Qt makes radio buttons exclusive among those with the same parent, so each pair in this window
  // gets its own container. Parented to the window itself, choosing "Progressive" would uncheck
  // "Par compte" or "Borne".
  auto* ventil = new QGroupBox(this);
  ventil->setObjectName("RadioGroupVentil");
  auto* lv = new QHBoxLayout(ventil);
  RadioProgressive = ctl.Radio(ventil, "RadioProgressive", "Progressive");
  RadioNonProgressive = ctl.Radio(ventil, "RadioNonProgressive", "Non progressive");
  lv->addWidget(RadioProgressive), lv->addWidget(RadioNonProgressive);
  RadioProgressive->setChecked(true);
  options->addWidget(CheckBoxSoldeMini, 0, 0), options->addWidget(EditMonnaieSoldeMini, 0, 1);
  options->addWidget(CheckBoxEcheances, 1, 0), options->addWidget(CheckBoxSldProgressif, 1, 1);
  options->addWidget(CheckBoxAvecNP1, 2, 0), options->addWidget(CheckBoxTousReglts, 2, 1);
  options->addWidget(CheckBoxPasSituationInventaire, 3, 0, 1, 2);
  options->addWidget(CheckBoxVentRegl, 4, 0), options->addWidget(ventil, 4, 1);

  QGridLayout* type = ctl.Groupe(" Edition ");
  auto* groupeEdition = new QWidget(this);
  auto* le = new QHBoxLayout(groupeEdition);
  RadioButtonCompte = ctl.Radio(groupeEdition, "RadioButtonCompte", "Par compte");
  RadioButtonRegroupement = ctl.Radio(groupeEdition, "RadioButtonRegroupement", "Par code regroupement");
  le->addWidget(RadioButtonCompte), le->addWidget(RadioButtonRegroupement);
  auto* groupeType = new QGroupBox(" Type édition", this);
  auto* lt = new QHBoxLayout(groupeType);
  RadioButtonDetaillee = ctl.Radio(groupeType, "RadioButtonDetaillee", "Edition détaillée");
  RadioButtonCentralisee = ctl.Radio(groupeType, "RadioButtonCentralisee", "Edition centralisée");
  lt->addWidget(RadioButtonDetaillee), lt->addWidget(RadioButtonCentralisee);
  type->addWidget(groupeEdition, 0, 0), type->addWidget(groupeType, 0, 1);

  // Accounts.
  QGridLayout* comptes = ctl.Groupe(" Choix des comptes ");
  CheckBoxC = ctl.Case("CheckBoxC", "Comptes clients"), CheckBoxF = ctl.Case("CheckBoxF", "Comptes fournisseurs");
  EditCompteDebC = ctl.Edit("EditCompteDebC"), EditCompteFinC = ctl.Edit("EditCompteFinC");
  EditCompteDebF = ctl.Edit("EditCompteDebF"), EditCompteFinF = ctl.Edit("EditCompteFinF");
  MemoCptClients = ctl.Edit("MemoCptClients"), MemoCptFournisseurs = ctl.Edit("MemoCptFournisseurs");
  MemoCptClients->setReadOnly(true), MemoCptFournisseurs->setReadOnly(true);
  BoutonDebC = bouton("BoutonDebC"), BoutonFinC = bouton("BoutonFinC"), BoutonDebF = bouton("BoutonDebF"), BoutonFinF = bouton("BoutonFinF");
  BitBtnCliListe = bouton("BitBtnCliListe", ""), BitBtnFouListe = bouton("BitBtnFouListe", "");
  auto* modeC = new QWidget(this);
  auto* modeF = new QWidget(this);
  RadioButtonBorneC = ctl.Radio(modeC, "RadioButtonBorneC", "Borne"), RadioButtonListeC = ctl.Radio(modeC, "RadioButtonListeC", "Liste");
  RadioButtonBorneF = ctl.Radio(modeF, "RadioButtonBorneF", "Borne"), RadioButtonListeF = ctl.Radio(modeF, "RadioButtonListeF", "Liste");
  (new QHBoxLayout(modeC))->addWidget(RadioButtonBorneC), modeC->layout()->addWidget(RadioButtonListeC);
  (new QHBoxLayout(modeF))->addWidget(RadioButtonBorneF), modeF->layout()->addWidget(RadioButtonListeF);
  RadioButtonBorneC->setChecked(true), RadioButtonBorneF->setChecked(true);
  // Index 0 is customers and index 1 suppliers. The order matters beyond the layout: the index is
  // passed to ChoisirListe, selects the slot of FourchetteCompte, and ChargerCollaborateurs
  // addresses suppliers as FCategories[1].
  FCategories[0] = {CheckBoxC, EditCompteDebC, EditCompteFinC, MemoCptClients, RadioButtonBorneC, RadioButtonListeC, BoutonDebC, BoutonFinC,
                    BitBtnCliListe, 'C'};
  FCategories[1] = {CheckBoxF, EditCompteDebF, EditCompteFinF, MemoCptFournisseurs, RadioButtonBorneF, RadioButtonListeF, BoutonDebF,
                    BoutonFinF, BitBtnFouListe, 'F'};
  for (int i = 0; i < 2; ++i) {
    TCategorie& c = FCategories[i];
    // Each category takes two grid rows: customers use rows 0 and 1, suppliers rows 2 and 3, with
    // the check box and mode above the bounds and the list.
    comptes->addWidget(c.Case, i * 2, 0);
    comptes->addWidget(new QLabel("Type de sélection  ", this), i * 2, 1), comptes->addWidget(i == 0 ? modeC : modeF, i * 2, 2);
    comptes->addWidget(new QLabel("Du ", this), i * 2 + 1, 0), comptes->addWidget(c.Deb, i * 2 + 1, 1), comptes->addWidget(c.BoutonDeb, i * 2 + 1, 2);
    comptes->addWidget(new QLabel("au", this), i * 2 + 1, 3), comptes->addWidget(c.Fin, i * 2 + 1, 4), comptes->addWidget(c.BoutonFin, i * 2 + 1, 5);
    comptes->addWidget(c.Memo, i * 2 + 1, 6), comptes->addWidget(c.BoutonListe, i * 2 + 1, 7);
    c.Deb->installEventFilter(this), c.Fin->installEventFilter(this);
    // These handlers hang on clicked, which Qt emits for user action and not for setChecked. Code
    // that changes a box or a radio button itself must therefore call CategorieClick or ModeClick
    // afterwards, as FormShow does.
    connect(c.Case, &QCheckBox::clicked, this, [this, i] { CategorieClick(FCategories[i]); });
    connect(c.Borne, &QRadioButton::clicked, this, [this, i] { ModeClick(FCategories[i]); });
    connect(c.Liste, &QRadioButton::clicked, this, [this, i] { ModeClick(FCategories[i]); });
    connect(c.BoutonListe, &QToolButton::clicked, this, [this, i] {
      TCategorie& k = FCategories[i];
      std::string liste = S(k.Memo->text());
      // The picker receives the current list and edits its own copy. The field changes when the
      // picker returns true, so a refusal keeps the previous accounts.
      if (ChoisirListe && ChoisirListe(i, liste)) k.Memo->setText(Q(liste));
    });
    for (QToolButton* b : {c.BoutonDeb, c.BoutonFin}) {
      // The target edit and the letter are captured by value because both are locals of this loop,
      // gone by the time the button is clicked.
      QLineEdit* cible = b == c.BoutonDeb ? c.Deb : c.Fin;
      const char lettre = c.Lettre;
      connect(b, &QToolButton::clicked, this, [cible, lettre] {
        TKELQuery requete;
        requete.SetDatabaseName("DB_D_COMPTA");
        // The category letter restricts the search to one kind of account: the customers' buttons
        // ask for CPT_CATEG = 'C', the suppliers' for 'F'. It comes from FCategories, not from
        // typed text.
        requete.SetSQL(std::string("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CATEG = '") + lettre + "' ORDER BY CPT_CODE");
        requete.Open();
        ChoisirCodeDansEdit(requete, *cible, "Recherche d'un Compte...", "N° compte", ecUpperCase, 0, {{"CPT_LIB", "Libellé"}});
      });
    }
  }

  // Grouping codes.
  QGridLayout* regroupements = ctl.Groupe(" Choix des regroupements ");
  CheckBoxRegroupement = ctl.Case("CheckBoxRegroupement", "Code regroupement");
  EditRegDeb = ctl.Edit("EditRegDeb"), EditRegFin = ctl.Edit("EditRegFin", FinRegroupement);
  EditRegDeb->setMaxLength(20), EditRegFin->setMaxLength(20);
  XPBitBtnDebReg = bouton("XPBitBtnDebReg", ""), XPBitBtnFinReg = bouton("XPBitBtnFinReg", "");
  regroupements->addWidget(CheckBoxRegroupement, 0, 0);
  regroupements->addWidget(new QLabel("Du ", this), 0, 1), regroupements->addWidget(EditRegDeb, 0, 2), regroupements->addWidget(XPBitBtnDebReg, 0, 3);
  regroupements->addWidget(new QLabel("au", this), 0, 4), regroupements->addWidget(EditRegFin, 0, 5), regroupements->addWidget(XPBitBtnFinReg, 0, 6);
  for (QToolButton* b : {XPBitBtnDebReg, XPBitBtnFinReg}) {
    QLineEdit* cible = b == XPBitBtnDebReg ? EditRegDeb : EditRegFin;
    connect(b, &QToolButton::clicked, this, [cible] { ledgers::ChoisirRegroupement(*cible, "Code regroupement"); });
  }

  // Intervals.
  QGridLayout* intervalles = ctl.Groupe("Intervalles en jours");
  for (int k = 0; k < 4; ++k) {
    intervalles->addWidget(new QLabel(Q(Format("Colonne %d", k + 1)), this), 0, k);
    LabelColDeb[k] = new QLabel(this);
    LabelColDeb[k]->setObjectName(Q(Format("LabelCol%dDeb", k + 1)));
    EditFinCol[k] = ctl.Edit(Format("EditFinCol%d", k + 1).c_str());
    EditFinCol[k]->setMaxLength(3);
    EditFinCol[k]->installEventFilter(this);
    intervalles->addWidget(LabelColDeb[k], 1, k), intervalles->addWidget(EditFinCol[k], 2, k);
    // textChanged also fires when code sets the text, so defaults and restored values refresh the
    // column labels just as typing does.
    connect(EditFinCol[k], &QLineEdit::textChanged, this, [this] { MajLibellesIntervalles(); });
  }
  intervalles->addWidget(new QLabel("Colonne 5", this), 0, 4);
  LabelCol5 = new QLabel(this);
  LabelCol5->setObjectName("LabelCol5");
  intervalles->addWidget(LabelCol5, 1, 4);

  // Collaborator.
  auto* collab = new QGroupBox("Clients du collaborateur interne", this);
  GroupBoxCollab = collab;
  collab->setObjectName("GroupBoxCollab");
  auto* lc = new QHBoxLayout(collab);
  ComboBoxTypeColl = new QComboBox(collab), ComboBoxNomColl = new QComboBox(collab), ComboBoxCabRatt = new QComboBox(collab);
  ComboBoxTypeColl->setObjectName("ComboBoxTypeColl"), ComboBoxNomColl->setObjectName("ComboBoxNomColl"),
      ComboBoxCabRatt->setObjectName("ComboBoxCabRatt");
  lc->addWidget(ComboBoxTypeColl), lc->addWidget(ComboBoxNomColl), lc->addWidget(ComboBoxCabRatt);
  principal->addWidget(collab);
  collab->setVisible(false);

  auto* boutons = new QHBoxLayout;
  BoutonImprimer1 = new QPushButton("&Imprimer...", this), BitBtnApercu = new QPushButton("&Aperçu", this),
  BitBtnAnnuler = new QPushButton("&Fermer", this);
  BoutonImprimer1->setObjectName("BoutonImprimer1"), BitBtnApercu->setObjectName("BitBtnApercu"), BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  BitBtnApercu->setDefault(true), BitBtnApercu->setToolTip("Lancement des impression des balances agées");
  BitBtnAnnuler->setToolTip("Quitter la fenêtre");
  boutons->addWidget(BoutonImprimer1), boutons->addWidget(BitBtnApercu), boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);
  MaskEditDateDeb->installEventFilter(this), MaskEditDateFin->installEventFilter(this);

  // Unticking puts the amount back to zero as well as disabling it, so a forgotten minimum does
  // not reappear when the box is ticked again.
  connect(CheckBoxSoldeMini, &QCheckBox::clicked, this, [this](bool Coche) {
    if (!Coche) EditMonnaieSoldeMini->setText("0,00");
    EditMonnaieSoldeMini->setEnabled(Coche);
  });
  connect(CheckBoxVentRegl, &QCheckBox::clicked, this, [this](bool Coche) {
    RadioProgressive->setEnabled(Coche), RadioNonProgressive->setEnabled(Coche);
  });
  // A selection by grouping code makes no sense per account, so the box is unticked and locked.
  // setChecked does not emit clicked, hence the direct call that resets the bounds and disables
  // their controls.
  connect(RadioButtonCompte, &QRadioButton::clicked, this, [this] {
    CheckBoxRegroupement->setChecked(false), CheckBoxRegroupement->setEnabled(false);
    RegroupementClick();
  });
  // This only unlocks the box. The bounds stay disabled until the user ticks it, which goes
  // through RegroupementClick.
  connect(RadioButtonRegroupement, &QRadioButton::clicked, this, [this] { CheckBoxRegroupement->setEnabled(true); });
  connect(CheckBoxRegroupement, &QCheckBox::clicked, this, [this] { RegroupementClick(); });
  // The names come first because the attached offices are looked up for the name currently
  // selected. In the other order they would belong to the previous level's collaborator.
  connect(ComboBoxTypeColl, &QComboBox::activated, this, [this] { ChargerCollaborateurs(), ChargerCabinetsRattaches(); });
  connect(ComboBoxNomColl, &QComboBox::activated, this, [this] { ChargerCabinetsRattaches(); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { Apercu(); });
  connect(BoutonImprimer1, &QPushButton::clicked, this, [this] { Imprimer(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { close(); });

  PanneauCollaborateurs = ledgers::PanneauCollaborateursCabinet;
  TerminologieCollaborateurs = TerminologieCollaborateursQuib;
  CollaborateursNiveau = ledgers::CollaborateursNiveauCabinet;
  // Asks the platform for the offices attached to one collaborator. No client or a refused
  // connection gives an empty list, and exceptions derived from std::exception stop here, so the
  // window remains usable offline.
  CabinetsRattaches = [](const std::string& Collaborateur) {
    TStringList liste;
    try {
      std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(true);
      if (connexion && connexion->Connecter()) connexion->RecupererCabinetsRattacherCollaborateur(Collaborateur, liste);
    } catch (const std::exception&) {
      // A platform that cannot answer leaves the list empty.
    }
    return liste;
  };
  ChoisirListe = ledgers::ChoisirListeComptes;
  // Default output: the computed report goes to the printer or the preview depending on Imprimer.
  // Edition() is called at output time, so the hook follows whichever edition is in use then.
  Sortir = [this](TQuickRep&, bool Imprimer) { SortirRapports({&Edition().Edition.QuickRep()}, Imprimer, &Edition().BoutonsPrev); };
}

TFormSelectEditionBalanceAgee::~TFormSelectEditionBalanceAgee() = default;

// Creates the edition on first use and returns the same one afterwards. An FEdition that is
// already set takes precedence, and this window does not own it; FEditionPropre holds only the one
// created here.
TFormBalanceAgee& TFormSelectEditionBalanceAgee::Edition() {
  if (FEdition == nullptr) {
    FEditionPropre = std::make_unique<TFormBalanceAgee>();
    FEdition = FEditionPropre.get();
  }
  return *FEdition;
}

// The form is reset before the base class handles the event. Each show event thus starts again
// from the defaults, and earlier entries are lost except the intervals that were saved.
void TFormSelectEditionBalanceAgee::showEvent(QShowEvent* Event) {
  FormShow();
  TFicheBDD::showEvent(Event);
}

// Puts the controls into their starting state. Order counts: categories first, then the
// collaborator panel, which may untick suppliers, then the defaults, then the saved values on top
// of them, and the due date setting last.
void TFormSelectEditionBalanceAgee::FormShow() {
  for (TCategorie& c : FCategories) {
    c.Case->setEnabled(true), c.Case->setChecked(true);
    // Checking "Borne" unchecks "Liste" through the shared parent, so the ModeClick below reads
    // range mode. CategorieClick follows it and has the last word on the bounds and on what is
    // enabled.
    c.Borne->setChecked(true);
    c.Memo->clear();
    ModeClick(c);
    CategorieClick(c);
  }
  GroupBoxCollab->setVisible(false);
  // Without the hook, or when it answers false, the panel stays hidden and its combo boxes are not
  // filled. TransmettreParametres then leaves the collaborator filter off.
  if (PanneauCollaborateurs && PanneauCollaborateurs()) {
    GroupBoxCollab->setVisible(true);
    ledgers::RemplirNiveauxCollaborateurs(*ComboBoxTypeColl, TerminologieCollaborateurs);
    ChargerCollaborateurs();
    ChargerCabinetsRattaches();
  }
  CheckBoxSoldeMini->setChecked(false), EditMonnaieSoldeMini->setText("0,00"), EditMonnaieSoldeMini->setEnabled(false);
  RadioButtonCompte->setChecked(true);
  CheckBoxRegroupement->setChecked(false), CheckBoxRegroupement->setEnabled(false);
  RegroupementClick();
  // The default period runs from the start of the exercise to today. Now() carries the time of day
  // as a fraction, which floor removes to leave a whole date.
  MaskEditDateDeb->setText(Q(DateToStr(DebutExercice())));
  MaskEditDateFin->setText(Q(DateToStr(std::floor(Now()))));
  RadioButtonDetaillee->setChecked(true);
  CheckBoxSldProgressif->setChecked(false), CheckBoxVentRegl->setChecked(false), CheckBoxTousReglts->setChecked(false);
  // The box was just unticked by code, which does not run its click handler, so its two radio
  // buttons are disabled by hand to match.
  RadioProgressive->setEnabled(false), RadioNonProgressive->setEnabled(false);
  // These ends give the columns 0 to 30, 31 to 60, 61 to 90, 91 to 120 and more than 120 days.
  // They are set before the saved values are restored, so an end that was saved replaces its
  // default.
  const char* defauts[4] = {"30", "60", "90", "120"};
  for (int k = 0; k < 4; ++k) EditFinCol[k]->setText(defauts[k]);
  // The first column starts at day 0 whatever the ends are. MajLibellesIntervalles writes the
  // other labels and leaves this one alone.
  LabelColDeb[0]->setText("0");
  MajLibellesIntervalles();
  // The intervals of the last preview of this dossier.
  ledgers::RestaurerEditsFenetre(*this, NomFenetre);
  // Due dates: the dossier's setting, else the firm's.
  const std::string ech = TexteParametreDossier("PAR_ECH");
  // Only the first letter counts: 'N' hides and unticks the option, 'O' shows and ticks it. An
  // empty value or another letter falls through to the firm's setting.
  if (!ech.empty() && ech[0] == 'N') {
    CheckBoxEcheances->setVisible(false), CheckBoxEcheances->setChecked(false);
  } else if (!ech.empty() && ech[0] == 'O') {
    CheckBoxEcheances->setVisible(true), CheckBoxEcheances->setChecked(true);
  } else {
    // A null CAB_ECH counts as no. When the firm has no row, the box keeps the visibility and the
    // tick it already had.
    std::unique_ptr<TKELQuery> c = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT CAB_ECH FROM CABINET_PARAMETRE WHERE CAB_CODE = " + KELValSQLJet::Instance().Texte(CodeCabinetEnCours()));
    if (!c->IsEmpty()) {
      const bool oui = !c->FieldByName("CAB_ECH").IsNull() && c->FieldByName("CAB_ECH").AsBoolean();
      CheckBoxEcheances->setVisible(oui), CheckBoxEcheances->setChecked(oui);
    }
  }
}

// Brings the window in line with a category's check box. Ticking restores the whole category as
// range, so bounds typed earlier are lost; unticking empties and disables them. With neither
// category ticked, preview and print are both disabled.
void TFormSelectEditionBalanceAgee::CategorieClick(TCategorie& C) {
  const bool aucune = !CheckBoxC->isChecked() && !CheckBoxF->isChecked();
  BitBtnApercu->setEnabled(!aucune), BoutonImprimer1->setEnabled(!aucune);
  const bool coche = C.Case->isChecked();
  if (coche) {
    // The widest range for the letter: for 'C' it goes from "C" to "C" followed by twelve 'z'. The
    // bare letter sorts before every longer code beginning with it, and lower case 'z' sorts after
    // digits and capitals.
    C.Deb->setText(QString(QChar(C.Lettre))), C.Fin->setText(QString(QChar(C.Lettre)) + QString(12, 'z'));
  } else {
    C.Deb->clear(), C.Fin->clear();
  }
  for (QWidget* w : std::initializer_list<QWidget*>{C.Deb, C.Fin, C.BoutonDeb, C.BoutonFin, C.Borne, C.Liste}) w->setEnabled(coche);
}

// Switches a category between a range and a list of accounts. The selection of the mode being left
// is cleared, so the two are not filled together, and coming back to a range starts from the whole
// category.
void TFormSelectEditionBalanceAgee::ModeClick(TCategorie& C) {
  const bool liste = C.Liste->isChecked();
  C.Memo->setVisible(liste), C.BoutonListe->setVisible(liste), C.BoutonFin->setVisible(!liste), C.Fin->setVisible(!liste);
  C.BoutonDeb->setEnabled(!liste);
  if (liste) {
    C.Deb->clear(), C.Fin->clear();
  } else {
    C.Memo->clear();
    C.Deb->setText(QString(QChar(C.Lettre))), C.Fin->setText(QString(QChar(C.Lettre)) + QString(12, 'z'));
  }
}

// Unticked, the bounds return to the open range, from empty to FinRegroupement, which
// RegroupementsExistent accepts without a lookup. Ticked, the texts are kept and the controls
// unlocked.
void TFormSelectEditionBalanceAgee::RegroupementClick() {
  const bool coche = CheckBoxRegroupement->isChecked();
  if (!coche) EditRegDeb->clear(), EditRegFin->setText(FinRegroupement);
  for (QWidget* w : std::initializer_list<QWidget*>{EditRegDeb, EditRegFin, XPBitBtnDebReg, XPBitBtnFinReg}) w->setEnabled(coche);
}

// Derives each column's first day from the previous column's end: with 30, 60, 90 and 120 the
// labels become 31, 61, 91 and "Plus de 120". If one end is unreadable, which JoursIntervalle
// reports as a negative number, all labels stay as they were.
void TFormSelectEditionBalanceAgee::MajLibellesIntervalles() {
  int v[4];
  for (int k = 0; k < 4; ++k)
    if ((v[k] = JoursIntervalle(EditFinCol[k])) < 0) return;
  for (int k = 1; k < 4; ++k) LabelColDeb[k]->setText(QString::number(v[k - 1] + 1));
  LabelCol5->setText(Q(Format("Plus de %d", v[3])));
}

// Warns when a range is reversed. An empty end bound is accepted as open.
void TFormSelectEditionBalanceAgee::BorneQuittee(TCategorie& C, QLineEdit* Edit) {
  // The bounds compare as text, not as numbers: "C9" comes after "C10" because '9' is greater than
  // '1', so that pair counts as reversed.
  const std::string deb = S(C.Deb->text()), fin = S(C.Fin->text());
  if (fin.empty() || deb <= fin) return;
  KelMessageDlg::Afficher("Borne de sélection inversée !", mtWarning, mbOKSeul);
  // Focus is still moving to the next control while FocusOut is handled, so it is taken back once
  // control returns to the event loop. Passing Edit as context drops the call if the edit is
  // destroyed first.
  QTimer::singleShot(0, Edit, [Edit] { Edit->setFocus(); });
}

// Checks one date edit and sets both action buttons accordingly. A bad date disables them until a
// date check succeeds. The limit on the exercise applies to the end date; the start date only has
// to be a real date.
bool TFormSelectEditionBalanceAgee::DateValide(QLineEdit* Edit) {
  TDateTime d = 0;
  const bool valide = TryStrToDate(S(Edit->text()), d);
  const bool categorie = CheckBoxC->isChecked() || CheckBoxF->isChecked();
  if (!valide) {
    BoutonImprimer1->setEnabled(false), BitBtnApercu->setEnabled(false);
    KelMessageDlg::Afficher("Date incorrecte !", mtWarning, mbOKSeul);
    Edit->setFocus();
    return false;
  }
  // An end date beyond the following exercise finds nothing the dossier holds; today, the window's own default,
  // is always a date the balance can be aged at.
  if (Edit == MaskEditDateFin && std::floor(d) > std::max(DatePlusNAnnee(1, FinExercice()), std::floor(Now()))) {
    BoutonImprimer1->setEnabled(false), BitBtnApercu->setEnabled(false);
    KelMessageDlg::Afficher("Date hors exercice !", mtWarning, mbOKSeul);
    Edit->setFocus();
    return false;
  }
  // A good date is not enough to enable the buttons: one account category must be ticked too, the
  // same rule CategorieClick applies.
  BoutonImprimer1->setEnabled(categorie), BitBtnApercu->setEnabled(categorie);
  return true;
}

// Watches the edits of dates, bounds and intervals. Losing focus triggers the checks and messages;
// a key press may be filtered. Returning true swallows the key, while the base class result lets
// the edit process it.
bool TFormSelectEditionBalanceAgee::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut) {
    if (Objet == MaskEditDateDeb || Objet == MaskEditDateFin) {
      DateValide(static_cast<QLineEdit*>(Objet));
    } else {
      for (TCategorie& c : FCategories)
        if (Objet == c.Deb || Objet == c.Fin) BorneQuittee(c, static_cast<QLineEdit*>(Objet));
      for (QLineEdit* e : EditFinCol)
        if (Objet == e) {
          if (JoursIntervalle(e) < 0) {
            KelMessageDlg::Afficher("Veuillez saisir un nombre !", mtWarning, mbOKSeul);
            QTimer::singleShot(0, e, [e] { e->setFocus(); });
          } else {
            MajLibellesIntervalles();
          }
        }
    }
    // The focus event goes on even after a failed check, because the edit must still handle its
    // own loss of focus, such as hiding the cursor.
    return TFicheBDD::eventFilter(Objet, Event);
  }
  if (Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  auto* edit = qobject_cast<QLineEdit*>(Objet);
  const auto* touche = static_cast<QKeyEvent*>(Event);
  const QString texte = touche->text();
  // Backspace, arrows and similar keys carry no printable text and pass through untouched, so the
  // filters below concern typed characters only.
  if (edit == nullptr || texte.isEmpty() || !texte.at(0).isPrint()) return TFicheBDD::eventFilter(Objet, Event);
  // The intervals take digits only.
  for (QLineEdit* e : EditFinCol)
    if (edit == e) return !texte.at(0).isDigit();
  // Finds where the typed character would land: the start of the selection if there is one,
  // otherwise the cursor. Only an insertion at position 0 could put something ahead of the
  // category letter.
  const bool debut = (edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition()) == 0;
  if (!debut) return TFicheBDD::eventFilter(Objet, Event);
  for (TCategorie& c : FCategories) {
    if (edit != c.Deb && edit != c.Fin) continue;
    // A typed account keeps its category letter in front.
    if (edit->hasSelectedText()) edit->del();
    // In an empty customers' bound, typing 4 first sets the text to "C" and the cursor after it,
    // then lets the key through, giving "C4". Typing c matches the letter once in upper case, so
    // the key is swallowed and the text stays "C" instead of "Cc".
    const QChar lettre = texte.at(0).toUpper();
    if (!edit->text().startsWith(QChar(c.Lettre))) edit->setText(QChar(c.Lettre) + edit->text());
    edit->setCursorPosition(1);
    return lettre == QChar(c.Lettre);
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Fills the names for the chosen level and adjusts the suppliers. Level 0, or -1 for an empty
// combo box, means no collaborator filter; a higher level unticks and locks the suppliers.
void TFormSelectEditionBalanceAgee::ChargerCollaborateurs() {
  const int niveau = ComboBoxTypeColl->currentIndex();
  ledgers::RemplirCollaborateurs(*ComboBoxNomColl, niveau, CollaborateursNiveau);
  // A collaborator's portfolio holds customers only.
  CheckBoxF->setChecked(niveau <= 0), CheckBoxF->setEnabled(niveau <= 0);
  // The box was changed by code, so its handler is called directly. It clears or refills the
  // suppliers' bounds and updates the action buttons.
  CategorieClick(FCategories[1]);
}

// Rebuilds the office list for the selected collaborator. The entry for all offices must stay at
// index 0, because TransmettreParametres reads a higher index as one particular office.
void TFormSelectEditionBalanceAgee::ChargerCabinetsRattaches() {
  ComboBoxCabRatt->clear();
  if (ComboBoxNomColl->count() > 0 && CabinetsRattaches) {
    ComboBoxCabRatt->addItem("Tous les cabinets rattachés");
    // The lookup takes the code alone: an item such as "AB1 - Libellé" is cut at its first dash
    // and trimmed to "AB1".
    for (const std::string& c : CabinetsRattaches(CodeAvantTiret(S(ComboBoxNomColl->currentText())))) ComboBoxCabRatt->addItem(Q(c));
  }
  ComboBoxCabRatt->setCurrentIndex(ComboBoxCabRatt->count() > 0 ? 0 : -1);
  ComboBoxCabRatt->setVisible(ComboBoxTypeColl->currentIndex() > 0);
}

// Stops at the first end that is not a number, so a single message appears. Zero is accepted here;
// the order of the ends is left to IntervallesCoherents.
bool TFormSelectEditionBalanceAgee::IntervallesSaisis() {
  for (QLineEdit* e : EditFinCol) {
    if (JoursIntervalle(e) >= 0) continue;
    e->setFocus();
    KelMessageDlg::Afficher("Veuillez saisir un nombre !", mtWarning, mbOKSeul);
    return false;
  }
  return true;
}

// Accepts the ends only if they strictly increase from 0 or more, so each column after the first
// covers at least one day. The chain also picks the edit to focus: 30, 30, 90, 120 passes the
// first test (30 >= 30), fails the second (30 >= 31) and points at the second edit.
bool TFormSelectEditionBalanceAgee::IntervallesCoherents() {
  const int c1 = JoursIntervalle(EditFinCol[0]), c2 = JoursIntervalle(EditFinCol[1]), c3 = JoursIntervalle(EditFinCol[2]), c4 = JoursIntervalle(EditFinCol[3]);
  QLineEdit* faute = nullptr;
  if (!(c2 >= c1 && c1 >= 0))
    faute = EditFinCol[0];
  else if (!(c3 >= c2 && c2 >= c1 + 1))
    faute = EditFinCol[1];
  else if (!(c4 >= c3 && c3 >= c2 + 1))
    faute = EditFinCol[2];
  else if (!(c4 >= c3 + 1))
    faute = EditFinCol[2];
  if (faute == nullptr) return true;
  faute->setFocus();
  KelMessageDlg::Afficher("L'intervalle est incohérent !", mtWarning, mbOKSeul);
  return false;
}

// Both bounds are checked even if the first fails, so the user may see two messages at once. In an
// edition by account the bounds are in their reset state and pass.
bool TFormSelectEditionBalanceAgee::RegroupementsExistent() {
  bool ok = true;
  const std::string deb = S(EditRegDeb->text()), fin = S(EditRegFin->text());
  if (!deb.empty() && !ledgers::RegroupementExiste(deb)) {
    KelMessageDlg::Afficher("Le code regroupement début n'existe pas !", mtWarning, mbOKSeul);
    ok = false;
  }
  if (!fin.empty() && fin != FinRegroupement && !ledgers::RegroupementExiste(fin)) {
    KelMessageDlg::Afficher("Le code regroupement fin n'existe pas", mtWarning, mbOKSeul);
    ok = false;
  }
  return ok;
}

// Copies the window's choices into the edition, which is kept from one run to the next; that is
// why the list, ranges and periods are replaced outright. It returns false when the minimum
// balance is not an amount, after part of the values have been copied.
bool TFormSelectEditionBalanceAgee::TransmettreParametres() {
  TEditionBalanceAgee& e = Edition().Edition;
  e.ListeCompte.clear();
  e.Detail = RadioButtonDetaillee->isChecked();
  e.EcrLetNP1 = CheckBoxAvecNP1->isChecked();
  e.PasSituationInventaire = CheckBoxPasSituationInventaire->isChecked();
  // "#" stands in place of a start code when no grouping applies, as it does below for an unticked
  // category. In an edition by grouping code with the box unticked, the open range is passed
  // instead.
  if (RadioButtonCompte->isChecked() && !CheckBoxRegroupement->isChecked())
    e.RegDeb = "#";
  else
    e.RegDeb = S(EditRegDeb->text()), e.RegFin = S(EditRegFin->text());
  TFourchettes f{};
  for (int i = 0; i < 2; ++i) {
    TCategorie& c = FCategories[i];
    if (!c.Case->isChecked()) {
      f[static_cast<size_t>(i)] = {"#", ""};
    } else if (c.Borne->isChecked()) {
      f[static_cast<size_t>(i)] = {S(c.Deb->text()), S(c.Fin->text())};
    } else {
      const std::vector<std::string> comptes = ElementsListe(S(c.Memo->text()));
      // Both categories share one list, customers' accounts ahead of suppliers'. A category in
      // list mode leaves its range as initialised, so its accounts are found here only.
      e.ListeCompte.insert(e.ListeCompte.end(), comptes.begin(), comptes.end());
    }
  }
  e.FourchetteCompte = f;
  TDateTime deb = 0, fin = 0;
  TryStrToDate(S(MaskEditDateDeb->text()), deb);
  TryStrToDate(S(MaskEditDateFin->text()), fin);
  // Clearing the whole set first leaves only period 0 filled, so nothing from an earlier run
  // remains in the others.
  e.PeriodeBalanceAgee = TPeriodes{};
  e.PeriodeBalanceAgee[0] = {std::floor(deb), std::floor(fin)};
  e.Echeances = CheckBoxEcheances->isChecked();
  e.VentilReglt = CheckBoxVentRegl->isChecked();
  // The coding runs against the name: 0 is progressive and 1 is not. When payments are not broken
  // down, the value from the previous run stays.
  if (e.VentilReglt) e.VentilProgressive = RadioProgressive->isChecked() ? 0 : 1;
  e.SoldeProgressif = CheckBoxSldProgressif->isChecked();
  e.TousReglts = CheckBoxTousReglts->isChecked();
  e.ParCompte = RadioButtonCompte->isChecked();
  e.SoldeMini = CheckBoxSoldeMini->isChecked();
  if (e.SoldeMini) {
    // Read as the amount edits read it ("1 000,00" is a thousand); a text that is no amount stops the edition.
    const TValidationMontant v = ValiderMontant(Trim(S(EditMonnaieSoldeMini->text())), false, false, false);
    if (!v.Change) {
      KelMessageDlg::Afficher(v.Message, mtWarning, mbOKSeul);
      EditMonnaieSoldeMini->setFocus();
      return false;
    }
    e.MontantSoldeMini = v.Montant;
  }
  // JoursIntervalle returns a negative number for unreadable text, and max turns it into 0. This
  // counts when printing, since Executer tests the intervals for a preview only.
  e.Int1 = std::max(0, JoursIntervalle(EditFinCol[0])), e.Int2 = std::max(0, JoursIntervalle(EditFinCol[1])), e.Int3 = std::max(0, JoursIntervalle(EditFinCol[2])),
  e.Int4 = std::max(0, JoursIntervalle(EditFinCol[3]));
  e.DefinirIntervalles();
  // Qt reports a widget as visible only if its parents are too, so the collaborator filter
  // requires the window to be on screen as well as a level above the first.
  e.GestionCollabQuib = GroupBoxCollab->isVisible() && ComboBoxTypeColl->currentIndex() > 0;
  if (e.GestionCollabQuib) {
    e.TypeCollab = ComboBoxTypeColl->currentIndex();
    e.LibelleCollab = S(ComboBoxNomColl->currentText());
    e.CodeCollab = CodeAvantTiret(e.LibelleCollab);
    // Index 0 is the entry for all attached offices and is passed as an empty code. Other entries
    // give the part before their first dash.
    e.CabinetRatt = ComboBoxCabRatt->currentIndex() > 0 ? CodeAvantTiret(S(ComboBoxCabRatt->currentText())) : std::string();
  }
  return true;
}

// Gives the document mask the dates and bounds as they read on screen. In list mode the account
// bounds are therefore whatever those edits hold, not the listed accounts.
void TFormSelectEditionBalanceAgee::RenseignerMasqueDocument() {
  TMasqueDocument& m = Edition().MasqueDocument();
  const std::pair<const char*, QLineEdit*> codes[] = {{"DATE_DEB", MaskEditDateDeb}, {"DATE_FIN", MaskEditDateFin}, {"CPT_CLID", EditCompteDebC},
                                                      {"CPT_CLIF", EditCompteFinC},  {"CPT_FOUD", EditCompteDebF}, {"CPT_FOUF", EditCompteFinF},
                                                      {"REG_DEB", EditRegDeb},       {"REG_FIN", EditRegFin}};
  for (const auto& [code, edit] : codes) m.AjouterCodeValeur(code, S(edit->text()));
}

// Common path of preview and print: check, transmit, compute, output. It returns false as soon as
// a step refuses, and the user has been told by then. True means that the edition has lines and
// was handed to Sortir, if that is set.
bool TFormSelectEditionBalanceAgee::Executer(bool Imprimer) {
  if (!RegroupementsExistent()) return false;
  // The mask must be filled before the title is built, because NomDocument receives it just below.
  RenseignerMasqueDocument();
  if (Imprimer) {
    // The printed document is named by the firm's filing plan.
    TQuickRep& r = Edition().Edition.QuickRep();
    r.ReportTitle = ContexteEdition().NomDocument(Edition().MasqueDocument(), Edition().FctCode, r.ReportTitle);
  }
  // Printing skips both interval checks, this one and IntervallesCoherents. For a preview this one
  // comes before the transmission, which would turn an unreadable end into 0.
  if (!Imprimer && !IntervallesSaisis()) return false;
  if (!TransmettreParametres()) return false;
  // The buttons are disabled in this state, so this test is for calls that reach Apercu or
  // Imprimer without them.
  if (!CheckBoxC->isChecked() && !CheckBoxF->isChecked()) {
    KelMessageDlg::Afficher("Aucun compte n'a été choisi !", mtWarning, mbOKSeul);
    return false;
  }
  if (!Imprimer && !IntervallesCoherents()) return false;
  TEditionBalanceAgee& e = Edition().Edition;
  bool lignes = false;
  if (Imprimer) {
    // Printing computes directly, without the wait window, so an exception here goes to the caller
    // instead of being caught as it is for a preview.
    lignes = e.AfficherFeuille();
  } else {
    TAttente attente("AttenteChargement");
    // The result comes back through lignes, captured by reference. It keeps its false value if the
    // computation is not completed, and is read only after attente.Executer() has returned.
    attente.SurTraitement = [&e, &lignes](TAttente*) { lignes = e.AfficherFeuille(); };
    try {
      attente.Executer();
    } catch (const EAbort&) {
      return false;  // the wait window has shown the failure
    }
  }
  if (!lignes) {
    KelMessageDlg::Afficher("Aucune édition pour la balance âgée !", mtInformation, mbOKSeul);
    return false;
  }
  // The intervals are saved only once a preview has produced lines, so rejected or fruitless
  // values do not become the next defaults. FormShow restores them under the same window name.
  if (!Imprimer) {
    ledgers::EnregistrerEditsFenetre(NomFenetre, {std::begin(EditFinCol), std::end(EditFinCol)});
  }
  // Output is the last step and can be replaced: with an empty hook the edition is computed,
  // nothing is shown, and the result is still true.
  if (Sortir) Sortir(e.QuickRep(), Imprimer);
  return true;
}

bool TFormSelectEditionBalanceAgee::Apercu() { return Executer(false); }
bool TFormSelectEditionBalanceAgee::Imprimer() { return Executer(true); }

}  // namespace kel
