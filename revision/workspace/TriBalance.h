// The order of the revision balance and its class totals without the window: the ORDER BY clause of a sort
// key, a title click on a column (the new key and direction, the titles' markers), and the earlier-year totals
// of classes and sub-classes read from the monthly archives (ARCHIVAGE). Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>

#include "revision/workspace/RequeteBalance.h"

namespace kel {

enum TOrdreTriBalance : uint8_t { totCroissant, totDecroissant };

// The sort key: "CPT_CODE", or one to three fields separated by ";".
struct TTriBalance {
  std::string Champ = "CPT_CODE";
  TOrdreTriBalance Ordre = totCroissant;
};

// The ORDER BY clause of the key; Serveur for a dossier kept on a server (its booleans sort the other way).
std::string ClauseOrdreTri(const TTriBalance& Tri, bool Serveur);
// A click on the title of the column of that key: a new key sorts ascending, the same key turns the direction.
void CliquerTitreTri(TTriBalance& Tri, const std::string& Champ);
// The title without its marker, then with ">" (ascending) or "<" (descending) when Trie.
std::string TitreSansMarqueur(const std::string& Titre);
std::string TitreTri(const std::string& Titre, bool Trie, TOrdreTriBalance Ordre);

// What the earlier-year class totals depend on.
struct TContexteTotauxAnterieurs {
  bool Totalisation = false;
  bool TousCyclesAutreOnglet = false;  // all cycles with a collective tab other than "Tous": no totals
  bool MoisRevision = false;           // at the revision date without comparing with the earlier exercise end
  std::string Cycle = "*";
};
// Empties Totaux, then fills it from the archive month of each earlier year (at most four): the cumulated debit
// and credit of each non-collective balance account, in the dossier's currency, added to its class and
// sub-class.
void ChargerTotauxAnterieurs(TLstTotal& Totaux, const TContexteTotauxAnterieurs& C);

}  // namespace kel
