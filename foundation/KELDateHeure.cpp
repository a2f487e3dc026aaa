// Date and time helpers. Durations are converted on whole seconds and ten-thousandths of an hour in
// integers, so that 1 h 30 min 36 s and 1,51 hours convert into each other without binary drift.
#include "foundation/KELDateHeure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/JoursSerie.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

using jours::JourApresDernier;
using jours::MsParJour;
// 01/01/1970.
constexpr TDateTime Jour1970 = 25569;

// Read from the settings on each call, so parsing and formatting use the separator in force at
// that moment.
char SeparateurHeure() { return FormatSettings().TimeSeparator; }

size_t Longueur(const std::string& s) { return utf8::Longueur(s); }

// "(" + text between double quotes + ")", the tail of the stored-text messages.
std::string EntreParenthesesGuillemets(const std::string& texte) { return "(\"" + texte + "\")"; }

// A value far outside years 1 to 9999 (or not a number) raises, before any integer conversion.
void VerifierPlage(TDateTime d) {
  // The test is written as a negated "less than" because a comparison with NaN is false: NaN
  // therefore raises too. The bound is symmetrical, so dates before 30/12/1899 pass as long as
  // their magnitude stays below it.
  if (!(std::fabs(d) < JourApresDernier)) throw ERangeError(Format("Date hors limites (%s)", FloatToStr(d)));
}

// The whole day of a date as an integer, for day counts.
int64_t JourEntier(TDateTime d) {
  // Truncation goes toward zero because the sign belongs to the day and the fraction counts
  // forward from midnight: -1.25 is 06:00 on day -1 and must give -1, where rounding down would
  // give -2.
  VerifierPlage(d);
  return static_cast<int64_t>(std::trunc(d));
}

bool EstDernierJourDuMois(int a, int m, int j) { return j == DaysInAMonth(a, m); }

// Reads the fixed-width parts of a stored date or time, with the messages of both.
void LirePartiesBase(const std::string& fonction, const std::string& texte, size_t longueurAttendue,
                     const int (&debuts)[3], const int (&longueurs)[3], int (&parties)[3]) {
  // The length is checked before the cutting, so the fixed positions below fall inside the text.
  if (Longueur(texte) != longueurAttendue)
    throw EKELException(fonction, "Le format donné est invalide " + EntreParenthesesGuillemets(texte), 0);
  for (int i = 0; i < 3; ++i) {
    const std::string partie =
        utf8::Milieu(texte, static_cast<size_t>(debuts[i]), static_cast<size_t>(longueurs[i]));
    int32_t v = 0;
    // A failure here leaves parties partly filled, which is harmless to the callers because the
    // exception takes them out before they read it.
    if (!TryStrToInt(partie, v))
      throw EKELException(fonction, "La date donnée est invalide " + EntreParenthesesGuillemets(texte), 0);
    parties[i] = v;
  }
}

uint16_t VersMot(int32_t v) {
  // The range is checked before the narrowing, which would otherwise wrap silently: 65536 would
  // become 0.
  if (v < 0 || v > std::numeric_limits<uint16_t>::max()) throw ERangeError(Format("Valeur hors limites (%d)", v));
  return static_cast<uint16_t>(v);
}

}  // namespace

// ---- Stored texts --------------------------------------------------------------------------------------

std::string KELDateHeure::ConvertirChaineDateEnChaineBase(const std::string& valeur) {
  if (Longueur(valeur) != 10)
    throw EKELException("KELDateHeure.ConvertirChaineDateEnChaineBase(Valeur)",
                        "Echec de conversion de la chaine (" + valeur + ")", 0);
  // The positions on the next line apply to the text once its slashes are gone: 25/12/2024 becomes
  // 25122024, then 2024 + 12 + 25 gives 20241225.
  const std::string s = StringReplace(valeur, "/", "", rfReplaceAll);
  return utf8::Milieu(s, 4, 4) + utf8::Milieu(s, 2, 2) + utf8::Milieu(s, 0, 2);
}

std::string KELDateHeure::ConvertirChaineBaseEnChaineDate(const std::string& valeur) {
  if (Longueur(valeur) != 8)
    throw EKELException("KELDateHeure.ConvertirChaineBaseEnChaineDate(Valeur)",
                        "Echec de conversion de la chaine (" + valeur + ")", 0);
  // The pieces are moved as text and not checked as a date: 20241225 is cut into 25, 12 and 2024.
  return utf8::Milieu(valeur, 6, 2) + "/" + utf8::Milieu(valeur, 4, 2) + "/" + utf8::Milieu(valeur, 0, 4);
}

