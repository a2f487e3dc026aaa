// The extra-accounting values a leasing run of the year-end work writes for the annex and the tax forms: the
// crédit-bail commitments (total, movable and real-estate), the cost of the movable leased assets, the
// guaranteed debts and, for crédit-bail, the 36 values of the annex's leasing table (per kind of asset: cost,
// rents of earlier exercises and of the exercise, rents still to pay and residual value by maturity). They are
// computed from the ticked contracts of the financing type and handed to the generator for the exercise N.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

class TAttente;
class TGenererEcritureAssistant;

struct TExtraComptable {
  std::string Code;
  Currency Montant;
  std::string Libelle;
};
// Four groups of nine values ("Terrains", "Constructions", "Matériel et outillages", "Autres"), each group: cost,
// rents of earlier exercises, rents of the exercise, rents still to pay within one year, in one to five years,
// beyond five years, residual value within one year, in one to five years, beyond five years.
using TTabExtra = std::array<TExtraComptable, 36>;

// Empties the amounts and sets the 36 codes and labels of the dossier's chart (the "AGR" chart's codes or the
// general chart's).
void InitialiserTabExtra(TTabExtra& TotalTabExtra);
// Every amount of the table into that currency.
void ConvertirTabExtra(TTabExtra& TabExtra, char Monnaie);
// Adds each amount of TabExtra into Total's, rounded.
void CumulerTabExtra(const TTabExtra& TabExtra, TTabExtra& Total);

// The commitment (rents still to pay after N and purchase options) of the ticked contracts of the type whose
// purchase-option date is not before the revision date, in the dossier's currency.
Currency CalculerEngagementsCreditBail(TTypeFinancement TypeFinancement);

struct TDettesGaranties {
  std::string Titre, Libelle1, Libelle2;
  Currency MontantRevision;  // rents still to pay after N
  Currency MontantDebut;     // cost of the assets
};
// Over the ticked contracts of the type that carry a real security.
TDettesGaranties CalculerDettesGarantiesCreditBail(TTypeFinancement TypeFinancement);

// The ticked crédit-bail contracts with a schedule whose purchase-option date is not before the revision date:
// those whose cost and commitment count in the movable and real-estate totals.
std::vector<std::string> ContratsEngagementsEnCours(TTypeFinancement TypeFinancement);

// Writes the crédit-bail values (location financière values) through the generator and returns the codes
// written, in their order. The wait window, when given, follows the contracts and the amounts.
std::vector<std::string> GenererExtraComptables(TGenererEcritureAssistant& Gen, TAttente* Attente);
std::vector<std::string> GenererExtraComptablesLocFi(TGenererEcritureAssistant& Gen);

}  // namespace kel
