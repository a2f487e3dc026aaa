// Dates, times and durations as the system stores, checks and computes them.
//
// The databases store dates as "yyyyMMdd" texts, date-times as 14 digits and times as 6; screens use
// "dd/mm/yyyy". Durations are typed as "hh:mm" or "hh:mm:ss" without a 24-hour limit, or as decimal hours
// (a Currency with 4 decimals, converted exactly). Accounting periods are measured in the 30/360 convention.
// Dates are days since 30/12/1899, the time of day as the fraction.
//
// Stateless: every operation only reads the process format settings (time separator ":", short date
// "dd/mm/yyyy") and may be called from any thread. Stored texts that do not convert raise EKELException
// with the function named "KELDateHeure.<operation>(<argument>)" and code 0; the validations report by
// result and French message instead.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// A time of day or a duration; Heures may exceed 23.
struct TKELHrsMinSec {
  int32_t Heures = 0;
  uint16_t Minutes = 0;
  uint16_t Secondes = 0;
  bool operator==(const TKELHrsMinSec&) const = default;
};

struct TPeriode {
  TDateTime Deb = 0;
  TDateTime Fin = 0;
  static TPeriode Create(TDateTime dateDeb, TDateTime dateFin) { return TPeriode{dateDeb, dateFin}; }
};

class KELDateHeure {
public:
  KELDateHeure() = delete;

  // ---- Stored texts
  // "dd/mm/yyyy" to "yyyyMMdd" and back; a text of another length raises EKELException.
  static std::string ConvertirChaineDateEnChaineBase(const std::string& valeur);
  static std::string ConvertirChaineBaseEnChaineDate(const std::string& valeur);
  // The date as "yyyyMMdd"; an invalid date (or a part that is not an integer) raises EConvertError.
  static std::string ConvertirAnMoJoEnChaineBase(int32_t annee, int32_t mois, int32_t jour);
  static std::string ConvertirAnMoJoEnChaineBase(const std::string& annee, const std::string& mois,
                                                 const std::string& jour);
  // "yyyyMMdd" to a date, "" to 0. A bad length, a part that is not a number or out of its limits raises
  // EKELException; an impossible date (30 February) raises EConvertError.
  static TDateTime ConvertirChaineDateBaseEnDateTime(const std::string& chaineDate);
  // "hhmmss" to a time of day, "" to 0, with the same failures.
  static TDateTime ConvertirChaineHeureBaseEnDateTime(const std::string& chaineHeure);
  // 14 digits: the stored date followed by the stored time.
  static TDateTime ConvertirChaineDateHeureBaseEnDateTime(const std::string& chaineDateHeure);
  // "" for 0, otherwise the date and time text of the process settings.
  static std::string ConvertirDateTimeEnChaine(TDateTime dateTime);
  // Milliseconds from 01/01/1970 00:00 to now / to dateFin, both local; 0 when dateFin is earlier. A value
  // after the year 9999 raises ERangeError.
  static int64_t CompterNbMillisecondesDepuis1Janvier1970();
  static int64_t CompterNbMillisecondesDepuis1Janvier1970(TDateTime dateFin);

  // ---- Hours and durations
  // Whole days x 24 + hour, minutes and seconds of the time of day (milliseconds dropped); more hours than
  // 32 bits hold raises ERangeError.
  static TKELHrsMinSec ConvertirDateTimeEnHrsMinSec(TDateTime dateTime);
  static TDateTime ConvertirHrsMinSecEnDateTime(const TKELHrsMinSec& hrsMinSec);
  // Hours + minutes / 60 + seconds / 3600 to 4 decimals, exactly.
  static Currency ConvertirHrsMinSecEnHeuresDec(const TKELHrsMinSec& hrsMinSec);
  // The fraction is taken in ten-thousandths of an hour: minutes, then the seconds left, truncated. A
  // negative duration raises ERangeError.
  static TKELHrsMinSec ConvertirHeuresDecEnHrsMinSec(Currency heuresDecimales);
  // "hh:mm" or "hh:mm:ss", two digits at least each (100:00 for 100 hours).
  static std::string ConvertirHrsMinSecEnChaineHeures(const TKELHrsMinSec& hrsMinSec, bool avecSecondes);
  // Hours, minutes and, when present, seconds cut at the time separator; a part that is not an integer
  // raises EConvertError.
  static TKELHrsMinSec ConvertirChaineHeuresEnHrsMinSec(const std::string& chaineHeures);
  static TDateTime ConvertirChaineHeuresEnDateTime(const std::string& chaineHeures);
  static std::string ConvertirDateTimeEnChaineHeures(TDateTime dateTime, bool avecSecondes);
  static Currency ConvertirDateTimeEnHeuresDec(TDateTime dateTime);
  static TDateTime ConvertirHeuresDecEnDateTime(Currency heuresDecimales);
  // Hours and minutes of the time of day of heureFin - heureDeb as decimal hours; 0 when heureDeb is not
  // earlier.
  static Currency ConvertirPlageHoraireEnNbHeuresDec(TDateTime heureDeb, TDateTime heureFin);
  // A duration text ("hh:mm", "hh:mm:ss") or decimal hours ("1,5"); false with msgErr on failure.
  static bool ConvertirChaineEnHrsMinSec(const std::string& chaine, TKELHrsMinSec& hrsMinSec, std::string& msgErr);
  static bool ConvertirChaineEnHeuresDec(const std::string& chaine, Currency& heuresDecimales, std::string& msgErr);
  // The same, raising EKELException on failure.
  static Currency ConvertirChaineEnHeuresDec(const std::string& chaine);
  // A duration text: hours not negative and without limit, minutes (and seconds) 0-59. msgErr is the first
  // failing check, "" when it passes.
  static bool ValiderChaineHeures(const std::string& chaineHeures, bool avecSecondes, std::string& msgErr);
  // A time of day: a duration text of 5 or 8 characters with hours below 24.
  static bool ValiderChaineHeure(const std::string& chaineHeure, bool avecSecondes, std::string& msgErr);
  // A valid duration text (with or without seconds), or, without a time separator, a decimal amount.
  static bool EstUneDureeEnHeures(const std::string& valeur);
  // Blanks removed and the text brought to hh:mm (hh:mm:ss with seconds): 930 gives 09:30, 93000 09:30:00.
  static std::string NettoyerChaineHeure(const std::string& chaineHeure, bool avecSecondes);

