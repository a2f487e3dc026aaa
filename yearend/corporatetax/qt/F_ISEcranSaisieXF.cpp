// The box screens XF and K7 (see F_ISEcranSaisieXF.h).
#include "yearend/corporatetax/qt/F_ISEcranSaisieXF.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "reports/LiaisonExcel.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/qt/EcranIS.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie.h"

namespace kel {

namespace {

// Builds entry screens where the sub-box amounts add up to one tax form box, unless an amount
// entered for the box itself replaces the sum. The base class makes the frame and the closing
// hook; each derived constructor then fills FCorps with edits named after the entries of FRefs.
// The first show loads the stored values, and each finished edit refreshes the total label.
// Closing runs Enregistrer, which stores the entries and settles Resultat before the derived class
// writes the box value. Blank and zero stay distinct in the edits and in Resultat, while the
// displayed total turns blank into 0.
constexpr TCalcSaisie SaisieXF = TCalcSaisie::csSaisie;
const Currency BlancXF = MontantNonRenseigne;

// The sub-boxes of XF, their label and their mark grouping under regime "R" and under the others.
struct TSousCaseXF {
  // A null mark means that the sub-box has none under that regime, and Enregistrer passes over it;
  // K3 under "R" is the one case.
  const char *Ref, *Libelle, *MarqueR, *MarqueAutre;
};
// The order here is the order of the rows on screen, whatever the order of FRefs. Each Ref must
// also be in the FRefs of the XF screen: its constructor takes the last edit added as this row's
// edit, and Enregistrer dereferences the edit found by this name.
const TSousCaseXF kSousCasesXF[] = {
    {"K3", "Sociétés investissements\nimmobiliers cotées (art. 44 sexies A)", nullptr, "65C311"},
    {"PA", "Zone de restructuration de la\ndéfense (44 terdecies)", "316F", "65C341"},
    {"0V", "Zone franche urbaine\n(art. 44 octies)", "316O", "65C36"},
    {"1F", "Bassin d'emploi à redynamiser\n(art. 44 duodecies)", "316A", "65C391"},
    {"2F", "Zone franche d'activité\n(art. 44 quaterdecies)", "316E", "65C331"},
    {"PP", "Bassin urbain à dynamiser\n(art. 44 sexdecies)", "316T", "65C351"},
    {"PC", "Zone de revitalisation rurale\n (art. 44 quindecies)", "3131", "65C381"},
    {"PB", "Zone de développement\n prioritaire (art. 44 septdecies)", "316P", "65C361"},
    {"L2", "Entreprises nouvelles 44 sexies", "316S", "65C31"},
    {"L5", "Jeunes entreprises innovantes\n(art. 44 sexies A)", "316C", "65C3"},
    {"HT", "France Ruralités Revitalisation (FRR)\n(art 44 quindecies A)", "316K", "65C371"},
};

}  // namespace

// LabelMonnaieTotal is still null when this returns. The derived constructor has to create it, and
// the edit of the box amount, before Recalculer or Enregistrer can run.
TFormISEcranSaisieSomme::TFormISEcranSaisieSomme(const char* Nom, const char* Titre, std::vector<TRefRegroup> Refs,
                                                 std::string RefBoite, QWidget* Parent)
    : TKELForm(Parent), FRefs(std::move(Refs)), FRefBoite(std::move(RefBoite)) {
  setObjectName(Nom);
  setWindowTitle(QString::fromUtf8(Titre));
  auto* principal = new QVBoxLayout(this);
  FCorps = new QWidget(this);
  // Constructed with FCorps as parent, the grid installs itself as its layout; derived
  // constructors get it back through FCorps->layout().
  new QGridLayout(FCorps);
  principal->addWidget(FCorps);
  auto* fermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  fermer->setObjectName("BitBtnFermer");
  principal->addWidget(fermer, 0, Qt::AlignRight);
  connect(fermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  // Enregistrer is virtual, so the derived version runs and writes the box too. The bool is left
  // alone: storing does not block the closing.
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) { Enregistrer(); };
}

TFormISEcranSaisieSomme::~TFormISEcranSaisieSomme() {
  // The edits are children, destroyed by the QWidget destructor after this class's members are
  // gone. An edit losing the focus at that point could emit editingFinished and run Recalculer on
  // a half-destroyed window.
  for (TEditMonnaie* e : FEdits) disconnect(e, nullptr, this, nullptr);
}

void TFormISEcranSaisieSomme::AjouterEdit(QWidget* Parent, const TRefRegroup& R) {
  auto* e = new TEditMonnaie(Parent);
  e->setObjectName(QString::fromStdString(std::string("EditMonnaie") + R.Ref));
  e->GestionVide = true;
  e->SetMontant(BlancXF);
  // editingFinished comes on Return or loss of focus, so the total does not move with each
  // keystroke.
  connect(e, &QLineEdit::editingFinished, this, [this, e] {
    ColorerEditMonnaie(*e);
    Recalculer();
  });
  // Callers read FEdits.back() right after this call to place the new edit in their grid, so it
  // must stay the last one.
  FEdits.push_back(e);
}

TEditMonnaie* TFormISEcranSaisieSomme::Edit(const std::string& Ref) const {
  for (TEditMonnaie* e : FEdits)
    if (e->objectName().toStdString() == "EditMonnaie" + Ref) return e;
  // Null when no edit bears the name, as for WL2, whose amount is held in a label.
  return nullptr;
}

// The entered box amount is left out, as it replaces the sum and is not a part of it.
std::vector<Currency> TFormISEcranSaisieSomme::Montants() const {
  std::vector<Currency> m;
  for (TEditMonnaie* e : FEdits)
    if (e->objectName().toStdString() != "EditMonnaie" + FRefBoite) m.push_back(MontantEditIS(*e));
  return m;
}

Currency TFormISEcranSaisieSomme::Total() const {
  const Currency t = SommeMontants(Montants());
  // With 0 in place of blank, this result no longer tells "nothing entered" from "adds up to
  // zero"; Enregistrer looks at the amounts themselves for that.
  return t == BlancXF ? Currency() : t;
}

void TFormISEcranSaisieSomme::Recalculer() { LabelMonnaieTotal->SetMontant(Total()); }

void TFormISEcranSaisieSomme::Initialiser() {
  ChargerValeursEcranIS(*this, FRefs);
  Recalculer();
  // An entered box amount equal to the total is no entry of its own.
  TEditMonnaie* boite = Edit(FRefBoite);
  // With sub-boxes 1000 and 500, a stored box of 1500 is cleared, so a later change to a sub-box
  // carries through to the result. A stored 1400 stays as an override. Left in place, the 1500
  // would act as an override and freeze the box.
  if (boite != nullptr && MontantEditIS(*boite) == Total()) {
    boite->SetMontant(BlancXF);
    ColorerEditMonnaie(*boite);
  }
  FInitialise = true;
}

void TFormISEcranSaisieSomme::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  // A window hidden and shown again gets another show event; loading again would replace amounts
  // typed since. A direct call to Initialiser before the first show also counts.
  if (!FInitialise) Initialiser();
}

