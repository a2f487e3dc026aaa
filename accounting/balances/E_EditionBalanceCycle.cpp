// The prints of the trial balance by cycle (see E_EditionBalanceCycle.h).
#include "accounting/balances/E_EditionBalanceCycle.h"

#include <map>
#include <vector>

#include "accounting/balances/D_EditionBalanceCycle.h"
#include "accounting/balances/OutilsBalances.h"
#include "accounting/balances/OutilsEditionsBalances.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELNombres.h"
#include "foundation/U_KELLangue.h"
#include "reports/U_QuickRep.h"

namespace kel {

using balances::Etiquette;
using balances::MontantAvecZero;
using balances::MontantSansZero;

// Builds and fills the four printed reports of the balance by cycle: an edition with one line per
// account and a recapitulation with one line per cycle, each in a plain and an opening-balance
// layout. A report lays out its bands once, in its constructor, and gives them handlers that run
// at print time. Before a print, AvantImpression reloads the rows and totals, places the columns
// and fills the headings; the band handlers then turn rows and totals into captions. All figures
// come from the shared module, so its run must come before the print. ChargementTIQR sets the
// module's parameters and starts that run.
enum class TGenreBalanceCycle { Edition, EditionAN, Recap, RecapAN };

// A report of the family; the plain and opening-balance layouts of one form differ by their columns only.
class TRapportBalanceCycle : public balances::TRapportBalance {
public:
  // The bands are built in the body because Construire reads FGenre and fills FColonnes, which
  // must already be initialised.
  TRapportBalanceCycle(TGenreBalanceCycle Genre, const std::string& Contexte, const int32_t& Langue)
      : TRapportBalance(Contexte, Langue), FGenre(Genre) {
    Construire();
  }

private:
  bool Recap() const { return FGenre == TGenreBalanceCycle::Recap || FGenre == TGenreBalanceCycle::RecapAN; }
  bool AN() const { return FGenre == TGenreBalanceCycle::EditionAN || FGenre == TGenreBalanceCycle::RecapAN; }
  void Construire();
  void AvantImpression();
  // The amount columns of the layout, from the left.
  struct TColonnes {
    // The labels belong to the band; these are plain pointers to them. There are six in the
    // opening layout, five in the plain one, and none for the second line that the opening layout
    // does without.
    std::vector<TQRLabel*> Labels;
  };
  TColonnes Colonnes(TQRCustomBand& Bande, const std::string& Nom, double Y, bool Gras);
  // Plain layout: cumulative debit and credit, debit and credit balances N, N-1; the net N under its side on
  // the second line (Cote). Opening layout: opening, cumulative debit and credit, N, N-1, N-2.
  void Remplir(TColonnes& C, const std::vector<Currency>& Montants, bool AvecZero);
  // Works on indexes 2 and 3 of the plain layout, so it must not be given the empty TColonnes that
  // stands for the second line in the opening layout.
  void Cote(TColonnes& Second, Currency Net, bool AvecZero);
  void PlacerColonnes();

