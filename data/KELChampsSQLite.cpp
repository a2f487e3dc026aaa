// Readings of the SQLite field classes.
#include "data/KELChampsSQLite.h"

#include "data/TKELDALException.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"

namespace kel {

// Answers requests for a number or a date from values that SQLite stored as an integer or as text.
// Three of the memo readings return zero for an empty text and otherwise leave the work to the
// inherited conversion; the float and date readings parse the text themselves. No state is kept
// between calls.
TDateTime TIntegerFieldSQLite::GetAsDateTime() const {
  if (AsString() == "0") return 0;
  throw TKELDALException("Impossible de lire un champ Integer au format Date");
}

int32_t TWideMemoFieldSQLite::GetAsInteger() const {
  if (AsString().empty()) return 0;
  return TWideMemoField::GetAsInteger();
}

int64_t TWideMemoFieldSQLite::GetAsLargeInt() const {
  if (AsString().empty()) return 0;
  return TWideMemoField::GetAsLargeInt();
}

Currency TWideMemoFieldSQLite::GetAsCurrency() const {
  if (AsString().empty()) return Currency();
  return TWideMemoField::GetAsCurrency();
}

double TWideMemoFieldSQLite::GetAsFloat() const {
  const std::string texte = AsString();
  if (texte.empty()) return 0;
  // The separator is changed in this local copy, so "12.5" reads as 12.5 even where the settings
  // use a comma.
  TFormatSettings reglages = FormatSettings();
  reglages.DecimalSeparator = '.';
  double valeur = 0;
  if (!TryStrToFloat(texte, valeur, reglages)) {
    throw Exception(Format("Erreur lors de la conversion de la valeur FLOAT : %s", texte));
  }
  return valeur;
}

TDateTime TWideMemoFieldSQLite::GetAsDateTime() const {
  if (IsNull()) return 0;
  std::string texte = AsString();
  // Extraction removes the element from the front of texte, so the order counts: "2024-03-15
  // 10:30" gives 2024, then 3, then 15.
  const int32_t annee = StrToInt(KELChaine::ExtraireEltSyntaxical(texte, '-'));
  const int32_t mois = StrToInt(KELChaine::ExtraireEltSyntaxical(texte, '-'));
  const int32_t jour = StrToInt(KELChaine::ExtraireEltSyntaxical(texte, ' '));
  return EncodeDate(annee, mois, jour);
}

}  // namespace kel
