// The SQL literals of typed values. Feature code writes its statements in the common Jet dialect with these
// literals, and each engine rewrites them for itself, so the forms are fixed to the character, blanks
// included: TRUE, "text", 1.5, DATESERIAL(2024, 3, 1), TIMESERIAL(14, 5, 0), and for field values taken from
// datasets and backups 'text', NULL, DATESERIAL(2024,3,1) or '01-03-2024 14:05:00'.
//
// A dialect is a stateless object whose seven virtual operations give the literals of one engine; the one
// shared instance of each dialect is reached through its Instance(). The text forms (a value given as text)
// are read with the process format settings and call the dialect's own literals; the forms that do not
// depend on a dialect are static. Everything is re-entrant. A text that is not a valid number, date or
// Boolean for its type raises EConvertError.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class KELValSQL {
public:
  virtual ~KELValSQL() = default;

  // ---- The literals of a dialect ----
  virtual std::string Booleen(bool valeur) const = 0;
  virtual std::string Texte(const std::string& valeur) const = 0;
  virtual std::string Reel(long double valeur) const = 0;
  virtual std::string LaDate(TDateTime valeur) const = 0;
  virtual std::string Heure(TDateTime valeur) const = 0;
  virtual std::string DateHeure(TDateTime valeur) const = 0;
  virtual std::string DateHeure(const std::string& valeur) const = 0;

  // ---- Text forms, through the dialect's literals ----
  // False for "", "0" and "Faux" exactly (case counts: "faux" is true), true for any other text.
  std::string Booleen(const std::string& valeur) const;
  std::string Booleen(const char* valeur) const { return Booleen(std::string(valeur)); }
  std::string Reel(const std::string& valeur) const;
  // The whole text must be a date in the short date format.
  std::string LaDate(const std::string& valeur) const;
  // Reads its text with the date reader, like LaDate: a date gives the literal of its midnight, a time
  // text is refused.
  std::string Heure(const std::string& valeur) const;
  // The literal of a value given as text, chosen by the field type: texts, Booleans, reals, dates, times
  // and date-times through the dialect; any other type takes the text itself when it is a plain number
  // (optional sign, digits, at most one "." as decimal mark).
  std::string Valeur(const std::string& valeur, TFieldType typeValeur) const;

  // ---- Forms common to every dialect ----
  // "VRAI" or "FAUX", for Booleans stored as French words.
  static std::string BooleenFrancais(bool valeur);
  // The amount as a real (15 significant digits), "." as decimal mark, no thousands separator, no
  // trailing zeros: 1234.5, -0.05, 0.
  static std::string Monnaie(Currency valeur);
  // The real with "." as decimal mark.
  static std::string Double(double valeur);
  // The literal of a field value read from a dataset or a backup file, for INSERT and UPDATE statements:
  // quoted texts, NULL for empty numbers, TRUE/FALSE, and dates as DATESERIAL(y,m,d), TIMESERIAL(h,n,s), 0
  // or 'dd-mm-yyyy hh:mm:ss'. An empty value never raises.
  static std::string ValeurChamp(TFieldType typeChamp, const std::string& valeur);
};

// The Jet dialect, the one every caller writes in.
class KELValSQLJet : public KELValSQL {
public:
  static const KELValSQL& Instance();

  using KELValSQL::Booleen;
  using KELValSQL::DateHeure;
  using KELValSQL::Heure;
  using KELValSQL::LaDate;
  using KELValSQL::Reel;

  // "TRUE" or "FALSE".
  std::string Booleen(bool valeur) const override;
  // Between double quotes, each double quote inside doubled.
  std::string Texte(const std::string& valeur) const override;
  // Float-to-text with the process settings, its decimal separator written ".".
  std::string Reel(long double valeur) const override;
  // DATESERIAL(2024, 3, 1)
  std::string LaDate(TDateTime valeur) const override;
  // TIMESERIAL(14, 5, 0), milliseconds dropped.
  std::string Heure(TDateTime valeur) const override;
  // DATESERIAL(2024, 3, 1) + TIMESERIAL(14, 5, 0)
  std::string DateHeure(TDateTime valeur) const override;
  // LaDate and Heure of the text forms joined by " + ": only a date text is accepted.
  std::string DateHeure(const std::string& valeur) const override;
};

}  // namespace kel