std::string KELDateHeure::ConvertirAnMoJoEnChaineBase(int32_t annee, int32_t mois, int32_t jour) {
  // EncodeDate comes first and rejects impossible dates, so the formatting works on a real date.
  return FormatDateTime("yyyymmdd", EncodeDate(annee, mois, jour));
}

std::string KELDateHeure::ConvertirAnMoJoEnChaineBase(const std::string& annee, const std::string& mois,
                                                      const std::string& jour) {
  return ConvertirAnMoJoEnChaineBase(StrToInt(annee), StrToInt(mois), StrToInt(jour));
}

TDateTime KELDateHeure::ConvertirChaineDateBaseEnDateTime(const std::string& chaineDate) {
  static const std::string fonction = "KELDateHeure.ConvertirChaineDateBaseEnDateTime(ChaineDate)";
  // Tested before the length check, so that an empty text means "no date" instead of raising.
  if (chaineDate.empty()) return 0;
  int p[3];
  // Zero-based starts, then lengths: 20241225 is read as 2024, 12 and 25.
  LirePartiesBase(fonction, chaineDate, 8, {0, 4, 6}, {4, 2, 2}, p);
  // A coarse check, the same for all months. 20240230 passes it and is left to EncodeDate, which
  // knows the month lengths; hence the two exception types a caller may see.
  if (p[1] < 1 || p[1] > 12 || p[2] < 1 || p[2] > 31)
    throw EKELException(fonction, "La date donnée est incohérente " + EntreParenthesesGuillemets(chaineDate), 0);
  return EncodeDate(p[0], p[1], p[2]);
}

TDateTime KELDateHeure::ConvertirChaineHeureBaseEnDateTime(const std::string& chaineHeure) {
  static const std::string fonction = "KELDateHeure.ConvertirChaineHeureBaseEnDateTime(ChaineHeure)";
  if (chaineHeure.empty()) return 0;
  int p[3];
  LirePartiesBase(fonction, chaineHeure, 6, {0, 2, 4}, {2, 2, 2}, p);
  // Hour 24 is refused: 235959 is the last time accepted, and midnight is written 000000.
  if (p[0] >= 24 || p[1] >= 60 || p[2] >= 60)
    throw EKELException(fonction, "La date donnée est incohérente " + EntreParenthesesGuillemets(chaineHeure), 0);
  return EncodeTime(p[0], p[1], p[2], 0);
}

TDateTime KELDateHeure::ConvertirChaineDateHeureBaseEnDateTime(const std::string& chaineDateHeure) {
  // Because the whole length is required here, an empty text raises, unlike in the two conversions
  // called below, where it gives 0.
  if (Longueur(chaineDateHeure) != 14)
    throw EKELException("KELDateHeure.ConvertirChaineDateHeureBaseEnDateTime(ChaineDateHeure)",
                        "Le format donné est invalide " + EntreParenthesesGuillemets(chaineDateHeure), 0);
  // For 20241225133000 the first 8 characters give the day and the 6 from position 8 give
  // 13:30:00.
  const TDateTime date = ConvertirChaineDateBaseEnDateTime(utf8::Debut(chaineDateHeure, 8));
  const TDateTime heure = ConvertirChaineHeureBaseEnDateTime(utf8::Milieu(chaineDateHeure, 8, 6));
  // Before 30/12/1899 the time still counts forward from midnight.
  return date >= 0 ? date + heure : date - heure;
}

std::string KELDateHeure::ConvertirDateTimeEnChaine(TDateTime dateTime) {
  // 0 serves as "no date", as in the conversions from stored texts, so midnight on 30/12/1899 is
  // shown as an empty text as well.
  return dateTime == 0 ? "" : DateTimeToStr(dateTime);
}

int64_t KELDateHeure::CompterNbMillisecondesDepuis1Janvier1970() {
  return CompterNbMillisecondesDepuis1Janvier1970(Now());
}

int64_t KELDateHeure::CompterNbMillisecondesDepuis1Janvier1970(TDateTime dateFin) {
  // The negated comparison also sends NaN to 0, so it does not reach the range check.
  if (!(dateFin > Jour1970)) return 0;
  VerifierPlage(dateFin);
  // The product is rounded to whole milliseconds first and the epoch is then subtracted in
  // integers, which adds no further error. Day 25570.5 is 1.5 days after the epoch and gives
  // 129600000.
  return std::llround(dateFin * static_cast<double>(MsParJour)) - static_cast<int64_t>(Jour1970) * MsParJour;
}

// ---- Hours and durations ---------------------------------------------------------------------------

