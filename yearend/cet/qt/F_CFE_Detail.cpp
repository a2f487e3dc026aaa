// The CFE detail of one establishment (see F_CFE_Detail.h).
#include "yearend/cet/qt/F_CFE_Detail.h"

#include "yearend/cet/qt/F_CET_EditionEtab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <QKeyEvent>

#include <algorithm>
#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "yearend/cet/EtablissementsCET.h"
#include "yearend/cet/ParametresCET.h"
#include "yearend/cet/ServicesCET.h"
#include "yearend/cet/qt/F_CET_EditionEtab.h"
#include "yearend/cet/qt/F_CET_Edition1447.h"
#include "yearend/cet/qt/FrameCETCFE.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/qt/F_ORI_AnaCptCharge.h"

namespace kel {

namespace {

// The texts of this code are UTF-8 and Qt's are UTF-16; going through fromUtf8 keeps the accents
// of captions such as "Année d'imposition".
QString U(const std::string& Texte) { return QString::fromUtf8(Texte.c_str()); }
QString Montant(Currency M) { return U(KELFormater::Nombre(M, ktcMonnetaire)); }
// Index 0 is year N-1 and index 1 is year N, as in the arrays of edits. The suffix completes a
// column name or an object name: "CET_CFE_ROLE" with a = 0 gives CET_CFE_ROLE_N_1.
const char* const Suffixes[2] = {"_N_1", "_N"};

// The amount of an edit: what the user typed, or, left as shown, the amount stored (the edit shows it rounded).
Currency Valeur(const TEditMonnaie* E) { return E->MontantChange() ? E->Montant() : E->MontantDonne(); }

}  // namespace

TFormCFE_Detail::~TFormCFE_Detail() = default;

// Builds and connects the window but reads no data: FCode stays empty until Positionner is called,
// and until then Enregistrer returns at once. MontrerSelection, DemanderPages and MontrerAnalyse
// receive defaults that open the real windows and can be replaced after construction.
// MontrerApercu is left empty.
TFormCFE_Detail::TFormCFE_Detail(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCFE_Detail");
  auto* principal = new QVBoxLayout(this);
  auto* entete = new QHBoxLayout;
  StaticTextCode = new QLabel(this);
  StaticTextCode->setObjectName("StaticTextCode");
  StaticTextCode->setFrameShape(QFrame::Box);
  LabelRS = new QLabel(this);
  LabelBureau = new QLabel(this);
  entete->addWidget(StaticTextCode);
  entete->addWidget(LabelRS);
  entete->addWidget(LabelBureau);
  const auto nav = [&](QPushButton*& B, const char* Nom, const char* Libelle) {
    B = new QPushButton(U(Libelle), this);
    B->setObjectName(Nom);
    entete->addWidget(B);
  };
  nav(BitBtnPremier, "BitBtnPremier", "|<");
  nav(BitBtnPrecedent, "BitBtnPrecedent", "<");
  nav(BitBtnSuivant, "BitBtnSuivant", ">");
  nav(BitBtnDernier, "BitBtnDernier", ">|");
  principal->addLayout(entete);
  auto* annees = new QHBoxLayout;
  for (int a = 0; a < 2; ++a) {
    auto* g = new QGroupBox(this);
    auto* l = new QGridLayout(g);
    int r = 0;
    // Puts a caption and its widget on row r, then moves r on, so that after a call the row just
    // filled is r - 1. The code below counts on this to fetch a caption back or to add a button to
    // the same row.
    const auto ligne = [&](const char* Libelle, QWidget* W) {
      l->addWidget(new QLabel(U(Libelle), g), r, 0);
      l->addWidget(W, r++, 1);
    };
    LabelAnnee[a] = new QLabel(g);
    ligne("Année d'imposition", LabelAnnee[a]);
    LabelTaxe[a] = new QLabel(g);
    ligne("Période de l'exercice", LabelTaxe[a]);
    // ligne does not return the caption it creates, so it is taken back from column 0 of the row
    // just added. InitialiserPeriodes needs it to hide the caption together with its value.
    LibellePeriode[a] = static_cast<QLabel*>(l->itemAtPosition(r - 1, 0)->widget());
    EditRole[a] = new TEditMonnaie(g);
    EditRole[a]->setObjectName(U(std::string("DBEditMonnaieCET_CFE_ROLE") + Suffixes[a]));
    EditRole[a]->SetVideAZero(true);
    EditRole[a]->setMaxLength(12);
    ligne("Avis de CFE (ou estimation)", EditRole[a]);
    EditNbMois[a] = new QLineEdit(QStringLiteral("12"), g);
    EditNbMois[a]->setObjectName(a == 0 ? "EditNbMois1" : "EditNbMois2");
    EditNbMois[a]->setMaxLength(2);
    EditNbMois[a]->installEventFilter(this);
    UpDownNbMois[a] = new QSpinBox(g);
    UpDownNbMois[a]->setObjectName(a == 0 ? "UpDownNbMois1" : "UpDownNbMois2");
    UpDownNbMois[a]->setRange(0, 99);
    UpDownNbMois[a]->setValue(12);
    UpDownNbMois[a]->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Narrow enough to leave little more than the arrows: the count is read and typed in the edit
    // beside it. The valueChanged handler copies the box into the edit, and EnregistrerNbMois
    // copies the edit into the box.
    UpDownNbMois[a]->setMaximumWidth(18);
    {
      auto* mois = new QHBoxLayout;
      mois->addWidget(EditNbMois[a]);
      mois->addWidget(UpDownNbMois[a]);
      LabelDouzeMois[a] = new QLabel(U("/ 12 mois"), g);
      mois->addWidget(LabelDouzeMois[a]);
      LabelProratise[a] = new QLabel(U("Proratisé sur"), g);
      // Laid out by hand because ligne takes a widget and the months cell is a layout of three. r
      // is still advanced, so the next ligne falls on the following row.
      l->addWidget(LabelProratise[a], r, 0);
      l->addLayout(mois, r++, 1);
    }
    LabelPart[a] = new QLabel(g);
    ligne("Part exercice", LabelPart[a]);
    LibellePart[a] = static_cast<QLabel*>(l->itemAtPosition(r - 1, 0)->widget());
    EditPaye[a] = new TEditMonnaie(g);
    EditPaye[a]->setObjectName(U(std::string("DBEditMonnaieCET_CFE_ACOMPTE") + Suffixes[a]));
    EditPaye[a]->SetVideAZero(true);
    EditPaye[a]->setMaxLength(12);
    ligne("Acompte versé ou\nPaiement cotisation", EditPaye[a]);
    BitBtnDejPay[a] = new QPushButton("...", g);
    l->addWidget(BitBtnDejPay[a], r - 1, 2);
    LabelAPayer[a] = new QLabel(g);
    ligne("Charge à payer", LabelAPayer[a]);
    LabelConstAvance[a] = new QLabel(g);
    ligne("Charge constatée d'avance", LabelConstAvance[a]);
    annees->addWidget(g);
    // editingFinished comes on Enter as well as on loss of focus, so these handlers can run more
    // than once for one entry. Storing the same figures again leaves the row as it is.
    connect(EditRole[a], &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { Enregistrer(); CalculerProvision(); }); });
    connect(EditNbMois[a], &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { EnregistrerNbMois(); }); });
    connect(UpDownNbMois[a], qOverload<int>(&QSpinBox::valueChanged), this, [this, a](int V) {
      // setValue emits valueChanged when the value differs, also when the code calls it. Without
      // this test, the first setValue of Charger would store months halfway through the loading,
      // when FCode is already the new establishment and the edit of year N still holds the months
      // of the former one.
      if (FChargement) return;
      EditNbMois[a]->setText(QString::number(V));
      ExecuterActionFenetre([this] { EnregistrerNbMois(); });
    });
    connect(EditPaye[a], &QLineEdit::editingFinished, this, [this, a] { ExecuterActionFenetre([this, a] { QuitterPaye(a); }); });
    // The year is not passed on: either button opens the same analysis, and BitBtnDejPayClick then
    // goes through both years.
    connect(BitBtnDejPay[a], &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnDejPayClick(); }); });
  }
  principal->addLayout(annees);
  BitBtnEdition = new QPushButton(U("&Edition"), this);
  MenuEdition = new QMenu(this);
  MenuItemDetailEtablissement = MenuEdition->addAction(U("Détail établissement..."));
  MenuItem1447M = MenuEdition->addAction(U("1447M"));
  MenuItem1447C = MenuEdition->addAction(U("1447C"));
  BitBtnEdition->setMenu(MenuEdition);
  BitBtnFermer = new QPushButton(U("&Fermer"), this);
  auto* bas = new QHBoxLayout;
  bas->addWidget(BitBtnEdition);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(MenuItemDetailEtablissement, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { BitBtnEditionClick(); }); });
  connect(MenuItem1447M, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItem1447MClick(); }); });
  connect(MenuItem1447C, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { MenuItem1447CClick(); }); });
  MontrerSelection = [](TFormCetSelectEtabEdition& S, const std::string& Code) { S.AfficherFeuille(true, Code); };
  DemanderPages = [](TFormCET_Edition1447& D) { return D.exec(); };
  // Moves by Delta places in the code list or, with Bout, to the end that the sign of Delta points
  // to. The lambda captures this alone, so each button keeps its own copy once the constructor has
  // returned. EnregistrerNbMois comes first because it stores the amounts as well as the months
  // before the edits are filled anew.
  const auto deplacer = [this](int Delta, bool Bout) {
    ExecuterActionFenetre([this, Delta, Bout] {
      EnregistrerNbMois();
      size_t i = 0;
      for (; i < FCodes.size() && FCodes[i] != FCode; ++i) {}
      const int n = static_cast<int>(FCodes.size());
      // With 3 codes and the last one shown, i = 2 and Delta = 1 give 3, brought back to 2, so the
      // move stops at the last one. With no code at all, j ends at -1 and no move is made.
      int j = Bout ? (Delta < 0 ? 0 : n - 1) : static_cast<int>(i) + Delta;
      if (j < 0) j = 0;
      if (j >= n) j = n - 1;
      if (j >= 0) Positionner(FCodes[static_cast<size_t>(j)]);
    });
  };
  connect(BitBtnPremier, &QPushButton::clicked, this, [deplacer] { deplacer(-1, true); });
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [deplacer] { deplacer(-1, false); });
  connect(BitBtnSuivant, &QPushButton::clicked, this, [deplacer] { deplacer(1, false); });
  connect(BitBtnDernier, &QPushButton::clicked, this, [deplacer] { deplacer(1, true); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] {
    // Enregistrer covers the amounts; the months are stored by the editingFinished of their own
    // edit, when the focus leaves it.
    ExecuterActionFenetre([this] { Enregistrer(); });
    done(mrOk);
  });
  MontrerAnalyse = [](TFormORI_AnaCptCharge& A) { A.ShowModal(); };
}

