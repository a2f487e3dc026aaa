// The box screens XE and XW (see F_IS_EcranSaisieXE.h).
#include "yearend/corporatetax/qt/F_IS_EcranSaisieXE.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

#include "accounting/ValeursRevision.h"
#include "booklet/engine/U_Generation.h"
#include "dossier/CreationTableBalArc.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Format.h"
#include "reports/LiaisonExcel.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/LignesIS.h"
#include "yearend/corporatetax/TableDetailIS.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"
#include "yearend/corporatetax/qt/ApercuPageCerfaIS.h"
#include "yearend/corporatetax/qt/EcranIS.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie.h"

namespace kel {

namespace {

// Drives two sibling screens from a table of sub-boxes: each one gets a computed amount, possibly
// an entered amount that takes its place, and a button to its detail entry or form page. The
// shared base class sets up the generator in its constructor, gives it its periods on first show,
// then lets Rafraichir run it, read the amounts back from the temporary table and flag in red
// those that disagree with their detail. Total adds up the amounts in force and is copied to
// Resultat when the window closes. The derived classes supply the sub-boxes and what is particular
// to each.
constexpr TCalcSaisie CalculeXE = TCalcSaisie::csCalcule;
constexpr TCalcSaisie CalculeSaisiXE = TCalcSaisie::csCalculeEtSaisie;

void Rouge(TLabelMonnaie& L) {
  QPalette p = L.palette();
  p.setColor(QPalette::Window, Qt::red);
  p.setColor(QPalette::WindowText, Qt::white);
  L.setPalette(p);
  // A plain label does not paint its palette background unless this is switched on, so the red
  // would not show.
  L.setAutoFillBackground(true);
}

}  // namespace

TFormIS_EcranSaisieSousCases::TFormIS_EcranSaisieSousCases(const char* Nom, const char* Titre, const char* Table,
                                                           std::vector<TSousCase> SousCases, QWidget* Parent)
    : TKELForm(Parent), FSousCases(std::move(SousCases)), FGenerationES(std::make_unique<TGenerationES>()) {
  setObjectName(Nom);
  setWindowTitle(QString::fromUtf8(Titre));
  FGenerationES->FNomTable = Table;
  FGenerationES->IgnorerExtraComptable1Niveau = true;
  // Converted periods balanced on the rounding-difference accounts.
  if (FGenerationES->CreationTableBalArc() != nullptr) FGenerationES->CreationTableBalArc()->Equilibrer = true;
  // The generator works from the same codes as the rows, so a sub-box added to the list is
  // computed without any other change here.
  for (const TSousCase& s : FSousCases) FGenerationES->FListeRegroup.push_back(s.Ref.RegCode);
  auto* principal = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  principal->addLayout(g);
  int ligne = 0;
  for (const TSousCase& s : FSousCases) {
    const std::string ref = s.Ref.Ref;
    g->addWidget(new QLabel(QString::fromUtf8(s.Libelle), this), ligne, 0);
    auto* calc = new TLabelMonnaie(this);
    calc->setObjectName(QString::fromStdString("LabelMonnaieCalc" + ref));
    calc->GestionVide = true;
    calc->SetMontant(MontantNonRenseigne);
    FCalc[ref] = calc;
    g->addWidget(calc, ligne, 1);
    // The entered amount goes into the same grid cell as the computed one, and
    // BasculerLabelsMonnaie is called whenever it is set. Computed-only sub-boxes have no entry in
    // FSais, so code that uses FSais.at must leave them out first.
    if (s.Ref.CalcSaisie != CalculeXE) {
      auto* sais = new TLabelMonnaie(this);
      sais->setObjectName(QString::fromStdString("LabelMonnaieSais" + ref));
      sais->GestionVide = true;
      sais->SetMontant(MontantNonRenseigne);
      FSais[ref] = sais;
      g->addWidget(sais, ligne, 1);
    }
    // A button per sub-box: its detail entry, or its form page.
    auto* b = new QPushButton(QString::fromStdString(ref), this);
    b->setObjectName(QString::fromStdString("XPBitBtn" + ref));
    // The reference is captured by value, because the loop variable is gone by the time the button
    // is clicked.
    if (s.Tableau)
      connect(b, &QPushButton::clicked, this, [this, ref] { OuvrirPage(ref); });
    else
      connect(b, &QPushButton::clicked, this, [this, ref] { OuvrirDetail(ref); });
    FBoutons[ref] = b;
    g->addWidget(b, ligne, 2);
    ++ligne;
  }
  LabelMonnaieTotal = new TLabelMonnaie(this);
  LabelMonnaieTotal->setObjectName("LabelMonnaieTotal");
  g->addWidget(new QLabel(QString::fromStdString(std::string("Total ") + (std::string(Table) == "TMP_REGROUP_IS_XE" ? "XE" : "XW")), this),
               ligne, 0);
  g->addWidget(LabelMonnaieTotal, ligne, 1);
  auto* fermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  fermer->setObjectName("BitBtnFermer");
  principal->addWidget(fermer, 0, Qt::AlignRight);
  connect(fermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // The total is taken at the moment of closing, so it includes every detail entry made while the
  // window was open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) { Resultat = Total(); };
}

TFormIS_EcranSaisieSousCases::~TFormIS_EcranSaisieSousCases() = default;

void TFormIS_EcranSaisieSousCases::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  if (FInitialise) return;
  // Set before the refresh, which may open a message box: another show event meanwhile does not
  // start the work again.
  FInitialise = true;
  // The periods must be in place before Rafraichir runs the generator.
  FGenerationES->SetPeriodes(TFormulaire2058A::PeriodesEnCours());
  Rafraichir(true);
}

// Runs the generator, reloads both amounts of each sub-box and counts the ones to check. It starts
// from an empty count and map, so a difference since settled is no longer counted. Avertir only
// governs the closing message, not the red marks.
void TFormIS_EcranSaisieSousCases::Rafraichir(bool Avertir) {
  FNbSomVerif = 0;
  FAVerifier.clear();
  FGenerationES->Executer();
  DataModuleBDDCommun().RafraichirDBTemp();
  for (const TSousCase& s : FSousCases) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        DataModuleBDDCommun().DatabaseTEMP(),
        Format("SELECT N FROM %s WHERE REG_CODE = %s", FGenerationES->FNomTable, KELValSQLJet::Instance().Texte(s.Ref.RegCode)));
    // A row with a NULL amount blanks the label; without a row, the label keeps what it showed.
    if (!q->Eof()) FCalc.at(s.Ref.Ref)->SetMontant(q->FieldByName("N").IsNull() ? MontantNonRenseigne : q->FieldByName("N").AsCurrency());
  }
  for (const TSousCase& s : FSousCases) {
    if (s.Ref.CalcSaisie == CalculeXE) continue;
    const std::string ref = s.Ref.Ref;
    TLabelMonnaie& calc = *FCalc.at(ref);
    TLabelMonnaie& sais = *FSais.at(ref);
    bool aVerifier = false;
    const Currency v = LireValeurExtraComptable(CodeStatRegroupement(s.Ref.RegCode), 0, -1);
    sais.SetMontant(v);
    ColorerLabelMonnaie(sais);
    // Nothing entered: the detail total is compared with the computed amount. With 1 200 computed
    // and a detail of 1 000, the computed label turns red; a blank detail total raises nothing.
    if (v == MontantNonRenseigne) {
      const Currency t = TotalLigneImpotSociete(ref, "2058-A");
      aVerifier = t != MontantNonRenseigne && t != calc.Montant();
    } else if (!s.Tableau) {
      Currency detail = MontantNonRenseigne;
      // WE, WG and WJ have their totals recalculated through the generator, each with its own
      // detail source; the others use the stored total of the line.
      if (ref == "WE")
        detail = TotalRecalculeLigneIS("TMP_IS_REF", "", "WE", "", {"BIC_2058A_WE_CB", "BIC_2058A_WE_ICC", "BIC_2058A_WE_IMMO"},
                                       *FGenerationES, "2058-A");
      else if (ref == "WG")
        detail = TotalRecalculeLigneIS("TMP_IS_REF", "TVTS", "WG", "", {}, *FGenerationES, "2058-A");
      else if (ref == "WJ")
        detail = TotalRecalculeLigneIS("TMP_IS_REF", "BIC_2058A_WJ", "WJ", "", {}, *FGenerationES, "2058-A");
      else
        detail = TotalLigneImpotSociete(ref, "2058-A");
      if (detail != v) {
        // Red goes on after ColorerLabelMonnaie has set the usual colour, so that it is the one
        // that stays.
        Rouge(sais);
        FAVerifier[ref] = true;
        ++FNbSomVerif;
      }
    }
    BasculerLabelsMonnaie(sais, calc);
    if (aVerifier) {
      Rouge(calc);
      FAVerifier[ref] = true;
      // The two checks exclude each other for a given sub-box, so each adds at most 1 to the count
      // and the message gives a number of sub-boxes.
      ++FNbSomVerif;
    }
  }
  LabelMonnaieTotal->SetMontant(Total());
  if (Avertir && FNbSomVerif > 0)
    KelMessageDlg::Afficher(Format("Pensez à vérifier %d somme(s) !", FNbSomVerif), mtWarning, mbOKSeul);
}