TKELHrsMinSec KELDateHeure::ConvertirDateTimeEnHrsMinSec(TDateTime dateTime) {
  const auto horsLimites = [&] {
    return ERangeError(Format("Nombre d'heures hors limites (%s)", FloatToStr(dateTime)));
  };
  // Far beyond 32 bits of hours: stops before the millisecond count could overflow.
  if (!(std::fabs(dateTime) < 1e8)) throw horsLimites();
  // One rounding to the millisecond for days and time alike, so that 23:59:59.9999 carries into the day.
  const int64_t total = std::llround(std::fabs(dateTime) * static_cast<double>(MsParJour));
  // From here on everything is an integer: total is a magnitude, and the sign of dateTime is
  // applied to the days alone on the next line.
  const int64_t jours = total / MsParJour, ms = total % MsParJour;
  // The time of day counts forward even before day 0: -1.25 has 1 day and 6 hours, giving -24 + 6
  // = -18. A positive 1.5 gives 24 + 12 = 36.
  const int64_t heures = (dateTime < 0 ? -jours : jours) * 24 + ms / 3600000;
  // Still needed after the first check: just under 1e8 days is about 2.4 billion hours, more than
  // a signed 32-bit integer holds.
  if (heures < std::numeric_limits<int32_t>::min() || heures > std::numeric_limits<int32_t>::max())
    throw horsLimites();
  TKELHrsMinSec r;
  r.Heures = static_cast<int32_t>(heures);
  // Integer divisions drop what is left over: 5436000 ms is 90 whole minutes, so 30 after the
  // modulo, and 5436 seconds, so 36.
  r.Minutes = static_cast<uint16_t>(ms / 60000 % 60);
  r.Secondes = static_cast<uint16_t>(ms / 1000 % 60);
  return r;
}

TDateTime KELDateHeure::ConvertirHrsMinSecEnDateTime(const TKELHrsMinSec& hrsMinSec) {
  // EncodeTime takes a time of day, so whole days are split off and added back: 30 hours become
  // 06:00 plus 1 day, that is 1.25.
  return EncodeTime(hrsMinSec.Heures % 24, hrsMinSec.Minutes, hrsMinSec.Secondes, 0) + hrsMinSec.Heures / 24;
}

Currency KELDateHeure::ConvertirHrsMinSecEnHeuresDec(const TKELHrsMinSec& hrsMinSec) {
  // Widened to 64 bits before the multiplication, since a large 32-bit hour count times 3600 would
  // overflow.
  const int64_t secondes =
      static_cast<int64_t>(hrsMinSec.Heures) * 3600 + hrsMinSec.Minutes * 60 + hrsMinSec.Secondes;
  // Everything is summed in seconds and divided once, so there is a single rounding: 1 h 30 min 36
  // s is 5436 s, and 5436 / 3600 gives 1.51.
  return Currency::DepuisEntier(secondes).DiviserArrondi(3600);
}

TKELHrsMinSec KELDateHeure::ConvertirHeuresDecEnHrsMinSec(Currency heuresDecimales) {
  // Refusing negatives first also guarantees that the remainder f below lies between 0 and 9999.
  if (heuresDecimales.Brut() < 0) throw ERangeError("Les heures sont négatives");
  const int64_t heures = heuresDecimales.PartieEntiere();
  if (heures > std::numeric_limits<int32_t>::max())
    throw ERangeError(Format("Nombre d'heures hors limites (%s)", CurrToStr(heuresDecimales)));
  // Ten-thousandths of an hour: 60 f / 10000 minutes, then the rest (60 f - 10000 min) / 60 x 0.36 seconds.
  const int64_t f = heuresDecimales.Brut() % Currency::Echelle;
  // For 1.51 hours f is 5100, and 306000 / 10000 truncates to 30 minutes. Even f = 9999 gives 59,
  // so the minutes cannot reach 60.
  const int64_t minutes = f * 60 / 10000;
  TKELHrsMinSec r;
  r.Heures = static_cast<int32_t>(heures);
  r.Minutes = static_cast<uint16_t>(minutes);
  // Continuing with 1.51: 306000 - 300000 leaves 6000, and 6000 * 6 / 1000 is 36 seconds. The
  // result is truncated and stays below 60: 0.0011 hours is 3.96 seconds and gives 3.
  r.Secondes = static_cast<uint16_t>((f * 60 - minutes * 10000) * 6 / 1000);
  return r;
}

