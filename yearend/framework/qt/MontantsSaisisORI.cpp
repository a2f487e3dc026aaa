#include "yearend/framework/qt/MontantsSaisisORI.h"

#include <string>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/EGestion.h"

namespace kel {

QString TexteMontantORI(Currency M) { return QString::fromStdString(FloatToStrFixe(M.EnDouble(), 2)); }

std::optional<Currency> LireMontantORI(const QLineEdit& E) {
  const std::string t = E.text().toStdString();
  if (Trim(KELChaine::RetirerEspaces(t)).empty()) return std::nullopt;
  // Blanks, the no-break spaces of a pasted French amount and the thousands separator go; "." is the decimal comma.
  try {
    return KELChaine::ConvertirChaineEnCurr(t);
  } catch (const std::exception&) {
    throw EGestion(Format("\"%s\" n'est pas un montant valide !", t));
  }
}

void AfficherMontantORI(QLineEdit& E, const std::optional<Currency>& M) { E.setText(M ? TexteMontantORI(*M) : QString()); }

}  // namespace kel
