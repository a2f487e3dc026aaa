// The line screens 330 and 350 of form 2033-B (see F_ISEcranSaisie330.h).
#include "yearend/corporatetax/qt/F_ISEcranSaisie330.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "booklet/engine/U_EditeurDetail.h"
#include "booklet/engine/U_Generation.h"
#include "dossier/CreationTableBalArc.h"
#include "booklet/engine/U_GenerationED.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/qt/EcranIS.h"
#include "yearend/corporatetax/qt/F_ISReintegDeduc2033B.h"

namespace kel {

namespace {

// Two line screens are built here from one base class and a descriptor that gives the names,
// groupings and sub-amounts of the screen. On first show the engine fills a temporary table, from
// which the line label is read before the stored sub-amounts are loaded into the edits. Leaving an
// edit recolours it and, for some sub-amounts, rewrites the detail file and refreshes the label;
// the line button opens that file in the editor. Closing goes through the virtual Enregistrer,
// which stores the values. Screen 350 adds a second engine for sub-amount 346, so that a computed
// amount can be told from a typed one.
constexpr TCalcSaisie SaisieLigne = TCalcSaisie::csSaisie;
// Background that Quitter gives to an edit left empty; it is a TColor, so it goes through
// CouleurQt before reaching the palette.
constexpr TColor kCouleurBlanc2033B = 12571565;

// Starts from the edit's own palette so that the text and selection colours survive; the two
// background roles are set together.
void FondEdit(TEditMonnaie& E, const QColor& C) {
  QPalette p = E.palette();
  p.setColor(QPalette::Base, C);
  p.setColor(QPalette::Window, C);
  E.setPalette(p);
  E.setAutoFillBackground(true);
}

// The labels of the sub-amounts (two lines for some).
struct TLibelleLigne2033B {
  const char *Ref, *Libelle, *Suite;
};
// Shared by both screens and searched by Ref. An empty Suite means a one-line label; a code with
// no entry here still gets its edit, with a blank label.
const TLibelleLigne2033B kLibelles2033B[] = {
    {"247", "Intérêts excédentaires des cptes-cts d'associés", ""},
    {"248", "Ecarts de valeurs liquidatives sur OPC*", ""},
    {"996", "Déficits étrangers des PME antérieurement déduits",
     "(article 209C du CGI) - état 2033D Cadre III. Mill.2021"},
    {"346", "Créance due au report en arrière du déficit*", ""},
    {"655", "Déduction exceptionnelle (art 39 decies)", ""},
    {"643", "Déduction exceptionnelle (art 39 decies A)", ""},
    {"645", "Déduction exceptionnelle (art 39 decies B) ", ""},
    {"647", "Déduction exceptionnelle (art 39 decies C)", ""},
    {"648", "Déduction exceptionnelle (art 39 decies D)", ""},
    {"990", "Déduction exceptionnelle (art 39 decies F)", ""},
    {"649", "Déduction exceptionnelle (art 39 decies G)", ""},
    {"641", "Déduction exceptionnelle simulateur de conduite", ""},
    {"995", "Résultats déficitaires relevant de l'article", "209C du CGI - état 2033D Cadre III."},
};

// Both engines and the detail editor take the form year from here, so the computed table and the
// detail file path stay on the same year.
int32_t Millesime2033B() { return NumeroMillesimeCerfaIS(); }

}  // namespace

// The static lives inside the function, so start-up code can assign through the reference whatever
// the order in which globals are built. Until that assignment the function object is empty, which
// OuvrirDetail tests before calling it.
std::function<IFenetreEditeurDetail*()>& FenetreEditeurDetailIS() {
  static std::function<IFenetreEditeurDetail*()> fenetre;
  return fenetre;
}

TFormISEcranSaisieLigne2033B::TFormISEcranSaisieLigne2033B(TLigneEcran2033B Ligne, TFormISReintegDeduc2033B& Fiche)
    : TKELForm(&Fiche), FLigne(std::move(Ligne)), FFiche(Fiche), FGenerationES(std::make_unique<TGenerationES>()) {
  setObjectName(FLigne.Nom);
  setWindowTitle(QString::fromUtf8(FLigne.Titre));
  auto* principal = new QVBoxLayout(this);
  auto* corps = new QWidget(this);
  auto* g = new QGridLayout(corps);
  g->addWidget(new QLabel(QString::fromUtf8(std::string(FLigne.Ligne) == "330" ? "Divers*, dont" : "Divers, dont"), corps), 0,
               0, 1, 3);
  int ligne = 1;
  for (const TRefRegroup& r : FLigne.Refs) {
    // The line's own entry (csCalcule) gets no edit: its amount is shown by LabelMonnaieLigne
    // below the sub-amounts.
    if (r.CalcSaisie != SaisieLigne) continue;
    const std::string ref = r.Ref;
    const auto* lib = std::find_if(std::begin(kLibelles2033B), std::end(kLibelles2033B),
                                   [&ref](const TLibelleLigne2033B& L) { return ref == L.Ref; });
    std::string texte = lib == std::end(kLibelles2033B) ? std::string() : lib->Libelle;
    if (lib != std::end(kLibelles2033B) && *lib->Suite != '\0') texte += std::string("\n") + lib->Suite;
    auto* code = new QLabel(QString::fromStdString(ref), corps);
    auto* libelle = new QLabel(QString::fromUtf8(texte), corps);
    auto* e = new TEditMonnaie(corps);
    // The name is the key of the edit: Edit() searches by it and Quitter cuts the code back out of
    // it, so the prefix and the three-character codes must stay as they are.
    e->setObjectName(QString::fromStdString("EditMonnaie" + ref));
    e->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
    e->setMaxLength(12);
    e->GestionVide = true;
    e->SetMontant(MontantNonRenseigne);
    connect(e, &QLineEdit::editingFinished, this, [this, e] { Quitter(*e); });
    FEdits.push_back(e);
    g->addWidget(code, ligne, 0);
    g->addWidget(libelle, ligne, 1);
    // The row advances on this last cell, after the code and the label have used it. With three
    // edits on screen 330, rows 1 to 3 are taken and the total lands on row 4.
    g->addWidget(e, ligne++, 2);
    // The line of the foreign deficits is not in use.
    if (ref == FLigne.Cachee) {
      for (QWidget* w : std::initializer_list<QWidget*>{code, libelle, e}) {
        w->hide();
        w->setEnabled(false);
      }
    }
  }
  g->addWidget(new QLabel(QString::fromStdString(std::string("Saisie ") + FLigne.Ligne), corps), ligne, 1);
  LabelMonnaieLigne = new TLabelMonnaie(corps);
  LabelMonnaieLigne->setObjectName(QString::fromStdString(std::string("LabelMonnaie") + FLigne.Ligne));
  LabelMonnaieLigne->GestionVide = true;
  LabelMonnaieLigne->SetMontant(MontantNonRenseigne);
  g->addWidget(LabelMonnaieLigne, ligne, 2);
  XPBitBtnLigne = new QPushButton(QString::fromUtf8(FLigne.Ligne), corps);
  XPBitBtnLigne->setObjectName(QString::fromStdString(std::string("XPBitBtn") + FLigne.Ligne));
  g->addWidget(XPBitBtnLigne, ligne, 3);
  connect(XPBitBtnLigne, &QPushButton::clicked, this, [this] { OuvrirDetail(); });
  principal->addWidget(corps);
  auto* fermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  fermer->setObjectName("BitBtnFermer");
  principal->addWidget(fermer, 0, Qt::AlignRight);
  connect(fermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The call is resolved when the window closes, not during construction, so screen 350 reaches
  // its own Enregistrer. The flag is left untouched: nothing here refuses the close.
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) { Enregistrer(); };
  EntreeVersChampSuivant(*this);

  // One table name per line, for example TMP_REGROUP_330, keeps the two screens from overwriting
  // each other's results.
  FGenerationES->FNomTable = std::string("TMP_REGROUP_") + FLigne.Ligne;
  // Converted periods balanced on the rounding-difference accounts.
  if (FGenerationES->CreationTableBalArc() != nullptr) FGenerationES->CreationTableBalArc()->Equilibrer = true;
  FGenerationES->FListeRegroup.push_back(FLigne.Regroupement);
  TPeriodes p{};
  RemplirPeriodesExercices(p);
  FGenerationES->SetPeriodes(p);
}

TFormISEcranSaisieLigne2033B::~TFormISEcranSaisieLigne2033B() {
  // The edits are children destroyed later by the QWidget destructor, when FEdits and the engine
  // are already gone. Without this, an editingFinished sent at that moment would run Quitter on a
  // half-destroyed window.
  for (TEditMonnaie* e : FEdits) disconnect(e, nullptr, this, nullptr);
}

TEditMonnaie* TFormISEcranSaisieLigne2033B::Edit(const std::string& Ref) const {
  for (TEditMonnaie* e : FEdits)
    if (e->objectName().toStdString() == "EditMonnaie" + Ref) return e;
  return nullptr;
}

// False means no table or no row, and Montant is then left unchanged. A row whose N is null
// returns true with MontantNonRenseigne, so a caller must still test the amount after a true
// result.
bool TFormISEcranSaisieLigne2033B::MontantTable(const std::string& Table, const std::string& RegCode, Currency& Montant) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  if (!KELBdd::ExisteTable(temp, Table)) return false;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(temp, "SELECT N FROM " + Table + " WHERE REG_CODE = " + KELValSQLJet::Instance().Texte(RegCode));
  if (q->Eof()) return false;
  Montant = q->FieldByName("N").IsNull() ? MontantNonRenseigne : q->FieldByName("N").AsCurrency();
  return true;
}

