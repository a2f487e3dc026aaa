// The amounts and columns of the prints of the balance by account (see MontantsBalanceCompte.h).
#include "accounting/balances/MontantsBalanceCompte.h"

#include "accounting/balances/OutilsEditionsBalances.h"
#include "accounting/balances/VariationsBalance.h"
#include "reports/U_QuickRep.h"

namespace kel::balances {

namespace {

// Turns cumulated totals into one set of seven amounts, then lays out and fills the amount columns
// of a print line. A root total and a group of the totals array both end in the same struct, so
// one fill routine serves both. Titles, columns and fill must be given the same layout, since each
// takes its positions or its label count from it. The left edges below make the last column end at
// 190 mm in each layout, for instance 166.4 + 23.6 or 163 + 27.
constexpr double XPlainCpt[5] = {72, 95.6, 119.2, 142.8, 166.4};
constexpr double XANCpt[6] = {64, 85, 106, 127, 148, 169};
constexpr double XVar1Cpt[4] = {82, 109, 136, 163};
constexpr double XVar2Cpt[5] = {82, 103.6, 125.2, 146.8, 168.4};

}  // namespace

// The struct is filled by position, so the order here must follow its declaration. Debits of 1000
// that include an opening debit of 400 give CumDeb 600, and the 400 goes into AN, net of the
// opening credits.
TMontantsCompte MontantsRacine(const TCumulRacine& c) {
  return TMontantsCompte{c.CUM_DEB - c.DEB_AN, c.CUM_CRE - c.CRE_AN, c.SOL_DEB, c.SOL_CRE, c.SOL_NM1, c.SOL_NM2, c.DEB_AN - c.CRE_AN};
}

TMontantsCompte MontantsGroupe(const TTableauCumuls& c, int Groupe) {
  // Each group takes ten consecutive slots, so group 1 reads slots 10 to 19.
  const int g = 10 * Groupe;
  // Slots 4 and 5 keep the positive and negative N-1 balances apart, both as positive figures, so
  // their difference restores the signed balance.
  return TMontantsCompte{c[g + 0] - c[g + 8], c[g + 1] - c[g + 9], c[g + 2], c[g + 3], c[g + 4] - c[g + 5], c[g + 6], c[g + 7]};
}

// The labels are named Nom followed by their rank from 0 and returned in that order, which is the
// order RemplirMontantsCompte indexes.
std::vector<TQRLabel*> ColonnesCompte(TDispositionCompte FGenre, TQRCustomBand& Bande, const std::string& Nom, double Y,
                                      bool Gras) {
  const double* x = FGenre == TDispositionCompte::Plain ? XPlainCpt
                    : FGenre == TDispositionCompte::AN  ? XANCpt
                    : FGenre == TDispositionCompte::Var1 ? XVar1Cpt
                                                          : XVar2Cpt;
  const int n = FGenre == TDispositionCompte::AN ? 6 : FGenre == TDispositionCompte::Var1 ? 4 : 5;
  // Only Var1 has four columns, so n == 4 separates its 27 mm from the 21.6 mm of Var2.
  const double l = FGenre == TDispositionCompte::Plain ? 23.6 : FGenre == TDispositionCompte::AN ? 21 : n == 4 ? 27 : 21.6;
  std::vector<TQRLabel*> c;
  for (int k = 0; k < n; ++k) {
    TQRLabel& e = Etiquette(Bande, Nom + std::to_string(k), x[k], Y, l, 3.8, "", taDroite);
    if (Gras) e.Font.Style = fsGras;
    c.push_back(&e);
  }
  return c;
}

// L1 must come from ColonnesCompte with the same layout, because the indexes are fixed and not
// checked against its size. Only the plain layout touches L2.
void RemplirMontantsCompte(TDispositionCompte FGenre, const std::vector<TQRLabel*>& L1, const std::vector<TQRLabel*>& L2,
                           const TMontantsCompte& M, const std::string& Code) {
  const Currency n = M.N();
  auto var = [&Code](Currency A, Currency B) { return Code.empty() ? A - B : CalculerVariation(Code, A, B); };
  switch (FGenre) {
    case TDispositionCompte::Plain: {
      const Currency v[5] = {M.CumDeb, M.CumCre, M.SolDeb, M.SolCre, M.NM1};
      for (int k = 0; k < 5; ++k) L1[static_cast<size_t>(k)]->Caption = MontantSansZero(v[k]);
      // The whole second line is cleared first, so that a figure from an earlier fill does not
      // stay on the other side.
      for (TQRLabel* l : L2) l->Caption.clear();
      // Balances of 100 debit and 350 credit give n = -250, so index 3, under "Créditeur", shows
      // 250. A zero n goes there too and prints blank. An L2 that is not empty needs at least four
      // labels.
      if (!L2.empty()) L2[n > Currency() ? 2 : 3]->Caption = MontantSansZero(n > Currency() ? n : -n);
      break;
    }
    case TDispositionCompte::AN: {
      const Currency v[6] = {M.AN, M.CumDeb, M.CumCre, n, M.NM1, M.NM2};
      for (int k = 0; k < 6; ++k) L1[static_cast<size_t>(k)]->Caption = MontantSansZero(v[k]);
      break;
    }
    case TDispositionCompte::Var1: {
      const Currency v = var(n, M.NM1);
      L1[0]->Caption = MontantSansZero(n);
      L1[1]->Caption = MontantSansZero(M.NM1);
      L1[2]->Caption = MontantSansZero(v);
      // A zero N-1 leaves the percentage blank and avoids dividing by it. Without a Code, 150
      // against 120 gives 30 * 100 / 120 = 25; with one, the variation already in v is passed on,
      // so both columns rest on the same figure.
      L1[3]->Caption = M.NM1 == Currency()  ? std::string()
                       : Code.empty()        ? balances::PourcentageEcart(n, M.NM1)
                                             : CalculerPourcentageVariation(Code, v, M.NM1);
      break;
    }
    case TDispositionCompte::Var2:
      L1[0]->Caption = MontantSansZero(n);
      L1[1]->Caption = MontantSansZero(M.NM1);
      L1[2]->Caption = MontantSansZero(var(n, M.NM1));
      L1[3]->Caption = MontantSansZero(M.NM2);
      // The second variation also starts from N: it is not the change between N-2 and N-1.
      L1[4]->Caption = MontantSansZero(var(n, M.NM2));
      break;
  }
}

void TitresColonnesCompte(TDispositionCompte Disposition, TQRCustomBand& e, double Y1, double Y2,
                          std::vector<TQRPrintable*>& Cumulatifs) {
  auto titre = [&e](const std::string& Nom, const std::string& Texte, double X, double Y, double L, TAlignementTexte A) -> TQRLabel& {
    TQRLabel& l = Etiquette(e, Nom, X, Y, L, 4, Texte, A);
    l.Font.Style = fsGras;
    l.WordWrap = true;
    return l;
  };
  switch (Disposition) {
    case TDispositionCompte::Plain:
      // The upper title spans two columns, 2 x 23.6 = 47.2 mm. No other layout adds titles to
      // Cumulatifs.
      Cumulatifs.push_back(&titre("QRLabelCumul", "Cumul", XPlainCpt[0], Y1, 47.2, taCentre));
      Cumulatifs.push_back(&titre("QRLabelDebit", "Débit", XPlainCpt[0], Y2, 23.6, taDroite));
      Cumulatifs.push_back(&titre("QRLabelCredit", "Crédit", XPlainCpt[1], Y2, 23.6, taDroite));
      // This title starts empty; its name is the same in each layout, so it can be found in the
      // band whichever one was chosen.
      titre("QRLabelTitreN", "", XPlainCpt[2], Y1, 47.2, taCentre);
      titre("QRLabelDebiteur", "Débiteur", XPlainCpt[2], Y2, 23.6, taDroite);
      titre("QRLabelCrediteur", "Créditeur", XPlainCpt[3], Y2, 23.6, taDroite);
      titre("QRLabelTitreNM1", "", XPlainCpt[4], Y2, 23.6, taDroite);
      break;
    case TDispositionCompte::AN:
      titre("QRLabelSoldeAN", "Solde \nà nouveau", XANCpt[0], Y1, 21, taDroite);
      titre("QRLabelCumulHorsAN", "Cumul Hors AN", XANCpt[1], Y1, 42, taCentre);
      titre("QRLabelDebit", "Débit", XANCpt[1], Y2, 21, taDroite);
      titre("QRLabelCredit", "Crédit", XANCpt[2], Y2, 21, taDroite);
      titre("QRLabelTitreN", "", XANCpt[3], Y2, 21, taDroite);
      titre("QRLabelTitreNM1", "", XANCpt[4], Y2, 21, taDroite);
      titre("QRLabelTitreNM2", "", XANCpt[5], Y2, 21, taDroite);
      break;
    // Var1 and Var2 share their first three titles. Position and width must stay equal to those of
    // ColonnesCompte, or the titles no longer stand over their figures.
    default: {
      const bool nm2 = Disposition == TDispositionCompte::Var2;
      const double* x = nm2 ? XVar2Cpt : XVar1Cpt;
      const double l = nm2 ? 21.6 : 27;
      titre("QRLabelTitreN", "", x[0], Y2, l, taDroite);
      titre("QRLabelTitreNM1", "", x[1], Y2, l, taDroite);
      titre("QRLabelVariation", "Variation", x[2], Y2, l, taDroite);
      if (nm2) {
        titre("QRLabelTitreNM2", "", x[3], Y2, l, taDroite);
        titre("QRLabelVariation2", "Variation", x[4], Y2, l, taDroite);
      } else {
        titre("QRLabelPourcent", "%", x[3], Y2, l, taDroite);
      }
    }
  }
}

}  // namespace kel::balances