// The amounts are stored before the selection window opens, so that the row in the table agrees
// with what the user sees here.
void TFormCFE_Detail::BitBtnEditionClick() {
  Enregistrer();
  TFormCetSelectEtabEdition s(this);
  MontrerSelection(s, CodeAffichageEtablissementCET(FCode));
}

// The amounts are stored even if the page counts are then cancelled. The frame is a local without
// parent that is not shown and has not gone through FrameEnter: Appel1447 works from the code it
// is given, not from the grid. The frame lives until the preview hook returns.
void TFormCFE_Detail::MenuItem1447MClick() {
  Enregistrer();
  TFormCET_Edition1447 d('M', this);
  d.FormShow();
  if (DemanderPages(d) != mrOk) return;
  TFrameCETCFE cadre;
  // Copied only when set, since assigning an empty function would wipe the default that the
  // frame's constructor has put there, and calling it would throw.
  if (MontrerApercu) cadre.MontrerApercu = MontrerApercu;
  cadre.Appel1447('M', Trim(FCode), d.FNbrBiens, d.FNbrArticles);
}

void TFormCFE_Detail::MenuItem1447CClick() {
  Enregistrer();
  TFrameCETCFE cadre;
  if (MontrerApercu) cadre.MontrerApercu = MontrerApercu;
  cadre.Appel1447('C', Trim(FCode), 1, 1);
}