bool TFormISEcranSaisieLigne2033B::MontantTable(const std::string& RegCode, Currency& Montant) const {
  return MontantTable(FGenerationES->FNomTable, RegCode, Montant);
}

void TFormISEcranSaisieLigne2033B::Initialiser() {
  // Set before the work, so a show event arriving meanwhile does not start it again; showing the
  // window a second time does not recompute either.
  FInitialise = true;
  // The table of an earlier run is dropped first, so that MontantTable cannot read old rows; the
  // year must be set before Executer.
  KELBdd::DetruireTableTemp("DB_TEMP", FGenerationES->FNomTable);
  DataModuleBDDCommun().RafraichirDBTemp();
  FGenerationES->FMillesime = Millesime2033B();
  FGenerationES->Executer();
  DataModuleBDDCommun().RafraichirDBTemp();
  Currency n;
  if (MontantTable(FLigne.Regroupement, n)) LabelMonnaieLigne->SetMontant(n);
  ChargerValeursEcranIS(*this, FLigne.Refs);
  const Currency calcule = FFiche.Formulaire().Etat(FLigne.Ligne).Calcule;
  // Fallback on the amount computed by the 2033-B window, used when the label is still unset. An
  // unset or zero computed amount leaves the label as it is.
  if (LabelMonnaieLigne->Montant() == MontantNonRenseigne && calcule != MontantNonRenseigne && calcule != Currency())
    LabelMonnaieLigne->SetMontant(calcule);
}

