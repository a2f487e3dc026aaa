// The rules of the account multi-selection that print and processing windows drop on their form: the accounts
// offered (active, non-collective accounts of a category, under an optional condition of the caller's program
// text), the ticks given back, and the results: an SQL "IN" list whose codes are quoted literals, and a
// ";"-separated text that the caller shows and passes back on the next call. At most 3000 accounts may be ticked.
// Main thread.
#pragma once

#include <string>
#include <vector>

namespace kel {

enum TTypeSelectionCpt { tscClients, tscFournisseurs, tscGeneraux, tscTous };
enum TTypeSelectionRetour { tsrSqlIn, tsrSeparateur };

inline constexpr int MaxComptesSelection = 3000;
inline constexpr const char* MessageMaxComptesSelection = "Vous pouvez séléctionner au maximum 3000 lignes !";
// The result that matches no account.
inline constexpr const char* ListeCompteVide = "(\"\")";

// The statement of the accounts offered. Filtre is program text (never what the user types), joined by AND in
// parentheses.
std::string RequeteSelectionCompte(TTypeSelectionCpt Type, const std::string& Filtre);
// The codes of a ";"-separated text, each trimmed, empty ones dropped.
std::vector<std::string> DecouperComptesCoches(const std::string& Coches);

struct TRetourSelection {
  std::string ListeCompte, ListeMemo;
};
// No code: ListeCompte "("")" and an empty ListeMemo; otherwise ListeMemo each code followed by ";", and ListeCompte
// " ('A', 'B') " (tsrSqlIn, quotes doubled) or ListeMemo (tsrSeparateur).
TRetourSelection RetourSelection(const std::vector<std::string>& Codes, TTypeSelectionRetour Type);

}  // namespace kel
