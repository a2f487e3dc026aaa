// The variation prints of the trial balance by cycle (see E_EditionBalanceCycleVar.h).
#include "accounting/balances/E_EditionBalanceCycleVar.h"

#include <vector>

#include "accounting/balances/D_EditionBalanceCycle.h"
#include "accounting/balances/E_EditionBalanceCycle.h"
#include "accounting/balances/OutilsBalances.h"
#include "accounting/balances/OutilsEditionsBalances.h"
#include "accounting/balances/VariationsBalance.h"
#include "foundation/KELNombres.h"
#include "foundation/U_KELLangue.h"
#include "reports/U_QuickRep.h"

namespace kel {

using balances::Etiquette;
using balances::MontantAvecZero;
using balances::MontantSansZero;

// Lays out one report when it is constructed and refills the same labels for each record printed.
// Construire creates the bands and gives them handlers; AvantImpression, passed on as the report's
// callback, loads FDonnees and sets the headings. The handlers then read the current row of
// FDonnees.Table, and in the edition each detail line leaves its row in FPrecedente for the footer
// of its cycle. The summary takes its totals straight from the shared module. FRecap chooses the
// bands and FNM2 the set of columns. The form classes at the end each own one such report and lend
// it their translation context and language.
class TRapportVariationCycle : public balances::TRapportBalance {
public:
  TRapportVariationCycle(bool Recap, bool NM2, const std::string& Contexte, const int32_t& Langue)
      : TRapportBalance(Contexte, Langue), FRecap(Recap), FNM2(NM2) {
    // Comes after both flags are set, since Construire reads them. The handlers it stores capture
    // this, so the object must stay at the address where it was built; the form holds it by
    // pointer.
    Construire();
  }

private:
  std::vector<TQRLabel*> Colonnes(TQRCustomBand& Bande, const std::string& Nom, double Y, bool Gras);
  // VarNm1: N, N-1, variation, percentage; VarNm1Nm2: N, N-1, variation, N-2, variation. The editions' lines
  // compare by the rules of Code; with an empty code, by plain difference.
  void Remplir(const std::vector<TQRLabel*>& L, const std::string& Code, Currency N, Currency NM1, Currency NM2,
               bool AvecZero);
  void Construire();
  void AvantImpression();