Currency TFormIS_EcranSaisieSousCases::Total() const {
  Currency t;
  for (const TSousCase& s : FSousCases) {
    const TLabelMonnaie* sais = LabelSais(s.Ref.Ref);
    // An entered amount replaces the computed one, even when it is 0; only a blank lets the
    // computed amount through. With WD computed 300 but entered 500, and WE computed 200 with
    // nothing entered, the total is 700. A sub-box blank on both sides adds nothing.
    const Currency m = (sais != nullptr && sais->Montant() != MontantNonRenseigne) ? sais->Montant() : FCalc.at(s.Ref.Ref)->Montant();
    if (m != MontantNonRenseigne) t += m;
  }
  return t;
}

// Does nothing by default; a screen whose list has sub-boxes with a form page must override it, or
// their buttons have no effect.
void TFormIS_EcranSaisieSousCases::OuvrirPage(const std::string&) {}

void TFormIS_EcranSaisieSousCases::OuvrirDetail(const std::string& Ref) {
  const TSousCase* s = nullptr;
  for (const TSousCase& x : FSousCases)
    if (Ref == x.Ref.Ref && !x.Tableau) s = &x;
  if (s == nullptr) return;
  TFormISEcranSaisie ecran(this);
  // The entry window borrows the generator, which this screen goes on owning; the window is local
  // and modal, so it is gone before the generator can be.
  ecran.Saisie.GenES = FGenerationES.get();
  ecran.Saisie.Ref = Ref;
  ecran.Saisie.Etat = "2058-A";
  ecran.Saisie.RegCode = s->Ref.RegCode;
  ecran.Saisie.AffPanelRB = Ref == "RA";
  ExecuterModal(ecran);
  TLabelMonnaie& sais = *FSais.at(Ref);
  const Currency r = ecran.Resultat();
  // A result equal to the computed total is not kept as an entry. With 800 computed, a result of
  // 800 blanks the entered label and the computed amount counts again, while 950 stays as an
  // entered amount.
  sais.SetMontant(r == ecran.Saisie.TotalCalcule() ? MontantNonRenseigne : r);
  ColorerLabelMonnaie(sais);
  BasculerLabelsMonnaie(sais, *FCalc.at(Ref));
  LabelMonnaieTotal->SetMontant(Total());
}

