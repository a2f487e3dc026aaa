// The assistants' amounts read from their text (see MontantTexte.h).
#include "yearend/framework/qt/MontantTexte.h"

namespace kel {

std::optional<double> LireNombreTexte(const QString& Texte) {
  QString t = Texte;
  t.remove(' ').remove(QChar(0x202F)).remove(QChar(0xA0)).replace(',', '.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

Currency LireMontantTexte(const QString& Texte) {
  const std::optional<double> v = LireNombreTexte(Texte);
  return v ? Currency::DepuisDouble(*v) : Currency();
}

std::optional<Currency> LireMontantSaisi(const QString& Texte) {
  // Blanks alone count as empty and give 0; this test must come first, as LireNombreTexte answers
  // nullopt for them, which here would mean a refused entry.
  if (QString(Texte).remove(' ').remove(QChar(0x202F)).remove(QChar(0xA0)).isEmpty()) return Currency();
  const std::optional<double> v = LireNombreTexte(Texte);
  if (!v) return std::nullopt;
  return Currency::DepuisDouble(*v);
}

}  // namespace kel