  // Fixed for the life of the report: the labels created depend on both, so another layout needs
  // another object.
  bool FRecap, FNM2;
  balances::TDonneesCycle FDonnees;
  // Copy of the last detail row printed. The cycle footer takes its cycle code, label and account
  // code from here, not from the table's current row.
  TLigneBalCyc FPrecedente;
  TQRCustomBand* FEntete = nullptr;
  // Set again before each print; stays false on the recap, which has no visa columns.
  bool FVisaSup = false;
};

namespace {

// Left edges of the four columns, 27 apart: 82 + 27 = 109, and the last ends at 163 + 27 = 190.
// The text columns take up 0 to 82.
constexpr double XVar1[4] = {82, 109, 136, 163};
// The same span in five columns of 21.6: 168.4 + 21.6 = 190. The widths are written again in
// Colonnes and Construire, so edges and widths must change together.
constexpr double XVar2[5] = {82, 103.6, 125.2, 146.8, 168.4};

TDataModuleBalanceCycle& ModuleVar() { return DataModuleBalanceCycle(); }

}  // namespace

// Creates one right-aligned label per column, named Nom followed by its index, and returns them in
// the order Remplir expects. The names must differ between bands' rows where they are looked up,
// hence the prefix given by the caller.
std::vector<TQRLabel*> TRapportVariationCycle::Colonnes(TQRCustomBand& Bande, const std::string& Nom, double Y, bool Gras) {
  std::vector<TQRLabel*> l;
  const int n = FNM2 ? 5 : 4;
  for (int k = 0; k < n; ++k) {
    TQRLabel& e = Etiquette(Bande, Nom + std::to_string(k), FNM2 ? XVar2[k] : XVar1[k], Y, FNM2 ? 21.6 : 27, 3.8, "", taDroite);
    if (Gras) e.Font.Style = fsGras;
    l.push_back(&e);
  }
  return l;
}

// L must come from Colonnes on the same report, as index 4 exists only with FNM2. With an empty
// code, 1200 for N, 1000 for N-1 and 900 for N-2 give variations of 200 and, in the five-column
// layout, 300.
void TRapportVariationCycle::Remplir(const std::vector<TQRLabel*>& L, const std::string& Code, Currency N, Currency NM1,
                                     Currency NM2, bool AvecZero) {
  auto m = [AvecZero](Currency V) { return AvecZero ? MontantAvecZero(V) : MontantSansZero(V); };
  const bool regles = !Code.empty();
  const Currency var1 = regles ? CalculerVariation(Code, N, NM1) : N - NM1;
  L[0]->Caption = m(N);
  L[1]->Caption = m(NM1);
  // AvecZero governs the balances alone; variations go through MontantSansZero in both cases.
  L[2]->Caption = MontantSansZero(var1);
  if (FNM2) {
    L[3]->Caption = m(NM2);
    L[4]->Caption = MontantSansZero(regles ? CalculerVariation(Code, N, NM2) : N - NM2);
    // The five-column layout has no percentage. Going on would overwrite L[3], which holds N-2
    // here.
    return;
  }
  // N-1 is the base of the percentage, so a zero base leaves the cell empty. It has to be cleared
  // explicitly because the label still holds the text of the line before.
  if (NM1 == Currency())
    L[3]->Caption.clear();
  else
    L[3]->Caption = regles ? CalculerPourcentageVariation(Code, var1, NM1) : balances::PourcentageEcart(N, NM1);
}

void TRapportVariationCycle::Construire() {
  TQuickRep& r = FRapport;
  TQRCustomBand& e = balances::PreparerRapport(
      r, FRecap ? "QuickRepRecapBalanceCycleVar" : "QuickRepEditionBalanceCycleVar",
      FRecap ? "Edition des balances par cycle" : "Edition de la balance par cycle", [this] { AvantImpression(); });
  FEntete = &e;
  balances::EnteteCycle(e);
  auto titre = [&](const char* Nom, const char* Texte, double X, double L, TAlignementTexte A) {
    Etiquette(e, Nom, X, 30, L, 4, Texte, A).Font.Style = fsGras;
  };
  if (FRecap) {
    titre("QRLabelCycle", "Cycle", 0, 21, taGauche);
    titre("QRLabelIntitule", "Intitulé", 21, 61, taGauche);
  } else {
    titre("QRLabelCompte", "N° Compte", 0, 18, taGauche);
    titre("QRLabelIntitule", "Intitulé", 18, 50, taGauche);
    titre("QRLabelRev", "Rév.", 68, 7, taCentre);
    titre("QRLabelSup", "Sup.", 75, 7, taCentre);
  }
  const double l = FNM2 ? 21.6 : 27;
  const double* x = FNM2 ? XVar2 : XVar1;
  // The balance titles stay empty here and are filled by AvantImpression, which finds them by
  // these names; rename them in both places.
  titre("QRLabelTitreN", "", x[0], l, taDroite);
  titre("QRLabelTitreNM1", "", x[1], l, taDroite);
  titre("QRLabelVariation", "Variation", x[2], l, taDroite);
  if (FNM2) {
    titre("QRLabelTitreNM2", "", x[3], l, taDroite);
    titre("QRLabelVariation2", "Variation", x[4], l, taDroite);
  } else {
    titre("QRLabelPourcent", "%", x[3], l, taDroite);
  }

  if (!FRecap) {
    TQRGroup& cycle = balances::GroupeCycle(r, FDonnees, [this](const std::string& Texte) { return T(Texte); });

    TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
    d.Height = 4.2;
    TQRLabel& cpt = Etiquette(d, "QRDBTextCPT_CODE", 0, 0.2, 18, 3.8);
    TQRLabel& libCpt = Etiquette(d, "QRDBTextCPT_LIB", 18, 0.2, 50, 3.8);
    TQRLabel& rev = Etiquette(d, "QRDBTextCOL_CODE_REV", 68, 0.2, 7, 3.8, "", taCentre);
    TQRLabel& sup = Etiquette(d, "QRDBTextCOL_CODE_SUP", 75, 0.2, 7, 3.8, "", taCentre);
    const std::vector<TQRLabel*> montants = Colonnes(d, "QRLabelMontant", 0.2, false);
    // The handler outlives this method, so it takes its own copy of the vector of pointers. The
    // table is dereferenced when a line prints, not while the layout is built.
    d.BeforePrint = [this, &cpt, &libCpt, &rev, &sup, montants](TQRCustomBand&, bool&) {
      const TLigneBalCyc c = TDataModuleBalanceCycle::LigneBalCyc(*FDonnees.Table);
      FPrecedente = c;
      cpt.Caption = c.CPT_CODE;
      libCpt.Caption = RendreInsecable(c.CPT_LIB);
      rev.Caption = c.COL_CODE_REV;
      sup.Caption = FVisaSup ? c.COL_CODE_SUP : std::string();
      // Index 0 is N, 1 is N-1 and 2 is N-2. Debit less credit makes a debit balance positive: 500
      // against 800 gives -300.
      Remplir(montants, c.CPT_CODE, c.DEB_PER[0] - c.CRE_PER[0], c.DEB_PER[1] - c.CRE_PER[1], c.DEB_PER[2] - c.CRE_PER[2],
              false);
    };

    TQRCustomBand& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCycle");
    cycle.FooterBand = &pied;
    pied.Height = 5;
    TQRLabel& total = Etiquette(pied, "QRLabelTotalCycle", 0, 0.6, 82, 3.8);
    total.Font.Style = fsGras;
    const std::vector<TQRLabel*> totaux = Colonnes(pied, "QRLabelTotal", 0.6, true);
    pied.BeforePrint = [this, &total, totaux](TQRCustomBand&, bool& Imprimer) {
      // A cycle without an entry in Cumuls gets no footer: Imprimer turns false and the labels are
      // left alone.
      const auto c = FDonnees.Cumuls.find(FPrecedente.CYC_CODE);
      Imprimer = c != FDonnees.Cumuls.end();
      if (!Imprimer) return;
      // The N balance adds the opening balance to the movements: debit 500, credit 200 and opening
      // 100 make 400.
      const TCumulCycle& t = c->second;
      total.Caption = T("Total Cycle") + " " + t.CYCLE + " " + FPrecedente.CYC_LIB;
      // The rules of the cycle's last account.
      Remplir(totaux, FPrecedente.CPT_CODE, t.SOL_DEB - t.SOL_CRE + t.SOL_AN, t.SOL_NM1, t.SOL_NM2, false);
    };
    r.AjouterEnfant(pied, "QRChildBandEspace").Height = 2;
  } else {
    TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
    d.Height = 5;
    TQRLabel& total = Etiquette(d, "QRLabelTotalCycle", 0, 0.6, 21, 3.8);
    TQRLabel& lib = Etiquette(d, "QRLabelLibCycle", 21, 0.6, 61, 3.8);
    const std::vector<TQRLabel*> montants = Colonnes(d, "QRLabelMontant", 0.6, false);
    // Each row of the recap's table is already one cycle, so no group, footer or previous row is
    // involved. A cycle missing from Libelles prints with an empty label.
    d.BeforePrint = [this, &total, &lib, montants](TQRCustomBand&, bool&) {
      const std::string cycle = balances::Texte(*FDonnees.Table, "CYCLE");
      total.Caption = T("Total Cycle") + " " + cycle;
      const auto l = FDonnees.Libelles.find(cycle);
      lib.Caption = l == FDonnees.Libelles.end() ? std::string() : l->second;
      Remplir(montants, std::string(), balances::Montant(*FDonnees.Table, "SOL_DEB") - balances::Montant(*FDonnees.Table, "SOL_CRE"),
              balances::Montant(*FDonnees.Table, "SOL_NM1"), balances::Montant(*FDonnees.Table, "SOL_NM2"), true);
    };
  }

  TQRCustomBand& s = r.AjouterBande(TQRBandType::rbSummary, "QRBandSummary");
  s.Height = 17;
  std::vector<std::pair<TQRLabel*, std::vector<TQRLabel*>>> blocs;
  // The three blocks stand at 1, 6 and 11. They are tied to a position, not to a total; the
  // handler decides which total each one shows.
  for (int k = 0; k < 3; ++k) {
    TQRLabel& t = Etiquette(s, "QRLabelTotal" + std::to_string(k), 0, 1 + 5 * k, 82, 3.8);
    t.Font.Style = fsGras;
    blocs.emplace_back(&t, Colonnes(s, "QRLabelBloc" + std::to_string(k) + "_", 1 + 5 * k, true));
  }
  s.BeforePrint = [this, blocs](TQRCustomBand&, bool&) {
    const TTableauCumulsCycle& c = ModuleVar().TableauCumuls();
    const balances::TTraduire t = [this](const std::string& Texte) { return T(Texte); };
    // Maps position to group: 0 balance sheet, 1 management, 2 the whole. The edition prints them
    // as 0, 1, 2; the recap puts the whole first, as 2, 0, 1.
    const int ordre[3] = {FRecap ? 2 : 0, FRecap ? 0 : 1, FRecap ? 1 : 2};
    for (int k = 0; k < 3; ++k) {
      // Each group takes eight cells. For group 1, g is 8: N is c[10] - c[11], N-1 is c[12] -
      // c[13], and N-2 is read as a ready balance from c[15].
      const int g = ordre[k] * 8;
      const Currency n = c[g + 2] - c[g + 3];
      const auto& [titre, colonnes] = blocs[static_cast<size_t>(k)];
      titre->Caption = ordre[k] == 0   ? T("Total Bilan")
                       : ordre[k] == 1 ? balances::TitreGestion(n, " - ", t)
                                       : T(FRecap ? "Total Balance" : "Total Cumulé");
      Remplir(colonnes, std::string(), n, c[g + 4] - c[g + 5], c[g + 7], false);
    }
  };
  balances::AjouterPiedDePage(r);
}

void TRapportVariationCycle::AvantImpression() {
  const TParametresEditionBalCycle& p = ModuleVar().ParametresEdition;
  // Forgets the last row of an earlier print, so that no footer can pick up its cycle.
  FPrecedente = TLigneBalCyc();
  FDonnees.Charger(FRapport, FRecap);
  FVisaSup = !FRecap && ModuleVar().AfficherVisaSup();
  TQRCustomBand& e = *FEntete;
  balances::RemplirEnteteCycle(e, FRecap, [this](const std::string& Texte) { return T(Texte); });
  // The cast is unchecked: the name must be that of a label in the heading band.
  auto label = [&e](const char* Nom) { return static_cast<TQRLabel*>(e.Trouver(Nom)); };
  const TDateTime finN = p.PeriodeBalanceCyc[0].Fin;
  label("QRLabelTitreN")->Caption = balances::TitreSolde(finN, finN, 0);
  label("QRLabelTitreNM1")->Caption = balances::TitreSolde(p.PeriodeBalanceCyc[1].Fin, finN, 1);
  // This label is created with FNM2 alone, hence the test before looking it up.
  if (FNM2) label("QRLabelTitreNM2")->Caption = balances::TitreSolde(p.PeriodeBalanceCyc[2].Fin, finN, 2);
}

// The report receives references to this form's own members. They are declared before FRapport, so
// they exist when it is built and are destroyed after it.
TFormBalanceCycleVar::TFormBalanceCycleVar(bool Recap, bool NM2)
    : FRapport(std::make_unique<TRapportVariationCycle>(Recap, NM2, ContexteTraduction, Langue)) {}

// Defined here because the header only declares the report class, and unique_ptr needs the
// complete type to delete it.
TFormBalanceCycleVar::~TFormBalanceCycleVar() = default;

TQuickRep& TFormBalanceCycleVar::QuickRepBalanceCycleVar() { return FRapport->Rapport(); }

// Passes the module's current ANouveau back to the plain edition's loader, so the opening-balance
// choice is left as it stands.
void TFormEditionBalanceCycleVarNm1::ChargementTIQR() {
  FormEditionBalanceCycle().ChargementTIQR(ModuleVar().ParametresEdition.ANouveau);
}

TFormEditionBalanceCycleVarNm1& FormEditionBalanceCycleVarNm1() {
  return balances::FormeUnique<TFormEditionBalanceCycleVarNm1>();
}
TFormRecapBalanceCycleVarNm1& FormRecapBalanceCycleVarNm1() {
  return balances::FormeUnique<TFormRecapBalanceCycleVarNm1>();
}
TFormEditionBalanceCycleVarNm1Nm2& FormEditionBalanceCycleVarNm1Nm2() {
  return balances::FormeUnique<TFormEditionBalanceCycleVarNm1Nm2>();
}
TFormRecapBalanceCycleVarNm1Nm2& FormRecapBalanceCycleVarNm1Nm2() {
  return balances::FormeUnique<TFormRecapBalanceCycleVarNm1Nm2>();
}

}  // namespace kel
