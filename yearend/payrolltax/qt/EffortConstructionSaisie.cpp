// The construction-effort window (see EffortConstructionSaisie.h).
#include "yearend/payrolltax/qt/EffortConstructionSaisie.h"

#include "accounting/ValeursRevision.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "ui/SaisieMontant.h"
#include "yearend/payrolltax/qt/F_TSAsOutils.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/payrolltax/qt/EffortConstructionEdition.h"
#include "yearend/payrolltax/qt/EffortConstructionParametrage.h"

namespace kel {

// Lays out both columns and wires their edits; the amounts come later, in PreparerFeuille. Grille,
// Principal and the Ajouter... helpers are inherited from the base window.
TFormPECP_PartEmpEffortConst::TFormPECP_PartEmpEffortConst(QWidget* Parent)
    : TFicheSaisieTaxeExercices(Parent, "FormPECP_PartEmpEffortConst", ReferenceEcrPEC, coEffortConstruction) {
  QGridLayout* grille = Grille;
  // Column c uses grid columns 1 + 2 * c and 2 + 2 * c, so the previous exercise has 1 and 2 and
  // the current one 3 and 4; grid column 0 is left for the captions.
  for (int c = 0; c < 2; ++c) {
    grille->addWidget(new QLabel("1/9", this), 1, 1 + 2 * c, Qt::AlignCenter);
    grille->addWidget(new QLabel("8/9", this), 1, 2 + 2 * c, Qt::AlignCenter);
  }
  const char* const lignes[] = {"Base",       "Abattement",       "Déduction abattement",   "Base après abattement", "Taux",
                                "Montant dû", "Total montant dû", "Total montant dû saisi", "Déjà payé",             "Reste à payer"};
  // Caption l sits on grid row 2 + l, and the row numbers passed below have to agree with it:
  // "Déjà payé" is index 8, hence row 10.
  for (int l = 0; l < 10; ++l) grille->addWidget(new QLabel(QString::fromUtf8(lignes[l]), this), 2 + l, 0);
  for (int c = 0; c < 2; ++c) {
    TColonne& x = Colonnes[c];
    const std::string cote = c == 0 ? "Precedent" : "EnCours";
    const auto edit = [&](const std::string& Nom, int Ligne, int Place) { return AjouterSaisie(Nom, Ligne, c, Place); };
    const auto label = [&](const std::string& Nom, int Ligne, int Place) { return AjouterCalcul(Nom, Ligne, c, Place); };
    for (int p = 0; p < 2; ++p) {
      const std::string part = p == 0 ? "19" : "89";
      // The widget's name ends with the side of the window, whereas the stored field written below
      // ends with "_N" and the suffix of the exercise. The two are not interchangeable.
      x.Base[p] = edit("PEC_BASE_" + part + "_" + cote, 2, p);
      x.TauxAbattement[p] = label("LabelMonnaieTxAbat" + part + cote, 3, p);
      x.DeductionAbattement[p] = label("LabelMonnaieMtDedAbat" + part + cote, 4, p);
      x.BaseAbattue[p] = label("LabelMonnaieBaseAbat" + part + cote, 5, p);
      x.Taux[p] = label("LabelMonnaieTaux" + part + cote, 6, p);
      x.MontantDuPart[p] = label("LabelMonnaieMtDu" + part + cote, 7, p);
      // The amount is written before the recalculation because RecalculerTout reads the stored
      // columns, not the edits. The suffix is looked up when the edit is left, since no column has
      // one yet at construction.
      connect(x.Base[p], &QLineEdit::editingFinished, this, [this, c, p, part] {
        ts_qt::Executer([&] {
          EnregistrerMontantPEC("PEC_BASE_" + part + "_N", Colonnes[c].Suffixe, LireMontantORI(*Colonnes[c].Base[p]));
          RecalculerTout();
        });
      });
    }
    // The totals apply to the whole column, not to one part, and are placed on its right-hand
    // side, under 8/9.
    x.TotalMontantDu = label("LabelMonnaieTotMtDuCalc" + cote, 8, 1);
    x.MontantDu = edit("PEC_MT_DU_" + cote, 9, 1);
    AjouterDejaPaye(c, 10);
    x.ResteAPayer = label("LabelMonnaieResteAPayeFor" + cote, 11, 1);
    connect(x.MontantDu, &QLineEdit::editingFinished, this, [this, c] {
      ts_qt::Executer([&] {
        EnregistrerMontantPEC("PEC_MT_DU_N", Colonnes[c].Suffixe, LireMontantORI(*Colonnes[c].MontantDu));
        RecalculerTout();
      });
    });
  }
  Principal->addLayout(grille);
  AjouterBoutons(nullptr, 743, 392);
}

// The settings are written by the time ShowModal returns: the radio choices when clicked, the rest
// when the window closes.
void TFormPECP_PartEmpEffortConst::Parametrer() {
  TFormPECP_Parametrage p(this);
  p.ShowModal();
}

// The statement is computed from the tables, so it shows the amounts written so far, not one still
// being typed.
void TFormPECP_PartEmpEffortConst::Editer() {
  TFormEditionPartEmpEffConstruction e(this);
  e.LancerEdition(diPrevu);
}

void TFormPECP_PartEmpEffortConst::PreparerFeuille() {
  setWindowTitle(QString::fromStdString("Participation des employeurs à l'effort de construction au " + DateToStr(DateRevision())));
  PreparerTauxPEC();
  ChargerRacines("PEC_PARAM", "PEC_RAC_CHG");
  FEtat = ColonnesDossierPEC();
  const bool apres = FEtat.ApresFinExercice;
  // Hands the columns their suffixes; the loop below reads storage through x.Suffixe and so cannot
  // come earlier.
  PreparerColonnes(apres, FEtat.SufPrecedent, FEtat.SufEnCours);
  for (TColonne& x : Colonnes) {
    const TColonnePEC stocke = LireColonnePEC(x.Suffixe);
    for (int p = 0; p < 2; ++p) AfficherMontantORI(*x.Base[p], p == 0 ? stocke.Base19 : stocke.Base89);
    AfficherMontantORI(*x.MontantDu, stocke.MontantDuSaisi);
    // An absent payment is shown as empty, which keeps it distinct from a stored payment of 0.
    x.DejaPaye->SetMontant(stocke.DejaPaye.value_or(MontantVide));
  }
  TColonne& e = Colonnes[1];
  // The computed labels are greyed along with the edits. This is more than appearance for
  // ResteAPayer: ColonneEcriture reads its enabled state to tell whether the column takes part in
  // the entry.
  std::vector<QWidget*> courant = {e.TotalMontantDu, e.MontantDu, e.Detail, e.DejaPaye, e.ResteAPayer};
  for (int p = 0; p < 2; ++p)
    for (QWidget* w : std::initializer_list<QWidget*>{e.Base[p], e.TauxAbattement[p], e.DeductionAbattement[p], e.BaseAbattue[p], e.Taux[p],
                                                      e.MontantDuPart[p]})
      courant.push_back(w);
  for (QWidget* w : courant) w->setEnabled(FEtat.EnCoursOuvert);
  // The previous column closed: a first exercise the analysis does not show, before the exercise end.
  const TColonnesAnaCptCharge colonnes = RenvoitDatesColonnes(ReferenceEcrPEC);
  // The three conditions must all hold to close the column. Once the revision date is past the
  // exercise end, the previous column is exercise N itself, so it stays open even in a dossier
  // with no exercise N-1.
  const bool precedentOuvert = !(DebutExerciceNMoins(1) == 0 && !colonnes.AffColN_1 && !apres);
  TColonne& p = Colonnes[0];
  if (!precedentOuvert) LabelTaxePrecedent->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{p.Base[0], p.Base[1], p.Detail, p.MontantDu}) w->setEnabled(precedentOuvert);
  TerminerPreparation();
}

