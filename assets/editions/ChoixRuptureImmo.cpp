/*
 * Pure lookup rules that turn an edition and a break index into item lists, headings, sub-total
 * states and origin codes. The break index is a position in the list ChoixRuptureImmo returns, so
 * the switches of the other functions must follow the order of that list. No state is kept between
 * calls.
 */
#include "assets/editions/ChoixRuptureImmo.h"

namespace kel {

std::vector<std::string> ChoixRuptureImmo(TTypeEdition Type) {
  // The transfers offer neither structure nor entry date, so their indexes shift: grouping is 2
  // and section 3 here, against 3 and 4 in the other editions.
  if (Type == TTypeEdition::TeVirementsPaP)
    return {"Par n° de plan comptable immo.", "Par n° d'immobilisation", "Par code de regroupement", "Par code de section"};
  return {"Par n° de plan comptable immo.", "Par n° d'immobilisation", "Par structure", "Par code de regroupement",
          "Par code de section",            "Par date d'entrée"};
}

std::string TitreListeImmos(TTypeEdition Type, int Rupture) {
  std::string r;
  const char* phrase = "(par n° de plan comptable immo)";
  switch (Type) {
    case TTypeEdition::teAcquisitions: r = "Liste des acquisitions "; break;
    case TTypeEdition::teImmobilisations: r = "Liste des immobilisations "; break;
    case TTypeEdition::TeVirementsPaP: r = "Virements de postes à postes "; break;
  }
  if (Type == TTypeEdition::TeVirementsPaP) {
    switch (Rupture) {
      case 1: phrase = "(par n° d'immobilisation)"; break;
      case 2: phrase = "(par code de regroupement)"; break;
      case 3: phrase = "(par code de section)"; break;
      default: break;
    }
  } else {
    switch (Rupture) {
      case 1: phrase = "(par n° d'immobilisation)"; break;
      case 2: phrase = "(par structure)"; break;
      case 3: phrase = "(par code de regroupement)"; break;
      case 4: phrase = "(par code de section)"; break;
      case 5: phrase = "(par date d'entrée)"; break;
      default: break;
    }
  }
  return r + phrase;
}

TSousTotauxRupture SousTotauxRuptureImmo(int Rupture, int Choix) {
  TSousTotauxRupture r;
  // A choice outside 0 to 3 becomes 0 before any rule runs, which keeps it a valid index of
  // Actifs.
  r.Choix = Choix >= 0 && Choix <= 3 ? Choix : 0;
  auto interdire = [&r](int Item) {
    r.Actifs[static_cast<size_t>(Item)] = false;
    if (r.Choix == Item) r.Choix = 0;
  };
  switch (Rupture) {
    // An inner sub-total on the break's own criterion is refused: break 3 (grouping) with choice 2
    // gives 0, while choice 1 is kept.
    case 0: interdire(3); break;
    case 1:
    case 2:
    case 5:
      // These breaks close the whole group; Actifs stays all true, so GroupeActif has to be read
      // as well.
      r.Choix = 0;
      r.GroupeActif = false;
      break;
    case 3: interdire(2); break;
    case 4: interdire(1); break;
    default: break;
  }
  return r;
}

int CodeOrigineImmo(int Item) {
  static constexpr int Codes[] = {-1, 1, 2, 3, 8, 7, 4, 5, 6};
  return Item >= 0 && Item < 9 ? Codes[Item] : -1;
}

std::string TexteDocumentListeImmos(TTypeEdition Type, int Rupture) {
  if (Type == TTypeEdition::TeVirementsPaP) return "";
  switch (Rupture) {
    case 0: return "Liste immobilisation par plan comptable ";
    case 1: return "Liste immobilisation par numéro immo. ";
    case 2: return "Liste immobilisation par structure ";
    case 3: return "Liste immobilisation par code regroupement ";
    case 4: return "Liste immobilisation par code section ";
    case 5: return "Liste immobilisation par date d'entrée ";
    default: return "";
  }
}

// Without a parenthesis, find gives npos and the whole text is returned; a space before the
// parenthesis is kept.
std::string TitreImpressionListeImmos(const std::string& Base) { return Base.substr(0, Base.find('(')); }

}  // namespace kel
