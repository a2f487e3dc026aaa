// The due-date schedule's selection window (see F_SelectEditionEcheancier.h).
#include "accounting/ledgers/qt/F_SelectEditionEcheancier.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <string>

#include "accounting/ledgers/qt/IQREcheancier.h"
#include "accounting/ledgers/qt/OutilsSelectionEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/ElementsListe.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ChoixEnreg.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/SortieRapports.h"
#include "reports/ui/U_FormPrevisuGen.h"

namespace kel {

namespace {

QString QE(const std::string& Texte) { return QString::fromStdString(Texte); }
std::string SE(const QString& Texte) { return Texte.toStdString(); }
// Key under which the interval edits are restored in FormShow and saved in RenseignerEdition. Both
// must use the same name, or saved values are not found again.
const char* const NomFenetreEch = "FormSelectEditionEcheancier";
// Five bounds for four columns: the start of the first, then the end of each. The start of columns
// 2 to 4 is not typed but derived as the previous end plus one.
const char* const NomsIntervalles[5] = {"EditDebCol1", "EditFinCol1", "EditFinCol2", "EditFinCol3", "EditFinCol4"};
// Read with the names above, these give the columns 0-30, 31-60, 61-90 and 91-120.
const char* const DefautsIntervalles[5] = {"0", "30", "60", "90", "120"};
// The position in this table is also the index given to LettreModePaiement and cast to
// TModeDepaiement in RenseignerEdition. Reordering a label here without the other two would make a
// box filter on another mode than the one it shows.
const char* const LibellesModes[10] = {"R(Aucun)",           "V(Virement)",       "X(Bordereau)", "T(Lettre traitée)",
                                       "C(Lettre chèque)",   "P(Prélèvement)",    "L(LCR magnétique)", "E(Espèce)",
                                       "O(Ordre de virement)", "B(Carte bancaire)"};

using ledgers::JoursIntervalle;

}  // namespace

TFormSelectEditionEcheancier::TFormSelectEditionEcheancier(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName(NomFenetreEch);
  setWindowTitle("Sélection pour l'édition de l'échéancier");
  auto* principal = new QVBoxLayout(this);
  const ledgers::TControlesSelection ctl{*this, *principal};

  QGridLayout* comptes = ctl.Groupe("");
  CheckBoxC = ctl.Case("CheckBoxC", "Comptes clients"), CheckBoxF = ctl.Case("CheckBoxF", "Comptes fournisseurs");
  // Each Borne/Liste pair gets its own parent widget because Qt makes radio buttons exclusive
  // among siblings. Placed directly on the window, choosing a mode for customers would untick the
  // one of suppliers.
  auto* modeC = new QWidget(this);
  auto* modeF = new QWidget(this);
  RadioButtonBorneCli = ctl.Radio(modeC, "RadioButtonBorneCli", "Borne"), RadioButtonListeCli = ctl.Radio(modeC, "RadioButtonListeCli", "Liste");
  RadioButtonBorneFour = ctl.Radio(modeF, "RadioButtonBorneFour", "Borne"), RadioButtonListeFour = ctl.Radio(modeF, "RadioButtonListeFour", "Liste");
  (new QHBoxLayout(modeC))->addWidget(RadioButtonBorneCli), modeC->layout()->addWidget(RadioButtonListeCli);
  (new QHBoxLayout(modeF))->addWidget(RadioButtonBorneFour), modeF->layout()->addWidget(RadioButtonListeFour);
  RadioButtonBorneCli->setChecked(true), RadioButtonBorneFour->setChecked(true);
  EditRacineDebC = ctl.Edit("EditRacineDebC"), EditRacineFinC = ctl.Edit("EditRacineFinC");
  EditRacineDebF = ctl.Edit("EditRacineDebF"), EditRacineFinF = ctl.Edit("EditRacineFinF");
  MemoCptClients = ctl.Edit("MemoCptClients"), MemoCptFournisseurs = ctl.Edit("MemoCptFournisseurs");
  // The lists are filled through ChoisirListe only, so their text keeps the form that
  // ElementsListe later splits.
  MemoCptClients->setReadOnly(true), MemoCptFournisseurs->setReadOnly(true);
  BitBtnCliListe = new QToolButton(this), BitBtnFourListe = new QToolButton(this);
  BitBtnCliListe->setObjectName("BitBtnCliListe"), BitBtnFourListe->setObjectName("BitBtnFourListe");
  BitBtnCliListe->setText("..."), BitBtnFourListe->setText("...");
  auto bouton = [this](const char* Nom) {
    auto* b = new QToolButton(this);
    b->setObjectName(Nom), b->setText("...");
    return b;
  };
  BitBtnRacineDebC = bouton("BitBtnRacineDebC"), BitBtnRacineFinC = bouton("BitBtnRacineFinC");
  BitBtnRacineDebF = bouton("BitBtnRacineDebF"), BitBtnRacineFinF = bouton("BitBtnRacineFinF");
  comptes->addWidget(CheckBoxC, 0, 0), comptes->addWidget(modeC, 0, 1), comptes->addWidget(EditRacineDebC, 0, 2),
      comptes->addWidget(BitBtnRacineDebC, 0, 3), comptes->addWidget(EditRacineFinC, 0, 4), comptes->addWidget(BitBtnRacineFinC, 0, 5),
      comptes->addWidget(MemoCptClients, 0, 6), comptes->addWidget(BitBtnCliListe, 0, 7);
  comptes->addWidget(CheckBoxF, 1, 0), comptes->addWidget(modeF, 1, 1), comptes->addWidget(EditRacineDebF, 1, 2),
      comptes->addWidget(BitBtnRacineDebF, 1, 3), comptes->addWidget(EditRacineFinF, 1, 4), comptes->addWidget(BitBtnRacineFinF, 1, 5),
      comptes->addWidget(MemoCptFournisseurs, 1, 6), comptes->addWidget(BitBtnFourListe, 1, 7);
  // The accounts of the side's default range that are not collective.
  for (QToolButton* b : {BitBtnRacineDebC, BitBtnRacineFinC, BitBtnRacineDebF, BitBtnRacineFinF}) {
    // Side and target edit are worked out here and captured by value, since b changes at each turn
    // of the loop.
    const bool clients = b == BitBtnRacineDebC || b == BitBtnRacineFinC;
    QLineEdit* cible = b == BitBtnRacineDebC ? EditRacineDebC : b == BitBtnRacineFinC ? EditRacineFinC : b == BitBtnRacineDebF ? EditRacineDebF : EditRacineFinF;
    connect(b, &QToolButton::clicked, this, [cible, clients] {
      // For customers the query keeps codes from C to C followed by twelve z, the same default
      // range that ModeClick and CoteClick write in the bounds.
      const std::string lettre = clients ? "C" : "F";
      TKELQuery requete;
      requete.SetDatabaseName("DB_D_COMPTA");
      requete.SetSQL("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE >= " + KELValSQLJet::Instance().Texte(lettre) +
                     " AND CPT_CODE <= " + KELValSQLJet::Instance().Texte(lettre + std::string(12, 'z')) +
                     " AND CPT_COL = FALSE ORDER BY CPT_CODE, CPT_LIB");
      requete.Open();
      ChoisirCodeDansEdit(requete, *cible, "Sélectionner un compte", "N° Compte", ecUpperCase, 13, {{"CPT_LIB", "Libellé"}});
    });
  }
  // The filter puts the side's letter at the head of what is typed. Text that does not come
  // through a key press, such as a paste, is caught by ControlerRacineFin for the end bounds.
  for (QLineEdit* e : {EditRacineDebC, EditRacineFinC, EditRacineDebF, EditRacineFinF}) e->installEventFilter(this);
  connect(EditRacineFinC, &QLineEdit::editingFinished, this, [this] { ControlerRacineFin(true); });
  connect(EditRacineFinF, &QLineEdit::editingFinished, this, [this] { ControlerRacineFin(false); });
  // The signal clicked is sent for the user's clicks but not for setChecked, so CoteClick can set
  // both boxes without being called again. Unticking one side selects the other: exactly one is
  // ticked after a click.
  connect(CheckBoxC, &QCheckBox::clicked, this, [this](bool Coche) { CoteClick(Coche); });
  connect(CheckBoxF, &QCheckBox::clicked, this, [this](bool Coche) { CoteClick(!Coche); });
  for (QRadioButton* r : {RadioButtonBorneCli, RadioButtonListeCli}) connect(r, &QRadioButton::clicked, this, [this] { ModeClick(true); });
  for (QRadioButton* r : {RadioButtonBorneFour, RadioButtonListeFour}) connect(r, &QRadioButton::clicked, this, [this] { ModeClick(false); });
  for (QToolButton* b : {BitBtnCliListe, BitBtnFourListe}) {
    const bool clients = b == BitBtnCliListe;
    connect(b, &QToolButton::clicked, this, [this, clients] {
      QLineEdit* memo = clients ? MemoCptClients : MemoCptFournisseurs;
      // The current list goes in as the starting selection, and the memo is rewritten only when
      // the chooser returns true, so a cancel keeps the earlier list.
      std::string liste = SE(memo->text());
      if (ChoisirListe && ChoisirListe(clients ? 0 : 1, liste)) memo->setText(QE(liste));
    });
  }

  QGridLayout* dates = ctl.Groupe("");
  CheckBoxDate = ctl.Case("CheckBoxDate", "Sélection des dates d'échéances");
  MaskEditDateDeb = ctl.Edit("MaskEditDateDeb"), MaskEditDateFin = ctl.Edit("MaskEditDateFin");
  MaskEditDateDeb->setInputMask("99/99/0000;_"), MaskEditDateFin->setInputMask("99/99/0000;_");
  dates->addWidget(CheckBoxDate, 0, 0), dates->addWidget(new QLabel("Echéance début", this), 0, 1), dates->addWidget(MaskEditDateDeb, 0, 2),
      dates->addWidget(new QLabel("Echéance fin", this), 0, 3), dates->addWidget(MaskEditDateFin, 0, 4);
  // Without the tick the dates are not ignored: they go back to the bounds of the financial year
  // and are still checked and passed to the edition.
  connect(CheckBoxDate, &QCheckBox::clicked, this, [this](bool Coche) {
    if (!Coche) MaskEditDateDeb->setText(QE(DateToStr(DebutExercice()))), MaskEditDateFin->setText(QE(DateToStr(FinExercice())));
    MaskEditDateDeb->setEnabled(Coche), MaskEditDateFin->setEnabled(Coche);
    if (Coche) MaskEditDateDeb->setFocus();
  });

  QGridLayout* presentation = ctl.Groupe("");
  RadioButtonEdLigne = ctl.Radio(this, "RadioButtonEdLigne", "Edition en lignes");
  RadioButtonEdCol = ctl.Radio(this, "RadioButtonEdCol", "Edition en colonnes");
  CheckBoxTriTiers = ctl.Case("CheckBoxTriTiers", "Edition triée par tiers.");
  CheckBoxQueEcheance = ctl.Case("CheckBoxQueEcheance", "Totalisations échéances uniquement");
  CheckBoxTotalis = ctl.Case("CheckBoxTotalis", "Totalisations uniquement");
  presentation->addWidget(RadioButtonEdLigne, 0, 0), presentation->addWidget(CheckBoxTriTiers, 0, 1),
      presentation->addWidget(CheckBoxQueEcheance, 0, 2);
  presentation->addWidget(RadioButtonEdCol, 1, 0), presentation->addWidget(new QLabel("Intervalles en jours", this), 1, 1);
  for (int k = 0; k < 5; ++k) {
    EditCol[k] = ctl.Edit(NomsIntervalles[k]);
    EditCol[k]->setMaxLength(3);
    // The text is set before textChanged is connected below, because MajIntervalles reads all five
    // edits and writes the labels, which do not exist yet at this point.
    EditCol[k]->setText(DefautsIntervalles[k]);  // never empty, from the start
    EditCol[k]->installEventFilter(this);
    presentation->addWidget(EditCol[k], 2, k);
    connect(EditCol[k], &QLineEdit::textChanged, this, [this, k] { MajIntervalles(EditCol[k]); });
  }
  // Labels are numbered from the second column: k = 0 gives LabelCol2Deb, placed under the end of
  // column 2, and shows the day after the end of column 1.
  for (int k = 0; k < 3; ++k) {
    LabelColDeb[k] = new QLabel(this);
    LabelColDeb[k]->setObjectName(QE(Format("LabelCol%dDeb", k + 2)));
    presentation->addWidget(LabelColDeb[k], 3, k + 2);
  }
  presentation->addWidget(CheckBoxTotalis, 4, 0);
  connect(RadioButtonEdLigne, &QRadioButton::clicked, this, [this] { EditionLigne(true); });
  connect(RadioButtonEdCol, &QRadioButton::clicked, this, [this] { EditionLigne(false); });
  // The due-dates-only option exists only within totals, so it is unticked at each change and
  // shown only while totals are asked for. As it may have disabled the sort by third party, that
  // box is given back here, in line mode only.
  connect(CheckBoxTotalis, &QCheckBox::clicked, this, [this](bool Coche) {
    CheckBoxQueEcheance->setChecked(false);
    CheckBoxQueEcheance->setVisible(Coche);
    CheckBoxTriTiers->setEnabled(RadioButtonEdLigne->isChecked());
  });
  // Totals of due dates and the sort by third party exclude each other: ticking this one clears
  // and locks the other.
  connect(CheckBoxQueEcheance, &QCheckBox::clicked, this, [this](bool Coche) {
    if (Coche) CheckBoxTriTiers->setChecked(false);
    CheckBoxTriTiers->setEnabled(!Coche);
  });

  QGridLayout* regroupement = ctl.Groupe("");
  CheckBoxRegroup = ctl.Case("CheckBoxRegroup", "Tri par code regroupement");
  EditDebRegr = ctl.Edit("EditDebRegr"), EditFinRegr = ctl.Edit("EditFinRegr", "ZZZ");
  EditDebRegr->setMaxLength(20), EditFinRegr->setMaxLength(20);
  // The grouping codes are written in capitals, typed or chosen.
  for (QLineEdit* e : {EditDebRegr, EditFinRegr})
    connect(e, &QLineEdit::textChanged, e, [e](const QString& Texte) {
      // The setText below sends textChanged again; this test ends that second pass, as the text is
      // then already in capitals.
      if (Texte == Texte.toUpper()) return;
      // Qt's setText moves the cursor to the end. Putting it back lets the user go on typing in
      // the middle of a code: with "AC" and b typed after the A, the text becomes "ABC" and the
      // cursor stays after the B.
      const int p = e->cursorPosition();
      e->setText(Texte.toUpper());
      e->setCursorPosition(p);
    });
  BitBtnDebRegr = bouton("BitBtnDebRegr"), BitBtnFinRegr = bouton("BitBtnFinRegr");
  regroupement->addWidget(CheckBoxRegroup, 0, 0), regroupement->addWidget(EditDebRegr, 0, 1), regroupement->addWidget(BitBtnDebRegr, 0, 2),
      regroupement->addWidget(EditFinRegr, 0, 3), regroupement->addWidget(BitBtnFinRegr, 0, 4);
  connect(CheckBoxRegroup, &QCheckBox::clicked, this, [this](bool Coche) {
    // An empty start and ZZZ form the open range. ControlChargement accepts both without looking
    // them up, so an unticked box can't stop the edition on an unknown code.
    if (!Coche) EditDebRegr->clear(), EditFinRegr->setText("ZZZ");
    for (QWidget* w : std::initializer_list<QWidget*>{EditDebRegr, EditFinRegr, BitBtnDebRegr, BitBtnFinRegr}) w->setEnabled(Coche);
  });
  for (QToolButton* b : {BitBtnDebRegr, BitBtnFinRegr}) {
    QLineEdit* cible = b == BitBtnDebRegr ? EditDebRegr : EditFinRegr;
    // The update is run by the click itself, before the chooser opens, so it takes effect even if
    // no code is then picked.
    connect(b, &QToolButton::clicked, this, [cible] {
      // The accounts' null grouping codes become empty first, as the schedule's grouping reads them.
      KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE COMPTE SET CPT_REGROUP_EC = '' WHERE CPT_REGROUP_EC IS NULL");
      ledgers::ChoisirRegroupement(*cible, "Regroupement");
    });
  }

  QGridLayout* modes = ctl.Groupe("");
  CheckBoxModeDePaiement = ctl.Case("CheckBoxModeDePaiement", "Mode de paiement");
  modes->addWidget(CheckBoxModeDePaiement, 0, 0);
  // Ten boxes in two rows of five: m = 7 goes to row 2, column 2. They start ticked and locked,
  // which shows that no mode is left out while the filter is off.
  for (int m = 0; m < 10; ++m) {
    CheckBoxModes[m] = ctl.Case(Format("CheckBoxMode%c", LettreModePaiement(m)).c_str(), LibellesModes[m]);
    CheckBoxModes[m]->setChecked(true), CheckBoxModes[m]->setEnabled(false);
    modes->addWidget(CheckBoxModes[m], 1 + m / 5, m % 5);
  }
  auto* aide = new QLabel("?", this);
  aide->setToolTip(
      "  Si le mode de règlement de la facture n'est pas renseigné, on prendra celui de la banque par défaut du tiers correspondant au "
      "compte (si celui ci existe). \n  Dans le cas des fournisseurs s'il est indiqué \"banque dossier\" dans le mode de règlement alors le "
      "mode de règlement de la facture correspond à celui indiqué au niveau de la banque par défaut du dossier.");
  modes->addWidget(aide, 0, 1);
  connect(CheckBoxModeDePaiement, &QCheckBox::clicked, this, [this](bool Coche) {
    // The boxes are ticked again on both switching on and switching off, so a partial choice does
    // not survive a change of the filter.
    for (QCheckBox* c : CheckBoxModes) c->setEnabled(Coche), c->setChecked(true);
  });

  auto* lettrage = new QGroupBox("Lettrage partiel", this);
  RadioGroupLettragePartiel = lettrage;
  lettrage->setObjectName("RadioGroupLettragePartiel");
  auto* ll = new QHBoxLayout(lettrage);
  RadioAvec = ctl.Radio(lettrage, "RadioAvec", "Avec"), RadioSans = ctl.Radio(lettrage, "RadioSans", "Sans");
  ll->addWidget(RadioAvec), ll->addWidget(RadioSans);
  principal->addWidget(lettrage);

  auto* collab = new QGroupBox("Clients du collaborateur interne", this);
  GroupBoxChoixColl = collab;
  collab->setObjectName("GroupBoxChoixColl");
  auto* lc = new QHBoxLayout(collab);
  ComboBoxTypeColl = new QComboBox(collab), ComboBoxNomColl = new QComboBox(collab);
  ComboBoxTypeColl->setObjectName("ComboBoxTypeColl"), ComboBoxNomColl->setObjectName("ComboBoxNomColl");
  lc->addWidget(ComboBoxTypeColl), lc->addWidget(ComboBoxNomColl);
  principal->addWidget(collab);
  collab->setVisible(false);
  // The signal activated comes from the user's choice only. Filling the combo in FormShow does not
  // trigger it, which is why FormShow calls ChargerCollaborateurs itself.
  connect(ComboBoxTypeColl, &QComboBox::activated, this, [this] { ChargerCollaborateurs(); });

  auto* boutons = new QHBoxLayout;
  BitBtnApercu = new QPushButton("&Aperçu", this), BoutonImprimer1 = new QPushButton("&Imprimer...", this),
  BitBtnAnnuler = new QPushButton("&Fermer", this);
  BitBtnApercu->setObjectName("BitBtnApercu"), BoutonImprimer1->setObjectName("BoutonImprimer1"), BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  boutons->addWidget(BitBtnApercu), boutons->addWidget(BoutonImprimer1), boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { Apercu(); });
  connect(BoutonImprimer1, &QPushButton::clicked, this, [this] { Imprimer(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { close(); });

  // Default hooks, set last in the constructor so that a caller can replace them before the window
  // is shown. The code tests the panel, rights, list and output hooks before calling them, so
  // these may also be left empty.
  PanneauCollaborateurs = ledgers::PanneauCollaborateursCabinet;
  TerminologieCollaborateurs = TerminologieCollaborateursQuib;
  CollaborateursNiveau = ledgers::CollaborateursNiveauCabinet;
  DroitFournisseurs = [] { return AutoriserFonction("CPCC"); };
  ChoisirListe = ledgers::ChoisirListeComptes;
  Sortir = [](TQuickRep& Rapport, bool Imprimer) { SortirRapports({&Rapport}, Imprimer); };
}

// Defined here, where IQREcheancier.h is included: destroying the two edition forms through their
// unique_ptr needs their complete types.
TFormSelectEditionEcheancier::~TFormSelectEditionEcheancier() = default;

// Created at the first call, then the same form is returned until the window is destroyed. Values
// set by one run therefore stay in it for the next, which is why RenseignerEdition begins by
// clearing the accounts.
TFormEditionEcheancier& TFormSelectEditionEcheancier::EditionLignes() {
  if (!FLignes) FLignes = std::make_unique<TFormEditionEcheancier>();
  return *FLignes;
}

TFormEditionEcheancierCol& TFormSelectEditionEcheancier::EditionColonnes() {
  if (!FColonnes) FColonnes = std::make_unique<TFormEditionEcheancierCol>();
  return *FColonnes;
}

// The choices are prepared before the base class handles the event. FormShow runs again at each
// show, so accounts, layout and partial matching return to their defaults when the window is
// reopened.
void TFormSelectEditionEcheancier::showEvent(QShowEvent* Event) {
  FormShow();
  TFicheBDD::showEvent(Event);
}

// Makes one side current. The other is disabled and emptied, so its bounds or list can't be
// mistaken for a choice; the current one, in bounds mode, gets its full default range again, which
// overwrites bounds typed earlier.
void TFormSelectEditionEcheancier::CoteClick(bool Clients) {
  CheckBoxC->setChecked(Clients), CheckBoxF->setChecked(!Clients);
  struct {
    bool Actif;
    QLineEdit *Deb, *Fin, *Memo;
    QRadioButton *Borne, *Liste;
    QToolButton* Bouton;
    const char* Lettre;
    QToolButton *BoutonDeb, *BoutonFin;
  } cotes[2] = {{Clients, EditRacineDebC, EditRacineFinC, MemoCptClients, RadioButtonBorneCli, RadioButtonListeCli, BitBtnCliListe, "C",
                 BitBtnRacineDebC, BitBtnRacineFinC},
                {!Clients, EditRacineDebF, EditRacineFinF, MemoCptFournisseurs, RadioButtonBorneFour, RadioButtonListeFour, BitBtnFourListe, "F",
                 BitBtnRacineDebF, BitBtnRacineFinF}};
  for (auto& c : cotes) {
    for (QWidget* w : std::initializer_list<QWidget*>{c.Deb, c.Fin, c.Borne, c.Liste, c.Bouton, c.Memo, c.BoutonDeb, c.BoutonFin}) w->setEnabled(c.Actif);
    if (!c.Actif) {
      c.Deb->clear(), c.Fin->clear(), c.Memo->clear();
    } else if (c.Liste->isChecked()) {
      // In list mode the bounds stay empty and the memo is kept: the accounts come from one source
      // or the other, not both.
      c.Deb->clear(), c.Fin->clear();
    } else {
      // For suppliers this writes F and Fzzzzzzzzzzzz, the whole range of the letter.
      c.Deb->setText(c.Lettre), c.Fin->setText(QE(std::string(c.Lettre) + std::string(12, 'z')));
    }
  }
  ControlerRacineFin(Clients);
}

// Brings the end bound back to the side's letter. On the customer side "c100" becomes "C100",
// "100" becomes "C100" and "F20" becomes "CF20"; an empty bound is left empty. Called when editing
// ends, on a change of side and again by Executer.
void TFormSelectEditionEcheancier::ControlerRacineFin(bool Clients) {
  QLineEdit* fin = Clients ? EditRacineFinC : EditRacineFinF;
  const QString texte = fin->text().trimmed();
  if (texte.isEmpty()) return;
  const QChar lettre = Clients ? QChar('C') : QChar('F');
  if (texte.at(0) == lettre) return;
  // A bound pasted or typed past the key rule: it becomes a root of the side, so that the range never reaches
  // the accounts of another category.
  fin->setText(texte.at(0).toUpper() == lettre ? lettre + texte.mid(1) : lettre + texte);
}

// Swaps the bounds and the list on screen and empties the one being hidden. Going to the list and
// back therefore loses both the typed bounds and the chosen accounts. It does not look at which
// side is current: FormShow calls it for both, then relies on CoteClick to empty the other side.
void TFormSelectEditionEcheancier::ModeClick(bool Clients) {
  QLineEdit *deb = Clients ? EditRacineDebC : EditRacineDebF, *fin = Clients ? EditRacineFinC : EditRacineFinF,
            *memo = Clients ? MemoCptClients : MemoCptFournisseurs;
  const bool liste = (Clients ? RadioButtonListeCli : RadioButtonListeFour)->isChecked();
  memo->setVisible(liste), (Clients ? BitBtnCliListe : BitBtnFourListe)->setVisible(liste);
  deb->setVisible(!liste), fin->setVisible(!liste);
  (Clients ? BitBtnRacineDebC : BitBtnRacineDebF)->setVisible(!liste), (Clients ? BitBtnRacineFinC : BitBtnRacineFinF)->setVisible(!liste);
  const std::string lettre = Clients ? "C" : "F";
  if (liste)
    deb->clear(), fin->clear();
  else
    memo->clear(), deb->setText(QE(lettre)), fin->setText(QE(lettre + std::string(12, 'z')));
}

// Switches between lines and columns. The two options specific to lines are unticked in both
// directions, and the interval edits are usable only in columns.
void TFormSelectEditionEcheancier::EditionLigne(bool Etat) {
  RadioButtonEdLigne->setChecked(Etat), RadioButtonEdCol->setChecked(!Etat);
  CheckBoxTriTiers->setChecked(false), CheckBoxQueEcheance->setChecked(false);
  CheckBoxTriTiers->setEnabled(Etat), CheckBoxQueEcheance->setEnabled(Etat);
  for (QLineEdit* e : EditCol) e->setEnabled(!Etat);
  for (QLabel* l : LabelColDeb) l->setEnabled(!Etat);
}

// Recomputes the column starts once all five bounds read as numbers; a single unreadable one
// leaves the labels as they were. A null Edit makes the check silent, for FormShow; otherwise the
// message is shown and the focus goes to Edit. Sortie tells that the edit is being left.
void TFormSelectEditionEcheancier::MajIntervalles(QLineEdit* Edit, bool Sortie) {
  for (QLineEdit* e : EditCol) {
    if (JoursIntervalle(e) >= 0) continue;
    if (Edit == nullptr) return;
    KelMessageDlg::Afficher("Veuillez saisir un nombre !", mtWarning, mbOKSeul);
    // Leaving the edit, the focus is taken back once the move in progress is over.
    if (Sortie) QTimer::singleShot(0, Edit, [Edit] { Edit->setFocus(); });
    else Edit->setFocus();
    return;
  }
  // Ends of 30, 60 and 90 give starts of 31, 61 and 91. The last end, 120, starts no further
  // column, hence three labels for five edits.
  for (int k = 0; k < 3; ++k) LabelColDeb[k]->setText(QString::number(JoursIntervalle(EditCol[k + 1]) + 1));
}

void TFormSelectEditionEcheancier::FormShow() {
  EditRacineDebC->setText("C"), EditRacineFinC->setText("Czzzzzzzzzzzz"), EditRacineDebF->setText("F"), EditRacineFinF->setText("Fzzzzzzzzzzzz");
  MemoCptClients->clear(), MemoCptFournisseurs->clear();
  RadioButtonBorneCli->setChecked(true), RadioButtonBorneFour->setChecked(true);
  // Both sides receive their default range here. CoteClick, further down, then empties the one
  // that is not chosen, so it has to come after.
  ModeClick(true), ModeClick(false);
  CheckBoxC->setEnabled(true), CheckBoxF->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{EditDebRegr, EditFinRegr, BitBtnDebRegr, BitBtnFinRegr}) w->setEnabled(CheckBoxRegroup->isChecked());
  // The side is decided in rising priority: the caller's AfficherClient, then the first letter of
  // the displayed account, then the right on suppliers, without which customers are imposed.
  bool clients = AfficherClient;
  const std::string compte = Trim(CompteAffiche);
  if (!compte.empty() && (compte[0] == 'C' || compte[0] == 'F')) clients = compte[0] == 'C';
  if (DroitFournisseurs && !DroitFournisseurs()) clients = true;
  CoteClick(clients);
  // Placed after CoteClick, which would overwrite it with the default range. An account F100 gives
  // F100 to F100, a schedule for that account alone; if customers were imposed, the letters differ
  // and the default range stays.
  if (!compte.empty() && compte[0] == (clients ? 'C' : 'F'))
    (clients ? EditRacineDebC : EditRacineDebF)->setText(QE(compte)), (clients ? EditRacineFinC : EditRacineFinF)->setText(QE(compte));
  if (DroitFournisseurs && !DroitFournisseurs()) CheckBoxC->setEnabled(false), CheckBoxF->setEnabled(false);
  // With the box ticked from an earlier showing, the user's dates are kept; otherwise the bounds
  // of the financial year are read again.
  if (!CheckBoxDate->isChecked()) {
    MaskEditDateDeb->setText(QE(DateToStr(DebutExercice()))), MaskEditDateFin->setText(QE(DateToStr(FinExercice())));
    MaskEditDateDeb->setEnabled(false), MaskEditDateFin->setEnabled(false);
  }
  EditionLigne(true);
  CheckBoxQueEcheance->setVisible(CheckBoxTotalis->isChecked());
  // Defaults go in before the restored values, so that an earlier unsaved entry does not remain in
  // an edit the restore leaves alone.
  for (int k = 0; k < 5; ++k) EditCol[k]->setText(DefautsIntervalles[k]);
  ledgers::RestaurerEditsFenetre(*this, NomFenetreEch);
  MajIntervalles(nullptr);
  // Reference copy of the intervals as shown. RenseignerEdition compares the edits with it to save
  // them only after a change, so it must be taken after the restore.
  for (int k = 0; k < 5; ++k) FSauv[k] = SE(EditCol[k]->text());
  GroupBoxChoixColl->setVisible(false);
  if (PanneauCollaborateurs && PanneauCollaborateurs()) {
    GroupBoxChoixColl->setVisible(true);
    ledgers::RemplirNiveauxCollaborateurs(*ComboBoxTypeColl, TerminologieCollaborateurs);
    ChargerCollaborateurs();
  }
  RadioSans->setChecked(true);
  RadioGroupLettragePartiel->setVisible(LettragePartielAutorise());
}

// Level 0 means no collaborator filter, and RenseignerEdition applies the same rule. Choosing a
// higher level forces the customer side, which resets its bounds if they are in use.
void TFormSelectEditionEcheancier::ChargerCollaborateurs() {
  const int niveau = ComboBoxTypeColl->currentIndex();
  ledgers::RemplirCollaborateurs(*ComboBoxNomColl, niveau, CollaborateursNiveau);
  // A collaborator's portfolio holds customers only.
  if (niveau > 0) CoteClick(true);
  CheckBoxF->setEnabled(niveau <= 0);
}

// Serves two families of edits. For the intervals it checks the value when the focus leaves and
// lets digits only through; for the account bounds it keeps the side's letter in first position.
// Returning true swallows the key, false lets the edit insert it.
bool TFormSelectEditionEcheancier::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut) {
    // A warning's own box or another window taking the focus does not leave the edit.
    const Qt::FocusReason raison = static_cast<QFocusEvent*>(Event)->reason();
    if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason)
      for (QLineEdit* e : EditCol)
        if (Objet == e) MajIntervalles(e, true);
    return TFicheBDD::eventFilter(Objet, Event);
  }
  if (Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  auto* edit = qobject_cast<QLineEdit*>(Objet);
  const QString texte = static_cast<QKeyEvent*>(Event)->text();
  // Keys without printable text, such as arrows, deletion or Ctrl shortcuts, follow the normal
  // path. A paste is thus not filtered here.
  if (edit == nullptr || texte.isEmpty() || !texte.at(0).isPrint()) return TFicheBDD::eventFilter(Objet, Event);
  for (QLineEdit* e : EditCol)
    if (edit == e) return !texte.at(0).isDigit();
  // Typing replaces a selection, so the place where the character will land is the start of the
  // selection, not the cursor. Only a character landing in first position concerns the letter.
  const bool debut = (edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition()) == 0;
  if (!debut) return TFicheBDD::eventFilter(Objet, Event);
  const QChar lettre = (edit == EditRacineDebC || edit == EditRacineFinC) ? QChar('C') : QChar('F');
  // The selection is removed before the letter is tested. With Czzzzzzzzzzzz fully selected,
  // typing 4 empties the edit, puts C back, sets the cursor after it and lets the 4 in: "C4".
  if (edit->hasSelectedText()) edit->del();
  if (!edit->text().startsWith(lettre)) edit->setText(lettre + edit->text());
  edit->setCursorPosition(1);
  // The letter itself, in either case, is swallowed since it has just been written; let through,
  // "c" would give "Cc".
  return texte.at(0).toUpper() == lettre;
}