void TFormISEcranSaisieSomme::Enregistrer() {
  EnregistrerValeursEcranIS(*this, FRefs);
  const Currency saisi = MontantEditIS(*Edit(FRefBoite));
  const std::vector<Currency> m = Montants();
  const bool montant = std::any_of(m.begin(), m.end(), [](Currency C) { return C != BlancXF; });
  // Sub-boxes 1000 and 500 with a box entry of 1400 give 1400; with a blank box entry, 1500; with
  // everything blank, blank. A 0 entered for the box is an override and gives 0.
  Resultat = saisi != BlancXF ? saisi : (montant ? Total() : BlancXF);
}

TFormISEcranSaisieXF::TFormISEcranSaisieXF(QWidget* Parent)
    : TFormISEcranSaisieSomme("FormISEcranSaisieXF", "Ecran de saisie XF",
                              {{"BIC_2058A_HT", "HT", SaisieXF}, {"BIC_2058A_L2", "L2", SaisieXF}, {"BIC_2058A_L5", "L5", SaisieXF},
                               {"BIC_2058A_K3", "K3", SaisieXF}, {"BIC_2058A_PA", "PA", SaisieXF}, {"BIC_2058A_0V", "0V", SaisieXF},
                               {"BIC_2058A_1F", "1F", SaisieXF}, {"BIC_2058A_2F", "2F", SaisieXF}, {"BIC_2058A_PC", "PC", SaisieXF},
                               {"BIC_2058A_XF", "XF", SaisieXF}, {"BIC_2058A_PP", "PP", SaisieXF}, {"BIC_2058A_PB", "PB", SaisieXF}},
                              "XF", Parent) {
  auto* g = static_cast<QGridLayout*>(FCorps->layout());
  g->addWidget(new QLabel(QString::fromUtf8("Abattement sur le bénéfice et exonérations"), FCorps), 0, 0, 1, 3);
  int ligne = 1;
  for (const TSousCaseXF& s : kSousCasesXF) {
    // The edit is created from the FRefs entry of the same name, so its storage code is written
    // once, in the constructor's list.
    for (const TRefRegroup& r : FRefs)
      if (std::string(r.Ref) == s.Ref) AjouterEdit(FCorps, r);
    // Each sub-box by its code on the form (the edit of 2F is box XC's), its label on two lines.
    auto* code = new QLabel(std::string(s.Ref) == "2F" ? QString("XC") : QString(s.Ref), FCorps);
    code->setObjectName(QString("LabelCode") + s.Ref);
    g->addWidget(code, ligne, 0);
    auto* libelle = new QLabel(QString::fromUtf8(s.Libelle), FCorps);
    libelle->setObjectName(QString("LabelLib") + s.Ref);
    g->addWidget(libelle, ligne, 1);
    g->addWidget(FEdits.back(), ligne++, 2);
  }
  LabelMonnaieTotal = new TLabelMonnaie(FCorps);
  LabelMonnaieTotal->setObjectName("LabelMonnaieTotXF");
  g->addWidget(new QLabel(QString::fromUtf8("Total abattement sur le bénéfice et exonérations  XF"), FCorps), ligne, 0, 1, 2);
  g->addWidget(LabelMonnaieTotal, ligne++, 2);
  // XF has no row in kSousCasesXF, so its edit is added apart, after the total it can override.
  AjouterEdit(FCorps, {"BIC_2058A_XF", "XF", SaisieXF});
  g->addWidget(new QLabel(QString::fromUtf8("Montant XF saisie"), FCorps), ligne, 0, 1, 2);
  g->addWidget(FEdits.back(), ligne, 2);
}

