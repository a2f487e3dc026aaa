// The one formatter behind every amount, percentage, quantity and date the system shows or prints, the
// rounding rules of money (half away from zero), of upward and downward rounding and of durations, and the
// small RTF fragments of generated documents.
//
// The display kinds (TKELTypeChamp) fix the decimals, the text shown for zero, the rounding to whole units
// and the accounting form of negative amounts. The process-wide options below hold their start-up values
// from the first instruction of the program and are not changed afterwards, so every operation is
// re-entrant and may be called from any thread. Texts read and written follow the process format settings
// (decimal ",", thousands " ", short date "dd/mm/yyyy").
//
// Amounts given as Currency are rounded and laid out on their fixed-point digits, never through a binary
// real; the double forms follow the tolerance rules of the reals (1e-8) so that 2.345 rounds to 2.35.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// An integer result beyond the 64-bit range.
KEL_CLASSE_EXCEPTION(EIntOverflow, Exception);

// Display kinds, with their stored ordinal values.
enum TKELTypeChamp {
  ktcAlphaNum = 0,
  ktcNumerique = 1,
  ktcMonnetaire = 2,
  ktcPourcentage = 3,
  ktcMonnetaireSansZeroEtCts = 4,
  ktcMonnetaireSansZero = 5,
  ktc4Decimales = 6,
  ktcMonnetaireSansCts = 7,
  ktcMonnetaireCpt = 8,
  ktcMonnetaireSansZeroEtCtsCpt = 9,
  ktcMonnetaireSansZeroCpt = 10,
  ktcMonnetaireSansCtsCpt = 11,
  ktcPersonnalise = 12,
  ktcDate1 = 13,
  ktcDate2 = 14,
  ktc4DecimalesSansZeros = 15,
  ktc3DecimalesSansZeros = 16,
  ktc5Decimales = 17
};

// Formatting options of the process (start-up values).
// Every amount kind is first mapped to its kind without cents (KELFormater::EstFormatMonnetaireSansCts).
extern bool OptionSansCentimes;            // false
// The decimals of amounts.
extern int32_t NbDecimalesMonetaires;      // 2
// Digits grouped by three with a blank.
extern bool OptionSeparateurMilliers;      // true
// Every zero shown as "0" instead of the kind's zero text.
extern bool OptionZeroNumerique;           // false
// Negative amounts of the accounting kinds (8 to 11) between parentheses, without the minus sign.
extern bool OptionNegatifParentheses;      // true

class KELFormater {
public:
  KELFormater() = delete;

  // The display text of a number (or date serial) written as text. Texts are read with the process
  // settings; "#DPZ" gives an empty text for the numeric kinds. Any failure (an unreadable number, a bad
  // date, a result beyond range) raises EConvertError "Paramètre incorrect dans le formatage de chaine !".
  static std::string Chaine(const std::string& chn, TKELTypeChamp fmt);
  // Chaine of the real written with 15 decimals and 15 significant digits.
  static std::string Nombre(long double nb, TKELTypeChamp fmt);
  // The same display for an amount, rounded and laid out on its exact digits.
  static std::string Nombre(Currency nb, TKELTypeChamp fmt);
  // "" for 0; "dd/mm/yy" for ktcDate1, "dd/mm/yyyy" for ktcDate2, "00/00/00" for any other kind.
  static std::string Date(TDateTime date, TKELTypeChamp format);
  // The short date text for a date after 30/12/1899; "" otherwise or when the value is not a date. Never
  // raises.
  static std::string Date(TDateTime date);
  // "value;mask": the value shown through the mask ("@..." leaves it as it is, a date mask with the letters
  // j, m, a lays out a date, "x" takes the next character of the value). A value that a date mask cannot
  // read raises EConvertError "Format de date incorrect !".
  static std::string ChainePersonnalisee(const std::string& chn);
  // "yyyymmdd", for file names.
  static std::string DatePourFichier(TDateTime dateJour);
  // The text shown for zero by the kind (after the mapping of OptionSansCentimes).
  static std::string Zero(TKELTypeChamp fmt);
  // False when the mask starts with "@"; true when it holds a lower-case "a", "m" or "j", or "dddd".
  static bool EstFormatDatePerso(const std::string& fmtPerso);
  static bool EstFormatDate(TKELTypeChamp fmt, const std::string& fmtPerso);
  // The kind without cents of an amount kind; any other kind unchanged.
  static TKELTypeChamp EstFormatMonnetaireSansCts(TKELTypeChamp fmt);

  // Money: c rounded to NbDecimalesMonetaires decimals, half away from zero.
  static Currency ArrondiMonnetaire(double c);
  static Currency ArrondiMonnetaire(Currency c);
  // Half away from zero, a fraction within 1e-8 of one half counting as one half. Beyond the 64-bit range
  // (or not a number) raises EIntOverflow.
  static int64_t Arrondi(double c);
  static int64_t Arrondi(Currency c);
  // c rounded half away from zero to `decimales` decimals (c itself when it has no fraction).
  static double ArrondiDecimal(double c, int decimales);
  static Currency ArrondiDecimal(Currency c, int decimales);
  // The next integer up when x has a fraction, x itself otherwise.
  static int64_t ArrondiSuperieur(double x);
  // Half towards zero: the fraction, rounded to 4 decimals, must exceed one half by more than 1e-8.
  static int64_t ArrondiDefaut(double x);
  // Whole years and the remaining months (0 to 12) of a duration in years; 99 years and 12 months at most.
  static void ConvertirDureeEnAnneeMois(double duree, int32_t& annee, int32_t& mois);
};

// Small RTF fragments for generated documents.
class KELFormaterEnRTF {
public:
  KELFormaterEnRTF() = delete;

  static std::string Gras(const std::string& texte);
  static std::string Italique(const std::string& texte);
  static std::string Souligner(const std::string& texte);
  static std::string Barre(const std::string& texte);
  static std::string LigneHorizontale();
  static std::string SautLigne();
  static std::string SautPage();
  // The document header with its two fonts (f0, f1) and the size of f0 in points; the fragment ends right
  // after the size, the next one starting with "{" or a blank.
  static std::string OuvrirMiseEnFormeRTF(const std::string& police1, int32_t taille1, const std::string& police2);
  static std::string FermerMiseEnFormeRTF();
  // Every backslash doubled; the working mark "£¤" also becomes two backslashes.
  static std::string AfficherAntiSlash(const std::string& texte);
};

}  // namespace kel