// Recomputes both columns from what is stored, so an edit has to be written before this is called.
// Stocke and Resultat are kept because the entry is later built from them.
void TFormPECP_PartEmpEffortConst::RecalculerTout() {
  for (TColonne& x : Colonnes) {
    x.Stocke = LireColonnePEC(x.Suffixe);
    x.Resultat = CalculerColonnePEC(x.Stocke);
    const Currency taux[2] = {x.Stocke.Taux19, x.Stocke.Taux89};
    const Currency deduction[2] = {x.Resultat.Deduction19, x.Resultat.Deduction89};
    const Currency base[2] = {x.Resultat.BaseAbattue19, x.Resultat.BaseAbattue89};
    const Currency du[2] = {x.Resultat.MontantDu19, x.Resultat.MontantDu89};
    for (int p = 0; p < 2; ++p) {
      // The abatement rate is the same for both parts and is simply shown twice; the deduction,
      // base, rate and amount due differ by part.
      x.TauxAbattement[p]->setText(TexteMontantORI(x.Resultat.TauxAbattement));
      x.DeductionAbattement[p]->setText(TexteMontantORI(deduction[p]));
      x.BaseAbattue[p]->setText(TexteMontantORI(base[p]));
      x.Taux[p]->setText(TexteMontantORI(taux[p]));
      x.MontantDuPart[p]->setText(TexteMontantORI(du[p]));
    }
    x.TotalMontantDu->setText(TexteMontantORI(x.Resultat.TotalMontantDu));
    // The balance is a whole number of euros, so it is shown without the decimals of the other
    // amounts.
    x.ResteAPayer->setText(QString::number(x.Resultat.ResteAPayer));
  }
  // Set by every recalculation, even one that changed no figure.
  FModeModif = true;
}

void TFormPECP_PartEmpEffortConst::EnregistrerDejaPayeStocke(const std::string& Suffixe, const std::optional<Currency>& Montant) {
  EnregistrerDejaPayePEC(Suffixe, Montant);
}

// Packs the last computed figures of one column for the entry, so RecalculerTout must have run
// since the last change. The enabled state of the balance label serves as the column's active
// flag.
TColonneEcriturePEC TFormPECP_PartEmpEffortConst::ColonneEcriture(int Numero) const {
  const TColonne& x = Colonnes[Numero];
  return {x.Resultat.ResteAPayer, x.Resultat.MontantDu89, x.Stocke.DejaPaye, x.Stocke.ModeLiberatoire,
          Numero == 0 ? FEtat.AnneePrecedent : FEtat.AnneeEnCours, x.ResteAPayer->isEnabled()};
}

// Both balances have to be exactly zero. A negative one, say -120 after an overpayment, still
// counts as something to enter.
bool TFormPECP_PartEmpEffortConst::AucuneEcriture() { return ColonneEcriture(0).ResteAPayer == 0 && ColonneEcriture(1).ResteAPayer == 0; }

// The accounts are read at this moment, so a change made in the settings window is taken into
// account.
void TFormPECP_PartEmpEffortConst::PreparerEcriture(TGenererEcritureAssistant& Gen) {
  PreparerEcriturePEC(Gen, LireComptesPEC(), FEtat, ColonneEcriture(0), ColonneEcriture(1));
}

}  // namespace kel