// Each column must end on or after the day following the previous end. With 0, 30, 30 the second
// column would start at 31 and end at 30, so it is refused and the focus goes to its edit. A
// column of one day, such as 31 to 31, is accepted.
bool TFormSelectEditionEcheancier::ControlIntervalles() {
  int debut = JoursIntervalle(EditCol[0]);
  for (int k = 1; k < 5; ++k) {
    const int fin = JoursIntervalle(EditCol[k]);
    if (fin < debut) {
      EditCol[k]->setFocus();
      KelMessageDlg::Afficher("L'intervalle est incohérent !", mtWarning, mbOKSeul);
      return false;
    }
    debut = fin + 1;
  }
  return true;
}

// Does not stop at the first problem: each failed check shows its own message and the result is
// false if at least one failed. The intervals count only in column mode, while the dates are
// checked even when their box is unticked.
bool TFormSelectEditionEcheancier::ControlChargement() {
  bool ok = true;
  if (!GestionEcheancesActive()) {
    KelMessageDlg::Afficher("La gestion de l'échéancier n'est pas activée sur ce dossier !", mtInformation, mbOKSeul);
    ok = false;
  }
  const std::string deb = Trim(SE(EditDebRegr->text())), fin = Trim(SE(EditFinRegr->text()));
  if (!deb.empty() && !ledgers::RegroupementExiste(deb)) {
    KelMessageDlg::Afficher("Le code regroupement début n'existe pas !", mtWarning, mbOKSeul);
    ok = false;
  }
  // ZZZ is the open upper bound set by default, not a code to be found in the accounts.
  if (!fin.empty() && fin != "ZZZ" && !ledgers::RegroupementExiste(fin)) {
    KelMessageDlg::Afficher("Le code regroupement fin n'existe pas !", mtWarning, mbOKSeul);
    ok = false;
  }
  if (RadioButtonEdCol->isChecked() && !ControlIntervalles()) ok = false;
  TDateTime d = 0, f = 0;
  if (!TryStrToDate(SE(MaskEditDateDeb->text()), d) || !TryStrToDate(SE(MaskEditDateFin->text()), f)) {
    KelMessageDlg::Afficher("Date incorrecte !", mtWarning, mbOKSeul);
    ok = false;
  } else if (d > f) {
    KelMessageDlg::Afficher("La date est postérieure à la date de fin !", mtWarning, mbOKSeul);
    ok = false;
  }
  return ok;
}