  TGenreBalanceCycle FGenre;
  balances::TDonneesCycle FDonnees;
  // The last account row printed. The cycle footer takes its code and label from here, since by
  // then the table may already stand on the first row of the next cycle.
  TLigneBalCyc FPrecedente;
  TQRCustomBand* FEntete = nullptr;
  // Collects, while the bands are built, the cumulative labels and the labels whose place depends
  // on them; PlacerColonnes applies the choice before each print.
  balances::TColonnesCumulees FColonnes;
  // Read again from the module before each print; it stays false for the recaps and the opening
  // layout, which have no such column.
  bool FVisaSup = false;
};

namespace {

// Amount columns: the plain layout (cumulative debit and credit, debit and credit balances, N-1) and the
// opening layout (opening, cumulative debit and credit, N, N-1, N-2).
constexpr double XPlain[5] = {74, 97, 120, 143, 166};
constexpr double LPlain[5] = {23, 23, 23, 23, 24};
// Each column starts where the one before ends: 62 + 21 = 83, and so on to 168 + 22 = 190, the
// width of the header rule. The plain table ends at 190 too (166 + 24), so a change to one width
// must be carried through the positions after it.
constexpr double XAN[6] = {62, 83, 104, 125, 146, 168};
constexpr double LAN[6] = {21, 21, 21, 21, 22, 22};

TDataModuleBalanceCycle& Module() { return DataModuleBalanceCycle(); }

}  // namespace

// Creates one row of empty amount labels, named Nom plus the column index. In the plain layout the
// first two are also registered in FColonnes as cumulative columns, so a new row built here
// follows the display option with no further work.
TRapportBalanceCycle::TColonnes TRapportBalanceCycle::Colonnes(TQRCustomBand& Bande, const std::string& Nom, double Y,
                                                               bool Gras) {
  TColonnes c;
  const int n = AN() ? 6 : 5;
  for (int k = 0; k < n; ++k) {
    TQRLabel& l = Etiquette(Bande, Nom + std::to_string(k), AN() ? XAN[k] : XPlain[k], Y, AN() ? LAN[k] : LPlain[k], 3.8,
                            "", taDroite);
    if (Gras) l.Font.Style = fsGras;
    if (!AN() && k < 2) FColonnes.Cumulatifs.push_back(&l);
    c.Labels.push_back(&l);
  }
  return c;
}

// Amounts go to labels by position; a label with no matching amount is blanked, so nothing stays
// from the row before.
void TRapportBalanceCycle::Remplir(TColonnes& C, const std::vector<Currency>& Montants, bool AvecZero) {
  for (size_t k = 0; k < C.Labels.size(); ++k)
    C.Labels[k]->Caption = k >= Montants.size() ? std::string() : AvecZero ? MontantAvecZero(Montants[k]) : MontantSansZero(Montants[k]);
}

// Clears the whole second line, then writes the net on one side: 500 goes under the debit column,
// -500 prints as 500 under the credit column. A net of zero takes the credit branch, which shows
// only if AvecZero formats it.
void TRapportBalanceCycle::Cote(TColonnes& Second, Currency Net, bool AvecZero) {
  for (TQRLabel* l : Second.Labels) l->Caption.clear();
  auto texte = [AvecZero](Currency M) { return AvecZero ? MontantAvecZero(M) : MontantSansZero(M); };
  if (Net > Currency())
    Second.Labels[2]->Caption = texte(Net);
  else
    Second.Labels[3]->Caption = texte(-Net);
}

// Runs once per report. The handlers set here capture this and references to the labels, so the
// report object must stay at its address; the forms hold it through a unique_ptr.
void TRapportBalanceCycle::Construire() {
  TQuickRep& r = FRapport;
  const char* suffixe = AN() ? "_" : "";
  // Page header: the dossier, the title, the period and its options, the column titles.
  TQRCustomBand& e = balances::PreparerRapport(
      r, std::string(Recap() ? "QuickRepRecapBalanceCycle" : "QuickRepEditionBalanceCycle") + suffixe,
      Recap() ? "Edition des balances par cycle" : "Edition de la balance par cycle", [this] { AvantImpression(); });
  FEntete = &e;
  balances::EnteteCycle(e);
  auto titreColonne = [&](const std::string& Nom, const std::string& Texte, double X, double Y, double L, TAlignementTexte A) -> TQRLabel& {
    TQRLabel& l = Etiquette(e, Nom, X, Y, L, 4, Texte, A);
    l.Font.Style = fsGras;
    return l;
  };
  // The two lines of column titles. The lower one ends at 30 + 4 = 34, just above the rule that
  // EnteteCycle draws at 34.6.
  const double y1 = 25.5, y2 = 30;
  if (!Recap()) {
    titreColonne("QRLabelCompte", "N° Compte", 0, y2, 18, taGauche);
    FColonnes.Places.push_back({&titreColonne("QRLabelIntitule", "Intitulé", 18, y2, 42, taGauche), 18, 42, 18, 88});
  } else {
    titreColonne("QRLabelCycle", AN() ? "Cycle\nIntitulé" : "Cycle", 0, AN() ? y1 : y2, 18, taGauche).WordWrap = true;
    if (!AN()) FColonnes.Places.push_back({&titreColonne("QRLabelIntitule", "Intitulé", 21, y2, 49, taGauche), 21, 49, 21, 95});
  }
  if (!AN()) {
    if (!Recap()) {
      // Each entry holds the label, its place as built, then a second place for when the two
      // cumulative columns give up their 46. Here 60 + 46 = 106, and 113 + 7 = 120 meets the debit
      // balance column. The account label keeps its left and widens from 42 to 88.
      FColonnes.Places.push_back({&titreColonne("QRLabelRev", "Rév.", 60, y2, 7, taCentre), 60, 7, 106, 7});
      FColonnes.Places.push_back({&titreColonne("QRLabelSup", "Sup.", 67, y2, 7, taCentre), 67, 7, 113, 7});
    }
    FColonnes.Cumulatifs.push_back(&titreColonne("QRLabelCumul", "Cumul", XPlain[0], y1, 46, taCentre));
    FColonnes.Cumulatifs.push_back(&titreColonne("QRLabelDebit", "Débit", XPlain[0], y2, LPlain[0], taDroite));
    FColonnes.Cumulatifs.push_back(&titreColonne("QRLabelCredit", "Crédit", XPlain[1], y2, LPlain[1], taDroite));
    // Left empty here: the balance titles depend on the period, so AvantImpression writes them
    // before each print.
    titreColonne("QRLabelTitreN", "", XPlain[2], y1, 46, taCentre);
    titreColonne("QRLabelDebiteur", "Débiteur", XPlain[2], y2, LPlain[2], taDroite);
    titreColonne("QRLabelCrediteur", "Créditeur", XPlain[3], y2, LPlain[3], taDroite);
    titreColonne("QRLabelTitreNM1", "", XPlain[4], y2, LPlain[4], taDroite);
  } else {
    if (!Recap()) titreColonne("QRLabelIntitule", "Intitulé", 18, y2, 44, taGauche);
    titreColonne("QRLabelSoldeAN", "Solde \nà nouveau", XAN[0], y1, LAN[0], taDroite).WordWrap = true;
    titreColonne("QRLabelCumulHorsAN", "Cumul Hors AN", XAN[1], y1, 42, taCentre);
    titreColonne("QRLabelDebit", "Débit", XAN[1], y2, LAN[1], taDroite);
    titreColonne("QRLabelCredit", "Crédit", XAN[2], y2, LAN[2], taDroite);
    titreColonne("QRLabelTitreN", "", XAN[3], y2, LAN[3], taDroite);
    titreColonne("QRLabelTitreNM1", "", XAN[4], y2, LAN[4], taDroite);
    titreColonne("QRLabelTitreNM2", "", XAN[5], y2, LAN[5], taDroite);
  }

  if (!Recap()) {
    // Cycle header, account line, cycle footer.
    TQRGroup& cycle = balances::GroupeCycle(r, FDonnees, [this](const std::string& Texte) { return T(Texte); });

    TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
    d.Height = 4.2;
    TQRLabel& cpt = Etiquette(d, "QRDBTextCPT_CODE", 0, 0.2, 18, 3.8);
    TQRLabel& libCpt = Etiquette(d, "QRDBTextCPT_LIB", 18, 0.2, AN() ? 44 : 42, 3.8);
    TQRLabel* rev = nullptr;
    TQRLabel* sup = nullptr;
    if (!AN()) {
      FColonnes.Places.push_back({&libCpt, 18, 42, 18, 88});
      rev = &Etiquette(d, "QRDBTextCOL_CODE_REV", 60, 0.2, 7, 3.8, "", taCentre);
      sup = &Etiquette(d, "QRDBTextCOL_CODE_SUP", 67, 0.2, 7, 3.8, "", taCentre);
      FColonnes.Places.push_back({rev, 60, 7, 106, 7});
      FColonnes.Places.push_back({sup, 67, 7, 113, 7});
    }
    // Shared ownership keeps the column list alive in the handler after Construire has returned.
    auto montants = std::make_shared<TColonnes>(Colonnes(d, "QRLabelMontant", 0.2, false));
    d.BeforePrint = [this, &cpt, &libCpt, rev, sup, montants](TQRCustomBand&, bool&) {
      const TLigneBalCyc l = TDataModuleBalanceCycle::LigneBalCyc(*FDonnees.Table);
      // Must be kept for each row, as the footer has no other source for the cycle it closes.
      FPrecedente = l;
      cpt.Caption = l.CPT_CODE;
      libCpt.Caption = RendreInsecable(l.CPT_LIB);
      // The movements of N without the opening entry, on its side.
      const Currency an = l.SOLDE_AN;
      // SOLDE_AN is signed, debit positive, and is taken off the side it was posted on. With
      // debits of 1500, credits of 200 and an opening of 1000, the movements are 500 and 200; with
      // an opening of -300 and credits of 700, the credit movement is 400. The balance n below
      // still includes the opening: 1500 - 200 = 1300.
      const Currency cumDeb = an > Currency() ? l.DEB_PER[0] - an : l.DEB_PER[0];
      const Currency cumCre = an > Currency() ? l.CRE_PER[0] : l.CRE_PER[0] + an;
      const Currency n = l.DEB_PER[0] - l.CRE_PER[0];
      const Currency nm1 = l.DEB_PER[1] - l.CRE_PER[1];
      if (AN()) {
        Remplir(*montants, {an, cumDeb, cumCre, n, nm1, l.DEB_PER[2] - l.CRE_PER[2]}, false);
        return;
      }
      rev->Caption = l.COL_CODE_REV;
      sup->Caption = FVisaSup ? l.COL_CODE_SUP : std::string();
      // The two empty amounts only hold the places of the debit and credit balances, so that N-1
      // falls in the fifth column; the next lines write the balance on its side.
      Remplir(*montants, {cumDeb, cumCre, Currency(), Currency(), nm1}, false);
      montants->Labels[2]->Caption = n > Currency() ? MontantSansZero(n) : std::string();
      montants->Labels[3]->Caption = n > Currency() ? std::string() : MontantSansZero(-n);
    };

    TQRCustomBand& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCycle");
    cycle.FooterBand = &pied;
    // The plain footer needs room for a second line at 5, the net balance; the opening layout
    // already prints a net and has one line.
    pied.Height = AN() ? 5.5 : 9.5;
    TQRLabel& total = Etiquette(pied, "QRLabelTotalCycle", 0, 0.6, AN() ? 62 : 74, 3.8);
    total.Font.Style = fsGras;
    auto ligne1 = std::make_shared<TColonnes>(Colonnes(pied, "QRLabelTotal", 0.6, true));
    auto ligne2 = std::make_shared<TColonnes>(AN() ? TColonnes{} : Colonnes(pied, "QRLabelTotalSolde", 5, true));
    // The totals are looked up by cycle code, not added up from the printed rows. A cycle with no
    // entry in Cumuls has its footer suppressed.
    pied.BeforePrint = [this, &total, ligne1, ligne2](TQRCustomBand&, bool& Imprimer) {
      const auto c = FDonnees.Cumuls.find(FPrecedente.CYC_CODE);
      Imprimer = c != FDonnees.Cumuls.end();
      if (!Imprimer) return;
      const TCumulCycle& t = c->second;
      total.Caption = T("Total Cycle") + " " + t.CYCLE + (AN() ? "  " : " ") + FPrecedente.CYC_LIB;
      if (AN()) {
        Remplir(*ligne1, {t.SOL_AN, t.CUM_DEB, t.CUM_CRE, t.SOL_DEB - t.SOL_CRE, t.SOL_NM1, t.SOL_NM2}, false);
        return;
      }
      // The first line gives the debit and credit balances separately, the second their
      // difference: 800 and 300 are followed by 500 under the debit column.
      Remplir(*ligne1, {t.CUM_DEB, t.CUM_CRE, t.SOL_DEB, t.SOL_CRE, t.SOL_NM1}, false);
      Cote(*ligne2, t.SOL_DEB - t.SOL_CRE, false);
    };
  } else {
    // One line per cycle.
    TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
    d.Height = 9.5;
    TQRLabel& total = Etiquette(d, "QRLabelTotalCycle", 0, 0.6, 21, 3.8);
    TQRLabel& lib = Etiquette(d, "QRLabelLibCycle", AN() ? 0 : 21, AN() ? 5 : 0.6, AN() ? 62 : 49, 3.8);
    if (!AN()) FColonnes.Places.push_back({&lib, 21, 49, 21, 95});
    auto ligne1 = std::make_shared<TColonnes>(Colonnes(d, "QRLabelMontant", 0.6, false));
    auto ligne2 = std::make_shared<TColonnes>(AN() ? TColonnes{} : Colonnes(d, "QRLabelSolde", 5, false));
    // The row supplies only the cycle code; amounts come from Cumuls and the label from Libelles,
    // both loaded by Charger.
    d.BeforePrint = [this, &total, &lib, ligne1, ligne2](TQRCustomBand&, bool&) {
      const std::string cycle = balances::Texte(*FDonnees.Table, "CYCLE");
      const auto c = FDonnees.Cumuls.find(cycle);
      // A cycle without totals still prints, with zero amounts. The initialiser is positional, so
      // it must follow any change to the fields of TCumulCycle.
      const TCumulCycle t = c == FDonnees.Cumuls.end() ? TCumulCycle{cycle, "", {}, {}, {}, {}, {}, {}, {}, {}, {}} : c->second;
      total.Caption = T("Total Cycle") + " " + cycle;
      const auto l = FDonnees.Libelles.find(cycle);
      lib.Caption = l == FDonnees.Libelles.end() ? std::string() : l->second;
      const Currency net = t.SOL_DEB - t.SOL_CRE;
      if (AN()) {
        Remplir(*ligne1, {t.SOL_AN, t.CUM_DEB, t.CUM_CRE, net, t.SOL_NM1, t.SOL_NM2}, true);
        // Balances in a recap go through the formatter with zeros, but movements do not, so the
        // two movement captions are written again after Remplir.
        ligne1->Labels[1]->Caption = MontantSansZero(t.CUM_DEB);
        ligne1->Labels[2]->Caption = MontantSansZero(t.CUM_CRE);
        return;
      }
      Remplir(*ligne1, {t.CUM_DEB, t.CUM_CRE, t.SOL_DEB, t.SOL_CRE, t.SOL_NM1}, true);
      ligne1->Labels[0]->Caption = MontantSansZero(t.CUM_DEB);
      ligne1->Labels[1]->Caption = MontantSansZero(t.CUM_CRE);
      Cote(*ligne2, net, true);
    };
  }

  // Summary: the balance-sheet, management and whole totals (the whole first in the recaps).
  TQRCustomBand& s = r.AjouterBande(TQRBandType::rbSummary, "QRBandSummary");
  // The height of one total block. Plain blocks hold two lines of amounts; the opening recap has
  // one, but its management title can break over two lines; the opening edition needs a single
  // line. The band is then 30.5, 29 or 17 high.
  const double pas = AN() ? (Recap() ? 9 : 5) : 9.5;
  s.Height = 3 * pas + 2;
  // One total of the summary: its title, its amounts and, in the plain layout, the net line.
  struct TBloc {
    TQRLabel* Titre;
    std::shared_ptr<TColonnes> L1, L2;
  };
  auto blocs = std::make_shared<std::vector<TBloc>>();
  for (int k = 0; k < 3; ++k) {
    const double y = 1 + pas * k;
    TQRLabel& t = Etiquette(s, "QRLabelTotal" + std::to_string(k), 0, y, AN() ? 62 : 74, Recap() ? 8 : 3.8);
    t.Font.Style = fsGras, t.WordWrap = true;
    auto l1 = std::make_shared<TColonnes>(Colonnes(s, "QRLabelBloc" + std::to_string(k) + "_", y, true));
    auto l2 = std::make_shared<TColonnes>(AN() ? TColonnes{} : Colonnes(s, "QRLabelBlocSolde" + std::to_string(k) + "_", y + 4.4, true));
    blocs->push_back({&t, l1, l2});
  }
  // The blocks are built by position and given their group only here, so titles and amounts follow
  // the same order array.
  s.BeforePrint = [this, blocs](TQRCustomBand&, bool&) {
    const TTableauCumulsCycle& c = Module().TableauCumuls();
    const balances::TTraduire t = [this](const std::string& Texte) { return T(Texte); };
    // The groups in print order and their titles.
    const int ordre[3] = {Recap() ? 2 : 0, Recap() ? 0 : 1, Recap() ? 1 : 2};
    for (int k = 0; k < 3; ++k) {
      // The table holds eight amounts per group: debit and credit movements, debit and credit
      // balances N, debit and credit balances N-1, opening balance, balance N-2. Groups are 0
      // balance sheet, 1 management, 2 whole, so the whole total reads slots 16 to 23.
      const int g = ordre[k] * 8;
      const Currency netN = c[g + 2] - c[g + 3], netNM1 = c[g + 4] - c[g + 5];
      TBloc& b = (*blocs)[static_cast<size_t>(k)];
      switch (ordre[k]) {
        case 0: b.Titre->Caption = T("Total Bilan"); break;
        // The management title depends on the net amount, so it is made at print time; the recaps
        // put a line break where the editions put a dash.
        case 1: b.Titre->Caption = balances::TitreGestion(netN, Recap() ? "\n  " : " - ", t); break;
        default: b.Titre->Caption = T(Recap() ? "Total Balance" : "Total Cumulé"); break;
      }
      if (AN()) {
        Remplir(*b.L1, {c[g + 6], c[g + 0], c[g + 1], netN, netNM1, c[g + 7]}, false);
        continue;
      }
      Remplir(*b.L1, {c[g + 0], c[g + 1], c[g + 2], c[g + 3], netNM1}, false);
      Cote(*b.L2, netN, false);
    }
  };

  balances::AjouterPiedDePage(r);
}

void TRapportBalanceCycle::PlacerColonnes() {
  // The option applies to the plain layout only; the opening layout always shows its movement
  // columns.
  const bool cumul = AN() || Module().ParametresEdition.AffColCum;
  FColonnes.Placer(cumul);
}

// Runs before each print, because parameters and results may have changed since the last one.
// FPrecedente is reset so that no cycle from an earlier print reaches a footer.
void TRapportBalanceCycle::AvantImpression() {
  const TParametresEditionBalCycle& p = Module().ParametresEdition;
  FPrecedente = TLigneBalCyc();
  FDonnees.Charger(FRapport, Recap());
  FVisaSup = !Recap() && !AN() && Module().AfficherVisaSup();
  PlacerColonnes();

  TQRCustomBand& e = *FEntete;
  balances::RemplirEnteteCycle(e, Recap(), [this](const std::string& Texte) { return T(Texte); });
  // Finds header labels by the names given when they were built, so a renamed label must be
  // renamed here too.
  auto label = [&e](const char* Nom) -> TQRLabel* { return static_cast<TQRLabel*>(e.Trouver(Nom)); };
  const TDateTime finN = p.PeriodeBalanceCyc[0].Fin;
  label("QRLabelTitreN")->Caption = balances::TitreSolde(finN, finN, 0);
  label("QRLabelTitreNM1")->Caption = balances::TitreSolde(p.PeriodeBalanceCyc[1].Fin, finN, 1);
  // This title exists only in the opening layout, hence the test; the N and N-1 titles are created
  // in both layouts.
  if (TQRLabel* nm2 = label("QRLabelTitreNM2")) nm2->Caption = balances::TitreSolde(p.PeriodeBalanceCyc[2].Fin, finN, 2);
}

namespace balances {

// Defined here rather than in the header, where TKELQuery is only declared and the unique_ptr
// could not destroy it.
TDonneesCycle::TDonneesCycle() = default;
TDonneesCycle::~TDonneesCycle() = default;

// Drops the previous query and totals, then loads those of the module's last run. Table owns the
// query while the report holds only a raw pointer to it, so the two must be changed together.
void TDonneesCycle::Charger(TQuickRep& Rapport, bool Recap) {
  Table.reset();
  Rapport.DataSet = nullptr;
  Cumuls.clear();
  // A copy keyed by cycle code, which lets the footers and recap lines find their totals directly;
  // if a code came twice, the later one would stay.
  for (const TCumulCycle& c : Module().TableCumulsCycle()) Cumuls[c.CYCLE] = c;
  Libelles.clear();
  if (Recap) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT CYC_CODE, CYC_LIB FROM CYCLE");
    for (q->First(); !q->Eof(); q->Next()) Libelles[Texte(*q, "CYC_CODE")] = Texte(*q, "CYC_LIB");
  }
  // The recap reads a table that may not exist yet, so its presence is tested first and an absent
  // table gives an empty request.
  const std::string requete =
      Recap ? (KELBdd::ExisteTable("DB_TEMP", "TMP_CUMULSCYCLE") ? "SELECT * FROM TMP_CUMULSCYCLE ORDER BY CYCLE" : "")
            : Module().RequeteBalanceEdition();
  // With no request the report is left without a data set and Table stays null, but the totals are
  // already loaded.
  if (requete.empty()) return;
  Table = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), requete);
  Table->First();
  Rapport.DataSet = Table.get();
}

