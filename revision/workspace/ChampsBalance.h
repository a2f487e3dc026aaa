// The computed values of a revision balance line: the balances of the four earlier exercises, the variations
// between N, N-1 and N-2 with their percentages, the code-and-label text and the receivable marker, for an
// account line (from the per-account earlier-year cache), a collective line (the earlier years of its
// accounts) and a class or sub-class total (the earlier-year totals list). No database access of their own
// except TAnterioriteCollectifs' loads. Main thread.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "dossier/MajBalance.h"
#include "foundation/KELTypes.h"
#include "revision/workspace/RequeteBalance.h"

namespace kel {

// What decides which earlier values a line shows.
struct TContexteChampsBalance {
  int32_t Situation = 1;         // 1 closing date, 2 revision date
  bool Comparer = false;         // "Comparer avec fin d'exercice antérieur"
  bool RevisionFinNP1 = false;   // the revision date is the end of N+1
};

// The loaded values of the line the computation reads.
struct TLigneChampsBalance {
  std::string CptCode, CptLib;
  Currency SoldeN, SoldeNRev, DebitN, CreditN;
};

struct TChampsCalculesBalance {
  bool Anterieurs = false;  // the earlier-year values were set (a collective without earlier values leaves them)
  std::array<Currency, 4> SoldeNM{}, DebNM{}, CreNM{};  // N-1 .. N-4
  Currency VarN_NM1, VarNM1_NM2, VarN_NM2;
  Currency PctN_NM1, PctNM1_NM2, PctN_NM2;
  std::string CptCodeLib;
  bool Creance = false;
};

// V / B x 100, 0 when B is 0, rounded to the dossier's amount decimals; a negative base turns the sign.
Currency PourcentageVariation(Currency V, Currency B);

TChampsCalculesBalance ChampsLigneCompte(const TLigneChampsBalance& Ligne, const TAnteriorite& A,
                                         const TContexteChampsBalance& C, bool Creance);
// A null A: the collective has no earlier values (its fields stay unset).
TChampsCalculesBalance ChampsLigneCollectif(const TLigneChampsBalance& Ligne, const TAnteriorite* A,
                                            const TContexteChampsBalance& C);
// A null T: the class has no earlier-year total.
TChampsCalculesBalance ChampsLigneTotal(const TLigneChampsBalance& Ligne, const TEnregTotal* T,
                                        const TContexteChampsBalance& C);

// The years "Eviter comptes non mouv..." looks at.
struct TAnneesNonMouvement {
  bool N = false, Nm1 = false, Nm2 = false;
};
// The line has no movement in the years asked: a total line never; in N its four movements (closing and
// revision date) are zero; in N-1 and N-2 the closing debit and credit of the account, or of every account of a
// collective line (Comptes: the earlier years of the line's account, or of each account of the collective).
bool CompteNonMouvemente(TTypeLigneBalance Type, Currency DebitN, Currency CreditN, Currency DebitNRev, Currency CreditNRev,
                         const std::vector<TAnteriorite>& Comptes, const TAnneesNonMouvement& Annees);

// The earlier years of the collective lines, the sums of their accounts' (from the per-account cache): the
// accounts whose collective is the code, or for "41" ("40") the customers (suppliers) without collective. Each
// kind ("40" and "41", the other collectives) is read once, when a line of that kind first asks, and kept until
// Vider (the balance loaded or refreshed again).
class TAnterioriteCollectifs {
public:
  // The collective's earlier years; null when its kind was already read without it, or when it is still not
  // there once read (its fields then stay unset).
  const TAnteriorite* Chercher(const std::string& Code, TBalanceAnterieure& Cache);
  void Vider();
  bool CategoriesChargees() const { return FCategories; }
  bool CollectifsCharges() const { return FCollectifs; }

private:
  void Charger(bool ParCategorie, TBalanceAnterieure& Cache);
  std::map<std::string, TAnteriorite> FLignes;
  bool FCategories = false, FCollectifs = false;
};

}  // namespace kel