// The layout radio alone decides which form is filled, computed and output. RapportChoisi and
// Executer use the same test, and the three must agree or the report shown would not be the one
// computed.
TBaseEditionEcheancier& TFormSelectEditionEcheancier::EditionChoisie() {
  if (RadioButtonEdCol->isChecked()) return EditionColonnes().Edition;
  return EditionLignes().Edition;
}

TQuickRep& TFormSelectEditionEcheancier::RapportChoisi() {
  return RadioButtonEdCol->isChecked() ? EditionColonnes().Edition.QuickRep() : EditionLignes().Edition.QuickRep();
}

// Copies the window into the chosen edition. To be called after ControlChargement, which has
// checked the dates, codes and order of the intervals that are taken here as they stand.
void TFormSelectEditionEcheancier::RenseignerEdition() {
  // Both editions are cleared, as the forms live from one run to the next: a list chosen in an
  // earlier run would otherwise remain beside the new bounds.
  for (TBaseEditionEcheancier* e : {static_cast<TBaseEditionEcheancier*>(&EditionLignes().Edition),
                                    static_cast<TBaseEditionEcheancier*>(&EditionColonnes().Edition)})
    e->DebutCpt.clear(), e->FinCpt.clear(), e->ListeComptes.clear();
  TBaseEditionEcheancier& e = EditionChoisie();
  e.ModePaiement = CheckBoxModeDePaiement->isChecked();
  if (e.ModePaiement) {
    // The set is rebuilt from zero because modes are added with OR; without this, a mode unticked
    // since the last run would still be in it.
    e.ModesDePaiement = 0;
    for (int m = 0; m < 10; ++m)
      if (CheckBoxModes[m]->isChecked()) e.ModesDePaiement |= ModeDansEnsemble(static_cast<TModeDepaiement>(m));
  }
  const bool clients = CheckBoxC->isChecked();
  const bool liste = (clients ? RadioButtonListeCli : RadioButtonListeFour)->isChecked();
  if (!liste) {
    e.DebutCpt = SE((clients ? EditRacineDebC : EditRacineDebF)->text()), e.FinCpt = SE((clients ? EditRacineFinC : EditRacineFinF)->text());
  } else {
    e.ListeComptes = ElementsListe(SE((clients ? MemoCptClients : MemoCptFournisseurs)->text()));
  }
  e.DateDeb = SE(MaskEditDateDeb->text()), e.DateFin = SE(MaskEditDateFin->text());
  e.EchClient = clients;
  e.Totalisation = CheckBoxTotalis->isChecked();
  // A hidden group counts as "Sans". Visibility is read from the widget itself, so this holds only
  // while the window is on screen; the collaborator test below works the same way.
  e.LettragePartiel = RadioGroupLettragePartiel->isVisible() && RadioAvec->isChecked();
  e.EditCol = RadioButtonEdCol->isChecked();
  const bool regroup = CheckBoxRegroup->isChecked();
  if (regroup) e.DebutRegr = Trim(SE(EditDebRegr->text())), e.FinRegr = Trim(SE(EditFinRegr->text()));
  if (!e.EditCol) {
    e.Regroupement = regroup;
    e.TriTiers = CheckBoxTriTiers->isChecked(), e.QueEch = CheckBoxQueEcheance->isChecked();
  } else {
    TEditionEcheancierCol& c = EditionColonnes().Edition;
    c.RegroupementCol = regroup;
    // Same order as EditCol, from the first start to the last end. A negative result of
    // JoursIntervalle, given for a text that is not a number, is stored as 0.
    int* bornes[5] = {&c.DebCol1, &c.FinCol1, &c.FinCol2, &c.FinCol3, &c.FinCol4};
    bool change = false;
    for (int k = 0; k < 5; ++k) {
      *bornes[k] = std::max(0, JoursIntervalle(EditCol[k]));
      change = change || SE(EditCol[k]->text()) != FSauv[k];
    }
    // Saved only from the column layout and only if a text differs from the reference copy. The
    // copy is then renewed, so a second preview with the same values writes nothing.
    if (change) {
      ledgers::EnregistrerEditsFenetre(NomFenetreEch, {std::begin(EditCol), std::end(EditCol)});
      for (int k = 0; k < 5; ++k) FSauv[k] = SE(EditCol[k]->text());
    }
  }
  e.GestionCollabQuib = GroupBoxChoixColl->isVisible() && ComboBoxTypeColl->currentIndex() > 0;
  if (e.GestionCollabQuib) {
    e.TypeCollab = ComboBoxTypeColl->currentIndex();
    e.LibelleCollab = SE(ComboBoxNomColl->currentText());
    // The combo shows "code-name" and the code is what precedes the first hyphen: "12-NOM" gives
    // "12". Without a hyphen, find returns npos and the whole label is taken.
    e.CodeCollab = Trim(e.LibelleCollab.substr(0, e.LibelleCollab.find('-')));
  }
}

