/*
 * Builds the settings window in the constructor and fills it again at each showing: showEvent
 * calls FormShow, which gets the settings into FEcran, remakes the account boxes and copies the
 * values to the widgets. FEcran is the state the methods share: AfficherTaux shows its rates, the
 * reset hands it to RetablirParametresCET, and FormClose puts the edited values back into it
 * before FermerParametresCET. FOuvert ties opening to closing, since done saves just when FormShow
 * ran to its end. The switches and the journal bypass FEcran and go through CET_PARAM columns
 * directly.
 */
#include "yearend/cet/qt/F_CETParam.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELInfosFenetre.h"
#include "ui/qt/KELFormes.h"
#include "yearend/cet/ServicesCET.h"

namespace kel {

namespace {

// Both helpers decode UTF-8: Q takes the strings of the data layer, U the literals of the source,
// whose accents would be garbled if read as Latin-1.
QString Q(const std::string& S) { return QString::fromStdString(S); }
QString U(const char* S) { return QString::fromUtf8(S); }

// One account box: the parameter column it edits and the title shown on it. The position in
// ComptesCET is also the position in GroupBoxComptes, so a row moved here moves the box on the tab
// and changes what the indexes of OrdreChargement point to.
struct TCompteCET {
  const char* Colonne;
  const char* Titre;
};
// The tab's order.
const TCompteCET ComptesCET[7] = {
    {"CET_PARAM_IMPOT_TP", "Contribution économique territoriale"},
    {"CET_PARAM_DEGREV_IMPOT", "Dégrèvements d'impôts autres qu'impôts sur les bénéfices"},
    {"CET_PARAM_PROD_DIV", "Produits divers de gestion courante"},
    {"CET_PARAM_CHARGE_A_PAYER", "Charges à payer"},
    {"CET_PARAM_PROD_RECEV", "Produits à recevoir"},
    {"CET_PARAM_AUTRE_IMPOT_ASSIMIL", "Autres impôts, taxes et versements assimilés"},
    {"CET_PARAM_CHARGE_CONST_AVANCE", "Charges constatées d'avance"},
};
// The loading and saving order: the prepaid charges before the other taxes.
const int OrdreChargement[7] = {0, 1, 2, 3, 4, 6, 5};

// The position ties a column to its check box: FormShow and FormClose each list the five boxes in
// this same order, and FInterrupteursOuverture is indexed likewise. Index 2, for instance, is
// CET_LIMIT_VA here and CheckBoxLimitVA there. A column added or moved in one place must be in the
// others too, or a box would write another's switch.
const char* const Interrupteurs[5] = {"CET_GESTION_TAXE_ADD", "CET_IS_GROUPE_33", "CET_LIMIT_VA", "CET_VA_INTEGR_EXO",
                                      "CET_GESTION_CONTRIB_COMPLEMENTAIRE"};

// The description an account box is built from. NPC tells which chart the box works on: the
// constructor passes false as a placeholder, and FormShow builds the boxes again with the value
// read for the dossier.
TCompteParamORI Reglage(const char* Colonne, bool NPC) {
  TCompteParamORI r;
  r.Table = TableParametresCET;
  r.Colonne = Colonne;
  r.ChampNPC = "CET_UTIL_NPC";
  // The firm row of the dossier's chart, the one the rates and entries read (for the former chart too).
  r.UtiliserNPC = true;
  r.OriNPC = NPC;
  return r;
}

// A rate field, shared by the cap rates and the management fees so that both show four decimals
// and accept at most ten characters.
TEditMonnaie* EditTaux(QWidget* Parent, const std::string& Nom) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(Q(Nom));
  e->QuatreDecimales = true;
  // A rate of 0 shows as a zero, never as an empty field.
  e->SetVideAZero(false);
  e->setMaxLength(10);
  e->setToolTip(U("Appuyez sur F12 pour activer le mode calculatrice"));
  return e;
}

// The dossier row, made when the table has none.
void AssurerLigneDossier() {
  // The UPDATEs on CET_PARAM in this window have no WHERE clause: they rely on the single row, and
  // on an empty table they would change nothing without any error. Hence this call before them. A
  // row made here starts with the additional tax on and the other columns at the table's defaults.
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", TableParametresCET) == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CET_PARAM (CET_GESTION_TAXE_ADD) VALUES (" +
                                             KELValSQLJet::Instance().Booleen(true) + ")");
}

}  // namespace