void TFormISEcranSaisieXF::Enregistrer() {
  // Must come first: it sets Resultat, which is written at the end.
  TFormISEcranSaisieSomme::Enregistrer();
  const bool r = ImpositionDossier() == 'R';
  const int32_t mois = MoisRevisionIS();
  for (const TSousCaseXF& s : kSousCasesXF) {
    const char* marque = r ? s.MarqueR : s.MarqueAutre;
    // No mark is written or removed here when the regime has none.
    if (marque == nullptr) continue;
    const Currency m = MontantEditIS(*Edit(s.Ref));
    // A zero amount counts as unused, like a blank one. The write takes place in both cases, so
    // the mark follows the amount when it is removed.
    EcrireLibelleExtraComptable(CodeStatRegroupement(marque), (m != BlancXF && m != Currency()) ? "X" : "", mois);
  }
  // Uses the same code as the box edit's entry in FRefs, so the next opening can find a plain
  // total there, which Initialiser clears.
  EcrireValeurExtraComptable("BIC_2058A_XF", false, Resultat);
}

// The box is stored under BIC_2058A_WL but its edit is named K7, the name given as FRefBoite.
TFormISEcranSaisieWL::TFormISEcranSaisieWL(QWidget* Parent)
    : TFormISEcranSaisieSomme("FormISEcranSaisieWL", "Ecran de saisie K7",
                              {{"BIC_2058A_WL2", "WL2", SaisieXF}, {"BIC_2058A_L7", "L7", SaisieXF}, {"BIC_2058A_WL", "K7", SaisieXF}}, "K7",
                              Parent) {
  auto* g = static_cast<QGridLayout*>(FCorps->layout());
  g->addWidget(new QLabel(QString::fromUtf8("Quote-part"), FCorps), 0, 0, 1, 3);
  g->addWidget(new QLabel(QString::fromUtf8("Bénéfices réalisés par une société de personnes ou un GIE"), FCorps), 1, 0);
  LabelMonnaieSaisWL2 = new TLabelMonnaie(FCorps);
  LabelMonnaieSaisWL2->setObjectName("LabelMonnaieSaisWL2");
  LabelMonnaieSaisWL2->GestionVide = true;
  LabelMonnaieSaisWL2->SetMontant(BlancXF);
  g->addWidget(LabelMonnaieSaisWL2, 1, 1);
  BitBtnWL2 = new QPushButton("WL", FCorps);
  BitBtnWL2->setObjectName("BitBtnWL2");
  g->addWidget(BitBtnWL2, 1, 2);
  connect(BitBtnWL2, &QPushButton::clicked, this, [this] { OuvrirDetailWL2(); });
  AjouterEdit(FCorps, {"BIC_2058A_L7", "L7", SaisieXF});
  g->addWidget(new QLabel(QString::fromUtf8("Résultats bénéficaires visés à l'article 209 B du CGI"), FCorps), 2, 0);
  g->addWidget(FEdits.back(), 2, 1);
  LabelMonnaieTotal = new TLabelMonnaie(FCorps);
  LabelMonnaieTotal->setObjectName("LabelMonnaieTotK7");
  g->addWidget(new QLabel(QString::fromUtf8("Total quote-part K7"), FCorps), 3, 0);
  g->addWidget(LabelMonnaieTotal, 3, 1);
  AjouterEdit(FCorps, {"BIC_2058A_WL", "K7", SaisieXF});
  g->addWidget(new QLabel(QString::fromUtf8("Montant K7 saisie"), FCorps), 4, 0);
  g->addWidget(FEdits.back(), 4, 1);
}

