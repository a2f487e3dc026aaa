// The rationalisation of the fiscal allowances (see RatioDotFisc.h).
#include "assets/yearend/RatioDotFisc.h"

#include <memory>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/CalculImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "assets/maintenance/OutilsMaintenance.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// First allowance of a computed plan, or zero when the plan has no line, so callers may pass an
// economic plan that came back empty.
Currency Premiere(const TEnregImmo& R) { return R.Dotation.Count() > 0 ? R.Dotation.LMontants(0) : Currency(); }

// Brings the minimum's mark and the derogatory part back in line with DotFisc. A row loaded with a
// manual amount gets no derogatory part while its allowance is non-zero and differs from the
// economic one. With DotFisc 1,200 and AmortEco 1,000, AmortDero is 200 when MtDotFis is 0, but 0
// when MtDotFis is 900.
void Deroger(TLigneRatioDotFisc& L) {
  L.ChkAmortMin = L.AmortMin == L.DotFisc;
  L.AmortDero = L.DotFisc != Currency() && L.DotFisc != L.AmortEco && L.MtDotFis != Currency()
                    ? Currency()
                    : L.DotFisc - L.AmortEco;
}

}  // namespace

std::vector<TLigneRatioDotFisc> ChargerRatioDotFisc(TAttente* Attente) {
  std::vector<TLigneRatioDotFisc> lignes;
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "PrimaryKey", true, mcPartiel);
  if (Attente) Attente->SetValeurMax(t->RecordCount());
  int position = 0;
  for (t->First(); !t->Eof(); t->Next()) {
    if (Attente) Attente->SetPosition(++position);
    const std::string num = t->FieldByName("IM_NUM").AsString();
    TCalculImmo calcul(num, FinExercice(), MonnaieDossier(), false, 1, true, false, false, 40);
    calcul.SetPrendreSortie(false);
    calcul.SetDataSet(t.get());
    calcul.Executer();
    const TEnregImmo& fis = calcul.ImmoFiscal();
    const TEnregImmo& eco = calcul.ImmoEco();
    if (fis.Dotation.Count() == 0) continue;
    TLigneRatioDotFisc l;
    l.ImNum = num;
    l.Npci = t->FieldByName("IM_NPCI").AsString();
    l.Lib = t->FieldByName("IM_LIB").AsString();
    l.MtDotFis = t->FieldByName("IM_MTDOT_FIS").AsCurrency();
    l.AmortEco = Premiere(eco);
    // A stored 0 counts as no manual amount, so the row then starts from the computed fiscal plan.
    l.DotFisc = l.MtDotFis != Currency() ? l.MtDotFis : Premiere(fis);
    // EnregistrerRatioDotFisc compares DotFisc with this copy to find the changed rows; the
    // editing functions must leave it alone.
    l.DotOrig = l.DotFisc;
    {
      // Second run on the same table row with the minimum switched off, so that AmortMax is the
      // amount ValiderDotFisc and SupprimerAmortMan can fall back on.
      TCalculImmo mode(num, FinExercice(), MonnaieDossier(), false, 1, true, false, false, 40);
      mode.SetPrendreSortie(false);
      mode.SetPrendreDotMin(false);
      mode.SetDataSet(t.get());
      mode.Executer();
      l.AmortMax = Premiere(mode.ImmoFiscal());
    }
    l.AmortDero = eco.Dotation.Count() > 0 && l.MtDotFis == Currency() ? Premiere(fis) - Premiere(eco) : Currency();
    l.AmortMin = AmortissementMinimum(num);
    l.ChkAmortMin = l.AmortMin == l.DotFisc;
    lignes.push_back(std::move(l));
  }
  return lignes;
}

bool ValiderDotFisc(TLigneRatioDotFisc& Ligne) {
  bool acceptee = true;
  // Both tests must hold. With a minimum of 500 and a mode's allowance of 800, typing 300 warns
  // and puts back 800, while 600 is kept. With a minimum of 500 and a mode's allowance of 400, 450
  // is accepted.
  if (Ligne.AmortMin > Ligne.DotFisc && Ligne.AmortMax > Ligne.DotFisc) {
    Avertissement("Dotation fiscale inférieure à l'amortissement minimum !");
    Ligne.DotFisc = Ligne.AmortMax;
    acceptee = false;
  }
  Deroger(Ligne);
  return acceptee;
}

void AttribuerAmortMin(TLigneRatioDotFisc& Ligne) {
  if (Ligne.DotFisc == Ligne.AmortMin) return;
  Ligne.DotFisc = Ligne.AmortMin;
  Ligne.ChkAmortMin = true;
}

bool SuppressionAmortManPossible(const TLigneRatioDotFisc& Ligne) { return Ligne.DotFisc != Ligne.AmortMax; }

void SupprimerAmortMan(TLigneRatioDotFisc& Ligne) {
  Ligne.DotFisc = Ligne.AmortMax;
  Ligne.ChkAmortMin = Ligne.AmortMin == Ligne.DotFisc;
}

void AttribuerFiscMini(std::vector<TLigneRatioDotFisc>& Lignes) {
  for (TLigneRatioDotFisc& l : Lignes) {
    // Rows already at the minimum are left whole, derogatory part included.
    if (l.DotFisc == l.AmortMin) continue;
    l.AmortDero = Currency();
    l.DotFisc = l.AmortMin;
    l.ChkAmortMin = true;
  }
}

Currency TotalAmortMin(const std::vector<TLigneRatioDotFisc>& Lignes) {
  Currency t;
  for (const TLigneRatioDotFisc& l : Lignes) t += l.AmortMin;
  return t;
}

Currency TotalDotFisc(const std::vector<TLigneRatioDotFisc>& Lignes) {
  Currency t;
  for (const TLigneRatioDotFisc& l : Lignes) t += l.DotFisc;
  return t;
}

// The rows are const, so DotOrig keeps its loaded value: a second call with the same rows writes
// and counts them again.
int EnregistrerRatioDotFisc(const std::vector<TLigneRatioDotFisc>& Lignes) {
  TKELTable& t = *DataModuleBDDImmo().TableIMMOBILISATIONS();
  if (!t.Active()) t.Open();
  int n = 0;
  for (const TLigneRatioDotFisc& l : Lignes) {
    if (l.DotFisc == l.DotOrig) continue;
    // An asset no longer in the table is passed over without an error and is not counted.
    if (!t.Locate("IM_NUM", {Variant(l.ImNum)}, {})) continue;
    KELBdd::EditerEnreg(t);
    // The mode's own allowance needs no manual amount.
    t.FieldByName("IM_MTDOT_FIS").SetAsCurrency(l.DotFisc != l.AmortMax ? l.DotFisc : Currency());
    KELBdd::ValiderOuAnnulerEnreg(t);
    ++n;
  }
  return n;
}

}  // namespace kel