TFormCETParam::TFormCETParam(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCETParam");
  setWindowTitle(U("Paramétrage de la CET"));
  setFixedSize(775, 587);
  auto* principal = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  principal->addWidget(PageControl, 1);

  // ---- "Divers"
  auto* divers = new QWidget(PageControl);
  divers->setObjectName("TabSheetDivers");
  auto* grille = new QGridLayout(divers);
  // Two boxes a row: index 5 goes to row 2, column 1, and the seventh box, index 6, stands alone
  // in row 3, column 0. Row 4 is therefore the first free one for the journal and CVAE groups.
  for (int i = 0; i < 7; ++i) {
    GroupBoxComptes[i] = new TGroupBoxChoixCptORI(ComptesCET[i].Titre, Reglage(ComptesCET[i].Colonne, false), divers);
    grille->addWidget(GroupBoxComptes[i], i / 2, i % 2);
  }
  auto* jnl = new QGroupBox(U("Journal de trésorerie et compte pour acompte CVAE"), divers);
  jnl->setObjectName("GroupBoxJournal");
  auto* lj = new QGridLayout(jnl);
  lj->addWidget(new QLabel(U("Code journal :"), jnl), 0, 0);
  DBEditCET_JNL = new QLineEdit(jnl);
  DBEditCET_JNL->setObjectName("DBEditCET_JNL");
  // The code can't be typed: it comes from the journal list, whose handler writes it to the table
  // itself. FormClose therefore has nothing to save for this field.
  DBEditCET_JNL->setReadOnly(true);
  DBEditCET_JNL->setMaxLength(4);
  lj->addWidget(DBEditCET_JNL, 0, 1);
  XPBitBtnChoixJnl = new QPushButton("...", jnl);
  XPBitBtnChoixJnl->setObjectName("XPBitBtnChoixJnl");
  lj->addWidget(XPBitBtnChoixJnl, 0, 2);
  auto* cpt = new QGroupBox(U("Compte à utiliser pour l'acompte CVAE"), jnl);
  auto* lc = new QGridLayout(cpt);
  lc->addWidget(new QLabel(U("Racine par défaut :"), cpt), 0, 0);
  StaticTextRacineCVAE = new QLabel(cpt);
  StaticTextRacineCVAE->setObjectName("StaticTextRacineCVAE");
  StaticTextRacineCVAE->setFrameShape(QFrame::Panel);
  StaticTextRacineCVAE->setFrameShadow(QFrame::Sunken);
  lc->addWidget(StaticTextRacineCVAE, 0, 1);
  lc->addWidget(new QLabel(U("Compte à utiliser :"), cpt), 1, 0);
  EditCompteCVAE = new QLineEdit(cpt);
  EditCompteCVAE->setObjectName("EditCompteCVAE");
  lc->addWidget(EditCompteCVAE, 1, 1);
  XPBitBtnChoixCompteCVAE = new QPushButton("...", cpt);
  XPBitBtnChoixCompteCVAE->setObjectName("XPBitBtnChoixCompteCVAE");
  lc->addWidget(XPBitBtnChoixCompteCVAE, 1, 2);
  LabelLibCompteCVAE = new QLabel(cpt);
  LabelLibCompteCVAE->setObjectName("LabelLibCompteCVAE");
  lc->addWidget(LabelLibCompteCVAE, 2, 0, 1, 3);
  lj->addWidget(cpt, 1, 0, 1, 3);
  grille->addWidget(jnl, 4, 0);

  auto* cvae = new QGroupBox("CVAE ", divers);
  cvae->setObjectName("GroupBoxCVAE");
  auto* lv = new QGridLayout(cvae);
  // A "?" label whose tooltip carries the help text. The object name is given so that the label
  // can be found by name.
  const auto aide = [&](const char* Nom, const char* Texte) {
    auto* l = new QLabel("?", cvae);
    l->setObjectName(Nom);
    l->setToolTip(U(Texte));
    return l;
  };
  const auto caseACocher = [&](const char* Nom, const char* Texte) {
    auto* c = new QCheckBox(U(Texte), cvae);
    c->setObjectName(Nom);
    return c;
  };
  lv->addWidget(new QLabel(U("Taxe additionnelle"), cvae), 0, 0);
  CheckBoxTaxeAdd = caseACocher("CheckBoxTaxeAdd", "Gestion de la taxe additionnelle");
  lv->addWidget(CheckBoxTaxeAdd, 0, 2);
  LabelCalculTaux = new QLabel(U("Calcul du taux imposition"), cvae);
  LabelCalculTaux->setObjectName("LabelCalculTaux");
  lv->addWidget(LabelCalculTaux, 1, 0);
  ImageAideGroupe = aide("ImageAideGroupe", AideCalculTauxGroupeCET);
  lv->addWidget(ImageAideGroupe, 1, 1);
  CheckBoxGroupe33 = caseACocher("CheckBoxGroupe33", "Société groupe - Impôt société à 33 1/3 %");
  lv->addWidget(CheckBoxGroupe33, 1, 2);
  lv->addWidget(new QLabel(U("Limitation de la valeur ajoutée"), cvae), 2, 0);
  ImageAideLimitVA = aide("ImageAideLimitVA", AideLimitationVACET);
  lv->addWidget(ImageAideLimitVA, 2, 1);
  CheckBoxLimitVA = caseACocher("CheckBoxLimitVA", "Aucune limitation de la valeur ajoutée");
  lv->addWidget(CheckBoxLimitVA, 2, 2);
  lv->addWidget(new QLabel(U("Exonération intégrale"), cvae), 3, 0);
  CheckBoxVAIntegrExo = caseACocher("CheckBoxVAIntegrExo", "Valeur Ajoutée intégralement exonérée (de plein droit ou facultative)");
  lv->addWidget(CheckBoxVAIntegrExo, 3, 2);
  lv->addWidget(new QLabel(U("Contribution complémentaire"), cvae), 4, 0);
  CheckBoxContribComplementaire =
      caseACocher("CheckBoxContribComplementaire", "Gestion de la contribution complémentaire (2025)");
  lv->addWidget(CheckBoxContribComplementaire, 4, 2);
  grille->addWidget(cvae, 4, 1);
  PageControl->addTab(divers, "Divers");

  // ---- "Taux"
  auto* taux = new QWidget(PageControl);
  taux->setObjectName("TabSheetTaux");
  auto* lt = new QVBoxLayout(taux);
  auto* plaf = new QGroupBox(U("Plafonnement en fonction de la valeur ajoutée :"), taux);
  auto* lp = new QGridLayout(plaf);
  // The table of columns gives the number of rows, but EditTauxPlafond has ten slots and
  // AfficherTaux and FormClose go through all ten. The table must then have exactly ten entries:
  // fewer would leave null pointers there, more would write past the array. The two slots of
  // EditFraisGestion are bound to their table in the same way.
  for (size_t i = 0; i < ColonnesTauxPlafondCET.size(); ++i) {
    lp->addWidget(new QLabel(U(ColonnesTauxPlafondCET[i].Libelle), plaf), int(i), 0);
    lp->addWidget(new QLabel(U("Taux :"), plaf), int(i), 1);
    EditTauxPlafond[i] = EditTaux(plaf, std::string("Edit") + ColonnesTauxPlafondCET[i].Colonne);
    lp->addWidget(EditTauxPlafond[i], int(i), 2);
    lp->addWidget(new QLabel("%", plaf), int(i), 3);
  }
  lt->addWidget(plaf);
  GroupBoxFraisGestion = new QGroupBox(U("CVAE - Frais de gestion"), taux);
  GroupBoxFraisGestion->setObjectName("GroupBoxFraisGestion");
  auto* lf = new QGridLayout(GroupBoxFraisGestion);
  for (size_t i = 0; i < ColonnesFraisGestionCET.size(); ++i) {
    lf->addWidget(new QLabel(U(ColonnesFraisGestionCET[i].Libelle), GroupBoxFraisGestion), int(i), 0);
    lf->addWidget(new QLabel(U("Taux :"), GroupBoxFraisGestion), int(i), 1);
    EditFraisGestion[i] = EditTaux(GroupBoxFraisGestion, std::string("Edit") + ColonnesFraisGestionCET[i].Colonne);
    lf->addWidget(EditFraisGestion[i], int(i), 2);
    lf->addWidget(new QLabel("%", GroupBoxFraisGestion), int(i), 3);
  }
  lt->addWidget(GroupBoxFraisGestion);
  lt->addStretch();
  PageControl->addTab(taux, "Taux");

  BitBtnCptDefaut = new QPushButton(U("Rétablir comptes et taux par défaut"), this);
  BitBtnCptDefaut->setObjectName("BitBtnCptDefaut");
  // Qt makes the push buttons of a dialog auto-default, which lets Enter press one of them. Turned
  // off here and on the close button, since Enter is used to move between fields.
  BitBtnCptDefaut->setAutoDefault(false);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnFermer->setAutoDefault(false);
  auto* bas = new QHBoxLayout;
  bas->addWidget(BitBtnCptDefaut);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);

  connect(BitBtnCptDefaut, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnCptDefautClick(); }); });
  // Closing goes through done like the other ways out, so the saving stays in one place.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(XPBitBtnChoixJnl, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { XPBitBtnChoixJnlClick(); }); });
  connect(XPBitBtnChoixCompteCVAE, &QPushButton::clicked, this,
          [this] { ExecuterActionFenetre([this] { XPBitBtnChoixCompteCVAEClick(); }); });
  // textChanged also fires for a setText made by the code, so the account label follows the picker
  // and the reset as well as the typing. It doesn't fire when the new text equals the old one,
  // which is why FormShow sets the label itself.
  connect(EditCompteCVAE, &QLineEdit::textChanged, this, [this](const QString& T) {
    ExecuterActionFenetre([&] { LabelLibCompteCVAE->setText(Q(LibelleCompteAcompteCET(T.toStdString()))); });
  });
  ApresCreation();
}