void TFormISEcranSaisieLigne2033B::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  if (!FInitialise) Initialiser();
}

QColor TFormISEcranSaisieLigne2033B::CouleurMontant(TEditMonnaie&) const { return Qt::yellow; }

void TFormISEcranSaisieLigne2033B::Quitter(TEditMonnaie& E) {
  // "EditMonnaie" is 11 characters long, so "EditMonnaie247" gives "247".
  const std::string code = E.objectName().toStdString().substr(11, 3);
  const Currency m = MontantEditIS(E);
  const bool vide = m == MontantNonRenseigne;
  FondEdit(E, vide ? CouleurQt(kCouleurBlanc2033B) : CouleurMontant(E));
  // Sub-amounts outside the list, such as 346 or 655 on screen 350, change colour but leave the
  // detail file and the label alone.
  if (std::find(FLigne.AvecLigneStandard.begin(), FLigne.AvecLigneStandard.end(), code) == FLigne.AvecLigneStandard.end())
    return;
  // Typing 1500 in 247 passes the prefix "2033B_DET1-1_", code "247", line "330" and 1500. An
  // emptied edit passes the empty flag with zero, so the unset marker never goes in as an amount.
  LabelMonnaieLigne->SetMontant(EcrireFichierDetailIS(std::string(FLigne.Detail) + "_", code, FLigne.Ligne, false, vide,
                                                      vide ? Currency() : m));
}

