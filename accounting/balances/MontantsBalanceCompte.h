// The amounts the prints of the balance by account derive from a row or a total, and their columns in each
// layout: plain (cumulative debit and credit, debit and credit balances N, N-1, and the balance N on its side on
// a second line), opening (opening balance, cumulative debit and credit, N, N-1, N-2), and the variations against
// N-1 (with the percentage) or against N-1 and N-2. A zero prints nothing.
#pragma once

#include <string>
#include <vector>

#include "accounting/balances/D_EditionBalanceCompte.h"
#include "foundation/KELTypes.h"

namespace kel {

class TQRCustomBand;
class TQRLabel;
class TQRPrintable;

namespace balances {

enum class TDispositionCompte { Plain, AN, Var1, Var2 };

struct TMontantsCompte {
  Currency CumDeb, CumCre, SolDeb, SolCre, NM1, NM2, AN;
  Currency N() const { return SolDeb - SolCre; }
};
// Of a total row: the movements without the opening entries, the balances, the opening balance.
TMontantsCompte MontantsRacine(const TCumulRacine& Total);
// Of group g (0 balance sheet, 1 management, 2 both) of the totals.
TMontantsCompte MontantsGroupe(const TTableauCumuls& Cumuls, int Groupe);

// The amount columns of the layout in Bande, from the left, in 8 points.
std::vector<TQRLabel*> ColonnesCompte(TDispositionCompte Disposition, TQRCustomBand& Bande, const std::string& Nom, double Y,
                                      bool Gras);
// The titles of the amount columns in the page header, on two rows (Y1 above Y2): "Cumul" over "Débit" and
// "Crédit" (added to Cumulatifs), the N title over "Débiteur" and "Créditeur", the N-1 title; or the opening
// layout's; or the N, N-1 (N-2) titles with "Variation" and "%". The balance titles are named QRLabelTitreN,
// QRLabelTitreNM1 and QRLabelTitreNM2.
void TitresColonnesCompte(TDispositionCompte Disposition, TQRCustomBand& Entete, double Y1, double Y2,
                          std::vector<TQRPrintable*>& Cumulatifs);
// One line of amounts, and in the plain layout the second line (L2, may be empty) with the balance on its side.
// The variations follow the rules of Code's account; with an empty Code they are plain differences.
void RemplirMontantsCompte(TDispositionCompte Disposition, const std::vector<TQRLabel*>& L1, const std::vector<TQRLabel*>& L2,
                           const TMontantsCompte& M, const std::string& Code);

}  // namespace balances
}  // namespace kel