// Refreshes the code list, then checks Code before assigning FCode, so an unknown code throws with
// the former establishment still current. InitialiserPeriodes must precede Charger, whose
// calculation reads AffichageProratiserN_1. The last loop colours the paid edits. As QuitterPaye
// also stores, showing an establishment is enough to turn its NULL amounts into 0.
void TFormCFE_Detail::Positionner(const std::string& Code) {
  FCodes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CET_CODE_ETAB FROM CET_ETABLISSEMENT ORDER BY CET_CODE_ETAB");
  for (q->First(); !q->Eof(); q->Next()) FCodes.push_back(q->FieldByName("CET_CODE_ETAB").AsString());
  if (std::find(FCodes.begin(), FCodes.end(), Code) == FCodes.end())
    throw EGestion(Format("Code établissement \"%s\" non trouvé !", Code.c_str()));
  FCode = Code;
  setWindowTitle(U("Provision de la CFE au " + DateToStr(DateRevision())));
  InitialiserPeriodes();
  Charger();
  for (int a = 0; a < 2; ++a) QuitterPaye(a);
}

// Takes the years, the period texts and the two kinds of switches from PeriodesDetailCFE.
// ProratiserN_1 hides the period, months and share of year N-1, and is kept for CalculerProvision.
// SaisieN and SaisieN_1 enable or disable the entry of each year. Disabling stops typing only:
// Enregistrer still goes through all four amounts.
void TFormCFE_Detail::InitialiserPeriodes() {
  const TColonnesAnaCptCharge colonnes = RenvoitDatesColonnes("ORI_CET");
  const TPeriodesDetailCFE p = PeriodesDetailCFE(DebutExercice(), FinExercice(), DateRevision(), DebutExerciceNMoins(1),
                                                 FinExerciceNMoins(1), colonnes.AffColN_1);
  LabelAnnee[0]->setText(QString::number(p.AnneeN_1));
  LabelAnnee[1]->setText(QString::number(p.AnneeN));
  LabelTaxe[0]->setText(U(p.PeriodeN_1));
  LabelTaxe[1]->setText(U(p.PeriodeN));
  AffichageProratiserN_1 = p.ProratiserN_1;
  EditNbMois[0]->setVisible(p.ProratiserN_1);
  UpDownNbMois[0]->setVisible(p.ProratiserN_1);
  LabelProratise[0]->setVisible(p.ProratiserN_1);
  LabelDouzeMois[0]->setVisible(p.ProratiserN_1);
  LabelPart[0]->setVisible(p.ProratiserN_1);
  LibellePart[0]->setVisible(p.ProratiserN_1);
  LabelTaxe[0]->setVisible(p.ProratiserN_1);
  LibellePeriode[0]->setVisible(p.ProratiserN_1);
  for (QWidget* w : {static_cast<QWidget*>(EditRole[1]), static_cast<QWidget*>(EditNbMois[1]), static_cast<QWidget*>(UpDownNbMois[1]),
                     static_cast<QWidget*>(EditPaye[1]),
                     static_cast<QWidget*>(BitBtnDejPay[1])})
    w->setEnabled(p.SaisieN);
  for (QWidget* w : {static_cast<QWidget*>(EditRole[0]), static_cast<QWidget*>(EditNbMois[0]), static_cast<QWidget*>(UpDownNbMois[0]),
                     static_cast<QWidget*>(EditPaye[0]),
                     static_cast<QWidget*>(BitBtnDejPay[0])})
    w->setEnabled(p.SaisieN_1);
}

