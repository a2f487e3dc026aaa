// The default depreciation settings of an asset account (PARAM_COMPTE_IMMO of DB_D_COMPTA, one row per account):
// method, duration, coefficient, rate, production unit and total units, for the economic and the fiscal plan.
// The settings frame of the account windows positions its table on an account, recomputes a plan's coefficient
// and rate from a typed duration and copies the economic plan into the fiscal one; the row stays pending until the
// frame's host posts or cancels it. Main thread only.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;

// The plan an operation works on; its name forms the column names ("PCI_ECO_MODE", "PCI_FIS_DUREE"...).
enum class TTypeImmo { ECO, FIS };
std::string NomTypeImmo(TTypeImmo Type);
// "PCI_<plan>_<Suffixe>" ("MODE", "DUREE", "COEFF", "TAUX").
std::string ColonneParamImmo(TTypeImmo Type, const std::string& Suffixe);

// What a plan's controls show for a method letter: the duration group unless "N"; the units page for "M", else
// the rate page with the coefficient for "D" only and the rate with its button unless "N".
struct TAffichageModeImmo {
  bool Duree = true;
  bool PageUniteOeuvre = false;
  bool Coefficient = false;
  bool Taux = true;
};
TAffichageModeImmo AffichageModeImmo(const std::string& Mode);

// Positions the table on the account's row, appending one with that CPT_CODE when it has none (left pending).
void PositionnerCompteParamImmo(TKELTable& Table, const std::string& Compte);
// The plan's stored duration split into whole years and months, each as two digits ("00").
void DureeParamImmo(TKELTable& Table, TTypeImmo Type, std::string& Annees, std::string& Mois);

// The years and months typed for a plan: a text that is not a number counts as 0. Nothing happens (false) when
// both are 0 or the plan has no method; otherwise the row goes into edit mode and takes the duration (years +
// months / 12, four decimals), the declining coefficient at that date and the rate of the method.
bool RecalculerParamImmo(TKELTable& Table, TTypeImmo Type, const std::string& Annees, const std::string& Mois,
                         TDateTime Date);

// The economic method, duration, rate, coefficient, unit and total units copied into the fiscal columns (the
// total as a whole number), the row in edit mode.
void DupliquerParamImmoVersFiscal(TKELTable& Table);

// A key of the year and month edits: digits, backspace and "." pass, any other gives '\0'.
char FiltrerToucheDureeImmo(char Key);

}  // namespace kel
