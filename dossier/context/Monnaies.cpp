// The euro-franc conversion (see Monnaies.h).
#include "dossier/context/Monnaies.h"

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"

namespace kel {

// Converts between euro and franc at the constant TauxEuroFranc, whatever the date. Monnaie names
// the target: 'E' divides a franc amount, 'F' multiplies a euro amount, and the result is rounded.
// Another letter raises even for a zero amount, being tested first.
Currency ConvertirFrancEuro(char Monnaie, Currency Montant, TDateTime /*LaDate*/) {
  if (Monnaie != 'E' && Monnaie != 'F')
    throw EGestion(Format("Monnaie \"%s\" non supportée !", std::string(1, Monnaie)));
  if (Montant == Currency()) return Currency();
  const double valeur = Montant.EnDouble();
  return KELFormater::ArrondiMonnetaire(Monnaie == 'E' ? valeur / TauxEuroFranc : valeur * TauxEuroFranc);
}

Currency ConvertirMontantMonnaie(char Monnaie, Currency Montant) { return ConvertirFrancEuro(Monnaie, Montant, Now()); }

std::string LibelleMonnaie(char Monnaie) {
  if (Monnaie == 'E') return "euros";
  if (Monnaie == 'F') return "francs";
  return "?";
}

}  // namespace kel