void TFormISEcranSaisieLigne2033B::OuvrirDetail() {
  // Two cases end in the message: no function was registered, or the registered one returned null.
  IFenetreEditeurDetail* fenetre = FenetreEditeurDetailIS() ? FenetreEditeurDetailIS()() : nullptr;
  if (fenetre == nullptr) {
    KelMessageDlg::Afficher("La modification détaillée n'est pas disponible !", mtWarning, mbOKSeul);
    return;
  }
  TEditeurDetail& editeur = EditeurDetail();
  editeur.FMillesime = Millesime2033B();
  editeur.FDateFin = FinExercice();
  editeur.FIndiceEtaCode = 0;
  editeur.Charger(CheminFichierDetail(FLigne.Detail, true, editeur.FMillesime, 0));
  // Nothing is stored or reloaded unless the editor is validated.
  if (fenetre->AfficherFeuille(true)) {
    const Currency t = editeur.Total(1);
    EcrireValeurExtraComptable(FLigne.Regroupement, false, t);
    // Under the AGR plan the same total is stored a second time under the plan's own code: RS330
    // goes with AGR_RS_FP.
    if (PlanReferenceDossier() == "AGR") EcrireValeurExtraComptable(FLigne.RegroupementAGR, false, t);
    LabelMonnaieLigne->SetMontant(t);
    // The reload comes after the total is stored, and the label is then set again from the form's
    // amount, which replaces the editor total shown just before.
    FFiche.ChargementRegroupement(true);
    const TFormulaire2033B& f = FFiche.Formulaire();
    LabelMonnaieLigne->SetMontant(std::string(FLigne.Ligne) == "330" ? f.FMt330 : f.FMt350);
  }
}

void TFormISEcranSaisieLigne2033B::Enregistrer() {
  EnregistrerValeursEcranIS(*this, FLigne.Refs);
  // Writes under the same grouping as OuvrirDetail, so the entered amount held by the 2033-B
  // window at closing is the one that remains.
  EcrireValeurExtraComptable(FLigne.Regroupement, false, FFiche.Formulaire().Etat(FLigne.Ligne).Saisi);
}

// The descriptor is filled by position: line, object name, title, grouping, detail file, AGR
// grouping, hidden code, then the two lists. Swapping two strings would still compile.
TFormISEcranSaisie330::TFormISEcranSaisie330(TFormISReintegDeduc2033B& Fiche)
    : TFormISEcranSaisieLigne2033B({"330", "FormISEcranSaisie330", "Ecran de saisie 330", "RS330", "2033B_DET1-1", "AGR_RS_FP", "996",
                                    {{"BIC_2058A_SU", "247", SaisieLigne},
                                     {"BIC_2058A_XR", "248", SaisieLigne},
                                     {"BIC_2058A_SX", "996", SaisieLigne},
                                     {"RS330", "330", TCalcSaisie::csCalcule}},
                                    {"247", "248", "996"}},
                                   Fiche) {}