// Donnees is captured by reference and must outlive the report's use of the band; T is copied into
// the handler, as the caller's function may be a temporary.
TQRGroup& GroupeCycle(TQuickRep& Rapport, TDonneesCycle& Donnees, const std::function<std::string(const std::string&)>& T) {
  auto& cycle = Rapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCycle");
  cycle.Height = 6.5;
  // The group breaks on the cycle code, so the rows of one cycle must follow each other. The test
  // on Table covers a print without data.
  cycle.Expression = [&Donnees] { return Donnees.Table ? Texte(*Donnees.Table, "CYC_CODE") : std::string(); };
  auto& cadre = cycle.Ajouter<TQRShape>("QRShapeCycle");
  cadre.Left = 0, cadre.Top = 0.7, cadre.Width = 190, cadre.Height = 5;
  TQRLabel& code = Etiquette(cycle, "QRLabelCycle", 1, 1.2, 20, 4.2);
  TQRLabel& lib = Etiquette(cycle, "QRDBTextCYC_LIB", 21, 1.2, 120, 4.2);
  code.Font.Style = lib.Font.Style = fsGras;
  cycle.BeforePrint = [&Donnees, &code, &lib, T](TQRCustomBand&, bool&) {
    const TLigneBalCyc l = TDataModuleBalanceCycle::LigneBalCyc(*Donnees.Table);
    code.Caption = T("Cycle ") + l.CYC_CODE;
    lib.Caption = l.CYC_LIB;
  };
  return cycle;
}