// Gives the document-name codes to both edition forms, whichever is chosen. CPT_DEB and CPT_FIN
// repeat the bounds of the current side, while the codes of the other side are empty, as CoteClick
// has cleared it.
void TFormSelectEditionEcheancier::RenseignerMasqueDocument() {
  const bool clients = CheckBoxC->isChecked();
  const std::pair<const char*, QLineEdit*> codes[] = {
      {"CPT_CLID", EditRacineDebC}, {"CPT_CLIF", EditRacineFinC}, {"CPT_FOUD", EditRacineDebF}, {"CPT_FOUF", EditRacineFinF},
      {"DATE_DEB", MaskEditDateDeb}, {"DATE_FIN", MaskEditDateFin}, {"CPT_DEB", clients ? EditRacineDebC : EditRacineDebF},
      {"CPT_FIN", clients ? EditRacineFinC : EditRacineFinF}, {"REGR_DEB", EditDebRegr}, {"REGR_FIN", EditFinRegr}};
  for (TFicheBDDEdition* f : {static_cast<TFicheBDDEdition*>(&EditionLignes()), static_cast<TFicheBDDEdition*>(&EditionColonnes())})
    for (const auto& [code, edit] : codes) f->MasqueDocument().AjouterCodeValeur(code, SE(edit->text()));
}

