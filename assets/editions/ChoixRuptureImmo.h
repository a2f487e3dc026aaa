// The rules of the asset lists' choice window, without windows: the breaks each edition offers, the heading a
// break gives, which inner sub-totals a break leaves open, the origin code of each "Origine" item and the base of
// the document title. The window and the report classes that prepare without it read the same rules.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kel {

// The edition the choice window sets up.
enum class TTypeEdition { teAcquisitions, teImmobilisations, TeVirementsPaP };

// The items of "the break" for the edition, in the order of the radio group.
std::vector<std::string> ChoixRuptureImmo(TTypeEdition Type);

// The heading of the list: the edition's words, then the break's phrase (the chart number's for any index the
// edition does not know).
std::string TitreListeImmos(TTypeEdition Type, int Rupture);

// "Sous-totalisation interne" ("Aucune", "Section", "Regroupement", "N° de plan comptable immo.") under a break
// of the acquisitions or the assets: which items stay enabled, whether the group does, and the item kept (a
// choice the break forbids goes back to "Aucune").
struct TSousTotauxRupture {
  std::array<bool, 4> Actifs{true, true, true, true};
  bool GroupeActif = true;
  int Choix = 0;
};
TSousTotauxRupture SousTotauxRuptureImmo(int Rupture, int Choix);

// The IM_INTIT_ORIG_INT code of an "Origine" item: -1 for "Toutes" (every code but 9).
int CodeOrigineImmo(int Item);

// The base text of the document title (empty for the transfers), and that base cut before its first "(".
std::string TexteDocumentListeImmos(TTypeEdition Type, int Rupture);
std::string TitreImpressionListeImmos(const std::string& Base);

}  // namespace kel