// Only lays out the shared part of the heading, with empty labels. RemplirEnteteCycle fills them
// by name, so the two must keep the same names. The space between 25 and 34.6 is left for the
// column titles of each report.
void EnteteCycle(TQRCustomBand& e) {
  e.Height = 35;
  Etiquette(e, "QRLabelDossier", 0, 0, 120, 4.5);
  Etiquette(e, "QRLabelMonnaie", 120, 0, 70, 4.5, "", taDroite);
  TQRLabel& titre = Etiquette(e, "QRLabelTitre", 0, 5, 190, 7, "", taCentre);
  titre.Font.Taille = 14, titre.Font.Style = fsGras;
  // Three boxes of 63 at steps of 63.4: the last starts at 126.8 and ends at 189.8, inside the
  // page width of 190.
  for (int k = 0; k < 3; ++k) Etiquette(e, "QRLabelNiveau" + std::to_string(k + 1), 63.4 * k, 12.5, 63, 4.5);
  Etiquette(e, "QRLabelProvisoire", 0, 17, 45, 4.5);
  Etiquette(e, "QRLabelPeriode", 45, 17, 100, 4.5, "", taCentre);
  Etiquette(e, "QRLabelSolde", 130, 17, 60, 4.5, "", taDroite);
  Etiquette(e, "QRLabelSansOD", 130, 21, 60, 4.5, "", taDroite);
  auto& s = e.Ajouter<TQRShape>("QRShapeEntete");
  s.Shape = TQRShapeType::qrsHorLine, s.Left = 0, s.Top = 34.6, s.Width = 190, s.Height = 0.3;
}