  // ---- Dates and periods
  // The year, month and day of the date; 0 for a value outside years 1 to 9999.
  static int32_t Annee(TDateTime laDate);
  static int32_t Mois(TDateTime laDate);
  static int32_t Jour(TDateTime laDate);
  static bool VerifDate(const std::string& d);
  static bool VerifDate(uint16_t a, uint16_t m, uint16_t j);
  // 1 = Sunday .. 7 = Saturday to 1 = Monday .. 7 = Sunday.
  static int32_t ConvertirDayOfWeekVersNumJourSem(int32_t pDayOfWeek);
  static int32_t ObtenirNumJourSemaine(TDateTime laDate);
  // The Monday / the Sunday of the date's week, time of day kept.
  static TDateTime ObtenirDateDebutSemaine(TDateTime laDate);
  static TDateTime ObtenirDateFinSemaine(TDateTime laDate);
  // Long day name of 1 = Monday .. 7 = Sunday; "" outside.
  static std::string ObtenirNomJourDepuisNum(int32_t numJour);
  // Monday to Friday (public holidays are not known here).
  static bool EstJourOuvre(TDateTime dateTraitement);
  // Days Monday to Friday from the earlier to the later date, both included, on whole days.
  static int32_t NombreJoursOuvres(TDateTime dateDeb, TDateTime dateFin);
  // Months between the two dates, days ignored; never negative.
  static int32_t DifferenceMois(TDateTime d1, TDateTime d2);
  // 30/360 length, both ends included (1 January to 31 December: 361); 0 for equal dates.
  static int32_t TaillePeriode(TDateTime d1, TDateTime d2);
  static int32_t NbMoisPeriode(TDateTime d1, TDateTime d2);
  // 30/360 day count, a month's last day counting as day 30 (1 January to 31 December: 360). Negative
  // when deb lies in a later month than fin.
  static int32_t NbJours(TDateTime deb, TDateTime fin);
  // The date without its time of day plus nbJourEnPlus days.
  static TDateTime DatePlusNJour(TDateTime laDate, int32_t nbJourEnPlus);
  // Months added, the day reduced to the target month; a month's last day stays its month's last day.
  static TDateTime DatePlusNMois(TDateTime laDate, int32_t nbMoisEnPlus);
  static TDateTime DatePlusNAnnee(TDateTime laDate, int32_t nbAnneeEnPlus);
  // One year later (earlier), one day less (more) when jourInclu: 01/01/2024 gives 31/12/2024.
  static TDateTime DatePlusUnAn(TDateTime d, bool jourInclu);
  static TDateTime DateMoinsUnAn(TDateTime d, bool jourInclu);
  // Days of the month; a month outside 1 to 12 raises ERangeError.
  static int32_t NbJoursMois(int32_t mois, int32_t annee);
  // jourTest, reduced to the length of the month.
  static int32_t TestJour(int32_t jourTest, int32_t moisTest, int32_t anneeTest);
};

// The parts of a date value under a mask of "JJ", "MM" and "AAAA" (or "AA"), with or without separators.
void DecomposerDateFormat(const std::string& Masque, const std::string& Valeur, std::string& Annee,
                          std::string& Jour, std::string& Mois);

}  // namespace kel