// The inherited version reads only FEdits and would miss WL2, whose amount is in a label.
std::vector<Currency> TFormISEcranSaisieWL::Montants() const { return {LabelMonnaieSaisWL2->Montant(), MontantEditIS(*Edit("L7"))}; }

void TFormISEcranSaisieWL::OuvrirDetailWL2() {
  if (GenES == nullptr) {
    KelMessageDlg::Afficher("Le calcul des regroupements n'est pas disponible !", mtWarning, mbOKSeul);
    return;
  }
  TFormISEcranSaisie detail(this);
  detail.Saisie.GenES = GenES;
  detail.Saisie.Ref = "WL2";
  detail.Saisie.Etat = "2058-A";
  detail.Saisie.RegCode = "BIC_2058A_WL2";
  ExecuterModal(detail);
  const Currency r = detail.Resultat();
  LabelMonnaieSaisWL2->SetMontant(r == detail.Saisie.TotalCalcule() ? BlancXF : r);
  ColorerLabelMonnaie(*LabelMonnaieSaisWL2);
  // Setting a label emits no editingFinished, so the total has to be refreshed by hand.
  Recalculer();
}

void TFormISEcranSaisieWL::Enregistrer() {
  // Sums through the Montants override, so WL2 is counted, and sets Resultat for the write below.
  TFormISEcranSaisieSomme::Enregistrer();
  EcrireValeurExtraComptable("BIC_2058A_WL", false, Resultat);
}

}  // namespace kel
