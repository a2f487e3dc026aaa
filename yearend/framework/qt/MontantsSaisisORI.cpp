#include "yearend/framework/qt/MontantsSaisisORI.h"

#include <string>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"

namespace kel {

QString TexteMontantORI(Currency M) { return QString::fromStdString(FloatToStrFixe(M.EnDouble(), 2)); }

std::optional<Currency> LireMontantORI(const QLineEdit& E) {
  std::string t = Trim(E.text().toStdString());
  if (t.empty()) return std::nullopt;
  t = StringReplace(StringReplace(t, " ", "", rfReplaceAll), ".", ",", rfReplaceAll);
  Currency c;
  if (!TryStrToCurr(t, c)) throw EGestion(Format("\"%s\" n'est pas un montant valide !", E.text().toStdString()));
  return c;
}

void AfficherMontantORI(QLineEdit& E, const std::optional<Currency>& M) { E.setText(M ? TexteMontantORI(*M) : QString()); }

}  // namespace kel