std::string KELDateHeure::ConvertirHrsMinSecEnChaineHeures(const TKELHrsMinSec& hrsMinSec, bool avecSecondes) {
  const std::string s(1, SeparateurHeure());
  const int minutes = hrsMinSec.Minutes, secondes = hrsMinSec.Secondes;
  if (avecSecondes) return Format("%.2d%s%.2d%s%.2d", hrsMinSec.Heures, s, minutes, s, secondes);
  return Format("%.2d%s%.2d", hrsMinSec.Heures, s, minutes);
}

TKELHrsMinSec KELDateHeure::ConvertirChaineHeuresEnHrsMinSec(const std::string& chaineHeures) {
  const char s = SeparateurHeure();
  std::string reste = chaineHeures;
  TKELHrsMinSec r;
  // Each extraction takes the leading element off reste, so the calls must stay in the order
  // hours, minutes, seconds.
  r.Heures = StrToInt(KELChaine::ExtraireEltSyntaxical(reste, s));
  // VersMot guards the 16-bit field and does not enforce 0-59. ConvertirChaineEnHrsMinSec gets
  // that rule by calling ValiderChaineHeures beforehand.
  r.Minutes = VersMot(StrToInt(KELChaine::ExtraireEltSyntaxical(reste, s)));
  // With nothing left after the minutes, Secondes keeps its default of 0.
  if (!reste.empty()) r.Secondes = VersMot(StrToInt(KELChaine::ExtraireEltSyntaxical(reste, s)));
  return r;
}

TDateTime KELDateHeure::ConvertirChaineHeuresEnDateTime(const std::string& chaineHeures) {
  return ConvertirHrsMinSecEnDateTime(ConvertirChaineHeuresEnHrsMinSec(chaineHeures));
}

std::string KELDateHeure::ConvertirDateTimeEnChaineHeures(TDateTime dateTime, bool avecSecondes) {
  return ConvertirHrsMinSecEnChaineHeures(ConvertirDateTimeEnHrsMinSec(dateTime), avecSecondes);
}

Currency KELDateHeure::ConvertirDateTimeEnHeuresDec(TDateTime dateTime) {
  // Passing through hours, minutes and seconds drops the milliseconds before the decimal rounding.
  return ConvertirHrsMinSecEnHeuresDec(ConvertirDateTimeEnHrsMinSec(dateTime));
}

TDateTime KELDateHeure::ConvertirHeuresDecEnDateTime(Currency heuresDecimales) {
  // The decimal hours become whole seconds on the way: 36.5 gives 36:30:00, then 1 day plus 12:30.
  return ConvertirHrsMinSecEnDateTime(ConvertirHeuresDecEnHrsMinSec(heuresDecimales));
}

Currency KELDateHeure::ConvertirPlageHoraireEnNbHeuresDec(TDateTime heureDeb, TDateTime heureFin) {
  // An empty or reversed range counts as no time; a range running past midnight must therefore
  // carry its dates.
  if (heureDeb >= heureFin) return Currency();
  int h, m, s, ms;
  DecodeTime(heureFin - heureDeb, h, m, s, ms);
  // Seconds are left out of the count: 08:00:00 to 09:20:45 is 80 minutes, and 80 / 60 gives
  // 1.3333.
  return Currency::DepuisEntier(h * 60 + m).DiviserArrondi(60);
}

bool KELDateHeure::ConvertirChaineEnHrsMinSec(const std::string& chaine, TKELHrsMinSec& hrsMinSec,
                                              std::string& msgErr) {
  // The time separator alone decides how the text is read; once it is present, the decimal form is
  // not tried.
  if (chaine.find(SeparateurHeure()) != std::string::npos) {
    // The form without seconds is tried first, then the one with seconds. When both fail, msgErr
    // comes from the second attempt: 12:30:75 reports its seconds, not their presence. When the
    // second passes, it has cleared the message of the first.
    if (!ValiderChaineHeures(chaine, false, msgErr) && !ValiderChaineHeures(chaine, true, msgErr)) return false;
    hrsMinSec = ConvertirChaineHeuresEnHrsMinSec(chaine);
    return true;
  }
  Currency heures;
  if (TryStrToCurr(chaine, heures)) {
    try {
      // A negative or too large amount raises ERangeError, which is turned into the same message
      // as a text that is not a number. On success this branch leaves msgErr as the caller passed
      // it, so read it after a false result only.
      hrsMinSec = ConvertirHeuresDecEnHrsMinSec(heures);
      return true;
    } catch (const ERangeError&) {
    }
  }
  msgErr = "Echec de conversion des heures décimales en heures, minutes et secondes";
  return false;
}

