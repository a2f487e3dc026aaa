// The balance by account's plain, opening-balance and N-1/N-2 variation reports print an amount too wide for
// its column in a smaller font (down to 6 points, then without its blanks), as the other editions of the firm
// do; the N-1 variation report keeps its fonts. Wired once on the process's forms, by whichever prints them
// first (the selection window or a registered edition). Needs the widget application; without it nothing is
// wired. Main thread.
#pragma once

namespace kel {

void AjusterMontantsLargesBalanceCompte();

}  // namespace kel