// Each entry holds the regrouping code, reference and kind of amount, then the form-page flag and
// the caption. The code cannot be worked out from the reference: WG is computed from TVTS.
TFormIS_EcranSaisieXE::TFormIS_EcranSaisieXE(QWidget* Parent)
    : TFormIS_EcranSaisieSousCases(
          "FormIS_EcranSaisieXE", "Ecran de saisie XE", "TMP_REGROUP_IS_XE",
          {{{"BIC_2058A_WD", "WD", CalculeSaisiXE}, false, "Avantages personnels non déductibles * (sauf amortissements à porter ligne ci-dessous)"},
           {{"BIC_2058A_WE", "WE", CalculeSaisiXE}, false, "Amortissements excédentaires (Art. 39-4 du C.G.I) et autres amortissements non déductibles"},
           {{"BIC_2058A_WF", "WF", CalculeSaisiXE}, false, "Autres charges et dépenses somptuaires (art. 39-4 du C.G.I.)"},
           {{"TVTS", "WG", CalculeSaisiXE}, false, "Taxe sur les véhicules des sociétés (entreprise à l'IS)"},
           {{"BIC_2058A_RA", "RA", CalculeSaisiXE}, false, "Fraction des loyers à réintégrer dans le cadre d'un crédit-bail immobilier et de levée d'option"}},
          Parent) {
  // The WG detail opens only for a dossier whose taxation is 'S'; for others the button stays
  // visible but greyed. The base constructor has already filled FBoutons at this point.
  FBoutons.at("WG")->setEnabled(ImpositionDossier() == 'S');
}

// WI and XX are computed only and lead to form pages, so they never get an entered amount; WJ and
// XZ can be entered and open the detail window.
TFormIS_EcranSaisieXW::TFormIS_EcranSaisieXW(QWidget* Parent)
    : TFormIS_EcranSaisieSousCases(
          "FormIS_EcranSaisieXW", "Ecran de saisie XW", "TMP_REGROUP_IS_XW",
          {{{"BIC_2058B_YN", "WI", CalculeXE}, true, "Provisions et charges à payer non déductibles (cf. tableau n° 2058-B, cadre III)*"},
           {{"BIC_2058A_XX", "XX", CalculeXE}, true, "Charges à payer liées à des états et territoires non coopératifs non déductibles (cf. tableau 2067-BIS)"},
           {{"BIC_2058A_WJ", "WJ", CalculeSaisiXE}, false, "Amendes et pénalités"},
           {{"BIC_2058A_XZ", "XZ", CalculeSaisiXE}, false, "Charges financières (art. 39-1-3° et 212 bis)"}},
          Parent),
      // The pages' fields are stored in the yearly value (EC_V0), computed over exercise N alone.
      FApercu(std::make_unique<TApercuPageCerfaIS>(false)) {}

TFormIS_EcranSaisieXW::~TFormIS_EcranSaisieXW() = default;

void TFormIS_EcranSaisieXW::OuvrirPage(const std::string& Ref) {
  ExecuterActionFenetre([this, &Ref] {
    if (Ref == "WI")
      FApercu->PrevisualiserEtats({{"2058B-1.vre", "Déficits, indemnités pour congés à payer et provisions non déductibles"}}, true);
    else if (Ref == "XX")
      FApercu->PrevisualiserEtats(
          {{"2067BIS-1.vre", "Relevé des frais non déductibles liés à des états et territoires non coopératifs"}}, true);
  });
  // Entries made in a page can change the computed amounts, so everything is generated, read and
  // checked again once it closes, with the warning shown if differences remain.
  Rafraichir(true);
}

}  // namespace kel