bool KELDateHeure::ConvertirChaineEnHeuresDec(const std::string& chaine, Currency& heuresDecimales,
                                              std::string& msgErr) {
  TKELHrsMinSec hms;
  // Both input forms are brought to hours, minutes and seconds first, so the decimal result stands
  // for a whole number of seconds. heuresDecimales is left untouched on failure.
  if (!ConvertirChaineEnHrsMinSec(chaine, hms, msgErr)) return false;
  heuresDecimales = ConvertirHrsMinSecEnHeuresDec(hms);
  return true;
}

Currency KELDateHeure::ConvertirChaineEnHeuresDec(const std::string& chaine) {
  Currency r;
  std::string msgErr;
  if (!ConvertirChaineEnHeuresDec(chaine, r, msgErr))
    throw EKELException("KELDateHeure.ConvertirChaineEnHeuresDec(Chaine)",
                        "Echec de conversion de la chaine (" + chaine + ")", 0);
  return r;
}

bool KELDateHeure::ValiderChaineHeures(const std::string& chaineHeures, bool avecSecondes, std::string& msgErr) {
  // Sets the message and returns false, so that each failing check below is a single return
  // statement.
  const auto echec = [&](const char* message) {
    msgErr = message;
    return false;
  };
  // Cleared first, so a message from an earlier attempt does not survive a success.
  msgErr.clear();
  const char s = SeparateurHeure();
  const size_t p1 = chaineHeures.find(s);
  if (p1 == std::string::npos) return echec("Le format n'est pas valide");
  int32_t heures = 0, minutes = 0, secondes = 0;
  if (!TryStrToInt(chaineHeures.substr(0, p1), heures)) return echec("Les heures ne sont pas de forme numérique");
  if (heures < 0) return echec("Les heures sont négatives");
  // The minutes lie between the two separators, or run to the end when there is just one. In
  // 12:30:15, p1 is 2 and p2 is 5, so 2 characters are taken from position 3.
  const size_t p2 = chaineHeures.find(s, p1 + 1);
  const std::string texteMinutes =
      chaineHeures.substr(p1 + 1, p2 == std::string::npos ? std::string::npos : p2 - p1 - 1);
  if (!TryStrToInt(texteMinutes, minutes)) return echec("Les minutes ne sont pas de forme numérique");
  if (minutes < 0 || minutes > 59) return echec("Les minutes ne sont pas dans la plage 0-59");
  if (!avecSecondes) {
    // Checked after the minutes, so a text with bad minutes and unwanted seconds is reported for
    // its minutes.
    if (p2 != std::string::npos) return echec("Il ne doit pas y avoir de secondes");
    return true;
  }
  // Everything after the second separator is taken, so a third separator ends up in this text and
  // fails the numeric check.
  const std::string texteSecondes = p2 == std::string::npos ? "" : chaineHeures.substr(p2 + 1);
  if (!TryStrToInt(texteSecondes, secondes)) return echec("Les secondes ne sont pas de forme numérique");
  if (secondes < 0 || secondes > 59) return echec("Les secondes ne sont pas dans la plage 0-59");
  return true;
}

bool KELDateHeure::ValiderChaineHeure(const std::string& chaineHeure, bool avecSecondes, std::string& msgErr) {
  if (!ValiderChaineHeures(chaineHeure, avecSecondes, msgErr)) return false;
  // The hours are checked before the length, so that 125:30 is refused for its hours.
  if (StrToInt(chaineHeure.substr(0, chaineHeure.find(SeparateurHeure()))) > 23) {
    msgErr = "Les heures dépassent 23 heures";
    return false;
  }
  const size_t n = Longueur(chaineHeure);
  // This imposes the two-digit form on a text already valid as a duration: 9:30 has 4 characters
  // and is refused, 09:30 passes. NettoyerChaineHeure adds the missing zero.
  if (n != 5 && n != 8) {
    msgErr = "La taille est invalide";
    return false;
  }
  return true;
}

bool KELDateHeure::EstUneDureeEnHeures(const std::string& valeur) {
  std::string msgErr;
  if (valeur.find(SeparateurHeure()) != std::string::npos)
    return ValiderChaineHeures(valeur, false, msgErr) || ValiderChaineHeures(valeur, true, msgErr);
  Currency c;
  // This tells whether the text is an amount and ignores its sign; negative hours are refused
  // later, by ConvertirHeuresDecEnHrsMinSec.
  return TryStrToCurr(valeur, c);
}