void RemplirEnteteCycle(TQRCustomBand& e, bool Recap, const TTraduire& T) {
  const TParametresEditionBalCycle& p = Module().ParametresEdition;
  auto label = [&e](const char* Nom) -> TQRLabel* { return static_cast<TQRLabel*>(e.Trouver(Nom)); };
  label("QRLabelDossier")->Caption = LigneDossier();
  // One non-empty level is enough to make the edition analytic; an empty level leaves its own
  // label blank.
  const bool analytique = !p.AnaNiv1Cyc.empty() || !p.AnaNiv2Cyc.empty() || !p.AnaNiv3Cyc.empty();
  label("QRLabelTitre")->Caption = Recap      ? "Récapitulation de l'édition de la balance par cycle"
                                   : analytique ? T("Balance analytique par cycle")
                                                : T("Balance par cycle");
  const std::string sections[3] = {p.AnaNiv1Cyc, p.AnaNiv2Cyc, p.AnaNiv3Cyc};
  for (int k = 0; k < 3; ++k)
    label(("QRLabelNiveau" + std::to_string(k + 1)).c_str())->Caption =
        !Recap && !sections[k].empty() ? T("Niveau " + std::to_string(k + 1)) + " " + sections[k] : std::string();
  label("QRLabelSolde")->Caption = Recap                            ? std::string()
                                   : p.SoldeCompteCyc == TSoldeNCyc   ? T("Sans les comptes soldés sur N")
                                   : p.SoldeCompteCyc == TSoldeNN1Cyc ? T("Sans les comptes soldés sur N et N-1")
                                                                      : std::string();
  label("QRLabelSansOD")->Caption = p.ExclureJnxSituInv ? T("Sans OD de situation/inv.") : std::string();
  // The recaps read PeriodeBal and MonnaieBalG here, while their column titles still use
  // PeriodeBalanceCyc. ChargementTIQR sets both periods alike.
  const TPeriode periode = Recap ? p.PeriodeBal[0] : p.PeriodeBalanceCyc[0];
  label("QRLabelPeriode")->Caption = T("Du ") + DateToStr(periode.Deb) + T(" au ") + DateToStr(periode.Fin);
  label("QRLabelProvisoire")->Caption = LigneProvisoire(periode.Fin, "Edition provisoire", T);
  label("QRLabelMonnaie")->Caption = LigneMonnaie(periode.Deb, Recap ? p.MonnaieBalG : p.MonnaieBalanceCyc, T);
}

}  // namespace balances