// Fills the edits from the row of FCode, whose presence Positionner has just checked. FChargement
// is raised meanwhile so that setting the up-down boxes stores nothing, and the shares are
// computed once both years are in place.
void TFormCFE_Detail::Charger() {
  FChargement = true;
  // The last argument, false, is passed for queries with parameters: they are given their values
  // before Open or ExecSQL.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CET_ETABLISSEMENT WHERE CET_CODE_ETAB = :CODE", false);
  q->ParamByName("CODE").SetAsString(FCode);
  q->Open();
  q->First();
  StaticTextCode->setText(U(CodeAffichageEtablissementCET(FCode)));
  LabelRS->setText(U(q->FieldByName("CET_RS_ETAB").AsString()));
  LabelBureau->setText(U(q->FieldByName("CET_BUREAU").AsString()));
  for (int a = 0; a < 2; ++a) {
    EditRole[a]->SetMontant(q->FieldByName(std::string("CET_CFE_ROLE") + Suffixes[a]).AsCurrency());
    EditPaye[a]->SetMontant(q->FieldByName(std::string("CET_CFE_ACOMPTE") + Suffixes[a]).AsCurrency());
    // FLus holds the notices at 0 and 1 and the paid amounts at 2 and 3. Enregistrer walks its own
    // table in the same order, so the two must be changed together. The reference is the unrounded
    // amount, the one Valeur returns for an untouched edit.
    FLus[static_cast<size_t>(a == 0 ? 0 : 1)] = EditRole[a]->MontantDonne();
    FLus[static_cast<size_t>(a == 0 ? 2 : 3)] = EditPaye[a]->MontantDonne();
    const TField& mois = q->FieldByName(std::string("CET_CFE_PRORATISE") + Suffixes[a]);
    // An establishment whose months were never typed counts none, as the grid, the prints and the entries do.
    const int32_t m = mois.IsNull() ? 0 : mois.AsInteger();
    EditNbMois[a]->setText(QString::number(m));
    UpDownNbMois[a]->setValue(std::clamp(m, 0, 99));
  }
  FChargement = false;
  CalculerProvision();
}

