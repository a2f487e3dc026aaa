// The Jet functions that statements of the common dialect call and that SQLite lacks, registered on every
// connection of the SQLite-backed engines, and the one date-time form those files store.
//
// Date-times are stored as ISO text "yyyy-mm-dd hh:nn:ss"; a time of day alone lies on Jet's zero day
// (1899-12-30 hh:nn:ss) and the empty date-time is the integer 0, as Jet counts days from 30/12/1899.
// The functions read a date from that text, from a number of days, or from the older spellings
// "dd-mm-yyyy hh:nn:ss" and "dd/mm/yyyy hh:nn:ss" that files written before may hold.
//
// Registered (letter case ignored): LEN, UCASE, LCASE, MID (2 or 3 arguments), YEAR, MONTH, DAY, HOUR,
// MINUTE, SECOND, DATESERIAL, TIMESERIAL, DATEVALUE, NZ, VAL, INT, CINT, CLNG, CDBL, CSTR, NOW, DATEDIFF,
// FORMAT (date-time layouts only), and
// JET_LEFT and JET_RIGHT for the calls LEFT and RIGHT (see RenommerGaucheDroite). A NULL
// argument gives NULL (NZ excepted); a text that is no date gives NULL to the date functions. Stateless.
#pragma once

#include <string>
#include <string_view>

#include "foundation/KELTypes.h"

struct sqlite3;

namespace kel {

class KELFonctionsSQLite {
public:
  KELFonctionsSQLite() = delete;

  // LEFT and RIGHT are keywords of SQLite (LEFT JOIN): a call LEFT(x, n) or RIGHT(x, n) outside literals
  // becomes JET_LEFT(x, n) or JET_RIGHT(x, n), registered with the other functions.
  static void RenommerGaucheDroite(std::string& Requete);

  // Registers the functions on a connection; SQLite's refusal raises ESQLiteError.
  static void Enregistrer(sqlite3* Db);

  // Reads "yyyy-mm-dd", "yyyy-mm-dd hh:nn[:ss[.zzz]]" (or with "T"), "hh:nn[:ss]" (a time of day),
  // "dd-mm-yyyy hh:nn:ss" and "dd/mm/yyyy[ hh:nn:ss]". False when the text is none of them or no valid date.
  static bool LireDateHeure(std::string_view Texte, TDateTime& Valeur);
  // "yyyy-mm-dd hh:nn:ss" (milliseconds dropped); a time of day alone on 1899-12-30.
  static std::string EcrireDateHeure(TDateTime Valeur);
  // The stored form of a date-time literal: "0" for the empty date-time, else DATETIME('...') of
  // EcrireDateHeure.
  static std::string LitteralDateHeure(TDateTime Valeur);
};

}  // namespace kel