// The reports receive the translation context and language by reference. Both members are declared
// before the reports in the class, so they are constructed first and destroyed last.
TFormEditionBalanceCycle::TFormEditionBalanceCycle()
    : FPlain(std::make_unique<TRapportBalanceCycle>(TGenreBalanceCycle::Edition, ContexteTraduction, Langue)),
      FAN(std::make_unique<TRapportBalanceCycle>(TGenreBalanceCycle::EditionAN, ContexteTraduction, Langue)) {
  (void)Module();
}

// Placed after the definition of TRapportBalanceCycle, which the header only declares and the
// unique_ptr needs complete.
TFormEditionBalanceCycle::~TFormEditionBalanceCycle() = default;

TQuickRep& TFormEditionBalanceCycle::QuickRepEditionBalanceCycle() { return FPlain->Rapport(); }
TQuickRep& TFormEditionBalanceCycle::QuickRepEditionBalanceCycle_() { return FAN->Rapport(); }

// Writes to the parameters of the shared module, so it replaces the choices of any earlier caller,
// and the recaps will print this run as well.
void TFormEditionBalanceCycle::ChargementTIQR(bool GestionANouveau) {
  TParametresEditionBalCycle& p = Module().ParametresEdition;
  p.AffColCum = true;
  p.SoldeCompteCyc = TNonSoldeCyc;
  p.CompteNonRevise = false;
  // Empties every period first, so that nothing from an earlier run remains beside the three set
  // below.
  p.PeriodeBalanceCyc = {};
  // N stops at the revision date while N-1 and N-2 cover their whole exercises, so the movements
  // compared may span different lengths of time.
  p.PeriodeBalanceCyc[0] = {DebutExercice(), DateRevision()};
  p.PeriodeBalanceCyc[1] = {DebutExerciceNMoins(1), FinExerciceNMoins(1)};
  p.PeriodeBalanceCyc[2] = {DebutExerciceNMoins(2), FinExerciceNMoins(2)};
  p.CollectifFrsCyc = true;
  p.CollectifGnxCyc = false;
  p.AnaNiv1Cyc.clear(), p.AnaNiv2Cyc.clear(), p.AnaNiv3Cyc.clear();
  p.CycDebut = p.CycFin = "#";
  p.MonnaieBalanceCyc = MonnaieDossier();
  p.ExclureJnxSituInv = false;
  p.ANouveau = GestionANouveau;
  // The recaps' heading reads their own period.
  p.PeriodeBal = p.PeriodeBalanceCyc;
  p.MonnaieBalG = 'E';
  // Must come last: the run works from the parameters above, and the prints read what it leaves.
  Module().ExecuterBalanceCycle();
}

// This form has no preparation of its own: it prints the totals of the module's last run, under
// the recap period and currency held in the parameters.
TFormRecapBalanceCycle::TFormRecapBalanceCycle()
    : FPlain(std::make_unique<TRapportBalanceCycle>(TGenreBalanceCycle::Recap, ContexteTraduction, Langue)),
      FAN(std::make_unique<TRapportBalanceCycle>(TGenreBalanceCycle::RecapAN, ContexteTraduction, Langue)) {}

TFormRecapBalanceCycle::~TFormRecapBalanceCycle() = default;

TQuickRep& TFormRecapBalanceCycle::QuickRepRecapBalanceCycle() { return FPlain->Rapport(); }
TQuickRep& TFormRecapBalanceCycle::QuickRepRecapBalanceCycle_() { return FAN->Rapport(); }

TFormEditionBalanceCycle& FormEditionBalanceCycle() { return balances::FormeUnique<TFormEditionBalanceCycle>(); }

TFormRecapBalanceCycle& FormRecapBalanceCycle() { return balances::FormeUnique<TFormRecapBalanceCycle>(); }

}  // namespace kel