// Common path of preview and print: correct the bounds, check, name the document, fill the
// edition, compute, output. A false return means that nothing was output.
bool TFormSelectEditionEcheancier::Executer(bool Imprimer) {
  // Done again here because the correction otherwise waits for the end of editing, which a direct
  // call to Apercu or Imprimer does not bring about.
  ControlerRacineFin(true), ControlerRacineFin(false);
  if (!ControlChargement()) return false;
  if (Imprimer) {
    // The codes must be in place before NomDocument below, which builds the title from them.
    RenseignerMasqueDocument();
    // The printed document is named by the firm's filing plan.
    for (TFicheBDDEdition* f : {static_cast<TFicheBDDEdition*>(&EditionLignes()), static_cast<TFicheBDDEdition*>(&EditionColonnes())}) {
      // The two forms share only their base class here, so the report is found by comparing
      // addresses.
      TQuickRep& r = f == &EditionLignes() ? EditionLignes().Edition.QuickRep() : EditionColonnes().Edition.QuickRep();
      r.ReportTitle = ContexteEdition().NomDocument(f->MasqueDocument(), f->FctCode, r.ReportTitle);
    }
  } else if (!RadioButtonListeCli->isChecked() && !RadioButtonListeFour->isChecked()) {
    RenseignerMasqueDocument();
  }
  RenseignerEdition();
  bool lignes = false;
  try {
    lignes = RadioButtonEdCol->isChecked() ? EditionColonnes().Edition.ChargementEdition() : EditionLignes().Edition.ChargementEdition();
  } catch (const EAbort&) {
    // Only EAbort is turned into a plain false; another exception goes up to the caller.
    return false;  // the wait window has shown the failure
  }
  // An empty result stops before the output, so neither a blank preview nor a blank page is
  // produced.
  if (!lignes) {
    KelMessageDlg::Afficher("Aucune échéance à éditer !", mtInformation, mbOKSeul);
    return false;
  }
  if (Sortir) Sortir(RapportChoisi(), Imprimer);
  return true;
}

bool TFormSelectEditionEcheancier::Apercu() { return Executer(false); }
bool TFormSelectEditionEcheancier::Imprimer() { return Executer(true); }

}  // namespace kel