std::string KELDateHeure::NettoyerChaineHeure(const std::string& chaineHeure, bool avecSecondes) {
  const char sep = SeparateurHeure();
  const std::string s(1, sep);
  std::string t = KELChaine::SupprimerEspaces(chaineHeure);
  // An empty entry, or one made of blanks, becomes midnight.
  if (t.empty()) return "00" + s + "00" + (avecSecondes ? s + "00" : "");
  const auto avecSep = [&] { return t.find(sep) != std::string::npos; };
  size_t n = Longueur(t);
  // An odd digit count, or its equivalent with separators, means the hour lacks its leading zero:
  // 930 gives 0930, 93000 gives 093000, 9:30 gives 09:30 and 9:30:00 gives 09:30:00.
  if ((!avecSep() && (n == 3 || n == 5)) || (avecSep() && (n == 4 || n == 7))) t = "0" + t;
  // The length is measured again after each step that may lengthen the text, because the next step
  // chooses its case by it.
  n = Longueur(t);
  if (avecSecondes) {
    if (!avecSep() && n == 4) {
      t += "00";
    } else if (avecSep() && n == 5) {
      t += s + "00";
    }
  }
  n = Longueur(t);
  // Separators go in last, once the digits are complete. Texts of other lengths are returned as
  // they are (12 stays 12), so the result still has to be validated.
  if (!avecSep() && n == 4) {
    t = utf8::Milieu(t, 0, 2) + s + utf8::Milieu(t, 2, 2);
  } else if (!avecSep() && n == 6) {
    t = utf8::Milieu(t, 0, 2) + s + utf8::Milieu(t, 2, 2) + s + utf8::Milieu(t, 4, 2);
  }
  return t;
}

// ---- Dates and periods -------------------------------------------------------------------------------

bool KELDateHeure::VerifDate(const std::string& d) {
  TDateTime v = 0;
  return TryStrToDate(d, v);
}

bool KELDateHeure::VerifDate(uint16_t a, uint16_t m, uint16_t j) {
  TDateTime v = 0;
  return TryEncodeDate(a, m, j, v);
}

int32_t KELDateHeure::ConvertirDayOfWeekVersNumJourSem(int32_t pDayOfWeek) {
  // Sunday moves from first to last and the other days shift down by one: 2 (Monday) gives 1, 7
  // (Saturday) gives 6.
  return pDayOfWeek == 1 ? 7 : pDayOfWeek - 1;
}

int32_t KELDateHeure::ObtenirNumJourSemaine(TDateTime laDate) {
  return ConvertirDayOfWeekVersNumJourSem(DayOfWeek(laDate));
}

TDateTime KELDateHeure::ObtenirDateDebutSemaine(TDateTime laDate) {
  // Monday is day 1 and is its own start; a Wednesday, day 3, goes back 2 days.
  return laDate - (ObtenirNumJourSemaine(laDate) - 1);
}

TDateTime KELDateHeure::ObtenirDateFinSemaine(TDateTime laDate) {
  return laDate + (7 - ObtenirNumJourSemaine(laDate));
}

std::string KELDateHeure::ObtenirNomJourDepuisNum(int32_t numJour) {
  if (numJour < 1 || numJour > 7) return "";
  // The inverse of ConvertirDayOfWeekVersNumJourSem, as the names are indexed from Sunday = 1: 7
  // gives 7 % 7 + 1 = 1, and 1 gives 2.
  return LongDayName(numJour % 7 + 1);
}

bool KELDateHeure::EstJourOuvre(TDateTime dateTraitement) {
  const int32_t n = ObtenirNumJourSemaine(dateTraitement);
  return n >= 1 && n <= 5;
}

int32_t KELDateHeure::NombreJoursOuvres(TDateTime dateDeb, TDateTime dateFin) {
  // Times of day are removed here, and a date out of range raises before any counting.
  int64_t debut = JourEntier(dateDeb), fin = JourEntier(dateFin);
  if (debut > fin) std::swap(debut, fin);
  // Whole weeks hold five working days each; the few days left are looked at one by one.
  const int64_t semaines = (fin - debut + 1) / 7;
  int64_t n = semaines * 5;
  // Skipping whole weeks leaves at most 6 days. From day 2 (a Monday) to day 11 there are 10 days:
  // one week gives 5, then days 9 to 11 are Monday to Wednesday and add 3, for a total of 8.
  for (int64_t jour = debut + semaines * 7; jour <= fin; ++jour) {
    // The second modulo is for days before 30/12/1899, where % gives a negative remainder: -1
    // becomes 6, a Friday. Values 2 to 6 are then Monday to Friday.
    const int64_t reste = (jour % 7 + 7) % 7;  // day 0 was a Saturday, day 1 a Sunday
    if (reste >= 2) ++n;
  }
  return static_cast<int32_t>(n);
}