void TFormCFE_Detail::CalculerProvision() {
  for (int a = 0; a < 2; ++a) {
    // Year N is prorated in every case; year N-1 only when InitialiserPeriodes found that it
    // should be, which is also when its months are visible.
    const bool proratiser = a == 1 || AffichageProratiserN_1;
    const TProvisionAnneeCFE p = ProvisionAnneeCFE(Valeur(EditRole[a]), Mois(a), Valeur(EditPaye[a]), proratiser);
    LabelPart[a]->setText(Montant(p.Part));
    LabelAPayer[a]->setText(Montant(p.APayer));
    LabelConstAvance[a]->setText(Montant(p.ConstAvance));
  }
}

// toInt gives 0 for a text that is not a number, so an empty edit needs no test of its own; "07"
// gives 7.
int32_t TFormCFE_Detail::Mois(int Annee) const {
  return EditNbMois[static_cast<size_t>(Annee)]->text().toInt();
}

bool TFormCFE_Detail::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Evenement->type() == QEvent::KeyPress && (Objet == EditNbMois[0] || Objet == EditNbMois[1])) {
    // Of the characters typed, digits only (backspace, the moves, Enter and Escape go on as usual).
    const QString t = static_cast<QKeyEvent*>(Evenement)->text();
    // Returning true swallows the key: "a" or "," does not reach the edit, "5" does. Arrows have
    // no text and backspace is a control character, so both fail the test and go on.
    if (t.size() == 1 && t[0].isPrint() && !t[0].isDigit()) return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// Brings edits and boxes into agreement, stores the amounts through Enregistrer, then the months
// of both years in one UPDATE. FChargement is raised around setValue because its signal would
// otherwise call this method again from within.
void TFormCFE_Detail::EnregistrerNbMois() {
  FChargement = true;
  for (size_t a = 0; a < 2; ++a) {
    if (EditNbMois[a]->text().isEmpty()) EditNbMois[a]->setText(QStringLiteral("0"));
    UpDownNbMois[a]->setValue(std::clamp(Mois(static_cast<int>(a)), 0, 99));
  }
  FChargement = false;
  Enregistrer();
  if (!FCode.empty()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "UPDATE CET_ETABLISSEMENT SET CET_CFE_PRORATISE_N_1 = :M1, CET_CFE_PRORATISE_N = :M0 WHERE CET_CODE_ETAB = :CODE",
        false);
    // The parameters count years back while the edits are indexed forward: M1 is N-1 and takes
    // index 0, M0 is N and takes index 1.
    q->ParamByName("M1").SetAsInteger(Mois(0));
    q->ParamByName("M0").SetAsInteger(Mois(1));
    q->ParamByName("CODE").SetAsString(FCode);
    q->ExecSQL();
  }
  CalculerProvision();
}

