/*
 * Edits the salary-tax settings: general parameters kept per year, and the open dossier's own
 * settings and accounts. AfficherFeuille chooses the pages and the year, loads the values and then
 * runs the dialog. General fields are written one by one when the user leaves them, and the
 * dossier's periodicity, check boxes and journal as soon as they are chosen, so there is no
 * cancel. The three account boxes are saved in Fermer, once its checks pass. FAnneeAffichee is the
 * year shared by loading, writing and navigation, with 0 meaning that no year is shown.
 */
#include "yearend/payrolltax/qt/F_TSParam.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/TFormHintFenetre.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"
#include "yearend/payrolltax/qt/F_TSAsOutils.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/payrolltax/salarytax/ParametresTS.h"
#include "yearend/payrolltax/salarytax/SaisieParametresTS.h"

namespace kel {

using namespace ts_qt;

namespace {

const char* const AideAbattementTS =
    "La première coche vous permet de bénéficier de l'abattement pour les associations (notamment)dont le montant annuel est renseigné "
    "dans le premier onglet (paramètres généraux).\r\nLa deuxième coche vous permet d'imputer cet abattement à la taxe nette au prorata "
    "de la période(soit un douzième ou un quart selon que vous soyez en périodicité mensuelle ou trimestrielle.\r\nCes deux méthodes "
    "étant incompatibles, vous ne pouvez pas, une fois avoir généré au moins une déclaration, en changer en cours d'année.";

// Describes one TS_PARAM column to an account box, so the three boxes differ only by the column
// they are bound to.
TCompteParamORI Reglage(const char* Colonne) {
  TCompteParamORI r;
  r.Table = "TS_PARAM";
  r.Colonne = Colonne;
  return r;
}

// A stored value shown whole: the field's length bounds what is typed, never what the settings hold (a rate of more
// decimals cut to the length would be written back cut on leaving the field).
void AfficherValeur(QLineEdit* E, const QString& Texte) {
  // The limit must be raised before setText, because QLineEdit cuts a text longer than its
  // maximum. A field of length 5 given a value of 7 characters gets a limit of 7; a later value of
  // 4 characters brings it back to 5.
  const int longueur = E->property("longueurSaisie").toInt();
  E->setMaxLength(std::max(longueur, static_cast<int>(Texte.size())));
  E->setText(Texte);
}

}  // namespace

TFormTSParam::TFormTSParam(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTSParam");
  setWindowTitle(QString::fromUtf8("Paramètres de la taxe sur les salaires"));
  auto* principal = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  Pages->setObjectName("PageControl");
  principal->addWidget(Pages, 1);

  // General parameters.
  Calcul = new QWidget;
  Calcul->setObjectName("Calcul");
  auto* lc = new QVBoxLayout(Calcul);
  auto* ligneAnnee = new QHBoxLayout;
  ligneAnnee->addWidget(new QLabel(QString::fromUtf8("Année"), Calcul));
  EditAnnee = new QLineEdit(Calcul);
  EditAnnee->setObjectName("EditAnnee");
  EditAnnee->setReadOnly(true);
  EditAnnee->setMaximumWidth(60);
  ligneAnnee->addWidget(EditAnnee);
  BtnPremier = Bouton("|<", "BtnPremier", Calcul);
  BtnPrecedent = Bouton("<", "BtnPrecedent", Calcul);
  BtnSuivant = Bouton(">", "BtnSuivant", Calcul);
  BtnDernier = Bouton(">|", "BtnDernier", Calcul);
  BitBtnAjouter = Bouton("Ajouter...", "BitBtnAjouter", Calcul);
  for (QPushButton* b : {BtnPremier, BtnPrecedent, BtnSuivant, BtnDernier, BitBtnAjouter}) ligneAnnee->addWidget(b);
  ligneAnnee->addStretch();
  lc->addLayout(ligneAnnee);
  // Makes a field bound to a TS_PARAM column. The column name is the key in Edits, through which
  // the loading, writing and tranche 3 code finds the field, so it must match the column exactly.
  // The property keeps the typing length for AfficherValeur, which may change maxLength. The inner
  // lambda copies Colonne because it outlives this call.
  const auto edit = [this](QWidget* Parent, const std::string& Colonne, int Longueur) {
    auto* e = new QLineEdit(Parent);
    e->setObjectName(Q("Edit" + Colonne));
    e->setMaxLength(Longueur);
    e->setProperty("longueurSaisie", Longueur);
    Edits[Colonne] = e;
    connect(e, &QLineEdit::editingFinished, this, [this, Colonne] { Executer([this, Colonne] { EditQuitte(Colonne); }); });
    return e;
  };
  auto* taux = new QGroupBox(QString::fromUtf8("Taux d'imposition"), Calcul);
  auto* lt = new QGridLayout(taux);
  const std::pair<const char*, const char*> lesTaux[] = {{"Taux normal", "TS_PARAM_TAUX_NORMAL"},    {"Taux 1 maj.", "TS_PARAM_TAUX_1"},
                                                         {"Taux 2 maj.", "TS_PARAM_TAUX_2"},         {"Taux 3 maj.", "TS_PARAM_TAUX_3"},
                                                         {"Taux spécifique 1", "TS_PARAM_TAUX_SPEC_1"}, {"Taux spécifique 2", "TS_PARAM_TAUX_SPEC_2"}};
  for (int i = 0; i < 6; ++i) {
    lt->addWidget(new QLabel(QString::fromUtf8(lesTaux[i].first), taux), 0, i);
    lt->addWidget(edit(taux, lesTaux[i].second, 5), 1, i);
  }
  lc->addWidget(taux);
  auto* tranches = new QGroupBox(QString::fromUtf8("Montant des tranches d'imposition"), Calcul);
  auto* lr = new QGridLayout(tranches);
  const char* const rythmes[] = {"ANNUEL", "TRIM", "MENS"};
  const char* const libRythmes[] = {"Rythme annuel", "Rythme trimestriel", "Rythme mensuel"};
  for (int t = 1; t <= 3; ++t) lr->addWidget(new QLabel(Q(std::string("Tranche taux ") + std::to_string(t) + " majoré"), tranches), 0, t);
  // The column names are assembled from the tranche number and the rhythm: r = 1 and t = 2 give
  // TS_PARAM_TRANCHE_2_TRIM. The order of rythmes must therefore match that of libRythmes, or a
  // label would stand beside another rhythm's amounts.
  for (int r = 0; r < 3; ++r) {
    lr->addWidget(new QLabel(libRythmes[r], tranches), r + 1, 0);
    for (int t = 1; t <= 3; ++t) lr->addWidget(edit(tranches, "TS_PARAM_TRANCHE_" + std::to_string(t) + "_" + rythmes[r], 9), r + 1, t);
  }
  LabelTranche3 = new QLabel(tranches);
  LabelTranche3->setObjectName("LabelTranche3");
  lr->addWidget(LabelTranche3, 4, 0, 1, 4);
  lc->addWidget(tranches);
  auto* bas = new QHBoxLayout;
  auto* decote = new QGroupBox(QString::fromUtf8("Décote"), Calcul);
  auto* ld = new QGridLayout(decote);
  ld->addWidget(new QLabel(QString::fromUtf8("Début"), decote), 0, 1);
  ld->addWidget(new QLabel("Fin", decote), 0, 2);
  for (int r = 0; r < 3; ++r) {
    ld->addWidget(new QLabel(libRythmes[r], decote), r + 1, 0);
    ld->addWidget(edit(decote, std::string("TS_PARAM_DECOTE_BAS_") + rythmes[r], 9), r + 1, 1);
    ld->addWidget(edit(decote, std::string("TS_PARAM_DECOTE_HAUT_") + rythmes[r], 9), r + 1, 2);
  }
  bas->addWidget(decote);
  auto* plafonds = new QGroupBox("Autres plafonds annuels", Calcul);
  auto* lp = new QGridLayout(plafonds);
  lp->addWidget(new QLabel("Franchise", plafonds), 0, 0);
  lp->addWidget(edit(plafonds, "TS_PARAM_FRANCHISE", 9), 0, 1);
  lp->addWidget(new QLabel("Abattement", plafonds), 1, 0);
  lp->addWidget(edit(plafonds, "TS_PARAM_ABATTEMENT", 9), 1, 1);
  bas->addWidget(plafonds);
  lc->addLayout(bas);
  auto* echelon = new QGroupBox(QString::fromUtf8("Echelonnement du pourcentage"), Calcul);
  auto* le = new QGridLayout(echelon);
  le->addWidget(new QLabel(QString::fromUtf8("Pourcentage du CA non soumis à la TVA par rapport au pourcentage de taxe sur les salaires à retenir"),
                           echelon),
                0, 0, 1, 11);
  // Eleven fields, one for each percentage from 10 to 20, in grid columns 0 to 10: 14 goes to
  // column 4 and edits TS_PARAM_POURCENT_14.
  for (int p = 10; p <= 20; ++p) {
    le->addWidget(new QLabel(QString::number(p), echelon), 1, p - 10);
    le->addWidget(edit(echelon, "TS_PARAM_POURCENT_" + std::to_string(p), 2), 2, p - 10);
  }
  lc->addWidget(echelon);
  Pages->addTab(Calcul, QString::fromUtf8("Paramètres généraux"));

  // Dossier settings.
  TabSheetDossier = new QWidget;
  TabSheetDossier->setObjectName("TabSheetDossier");
  auto* lDos = new QVBoxLayout(TabSheetDossier);
  auto* lPer = new QHBoxLayout;
  lPer->addWidget(new QLabel(QString::fromUtf8("Périodicité"), TabSheetDossier));
  ComboBoxPeriodicite = new QComboBox(TabSheetDossier);
  ComboBoxPeriodicite->setObjectName("ComboBoxPeriodicite");
  // The position in this list is the value stored in TS_PARAM_RYTHME_DECL: 0 monthly, 1 quarterly,
  // 2 yearly. Changing the order would change the meaning of settings already saved.
  ComboBoxPeriodicite->addItems({"Mensuelle", "Trimestrielle", "Annuelle"});
  lPer->addWidget(ComboBoxPeriodicite);
  lPer->addStretch();
  lDos->addLayout(lPer);
  CheckBoxDecote = new QCheckBox(QString::fromUtf8("Imputer la décote à 1/12ème ou 1/4"), TabSheetDossier);
  CheckBoxDecote->setObjectName("CheckBoxDecote");
  lDos->addWidget(CheckBoxDecote);
  auto* abat = new QGroupBox(QString::fromUtf8("Abattement des associations, mutuelles, ..."), TabSheetDossier);
  auto* la = new QVBoxLayout(abat);
  CheckBoxSoumisAbattement = new QCheckBox(QString::fromUtf8("Soumis à l'abattement"), abat);
  CheckBoxSoumisAbattement->setObjectName("CheckBoxSoumisAbattement");
  CheckBoxImputationAbattement = new QCheckBox(QString::fromUtf8("Imputer l'abattement à 1/12ème ou 1/4"), abat);
  CheckBoxImputationAbattement->setObjectName("CheckBoxImputationAbattement");
  AideAbattement = new TContexte(abat);
  AideAbattement->setObjectName("AideAbattement");
  la->addWidget(CheckBoxSoumisAbattement);
  la->addWidget(CheckBoxImputationAbattement);
  la->addWidget(AideAbattement, 0, Qt::AlignLeft);
  lDos->addWidget(abat);
  lDos->addStretch();
  Pages->addTab(TabSheetDossier, QString::fromUtf8("Paramètres dossier"));

  // Entry settings.
  TabSheetOD = new QWidget;
  TabSheetOD->setObjectName("TabSheetOD");
  auto* lOd = new QVBoxLayout(TabSheetOD);
  auto* lJnl = new QHBoxLayout;
  lJnl->addWidget(new QLabel(QString::fromUtf8("Journal d'opérations diverses  :"), TabSheetOD));
  EditJournal = new QLineEdit(TabSheetOD);
  EditJournal->setObjectName("EditJournal");
  // Read-only, as the code comes from the chooser opened by ChoisirJournal, which also stores it.
  EditJournal->setReadOnly(true);
  lJnl->addWidget(EditJournal);
  BitBtnJournal = Bouton("...", "BitBtnJournal", TabSheetOD);
  lJnl->addWidget(BitBtnJournal);
  lOd->addLayout(lJnl);
  GroupBoxCharge = new TGroupBoxChoixCptORI("Taxe sur les salaires ", Reglage("TS_PARAM_CHARGE"), TabSheetOD);
  // The column is settled here, once, by the state of the dossier when the window is built;
  // loading, saving and restoring this box then all use that same column.
  GroupBoxAPayer = new TGroupBoxChoixCptORI("Charges à payer", Reglage(DossierSousNPC() ? "TS_PARAM_APAYER_NPC" : "TS_PARAM_APAYER"), TabSheetOD);
  GroupBoxAutreImpot = new TGroupBoxChoixCptORI("Autres impôts ", Reglage("TS_PARAM_AUTRE_IMPOT"), TabSheetOD);
  for (QWidget* g : std::initializer_list<QWidget*>{GroupBoxCharge, GroupBoxAPayer, GroupBoxAutreImpot}) lOd->addWidget(g);
  BitBtnRetablir = Bouton("&Rétablir les comptes par défaut", "BitBtnRetablir", TabSheetOD);
  lOd->addWidget(BitBtnRetablir);
  lOd->addStretch();
  Pages->addTab(TabSheetOD, "OD comptables");

  auto* lBas = new QHBoxLayout;
  RadioGeneral = new QRadioButton(QString::fromUtf8("Paramétrage &général"), this);
  RadioGeneral->setObjectName("RadioGeneral");
  RadioDossier = new QRadioButton(QString::fromUtf8("Paramétrage &dossier"), this);
  RadioDossier->setObjectName("RadioDossier");
  BitBtnFermer = Bouton("&Fermer", "BitBtnFermer", this);
  lBas->addWidget(RadioGeneral);
  lBas->addWidget(RadioDossier);
  lBas->addStretch();
  lBas->addWidget(BitBtnFermer);
  principal->addLayout(lBas);

  // Naviguer takes -2 for the first year, -1 for the previous one, 1 for the next and 2 for the
  // last.
  connect(BtnPremier, &QPushButton::clicked, this, [this] { Naviguer(-2); });
  connect(BtnPrecedent, &QPushButton::clicked, this, [this] { Naviguer(-1); });
  connect(BtnSuivant, &QPushButton::clicked, this, [this] { Naviguer(1); });
  connect(BtnDernier, &QPushButton::clicked, this, [this] { Naviguer(2); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  // activated is emitted for a user's choice only, so the setCurrentIndex of ChargerDossier does
  // not write the setting back. The check boxes below use clicked for the same reason: setChecked
  // does not emit it.
  connect(ComboBoxPeriodicite, &QComboBox::activated, this, [](int i) {
    Executer([i] { EcrireReglageDossierTS("TS_PARAM_RYTHME_DECL", std::to_string(i)); });
  });
  connect(CheckBoxDecote, &QCheckBox::clicked, this, [](bool c) {
    Executer([c] { EcrireReglageDossierTS("TS_PARAM_IMPUTATION_DECOTE", c ? "True" : "False"); });
  });
  connect(CheckBoxSoumisAbattement, &QCheckBox::clicked, this, [this](bool c) {
    Executer([this, c] {
      EcrireReglageDossierTS("TS_PARAM_SOUMIS_ABATTEMENT", c ? "True" : "False");
      // The second option depends on the first, so it is turned off with it. Since setChecked does
      // not emit clicked, its own handler will not run, and the "False" has to be written here.
      if (!c && CheckBoxImputationAbattement->isChecked()) {
        CheckBoxImputationAbattement->setChecked(false);
        EcrireReglageDossierTS("TS_PARAM_IMPUTATION_ABAT", "False");
      }
      // Ticking the first box makes the second available again but leaves it unticked until the
      // user chooses it.
      CheckBoxImputationAbattement->setEnabled(c);
    });
  });
  connect(CheckBoxImputationAbattement, &QCheckBox::clicked, this, [](bool c) {
    Executer([c] { EcrireReglageDossierTS("TS_PARAM_IMPUTATION_ABAT", c ? "True" : "False"); });
  });
  connect(BitBtnJournal, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirJournal(); }); });
  connect(BitBtnRetablir, &QPushButton::clicked, this, [this] { Executer([this] { Retablir(); }); });
  connect(RadioGeneral, &QRadioButton::clicked, this, [this] { Choix(true); });
  connect(RadioDossier, &QRadioButton::clicked, this, [this] { Choix(false); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  resize(760, 620);
  ApresCreation();
}

TFormTSParam::~TFormTSParam() = default;

// Shows either the general page or the two dossier pages. The current page is set last, once the
// visible tabs are settled.
void TFormTSParam::Choix(bool General) {
  Pages->setTabVisible(Pages->indexOf(Calcul), General);
  Pages->setTabVisible(Pages->indexOf(TabSheetDossier), !General);
  Pages->setTabVisible(Pages->indexOf(TabSheetOD), !General);
  Pages->setCurrentWidget(General ? Calcul : TabSheetDossier);
}

// Prepares the pages and values before the window is shown. FTypeAppel 1 opens on the dossier
// pages; other values give the general page alone, with the two radio buttons hidden.
int TFormTSParam::AfficherFeuille() {
  AideAbattement->setToolTip(QString::fromUtf8(AideAbattementTS));
  const bool dossier = DossierOuvert();
  if (FTypeAppel == 1) {
    RadioDossier->setChecked(true);
    Choix(false);
  } else {
    RadioGeneral->setChecked(true);
    RadioGeneral->hide();
    RadioDossier->hide();
    Choix(true);
  }
  // Must follow Choix, which makes the dossier tabs visible without looking at whether a dossier
  // is open.
  if (!dossier) {
    Pages->setTabVisible(Pages->indexOf(TabSheetDossier), false);
    Pages->setTabVisible(Pages->indexOf(TabSheetOD), false);
  }
  const std::vector<int32_t> annees = AnneesParametresTS();
  // With no year stored the user is asked for a first one at once. Otherwise FAnnee is shown if it
  // has parameters, else the last of the list: for 2016, 2017 and 2018 with FAnnee 2020, the
  // window opens on 2018.
  if (annees.empty()) {
    Executer([this] { Ajouter(); });
  } else {
    AllerAnnee(std::find(annees.begin(), annees.end(), FAnnee) != annees.end() ? FAnnee : annees.back());
  }
  // Comes after the choice of the year, because ChargerDossier uses FAnneeAffichee to decide
  // whether the allowance boxes are locked.
  if (dossier) Executer([this] { ChargerDossier(); });
  return ExecuterModal(*this);
}

void TFormTSParam::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The general parameters are shared by every dossier: their page is offered to the holders of "RPGO" only.
  if (FTypeAppel == 1) {
    // DossierOuvert is tested first, so the right is looked up only when there is a current
    // dossier to ask about.
    const bool droit = DossierOuvert() && AutoriserFonctionDossier(CodeCollaborateur(), "RPGO", CodeDossierEnCours());
    RadioGeneral->setVisible(droit);
    RadioDossier->setVisible(droit);
  }
  Executer([this] { AppliquerTranche3(); });
}

void TFormTSParam::closeEvent(QCloseEvent* Event) {
  // The checks and the saving of the accounts run before the base class handles the event.
  // Fermer's result is not used here: a failed check warns, and the event still goes on.
  Executer([this] { Fermer(); });
  TFicheBDD::closeEvent(Event);
}

// Loads the dossier's settings into the controls. It only uses calls that do not trigger the
// handlers writing those settings, so loading changes nothing stored.
void TFormTSParam::ChargerDossier() {
  GroupBoxCharge->Charger();
  GroupBoxAPayer->Charger();
  GroupBoxAutreImpot->Charger();
  bool ok = false;
  const int rythme = QString::fromStdString(LireReglageDossierTS("TS_PARAM_RYTHME_DECL")).toInt(&ok);
  // A text that is no number, or a number outside 0 to 2, leaves the list without a choice, which
  // Fermer then asks the user to make. A stored "1" selects "Trimestrielle".
  ComboBoxPeriodicite->setCurrentIndex(ok && rythme >= 0 && rythme <= 2 ? rythme : -1);
  CheckBoxDecote->setChecked(ts::BooleenTexte(LireReglageDossierTS("TS_PARAM_IMPUTATION_DECOTE")));
  const bool soumis = ts::BooleenTexte(LireReglageDossierTS("TS_PARAM_SOUMIS_ABATTEMENT"));
  CheckBoxSoumisAbattement->setChecked(soumis);
  CheckBoxImputationAbattement->setChecked(ts::BooleenTexte(LireReglageDossierTS("TS_PARAM_IMPUTATION_ABAT")));
  EditJournal->setText(Q(LireReglageDossierTS("TS_JNL_OD")));
  // Without a year there is no lock to look up. The second box needs both conditions: no lock, and
  // the first option on.
  const bool verrou = FAnneeAffichee != 0 && AbattementVerrouilleTS(FAnneeAffichee);
  CheckBoxSoumisAbattement->setEnabled(!verrou);
  CheckBoxImputationAbattement->setEnabled(!verrou && soumis);
}

// The one way to change the year shown. FAnneeAffichee is set first because both calls below read
// it. ChargerAnnee comes last and fills every field from the stored parameters, including the
// tranche 3 fields that AppliquerTranche3 may just have cleared.
void TFormTSParam::AllerAnnee(int32_t Annee) {
  FAnneeAffichee = Annee;
  EditAnnee->setText(Annee ? QString::number(Annee) : QString());
  AppliquerTranche3();
  ChargerAnnee();
}

void TFormTSParam::ChargerAnnee() {
  // Goes through Edits, so a field made by the constructor's edit lambda is loaded without further
  // code. Year 0 empties them all.
  for (auto& [colonne, e] : Edits) AfficherValeur(e, FAnneeAffichee ? Q(LireParametreGeneralTS(FAnneeAffichee, colonne)) : QString());
}

void TFormTSParam::AppliquerTranche3() {
  // The year test comes first, so AppliquerRegleTranche3TS is never called for a year before 2018:
  // in 2017 the three fields stay enabled and the note is empty. From 2018 on its result decides.
  const bool sans = FAnneeAffichee >= 2018 && AppliquerRegleTranche3TS(FAnneeAffichee);
  for (const char* c : {"TS_PARAM_TRANCHE_3_ANNUEL", "TS_PARAM_TRANCHE_3_TRIM", "TS_PARAM_TRANCHE_3_MENS"}) {
    Edits[c]->setEnabled(!sans);
    // clear() does not emit editingFinished, so emptying the field here does not itself send a
    // value to EditQuitte.
    if (sans) Edits[c]->clear();
  }
  LabelTranche3->setText(sans ? QString::fromUtf8(NoteTranche3TS) : QString());
}

// The list of years is read again at each move, so a year just added is reachable. With 2016, 2017
// and 2019 stored and 2017 shown, -1 goes to 2016 and 1 to 2019; at either end a further step
// stays on the same year.
void TFormTSParam::Naviguer(int Sens) {
  Executer([this, Sens] {
    const std::vector<int32_t> annees = AnneesParametresTS();
    // Needed before the size() - 1 below, which would wrap round to a huge index on an empty list.
    if (annees.empty()) return;
    auto i = std::find(annees.begin(), annees.end(), FAnneeAffichee);
    // When the year shown is not in the list, the move starts from the last one.
    size_t n = i == annees.end() ? annees.size() - 1 : static_cast<size_t>(i - annees.begin());
    if (Sens == -2) n = 0;
    if (Sens == 2) n = annees.size() - 1;
    if (Sens == -1 && n > 0) --n;
    if (Sens == 1 && n + 1 < annees.size()) ++n;
    AllerAnnee(annees[n]);
  });
}

void TFormTSParam::Ajouter() {
  Pages->setCurrentWidget(Calcul);
  TFormAjoutEnreg d(this);
  d.LabelClePrimaire->setText(AnneesParametresTS().empty() ? QString::fromUtf8("Ajout d'une année") : QString::fromUtf8("Année"));
  d.MaskEditClePrimaire->setMaxLength(4);
  // Only the digits and Backspace (8) get through; setting Key to 0 drops the other characters.
  d.SurTouche = [](char32_t& Key) {
    if (Key != 8 && (Key < U'0' || Key > U'9')) Key = 0;
  };
  if (ExecuterModal(d) != mrOk || d.CodeSaisi().empty()) return;
  int32_t annee = 0;
  // A text that does not convert is passed on as year 0, leaving AjouterAnneeTS to answer for it
  // like any other year.
  if (!TryStrToInt(d.CodeSaisi(), annee)) annee = 0;
  const std::string refus = AjouterAnneeTS(annee);
  Avertir(refus);
  // The window moves to the new year only when it was added; after a refusal it keeps the year it
  // was showing.
  if (refus.empty()) AllerAnnee(annee);
}

// Writes one general parameter as soon as its field is left. An empty answer means it was
// accepted; otherwise the user is warned and the stored value comes back.
void TFormTSParam::EditQuitte(const std::string& Colonne) {
  if (FAnneeAffichee == 0) return;
  QLineEdit* e = Edits[Colonne];
  const std::string refus = EcrireParametreGeneralTS(FAnneeAffichee, Colonne, e->text().toStdString());
  if (refus.empty()) return;
  Avertir(refus);
  // The stored value is put back before the focus returns, so leaving the field again without
  // typing submits that value and not the refused text.
  AfficherValeur(e, Q(LireParametreGeneralTS(FAnneeAffichee, Colonne)));
  e->setFocus();
}

void TFormTSParam::ChoisirJournal() {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE JNL_NATURE = 4 ORDER BY JNL_CODE");
  // Never shown: this field only receives the code picked in the chooser. On cancel the function
  // returns with the setting and EditJournal unchanged.
  QLineEdit choix;
  if (!ChoisirCodeDansEdit(*q, choix, "Sélection", "Code journal", ecUpperCase, 4, {{"JNL_LIB", "Libellé"}})) return;
  // Stored before being displayed, so if the write throws, EditJournal still shows the former
  // journal.
  EcrireReglageDossierTS("TS_JNL_OD", choix.text().toStdString());
  EditJournal->setText(choix.text());
}

void TFormTSParam::Retablir() {
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir rétablir les comptes par défaut ?", mtConfirmation, mbYesNo) != mrYes) return;
  for (TGroupBoxChoixCptORI* g : {GroupBoxCharge, GroupBoxAPayer, GroupBoxAutreImpot}) g->RetablirCptDefaut();
}

// Checks what the tax needs, then saves the accounts. False means that they were not saved: no
// dossier open, no periodicity, no year shown, or an entry check that failed.
bool TFormTSParam::Fermer() {
  if (!DossierOuvert()) return false;
  if (ComboBoxPeriodicite->currentIndex() < 0) {
    Avertir("Veuillez choisir une périodicité pour cette année !");
    // Brings the user to the page holding the missing choice.
    Pages->setCurrentWidget(TabSheetDossier);
    return false;
  }
  if (FAnneeAffichee == 0) {
    Avertir("Veuillez ajouter une année !");
    return false;
  }
  TDatamoduleTS module;
  // A true result here means that the entry check found something to stop on, so the accounts are
  // left unsaved.
  if (module.VerifSaisieParametres(FAnneeAffichee)) return false;
  // Only the accounts wait until this point; the other settings were written as they were entered,
  // so a failed check above does not undo them.
  for (TGroupBoxChoixCptORI* g : {GroupBoxCharge, GroupBoxAPayer, GroupBoxAutreImpot}) g->Enregistrer();
  return true;
}

}  // namespace kel