namespace {
// Decodes a date once on construction, so that each accessor below can pick its part in a single
// expression.
struct TPartiesDate {
  int a = 0, m = 0, j = 0;
  explicit TPartiesDate(TDateTime d) { DecodeDate(d, a, m, j); }
};
}  // namespace

int32_t KELDateHeure::Annee(TDateTime laDate) { return TPartiesDate(laDate).a; }
int32_t KELDateHeure::Mois(TDateTime laDate) { return TPartiesDate(laDate).m; }
int32_t KELDateHeure::Jour(TDateTime laDate) { return TPartiesDate(laDate).j; }

int32_t KELDateHeure::DifferenceMois(TDateTime d1, TDateTime d2) {
  // Ordering the dates first is what keeps the result from being negative.
  if (d1 > d2) std::swap(d1, d2);
  int a1, m1, j1, a2, m2, j2;
  DecodeDate(d1, a1, m1, j1);
  DecodeDate(d2, a2, m2, j2);
  // Months are numbered continuously as year * 12 + month: 15/11/2023 to 02/02/2024 is 24290 -
  // 24287 = 3. From 31 January to 1 February counts as 1.
  return (a2 * 12 + m2) - (a1 * 12 + m1);
}

int32_t KELDateHeure::TaillePeriode(TDateTime d1, TDateTime d2) {
  // A special case, as the formula below would give 1. The comparison includes the time of day, so
  // two different times on one day do give 1.
  if (d1 == d2) return 0;
  int a1, m1, j1, a2, m2, j2;
  DecodeDate(d1, a1, m1, j1);
  DecodeDate(d2, a2, m2, j2);
  // Days are used as they stand, with no adjustment for the end of a month, unlike NbJours: 1
  // January to 31 December is 30 * 11 + 30 + 1 = 361.
  return 360 * (a2 - a1) + 30 * (m2 - m1) + (j2 - j1) + 1;
}

int32_t KELDateHeure::NbMoisPeriode(TDateTime d1, TDateTime d2) {
  // Divided by 30.0 to keep the fraction for the rounding: 361 / 30 is 12.03 and gives 12.
  return static_cast<int32_t>(KELFormater::Arrondi(TaillePeriode(d1, d2) / 30.0));
}

int32_t KELDateHeure::NbJours(TDateTime deb, TDateTime fin) {
  int a1, m1, j1, a2, m2, j2;
  DecodeDate(deb, a1, m1, j1);
  DecodeDate(fin, a2, m2, j2);
  // A month's last day becomes 30 whatever its length, so a full month counts 30 days: 01/02/2023
  // to 28/02/2023 gives 30 - 1 + 1 = 30. In 2024 the 28th is not the last day and stays 28.
  if (EstDernierJourDuMois(a1, m1, j1)) j1 = 30;
  if (EstDernierJourDuMois(a2, m2, j2)) j2 = 30;
  const int32_t mois = (a2 * 12 + m2) - (a1 * 12 + m1);
  return 30 * mois + j2 - j1 + 1;
}

TDateTime KELDateHeure::DatePlusNJour(TDateTime laDate, int32_t nbJourEnPlus) {
  return static_cast<TDateTime>(JourEntier(laDate)) + nbJourEnPlus;
}

TDateTime KELDateHeure::DatePlusNMois(TDateTime laDate, int32_t nbMoisEnPlus) {
  // Returns before the month-end rule below can apply.
  if (nbMoisEnPlus == 0) return laDate;
  const TDateTime r = IncMonth(laDate, nbMoisEnPlus);
  int a, m, j;
  DecodeDate(laDate, a, m, j);
  // IncMonth can shorten a day but does not lengthen it, so month ends are handled apart: 30/04
  // plus one month comes back as 30/05 and is moved to 31/05. Likewise 28/02/2023 plus 12 months
  // becomes 29/02/2024.
  if (!EstDernierJourDuMois(a, m, j)) return r;
  DecodeDate(r, a, m, j);
  return EncodeDate(a, m, DaysInAMonth(a, m));
}

TDateTime KELDateHeure::DatePlusNAnnee(TDateTime laDate, int32_t nbAnneeEnPlus) {
  // Beyond 178 956 970 years the month count would not fit; no date lies that far.
  if (nbAnneeEnPlus > 10000 || nbAnneeEnPlus < -10000)
    throw EConvertError("Argument incorrect pour le codage de la date");
  // The bound above keeps this product within 120000 either way. The month-end rule of
  // DatePlusNMois applies to years too.
  return DatePlusNMois(laDate, 12 * nbAnneeEnPlus);
}

TDateTime KELDateHeure::DatePlusUnAn(TDateTime d, bool jourInclu) {
  return DatePlusNAnnee(d, 1) - (jourInclu ? 1 : 0);
}