// The Enter key moves to the next field, from every field: the account boxes made again at each opening and the
// check boxes too (an amount edit in calculator mode keeps its Enter, which computes).
void TFormCETParam::KeyDown(QKeyEvent* Event) {
  // Qt flags the Enter of the numeric keypad with KeypadModifier: it is masked so that both keys
  // act alike. With Shift, Ctrl or Alt held, the key goes on to the base class.
  if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) &&
      (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    KELInfosFenetre::FocaliserSuivant(this, true);
    Event->accept();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

int TFormCETParam::ShowModal() { return ExecuterModal(*this); }

// The window object can be shown several times, so the loading is done here and not in the
// constructor: each showing starts on the first tab with values read afresh.
void TFormCETParam::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  PageControl->setCurrentIndex(0);
  ExecuterActionFenetre([this] { FormShow(); });
}

void TFormCETParam::FormShow() {
  // Cleared until the last line of the loading. If a read fails on the way, FOuvert stays false
  // and closing writes nothing, so half-filled fields can't replace the stored settings.
  FOuvert = false;
  FEcran = OuvrirParametresCET();
  for (int i : OrdreChargement) {
    // The boxes follow the chart of this opening.
    auto* ancien = GroupBoxComptes[i];
    // The chart is given to the box when it is built, so a new box is made instead of changing the
    // old one. Pointers to the boxes taken before an opening are invalid after it.
    auto* nouveau = new TGroupBoxChoixCptORI(ComptesCET[i].Titre, Reglage(ComptesCET[i].Colonne, FEcran.NPC), ancien->parentWidget());
    // replaceWidget puts the new box in the same cell and returns the old layout item, which the
    // caller owns and must delete. The old box itself is not deleted by that call, hence the next
    // line.
    delete ancien->parentWidget()->layout()->replaceWidget(ancien, nouveau);
    delete ancien;
    GroupBoxComptes[i] = nouveau;
    nouveau->Charger();
  }
  StaticTextRacineCVAE->setText(Q(FEcran.RacineCompteAcompte));
  EditCompteCVAE->setText(Q(FEcran.CompteAcompte));
  LabelLibCompteCVAE->setText(Q(FEcran.LibelleCompteAcompte));
  AfficherTaux();
  // The same flag decides whether AfficherTaux fills these fields and whether FormClose reads them
  // back: hidden fields are never copied into FEcran.
  GroupBoxFraisGestion->setVisible(FEcran.FraisGestionVisibles);
  ImageAideGroupe->setVisible(FEcran.GroupeVisible);
  LabelCalculTaux->setVisible(FEcran.GroupeVisible);
  CheckBoxGroupe33->setVisible(FEcran.GroupeVisible);
  CheckBoxContribComplementaire->setEnabled(FEcran.ContribComplementaireModifiable);
  std::array<QCheckBox*, 5> cases = {CheckBoxTaxeAdd, CheckBoxGroupe33, CheckBoxLimitVA, CheckBoxVAIntegrExo,
                                     CheckBoxContribComplementaire};
  for (int i = 0; i < 5; ++i) {
    cases[i]->setChecked(LireBooleenParametreCET(Interrupteurs[i]));
    // The reference is taken from the box and not from the table, so FormClose compares like with
    // like: a switch stored as null shows as some state, and leaving that state alone counts as no
    // change.
    FInterrupteursOuverture[i] = cases[i]->isChecked();
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CET_JNL FROM CET_PARAM");
  q->First();
  // An empty table gives an empty journal code: the row isn't made just to open the window.
  DBEditCET_JNL->setText(q->Eof() ? QString() : Q(q->FieldByName("CET_JNL").AsString()));
  FOuvert = true;
}

// Copies the rates of FEcran to the fields, for the opening and for the reset. What the user typed
// in them and didn't save is overwritten.
void TFormCETParam::AfficherTaux() {
  for (size_t i = 0; i < EditTauxPlafond.size(); ++i) EditTauxPlafond[i]->SetMontant(FEcran.TauxPlafond[i]);
  if (FEcran.FraisGestionVisibles)
    for (size_t i = 0; i < EditFraisGestion.size(); ++i) EditFraisGestion[i]->SetMontant(FEcran.FraisGestion[i]);
}

// FEcran must go through RetablirParametresCET before the account and the rates are shown from it.
// The journal and the five check boxes are left as they stand on screen.
void TFormCETParam::BitBtnCptDefautClick() {
  for (int i : OrdreChargement) GroupBoxComptes[i]->RetablirCptDefaut();
  RetablirParametresCET(FEcran);
  EditCompteCVAE->setText(Q(FEcran.CompteAcompte));
  AfficherTaux();
}

void TFormCETParam::XPBitBtnChoixJnlClick() {
  TKELQuery q;
  q.SetDatabaseName("DB_D_COMPTA");
  q.SetSQL("SELECT JNL_CODE, JNL_LIB FROM JOURNAL WHERE JNL_NATURE = '3' ORDER BY JNL_CODE");
  q.Open();
  q.Fields()[0]->SetDisplayLabel("Code");
  q.Fields()[1]->SetDisplayLabel(U("Libellé").toStdString());
  // The choice is made in a temporary field that starts on the current code, so giving up the list
  // leaves the displayed journal untouched.
  QLineEdit choix;
  choix.setText(DBEditCET_JNL->text());
  if (!ChoisirCodeDansEdit(q, choix, "Sélection", "Code", ecUpperCase, 4)) return;
  // The row must exist before the UPDATE, which would otherwise lose the chosen journal silently
  // on an empty table.
  AssurerLigneDossier();
  std::unique_ptr<TKELQuery> u = KELBdd::CreerRequete("DB_D_REVISION", "UPDATE CET_PARAM SET CET_JNL = :JNL", false);
  u->ParamByName("JNL").SetAsString(UpperCase(Trim(choix.text().toStdString())));
  u->ExecSQL();
  // Shown after the write: if ExecSQL throws, the field still displays the code that is stored.
  DBEditCET_JNL->setText(Q(UpperCase(Trim(choix.text().toStdString()))));
}

void TFormCETParam::XPBitBtnChoixCompteCVAEClick() {
  TKELQuery q;
  q.SetDatabaseName("DB_D_COMPTA");
  q.SetSQL("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_CODE LIKE :RACINE) OR (CPT_CODE LIKE '447%') ORDER BY CPT_CODE");
  // The default root becomes a prefix pattern: a root of "4478" would give "4478%". The accounts
  // in 447 are offered as well, whatever the root is.
  q.ParamByName("RACINE").SetAsString(FEcran.RacineCompteAcompte + "%");
  q.Open();
  q.Fields()[0]->SetDisplayLabel("Compte");
  q.Fields()[1]->SetDisplayLabel(U("Intitulé").toStdString());
  QLineEdit choix;
  choix.setText(EditCompteCVAE->text());
  if (!ChoisirCodeDansEdit(q, choix, "Sélection", "Compte", ecNormal, 13)) return;
  // Nothing is written here, unlike the journal: the account stays in the field until FormClose
  // saves it. Setting the text also refreshes the account's label.
  EditCompteCVAE->setText(Q(Trim(choix.text().toStdString())));
}

// Saves in the order of the loading: the account boxes, then FEcran with the instalment account
// and the rates, then the switches. Called by done alone.
void TFormCETParam::FormClose() {
  for (int i : OrdreChargement) GroupBoxComptes[i]->Enregistrer();
  FEcran.CompteAcompte = EditCompteCVAE->text().toStdString();
  for (size_t i = 0; i < EditTauxPlafond.size(); ++i) {
    // Valider comes before Montant for each rate, so the amount is read from a field that has been
    // validated, even if the user closes while still in it.
    EditTauxPlafond[i]->Valider();
    FEcran.TauxPlafond[i] = EditTauxPlafond[i]->Montant();
  }
  if (FEcran.FraisGestionVisibles)
    for (size_t i = 0; i < EditFraisGestion.size(); ++i) {
      EditFraisGestion[i]->Valider();
      FEcran.FraisGestion[i] = EditFraisGestion[i]->Montant();
    }
  FermerParametresCET(FEcran);
  AssurerLigneDossier();
  std::array<QCheckBox*, 5> cases = {CheckBoxTaxeAdd, CheckBoxGroupe33, CheckBoxLimitVA, CheckBoxVAIntegrExo,
                                     CheckBoxContribComplementaire};
  // Only the switches the user changed are written: one never set keeps its null.
  std::string sql;
  // Builds the SET list from the changed boxes. If the user changed the switches 1 and 2, it reads
  // "CET_IS_GROUPE_33 = ..., CET_LIMIT_VA = ...", the comma being added from the second one on.
  // With no change the text stays empty and no UPDATE is run.
  for (int i = 0; i < 5; ++i)
    if (cases[i]->isChecked() != FInterrupteursOuverture[i])
      sql += std::string(sql.empty() ? "" : ", ") + Interrupteurs[i] + " = " + KELValSQLJet::Instance().Booleen(cases[i]->isChecked());
  if (!sql.empty()) KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CET_PARAM SET " + sql);
}

// The flag is cleared before the saving, so a second call of done, even one made while FormClose
// runs, doesn't save again. The base class closes the window afterwards, when the fields have been
// read.
void TFormCETParam::done(int Resultat) {
  if (FOuvert) {
    FOuvert = false;
    ExecuterActionFenetre([this] { FormClose(); });
  }
  TFicheBDD::done(Resultat);
}

}  // namespace kel