// 346, 655 and 995 have edits but are absent from the second list, so they write no standard line.
TFormISEcranSaisie350::TFormISEcranSaisie350(TFormISReintegDeduc2033B& Fiche)
    : TFormISEcranSaisieLigne2033B({"350", "FormISEcranSaisie350", "Ecran de saisie 350", "RS350", "2033B_DET2-1", "AGR_RS_FR", "995",
                                    {{"BIC_2058A_ZI", "346", SaisieLigne},
                                     {"BIC_2058A_X9", "655", SaisieLigne},
                                     {"BIC_2058A_YA", "643", SaisieLigne},
                                     {"BIC_2058A_YB", "645", SaisieLigne},
                                     {"BIC_2058A_YC", "647", SaisieLigne},
                                     {"BIC_2058A_YD", "648", SaisieLigne},
                                     {"BIC_2058A_YI", "990", SaisieLigne},
                                     {"BIC_2058A_YL", "649", SaisieLigne},
                                     {"BIC_2058A_YH", "641", SaisieLigne},
                                     {"BIC_2058A_ZM", "995", SaisieLigne},
                                     {"RS350", "350", TCalcSaisie::csCalcule}},
                                    {"643", "645", "647", "648", "641", "990", "649"}},
                                   Fiche) {}

// Defined here because the header only forward-declares TGenerationES, and unique_ptr needs the
// complete type to delete it.
TFormISEcranSaisie350::~TFormISEcranSaisie350() = default;

// False as well before Initialiser has created the engine, so the colour test can call it at any
// time.
bool TFormISEcranSaisie350::CreanceCalculee(Currency& Montant) const {
  return FGenerationCreance != nullptr && MontantTable(FGenerationCreance->FNomTable, "BIC_2058A_ZI", Montant);
}

void TFormISEcranSaisie350::Initialiser() {
  FGenerationCreance = std::make_unique<TGenerationES>();
  FGenerationCreance->FNomTable = "TMP_REGROUP_350_ZI";
  FGenerationCreance->IgnorerExtraComptable1Niveau = true;
  FGenerationCreance->FListeRegroup.push_back("BIC_2058A_ZI");
  // Same periods as the line's engine, whose constructor has already set them.
  FGenerationCreance->SetPeriodes(GenerationES().Periodes());
  FGenerationCreance->FMillesime = Millesime2033B();
  KELBdd::DetruireTableTemp("DB_TEMP", FGenerationCreance->FNomTable);
  DataModuleBDDCommun().RafraichirDBTemp();
  FGenerationCreance->Executer();
  TFormISEcranSaisieLigne2033B::Initialiser();
  // The carry-back receivable computed from the accounts is offered.
  TEditMonnaie* e346 = Edit("346");
  Currency n;
  // Tested after the base has loaded the stored values. With 2000 computed and nothing stored, 346
  // shows 2000 on white; a stored 1500 is kept.
  if (e346->Montant() == MontantNonRenseigne && CreanceCalculee(n)) {
    e346->SetMontant(n);
    FondEdit(*e346, Qt::white);
  }
}

QColor TFormISEcranSaisie350::CouleurMontant(TEditMonnaie& E) const {
  Currency n;
  // White marks an amount still equal to the computed one; changing 2000 to 1800 turns the edit
  // yellow on leaving it.
  if (&E == Edit("346") && CreanceCalculee(n) && n == E.Montant()) return Qt::white;
  return Qt::yellow;
}

void TFormISEcranSaisie350::Enregistrer() {
  TFormISEcranSaisieLigne2033B::Enregistrer();
  // An amount equal to the computed receivable is no override; without a computed one, what was typed stays.
  const Currency m = Edit("346")->Montant();
  Currency n;
  // Runs after the base so that this write is the last one for the grouping. With 2000 computed,
  // 2000 in the edit stores the unset marker and 1500 stores 1500. CreanceCalculee must stay on
  // the left of the test, since it fills n.
  EcrireValeurExtraComptable("BIC_2058A_ZI", false, CreanceCalculee(n) && n == m ? MontantNonRenseigne : m);
}

}  // namespace kel