TDateTime KELDateHeure::DateMoinsUnAn(TDateTime d, bool jourInclu) {
  // The mirror of DatePlusUnAn: 31/12/2024 goes to 31/12/2023, then one day more gives 01/01/2024.
  return DatePlusNAnnee(d, -1) + (jourInclu ? 1 : 0);
}

// Mind the argument order: month first here, year first in DaysInAMonth.
int32_t KELDateHeure::NbJoursMois(int32_t mois, int32_t annee) { return DaysInAMonth(annee, mois); }

int32_t KELDateHeure::TestJour(int32_t jourTest, int32_t moisTest, int32_t anneeTest) {
  const int32_t n = NbJoursMois(moisTest, anneeTest);
  // Limits from above only: 31 in February 2023 gives 28, while 0 or a negative day comes back
  // unchanged.
  return jourTest > n ? n : jourTest;
}

void DecomposerDateFormat(const std::string& Masque, const std::string& Valeur, std::string& Annee,
                          std::string& Jour, std::string& Mois) {
  const std::string valeur = Trim(Valeur);
  // A value shorter than its mask lacks a leading zero of its first part. With separators the day and
  // month are padded one by one below, and a "0" put in front would lengthen a year written first.
  std::string v = utf8::Longueur(valeur) < utf8::Longueur(Masque) ? "0" + valeur : valeur;
  // Token search is case-insensitive through this copy, so "jj/mm/aaaa" works as well.
  const std::string masque = UpperCase(Masque);
  const size_t posAAAA = masque.find("AAAA");
  const bool quatre = posAAAA != std::string::npos;
  // The four-letter year is looked for first, because "AA" would also be found inside "AAAA".
  const size_t posA = quatre ? posAAAA : masque.find("AA");
  const size_t posM = masque.find("MM");
  const size_t posJ = masque.find("JJ");

  std::string sep;
  // The separator is sought in the value, not in the mask, so the two may use different ones. When
  // several occur, the order of this list decides.
  for (const char* s : {" ", "-", ".", "/"})
    if (v.find(s) != std::string::npos) {
      sep = s;
      break;
    }

  if (sep.empty()) {
    for (char c : {'/', '.', '-', ' '}) v.erase(std::remove(v.begin(), v.end(), c), v.end());
    // Gives an empty part when the mask lacks the token or the value ends before it; substr would
    // throw for a position past the end.
    auto extraire = [&v](size_t pos, size_t n) {
      return pos == std::string::npos || pos >= v.size() ? std::string() : v.substr(pos, n);
    };
    // The mask positions index the value directly: under JJMMAAAA, 5122024 was first padded to
    // 05122024 and gives 05, 12 and 2024.
    Annee = extraire(posA, quatre ? 4 : 2);
    Mois = extraire(posM, 2);
    Jour = extraire(posJ, 2);
    return;
  }

  // Starts again from the trimmed value, without the zero that may have been put in front of v.
  std::string reste = valeur;
  std::string parties[3];
  // Two cuts give three parts. If a separator is missing, the later parts stay empty; any further
  // separator stays inside the third part.
  for (int i = 0; i < 2; ++i) {
    const size_t s = reste.find(sep);
    if (s == std::string::npos) {
      parties[i] = reste;
      reste.clear();
    } else {
      parties[i] = reste.substr(0, s);
      reste = reste.substr(s + sep.size());
    }
  }
  parties[2] = reste;

  // The parts go to the tokens in the order the mask names them; a missing token comes last.
  struct TJeton {
    size_t Pos;
    std::string* Cible;
    bool Completer;
  };
  // Day and month are padded to two digits, while the year is kept as typed.
  TJeton jetons[3] = {{posJ, &Jour, true}, {posM, &Mois, true}, {posA, &Annee, false}};
  // A token absent from the mask has position npos, the largest value, and so sorts last. The
  // stable sort keeps the order above when several are absent.
  std::stable_sort(std::begin(jetons), std::end(jetons), [](const TJeton& x, const TJeton& y) { return x.Pos < y.Pos; });
  for (int i = 0; i < 3; ++i) {
    std::string p = parties[i];
    // The length test also keeps the unsigned subtraction from wrapping. Under MM-JJ-AAAA,
    // 5-7-2024 gives month 05, day 07 and year 2024; an empty day or month becomes 00.
    if (jetons[i].Completer && utf8::Longueur(p) < 2) p = std::string(2 - utf8::Longueur(p), '0') + p;
    *jetons[i].Cible = p;
  }
}

}  // namespace kel
