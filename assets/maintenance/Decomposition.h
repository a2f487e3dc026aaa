// The decomposition of a structure into a new component, and the change of depreciation method of an asset
// heading a structure: the checks of the window, the shares of the structure's accumulated amounts, the
// retrospective accumulated depreciation, and the writes with their history columns (IM_DECOMP_*).
//
// Guarantees:
//   - OK checks everything before the first write (number, component value, dates): a refusal shows its
//     message and writes nothing; a date left invalid (0) is refused with a message;
//   - the component and the structure's remainder (or the asset's new method) are written as one operation
//     (OutilsMaintenance.h): a failed write leaves the structure as it was and no component, and is shown.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/engine/U_UtilsImmo.h"
#include "assets/maintenance/OutilsMaintenance.h"
#include "foundation/KELTypes.h"

namespace kel {

// One tab of the window: a depreciation method ("L", "D", "M" units of production, "N" not depreciable).
struct TMethodeImmo {
  std::string Mode = "L";
  TDateTime DateDebut = 0;
  int32_t Annees = 0, Mois = 0;
  Currency Coeff, Taux, Base, Ampra, Deprec;
  std::string UO;
  Currency TotalUO, PratUO, AnnuelUO;
};

struct TSaisieDecomposition {
  std::string Numero, Libelle, Compte;
  Currency Valeur, Tva;
  // 0: the date typed is not a valid date.
  TDateTime DateOperation = 0;
  // 'P' prospective, 'R' retrospective.
  char Methode = 'P';
  bool Fiscal = false;
  TMethodeImmo Eco, Fis;
};

// The units-of-production kinds a tab offers: "ANNUITES", "JOURS", "HEURES", "PIECES", "KMS", then each other
// kind the dossier's assets use (IM_UO_FIS for the fiscal tab, IM_UO_ECO otherwise), once.
std::vector<std::string> TypesUniteOeuvre(bool Fiscal);

// The opening checks: a component refused, a change of method with impairment asked, one on an asset acquired
// in the exercise refused. EGestion "Immobilisation "%s" non trouvée !" for an asset not stored.
bool OuvertureDecompositionPossible(const std::string& ImNum, TDecompMethode Operation, const TQuestion& Question);

// What the window shows first: the structure's figures for a tab (fiscal: the _FIS columns), the operation's
// date (the exercise's start) and, in decomposition, the proposed number.
TSaisieDecomposition SaisieInitiale(const std::string& ImNum, TDecompMethode Operation);

// The component value against the structure (and its largest component): false after the message.
bool ControlerValeurComposant(const std::string& Structure, Currency Valeur);

// The structure's accumulated depreciation and impairment in proportion of Base to its base (both rounded to
// the amount decimals; 0 when the structure's base is 0).
void PartsAmortissementsStructure(Currency BaseStructure, Currency AmpraStructure, Currency DeprecStructure,
                                  Currency Base, Currency& Ampra, Currency& Deprec);

// The retrospective accumulated depreciation of a straight-line or declining plan from its start date: 0
// before a whole exercise elapsed, the whole base when the plan ends before the current exercise's end, else
// the allowances of the exercises elapsed.
Currency AmortissementRetrospectif(const TMethodeImmo& Methode);

// "Méthode rétrospective impossible ..." (information) when the structure's economic start lies in the
// current exercise; true otherwise.
bool RetrospectivePossible(const std::string& ImNum);

// OK of the window: the checks, then the writes. Question answers the one about a change already made on that
// date. False when refused or when a write failed (the dossier then as it was).
bool ValiderDecomposition(const std::string& ImNum, TDecompMethode Operation, const TSaisieDecomposition& Saisie,
                          const TQuestion& Question);

}  // namespace kel