// Each amount has its own UPDATE, so a column that has not changed is not rewritten. Valider runs
// on all four edits before the first amount is read. Nearly every action of the window begins
// here, which is why a call without an establishment must do nothing.
void TFormCFE_Detail::Enregistrer() {
  if (FCode.empty()) return;
  for (TEditMonnaie* e : {EditRole[0], EditRole[1], EditPaye[0], EditPaye[1]}) e->Valider();
  // What the user typed is stored; an amount left as shown keeps what the row holds, an empty one becomes 0.
  const std::pair<TEditMonnaie*, const char*> montants[] = {{EditRole[0], "CET_CFE_ROLE_N_1"},
                                                            {EditRole[1], "CET_CFE_ROLE_N"},
                                                            {EditPaye[0], "CET_CFE_ACOMPTE_N_1"},
                                                            {EditPaye[1], "CET_CFE_ACOMPTE_N"}};
  for (size_t i = 0; i < std::size(montants); ++i) {
    TEditMonnaie* e = montants[i].first;
    const std::string c = montants[i].second;
    const Currency v = Valeur(e);
    // The test is on the value, not on MontantChange, so it also catches an amount set by the
    // code, as BitBtnDejPayClick does. With 100 in FLus and 250 typed, the column receives 250 and
    // FLus becomes 250; the next call finds no change and touches the column only if it is NULL.
    const bool change = v != FLus[i];
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION",
        change ? "UPDATE CET_ETABLISSEMENT SET " + c + " = :MT WHERE CET_CODE_ETAB = :CODE"
               : "UPDATE CET_ETABLISSEMENT SET " + c + " = 0 WHERE CET_CODE_ETAB = :CODE AND " + c + " IS NULL",
        false);
    if (change) q->ParamByName("MT").SetAsCurrency(v);
    q->ParamByName("CODE").SetAsString(FCode);
    q->ExecSQL();
    // Done after ExecSQL: if the statement throws, FLus keeps the former amount and the next call
    // tries the column again.
    FLus[i] = v;
    if (e->MontantChange()) e->MontantEnregistre();
  }
}

// The parameter holds one entry per line and the analysis takes them separated by semicolons.
// "\r\n" is replaced first, otherwise its "\r" would stay behind: "A\r\nB\nC" becomes "A;B;C".
std::string TFormCFE_Detail::Racines() const {
  return StringReplace(StringReplace(LireValeurDossierTexte(TableParametresCET, "CET_PARAM_IMPOT_TP", nullptr, FiltreParametresCET()),
                                     "\r\n", ";", rfReplaceAll),
                       "\n", ";", rfReplaceAll);
}

Currency TFormCFE_Detail::TotalCoche(int Annee) const {
  return CalculerTotalTmpORI("ORI_CET", Annee == 1 ? "TMP_N" : "TMP_N_1", FCode, Racines());
}

// Sets both the colour and the "CouleurTheme" property. PayeSurligne reads the property, so the
// two must change together. Removing the highlight restores the window's own base colour.
void TFormCFE_Detail::Surligner(int Annee, bool Oui) {
  EditPaye[Annee]->setProperty("CouleurTheme", Oui ? CouleurEcartCocheCET : "");
  QPalette p = EditPaye[Annee]->palette();
  p.setColor(QPalette::Base, Oui ? CouleurQt(TGestionCouleur::StringToColorVR(CouleurEcartCocheCET)) : palette().color(QPalette::Base));
  EditPaye[Annee]->setPalette(p);
}

bool TFormCFE_Detail::PayeSurligne(int Annee) const { return EditPaye[Annee]->property("CouleurTheme").toString() == CouleurEcartCocheCET; }

// Changes the colour but not the amount, unlike BitBtnDejPayClick. The highlight is removed before
// the comparison, so it stays only when this call finds a difference. The comparison uses the
// unrounded amount, so a difference hidden by the display still counts.
void TFormCFE_Detail::QuitterPaye(int Annee) {
  Enregistrer();
  Surligner(Annee, false);
  if (TotalCoche(Annee) != Valeur(EditPaye[Annee])) Surligner(Annee, true);
  CalculerProvision();
}

// The inner block destroys the analysis window before the ticked totals are read again. Year N is
// then handled before N-1, and for each year ComparerMontantCocheCET decides whether the paid
// amount is replaced, highlighted or left.
void TFormCFE_Detail::BitBtnDejPayClick() {
  Enregistrer();
  {
    TFormORI_AnaCptCharge analyse(this);
    // Its totals and the ticks it keeps on closing are those of the CET's reference.
    analyse.RefORI = "ORI_CET";
    analyse.CodeEta = FCode;
    analyse.FiltreAutreInfo = FCode;
    analyse.MAJEntrerTable("ORI_CET", Racines());
    MontrerAnalyse(analyse);
  }
  for (int a : {1, 0}) {
    Surligner(a, false);
    const TMontantCocheCET r = ComparerMontantCocheCET(a == 1, TotalCoche(a), Valeur(EditPaye[a]));
    if (r.MisAJour) EditPaye[a]->SetMontant(r.Montant);
    if (r.Surligne) Surligner(a, true);
  }
  // SetMontant changes the edit alone; this second call writes the replaced amounts to the row,
  // and it must precede the end of the action because FLus still holds the old ones.
  Enregistrer();
  CalculerProvision();
}

}  // namespace kel
